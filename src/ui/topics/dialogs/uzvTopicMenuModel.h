// What the local menu dialog edits, without its widgets: the paragraphs of a page that may
// get a link in the page's own menu bar, the link texts, and the look of the bar. Read from
// the topic by ReadLocalMenu; written to it only by SaveLocalMenu (the dialog's OK).
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <cstdint>

class TXMLTag;
class TZvTopic;

// The bar's background: a colour with its alpha, or the automatic entry (no background).
struct TZvMenuBackground {
  bool Automatic = true;
  uint32_t Color = 0; // 0xAARRGGBB
  bool operator==(const TZvMenuBackground&) const = default;
};

// A stored background text: empty, or not an rgb(), rgba(), hsl() or hsla() colour, gives the
// automatic entry; otherwise the colour with its alpha.
TZvMenuBackground ParseMenuBackground(const QString& text);
// The text stored for a background: empty for the automatic entry, else hsl(), or hsla() when
// the alpha is below 255 ("." decimal point).
QString FormatMenuBackground(const TZvMenuBackground& background);

// One paragraph of the page: its link text, plain title, bookmark and whether it is linked.
struct TZvLocalMenuRow {
  TXMLTag* Brick = nullptr;
  QString Caption;
  QString Title; // "" when the paragraph has none
  QString Bookmark;
  bool Checked = true;
};

// A page's local menu as read from the topic: the switch, the look of the bar and the rows.
struct TZvLocalMenu {
  enum TAlign { AlignLeft, AlignCenter, AlignRight };

  bool UseLocalMenu = false;
  bool BlackText = false;
  bool Shadow = false;
  bool Fixed = false;
  TAlign Align = AlignCenter;
  TZvMenuBackground Background;
  // The paragraphs from the second on of a page's first enabled item; none for any other
  // kind of topic or a page with a single paragraph.
  QList<TZvLocalMenuRow> Rows;
};

TZvLocalMenu ReadLocalMenu(TZvTopic& topic);
// A link text as typed in the list: blanks give the paragraph's title back; quotation
// marks and backslashes are taken out.
QString EditedMenuCaption(const TZvLocalMenu& menu, int row, const QString& typed);
// Writes into the topic: with the local menu off, only that; otherwise the style keys
// (unset ones removed) and each row's link flag and link text.
void SaveLocalMenu(TZvTopic& topic, const TZvLocalMenu& menu);
