// The preview view as the theme's bridge: scripts run in the page, reloads, and local pages
// loaded with a bounded wait.
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QUrl>
#include <QtWidgets/QApplication>

#include "uzvAppServices.h"
#include "uzvChromiumView.h"

namespace {
// Keeps a second LoadHtmlFile out while one waits.
bool gLoadingHtmlFile = false;
} // namespace

void TZvChromiumView::ConnectBridge() {
  // Every load that ends, whatever its frame or status, completes the pending wait.
  connect(this, &QWebEngineView::loadFinished, this, [this](bool) { FLoadCompleted = true; });
}

void TZvChromiumView::RunJS(const QString& script) {
  page()->runJavaScript(PreviewPrepareScript(script));
}

void TZvChromiumView::Reload() { reload(); }

bool TZvChromiumView::LoadHtmlFile(const QString& fileName) {
  if (gLoadingHtmlFile) return false;
  gLoadingHtmlFile = true;
  struct TReset {
    TZvChromiumView* View;
    ~TReset() {
      View->setUpdatesEnabled(true);
      gLoadingHtmlFile = false;
    }
  } reset{this};

  const auto wait = [this] {
    QElapsedTimer timer;
    timer.start();
    while (!FLoadCompleted && timer.elapsed() < FLoadTimeoutMs)
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    return FLoadCompleted;
  };
  if (!wait()) {
    AppServices().Log(QStringLiteral("The preview did not end its load in time"));
    FLoadCompleted = true;
  }
  setUpdatesEnabled(false);
  FLoadCompleted = false;
  load(QUrl::fromLocalFile(fileName));
  const bool loaded = wait();
  if (!loaded) {
    AppServices().Log(QStringLiteral("The preview did not load %1 in time").arg(fileName));
    FLoadCompleted = true;
  }
  reload();
  return loaded;
}
