// Helpers of the tests that load pages in the browser.
#pragma once

#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineWidgets/QWebEngineView>

#include <gtest/gtest.h>

#include "zvTestSupport.h"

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

// Runs a script in the page and waits for its answer, as text.
inline QString RunScript(QWebEnginePage& page, const QString& script) {
  QString result;
  bool done = false;
  page.runJavaScript(script, [&](const QVariant& v) {
    result = v.toString();
    done = true;
  });
  EXPECT_TRUE(WaitFor([&] { return done; })) << script.toStdString();
  return result;
}

// Loads the address in the view and waits until it has loaded; false when it did not.
inline bool LoadPage(QWebEngineView& view, const QUrl& url) {
  bool loaded = false;
  const auto c = QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
  view.load(url);
  const bool ok = WaitFor([&] { return loaded; });
  QObject::disconnect(c);
  return ok;
}

} // namespace zvtest
