/*
 * Checks what a site reports about itself: address, identity, date format, size, price markup,
 * certificate date and language flags. The tests write the site's XML or the program settings
 * directly and then call the getter, which shows where each answer comes from and what replaces a
 * missing value. Where setters are tested, the modified flag is first cleared, because storing an
 * equal value must not mark the site. The language test also installs its own theme factory, which
 * is program-wide and has to be removed at the end.
 */
#include <QtCore/QRegularExpression>

#include "sDVCypher.h"
#include "sDVIniFile.h"
#include "zvSiteSaveTestSupport.h"
#include "zvTestSupport.h"

namespace test_uzvSiteFactsLookups {

using zvtest::SaveSiteTest;

using zvtest::WriteBytes;

TEST_F(SaveSiteTest, AbsoluteUrl) {
  struct Case {
    const char* Stored; // nullptr: element missing
    const char* Program;
    bool Ssl;
    bool Hint;
    const char* HintText;
    const char* Expected;
  };
  const Case cases[] = {
      {"www.example.com/", "", true, false, "", "https://www.example.com"},
      {"www.example.com/", "", false, false, "", "http://www.example.com"},
      {"  http://example.com/shop/  ", "", true, false, "", "https://example.com/shop"},
      {"HTTP://example.com/", "", true, false, "", "HTTP://example.com"},
      {"https://example.com//", "", false, false, "", "https://example.com/"},
      {"ftp://example.com", "", true, false, "", "ftp://example.com"},
      {"mailto:me@example.com", "", true, false, "", "mailto:me@example.com"},
      {"", "", true, true, "", "<not defined yet>"},
      {"", "", true, true, "your address", "your address"},
      {"", "", true, false, "hint", ""},
      {nullptr, "fallback.example.org", false, false, "", "http://fallback.example.org"},
      {"", "fallback.example.org", false, false, "", ""},
  };
  auto site = NewSite("url");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Stored ? c.Stored : "<missing>");
    // One site serves all cases, so every input is written anew each time and nothing carries over
    // from the case before.
    SettingsIni().WriteString("WebHost", "RemoteSite", c.Program);
    TXMLTag* host = site->XMLData()->FindTag("site.host", true);
    // Empty and missing differ: a missing element falls back to the program's RemoteSite, while an
    // empty one counts as the site's own answer and gives no address.
    if (c.Stored) host->WriteString("remote_site", c.Stored);
    else host->DeleteTag("remote_site");
    host->WriteBool("ssl_enabled", c.Ssl);
    EXPECT_EQ(site->GetAbsoluteURL(c.Hint, c.HintText), c.Expected);
  }
}

TEST_F(SaveSiteTest, IdentityAndSalt) {
  auto site = NewSite("identity");
  site->SetModified(false);
  const QString id = site->GetUniqueID();
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(id).hasMatch()) << id.toStdString();
  // Asking again must give the same identifier, and reading it must not mark the site as modified.
  EXPECT_EQ(site->GetUniqueID(), id);
  EXPECT_EQ(site->XMLData()->ReadString("site.general.uniqueid"), id);
  EXPECT_FALSE(site->GetModified());
  // The salt is the last eight characters of the identifier's MD5 in hex.
  EXPECT_EQ(site->GetCtrSalt(), MD5Hex(id).right(8));
  EXPECT_EQ(site->GetCRC32Fn(), "_crc32-" + id + ".txt");
  // A stored identifier is kept; another site gets another one.
  site->XMLData()->WriteString("site.general.uniqueid", "0123456789abcdef0123456789abcdef");
  // The salt follows the identifier now in the XML, so it is not held over from the earlier call.
  EXPECT_EQ(site->GetCtrSalt(), MD5Hex("0123456789abcdef0123456789abcdef").right(8));
  auto other = NewSite("identity2");
  EXPECT_NE(other->GetUniqueID(), id);
}

TEST_F(SaveSiteTest, UserDateFormatFollowsTheInterfaceLanguage) {
  auto site = NewSite("dates");
  SettingsIni().WriteString("General", "Language", "en");
  EXPECT_EQ(site->GetUserDateFormat(), "mm/dd/yyyy");
  SettingsIni().WriteString("General", "Language", "fr");
  EXPECT_EQ(site->GetUserDateFormat(), "dd/mm/yyyy");
  // An empty stored format counts as none, so the interface language still decides.
  site->XMLData()->WriteString("site.general.userdateformat", "");
  EXPECT_EQ(site->GetUserDateFormat(), "dd/mm/yyyy");
  site->SetModified(false);
  site->SetUserDateFormat("yyyy-mm-dd");
  EXPECT_EQ(site->GetUserDateFormat(), "yyyy-mm-dd");
  EXPECT_TRUE(site->GetModified());
  EXPECT_EQ(site->GetCharSet(), "utf-8");
}

