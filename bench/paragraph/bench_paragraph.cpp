// The paragraph editor on a topic of 200 paragraphs: loading each paragraph into the panel
// (what every click on a paragraph of the preview does) timed in turns with generating the
// HTML of the same paragraphs, the page renderer's share of showing them. The panel is filled
// off screen and shown once, as in the program. Prints both medians and their ratio.
//
// Then one keystroke in an object option on a 1,000-topic site: the value written, the
// delayed refresh restarted and fired, up to the scripts that replace the object handed to
// the preview (a stand-in that only counts them), timed in turns with generating that
// paragraph alone.
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <cstdio>

#include "fzvFrameBrick.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvParagraph.h"
#include "uzvPreviewBridge.h"
#include "uzvRenderHooks.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvBenchTiming.h"
#include "zvLargeSite.h"
#include "zvBenchRun.h"

namespace {

constexpr int kParagraphs = 200;
constexpr int kRounds = 9;

// Objects given to the paragraphs in turn, so that the panel shows varied pages.
const char* const kObjects[] = {"", "table", "gmap", "video", "chart", "postit", "timeline", "form"};

constexpr int kTopics = 1000;
constexpr int kKeystrokes = 200;

// A preview that takes the scripts and keeps their number.
class TCountingView : public IZvPreviewView {
public:
  void RunJS(const QString&) override { ++Scripts; }
  void Reload() override {}
  bool LoadHtmlFile(const QString&) override { return true; }
  int Scripts = 0;
};

// One keystroke in the map's latitude on a paragraph in the middle of a 1,000-topic site.
void TimeKeystroke(const QString& dir) {
  RegisterSiteTheme();
  TZvSite site(WriteLargeSite(dir, kTopics, 1), true);
  site.SetMode(QStringLiteral("design"));
  AppServices().SetCurrentSite(&site);
  TCountingView view;
  auto* theme = dynamic_cast<TZvTheme*>(site.NewTheme());
  if (theme) theme->BindView(&view);
  TZvTopic* topic = site.TopicList()->Topic(kTopics / 2);
  TXMLTag* bv = topic->Item_GetFirstBrickVal(topic->Item_GetAllItems().first());
  bv->FindTag(QStringLiteral("gmap"), true)->SetAttr("used", "yes");
  bv->WriteString("gmap.latlong", "48.85,2.35");

  TZvFrameBrick panel;
  panel.Binding().SetTopic(topic);
  panel.MapToBrickVal(bv);
  int key = 0;
  QString html;
  const TPairedTimes stroke = TimeInTurns(
      kRounds,
      [&] {
        for (int i = 0; i < kKeystrokes; ++i) {
          bv->WriteString("gmap.latlong", QStringLiteral("48.%1,2.35").arg(++key));
          topic->SetModified(true);
          panel.RestartObjectUpdateTimer();
          panel.timerObjectUpdateTimer();
        }
      },
      [&] {
        for (int i = 0; i < kKeystrokes; ++i) html = GenerateBrick(*topic, bv, false);
      });
  std::printf("%d topics, %d keystrokes in a map option, medians of %d rounds timed in turns\n", kTopics, kKeystrokes,
              kRounds);
  std::printf("keystroke to replaced object  %8.4f s (%d scripts)\ngenerate the paragraph        %8.4f s\n"
              "ratio                         %8.2f\n\n",
              stroke.A, view.Scripts, stroke.B, stroke.Ratio);
  if (theme) theme->BindView(nullptr);
  AppServices().SetCurrentSite(nullptr);
}

} // namespace

int main(int argc, char** argv) {
  zvbench::TBenchRun run("bench_paragraph");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  TZvFolders folders = ZvFolders();
  folders.DataDir = dir.filePath("user");
  SetZvFolders(folders);
  RegisterRenderHooks();

  const QString file = WriteLargeSite(dir.filePath("site"), 1, 1);
  TZvSite site(file, true);
  site.SetMode(QStringLiteral("preview"));
  AppServices().SetCurrentSite(&site);
  TZvTopic* topic = site.TopicList()->Topic(0);
  TXMLTag* item = topic->Item_GetAllItems().first();
  TXMLTag* first = topic->Item_GetFirstBrickVal(item);
  for (int i = 1; i < kParagraphs; ++i) {
    TXMLTag* bv = topic->Item_AddBrickVal(item);
    bv->WriteString("title", first->ReadString("title") + QString::number(i));
    bv->WriteString("text", first->ReadString("text"));
    if (const char* object = kObjects[i % std::size(kObjects)]; *object)
      bv->FindTag(QString::fromLatin1(object), true)->SetAttr("used", "yes");
  }
  const TXMLTags paragraphs = topic->Item_GetBrickVals(item, -1);

  TZvFrameBrick panel;
  panel.resize(420, 800);
  panel.show();
  panel.Binding().SetTopic(topic);
  QString html;
  const TPairedTimes load = TimeInTurns(
      kRounds,
      [&] {
        for (TXMLTag* bv : paragraphs) panel.MapToBrickVal(bv);
      },
      [&] {
        html.clear();
        for (TXMLTag* bv : paragraphs) html += GenerateBrick(*topic, bv, false);
      });

  std::printf("\n%d paragraphs, medians of %d rounds timed in turns\n", int(paragraphs.size()), kRounds);
  std::printf("load into the panel  %8.4f s\ngenerate their HTML  %8.4f s\nratio                %8.2f\n\n", load.A,
              load.B, load.Ratio);
  AppServices().SetCurrentSite(nullptr);
  TimeKeystroke(dir.filePath("large"));
  return 0;
}
