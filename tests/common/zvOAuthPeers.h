// The loopback stand-ins of the SMTP OAuth2 tests (tests/fixtures/oauth): a mail provider's
// consent page and token endpoint, and an SMTP server that logs in by XOAUTH2 only with that
// provider's access token (or by the password "s3cret"). Stopped with the object.
#pragma once

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QString>

#include <memory>

#include "zvTestSupport.h"

namespace zvtest {

class TOAuthPeers {
 public:
  static constexpr const char* kClientId = "1234-loopback.apps.example";
  static constexpr const char* kClientSecret = "GOCSPX-loopback $ecret";
  static constexpr const char* kAccessToken = "ya29.loopback-access-token";
  static constexpr const char* kRefreshToken = "1//loopback-refresh-token";
  static constexpr const char* kRevokedToken = "1//revoked-refresh-token";

  TOAuthPeers() = default;
  TOAuthPeers(const TOAuthPeers&) = delete;
  TOAuthPeers& operator=(const TOAuthPeers&) = delete;
  ~TOAuthPeers() {
    for (QProcess* p : {&FProvider, &FSmtp}) {
      if (p->state() == QProcess::NotRunning) continue;
      p->closeWriteChannel();
      if (!p->waitForFinished(zvtest::kWaitMs)) p->kill();
      p->waitForFinished(zvtest::kWaitMs);
    }
  }

  // True when python3 with aiosmtpd is there.
  static bool Available() {
    return QFileInfo(QStringLiteral("/usr/bin/python3")).isExecutable() &&
           RunTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")}) == 0;
  }

  // The provider on a free port; its consent page is ProviderUrl("authorize"), its token
  // endpoint ProviderUrl("token").
  bool StartProvider() {
    FProviderPort = FreePort();
    return Start(FProvider, QStringLiteral("provider.py"),
                 {QString::number(FProviderPort), QLatin1String(kClientId), QLatin1String(kClientSecret),
                  QLatin1String(kAccessToken), QLatin1String(kRefreshToken), QLatin1String(kRevokedToken)},
                 FProviderPort);
  }
  QString ProviderUrl(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(FProviderPort) + path;
  }

  // The SMTP server on a free port, keeping messages in maildir ("new/" holds them); with a
  // certificate and key it offers STARTTLS and accepts logins only over TLS, or with implicit
  // it speaks TLS from the first byte (as servers do on port 465).
  bool StartSmtp(const QString& maildir, const QString& cert = QString(), const QString& key = QString(),
                 bool implicit = false) {
    FSmtpPort = FreePort();
    QStringList args{QString::number(FSmtpPort), maildir, QLatin1String(kAccessToken)};
    if (!cert.isEmpty()) args << cert << key;
    if (!cert.isEmpty() && implicit) args << QStringLiteral("implicit");
    return Start(FSmtp, QStringLiteral("smtp.py"), args, FSmtpPort);
  }
  int SmtpPort() const { return FSmtpPort; }

  // Instead of an SMTP server: a server on a free port that takes connections and never says
  // a word; its port is SmtpPort().
  bool StartSilent() {
    FSmtpPort = FreePort();
    return Start(FSmtp, QStringLiteral("silent.py"), {QString::number(FSmtpPort)}, FSmtpPort);
  }

  // The mechanisms of the AUTH commands the SMTP server of maildir received, in order.
  static QStringList AuthSeen(const QString& maildir) {
    return QString::fromUtf8(ReadBytes(maildir + QStringLiteral("/auth-seen"))).split(u'\n', Qt::SkipEmptyParts);
  }

  // The raw messages the SMTP server kept in maildir, in no particular order.
  static QList<QByteArray> Mails(const QString& maildir) {
    QList<QByteArray> out;
    QDir dir(maildir + QStringLiteral("/new"));
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& f : files) out << ReadBytes(f.filePath());
    return out;
  }

 private:
  bool Start(QProcess& process, const QString& script, const QStringList& args, int port) {
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("/usr/bin/python3"), QStringList{Fixture(QStringLiteral("oauth/") + script)} + args);
    QByteArray said;
    for (int i = 0; i < 1200 && !said.contains("ready"); ++i) {
      process.waitForReadyRead(50);
      said += process.readAll();
    }
    return said.contains("ready") && Accepts(port);
  }

  QProcess FProvider;
  QProcess FSmtp;
  int FProviderPort = 0;
  int FSmtpPort = 0;
};

} // namespace zvtest
