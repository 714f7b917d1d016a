/*
 * Follows products from the catalogue to the campaign service. QuiplyProductOfItem makes an entry
 * from an item, ToLine and FromLine turn it into a line of text and back, and
 * QuiplyCampaignSections builds JSON rows from such lines. SaveQuiplyProducts and
 * LoadQuiplyProducts keep the lines in a file of the site, and ExportProductsToQuiply sends them,
 * here to a local Python server. The JSON is parsed again by Qt or by Python instead of being
 * compared as a whole text.
 */
#include <gtest/gtest.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QThread>

#include "sDVFiles.h"
#include "sDVIniFile.h"
#include "uzvCampaignExport.h"
#include "uzvProducts2Quiply.h"
#include "uzvServiceLinks.h"
#include "zvQuiplyFixture.h"

namespace test_uzvProducts2Quiply {

using namespace zvtest;

namespace {

class ProductsCampaign : public QuiplyShopTest {
protected:
  // The entries of products 1..n of catalogue "cat1".
  QStringList Entries(TZvSite& site, int n) {
    // The site needs a topic "cat1" with at least n enabled items, as neither is checked here.
    TZvTopic* topic = site.GetTopicFromUID("cat1");
    QStringList lines;
    const TXMLTags items = topic->Item_GetEnabledItems();
    for (int i = 0; i < n; ++i) lines << QuiplyProductOfItem(site, *topic, items[i]).ToLine();
    return lines;
  }
  // The sections are objects separated by commas without an enclosing array, so brackets are added
  // to make a document. After a parse error the test goes on with an empty array, which the
  // callers' size checks catch.
  static QJsonArray ParseSections(const QString& sections) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(("[" + sections + "]").toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << sections.toStdString();
    return doc.array();
  }
  // Passes "python3 -m json.tool" on the text wrapped in "[" and "]".
  void ExpectJsonTool(const QString& sections) {
    // A second parser besides Qt's has to accept the text; an exit code of 0 means it did.
    const QString file = PathOf("sections.json");
    WriteBytes(file, ("[" + sections + "]").toUtf8());
    QString output;
    EXPECT_EQ(RunTool("/usr/bin/python3", {"-m", "json.tool", file}, &output), 0) << output.toStdString();
  }
  QString SevenProducts(bool prices = true) {
    QString items;
    for (int i = 1; i <= 7; ++i) items += Product(QString("R%1").arg(i), QString("Product %1").arg(i), QString::number(i * 10));
    return Catalogue("cat1", "Shop", prices, items);
  }
};

TEST_F(ProductsCampaign, RowsAndBlocksForOneToSixProducts) {
  TZvSite& site = Open(SevenProducts());
  const struct {
    int count;
    // Products per row: up to three share one row, while from four on the rows hold two and an odd
    // last product stands alone, so 5 gives 2, 2, 1.
    QList<int> rows;
  } cases[] = {{1, {1}}, {2, {2}}, {3, {3}}, {4, {2, 2}}, {5, {2, 2, 1}}, {6, {2, 2, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    const QJsonArray rows = ParseSections(QuiplyCampaignSections(site, Entries(site, c.count)));
    ASSERT_EQ(rows.size(), c.rows.size());
    // Runs on across the rows, so a product skipped, repeated or out of order breaks the title
    // check.
    int product = 0;
    for (int r = 0; r < rows.size(); ++r) {
      const QJsonObject row = rows[r].toObject();
      EXPECT_EQ(row.value("id").toString(), QString("zv-product-row-%1").arg(r + 1));
      EXPECT_EQ(row.value("type").toString(), "features");
      EXPECT_EQ(row.value("align").toString(), "center");
      const QJsonArray columns = row.value("columns").toArray();
      ASSERT_EQ(columns.size(), c.rows[r]);
      // Blocks take the products in list order.
      for (const QJsonValue& block : columns)
        EXPECT_TRUE(block.toObject().value("text").toString().startsWith(QString("<h3>Product %1</h3>").arg(++product)));
    }
    EXPECT_EQ(product, c.count);
  }
}

TEST_F(ProductsCampaign, BlocksAreValidJsonWithAwkwardTitles) {
  // Holds what could break an entry or the JSON: quotes, a backslash, the entry's own separator
  // and a tab.
  const QString title = "Say \"hi\" \\ a|b\tc";
  TZvSite& site = Open(Catalogue("cat1", "Shop", true,
                                 Product("A|1", title, "12.5", "m1") + Product("B\\2", "Plain", "3")));
  MakePictureFile("m1");
  QStringList lines = Entries(site, 2);
  // The reference "A|1" contains the separator. Had it split the field, the later ones would have
  // shifted and MediaUid would not be "m1".
  ASSERT_EQ(TZvQuiplyProduct::FromLine(lines[0]).MediaUid, "m1") << lines[0].toStdString();
  // A tab is no HTML whitespace in the stored entry: it goes into the block as it is.
  TZvQuiplyProduct first = TZvQuiplyProduct::FromLine(lines[0]);
  first.Title = title;
  lines[0] = first.ToLine();
  const QString sections = QuiplyCampaignSections(site, lines);
  ExpectJsonTool(sections);
  EXPECT_TRUE(sections.contains("\r\n")) << "line breaks are CR LF";
  // Finds a line feed that follows anything but a carriage return.
  EXPECT_FALSE(sections.contains(QRegularExpression("[^\r]\n")));
  const QJsonObject block = ParseSections(sections)[0].toObject()["columns"].toArray()[0].toObject();
  EXPECT_EQ(block.keys().size(), 4);
  // Members in the service's order.
  const QString text = QuiplyProductBlock(site, lines[0]);
  // The order is checked in the raw text because QJsonObject sorts its keys and loses it.
  EXPECT_LT(text.indexOf("\"text\""), text.indexOf("\"buttonTitle\""));
  EXPECT_LT(text.indexOf("\"buttonTitle\""), text.indexOf("\"imgSrc\""));
  EXPECT_LT(text.indexOf("\"imgSrc\""), text.indexOf("\"imgHref\""));
  // Formatted by the site itself, so the test does not depend on its currency format.
  const QString price = site.FormatSiteCurrency(TZvCurrency::FromDouble(12.5), true);
  // The straight quotes come out as typographic ones, while the backslash, bar and tab are
  // unchanged after parsing.
  EXPECT_EQ(block["text"].toString(), QString::fromUtf8("<h3>Say \u201Chi\u201C \\ a|b\tc</h3><h2>") + price + "</h2>");
  EXPECT_EQ(block["buttonTitle"].toString(), "+");
  EXPECT_EQ(block["imgSrc"].toString(), "https://shop.example/_media/1600/m1.jpg");
  EXPECT_TRUE(block["imgHref"].toString().startsWith("https://shop.example/"));
  EXPECT_GT(block["imgHref"].toString().size(), QString("https://shop.example/").size()) << "the product page's name";
}

TEST_F(ProductsCampaign, PriceHeadingOnlyForAPriceAboveZeroInACatalogueWithPrices) {
  const struct {
    bool prices;
    const char* price;
    // The heading needs both a catalogue with prices and a price above zero: "20" gets one with
    // prices on and none with them off.
    bool heading;
  } cases[] = {{true, "20", true}, {true, "0", false}, {true, "", false}, {false, "20", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.price) + (c.prices ? " with prices" : " without prices"));
    TZvSite& site = Open(Catalogue("cat1", "Shop", c.prices, Product("R1", "Bread", c.price)));
    // A single block is a complete JSON object, so it is parsed without added brackets.
    const QJsonObject block = QJsonDocument::fromJson(QuiplyProductBlock(site, Entries(site, 1)[0]).toUtf8()).object();
    EXPECT_EQ(block["text"].toString().contains("<h2>"), c.heading) << block["text"].toString().toStdString();
    // Without a picture the picture address is empty.
    EXPECT_TRUE(block.contains("imgSrc"));
    EXPECT_EQ(block["imgSrc"].toString(), "");
  }
}

TEST_F(ProductsCampaign, EntryFieldsSurviveTheirSeparatorQuotesAndBackslashes) {
  Open(Catalogue("cat1", "Shop", true, Product("R1", "x", "1")));
  // Besides the separator itself, "ends with\" matters: its backslash stands right before the
  // separator that follows the field.
  const QStringList texts = {"a|b", "say \"hi\"", "\"quoted\"", "back\\slash", "ends with\\", "\\\"", "tab\there", "", "plain"};
  for (const QString& t : texts) {
    SCOPED_TRACE(t.toStdString());
    TZvQuiplyProduct p;
    p.TopicUid = "cat1";
    p.Ref = t;
    p.Title = t;
    p.Description = t + " more";
    p.Price = "1(2)";
    p.MediaUid = "m|1";
    p.PicturePath = "/pics/a|b.png";
    const TZvQuiplyProduct back = TZvQuiplyProduct::FromLine(p.ToLine());
    EXPECT_EQ(back.Ref, t);
    EXPECT_EQ(back.Title, t);
    // The outer blanks of a description are lost on the way: for the empty text " more" goes in
    // and "more" comes back.
    EXPECT_EQ(back.Description, QString(t + " more").trimmed());
    EXPECT_EQ(back.Price, "1(2)");
    // The plain price is the part before the bracket, "1" out of "1(2)".
    EXPECT_EQ(back.PlainPrice(), "1");
    EXPECT_EQ(back.MediaUid, "m|1");
    EXPECT_EQ(back.PicturePath, "/pics/a|b.png");
  }
  // Through the file too.
  const QString title = "Cup | \"Big\" \\ one";
  TZvSite& shop = Open(Catalogue("cat1", "Shop", true, Product("R1", title, "1")));
  ASSERT_TRUE(SaveQuiplyProducts(shop, Entries(shop, 1)));
  // The file begins with the UTF-8 byte order mark.
  EXPECT_TRUE(ReadBytes(QuiplyProductsFile(shop)).startsWith("\xEF\xBB\xBF"));
  QStringList lines;
  ASSERT_TRUE(LoadQuiplyProducts(shop, lines));
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(TZvQuiplyProduct::FromLine(lines[0]).Title, title);
}

TEST_F(ProductsCampaign, EntriesOfDeletedItemsOrTopicsAreDroppedWhenRead) {
  // The second product has no stored reference: it is known by its default one.
  TZvSite& site = Open(Catalogue("cat1", "Shop", true, Product("R1", "One", "1") + Product("", "Two", "2") + Product("R3", "Three", "3")) +
                       Catalogue("cat2", "Other", true, Product("Q1", "Other", "1")));
  QStringList lines = Entries(site, 3);
  // The item has no reference, yet its entry gets one; without it the entry could not be matched
  // to its item when read.
  EXPECT_FALSE(TZvQuiplyProduct::FromLine(lines[1]).Ref.isEmpty());
  lines << QuiplyProductOfItem(site, *site.GetTopicFromUID("cat2"), site.GetTopicFromUID("cat2")->Item_GetEnabledItems()[0]).ToLine();
  ASSERT_TRUE(SaveQuiplyProducts(site, lines));
  QStringList read;
  ASSERT_TRUE(LoadQuiplyProducts(site, read));
  // While the items exist, reading changes neither the entries nor their order.
  EXPECT_EQ(read, lines);

  TZvTopic* cat1 = site.GetTopicFromUID("cat1");
  // Index 2 is R3. With the one item of "cat2" deleted as well, the entries of "One" and "Two"
  // remain, the first two lines.
  ASSERT_TRUE(cat1->Item_Delete(cat1->Item_GetAllItems()[2]));
  ASSERT_TRUE(site.GetTopicFromUID("cat2")->Item_Delete(site.GetTopicFromUID("cat2")->Item_GetAllItems()[0]));
  ASSERT_TRUE(LoadQuiplyProducts(site, read));
  EXPECT_EQ(read, lines.mid(0, 2));

  // No file: no entries and no error.
  QFile::remove(QuiplyProductsFile(site));
  // read still holds two entries from the last load, so an empty result shows that the list is
  // cleared.
  ASSERT_TRUE(LoadQuiplyProducts(site, read));
  EXPECT_TRUE(read.isEmpty());
}

TEST_F(ProductsCampaign, ExportSendsTheRowsToTheCampaignService) {
  zvtest::NeedPeer("python3");
  TZvSite& site = Open(SevenProducts());
  const QString script = Fixture("http/campaign_service.py"), store = PathOf("posted.json");
  const int port = FreePort();
  const QString service = QString("http://127.0.0.1:%1").arg(port);
  // Written before the export, which takes the service's address from this file.
  WriteBytes(MakerOptionsFile(), ("[Quiply]\r\nCampaignServiceUrl=" + service + "\r\n").toUtf8());
  QProcess server;
  // The script gets the word PORT inside the builder address; the address opened in the end
  // carries the real port.
  server.start("/usr/bin/python3", {script, QString::number(port), store, "http://127.0.0.1:PORT/builder/7"});
  ASSERT_TRUE(server.waitForStarted());
  // Waits for the server to accept connections, for about a minute at most (2400 times 25 ms), and
  // stops at the first success.
  for (int i = 0; i < 2400 && !Accepts(port); ++i) QThread::msleep(25);
  QStringList opened;
  // The opener is shared by the whole program and the replacement refers to a local list. It must
  // be put back before the test can end, so no ASSERT may stand between the two assignments.
  const auto saved = TZvCampaignExport::UrlOpener();
  TZvCampaignExport::UrlOpener() = [&opened](const QString& url) {
    opened << url;
    return true;
  };
  ExportProductsToQuiply(site, Entries(site, 5));
  TZvCampaignExport::UrlOpener() = saved;
  server.kill();
  server.waitForFinished();

  EXPECT_EQ(opened, QStringList{service + "/builder/7"});
  QString output;
  EXPECT_EQ(RunTool("/usr/bin/python3", {"-m", "json.tool", store}, &output), 0) << output.toStdString();
  const QJsonArray sections = QJsonDocument::fromJson(ReadBytes(store)).object()["messageData"].toObject()["sections"].toArray();
  // Five products make rows of 2, 2 and 1, so the third row holds Product 5 alone.
  ASSERT_EQ(sections.size(), 3);
  EXPECT_EQ(sections[2].toObject()["columns"].toArray().size(), 1);
  EXPECT_TRUE(sections[2].toObject()["columns"].toArray()[0].toObject()["text"].toString().startsWith("<h3>Product 5</h3>"));
}

} // namespace

} // namespace test_uzvProducts2Quiply
