#include "uzvMessagePage.h"
#include "zvRenderMediaTestSupport.h"

namespace test_uzvMessagePage {

using zvtest::RenderTest;
using zvtest::ToolOutput;

namespace {

class MessagePageTest : public RenderTest {
protected:
  // The message an address carries, decoded without any check.
  static QString MessageOf(const QString& url) {
    QString encoded = url.section(u'?', 1).section(u'$', 0, 0);
    std::reverse(encoded.begin(), encoded.end());
    return QString::fromUtf8(QByteArray::fromBase64(encoded.toLatin1()));
  }
  // What the service script answers for the two parts of an address: the message when the
  // check code is right, nothing otherwise (the page decodes the answer as UTF-8).
  QString PhpDecode(const QString& msg, const QString& code) const {
    const QString script = QStringLiteral(
        "$msg = str_replace(' ', '+', $argv[1]); $code = $argv[2]; $key = $argv[3];"
        "if ($msg !== '' && $code !== '' && hash_equals(hash_hmac('sha256', 'x' . $msg, $key), $code))"
        " echo base64_decode(strrev($msg));");
    return ToolOutput(QStringLiteral("php"), {QStringLiteral("-r"), script, msg, code, FSite->GetServiceKey()});
  }
  QString PhpDecode(const QString& url) const {
    const QString query = url.section(u'?', 1);
    return PhpDecode(query.section(u'$', 0, 0), query.section(u'$', 1));
  }
};

TEST_F(MessagePageTest, AddressNamesTheMessagePageOfThePass) {
  Pass(QStringLiteral("preview"));
  EXPECT_TRUE(MakeMsgPageURL(*FSite, QStringLiteral("<p>Hi</p>")).startsWith(QLatin1String("_message.html?")));
  Pass(QStringLiteral("preview"), QStringLiteral("de"));
  EXPECT_TRUE(MakeMsgPageURL(*FSite, QStringLiteral("<p>Hi</p>")).startsWith(QLatin1String("_message-de.html?")));
}

TEST_F(MessagePageTest, EncodedMessageIsBase64Backwards) {
  const struct {
    const char* message;
    const char* encoded;
  } cases[] = {{"abcd", "==AZjJWY"}, {"abcde", "=UGZjJWY"}, {"abc", "jJWY"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(EncodeMsgPageText(QString::fromUtf8(c.message)), QLatin1String(c.encoded));
}

TEST_F(MessagePageTest, MessageBlocks) {
  Pass(QStringLiteral("publish"));
  EXPECT_EQ(MessageOf(MakeMsgPageURL(*FSite, QString(), QString(), QStringLiteral("Done"), true)),
            QStringLiteral("<div style=\"text-align:center\"><div class=\"zv-para\"><p>Done</p><br><br></div></div>"));
  EXPECT_EQ(MessageOf(MakeMsgPageURL(*FSite, QStringLiteral("A & B"), QStringLiteral(" "), QStringLiteral("<x>"),
                                     QStringLiteral("Back \"home\""), QStringLiteral("index.html?a=1&b=2"),
                                     QStringLiteral("btn"), QStringLiteral("fa fa-home"), false)),
            QStringLiteral("<h1>A &amp; B</h1><div class=\"zv-para\"><h2> </h2><p>&lt;x&gt;</p>"
                           "<a class=\"btn\" href=\"index.html?a=1&b=2\"><i class=\"fa fa-home\"></i>&nbsp;"
                           "Back &quot;home&quot;</a><br><br></div>"));
  // No link without its address.
  EXPECT_EQ(MessageOf(MakeMsgPageURL(*FSite, QString(), QStringLiteral("T"), QString(), QStringLiteral("Link"),
                                     QString(), QStringLiteral("btn"), QString(), false)),
            QStringLiteral("<div class=\"zv-para\"><h2>T</h2><br><br></div>"));
}

TEST_F(MessagePageTest, ServiceScriptChecksTheCode) {
  Pass(QStringLiteral("publish"));
  const QString message = QStringLiteral("<p>\u0421\u043F\u0430\u0441\u0438\u0431\u043E \u2014 merci \u00E0 vous</p>");
  const QString url = MakeMsgPageURL(*FSite, message);
  const QString query = url.section(u'?', 1);
  const QString msg = query.section(u'$', 0, 0), code = query.section(u'$', 1);
  ASSERT_EQ(code.size(), 64);
  // A Cyrillic message comes back whole.
  EXPECT_EQ(PhpDecode(url), message);
  // The address passes through a form field that turned "+" into blanks.
  EXPECT_EQ(PhpDecode(QString(msg).replace(u'+', u' '), code), message);
  // Any changed character of the message or of the code is refused.
  for (qsizetype i : {qsizetype(0), msg.size() / 2, msg.size() - 1}) {
    QString forged = msg;
    forged[i] = forged[i] == u'A' ? u'B' : u'A';
    EXPECT_EQ(PhpDecode(forged, code), QString()) << i;
  }
  QString badCode = code;
  badCode[5] = badCode[5] == u'0' ? u'1' : u'0';
  EXPECT_EQ(PhpDecode(msg, badCode), QString());
  EXPECT_EQ(PhpDecode(msg, QString()), QString());
  // Another site's key gives another code.
  const QString key = FSite->GetServiceKey();
  QFile::remove(FSite->DirData() + TZvSiteKeys::ServiceKeyFileName());
  EXPECT_NE(FSite->GetServiceKey(), key);
  EXPECT_EQ(PhpDecode(url), QString());
}

TEST_F(MessagePageTest, AddressNeverHoldsTheKey) {
  const QString url = MakeMsgPageURL(*FSite, QStringLiteral("x"));
  EXPECT_FALSE(url.contains(FSite->GetServiceKey()));
  // Without a usable key the address has no check code, so no page shows the message.
  WriteFile(QStringLiteral("damaged"), "not a key");
  const QString file = FSite->DirData() + TZvSiteKeys::ServiceKeyFileName();
  QFile::remove(file);
  QFile::copy(PathOf(QStringLiteral("damaged")), file);
  EXPECT_TRUE(MakeMsgPageURL(*FSite, QStringLiteral("x")).endsWith(u'$'));
}

} // namespace

} // namespace test_uzvMessagePage
