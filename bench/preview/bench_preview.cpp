// The design preview on sites of 1,000 and 10,000 page topics (20 of them in the menu, 3
// paragraphs each), after the program's registrations.
//
// 1. The page generator: design pages rendered one at a time through the preview's entry (the
//    design address read back, the page made and written into the design folder), asked for in
//    a fixed random order, each timed on its own. Prints the median and the 99th percentile per
//    page, for viewing and for editing (the topics editor's markup), and the median of a page
//    asked for right after one of its paragraphs changed (its text grown, the topic marked
//    modified, as the editor stores an edit).
// 2. What the user waits for after changing a paragraph in the paragraph editor (needs a
//    display: run under xvfb-run -a with QTWEBENGINE_DISABLE_SANDBOX=1). The preview browser
//    shows a design page, served by the preview's request handler; a paragraph's text grows and
//    the preview is refreshed the way the topics frame refreshes it after a panel change (the
//    paragraph put in place in the loaded page, see uzvPreviewParagraphUpdate.h), against a
//    full reload of the same page after the same kind of change. Each is timed from the change
//    until the page has painted it (its second animation frame after the change has begun);
//    that it shows the new text is checked afterwards. The two alternate from round to round.
//    Prints the median and the 99th percentile of each, and of the in-place refresh's handler
//    (its work on the window's thread).
//
// Usage: bench_preview [topics ...] [--rounds N]   (default 1000 10000, 20 rounds, at least 5)
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "uzvAppServices.h"
#include "uzvChromiumView.h"
#include "uzvDesignPageRequests.h"
#include "uzvDesignURLs.h"
#include "uzvPageNames.h"
#include "uzvPreviewParagraphUpdate.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvBenchTiming.h"
#include "zvBrowserBench.h"
#include "zvBuildSite.h"
#include "zvProgramServices.h"
#include "zvBenchRun.h"

namespace {

constexpr int kPages = 400;
constexpr int kAfterChange = 40;

// The first paragraph of the topic's page.
TXMLTag* FirstParagraph(TZvTopic* topic) {
  return topic->Item_GetBrickVals(topic->Item_GetAllItems().first(), 0).first();
}

// A paragraph changed the way the editor stores an edit: its text grows by a sentence that
// names the edit, the topic is marked modified.
void GrowParagraph(TZvTopic* topic, TXMLTag* paragraph, int edit) {
  paragraph->WriteString(QStringLiteral("text"), paragraph->ReadString(QStringLiteral("text")) +
                                                     QStringLiteral("<p>Edit %1 adds a sentence.</p>").arg(edit));
  topic->SetModified(true);
}

// Milliseconds per page for count pages in a fixed random order; change runs before each
// page (with the page's topic), untimed.
std::vector<double> TimePages(TZvSite& site, int count, const std::function<void(TZvTopic*)>& change = {}) {
  QRandomGenerator order(7);
  std::vector<double> ms;
  TZvTopicList& topics = *site.TopicList();
  for (int i = 0; i < count; ++i) {
    TZvTopic* topic = topics[int(order.bounded(quint32(topics.Count())))];
    const QString url = GetPageFN(site, TZvTopicRef::Of(topic), TZvItemRef::None());
    if (change) change(topic);
    ms.push_back(Seconds([&] { GeneratePageFromDesignUrl(site, url); }) * 1000);
  }
  return ms;
}

void RunGenerator(TZvSite& site, int topics) {
  const QString first = GetPageFN(site, TZvTopicRef::Of((*site.TopicList())[0]), TZvItemRef::None());
  const qint64 bytes = QFileInfo(GeneratePageFromDesignUrl(site, first)).size();
  std::printf("\n%d topics, design pages of %lld bytes; %d pages per series in a fixed random order; load average %s\n",
              topics, bytes, kPages, qPrintable(LoadAverage()));
  std::printf("%-9s %10s %10s %10s %34s\n", "", "median ms", "p99 ms", "max ms", "median ms after a paragraph changed");
  int edits = 0;
  for (bool editing : {false, true}) {
    TopicEditingActive = editing;
    TimePages(site, 20); // warm-up: the design folder's shared files, the caches
    const std::vector<double> ms = TimePages(site, kPages);
    const std::vector<double> changed =
        TimePages(site, kAfterChange, [&](TZvTopic* topic) { GrowParagraph(topic, FirstParagraph(topic), ++edits); });
    std::printf("%-9s %10.2f %10.2f %10.2f %34.2f\n", editing ? "editing" : "viewing", Median(ms), Percentile(ms, 0.99),
                Percentile(ms, 1.0), Median(changed));
  }
  TopicEditingActive = false;
}

// Runs a start and waits until Done() is called (at most 60 s), without spinning.
class TBenchWait {
 public:
  TBenchWait() {
    FTimer.setSingleShot(true);
    QObject::connect(&FTimer, &QTimer::timeout, &FLoop, &QEventLoop::quit);
  }
  // False when Done() did not come in time.
  bool Run(const std::function<void()>& start) {
    FDone = false;
    start();
    if (!FDone) {
      FTimer.start(60000);
      FLoop.exec();
      FTimer.stop();
    }
    return FDone;
  }
  void Done() {
    FDone = true;
    FLoop.quit();
  }

