// The expert theme page on a fixture theme: the element tree with its bold rows, the pages
// shown for each selected row, drag and drop by the move rule, and one declaration (and one
// preview script) per change.
#include <QtCore/QMimeData>
#include <QtCore/QProcess>
#include <QtGui/QDragMoveEvent>
#include <QtGui/QDropEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidgetItemIterator>

#include "fzvMainFrameTopics.h"
#include "fzvThemeExpertPage.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSiteArchives.h"
#include "uzvThemeElementTreeView.h"
#include "uzvThemeElementTreeWidget.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvThemeTestSupport.h"
#include "zvFrameControls.h"

#include <gtest/gtest.h>

namespace test_ThemeExpert {

using zvtest::ReadBytes;
using zvtest::RecordingView;
using zvtest::WriteBytes;

const char* const kLayout =
    "[Layout]\r\nsite=page\r\npage=pagehead|pagecontent|pagefoot\r\npagehead=toolbar1|toolbar2\r\n"
    "toolbar1=toolbar1_l|toolbar1_r\r\ntoolbar1_l=logo\r\ntoolbar1_r=sharebox\r\ntoolbar2=toolbar2_l|toolbar2_r\r\n"
    "toolbar2_l=menu|langselect\r\ntoolbar2_r=button-cart|button-login|searchbox\r\npagecontent=slider|topic\r\n"
    "pagefoot=toolbar3|footerfat|footersmall\r\ntoolbar3=toolbar3_l|toolbar3_r\r\n";

// Three styled selectors, one of them written with the store's "((" for "[".
const char* const kCss =
    "[#site]\r\ncolor=hsl(0,0%,20%)\r\n\r\n[#logo]\r\nfont-size=20px\r\n\r\n"
    "[button.btn((data-toggle='collapse'))]\r\nmargin-top=2px\r\n\r\n";

class ThemeExpertTest : public zvtest::ThemeTest {
protected:
  TZvTheme& OpenFixture() {
    const QString dir = PathOf("sites/s/Data/_frame/");
    WriteBytes(dir + "css.ini", kCss);
    WriteBytes(dir + "html.ini", kLayout);
    TZvTheme& theme = OpenSite("s");
    AppServices().SetCurrentSite(FSite.get());
    theme.BindView(&FView);
    FPage = std::make_unique<TZvThemeExpertPage>(nullptr, [this] { return FTopic; });
    FPage->RefreshThemeTree();
    return theme;
  }
  void TearDown() override {
    FPage.reset();
    if (FSite) Theme().BindView(nullptr);
    AppServices().SetCurrentSite(nullptr);
    zvtest::ThemeTest::TearDown();
  }
  TZvThemeElementTreeWidget& Tree() const { return *zvtest::Ctl<TZvThemeElementTreeWidget>(*FPage, "tvElements"); }
  QTabWidget& StyleTabs() const { return *zvtest::Ctl<QTabWidget>(*FPage, "pgcStyle"); }
  // The item of the first row with the layout or style id.
  QTreeWidgetItem* Item(const QString& id) const {
    const int idx = TZvTheme::GetElementIdx(id);
    for (QTreeWidgetItemIterator it(&Tree()); *it; ++it)
      if (TZvThemeElementTreeWidget::ElementIdx(*it) == idx) return *it;
    return nullptr;
  }
  // The item of a row by its number in the element table.
  QTreeWidgetItem* Row(int idx) const {
    for (QTreeWidgetItemIterator it(&Tree()); *it; ++it)
      if (TZvThemeElementTreeWidget::ElementIdx(*it) == idx) return *it;
    return nullptr;
  }
  static int RowOf(const char* selector, const char* name = nullptr) {
    for (int i = 1; i <= ThemeElementCount; ++i)
      if (TZvTheme::GetElementSelector(i) == QLatin1String(selector) &&
          (!name || TZvTheme::GetElementName(i).trimmed() == QLatin1String(name)))
        return i;
    return 0;
  }
  // The object names of the pages shown, in tab order, and the one in front.
  QString Pages() const {
    QStringList shown;
    for (int i = 0; i < StyleTabs().count(); ++i)
      if (StyleTabs().isTabVisible(i)) shown << StyleTabs().widget(i)->objectName();
    return shown.join(u' ') + " / " + StyleTabs().currentWidget()->objectName();
  }
  QString Layout(const char* key) const { return Theme().HtmlIni()->ReadString("Layout", key, "-"); }

