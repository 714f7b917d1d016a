#include "sDVAILimits.h"

#include "sDVOpenAI.h"
#include "zvAIServiceFixture.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>

#include <gtest/gtest.h>

#include <memory>

namespace test_sDVAILimits {

namespace {

// Adds to the service fixture a choice of scenario and cache files of any wanted age, so expiry
// can be tested without waiting for it.
class AILimitsTest : public zvtest::AIServiceTest {
protected:
  // Points the limits endpoint at a scenario of the stand-in.
  void UseLimits(const QString& scenario) {
    // The write has to come before the load, because the endpoint in use is taken from the ini at
    // that moment.
    SettingsIni().WriteString(QStringLiteral("General"), QStringLiteral("ScriptOpenAILimitsV1"), ServiceUrl(scenario));
    LoadAIServiceSettings();
  }
  // Has to be the same name as LimitsCacheFile in the service settings, or the hand-written files
  // would go unnoticed.
  QString CacheFile() const { return PathOf(QStringLiteral("ailimits14.json")); }
  // A cache file stored ageSeconds ago (no _fetched_at when null) with the given extra members.
  void WriteCache(std::optional<qint64> ageSeconds, const QString& members, const QString& keyFp = QStringLiteral("free"),
                  bool bom = true) {
    // The opening part ends with a comma, so members must hold at least one member and no comma at
    // its end. With "x":1 the text becomes {"tiers":{},"x":1 and the optional members follow.
    QString json = QStringLiteral(R"({"tiers":{},)") + members;
    // A negative age stores a time in the future: -60 writes the current second plus 60.
    if (ageSeconds) json += QStringLiteral(R"(,"_fetched_at":%1)").arg(QDateTime::currentSecsSinceEpoch() - *ageSeconds);
    // A null string leaves the member out, while an empty one would still write it with an empty
    // value.
    if (!keyFp.isNull()) json += QStringLiteral(R"(,"_key_fp":"%1")").arg(keyFp);
    json += u'}';
    zvtest::WriteBytes(CacheFile(), (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + json.toUtf8());
  }
  // Reads a cache written ageSeconds ago, again when the clock's second turned meanwhile.
  TZvAILimitsCache ReadAged(std::optional<qint64> ageSeconds, const QString& members) {
    // The expected results hang on a single second: a cache aged 3599 of 3600 turns stale if the
    // clock ticks between writing and reading. A round that crossed a second is thrown away and
    // done again.
    for (;;) {
      const qint64 before = QDateTime::currentSecsSinceEpoch();
      WriteCache(ageSeconds, members);
      const TZvAILimitsCache cache = ReadAILimitsCache();
      if (QDateTime::currentSecsSinceEpoch() == before) return cache;
    }
  }
};

// A cache is fresh while its age is below ttl_seconds, so 3599 of 3600 passes and 3600 does not.
TEST_F(AILimitsTest, Freshness) {
  const struct {
    std::optional<qint64> age;
    const char* members;
    bool fresh;
  } cases[] = {
      {3599, R"("ttl_seconds":3600)", true},
      {3600, R"("ttl_seconds":3600)", false},
      {-60, R"("ttl_seconds":3600)", false}, // stored in the future
      {0, R"("ttl_seconds":3600)", true},
      {3599, R"("x":1)", true},              // 3600 when absent
      {3600, R"("x":1)", false},
      {100, R"("ttl_seconds":50)", false},
      {std::nullopt, R"("ttl_seconds":3600)", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.age ? *c.age : -1) << " " << c.members);
    const TZvAILimitsCache cache = ReadAged(c.age, QString::fromLatin1(c.members));
    // A stale cache still counts as read and keeps its text. GetAILimits depends on this when it
    // falls back on an old answer.
    EXPECT_TRUE(cache.Read);
    EXPECT_EQ(cache.Fresh, c.fresh);
    // WriteCache puts a byte order mark in front by default, so a text that starts with the brace
    // shows the mark was removed.
    EXPECT_TRUE(cache.Text.startsWith(QStringLiteral(R"({"tiers")"))) << cache.Text.toStdString();
  }
  // _fetched_at 0 is never fresh, whatever the clock.
  zvtest::WriteBytes(CacheFile(), R"({"tiers":{},"_fetched_at":0,"ttl_seconds":99999999999,"_key_fp":"free"})");
  // The lifetime in this file is longer than the whole time since 1970, so a check of the age
  // alone would call it fresh. Zero has to be refused for itself.
  EXPECT_FALSE(ReadAILimitsCache().Fresh);
}

// A cache counts when its _key_fp is "free" in any letter case, with or without a byte order mark.
// A missing or different value makes it unread.
TEST_F(AILimitsTest, WhichCachesCountAsRead) {
  const struct {
    const char* keyFp; // null: no _key_fp
    bool bom;
    bool read;
  } cases[] = {
      {"free", true, true}, {"FREE", true, true}, {"free", false, true}, {nullptr, true, false}, {"pro", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyFp ? c.keyFp : "none");
    WriteCache(10, QStringLiteral(R"("ttl_seconds":3600)"), c.keyFp ? QString::fromLatin1(c.keyFp) : QString(), c.bom);
    const TZvAILimitsCache cache = ReadAILimitsCache();
    EXPECT_EQ(cache.Read, c.read);
    EXPECT_EQ(cache.Text.isEmpty(), !c.read);
    // Both ways of reading must agree, also on a refused cache, where both give an empty text.
    EXPECT_EQ(GetCachedAILimits(), cache.Text);
  }
  // In turn: a _key_fp that is a number, an array in place of the object, a text cut off inside a
  // string, and an empty file.
  for (const QByteArray& bad : {QByteArray(R"({"_key_fp":1})"), QByteArray(R"(["_key_fp","free"])"),
                                QByteArray(R"({"tiers":{},"_key_fp":"fr)"), QByteArray()}) {
    zvtest::WriteBytes(CacheFile(), bad);
    EXPECT_FALSE(ReadAILimitsCache().Read) << bad.toStdString();
  }
  QFile::remove(CacheFile());
  EXPECT_FALSE(ReadAILimitsCache().Read);
  EXPECT_TRUE(GetCachedAILimits().isEmpty());
}

// The order of the rows matters: "limitsskew" makes the client learn the server's clock, and
// "alwaysts" then relies on it being known.
TEST_F(AILimitsTest, FetchOutcomes) {
  StartService();
  const struct {
    const char* scenario;
    bool ok;
    int requests;
  } cases[] = {
      {"limits", true, 1},
      {"limitsnotiers", false, 1}, // no "tiers", and no clock answer: no second attempt
      {"status/500", false, 1},    // never retried
      {"limitsskew", true, 2},     // one retry with the server's clock
      {"alwaysts", false, 1},      // the clock was learnt above: no second retry in this run
  };
  // The service's request list keeps growing over the rows, so each row is judged by the
  // difference from the size before it.
  qsizetype before = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    UseLimits(QString::fromLatin1(c.scenario));
    // Starts with a text so that a failed fetch is seen to empty it, not merely to leave it alone.
    QString text = QStringLiteral("stale");
    EXPECT_EQ(FetchAILimits(1, text), c.ok);
    EXPECT_EQ(text.contains(QLatin1String("\"tiers\"")), c.ok);
    if (!c.ok) {
      EXPECT_TRUE(text.isEmpty());
    }
    const QList<QJsonObject> requests = Requests();
    // Stops the test on a wrong count, since the checks below take the last request and need one
    // to be there.
    ASSERT_EQ(requests.size() - before, c.requests);
    // The body is the product alone, signed (the stand-in checks the signature).
    EXPECT_EQ(QByteArray::fromBase64(requests.last().value("body").toString().toLatin1()), QByteArray(R"({"product":"P"})"));
    EXPECT_EQ(requests.last().value("content_type").toString(), QStringLiteral("application/json"));
    EXPECT_TRUE(requests.last().value("accept").toString().isEmpty());
    before = requests.size();
  }
  // Nobody listening.
  SettingsIni().WriteString(QStringLiteral("General"), QStringLiteral("ScriptOpenAILimitsV1"),
                            QStringLiteral("http://127.0.0.1:%1/ai/limits").arg(zvtest::FreePort()));
  LoadAIServiceSettings();
  QString text;
  EXPECT_FALSE(FetchAILimits(1, text));
}

TEST_F(AILimitsTest, ForceFetchesAndAFailedFetchKeepsTheStaleCache) {
  StartService();
  UseLimits(QStringLiteral("limits"));
  // Ten seconds old with an hour to live is fresh. The "mark" member shows later which text came
  // back.
  WriteCache(10, QStringLiteral(R"("ttl_seconds":3600,"mark":"cached")"));
  const QString cached = GetCachedAILimits();
  // A fresh cache answers without a request, unless forced.
  EXPECT_EQ(GetAILimits(false), cached);
  EXPECT_TRUE(Requests().isEmpty());
  // The hand-written cache has no "resolved" member, so finding it proves that the text came from
  // the service.
  const QString fetched = GetAILimits(true);
  EXPECT_EQ(Requests().size(), 1);
  EXPECT_TRUE(fetched.contains(QStringLiteral("\"resolved\""))) << fetched.toStdString();
  // The answer was stored.
  EXPECT_TRUE(GetCachedAILimits().contains(QStringLiteral("\"resolved\"")));
  EXPECT_TRUE(ReadAILimitsCache().Fresh);

  // The service fails: the cache answers, stale or not; without a cache nothing does.
  UseLimits(QStringLiteral("status/500"));
  // An age of 7200 is twice the lifetime, so even the unforced call turns to the service first and
  // falls back on the file after the error.
  WriteCache(7200, QStringLiteral(R"("ttl_seconds":3600,"mark":"stale")"));
  EXPECT_TRUE(GetAILimits(false).contains(QStringLiteral("\"stale\"")));
  EXPECT_TRUE(GetAILimits(true).contains(QStringLiteral("\"stale\"")));
  QFile::remove(CacheFile());
  EXPECT_TRUE(GetAILimits(false).isEmpty());
  // A failed fetch must not leave a cache file behind.
  EXPECT_FALSE(QFileInfo::exists(CacheFile()));
}

TEST_F(AILimitsTest, CacheKeepsTheAnswerAndEndsWithItsOwnMembers) {
  // The input already holds both members the cache adds, one at the front and one with an old
  // time. They must be replaced and moved to the end, while the others keep their order.
  ASSERT_TRUE(WriteAILimitsCache(QString::fromUtf8(
      R"({"_key_fp":"old","tiers":{"free":{}},"resolved":{"tier":"free"},"ttl_seconds":3600,"note":"Grüße","_fetched_at":1})")));
  const QByteArray bytes = ReadFile(QStringLiteral("ailimits14.json"));
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_FALSE(bytes.contains('\n')); // compact
  QString out;
  // Python reads the file because its dict keeps the order of the members, whereas QJsonObject
  // sorts its keys. The utf-8-sig codec skips the byte order mark.
  ASSERT_EQ(zvtest::RunTool(QStringLiteral("/usr/bin/python3"),
                            {QStringLiteral("-c"),
                             QStringLiteral("import json,sys,time\n"
                                            "d=json.load(open(sys.argv[1],encoding='utf-8-sig'))\n"
                                            "print(list(d))\nprint(d['note'])\n"
                                            "print(abs(d['_fetched_at']-time.time())<10, d['_key_fp'])"),
                             CacheFile()},
                            &out),
            0)
      << out.toStdString();
  EXPECT_EQ(out.split(u'\n').mid(0, 3),
            QStringList({"['tiers', 'resolved', 'ttl_seconds', 'note', '_fetched_at', '_key_fp']", QString::fromUtf8("Grüße"),
                         "True free"}));
  // What is not a JSON object, or nothing, is not stored.
  EXPECT_FALSE(WriteAILimitsCache(QStringLiteral("[1]")));
  EXPECT_FALSE(WriteAILimitsCache(QString()));
  // A refused text must leave the earlier cache untouched, byte for byte.
  EXPECT_EQ(ReadFile(QStringLiteral("ailimits14.json")), bytes);
}

TEST_F(AILimitsTest, RefreshReportsOnTheMainThreadToALivingContext) {
  StartService();
  UseLimits(QStringLiteral("limits"));
  QString received;
  int calls = 0;
  bool onMain = false;
  auto context = std::make_unique<QObject>();
  RefreshAILimitsAsync(
      [&](const QString& limits) {
        ++calls;
        received = limits;
        onMain = QThread::currentThread() == QCoreApplication::instance()->thread();
      },
      context.get());
  // Waits for the worker without running this thread's event loop, so the callback cannot have run
  // when the count is checked next.
  QThreadPool::globalInstance()->waitForDone(20000);
  EXPECT_EQ(calls, 0); // queued, not yet run
  ASSERT_TRUE(zvtest::WaitFor([&] { return calls > 0; }));
  EXPECT_TRUE(onMain);
  EXPECT_TRUE(received.contains(QStringLiteral("\"tiers\"")));
  EXPECT_TRUE(ReadAILimitsCache().Fresh);

  // The dialog closed before the refresh ended: nothing reaches it.
  calls = 0;
  RefreshAILimitsAsync([&](const QString&) { ++calls; }, context.get());
  QThreadPool::globalInstance()->waitForDone(20000);
  // The callback's context goes after the worker has finished and before events are processed,
  // which is the moment a late result could still arrive.
  context.reset();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(calls, 0);
  // The second refresh started with a fresh cache and still sent a request, so a refresh does not
  // stop at the cache.
  EXPECT_EQ(Requests().size(), 2);
}

TEST(AILimitsHint, Texts) {
  // The marker %1 takes the plan name of each case. The "start" images mix usable and unusable
  // entries, and "flat" has an array where an object belongs.
  const QString limits = QString::fromUtf8(R"({
    "tiers": {
      "free": {"limits": {
        "text": [{"limit": 10, "window_seconds": 86400}, {"limit": 50, "window_seconds": 604800}],
        "image": [{"limit": 20, "window_seconds": 7200}]}},
      "start": {"limits": {
        "text": [{"limit": 5, "window_seconds": 3600}],
        "image": [{"limit": 0, "window_seconds": 3600}, {"limit": 3}, "x", {"limit": 4, "window_seconds": 172800}]}},
      "none": {"limits": {"text": [{"limit": 0, "window_seconds": 3600}], "image": []}},
      "flat": {"limits": []}
    },
    "resolved": {"tier": "%1"}})");
  const struct {
    const char* tier;
    const char* kind;
    const char* lang;
    const char* hint;
  } cases[] = {
      {"free", "text", "en", "10 per day, 50 per week"},
      {"free", "image", "en", "20 per 2 h"},
      {"", "text", "en", "10 per day, 50 per week"}, // no plan named: free
      {"free", "text", "fr", "10 par jour, 50 par semaine"},
      {"free", "text", "nl", "10 per day, 50 per week"},
      {"start", "text", "de", "5 pro Stunde"},
      {"start", "image", "de", "4 pro 2 Tage"}, // limit 0, no window and no object left out
      {"start", "image", "ES", "4 por 2 días"},
      {"none", "text", "en", ""},
      {"none", "image", "en", ""},
      {"flat", "text", "en", ""},
      {"gold", "text", "en", ""}, // a plan the answer does not hold
      {"free", "video", "en", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tier << " " << c.kind << " " << c.lang);
    // For "start" and "image" three of the four entries drop out and 172800 seconds become 2 days,
    // giving "4 pro 2 Tage". An unknown language such as "nl" gets the English text.
    EXPECT_EQ(GetAILimitHint(limits.arg(QString::fromLatin1(c.tier)), QString::fromLatin1(c.kind), QString::fromLatin1(c.lang)),
              QString::fromUtf8(c.hint));
  }
  EXPECT_TRUE(GetAILimitHint(QString(), QStringLiteral("text"), QStringLiteral("en")).isEmpty());
  EXPECT_TRUE(GetAILimitHint(QStringLiteral("not json"), QStringLiteral("text"), QStringLiteral("en")).isEmpty());
  EXPECT_TRUE(GetAILimitHint(QStringLiteral(R"({"tiers":[],"resolved":{"tier":"free"}})"), QStringLiteral("text"),
                             QStringLiteral("en")).isEmpty());

  const TZvAITier tier = ResolveAITier(limits.arg(QStringLiteral("start")));
  EXPECT_EQ(tier.Name, QStringLiteral("start"));
  ASSERT_TRUE(tier.Plan.has_value());
  // The list comes back unfiltered with its four entries; leaving out the unusable ones is done
  // when the hint is built.
  EXPECT_EQ(GetAITierLimits(tier.Plan, QStringLiteral("image"))->size(), 4);
  EXPECT_FALSE(GetAITierLimits(tier.Plan, QStringLiteral("video")).has_value());
  // Here "resolved" is a string and not an object, so the name falls back to "free". In the next
  // check the plan exists but is a number, which counts as no plan.
  EXPECT_EQ(ResolveAITier(QStringLiteral(R"({"resolved":"pro","tiers":{}})")).Name, QStringLiteral("free"));
  EXPECT_FALSE(ResolveAITier(QStringLiteral(R"({"resolved":{"tier":"gold"},"tiers":{"gold":1}})")).Plan.has_value());
}

} // namespace

} // namespace test_sDVAILimits
