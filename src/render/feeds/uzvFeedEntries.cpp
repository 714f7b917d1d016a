/*
 * Turns a topic's content into XML fragments for two feeds: image entries for a sitemap, and one
 * RSS item for a paragraph. Both builders return an empty string when there is nothing to list, so
 * a caller can append the result as it is. Every value taken from the site passes through
 * XmlEscape, which drops the characters XML forbids before it escapes the rest.
 */
#include "uzvFeedEntries.h"
#include "sDVUtils.h"

#include "sDVXML.h"
#include "uzvMediaLib.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicPropsLocal.h"

namespace {

// Lists in another language: the media library's and the site's suffixes are set for the
// listing and put back to the library's former one however the listing ends.
class TListingLanguage {
public:
  TListingLanguage(TZvSite& site, TZvMediaLib* ml, const QString& lang) : FSite(site), FLib(ml) {
    // The former suffix has to be read before either setter runs; without a library the site's own
    // field supplies it.
    FSaved = FLib ? FLib->LangISO639Ext() : FSite.FML_LangISO639Ext;
    if (FLib) FLib->SetLangISO639Ext(lang);
    FSite.FML_LangISO639Ext = lang;
  }
  ~TListingLanguage() {
    if (FLib) FLib->SetLangISO639Ext(FSaved);
    FSite.FML_LangISO639Ext = FSaved;
  }
  // A copy would restore the suffix a second time when it is destroyed, possibly in the middle of
  // a listing.
  TListingLanguage(const TListingLanguage&) = delete;
  TListingLanguage& operator=(const TListingLanguage&) = delete;

private:
  TZvSite& FSite;
  TZvMediaLib* FLib;
  QString FSaved;
};

// Each of the three types has its own site setting; a topic of another type lists no pictures.
bool ListsPictures(const TZvSite& site, const QString& type) {
  if (type == QLatin1String("catalogue")) return site.GetSitemapImgCatalog();
  if (type == QLatin1String("album")) return site.GetSitemapImgAlbum();
  if (type == QLatin1String("page")) return site.GetSitemapImgPage();
  return false;
}

// Whether the character at i can stand in an XML document; a surrogate only with its twin.
bool IsXmlChar(const QString& text, qsizetype i) {
  const char16_t u = text.at(i).unicode();
  if (u < 0x20) return u == u'\t' || u == u'\n' || u == u'\r';
  if (u == 0xFFFE || u == 0xFFFF) return false;
  // A high surrogate at the very end of the text has no twin and is refused; the bounds test also
  // keeps at() inside the string.
  if (QChar::isHighSurrogate(u)) return i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
  if (QChar::isLowSurrogate(u)) return i > 0 && text.at(i - 1).isHighSurrogate();
  return true;
}

} // namespace

QString XmlEscape(const QString& text) {
  // Text without a forbidden character, the usual case, is escaped directly and not copied first.
  qsizetype i = 0;
  while (i < text.size() && IsXmlChar(text, i)) ++i;
  if (i == text.size()) return HtmlEscape(text);
  QString kept = text.left(i);
  // The test looks at the neighbours in the source text, not in kept, so surrogate pairs are still
  // judged correctly after a removal. With "a", U+0001, "b" the scan stops at 1, kept starts as
  // "a" and ends as "ab".
  for (; i < text.size(); ++i)
    if (IsXmlChar(text, i)) kept += text.at(i);
  return HtmlEscape(kept);
}

QString GetSitemapImages(TZvTopic& topic, const QString& siteURL, const QString& lang) {
  TZvSite* site = topic.ParentSite();
  if (!site || !ListsPictures(*site, topic.GetType())) return QString();
  TZvMediaLib* ml = SiteMediaLib(*site);
  if (!ml) return QString();
  // Must live until the return: its destructor puts the former language back, also when a picture
  // is skipped or an exception leaves the loops.
  const TListingLanguage language(*site, ml, lang);
  const int minWidth = site->GetSitemapImgMinSize();
  QString r;
  for (TXMLTag* item : topic.Item_GetAllItems()) {
    for (TXMLTag* bv : topic.Item_GetBrickVals(item, ZvBrickPosAll)) {
      if (!TZvTopic::BrickVal_GetFieldUsed(bv, QStringLiteral("picture"), false)) continue;
      const TXMLTag* list = bv->FindTag(QStringLiteral("picture.piclist"));
      if (!list) continue;
      const int count = int(list->FindTags(QStringLiteral("pic")).size());
      for (int i = 0; i < count; ++i) {
        const QString uid = topic.BrickVal_GetPicUID(bv, i);
        // The minimum itself is accepted: with a minimum of 400, a picture 399 wide is skipped and
        // one 400 wide is listed.
        if (uid.isEmpty() || ml->GetMediaImgMaxWidth(uid) < minWidth) continue;
        // The largest variant under the name the library stored it.
        const QString dir = ml->GetMediaImgMaxDir(uid);
        if (dir.isEmpty()) continue;
        const QString name = ml->FindMedia(uid)->ReadString(QStringLiteral("dstfn"));
        r += QStringLiteral("    <image:image>") + kCrLf;
        r += QStringLiteral("      <image:loc>") + XmlEscape(siteURL + QStringLiteral("_media/img/") + dir +
                                                            QLatin1Char('/') + name) +
             QStringLiteral("</image:loc>") + kCrLf;
        if (const QString alt = ml->GetMediaAlt(uid); !alt.isEmpty())
          r += QStringLiteral("      <image:title>") + XmlEscape(alt) + QStringLiteral("</image:title>") + kCrLf;
        r += QStringLiteral("    </image:image>") + kCrLf;
      }
    }
  }
  return r;
}

QString BrickVal_ToRSSItem(TZvTopic& topic, TXMLTag* brickVal) {
  TZvSite* site = topic.ParentSite();
  if (!site || !brickVal || !topic.BrickVal_IsRSSAble(brickVal)) return QString();
  QString title = XmlEscape(HtmlToText(site->ReadLocString(brickVal, QStringLiteral("title"), QString())));
  zvprops::SiteRemoveScriptFields(site, title);
  QString text = site->ReadLocString(brickVal, QStringLiteral("text"), QString());
  // List items are rewritten before the tags are stripped, or their boundaries would be lost:
  // "<li>One</li><li>Two</li>" becomes "- One<br>- Two<br>".
  text.replace(QLatin1String("<li>"), QLatin1String("- "));
  text.replace(QLatin1String("</li>"), QLatin1String("<br>"));
  QString desc = XmlEscape(StripHtmlTags(text, true));
  zvprops::SiteRemoveScriptFields(site, desc);
  // The address goes into the feed escaped: an "&" in it would break the document.
  const QString link = XmlEscape(topic.BrickVal_GetAbsoluteURL(brickVal, true));
  // The link doubles as the guid, by which feed readers recognise an item, so a paragraph whose
  // address changes shows up as a new one.
  return QStringLiteral("<item>") + kCrLf + QStringLiteral("  <title>") + title + QStringLiteral("</title>") + kCrLf +
         QStringLiteral("  <description>") + desc + QStringLiteral("</description>") + kCrLf +
         QStringLiteral("  <link>") + link + QStringLiteral("</link>") + kCrLf +
         QStringLiteral("  <guid isPermaLink=\"true\">") + link + QStringLiteral("</guid>") + kCrLf +
         QStringLiteral("  <category>") + XmlEscape(topic.GetTopicTextTitle()) + QStringLiteral("</category>") +
         kCrLf + QStringLiteral("</item>") + kCrLf;
}
