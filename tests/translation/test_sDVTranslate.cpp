// The machine translation clients against a loopback fake of the three services: what each
// request carries, how the answers are read, and how failures show in the result.
#include "sDVTranslate.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include "sDVIniFile.h"
#include "sDVTranslator.h"
#include "zvStaticWebServer.h"
#include "zvTestSupport.h"

namespace test_sDVTranslate {

namespace {

// The fake: Google's and MyMemory's JSON form, Microsoft's XML form. A line is answered as
// "T(" + line + ")" unless CANNED has an answer for it; a line holding REFUSE is refused with
// status 403 in the JSON, one holding DOWN gets an HTTP 500.
const char* const kFake = R"PY(
CANNED={'esc':r'a\u003cb\u200bc\u0026amp;d\u0026quot;e\"f\u003dg',
        'curly':'\u201cq\u201d','lone':'q\u201d',
        'amp':'a&amp;amp;b&amp;amp;c'}
def T(t):
  return CANNED.get(t,'T('+t+')')
def answer(n,path,q):
  if path in ('/ajax/services/language/translate','/get'):
    t=q.get('q','')
    if 'REFUSE' in t: return 200,'{"responseData": null, "responseDetails": "no", "responseStatus": 403}'
    if 'DOWN' in t: return 500,'down'
    return 200,'{"responseData": {"translatedText":"'+T(t)+'"}, "responseDetails": null, "responseStatus": 200}'
  if path=='/V2/Http.svc/Translate':
    t=q.get('text','')
    if 'DOWN' in t: return 500,'down'
    return 200,'<string xmlns="http://schemas.microsoft.com/2003/10/Serialization/">'+T(t)+'</string>'
  return 404,'none'
)PY";

enum class TService { Google, Bing, MyMemory };
const TService kServices[] = {TService::Google, TService::Bing, TService::MyMemory};

const char* Name(TService s) { return s == TService::Google ? "Google" : s == TService::Bing ? "Bing" : "MyMemory"; }
// The query parameter that carries the line.
QString TextKey(TService s) { return s == TService::Bing ? QStringLiteral("text") : QStringLiteral("q"); }

struct TRequest {
  QString Path;
  QString Referer;
  QJsonObject Query;
  QString Param(const QString& name) const { return Query.value(name).toString(); }
  bool Has(const QString& name) const { return Query.contains(name); }
};

class TranslationClients : public zvtest::TempDirTest {
protected:
  void SetUp() override {
    FPort = zvtest::FreePort();
    SetSettingsIni(std::make_unique<TDVIniFile>(PathOf("Zarvo.ini")));
    for (const char* key : {"GoogleHost", "BingHost", "MyMemoryHost"})
      SettingsIni().WriteString("Translator", key, QStringLiteral("http://127.0.0.1:%1/").arg(FPort));
    ASSERT_TRUE(zvtest::StartRecordingWebServer(FServer, FPort, PathOf("requests.log"), kFake));
  }
  void TearDown() override {
    FServer.kill();
    FServer.waitForFinished();
    SetSettingsIni(nullptr);
    zvtest::TempDirTest::TearDown();
  }
  // One client with the callers' usual arguments: no referer, user address, id or e-mail.
  static QString Translate(TService s, const QString& text, const QStringList& prot = ProtectedPlaceholders(),
                           const QString& source = "en", const QString& target = "fr") {
    switch (s) {
    case TService::Google:
      return TranslateWithGoogle(text, source, target, prot, QString(), QString());
    case TService::Bing:
      return TranslateWithBing(text, source, target, prot, QString(), false);
    default:
      return TranslateWithMyMemory(text, source, target, prot, QString(), false);
    }
  }
  // The requests received since the last call.
  QList<TRequest> TakeRequests() {
    QList<TRequest> out;
    QFile log(PathOf("requests.log"));
    if (log.open(QIODevice::ReadOnly)) {
      for (const QByteArray& line : log.readAll().split('\n')) {
        if (line.isEmpty()) continue;
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        out.append({o.value("path").toString(), o.value("referer").toString(), o.value("query").toObject()});
      }
      log.close();
      log.remove();
    }
    return out;
  }

