/*
 * Checks the PHP form mailer generated for a site: which captcha keys, service key, receipt flag
 * and recipients end up in form2mail.php, and which files appear or vanish as the service and the
 * pass change. The first test sets properties on FSite, runs FGen and reads the output folder
 * back; its later blocks build on the files and settings the earlier ones leave behind. The second
 * test swaps in another site and asks Form2mailRecipients directly, without generating anything.
 */
#include "sDVXML.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvServiceTestSupport.h"

namespace test_uzvForm2mailFiles {

using zvtest::Text;

class Form2mailFilesTest : public zvtest::ServiceTest {
protected:
  QString Page() const { return Text(Out("_iserv/form2mail/form2mail.php")); }
};

TEST_F(Form2mailFilesTest, CaptchaKeysAndPages) {
  FSite->SetOrderFormEmail(QStringLiteral("Orders@Example.com"));
  struct Case {
    const char* name;
    bool service, recaptcha, turnstile;
    const char* inPage; // expected in form2mail.php
    bool keyGiven;      // the service key stands for "%CTR%"
  };
  // The private key re$cret must arrive as re\$cret, because PHP would otherwise expand $cret as a
  // variable inside the double quotes. In the second row both services are on and the Turnstile
  // key must come out empty.
  const Case cases[] = {
      {"recaptcha", true, true, false, "$zv_recaptcha_sk = \"re\\$cret\";", true},
      {"both: recaptcha wins", true, true, true, "$zv_turnstile_sk = \"\";", true},
      {"turnstile", true, false, true, "$zv_turnstile_sk = \"ts\";", true},
      {"none", true, false, false, "$zv_recaptcha_sk = \"\";", false},
      {"service off, created all the same", false, true, true, "$zv_recaptcha_sk = \"\";", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FSite->SetUseISForm2mail(c.service);
    FSite->SetUseReCaptcha(c.recaptcha);
    FSite->SetReCaptchaPrivKey(QStringLiteral("re$cret"));
    FSite->SetUseTurnstile(c.turnstile);
    FSite->SetTurnstilePrivKey(QStringLiteral("ts"));
    // Without this, files left by the previous row could satisfy the existence checks below; the
    // last row expects bo.php to be absent.
    QDir(Out("_iserv/form2mail")).removeRecursively();
    FSite->F_IS_GenerateCommonFiles = false;
    ASSERT_TRUE(FGen.IS_Form2mailGenerateFiles(*FSite)) << FGen.LastErrors().join(u'\n').toStdString();
    const QString page = Page();
    EXPECT_TRUE(page.contains(QLatin1String(c.inPage))) << page.left(1500).toStdString();
    // The service key is expected only when a captcha is on and the service is used, so the last
    // two rows must not contain it.
    EXPECT_EQ(page.contains(QStringLiteral("$zv_nrc_key = '%1';").arg(FSite->GetServiceKey())), c.keyGiven);
    EXPECT_FALSE(page.contains(QLatin1String("%RECAPTCHA_SK%")) || page.contains(QLatin1String("%TURNSTILE_SK%")) ||
                 page.contains(QLatin1String("%CTR%")) || page.contains(QLatin1String("%F2M_")) ||
                 page.contains(QLatin1String("%MAIL_ACCOUNT%")));
    EXPECT_TRUE(page.contains(QLatin1String("$zv_receipt = false;")));
    EXPECT_TRUE(page.contains(QLatin1String("\"orders@example.com\""))) << "the order address is a recipient";
    EXPECT_EQ(QFileInfo::exists(Out("_iserv/form2mail/bo.php")), c.service);
    EXPECT_EQ(QFileInfo::exists(Out("_iserv/form2mail/data/index.html")), c.service);
    ExpectPhpLints(Out(QStringLiteral("_iserv/form2mail")));
  }
  FSite->SetUseISFormReceipt(true);
  // The last row of the table left the service off, so it is turned on again before the receipt
  // flag is checked.
  FSite->SetUseISForm2mail(true);
  ASSERT_TRUE(FGen.IS_Form2mailGenerateFiles(*FSite));
  EXPECT_TRUE(Page().contains(QLatin1String("$zv_receipt = true;")));

  // Preview and design passes take the sending page away.
  zvtest::WriteBytes(Out("_iserv/form2mail/index.php"), "<?php");
  SetPass(QStringLiteral("preview"));
  ASSERT_TRUE(FGen.IS_Form2mailGenerateFiles(*FSite));
  EXPECT_FALSE(QFileInfo::exists(Out("_iserv/form2mail/form2mail.php")));
  EXPECT_FALSE(QFileInfo::exists(Out("_iserv/form2mail/index.php")));
  // bo.php surviving shows that the preview pass removes single pages and not the whole folder.
  EXPECT_TRUE(QFileInfo::exists(Out("_iserv/form2mail/bo.php")));
  // A site that stops using the service loses the folder.
  SetSiteServiceFiles(&FGen);
  FSite->SetUseISForm2mail(false);
  FSite->GenerateISFiles(false);
  SetSiteServiceFiles(nullptr);
  EXPECT_FALSE(QFileInfo::exists(Out("_iserv/form2mail")));
}

TEST_F(Form2mailFilesTest, RecipientsAreTheAddressesOfTheSitesOwnForms) {
  // The assignment below destroys the old site, so the shared pointer to it is cleared first and
  // set again once the new site exists.
  AppServices().SetCurrentSite(nullptr);
  FSite = std::make_unique<TZvSite>(CopySite(QStringLiteral("langs")) + QStringLiteral("site14.xml"), true);
  AppServices().SetCurrentSite(FSite.get());
  TXMLTag* form = nullptr;
  for (TZvTopic* t : *FSite->TopicList())
    for (TXMLTag* item : t->Item_GetAllItems())
      for (TXMLTag* bv : t->Item_GetBrickVals(item, ZvBrickPosAll))
        if (TXMLTag* f = bv->FindTag(QStringLiteral("form"))) form = f;
  ASSERT_NE(form, nullptr);
  FSite->SetOrderFormEmail(QStringLiteral("shop@example.com"));
  FSite->SetUseISForm2mail(true);
  FSite->SetUseISForm2mailForTopics(false); // each form's own target counts
  form->WriteString(QStringLiteral("submit.emailaddress"), QStringLiteral(" Team@Example.org "));
  struct Case {
    const char* name;
    const char* used;
    const char* action;
    bool listed;
  };
  for (const Case& c : {Case{"form of the service", "yes", "i-service", true}, Case{"form not shown", "no", "i-service", false},
                        Case{"form sent by the mail program", "yes", "mailto", false}}) {
    SCOPED_TRACE(c.name);
    form->SetAttr(QStringLiteral("used"), QLatin1String(c.used));
    form->WriteString(QStringLiteral("submit.action"), QLatin1String(c.action));
    QStringList recipients = Form2mailRecipients(*FSite);
    EXPECT_TRUE(recipients.contains(QStringLiteral("shop@example.com")));
    EXPECT_EQ(recipients.contains(QStringLiteral("team@example.org")), c.listed) << recipients.join(u' ').toStdString();
    // removeDuplicates returns how many entries it dropped, so 0 means the list had no repeats.
    EXPECT_EQ(recipients.removeDuplicates(), 0);
  }
}

} // namespace test_uzvForm2mailFiles
