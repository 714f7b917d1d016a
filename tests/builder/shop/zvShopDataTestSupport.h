// A shop with a fixture catalogue for the data script, the catalogue search and the price
// list: a priced catalogue with a cart (a product with variants and odd names, an item whose
// price does not read, a service, a file product with variants, an item with ordering off)
// and a catalogue without prices; two taxes, one applied automatically.
#pragma once

#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvShopTestSupport.h"

namespace zvtest {

// Builds in memory a site whose shop data covers readable and unreadable values, so tests can
// generate scripts from it and look for what was kept or dropped. Small helpers produce item XML
// and attach it to the site's own XML tree, and the catalogue builder joins them into two topics
// plus the taxes. A test calls the builder first, since the product id lookup goes through the
// topic pointer it sets. The free function at the end runs node code on a file and hands back what
// it printed.
class ShopDataTest : public ShopScriptTest {
protected:
  // The texts go in as raw XML, so callers write & and quotes as entities. One arg call with all
  // four values fills the places in a single pass, so a % sequence inside a title is not replaced
  // again.
  static QString Item(const QString& uid, const QString& title, const QString& shopinfo, const QString& text = QString()) {
    return QStringLiteral("<item uid = \"%1\"><brickvals><brickval uid = \"b%1\"><title>%2</title><text>%4</text>"
                          "</brickval></brickvals><shopinfo>%3</shopinfo></item>")
        .arg(uid, title, shopinfo, text);
  }
  static QString Uid(char c) { return QString(32, QLatin1Char(c)); }

  // The element is filled before the topic is built on it, and the root tag of the XML is the
  // topic itself.
  TZvTopic* AddTopic(const QString& xml) {
    TXMLTag* element = FSite->XMLData()->FindTag(QStringLiteral("site.topics"), true)->AddChild(QStringLiteral("topic"));
    element->ParseXML(xml);
    auto* topic = new TZvTopic(FSite.get(), element, false);
    FSite->TopicList()->Add(topic);
    return topic;
  }
  void AddSiteXml(const QString& path, const QString& xml) {
    FSite->XMLData()->FindTag(path, true)->ParseXML(xml);
  }

