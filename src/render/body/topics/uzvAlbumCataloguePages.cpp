/*
 * Builds the pages of album and catalogue topics: index pages that lay out the enabled items and
 * pages for a single item. BuildAlbumCataloguePage picks one of four builders by topic type and by
 * whether the context asks for an index page. A builder gathers markup in PageBody, then sets the
 * output file name and the head additions in the shared page context, and Merge hands all of it to
 * the frame hook as the last step. The two item builders leave that ending to CommonItemSteps,
 * while the index builders do it themselves. Page scripts are appended to the site's
 * FGP_DocReadyJs and FGP_DocCodeJs along the way, and the album index script and the album item
 * page agree on the "pid" address parameter that opens the viewer.
 */
#include "uzvAlbumCataloguePages.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvBodyHooks.h"
#include "uzvBodyPieces.h"
#include "uzvDesignMarkup.h"
#include "uzvItemCards.h"
#include "uzvOpenGraph.h"
#include "uzvPageBars.h"
#include "uzvPageBody.h"
#include "uzvPageContext.h"
#include "uzvPageNames.h"
#include "uzvPagination.h"
#include "uzvAuthorDateBanner.h"
#include "uzvParagraph.h"
#include "uzvPictureFiles.h"
#include "uzvPictureMarkup.h"
#include "uzvProductJsonLD.h"
#include "uzvRenderState.h"
#include "uzvSVGIcons.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvPageUids.h"

namespace {

// The script lands unescaped in a double-quoted onclick attribute, so it may use single quotes
// only; the label goes in as markup, unescaped too.
QString Button(const QString& onclick, const char* icon, const QString& label) {
  return QStringLiteral("<div class=\"lve-div-btn\" onclick=\"") + onclick + QStringLiteral("\">") +
         GetSVGIconAsText(QString::fromLatin1(icon), true) + QStringLiteral("<br/>") + label + QStringLiteral("</div>");
}
// The command is set between single quotes as it is, so it must hold neither a single quote nor a
// backslash: "new_para" gives appmsg('new_para');.
QString AppMsg(const QString& command) { return QStringLiteral("appmsg('") + command + QStringLiteral("');"); }

// Adds the quotes without escaping anything: what goes into a script has to pass through
// ScriptText first, as the viewer's entries do.
QString Quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// The hook is optional, and without it the index pages get no extra head. Item pages do not come
// here; CommonItemSteps composes their head.
QString HeadExtras(TZvPageContext& context) {
  const auto& hook = BodyHooks().HeadExtras;
  return hook ? hook(context, true) : QString();
}

// Reads PageBody and ExtraHead from the context, so both must be final before the call; whatever
// is added to them later misses the frame. Without a hook nothing is merged.
void Merge(TZvPageContext& context, const QString& itemTitle, const QString& itemDescription) {
  const auto& hook = BodyHooks().MergeWithFrame;
  if (hook) hook(context, context.PageBody, itemTitle, itemDescription, context.ExtraHead);
}

// Decides by the length of the topic's title whether the ad block follows an album picture:
// "Travel" (6) gets it, "Paris" (5) does not. The answer is the same for all pictures of the album
// and changes only with the title.
bool EvenTitle(TZvTopic& topic) { return topic.GetTopicTitle().size() % 2 == 0; }

QString TopicId(TZvPageContext& context) { return BrickRef(context.Site, context.PageTopic()->XMLData()); }

// The value of the first src="..." of a markup.
QString FirstSrc(const QString& html) {
  // The first match wins, and it may be the tail of a longer attribute name such as data-src.
  // AlbumIndexPage relies on this order when it takes the inline picture out before asking for the
  // address.
  const int at = int(html.indexOf(QLatin1String("src=\"")));
  if (at < 0) return QString();
  // The 5 skips src=" itself. In <img src="a.jpg"> the match is at 5, the search for the closing
  // quote starts at 10 and finds it at 15, which leaves the 5 characters of a.jpg.
  const int end = int(html.indexOf(QLatin1Char('"'), at + 5));
  return end < 0 ? QString() : html.mid(at + 5, end - at - 5);
}

// Treats a summary that still begins with one of the sample texts as not written, whatever its
// case and whatever follows, so that CatalogueItemText falls back to the brick's own text.
QString SampleFree(const QString& summary) {
  static const char* const samples[] = {"Nunc sapien mauris,", "Lorem ipsum dolor", "Pellentesque lacinia mauris",
                                        "Sed nunc sapien,", "Mauris velit leo,", "Cras malesuada mi a mi",
                                        "Donec sed orci ut ipsum"};
  for (const char* s : samples)
    if (summary.startsWith(QLatin1String(s), Qt::CaseInsensitive)) return QString();
  return summary;
}

// ------------------------------------------------------------------ album viewer

QString ViewerDialog(TZvSite& site) {
  // The translations end up inside title="..." attributes of the dialog, hence ScriptText on each
  // of them.
  const auto t = [&](const char* id) { return ScriptText(site._LC(QString::fromLatin1(id))); };
  // PhotoSwipe finds the parts of its dialog by these class names and moves the three pswp__item
  // blocks around as the previous, current and next slide. Renaming or dropping one breaks the
  // viewer.
  return QStringLiteral("<div class=pswp tabindex=-1 role=dialog aria-hidden=true><div class=pswp__bg></div><div class=pswp__scroll-wrap>"
                        "<div class=pswp__container><div class=pswp__item></div><div class=pswp__item></div><div class=pswp__item></div>"
                        "</div><div class=\"pswp__ui pswp__ui--hidden\"><div class=pswp__top-bar><div class=pswp__counter></div>"
                        "<button class=\"pswp__button pswp__button--close\" title=\"") +
         t("Album: close icon title") +
         QStringLiteral("\"></button> <button class=\"pswp__button pswp__button--fs\" title=\"") +
         t("Album: fullscreen mode icon title") +
         QStringLiteral("\"></button> <button class=\"pswp__button pswp__button--zoom\" title=\"") +
         t("Album: zoom icon title") +
         QStringLiteral("\"></button><div class=pswp__preloader><div class=pswp__preloader__icn><div class=pswp__preloader__cut><div class=pswp__preloader__donut>"
                        "</div></div></div></div></div><div class=\"pswp__share-modal pswp__share-modal--hidden pswp__single-tap\"><div class=pswp__share-tooltip>"
                        "</div></div><button class=\"pswp__button pswp__button--arrow--left\" title=\"") +
         t("Album: previous picture icon title") +
         QStringLiteral("\"></button> <button class=\"pswp__button pswp__button--arrow--right\" title=\"") +
         t("Album: next picture icon title") +
         QStringLiteral("\"></button><div class=pswp__caption><div class=pswp__caption__center></div></div></div></div></div>");
}

} // namespace

