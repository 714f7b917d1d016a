#pragma once

#include <QtCore/QStringList>
#include <QtWebEngineCore/QWebEnginePage>

namespace zvtest {

// A browser page that keeps the console messages of error level, as "source:line: message".
class TConsolePage : public QWebEnginePage {
public:
  using QWebEnginePage::QWebEnginePage;
  QStringList Errors;

protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override {
    if (level == ErrorMessageLevel) Errors << QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(message);
  }
};

} // namespace zvtest
