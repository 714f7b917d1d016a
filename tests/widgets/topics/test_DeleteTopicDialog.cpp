// The delete-or-group choice dialog, offscreen on the fixture site: which options each mode
// shows, which one starts chosen, the action each answers after OK, and its texts.
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "fzvDialogDeleteTopicGroup.h"
#include "uzvTopic.h"
#include "zvFrameControls.h"
#include "zvTopicsSiteFixture.h"

namespace test_DeleteTopicDialog {

namespace {

// Each helper reads the dialog through its named controls without showing it on screen.
class DeleteTopicDialog : public zvtest::TopicsSiteTest {
protected:
  void SetUp() override {
    TopicsSiteTest::SetUp();
    OpenFixtureSite(false);
  }
  // The actions OK answers for each visible option, in order on screen, and the one chosen
  // when the dialog opens.
  static QList<int> Actions(TZvTopic* topic, bool content, bool add, int* initial = nullptr) {
    QList<int> out;
    if (initial) {
      // A dialog of its own, where OK is pressed with no option clicked, gives the action of the
      // default choice.
      TZvDialogDeleteTopicGroup d(nullptr, topic, content, add);
      {
        zvtest::Ctl<QPushButton>(d, "btnOK")->click();
        *initial = d.GetGroupAction();
      }
    }
    // The order here fixes the order of the returned actions.
    const char* names[] = {"rbtUngroup", "rbtDelTopic", "rbtDelTopicAndGroup", "rbtDelAllTopics"};
    for (const char* name : names) {
      // A new dialog for each option keeps an earlier click or OK from affecting the next answer.
      TZvDialogDeleteTopicGroup d(nullptr, topic, content, add);
      auto* r = d.findChild<QRadioButton*>(QString::fromLatin1(name));
      // The dialog is never shown, so isVisible would be false for every button; isHidden tells
      // only of those hidden on purpose.
      if (r->isHidden()) continue;
      r->click();
      zvtest::Ctl<QPushButton>(d, "btnOK")->click();
      out << d.GetGroupAction();
    }
    return out;
  }
  // The intro comes first, then the options that are not hidden, so index 1 is the first option
  // offered.
  static QStringList Texts(const TZvDialogDeleteTopicGroup& d) {
    QStringList out{zvtest::Ctl<QLabel>(d, "lblIntro")->text()};
    for (const char* name : {"rbtUngroup", "rbtDelTopic", "rbtDelTopicAndGroup", "rbtDelAllTopics"}) {
      const QRadioButton* r = zvtest::Ctl<QRadioButton>(d, name);
      if (!r->isHidden()) out << r->text();
    }
    return out;
  }
};

TEST_F(DeleteTopicDialog, EachModeOffersItsActions) {
  struct Case {
    const char* uid; // "" for the remove mode
    bool content, add;
    // Actions in screen order, not positions: the first option answers 0 for "news" but 1 for
    // "home".
    QList<int> actions;
    // Also an action: 1 is the second option for "art" and the first for "home".
    int initial;
  };
  const Case cases[] = {
      {"news", false, false, {0, 3}, 0},      // a group: ungroup or delete all
      {"art", false, false, {0, 1, 2, 3}, 1}, // a grouped page: the topic is chosen
      {"home", true, false, {1, 0}, 1},       // delete or empty a page
      {"", true, false, {1, 0}, 1},           // take a page out of its group
      {"news", false, true, {0, 1, 2, 3}, 0}, // place a duplicate next to a group
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.uid) + (c.content ? " content" : "") + (c.add ? " add" : ""));
    // No row expects -2, and the dialog uses -1 for no choice, so a value left unset cannot pass.
    int initial = -2;
    TZvTopic* topic = *c.uid ? Topic(QString::fromLatin1(c.uid)) : nullptr;
    EXPECT_EQ(Actions(topic, c.content, c.add, &initial), c.actions);
    EXPECT_EQ(initial, c.initial);
  }
}

TEST_F(DeleteTopicDialog, NoneChosenAndCancel) {
  // Nothing checked: -1 in every mode.
  for (bool add : {false, true}) {
    TZvDialogDeleteTopicGroup d(nullptr, Topic("art"), false, add);
    // Qt refuses to uncheck the checked button of an exclusive set, so exclusivity is switched off
    // before both are cleared.
    zvtest::Ctl<QRadioButton>(d, "rbtUngroup")->setAutoExclusive(false);
    zvtest::Ctl<QRadioButton>(d, "rbtDelTopic")->setAutoExclusive(false);
    zvtest::Ctl<QRadioButton>(d, "rbtUngroup")->setChecked(false);
    zvtest::Ctl<QRadioButton>(d, "rbtDelTopic")->setChecked(false);
    zvtest::Ctl<QPushButton>(d, "btnOK")->click();
    EXPECT_EQ(d.GetGroupAction(), -1) << add;
  }
  // Cancel in the add mode leaves 0; in the delete modes -1.
  TZvDialogDeleteTopicGroup add(nullptr, Topic("news"), false, true);
  // Chosen before cancelling: OK would answer 3 here, so the 0 below shows that the choice is
  // dropped.
  zvtest::Ctl<QRadioButton>(add, "rbtDelAllTopics")->click();
  zvtest::Ctl<QPushButton>(add, "btnCancel")->click();
  EXPECT_EQ(add.result(), QDialog::Rejected);
  EXPECT_EQ(add.GetGroupAction(), 0);
  TZvDialogDeleteTopicGroup del(nullptr, Topic("art"), false, false);
  // The default choice for "art" would answer 1 on OK; Cancel must not let it through.
  zvtest::Ctl<QPushButton>(del, "btnCancel")->click();
  EXPECT_EQ(del.GetGroupAction(), -1);
}

