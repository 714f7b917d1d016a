/*
 * Turns the pictures of a paragraph into HTML: one alone, or several as a comparison, a viewer
 * with thumbnails or a carousel. BrickVal_GeneratePicture chooses the form by count and stored
 * mode, and the forms call BrickVal_GetPicHtml for their pictures, which dresses the media
 * library's markup with classes, overlay, badge, ribbon and link. Media queries go through one
 * replaceable object. Scripts are appended to the site's ready script along the way, so generating
 * a picture changes page state as well as returning text.
 */
#include "uzvPictureMarkup.h"

#include "sDVHTMLUtils.h"
#include "uzvEditorCleanup.h"
#include "uzvInternalRefs.h"
#include "uzvMediaLib.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvPageUids.h"

#include <QtCore/QRegularExpression>

#include <cmath>

// --- media access ---

QString IZvPictureMedia::ImgHtml(TZvSite& site, const QString& uid, QString& script, int width, int height,
                                 bool zoomOnClick, bool bPreferSq, bool zoomOnHover) {
  // A site without a media library gives empty markup here; the other queries answer with empty
  // text or 0 in the same way.
  const TZvMediaLib* ml = SiteMediaLib(site);
  return ml ? ml->GetMediaImgHtml(uid, script, width, height, zoomOnClick, bPreferSq, zoomOnHover) : QString();
}
QString IZvPictureMedia::RelPath(TZvSite& site, const QString& uid, int szMin, bool bPreferSq) {
  return site.MediaLib() ? site.MediaLib()->GetMediaRelPath(uid, szMin, bPreferSq) : QString();
}
QString IZvPictureMedia::Title(TZvSite& site, const QString& uid) {
  return site.MediaLib() ? site.MediaLib()->GetMediaTitle(uid) : QString();
}
QString IZvPictureMedia::MaxDir(TZvSite& site, const QString& uid) {
  const TZvMediaLib* ml = SiteMediaLib(site);
  return ml ? ml->GetMediaImgMaxDir(uid) : QString();
}
int IZvPictureMedia::MaxWidth(TZvSite& site, const QString& uid) {
  const TZvMediaLib* ml = SiteMediaLib(site);
  return ml ? ml->GetMediaImgMaxWidth(uid) : 0;
}
int IZvPictureMedia::MaxHeight(TZvSite& site, const QString& uid) {
  const TZvMediaLib* ml = SiteMediaLib(site);
  return ml ? ml->GetMediaImgMaxHeight(uid) : 0;
}

