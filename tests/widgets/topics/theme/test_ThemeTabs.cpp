// The theme tabs' element options of the topics frame, offscreen on a new site with the
// shipped theme: the social button set re-imported at the size chosen, the fat footer's
// sections, the animation and opacity of the selected element, the site-wide look options and
// the slide list.
#include <QtCore/QLocale>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

#include "fzvMainFrameTopics.h"
#include "fzvThemeExpertPage.h"
#include "fzvThemeFontPage.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvFontPackages.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvSiteArchives.h"
#include "uzvThemeTabValues.h"
#include "zvThemeFrameFixture.h"

namespace test_ThemeTabs {

namespace {

using zvtest::WriteBytes;

// Operates the controls of the theme tabs as a user would and reads the outcome back from the
// site, the theme or the icon folders. Combo boxes go through Choose, which sets the index and
// also emits activated, the signal a mere setCurrentIndex does not send. Reloads and scripts add
// up from the end of SetUp, and a test that checks the number of reloads sets FReloads to 0 first.
class ThemeTabs : public zvtest::ThemeFrameTest {};

TEST_F(ThemeTabs, SocialButtonSizeReimportsTheSetAtItsPictureSize) {
  // The loop below changes only the size and expects this set's name to stay stored.
  ASSERT_EQ(TabCtl<QComboBox>("cbxSLSet")->currentText(), "Round");
  const struct {
    int sizeIndex;   // "Large", "Medium", "Small"
    int pictureSide; // of zv-share-facebook.png; the set's own pictures are 32 pixels
    // Runs against the order of the list: index 0 is stored as "3", 1 as "2" and 2 as "1".
    const char* stored;
  } cases[] = {{1, 24, "2"}, {2, 16, "1"}, {0, 32, "3"}};
  for (const auto& c : cases) {
    // Icons of another set, in both folders.
    for (const QString& dir : {WorkDir(), OutDir()}) {
      // The chosen set has a file of this name too, so it must be overwritten. It has no myspace
      // icon, so that one must be removed, or icons of two sets would mix.
      WriteBytes(dir + "zv-share-facebook.svg", "<svg>old set</svg>");
      WriteBytes(dir + "zv-share-myspace.svg", "<svg>old set</svg>");
    }
    Choose(TabCtl<QComboBox>("cbxSLSetSize"), c.sizeIndex);
    for (const QString& dir : {WorkDir(), OutDir()}) {
      EXPECT_FALSE(QFileInfo::exists(dir + "zv-share-myspace.svg")) << dir.toStdString() << c.sizeIndex;
      EXPECT_NE(zvtest::ReadBytes(dir + "zv-share-facebook.svg"), "<svg>old set</svg>") << c.sizeIndex;
      EXPECT_EQ(QImage(dir + "zv-share-facebook.png").width(), c.pictureSide) << dir.toStdString() << c.sizeIndex;
      // The @2x picture has twice the side of the plain one: 48 pixels for the size of 24.
      EXPECT_EQ(QImage(dir + "zv-share-rss@2x.png").width(), 2 * c.pictureSide) << c.sizeIndex;
    }
    EXPECT_EQ(Theme().GetHtmlPropValue("Sharebox", "buttons", ""), "Round");
    EXPECT_EQ(Theme().GetHtmlPropValue("Sharebox", "buttons-size", ""), c.stored);
  }
  // Another set at the size shown: its own icons.
  const int square = TabCtl<QComboBox>("cbxSLSet")->findText("Square");
  ASSERT_GE(square, 0);
  Choose(TabCtl<QComboBox>("cbxSLSet"), square);
  EXPECT_EQ(Theme().GetHtmlPropValue("Sharebox", "buttons", ""), "Square");
  // The drawing is compared byte for byte with the set's own file, as only the pictures depend on
  // the size.
  EXPECT_EQ(zvtest::ReadBytes(WorkDir() + "zv-share-mail.svg"),
            zvtest::ReadBytes(Theme().ThemesWgDir() + "sharebtn-Square/zv-share-mail.svg"));
}

TEST_F(ThemeTabs, FatFooterCountDisablesTheOtherSectionsAndWritesAllWidths) {
  FReloads = 0;
  // Every section gets a width of its own, so that exchanged sections would show, and gets it
  // before the count disables some of them.
  for (int i = 0; i < 6; ++i) TabCtl<QSlider>(QString("tbFFSec%1W").arg(i + 1))->setValue(i + 1);
  Choose(TabCtl<QComboBox>("cbxFFNSec"), 2);
  for (int i = 0; i < 6; ++i) {
    // With a count of 2 the sections at i = 0 and 1 stay enabled and the four others are disabled.
    EXPECT_EQ(TabCtl<QSlider>(QString("tbFFSec%1W").arg(i + 1))->isEnabled(), i < 2) << i;
    EXPECT_EQ(TabCtl<QLabel>(QString("lblFFSec%1W").arg(i + 1))->isEnabled(), i < 2) << i;
    // Checked for the disabled sections as well: the fifth still stores "5", so a higher count can
    // bring its width back.
    EXPECT_EQ(SiteValue(qPrintable(QString("site.themedata.footer_fat.sections.section%1.width").arg(i + 1))),
              QString::number(i + 1));
  }
  EXPECT_EQ(SiteValue("site.themedata.footer_fat.sections.count"), "2");
  EXPECT_TRUE(FSite->FModified);
  // The footer is replaced in the page, not reloaded.
  EXPECT_TRUE(FView.Scripts.join('\n').contains("footerfat")) << FView.Scripts.join('\n').toStdString();
  EXPECT_EQ(FReloads, 0);
}

TEST_F(ThemeTabs, AnimationValueOfTheChoices) {
  const struct {
    const char *effect, *duration, *function, *delay, *fill, *value;
  } cases[] = {
      {"bounceIn", "2", "ease", "", "forwards", "bounceIn 2s ease 0s forwards"},
      {"bounceIn", "500ms", "linear", "1.5", "", "bounceIn 500ms linear 1.5s "},
      {"bounceIn", "", "ease", "1", "both", ""},
      {"", "2", "ease", "1", "both", ""},
      {"bounceIn", "2", "", "1", "both", ""},
  };
  // A bare number gets an "s" while "500ms" keeps its unit, and an empty delay becomes "0s". An
  // empty fill mode leaves the space before it at the end. Without an effect, a duration or a
  // function the whole value is empty.
  for (const auto& c : cases)
    EXPECT_EQ(ThemeAnimationValue(c.effect, c.duration, c.function, c.delay, c.fill), c.value) << c.value;

  // Through the Advanced page: written as the selected element's "animation".
  QComboBox* effect = TabCtl<QComboBox>("cbxAnimEffect");
  // Entry 1 is chosen next, so the list needs at least two.
  ASSERT_GT(effect->count(), 1);
  Choose(effect, 1);
  TabCtl<QLineEdit>("edtAnimDur")->setText("2");
  Choose(TabCtl<QComboBox>("cbxAnimFunc"), TabCtl<QComboBox>("cbxAnimFunc")->findText("ease"));
  Choose(TabCtl<QComboBox>("cbxAnimFillMode"), TabCtl<QComboBox>("cbxAnimFillMode")->findText("forwards"));
  EXPECT_EQ(Style("animation"), effect->itemText(1) + " 2s ease 0s forwards");
  // Emptying the duration empties the value.
  TabCtl<QLineEdit>("edtAnimDur")->clear();
  // Here "-" is the fallback that Style passes, so the property reads as not set.
  EXPECT_EQ(Style("animation"), "-");
}

TEST_F(ThemeTabs, OpacityTakesTheLocalesDecimalSeparatorAsAPoint) {
  // The first argument is the key, the second the locale's separator. A point is accepted in both
  // cases, but a comma only where it is the separator; an empty result drops the key.
  EXPECT_EQ(OpacityKeyText(u',', u','), ".");
  EXPECT_EQ(OpacityKeyText(u'.', u','), ".");
  EXPECT_EQ(OpacityKeyText(u'7', u','), "7");
  EXPECT_EQ(OpacityKeyText(u',', u'.'), "");
  EXPECT_EQ(OpacityKeyText(u'x', u','), "");

  // The default locale belongs to the whole process, so it is kept here and put back once the keys
  // are sent, or later tests would run in German.
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  QLineEdit* edit = TabCtl<QComboBox>("cbxOpacity")->lineEdit();
  edit->clear();
  // Typed key by key, as the keyboard delivers them.
  for (const QChar c : QStringLiteral("0,5x")) {
    // The key code is 0 because only the event's text carries the character.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &press);
  }
  QLocale::setDefault(saved);
  // Of "0,5x" the comma arrives as a point and the x is dropped.
  EXPECT_EQ(TabCtl<QComboBox>("cbxOpacity")->currentText(), "0.5");
  EXPECT_EQ(Style("opacity"), "0.5");
}

TEST_F(ThemeTabs, SiteWideOptionsAreStoredAsTheirDefaultsRead) {
  Choose(TabCtl<QComboBox>("cbxGalleryIdxSize"), 0);
  EXPECT_EQ(SiteValue("site.themedata.gallery.thumbnails.size"), "small");
  Choose(TabCtl<QComboBox>("cbxGalleryIdxSize"), 2);
  // SiteValue gives "-" for a value that is not there, so choosing the default leaves nothing
  // stored. The reload at the end must turn that back into index 2.
  EXPECT_EQ(SiteValue("site.themedata.gallery.thumbnails.size"), "-");
  Choose(TabCtl<QComboBox>("cbxMaxPhotoH"), TabCtl<QComboBox>("cbxMaxPhotoH")->findText("700px"));
  // Stored as a bare number, without the "px" of the list entry.
  EXPECT_EQ(SiteValue("site.themedata.gallery.picture.maxheight"), "700");
  Choose(TabCtl<QComboBox>("cbxMaxPhotoH"), 0);
  EXPECT_EQ(SiteValue("site.themedata.gallery.picture.maxheight"), "-");

  TabCtl<QCheckBox>("chkImgNoZoomBorder")->setChecked(true);
  EXPECT_EQ(SiteValue("site.themedata.picture.zoomframe"), "1");
  TabCtl<QCheckBox>("chkImgNoZoomBorder")->setChecked(false);
  EXPECT_EQ(SiteValue("site.themedata.picture.zoomframe"), "-");

  Choose(TabCtl<QComboBox>("cbxHDateSize"), TabCtl<QComboBox>("cbxHDateSize")->findText("64"));
  EXPECT_EQ(Theme().GetHDateSize(), 64);
  TabCtl<QCheckBox>("chkHDateFlat")->setChecked(true);
  EXPECT_TRUE(Theme().GetHDateFlat());
  Choose(TabCtl<QComboBox>("cbxSbWidth"), 0);
  // The stored width is not the list index: the first entry stands for 2.
  EXPECT_EQ(Theme().GetSidebarWidth(), 2);
  Choose(TabCtl<QComboBox>("cbxSbPos"), 0);
  EXPECT_FALSE(Theme().GetSidebarRight());

  // The login icons the list offers, and the name stored for one.
  const int secret = TabCtl<QComboBox>("cbxLoginIcon")->findData("account_fa-user-secret.png");
  ASSERT_GE(secret, 0) << TabCtl<QComboBox>("cbxLoginIcon")->count();
  Choose(TabCtl<QComboBox>("cbxLoginIcon"), secret);
  EXPECT_EQ(FSite->GetAccountsIcon(), "fa-user-secret");
  EXPECT_EQ(LoginIconName("account_fa-user.png"), "fa-user");
  // A file name without the "account_" prefix is not a login icon and gives an empty name.
  EXPECT_EQ(LoginIconName("user.png"), "");

  // Filling the tabs again shows what was stored and writes nothing.
  FSite->SetModified(false);
  Tabs().LoadThemeTabs();
  EXPECT_EQ(TabCtl<QComboBox>("cbxGalleryIdxSize")->currentIndex(), 2);
  EXPECT_EQ(TabCtl<QComboBox>("cbxHDateSize")->currentText(), "64");
  EXPECT_EQ(TabCtl<QComboBox>("cbxLoginIcon")->currentIndex(), secret);
  EXPECT_FALSE(FSite->FModified);
}

TEST_F(ThemeTabs, AddedWebFontIsAmongTheFirstEntriesOfTheFontList) {
  const QString zip = PathOf("roboto.zip");
  zvtest::PyZip(zip, {"Roboto-Regular.woff2=wOF2", "Roboto-Bold.ttf=ttf"});
  QString error;
  // An empty result means the package was not added, and the error text then explains the failure.
  ASSERT_NE(AddFontPackage("Roboto", "@font-face{font-family:'Roboto';}", zip, error), "") << error.toStdString();
  // The page was set up before the package existed, so its list has to be filled again.
  FFrame->ThemeExpert()->findChild<TZvThemeFontPage*>()->FillFontList();
  auto* families = zvtest::Ctl<QComboBox>(*FFrame->ThemeExpert(), "cbxFontF");
  const int packages = int(FontPackageNames().size());
  const int at = families->findData("Roboto.zip");
  // Row 0 belongs to another entry and the packages follow it: with three packages the font must
  // be in rows 1 to 3. A font that is not found gives -1 and fails here.
  EXPECT_GE(at, 1);
  EXPECT_LE(at, packages) << families->itemText(at).toStdString();
}

TEST_F(ThemeTabs, NewSlideIsListedAndItsPictureLinkShown) {
  EditorFlags().ThemePanelShown = true;
  Tabs().LoadThemeTabs();
  const int before = TabCtl<QListWidget>("lbxSlides")->count();
  const QString picture = PathOf("slide one.png");
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(picture));
  // Stands in for the file dialog. It holds picture by reference, so it must not be called after
  // this test has ended.
  Tabs().OpenSlidePicture() = [&picture](const QString&, const QString&) {
    return picture;
  };
  FReloads = 0;
  Tabs().btnAddSlideClick(TabCtl<QPushButton>("btnAddSlideQ"));
  EXPECT_EQ(TabCtl<QListWidget>("lbxSlidesQ")->count(), before + 1);
  EXPECT_EQ(TabCtl<QListWidget>("lbxSlides")->count(), before + 1);
  // Rows count from 0, so the former number of slides is the row of the new one, which is added at
  // the end and selected.
  EXPECT_EQ(TabCtl<QListWidget>("lbxSlidesQ")->currentRow(), before);
  EXPECT_EQ(FReloads, 1);

