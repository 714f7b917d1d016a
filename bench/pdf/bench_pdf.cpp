// Saving a topic as PDF: on a site of 1,000 page topics, the topics frame saves one topic
// (its print pages made by a preview pass of that page alone, the printable page prepared,
// then printed by an off-screen browser as the main window prints). Timed in turns beside
// printing the same already rendered printable page alone; prints both medians and the
// median ratio. The first save also lays out the preview's shared folders: it is left out.
//
// Runs the browser: start it under xvfb-run with QTWEBENGINE_DISABLE_SANDBOX=1.
// Usage: bench_pdf [topics] [rounds]   (default 1000 10)
#include <QtCore/QSaveFile>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtWebEngineCore/QWebEnginePage>

#include "fzvDialogPrintSaveAsPdf.h"
#include "fzvMainFrameTopics.h"
#include "uzvTopicItemCommands.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvBenchTiming.h"
#include "zvBrowserBench.h"
#include "zvBenchRun.h"

namespace {

// The main window's way of printing: the page loaded in an off-screen page, printed to PDF
// in memory, written in one go. False when the page did not load or nothing was written.
bool PrintPage(QWebEnginePage& page, const QString& pdf, const QString& html) {
  if (!WaitForLoad(&page, &QWebEnginePage::loadFinished, [&] { page.load(QUrl::fromLocalFile(html)); })) return false;
  QEventLoop loop;
  bool ok = false;
  const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  page.printToPdf(
      [&](const QByteArray& data) {
        QSaveFile out(pdf);
        ok = !data.isEmpty() && out.open(QIODevice::WriteOnly) && out.write(data) == data.size() && out.commit();
        loop.quit();
      },
      layout);
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  loop.exec();
  return ok;
}

} // namespace

int main(int argc, char** argv) {
  zvbench::TBenchRun run("bench_pdf");
  if (BrowserBenchNeedsDisplay("bench_pdf")) return 0;
  TBrowserBench bench(argc, argv, 1000, 10);
  const int topics = bench.Topics, rounds = bench.Rounds;
  QTemporaryDir& dir = bench.Dir;
  TZvTopic* topic = (*bench.Site->TopicList())[topics / 2];

  QWebEnginePage page;
  const QString pdf = dir.path() + QStringLiteral("/topic.pdf");
  QString printable;
  bool failed = false;
  TZvTopicsFrameHost host;
  host.PrintToPDF = [&](const QString& file, const QString& html) {
    printable = html;
    failed = !PrintPage(page, file, html) || failed;
  };
  TZvMainFrameTopics frame(nullptr, std::move(host));
  frame.Seams().CreateBrowser = false;
  // A new file each time: the replacement question would stop the run.
  int saves = 0;
  frame.Seams().SaveFileName = [&](const QString&, const QString&, const QString&) -> QString {
    return dir.path() + QStringLiteral("/topic-%1.pdf").arg(++saves);
  };
  frame.Seams().ExecDialog = [](QDialog&) {
    return int(QDialog::Accepted);
  };
  frame.SelectTopic(topic);
  const auto save = [&] {
    frame.ItemCommands().WMSavePdf(QStringLiteral("0"));
  };
  save();
  if (printable.isEmpty() || failed) {
    std::printf("the topic was not saved as PDF\n");
    return 1;
  }
  const TPairedTimes t = TimeInTurns(rounds, save, [&] { failed = !PrintPage(page, pdf, printable) || failed; });
  std::printf("%d topics, %d rounds in turns: topic saved as PDF %.1f ms, the rendered page printed alone %.1f ms, "
              "median ratio %.2f%s\n",
              topics, rounds, t.A * 1000, t.B * 1000, t.Ratio, failed ? " (a print failed)" : "");
  return failed ? 1 : 0;
}
