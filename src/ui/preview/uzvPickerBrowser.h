// The browser of a picture picker (the object chooser, the starting-template browser): a page
// built in memory in which a click chooses one of the listed pictures.
//
// The page and its pictures are served by a handler of the picker's own address scheme on a
// private browser profile that reads no local files; nothing is written to disk. The page hands
// a choice over by a script alert; only alerts of its own origin naming a listed entry count,
// and the alert is answered at once (the owner posts the choice to the main thread).
#pragma once

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineUrlSchemeHandler>

#include <functional>

class QWebEngineProfile;

// Registers a picker's address scheme with the browser; once at start-up, before any browser
// exists (a second call does nothing). With modules the page may load module scripts of its
// own origin (the scheme takes part in CORS).
void RegisterPickerScheme(const char* scheme, bool modules = false);

// Serves the page at its path from memory and the listed files (pictures, scripts; path in
// the address → file on disk); any other address fails. The request never chooses a path of
// its own.
class TZvPickerSchemeHandler : public QWebEngineUrlSchemeHandler {
  Q_OBJECT
public:
  TZvPickerSchemeHandler(const QString& host, QObject* parent);
  void SetContent(const QString& pagePath, const QByteArray& page, const QHash<QString, QString>& files);
  void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
  QString FHost, FPagePath;
  QByteArray FPage;
  QHash<QString, QString> FFiles;
};

class TZvPickerPage : public QWebEnginePage {
  Q_OBJECT
public:
  // who names the picker in the log.
  TZvPickerPage(QWebEngineProfile* profile, const QString& scheme, const QString& host, const QString& who,
                QObject* parent);
  QUrl Url(const QString& path) const;
  // The entries the page may send.
  void SetEntries(const QStringList& names) { FNames = names; }
  // Called with a choice of the page's own origin (inside the alert: store and post only).
  void OnChoice(std::function<void(const QString& name)> chosen) { FChosen = std::move(chosen); }

 protected:
  void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
  bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
  bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                        QString* result) override;
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;

private:
  QString FScheme, FHost, FWho;
  QStringList FNames;
  std::function<void(const QString& name)> FChosen;
};

// The private profile of a picker (owned by owner) with its scheme handler and its page; the
// owner deletes the page before the profile.
struct TZvPickerBrowser {
  QWebEngineProfile* Profile = nullptr;
  TZvPickerSchemeHandler* Handler = nullptr;
  TZvPickerPage* Page = nullptr;
};
TZvPickerBrowser MakePickerBrowser(QObject* owner, const char* scheme, const QString& host, const QString& who);
