#include "uzvAppServices.h"
#include "uzvOffscreenBrowser.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QTimer>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtWebEngineCore/QWebEngineLoadingInfo>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QApplication>

#include "sDVNames.h"
#include "uzvBitmapGeometry.h"
#include "uzvEventLog.h"
#include "uzvPictureFiles.h"
#include "uzvSite.h"
#include "uzvTheme.h"

namespace {

// What a snapshot's page says once it has painted at its measured size.
constexpr char kPaintedAlert[] = "thb_painted";

// The page of the off-screen browser: script alerts never show; the snapshot's reports go to
// the browser's owner.
class TOffscreenPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;
  std::function<bool(const QString&)> OnAlert;

 protected:
  void javaScriptAlert(const QUrl&, const QString& msg) override {
    if (!OnAlert || !OnAlert(msg)) LogEvent(QStringLiteral("Off-screen browser alert: ") + msg.left(200));
  }
  bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
  bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
};

// A file name or an address (a file name may carry a query after "?").
QUrl UrlOf(const QString& s) {
  if (s.contains(QLatin1String("://")) || s.startsWith(QLatin1String("about:"))) return QUrl(s);
  const int q = s.indexOf(u'?');
  QUrl url = QUrl::fromLocalFile(q < 0 ? s : s.left(q));
  if (q >= 0) url.setQuery(s.mid(q + 1));
  return url;
}

void WaitProcessingEvents(int ms, const std::function<bool()>& done,
                          QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms && !done()) QApplication::processEvents(flags, 20);
}

// "thumb.large.jpg" gives "thumb.large@2x.jpg".
QString RetinaName(const QString& fileName) {
  const QFileInfo fi(fileName);
  const QString suffix = fi.suffix();
  const QString base = suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
  return base + QStringLiteral("@2x") + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

// The theme's data folder, where the home page's pictures go.
QString ThemeDataDir(TZvSite& site) {
  if (auto* theme = dynamic_cast<TZvTheme*>(site.NewTheme()); theme && theme->IsOpen()) return theme->ThemeDirData();
  return site.DirData() + QStringLiteral("_frame/");
}

} // namespace

TZvOffscreenBrowser::TZvOffscreenBrowser(QWidget* window) : QObject(window), FWindow(window) {
  FTimer = new QTimer(this);
  FTimer->setSingleShot(true);
  // A coarse timer may fire up to 5 % early: the page gets the whole of its wait.
  FTimer->setTimerType(Qt::PreciseTimer);
  connect(FTimer, &QTimer::timeout, this, [this] {
    if (!FJob) return;
    if (FStep == TStep::Measured)
      Painted(true);
    else
      Measured();
  });
}

TZvOffscreenBrowser::~TZvOffscreenBrowser() = default;

void TZvOffscreenBrowser::EnsureView() {
  if (FView) return;
  FView = new QWebEngineView(FWindow);
  FView->setObjectName(QStringLiteral("chrmosr"));
  FView->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  FView->setAttribute(Qt::WA_DontShowOnScreen);
  auto* page = new TOffscreenPage(FView);
  page->OnAlert = [this](const QString& msg) {
    return Alert(msg);
  };
  FView->setPage(page);
  connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
    if (FPreparing || (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus &&
                       info.status() != QWebEngineLoadingInfo::LoadFailedStatus))
      return;
    LoadEnded(info.url().adjusted(QUrl::RemoveFragment), info.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
  });
  FView->resize(FViewWidth, FViewHeight);
  // The view makes its drawing surface with its first page. When that happens in a window
  // that exists already, Qt gives the window a new native window of the surface's kind and
  // maps it, never-shown attribute or not: a frameless window over the program that takes
  // every click. So the first (empty) page loads before the window is made.
  bool blankLoaded = false;
  const auto blank = connect(page, &QWebEnginePage::loadFinished, this, [&blankLoaded] { blankLoaded = true; });
  FPreparing = true;
  FView->load(QUrl(QStringLiteral("about:blank")));
  WaitProcessingEvents(LoadWaitMs, [&blankLoaded] { return blankLoaded; });
  FPreparing = false;
  disconnect(blank);
  FView->show();
}