  int FPort = 0;
  QProcess FServer;
};

// Which texts go out shielded, and how the placeholders come back.
TEST_F(TranslationClients, PlaceholdersAreShieldedAndComeBackInTheListSpelling) {
  struct TCase {
    const char* text;
    QStringList prot;
    const char* sent;
    const char* result;
  } cases[] = {
      // Entries 0 and 6 of the callers' list; the second written in another letter case.
      {"Order {OrderID} of {orderdate}", ProtectedPlaceholders(), "Order [0] of [6]", "T(Order {OrderID} of {OrderDate})"},
      // "%ZV-" without "{": the pass runs (it finds nothing), so a "[0]" of the text comes back as {OrderID}.
      {"See %ZV-PRIVACY% [0]", ProtectedPlaceholders(), "See %ZV-PRIVACY% [0]", "T(See %ZV-PRIVACY% {OrderID})"},
      // Neither "{" nor "%ZV-": no pass.
      {"Item [0]", ProtectedPlaceholders(), "Item [0]", "T(Item [0])"},
      // "{" with an empty list: no pass.
      {"Total {OrderTotal}", {}, "Total {OrderTotal}", "T(Total {OrderTotal})"},
  };
  for (TService s : kServices) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(Name(s)) + ": " + c.text);
      EXPECT_EQ(Translate(s, c.text, c.prot), QString::fromUtf8(c.result));
      const QList<TRequest> r = TakeRequests();
      ASSERT_EQ(r.size(), 1);
      EXPECT_EQ(r[0].Param(TextKey(s)), QString::fromUtf8(c.sent));
    }
  }
}

// One request per line, empty lines too; a refusal or a failed request on a later line.
TEST_F(TranslationClients, LinesAndFailures) {
  for (TService s : kServices) {
    SCOPED_TRACE(Name(s));
    EXPECT_EQ(Translate(s, "one\n\rthree"), "T(one)\r\nT()\r\nT(three)");
    QList<TRequest> r = TakeRequests();
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[1].Param(TextKey(s)), "");
    EXPECT_TRUE(r[1].Has(TextKey(s)));

    // A final line break adds no request.
    EXPECT_EQ(Translate(s, "one\r\n"), "T(one)");
    EXPECT_EQ(TakeRequests().size(), 1);

    // A 500 on line 2: the line stays as it was for the JSON services; for Microsoft the
    // run ends with its marker and the failure's message.
    const QString down = Translate(s, "one\r\ntwo DOWN\r\nthree");
    if (s == TService::Bing) {
      EXPECT_TRUE(down.startsWith(kBingFailureMarker + "HTTP/")) << down.toStdString();
      EXPECT_EQ(TakeRequests().size(), 2);
    } else {
      EXPECT_EQ(down, "T(one)\r\ntwo DOWN\r\nT(three)");
      EXPECT_EQ(TakeRequests().size(), 3);
    }
  }
  // A refusal on line 2: exactly the marker, and line 3 is not sent.
  EXPECT_EQ(Translate(TService::Google, "one\r\nREFUSE\r\nthree"), kGoogleFailureMarker);
  EXPECT_EQ(TakeRequests().size(), 2);
  EXPECT_EQ(Translate(TService::MyMemory, "one\r\nREFUSE\r\nthree"), kMyMemoryFailureMarker);
  EXPECT_EQ(TakeRequests().size(), 2);
}

// A service that is not there: an untranslated line, or the Microsoft marker; never a hang.
TEST_F(TranslationClients, DeadServiceEndsTheRun) {
  const int dead = zvtest::FreePort();
  for (const char* key : {"GoogleHost", "BingHost", "MyMemoryHost"})
    SettingsIni().WriteString("Translator", key, QStringLiteral("http://127.0.0.1:%1").arg(dead));
  EXPECT_EQ(Translate(TService::Google, "one"), "one");
  EXPECT_EQ(Translate(TService::MyMemory, "one"), "one");
  const QString bing = Translate(TService::Bing, "one\r\ntwo");
  EXPECT_TRUE(bing.startsWith(kBingFailureMarker) && bing.size() > kBingFailureMarker.size()) << bing.toStdString();
}

