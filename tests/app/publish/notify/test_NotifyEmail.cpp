/*
 * Tests the sending of notification emails from the page to a real receiver: a small SMTP server
 * run as a Python child process, a server that never answers, or a script in place of xdg-email.
 * NotifyPage fills the contact list, UseSmtp writes the account into the site's settings, and Send
 * clicks the button, confirms the parameters and answers the question. What arrived is read back
 * with Mails() or from the script's log. Messages() and LastDate() show what the user was told and
 * whether the sending was counted. A failed or stopped sending must leave the stored date as it
 * was.
 */
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include "sDVCypher.h"
#include "sDVSealedSecret.h"
#include "sDVIniFile.h"
#include "sDVSmtp.h"
#include "zvStalledWait.h"
#include "zvNotifyFixture.h"
#include "zvFrameControls.h"

namespace test_NotifyEmail {

using zvtest::ModalDriver;

// Settings path of the sending method and the SMTP account; UseSmtp and some tests write fields
// under it.
const char* const kParams = "site.general.notifyemail.sendparams";

// An SMTP server of aiosmtpd on loopback: STARTTLS with the test's certificate (unless
// plain), a login "mailer"/"s3cret" accepted only over TLS, every message kept in a maildir
// with its envelope ("X-RcptTo"), and any recipient whose address starts with "refused"
// refused.
const char* const kPeer = R"(import sys, ssl
from aiosmtpd.controller import Controller
from aiosmtpd.handlers import Mailbox
from aiosmtpd.smtp import AuthResult, LoginPassword
port, maildir, mode, cert, key = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]
class Box(Mailbox):
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("refused"):
            return "550 5.1.1 No such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"
def auth(server, session, envelope, mechanism, data):
    return AuthResult(success=isinstance(data, LoginPassword) and data.login == b"mailer" and data.password == b"s3cret")
kw = dict(authenticator=auth, auth_require_tls=True)
if mode == "tls":
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(cert, key)
    kw["tls_context"] = ctx
c = Controller(Box(maildir), hostname="127.0.0.1", port=port, **kw)
c.start()
print("ready", flush=True)
sys.stdin.read()
c.stop()
)";

