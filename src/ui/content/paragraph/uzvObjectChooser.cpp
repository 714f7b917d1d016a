#include "uzvObjectChooser.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtGui/QContextMenuEvent>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineCore/QWebEngineSettings>
#include <QtWebEngineCore/QWebEngineUrlRequestJob>
#include <QtWebEngineCore/QWebEngineUrlScheme>
#include <QtWidgets/QListWidget>

#include "uzvAppServices.h"

namespace {

const QString kHost = QStringLiteral("chooser");
const QString kPageName = QStringLiteral("parag.html");

QString Scheme() { return QString::fromLatin1(kZvObjectChooserScheme); }

} // namespace

void RegisterObjectChooserScheme() {
  if (QWebEngineUrlScheme::schemeByName(kZvObjectChooserScheme).name() == kZvObjectChooserScheme) return;
  QWebEngineUrlScheme scheme(kZvObjectChooserScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
  // A page of its own origin, without access to local files.
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
  QWebEngineUrlScheme::registerScheme(scheme);
}

QString ObjectOptionPage(TZvParagObjectKind kind) {
  using K = TZvParagObjectKind;
  switch (kind) {
  case K::Photo:
  case K::Info:
  case K::Introduction: return QStringLiteral("tabPhoto");
  case K::Slider:
  case K::Card: return QStringLiteral("tabPhotos");
  case K::Form: return QStringLiteral("tabForm");
  case K::GoogleMap: return QStringLiteral("tabMap");
  case K::Audio: return QStringLiteral("tabAudio");
  case K::Video: return QStringLiteral("tabVideo");
  case K::Table: return QStringLiteral("tabTable");
  case K::Sitemap: return QStringLiteral("tabSitemap");
  case K::Chart: return QStringLiteral("tabChart");
  case K::Poll: return QStringLiteral("tabPoll");
  case K::TimeCounter: return QStringLiteral("tabTimeCounter");
  case K::Percentage: return QStringLiteral("tabPercentbar");
  case K::KeyFigure: return QStringLiteral("tabKeyFigure");
  case K::Timeline: return QStringLiteral("tabTimeline");
  case K::PlanPrice: return QStringLiteral("tabPlanPrice");
  case K::Note: return QStringLiteral("tabPostIt");
  case K::Rating: return QStringLiteral("tabRating");
  case K::Lottie: return QStringLiteral("tabLottie");
  case K::YouTube:
  case K::Vimeo: return QStringLiteral("tabYouTube");
  default: return QString();
  }
}

void FillSampleNewPics(QListWidget* lbxNewPics, bool bCards) {
  lbxNewPics->clear();
  lbxNewPics->addItems(SampleNewPics(bCards));
}

// ---------------------------------------------------------------- scheme handler

void TZvObjectChooserSchemeHandler::SetContent(const QByteArray& page, const QStringList& files) {
  FPage = page;
  FFiles = files;
}

void TZvObjectChooserSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  const QUrl url = job->requestUrl();
  if (job->requestMethod() != "GET" || url.host() != kHost) {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  const QString name = url.path(QUrl::FullyDecoded).mid(1);
  QByteArray data;
  QByteArray type;
  if (name == kPageName) {
    data = FPage;
    type = QByteArrayLiteral("text/html");
  } else if (FFiles.contains(name)) {
    // Only a listed name is read: the request never chooses a path of its own.
    QFile file(ObjectPicturesDir() + name);
    if (!file.open(QIODevice::ReadOnly)) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    data = file.readAll();
    type = QByteArrayLiteral("image/png");
  } else {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  auto* buffer = new QBuffer(job);
  buffer->setData(data);
  job->reply(type, buffer);
}

// ---------------------------------------------------------------- page

TZvObjectChooserPage::TZvObjectChooserPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

QUrl TZvObjectChooserPage::PageUrl() { return QUrl(Scheme() + QStringLiteral("://") + kHost + u'/' + kPageName); }

void TZvObjectChooserPage::javaScriptAlert(const QUrl& securityOrigin, const QString& msg) {
  // Answered at once, no dialog shown; only the chooser's own page with a listed name counts.
  if (securityOrigin.scheme() != Scheme() || securityOrigin.host() != kHost || !FFiles.contains(msg)) {
    AppServices().Log(QStringLiteral("Object chooser: an alert from ") + securityOrigin.toDisplayString() +
                      QStringLiteral(" was refused"));
    return;
  }
  if (OnChoice) OnChoice(msg);
}

bool TZvObjectChooserPage::javaScriptConfirm(const QUrl&, const QString&) { return false; }

bool TZvObjectChooserPage::javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) { return false; }

bool TZvObjectChooserPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
  return url.scheme() == Scheme() && url.host() == kHost;
}

QWebEnginePage* TZvObjectChooserPage::createWindow(WebWindowType) { return nullptr; }

// ---------------------------------------------------------------- chooser

TZvObjectChooser::TZvObjectChooser(QWidget* parent) : QWebEngineView(parent) {
  setObjectName(QStringLiteral("crmWireFrames"));
  // Off the record: nothing of the chooser is kept on disk.
  FProfile = new QWebEngineProfile(this);
  QWebEngineSettings* settings = FProfile->settings();
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  FHandler = new TZvObjectChooserSchemeHandler(FProfile);
  FProfile->installUrlSchemeHandler(kZvObjectChooserScheme, FHandler);
  FPage = new TZvObjectChooserPage(FProfile, this);
  FPage->OnChoice = [this](const QString& name) {
    FSelectedWireFrame = name;
    QCoreApplication::postEvent(this, new QEvent(WMWireFrameJsDialogEvent));
  };
  setPage(FPage);
}

TZvObjectChooser::~TZvObjectChooser() {
  // The page goes before its profile.
  delete FPage;
  FPage = nullptr;
}

void TZvObjectChooser::BuildWireFramesPage(bool bLoad) {
  const QStringList files = ObjectPictureFiles();
  const QString page = ::BuildWireFramesPage(files, palette().color(QPalette::Button).name(),
                                             palette().color(QPalette::Highlight).name());
  FHandler->SetContent(page.toUtf8(), files);
  FPage->FFiles = files;
  if (bLoad) {
    FSelectedWireFrame.clear();
    load(TZvObjectChooserPage::PageUrl());
  }
}

bool TZvObjectChooser::event(QEvent* e) {
  if (e->type() == WMWireFrameJsDialogEvent) {
    WMWireFrameJsDialog();
    return true;
  }
  return QWebEngineView::event(e);
}

void TZvObjectChooser::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

void TZvObjectChooser::WMWireFrameJsDialog() {
  const TZvParagObjectKind kind = ParagraphObjectKind(FSelectedWireFrame);
  Q_EMIT WireFrameChosen(GetUIFrameName(FSelectedWireFrame), kind, ObjectOptionPage(kind));
}
