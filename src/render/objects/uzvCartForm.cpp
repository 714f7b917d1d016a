/*
 * Builds the purchase block of the catalogue item that a paragraph belongs to. Item and price are
 * checked first, and a paragraph without an item or with an unreadable price yields an empty
 * string. Then the cart setting decides: either an empty placeholder is returned and the calls
 * that fill it go into the page's ready script, or the formatted price comes back as a centred
 * line or a small table.
 */
#include "uzvCartForm.h"

#include "sDVFormat.h"
#include "sDVHTMLUtils.h"
#include "uzvSite.h"
#include "uzvTopic.h"

QString BrickVal_GenerateCartForm(TZvTopic& topic, TXMLTag* brickVal, bool bCompacted, bool /*bColumn*/,
                                  bool bShowPriceOnly, bool bShowCartButton) {
  TXMLTag* item = brickVal ? topic.Item_FromBrickVal(brickVal) : nullptr;
  if (!item) return {};
  TZvSite& site = *topic.ParentSite();
  // 1., 2. Product values; a price that is not a number (read with "." whatever the system
  // says) gives no block.
  const QString puid = topic.ShopItem_GetPUID(item);
  // The reference is the user's text: shown as text.
  const QString ref = HtmlEscapeText(topic.ShopItem_GetRef(item, -1, QString()));
  // A missing price counts as 0.00 and passes the check, while a blank one gives no block. The
  // parsed number serves only as a test; the text itself is what gets formatted.
  const QString price = item->ReadString(QStringLiteral("shopinfo.price"), QStringLiteral("0.00"));
  const QString striked = item->ReadString(QStringLiteral("shopinfo.strikedprice"));
  double value = 0;
  if (price.isEmpty() || !TryTextToFloat(price, value)) return {};
  auto js = [](bool b) -> QString { return b ? QStringLiteral("true") : QStringLiteral("false"); };

  // 3. The placeholder the shop script fills.
  if (topic.GetUseCart() && !bShowPriceOnly) {
    const bool canOrder = !item->ReadBool(QStringLiteral("shopinfo.disable_order"), false);
    // The placeholder must exist before it is filled, hence the ready script. The first flag is
    // the negated reference setting: for puid p1 with references shown, orders allowed, a button
    // and no compact form, the calls are dosc("dp","p1",false,true,true,false) and then
    // dosc("up","p1",true).
    site.FGP_DocReadyJs() += QStringLiteral("$(\"#") + puid + QStringLiteral("\").html(dosc(\"dp\",\"") + puid +
                           QStringLiteral("\",") + js(!site.GetDisplayCatalogReference()) + QLatin1Char(',') +
                           js(canOrder) + QLatin1Char(',') + js(bShowCartButton) + QLatin1Char(',') + js(bCompacted) +
                           QStringLiteral("));") + QStringLiteral("dosc(\"up\",\"") + puid + QStringLiteral("\",") +
                           js(canOrder) + QStringLiteral(");");
    return QStringLiteral("<div id=\"") + puid + QStringLiteral("\"><!----></div>");
  }
  // 4. The price block.
  if (!topic.GetUsePrice()) return {};
  // Reached without the cart, or with bShowPriceOnly even when the cart is on. Label and value are
  // aligned towards each other, so their sides swap on right-to-left sites.
  const QString labelAlign = site.FML_IsRTL ? QStringLiteral("left") : QStringLiteral("right");
  const QString valueAlign = site.FML_IsRTL ? QStringLiteral("right") : QStringLiteral("left");
  QString priceHtml = site.FormatPriceToHTML(price, false);
  if (!striked.isEmpty()) priceHtml += QStringLiteral("&nbsp;&nbsp;") + site.FormatPriceToHTML(striked, true);
  if (bShowPriceOnly) return QStringLiteral("<div style=\"text-align:center\">") + priceHtml + QStringLiteral("</div>");
  QString r = QStringLiteral("<table style=\"border-collapse: collapse;\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"
                             "<tr><td align=\"") +
              labelAlign + QStringLiteral("\">") + HtmlEscape(topic._LC(QStringLiteral("Product price label"))) +
              QStringLiteral(":&nbsp;</td><td align=\"") + valueAlign + QStringLiteral("\">") + priceHtml +
              QStringLiteral("</td></tr>");
  if (site.GetDisplayCatalogReference() && !ref.isEmpty()) {
    r += QStringLiteral("<tr><td align=\"") + labelAlign + QStringLiteral("\">") +
         HtmlEscape(topic._LC(QStringLiteral("Product reference label"))) + QStringLiteral(":&nbsp;</td><td align=\"") +
         valueAlign + QStringLiteral("\">") +
         (site.FGP_Design ? QStringLiteral("<div id=\"pref") + puid + QStringLiteral("\">") + ref + QStringLiteral("</div>")
                          : ref) +
         QStringLiteral("</td></tr>");
  }
  return r + QStringLiteral("</table>");
}
