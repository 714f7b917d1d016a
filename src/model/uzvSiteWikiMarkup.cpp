/*
 * Both text functions return their input unchanged; the site is reached by casting this base to
 * TZvSite.
 */
#include "uzvSiteWikiMarkup.h"

#include "uzvSite.h"

QString RemoveObsoletePagePlaceholders(const QString& text) { return text; }

QString TZvSiteWikiMarkup::Wiki2Html(const QString& text, TWikiOptions options) const {
  (void)options;
  return text;
}

const TZvSite& TZvSiteWikiMarkup::Site() const { return static_cast<const TZvSite&>(*this); }
