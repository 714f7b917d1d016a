/*
 * Builds the HTML of one paragraph as a string, from its stored settings and the state of the
 * site. Title, text and object are generated separately, then an opening tag is put together piece
 * by piece and stays open until its style is known, and the layout number decides the order of the
 * content. Link markup and toolbars are added for design pages, media references are resolved for
 * the other modes. Background rules and ready scripts are not part of the returned text but are
 * appended to the site's collected CSS and script.
 */
#include "uzvParagraph.h"

#include "sDVCSS.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvDesignMarkup.h"
#include "uzvParagraphBackground.h"
#include "uzvParagraphObjects.h"
#include "uzvParagraphText.h"
#include "uzvRenderState.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvPageUids.h"

namespace {

// The text between after and the next quote of the tag; empty when after is missing.
QString AttrOf(const QString& tag, const QString& after) {
  // The search text includes the opening quote, so the value starts right behind it: from <a
  // id="x" href="p.html" the id search gives x. Without a closing quote the rest of the tag is the
  // value.
  const qsizetype p = tag.indexOf(after);
  if (p < 0) return QString();
  const qsizetype s = p + after.size();
  const qsizetype q = tag.indexOf(u'"', s);
  return q < 0 ? tag.mid(s) : tag.mid(s, q - s);
}

// Gives every link of the text an id ("lnk" + k + "-" + uid) and the handlers that follow or
// edit it on design pages.
void MakeLinksInspectable(QString& text, const QString& uid) {
  static const QString kOpen = QStringLiteral("<a ");
  static const QString kId = QStringLiteral(" id=\"");
  // Links are numbered from 1 in text order, so the ids are lnk1-uid, lnk2-uid and so on, and stay
  // distinct between paragraphs as long as the uids differ.
  int k = 1;
  qsizetype pos = text.indexOf(kOpen);
  while (pos >= 0) {
    const qsizetype gt = text.indexOf(u'>', pos);
    const QString tag = gt < 0 ? text.mid(pos) : text.mid(pos, gt - pos);
    const QString oldId = AttrOf(tag, kId);
    const QString newId = QStringLiteral("lnk") + QString::number(k) + u'-' + uid;
    QString opener;
    if (!oldId.isEmpty()) {
      // Searched with its quotes, so that an id which merely begins with the same characters does
      // not match.
      const QString from = kId + oldId + u'"';
      const QString to = kId + newId + u'"';
      const qsizetype at = text.indexOf(from);
      if (at >= 0) {
        text.replace(at, from.size(), to);
        // An earlier element of the same id moves the link.
        if (at < pos) pos += to.size() - from.size();
      }
      // The tag already carries its id, renamed in place above, so the opener adds none.
      opener = QStringLiteral("<a");
    } else {
      opener = QStringLiteral("<a id=\"") + newId + u'"';
    }
    const QString href = AttrOf(tag, QStringLiteral(" href=\""));
    // Just the three characters of the tag's start are replaced; the inserted text ends in a
    // space, so the tag's own attributes follow on. The href is copied as it stands because it
    // comes out of an attribute and goes into one.
    text.replace(pos, 3,
                 opener + QStringLiteral(" data-linkurl=\"") + href +
                     QStringLiteral("\" onclick=\"javascript:return doOpenLink(this.id);\" "
                                    "ondblclick=\"javascript:return doEditLink(this.id);\" "));
    // The link just written begins with the searched characters again. Searching on from pos
    // instead of behind them would find the same link forever.
    pos = text.indexOf(kOpen, pos + 3);
    ++k;
  }
}

// A style attribute's value: the stored parts are CSS-escaped where they are put together,
// and a character reference they held stays text.
QString StyleAttrValue(const QString& css) { return HtmlEscape(css); }

// The style of the box that holds the text of a centred background paragraph; empty for none.
QString CentredBoxStyle(TXMLTag* bv) {
  // Zero or less means no box. 1 gives a black box with white text, 2 a white box with black text;
  // a higher number gets the width and centring without colours.
  const int blend = bv->ReadInteger(QStringLiteral("design.bkg.center.blendmode"), 0);
  if (blend <= 0) return QString();
  const bool soft = bv->ReadBool(QStringLiteral("design.bkg.center.opacity"), false);
  QString s;
  // Multiplying leaves black black and lets the backdrop show through white, screening does the
  // reverse. Either way the box stays solid and the background appears in the letters, unless soft
  // light is chosen.
  if (blend == 1)
    s = QStringLiteral("background-color:black;color:white;") +
        (soft ? QStringLiteral("mix-blend-mode:soft-light;") : QStringLiteral("mix-blend-mode:multiply;"));
  else if (blend == 2)
    s = QStringLiteral("background-color:white;color:black;") +
        (soft ? QStringLiteral("mix-blend-mode:soft-light;") : QStringLiteral("mix-blend-mode:screen;"));
  const QString w = bv->ReadString(QStringLiteral("design.bkg.center.width"), QStringLiteral("fit-content"));
  s += QStringLiteral("text-align:center;") +
       (w.contains(QLatin1String("-content")) ? QStringLiteral("width:") + CssEscapeValue(w) + u';'
                                              : CssEscapeValue(w)) +
       QStringLiteral("margin:0 auto;padding-left:3vmin;padding-right:3vmin;");
  return s;
}

} // namespace

