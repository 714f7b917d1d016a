// Rendering a whole site as the user waits for it: a site made from the gallery's first
// template (its own theme, as the new-site creation makes it), grown to 1,000 page topics
// (the first 20 in the menu, 3 paragraphs each), built for the preview by a process of its own
// that makes the program's registrations, opens the site file and writes every page into an
// empty output folder; beside it Hugo (Debian's "hugo") builds a comparable site from
// Markdown in a process of its own: as many pages of the same paragraphs, in a layout that
// is one of our rendered pages with its paragraphs replaced by Hugo's content (the same head,
// scripts, frame and menu, so the pages weigh alike).
//
// Both whole processes are timed from their start to their end, in rounds that alternate the
// order so that a shared machine's load falls on both alike; prints the medians of both, the
// median of the rounds' ratios and the average page sizes.
//
// Usage: bench_render [topics] [rounds]        (default 1000 topics, 5 rounds)
//        bench_render --render SITEFILE        one preview build in this process
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <vector>

#include "sDVFiles.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvGenerateSite.h"
#include "uzvSite.h"
#include "uzvSiteArchives.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvBenchTiming.h"
#include "zvBuildSite.h"
#include "zvProgramServices.h"
#include "zvBenchRun.h"

namespace {

constexpr int kRenderMenuTopics = 20;

// The child: one preview build of the whole site, as the program makes it.
int RenderOnce(const QString& siteFile) {
  RegisterAsTheProgram();
  TZvSite site(siteFile, true);
  AppServices().SetCurrentSite(&site);
  const bool done = PrepareSiteBuild(site, QStringLiteral("preview"), QString()) &&
                    GenerateSite(site, QStringLiteral("preview"), nullptr, QString());
  AppServices().SetCurrentSite(nullptr);
  return done ? 0 : 3;
}

// The gallery's first template made into a new site in folder, its topics followed by page
// topics up to topics in all; gives the site file, empty when it cannot be made.
QString WriteGallerySite(const QString& folder, int topics, QString& templateName) {
  const QString gallery = ZvFolders().ProgramDataDir + QStringLiteral("/gallery/");
  const QStringList names = QDir(gallery).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  if (names.isEmpty()) return {};
  templateName = names.first();
  const QString root = folder + u'/';
  if (!TZvSiteArchives::RestoreSite(gallery + templateName + u'/' + templateName + QStringLiteral(".zva"), root)
           .isEmpty())
    return {};
  const QString file = root + QStringLiteral("site14.xml");
  TZvSite site(file, true);
  AppServices().SetCurrentSite(&site);
  site.ConvertToMonoLang(QStringLiteral("en"));
  site.UpdateTemplateData();
  TXMLTag* list = site.XMLData()->FindTag(QStringLiteral("site.topics"), true);
  const int first = site.TopicList()->Count();
  for (int t = first; t < topics; ++t) {
    TXMLTag* topic = list->AddChild(QStringLiteral("topic"));
    topic->SetAttr(QStringLiteral("type"), QStringLiteral("page"));
    topic->SetAttr(QStringLiteral("uid"), QStringLiteral("T%1").arg(t, 7, 10, QLatin1Char('0')));
    topic->WriteString(QStringLiteral("general.index"), QString::number(t));
    topic->WriteString(QStringLiteral("general.name"), QStringLiteral("Page %1").arg(t));
    topic->WriteString(QStringLiteral("general.title"), QStringLiteral("Page %1").arg(t));
    if (t >= kRenderMenuTopics) topic->WriteString(QStringLiteral("general.hidemenubutton"), QStringLiteral("1"));
    TXMLTag* item = topic->FindTag(QStringLiteral("data.items"), true)->AddChild(QStringLiteral("item"));
    item->SetAttr(QStringLiteral("uid"), QStringLiteral("I%1").arg(t, 31, 10, QLatin1Char('0')));
    TXMLTag* bricks = item->FindTag(QStringLiteral("brickvals"), true);
    for (int i = 0; i < kBenchParagraphs; ++i) {
      TXMLTag* brick = bricks->AddChild(QStringLiteral("brickval"));
      brick->SetAttr(QStringLiteral("uid"), QStringLiteral("B%1x%2").arg(t).arg(i));
      brick->WriteString(QStringLiteral("title"), QStringLiteral("Paragraph %1").arg(i));
      brick->WriteString(QStringLiteral("text"), BenchParagraphText(t, i));
    }
  }
  // Saved as every site a user has built was saved (see bench_build).
  site.GetISAdminPassword();
  const bool saved = site.Save(true);
  AppServices().SetCurrentSite(nullptr);
  return saved ? file : QString();
}

// The HTML files below folder (but for the home page of Hugo's output, which its layout
// leaves empty) and their average size.
qint64 AveragePage(const QString& folder, int& count, bool hugoHome = false) {
  qint64 total = 0;
  count = 0;
  for (QDirIterator it(folder, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    it.next();
    if (hugoHome && it.fileInfo().absolutePath() == QDir(folder).absolutePath()) continue;
    total += it.fileInfo().size();
    ++count;
  }
  return count ? total / count : 0;
}

// The Hugo site: our rendered page of the topic "Page <probe>" made a layout (its
// paragraphs' texts replaced by Hugo's content and title), and per page the same paragraphs
// in Markdown. False when the page is not found.
bool WriteComparableHugoSite(const QString& dir, const QString& ourPage, int probe, int pages) {
  QString layout = QString::fromUtf8(LoadFileBytes(ourPage));
  if (layout.isEmpty()) return false;
  // What Go's templates would read as their own is written as text of the template.
  layout.replace(QStringLiteral("{{"), QStringLiteral("{{ \"{{\" }}"));
  for (int i = 0; i < kBenchParagraphs; ++i) {
    const QString text = BenchParagraphText(probe, i);
    const qsizetype at = layout.indexOf(text);
    if (at < 0) return false;
    layout.replace(at, text.size(), i == 0 ? QStringLiteral("{{ .Content }}") : QString());
  }
  layout.replace(QStringLiteral("Page %1").arg(probe), QStringLiteral("{{ .Title }}"));
  QDir().mkpath(dir + QStringLiteral("/content"));
  QDir().mkpath(dir + QStringLiteral("/layouts/_default"));
  WriteBenchText(dir + QStringLiteral("/config.toml"),
                 QStringLiteral("baseURL = \"http://example.org/\"\ntitle = \"Bench\"\ndisableKinds = [\"taxonomy\", "
                                "\"term\", \"RSS\", \"sitemap\"]\n"));
  WriteBenchText(dir + QStringLiteral("/layouts/_default/single.html"), layout);
  WriteBenchText(dir + QStringLiteral("/layouts/_default/list.html"), QStringLiteral("<html></html>"));
  WriteBenchText(dir + QStringLiteral("/layouts/index.html"), QStringLiteral("<html></html>"));
  for (int t = 0; t < pages; ++t) {
    QString md = QStringLiteral("---\ntitle: \"Page %1\"\n---\n").arg(t);
    for (int i = 0; i < kBenchParagraphs; ++i)
      md += QStringLiteral(
                "## Paragraph %1\n\nParagraph %1 of page %2: some text with **markup**, a "
                "[link](https://example.org/) and enough words to make it look like a real paragraph of a "
                "real website.\n\n")
                .arg(i)
                .arg(t);
    WriteBenchText(dir + QStringLiteral("/content/page%1.md").arg(t), md);
  }
  return true;
}

// A process run to its end; its wall time in seconds, negative when it failed.
double TimedProcess(const QString& program, const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  const double s = Seconds([&] {
    p.start(program, args);
    p.waitForFinished(-1);
  });
  if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return s;
  std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAll().constData());
  return -1;
}

} // namespace

