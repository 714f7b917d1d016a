// The decisions of the paragraph editor that need no window: which option page an object of a
// paragraph shows and which entry of the object list it selects, how stored design values
// map to list entries, where the comment options of a paragraph are kept, and which theme
// rule a paragraph style is edited in.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <span>

// One object kind that has an option page, in the order the panel loads them: the last one
// found in use selects its entry of the object list.
struct TZvParagraphObjectRow {
  const char* Element;  // element below the brick value, marked used="yes"
  const char* Page;     // object name of its option page
  int Entry;            // entry of the object list
  bool NeedsNoPicture;  // shown only while the picture page is hidden
};
std::span<const TZvParagraphObjectRow> ParagraphObjectRows();

// The object list's entries (entry number = object kind) and the element each one edits
// ("" for entry 0, "None").
struct TZvParagraphObjectKind {
  const char* Caption;
  const char* Element;
  const char* Icon;
  const char* AddCaption;
};
std::span<const TZvParagraphObjectKind> ParagraphObjectKinds();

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

class TXMLTag;

// The paragraph layout an object kind sets when it is chosen: 0 (object before the text)
// for the bars, note, price plans, cards, timeline, animation, link list and TikTok, 5
// (object after the text) for ratings, -1 (the stored layout stays) for the others.
int ObjectKindLayout(int kind);
// The style sheet the preview needs at once when the kind is chosen (note, price plans,
// timeline); empty for the others.
QString ObjectKindStyleSheet(int kind, const TXMLTag* brickVal);
// The home page of the posts network, the start every tweets address must go beyond.
QString TweetsHomeAddress();
// A tweets address is taken when it is longer than the home page address.
bool TweetsAddressAccepted(const QString& url);
