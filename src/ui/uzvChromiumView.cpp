#include "uzvChromiumView.h"

#include "uzvAppServices.h"
#include "uzvSiteBuildRunner.h"

#include <QtCore/QMetaObject>
#include <QtWebEngineCore/QWebEngineScript>
#include <QtWebEngineCore/QWebEngineScriptCollection>
#include <QtWebEngineCore/QWebEngineSettings>

TZvWebPage::TZvWebPage(QObject* parent) : QWebEnginePage(parent) {
  // A frame inside a design page (an embed of the page's own origin) cannot send commands:
  // its "x" prompts are answered empty before they reach the host, and the refusal goes to
  // the console (logged by javaScriptConsoleMessage).
  QWebEngineScript guard;
  guard.setName(QStringLiteral("zv-subframe-appmsg-guard"));
  guard.setInjectionPoint(QWebEngineScript::DocumentCreation);
  guard.setWorldId(QWebEngineScript::MainWorld);
  guard.setRunsOnSubFrames(true);
  guard.setSourceCode(QStringLiteral(
      "if(window.top!==window.self){(function(){var p=window.prompt;"
      "window.prompt=function(m,d){if(String(m)===\"x\"){"
      "console.error(\"Design page command refused from a frame: \"+String(d).substr(0,200));return null;}"
      "return p.apply(window,arguments);};})();}"));
  scripts().insert(guard);
}

bool TZvWebPage::AcceptsCommandFrom(const QUrl& securityOrigin) const {
  // Design pages are files the program wrote and loaded from disk; a command must come from
  // that page's own origin. Frames of other origins that a page embeds (videos, maps,
  // widgets of other sites) never command the editor.
  return url().isLocalFile() && securityOrigin.scheme() == QLatin1String("file") &&
         securityOrigin.host().isEmpty();
}

bool TZvWebPage::javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
                                  const QString& defaultValue, QString* result) {
  if (msg != QLatin1String("x"))
    return QWebEnginePage::javaScriptPrompt(securityOrigin, msg, defaultValue, result);
  if (!AcceptsCommandFrom(securityOrigin)) {
    AppServices().Log(QStringLiteral("Design page command refused from %1 (page %2): %3")
                          .arg(securityOrigin.toString(), url().toString(), defaultValue.left(200)));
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