void TZvOffscreenBrowser::LoadEnded(const QUrl& url, bool ok) {
  if (FJob) {
    // Only the snapshot's own page, once requested, is measured (not the empty page that
    // ended the one before).
    if (FStep != TStep::PageRequested || url != UrlOf(FLastUrl)) return;
    FView->page()->runJavaScript(
        QStringLiteral("$(\"html,body\").css(\"height\",\"auto\").css(\"overflow\",\"hidden\")"));
    FView->page()->runJavaScript(QStringLiteral("alert(\"thb_h:\"+$(\"body\").css(\"height\"));"));
    return;
  }
  // The ends of other loads (an earlier page given up for the print) neither start nor fail it.
  if (!FPrint.Running || url != FPrint.Url) return;
  if (!ok) {
    // A page that did not load is not printed: the print ends as failed.
    QMetaObject::invokeMethod(
        this, [this] { PrintFinished(false); }, Qt::QueuedConnection);
    return;
  }
  TZvSite* site = AppServices().CurrentSite();
  const bool landscape = site && site->FGP_PDFLandscape;
  const QPageLayout layout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  // The PDF comes back in memory and is written in one go: a file of that name stays as it
  // was until the new one is complete, and a failed print leaves no part of one.
  FView->page()->printToPdf(
      [this, file = FPrint.File](const QByteArray& data) {
        QSaveFile out(file);
        const bool written =
            !data.isEmpty() && out.open(QIODevice::WriteOnly) && out.write(data) == data.size() && out.commit();
        // Answered after the browser's call has returned.
        QMetaObject::invokeMethod(
            this, [this, written] { PrintFinished(written); }, Qt::QueuedConnection);
      },
      layout);
}

// --- PDF ---

void TZvOffscreenBrowser::PrintToPDF(const QString& pdfFile, const QString& page) {
  // The one browser is taking a snapshot: the print follows it.
  if (FJob) {
    FPrint.PendingFile = pdfFile;
    FPrint.PendingPage = page;
    return;
  }
  StartPrint(pdfFile, page);
}

void TZvOffscreenBrowser::StartPrint(const QString& pdfFile, const QString& page) {
  EnsureView();
  FPrint.Running = true;
  FPrint.File = pdfFile;
  FPrint.Url = UrlOf(page).adjusted(QUrl::RemoveFragment);
  FView->load(FPrint.Url);
}

void TZvOffscreenBrowser::PrintFinished(bool written) {
  // A second completion without a new request tells nothing.
  if (!FPrint.Running) return;
  FPrint.Running = false;
  if (PrintEnded) PrintEnded(written, FPrint.File);
}

// --- snapshots ---

int TZvOffscreenBrowser::SnapshotHeightFromAlert(const QString& message, int viewHeight, bool* isHeight) {
  const QString tag = QStringLiteral("thb_h:");
  if (isHeight) *isHeight = message.startsWith(tag);
  if (!message.startsWith(tag)) return viewHeight;
  QString h = message.mid(tag.size());
  const int px = h.indexOf(QLatin1String("px"));
  if (px >= 0) h = h.left(px);
  const int dot = h.indexOf(u'.');
  if (dot >= 0) h = h.left(dot);
  bool ok = false;
  const int v = h.trimmed().toInt(&ok);
  return ok && v > viewHeight ? v : viewHeight;
}

bool TZvOffscreenBrowser::Alert(const QString& message) {
  if (!FJob) return false;
  if (message == QLatin1String(kPaintedAlert)) {
    // Answered after the call returns: the page's script waits for this one.
    if (FStep == TStep::Measured) QTimer::singleShot(0, this, [this] { Painted(false); });
    return true;
  }
  bool isHeight = false;
  const int h = SnapshotHeightFromAlert(message, FViewHeight, &isHeight);
  if (!isHeight) return false;
  FViewHeight = h;
  // Also when no height could be read: the page has answered.
  if (FStep == TStep::PageRequested) Measured();
  return true;
}

void TZvOffscreenBrowser::GetUrlSnapshot(const QString& url, const QString& largeFile, const QString& smallFile,
                                         bool retina, int vpW) {
  if (!AppServices().CurrentSite()) return;
  TDVWaitCursor busy;
  bool finished = false;
  StartUrlSnapshot(url, largeFile, smallFile, retina, vpW, [&finished](bool) { finished = true; });
  // Every wait of the snapshot is bounded; this one only stops a stalled browser from holding
  // the caller for ever.
  WaitProcessingEvents(4 * (LoadWaitMs + SettleMs) + 60000, [&finished] { return finished; });
  if (!finished) {
    // The browser never answered: the job is given up, and its end calls nothing here.
    if (FJob) FJob->Done = nullptr;
    Finish(false);
  }
}

