/*
 * Exercises the streamed text client against a loopback service that plays one scenario per URL.
 * GenerateTextStream returns only when the request is over, so Generate collects the callback
 * calls in a list and the tests read it afterwards: pieces with done false, then one closing call
 * with done true and an error or none. A cancelled or aborted request ends without that closing
 * call. The service's log tells how many requests went out and when each was signed. A clock
 * correction learned from the service lasts for the later requests of a test, and the fixture
 * resets it between tests.
 */
#include "sDVOpenAI.h"
#include "sDVOpenAIImage.h"

#include "zvAIServiceFixture.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace test_sDVOpenAIStream {

namespace {

// One call of the stream callback.
struct TCall {
  QString chunk;
  // True on the closing call, which carries no text; an empty error there means that the answer is
  // complete.
  bool done;
  QString error;
};

class AIStreamTest : public zvtest::AIServiceTest {
protected:
  // Runs one request; cancelAfter > 0 sets the cancel flag on that chunk call.
  QList<TCall> Generate(const QString& prompt = QStringLiteral("Say hello"), int cancelAfter = 0,
                        const QString& uid = QStringLiteral("ZV_0123456789abcdef01234567")) {
    // A local list can be captured by reference because GenerateTextStream makes its last call
    // before it returns.
    QList<TCall> calls;
    GenerateTextStream(
        prompt,
        [&](const QString& chunk, bool done, const QString& error, bool& cancel) {
          calls.append({chunk, done, error});
          // The current call is already in the list, so 1 cancels on the first call, and 0 leaves
          // the request alone.
          if (cancelAfter > 0 && calls.size() == cancelAfter) cancel = true;
        },
        uid);
    return calls;
  }
  // The error of a request that must end with one failure call and nothing else.
  QString FailureOf(const QString& scenario) {
    UseScenario(scenario);
    const QList<TCall> calls = Generate();
    // ASSERT macros need a function that returns void, so this only records the failure, and the
    // next line keeps last() away from an empty list.
    EXPECT_EQ(calls.size(), 1) << scenario.toStdString();
    if (calls.isEmpty()) return QString();
    EXPECT_TRUE(calls.last().done);
    EXPECT_TRUE(calls.last().chunk.isEmpty());
    return calls.last().error;
  }
};

// An event line must begin with "data:" and a blank; what cannot be used gives an empty string,
// not an error. In the fourth row a lone LF, a lone CR and a CR LF each become one CR LF, so the
// three breaks stay three. The end marker comes back as the text "[DONE]", with the blanks around
// it trimmed.
TEST(AIStreamLine, ChunkOfOneEventLine) {
  const struct {
    const char* line;
    const char* chunk;
  } cases[] = {
      {R"(data: {"choices":[{"delta":{"content":"Hello"}}]})", "Hello"},
      {"data: [DONE]", "[DONE]"},
      {"data:  [DONE] ", "[DONE]"},
      {R"(data: {"choices":[{"delta":{"content":"a\nb\rc\r\nd"}}]})", "a\r\nb\r\nc\r\nd"},
      {R"(data: {"choices":[]})", ""},
      {R"(data: {"choices":[{"delta":"x"}]})", ""},
      {R"(data: {"choices":[{"text":"x"}]})", ""},
      {R"(data: {"choices":{"delta":{"content":"x"}}})", ""},
      {"data: not json", ""},
      {R"(data:{"choices":[{"delta":{"content":"x"}}]})", ""},
      {"event: message", ""},
      {": comment", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseStreamLine(QString::fromUtf8(c.line)), QString::fromUtf8(c.chunk)) << c.line;
}

TEST_F(AIStreamTest, PiecesArriveInOrderAndTheEndMarkerEndsTheAnswer) {
  StartService();
  UseScenario(QStringLiteral("chunks"));
  // The prompt starts with a letter outside ASCII, so the body check below also covers the
  // encoding as UTF-8.
  const QList<TCall> calls = Generate(QStringLiteral("Écris un titre"));
  QStringList chunks;
  for (const TCall& c : calls)
    if (!c.done) chunks << c.chunk;
  // The line split over two blocks gives one piece, as does the character split between
  // blocks; event names, comments, empty and unusable lines give nothing; line breaks are
  // CR LF; nothing after the end marker is read.
  EXPECT_EQ(chunks, QStringList({"Hello", "a\r\nb", "c\r\nd", "e\r\nf", QString::fromUtf8("é")}));
  // Stops the test here if nothing arrived, as last() needs a list with at least one entry.
  ASSERT_FALSE(calls.isEmpty());
  EXPECT_TRUE(calls.last().done);
  EXPECT_TRUE(calls.last().error.isEmpty());
  for (qsizetype i = 0; i + 1 < calls.size(); ++i) EXPECT_FALSE(calls[i].done);

  // What went out: the signed body bytes as built, with the stream headers.
  const QList<QJsonObject> requests = Requests();
  ASSERT_EQ(requests.size(), 1);
  // The bytes c3 89 are the UTF-8 form of the capital É. The literal is broken after them on
  // purpose: a hex escape takes in all hex digits that follow, so the c of "cris" would otherwise
  // become part of it.
  EXPECT_EQ(QByteArray::fromBase64(requests[0].value("body").toString().toLatin1()),
            QByteArray(R"({"action":"generate_text","product":"P","uid":"ZV_0123456789abcdef01234567","prompt":")"
                       "\xc3\x89" R"(cris un titre","stream":true})"));
  EXPECT_EQ(requests[0].value("content_type").toString(), QStringLiteral("application/json"));
  EXPECT_EQ(requests[0].value("accept").toString(), QStringLiteral("text/event-stream"));
  EXPECT_NEAR(double(SignedTime(requests[0])), double(QDateTime::currentSecsSinceEpoch()), 5.0);
}

TEST_F(AIStreamTest, CancelOnTheFirstPieceStopsEveryCall) {
  StartService();
  UseScenario(QStringLiteral("cancel"));
  QElapsedTimer clock;
  clock.start();
  const QList<TCall> calls = Generate(QStringLiteral("p"), 1);
  // The piece came as soon as its line was complete, and the request ended there, well before
  // the service sent the next one.
  EXPECT_LT(clock.elapsed(), 2500);
  // The cancelled piece is the only call: neither another piece nor a closing call follows it.
  ASSERT_EQ(calls.size(), 1);
  EXPECT_EQ(calls[0].chunk, QStringLiteral("one"));
  EXPECT_FALSE(calls[0].done);
}

// The requests block their thread, so each runs on a worker while this thread aborts it. Three
// things are measured: how soon the call returns, when the service saw the connection close, and
// whether the callback was called again.
TEST_F(AIStreamTest, AbortWhileTheServiceIsSilentClosesTheConnectionAtOnce) {
  StartService();
  // A text answer that stops after its first piece, and a picture that never comes.
  const struct {
    const char* scenario;
    bool picture;
  } cases[] = {{"hang", false}, {"hangpicture", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    UseScenario(QString::fromLatin1(c.scenario));
    // The log keeps growing over both cases, so a new request shows only as an increase.
    const qsizetype before = Requests().size();
    // One for each case, since an abort stays in force, as the end of this test shows. It is
    // declared outside the worker because both threads use it.
    TDVHttpAbort abort;
    // Atomic because the worker changes it while this thread polls it; the same holds for the flag
    // below.
    std::atomic<int> calls{0};
    std::atomic<bool> ended{false};
    std::thread worker([&] {
      if (c.picture)
        RequestImageBase64(
            QStringLiteral("A red square"), [&](const QString&, bool, const QString&) { ++calls; },
            QStringLiteral("ZV_0123456789abcdef01234567"), QStringLiteral("1024x1024"), &abort);
      else
        GenerateTextStream(
            QStringLiteral("Say hello"), [&](const QString&, bool, const QString&, bool&) { ++calls; },
            QStringLiteral("ZV_0123456789abcdef01234567"), &abort);
      ended = true;
    });
    // The service has the request (and, for the text, the client its first piece).
    const bool waiting =
        zvtest::WaitFor([&] { return Requests().size() > before && (c.picture || calls.load() == 1); });
    // The outcome is kept in a variable and asserted only after the join: an ASSERT here would
    // leave the test with the thread still joinable, and its destructor would end the program.
    if (waiting) zvtest::WaitFor([] { return false; }, 300); // silence
    const qint64 abortedAt = QDateTime::currentMSecsSinceEpoch();
    abort.Abort();
    QElapsedTimer clock;
    clock.start();
    while (!ended && clock.elapsed() < 5000) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Taken before the join, which would otherwise hide a late return. The polling loop gives up
    // after 5 seconds, so a request that ignores the abort shows up as a large number.
    const qint64 returnedIn = clock.elapsed();
    worker.join();
    ASSERT_TRUE(waiting);
    EXPECT_LT(returnedIn, 1000);
    // The service saw the connection closed within a second of the abort.
    ASSERT_TRUE(zvtest::WaitFor([&] { return !ReadFile(QStringLiteral("requests.log.closed")).isEmpty(); }));
    const QList<QByteArray> closes = ReadFile(QStringLiteral("requests.log.closed")).trimmed().split('\n');
    // The log gives seconds with a fraction and the client's clock milliseconds: 12.5 becomes
    // 12500. The last line belongs to the latest close.
    const qint64 closedAt = qint64(closes.last().toDouble() * 1000);
    EXPECT_LT(closedAt - abortedAt, 1000);
    // Nothing reached the caller after the abort.
    EXPECT_EQ(calls.load(), c.picture ? 0 : 1);
    // The next case waits for this file to have content, so a leftover would satisfy it before its
    // own connection had closed.
    QFile::remove(PathOf(QStringLiteral("requests.log.closed")));
  }
  // An aborted one sends nothing more.
  const qsizetype before = Requests().size();
  TDVHttpAbort aborted;
  aborted.Abort();
  int calls = 0;
  GenerateTextStream(
      QStringLiteral("Say hello"), [&](const QString&, bool, const QString&, bool&) { ++calls; },
      QStringLiteral("ZV_0123456789abcdef01234567"), &aborted);
  // Not even a closing call is made, so a caller that aborts has to know by itself that the
  // request is over.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Requests().size(), before);
}

// Keeps apart an answer that broke off, one that was empty and one that carries a quota message.
// Data without the end marker counts as interrupted, even when the body is complete JSON.
TEST_F(AIStreamTest, AnswersWithoutTheEndMarker) {
  StartService();
  const QString interrupted = QStringLiteral(
      "Stream interrupted - server did not send completion signal [DONE]. This usually means the PHP script crashed or timed out.");
  // "data:" without its blank is not an event line, the end marker included.
  EXPECT_EQ(FailureOf(QStringLiteral("nospace")), interrupted);
  EXPECT_EQ(FailureOf(QStringLiteral("plainjson")), interrupted);
  EXPECT_EQ(FailureOf(QStringLiteral("empty")),
            QStringLiteral("No data received from server. Server may have crashed or returned empty response."));
  EXPECT_EQ(FailureOf(QStringLiteral("quota")),
            QStringLiteral("Quota reached for FREE license: 3/3 requests per day.\r\nYou can try again in 1 h 30 min."));
}

TEST_F(AIStreamTest, StatusTexts) {
  StartService();
  const struct {
    const char* scenario;
    const char* text;
  } cases[] = {
      {"status/400", "Bad Request (400): Invalid parameters sent to server"},
      {"status/401", "Unauthorized (401): Invalid API key or signature"},
      {"status/403", "Forbidden (403): Access denied - check signature"},
      {"status/404", "Not Found (404): API endpoint not found. Check URL: %1"},
      {"status/418", "HTTP Error 418: I'm a teapot"},
      {"status/429q", "Quota reached for PRO license: 3 requests.\r\nYou can try again in 2 min."},
      {"status/429e", "Slow down"},
      {"status/429t", "Too Many Requests (429): busy"},
      {"status/429", "Too Many Requests (429): Quota exceeded"},
      {"status/500", "Server Error (500): Internal server error"},
      {"status/502", "Bad Gateway (502): Server is temporarily unavailable"},
      {"status/503", "Service Unavailable (503): Server is overloaded or down"},
      {"status/504", "Gateway Timeout (504): Server took too long to respond"},
  };
  for (const auto& c : cases) {
    const QString scenario = QString::fromLatin1(c.scenario);
    // The 404 row needs the URL, which is known only once the port has been picked. replace leaves
    // the other rows untouched, where arg would log a warning about the missing place marker.
    EXPECT_EQ(FailureOf(scenario), QString::fromLatin1(c.text).replace(QLatin1String("%1"), ServiceUrl(scenario)))
        << c.scenario;
  }
  // A status other than 200 is never retried.
  EXPECT_EQ(Requests().size(), qsizetype(std::size(cases)));
}

TEST_F(AIStreamTest, WrongKeyIsRefusedByTheService) {
  StartService();
  // The service was started with kAITestKey, so a request signed with another key cannot match.
  Configure(ServiceUrl(QStringLiteral("chunks")), QStringLiteral("another key"));
  const QList<TCall> calls = Generate();
  ASSERT_EQ(calls.size(), 1);
  EXPECT_EQ(calls[0].error, QStringLiteral("Unauthorized (401): Invalid API key or signature"));
}

TEST_F(AIStreamTest, ServerClockAheadIsAdoptedAndTheRequestSentOnce) {
  StartService();
  UseScenario(QStringLiteral("skew"));
  QList<TCall> calls = Generate();
  // The refused first attempt stays hidden from the caller, who sees one piece and the closing
  // call of the second attempt.
  ASSERT_EQ(calls.size(), 2);
  EXPECT_EQ(calls[0].chunk, QStringLiteral("on time"));
  EXPECT_TRUE(calls[1].done);
  EXPECT_TRUE(calls[1].error.isEmpty());
  QList<QJsonObject> requests = Requests();
  ASSERT_EQ(requests.size(), 2);
  EXPECT_NEAR(double(SignedTime(requests[1]) - SignedTime(requests[0])), 120.0, 3.0);
  // Later requests are signed on the server's clock straight away.
  calls = Generate();
  EXPECT_EQ(calls.size(), 2);
  // Three and not four: this request was accepted at its first attempt, because the learned offset
  // was already applied to it.
  EXPECT_EQ(Requests().size(), 3);
}

TEST_F(AIStreamTest, SecondTimestampAnswerIsReported) {
  StartService();
  UseScenario(QStringLiteral("alwaysts"));
  QList<TCall> calls = Generate();
  ASSERT_EQ(calls.size(), 1);
  EXPECT_EQ(calls[0].error, QStringLiteral("Request time out of range"));
  // The first attempt and its single retry.
  EXPECT_EQ(Requests().size(), 2);
  // Not even in a later request of the same run.
  calls = Generate();
  ASSERT_EQ(calls.size(), 1);
  EXPECT_EQ(calls[0].error, QStringLiteral("Request time out of range"));
  // One more and no retry, so the limit of one holds across requests and not for each of them.
  EXPECT_EQ(Requests().size(), 3);
}

TEST_F(AIStreamTest, NothingIsSentWithoutKeyOrUid) {
  StartService();
  Configure(ServiceUrl(QStringLiteral("chunks")), QString());
  QList<TCall> calls = Generate();
  ASSERT_EQ(calls.size(), 1);
  EXPECT_TRUE(calls[0].done);
  EXPECT_EQ(calls[0].error, QStringLiteral("The AI assistant is not configured."));

  // Also puts the valid key back, so that only the uid is missing in the next call.
  UseScenario(QStringLiteral("chunks"));
  calls = Generate(QStringLiteral("p"), 0, QString());
  ASSERT_EQ(calls.size(), 1);
  EXPECT_EQ(calls[0].error, QStringLiteral("Error (EZvAIError): User UID is required. URL: ") + ServiceUrl(QStringLiteral("chunks")));
  // Covers both calls above, since the log was never cleared.
  EXPECT_TRUE(Requests().isEmpty());

  // Without a callback there is nobody to report to, so this one throws.
  EXPECT_THROW(GenerateTextStream(QStringLiteral("p"), {}, QStringLiteral("ZV_x")), EZvAIError);
}

// The service is not started; FreePort only supplies a port on which a connection should be
// refused. An unreachable server and a URL of the wrong scheme must give different texts, as the
// user has to act differently.
TEST_F(AIStreamTest, TransportFailuresAreToldByKind) {
  // Nothing listens on the port.
  const QString refused = QStringLiteral("http://127.0.0.1:%1/ai").arg(zvtest::FreePort());
  Configure(refused, zvtest::kAITestKey);
  QList<TCall> calls = Generate();
  ASSERT_EQ(calls.size(), 1);
  EXPECT_TRUE(calls[0].error.startsWith(QStringLiteral("Network error: Cannot connect to server at ") + refused + u'.'))
      << calls[0].error.toStdString();

  const QString notHttp = QStringLiteral("ftp://127.0.0.1:1/ai");
  Configure(notHttp, zvtest::kAITestKey);
  calls = Generate();
  ASSERT_EQ(calls.size(), 1);
  EXPECT_TRUE(calls[0].error.startsWith(QStringLiteral("Invalid API URL: \"") + notHttp + QStringLiteral("\". Please check")))
      << calls[0].error.toStdString();
}

TEST_F(AIStreamTest, FailureOfTheCallbackIsReportedOnce) {
  StartService();
  UseScenario(QStringLiteral("chunks"));
  QList<TCall> calls;
  GenerateTextStream(
      QStringLiteral("p"),
      [&](const QString& chunk, bool done, const QString& error, bool&) {
        calls.append({chunk, done, error});
        // Throws on pieces only, so that the closing call, which carries the report of this very
        // exception, gets through.
        if (!done) throw std::runtime_error("window gone");
      },
      QStringLiteral("ZV_0123456789abcdef01234567"));
  // The first piece and the report: the remaining pieces of the scenario are not delivered once
  // the callback has failed.
  ASSERT_EQ(calls.size(), 2);
  EXPECT_EQ(calls[0].chunk, QStringLiteral("Hello"));
  EXPECT_TRUE(calls[1].done);
  EXPECT_TRUE(calls[1].error.startsWith(QStringLiteral("Error (Exception): window gone. URL: "))) << calls[1].error.toStdString();
}

} // namespace

} // namespace test_sDVOpenAIStream
