// Rendering pages: every page of a generated site of 1,000 topics (5 paragraphs each) made in
// the preview pass, its paragraphs and its frame, and written to the output folder; in the
// same run Hugo (Debian's "hugo") builds as many pages of the same paragraphs from Markdown
// with a layout of like weight (a menu of every page). Prints the page sizes, the time per
// page of both and their ratio.
//
// Times are the best of a few runs (the machine may be shared).
#include <QtCore/QDirIterator>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

#include "sDVFiles.h"
#include "uzvFolders.h"
#include "uzvPageContext.h"
#include "uzvPageFrame.h"
#include "uzvParagraph.h"
#include "uzvRenderHooks.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvBenchTiming.h"
#include "zvLargeSite.h"

namespace {

constexpr int kTopics = 1000;
constexpr int kParagraphsPerTopic = 5;

// A skeleton of the size of the shipped theme's, with the placeholders the frame fills.
class BenchTheme : public IZvFrameTheme {
public:
  QString GenerateHTML(bool) override {
    QString nav;
    for (int i = 0; i < 40; ++i) nav += QStringLiteral("<div class=\"navbar-inner\"><div class=\"container\"></div></div>");
    return QStringLiteral("<div id=\"site\"><header><nav id=\"toolbar1\" class=\"navbar\"><!--logo--><ul><li><!--searchbox-->"
                          "</li><li><!--langselect--></li></ul></nav><!--end_toolbar1--><nav id=\"toolbar2\" class=\"navbar\">"
                          "<!--menu--></nav><!--end_toolbar2--></header><!--slider--><!--H1_FULLWIDTH-->"
                          "<main id=\"content\" class=\"container-fluid\"><!--topic--></main><footer><!--footerfat-->") +
           nav + QStringLiteral("<!--footersmall--><!--sharebox--></footer></div>");
  }
  bool GetTopicTitleFullPage() const override { return false; }
  QString GetMegaMenuIntroWidth() const override { return QStringLiteral("350px"); }
  bool GetSidebarRight() const override { return true; }
  int GetSidebarWidth() const override { return 3; }
  void CheckBSFiles() override {}
  bool GetUseFlatBootstrap() const override { return false; }
  QString GetWebFontLinks(const QString&) const override { return {}; }
  QString GetSliderZoomEffect() const override { return QStringLiteral("zoom-out"); }
  QString GetSliderTransition() const override { return {}; }
  int GetSliderInterval() const override { return 5000; }
  QString GetPhotoSwipeCss() const override { return {}; }
  QString GetSharedLinksHtml(const QString&, const TZvShareLinks&) override {
    return QStringLiteral("<div id=\"sharebox\"><a href=\"#\">f</a><a href=\"#\">x</a></div>");
  }
  QString GetPageCarouselHtml(const QString&, QString& script, const QString&, bool, bool, const QString&) override {
    script.clear();
    return {};
  }
};

// Every page of the site in the preview pass; gives the bytes written.
qint64 RenderSite(TZvSite& site, BenchTheme& theme) {
  site.SetMode(QStringLiteral("preview"));
  site.SetFMLVars(site.GetSiteISO639Code(), false);
  TZvPassCache cache;
  qint64 bytes = 0;
  for (TZvTopic* topic : *site.TopicList()) {
    site.FGP_DocCodeJs().clear();
    site.FGP_DocReadyJs().clear();
    TZvPageContext context(site, TZvTopicRef::Of(topic));
    context.Cache = &cache;
    QString body;
    for (TXMLTag* item : topic->Item_GetAllItems())
      for (TXMLTag* brick : topic->Item_GetBrickVals(item, -1)) body += GenerateBrick(*topic, brick, false, false, false);
    QString page = BuildBSFrame(context, QString(), QString(), QString(), &theme);
    page.replace(QStringLiteral("<!--topic-->"), body);
    const QString file = site.FDirOutput + topic->GetTopicUID() + QStringLiteral(".html");
    if (!SaveTextFileUTF8(file, page, false)) std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    bytes += page.toUtf8().size();
  }
  return bytes;
}

// A Hugo site of as many pages of the same content: a layout with a head of like weight and a
// menu of every page, and per page the same paragraphs in Markdown.
void WriteHugoSite(const QString& dir, int pages) {
  QDir().mkpath(dir + "/content");
  QDir().mkpath(dir + "/layouts/_default");
  SaveTextFileUTF8(dir + "/config.toml",
                   "baseURL = \"http://example.org/\"\ntitle = \"Bench\"\ndisableKinds = [\"taxonomy\", \"term\", "
                   "\"RSS\", \"sitemap\"]\n",
                   false);
  const QString frame = "<!doctype html><html lang=\"fr\"><head><meta charset=\"utf-8\"><title>{{ .Title }}</title>"
                        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">"
                        "<link href=\"_frame/style.css\" rel=\"stylesheet\"><style>" +
                        QString(".ta-left{text-align:left}").repeated(40) +
                        "</style></head><body><div id=\"site\"><header><nav><ul id=\"mainmenu\" class=\"nav\">"
                        "{{ range .Site.RegularPages }}<li><a href=\"{{ .RelPermalink }}\">{{ .Title }}</a></li>{{ end }}"
                        "</ul></nav></header><main>{{ .Content }}</main><footer>" +
                        QString("<div class=\"navbar-inner\"><div class=\"container\"></div></div>").repeated(40) +
                        "</footer></div></body></html>";
  SaveTextFileUTF8(dir + "/layouts/_default/single.html", frame, false);
  SaveTextFileUTF8(dir + "/layouts/_default/list.html", "<html></html>", false);
  SaveTextFileUTF8(dir + "/layouts/index.html", "<html></html>", false);
  for (int p = 0; p < pages; ++p) {
    QString md = QString("---\ntitle: \"Page %1\"\n---\n").arg(p);
    for (int i = 0; i < kParagraphsPerTopic; ++i)
      md += QString("## Paragraph %1\n\n").arg(i) + QString("Some text with **markup** and an image x%1\n\n").arg(i).repeated(4);
    SaveTextFileUTF8(dir + QString("/content/page%1.md").arg(p), md, false);
  }
}

// The average size of the HTML files below a folder.
qint64 AveragePageBytes(const QString& dir) {
  qint64 total = 0, count = 0;
  QDirIterator it(dir, {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    if (it.fileInfo().fileName() == QLatin1String("index.html") && it.fileInfo().dir().absolutePath() == QDir(dir).absolutePath())
      continue;
    total += it.fileInfo().size();
    ++count;
  }
  return count ? total / count : 0;
}

void BM_FramePerPage(benchmark::State& state) {
  static QTemporaryDir dir;
  static const QString file = WriteLargeSite(dir.filePath("site"), 50, kParagraphsPerTopic);
  TZvSite site(file, true);
  site.FDirOutput = dir.filePath("out") + "/";
  QDir().mkpath(site.FDirOutput);
  site.SetMode(QStringLiteral("preview"));
  site.SetFMLVars(site.GetSiteISO639Code(), false);
  BenchTheme theme;
  TZvPassCache cache;
  TZvTopic* topic = site.TopicList()->Topic(10);
  for (auto _ : state) {
    TZvPageContext context(site, TZvTopicRef::Of(topic));
    context.Cache = &cache;
    benchmark::DoNotOptimize(BuildBSFrame(context, QString(), QString(), QString(), &theme));
    site.FGP_DocReadyJs().clear();
  }
}
BENCHMARK(BM_FramePerPage)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir dir;
  TZvFolders folders = ZvFolders();
  folders.DataDir = dir.filePath("user");
  folders.ProgramDataDir = dir.filePath("program");
  SetZvFolders(folders);
  RegisterRenderHooks();

  {
    QFile load("/proc/loadavg");
    if (load.open(QIODevice::ReadOnly)) std::printf("load average: %s", load.readAll().constData());
  }
  const QString file = WriteLargeSite(dir.filePath("site"), kTopics, kParagraphsPerTopic);
  TZvSite site(file, true);
  site.FDirOutput = dir.filePath("preview") + "/";
  QDir().mkpath(site.FDirOutput);
  BenchTheme theme;
  qint64 bytes = 0;
  const double zarvo = Best(3, [&] { bytes = RenderSite(site, theme); });
  const int pages = site.TopicList()->Count();
  const qint64 pageBytes = pages ? bytes / pages : 0;

  const QString hugo = QStandardPaths::findExecutable("hugo");
  double hugoTime = -1;
  if (hugo.isEmpty()) {
    std::printf("hugo not found: install it with scripts/setup.sh\n");
  } else {
    const QString hugoDir = dir.filePath("hugo");
    WriteHugoSite(hugoDir, pages);
    hugoTime = Best(3, [&] {
      QProcess p;
      p.start(hugo, {"--quiet", "-s", hugoDir, "-d", dir.filePath("hugo-out"), "--cleanDestinationDir"});
      if (!p.waitForFinished(600000) || p.exitCode() != 0)
        std::fprintf(stderr, "hugo failed: %s\n", p.readAllStandardError().constData());
    });
  }
  const qint64 hugoBytes = hugo.isEmpty() ? 0 : AveragePageBytes(dir.filePath("hugo-out"));
  std::printf("\n%-8s %-18s | %-34s\n", "pages", "KB/page (z/hugo)", "ms per page (zarvo/hugo/ratio)");
  std::printf("%-8d %8.1f %8.1f | %8.3f %8.3f %8.2f\n", pages, double(pageBytes) / 1024.0, double(hugoBytes) / 1024.0,
              zarvo * 1000.0 / pages,
              hugoTime * 1000.0 / pages, hugoTime > 0 ? zarvo / hugoTime : 0.0);
  std::printf("aim: ratio at most 1 (no slower per page than Hugo)\n\n");
  std::fflush(stdout);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
