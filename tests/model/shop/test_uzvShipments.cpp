// The shop's shipments: read into the page's list and written back in place (stable on one and
// two languages, unknown children kept, deleted and moved shipments), the per-language texts,
// the in-use rule, and the predefined shipment files the program ships.
#include <QtCore/QDir>

#include "sDVFiles.h"
#include "sDVXML.h"
#include "uzvShipments.h"
#include "zvSiteTestSupport.h"

namespace test_uzvShipments {

namespace {

// One shipment with a known child the store does not know (<carrier>) and a zone with one.
const char kShipment[] =
    "<shipment used=\"yes\"><uid>Ab3de</uid><name>Post</name>%1<mode>order</mode>"
    "<iconfilename>icon.dm.mail.png</iconfilename><widget></widget><noreb>1</noreb>"
    "<carrier>La Poste</carrier><shipping_zones>"
    "<shipping_zone used=\"yes\"><zonename>Europe</zonename>%2<description>3 days{CRLF}tracked</description>%3"
    "<zones>FR;BE;USCA</zones><taxes>t1,t2</taxes>"
    "<ratesA><values>100:0/0:4.5</values><max>500</max><unitvalue_beyong_max>0.5</unitvalue_beyong_max>"
    "<min>10</min></ratesA>"
    "<ratesW><values></values><max></max><unitvalue_beyong_max></unitvalue_beyong_max></ratesW>"
    "<ratesQ><values></values><max></max><unitvalue_beyong_max></unitvalue_beyong_max></ratesQ>"
    "<note used=\"x\">kept</note></shipping_zone>"
    "</shipping_zones></shipment>";

// Gives each test a fresh site that is also the current one. The tests put XML into the site's
// tree, call the load and save functions on it, and look at the tree again.
class ShipmentsTest : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    FSite = NewSite();
    AppServices().SetCurrentSite(FSite.get());
  }
  // The current site is cleared before the object is destroyed, so that AppServices() is not left
  // pointing at a deleted site. The base class cleans up last, when the site is already gone.
  void TearDown() override {
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    SiteTest::TearDown();
  }

  // Puts the shipments element's children and returns the element.
  TXMLTag* PutShipments(const QString& xml) {
    // Deleting first makes sure that nothing of an earlier case remains; FindTag() with true then
    // creates the element anew. The returned pointer belongs to the site's tree and must not be
    // used after the next call, which deletes that element.
    FSite->XMLData()->DeleteTag(QStringLiteral("site.shopcart.shipments"));
    TXMLTag* shipments = FSite->XMLData()->FindTag(QStringLiteral("site.shopcart.shipments"), true);
    EXPECT_TRUE(shipments->ParseXML(QStringLiteral("<shipments>") + xml + QStringLiteral("</shipments>"))) << xml.toStdString();
    return shipments;
  }
  QString ShipmentsXml() const {
    QString xml;
    // The const view of the tree selects the reading form of FindTag(), so taking the text cannot
    // add anything to the site. The shipments element must exist, as the result is dereferenced
    // directly.
    std::as_const(*FSite->XMLData()).FindTag(QStringLiteral("site.shopcart.shipments"))->GenerateXML(xml);
    return xml;
  }
  // German and French beside the main language English; German is edited when asked.
  void MakeMultilingual(const QString& edited = QStringLiteral("en")) {
    FSite->SetSiteLCID(1033);
    FSite->SetSiteIsMultilingual(true);
    // A language is entered by writing "0" to its disabled key. This is done before SetFMLVars(),
    // so that both languages are already in the tree when the edited one is chosen.
    FSite->XMLData()->WriteString(QStringLiteral("site.multilingual.languages.de.disabled"), QStringLiteral("0"));
    FSite->XMLData()->WriteString(QStringLiteral("site.multilingual.languages.fr.disabled"), QStringLiteral("0"));
    FSite->SetFMLVars(edited, true);
  }
  static QString One(const char* extraName = "", const char* extraZoneName = "", const char* extraDesc = "") {
    // All three placeholders are filled by one call, in the order name, zone name, description.
    // With the default empty strings they vanish and the shipment is in one language.
    return QString::fromUtf8(kShipment).arg(QLatin1String(extraName), QLatin1String(extraZoneName), QLatin1String(extraDesc));
  }

  std::unique_ptr<TZvSite> FSite;
};

