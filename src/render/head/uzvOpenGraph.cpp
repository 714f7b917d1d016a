/*
 * Builds the block of meta tags that describes a topic page, or the page of one item, to services
 * that show link previews. Both entry points write the address and type themselves, then hand
 * title, description and picture choice to the shared TitleDescPicture. The twitter tags are
 * gathered apart from the og tags, because the card kind that precedes them depends on the shape
 * of the picture, which is looked up last. Nothing is kept between calls, and a title, description
 * or picture that comes out empty simply has no tags.
 */
#include "uzvOpenGraph.h"

#include "sDVHTMLUtils.h"
#include "sDVXML.h"
#include "uzvBitmapGeometry.h"
#include "uzvMediaLib.h"
#include "uzvPictureFiles.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// The value goes between double quotes as it stands, so a double quote inside it would end the
// attribute early. Title, description and site name therefore pass through CleanOGValue first.
QString OGTag(const QString& name, const QString& value) {
  return QStringLiteral("<meta property=\"") + name + QStringLiteral("\" content=\"") + value + QStringLiteral("\">");
}
QString CardTag(const QString& name, const QString& value) {
  return QStringLiteral("<meta name=\"") + name + QStringLiteral("\" content=\"") + value + QStringLiteral("\">");
}

// The site's public address followed by "/".
QString SiteBase(const TZvSite& site) { return site.GetAbsoluteURL() + QLatin1Char('/'); }

// What the page shows of a picture: the og:image tags (with the size tags) and the held back
// twitter:image tag.
struct TOGPicture {
  QString Tags;
  QString CardImage;
  // Stays false without a picture or without a readable size, which leads to the plain summary
  // card.
  bool Wide = false;
};

// The choice picks the source: empty means no picture, "favicon" the site's icon, "firstimg" the
// picture of firstUid, and any other value the file in chosenPath. The full path is needed to
// measure the picture, the address is what goes into the tags. Each early return hands back an
// empty result, so neither network gets a picture tag.
TOGPicture OGPicture(TZvTopic& topic, const QString& choice, const QString& chosenPath, const QString& firstUid) {
  TOGPicture pic;
  if (choice.isEmpty()) return pic;
  TZvSite& site = *topic.ParentSite();
  const TZvMediaLib* ml = SiteMediaLib(site);
  const QString base = SiteBase(site);
  QString path, address;
  if (choice == QLatin1String("favicon")) {
    QString uid = site.ReadStrSetting(QStringLiteral("site"), QStringLiteral("faviconex_muid"), QString());
    if (uid.isEmpty()) uid = site.ReadStrSetting(QStringLiteral("site"), QStringLiteral("favicon_muid"), QString());
    if (uid.isEmpty() || !ml) return pic;
    path = ml->GetMediaFullPath(uid, kSzXLarge, false, false);
    const QString rel = ml->GetMediaRelPath(uid, kSzXLarge, false);
    if (rel.isEmpty()) return pic;
    address = base + rel;
  } else {
    if (choice == QLatin1String("firstimg")) {
      if (firstUid.isEmpty() || !ml) return pic;
      path = ml->GetMediaFullPath(firstUid, kSzXLarge, false, false);
    } else {
      path = chosenPath;
    }
    if (path.isEmpty()) return pic;
    path.replace(u'\\', u'/');
    // Only a path with a "/_media/" folder can be turned into a site address. For
    // "C:/site/_media/a.jpg" the match is at 7, and mid(8) leaves "_media/a.jpg" to follow the
    // base. Backslashes are turned beforehand, or a Windows path would not match.
    const qsizetype media = path.indexOf(QLatin1String("/_media/"));
    if (media < 0) return pic;
    address = base + path.mid(media + 1);
  }
  pic.Tags = OGTag(QStringLiteral("og:image"), address) + OGImageSizeTags(path, pic.Wide);
  pic.CardImage = CardTag(QStringLiteral("twitter:image"), address);
  return pic;
}

