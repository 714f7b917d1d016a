/*
 * Connects the site-level files to the build by filling its table of hooks. The three sitemap
 * hooks hold the same shared slot, so the writer that one creates is there for the next.
 */
#include "uzvSiteFiles.h"

#include <memory>

#include "uzvHtAccess.h"
#include "uzvRobotsFile.h"
#include "uzvRssFeed.h"
#include "uzvSiteBuildHooks.h"
#include "uzvSitemaps.h"

void RegisterSiteFiles() {
  // The sitemap texts of the build that runs, from its preparation to their writing.
  auto sitemaps = std::make_shared<std::unique_ptr<TZvSitemapWriter>>();
  TZvSiteBuildHooks& hooks = SiteBuildHooks();
  hooks.PrepareSitemaps = [sitemaps](TZvSite& site) { *sitemaps = std::make_unique<TZvSitemapWriter>(site); };
  hooks.AddSitemapEntries = [sitemaps](TZvSite& site, TZvTopic& topic) {
    // A writer left from another site is replaced, so entries of two sites never mix.
    if (!*sitemaps || &(*sitemaps)->Site() != &site) *sitemaps = std::make_unique<TZvSitemapWriter>(site);
    (*sitemaps)->AddTopic(topic);
  };
  hooks.WriteSitemaps = [sitemaps](TZvSite& site) {
    if (!*sitemaps || &(*sitemaps)->Site() != &site) *sitemaps = std::make_unique<TZvSitemapWriter>(site);
    // Moving the writer out empties the slot even when Write raises an error.
    const std::unique_ptr<TZvSitemapWriter> writer = std::move(*sitemaps);
    writer->Write();
  };
  hooks.GenerateHtAccess = [](TZvSite& site) { GenerateHtAccess(site); };
  hooks.BuildRSSFeed = [](TZvSite& site) { return BuildRSSFeed(site); };
  hooks.CopyWebsiteRobotsFilename = [](TZvSite& site) { CopyWebsiteRobotsFilename(site); };
}
