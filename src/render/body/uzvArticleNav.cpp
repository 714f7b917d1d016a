/*
 * Builds the bar that leads a reader through the topics of one group as the pages of an article.
 * The entry function checks that the topic belongs to a suitable group, gathers its siblings with
 * the current position, and hands them to one of three builders: previous and next buttons, a
 * linked summary, or a drop-down list. Links are topic references in design passes and page file
 * names otherwise. An empty string means that no bar is shown.
 */
#include "uzvArticleNav.h"

#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "uzvDesignMarkup.h"
#include "uzvPageNames.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvTopicsMemo.h"

namespace {

// The text with the first match of a placeholder (any letter case) replaced.
QString ReplaceFirstNoCase(const QString& text, const QString& what, const QString& with) {
  // Matches in any letter case, so "{n}" in a translated label also counts as "{N}". Text without
  // the placeholder is returned unchanged.
  const int at = text.indexOf(what, 0, Qt::CaseInsensitive);
  if (at < 0) return text;
  QString result = text;
  return result.replace(at, what.size(), with);
}

// The sibling pages and the state the three bar builders share. Page numbers run from 1 here while
// the list runs from 0, and PageAt does the conversion. It holds a reference to the site and
// unowned topic pointers, so it must not outlive them.
struct TArticle {
  TZvSite& Site;
  QList<TZvTopic*> Pages; // in topic-list order
  int Position = 0;       // of the current page, from 1; 0 when it is not among them
  bool Design = false;
  bool Editing = false;

