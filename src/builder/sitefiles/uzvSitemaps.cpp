#include "uzvSitemaps.h"

#include "uzvFeedEntries.h"
#include "uzvFormTargets.h"
#include "uzvPageNames.h"
#include "uzvSite.h"
#include "uzvSiteFilesCommon.h"
#include "uzvTopic.h"

using namespace zvsitefiles;

namespace {

const QString kSitemapNs = QStringLiteral("http://www.sitemaps.org/schemas/sitemap/0.9");
const QString kImageNs = QStringLiteral("http://www.google.com/schemas/sitemap-image/1.1");
const QString kXhtmlNs = QStringLiteral("http://www.w3.org/1999/xhtml");

QString Line(const QString& text) { return text + kCrLf; }
QString Loc(const QString& url) { return Line(QStringLiteral("    <loc>") + XmlEscape(url) + QStringLiteral("</loc>")); }
QString Alternate(const QString& code, const QString& url) {
  return Line(QStringLiteral("    <xhtml:link rel=\"alternate\" hreflang=\"") + XmlEscape(code) +
              QStringLiteral("\" href=\"") + XmlEscape(url) + QStringLiteral("\" />"));
}
QString LastMod(const QString& date) { return Line(QStringLiteral("    <lastmod>") + date + QStringLiteral("</lastmod>")); }

// A group that is no portal has no page of its own: its address is that of the next topic.
bool HasOwnPage(const TZvTopic& topic) {
  return topic.GetType() != QLatin1String("group") || topic.GetTopicGroupType() == QLatin1String("portal");
}

} // namespace

