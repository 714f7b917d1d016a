// The off-screen browser of the main window: a browser view that is never shown on screen,
// which prints pages to PDF and takes the snapshots of pages (the theme's thumbnails of the
// home page). Both services drive the one browser; the main thread waits for it while it
// processes events, every wait bounded.
#include "fzvMainForm.h"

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

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVNames.h"
#include "uzvBitmapGeometry.h"
#include "uzvApplication.h"
#include "uzvEventLog.h"
#include "uzvPictureFiles.h"
#include "uzvSite.h"
#include "uzvSiteBuildRunner.h"
#include "uzvTheme.h"

namespace {

// Program-wide state of the off-screen browser (main thread only: Qt delivers the browser's
// events there).
bool SnapshotActive = false;
bool PdfPrintPending = false;
int SnapshotViewWidth = 1280;
int SnapshotViewHeight = 960;
// The page a PDF print loads: the ends of other loads (an earlier page given up for it) do
// not start or fail the print.
QUrl PrintUrl;
// The browser's first, empty page is loading (it neither starts nor ends a print or snapshot).
bool BrowserPreparing = false;
// A print asked for while a snapshot ran: its PDF file and page, started at the snapshot's end.
QPair<QString, QString> PendingPrint;
// What a snapshot's page says once it has painted at its measured size.
constexpr char kPaintedAlert[] = "thb_painted";

// The page of the off-screen browser: script alerts never show; the body-height report of a
// snapshot goes to the main window.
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

void WaitProcessingEvents(int ms, const std::function<bool()>& done = nullptr) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms && !(done && done())) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// "thumb.large.jpg" gives "thumb.large@2x.jpg".
QString RetinaName(const QString& fileName) {
  const QFileInfo fi(fileName);
  const QString suffix = fi.suffix();
  const QString base = suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
  return base + QStringLiteral("@2x") + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

// Replaces the first "%s" of text.
QString FillFirst(QString text, const QString& value) {
  const int i = text.indexOf(QLatin1String("%s"));
  if (i >= 0) text.replace(i, 2, value);
  return text;
}

QString ThemeDataDir(TZvSite& site) {
  if (auto* theme = dynamic_cast<TZvTheme*>(site.NewTheme()); theme && theme->IsOpen()) return theme->ThemeDirData();
  return site.DirData() + QStringLiteral("_frame/");
}

} // namespace

void TZvMainForm::InitOffscreenServices() {
  FSnapshotTimer = new QTimer(this);
  FSnapshotTimer->setSingleShot(true);
  connect(FSnapshotTimer, &QTimer::timeout, this, [this] {
    if (!FSnapshotJob) return;
    if (FCrmTag == 999)
      SnapshotPainted(true);
    else
      SnapshotMeasured();
  });
  // A save makes the home page's thumbnails once, when the theme has none; they are taken
  // after the save, never while the user waits for it.
  FTakeSnapshot = [this](bool bSkipSnapshot) {
    TZvSite* site = CurrentSite();
    if (!site) return;
    if (!bSkipSnapshot && QFileInfo::exists(ThemeDataDir(*site) + QStringLiteral("thumb.large.jpg"))) return;
    QueueHomeSnapshot(bSkipSnapshot);
  };
}

void TZvMainForm::QueueHomeSnapshot(bool force) {
  FHomeSnapshotForced = FHomeSnapshotForced || force;
  if (FHomeSnapshotQueued) return;
  FHomeSnapshotQueued = true;
  QTimer::singleShot(0, this, [this] { RunQueuedHomeSnapshot(); });
}

void TZvMainForm::RunQueuedHomeSnapshot() {
  if (!FHomeSnapshotQueued) return;
  // Only from the top-level event loop, never inside other work that lets events through (a
  // button's handler, a save, a build, a publication, a modal window, a busy cursor, a disabled
  // window), nor during a print or another snapshot. Asked again later.
  if (TZvApplication::EventDepth() > 1 || SaveRunning() || FPublishing || IsSiteBuildRunning() ||
      QApplication::activeModalWidget() || QApplication::overrideCursor() || !isEnabled() || PdfPrintPending ||
      FSnapshotJob) {
    QTimer::singleShot(250, this, [this] { RunQueuedHomeSnapshot(); });
    return;
  }
  FHomeSnapshotQueued = false;
  const bool force = std::exchange(FHomeSnapshotForced, false);
  TZvSite* site = CurrentSite();
  if (!site) return;
  // The site open now is the one asked about (or another that also lacks its pictures).
  const QString dir = ThemeDataDir(*site);
  if (!force && QFileInfo::exists(dir + QStringLiteral("thumb.large.jpg"))) return;
  QDir().mkpath(dir);
  FHomeSnapshotRunning = true;
  try {
    StartUrlSnapshot(QString(), dir + QStringLiteral("thumb.large.jpg"), dir + QStringLiteral("thumb.jpg"), false, 0,
                     [this](bool) { FHomeSnapshotRunning = false; });
  } catch (const std::exception& e) {
    // The site is saved; only its thumbnails are missing, and the next save tries again.
    FHomeSnapshotRunning = false;
    LogEvent(QStringLiteral("[EX] %1 (snapshot)").arg(QString::fromLocal8Bit(e.what())));
  }
}

