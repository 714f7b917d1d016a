// The shop data of a product: the item's "shopinfo" element with its price fields,
// reference, stock quantity, product type, summary and sub-products (one "subitem" per
// combination of option values, each able to override price, reference and quantity).
//
// An options code names one combination: 4-character groups of an option id and a value id
// ("co01sz00"); an empty code means the product itself. A product id (PUID) is 6 characters
// derived from the item uid, stable while the item keeps its uid.
//
// These are operations of TZvTopic.
#pragma once

#include <QtCore/QString>

#include "sDVXML.h"

class TZvTopic;

class TZvShopItems {
public:
  // The field strInfo of "shopinfo" ("price", "shippingweight", ...), overridden by a
  // non-empty value of the sub-product of attrs (created when missing); "0" when empty.
  QString ShopItem_GetPrice(TXMLTag* AItem, const QString& strInfo, const QString& attrs);
  // The reference, overridden by a non-empty one of the sub-product of attrs (never
  // created); when empty, the default reference of ItemIndex (-1: the item's own place).
  QString ShopItem_GetRef(TXMLTag* AItem, int ItemIndex, const QString& attrs);
  // "<topic place + 1>-<item place + 1 with at least three digits>", as 1-001.
  QString ShopItem_GetDefaultRef(int ItemIndex);
  // The stock quantity: "-1" when stock is not managed, "0" for a value that is not a number.
  QString ShopItem_GetStockQty(TXMLTag* AItem, const QString& attrs);
  // As above; xmltag receives the element whose quantity gave the result.
  QString ShopItem_GetStockQty(TXMLTag* AItem, const QString& attrs, TXMLTag*& xmltag);
  QString ShopItem_GetPUID(TXMLTag* AItem);
  // The product with that id in this catalogue, then in the other catalogues with a cart.
  TXMLTag* ShopItem_FindByPUID(const QString& puid);
  // The item whose stored reference is shopRef, in this topic, then in the other catalogues
  // with a cart; none for an empty reference.
  TXMLTag* Item_FindByShopRef(const QString& shopRef);
  TXMLTags ShopItem_GetSubItems(TXMLTag* AItem);
  bool ShopItem_HasSubItem(TXMLTag* AItem);
  TXMLTag* ShopItem_FindSubItem(TXMLTag* AItem, const QString& attrs, bool bAutoCreate);
  // Appends a sub-product carrying the groups of attrs; marks the topic modified.
  TXMLTag* ShopItem_AddSubItem(TXMLTag* AItem, const QString& attrs);
  // The non-empty sub-product references, separated by one blank.
  QString ShopItem_GetReferences(TXMLTag* AItem);
  bool Item_IsDownloadProductFile(TXMLTag* item);
  int GetProductDownloadFilesCount();
  // A description shortened to about one paragraph (200 or 400 characters) for product
  // lists and search pages; bWikiLinks turns the HTML into plain text, bForSE2 leaves out
  // the "..." after a cut at a line break.
  static QString TruncateDescription(const QString& txt, bool bTruncSmall, bool bWikiLinks, bool bForSE2);

private:
  TZvTopic& Topic();
};
