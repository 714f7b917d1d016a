/*
 * Builds the HTML body of a topic page from its paragraphs. BuildPageBody first renders the
 * paragraphs into a list, then WrapBrick places them one by one in a twelve-column grid or in tab
 * groups, while side panel paragraphs are gathered apart. Row width, tab state and the collected
 * texts live in the page context, so they are reset before the first WrapBrick call and paragraphs
 * must be wrapped in page order. Text that depends on later paragraphs, such as a tab list or the
 * content width, is first written as a placeholder and replaced afterwards.
 */
#include "uzvPageBody.h"

#include <QtCore/QList>

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvAuthorDateBanner.h"
#include "uzvBodyHooks.h"
#include "uzvDesignMarkup.h"
#include "uzvItemCards.h"
#include "uzvPageBars.h"
#include "uzvPageContext.h"
#include "uzvPageTitle.h"
#include "uzvPagination.h"
#include "uzvParagraph.h"
#include "uzvRenderState.h"
#include "uzvSVGIcons.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// The clean-up at the end of BuildPageBody searches for this exact text followed by a closing div,
// so rows opened with other markup, such as those of tab groups, are not collapsed.
const QString kRow = QStringLiteral("<div class=\"zvpara-row row-fluid\">");
// Stands above the panes of a tab group, because the list of tab titles is complete only when the
// group ends. Adjacent tab paragraphs share one group, so no second placeholder is written before
// the first is filled.
const QString kTabNav = QStringLiteral("<!--TAB-NAV-->");

// The type's own title comes with the page frame when the theme spans titles over the page.
bool FrameShowsTitle(const QString& type) {
  return type == QLatin1String("page") || type == QLatin1String("catalogue") || type == QLatin1String("album") ||
         type == QLatin1String("group");
}

// Closes the open tab group's navigation list into the body's placeholder.
void PutTabNavigation(TZvPageContext& context) {
  // The placeholder must already be in BodyText, which holds because WrapBrick's result is
  // appended before the next paragraph is wrapped. TabText may be cleared only after this.
  ReplaceFirst(context.BodyText, kTabNav, context.TabText + QStringLiteral("</ul>"));
}

// Each link carries a comment with its paragraph's number where the click handler belongs;
// WrapBrick swaps in the handler when it places that paragraph. Panel paragraphs do not pass
// through WrapBrick and get no entry here.
QString TableOfContents(TZvPageContext& context, TZvTopic& topic) {
  QString toc = QStringLiteral("<div class=\"zv-para\" style=\"margin-top:4px\"><ul>");
  for (TXMLTag* bv : context.BrickVals) {
    // Reduced to plain text first, so a title made of markup alone counts as empty and is skipped;
    // the text is escaped again when written.
    const QString title = HtmlToText(topic.BrickVal_GetTocTitle(bv, true));
    if (title.isEmpty() || topic.BrickVal_GetPos(bv) == ZvBrickPosPanel ||
        bv->ReadBool(QStringLiteral("design.tab.istab"), false) || !topic.BrickVal_IsVisible(bv))
      continue;
    toc += QStringLiteral("<li><a href=\"#") + topic.BrickVal_GetAnchorName(bv, true) +
           QStringLiteral("\" <!--TAB_ONCLICK_") + BrickRef(context.Site, bv) + QStringLiteral("--> >") +
           HtmlEscape(title) + QStringLiteral("</a></li>");
  }
  return toc + QStringLiteral("</ul></div>");
}

// The command goes unescaped into a quoted script string, so it must not contain quotes; the
// callers pass fixed words.
QString FooterButton(const QString& command, const QString& icon, const QString& label) {
  return QStringLiteral("<div class=\"lve-div-btn\" onclick=\"appmsg('") + command + QStringLiteral("');\">") +
         GetSVGIconAsText(icon, true) + QStringLiteral("<br/>") + label + QStringLiteral("</div>");
}

