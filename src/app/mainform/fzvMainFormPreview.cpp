// The preview build with the opening of its result, the publication badge of the step
// toolbar, the automatic publication timer and the toolbar's progress indicators.
#include "fzvMainForm.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTime>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "fzvDataModule.h"
#include "fzvMainFrameSiteProps.h"
#include "fzvMainFrameStart.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvDirectories.h"
#include "uzvEventLog.h"
#include "uzvMainFormFrameCommands.h"
#include "uzvPageNames.h"
#include "uzvSite.h"
#include "uzvSiteBuildWindow.h"
#include "uzvTopicList.h"
#include "uzvViewerLaunch.h"
#include "uzvFrameIds.h"

namespace {

// The button belongs to parent and starts hidden; ShowPubStatus decides which badge appears.
// Without DataModule1 it has no icon but still works as a button.
QToolButton* MakeBadgePicture(QWidget* parent, const char* name, const char* icon) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoRaise(true);
  b->setCursor(Qt::PointingHandCursor);
  b->setIconSize(QSize(48, 48));
  if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 48));
  b->resize(64, 64);
  b->hide();
  return b;
}

} // namespace

// --- toolbar indicators ---

void TZvMainForm::InitPubStatus() {
  // Must run before ShowPubStatus, ShowPdfProgressAnimation or the publication timer's handler,
  // which use the widgets and the timer made here without a null check.
  QWidget* panel = pnlToolbar->pnlPubstatus;
  panel->resize(qMin(96, pnlToolbar->width()), 64);
  imgPubstatusRunning = MakeBadgePicture(panel, "imgPubstatusRunning", "cloud-upload-outline");
  imgPubstatusSuccess = MakeBadgePicture(panel, "imgPubstatusSuccess", "cloud-check-outline");
  imgPubstatusError = MakeBadgePicture(panel, "imgPubstatusError", "cloud-alert-outline");
  // Each lambda keeps its own copy of w, so imgPubstatusClick gets the clicked badge as Sender and
  // can tell the running one from the finished ones.
  for (QWidget* w : {imgPubstatusRunning, imgPubstatusSuccess, imgPubstatusError})
    connect(static_cast<QToolButton*>(w), &QToolButton::clicked, this, [this, w] { imgPubstatusClick(w); });
  auto* pdf = new QLabel(pnlToolbar->pnlProgressAnimations);
  pdf->setObjectName(QStringLiteral("imgPdfExport"));
  if (DataModule1) pdf->setPixmap(DataModule1->Icon(QStringLiteral("file-pdf-box"), 32).pixmap(32, 32));
  pdf->hide();
  imgPdfExport = pdf;
  // Only set up here, not started. With a tick a minute, the handler can compare whole hours and
  // still meet the configured one.
  btnPublishTimer = new QTimer(this);
  btnPublishTimer->setObjectName(QStringLiteral("btnPublishTimer"));
  btnPublishTimer->setInterval(60000);
  connect(btnPublishTimer, &QTimer::timeout, this, &TZvMainForm::btnPublishTimerTimer);
  // Whether the page was shown, not only whether a program started (the one opener's watch).
  FShellOpen = LaunchViewer;
}

namespace {

// The indicators' panel shows while one of them does.
void PlaceProgressAnimations(TZvStepToolbar* bar, QWidget* pdf, QWidget* webp) {
  QWidget* panel = bar->pnlProgressAnimations;
  int x = 0;
  for (QWidget* w : {pdf, webp}) {
    // isHidden reads the indicator's own flag. isVisible would also be false while the panel is
    // hidden, so the first indicator switched on could never bring the panel up.
    if (!w || w->isHidden()) continue;
    w->adjustSize();
    w->move(x, 0);
    x += w->width();
  }
  // x is now the total width of the shown indicators, for example 32 for the PDF picture alone.
  // With none it is 0: the panel keeps a width of 1 and is hidden.
  panel->resize(qMax(x, 1), 36);
  panel->setVisible(x > 0);
  bar->PlaceFoot();
}

} // namespace

void TZvMainForm::ShowPdfProgressAnimation(bool bOn, const QString& AHint) {
  imgPdfExport->setToolTip(AHint);
  // The visibility has to be set before the placing, which reads it to decide what gets room in
  // the panel.
  imgPdfExport->setVisible(bOn);
  PlaceProgressAnimations(pnlToolbar, imgPdfExport, imgWebPConvert);
}

void TZvMainForm::ShowWebPProgressAnimation(bool bOn) {
  // A new conversion batch must not find the stop of an earlier one.
  if (bOn) FWebPStopRequested = false;
  imgWebPConvert->setVisible(bOn);
  PlaceProgressAnimations(pnlToolbar, imgPdfExport, imgWebPConvert);
}