  RecordingView FView;
  std::unique_ptr<TZvThemeExpertPage> FPage;
  TZvTopic* FTopic = nullptr;
};

TEST_F(ThemeExpertTest, TreeFilledFromTheLayoutWithStyledRowsBold) {
  OpenFixture();
  ASSERT_EQ(Tree().topLevelItemCount(), 1);
  EXPECT_EQ(Tree().currentItem(), Tree().topLevelItem(0));
  EXPECT_EQ(FPage->GetCurrentSelector(), "#site");
  EXPECT_EQ(Tree().indentation(), 24);
  EXPECT_FALSE(Tree().rootIsDecorated());

  // The layout elements in tree order, as [Layout] places them.
  QStringList layout;
  QStringList bold;
  for (QTreeWidgetItemIterator it(&Tree()); *it; ++it) {
    const int idx = TZvThemeElementTreeWidget::ElementIdx(*it);
    const QString id = ThemeElement(idx)->Id;
    if (!id.startsWith(u'>')) layout << id;
    if (Tree().IsRowBold(*it)) bold << TZvTheme::GetElementSelector(idx);
    const QString icon = ThemeTreeIconName(ThemeElement(idx)->Icon);
    EXPECT_TRUE(QFileInfo::exists(QDir(zvtest::DataDir()).filePath("icons/mdi/" + icon + ".svg"))) << idx << icon.toStdString();
  }
  EXPECT_EQ(layout.join(u' '),
            "site page pagehead toolbar1 toolbar1_l logo toolbar1_r sharebox toolbar2 toolbar2_l menu langselect "
            "toolbar2_r button-cart button-login searchbox pagecontent slider topic pagefoot toolbar3 toolbar3_l "
            "toolbar3_r footerfat footersmall");
  EXPECT_EQ(bold, (QStringList{"#site", "#logo", "button.btn[data-toggle='collapse']"}));

  // A change makes its row bold; deleting the last property makes it plain again.
  FPage->SetThmCurrSelector("menu");
  EXPECT_FALSE(Tree().IsRowBold(Item("menu")));
  FPage->SetThemeElementStyle("color", "red");
  EXPECT_TRUE(Tree().IsRowBold(Item("menu")));
  FPage->SetThemeElementStyle("color", "");
  EXPECT_FALSE(Tree().IsRowBold(Item("menu")));

  // Without an open site nothing is bold, and a refill empties the tree and hides the pages.
  AppServices().SetCurrentSite(nullptr);
  EXPECT_FALSE(Tree().IsRowBold(Item("logo")));
  FPage->RefreshThemeTree();
  EXPECT_EQ(Tree().topLevelItemCount(), 0);
  EXPECT_TRUE(StyleTabs().isHidden());
}

TEST_F(ThemeExpertTest, PagesShownForEachSelectedRow) {
  OpenFixture();
  const QString css = "tabPos tabFont tabBkgnd tabAdvanced";
  struct Step {
    int row;            // row of the element table selected
    const char* front;  // page brought to the front by hand before, or nullptr
    QString pages;      // pages shown / page in front
  } steps[] = {
      {RowOf("#site"), nullptr, css + " / tabPos"},
      {RowOf("#logo"), nullptr, "tabLogo " + css + " / tabLogo"},
      // A heading row keeps the component page of the row before and hides the CSS pages.
      {RowOf("", "General"), nullptr, "tabLogo / tabLogo"},
      {RowOf("#button-cart"), nullptr, "tabShopcart " + css + " / tabShopcart"},
      // Between the rows of the cart button the page in front stays.
      {RowOf("#button-cart:hover"), "tabFont", "tabShopcart " + css + " / tabFont"},
      {RowOf("#button-cart > span"), nullptr, "tabShopcart " + css + " / tabFont"},
      {RowOf("#button-login"), nullptr, "tabLogin " + css + " / tabLogin"},
      {RowOf("#main-carousel"), nullptr, "tabSlider " + css + " / tabSlider"},
      {RowOf("#top-sb"), nullptr, "tabSidebar " + css + " / tabSidebar"},
      {RowOf(".btn"), nullptr, "tabButtons " + css + " / tabButtons"},
      {RowOf(".gallery-idx a img"), nullptr, "tabPhotoAlbums " + css + " / tabPhotoAlbums"},
      {RowOf("#sharebox"), nullptr, "tabSharebox " + css + " / tabSharebox"},
      {RowOf("#footerfat"), nullptr, "tabFooterFAt " + css + " / tabFooterFAt"},
      {RowOf("#footersmall"), nullptr, "tabFooterSmall " + css + " / tabFooterSmall"},
      {RowOf("#searchbox"), nullptr, "tabSearchbox " + css + " / tabSearchbox"},
      {RowOf("#mainmenu"), nullptr, "tabMenu " + css + " / tabMenu"},
      {RowOf(".zv-para h2", "Title"), nullptr, css + " tabTimeStamp tabFoldUnfold / tabPos"},
      {RowOf(".btn-onoff"), nullptr, "TabBtnOnOff / TabBtnOnOff"},
      {RowOf("", "Tabs"), nullptr, "tabTabs / tabTabs"},
      {RowOf("", "Picture frames"), nullptr, "tabPictureFrame / tabPictureFrame"},
      {RowOf("#topic"), nullptr, css + " / tabPos"},
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(Row(s.row)) << s.row;
    if (s.front) StyleTabs().setCurrentWidget(StyleTabs().findChild<QWidget*>(s.front));
    Tree().setCurrentItem(Row(s.row));
    EXPECT_EQ(Pages(), s.pages) << TZvTheme::GetElementName(s.row).toStdString();
    EXPECT_FALSE(StyleTabs().isHidden());
    EXPECT_FALSE(FPage->FUpdating);
  }

  // A title row of a topic with folding paragraphs brings the folding page to the front.
  TXMLTag* element = FSite->XMLData()->FindTag("site.topics", true)->AddChild("topic");
  element->ParseXML(R"(<topic type="page" uid="fold"><general><toggleparags>1</toggleparags></general></topic>)");
  auto* topic = new TZvTopic(FSite.get(), element, false);
  FSite->TopicList()->Add(topic);
  FTopic = topic;
  Tree().setCurrentItem(Row(RowOf(".zv-para h2", "Title")));
  EXPECT_EQ(Pages(), css + " tabTimeStamp tabFoldUnfold / tabFoldUnfold");

  // No node selected: no pages.
  Tree().setCurrentItem(nullptr);
  EXPECT_TRUE(StyleTabs().isHidden());
}

TEST_F(ThemeExpertTest, SelectionByElementId) {
  OpenFixture();
  struct Case {
    const char* id;
    const char* selector; // selected afterwards
  } cases[] = {
      {"logo", "#logo"},     {">ZVPS", ".zv-para"}, {"menu", "#mainmenu"}, {"ZVPS", ".zv-para"},
      {"nothing", ".zv-para"},
  };
  for (const Case& c : cases) {
    FPage->SetThmCurrSelector(c.id);
    EXPECT_EQ(FPage->GetCurrentSelector(), c.selector) << c.id;
  }
}

TEST_F(ThemeExpertTest, EditsEnabledByTheElementOptions) {
  OpenFixture();
  // The edits the property pages bring, by their object names.
  QWidget* box = FPage->Page(TZvThemePage::Pos);
  QWidget* adv = FPage->Page(TZvThemePage::Advanced);
  QWidget* font = FPage->Page(TZvThemePage::Font);
  for (const char* name : {"edtMarginT", "edtMarginR", "edtMarginB", "edtMarginL", "edtPaddingT", "edtPaddingL"})
    (new QLineEdit(box))->setObjectName(name);
  for (const char* name : {"tbMarginW", "tbPaddingW"}) (new QSlider(box))->setObjectName(name);
  (new QCheckBox(adv))->setObjectName("chkNoOutline");
  for (const char* name : {"cbxFontF", "edtTransDur", "edtContent"}) (new QLineEdit(font))->setObjectName(name);
  // An edit's own state; the Box page being disabled disables them all besides.
  const auto enabled = [this](const char* name) {
    return !FPage->findChild<QWidget*>(name)->testAttribute(Qt::WA_ForceDisabled);
  };
  const auto shown = [this](const char* name) { return !FPage->findChild<QWidget*>(name)->isHidden(); };

  struct Case {
    int row;
    bool box, marginTB, marginLR, marginAll, padding, outline, fontFamily, transition;
  } cases[] = {
      {RowOf("#site"), false, true, true, true, true, false, true, false},       // noPosition
      {RowOf("#topic"), true, false, false, false, false, false, false, false}, // noMargin, noPadding
      {RowOf(".zv-para"), true, true, false, true, true, false, true, false},   // noLRMargin
      {RowOf("#searchbox > input:focus"), true, true, true, true, true, true, false, false},
      {RowOf("#button-cart"), true, true, true, true, true, false, false, true},
  };
  for (const Case& c : cases) {
    Tree().setCurrentItem(Row(c.row));
    FPage->tvElementsChange(); // the first row is selected already
    const std::string at = TZvTheme::GetElementSelector(c.row).toStdString();
    EXPECT_EQ(box->isEnabled(), c.box) << at;
    EXPECT_EQ(enabled("edtMarginT"), c.marginTB) << at;
    EXPECT_EQ(enabled("edtMarginB"), c.marginTB) << at;
    EXPECT_EQ(enabled("edtMarginL"), c.marginLR) << at;
    EXPECT_EQ(shown("tbMarginW"), c.marginAll) << at;
    EXPECT_EQ(enabled("edtPaddingL"), c.padding) << at;
    EXPECT_EQ(shown("tbPaddingW"), c.padding) << at;
    EXPECT_EQ(shown("chkNoOutline"), c.outline) << at;
    EXPECT_EQ(enabled("cbxFontF"), c.fontFamily) << at;
    EXPECT_EQ(enabled("edtTransDur"), c.transition) << at;
    EXPECT_FALSE(enabled("edtContent")) << at;
  }
}

TEST_F(ThemeExpertTest, NestedSelectionChangeIsIgnored) {
  OpenFixture();
  FPage->SetThmCurrSelector("site");
  // A control event fired while the pages load selects another node: its pages are not
  // loaded by that nested call, and the guard is set while it happens.
  int nested = 0;
  bool updatingSeen = false;
  QObject::connect(&StyleTabs(), &QTabWidget::currentChanged, FPage.get(), [&] {
    if (nested++ > 0) return;
    updatingSeen = FPage->FUpdating;
    Tree().setCurrentItem(Item("slider"));
  });
  Tree().setCurrentItem(Item("logo"));
  // Once for the outer call bringing the logo page to the front; a nested call that ran
  // would have brought the slider page forward and the logo page back.
  EXPECT_EQ(nested, 1);
  EXPECT_TRUE(updatingSeen);
  EXPECT_FALSE(FPage->FUpdating);
  EXPECT_EQ(Tree().currentItem(), Item("slider"));
  EXPECT_EQ(Pages(), "tabLogo tabPos tabFont tabBkgnd tabAdvanced / tabLogo");
  // Once it has returned, a new call loads the pages again.
  FPage->tvElementsChange();
  EXPECT_EQ(StyleTabs().currentWidget()->objectName(), "tabSlider");
}

TEST_F(ThemeExpertTest, FillingThePagesWritesNothing) {
  TZvTheme& theme = OpenFixture();
  ASSERT_TRUE(theme.CssIni()->UpdateFile());
  const QByteArray css = ReadBytes(theme.CssIni()->FileName());
  const QString html = theme.HtmlIni()->Text();
  FView.Scripts.clear();
  int rows = 0;
  for (QTreeWidgetItemIterator it(&Tree()); *it; ++it, ++rows) Tree().setCurrentItem(*it);
  FPage->RefreshThemeTree();
  EXPECT_EQ(rows, ThemeElementCount);
  ASSERT_TRUE(theme.CssIni()->UpdateFile());
  EXPECT_EQ(ReadBytes(theme.CssIni()->FileName()), css);
  EXPECT_EQ(theme.HtmlIni()->Text(), html);
  EXPECT_FALSE(theme.Modified());
  EXPECT_TRUE(FView.Scripts.isEmpty());
  EXPECT_EQ(FView.Reloads, 0);
}

TEST_F(ThemeExpertTest, OneDeclarationAndOneScriptPerChange) {
  TZvTheme& theme = OpenFixture();
  FPage->SetThmCurrSelector("logo");
  struct Case {
    const char* prop;
    const char* value;
    bool rtl;
    const char* stored; // css.ini afterwards ("-": not there)
    QString script;
  } cases[] = {
      {"color", "hsl(120,50%,40%)", false, "hsl(120,50%,40%)", PreviewSetSelCSSScript("#logo", "color", "hsl(120,50%,40%)")},
      {"float", "left", true, "left", PreviewSetSelCSSScript("#logo", "float", "right")},
      {"margin-left", "4px", true, "4px", PreviewSetSelCSSScript("#logo", "margin-right", "4px")},
      {"color", "", false, "-", PreviewDelSelCSSScript("#logo", "color")},
      {"float", "  ", false, "-", PreviewDelSelCSSScript("#logo", "float")},
  };
  for (const Case& c : cases) {
    FSite->FML_IsRTL = c.rtl;
    FView.Scripts.clear();
    FPage->SetThemeElementStyle(c.prop, c.value);
    EXPECT_EQ(theme.GetStyle("#logo", c.prop, "-"), c.stored) << c.prop << c.value;
    EXPECT_EQ(FView.Scripts, QStringList{c.script}) << c.prop << c.value;
  }
  EXPECT_TRUE(theme.Modified());
  EXPECT_EQ(FView.Reloads, 0);

  // The last property gone, the section goes with it.
  FView.Scripts.clear();
  FPage->SetThemeElementStyle("font-size", "");
  FPage->SetThemeElementStyle("margin-left", "");
  EXPECT_FALSE(theme.CssIni()->SectionExists("#logo"));
  EXPECT_EQ(FView.Scripts.size(), 2);

  // With no node selected nothing is written.
  Tree().setCurrentItem(nullptr);
  FView.Scripts.clear();
  FPage->SetThemeElementStyle("color", "red");
  EXPECT_TRUE(FView.Scripts.isEmpty());
  EXPECT_FALSE(theme.CssIni()->SectionExists(""));
}

TEST_F(ThemeExpertTest, BracketSelectorAndCommaValueSurviveTheStore) {
  TZvTheme& theme = OpenFixture();
  Tree().setCurrentItem(Row(RowOf("button.btn[data-toggle='collapse']")));
  const QString gradient = "linear-gradient(to right,hsla(0,0%,0%,0.5) 0%,hsl(0,0%,100%) 100%)";
  const QString family = "Georgia, 'Times New Roman', serif";
  FPage->SetThemeElementStyle("background-image", gradient);
  FPage->SetThemeElementStyle("font-family", family);
  ASSERT_TRUE(theme.CssIni()->UpdateFile());
  const QString file = theme.CssIni()->FileName();
  const auto crudini = [&file](const QString& key) {
    zvtest::NeedPeer("crudini");
    QProcess p;
    p.start("crudini", {"--get", file, "button.btn((data-toggle='collapse'))", key});
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  };
  EXPECT_EQ(crudini("background-image"), gradient);
  EXPECT_EQ(crudini("font-family"), family);
  EXPECT_EQ(crudini("margin-top"), "2px");
  const TZvThemeIni back(file);
  EXPECT_EQ(back.ReadString(TZvTheme::EncodeStyleSelector("button.btn[data-toggle='collapse']"), "background-image", "-"),
            gradient);
  EXPECT_EQ(back.ReadString("button.btn((data-toggle='collapse'))", "font-family", "-"), family);
}

TEST_F(ThemeExpertTest, TopicsFrameShowsTheShippedThemesTree) {
  // A new site made from the program's default site archive, as a user makes one.
  TZvFolders f = ZvFolders();
  f.ProgramDataDir = zvtest::DataDir();
  f.SitesDir = PathOf("sites");
  SetZvFolders(f);
  TZvSiteArchives::CreateNewSite("Bakery");
  FSite = std::make_unique<TZvSite>(SitesDir() + "Bakery/site14.xml", true);
  ASSERT_TRUE(Theme().IsOpen());
  AppServices().SetCurrentSite(FSite.get());
  TZvMainFrameTopics frame;
  frame.Seams().CreateBrowser = false;
  frame.OnActivate(true, 1); // the theme pages: the quick one first
  TZvThemeExpertPage& page = *frame.ThemeExpert();
  EXPECT_TRUE(frame.ShownEditorPage() == TZvTopicsEditorPage::ThemeQuick);
  zvtest::Ctl<QToolButton>(page, "btnThemeEditMode")->click();
  EXPECT_TRUE(frame.ShownEditorPage() == TZvTopicsEditorPage::ThemeExpert);
  auto* tree = zvtest::Ctl<TZvThemeElementTreeWidget>(page, "tvElements");
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "Site");
  int rows = 0, bold = 0;
  for (QTreeWidgetItemIterator it(tree); *it; ++it, ++rows) bold += tree->IsRowBold(*it);
  EXPECT_EQ(rows, ThemeElementCount);
  EXPECT_GE(bold, 40);
  EXPECT_EQ(page.GetCurrentSelector(), "#site");
  EXPECT_EQ(zvtest::Ctl<QTabWidget>(page, "pgcStyle")->currentWidget()->objectName(), "tabPos");
  // An element tag of the frame's activation selects its node.
  frame.OnActivate(true, -19);
  EXPECT_EQ(page.GetCurrentSelector(), "#logo");
  EXPECT_EQ(zvtest::Ctl<QTabWidget>(page, "pgcStyle")->currentWidget()->objectName(), "tabLogo");
  frame.OnBeforeClose();
}