// Works in numbered steps that build on each other: the display mode may end it early, title, text
// and toolbar are made next, and then album pictures take a short form while other topics go
// through the full container. Both ways leave one div open, plus three more for an aside box,
// which the closing step ends. A null paragraph gives an empty text.
QString GenerateBrick(TZvTopic& topic, TXMLTag* bv, bool DisplayPrice) {
  if (!bv) return QString();
  TZvSite& site = *topic.ParentSite();
  const bool design = site.FGP_Design;
  const bool themeEditing = EditorFlags().ThemeEditingActive;

  // 1. Display mode.
  QString mode = site.ReadLocString(bv, QStringLiteral("generatedmode"), QStringLiteral("visible"));
  // A paragraph in noindex mode or with an animation counts as visible here.
  const bool visible = mode != QLatin1String("hidden") && mode != QLatin1String("notgenerated");
  // For PDF the topic's own visibility check takes the place of the notgenerated test, and an
  // animation mode becomes plain visible so that no data-aos attribute is written.
  if (PdfExportActive) {
    if (!topic.BrickVal_IsVisibleInPDF(bv)) return QString();
    if (mode.contains(u'-')) mode = QStringLiteral("visible");
  } else if (!design && mode == QLatin1String("notgenerated")) {
    return QString();
  }
  // A hyphen in the mode marks it as an animation name: fade-up, for example, ends up as
  // data-aos="fade-up", while visible or hidden has none.
  const bool animated = mode.contains(u'-');
  // The display mode names the animation in an attribute.
  const QString aos = HtmlEscapeAttr(mode);

  // 2. and 3. Title, text and the editing markup.
  QString title = BrickTitle2Html(topic, bv);
  QString text = BrickText2Html(topic, bv);
  QString toolbar;
  const QString uid = PageUid(topic.BrickVal_GetUId(bv));
  const QString type = topic.GetType();
  // In the other cases the toolbar stays empty, so it can be joined into the markup below without
  // a test.
  if (design && ContentEditingActive() && !themeEditing) {
    QString kind = QStringLiteral("para");
    if (type == QLatin1String("catalogue") && !topic.BrickVal_GetPrevious(bv)) kind = QStringLiteral("para-item-1st");
    else if (type == QLatin1String("album")) kind = QStringLiteral("para-album-pic");
    toolbar = GetDesignToolbar(site, kind, uid, bv);
    MakeLinksInspectable(text, uid);
  }

  // 4. Page scripts and media references.
  if (design && themeEditing)
    site.FGP_DocReadyJs() += QStringLiteral("$(\"a\").attr( \"title\", \"") + ZvTr("Ctrl+Click to Follow the Link") +
                           QStringLiteral("\" );");
  // Each paragraph appends these statements again; running them repeatedly sets the same values
  // and changes nothing more.
  if (design && !themeEditing)
    site.FGP_DocReadyJs() += QStringLiteral("$(\".zv-fullvh .lve-toolbar\").css( \"top\", \"50%\" );"
                                          "$(\".zv-tbcenter .lve-toolbar\").css( \"top\", \"50%\" );");
  // This tests the mode name and not the design flag used elsewhere in this function. Tables in
  // the object are handled separately in step 6.
  if (site.FGP_mode != QLatin1String("design")) {
    title = ReplaceMediaUIDs(topic, title);
    text = ReplaceMediaUIDs(topic, text);
  }

  const QString n = design ? BrickRef(site, bv) : QString();
  // The text begins inside the class attribute and closes it with its first quote, so it has to
  // follow directly after the last class name. On other pages it is nothing but that closing
  // quote.
  const QString editing =
      design ? QStringLiteral(" lve-selectable lve-editable\" data-pbv=\"") + n + u'"' : QStringLiteral("\"");
  QString result;
  // Declared out here because the closing step must know whether the aside box opened three more
  // divs.
  bool aside = false;

  if (type == QLatin1String("album")) {
    // 5. Album pictures: the short form.
    QString alert;
    // The text is dropped on design pages and published pages alike. The title stays on design
    // pages, with a notice, and is dropped elsewhere.
    if (topic.GetHideImageTextTitle()) {
      if (design)
        alert = QStringLiteral("<div class=\"alert\"><button type=\"button\" class=\"close\" "
                               "data-dismiss=\"alert\">&times;</button>") +
                ZvTr("<strong>Title will be hidden once published.</strong> But enter a meaningful title for search "
                     "engines.") +
                QStringLiteral("</div>");
      else
        title.clear();
      text.clear();
    }
    result = QStringLiteral("<div id=\"") + uid + QStringLiteral("\" class=\"zv-para") +
             (design ? QStringLiteral(" lve-selectable lve-editable\" data-pbv=\"") + n + u'"' : QStringLiteral("\"")) +
             u'>' + toolbar;
    QString object = BrickObj2Html(topic, bv, false);
    // Puts a marker into the first image tag of the object; it is still there in the returned
    // text.
    if (topic.GetAlbumMode().startsWith(QLatin1String("photoswipe")) && !design)
      ReplaceFirst(object, QStringLiteral("<img "), QStringLiteral("<img %%PSCODE%% "));
    result += object + title + text + alert;
  } else {
    // 6. Preparation.
    const bool cart = DisplayPrice && topic.GetUsePrice();
    QString object = BrickObj2Html(topic, bv, cart);
    if (!design && topic.BrickVal_GetFieldUsed(bv, QStringLiteral("table"), false))
      object = ReplaceMediaUIDs(topic, object);
    QString anchor = topic.BrickVal_GetAnchorName(bv, false);
    if (!anchor.isEmpty()) {
      // In double-quoted attributes: an apostrophe the user typed stays as it is.
      const QString name = HtmlEscapeText(anchor).replace(u'"', QStringLiteral("&quot;"));
      anchor = QStringLiteral("<a name=\"") + name + QStringLiteral("\" id=\"") + name + QStringLiteral("\"></a>");
    }
    QString style = topic.BrickVal_GetCSSParaStyle(bv);
    // The prefix decides whether the paragraph has a background at all; full height is read for
    // such paragraphs alone.
    const bool background = style.startsWith(QLatin1String("zv-parallax"), Qt::CaseInsensitive);
    const bool fullHeight = background && bv->ReadBool(QStringLiteral("design.fullheight"), false);
    const bool topText = bv->ReadBool(QStringLiteral("design.toptext"), false);
    const bool darkText = bv->ReadBool(QStringLiteral("design.darktext"), true);
    QString inlineStyle, closeButton;
    // Space that margin and padding take from both sides of an aside box; 0 means that nothing has
    // to be recorded for it.
    int box = 0;
    // The single style name is replaced by the alert classes, for example alert alert-info shadow
    // alert-dismissible.
    if (style == QLatin1String("alert")) {
      style = QStringLiteral("alert ") + bv->ReadString(QStringLiteral("design.alert.style"), QStringLiteral("alert-info"));
      if (bv->ReadBool(QStringLiteral("design.alert.shadow"), false)) style += QStringLiteral(" shadow");
      // On design pages the button has no data-dismiss, so Bootstrap does not remove the paragraph
      // when it is clicked. Quotes are taken out of the label because it stands in a quoted
      // attribute.
      if (bv->ReadBool(QStringLiteral("design.alert.closebtn"), false)) {
        style += QStringLiteral(" alert-dismissible");
        QString label = topic._LC(QStringLiteral("Album: close icon title"));
        label.remove(u'"');
        closeButton = QStringLiteral("<button type=\"button\" class=\"close\"") +
                      (design ? QString() : QStringLiteral(" data-dismiss=\"alert\"")) + QStringLiteral(" aria-label=\"") +
                      label + QStringLiteral("\"><span aria-hidden=\"true\">&times;</span></button>");
      }
    }
    QString rule;
    // The rule is appended once: regenerating a paragraph with unchanged settings finds it already
    // there. An empty rule means neither picture nor colour, and the background class is then
    // dropped as well.
    if (background) {
      rule = BrickVal_GetCssBkgStyles(topic, bv);
      if (rule.isEmpty()) style.clear();
      else if (!site.FGP_DocCss().contains(rule)) site.FGP_DocCss() += rule;
    }

    // The parts of the opening tag. The stored class names stay inside the class attribute.
    const QString styleClass = HtmlEscapeAttr(style);
    const QString bkgName = topic.BrickVal_GetCssBkgName(bv);
    const QString textTone = darkText ? QStringLiteral(" zv-btxt") : QStringLiteral(" zv-wtxt");
    const QString notGenerated = design && !visible ? QStringLiteral("lve-not-generated ") : QString();
    const QString flex = fullHeight && !topText ? QStringLiteral(" zv-flex") : QString();
    const QString fullvh = fullHeight ? QStringLiteral(" zv-fullvh") : QString();
    const TXMLTag* topicXml = topic.XMLData();
    const QString tbcenter = design && topicXml && topicXml->ReadBool(QStringLiteral("general.localmenu.fixed"), false) &&
                                     topic.BrickVal_IsFirst(bv)
                                 ? QStringLiteral(" zv-tbcenter")
                                 : QString();
    const QString video = bv->ReadString(QStringLiteral("design.bkg.muid_mp4"));
    // The number becomes part of the class name, so the default width gives spanx12.
    const QString spanx = bv->ReadBool(QStringLiteral("design.nomargin"), false)
                              ? QStringLiteral(" spanx") +
                                    HtmlEscapeAttr(bv->ReadString(QStringLiteral("design.width"), QStringLiteral("12")))
                              : QString();
    // Any stored value other than left and right, including the default no, leads to the form
    // across the row.
    const QString position = bv->ReadString(QStringLiteral("design.bkg.aside.position"), QStringLiteral("no"));
    aside = position == QLatin1String("left") || position == QLatin1String("right");
    QString unit, width;

    // Both branches end inside the opening tag of the paragraph's div, without its closing
    // bracket, so that step 9 can still add attributes.
    if (!aside) {
      // 7. A paragraph across the row.
      result = QStringLiteral("<div id=\"") + uid + (animated ? QStringLiteral("\" data-aos=\"") + aos : QString()) +
               QStringLiteral("\" class=\"zv-para ") + notGenerated + styleClass + flex + fullvh + tbcenter +
               (rule.isEmpty() ? QString() : u' ' + bkgName + textTone) +
               (video.isEmpty() ? QString() : QStringLiteral(" bkgvideo")) + spanx + editing;
      const QString boxStyle = CentredBoxStyle(bv);
      // The style is added to the first ptext element of the text, which must be written exactly
      // this way to be found.
      if (!boxStyle.isEmpty())
        ReplaceFirst(text, QStringLiteral(" class=\"ptext\""),
                     QStringLiteral(" class=\"ptext\" style=\"") + StyleAttrValue(boxStyle) + u'"');
    } else {
      // 8. An aside box over the background.
      unit = bv->ReadString(QStringLiteral("design.bkg.aside.space_unit"), QStringLiteral("em"));
      // Two forms of the unit are kept: this one for the style, the stored one for the data
      // attribute, which is escaped differently.
      const QString cssUnit = CssEscapeValue(unit);
      const int margin = bv->ReadInteger(QStringLiteral("design.bkg.aside.margin"), 2);
      const int padding = bv->ReadInteger(QStringLiteral("design.bkg.aside.padding"), 1);
      if (margin > 0) inlineStyle += QStringLiteral("margin:") + QString::number(margin) + cssUnit + u';';
      if (padding > 0) inlineStyle += QStringLiteral("padding:") + QString::number(padding) + cssUnit + u';';
      // With the defaults 2 and 1 this is 2 * (2 + 1) = 6, so the width becomes calc(50% - 6em)
      // and, at full height, the height calc(100vh - 6em).
      box = 2 * (margin + padding);
      width = bv->ReadString(QStringLiteral("design.bkg.aside.width"), QStringLiteral("50%"));
      if (box > 0) {
        inlineStyle += QStringLiteral("width:calc(") + CssEscapeValue(width) + QStringLiteral(" - ") +
                       QString::number(box) + cssUnit + QStringLiteral(");");
        if (fullHeight)
          inlineStyle += QStringLiteral("position:relative;height:calc(100vh - ") + QString::number(box) + cssUnit +
                         QStringLiteral(");");
        // Reset after the calculations have used it: a box of full width keeps its reduced width
        // but gets neither the zv-bkgparag class nor the data attributes.
        if (width == QLatin1String("100%")) box = 0;
      }
      if (position == QLatin1String("right")) inlineStyle += QStringLiteral("float:right;");
      // Red is in the lowest byte and blue in the highest: 255 is written as 255,0,0 and 0xFF0000
      // as 0,0,255.
      const int colour = AsideColorFromStored(bv->ReadString(QStringLiteral("design.bkg.aside.color")), 0xFFFFFF);
      const int opacity = bv->ReadInteger(QStringLiteral("design.bkg.aside.opacity"), 7);
      inlineStyle += QStringLiteral("background-color:rgba(") + QString::number(colour & 0xFF) + u',' +
                     QString::number((colour >> 8) & 0xFF) + u',' + QString::number((colour >> 16) & 0xFF);
      // Opacity is stored in tenths: 7 gives ,.7 as the fourth value. At 10 a design page gets ,1
      // and other pages get no fourth value.
      if (opacity == 10 && design) inlineStyle += QStringLiteral(",1");
      else if (opacity < 10) inlineStyle += QStringLiteral(",.") + QString::number(opacity);
      inlineStyle += QStringLiteral(");");
      const QString effect = EditorFlags().ParagraphRefreshActive
                                 ? QString()
                                 : bv->ReadString(QStringLiteral("design.bkg.effect"));
      // Opens four divs: the container with the display animation, the table row, the background,
      // and the paragraph with its own effect. The uid belongs to the innermost one; the container
      // has it with _container added.
      result = QStringLiteral("<div id=\"") + uid + QStringLiteral("_container\" ") +
               (animated ? QStringLiteral("data-aos=\"") + aos + QStringLiteral("\" ") : QString()) +
               QStringLiteral("class=\"\"><div class=\"zv-table-row\"><div class=\"") + bkgName + textTone +
               QStringLiteral("\"><div id=\"") + uid + u'"' +
               (effect.isEmpty() ? QString() : QStringLiteral(" data-aos=\"") + HtmlEscapeAttr(effect) + u'"') +
               QStringLiteral(" class=\"zv-para ") + (box > 0 ? QStringLiteral("zv-bkgparag ") : QString()) +
               notGenerated + styleClass + flex + fullvh + tbcenter + spanx + editing;
    }

    // 9. Completion of the opening tag. The collected style is written in every case, merged
    // with the display that full-height and hidden paragraphs need.
    QString display;
    // The button leading to the next paragraph is for the first one on a page without frame and
    // navigation, at the full width of 12, and needs a next paragraph as its target. It is
    // appended to the text and so moves with it in the layouts.
    if (fullHeight) {
      TXMLTag* next = topic.BrickVal_GetNext(bv);
      if (topic.GetNoFrame() && topic.GetNoNavStruct() && topic.BrickVal_IsFirst(bv) &&
          bv->ReadInteger(QStringLiteral("design.width"), 12) == 12 && site.GetUseGoTopButton() && next)
        text += site.GetGoDownButtonHtml(PageUid(topic.BrickVal_GetUId(next)));
      if (!topText) display = QStringLiteral("display:flex");
    }
    const int layout = bv->ReadInteger(QStringLiteral("design.layout"), 0);
    if (topic.BrickVal_GetFieldUsed(bv, QStringLiteral("multilinks"), false) && (layout == 1 || layout == 3))
      inlineStyle += QStringLiteral("display:flex;align-items:center;justify-content: center;");
    // A hidden paragraph stays hidden whatever else its style says.
    if (!design && mode == QLatin1String("hidden")) display = QStringLiteral("display:none");
    // The display values carry no semicolon, so one is put between them and the collected style,
    // as in display:flex;margin:2em;
    QString styleAttr = display;
    if (!inlineStyle.isEmpty()) styleAttr += (styleAttr.isEmpty() ? QString() : QStringLiteral(";")) + inlineStyle;
    if (!styleAttr.isEmpty()) result += QStringLiteral(" style=\"") + StyleAttrValue(styleAttr) + u'"';
    // Records the values behind the calculated width, with the defaults data-margin="6em" and
    // data-width="50%".
    if (box > 0)
      result += QStringLiteral(" data-margin=\"") + QString::number(box) + HtmlEscapeAttr(unit) +
                QStringLiteral("\" data-width=\"") + HtmlEscapeAttr(width) + u'"';
    // The opening tag ends here; from now on text added to the result is content.
    result += u'>' + anchor + closeButton + toolbar;
    // Design pages show an info box in place of the playing video.
    if (!video.isEmpty()) {
      if (design) {
        result += GetBkVideoInfoBox();
      } else {
        const QString path = site.MediaLib() ? site.MediaLib()->GetMediaRelPath(video, 1600, false) : QString();
        result += QStringLiteral("<video preload=\"preload\" class=\"bkg-video") +
                  (site.GetDisplayBkgVideoOnSmartphones() ? QString() : QStringLiteral(" hidden-phone")) +
                  QStringLiteral("\" autoplay=\"autoplay\" loop=\"loop\" muted><source src=\"") + HtmlEscapeUrl(path) +
                  QStringLiteral("\" type=\"video/mp4\"></source></video>");
      }
    }

    // 10. Content in the order of the layout.
    const int l = cart ? 3 : layout;
    // Filled for the cart alone, which forces layout 3. In the other layouts it is empty, so
    // layouts 0, 2 and 4 come out in the same order.
    const QString purchase = cart ? GenerateCartForm(topic, bv, false, false, false, true) : QString();
    const QString asideAttr = design ? QStringLiteral(" class=\"aside\"") : QString();
    switch (l) {
    case 0: result += title + object + purchase + text; break;
    case 1:
      result += QStringLiteral("<div") + asideAttr + u'>' + title + purchase + text + QStringLiteral("</div>") + object;
      // The opening tag is already written, so the row class is spliced in at the first zv-para of
      // the result: zv-para becomes zv-para flexrow.
      ReplaceFirst(result, QStringLiteral("zv-para"), QStringLiteral("zv-para flexrow"));
      break;
    case 3:
      // The object is changed in place before it is added, and the column beside it takes the
      // remaining width.
      if (cart) {
        WidenProductObject(object);
        result += object + QStringLiteral("<div") + asideAttr +
                  QStringLiteral(" style=\"flex: 1;display:flex; flex-direction:column; padding:16px;\">") + title +
                  purchase + text + QStringLiteral("</div>");
      } else {
        result += object + QStringLiteral("<div") + asideAttr + u'>' + title + purchase + text + QStringLiteral("</div>");
      }
      ReplaceFirst(result, QStringLiteral("zv-para"), QStringLiteral("zv-para flexrow flexrow-align-start"));
      break;
    case 2:
    case 4: result += title + purchase + object + text; break;
    case 5: result += title + purchase + text + object; break;
    // An unknown layout number leaves the container without title, text and object.
    default: break;
    }
  }

  // 11. Closing.
  if (topic.BrickVal_GetUseISBlog(bv)) {
    site.FGP_DocReadyJs() += QStringLiteral("getCommentLink('") + uid + QStringLiteral("',") +
                           (bv->ReadBool(QStringLiteral("iserv.blog.closed"), false) ? QStringLiteral("true")
                                                                                      : QStringLiteral("false")) +
                           QStringLiteral(");");
    result += QStringLiteral("<div class=\"zv-blogbar\" id=\"blg_") + uid +
              QStringLiteral("\"><img style=\"width:2rem\" src=\"_scripts/img/wait.svg\" alt=\"\"></div>");
  }
  if (topic.BrickVal_GetShowShareButtons(bv)) result += BrickVal_GenerateShareButtons(topic, bv);
  // Ends the background, row and container divs of the aside box; the line after it supplies the
  // fourth end tag, or the single one of the other forms.
  if (aside) result += QStringLiteral("</div></div></div>");
  result += QStringLiteral("</div>");
  // Done last, so that the two marks enclose the complete block with all its divs closed.
  if (mode == QLatin1String("noindex"))
    result = QStringLiteral("<!--googleoff: all-->") + result + QStringLiteral("<!--googleon: all-->");
  return result;
}