// Holds what lasts for a whole test: the server process, its port and the old PATH. StartPeer, or
// the test itself, sets FPort, and UseSmtp copies it into the site's settings, so the port has to
// be known before UseSmtp runs.
class NotifyEmailTest : public zvtest::NotifyFixture {
protected:
  void SetUp() override {
    NotifyFixture::SetUp();
    // Kept before a test changes it, because the environment belongs to the whole test process.
    FOldPath = qgetenv("PATH");
  }
  void TearDown() override {
    if (FPeer.state() != QProcess::NotRunning) {
      // The server blocks in sys.stdin.read(), so closing its input lets it stop by itself. It is
      // killed only if it has not ended after the wait, and the second wait then collects the
      // ended process.
      FPeer.closeWriteChannel();
      if (!FPeer.waitForFinished(zvtest::kWaitMs)) FPeer.kill();
      FPeer.waitForFinished(zvtest::kWaitMs);
    }
    // Neither setting belongs to the fixture, so without these two resets the test's certificate
    // and program folder would carry over into the next test.
    SetSmtpCaFile(QString());
    qputenv("PATH", FOldPath);
    NotifyFixture::TearDown();
  }
  // Starts the server (STARTTLS offered unless plain); false when it did not answer. Without
  // openssl or aiosmtpd the test ends (NeedPeer).
  bool StartPeer(bool tls = true) {
    zvtest::NeedPeer("openssl");
    zvtest::NeedPeer("python3:aiosmtpd");
    EXPECT_EQ(zvtest::MakeLocalhostCertificate(PathOf("cert.pem"), PathOf("key.pem")), 0);
    // The certificate the server presents is also the one the client is told to trust, so the TLS
    // check can succeed for localhost.
    SetSmtpCaFile(PathOf("cert.pem"));
    WriteFile("peer.py", kPeer);
    FPort = zvtest::FreePort();
    // Python's errors land in the same stream as "ready" and are read along with it, rather than
    // left in a second pipe.
    FPeer.setProcessChannelMode(QProcess::MergedChannels);
    FPeer.start("/usr/bin/python3", {PathOf("peer.py"), QString::number(FPort), PathOf("maildir"),
                                     tls ? "tls" : "plain", PathOf("cert.pem"), PathOf("key.pem")});
    QByteArray said;
    // Up to 1200 rounds of 50 ms, about a minute. The output is gathered because "ready" may
    // arrive in pieces.
    for (int i = 0; i < 1200 && !said.contains("ready"); ++i) {
      FPeer.waitForReadyRead(50);
      said += FPeer.readAll();
    }
    // The printed word alone does not decide; the result is whether the port takes a connection.
    return zvtest::Accepts(FPort);
  }
  // The site's SMTP account on the server, with or without the login.
  void UseSmtp(bool login) {
    TXMLTag* p = Site().SettingsArea(kParams);
    p->WriteString("method", "smtp");
    p->WriteString("email", "owner@example.net");
    p->WriteString("smtpserver", "localhost");
    p->WriteString("smtpport", QString::number(FPort));
    // The name and password below are stored either way; this flag says whether to log in with
    // them.
    p->WriteBool("smtpauth", login);
    p->WriteString("smtpusername", "mailer");
    p->WriteString("smtppassword", EncodeFieldText("s3cret", CypherSettings().FieldPasswordKey));
  }
  // "Send" with the parameters confirmed and the question answered.
  void Send(int answer = mbYes) {
    // Any other dialog is unexpected: it is noted and closed.
    QString second;
    // The first step confirms the parameters, the second is there for a dialog that should not
    // come. If one does, its class, title and name fill second, which fails the last check with a
    // useful text, and reject() lets the blocked handler go on.
    ModalDriver driver({Press("btnOK"), [&second](QWidget* w) {
      second = QString(w->metaObject()->className()) + " " + w->windowTitle() + " " + w->objectName();
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    }}, 30000);
    // Has to be queued before the click, because the question is asked while the handler runs.
    HeadlessAppServices().QueueButton(answer);
    Frame()->btnNotifyClick();
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_TRUE(second.isEmpty()) << second.toStdString();
  }
  // The messages the server kept, raw.
  QList<QByteArray> Mails() {
    QList<QByteArray> out;
    // Delivered messages of a maildir lie in its "new" folder. Before the first delivery nothing
    // is listed and the result is empty.
    QDir dir(PathOf("maildir/new"));
    for (const QString& f : dir.entryList(QDir::Files, QDir::Name)) out << zvtest::ReadBytes(dir.filePath(f));
    return out;
  }
  // Returns the first match among the messages so far, so after a second Send it still gives the
  // first question. The result is empty when none was asked.
  QString Confirmation() {
    for (const QString& m : Messages())
      if (m.startsWith("Send a notification email to these contacts")) return m;
    return {};
  }
  // The default text tells a date that was never stored from one that is empty.
  QString LastDate() { return Site().XMLData()->ReadString("site.general.lastnotificationdate", "<none>"); }
  static QList<QPair<QString, QString>> Contacts(const QStringList& addresses) {
    QList<QPair<QString, QString>> out;
    for (const QString& a : addresses) out.append({a.left(a.indexOf('@')), a});
    return out;
  }

  QProcess FPeer;
  int FPort = 0;
  QByteArray FOldPath;
};

