// The quick theme page on a fixture site and theme, with a preview that records its scripts:
// filling every control, the switch with the expert page, the page width, the logo texts and
// styles, the header effect and the live colour shift.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "fzvMainFrameTopics.h"
#include "fzvThemeExpertPage.h"
#include "fzvThemeQuickPage.h"
#include "sDVColorBox.h"
#include "sDVColorText.h"
#include "sDVIniFile.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvPreviewBridge.h"
#include "uzvRenderState.h"
#include "zvThemeTestSupport.h"
#include "zvFrameControls.h"

#include <gtest/gtest.h>

namespace test_ThemeQuickPage {

using zvtest::ReadBytes;
using zvtest::WriteBytes;

const char* const kLayout =
    "[Layout]\r\nsite=page\r\npage=pagehead|pagecontent\r\npagehead=toolbar1\r\ntoolbar1=toolbar1_l\r\n"
    "toolbar1_l=logo\r\npagecontent=topic\r\n[TopicTitle]\r\nFullPageWidth=1\r\n";

// Sizes for the three logo texts, a smartphone size for the left one only, a colour with
// alpha for the right one, and the page's width.
const char* const kCss =
    "[#page]\r\nmax-width=1100px\r\nbackground-color=hsl(200,50%,40%)\r\n\r\n"
    "[#logo #logo-lt]\r\nfont-size=32px\r\n-zvmobile-font-size=20px\r\ncolor=hsl(0,0%,20%)\r\n\r\n"
    "[#logo #logo-rt]\r\nfont-size=2em\r\ncolor=hsla(0,100%,50%,0.5)\r\n\r\n"
    "[#logo #logo-sl]\r\nfont-size=14px\r\n\r\n";

// The left text set, the slogan never set, the logo hidden on phones, the slogan's flag absent.
const char* const kSite =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<site><general><zvversion>%1</zvversion></general>"
    "<themedata><logo><lefttext>Bakery</lefttext><righttext>Lumen</righttext>"
    "<hidelogoonphones>1</hidelogoonphones></logo></themedata></site>\n";

// The logo rows' size edits and smartphone buttons, found by name.
QLineEdit* Edit(const QWidget& page, const char* name) { return zvtest::Ctl<QLineEdit>(page, name); }
QToolButton* Button(const QWidget& page, const char* name) { return zvtest::Ctl<QToolButton>(page, name); }

class ThemeQuickPageTest : public zvtest::ThemeTest {
protected:
  void SetUp() override {
    zvtest::ThemeTest::SetUp();
    ResetEditorFlags();
  }
  TZvTheme& OpenFixture() {
    const QString dir = PathOf("sites/s/");
    WriteBytes(dir + "Data/_frame/css.ini", kCss);
    WriteBytes(dir + "Data/_frame/html.ini", kLayout);
    WriteBytes(dir + "site14.xml", QString::fromLatin1(kSite).arg(ZvVersionString()).toUtf8());
    TZvTheme& theme = OpenSite("s");
    AppServices().SetCurrentSite(FSite.get());
    theme.BindView(&FView);
    FSite->SetFixedHeaderEffect("zoomout");
    FSite->SetFixedHeaderBkgColor("hsla(0,0%,100%,0.5)");
    FSite->SetFixedHeaderZoomOut("80%");
    FSite->SetModified(false);
    theme.WriteModified(false);
    return theme;
  }
  TZvThemeQuickPage& Page() {
    FPage = std::make_unique<TZvThemeQuickPage>();
    FPage->OnReloadPreview([this] { ++FReloads; });
    return *FPage;
  }
  void TearDown() override {
    FFrame.reset();
    FPage.reset();
    if (FSite) Theme().BindView(nullptr);
    AppServices().SetCurrentSite(nullptr);
    ResetEditorFlags();
    zvtest::ThemeTest::TearDown();
  }
  TXMLTag* Root() const { return FSite->XMLData()->FindTag("site", true); }
  void Settle() { QCoreApplication::processEvents(); }
  QString Style(const char* selector, const char* prop) const { return Theme().GetStyle(selector, prop, "<none>"); }