void TZvMainForm::EnsureOffscreenBrowser() {
  if (chrmosr) return;
  chrmosr = new QWebEngineView(this);
  chrmosr->setObjectName(QStringLiteral("chrmosr"));
  chrmosr->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  chrmosr->setAttribute(Qt::WA_DontShowOnScreen);
  auto* page = new TOffscreenPage(chrmosr);
  page->OnAlert = [this](const QString& msg) { return chrmosrJsdialog(msg); };
  chrmosr->setPage(page);
  connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
    if (BrowserPreparing ||
        (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus &&
         info.status() != QWebEngineLoadingInfo::LoadFailedStatus))
      return;
    if (!SnapshotActive && PdfPrintPending && info.url().adjusted(QUrl::RemoveFragment) != PrintUrl) return;
    if (SnapshotActive && info.url().adjusted(QUrl::RemoveFragment) != UrlOf(FSnapshotUrl)) return;
    chrmosrLoadEnd(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
  });
  connect(page, &QWebEnginePage::pdfPrintingFinished, this, &TZvMainForm::chrmosrPdfPrintFinished);
  chrmosr->resize(SnapshotViewWidth, SnapshotViewHeight);
  // The view makes its drawing surface with its first page. When that happens in a window
  // that exists already, Qt gives the window a new native window of the surface's kind and
  // maps it, never-shown attribute or not: a frameless window over the program that takes
  // every click. So the first (empty) page loads before the window is made.
  bool blankLoaded = false;
  const auto blank = connect(page, &QWebEnginePage::loadFinished, this, [&blankLoaded] { blankLoaded = true; });
  BrowserPreparing = true;
  chrmosr->load(QUrl(QStringLiteral("about:blank")));
  WaitProcessingEvents(FSnapshotLoadWaitMs, [&blankLoaded] { return blankLoaded; });
  BrowserPreparing = false;
  disconnect(blank);
  chrmosr->show();
}

// --- PDF ---

void TZvMainForm::PrintToPDF(const QString& PDFFilename, const QString& URLFilename) {
  // The one browser is taking a snapshot: the print follows it.
  if (FSnapshotJob) {
    PendingPrint = {PDFFilename, URLFilename};
    return;
  }
  EnsureOffscreenBrowser();
  PdfPrintPending = true;
  FPDFFilename = PDFFilename;
  FPrintURLSrc = URLFilename;
  PrintUrl = UrlOf(URLFilename).adjusted(QUrl::RemoveFragment);
  chrmosr->load(PrintUrl);
}

void TZvMainForm::chrmosrLoadEnd(bool ok) {
  if (SnapshotActive) {
    // Only the snapshot's own page is measured (not the empty page that ended the one before).
    if (FCrmTag != 1) return;
    chrmosr->page()->runJavaScript(QStringLiteral("$(\"html,body\").css(\"height\",\"auto\").css(\"overflow\",\"hidden\")"));
    chrmosr->page()->runJavaScript(QStringLiteral("alert(\"thb_h:\"+$(\"body\").css(\"height\"));"));
    return;
  }
  if (!PdfPrintPending) return;
  if (!ok) {
    // A page that did not load is not printed: the print ends as failed.
    PdfPrintPending = false;
    QMetaObject::invokeMethod(this, [this] { WMPdfPrintDone(0); }, Qt::QueuedConnection);
    return;
  }
  TZvSite* site = CurrentSite();
  const bool landscape = site && site->FGP_PDFLandscape;
  const QPageLayout layout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  // The PDF comes back in memory and is written in one go: a file of that name stays as it
  // was until the new one is complete, and a failed print leaves no part of one.
  chrmosr->page()->printToPdf(
      [this, file = FPDFFilename](const QByteArray& data) {
        QSaveFile out(file);
        const bool ok = !data.isEmpty() && out.open(QIODevice::WriteOnly) && out.write(data) == data.size() && out.commit();
        chrmosrPdfPrintFinished(file, ok);
      },
      layout);
}

