// Searching the preview page and search and replace across topics, offscreen on the fixture
// site: the page script, the dialog's targets and button states, and the frame's loop that
// reopens the dialog as the user left it until something was replaced.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include "fzvDialogSearchReplace.h"
#include "fzvDialogSearchSelectTopic.h"
#include "uzvTopicListDelegate.h"
#include "zvPageCommandsFixture.h"
#include "uzvTopicGroupCommands.h"
#include "uzvTopicPanelCommands.h"
#include "zvFrameControls.h"
#include "zvTopicPickerChoice.h"

namespace test_SearchReplaceDialog {

namespace {

// Adds one reader of the dialog's topic tree to the shared page-command fixture. The site, the
// current topic and the recorded scripts come from that base, so a test calls Frame() before it
// acts on the page.
class SearchReplaceDialog : public zvtest::PageCommandsTest {
protected:
  // Flattens the tree to one string per row, with "*" after a ticked one, so a single comparison
  // checks order, text and tick together. Filtering on "*" then leaves the ticked rows.
  static QStringList Targets(const TZvDialogSearchReplace& d) {
    QStringList out;
    for (int i = 0; i < zvtest::Ctl<QTreeWidget>(d, "lvwTopics")->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = zvtest::Ctl<QTreeWidget>(d, "lvwTopics")->topLevelItem(i);
      out << item->text(0) + (item->checkState(0) == Qt::Checked ? "*" : "");
    }
    return out;
  }
};

TEST_F(SearchReplaceDialog, SearchInThePage) {
  TZvMainFrameTopics& f = Frame();
  Current("home");
  zvtest::Ctl<QLineEdit>(f, "edtFindText")->setText("  say \"hi\" \\ ");
  f.mnuSearchTextClick();
  ASSERT_EQ(FScripts.size(), 1);
  EXPECT_TRUE(FScripts[0].startsWith(R"(if(!window.find("say \"hi\" \\")){alert("Not found");)")) << FScripts[0].toStdString();
  EXPECT_TRUE(FScripts[0].endsWith(R"(window.scrollTo(0,0);$("#logo").focus();})"));
  FScripts.clear();
  HeadlessAppServices().Reset();
  // The site is set again right after the reset, so the next command finds the fixture's site
  // whatever the reset cleared.
  AppServices().SetCurrentSite(FSite.get());
  zvtest::Ctl<QLineEdit>(f, "edtFindText")->setText("   ");
  f.mnuSearchTextClick();
  EXPECT_TRUE(FScripts.isEmpty());
  EXPECT_EQ(HeadlessAppServices().Messages(), QStringList{"Please enter the text to search into this page"});
}

TEST_F(SearchReplaceDialog, TargetsAndButtonStates) {
  Frame();
  // The line break in the title must come out as a blank, which gives "Home (Welcome home)" in the
  // list: the topic's name, then its title in brackets.
  Topic("home")->XMLData()->WriteString("general.title", "Welcome<br>home");
  TZvDialogSearchReplace d(nullptr, "art", Topic("shop"));
  // Groups of articles are no targets; the terms page ends the list.
  EXPECT_EQ(Targets(d), (QStringList{"Home (Welcome home)", "Pictures", "Shop*", "News", "Article", "Contact",
                                     FSite->GetSiteTermsLabel()}));
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(d, "chkWholeWord")->isChecked());
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(d, "chkCaseSensitive")->isChecked());
  EXPECT_TRUE(zvtest::Ctl<QPushButton>(d, "btnOK")->isEnabled());
  // OK needs both a ticked target and a search text that is not blank. The ticks are varied first
  // while the text stays "art", then the text while all rows are ticked.
  zvtest::Ctl<QToolButton>(d, "sbtUnselectAll")->click();
  EXPECT_FALSE(zvtest::Ctl<QPushButton>(d, "btnOK")->isEnabled());
  zvtest::Ctl<QToolButton>(d, "sbtSelectAll")->click();
  EXPECT_TRUE(zvtest::Ctl<QPushButton>(d, "btnOK")->isEnabled());
  zvtest::Ctl<QLineEdit>(d, "edtSearch")->setText("  ");
  EXPECT_FALSE(zvtest::Ctl<QPushButton>(d, "btnOK")->isEnabled());

  // Without a topic the terms row is the ticked one. OK stays disabled here because the search
  // text is empty, not for want of a target.
  TZvDialogSearchReplace terms(nullptr, "", nullptr);
  EXPECT_EQ(Targets(terms).filter("*"), QStringList{FSite->GetSiteTermsLabel() + "*"});
  EXPECT_FALSE(zvtest::Ctl<QPushButton>(terms, "btnOK")->isEnabled());
}

TEST_F(SearchReplaceDialog, NotFoundReopensThenReportsTheReplacements) {
  TZvMainFrameTopics& f = Frame();
  Topic("home")->XMLData()->WriteString("general.title", "Summer art");
  Current("home");
  zvtest::Ctl<QLineEdit>(f, "edtFindText")->setText("zzz");
  int shown = 0;
  // The seam stands in for the modal run and is called once per showing, so the counter tells the
  // rounds of the frame's loop apart.
  f.Seams().ExecDialog = [&](QDialog& dialog) {
    auto& d = dynamic_cast<TZvDialogSearchReplace&>(dialog);
    ++shown;
    if (shown == 1) {
      EXPECT_EQ(zvtest::Ctl<QLineEdit>(d, "edtSearch")->text(), "zzz");
      EXPECT_EQ(Targets(d).filter("*"), QStringList{"Home (Summer art)*"});
      zvtest::Ctl<QLineEdit>(d, "edtReplace")->setText("ART");
      // Row 2 is Shop, after Home and Pictures. This extra tick is what the second round must find
      // again.
      zvtest::Ctl<QTreeWidget>(d, "lvwTopics")->topLevelItem(2)->setCheckState(0, Qt::Checked);
    } else if (shown == 2) {
      // As the user left it.
      EXPECT_EQ(zvtest::Ctl<QLineEdit>(d, "edtSearch")->text(), "zzz");
      EXPECT_EQ(zvtest::Ctl<QLineEdit>(d, "edtReplace")->text(), "ART");
      EXPECT_EQ(Targets(d).filter("*"), (QStringList{"Home (Summer art)*", "Shop*"}));
      // Matching ignores case by default, and "art" in "Summer art" is the one hit, so the second
      // round ends the loop.
      zvtest::Ctl<QLineEdit>(d, "edtSearch")->setText("art");
    } else {
      // A third showing would be an error. Rejecting it ends the loop, and the count below then
      // fails the test.
      return int(QDialog::Rejected);
    }
    // Clicking the real button lets the dialog run its own closing code, and the result returned
    // is the one it set.
    zvtest::Ctl<QPushButton>(d, "btnOK")->click();
    return d.result();
  };
  HeadlessAppServices().Reset();
  AppServices().SetCurrentSite(FSite.get());
  f.Seams().OnReloadPreview = [this] {
    FRec << "reload";
  };
  FRec.clear();
  zvtest::Ctl<QToolButton>(f, "sbtReplaceText")->click();
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(HeadlessAppServices().Messages(),
            (QStringList{"<br>\"zzz\" Not found", "<br><b>1</b> text replacements were made"}));
  EXPECT_EQ(Topic("home")->GetTopicTitle(), "Summer ART");
  EXPECT_TRUE(FRec.contains("reload"));
}

TEST_F(SearchReplaceDialog, TopicPickerShowsTheChosenTopic) {
  TZvMainFrameTopics& f = Frame();
  f.ResetTopicList();
  Current("home");
  zvtest::Ctl<QLineEdit>(f, "edtFindText")->setText("cont");
  QString search;
  // The seam captures this pointer by reference, so setting it to null further down turns the same
  // lambda into a cancelled picker.
  TZvTopic* choice = Topic("contact");
  f.Seams().ExecDialog = [&](QDialog& dialog) {
    auto& picker = dynamic_cast<TZvDialogSearchSelectTopic&>(dialog);
    search = zvtest::Ctl<QLineEdit>(picker, "edtFilter")->text();
    if (choice) zvtest::ChooseInTopicPicker(picker, choice);
    return choice ? int(QDialog::Accepted) : int(QDialog::Rejected);
  };
  f.mnuSearchTopicClick();
  EXPECT_EQ(search, "cont");
  EXPECT_EQ(f.CurrentTopic(), Topic("contact"));
  // The combo must follow the frame's topic. The lookup starts at row 1, where the first topic
  // stands.
  EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxTopicList")->currentIndex(),
            FindItemObject(zvtest::Ctl<QComboBox>(f, "cbxTopicList"), quintptr(Topic("contact")), 1));
  // Cancelled: nothing changes.
  choice = nullptr;
  f.mnuSearchTopicClick();
  EXPECT_EQ(f.CurrentTopic(), Topic("contact"));
}

} // namespace

} // namespace test_SearchReplaceDialog
