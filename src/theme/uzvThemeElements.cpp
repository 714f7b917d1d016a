/*
 * Turns three blocks of compact row literals into the one shared table of page elements and
 * answers questions about its rows. The first call to ThemeElements builds the table, and each
 * later call gets the same unchanging rows. A row's place in the build order is its element index,
 * so the order and number of the literals carry meaning: lookup by index, search by id and the
 * drop test all depend on them. Depth is a number in the literals but leading blanks of the name
 * in the finished rows, and ThemeElementDepth counts it back out of those.
 */
#include "uzvThemeElements.h"

namespace {

// A table row as plain constants; MakeRow converts it to a TZvThemeElement. The pointers refer to
// string literals, so nothing here is owned or freed. The helpers below fill the struct by
// position, so the order of the fields must match their return lists.
struct TRowDef {
  // Searched in table order by GetThemeElementIdx, so when several rows share an id the first one
  // answers for it.
  const char* Id;
  const char* Selector;
  // Becomes that many blanks in front of the name; the finished row has no depth field of its own.
  int Depth;
  // Written without leading blanks, since these come from Depth. TZvTheme::IsTitleElement compares
  // the trimmed name with "Title", so renaming such a row also changes that answer.
  const char* Name;
  const char* Options;
  int Icon;
  // Compared letter for letter in CanMoveThemeElement; a row whose kind is not one of the four
  // known there can neither be moved nor take a drop.
  const char* Kind;
};

// A layout element.
constexpr TRowDef L(const char* id, const char* sel, int depth, const char* name, const char* opts, int icon,
                    const char* kind) {
  // All columns are passed in the order of the struct's fields, with no defaults, so a row that
  // differs from its neighbours has to say so.
  return {id, sel, depth, name, opts, icon, kind};
}
// A style-only row.
constexpr TRowDef S(const char* sel, int depth, const char* name, const char* opts = "", const char* id = ">",
                    int icon = 13) {
  // The id comes after the options here, unlike in the struct, so that the frequent rows can leave
  // it out. For example S(".btn:hover", 4, "hovered") gives the id ">", no options, icon 13 and an
  // empty kind, which keeps the row out of every move.
  return {id, sel, depth, name, opts, icon, ""};
}

// Rows 1 to 145; rows 146 to 226 are the blocks of the custom paragraph styles 1 to 9
// (kCustomBlock), and rows 227 to 287 follow in kTail.
const TRowDef kHead[] = {
    L("site", "#site", 0, "Site", "alFontFamily, noPosition", 0, ""),
    S("", 1, "General", "noEdit"),
    S("", 2, "Buttons", "noEdit"),
    S(".btn", 3, "Default button", "alTransition,alFontFamily", ">BUTTONS"),
    S(".btn:hover", 4, "hovered"),
    S(".btn-primary", 3, "Action button", "alTransition"),
    S(".btn-primary:hover", 4, "hovered"),
    S(".btn-info", 3, "Info button", "alTransition"),
    S(".btn-info:hover", 4, "hovered"),
    S(".btn-success", 3, "Success button", "alTransition"),
    S(".btn-success:hover", 4, "hovered"),
    S(".btn-warning", 3, "Warning button", "alTransition"),
    S(".btn-warning:hover", 4, "hovered"),
    S(".btn-danger", 3, "Danger button", "alTransition"),
    S(".btn-danger:hover", 4, "hovered"),
    S(".btn-inverse", 3, "Inverse button", "alTransition"),
    S(".btn-inverse:hover", 4, "hovered"),
    S(".btn.disabled", 3, "Disabled button", "alTransition"),
    S(".btn.disabled:hover", 4, "hovered"),
    S(".btn-onoff", 3, "On/Off button"),
    S("", 2, "Tabs", "noEdit alTabs"), // 21
    S("", 2, "Picture frames", "noEdit alPictureFrame"),
    S(".frm-simple1", 3, "Simple 1"),
    S(".frm-simple2", 3, "Simple 2"),
    S(".frm-drop-shadow", 3, "Drop shadow"),
    S(".frm-thin-border", 3, "Thin border"),
    S(".frm-wide-border", 3, "Wide border"),
    S(".frm-polaroid", 3, "Polaroid"),
    S(".frm-rounded", 3, "Rounded"),
    S("", 2, "Multiple Picture Viewer", "noEdit"), // 30
    S(".pobj>ul.mpv_thb", 3, "Thumbnail list"),
    S(".pobj>ul.mpv_thb>li>img.mpv_thbimg", 3, "Thumbnail picture"),
    S("", 2, "Photo albums", "noEdit", ">PA-"),
    S(".gallery-idx a img", 3, "Thumbnail", "alTransition", ">PA-THBIMG"),
    S(".gallery-idx a img:hover", 4, "hovered", "", ">PA-"),
    S(".gallery-pic .zv-para", 3, "Picture", "", ">PA-"),
    S(".gallery-pic .zv-para img", 4, "image", "", ">PA-"),
    S(".gallery-pic .zv-para h2", 4, "caption", "", ">PA-"),
    S(".gallery-pic .zv-para .ptext", 4, "text", "", ">PA-"),
    S(".thumbnail", 2, "Catalog item thumbnail"), // 40
    S(".thumbnail a > img, .thumbnail a > picture > img", 3, "Image", "alTransition"),
    S(".thumbnail a > img:hover, .thumbnail a > picture > img:hover", 4, "hovered"),
    S(".thumbnail > .caption", 3, "Caption"),
    S(".thumbnail > .caption > h3,.thumbnail > .caption > h3 > a", 4, "Title"),
    S(".thumbnail > .caption > p", 4, "Text"),
    S(".pagination ul>li>a", 3, "Pagination"),
    S(".pagination ul>li>a:hover,.pagination ul>li>a:active", 4, "hovered"),
    S(".pagination ul>.active>a,.pagination ul>.active>a:hover,.pagination ul>.active>a:active", 4, "active"),
    S(".pagination ul>.disabled>a,.pagination ul>.disabled>a:hover,.pagination ul>.disabled>a:active", 4,
      "Disabled"),
    S(".pagination ul>li:first-child>a", 4, "first"), // 50
    S(".pagination ul>li:last-child>a", 4, "last"),
    S(".zv-price", 2, "Price"),
    S(".zv-price.striked", 3, "Striked"),
    S(".sc-order-hinfo", 2, "Order info & customer panel"),
    S(".zv-blogbar", 2, "User comments toolbar"),
    S(".zv-blogbar a", 3, "Link"),
    S(".zv-blogbar a:hover", 4, "hovered"),
    S("table.shopcart", 2, "Shopcart table"),
    S("table.shopcart th, table.shopcart td.total", 3, "Header & total column"),
    S("table.shopcart td", 3, "Cells"), // 60
    S("table.shopcart a", 3, "Link"),
    S("table.shopcart a:hover", 4, "hovered"),
    L("page", "#page", 0, "Page", "", 1, ""),
    L("pagehead", "header", 0, "Page head", "", 2, "SECTION"),
    L("pagecontent", "#content", 0, "Page content", "", 2, "SECTION"),
    L("pagefoot", "footer", 0, "Page end", "", 2, "SECTION"),
    L("toolbar1", "#toolbar1 .navbar-inner", 0, "Tool bar 1", "", 3, "SECELM"),
    L("toolbar1_l", "#toolbar1_l", 1, "Left", "", 17, "WIDBAR"),
    L("toolbar1_r", "#toolbar1_r", 1, "Right", "", 18, "WIDBAR"),
    L("toolbar2", "#toolbar2 .navbar-inner", 0, "Tool bar 2", "", 3, "SECELM"), // 70
    L("toolbar2_l", "#toolbar2_l", 1, "Left", "", 17, "WIDBAR"),
    L("toolbar2_r", "#toolbar2_r", 1, "Right", "", 18, "WIDBAR"),
    L("slider", "#main-carousel", 0, "Slider", "", 5, "SECELM"),
    S("#main-carousel .carousel-inner, #main-carousel .carousel-inner > .item > a > img, #main-carousel "
      ".carousel-inner > .item > a > picture > img, #main-carousel .carousel-inner > .item > img, "
      "#main-carousel .carousel-inner > .item > picture > img",
      1, "Slide pictures", "", ">slider"),
    S("#main-carousel .carousel-caption", 1, "Slide legend", "", ">slider"),
    S("#main-carousel .carousel-caption h4", 2, "Slide title", "", ">slider"),
    S("#main-carousel .carousel-caption p", 2, "Slide text", "", ">slider"),
    L("toolbar3", "#toolbar3 .navbar-inner", 0, "Tool bar 3", "", 3, "SECELM"),
    L("toolbar3_l", "#toolbar3_l", 1, "Left", "", 17, "WIDBAR"),
    L("toolbar3_r", "#toolbar3_r", 1, "Right", "", 18, "WIDBAR"), // 80
    L("topic", "#topic", 0, "Topic", "noMargin, noPadding", 16, "SECELM"),
    S("#top-content", 1, "Content", "noMargin", ">", 7),
    S("h1, .h1-spacer", 2, "Topic title", "alFontFamily"),
    S("h1 .btn", 3, "Buttons"),
    S(".zvpara-row", 2, "Paragraph row"),
    S("", 2, "Paragraph styles", "noEdit"),
    S(".zv-para", 3, "Default", "noLRMargin,alFontFamily", ">ZVPS"),
    S(".zv-para h2", 4, "Title", "alFontFamily"),
    S(".zv-para h3", 5, "++ Sub-title"),
    S(".zv-para h4", 5, "+++ Sub-title"), // 90
    S(".zv-para h5", 5, "++++ Sub-title"),
    S(".zv-para h6", 5, "+++++ Sub-title"),
    S(".zv-para .ptext", 4, "Text", "alFontFamily"),
    S(".zv-para .ptext > abbr", 5, "Abbreviation"),
    S(".zv-para blockquote", 4, "Citation"),
    S(".zv-para blockquote p", 5, "Text"),
    S(".zv-para blockquote p small", 5, "Source"),
    S(".zv-para a:not(.btn)", 4, "Link", "alTransition"),
    S(".zv-para a:hover", 5, "hovered"),
    S(".zv-para a:visited", 5, "visited"), // 100
    S(".zv-para a:active", 5, "active"),
    S(".zv-para li", 4, "Bullet list", "alListStyle"),
    S(".zv-para dl", 4, "Definition list"),
    S(".zv-para dt", 5, "Term"),
    S(".zv-para dd", 5, "Definition"),
    S(".zv-para hr", 4, "Horizontal separator"),
    S(".zv-para .pobj", 4, "Object"),
    S(".zv-para .pobj.obj-before", 5, "Object (before text)"),
    S(".zv-para .pobj.float-l", 5, "Object (top left)"),
    S(".zv-para .pobj.float-r", 5, "Object (top right)"), // 110
    S(".zv-para .pobj.obj-after", 5, "Object (after text)"),
    S(".zv-para form", 4, "Form"),
    S(".zv-para form legend", 5, "Legend"),
    S(".zv-para form label", 5, "Label"),
    S(".zv-para form label.required", 6, "Required"),
    S(".zv-para form label.required:after", 7, "Suffix", "alContent"),
    S(".zv-para form input", 5, "Input field"),
    S(".zv-para form select", 5, "List field"),
    S(".zv-para form textarea", 5, "Memo field"),
    S(".zv-para form .btn", 5, "Buttons"), // 120
    S(".zv-para table", 4, "Table"),
    S(".zv-para table caption", 5, "Caption"),
    S(".zv-para table th, td.total", 5, "Header"),
    S(".zv-para table tr", 5, "Row"),
    S(".zv-para table tr td", 6, "Cell"),
    S(".zv-para table tr:nth-child(odd)", 5, "Striped Row"),
    S(".zv-para table tr:nth-child(odd) td", 6, "Cell"),
    S(".zv-para.zvps-panel", 3, "Panel", "noLRMargin,alFontFamily", ">ZVPS-PANEL"),
    S(".zv-para.zvps-panel h2", 4, "Title", "alFontFamily"),
    S(".zv-para.zvps-panel h3", 5, "+ Sub-title"), // 130
    S(".zv-para.zvps-panel h4", 5, "++ Sub-title"),
    S(".zv-para.zvps-panel .ptext", 4, "Text"),
    S(".zv-para.zvps-panel a:not(.btn)", 4, "Link", "alTransition"),
    S(".zv-para.zvps-panel a:hover", 5, "hovered"),
    S(".zv-para.zvps-panel a:visited", 5, "visited"),
    S(".zv-para.zvps-panel a:active", 5, "active"),
    S(".zv-para.zvps-highlight", 3, "Highlight", "noLRMargin,alFontFamily", ">ZVPS-HIGHLIGHT"),
    S(".zv-para.zvps-highlight h2", 4, "Title", "alFontFamily"),
    S(".zv-para.zvps-highlight h3", 5, "+ Sub-title"),
    S(".zv-para.zvps-highlight h4", 5, "++ Sub-title"), // 140
    S(".zv-para.zvps-highlight .ptext", 4, "Text"),
    S(".zv-para.zvps-highlight a", 4, "Link", "alTransition"),
    S(".zv-para.zvps-highlight a:hover", 5, "hovered"),
    S(".zv-para.zvps-highlight a:visited", 5, "visited"),
    S(".zv-para.zvps-highlight a:active", 5, "active"),
};

// The block of one custom paragraph style; "#" stands for its number.
const TRowDef kCustomBlock[] = {
    S(".zv-para.zvps-cst#", 3, "Custom #", "noLRMargin,alFontFamily", ">ZVPS-CST#"),
    S(".zv-para.zvps-cst# h2", 4, "Title", "alFontFamily"),
    S(".zv-para.zvps-cst# h3", 5, "+ Sub-title"),
    S(".zv-para.zvps-cst# h4", 5, "++ Sub-title"),
    S(".zv-para.zvps-cst# .ptext", 4, "Text"),
    S(".zv-para.zvps-cst# a", 4, "Link", "alTransition"),
    S(".zv-para.zvps-cst# a:hover", 5, "hovered"),
    S(".zv-para.zvps-cst# a:visited", 5, "visited"),
    S(".zv-para.zvps-cst# a:active", 5, "active"),
};
// With 9 rows in a block this makes 81 rows, 146 to 226. Raising it to 10 would push each row of
// kTail up by 9 and need ThemeElementCount to become 296.
constexpr int kCustomStyles = 9;

// The first row here is number 227 because 145 + 9 * 9 = 226 rows come before it. Inserting a row
// anywhere renumbers all rows after it. The "#" in these selectors is the CSS id sign, so the
// block has to be built without a style number.
const TRowDef kTail[] = {
    S("#top-sb", 1, "Sidebar", "noMargin", ">SIDEBAR", 8), // 227
    S("#topic-inner", 1, "Container"),
    L("sharebox", "#sharebox", 0, "Social buttons", "", 12, "WIDGET"),
    S("#sharebox img", 0, "image", "alTransition", ">sharebox"), // 230
    S("#sharebox img:hover", 1, "hovered", "", ">sharebox"),
    L("button-cart", "#button-cart", 0, "Shopcart button", "alTransition", 14, "WIDGET"),
    S("#button-cart:hover", 1, "hovered", "", ">button-cart"),
    S("#button-cart > span", 1, "item count", "", ">button-cart"),
    L("button-login", "#button-login", 0, "Customer account button", "alTransition", 19, "WIDGET"),
    S("#button-login:hover", 2, "hovered", "", ">button-login"),
    L("searchbox", "#searchbox", 0, "Search box", "", 11, "WIDGET"),
    S("#searchbox > input", 1, "Input field", "alTransition", ">searchbox"),
    S("#searchbox > input:focus", 2, "Input field (focused)", "", ">searchbox"),
    S("#searchbox > input::-webkit-input-placeholder", 2, "Input field (placeholder)", "", ">searchbox"), // 240
    L("logo", "#logo", 0, "Logo/Brand", "alFontFamily", 6, "WIDGET"),
    S("#logo #logo-lt", 1, "Left text", "", ">logo"),
    S("#logo #logo-rt", 1, "Right text", "", ">logo"),
    S("#logo #logo-sl", 1, "Slogan", "alFontFamily", ">logo"),
    L("menu", "#mainmenu", 0, "Menu", "alFontFamily", 4, "WIDGET"),
    S("#mainmenu > li, #mainmenu .dropdown-toggle", 1, "Menu buttons", "alListStyle,alTransition", ">menu"),
    S("#mainmenu > li > a, #mainmenu .dropdown-toggle", 2, "Menu link", "", ">menu"),
    S("#mainmenu > li > a:hover, #mainmenu .dropdown-toggle:hover, #mainmenu li.dropdown.open>.dropdown-toggle", 3,
      "Menu link (hover)", "alTransition", ">menu"),
    S("#mainmenu .active > a", 3, "Menu link (active)", "alTransition", ">menu"),
    S("#mainmenu .dropdown-menu > li > a", 2, "Submenu link", "", ">menu"), // 250
    S("#mainmenu .dropdown-menu > li > a:hover, #mainmenu .dropdown-submenu  > a:hover, #mainmenu "
      ".dropdown-submenu > a:focus, #mainmenu .dropdown-submenu:hover > a, #mainmenu .dropdown-submenu:focus> a",
      3, "Submenu link (hover)", "alTransition", ">menu"),
    S("#mainmenu > li:first-child", 1, "First button", "", ">menu"),
    S("#mainmenu > li:last-child", 1, "Last button", "", ">menu"),
    S("button.btn[data-toggle='collapse']", 1, "Open button", "", ">menu"),
    S("button.btn[data-toggle='collapse']:hover", 2, "Open button (hover)", "", ">menu"),
    L("langselect", "#langselect", 0, "Language selector", "", 15, "WIDGET"),
    S("#langselect > a", 1, "Current lang"),
    S("#langselect > a:hover", 1, "Menu link (hover)"),
    S("#langselect > .dropdown-menu > li > a", 2, "Submenu link"),
    S("#langselect > .dropdown-menu> li > a:hover", 3, "Submenu link (hover)", "alTransition"), // 260
    L("footerfat", "#footerfat", 0, "Fat Footer", "", 9, "SECELM"),
    S("#footerfat .zv-para", 0, "Fat footer section", "noLRMargin,alFontFamily", ">footerfat"),
    S("#footerfat .zv-para h2", 1, "Title", "alFontFamily", ">footerfat"),
    S("#footerfat .zv-para p", 1, "Text", "", ">footerfat"),
    S("#footerfat .zv-para p > abbr", 2, "Abbreviation", "", ">footerfat"),
    S("#footerfat .zv-para a", 1, "Link", "alTransition", ">footerfat"),
    S("#footerfat .zv-para a:hover", 2, "hovered", "", ">footerfat"),
    S("#footerfat .zv-para a:visited", 2, "visited", "", ">footerfat"),
    S("#footerfat .zv-para a:active", 2, "active", "", ">footerfat"),
    S("#footerfat .zv-para li", 1, "Bullet list", "alListStyle", ">footerfat"), // 270
    S("#footerfat .zv-para dl", 1, "Definition list", "", ">footerfat"),
    S("#footerfat .zv-para dt", 2, "Term", "", ">footerfat"),
    S("#footerfat .zv-para dd", 2, "Definition", "", ">footerfat"),
    S("#footerfat_s1", 0, "Fat footer section 1", "noLRMargin,alFontFamily", ">footerfat"),
    S("#footerfat_s2", 0, "Fat footer section 2", "noLRMargin,alFontFamily", ">footerfat"),
    S("#footerfat_s3", 0, "Fat footer section 3", "noLRMargin,alFontFamily", ">footerfat"),
    S("#footerfat_s4", 0, "Fat footer section 4", "noLRMargin,alFontFamily", ">footerfat"),
    S("#footerfat_s5", 0, "Fat footer section 5", "noLRMargin,alFontFamily", ">footerfat"),
    S("#footerfat_s6", 0, "Fat footer section 6", "noLRMargin,alFontFamily", ">footerfat"),
    L("footersmall", "#footersmall", 0, "Small Footer", "", 10, "SECELM"), // 280
    S("#footersmall #foot-sec1", 1, "Section 1", "", ">footersmall"),
    S("#footersmall #foot-sec2", 1, "Section 2", "", ">footersmall"),
    S("#footersmall #foot-sec3", 1, "Section 3", "", ">footersmall"),
    S("#footersmall a", 1, "Link", "alTransition", ">footersmall"),
    S("#footersmall a:hover", 2, "hovered", "", ">footersmall"),
    S("#footersmall a:visited", 2, "visited", "", ">footersmall"),
    S("#footersmall a:active", 2, "active", "", ">footersmall"),
};

// Converts one literal row. Given a number, it replaces each "#" in the id, selector and name:
// with "3", ".zv-para.zvps-cst# h2" becomes ".zv-para.zvps-cst3 h2" and "Custom #" becomes "Custom
// 3". Options and kind are copied without replacement. A row of the custom block therefore cannot
// use a CSS id selector, as its "#" would be replaced too.
TZvThemeElement MakeRow(const TRowDef& d, const QString& number = QString()) {
  auto text = [&number](const char* s) {
    QString t = QString::fromUtf8(s);
    // An empty number means an ordinary row, whose "#site" or "#logo" must keep its sign.
    if (!number.isEmpty()) t.replace(u'#', number);
    return t;
  };
  // The depth is put in front as blanks: depth 3 and "Default button" give three blanks and then
  // the name. The values follow the field order of TZvThemeElement.
  return {text(d.Id), text(d.Selector), QString(d.Depth, u' ') + text(d.Name), QString::fromUtf8(d.Options),
          d.Icon, QString::fromUtf8(d.Kind)};
}

// Joins the blocks in index order. The row at place p (from 0) of custom style k gets the index
// 146 + 9 * (k - 1) + p, so style 2 starts at 155 and the last row of style 9 is 226.
std::vector<TZvThemeElement> BuildTable() {
  std::vector<TZvThemeElement> rows;
  // The blocks must add up to this count, 145 + 81 + 61 = 287. ThemeElement checks its argument
  // against the constant and not against the size of the table, so a shorter table would let it
  // read past the end.
  rows.reserve(ThemeElementCount);
  for (const TRowDef& d : kHead) rows.push_back(MakeRow(d));
  // The style number is the outer loop, so the nine rows of a style stay together and its
  // subordinate rows follow their "Custom" row, as the depth rule of the tree requires.
  for (int k = 1; k <= kCustomStyles; ++k)
    for (const TRowDef& d : kCustomBlock) rows.push_back(MakeRow(d, QString::number(k)));
  // No number is passed, which leaves selectors such as "#topic-inner" as they are.
  for (const TRowDef& d : kTail) rows.push_back(MakeRow(d));
  return rows;
}

} // namespace

