/*
 * Renders an item as a card for index pages. Link, picture, catalogue id and a summary writer are
 * prepared first and then shared by three families of layouts: 0 is a picture card, 8 to 10 are
 * centred cards, and the remaining numbers are text cards. While content is being edited on a
 * design page, the summary sits in an editable box with a toolbar; otherwise it passes through
 * Html2PPHtml.
 */
#include "uzvItemCards.h"

#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "uzvDesignMarkup.h"
#include "uzvInternalRefs.h"
#include "uzvPageNames.h"
#include "uzvParagraphObjects.h"
#include "uzvPictureMarkup.h"
#include "uzvRenderState.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvPageUids.h"

namespace {

// Opening sentences of new sample content: a summary beginning so was never written.
bool IsSampleText(const QString& text) {
  // The text cards blank a summary that matches; the comparison ignores case and looks at the
  // beginning alone.
  static const char* openings[] = {"Nunc sapien mauris,", "Lorem ipsum dolor", "Pellentesque lacinia mauris",
                                   "Sed nunc sapien,",    "Mauris velit leo,",  "Cras malesuada mi a mi",
                                   "Donec sed orci ut ipsum"};
  for (const char* o : openings)
    if (text.startsWith(QLatin1String(o), Qt::CaseInsensitive)) return true;
  return false;
}

} // namespace

QString ItemPlaceholderPicture() {
  const QString service = ReadIniString(MakerOptionsFile(), QStringLiteral("General"), QStringLiteral("PlaceholdService"),
                                        QString(), 1024);
  // The size is appended directly, so a configured address must already end with its separator.
  const QString src = service.isEmpty() ? QStringLiteral("_scripts/img/placeholder.svg") : service + QStringLiteral("160x160");
  // Its size given, so that the card keeps its height while the picture loads.
  return QStringLiteral("<img src=\"") + HtmlEscape(src) + QStringLiteral("\" width=\"160\" height=\"160\" alt=\"\">");
}

