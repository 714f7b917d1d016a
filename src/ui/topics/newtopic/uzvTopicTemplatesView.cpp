#include "uzvTopicTemplatesView.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtGui/QContextMenuEvent>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineCore/QWebEngineSettings>
#include <QtWebEngineCore/QWebEngineUrlRequestJob>
#include <QtWebEngineCore/QWebEngineUrlScheme>

#include "uzvAppServices.h"
#include "uzvObjectPictures.h"
#include "uzvTopicTemplates.h"

namespace {

const QString kHost = QStringLiteral("templates");
const QString kPagePath = QStringLiteral("topic/index.html");

QString Scheme() { return QString::fromLatin1(kZvTopicTemplatesScheme); }

} // namespace

void RegisterTopicTemplatesScheme() {
  if (QWebEngineUrlScheme::schemeByName(kZvTopicTemplatesScheme).name() == kZvTopicTemplatesScheme) return;
  QWebEngineUrlScheme scheme(kZvTopicTemplatesScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
  // A page of its own origin, without access to local files.
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
  QWebEngineUrlScheme::registerScheme(scheme);
}

// ---------------------------------------------------------------- scheme handler

void TZvTopicTemplatesSchemeHandler::SetContent(const QByteArray& page, const QStringList& files,
                                                const QStringList& paragFiles) {
  FPage = page;
  FFiles = files;
  FParagFiles = paragFiles;
}

void TZvTopicTemplatesSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  const QUrl url = job->requestUrl();
  if (job->requestMethod() != "GET" || url.host() != kHost) {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  const QString path = url.path(QUrl::FullyDecoded).mid(1);
  QByteArray data;
  QByteArray type = QByteArrayLiteral("image/png");
  // Only a listed name is read: the request never chooses a path of its own.
  QString file;
  if (path == kPagePath) {
    data = FPage;
    type = QByteArrayLiteral("text/html");
  } else if (path.startsWith(QLatin1String("topic/")) && FFiles.contains(path.mid(6))) {
    file = TopicTemplatesDir() + path.mid(6);
  } else if (path.startsWith(QLatin1String("parag/")) && FParagFiles.contains(path.mid(6))) {
    file = ObjectPicturesDir() + path.mid(6);
  } else {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  if (!file.isEmpty()) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    data = f.readAll();
  }
  auto* buffer = new QBuffer(job);
  buffer->setData(data);
  job->reply(type, buffer);
}

// ---------------------------------------------------------------- page

TZvTopicTemplatesPage::TZvTopicTemplatesPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent) {}

QUrl TZvTopicTemplatesPage::PageUrl() { return QUrl(Scheme() + QStringLiteral("://") + kHost + u'/' + kPagePath); }

void TZvTopicTemplatesPage::javaScriptAlert(const QUrl& securityOrigin, const QString& msg) {
  // Answered at once, no dialog shown; only the page's own origin with a listed id counts.
  if (securityOrigin.scheme() != Scheme() || securityOrigin.host() != kHost || !FIds.contains(msg)) {
    AppServices().Log(QStringLiteral("Template browser: an alert from ") + securityOrigin.toDisplayString() +
                      QStringLiteral(" was refused"));
    return;
  }
  if (OnChoice) OnChoice(msg);
}

bool TZvTopicTemplatesPage::javaScriptConfirm(const QUrl&, const QString&) { return false; }

bool TZvTopicTemplatesPage::javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) { return false; }

bool TZvTopicTemplatesPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
  return url.scheme() == Scheme() && url.host() == kHost;
}

QWebEnginePage* TZvTopicTemplatesPage::createWindow(WebWindowType) { return nullptr; }

// ---------------------------------------------------------------- view

TZvTopicTemplatesView::TZvTopicTemplatesView(QWidget* parent) : QWebEngineView(parent) {
  setObjectName(QStringLiteral("crmWireFrames"));
  // Off the record: nothing of the template browser is kept on disk.
  FProfile = new QWebEngineProfile(this);
  QWebEngineSettings* settings = FProfile->settings();
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  FHandler = new TZvTopicTemplatesSchemeHandler(FProfile);
  FProfile->installUrlSchemeHandler(kZvTopicTemplatesScheme, FHandler);
  FPage = new TZvTopicTemplatesPage(FProfile, this);
  FPage->OnChoice = [this](const QString& id) {
    FChosen = id;
    QCoreApplication::postEvent(this, new QEvent(WMWireFrameJsDialogEvent));
  };
  setPage(FPage);
}

TZvTopicTemplatesView::~TZvTopicTemplatesView() {
  // The page goes before its profile.
  delete FPage;
  FPage = nullptr;
}

void TZvTopicTemplatesView::ShowPage(const QByteArray& page, const QStringList& files, const QStringList& paragFiles) {
  FHandler->SetContent(page, files, paragFiles);
  FPage->FIds = files + paragFiles;
  FChosen.clear();
  load(TZvTopicTemplatesPage::PageUrl());
}

bool TZvTopicTemplatesView::event(QEvent* e) {
  if (e->type() == WMWireFrameJsDialogEvent) {
    Q_EMIT WireFrameChosen(FChosen);
    return true;
  }
  return QWebEngineView::event(e);
}

void TZvTopicTemplatesView::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }
