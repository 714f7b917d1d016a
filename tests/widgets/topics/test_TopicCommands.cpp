// Deleting and ungrouping topics from the topic panel, offscreen on the fixture site without
// the browser: the question asked, what the site keeps, and what the frame shows afterwards.
#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include "fzvDialogDeleteTopicGroup.h"
#include "fzvDialogSME.h"
#include "fzvMainFrameTopics.h"
#include "sDVXML.h"
#include "uzvEditorDialogs.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicListDelegate.h"
#include "zvTopicsSiteFixture.h"

namespace {

class TopicCommands : public zvtest::TopicsSiteTest {
protected:
  // The frame showing the topic uid; the choice dialogs answer with the option named in
  // FChoice (none: Cancel), and each shown dialog is recorded.
  TZvMainFrameTopics& Frame(const QString& uid) {
    TZvTopicsFrameHost host;
    host.EnabledStepButtons = [this](bool a, bool b, bool c, bool d, bool e, bool f) { FSteps = {a, b, c, d, e, f}; };
    host.EnableBuildButtons = [this](bool a, bool b, bool c) { FBuild = {a, b, c}; };
    FFrame = std::make_unique<TZvMainFrameTopics>(nullptr, std::move(host));
    FFrame->FCreateBrowser = false;
    FFrame->FOnCommandStub = [this](const QString& t, const QString& a) { FRec << t + "(" + a + ")"; };
    FFrame->FExecDialog = [this](QDialog& d) {
      auto& dialog = static_cast<TZvDialogDeleteTopicGroup&>(d);
      FDialogs << dialog.rbtUngroup->text();
      if (FChoice.isEmpty()) return int(QDialog::Rejected);
      dialog.findChild<QRadioButton*>(FChoice)->click();
      dialog.btnOK->click();
      return dialog.result();
    };
    FFrame->OnActivate(true, 60);
    Select(uid);
    return *FFrame;
  }
  void Select(const QString& uid) {
    QComboBox* box = FFrame->cbxTopicList;
    box->setCurrentIndex(FindItemObject(box, quintptr(Topic(uid)), 1));
    FFrame->lbxTopicListClick();
    ASSERT_EQ(FFrame->FCurrentTopic, Topic(uid));
  }
  void TearDown() override {
    FFrame.reset();
    EditorDialogs() = {};
    TopicsSiteTest::TearDown();
  }
  QStringList Uids() const {
    QStringList out;
    for (TZvTopic* t : *FSite->TopicList()) out << t->GetTopicUID();
    return out;
  }

