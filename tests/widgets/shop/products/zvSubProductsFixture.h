// The product dialog tests' set-up: the shop frame tests' program folders and settings, with
// the sub-products fixture site as the current one: a catalogue whose first item (a mug) has no
// categories and whose second (a T-shirt) has a colour category "aa" (values 00 Blue with
// offsets, 01 Red#FF0000 used by three sub-products, 03 #FF0000) and a size category "ab".
#pragma once

#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "../zvShopFrameFixture.h"

namespace zvtest {

class SubProductsFixture : public ShopFrameTest {
protected:
  void SetUp() override {
    ShopFrameTest::SetUp();
    UseSite(std::make_unique<TZvSite>(CopySite(QStringLiteral("subproducts")) + QStringLiteral("site14.xml"), true));
    FSite->SetFMLVars(QStringLiteral("en"), false);
    FTopic = FSite->TopicList()->Topic(1);
    FMug = FTopic->Item_GetAllItems().at(0);
    FShirt = FTopic->Item_GetAllItems().at(1);
    FSite->SetModified(false);
  }
  // An XPath string value below the item n (1 the mug, 2 the T-shirt).
  QString Item(int n, const QString& path) {
    return XPath(QStringLiteral("string(/site/topics/topic[@uid='Shop0001']/data/items/item[%1]/%2)").arg(n).arg(path));
  }
  QString Count(int n, const QString& path) {
    return XPath(QStringLiteral("count(/site/topics/topic[@uid='Shop0001']/data/items/item[%1]/%2)").arg(n).arg(path));
  }
  // "id name" of every value of the category with that id, joined by ", ".
  QString Values(int n, const QString& categoryId) {
    const QString base = QStringLiteral("shopinfo/subitems_defs/subitem_def[@id='%1']/values/value").arg(categoryId);
    QStringList out;
    const int count = Count(n, base).toInt();
    for (int i = 1; i <= count; ++i)
      out << Item(n, QStringLiteral("%1[%2]/@id").arg(base).arg(i)) + u' ' + Item(n, QStringLiteral("%1[%2]/@name").arg(base).arg(i));
    return out.join(QStringLiteral(", "));
  }

  TZvTopic* FTopic = nullptr;
  TXMLTag* FMug = nullptr;
  TXMLTag* FShirt = nullptr;
};

} // namespace zvtest