TEST_F(ShipmentsTest, LoadThenSaveKeepsTheStoredForm) {
  const struct {
    const char* name;
    bool multilingual;
    const char* edited;
  } cases[] = {{"one language", false, "en"}, {"two languages, main edited", true, "en"}, {"two languages, German edited", true, "de"}};
  // The cases share one site and MakeMultilingual() is not undone between them, so the case with
  // one language has to come first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.multilingual) MakeMultilingual(QString::fromLatin1(c.edited));
    const QString stored =
        c.multilingual ? One("<name-de>Post DE</name-de><name-fr>Poste</name-fr>", "<zonename-de>Europa</zonename-de>",
                             "<description-de>3 Tage</description-de>")
                       : One();
    PutShipments(stored);
    const QString before = ShipmentsXml();

    TShipmentList list;
    ASSERT_TRUE(LoadShipments(*FSite, list));
    ASSERT_EQ(list.size(), 1);
    ASSERT_EQ(list[0].Zones.size(), 1);
    const TShipmentData& zone = list[0].Zones[0].Data;
    EXPECT_EQ(list[0].Data.sdName, QString::fromLatin1(c.edited) == "de" ? "Post DE" : "Post");
    // With English edited, the stored {CRLF} is turned into a real line break for the page. Saving
    // has to turn it back, or the comparison of the whole XML below would fail.
    EXPECT_EQ(zone.sdDesc, QString::fromLatin1(c.edited) == "de" ? "3 Tage" : "3 days\r\ntracked");
    EXPECT_EQ(zone.sdRatesA_values, "100:0/0:4.5");
    EXPECT_EQ(zone.sdRatesA_min, "10");
    // The tagged text carries all the languages at once, the main one included, so saving can
    // write back those that are not being edited. On a site with one language it stays empty.
    EXPECT_EQ(list[0].Data.sdMLNames,
              c.multilingual ? "<name>Post</name><name-de>Post DE</name-de><name-fr>Poste</name-fr>" : "");

    const TShipmentsSaveResult saved = SaveShipments(*FSite, list);
    ASSERT_TRUE(saved.Saved);
    EXPECT_TRUE(saved.Used);
    // The entire text is compared, so this also covers the order of the children and the elements
    // the list has no field for, such as <carrier> and the zone's <note>.
    EXPECT_EQ(ShipmentsXml(), before);
    EXPECT_EQ(FSite->XMLData()->ReadString(QStringLiteral("site.shopcart.shipments_used")), "1");

    // The site file as written is well-formed, with the unknown children in it.
    ASSERT_TRUE(FSite->Save());
    QString out;
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("xmllint"),
                              {QStringLiteral("--xpath"), QStringLiteral("string(//shipment/carrier)"), FSite->SiteFileName()}, &out),
              0)
        << out.toStdString();
    EXPECT_EQ(out.trimmed(), "La Poste");
  }
}

