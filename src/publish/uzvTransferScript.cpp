#include "uzvTransferScript.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStringDecoder>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

#include "sDVFiles.h"
#include "uzvAppServices.h"

namespace {

const QString kLogBase = QStringLiteral("ExecFTPScriptOnHost.ftplog");
const QString kRedacted = QStringLiteral("***");

// The parts of an address "scheme://user:password@host".
struct TAddress {
  QString Scheme;   // "ftp", "ftps" or "sftp"
  QString UserInfo; // "user:password" as written (percent-encoded)
  QString Password; // decoded
  QString Host;
};

TAddress SplitAddress(const QString& address) {
  TAddress a;
  QString rest = address.trimmed();
  const qsizetype sep = rest.indexOf(QStringLiteral("://"));
  if (sep >= 0) {
    a.Scheme = rest.left(sep).toLower();
    rest = rest.mid(sep + 3);
  }
  const qsizetype at = rest.lastIndexOf(QLatin1Char('@'));
  if (at >= 0) {
    a.UserInfo = rest.left(at);
    const qsizetype colon = a.UserInfo.indexOf(QLatin1Char(':'));
    if (colon >= 0) a.Password = QUrl::fromPercentEncoding(a.UserInfo.mid(colon + 1).toUtf8());
    rest = rest.mid(at + 1);
  }
  a.Host = rest;
  return a;
}

// Every form of the secret that could show in a text, longest first.
QString Redact(QString text, const TAddress& a) {
  if (!a.UserInfo.isEmpty()) text.replace(a.UserInfo, kRedacted);
  if (!a.Password.isEmpty()) {
    const QString encoded = a.UserInfo.mid(a.UserInfo.indexOf(QLatin1Char(':')) + 1);
    if (!encoded.isEmpty()) text.replace(encoded, kRedacted);
    text.replace(a.Password, kRedacted);
  }
  return text;
}

// The settings that make a run safe and bounded, then the connection for the scheme.
QStringList ScriptHead(const TAddress& a) {
  QStringList s = {
      QStringLiteral("set cmd:interactive no"),
      QStringLiteral("set cmd:save-cwd-history no"),
      QStringLiteral("set cmd:save-rl-history no"),
      QStringLiteral("set xfer:log no"),
      QStringLiteral("set net:timeout 20"),
      QStringLiteral("set net:max-retries 2"),
      QStringLiteral("set net:reconnect-interval-base 2"),
      QStringLiteral("set net:reconnect-interval-max 4"),
      QStringLiteral("set ssl:verify-certificate yes"),
      QStringLiteral("set ssl:check-hostname yes"),
  };
  QString scheme = QStringLiteral("ftp");
  if (a.Scheme == QLatin1String("ftps")) {
    // FTP over explicit TLS, for the login and every transfer.
    s << QStringLiteral("set ftp:ssl-force yes") << QStringLiteral("set ftp:ssl-protect-data yes")
      << QStringLiteral("set ftp:ssl-protect-list yes");
  } else if (a.Scheme == QLatin1String("sftp")) {
    scheme = QStringLiteral("sftp");
    s << QStringLiteral("set sftp:auto-confirm no")
      << QStringLiteral("set sftp:connect-program \"ssh -a -x -o StrictHostKeyChecking=yes\"");
  } else {
    s << QStringLiteral("set ftp:ssl-allow no");
  }
  const QString userInfo = a.UserInfo.isEmpty() ? QString() : a.UserInfo + QLatin1Char('@');
  s << QStringLiteral("open ") + LftpQuote(scheme + QStringLiteral("://") + userInfo + a.Host);
  return s;
}

QString Decode(const QByteArray& bytes) {
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  return utf8(bytes);
}

// Splits what arrived into complete lines; keeps the rest in pending.
QStringList TakeLines(QByteArray& pending, bool all) {
  QStringList out;
  qsizetype nl;
  while ((nl = pending.indexOf('\n')) >= 0) {
    QByteArray line = pending.left(nl);
    pending.remove(0, nl + 1);
    if (line.endsWith('\r')) line.chop(1);
    out << Decode(line);
  }
  if (all && !pending.isEmpty()) {
    out << Decode(pending);
    pending.clear();
  }
  return out;
}

void WriteLog(const QString& folder, const QString& name, const QString& text) {
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  if (!SaveTextFileUTF8(QDir(folder).filePath(name), text, false))
    AppServices().Log(QStringLiteral("Cannot write the transfer log %1").arg(name));
}

} // namespace