  std::unique_ptr<TZvMainFrameTopics> FFrame;
  QString FChoice;
  QStringList FDialogs, FRec;
  QList<bool> FSteps, FBuild;
};

TEST_F(TopicCommands, DeletingTheOnlyTopicOpensTheNewTopicPage) {
  FSite = OpenSiteWithTopics(TopicXml("home", "page", "<index>0</index><name>Home</name>"), QString(), "single");
  AppServices().SetCurrentSite(FSite.get());
  TZvMainFrameTopics& f = Frame("home");
  FChoice = "rbtUngroup"; // "Delete the topic"
  f.btnRubDeleteClick(nullptr);
  EXPECT_EQ(FDialogs.size(), 1);
  EXPECT_TRUE(Uids().isEmpty());
  EXPECT_EQ(f.cbxTopicList->currentIndex(), -1);
  EXPECT_EQ(f.FramePageControl->currentWidget(), f.tabCreateTopic);
  EXPECT_EQ(FSteps, (QList<bool>{false, false, false, false, false, true}));
  EXPECT_EQ(FBuild, (QList<bool>{false, true, true}));
  EXPECT_EQ(f.FCurrentTopic, nullptr);
}

TEST_F(TopicCommands, DeletingAPageSelectsWhatFollowedIt) {
  OpenFixtureSite();
  struct Case {
    const char* uid;
    const char* choice; // "" cancels
    bool deleted;
    int shownObject; // the pseudo-page code of the entry shown then, 0 for the next topic
    const char* next;
  };
  const Case cases[] = {
      {"contact", "", false, 0, "contact"},         // Cancel keeps it
      {"contact", "rbtUngroup", true, 5, ""},      // the last topic: the terms entry
      {"home", "rbtUngroup", true, 0, "pics"},     // any other: the one after it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uid);
    TZvMainFrameTopics& f = Frame(c.uid);
    FChoice = c.choice;
    TZvTopic* before = Topic(c.uid);
    f.sbtDelTopic->click();
    EXPECT_EQ(Uids().contains(c.uid), !c.deleted);
    if (!c.deleted) {
      EXPECT_EQ(f.FCurrentTopic, before);
      continue;
    }
    const int at = f.cbxTopicList->currentIndex();
    if (c.shownObject) {
      EXPECT_EQ(at, f.cbxTopicList->count() - 1);
      EXPECT_EQ(ItemObject(f.cbxTopicList, at), quintptr(c.shownObject));
    } else {
      EXPECT_EQ(f.FCurrentTopic, Topic(c.next));
    }
    EXPECT_EQ(FindItemObject(f.cbxTopicList, quintptr(before), 1), -1);
  }
}

TEST_F(TopicCommands, EmptyingAPageKeepsOneParagraph) {
  OpenFixtureSite();
  TZvMainFrameTopics& f = Frame("home");
  FChoice = "rbtDelTopic"; // "Delete all the contents"
  f.btnRubDeleteClick(f.sbtDelTopic);
  ASSERT_TRUE(Uids().contains("home"));
  TZvTopic* home = Topic("home");
  EXPECT_EQ(home->Item_GetBrickVals(home->Item_GetEnabledItems().first(), ZvBrickPosAll).size(), 1);
  EXPECT_TRUE(FRec.contains("sbtAddBrickClick(-1)"));
}

TEST_F(TopicCommands, CatalogueWithFilesAsksEvenWithoutSender) {
  OpenFixtureSite();
  TZvTopic* shop = Topic("shop");
  shop->Item_GetEnabledItems().first()->FindTag("shopinfo", true)->WriteString("ptype", "file");
  TZvMainFrameTopics& f = Frame("shop");
  for (int answer : {int(mbNo), int(mbCancel), int(mbYes)}) {
    HeadlessAppServices().QueueButton(answer);
    const qsizetype shown = HeadlessAppServices().Messages().size();
    f.btnRubDeleteClick(nullptr);
    ASSERT_EQ(HeadlessAppServices().Messages().size(), shown + 1);
    EXPECT_TRUE(HeadlessAppServices().Messages().last().startsWith("This catalog contains a file to download"));
    EXPECT_TRUE(HeadlessAppServices().Messages().last().contains("Delete the topic \"Shop\" ?"));
    EXPECT_EQ(Uids().contains("shop"), answer != mbYes) << answer;
  }
}

TEST_F(TopicCommands, GroupActionsCallTheSiteAsChosen) {
  struct Case {
    const char* uid;
    const char* choice;
    QStringList left;
  };
  // The fixture's group "news" holds only "art": a grouped topic's deletion asks for the group.
  const Case cases[] = {
      {"art", "", {"home", "pics", "shop", "news", "art", "contact"}},
      {"art", "rbtUngroup", {"home", "pics", "shop", "art", "contact"}},
      {"news", "rbtDelAllTopics", {"home", "pics", "shop", "contact"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.uid) + " " + c.choice);
    FFrame.reset();
    OpenFixtureSite();
    TZvMainFrameTopics& f = Frame(c.uid);
    FChoice = c.choice;
    FDialogs.clear();
    f.btnRubDeleteClick(f.sbtDelTopic);
    ASSERT_EQ(FDialogs.size(), 1);
    EXPECT_TRUE(FDialogs[0].contains("Ungroup all the topics of \"News\"")) << FDialogs[0].toStdString();
    EXPECT_EQ(Uids(), c.left);
    if (*c.choice) EXPECT_EQ(f.FCurrentTopic, Topic("home"));
  }
}

TEST_F(TopicCommands, PageFileNameIsShownInWebFormAndCheckedBeforeStored) {
  OpenFixtureSite();
  TZvMainFrameTopics& f = Frame("home");
  const QColor normal = f.edtTF->palette().color(QPalette::Text);
  struct Case {
    const char* typed;
    const char* stored;  // what the topic keeps after OK
    const char* message; // the start of the warning, "" for none
  };
  const Case cases[] = {
      {"My Page.html", "my-page.html", ""},
      {"index.html", "my-page.html", "index.html is a reserved filename"},
      {"contact.html", "my-page.html", "The filename contact.html is already used by another topic"},
      {"about.txt", "my-page.html", "A topic filename should have the .html or .php extension"},
      {"", "home.html", ""}, // no custom name: the default one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const qsizetype shown = HeadlessAppServices().Messages().size();
    f.edtTF->setText(QString::fromUtf8(c.typed));
    EXPECT_TRUE(f.btnTFValidate->isEnabled());
    EXPECT_EQ(f.edtTF->palette().color(QPalette::Text) == Qt::red, *c.typed != 0);
    f.btnTFValidate->click();
    EXPECT_EQ(Topic("home")->GetTopicHTMLFilename(), c.stored);
    if (*c.message) {
      ASSERT_EQ(HeadlessAppServices().Messages().size(), shown + 1);
      EXPECT_TRUE(HeadlessAppServices().Messages().last().contains(c.message)) << HeadlessAppServices().Messages().last().toStdString();
      EXPECT_EQ(f.edtTF->palette().color(QPalette::Text), Qt::red);
    } else {
      EXPECT_EQ(HeadlessAppServices().Messages().size(), shown);
      EXPECT_FALSE(f.btnTFValidate->isEnabled());
      EXPECT_EQ(f.edtTF->palette().color(QPalette::Text), normal);
    }
  }
  // Typing keeps the caret where it was.
  f.edtTF->setText("ab");
  f.edtTF->setCursorPosition(1);
  f.edtTF->insert("X");
  EXPECT_EQ(f.edtTF->text(), "axb");
  EXPECT_EQ(f.edtTF->cursorPosition(), 2);
}

TEST_F(TopicCommands, FixedDeviceWidthIsCentredAndNeverWiderThanThePanel) {
  OpenFixtureSite();
  TZvMainFrameTopics& f = Frame("home");
  f.resize(1400, 800);
  f.show();
  const auto layoutNow = [&] {
    f.pnlPreview->layout()->activate();
    QCoreApplication::processEvents();
  };
  layoutNow();
  const int panel = f.pnlPreview->width();
  ASSERT_GT(panel, 400);
  struct Case {
    int width;
    int expected; // -1: the panel's full width
  };
  for (const Case& c : {Case{375, 375}, Case{panel + 50, -1}, Case{-1, -1}}) {
    SCOPED_TRACE(c.width);
    f.SetPreviewWidth(c.width);
    layoutNow();
    const QRect r = f.crwPreview->geometry();
    const int left = 0;
    const int room = f.pnlPreview->width();
    if (c.expected < 0) {
      EXPECT_EQ(r.width(), room);
      EXPECT_EQ(r.left(), left);
    } else {
      EXPECT_EQ(r.left(), (room - c.expected) / 2);
      EXPECT_NEAR(r.width(), c.expected, 1); // an odd remainder stays on the right
    }
  }
  // The device menu: the item's device is remembered and checked; no sender is the PC.
  QAction* phone = f.popDevices->actions().at(1);
  phone->trigger();
  EXPECT_EQ(f.pnlPreview->property("Tag").toInt(), 1);
  EXPECT_TRUE(phone->isChecked());
  f.popDevicesClick(nullptr);
  EXPECT_EQ(f.pnlPreview->property("Tag").toInt(), -1);
  EXPECT_FALSE(phone->isChecked());
  EXPECT_TRUE(f.popDevices->actions().at(0)->isChecked());
}

} // namespace
