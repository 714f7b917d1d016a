// The component and site-wide pages of the expert theme page on a fixture theme: what each
// control stores (the automatic colour choices above all), the menu lists, the logo, search
// and footer settings of the site, the predefined button styles and "Undo All Theme Changes".
#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include "fzvThemeComponentPages.h"
#include "fzvThemeExpertPage.h"
#include "sDVColorBox.h"
#include "sDVColorText.h"
#include "sDVXML.h"
#include "uzvThemeElementTreeWidget.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvListValues.h"
#include "uzvTopicsFrameLists.h"
#include "zvFrameControls.h"
#include "zvThemeTestSupport.h"

#include <gtest/gtest.h>

namespace test_ThemeComponents {

using zvtest::WriteBytes;

// Checks where the controls of the component pages store their values: in the theme's html.ini, in
// its css.ini or in the site's settings. OpenFixture() writes both ini files, opens the site,
// builds the whole expert page on it and replaces the preview's reload by a counter. The tests
// then change a control and read the stored value back, or store a value and let Load() show it.
// Some lists need their change handler called after the index is set. Reloads are posted, so
// Settle() must run before they are counted.
const char* const kLayout =
    "[Layout]\r\nsite=page\r\npage=pagehead|pagecontent|pagefoot\r\npagehead=toolbar1\r\n"
    "toolbar1=toolbar1_l|toolbar1_r\r\ntoolbar1_l=logo\r\ntoolbar1_r=menu|searchbox\r\npagecontent=topic\r\n"
    "pagefoot=footersmall\r\n";

// The two button classes are there to be replaced by the button styles, while the page and logo
// sections must survive that. The page colour is also the value to which undoing returns.
const char* const kCss =
    "[#page]\r\ncolor=hsl(0,0%,20%)\r\n\r\n[.btn]\r\ncolor=hsl(0,0%,10%)\r\n\r\n[.btn-primary]\r\n"
    "color=hsl(200,50%,40%)\r\n\r\n[#logo]\r\nfont-size=20px\r\n\r\n";

// Holds the page together with the recording view and the reload counter. A test has to call
// OpenFixture() before it uses Pages(), Box() or Html().
class ThemeComponentsTest : public zvtest::ThemeTest {
protected:
  void SetUp() override {
    // The base class comes first, so that the folders changed below are the ones it has set up.
    // Only the data folder is replaced and the others stay.
    zvtest::ThemeTest::SetUp();
    // The program's shipped data: the fold symbols and the button style packages.
    TZvFolders f = ZvFolders();
    f.ProgramDataDir = zvtest::DataDir();
    SetZvFolders(f);
  }
  // The given text is appended to the layout and has to begin with a section of its own, or its
  // keys would end up in [Layout]. The order matters: the files must exist before the site is
  // opened, and the site and view must be set before the page is built.
  TZvTheme& OpenFixture(const QString& html = QString()) {
    const QString dir = PathOf("sites/s/Data/_frame/");
    WriteBytes(dir + "css.ini", kCss);
    WriteBytes(dir + "html.ini", QByteArray(kLayout) + html.toUtf8());
    TZvTheme& theme = OpenSite("s");
    AppServices().SetCurrentSite(FSite.get());
    theme.BindView(&FView);
    FPage = std::make_unique<TZvThemeExpertPage>(nullptr, [] { return nullptr; });
    FPage->RefreshThemeTree();
    // Counts the reloads instead of performing them. The function belongs to the page's
    // components, so it can be set only once the page exists.
    Pages().ReloadTarget() = [this] { ++FReloads; };
    // Building the page may have touched the theme, so each test starts from an unmodified one.
    theme.WriteModified(false);
    return theme;
  }
  // Takes things down in the reverse order: the page first, as it works on the site and the theme,
  // then the theme's pointer to FView, then the current site. FSite is checked because a test may
  // end before it has opened one.
  void TearDown() override {
    FPage.reset();
    if (FSite) Theme().BindView(nullptr);
    AppServices().SetCurrentSite(nullptr);
    zvtest::ThemeTest::TearDown();
  }
  TZvThemeComponentPages& Pages() const { return *FPage->Components; }
  // Finds a colour box by its object name and gives null if there is none, so a mistyped name
  // shows up only when the result is checked.
  TDVColorBox* Box(const char* name) const { return FPage->findChild<TDVColorBox*>(name); }
  QString Html(const char* section, const char* key) const {
    return Theme().HtmlIni()->ReadString(section, key, "<none>");
  }
  // Runs the reloads posted so far.
  void Settle() { QCoreApplication::processEvents(); }
  TXMLTag* Root() const { return FSite->XMLData()->FindTag("site", true); }