QString& TransferToolProgram() {
  static QString program = QStringLiteral("lftp");
  return program;
}

QString LftpQuote(const QString& text) {
  for (QChar c : text)
    if (c.unicode() < 32 || c.unicode() == 127) return QString();
  QString s = text;
  s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  s.replace(QLatin1Char('"'), QStringLiteral("\\\""));
  return QLatin1Char('"') + s + QLatin1Char('"');
}

QString ExecFTPScriptOnHost(const QString& address, const QString& logFolder, const QString& remoteFolder,
                            const QString& commands, const TZvTransferLineHandler& onLine) {
  const TAddress a = SplitAddress(address);
  QStringList script = ScriptHead(a);
  if (!remoteFolder.isEmpty()) {
    const QString folder = LftpQuote(remoteFolder);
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
  const QString scriptText = script.join(QLatin1Char('\n')) + QLatin1Char('\n');

  // The script holds the password: a private folder, a file only the user may read.
  QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zarvo-transfer-XXXXXX"));
  if (!dir.isValid()) return QStringLiteral("The transfer script could not be written.\r\n");
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString scriptFile = dir.filePath(QStringLiteral("script.lftp"));
  {
    QFile f(scriptFile);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !f.setPermissions(QFile::ReadOwner | QFile::WriteOwner) || f.write(scriptText.toUtf8()) < 0 || !f.flush())
      return QStringLiteral("The transfer script could not be written.\r\n");
  }

  QStringList output, errors;
  QString live;
  QProcess p;
  p.setProgram(TransferToolProgram());
  p.setArguments({QStringLiteral("-f"), scriptFile});
  p.setStandardInputFile(QProcess::nullDevice());
  p.start();
  if (!p.waitForStarted(10000)) {
    QFile::remove(scriptFile);
    const QString error = QStringLiteral("The transfer tool \"%1\" could not be started: %2")
                              .arg(TransferToolProgram(), p.errorString());
    AppServices().Log(error);
    return error + QStringLiteral("\r\n");
  }
  QByteArray outPending, errPending;
  auto drain = [&](bool all) {
    outPending += p.readAllStandardOutput();
    errPending += p.readAllStandardError();
    for (const QString& raw : TakeLines(outPending, all)) {
      const QString line = Redact(raw, a);
      output << line;
      live += line + QStringLiteral("\r\n");
      if (onLine) onLine(line);
    }
    for (const QString& raw : TakeLines(errPending, all)) {
      const QString line = Redact(raw, a);
      if (line.trimmed().isEmpty()) continue;
      errors << line;
      live += line + QStringLiteral("\r\n");
      if (onLine) onLine(line);
    }
  };
  while (!p.waitForFinished(100)) {
    if (p.state() == QProcess::NotRunning) break;
    drain(false);
    AppServices().ProcessMessages();
  }
  drain(true);
  QFile::remove(scriptFile);

  const int code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  if (errors.isEmpty() && code != 0)
    errors << QStringLiteral("The transfer tool ended with the exit code %1.").arg(code);
  QString result;
  for (const QString& e : errors) result += e + QStringLiteral("\r\n");

  WriteLog(logFolder, kLogBase + QStringLiteral(".live.txt"), live);
  WriteLog(logFolder, kLogBase + QStringLiteral(".txt"),
           Redact(scriptText, a) + QStringLiteral("\r\n--- output\r\n") + live +
               QStringLiteral("--- exit code %1\r\n").arg(code) + result);
  if (!result.isEmpty()) AppServices().Log(QStringLiteral("Transfer script failed: ") + result.trimmed());
  return result;
}