// Hands out the table by reference. Since it is const and never rebuilt, pointers to its rows stay
// good while the program runs.
const std::vector<TZvThemeElement>& ThemeElements() {
  // Built at the first call; C++ guarantees that a local static is initialised once even when
  // several threads arrive together.
  static const std::vector<TZvThemeElement> table = BuildTable();
  return table;
}

// Maps the index, which counts from 1, to the vector, which counts from 0: index 1 gives the first
// row and 287 the last. The caller gets a pointer into the shared table and must not delete it.
const TZvThemeElement* ThemeElement(int elmidx) {
  // This has to come before the subtraction below, because index 0 would turn into a huge size_t.
  // The null result is how the other functions recognise an index outside the table.
  if (elmidx < 1 || elmidx > ThemeElementCount) return nullptr;
  return &ThemeElements()[static_cast<size_t>(elmidx - 1)];
}

// Counts the blanks that MakeRow put in front of the name. Row 4, "Default button", gives 3; row
// 89, "++ Sub-title", gives 5, as counting stops at the plus sign.
int ThemeElementDepth(int elmidx) {
  const TZvThemeElement* row = ThemeElement(elmidx);
  // Depth 0 is also the answer for a real root row, so a caller that must tell the two apart has
  // to test the index itself.
  if (!row) return 0;
  int n = 0;
  while (n < row->Name.size() && row->Name[n] == u' ') ++n;
  return n;
}