void TZvOffscreenBrowser::StartUrlSnapshot(const QString& url, const QString& largeFile, const QString& smallFile,
                                           bool retina, int vpW, std::function<void(bool)> done) {
  TJob job{url, largeFile, smallFile, retina, vpW, std::move(done)};
  if (FJob) {
    FQueue.append(std::move(job));
    return;
  }
  TZvSite* site = AppServices().CurrentSite();
  if (!site) {
    if (job.Done) job.Done(false);
    return;
  }
  FJob = std::make_unique<TJob>(std::move(job));
  bool started = false;
  // Whatever ends the start early ends the job.
  struct TEndUnlessStarted {
    TZvOffscreenBrowser* b;
    bool& started;
    ~TEndUnlessStarted() {
      if (!started) b->Finish(false);
    }
  } endUnlessStarted{this, started};

  QString address = FJob->Url;
  if (address.isEmpty()) {
    if (!RenderHomePage) {
      LogEvent(QStringLiteral("Snapshot skipped: no page renderer"));
      return;
    }
    // The home page is rendered in "preview" mode for a snapshot; the site is back in its own
    // mode as soon as the page is written.
    struct TModeBack {
      TZvSite* s;
      QString mode;
      ~TModeBack() {
        s->FGP_4Snapshot = false;
        s->SetMode(mode);
      }
    } modeBack{site, site->FGP_mode};
    site->FGP_4Snapshot = true;
    site->SetMode(QStringLiteral("preview"));
    address = RenderHomePage(*site);
    if (address.isEmpty()) {
      LogEvent(QStringLiteral("Snapshot skipped: the home page was not rendered"));
      return;
    }
  }
  // Never a cached copy.
  address += (address.contains(u'?') ? QStringLiteral("&") : QStringLiteral("?")) + QStringLiteral("dummy=") +
             RandomAlphaNum(6);
  FLastUrl = address;
  FViewWidth = FJob->Width > 0 ? FJob->Width : 1280;
  FViewHeight = 960;

  EnsureView();
  if (!FJob) return;
  FView->resize(FViewWidth, FViewHeight);
  started = true;
  FStep = TStep::PageRequested;
  FView->load(UrlOf(address));
  // Until the page reports its height, at most the load limit.
  FTimer->start(LoadWaitMs);
}

void TZvOffscreenBrowser::Measured() {
  if (!FJob || FStep != TStep::PageRequested) return;
  FStep = TStep::Measured;
  if (FView->height() != FViewHeight) FView->resize(FViewWidth, FViewHeight);
  // At most the settle time from here.
  FTimer->start(SettleMs);
  AskForPaintReport();
}

void TZvOffscreenBrowser::AskForPaintReport() {
  // The page says when it has painted at its measured size: its fonts ready, then two frames
  // (the second begins once the first has gone to the screen).
  FView->page()->runJavaScript(
      QStringLiteral(
          "(function(){var f=function(){requestAnimationFrame(function(){requestAnimationFrame(function(){"
          "alert(\"%1\");});});};if(document.fonts&&document.fonts.ready)document.fonts.ready.then(f,f);else f();})();")
          .arg(QLatin1String(kPaintedAlert)));
}

void TZvOffscreenBrowser::Painted(bool waitOver) {
  if (!FJob || FStep != TStep::Measured) return;
  // What the view shows once the page has painted; taken when two reports in a row show the
  // same (the view has caught up with the page), or when the settle time is over.
  QImage shown = FView->grab().toImage();
  if (!waitOver && (FShown.isNull() || shown != FShown)) {
    FShown = shown;
    AskForPaintReport();
    return;
  }
  FTimer->stop();
  FShown = QImage();
  const TJob& job = *FJob;
  bool written = false;
  try {
    QImage picture = shown;
    // The top of the page in a 4:3 frame.
    const int w = picture.width();
    picture = picture.copy(QRect(0, 0, w, w * 3 / 4).intersected(picture.rect()));
    if (picture.isNull()) {
      LogEvent(QStringLiteral("Snapshot: nothing painted"));
    } else {
      written = true;
      const auto save = [&](const QString& fileName, int retinaWidth, int width) {
        if (fileName.isEmpty()) return;
        if (job.Retina && job.Width == 0) {
          ResizeBitmap32(picture, retinaWidth, picture.height(), QStringLiteral("TDraftResampler"));
          SavePictureFile(picture, RetinaName(fileName));
        }
        if (job.Width == 0) ResizeBitmap32(picture, width, picture.height(), QStringLiteral("TDraftResampler"));
        SavePictureFile(picture, fileName);
      };
      save(job.Large, 1024, 512);
      save(job.Small, 512, 256);
    }
  } catch (const std::exception& e) {
    written = false;
    LogEvent(QStringLiteral("[EX] %1 (snapshot)").arg(QString::fromLocal8Bit(e.what())));
  }
  Finish(written);
}