// The panel button stands on the side where the panel itself appears: last when the panel is on
// the right, first when it is on the left. The page type gets no PDF button.
QString FooterToolbar(const QString& type, bool panelRight) {
  const QString para = FooterButton(QStringLiteral("new_para"), QStringLiteral("plus"), ZvTr("Add a paragraph"));
  const QString panel = FooterButton(QStringLiteral("new_panel"), QStringLiteral("plus"), ZvTr("Add a panel"));
  if (type == QLatin1String("page"))
    return QStringLiteral("<div class=\"span12 container-fluid\"><div class=\"lve-footer-toolbar\">") +
           (panelRight ? para + panel : panel + para) + QStringLiteral("</div></div>");
  const QString pdf = FooterButton(QStringLiteral("print_pdf"), QStringLiteral("printer-outline"), ZvTr("Save as PDF"));
  return QStringLiteral("<div class=\"span12 container-fluid\" style=\"margin-left:0\"><div class=\"lve-footer-toolbar\">") +
         (panelRight ? para + pdf + panel : panel + pdf + para) + QStringLiteral("</div></div>");
}

// The related product ids of a product: the value of its line in the site's relations, the
// name compared without letter case.
QStringList RelatedIds(const TZvSite& site, const QString& puid) {
  // With the lines A1=B7//C3 and A1=D4, the id a1 gives B7 and C3: the first matching line wins
  // and empty parts are dropped. Spaces are not trimmed, so they count in the comparison.
  const QString relations = site.XMLData()->ReadString(QStringLiteral("site.shopcart.relproducts.relations"));
  for (QString line : relations.split(u'\n')) {
    // Splitting at line feeds leaves the carriage return of a Windows line end, which would
    // otherwise become part of the last id.
    if (line.endsWith(u'\r')) line.chop(1);
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 || line.left(eq).compare(puid, Qt::CaseInsensitive) != 0) continue;
    return line.mid(eq + 1).split(u'/', Qt::SkipEmptyParts);
  }
  return {};
}

