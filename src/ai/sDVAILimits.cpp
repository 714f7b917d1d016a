/*
 * Keeps the answer of the limits endpoint in a cache file and turns it into a tier and a hint
 * text. A caller takes the text from GetAILimits, which may wait for the network, or from
 * GetCachedAILimits, which reads only the file. ResolveAITier and GetAILimitHint then work on that
 * text alone, with GetAITierLimits picking out the entries. A failed request leaves the cache file
 * as it was, so an old answer can still serve.
 */
#include "sDVAILimits.h"

#include "sDVAIMainThread.h"
#include "sDVOpenAI.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QPointer>
#include <QtCore/QSaveFile>
#include <QtCore/QStringConverter>
#include <QtCore/QThreadPool>

#include <nlohmann/json.hpp>

namespace {

const QLatin1StringView kFetchedAt("_fetched_at");
const QLatin1StringView kKeyFp("_key_fp");
const QLatin1StringView kFreePlan("free");

// The joining word of a hint, by service language ("fr", "en", "de", "es", "it", "pt").
const char* const kPerWords[] = {" par ", " per ", " pro ", " por ", " per ", " por "};

} // namespace

bool FetchAILimits(int attempt, QString& text) {
  text.clear();
  try {
    const TZvAIServiceSettings settings = AIServiceSettings();
    if (settings.SigningKey.isEmpty() || settings.LimitsEndpoint.isEmpty()) return false;
    const QByteArray body = BuildLimitsRequestBody();
    const QList<QByteArray> headers = {"Content-Type: application/json",
                                       "X-Dovran-Signature: " + BuildSignatureHeader(body),
                                       "Accept:"}; // no Accept header of the transfer library's own
    QByteArray answerText;
    const std::function<bool(QByteArrayView)> receiver = [&answerText](QByteArrayView block) {
      answerText.append(block);
      return true;
    };
    const TDVHttpStreamResult res =
        HttpPostStream(settings.LimitsEndpoint, body, headers, receiver, kAILimitsConnectTimeoutMs,
                       kAILimitsAnswerTimeoutMs, kHttpTextMaxBytes, kAILimitsConnectTimeoutMs + kAILimitsAnswerTimeoutMs);
    if (res.failure != TDVHttpFailure::None || res.status != 200) return false;
    const QString answer = QString::fromUtf8(answerText);
    // A plain text search, so the answer is not proved to be a JSON object here.
    // WriteAILimitsCache and ResolveAITier parse it themselves and cope with text that is not one.
    if (answer.contains(QLatin1String("\"tiers\""))) {
      text = answer;
      return true;
    }
    // HandleAuthError returns true only after storing a clock offset other than 0, so the second
    // attempt is signed with a corrected time. Attempt 2 fails this test, which ends the
    // recursion.
    if (attempt == 1 && HandleAuthError(ParseJSONObject(answerText), res.date)) return FetchAILimits(2, text);
    return false;
  } catch (const std::exception&) {
    text.clear();
    return false;
  }
}

bool WriteAILimitsCache(const QString& text) {
  const QString fileName = AIServiceSettings().LimitsCacheFile;
  if (fileName.isEmpty() || text.isEmpty()) return false;
  try {
    // parse throws on malformed text; the handler below turns that into false before the file is
    // touched.
    nlohmann::ordered_json answer = nlohmann::ordered_json::parse(text.toUtf8().toStdString());
    if (!answer.is_object()) return false;
    // Always the last two members, also when an answer brought them along.
    answer.erase(std::string(kFetchedAt.data(), size_t(kFetchedAt.size())));
    answer.erase(std::string(kKeyFp.data(), size_t(kKeyFp.size())));
    answer[std::string(kFetchedAt.data(), size_t(kFetchedAt.size()))] = QDateTime::currentSecsSinceEpoch();
    answer[std::string(kKeyFp.data(), size_t(kKeyFp.size()))] = "free";
    const std::string json = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + QByteArray(json.data(), qsizetype(json.size()));
    // Leaving before commit discards the temporary file of QSaveFile, and the earlier cache stays
    // in place.
    if (file.write(bytes) != bytes.size()) return false;
    return file.commit();
  } catch (const std::exception&) {
    return false;
  }
}

