// The object chooser of the add-paragraph wizard: a browser showing the object pictures, in
// which a click chooses the object of the new paragraph.
//
// The page is built in memory and served, with the pictures, by a handler of the chooser's
// own address scheme on a private browser profile that reads no local files; nothing is
// written to disk. The page hands a choice over by a script alert; only alerts of the
// chooser's own origin naming a listed picture count. The alert is answered at once and the
// choice is handled on the main thread by the posted WMWireFrameJsDialog event.
#pragma once

#include <QtCore/QEvent>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineUrlSchemeHandler>
#include <QtWebEngineWidgets/QWebEngineView>

#include <functional>

#include "uzvObjectPictures.h"

class QListWidget;
class QWebEngineProfile;

// The address scheme of the chooser's page and its pictures.
inline constexpr char kZvObjectChooserScheme[] = "zvparag";
// Registers the scheme with the browser; called once at start-up, before any browser exists.
void RegisterObjectChooserScheme();

// The option page of the wizard that a chosen kind opens ("tabPhoto", ...); empty when the
// kind has none (the option pages are then hidden).
QString ObjectOptionPage(TZvParagObjectKind kind);

// Empties the picture list and fills it with the sample pictures of a slider or of cards.
void FillSampleNewPics(QListWidget* lbxNewPics, bool bCards);

// Serves the chooser's page ("parag.html") from memory and the listed pictures from the
// pictures folder; any other address fails.
class TZvObjectChooserSchemeHandler : public QWebEngineUrlSchemeHandler {
  Q_OBJECT
public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void SetContent(const QByteArray& page, const QStringList& files);
  void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
  QByteArray FPage;
  QStringList FFiles;
};

class TZvObjectChooserPage : public QWebEnginePage {
  Q_OBJECT
public:
  TZvObjectChooserPage(QWebEngineProfile* profile, QObject* parent);
  // The page's origin and the names it may send.
  static QUrl PageUrl();
  QStringList FFiles;
  // A choice of the chooser's own page (called inside the alert: store and post only).
  std::function<void(const QString& name)> OnChoice;

protected:
  void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
  bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
  bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                        QString* result) override;
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;
};

class TZvObjectChooser : public QWebEngineView {
  Q_OBJECT
public:
  // The event that carries a choice to the main thread.
  static constexpr QEvent::Type WMWireFrameJsDialogEvent = QEvent::Type(QEvent::User + 1028);

  explicit TZvObjectChooser(QWidget* parent = nullptr);
  ~TZvObjectChooser() override;

  // Builds the page from the pictures folder; with bLoad also forgets the choice and loads
  // the page.
  void BuildWireFramesPage(bool bLoad);
  bool ContainsObj(const QString& s) const { return ::ContainsObj(FSelectedWireFrame, s); }
  // The bare file name of the picture last chosen; empty before the first choice.
  QString FSelectedWireFrame;

Q_SIGNALS:
  // A choice, handled on the main thread: the picture's display name (the object title) and
  // its kind with the option page that kind opens.
  void WireFrameChosen(const QString& title, TZvParagObjectKind kind, const QString& optionPage);

protected:
  bool event(QEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void WMWireFrameJsDialog();

private:
  QWebEngineProfile* FProfile;
  TZvObjectChooserSchemeHandler* FHandler;
  TZvObjectChooserPage* FPage;
};
