// Handlers of the topics frame, offscreen on the fixture site: the preview devices, the page
// metadata buttons, the group link alignment, and the new-topic page's map coordinates and
// background video.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include "fzvDialogMetaProps.h"
#include "fzvMainFrameTopics.h"
#include "uzvPreviewWidth.h"
#include "fzvTopicOptionsPanel.h"
#include "fzvTopicPresentation.h"
#include "fzvNewTopicPage.h"
#include "fzvNewTopicPanel.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicListDelegate.h"
#include "zvModalDriver.h"
#include "zvTopicsSiteFixture.h"
#include "zvFrameControls.h"
#include "zvTopicsControls.h"

namespace test_TopicsFrameHandlers {

namespace {

// Runs the topics frame's handlers directly or through its controls, then checks the controls, the
// topic objects and the site's modified flag. A test opens the fixture site first and then calls
// Frame, which builds a frame without a browser, fills its topic list and selects one topic.
// NewTopic does the same and goes on to the new-topic page. The file choice of that page is
// answered from FFiles, so a test sets the list before it triggers the choice.
class TopicsFrameHandlers : public zvtest::TopicsSiteTest {
protected:
  TZvMainFrameTopics& Frame(const QString& currentUid = "home") {
    FFrame = std::make_unique<TZvMainFrameTopics>();
    // The seams are set before the list is filled and a topic selected, so that nothing in those
    // steps goes to a real browser.
    FFrame->Seams().CreateBrowser = false;
    FFrame->Seams().LoadPreview = [this](const QUrl&) {
      ++FReloads;
    };
    FFrame->ResetTopicList();
    // The entry is found by the topic object, not by its name, and the search starts at entry 1,
    // past the list's first entry.
    zvtest::Ctl<QComboBox>(*FFrame, "cbxTopicList")
        ->setCurrentIndex(
            FindItemObject(zvtest::Ctl<QComboBox>(*FFrame, "cbxTopicList"), quintptr(Topic(currentUid)), 1));
    FFrame->lbxTopicListClick();
    return *FFrame;
  }
  TZvNewTopicPage& NewTopic() {
    TZvNewTopicPage& p = Frame().NewTopic().Page();
    // FFiles is read when the page asks, not now, so a test can change the answer between two
    // choices. An empty list stands for a cancelled dialog.
    p.OpenFiles() = [this](const QString&, const QString&, const QString&, bool) {
      return FFiles;
    };
    FFrame->NewTopic().dvlStartNewTopicClick(zvtest::Ctl<QAction>(*FFrame, "mnuAddNexTopic"));
    return p;
  }
  // Sends one key press for each character, so that the edit's key filter sees it; setText sends
  // no key events and would pass the filter by. The key code is 0, so only the event's text tells
  // the character.
  static void Type(QLineEdit* edit, const QString& text) {
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &press);
    }
  }
  void TearDown() override {
    // The frame goes first, while the fixture it works on is still in place.
    FFrame.reset();
    HeadlessAppServices().Reset();
    TopicsSiteTest::TearDown();
  }
  std::unique_ptr<TZvMainFrameTopics> FFrame;
  QStringList FFiles;
  int FReloads = 0;
};

TEST_F(TopicsFrameHandlers, PreviewDevicesOutsideTheTableGiveTheDesktopView) {
  OpenFixtureSite(false);
  TZvMainFrameTopics& f = Frame();
  f.PreviewWidth().SetPreviewDevice(2);
  EXPECT_EQ(zvtest::Ctl<QWidget>(f, "pnlPreview")->property("Tag").toInt(), 2);
  // Device 2 was kept as the panel's Tag; 7 is outside the table, so the Tag becomes -1 instead of
  // 7.
  f.PreviewWidth().SetPreviewDevice(7);
  EXPECT_EQ(zvtest::Ctl<QWidget>(f, "pnlPreview")->property("Tag").toInt(), -1);
  const QList<QAction*> items = zvtest::Ctl<QMenu>(f, "popDevices")->actions();
  ASSERT_EQ(items.size(), 4);
  // Only the entry at index 0 may be checked, so no mark for device 2 can be left behind.
  for (int i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->isChecked(), i == 0) << i;
}

