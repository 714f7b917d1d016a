/*
 * Checks what opening a site saved by an older program version does to it. Two groups of tests
 * call plain functions: the gates that decide by version stamp whether a conversion step runs, and
 * the text conversions. The remaining tests write a small site file with a chosen stamp, plus side
 * files where a step reads them, and then construct a TZvSite on it. The conversion happens inside
 * that constructor, so everything a step needs must be on disk before it, and results can be read
 * from the XML tree, the folder or the collected messages straight afterwards.
 */
#include <QtCore/QRegularExpression>

#include "sDVFiles.h"
#include "uzvSiteCheck.h"
#include "zvPaymentTestSupport.h"
#include "zvSiteTestSupport.h"

namespace test_uzvSiteCheck {

using zvtest::SiteTest;

namespace {

// --- version gates ---

TEST(SiteCheckGates, VersionBoundaries) {
  // One row of the table: the gate, the stamp it is asked about, and whether it must be open.
  // Stamps are written in the order major, minor, build.
  struct Case {
    TZvCheckGate gate;
    TZvSiteStamp stamp;
    bool open;
  };
  using G = TZvCheckGate;
  // Rows mostly come in pairs around a boundary, the last stamp on one side and the first on the
  // other. The major number decides before the minor: SkypeButtons is open at 12, 99 but shut at
  // 13, 7. The build counts within its own version, so PayPalShapeRepair is open at 12, 14, 963
  // and shut at 13, 0, 1 although 1 is the smaller build. Version6 and MetaTagRepair are windows,
  // shut below as well as above, and need rows on both sides.
  const Case cases[] = {
      {G::Shipments, {0, 0, 0}, true},        {G::Shipments, {3, 9, 0}, true},
      {G::Shipments, {4, 0, 0}, false},       {G::Version3Shop, {4, 0, 0}, false},
      {G::OrderFormMoves, {4, 5, 0}, true},   {G::OrderFormMoves, {5, 0, 0}, false},
      {G::Conversion, {4, 0, 0}, true},       {G::Conversion, {5, 0, 0}, false},
      {G::PaymentScripts, {5, 0, 0}, true},   {G::PaymentScripts, {6, 0, 0}, false},
      {G::Version6, {5, 0, 0}, false},        {G::Version6, {6, 0, 0}, true},
      {G::Version6, {7, 0, 0}, false},        {G::UpTo6, {6, 9, 0}, true},
      {G::UpTo6, {7, 0, 0}, false},           {G::Before8, {7, 0, 0}, true},
      {G::Before8, {8, 0, 0}, false},         {G::Before9, {8, 0, 0}, true},
      {G::Before9, {9, 0, 0}, false},         {G::Before10, {9, 0, 0}, true},
      {G::Before10, {10, 0, 0}, false},       {G::Before11, {10, 0, 0}, true},
      {G::Before11, {11, 0, 0}, false},       {G::SkypeButtons, {12, 99, 0}, true},
      {G::SkypeButtons, {13, 6, 0}, true},    {G::SkypeButtons, {13, 7, 0}, false},
      {G::SkypeButtons, {14, 0, 0}, false},   {G::LegalDefaultsOn, {13, 50, 0}, true},
      {G::LegalDefaultsOn, {14, 5, 0}, true}, {G::LegalDefaultsOn, {14, 6, 0}, false},
      {G::LegalDefaultsOn, {14, 10, 0}, false}, {G::LegalDefaultsOn, {15, 0, 0}, false},
      {G::MetaTagRepair, {11, 3, 0}, true},   {G::MetaTagRepair, {11, 4, 0}, false},
      {G::MetaTagRepair, {10, 0, 0}, false},  {G::MetaTagRepair, {12, 0, 0}, false},
      {G::CaptchaRebuild, {13, 0, 0}, true},  {G::CaptchaRebuild, {14, 0, 0}, false},
      {G::ShopPictures, {11, 9, 0}, false},   {G::ShopPictures, {12, 0, 0}, true},
      {G::PayPalShapeRepair, {12, 14, 963}, true}, {G::PayPalShapeRepair, {12, 14, 964}, false},
      {G::PayPalShapeRepair, {13, 0, 1}, false},   {G::Before13, {12, 99, 0}, true},
      {G::Before13, {13, 0, 0}, false},
  };
  // A failed expectation does not stop the loop, so one run reports every wrong row. The gate is
  // printed as its enum number.
  for (const Case& c : cases)
    EXPECT_EQ(ZvCheckGateOpen(c.gate, c.stamp), c.open)
        << int(c.gate) << " at " << c.stamp.Major << "." << c.stamp.Minor << " build " << c.stamp.Build;
}

// --- shared text conversions ---

TEST(SiteCheckTexts, OldOrderTokensBecomePlaceholders) {
  // Tokens match whatever their case, and the new name is not always the old one: OrderAmount
  // turns into OrderTotal.
  EXPECT_EQ(ReplaceOldZVFieldsToV4("Order $zv-orderid of $ZV-OrderAmount"), "Order {OrderID} of {OrderTotal}");
  // The placeholder has a fixed spelling: a token typed in capitals still gives
  // {OrganizationAddress}.
  EXPECT_EQ(ReplaceOldZVFieldsToV4("$ZV-OrganizationName, $ZV-ORGANIZATIONADDRESS"),
            "{OrganizationName}, {OrganizationAddress}");
}

TEST(SiteCheckTexts, ImportedTextsAreCleaned) {
  // An embedded document goes only when asked; the old page placeholders always.
  EXPECT_EQ(CleanImportedText("a<html><b>x</b></html>b", true), "ab");
  // Two embedded documents with text between them. The match has to end at the nearest closing
  // tag; running on to the last one would swallow the b and leave just "a".
  EXPECT_EQ(CleanImportedText("a<HTML>x</HTML>b<html>y</html>", true), "ab");
  // Without the flag the embedded document stays, its own tags included, even though other markup
  // is stripped.
  EXPECT_EQ(CleanImportedText("a<html>x</html>b", false), "a<html>x</html>b");
  // Placeholders are removed by name, not by their %ZV- prefix, which is why the date one is still
  // there.
  EXPECT_EQ(CleanImportedText("x%ZV-SEARCH%y%ZV-RSS-LARGE%z%ZV-DATE%", false), "xyz%ZV-DATE%");
  // The scheme of a web address survives the markup stripping, in lower case.
  EXPECT_EQ(CleanImportedText("see HTTP://example.com/a", false), "see http://example.com/a");
}

// --- opening old sites ---

class SiteCheckTest : public SiteTest {
protected:
  // Writes a site file with the given content below <site> and returns its name.
  QString WriteSite(const QString& name, const QString& version, const QString& body,
                    const QString& topics = {}) const {
    // The name becomes the folder, so two sites in one test need different names or the second
    // overwrites the first. The file is called site14.xml whatever version the stamp claims.
    const QString dir = PathOf("sites/" + name) + "/";
    QDir().mkpath(dir);
    // The stamp goes into the body's own general element when it has one.
    QString content = body;
    // An empty version writes no stamp element at all, which stands for a site that carries no
    // version.
    const QString stamp = version.isEmpty() ? QString() : "<zvversion>" + version + "</zvversion>";
    // The 9 is the length of the general tag being replaced, and just its first occurrence in the
    // body is touched. Topics are added further down, after this search, so a general element
    // inside a topic can't catch the stamp by mistake.
    if (content.contains("<general>")) content.replace(content.indexOf("<general>"), 9, "<general>" + stamp);
    else content.prepend("<general>" + stamp + "</general>");
    // Body and topics are pasted in as they are, so callers must pass well-formed XML with special
    // characters already escaped.
    const QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<site>" + content + "<topics>" + topics + "</topics></site>";
    SaveTextFileUTF8(dir + "site14.xml", xml, true);
    return dir + "site14.xml";
  }
};

// One version 3 site carries many old settings at once, so the steps also have to get along with
// each other. Most checks come in twos: the value is found at its new place, and the old element
// is gone.
TEST_F(SiteCheckTest, OldSettingsMoveToTheirCurrentPlaces) {
  const QString file = WriteSite("v3", "3.2.0.1", R"(
    <general><ftype>2</ftype><footertext1>L</footertext1>
      <iserv><blog><config><adminlogin>admin</adminlogin><adminpasswd>pw</adminpasswd></config></blog></iserv>
      <useshipping>1</useshipping><organizationname>$ZV-OrderID Org</organizationname>
      <maxitemperorder>4</maxitemperorder><displayshippingcolumn>0</displayshippingcolumn>
      <rebate><enabled>1</enabled><count>2</count><codename1>TEN</codename1><value1>10%</value1>
        <codename2>FIVE</codename2><value2>5</value2></rebate>
      <vat used="yes"><defaultrate>19.6</defaultrate></vat>
      <sitemaxsize>5</sitemaxsize><gotopbutton><rounded>1</rounded></gotopbutton></general>
    <shopcart><payment><sales><linkname>Terms</linkname><conditions>Pay first</conditions>
      <confirmconditions>1</confirmconditions></sales><shipping_info>1</shipping_info></payment>
      <fieldpos>3</fieldpos></shopcart>
    <multilingual><languages><de><flagfile>de.gif</flagfile><linkname>D</linkname></de></languages></multilingual>
    <display_legal_warnings>1</display_legal_warnings>)");
  // Version 3 kept its country list in a file of options.
  const QString dir = QFileInfo(file).absolutePath() + "/";
  // The country file has to exist before the site is constructed, because that is when it is read.
  QDir().mkpath(dir + "Data/_shipments");
  SaveTextFileAnsi(dir + "Data/_shipments/countries-en.txt",
                   "<option value=\"FR\">France</option>\r\n<option value=\"DE\">Germany</option>");
  // The whole upgrade runs here. Nothing is saved in this test; the checks below read the tree in
  // memory.
  TZvSite site(file, true);
  const TXMLParser& doc = *site.XMLData();
  EXPECT_EQ(doc.ReadString("site.general.footer.type"), "2");
  EXPECT_EQ(doc.ReadString("site.general.footer.texts.left"), "L");
  EXPECT_EQ(doc.ReadString("site.iserv.admin.login"), "admin");
  EXPECT_EQ(doc.ReadString("site.iserv.admin.passwd"), "pw");
  EXPECT_FALSE(doc.FindTag("site.general.iserv"));
  EXPECT_TRUE(doc.ReadBool("site.shopcart.shipments_used"));
  // The text is converted as well as moved: the old order token in the name has become a
  // placeholder.
  EXPECT_EQ(doc.ReadString("site.shopcart.organization.name"), "{OrderID} Org");
  EXPECT_FALSE(doc.FindTag("site.general.maxitemperorder"));
  // The tag is looked up first and then read with true as the default, so a missing element can't
  // pass for the stored 0 of the old shipping column.
  EXPECT_TRUE(doc.FindTag("site.shopcart.shippings.displayshippingweight"));
  EXPECT_FALSE(doc.ReadBool("site.shopcart.shippings.displayshippingweight", true));
  // Sales terms: the flag stays; title, conditions and confirmation became the terms of
  // service, and the file that carried the conditions is gone.
  EXPECT_TRUE(doc.ReadBool("site.shopcart.saleterms.used"));
  EXPECT_FALSE(doc.FindTag("site.shopcart.saleterms.title"));
  EXPECT_EQ(doc.ReadString("site.tos.title"), "Terms");
  EXPECT_EQ(doc.ReadString("site.tos.text"), "Pay first");
  EXPECT_TRUE(doc.ReadBool("site.tos.enabled"));
  EXPECT_FALSE(QFileInfo::exists(site.DirShopcart() + "salesterms.txt"));
  // The old payment element became the order element, with the billing form below it.
  EXPECT_FALSE(doc.FindTag("site.shopcart.payment"));
  EXPECT_TRUE(doc.ReadBool("site.shopcart.order.form.billingform.used"));
  // Coupons.
  const TXMLTag* coupons = doc.FindTag("site.shopcart.rebates.coupons");
  // These two checks must stop the test, since the lines below dereference the tag and index its
  // children.
  ASSERT_TRUE(coupons);
  ASSERT_EQ(coupons->Count(), 2);
  EXPECT_EQ(coupons->Child(0)->GetAttr("used"), "yes");
  EXPECT_EQ(coupons->Child(0)->ReadString("codename"), "TEN");
  // The percent sign decides the type and is cut from the value: "10%" gives 10 and percent, while
  // a plain "5" gives 5 and fixed.
  EXPECT_EQ(coupons->Child(0)->ReadString("value"), "10");
  EXPECT_EQ(coupons->Child(0)->ReadString("type"), "percent");
  EXPECT_EQ(coupons->Child(1)->ReadString("value"), "5");
  EXPECT_EQ(coupons->Child(1)->ReadString("type"), "fixed");
  // The old rebate had no label, so the step supplies this one.
  EXPECT_EQ(coupons->Child(1)->ReadString("label"), "Rebate");
  EXPECT_TRUE(doc.ReadBool("site.shopcart.rebates.enabled"));
  EXPECT_FALSE(doc.FindTag("site.general.rebate"));
  // VAT became a tax; without a store country the zone is the bare rate.
  EXPECT_EQ(doc.ReadString("site.shopcart.taxes.tax.label"), "VAT @ {RATE} %");
  // The old file holds no uid for the tax, so one is made up during the upgrade and just its
  // length can be checked.
  EXPECT_EQ(doc.ReadString("site.shopcart.taxes.tax.uid").size(), 6);
  // The country part is taken from the site itself, and the rate comes from the old defaultrate.
  EXPECT_EQ(doc.ReadString("site.shopcart.taxes.tax.zones"), site.GetSC_StoreCnt() + "=19.6");
  EXPECT_FALSE(doc.FindTag("site.general.vat"));
  // The codes come from the value attributes of the options and keep the order of the file, not
  // the alphabet.
  EXPECT_EQ(doc.ReadString("site.shopcart.countries.list"), "FR;DE");
  // Layout leftovers.
  EXPECT_FALSE(doc.FindTag("site.general.sitemaxsize"));
  EXPECT_FALSE(doc.FindTag("site.shopcart.fieldpos"));
  // Just the flag file is dropped; the language and its link name stay.
  EXPECT_FALSE(doc.FindTag("site.multilingual.languages.de.flagfile"));
  EXPECT_EQ(doc.ReadString("site.multilingual.languages.de.linkname"), "D");
  // A rounded flag of 1 turns into a radius of 14%. With 0 no radius is written, as the test of
  // the second opening shows.
  EXPECT_EQ(doc.ReadString("site.general.gotopbutton.radius"), "14%");
  EXPECT_FALSE(doc.FindTag("site.general.gotopbutton.rounded"));
  EXPECT_FALSE(doc.FindTag("site.display_legal_warnings"));
  EXPECT_TRUE(site.GetComplyToGDPR());
  EXPECT_TRUE(site.GetShowCookieConsent());
  EXPECT_EQ(doc.ReadString("site.general.zvversion"), ZvVersionString());
  // Don't read this as proof of a change: the flag is also set when a site that is already up to
  // date is opened.
  EXPECT_TRUE(site.GetModified());
}

// The running program is newer than every version a conversion step tests for: the stamp it
// writes into a site reads, at every gate, like the stamp of a far later version.
TEST_F(SiteCheckTest, RunningVersionPassesEveryGateLikeALaterOne) {
  TZvSite site(WriteSite("stamp", "12.0.0.1", ""), true);
  ASSERT_EQ(site.XMLData()->ReadString("site.general.zvversion"), ZvVersionString());
  const TZvSiteStamp running{site.GetSiteMajorVersion(), site.GetSiteMinorVersion(), site.GetSiteBuildVersion()};
  const TZvSiteStamp later{99, 99, 99999};
  // The loop walks the enum by number, so Before13 has to remain its last value, with no gaps
  // before it; a gate added behind it would not be visited. The two answers are compared with each
  // other instead of with false, because a gate may rightly be open for late versions, as
  // ShopPictures is at 12.
  for (int g = 0; g <= int(TZvCheckGate::Before13); ++g)
    EXPECT_EQ(ZvCheckGateOpen(TZvCheckGate(g), running), ZvCheckGateOpen(TZvCheckGate(g), later))
        << "gate " << g << " at " << ZvVersionString().toStdString();
}

TEST_F(SiteCheckTest, ASecondOpeningChangesNothing) {
  // No version is given, so the first opening starts from a site without a stamp, and the second
  // starts from what the first one saved.
  const QString file = WriteSite("again", "", R"(
    <general><footertext2>R</footertext2><rebate><count>1</count><codename1>A</codename1></rebate>
      <gotopbutton><rounded>0</rounded></gotopbutton></general>
    <shopcart><payment><sales><conditions>c</conditions></sales></payment></shopcart>)");
  QString first;
  {
    // The inner block destroys the first site object before the same file is opened again.
    TZvSite site(file, true);
    EXPECT_FALSE(site.XMLData()->FindTag("site.general.gotopbutton.radius"));
    ASSERT_TRUE(site.Save(true));
    // Taken after saving, so that anything the save itself puts into the tree is part of the
    // comparison.
    first = site.XMLData()->Generate();
  }
  TZvSite site(file, true);
  const QString second = site.XMLData()->Generate();
  // The save date may differ between the two texts, so it is cut from both. The parameter is a
  // copy because remove changes the string in place.
  const auto withoutDates = [](QString xml) {
    // The inverted greediness makes the pattern stop at the first closing tag. A greedy one could
    // reach from one date to a later one and hide any difference between them.
    static const QRegularExpression date("<lastmodificationdate>.*</lastmodificationdate>",
                                         QRegularExpression::DotMatchesEverythingOption |
                                             QRegularExpression::InvertedGreedinessOption);
    return xml.remove(date);
  };
  EXPECT_EQ(withoutDates(second), withoutDates(first));
  // The flag is set although the tree is the same as before.
  EXPECT_TRUE(site.GetModified());
}

TEST_F(SiteCheckTest, SalesTermsBecomeTheTermsOfService) {
  // Markup in the title and conditions of two lines, written to the file and read back.
  {
    // The terms are spread over two old places: title and confirmation under saleterms, the
    // conditions under the payment element. The step has to bring them together.
    TZvSite site(WriteSite("tos4", "4.1.0.2", R"(
      <shopcart><saleterms><title>**Our** terms</title><confirm>1</confirm></saleterms>
        <payment><sales><conditions>Line 1{CRLF}Line &lt;2&gt;</conditions></sales></payment></shopcart>)"),
                 true);
    const TXMLParser& doc = *site.XMLData();
    EXPECT_EQ(doc.ReadString("site.tos.title"), "<strong>Our</strong> terms");
    // The {CRLF} mark becomes a real line break element, whereas the angle brackets around the 2
    // stay escaped, so typed text does not turn into markup.
    EXPECT_EQ(doc.ReadString("site.tos.text"), "Line 1<br>Line &lt;2&gt;");
    EXPECT_TRUE(doc.ReadBool("site.tos.enabled"));
    EXPECT_FALSE(doc.FindTag("site.shopcart.saleterms.title"));
    EXPECT_FALSE(doc.FindTag("site.shopcart.saleterms.confirm"));
    EXPECT_FALSE(QFileInfo::exists(site.DirShopcart() + "salesterms.txt"));
  }
  // A file left by an earlier opening is read as UTF-8; without a title the key is empty.
  {
    // The XML holds no terms here, which leaves the file written below as the sole source.
    const QString file = WriteSite("tos3", "3.0.0.1", "");
    const QString shop = QFileInfo(file).absolutePath() + "/Data/_shopcart/";
    QDir().mkpath(shop);
    QFile f(shop + "salesterms.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Raw UTF-8 bytes with no byte order mark in front. Read in a one-byte encoding, the accented
    // letter would come out as two characters.
    f.write(QString("Prix r\u00E9duit").toUtf8());
    // Closing flushes the bytes to disk before the site reads them.
    f.close();
    TZvSite site(file, true);
    const TXMLParser& doc = *site.XMLData();
    EXPECT_EQ(doc.ReadString("site.tos.text"), "Prix r\u00E9duit");
    ASSERT_TRUE(doc.FindTag("site.tos.title"));
    // The default "none" tells an empty element from a missing one, which would return the
    // default.
    EXPECT_EQ(doc.ReadString("site.tos.title", "none"), "");
    // With no confirmation stored, the element is left out, not written as 0.
    EXPECT_FALSE(doc.FindTag("site.tos.enabled"));
    EXPECT_FALSE(QFileInfo::exists(shop + "salesterms.txt"));
  }
  // Without any sales terms both keys are still written; version 5 keeps its old elements.
  {
    TZvSite site(WriteSite("tos-none", "4.0.0.1", ""), true);
    EXPECT_TRUE(site.XMLData()->FindTag("site.tos.title"));
    EXPECT_TRUE(site.XMLData()->FindTag("site.tos.text"));
    EXPECT_EQ(site.XMLData()->ReadString("site.tos.text", "none"), "");
  }
  {
    // The first version past the conversion: the old title stays where it was and no terms of
    // service text appears.
    TZvSite site(WriteSite("tos5", "5.0.0.1", "<shopcart><saleterms><title>T</title></saleterms></shopcart>"), true);
    EXPECT_EQ(site.XMLData()->ReadString("site.shopcart.saleterms.title"), "T");
    EXPECT_FALSE(site.XMLData()->FindTag("site.tos.text"));
  }
}

TEST_F(SiteCheckTest, SkypeButtonsGoBelow13_0_7) {
  const QString body = "<generalsharebuttons><skype>1</skype><twitter>1</twitter></generalsharebuttons>";
  // Same body in both sites, so the stamp alone makes the difference. The two versions match the
  // rows 13, 6 and 13, 7 of the gate table.
  TZvSite old(WriteSite("s1", "13.0.6.10", body), true);
  EXPECT_FALSE(old.XMLData()->FindTag("site.generalsharebuttons.skype"));
  EXPECT_TRUE(old.XMLData()->FindTag("site.generalsharebuttons.twitter"));
  TZvSite kept(WriteSite("s2", "13.0.7.10", body), true);
  EXPECT_TRUE(kept.XMLData()->FindTag("site.generalsharebuttons.skype"));
}

TEST_F(SiteCheckTest, CookieConsentDefaults) {
  // Below 14.0.6 data protection and the cookie consent are switched on.
  {
    // The stored 0 is overruled here. The next block starts from the same 0 with a stamp one step
    // later, and there it is kept.
    TZvSite site(WriteSite("c1", "14.0.5.3", "<general><cookieconsent><show>0</show></cookieconsent></general>"), true);
    EXPECT_TRUE(site.GetComplyToGDPR());
    EXPECT_TRUE(site.GetShowCookieConsent());
  }
  // A newer site from an older program gets the legal service's banner once...
  {
    TZvSite site(WriteSite("c2", "14.0.6.3", "<general><cookieconsent><show>0</show></cookieconsent></general>"), true);
    EXPECT_FALSE(site.GetShowCookieConsent());
    EXPECT_TRUE(site.GetUseClausiaCookieConsent());
    // ...and a user who then switches it off keeps that choice at the next opening.
    site.SetUseClausiaCookieConsent(false);
    // The choice has to reach the file, since the next block reads it from there.
    ASSERT_TRUE(site.Save(true));
  }
  {
    // Opens the saved file by its path. Calling WriteSite again would replace it and lose the
    // choice.
    TZvSite site(PathOf("sites/c2/site14.xml"), true);
    EXPECT_FALSE(site.GetUseClausiaCookieConsent());
  }
  // The program's banner setting leaves the legal service's banner alone.
  SettingsIni().WriteInteger("General", "ZarvoBanner", 1);
  {
    TZvSite site(WriteSite("c3", "14.1.0.3", ""), true);
    EXPECT_EQ(site.XMLData()->FindTag(QStringLiteral("site.general.cookieconsent.useclausia")), nullptr);
  }
  // A choice stored in the site is never overturned, whatever the setting; the legal
  // service's banner is switched on only where the setting asks for it and the site has no
  // choice of its own.
  const struct {
    // Serves as folder name and trace label, so no row opens a site written by another.
    const char* name;
    const char* banner;  // nullptr: the setting is missing (the program's own banner)
    const char* stored;  // nullptr: no choice stored
    const char* after;   // nullptr: still none stored
  } cases[] = {{"d1", nullptr, "0", "0"}, {"d2", "0", "0", "0"}, {"d3", "0", nullptr, "1"},
               {"d4", nullptr, nullptr, nullptr}, {"d5", "1", "1", "1"}};
  // A new choice is written in one row alone: d3, where the setting is "0" and the site has none,
  // ends with "1". In d2 the same setting meets a stored 0, which wins. In d4 both are missing and
  // nothing is written.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous row, or the block before the table, left in the settings, so that a
    // row with nullptr really runs without the setting.
    SettingsIni().DeleteKey("General", "ZarvoBanner");
    if (c.banner) SettingsIni().WriteString("General", "ZarvoBanner", c.banner);
    const QString stored = c.stored ? QString("<general><cookieconsent><useclausia>%1</useclausia></cookieconsent></general>").arg(c.stored)
                                    : QString();
    TZvSite site(WriteSite(c.name, "14.1.0.3", stored), true);
    // The tag is looked up directly because a yes or no getter could not tell a stored 0 from no
    // choice at all.
    const TXMLTag* tag = site.XMLData()->FindTag(QStringLiteral("site.general.cookieconsent.useclausia"));
    if (c.after) {
      ASSERT_TRUE(tag);
      EXPECT_EQ(tag->AsString(), c.after);
    } else {
      EXPECT_EQ(tag, nullptr);
    }
  }
}

} // namespace

TEST_F(SiteCheckTest, AVersion3ShopIsToldWhereToReadAboutMigrating) {
  QDir().mkpath(DataDir());
  // The address of the help page comes from this file. $LC in it is replaced by the language code,
  // en in the message expected below.
  SaveTextFileUTF8(DataDir() + "dovran14.ini", "[General]\r\nV5MigrationHelp=https://www.zarvo.com/$LC/migrate.html\r\n",
                   false);
  const QString shop = R"(<topic type="catalogue" uid="cat1"><general><useprice>1</useprice><usecart>1</usecart>
                          </general><data><items/></data></topic>)";
  // Picks messages by a phrase, so other notices shown during the opening don't disturb the count.
  // The list is fetched anew at each call.
  const auto notices = [] { return HeadlessAppServices().Messages().filter("migrate your website"); };
  // Sites below version 5 keep each topic in a file of its folder in the data folder.
  const auto writeShop = [&](const QString& name, const QString& version) {
    const QString file = WriteSite(name, version, "", shop);
    QDir().mkpath(QFileInfo(file).absolutePath() + "/Data/shop");
    SaveTextFileUTF8(QFileInfo(file).absolutePath() + "/Data/shop/topic.xml", shop, false);
    return file;
  };
  { TZvSite site(writeShop("shop3", "3.1.0.0"), true); }
  // Must stop the test on failure, as first() may not be called on an empty list.
  ASSERT_EQ(notices().size(), 1);
  EXPECT_EQ(notices().first(),
            "For more information please visit and bookmark our page about <a href=\"https://www.zarvo.com/en/"
            "migrate.html\">advice on how to correctly migrate your website to Zarvo V14 please</a>.");
  // No shop, or a site of version 4: nothing to say.
  HeadlessAppServices().Reset();
  { TZvSite site(WriteSite("plain3", "3.1.0.0", ""), true); }
  { TZvSite site(WriteSite("shop6", "6.0.0.0", "", shop), true); }
  // One check for both openings above, since the messages are not reset between them.
  EXPECT_TRUE(notices().isEmpty());
}