// Walks the table from the top and stops at the first match, so a layout row wins over the style
// rows below it that carry its name: "slider" gives 73, not one of the ">slider" rows from 74 on.
// "ZVPS" gives 87 through the id ">ZVPS".
int GetThemeElementIdx(const QString& elmUID) {
  const auto& rows = ThemeElements();
  for (size_t i = 0; i < rows.size(); ++i) {
    const QString& id = rows[i].Id;
    // The length test makes the second form an exact match too, so "ZVPS" does not find
    // ">ZVPS-PANEL". An empty elmUID matches the bare ">" and gives row 2, the first row with that
    // id.
    if (id == elmUID || (id.size() == elmUID.size() + 1 && id.startsWith(u'>') && QStringView(id).mid(1) == elmUID))
      return static_cast<int>(i) + 1;
  }
  // No row has the index 0, and ThemeElement answers it with nullptr, so the result can be passed
  // on without a test.
  return 0;
}

// Both arguments are element indexes, not ids. Only the kinds of the two rows are compared; where
// they currently stand in the tree plays no part. Dropping "logo" on "menu" inserts it before the
// menu, dropping it on "toolbar1_l" adds it as the last child there, and dropping it on "pagehead"
// is refused.
bool CanMoveThemeElement(int srcUID, int dstUID, TZvNodeAttachMode& nam) {
  const TZvThemeElement* src = ThemeElement(srcUID);
  const TZvThemeElement* dst = ThemeElement(dstUID);
  if (!src || !dst) return false;
  // The two kinds of target the dragged element accepts: its own kind, to stand beside, and the
  // kind that contains it, to go into.
  QString sibling, parent;
  if (src->Kind == QLatin1String("SECELM")) {
    sibling = QStringLiteral("SECELM");
    parent = QStringLiteral("SECTION");
  } else if (src->Kind == QLatin1String("WIDGET")) {
    sibling = QStringLiteral("WIDGET");
    parent = QStringLiteral("WIDBAR");
  } else {
    // Sections, widget bars, roots and style rows end here, whatever the target is.
    return false;
  }
  // The target's own place is taken and the target moves down behind the dragged element.
  if (dst->Kind == sibling) {
    nam = TZvNodeAttachMode::naInsert;
    return true;
  }
  // Reached for a drop on the container itself, which is also the way into an empty one, where
  // there is no sibling to drop on.
  if (dst->Kind == parent) {
    nam = TZvNodeAttachMode::naAddChild;
    return true;
  }
  return false;
}

// Collects the names by selector, so a new ".frm-" row in the table appears in the list without a
// change here. The present rows are 23 to 29, which give seven names, from "simple1" to "rounded".
void GetThemeFrameList(QStringList& sl, bool bAddEmptyFirst) {
  sl.clear();
  // The empty entry takes position 0 and shifts the names by one, which matters to a caller that
  // works with list positions.
  if (bAddEmptyFirst) sl.append(QString());
  for (const TZvThemeElement& row : ThemeElements())
    if (row.Selector.startsWith(QLatin1String(".frm-"))) sl.append(row.Selector.mid(5));
}
