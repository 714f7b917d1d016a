/*
 * Assigns the report functions to the shared hook object of the site model, through which they are
 * then called. It must run before a report is asked for through the hooks; running it again only
 * assigns the same functions.
 */
#include "uzvReportsRegister.h"

#include "uzvExternalLinks.h"
#include "uzvMenuAdvice.h"
#include "uzvSiteAuditHooks.h"
#include "uzvTopicAudits.h"

void RegisterPublishReports() {
  TZvSiteAuditHooks& hooks = SiteAuditHooks();
  hooks.GetTopicsWithoutFilename = &TZvTopicAudits::GetTopicsWithoutFilename;
  hooks.GetTopicsWithoutMetaTitle = &TZvTopicAudits::GetTopicsWithoutMetaTitle;
  hooks.GetTopicsWithoutMetaDescr = &TZvTopicAudits::GetTopicsWithoutMetaDescr;
  hooks.GetTopicsWithoutAltOnImages = &TZvTopicAudits::GetTopicsWithoutAltOnImages;
  hooks.GetMenuOptimizations = &TZvMenuAdvice::GetMenuOptimizations;
  // The model's two flags are the report's: scan every language, leave out the site's own
  // address.
  hooks.GetExternalURLs = [](TZvSite& site, bool bScanAllLangs, bool bIgnoreSameDomaineURLs) {
    return TZvExternalLinks::GetExternalURLs(site, bScanAllLangs, bIgnoreSameDomaineURLs);
  };
}
