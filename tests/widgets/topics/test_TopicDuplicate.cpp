// Duplicating and exporting the current topic, offscreen on the fixture site: the name
// proposed, the placement next to the group, the package written and imported back.
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include "fzvDialogDeleteTopicGroup.h"
#include "uzvTopicGroupOrder.h"
#include "uzvTopicList.h"
#include "zvPageCommandsFixture.h"
#include "uzvTopicGroupCommands.h"
#include "zvFrameControls.h"

namespace test_TopicDuplicate {

namespace {

// Drives the duplicate and export commands of a real topics frame and checks what they leave
// behind: the order and properties of the topics, the messages, and the archives on disk. Dialogs
// never wait for a user. Replacements installed in the frame's Seams() answer them, and queued
// inputs and buttons answer the message boxes. Tests that loop over cases drop the frame and call
// Frame() again, so each case starts from the fixture's topics without the copies of the case
// before.
class TopicDuplicate : public zvtest::PageCommandsTest {
protected:
  // The site's topic names in list order.
  QStringList Names() const {
    QStringList names;
    for (const TZvTopic* t : *FSite->TopicList()) names << t->GetTopicName();
    return names;
  }
  TZvTopic* Named(const QString& name) const { return FSite->TopicList()->GetTopicByName(name); }
  // The group choice answers the placement code (-1: cancelled).
  void AnswerPlacement(int code) {
    // The dialog is recorded before its type is checked, so even a dialog that is turned down
    // leaves its name in FRec.
    FFrame->Seams().ExecDialog = [this, code](QDialog& d) {
      FRec << "dialog:" + d.objectName();
      auto* choice = dynamic_cast<TZvDialogDeleteTopicGroup*>(&d);
      if (!choice || code < 0) return int(QDialog::Rejected);
      // The placement code is the index into this array, so 0 clicks rbtUngroup and 3 clicks
      // rbtDelAllTopics. Codes above 3 would read past its end.
      const char* names[] = {"rbtUngroup", "rbtDelTopic", "rbtDelTopicAndGroup", "rbtDelAllTopics"};
      d.findChild<QRadioButton*>(QString::fromLatin1(names[code]))->click();
      zvtest::Ctl<QPushButton>(*choice, "btnOK")->click();
      // The result comes from the dialog's own OK handling, not from a fixed Accepted.
      return d.result();
    };
  }
  // unzip -t reads the whole archive and checks its checksums, so an empty or truncated file
  // fails.
  static bool ZipTestPasses(const QString& file) { return zvtest::RunTool("unzip", {"-t", file}) == 0; }
};

TEST_F(TopicDuplicate, NameRuleAndProposal) {
  // Trailing digits and blanks are cut only while at least two characters remain: "Pa 1" gives
  // "Pa", but "P 1" would leave just "P" and "12" nothing, so both stay whole.
  const std::pair<const char*, const char*> bases[] = {
      {"Page 12", "Page"}, {"A1", "A1"}, {"12", "12"}, {"Page 1 2 ", "Page"}, {"P 1", "P 1"}, {"Pa 1", "Pa"}, {"Page", "Page"}};
  for (const auto& [name, base] : bases) EXPECT_EQ(DuplicateNameBase(name), base) << name;

  struct Case {
    const char* source;
    QStringList existing;
    const char* typed; // nullptr keeps the proposal
    const char* expected;
  };
  // Numbering starts at 2 and ignores case when looking for a free name: an existing "page 2"
  // pushes the proposal to "Page 3". A typed name is made unique too, so "Home" ends up as "Home
  // 2".
  const Case cases[] = {
      {"Page 12", {}, nullptr, "Page 2"},
      {"Page 12", {"page 2"}, nullptr, "Page 3"},
      {"A1", {}, nullptr, "A1 2"},
      {"Page 12", {}, "Fresh name", "Fresh name"},
      {"Page 12", {}, "Home", "Home 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " " + (c.typed ? c.typed : "-"));
    FFrame.reset();
    TZvMainFrameTopics& f = Frame();
    TZvTopic* source = FSite->DuplicateTopic(Topic("home"), c.source, c.source);
    for (const QString& name : c.existing) FSite->DuplicateTopic(Topic("home"), name, name);
    // The topics above were added to the site directly, so the frame's list is refilled before one
    // of them is selected.
    f.ResetTopicList();
    f.SelectTopic(source);
    HeadlessAppServices().Reset();
    AppServices().SetCurrentSite(FSite.get());
    if (c.typed) HeadlessAppServices().QueueInput(c.typed);
    f.GroupCommands().sbtDuplicateTopicClick(nullptr);
    // No group: no placement question; the copy is last, named and titled alike, dated today.
    EXPECT_FALSE(FRec.contains("dialog:ZvDialogDeleteTopicGroup"));
    TZvTopic* copy = FSite->TopicList()->Topic(FSite->TopicList()->Count() - 1);
    EXPECT_EQ(copy->GetTopicName(), c.expected);
    EXPECT_EQ(copy->GetTopicTitle(), c.expected);
    EXPECT_EQ(copy->GetDate(), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(f.CurrentTopic(), copy);
    // The quotation marks may arrive escaped as HTML or plain. value(0) yields an empty string
    // when there was no message, which fails the check instead of crashing.
    EXPECT_TRUE(HeadlessAppServices().Messages().value(0).contains("&quot;" + QString(c.source) + "&quot;") ||
                HeadlessAppServices().Messages().value(0).contains("\"" + QString(c.source) + "\""));
  }
  // A cancelled name box copies nothing.
  FFrame.reset();
  TZvMainFrameTopics& f = Frame();
  Current("home");
  const QStringList before = Names();
  HeadlessAppServices().QueueInputCancel();
  f.GroupCommands().sbtDuplicateTopicClick(nullptr);
  EXPECT_EQ(Names(), before);
}

TEST_F(TopicDuplicate, PlacementCodesNextToTheGroup) {
  // Code 0 makes the copy the group's first member and 1 its last. Codes 2 and 3 put it ungrouped
  // at the end of the list, 3 also hiding its menu button. Cancelling makes no copy.
  struct Case {
    int code;
    QStringList order;
    bool grouped, hidden;
  };
  // The group "News" holds Article and Contact; "End" follows outside the group.
  const Case cases[] = {
      {0, {"Home", "Pictures", "Shop", "News", "Contact 2", "Article", "Contact", "End"}, true, false},
      {1, {"Home", "Pictures", "Shop", "News", "Article", "Contact", "Contact 2", "End"}, true, false},
      {2, {"Home", "Pictures", "Shop", "News", "Article", "Contact", "End", "Contact 2"}, false, false},
      {3, {"Home", "Pictures", "Shop", "News", "Article", "Contact", "End", "Contact 2"}, false, true},
      {-1, {"Home", "Pictures", "Shop", "News", "Article", "Contact", "End"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    FFrame.reset();
    TZvMainFrameTopics& f = Frame();
    Topic("contact")->SetParentTopicUID("news");
    // Without a topic behind the group, "last in the group" and "last in the list" would give the
    // same order, and codes 1 and 2 could not be told apart.
    FSite->DuplicateTopic(Topic("home"), "End", "End");
    f.ResetTopicList();
    Current("contact");
    AnswerPlacement(c.code);
    f.GroupCommands().sbtDuplicateTopicClick(nullptr);
    EXPECT_TRUE(FRec.contains("dialog:ZvDialogDeleteTopicGroup"));
    EXPECT_EQ(Names(), c.order);
    // The cancelled case has no copy and skips these checks; a copy missing elsewhere already
    // fails the order comparison.
    if (TZvTopic* copy = Named("Contact 2")) {
      EXPECT_EQ(copy->GetParentTopicUID(), c.grouped ? "news" : "");
      EXPECT_EQ(copy->GetHideMenuButton(), c.hidden);
      // The index the topic reports must agree with its real position, also after an insertion in
      // the middle of the list.
      EXPECT_EQ(copy->TopicIndex(), FSite->TopicList()->GetTopicIndex(copy));
    }
  }
}

TEST_F(TopicDuplicate, ButtonMenuAndExport) {
  TZvMainFrameTopics& f = Frame();
  Current("home");
  FRec.clear();
  // A disabled button ignores click(), so it is enabled whatever state the frame gave it.
  f.Button(TZvTopicsButton::Duplicate)->setEnabled(true);
  f.Button(TZvTopicsButton::Duplicate)->click();
  EXPECT_EQ(FRec, QStringList{"menu:popExportTopic"});
  EXPECT_EQ(zvtest::Ctl<QAction>(f, "mnuExportTopic")->text(), "Export this topic");

  const QString dir = PathOf("exports");
  QDir().mkpath(dir);
  QString asked;
  QString answer = dir + "/home.zvt";
  // Both strings are captured by reference: assigning answer later changes what the next save
  // dialog returns.
  f.Seams().SaveFileName = [&](const QString& caption, const QString& name, const QString& filter) {
    asked = caption + "|" + name + "|" + filter;
    return answer;
  };
  HeadlessAppServices().Reset();
  AppServices().SetCurrentSite(FSite.get());
  zvtest::Ctl<QAction>(f, "mnuExportTopic")->trigger();
  EXPECT_EQ(asked, "Export|Home.zvt|Zarvo topic files (*.zvt)");
  EXPECT_EQ(HeadlessAppServices().Messages(), QStringList{"Export successfully completed."});
  EXPECT_TRUE(ZipTestPasses(answer));

  // An existing file is replaced only after Yes.
  QFile::resize(answer, 0);
  HeadlessAppServices().Reset();
  AppServices().SetCurrentSite(FSite.get());
  HeadlessAppServices().QueueButton(mbNo);
  zvtest::Ctl<QAction>(f, "mnuExportTopic")->trigger();
  EXPECT_EQ(QFileInfo(answer).size(), 0);
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages()[0].startsWith("The file \"home.zvt\" already exists"));
  HeadlessAppServices().QueueButton(mbYes);
  zvtest::Ctl<QAction>(f, "mnuExportTopic")->trigger();
  EXPECT_TRUE(ZipTestPasses(answer));
  TZvTopic* page = FSite->Import_Topic(answer, -1);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->GetType(), "page");

  // A group goes with its members.
  Topic("contact")->SetParentTopicUID("news");
  Current("news");
  answer = dir + "/news.zvt";
  zvtest::Ctl<QAction>(f, "mnuExportTopic")->trigger();
  EXPECT_TRUE(ZipTestPasses(answer));
  // Counted after the page import above, so the difference of 3 is the group, Article and Contact.
  const int before = FSite->TopicList()->Count();
  TZvTopic* group = FSite->Import_Topic(answer, -1);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->GetType(), "group");
  EXPECT_EQ(FSite->TopicList()->Count(), before + 3);

  // A failure says why; a cancelled save dialog does nothing.
  answer = "/proc/zarvo-no-such-folder/home.zvt";
  HeadlessAppServices().Reset();
  AppServices().SetCurrentSite(FSite.get());
  zvtest::Ctl<QAction>(f, "mnuExportTopic")->trigger();
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages()[0].startsWith("Export failed."));
  EXPECT_TRUE(HeadlessAppServices().Messages()[0].contains("cannot be written"));
  // An empty file name is what a cancelled save dialog returns in Qt.
  answer.clear();
  HeadlessAppServices().Reset();
  AppServices().SetCurrentSite(FSite.get());
  zvtest::Ctl<QAction>(f, "mnuExportTopic")->trigger();
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty());
}

} // namespace

} // namespace test_TopicDuplicate
