// The decisions of the paragraph editor that need no window: how stored design values map to
// list entries, where the comment options of a paragraph are kept, and which theme
// rule a paragraph style is edited in.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The entry of the display list for a stored "generatedmode": "hidden" 1, "notgenerated" 2,
// a value with "-" the entry of that text (0 when none), anything else 0.
int DisplayModeEntry(const QString& mode, const QStringList& entries);
// The entry of the style list for a class: the first whose "caption=class" text ends with
// "=" + class, else the one equal to the class, else -1.
int StyleEntryIndex(const QStringList& entries, const QString& cls);
// The class of a "caption=class" entry: the text after its last "=".
QString StyleEntryClass(const QString& entry);
// The theme rule of a paragraph style class: ">" and the class in upper case, ">ZVPS" for
// the default style (no class).
QString ParagraphStyleRule(const QString& cls);
// True when a page topic keeps its comment options per paragraph ("allparas"); they are kept
// on the item otherwise.
bool CommentOptionsOnParagraph(const QString& topicType, const QString& blogMode);

// The home page of the posts network, the start every tweets address must go beyond.
QString TweetsHomeAddress();
// A tweets address is taken when it is longer than the home page address.
bool TweetsAddressAccepted(const QString& url);