TEST_F(ShipmentsTest, SaveFollowsTheList) {
  // The angle brackets in the second replacement limit it to the name element; replacing a bare
  // "Post" would also turn the carrier "La Poste" into something else. The two shipments then
  // differ in uid and name alone.
  PutShipments(One() + One().replace("Ab3de", "Zz9yx").replace(">Post<", ">Express<"));
  TShipmentList list;
  LoadShipments(*FSite, list);
  ASSERT_EQ(list.size(), 2);

  // Moved first, renamed, zone unticked, minimum emptied, widget gone: the element is the same.
  std::swap(list[0], list[1]);
  list[0].Data.sdName = QStringLiteral("Express 24h");
  list[0].Zones[0].Checked = false;
  list[0].Zones[0].Data.sdRatesA_min.clear();
  // After the swap this is the shipment Ab3de, while index 0 is Zz9yx. One save thus has to handle
  // a move, changed values, removed zones and an addition together.
  list[1].Zones.clear();
  TShipmentNode added;
  added.Checked = true;
  added.Data.sdName = QStringLiteral("New");
  added.Data.sdMode = QStringLiteral("order");
  list << added;
  ASSERT_TRUE(SaveShipments(*FSite, list).Saved);

  TXMLTag* shipments = FSite->XMLData()->FindTag(QStringLiteral("site.shopcart.shipments"));
  const TXMLTags stored = shipments->FindTags(QStringLiteral("shipment"));
  ASSERT_EQ(stored.size(), 3);
  EXPECT_EQ(stored[0]->ReadString("uid"), "Zz9yx");
  EXPECT_EQ(stored[0]->ReadString("name"), "Express 24h");
  // The carrier has no place in the list, so finding it here shows that the old element was found
  // again by its shipment and updated, not built anew from the record.
  EXPECT_EQ(stored[0]->ReadString("carrier"), "La Poste");
  const TXMLTag* zone = stored[0]->FindTag("shipping_zones.shipping_zone");
  EXPECT_EQ(zone->GetAttr("used"), "no");
  // An emptied minimum removes its element, whereas the maximum, which was not touched, stays.
  // Zone children unknown to the list, like the note, are left where they were.
  EXPECT_FALSE(zone->FindTag("ratesA.min"));
  EXPECT_TRUE(zone->FindTag("ratesA.max"));
  EXPECT_EQ(zone->ReadString("note"), "kept");
  EXPECT_EQ(stored[1]->ReadString("uid"), "Ab3de");
  EXPECT_EQ(stored[1]->FindTag("shipping_zones")->Count(), 0);
  // A new shipment gets a uid, kept in its record.
  EXPECT_EQ(stored[2]->ReadString("uid").size(), 5);
  // SaveShipments() changes its list argument: the uid drawn for the new shipment is put into the
  // record as well. Without that, the next save could not match the record with its element.
  EXPECT_EQ(stored[2]->ReadString("uid"), list[2].Data.sdUID);
  EXPECT_FALSE(stored[2]->FindTag("mrcode"));
  // Only the moved shipment had a priced zone, now unticked.
  EXPECT_EQ(FSite->XMLData()->ReadString(QStringLiteral("site.shopcart.shipments_used")), "0");

  // Removed from the list, removed from the site.
  list.removeAt(1);
  ASSERT_TRUE(SaveShipments(*FSite, list).Saved);
  // The pointer was taken before this save and is used again, which works because saving changes
  // the existing shipments element and does not replace it.
  EXPECT_EQ(shipments->FindTags(QStringLiteral("shipment")).size(), 2);
  EXPECT_FALSE(ShipmentsXml().contains(QStringLiteral("Ab3de")));

  // A shipment without a name refuses the whole save.
  list[1].Data.sdName = QStringLiteral("  ");
  list[0].Data.sdName = QStringLiteral("Changed");
  // The blank name is in the second shipment, yet the valid change to the first one must not reach
  // the tree either. The names are therefore checked before anything is written. UnnamedShipment
  // counts from 0, so 1 means the second.
  const TShipmentsSaveResult refused = SaveShipments(*FSite, list);
  EXPECT_FALSE(refused.Saved);
  EXPECT_EQ(refused.UnnamedShipment, 1);
  EXPECT_EQ(shipments->FindTags(QStringLiteral("shipment"))[0]->ReadString("name"), "Express 24h");

  // An empty list: a dialog removes the shipments, a docked page keeps an empty element.
  TShipmentList none;
  ASSERT_TRUE(SaveShipments(*FSite, none).Saved);
  ASSERT_TRUE(FSite->XMLData()->FindTag(QStringLiteral("site.shopcart.shipments")));
  // The first of the three options is what makes an empty list remove the element itself; the save
  // before it, without options, leaves the element in place.
  ASSERT_TRUE(SaveShipments(*FSite, none, {true, {}, {}}).Saved);
  EXPECT_FALSE(FSite->XMLData()->FindTag(QStringLiteral("site.shopcart.shipments")));
}

