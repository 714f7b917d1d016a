// Helpers of the tests that load pages in the browser.
#pragma once

#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtWebEngineCore/QWebEngineLoadingInfo>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineWidgets/QWebEngineView>

#include <gtest/gtest.h>

#include <iostream>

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

// Loads the address in the view and waits until it has loaded; false when it did not. A load
// that fails (on a busy machine the server or the browser's network process may not answer in
// time) or does not end within the bound is tried once more before the answer is false; error,
// when given, then says why. A load stopped by a newer one is no answer and is waited past.
inline bool LoadPage(QWebEngineView& view, const QUrl& url, QString* error = nullptr) {
  QWebEnginePage* page = view.page();
  QString why;
  for (int attempt = 0; attempt < 2; ++attempt) {
    enum { Loading, Loaded, Failed } outcome = Loading;
    const auto c = QObject::connect(page, &QWebEnginePage::loadingChanged, [&](const QWebEngineLoadingInfo& info) {
      if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) outcome = Loaded;
      if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
        outcome = Failed;
        why = QStringLiteral("%1 (error %2)").arg(info.errorString()).arg(info.errorCode());
      }
    });
    view.load(url);
    if (!WaitFor([&] { return outcome != Loading; })) why = QStringLiteral("no answer within %1 s").arg(kWaitMs / 1000);
    QObject::disconnect(c);
    if (outcome == Loaded) return true;
    std::cerr << url.toString().toStdString() << ": " << (attempt == 0 ? "loading again after " : "did not load: ")
              << why.toStdString() << std::endl;
  }
  if (error) *error = why;
  return false;
}

} // namespace zvtest