 private:
  QEventLoop FLoop;
  QTimer FTimer;
  bool FDone = false;
};

// The page's answer to a script, as text ("" after 60 s without one).
QString PageAnswer(QWebEnginePage& page, const QString& script) {
  QString answer;
  TBenchWait wait;
  wait.Run([&] {
    page.runJavaScript(script, [&](const QVariant& v) {
      answer = v.toString();
      wait.Done();
    });
  });
  return answer;
}

void RunBrowser(TZvSite& site, int topics, int rounds) {
  TopicEditingActive = true;
  TZvTopic* topic = (*site.TopicList())[topics / 2];
  TXMLTag* paragraph = FirstParagraph(topic);
  const QString uid = topic->BrickVal_GetUId(paragraph);
  const QString name = GetPageFN(site, TZvTopicRef::Of(topic), TZvItemRef::None());

  // The preview as the topics frame wires it: its request handler serves the design pages, its
  // paragraph update refreshes the page after a panel change and reloads it when it must.
  TZvChromiumView view;
  view.resize(1024, 768);
  view.show();
  new TZvDesignPageRequests(&view);
  int reloads = 0;
  auto* update = new TZvPreviewParagraphUpdate(&view, [&] {
    ++reloads;
    view.Reload();
  });
  TBenchWait wait;
  QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) {
    if (ok) wait.Done();
  });
  QObject::connect(update, &TZvPreviewParagraphUpdate::ParagraphsShown, [&] { wait.Done(); });

  if (!wait.Run([&] { view.load(QUrl::fromLocalFile(site.DirOutputDesign() + name)); })) {
    std::printf("the design page did not load\n");
    return;
  }
  int edits = 0, failures = 0, paints = 0;
  // Until the page says that the paragraph holds the sentence of the last edit.
  const auto showsEdit = [&] {
    const QString check = QStringLiteral(
                              "String((document.getElementById(\"%1\")||{textContent:\"\"})"
                              ".textContent.indexOf(\"Edit %2 adds\")>=0)")
                              .arg(uid)
                              .arg(edits);
    if (PageAnswer(*view.page(), check) != QLatin1String("true")) ++failures;
  };
  // Until the page has painted what it shows: its second animation frame from now begins once
  // the first has gone to the screen; it says so by its title.
  TBenchWait painted;
  QString paintMark;
  QObject::connect(view.page(), &QWebEnginePage::titleChanged, [&](const QString& title) {
    if (title == paintMark) painted.Done();
  });
  const auto waitPaint = [&] {
    paintMark = QStringLiteral("zv-painted-%1").arg(++paints);
    if (!painted.Run([&] {
          view.page()->runJavaScript(
              QStringLiteral(
                  "requestAnimationFrame(function(){requestAnimationFrame(function(){document.title=\"%1\";});});")
                  .arg(paintMark));
        }))
      ++failures;
  };
  // The topics frame's refresh after a panel change (a reload when it falls back to one), timed
  // from the change to the page's paint; the handler (what runs on the window's thread before
  // the page is asked to put the paragraph in place) on its own.
  std::vector<double> handler;
  const auto inPlace = [&] {
    QElapsedTimer t;
    t.start();
    GrowParagraph(topic, paragraph, ++edits);
    if (!wait.Run([&] { handler.push_back(Seconds([&] { update->Refresh(); }) * 1000); })) ++failures;
    waitPaint();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    showsEdit();
    return ms;
  };
  const auto reload = [&] {
    QElapsedTimer t;
    t.start();
    GrowParagraph(topic, paragraph, ++edits);
    if (!wait.Run([&] { view.Reload(); })) ++failures;
    waitPaint();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    showsEdit();
    return ms;
  };
  // Warm-up: the browser's caches, the page's scripts.
  reload();
  inPlace();
  handler.clear();
  const int fallbacksBefore = reloads;
  std::vector<double> a, b;
  for (int i = 0; i < rounds; ++i) {
    const auto [x, y] = RoundInTurns(i, inPlace, reload);
    a.push_back(x);
    b.push_back(y);
  }
  std::printf(
      "\n%d topics, a paragraph's text grown and the preview refreshed, until the page has painted it; %d rounds in "
      "turns; load average %s\n",
      topics, rounds, qPrintable(LoadAverage()));
  std::printf("%-38s %10s %10s %10s\n", "", "median ms", "p99 ms", "max ms");
  std::printf("%-38s %10.1f %10.1f %10.1f\n", "in place (the panel's refresh)", Median(a), Percentile(a, 0.99),
              Percentile(a, 1.0));
  std::printf("%-38s %10.2f %10.2f %10.2f\n", "  its handler on the window's thread", Median(handler),
              Percentile(handler, 0.99), Percentile(handler, 1.0));
  std::printf("%-38s %10.1f %10.1f %10.1f\n", "full reload of the same page", Median(b), Percentile(b, 0.99),
              Percentile(b, 1.0));
  if (topics >= 10000)
    std::printf("aim: the in-place refresh's handler under 5 ms at 10,000 topics: %.2f ms, %s\n", Median(handler),
                Median(handler) < 5 ? "met" : "NOT met");
  if (reloads > fallbacksBefore)
    std::printf("the in-place refresh reloaded the page %d times\n", reloads - fallbacksBefore);
  if (failures) std::printf("%d checks failed: the page did not show the edit in time\n", failures);
  TopicEditingActive = false;
}

} // namespace

