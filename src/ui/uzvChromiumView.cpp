#include "uzvChromiumView.h"

#include <QtGui/QContextMenuEvent>

#include "sDVDesktop.h"
#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvSiteBuildRunner.h"

#include <QtCore/QMetaObject>
#include <QtCore/QUuid>
#include <QtWebEngineCore/QWebEngineScript>
#include <QtWebEngineCore/QWebEngineScriptCollection>
#include <QtWebEngineCore/QWebEngineSettings>

namespace {

// The message of an appmsg prompt.
const QString kCommandMessage = QStringLiteral("x");

// A message a page may mean as a command: "x", or "x#" and a key.
bool IsCommandMessage(const QString& msg) {
  return msg == kCommandMessage || msg.startsWith(kCommandMessage + u'#');
}

} // namespace

TZvWebPage::TZvWebPage(QObject* parent)
    : QWebEnginePage(parent),
      FMainFrameMessage(kCommandMessage + u'#' + QUuid::createUuid().toString(QUuid::Id128)) {
  // Only the page's main frame knows the key: a script run there before any of the page's own
  // sends its "x" prompts with it. A frame inside the page (which gets no such script) sends
  // plain "x" and is refused here, whatever it does to its own prompt function.
  QWebEngineScript key;
  key.setName(QStringLiteral("zv-main-frame-appmsg-key"));
  key.setInjectionPoint(QWebEngineScript::DocumentCreation);
  key.setWorldId(QWebEngineScript::MainWorld);
  key.setRunsOnSubFrames(false);
  key.setSourceCode(QStringLiteral("(function(){var p=window.prompt,k=\"") + FMainFrameMessage +
                    QStringLiteral("\";window.prompt=function(m,d){return String(m)===\"x\"?p.call(window,k,d):"
                                   "p.apply(window,arguments);};})();"));
  scripts().insert(key);
}

bool TZvWebPage::AcceptsCommandFrom(const QUrl& securityOrigin, const QString& msg) const {
  // Design pages are files the program wrote and loaded from disk; a command must come from
  // that page's main frame. Frames of other origins that a page embeds (videos, maps,
  // widgets of other sites) and local files shown in a frame never command the editor.
  return msg == FMainFrameMessage && url().isLocalFile() && securityOrigin.scheme() == QLatin1String("file") &&
         securityOrigin.host().isEmpty();
}

bool TZvWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (!FNavigationPolicy || type == NavigationTypeTyped || type == NavigationTypeReload ||
      type == NavigationTypeBackForward)
    return true;
  return FNavigationPolicy(url, isMainFrame);
}

bool TZvWebPage::javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
                                  const QString& defaultValue, QString* result) {
  if (!IsCommandMessage(msg))
    return QWebEnginePage::javaScriptPrompt(securityOrigin, msg, defaultValue, result);
  if (!AcceptsCommandFrom(securityOrigin, msg)) {
    // Into the program's event log: a page can neither write nor hide these lines.
    AppServices().Log(QStringLiteral("Design page command refused from %1 (page %2%3): %4")
                          .arg(securityOrigin.toString(), url().toString(),
                               msg == kCommandMessage ? QStringLiteral(", not its main frame") : QStringLiteral(", wrong key"),
                               defaultValue.left(200)));
    return false;
  }
  // Answer now; the command runs once the page has its answer, and, since it may change the
  // site, not before a running whole-site build has ended.
  if (result) result->clear();
  QMetaObject::invokeMethod(
      this, [this, defaultValue] { AfterSiteBuild(this, [this, defaultValue] { Q_EMIT AppMessage(defaultValue); }); },
      Qt::QueuedConnection);
  return true;
}

void TZvWebPage::javaScriptAlert(const QUrl& securityOrigin, const QString& msg) {
  if (!url().isLocalFile()) {
    QWebEnginePage::javaScriptAlert(securityOrigin, msg);
    return;
  }
  Q_EMIT PageAlert(msg);
}

void TZvWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                          const QString& message, int lineNumber,
                                          const QString& sourceID) {
  if (level == ErrorMessageLevel)
    AppServices().Log(QStringLiteral("[JS] %1 (%2:%3)").arg(message, sourceID).arg(lineNumber));
}

TZvChromiumView::TZvChromiumView(QWidget* parent)
    : QWebEngineView(parent), FPage(new TZvWebPage(this)), FCommands(new TZvDesignCommands(this)) {
  setPage(FPage);
  // Design pages are local files that show the program's own pictures by file address (the
  // badge of paragraphs with a background video).
  FPage->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
  connect(FPage, &TZvWebPage::AppMessage, this, &TZvChromiumView::AppMessage);
  connect(FPage, &TZvWebPage::AppMessage, FCommands, &TZvDesignCommands::Handle);
  ConnectBridge();
}

void TZvChromiumView::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  Q_EMIT ContextMenuAt(event->pos());
}

QWebEngineView* TZvChromiumView::createWindow(QWebEnginePage::WebWindowType) {
  DebugTrace(ZvTr("Action not available in design mode"));
  return nullptr;
}
