// Opening and saving large sites: generated site files of 1,000 and 10,000 topics (5
// paragraphs each, several languages) opened and saved through TZvSite, and the same files
// read and written by libxml2 in the same run. Prints both times, their ratio, the peak
// memory of an opening and how the time grows from 1,000 to 10,000 topics.
//
// The machine may be shared: Zarvo and libxml2 are timed in turns, over several rounds, and
// the medians are printed (the ratio is the median of the rounds' ratios), so that a change
// of load falls on both. Peak memory is measured in a child process per opening, as the
// growth of its resident set over what it held before (the median of three).
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "zvBenchTiming.h"
#include "zvLargeSite.h"
#include "zvBenchRun.h"

namespace {

constexpr int kParagraphsPerTopic = 5;
// Rounds of the timings: of the 1,000-topic site and of larger ones.
constexpr int kRounds = 15;
constexpr int kRoundsLarge = 7;

qint64 StatusKB(const char* field) {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
  return 0;
}

// The peak growth of the resident set, in MB, while a fresh process of this program opens
// the file the one way or the other (a fresh heap: memory freed by earlier runs would
// otherwise be reused unseen); -1 when it cannot be measured.
double PeakMB(const QString& how, const QString& file) {
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), {"--peak-" + how, file});
  if (!child.waitForFinished(600000) || child.exitCode() != 0) return -1;
  bool ok = false;
  const double mb = child.readAllStandardOutput().trimmed().toDouble(&ok);
  return ok ? mb : -1;
}

xmlDocPtr LibxmlRead(const QString& file) {
  return xmlReadFile(QFile::encodeName(file).constData(), nullptr,
                     XML_PARSE_NOBLANKS | XML_PARSE_NONET | XML_PARSE_HUGE);
}

