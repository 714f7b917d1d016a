// The three footer texts that older versions kept in the site document (left, centre,
// right), made ready for the small footer, and the label of the site's terms page.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

#include <functional>

class TZvSite;

// The output name (or design address) of a pseudo-page of the current generation pass; the
// page renderer registers the real one. Code 5 is the terms page.
using TZvSitePageFNFunc = std::function<QString(const TZvSite& site, int pfnCode)>;
void SetSitePageFNFunc(TZvSitePageFNFunc func);
bool HasSitePageFNFunc();
QString SitePageFN(const TZvSite& site, int pfnCode);

class TZvSiteSettingsFooters {
public:
  // The stored texts without the placeholders of older versions. The left and right texts
  // never stored give a copyright line and a link to the terms page, wrapped in a paragraph
  // aligned by AAlign when it is not empty; the centre text gets the paragraph around its
  // stored text.
  QString GetOldLFooterText(const QString& AAlign) const;
  QString GetOldRFooterText(const QString& AAlign) const;
  QString GetOldCFooterText(const QString& AAlign) const;
  // "Terms of Sale" when some topic shows prices, else "Terms of Use" (translated).
  QString GetSiteTermsLabel() const;

  // The day the copyright line takes its year from; an invalid date means today.
  static void SetFooterToday(const QDate& date);

private:
  const TZvSite& Site() const;
};
