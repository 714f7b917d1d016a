#include "uzvRemoteSession.h"
#include "sDVUtils.h"

#include <QtCore/QUrl>

#include "uzvTransferScript.h"

namespace {

const QString kSessionLogBase = QStringLiteral("TestSession.ftplog");

} // namespace

QString FindDocRoot(const QString& rootdirs) {
  static const char* const kCandidates[] = {"public_html", "www",        "htdocs",    "httpdocs", "webroot",
                                            "webdocs",     "wwwroot",    "public_www", "html",     "public",
                                            "pub",         "homepages",  "pubwww",    "site",     "web"};
  for (const char* candidate : kCandidates) {
    const QString name = QString::fromLatin1(candidate);
    if (rootdirs.contains(name + kCrLf)) return name;
  }
  return {};
}

TZvSessionCheckStatus TestSession(const QString& address, const QString& logFolder, const QString& remoteFolder,
                                  const TZvTransferLineHandler& onLine, const QString& hostKey) {
  TZvSessionCheckStatus status;
  // Any failing step ends the session: nothing is listed in another folder than the one asked for.
  QStringList script = {QStringLiteral("set cmd:fail-exit yes")};
  if (!remoteFolder.trimmed().isEmpty()) {
    const QString folder = LftpPathArg(remoteFolder);
    if (folder.isEmpty()) {
      status.log = QStringLiteral("The remote folder name is not valid.") + kCrLf;
      return status;
    }
    script << QStringLiteral("cd ") + folder;
  }
  // The listing first: the folder is only known once connected.
  script << QStringLiteral("cls -1 --classify") << QStringLiteral("pwd") << QStringLiteral("close")
         << QStringLiteral("exit");

  TZvTransferRun run;
  const TZvTransferOutcome o = run.Exec(address, hostKey, script, onLine);
  status.success = o.Ok() && o.Errors.isEmpty();
  if (!status.success) status.log = TransferErrorText(o);
  if (o.Started) WriteTransferLogs(logFolder, kSessionLogBase, o, status.log);
  if (!status.success || o.Output.isEmpty()) return status;

  // The last line is the folder as an address, the lines before it the listing.
  QStringList listing = o.Output;
  const QString where = listing.takeLast();
  status.pwd = QUrl(where).path();
  if (status.pwd.isEmpty()) status.pwd = QStringLiteral("/");
  status.empty = true;
  for (const QString& entry : listing) {
    if (!entry.endsWith(QLatin1Char('/'))) continue; // plain files and links
    const QString name = entry.chopped(1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) continue;
    status.empty = false;
    status.rootdirs += name + kCrLf;
  }
  status.docroot = FindDocRoot(status.rootdirs);
  return status;
}