  int Count() const { return int(Pages.size()); }
  TZvTopic* PageAt(int n) const { return n >= 1 && n <= Count() ? Pages.at(n - 1) : nullptr; }
  // A number outside the list gives "#", which lets PrevNextBar ask for page 0 or Count() + 1
  // without a check of its own.
  QString Link(int n) const {
    TZvTopic* page = PageAt(n);
    if (!page) return QStringLiteral("#");
    if (Design) return QStringLiteral("TOPIC_UID_") + page->GetTopicUID();
    return GetPageFN(Site, TZvTopicRef::Of(page), TZvItemRef::None());
  }
  // In design this is the bare UID, unlike Link, because the drop-down's change handler adds the
  // TOPIC_UID_ prefix itself.
  QString OptionValue(TZvTopic* page) const {
    return Design ? page->GetTopicUID() : GetPageFN(Site, TZvTopicRef::Of(page), TZvItemRef::None());
  }
};

QString Wrap(const QString& inner) { return QStringLiteral("<!--NOPDF-->") + inner + QStringLiteral("<!--/NOPDF-->"); }

QString PrevNextBar(const TArticle& a, const QString& id, const QString& toolbar) {
  const int p = a.Position;
  // There is nothing to step through when the current topic is not in the list or is its sole
  // page.
  if (p < 1 || a.Count() < 2) return QString();
  // The braces are part of the placeholder, so "{N}" cannot match inside "{MAX}". On page 3 of 7,
  // "Page {N} of {MAX}" becomes "Page 3 of 7".
  QString label = ReplaceFirstNoCase(a.Site._LC(QStringLiteral("Article: page index label")), QStringLiteral("{N}"),
                                     QString::number(p));
  label = ReplaceFirstNoCase(label, QStringLiteral("{MAX}"), QString::number(a.Count()));
  QString html = QStringLiteral("<div id=\"") + id + QStringLiteral("\">");
  // The class attribute is left open after "btn" and closed by the chosen branch. Page 1 gets
  // class="btn disabled" with aria-disabled and the address "#"; later pages get class="btn" and
  // rel="prev".
  html += QStringLiteral("<table style=\"width:100%\"><tr><td class=\"ta-left\"><a href=\"") + a.Link(p - 1) +
          QStringLiteral("\" class=\"btn") +
          (p == 1 ? QStringLiteral(" disabled\" aria-disabled=\"true\"") : QStringLiteral("\" rel=\"prev\"")) +
          QStringLiteral(">") + a.Site._LC(QStringLiteral("Album: previous picture icon title")) +
          QStringLiteral("</a></td>");
  html += QStringLiteral("<td style=\"width:100%\" class=\"ta-center hidden-phone\">");
  if (a.Editing) html += QStringLiteral("<div class=\"lve-editable\">") + toolbar;
  html += label;
  if (a.Editing) html += QStringLiteral("</div>");
  html += QStringLiteral("</td>");
  // Mirrors the left button: on the last page the link is "#" and disabled, elsewhere it carries
  // rel="next".
  html += QStringLiteral("<td class=\"ta-right\"><a href=\"") + a.Link(p + 1) + QStringLiteral("\" class=\"btn") +
          (p == a.Count() ? QStringLiteral(" disabled\" aria-disabled=\"true\"") : QStringLiteral("\" rel=\"next\"")) +
          QStringLiteral(">") + a.Site._LC(QStringLiteral("Album: next picture icon title")) +
          QStringLiteral("</a></td></tr></table>");
  return Wrap(html + QStringLiteral("</div>"));
}

// Lists all the pages, with the current one as plain text and the others as links, below links to
// its neighbours.
QString SummaryBar(const TArticle& a, const QString& id, const QString& toolbar, const QString& label) {
  QString items;
  for (int n = 1; n <= a.Count(); ++n) {
    TZvTopic* page = a.PageAt(n);
    if (n == a.Position)
      items += QStringLiteral("<li>") + PageNameHtml(page->GetTopicName()) + QStringLiteral("</li>");
    else
      items += QStringLiteral("<li><a href=\"") + a.Link(n) + QStringLiteral("\">") +
               PageNameHtml(page->GetTopicName()) + QStringLiteral("</a></li>");
  }
  const bool rtl = a.Site.FML_IsRTL;
  QString prev, next;
  const int p = a.Position;
  // With position 0 neither this test nor the next one holds, so the list appears without
  // neighbour links. The arrows are swapped for right-to-left sites to point the way the reader
  // moves.
  if (p > 1)
    prev = QStringLiteral("<a rel=\"prev\" href=\"") + a.Link(p - 1) + QStringLiteral("\">") +
           (rtl ? QStringLiteral("→ ") : QStringLiteral("← ")) + PageNameHtml(a.PageAt(p - 1)->GetTopicName()) +
           QStringLiteral("</a>");
  if (p >= 1 && p < a.Count())
    next = QStringLiteral("<a rel=\"next\" href=\"") + a.Link(p + 1) + QStringLiteral("\">") +
           PageNameHtml(a.PageAt(p + 1)->GetTopicName()) + QLatin1Char(' ') +
           (rtl ? QStringLiteral("←") : QStringLiteral("→")) + QStringLiteral("</a>");
  // Two links float to opposite sides and need the clearing break after them. A single link is
  // aligned within its item instead, so nothing has to be cleared.
  QString buttons;
  if (!prev.isEmpty() && !next.isEmpty())
    buttons = QStringLiteral("<ul class=\"mpnav-prevnext-btns\"><li class=\"float-l\">") + prev +
              QStringLiteral("</li><li class=\"float-r\">") + next +
              QStringLiteral("</li></ul><br style=\"clear:both;\">");
  else if (!prev.isEmpty())
    buttons = QStringLiteral("<ul class=\"mpnav-prevnext-btns\"><li class=\"ta-left\">") + prev +
              QStringLiteral("</li></ul>");
  else if (!next.isEmpty())
    buttons = QStringLiteral("<ul class=\"mpnav-prevnext-btns\"><li class=\"ta-right\">") + next +
              QStringLiteral("</li></ul>");

  const int columnPages = SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("ArticleColumnPages"), 8);
  // With the default of 8, an article of 7 pages stays in one column and one of 8 gets two. A
  // setting below 1 turns the second column off.
  const QString columns =
      columnPages >= 1 && a.Count() >= columnPages ? QStringLiteral(" colcount2") : QString();
  const bool ordered = SettingsIni().ReadBool(QStringLiteral("General"), QStringLiteral("ArticleOrderedToc"), true);
  const QString list = ordered ? QStringLiteral("ol") : QStringLiteral("ul");

  QString html = QStringLiteral("<div id=\"") + id + QStringLiteral("\"");
  html += a.Editing ? QStringLiteral(" class=\"zv-para lve-editable\">") + toolbar : QStringLiteral(" class=\"zv-para\">");
  html += buttons;
  if (!label.isEmpty()) html += QStringLiteral("<h5>") + label + QStringLiteral("</h5>");
  html += QLatin1Char('<') + list + QStringLiteral(" class=\"toc-article") + columns + QStringLiteral("\">") + items +
          QStringLiteral("</") + list + QStringLiteral(">");
  return Wrap(html + QStringLiteral("</div>"));
}

