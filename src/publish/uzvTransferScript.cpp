#include "uzvTransferScript.h"

#include <QtCore/QUrl>

#include "uzvAppServices.h"
#include "uzvPublishPlan.h"

namespace {

const QString kScriptLogBase = QStringLiteral("ExecFTPScriptOnHost.ftplog");

} // namespace

QString LftpQuote(const QString& text) {
  for (QChar c : text)
    if (c.unicode() < 32 || c.unicode() == 127) return QString();
  QString s = text;
  s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  s.replace(QLatin1Char('"'), QStringLiteral("\\\""));
  return QLatin1Char('"') + s + QLatin1Char('"');
}

QString LftpPathArg(const QString& path) {
  return LftpQuote(path.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + path : path);
}

QString ServerWithoutRootDot(const QString& server) {
  QString s = server.trimmed();
  if (s.startsWith(QLatin1Char('['))) return s;
  qsizetype end = s.size();
  for (QChar stop : {QLatin1Char(':'), QLatin1Char('/'), QLatin1Char('\\')}) {
    const qsizetype at = s.indexOf(stop);
    if (at >= 0 && at < end) end = at;
  }
  if (end > 1 && s.at(end - 1) == QLatin1Char('.') && s.at(end - 2) != QLatin1Char('.')) s.remove(end - 1, 1);
  return s;
}

QString TransferAddress(const QString& scheme, const QString& login, const QString& password, const QString& server) {
  return scheme + QString::fromUtf8(QUrl::toPercentEncoding(login.trimmed())) + QLatin1Char(':') +
         QString::fromUtf8(QUrl::toPercentEncoding(password.trimmed())) + QLatin1Char('@') +
         ServerWithoutRootDot(server);
}

QString ExecFTPScriptOnHost(const QString& address, const QString& logFolder, const QString& remoteFolder,
                            const QString& commands, const TZvTransferLineHandler& onLine, const QString& hostKey) {
  QStringList script;
  // A host known to refuse every rename, or (over FTP) renaming a file over another, gets files
  // sent under their own name, which replaces them (the transfer tool's own commands, such as
  // mirror, cannot remove a file just before renaming its new copy; over SFTP lftp removes it
  // itself).
  const TZvHostRenames renames = HostRenames(logFolder, address);
  const bool sftp = address.trimmed().startsWith(QLatin1String("sftp:"), Qt::CaseInsensitive);
  if (renames == TZvHostRenames::Refused || (renames == TZvHostRenames::DeleteFirst && !sftp))
    script << QStringLiteral("set xfer:use-temp-file no");
  if (!remoteFolder.isEmpty()) {
    const QString folder = LftpPathArg(remoteFolder);
    if (folder.isEmpty()) return QStringLiteral("The remote folder name is not valid.\r\n");
    // The commands must not run in another folder than the one asked for.
    script << QStringLiteral("set cmd:fail-exit yes") << QStringLiteral("cd ") + folder
           << QStringLiteral("set cmd:fail-exit no");
  }
  for (const QString& line : commands.split(QLatin1Char('\n'))) {
    QString l = line;
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    if (!l.trimmed().isEmpty()) script << l;
  }
  script << QStringLiteral("close") << QStringLiteral("exit");

  TZvTransferRun run;
  const TZvTransferOutcome o = run.Exec(address, hostKey, script, onLine);
  const QString result = TransferErrorText(o);
  if (o.Started) WriteTransferLogs(logFolder, kScriptLogBase, o, result);
  if (!result.isEmpty()) AppServices().Log(QStringLiteral("Transfer script failed: ") + result.trimmed());
  return result;
}