TEST_F(SaveSiteTest, SiteSize) {
  auto site = NewSite("size");
  // With no preview folder there is nothing to measure. The answer is then the size remembered in
  // the XML, or the placeholder when none is remembered.
  QDir(site->DirOutputPreview()).removeRecursively();
  EXPECT_EQ(site->GetStrSiteSize(), "<preview to update>");
  site->XMLData()->WriteString("site.general.lastsitesize", "3.0 KB");
  EXPECT_EQ(site->GetStrSiteSize(), "3.0 KB");

  WriteBytes(site->DirOutputPreview() + "index.html", QByteArray(500, 'p'));
  // Downloads lie in the data folder, not in the output, but count towards the size: 500 + 100 =
  // 600. The result replaces the remembered "3.0 KB".
  WriteBytes(site->DirData() + "_downloads/file.zip", QByteArray(100, 'd'));
  EXPECT_EQ(site->GetStrSiteSize(), "600 bytes");
  EXPECT_EQ(site->XMLData()->ReadString("site.general.lastsitesize"), "600 bytes");

  // Both outputs: the newer style sheet decides.
  WriteBytes(site->DirOutputPreview() + "_frame/style.css", QByteArray(100, 'c'));
  WriteBytes(site->DirOutputPublish() + "_frame/style.css", QByteArray(200, 'c'));
  QFile pub(site->DirOutputPublish() + "_frame/style.css");
  ASSERT_TRUE(pub.open(QIODevice::ReadWrite));
  // Makes the published style sheet an hour old, so the preview just written is newer and is
  // measured: 500 + 100 + 100 for the download = 700. Qt needs the file open to set its time, and
  // ReadWrite keeps the contents.
  pub.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
  pub.close();
  EXPECT_EQ(site->GetStrSiteSize(), "700 bytes");
  QFile prev(site->DirOutputPreview() + "_frame/style.css");
  ASSERT_TRUE(prev.open(QIODevice::ReadWrite));
  // Now the preview is two hours old and the published copy only one, so the published output
  // counts: 200 + 100 for the download = 300.
  prev.setFileTime(QDateTime::currentDateTime().addSecs(-7200), QFileDevice::FileModificationTime);
  prev.close();
  EXPECT_EQ(site->GetStrSiteSize(), "300 bytes");
}

TEST_F(SaveSiteTest, PriceTexts) {
  auto site = NewSite("prices");
  site->XMLData()->WriteString("site.general.currencystring", "$");
  site->XMLData()->WriteString("site.general.currencyformat", "before");
  site->XMLData()->WriteString("site.general.decimalseparator", ".");
  // The expected amount comes from the site's own formatter, so this test fixes only the parsing
  // and the surrounding span, not the currency layout.
  const QString amount = site->FormatSiteCurrency(TZvCurrency::FromDouble(12.5), true);
  EXPECT_EQ(site->FormatPriceToHTML("12.5", false), "<span class=\"zv-price\">" + amount + "</span>");
  EXPECT_EQ(site->FormatPriceToHTML("12.5", true), "<span class=\"zv-price striked\">" + amount + "</span>");
  EXPECT_EQ(site->FormatPriceToHTML("", false), "");
  // Text not accepted as a price, including a negative number, is shown as it stands in the same
  // span. Only an empty text gives no markup at all.
  for (const char* raw : {"abc", "1.2.3", "-4", "on request"})
    EXPECT_EQ(site->FormatPriceToHTML(raw, false), QString("<span class=\"zv-price\">") + raw + "</span>") << raw;
  EXPECT_EQ(site->FormatPriceToHTML("1000.5", false),
            "<span class=\"zv-price\">" + site->FormatSiteCurrency(TZvCurrency::FromDouble(1000.5), true) + "</span>");
}

