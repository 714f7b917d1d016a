// The off-screen browser of the main window: a browser view that is never shown on screen,
// which prints pages to PDF and takes the snapshots of pages (the theme's thumbnails of the
// home page). Both services drive the one browser; the main thread waits for it while it
// processes events, every wait bounded.
#include "fzvMainForm.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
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
#include "uzvEventLog.h"
#include "uzvPictureFiles.h"
#include "uzvSite.h"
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
  // A save makes the home page's thumbnails once, when the theme has none.
  FTakeSnapshot = [this](bool bSkipSnapshot) {
    TZvSite* site = CurrentSite();
    if (!site) return;
    const QString dir = ThemeDataDir(*site);
    if (!bSkipSnapshot && QFileInfo::exists(dir + QStringLiteral("thumb.large.jpg"))) return;
    QDir().mkpath(dir);
    try {
      GetUrlSnapshot(QString(), dir + QStringLiteral("thumb.large.jpg"), dir + QStringLiteral("thumb.jpg"), false, 0);
    } catch (const std::exception& e) {
      // The site is saved; only its thumbnails are missing, and the next save tries again.
      LogEvent(QStringLiteral("[EX] %1 (snapshot)").arg(QString::fromLocal8Bit(e.what())));
    }
  };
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
  EnsureOffscreenBrowser();
  PdfPrintPending = true;
  FPDFFilename = PDFFilename;
  FPrintURLSrc = URLFilename;
  PrintUrl = UrlOf(URLFilename).adjusted(QUrl::RemoveFragment);
  chrmosr->load(PrintUrl);
}

void TZvMainForm::chrmosrLoadEnd(bool ok) {
  if (SnapshotActive) {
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
  bool isHeight = false;
  const int h = SnapshotHeightFromAlert(message, SnapshotViewHeight, &isHeight);
  if (!SnapshotActive || !isHeight) return false;
  SnapshotViewHeight = h;
  // Also when no height could be read: the page has answered.
  FCrmTag = 999;
  return true;
}

void TZvMainForm::GetUrlSnapshot(const QString& AUrl, const QString& AThumbFN, int vpW) {
  GetUrlSnapshot(AUrl, AThumbFN, QString(), false, vpW);
}

void TZvMainForm::GetUrlSnapshot(const QString& AUrl, const QString& ALargeThumbFN, const QString& ASmallThumbFN,
                                 bool bRetinaSupport, int vpW) {
  TZvSite* site = CurrentSite();
  if (!site) return;
  SnapshotActive = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  site->FGP_4Snapshot = true;
  bool modeRemembered = false;
  QString oldMode;
  // The clean-up runs however the work ends.
  struct Cleanup {
    TZvMainForm* w;
    bool& remembered;
    QString& mode;
    ~Cleanup() {
      w->FCrmTag = 0;
      SnapshotActive = false;
      if (w->chrmosr) w->chrmosr->load(QUrl(QStringLiteral("about:blank")));
      if (TZvSite* s = w->CurrentSite()) {
        s->FGP_4Snapshot = false;
        if (remembered) s->SetMode(mode);
      }
      QApplication::restoreOverrideCursor();
    }
  } cleanup{this, modeRemembered, oldMode};

  QString url = AUrl;
  if (url.isEmpty()) {
    if (!FRenderHomePage) {
      LogEvent(QStringLiteral("Snapshot skipped: no page renderer"));
      return;
    }
    oldMode = site->FGP_mode;
    modeRemembered = true;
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
  SnapshotViewWidth = vpW > 0 ? vpW : 1280;
  SnapshotViewHeight = 960;

  EnsureOffscreenBrowser();
  FCrmResized = false;
  chrmosr->resize(SnapshotViewWidth, SnapshotViewHeight);
  WaitProcessingEvents(FSnapshotLoadWaitMs, [this] { return chrmosr->size() == QSize(SnapshotViewWidth, SnapshotViewHeight); });
  FCrmResized = true;

  QElapsedTimer t;
  t.start();
  chrmosr->load(UrlOf(url));
  FCrmTag = 1;
  // Until the page reports its height, at most the load limit.
  WaitProcessingEvents(FSnapshotLoadWaitMs, [this] { return FCrmTag == 999; });
  if (chrmosr->height() != SnapshotViewHeight) chrmosr->resize(SnapshotViewWidth, SnapshotViewHeight);
  // Late paints.
  WaitProcessingEvents(FSnapshotSettleMs);

  QImage picture = chrmosr->grab().toImage();
  // The top of the page in a 4:3 frame.
  const int w = picture.width();
  picture = picture.copy(QRect(0, 0, w, w * 3 / 4).intersected(picture.rect()));
  if (picture.isNull()) {
    LogEvent(QStringLiteral("Snapshot: nothing painted"));
    return;
  }
  const auto save = [&](const QString& fileName, int retinaWidth, int width) {
    if (fileName.isEmpty()) return;
    if (bRetinaSupport && vpW == 0) {
      ResizeBitmap32(picture, retinaWidth, picture.height(), QStringLiteral("TDraftResampler"));
      SavePictureFile(picture, RetinaName(fileName));
    }
    if (vpW == 0) ResizeBitmap32(picture, width, picture.height(), QStringLiteral("TDraftResampler"));
    SavePictureFile(picture, fileName);
  };
  save(ALargeThumbFN, 1024, 512);
  save(ASmallThumbFN, 512, 256);
}
