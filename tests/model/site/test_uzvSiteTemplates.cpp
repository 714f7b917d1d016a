/*
 * Checks how a site opened from a template is fitted to the user's country, which templates are
 * accepted and listed, and how a site keeps its archive settings. The first test feeds one
 * template text through UpdateTemplateData under several locales and compares currency, payment,
 * country and tax data. The archive tests change settings through the site and read them back,
 * partly through a second TZvSite on the same file, to tell what reached the disk from what is
 * only in memory.
 */
#include "sDVCypher.h"
#include "zvSiteSaveTestSupport.h"

namespace test_uzvSiteTemplates {

using zvtest::SaveSiteTest;

namespace {

// The %1 is filled with an optional countries element, so the text must hold no other percent sign
// followed by a digit. It mixes data that must go (login, last backup, merchant value) with data
// that must stay (backup comment, the tax "Other"). The three VAT rows are the ones a country's
// own rates may replace.
const char* kTemplateXml =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<site><general><zvversion>14.3.0.1</zvversion>"
    "<lastbackupfolder>/old/backups/</lastbackupfolder><lastbackupdate><year>2020</year></lastbackupdate>"
    "<backup_comment>kept</backup_comment></general>"
    "<iserv><admin><login>tpl</login></admin></iserv>"
    "<shopcart><payments>"
    "<payment><name>paypal</name><fields><field name=\"merchant_1\"><value>seller@example.com</value></field>"
    "<field name=\"currency\"><value>GBP</value></field></fields></payment>"
    "<payment><name>Cheque</name><fields><field name=\"currency\"><value>GBP</value></field></fields></payment>"
    "</payments>%1<taxes>"
    "<tax><name>VAT - Standard</name><label>old</label><zones>EU;CH=21</zones></tax>"
    "<tax><name>VAT - Rate 1</name><zones>EU=9</zones></tax>"
    "<tax><name>VAT - Rate 2</name><zones>noequal</zones></tax>"
    "<tax><name>Other</name><zones>Z=1</zones></tax>"
    "</taxes></shopcart></site>";

struct TaxRow {
  QString Name, Label, Zones;
};

// Returns the rows in document order; a missing label reads as an empty text. The taxes element
// must exist, since its children are read without a check.
QList<TaxRow> Taxes(TZvSite& site) {
  QList<TaxRow> rows;
  for (const TXMLTag* t : site.XMLData()->FindTag("site.shopcart.taxes")->Children())
    rows.append({t->ReadString("name"), t->ReadString("label"), t->ReadString("zones")});
  return rows;
}

TEST_F(SaveSiteTest, UpdateTemplateDataGivesTheUserCountrysDefaults) {
  struct Case {
    const char* Locale;
    const char* Countries; // the template's own list, may be empty
    const char* Currency, *Separator, *Format, *PayPal, *StoreCnt, *StoreSta, *List;
    QStringList TaxNames;
    QStringList Zones;
    QStringList Labels;
  };
  // For a country with VAT the rate after "=" is replaced and the zones before it stay: "EU;CH=21"
  // becomes "EU;CH=20" for France, and "noequal", having no "=", becomes "=5.5". Denmark has only
  // a standard rate, so the two reduced rows disappear and four rows shrink to two. Locales
  // outside the VAT table, such as de-CH, get the US defaults and keep their tax rows, but a
  // country list given by the template is kept in each case.
  const QList<Case> cases = {
      {"fr-FR", "", " €", ",", "after", "EUR", "FR", "<none>",
       "DE;AT;BE;BG;CY;DK;ES;EE;FI;FR;GR;HU;IE;IT;LV;LT;LU;MT;NL;PL;PT;RO;GB;SK;SI;SE;CZ;HR",
       {"TVA - 20%", "TVA - 10%", "TVA - 5.5%", "Other"},
       {"EU;CH=20", "EU=10", "=5.5", "Z=1"},
       {"TVA {RATE}%", "TVA {RATE}%", "TVA {RATE}%", ""}},
      {"da-DK", "DK;SE", " €", ",", "after", "EUR", "DK", "<none>", "DK;SE",
       {"moms - 25%", "Other"}, {"EU;CH=25", "Z=1"}, {"moms {RATE}%", ""}},
      {"el-GR", "", " €", ",", "after", "EUR", "GR", "<none>",
       "DE;AT;BE;BG;CY;DK;ES;EE;FI;FR;GR;HU;IE;IT;LV;LT;LU;MT;NL;PL;PT;RO;GB;SK;SI;SE;CZ;HR",
       {QStringLiteral(u"ΦΠΑ - 23%"), QStringLiteral(u"ΦΠΑ - 13%"), QStringLiteral(u"ΦΠΑ - 6.5%"), "Other"},
       {"EU;CH=23", "EU=13", "=6.5", "Z=1"},
       {QStringLiteral(u"ΦΠΑ {RATE}%"), QStringLiteral(u"ΦΠΑ {RATE}%"), QStringLiteral(u"ΦΠΑ {RATE}%"), ""}},
      {"en-US", "", "$ ", ".", "before", "USD", "US", "CA", "CA;US;MX",
       {"VAT - Standard", "VAT - Rate 1", "VAT - Rate 2", "Other"}, {"EU;CH=21", "EU=9", "noequal", "Z=1"},
       {"old", "", "", ""}},
      {"de-CH", "CH;DE", "$ ", ".", "before", "USD", "US", "CA", "CH;DE",
       {"VAT - Standard", "VAT - Rate 1", "VAT - Rate 2", "Other"}, {"EU;CH=21", "EU=9", "noequal", "Z=1"},
       {"old", "", "", ""}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Locale);
    SetUserLocaleName(QString::fromLatin1(c.Locale));
    // Without a list the whole element is left out, so the update has to create it. With one, the
    // store state starts as "XX" to show that it is replaced or removed.
    const QString list = *c.Countries ? QStringLiteral("<countries><list>%1</list><store_sta>XX</store_sta></countries>")
                                             .arg(QString::fromLatin1(c.Countries))
                                       : QString();
    // The counter gives each case a site of its own.
    auto site = OpenXml(QStringLiteral("tpl%1").arg(++n), QString::fromUtf8(kTemplateXml).arg(list));
    site->SetModified(false);
    site->UpdateTemplateData();
    TXMLParser* doc = site->XMLData();
    EXPECT_FALSE(doc->FindTag("site.iserv"));
    EXPECT_FALSE(doc->FindTag("site.general.lastbackupfolder"));
    EXPECT_FALSE(doc->FindTag("site.general.lastbackupdate"));
    EXPECT_EQ(doc->ReadString("site.general.backup_comment"), "kept");
    EXPECT_EQ(site->GetSiteCurrencyString(), QString::fromUtf8(c.Currency));
    EXPECT_EQ(site->GetSiteDecimalSeparator(), c.Separator);
    EXPECT_EQ(site->GetSiteCurrencyFormat(), c.Format);
    const TXMLTags payments = doc->FindTag("site.shopcart.payments")->Children();
    EXPECT_EQ(payments[0]->FindTag("fields")->FindAttrTag("field", "name", "merchant_1")->ReadString("value"), "");
    // Only the PayPal entry follows the user's currency; the Cheque entry below keeps the one from
    // the template.
    EXPECT_EQ(payments[0]->FindTag("fields")->FindAttrTag("field", "name", "currency")->ReadString("value"), c.PayPal);
    EXPECT_EQ(payments[1]->FindTag("fields")->FindAttrTag("field", "name", "currency")->ReadString("value"), "GBP");
    EXPECT_EQ(doc->ReadString("site.shopcart.countries.store_cnt"), c.StoreCnt);
    EXPECT_EQ(doc->ReadString("site.shopcart.countries.store_sta", "<none>"), c.StoreSta);
    EXPECT_EQ(doc->ReadString("site.shopcart.countries.list"), c.List);
    const QList<TaxRow> taxes = Taxes(*site);
    // A wrong count has to end the test here, as the loop uses the same index on the expected
    // lists.
    ASSERT_EQ(taxes.size(), c.TaxNames.size());
    for (int i = 0; i < taxes.size(); ++i) {
      EXPECT_EQ(taxes[i].Name, c.TaxNames[i]);
      EXPECT_EQ(taxes[i].Zones, c.Zones[i]);
      EXPECT_EQ(taxes[i].Label, c.Labels[i]);
    }
  }
}

TEST(EUVat, TableCoversTheMembershipList) {
  const QStringList list = QStringLiteral("DE;AT;BE;BG;CY;DK;ES;EE;FI;FR;GR;HU;IE;IT;LV;LT;LU;MT;NL;PL;PT;RO;GB;SK;SI;SE;CZ;HR").split(';');
  // The same country codes as the default list expected for France and Greece above; a code
  // missing from the table returns null.
  for (const QString& c : list) EXPECT_TRUE(FindEUVat(c)) << c.toStdString();
  EXPECT_FALSE(FindEUVat("CH"));
  EXPECT_FALSE(FindEUVat("US"));
  EXPECT_EQ(FindEUVat("HU")->Name, QStringLiteral(u"ÁFA"));
  EXPECT_STREQ(FindEUVat("IE")->Rate1, "13.5");
  // A rate the country does not have is an empty text, not a null pointer.
  EXPECT_STREQ(FindEUVat("SI")->Rate2, "");
}

TEST_F(SaveSiteTest, TemplateVersionCheck) {
  struct Case {
    const char* Info;
    const char* Program;
    bool Accepted;
  };
  const Case cases[] = {
      {"tpl(Bakery) minver(14.0.2.037)", "14.0.2.37", true},
      {"tpl(Bakery) minver(14.0.3.001)", "14.0.2.37", false},
      {"tpl(Bakery) minver(14.0.2.036)", "14.0.2.37", true},
      {"tpl(Bakery)", "14.0.2.37", false},
      {"tpl(Bakery) minver(abc)", "14.0.2.37", false},
      {"minver(14.3.0.001)", "14.3.0.1", true},
  };
  for (const Case& c : cases) {
    HeadlessAppServices().Reset();
    EXPECT_EQ(CheckTemplateVersion(c.Info, c.Program), c.Accepted) << c.Info;
    // A refusal shows exactly one message, an acceptance none.
    EXPECT_EQ(HeadlessAppServices().Messages().size(), c.Accepted ? 0 : 1) << c.Info;
  }
  HeadlessAppServices().Reset();
  CheckTemplateVersion("tpl(x)", "14.0.2.37");
  EXPECT_TRUE(HeadlessAppServices().Messages().first().startsWith("The version 14.0.2.037 of Zarvo"));
  EXPECT_EQ(ZvPaddedFileVersion("14.0.2.7"), "14.0.2.007");
  // Only a version of four parts is padded; one of three parts comes back unchanged.
  EXPECT_EQ(ZvPaddedFileVersion("14.0.2"), "14.0.2");
  // The running program has to meet its own version as a minimum.
  EXPECT_TRUE(TZvSite::CheckTemplateVer(QStringLiteral("minver(%1)").arg(ZvVersionString())));
}

TEST_F(SaveSiteTest, TemplateListTakesCompleteFoldersOnly) {
  TZvFolders f = ZvFolders();
  f.SitesDir = PathOf("mysites") + "/";
  SetZvFolders(f);
  const QString root = SitesDir() + "_TEMPLATES/";
  for (const char* folder : {"Bakery", "__Hidden", "NoIni", "NoSite"}) QDir().mkpath(root + folder);
  // Opening for writing creates empty files, so the list goes by the presence of both files and
  // not by their content. "Bakery" alone has both and no leading underscores.
  for (const char* file : {"Bakery/site14.xml", "Bakery/template.ini", "__Hidden/site14.xml", "__Hidden/template.ini",
                           "NoIni/site14.xml", "NoSite/template.ini"})
    QFile(root + file).open(QIODevice::WriteOnly);
  QStringList sl;
  TZvSite::GetSitesTplList(sl);
  EXPECT_EQ(sl, QStringList{root + "Bakery/site14.xml"});
}

// --- archive settings ---

TEST_F(SaveSiteTest, RecentArchiveNames) {
  auto site = NewSite("mru");
  EXPECT_EQ(site->GetLastBackupFilenameUsed(), "");
  // Twelve names go in and eleven are kept, newest first, so site-1 is the one that drops out.
  for (int i = 1; i <= 12; ++i) site->AddBackupFilenameToMRU(QStringLiteral("/b/site-%1.zva").arg(i));
  // The entry put in beforehand must be gone afterwards: filling replaces the list instead of
  // adding to it.
  QStringList sl{"junk"};
  site->FillWithBackupFilenameMRU(sl);
  ASSERT_EQ(sl.size(), 11);
  EXPECT_EQ(sl.first(), "/b/site-12.zva");
  EXPECT_EQ(sl.last(), "/b/site-2.zva");
  // Names are compared without regard to case. The known name moves to the front in its new
  // spelling, and the count stays at eleven.
  site->AddBackupFilenameToMRU("/B/SITE-5.ZVA");
  site->FillWithBackupFilenameMRU(sl);
  EXPECT_EQ(sl.size(), 11);
  EXPECT_EQ(sl.first(), "/B/SITE-5.ZVA");
  EXPECT_EQ(sl.filter("site-5", Qt::CaseInsensitive).size(), 1);
  // Only the file name is returned, without its folder.
  EXPECT_EQ(site->GetLastBackupFilenameUsed(), "SITE-5.ZVA");
  EXPECT_TRUE(site->FModified);
  // Line breaks reach the file in the store's form.
  site->Save();
  TZvSite again(site->SiteFileName(), true);
  again.FillWithBackupFilenameMRU(sl);
  EXPECT_EQ(sl.size(), 11);
}

TEST_F(SaveSiteTest, ArchiveFolderPasswordAndComment) {
  auto site = NewSite("archive");
  EXPECT_EQ(site->GetZvaBackupFolder(), "<not defined yet>");
  site->SetZvaBackupFolder("/home/u/backups");
  // A missing trailing separator is added; the next call shows that an existing one is not
  // doubled.
  EXPECT_EQ(site->GetZvaBackupFolder(), "/home/u/backups/");
  site->SetZvaBackupFolder("/home/u/other/");
  EXPECT_EQ(site->GetZvaBackupFolder(), "/home/u/other/");

  EXPECT_TRUE(site->GetHideArchivePassword());
  EXPECT_EQ(site->GetArchivePassword(), "");
  // Saved first because the setters below write to the file at once only when the site has no
  // unsaved changes.
  ASSERT_TRUE(site->Save());
  ASSERT_FALSE(site->GetModified());
  // A change on a site without unsaved changes reaches the file at once.
  site->SetArchivePassword(QStringLiteral(u"s3crét"));
  EXPECT_FALSE(site->GetModified());
  EXPECT_EQ(site->GetArchivePassword(), QStringLiteral(u"s3crét"));
  // The document holds the password in encoded form; the getter decodes it.
  const QString stored = site->XMLData()->ReadString("site.general.backup_password");
  EXPECT_NE(stored, QStringLiteral(u"s3crét"));
  EXPECT_EQ(DecodeFieldText(stored, 63527), QStringLiteral(u"s3crét"));
  site->SetArchiveComment("line 1\r\nline 2");
  site->SetHideArchivePassword(false);
  {
    // A second site object reads the file while the first is still open, so the values it sees
    // must have been written by the setters, as Save was not called again.
    TZvSite saved(site->SiteFileName(), false);
    EXPECT_EQ(saved.GetArchivePassword(), QStringLiteral(u"s3crét"));
    EXPECT_EQ(saved.GetArchiveComment(), "line 1\r\nline 2");
    EXPECT_FALSE(saved.GetHideArchivePassword());
  }
  // On a modified site only the document changes.
  site->SetModified(true);
  site->SetArchiveComment("unsaved");
  // The file still gives the comment written earlier, because the last change waits for the next
  // save together with the other unsaved changes.
  TZvSite saved(site->SiteFileName(), false);
  EXPECT_EQ(saved.GetArchiveComment(), "line 1\r\nline 2");
  EXPECT_TRUE(site->GetModified());
}

} // namespace

} // namespace test_uzvSiteTemplates
