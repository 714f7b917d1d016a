// The state of one page while it is joined with the frame: the body that becomes the whole
// page, the frame, the include tags gathered for the frame's markers and the working lists,
// with the two routines that add include tags. The merge runs in stages; the stages after
// the shop scripts and the editor libraries (the feature blocks driven by the page's markup,
// the page chrome and the finishing that writes the file) are registered by the parts of
// the program that make them.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

#include "uzvPageMarkers.h"

class TZvPageContext;
class TZvSite;

class TZvMergeState {
public:
  TZvMergeState(TZvPageContext& context, const QString& pageBody, const QString& itemTitle = {},
                const QString& itemDescription = {}, const QString& extraHead = {});

  TZvPageContext& Context;
  TZvSite& Site;
  // The body; once merged with the frame, the whole page.
  QString PageHtml;
  // The frame made for the page, before the body is put into it.
  QString FrameHtml;
  QString ItemTitle, ItemDescription, ExtraHead;
  // Tags for the frame's "<!--CSS-INCLUDES-->" and "<!--JS-INCLUDES-->" markers.
  QString CssIncludes, JsIncludes;
  // The site's own consent dialog with a switch per service is in use.
  bool ConsentDialogInUse = false;
  // The side-menu lines, and the working lines of the finishing stage.
  QStringList SideMenuLines, FinishLines;
  // Timeline style sheets already added to the page.
  QStringList TimelineStyles;

  // Appends a script tag for url unless JsIncludes holds it already; noCache makes design
  // pages load the current copy of a generated script. True when a tag was appended.
  bool AddScriptInclude(const QString& url, bool noCache = false);
  // Appends a style-sheet link for url unless CssIncludes holds it already. True when a link
  // was appended.
  bool AddStyleInclude(const QString& url, const QString& media = {});

  // True when the page holds marker, one of the feature markers of uzvPageMarkers.cpp: the
  // page is searched once for all of them until it changes.
  bool PageHas(const char* marker) { return FMarkers.Has(PageHtml, QLatin1String(marker)); }

  // Set by the finishing stage when the page file could not be written; the build counts it.
  bool WriteFailed = false;

private:
  TZvPageMarkers FMarkers;
};

// The integrity value ("sha384-...") of a CDN file that pages load from the public CDN, or
// empty for any other address.
QString CdnIntegrity(const QString& url);

// Puts markup before the last end of the body (or at the end of a text without one).
void InsertBeforeBodyEnd(QString& page, const QString& markup);

struct TZvMergeHooks {
  // The feature blocks driven by the page's own markup (animations, social widgets, side
  // menu, maps, accordions ...), after the editor libraries.
  std::function<void(TZvMergeState& state)> FeatureBlocks;
  // The cookie-consent banner, the back-to-top button, the top banner and the fixed header.
  std::function<void(TZvMergeState& state)> PageChrome;
  // The preview notice, the design hooks, the markers and the writing of the file. Until it
  // is registered the merge fills the include markers and writes the page itself.
  std::function<void(TZvMergeState& state)> Finish;
};

TZvMergeHooks& MergeHooks();