// Offers the pages in a select that navigates as soon as its value changes.
QString ComboBar(const TArticle& a, const QString& id, const QString& toolbar, const QString& label) {
  QString labelPart;
  // This part deliberately leaves two div elements open, control-group and controls, so that the
  // select lands inside them. They are closed after the select, under the same condition.
  if (!label.isEmpty())
    labelPart = QStringLiteral("<div class=\"control-group\"><label class=\"control-label") +
                (a.Editing ? QStringLiteral(" lve-editable") : QString()) + QStringLiteral("\" for=\"mpnav-combo\">") +
                (a.Editing ? toolbar : QString()) + label + QStringLiteral("</label>") +
                QStringLiteral("<div class=\"controls") +
                (a.Editing ? QStringLiteral(" lve-editable\">") + toolbar : QStringLiteral("\">"));
  const QString handler = a.Design ? QStringLiteral("appmsg('ckeditorcmd:followlink=TOPIC_UID_'+this.value)")
                                   : QStringLiteral("document.location=this.value");
  // Without a label, the form itself carries the editing toolbar; with one, the label and the
  // controls block carry it instead.
  QString html = QStringLiteral("<div id=\"") + id + QStringLiteral("\">") + QStringLiteral("<form class=\"form-horizontal") +
                 (a.Editing && label.isEmpty() ? QStringLiteral(" lve-editable\">") + toolbar : QStringLiteral("\">")) +
                 labelPart +
                 QStringLiteral("<select name=\"mpnav-combo\" id=\"mpnav-combo\" class=\"input-block-level\" onchange=\"") +
                 handler + QStringLiteral("\">");
  for (int n = 1; n <= a.Count(); ++n) {
    TZvTopic* page = a.PageAt(n);
    // Pages under construction are left out except in design. The loop still counts them, so n
    // stays comparable with Position: if page 2 is skipped, page 3 is still matched as 3.
    if (!a.Design && page->GetUnderConstruction()) continue;
    html += QStringLiteral("<option id=\"mpnav-") + page->GetTopicUID() + QStringLiteral("-title\" value=\"") +
            a.OptionValue(page) + QStringLiteral("\"") + (n == a.Position ? QStringLiteral(" selected") : QString()) +
            QStringLiteral(">") + PageNameText(page->GetTopicName()) + QStringLiteral("</option>");
  }
  html += QStringLiteral("</select>");
  if (!labelPart.isEmpty()) html += QStringLiteral("</div></div>");
  html += QStringLiteral("</form></div>");
  return Wrap(html);
}

} // namespace

// Gives an empty string unless the parent is a group, the topic's group type is not "portal" and
// the chosen bar is not "none". Top and bottom have separate type settings and separate ids, so a
// page can carry both bars.
QString BuildTopicMultipageNavigationBar(TZvTopic& topic, bool bTop, const QString& PDFFilename) {
  (void)PDFFilename;
  TZvSite* site = topic.ParentSite();
  TZvTopic* parent = topic.GetParentTopic();
  if (!site || !parent || parent->GetType() != QLatin1String("group")) return QString();
  if (topic.GetTopicGroupType() == QLatin1String("portal")) return QString();
  const QString navType = bTop ? topic.GetArticleNavTypeTop() : topic.GetArticleNavTypeBottom();
  if (navType == QLatin1String("none")) return QString();

  TArticle article{*site, {}, 0, site->FGP_Design, IsEditingDesignPass(*site)};
  const QString parentUid = topic.GetParentTopicUID();
  QList<TZvTopic*> pages;
  // The topic list is scanned by parent UID when the memo cannot answer.
  if (!TZvTopicsMemo::ChildrenOf(site, parentUid, pages) && site->TopicList())
    for (TZvTopic* t : *site->TopicList())
      if (t->GetParentTopicUID() == parentUid) pages.append(t);
  for (TZvTopic* t : std::as_const(pages)) {
    article.Pages.append(t);
    // The page has just been appended, so the count equals its position from 1. The topic is
    // recognised by its address, not by its UID.
    if (t == &topic) article.Position = article.Count();
  }
  if (article.Pages.isEmpty()) return QString();

  const QString id = bTop ? QStringLiteral("mpnav-top") : QStringLiteral("mpnav-bottom");
  const QString toolbar =
      article.Editing ? GetDesignToolbar(*site, QStringLiteral("multipagenavbar"), id, nullptr) : QString();
  if (navType == QLatin1String("prevnext")) return PrevNextBar(article, id, toolbar);
  const QString label = topic.GetArticleNavLabel();
  if (navType == QLatin1String("summary")) return SummaryBar(article, id, toolbar, label);
  // Any type other than "none", "prevnext" and "summary" ends up here, so the drop-down is also
  // the fallback for unknown values.
  return ComboBar(article, id, toolbar, label);
}
