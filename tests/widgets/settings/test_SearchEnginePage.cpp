// The search field page of the settings frame: the kind a site shows (a catalogue search needs
// prices), the result limit, the options each kind enables, what each control writes, the shop
// scripts written again at once, and the event boxes that follow the analytics codes.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include "fzvSettingsGooglePage.h"
#include "fzvSettingsSearchEnginePage.h"
#include "sDVLabel.h"
#include "uzvSettingsSeoLogic.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvSettingsFrameFixture.h"

namespace test_SearchEnginePage {

using zvtest::SettingsFrameTest;

namespace {

class SearchEnginePage : public SettingsFrameTest {
protected:
  // The authored site with a catalogue (its topics use no prices).
  void UseCatalogueSite() {
    AppServices().SetCurrentSite(nullptr);
    FSite = std::make_unique<TZvSite>(CopySite(QStringLiteral("sitefiles")) + QStringLiteral("site14.xml"), true);
    AppServices().SetCurrentSite(FSite.get());
  }
  TZvTopic* Topic(const QString& uid) const { return FSite->GetTopicFromUID(uid); }
  TZvSettingsSearchEnginePage& Page() {
    FSite->SetModified(false);
    TZvMainFrameSettings& f = MakeFrame();
    f.OnActivate(true, 0);
    return *f.tabSearchEngine;
  }
  static void Pick(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
  }
  static QStringList Messages() { return HeadlessAppServices().Messages(); }
};

TEST_F(SearchEnginePage, KindShownFollowsPrices) {
  UseCatalogueSite();
  FSite->SetSE_Type("catalog");
  FSite->SetModified(false);
  const QByteArray xml = SiteXml();
  {
    // No topic uses prices: the stored catalogue search reads as the basic one.
    TZvSettingsSearchEnginePage& p = Page();
    EXPECT_TRUE(p.rbtSE1->isChecked());
    EXPECT_FALSE(p.rbtSE2->isEnabled());
    EXPECT_EQ(p.pgcSEResultOptions->currentWidget(), p.tabSEResults);
    EXPECT_TRUE(p.rbtSE1->font().bold());
    EXPECT_EQ(FSite->GetSE_Type(), "basic");
    EXPECT_EQ(SiteValues(), ValuesOf(xml));
    EXPECT_FALSE(FSite->GetModified());
  }
  // With prices the catalogue search shows its own options.
  Topic("Catal001")->SetUsePrice(true);
  TZvSettingsSearchEnginePage& p = Page();
  EXPECT_TRUE(p.rbtSE2->isChecked());
  EXPECT_TRUE(p.rbtSE2->isEnabled());
  EXPECT_TRUE(p.rbtSE2->font().bold());
  EXPECT_FALSE(p.rbtSE1->font().bold());
  EXPECT_EQ(p.pgcSEResultOptions->currentWidget(), p.tabSE2Results);
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
  EXPECT_FALSE(FSite->GetModified());
  // Each button stores its kind.
  const struct {
    QRadioButton* button;
    const char* kind;
  } cases[] = {{p.rbtSENone, "none"}, {p.rbtSE1, "basic"}, {p.rbtSE2, "catalog"}};
  for (const auto& c : cases) {
    c.button->click();
    EXPECT_EQ(FSite->GetSE_Type(), c.kind);
  }
}

TEST_F(SearchEnginePage, CatalogueSearchWithoutCatalogueWarns) {
  UseCatalogueSite();
  // Prices on a page, and the only catalogue under construction.
  Topic("About001")->SetUsePrice(true);
  Topic("Catal001")->SetUnderConstruction(true);
  FSite->SetSE_Type("catalog");
  TZvSettingsSearchEnginePage& p = Page();
  EXPECT_TRUE(p.rbtSE2->isChecked());
  ASSERT_EQ(Messages().size(), 1);
  EXPECT_TRUE(Messages().first().contains("Your website does not contain any catalog yet!"));
  // The choice stays; a kind already shown warns no more at the next fill.
  EXPECT_EQ(FSite->GetSE_Type(), "catalog");
  FFrame->FSkipOnActivate = false;
  FFrame->OnActivate(true, 0);
  EXPECT_EQ(Messages().size(), 1);
}

TEST_F(SearchEnginePage, ResultLimit) {
  UseCatalogueSite();
  Topic("Catal001")->SetUsePrice(true);
  FSite->SetSE_Type("catalog");
  {
    TZvSettingsSearchEnginePage& p = Page();
    EXPECT_FALSE(p.chkSEMaxResults->isChecked());
    EXPECT_EQ(p.edtSEMaxResults->text(), "12");
    EXPECT_FALSE(p.edtSEMaxResults->isEnabled());
    EXPECT_FALSE(p.lblSEMaxResults->isEnabled());
  }
  TZvSettingsSearchEnginePage& p = Page();
  const struct {
    bool limited;
    const char* text;
    int stored;
  } cases[] = {
      {true, "", 12}, {true, "30", 30}, {false, "30", -1}, {true, "0", 0}, {true, "5", 5}, {false, "", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    if (p.chkSEMaxResults->isChecked() != c.limited) p.chkSEMaxResults->click();
    p.edtSEMaxResults->setText(c.text);
    EXPECT_EQ(FSite->GetSE_MaxResults(), c.stored);
    EXPECT_EQ(p.edtSEMaxResults->text(), c.text) << "the edit keeps its text";
    EXPECT_EQ(p.edtSEMaxResults->isEnabled(), c.limited);
    EXPECT_EQ(p.lblSEMaxResults->isEnabled(), c.limited);
  }
  // Digits only.
  p.edtSEMaxResults->clear();
  p.edtSEMaxResults->insert("4x");
  EXPECT_EQ(p.edtSEMaxResults->text(), "");
  // A stored limit is shown at the next fill.
  FSite->SetSE_MaxResults(25);
  TZvSettingsSearchEnginePage& again = Page();
  EXPECT_TRUE(again.chkSEMaxResults->isChecked());
  EXPECT_EQ(again.edtSEMaxResults->text(), "25");
  EXPECT_TRUE(again.edtSEMaxResults->isEnabled());
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(SearchEnginePage, NoSearchDisablesEveryResultOption) {
  UseCatalogueSite();
  Topic("Catal001")->SetUsePrice(true);
  FSite->SetSE_Type("catalog");
  TZvSettingsSearchEnginePage& p = Page();
  p.chkSEMaxResults->setChecked(false);
  const auto options = [&p] {
    QList<QWidget*> all;
    for (QWidget* page : {p.tabSEResults, p.tabSE2Results})
      for (QWidget* w : page->findChildren<QWidget*>())
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w)) all << w;
    return all;
  };
  ASSERT_GE(options().size(), 17);
  p.rbtSENone->click();
  EXPECT_TRUE(p.rbtSENone->font().bold());
  for (QWidget* w : options()) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  p.rbtSE2->click();
  for (QWidget* w : options()) {
    // The limit edit follows its box, the cart box the site's cart.
    const bool expected = w != p.edtSEMaxResults && w != p.chkSEUseCart;
    EXPECT_EQ(w->isEnabled(), expected) << w->objectName().toStdString();
  }
  p.chkSEMaxResults->click();
  EXPECT_TRUE(p.edtSEMaxResults->isEnabled());
  p.rbtSENone->click();
  EXPECT_FALSE(p.edtSEMaxResults->isEnabled());
  p.rbtSE1->click();
  EXPECT_TRUE(p.chkSEBoldLinks->isEnabled());
  EXPECT_EQ(p.pgcSEResultOptions->currentWidget(), p.tabSEResults);
}

TEST_F(SearchEnginePage, ControlsWriteTheirSettings) {
  UseCatalogueSite();
  Topic("Catal001")->SetUsePrice(true);
  FSite->SetSE_Type("catalog");
  TZvSettingsSearchEnginePage& p = Page();
  int regenerated = 0;
  p.FRegenerateCartFiles = [&](TZvSite&) { ++regenerated; };
  struct Case {
    QCheckBox* box;
    bool (TZvSite::*get)() const;
    int regenerates;
  } cases[] = {
      {p.chkSEDisplayInfoLine, &TZvSite::GetSE_DisplayInfoLine, 0},
      {p.chkSEBoldLinks, &TZvSite::GetSE_BoldLinks, 0},
      {p.chkSEAllWordsOnly, &TZvSite::GetSE_AllWordsOnly, 0},
      {p.chkSEAllWordsOnly2, &TZvSite::GetSE_AllWordsOnly, 0},
      {p.chkSEFastSearch, &TZvSite::GetSE_UseFastSearch, 0},
      {p.chkSECatalogDisplay, &TZvSite::GetSE_UseCatalogDisplay, 1},
      {p.chkSEUseCart, &TZvSite::GetSE_UseCart, 1},
      {p.chkSE2ShowReferences, &TZvSite::GetSE2_ShowReferences, 0},
      {p.chkSE2UseCatalogFilter, &TZvSite::GetSE2_UseCatalogFilter, 0},
      {p.chkSE2OrderByPrice, &TZvSite::GetSE2_OrderByPrice, 0},
      {p.chkSE2MinPriceFilter, &TZvSite::GetSE2_UseMinPriceFilter, 0},
      {p.chkSE2MaxPriceFilter, &TZvSite::GetSE2_UseMaxPriceFilter, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box->objectName().toStdString());
    for (int round = 0; round < 2; ++round) {
      regenerated = 0;
      FSite->SetModified(false);
      c.box->setChecked(!c.box->isChecked());
      EXPECT_EQ(((*FSite).*c.get)(), c.box->isChecked());
      EXPECT_TRUE(FSite->GetModified());
      EXPECT_EQ(regenerated, c.regenerates);
    }
  }
  // The two all-words boxes share their setting; the other shows it at the next fill.
  p.chkSEAllWordsOnly2->setChecked(true);
  EXPECT_TRUE(FSite->GetSE_AllWordsOnly());
  EXPECT_TRUE(Page().chkSEAllWordsOnly->isChecked());
}

TEST_F(SearchEnginePage, ListsWriteTheirValues) {
  UseCatalogueSite();
  Topic("Catal001")->SetUsePrice(true);
  FSite->SetSE_Type("catalog");
  TZvSettingsSearchEnginePage* p = &Page();
  EXPECT_EQ(p->cbxSE2DefaultSort->currentIndex(), 2);
  const char* orders[] = {"price_inc", "price_dec", "catalog_order"};
  for (int i : {0, 1, 2}) {
    Pick(p->cbxSE2DefaultSort, i);
    EXPECT_EQ(FSite->GetSE2_DefaultOrder(), orders[i]);
    // A new frame shows the stored order.
    p = &Page();
    EXPECT_EQ(p->cbxSE2DefaultSort->currentIndex(), i);
  }
  TZvSettingsSearchEnginePage& q = Page();
  for (int i : {1, 0}) {
    Pick(q.cbxSE2FormPos, i);
    EXPECT_EQ(FSite->GetSE2_IsAside(), i == 0);
    Pick(q.cbxSE2ImgSize, i);
    EXPECT_EQ(FSite->GetSE2_UseSmallImages(), i == 0);
  }
  // An unknown stored order shows "no sort".
  FSite->SetSE2_DefaultOrder("random");
  EXPECT_EQ(Page().cbxSE2DefaultSort->currentIndex(), 2);
}

// The cart box is offered only on a site that sells through the cart, with products shown as in
// the catalogues; its change writes the shop scripts into the output folder at once.
TEST_F(SearchEnginePage, CartOptionAndShopScripts) {
  UseCatalogueSite();
  Topic("Catal001")->SetUsePrice(true);
  FSite->SetSE_Type("catalog");
  {
    TZvSettingsSearchEnginePage& p = Page();
    EXPECT_TRUE(p.chkSECatalogDisplay->isChecked());
    EXPECT_FALSE(p.chkSEUseCart->isEnabled());
    FFrame->OnSubMenuClick(FFrame->MenuButton("dvlSearchEngine"));
    EXPECT_FALSE(p.chkSEUseCart->isEnabled());
  }
  Topic("Catal001")->SetUseCart(true);
  TZvSettingsSearchEnginePage& p = Page();
  EXPECT_TRUE(p.chkSEUseCart->isEnabled());
  const QString shop = FSite->FDirOutput + QStringLiteral("_zvsc/");
  QDir(shop).removeRecursively();
  p.chkSEUseCart->click();
  EXPECT_FALSE(FSite->GetSE_UseCart());
  EXPECT_TRUE(QFileInfo(shop + QStringLiteral("index.html")).isFile()) << shop.toStdString();
  p.chkSECatalogDisplay->click();
  EXPECT_FALSE(p.chkSEUseCart->isEnabled());
  p.chkSECatalogDisplay->click();
  EXPECT_TRUE(p.chkSEUseCart->isEnabled());
}

TEST_F(SearchEnginePage, EventTrackingFollowsTheCodes) {
  FSite->SetUseGoogleAnalytics_SE_Events(true);
  TZvSettingsSearchEnginePage& p = Page();
  EXPECT_EQ(p.chkSEEventGA->text(), "Event tracking of \"Search\" with Google Analytics");
  EXPECT_EQ(p.chkSEEventFBPixel->text(), "Event tracking of \"Search\" with Facebook Pixel");
  EXPECT_TRUE(p.htmSEEventGA->Markup().contains("<a:dummy>Google Services</a>")) << p.htmSEEventGA->Markup().toStdString();
  EXPECT_FALSE(p.chkSEEventGA->isEnabled());
  EXPECT_FALSE(p.chkSEEventGA->isChecked());
  EXPECT_FALSE(p.chkSEEventFBPixel->isEnabled());
  // A code typed on the analytics page enables the box at once.
  TZvSettingsGooglePage& g = *FFrame->tabGoogle;
  g.edtGoogleAnalyticsCode->setText("G-ABC123");
  EXPECT_TRUE(p.chkSEEventGA->isEnabled());
  p.chkSEEventGA->click();
  EXPECT_TRUE(FSite->GetUseGoogleAnalytics_SE_Events());
  g.edtGoogleUACode->setText("UA-1");
  g.edtGoogleAnalyticsCode->clear();
  EXPECT_TRUE(p.chkSEEventGA->isEnabled());
  g.edtGoogleUACode->clear();
  EXPECT_FALSE(p.chkSEEventGA->isEnabled());
  // At the next fill the box also reads unchecked.
  TZvSettingsSearchEnginePage& again = Page();
  EXPECT_FALSE(again.chkSEEventGA->isChecked());
  // A pixel id enables the other box.
  FSite->SetFacebookPixelId("123456");
  EXPECT_TRUE(Page().chkSEEventFBPixel->isEnabled());
}

TEST_F(SearchEnginePage, NoteLinksOpenTheirPages) {
  TZvSettingsSearchEnginePage& p = Page();
  Q_EMIT p.htmSEEventGA->linkActivated("dummy");
  EXPECT_EQ(ShownSheet(), "tabGoogle");
  Q_EMIT p.htmSEEventFBPixel->linkActivated("dummy");
  EXPECT_EQ(ShownSheet(), "tabAdvertising");
}

TEST(SearchEnginePageTexts, CaptionsCutFromTranslations) {
  EXPECT_EQ(SearchEventCaption("Suivi \"%s\" avec %s", "Recherche", "%s Analytics"), "Suivi \"Recherche\" avec %s Analytics");
  EXPECT_EQ(SearchEventNote("Disable the captcha (see \"Options > Security\" step)", "Security", "Advertising"),
            "(see \"Options › <a:dummy>Advertising</a>\" step)");
  EXPECT_EQ(SearchEventNote("No parentheses", "Security", "Advertising"), "");
}

} // namespace

} // namespace test_SearchEnginePage
