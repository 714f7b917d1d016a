// src/builder/sitefiles: the site-level files of a build (the XML sitemaps, "robots.txt",
// ".htaccess" with the error-page script _error-msg.php, the RSS feed) and the registration of
// these steps in the build.
//
// The site-level files' steps of the whole-site build: sitemaps, ".htaccess" with the
// error-page script, the RSS feed and "robots.txt".
#pragma once

// Hands the steps to the build (SiteBuildHooks). Called once from RegisterBuilderHooks.
void RegisterSiteFiles();
