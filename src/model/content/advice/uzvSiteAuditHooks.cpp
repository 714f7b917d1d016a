/*
 * Holds one set of audit callbacks for the whole program and forwards each audit call to its
 * callback. An audit whose callback is not set returns an empty string.
 */
#include "uzvSiteAuditHooks.h"

// The local static is built on first use, so callbacks can be registered even during static
// initialisation.
TZvSiteAuditHooks& SiteAuditHooks() {
  static TZvSiteAuditHooks hooks;
  return hooks;
}

namespace {

QString Run(const std::function<QString(TZvSite&)>& hook, TZvSite& site) { return hook ? hook(site) : QString(); }

} // namespace

QString GetTopicsWithoutFilename(TZvSite& site) { return Run(SiteAuditHooks().GetTopicsWithoutFilename, site); }
QString GetTopicsWithoutMetaTitle(TZvSite& site) { return Run(SiteAuditHooks().GetTopicsWithoutMetaTitle, site); }
QString GetTopicsWithoutMetaDescr(TZvSite& site) { return Run(SiteAuditHooks().GetTopicsWithoutMetaDescr, site); }
QString GetTopicsWithoutAltOnImages(TZvSite& site) { return Run(SiteAuditHooks().GetTopicsWithoutAltOnImages, site); }
QString GetMenuOptimizations(TZvSite& site) { return Run(SiteAuditHooks().GetMenuOptimizations, site); }
// Checks the callback itself, because Run only takes those with a site as their sole argument.
QString GetExternalURLs(TZvSite& site, bool allLanguages, bool skipSameSite) {
  const auto& hook = SiteAuditHooks().GetExternalURLs;
  return hook ? hook(site, allLanguages, skipSameSite) : QString();
}