TEST_F(ShipmentsTest, WriteLangTexts) {
  // Each row gives the children before the call, the tagged text handed over, and the children
  // expected afterwards. The order in the last column matters: a bare name filled from another
  // language is written after the language elements.
  const struct {
    const char* name;
    const char* edited;
    const char* before; // children of the element
    const char* tagged;
    const char* after;
  } cases[] = {
      {"every language", "en", "<name>x</name>", "<name>A</name><name-de>B</name-de><name-fr>C</name-fr>",
       "<name>A</name><name-de>B</name-de><name-fr>C</name-fr>"},
      {"empty values remove their elements", "en", "<name>A</name><name-de>B</name-de><name-fr>C</name-fr>",
       "<name>A</name><name-de></name-de>", "<name>A</name>"},
      {"empty main value: the edited language's value", "de", "<name>old</name>",
       "<name></name><name-de>Paket</name-de><name-fr>Colis</name-fr>",
       "<name-de>Paket</name-de><name-fr>Colis</name-fr><name>Paket</name>"},
      {"empty main value, main edited: the last value found", "en", "",
       "<name></name><name-de>Paket</name-de><name-fr>Colis</name-fr>",
       "<name-de>Paket</name-de><name-fr>Colis</name-fr><name>Colis</name>"},
      {"nothing at all: an empty bare key", "de", "<name-fr>C</name-fr>", "", "<name/>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeMultilingual(QString::fromLatin1(c.edited));
    TXMLParser doc;
    TXMLTag* element = doc.AddChild(QStringLiteral("shipment"));
    ASSERT_TRUE(element->ParseXML(QStringLiteral("<shipment>%1</shipment>").arg(QLatin1String(c.before))));
    // In the third row the main name is empty and German is edited, so the bare key gets "Paket".
    // With English edited there is no such value to take, and the last one found, "Colis", is
    // used. Languages absent from the tagged text lose their elements.
    WriteLangTexts(*FSite, element, QStringLiteral("name"), QString::fromUtf8(c.tagged));
    QString children;
    for (const TXMLTag* child : element->Children()) {
      QString xml;
      child->GenerateXML(xml);
      children += xml.trimmed();
    }
    // The expected children go through the same parser and generator as the result, so differences
    // in notation, such as <name/> against <name></name>, do not count.
    TXMLParser expectedDoc;
    TXMLTag* expected = expectedDoc.AddChild(QStringLiteral("shipment"));
    ASSERT_TRUE(expected->ParseXML(QStringLiteral("<shipment>%1</shipment>").arg(QLatin1String(c.after))));
    QString want;
    for (const TXMLTag* child : expected->Children()) {
      QString xml;
      child->GenerateXML(xml);
      want += xml.trimmed();
    }
    EXPECT_EQ(children, want);
  }
}

TEST_F(ShipmentsTest, UsedOnlyWithAPricedTickedZone) {
  const QString empty = QStringLiteral(
      "<shipment used=\"yes\"><uid>e1234</uid><name>Free</name><shipping_zones>"
      "<shipping_zone used=\"yes\"><zones>FR</zones><ratesA><values></values></ratesA></shipping_zone>"
      "<shipping_zone used=\"no\"><zones>BE</zones></shipping_zone></shipping_zones></shipment>");
  PutShipments(empty);
  // The switch is turned on beforehand so that the test can see the save turn it off; a site that
  // had it off from the start would prove nothing.
  FSite->SetUseShipments(true);
  TShipmentList list;
  LoadShipments(*FSite, list);
  // The first zone is ticked but its table is empty, and the second is not ticked, so neither
  // makes the shipment usable. Both conditions have to hold for the same zone.
  EXPECT_EQ(CountUsableShipments(list), 0);
  EXPECT_FALSE(SaveShipments(*FSite, list).Used);
  EXPECT_EQ(FSite->XMLData()->ReadString(QStringLiteral("site.shopcart.shipments_used")), "0");
  EXPECT_FALSE(FSite->GetUseShipments());

  // The unticked zone gets a price: still not; ticked: offered.
  list[0].Zones[1].Data.sdRatesQ_values = QStringLiteral("0:5");
  EXPECT_EQ(CountUsableShipments(list), 0);
  list[0].Zones[1].Checked = true;
  // The price was put into sdRatesQ_values while the other tables are empty, so a single filled
  // table is enough for a zone to count.
  EXPECT_TRUE(SaveShipments(*FSite, list).Used);
  EXPECT_TRUE(FSite->GetUseShipments());
  // ... unless the shipment itself is off.
  list[0].Checked = false;
  // The zone is still ticked and priced here; the tick of the shipment is a further condition on
  // top of those for its zones.
  EXPECT_FALSE(SaveShipments(*FSite, list).Used);
}

TEST_F(ShipmentsTest, PickupCodeAndUids) {
  // The four rows differ in what decides about the code: a widget without a code, the plain widget
  // with one, a widget text with something after it, and a code without any widget.
  PutShipments(QStringLiteral(
      "<shipment used=\"yes\"><name>Relay</name><widget>WID_MONDIALRELAY</widget></shipment>"
      "<shipment used=\"yes\"><uid>Rel02</uid><name>Relay 2</name><widget>WID_MONDIALRELAY</widget><mrcode>MYCODE12</mrcode></shipment>"
      "<shipment used=\"yes\"><uid>Rel03</uid><name>Other</name><widget>WID_MONDIALRELAY;X</widget><mrcode>MYCODE12</mrcode></shipment>"
      "<shipment used=\"yes\"><uid>Old04</uid><name>Post</name><mrcode>MYCODE12</mrcode></shipment>"));
  TShipmentList list;
  LoadShipments(*FSite, list);
  ASSERT_EQ(list.size(), 4);
  // No code stored: an empty code, never a made-up one.
  EXPECT_EQ(list[0].Data.sdMRCode, "");
  EXPECT_EQ(list[1].Data.sdMRCode, "MYCODE12");
  // The widget text must match as a whole. Here it continues with ";X", so the stored MYCODE12 is
  // not taken over, and the save below writes an empty code in its place.
  EXPECT_EQ(list[2].Data.sdMRCode, "");
  // No uid stored: one drawn at once, the same on the next reading.
  EXPECT_EQ(list[0].Data.sdUID.size(), 5);
  TShipmentList again;
  LoadShipments(*FSite, again);
  // Nothing was saved between the two readings, so the uid does not depend on SaveShipments() to
  // remain the same.
  EXPECT_EQ(again[0].Data.sdUID, list[0].Data.sdUID);

  SaveShipments(*FSite, list);
  const TXMLTags stored = FSite->XMLData()->FindTag(QStringLiteral("site.shopcart.shipments"))->FindTags(QStringLiteral("shipment"));
  EXPECT_EQ(stored[0]->ReadString("uid"), list[0].Data.sdUID);
  EXPECT_TRUE(stored[0]->FindTag("mrcode"));
  // The default "missing" tells an empty element from an absent one: the code must be written as
  // an empty element, not left out.
  EXPECT_EQ(stored[0]->ReadString("mrcode", "missing"), "");
  EXPECT_EQ(stored[2]->ReadString("mrcode", "missing"), "");
  // Without a widget no code is kept.
  EXPECT_FALSE(stored[3]->FindTag("mrcode"));

  // Copies: a new uid for a shipment, none for a zone.
  TShipmentData copy;
  CopyShipmentData(list[1].Data, copy, true);
  EXPECT_NE(copy.sdUID, "Rel02");
  EXPECT_EQ(copy.sdName, "Relay 2");
  TShipmentData zone, zoneCopy;
  zone.sdName = QStringLiteral("z");
  // A source without a uid, as a zone is, keeps an empty one in the copy even when a new uid is
  // asked for.
  CopyShipmentData(zone, zoneCopy, true);
  EXPECT_EQ(zoneCopy.sdUID, "");
  ClearShipmentData(copy);
  EXPECT_EQ(copy.sdName, "");
}

TEST_F(ShipmentsTest, PredefinedFiles) {
  QDir().mkpath(ShipmentsDir());
  auto put = [](const char* name, const QByteArray& text) { zvtest::WriteBytes(ShipmentsDir() + QLatin1String(name), text); };
  const QByteArray relay =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><shipments><shipment used=\"yes\"><uid>PkUp1</uid>"
      "<name>Relais</name><iconfilename>icon.dm.pickup.png</iconfilename></shipment></shipments>";
  // Both files hold the same text, so the choice between them can only come from the language in
  // the file name.
  put("pickup-en.xml", relay);
  put("pickup-de.xml", relay);
  put("post.xml",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><shipments><shipment used=\"yes\"><uid>Post1</uid><name>Post</name>"
      "<iconfilename>icon.dm.mail.png</iconfilename></shipment><shipment><uid>Post2</uid><name>Post 2</name></shipment></shipments>");
  put("broken.xml", "<shipments><shipment>");
  put("empty.xml", "<?xml version=\"1.0\"?><shipments/>");

  // The pick-up file of the interface language, else the English one.
  EXPECT_EQ(PredefinedShipmentFiles("de"), QStringList({"broken.xml", "empty.xml", "pickup-de.xml", "post.xml"}));
  // There is no pickup-it.xml, hence the English file. The names come sorted, and broken.xml is
  // listed too, because the listing does not depend on the content being readable.
  EXPECT_EQ(PredefinedShipmentFiles("IT"), QStringList({"broken.xml", "empty.xml", "pickup-en.xml", "post.xml"}));
  // An entry consists of the file name, the icon of the first shipment and the names joined with "
  // + ". A readable file without shipments still gives its name and the bar; an unreadable one
  // gives an empty text.
  EXPECT_EQ(PredefinedShipmentEntry(*FSite, "post.xml"), "post.xml|icon.dm.mail.png|Post + Post 2");
  EXPECT_EQ(PredefinedShipmentEntry(*FSite, "empty.xml"), "empty.xml|");
  EXPECT_EQ(PredefinedShipmentEntry(*FSite, "broken.xml"), "");

  TShipmentList list;
  EXPECT_FALSE(LoadPredefinedShipment(*FSite, list, "broken.xml"));
  EXPECT_FALSE(LoadPredefinedShipment(*FSite, list, "missing.xml"));
  EXPECT_FALSE(LoadPredefinedShipment(*FSite, list, "../post.xml"));
  // The three failed loads above return false without telling the user. Only a file that can be
  // read but contains no shipment leads to a message, so exactly one is expected after empty.xml.
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_FALSE(LoadPredefinedShipment(*FSite, list, "empty.xml"));
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages()[0].contains("Predefined shipment format is invalid. Please reinstall Zarvo."));
  EXPECT_TRUE(list.isEmpty());

  // Added twice: the second copy has uids of its own.
  ASSERT_TRUE(LoadPredefinedShipment(*FSite, list, "post.xml"));
  ASSERT_TRUE(LoadPredefinedShipment(*FSite, list, "post.xml"));
  // Loading appends to the list. The first copy keeps the uids from the file, and the second has
  // to change them because uids identify shipments when the list is saved.
  ASSERT_EQ(list.size(), 4);
  EXPECT_EQ(list[0].Data.sdUID, "Post1");
  EXPECT_EQ(list[1].Data.sdUID, "Post2");
  EXPECT_NE(list[2].Data.sdUID, "Post1");
  EXPECT_NE(list[3].Data.sdUID, "Post2");
  EXPECT_EQ(list[2].Data.sdName, "Post");
  EXPECT_TRUE(list[0].Checked);
  EXPECT_FALSE(list[1].Checked);
}

