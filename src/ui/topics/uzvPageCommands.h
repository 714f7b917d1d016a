// The small readers of the arguments of the commands design pages send (the command table
// is uzvPageCommandDispatcher.h), and the two changes to the site that item order and
// booking commands make.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class TXMLTag;
class TZvSite;
class TZvTopic;

// The text after the first occurrence of c; empty when c is missing.
QString TextAfter(const QString& text, QChar c);
// The fields of a text split at "," outside quotes.
QStringList CommandFields(const QString& text);
// A page coordinate or kind: the part before the first "." as an integer; none when it is no
// number.
std::optional<int> CommandInt(const QString& field);

// A new order of a topic's items: every reference must name a distinct item of that topic
// and the list must not be empty; then the items left out are deleted and the others take
// the order of the list. False (nothing changed) otherwise, with the reason in why.
bool ApplyItemOrder(TZvSite& site, TZvTopic& topic, const QStringList& refs, QString& why);

// The booking settings a page's booking editor sends: text, vertical tab, configuration
// JSON, vertical tab, style. Without a vertical tab nothing changes; with one only the text
// is stored; a configuration that is not a JSON object is refused (false, why) and nothing
// after the text is stored.
bool ApplyBookingConfig(TZvSite& site, TZvTopic& topic, const QString& text, QString& why);
