// The template browser of the new-topic page (crmWireFrames): the thumbnails of the starting
// templates of a topic type, in which a click chooses a template.
//
// The page is built in memory and served, with the thumbnails and paragraph pictures, by a
// handler of the browser's own address scheme on a private browser profile that reads no
// local files; nothing is written to disk. The page hands a choice over by a script alert;
// only alerts of its own origin naming a listed picture count. The alert is answered at once
// and the choice is handled on the main thread by the posted WMWireFrameJsDialog event.
#pragma once

#include <QtCore/QEvent>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineUrlSchemeHandler>
#include <QtWebEngineWidgets/QWebEngineView>

#include <functional>

class QWebEngineProfile;

// The address scheme of the template page and its pictures.
inline constexpr char kZvTopicTemplatesScheme[] = "zvtopictpl";
// Registers the scheme with the browser; called once at start-up, before any browser exists.
void RegisterTopicTemplatesScheme();

// Serves "topic/index.html" from memory, the listed thumbnails from the template folder and
// the listed paragraph pictures from "parag/"; any other address fails.
class TZvTopicTemplatesSchemeHandler : public QWebEngineUrlSchemeHandler {
  Q_OBJECT
public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void SetContent(const QByteArray& page, const QStringList& files, const QStringList& paragFiles);
  void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
  QByteArray FPage;
  QStringList FFiles, FParagFiles;
};

class TZvTopicTemplatesPage : public QWebEnginePage {
  Q_OBJECT
public:
  TZvTopicTemplatesPage(QWebEngineProfile* profile, QObject* parent);
  static QUrl PageUrl();
  // The ids the page may send.
  QStringList FIds;
  // A choice of the page (called inside the alert: store and post only).
  std::function<void(const QString& id)> OnChoice;

protected:
  void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
  bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
  bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                        QString* result) override;
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;
};

class TZvTopicTemplatesView : public QWebEngineView {
  Q_OBJECT
public:
  // The event that carries a choice to the main thread.
  static constexpr QEvent::Type WMWireFrameJsDialogEvent = QEvent::Type(QEvent::User + 1029);

  explicit TZvTopicTemplatesView(QWidget* parent = nullptr);
  ~TZvTopicTemplatesView() override;

  // Shows the page (loaded anew).
  void ShowPage(const QByteArray& page, const QStringList& files, const QStringList& paragFiles);
  // The id last chosen, kept until the next page is shown.
  QString FChosen;

Q_SIGNALS:
  // A choice, on the main thread.
  void WireFrameChosen(const QString& id);

protected:
  bool event(QEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  QWebEngineProfile* FProfile;
  TZvTopicTemplatesSchemeHandler* FHandler;
  TZvTopicTemplatesPage* FPage;
};
