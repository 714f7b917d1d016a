// A published site on php -S: votes, a form mail with its attachment reaching a loopback
// SMTP sink, and the mailing list's double opt-in (services_flow.py drives the visitor), with
// hostile visitors refused: repeated votes, form and mailing-list floods, replayed form passes.
#include "sDVXML.h"
#include "uzvEmailAccounts.h"
#include "zvServiceTestSupport.h"

namespace test_uzvServiceFlows {

namespace {

class ServiceFlowTest : public zvtest::ServiceTest {};

// The order of steps matters: the mail account, the polls and the service switches are set first,
// the scripts are generated from them and checked, and only then does the web server start and the
// visitor run.
TEST_F(ServiceFlowTest, VoteSendAFormSubscribeAndUnsubscribe) {
  zvtest::NeedPeer("python3");
  zvtest::NeedPeer("php");
  const QString maildir = PathOf(QStringLiteral("maildir"));
  // The sink starts before the account is made because the account needs its port. The same folder
  // goes to the driver, which can look there for the mails that arrived.
  const int smtpPort = StartSmtpSink(maildir);
  TZvEmailAccount account(QStringLiteral("site@example.com"), QString(), QStringLiteral("127.0.0.1"), QString::number(smtpPort));
  ASSERT_TRUE(account.Save(true));

  TXMLTag* polls = FSite->XMLData()->FindTag(QStringLiteral("site.iserv.polls"), true);
  // One poll is marked used and the other not, with the same question and the same two choices, so
  // the two differ only in their id and that mark.
  for (const auto& [id, used] : {std::pair{"1", "yes"}, {"3", "no"}}) {
    TXMLTag* poll = polls->AddChild(QStringLiteral("poll"));
    poll->SetAttr(QStringLiteral("id"), QLatin1String(id));
    poll->SetAttr(QStringLiteral("used"), QLatin1String(used));
    poll->WriteString(QStringLiteral("intro"), QStringLiteral("Question"));
    poll->WriteString(QStringLiteral("choices"), QStringLiteral("##1##One\r\n##2##Two"));
  }
  FSite->SetUseISPoll(true);
  FSite->SetUseISForm2mail(true);
  FSite->SetUseReCaptcha(true);
  FSite->SetReCaptchaPrivKey(QStringLiteral("secret"));
  FSite->SetUseISMailingList(true);
  FSite->SetUseISFormReceipt(true);
  const QString recipient = QStringLiteral("owner@example.com");
  FSite->SetOrderFormEmail(recipient);
  // The generator is registered only around this one call and taken out right after, so nothing
  // later in the process goes through a pointer to this test's generator.
  SetSiteServiceFiles(&FGen);
  FSite->GenerateISFiles(false);
  SetSiteServiceFiles(nullptr);
  ASSERT_TRUE(FGen.LastErrors().isEmpty()) << FGen.LastErrors().join(u'\n').toStdString();
  ExpectPhpLints(Out(QStringLiteral("_iserv")));
  for (const char* script : {"poll/poll.js", "mailinglist/mailinglist.js"})
    ExpectScriptCheck(Out(QStringLiteral("_iserv/") + QLatin1String(script)));

  const QString base = StartWebServer();
  QString output;
  const int rc = zvtest::RunTool(
      QStringLiteral("/usr/bin/python3"),
      {qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/tests/builder/data/services_flow.py"), base, maildir, Out(QString()),
       FSite->FormProtectionValue(QStringLiteral("F12")), recipient, FSite->GetISAdminLogin(), FSite->GetISAdminPassword(),
       FSite->GetServiceKey(), FSite->GetUniqueID(), FSite->_LC(QStringLiteral("Form receipt mail subject")),
       FSite->_LC(QStringLiteral("Form receipt mail text"))},
      &output, 120000);
  EXPECT_EQ(rc, 0) << output.toStdString();
  // The exit code and the closing "ok" are both required, so a driver that ends early with code 0
  // still fails the test, and its output is shown.
  EXPECT_TRUE(output.trimmed().endsWith(QLatin1String("ok"))) << output.toStdString();
}

} // namespace

} // namespace test_uzvServiceFlows
