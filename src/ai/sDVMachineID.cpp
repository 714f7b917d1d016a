/*
 * Derives the request identifier from a source text kept on disk. GetMachineID asks
 * GetOrCreateMachineIdFile for the text, which is read or made on each call, and MachineIDOfSource
 * hashes it, so the text itself does not appear in the identifier.
 */
#include "sDVMachineID.h"

#include "uzvEventLog.h"
#include "uzvFolders.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QUuid>

QString MachineIDOfSource(const QString& source) {
  const QByteArray digest = QCryptographicHash::hash(source.toUtf8(), QCryptographicHash::Sha256).toHex();
  return QStringLiteral("ZV_") + QString::fromLatin1(digest.left(24));
}

QString MachineIdFileName() { return DataDir() + QStringLiteral("machine-id"); }

QString GetOrCreateMachineIdFile() {
  const QString fileName = MachineIdFileName();
  if (QFileInfo::exists(fileName)) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
      LogEvent(QStringLiteral("The machine identifier file \"%1\" cannot be read: %2")
                .arg(QDir::toNativeSeparators(fileName), f.errorString()));
      // No new GUID replaces the unreadable file, since that would change the identifier for good.
      return QString();
    }
    const QString first = QString::fromUtf8(f.readLine()).trimmed();
    if (!first.isEmpty()) return first;
  }
  const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
  QDir().mkpath(QFileInfo(fileName).absolutePath());
  QSaveFile out(fileName);
  // The permissions are set before the GUID is written, and commit is reached only when each
  // earlier step succeeded.
  const bool written = out.open(QIODevice::WriteOnly) &&
                       out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                       out.write(guid.toUtf8() + '\n') > 0 && out.commit();
  if (!written)
    LogEvent(QStringLiteral("The machine identifier file \"%1\" cannot be written: %2")
              .arg(QDir::toNativeSeparators(fileName), out.errorString()));
  // After a failed write, a later call finds no stored text and makes another GUID.
  return guid;
}

QString GetMachineID() { return MachineIDOfSource(GetOrCreateMachineIdFile()); }
