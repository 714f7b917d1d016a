// "User Accounts" and the contact entry dialog, offscreen on the fixture site: whole-login
// removals from every protected topic, the question about new users (Yes, No, Cancel),
// refused logins, Cancel, and the address rule of the contact dialog.
#include <QtWidgets/QToolButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>

#include "fzvDialogContact.h"
#include "fzvDialogSelectUserAccounts.h"
#include "zvFrameControls.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "zvModalDriver.h"
#include "topics/zvTopicsSiteFixture.h"

namespace test_UserAccounts {

namespace {

using zvtest::Ctl;

// Fixture for the tests of both dialogs. The site keeps users as entries made of login and
// password, and each topic keeps its allowed logins as one string with a semicolon after every
// login. The tests change users through the dialog and then compare both places.
class UserAccounts : public zvtest::TopicsSiteTest {
protected:
  // Users bob, alice and jimbob; home, art and contact protected for "jimbob;alice;bob;".
  TZvSite& UsersSite() {
    TZvSite& site = OpenFixtureSite(false);
    site.FUsersLoaded = true;
    // The passwords hold a space, a comma and an equals sign to show that such characters survive.
    // The logins are chosen so that "bob" is also the end of "jimbob".
    site.FUsers = {SiteUserEntry("bob", "b pass"), SiteUserEntry("alice", "a,pass"), SiteUserEntry("jimbob", "j=pass")};
    for (const char* uid : {"home", "art", "contact"}) {
      TZvTopic* t = Topic(uid);
      t->SetIsProtected(true);
      t->SetProtectionMode("login");
      // Taking "bob;" out of this string as plain text would also cut into the first login and
      // leave "jimalice;". Only a comparison of whole logins gives "jimbob;alice;".
      t->SetUsers("jimbob;alice;bob;");
    }
    // Cleared last, after the set-up, so that a true value found later comes from the dialog.
    site.FUsersModified = false;
    return site;
  }
  static QTreeWidgetItem* Select(TZvDialogSelectUserAccounts& dlg, const QString& login) {
    // The login must be in the list, because the row is used without a check.
    QTreeWidgetItem* row = dlg.FindRow(login);
    Ctl<QTreeWidget>(dlg, "lvwContacts")->setCurrentItem(row);
    // The row is made both current and selected, so the helper does not depend on the tree's
    // selection mode.
    row->setSelected(true);
    return row;
  }
  // Adds a user through the contact dialog.
  static void AddUser(TZvDialogSelectUserAccounts& dlg, const QString& login, const QString& password) {
    // The driver must exist before the click below, which opens the contact dialog. The login and
    // the password are captured by copy.
    zvtest::ModalDriver driver({[=](QWidget* w) {
      auto* contact = qobject_cast<TZvDialogContact*>(w);
      Ctl<QLineEdit>(*contact, "edtContactName")->setText(login);
      // The password goes into the address field, which the dialog uses for both. It is filled
      // before OK is clicked, since a click on a disabled button does nothing.
      Ctl<QLineEdit>(*contact, "edtContactEmail")->setText(password);
      Ctl<QPushButton>(*contact, "btnOK")->click();
    }});
    Ctl<QToolButton>(dlg, "sbtAddItem")->click();
  }
  void TearDown() override {
    // Messages gathered in one test must not be counted in the next, where their number is
    // compared exactly.
    HeadlessAppServices().Reset();
    TopicsSiteTest::TearDown();
  }
};

TEST_F(UserAccounts, ListsUsersWithClearPasswordsAndChecksTheAllowedOnes) {
  UsersSite();
  // Written in capitals, and set before the dialog reads the topic: the row "alice" must be
  // checked all the same, so logins match without regard to case.
  Topic("home")->SetUsers("ALICE;");
  TZvDialogSelectUserAccounts dlg(nullptr, Topic("home"));
  ASSERT_EQ(Ctl<QTreeWidget>(dlg, "lvwContacts")->topLevelItemCount(), 3);
  EXPECT_EQ(dlg.FindRow("alice")->text(1), "a,pass");
  EXPECT_EQ(dlg.FindRow("jimbob")->text(1), "j=pass");
  EXPECT_TRUE(Ctl<QRadioButton>(dlg, "rbtSelection")->isChecked());
  EXPECT_EQ(dlg.FindRow("alice")->checkState(0), Qt::Checked);
  EXPECT_EQ(dlg.FindRow("bob")->checkState(0), Qt::Unchecked);
}

TEST_F(UserAccounts, DeletingAUserRemovesThatWholeLoginFromEveryProtectedTopic) {
  TZvSite& site = UsersSite();
  TZvDialogSelectUserAccounts dlg(nullptr, Topic("home"));
  Select(dlg, "bob");
  // The answer is queued before the click, because the question is asked while the click is being
  // handled.
  HeadlessAppServices().QueueButton(mbYes);
  Ctl<QToolButton>(dlg, "sbtDeleteItem")->click();
  EXPECT_EQ(site.FUsers.size(), 3) << "nothing changes before OK";
  Ctl<QPushButton>(dlg, "btnOK")->click();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  // The other topics keep their order and lose only "bob". The topic the dialog was opened for
  // gets its list from the checked rows instead, hence the alphabetical "alice;jimbob;" below.
  EXPECT_EQ(Topic("art")->GetUsers(), "jimbob;alice;");
  EXPECT_EQ(Topic("contact")->GetUsers(), "jimbob;alice;");
  EXPECT_EQ(Topic("home")->GetUsers(), "alice;jimbob;");
  EXPECT_TRUE(site.FUsersModified);
  ASSERT_EQ(site.FUsers.size(), 2);
  for (const QString& entry : site.FUsers)
    if (entry.startsWith("jimbob=")) {
      // The password comes back whole, though it holds the same character that ends the login in
      // an entry.
      EXPECT_EQ(SiteUserPassword(entry), "j=pass");
    }
}

TEST_F(UserAccounts, TheQuestionAboutNewUsersDecidesOnlyTheirPropagation) {
  // "art" is the list expected in another protected topic, and "written" says whether OK took
  // effect. With No, "carol" stays out of that topic but "bob" is still removed; with Cancel
  // nothing is written at all.
  const struct {
    int answer;
    const char* art;
    bool written;
  } cases[] = {{mbYes, "jimbob;alice;carol;", true}, {mbNo, "jimbob;alice;", true}, {mbCancel, "jimbob;alice;bob;", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // Sets the users and the three topics afresh in each pass, so the case before leaves nothing
    // behind.
    TZvSite& site = UsersSite();
    TZvDialogSelectUserAccounts dlg(nullptr, Topic("home"));
    AddUser(dlg, "carol", "secret");
    ASSERT_TRUE(dlg.FindRow("carol"));
    // A new user starts out checked for this topic, which is why "carol" ends up in the list of
    // "home" even when the answer is No.
    EXPECT_EQ(dlg.FindRow("carol")->checkState(0), Qt::Checked);
    Select(dlg, "bob");
    HeadlessAppServices().QueueButton(mbYes);
    Ctl<QToolButton>(dlg, "sbtDeleteItem")->click();
    // The second answer in the queue: the Yes above was for the deletion, this one is for the
    // question about new users that OK raises.
    HeadlessAppServices().QueueButton(c.answer);
    Ctl<QPushButton>(dlg, "btnOK")->click();
    EXPECT_EQ(Topic("art")->GetUsers(), c.art);
    EXPECT_EQ(site.FUsersModified, c.written);
    // Three in every case: after Yes or No "carol" has taken the place of "bob", and after Cancel
    // the first three users are still there.
    EXPECT_EQ(site.FUsers.size(), 3);
    EXPECT_EQ(Topic("home")->GetUsers(), c.written ? "alice;carol;jimbob;" : "jimbob;alice;bob;");
    // A dialog that has not been closed has the result 0, which equals Rejected.
    EXPECT_EQ(dlg.result(), c.written ? QDialog::Accepted : QDialog::Rejected) << "Cancel keeps the dialog open";
    if (!c.written) {
      EXPECT_EQ(Ctl<QTreeWidget>(dlg, "lvwContacts")->topLevelItemCount(), 3);
    }
  }
}

TEST_F(UserAccounts, ExistingLoginsAndSeparatorsAreRefused) {
  UsersSite();
  TZvDialogSelectUserAccounts dlg(nullptr, Topic("home"));
  // RefusedLogin() returns the reason, and an empty text means the login is accepted. "Alice"
  // clashes with "alice" whatever the case; the semicolon separates logins in a topic's list, and
  // the equals sign ends the login in a user entry.
  for (const char* refused : {"bob", "Alice", "a;b", "a=b"}) EXPECT_FALSE(dlg.RefusedLogin(refused).isEmpty()) << refused;
  EXPECT_TRUE(dlg.RefusedLogin("carol").isEmpty());
  // The refused name is said and the entry comes back; cancelling it adds nothing.
  zvtest::ModalDriver driver({[](QWidget* w) {
                                auto* contact = qobject_cast<TZvDialogContact*>(w);
                                Ctl<QLineEdit>(*contact, "edtContactName")->setText("bob");
                                Ctl<QLineEdit>(*contact, "edtContactEmail")->setText("x");
                                Ctl<QPushButton>(*contact, "btnOK")->click();
                              },
                              [](QWidget* w) {
                                // Serves the dialog that comes back after the refusal. Rejecting
                                // it ends the entry, whereas the same name given again would be
                                // refused again.
                                qobject_cast<QDialog*>(w)->reject();
                              }});
  Ctl<QToolButton>(dlg, "sbtAddItem")->click();
  EXPECT_EQ(Ctl<QTreeWidget>(dlg, "lvwContacts")->topLevelItemCount(), 3);
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 1);
}

TEST_F(UserAccounts, CancelChangesNoUserNorTopic) {
  TZvSite& site = UsersSite();
  // A copy taken before the dialog opens, to compare the entries and their order afterwards.
  const QStringList before = site.FUsers;
  {
    // The dialog lives in a block of its own, so the checks run after it is destroyed and would
    // also notice a change made at that point.
    TZvDialogSelectUserAccounts dlg(nullptr, Topic("home"));
    AddUser(dlg, "carol", "secret");
    Select(dlg, "bob");
    HeadlessAppServices().QueueButton(mbYes);
    Ctl<QToolButton>(dlg, "sbtDeleteItem")->click();
    Ctl<QPushButton>(dlg, "btnCancel")->click();
  }
  EXPECT_EQ(site.FUsers, before);
  EXPECT_FALSE(site.FUsersModified);
  for (const char* uid : {"home", "art", "contact"}) EXPECT_EQ(Topic(uid)->GetUsers(), "jimbob;alice;bob;");
}

TEST_F(UserAccounts, ContactAddressesNeedALastPartOfLetters) {
  OpenFixtureSite(false);
  // The part after the last dot decides: "c" is too short and "c0m" holds a digit, while "com" and
  // "info" pass. Dots and hyphens before it are accepted.
  const struct {
    const char* email;
    bool ok;
  } cases[] = {{"a@b.c", false}, {"a@b.c0m", false}, {"a@b.com", true}, {"", false}, {"a.b@c-d.info", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.email);
    TZvDialogContact dlg(nullptr, 0);
    // The name is filled in each time, so that the address alone decides whether OK is enabled.
    Ctl<QLineEdit>(dlg, "edtContactName")->setText("Ann");
    Ctl<QLineEdit>(dlg, "edtContactEmail")->setText(c.email);
    EXPECT_EQ(Ctl<QPushButton>(dlg, "btnOK")->isEnabled(), c.ok);
  }
  // With 3 instead of 0 the second field is taken as a password: "pw" is enough without being an
  // address, but spaces alone count as empty.
  TZvDialogContact user(nullptr, 3);
  EXPECT_FALSE(Ctl<QLineEdit>(user, "edtContactName")->isEnabled());
  // setText() also works on a disabled edit, so the name can be given by code although the user
  // cannot type it.
  Ctl<QLineEdit>(user, "edtContactName")->setText("bob");
  Ctl<QLineEdit>(user, "edtContactEmail")->setText("  ");
  EXPECT_FALSE(Ctl<QPushButton>(user, "btnOK")->isEnabled());
  Ctl<QLineEdit>(user, "edtContactEmail")->setText("pw");
  EXPECT_TRUE(Ctl<QPushButton>(user, "btnOK")->isEnabled());
  EXPECT_FALSE(Ctl<QCheckBox>(user, "chkHidePassword")->isHidden());
}

} // namespace

} // namespace test_UserAccounts
