// The expert theme page on the default theme (the shipped one when the source tree has it,
// else the style-sheet fixture of the tests):
//   BM_FillElementTree    the element tree filled from the theme, as RefreshThemeTree does;
//   BM_PropertyChanges    1,000 property changes through the page's write path, then css.ini
//                         written once; the counter python_ms is the same 1,000 changes and
//                         write done by Python's configparser on the same file, side by side.
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <benchmark/benchmark.h>

#include "fzvThemeExpertPage.h"
#include "sDVFiles.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvThemeElementTreeWidget.h"
#include "zvBenchRun.h"

namespace {

constexpr int kChanges = 1000;

QString Source(const QString& relative) { return QStringLiteral(ZV_BENCH_SOURCE_DIR "/") + relative; }

// A site of the current version whose theme holds the default theme's settings, made the
// current site.
struct TBenchSite {
  QTemporaryDir Temp;
  std::unique_ptr<TZvSite> Site;
  TZvTheme* Theme = nullptr;

  TBenchSite() {
    TZvFolders f = ZvFolders();
    f.ProgramDataDir = Temp.filePath(QStringLiteral("program"));
    f.DataDir = Temp.filePath(QStringLiteral("user"));
    SetZvFolders(f);
    const QString themeDir = QFileInfo::exists(Source(QStringLiteral("assets/theme/defaultV14/Data/_frame/css.ini")))
                                 ? Source(QStringLiteral("assets/theme/defaultV14/Data/_frame/"))
                                 : Source(QStringLiteral("tests/fixtures/theme/stylesheet/"));
    const QString siteDir = Temp.filePath(QStringLiteral("site"));
    QDir().mkpath(siteDir + QStringLiteral("/Data/_frame"));
    for (const char* name : {"css.ini", "html.ini"})
      QFile::copy(themeDir + QString::fromLatin1(name), siteDir + QStringLiteral("/Data/_frame/") + QString::fromLatin1(name));
    QFile file(siteDir + QStringLiteral("/site14.xml"));
    file.open(QIODevice::WriteOnly);
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<site><general><zvversion>" + ZvVersionString().toUtf8() +
               "</zvversion></general></site>\n");
    file.close();
    RegisterSiteTheme();
    Site = std::make_unique<TZvSite>(siteDir + QStringLiteral("/site14.xml"), true);
    Theme = dynamic_cast<TZvTheme*>(Site->NewTheme());
    AppServices().SetCurrentSite(Site.get());
  }
  ~TBenchSite() { AppServices().SetCurrentSite(nullptr); }
};

// The change n of a run: a selector of the element table and one of a few properties.
struct TChange {
  int Row;
  QString Prop, Value;
};
std::vector<TChange> Changes() {
  static const char* const props[] = {"color", "margin-top", "padding-left", "font-size", "border-radius"};
  std::vector<TChange> changes;
  for (int n = 0, row = 1; int(changes.size()) < kChanges; ++n, row = row % ThemeElementCount + 1) {
    if (TZvTheme::GetElementSelector(row).isEmpty()) continue;
    changes.push_back({row, QString::fromLatin1(props[n % 5]), QStringLiteral("%1px").arg(n % 40)});
  }
  return changes;
}

void BM_FillElementTree(benchmark::State& state) {
  TBenchSite site;
  TZvThemeExpertPage page;
  for (auto _ : state) page.RefreshThemeTree();
  state.counters["rows"] = double(ThemeElementCount);
}
BENCHMARK(BM_FillElementTree)->Unit(benchmark::kMillisecond);

const char* const kPython = R"(
import configparser, sys, time
path, changes = sys.argv[1], sys.argv[2]
rows = [line.rstrip('\n').split('\t') for line in open(changes, encoding='utf-8')]
start = time.perf_counter()
ini = configparser.RawConfigParser(strict=False, interpolation=None)
ini.optionxform = str
ini.read(path, encoding='cp1252')
for section, key, value in rows:
    if not ini.has_section(section):
        ini.add_section(section)
    ini.set(section, key, value)
with open(path, 'w', encoding='cp1252') as f:
    ini.write(f)
print((time.perf_counter() - start) * 1000.0)
)";

void BM_PropertyChanges(benchmark::State& state) {
  TBenchSite site;
  TZvThemeExpertPage page;
  page.RefreshThemeTree();
  // The element tree, as the user clicks its rows.
  auto* tree = page.findChild<TZvThemeElementTreeWidget*>(QStringLiteral("tvElements"));
  if (!tree) {
    state.SkipWithError("the expert theme page has no element tree");
    return;
  }
  const std::vector<TChange> changes = Changes();
  const QString css = site.Theme->CssIni()->FileName();
  site.Theme->CssIni()->UpdateFile();
  const QByteArray original = QFile(css).exists() ? [&css] {
    QFile f(css);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }() : QByteArray();

  // Python's run on a copy of the same file with the same changes.
  const QString pyCss = site.Temp.filePath(QStringLiteral("py-css.ini"));
  const QString list = site.Temp.filePath(QStringLiteral("changes.txt"));
  {
    QFile f(list);
    f.open(QIODevice::WriteOnly);
    for (const TChange& c : changes)
      f.write((TZvTheme::EncodeStyleSelector(TZvTheme::GetElementSelector(c.Row)) + u'\t' + c.Prop + u'\t' + c.Value + u'\n')
                  .toUtf8());
  }
  double pythonMs = 0;
  int pythonRuns = 0;

  for (auto _ : state) {
    // Selecting the row loads its pages; only the writes are timed, by a clock of our own (the
    // library's pause and resume cost more than a write).
    qint64 writeNs = 0;
    QElapsedTimer clock;
    for (const TChange& c : changes) {
      for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (TZvThemeElementTreeWidget::ElementIdx(*it) == c.Row) {
          tree->setCurrentItem(*it);
          break;
        }
      clock.start();
      page.SetThemeElementStyle(c.Prop, c.Value);
      writeNs += clock.nsecsElapsed();
    }
    clock.start();
    site.Theme->CssIni()->UpdateFile();
    writeNs += clock.nsecsElapsed();
    state.SetIterationTime(double(writeNs) / 1e9);

    QFile::remove(pyCss);
    QFile pyFile(pyCss);
    pyFile.open(QIODevice::WriteOnly);
    pyFile.write(original);
    pyFile.close();
    QProcess py;
    py.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(kPython), pyCss, list});
    if (py.waitForFinished(60000) && py.exitCode() == 0) {
      pythonMs += QString::fromUtf8(py.readAllStandardOutput()).trimmed().toDouble();
      ++pythonRuns;
    }
  }
  state.counters["changes"] = kChanges;
  if (pythonRuns) state.counters["python_ms"] = pythonMs / pythonRuns;
}
BENCHMARK(BM_PropertyChanges)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  zvbench::TBenchRun run("bench_theme_editor");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  HeadlessAppServices().Reset();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
