// Opening and saving a large site: a generated site file with many topics, items and
// paragraphs in several languages.
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"

namespace {

QString WriteLargeSite(const QString& dir, int topics, int itemsPerTopic) {
  TXMLParser doc;
  doc.WriteString("site.general.zvversion", ZvVersionString());
  doc.WriteInteger("site.general.lcid", 0x040C);
  doc.WriteBool("site.multilingual.enabled", true);
  for (const char* lang : {"de", "en", "es"}) doc.WriteString(QString("site.multilingual.languages.%1.disabled").arg(lang), "0");
  TXMLTag* list = doc.FindTag("site.topics", true);
  for (int t = 0; t < topics; ++t) {
    TXMLTag* topic = list->AddChild("topic");
    topic->SetAttr("type", "page");
    topic->SetAttr("uid", QString("T%1").arg(t, 7, 10, QLatin1Char('0')));
    topic->WriteString("general.title", QString("Page %1").arg(t));
    topic->WriteString("general.title-de", QString("Seite %1").arg(t));
    TXMLTag* items = topic->FindTag("data.items", true);
    for (int i = 0; i < itemsPerTopic; ++i) {
      TXMLTag* brick = items->AddChild("item")->FindTag("brickvals", true)->AddChild("brickval");
      brick->WriteString("title", QString("Paragraph %1").arg(i));
      brick->WriteString("text", QString("<p>Some text with <b>markup</b> and an image MEDIA_UID_x%1</p>\n").repeated(4).arg(i));
      brick->WriteString("text-de", QString("<p>Etwas Text %1</p>").arg(i));
    }
  }
  const QString file = dir + "/site14.xml";
  QFile f(file);
  f.open(QIODevice::WriteOnly);
  f.write("\xEF\xBB\xBF" + doc.Generate().toUtf8());
  return file;
}

struct TLargeSite {
  QTemporaryDir Dir;
  QString File;
  TLargeSite() {
    TZvFolders folders = ZvFolders();
    folders.DataDir = Dir.filePath("user");
    folders.ProgramDataDir = Dir.filePath("program");
    SetZvFolders(folders);
    QDir().mkpath(Dir.filePath("site"));
    File = WriteLargeSite(Dir.filePath("site"), 500, 20);
  }
};

TLargeSite& LargeSite() {
  static TLargeSite site;
  return site;
}

void BM_OpenLargeSite(benchmark::State& state) {
  const QString file = LargeSite().File;
  state.counters["bytes"] = double(QFileInfo(file).size());
  for (auto _ : state) {
    TZvSite site(file, true);
    benchmark::DoNotOptimize(site.XMLData());
  }
}
BENCHMARK(BM_OpenLargeSite)->Unit(benchmark::kMillisecond);

void BM_SaveLargeSite(benchmark::State& state) {
  TZvSite site(LargeSite().File, true);
  for (auto _ : state) benchmark::DoNotOptimize(site.Save());
}
BENCHMARK(BM_SaveLargeSite)->Unit(benchmark::kMillisecond);

void BM_SwitchLanguageAndReadTitles(benchmark::State& state) {
  TZvSite site(LargeSite().File, true);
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
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