TEST_F(SiteCheckTest, InterfaceMessagesOfVersion3TakeTheCounterPlaceholder) {
  const QString messages = LocaleDir() + "LCSiteMessages-fr.txt";
  const QString current = LocaleDir() + "LCSiteMessages-en.default.txt";
  // The message files belong to the program's locale folder, not to a site, so both openings below
  // work on the same file. Version 4 has to come first, while the old text is still there to be
  // left alone.
  SaveTextFileUTF8(messages, "a=%%max%% et %%max%%\r\nb=%n sur %n", false);
  SaveTextFileUTF8(current, "a={N}", false);
  // Noted before either opening, so that even a rewrite with identical text would show.
  const QDateTime untouched = QFileInfo(current).lastModified();
  { TZvSite site(WriteSite("msg4", "4.0.0.0", ""), true); }
  EXPECT_EQ(LoadTextFileAuto(messages), "a=%%max%% et %%max%%\r\nb=%n sur %n");
  { TZvSite site(WriteSite("msg3", "3.0.0.0", ""), true); }
  // Of the two %%max%% marks just the first is converted, while both %n marks are.
  EXPECT_EQ(LoadTextFileAuto(messages), "a={N} et %%max%%\r\nb={N} sur {N}");
  // The rewritten file starts with the UTF-8 byte order mark.
  EXPECT_TRUE(zvtest::ReadBytes(messages).startsWith("\xEF\xBB\xBF"));
  // A file that already uses {N} is not written again.
  EXPECT_EQ(QFileInfo(current).lastModified(), untouched);
}

