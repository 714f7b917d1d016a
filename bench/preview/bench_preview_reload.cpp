// The design preview after an edit: on a site of 1,000 page topics, one paragraph of a page
// is changed and the preview browser reloads that page, which its request handler writes
// again before the browser reads it. Timed in turns beside the page generator alone on the
// same page after the same edit; prints both medians and the median ratio.
//
// Runs the browser: start it under xvfb-run with QTWEBENGINE_DISABLE_SANDBOX=1.
// Usage: bench_preview_reload [topics] [rounds]   (default 1000 30)
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <cstdio>

#include "uzvAppServices.h"
#include "uzvChromiumView.h"
#include "uzvDesignPageRequests.h"
#include "uzvDesignURLs.h"
#include "uzvPageNames.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvBenchTiming.h"
#include "zvBrowserBench.h"
#include "zvBenchRun.h"

namespace {

// Reloads the view and waits for the end of the load (at most 60 s); false when it failed.
bool ReloadAndWait(TZvChromiumView& view) {
  return WaitForLoad(static_cast<QWebEngineView*>(&view), &QWebEngineView::loadFinished, [&] { view.Reload(); });
}

} // namespace

int main(int argc, char** argv) {
  zvbench::TBenchRun run("bench_preview_reload");
  if (BrowserBenchNeedsDisplay("bench_preview_reload")) return 0;
  TBrowserBench bench(argc, argv, 1000, 30);
  const int topics = bench.Topics, rounds = bench.Rounds;
  TZvSite& site = *bench.Site;
  TopicEditingActive = true;
  TZvTopic* topic = (*site.TopicList())[topics / 2];
  const QString name = GetPageFN(site, TZvTopicRef::Of(topic), TZvItemRef::None());
  TXMLTag* paragraph = topic->Item_GetBrickVals(topic->Item_GetAllItems().first(), 0).first();

  TZvChromiumView view;
  view.resize(1024, 768);
  view.show();
  new TZvDesignPageRequests(&view);
  view.load(QUrl::fromLocalFile(site.DirOutputDesign() + name));
  if (!ReloadAndWait(view)) {
    std::printf("the design page did not load\n");
    return 1;
  }
  int edits = 0;
  // One paragraph changed the way the editor changes it: its text, the topic marked modified.
  auto edit = [&] {
    paragraph->WriteString(QStringLiteral("text"), BenchParagraphText(++edits, 0));
    topic->SetModified(true);
  };
  bool failed = false;
  const TPairedTimes t = TimeInTurns(
      rounds,
      [&] {
        edit();
        failed = !ReloadAndWait(view) || failed;
      },
      [&] {
        edit();
        GeneratePageFromDesignUrl(site, name);
      });
  std::vector<double> plain;
  for (int i = 0; i < 5; ++i) plain.push_back(Seconds([&] { ReloadAndWait(view); }));
  std::printf("reload without edit %.2f ms\n", Median(plain) * 1000);
  std::printf("%d topics, %d rounds in turns: preview reload after an edit %.2f ms, page generator alone %.2f ms, "
              "median ratio %.2f%s\n",
              topics, rounds, t.A * 1000, t.B * 1000, t.Ratio, failed ? " (a reload failed)" : "");
  TopicEditingActive = false;
  return failed ? 1 : 0;
}