  zvtest::RecordingView FView;
  std::unique_ptr<TZvThemeQuickPage> FPage;
  std::unique_ptr<TZvMainFrameTopics> FFrame;
  int FReloads = 0;
};

TEST_F(ThemeQuickPageTest, LoadQuickDataFillsEveryControl) {
  TZvTheme& theme = OpenFixture();
  SettingsIni().WriteBool("General", "NoEffectsInDesign", true);
  TZvThemeQuickPage& p = Page();
  p.LoadQuickData();
  Settle();

  EXPECT_EQ(p.edtLogoLTQ->text(), "Bakery");
  EXPECT_EQ(p.edtLogoRTQ->text(), "Lumen");
  EXPECT_EQ(p.edtLogoSloganQ->text(), "Powered by Zarvo");
  struct Row {
    QLineEdit* size;
    QLineEdit* mobile;
    QToolButton* button;
    TDVColorBox* color;
    const char* sizeText;
    const char* mobileText;
  } rows[] = {
      {Edit(p, "edtLogoLeftFontSZQ"), Edit(p, "edtLogoLeftFontMobileSZQ"), Button(p, "sbtLogoLeftFontMobileSZQ"),
       p.dvcFontLogoLeftQ, "32px", "20px"},
      {Edit(p, "edtLogoRightFontSZQ"), Edit(p, "edtLogoRightFontMobileSZQ"), Button(p, "sbtLogoRightFontMobileSZQ"),
       p.dvcFontLogoRightQ, "2em", ""},
      {Edit(p, "edtLogoSloganFontSZQ"), Edit(p, "edtLogoSloganFontMobileSZQ"), Button(p, "sbtLogoSloganFontMobileSZQ"),
       p.dvcFontLogoSloganQ, "14px", ""},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.size->text(), r.sizeText);
    EXPECT_EQ(r.mobile->text(), r.mobileText);
    // The smartphone edit shows only with a value; its button exactly when it is hidden.
    EXPECT_EQ(r.mobile->isHidden(), QString(r.mobileText).isEmpty()) << r.sizeText;
    EXPECT_EQ(r.button->isHidden(), !r.mobile->isHidden()) << r.sizeText;
  }
  EXPECT_EQ(p.dvcFontLogoLeftQ->Selected(), RgbToColor(51, 51, 51));
  EXPECT_EQ(p.dvcFontLogoRightQ->Selected(), RgbToColor(255, 0, 0));
  EXPECT_EQ(p.dvcFontLogoRightQ->Alpha(), 128);
  EXPECT_EQ(p.dvcFontLogoSloganQ->Selected(), kAutomaticColor);
  // The slogan's flag absent: checked, and the slogan's smartphone controls disabled.
  EXPECT_TRUE(p.chkHideSloganOnPhonesQ->isChecked());
  EXPECT_FALSE(Button(p, "sbtLogoSloganFontMobileSZQ")->isEnabled());
  EXPECT_FALSE(Edit(p, "edtLogoSloganFontMobileSZQ")->isEnabled());
  EXPECT_TRUE(Button(p, "sbtLogoLeftFontMobileSZQ")->isEnabled());

  EXPECT_EQ(p.cbxFixedHeaderEffect->currentIndex(), 2);
  EXPECT_FALSE(p.cbxFixedHeaderZoomOut->isHidden());
  EXPECT_FALSE(p.lblFixedHeaderZoomOut->isHidden());
  EXPECT_TRUE(p.dvcFixedHeaderBkgColor->isEnabled());
  EXPECT_EQ(p.cbxFixedHeaderZoomOut->currentText(), "80%");
  EXPECT_EQ(p.dvcFixedHeaderBkgColor->Selected(), RgbToColor(255, 255, 255));
  EXPECT_EQ(p.dvcFixedHeaderBkgColor->Alpha(), 128);
  EXPECT_TRUE(p.chkNoHeaderEffectInDesign->isChecked());