TEST_F(TranslationClients, LanguageCodes) {
  struct TCase {
    TService service;
    const char* source;
    const char* target;
    const char* from;
    const char* to;
  } cases[] = {
      {TService::Bing, "zh", "ZH", "zh-CHS", "ZH"},
      {TService::Bing, "en", "zh", "en", "zh-CHS"},
      {TService::MyMemory, "zh", "ZH", "zh-CHS", "ZH"},
      {TService::MyMemory, "zh-TW", "zh", "zh-TW", "zh-CHS"},
      {TService::Google, "zh", "en", "zh", "en"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(Name(c.service)) + " " + c.source + " " + c.target);
    Translate(c.service, "x", {}, c.source, c.target);
    const QList<TRequest> r = TakeRequests();
    ASSERT_EQ(r.size(), 1);
    if (c.service == TService::Bing) {
      EXPECT_EQ(r[0].Param("from"), c.from);
      EXPECT_EQ(r[0].Param("to"), c.to);
    } else {
      EXPECT_EQ(r[0].Param("langpair"), QString(c.from) + "|" + c.to);
    }
  }
}

// What the requests carry besides the line.
TEST_F(TranslationClients, RequestParameters) {
  TranslateWithBing("x", "en", "fr", {}, QString(), false);
  TranslateWithBing("x", "en", "fr", {}, "ABC123", true);
  TranslateWithMyMemory("x", "en", "fr", {}, QString(), false);
  TranslateWithMyMemory("x", "en", "fr", {}, "me@example.com", true);
  TranslateWithGoogle("x", "en", "fr", {}, QString(), QString());
  TranslateWithGoogle("x", "en", "fr", {}, "https://www.example.com/", "203.0.113.7");
  const QList<TRequest> r = TakeRequests();
  ASSERT_EQ(r.size(), 6);
  EXPECT_EQ(r[0].Path, "/V2/Http.svc/Translate?&text=x&from=en&to=fr");
  EXPECT_EQ(r[1].Path, "/V2/Http.svc/Translate?appId=ABC123&text=x&from=en&to=fr&contentType=text%2Fhtml");
  EXPECT_EQ(r[2].Path, "/get?&q=x&langpair=en|fr");
  EXPECT_EQ(r[3].Param("de"), "me@example.com");
  EXPECT_EQ(r[3].Param("contentType"), "text/html");
  EXPECT_FALSE(r[4].Has("userip"));
  EXPECT_EQ(r[4].Param("v"), "1.0");
  EXPECT_EQ(r[4].Referer, "");
  EXPECT_EQ(r[5].Param("userip"), "203.0.113.7");
  EXPECT_EQ(r[5].Param("langpair"), "en|fr");
  EXPECT_EQ(r[5].Referer, "https://www.example.com/");

  // The first "®" of a line is dropped for Microsoft and MyMemory, not for Google.
  TranslateWithBing(QString::fromUtf8("a®®b"), "en", "fr", {}, QString(), false);
  TranslateWithMyMemory(QString::fromUtf8("a®b®"), "en", "fr", {}, QString(), false);
  const QList<TRequest> marks = TakeRequests();
  ASSERT_EQ(marks.size(), 2);
  EXPECT_EQ(marks[0].Param("text"), QString::fromUtf8("a®b"));
  EXPECT_EQ(marks[1].Param("q"), QString::fromUtf8("ab®"));
}

// The markup stripping before sending: plain web addresses keep "//", secure ones lose it.
TEST_F(TranslationClients, WebAddressesAndMarkup) {
  struct TCase {
    const char* text;
    const char* sent;
  } cases[] = {
      {"see http://a.example/x", "see http://a.example/x"},
      {"see HTTP://a.example/x", "see http://a.example/x"},
      {"see https://a.example/x", "see https:a.example/x"},
      {"a **bold** \"word\"", "a bold word"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    Translate(TService::MyMemory, c.text);
    const QList<TRequest> r = TakeRequests();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].Param("q"), c.sent);
  }
}

