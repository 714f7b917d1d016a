// The advertising page of the settings frame: a new site's choices written nowhere, the ad
// controls that the ad switch disables and the sub-pages it leaves usable, the program's ad
// service offered only with its address, the ad script hint and the scripts per format, the
// top banner's enabling and the pixel id.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>

#include "fzvSettingsAdsPage.h"
#include "fzvSettingsSearchEnginePage.h"
#include "sDVXML.h"
#include "../zvSettingsFrameFixture.h"

namespace test_AdsPage {

using zvtest::SettingsFrameTest;

namespace {

class AdsPage : public SettingsFrameTest {
protected:
  TZvSettingsAdsPage& Page() {
    FSite->SetModified(false);
    TZvMainFrameSettings& f = MakeFrame();
    f.OnActivate(true, 0);
    return *f.tabAdvertising;
  }
  QString Ad(const QString& key) const {
    return FSite->XMLData()->ReadString(QStringLiteral("site.general.") + key, QStringLiteral("-"));
  }
};

TEST_F(AdsPage, NewSiteShowsDefaultsAndWritesNothing) {
  SettingsIni().WriteString("Services", "AdService", "https://ads.example.test");
  const std::string before = SiteValues();
  TZvSettingsAdsPage& p = Page();
  EXPECT_EQ(SiteValues(), before);
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_FALSE(p.chkAds->isChecked());
  EXPECT_TRUE(p.chkCanCloseAds->isChecked());
  EXPECT_TRUE(p.rbtATW->isChecked());
  EXPECT_FALSE(p.rbtATW->isHidden());
  EXPECT_EQ(p.pgcAdConfiguration->currentWidget(), p.tabATW);
  for (QComboBox* list : {p.cbxATWType, p.cbxAdsType, p.cbxAOTPos, p.cbxAOTFormat})
    EXPECT_EQ(list->currentIndex(), 0) << list->objectName().toStdString();
  EXPECT_EQ(p.edtAdsID->text(), "pub-xxxxxxxxxxxxxxxx");
}

TEST_F(AdsPage, AdServiceOfferedOnlyWithItsAddress) {
  TZvSettingsAdsPage& p = Page();
  EXPECT_TRUE(p.rbtATW->isHidden());
  // A provider the page does not know checks no provider.
  FSite->XMLData()->WriteString("site.general.ads.provider", "unknown");
  TZvSettingsAdsPage& q = Page();
  EXPECT_FALSE(q.rbtATW->isChecked());
  EXPECT_FALSE(q.rbtADS->isChecked());
  EXPECT_FALSE(q.rbtAOT->isChecked());
}

TEST_F(AdsPage, AdSwitchLeavesBannerAndPixelUsable) {
  TZvSettingsAdsPage& p = Page();
  p.show();
  for (QWidget* w : {static_cast<QWidget*>(p.rbtADS), static_cast<QWidget*>(p.edtAdsID),
                     static_cast<QWidget*>(p.chkCanCloseAds), static_cast<QWidget*>(p.mmoAOTScript)})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(p.chkAds->isEnabled());
  EXPECT_TRUE(p.chkUseTopBanner->isEnabled());
  EXPECT_TRUE(p.edtFacebookPixelID->isEnabled());
  p.chkAds->click();
  EXPECT_EQ(Ad("ads.enabled"), "1");
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_TRUE(p.rbtADS->isEnabled());
  p.rbtADS->click();
  EXPECT_EQ(Ad("ads.provider"), "adsense");
  EXPECT_EQ(p.pgcAdConfiguration->currentWidget(), p.tabADS);
  // The publisher id is stored as typed, blanks included, with every list.
  p.edtAdsID->setText(" pub-123 ");
  Q_EMIT p.edtAdsID->textEdited(p.edtAdsID->text());
  EXPECT_EQ(Ad("ads.adsense.pubid"), " pub-123 ");
  p.cbxAdsType->setCurrentIndex(2);
  EXPECT_EQ(Ad("ads.adsense.adstype"), "image");
  EXPECT_EQ(Ad("ads.other.adspos"), "auto");
  // Unticking the top banner greys its options, not its own box.
  p.chkUseTopBanner->setChecked(true);
  EXPECT_TRUE(FSite->GetUseTopBanner());
  EXPECT_TRUE(p.mmoTopBannerText->isEnabled());
  p.chkUseTopBanner->click();
  EXPECT_FALSE(FSite->GetUseTopBanner());
  for (QWidget* w : {static_cast<QWidget*>(p.mmoTopBannerText), static_cast<QWidget*>(p.cbxTopBannerStyle),
                     static_cast<QWidget*>(p.cbxTopBannerTextSize), static_cast<QWidget*>(p.chkTopBannerShadow),
                     static_cast<QWidget*>(p.chkTopBannerCanClose)})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(p.chkUseTopBanner->isEnabled());
}

TEST_F(AdsPage, ScriptsPerFormatAndTheHint) {
  FSite->XMLData()->WriteBool("site.general.ads.enabled", true);
  TZvSettingsAdsPage& p = Page();
  p.rbtAOT->click();
  EXPECT_EQ(p.pgcAdConfiguration->currentWidget(), p.tabAOT);
  p.mmoAOTScript->setPlainText("<script>banner()</script>");
  EXPECT_EQ(FSite->ReadLocString(FSite->XMLData()->FindTag("site.general.ads.other.scripts", false), "banner468", QString()),
            "<script>banner()</script>");
  // A format without a script shows the hint and stores nothing for it.
  p.cbxAOTFormat->setCurrentIndex(1);
  EXPECT_TRUE(p.mmoAOTScript->toPlainText().isEmpty());
  EXPECT_EQ(p.mmoAOTScript->placeholderText(), "<enter ad HTML script here>");
  TXMLTag* scripts = FSite->XMLData()->FindTag("site.general.ads.other.scripts", false);
  ASSERT_NE(scripts, nullptr);
  EXPECT_EQ(FSite->ReadLocString(scripts, "square200", "none"), "none");
  EXPECT_EQ(Ad("ads.other.lastadformat"), "1");
  // The page reopens on the last format; the banner keeps its script.
  TZvSettingsAdsPage& q = Page();
  EXPECT_EQ(q.cbxAOTFormat->currentIndex(), 1);
  q.cbxAOTFormat->setCurrentIndex(0);
  EXPECT_EQ(q.mmoAOTScript->toPlainText(), "<script>banner()</script>");
}

TEST_F(AdsPage, PixelIdCleanedAndSearchEventFollows) {
  TZvSettingsAdsPage& p = Page();
  QCheckBox* event = FFrame->tabSearchEngine->chkSEEventFBPixel;
  p.edtFacebookPixelID->setText(" 'abc' ");
  Q_EMIT p.edtFacebookPixelID->textEdited(p.edtFacebookPixelID->text());
  EXPECT_EQ(FSite->GetFacebookPixelId(), "abc");
  EXPECT_TRUE(event->isEnabled());
  p.edtFacebookPixelID->setText("''");
  Q_EMIT p.edtFacebookPixelID->textEdited(p.edtFacebookPixelID->text());
  EXPECT_EQ(FSite->GetFacebookPixelId(), "");
  EXPECT_FALSE(event->isEnabled());
}

} // namespace

} // namespace test_AdsPage