  EXPECT_TRUE(p.chkTopicTitleFullPage->isChecked());
  EXPECT_EQ(p.cbxPageMaxWidthQ->currentText(), "1100px");
  for (QSlider* s : {p.tbH, p.tbS, p.tbL}) EXPECT_EQ(s->value(), 0);
  EXPECT_TRUE(p.btnApplyColors->isHidden());
  EXPECT_TRUE(p.btnResetColors->isHidden());

  // Filling wrote nothing back.
  EXPECT_FALSE(theme.Modified());
  EXPECT_FALSE(FSite->FModified);
  EXPECT_EQ(FSite->GetFixedHeaderEffect(), "zoomout");
  EXPECT_EQ(FReloads, 0);
  EXPECT_TRUE(FView.Scripts.isEmpty());
}

TEST_F(ThemeQuickPageTest, WithoutASiteTheDefaultLogoTextsShow) {
  TZvThemeQuickPage& p = Page();
  p.LoadQuickData();
  EXPECT_EQ(p.edtLogoLTQ->text(), "Web");
  EXPECT_EQ(p.edtLogoRTQ->text(), "Site");
  EXPECT_EQ(p.edtLogoSloganQ->text(), "Powered by Zarvo");
  // No effect: no zoom size, no colour.
  EXPECT_EQ(p.cbxFixedHeaderEffect->currentIndex(), 0);
  EXPECT_TRUE(p.cbxFixedHeaderZoomOut->isHidden());
  EXPECT_FALSE(p.dvcFixedHeaderBkgColor->isEnabled());
  // Edits without a site write nothing and do not fail.
  p.edtLogoLTQ->setText("x");
  p.cbxPageMaxWidthQ->setCurrentText("900");
}

TEST_F(ThemeQuickPageTest, TheSwitchRemembersThePageForTheRun) {
  OpenFixture();
  FFrame = std::make_unique<TZvMainFrameTopics>();
  TZvMainFrameTopics& f = *FFrame;
  f.Seams().CreateBrowser = false;
  QToolButton* smartEdit = zvtest::Ctl<QToolButton>(*f.ThemeExpert(), "btnThemeEditMode");
  EXPECT_TRUE(smartEdit->isEnabled());
  // The quick page first, filled.
  f.OnActivate(true, 1);
  EXPECT_TRUE(f.ShownEditorPage() == TZvTopicsEditorPage::ThemeQuick);
  EXPECT_EQ(f.ThemeQuick()->edtLogoLTQ->text(), "Bakery");

  // A call without sender shows the remembered page again, however often.
  for (int i = 0; i < 2; ++i) {
    f.btnThemeEditModeClick(nullptr);
    EXPECT_TRUE(f.ShownEditorPage() == TZvTopicsEditorPage::ThemeQuick);
  }
  // "CSS Editor" then "Smart Edit": back to the starting page.
  f.ThemeQuick()->btnThemeSmartMode->click();
  EXPECT_TRUE(f.ShownEditorPage() == TZvTopicsEditorPage::ThemeExpert);
  f.btnThemeEditModeClick(nullptr);
  EXPECT_TRUE(f.ShownEditorPage() == TZvTopicsEditorPage::ThemeExpert);
  smartEdit->click();
  EXPECT_TRUE(f.ShownEditorPage() == TZvTopicsEditorPage::ThemeQuick);

  // The expert page remembered: it shows again at the next theme activation.
  smartEdit->click();
  f.OnActivate(true, 0);
  f.OnActivate(true, 1);
  EXPECT_TRUE(f.ShownEditorPage() == TZvTopicsEditorPage::ThemeExpert);
  // The quick page remembered: the activation refills it.
  smartEdit->click();
  f.OnActivate(true, 0);
  Root()->WriteString("themedata.logo.lefttext", "Oven");
  f.OnActivate(true, 1);
  EXPECT_TRUE(f.ShownEditorPage() == TZvTopicsEditorPage::ThemeQuick);
  EXPECT_EQ(f.ThemeQuick()->edtLogoLTQ->text(), "Oven");
  // A theme element chosen from outside opens the expert page.
  f.OnActivate(true, -19);
  EXPECT_TRUE(f.ShownEditorPage() == TZvTopicsEditorPage::ThemeExpert);
  f.OnBeforeClose();
}