int main(int argc, char** argv) {
  zvbench::TBenchRun run("bench_preview");
  const bool display = !qEnvironmentVariableIsEmpty("DISPLAY");
  if (!display) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
#ifndef NDEBUG
  std::printf("Built with assertions, not as make bench builds: the times are not those of the optimised program.\n");
#endif
  QTemporaryDir home;
  qputenv("ZV_USER_DIR", QFile::encodeName(home.path()));
  RegisterAsTheProgram();
  QList<int> sizes;
  int rounds = 20;
  const QStringList args = app.arguments().mid(1);
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
      rounds = args[++i].toInt();
    else
      sizes << args[i].toInt();
  }
  rounds = std::max(rounds, 5);
  if (sizes.isEmpty()) sizes = {1000, 10000};
  if (!display) std::printf("No display: the browser part is left out (run under xvfb-run -a to time it).\n");
  for (int topics : sizes) {
    QTemporaryDir dir;
    TZvSite site(WriteBenchSite(dir.path(), topics), true);
    AppServices().SetCurrentSite(&site);
    RunGenerator(site, topics);
    if (display) {
      site.SetMode(QStringLiteral("design"));
      RunBrowser(site, topics, rounds);
    }
    AppServices().SetCurrentSite(nullptr);
  }
  return 0;
}
