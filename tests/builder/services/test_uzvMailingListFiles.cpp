/*
 * Checks the mailing list pages generated for a site, partly by reading their text and partly by
 * running the generated PHP with the php command line tool. Config stores texts in the site's XML,
 * Generate writes the pages from them, Ml reads a page back, and Message decodes the text carried
 * inside a message page address. Texts must therefore be configured before Generate is called. The
 * tests cover escaping, the redirect by language, placeholder replacement, and the cases in which
 * no folder is written.
 */
#include <algorithm>

#include <QtCore/QRegularExpression>

#include "sDVXML.h"
#include "uzvMessagePage.h"
#include "zvServiceTestSupport.h"

namespace test_uzvMailingListFiles {

using zvtest::Text;

class MailingListFilesTest : public zvtest::ServiceTest {
protected:
  // The base SetUp runs first because the line after it already uses FSite.
  void SetUp() override {
    ServiceTest::SetUp();
    FSite->SetUseISMailingList(true);
  }
  void Config(const char* key, const QString& value) {
    FSite->XMLData()->FindTag(QStringLiteral("site.iserv.mailinglist.config"), true)->WriteString(QLatin1String(key), value);
  }
  bool Generate() {
    FSite->F_IS_GenerateCommonFiles = false;
    return FGen.IS_MailingListGenerateFiles(*FSite);
  }
  QString Ml(const QString& name) const { return Text(Out(QStringLiteral("_iserv/mailinglist/") + name)); }
  // The message of a message page address, decoded.
  static QString Message(const QString& url) {
    // The text sits between the first ? and the next $, as Base64 written backwards; the part
    // after the $ is a check code. For example, in page.html?=kGS$code the cut gives =kGS,
    // reversing gives SGk=, and decoding gives Hi. Base64 uses neither ? nor $, so both cuts are
    // unambiguous.
    QString encoded = url.section(u'?', 1).section(u'$', 0, 0);
    std::reverse(encoded.begin(), encoded.end());
    return QString::fromUtf8(QByteArray::fromBase64(encoded.toLatin1()));
  }
};

TEST_F(MailingListFilesTest, PagesScriptAndRedirect) {
  zvtest::NeedPeer("php");
  // Quotes, $, braces and line breaks are the characters that could end a PHP string early or be
  // expanded in it, so both texts carry some of them.
  Config("subconfirmsubject", QStringLiteral("Join \"us\" $now"));
  Config("subconfirmtext", QStringLiteral("Line one\r\nLine \"two\" {$x} %ZV-PRIVACY%"));
  ASSERT_TRUE(Generate()) << FGen.LastErrors().join(u'\n').toStdString();
  for (const char* name : {"index.html", "mailinglist.php", "mlconfirm.php", "mailinglist.js", "unsubscribe.php", "data/.htaccess"})
    EXPECT_TRUE(QFileInfo::exists(Out(QStringLiteral("_iserv/mailinglist/") + QLatin1String(name)))) << name;
  ExpectPhpLints(Out(QStringLiteral("_iserv/mailinglist")));
  ExpectScriptCheck(Out(QStringLiteral("_iserv/mailinglist/mailinglist.js")));

  // PHP reads the texts back: quotes of the subject become single quotes, lines are joined.
  QString output;
  // Only the piece from $zv_texts up to $zv_href is evaluated, so PHP itself undoes the escaping
  // while the rest of the page does not run. The subject and the text come back joined by a bar.
  const QString read = QStringLiteral("$s = file_get_contents('%1'); $s = substr($s, strpos($s, '$zv_texts'));"
                                      "$s = substr($s, 0, strpos($s, '$zv_href')); eval($s); echo implode('|', $zv_texts['sub']);")
                           .arg(Out(QStringLiteral("_iserv/mailinglist/mailinglist.php")));
  ASSERT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-r"), read}, &output), 0) << output.toStdString();
  EXPECT_TRUE(output.startsWith(QStringLiteral("Join 'us' $now|Line one<br>Line 'two' {$x} "))) << output.toStdString();
  EXPECT_FALSE(output.contains(QLatin1String("%ZV-PRIVACY%")));

  // Message pages carry the site's code and the subject as their title.
  const QString php = Ml(QStringLiteral("mailinglist.php"));
  static const QRegularExpression ok(QStringLiteral("\\$zv_url_ok = \"([^\"]+)\";"));
  // In the PHP source the $ before the check code is escaped as \$. It is restored here, since the
  // cuts below look for a plain $. With no match the captured text is empty and the assertion
  // stops the test.
  const QString url = ok.match(php).captured(1).replace(QStringLiteral("\\$"), QStringLiteral("$"));
  ASSERT_FALSE(url.isEmpty()) << php.toStdString();
  // The check code is computed over the letter x followed by the still encoded text, not over the
  // decoded message.
  EXPECT_EQ(url.section(u'$', 1), FSite->ServiceCheckCode(QStringLiteral("x") + url.section(u'?', 1).section(u'$', 0, 0)));
  EXPECT_TRUE(Message(url).contains(QLatin1String("<h1>Join &apos;us&apos; $now</h1><div class=\"zv-para\"><h2> </h2><p>")))
      << Message(url).toStdString();
  EXPECT_TRUE(Message(url).contains(QLatin1String("An e-mail with a confirmation link")));
  EXPECT_TRUE(Ml(QStringLiteral("mlconfirm.php")).contains(QLatin1String("$zv_use_https = false;")));
  EXPECT_TRUE(Ml(QStringLiteral("mailinglist.js")).contains(QLatin1String("alert(\"Please enter a valid e-mail address.\")")));

  // The redirect: a language of two letters only, else the main message page.
  for (const auto& [lang, target] : {std::pair{"de", "../../_message-de.html?"}, {"../", "../../_message.html?"},
                                     {"d\"", "../../_message.html?"}, {"", "../../_message.html?"}}) {
    // The German page is present for every row, so the fallback rows show that the main page is
    // chosen because of the value and not because a file is lacking.
    zvtest::WriteBytes(Out("_message-de.html"), "x");
    // The CLI keeps no headers: the chosen address is read from the variable instead.
    const QString pick = QStringLiteral("$_REQUEST = ['lang' => $argv[1]]; chdir('%1'); ob_start(); include 'unsubscribe.php'; "
                                        "ob_end_clean(); echo $unsuburl;")
                             .arg(Out(QStringLiteral("_iserv/mailinglist")));
    ASSERT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-r"), pick, QLatin1String(lang)}, &output), 0) << output.toStdString();
    EXPECT_TRUE(output.startsWith(QLatin1String(target))) << lang << ": " << output.toStdString();
    EXPECT_TRUE(Message(output).contains(QLatin1String("name=\"mlconfaction\" value=\"unsub\""))) << Message(output).toStdString();
  }
}

TEST_F(MailingListFilesTest, PlaceholdersEveryOrFirst) {
  // A template of our own: %URL_OK% twice, %URL_KO99% twice.
  zvtest::WriteBytes(IServDir() + QStringLiteral("mailinglist/mailinglist.php"), "<?php $a = \"%URL_OK%\"; $b = \"%URL_OK%\";");
  // This placeholder is also used twice, but in the other page, to show that not every placeholder
  // is replaced throughout.
  zvtest::WriteBytes(IServDir() + QStringLiteral("mailinglist/mlconfirm.php"), "<?php $a = \"%URL_KO99%\"; $b = \"%URL_KO99%\";");
  ASSERT_TRUE(Generate());
  EXPECT_EQ(Ml(QStringLiteral("mailinglist.php")).count(QLatin1String("_message.html?")), 2);
  // Only the first occurrence is filled, so one address and one raw placeholder remain. A template
  // that needs this address twice cannot simply repeat the placeholder.
  EXPECT_EQ(Ml(QStringLiteral("mlconfirm.php")).count(QLatin1String("_message.html?")), 1);
  EXPECT_EQ(Ml(QStringLiteral("mlconfirm.php")).count(QLatin1String("%URL_KO99%")), 1);
}

TEST_F(MailingListFilesTest, QuiplyPreviewAndTheUnsubscribeForm) {
  FSite->SetIsQuiplyUsed(true);
  ASSERT_TRUE(Generate());
  // Generation reports success although it writes nothing: both here and in the preview pass,
  // having no folder is a regular result and not an error.
  EXPECT_FALSE(QFileInfo::exists(Out("_iserv/mailinglist")));
  FSite->SetIsQuiplyUsed(false);
  SetPass(QStringLiteral("preview"));
  ASSERT_TRUE(Generate());
  EXPECT_FALSE(QFileInfo::exists(Out("_iserv/mailinglist")));

  // The language suffix goes into both file names, giving mailinglist-fr.js and
  // mailinglist-fr.php, while the wording of the form stays English here.
  FSite->FML_LangISO639Ext = QStringLiteral("-fr");
  EXPECT_EQ(FGen.IS_MailingListGetUnsubscribeForm(*FSite),
            QStringLiteral("<h1 style=\"text-align:center\">Unsubscribe</h1><script src=\"_iserv/mailinglist/mailinglist-fr.js\">"
                           "</script><div align=\"center\">Enter email address to unsubscribe:<br><form method=\"post\" "
                           "action=\"_iserv/mailinglist/mailinglist-fr.php\" onSubmit=\"return MailinglistAction()\">"
                           "<input type=\"text\" class=\"input-large\" id=\"mlemail\" name=\"mlemail\"><br>"
                           "<input type=\"hidden\" name=\"mlconfaction\" value=\"unsub\"><input type=\"submit\" class=\"btn\" "
                           "value=\"Unsubscribe\"></form></div>"));
  FSite->SetUseISMailingList(false);
  // With the service off the form is still returned, but it no longer points at a mailing list
  // script.
  EXPECT_TRUE(FGen.IS_MailingListGetUnsubscribeForm(*FSite).contains(QLatin1String("action=\"#\"")));
}

} // namespace test_uzvMailingListFiles
