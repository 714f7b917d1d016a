// The theme element table: the 287 styled elements of the generated pages, built into the
// program. A row number (1 to 287) is an element index (elmidx).
//
// Columns of a row:
//   Id        a layout element's id ("site", "toolbar1_l", "logo" ...), the name used in the
//             [Layout] section of "html.ini" and in the page skeleton's markers; for a
//             style-only row ">" alone or ">" + a name it can be found by (">ZVPS", ">slider").
//   Selector  the element's CSS selector in plain form; empty for group rows.
//   Name      the English display name of the theme editor's tree; its leading blanks give the
//             depth of a style-only row (a row is the child of the nearest row above it with
//             fewer leading blanks).
//   Options   editor options, tested by presence anywhere in the text ("noEdit", "noPosition",
//             "noMargin", "noLRMargin", "noPadding", "alFontFamily", "alListStyle",
//             "alContent", "alTransition", "alTabs", "alPictureFrame").
//   Icon      the picture index of the row in the editor tree.
//   Kind      "SECTION", "SECELM", "WIDBAR", "WIDGET" or empty (roots and style-only rows).
//
// Movable layout elements: section elements (toolbars, slider, topic, footers) move between
// sections, widgets between widget bars; sections, bars, roots and style rows never move.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

struct TZvThemeElement {
  QString Id;
  QString Selector;
  QString Name;
  QString Options;
  int Icon = 0;
  QString Kind;
};

inline constexpr int ThemeElementCount = 287;

// The table; index 0 holds row 1.
const std::vector<TZvThemeElement>& ThemeElements();
// The row of an element index, nullptr outside 1 to 287.
const TZvThemeElement* ThemeElement(int elmidx);
// The depth of a row: the number of leading blanks of its display name (0 outside the table).
int ThemeElementDepth(int elmidx);

// How a dragged element joins its target in the editor's tree.
enum class TZvNodeAttachMode {
  naInsert,   // before the target, as its sibling
  naAddChild, // as the target's last child
};

// The first row, counted from 1, whose Id is elmUID or ">" + elmUID (exact, letter case
// counts); 0 when none.
int GetThemeElementIdx(const QString& elmUID);
// Whether element srcUID may be dropped on dstUID, and how (nam is set only when true).
bool CanMoveThemeElement(int srcUID, int dstUID, TZvNodeAttachMode& nam);
// The picture frame styles: the selectors starting with ".frm-" without that prefix, in table
// order; with bAddEmptyFirst an empty entry first. sl is cleared first.
void GetThemeFrameList(QStringList& sl, bool bAddEmptyFirst);
