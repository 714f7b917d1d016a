/*
 * Builds the HTML card that stands for one member topic in a group's list. The parts (toolbar,
 * title, link, summary, picture, meta line) are first prepared as separate strings, and a final
 * switch on the layout number joins those the layout shows, so a part can be built and then left
 * out. The member supplies the content and the group supplies the display options. Calendar and
 * booking topics are handled without a paragraph, which changes the wrapper element and where text
 * and picture come from. The small helpers recognise filler text and write the editing buttons.
 */
#include "uzvPortalCards.h"

#include "sDVCSS.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "uzvDesignMarkup.h"
#include "uzvInternalRefs.h"
#include "uzvLocDates.h"
#include "uzvPageNames.h"
#include "uzvPictureMarkup.h"
#include "uzvRenderState.h"
#include "uzvSVGIcons.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvPageUids.h"

namespace {

// Compares only the start of the text, ignoring case. Filler wording further inside does not
// count, and a leading tag or space is enough to make the text pass as real content.
bool IsPortalSampleText(const QString& text) {
  static const char* openings[] = {"Nunc sapien mauris,", "Lorem ipsum dolor", "Pellentesque lacinia mauris",
                                   "Sed nunc sapien,",    "Mauris velit leo,",  "Cras malesuada mi a mi",
                                   "Donec sed orci ut ipsum"};
  for (const char* o : openings)
    if (text.startsWith(QLatin1String(o), Qt::CaseInsensitive)) return true;
  return false;
}

// The title of the meta-data button in the interface language.
QString MetaTitle() {
  const QString keywords = ZvTr("Keywords"), author = ZvTr("Author"), date = ZvTr("Date");
  const QString lang = GetUILangCode();
  // German nouns keep their capitals, so this case returns before the lower-casing below. The
  // other languages lower-case author and date and differ only in the conjunction, for example
  // "Keywords, author & date" by default.
  if (lang == QLatin1String("de")) return keywords + QStringLiteral(", ") + author + QStringLiteral(" und ") + date;
  QString conj = QStringLiteral(" & ");
  if (lang == QLatin1String("fr")) conj = QStringLiteral(" et ");
  else if (lang == QLatin1String("es")) conj = QStringLiteral(" y ");
  else if (lang == QLatin1String("it") || lang == QLatin1String("pt")) conj = QStringLiteral(" e ");
  return keywords + QStringLiteral(", ") + author.toLower() + conj + date.toLower();
}

// Cuts out the first occurrence only and leaves the text as it is when there is none, so callers
// need not test beforehand.
void RemoveFirst(QString& text, const QString& what) {
  const int at = text.indexOf(what);
  if (at >= 0) text.remove(at, what.size());
}

// The uid is appended straight to the command, so a command has to end in its equals sign:
// "dup_groupitem=" with uid X sends "dup_groupitem=X". Returning false in the handler keeps the
// "#" link from moving the page.
QString ToolbarButton(const QString& command, const QString& uid, const QString& title, const QString& icon) {
  return QStringLiteral("<a class=\"lve-toolbar-btn\" onclick=\"appmsg('") + command + uid +
         QStringLiteral("');return false;\" title=\"") + title + QStringLiteral("\" href=\"#\">") +
         GetSVGIconAsText(icon, true) + QStringLiteral("</a>");
}

} // namespace

