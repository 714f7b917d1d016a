// src/ui: windows, frames and dialogs, and this embedded browser of the design preview with the
// checks of the commands design pages send (uzvAppMsg.h: only the page's main frame, only web
// addresses passed on, commands for vanished elements dropped).
//
// The embedded browser of the design preview and the bridge from its pages to the program.
//
// Design pages call appmsg(command), which runs prompt("x", command). The page answers that
// prompt at once (so the page never blocks) and hands the command to the main thread through
// a queued signal; while a whole-site build runs, the command waits for its end. Only the
// design page's own main frame commands the editor: a script run in the main frame alone
// adds a key of this page object to its "x" prompts; a prompt without the key (any frame
// inside the page, of whatever origin) or from a page not loaded from disk is refused, and
// the refusal is written to the program's event log.
#pragma once

#include <QtWebEngineCore/QWebEnginePage>

#include <functional>
#include <QtWebEngineWidgets/QWebEngineView>

#include "uzvAppMsg.h"
#include "uzvPreviewBridge.h"

class TZvWebPage : public QWebEnginePage {
  Q_OBJECT
public:
  explicit TZvWebPage(QObject* parent = nullptr);
  // True when a prompt with that origin and message may command the editor: the page is a
  // design page the program loaded from disk and the prompt comes from its main frame.
  bool AcceptsCommandFrom(const QUrl& securityOrigin, const QString& msg) const;

  // Decides the navigations that the page itself starts (links, forms, redirects, scripts),
  // in its main frame and in its frames; true lets one go on. Without a policy every
  // navigation goes on. The program's own loads, reloads and history moves are not asked.
  void SetNavigationPolicy(std::function<bool(const QUrl& url, bool isMainFrame)> policy) {
    FNavigationPolicy = std::move(policy);
  }

Q_SIGNALS:
  // A command sent by a design page through appmsg; delivered after the prompt returned and
  // never while a whole-site build runs.
  void AppMessage(const QString& command);
  // An alert of a design page loaded from disk; the page does not wait for it.
  void PageAlert(const QString& text);

protected:
  void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                        QString* result) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                int lineNumber, const QString& sourceID) override;

private:
  // The message of the main frame's command prompts: "x#" and a key made for this page.
  const QString FMainFrameMessage;
  std::function<bool(const QUrl& url, bool isMainFrame)> FNavigationPolicy;
};

class TZvChromiumView : public QWebEngineView, public IZvPreviewView {
  Q_OBJECT
public:
  explicit TZvChromiumView(QWidget* parent = nullptr);
  TZvWebPage* Page() const { return FPage; }
  // The checked commands of the pages shown (see uzvAppMsg.h).
  TZvDesignCommands* Commands() const { return FCommands; }

  // --- the theme's bridge to the page shown (uzvChromiumViewBridge.cpp) ---
  void RunJS(const QString& script) override;
  void Reload() override;
  bool LoadHtmlFile(const QString& fileName) override;
  // True when the last load has ended (or none is pending).
  bool LoadCompleted() const { return FLoadCompleted; }
  // The longest wait of LoadHtmlFile for each of its loads.
  void SetLoadTimeout(int ms) { FLoadTimeoutMs = ms; }

Q_SIGNALS:
  void AppMessage(const QString& command);
  // A right click at a point of the view (its own coordinates); the browser's menu never
  // shows.
  void ContextMenuAt(const QPoint& pos);

protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  // Pages never open windows of their own.
  QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;

private:
  void ConnectBridge();

  TZvWebPage* FPage;
  TZvDesignCommands* FCommands;
  bool FLoadCompleted = true;
  int FLoadTimeoutMs = 30000;
};