// libxml2's save: the dump written to a temporary file, flushed to disk, put in place.
bool LibxmlSave(xmlDocPtr doc, const QString& file) {
  const QByteArray tmp = QFile::encodeName(file + ".tmp");
  xmlChar* out = nullptr;
  int size = 0;
  xmlDocDumpMemoryEnc(doc, &out, &size, "UTF-8");
  const int fd = open(tmp.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  bool ok = fd >= 0 && write(fd, out, size_t(size)) == size;
  if (fd >= 0) ok = fsync(fd) == 0 && close(fd) == 0 && ok;
  xmlFree(out);
  return ok && rename(tmp.constData(), QFile::encodeName(file).constData()) == 0;
}

struct TResult {
  int Topics = 0;
  QString File;
  double MB = 0;
  TPairedTimes Open, Save;
  double OpenPeak = 0, LibPeak = 0;
};

TResult Measure(const QString& root, int topics) {
  TResult r;
  r.Topics = topics;
  const QString file = r.File = WriteLargeSite(QString("%1/site%2").arg(root).arg(topics), topics, kParagraphsPerTopic);
  const QString libFile = QString("%1/lib%2.xml").arg(root).arg(topics);
  QFile::copy(file, libFile);
  r.MB = double(QFileInfo(file).size()) / 1e6;
  const int rounds = topics >= 10000 ? kRoundsLarge : kRounds;

  r.Open = TimeInTurns(rounds, [&] { TZvSite site(file, true); }, [&] { xmlFreeDoc(LibxmlRead(libFile)); });
  {
    TZvSite site(file, true);
    xmlDocPtr doc = LibxmlRead(libFile);
    r.Save = TimeInTurns(
        rounds,
        [&] {
          if (!site.Save()) std::fprintf(stderr, "save failed\n");
        },
        [&] {
          if (!LibxmlSave(doc, libFile)) std::fprintf(stderr, "libxml2 save failed\n");
        });
    xmlFreeDoc(doc);
  }
  std::vector<double> peaks, libPeaks;
  for (int i = 0; i < 3; ++i) {
    peaks.push_back(PeakMB("zarvo", file));
    libPeaks.push_back(PeakMB("libxml2", libFile));
  }
  r.OpenPeak = Median(peaks);
  r.LibPeak = Median(libPeaks);
  return r;
}

// How the times grow from the smaller site to the larger one, both timed in turns so that
// the load of the moment falls on both: the medians of the rounds' ratios, opening and saving.
struct TGrowth {
  double Open = 0, Save = 0;
};
TGrowth MeasureGrowth(const TResult& small, const TResult& large) {
  TGrowth g;
  g.Open = TimeInTurns(kRoundsLarge, [&] { TZvSite site(large.File, true); }, [&] { TZvSite site(small.File, true); }).Ratio;
  TZvSite smallSite(small.File, true);
  TZvSite largeSite(large.File, true);
  g.Save = TimeInTurns(kRoundsLarge, [&] { largeSite.Save(); }, [&] { smallSite.Save(); }).Ratio;
  return g;
}

void PrintResults(const QList<TResult>& results, const TGrowth& growth) {
  std::printf("\nmedians of %d rounds (%d from 10,000 topics) timed in turns; ratio: the median of the rounds' ratios\n",
              kRounds, kRoundsLarge);
  std::printf("%-8s %7s | %-28s | %-28s | %-24s\n", "topics", "MB", "open s (zarvo/libxml2/ratio)",
              "save s (zarvo/libxml2/ratio)", "open peak MB (z/lib/ratio)");
  for (const TResult& r : results)
    std::printf("%-8d %7.1f | %8.3f %8.3f %8.2f   | %8.3f %8.3f %8.2f   | %6.1f %6.1f %8.2f\n", r.Topics, r.MB,
                r.Open.A, r.Open.B, r.Open.Ratio, r.Save.A, r.Save.B, r.Save.Ratio, r.OpenPeak, r.LibPeak,
                r.OpenPeak / r.LibPeak);
  if (results.size() == 2) {
    const TResult& a = results[0];
    const TResult& b = results[1];
    std::printf("growth %d/%d topics: open %.1f (libxml2 %.1f), save %.1f (libxml2 %.1f)\n", b.Topics, a.Topics,
                b.Open.A / a.Open.A, b.Open.B / a.Open.B, b.Save.A / a.Save.A, b.Save.B / a.Save.B);
    std::printf("growth %d/%d topics timed in turns: open %.1f, save %.1f\n", b.Topics, a.Topics, growth.Open,
                growth.Save);
  }
  std::printf("aim: open and save ratios at most 1.5, growth at most 12, peak ratio at most 1.5\n\n");
  std::fflush(stdout);
}

void BM_SwitchLanguageAndReadTitles(benchmark::State& state) {
  static QTemporaryDir dir;
  static const QString file = WriteLargeSite(dir.filePath("site"), 500, 20);
  TZvSite site(file, true);
  TXMLTags topics = site.XMLData()->FindTag("site.topics", true)->FindTags("topic");
  for (auto _ : state) {
    for (const char* lang : {"de", "en", "fr"}) {
      site.SetFMLVars(lang, false);
      for (TXMLTag* topic : topics) benchmark::DoNotOptimize(site.ReadLocString(topic, "general.title", ""));
    }
  }
}
BENCHMARK(BM_SwitchLanguageAndReadTitles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  zvbench::TBenchRun run("bench_site");
  QCoreApplication app(argc, argv);
  xmlInitParser();
  QTemporaryDir dir;
  TZvFolders folders = ZvFolders();
  folders.DataDir = dir.filePath("user");
  folders.ProgramDataDir = dir.filePath("program");
  SetZvFolders(folders);

  // A site file to profile openings and saves on: --write-site TOPICS FOLDER prints its path.
  if (argc == 4 && qstrcmp(argv[1], "--write-site") == 0) {
    std::printf("%s\n", qPrintable(WriteLargeSite(QString::fromLocal8Bit(argv[3]), atoi(argv[2]), kParagraphsPerTopic)));
    return 0;
  }

  // Openings to profile: --open-site FILE RUNS opens the site RUNS times and prints each time.
  if (argc == 4 && qstrcmp(argv[1], "--open-site") == 0) {
    const QString file = QString::fromLocal8Bit(argv[2]);
    for (int i = 0; i < atoi(argv[3]); ++i) std::printf("%.3f s\n", Seconds([&] { TZvSite site(file, true); }));
    return 0;
  }

  // Saves to profile: --save-site FILE RUNS opens the site once and saves it RUNS times,
  // printing each time.
  if (argc == 4 && qstrcmp(argv[1], "--save-site") == 0) {
    TZvSite site(QString::fromLocal8Bit(argv[2]), true);
    for (int i = 0; i < atoi(argv[3]); ++i) std::printf("%.3f s\n", Seconds([&] { site.Save(); }));
    return 0;
  }

  // The file's parse alone, the whole file read first against a piece at a time, in turns:
  // --parse-file FILE RUNS prints the best time of each.
  if (argc == 4 && qstrcmp(argv[1], "--parse-file") == 0) {
    const QString file = QString::fromLocal8Bit(argv[2]);
    TXMLFileCheck check;
    check.Encoding = TDVEncoding::UTF8;
    // Processor time (user and system) as well as wall time: the machine may be shared.
    const auto cpu = [] {
      rusage u;
      getrusage(RUSAGE_SELF, &u);
      return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    };
    double whole = 1e9, pieces = 1e9, wholeCpu = 1e9, piecesCpu = 1e9;
    for (int i = 0; i < atoi(argv[3]); ++i) {
      double c = cpu();
      whole = std::min(whole, Seconds([&] { TXMLParser doc; doc.ParseUtf8File(LoadFileBytes(file)); }));
      wholeCpu = std::min(wholeCpu, cpu() - c);
      c = cpu();
      pieces = std::min(pieces, Seconds([&] { TXMLParser doc; doc.ParseUtf8File(file, check); }));
      piecesCpu = std::min(piecesCpu, cpu() - c);
    }
    std::printf("whole file %.3f s (processor %.3f s), pieces %.3f s (processor %.3f s)\n", whole, wholeCpu, pieces,
                piecesCpu);
    return 0;
  }

  // A child run measuring the peak memory of one opening.
  if (argc == 3 && (qstrcmp(argv[1], "--peak-zarvo") == 0 || qstrcmp(argv[1], "--peak-libxml2") == 0)) {
    const QString file = QString::fromLocal8Bit(argv[2]);
    if (int fd = open("/proc/self/clear_refs", O_WRONLY); fd >= 0) {
      (void)!write(fd, "5", 1); // the high-water mark starts again from what is held now
      close(fd);
    }
    const qint64 before = StatusKB("VmRSS:");
    if (qstrcmp(argv[1], "--peak-zarvo") == 0) {
      TZvSite site(file, true);
    } else {
      xmlFreeDoc(LibxmlRead(file));
    }
    std::printf("%.1f\n", double(StatusKB("VmHWM:") - before) / 1024.0);
    return 0;
  }

  {
    QFile load("/proc/loadavg");
    if (load.open(QIODevice::ReadOnly)) std::printf("load average: %s", load.readAll().constData());
  }
  QList<TResult> results;
  for (int topics : {1000, 10000}) results.append(Measure(dir.path(), topics));
  PrintResults(results, MeasureGrowth(results[0], results[1]));

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  xmlCleanupParser();
  return 0;
}