QString GeneratePortalBrick(TZvTopic& member, int compactLayout, int nCols, TZvTopic& group) {
  TZvSite& site = *member.ParentSite();
  const bool design = site.FGP_Design;
  // Editing implies design mode, but design mode can be on without editing. Toolbars depend on
  // editing, while the topic uid attribute and the placeholder link depend on design alone.
  const bool editing = design && ContentEditingActive();
  const QString uid = member.GetTopicUID();
  TXMLTag* data = member.XMLData();

  // 1. Kind and first paragraph.
  const bool eventLike = member.GetType() == QLatin1String("calendar") || member.GetType() == QLatin1String("booking");
  // Stays null for calendar and booking topics, so every later use of the paragraph has to be
  // guarded by P or by eventLike. For other topics it is set from here on, because a missing item
  // or paragraph returns an empty card.
  TXMLTag* P = nullptr;
  if (!eventLike) {
    const TXMLTags items = member.Item_GetEnabledItems();
    if (items.isEmpty()) return {};
    const TXMLTags paras = member.Item_GetBrickVals(items.first(), -1);
    if (paras.isEmpty()) return {};
    P = paras.first();
  }

  // 2. Card toolbar.
  QString toolbar, editClass;
  if (editing) {
    QString remove = ZvTr("Remove from group...");
    // The translated menu text ends in dots that do not suit a tooltip; a translation without them
    // passes through unchanged.
    RemoveFirst(remove, QStringLiteral("..."));
    toolbar = QStringLiteral("<div class=\"lve-toolbar\">") +
              ToolbarButton(QStringLiteral("dup_groupitem="), uid, ZvTr("Duplicate this topic"), QStringLiteral("content-copy")) +
              ToolbarButton(QStringLiteral("meta_groupitem="), uid, MetaTitle(), QStringLiteral("calendar-range-outline")) +
              ToolbarButton(QStringLiteral("sort_groupitem="), uid, ZvTr("Sort by date"), QStringLiteral("sort-ascending")) +
              ToolbarButton(QStringLiteral("rem_groupitem="), uid, remove, QStringLiteral("file-remove-outline")) +
              ToolbarButton(QStringLiteral("del_groupitem="), uid, ZvTr("Delete this topic"), QStringLiteral("trash-can-outline")) +
              QStringLiteral("</div>");
    editClass = QStringLiteral(" lve-editable");
  }

  // 3. Opening.
  const QString keywords = member.GetMetaKeywords(nullptr);
  // An event card is a div carrying the topic's uid, any other card an article carrying the page
  // uid of its first paragraph. The closing tag at the end of the function repeats this choice and
  // must stay in step with it.
  QString card = eventLike ? QStringLiteral("<div class=\"zv-para") + editClass + QStringLiteral("\" id=\"") + uid +
                                 QLatin1Char('"')
                           : QStringLiteral("<article class=\"zv-para") + editClass + QStringLiteral("\" id=\"") +
                                 PageUid(member.BrickVal_GetUId(P)) + QLatin1Char('"');
  if (design) card += QStringLiteral(" data-topic-uid=\"") + uid + QLatin1Char('"');
  // Written only when the group filters by keyword; the meta line then also shows the keyword
  // labels that call changeTagF.
  if (group.GetUseKeywordFilter())
    card += QStringLiteral(" data-keywords=\"") + HtmlEscapeAttr(keywords) + QLatin1Char('"');
  card += QLatin1Char('>') + toolbar;

  const QString pageFN = GetPageFN(site, TZvTopicRef::Of(&member), TZvItemRef::None());

  // 4. Continuation link.
  QString link;
  // The continuation link needs both the group's switch and a non-empty text. In design mode it
  // points to a TOPIC_UID_ placeholder instead of the page's file name, whereas the title and
  // picture links use the file name in both modes.
  const QString linkText = group.GetGroupLinkText();
  if (group.GetUseGroupLink() && !linkText.isEmpty()) {
    // The group's stored class names and link text stay inside their attribute and element.
    const QString style = HtmlEscapeAttr(group.GetGroupLinkStyle());
    link = QStringLiteral("<p style=\"margin-top:6px;\" class=\"ta-") + HtmlEscapeAttr(group.GetGroupLinkAlign()) +
           QStringLiteral("\"><a") +
           (style.isEmpty() ? QString() : QStringLiteral(" class=\"") + style + QLatin1Char('"')) +
           QStringLiteral(" href=\"") + (site.FGP_Design ? QStringLiteral("TOPIC_UID_") + uid : pageFN) +
           QStringLiteral("\">") + HtmlEscapeText(linkText) + QStringLiteral("</a></p>");
  }

  // 5. Title.
  const QString H = compactLayout == 1 || nCols >= 3 ? QStringLiteral("h3") : QStringLiteral("h2");
  // The topic's name stands in when it has no text title. Either way the text is escaped here, so
  // it can go directly into the heading.
  const QString titleText = member.GetTopicTextTitle().isEmpty() ? HtmlEscape(member.GetTopicName())
                                                                 : HtmlEscape(member.GetTopicTextTitle());
  // The heading level was chosen from layout and columns: layout 2 with two columns gives h2, with
  // three columns h3, and layout 1 gives h3 whatever the columns.
  const QString title = QStringLiteral("<a href=\"") + pageFN + QStringLiteral("\"><") + H + QStringLiteral(" class=\"gtitle") +
                        (compactLayout != 1 ? QStringLiteral(" nomargintop") : QString()) +
                        (group.GetGroupCentered() ? QStringLiteral(" txt-center") : QString()) + QStringLiteral("\">") +
                        titleText + QStringLiteral("</") + H + QStringLiteral("></a>");

  // 6. Summary text.
  const bool small = compactLayout >= 2 && compactLayout <= 4;
  QString text;
  // The summary is looked for in steps: the localized summary, then the localized meta description
  // with a stored summary or description as its default, then the topic's own text. Each step runs
  // only if the text is still empty.
  if (data->FindTag(QStringLiteral("general.summary"))) text = site.ReadLocString(data, QStringLiteral("general.summary"), QString());
  if (IsPortalSampleText(text)) text.clear();
  if (text.isEmpty()) {
    QString def = data->ReadString(QStringLiteral("general.summary"));
    if (def.isEmpty()) def = data->ReadString(QStringLiteral("general.meta.description"));
    text = site.ReadLocString(data, QStringLiteral("general.meta.description"), def);
    // The default passed above can be the same filler that was just cleared, so the test has to be
    // repeated before the last fallback is tried.
    if (IsPortalSampleText(text)) text.clear();
  }
  if (text.isEmpty()) {
    if (eventLike) {
      text = site.ReadLocString(data, QStringLiteral("general.description"), QString());
    } else {
      text = site.ReadLocString(P, QStringLiteral("text"), QString());
      // Text is shortened here only when the group does not fade it. With fading the whole text is
      // written, and the limited-height class and the fade element take care of the cut.
      if (!group.GetGroupTextFade()) text = TZvTopic::TruncateDescription(text, small, true, false);
    }
  }
  // Converts the text in place for output; design mode keeps the stored form, which is also what
  // the editor gets to see.
  if (!design) Html2PPHtml(site, text);

  // 7. Summary block.
  QString summary;
  // Layout 0 gets no summary. Layout 1 builds one, but the switch at the end does not add it.
  if (compactLayout != 0) {
    const bool fade = group.GetGroupTextFade();
    const QString fadeClasses =
        fade ? QStringLiteral(" limited-height ") +
                   (group.GetGroupTextBlack() ? QStringLiteral("basic-colors") : QStringLiteral("inverted-colors"))
             : QString();
    const QString fadeEnd = fade ? QStringLiteral("<div class=\"truncation-fade\"></div>") : QString();
    if (editing) {
      // A fresh id ties the toolbar to the editable element written below, so both must use the
      // same value.
      const QString id = ZvRandomAlphaNum(10);
      QString tool = GetDesignToolbar(site, QStringLiteral("general"), id, nullptr);
      if (compactLayout == 4 || compactLayout == 7) {
        const int at = tool.indexOf(QLatin1String(" class=\"lve-toolbar\""));
        // The searched attribute is 20 characters long, including its leading space, so the style
        // lands directly behind it. Changing the search text means changing this number too.
        if (at >= 0) tool.insert(at + 20, QStringLiteral(" style=\"top:0;left:0;\""));
      }
      if (fade) {
        const int at = tool.indexOf(QLatin1String("doCKEdit("));
        // The fade element sits inside the element being edited. Its removal is inserted ahead of
        // the editor call so that it is gone before editing starts and does not become part of the
        // content.
        if (at >= 0)
          tool.insert(at, QStringLiteral("$('#") + id + QStringLiteral("').find('.truncation-fade').remove();$('#") + id +
                              QStringLiteral("').addClass('lh-off');"));
      }
      // The editing attributes name the summary field under general, even when the text shown came
      // from one of the fallbacks.
      summary = QStringLiteral("<div class=\"lve-editable\">") + tool + QStringLiteral("<div class=\"gtext") + fadeClasses +
                QStringLiteral("\" id=\"") + id + QStringLiteral("\" ") +
                MakeCEAttr(site, data->FindTag(QStringLiteral("general"), true), QStringLiteral("summary")) +
                QLatin1Char('>') + text + fadeEnd + QStringLiteral("</div></div>");
    } else {
      summary = QStringLiteral("<div class=\"gtext") + fadeClasses + QStringLiteral("\" id=\"") + uid + QStringLiteral("\">") +
                text + fadeEnd + QStringLiteral("</div>");
    }
  }

  // 8. Picture: the Open Graph picture, the first paragraph's, the topic's first.
  QString picture;
  const QString og = member.GetOGImg();
  QString discarded;
  // Two of the possible values are keywords rather than picture uids. They skip this step, as an
  // empty value does, and leave the choice to the paragraph and then to the topic.
  if (og != QLatin1String("firstimg") && og != QLatin1String("favicon") && !og.isEmpty())
    picture = PictureMedia().ImgHtml(site, og, discarded, 768, 0, false, false, false);
  if (picture.isEmpty() && P && member.BrickVal_GetFieldUsed(P, QStringLiteral("picture"), false) &&
      member.BrickVal_GetPicCount(P) > 0 && member.BrickVal_GetPos(P) != 2) {
    // Passing "none" keeps the paragraph's own click action from being used, since the picture is
    // wrapped in a link to the member's page further down. Width 0 and the empty hover value do
    // take the paragraph's settings.
    picture = BrickVal_GetPicHtml(member, P, 0, 0, QStringLiteral("none"), QString(), false, true);
    if (picture.contains(QLatin1String("\"ribbon-wrapper\""))) {
      // Drops the ribbon's centring offset up to the first closing bracket. An attribute
      // style="right:calc(50% - 5px)" becomes style="right", and the two removals that follow then
      // delete that remainder; they must therefore come after this cut.
      const int from = picture.indexOf(QLatin1String(":calc(50% "));
      const int to = from < 0 ? -1 : picture.indexOf(QLatin1Char(')'), from);
      if (to >= 0) picture.remove(from, to + 1 - from);
      RemoveFirst(picture, QStringLiteral(" style=\"right\""));
      RemoveFirst(picture, QStringLiteral(" style=\"left\""));
    }
  }
  // Requires a paragraph, so calendar and booking cards show no picture unless the Open Graph step
  // found one.
  if (picture.isEmpty() && P) {
    const QString first = member.GetFirstTopicPictureUID(nullptr);
    if (!first.isEmpty()) picture = PictureMedia().ImgHtml(site, first, discarded, 768, 0, false, false, false);
  }

  // 9. Picture block.
  if (!picture.isEmpty()) {
    // A CSS length in the picture's style attribute.
    const QString maxHeight = HtmlEscapeAttr(CssEscapeValue(group.GetGroupImgMaxHeight()));
    if (!maxHeight.isEmpty()) {
      // The nine characters matched are the end of one attribute and the start of the style. The
      // new declarations go in front of the existing ones, so a height already in the style still
      // wins. Without a match the picture stays as it is.
      const int at = picture.indexOf(QLatin1String("\" style=\""));
      if (at >= 0) picture.replace(at, 9, QStringLiteral("\" style=\"object-fit:cover;height:") + maxHeight + QLatin1Char(';'));
    }
    // A size class set on the group takes precedence. Otherwise layouts 0 and 1 use the large
    // class, and the rest go by columns: four give medium, five give small.
    QString size = HtmlEscapeAttr(group.GetGroupImgSize());
    if (!size.isEmpty()) size = QLatin1Char(' ') + size;
    else if (compactLayout == 0 || compactLayout == 1) size = QStringLiteral(" gpic-large");
    else size = nCols > 4 ? QStringLiteral(" gpic-small") : QStringLiteral(" gpic-medium");
    // The picture's link is named after the page it leads to (the picture has no words).
    const QString name = HtmlEscape(HtmlDecodeEntities(StripHtmlTags(member.GetTopicTextTitle(), false)).simplified());
    const QString linked = QStringLiteral("<a href=\"") + pageFN + u'"' +
                           (name.isEmpty() ? QString() : QStringLiteral(" aria-label=\"") + name + u'"') + u'>' +
                           picture + QStringLiteral("</a>");
    // Layouts 2 and 7 float the picture to the left or right and ignore the group's centring,
    // which applies to the other layouts.
    if (compactLayout == 2 || compactLayout == 7)
      picture = QStringLiteral("<div class=\"gpic") + size + (compactLayout == 2 ? QStringLiteral(" float-l\"") : QStringLiteral(" float-r\"")) +
                (design ? QStringLiteral(" style=\"position:relative;z-index:2\"") : QString()) + QLatin1Char('>') + linked +
                QStringLiteral("</div>");
    else
      picture = QStringLiteral("<div class=\"gpic") + size + (group.GetGroupCentered() ? QStringLiteral(" ta-center") : QString()) +
                QStringLiteral("\">") + linked + QStringLiteral("</div>");
  }

  // 10., 11. Reading time and meta line.
  const QString minutes = member.GetReadingMinutes();
  QString reading;
  // A reading time of "0" leaves the string empty, which later suppresses the entry.
  if (minutes != QLatin1String("0")) {
    reading = HtmlEscapeText(member._LC(QStringLiteral("Reading time")));
    // The translated phrase holds the place for the number: "%d min" with 3 becomes "3 min". A
    // phrase without the placeholder is shown unchanged.
    const int at = reading.indexOf(QLatin1String("%d"));
    if (at >= 0) reading.replace(at, 2, HtmlEscapeText(minutes));
  }
  QString meta;
  if (group.GetUseDate() || group.GetUseAuthor() || group.GetUseKeywordFilter() || !reading.isEmpty()) {
    if (group.GetUseDate()) {
      const QString date = FormatLocDate(site, member.GetDate(), member.GetDateFormat());
      if (!date.isEmpty()) meta += QStringLiteral("<span>") + date + QStringLiteral("</span>");
    }
    const QString author = HtmlEscapeText(member.GetAuthorName());
    // The separator is added only when something already precedes the entry, so the line does not
    // begin with a bar if the date is off or empty.
    if (group.GetUseAuthor() && !author.isEmpty())
      meta += QStringLiteral("<span>") + (meta.isEmpty() ? QString() : QStringLiteral("&nbsp;| ")) + author + QStringLiteral("</span>");
    if (group.GetUseReadingTime() && !reading.isEmpty())
      meta += QStringLiteral("<span>") + (meta.isEmpty() ? QString() : QStringLiteral("&nbsp;| ")) + reading + QStringLiteral("</span>");
    if (group.GetUseKeywordFilter()) {
      const QString color = HtmlEscapeAttr(group.GetKeywordColor());
      // This opening tag is reused for each keyword: every comma is replaced by a closing tag plus
      // a new opening one, so "a,b" yields two labels. Clicking a label passes its own text to
      // changeTagF, the leading one passes "-".
      const QString label = QStringLiteral("<span class=\"label ") + color +
                            QStringLiteral("\" style=\"cursor:pointer;margin-right:2px\" onclick=\"changeTagF($(this).text())\">");
      meta += (meta.isEmpty() ? QString() : QStringLiteral("<br>")) +
              QStringLiteral("<span class=\"label lbl-alltags ") + color +
              QStringLiteral(
                  "\" style=\"cursor:pointer;margin-right:4px\" onclick=\"changeTagF('-')\"><b>&lt;</b></span>") +
              label + HtmlEscapeText(keywords).replace(QLatin1Char(','), QStringLiteral("</span>") + label) +
              QStringLiteral("</span>");
    }
    if (!meta.isEmpty())
      meta = QStringLiteral("<p class=\"inline-blocks") + (group.GetGroupCentered() ? QStringLiteral(" txt-center") : QString()) +
             QStringLiteral("\" style=\"font-size:85%;margin-bottom:8px\">") + meta + QStringLiteral("</p>");
  }

  // 12. The card by layout.
  switch (compactLayout) {
  case 0:
    // The picture replaces the title in this layout; the title appears only when there is no
    // picture.
    if (!picture.isEmpty())
      card += picture + (meta.isEmpty() ? QString() : QStringLiteral("<div style=\"text-align:center\">") + meta + QStringLiteral("</div>"));
    else
      card += title + meta;
    break;
  case 1: card += QStringLiteral("<div style=\"text-align:center\">") + picture + title + meta + QStringLiteral("</div>"); break;
  case 2:
  case 3:
  // The picture comes first so that in layout 2 the title and text can flow beside the floated
  // element.
  case 4: card += picture + title + meta + summary + link; break;
  case 5:
  case 6:
  case 7: card += title + meta + picture + summary + link; break;
  // Other layout numbers use the order of layouts 5 to 7 but without the continuation link.
  default: card += title + meta + picture + summary; break;
  }
  return card + (eventLike ? QStringLiteral("</div>") : QStringLiteral("</article>"));
}