  zvtest::RecordingView FView;
  std::unique_ptr<TZvThemeExpertPage> FPage;
  int FReloads = 0;
};

// The automatic entry has no colour of its own, and each component stores something else for it: a
// word, a fixed colour or an empty text. The table lists these values box by box.
TEST_F(ThemeComponentsTest, ColourBoxesStoreTheirValueAndTheAutomaticChoice) {
  OpenFixture();
  struct Case {
    const char* box;
    const char* section;
    const char* key;
    const char* automatic; // what the automatic choice stores
  } cases[] = {
      {"dvcHDateBd", "HDATE", "bdcolor", "transparent"},
      {"dvcHDateBg", "HDATE", "bgcolor", "transparent"},
      {"dvcHDateFg", "HDATE", "fgcolor", "transparent"},
      {"dvcFoldUnfoldColor", "Accordeon", "color", "#000001"},
      {"dvcBtnOnOffActivated", "BtnOnOff", "coloron", "#99CCFF"},
      {"dvcBtnOnOffDeactivated", "BtnOnOff", "coloroff", "#E3E3E3"},
      {"dvcTabBorderClr", "Tabs", "BorderClr", ""},
      {"dvcTabActiveTxtClr", "Tabs", "ActiveTxtClr", ""},
      {"dvcTabHoverBkgClr", "Tabs", "HoverBkgClr", ""},
      {"dvcMegaMenuHoverTxt", "Megamenu", "HoverTxtColor", "auto"},
      {"dvcMegaMenuHoverBkg", "Megamenu", "HoverBkgColor", "auto"},
  };
  for (const Case& c : cases) {
    TDVColorBox* box = Box(c.box);
    ASSERT_NE(box, nullptr) << c.box;
    // Counter and flag are reset for each row, otherwise the first box would satisfy the checks
    // for all the others.
    FReloads = 0;
    Theme().WriteModified(false);
    box->SetSelected(RgbToColor(255, 0, 0));
    const QString stored = Html(c.section, c.key);
    // Hex for the badges, the fold icon and the switches; hsl() for tabs and hover colours.
    EXPECT_TRUE(stored.compare("#FF0000", Qt::CaseInsensitive) == 0 || stored == "hsl(0,100%,50%)")
        << c.box << " " << stored.toStdString();
    // Follows the first change without a Settle() in between, so both fall into the same turn and
    // have to share one reload.
    box->SetSelected(kAutomaticColor);
    EXPECT_EQ(Html(c.section, c.key), c.automatic) << c.box;
    EXPECT_TRUE(Theme().Modified()) << c.box;
    Settle();
    EXPECT_EQ(FReloads, 1) << c.box << ": the two changes of one turn reload once";
  }
  // The mega menu's own colours have no automatic choice and are written as #rrggbb.
  Box("dvcMegaMenuTxt")->SetSelected(RgbToColor(0x12, 0x34, 0x56));
  EXPECT_EQ(Html("Megamenu", "TxtColor").toLower(), "#123456");
}

// Load() sets many controls whose signals would normally store something. Nothing may change in
// html.ini, in the theme or in the site, and no reload may be posted.
TEST_F(ThemeComponentsTest, FillingThePagesWritesNothingAndShowsTheStoredValues) {
  OpenFixture("[HDATE]\r\nbdcolor=transparent\r\nbgcolor=#00FF00\r\n[Tabs]\r\nBorderClr=hsl(0,100%,50%)\r\n"
              "[Menu]\r\nCollapseBreakpoint=9999\r\n[Megamenu]\r\nColWidth=200px\r\n");
  // All lines are kept, so that an added key or a changed order is noticed as well as a changed
  // value.
  const QStringList before = Theme().HtmlIni()->GetStrings();
  FSite->SetModified(false);
  Pages().Load();
  Settle();
  EXPECT_EQ(Theme().HtmlIni()->GetStrings(), before);
  EXPECT_FALSE(Theme().Modified());
  EXPECT_FALSE(FSite->FModified);
  EXPECT_EQ(FReloads, 0);
  // "transparent" is shown as the automatic colour, and so are the tab and menu colours below that
  // have no stored value.
  EXPECT_EQ(Box("dvcHDateBd")->Selected(), kAutomaticColor);
  EXPECT_EQ(Box("dvcHDateBg")->Selected(), RgbToColor(0, 255, 0));
  EXPECT_EQ(Box("dvcTabBorderClr")->Selected(), RgbToColor(255, 0, 0));
  EXPECT_EQ(Box("dvcTabHoverTxtClr")->Selected(), kAutomaticColor);
  EXPECT_EQ(Box("dvcMegaMenuHoverTxt")->Selected(), kAutomaticColor);
  // The number 9999 is shown under its caption and not as a width.
  EXPECT_EQ(Pages().cbxMenuCollapseWidth->currentText(), "Always");
  EXPECT_EQ(Pages().cbxMegaMenuColWidth->currentText(), "200px");
  EXPECT_EQ(Pages().edtLogoSlogan->text(), "Powered by Zarvo");
  EXPECT_TRUE(Pages().chkHideSloganOnPhones->isChecked());
  EXPECT_TRUE(Pages().rbtSFooter[2]->isChecked());
}

// Covers three kinds of list: captions standing for numbers, widths that can be typed freely, and
// fixed choices stored as words.
TEST_F(ThemeComponentsTest, MenuListsStoreTheirValues) {
  TZvTheme& theme = OpenFixture();
  QComboBox* collapse = Pages().cbxMenuCollapseWidth;
  // Not every number is a width: the 980px entry is stored as 0, "Never" as 1 and "Always" as
  // 9999, while 768px is stored as 768.
  struct Case {
    const char* caption;
    int stored;
  } cases[] = {{"980px", 0}, {"Never", 1}, {"Always", 9999}, {"768px", 768}};
  for (const Case& c : cases) {
    // Setting the index is followed by a direct call of the handler, so the storing does not
    // depend on a signal that only a user's choice would send.
    collapse->setCurrentIndex(collapse->findText(c.caption));
    Pages().cbxMenuCollapseWidthChange();
    EXPECT_EQ(theme.GetMenuCollapseBreakpoint(), c.stored) << c.caption;
    EXPECT_EQ(Html("Menu", "CollapseBreakpoint"), QString::number(c.stored)) << c.caption;
  }

  // Typed widths are completed or replaced: 200 becomes 200px, and text that is no number falls
  // back to the default of its own list, 150px for the column and 350px for the intro.
  struct Width {
    QComboBox* box;
    const char* typed;
    const char* key;
    const char* stored;
  } widths[] = {
      {Pages().cbxMegaMenuColWidth, "200", "ColWidth", "200px"},
      {Pages().cbxMegaMenuColWidth, "wide", "ColWidth", "150px"},
      {Pages().cbxMegaMenuIntroWidth, "abc", "IntroWidth", "350px"},
      {Pages().cbxMegaMenuIntroWidth, "120px", "IntroWidth", "120px"},
  };
  for (const Width& w : widths) {
    w.box->setCurrentText(w.typed);
    EXPECT_EQ(Html("Megamenu", w.key), w.stored) << w.typed;
  }

  Pages().cbxDropdownMenuStyle->setCurrentIndex(1);
  Pages().cbxDropdownMenuStyleChange();
  EXPECT_EQ(Html("Menu", "DropButtonStyle"), "text");
  Pages().cbxDropdownMenuStyle->setCurrentIndex(0);
  Pages().cbxDropdownMenuStyleChange();
  EXPECT_EQ(Html("Menu", "DropButtonStyle"), "icon");

  // A spacing is stored only when one is chosen.
  Pages().cbxMegaMenuSpacing->setCurrentIndex(-1);
  // With index -1 the handler must return without writing, so the key stays missing and is not
  // stored as an empty text.
  Pages().cbxMegaMenuSpacingChange();
  EXPECT_EQ(Html("Megamenu", "Spacing"), "<none>");
  Pages().cbxMegaMenuSpacing->setCurrentIndex(Pages().cbxMegaMenuSpacing->findText("8px"));
  Pages().cbxMegaMenuSpacingChange();
  EXPECT_EQ(Html("Megamenu", "Spacing"), "8px");
}

TEST_F(ThemeComponentsTest, FoldingIconFromTheShippedSymbolsAndSizes) {
  OpenFixture();
  QComboBox* symbols = Pages().cbxFoldUnfoldSymbol;
  ASSERT_GE(symbols->count(), 2);
  EXPECT_EQ(symbols->itemText(0), QString::fromUtf8("\u25BE \u25B8"));
  // Every symbol read from the program's data must have its item in the list, with none dropped or
  // added.
  EXPECT_EQ(ReadFoldSymbols().size(), symbols->count());
  // Without a selection nothing is stored.
  symbols->setCurrentIndex(-1);
  // The handler also runs without a selection, and an empty icon must not be stored then.
  Pages().cbxFoldUnfoldSymbolChange();
  EXPECT_EQ(Html("Accordeon", "icon"), "<none>");
  symbols->setCurrentIndex(1);
  Pages().cbxFoldUnfoldSymbolChange();
  EXPECT_EQ(Html("Accordeon", "icon"), symbols->itemText(1));
  Pages().cbxFoldUnfoldSize->setCurrentIndex(Pages().cbxFoldUnfoldSize->findText("130%"));
  Pages().cbxFoldUnfoldSizeChange();
  EXPECT_EQ(Html("Accordeon", "size"), "130%");
}

// These values belong to the site and not to the theme, so they are read back from the site's XML
// data.
TEST_F(ThemeComponentsTest, SiteSettingsOfTheLogoSearchAndFooterPages) {
  OpenFixture();
  // Stores false first and loads it, so that checking the box further down is a real change. A box
  // that was already checked would send no signal.
  Root()->WriteBool("themedata.logo.hidelogoonphones", false);
  Pages().Load();

  // The search button colour: #rrggbb in the site settings, the site marked modified.
  FSite->SetModified(false);
  Box("dvcSearchBtnClr")->SetSelected(RgbToColor(0xAA, 0xBB, 0xCC));
  EXPECT_EQ(Root()->ReadString("themedata.searchbox.btn.color").toLower(), "#aabbcc");
  EXPECT_TRUE(FSite->FModified);

  // The placeholder: stored and shown live.
  FView.Scripts.clear();
  Pages().edtSearchPH->setText("Find a cake");
  // The text is read with ReadLocString() because it is a localised setting.
  EXPECT_EQ(FSite->ReadLocString(Root(), "themedata.searchbox.placeholder", ""), "Find a cake");
  EXPECT_FALSE(FView.Scripts.isEmpty());

  // The expert logo controls write the texts and both flags.
  Pages().chkHideLogoOnPhones->setChecked(true);
  EXPECT_TRUE(Root()->ReadBool("themedata.logo.hidelogoonphones", false));
  // The flag is read with the opposite default, here true. A value that was never written would
  // therefore fail the check.
  Pages().chkHideSloganOnPhones->setChecked(false);
  EXPECT_FALSE(Root()->ReadBool("themedata.logo.hidesloganonphones", true));
  Pages().edtLogoLT->setText("Bake");
  EXPECT_EQ(FSite->ReadLocString(Root(), "themedata.logo.lefttext", ""), "Bake");

  // The small footer: the count of the checked button.
  Pages().rbtSFooter[3]->setChecked(true);
  // The default of -1 cannot come from any button, so the count 0 tested last is known to be
  // stored and not just missing.
  EXPECT_EQ(Root()->ReadInteger("themedata.footer_small.sections.count", -1), 3);
  Pages().rbtSFooter[0]->setChecked(true);
  EXPECT_EQ(Root()->ReadInteger("themedata.footer_small.sections.count", -1), 0);
}

// Goes through the list of styles as the page uses it: filling, drawing, refusing without a
// selection, applying a style and going back to the basic one.
TEST_F(ThemeComponentsTest, PredefinedButtonStyles) {
  TZvTheme& theme = OpenFixture();
  auto* list = new QListWidget;
  const QStringList entries = ButtonStyleEntries("Basic");
  // The program ships the basic picture and three styles.
  ASSERT_GE(entries.size(), 3);
  // An entry consists of a caption and a value. The caption becomes the item's text, and the
  // value, the path of the style's file, goes into the user data.
  for (const QString& entry : entries) {
    auto* item = new QListWidgetItem(ListEntryCaption(entry), list);
    item->setData(Qt::UserRole, ListEntryValue(entry));
  }
  Pages().AdoptButtonStyles(list);
  // Each entry is drawn as its picture, the flat one for flat buttons.
  for (const QString& entry : entries) {
    const QString value = ListEntryValue(entry);
    EXPECT_TRUE(QFileInfo::exists(value)) << entry.toStdString();
    const QString png = ButtonStylePicture(value, false);
    EXPECT_TRUE(png.endsWith("/btn.png") && QFileInfo::exists(png)) << png.toStdString();
    const QString flat = ButtonStylePicture(value, true);
    EXPECT_TRUE(flat.endsWith("/btn-flat.png") && QFileInfo::exists(flat)) << flat.toStdString();
  }
  // Without a flat picture the plain one stands in.
  WriteBytes(PathOf("own/btn-x/btn.ini"), "[.btn]\r\ncolor=red\r\n");
  // Only btn.ini was created here, so the plain picture's path is returned as the fallback without
  // that file having to exist.
  EXPECT_EQ(ButtonStylePicture(PathOf("own/btn-x/btn.ini"), true), PathOf("own/btn-x/btn.png"));
  Pages().Load();
  // Loading the page draws the icons of the adopted list.
  EXPECT_FALSE(list->item(1)->icon().isNull());

  // Without a selection: refused with the message, nothing changed.
  const QStringList before = theme.CssIni()->GetStrings();
  // Messages from before the click are counted too, so the check looks for exactly one more.
  const qsizetype shown = HeadlessAppServices().Messages().size();
  Pages().btnApplyBtnStyles->click();
  EXPECT_EQ(theme.CssIni()->GetStrings(), before);
  ASSERT_EQ(HeadlessAppServices().Messages().size(), shown + 1);
  EXPECT_TRUE(HeadlessAppServices().Messages().last().contains("Please select a choice among the list"));

  // Another style: the button classes replaced by its sections.
  const int rounded = entries.indexOf(QRegularExpression("^Rounded=.*"));
  // Row 0 is "Basic", and a missing entry would give -1, so both are excluded.
  ASSERT_GT(rounded, 0);
  list->setCurrentRow(rounded);
  Pages().btnApplyBtnStyles->click();
  EXPECT_EQ(theme.GetStyle(".btn", "border-radius", ""), "16px");
  // The old colour of .btn-primary is gone, which shows that the classes are replaced and not
  // merged. The page colour is not part of the buttons and stays.
  EXPECT_EQ(theme.GetStyle(".btn-primary", "color", "<none>"), "<none>");
  EXPECT_EQ(theme.GetStyle("#page", "color", ""), "hsl(0,0%,20%)");

  // "Basic": only removes them.
  list->setCurrentRow(0);
  // Applies the basic style on top of the rounded one, so there are button sections to remove.
  Pages().btnApplyBtnStyles->click();
  EXPECT_EQ(theme.GetStyle(".btn", "border-radius", "<none>"), "<none>");
  EXPECT_EQ(theme.GetStyle(".btn:hover", "color", "<none>"), "<none>");
  EXPECT_EQ(theme.GetStyle("#logo", "font-size", ""), "20px");
}

// The display list belongs to the element selected in the tree, so an element has to be chosen
// before the list is used.
TEST_F(ThemeComponentsTest, DisplayOfTheSelectedElement) {
  TZvTheme& theme = OpenFixture();
  FPage->SetThmCurrSelector("logo");
  ASSERT_EQ(FPage->GetCurrentSelector(), "#logo");
  QComboBox* display = Pages().cbxDisplay;
  // The logo has no display declaration, which is shown as the empty item.
  EXPECT_EQ(display->currentIndex(), 0);
  display->setCurrentIndex(display->findText("inline-flex"));
  Pages().cbxDisplayChange();
  EXPECT_EQ(theme.GetStyle("#logo", "display", ""), "inline-flex");
  // Selecting the node again shows the stored value; the empty item deletes it.
  Pages().Load();
  EXPECT_EQ(display->currentText(), "inline-flex");
  display->setCurrentIndex(0);
  Pages().cbxDisplayChange();
  EXPECT_EQ(theme.GetStyle("#logo", "display", "<none>"), "<none>");
}

// The question can be answered in three ways, and only Yes may discard the changes and call the
// reverted handler.
TEST_F(ThemeComponentsTest, UndoAllThemeChangesOnlyOnYes) {
  TZvTheme& theme = OpenFixture();
  int reverted = 0;
  Pages().OnThemeReverted([&reverted] { ++reverted; });
  // Changes a value that is also in the fixture's css.ini, so the undo has 20% lightness to return
  // to.
  theme.SetStyle("#page", "color", "hsl(10,10%,10%)", false);
  for (int answer : {int(mbNo), int(mbCancel)}) {
    // The answer has to be queued before the click, because the question is asked while the click
    // is being handled.
    HeadlessAppServices().QueueButton(answer);
    FPage->btnThemeUndo->click();
    EXPECT_EQ(theme.GetStyle("#page", "color", ""), "hsl(10,10%,10%)") << answer;
  }
  // Checked after both refusals, since a call of the handler would make its listener refresh for
  // nothing.
  EXPECT_EQ(reverted, 0);
  HeadlessAppServices().QueueButton(mbYes);
  FPage->btnThemeUndo->click();
  EXPECT_EQ(theme.GetStyle("#page", "color", ""), "hsl(0,0%,20%)");
  EXPECT_FALSE(theme.Modified());
  EXPECT_EQ(reverted, 1);
  // After the undo the element tree must not be left empty.
  EXPECT_GT(zvtest::Ctl<QTreeWidget>(*FPage, "tvElements")->topLevelItemCount(), 0);
}

} // namespace test_ThemeComponents
