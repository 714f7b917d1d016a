/*
 * Runs a picker's page from memory under its own address scheme and turns a script alert of that
 * page into a choice. MakePickerBrowser ties a profile, a scheme handler and a page together with
 * the same scheme and host. Requests go to the handler, which answers from what SetContent stored,
 * while navigation and dialogs go to the page. The scheme must be registered before the browser is
 * made, and content and entries set before the page is loaded.
 */
#include "uzvPickerBrowser.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineCore/QWebEngineSettings>
#include <QtWebEngineCore/QWebEngineUrlRequestJob>
#include <QtWebEngineCore/QWebEngineUrlScheme>

#include "uzvAppServices.h"

void RegisterPickerScheme(const char* name, bool modules) {
  // An unregistered name gives back a scheme with an empty name, so equality means it is
  // registered already.
  if (QWebEngineUrlScheme::schemeByName(name).name() == name) return;
  QWebEngineUrlScheme scheme(name);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
  // A page of its own origin, without access to local files.
  scheme.setFlags(modules ? QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled
                          : QWebEngineUrlScheme::Flags(QWebEngineUrlScheme::SecureScheme));
  QWebEngineUrlScheme::registerScheme(scheme);
}

// ---------------------------------------------------------------- scheme handler

TZvPickerSchemeHandler::TZvPickerSchemeHandler(const QString& host, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), FHost(host) {}

// Replaces the page and the whole file list; nothing of an earlier call stays.
void TZvPickerSchemeHandler::SetContent(const QString& pagePath, const QByteArray& page,
                                        const QHash<QString, QString>& files) {
  FPagePath = pagePath;
  FPage = page;
  FFiles = files;
}

void TZvPickerSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  const QUrl url = job->requestUrl();
  if (job->requestMethod() != "GET" || url.host() != FHost) {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  // Decoded and without the leading slash: "/img/a%20b.png" becomes "img/a b.png". The keys of
  // FFiles and FPagePath must have this form to be found.
  const QString path = url.path(QUrl::FullyDecoded).mid(1);
  QByteArray data;
  QByteArray type;
  // Compared before the list, so the page wins over a file listed under the same path.
  if (path == FPagePath) {
    data = FPage;
    type = QByteArrayLiteral("text/html");
  } else if (const auto it = FFiles.constFind(path); it != FFiles.constEnd()) {
    QFile file(*it);
    // A listed file that cannot be opened fails like an unknown address, rather than being
    // answered with empty data.
    if (!file.open(QIODevice::ReadOnly)) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    data = file.readAll();
    // Pictures, and the scripts of a page (a module script needs a script type).
    const bool script = path.endsWith(QLatin1String(".mjs")) || path.endsWith(QLatin1String(".js"));
    type = script ? QByteArrayLiteral("text/javascript") : QByteArrayLiteral("image/png");
  } else {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  // The buffer must outlive this call because the browser reads it later; as a child of the job it
  // is deleted with it.
  auto* buffer = new QBuffer(job);
  buffer->setData(data);
  job->reply(type, buffer);
}

// ---------------------------------------------------------------- page

TZvPickerPage::TZvPickerPage(QWebEngineProfile* profile, const QString& scheme, const QString& host, const QString& who,
                             QObject* parent)
    : QWebEnginePage(profile, parent), FScheme(scheme), FHost(host), FWho(who) {}

QUrl TZvPickerPage::Url(const QString& path) const { return QUrl(FScheme + QStringLiteral("://") + FHost + u'/' + path); }

// The message must equal an entry exactly, case included. Until SetEntries is called the list is
// empty and each alert is refused and logged; without OnChoice a valid choice is dropped.
void TZvPickerPage::javaScriptAlert(const QUrl& securityOrigin, const QString& msg) {
  // Answered at once, no dialog shown; only the page's own origin with a listed name counts.
  if (securityOrigin.scheme() != FScheme || securityOrigin.host() != FHost || !FNames.contains(msg)) {
    AppServices().Log(FWho + QStringLiteral(": an alert from ") + securityOrigin.toDisplayString() +
                      QStringLiteral(" was refused"));
    return;
  }
  if (FChosen) FChosen(msg);
}

// Confirm and prompt act as if cancelled, without a dialog.
bool TZvPickerPage::javaScriptConfirm(const QUrl&, const QString&) { return false; }

bool TZvPickerPage::javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) { return false; }

// The frame flag is ignored, so frames inside the page are held to the same scheme and host as the
// page itself.
bool TZvPickerPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
  return url.scheme() == FScheme && url.host() == FHost;
}

// Null tells the browser that no window is made, so a link asking for a new one opens nothing.
QWebEnginePage* TZvPickerPage::createWindow(WebWindowType) { return nullptr; }

// ---------------------------------------------------------------- browser

TZvPickerBrowser MakePickerBrowser(QObject* owner, const char* scheme, const QString& host, const QString& who) {
  TZvPickerBrowser b;
  // Off the record: nothing of the picker is kept on disk.
  b.Profile = new QWebEngineProfile(owner);
  QWebEngineSettings* settings = b.Profile->settings();
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  b.Handler = new TZvPickerSchemeHandler(host, b.Profile);
  // Installed before the page exists, so its first load already finds the handler.
  b.Profile->installUrlSchemeHandler(scheme, b.Handler);
  // Profile and page are both children of owner, so parentage does not make the page go first; the
  // owner has to delete it before the profile.
  b.Page = new TZvPickerPage(b.Profile, QString::fromLatin1(scheme), host, who, owner);
  return b;
}
