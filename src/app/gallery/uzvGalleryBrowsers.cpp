/*
 * Turns the events of two Qt WebEngine browsers into std::function hooks that an owner fills in.
 * Qt calls the page's overrides, which ask the matching hook and otherwise fall back to a default:
 * navigation is refused, script dialogs go to Qt, console text is dropped. The view creates its
 * page and watches the browser's child widgets for mouse buttons. The font interceptor works apart
 * from the hooks and relies on the gallery's address functions.
 */
#include "uzvGalleryBrowsers.h"

#include <QtCore/QChildEvent>
#include <QtGui/QMouseEvent>
#include <QtWebEngineCore/QWebEngineNewWindowRequest>
#include <QtWebEngineCore/QWebEngineSettings>
#include <QtWidgets/QToolButton>

#include "uzvTemplateGallery.h"

TZvGalleryPage::TZvGalleryPage(QObject* parent) : QWebEnginePage(parent) {
  // Pop-ups reach the owner's refusal rather than the browser's own blocker.
  settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
  connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
    // Not opened here: createWindow then refuses the window.
    if (OnBeforePopup) OnBeforePopup(request.requestedUrl());
  });
}

bool TZvGalleryPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  (void)type;
  // With no hook set, each navigation Qt asks about is refused, so OnBeforeBrowse has to be in
  // place before the first load.
  return OnBeforeBrowse ? OnBeforeBrowse(url, isMainFrame) : false;
}

void TZvGalleryPage::javaScriptAlert(const QUrl& securityOrigin, const QString& msg) {
  if (OnJsDialog && OnJsDialog(securityOrigin, dkAlert, msg)) return;
  QWebEnginePage::javaScriptAlert(securityOrigin, msg);
}

bool TZvGalleryPage::javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) {
  // A handled confirm answers the script with false, as if cancelled; the hook has no way to
  // answer yes.
  if (OnJsDialog && OnJsDialog(securityOrigin, dkConfirm, msg)) return false;
  return QWebEnginePage::javaScriptConfirm(securityOrigin, msg);
}

bool TZvGalleryPage::javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                                      QString* result) {
  // When the hook handles the prompt, *result stays untouched, and the false return tells the
  // script that it was cancelled.
  if (OnJsDialog && OnJsDialog(securityOrigin, dkPrompt, msg)) return false;
  return QWebEnginePage::javaScriptPrompt(securityOrigin, msg, defaultValue, result);
}

void TZvGalleryPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                              int lineNumber, const QString& sourceID) {
  (void)level;
  (void)lineNumber;
  (void)sourceID;
  if (OnConsoleMessage) OnConsoleMessage(message);
}

QWebEnginePage* TZvGalleryPage::createWindow(WebWindowType type) {
  (void)type;
  return nullptr;
}

void TZvWebFontInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
  // The fully encoded form keeps percent escapes as they were sent, so the text can be edited and
  // parsed again without altering the query. An empty answer lets the request go on unchanged.
  const QString to = RewriteWebFontAddress(info.requestUrl().toString(QUrl::FullyEncoded), MakerServerHost());
  if (!to.isEmpty()) info.redirect(QUrl(to));
}

// The page is a child of the view, so it is freed with the view and FPage must not be deleted
// elsewhere.
TZvGalleryView::TZvGalleryView(QWidget* parent) : QWebEngineView(parent), FPage(new TZvGalleryPage(this)) {
  setPage(FPage);
  setContextMenuPolicy(Qt::NoContextMenu);
}

bool TZvGalleryView::event(QEvent* e) {
  // The browser's own widget arrives as a child: its mouse buttons pass through here.
  if (e->type() == QEvent::ChildAdded) {
    QObject* child = static_cast<QChildEvent*>(e)->child();
    // ChildAdded can come while the child is still being constructed, so it is asked only whether
    // it is a widget. Installing the same filter twice does not make it run twice.
    if (child && child->isWidgetType()) child->installEventFilter(this);
  }
  return QWebEngineView::event(e);
}

bool TZvGalleryView::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
      e->type() == QEvent::MouseButtonDblClick) {
    const auto button = static_cast<QMouseEvent*>(e)->button();
    if (button == Qt::BackButton || button == Qt::ForwardButton) {
      // Only the press reports a command. Release and double-click are swallowed too, so the
      // browser never sees part of a click; a fast second click arrives as a double-click and
      // gives no further command.
      if (e->type() == QEvent::MouseButtonPress && OnAppCommand) OnAppCommand(button == Qt::BackButton ? 1 : 2);
      return true;
    }
  }
  // The policy set in the constructor covers the view alone; the child widget gets its own context
  // menu events, which end here.
  if (e->type() == QEvent::ContextMenu) return true;
  return QWebEngineView::eventFilter(watched, e);
}

QToolButton* GalleryDeviceButton(QWidget* parent, const char* name, const char* hint, int tag, const char* text) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(QString::fromUtf8(hint));
  b->setText(QString::fromUtf8(text));
  // A dynamic property lets the code that connects the button read the device index back from it.
  b->setProperty("Tag", tag);
  b->setAutoRaise(true);
  return b;
}