// ---- the element tree's drag and drop ----

class ThemeElementTreeTest : public ThemeExpertTest {};

TEST_F(ThemeElementTreeTest, DropsFollowTheMoveRule) {
  TZvTheme& theme = OpenFixture();
  struct Case {
    const char* dragged;  // layout id, or a style row's selector
    const char* target;   // layout id, nullptr: empty space
    bool moved;
    const char* key;      // [Layout] key checked afterwards
    const char* value;
  } cases[] = {
      // A widget dropped on a tool-bar half becomes its last child.
      {"langselect", "toolbar3_r", true, "toolbar3_r", "langselect"},
      // A widget dropped on a widget goes before it.
      {"searchbox", "menu", true, "toolbar2_l", "searchbox|menu"},
      // A section element dropped on a section element goes before it.
      {"footersmall", "toolbar3", true, "pagefoot", "footersmall|toolbar3|footerfat"},
      // A section element dropped on a section becomes its last child.
      {"slider", "pagehead", true, "pagehead", "toolbar1|toolbar2|slider"},
      // Refused: a style-only row, a widget on a section, a section, onto itself, empty space.
      {"#logo #logo-lt", "menu", false, "toolbar1_l", "logo"},
      {"logo", "pagecontent", false, "toolbar1_l", "logo"},
      {"pagehead", "pagefoot", false, "page", "pagehead|pagecontent|pagefoot"},
      {"menu", "menu", false, "toolbar2_l", "searchbox|menu"},
      {"menu", nullptr, false, "toolbar2_l", "searchbox|menu"},
  };
  for (const Case& c : cases) {
    QTreeWidgetItem* dragged = Item(c.dragged);
    if (!dragged) dragged = Row(RowOf(c.dragged));
    ASSERT_TRUE(dragged) << c.dragged;
    Tree().setCurrentItem(dragged);
    QTreeWidgetItem* target = c.target ? Item(c.target) : nullptr;
    const int reloads = FView.Reloads;
    theme.WriteModified(false);
    EXPECT_EQ(Tree().DropOn(target), c.moved) << c.dragged;
    EXPECT_EQ(Layout(c.key), c.value) << c.dragged;
    EXPECT_EQ(FView.Reloads, reloads + (c.moved ? 1 : 0)) << c.dragged;
    EXPECT_EQ(theme.Modified(), c.moved) << c.dragged;
    // The tree and the layout agree: the dragged node is where [Layout] says.
    EXPECT_EQ(ThemeLayoutLines(ThemeElementTreeOf(&Tree())), ThemeLayoutLines([&] {
                TZvThemeTree t;
                theme.FillElementList(t);
                return t;
              }())) << c.dragged;
    if (c.moved) {
      EXPECT_EQ(Tree().currentItem(), dragged);
    }
  }
  // The moved widget took its style rows along.
  EXPECT_EQ(Item("searchbox")->childCount(), 1);
}

TEST_F(ThemeElementTreeTest, DropFromOutsideTheTreeIsRefused) {
  OpenFixture();
  Tree().setCurrentItem(Item("langselect"));
  Tree().scrollToItem(Item("toolbar3_r"));
  const QPoint at = Tree().visualItemRect(Item("toolbar3_r")).center();
  ASSERT_EQ(Tree().itemAt(at), Item("toolbar3_r"));
  QMimeData mime;
  mime.setData("application/x-zarvo-theme-element", QByteArray::number(TZvTheme::GetElementIdx("langselect")));
  QDragMoveEvent move(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Tree().viewport(), &move);
  EXPECT_FALSE(move.isAccepted());
  QDropEvent drop(QPointF(at), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Tree().viewport(), &drop);
  EXPECT_EQ(Layout("toolbar2_l"), "menu|langselect");
  EXPECT_EQ(Layout("toolbar3_r"), "-");
}

} // namespace test_ThemeExpert