TEST_F(NotifyEmailTest, BlindCopiesStayInTheEnvelopeOfAnHtmlMessage) {
  ASSERT_TRUE(StartPeer()) << "the loopback server did not start";
  TZvMainFrameEnd* f = NotifyPage(Contacts({"ann@example.org", "bob@example.com", "cy@example.fr"}));
  UseSmtp(true);
  zvtest::Ctl<QCheckBox>(*f, "chkUseBCC")->setChecked(true);
  Send();
  ASSERT_FALSE(Messages().isEmpty());
  EXPECT_EQ(Messages().last(), "Message sent successfully.");
  const QList<QByteArray> mails = Mails();
  // One message goes out for the three recipients, not one each.
  ASSERT_EQ(mails.size(), 1);
  const QString mail = QString::fromUtf8(mails.first());
  EXPECT_FALSE(mail.contains("\nBcc:", Qt::CaseInsensitive)) << mail.toStdString();
  EXPECT_TRUE(mail.contains("To: undisclosed-recipients:;")) << mail.toStdString();
  // The server writes X-RcptTo from the envelope, so this line shows who was really addressed,
  // while the To header above names no one.
  EXPECT_TRUE(mail.contains("X-RcptTo: ann@example.org, bob@example.com, cy@example.fr")) << mail.toStdString();
  EXPECT_TRUE(mail.contains("From: owner@example.net"));
  EXPECT_TRUE(mail.contains("Subject: My new website is online!"));
  EXPECT_TRUE(mail.contains("Content-Type: text/html; charset=utf-8")) << mail.toStdString();
  EXPECT_TRUE(mail.contains("Content-Transfer-Encoding: 8bit"));
  // The default body: three lines, the site's address last.
  EXPECT_TRUE(mail.contains("Hello everyone,<br>Click and visit my new web site at the following address<br>"
                            "http://www.example.net"))
      << mail.toStdString();
  // Two breaks separate three lines; a third would mean an extra line.
  EXPECT_EQ(mail.count("<br>"), 2);
  EXPECT_FALSE(mail.contains("unsubscribe"));
  // Stored and saved.
  EXPECT_NE(LastDate(), "<none>");
  EXPECT_TRUE(Site().ReadBoolSetting("site.general.notifyemail", "usebcc", false));
  EXPECT_EQ(Site().ReadStrSetting("site.general.notifyemail", "title", ""), "My new website is online!");
  EXPECT_FALSE(Site().GetModified());
}

TEST_F(NotifyEmailTest, TheBodyIsEscapedAndTheUnsubscribeLinkFollowsTheMailingList) {
  ASSERT_TRUE(StartPeer()) << "the loopback server did not start";
  TZvMainFrameEnd* f = NotifyPage(Contacts({"ann@example.org", "bob@example.com"}));
  UseSmtp(false);
  Site().SetUseISMailingList(true);
  SettingsIni().WriteBool("SME_UpdateContacts", "NotAgain", true);
  int updates = 0;
  // Counts the updates: one is expected with the mailing list on, and the count must stay at 1
  // once it is off.
  f->SetBackupServicesData([&updates](TZvSite&) {
    ++updates;
    return true;
  });
  zvtest::Ctl<QLineEdit>(*f, "edtNotifyTitle")->setText(QString::fromUtf8("Nouveaut\u00e9s"));
  zvtest::Ctl<QPlainTextEdit>(*f, "mmoNotifyContent")->setPlainText(QString::fromUtf8("a < b & \u00e9t\u00e9\nsecond"));
  Send();
  EXPECT_EQ(updates, 1);
  QList<QByteArray> mails = Mails();
  ASSERT_EQ(mails.size(), 1);
  QString mail = QString::fromUtf8(mails.first());
  EXPECT_TRUE(mail.contains("To: ann@example.org, bob@example.com")) << mail.toStdString();
  // Escaping has to come before the line break turns into a tag; the other way round, the tag
  // itself would be escaped and shown as text.
  EXPECT_TRUE(mail.contains(QString::fromUtf8("a &lt; b &amp; \u00e9t\u00e9<br>second"))) << mail.toStdString();
  EXPECT_TRUE(mail.contains("<br><br><hr><a href=\"http://www.example.net/_iserv/mailinglist/unsubscribe.php\">"
                            "Click here to unsubscribe from this mailing list: </a>"))
      << mail.toStdString();
  // The é is not ASCII, so the subject goes out as an encoded word, UTF-8 in Base64.
  EXPECT_TRUE(mail.contains("Subject: =?UTF-8?B?"));

  // Without the mailing list: no question, no link.
  Site().SetUseISMailingList(false);
  f = NotifyPage();
  Send();
  EXPECT_EQ(updates, 1);
  // Copied out because mails is read anew on the next line; the copy then takes the old message
  // out of the new list.
  const QByteArray firstMail = mails.first();
  mails = Mails();
  ASSERT_EQ(mails.size(), 2);
  // A maildir's file names do not sort by arrival: the new message is the one not seen before.
  mails.removeOne(firstMail);
  mail = QString::fromUtf8(mails.first());
  EXPECT_FALSE(mail.contains("unsubscribe")) << mail.toStdString();
}

