// "Publish changes" as the publish frame runs it after the build: the transfer in the mode
// "size" (the manifest pass, then lftp's mirror), after one page of a 1,000-topic site was
// edited, to a loopback FTP server (python3-pyftpdlib). Beside it, in the same rounds and
// taking turns, a plain "lftp mirror -R --ignore-time" of the same folder to a folder of its
// own on the same server. The site is built once for publishing first (bench_build times the
// build).
//
// Usage: bench_publish [topics]      (default 1000)
#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <cstdio>

#include "sDVFiles.h"
#include "uzvAppServices.h"
#include "uzvGenerateSite.h"
#include "uzvPublication.h"
#include "uzvSite.h"
#include "uzvSyncRemote.h"
#include "uzvTransferRun.h"
#include "zvBenchTiming.h"
#include "zvBuildSite.h"
#include "zvProgramServices.h"

namespace {

constexpr int kRounds = 5;
const QString kUser = QStringLiteral("bench"), kPassword = QStringLiteral("b:en@ch");
// The system's Python, where Debian's python3-pyftpdlib is.
const QString kPython = QStringLiteral("/usr/bin/python3");

int FreePort() {
  QTcpServer s;
  return s.listen(QHostAddress::LocalHost, 0) ? s.serverPort() : 0;
}

QString LoadAverage() {
  QFile f(QStringLiteral("/proc/loadavg"));
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(u' ', 0, 2) : QStringLiteral("?");
}

int Files(const QString& folder) {
  int n = 0;
  for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next()) ++n;
  return n;
}

} // namespace

int main(int argc, char** argv) {
  // Pictures are rendered without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int topics = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
  if (QStandardPaths::findExecutable("lftp").isEmpty() ||
      QProcess::execute(kPython, {"-c", "import pyftpdlib"}) != 0) {
    std::printf("lftp and python3-pyftpdlib are needed\n");
    return 0;
  }
  QTemporaryDir root;
  const QString server = root.filePath("server");
  QDir().mkpath(server + "/zarvo");
  QDir().mkpath(server + "/plain");

  // The site, built once for publishing.
  RegisterAsTheProgram();
  const QString siteFile = WriteBenchSite(root.filePath("site"), topics);
  TZvSite site(siteFile, true);
  AppServices().SetCurrentSite(&site);
  if (!PrepareSiteBuild(site, "publish", QString()) || !GenerateSite(site, "publish", nullptr, QString())) {
    std::printf("the site could not be built\n");
    return 1;
  }
  const QString local = QDir(site.DirOutputPublish()).absolutePath();
  std::fprintf(stderr, "built: %d files\n", Files(local));
  const QString logs = site.DirData() + "_temp/";

  QProcess ftp;
  // Its request log is not read: a full pipe would hold the server.
  ftp.setStandardOutputFile(QProcess::nullDevice());
  ftp.setStandardErrorFile(QProcess::nullDevice());
  const int port = FreePort();
  ftp.start(kPython, {ZV_FTP_SERVER, server, QString::number(port), kUser, kPassword});
  for (int i = 0; i < 400; ++i) {
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, quint16(port));
    if (probe.waitForConnected(50)) break;
    QThread::msleep(25);
  }
  const QString host = QStringLiteral("127.0.0.1:%1").arg(port);
  const QString address = TransferAddress("ftp://", kUser, kPassword, host);

  TZvTransferRun run;
  bool ok = true;
  const auto zarvo = [&](const QString& mode) {
    const TWinSCPSyncStatus s = SyncRemote(run, address, local, "/zarvo", logs, mode, {}, 10000);
    if (!s.success) {
      ok = false;
      std::printf("publication failed: %s\n", qPrintable(s.log));
    }
  };
  // lftp alone, the password in the environment as lftp's --env-password reads it.
  const auto plain = [&] {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LFTP_PASSWORD", kPassword);
    p.setProcessEnvironment(env);
    p.start("lftp", {"--norc", "-c",
                     QStringLiteral("set net:max-retries 2; open --env-password -u %1 ftp://%2; mirror -R --no-perms "
                                    "--ignore-time \"%3\" /plain")
                         .arg(kUser, host, local)});
    p.waitForFinished(-1);
    if (p.exitCode() != 0) {
      ok = false;
      std::printf("lftp failed: %s\n", p.readAllStandardError().constData());
    }
  };

  // The first publication of both, untimed.
  std::fprintf(stderr, "first publication: %.1f s\n", Seconds([&] { zarvo("time"); }));
  std::fprintf(stderr, "first lftp mirror: %.1f s\n", Seconds(plain));
  if (!ok) return 1;

  // One page edited before each round: a paragraph of the page made longer.
  QString page;
  for (QDirIterator it(local, {"*.html"}, QDir::Files); it.hasNext();) {
    const QString f = it.next();
    if (!f.endsWith("/index.html")) {
      page = f;
      break;
    }
  }
  const QString load = LoadAverage();
  std::vector<double> a, b, ratios;
  for (int i = 0; i < kRounds && ok; ++i) {
    QByteArray bytes = LoadFileBytes(page);
    bytes.replace("</body>", QByteArray(QByteArray("<p>edit ") + QByteArray::number(i) + "</p></body>"));
    QFile out(page);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return 1;
    out.close();
    const TPairedTimes t = TimeInTurns(1, [&] { zarvo("size"); }, plain);
    a.push_back(t.A);
    b.push_back(t.B);
    ratios.push_back(t.Ratio);
  }
  ftp.kill();
  ftp.waitForFinished();
  AppServices().SetCurrentSite(nullptr);
  if (!ok) return 1;
  std::printf("\n%d topics, %d published files; one page edited; medians of %d rounds in turns; load average %s at "
              "the start, %s at the end\n",
              topics, Files(local), kRounds, qPrintable(load), qPrintable(LoadAverage()));
  std::printf("%-34s %10s\n", "", "ms");
  std::printf("%-34s %10.1f\n", "zarvo: Publish changes (transfer)", Median(a) * 1000);
  std::printf("%-34s %10.1f\n", "lftp mirror -R --ignore-time", Median(b) * 1000);
  std::printf("ratio zarvo / lftp: %.2f\n", Median(ratios));
  return 0;
}
