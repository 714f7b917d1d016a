// The product grid and stock tests' set-up: the shop frame tests' program folders and settings
// with the product grid fixture site as the current one. Catalogue "Shop" holds a mug (MUG-1,
// stock 5), a T-shirt (TS-1, stock 8) with a colour category "aa" and a size category "ab" and
// four sub-products, and a service (SRV-1); catalogue "Single" one product without paragraph
// whose stock is "abc"; catalogue "Leaflets" shows no prices.
#pragma once

#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "../zvShopFrameFixture.h"

namespace zvtest {

class ProductGridFixture : public ShopFrameTest {
protected:
  void SetUp() override {
    ShopFrameTest::SetUp();
    UseSite(std::make_unique<TZvSite>(CopySite(QStringLiteral("productgrid")) + QStringLiteral("site14.xml"), true));
    FSite->SetFMLVars(QStringLiteral("en"), false);
    // The shipped English site messages: stock status labels, the default waiver text.
    WriteBytes(LocaleDir() + QStringLiteral("LCSiteMessages-en.default.txt"),
               ReadBytes(DataDir() + QStringLiteral("/locale/LCSiteMessages-en.default.txt")));
    FSite->FML_LoadLCFiles();
    FShop = FSite->TopicList()->Topic(1);
    FSingle = FSite->TopicList()->Topic(2);
    FMug = FShop->Item_GetAllItems().at(0);
    FShirt = FShop->Item_GetAllItems().at(1);
    FService = FShop->Item_GetAllItems().at(2);
    FSite->SetModified(false);
  }
  // An XPath value below item n (1-based) of catalogue uid.
  QString At(const QString& uid, int n, const QString& path) {
    return XPath(QStringLiteral("string(/site/topics/topic[@uid='%1']/data/items/item[%2]/%3)").arg(uid).arg(n).arg(path));
  }
  QString Count(const QString& uid, int n, const QString& path) {
    return XPath(QStringLiteral("count(/site/topics/topic[@uid='%1']/data/items/item[%2]/%3)").arg(uid).arg(n).arg(path));
  }
  // The product key of an order line: the item's product id and the value ids.
  QString Key(TXMLTag* item, const QString& values = QString()) { return FShop->ShopItem_GetPUID(item) + values; }

  TZvTopic* FShop = nullptr;
  TZvTopic* FSingle = nullptr;
  TXMLTag* FMug = nullptr;
  TXMLTag* FShirt = nullptr;
  TXMLTag* FService = nullptr;
};

} // namespace zvtest
