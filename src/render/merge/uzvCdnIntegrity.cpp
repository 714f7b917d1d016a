/*
 * Answers integrity lookups from a map that the first call fills from "integrity.ini", with one
 * lock covering both the lookup and the reset.
 */
#include "uzvCdnIntegrity.h"

#include <QtCore/QHash>

#include <mutex>

#include "sDVIniFile.h"
#include "uzvFolders.h"

namespace {

struct TIntegrityCache {
  bool loaded = false;
  QHash<QString, QString> values;  // "digest/file" -> value
};

TIntegrityCache& Cache() {
  static TIntegrityCache cache;
  return cache;
}

std::mutex& CacheLock() {
  static std::mutex lock;
  return lock;
}

} // namespace

QString CdnFileIntegrity(const QString& file, const QString& digest) {
  const std::lock_guard hold(CacheLock());
  TIntegrityCache& cache = Cache();
  if (!cache.loaded) {
    // Set before reading, so a missing file is not tried again until ResetCdnIntegrity.
    cache.loaded = true;
    const TDVIniFile ini(TemplatesDir() + QStringLiteral("integrity.ini"));
    for (const QString& section : {QStringLiteral("sha384"), QStringLiteral("sha512")}) {
      const QStringList keys = ini.ReadSection(section);
      // The digest is part of the key, so one file can have a value in both sections.
      for (const QString& key : keys) cache.values.insert(section + u'/' + key, ini.ReadString(section, key, QString()));
    }
  }
  return cache.values.value(digest + u'/' + file);
}

void ResetCdnIntegrity() {
  const std::lock_guard hold(CacheLock());
  Cache() = TIntegrityCache{};
}