void TZvMainForm::chrmosrPdfPrintFinished(const QString& filePath, bool success) {
  (void)filePath;
  // A second completion without a new request posts nothing.
  if (!PdfPrintPending) return;
  PdfPrintPending = false;
  const int done = success ? 1 : 0;
  QMetaObject::invokeMethod(this, [this, done] { WMPdfPrintDone(done); }, Qt::QueuedConnection);
}

void TZvMainForm::WMPdfPrintDone(int WParam) {
  ShowPdfProgressAnimation(false, QString());
  const QFileInfo fi(FPDFFilename);
  if (WParam == 0 || !fi.exists()) {
    const QString name = QStringLiteral("<b>") + QDir::toNativeSeparators(fi.absoluteFilePath()).toHtmlEscaped() + QStringLiteral("</b>");
    SMEMessageDlg(mtError, FillFirst(ZvTr("The PDF file %s could not be created."), name));
    return;
  }
  QString folder = QDir::toNativeSeparators(fi.absolutePath());
  if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
  const QString text =
      FillFirst(ZvTr("File %s successfully created in your directory:"), QStringLiteral("<b>") + fi.fileName().toHtmlEscaped() + QStringLiteral("</b>")) +
      QStringLiteral("<br><b>") + folder.toHtmlEscaped() + QStringLiteral("</b><br><br>") +
      FillFirst(FillFirst(ZvTr("Click \"%s\" to open the file, otherwise \"%s\""), ZvTr("OK")), ZvTr("Cancel"));
  if (SMEConfirm(text, smeOkCancel) == mrOk && !OpenInBrowser(FPDFFilename, false)) ReportNotOpened(fi.absolutePath() + u'/');
}

// --- snapshots ---

