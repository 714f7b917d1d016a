// Small readers and writers of the anchor markup that link lists, price plans and timeline
// events store, and of the marked link description the link editor opens with.
#pragma once

#include <QtCore/QString>

namespace ZvAnchorMarkup {

// The text after the first occurrence of start, up to the next end; empty when either is
// missing.
QString Between(const QString& s, const QString& start, const QString& end);
// The value of the first double-quoted attribute name in the anchor; empty when absent.
QString Attr(const QString& anchor, const char* name);
// "<name>value</name>", the marked part of a link description.
QString Marker(const char* name, const QString& value);
// ' name="value"' with the value's double quotes written as "&quot;".
QString Quoted(const char* name, QString value);

} // namespace ZvAnchorMarkup
