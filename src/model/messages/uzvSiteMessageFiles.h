// Writing a site's message file of one language: "[General]", then one "key=text" line per
// catalogue key in catalogue order, UTF-8 with a byte-order mark.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The text as the file holds it: one line, every line break (CR LF, CR, LF, the Unicode line
// and paragraph separators) turned into a blank.
QString OneLineMessage(const QString& text);

// The lines of a message file for the texts given in catalogue order (one per key of
// SiteMessageKeys(); a missing text is written empty), each line ending with CR LF.
QString SiteMessagesFileText(const QStringList& texts);

// Writes that text into fileName, creating its folder with its parents, replacing the file
// atomically. False when the folder or the file could not be written (the file is then left
// as it was).
bool WriteSiteMessagesFile(const QString& fileName, const QStringList& texts);
