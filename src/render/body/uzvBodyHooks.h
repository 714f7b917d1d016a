// Page parts that the page generator provides to the page body and the topic pages: the
// navigation bar of multi-page articles, and the making of one page. Until they are
// registered the bar is empty and no page is made.
#pragma once

#include <QtCore/QString>

#include <functional>

#include "uzvPageRefs.h"

class TZvSite;
class TZvTopic;

struct TZvBodyHooks {
  // The page navigation bar of a multi-page article or album, above (bTop) or below the body.
  std::function<QString(TZvTopic& topic, bool bTop, const QString& PDFFilename)> GetTopicMultipageNavigationBar;
  // Makes one page of the current pass and returns the path of the file written.
  std::function<QString(TZvSite& site, const TZvTopicRef& topic, const TZvItemRef& item)> GeneratePage;
};

TZvBodyHooks& BodyHooks();

QString GetTopicMultipageNavigationBar(TZvTopic& topic, bool bTop, const QString& PDFFilename);
