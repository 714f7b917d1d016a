// The social buttons of the theme pages: the custom links' names, order and deletion, the
// icon check that clears a network the button set has no icon for, and which changes
// regenerate the share box of the preview.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>

#include "uzvShareLinks.h"
#include "zvThemeFrameFixture.h"

namespace test_ThemeSocial {

namespace {

class ThemeSocial : public zvtest::ThemeFrameTest {
protected:
  void SetUp() override {
    ThemeFrameTest::SetUp();
    FSite->XMLData()->DeleteTag("site.themedata.sharebox");
    FFrame->LoadThemeTabs();
    // Forgets the messages shown so far (and the open site, given back).
    HeadlessAppServices().Reset();
    AppServices().SetCurrentSite(FSite.get());
    FView.Scripts.clear();
  }
  QCheckBox* Box(const char* net) const { return Tabs().chkSL[size_t(ShareNetworkIndex(net))]; }
  QLineEdit* Edit(const char* net) const { return Tabs().edtSL[size_t(ShareNetworkIndex(net))]; }
  QStringList LinkNames() {
    QStringList names;
    for (TXMLTag* link : CustomLinks(*FSite)) names << link->ReadString("name");
    return names;
  }
  bool Regenerated() const { return FView.Scripts.join('\n').contains("#sharebox"); }
};

TEST_F(ThemeSocial, CustomLinksAreNamedByTheirCountAndKeepTheListsOrder) {
  QListWidget* list = Tabs().lbxSLCustList;
  ASSERT_EQ(list->count(), 0);
  EXPECT_TRUE(Tabs().gbxSLCustProps->isHidden());
  FFrame->imgSLCustAddClick();
  EXPECT_EQ(LinkNames(), QStringList{"Custom 1"});
  EXPECT_EQ(list->currentItem()->text(), "Custom 1");
  EXPECT_EQ(Tabs().edtSLCustName->text(), "Custom 1");
  EXPECT_FALSE(Tabs().gbxSLCustProps->isHidden());
  EXPECT_TRUE(Regenerated());
  FFrame->imgSLCustDelClick();
  EXPECT_TRUE(LinkNames().isEmpty());
  EXPECT_EQ(list->count(), 0);
  EXPECT_TRUE(Tabs().imgSLCustDel->isHidden());
  FFrame->imgSLCustAddClick();
  FFrame->imgSLCustAddClick();
  EXPECT_EQ(LinkNames(), (QStringList{"Custom 1", "Custom 2"}));

  // Renaming writes the element and the list; moving exchanges both, the ends stay.
  Tabs().edtSLCustName->setText("Mastodon");
  FFrame->edtSLCustNameChange();
  EXPECT_EQ(list->item(1)->text(), "Mastodon");
  FFrame->imgSLCustMoveDownClick();
  EXPECT_EQ(LinkNames(), (QStringList{"Custom 1", "Mastodon"}));
  FFrame->imgSLCustMoveUpClick();
  EXPECT_EQ(LinkNames(), (QStringList{"Mastodon", "Custom 1"}));
  EXPECT_EQ(list->item(0)->text(), "Mastodon");
  EXPECT_EQ(list->currentRow(), 0);
  FFrame->imgSLCustMoveUpClick();
  EXPECT_EQ(LinkNames(), (QStringList{"Mastodon", "Custom 1"}));
  // Deleting the first selects the new first.
  FFrame->imgSLCustDelClick();
  EXPECT_EQ(LinkNames(), QStringList{"Custom 1"});
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_TRUE(FSite->FModified);
}

TEST_F(ThemeSocial, NetworkWithoutItsIconIsClearedWithOneMessage) {
  for (const QString& dir : {Theme().ThemeDirData(), Theme().WorkDir()}) QFile::remove(dir + "zv-share-linkedin.png");
  Box("linkedin")->setChecked(true);
  EXPECT_FALSE(Box("linkedin")->isChecked());
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages()[0].contains("LinkedIn")) << HeadlessAppServices().Messages()[0].toStdString();
  EXPECT_EQ(SiteValue("site.themedata.sharebox.linkedin.enabled"), "0");
  // With its icon it stays.
  QFile icon(Theme().WorkDir() + "zv-share-linkedin.png");
  ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
  icon.close();
  Box("linkedin")->setChecked(true);
  EXPECT_TRUE(Box("linkedin")->isChecked());
  EXPECT_EQ(SiteValue("site.themedata.sharebox.linkedin.enabled"), "1");
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 1);
}

TEST_F(ThemeSocial, AccountsAreWrittenWithoutRegeneratingTheShareBox) {
  Edit("facebook")->setText("bakery.page");
  FFrame->chkSLChange(Edit("facebook"));
  EXPECT_EQ(SiteValue("site.themedata.sharebox.facebook.account"), "bakery.page");
  // All seven are written, with the defaults of the boxes.
  EXPECT_EQ(SiteValue("site.themedata.sharebox.instagram.enabled"), "0");
  EXPECT_EQ(SiteValue("site.themedata.sharebox.email.enabled"), "1");
  EXPECT_FALSE(Regenerated());
  Box("twitter")->setChecked(false);
  EXPECT_EQ(SiteValue("site.themedata.sharebox.twitter.enabled"), "0");
  EXPECT_TRUE(Regenerated());
}

TEST_F(ThemeSocial, QuickFacebookKeepsTheOtherNetworksAndTheAnimation) {
  TXMLTag* box = FSite->XMLData()->FindTag("site.themedata.sharebox", true);
  box->WriteBool("linkedin.enabled", true);
  box->WriteBool("email.enabled", false);
  Theme().SetSharedLinks(TZvShareLinks{}, "tilt-l");
  FFrame->LoadThemeTabs();
  FView.Scripts.clear();
  Tabs().chkSLFacebookQ->setChecked(false);
  EXPECT_EQ(SiteValue("site.themedata.sharebox.facebook.enabled"), "0");
  EXPECT_EQ(SiteValue("site.themedata.sharebox.linkedin.enabled"), "1");
  EXPECT_EQ(SiteValue("site.themedata.sharebox.email.enabled"), "0");
  EXPECT_EQ(Theme().GetShareLinksAnim(), "tilt-l");
  EXPECT_TRUE(Regenerated());
  // Typing the account regenerates nothing.
  FView.Scripts.clear();
  Tabs().edtSLTwitterQ->setText("@bakery");
  FFrame->chkSLChangeQ(Tabs().edtSLTwitterQ);
  EXPECT_EQ(SiteValue("site.themedata.sharebox.twitter.account"), "@bakery");
  EXPECT_FALSE(Regenerated());
}

} // namespace

} // namespace test_ThemeSocial