void TZvMainForm::RefreshSiteSizeLabel() {
  TZvCustomMainForm* f = GetActiveFrame();
  if (!f) return;
  // The site overview is recognised by its class, the publish frame by its ID and interface. With
  // another frame active nothing is refreshed.
  if (auto* overview = dynamic_cast<TZvMainFrameSiteProps*>(f))
    overview->RefreshSiteSizeLabel();
  else if (auto* publish = f->FFrameID == zfPublish ? dynamic_cast<IZvPublishFrameCommands*>(f) : nullptr)
    publish->RefreshSiteSizeLabel();
}

// --- preview build ---

QString TZvMainForm::PreviewRedirectPage(const QString& page, bool bCartUsed) {
  // The addresses are relative, so the page has to lie in the preview output folder itself, where
  // PreviewSite writes it.
  QString s = QStringLiteral("<!doctype html><html><head><title>preview</title>"
                             "<script src=\"_scripts/jquery/jquery.min.js\"></script>");
  if (bCartUsed)
    s += QStringLiteral("<script src=\"_zvsc/zvsc.common.js\" charset=\"utf-8\"></script>"
                        "<script src=\"_zvsc/zvsc.checkout.js\" charset=\"utf-8\"></script>"
                        "<script src=\"_zvsc/zvsc.data.js\" charset=\"utf-8\"></script>"
                        "<script src=\"_iserv/zvsc/data/realtime.stock.js\" charset=\"utf-8\"></script>"
                        "<script src=\"_zvsc/zvsc.shopcart.js\" charset=\"utf-8\"></script>"
                        "<script src=\"_zvsc/shop.js\" charset=\"utf-8\"></script>");
  s += QStringLiteral("<script src=\"_scripts/cookie/jquery.ckie.min.js\"></script></head><body>"
                      "<script type=\"text/javascript\">");
  // Runs before the address changes, while this page and the cart scripts loaded in its head are
  // still there.
  if (bCartUsed) s += QStringLiteral("dosc(\"ec\");");
  s += QStringLiteral("document.location.href=\"") + page + QStringLiteral("\";</script></body></html>");
  return s;
}

// The result tells whether the build succeeded. It stays true when no browser could show the
// pages, which is reported to the user separately.
bool TZvMainForm::PreviewSite(bool bOpenInBrowser) {
  TZvSite* site = CurrentSite();
  if (!site) return false;
  if (!site->TopicList() || site->TopicList()->Count() == 0) {
    AppServices().MessageBox(ZvTr("Your site is empty. You need to add some topics."), TZvMsgKind::Information, mbOK,
                             mbOK);
    return false;
  }
  if (!site->IsHomePageValid(true)) return false;

  // The build's own progress window stays usable: the steps and frames are what is locked.
  LogEvent(QStringLiteral("Build site starts"));
  pnlToolbar->setEnabled(false);
  PageControlMain->setEnabled(false);
  bool ok = false;
  try {
    ok = RunSiteBuild(*site, QStringLiteral("preview"));
  } catch (...) {
    // An exception must not leave the toolbar and the frames locked, so both are released before
    // it travels on.
    pnlToolbar->setEnabled(true);
    PageControlMain->setEnabled(true);
    throw;
  }
  pnlToolbar->setEnabled(true);
  PageControlMain->setEnabled(true);
  LogEvent(QStringLiteral("Build site ends"));
  if (!ok || !bOpenInBrowser) return ok;

  // The home page is the default, and a .php name becomes .html: "index.php" gives "index.html". A
  // topic chosen in the topics frame replaces it, and that name is used as GetPageFN returns it.
  QString page = site->Get_ML_HTMLMainFilename(site->GetHomePage());
  TZvCustomMainForm* f = GetActiveFrame();
  auto* topics = f && f->FFrameID == zfTopics ? dynamic_cast<IZvTopicsFrameCommands*>(f) : nullptr;
  if (TZvTopic* topic = topics ? topics->PreviewTopic() : nullptr)
    page = GetPageFN(*site, QStringLiteral("preview"), site->FML_LangISO639, TZvTopicRef::Of(topic), {});
  else if (page.endsWith(QLatin1String(".php"), Qt::CaseInsensitive))
    page = page.left(page.size() - 4) + QStringLiteral(".html");
  // Shift opens the page itself (Qt does not tell the right Shift key from the left one).
  if (!AppServices().KeyboardModifiers().testFlag(Qt::ShiftModifier)) {
    const bool cart = site->IsCartUsed();
    // A plain .html page without a cart is opened directly. With a cart, or with another suffix
    // such as "php", the browser gets _preview.html, which leads on to the page.
    if (cart || QFileInfo(page).suffix().toLower() != QLatin1String("html")) {
      const QString redirect = site->DirOutputPreview() + QStringLiteral("_preview.html");
      QDir().mkpath(site->DirOutputPreview());
      if (!SaveTextFileAnsi(redirect, PreviewRedirectPage(page, cart)))
        LogEvent(QStringLiteral("Cannot write ") + redirect);
      page = QStringLiteral("_preview.html");
    }
  }
  const QString folder = site->DirOutputPreview();
  // Declared before the browser is opened and alive until the return, so it spans the whole
  // attempt. The callback holds its own copy of the folder.
  const TZvIfNotShown later([folder] { ReportNotOpened(folder); });
  if (!OpenInBrowser(folder + page, true)) ReportNotOpened(folder);
  return true;
}

