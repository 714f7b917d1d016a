// The element table, the moves it allows, the editor's element tree built from [Layout], the
// tree written back after a move, and the live-selection script of the preview page.
#include "zvQtPrinters.h"
#include "zvThemeTestSupport.h"

#include <QtCore/QTemporaryDir>

#include "sDVGettext.h"
#include "uzvFolders.h"

#include <gtest/gtest.h>

namespace test_uzvThemeElements {

using zvtest::ReadBytes;
using zvtest::WriteBytes;

// Checks the theme's element table and what the editor builds on it. A row number is the common
// key: the static lookups, the drop rules and the tree nodes' ElementIdx refer to the same 287
// rows. The tree tests fill a tree from the [Layout] section, rearrange its nodes by hand as a
// drag would, and let MoveElement write the section back. The script test binds a recording view,
// captures the script that tags page elements with node ids, and runs it in node. The last tests
// build trees straight from a small layout to check the texts.
TEST(ThemeElementTable, Rows) {
  // Stops the test on a wrong size, because the loop below dereferences ThemeElement(i) for each
  // row up to 287.
  ASSERT_EQ(ThemeElements().size(), 287u);
  // Every layout row: number, id, selector, icon, kind, display name.
  struct Row {
    int n;
    const char* id;
    const char* sel;
    int icon;
    const char* kind;
    const char* name;
  };
  // Names are compared with their leading blanks, as in " Left"; the tree trims them when it
  // builds its texts.
  const Row layout[] = {
      {1, "site", "#site", 0, "", "Site"},
      {63, "page", "#page", 1, "", "Page"},
      {64, "pagehead", "header", 2, "SECTION", "Page head"},
      {65, "pagecontent", "#content", 2, "SECTION", "Page content"},
      {66, "pagefoot", "footer", 2, "SECTION", "Page end"},
      {67, "toolbar1", "#toolbar1 .navbar-inner", 3, "SECELM", "Tool bar 1"},
      {68, "toolbar1_l", "#toolbar1_l", 17, "WIDBAR", " Left"},
      {69, "toolbar1_r", "#toolbar1_r", 18, "WIDBAR", " Right"},
      {70, "toolbar2", "#toolbar2 .navbar-inner", 3, "SECELM", "Tool bar 2"},
      {71, "toolbar2_l", "#toolbar2_l", 17, "WIDBAR", " Left"},
      {72, "toolbar2_r", "#toolbar2_r", 18, "WIDBAR", " Right"},
      {73, "slider", "#main-carousel", 5, "SECELM", "Slider"},
      {78, "toolbar3", "#toolbar3 .navbar-inner", 3, "SECELM", "Tool bar 3"},
      {79, "toolbar3_l", "#toolbar3_l", 17, "WIDBAR", " Left"},
      {80, "toolbar3_r", "#toolbar3_r", 18, "WIDBAR", " Right"},
      {81, "topic", "#topic", 16, "SECELM", "Topic"},
      {229, "sharebox", "#sharebox", 12, "WIDGET", "Social buttons"},
      {232, "button-cart", "#button-cart", 14, "WIDGET", "Shopcart button"},
      {235, "button-login", "#button-login", 19, "WIDGET", "Customer account button"},
      {237, "searchbox", "#searchbox", 11, "WIDGET", "Search box"},
      {241, "logo", "#logo", 6, "WIDGET", "Logo/Brand"},
      {245, "menu", "#mainmenu", 4, "WIDGET", "Menu"},
      {256, "langselect", "#langselect", 15, "WIDGET", "Language selector"},
      {261, "footerfat", "#footerfat", 9, "SECELM", "Fat Footer"},
      {280, "footersmall", "#footersmall", 10, "SECELM", "Small Footer"},
  };
  // Rows whose raw id starts with '>' are style rows and have no kind. The others are counted, so
  // a layout row added to the table without an entry in the list above fails here: 287 rows are 25
  // layout rows and 262 style rows.
  int layoutRows = 0;
  for (int i = 1; i <= 287; ++i) {
    const TZvThemeElement& r = *ThemeElement(i);
    if (r.Id.startsWith('>')) {
      EXPECT_EQ(r.Icon, i == 82 ? 7 : i == 227 ? 8 : 13) << i;
      EXPECT_EQ(r.Kind, "") << i;
    } else {
      ++layoutRows;
    }
  }
  EXPECT_EQ(layoutRows, 25);
  for (const Row& r : layout) {
    SCOPED_TRACE(r.n);
    EXPECT_EQ(TZvTheme::GetElementID(r.n), r.id);
    EXPECT_EQ(TZvTheme::GetElementSelector(r.n), r.sel);
    EXPECT_EQ(ThemeElement(r.n)->Icon, r.icon);
    EXPECT_EQ(ThemeElement(r.n)->Kind, r.kind);
    EXPECT_EQ(TZvTheme::GetElementName(r.n), r.name);
  }
  EXPECT_EQ(TZvTheme::GetElementOptions(1), "alFontFamily, noPosition");
  EXPECT_EQ(TZvTheme::GetElementOptions(21), "noEdit alTabs");
  EXPECT_EQ(TZvTheme::GetElementName(116), "       Suffix");
  // The custom style blocks: 146 is written out, 155 to 226 repeat it for 2 to 9.
  EXPECT_EQ(TZvTheme::GetElementName(155), "   Custom 2");
  // A custom style block is nine rows long, so style n starts at 146 + 9 * (n - 1). Row 159 is the
  // fifth row of style 2 (155 to 163), and row 226 is the last of style 9 (218 to 226).
  EXPECT_EQ(TZvTheme::GetElementSelector(159), ".zv-para.zvps-cst2 .ptext");
  EXPECT_EQ(TZvTheme::GetElementID(218), "ZVPS-CST9");
  EXPECT_EQ(TZvTheme::GetElementSelector(226), ".zv-para.zvps-cst9 a:active");
  EXPECT_EQ(TZvTheme::GetElementOptions(223), "alTransition");
  EXPECT_EQ(TZvTheme::GetElementOptions(224), "");
  EXPECT_EQ(TZvTheme::GetElementSelector(227), "#top-sb");
  // Outside the table and style rows without a name.
  for (int i : {0, -1, 288})
    EXPECT_TRUE(TZvTheme::GetElementSelector(i).isEmpty() && TZvTheme::GetElementName(i).isEmpty() &&
                TZvTheme::GetElementOptions(i).isEmpty() && TZvTheme::GetElementID(i).isEmpty());
  EXPECT_EQ(TZvTheme::GetElementID(2), "");
  // GetElementID drops the '>' marker, so the id of a style row need not lead back to it: row 74
  // reports "slider", but looking up "slider" finds layout row 73. Only ">slider" finds 74.
  EXPECT_EQ(TZvTheme::GetElementID(74), "slider");
}

TEST(ThemeElementTable, Lookups) {
  // Ids match as a whole and by case: "ZVPS" is row 87 although longer ids begin with it, and
  // "Slider" finds nothing. Not found is 0, which is no row of the table.
  const std::pair<const char*, int> cases[] = {
      {"site", 1},       {"BUTTONS", 4},      {"PA-THBIMG", 34},   {"PA-", 33},        {"ZVPS", 87},
      {"ZVPS-PANEL", 128}, {"ZVPS-HIGHLIGHT", 137}, {"ZVPS-CST1", 146}, {"ZVPS-CST2", 155}, {"ZVPS-CST9", 218},
      {"SIDEBAR", 227},  {"slider", 73},      {"menu", 245},       {"footersmall", 280}, {"Slider", 0},
      {"buttons", 0},    {"nothing", 0},      {">slider", 74},
  };
  for (const auto& [id, row] : cases) EXPECT_EQ(TZvTheme::GetElementIdx(id), row) << id;

  const std::pair<int, bool> titles[] = {{88, true}, {129, true}, {263, true}, {44, true}, {83, false},
                                         {0, false}, {288, false}};
  for (const auto& [row, title] : titles) EXPECT_EQ(TZvTheme::IsTitleElement(row), title) << row;

  // The old entry shows that the list is replaced, not extended. With true the list starts with an
  // empty name, so it has eight entries instead of seven.
  QStringList frames{"left over"};
  TZvTheme::GetFrameList(frames, true);
  EXPECT_EQ(frames, (QStringList{"", "simple1", "simple2", "drop-shadow", "thin-border", "wide-border", "polaroid",
                                 "rounded"}));
  TZvTheme::GetFrameList(frames, false);
  EXPECT_EQ(frames.first(), "simple1");
  EXPECT_EQ(frames.size(), 7);
}

// Which drops the editor accepts, and how: all kinds against all kinds.
TEST(ThemeElementTable, MoveMatrix) {
  // One row stands for each kind. The root and the style row have an empty kind and can be neither
  // dragged nor dropped on.
  const int section = 64, secelm = 73, widbar = 80, widget = 241, root = 1, style = 74;
  struct Case {
    int src, dst;
    bool ok;
    TZvNodeAttachMode mode;
  };
  using M = TZvNodeAttachMode;
  // A section element or a widget dropped on its own kind is inserted beside it; dropped on the
  // kind that holds it (SECTION or WIDBAR) it becomes a child. Sections, widget bars, the root and
  // style rows do not move. Rows 0 and 288 lie outside the table and are refused on either side.
  const Case cases[] = {
      {secelm, 81, true, M::naInsert},    {secelm, 66, true, M::naAddChild}, {secelm, widbar, false, M::naInsert},
      {secelm, widget, false, M::naInsert}, {secelm, root, false, M::naInsert}, {secelm, style, false, M::naInsert},
      {widget, 245, true, M::naInsert},   {widget, widbar, true, M::naAddChild}, {widget, section, false, M::naInsert},
      {widget, secelm, false, M::naInsert}, {67, widbar, false, M::naInsert}, {section, section, false, M::naInsert},
      {widbar, widbar, false, M::naInsert}, {root, section, false, M::naInsert}, {style, style, false, M::naInsert},
      {widget, 0, false, M::naInsert},    {0, widget, false, M::naInsert},   {288, widbar, false, M::naInsert},
  };
  for (const Case& c : cases) {
    // 42 is no valid mode, so it reveals whether a refused drop wrote to the argument.
    TZvNodeAttachMode mode = static_cast<TZvNodeAttachMode>(42);
    EXPECT_EQ(TZvTheme::CanMoveElement(c.src, c.dst, mode), c.ok) << c.src << " on " << c.dst;
    if (c.ok) EXPECT_EQ(mode, c.mode) << c.src << " on " << c.dst;
    else EXPECT_EQ(static_cast<int>(mode), 42) << "mode set on a refused drop";
  }
}

// --- the element tree ---

// The tree as text: element indexes, "+" for an opened node and "-" for a closed one (with
// marks), children in brackets.
QString Shape(const TZvThemeTreeNode& n, bool marks = true) {
  // For example, row 1 opened with a closed child 63 that holds 64 reads "1+(63-(64))". A node in
  // its default state gets no mark.
  QString s = QString::number(n.ElementIdx);
  if (marks && n.Expand == TZvThemeTreeNode::TExpand::Expanded) s += '+';
  if (marks && n.Expand == TZvThemeTreeNode::TExpand::Collapsed) s += '-';
  if (!n.Children.empty()) {
    QStringList c;
    for (const auto& child : n.Children) c << Shape(child, marks);
    s += '(' + c.join(' ') + ')';
  }
  return s;
}

// Looks at direct children only. Several callers chain the result without a check, so a missing
// node there crashes the test instead of failing an expectation.
const TZvThemeTreeNode* ChildOf(const TZvThemeTreeNode& n, int elmidx) {
  for (const auto& c : n.Children)
    if (c.ElementIdx == elmidx) return &c;
  return nullptr;
}

// The pointer leads into the parent's Children list, so inserting or erasing in that same list may
// leave it dangling. Changes to the found node's own children do not affect it.
TZvThemeTreeNode* MutableChild(TZvThemeTreeNode& n, int elmidx) {
  for (auto& c : n.Children)
    if (c.ElementIdx == elmidx) return &c;
  return nullptr;
}

class ThemeTreeTest : public zvtest::ThemeTest {};

TEST_F(ThemeTreeTest, DefaultLayoutTree) {
  TZvTheme& theme = OpenSite();
  // The tree starts with a stray node, which FillElementList must throw away: the size is 1
  // afterwards, not 2.
  TZvThemeTree tree{TZvThemeTreeNode{}};
  theme.FillElementList(tree);
  ASSERT_EQ(tree.size(), 1u);
  const TZvThemeTreeNode& site = tree[0];
  EXPECT_EQ(site.Text, "Site");
  EXPECT_EQ(site.ElementIdx, 1);
  EXPECT_EQ(site.NodeId, 1);
  // The style rows of the site first (General with its groups), then the page.
  EXPECT_TRUE(Shape(site).startsWith("1+(2(3(4(5) 6(7) 8(9) 10(11) 12(13) 14(15) 16(17) 18(19) 20) 21 22(23 24 25 26 "
                                     "27 28 29) 30(31 32) 33(34(35) 36(37 38 39)) 40(41(42) 43(44 45) 46(47 48 49 50 "
                                     "51)) 52(53) 54 55(56(57)) 58(59 60 61(62))) 63+("))
      << Shape(site).left(300).toStdString();
  // The General group with its style rows and the page: style rows come before layout children in
  // a node.
  ASSERT_EQ(site.Children.size(), 2u);
  const TZvThemeTreeNode& page = site.Children[1];
  // Layout nodes that hold layout children are open. The slider, and the empty bars 79 and 80,
  // carry no mark, and neither do style rows.
  EXPECT_EQ(Shape(page),
            "63+(64+(67+(68+(241(242 243 244)) 69+(229(230(231)))) 70+(71+(245(246(247(248 249) 250(251)) 252 253 "
            "254(255)) 256(257 258(259(260)))) 72+(232(233 234) 235(236) 237(238(239 240))))) "
            "65+(73(74 75(76 77)) 81(82(83(84) 85 86(87(88(89 90 91 92) 93(94) 95(96 97) 98(99 100 101) 102 103(104 "
            "105) 106 107(108 109 110 111) 112(113 114(115(116)) 117 118 119 120) 121(122 123 124(125) 126(127))) " +
                QString("128(129(130 131) 132 133(134 135 136)) 137(138(139 140) 141 142(143 144 145)) ") +
                [] {
                  // Writes the nine custom style blocks, which differ only in their base row. For
                  // k = 2, b is 164 and the text is "164(165(166 167) 168 169(170 171 172))". The
                  // last blank is trimmed because closing brackets follow directly.
                  QString s;
                  for (int k = 0; k < 9; ++k) {
                    const int b = 146 + 9 * k;
                    s += QString("%1(%2(%3 %4) %5 %6(%7 %8 %9)) ")
                             .arg(b).arg(b + 1).arg(b + 2).arg(b + 3).arg(b + 4).arg(b + 5).arg(b + 6).arg(b + 7)
                             .arg(b + 8);
                  }
                  return s.trimmed();
                }() +
                ")) 227 228)) "
                "66+(78+(79 80) 261(262(263 264(265) 266(267 268 269) 270 271(272 273)) 274 275 276 277 278 279) "
                "280(281 282 283 284(285 286 287))))");
  // Texts and pictures: trimmed display names, the row's icon; node ids unique.
  const TZvThemeTreeNode* left = ChildOf(*ChildOf(*ChildOf(page, 64), 67), 68);
  ASSERT_TRUE(left);
  EXPECT_EQ(left->Text, "Left");
  EXPECT_EQ(left->Icon, 17);
  // Searching by node id must return the node inside the tree, not a copy, so the address is
  // compared.
  const TZvThemeTreeNode* custom = FindThemeTreeNode(tree, FindThemeTreeNode(tree, 1)->NodeId);
  EXPECT_EQ(custom, &site);
  // A set drops duplicates, so reaching 287 means that no node id is used twice.
  QSet<int> ids;
  std::function<void(const TZvThemeTreeNode&)> walk = [&](const TZvThemeTreeNode& n) {
    ids.insert(n.NodeId);
    for (const auto& c : n.Children) walk(c);
  };
  walk(site);
  EXPECT_EQ(ids.size(), 287); // every row once
  EXPECT_EQ(FindThemeTreeNode(tree, 0), nullptr);
  EXPECT_EQ(FindThemeTreeNode(tree, 288), nullptr);
  EXPECT_EQ(FindThemeTreeNode(tree, 146 + 1000), nullptr);
}

TEST_F(ThemeTreeTest, TreeOfOddLayouts) {
  TZvTheme& theme = OpenSite();
  TZvThemeIni& html = *theme.HtmlIni();
  // The default layout has to go first, or its keys would mix with the few written here.
  html.EraseSection("Layout");
  // Unknown ids are left out with what they hold; "site" opens with one child; a node is
  // shown once even when a damaged layout names it inside itself.
  html.WriteString("Layout", "site", "nowhere|page");
  // The logo hangs only under the unknown id, so it must disappear along with it. This is what the
  // check for row 241 proves.
  html.WriteString("Layout", "nowhere", "logo");
  html.WriteString("Layout", "page", "pagefoot");
  // The layout now runs in a circle: page holds pagefoot, which holds page. The second mention is
  // skipped, so 66 is left with 280 alone and the build ends.
  html.WriteString("Layout", "pagefoot", "footersmall|page");
  TZvThemeTree tree;
  theme.FillElementList(tree);
  ASSERT_EQ(tree.size(), 1u);
  const QString shape = Shape(tree[0]);
  EXPECT_TRUE(shape.endsWith(" 63+(66+(280(281 282 283 284(285 286 287)))))")) << shape.toStdString();
  EXPECT_FALSE(shape.contains("241"));

  // A layout without "site" shows the site row alone.
  html.EraseSection("Layout");
  theme.FillElementList(tree);
  ASSERT_EQ(tree.size(), 1u);
  // A style group does not count as a layout child, so the site row is not opened for it.
  EXPECT_EQ(tree[0].Expand, TZvThemeTreeNode::TExpand::Default);
  EXPECT_EQ(tree[0].Children.size(), 1u); // the General group only
}

TEST_F(ThemeTreeTest, MovesWriteTheLayoutBack) {
  TZvTheme& theme = OpenSite();
  zvtest::RecordingView view;
  theme.BindView(&view);
  TZvThemeTree tree;
  theme.FillElementList(tree);
  // These references stay in use while nodes are moved. That works because the first moves change
  // only the bars' own child lists, not the lists in which the bars themselves are stored.
  TZvThemeTreeNode& page = *MutableChild(tree[0], 63);
  TZvThemeTreeNode& head = *MutableChild(page, 64);
  TZvThemeTreeNode& foot = *MutableChild(page, 66);
  TZvThemeTreeNode& bar1l = *MutableChild(*MutableChild(head, 67), 68);
  TZvThemeTreeNode& bar2l = *MutableChild(*MutableChild(head, 70), 71);
  TZvThemeTreeNode& bar3r = *MutableChild(*MutableChild(foot, 78), 80);

  // The logo dropped on the menu: inserted before it in the menu's bar.
  TZvNodeAttachMode mode;
  ASSERT_TRUE(TZvTheme::CanMoveElement(241, 245, mode));
  ASSERT_EQ(mode, TZvNodeAttachMode::naInsert);
  // The node is copied before the erase, which destroys the original. The copy brings its style
  // rows along.
  TZvThemeTreeNode logo = bar1l.Children[0];
  bar1l.Children.erase(bar1l.Children.begin());
  bar2l.Children.insert(bar2l.Children.begin(), logo);
  // The search box appended to toolbar 3's right bar, then taken out again.
  TZvThemeTreeNode& bar2r = *MutableChild(*MutableChild(head, 70), 72);
  bar3r.Children.push_back(*MutableChild(bar2r, 237));
  // Relies on the search box being the last child of this bar, after the cart and login buttons.
  bar2r.Children.erase(bar2r.Children.end() - 1);
  // Both moves are written by this one call, so the view reloads once.
  theme.MoveElement(tree);
  EXPECT_EQ(theme.HtmlIni()->ReadString("Layout", "toolbar2_l", ""), "logo|menu|langselect");
  EXPECT_EQ(theme.HtmlIni()->ReadString("Layout", "toolbar3_r", ""), "searchbox");
  // A bar left without children loses its key, although toolbar1 still names it.
  EXPECT_FALSE(theme.HtmlIni()->ValueExists("Layout", "toolbar1_l"));
  EXPECT_TRUE(theme.Modified());
  EXPECT_EQ(view.Reloads, 1);

  // Empties the bar before the slider is added, because growing foot's child list may move the
  // toolbar node that owns it. The search box now sits nowhere and drops out of the layout.
  bar3r.Children.clear();
  // The slider dropped on the page end: appended there.
  ASSERT_TRUE(TZvTheme::CanMoveElement(73, 66, mode));
  ASSERT_EQ(mode, TZvNodeAttachMode::naAddChild);
  TZvThemeTreeNode& content = *MutableChild(page, 65);
  foot.Children.push_back(content.Children[0]);
  content.Children.erase(content.Children.begin());
  theme.MoveElement(tree);
  // Takes everything from the section header to the end, so [Layout] has to be the last section;
  // the final empty string is the line after it. Keys come in tree order, each parent before what
  // it holds. toolbar1_l and toolbar3_r have no key of their own but are still named by their
  // toolbars.
  EXPECT_EQ(theme.HtmlIni()->GetStrings().mid(theme.HtmlIni()->GetStrings().indexOf("[Layout]")),
            (QStringList{"[Layout]", "site=page", "page=pagehead|pagecontent|pagefoot", "pagehead=toolbar1|toolbar2",
                         "toolbar1=toolbar1_l|toolbar1_r", "toolbar1_r=sharebox", "toolbar2=toolbar2_l|toolbar2_r",
                         "toolbar2_l=logo|menu|langselect", "toolbar2_r=button-cart|button-login",
                         "pagecontent=topic", "pagefoot=toolbar3|footerfat|footersmall|slider",
                         "toolbar3=toolbar3_l|toolbar3_r", ""}));
  EXPECT_EQ(theme.GetParentToolbarName("logo", false), "toolbar2_l");
  EXPECT_EQ(view.Reloads, 2);

  // The written layout gives the same tree again.
  TZvThemeTree again;
  theme.FillElementList(again);
  // Compared without open and closed marks, because moving nodes does not update them: row 68 was
  // built open and is now empty, so the new tree leaves it unmarked.
  EXPECT_EQ(Shape(again[0], false), Shape(tree[0], false));
}

TEST_F(ThemeTreeTest, ParentToolbar) {
  TZvTheme& theme = OpenSite();
  // The flag picks the whole toolbar instead of its left or right half. The slider and the fat
  // footer sit directly in a section, so they have no toolbar and the answer is empty.
  const std::tuple<const char*, bool, const char*> cases[] = {
      {"menu", false, "toolbar2_l"}, {"menu", true, "toolbar2"},     {"logo", false, "toolbar1_l"},
      {"searchbox", true, "toolbar2"}, {"sharebox", false, "toolbar1_r"}, {"slider", false, ""},
      {"footerfat", true, ""},
  };
  for (const auto& [elm, main, bar] : cases) EXPECT_EQ(theme.GetParentToolbarName(elm, main), bar) << elm;
}

TEST_F(ThemeTreeTest, ElementStyles) {
  TZvTheme& theme = OpenSite();
  // The selector is that of row 254. Its child row 255 stays without styles, so a style counts
  // only for the row whose own selector carries it.
  theme.SetStyle("button.btn[data-toggle='collapse']", "color", "red", false);
  EXPECT_TRUE(theme.ElementHasStyles(254));
  EXPECT_FALSE(theme.ElementHasStyles(255));
  EXPECT_FALSE(theme.ElementHasStyles(2)); // a group row
  EXPECT_FALSE(theme.ElementHasStyles(0));
}

// One script marks the page: valid for node, the right node id for each selector, nothing for
// hovered, caption and placeholder rows, and selectors reach jQuery unchanged.
TEST_F(ThemeTreeTest, LiveSelection) {
  TZvTheme& theme = OpenSite();
  TZvThemeTree tree;
  theme.FillElementList(tree);
  theme.AddLiveSel(tree); // no view: nothing to run
  zvtest::RecordingView view;
  theme.BindView(&view);
  theme.AddLiveSel(tree);
  // One script for the whole tree, not one per element. The earlier call without a view has not
  // been queued either.
  ASSERT_EQ(view.Scripts.size(), 1);
  const QString script = view.Scripts[0];
  // Each mark has its own try block, so a selector that throws loses only its own mark.
  EXPECT_TRUE(script.startsWith("try{$(\"#site\").addClass( \"lve-thm-editable\" ).data(\"thm-node\",\"1\");}catch(e){}\n"))
      << script.left(200).toStdString();
  EXPECT_FALSE(script.contains("hover"));
  EXPECT_FALSE(script.contains("carousel-caption"));
  EXPECT_FALSE(script.contains("placeholder"));

  // Expected marks from the tree itself.
  QStringList expected;
  // Walks the tree parent first, the order in which the script sets its marks, since the two lists
  // are compared position by position below.
  std::function<void(const TZvThemeTreeNode&)> walk = [&](const TZvThemeTreeNode& n) {
    const QString sel = TZvTheme::GetElementSelector(n.ElementIdx);
    if (!sel.isEmpty() && !sel.contains("hover") && !sel.contains("carousel-caption") &&
        !sel.contains("::-webkit-input-placeholder"))
      expected << sel + "=" + QString::number(n.NodeId);
    for (const auto& c : n.Children) walk(c);
  };
  walk(tree[0]);
  // Guards against a walk that finds hardly anything, which would make the comparison below say
  // little.
  EXPECT_GT(expected.size(), 200);

  // Everything above works without node; only running the script needs it.
  zvtest::NeedPeer("node");
  QTemporaryDir dir;
  const QString file = dir.filePath("livesel.js");
  WriteBytes(file, PreviewPrepareScript(script).toUtf8());
  QString output;
  // With --check node only parses the file, so a badly quoted selector shows up as a syntax error
  // before anything runs.
  EXPECT_EQ(zvtest::RunTool("node", {"--check", file}, &output), 0) << output.toStdString();
  // A jQuery stand-in that refuses one selector, as the page's jQuery may: the rest are still
  // marked.
  const QString runner = dir.filePath("run.js");
  WriteBytes(runner, "var marks=[];function $(s){if(s==='h1 .btn')throw new Error('refused');"
                     "return{addClass:function(c){if(c!=='lve-thm-editable')throw 1;return{data:function(k,v){"
                     "if(k!=='thm-node')throw 2;marks.push(s+'='+v);}}}}}\n" +
                         PreviewPrepareScript(script).toUtf8() + "\nprocess.stdout.write(marks.join('\\n'));\n");
  ASSERT_EQ(zvtest::RunTool("node", {runner}, &output), 0) << output.toStdString();
  // The refused selector is the only mark that may be missing; the order of the others must still
  // match.
  expected.removeIf([](const QString& m) { return m.startsWith("h1 .btn="); });
  EXPECT_EQ(output.split('\n'), expected);
}

TEST(ThemeTreeTexts, CustomStyleNames) {
  // Without catalogue names the custom styles keep their display names.
  const TZvThemeTree tree = BuildThemeElementTree(nullptr);
  ASSERT_EQ(tree.size(), 1u);
  // Without a layout only the General group hangs under the site, the same result as with an empty
  // section.
  EXPECT_EQ(tree[0].Children.size(), 1u);
  TZvThemeIni layout;
  // The topic is put directly under the site, without page or section, which keeps the path to the
  // style rows short.
  layout.WriteString("Layout", "site", "topic");
  const TZvThemeTree t = BuildThemeElementTree(&layout);
  const TZvThemeTreeNode* topic = ChildOf(t[0], 81);
  ASSERT_TRUE(topic);
  const TZvThemeTreeNode* styles = ChildOf(*ChildOf(*topic, 82), 86);
  ASSERT_TRUE(styles);
  EXPECT_EQ(ChildOf(*styles, 146)->Text, "Custom 1");
  EXPECT_EQ(ChildOf(*styles, 218)->Text, "Custom 9");
  EXPECT_EQ(ChildOf(*styles, 128)->Text, "Panel");
  EXPECT_EQ(ChildOf(*ChildOf(*styles, 87), 88)->Text, "Title");
  EXPECT_EQ(ChildOf(*ChildOf(*ChildOf(*styles, 87), 88), 89)->Text, "++ Sub-title");
  // "site" with one child opens; topic's next row (227) has no kind: topic has no layout
  // children, so it keeps the default state.
  EXPECT_EQ(t[0].Expand, TZvThemeTreeNode::TExpand::Expanded);
  EXPECT_EQ(topic->Expand, TZvThemeTreeNode::TExpand::Default);
}

// The catalogue translates the element names and may give custom paragraph styles names of
// their own ("Custom 3=zvps-cst3" translated "Quote=zvps-cst3" names the style "Quote").
TEST(ThemeTreeTexts, NamesFromTheCatalogue) {
  zvtest::NeedPeer("msgfmt");
  QTemporaryDir dir;
  const QString po = dir.filePath("xx.po");
  // Four ways to name a custom style. An entry with "=zvps-cstN" supplies the text before the '=',
  // which gives "Quote" for style 3 and an empty name for style 4. Styles 5 and 6 have only a
  // plain entry, whose translation is used whole. Style 1 has none and keeps its display name.
  WriteBytes(po, "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                 "msgid \"Title\"\nmsgstr \"Titel\"\n\n"
                 "msgid \"Custom 3=zvps-cst3\"\nmsgstr \"Quote=zvps-cst3\"\n\n"
                 "msgid \"Custom 4=zvps-cst4\"\nmsgstr \"=zvps-cst4\"\n\n"
                 "msgid \"Custom 5\"\nmsgstr \"Eigen 5\"\n\n"
                 "msgid \"Custom 6\"\nmsgstr \"Eigen6\"\n");
  // gettext looks for the catalogue under <language>/LC_MESSAGES/<domain>.mo, and msgfmt does not
  // create directories.
  QDir().mkpath(dir.filePath("xx/LC_MESSAGES"));
  QString output;
  ASSERT_EQ(zvtest::RunTool("msgfmt", {"-o", dir.filePath("xx/LC_MESSAGES/Zarvo.mo"), po}, &output), 0)
      << output.toStdString();
  BindZvTextDomain(dir.path());
  UseUILanguage("xx");
  TZvThemeIni layout;
  layout.WriteString("Layout", "site", "topic");
  const TZvThemeTree t = BuildThemeElementTree(&layout);
  // Language and catalogue folder are process-wide, so they are put back before the first check
  // that could end the test early. The tree already holds its finished texts and is not affected.
  UseUILanguage(QString());
  BindZvTextDomain(LocaleDir());

  const TZvThemeTreeNode* styles = ChildOf(*ChildOf(*ChildOf(t[0], 81), 82), 86);
  ASSERT_TRUE(styles);
  // Rows follow from the block length of nine: style 3 is 146 + 18 = 164, style 4 is 173, style 5
  // is 182 and style 6 is 191.
  const std::pair<int, const char*> names[] = {
      {146, "Custom 1"}, {164, "Quote"}, {173, ""}, {182, "Eigen 5"}, {191, "Eigen6"}, {128, "Panel"}};
  for (const auto& [row, name] : names) EXPECT_EQ(ChildOf(*styles, row)->Text, name) << row;
  // The "Title" row inside a custom block uses the ordinary entry for that word, whatever the
  // block itself is called.
  EXPECT_EQ(ChildOf(*ChildOf(*styles, 164), 165)->Text, "Titel");
}

} // namespace test_uzvThemeElements
