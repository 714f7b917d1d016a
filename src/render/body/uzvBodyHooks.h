// Page parts that meet in the page generator: the making of one page, which the generator
// provides to the topic pages; the bodies of the topic kinds and pseudo-pages, which the
// generator calls; and the head extras and the merge with the frame, which the generator
// provides to those bodies. Until they are registered the texts are empty and no page is
// made. The navigation bar of multi-page articles is called directly.
#pragma once

#include <QtCore/QString>

#include <functional>

#include "uzvPageRefs.h"

class TZvPageContext;

class TZvSite;
class TZvTopic;

struct TZvBodyHooks {
  // Makes one page of the current pass and returns the path of the file written.
  std::function<QString(TZvSite& site, const TZvTopicRef& topic, const TZvItemRef& item)> GeneratePage;

  // The body of a pseudo-page (context.Topic holds its code); empty for none.
  std::function<QString(TZvPageContext& context)> PseudoPageBody;
  // The bodies of group, calendar and booking topics: each fills context.PageBody and, for
  // groups, context.ExtraHead.
  std::function<void(TZvPageContext& context)> GroupBody;
  std::function<void(TZvPageContext& context)> CalendarBody;
  std::function<void(TZvPageContext& context)> BookingBody;
  // An album or catalogue page (index page or item page, as context.IndexPageNo and
  // context.ItemTag say): builds it, sets context.PageFileName and merges it with the frame;
  // gives false when no page is written.
  std::function<bool(TZvPageContext& context)> AlbumCataloguePage;

  // The site's organisation as structured data (a JSON-LD script block).
  std::function<QString(TZvSite& site)> OrganizationJsonLD;
  // The head extras of the context's topic page (Open Graph, organisation data, keywords and,
  // with withAI, the AI meta tags).
  std::function<QString(TZvPageContext& context, bool withAI)> HeadExtras;
  // Joins a page body with the frame, adds the includes and writes context.PageFileName.
  std::function<void(TZvPageContext& context, const QString& pageBody, const QString& itemTitle,
                     const QString& itemDescription, const QString& extraHead)>
      MergeWithFrame;
};

TZvBodyHooks& BodyHooks();

// The page navigation bar of a multi-page article or album, above (bTop) or below the body
// (BuildTopicMultipageNavigationBar).
QString GetTopicMultipageNavigationBar(TZvTopic& topic, bool bTop, const QString& PDFFilename);
