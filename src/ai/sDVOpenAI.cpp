/*
 * Holds the service settings and the clock offset, builds and signs request bodies, and words the
 * service's refusals for the user. A request takes its body from BuildRequestBody or
 * BuildLimitsRequestBody and passes those bytes to BuildSignatureHeader; when HandleAuthError
 * accepts the answer, signing again uses the corrected time. LoadAIServiceSettings has to run
 * first, because until then the snapshot has no key and no endpoints. User texts come through ZvTr
 * or, for quotas, from the tables here, indexed by GetAILangIndex.
 */
#include "sDVOpenAI.h"

#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvFolders.h"
#include "uzvServiceLinks.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonValue>
#include <QtCore/QMessageAuthenticationCode>
#include <QtCore/QMutex>
#include <QtCore/QStringList>

#include <nlohmann/json.hpp>

#include <array>
#include <atomic>

namespace {

QMutex gSettingsLock;
TZvAIServiceSettings gSettings;

std::atomic<qint64> gClockOffset{0};
std::atomic<bool> gClockOffsetLearnt{false};

// The position in this list is also the row of kTimeWords and kQuotaTexts and the entry of
// kPerWords in sDVAILimits.cpp. A new language needs its entry at the same place in all four.
const std::array<QLatin1StringView, 6> kLanguages = {QLatin1StringView("fr"), QLatin1StringView("en"),
                                                     QLatin1StringView("de"), QLatin1StringView("es"),
                                                     QLatin1StringView("it"), QLatin1StringView("pt")};

// The time words of one service language.
struct TTimeWords {
  const char* Hour;
  const char* Day;
  const char* Week;
  const char* Days;
  const char* Hours; // short
  const char* Minutes; // short
};

const std::array<TTimeWords, 6> kTimeWords = {{
    {"heure", "jour", "semaine", "jours", "h", "min"},
    {"hour", "day", "week", "days", "h", "min"},
    {"Stunde", "Tag", "Woche", "Tage", "Std.", "Min."},
    {"hora", "día", "semana", "días", "h", "min"},
    {"ora", "giorno", "settimana", "giorni", "h", "min"},
    {"hora", "dia", "semana", "dias", "h", "min"},
}};

// The quota sentence, the window phrase and the retry sentence of one service language.
struct TQuotaTexts {
  const char* Quota;
  const char* Window;
  const char* Retry;
};

// Quota takes the plan and the count, Window the period, Retry the delay. Retry brings the full
// stop that ends the first sentence, so the text closes properly with or without a window phrase.
const std::array<TQuotaTexts, 6> kQuotaTexts = {{
    {"Quota atteint pour la licence %1 : %2 requêtes", " par %1", ".\r\nVous pourrez réessayer dans %1."},
    {"Quota reached for %1 license: %2 requests", " per %1", ".\r\nYou can try again in %1."},
    {"Kontingent der %1-Lizenz erreicht: %2 Anfragen", " pro %1", ".\r\nSie können es in %1 erneut versuchen."},
    {"Cuota alcanzada para la licencia %1: %2 solicitudes", " por %1", ".\r\nPodrá volver a intentarlo en %1."},
    {"Quota raggiunta per la licenza %1: %2 richieste", " per %1", ".\r\nPotrai riprovare tra %1."},
    {"Cota atingida para a licença %1: %2 solicitações", " por %1", ".\r\nPoderá tentar novamente em %1."},
}};

const TTimeWords& TimeWords(const QString& langCode) { return kTimeWords[size_t(GetAILangIndex(langCode))]; }

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Puts the arguments in place of the "%s" and "%d" markers of a translated text, in order.
QString FillMarkers(const QString& format, const QStringList& args) {
  QString out;
  qsizetype next = 0;
  for (qsizetype i = 0; i < format.size(); ++i) {
    // Arguments are copied, not scanned, so a "%s" or "%d" inside a URL stays as it is. "HTTP
    // Error %d: %s" with "418" and "Busy" gives "HTTP Error 418: Busy". A marker with no argument
    // left is copied as written.
    if (format[i] == u'%' && i + 1 < format.size() && (format[i + 1] == u's' || format[i + 1] == u'd') &&
        next < args.size()) {
      out += args[next++];
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

std::string ToStd(const QString& text) { return text.toUtf8().toStdString(); }

} // namespace

void LoadAIServiceSettings() {
  const TDVIniFile& ini = SettingsIni();
  const QString general = QStringLiteral("General"), ai = QStringLiteral("AI");
  TZvAIServiceSettings s;
  s.TextEndpoint = ini.ReadString(general, QStringLiteral("ScriptOpenAIV3"),
                                  MakerSiteBase() + QStringLiteral("/api/ai/openai-v3.php"));
  s.ImageEndpoint = s.TextEndpoint;
  s.LimitsEndpoint = ini.ReadString(general, QStringLiteral("ScriptOpenAILimitsV1"),
                                    MakerSiteBase() + QStringLiteral("/api/ai/limits-v1.php"));
  // Blanks around the key would become part of the HMAC key and change the signature, so they are
  // cut off.
  s.SigningKey = ini.ReadString(ai, QStringLiteral("SigningKey"), QString()).trimmed();
  s.Product = ini.ReadString(ai, QStringLiteral("Product"), QStringLiteral("zarvo")).trimmed();
  s.LimitsCacheFile = DataDir() + QStringLiteral("ailimits14.json");
  s.InterfaceLanguage = GetUILangCode();
  // Taken after the settings file has been read, so other threads wait only for the copy.
  QMutexLocker lock(&gSettingsLock);
  gSettings = s;
}

TZvAIServiceSettings AIServiceSettings() {
  QMutexLocker lock(&gSettingsLock);
  return gSettings;
}

bool IsAIServiceConfigured() { return !AIServiceSettings().SigningKey.isEmpty(); }

QString AINotConfiguredText() { return ZvTr("The AI assistant is not configured."); }

int GetAILangIndex(const QString& code) {
  const QString lower = code.toLower();
  for (size_t i = 0; i < kLanguages.size(); ++i)
    if (lower == kLanguages[i]) return int(i);
  // A code with a region, such as "fr-CA", also matches nothing and gets English. The result is 0
  // to 5 in each case, so callers index the tables without a check.
  return 1;
}

QByteArray BuildRequestBody(const QString& action, const QString& prompt, const QString& uid,
                            const QJsonObject& options) {
  if (uid.isEmpty()) throw EZvAIError(QStringLiteral("User UID is required"));
  // ordered_json writes the members in the order they are added; the plain json type would sort
  // them by name.
  nlohmann::ordered_json body;
  body["action"] = ToStd(action);
  body["product"] = ToStd(AIServiceSettings().Product);
  body["uid"] = ToStd(uid);
  body["prompt"] = ToStd(prompt);
  if (options.contains(QLatin1String("size"))) body["size"] = ToStd(options.value(QLatin1String("size")).toString());
  if (options.contains(QLatin1String("stream"))) body["stream"] = true;
  const std::string text = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return QByteArray(text.data(), qsizetype(text.size()));
}

QByteArray BuildLimitsRequestBody() {
  nlohmann::ordered_json body;
  body["product"] = ToStd(AIServiceSettings().Product);
  const std::string text = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return QByteArray(text.data(), qsizetype(text.size()));
}

QString HmacSha256Hex(const QByteArray& message, const QString& key) {
  return QString::fromLatin1(
      QMessageAuthenticationCode::hash(message, key.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QByteArray BuildSignatureHeader(const QByteArray& body) {
  // The time is taken once, as the header must show the same number that was hashed. At 1000 with
  // an offset of 5, the hashed text is "1005." followed by the body, and the header begins
  // "t=1005,v1=".
  const QByteArray t = QByteArray::number(QDateTime::currentSecsSinceEpoch() + gClockOffset.load());
  const QString digest = HmacSha256Hex(t + '.' + body, AIServiceSettings().SigningKey);
  return "t=" + t + ",v1=" + digest.toLatin1();
}

bool HandleAuthError(const std::optional<QJsonObject>& answer, const std::optional<QByteArray>& responseDate) {
  if (!answer || answer->value(QLatin1String("code")).toString() != QLatin1String("timestamp")) return false;
  // Only an early way out; the exchange below decides between threads. The flag is still unset
  // when the date is missing or unreadable, so a later answer can be used.
  if (gClockOffsetLearnt.load() || !responseDate) return false;
  const std::optional<qint64> server = ParseHttpDate(QString::fromLatin1(*responseDate));
  if (!server) return false;
  // Server minus local: a server at 1060 against a local 1000 gives 60, which BuildSignatureHeader
  // adds to later times.
  const qint64 offset = *server - QDateTime::currentSecsSinceEpoch();
  // Learnt once per run, also when two requests answer at the same time.
  bool expected = false;
  if (!gClockOffsetLearnt.compare_exchange_strong(expected, true)) return false;
  gClockOffset.store(offset);
  // With an offset of 0 a second request would be signed by the same clock and gain nothing.
  return offset != 0;
}

qint64 AIClockOffset() { return gClockOffset.load(); }
bool AIClockOffsetLearnt() { return gClockOffsetLearnt.load(); }

void ResetAIClockOffset() {
  gClockOffset.store(0);
  gClockOffsetLearnt.store(false);
}

std::optional<qint64> ParseHttpDate(const QString& text) {
  static const QStringList months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // "Sun, 06 Nov 1994 08:49:37 GMT" splits into six parts: part 1 is the day 6, part 2 gives month
  // 11, part 3 the year, part 4 the clock, and the result is 784111777. The weekday and the zone
  // are not checked; the time is taken as UTC.
  const QStringList parts = text.trimmed().split(u' ', Qt::SkipEmptyParts);
  if (parts.size() < 5) return std::nullopt;
  const int day = parts[1].toInt();
  int month = 0;
  for (qsizetype i = 0; i < months.size() && month == 0; ++i)
    if (months[i].compare(parts[2], Qt::CaseInsensitive) == 0) month = int(i) + 1;
  const int year = parts[3].toInt();
  if (day == 0 || month == 0 || year == 0) return std::nullopt;
  const QStringList clock = parts[4].split(u':');
  if (clock.size() < 3) return std::nullopt;
  // toInt gives 0 for text that is no number, and 0 is a valid hour, minute or second, so failure
  // is turned into -1. Day and year need no such help, because 0 is refused there.
  const auto number = [](const QString& s) {
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? v : -1;
  };
  const int hour = number(clock[0]), minute = number(clock[1]), second = number(clock[2]);
  if (hour < 0 || minute < 0 || second < 0) return std::nullopt;
  const QDate date(year, month, day);
  const QTime time(hour, minute, second);
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  return QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
}

std::optional<QJsonObject> ParseJSONObject(const QByteArray& text) {
  if (text.isEmpty()) return std::nullopt;
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
  return doc.object();
}

qint64 GetJSONInt(const std::optional<QJsonObject>& object, const QString& name, qint64 def) {
  if (!object) return def;
  const QJsonValue v = object->value(name);
  // isDouble is true for any JSON number, whole ones included. A fraction is cut off, and a number
  // written as a string, such as "60", gives def.
  return v.isDouble() ? qint64(v.toDouble()) : def;
}

bool IsQuotaExceededAnswer(const std::optional<QJsonObject>& answer) {
  return answer && answer->value(QLatin1String("code")).toString().compare(QLatin1String("quota_exceeded"),
                                                                           Qt::CaseInsensitive) == 0;
}

QString FormatLimitWindow(qint64 seconds, const QString& langCode) {
  const TTimeWords& w = TimeWords(langCode);
  if (seconds <= 0) return QString();
  if (seconds == 3600) return Utf8(w.Hour);
  if (seconds == 86400) return Utf8(w.Day);
  if (seconds == 604800) return Utf8(w.Week);
  // Days come before hours because a multiple of 86400 is also one of 3600: 172800 gives "2 days",
  // not "48 h". 1209600 gives "14 days", and 5400 falls through to "90 min".
  if (seconds % 86400 == 0) return QStringLiteral("%1 %2").arg(seconds / 86400).arg(Utf8(w.Days));
  if (seconds % 3600 == 0) return QStringLiteral("%1 %2").arg(seconds / 3600).arg(Utf8(w.Hours));
  return QStringLiteral("%1 %2").arg(seconds / 60).arg(Utf8(w.Minutes));
}

QString FormatRetryDelay(qint64 seconds, const QString& langCode) {
  const TTimeWords& w = TimeWords(langCode);
  if (seconds < 60) seconds = 60;
  // 3725 gives 1 hour and 125 / 60 = 2 minutes; the remaining 5 seconds are dropped.
  const qint64 hours = seconds / 3600, minutes = seconds % 3600 / 60;
  if (hours == 0) return QStringLiteral("%1 %2").arg(minutes).arg(Utf8(w.Minutes));
  return QStringLiteral("%1 %2 %3 %4").arg(hours).arg(Utf8(w.Hours)).arg(minutes).arg(Utf8(w.Minutes));
}

QString BuildQuotaMessage(const std::optional<QJsonObject>& answer, const QString& langCode) {
  const QJsonObject a = answer.value_or(QJsonObject());
  // tier_applied wins by being there: if it is empty or no string, license_type is not tried and
  // the plan becomes FREE.
  QString plan = a.contains(QLatin1String("tier_applied")) ? a.value(QLatin1String("tier_applied")).toString()
                                                           : a.value(QLatin1String("license_type")).toString();
  if (plan.isEmpty()) plan = QStringLiteral("FREE");
  qint64 used = 0, limit = 0, window = 0, retry = 0;
  const QJsonValue w = a.value(QLatin1String("window"));
  if (w.isObject()) {
    const std::optional<QJsonObject> o = w.toObject();
    used = GetJSONInt(o, QStringLiteral("used"), 0);
    limit = GetJSONInt(o, QStringLiteral("limit"), 0);
    window = GetJSONInt(o, QStringLiteral("window_seconds"), 0);
    retry = GetJSONInt(o, QStringLiteral("retry_seconds"), 0);
  } else {
    // In this flat form the delay comes in minutes and is turned into seconds for
    // FormatRetryDelay. window stays 0, so the text names no period.
    used = GetJSONInt(a, QStringLiteral("used"), 0);
    limit = GetJSONInt(a, QStringLiteral("limit"), 0);
    retry = GetJSONInt(a, QStringLiteral("minutes_remaining"), 0) * 60;
  }
  // Requests counted past the limit are not shown: used 12 of 10 gives "10", used 10 of 10 gives
  // "10/10".
  const QString count = used > limit ? QString::number(limit) : QStringLiteral("%1/%2").arg(used).arg(limit);
  const TQuotaTexts& t = kQuotaTexts[size_t(GetAILangIndex(langCode))];
  // The two-argument arg replaces both markers in one pass, so a % in the plan name is not taken
  // for a marker. For "free", 12 of 10, a window of 86400 and a delay of 3725, English reads
  // "Quota reached for FREE license: 10 requests per day." and, on the next line, "You can try
  // again in 1 h 2 min."
  QString text = Utf8(t.Quota).arg(plan.toUpper(), count);
  const QString windowText = FormatLimitWindow(window, langCode);
  if (!windowText.isEmpty()) text += Utf8(t.Window).arg(windowText);
  return text + Utf8(t.Retry).arg(FormatRetryDelay(retry, langCode));
}

QString AIStatusText(int status, const QString& reason, const QByteArray& body,
                     const std::optional<QJsonObject>& answer, const QString& endpoint) {
  switch (status) {
  case 400:
    return ZvTr("Bad Request (400): Invalid parameters sent to server");
  case 401:
    return ZvTr("Unauthorized (401): Invalid API key or signature");
  case 403:
    return ZvTr("Forbidden (403): Access denied - check signature");
  case 404:
    return FillMarkers(ZvTr("Not Found (404): API endpoint not found. Check URL: %s"), {endpoint});
  case 429:
    // The most specific text comes first: the quota sentence, then the service's own error text,
    // then the raw body, then a fixed text.
    if (IsQuotaExceededAnswer(answer)) return BuildQuotaMessage(answer, AIServiceSettings().InterfaceLanguage);
    if (answer && answer->contains(QLatin1String("error"))) return answer->value(QLatin1String("error")).toString();
    if (!body.isEmpty()) return ZvTr("Too Many Requests (429): ") + QString::fromUtf8(body);
    return ZvTr("Too Many Requests (429): Quota exceeded");
  case 500:
    return ZvTr("Server Error (500): Internal server error");
  case 502:
    return ZvTr("Bad Gateway (502): Server is temporarily unavailable");
  case 503:
    return ZvTr("Service Unavailable (503): Server is overloaded or down");
  case 504:
    return ZvTr("Gateway Timeout (504): Server took too long to respond");
  default:
    return FillMarkers(ZvTr("HTTP Error %d: %s"), {QString::number(status), reason});
  }
}

QString AITransferFailureText(TDVHttpFailure failure, const QString& message, const QString& endpoint) {
  switch (failure) {
  case TDVHttpFailure::Connect:
    return FillMarkers(ZvTr("Network error: Cannot connect to server at %s. Please check: (1) Internet connection, "
                            "(2) URL is correct, (3) Server is running. Error: %s"),
                       {endpoint, message});
  case TDVHttpFailure::BadAddress:
    return FillMarkers(ZvTr("Invalid API URL: \"%s\". Please check the URL format. Error: %s"), {endpoint, message});
  case TDVHttpFailure::Resolve:
    return FillMarkers(ZvTr("DNS error: Cannot resolve hostname in URL: %s. Please check the domain name."), {endpoint});
  case TDVHttpFailure::Timeout:
    return FillMarkers(ZvTr("Connection timeout: Server at %s took too long to respond. The server may be "
                            "overloaded or your connection is slow."),
                       {endpoint});
  // The switch has no default, so a failure value without a case of its own also reaches the
  // general text below.
  case TDVHttpFailure::None:
  case TDVHttpFailure::Transfer:
    break;
  }
  return FillMarkers(ZvTr("HTTP request failed: %s. URL: %s"), {message, endpoint});
}

QString AIOtherFailureText(const QString& kind, const QString& message, const QString& endpoint) {
  return FillMarkers(ZvTr("Error (%s): %s. URL: %s"), {kind, message, endpoint});
}