namespace {

// Holds the shared media object, starting with the default one. SetPictureMedia keeps it non-null,
// which PictureMedia relies on when dereferencing; a reference obtained earlier dangles once the
// object is replaced.
std::unique_ptr<IZvPictureMedia>& MediaSlot() {
  static std::unique_ptr<IZvPictureMedia> media = std::make_unique<IZvPictureMedia>();
  return media;
}

// The transparent placeholders of lazily loaded pictures.
const QString kLazyGif = QStringLiteral("data:image/gif;base64,R0lGODlhAQABAAD/ACwAAAAAAQABAAACADs=");
const QString kLazyPng = QStringLiteral("data:image/png;base64,R0lGODlhAQABAAD/ACwAAAAAAQABAAACADs=");

QString ZoomScript(const QString& onhover) {
  static const struct {
    const char* value;
    const char* script;
  } rows[] = {
      {"evzh_inner", "$(\".evzh_inner\").elevateZoom({zoomType:\"inner\",cursor:\"crosshair\"});"},
      {"evzh_1", "$(\".evzh_1\").elevateZoom({zoomWindowPosition:1});"},
      {"evzh_11", "$(\".evzh_11\").elevateZoom({zoomWindowPosition:11});"},
      {"evzh_7", "$(\".evzh_7\").elevateZoom({zoomWindowPosition:7});"},
      {"evzh_13", "$(\".evzh_13\").elevateZoom({zoomWindowPosition:13});"},
      {"evzh_lens", "$(\".evzh_lens\").elevateZoom({zoomType:\"lens\",lensShape:\"round\",lensSize:200});"},
  };
  // The value must match as a whole, so evzh_1 does not pick up the script of evzh_11. Hover
  // values outside the table, such as text overlays, give an empty string.
  for (const auto& row : rows)
    if (onhover == QLatin1String(row.value)) return QString::fromLatin1(row.script);
  return {};
}

// Gives N for right:calc(50% - Npx), so a larger number moves the ribbon further right from the
// middle: 90 for wide-border puts it 8 px beyond the 82 used for unlisted frames.
int RibbonOffset(const QString& frame) {
  static const struct {
    const char* frame;
    int offset;
  } rows[] = {{"simple1", 84},     {"simple2", 88},     {"drop-shadow", 84},
              {"thin-border", 86}, {"wide-border", 90}, {"polaroid", 87}};
  for (const auto& row : rows)
    if (frame == QLatin1String(row.frame)) return row.offset;
  return 82;
}

// Inserts what before the first "</a>" of into; false when into has none.
bool InsertBeforeLinkEnd(QString& into, const QString& what) {
  // On false the text is unchanged, and the callers then append the overlay at the end or leave
  // the picture unlinked.
  const int at = into.indexOf(QLatin1String("</a>"));
  if (at < 0) return false;
  into.insert(at, what);
  return true;
}

// The file name of the picture's own source in its markup.
QString PictureFileName(const QString& html) {
  auto valueAfter = [&](const QString& marker) -> QString {
    const int at = html.indexOf(marker);
    if (at < 0) return {};
    const int from = at + marker.size();
    const int end = html.indexOf(QLatin1Char('"'), from);
    return end < 0 ? html.mid(from) : html.mid(from, end - from);
  };
  // A lazily loaded picture has a "data:" placeholder in src and its real path in data-src. The
  // first search also matches the tail of data-src, so the order of the two attributes does not
  // matter. A path without a slash is returned whole, because lastIndexOf gives -1 and the cut
  // starts at 0.
  QString path = valueAfter(QStringLiteral("src=\""));
  if (path.startsWith(QLatin1String("data:"))) path = valueAfter(QStringLiteral("data-src=\""));
  return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

IZvPictureMedia& PictureMedia() { return *MediaSlot(); }
void SetPictureMedia(std::unique_ptr<IZvPictureMedia> media) {
  MediaSlot() = media ? std::move(media) : std::make_unique<IZvPictureMedia>();
}

// The markup grows from the inside out: picture, then overlay or badge and ribbon, then the link
// or download wrapper. An empty click or hover argument or a width below 1 means the paragraph's
// own value; a caller that wants to suppress a stored setting passes "none".
QString BrickVal_GetPicHtml(TZvTopic& topic, TXMLTag* brickVal, int picNum, int width, const QString& onclickIn,
                            const QString& onhoverIn, bool disableRibbon, bool imageInPageIndex) {
  if (!brickVal) return {};
  TZvSite& site = *topic.ParentSite();
  // 1. The paragraph's own values where the caller passes none.
  if (width < 1) width = brickVal->ReadInteger(QStringLiteral("picture.width"), 160);
  const QString onclick = onclickIn.isEmpty() ? brickVal->ReadString(QStringLiteral("picture.onclick")) : onclickIn;
  const QString onhover = onhoverIn.isEmpty() ? brickVal->ReadString(QStringLiteral("picture.onhover")) : onhoverIn;

  // 2. Hover classes and the zoom script, once per page.
  QString hoverClasses;
  // The stored values stay inside the class, style and texts they are written to.
  if (!onhover.isEmpty() && onhover != QLatin1String("none")) {
    hoverClasses = HtmlEscapeAttr(onhover);
    const QString script = ZoomScript(onhover);
    if (!script.isEmpty() && !site.FGP_DocReadyJs().contains(script)) site.FGP_DocReadyJs() += script;
  }

  // 3. The picture element.
  const QString U = topic.BrickVal_GetPicUID(brickVal, picNum);
  QString html = PictureMedia().ImgHtml(site, U, site.FGP_DocReadyJs(), width, 0, onclick == QLatin1String("zoom"),
                                        false, !onhover.isEmpty());

  // 4. Frame and hover classes on the picture's own element.
  const QString frame = brickVal->ReadString(QStringLiteral("picture.frame"));
  // The leading blank separates the frame from a hover class: evzh_1 with a polaroid frame gives
  // the classes evzh_1 and frm-polaroid. They go on the first img element, so this must run before
  // the badge puts its own img in front.
  if (!frame.isEmpty()) hoverClasses += QStringLiteral(" frm-") + HtmlEscapeAttr(frame);
  if (!hoverClasses.isEmpty()) {
    const int at = html.indexOf(QLatin1String("<img"));
    if (at >= 0) html.replace(at, 4, QStringLiteral("<img class=\"") + hoverClasses + QStringLiteral("\" "));
  }

  if (onhover.startsWith(QLatin1String("textovr"))) {
    // 5. Text overlay; no badge or ribbon then.
    QString text = HtmlEscapeText(PictureMedia().Title(site, U));
    if (!text.isEmpty()) text = QStringLiteral("<b>") + text + QStringLiteral("</b><br>");
    text += HtmlEscapeText(topic.BrickVal_GetImgHoverText(brickVal));
    // The part after the first dash becomes the variant class: textovr-abc gives ovr-abc, and
    // textovr alone gives none.
    const int dash = onhover.indexOf(QLatin1Char('-'));
    const QString variant = dash >= 0 ? QStringLiteral(" ovr-") + HtmlEscapeAttr(onhover.mid(dash + 1)) : QString();
    const bool dark = brickVal->ReadBool(QStringLiteral("picture.overlay.darktext"), true);
    const QString overlay = QStringLiteral("<div class=\"overlay") + variant + QStringLiteral("\" style=\"") +
                            (dark ? QStringLiteral("color:#000;") : QStringLiteral("color:#fff;")) +
                            QStringLiteral("background-color:") +
                            HtmlEscapeAttr(topic.BrickVal_GetImgHoverBkgColor(brickVal)) +
                            QStringLiteral("\"><div class=\"overlay-text\">") + text + QStringLiteral("</div></div>");
    // With zoom the overlay goes inside the picture's link, so that a click on it still reaches
    // the link; without a link end it follows the markup.
    if (onclick != QLatin1String("zoom") || !InsertBeforeLinkEnd(html, overlay)) html += overlay;
  } else {
    // 6.1 Badge.
    const QString badge = brickVal->ReadString(QStringLiteral("picture.badge_muid"));
    if (!badge.isEmpty()) {
      bool swap = false;
      if (topic.GetType() == QLatin1String("catalogue"))
        if (TXMLTag* item = topic.Item_FromBrickVal(brickVal))
          swap = item->ReadString(QStringLiteral("shopinfo.cartform_align")) == QLatin1String("left");
      // The badge sits at the left on left-to-right sites and at the right on right-to-left ones;
      // a cart form aligned left in a catalogue reverses either side.
      const bool right = site.FML_IsRTL != swap;
      html = QStringLiteral("<div style=\"position:relative;z-index:10\"><img id=\"") +
             HtmlEscapeAttr(MakeClassName(badge, QStringLiteral("bdgi-"))) + QStringLiteral("\" class=\"") +
             (right ? QStringLiteral("zv-badge-tr") : QStringLiteral("zv-badge-tl")) + QStringLiteral("\" src=\"") +
             PictureMedia().RelPath(site, badge, 1600, false) + QStringLiteral("\" alt=\"\"></div>") + html;
    }
    // 6.2 Ribbon.
    if (!disableRibbon) {
      const QString ribbon = HtmlEscapeText(topic.BrickVal_GetRibbonText(brickVal));
      if (!ribbon.isEmpty()) {
        // Drops the first character and keeps up to seven more: #ff0000 gives ff0000, used in the
        // class name and in data-color.
        const QString C = HtmlEscapeAttr(topic.BrickVal_GetRibbonColor(brickVal).mid(1, 7));
        // GenerateCompactBrick searches for this exact position text to replace it on large cards,
        // so a change here must be made there too.
        const QString position =
            imageInPageIndex
                ? QStringLiteral(" style=\"right:calc(50% - ") + QString::number(RibbonOffset(frame)) + QStringLiteral("px)\"")
                : QString();
        html = QStringLiteral("<div class=\"img-wrapper\">") + html + QStringLiteral("<div class=\"ribbon-wrapper\"") +
               position + QStringLiteral("><div class=\"ribbon ribbon-") + C + QStringLiteral("\" data-color=\"") + C +
               QStringLiteral("\">") + ribbon + QStringLiteral("</div></div></div>");
      }
    }
  }

  // 7. Link around the picture.
  if (onclick == QLatin1String("link")) {
    // The link is converted before the picture goes into it, so the picture's markup does not pass
    // through the conversion here. When the link has no closing tag, for instance because it is
    // empty, the picture stays unlinked.
    QString link = topic.BrickVal_GetPicLink(brickVal, picNum);
    if (site.FGP_Preview || site.FGP_Publish) Html2PPHtml(site, link);
    if (InsertBeforeLinkEnd(link, html)) html = link;
  }

  // 8. Download link outside design pages.
  if (onclick == QLatin1String("download") && !site.FGP_Design) {
    // The address joins the folder from MaxDir with a file name read out of the markup, and all
    // the markup built so far becomes the content of the link.
    html = QStringLiteral("<a download=\"\" href=\"_media/img/") + PictureMedia().MaxDir(site, U) + QLatin1Char('/') +
           PictureFileName(html) + QLatin1Char('"') +
           (site.FGP_Preview ? QStringLiteral(" target=\"_blank\">") : QStringLiteral(">")) + html +
           QStringLiteral("</a>");
  }
  return html;
}

namespace {

QString Comparison(TZvTopic& topic, TXMLTag* bv) {
  TZvSite& site = *topic.ParentSite();
  const int W = bv->ReadInteger(QStringLiteral("picture.width"), 160);
  const QString first = topic.BrickVal_GetPicUID(bv, 0);
  const int maxW = PictureMedia().MaxWidth(site, first);
  // An unknown width would mean a division by zero below, so no comparison is generated.
  if (maxW <= 0) return {};
  const int maxH = PictureMedia().MaxHeight(site, first);
  // The first picture's proportions set the height of the box: at width 160, a picture of 1200 x
  // 800 gives 106.67, rounded to 107. Working in double keeps the fraction until the rounding.
  const long H = std::lround(double(W) * maxH / maxW);
  static const QRegularExpression widthAttr(QStringLiteral("\\s+width\\s*=\\s*\"[^\"]*\""),
                                            QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression heightAttr(QStringLiteral("\\s+height\\s*=\\s*\"[^\"]*\""),
                                             QRegularExpression::CaseInsensitiveOption);
  auto picture = [&](int n) -> QString {
    // Hover and ribbon are turned off, while the click setting stays the paragraph's own. The
    // width and height attributes are then removed, since the container carries the size in
    // data-width and data-height.
    QString html = BrickVal_GetPicHtml(topic, bv, n, 0, QString(), QStringLiteral("none"), true, false);
    html.remove(widthAttr);
    html.remove(heightAttr);
    const int at = html.indexOf(QLatin1String("style=\""));
    if (at >= 0) {
      const int end = html.indexOf(QLatin1Char('"'), at + 7);
      html.remove(at, (end < 0 ? html.size() : end + 1) - at);
    }
    return html;
  };
  // Picture 1 is the after side and picture 0 the before side, which goes into the overlay.
  // Further pictures of the paragraph are not used.
  const QString after = picture(1), before = picture(0);
  return QStringLiteral("<div class=\"img-comp-container\" data-width=\"") + QString::number(W) +
         QStringLiteral("px\" data-height=\"") + QString::number(H) +
         QStringLiteral("px\"><div class=\"img-comp-txt\" style=\"right:1px\">") +
         HtmlEscapeText(topic._LC(QStringLiteral("After label"))) +
         QStringLiteral("</div><div class=\"img-comp-img\">") + after +
         QStringLiteral("<div class=\"img-comp-txt\" style=\"left:0\">") +
         HtmlEscapeText(topic._LC(QStringLiteral("Before label"))) +
         QStringLiteral("</div></div><div class=\"img-comp-img img-comp-overlay\">") + before +
         QStringLiteral("</div></div>");
}

QString Viewer(TZvTopic& topic, TXMLTag* bv, const QString& mode, int count) {
  TZvSite& site = *topic.ParentSite();
  const bool grid = mode.startsWith(QLatin1String("grid"));
  const QString U = PageUid(topic.BrickVal_GetUId(bv));
  // A grid mode doubles as a class of the picture list, and it also brings the paginator below.
  QString r = grid ? QStringLiteral("<div class=\"mpv mpv-as-grid\"><ul class=\"mpv_pics ") + HtmlEscapeAttr(mode) +
                         QStringLiteral("\">")
                   : QStringLiteral("<div class=\"mpv\"><ul class=\"mpv_pics\">");
  for (int i = 0; i < count; ++i)
    r += QStringLiteral("<li>") + BrickVal_GetPicHtml(topic, bv, i, 0, QString(), QString(), false, false) +
         QStringLiteral("</li>");
  r += QStringLiteral("</ul>");
  if (grid) {
    r += QStringLiteral("   <div class=\"mpv_paginator\">     <button       type=\"button\"       class=\"mpv_button_prev\"") +
         QStringLiteral("       onclick=\"mpv_scrollToItem('") + U +
         QStringLiteral("', -1)\"     >       &lsaquo;     </button>     <span>x / y</span>     <button       type=\"button\"") +
         QStringLiteral("       class=\"mpv_button_next\"       onclick=\"mpv_scrollToItem('") + U +
         QStringLiteral("', 1)\"     >       &rsaquo;     </button>   </div>");
  }
  r += QStringLiteral("<ul class=\"mpv_thb\">");
  // Thumbnails follow the order of the pictures, so the index given to mpv_showpic matches the
  // list above. On design pages the click also reports that index through appmsg.
  for (int i = 0; i < count; ++i) {
    const QString n = QString::number(i);
    r += QStringLiteral("<li><img class=\"mpv_thbimg\" onclick=\"mpv_showpic('") + U + QStringLiteral("', ") + n +
         QLatin1Char(')') +
         (site.FGP_Design ? QStringLiteral(";appmsg('brick_mpv_changedpic:") + n + QStringLiteral("');") : QString()) +
         QStringLiteral("\" src=\"") + PictureMedia().RelPath(site, topic.BrickVal_GetPicUID(bv, i), 75, true) +
         QStringLiteral("\" alt=\"\" /></li>");
  }
  r += QStringLiteral("</ul></div>");
  // The removal needs the exact attribute text, leading blank included, so both constants must
  // equal the placeholders used in the picture markup. A stored hover value of "none" counts as
  // set here.
  if (site.FGP_Publish && !bv->ReadString(QStringLiteral("picture.onhover")).isEmpty()) {
    r.remove(QStringLiteral(" src=\"") + kLazyPng + QLatin1Char('"'));
    r.remove(QStringLiteral(" src=\"") + kLazyGif + QLatin1Char('"'));
  }
  // The markup above has no element with the id U; the scripts look it up in the page, so the
  // surroundings of the viewer must provide it. Otherwise getElementById gives null and adding the
  // scroll listener fails.
  site.FGP_DocReadyJs() += QStringLiteral("mpv_showpic(\"") + U + QStringLiteral("\",0);") +
                         QStringLiteral("document.getElementById(\"") + U +
                         QStringLiteral("\").querySelector(\".mpv_pics\").addEventListener(\"scroll\", handler => "
                                        "mpv_updatePaginator(\"") +
                         U + QStringLiteral("\"));");
  return r;
}

QString Carousel(TZvTopic& topic, TXMLTag* bv, const QString& mode, int count) {
  TZvSite& site = *topic.ParentSite();
  const QString C = QStringLiteral("carousel-") + PageUid(topic.BrickVal_GetUId(bv));
  QString r = QStringLiteral("<div id=\"") + C +
              QStringLiteral("\" class=\"carousel slide\"><div class=\"carousel-inner fade-trans\" style=\"max-width:100%;width:") +
              QString::number(bv->ReadInteger(QStringLiteral("picture.width"), 160)) +
              QStringLiteral("px;margin:0 auto\">");
  for (int i = 0; i < count; ++i)
    r += QStringLiteral("<div class=\"") + (i == 0 ? QStringLiteral("active ") : QString()) + QStringLiteral("item\">") +
         BrickVal_GetPicHtml(topic, bv, i, 0, QString(), QString(), false, false) + QStringLiteral("</div>");
  r += QStringLiteral("</div></div>");
  // The interval goes into the page script: only a plain number is taken.
  static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
  // The interval follows the six letters of "slider": slider5000 gives {interval:5000}. With
  // "slider" alone, or anything but digits after it, carousel() is called without options.
  const QString interval = mode.mid(6);
  const QString options = digits.match(interval).hasMatch() ? QStringLiteral("{interval:") + interval + QLatin1Char('}')
                                                            : QString();
  site.FGP_DocReadyJs() += QStringLiteral("$(\"#") + C + QStringLiteral("\").carousel(") + options + QStringLiteral(");");
  return r;
}

} // namespace

QString BrickVal_GeneratePicture(TZvTopic& topic, TXMLTag* brickVal) {
  if (!brickVal) return {};
  const int count = topic.BrickVal_GetPicCount(brickVal);
  if (count <= 0) return {};
  // A single picture ignores the stored mode, so the forms below can count on at least two. A
  // missing mode means the viewer, and an unknown one generates nothing.
  if (count == 1) return BrickVal_GetPicHtml(topic, brickVal, 0, 0, QString(), QString(), false, false);
  const QString mode = brickVal->ReadString(QStringLiteral("picture.multi_mode"), QStringLiteral("mpv"));
  if (mode == QLatin1String("comparison")) return Comparison(topic, brickVal);
  if (mode == QLatin1String("mpv") || mode.startsWith(QLatin1String("grid"))) return Viewer(topic, brickVal, mode, count);
  if (mode.startsWith(QLatin1String("slider"))) return Carousel(topic, brickVal, mode, count);
  return {};
}
