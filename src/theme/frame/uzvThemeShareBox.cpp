// The share box: icon links to the site's accounts on social networks, its e-mail address,
// its feed and links of its own choosing.
#include "uzvTheme.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "sDVHTMLUtils.h"
#include "sDVNames.h"
#include "sDVXML.h"
#include "uzvFolders.h"
#include "uzvPictureFiles.h"
#include "uzvPreviewBridge.h"
#include "uzvSite.h"

namespace {

const QString kInert = QStringLiteral("<a href=\"#\" onclick=\"return false;\">");
const QString kDefaultPic = QStringLiteral("socialnetwork.png");

QString NoQuotes(QString s) { return s.remove(u'"'); }

// An account name becomes an address on its network.
QString CompleteAddress(const QString& address, const QString& base) {
  if (address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
      address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
    return address;
  return base + address;
}

// The member pointers tie a row to its switch and its address in TZvShareLinks, so one loop can
// serve the whole table. The order of the rows is the order of the icons on the page.
struct TNetwork {
  const char* File;  // "zv-share-" + File
  const char* Alt;
  bool TZvShareLinks::*Flag;
  QString TZvShareLinks::*Url;
  const char* Base;  // for account names; nullptr: the address as given
};

const TNetwork kNetworks[] = {
    {"facebook", "facebook", &TZvShareLinks::Facebook, &TZvShareLinks::FacebookUrl, nullptr},
    {"twitter", "twitter", &TZvShareLinks::X, &TZvShareLinks::XUrl, nullptr},
    {"linkedin", "linkedin", &TZvShareLinks::LinkedIn, &TZvShareLinks::LinkedInUrl, "https://www.linkedin.com/in/"},
    {"pinterest", "pinterest", &TZvShareLinks::Pinterest, &TZvShareLinks::PinterestUrl, "https://www.pinterest.com/"},
    {"youtube", "youtube", &TZvShareLinks::YouTube, &TZvShareLinks::YouTubeUrl, "https://www.youtube.com/"},
    {"instagram", "instagram", &TZvShareLinks::Instagram, &TZvShareLinks::InstagramUrl, "https://www.instagram.com/"},
    {"mail", "email", &TZvShareLinks::Mail, &TZvShareLinks::MailUrl, nullptr},
    {"rss", "rss", &TZvShareLinks::RSS, &TZvShareLinks::RSSUrl, nullptr},
};

// A file already at the destination is kept, even when its content differs. The folder is made
// first because QFile::copy does not create it.
void CopyIfMissing(const QString& source, const QString& dest) {
  if (QFileInfo::exists(dest)) return;
  QDir().mkpath(QFileInfo(dest).absolutePath());
  QFile::copy(source, dest);
}

} // namespace

// The share box takes its animation from the value kept for "button-cart"; SetSharedLinks writes
// to the same place.
QString TZvTheme::GetShareLinksAnim() const {
  return GetHtmlPropValue(QStringLiteral("button-cart"), QStringLiteral("Animation"), QString());
}

// Design mode gives inert anchors and keeps the box even when it is empty, so that SetSharedLinks
// finds an element to replace. The other modes give working links, except that the feed link works
// only in "publish", and return an empty string when there is nothing to show.
QString TZvTheme::GetSharedLinksHtml(const QString& mode, const TZvShareLinks& links) {
  const bool design = mode == QLatin1String("design");
  const bool publish = mode == QLatin1String("publish");
  const QString anim = GetShareLinksAnim();
  const QString cls = anim.isEmpty() ? QString() : QStringLiteral(" class=\"anim-") + HtmlEscape(anim) + u'"';
  // The Facebook picture stands for the whole icon set: if its SVG exists, the other network icons
  // are addressed as SVG as well.
  const bool vector = QFileInfo::exists(FThemeWkDir + QStringLiteral("zv-share-facebook.svg"));
  const QString ext = vector ? QStringLiteral(".svg") : QStringLiteral(".png");

  QString style, suffix;
  if (vector) {
    // Only 1 and 3 have sizes of their own; 2, any other number and text that is not a number
    // (read as 0) give 2rem.
    const int size = GetHtmlPropValue(QStringLiteral("Sharebox"), QStringLiteral("buttons-size"), QStringLiteral("2")).toInt();
    // Square buttons, both sides given: the bar has its height before the pictures arrive.
    const QString side = size == 1   ? QStringLiteral("1.5rem")
                         : size == 3 ? QStringLiteral("2.5rem")
                                     : QStringLiteral("2rem");
    style = QStringLiteral(" style=\"width:") + side + QStringLiteral(";height:") + side + u'"';
  } else {
    const QString twin = FThemeWkDir + QStringLiteral("zv-share-facebook@2x.png");
    if (QFileInfo::exists(twin)) {
      // The size comes packed, width in the low 32 bits and height in the high 32. The picture is
      // shown at half its size: a twin of 96 by 96 gives 48px by 48px. Without a readable size
      // neither the style nor the "@2x" suffix is set.
      const qint64 sz = GetPictureSize(twin);
      const int w = int(sz & 0xFFFFFFFF), h = int(sz >> 32);
      if (w > 0 && h > 0) {
        style = QStringLiteral(" style=\"width:") + QString::number(w / 2) + QStringLiteral("px;height:") +
                QString::number(h / 2) + QStringLiteral("px\"");
        suffix = QStringLiteral("@2x");
      }
    }
  }

  // Custom links.
  const QString templatePic = TemplatesDir() + QStringLiteral("images/") + kDefaultPic;
  // Removed first, so the default picture remains in the output only if a custom link below copies
  // it there again.
  if (!design && FParentSite) DeleteFileIfExists(GetDirOutput() + kDefaultPic);
  QString custom;
  bool customFirst = false;
  if (FParentSite && FParentSite->XMLData()) {
    TXMLParser* doc = FParentSite->XMLData();
    customFirst = doc->ReadBool(QStringLiteral("site.themedata.sharebox.customfirst"), false);
    TXMLTag* list = doc->FindTag(QStringLiteral("site.themedata.sharebox.customlinks"), true);
    for (TXMLTag* link : list->Children()) {
      if (link->Name() != QLatin1String("customlink")) continue;
      // Checked as it is written: a quote taken out cannot join the letters of a scheme.
      const QString url = NoQuotes(link->ReadString(QStringLiteral("url")));
      if (IsScriptUrl(url)) continue;
      const QString uid = link->ReadString(QStringLiteral("img"));
      QString pic;
      if (!uid.isEmpty() && FParentSite->MediaLib()) {
        pic = FParentSite->MediaLib()->GetMediaRelPath(uid, 1600, false);
      } else if (design) {
        // The preview reaches the picture through the theme's data folder, the generated page
        // through its own "_frame"; the copy and the address have to change together.
        CopyIfMissing(templatePic, FThemeDirData + kDefaultPic);
        pic = QStringLiteral("../data/_frame/") + kDefaultPic;
      } else {
        CopyIfMissing(templatePic, GetDirOutput() + kDefaultPic);
        pic = QStringLiteral("_frame/") + kDefaultPic;
      }
      const QString img = QStringLiteral("<img src=\"") + HtmlEscape(pic) + u'"' + cls + style + QStringLiteral(" alt=\"") +
                          HtmlEscape(NoQuotes(link->ReadString(QStringLiteral("name")))) + QStringLiteral("\">");
      // What follows the colon belongs to the second choice as a whole. The inert anchor is
      // already complete and gets no address or closing bracket.
      custom +=
          (design ? kInert : QStringLiteral("<a target=\"_blank\" href=\"") + HtmlEscape(url) + QStringLiteral("\">")) +
          img + QStringLiteral("</a>");
    }
  }

  // A new query on each call makes the preview fetch the icons again instead of showing cached
  // ones of the same name.
  const QString query = design ? QStringLiteral("?p=") + RandomAlphaNum(5) : QString();
  QString icons;
  for (const TNetwork& net : kNetworks) {
    if (!(links.*net.Flag)) continue;
    const QString file = QStringLiteral("zv-share-") + QLatin1String(net.File);
    // The mail and feed icons are left out when the theme folder has no picture for them; the
    // other networks are written without that check.
    const bool needsIcon = qstrcmp(net.File, "mail") == 0 || qstrcmp(net.File, "rss") == 0;
    if (needsIcon && !QFileInfo::exists(FThemeWkDir + file + ext)) continue;
    const bool rss = qstrcmp(net.File, "rss") == 0;
    QString address = links.*net.Url;
    // Rows without a base use the address as it stands, so mail and feed addresses must arrive
    // complete.
    if (net.Base) address = CompleteAddress(address, QLatin1String(net.Base));
    // The same check as for the custom links: a script address gives no icon at all.
    if (IsScriptUrl(address)) continue;
    QString anchor;
    if (design || (rss && !publish)) {
      anchor = kInert;
    } else {
      anchor = QStringLiteral("<a target=\"_blank\" href=\"") + HtmlEscape(address) + u'"' +
               (rss ? QStringLiteral(" type=\"application/rss+xml\"") : QString()) + u'>';
    }
    // The design page names the plain picture, without the "@2x" suffix, but still gives it the
    // size worked out from the twin.
    icons += anchor + QStringLiteral("<img") + style + QStringLiteral(" src=\"_frame/") + file +
             (design ? QString() : suffix) + ext + query + u'"' + cls + QStringLiteral(" alt=\"") +
             QLatin1String(net.Alt) + QStringLiteral("\"></a>");
  }

  const QString html = QStringLiteral("<div id=\"sharebox\">") + (customFirst ? custom + icons : icons + custom) +
                       QStringLiteral("</div>");
  if (!design && html == QLatin1String("<div id=\"sharebox\"></div>")) return QString();
  return html;
}

void TZvTheme::SetSharedLinks(const TZvShareLinks& flags, const QString& anim) {
  // "default" leaves the stored animation alone. The write has to come before the preview update,
  // because GetSharedLinksHtml reads the value back through GetShareLinksAnim.
  if (anim != QLatin1String("default")) SetHtmlPropValue(QStringLiteral("button-cart"), QStringLiteral("Animation"), anim);
  SetModified(true);
  if (!FWP) return;
  // Only the switches are copied. The addresses keep their defaults, as the inert anchors of
  // design mode do not show them.
  TZvShareLinks shown;
  shown.Mail = flags.Mail;
  shown.Facebook = flags.Facebook;
  shown.X = flags.X;
  shown.RSS = flags.RSS;
  shown.LinkedIn = flags.LinkedIn;
  shown.Pinterest = flags.Pinterest;
  shown.YouTube = flags.YouTube;
  shown.Instagram = flags.Instagram;
  FWP->RunJS(QStringLiteral("$(\"#sharebox\").replaceWith(") + PreviewJSString(GetSharedLinksHtml(QStringLiteral("design"), shown)) +
             QStringLiteral(");"));
}
