// The Font page on a fixture theme: the family list with its three kinds of items, the web
// fonts registered and loaded into the preview, font packages put into the site, the keyword
// lists, the smartphone size, generated content and the text shadow with its presets.
#include <QtGui/QFont>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include "fzvThemeComponentPages.h"
#include "fzvThemeFontPage.h"
#include "sDVColorText.h"
#include "sDVZipUnzip.h"
#include "uzvFontPackages.h"
#include "uzvListValues.h"
#include "uzvPreviewBridge.h"
#include "zvFrameControls.h"
#include "zvThemePageTestSupport.h"

namespace test_ThemeFontPage {

using zvtest::WriteBytes;

// The list keeps a catalogue font under its stack with a "*" in front; the "*" is not written to
// the style, so choosing this value stores 'Open Sans',sans-serif.
const QString kOpenSans = QStringLiteral("*'Open Sans',sans-serif");

// A family choice leaves its marks in three places: the style, the WEBFONTS section and the
// preview's scripts. The helpers below read the last two, always for the selector now chosen.
class ThemeFontPageTest : public zvtest::ThemePropertyPageTest {
protected:
 // The Font page: the one of its kind among the expert page's children.
 TZvThemeFontPage& Font() const { return *FPage->findChild<TZvThemeFontPage*>(); }
 // The default "-" tells a missing entry from one stored as an empty string, which is what a local
 // stack leaves behind.
 QString WebFont() const { return Theme().CssIni()->ReadString("WEBFONTS", Selector(), "-"); }
 // The web fonts the preview was told to load.
 QStringList Loaded() const {
   // The order of the scripts is kept, so last() on the result is the newest load.
   QStringList fonts;
   for (const QString& s : FView.Scripts)
     if (s.startsWith("WebFont.load")) fonts << s;
   return fonts;
  }
  // Looks the item up by its value, since captions are not unique: the package "Open Sans.zip" and
  // the catalogue font both show "Open Sans". A failed ASSERT leaves this helper but not the test
  // that called it.
  void ChooseFamily(const QString& value) {
    const int index = Font().cbxFontF->findData(value);
    ASSERT_GE(index, 0) << value.toStdString();
    Choose(Font().cbxFontF, index);
  }
};

TEST_F(ThemeFontPageTest, FamilyListHoldsStacksCatalogueFontsAndPackages) {
  // A package of the user's own, listed among the program's.
  WriteBytes(PathOf("user/fonts/Baloo.zip"), "zip");
  // The package has to be on disk before this call, because the list is read right afterwards
  // without another refresh.
  OpenFixture("", "site");
  const QComboBox* list = Font().cbxFontF;
  QStringList captions, values;
  // Both lists get one entry per row, so an index found in values also fits captions and the list
  // itself.
  for (int i = 0; i < list->count(); ++i) captions << list->itemText(i), values << list->itemData(i).toString();
  // The first line, then the packages by name, then the other lines.
  EXPECT_EQ(values.mid(0, 5), (QStringList{"inherit", "Baloo.zip", "Lato.zip", "Merriweather.zip", "Open Sans.zip"}));
  EXPECT_EQ(captions.mid(0, 5), (QStringList{"inherit", "Baloo", "Lato", "Merriweather", "Open Sans"}));
  const int arial = values.indexOf("'Arial',Helvetica,sans-serif");
  const int openSans = values.indexOf(kOpenSans);
  // indexOf gives -1 for a missing value, and the two indexes are used as subscripts below, so the
  // test must stop here.
  ASSERT_GE(arial, 0);
  ASSERT_GE(openSans, 0);
  EXPECT_EQ(captions[arial], "Arial");
  EXPECT_EQ(captions[values.indexOf("'Lucida Sans Unicode','Lucida Grande',sans-serif")], "Lucida Sans Unicode");
  EXPECT_EQ(captions[openSans], "Open Sans");
  // Local stacks in italics, packages in bold, catalogue fonts upright.
  const auto font = [list](int i) { return list->itemData(i, Qt::FontRole).value<QFont>(); };
  EXPECT_TRUE(font(arial).italic());
  // Row 2 is Lato.zip, as the order checked above shows.
  EXPECT_TRUE(font(2).bold());
  EXPECT_FALSE(font(2).italic());
  // An invalid variant means that no font was set for the item, so it is drawn in the list's own
  // font.
  EXPECT_FALSE(list->itemData(openSans, Qt::FontRole).isValid());
}

TEST_F(ThemeFontPageTest, CatalogueFontsAreRegisteredWithWeightAndStyle) {
  // Starts with bold and italic set, so that the choice of a family can be seen to remove both.
  OpenFixture("[#site]\r\nfont-weight=bold\r\nfont-style=italic\r\n\r\n", "site");
  TZvThemeFontPage& f = Font();
  Run({{"catalogue font", [&] { ChooseFamily(kOpenSans); },
        {{"font-family", "'Open Sans',sans-serif"}, {"font-weight", "-"}, {"font-style", "-"}}}});
  // Item 0 is the empty choice. An index of -1 would instead mean a stored value that the list
  // does not know.
  EXPECT_EQ(f.cbxFontW->currentIndex(), 0);
  EXPECT_EQ(f.cbxFontS->currentIndex(), 0);
  EXPECT_EQ(Loaded(), QStringList{PreviewLoadGoogleFontScript("Open Sans")});
  EXPECT_EQ(WebFont(), "Open Sans");

  // A numeric weight goes into the registered name and "bold" does not: 700 with italic gives
  // "Open Sans:700italic", bold with italic just "Open Sans:italic". The style itself still gets
  // font-weight=bold.
  struct Case {
    const char* weight;
    const char* style;
    const char* registered;
  } cases[] = {
      {"700", "italic", "Open Sans:700italic"},
      {"bold", "italic", "Open Sans:italic"},
      {"300", "", "Open Sans:300"},
      {"", "italic", "Open Sans:italic"},
  };
  for (const Case& c : cases) {
    const std::string at = std::string(c.weight) + "/" + c.style;
    ChooseFamily(kOpenSans);
    // Cleared after the family is chosen, so that Loaded() holds just what the weight and style
    // changes sent.
    FView.Scripts.clear();
    ChooseText(f.cbxFontW, c.weight);
    ChooseText(f.cbxFontS, c.style);
    EXPECT_EQ(WebFont(), c.registered) << at;
    ASSERT_FALSE(Loaded().isEmpty()) << at;
    // Weight and style are set one after the other, so an earlier script may carry half of the
    // name; the last one must have it in full.
    EXPECT_EQ(Loaded().last(), PreviewLoadGoogleFontScript(c.registered)) << at;
    EXPECT_EQ(Css("font-weight"), *c.weight ? c.weight : "-") << at;
    EXPECT_EQ(Css("font-style"), *c.style ? c.style : "-") << at;
  }
  // A change of the whole site's font reloads the preview.
  Settle();
  EXPECT_GE(FReloads, 1);
}

TEST_F(ThemeFontPageTest, LocalStacksAndPackages) {
  // The logo starts with a registered web font, so the empty entry expected below proves that a
  // local stack overwrites the old registration.
  TZvTheme& theme = OpenFixture("[WEBFONTS]\r\n#logo=Open Sans\r\n\r\n");
  Run({{"local stack", [&] { ChooseFamily("'Georgia',serif"); }, {{"font-family", "'Georgia',serif"}}}});
  EXPECT_EQ(WebFont(), "");
  EXPECT_TRUE(Loaded().isEmpty());
  Settle();
  EXPECT_EQ(FReloads, 0);

  // The package's file name itself is stored as the font-family; the real family name comes from
  // the rules inside the package, checked at the end.
  Run({{"package", [&] { ChooseFamily("Lato.zip"); }, {{"font-family", "Lato.zip"}}}});
  EXPECT_EQ(WebFont(), "Lato.zip");
  // Copied into the site and unpacked for the preview.
  EXPECT_TRUE(QFileInfo::exists(FSite->DirData() + "_fonts/Lato.zip"));
  EXPECT_TRUE(QFileInfo::exists(FSite->DirRoot() + "Design/_fonts/Lato.css"));
  EXPECT_TRUE(QFileInfo::exists(FSite->DirRoot() + "Design/_fonts/lato-latin-400-normal.woff2"));
  Settle();
  // The count was still 0 after the local stack, so this one reload belongs to the package.
  EXPECT_EQ(FReloads, 1);
  // The generated style sheet takes the package's rules.
  EXPECT_TRUE(theme.GetCustomWebFontCSS(true).contains("font-family:'Lato'"));
}

TEST_F(ThemeFontPageTest, UserPackageStandsInForTheProgramsOne) {
  // A package of the same name in the user's overlay is the one used.
  const QString folder = PathOf("mine/");
  // The family is called 'Mine' and not 'Lato', so the generated style sheet shows which of the
  // two packages was read.
  WriteBytes(folder + "Lato.css", "@font-face{font-family:'Mine';src:url(../_fonts/m.woff2)}");
  QDir().mkpath(PathOf("user/fonts"));
  // ZipFolder returns an empty string on success. The archive must bear the same name as the
  // program's package to take its place.
  ASSERT_EQ(ZipFolder(PathOf("user/fonts/Lato.zip"), folder, "*.*", QString()), "");
  OpenFixture();
  ChooseFamily("Lato.zip");
  EXPECT_EQ(FindFontPackage("Lato.zip"), QString(UserFontsDir() + "Lato.zip"));
  EXPECT_TRUE(Theme().GetCustomWebFontCSS(true).contains("'Mine'"));
  // The user's archive holds nothing but Lato.css, so this font file could only have come from the
  // program's package.
  EXPECT_FALSE(QFileInfo::exists(FSite->DirRoot() + "Design/_fonts/lato-latin-400-normal.woff2"));
}

TEST_F(ThemeFontPageTest, KeywordListsSizesAndContent) {
  // With display=block the menu is not horizontal, so the list style step below must not raise the
  // warning that an inline-block menu gets.
  OpenFixture("[#mainmenu]\r\ndisplay=block\r\n\r\n", "menu");
  TZvThemeFontPage& f = Font();
  EXPECT_EQ(f.cbxFontLH->count(), 38);
  const int before = HeadlessAppServices().Messages().size();
  // The steps run in order on one page: "empty item unsets" removes the alignment set before it. A
  // bare number gets a unit (15 becomes 15px), while 1.2em stays as typed. Content is stored in
  // quotes with quotes and backslashes escaped, and clearing it stores a pair of quotes instead of
  // deleting the declaration.
  Run({
      {"weight", [&] { ChooseText(f.cbxFontW, "600"); }, {{"font-weight", "600"}}},
      {"variant", [&] { ChooseText(f.cbxFontV, "small-caps"); }, {{"font-variant", "small-caps"}}},
      {"decoration", [&] { ChooseText(f.cbxFontD, "underline"); }, {{"text-decoration", "underline"}}},
      {"transform", [&] { ChooseText(f.cbxFontT, "uppercase"); }, {{"text-transform", "uppercase"}}},
      {"align", [&] { ChooseText(f.cbxFontA, "justify"); }, {{"text-align", "justify"}}},
      {"line height", [&] { ChooseText(f.cbxFontLH, "1.4"); }, {{"line-height", "1.4"}}},
      {"list style", [&] { ChooseText(f.cbxListStyleType, "square"); }, {{"list-style-type", "square"}}},
      {"vertical alignment", [&] { ChooseText(f.cbxVertAlign, "middle"); }, {{"vertical-align", "middle"}}},
      {"empty item unsets", [&] { Choose(f.cbxFontA, 0); }, {{"text-align", "-"}}},
      {"size", [&] { zvtest::Ctl<QLineEdit>(*FPage, "edtFontSZ")->setText("1.2em"); }, {{"font-size", "1.2em"}}},
      {"size in pixels", [&] { zvtest::Ctl<QLineEdit>(*FPage, "edtFontSZ")->setText("15"); }, {{"font-size", "15px"}}},
      {"letter spacing as typed", [&] { f.edtLetterSpacing->setText("0.1em"); }, {{"letter-spacing", "0.1em"}}},
      {"content", [&] { f.edtContent->setText(R"(say "hi" \ bye)"); }, {{"content", R"("say \"hi\" \\ bye")"}}},
      {"empty content", [&] { f.edtContent->clear(); }, {{"content", R"("")"}}},
  });
  // No horizontal menu: no warning.
  EXPECT_EQ(HeadlessAppServices().Messages().size(), before);
  ExpectValidCss();
}

TEST_F(ThemeFontPageTest, ListStyleOnAnInlineMenuWarnsAndIsWritten) {
  OpenFixture("[#mainmenu]\r\ndisplay=inline-block\r\n\r\n", "menu");
  // The warning depends on the menu's display value, so the test stops if the fixture's
  // inline-block has not reached the component page.
  ASSERT_EQ(FPage->Components->cbxDisplay->currentText(), "inline-block");
  // Even "none" brings the warning, and in both cases the value is written all the same.
  for (const char* style : {"disc", "none"}) {
    const int before = HeadlessAppServices().Messages().size();
    Run({{style, [&] { ChooseText(Font().cbxListStyleType, style); }, {{"list-style-type", style}}}});
    // Exactly one new message per choice; this also makes sure that last() below has an entry to
    // return.
    ASSERT_EQ(HeadlessAppServices().Messages().size(), before + 1) << style;
    EXPECT_TRUE(HeadlessAppServices().Messages().last().contains("List style is not compatible")) << style;
  }
}

TEST_F(ThemeFontPageTest, EmptiedSmartphoneSizeIsDeletedAndTheButtonShown) {
  OpenFixture("[#logo]\r\nfont-size=20px\r\n-zvmobile-font-size=14px\r\n\r\n");
  auto* mobile = zvtest::Ctl<QLineEdit>(*FPage, "edtFontMobileSZ");
  auto* button = zvtest::Ctl<QToolButton>(*FPage, "sbtFontMobileSZ");
  // Pixels are shown without their unit and get it back on writing: 14px reads "14", and typing
  // "12" stores 12px.
  EXPECT_EQ(mobile->text(), "14");
  // The edit and its button take turns. isHidden() reports the widget's own flag, so the answer
  // does not depend on the page being on screen.
  EXPECT_FALSE(mobile->isHidden());
  EXPECT_TRUE(button->isHidden());
  // Emptying the edit deletes the smartphone size alone; the normal font-size must remain 20px.
  Run({{"smartphone size", [&] { mobile->setText("12"); }, {{"-zvmobile-font-size", "12px"}}},
       {"emptied", [&] { mobile->clear(); }, {{"-zvmobile-font-size", "-"}, {"font-size", "=20px"}}}});
  EXPECT_TRUE(mobile->isHidden());
  EXPECT_FALSE(button->isHidden());
  Settle();
  EXPECT_EQ(FReloads, 1);
  // Another element without a smartphone size shows the button.
  FPage->SetThmCurrSelector("menu");
  EXPECT_TRUE(mobile->isHidden());
  EXPECT_FALSE(button->isHidden());
}

TEST_F(ThemeFontPageTest, TextShadowAndItsPresets) {
  OpenFixture();
  TZvThemeFontPage& f = Font();
  // Missing lengths are written as 0 and a missing colour as black, so a dy of 5 gives "0 5px 0
  // hsl(0,0%,0%)". With no length left the value becomes "none", and the declaration is not
  // removed.
  Run({
      {"only dy", [&] { f.edtFontSHdy->setText("5"); }, {{"text-shadow", "0 5px 0 hsl(0,0%,0%)"}}},
      {"all empty", [&] { f.edtFontSHdy->clear(); }, {{"text-shadow", "none"}}},
      {"preset", [&] { Choose(f.cbxFontSHPreset, 1); }, {{"text-shadow", "2px 4px 3px hsla(0,0%,0%,0.3)"}}},
      {"glow", [&] { Choose(f.cbxFontSHPreset, 5); }, {{"text-shadow", "0 0 6px hsla(0,0%,100%,0.7)"}}},
      {"placeholder", [&] { Choose(f.cbxFontSHPreset, 0); }, {{"text-shadow", "none"}}},
  });
  // The placeholder also empties the fields that the glow preset had filled and sets the colour
  // back to automatic.
  EXPECT_EQ(f.edtFontSHdx->text(), "");
  EXPECT_EQ(f.dvcFontSHC->Selected(), kAutomaticColor);
  ExpectValidCss();
}

TEST_F(ThemeFontPageTest, FillingShowsTheStoredValuesAndWritesNothing) {
  // The logo has values the page can show, the menu has a weight and a shadow colour it cannot,
  // and the search box has a family although its list is disabled.
  TZvTheme& theme = OpenFixture(
      "[#logo]\r\nfont-family='Open Sans',sans-serif\r\nfont-weight=700\r\nline-height=1.5\r\nfont-size=2em\r\n"
      "letter-spacing=2px\r\ncolor=hsl(0,100%,50%)\r\ntext-shadow=1px 2px 3px rgba(0,0,0,0.5)\r\n\r\n"
      "[#mainmenu]\r\nfont-family=Lato.zip\r\nfont-weight=heavy\r\ntext-shadow=1px 2px 3px currentColor\r\n\r\n"
      "[#searchbox]\r\nfont-family='Georgia',serif\r\n\r\n");
  TZvThemeFontPage& f = Font();
  // The flag and the scripts are reset here, so whatever turns up later was caused by changing the
  // selector.
  theme.WriteModified(false);
  FView.Scripts.clear();
  FPage->SetThmCurrSelector("menu");
  EXPECT_EQ(GetListValue(f.cbxFontF), "Lato.zip");
  // "heavy" is not in the list, so no item is selected. Item 0 would wrongly look like an unset
  // weight.
  EXPECT_EQ(f.cbxFontW->currentIndex(), -1);
  EXPECT_EQ(f.edtFontSHdx->text(), "1px");
  // currentColor has no fixed colour to show, so the box falls back to automatic while the lengths
  // of the same shadow are still read.
  EXPECT_EQ(f.dvcFontSHC->Selected(), kAutomaticColor);
  // The search box has no family of its own to choose: its list shows none.
  FPage->SetThmCurrSelector("searchbox");
  // Asked relative to the Font page, so a disabled widget further up cannot make this pass.
  EXPECT_FALSE(f.cbxFontF->isEnabledTo(FPage->Page(TZvThemePage::Font)));
  EXPECT_EQ(f.cbxFontF->currentIndex(), -1);
  FPage->SetThmCurrSelector("logo");
  EXPECT_TRUE(FView.Scripts.isEmpty());
  EXPECT_FALSE(theme.Modified());
  // A catalogue font is found by its stack with the "*" in front.
  EXPECT_EQ(GetListValue(f.cbxFontF), kOpenSans);
  EXPECT_EQ(f.cbxFontW->currentText(), "700");
  EXPECT_EQ(f.cbxFontLH->currentText(), "1.5");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(*FPage, "edtFontSZ")->text(), "2em");
  EXPECT_EQ(f.edtLetterSpacing->text(), "2px");
  EXPECT_EQ(f.dvcFontC->SelectedHSL(), "hsl(0,100%,50%)");
  EXPECT_EQ(f.edtFontSHblur->text(), "3px");
  // The stored rgba(0,0,0,0.5) is read and given back in hsla form with the same alpha.
  EXPECT_EQ(f.dvcFontSHC->SelectedHSL(), "hsla(0,0%,0%,0.5)");
  // Filling leaves the preset box on its placeholder even though a shadow is stored.
  EXPECT_EQ(f.cbxFontSHPreset->currentIndex(), 0);
}

} // namespace test_ThemeFontPage
