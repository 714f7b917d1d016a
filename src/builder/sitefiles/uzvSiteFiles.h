// The site-level files' steps of the whole-site build: sitemaps, ".htaccess" with the
// error-page script, the RSS feed and "robots.txt".
#pragma once

// Hands the steps to the build (SiteBuildHooks). Called once from RegisterBuilderHooks.
void RegisterSiteFiles();
