// The maker's server on loopback: Python's web server on a folder of the test, started and
// stopped by the test (tests/fixtures/shell/maker_stub.py). The settings point the maker's
// web site and the Internet check to it.
#pragma once

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>

#include "sDVIniFile.h"
#include "uzvDirectories.h"
#include "zvTestSupport.h"

namespace zvtest {

class MakerStub {
public:
  explicit MakerStub(const QString& folder) : FFolder(folder) {
    QDir().mkpath(folder);
    FPort = FreePort();
    FServer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FServer.setStandardOutputFile(QProcess::nullDevice());
    FServer.start(QStringLiteral("/usr/bin/python3"),
                  {Fixture(QStringLiteral("shell/maker_stub.py")), folder, QString::number(FPort)});
    WaitFor([this] { return Accepts(FPort); });
  }
  ~MakerStub() {
    FServer.kill();
    FServer.waitForFinished(zvtest::kWaitMs);
  }
  // Points [General] MakerHomePage and InternetCheckHost of the settings to the stub.
  void UseAsMaker() const {
    SettingsIni().WriteString(QStringLiteral("General"), QStringLiteral("MakerHomePage"), Url(QStringLiteral("/")));
    SettingsIni().WriteString(QStringLiteral("General"), QStringLiteral("InternetCheckHost"),
                              QStringLiteral("127.0.0.1:%1").arg(FPort));
  }
  QString Url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(FPort).arg(path); }
  // The requests so far, "GET /path" one per line.
  QStringList Requests() const {
    QFile f(FFolder + QStringLiteral("/requests.txt"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }
  QByteArray Posted() const { return ReadBytes(FFolder + QStringLiteral("/posted.txt")); }
  QByteArray PostedType() const { return ReadBytes(FFolder + QStringLiteral("/posted-type.txt")); }
  void SetReply(const QByteArray& reply) const { WriteBytes(FFolder + QStringLiteral("/reply.txt"), reply); }
  void Serve(const QString& path, const QByteArray& bytes) const { WriteBytes(FFolder + path, bytes); }
  bool Running() const { return Accepts(FPort); }

private:
  QString FFolder;
  int FPort = 0;
  QProcess FServer;
};

} // namespace zvtest