TEST_F(ThemeQuickPageTest, PageWidthWithAutomaticMargins) {
  OpenFixture();
  TZvThemeQuickPage& p = Page();
  p.LoadQuickData();
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {{"1000", "1000px"}, {"1200", "1200px"}, {"", "<none>"}, {"wide", "<none>"}, {"80%", "80%"}};
  for (const Case& c : cases) {
    p.cbxPageMaxWidthQ->setCurrentText(c.typed);
    EXPECT_EQ(Style("#page", "max-width"), c.stored) << c.typed;
    EXPECT_EQ(Style("#page", "margin-left"), "auto") << c.typed;
    EXPECT_EQ(Style("#page", "margin-right"), "auto") << c.typed;
  }
}

TEST_F(ThemeQuickPageTest, LogoStylesOnTheFixedSelectors) {
  TZvTheme& theme = OpenFixture();
  TZvThemeQuickPage& p = Page();
  p.LoadQuickData();

  Edit(p, "edtLogoRightFontSZQ")->setText("40");
  EXPECT_EQ(Style("#logo #logo-rt", "font-size"), "40px");
  p.dvcFontLogoSloganQ->SetSelected(RgbToColor(255, 0, 0));
  EXPECT_EQ(Style("#logo #logo-sl", "color"), "hsl(0,100%,50%)");
  // The automatic colour removes the declaration, and the preview is reloaded.
  FReloads = 0;
  p.dvcFontLogoLeftQ->SetSelected(kAutomaticColor);
  EXPECT_EQ(Style("#logo #logo-lt", "color"), "<none>");
  Settle();
  EXPECT_EQ(FReloads, 1);

  // A smartphone size revealed by its button, then emptied: deleted and hidden again.
  Button(p, "sbtLogoRightFontMobileSZQ")->click();
  EXPECT_FALSE(Edit(p, "edtLogoRightFontMobileSZQ")->isHidden());
  Edit(p, "edtLogoRightFontMobileSZQ")->setText("18");
  EXPECT_EQ(Style("#logo #logo-rt", "-zvmobile-font-size"), "18px");
  Edit(p, "edtLogoRightFontMobileSZQ")->clear();
  EXPECT_EQ(Style("#logo #logo-rt", "-zvmobile-font-size"), "<none>");
  EXPECT_TRUE(Edit(p, "edtLogoRightFontMobileSZQ")->isHidden());
  EXPECT_FALSE(Button(p, "sbtLogoRightFontMobileSZQ")->isHidden());
  EXPECT_TRUE(theme.Modified());
}

TEST_F(ThemeQuickPageTest, LogoTextsNeverChangeTheHideOnPhonesFlags) {
  OpenFixture();
  TZvThemeQuickPage& p = Page();
  p.LoadQuickData();
  FView.Scripts.clear();
  p.edtLogoLTQ->setText("Crumb");
  p.edtLogoSloganQ->setText("Fresh every day");
  EXPECT_EQ(FSite->ReadLocString(Root(), "themedata.logo.lefttext", ""), "Crumb");
  EXPECT_EQ(FSite->ReadLocString(Root(), "themedata.logo.righttext", ""), "Lumen");
  EXPECT_EQ(FSite->ReadLocString(Root(), "themedata.logo.slogan", ""), "Fresh every day");
  EXPECT_TRUE(FSite->FModified);
  // The stored flags: the logo's set, the slogan's absent.
  EXPECT_TRUE(Root()->ReadBool("themedata.logo.hidelogoonphones", false));
  EXPECT_EQ(Root()->FindTag("themedata.logo.hidesloganonphones"), nullptr);
  // Each text shows live in the preview.
  ASSERT_EQ(FView.Scripts.size(), 2);
  EXPECT_TRUE(FView.Scripts[0].contains("Crumb"));
  EXPECT_TRUE(FView.Scripts[1].contains("Fresh every day"));

  // The quick slogan box writes its own flag only.
  p.chkHideSloganOnPhonesQ->setChecked(false);
  EXPECT_FALSE(Root()->ReadBool("themedata.logo.hidesloganonphones", true));
  EXPECT_TRUE(Root()->ReadBool("themedata.logo.hidelogoonphones", false));
  EXPECT_TRUE(Button(p, "sbtLogoSloganFontMobileSZQ")->isEnabled());
}

