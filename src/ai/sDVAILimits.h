// The usage limits of the caller's plan at the maker's AI service: the signed limits request,
// the cache file "ailimits14.json" in the data folder, the background refresh and the short
// hints ("10 per day, 50 per week") the AI query dialog shows.
//
// The cache holds the service's answer as it came, followed by two members of its own:
// "_fetched_at" (UTC Unix seconds of storing) and "_key_fp" ("free"). It is replaced whole
// (QSaveFile), so that a reader never meets half a file; it is never deleted.
#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <optional>

// The time-outs of the limits request: connecting, then the answer.
constexpr int kAILimitsConnectTimeoutMs = 8000;
constexpr int kAILimitsAnswerTimeoutMs = 8000;
// How long an answer stays fresh when it does not say.
constexpr qint64 kAILimitsDefaultTtl = 3600;

// Asks the limits endpoint; true with the answer text when the answer has status 200 and
// holds "\"tiers\"". A status-200 answer without it is handed, on attempt 1, to the server
// clock correction, which may lead to attempt 2. Any other status or failure is not retried.
bool FetchAILimits(int attempt, QString& text);

// Stores an answer in the cache file (nothing for an empty text, a text that is no JSON
// object, or when no cache file is set). False when nothing was written.
bool WriteAILimitsCache(const QString& text);

// The cache as read: Read is false (and Text empty) when the file is missing, unreadable, no
// JSON object, or its "_key_fp" is missing or is not "free" (any letter case). Fresh when
// "_fetched_at" is 1 or more and its age is 0 or more and below "ttl_seconds" (3600 when absent).
struct TZvAILimitsCache {
  bool Read = false;
  QString Text;
  bool Fresh = false;
};
TZvAILimitsCache ReadAILimitsCache();

// The limits text to use: the fresh cache unless force is set, else a new answer (which is
// stored), else the cache whatever its age, else empty.
QString GetAILimits(bool force);
// The cached text whatever its age, without asking the service; empty when there is none.
QString GetCachedAILimits();

// Runs GetAILimits(true) on a pool task. ACallback, when given, receives the text (possibly
// empty) on the main thread afterwards, but only while context lives (with a context given).
using TOnAILimits = std::function<void(const QString& limits)>;
void RefreshAILimitsAsync(const TOnAILimits& ACallback = {}, QObject* context = nullptr);

// The caller's plan: the member of "tiers" named by "resolved"."tier" ("free" when that is not
// given), when both are objects. Plan is empty when the text is no JSON object or has no such plan.
struct TZvAITier {
  std::optional<QJsonObject> Plan;
  QString Name;
};
TZvAITier ResolveAITier(const QString& limits);
// The plan's limit entries of one kind ("text" or "image"), when "limits" is an object and the
// member an array.
std::optional<QJsonArray> GetAITierLimits(const std::optional<QJsonObject>& plan, const QString& kind);
// "10 per day, 50 per week" in the service language of langCode: every entry whose "limit" and
// "window_seconds" are above 0, in order; empty when there is none.
QString GetAILimitHint(const QString& limits, const QString& kind, const QString& langCode);
