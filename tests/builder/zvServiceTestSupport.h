// Service file generation tests: the shipped service templates installed as the program's,
// the English site messages, the administrator's credential, and loopback servers (php -S, an
// SMTP sink) started and stopped by the test.
#pragma once

#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

#include "sDVFiles.h"
#include "uzvFolders.h"
#include "uzvServiceFiles.h"
#include "uzvSite.h"
#include "zvBuilderTestSupport.h"

namespace zvtest {

inline QStringList FilesUnder(const QString& folder, const QString& suffix) {
  QStringList out;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    if (f.endsWith(suffix)) out << f;
  }
  out.sort();
  return out;
}

inline QString Text(const QString& file) { return QString::fromUtf8(ReadBytes(file)); }

class ServiceTest : public GenerationTest {
protected:
  void SetUp() override {
    GenerationTest::SetUp();
    InstallDataTree(QStringLiteral("templates/iserv"), IServDir());
    UseLocale(ReadBytes(DataDir() + QStringLiteral("/locale/LCSiteMessages-en.default.txt")));
    FSite->SetISAdminLogin(QStringLiteral("admin"));
    FSite->SetISAdminPassword(QStringLiteral("correct horse $ \" '"));
  }
  void TearDown() override {
    FWeb.Stop();
    if (FSmtp.state() != QProcess::NotRunning) {
      FSmtp.kill();
      FSmtp.waitForFinished();
    }
    GenerationTest::TearDown();
  }
  void UseLocale(const QByteArray& text) {
    WriteBytes(LocaleDir() + QStringLiteral("LCSiteMessages-en.default.txt"), text);
    FSite->FML_LoadLCFiles();
  }
  // Every PHP file under the folder passes php -l (without php the test ends skipped).
  static void ExpectPhpLints(const QString& folder,
                             const std::source_location& where = std::source_location::current()) {
    const QStringList files = FilesUnder(folder, QStringLiteral(".php"));
    EXPECT_FALSE(files.isEmpty()) << folder.toStdString();
    if (!HavePeer(QStringLiteral("php"), where)) return;
    for (const QString& f : files) {
      QString output;
      EXPECT_EQ(RunTool(QStringLiteral("php"), {QStringLiteral("-l"), f}, &output, kWaitMs, where), 0)
          << output.toStdString();
    }
  }
  // The script passes node --check (without node the test ends skipped).
  static void ExpectScriptCheck(const QString& file,
                                const std::source_location& where = std::source_location::current()) {
    if (!HavePeer(QStringLiteral("node"), where)) return;
    QString output;
    EXPECT_EQ(RunTool(QStringLiteral("node"), {QStringLiteral("--check"), file}, &output, kWaitMs, where), 0)
        << output.toStdString();
  }
  static void Start(QProcess& server, const QString& program, const QStringList& args) {
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start(program, args);
    EXPECT_TRUE(server.waitForStarted());
  }
  static void WaitForPort(int port) {
    for (int i = 0; i < 1200 && !Accepts(port); ++i) QThread::msleep(50);
    EXPECT_TRUE(Accepts(port)) << port;
  }
  // An SMTP sink writing into a maildir; its port.
  int StartSmtpSink(const QString& maildir) {
    const int port = FreePort();
    Start(FSmtp, QStringLiteral("/usr/bin/python3"),
          {QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"), QStringLiteral("-l"),
           QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("-c"), QStringLiteral("aiosmtpd.handlers.Mailbox"), maildir});
    WaitForPort(port);
    return port;
  }
  // The private folder the service scripts keep in a service's data folder ("p" and 31
  // hexadecimal digits); "<data>/none" while there is none.
  static QString PrivateDir(const QString& dataDir) {
    static const QRegularExpression name(QStringLiteral("^p[0-9a-f]{31}$"));
    for (const QString& entry : QDir(dataDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
      if (name.match(entry).hasMatch()) return dataDir + u'/' + entry;
    return dataDir + QStringLiteral("/none");
  }
  // A file the scripts of a service ("accounts", "zvsc"...) store, below its private folder.
  QString Stored(const QString& service, const QString& rel) const {
    return PrivateDir(Out(QStringLiteral("_iserv/") + service + QStringLiteral("/data"))) + u'/' + rel;
  }
  // php -S over the output folder; its base address.
  QString StartWebServer() {
    EXPECT_TRUE(FWeb.Start(Out(QString()), PhpServerOptions()));
    return FWeb.Url();
  }

  TZvServiceFiles FGen;
  TPhpServer FWeb;
  QProcess FSmtp;
};

} // namespace zvtest