// The files the program ships: valid against their schema, and each read as a shipment with a
// priced zone.
TEST_F(ShipmentsTest, ShippedPredefinedFiles) {
  zvtest::NeedPeer("xmllint");
  const QString shipped = zvtest::DataDir() + QStringLiteral("/templates/shipments/");
  const QStringList files = QDir(shipped).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
  // Without a lower bound, an empty or wrongly located folder would let the loop below pass
  // without checking a single file.
  ASSERT_GE(files.size(), 8);
  for (const char* lang : {"en", "fr", "de", "es", "it", "pt"})
    EXPECT_TRUE(files.contains(QStringLiteral("pickup-%1.xml").arg(QLatin1String(lang)))) << lang;
  // LoadPredefinedShipment() takes a bare file name and reads from ShipmentsDir(), so the files
  // are installed there. The schema check uses the shipped folder directly, where shipments.rng
  // lies.
  zvtest::InstallDataTree(QStringLiteral("templates/shipments"), ShipmentsDir());
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    QString out;
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("xmllint"),
                              {QStringLiteral("--noout"), QStringLiteral("--relaxng"), shipped + QStringLiteral("shipments.rng"),
                               shipped + file},
                              &out),
              0)
        << out.toStdString();
    // A new list for each file keeps the count below about that file alone: every shipment in it
    // must have a ticked zone with a price.
    TShipmentList list;
    ASSERT_TRUE(LoadPredefinedShipment(*FSite, list, file));
    ASSERT_FALSE(list.isEmpty());
    EXPECT_FALSE(list[0].Data.sdName.isEmpty());
    EXPECT_EQ(CountUsableShipments(list), list.size());
    if (file.startsWith(QLatin1String("pickup"))) {
      EXPECT_EQ(list[0].Data.sdWidget, kShipmentWidgetPickup);
      EXPECT_EQ(list[0].Data.sdMRCode, "");
    }
  }
  // The schema refuses a table that does not start at 0.
  const QString bad = WriteFile(QStringLiteral("bad.xml"),
                                zvtest::ReadBytes(shipped + QStringLiteral("standard-post.xml")).replace("/0:6.9", "/5:6.9"));
  // The replacement turns the table's first limit from 0 into 5. If standard-post.xml no longer
  // contained "/0:6.9", nothing would be replaced, the file would stay valid and this check would
  // fail, so the two have to be changed together.
  EXPECT_NE(zvtest::RunTool(QStringLiteral("xmllint"),
                            {QStringLiteral("--noout"), QStringLiteral("--relaxng"), shipped + QStringLiteral("shipments.rng"), bad}),
            0);
}

} // namespace

} // namespace test_uzvShipments