int TZvMainForm::SnapshotHeightFromAlert(const QString& message, int viewHeight, bool* isHeight) {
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

bool TZvMainForm::chrmosrJsdialog(const QString& message) {
  if (!SnapshotActive) return false;
  if (message == QLatin1String(kPaintedAlert)) {
    // Answered after the call returns: the page's script waits for this one.
    if (FCrmTag == 999) QTimer::singleShot(0, this, [this] { SnapshotPainted(false); });
    return true;
  }
  bool isHeight = false;
  const int h = SnapshotHeightFromAlert(message, SnapshotViewHeight, &isHeight);
  if (!isHeight) return false;
  SnapshotViewHeight = h;
  // Also when no height could be read: the page has answered.
  if (FCrmTag == 1) SnapshotMeasured();
  return true;
}

bool TZvMainForm::SnapshotRunning() const { return FSnapshotJob != nullptr; }

void TZvMainForm::GetUrlSnapshot(const QString& AUrl, const QString& AThumbFN, int vpW) {
  GetUrlSnapshot(AUrl, AThumbFN, QString(), false, vpW);
}

void TZvMainForm::GetUrlSnapshot(const QString& AUrl, const QString& ALargeThumbFN, const QString& ASmallThumbFN,
                                 bool bRetinaSupport, int vpW) {
  if (!CurrentSite()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  bool finished = false;
  StartUrlSnapshot(AUrl, ALargeThumbFN, ASmallThumbFN, bRetinaSupport, vpW, [&finished](bool) { finished = true; });
  // Every wait of the snapshot is bounded; this one only stops a stalled browser from holding
  // the caller for ever.
  WaitProcessingEvents(4 * (FSnapshotLoadWaitMs + FSnapshotSettleMs) + 60000, [&finished] { return finished; });
  QApplication::restoreOverrideCursor();
  if (!finished) {
    // The browser never answered: the job is given up, and its end calls nothing here.
    if (FSnapshotJob) FSnapshotJob->Done = nullptr;
    FinishSnapshot(false);
  }
}

void TZvMainForm::StartUrlSnapshot(const QString& AUrl, const QString& ALargeThumbFN, const QString& ASmallThumbFN,
                                   bool bRetinaSupport, int vpW, std::function<void(bool)> done) {
  TSnapshotJob job{AUrl, ALargeThumbFN, ASmallThumbFN, bRetinaSupport, vpW, std::move(done)};
  if (FSnapshotJob) {
    FSnapshotQueue.append(std::move(job));
    return;
  }
  TZvSite* site = CurrentSite();
  if (!site) {
    if (job.Done) job.Done(false);
    return;
  }
  FSnapshotJob = std::make_unique<TSnapshotJob>(std::move(job));
  SnapshotActive = true;
  bool started = false;
  // Whatever ends the start early ends the job.
  struct TEndUnlessStarted {
    TZvMainForm* w;
    bool& started;
    ~TEndUnlessStarted() {
      if (!started) w->FinishSnapshot(false);
    }
  } endUnlessStarted{this, started};

  QString url = FSnapshotJob->Url;
  if (url.isEmpty()) {
    if (!FRenderHomePage) {
      LogEvent(QStringLiteral("Snapshot skipped: no page renderer"));
      return;
    }
    // The home page is rendered in "preview" mode for a snapshot; the site is back in its own
    // mode as soon as the page is written.
    const QString oldMode = site->FGP_mode;
    struct TModeBack {
      TZvSite* s;
      QString mode;
      ~TModeBack() {
        s->FGP_4Snapshot = false;
        s->SetMode(mode);
      }
    } modeBack{site, oldMode};
    site->FGP_4Snapshot = true;
    site->SetMode(QStringLiteral("preview"));
    url = FRenderHomePage(*site);
    if (url.isEmpty()) {
      LogEvent(QStringLiteral("Snapshot skipped: the home page was not rendered"));
      return;
    }
  }
  // Never a cached copy.
  url += (url.contains(u'?') ? QStringLiteral("&") : QStringLiteral("?")) + QStringLiteral("dummy=") + RandomAlphaNum(6);
  FSnapshotUrl = url;
  SnapshotViewWidth = FSnapshotJob->Width > 0 ? FSnapshotJob->Width : 1280;
  SnapshotViewHeight = 960;

  EnsureOffscreenBrowser();
  if (!FSnapshotJob) return;
  FCrmResized = false;
  chrmosr->resize(SnapshotViewWidth, SnapshotViewHeight);
  FCrmResized = true;
  started = true;
  chrmosr->load(UrlOf(url));
  FCrmTag = 1;
  // Until the page reports its height, at most the load limit.
  FSnapshotTimer->start(FSnapshotLoadWaitMs);
}

void TZvMainForm::SnapshotMeasured() {
  if (!FSnapshotJob || FCrmTag == 999) return;
  FCrmTag = 999;
  if (chrmosr->height() != SnapshotViewHeight) chrmosr->resize(SnapshotViewWidth, SnapshotViewHeight);
  // At most the settle time from here.
  FSnapshotTimer->start(FSnapshotSettleMs);
  AskForPaintReport();
}

void TZvMainForm::AskForPaintReport() {
  // The page says when it has painted at its measured size: its fonts ready, then two frames
  // (the second begins once the first has gone to the screen).
  chrmosr->page()->runJavaScript(
      QStringLiteral(
          "(function(){var f=function(){requestAnimationFrame(function(){requestAnimationFrame(function(){"
          "alert(\"%1\");});});};if(document.fonts&&document.fonts.ready)document.fonts.ready.then(f,f);else f();})();")
          .arg(QLatin1String(kPaintedAlert)));
}

void TZvMainForm::SnapshotPainted(bool waitOver) {
  if (!FSnapshotJob || FCrmTag != 999) return;
  // What the view shows once the page has painted; taken when two reports in a row show the
  // same (the view has caught up with the page), or when the settle time is over.
  QImage shown = chrmosr->grab().toImage();
  if (!waitOver && (FSnapshotShown.isNull() || shown != FSnapshotShown)) {
    FSnapshotShown = shown;
    AskForPaintReport();
    return;
  }
  FSnapshotTimer->stop();
  FCrmTag = 0;
  FSnapshotShown = QImage();
  TSnapshotJob& job = *FSnapshotJob;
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
  FinishSnapshot(written);
}

void TZvMainForm::FinishSnapshot(bool written) {
  if (!FSnapshotJob) return;
  if (FSnapshotTimer) FSnapshotTimer->stop();
  const std::function<void(bool)> done = std::move(FSnapshotJob->Done);
  FSnapshotJob.reset();
  FSnapshotShown = QImage();
  FCrmTag = 0;
  SnapshotActive = false;
  if (chrmosr) chrmosr->load(QUrl(QStringLiteral("about:blank")));
  if (done) done(written);
  // What waited for this snapshot: the next snapshot, else a print.
  if (!FSnapshotQueue.isEmpty()) {
    TSnapshotJob next = FSnapshotQueue.takeFirst();
    QMetaObject::invokeMethod(
        this,
        [this, next = std::move(next)]() mutable {
          StartUrlSnapshot(next.Url, next.Large, next.Small, next.Retina, next.Width, std::move(next.Done));
        },
        Qt::QueuedConnection);
  } else if (!PendingPrint.first.isEmpty()) {
    const auto print = std::exchange(PendingPrint, {});
    QMetaObject::invokeMethod(
        this, [this, print] { PrintToPDF(print.first, print.second); }, Qt::QueuedConnection);
  }
}
