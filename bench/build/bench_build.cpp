// The whole-site build: sites of 1,000 and 10,000 page topics (20 of them in the menu, 3
// paragraphs each) built for publishing, then built again unchanged; in the same run Hugo
// (Debian's "hugo", when installed) builds the same content written as Markdown. Prints the
// milliseconds per page of each (medians of three runs taken in turns) and their ratio. Time
// per page must not grow with the site.
//
// Usage: bench_build [topics ...]   (default 1000 10000)
#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <memory>
#include <vector>

#include "sDVFiles.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvGenerateSite.h"
#include "uzvRenderHooks.h"
#include "uzvSite.h"
#include "uzvSiteBuildHooks.h"
#include "zvBenchTiming.h"

namespace {

constexpr int kInMenu = 20;
constexpr int kParagraphs = 3;

QString ParagraphText(int t, int i) {
  return QStringLiteral("<p>Paragraph %1 of page %2: some text with <b>markup</b>, a <a href=\"https://example.org/\">link</a> "
                        "and enough words to make it look like a real paragraph of a real website.</p>")
      .arg(i)
      .arg(t);
}

QString WriteBuildSite(const QString& dir, int topics) {
  TXMLParser doc;
  doc.WriteString("site.general.zvversion", ZvVersionString());
  doc.WriteInteger("site.general.lcid", 0x0409);
  TXMLTag* list = doc.FindTag("site.topics", true);
  for (int t = 0; t < topics; ++t) {
    TXMLTag* topic = list->AddChild("topic");
    topic->SetAttr("type", "page");
    topic->SetAttr("uid", QString("T%1").arg(t, 7, 10, QLatin1Char('0')));
    topic->WriteString("general.name", QString("Page %1").arg(t));
    topic->WriteString("general.title", QString("Page %1").arg(t));
    if (t >= kInMenu) topic->WriteString("general.hidemenubutton", "1");
    TXMLTag* item = topic->FindTag("data.items", true)->AddChild("item");
    item->SetAttr("uid", QString("I%1").arg(t, 31, 10, QLatin1Char('0')));
    TXMLTag* bricks = item->FindTag("brickvals", true);
    for (int i = 0; i < kParagraphs; ++i) {
      TXMLTag* brick = bricks->AddChild("brickval");
      brick->SetAttr("uid", QString("B%1x%2").arg(t).arg(i));
      brick->WriteString("title", QString("Paragraph %1").arg(i));
      brick->WriteString("text", ParagraphText(t, i));
    }
  }
  QDir().mkpath(dir);
  const QString file = dir + "/site14.xml";
  QFile f(file);
  f.open(QIODevice::WriteOnly);
  f.write("\xEF\xBB\xBF" + doc.GenerateUtf8());
  return file;
}

// The bench's own input files: plain writes, not synced (they are not what is measured).
void WriteText(const QString& fileName, const QString& text) {
  QFile f(fileName);
  if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
}

void WriteHugoSite(const QString& dir, int topics) {
  QDir().mkpath(dir + "/content");
  QDir().mkpath(dir + "/layouts/_default");
  WriteText(dir + "/config.toml",
            "baseURL = \"http://example.org/\"\ntitle = \"Bench\"\ndisableKinds = [\"taxonomy\", \"term\", "
            "\"RSS\", \"sitemap\"]\n");
  WriteText(dir + "/layouts/_default/single.html",
            "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>{{ .Title }}</title>"
            "<link href=\"_frame/style.css\" rel=\"stylesheet\"></head><body><nav><ul id=\"mainmenu\">"
            "{{ range first 20 .Site.RegularPages.ByWeight }}<li><a href=\"{{ .RelPermalink }}\">{{ .Title }}</a></li>{{ end }}"
            "</ul></nav><main>{{ .Content }}</main></body></html>");
  WriteText(dir + "/layouts/_default/list.html", "<html></html>");
  WriteText(dir + "/layouts/index.html", "<html></html>");
  for (int t = 0; t < topics; ++t) {
    QString md = QString("---\ntitle: \"Page %1\"\nweight: %1\n---\n").arg(t);
    for (int i = 0; i < kParagraphs; ++i)
      md += QString("## Paragraph %1\n\nParagraph %1 of page %2: some text with **markup**, a [link](https://example.org/) "
                    "and enough words to make it look like a real paragraph of a real website.\n\n")
                .arg(i)
                .arg(t);
    WriteText(dir + QString("/content/page%1.md").arg(t), md);
  }
}

// A site of the given size for both tools: builds from an empty output and rebuilds of an
// unchanged site, in turns.
class TBench {
public:
  TBench(const QString& root, int topics) : FTopics(topics), FHugoDir(root + "/hugo") {
    FSite = std::make_unique<TZvSite>(WriteBuildSite(root + "/site", topics), true);
    AppServices().SetCurrentSite(FSite.get());
    WriteHugoSite(FHugoDir, topics);
    FHugo = QStandardPaths::findExecutable("hugo");
  }
  ~TBench() { AppServices().SetCurrentSite(nullptr); }