  TabCtl<QListWidget>("lbxSlides")->setCurrentRow(before);
  EXPECT_FALSE(TabCtl<QPushButton>("btnLinkSlideImg")->isHidden());
  EXPECT_TRUE(TabCtl<QPushButton>("btnUnlinkSlideImg")->isHidden());
  // Stands in for the link editor: it changes the text in place and returns true for a confirmed
  // dialog.
  Tabs().EditSlideLink() = [](QString& html) {
    html = "<a href=\"https://example.org/\">x</a>";
    return true;
  };
  Tabs().btnLinkSlideImgClick();
  // Slides are numbered from 1 and rows from 0, so row "before" is slide before + 1.
  EXPECT_EQ(Theme().GetSlideLink(before + 1), "<a href=\"https://example.org/\">x</a>");
  EXPECT_FALSE(TabCtl<QPushButton>("btnUnlinkSlideImg")->isHidden());
  EXPECT_EQ(TabCtl<QPushButton>("btnUnlinkSlideImg")->text(), "Delete (picture Link)");
  // A cancelled picture dialog adds nothing.
  Tabs().OpenSlidePicture() = [](const QString&, const QString&) {
    return QString();
  };
  Tabs().btnAddSlideClick(TabCtl<QPushButton>("btnAddSlide"));
  // The empty path stands for the cancelled dialog, so the count still includes only the slide
  // added above.
  EXPECT_EQ(TabCtl<QListWidget>("lbxSlides")->count(), before + 1);
}

} // namespace

} // namespace test_ThemeTabs