// The returned script is a fragment for the body of openPS: it needs the viewer in the variable t
// and must stand before t.init(), so that its listeners are in place when the first events come.
// With webP it also needs a page function canUseWebP.
QString PhotoSwipeResolutionScript(bool webP) {
  // These variables are local to openPS, so each opening of the viewer starts with no known width
  // and with firstResize set. The first resize therefore never invalidates the slides.
  QString js = QStringLiteral("var realViewportWidth,firstResize=!0,imageSrcWillChange;");
  if (webP)
    js += QStringLiteral("if(canUseWebP()){t.listen(\"close\",function(){t.close();document.location=document.location.href."
                         "split(\"#\")[0];return;});}");
  // The stop widths a resize may cross.
  js += QStringLiteral(
      "t.listen(\"beforeResize\",function(){var d=window.devicePixelRatio?window.devicePixelRatio:1;"
      "var w=t.viewportSize.x*d,c=[480,768,1024,1600],x=!1;"
      "if(realViewportWidth!==undefined){for(var i=0;i<c.length;i++){if((realViewportWidth<c[i])!==(w<c[i]))x=!0;}}"
      "realViewportWidth=w;if(x)imageSrcWillChange=!0;"
      "if(imageSrcWillChange&&!firstResize)t.invalidateCurrItems();"
      "firstResize&&(firstResize=!1);imageSrcWillChange=!1;});");
  // On first request the entry's full address and size are kept in r.org, and later choices start
  // from there, not from an already reduced picture. The loop runs from the smallest stop up and
  // takes the first one at least as wide as the viewport. For a 2000x1500 picture and a viewport
  // of 800 pixels, 480 and 768 are too narrow, so the 1024x768 copy in /large/ is used. When no
  // stop is wide enough, the original is shown.
  js += QStringLiteral("t.listen(\"gettingData\",function(i,r){if(!r.org){r.org={src:") +
        (webP ? QStringLiteral("canUseWebP()?r.src.replace(\".jpg\",\".webp\"):r.src") : QStringLiteral("r.src")) +
        QStringLiteral(
            ",w:r.w,h:r.h};var s=[],a=function(w,h,f){s.push({w:Math.round(w),h:Math.round(h),f:f});};"
            "if(r.w>=r.h){if(r.w>=1600)a(r.w,r.h,\"/xlarge/\");if(r.w>=1024)a(1024,r.h*1024/r.w,\"/large/\");"
            "if(r.w>=768)a(768,r.h*768/r.w,\"/medium/\");if(r.w>=480)a(480,r.h*480/r.w,\"/small/\");}"
            "else{if(r.h>=1600)a(r.w*1600/r.h,1600,\"/xlarge/\");if(r.h>=1024)a(r.w*1024/r.h,1024,\"/large/\");"
            "if(r.h>=768)a(r.w*768/r.h,768,\"/medium/\");if(r.h>=480)a(r.w*480/r.h,480,\"/small/\");}r.stops=s;}"
            "var p=null;for(var j=r.stops.length-1;j>=0;j--){if(r.stops[j].w>=realViewportWidth){p=r.stops[j];break;}}"
            "if(p){r.src=r.org.src.replace(/\\/(xlarge|large|medium)\\//,p.f);r.w=p.w;r.h=p.h;}"
            "else{r.src=r.org.src;r.w=r.org.w;r.h=r.org.h;}});");
  return js;
}

