// Page parts that other parts of the page renderer provide: the link columns of a mega-menu
// topic and the headings of the checkout, search and terms pages. Until they are registered
// each gives the empty text.
#pragma once

#include <QtCore/QString>

#include <functional>

class TZvSite;
class TZvTopic;

struct TZvPageHooks {
  // The link columns of a mega-menu topic.
  std::function<QString(TZvTopic& topic)> GenerateMegaMenuLinks;
  // The heading blocks of the checkout, search and terms-of-service pages.
  std::function<QString(TZvSite& site)> GetOrderTitleHtml;
  std::function<QString(TZvSite& site)> GetSearchTitleHtml;
  std::function<QString(TZvSite& site)> GetTosTitleHtml;
};

TZvPageHooks& PageHooks();

QString GenerateMegaMenuLinks(TZvTopic& topic);
QString GetOrderTitleHtml(TZvSite& site);
QString GetSearchTitleHtml(TZvSite& site);
QString GetTosTitleHtml(TZvSite& site);
