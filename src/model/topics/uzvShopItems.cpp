/*
 * Reads and fills the shop data of catalogue items, where a non-empty value of an option
 * combination replaces the product's own. Getters that take an options code go through
 * ShopItem_FindSubItem, which can append a missing combination with ShopItem_AddSubItem, so a
 * price or stock query may change the document. The lookups by product id and by reference hand a
 * search function to FindInCartCatalogues, which decides the topics to visit and their order.
 * TruncateDescription works on text alone.
 */
#include "uzvShopItems.h"

#include "sDVFormat.h"
#include "sDVHTMLUtils.h"
#include "sDVNames.h"
#include "sDVUtils.h"
#include "uzvTopicPropsLocal.h"

namespace {

const QString kShopInfo = QStringLiteral("shopinfo");

bool IsCatalogueWithCart(const TZvTopic& t) {
  return t.GetType() == QLatin1String("catalogue") && t.GetUseCart();
}

// The first item that search finds in self (only when self is a catalogue with a cart unless
// searchAnySelf), then in the other catalogues with a cart of the site, in list order.
template <class Search>
TXMLTag* FindInCartCatalogues(TZvTopic& self, bool searchAnySelf, Search search) {
  if (searchAnySelf || IsCatalogueWithCart(self))
    if (TXMLTag* item = search(self)) return item;
  const TZvSite* site = self.ParentSite();
  if (!site || !site->TopicList()) return nullptr;
  for (TZvTopic* t : *site->TopicList()) {
    if (t == &self || !IsCatalogueWithCart(*t)) continue;
    if (TXMLTag* item = search(*t)) return item;
  }
  return nullptr;
}

} // namespace

// Valid because a TZvShopItems is the base part of a TZvTopic; on a free-standing object the cast
// would be undefined behaviour.
TZvTopic& TZvShopItems::Topic() { return static_cast<TZvTopic&>(*this); }

QString TZvShopItems::ShopItem_GetPrice(TXMLTag* AItem, const QString& strInfo, const QString& attrs) {
  if (!AItem) return QStringLiteral("0");
  QString r = AItem->FindTag(kShopInfo, true)->ReadString(strInfo);
  if (!attrs.isEmpty()) {
    // A price of "10" stays when the sub-product's price is empty and gives way when that holds
    // "12".
    const QString v = ShopItem_FindSubItem(AItem, attrs, true)->ReadString(strInfo);
    if (!v.isEmpty()) r = v;
  }
  return r.isEmpty() ? QStringLiteral("0") : r;
}

QString TZvShopItems::ShopItem_GetRef(TXMLTag* AItem, int ItemIndex, const QString& attrs) {
  if (!AItem) return QString();
  QString r = AItem->FindTag(kShopInfo, true)->ReadString(QStringLiteral("reference"));
  if (!attrs.isEmpty()) {
    if (TXMLTag* sub = ShopItem_FindSubItem(AItem, attrs, false)) {
      const QString v = sub->ReadString(QStringLiteral("reference"));
      if (!v.isEmpty()) r = v;
    }
  }
  if (r.isEmpty()) {
    // A default reference follows the item's place, so moving the item changes it.
    if (ItemIndex == -1) ItemIndex = AItem->Parent() ? AItem->Parent()->GetTagIndex(AItem) : 0;
    r = ShopItem_GetDefaultRef(ItemIndex);
  }
  return r;
}

QString TZvShopItems::ShopItem_GetDefaultRef(int ItemIndex) {
  // TopicIndex 1 and ItemIndex 6 give "2-007"; ItemIndex 1233 gives "2-1234", the width being a
  // minimum.
  return QString::number(Topic().TopicIndex() + 1) + QLatin1Char('-') +
         QStringLiteral("%1").arg(ItemIndex + 1, 3, 10, QLatin1Char('0'));
}

QString TZvShopItems::ShopItem_GetStockQty(TXMLTag* AItem, const QString& attrs) {
  TXMLTag* tag = nullptr;
  return ShopItem_GetStockQty(AItem, attrs, tag);
}

