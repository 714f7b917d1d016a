/*
 * Exercises the functions that turn shop settings into script text: delivery and payment lists,
 * dates, salted code hashes and the date picker's locale suffix. The list tests add XML settings
 * to the site held by the fixture, call the generator, then compare the returned text. Building a
 * list also writes icons or script files to the output folder, so checks on those files must come
 * after the generator call. The remaining tests run small tables of inputs or compare hashes
 * directly.
 */
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include "uzvPaymentScripts.h"
#include "uzvShopScriptLists.h"
#include "uzvShopScriptValues.h"
#include "uzvUpgradeServices.h"
#include "zvBuilderTestSupport.h"

namespace test_uzvShopScriptLists {

namespace {

class ShopListsTest : public zvtest::GenerationTest {
protected:
  TXMLTag* AddShipment(const QString& xml) {
    // Shipments are appended under one shared settings node, so the order of the calls is the
    // order of the entries in the generated list.
    TXMLTag* shipments = FSite->SettingsArea(QStringLiteral("site.shopcart.shipments"));
    TXMLTag* shipment = shipments->AddChild(QStringLiteral("shipment"));
    // EXPECT rather than ASSERT, because a googletest ASSERT returns without a value and cannot be
    // used in a function that returns a pointer.
    EXPECT_TRUE(shipment->ParseXML(xml));
    return shipment;
  }
  void AddPayment(const QString& xml) { EXPECT_TRUE(FSite->AddXmlPayment(xml)); }
};

TEST_F(ShopListsTest, DeliveryModes) {
  EXPECT_EQ(GetDeliveryModesList(*FSite), "");
  PutTemplate("icon.dm.box.png", "png");
  // Switched off, so it must leave no trace: the first entry checked below belongs to s1.
  AddShipment(QStringLiteral("<shipment used=\"no\"><uid>off</uid></shipment>"));
  // Covers the full form of a mode: a quote in the name, a numbered icon for which only
  // icon.dm.box.png exists, and an unused zone between two used ones that must be dropped. There
  // is no mode tag, so "order" is expected.
  AddShipment(QStringLiteral(
      "<shipment used=\"yes\"><uid>s1</uid><name>Post \"fast\"</name><iconfilename>icon.dm.box5.png</iconfilename>"
      "<noreb>1</noreb><widget>WID_MONDIALRELAY</widget><mrcode>QXMPLZ99</mrcode><shipping_zones>"
      "<shipping_zone used=\"yes\"><zones>FR;BE</zones>"
      "<ratesA><max>10</max><values>5</values><unitvalue_beyong_max>2</unitvalue_beyong_max><min>1</min></ratesA>"
      "<ratesW><values>3</values></ratesW><taxes>t1</taxes><description>A &lt;b&gt; line</description></shipping_zone>"
      "<shipping_zone used=\"no\"><zones>XX</zones></shipping_zone>"
      "<shipping_zone used=\"yes\"><zones>*</zones><ratesQ><max>4</max><values>7</values></ratesQ></shipping_zone>"
      "</shipping_zones></shipment>"));
  AddShipment(QStringLiteral(
      "<shipment used=\"yes\"><uid>s2</uid><name>Pick-up</name><mode>free</mode><widget>WID_MONDIALRELAY</widget>"
      "<mrcode>ABC123  </mrcode></shipment>"));
  AddShipment(QStringLiteral("<shipment used=\"yes\"><name>New</name><mrcode/><widget>WID_MONDIALRELAY</widget></shipment>"));

  const QString list = GetDeliveryModesList(*FSite);
  const QStringList entries = list.split(QStringLiteral("\r\n"));
  // Four lines for s1 (head, two zones, tail), two each for s2 and the mode without a uid, and an
  // empty piece after the final line break: 4 + 2 + 2 + 1 = 9. ASSERT stops here, since the
  // indexing below would otherwise run past the end.
  ASSERT_EQ(entries.size(), 9) << list.toStdString();
  EXPECT_EQ(entries[0], "[ 's1',\"Post \\\"fast\\\"\",\"order\", [");
  // Zones change from semicolons to commas. The rate text is built as (max:beyond?min)values, so
  // max 10, beyond 2, min 1 and values 5 give (10:2?1)5. The next slots hold the W and Q rates,
  // the taxes, the description and the icon.
  EXPECT_EQ(entries[1], "[\"FR,BE\",\"(10:2?1)5\",\"3\",\"\",\"t1\",\"A &lt;b&gt; line\",\"icon.dm.box.png\"],");
  // Parts that are not set drop out with their separators: max 4 and values 7 alone give (4)7, in
  // the third rate slot because they come from ratesQ.
  EXPECT_EQ(entries[2], "[\"*\",\"\",\"\",\"(4)7\",\"\",\"\",\"icon.dm.box.png\"]");
  // The carrier's sample code is no code of the shop's: the mode goes without the pick-up widget.
  EXPECT_EQ(entries[3], "],true],");
  EXPECT_EQ(entries[4], "[ 's2',\"Pick-up\",\"free\", [");
  // The code's trailing spaces are kept as entered. Without shipping zones the mode has no zone
  // lines, only head and tail.
  EXPECT_EQ(entries[5], "],false,[],\"WID_MONDIALRELAY:ABC123  \"],");
  // No uid: a random one.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[ '[A-Za-z0-9]{5}',\"New\",\"order\", \\[$")).match(entries[6]).hasMatch())
      << entries[6].toStdString();
  // ... kept for that mode while the site is open, so every script and the price list agree.
  EXPECT_EQ(GetDeliveryModesList(*FSite).split(QStringLiteral("\r\n")).value(6), entries[6]);
  // An empty code: no widget, and no account of anyone else's in the published script.
  EXPECT_EQ(entries[7], "],false]");
  EXPECT_FALSE(list.contains(QStringLiteral("QXMPLZ")));
  EXPECT_EQ(entries[8], "");
  EXPECT_TRUE(QFileInfo::exists(Out("_zvsc/icon.dm.box.png")));

  // The SVG twin wins.
  PutTemplate("icon.dm.box.svg", "<svg/>");
  // The settings still name a .png; adding the template alone changes the result.
  EXPECT_TRUE(GetDeliveryModesList(*FSite).contains(QStringLiteral("\"icon.dm.box.svg\"]")));
}

TEST_F(ShopListsTest, DeliveryIconsTheUserAddedAreCopied) {
  // The icon exists only in the site's overlay folder, not among the templates, so the lookup has
  // to reach that folder.
  zvtest::WriteBytes(ZvSiteShopPicturesOverlayDir() + "icon.dm._bike.png", "png");
  AddShipment(QStringLiteral(
      "<shipment used=\"yes\"><uid>s3</uid><name>Bike</name><iconfilename>icon.dm._bike.png</iconfilename>"
      "<shipping_zones><shipping_zone used=\"yes\"><zones>FR</zones><ratesA><values>0:1</values></ratesA>"
      "</shipping_zone></shipping_zones></shipment>"));
  EXPECT_TRUE(GetDeliveryModesList(*FSite).contains(QStringLiteral("\"icon.dm._bike.png\"]")));
  EXPECT_EQ(zvtest::ReadBytes(Out("_zvsc/icon.dm._bike.png")), "png");
  // The picture goes to the output only; the shared shop cart folder must stay free of a site's
  // own files.
  EXPECT_FALSE(QFileInfo::exists(ShopcartDir() + "icon.dm._bike.png"));
}

TEST_F(ShopListsTest, PaymentModesOfEnabledModesOnly) {
  PutTemplate("pm.a.js", "var a;\n");
  // %1 is the enabled flag and %2 a letter that marks the callback, description and script name,
  // so each mode's output can be told apart.
  const QString mode = QStringLiteral(
      "<payment><enabled>%1</enabled><callback>PW_%2</callback><fields><field name=\"payment_desc\"><value>%2</value>"
      "</field><field name=\"f\"><var_name>PW_%2_F</var_name><value>1</value></field></fields>"
      "<scriptfiles><scriptfile name=\"js\"><filename>pm.a.js</filename><value>%2.js</value></scriptfile></scriptfiles>"
      "</payment>");
  EXPECT_EQ(GetPaymentModesList(*FSite), "");
  AddPayment(mode.arg("1", "A"));
  AddPayment(mode.arg("0", "B"));
  AddPayment(mode.arg("1", "C"));
  // The number in the id is the position among all payments, disabled ones included: A is 0, B is
  // skipped but still uses 1, C is 2. Unlike the delivery list, no line break follows the last
  // entry.
  EXPECT_EQ(GetPaymentModesList(*FSite),
            "[ 'p0000', \"A\", \"\", \"\", \"PW_A\", \"\", \"\", \"\", \"\" ],\r\n"
            "[ 'p0002', \"C\", \"\", \"\", \"PW_C\", \"\", \"\", \"\", \"\" ]");
  // One template, pm.a.js, is written under the name in each enabled mode's value, hence A.js and
  // C.js but no B.js.
  EXPECT_TRUE(QFileInfo::exists(Out("_zvsc/A.js")));
  EXPECT_FALSE(QFileInfo::exists(Out("_zvsc/B.js")));
  EXPECT_TRUE(QFileInfo::exists(Out("_zvsc/C.js")));
}

TEST_F(ShopListsTest, ScriptDates) {
  // 30 December 1899 counts as no date and gives empty text in both formats, as an invalid QDate
  // does in the dashed one.
  const struct {
    QDate date;
    bool compact;
    const char* text;
  } cases[] = {{QDate(2024, 3, 9), true, "20240309"}, {QDate(2024, 3, 9), false, "2024-03-09"},
               {QDate(1899, 12, 30), true, ""},       {QDate(1899, 12, 30), false, ""},
               {QDate(), false, ""}};
  for (const auto& c : cases) EXPECT_EQ(DateToScriptText(c.date, c.compact), c.text) << c.text;
}

TEST_F(ShopListsTest, SaltedCodeHashOfUtf8) {
  EXPECT_EQ(SaltedCodeHash("abc", false, "s1"), "b70e62ee1a828fb9a4cda230c8dd40bc");
  // The flag upper-cases the code before hashing, so "abc" with it equals "ABC" without it.
  EXPECT_EQ(SaltedCodeHash("abc", true, "s1"), SaltedCodeHash("ABC", false, "s1"));
  // md5("s1" + "ÉTÉ" in UTF-8), as the browser computes it.
  EXPECT_EQ(SaltedCodeHash("\u00E9t\u00E9", true, "s1"), "6d4359e62eeee39fe6850ceb5f00625b");
}

TEST_F(ShopListsTest, DatePickerLocaleSuffix) {
  const QString dir = ScriptsDir() + QStringLiteral("jquery/ui/locales/");
  QDir().mkpath(dir);
  // Empty files are enough, as the expected suffix follows from which file names exist.
  zvtest::WriteBytes(dir + "jquery.ui.datepicker-fr.js", "");
  zvtest::WriteBytes(dir + "jquery.ui.datepicker-fr-CH.js", "");
  zvtest::WriteBytes(dir + "jquery.ui.datepicker-de.js", "");
  const struct {
    const char* lang;
    const char* country;
    const char* ext;
  } cases[] = {{"fr", "CH", "fr-CH"}, {"fr", "FR", "fr"}, {"de", "AT", "de"}, {"it", "IT", ""}};
  for (const auto& c : cases) {
    FSite->FML_LangISO639 = c.lang;
    FSite->FML_CountryCode = c.country; // a sub-language: the language's own country
    // The cases are sub-languages: the site's main language must be another one.
    ASSERT_NE(FSite->GetSiteISO639Code(), QString::fromLatin1(c.lang));
    EXPECT_EQ(DatePickerLangExt(*FSite), c.ext) << c.lang << "-" << c.country;
  }
}

} // namespace

} // namespace test_uzvShopScriptLists
