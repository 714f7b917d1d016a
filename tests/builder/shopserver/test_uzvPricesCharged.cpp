// The prices of the price table (what the product page's price field and the catalogue import
// store for "1.000", "1.000,50", "12,50" and "1,5" in a German or French user's notation, and
// "1,000" and "1.000" in an English one) charged end to end on php -S: the shop's data step
// writes them into the server's price list, and the order of two of each is totalled by the
// server at those amounts.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include "uzvCartFiles.h"
#include "uzvPayment.h"
#include "uzvProductData.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvShopServerTestSupport.h"

namespace test_uzvPricesCharged {

namespace {

class PricesChargedTest : public zvtest::ShopServerTest {};

TEST_F(PricesChargedTest, StoredPricesAreChargedAsTheyRead) {
  zvtest::NeedPeer("python3");
  InstallShippedShopTemplates();
  // The stored form of each row, and the amount it is charged at.
  const struct {
    const char* stored;
    double amount;
  } rows[] = {{"1000", 1000}, {"1000.50", 1000.5}, {"12.50", 12.5}, {"1.5", 1.5}, {"1.000", 1}};
  QString items;
  for (int i = 0; i < int(std::size(rows)); ++i)
    items += QStringLiteral(
                 "<item uid = \"%1\"><brickvals><brickval uid = \"b%2\"><title>P%2</title></brickval>"
                 "</brickvals><shopinfo><price>%3</price><reference>REF-%2</reference></shopinfo></item>")
                 .arg(QString(32, QChar(u'a' + i)))
                 .arg(i)
                 .arg(QLatin1String(rows[i].stored));
  TXMLTag* element = FSite->XMLData()->FindTag(QStringLiteral("site.topics"), true)->AddChild(QStringLiteral("topic"));
  element->ParseXML(QStringLiteral("<topic type = \"catalogue\" uid = \"shop0001\"><general><name>Shop</name>"
                                   "<useprice>1</useprice><usecart>1</usecart></general><data><items>%1</items></data>"
                                   "</topic>")
                        .arg(items));
  auto* topic = new TZvTopic(FSite.get(), element, false);
  FSite->TopicList()->Add(topic);
  TZvPayment cheque(ShopcartDir() + QStringLiteral("pm.check-en.xml"));
  QString xml;
  cheque.Child(0)->GenerateXML(xml, QString());
  ASSERT_TRUE(FSite->AddXmlPayment(xml));
  ASSERT_TRUE(Generate().isEmpty());
  TZvCartPass pass(*FSite);
  SaveDataScripts(pass);
  ASSERT_TRUE(Has(QStringLiteral("zvsc/data/catalog.php")));
  const QString base = StartShopServer();

  QJsonArray lines;
  double expected = 0;
  const TXMLTags products = topic->Item_GetAllItems();
  ASSERT_EQ(products.size(), qsizetype(std::size(rows)));
  for (int i = 0; i < products.size(); ++i) {
    lines.append(QJsonObject{{"pid", topic->ShopItem_GetPUID(products[i])}, {"sub", ""}, {"qty", 2}});
    expected += 2 * rows[i].amount;
  }
  const OrderAnswer placed = PlaceCheckoutOrder(base, lines, TZvPayment::ModeCode(0), QStringLiteral("Cheque"));
  const QJsonObject& answer = placed.Json;
  ASSERT_EQ(placed.Status, 200) << placed.Body.toStdString();
  ASSERT_TRUE(answer.value("ok").toBool()) << placed.Body.toStdString();
  EXPECT_DOUBLE_EQ(answer.value("subtotal").toDouble(), expected);
  EXPECT_DOUBLE_EQ(answer.value("total").toDouble(), expected);
}

} // namespace

} // namespace test_uzvPricesCharged
