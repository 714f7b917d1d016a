/*
 * Makes the title block of a page: a plain heading, or the local menu bar with the heading inside
 * it. GenerateH1 sends pseudo-pages to the registered hooks; for a topic it settles the title text
 * first, wraps it with alignment and editing attributes, and hands it to LocalMenuBar when the
 * page has neither frame nor navigation and uses the local menu. The bar takes its look from the
 * topic's general.localmenu settings and its entries from the paragraphs of the first enabled
 * item.
 */
#include "uzvPageTitle.h"

#include "sDVHTMLUtils.h"
#include "uzvDesignMarkup.h"
#include "uzvInternalRefs.h"
#include "uzvPseudoPages.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// The page starts with a full-height paragraph: a frameless page without navigation whose
// first paragraph (of its first item, enabled or not) fills the window.
bool StartsFullHeight(TZvTopic& topic) {
  if (!topic.GetNoFrame() || !topic.GetNoNavStruct() || topic.GetType() != QLatin1String("page")) return false;
  const TXMLTags items = topic.Item_GetAllItems();
  if (items.isEmpty()) return false;
  const TXMLTags bvs = topic.Item_GetBrickVals(items.first(), -1);
  return !bvs.isEmpty() && bvs.first()->ReadBool(QStringLiteral("design.fullheight"), false);
}

QString LocalMenuEntries(TZvTopic& topic) {
  const TXMLTags items = topic.Item_GetEnabledItems();
  if (items.isEmpty()) return {};
  const TXMLTags bvs = topic.Item_GetBrickVals(items.first(), -1);
  QString entries;
  // Starts at 1, so the first paragraph never gets an entry.
  for (int k = 1; k < bvs.size(); ++k) {
    TXMLTag* bv = bvs.at(k);
    if (!topic.BrickVal_IsInMenu(bv, true)) continue;
    QString label = topic.BrickVal_GetMenuName(bv);
    // A paragraph without a menu name is numbered by its place, counted from 1: the second one (k
    // = 1) of a topic named "About" becomes "About.2".
    if (label.isEmpty()) label = topic.GetTopicName() + u'.' + QString::number(k + 1);
    entries += QStringLiteral("<li><a href=\"javascript:gotoPId('") + topic.BrickVal_GetAnchorName(bv, true) +
               QStringLiteral("')\">") + PageNameHtml(label) + QStringLiteral("</a></li>");
  }
  return entries;
}

QString LocalMenuBar(TZvSite& site, TZvTopic& topic, bool fullHeight, const QString& heading) {
  TXMLTag* data = topic.XMLData();
  const bool editing = IsEditingDesignPass(site);
  QString classes;
  QString align = data->ReadString(QStringLiteral("general.localmenu.align"), QStringLiteral("center"));
  if (align != QLatin1String("center")) {
    // Right-to-left sites mirror the side: "left" becomes "right", and any other value but
    // "center" becomes "left".
    if (site.FML_IsRTL) align = align == QLatin1String("left") ? QStringLiteral("right") : QStringLiteral("left");
    classes += QStringLiteral(" lt-") + align;
  }
  if (data->ReadBool(QStringLiteral("general.localmenu.blacktext"), false)) classes += QStringLiteral(" lt-black");
  if (data->ReadBool(QStringLiteral("general.localmenu.shadow.used"), false)) classes += QStringLiteral(" lt-shadow");
  if (!fullHeight) classes += QStringLiteral(" lt-smallmenu");

  QString style;
  // A full-height page whose bar is not fixed gets no inline position at all, which leaves it to
  // the style sheets.
  if (data->ReadBool(QStringLiteral("general.localmenu.fixed"), false))
    style = QStringLiteral("position:fixed;");
  else if (!fullHeight)
    style = QStringLiteral("position:relative;");
  const TXMLTag* bkg = data->FindTag(QStringLiteral("general.localmenu.bkgcolor"));
  // Without a colour of the page's own: black at 60 %, under which the bar's white words stay
  // readable (4.5:1) over a white page.
  const QString color = bkg ? bkg->AsString() : QStringLiteral("hsla(0,0%,0%,0.6)");
  // A colour tag that is present but empty means no background; only a missing tag brings the
  // default colour.
  style += color.isEmpty() ? QStringLiteral("background:none;") : QStringLiteral("background:") + color + u';';

  const QString entries = LocalMenuEntries(topic);
  // Without entries the bar is still written, with the heading alone and no checkbox, burger label
  // or list.
  if (entries.isEmpty()) classes += QStringLiteral(" no-label-burger");

  QString menu;
  if (!entries.isEmpty()) {
    menu = QStringLiteral("<input type=\"checkbox\" id=\"menu-toggle\"><label for=\"menu-toggle\" class=\"label-burger\">"
                          "<span></span><span></span><span></span></label><ul id=\"menu\"") +
           (editing ? QStringLiteral(" style=\"position:relative\"") : QString()) + u'>' +
           (editing ? GetDesignToolbar(site, QStringLiteral("localmenu"), topic.GetTopicUID(), nullptr) : QString()) +
           entries + QStringLiteral("</ul>");
  }
  return QStringLiteral("<div ") + (editing ? QStringLiteral("id=\"local-topbar\" ") : QString()) +
         QStringLiteral("class=\"local-topbar") + classes + QStringLiteral("\" style=\"") + style + QStringLiteral("\">") +
         heading + menu + QStringLiteral("</div>");
}

} // namespace

