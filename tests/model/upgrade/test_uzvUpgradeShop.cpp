/*
 * Opens small hand-written site documents of old versions and checks what the shop upgrade makes
 * of their shipping, payment and related-product data. The version written into the document
 * decides which steps run while the site object is constructed, so files and templates a step
 * reads must be on disk before that. Some tests also call a conversion themselves, which lets them
 * see its return value or its effect on a second run. The second fixture adds payment templates
 * and writers for the old payment files.
 */
#include "sDVFiles.h"
#include "uzvPayment.h"
#include "uzvTopic.h"
#include "uzvUpgradeShop.h"
#include "zvPaymentTestSupport.h"
#include "zvSiteTestSupport.h"

namespace test_uzvUpgradeShop {

using zvtest::SiteTest;

namespace {

// Gives the tests a site of a chosen version whose upgrade has already run when they receive it.
class UpgradeShopTest : public SiteTest {
protected:
  // Writes a UTF-8 site14.xml and constructs the site from it, which is where the upgrade happens.
  // The general and rest texts are pasted in as raw XML: general goes inside the general tag after
  // the version, rest between that tag and an empty topics tag. Both must be well formed, with
  // special characters already escaped. Use a different name for each site of a test, since a
  // repeated name overwrites the earlier document.
  std::unique_ptr<TZvSite> OpenOldSite(const QString& name, const QString& version, const QString& general,
                                       const QString& rest = {}) const {
    const QString dir = PathOf("sites/" + name) + "/";
    QDir().mkpath(dir);
    SaveTextFileUTF8(dir + "site14.xml",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<site><general><zvversion>" + version +
                         "</zvversion>" + general + "</general>" + rest + "<topics/></site>",
                     true);
    return std::make_unique<TZvSite>(dir + "site14.xml", true);
  }
};

TEST_F(UpgradeShopTest, FlatShippingBecomesAShipmentMode) {
  // Two price pairs before a 0/0 pair; no weight pairs.
  auto site = OpenOldSite("flat", "3.1.0.0",
                          "<fixedshippinglimit1>10</fixedshippinglimit1><fixedshippingamount1>5</fixedshippingamount1>"
                          "<fixedshippinglimit2>20</fixedshippinglimit2><fixedshippingamount2>3</fixedshippingamount2>"
                          "<fixedshippinglimit3>0</fixedshippinglimit3><fixedshippingamount3>0.0</fixedshippingamount3>"
                          "<shippingmethod>price</shippingmethod>");
  const TXMLParser& doc = *site->XMLData();
  // The 0/0 pair that ends the list has to go together with the real pairs, so amount 3 is among
  // the names checked.
  for (const char* gone : {"site.general.fixedshippinglimit1", "site.general.fixedshippingamount3",
                           "site.general.shippingmethod"})
    EXPECT_FALSE(doc.FindTag(gone)) << gone;
  const TXMLTag* mode = doc.FindTag("site.shopcart.shipments.shipment");
  ASSERT_TRUE(mode);
  EXPECT_EQ(mode->GetAttr("used"), "yes");
  EXPECT_EQ(mode->ReadString("name"), "Shipment");
  // The old settings contain no uid, so its length is checked and not its value.
  EXPECT_EQ(mode->ReadString("uid").size(), 5);
  EXPECT_EQ(mode->ReadString("mode"), "order");
  EXPECT_EQ(mode->ReadString("iconfilename"), "icon.dm.box.png");
  EXPECT_EQ(mode->ReadString("shipping_zones.shipping_zone.zonename"), "Default shipment");
  // The flat settings knew no countries, so the one zone covers the site's whole country list.
  EXPECT_EQ(mode->ReadString("shipping_zones.shipping_zone.zones"), site->GetSC_CountryList());
  // Pairs are read until the 0/0 pair and listed from the highest limit down as limit:amount. Here
  // 10 with 5 and 20 with 3 give 20:3/10:5.
  EXPECT_EQ(mode->ReadString("shipping_zones.shipping_zone.ratesA.values"), "20:3/10:5");
  // Without weight pairs the zone gets no weight tag at all, not an empty one.
  EXPECT_FALSE(mode->FindTag("shipping_zones.shipping_zone.ratesW"));
  EXPECT_FALSE(QFileInfo::exists(site->DirData() + "_shipments"));
}

TEST_F(UpgradeShopTest, OldShipmentsFileKeepsItsZones) {
  const QString dir = PathOf("sites/file") + "/";
  // The old file must exist before the site is opened, because the upgrade reads it during
  // construction. Its two shipments end up as two zones of a single shipment mode.
  QDir().mkpath(dir + "Data/_shipments");
  SaveTextFileAnsi(dir + "Data/_shipments/shipments.xml",
                   "<?xml version=\"1.0\" encoding=\"\" ?>\r\n<shipments><shipment used=\"yes\"><name>$ZV-OrderID</name>"
                   "<countries>FR BE</countries><weight_limits><limit><value>1.5</value><amount>4</amount></limit>"
                   "</weight_limits></shipment><shipment><name>B</name></shipment></shipments>\r\n");
  // Counts of zero: no file would be written, and the flat settings go all the same.
  auto site = OpenOldSite("file", "3.0.0.0",
                          "<fixedshippinglimitcount>0</fixedshippinglimitcount><weightshippinglimitcount>0</weightshippinglimitcount>");
  const TXMLTag* zones = site->XMLData()->FindTag("site.shopcart.shipments.shipment.shipping_zones");
  ASSERT_TRUE(zones);
  ASSERT_EQ(zones->Count(), 2);
  // Old placeholders are translated on the way, $ZV-OrderID to {OrderID}. The country list changes
  // its separator from a space to a semicolon, and the weight limit 1.5 with amount 4 becomes
  // 1.5:4.
  EXPECT_EQ(zones->Child(0)->ReadString("zonename"), "{OrderID}");
  EXPECT_EQ(zones->Child(0)->ReadString("zones"), "FR;BE");
  EXPECT_EQ(zones->Child(0)->ReadString("ratesW.values"), "1.5:4");
  // The second shipment had no used attribute and its zone gets none, so the upgrade does not
  // switch it on by itself.
  EXPECT_EQ(zones->Child(1)->GetAttr("used"), "");
  EXPECT_FALSE(site->XMLData()->FindTag("site.general.fixedshippinglimitcount"));
}

TEST_F(UpgradeShopTest, PayPalButtonShapeRepairedOnlyBeforeBuild964) {
  const QString payments =
      "<shopcart><payments><payment><fields><field name=\"btn_pp_pill\"><value>x</value></field></fields></payment>"
      "<payment><fields><field name=\"btn_pp_pill\"><value>y</value></field></fields></payment></payments></shopcart>";
  // Build 963 is the last one repaired: the value x, which is neither 0 nor 1, is reset to 0.
  // Build 964 below differs by one and leaves the same value alone, so the limit is exact.
  auto repaired = OpenOldSite("pp1", "12.1.4.963", "", payments);
  const TXMLTag* list = repaired->XMLData()->FindTag("site.shopcart.payments");
  EXPECT_EQ(list->Child(0)->ReadString("fields.field.value"), "0");
  EXPECT_EQ(list->Child(1)->ReadString("fields.field.value"), "y"); // only the first mode
  auto kept = OpenOldSite("pp2", "12.1.4.964", "", payments);
  EXPECT_EQ(kept->XMLData()->ReadString("site.shopcart.payments.payment.fields.field.value"), "x");
}

} // namespace

namespace {

// The replacement takes and returns XML as text. It changes a tag inside the named field and
// nowhere else; an unknown field, or a tag the field lacks, leaves the text as it was, with
// nothing inserted.
TEST(UpgradeShopTexts, PaymentFieldTagReplacement) {
  const QString text = "\t\t\t<field name = \"a\">\r\n\t\t\t\t<var_label>Old</var_label>\r\n\t\t\t</field>\r\n"
                       "\t\t\t<field name = \"b\">\r\n\t\t\t\t<var_label>B</var_label>\r\n\t\t\t</field>";
  // QString::replace edits in place, so the expected text is made from a copy. "Old" occurs once
  // in it, which makes it exactly the label of field a.
  EXPECT_EQ(SetPaymentFieldTag(text, "a", "var_label", "New"),
            QString(text).replace("Old", "New"));
  EXPECT_EQ(SetPaymentFieldTag(text, "c", "var_label", "New"), text);
  EXPECT_EQ(SetPaymentFieldTag(text, "a", "var_desc", "New"), text);
}

TEST_F(UpgradeShopTest, PayPal100BecomesVersion200) {
  QDir().mkpath(ShopcartDir());
  // Labels and descriptions of the new fields come from this English template, which therefore has
  // to be in the shop folder before the site is opened.
  SaveTextFileUTF8(ShopcartDir() + "pm.paypal-en.xml",
                   "<?xml version=\"1.0\"?><payment><fields>"
                   "<field name=\"merchant_2\"><var_label>Client ID</var_label><var_desc>From PayPal</var_desc></field>"
                   "<field name=\"merchant_3\"><var_label>Sandbox ID</var_label><var_desc>For tests</var_desc></field>"
                   "<field name=\"upload_version\"><var_label>Checkout</var_label></field>"
                   "<field name=\"use_shipping\"><var_label>Shipping</var_label></field>"
                   "<field name=\"btn_pp_pill\"><var_label>Pill</var_label></field>"
                   "<field name=\"btn_pp_color\"><var_label>Colour</var_label></field></fields></payment>",
                   false);
  // The old mode has one field to keep before the rebuilt ones, merchant_2 in its old optional and
  // unused form, and one field to keep after them, so the result also shows where new fields are
  // inserted.
  const QString payments =
      "<shopcart><payments><payment><name>PayPal</name><version>1.00</version><fields>"
      "<field name=\"merchant_1\"><value>me@example.com</value></field>"
      "<field name=\"merchant_2\" required=\"no\" used=\"no\"><value>x</value></field>"
      "<field name=\"url_1\"><value>ok.html</value></field></fields></payment></payments></shopcart>";
  auto site = OpenOldSite("pp100", "14.2.0.1", "", payments);
  QString xml;
  site->XMLData()->FindTag("site.shopcart.payments")->GenerateXML(xml);
  // The new fields stand where merchant_2 was, between merchant_1 and url_1. Labels and
  // descriptions are the template's, and a field without a description there gets an empty tag.
  // Tabs, variable names, types and defaults are not in this template and come from the upgrade
  // itself. merchant_2 becomes required and loses its old value x and its used attribute.
  // merchant_1 and url_1 have no entry in this template and stay as they were.
  const QString expected =
      "\r\n<payments>\r\n\t<payment>\r\n\t\t<name>PayPal</name>\r\n\t\t<version>2.00</version>\r\n\t\t<fields>"
      "\r\n\t\t\t<field name = \"merchant_1\">\r\n\t\t\t\t<value>me@example.com</value>\r\n\t\t\t</field>"
      "\r\n\t\t\t<field name = \"merchant_2\" required = \"yes\">\r\n\t\t\t\t<tab>Merchant account</tab>"
      "\r\n\t\t\t\t<var_name>PW_PAYPAL_CLIENT_ID</var_name>\r\n\t\t\t\t<var_type>edit</var_type>"
      "\r\n\t\t\t\t<var_label>Client ID</var_label>\r\n\t\t\t\t<var_desc>From PayPal</var_desc>\r\n\t\t\t\t<value/>"
      "\r\n\t\t\t</field>"
      "\r\n\t\t\t<field name = \"merchant_3\" required = \"no\">\r\n\t\t\t\t<tab>Merchant account</tab>"
      "\r\n\t\t\t\t<var_name>PW_PAYPAL_SANDBOX_CLIENT_ID</var_name>\r\n\t\t\t\t<var_type>edit</var_type>"
      "\r\n\t\t\t\t<var_label>Sandbox ID</var_label>\r\n\t\t\t\t<var_desc>For tests</var_desc>\r\n\t\t\t\t<value/>"
      "\r\n\t\t\t</field>"
      "\r\n\t\t\t<field name = \"upload_version\">\r\n\t\t\t\t<tab>Payment details</tab>"
      "\r\n\t\t\t\t<var_name>PW_PAYPAL_CHECKOUT</var_name>\r\n\t\t\t\t<var_type>checkbox[0|1]</var_type>"
      "\r\n\t\t\t\t<var_label>Checkout</var_label>\r\n\t\t\t\t<var_desc/>\r\n\t\t\t\t<value>0</value>\r\n\t\t\t</field>"
      "\r\n\t\t\t<field name = \"use_shipping\">\r\n\t\t\t\t<tab>Payment details</tab>"
      "\r\n\t\t\t\t<var_name>PW_PAYPAL_USE_SHIPPING</var_name>\r\n\t\t\t\t<var_type>checkbox[0|1]</var_type>"
      "\r\n\t\t\t\t<var_label>Shipping</var_label>\r\n\t\t\t\t<var_desc/>\r\n\t\t\t\t<value>1</value>\r\n\t\t\t</field>"
      "\r\n\t\t\t<field name = \"btn_pp_pill\">\r\n\t\t\t\t<tab>Payment details</tab>"
      "\r\n\t\t\t\t<var_name>PW_PAYPAL_BTN_PILL</var_name>\r\n\t\t\t\t<var_type>checkbox[0|1]</var_type>"
      "\r\n\t\t\t\t<var_label>Pill</var_label>\r\n\t\t\t\t<var_desc/>\r\n\t\t\t\t<value>0</value>\r\n\t\t\t</field>"
      "\r\n\t\t\t<field name = \"btn_pp_color\">\r\n\t\t\t\t<tab>Payment details</tab>"
      "\r\n\t\t\t\t<var_name>PW_PAYPAL_BTN_COLOR</var_name>\r\n\t\t\t\t<var_type>combobox</var_type>"
      "\r\n\t\t\t\t<var_label>Colour</var_label>\r\n\t\t\t\t<var_desc/>"
      "\r\n\t\t\t\t<var_list>gold|blue|silver|black|white</var_list>\r\n\t\t\t\t<value>gold</value>\r\n\t\t\t</field>"
      "\r\n\t\t\t<field name = \"url_1\">\r\n\t\t\t\t<value>ok.html</value>\r\n\t\t\t</field>"
      "\r\n\t\t</fields>\r\n\t</payment>\r\n</payments>";
  // Compared as std::string, so that gtest prints a readable difference of this long text.
  EXPECT_EQ(xml.toStdString(), expected.toStdString());
  // A mode already at 2.00 is left alone the next time.
  site->XMLData()->FindTag("site.shopcart.payments")->GenerateXML(xml = QString());
  // xml was emptied and filled anew just above, so it holds the state after the first upgrade,
  // which a second run must not change.
  ZvUpgradePayPal100(*site);
  QString again;
  site->XMLData()->FindTag("site.shopcart.payments")->GenerateXML(again);
  EXPECT_EQ(again, xml);
}

} // namespace

namespace {

TEST_F(UpgradeShopTest, RelatedProductRulesUseProductIdentities) {
  const QString topic =
      "<topics><topic type=\"catalogue\" uid=\"cat00001\"><general><index>0</index><useprice>1</useprice><usecart>1</usecart>"
      "</general><data><items>"
      "<item uid=\"0123456789abcdef0123456789abcdef\"><shopinfo><reference>R1</reference></shopinfo></item>"
      "<item uid=\"fedcba9876543210fedcba9876543210\"><shopinfo><reference>R2</reference></shopinfo></item>"
      "</items></data></topic></topics>";
  // A rule names a product by its reference and lists related ones between slashes; {CRLF}
  // separates the rules in the stored text. R1 and R2 exist in the catalogue above, R9 does not.
  const QString shop = "<shopcart><relproducts><rules>R1=/R2/{CRLF}R9=/R1/</rules></relproducts></shopcart>";
  // The text passed as rest brings its own topics tag, which stands before the empty one the
  // helper adds. The count check below guards that its topic was really read.
  auto site = OpenOldSite("rel", "6.0.0.1", "", shop + topic);
  ASSERT_GT(site->TopicList()->Count(), 0);
  TZvTopic* cat = site->TopicList()->Topic(0);
  TXMLTag* items = cat->XMLData()->FindTag("data.items");
  // The identities are asked from the topic, so the test does not depend on how they are put
  // together from the item.
  const QString p1 = cat->ShopItem_GetPUID(items->Child(0));
  const QString p2 = cat->ShopItem_GetPUID(items->Child(1));
  // Known references are replaced on both sides of the equals sign, the unknown R9 stays as text,
  // and the {CRLF} marker becomes a real line end.
  EXPECT_EQ(site->XMLData()->ReadString("site.shopcart.relproducts.relations"),
            p1 + "=/" + p2 + "/\r\nR9=/" + p1 + "/");
  EXPECT_FALSE(site->XMLData()->FindTag("site.shopcart.relproducts.rules"));
  // Other versions leave the rules alone.
  auto seven = OpenOldSite("rel7", "7.0.0.1", "", shop + topic);
  EXPECT_TRUE(seven->XMLData()->FindTag("site.shopcart.relproducts.rules"));
}

} // namespace

namespace {

// Old payment files of version 3 and the payment files of version 4.
class PaymentUpgradeTest : public UpgradeShopTest {
protected:
  void SetUp() override {
    UpgradeShopTest::SetUp();
    // The conversions rebuild payment modes from these templates, so they must be installed before
    // a test opens a site or converts files.
    zvtest::InstallPaymentTemplates();
  }
  // An old payment file of version 3 in the site folder <name>, written in the ANSI code page.
  void WriteOldPayment(const QString& name, int n, const QString& elements) const {
    const QString dir = PathOf("sites/" + name) + "/Data/_payments/";
    QDir().mkpath(dir);
    // The number in the file name matters: the conversion walks the numbers from 0 upwards, and
    // the new file keeps the number of the old one. A failed ASSERT leaves this helper alone and
    // not the calling test, which then runs on without the file.
    ASSERT_TRUE(SaveTextFileAnsi(dir + "payment-" + QString::number(n) + ".xml",
                                 "<?xml version=\"1.0\" encoding=\"\" ?>\r\n<payment>" + elements + "</payment>\r\n"));
  }
  // A payment file of version 4 in the payments folder of the site folder <name>.
  void WritePaymentFile(const QString& name, const QString& file, const QString& xml) const {
    const QString dir = PathOf("sites/" + name) + "/Data/_shopcart/payments/";
    QDir().mkpath(dir);
    ASSERT_TRUE(SaveTextFileUTF8(dir + file, xml, true));
  }
  // Lists the names in document order, so that one comparison covers both the order and the
  // completeness of the modes.
  static QStringList Names(const TZvSite& site) {
    QStringList names;
    for (const TXMLTag* payment : site.GetXmlPayments()) names << payment->ReadString("name");
    return names;
  }
};

TEST_F(PaymentUpgradeTest, OldPaymentFilesRebuiltFromTemplates) {
  // No old payment file exists at this point, so opening converts nothing, and the direct call
  // below does the whole work and returns its count.
  auto site = OpenOldSite("v3pay", "14.3.0.1", "");
  // The old PayPal file carries no account; this address is what ends up in its merchant_1 field.
  site->SetOrderFormEmail("shop@example.com");
  const QString chequeTitle = QString::fromUtf8("Paiement par chèque");
  WriteOldPayment("v3pay", 0, "<script_type>none</script_type><title>" + chequeTitle +
                                  "</title><text>Envoyez $ZV-OrderAmount</text>");
  // Only the type "none" chooses by title.
  WriteOldPayment("v3pay", 1, QString::fromUtf8("<title>Chèque</title><text>t</text>"));
  // Return addresses lose their leading ../ and the first remaining slash becomes a backslash,
  // while later ones stay: ../a/b/c.html gives a\b/c.html.
  WriteOldPayment("v3pay", 2,
                  "<script_type>paypal</script_type><title>PayPal $ZV-OrderID</title><return_url_ok>../merci/fin.html"
                  "</return_url_ok><return_url_cancel>../a/b/c.html</return_url_cancel><paypal><cart_preview>1"
                  "</cart_preview><button_tooltip>Payer</button_tooltip></paypal>");
  // This script is stored escaped, with its form tags in capitals. The file gives a field name for
  // the order number but none for the amount.
  WriteOldPayment("v3pay", 3,
                  "<script_type>custom</script_type><title>Own</title><text>Pay</text><orderid_field_name>oid"
                  "</orderid_field_name><script>&lt;FORM action=&quot;x&quot;&gt;&lt;input name=&quot;a&quot;&gt;"
                  "&lt;/FORM&gt;</script>");
  // There is no title here, so the text decides, and its "Virement" leads to the WIRE template.
  WriteOldPayment("v3pay", 4, "<script_type>none</script_type><text>Virement bancaire</text>");
  WriteOldPayment("v3pay", 5, "<script_type>none</script_type><title>Cash</title>");
  // Number 6 is missing, and the conversion stops at the first gap, so this file is not reached.
  WriteOldPayment("v3pay", 7, "<script_type>none</script_type><title>After a gap</title>");

  EXPECT_EQ(ZvUpgradeOldPaymentFiles(*site), 1); // one script of the user's own

  const struct {
    const char* name;
    const char* description;
  } modes[] = {{"CHECK", ""}, {"CUSTOM", "Chèque"}, {"PayPal", "PayPal {OrderID}"}, {"CUSTOM", "Own"}, {"WIRE", ""},
               {"CASH", "Cash"}};
  for (int n = 0; n < 6; ++n) {
    const QString file = site->DirPayments() + "payment-" + QString::number(n) + ".xml";
    ASSERT_TRUE(QFileInfo::exists(file)) << n;
    // The old files were in the ANSI code page; the new ones must start with the UTF-8 byte order
    // mark.
    EXPECT_TRUE(zvtest::ReadBytes(file).startsWith("\xEF\xBB\xBF")) << n;
    const TZvPayment mode(file);
    EXPECT_EQ(mode.GetInternalName(), modes[n].name) << n;
    // The table holds no description for mode 0; its full title is compared separately below.
    if (n != 0) {
      EXPECT_EQ(mode.GetDescription(), modes[n].description) << n;
    }
    EXPECT_FALSE(QFileInfo::exists(site->DirData() + "_payments/payment-" + QString::number(n) + ".xml")) << n;
  }
  const TZvPayment cheque(site->DirPayments() + "payment-0.xml");
  EXPECT_EQ(cheque.GetDescription(), chequeTitle);
  EXPECT_EQ(cheque.GetInstructions(), "Envoyez {OrderTotal}");

  const TZvPayment paypal(site->DirPayments() + "payment-2.xml");
  const struct {
    const char* field;
    const char* value;
  } fields[] = {{"merchant_1", "shop@example.com"}, {"upload_sc", "1"},          {"button_text", "Payer"},
                {"url_1", "merci\\fin.html"},       {"url_2", "a\\b/c.html"}, {"currency", "USD"}};
  for (const auto& f : fields) EXPECT_EQ(paypal.GetFieldInfo(f.field, PAYMENT_FIELD_VALUE), f.value) << f.field;

  const TZvPayment custom(site->DirPayments() + "payment-3.xml");
  EXPECT_EQ(custom.GetInstructions(), "Pay");
  // The form comes back with lower-case tags and with two hidden fields inserted before its end:
  // the order number under the old name oid, and the amount under the name "amount", as the old
  // file gave none. The paragraph above the form comes from neither the old text nor the old
  // script.
  EXPECT_EQ(custom.GetUserScriptCode().toStdString(),
            "<p>Pay online</p>\r\n<form action=\"x\"><input name=\"a\"><input type=\"hidden\" name=\"oid\" "
            "value=\"{OrderID}\">\r\n<input type=\"hidden\" name=\"amount\" value=\"{ORDERTOTAL}\">\r\n</form>");

  // With a script of the user's own the old folder stays, with what was not converted.
  EXPECT_TRUE(QFileInfo::exists(site->DirData() + "_payments/payment-7.xml"));
  EXPECT_FALSE(QFileInfo::exists(site->DirPayments() + "payment-7.xml"));
  // Payment files already there: nothing more is done.
  EXPECT_EQ(ZvUpgradeOldPaymentFiles(*site), 0);
  EXPECT_TRUE(QFileInfo::exists(site->DirData() + "_payments/payment-7.xml"));
}

TEST_F(PaymentUpgradeTest, OldPaymentModesOfAFrenchInterfaceUseEnglishTemplates) {
  // The interface language has to be set before the conversion, which picks its templates and the
  // default currency by it.
  SettingsIni().WriteString("General", "Language", "fr");
  auto site = OpenOldSite("v3fr", "14.3.0.1", "");
  WriteOldPayment("v3fr", 0, "<script_type>none</script_type><title>Virement</title>");
  WriteOldPayment("v3fr", 1, "<script_type>paypal</script_type><title>PayPal</title>");
  EXPECT_EQ(ZvUpgradeOldPaymentFiles(*site), 0);
  EXPECT_EQ(TZvPayment(site->DirPayments() + "payment-0.xml").GetInternalName(), "WIRE");
  const TZvPayment paypal(site->DirPayments() + "payment-1.xml");
  EXPECT_EQ(paypal.GetInternalName(), "PayPal");
  EXPECT_EQ(paypal.GetFieldInfo("currency", PAYMENT_FIELD_VALUE), "EUR"); // the default outside English
  // This old file has no cart_preview, so the cart upload stays off.
  EXPECT_EQ(paypal.GetFieldInfo("upload_sc", PAYMENT_FIELD_VALUE), "0");
  // Nothing of the user's own: the old folder goes.
  EXPECT_FALSE(QFileInfo::exists(site->DirData() + "_payments"));
}

TEST_F(PaymentUpgradeTest, Version3SiteEndsWithItsPaymentModesInTheDocument) {
  // Both files lie in the folder before the site is opened, so the whole chain runs in the
  // constructor: old files become payment files, and these are read into the document.
  WriteOldPayment("v3", 0, QString::fromUtf8("<script_type>none</script_type><title>Chèque</title>"));
  WriteOldPayment("v3", 1, "<script_type>paypal</script_type><return_url_ok>../merci/fin.html</return_url_ok>");
  auto site = OpenOldSite("v3", "3.0.0.0", "");
  EXPECT_EQ(Names(*site), QStringList({"CHECK", "PayPal"}));
  const TZvPayment paypal(site->GetXmlPayments().at(1));
  EXPECT_EQ(paypal.GetFieldInfo("url_1", PAYMENT_FIELD_VALUE), "merci\\fin.html");
  // The payment files written in between are removed once their contents are in the document. The
  // old folder goes too, since neither mode has a script of the user's own.
  EXPECT_EQ(CountPaymentFiles(*site), 0);
  EXPECT_FALSE(QFileInfo::exists(site->DirData() + "_payments"));
}

TEST_F(PaymentUpgradeTest, PaymentFilesImportedInOrderAndRemoved) {
  // %1 is the name and %2 the instructions. Both are pasted into XML, so a caller must pass them
  // escaped.
  const QString mode = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<payment><name>%1</name><fields>"
                       "<field name=\"payment_instr\" used=\"no\"><value>%2</value></field></fields></payment>";
  // The files are written in the order 1, 0, 10, 3. Numeric order is expected, in which 10 follows
  // 3; sorting by file name would put it before 3.
  WritePaymentFile("v4", "payment-1.xml", mode.arg("B", "Send &lt;html&gt;junk&lt;/html&gt;it %ZV-SEARCH%now"));
  WritePaymentFile("v4", "payment-0.xml", mode.arg("A", "plain"));
  // A gap in the numbers loses nothing.
  WritePaymentFile("v4", "payment-10.xml", mode.arg("D", ""));
  WritePaymentFile("v4", "payment-3.xml", mode.arg("C", ""));
  auto site = OpenOldSite("v4", "4.0.0.0", "");
  EXPECT_EQ(Names(*site), QStringList({"A", "B", "C", "D"}));
  // The instructions cleaned even when the field is not used.
  EXPECT_EQ(site->GetXmlPayments().at(1)->ReadString("fields.field.value"), "Send it now");
  EXPECT_EQ(CountPaymentFiles(*site), 0);

  // Version 5 and later keep their payment files where they are.
  WritePaymentFile("v5", "payment-0.xml", mode.arg("A", ""));
  auto five = OpenOldSite("v5", "5.0.0.0", "");
  EXPECT_TRUE(Names(*five).isEmpty());
  EXPECT_EQ(CountPaymentFiles(*five), 1);
}

TEST_F(PaymentUpgradeTest, ScriptFileListsTakenFromTemplatesBelowVersion6) {
  // A French interface without French templates uses the English one.
  SettingsIni().WriteString("General", "Language", "fr");
  // The three modes cover a callback that matches a template regardless of case, the same callback
  // without a list, and a callback for which no list is found.
  const QString payments =
      "<shopcart><payments>"
      "<payment><callback>pw_paybox</callback><scriptfiles><scriptfile name=\"old\"/></scriptfiles></payment>"
      "<payment><callback>PW_PAYBOX</callback></payment>"
      "<payment><callback>PW_OTHER</callback><scriptfiles><scriptfile name=\"kept\"/></scriptfiles></payment>"
      "</payments></shopcart>";
  auto site = OpenOldSite("v5s", "5.2.0.0", "", payments);
  const TXMLTags modes = site->GetXmlPayments();
  ASSERT_EQ(modes.size(), 3);
  const TZvPayment paybox(modes.at(0));
  // A single entry, reachable as cgi2, means that the list was replaced and not extended.
  ASSERT_EQ(paybox.Fscripts.size(), 1);
  ASSERT_NE(paybox.GetScript("cgi2"), nullptr);
  EXPECT_EQ(paybox.GetScript("cgi2")->ReadString("value"), "paybox-ipn.php");
  EXPECT_TRUE(paybox.UsePHP());
  EXPECT_FALSE(modes.at(1)->FindTag("scriptfiles")); // none to replace
  EXPECT_EQ(modes.at(2)->FindTag("scriptfiles.scriptfile")->GetAttr("name"), "kept");

  // Version 6 keeps its lists.
  auto six = OpenOldSite("v6s", "6.0.0.0", "", payments);
  EXPECT_EQ(six->GetXmlPayments().at(0)->FindTag("scriptfiles.scriptfile")->GetAttr("name"), "old");
}

TEST_F(PaymentUpgradeTest, PayPal100OfAFrenchInterfaceTakesTheEnglishTexts) {
  SettingsIni().WriteString("General", "Language", "fr");
  // Besides its old field texts this mode has a French presentation, which the template's text
  // must replace, while the account value has to survive.
  const QString payments =
      "<shopcart><payments><payment><name>PayPal</name><version>1.00</version>"
      "<provider_info><presentation>Ancienne</presentation></provider_info><fields>"
      "<field name=\"merchant_1\"><var_label>Courriel</var_label><var_desc>Ancien</var_desc><value>me@example.com</value>"
      "</field><field name=\"url_1\"><var_label>Retour</var_label></field></fields></payment></payments></shopcart>";
  auto site = OpenOldSite("pp100fr", "14.2.0.1", "", payments);
  const TZvPayment paypal(site->GetXmlPayments().at(0));
  EXPECT_EQ(paypal.GetVersion(), "2.00");
  EXPECT_EQ(paypal.GetPresentation(), "Pay safely with [bold]PayPal[/bold]");
  EXPECT_EQ(paypal.GetFieldInfo("merchant_1", PAYMENT_FIELD_LABEL), "PayPal e-mail");
  EXPECT_EQ(paypal.GetFieldInfo("merchant_1", PAYMENT_FIELD_DESC), "The address of your PayPal account");
  EXPECT_EQ(paypal.GetFieldInfo("merchant_1", PAYMENT_FIELD_VALUE), "me@example.com");
  // The old label Retour is removed even though the template offers nothing instead, so no text of
  // the other language remains on this field.
  EXPECT_EQ(paypal.GetFieldInfo("url_1", PAYMENT_FIELD_LABEL), ""); // the template has no label for it
  EXPECT_EQ(paypal.GetFieldInfo("btn_pp_color", PAYMENT_FIELD_VALUE), "gold");
}

} // namespace

} // namespace test_uzvUpgradeShop
