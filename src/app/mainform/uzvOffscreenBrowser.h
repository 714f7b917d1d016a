// The main window's off-screen browser: a browser view never shown on screen that prints
// pages to PDF and takes snapshots of pages, among them the home page's pictures of the theme
// ("thumb.large.jpg" and "thumb.jpg") that a save asks for. It owns the browser and every
// state of its two services; the window gives it what it needs of the window.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtGui/QImage>

#include <functional>
#include <memory>

class QTimer;
class QWebEngineView;
class QWidget;
class TZvSite;

class TZvOffscreenBrowser : public QObject {
  Q_OBJECT
 public:
  // window: the window the browser's view belongs to (never shown).
  explicit TZvOffscreenBrowser(QWidget* window);
  ~TZvOffscreenBrowser() override;

  // --- what it needs of the window ---
  // Renders the home page of the site in its current mode and gives the file written; without
  // it a home page snapshot is skipped.
  std::function<QString(TZvSite& site)> RenderHomePage;
  // Whether the window holds other work now (a save, build, publication, modal window, busy
  // cursor): a home page snapshot after a save waits for the window to be free.
  std::function<bool()> WindowBusy;
  // A print has ended: written, and the PDF file.
  std::function<void(bool written, const QString& pdfFile)> PrintEnded;

  // --- PDF ---
  // Prints the page (a file name or an address) into the PDF file; returns at once, the end
  // comes through PrintEnded. A print asked for while a snapshot runs starts after it.
  void PrintToPDF(const QString& pdfFile, const QString& page);
  bool PrintRunning() const { return FPrint.Running; }

  // --- snapshots ---
  // Renders the page at a viewport of vpW x 960 pixels (vpW 0: 1280 wide and the standard
  // picture sizes) and saves the top of it, in 4:3, as the pictures named (either may be
  // empty). An empty address renders the home page in "preview" mode. Returns when done.
  void GetUrlSnapshot(const QString& url, const QString& largeFile, const QString& smallFile, bool retina, int vpW);
  // The same without waiting: done (true when the pictures were written) is called once the
  // page has reported its paint, or its waits have run out. One asked for while another runs
  // starts after it.
  void StartUrlSnapshot(const QString& url, const QString& largeFile, const QString& smallFile, bool retina, int vpW,
                        std::function<void(bool written)> done = nullptr);
  bool SnapshotRunning() const { return FJob != nullptr; }

  // --- the home page's pictures of a save ---
  // After a save: when the theme has no pictures yet (or force), they are taken once the
  // window is free, never while the user waits for the save.
  void AfterSave(bool force);
  // Takes home page pictures a save asked for and not yet taken now, and waits for them (a
  // site about to close, an archive about to be made); nothing when none is due.
  void TakeDueHomePictures();
  bool HomePicturesDue() const { return FHome != THome::None; }

  // The steps of a snapshot: idle, its page requested, its page measured (then it waits for
  // the page's report that it has painted).
  enum class TStep { Idle, PageRequested, Measured };
  TStep Step() const { return FStep; }
  // Where the pictures of a save stand: none due, waiting for the window to be free, being taken.
  enum class THome { None, Queued, Running };

  // The browser, once a print or snapshot made it.
  QWebEngineView* View() const { return FView; }
  // The address the last snapshot loaded (with its cache breaker).
  QString LastSnapshotUrl() const { return FLastUrl; }
  // The bounds of a snapshot's waits, in milliseconds: for the page's height, then for the
  // page's report that it has painted (a page that reports earlier is taken at once).
  int LoadWaitMs = 5000;
  int SettleMs = 2000;

  // The body height an alert "thb_h:<height>px" reports: its integer part when it is larger
  // than viewHeight, else viewHeight. isHeight tells whether it was such an alert.
  static int SnapshotHeightFromAlert(const QString& message, int viewHeight, bool* isHeight = nullptr);

 private:
  struct TJob {
    QString Url, Large, Small;
    bool Retina = false;
    int Width = 0;
    std::function<void(bool)> Done;
  };
  void EnsureView();
  void LoadEnded(const QUrl& url, bool ok);
  bool Alert(const QString& message);
  void StartPrint(const QString& pdfFile, const QString& page);
  void PrintFinished(bool written);
  void Measured();
  void AskForPaintReport();
  void Painted(bool waitOver);
  void Finish(bool written);
  void RunQueuedHome();
  void StartHome();

  QPointer<QWidget> FWindow;
  QWebEngineView* FView = nullptr;
  QTimer* FTimer = nullptr;
  // The browser's first, empty page is loading (it neither starts nor ends a print or snapshot).
  bool FPreparing = false;

  struct TPrint {
    bool Running = false;
    QString File;
    QUrl Url;
    // A print asked for while a snapshot ran: its file and page, started at the snapshot's end.
    QString PendingFile, PendingPage;
  } FPrint;

  std::unique_ptr<TJob> FJob;
  QList<TJob> FQueue;
  TStep FStep = TStep::Idle;
  int FViewWidth = 1280;
  int FViewHeight = 960;
  QString FLastUrl;
  // What the view showed at the page's last paint report.
  QImage FShown;

  THome FHome = THome::None;
  bool FHomeForced = false;
};
