// "Social Buttons", offscreen on the fixture site: the site's six networks, the Open Graph
// warning and its way into the metadata dialog, and the sharing message of one topic.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "fzvDialogMetaProps.h"
#include "fzvDialogShareButtons.h"
#include "sDVXML.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "zvModalDriver.h"
#include "topics/zvTopicsSiteFixture.h"

namespace test_ShareButtons {

namespace {

using ShareButtons = zvtest::TopicsSiteTest;

TEST_F(ShareButtons, FacebookWithoutOpenGraphWarnsUntilOpenGraphIsAdded) {
  OpenFixtureSite(false);
  TZvTopic* t = Topic("home");
  t->SetUseOGMeta(false);
  TZvDialogShareButtons dlg(nullptr, t);
  dlg.chkFB->setChecked(false);
  dlg.chkFBShare->setChecked(true);
  dlg.chkFBClick();
  EXPECT_FALSE(dlg.pnlOGWarning->isHidden());
  dlg.chkFBShare->setChecked(false);
  dlg.chkFBClick();
  EXPECT_TRUE(dlg.pnlOGWarning->isHidden());
  dlg.chkFBShare->setChecked(true);
  dlg.chkFBClick();

  // Cancel in the metadata dialog keeps the warning; adding the tags there hides it.
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    zvtest::ModalDriver driver({[ok](QWidget* w) {
      auto* meta = qobject_cast<TZvDialogMetaProps*>(w);
      ASSERT_TRUE(meta);
      EXPECT_TRUE(meta->PageShown(meta->tabOG));
      EXPECT_FALSE(meta->PageShown(meta->tabHEAD));
      EXPECT_EQ(meta->windowTitle(), "Open Graph");
      meta->chkUseOG->setChecked(true);
      (ok ? meta->btnOK : meta->btnCancel)->click();
    }});
    dlg.btnOG->click();
    EXPECT_EQ(dlg.pnlOGWarning->isHidden(), ok);
    EXPECT_EQ(t->GetUseOGMeta(), ok);
  }
}

TEST_F(ShareButtons, OKWritesTheNetworksForTheSiteAndTheMessageForTheTopic) {
  TZvSite& site = OpenFixtureSite(false);
  TZvTopic* album = Topic("pics");
  TZvDialogShareButtons dlg(nullptr, album);
  EXPECT_TRUE(dlg.chkFB->isChecked());
  EXPECT_TRUE(dlg.chkTW->isChecked());
  EXPECT_FALSE(dlg.chkLIN->isChecked());
  EXPECT_TRUE(dlg.chkTW->text().startsWith("X / "));
  dlg.chkTW->setChecked(false);
  dlg.chkLIN->setChecked(true);
  dlg.rbtPOOne->setChecked(true);
  EXPECT_TRUE(dlg.edtSharingMsg->parentWidget()->isEnabled());
  dlg.edtSharingMsg->setText("Look at this");
  dlg.btnOK->click();
  TXMLTag* buttons = site.XMLData()->FindTag("site.generalsharebuttons");
  ASSERT_TRUE(buttons);
  EXPECT_FALSE(buttons->ReadBool("twitter", true));
  EXPECT_TRUE(buttons->ReadBool("linkedin", false));
  EXPECT_TRUE(buttons->ReadBool("facebook", false));
  EXPECT_EQ(album->GetShareButtonTitle(), "Look at this");
}

TEST_F(ShareButtons, APageKeepsItsMessageAndStoresTheAlignment) {
  OpenFixtureSite(false);
  TZvTopic* page = Topic("home");
  page->SetShareButtonTitle("Kept");
  zvtest::ModalDriver driver({[](QWidget* w) {
    auto* dlg = qobject_cast<TZvDialogShareButtons*>(w);
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(dlg->pnlPageOption->isHidden());
    EXPECT_EQ(dlg->cbxAlign->currentIndex(), 1);
    dlg->rbtPOOne->setChecked(true);
    dlg->edtSharingMsg->setText("Changed");
    dlg->cbxAlign->setCurrentIndex(2);
    dlg->btnOK->click();
  }});
  ASSERT_TRUE(ShowShareButtonsDialog(nullptr, *page));
  EXPECT_EQ(page->GetShareButtonTitle(), "Kept");
  EXPECT_EQ(page->XMLData()->ReadString("general.share.align"), "right");
}

} // namespace

} // namespace test_ShareButtons