TEST_F(ThemeQuickPageTest, LogoPicture) {
  TZvTheme& theme = OpenFixture();
  TZvThemeQuickPage& p = Page();
  p.LoadQuickData();
  const QString picture = PathOf("in/logo.png");
  QDir().mkpath(PathOf("in"));
  QImage image(40, 24, QImage::Format_ARGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(picture));
  // A cancelled dialog changes nothing.
  p.FOpenPicture = [] { return QString(); };
  const QStringList before = theme.CssIni()->GetStrings();
  p.btnChangeLogoPic->click();
  EXPECT_EQ(theme.CssIni()->GetStrings(), before);
  p.FOpenPicture = [&picture] { return picture; };
  p.btnChangeLogoPic->click();
  // The picture's width and a margin of 16 pixels.
  EXPECT_EQ(Style("#logo", "padding-left"), "56px");
  const QString background = Style("#logo", "background");
  EXPECT_TRUE(background.contains("no-repeat")) << background.toStdString();
  p.btnRemoveLogoPic->click();
  EXPECT_EQ(Style("#logo", "padding-left"), "<none>");
  EXPECT_EQ(Style("#logo", "background"), "<none>");
}

TEST_F(ThemeQuickPageTest, HeaderEffect) {
  OpenFixture();
  TZvThemeQuickPage& p = Page();
  p.LoadQuickData();
  struct Case {
    int item;
    const char* stored;
    bool zoomShown;
    bool colorEnabled;
  } cases[] = {{0, "", false, false}, {1, "hide", false, true}, {2, "zoomout", true, true}};
  for (const Case& c : cases) {
    p.cbxFixedHeaderEffect->setCurrentIndex(c.item);
    p.cbxFixedHeaderEffectChange(p.cbxFixedHeaderEffect);
    EXPECT_EQ(FSite->GetFixedHeaderEffect(), c.stored) << c.item;
    EXPECT_EQ(!p.cbxFixedHeaderZoomOut->isHidden(), c.zoomShown) << c.item;
    EXPECT_EQ(!p.lblFixedHeaderZoomOut->isHidden(), c.zoomShown) << c.item;
    EXPECT_EQ(p.dvcFixedHeaderBkgColor->isEnabled(), c.colorEnabled) << c.item;
  }
  p.cbxFixedHeaderZoomOut->setCurrentIndex(p.cbxFixedHeaderZoomOut->findText("65%"));
  p.cbxFixedHeaderZoomOutChange();
  EXPECT_EQ(FSite->GetFixedHeaderZoomOut(), "65%");
  // The colour as hsla() with the alpha read from the site; the automatic choice empties it.
  p.dvcFixedHeaderBkgColor->SetSelected(RgbToColor(255, 0, 0));
  EXPECT_EQ(FSite->GetFixedHeaderBkgColor(), "hsla(0,100%,50%,0.5)");
  p.dvcFixedHeaderBkgColor->SetSelected(kAutomaticColor);
  EXPECT_NE(FSite->GetFixedHeaderBkgColor(), "hsla(0,100%,50%,0.5)");
  p.chkNoHeaderEffectInDesign->setChecked(true);
  EXPECT_TRUE(SettingsIni().ReadBool("General", "NoEffectsInDesign", false));
}

// ---- the colour shift ----

