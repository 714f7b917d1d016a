// The steps of a whole-site build that other parts of the builder supply: the shop scripts,
// the site-level files (sitemaps, server configuration, feeds, robots.txt) and the ribbon
// style sheet. Each registers its step from RegisterBuilderHooks(); a step not registered is
// left out of the build.
#pragma once

#include <QtCore/QString>

#include <functional>

class TZvSite;
class TZvTopic;

struct TZvSiteBuildHooks {
  // The shop scripts of the current generation language ("_zvsc/").
  std::function<void(TZvSite& site)> GenerateCartFiles;
  // Sitemaps: reset before the topic walk, one call per topic of the walk, then written (or
  // removed) into the output folder.
  std::function<void(TZvSite& site)> PrepareSitemaps;
  std::function<void(TZvSite& site, TZvTopic& topic)> AddSitemapEntries;
  std::function<void(TZvSite& site)> WriteSitemaps;
  // Publish builds: ".htaccess" and, with custom error pages, the error-page script.
  std::function<void(TZvSite& site)> GenerateHtAccess;
  // The RSS feed text of the current generation language.
  std::function<QString(TZvSite& site)> BuildRSSFeed;
  // Publish builds, main language: writes or removes "robots.txt".
  std::function<void(TZvSite& site)> CopyWebsiteRobotsFilename;
  // The ribbon style sheet appended to the theme's style sheet when a page used a ribbon.
  std::function<QString(TZvSite& site)> GenerateRibbonCss;
};

TZvSiteBuildHooks& SiteBuildHooks();

// Fills the build hooks, the audits of the site model, the customer-accounts step of the
// page merge and the sites' service files with the builder's routines. Start-up and tests
// call it once.
void RegisterBuilderHooks();