QString GenerateCompactBrick(TZvTopic& topic, TXMLTag* brickVal, TXMLTag* item, int /*brickIndex*/, int compactLayout,
                             bool bNoDesignToolbar, bool bLargeThumb) {
  if (!brickVal) return {};
  TZvSite& site = *topic.ParentSite();
  const bool design = site.FGP_Design;
  const bool editing = design && ContentEditingActive() && !bNoDesignToolbar;
  const bool catalogue = topic.GetType() == QLatin1String("catalogue");
  const bool priced = topic.GetUseCart() || topic.GetUsePrice();

  // 1. Link.
  QString linkOpen, linkClose;
  // With this setting on, both link parts stay empty, and the later concatenations give an
  // unlinked picture and title without further tests.
  if (!site.GetThumbOnlyCatalogs()) {
    linkOpen = QStringLiteral("<a href=\"") + GetPageFN(site, TZvTopicRef::Of(&topic), TZvItemRef::Of(item)) +
               QStringLiteral("\">");
    linkClose = QStringLiteral("</a>");
  }
  // 2. Picture.
  QString picture;
  if (topic.BrickVal_GetFieldUsed(brickVal, QStringLiteral("picture"), false) && topic.BrickVal_HasPic(brickVal)) {
    const int W = bLargeThumb ? 768 : 160;
    // "none" is passed for click and hover because an empty string would bring back the
    // paragraph's own settings, and its link would then nest inside the card's link.
    picture = BrickVal_GetPicHtml(topic, brickVal, 0, W, QStringLiteral("none"), QStringLiteral("none"), false, true);
    if (W == 768) {
      // BrickVal_GetPicHtml places the ribbon of an index picture by an offset from the middle. On
      // the large picture that text is swapped for a top position: right:calc(50% - 84px) is cut
      // from its first letter through "px)" and becomes top:-6px.
      const int from = picture.indexOf(QLatin1String("right:calc(50% - "));
      const int to = from < 0 ? -1 : picture.indexOf(QLatin1String("px)"), from);
      if (to >= 0) picture.replace(from, to + 3 - from, QStringLiteral("top:-6px"));
    }
  } else {
    picture = ItemPlaceholderPicture();
  }
  // 3. Id of catalogue cards on design pages.
  const QString id = design && catalogue ? QStringLiteral(" id=\"prod-") +
                                               PageUid(brickVal->GetAttr(QStringLiteral("uid"))) + QLatin1Char('"')
                                         : QString();
  auto title = [&]() -> QString { return StripHtmlTags(topic.BrickVal_GetTocTitle(brickVal, false).trimmed(), false); };
  // The picture's link is named after the item (the picture itself has no words).
  QString pictureLink = linkOpen;
  // Entities are decoded before escaping so that they are not escaped twice: "Salt &amp; pepper"
  // becomes "Salt & pepper" and then "Salt &amp; pepper" again. The label is inserted before the
  // last character, which is the closing bracket of linkOpen.
  const QString linkName = HtmlEscape(HtmlDecodeEntities(title()).simplified());
  if (!pictureLink.isEmpty() && !linkName.isEmpty())
    pictureLink.insert(pictureLink.size() - 1, QStringLiteral(" aria-label=\"") + linkName + QLatin1Char('"'));
  const QString linked = pictureLink + picture + linkClose;
  TXMLTag* shopinfo = item ? item->FindTag(QStringLiteral("shopinfo"), true) : nullptr;
  auto summaryBlock = [&](const QString& summary, bool show) -> QString {
    if (editing) {
      // The random id ties the toolbar to this editable element.
      const QString R = ZvRandomAlphaNum(10);
      return QStringLiteral("<div class=\"lve-editable\"><div id=\"") + R + QLatin1Char('"') +
             MakeCEAttr(site, shopinfo, QStringLiteral("summary")) + QLatin1Char('>') + (show || design ? summary : QString()) +
             QStringLiteral("</div>") + GetDesignToolbar(site, QStringLiteral("general"), R, nullptr) + QStringLiteral("</div>");
    }
    // Html2PPHtml changes its argument in place, so it gets a copy.
    QString s = show || design ? summary : QString();
    Html2PPHtml(site, s);
    return s;
  };
  const QString summary = shopinfo ? site.ReadLocString(shopinfo, QStringLiteral("summary"), QString()) : QString();

  // 4. Picture card.
  if (compactLayout == 0)
    return QStringLiteral("<div class=\"thumbnail\"") + id + QLatin1Char('>') + linked +
           (priced ? GenerateCartForm(topic, brickVal, true, true, true, false) : QString()) + QStringLiteral("</div>");

  // 5. Centred cards.
  if (compactLayout >= 8 && compactLayout <= 10) {
    // Layout 8 is the picture alone, 9 adds the title and 10 the summary as well; none of the
    // three shows a price.
    const QString element = compactLayout == 8 ? QStringLiteral("div") : QStringLiteral("article");
    QString r = QLatin1Char('<') + element + QStringLiteral(" class=\"thumbnail txt-center\"") + id + QLatin1Char('>') + linked;
    if (compactLayout >= 9)
      r += QStringLiteral("<div class=\"caption\"><h2>") + linkOpen + HtmlEscapeText(title()) + linkClose +
           QStringLiteral("</h2></div>");
    if (compactLayout == 10) r += summaryBlock(summary, true);
    return r + QStringLiteral("</") + element + QLatin1Char('>');
  }

  // 6. Text cards.
  const QString T = title();
  const QString text = StripHtmlTags(site.ReadLocString(brickVal, QStringLiteral("text"), QString()), false);
  const QString element = T.isEmpty() ? QStringLiteral("div") : QStringLiteral("article");
  QString r;
  if (editing) {
    TXMLTag* first = topic.Item_GetFirstBrickVal(item);
    r = QLatin1Char('<') + element + QStringLiteral(" class=\"lve-editable thumbnail\"") + id + QLatin1Char('>') +
        GetDesignToolbar(site, QStringLiteral("topic-idx"), first ? PageUid(topic.BrickVal_GetUId(first)) : QString(),
                         first);
  } else {
    r = QLatin1Char('<') + element + QStringLiteral(" class=\"thumbnail\"") + id + QLatin1Char('>');
  }
  if (compactLayout == 3) r += QStringLiteral("<div class=\"float-l\" style=\"padding:8px\">");
  if (compactLayout == 4) r += QStringLiteral("<div class=\"float-r\" style=\"padding:8px\">");
  r += linked + (compactLayout >= 3 ? QStringLiteral("</div>") : QString()) + QStringLiteral("<div class=\"caption\">");
  // A sample summary is emptied and a bare one wrapped: "Blue mug" becomes a paragraph element,
  // while text already opening with one, with or without attributes, stays as it is.
  QString s = IsSampleText(summary) ? QString() : summary;
  if (!s.startsWith(QLatin1String("<p>")) && !s.startsWith(QLatin1String("<p ")))
    s = QStringLiteral("<p>") + s + QStringLiteral("</p>");
  // Whether the summary appears depends on the paragraph having text of its own, not on the
  // summary being filled.
  const bool shown = !text.isEmpty();
  if (!T.isEmpty() && compactLayout >= 1)
    r += QStringLiteral("<h2>") + linkOpen + HtmlEscape(T) + linkClose + QStringLiteral("</h2>");
  if (shown && compactLayout >= 2) r += summaryBlock(s, shown);
  if (priced) r += GenerateCartForm(topic, brickVal, true, true, false, false);
  // The clearing element keeps a floated picture inside its card on design pages.
  return r + QStringLiteral("</div>") + (design ? QStringLiteral("<div style=\"clear:both\"></div>") : QString()) +
         QStringLiteral("</") + element + QLatin1Char('>');
}
