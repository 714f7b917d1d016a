// The link list dialog offscreen: the list text through the dialog, how lines are shown,
// editing and inserting lines, the link editor seam and the topic choice of the aside menu.
#include <gtest/gtest.h>

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include "fzvDialogMegaMenuLinks.h"
#include "uzvEditorDialogs.h"
#include "uzvSite.h"
#include "zvKeyInput.h"
#include "zvTopicTestSupport.h"

namespace test_fzvDialogMegaMenuLinks {

namespace {

// Feeds the dialog plain list text with CR LF line ends and compares what Links() gives back. A
// line is a column title, a link (name, the sign M, then an anchor that may be empty) or empty for
// a separator. The tests set widgets and click buttons directly, without showing the dialog. Link
// targets and the topic choice are looked up in the two-topic site that the fixture makes current,
// while messages and the link editor go through replaceable global services.
const QString M = QString(QChar(0x2030));

class DialogMegaMenuLinks : public zvtest::TopicTest {
protected:
  void SetUp() override {
    TopicTest::SetUp();
    // The escaped br in the title shows up later as a space: the topic list reads "Home (Welcome
    // home)".
    FSite = OpenSiteWithTopics(R"(<topic type = "page" uid = "home"><general><name>Home</name><title>Welcome&lt;br&gt;home</title></general></topic>)"
                               R"(<topic type = "page" uid = "news"><general><name>News</name></general></topic>)");
    HeadlessAppServices().SetCurrentSite(FSite.get());
  }
  // EditorDialogs() is shared by the tests, and the editor set in one of them captures its local
  // variables by reference, so it must not outlive that test. The current site is cleared before
  // FSite frees it.
  void TearDown() override {
    EditorDialogs() = {};
    HeadlessAppServices().SetCurrentSite(nullptr);
    FSite.reset();
    TopicTest::TearDown();
  }
  std::unique_ptr<TZvSite> FSite;
};

TEST_F(DialogMegaMenuLinks, ListTextRoundTripsAndIsShownByKind) {
  const QString links = "Column A\r\nFirst" + M + "<a href=\"https://a.org/\">x</a>\r\nSecond" + M + "\r\n\r\nColumn B\r\n";
  TZvDialogMegaMenuLinks dlg(nullptr, links, false, QString());
  EXPECT_EQ(dlg.Links(), links);
  struct Row {
    const char* text;
    bool bold;
  } rows[] = {{"Column A", true}, {"First", false}, {"Second", false}, {"", true}, {"Column B", true}};
  ASSERT_EQ(dlg.lbxLinks->count(), 5);
  for (int i = 0; i < 5; ++i) {
    // An empty text in the table marks the separator, which the list shows as 44 em dashes while
    // Links() keeps an empty line.
    const QString expected = *rows[i].text ? QString(rows[i].text) : QString(44, QChar(0x2014));
    EXPECT_EQ(dlg.lbxLinks->item(i)->text(), expected) << i;
    EXPECT_EQ(dlg.lbxLinks->item(i)->font().bold(), rows[i].bold) << i;
  }
  EXPECT_TRUE(dlg.pcMain->indexOf(dlg.tabTopics) < 0); // no topic choice
  EXPECT_TRUE(dlg.imgAddSep->isHidden());
  // A link whose part is empty: type "Link", not defined yet.
  dlg.lbxLinks->setCurrentRow(2);
  // Type index 1 is a link, 0 a column title.
  EXPECT_EQ(dlg.cbxType->currentIndex(), 1);
  EXPECT_EQ(dlg.edtName->text(), "Second");
  EXPECT_EQ(dlg.lblLinkContent->text(), "<not defined yet>");
  dlg.lbxLinks->setCurrentRow(1);
  EXPECT_EQ(dlg.lblLinkContent->text(), "https://a.org/");
  dlg.lbxLinks->setCurrentRow(0);
  EXPECT_EQ(dlg.cbxType->currentIndex(), 0);
  EXPECT_TRUE(dlg.lblLink->isHidden());
  // Renaming a column title.
  dlg.edtName->setText("Column 1");
  // setText emits textChanged but not textEdited, so this also needs the dialog to follow changes
  // made in code.
  EXPECT_TRUE(dlg.Links().startsWith("Column 1\r\nFirst"));
}

TEST_F(DialogMegaMenuLinks, AddingInsertsAfterTheSelectionOrAppends) {
  TZvDialogMegaMenuLinks dlg(nullptr, "A\r\nB\r\nC\r\n", false, QString());
  struct Case {
    // Both cases work on the same dialog, so the order counts: the first makes A B C N, and the
    // second then inserts after A, giving A N B C N.
    int selected;
    const char* expected;
  } cases[] = {{2, "A\r\nB\r\nC\r\nN\r\n"}, {0, "A\r\nN\r\nB\r\nC\r\nN\r\n"}};
  for (const Case& c : cases) {
    dlg.lbxLinks->setCurrentRow(c.selected);
    dlg.cbxType->setCurrentIndex(0);
    // With signals on, the new text would rename the selected line before Add is clicked.
    dlg.edtName->blockSignals(true);
    dlg.edtName->setText("N");
    dlg.edtName->blockSignals(false);
    dlg.btnAdd->click();
    EXPECT_EQ(dlg.Links(), c.expected) << c.selected;
    EXPECT_EQ(dlg.lbxLinks->currentRow(), c.selected + 1);
  }
  dlg.lbxLinks->setCurrentRow(0);
  dlg.imgDelete->click();
  dlg.lbxLinks->setCurrentRow(0);
  dlg.imgMoveDown->click();
  // Deleting A leaves N B C N; moving the first line down gives B N C N, and the selection goes
  // with it to row 1.
  EXPECT_EQ(dlg.Links(), "B\r\nN\r\nC\r\nN\r\n");
  EXPECT_EQ(dlg.lbxLinks->currentRow(), 1);
}

TEST_F(DialogMegaMenuLinks, SeparatorsStayWithoutColumns) {
  TZvDialogMegaMenuLinks dlg(nullptr, "One" + M + "\r\n\r\n", true, QString());
  EXPECT_TRUE(dlg.cbxType->isHidden());
  EXPECT_FALSE(dlg.imgAddSep->isHidden());
  // Row 1 is the separator. Keys sent to the name edit must not give it a text, since that would
  // turn it into another kind of line.
  dlg.lbxLinks->setCurrentRow(1);
  zvtest::TypeText(dlg.edtName, "typed");
  EXPECT_EQ(dlg.Links(), "One" + M + "\r\n\r\n");
  dlg.lbxLinks->setCurrentRow(0);
  dlg.imgAddSep->click();
  // The new separator goes after row 0, so two empty lines now follow the link.
  EXPECT_EQ(dlg.Links(), "One" + M + "\r\n\r\n\r\n");
}

TEST_F(DialogMegaMenuLinks, LinkEditorSeam) {
  TZvDialogMegaMenuLinks dlg(nullptr, "Col\r\nGo" + M + "<a href=\"#\"></a>\r\n", false, QString());
  dlg.lbxLinks->setCurrentRow(1);
  // Without a link editor the user is told so and nothing changes.
  dlg.btnLink->click();
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_EQ(dlg.Links(), "Col\r\nGo" + M + "<a href=\"#\"></a>\r\n");
  QString seen;
  // Returning true accepts html as the new anchor. The topic is null because the link belongs to
  // the menu.
  EditorDialogs().EditLink = [&](QWidget*, TZvTopic* topic, const QString& data, QString& html) {
    EXPECT_EQ(topic, nullptr);
    seen = data;
    html = R"(<a target="_blank" href="TOPIC_UID_news#top" title="Say &quot;hi">News</a>)";
    return true;
  };
  dlg.btnLink->click();
  // Each field is passed in its own tag, and empty ones are kept.
  EXPECT_EQ(seen, "<ZVLK-TEXT></ZVLK-TEXT><ZVLK-HREF>#</ZVLK-HREF><ZVLK-TITLE></ZVLK-TITLE><ZVLK-REL></ZVLK-REL>"
                  "<ZVLK-TARGET></ZVLK-TARGET>");
  // The anchor is rebuilt rather than copied: target comes first in the editor's html but last
  // here, and the quote in the title stays escaped.
  EXPECT_EQ(dlg.Links(), "Col\r\nGo" + M +
                             R"(<a href="TOPIC_UID_news#top" title="Say &quot;hi" target="_blank">News</a>)" + "\r\n");
  EXPECT_EQ(dlg.lblLinkContent->text(), "News");
}

TEST_F(DialogMegaMenuLinks, DescribeLinkTarget) {
  struct Case {
    const char* address;
    const char* described;
  } cases[] = {{"", "None"},
               {"#", "None"},
               {"TOPIC_UID_news#anchor", "News"},
               {"TOPIC_UID_gone", "<not defined yet>"},
               {"javascript:void(0)", "JavaScript"},
               {"https://a.org/page?x=1", "https://a.org/page"},
               {"mailto:a@b.org", "mailto:a@b.org"}};
  // A topic address loses its anchor before the lookup, so TOPIC_UID_news#anchor gives "News"; a
  // web address loses its query.
  for (const Case& c : cases)
    EXPECT_EQ(TZvDialogMegaMenuLinks::DescribeLinkTarget(FSite.get(), c.address), c.described) << c.address;
  // Empty attributes, here title and target, are left out.
  EXPECT_EQ(TZvDialogMegaMenuLinks::BuildAnchor("u", "", "nofollow", "", "T"), R"(<a href="u" rel="nofollow">T</a>)");
}

TEST_F(DialogMegaMenuLinks, TopicChoiceOfTheAsideMenu) {
  struct Case {
    const char* choice;
    const char* result;
    bool ok;
  } cases[] = {{"all", "all", true}, {"home;news", "home;news", true}, {"gone1;gone2", "", false}};
  for (const Case& c : cases) {
    TZvDialogMegaMenuLinks dlg(nullptr, QString(), true, c.choice);
    EXPECT_GE(dlg.pcMain->indexOf(dlg.tabTopics), 0);
    // Unknown topics are dropped from the choice. With both gone nothing is left, and OK is
    // disabled.
    EXPECT_EQ(dlg.FTopicUIDs, c.result) << c.choice;
    EXPECT_EQ(dlg.btnOK->isEnabled(), c.ok) << c.choice;
    EXPECT_EQ(dlg.lvwTopics->topLevelItem(0)->text(0), "Home (Welcome home)");
    EXPECT_EQ(dlg.lvwTopics->isEnabled(), QString(c.choice) != "all");
  }
  TZvDialogMegaMenuLinks dlg(nullptr, QString(), true, "gone");
  // Row 1 is News. Ticking it gives "news" alone, so the unknown "gone" does not come back.
  dlg.lvwTopics->topLevelItem(1)->setCheckState(0, Qt::Checked);
  EXPECT_EQ(dlg.FTopicUIDs, "news");
  EXPECT_TRUE(dlg.btnOK->isEnabled());
  dlg.rbtAllTopics->setChecked(true);
  EXPECT_EQ(dlg.FTopicUIDs, "all");
}

} // namespace

} // namespace test_fzvDialogMegaMenuLinks