QString TZvMainForm::DefaultWebBrowser() {
  // The separate flag lets an empty answer count as known too, so the lookup is not repeated at
  // each opening. A default browser changed later is not noticed.
  if (!FDefaultBrowserKnown) FDefaultWindowsWebBrowser = DefaultChromeBrowser();
  FDefaultBrowserKnown = true;
  return FDefaultWindowsWebBrowser;
}

bool TZvMainForm::OpenInBrowser(const QString& file, bool bChromeFlags) {
  return OpenPageInBrowser(file, bChromeFlags, DefaultWebBrowser(), FShellOpen);
}

void TZvMainForm::ReportNotOpened(const QString& folder) {
  const QString path = QDir::toNativeSeparators(folder);
  const QString text = QString(ZvTr("No web browser could show the pages.\r\n\r\nThey are in the folder:\r\n%s\r\n\r\n"
                                    "Do you want to copy the path of this folder, to open it yourself?"))
                           .replace(QLatin1String("%s"), path);
  AskToCopy(text, path);
}

// --- publication badge and timer ---

QString TZvMainForm::PubStatusHint(int AAlert) {
  // Gives the tooltip for ShowPubStatus when the caller has no message; a status outside 1 to 3
  // gives an empty text.
  switch (AAlert) {
  case 1: {
    // Only the first line of the message is kept, without full stops and commas, so that the
    // second text can continue the sentence: "Publication in progress but you can continue to use
    // Zarvo".
    QString first = QString(ZvTr("Publication in progress.\r\n\r\nWait please...")).split(QStringLiteral("\r\n")).value(0);
    first.remove(u'.').remove(u',');
    return first + u' ' + QString(ZvTr(" but you can continue to use Zarvo")).trimmed();
  }
  case 2:
    return QString(ZvTr("Congratulations\r\nYour site has been successfully published")).replace(QStringLiteral("\r\n"), QStringLiteral("! "));
  case 3:
    return ZvTr("Publishing aborted on errors");
  default:
    return {};
  }
}

void TZvMainForm::ShowPubStatus(int AAlert, const QString& AMsg) {
  // The order must follow the status numbers, as AAlert - 1 is the index: 1 running, 2 success, 3
  // error. Hiding all three first leaves at most one badge visible.
  QWidget* pictures[] = {imgPubstatusRunning, imgPubstatusSuccess, imgPubstatusError};
  for (QWidget* w : pictures) w->hide();
  QWidget* panel = pnlToolbar->pnlPubstatus;
  if (AAlert >= 1 && AAlert <= 3) {
    QWidget* w = pictures[AAlert - 1];
    // Sized at each showing, so the badge fills the panel even if its size has changed since
    // InitPubStatus.
    w->setGeometry(0, 0, panel->width(), panel->height());
    w->show();
    panel->show();
    w->setToolTip(AMsg.isEmpty() ? PubStatusHint(AAlert) : AMsg);
    // Both ends of a publication, success and error, enable the start frame's site opening again;
    // the running status leaves it alone. If that frame does not exist, the cast gives null and
    // nothing happens.
    if (AAlert >= 2)
      if (auto* start = dynamic_cast<TZvMainFrameStart*>(FramePtrFromFrameID(zfSites)))
        start->dvlSiteOpen->setEnabled(true);
  } else {
    panel->hide();
  }
  // Above the versioning button.
  pnlToolbar->PlaceFoot();
}

void TZvMainForm::imgPubstatusClick(QObject* Sender) {
  GotoFrame(zfPublish, zuPublish);
  // A click on a finished badge also dismisses it; the running one stays, since its publication
  // has not ended.
  if (Sender != imgPubstatusRunning) ShowPubStatus(0, QString());
}

void TZvMainForm::btnPublishTimerTimer() {
  const int hour = FCurrentHour ? FCurrentHour() : QTime::currentTime().hour();
  // The setting is read at each tick, so a changed hour counts from the next minute on. Without a
  // setting it is 23, which matches from 23:00 to 23:59.
  if (hour != SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("BackupHour"), 23)) return;
  // Not while a build has the site: the timer tries again a minute later.
  if (IsSiteBuildRunning()) return;
  GotoFrame(zfPublish, 0);
  // Without a publish frame the timer stays armed and tries again a minute later.
  TZvCustomMainForm* f = GetActiveFrame();
  auto* publish = f && f->FFrameID == zfPublish ? dynamic_cast<IZvPublishFrameCommands*>(f) : nullptr;
  if (!publish) return;
  publish->ShowPublishPage();
  // Stopped before the publication starts, so that further ticks within the same hour cannot start
  // a second one.
  btnPublishTimer->stop();
  publish->UncheckAutoPublish();
  publish->btnPublishClick();
}
