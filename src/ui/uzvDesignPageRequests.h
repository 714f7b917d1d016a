// Design pages on demand. The preview asks for a design page by loading its file from the
// site's design folder: a local file whose name carries "_design=". The request is caught
// before the browser reads the file and the page is rendered into it first.
//
// While a whole-site build runs, its worker has the site: a design-page request is refused
// for the moment and asked again once the build has ended, so that it is answered then with
// the page (the window's thread never waits for the worker).
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtWebEngineCore/QWebEngineUrlRequestInterceptor>

#include <functional>

class QWebEngineView;

class TZvDesignPageRequests : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT
public:
  // Serves the design pages that view asks for (installed on the view's page, owned by the
  // view).
  explicit TZvDesignPageRequests(QWebEngineView* view);

  // Renders the page of a design file (full path). By default the page renderer's page of
  // the current site, for a file of that site's design folder.
  std::function<void(const QString& fileName)> Render;

  // A local file whose name carries "_design=".
  static bool IsDesignPageRequest(const QUrl& url);

  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
  void AskAgain();

  QPointer<QWebEngineView> FView;
  // The page navigation held back by a build, and whether a part of the page was.
  QUrl FHeldPage;
  bool FHeldPart = false;
  bool FWaiting = false;
};
