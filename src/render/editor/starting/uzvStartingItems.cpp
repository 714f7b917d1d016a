/*
 * Prepares albums and catalogues for having one item per picture, and writes the texts of
 * catalogue items once they exist. The work has two stages: mode or layout first, then, after the
 * pictures have been added as items, SetCatalogueItemTexts walks over them. The template name
 * steers both stages, so a new template needs its case in SetCatalogueLayout as well as in
 * Summary.
 */
#include "uzvStartingKinds.h"

#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvSite.h"
#include "uzvStartingContent.h"
#include "uzvTopic.h"

namespace {

void Write(TZvTopic& t, TXMLTag* bv, const QString& path, const QString& value) { WriteStartingText(t, bv, path, value); }

// Products share one summary whatever the template; for a collection the template name decides.
// "Catalog_3" and "Catalog_4" add a second paragraph with a button that links to the item itself,
// by topic UID and item UID, right-aligned for "Catalog_3" only.
QString Summary(TZvTopic& t, TXMLTag* item, bool sell, const QString& name) {
  if (sell)
    return QStringLiteral("<p>Nunc sapien mauris, imperdiet ac pellentesque quis, facilisis non sapien. Maecenas congue "
                          "vehicula mi, id luctus mi scelerisque nec. Cras viverra libero ut velit ullamcorper volutpat. "
                          "Maecenas ut dolor eget ante interdum auctor quis sed nunc.</p>");
  if (name == QLatin1String("Catalog_2"))
    return QStringLiteral("<p>Nunc sapien mauris, imperdiet ac pellentesque quis, facilisis non sapien. Maecenas congue "
                          "vehicula mi, id luctus mi scelerisque nec.</p>");
  QString more;
  if (name == QLatin1String("Catalog_3") || name == QLatin1String("Catalog_4")) {
    const QString style = name == QLatin1String("Catalog_3") ? QStringLiteral(" style=\"text-align:right;\"") : QString();
    // The fragment closes the first paragraph and opens a second, which the final return closes,
    // so both pieces must be changed together.
    more = QStringLiteral(". Maecenas congue vehicula mi, id luctus mi scelerisque nec. Cras viverra libero ut velit "
                          "ullamcorper volutpat. Maecenas ut dolor eget ante interdum auctor.</p><p") +
           style + QStringLiteral("><a href=\"TOPIC_UID_") + t.GetTopicUID() + u'#' + t.BrickVal_GetUId(item) +
           QStringLiteral("\" class=\"btn\">") + ZvTr("More...") + QStringLiteral("</a>");
  }
  return QStringLiteral("<p>Nunc sapien mauris facilisis non luctus") + more + QStringLiteral("</p>");
}

} // namespace

QString CatalogueItemText() {
  return QStringLiteral(
      "Nunc sapien mauris, imperdiet ac pellentesque quis, facilisis non sapien. Maecenas congue vehicula mi, id luctus "
      "mi scelerisque nec. Cras viverra libero ut velit ullamcorper volutpat. Aliquam erat volutpat. Integer tincidunt "
      "porta augue, quis ultrices nisl pharetra sed. Pellentesque lacinia mauris at massa commodo, in placerat turpis "
      "elit sed eros. \r\nMauris molestie, velit sit amet feugiat blandit, lectus nisi mollis risus, sed sollicitudin "
      "tempus tortor dolor et nibh.");
}

void DeleteAllItems(TZvTopic& topic) {
  for (TXMLTag* item : topic.Item_GetAllItems()) topic.Item_Delete(item);
}

void PrepareAlbum(TZvTopic& topic, bool openFullSize) {
  topic.SetAlbumMode(openFullSize ? QStringLiteral("photoswipe_direct") : QStringLiteral("photoswipe"));
  DeleteAllItems(topic);
}

void SetCatalogueLayout(TZvTopic& topic, bool sell, const QString& name) {
  topic.SetUsePrice(sell);
  topic.SetUseCart(sell);
  TXMLTag* x = topic.XMLData();
  // Names not listed below, among them an empty one, keep two columns and layout 2. "Products_2"
  // gets three columns with layout 2, "Catalog_4" one column with layout 4. The cells per page are
  // written only for the three-column grids.
  QString columns = QStringLiteral("2");
  int layout = 2;
  if (name == QLatin1String("Catalog") || name == QLatin1String("Products_2")) {
    columns = QStringLiteral("3");
    x->WriteInteger(QStringLiteral("general.cellperpage"), 6);
  } else if (name == QLatin1String("Catalog_3") || name == QLatin1String("Products")) {
    columns = QStringLiteral("1");
    layout = 3;
  } else if (name == QLatin1String("Catalog_2")) {
    layout = 3;
  } else if (name == QLatin1String("Catalog_4")) {
    columns = QStringLiteral("1");
    layout = 4;
  }
  x->WriteString(QStringLiteral("general.columns"), columns);
  topic.SetCompactLayout(layout);
}

void SetCatalogueItemTexts(TZvTopic& topic, bool sell, const QString& name, bool noText) {
  const TXMLTags items = topic.Item_GetAllItems();
  for (int e = 0; e < items.size(); ++e) {
    TXMLTag* item = items.at(e);
    TXMLTag* bv = topic.Item_GetFirstBrickVal(item);
    // The summary belongs to the item and not to its paragraph, so it is written even for an item
    // without a paragraph, which is then left.
    Write(topic, item, QStringLiteral("shopinfo.summary"), noText ? QString() : Summary(topic, item, sell, name));
    if (!bv) continue;
    bv->WriteInteger(QStringLiteral("picture.width"), 320);
    bv->WriteString(QStringLiteral("picture.onclick"), QStringLiteral("zoom"));
    QString title = bv->ReadString(QStringLiteral("picture.piclist.pic.muid"));
    if (!title.isEmpty()) {
      // Cuts the extension at the last dot: "rose.red.jpg" becomes "rose.red". A name whose only
      // dot comes first, such as ".jpg", stays whole, since cutting it would leave no title.
      const qsizetype dot = title.lastIndexOf(u'.');
      if (dot > 0) title.truncate(dot);
    } else {
      // The number is the item's place among all items: the third one, at e = 2, becomes "Product
      // 3" or "Item 3" in English.
      title = ZvTr(sell ? "Product" : "Item") + u' ' + QString::number(e + 1);
    }
    Write(topic, bv, QStringLiteral("title"), title);
    // Without texts the field is still written, as empty, so nothing from before remains; the
    // title is kept in both cases.
    Write(topic, bv, QStringLiteral("text"), noText ? QString() : CatalogueItemText());
  }
  topic.SetModified(true);
}