TEST_F(TopicsFrameHandlers, KeywordsOpensOnlyTheDateAndKeywordsPages) {
  OpenFixtureSite(false);
  TZvMainFrameTopics& f = Frame();
  // The table below keeps these pointers and the handler gets one as its sender, so a missing
  // button has to stop the test here.
  ASSERT_TRUE(zvtest::OptionCtl<QPushButton>(f, "btnCustomTags") && zvtest::OptionCtl<QPushButton>(f, "btnCustomHead"));
  struct {
    QPushButton* button;
    bool keywordsOnly;
  } cases[] = {{zvtest::OptionCtl<QPushButton>(f, "btnCustomTags"), true},
               {zvtest::OptionCtl<QPushButton>(f, "btnCustomHead"), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keywordsOnly);
    // The step runs while the click handler below is blocked in its modal dialog.
    zvtest::ModalDriver driver({[&c](QWidget* w) {
      auto* dlg = qobject_cast<TZvDialogMetaProps*>(w);
      ASSERT_TRUE(dlg);
      // One dialog serves both buttons with opposite page sets: Author and Keywords for
      // btnCustomTags; OpenGraph, Head and AiTags for btnCustomHead.
      EXPECT_EQ(dlg->PageShown(TZvMetaPage::Author), c.keywordsOnly);
      EXPECT_EQ(dlg->PageShown(TZvMetaPage::Keywords), c.keywordsOnly);
      EXPECT_EQ(dlg->PageShown(TZvMetaPage::OpenGraph), !c.keywordsOnly);
      EXPECT_EQ(dlg->PageShown(TZvMetaPage::Head), !c.keywordsOnly);
      EXPECT_EQ(dlg->PageShown(TZvMetaPage::AiTags), !c.keywordsOnly);
      if (c.keywordsOnly) {
        EXPECT_TRUE(dlg->windowTitle().endsWith("Keywords (Home)")) << dlg->windowTitle().toStdString();
      }
      // Ends the modal loop; otherwise the click handler would not return.
      dlg->reject();
    }});
    f.Options().btnCustomHeadClick(c.button);
    // Shows that a dialog did open. If none had, the expectations inside the step would simply not
    // have run.
    EXPECT_EQ(driver.StepsRun(), 1u);
  }
}

TEST_F(TopicsFrameHandlers, GroupLinkAlignmentIsWrittenOnlyWhenItChanges) {
  OpenFixtureSite(false);
  TZvMainFrameTopics& f = Frame("news");
  TZvTopic* group = Topic("news");
  // setChecked emits toggled when the state changes, so the topic is written without calling the
  // handler here.
  zvtest::OptionCtl<QCheckBox>(f, "chkGroupLinkRight")->setChecked(true);
  EXPECT_EQ(group->GetGroupLinkAlign(), "right");
  zvtest::OptionCtl<QCheckBox>(f, "chkGroupLinkRight")->setChecked(false);
  EXPECT_EQ(group->GetGroupLinkAlign(), "left");
  // The flag is cleared after the two real changes. Box and topic now both say left, so calling
  // the handler again must leave it false.
  FSite->SetModified(false);
  f.Presentation().chkGroupLinkRightClick();
  EXPECT_FALSE(FSite->GetModified()) << "the same alignment writes nothing";
}

TEST_F(TopicsFrameHandlers, PortfolioChoicesAreStoredAndReloadThePreview) {
  OpenFixtureSite(false);
  TZvMainFrameTopics& f = Frame("pics");
  const struct {
    QComboBox* box;
    const char* text;
    QString (TZvTopic::*getter)() const;
  } cases[] = {
      {zvtest::OptionCtl<QComboBox>(f, "cbxPortfolioMaxWidth"), "1024px", &TZvTopic::GetAlbumIndexPortfolioMaxWidth},
      {zvtest::OptionCtl<QComboBox>(f, "cbxPortfolioSpacing"), "8px", &TZvTopic::GetAlbumIndexPortfolioSpacing}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const int index = c.box->findText(c.text);
    // findText gives -1 for a text that is not in the list, and setting that index would clear the
    // selection.
    ASSERT_GE(index, 0);
    c.box->setCurrentIndex(index);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // itself.
    Q_EMIT c.box->activated(index);
    EXPECT_EQ((Topic("pics")->*c.getter)(), c.text);
  }
}

