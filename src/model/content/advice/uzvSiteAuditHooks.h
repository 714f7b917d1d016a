// The audits of a site that the optimisation advice counts: topics without their own file
// name, meta title or description, pictures without alternative text, advice on the main
// menu and the external links. The site builder (a higher layer) registers them; until it does each finds
// nothing, so only the advice that the settings give is counted.
#pragma once

#include <QtCore/QString>

#include <functional>

class TZvSite;

struct TZvSiteAuditHooks {
  // Lines of topic uids; empty when all is well.
  std::function<QString(TZvSite& site)> GetTopicsWithoutFilename;
  std::function<QString(TZvSite& site)> GetTopicsWithoutMetaTitle;
  std::function<QString(TZvSite& site)> GetTopicsWithoutMetaDescr;
  std::function<QString(TZvSite& site)> GetTopicsWithoutAltOnImages;
  // HTML advice on the main menu; empty when none.
  std::function<QString(TZvSite& site)> GetMenuOptimizations;
  // The external links of the topics, their menus and the footers: of every language or
  // the edited one, with or without the addresses of the site itself; empty when none.
  std::function<QString(TZvSite& site, bool allLanguages, bool skipSameSite)> GetExternalURLs;
};

TZvSiteAuditHooks& SiteAuditHooks();

QString GetTopicsWithoutFilename(TZvSite& site);
QString GetTopicsWithoutMetaTitle(TZvSite& site);
QString GetTopicsWithoutMetaDescr(TZvSite& site);
QString GetTopicsWithoutAltOnImages(TZvSite& site);
QString GetMenuOptimizations(TZvSite& site);
QString GetExternalURLs(TZvSite& site, bool allLanguages, bool skipSameSite);