int main(int argc, char** argv) {
  zvbench::TBenchRun run("bench_render");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 3 && args[1] == QLatin1String("--render")) return RenderOnce(args[2]);
#ifndef NDEBUG
  std::printf("Built with assertions, not as make bench builds: the times are not those of the optimised program.\n");
#endif
  const int topics = args.size() > 1 ? args[1].toInt() : 1000;
  const int rounds = args.size() > 2 ? args[2].toInt() : 5;
  const QString hugo = QStandardPaths::findExecutable(QStringLiteral("hugo"));
  if (hugo.isEmpty()) {
    std::printf("hugo not found: install it with scripts/setup.sh\n");
    return 0;
  }
  QTemporaryDir dir;
  QTemporaryDir home;
  qputenv("ZV_USER_DIR", QFile::encodeName(home.path()));
  RegisterAsTheProgram();
  QString templateName;
  const QString siteFile = WriteGallerySite(dir.filePath(QStringLiteral("site")), topics, templateName);
  if (siteFile.isEmpty()) {
    std::printf("the gallery's template could not be made into a site\n");
    return 1;
  }
  QString output;
  {
    TZvSite site(siteFile, true);
    output = QDir(site.DirOutputPreview()).absolutePath();
  }
  const QString self = QCoreApplication::applicationFilePath();
  const auto ours = [&] {
    QDir(output).removeRecursively();
    return TimedProcess(self, {QStringLiteral("--render"), siteFile});
  };
  // One build first: the page the Hugo layout is made of, and the program's first run.
  if (ours() < 0) return 1;
  const int probe = qMin(100, topics - 1);
  QString probePage;
  for (QDirIterator it(output, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    const QString f = it.next();
    if (QString::fromUtf8(LoadFileBytes(f)).contains(BenchParagraphText(probe, 0))) {
      probePage = f;
      break;
    }
  }
  const QString hugoSite = dir.filePath(QStringLiteral("hugo"));
  const QString hugoOut = dir.filePath(QStringLiteral("hugo-out"));
  if (probePage.isEmpty() || !WriteComparableHugoSite(hugoSite, probePage, probe, topics)) {
    std::printf("no rendered page of topic %d to make Hugo's layout of\n", probe);
    return 1;
  }
  const auto theirs = [&] {
    QDir(hugoOut).removeRecursively();
    return TimedProcess(hugo,
                        {QStringLiteral("--quiet"), QStringLiteral("-s"), hugoSite, QStringLiteral("-d"), hugoOut});
  };
  if (theirs() < 0) return 1;

  const QString load = LoadAverage();
  std::vector<double> a, b, r;
  for (int i = 0; i < rounds; ++i) {
    const auto [x, y] = RoundInTurns(i, ours, theirs);
    if (x < 0 || y < 0) return 1;
    a.push_back(x);
    b.push_back(y);
    r.push_back(x / y);
  }
  int ourPages = 0, hugoPages = 0;
  const qint64 ourBytes = AveragePage(output, ourPages);
  const qint64 hugoBytes = AveragePage(hugoOut, hugoPages, true);
  std::printf(
      "\nthe gallery's \"%s\" grown to %d topics, built for the preview; medians of %d rounds in turns; load "
      "average %s at the start, %s at the end\n",
      qPrintable(templateName), topics, rounds, qPrintable(load), qPrintable(LoadAverage()));
  std::printf("%-24s %10s %10s %12s\n", "", "pages", "KB/page", "whole run ms");
  std::printf("%-24s %10d %10.1f %12.1f\n", "zarvo (whole process)", ourPages, double(ourBytes) / 1024.0,
              Median(a) * 1000);
  std::printf("%-24s %10d %10.1f %12.1f\n", "hugo (whole process)", hugoPages, double(hugoBytes) / 1024.0,
              Median(b) * 1000);
  std::printf("ratio (median of the rounds' zarvo/hugo): %.2f\n", Median(r));
  return 0;
}
