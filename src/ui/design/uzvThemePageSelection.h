// Which pages of the expert theme page show for a selected element, and which one is in
// front. The CSS property pages (Box, Font, Background, Advanced) show for every element
// that can be edited; a component page shows for the element it belongs to.
#pragma once

#include <QtCore/QString>

#include <array>

// The pages in tab order.
enum class TZvThemePage {
  Slider, Sharebox, FooterSmall, FooterFat, Searchbox, Logo, PhotoAlbums, Shopcart, Login, Sidebar, Menu,
  Buttons, Pos, Font, Bkgnd, Advanced, TimeStamp, FoldUnfold, PictureFrame, BtnOnOff, Tabs,
};
inline constexpr int ThemePageCount = 21;

struct TZvThemePageInfo {
  const char* Name;    // object name of the page
  const char* Caption; // tab caption (translated when shown)
};
const TZvThemePageInfo& ThemePageInfo(TZvThemePage page);

// The pages shown and the one in front (-1: none).
struct TZvThemePageState {
  std::array<bool, ThemePageCount> Visible{};
  int Active = -1;
  bool IsVisible(TZvThemePage p) const { return Visible[size_t(p)]; }
  void Show(TZvThemePage p, bool shown) { Visible[size_t(p)] = shown; }
  void Activate(TZvThemePage p) {
    Show(p, true);
    Active = int(p);
  }
};

// The pages for the element of a row of the element table (1 to 287), starting from the
// pages shown before (state). topicUsesFolding: the topic in the preview has folding
// paragraphs. Pages the rules do not name keep their visibility; when the page in front is
// hidden, the first shown page comes to the front. The switch page is known by the row's stored (English) name holding "On/Off",
// so it is found whatever language the tree is shown in. Pages the rules do not name keep their visibility; when
// the page in front is hidden, the next shown page to its right (else to its left) comes to
// the front.
void SelectThemePages(TZvThemePageState& state, int elmidx, bool topicUsesFolding);

// The edits of the CSS property pages that the element's options enable.
struct TZvThemeElementEdits {
  bool Box = true;          // the Box page and all its controls
  bool FontFamily = false;  // the font family label and list
  bool ListStyle = false;
  bool Content = false;     // the generated-content label and edit
  bool Transition = false;  // the transition controls
  bool MarginTB = true;     // top and bottom margin edits
  bool MarginLR = true;     // right and left margin edits
  bool MarginAllSides = true; // the all-sides margin track bar shows
  bool Padding = true;      // the four padding edits and their track bar
  bool NoOutline = false;   // the "outline : none" box shows (":focus" selectors)
};
TZvThemeElementEdits ThemeElementEdits(int elmidx);
