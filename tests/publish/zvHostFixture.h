// The fixture of the transfer tests: a site, a host folder served by a loopback FTP, FTPS or
// SFTP server of the test's own (with the faults of a host that data/ftp_server.py describes),
// and a temporary folder of the test's own; and what the tests read from a host folder.
#pragma once

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QUrl>

#include "sDVUtils.h"
#include "uzvHostKey.h"
#include "uzvSslProbe.h"
#include "uzvTransferRun.h"
#include "zvHostServers.h"
#include "zvSiteTestSupport.h"
#include "zvTestSupport.h"

namespace zvtest {

inline const QString kUser = zvtest::kHostUser;
inline const QString kPassword = zvtest::kHostPassword;

inline QString Pct(const QString& s) { return QString::fromUtf8(QUrl::toPercentEncoding(s)); }

class HostFixture : public zvtest::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    FHost = PathOf(QStringLiteral("host"));
    QDir().mkpath(FHost);
    // A temporary folder of the test's own: the private folders of runs of tests running in
    // parallel are not counted as left behind.
    FOldTmp = qgetenv("TMPDIR");
    QDir().mkpath(PathOf(QStringLiteral("tmp")));
    qputenv("TMPDIR", PathOf(QStringLiteral("tmp")).toLocal8Bit());
    FOldTool = TransferToolProgram();
  }
  void TearDown() override {
    TransferToolProgram() = FOldTool;
    TransferSshOptions().clear();
    FFtp.Stop();
    FSsh.Stop();
    if (FOldTmp.isNull())
      qunsetenv("TMPDIR");
    else
      qputenv("TMPDIR", FOldTmp);
    SiteTest::TearDown();
  }
  bool Halted() const { return HasFatalFailure() || IsSkipped(); }

  // Starts the server of the scheme ("ftp", "ftps", "sftp") on the host folder; an FTP
  // server with the faults that environment asks for (data/ftp_server.py); an SFTP server
  // refusing the requests that "ZV_SFTP_DENY=<requests>" names ("rename,posix-rename").
  void Start(const QString& scheme, const QStringList& environment = {}) {
    FScheme = scheme;
    FPin.clear();
    if (scheme == QLatin1String("sftp")) {
      zvtest::NeedSshTools();
      QString deny;
      for (const QString& e : environment)
        if (e.startsWith(QLatin1String("ZV_SFTP_DENY="))) deny = QStringLiteral("-P ") + e.section(QLatin1Char('='), 1);
      ASSERT_TRUE(FSsh.Start(PathOf(QStringLiteral("ssh")), {}, deny))
          << ReadBytes(PathOf("ssh/sshd.log")).toStdString();
      TransferSshOptions() = FSsh.ClientOptions();
      // The server's key, as the site would have accepted it.
      const QStringList key = QString::fromUtf8(ReadBytes(FSsh.HostPublicKeyFile())).split(' ');
      FPin = QStringLiteral("[127.0.0.1]:%1 %2 %3").arg(Port()).arg(key.value(0), key.value(1));
      return;
    }
    zvtest::NeedFtpTools();
    QString cert;
    if (scheme == QLatin1String("ftps")) {
      cert = PathOf(QStringLiteral("cert.pem"));
      ASSERT_TRUE(zvtest::MakeCertificate(cert));
    }
    ASSERT_TRUE(FFtp.Start(FHost, kUser, kPassword, cert, PathOf(QStringLiteral("server.log")), environment));
    if (scheme == QLatin1String("ftps")) FPin = ProbeHostFingerprint("tls", HostPort()).Pin;
  }
  int Port() const { return FScheme == QLatin1String("sftp") ? FSsh.Port() : FFtp.Port(); }
  QString HostPort() const { return QStringLiteral("127.0.0.1:%1").arg(Port()); }
  QString Address(const QString& password = kPassword) const {
    const QString user = FScheme == QLatin1String("sftp") ? FSsh.User() : kUser;
    return FScheme + QStringLiteral("://") + Pct(user) + QLatin1Char(':') + Pct(password) + QLatin1Char('@') +
           HostPort();
  }
  // The remote folder of a folder below the host folder: FTP serves the host folder as its
  // root, SFTP shows the whole file system.
  QString Remote(const QString& rel) const {
    const QString root = FScheme == QLatin1String("sftp") ? FHost : QString();
    return rel.isEmpty() ? (root.isEmpty() ? QStringLiteral("/") : root) : root + QLatin1Char('/') + rel;
  }
  QString Logs() const { return PathOf(QStringLiteral("logs")); }
  QString LogText() const {
    QString all;
    for (const QString& f : FilesBelow(Logs())) all += QString::fromUtf8(ReadBytes(Logs() + f));
    return all + HeadlessAppServices().LogLines().join('\n');
  }
  void ExpectNoSecretIn(const QString& text) const {
    EXPECT_FALSE(text.contains(kPassword)) << text.toStdString();
    EXPECT_FALSE(text.contains(Pct(kPassword))) << text.toStdString();
  }
  // The processes of this test's runs (the tool, ssh), the servers left out.
  QStringList RunProcesses() const {
    QStringList out;
    for (const QString& line : CommandLines())
      if (line.contains(Path()) && !line.startsWith(QLatin1String("/usr/sbin/sshd")) &&
          !line.startsWith(QLatin1String("sshd")))
        out << line;
    return out;
  }

  QString FHost, FScheme, FOldTool;
  QString FPin; // the SFTP server's key as a pin
  QByteArray FOldTmp;
  zvtest::TLoopbackFtp FFtp;
  zvtest::TLoopbackSsh FSsh;
};

// The files below a folder that hold the password, in any of its forms.
inline QStringList FilesHoldingThePassword(const QString& folder) {
  QStringList out;
  for (const QString& f : FilesBelow(folder)) {
    const QByteArray bytes = ReadBytes(folder + f);
    if (bytes.contains(kPassword.toUtf8()) || bytes.contains(Pct(kPassword).toUtf8())) out << f;
  }
  return out;
}

// Every file of a folder with the MD5 of its bytes, hidden files included.
inline QStringList Digests(const QString& folder) {
  QStringList out;
  for (const QString& f : FilesBelow(folder))
    out << f + '=' +
               QString::fromLatin1(QCryptographicHash::hash(ReadBytes(folder + f), QCryptographicHash::Md5).toHex());
  return out;
}

// The files below a folder that are temporary copies of a transfer (of this version or of
// earlier ones).
inline QStringList TemporaryCopies(const QString& folder) {
  QStringList out;
  for (const QString& f : FilesBelow(folder))
    if (IsZvTransferTempName(f.section('/', -1))) out << f;
  return out;
}

} // namespace zvtest