class ColorShiftPageTest : public ThemeQuickPageTest {
protected:
  QByteArray CssBytes() const { return ReadBytes(WorkDir() + "css.ini"); }
  // Waits until the shift has shown (the buttons appear), for a bounded time.
  void WaitForShift(const TZvThemeQuickPage& p) {
    zvtest::WaitFor([&p] { return !p.btnApplyColors->isHidden(); });
  }
};

TEST_F(ColorShiftPageTest, SlidersShowOneShiftInThePreviewAndSaveStoresIt) {
  TZvTheme& theme = OpenFixture();
  TZvThemeQuickPage& p = Page();
  p.LoadQuickData();
  const QByteArray onDisk = CssBytes();
  const QStringList stored = theme.CssIni()->GetStrings();
  FView.Scripts.clear();
  // Three moves within the delay: one shift, one script.
  p.tbH->setValue(180);
  p.tbS->setValue(-50);
  p.tbL->setValue(50);
  EXPECT_TRUE(p.btnApplyColors->isHidden());
  WaitForShift(p);
  ASSERT_EQ(FView.Scripts.size(), 1);
  EXPECT_TRUE(FView.Scripts[0].contains(PreviewSetSelCSSScript("#page", "background-color", "hsl(20,25%,70%)")));
  EXPECT_FALSE(p.btnApplyColors->isHidden());
  EXPECT_FALSE(p.btnResetColors->isHidden());
  // Nothing stored yet.
  EXPECT_EQ(theme.CssIni()->GetStrings(), stored);
  EXPECT_EQ(CssBytes(), onDisk);
  EXPECT_FALSE(theme.Modified());

  FView.Scripts.clear();
  p.btnApplyColors->click();
  EXPECT_EQ(Style("#page", "background-color"), "hsl(20,25%,70%)");
  EXPECT_TRUE(theme.Modified());
  for (QSlider* s : {p.tbH, p.tbS, p.tbL}) EXPECT_EQ(s->value(), 0);
  EXPECT_TRUE(p.btnApplyColors->isHidden());
  // The sliders going back start no second shift.
  QTest::qWait(400);
  EXPECT_TRUE(FView.Scripts.size() <= 1);
  EXPECT_EQ(Style("#page", "background-color"), "hsl(20,25%,70%)");
}

TEST_F(ColorShiftPageTest, CancelShowsTheStoredColoursAgain) {
  TZvTheme& theme = OpenFixture();
  TZvThemeQuickPage& p = Page();
  p.LoadQuickData();
  const QByteArray onDisk = CssBytes();
  p.tbH->setValue(90);
  WaitForShift(p);
  ASSERT_FALSE(p.btnResetColors->isHidden());
  FView.Scripts.clear();
  p.btnResetColors->click();
  EXPECT_EQ(p.tbH->value(), 0);
  EXPECT_TRUE(p.btnResetColors->isHidden());
  ASSERT_EQ(FView.Scripts.size(), 1);
  EXPECT_TRUE(FView.Scripts[0].contains(PreviewSetSelCSSScript("#page", "background-color", "hsl(200,50%,40%)")));
  QTest::qWait(400);
  EXPECT_EQ(FView.Scripts.size(), 1);
  EXPECT_EQ(CssBytes(), onDisk);
  EXPECT_FALSE(theme.Modified());
}

TEST_F(ColorShiftPageTest, AShiftWaitingWhenTheFrameIsLeftIsDropped) {
  OpenFixture();
  FFrame = std::make_unique<TZvMainFrameTopics>();
  FFrame->Seams().CreateBrowser = false;
  FFrame->OnActivate(true, 1);
  Theme().BindView(&FView);
  TZvThemeQuickPage& p = *FFrame->ThemeQuick();
  FView.Scripts.clear();
  p.tbL->setValue(30);
  FFrame->OnActivate(false, 0);
  QTest::qWait(400);
  EXPECT_TRUE(FView.Scripts.isEmpty());
  EXPECT_EQ(p.tbL->value(), 0);
  EXPECT_TRUE(p.btnApplyColors->isHidden());
  FFrame->OnBeforeClose();
}

} // namespace test_ThemeQuickPage