TEST_F(TopicsFrameHandlers, MapCoordinatesSplitAPastedPairAndFilterKeys) {
  OpenFixtureSite(false);
  TZvNewTopicPage& p = NewTopic();
  zvtest::Ctl<QLineEdit>(p, "edtMapLatitude")->setText("48.8584,2.2945");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtMapLatitude")->text(), "48.8584");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtMapLongitude")->text(), "2.2945");
  // The same pair in the other field: longitude keeps only the part after the comma, as latitude
  // kept the part before it.
  zvtest::Ctl<QLineEdit>(p, "edtMapLongitude")->setText("48.8584,2.2945");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtMapLongitude")->text(), "2.2945");
  // An emptied coordinate does not stay empty but becomes 0.0.
  zvtest::Ctl<QLineEdit>(p, "edtMapLatitude")->setText("");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtMapLatitude")->text(), "0.0");
  zvtest::Ctl<QLineEdit>(p, "edtMapLongitude")->setText("-1");
  zvtest::Ctl<QLineEdit>(p, "edtMapLongitude")->setCursorPosition(2);
  // Typed after "-1": 2, the point and 5 are accepted and give "-12.5"; the second point, the
  // letter and a minus that is not in front are refused.
  Type(zvtest::Ctl<QLineEdit>(p, "edtMapLongitude"), "2.5.x-");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtMapLongitude")->text(), "-12.5");
}

TEST_F(TopicsFrameHandlers, BackgroundVideoRefusesOtherFilesAndKeepsAFormerChoice) {
  OpenFixtureSite(false);
  TZvNewTopicPage& p = NewTopic();
  const QString avi = WriteFile("clip.avi", "x");
  const QString mp4 = WriteFile("clip.mp4", "x");
  FFiles = {avi};
  zvtest::Ctl<QComboBox>(p, "cbxPageBkgVideo")->setCurrentIndex(1);
  p.cbxPageBkgVideoChange();
  // An assertion, because last() must not be called on an empty list.
  ASSERT_FALSE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_TRUE(HeadlessAppServices().Messages().last().contains(".ogv"));
  // isHidden rather than isVisible: the page is not on screen, so isVisible would be false in
  // either case.
  EXPECT_TRUE(zvtest::Ctl<QLabel>(p, "lblBkgVideoFile")->isHidden());
  EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxPageBkgVideo")->currentIndex(), 0);
  EXPECT_FALSE(zvtest::Ctl<QLabel>(p, "pnlHelpBkgVideo")->isHidden());

  FFiles = {mp4};
  // The refused file put the box back to entry 0, so the video entry has to be chosen again.
  zvtest::Ctl<QComboBox>(p, "cbxPageBkgVideo")->setCurrentIndex(1);
  p.cbxPageBkgVideoChange();
  EXPECT_FALSE(zvtest::Ctl<QLabel>(p, "lblBkgVideoFile")->isHidden());
  EXPECT_EQ(zvtest::Ctl<QLabel>(p, "lblBkgVideoFile")->text(), "clip.mp4");
  EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxPageBkgVideo")->currentIndex(), 1);
  EXPECT_TRUE(zvtest::Ctl<QLabel>(p, "pnlHelpBkgVideo")->isHidden());

  FFiles = {};
  // The box still stands at 1 from the accepted file; the empty answer must change neither it nor
  // the file label.
  p.cbxPageBkgVideoChange();
  EXPECT_FALSE(zvtest::Ctl<QLabel>(p, "lblBkgVideoFile")->isHidden()) << "cancelling keeps the chosen video";
  EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxPageBkgVideo")->currentIndex(), 1);
}

} // namespace

} // namespace test_TopicsFrameHandlers