TZvSitemapWriter::TZvSitemapWriter(TZvSite& site, const QDate& today)
    : FSite(site), FToday(today.toString(QStringLiteral("yyyy-MM-dd"))) {
  FSiteURL = SiteFolderURL(site);
  FLangs = BuiltLanguageCodes(site);
  FUseSitemap = site.GetUseSitemap();
  FUseImages = site.GetUseSitemapImg();
  // Without the sitemap, pictures can only go into their own file.
  FImagesApart = FUseImages && (site.GetSitemapImgExternal() || !FUseSitemap);
  FProducts = site.GetAddProductsToSitemap();
  FTranslations = site.GetSiteIsMultilingual() && FLangs.size() > 1;
  QString header = Line(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
  header += QStringLiteral("<urlset xmlns=\"") + kSitemapNs + u'"';
  if (FUseImages) header += QStringLiteral(" xmlns:image=\"") + kImageNs + u'"';
  if (FTranslations) header += QStringLiteral(" xmlns:xhtml=\"") + kXhtmlNs + u'"';
  header += Line(QStringLiteral(">"));
  if (FUseSitemap || FUseImages) FSitemap = header;
  if (FImagesApart) FImages = header;
}

QString TZvSitemapWriter::PriorityText(int priority) {
  if (priority < 0) priority = 5;
  // The protocol's range is 0.0 to 1.0.
  priority = qMin(priority, 10);
  return QString::number(priority / 10.0, 'f', 1);
}

QString TZvSitemapWriter::TranslationURL(TZvTopic& topic, const QString& code) const {
  // The name the build gives the page in that language: the page namer's, which keeps the
  // names of a pass apart (a second topic of the same name gets a counter of its own).
  const QString mode =
      FSite.FGP_mode == QLatin1String("preview") ? QStringLiteral("preview") : QStringLiteral("publish");
  return FSiteURL + GetPageFN(FSite, mode, code, TZvTopicRef::Of(&topic), TZvItemRef::None());
}

QString TZvSitemapWriter::LastChange(const TZvTopic& topic) const {
  if (!topic.GetUseDate()) return FToday;
  // A stored date is "YYYY-MM-DD"; one that is no date would spoil the document.
  const QStringList parts = topic.GetDate().trimmed().split(u'-');
  if (parts.size() != 3) return FToday;
  const QDate date(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
  return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : FToday;
}

void TZvSitemapWriter::AddTopic(TZvTopic& topic) {
  if (FSiteURL.isEmpty() || (!FUseSitemap && !FUseImages)) return;
  const QString type = topic.GetType();
  if (type == QLatin1String("external") || type == QLatin1String("megamenu")) return;
  if (topic.GetMETADisableRobots() || topic.IsGroupArticle() || !HasOwnPage(topic)) return;
  // Left out of the build's walk already; checked again so that no caller lists them.
  if (topic.GetUnderConstruction() || FSite.GetCookieConsentMoreTopic() == &topic) return;
  const QString pageFN = GetPageFN(FSite, TZvTopicRef::Of(&topic), TZvItemRef::None());
  if (pageFN.isEmpty()) return;
  const QString pageURL = FSiteURL + pageFN;
  const QString shortURL = RemoveIndexFilename(FSite, pageURL);
  const QString lastmod = LastMod(LastChange(topic));

  // Every address of the page: the main language's (shortened) and each translation's.
  QStringList codes{FLangs.value(0)};
  QStringList urls{shortURL};
  QString alternates;
  if (FTranslations) {
    alternates = Alternate(FLangs.value(0), shortURL);
    for (qsizetype i = 1; i < FLangs.size(); ++i) {
      codes << FLangs[i];
      urls << TranslationURL(topic, FLangs[i]);
      alternates += Alternate(FLangs[i], urls.last());
    }
  }

  const auto imageEntry = [&](const QString& url, const QString& pictures) {
    FImages += Line(QStringLiteral("  <url>")) + Loc(url) + lastmod + alternates + pictures + Line(QStringLiteral("  </url>"));
    ++FImageEntries;
  };

  if (!FUseSitemap) {
    // Only pictures: each address with the pictures of its own language.
    for (qsizetype i = 0; i < urls.size(); ++i) {
      const QString pictures = GetSitemapImages(topic, FSiteURL, i == 0 ? QString() : QString(QLatin1Char('-') + codes[i]));
      if (!pictures.isEmpty()) imageEntry(urls[i], pictures);
    }
    return;
  }

  const QString pictures = FUseImages ? GetSitemapImages(topic, FSiteURL, QString()) : QString();
  // The protocol's order: the page's own values, then the extensions.
  QString values = lastmod;
  const QString freq = topic.GetSitemapChangeFreq();
  if (!freq.isEmpty() && freq != QLatin1String("auto"))
    values += Line(QStringLiteral("    <changefreq>") + XmlEscape(freq) + QStringLiteral("</changefreq>"));
  values += Line(QStringLiteral("    <priority>") + PriorityText(topic.GetSitemapPriority()) + QStringLiteral("</priority>"));
  for (const QString& url : urls) {
    FSitemap += Line(QStringLiteral("  <url>")) + Loc(url) + values + alternates + (FImagesApart ? QString() : pictures) +
                Line(QStringLiteral("  </url>"));
    ++FSitemapEntries;
    if (FImagesApart && !pictures.isEmpty()) imageEntry(url, pictures);
  }

  if (type == QLatin1String("catalogue") && FProducts) AddProducts(topic, lastmod);
}

void TZvSitemapWriter::AddProducts(TZvTopic& topic, const QString& lastmod) {
  const QString siteCode = FSite.GetSiteISO639Code();
  for (TXMLTag* item : topic.Item_GetEnabledItems()) {
    const TZvItemRef ref = TZvItemRef::Of(item);
    const QString productFN = GetPageFN(FSite, QStringLiteral("publish"), siteCode, TZvTopicRef::Of(&topic), ref);
    if (productFN.isEmpty()) continue;
    QString alternates;
    if (FTranslations) {
      for (qsizetype i = 1; i < FLangs.size(); ++i) {
        QString name = GetPageFN(FSite, QStringLiteral("publish"), FLangs[i], TZvTopicRef::Of(&topic), ref);
        if (name.isEmpty() || name == productFN) name = InsertLangSuffix(productFN, FLangs[i]);
        alternates += Alternate(FLangs[i], FSiteURL + name);
      }
    }
    FSitemap += Line(QStringLiteral("  <url>")) + Loc(RemoveIndexFilename(FSite, FSiteURL + productFN)) + lastmod +
                alternates + Line(QStringLiteral("  </url>"));
    ++FSitemapEntries;
  }
}

void TZvSitemapWriter::Write() const {
  const QString sitemap = FSite.DirOutput() + QStringLiteral("sitemap.xml");
  const QString images = FSite.DirOutput() + QStringLiteral("images.xml");
  if (FUseSitemap && FSitemapEntries > 0)
    WriteOutputFile(sitemap, FSitemap + QStringLiteral("</urlset>"));
  else
    RemoveOutputFile(sitemap);
  if (!FUseImages) {
    RemoveOutputFile(images);
  } else if (FImagesApart) {
    if (FImageEntries > 0) WriteOutputFile(images, FImages + QStringLiteral("</urlset>"));
    else RemoveOutputFile(images);
  }
  // Pictures inside "sitemap.xml": "images.xml" is left as it is.
}