TZvAILimitsCache ReadAILimitsCache() {
  TZvAILimitsCache cache;
  const QString fileName = AIServiceSettings().LimitsCacheFile;
  if (fileName.isEmpty()) return cache;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return cache;
  const QByteArray bytes = file.readAll();
  // The byte order mark that WriteAILimitsCache puts in front is recognised here and dropped by
  // the decoder, so Text starts at the JSON itself. A file without a mark is taken as UTF-8.
  const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes);
  QStringDecoder decoder(bom.value_or(QStringConverter::Utf8));
  const QString text = decoder.decode(bytes);
  if (decoder.hasError()) return cache;
  const std::optional<QJsonObject> object = ParseJSONObject(text.toUtf8());
  if (!object) return cache;
  const QJsonValue keyFp = object->value(kKeyFp);
  if (!keyFp.isString() || keyFp.toString().compare(kFreePlan, Qt::CaseInsensitive) != 0) return cache;
  cache.Read = true;
  cache.Text = text;
  const qint64 fetchedAt = GetJSONInt(object, kFetchedAt, 0);
  const qint64 ttl = GetJSONInt(object, QStringLiteral("ttl_seconds"), kAILimitsDefaultTtl);
  const qint64 age = QDateTime::currentSecsSinceEpoch() - fetchedAt;
  // A missing time counts as 0 and is not fresh; a time ahead of the local clock gives a negative
  // age, which is stale too. With a ttl of 3600 and a stored time of 1000, the cache is fresh up
  // to 4599 and stale from 4600.
  cache.Fresh = fetchedAt >= 1 && age >= 0 && age < ttl;
  return cache;
}

QString GetAILimits(bool force) {
  const TZvAILimitsCache cache = ReadAILimitsCache();
  if (cache.Read && cache.Fresh && !force) return cache.Text;
  QString fetched;
  if (FetchAILimits(1, fetched)) {
    // The result is not checked: the caller gets the new answer even when it could not be stored.
    WriteAILimitsCache(fetched);
    return fetched;
  }
  return cache.Read ? cache.Text : QString();
}

QString GetCachedAILimits() {
  const TZvAILimitsCache cache = ReadAILimitsCache();
  return cache.Read ? cache.Text : QString();
}

void RefreshAILimitsAsync(const TOnAILimits& ACallback, QObject* context) {
  // The guard is made here, on the caller's (main) thread, and only read there.
  const QPointer<QObject> guard(context);
  // A QPointer is null both for no context and for a destroyed one. This flag tells them apart:
  // without a context the callback runs, with a destroyed one it does not.
  const bool guarded = context != nullptr;
  QThreadPool::globalInstance()->start([ACallback, guard, guarded] {
    const QString limits = GetAILimits(true);
    if (!ACallback) return;
    RunOnMainThread([ACallback, guard, guarded, limits] {
      if (guarded && !guard) return;
      ACallback(limits);
    });
  });
}

TZvAITier ResolveAITier(const QString& limits) {
  TZvAITier tier;
  tier.Name = kFreePlan;
  const std::optional<QJsonObject> object = ParseJSONObject(limits.toUtf8());
  if (!object) return tier;
  const QJsonValue resolved = object->value(QLatin1String("resolved"));
  if (resolved.isObject()) {
    const QString name = resolved.toObject().value(QLatin1String("tier")).toString();
    if (!name.isEmpty()) tier.Name = name;
  }
  const QJsonValue tiers = object->value(QLatin1String("tiers"));
  if (tiers.isObject()) {
    // The name must match a member of "tiers" exactly, letter case included. If it does not, Plan
    // stays empty while Name still holds the resolved tier.
    const QJsonValue plan = tiers.toObject().value(tier.Name);
    if (plan.isObject()) tier.Plan = plan.toObject();
  }
  return tier;
}

std::optional<QJsonArray> GetAITierLimits(const std::optional<QJsonObject>& plan, const QString& kind) {
  if (!plan) return std::nullopt;
  const QJsonValue limits = plan->value(QLatin1String("limits"));
  if (!limits.isObject()) return std::nullopt;
  const QJsonValue entries = limits.toObject().value(kind);
  if (!entries.isArray()) return std::nullopt;
  return entries.toArray();
}

QString GetAILimitHint(const QString& limits, const QString& kind, const QString& langCode) {
  const std::optional<QJsonArray> entries = GetAITierLimits(ResolveAITier(limits).Plan, kind);
  if (!entries || entries->isEmpty()) return QString();
  // kPerWords follows the language order of GetAILangIndex, whose result is 0 to 5, so the lookup
  // stays inside the table.
  const QString per = QString::fromUtf8(kPerWords[GetAILangIndex(langCode)]);
  QStringList parts;
  for (const QJsonValue& entry : *entries) {
    if (!entry.isObject()) continue;
    const std::optional<QJsonObject> e = entry.toObject();
    const qint64 limit = GetJSONInt(e, QStringLiteral("limit"), 0);
    const qint64 window = GetJSONInt(e, QStringLiteral("window_seconds"), 0);
    if (limit <= 0 || window <= 0) continue;
    // For "fr", a limit of 10 with a window of 86400 adds "10 par jour"; a second entry of 50 and
    // 604800 makes the result "10 par jour, 50 par semaine".
    parts.append(QString::number(limit) + per + FormatLimitWindow(window, langCode));
  }
  return parts.join(QStringLiteral(", "));
}
