// The paragraph editor on a topic of 200 paragraphs: loading each paragraph into the panel
// (what every click on a paragraph of the preview does) timed in turns with generating the
// HTML of the same paragraphs, the page renderer's share of showing them. The panel is filled
// off screen and shown once, as in the program. Prints both medians and their ratio.
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <cstdio>

#include "fzvFrameBrick.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvParagraph.h"
#include "uzvRenderHooks.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvBenchTiming.h"
#include "zvLargeSite.h"

namespace {

constexpr int kParagraphs = 200;
constexpr int kRounds = 9;

// Objects given to the paragraphs in turn, so that the panel shows varied pages.
const char* const kObjects[] = {"", "table", "gmap", "video", "chart", "postit", "timeline", "form"};

} // namespace

int main(int argc, char** argv) {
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
  panel.FTopic = topic;
  QString html;
  const TPairedTimes load = TimeInTurns(
      kRounds,
      [&] {
        for (TXMLTag* bv : paragraphs) panel.MapToBrickVal(bv);
      },
      [&] {
        html.clear();
        for (TXMLTag* bv : paragraphs) html += GenerateBrick(*topic, bv, false, false, false);
      });

  std::printf("\n%d paragraphs, medians of %d rounds timed in turns\n", int(paragraphs.size()), kRounds);
  std::printf("load into the panel  %8.4f s\ngenerate their HTML  %8.4f s\nratio                %8.2f\n\n", load.A,
              load.B, load.Ratio);
  AppServices().SetCurrentSite(nullptr);
  return 0;
}