QString TZvShopItems::ShopItem_GetStockQty(TXMLTag* AItem, const QString& attrs, TXMLTag*& xmltag) {
  xmltag = nullptr;
  if (!AItem) return QStringLiteral("-1");
  TXMLTag* shop = AItem->FindTag(kShopInfo, true);
  QString r = shop->ReadString(QStringLiteral("quantity"), QStringLiteral("-1"));
  // The product's own element is reported even when it has no quantity, unless a sub-product's
  // quantity replaces it below.
  xmltag = shop;
  if (!attrs.isEmpty()) {
    TXMLTag* sub = ShopItem_FindSubItem(AItem, attrs, true);
    const QString v = sub->ReadString(QStringLiteral("quantity"));
    if (!v.isEmpty()) {
      r = v;
      xmltag = sub;
    }
  }
  // Tested before the number check, which keeps an empty quantity at "-1" instead of letting it
  // fall to "0".
  if (r.isEmpty()) return QStringLiteral("-1");
  double d = 0;
  if (!TryTextToFloat(r, d, FormatSettings())) return QStringLiteral("0");
  return r;
}

QString TZvShopItems::ShopItem_GetPUID(TXMLTag* AItem) {
  return ShortIdFromText(6, Topic().Item_GetUId(AItem));
}

TXMLTag* TZvShopItems::ShopItem_FindByPUID(const QString& puid) {
  auto search = [&](TZvTopic& t) -> TXMLTag* {
    for (TXMLTag* item : t.Item_GetAllItems())
      if (t.ShopItem_GetPUID(item) == puid) return item;
    return nullptr;
  };
  return FindInCartCatalogues(Topic(), false, search);
}

TXMLTag* TZvShopItems::Item_FindByShopRef(const QString& shopRef) {
  // An empty reference names no product (every product without one would match).
  if (shopRef.isEmpty()) return nullptr;
  auto search = [&](TZvTopic& t) -> TXMLTag* {
    // Compares the stored text, so a product known only by its default reference, or by that of a
    // sub-product, is not found.
    for (TXMLTag* item : t.Item_GetAllItems())
      if (item->ReadString(QStringLiteral("shopinfo.reference")) == shopRef) return item;
    return nullptr;
  };
  return FindInCartCatalogues(Topic(), true, search);
}

TXMLTags TZvShopItems::ShopItem_GetSubItems(TXMLTag* AItem) {
  if (!AItem) return {};
  return AItem->FindTag(QStringLiteral("shopinfo.subitems"), true)->FindTags(QStringLiteral("subitem"));
}

bool TZvShopItems::ShopItem_HasSubItem(TXMLTag* AItem) { return !ShopItem_GetSubItems(AItem).isEmpty(); }

TXMLTag* TZvShopItems::ShopItem_FindSubItem(TXMLTag* AItem, const QString& attrs, bool bAutoCreate) {
  if (!AItem) return nullptr;
  for (TXMLTag* sub : ShopItem_GetSubItems(AItem)) {
    bool match = true;
    // Each step reads two characters of option id and two of value id: "co01sz00" asks for
    // co="01", then sz="00". Just the given groups are compared, so their order does not matter,
    // and with an empty code the first sub-product matches.
    for (qsizetype i = 0; i + 1 < attrs.size(); i += 4) {
      if (sub->GetAttr(attrs.mid(i, 2)) != attrs.mid(i + 2, 2)) {
        match = false;
        break;
      }
    }
    if (match) return sub;
  }
  return bAutoCreate ? ShopItem_AddSubItem(AItem, attrs) : nullptr;
}