// Empty without an item or when no listed product is found, which the caller tests. With more than
// three products it also adds script to the site's code and ready blocks.
QString RelatedProducts(TZvPageContext& context, TZvTopic& topic, TXMLTag* item) {
  TZvSite& site = context.Site;
  if (!item) return QString();
  const QStringList ids = RelatedIds(site, topic.ShopItem_GetPUID(item));
  QList<TXMLTag*> items;
  // Walks from last to first, so B7/C3 gives C3 before B7. Ids without a product are dropped, so
  // the card width below counts only products that were found.
  for (qsizetype k = ids.size() - 1; k >= 0; --k)
    if (TXMLTag* found = topic.ShopItem_FindByPUID(ids.at(k))) items << found;
  if (items.isEmpty()) return QString();

  // The cards shown at once share twelve columns: one takes 12, two take 6 each, three or more
  // take 4 each.
  const QString cardClass = items.size() == 1   ? QStringLiteral("span12")
                            : items.size() == 2 ? QStringLiteral("span6")
                                                : QStringLiteral("span4");
  // The order is mixed here when the page is made and again in the browser by shuffleSP, which
  // then shows the first three cards and hides the rest.
  if (items.size() > 3) {
    for (qsizetype i = items.size() - 1; i >= 1; --i) items.swapItemsAt(i, ZvRandom().bounded(int(i)));
    site.FGP_DocCodeJs() +=
        QStringLiteral("function shuffleSP(){for(var n=$(\".suggProd\"),o=n.parent();n.length;)o.append(n.splice("
                       "Math.floor(Math.random()*n.length),1)[0]);$(\".suggProd\").each(function(x){$(this).css("
                       "\"display\",3>x?\"\":\"none\")})}");
    site.FGP_DocReadyJs() += QStringLiteral("shuffleSP();");
  }

  const TXMLTag* doc = site.XMLData();
  // Used as the element name of the heading, so it must be a tag name like the default h2.
  const QString titleStyle = doc->ReadString(QStringLiteral("site.shopcart.relproducts.titlestyle"), QStringLiteral("h2"));
  const bool smallImage = doc->ReadBool(QStringLiteral("site.shopcart.relproducts.usesmallimage"), true);
  QString related = kRow + QStringLiteral("<div class=\"span12 zv-para");
  if (IsEditingDesignPass(site))
    related += QStringLiteral(" lve-editable\" style=\"position:relative;\"><a class=\"lve-toolbar lve-toolbar-btn\" "
                              "style=\"height:20px;width:80px;max-width:80px;z-index:2;position:absolute;top:10px;"
                              "right:0;text-align:center;\" href=\"javascript:;\" onclick=\"appmsg('edit_RelProd');\">") +
               GetSVGIconAsText(QStringLiteral("pencil-outline"), true) + QStringLiteral("</a>");
  else
    related += QStringLiteral("\">");
  related += u'<' + titleStyle + u'>' + site._LC(QStringLiteral("Related products paragraph title")) + QStringLiteral("</") +
             titleStyle + u'>' + QStringLiteral("</div></div>") + kRow;
  for (qsizetype k = 0; k < items.size(); ++k) {
    TXMLTag* product = items.at(k);
    TZvTopic* parent = TZvTopic::Item_GetParentTopic(&site, product);
    if (!parent) continue;
    // The card comes from the product's own topic, which may differ from this page's, but uses
    // this page's compact layout so that the cards share one form.
    const QString card = GenerateCompactBrick(*parent, parent->Item_GetFirstBrickVal(product), product, 0,
                                              topic.GetCompactLayout(), true, !smallImage);
    // Cards from the fourth on are written hidden rather than left out, because shuffleSP picks
    // its three from all of them.
    related += QStringLiteral("<div class=\"suggProd ") + cardClass + u'"' +
               (k >= 3 ? QStringLiteral(" style=\"display:none\"") : QString()) + u'>' + card + QStringLiteral("</div>");
  }
  return related + QStringLiteral("</div>");
}

} // namespace