TEST_F(NotifyEmailTest, NoTextOfTheUserAddsAHeaderOrARecipient) {
  ASSERT_TRUE(StartPeer()) << "the loopback server did not start";
  // The mail is built by hand and sent without the page, so the raw subject reaches SendSmtpMail
  // as it is.
  TDVSmtpMail mail;
  mail.Host = "localhost";
  mail.Port = FPort;
  mail.From = "owner@example.net";
  // Holds both kinds of line break, CR LF and a lone LF, each followed by what would be a header
  // of its own.
  mail.Subject = "Hello\r\nBcc: evil@example.org\nX-Evil: 1";
  mail.Html = "<p>body</p>";
  mail.Recipients = {"ann@example.org"};
  // An empty result means the message was sent; otherwise the text says what went wrong.
  EXPECT_EQ(SendSmtpMail(mail, 10000), "");
  const QList<QByteArray> mails = Mails();
  ASSERT_EQ(mails.size(), 1);
  const QString text = QString::fromUtf8(mails.first());
  // The words themselves may stay in the subject; what counts is that no line begins with them.
  EXPECT_FALSE(text.contains("\nBcc:")) << text.toStdString();
  EXPECT_FALSE(text.contains("\nX-Evil:")) << text.toStdString();
  // The line must end right after ann's address, which shows that there is no further recipient.
  EXPECT_TRUE(text.contains("X-RcptTo: ann@example.org\n")) << text.toStdString();
  // A port that is not a number reads as 0, which is refused before any connection.
  mail.Port = 0;
  EXPECT_EQ(SendSmtpMail(mail, 10000), "The mail server's port 0 is not valid.");
}

TEST_F(NotifyEmailTest, TheConfirmationCutsLongListsAndSkipsTheMakersDomain) {
  QStringList addresses;
  // From c00 to c39: 3 characters, the @, 12 letters and .org make the 20 checked below, so an
  // address takes 22 in the question with its CR LF.
  for (int i = 0; i < 40; ++i) addresses << QString("c%1@exampleabcde.org").arg(i, 2, 10, QChar('0'));
  ASSERT_EQ(addresses.first().size(), 20);
  SettingsIni().WriteString("General", "MakerMailDomain", "maker.example");
  TZvMainFrameEnd* f = NotifyPage(Contacts(addresses + QStringList{"team@maker.example"}));
  Site().SettingsArea(kParams)->WriteString("method", "smtp");
  Site().SettingsArea(kParams)->WriteString("smtpserver", "localhost");
  Site().SetModified(false);
  Send(mbNo);
  QString all;
  for (const QString& a : addresses) all += a + "\r\n";
  // 300 of the 880 characters are shown: 13 whole lines make 286, and the 14 left cut the next
  // address to c13@exampleabc.
  EXPECT_EQ(Confirmation(), "Send a notification email to these contacts :\r\n\r\n" + all.left(300) + "...?");
  EXPECT_FALSE(Confirmation().contains("maker.example"));
  // Not confirmed: nothing stored.
  EXPECT_EQ(LastDate(), "<none>");
  EXPECT_EQ(Site().ReadStrSetting("site.general.notifyemail", "title", "<none>"), "<none>");
  // The address left out of the question stays in the page's list, 40 and 1.
  EXPECT_TRUE(zvtest::Ctl<QTreeWidget>(*f, "lvwContacts")->topLevelItemCount() == 41);
}

