/*
 * Opens the mail settings from the publish frame's button and compares what the dialog shows with
 * what the site's settings hold afterwards. The dialog is modal, so a ModalDriver receives its
 * step before btnNotifyParamsClick is called; the step fills the controls and closes the dialog
 * while that call runs. Results are then read in three places: the button's Tag property (1 after
 * OK, 0 after Cancel), the settings area through Param, and the site's modified flag. The password
 * is also read through ReadNotifySmtpPassword, since its stored form differs from the typed one.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include "fzvDialogNotifyParams.h"
#include "sDVSealedSecret.h"
#include "zvNotifyFixture.h"
#include "zvFrameControls.h"

namespace test_NotifyParams {

using zvtest::ModalDriver;

const char* const kSendParams = "site.general.notifyemail.sendparams";

class NotifyParamsTest : public zvtest::NotifyFixture {
protected:
 QString Param(const char* key) { return Site().ReadStrSetting(kSendParams, key, "<none>"); }
};

TEST_F(NotifyParamsTest, NothingStoredOpensOnTheMailProgramAndCancelWritesNothing) {
  TZvMainFrameEnd* f = NotifyPage();
  // NotifyPage changes site options itself, so the flag is cleared after it; the last check then
  // concerns the dialog alone.
  Site().SetModified(false);
  ModalDriver driver({[](QWidget* w) {
    auto* dlg = qobject_cast<TZvDialogNotifyParams*>(w);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->rbtMAPI->isChecked());
    EXPECT_FALSE(dlg->rbtSMTP->isChecked());
    EXPECT_FALSE(dlg->pgcConf->isEnabled());
    EXPECT_EQ(dlg->edtSMTPPort->text(), "25");
    EXPECT_TRUE(dlg->rbtMAPI->font().bold());
    // SMTP chosen with an empty server: Cancel still closes, without checks.
    dlg->rbtSMTP->setChecked(true);
    EXPECT_TRUE(dlg->pgcConf->isEnabled());
    // Choosing SMTP does not open the account fields: in the next test the password field is
    // enabled once chkAuth is ticked.
    EXPECT_FALSE(dlg->edtSMTPUserName->isEnabled());
    dlg->edtSMTPServer->clear();
    dlg->btnCancel->click();
  }});
  f->btnNotifyParamsClick(zvtest::Ctl<QPushButton>(*f, "btnNotifyParams"));
  EXPECT_FALSE(driver.TimedOut());
  EXPECT_EQ(zvtest::Ctl<QPushButton>(*f, "btnNotifyParams")->property("Tag").toInt(), 0);
  EXPECT_EQ(Param("method"), "<none>");
  EXPECT_FALSE(Site().GetModified());
}

TEST_F(NotifyParamsTest, OkChecksTheAccountThenStoresItWithTheSecretEnciphered) {
  TZvMainFrameEnd* f = NotifyPage();
  QStringList shown;
  ModalDriver driver({[&shown](QWidget* w) {
    auto* dlg = qobject_cast<TZvDialogNotifyParams*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->rbtSMTP->setChecked(true);
    // Each case has one bad field and good ones before it, so the message shows which check
    // refused: mail, then server, then port. Two blanks count as no server.
    struct TCase {
      const char* mail;
      const char* server;
      const char* port;
      const char* message;
    };
    const TCase cases[] = {
        {"me@example", "smtp.example.org", "587", "Please enter a valid email address"},
        {"me@example.org", "  ", "587", "Please enter a valid SMTP Server address"},
        {"me@example.org", "smtp.example.org", "x25", "Please enter a valid Port number (enter 25 if you don't know it)"},
    };
    for (const TCase& c : cases) {
      dlg->edtMail->setText(c.mail);
      dlg->edtSMTPServer->setText(c.server);
      dlg->edtSMTPPort->setText(c.port);
      dlg->btnOK->click();
      // A refused OK must leave the dialog open, as the next case reuses it.
      EXPECT_TRUE(dlg->isVisible()) << c.message;
      shown << HeadlessAppServices().Messages().last();
    }
    // Capitals are lower-cased before the check.
    dlg->edtMail->setText(" Me@Example.ORG ");
    // The server still holds "smtp.example.org" from the third case, so mail and port are enough
    // to make the input valid.
    dlg->edtSMTPPort->setText("587");
    dlg->chkAuth->setChecked(true);
    EXPECT_TRUE(dlg->edtSMTPPassword->isEnabled());
    dlg->edtSMTPUserName->setText("mailer");
    dlg->edtSMTPPassword->setText("s3cret");
    dlg->btnOK->click();
  }});
  f->btnNotifyParamsClick(zvtest::Ctl<QPushButton>(*f, "btnNotifyParams"));
  ASSERT_FALSE(driver.TimedOut());
  EXPECT_EQ(shown, (QStringList{"Please enter a valid email address", "Please enter a valid SMTP Server address",
                                "Please enter a valid Port number (enter 25 if you don't know it)"}));
  EXPECT_EQ(zvtest::Ctl<QPushButton>(*f, "btnNotifyParams")->property("Tag").toInt(), 1);
  EXPECT_EQ(Param("method"), "smtp");
  EXPECT_EQ(Param("email"), "me@example.org");
  EXPECT_EQ(Param("smtpserver"), "smtp.example.org");
  EXPECT_EQ(Param("smtpport"), "587");
  EXPECT_TRUE(Site().ReadBoolSetting(kSendParams, "smtpauth", false));
  EXPECT_EQ(Param("smtpusername"), "mailer");
  // The stored text must neither equal nor contain the password, must be recognised as sealed, and
  // must still read back as "s3cret".
  EXPECT_NE(Param("smtppassword"), "s3cret");
  EXPECT_FALSE(Param("smtppassword").contains("s3cret"));
  EXPECT_TRUE(IsSealedSecret(Param("smtppassword")));
  EXPECT_EQ(ReadNotifySmtpPassword(Site()), "s3cret");
  EXPECT_TRUE(Site().GetModified());

  // Opened again: the stored values, SMTP chosen.
  ModalDriver again({[](QWidget* w) {
    auto* dlg = qobject_cast<TZvDialogNotifyParams*>(w);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->rbtSMTP->isChecked());
    EXPECT_EQ(dlg->edtSMTPPassword->text(), "s3cret");
    EXPECT_EQ(dlg->edtSMTPPort->text(), "587");
    dlg->btnCancel->click();
  }});
  f->btnNotifyParamsClick(zvtest::Ctl<QPushButton>(*f, "btnNotifyParams"));
  // Tag was 1 after the OK above, so 0 shows that Cancel sets it anew.
  EXPECT_EQ(zvtest::Ctl<QPushButton>(*f, "btnNotifyParams")->property("Tag").toInt(), 0);
}

TEST_F(NotifyParamsTest, APasswordStoredInClearIsEncipheredOnceRead) {
  NotifyPage();
  // Written past the dialog, so the setting really holds clear text.
  Site().SettingsArea(kSendParams)->WriteString("smtppassword", "plain-pass");
  EXPECT_EQ(ReadNotifySmtpPassword(Site()), "plain-pass");
  // The first read returned the clear text and replaced it in the settings; the second has to get
  // the same password out of the sealed form.
  EXPECT_TRUE(IsSealedSecret(Param("smtppassword")));
  EXPECT_EQ(ReadNotifySmtpPassword(Site()), "plain-pass");
}

} // namespace test_NotifyParams