QString GenerateH1(TZvSite& site, const TZvTopicRef& ref, bool titleFullPage) {
  if (ref.IsPseudo()) {
    // Pseudo-pages get a heading here only when the theme's titles span the full page width.
    if (!titleFullPage) return {};
    switch (ref.code) {
      case ZvPfnCheckout: return GetOrderTitleHtml(site);
      case ZvPfnSearch:
      case ZvPfnSearch2: return GetSearchTitleHtml(site);
      case ZvPfnTos: return GetTosTitleHtml(site);
      default: return {};
    }
  }
  if (!ref.IsTopic()) return {};
  TZvTopic& topic = *ref.topic;
  const bool editing = IsEditingDesignPass(site);

  const QString type = topic.GetType();
  QString title = topic.GetTopicTitle();
  const bool fullHeight = StartsFullHeight(topic);
  const bool localMenu = topic.GetUseLocalMenu();
  // A full-height first paragraph leaves no room for a heading, so the title is dropped even while
  // editing. With a local menu it is kept, since it then stands inside the bar.
  if (fullHeight && !localMenu)
    title.clear();
  else if (title.isEmpty() && (type == QLatin1String("catalogue") || editing))
    title = QStringLiteral("<!---->");

  QString heading;
  if (!title.isEmpty()) {
    if (!site.FGP_Design) Html2PPHtml(site, title);
    QString style;
    // These types are centred whatever general.titlealign says; the others follow that setting,
    // and without it get no style attribute.
    if (type == QLatin1String("album") || type == QLatin1String("calendar") || type == QLatin1String("booking")) {
      style = QStringLiteral("text-align:center");
    } else {
      const QString align = topic.XMLData()->ReadString(QStringLiteral("general.titlealign"));
      if (!align.isEmpty()) style = QStringLiteral("text-align:") + align;
    }
    if (!style.isEmpty()) style = QStringLiteral(" style=\"") + style + u'"';
    // The design pass marks the heading with the topic's uid and "-title", the same name the
    // toolbar below is given, so the two must change together.
    const QString id =
        site.FGP_Design ? QStringLiteral(" id=\"") + topic.GetTopicUID() + QStringLiteral("-title\"") : QString();
    TXMLTag* general = topic.XMLData()->FindTag(QStringLiteral("general"), true);
    heading = QStringLiteral("<h1") + id + MakeCEAttr(site, general, QStringLiteral("title")) + style + u'>' + title +
              QStringLiteral("</h1>");
    if (editing)
      heading = QStringLiteral("<div class=\"lve-editable\">") + heading +
                GetDesignToolbar(site, QStringLiteral("general"), topic.GetTopicUID() + QStringLiteral("-title"), nullptr) +
                QStringLiteral("</div>");
  }

  // The bar is returned even when the heading is empty. BuildSkeleton tests the same three
  // settings to give such a page its own main element, where this text goes.
  if (topic.GetNoFrame() && topic.GetNoNavStruct() && localMenu)
    return LocalMenuBar(site, topic, fullHeight, heading);
  return heading;
}

bool IsCookieConsentPage(const TZvTopic& topic) {
  // Compares addresses, so only the very topic object the site names matches; a topic without a
  // site never does.
  const TZvSite* site = topic.ParentSite();
  return site && site->GetCookieConsentMoreTopic() == &topic;
}