TEST_F(NotifyEmailTest, FailuresAreShownAndKeepTheNotificationDate) {
  // A login to a server without STARTTLS is not even tried.
  ASSERT_TRUE(StartPeer(false)) << "the loopback server did not start";
  NotifyPage(Contacts({"ann@example.org"}));
  UseSmtp(true);
  // An old date set beforehand, so that a failed sending which still stamped the date would be
  // seen.
  Site().XMLData()->WriteString("site.general.lastnotificationdate", "2020-01-02T03:04:05");
  Send();
  EXPECT_TRUE(Messages().last().contains("offers no secure connection (STARTTLS), and the login is never sent"))
      << Messages().last().toStdString();
  EXPECT_TRUE(Mails().isEmpty());
  EXPECT_EQ(LastDate(), "2020-01-02T03:04:05");
  // The texts are kept all the same.
  EXPECT_EQ(Site().ReadStrSetting("site.general.notifyemail", "title", ""), "My new website is online!");

  // A refused recipient.
  UseSmtp(false);
  Site().ImportContact("refused", "refused@example.org");
  // Opened again so that the contact just added is among the recipients.
  NotifyPage();
  Send();
  EXPECT_TRUE(Messages().last().contains("550")) << Messages().last().toStdString();
  // One refusal stops the whole message: ann, whom the server accepts, gets nothing either.
  EXPECT_TRUE(Mails().isEmpty());
  EXPECT_EQ(LastDate(), "2020-01-02T03:04:05");
}

// Sending to a mail server that never answers holds nothing: the window's timers run, a
// progress window comes after a moment, and its Stop ends the wait; nothing counts as sent.
TEST_F(NotifyEmailTest, AMailServerThatNeverAnswersLeavesTheWindowRunningAndStopEndsTheWait) {
  zvtest::StalledServer stalled;
  ASSERT_TRUE(stalled.Listening());
  NotifyPage(Contacts({"ann@example.org"}));
  // Takes the place of StartPeer here, since UseSmtp writes whatever FPort holds.
  FPort = stalled.Port();
  UseSmtp(false);
  // Has to follow UseSmtp, which has just written localhost into the same field.
  Site().SettingsArea(kParams)->WriteString("smtpserver", "127.0.0.1");
  Site().XMLData()->WriteString("site.general.lastnotificationdate", "2020-01-02T03:04:05");
  {
    // The watch has to be alive around Send, as it presses Stop and counts timer ticks while the
    // handler waits.
    zvtest::WaitWatch watch(nullptr, true);
    Send();
    EXPECT_TRUE(watch.StopPressed());
    EXPECT_LT(watch.Elapsed(), 20000) << "Stop ends the wait before the server's time-out";
    EXPECT_TRUE(watch.TimersRan()) << watch.Ticks() << " ticks in " << watch.Elapsed() << " ms, longest gap "
                                   << watch.LongestGap() << " ms";
  }
  EXPECT_EQ(LastDate(), "2020-01-02T03:04:05");
  EXPECT_FALSE(Confirmation().isEmpty());
  // The question is still the last message: a stopped sending reports neither success nor failure.
  EXPECT_TRUE(Messages().last().startsWith("Send a notification email")) << Messages().last().toStdString();
}