TEST_F(DeleteTopicDialog, DeleteTextsHaveNoQuestionMarkAndNameTheGroup) {
  TZvDialogDeleteTopicGroup d(nullptr, Topic("art"), false, false);
  const QStringList texts = Texts(d);
  // The intro and all four options; this also guards the indexing below.
  ASSERT_EQ(texts.size(), 5);
  for (const QString& t : texts) EXPECT_FALSE(t.contains(QLatin1Char('?'))) << t.toStdString();
  EXPECT_TRUE(texts[0].startsWith(QStringLiteral("The topic \"Article\" is part of group \"News\". "))) << texts[0].toStdString();
  EXPECT_EQ(texts[1], QStringLiteral("Ungroup all the topics of \"News\""));
  // The chosen option is bold, the others not.
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(d, "rbtDelTopic")->font().bold());
  EXPECT_FALSE(zvtest::Ctl<QRadioButton>(d, "rbtUngroup")->font().bold());
  // The bold face must move with the choice, not stay on the option that was chosen at opening.
  zvtest::Ctl<QRadioButton>(d, "rbtDelAllTopics")->click();
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(d, "rbtDelAllTopics")->font().bold());
  EXPECT_FALSE(zvtest::Ctl<QRadioButton>(d, "rbtDelTopic")->font().bold());
}

TEST_F(DeleteTopicDialog, ArticleGroupSaysArticle) {
  // The type is set before the dialogs are built, so their texts are made for an article.
  Topic("news")->SetTopicGroupType(QStringLiteral("article"));
  // Both the group itself and a page inside it must use the word.
  for (const char* uid : {"news", "art"}) {
    TZvDialogDeleteTopicGroup d(nullptr, Topic(QString::fromLatin1(uid)), false, false);
    // The intro is cut off the list and added back at the end, so one search covers every text.
    // The leading space in the searched words matches them only at the start of a word.
    const QString all = Texts(d).mid(1).join(QLatin1Char('|')) + zvtest::Ctl<QLabel>(d, "lblIntro")->text();
    EXPECT_FALSE(all.contains(QStringLiteral(" group"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral(" article"))) << all.toStdString();
  }
  // With true, "group" becomes "article", the name fills %s and the final question mark goes.
  EXPECT_EQ(TZvDialogDeleteTopicGroup::FormatChoiceText("Delete the topic \"%s\" and remove the group?", true, "X"),
            QStringLiteral("Delete the topic \"X\" and remove the article"));
  // A portal group keeps the word.
  EXPECT_EQ(TZvDialogDeleteTopicGroup::FormatChoiceText("the group ¿%s and %s?", false, "A", "B"),
            QStringLiteral("the group A and B"));
}

TEST_F(DeleteTopicDialog, RemoveModeNamesThePageOrLeavesItOut) {
  // There is no topic in this mode, so the page's name comes from the last argument. Unlike the
  // delete texts, the intro keeps its question mark.
  TZvDialogDeleteTopicGroup named(nullptr, nullptr, true, false, QStringLiteral("Team"));
  EXPECT_EQ(zvtest::Ctl<QLabel>(named, "lblIntro")->text(),
            QStringLiteral("Which action to perform to your page \"Team\" once removed from its group?"));
  EXPECT_EQ(zvtest::Ctl<QRadioButton>(named, "rbtUngroup")->text(),
            QStringLiteral("Add a \"Team\" link pointing to this page in your menu"));
  // Without a name the quotes go too, leaving no empty pair or double space in the sentence.
  TZvDialogDeleteTopicGroup unnamed(nullptr, nullptr, true, false);
  EXPECT_EQ(zvtest::Ctl<QLabel>(unnamed, "lblIntro")->text(),
            QStringLiteral("Which action to perform to your page once removed from its group?"));
  EXPECT_EQ(zvtest::Ctl<QRadioButton>(unnamed, "rbtUngroup")->text(),
            QStringLiteral("Add a link pointing to this page in your menu"));
  EXPECT_EQ(unnamed.windowTitle(), QStringLiteral("Remove from group..."));
}

} // namespace

} // namespace test_DeleteTopicDialog