TEST_F(SaveSiteTest, CertificateDateAndWarningDays) {
  auto site = NewSite("ssl");
  EXPECT_EQ(site->GetOptimSSLExpWarningDays(), 14);
  site->SetModified(false);
  site->SetOptimSSLExpWarningDays(14);
  EXPECT_FALSE(site->GetModified());
  site->SetOptimSSLExpWarningDays(30);
  EXPECT_TRUE(site->GetModified());
  // With no date stored the getter answers the current time. The five seconds allow for the clock
  // being read twice.
  EXPECT_LE(qAbs(site->GetSSLExpDate().secsTo(QDateTime::currentDateTime())), 5);
  const QDateTime when(QDate(2027, 1, 31), QTime(12, 0));
  site->SetModified(false);
  site->SetSSLExpDate(when);
  EXPECT_EQ(site->GetSSLExpDate(), when);
  EXPECT_TRUE(site->GetModified());
  site->SetModified(false);
  site->SetSSLExpDate(when);
  EXPECT_FALSE(site->GetModified());
  // An invalid date removes the element instead of storing an empty one, and this counts as a
  // change.
  site->SetSSLExpDate(QDateTime());
  EXPECT_FALSE(site->XMLData()->FindTag("site.host.ssl_expdate"));
  EXPECT_TRUE(site->GetModified());
  SettingsIni().WriteBool("General", "ForceSecurityHeaders", true);
  EXPECT_TRUE(site->IsApacheWebServer());
  // A stored false wins even while ForceSecurityHeaders is switched on.
  site->XMLData()->WriteBool("site.host.apache_server", false);
  EXPECT_FALSE(site->IsApacheWebServer());
}

// A theme that records the flag pictures it is asked to add or delete.
class FlagTheme : public TZvPlainSiteTheme {
public:
  // The list belongs to the test and is only pointed to, so it must outlive every theme made with
  // it.
  explicit FlagTheme(QStringList* calls) : FCalls(calls) {}
  void AddLangFlag(const QString& code) override { FCalls->append("+" + code); }
  void DeleteLangFlag(const QString& code) override { FCalls->append("-" + code); }

private:
  QStringList* FCalls;
};

TEST_F(SaveSiteTest, LanguageFlagsAndDirection) {
  QStringList calls;
  // Must be in place before the site is opened, because opening already asks the theme to update
  // its flags.
  SetSiteThemeFactory([&](TZvSite&) { return std::make_unique<FlagTheme>(&calls); });
  // The XML lists only de and en. The fr that heads the expected calls comes from this locale.
  SetUserLocaleName("fr-FR");
  auto site = OpenXml("flags", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<site><general><zvversion>14.3.0.1</zvversion>"
                               "</general><multilingual><enabled>0</enabled><languages><de/><en/></languages></multilingual></site>");
  // Opening brings the theme's flags in line with the languages.
  EXPECT_EQ(calls, (QStringList{"-fr", "-de", "-en"}));
  calls.clear();
  EXPECT_FALSE(site->IsRTLUsed());
  EXPECT_TRUE(site->GetMLIconBorder());
  EXPECT_TRUE(site->GetMLIconLabel());
  EXPECT_EQ(site->GetMLIconSize(), 16);
  site->SetModified(false);
  // Flags are wanted only when both the icon setting and the multilingual setting are on. Here
  // just the first is, so this change still leads to deletions, and switching on the second adds
  // all three.
  site->SetUseMLIcon(true);
  EXPECT_TRUE(site->GetModified());
  // Not multilingual: the flags are removed.
  EXPECT_EQ(calls, (QStringList{"-fr", "-de", "-en"}));
  calls.clear();
  site->SetSiteIsMultilingual(true);
  EXPECT_EQ(calls, (QStringList{"+fr", "+de", "+en"}));
  calls.clear();
  site->SetModified(false);
  // Setting the same value again must neither touch the flag pictures nor mark the site.
  site->SetUseMLIcon(true);
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_FALSE(site->GetModified());
  site->SetMLIconSize(24);
  EXPECT_EQ(site->GetMLIconSize(), 24);
  EXPECT_TRUE(site->GetModified());

  // One right-to-left language in the list is enough, but only while the site is multilingual, as
  // the next switch shows.
  site->XMLData()->FindTag("site.multilingual.languages")->AddChild("ar");
  EXPECT_TRUE(site->IsRTLUsed());
  site->SetSiteIsMultilingual(false);
  EXPECT_FALSE(site->IsRTLUsed());
  EXPECT_EQ(site->GetCharSetDirection(), "");
  // The direction attribute follows this field and not IsRTLUsed, which is still false here.
  site->FML_IsRTL = true;
  EXPECT_EQ(site->GetCharSetDirection(), "dir=\"rtl\"");
  // The factory holds a reference to the local list, so it must be gone before later tests create
  // a site.
  SetSiteThemeFactory({});
}

} // namespace test_uzvSiteFactsLookups