// A password sealed under a key this computer does not have is not sent empty (the server
// would only refuse the login): the message says whose password to type again, and nothing goes.
TEST_F(NotifyEmailTest, APasswordThatCannotBeReadIsAskedForAgainAndNothingIsSent) {
  ASSERT_TRUE(StartPeer()) << "the loopback server did not start";
  NotifyPage(Contacts({"ann@example.org"}));
  UseSmtp(true);
  // Replaces the password UseSmtp stored. It is sealed while the key file still exists; removing
  // that file on the next line is what makes it unreadable.
  Site().SettingsArea(kParams)->WriteString("smtppassword", SealSecret("s3cret", CypherSettings().FieldPasswordKey));
  ASSERT_TRUE(QFile::remove(SecretKeyFile()));
  Site().XMLData()->WriteString("site.general.lastnotificationdate", "2020-01-02T03:04:05");
  Send();
  EXPECT_EQ(
      Messages().last(),
      "The password of \"mailer\" could not be read on this computer; type it again in the notification settings");
  // The password is read before the question would be asked, so the answer queued by Send is not
  // used.
  EXPECT_TRUE(Confirmation().isEmpty()) << "asked to send with no password";
  EXPECT_TRUE(Mails().isEmpty());
  EXPECT_EQ(LastDate(), "2020-01-02T03:04:05");
  EXPECT_TRUE(IsSealedSecret(Site().ReadStrSetting(kParams, "smtppassword", ""))) << "the stored password was lost";
}

TEST_F(NotifyEmailTest, TheMailProgramGetsSubjectBodyAndBlindCopies) {
  const QString log = PathOf("xdg-email.log");
  const QString stub = WriteFile("bin/xdg-email", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                                      log.toUtf8() + "\"\n");
  QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // Put in front of the old PATH, so this xdg-email is found before an installed one while other
  // programs stay reachable. TearDown puts the old value back.
  qputenv("PATH", PathOf("bin").toLocal8Bit() + ":" + FOldPath);
  TZvMainFrameEnd* f = NotifyPage(Contacts({"ann@example.org", "bob@example.com"}));
  zvtest::Ctl<QCheckBox>(*f, "chkUseBCC")->setChecked(true);
  zvtest::Ctl<QPlainTextEdit>(*f, "mmoNotifyContent")->setPlainText("one\ntwo <b>\nthree");
  // No SMTP account has been set in this test, so the message goes to the mail program.
  Send();
  const QString args = QString::fromUtf8(zvtest::ReadBytes(log));
  EXPECT_TRUE(args.contains("--subject\nMy new website is online!\n")) << args.toStdString();
  // The body is passed on as plain text: the b tag is not escaped and the line breaks stay, unlike
  // in the HTML sent by SMTP.
  EXPECT_TRUE(args.contains("--body\none\ntwo <b>\nthree\n")) << args.toStdString();
  EXPECT_TRUE(args.contains("--bcc\nann@example.org\n")) << args.toStdString();
  EXPECT_TRUE(args.contains("--bcc\nbob@example.com\n")) << args.toStdString();
  EXPECT_FALSE(Confirmation().contains("BCC:"));
  EXPECT_TRUE(Confirmation().contains("ann@example.org\r\nbob@example.com\r\n"));
  EXPECT_NE(LastDate(), "<none>");
  // Line breaks are brought to LF first, so the check passes with either form in the store.
  EXPECT_EQ(Site().ReadStrSetting("site.general.notifyemail", "content", "").replace("\r\n", "\n"), "one\ntwo <b>\nthree");
}

TEST_F(NotifyEmailTest, AnEmptyListSendsNothing) {
  TZvMainFrameEnd* f = NotifyPage();
  // Clicked directly, because Send expects the parameter dialog, which does not come up for an
  // empty list.
  f->btnNotifyClick();
  EXPECT_EQ(Messages().last(), "You can't send any notification when your contacts list is empty. Please click on "
                               "'Add contact' to create your list of contacts.");
}

} // namespace test_NotifyEmail