// Returns the markup that places one paragraph after those already in BodyText. It may close or
// open rows and tab groups, so it is balanced only together with its neighbours. It also edits
// BodyText when a tab group ends and TocText when the paragraph has a link there.
QString WrapBrick(TZvPageContext& context, TXMLTag* brickVal, const QString& html) {
  TZvTopic* topic = context.PageTopic();
  if (!topic || !brickVal) return QString();
  TZvSite& site = context.Site;
  const bool editing = IsEditingDesignPass(site);
  // The paragraph's number for the editing markup and the table of contents (handed out under
  // a lock the page threads share: only when used).
  const auto ref = [&] {
    return BrickRef(site, brickVal);
  };
  const bool inTab = topic->BrickVal_IsInsideTab(brickVal);
  QString out;

  // The first paragraph after a tab group closes the tab content and the group's row, then opens
  // an ordinary row.
  if (context.InTab && !inTab) {
    out += QStringLiteral("</div></div>") + kRow;
    PutTabNavigation(context);
    context.InTab = false;
    context.TabText.clear();
  }

  if (inTab) {
    // A tab group has a row of its own, so the ordinary row is closed first. The index starts at
    // -1 because the increment below must give the first pane 0.
    if (!context.InTab) {
      ++context.TabGroup;
      context.TabIndex = -1;
      out += QStringLiteral("</div><div class=\"row-fluid\">") + kTabNav + QStringLiteral("<div class=\"tab-content\">");
      context.TabText = QStringLiteral("<ul class=\"nav nav-tabs\">");
      context.InTab = true;
    }
    ++context.TabIndex;
    const bool first = context.TabIndex == 0;
    // The group number keeps ids unique within the page: the first group has tab1-0 and tab1-1,
    // the second starts at tab2-0.
    const QString id = QStringLiteral("tab") + QString::number(context.TabGroup) + u'-' + QString::number(context.TabIndex);
    // A PDF cannot switch tabs, so an export marks all panes active; otherwise only the first one
    // is.
    out += QStringLiteral("<div class=\"tab-pane") + (first || PdfExportActive ? QStringLiteral(" active") : QString()) +
           QStringLiteral("\" id=\"") + id + QStringLiteral("\">") + html + QStringLiteral("</div>");

    QString entry = QStringLiteral("<li");
    if (editing)
      entry += QStringLiteral(" class=\"") + (first ? QStringLiteral("active ") : QString()) +
               QStringLiteral("lve-editable\" style=\"position:relative;\"");
    else if (first)
      entry += QStringLiteral(" class=\"active\"");
    entry += u'>';
    // The edit command names tabtitle plus the pane id, which must match the id of the link
    // written below.
    if (editing)
      entry += QStringLiteral(
                   "<div class=\"lve-toolbar\" style=\"position:absolute;right:2px;top:0;padding:3px;"
                   "cursor:pointer\"><span class=\"lve-toolbar-btn\" title=\"") +
               ZvTr("Modify") + QStringLiteral("\" onclick=\"appmsg('edit_tab_title:") + ref() +
               QStringLiteral(",tabtitle") + id + QStringLiteral("')\">") +
               GetSVGIconAsText(QStringLiteral("pencil-outline"), true) + QStringLiteral("</span></div>");
    entry += QStringLiteral("<a href=\"#") + id + QStringLiteral("\" data-toggle=\"tab\" id=\"tabtitle") + id + u'"';
    if (editing) entry += QStringLiteral(" onclick=\"appmsg('focus_brick:") + ref() + QStringLiteral("')\"");
    entry += u'>' + topic->BrickVal_GetTabTitle(brickVal) + QStringLiteral("</a></li>");
    context.TabText += entry;
    // Counts the row as full, so the next paragraph outside the tabs begins a new row even if it
    // is narrow.
    context.RowWidth = 12;
  } else {
    const int offset = brickVal->ReadInteger(QStringLiteral("design.offset"), 0);
    const int width = brickVal->ReadInteger(QStringLiteral("design.width"), 12);
    // Two paragraphs of width 6 fill a row to exactly 12. A further one of width 4 makes 16, so a
    // new row opens and the count restarts at 4. An offset uses up columns like width does.
    context.RowWidth += offset + width;
    if (context.RowWidth > 12) {
      out += QStringLiteral("</div>") + kRow;
      context.RowWidth = offset + width;
    }
    // The grid classes go into the first class attribute of the paragraph: with width 6 and offset
    // 2, zv-para becomes span6 offset2 zv-para. HTML without a class attribute gets no width.
    QString placed = html;
    ReplaceFirst(placed, QStringLiteral("class=\""),
                 QStringLiteral("class=\"span") + QString::number(width) +
                     (offset > 0 ? QStringLiteral(" offset") + QString::number(offset) : QString()) + u' ');
    out += placed;
  }

  // TocText can hold just the author banner, in which case nothing matches. The handler passes the
  // part of the link after the hash sign, the paragraph's anchor name, to showParag.
  if (!context.TocText.isEmpty())
    ReplaceFirst(context.TocText, QStringLiteral("<!--TAB_ONCLICK_") + ref() + QStringLiteral("-->"),
                 QStringLiteral("onclick=\"showParag(this.href.split('#')[1]);\""));
  return out;
}

