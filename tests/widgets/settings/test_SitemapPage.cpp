// The sitemap and RSS page of the settings frame: where the pictures go when the sitemap is
// switched off, the picture size list, the indexing switches of other pages, what each control
// writes, and a sitemap built after the page's changes checked against the protocol's schema.
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "fzvSettingsGooglePage.h"
#include "fzvSettingsSitemapPage.h"
#include "sDVLabel.h"
#include "uzvMediaLib.h"
#include "uzvRenderHooks.h"
#include "uzvSettingsSeoLogic.h"
#include "uzvSitemaps.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvSettingsFrameFixture.h"

namespace test_SitemapPage {

using zvtest::SettingsFrameTest;

namespace {

// Each test sets up the site, lets Page() build and fill a new frame, then works the controls and
// reads the result back from FSite. The order matters: values set on the site after Page() are not
// shown by the page it returned.
class SitemapPage : public SettingsFrameTest {
protected:
  // Clears the modified flag before the frame is made, so a flag seen later comes from the page.
  // Activating with tag 0 fills the pages without asking for one. The page belongs to the frame,
  // so tests take the reference anew after each call.
  TZvSettingsSitemapPage& Page() {
    FSite->SetModified(false);
    TZvMainFrameSettings& f = MakeFrame();
    f.OnActivate(true, 0);
    return *f.tabRSS;
  }
  // Reads the stored text instead of the getter's bool, which keeps "0" apart from a setting that
  // is absent and reads as empty.
  QString StoredExternal() const {
    return FSite->SettingsArea(QStringLiteral("site.general"))->ReadString(QStringLiteral("sitemap.img.external"), QString());
  }
};

// With no sitemap there is no file to hold the pictures, so switching it off moves them to their
// own file. The starting state has both in one file.
TEST_F(SitemapPage, SitemapOffTakesPicturesToSeparateFile) {
  FSite->SetUseSitemap(true);
  FSite->SetUseSitemapImg(true);
  FSite->SetSitemapImgExternal(false);
  TZvSettingsSitemapPage& p = Page();
  EXPECT_TRUE(p.rbtSitemapImgIntegrated->isChecked());
  EXPECT_TRUE(p.rbtSitemapImgIntegrated->isEnabled());
  EXPECT_TRUE(p.chkAddProductToSitemap->isEnabled());
  p.chkUseSitemap->click();
  EXPECT_FALSE(FSite->GetUseSitemap());
  // The move is written into the site and not just displayed, unlike in the fill test that
  // follows.
  EXPECT_EQ(StoredExternal(), "1");
  EXPECT_TRUE(p.rbtSitemapImgSeparated->isChecked());
  EXPECT_FALSE(p.chkAddProductToSitemap->isEnabled());
  // Choosing the sitemap again while it is off goes back to the separate file at once.
  p.rbtSitemapImgIntegrated->click();
  EXPECT_TRUE(p.rbtSitemapImgSeparated->isChecked());
  EXPECT_TRUE(FSite->GetSitemapImgExternal());
  // With the sitemap on, pictures may go inside it.
  p.chkUseSitemap->click();
  // The sitemap has to be on before this click; while it was off, the same choice jumped back.
  p.rbtSitemapImgIntegrated->click();
  EXPECT_TRUE(p.rbtSitemapImgIntegrated->isChecked());
  EXPECT_EQ(StoredExternal(), "0");
}

// The site is given a pair of values the page would not produce itself: no sitemap, yet pictures
// inside it.
TEST_F(SitemapPage, FillShowsSeparateFileWithoutWriting) {
  FSite->SetUseSitemap(false);
  FSite->SetUseSitemapImg(true);
  FSite->SetSitemapImgExternal(false);
  FSite->SetModified(false);
  const QByteArray xml = SiteXml();
  TZvSettingsSitemapPage& p = Page();
  // The display differs from the stored "0" on purpose. Merely opening the page must not correct
  // the site; that happens when the user switches the sitemap off.
  EXPECT_TRUE(p.rbtSitemapImgSeparated->isChecked());
  EXPECT_EQ(StoredExternal(), "0");
  EXPECT_EQ(SiteValues(), ValuesOf(xml));
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(SitemapPage, PictureSizeList) {
  // Sizes without a list item, 250 and 0, show an empty text. The stored number has to survive
  // that, so an empty field must not be read as 0.
  const struct {
    int stored;
    const char* shown;
  } shown[] = {{240, "240"}, {1024, "1024"}, {250, ""}, {0, ""}};
  for (const auto& c : shown) {
    FSite->SetSitemapImgMinSize(c.stored);
    TZvSettingsSitemapPage& p = Page();
    EXPECT_EQ(p.cbxSitemapImgMinSize->currentText(), c.shown) << c.stored;
    EXPECT_EQ(FSite->GetSitemapImgMinSize(), c.stored);
  }
  FSite->SetSitemapImgMinSize(240);
  TZvSettingsSitemapPage& p = Page();
  QLineEdit* edit = p.cbxSitemapImgMinSize->lineEdit();
  // Qt returns a line edit only for an editable list, which the typing below depends on.
  ASSERT_NE(edit, nullptr);
  // Input that is not a whole non-negative number in int range leaves the last accepted size:
  // after "300", the five rejected texts all keep 300. A typed "0" is accepted and stored.
  const struct {
    const char* typed;
    int stored;
  } typed[] = {{"300", 300}, {"3x", 300}, {"", 300}, {"x", 300}, {"-5", 300}, {"99999999999", 300}, {"0", 0}, {"75", 75}};
  for (const auto& c : typed) {
    // Clearing also passes through the empty text, which must leave the stored size alone. insert
    // then validates its text, as typing does.
    edit->clear();
    edit->insert(c.typed);
    EXPECT_EQ(FSite->GetSitemapImgMinSize(), c.stored) << c.typed;
  }
  // Choosing an item stores it too.
  p.cbxSitemapImgMinSize->setCurrentIndex(p.cbxSitemapImgMinSize->findText("800"));
  EXPECT_EQ(FSite->GetSitemapImgMinSize(), 800);
}

// Indexing prevented on other pages turns the picture sitemap off; the filters stay usable.
TEST_F(SitemapPage, IndexingSwitchesOfOtherPages) {
  FSite->SetUseSitemapImg(true);
  {
    // Lives in its own block because a second page, filled from changed site settings, is made
    // below under the same name.
    TZvSettingsSitemapPage& p = Page();
    EXPECT_TRUE(p.chkUseSitemapImg->isEnabled());
    EXPECT_TRUE(p.rbtSitemapImgSeparated->isEnabled());
    // Preventing picture indexing acts at once.
    FFrame->tabGoogle->chkGooglebotNoImageIndex->click();
    EXPECT_TRUE(FSite->GetUseGoogleNoImageIndex());
    // The sitemap page follows the click on the Google page without a new activation. The label
    // and the panel are switched along with the check box.
    EXPECT_FALSE(p.chkUseSitemapImg->isEnabled());
    EXPECT_FALSE(p.HTMLabel14->isEnabled());
    EXPECT_FALSE(p.pnlSitemapImg->isEnabled());
    EXPECT_FALSE(p.rbtSitemapImgSeparated->isEnabled());
    // Picture indexing concerns the picture sitemap alone, so the page sitemap stays available.
    EXPECT_TRUE(p.chkUseSitemap->isEnabled());
    FFrame->tabGoogle->chkGooglebotNoImageIndex->click();
    EXPECT_TRUE(p.rbtSitemapImgSeparated->isEnabled());
  }
  // Set on the site directly and before the next Page(), so this half tests the fill, where the
  // first half tested a live change.
  FSite->SetDisableRobots(true);
  TZvSettingsSitemapPage& p = Page();
  EXPECT_FALSE(p.chkUseSitemap->isEnabled());
  EXPECT_FALSE(p.chkUseSitemapImg->isEnabled());
  EXPECT_FALSE(p.rbtSitemapImgIntegrated->isEnabled());
  // The casts give the braced list a single element type, which the loop needs.
  for (QWidget* w : {static_cast<QWidget*>(p.cbxSitemapImgMinSize), static_cast<QWidget*>(p.chkSitemapImgPage),
                     static_cast<QWidget*>(p.chkSitemapImgCatalog), static_cast<QWidget*>(p.chkSitemapImgAlbum)})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(SitemapPage, CheckBoxesWriteTheirSettings) {
  TZvSettingsSitemapPage& p = Page();
  struct Case {
    QCheckBox* box;
    // A pointer to the getter lets one loop check boxes that write different settings.
    bool (TZvSite::*get)() const;
  } cases[] = {
      {p.chkUseSitemap, &TZvSite::GetUseSitemap},
      {p.chkAddProductToSitemap, &TZvSite::GetAddProductsToSitemap},
      {p.chkUseSitemapImg, &TZvSite::GetUseSitemapImg},
      {p.chkSitemapImgPage, &TZvSite::GetSitemapImgPage},
      {p.chkSitemapImgCatalog, &TZvSite::GetSitemapImgCatalog},
      {p.chkSitemapImgAlbum, &TZvSite::GetSitemapImgAlbum},
      {p.chkRSSGenerate, &TZvSite::GetUseRSS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box->objectName().toStdString());
    // Two rounds cover ticking and unticking, and leave each box as it started.
    for (int round = 0; round < 2; ++round) {
      FSite->SetModified(false);
      // setChecked emits toggled but not clicked, so the writing has to hang on the toggled state.
      c.box->setChecked(!c.box->isChecked());
      EXPECT_EQ(((*FSite).*c.get)(), c.box->isChecked());
      EXPECT_TRUE(FSite->GetModified());
    }
  }
  // Switching the sitemap off had disabled this box; the second round must have enabled it again.
  EXPECT_TRUE(p.chkAddProductToSitemap->isEnabled());
}

TEST_F(SitemapPage, TextsMadeAtCreation) {
  TZvSettingsSitemapPage& p = Page();
  EXPECT_EQ(p.Label5->text(), "Filtering:");
  // The note is rebuilt from a longer text: quotes are put round the italic path and ">" becomes
  // "›".
  EXPECT_TRUE(p.HTMLabel8->Markup().endsWith("from the \"<i>Topics › RSS</i>\" step.")) << p.HTMLabel8->Markup().toStdString();
  EXPECT_TRUE(p.HTMLabel13->Markup().contains("<i>Topics › Search engine optimization</i>"));
  EXPECT_FALSE(p.HTMLabel12->Markup().isEmpty());
  EXPECT_TRUE(p.btnRSSPreviewFile->isHidden());
  EXPECT_TRUE(p.Label11->isHidden());
  // The heading is the first word plus a colon, as in "Filtrage:". Spanish keeps its full text.
  EXPECT_EQ(SitemapFilterHeading("Filtrado de imágenes", "es"), "Filtrado de imágenes");
  EXPECT_EQ(SitemapFilterHeading("Filtrage des images", "fr"), "Filtrage:");
  // Cut after the first full stop that ends a sentence, so "More." and "Even more." are dropped.
  EXPECT_EQ(RssNoteFirstSentence("From the <i>A > B</i> step. More. Even more."), "From the \"<i>A › B</i>\" step.");
}

// The page's choices on the authored one-language site, then the sitemap of a publish build.
TEST_F(SitemapPage, BuiltSitemapFollowsTheSchema) {
  RegisterMediaLib();
  RegisterRenderHooks();
  // Assigning FSite below destroys the old site, so the services must let go of it first.
  AppServices().SetCurrentSite(nullptr);
  FSite = std::make_unique<TZvSite>(CopySite(QStringLiteral("sitefiles")) + QStringLiteral("site14.xml"), true);
  FSite->SettingsArea(QStringLiteral("site.multilingual"))->WriteBool(QStringLiteral("enabled"), false);
  AppServices().SetCurrentSite(FSite.get());
  // Forces the sitemap off so that the first click below is known to switch it on.
  FSite->SetUseSitemap(false);
  TZvSettingsSitemapPage& p = Page();
  // This click comes first because the product box is disabled without a sitemap, and a click on a
  // disabled box does nothing. The choice of pictures inside the sitemap also needs it.
  p.chkUseSitemap->click();
  p.chkAddProductToSitemap->click();
  p.chkUseSitemapImg->click();
  p.rbtSitemapImgIntegrated->click();
  ASSERT_TRUE(FSite->GetUseSitemap());
  ASSERT_FALSE(FSite->GetSitemapImgExternal());

  // Ends with a slash because file names are appended to it directly.
  FSite->FDirOutput = PathOf(QStringLiteral("out/"));
  QDir().mkpath(FSite->FDirOutput);
  FSite->SetMode(QStringLiteral("publish"));
  FSite->SetFMLVars(QStringLiteral("en"), false);
  // A fixed date keeps the written file independent of the day the test runs.
  TZvSitemapWriter writer(*FSite, QDate(2026, 1, 5));
  // The caller leaves out topics under construction before handing the rest to the writer.
  for (TZvTopic* topic : *FSite->TopicList())
    if (!topic->GetUnderConstruction()) writer.AddTopic(*topic);
  writer.Write();
  // Back to design mode once the file is written; publish mode is needed just for the build.
  FSite->SetMode(QStringLiteral("design"));
  const QString sitemap = FSite->FDirOutput + QStringLiteral("sitemap.xml");
  ASSERT_TRUE(QFileInfo(sitemap).isFile());
  EXPECT_GE(writer.SitemapEntries(), 4) << "pages and the product";
  // With the pictures inside the sitemap, no separate picture file may appear.
  EXPECT_FALSE(QFileInfo::exists(FSite->FDirOutput + QStringLiteral("images.xml")));

  // An unset variable gives an empty string, so the path then starts at the root and the existence
  // check below handles it.
  const QString schema = qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/assets/node_modules/sitemap/schema/sitemap.xsd");
  if (!QFileInfo::exists(schema)) ZV_PEER_MISSING() << "the sitemap schema (npm package sitemap) is not installed";
  QString out;
  // xmllint returns 0 only when the file is well formed and matches the schema. Its output is kept
  // to explain a failure.
  EXPECT_EQ(zvtest::RunTool(QStringLiteral("xmllint"),
                            {QStringLiteral("--noout"), QStringLiteral("--schema"), schema, sitemap}, &out),
            0)
      << out.toStdString();
}

} // namespace

} // namespace test_SitemapPage