// The escapes left in the answers, and the quotation marks.
TEST_F(TranslationClients, AnswersAreCleaned) {
  struct TCase {
    TService service;
    const char* line;
    const char* result;
  } cases[] = {
      {TService::Google, "esc", "a<bc&d\"e\\\"f=g"},
      {TService::MyMemory, "esc", "a<bc&d\"e\\\"f=g"},
      {TService::Bing, "esc", "a<bc&d\"e\\\"f=g"},
      {TService::Google, "curly", "\"q\""},
      {TService::Bing, "curly", "\"q\""},
      {TService::Google, "lone", "q\u201d"},
      // Microsoft: only the first doubled ampersand entity is turned back.
      {TService::Bing, "amp", "a&b&amp;amp;c"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(Name(c.service)) + " " + c.line);
    EXPECT_EQ(Translate(c.service, c.line), QString::fromUtf8(c.result));
  }
}

// The service in use and its address.
TEST_F(TranslationClients, ServiceChoiceAndAddress) {
  struct TName {
    const char* value;
    TDVTranslatorService service;
  } names[] = {{"google", TDVTranslatorService::Google},     {"bing", TDVTranslatorService::Bing},
               {"mymemory", TDVTranslatorService::MyMemory}, {"Google", TDVTranslatorService::None},
               {"no", TDVTranslatorService::None},           {"", TDVTranslatorService::None}};
  for (const TName& n : names) EXPECT_EQ(TranslatorServiceFromName(n.value), n.service) << n.value;

  EXPECT_EQ(ReadTranslatorServiceName(PathOf("missing.ini")), "no");
  WriteFile("dovran14.ini", "[Translator]\r\nService=mymemory\r\n");
  EXPECT_EQ(ReadTranslatorServiceName(PathOf("dovran14.ini")), "mymemory");

  struct THost {
    const char* setting;
    const char* address;
  } hosts[] = {{"", "https://api.mymemory.translated.net"},
               {"127.0.0.1:8080", "https://127.0.0.1:8080"},
               {"https://mt.example/", "https://mt.example"},
               {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"}};
  for (const THost& h : hosts) {
    SettingsIni().WriteString("Translator", "MyMemoryHost", h.setting);
    EXPECT_EQ(TranslatorServiceAddress(TDVTranslatorService::MyMemory), h.address) << h.setting;
  }
  EXPECT_EQ(TranslatorBingAppID(), "");
  EXPECT_EQ(ProtectedPlaceholders().value(0), "{OrderID}");
  EXPECT_EQ(ProtectedPlaceholders().value(6), "{OrderDate}");
}

// The interface the translating commands use.
TEST_F(TranslationClients, TranslatorInterface) {
  EXPECT_EQ(CreateTranslator(TDVTranslatorService::None), nullptr);
  SettingsIni().WriteString("Translator", "BingAppID", "ID42");
  auto bing = CreateTranslator(TDVTranslatorService::Bing);
  ASSERT_NE(bing, nullptr);
  EXPECT_EQ(bing->Translate("Order {OrderID}", "en", "de"), "T(Order {OrderID})");
  const QList<TRequest> r = TakeRequests();
  ASSERT_EQ(r.size(), 1);
  EXPECT_EQ(r[0].Param("appId"), "ID42");
  EXPECT_EQ(r[0].Param("text"), "Order [0]");
  EXPECT_TRUE(bing->Failed(kBingFailureMarker + "HTTP/1.1 400 Bad Request"));
  EXPECT_TRUE(bing->Failed(QString()));
  EXPECT_FALSE(bing->Failed("Hallo"));

  TDVTranslatorCall call;
  call.Referer = "https://site.example/";
  auto google = CreateTranslator(TDVTranslatorService::Google, call);
  EXPECT_EQ(google->Translate("REFUSE", "en", "de"), kGoogleFailureMarker);
  EXPECT_TRUE(google->Failed(kGoogleFailureMarker));
  EXPECT_EQ(TakeRequests().value(0).Referer, "https://site.example/");
  EXPECT_EQ(CreateTranslator(TDVTranslatorService::MyMemory)->FailureMarker(), kMyMemoryFailureMarker);
}

} // namespace

} // namespace test_sDVTranslate