// Empty without a topic or its XML. With a null item there are no paragraphs, but the title, bars
// and an empty grid are still built.
QString BuildPageBody(TZvPageContext& context, TXMLTag* item) {
  TZvTopic* topic = context.PageTopic();
  if (!topic || !topic->XMLData()) return QString();
  TZvSite& site = context.Site;
  IZvPageTheme& theme = context.PageTheme();

  // 1. The page's paragraphs.
  const QString type = topic->XMLData()->GetAttr(QStringLiteral("type"));
  context.TopicType = type;
  context.UseToc = topic->XMLData()->ReadBool(QStringLiteral("general.toc"), false);
  context.BrickVals = item ? topic->Item_GetBrickVals(item, ZvBrickPosAll) : TXMLTags();
  context.BrickHtml = QStringList();
  // Keeps BrickHtml index for index beside BrickVals. Types that step 7 does not render keep these
  // empty strings, which the grid loop still reads.
  for (qsizetype k = 0; k < context.BrickVals.size(); ++k) context.BrickHtml << QString();

  // 2., 3. The table of contents of a page with several paragraphs, after the author banner.
  context.TocText.clear();
  if (type == QLatin1String("page")) {
    // A single paragraph gets no table of contents even when the topic asks for one.
    context.UseToc = context.UseToc && context.BrickVals.size() > 1;
    if (context.UseToc) context.TocText = TableOfContents(context, *topic);
  }
  context.TocText = GenerateAuthorDateBanner(*topic, false) + context.TocText;

  // 4., 5. The content area with the notices and the article's top navigation.
  const bool plainBackground = site.GetBkgImgHomepageOnly_TopicContent() && site.GetHomePage() != topic;
  // The class spanTopWidth is a placeholder, replaced in step 13 when it is known whether the page
  // has a side panel. The element stays open until then.
  QString result = QStringLiteral("<div id=\"top-content\" class=\"spanTopWidth\"") +
                   (plainBackground ? QStringLiteral(" style=\"background:initial\"") : QString()) + u'>' +
                   BuildPageAlerts(context) + GetTopicMultipageNavigationBar(*topic, true, QString());

  // 6. The title.
  if (!(topic->GetNoFrame() && topic->GetNoNavStruct())) {
    const bool fullPage = theme.GetTopicTitleFullPage();
    // With full-width titles the frame already shows the title for the types FrameShowsTitle
    // names, and writing it here would show it twice.
    if (!fullPage || !FrameShowsTitle(type)) result += GenerateH1(site, context.Topic, fullPage);
    if (type == QLatin1String("page")) result += context.AdTop;
  }

  // 7. The paragraphs' HTML.
  const bool shop = type == QLatin1String("album") || type == QLatin1String("catalogue");
  // The last argument singles out the first paragraph of an album or catalogue; for the page type
  // it is false throughout.
  for (qsizetype k = 0; k < context.BrickVals.size(); ++k) {
    TXMLTag* bv = context.BrickVals.at(k);
    if (shop)
      context.BrickHtml[k] = GenerateBrick(*topic, bv, k == 0);
    else if (type == QLatin1String("page"))
      context.BrickHtml[k] = GenerateBrick(*topic, bv, false);
  }

  // 8., 9., 10. The grid, the tabs and the side panel.
  context.BodyText = kRow;
  // WrapBrick reads this state before changing it, so leftover values would close a tab group that
  // was never opened or break the first row too early.
  context.PanelText.clear();
  context.InTab = false;
  context.TabText.clear();
  context.TabGroup = 0;
  context.TabIndex = -1;
  context.RowWidth = 0;
  for (qsizetype k = 0; k < context.BrickVals.size(); ++k) {
    TXMLTag* bv = context.BrickVals.at(k);
    // Panel paragraphs skip WrapBrick, so they use no grid columns and do not end a tab group they
    // stand between.
    if (topic->BrickVal_GetPos(bv) == ZvBrickPosPanel) context.PanelText += context.BrickHtml.at(k);
    else context.BodyText += WrapBrick(context, bv, context.BrickHtml.at(k));
  }
  // When the last paragraph is a tab, no later one closes the group. Only the tab content is
  // closed here; the closing div of step 11 ends the group's row.
  if (context.InTab) {
    context.BodyText += QStringLiteral("</div>");
    PutTabNavigation(context);
    context.InTab = false;
    context.TabText.clear();
  }

  // 11., 12. The end of the grid, the advertisements, the blog bar and the share box.
  if (type == QLatin1String("catalogue")) {
    context.BodyText += context.AdBottom + QStringLiteral("</div>");
  } else {
    // The title's length decides on the advertisement, so a topic gets the same result each time:
    // Home, with 4 characters, has it and About, with 5, does not.
    if (topic->GetTopicTitle().size() % 2 == 0) context.BodyText += context.AdItem;
    context.BodyText += QStringLiteral("</div>");
  }
  context.BodyText += BuildBlogBar(context, item) + BuildItemShareBox(context, item);

  // 13. The side panel and the assembly.
  const QString bottomBar = GetTopicMultipageNavigationBar(*topic, false, site.FGP_PDFFilename);
  const int w = theme.GetSidebarWidth();
  const bool panelRight = theme.GetSidebarRight();
  // Panel and content share twelve columns: a sidebar width of 3 gives span3 for the panel and
  // span9 for the content.
  const QString narrow = QStringLiteral("span") + QString::number(12 - w);
  const QString panel = QStringLiteral("<div id=\"top-sb\" class=\"span") + QString::number(w) + QStringLiteral("\">") +
                        context.PanelText + QStringLiteral("</div>");
  const QString spanTop = QStringLiteral("spanTopWidth");
  if (panelRight) {
    result += context.TocText + context.BodyText + bottomBar + QStringLiteral("</div>");
    if (!context.PanelText.isEmpty()) {
      // The content area's opening tag begins the result, so the first match is its own class even
      // though the body has been added. Without a panel, types other than page keep spanTopWidth.
      ReplaceFirst(result, spanTop, narrow);
      result += panel;
    } else if (type == QLatin1String("page")) {
      ReplaceFirst(result, spanTop, QStringLiteral("span12"));
    }
  } else {
    if (!context.PanelText.isEmpty()) {
      ReplaceFirst(result, spanTop, narrow);
      // Puts the panel before the content area's opening tag, making the two siblings with the
      // panel first.
      ReplaceFirst(result, QStringLiteral("<div id=\"top-content\""), panel + QStringLiteral("<div id=\"top-content\""));
    } else if (type == QLatin1String("page")) {
      ReplaceFirst(result, spanTop, QStringLiteral("span12"));
    }
    result += context.TocText + context.BodyText + bottomBar + QStringLiteral("</div>");
  }

  // 14. Related products, inside the content area when there is no side panel.
  if (type == QLatin1String("catalogue")) {
    // Must run before the footer toolbar is added: without a panel the result still ends with the
    // content area's closing tag, and the products go in front of its six characters. With a panel
    // they follow both columns.
    const QString related = RelatedProducts(context, *topic, item);
    if (!related.isEmpty()) {
      if (!context.PanelText.isEmpty()) result += related;
      else if (result.endsWith(QLatin1String("</div>"))) result.insert(result.size() - 6, related);
    }
  }

  // 15. The design footer toolbar.
  if (IsEditingDesignPass(site)) result += FooterToolbar(type, panelRight);

  // 16. Empty rows collapse to one outside design pages.
  if (!site.FGP_Design) {
    // One pass merges neighbouring pairs, so three empty rows become two and then one; the loop
    // repeats until no two are adjacent. A lone empty row stays.
    const QString empty = kRow + QStringLiteral("</div>");
    while (result.contains(empty + empty)) result.replace(empty + empty, empty);
  }

  // 17. The item pagination of catalogue item pages.
  if (type == QLatin1String("catalogue") && !topic->GetNoItemNavbar())
    result += QStringLiteral("<br>") + BuildPagination(context, context.CurrentItemIndex, false);
  return result;
}
