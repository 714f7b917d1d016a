// "Social Buttons", offscreen on the fixture site: the site's six networks, the Open Graph
// warning and its way into the metadata dialog, and the sharing message of one topic.
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "fzvDialogMetaProps.h"
#include "fzvDialogShareButtons.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "zvFrameControls.h"
#include "zvModalDriver.h"
#include "topics/zvTopicsSiteFixture.h"

namespace test_ShareButtons {

namespace {

using ShareButtons = zvtest::TopicsSiteTest;
using zvtest::Ctl;

// The user sets a network's check box.
void Tick(QWidget& dlg, const char* name, bool on) {
  auto* box = Ctl<QCheckBox>(dlg, name);
  box->setChecked(on);
  // setChecked() changes the box without emitting clicked(), so the signal is sent by hand with
  // the same value. Without it a slot connected to clicked() would not run. click() would not do
  // instead, as it toggles the box rather than setting a given state.
  Q_EMIT box->clicked(on);
}

TEST_F(ShareButtons, FacebookWithoutOpenGraphWarnsUntilOpenGraphIsAdded) {
  OpenFixtureSite(false);
  TZvTopic* t = Topic("home");
  t->SetUseOGMeta(false);
  TZvDialogShareButtons dlg(nullptr, t);
  // Cleared first, so that the share box alone decides whether the warning shows in the steps
  // below.
  Tick(dlg, "chkFB", false);
  Tick(dlg, "chkFBShare", true);
  EXPECT_FALSE(Ctl<QGroupBox>(dlg, "pnlOGWarning")->isHidden());
  Tick(dlg, "chkFBShare", false);
  EXPECT_TRUE(Ctl<QGroupBox>(dlg, "pnlOGWarning")->isHidden());
  // The warning has to be up again before the loop, which checks whether it stays or goes.
  Tick(dlg, "chkFBShare", true);

  // Cancel in the metadata dialog keeps the warning; adding the tags there hides it.
  for (bool ok : {false, true}) {
    // The order matters, because both passes use the same dialog and topic: the Cancel pass must
    // leave Open Graph off and the warning shown, or the OK pass would have nothing to change.
    SCOPED_TRACE(ok);
    // The driver is set up before the click on "btnOG", since the metadata dialog has to be
    // answered while that click is still running.
    zvtest::ModalDriver driver({[ok](QWidget* w) {
      auto* meta = qobject_cast<TZvDialogMetaProps*>(w);
      // ASSERT_TRUE returns from this lambda only, not from the test; it keeps the lines below
      // from using a null pointer.
      ASSERT_TRUE(meta);
      EXPECT_TRUE(meta->PageShown(TZvMetaPage::OpenGraph));
      EXPECT_FALSE(meta->PageShown(TZvMetaPage::Head));
      EXPECT_EQ(meta->windowTitle(), "Open Graph");
      // Ticked in both passes, so the Cancel pass also shows that a ticked box is dropped and the
      // topic still answers false.
      Ctl<QCheckBox>(*meta, "chkUseOG")->setChecked(true);
      (ok ? Ctl<QPushButton>(*meta, "btnOK") : Ctl<QPushButton>(*meta, "btnCancel"))->click();
    }});
    Ctl<QPushButton>(dlg, "btnOG")->click();
    EXPECT_EQ(Ctl<QGroupBox>(dlg, "pnlOGWarning")->isHidden(), ok);
    EXPECT_EQ(t->GetUseOGMeta(), ok);
  }
}

TEST_F(ShareButtons, OKWritesTheNetworksForTheSiteAndTheMessageForTheTopic) {
  TZvSite& site = OpenFixtureSite(false);
  TZvTopic* album = Topic("pics");
  TZvDialogShareButtons dlg(nullptr, album);
  EXPECT_TRUE(Ctl<QCheckBox>(dlg, "chkFB")->isChecked());
  EXPECT_TRUE(Ctl<QCheckBox>(dlg, "chkTW")->isChecked());
  EXPECT_FALSE(Ctl<QCheckBox>(dlg, "chkLIN")->isChecked());
  EXPECT_TRUE(Ctl<QCheckBox>(dlg, "chkTW")->text().startsWith("X / "));
  // Facebook is left alone on purpose: one network is switched off, one on, and one must come
  // through OK unchanged.
  Ctl<QCheckBox>(dlg, "chkTW")->setChecked(false);
  Ctl<QCheckBox>(dlg, "chkLIN")->setChecked(true);
  // Chosen before the message is typed, as the check on the next line expects the edit's parent to
  // be enabled by then.
  Ctl<QRadioButton>(dlg, "rbtPOOne")->setChecked(true);
  EXPECT_TRUE(Ctl<QLineEdit>(dlg, "edtSharingMsg")->parentWidget()->isEnabled());
  Ctl<QLineEdit>(dlg, "edtSharingMsg")->setText("Look at this");
  Ctl<QPushButton>(dlg, "btnOK")->click();
  TXMLTag* buttons = site.XMLData()->FindTag("site.generalsharebuttons");
  ASSERT_TRUE(buttons);
  // Each default is the opposite of the value expected, so a value missing from the tag fails the
  // check: "twitter" would read as true, "linkedin" and "facebook" as false.
  EXPECT_FALSE(buttons->ReadBool("twitter", true));
  EXPECT_TRUE(buttons->ReadBool("linkedin", false));
  EXPECT_TRUE(buttons->ReadBool("facebook", false));
  // The network switches went into the site's XML, whereas the message belongs to the album the
  // dialog was opened for.
  EXPECT_EQ(album->GetShareButtonTitle(), "Look at this");
}

TEST_F(ShareButtons, APageKeepsItsMessageAndStoresTheAlignment) {
  OpenFixtureSite(false);
  TZvTopic* page = Topic("home");
  page->SetShareButtonTitle("Kept");
  // ShowShareButtonsDialog() makes the dialog itself and returns after it is closed, so the driver
  // must be in place before the call and do all the work on the dialog.
  zvtest::ModalDriver driver({[](QWidget* w) {
    auto* dlg = qobject_cast<TZvDialogShareButtons*>(w);
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(Ctl<QWidget>(*dlg, "pnlPageOption")->isHidden());
    EXPECT_EQ(Ctl<QComboBox>(*dlg, "cbxAlign")->currentIndex(), 1);
    // The option and the message are set by code although the option panel is hidden. OK must
    // still leave the page's own message alone, which the check for "Kept" proves.
    Ctl<QRadioButton>(*dlg, "rbtPOOne")->setChecked(true);
    Ctl<QLineEdit>(*dlg, "edtSharingMsg")->setText("Changed");
    // Moves from the index 1 checked above to index 2, which is stored in the page's XML as
    // "right".
    Ctl<QComboBox>(*dlg, "cbxAlign")->setCurrentIndex(2);
    Ctl<QPushButton>(*dlg, "btnOK")->click();
  }});
  ASSERT_TRUE(ShowShareButtonsDialog(nullptr, *page));
  EXPECT_EQ(page->GetShareButtonTitle(), "Kept");
  EXPECT_EQ(page->XMLData()->ReadString("general.share.align"), "right");
}

TEST_F(ShareButtons, EachNetworkShowsItsButtonInTheInterfaceLanguage) {
  // Has to come before the dialogs are made: the picture paths expected below all lie in this
  // folder.
  zvtest::InstallDataTree(QStringLiteral("templates/scripts/_design/img"),
                          ScriptsDir() + QStringLiteral("_design/img/"));
  OpenFixtureSite(false);
  const QString img = ScriptsDir() + QStringLiteral("_design/img/");
  // The names here, the files of a case, the pictures and the boxes are matched by index. A
  // network added to one list must be added at the same place in the other three.
  const char* const buttons[] = {"fblike", "fbshare", "tweet-x", "linkedin", "whatsapp", "pinterest"};
  struct Case {
    const char* lang;
    QStringList files; // in the order of buttons
  } cases[] = {
      {"en", {"fblike-en.png", "fbshare-en.png", "tweet-x.png", "linkedin-en.png", "whatsapp.png", "pinterest.png"}},
      {"de", {"fblike-de.png", "fbshare-de.png", "tweet-x.png", "linkedin-de.png", "whatsapp.png", "pinterest.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    // Set before the dialog is built, and each pass builds a new one, so no picture of the
    // language before is left in it.
    UseUILanguage(QString::fromLatin1(c.lang));
    TZvDialogShareButtons dlg(nullptr, Topic("home"));
    const QList<QLabel*> pictures = {Ctl<QLabel>(dlg, "imgFB"), Ctl<QLabel>(dlg, "imgFBShare"),
                                     Ctl<QLabel>(dlg, "imgTW"), Ctl<QLabel>(dlg, "imgLIN"),
                                     Ctl<QLabel>(dlg, "imgWA"), Ctl<QLabel>(dlg, "imgPI")};
    const QList<QCheckBox*> boxes = {Ctl<QCheckBox>(dlg, "chkFB"), Ctl<QCheckBox>(dlg, "chkFBShare"),
                                     Ctl<QCheckBox>(dlg, "chkTW"), Ctl<QCheckBox>(dlg, "chkLIN"),
                                     Ctl<QCheckBox>(dlg, "chkWA"), Ctl<QCheckBox>(dlg, "chkPI")};
    for (int i = 0; i < pictures.size(); ++i) {
      SCOPED_TRACE(buttons[i]);
      // For example, "fblike" with "de" gives "fblike-de.png", while "tweet-x" gives "tweet-x.png"
      // in both languages, as that picture has no language in its name.
      EXPECT_EQ(ShareButtonPicture(QString::fromLatin1(buttons[i]), QString::fromLatin1(c.lang)), img + c.files[i]);
      EXPECT_FALSE(pictures[i]->isHidden());
      // The label shows the picture at the file's own size, not scaled.
      EXPECT_EQ(pictures[i]->pixmap().size(), QImage(img + c.files[i]).size());
      EXPECT_EQ(pictures[i]->toolTip(), boxes[i]->text());
    }
  }
  // A language without pictures of its own takes the English ones; no picture at all, no label.
  EXPECT_EQ(ShareButtonPicture("fblike", "ar"), img + "fblike-en.png");
  // This picture has a single file for both languages, so with it gone there is no English one to
  // fall back on.
  QFile::remove(img + "pinterest.png");
  // The loop ended with German, so the language is set back before the last dialog is built.
  UseUILanguage(QStringLiteral("en"));
  TZvDialogShareButtons dlg(nullptr, Topic("home"));
  EXPECT_TRUE(Ctl<QLabel>(dlg, "imgPI")->isHidden());
}

} // namespace

} // namespace test_ShareButtons
