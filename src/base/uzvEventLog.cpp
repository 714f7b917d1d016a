/*
 * Appends time-stamped lines to the log file, opening and closing it for each line under a lock
 * that emptying the file takes too.
 */
#include "uzvEventLog.h"

#include "uzvFolders.h"

#include <QtCore/QAtomicInt>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMutex>

// With this threshold the debug messages show only when a logging rule enables the category.
Q_LOGGING_CATEGORY(lcZvLog, "zarvo.log", QtWarningMsg)

namespace {
QMutex gLogLock;
QAtomicInt gDebugMode{0};
} // namespace

int DebugMode() { return gDebugMode.loadRelaxed(); }
void SetDebugMode(int mode) { gDebugMode.storeRelaxed(mode); }

QString EventLogFileName() { return DataDir() + QStringLiteral("Zarvo.log"); }

void LogEvent(const QString& text) {
  qCDebug(lcZvLog).noquote()
      << QDateTime::currentDateTimeUtc().toString(Qt::ISODate) + QLatin1Char(' ') + text;
  if (DebugMode() < 0) return;
  // The file gets local time, the debug output UTC. The line is built before locking, so the lock
  // covers only the file work.
  const QByteArray line =
      (QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss ")) + text +
       QStringLiteral("\r\n"))
          .toUtf8();
  QMutexLocker lock(&gLogLock);
  QFile file(EventLogFileName());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  file.write(line);
}

void ResetLog() {
  QFile::remove(DataDir() + QStringLiteral("Zarvo.debug.txt"));
  QMutexLocker lock(&gLogLock);
  QFile file(EventLogFileName());
  // Opening with Truncate is what empties the file.
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.close();
}