// og:title, og:description and the picture, then the card tags.
QString TitleDescPicture(TZvTopic& topic, const QString& title, const QString& desc, const QString& choice,
                         const QString& chosenPath, const QString& firstUid) {
  QString r, cards;
  if (const QString v = CleanOGValue(title); !v.isEmpty()) {
    r += OGTag(QStringLiteral("og:title"), v);
    cards += CardTag(QStringLiteral("twitter:title"), v);
  }
  if (const QString v = CleanOGValue(desc); !v.isEmpty()) {
    r += OGTag(QStringLiteral("og:description"), v);
    cards += CardTag(QStringLiteral("twitter:description"), v);
  }
  const TOGPicture pic = OGPicture(topic, choice, chosenPath, firstUid);
  r += pic.Tags;
  cards += pic.CardImage;
  return r + CardTag(QStringLiteral("twitter:card"), pic.Wide ? QStringLiteral("summary_large_image")
                                                              : QStringLiteral("summary")) +
         cards;
}

} // namespace

QString CleanOGValue(const QString& text) {
  QString r = text;
  r.replace(QLatin1String("\r\n"), QLatin1String(" "));
  r.replace(u'\t', u' ');
  r.replace(u'"', u'\'');
  // Text made of blanks only ends up empty here, and the callers then leave its tag out.
  return r.trimmed();
}

QString OGImageSizeTags(const QString& fullPath, bool& wide) {
  const qint64 size = GetPictureSize(fullPath);
  if (size == -1) return QString();
  const int w = PictureSizeWidth(size), h = PictureSizeHeight(size);
  if (w <= 0 || h <= 0) return QString();
  // A picture of 1200 by 630 gives about 1.9 and the large card; 800 by 800 gives 1.0 and the
  // small one. The check above keeps a zero height out of the division.
  wide = double(w) / double(h) > 1.3;
  return OGTag(QStringLiteral("og:image:width"), QString::number(w)) +
         OGTag(QStringLiteral("og:image:height"), QString::number(h));
}

QString GetOGMetaHEAD(TZvTopic& topic) {
  TZvSite* site = topic.ParentSite();
  if (!site || site->FGP_Design || !topic.GetUseOGMeta()) return QString();
  QString url = SiteBase(*site);
  // The home page is known by the bare site address, without its file name, so that it has one
  // address only.
  if (site->GetHomePage() != &topic) url += topic.GetTopicHTMLFilename();
  QString r = OGTag(QStringLiteral("og:url"), url) + OGTag(QStringLiteral("og:type"), QStringLiteral("website"));
  if (const QString v = CleanOGValue(site->GetName()); !v.isEmpty()) r += OGTag(QStringLiteral("og:site_name"), v);
  return r + TitleDescPicture(topic, topic.GetOGTitle(), topic.GetOGDesc(), topic.GetOGImg(), topic.GetOGImgPath(),
                              topic.GetFirstTopicPictureUID(nullptr));
}

QString Item_GetOGMetaHEAD(TZvTopic& topic, TXMLTag* item) {
  TZvSite* site = topic.ParentSite();
  if (!site || site->FGP_Design || !topic.Item_GetUseOGMeta(item)) return QString();
  QString r;
  // An item without a stored file name gets no og:url, whereas a topic page has one in any case.
  if (const QString fn = topic.Item_GetMeta(item, QStringLiteral("filename"), QString()); !fn.isEmpty())
    r += OGTag(QStringLiteral("og:url"), SiteBase(*site) + fn);
  r += OGTag(QStringLiteral("og:type"), QStringLiteral("website"));
  // The default title or description stands in when the item stores none, and either is reduced to
  // plain text before it enters an attribute.
  const QString title = HtmlToText(topic.Item_GetMeta(item, QStringLiteral("og.title"), topic.Item_GetDefaultTitle(item)));
  const QString desc =
      HtmlToText(topic.Item_GetMeta(item, QStringLiteral("og.description"), topic.Item_GetDefaultDesc(item)));
  return r + TitleDescPicture(topic, title, desc, topic.Item_GetOGImg(item), topic.Item_GetOGImgPath(item),
                              topic.GetFirstTopicPictureUID(item));
}