// A catalogue item's summary comes first, unless it is empty or a sample; otherwise the text of
// the brick is used. Albums go straight to the brick. item may be null, which also leads to the
// brick's text. The result is plain text, trimmed.
QString CatalogueItemText(TZvPageContext& context, TXMLTag* item, TXMLTag* brickVal) {
  TZvSite& site = context.Site;
  const bool album = context.TopicType == QLatin1String("album");
  TXMLTag* shopinfo = item ? item->FindTag(QStringLiteral("shopinfo")) : nullptr;
  QString text;
  if (!album && shopinfo) text = SampleFree(site.ReadLocString(shopinfo, QStringLiteral("summary"), QString()));
  if (text.isEmpty()) text = site.ReadLocString(brickVal, QStringLiteral("text"), QString());
  return HtmlToText(text).trimmed();
}

namespace {

// ------------------------------------------------------------------ item pages

void CommonItemSteps(TZvPageContext& context, TXMLTag* item, TXMLTag* bv) {
  // Expects the caller to have finished the page's own markup in PageBody: the editing toolbar is
  // appended after it, and the Merge at the end passes the whole on.
  TZvSite& site = context.Site;
  TZvTopic& topic = *context.PageTopic();
  const bool album = context.TopicType == QLatin1String("album");
  context.PageFileName = site.DirOutput() + GetPageFN(site, context.Topic, TZvItemRef::Of(item));
  // Set before the description is worked out below, which uses this text as its default.
  context.ItemText = CatalogueItemText(context, item, bv);

  QString tags;
  // The tags are gathered only outside the design pass, because ExtraHead stays empty in that
  // pass.
  if (!site.FGP_Design) {
    if (topic.Item_GetUseKeywords(item)) {
      const QString keywords = topic.GetMetaKeywords(item);
      if (!keywords.isEmpty()) tags += QStringLiteral("<meta name=\"keywords\" content=\"") + keywords + QStringLiteral("\">");
    }
    const QString aiKeywords = topic.Item_GetAIKeywords(item);
    if (!aiKeywords.isEmpty())
      tags += QStringLiteral("<meta name=\"ai-keywords\" content=\"") + aiKeywords + QStringLiteral("\">");
    const QString aiDescription = topic.Item_GetAIDescription(item);
    if (!aiDescription.isEmpty())
      tags += QStringLiteral("<meta name=\"ai-description\" content=\"") + aiDescription + QStringLiteral("\">");
  }

  if (IsEditingDesignPass(site)) {
    const QString pdf = Button(AppMsg(QStringLiteral("print_pdf:") + BrickRef(site, item)), "printer-outline",
                               ZvTr("Save as PDF"));
    if (album) {
      const QString para = Button(AppMsg(QStringLiteral("new_para")), "plus", ZvTr("Add a paragraph"));
      const QString panel = Button(AppMsg(QStringLiteral("new_panel")), "plus", ZvTr("Add a panel"));
      // The order of the buttons follows the sidebar: with the sidebar on the right the panel
      // button comes last, otherwise first, so it stands on the sidebar's side.
      const bool right = context.PageTheme().GetSidebarRight();
      context.PageBody += QStringLiteral("<div class=\"span12 container-fluid\"><div class=\"lve-footer-toolbar\">") +
                          (right ? para + pdf + panel : panel + pdf + para) + QStringLiteral("</div></div>");
    } else {
      context.PageBody += QStringLiteral("<div class=\"lve-footer-toolbar\">") + pdf + QStringLiteral("</div>");
    }
  }

  QString itemTitle =
      topic.Item_GetMeta(item, QStringLiteral("title"), HtmlToText(site.ReadLocString(bv, QStringLiteral("title"), QString())));
  // Double quotes become single ones so that the title cannot end a double-quoted attribute: 12"
  // disc turns into 12' disc. The description gets the same treatment.
  itemTitle.replace(QLatin1Char('"'), QLatin1Char('\''));
  QString itemDescription = topic.Item_GetMeta(item, QStringLiteral("description"), context.ItemText);
  itemDescription.replace(QLatin1Char('"'), QLatin1Char('\''));

  context.ExtraHead = site.FGP_Design ? QString()
                                      : Item_GetOGMetaHEAD(topic, item) + topic.Item_GetCustomHEAD(item) +
                                            GetProductJsonLD(topic, item) + tags;
  Merge(context, itemTitle, itemDescription);
}

bool AlbumItemPage(TZvPageContext& context, TXMLTag* item) {
  TZvSite& site = context.Site;
  TZvTopic& topic = *context.PageTopic();
  TXMLTag* bv = topic.Item_GetFirstBrickVal(item);
  context.CurrentTag = bv;
  context.PageBody = TopContentOpening(context, QStringLiteral("span12 gallery-pic ta-center"), true) +
                     NoticesAndTopBar(context, QString());
  // The page shows no title of its own: the album's is the page's heading for assistive
  // technology (the picture's title follows as the paragraph's).
  const QString albumTitle = topic.GetTopicTextTitle().trimmed();
  if (!site.FGP_Design && !albumTitle.isEmpty())
    context.PageBody += QStringLiteral("<h1 class=\"sr-only\">") + HtmlEscape(albumTitle) + QStringLiteral("</h1>");
  // Kept apart from PageBody until the end, because the arrows and the viewer's click are still to
  // be worked into the brick's markup.
  QString para = GenerateBrick(topic, bv, false);
  // The arrows put in below are positioned absolutely, so their offsets count from the nearest
  // positioned ancestor; the picture's block gets its posrel class for them.
  ReplaceFirst(para, QStringLiteral("\"pobj "), QStringLiteral("\"pobj posrel "));

  // An exported PDF gets no navigation, arrows or key handling.
  if (!PdfExportActive) {
    // BuildAlbumNavigation fills both addresses, which the arrows and the key handler then use, so
    // it has to run before either is composed.
    QString previous, next;
    const QString nav =
        BuildAlbumNavigation(context, context.CurrentItemIndex, topic.BrickVal_GetPicUID(bv, 0), previous, next);
    const QString prevTitle = ScriptText(site._LC(QStringLiteral("Album: previous picture icon title")));
    const QString nextTitle = ScriptText(site._LC(QStringLiteral("Album: next picture icon title")));
    const QString arrows =
        nav + QStringLiteral("<a class=\"hidden-phone album_nav_btn album_nav_btn_shd\" title=\"") + prevTitle +
        QStringLiteral("\" style=\"position:absolute;left:0;top:150px\" href=\"") + previous +
        QStringLiteral("\" rel=\"prev\"><i class=\"fa fa-chevron-left fa-3x\"></i></a>") +
        QStringLiteral("<a class=\"hidden-phone album_nav_btn album_nav_btn_shd\" title=\"") + nextTitle +
        QStringLiteral("\" style=\"position:absolute;right:0;top:150px\" href=\"") + next +
        QStringLiteral("\" rel=\"next\"><i class=\"fa fa-chevron-right fa-3x\"></i></a>");
    // The navigation and both arrows go right before the first picture. A brick without one shows
    // neither, but the arrow keys still work.
    const int img = int(para.indexOf(QLatin1String("<img ")));
    if (img >= 0) para.insert(img, arrows);
    // In the design pass the left (37) and right (39) keys must move the cursor while an editor is
    // active, not leave the page.
    const QString guard = site.FGP_Design ? QStringLiteral("&&!activeEditor") : QString();
    site.FGP_DocReadyJs() += QStringLiteral("$(\"body\").keydown(function(e){if(e.keyCode==37") + guard +
                           QStringLiteral(")document.location.href=\"") + previous +
                           QStringLiteral("\";else if(e.keyCode==39") + guard +
                           QStringLiteral(")document.location.href=\"") + next + QStringLiteral("\";});");
  }

  if (topic.GetAlbumMode().startsWith(QLatin1String("photoswipe")) && !site.FGP_Design) {
    // A click on the picture opens the album's first index page with the viewer on this same
    // picture. pid counts from 1 and the script there subtracts 1 again: the third picture has
    // CurrentItemIndex 2, gives pid=3 and is opened with openPS(2).
    ReplaceFirst(para, QStringLiteral("%%PSCODE%%"),
                 QStringLiteral("onclick=\"document.location.href='") +
                     GetPageFN(site, context.Topic, TZvItemRef::IndexPage(1)) + QStringLiteral("?gid=1&amp;pid=") +
                     QString::number(context.CurrentItemIndex + 1) + QStringLiteral("';\""));
    ReplaceFirst(para, QStringLiteral("style=\"max-width:100%;"), QStringLiteral("style=\"cursor:pointer;max-width:100%;"));
  }
  // The last </div> closes the block begun by TopContentOpening, so everything that belongs in the
  // content column must come before it.
  context.PageBody += para + BuildBlogBar(context, item) + BuildItemShareBox(context, item) +
                      (EvenTitle(topic) ? context.AdItem : QString()) + BottomBar(context) + QStringLiteral("</div>");
  CommonItemSteps(context, item, bv);
  return true;
}

bool CatalogueItemPage(TZvPageContext& context, TXMLTag* item) {
  TZvSite& site = context.Site;
  TZvTopic& topic = *context.PageTopic();
  TXMLTag* bv = topic.Item_GetFirstBrickVal(item);
  context.CurrentTag = bv;
  // With thumbnail-only catalogues an item has no page of its own. The false goes through
  // BuildAlbumCataloguePage to its caller, and PageBody and PageFileName are left as they were.
  if (site.GetThumbOnlyCatalogs()) return false;
  // Set before BuildPageBody, which receives the context. Here a missing setting stays 0, while
  // CatalogueIndexPage turns it into its "all on one page" number.
  context.CardsPerPage = topic.XMLData()->ReadInteger(QStringLiteral("general.cellperpage"), 0);
  context.PageBody = BuildPageBody(context, item);
  CommonItemSteps(context, item, bv);
  return true;
}

// ------------------------------------------------------------------ index pages

int ThumbWidth(TZvSite& site) {
  // A missing setting counts as "large" and gives 300, but a value other than "large" and "medium"
  // gives the smallest width, 75.
  const QString size = site.XMLData()->FindTag(QStringLiteral("site"), true)
                           ->ReadString(QStringLiteral("themedata.gallery.thumbnails.size"), QStringLiteral("large"));
  if (size == QLatin1String("large")) return 300;
  if (size == QLatin1String("medium")) return 160;
  return 75;
}

// Must stay in step with ThumbWidth: a width added there without its folder here would fall to
// /sq_icon/, and AlbumIndexPage would not find the folder to swap in the thumbnail's address.
QString SizeFolder(int width) {
  if (width == 300) return QStringLiteral("/small/");
  if (width == 160) return QStringLiteral("/thumb/");
  return QStringLiteral("/sq_icon/");
}

// Lays out all enabled pictures on one page; IndexPageNo only affects the file name. One pass over
// the items fills both the visible markup and the script list for the viewer.
bool AlbumIndexPage(TZvPageContext& context) {
  TZvSite& site = context.Site;
  TZvTopic& topic = *context.PageTopic();
  const bool editing = IsEditingDesignPass(site);
  const bool grid = topic.GetAlbumIndexPortfolioGrid();
  const bool ps = topic.GetAlbumMode().startsWith(QLatin1String("photoswipe"));
  // Beyond gathering the viewer's entries, this flag changes the markup: the same branch takes the
  // inline data picture out of each thumbnail. The editing pass without the grid keeps it.
  const bool entries = ps && !(editing && !grid);
  const int width = ThumbWidth(site);

  QString body = DescriptionBlock(context, TZvDescriptionKind::AlbumIndex) + GenerateAuthorDateBanner(topic, true);
  body = TopContentOpening(context, QStringLiteral("span12 gallery-idx ta-center"), true) +
         NoticesAndTopBar(context, site.FGP_PDFFilename) + TopicTitle(context) + body;
  // Grid pictures are dealt out in turn, k % 4: pictures 0, 4 and 8 go to the first column, 1, 5
  // and 9 to the second. The row thus reads from left to right although each column is written as
  // one block.
  QString columns[4];
  body += grid ? QStringLiteral("<div class=\"portfolio-row\">") : QStringLiteral("<ul>");
  QString list = QStringLiteral("[");
  // The viewer is opened by position, and data-pswpidx holds the item's place k. Every item must
  // therefore add exactly one entry when entries are gathered, even one whose picture cannot be
  // measured.
  int listed = 0;

  const TXMLTags items = context.EnabledItems;
  for (int k = 0; k < items.size(); ++k) {
    TXMLTag* item = items.at(k);
    TXMLTag* bv = topic.Item_GetFirstBrickVal(item);
    context.CurrentTag = bv;
    const QString link = GetPageFN(site, context.Topic, TZvItemRef::Of(item));
    const QString attrs =
        (ps ? QStringLiteral(" data-pswpidx=\"") + QString::number(k) + QStringLiteral("\"") : QString()) +
        (editing ? QStringLiteral(" id=\"pict-") + (bv ? PageUid(bv->GetAttr(QStringLiteral("uid"))) : QString()) +
                       QStringLiteral("\"")
                 : QString());
    // The link holds a picture alone: the item's title names it.
    const QString name =
        bv ? HtmlEscape(HtmlDecodeEntities(StripHtmlTags(topic.BrickVal_GetTocTitle(bv, false), false)).simplified())
           : QString();
    const QString opening = QStringLiteral("<a") + attrs + QStringLiteral(" href=\"") + link + u'"' +
                            (name.isEmpty() ? QString() : QStringLiteral(" aria-label=\"") + name + u'"') + u'>';
    if (grid)
      columns[k % 4] += opening;
    else
      body += QStringLiteral("<li") +
              (editing ? QStringLiteral(" data-pitem=\"") + BrickRef(site, item) + QStringLiteral("\"") : QString()) +
              QStringLiteral(">") + opening;

    QString picture = BrickVal_GetPicHtml(topic, bv, 0, width, QStringLiteral("none"), QString(), false, false);
    // Only thumbnails carrying this exact style text, the 300 pixel ones, are changed: the plain
    // list crops them to squares, the grid drops the fixed width so that they fill their column.
    ReplaceFirst(picture, QStringLiteral("max-width:100%;width:300px"),
                 grid ? QStringLiteral("max-width:100%")
                      : QStringLiteral("max-width:100%;width:300px;height:300px;object-fit:cover"));
    if (editing)
      picture = QStringLiteral("<div class=\"lve-editable\" style=\"display:inline-block\">") + picture +
                GetDesignToolbar(site, QStringLiteral("topic-idx"), PageUid(topic.BrickVal_GetUId(bv)), bv) +
                QStringLiteral("</div>");

    if (entries) {
      // Has to happen before FirstSrc below, which would otherwise return this inline picture
      // instead of the thumbnail's real address.
      picture.remove(QStringLiteral(" src=\"data:image/png;base64,R0lGODlhAQABAAD/ACwAAAAAAQABAAACADs=\""));
      QString caption;
      // Title and text are escaped before the tags are added, so the tags stay markup. "Sea" with
      // "At dawn" gives ,title:"<b>Sea</b><br>At dawn"; with only one of them there is no <br>,
      // and with neither the entry has no title. The leading comma joins it to the href before it.
      if (!topic.GetHideImageTextTitle()) {
        QString title = ScriptText(HtmlToText(site.ReadLocString(bv, QStringLiteral("title"), QString())).trimmed());
        const QString text = ScriptText(HtmlToText(site.ReadLocString(bv, QStringLiteral("text"), QString())).trimmed());
        if (!title.isEmpty()) title = QStringLiteral("<b>") + title + QStringLiteral("</b>");
        if (!title.isEmpty() && !text.isEmpty())
          caption = QStringLiteral(",title:\"") + title + QStringLiteral("<br>") + text + QStringLiteral("\"");
        else if (!title.isEmpty() || !text.isEmpty())
          caption = QStringLiteral(",title:\"") + title + text + QStringLiteral("\"");
      }
      const QString large = topic.MediaLib()
                                ? topic.MediaLib()->GetMediaFullPath(topic.BrickVal_GetPicUID(bv, 0), 1600, false, false)
                                : QString();
      // The size comes packed in one number, width in the low 32 bits and height in the high 32:
      // 1200 * 2^32 + 1600 means 1600x1200. A negative number, also used when there is no file,
      // gives -1 for both.
      const qint64 size = large.isEmpty() ? -1 : GetPictureSize(large);
      const int w = size < 0 ? -1 : int(qint32(size & 0xffffffff));
      const int h = size < 0 ? -1 : int(qint32(size >> 32));
      const QString thumb = FirstSrc(picture);
      QString largeAddress = thumb;
      const QString folder = SizeFolder(width);
      const int at = int(largeAddress.indexOf(folder));
      // The large picture's address is the thumbnail's with the size folder exchanged:
      // .../small/a.jpg becomes .../xlarge/a.jpg when the file found lies in a folder xlarge. This
      // holds only while both copies share their file name. Without a large file or the expected
      // folder, the viewer gets the thumbnail.
      if (at >= 0 && !large.isEmpty())
        largeAddress.replace(at, folder.size(),
                             QLatin1Char('/') + QFileInfo(large).absoluteDir().dirName() + QLatin1Char('/'));
      list += (listed++ > 0 ? QStringLiteral(",") : QString()) + QStringLiteral("{src:") +
              Quoted(ScriptText(largeAddress)) + QStringLiteral(",w:") + QString::number(w) + QStringLiteral(",h:") +
              QString::number(h) + QStringLiteral(",msrc:") + Quoted(ScriptText(thumb)) + QStringLiteral(",href:") +
              Quoted(ScriptText(link)) + caption + QStringLiteral("}");
    }
    if (grid)
      columns[k % 4] += picture + QStringLiteral("</a>");
    else
      body += picture + QStringLiteral("</a></li>");
  }
  if (grid) {
    const QString col = QStringLiteral("<div class=\"portfolio-col") +
                        (topic.GetAlbumIndexPortfolioMaxCols() == QLatin1String("2") ? QStringLiteral(" pf-col2") : QString()) +
                        QStringLiteral("\">");
    // All four columns are written, empty ones too: an album of two pictures leaves the third and
    // fourth without content.
    for (const QString& c : columns) body += col + c + QStringLiteral("</div>");
    body += QStringLiteral("</div>");
  } else {
    body += QStringLiteral("</ul>");
  }
  list += QStringLiteral("]");

  if (editing) {
    const QString id = TopicId(context);
    // The message is joined in the browser, as it carries a position: the left edge of the clicked
    // element and a point 8 pixels below its bottom. A click at height 500, 10 pixels into an
    // element 40 high, gives 500 + 40 - 10 + 8 = 538.
    body += QStringLiteral("<div class=\"lve-footer-toolbar\">") +
            Button(QStringLiteral("evt=window.event;elt=document.elementFromPoint(evt.clientX, evt.clientY);"
                                  "eposy=evt.clientY+$(evt.target).height()-(evt.pageY-$(evt.target).offset().top)+8;"
                                  "s=($(evt.target).offset().left)+','+eposy;appmsg('items_add:") +
                       id + QStringLiteral(".' + s);"),
                   "image-outline", ZvTr("Add pictures")) +
            Button(AppMsg(QStringLiteral("items_sort_start:") + id), "shuffle-variant", ZvTr("Arrange pictures")) +
            Button(AppMsg(QStringLiteral("print_pdf")), "printer-outline", ZvTr("Save as PDF")) + QStringLiteral("</div>");
  }
  body += BottomBar(context) + QStringLiteral("</div>");

  if (ps && !site.FGP_Design) {
    body += ViewerDialog(site);
    // openPS runs at each opening on the same dialog, so the button is added only when it is not
    // there yet.
    const QString autoplay =
        QStringLiteral("if ($('.pswp__button--autoplay').length === 0)$('<button class=\"pswp__button pswp__button--autoplay\" "
                       "title=\"") +
        ScriptText(site._LC(QStringLiteral("Album: autoplay icon title"))) +
        QStringLiteral("\"></button>').insertAfter('.pswp__button--zoom');");
    const bool webP = site.GetUseWebP() && !PdfExportActive;
    // psItems is a global that initPS fills and openPS reads. Only the mode photoswipe_direct
    // makes a click on a thumbnail open the viewer; the other photoswipe modes follow the link to
    // the picture's page. An address with pid=3 opens the third entry, and one without pid yields
    // -1 and opens nothing.
    site.FGP_DocCodeJs() +=
        QStringLiteral("function initPS(){psItems=") + list +
        (topic.GetAlbumMode() == QLatin1String("photoswipe_direct")
             ? QStringLiteral(";$(\".gallery-idx a img\").each(function(e){$(this).closest(\"a\").click(function(t){"
                              "t.preventDefault();openPS($(this).data(\"pswpidx\"));})})}function openPS(e){var t=new PhotoSwipe(")
             : QStringLiteral(";}function openPS(e){var t=new PhotoSwipe(")) +
        QStringLiteral("document.querySelectorAll(\".pswp\")[0],PhotoSwipeUI_Default,psItems,{index:e});") +
        PhotoSwipeResolutionScript(webP) + QStringLiteral("t.init();") + autoplay + QStringLiteral("}") +
        QStringLiteral("$.urlParam = function(name){var results=new RegExp('[\\?&amp;]' + name + '=([^&amp;#]*)')."
                       "exec(window.location.href);return results?results[1]||0:-1;};"
                       "var i=$.urlParam('pid');if(i>=0) {document.addEventListener('DOMContentLoaded', function(){openPS(i-1);}, false);}");
    site.FGP_DocReadyJs() += QStringLiteral("initPS();");
  }

  // The body is stored first because HeadExtras passes the context to its hook, and Merge needs
  // both the body and the head it returns.
  context.PageBody = body;
  context.PageFileName = site.DirOutput() + GetPageFN(site, context.Topic, TZvItemRef::IndexPage(context.IndexPageNo));
  context.ExtraHead = HeadExtras(context);
  Merge(context, topic.GetMETATitle(), QString());
  return true;
}

bool CatalogueIndexPage(TZvPageContext& context) {
  TZvSite& site = context.Site;
  TZvTopic& topic = *context.PageTopic();
  TXMLTag* xml = topic.XMLData();
  int perPage = xml->ReadInteger(QStringLiteral("general.cellperpage"), 0);
  // No limit means one page with everything. The number is large enough for that and still fits an
  // int.
  if (perPage < 1) perPage = 999999999;
  context.CardsPerPage = perPage;
  int columns = xml->ReadInteger(QStringLiteral("general.columns"), 1);
  // Twelve parts do not divide by five: five cards of span2 would fill only 10 of the row's 12
  // parts, while four of span3 fill them all.
  if (columns == 5) columns = 4;
  if (columns < 1) columns = 1; // a stored 0 (or less) lays the cards out in one column
  const int page = qMax(1, context.IndexPageNo);
  // Cards are counted from 1 over the whole catalogue. With 25 items, 10 per page and page 3,
  // first is 21, the page count is (25 + 9) / 10 = 3 and last is 25. The sums need 64 bits because
  // perPage may be 999999999: page 4 would then start beyond an int. Without items, or past the
  // last page, first exceeds last and no card is written.
  const qint64 first = qint64(page - 1) * perPage + 1;
  const int count = context.EnabledItemCount;
  context.IndexPageCount = int((qint64(count) + perPage - 1) / perPage);
  const qint64 last = qMin<qint64>(first + perPage - 1, count);

  QString body = TopContentOpening(context, QStringLiteral("span12"), true) +
                 NoticesAndTopBar(context, site.FGP_PDFFilename) + TopicTitle(context) +
                 GenerateAuthorDateBanner(topic, false) + DescriptionBlock(context, TZvDescriptionKind::CatalogueIndex);
  const bool paginated = context.IndexPageCount > 1;
  if (paginated) {
    // BuildPagination counts pages from 0. The markup is made once and shown both above and below
    // the cards.
    context.PaginationHtml = BuildPagination(context, page - 1, true);
    body += context.PaginationHtml;
  }
  // Without the upper bound of 12, more columns than that would divide to span0.
  const int span = 12 / qMin(columns, 12);
  const QString rowOpen = QStringLiteral("<div class=\"row-fluid\"><ul class=\"thumbnails\">");
  body += rowOpen;
  for (qint64 n = first; n <= last; ++n) {
    // The first card uses the row opened above. With 3 columns, new rows on the first page start
    // before cards 4, 7 and 10.
    if (n > 1 && (n - 1) % columns == 0) body += QStringLiteral("</ul></div>") + rowOpen;
    // n counts from 1 and the list from 0. EnabledItemCount bounds the loop, so it must not exceed
    // the size of EnabledItems.
    TXMLTag* item = context.EnabledItems.at(int(n - 1));
    body += QStringLiteral("<li class=\"span") + QString::number(span) + QStringLiteral("\">") +
            GenerateCompactBrick(topic, topic.Item_GetFirstBrickVal(item), item, int(n - 1), topic.GetCompactLayout(),
                                 false, xml->ReadBool(QStringLiteral("general.largeindexpics"), false)) +
            QStringLiteral("</li>");
  }

  QString toolbar;
  if (IsEditingDesignPass(site)) {
    const QString id = TopicId(context);
    const bool products = topic.GetUsePrice();
    toolbar = QStringLiteral("<div class=\"lve-footer-toolbar\">") +
              Button(AppMsg(QStringLiteral("items_add:") + id), "plus",
                     products ? ZvTr("Add a New Product") : ZvTr("Add a New Item")) +
              Button(AppMsg(QStringLiteral("print_pdf:-1")), "printer-outline", ZvTr("Save as PDF")) +
              Button(AppMsg(QStringLiteral("items_sort_start:") + id), "shuffle-variant", ZvTr("Arrange"));
    // Grid view, import and export are offered only for topics that use prices.
    if (products)
      toolbar += Button(AppMsg(QStringLiteral("items_gridview:") + id), "format-list-bulleted-square", ZvTr("Gridview")) +
                 Button(AppMsg(QStringLiteral("items_import:") + id), "repeat-variant", ZvTr("Import products")) +
                 Button(AppMsg(QStringLiteral("items_export:") + id), "open-in-new", ZvTr("Export products"));
    toolbar += QStringLiteral("</div>");
  }
  // Closes the last row; the toolbar sits inside that row's block, below the list of cards.
  body += QStringLiteral("</ul>") + toolbar + QStringLiteral("</div>");
  if (paginated) body += QStringLiteral("<br>") + context.PaginationHtml;
  body += BottomBar(context) + QStringLiteral("</div>");

  context.PageBody = body;
  context.PageFileName = site.DirOutput() + GetPageFN(site, context.Topic, TZvItemRef::IndexPage(context.IndexPageNo));
  context.ExtraHead = HeadExtras(context);
  QString itemTitle;
  // A catalogue on a single index page passes an empty title to the frame hook. Otherwise the
  // page's place is added to the topic's title: a label "Page {N} of {MAX}" gives " - Page 2 of 5"
  // on the second of five.
  if (context.IndexPageCount != 1) {
    QString label = site._LC(QStringLiteral("Article: page index label"));
    ReplaceFirst(label, QStringLiteral("{N}"), QString::number(context.IndexPageNo));
    ReplaceFirst(label, QStringLiteral("{MAX}"), QString::number(context.IndexPageCount));
    itemTitle = topic.GetMETATitle() + (label.isEmpty() ? QString() : QStringLiteral(" - ") + label);
  }
  Merge(context, itemTitle, QString());
  return true;
}

} // namespace

// Returns true when a page was built and merged. False means no topic, another topic type, or a
// catalogue item that gets no page.
bool BuildAlbumCataloguePage(TZvPageContext& context) {
  TZvTopic* topic = context.PageTopic();
  if (!topic) return false;
  // A page number of 1 or more wins even when an item is set. An item builder is reached only with
  // a non-null ItemTag, which both of them rely on without checking.
  const bool indexPage = context.IndexPageNo >= 1 || !context.ItemTag;
  if (context.TopicType == QLatin1String("album"))
    return indexPage ? AlbumIndexPage(context) : AlbumItemPage(context, context.ItemTag);
  if (context.TopicType == QLatin1String("catalogue"))
    return indexPage ? CatalogueIndexPage(context) : CatalogueItemPage(context, context.ItemTag);
  return false;
}