  // Call once per test: another call would add both topics again.
  void MakeCatalogue() {
    // Shared by the mug, the broken item and the ebook. Red changes only the price (1,5 with a
    // comma), Blue only the weight (0.1 with a point).
    const QString variants =
        QStringLiteral("<subitems_defs><subitem_def id = \"co\" name = \"Colour\"><values>"
                       "<value id = \"01\" name = \"Red\"><poffset>1,5</poffset><images>2</images></value>"
                       "<value id = \"02\" name = \"Blue &quot;sky&quot;\"><woffset>0.1</woffset></value>"
                       "</values></subitem_def></subitems_defs>");
    // Mixes decimal commas and points, and adds a quantity step "x:1" whose count is no number.
    // The reference ends in one backslash, which would escape a closing quote if written unescaped
    // into a script. The tax flags are the reverse of the taxes' own autoapply values: VAT001 is 0
    // here and 1 there.
    const QString mug =
        QStringLiteral("<price>12,50</price><reference>MUG-1\\</reference><taxes>VAT001=0,ECO001=1</taxes>"
                       "<prices_qty>5:11.50;10:10,00;x:1</prices_qty><pqtemax>0</pqtemax><shippingweight>0,3</shippingweight>"
                       "<stockstatus>instock</stockstatus><quantity>7</quantity><summary>A fine mug</summary>") +
        variants +
        QStringLiteral("<subitems><subitem co = \"01\"><reference>MUG-R</reference><price>13</price><quantity>4</quantity>"
                       "</subitem><subitem co = \"02\"><reference>MUG-B</reference><quantity>abc</quantity>"
                       "<shippingweight>zz</shippingweight></subitem></subitems>");
    // The disabled item is spelled out because Item() cannot set the enabled attribute; its arg
    // applies to that literal alone. Markers such as BROKEN-REF and HIDDEN-REF occur once, so a
    // search of the output shows whether an item got through.
    const QString items =
        Item(Uid('a'), QStringLiteral("Mug &quot;big&quot; \\"), mug, QStringLiteral("Hot &amp; cold")) +
        Item(Uid('b'), QStringLiteral("Broken"),
             QStringLiteral("<price>abc</price><reference>BROKEN-REF</reference><summary>BROKENSUMMARY</summary>") +
                 variants) +
        Item(Uid('c'), QStringLiteral("Repair"),
             QStringLiteral("<ptype>service</ptype><price>30</price><shippingweight>2</shippingweight><pshipcst>5</pshipcst>"
                            "<quantity>3</quantity>")) +
        Item(Uid('d'), QStringLiteral("Ebook"),
             QStringLiteral("<ptype>file</ptype><price>9.99</price><dlfile><dst>book.pdf</dst></dlfile>"
                            "<pexcnt>FR;BE</pexcnt><pqtemax>5</pqtemax>") +
                 variants) +
        QStringLiteral("<item uid = \"%1\" enabled = \"no\"><brickvals><brickval><title>Hidden</title></brickval>"
                       "</brickvals><shopinfo><price>1</price><reference>HIDDEN-REF</reference></shopinfo></item>")
            .arg(Uid('z')) +
        Item(Uid('e'), QStringLiteral("Old lamp"),
             QStringLiteral("<price>20</price><disable_order>1</disable_order><pqtemax>3</pqtemax><quantity>8</quantity>"));
    FShop = AddTopic(QStringLiteral("<topic type = \"catalogue\" uid = \"shop0001\"><general><name>Shop \"one\"</name>"
                                    "<useprice>1</useprice><usecart>1</usecart></general><data><items>") +
                     items + QStringLiteral("</items></data></topic>"));
    // The poster has a price of 9, but its topic sets neither useprice nor usecart.
    FPosters = AddTopic(QStringLiteral("<topic type = \"catalogue\" uid = \"post0001\"><general><name>Posters</name></general>"
                                       "<data><items>") +
                        Item(Uid('f'), QStringLiteral("Poster"), QStringLiteral("<price>9</price>")) +
                        QStringLiteral("</items></data></topic>"));
    // Each zones line is places=rate, so FR and BE share 20 and DE has 19; the VAT list also ends
    // with a line break, leaving an empty last line.
    AddSiteXml(QStringLiteral("site.shopcart.taxes"),
               QStringLiteral("<taxes><tax><uid>VAT001</uid><name>VAT</name><label>VAT {RATE} %</label><type>rate</type>"
                              "<autoapply>1</autoapply><zones>FR;BE=20\r\nDE=19\r\n</zones></tax>"
                              "<tax><uid>ECO001</uid><name>Eco</name><label>Eco</label><type>fixed</type>"
                              "<autoapply>0</autoapply><zones>FR=0.5</zones></tax></taxes>"));
    FSite->SetSE_Type(QStringLiteral("catalog"));
  }
  // The product id of the item whose uid is made of c.
  QString Id(char c) const {
    for (TXMLTag* item : FShop->Item_GetAllItems())
      if (item->GetAttr(QStringLiteral("uid")) == Uid(c)) return FShop->ShopItem_GetPUID(item);
    // Also the answer for 'f', which belongs to the posters and not to the shop searched here.
    return QString();
  }

  // Null until MakeCatalogue() has run; Id() uses it unchecked.
  TZvTopic* FShop = nullptr;
  TZvTopic* FPosters = nullptr;
};

// Runs a node script on a file; its standard output (and errors).
inline QString NodeOutput(const QString& code, const QString& file) {
  QString out;
  // With -e, node passes the file as process.argv[1]. The exit code is not returned, so callers
  // judge by the text.
  RunTool(QStringLiteral("node"), {QStringLiteral("-e"), code, file}, &out);
  return out;
}

} // namespace zvtest