  void Run(int rounds) {
    const auto zarvoBuild = [&] {
      QDir(FSite->DirOutputPublish()).removeRecursively();
      return Seconds([&] { ZarvoBuild(); });
    };
    const auto hugoBuild = [&] {
      QDir(FHugoDir + "/public").removeRecursively();
      return Seconds([&] { HugoBuild(); });
    };
    std::vector<double> zb, hb, zr, hr;
    for (int i = 0; i < rounds; ++i) {
      // The order alternates, so that a shared machine's load falls on both alike.
      if (i % 2 == 0) {
        zb.push_back(zarvoBuild());
        if (!FHugo.isEmpty()) hb.push_back(hugoBuild());
      } else {
        if (!FHugo.isEmpty()) hb.push_back(hugoBuild());
        zb.push_back(zarvoBuild());
      }
    }
    for (int i = 0; i < rounds; ++i) {
      if (i % 2 == 0) {
        zr.push_back(Seconds([&] { ZarvoBuild(); }));
        if (!FHugo.isEmpty()) hr.push_back(Seconds([&] { HugoBuild(); }));
      } else {
        if (!FHugo.isEmpty()) hr.push_back(Seconds([&] { HugoBuild(); }));
        zr.push_back(Seconds([&] { ZarvoBuild(); }));
      }
    }
    int pages = 0;
    for (const QString& name : QDir(FSite->DirOutputPublish()).entryList({"*.html"}, QDir::Files)) {
      Q_UNUSED(name);
      ++pages;
    }
    const double perPage = 1000.0 / qMax(1, FTopics);
    std::printf("zarvo  %6d topics: %6d pages, build %8.3f ms/page, rebuild %8.3f ms/page\n", FTopics, pages,
                Median(zb) * perPage, Median(zr) * perPage);
    if (FHugo.isEmpty()) {
      std::printf("hugo   %6d topics: not installed, skipped\n", FTopics);
      return;
    }
    std::printf("hugo   %6d topics: build %8.3f ms/page, rebuild %8.3f ms/page\n", FTopics, Median(hb) * perPage,
                Median(hr) * perPage);
    std::printf("zarvo/hugo %6d topics: build %.2f, rebuild %.2f (medians of %d runs in turns)\n", FTopics,
                Median(zb) / Median(hb), Median(zr) / Median(hr), rounds);
  }

private:
  void ZarvoBuild() { GenerateSite(*FSite, QStringLiteral("publish"), nullptr, QString()); }
  void HugoBuild() {
    QProcess p;
    p.setWorkingDirectory(FHugoDir);
    p.start(FHugo, {"--quiet", "--destination", FHugoDir + "/public"});
    p.waitForFinished(-1);
  }

  int FTopics;
  QString FHugoDir, FHugo;
  std::unique_ptr<TZvSite> FSite;
};

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir home;
  TZvFolders folders = ZvFolders();
  folders.DataDir = home.filePath("user");
  SetZvFolders(folders);
  RegisterRenderHooks();
  RegisterBuilderHooks();
  QList<int> sizes;
  for (int i = 1; i < argc; ++i) sizes << QString::fromLocal8Bit(argv[i]).toInt();
  if (sizes.isEmpty()) sizes = {1000, 10000};
  for (int topics : sizes) {
    QTemporaryDir dir;
    TBench(dir.path(), topics).Run(3);
  }
  return 0;
}
