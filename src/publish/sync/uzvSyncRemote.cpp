/*
 * Turns a mode and two folders into one publication run. The last manifest, the place it was made
 * for and the present local files go into the plan's input; the plan is then run, and only a
 * successful run rewrites the manifest and the place file. When every file is sent, the new
 * manifest is computed on a second thread during the transfer and collected afterwards.
 */
#include "uzvSyncRemote.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <future>

#include "sDVFiles.h"
#include "sDVUtils.h"
#include "sDVWriteJournal.h"
#include "uzvAppServices.h"
#include "uzvPublishRun.h"

using namespace zvsync;

namespace {

const QString kSyncLogBase = QStringLiteral("SyncRemote.ftplog");

QString RemotePath(const QString& remoteFolder, const QString& rel) {
  return remoteFolder.isEmpty() ? rel : WithSlash(remoteFolder) + rel;
}

} // namespace

int TransferConnections(const QString& address) {
  // SSH hosts take a few sessions of one user side by side; FTP hosts often count the
  // connections of a login, and a second one on the same host gains little.
  return address.trimmed().startsWith(QLatin1String("sftp:"), Qt::CaseInsensitive) ? 4 : 1;
}

TZvTransferStatus SyncRemote(TZvTransferRun& run, const QString& address, const QString& localFolder,
                             const QString& remoteFolder, const QString& logFolder, const QString& mode,
                             const TZvTransferLineHandler& onLine, const QString& hostKey) {
  TZvTransferStatus status;
  // For the ways out before the transfer: success is still false here, so the returned status
  // reports a failure.
  auto fail = [&status](const QString& message) {
    status.log += message + kCrLf;
    AppServices().Log(QStringLiteral("Publication transfer: ") + message);
    return status;
  };
  const bool erase = mode == QLatin1String("empty");
  if (!erase && mode != QLatin1String("size") && mode != QLatin1String("time"))
    return fail(QStringLiteral("Unknown transfer mode \"%1\".").arg(mode));
  const QString local = WithSlash(QDir::cleanPath(localFolder));
  const QString logs = WithSlash(logFolder);
  const QString manifestFile = logs + ZvPubFilesName;
  const QString placeFile = logs + ZvPubHostName;
  const QString place = PublishPlaceOf(address, remoteFolder);

  // ---- the plan ----
  TZvPlanInput in;
  in.Mode = mode;
  QString previousPlace;
  QList<TLocalFile> files;
  // When every file goes, what to send does not wait for the files' CRC-32: the new manifest
  // is made beside the transfer.
  std::future<QString> manifest;
  // The text of the new manifest. With "empty" nothing fills it, so a successful erase saves a
  // manifest without entries.
  QString current;
  try {
    in.Previous = LoadTextFileAuto(manifestFile);
    // The trim takes off the CR LF that ends the saved place; with it the comparison below would
    // not match.
    if (QFileInfo::exists(placeFile)) previousPlace = LoadTextFileAuto(placeFile).trimmed();
    in.PreviousOnHost = previousPlace == place;
    if (!erase) {
      files = ListLocalFiles(local);
      if (mode == QLatin1String("time") || !in.PreviousOnHost) {
        // The thread works on its own copies of the list and the paths. An EDVFileError thrown
        // there is kept in the future and comes out at manifest.get().
        manifest = std::async(std::launch::async, [local, files, times = logs + ZvPubTimesName] {
          return ManifestOf(local, files, times);
        });
        // The names and sizes are what the comparison needs then.
        for (const TLocalFile& f : files) in.Current += ManifestLine(f.Rel, f.Size, QString());
      } else {
        // Here the CRC-32 decides what is sent, so the manifest must be complete before the plan
        // is made.
        current = ManifestOf(local, files, logs + ZvPubTimesName);
        in.Current = current;
      }
    }
  } catch (const EDVFileError& e) {
    return fail(e.Message());
  }
  // A manifest being made is waited for on every way out.
  struct TJoin {
    // The guard is declared after the future it refers to and so is destroyed before it. valid()
    // is false when no thread was started or get() has taken the result; waiting then is not
    // allowed.
    std::future<QString>& f;
    ~TJoin() {
      if (f.valid()) f.wait();
    }
  } join{manifest};
  if (!erase) in.BlogData = BlogDataFolders(local);
  in.PendingCopies = PendingTempFolders(logs + ZvPubPartsName, place, in.Previous, in.PreviousOnHost);
  in.Renames = HostRenames(logs, address);
  in.MaxConnections = TransferConnections(address);
  const TZvPublishPlan plan = PlanPublication(in);

  // ---- the run ----
  TZvPublishRunPlace at;
  at.Address = address;
  at.HostKey = hostKey;
  at.Local = local;
  at.RemoteFolder = remoteFolder;
  at.Logs = logs;
  at.Renames = in.Renames;
  at.PendingCopies = in.PendingCopies;
  const TZvPublishRunResult result = RunPublication(run, plan, at, onLine);

  // ---- the manifest ----
  status.log = result.Log;
  status.success = result.Success;
  status.cutLeft = result.CutLeft;
  if (status.success && manifest.valid()) {
    try {
      current = manifest.get();
    } catch (const EDVFileError& e) {
      // The files have been sent, but without a new manifest the publication counts as failed and
      // the old manifest stays.
      status.success = false;
      status.log += e.Message() + kCrLf;
    }
  }
  if (status.success) {
    // Filled before the manifest is saved, so the list is also there when saving fails.
    for (const QString& rel : result.Sent) status.pubfiles += RemotePath(remoteFolder, rel) + kCrLf;
    bool written = false;
    QString error;
    if (!QDir().mkpath(logs) || !SaveTextFile(manifestFile, current, TDVEncoding::UTF8, true) ||
        !ReplaceFileIfChanged(placeFile, {}, QString(place + kCrLf).toUtf8(), &written, &error)) {
      status.success = false;
      status.log += QStringLiteral("The publication manifest could not be written: ") + manifestFile + kCrLf;
    }
  }
  // Comes after the manifest step so that an error from there is in the written log too.
  if (result.Outcome.Started) WriteTransferLogs(logs, kSyncLogBase, result.Outcome, status.log);
  if (!status.success) AppServices().Log(QStringLiteral("Publication transfer failed: ") + status.log.trimmed());
  return status;
}
