#include "uzvChromiumView.h"

#include "uzvAppServices.h"

#include <QtCore/QMetaObject>

TZvWebPage::TZvWebPage(QObject* parent) : QWebEnginePage(parent) {}

bool TZvWebPage::javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
                                  const QString& defaultValue, QString* result) {
  if (msg != QLatin1String("x"))
    return QWebEnginePage::javaScriptPrompt(securityOrigin, msg, defaultValue, result);
  // Answer now; the command runs once the page has its answer.
  if (result) result->clear();
  QMetaObject::invokeMethod(
      this, [this, defaultValue] { Q_EMIT AppMessage(defaultValue); }, Qt::QueuedConnection);
  return true;
}

void TZvWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                          const QString& message, int lineNumber,
                                          const QString& sourceID) {
  if (level == ErrorMessageLevel)
    AppServices().Log(QStringLiteral("[JS] %1 (%2:%3)").arg(message, sourceID).arg(lineNumber));
}

TZvChromiumView::TZvChromiumView(QWidget* parent)
    : QWebEngineView(parent), FPage(new TZvWebPage(this)) {
  setPage(FPage);
  connect(FPage, &TZvWebPage::AppMessage, this, &TZvChromiumView::AppMessage);
  ConnectBridge();
}
