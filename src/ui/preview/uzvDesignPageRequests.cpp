/*
 * Carries out, for each request the preview's page makes, what DecidePreviewRequest decided about
 * it. interceptRequest sets the headers first, then blocks, redirects, loads another address
 * instead, or lets the request go on after running Render or Generate. A request that would write
 * while a site build runs goes to Hold, and AskAgain repeats it when the build has ended. The held
 * fields and FWaiting link those three methods.
 */
#include "uzvDesignPageRequests.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineUrlRequestInfo>
#include <QtWebEngineWidgets/QWebEngineView>

#include "sDVDesktop.h"
#include "uzvAppServices.h"
#include "uzvCartFiles.h"
#include "uzvDesignURLs.h"
#include "uzvEventLog.h"
#include "uzvSite.h"
#include "uzvSiteBuildRunner.h"
#include "uzvTheme.h"

namespace {

void RenderOfCurrentSite(const QString& fileName) {
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  // Only the site's own design folder: a file elsewhere is read as it is.
  const QString folder = QDir::cleanPath(QFileInfo(fileName).absolutePath());
  if (folder != QDir::cleanPath(site->DirOutputDesign())) return;
  GeneratePageFromDesignUrl(*site, QFileInfo(fileName).fileName());
}

// The style sheet is written only when the site's new theme is a TZvTheme. Page does nothing here
// because interceptRequest hands it to Render.
void GenerateOfSite(TZvPreviewGenerate what, TZvSite& site) {
  switch (what) {
  case TZvPreviewGenerate::StyleSheet:
    if (auto* theme = dynamic_cast<TZvTheme*>(site.NewTheme())) theme->GenerateCSS(true);
    break;
  case TZvPreviewGenerate::ServiceFiles: site.GenerateISFiles(false); break;
  case TZvPreviewGenerate::CartFiles: GenerateCartFiles(site); break;
  case TZvPreviewGenerate::None:
  case TZvPreviewGenerate::Page: break;
  }
}

} // namespace

TZvDesignPageRequests::TZvDesignPageRequests(QWebEngineView* view)
    : QWebEngineUrlRequestInterceptor(view), Render(RenderOfCurrentSite), Generate(GenerateOfSite), FView(view) {
  view->page()->setUrlRequestInterceptor(this);
}

bool TZvDesignPageRequests::IsDesignPageRequest(const QUrl& url) {
  return url.isLocalFile() && url.fileName().contains(QLatin1String("_design="));
}

void TZvDesignPageRequests::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const QUrl url = info.requestUrl();
  const bool page = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame;
  // A newer page replaces the one held back.
  if (page) FHeldPage.clear();
  if (DebugMode() > 0) AppServices().Log(QStringLiteral("Preview request: ") + url.toString());
  TZvSite* site = AppServices().CurrentSite();
  const TZvPreviewRequest r = DecidePreviewRequest(url, site);
  if (!r.Trace.isEmpty()) DebugTrace(r.Trace);
  if (!r.Log.isEmpty()) AppServices().Log(r.Log);
  for (const auto& [name, value] : r.Headers) info.setHttpHeader(name, value);

  using TAction = TZvPreviewRequest::TAction;
  switch (r.Action) {
  case TAction::Block: info.block(true); return;
  case TAction::Redirect: info.redirect(r.Url); return;
  // The load is put off to the next turn of the event loop, so it does not start while this
  // request is still being handled. With the view as the timer's context, the load is dropped if
  // the view goes first.
  case TAction::LoadInstead:
    info.block(true);
    if (r.ClearBrickSelected) Q_EMIT TopicLinkFollowed();
    if (FView)
      QTimer::singleShot(0, FView, [view = FView, target = r.Url] {
        if (view) view->load(target);
      });
    return;
  case TAction::Continue: break;
  }
  if (r.Generate == TZvPreviewGenerate::None) return;
  // Tested only after the None case has returned, so requests that need nothing written go on
  // during a build.
  if (IsSiteBuildRunning()) {
    Hold(info, page);
    return;
  }
  if (r.Generate == TZvPreviewGenerate::Page) {
    if (Render) Render(url.toLocalFile());
    // Handed over once the request has gone on, as the window's own work.
    QMetaObject::invokeMethod(
        this, [this, designUrl = r.DesignUrl] { Q_EMIT DesignPageServed(designUrl); }, Qt::QueuedConnection);
  } else if (site && Generate) {
    // The style sheet is written at each request. The others are keyed by site folder and path,
    // without the query, so "x.js?1" and "x.js?2" share one generation.
    if (r.Generate != TZvPreviewGenerate::StyleSheet) {
      const QString key = site->DirRoot() + u'|' + url.path();
      if (FGeneratedFor.contains(key)) return;
      FGeneratedFor.insert(key);
    }
    Generate(r.Generate, *site);
  }
}

void TZvDesignPageRequests::Hold(QWebEngineUrlRequestInfo& info, bool page) {
  // The build has the site: nothing now, the request comes again when the build has ended.
  info.block(true);
  if (page)
    FHeldPage = info.requestUrl();
  else
    FHeldPart = true;
  // One wait serves all requests held during a build; without this test each would add its own
  // AskAgain.
  if (FWaiting) return;
  FWaiting = true;
  AfterSiteBuild(this, [this] { AskAgain(); });
}

// The fields are emptied before loading, so that requests of the new load can be held afresh if
// another build starts. A held page wins over a held part, since loading it asks for its parts
// again.
void TZvDesignPageRequests::AskAgain() {
  FWaiting = false;
  const QUrl page = std::exchange(FHeldPage, QUrl());
  const bool part = std::exchange(FHeldPart, false);
  if (!FView) return;
  if (!page.isEmpty())
    FView->load(page);
  else if (part)
    FView->reload();
}
