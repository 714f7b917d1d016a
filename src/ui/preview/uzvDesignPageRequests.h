// The request handler of the design preview. Every request of the preview's pages is
// decided by DecidePreviewRequest (uzvPreviewRequests.h) and carried out here: the headers
// and redirections are set, what must be written first (the theme's style sheet, the
// service files, the shop scripts, the design page) is written before the browser reads
// it, and a link to another topic loads that topic's design page instead.
//
// While a whole-site build runs, its worker has the site: a request that would write is
// refused for the moment and asked again once the build has ended, so that it is answered
// then (the window's thread never waits for the worker).
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QUrl>
#include <QtWebEngineCore/QWebEngineUrlRequestInterceptor>

#include <functional>

#include "uzvPreviewRequests.h"

class QWebEngineView;
class TZvSite;

class TZvDesignPageRequests : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT
 public:
  // Serves the requests that view's page makes (installed on the view's page, owned by the
  // view).
  explicit TZvDesignPageRequests(QWebEngineView* view);

  // Renders the page of a design file (full path). By default the page renderer's page of
  // the current site, for a file of that site's design folder.
  std::function<void(const QString& fileName)> Render;
  // Writes the style sheet, the service files or the shop scripts of the site. By default
  // the theme's, the site's and the shop's own generators.
  std::function<void(TZvPreviewGenerate what, TZvSite& site)> Generate;

  // A local file whose name carries "_design=".
  static bool IsDesignPageRequest(const QUrl& url);

  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

 Q_SIGNALS:
  // A design page was served (its design address, from "_design=" on); sent after the
  // request has gone on.
  void DesignPageServed(const QString& designUrl);
  // A link to another topic is being followed.
  void TopicLinkFollowed();

 private:
  void AskAgain();
  void Hold(QWebEngineUrlRequestInfo& info, bool page);

  QPointer<QWebEngineView> FView;
  // The page navigation held back by a build, and whether a part of the page was.
  QUrl FHeldPage;
  bool FHeldPart = false;
  bool FWaiting = false;
  // The service files and shop scripts asked for that were missing: their generation runs
  // once for each, even when it does not write that file.
  QSet<QString> FGeneratedFor;
};