void TZvOffscreenBrowser::Finish(bool written) {
  if (!FJob) return;
  FTimer->stop();
  const std::function<void(bool)> done = std::move(FJob->Done);
  FJob.reset();
  FShown = QImage();
  FStep = TStep::Idle;
  if (FView) FView->load(QUrl(QStringLiteral("about:blank")));
  if (done) done(written);
  // What waited for this snapshot: the next snapshot, else a print.
  if (!FQueue.isEmpty()) {
    TJob next = FQueue.takeFirst();
    QMetaObject::invokeMethod(
        this,
        [this, next = std::move(next)]() mutable {
          StartUrlSnapshot(next.Url, next.Large, next.Small, next.Retina, next.Width, std::move(next.Done));
        },
        Qt::QueuedConnection);
  } else if (!FPrint.PendingFile.isEmpty()) {
    const QString file = std::exchange(FPrint.PendingFile, {});
    const QString page = std::exchange(FPrint.PendingPage, {});
    QMetaObject::invokeMethod(
        this, [this, file, page] { PrintToPDF(file, page); }, Qt::QueuedConnection);
  }
}

// --- the home page's pictures of a save ---

void TZvOffscreenBrowser::AfterSave(bool force) {
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  if (!force && QFileInfo::exists(ThemeDataDir(*site) + QStringLiteral("thumb.large.jpg"))) return;
  FHomeForced = FHomeForced || force;
  if (FHome != THome::None) return;
  FHome = THome::Queued;
  QTimer::singleShot(0, this, [this] { RunQueuedHome(); });
}

void TZvOffscreenBrowser::RunQueuedHome() {
  if (FHome != THome::Queued) return;
  // Only once the window is free, nor during a print or another snapshot. Asked again later.
  if ((WindowBusy && WindowBusy()) || FPrint.Running || FJob) {
    QTimer::singleShot(250, this, [this] { RunQueuedHome(); });
    return;
  }
  StartHome();
}

void TZvOffscreenBrowser::StartHome() {
  const bool force = std::exchange(FHomeForced, false);
  FHome = THome::None;
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  // The site open now is the one asked about (or another that also lacks its pictures).
  const QString dir = ThemeDataDir(*site);
  if (!force && QFileInfo::exists(dir + QStringLiteral("thumb.large.jpg"))) return;
  QDir().mkpath(dir);
  FHome = THome::Running;
  try {
    StartUrlSnapshot(QString(), dir + QStringLiteral("thumb.large.jpg"), dir + QStringLiteral("thumb.jpg"), false, 0,
                     [this](bool) { FHome = THome::None; });
  } catch (const std::exception& e) {
    // The site is saved; only its pictures are missing, and the next save tries again.
    FHome = THome::None;
    LogEvent(QStringLiteral("[EX] %1 (snapshot)").arg(QString::fromLocal8Bit(e.what())));
  }
}

void TZvOffscreenBrowser::TakeDueHomePictures() {
  if (FHome == THome::None) return;
  TDVWaitCursor busy;
  // The user's clicks and keys wait meanwhile (the site is about to close).
  const auto input = QEventLoop::ExcludeUserInputEvents;
  const int bound = 4 * (LoadWaitMs + SettleMs) + 60000;
  // A print or another snapshot under way goes first; the pictures follow at once.
  WaitProcessingEvents(
      bound, [this] { return !FPrint.Running && !FJob; }, input);
  if (FHome == THome::Queued && !FPrint.Running && !FJob) StartHome();
  WaitProcessingEvents(
      bound, [this] { return FHome == THome::None; }, input);
  if (FHome == THome::Running) {
    // The browser never answered: the pictures are given up for this time.
    if (FJob) FJob->Done = nullptr;
    Finish(false);
    FHome = THome::None;
  }
}
