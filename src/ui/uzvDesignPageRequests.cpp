#include "uzvDesignPageRequests.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineUrlRequestInfo>
#include <QtWebEngineWidgets/QWebEngineView>

#include "uzvAppServices.h"
#include "uzvDesignURLs.h"
#include "uzvSite.h"
#include "uzvSiteBuildRunner.h"

namespace {

void RenderOfCurrentSite(const QString& fileName) {
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  // Only the site's own design folder: a file elsewhere is read as it is.
  const QString folder = QDir::cleanPath(QFileInfo(fileName).absolutePath());
  if (folder != QDir::cleanPath(site->DirOutputDesign())) return;
  GeneratePageFromDesignUrl(*site, QFileInfo(fileName).fileName());
}

} // namespace

TZvDesignPageRequests::TZvDesignPageRequests(QWebEngineView* view)
    : QWebEngineUrlRequestInterceptor(view), Render(RenderOfCurrentSite), FView(view) {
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
  if (!IsDesignPageRequest(url)) return;
  if (!IsSiteBuildRunning()) {
    if (Render) Render(url.toLocalFile());
    return;
  }
  // The build has the site: no page now, the request comes again when the build has ended.
  info.block(true);
  if (page)
    FHeldPage = url;
  else
    FHeldPart = true;
  if (FWaiting) return;
  FWaiting = true;
  AfterSiteBuild(this, [this] { AskAgain(); });
}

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
