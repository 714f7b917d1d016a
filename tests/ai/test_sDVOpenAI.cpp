/*
 * Checks the parts from which the AI client builds a request and explains a failure: settings,
 * body, signature, clock correction and message texts. The tests send nothing to the service; they
 * call the functions directly and compare exact results, with openssl and Python as independent
 * judges for signatures and dates. Two pieces of state lie behind the calls: the settings, which
 * change when LoadAIServiceSettings reads the ini, and the learnt clock offset, which stays until
 * ResetAIClockOffset. The offset feeds the time in the signature header, so a test of that time
 * depends on whether one was learnt.
 */
#include "sDVOpenAI.h"

#include "zvAIServiceFixture.h"

#include <QtCore/QDateTime>

#include <gtest/gtest.h>

namespace test_sDVOpenAI {

namespace {

using AIClientTest = zvtest::AIServiceTest;

// Loads the settings three times: from an ini without entries to see the defaults, then with every
// tested value set, then with another language.
TEST_F(AIClientTest, SettingsComeFromTheSettingsFileWithTheMakersAddressesByDefault) {
  // Takes the place of the ini in use, whose values would hide the defaults.
  SetSettingsIni(std::make_unique<TDVIniFile>(PathOf(QStringLiteral("empty.ini"))));
  LoadAIServiceSettings();
  // This is a copy, so it keeps the old values after a later load and has to be taken again.
  TZvAIServiceSettings s = AIServiceSettings();
  EXPECT_EQ(s.TextEndpoint, QStringLiteral("https://www.zarvo.com/api/ai/openai-v3.php"));
  // One setting serves both addresses: the image endpoint follows the text endpoint, here by
  // default and below when ScriptOpenAIV3 is set.
  EXPECT_EQ(s.ImageEndpoint, s.TextEndpoint);
  EXPECT_EQ(s.LimitsEndpoint, QStringLiteral("https://www.zarvo.com/api/ai/limits-v1.php"));
  // No key is built in.
  EXPECT_TRUE(s.SigningKey.isEmpty());
  // The default addresses alone do not make the service count as configured.
  EXPECT_FALSE(IsAIServiceConfigured());
  EXPECT_EQ(s.LimitsCacheFile, Path() + QStringLiteral("/ailimits14.json"));

  SettingsIni().WriteString(QStringLiteral("General"), QStringLiteral("ScriptOpenAIV3"), QStringLiteral("https://a.test/t"));
  SettingsIni().WriteString(QStringLiteral("General"), QStringLiteral("ScriptOpenAILimitsV1"), QStringLiteral("https://a.test/l"));
  SettingsIni().WriteString(QStringLiteral("AI"), QStringLiteral("SigningKey"), QStringLiteral("k"));
  SettingsIni().WriteString(QStringLiteral("AI"), QStringLiteral("Product"), QStringLiteral("prod"));
  SettingsIni().WriteString(QStringLiteral("General"), QStringLiteral("Language"), QStringLiteral("en"));
  LoadAIServiceSettings();
  s = AIServiceSettings();
  EXPECT_EQ(s.TextEndpoint, QStringLiteral("https://a.test/t"));
  EXPECT_EQ(s.ImageEndpoint, QStringLiteral("https://a.test/t"));
  EXPECT_EQ(s.LimitsEndpoint, QStringLiteral("https://a.test/l"));
  EXPECT_EQ(s.SigningKey, QStringLiteral("k"));
  EXPECT_EQ(s.Product, QStringLiteral("prod"));
  EXPECT_TRUE(IsAIServiceConfigured());
  EXPECT_EQ(s.InterfaceLanguage, QStringLiteral("en"));

  // The quota text of a refused request follows the interface language.
  SettingsIni().WriteString(QStringLiteral("General"), QStringLiteral("Language"), QStringLiteral("fr"));
  LoadAIServiceSettings();
  EXPECT_EQ(AIServiceSettings().InterfaceLanguage, QStringLiteral("fr"));
  // The answer names no plan, window or delay, so the text falls back to FREE, to the bare counts
  // 1/2 and to 1 min. The copy s is from the earlier load, which does no harm as its endpoint did
  // not change.
  EXPECT_EQ(AIStatusText(429, QStringLiteral("Too Many Requests"), "{}",
                         QJsonObject{{"code", "quota_exceeded"}, {"used", 1}, {"limit", 2}}, s.TextEndpoint),
            QStringLiteral("Quota atteint pour la licence FREE : 1/2 requêtes.\r\nVous pourrez réessayer dans 1 min."));
}

// Letter case is ignored, but the whole code has to match: "fra" is not taken for "fr". Whatever
// is unknown or empty gets index 1, English.
TEST_F(AIClientTest, ServiceLanguageOfAnInterfaceLanguage) {
  const struct {
    const char* code;
    int index;
  } cases[] = {{"fr", 0}, {"en", 1}, {"de", 2}, {"es", 3}, {"it", 4}, {"pt", 5},
               {"FR", 0}, {"nl", 1}, {"", 1},  {"fra", 1}};
  for (const auto& c : cases) EXPECT_EQ(GetAILangIndex(QString::fromLatin1(c.code)), c.index) << c.code;
}

// The body is compared byte by byte because the signature covers exactly these bytes. The order of
// the members is part of that, and a QJsonObject would have sorted them by name.
TEST_F(AIClientTest, RequestBodyHasTheMembersInOrderAsCompactUtf8) {
  const QString uid = QStringLiteral("ZV_0123456789abcdef01234567");
  // The product is not passed in but comes from the settings. In the expected text the literal
  // breaks off after \x89 because the c of "cris" is a hex digit and would be read as part of the
  // escape.
  EXPECT_EQ(BuildRequestBody(QStringLiteral("generate_text"), QStringLiteral("Écris \"un\" titre"), uid,
                             QJsonObject{{"stream", true}}),
            QByteArray(R"({"action":"generate_text","product":"P","uid":"ZV_0123456789abcdef01234567",)"
                       "\"prompt\":\"\xc3\x89" R"(cris \"un\" titre","stream":true})"));
  // The size comes before stream; a stream member of any value asks for a stream.
  EXPECT_EQ(BuildRequestBody(QStringLiteral("generate_image"), QStringLiteral("p"), uid,
                             QJsonObject{{"stream", false}, {"size", "1024x1024"}}),
            QByteArray(R"({"action":"generate_image","product":"P","uid":"ZV_0123456789abcdef01234567","prompt":"p",)"
                       R"("size":"1024x1024","stream":true})"));
  // The limits request carries no action, uid or prompt.
  EXPECT_EQ(BuildLimitsRequestBody(), QByteArray(R"({"product":"P"})"));
  // Caught by hand so that the message can be checked as well as the type. Without the failure
  // line a call that does not throw would pass unnoticed.
  try {
    BuildRequestBody(QStringLiteral("generate_text"), QStringLiteral("p"), QString(), {});
    ADD_FAILURE() << "an empty uid was accepted";
  } catch (const EZvAIError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("User UID is required"));
  }
}

// The header has the form t=<seconds>,v1=<hex digits>. The test takes it apart, has openssl sign
// the same message with the same key, and compares.
TEST_F(AIClientTest, SignatureIsTheHmacOfTheTimeAndTheExactBody) {
  zvtest::NeedPeer("openssl");
  const QByteArray body = BuildRequestBody(QStringLiteral("generate_text"), QStringLiteral("Grüße"),
                                           QStringLiteral("ZV_0123456789abcdef01234567"), QJsonObject{{"stream", true}});
  // The clock may tick during the call, so the time in the header is checked against a range. A
  // learnt clock offset would move it out of that range.
  const qint64 before = QDateTime::currentSecsSinceEpoch();
  const QByteArray header = BuildSignatureHeader(body);
  const qint64 after = QDateTime::currentSecsSinceEpoch();
  ASSERT_TRUE(header.startsWith("t=")) << header.toStdString();
  // Skips "t=" and stops at the comma. With t=1700000000 the comma is at index 12, which leaves 10
  // digits.
  const QByteArray t = header.mid(2, header.indexOf(',') - 2);
  EXPECT_GE(t.toLongLong(), before);
  EXPECT_LE(t.toLongLong(), after);
  // The 4 is the length of ",v1=". What follows is a SHA-256 value, 32 bytes written as 64 hex
  // digits.
  const QByteArray v1 = header.mid(header.indexOf(",v1=") + 4);
  EXPECT_EQ(v1.size(), 64);

  // The signed message is the time as it stands in the header, a dot and the body. Taking t from
  // the header keeps both sides on the same second.
  const QString message = WriteFile(QStringLiteral("message"), t + '.' + body);
  QString out;
  ASSERT_EQ(zvtest::RunTool(QStringLiteral("openssl"),
                            {QStringLiteral("dgst"), QStringLiteral("-sha256"), QStringLiteral("-hmac"), zvtest::kAITestKey, message},
                            &out),
            0)
      << out.toStdString();
  // openssl prints a label, then "= " and the digits, so the part after the last separator is the
  // signature.
  EXPECT_EQ(out.trimmed().section(QStringLiteral("= "), -1), QString::fromLatin1(v1));
  EXPECT_EQ(HmacSha256Hex(t + '.' + body, zvtest::kAITestKey), QString::fromLatin1(v1));
  // One byte more (a body written again with other spacing) is another signature.
  EXPECT_NE(HmacSha256Hex(t + '.' + body + ' ', zvtest::kAITestKey), QString::fromLatin1(v1));
}

TEST_F(AIClientTest, HttpDatesAgreeWithPythonsEmailUtils) {
  // Besides the usual form these cover lower case, spaces around the date, a leap day, and day and
  // time fields with a single digit.
  const QStringList dates = {QStringLiteral("Sun, 06 Nov 1994 08:49:37 GMT"), QStringLiteral("sun, 06 nov 1994 08:49:37 gmt"),
                             QStringLiteral("  Mon, 14 Dec 2026 23:59:59 GMT "), QStringLiteral("Thu, 29 Feb 2024 00:00:00 GMT"),
                             QStringLiteral("Fri, 1 Jan 1971 1:2:3 GMT")};
  QString out;
  ASSERT_EQ(zvtest::RunTool(QStringLiteral("python3"),
                            QStringList{QStringLiteral("-c"),
                                        QStringLiteral("import sys, email.utils\n"
                                                       "for d in sys.argv[1:]: print(int(email.utils.parsedate_to_datetime(d).timestamp()))")} +
                                dates,
                            &out),
            0)
      << out.toStdString();
  const QStringList expected = out.split(u'\n', Qt::SkipEmptyParts);
  // Python must have printed one number for each date, since the loop below uses one index for
  // both lists.
  ASSERT_EQ(expected.size(), dates.size()) << out.toStdString();
  for (qsizetype i = 0; i < dates.size(); ++i) {
    const std::optional<qint64> parsed = ParseHttpDate(dates[i]);
    ASSERT_TRUE(parsed.has_value()) << dates[i].toStdString();
    EXPECT_EQ(*parsed, expected[i].trimmed().toLongLong()) << dates[i].toStdString();
  }
  // In turn: no time, no seconds, day 0, an unknown month, a day that February lacks, hour 24,
  // letters in the minutes, letters for the year, and nothing.
  for (const char* bad : {"Sun, 06 Nov 1994", "Sun, 06 Nov 1994 08:49 GMT", "Sun, 00 Nov 1994 08:49:37 GMT",
                          "Sun, 06 Nox 1994 08:49:37 GMT", "Sun, 31 Feb 1994 08:49:37 GMT", "Sun, 06 Nov 1994 24:00:00 GMT",
                          "Sun, 06 Nov 1994 08:xx:37 GMT", "Sun, 06 Nov abc 08:49:37 GMT", ""})
    EXPECT_FALSE(ParseHttpDate(QString::fromLatin1(bad)).has_value()) << bad;
}

// HandleAuthError returns true when the request is worth sending again, which needs a "timestamp"
// code, a readable Date and an offset not learnt before.
TEST_F(AIClientTest, TimestampErrorAdoptsTheServerClockOncePerRun) {
  const std::optional<QJsonObject> timestamp = QJsonObject{{"error", "late"}, {"code", "timestamp"}};
  // Builds the Date header of a server whose clock is the given number of seconds ahead. It is
  // formed in UTC because the text ends with a literal GMT.
  const auto dateIn = [](qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() + seconds, Qt::UTC)
        .toString(QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
        .toLatin1();
  };
  // Other answers, a missing response and an unreadable Date leave everything unchanged.
  EXPECT_FALSE(HandleAuthError(std::nullopt, dateIn(120)));
  EXPECT_FALSE(HandleAuthError(QJsonObject{{"error", "x"}}, dateIn(120)));
  EXPECT_FALSE(HandleAuthError(QJsonObject{{"code", "quota_exceeded"}}, dateIn(120)));
  EXPECT_FALSE(HandleAuthError(timestamp, std::nullopt));
  EXPECT_FALSE(HandleAuthError(timestamp, QByteArray("yesterday")));
  // None of the refused calls may have marked the offset as learnt, or the real one below would
  // come too late.
  EXPECT_FALSE(AIClockOffsetLearnt());

  EXPECT_TRUE(HandleAuthError(timestamp, dateIn(120)));
  EXPECT_TRUE(AIClockOffsetLearnt());
  // The offset is the server's time minus the local time. The tolerance of 2 covers a clock that
  // ticks between building the date and handling it.
  EXPECT_NEAR(double(AIClockOffset()), 120.0, 2.0);
  // The offset must reach the signature, or the repeated request would carry the same wrong time.
  const QByteArray header = BuildSignatureHeader("{}");
  EXPECT_NEAR(double(header.mid(2, header.indexOf(',') - 2).toLongLong()), double(QDateTime::currentSecsSinceEpoch() + 120), 2.0);
  // A second timestamp answer in the same run is not retried and changes nothing.
  EXPECT_FALSE(HandleAuthError(timestamp, dateIn(-500)));
  EXPECT_NEAR(double(AIClockOffset()), 120.0, 2.0);

  // A server clock equal to the local one is learnt without a retry.
  ResetAIClockOffset();
  // With an offset of zero a repeated request would carry the same time, so there is nothing to
  // gain from it.
  EXPECT_FALSE(HandleAuthError(timestamp, dateIn(0)));
  EXPECT_TRUE(AIClockOffsetLearnt());
}

TEST_F(AIClientTest, LimitWindowAndRetryDelayTexts) {
  // Exactly one hour, day or week is named without a number; other whole days and hours are
  // counted, and the rest is given in minutes. 5430 seconds are 90.5 minutes and become "90 min".
  // Zero and negative windows give no text.
  const struct {
    qint64 seconds;
    const char* lang;
    const char* text;
  } windows[] = {{0, "en", ""},         {-5, "en", ""},           {3600, "en", "hour"},     {86400, "en", "day"},
                 {604800, "en", "week"}, {172800, "en", "2 days"}, {7200, "en", "2 h"},      {5400, "en", "90 min"},
                 {5430, "en", "90 min"}, {86400, "fr", "jour"},    {172800, "es", "2 días"}, {7200, "de", "2 Std."},
                 {3600, "nl", "hour"}};
  for (const auto& c : windows)
    EXPECT_EQ(FormatLimitWindow(c.seconds, QString::fromLatin1(c.lang)), QString::fromUtf8(c.text)) << c.seconds << c.lang;
  // A delay is at least 1 min, even for 0 seconds. From an hour on, hours and minutes are both
  // shown and spare seconds are dropped: 3725 is 1 h 2 min and 5 seconds.
  const struct {
    qint64 seconds;
    const char* lang;
    const char* text;
  } delays[] = {{30, "en", "1 min"},     {0, "en", "1 min"},       {3600, "en", "1 h 0 min"},
                {3725, "en", "1 h 2 min"}, {7200, "en", "2 h 0 min"}, {5400, "de", "1 Std. 30 Min."}};
  for (const auto& c : delays)
    EXPECT_EQ(FormatRetryDelay(c.seconds, QString::fromLatin1(c.lang)), QString::fromUtf8(c.text)) << c.seconds << c.lang;
}

TEST_F(AIClientTest, QuotaMessages) {
  // The two plan names differ on purpose: the texts below say FREE, so tier_applied wins over
  // license_type. The 5400 seconds come out as 1 h 30 min.
  const QJsonObject windowed{{"code", "quota_exceeded"},
                             {"tier_applied", "free"},
                             {"license_type", "pro"},
                             {"window", QJsonObject{{"used", 3}, {"limit", 3}, {"window_seconds", 86400}, {"retry_seconds", 5400}}}};
  // In the second group of cases 5 used of 3 would read oddly, and the text names the limit alone.
  // In the last one the empty plan becomes FREE, the count "many" becomes 0 and the missing delay
  // becomes 1 min.
  const struct {
    QJsonObject answer;
    const char* lang;
    const char* text;
  } cases[] = {
      {windowed, "en", "Quota reached for FREE license: 3/3 requests per day.\r\nYou can try again in 1 h 30 min."},
      {windowed, "FR", "Quota atteint pour la licence FREE : 3/3 requêtes par jour.\r\nVous pourrez réessayer dans 1 h 30 min."},
      {windowed, "nl", "Quota reached for FREE license: 3/3 requests per day.\r\nYou can try again in 1 h 30 min."},
      // Without a window: the answer's own counts, minutes_remaining for the delay, no window phrase.
      {QJsonObject{{"license_type", "pro"}, {"used", 5}, {"limit", 3}, {"minutes_remaining", 2}}, "en",
       "Quota reached for PRO license: 3 requests.\r\nYou can try again in 2 min."},
      // No plan at all, members of the wrong kind.
      {QJsonObject{{"tier_applied", ""}, {"used", "many"}, {"limit", 10}}, "de",
       "Kontingent der FREE-Lizenz erreicht: 0/10 Anfragen.\r\nSie können es in 1 Min. erneut versuchen."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BuildQuotaMessage(c.answer, QString::fromLatin1(c.lang)), QString::fromUtf8(c.text)) << c.text;
  // The code is compared without regard to case but as a whole, and an answer that is no JSON
  // object is no quota answer.
  EXPECT_TRUE(IsQuotaExceededAnswer(QJsonObject{{"code", "Quota_Exceeded"}}));
  EXPECT_FALSE(IsQuotaExceededAnswer(QJsonObject{{"code", "quota"}}));
  EXPECT_FALSE(IsQuotaExceededAnswer(std::nullopt));
}

// Callers get an empty optional for broken text and for valid JSON that is not an object, such as
// an array.
TEST_F(AIClientTest, JsonHelpersTreatAnythingButAnObjectAsAbsent) {
  EXPECT_FALSE(ParseJSONObject("").has_value());
  EXPECT_FALSE(ParseJSONObject("not json").has_value());
  EXPECT_FALSE(ParseJSONObject("[1,2]").has_value());
  ASSERT_TRUE(ParseJSONObject(R"({"a":1})").has_value());
  // The string "42" is not converted and yields the default, while 2.0 is a number with a whole
  // value and yields 2.
  const std::optional<QJsonObject> o = ParseJSONObject(R"({"n":42,"s":"42","f":2.0})");
  EXPECT_EQ(GetJSONInt(o, QStringLiteral("n"), -1), 42);
  EXPECT_EQ(GetJSONInt(o, QStringLiteral("s"), -1), -1);
  EXPECT_EQ(GetJSONInt(o, QStringLiteral("f"), -1), 2);
  EXPECT_EQ(GetJSONInt(o, QStringLiteral("missing"), -1), -1);
  // An absent object is accepted and gives the default, so a parse result can be passed on without
  // a check.
  EXPECT_EQ(GetJSONInt(std::nullopt, QStringLiteral("n"), 7), 7);
}

TEST_F(AIClientTest, FailureTextsNameTheEndpoint) {
  const QString url = QStringLiteral("https://ai.test/x.php");
  // The texts for Resolve and Timeout leave out the error detail "boom"; the other three include
  // it. The address appears in all five.
  const struct {
    TDVHttpFailure failure;
    const char* text;
  } cases[] = {
      {TDVHttpFailure::Connect, "Network error: Cannot connect to server at https://ai.test/x.php. Please check: (1) Internet "
                                "connection, (2) URL is correct, (3) Server is running. Error: boom"},
      {TDVHttpFailure::BadAddress, "Invalid API URL: \"https://ai.test/x.php\". Please check the URL format. Error: boom"},
      {TDVHttpFailure::Resolve, "DNS error: Cannot resolve hostname in URL: https://ai.test/x.php. Please check the domain name."},
      {TDVHttpFailure::Timeout, "Connection timeout: Server at https://ai.test/x.php took too long to respond. The server may "
                                "be overloaded or your connection is slow."},
      {TDVHttpFailure::Transfer, "HTTP request failed: boom. URL: https://ai.test/x.php"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AITransferFailureText(c.failure, QStringLiteral("boom"), url), QString::fromLatin1(c.text));
  // For other errors the caller passes the type name, which is put in front of the message.
  EXPECT_EQ(AIOtherFailureText(QStringLiteral("EZvAIError"), QStringLiteral("User UID is required"), url),
            QStringLiteral("Error (EZvAIError): User UID is required. URL: https://ai.test/x.php"));
  // A message that holds a marker stays as it is.
  EXPECT_EQ(AITransferFailureText(TDVHttpFailure::Transfer, QStringLiteral("50%s"), url),
            QStringLiteral("HTTP request failed: 50%s. URL: https://ai.test/x.php"));
}

} // namespace

} // namespace test_sDVOpenAI