TXMLTag* TZvShopItems::ShopItem_AddSubItem(TXMLTag* AItem, const QString& attrs) {
  if (!AItem) return nullptr;
  TXMLTag* sub = AItem->FindTag(QStringLiteral("shopinfo.subitems"), true)->AddChild(QStringLiteral("subitem"));
  for (qsizetype i = 0; i + 1 < attrs.size(); i += 4) sub->SetAttr(attrs.mid(i, 2), attrs.mid(i + 2, 2));
  Topic().SetModified(true);
  return sub;
}

QString TZvShopItems::ShopItem_GetReferences(TXMLTag* AItem) {
  if (!AItem) return QString();
  TXMLTag* subs = AItem->FindTag(kShopInfo, true)->FindTag(QStringLiteral("subitems"));
  if (!subs) return QString();
  QString r;
  for (TXMLTag* sub : subs->FindTags(QStringLiteral("subitem"))) {
    const QString ref = TrimText(sub->ReadString(QStringLiteral("reference")));
    if (!ref.isEmpty()) r += ref + QLatin1Char(' ');
  }
  if (r.endsWith(QLatin1Char(' '))) r.chop(1);
  return r;
}

bool TZvShopItems::Item_IsDownloadProductFile(TXMLTag* item) {
  const TXMLTag* shop = item ? item->FindTag(kShopInfo) : nullptr;
  return shop && shop->ReadString(QStringLiteral("ptype"), QStringLiteral("product")) == QLatin1String("file");
}

int TZvShopItems::GetProductDownloadFilesCount() {
  TZvTopic& t = Topic();
  if (t.GetType() != QLatin1String("catalogue")) return 0;
  int n = 0;
  for (TXMLTag* item : t.Item_GetAllItems())
    if (Item_IsDownloadProductFile(item)) ++n;
  return n;
}

QString TZvShopItems::TruncateDescription(const QString& txt, bool bTruncSmall, bool bWikiLinks, bool bForSE2) {
  if (txt.isEmpty()) return QString();
  static const QString breakChars = QStringLiteral("\n\r !)*./:;?]_");
  static const QString lineStartChars = QStringLiteral("\n\r !)*+-./:;?]");
  auto convert = [bWikiLinks](const QString& s) { return bWikiLinks ? HtmlToText(s) : s; };
  // Characters by 1-based position; positions outside the text are never break characters.
  auto isBreak = [](const QString& s, qsizetype pos) {
    return pos >= 1 && pos <= s.size() && breakChars.contains(s.at(pos - 1));
  };
  const qsizetype L = bTruncSmall ? 200 : 400;
  const QString crlf = QStringLiteral("\r\n");
  // From here k is the 1-based place of the CR, 0 when there is none. The next line therefore
  // starts at 0-based index k + 1.
  qsizetype k = txt.indexOf(crlf) + 1;

  if (k >= 11 && k <= L) {
    // Take following lines in while they continue the sentence and end early enough.
    while (k + 2 <= txt.size() && !lineStartChars.contains(txt.at(k + 1))) {
      const qsizetype next = txt.indexOf(crlf, k + 1) + 1;
      if (next < 1 || next > L) break;
      k = next;
    }
    // Steps from the CR to the last character of the text, then drops trailing break characters.
    // "Nice red shoe." followed by a list line has its CR at 15; k goes to 14, then past the full
    // stop to 13, giving "Nice red shoe...".
    --k;
    while (k > 10 && isBreak(txt, k)) --k;
    return bForSE2 ? convert(txt.left(k)) : convert(txt.left(k) + QStringLiteral("..."));
  }

  if (txt.size() > L) {
    const QString R = convert(txt);
    // The plain text may have become short enough on its own.
    if (R.size() <= L) return R;
    // Looks for a break character in the last 100 places before the limit. With L = 200 and a
    // break at 187 the cut keeps up to 186 characters; with none, i stops at 100 and up to 99 are
    // kept.
    qsizetype i = L;
    while (i > L - 100 && !isBreak(R, i)) --i;
    qsizetype j = i - 1;
    while (j > 10 && isBreak(R, j)) --j;
    return R.left(j) + QStringLiteral("...");
  }
  return convert(txt);
}
