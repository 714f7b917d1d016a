#include "uzvSiteSettingsFooters.h"
#include "uzvSiteSettingsBase.h"

#include "sDVGettext.h"
#include "uzvSite.h"

namespace {

// Marks a footer text that was never stored.
const QString kNeverStored = QStringLiteral("\u00B2undef\u00B2");

TZvSitePageFNFunc& PageFNFunc() {
  static TZvSitePageFNFunc func;
  return func;
}

QDate& FooterToday() {
  static QDate date;
  return date;
}

// Both places are filled in one pass, so a "%1" inside the text is kept as it is.
QString InParagraph(const QString& align, const QString& text) {
  return QStringLiteral("<p style=\"text-align:%1\">%2</p>").arg(align, text);
}

} // namespace

void SetSitePageFNFunc(TZvSitePageFNFunc func) { PageFNFunc() = std::move(func); }
bool HasSitePageFNFunc() { return bool(PageFNFunc()); }

QString SitePageFN(const TZvSite& site, int pfnCode) {
  if (PageFNFunc()) return PageFNFunc()(site, pfnCode);
  // Without a page renderer: the published names of the pseudo-pages.
  static const char* const names[] = {"", "_checkout", "_search", "_search2", "_message", "_tos", "_accounts"};
  // Guards the table access below; code 5 of the main language gives "_tos.html".
  if (pfnCode < 1 || pfnCode > 6) return QString();
  const QString suffix = site.FML_IsSubLang ? site.FML_LangISO639Ext : QString();
  return QLatin1String(names[pfnCode]) + suffix + QStringLiteral(".html");
}

void TZvSiteSettingsFooters::SetFooterToday(const QDate& date) { FooterToday() = date; }

const TZvSite& TZvSiteSettingsFooters::Site() const { return static_cast<const TZvSite&>(*this); }

QString TZvSiteSettingsFooters::GetOldLFooterText(const QString& AAlign) const {
  // The marker passes through the placeholder removal as well and has to come out unchanged for
  // the comparison to recognise it.
  const QString text = RemoveObsoletePagePlaceholders(
      Site().ReadStrSetting(kSiteGeneral, QStringLiteral("footer.texts.left"), kNeverStored));
  if (text != kNeverStored) return text;
  const QDate today = FooterToday().isValid() ? FooterToday() : QDate::currentDate();
  // 2008 is the lowest year shown: a date in 2001 gives 2008.
  const QString line = QStringLiteral("Copyright ((c)) %1. ").arg(qMax(2008, today.year())) +
                       ZvTr("All rights reserved.");
  return AAlign.isEmpty() ? line : InParagraph(AAlign, line);
}

QString TZvSiteSettingsFooters::GetOldRFooterText(const QString& AAlign) const {
  const QString text = RemoveObsoletePagePlaceholders(
      Site().ReadStrSetting(kSiteGeneral, QStringLiteral("footer.texts.right"), kNeverStored));
  if (text != kNeverStored) return text;
  const QString link = QStringLiteral("<a id=\"lnkfootertos\" href=\"%1\">%2</a>")
                           .arg(SitePageFN(Site(), 5), GetSiteTermsLabel());
  return AAlign.isEmpty() ? link : InParagraph(AAlign, link);
}

QString TZvSiteSettingsFooters::GetOldCFooterText(const QString& AAlign) const {
  const QString text = RemoveObsoletePagePlaceholders(
      Site().ReadStrSetting(kSiteGeneral, QStringLiteral("footer.texts.center"), QString()));
  // An empty text gets no paragraph, so an unused centre footer adds no markup.
  if (text.isEmpty() || AAlign.isEmpty()) return text;
  return InParagraph(AAlign, text);
}

QString TZvSiteSettingsFooters::GetSiteTermsLabel() const {
  return Site().IsPriceUsed() ? ZvTr("Terms of Sale") : ZvTr("Terms of Use");
}