TEST_F(SiteCheckTest, OwnPaymentScriptsOfVersion3AreToBeAdapted) {
  zvtest::InstallPaymentTemplates();
  const QString file = WriteSite("scripts3", "3.1.0.0", "");
  const QString payments = QFileInfo(file).absolutePath() + "/Data/_payments/";
  QDir().mkpath(payments);
  // A payment mode with script type custom and a script of its own, which is what the notice is
  // about. The form is escaped so that it stays text inside the XML.
  SaveTextFileAnsi(payments + "payment-0.xml",
                   "<?xml version=\"1.0\"?><payment><script_type>custom</script_type><title>Bank</title>"
                   "<script>&lt;FORM action=\"x\"&gt;&lt;/FORM&gt;</script></payment>");
  { TZvSite site(file, true); }
  const QStringList notices = HeadlessAppServices().Messages().filter("specific scripts");
  // Exactly one notice is expected for the site, and the check also guards the first() below.
  ASSERT_EQ(notices.size(), 1);
  EXPECT_EQ(notices.first(), "Your website contains some payment modes using specific scripts you have developed. "
                             "These are not compatible with the new version of Zarvo so you will have to verify and "
                             "re-adapt them.\r\n");
  // The old folder stays for the user to look at.
  EXPECT_TRUE(QFileInfo::exists(payments));
}

} // namespace test_uzvSiteCheck
