// Time of one generation of "style.css" and "style-rtl.css" for the default theme (the shipped
// one when the source tree has it, else the style-sheet fixture of the tests), in the preview
// pass with the site's features switched on. The preview asks for the sheet on every page
// load, so this should stay well under 50 ms.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

#include "sDVFiles.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "zvBenchRun.h"

namespace {

QString Source(const QString& relative) { return QStringLiteral(ZV_BENCH_SOURCE_DIR "/") + relative; }

// The first of the files that exists.
QString FirstExisting(std::initializer_list<const char*> candidates) {
  for (const char* c : candidates)
    if (QFileInfo::exists(Source(QString::fromLatin1(c)))) return Source(QString::fromLatin1(c));
  return QString();
}

void BM_GenerateCSS(benchmark::State& state) {
  QTemporaryDir temp;
  TZvFolders f = ZvFolders();
  f.ProgramDataDir = temp.filePath(QStringLiteral("program"));
  f.DataDir = temp.filePath(QStringLiteral("user"));
  SetZvFolders(f);
  const QString reset = FirstExisting({"assets/data/templates/scripts/css/reset.css", "tests/fixtures/theme/stylesheet/reset.css"});
  QDir().mkpath(ScriptsDir() + QStringLiteral("css"));
  QFile::copy(reset, ScriptsDir() + QStringLiteral("css/reset.css"));
  const QString themeDir = QFileInfo::exists(Source(QStringLiteral("assets/theme/defaultV14/Data/_frame/css.ini")))
                               ? Source(QStringLiteral("assets/theme/defaultV14/Data/_frame/"))
                               : Source(QStringLiteral("tests/fixtures/theme/stylesheet/"));

  const QString siteDir = temp.filePath(QStringLiteral("site"));
  QDir().mkpath(siteDir);
  QFile file(siteDir + QStringLiteral("/site14.xml"));
  file.open(QIODevice::WriteOnly);
  file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<site><general><zvversion>" + ZvVersionString().toUtf8() +
             "</zvversion></general></site>\n");
  file.close();
  RegisterSiteTheme();
  TZvSite site(siteDir + QStringLiteral("/site14.xml"), true);
  auto& theme = *dynamic_cast<TZvTheme*>(site.NewTheme());
  theme.CssIni()->SetStrings(TextToLines(LoadTextFileAuto(themeDir + QStringLiteral("css.ini"))));
  const TZvThemeIni html(themeDir + QStringLiteral("html.ini"));
  for (const QString& section : html.ReadSections())
    for (const QString& key : html.ReadSection(section))
      theme.HtmlIni()->WriteString(section, key, html.ReadString(section, key, QString()));
  site.SetSiteLCID(0x0401);
  site.SetUseGoTopButton(true);
  site.SetUseSEButton(true);
  site.SetUseCustomScrollbars(true);
  site.SetUseMLIcon(true);
  site.FGP_Preview = true;
  for (auto _ : state) theme.GenerateCSS(true);
  state.SetLabel(QFileInfo(themeDir).absolutePath().toStdString());
}
BENCHMARK(BM_GenerateCSS)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  zvbench::TBenchRun run("bench_stylesheet");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  HeadlessAppServices().Reset();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
