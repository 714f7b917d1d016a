// The two browsers of the template gallery page: the gallery's index and the preview of a
// template's demonstration. The page asks its owner about every navigation, script dialog
// and pop-up; requests to the public web-font service go to the maker's font proxy.
#pragma once

#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineUrlRequestInfo>
#include <QtWebEngineCore/QWebEngineUrlRequestInterceptor>
#include <QtWebEngineWidgets/QWebEngineView>

#include <functional>

class QToolButton;

// A device-view button of a gallery's preview: object name, hint, its device index as the
// property "Tag", and a text standing for the device.
QToolButton* GalleryDeviceButton(QWidget* parent, const char* name, const char* hint, int tag, const char* text);

class TZvGalleryPage : public QWebEnginePage {
  Q_OBJECT
public:
  enum TDialogKind { dkAlert, dkConfirm, dkPrompt };
  explicit TZvGalleryPage(QObject* parent = nullptr);

  // url, is it the page's main frame -> allowed.
  std::function<bool(const QUrl&, bool)> OnBeforeBrowse;
  // origin of the script, kind, text -> handled (no dialog shown).
  std::function<bool(const QUrl&, TDialogKind, const QString&)> OnJsDialog;
  // the target of a refused pop-up.
  std::function<void(const QUrl&)> OnBeforePopup;
  std::function<void(const QString&)> OnConsoleMessage;

protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
  bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
  bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                        QString* result) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                const QString& sourceID) override;
  // Pop-ups never open: the request was reported through newWindowRequested.
  QWebEnginePage* createWindow(WebWindowType type) override;
};

// Sends the public web-font service's style-sheet requests to the maker's font proxy.
class TZvWebFontInterceptor : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT
public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

// A gallery browser without context menu; the mouse's back and forward buttons over it are
// handed to OnAppCommand (1 back, 2 forward) instead of the browser.
class TZvGalleryView : public QWebEngineView {
  Q_OBJECT
public:
  explicit TZvGalleryView(QWidget* parent = nullptr);
  TZvGalleryPage* Page() const { return FPage; }
  std::function<void(int)> OnAppCommand;

protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  TZvGalleryPage* FPage;
};
