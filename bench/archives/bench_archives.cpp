// Timed run: a generated site holding pictures (500 MB by default; ZV_BENCH_MB sets another
// size) backed up into a site archive and restored from it, compared in the same run with
// "zip -r" and "unzip" on the same folder, in rounds that take turns (the order alternates, so
// that a shared machine's load falls on both alike). Prints the medians, the medians of the
// rounds' ratios (aim: 1.5 or less) and the load average.
//
// Usage: bench_archives [rounds]      (default 5)
#include "uzvSiteArchives.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <random>
#include <vector>

#include "zvBenchTiming.h"
#include "zvBenchRun.h"

namespace {

// Picture-like content: noise that does not compress, with a small header that does.
void WritePictures(const QString& folder, qint64 totalBytes) {
  QDir().mkpath(folder);
  std::mt19937_64 rng{42};
  const qint64 each = 2 * 1024 * 1024 + 123457;
  QByteArray data(each, Qt::Uninitialized);
  for (int i = 0; qint64(i) * each < totalBytes; ++i) {
    auto* words = reinterpret_cast<quint64*>(data.data());
    for (qsizetype w = 0; w < each / 8; ++w) words[w] = rng();
    data.replace(0, 64, QByteArray(64, char(0xFF)));
    QFile f(folder + QStringLiteral("/picture-%1.jpg").arg(i, 4, 10, QChar(u'0')));
    f.open(QIODevice::WriteOnly);
    f.write(data);
  }
}

int Run(const QString& program, const QStringList& args, const QString& cwd) {
  QProcess p;
  p.setWorkingDirectory(cwd);
  zvbench::TBenchRun::Adopt(p);
  p.start(program, args);
  p.waitForFinished(-1);
  return p.exitCode();
}

}  // namespace

int main(int argc, char** argv) {
  zvbench::TBenchRun run("bench_archives");
  QCoreApplication app(argc, argv);
  const qint64 mb = qEnvironmentVariableIsSet("ZV_BENCH_MB") ? qEnvironmentVariableIntValue("ZV_BENCH_MB") : 500;
  QTemporaryDir tmp;
  const QString site = tmp.filePath(QStringLiteral("site"));
  WritePictures(site + QStringLiteral("/Data/_media"), mb * 1024 * 1024);
  QFile xml(site + QStringLiteral("/site14.xml"));
  xml.open(QIODevice::WriteOnly);
  for (int i = 0; i < 20000; ++i) xml.write("<topic uid=\"t\"><general><title>Page</title></general></topic>\n");
  xml.close();

  const int rounds = qMax(3, argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5);
  const QString load = LoadAverage();
  const QString zva = tmp.filePath(QStringLiteral("site.zva"));
  const QString zip = tmp.filePath(QStringLiteral("site.zip"));
  const TPairedTimes backup = TimeInTurns(
      rounds, [&] { WriteSiteArchive(zva, QString(), site, QString(), {}, QString()); },
      [&] {
        QFile::remove(zip);
        Run(QStringLiteral("zip"), {QStringLiteral("-r"), QStringLiteral("-q"), zip, QStringLiteral(".")}, site);
      });
  const QString out1 = tmp.filePath(QStringLiteral("r1")), out2 = tmp.filePath(QStringLiteral("r2"));
  // Each restore into an empty folder; the removal is not timed.
  std::vector<double> a, b, r;
  for (int i = 0; i < rounds; ++i) {
    const auto [x, y] = RoundInTurns(
        i,
        [&] {
          QDir(out1).removeRecursively();
          return Seconds([&] { TZvSiteArchives::RestoreSite(zva, out1); });
        },
        [&] {
          QDir(out2).removeRecursively();
          return Seconds([&] {
            Run(QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral("-o"), zip, QStringLiteral("-d"), out2},
                tmp.path());
          });
        });
    a.push_back(x);
    b.push_back(y);
    r.push_back(x / y);
  }
  std::printf("site of %lld MB; medians of %d rounds in turns; load average %s at the start, %s at the end\n", mb,
              rounds, qPrintable(load), qPrintable(LoadAverage()));
  std::printf("backup : %.2f s (zip -r: %.2f s) ratio %.2f\n", backup.A, backup.B, backup.Ratio);
  std::printf("restore: %.2f s (unzip: %.2f s) ratio %.2f\n", Median(a), Median(b), Median(r));
  return 0;
}
