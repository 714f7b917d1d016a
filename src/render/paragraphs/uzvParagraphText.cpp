/*
 * Builds the heading and the rich text of a paragraph and turns media placeholders into paths.
 * Both builders read the text in the site's language, convert it with Html2PPHtml outside design
 * mode and return nothing for an empty one, except that design mode puts an invisible mark in its
 * place. The heading may also carry date data, a toggle class and an anchor button, and the text
 * may take in the share buttons from uzvParagraphObjects. ReplaceMediaUIDs is a separate pass over
 * HTML that is already built.
 */
#include "uzvParagraphText.h"

#include "sDVCSS.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvDesignMarkup.h"
#include "uzvInternalRefs.h"
#include "uzvLocDates.h"
#include "uzvPageNames.h"
#include "uzvParagraphObjects.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvPageUids.h"

namespace {

// An HTML comment displays nothing but is not an empty string, so it passes the emptiness checks
// below and the element is still written for editing.
const QString kEmptyMark = QStringLiteral("<!---->");
// Has to match the way AnchorLinkButton starts its link; if the two drift apart,
// RemoveStoredAnchorButtons no longer recognises the buttons.
const QString kAnchorOpen = QStringLiteral("<a aria-hidden=\"true\" class=\"anchor\" ");

// A chain link in a 16 by 16 box.
const QString kChainPath = QStringLiteral(
    "<path fill-rule=\"evenodd\" d=\"M6.9 10.6 5.6 11.9a2 2 0 0 1-2.8-2.8l2.5-2.5a2 2 0 0 1 2.8 0l.7-.7a3 3 0 0 "
    "0-4.2 0L2.1 8.4a3 3 0 0 0 4.2 4.2l1.3-1.3zM9.1 5.4l1.3-1.3a2 2 0 0 1 2.8 2.8l-2.5 2.5a2 2 0 0 1-2.8 0l-.7.7a3 "
    "3 0 0 0 4.2 0l2.5-2.5a3 3 0 0 0-4.2-4.2L8.4 4.7z\"></path>");

// Pads to at least two digits and cuts nothing off: 7 gives 07, while 123 stays 123.
QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The data attributes of a title with a date banner.
QString DateBannerAttributes(TZvSite& site, TXMLTag* bv) {
  // The day is read twice: as text for data-hday, which keeps the stored spelling, and as a number
  // for the padded dates. A stored 5 gives 5 in the first and 05 in the others.
  const QString day = bv->ReadString(QStringLiteral("date.day"), QStringLiteral("1"));
  const int dayNumber = bv->ReadInteger(QStringLiteral("date.day"), 1);
  const int month = bv->ReadInteger(QStringLiteral("date.month"), 1);
  const int year = bv->ReadInteger(QStringLiteral("date.year"), 2001);
  const int hour = bv->ReadInteger(QStringLiteral("date.hour"), 0);
  const int minute = bv->ReadInteger(QStringLiteral("date.minute"), 0);
  QString monthName = ReadLocMonthName(site, month, true);
  // Takes out the first dot, so an abbreviated name such as janv. becomes janv.
  ReplaceFirst(monthName, QStringLiteral("."), QString());
  const QString format = ReadLocDateFormat(site);
  QString longDate = format;
  ReplaceFirst(longDate, QStringLiteral("mm"), TwoDigits(month));
  ReplaceFirst(longDate, QStringLiteral("dd"), TwoDigits(dayNumber));
  // Copied once month and day are filled in, so that the two dates differ in the year alone. With
  // the format dd/mm/yy, 5 March 2024 gives 05/03/2024 as the long date and 05/03/24 as the short
  // one.
  QString shortDate = longDate;
  ReplaceFirst(longDate, QStringLiteral("yy"), QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')));
  ReplaceFirst(shortDate, QStringLiteral("yy"), TwoDigits(year % 100));
  // The day as stored, the month name of the language's date script and the site's date
  // format stay inside their attributes.
  return QStringLiteral(" class=\"hdate\" data-hday=\"") + HtmlEscapeAttr(day) + QStringLiteral("\" data-hmonth=\"") +
         HtmlEscapeAttr(monthName) + QStringLiteral("\" data-hndate=\"") + HtmlEscapeAttr(longDate) +
         QStringLiteral("\" data-hsdate=\"") + HtmlEscapeAttr(shortDate) + QStringLiteral("\" data-htime=\"") +
         TwoDigits(hour) + u':' + TwoDigits(minute) + u'"';
}

// The button that links to (or copies the address of) the paragraph's anchor.
QString AnchorLinkButton(TZvTopic& topic, TXMLTag* bv) {
  TZvSite& site = *topic.ParentSite();
  const QString anchor = topic.BrickVal_GetAnchorName(bv, true);
  QString click;
  // With any other action the click text stays empty and the button is an ordinary link to the
  // anchor, without the tooltip about copying.
  if (site.GetParagLinkButtonAction() == QLatin1String("copy")) {
    QString address;
    // In design mode the address stays empty, so the script gets just the anchor with its # sign.
    // Otherwise a site URL without a scheme gets the http one, and a missing slash is added before
    // the page's file name.
    if (!site.FGP_Design) {
      address = site.GetAbsoluteURL();
      if (!address.contains(QLatin1String("://"))) address.prepend(QStringLiteral("http://"));
      if (!address.endsWith(u'/')) address += u'/';
      address += GetPageFN(site, TZvTopicRef::Of(&topic), TZvItemRef::None());
    }
    // The address sits in a script string inside a double-quoted attribute.
    click = QStringLiteral(" onclick=\"return copyLnk2Clpbrd('") +
            HtmlEscape(EscapeJSString(address + u'#' + anchor, QStringLiteral("\\n"))) + QStringLiteral("');\"");
  }
  // Double quotes in the anchor name become entities, since one left as it is would end the href
  // attribute.
  return QStringLiteral("<a aria-hidden=\"true\" class=\"anchor\" href=\"#") +
         HtmlEscapeText(anchor).replace(u'"', QStringLiteral("&quot;")) + u'"' + click + u'>' +
         QStringLiteral(
             "<svg class=\"anchor-icon\" viewBox=\"0 0 16 16\" version=\"1.1\" width=\".8em\" "
             "height=\".8em\" aria-hidden=\"true\">") +
         (click.isEmpty()
              ? QString()
              : QStringLiteral("<title>") + HtmlEscapeText(topic._LC(QStringLiteral("Copy link to clipboard"))) +
                    QStringLiteral("</title>")) +
         kChainPath + QStringLiteral("</svg></a>");
}

// Removes the anchor buttons that earlier editing left in a stored title.
void RemoveStoredAnchorButtons(QString& title) {
  qsizetype pos = title.indexOf(kAnchorOpen);
  while (pos >= 0) {
    // Each button is cut from its opening to the next closing tag; the 4 is the length of that
    // tag. An opening without an end stops the loop and stays in the title.
    const qsizetype end = title.indexOf(QLatin1String("</a>"), pos);
    if (end < 0) break;
    title.remove(pos, end + 4 - pos);
    // The text behind the cut has moved up to pos, so searching from there also finds a button
    // that followed directly.
    pos = title.indexOf(kAnchorOpen, pos);
  }
}

} // namespace

QString BrickTitle2Html(TZvTopic& topic, TXMLTag* bv) {
  if (!bv) return QString();
  TZvSite& site = *topic.ParentSite();
  const bool design = site.FGP_Design;
  const bool catalogue = topic.GetType() == QLatin1String("catalogue");
  const bool first = topic.BrickVal_IsFirst(bv);
  // The first paragraph of a catalogue topic holds the product name: an h1 when the topic uses the
  // cart, and no heading at all when it does not. Other paragraphs get an h2.
  const bool h1 = catalogue && first && topic.GetUseCart();
  if (catalogue && first && !h1) return QString();

  QString title = site.ReadLocString(bv, QStringLiteral("title"), QString());
  if (title.isEmpty() && design) title = kEmptyMark;
  if (title.isEmpty()) return QString();
  if (!design) Html2PPHtml(site, title);

  // The stored alignment is one value of the style attribute.
  QString align = HtmlEscape(CssEscapeValue(bv->ReadString(QStringLiteral("titlealign"))));
  // Replaces the stored alignment. The value is put behind text-align: in the next step, so the
  // extra declarations simply continue that style attribute.
  if (h1) align = QStringLiteral("left; margin-bottom:0; padding-top:0");
  if (!align.isEmpty()) align = QStringLiteral(" style=\"text-align:") + align + u'"';

  QString link;
  QString opening = h1 ? QStringLiteral("<h1") : QStringLiteral("<h2");
  // An empty title in design mode gets neither a class nor a link button.
  if (title != kEmptyMark) {
    // The date banner and the toggle title both write a class attribute, and an element may have
    // just one, so the banner takes precedence.
    if (bv->ReadBool(QStringLiteral("showhdate"), false))
      opening += DateBannerAttributes(site, bv);
    else if (topic.GetToggleParags() && topic.BrickVal_IsToggleTitle(bv))
      opening += QStringLiteral(" class=\"zvtt\"");
    if (site.GetShowParagLinkBtn() && topic.GetShowParagLinkBtn() &&
        bv->ReadBool(QStringLiteral("showparaglinkbtn"), true) && !h1 && topic.BrickVal_GetPos(bv) == 0)
      link = AnchorLinkButton(topic, bv);
  }
  // Works on the stored title alone. The new button is kept apart in link until the return,
  // otherwise it would be removed here as well.
  if (title.contains(kAnchorOpen)) RemoveStoredAnchorButtons(title);
  const QString id =
      design ? QStringLiteral(" id=\"") + PageUid(topic.BrickVal_GetUId(bv)) + QStringLiteral("-title\"") : QString();
  return opening + id + MakeCEAttr(site, bv, QStringLiteral("title")) + align + u'>' + title + link +
         (h1 ? QStringLiteral("</h1>") : QStringLiteral("</h2>"));
}

QString BrickText2Html(TZvTopic& topic, TXMLTag* bv) {
  if (!bv) return QString();
  TZvSite& site = *topic.ParentSite();
  QString text = site.ReadLocString(bv, QStringLiteral("text"), QString());
  if (!text.isEmpty()) {
    if (!site.FGP_Design) Html2PPHtml(site, text);
    static const QString kShare = QStringLiteral("%ZV-SHARE%");
    const TXMLTag* t = topic.XMLData();
    // The placeholder is filled when sharing is enabled in custom mode; a missing mode counts as
    // allitems and leaves the text alone. One occurrence is replaced, and this happens after
    // Html2PPHtml, so the generated buttons do not pass through that conversion.
    if (t && t->ReadBool(QStringLiteral("general.share.enabled"), false) &&
        t->ReadString(QStringLiteral("general.share.mode"), QStringLiteral("allitems")) == QLatin1String("custom") &&
        text.contains(kShare))
      ReplaceFirst(text, kShare, QStringLiteral("<html>") + BrickVal_GenerateShareButtons(topic, bv) +
                                     QStringLiteral("</html>"));
  }
  if (text.isEmpty() && site.FGP_Design) text = kEmptyMark;
  if (text.isEmpty()) return QString();
  return QStringLiteral("<div class=\"ptext\"") + MakeCEAttr(site, bv, QStringLiteral("text")) + u'>' + text +
         QStringLiteral("</div>");
}

// Cuts the uid out between the prefix and the closing quote: for MEDIA_UID_ab12 it is ab12.
QString ReplaceMediaUIDs(const TZvTopic& topic, const QString& html) {
  // Only the double-quoted src attribute after a blank: data-src and other forms stay.
  static const QString kPrefix = QStringLiteral(" src=\"MEDIA_UID_");
  const TZvSite* site = topic.ParentSite();
  if (!html.contains(kPrefix)) return html;
  QString r = html;
  qsizetype pos = r.indexOf(kPrefix);
  while (pos >= 0) {
    const qsizetype start = pos + kPrefix.size();
    const qsizetype quote = r.indexOf(u'"', start);
    // An attribute that is not closed ends the pass and keeps its placeholder.
    if (quote < 0) break;
    const QString uid = r.mid(start, quote - start);
    // Without a site or a media library the path is empty, and the attribute is written with an
    // empty value.
    const QString path = site && site->MediaLib() ? site->MediaLib()->GetMediaRelPath(uid, 1600, false) : QString();
    const QString with = QStringLiteral(" src=\"") + path;
    // The closing quote is not part of the replaced stretch and goes on ending the attribute,
    // which is why the new text has none.
    r.replace(pos, quote - pos, with);
    pos = r.indexOf(kPrefix, pos + with.size());
  }
  return r;
}
