// The client of the maker's AI service: its settings, the signed request, the server clock
// correction, the user texts of quota answers, HTTP statuses and transport failures, and the
// streamed text request.
//
// Every request is signed with the header X-Dovran-Signature = "t=<unix seconds>,v1=<hex>",
// the HMAC-SHA-256 of "<t>." followed by the exact body bytes under the signing key. No key is
// built into the program: the key, the product name and the endpoints are settings of the
// program settings file; without a key nothing is sent.
//
// The settings are one snapshot behind a lock, replaced whole by LoadAIServiceSettings; the
// clock offset and its flag are atomics. Any thread may sign a request or read the settings.
#pragma once

#include "sDVHttp.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <functional>
#include <optional>
#include <stdexcept>

// A failure raised while a request is prepared ("User UID is required", "Callback is required").
class EZvAIError : public std::runtime_error {
public:
  explicit EZvAIError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString Message() const { return QString::fromStdString(what()); }
};

struct TZvAIServiceSettings {
  QString TextEndpoint;     // [General] ScriptOpenAIV3
  QString ImageEndpoint;    // the text endpoint
  QString LimitsEndpoint;   // [General] ScriptOpenAILimitsV1
  QString SigningKey;       // [AI] SigningKey; empty: the assistant is not configured
  QString Product;          // [AI] Product
  QString LimitsCacheFile;  // DataDir() + "ailimits14.json"
  QString InterfaceLanguage = QStringLiteral("en"); // two-letter code
};

// Reads the settings from the program settings file (the endpoints default to the maker's
// site) and replaces the snapshot.
void LoadAIServiceSettings();
// A copy of the current snapshot.
TZvAIServiceSettings AIServiceSettings();
// True when a signing key is set.
bool IsAIServiceConfigured();
// The text of a request made while no signing key is set.
QString AINotConfiguredText();

// The service languages, in this order: "fr", "en", "de", "es", "it", "pt".
// The position of the code (compared in lower case); 1 ("en") for any other code.
int GetAILangIndex(const QString& code);

// The body of a generation request: compact UTF-8 JSON with the members action, product, uid,
// prompt, then size (when options has a member "size", its text) and stream (true, when
// options has a member "stream"). Raises EZvAIError("User UID is required") for an empty uid.
QByteArray BuildRequestBody(const QString& action, const QString& prompt, const QString& uid,
                            const QJsonObject& options);
// The body of the limits request: the product alone.
QByteArray BuildLimitsRequestBody();
// The value of X-Dovran-Signature for exactly these body bytes, signed now (plus the clock
// offset learnt from the server).
QByteArray BuildSignatureHeader(const QByteArray& body);
// The lower-case hexadecimal HMAC-SHA-256 of message under the UTF-8 bytes of key.
QString HmacSha256Hex(const QByteArray& message, const QString& key);

// Decides whether a request answered with an error should be sent once more: only for the code
// "timestamp", only once per run, and only when the response's Date header parses and differs
// from the local clock. The offset to the server's clock is then kept for the rest of the run.
bool HandleAuthError(const std::optional<QJsonObject>& answer, const std::optional<QByteArray>& responseDate);
// The clock offset in seconds and whether it has been learnt.
qint64 AIClockOffset();
bool AIClockOffsetLearnt();
// Forgets the learnt offset (a new run, for tests).
void ResetAIClockOffset();

// "Sun, 06 Nov 1994 08:49:37 GMT" (any letter case) as Unix seconds; nullopt when not such a date.
std::optional<qint64> ParseHttpDate(const QString& text);

// The answer's member "code" is "quota_exceeded" (in any letter case).
bool IsQuotaExceededAnswer(const std::optional<QJsonObject>& answer);
// The quota text of a quota answer in the service language of langCode.
QString BuildQuotaMessage(const std::optional<QJsonObject>& answer, const QString& langCode);
// "hour", "day", "week", "2 days", "2 h", "90 min" ...; empty for 0 or less.
QString FormatLimitWindow(qint64 seconds, const QString& langCode);
// "1 min" (below a minute counts as one), "1 h 0 min", "1 h 2 min" ...
QString FormatRetryDelay(qint64 seconds, const QString& langCode);

// The JSON object of text; nullopt when text is empty, not JSON, or JSON of another kind.
std::optional<QJsonObject> ParseJSONObject(const QByteArray& text);
// The member as an integer when it is a JSON number, else def (also without an object).
qint64 GetJSONInt(const std::optional<QJsonObject>& object, const QString& name, qint64 def);

// The user text of an answer of the generation endpoint whose status is not 200. reason is
// the status line's reason phrase, body the answer, answer its JSON object when it is one.
QString AIStatusText(int status, const QString& reason, const QByteArray& body,
                     const std::optional<QJsonObject>& answer, const QString& endpoint);
// The user text of a failure of the exchange with the endpoint.
QString AITransferFailureText(TDVHttpFailure failure, const QString& message, const QString& endpoint);
// The user text of any other failure (kind: the failure's class name).
QString AIOtherFailureText(const QString& kind, const QString& message, const QString& endpoint);

// --- Streamed text generation ---

// Called with each piece of the answer (chunk, false, "", cancel), then once at the end
// (empty, true, "", cancel) or on a failure (empty, true, error text, cancel). Setting cancel
// stops the request; no call follows.
using TOnTextStreamCallback =
    std::function<void(const QString& chunk, bool done, const QString& error, bool& cancel)>;

// The connection to the service must be made within this time; an answer silent this long fails.
constexpr int kAIConnectTimeoutMs = 15000;
constexpr int kAIStreamSilenceMs = 120000;

// Sends the prompt to the text endpoint and hands the streamed answer to callback, on the
// calling thread, before returning. Raises EZvAIError("Callback is required") without a
// callback; every other failure reaches the callback. With abort, another thread ends the
// request at once (the connection is closed, also while the service is silent); no call of
// the callback follows the abort.
void GenerateTextStream(const QString& prompt, const TOnTextStreamCallback& callback, const QString& uid,
                        TDVHttpAbort* abort = nullptr);
// The text of one event line "data: {...}": the first choice's delta content with its line
// breaks as CR LF, "[DONE]" for the end marker, else empty.
QString ParseStreamLine(const QString& line);
