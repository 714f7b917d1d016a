// Class names made from free texts, and the clean-up of what the in-place HTML editor of the
// design preview leaves in the texts it sends back.
#pragma once

#include <QtCore/QString>

// prefix + the text in lower case without "." and blanks.
QString MakeClassName(const QString& text, const QString& prefix);

// Removes the editor's paste bin, hidden bookmark spans, its editable class, empty link
// targets and its data attributes; entityQuoted says the text's attribute quotes are written
// "&quot;". True when an editor element or data attribute was removed. The program setting
// General/debugmode switches parts off for troubleshooting.
bool CleanEditorArtefacts(QString& text, bool entityQuoted);
