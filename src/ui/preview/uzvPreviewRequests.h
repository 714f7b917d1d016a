// src/ui/preview: the design preview's request and navigation rules (DecidePreviewRequest,
// DecidePreviewNavigation), the browser's request interceptor (uzvDesignPageRequests.h) and its
// outside hosts, and the picker browser the object chooser and the template browser share (a
// page and listed pictures served from memory on a private profile).
//
// What the design preview does with each request its pages make, decided before the browser
// reads anything: outside requests get the header or referrer their server wants, the
// design-only scripts come from the program's templates, the theme's style sheet, the
// server-side service files, the shop scripts and the design pages are written first when
// they must be, media are read from the media library, and links to other topics are
// turned into the design pages of those topics.
//
// The decision is made by DecidePreviewRequest, which changes nothing; the request handler
// of the preview (TZvDesignPageRequests) carries it out.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include "uzvPreviewHosts.h"

class TZvSite;

// What must be written before the request reads its file.
enum class TZvPreviewGenerate {
  None,
  StyleSheet,   // the theme's style sheet (dropped by every theme change)
  ServiceFiles, // the site's server-side service files ("_iserv")
  CartFiles,    // the shop scripts ("_zvsc")
  Page,         // the design page DesignUrl names
};

struct TZvPreviewRequest {
  enum class TAction {
    Continue,    // the request goes on (with Headers set)
    Redirect,    // the request reads Url instead
    Block,       // the request is cancelled
    LoadInstead, // the request is cancelled and the preview loads Url
  };
  TAction Action = TAction::Continue;
  QUrl Url;
  // Headers set on the request, overwriting.
  QList<QPair<QByteArray, QByteArray>> Headers;
  TZvPreviewGenerate Generate = TZvPreviewGenerate::None;
  // The design address, from "_design=" on, of a design page served.
  QString DesignUrl;
  // A link to another topic was followed: no paragraph stays selected.
  bool ClearBrickSelected = false;
  // A text for the debug trace, and one for the event log.
  QString Trace;
  QString Log;
};

// The decision for a request of the preview; site is the open site (none: only the outside
// rules and the design scripts apply).
TZvPreviewRequest DecidePreviewRequest(const QUrl& url, TZvSite* site);
TZvPreviewRequest DecidePreviewRequest(const QUrl& url, TZvSite* site, const TZvPreviewHosts& hosts);

// "Zarvo/" + major version + " (+" + the maker's home page + ")": the agent the map tile
// server is told.
QByteArray PreviewTileUserAgent();
