/*
 * Runs the conversions that carry files of an old site folder into the current layout: user lists,
 * polls, leftover folders and site fonts. Apart from the plain escaping check, a test makes a
 * fresh site, writes old files under its folders, calls one conversion on the site and then
 * inspects the disk or the site document. Contents are written and read back as raw bytes, so line
 * ends count in the comparisons.
 */
#include "sDVFiles.h"
#include "uzvUpgradeServices.h"
#include "zvSiteTestSupport.h"
#include "zvTestSupport.h"

namespace test_uzvUpgradeServices {

using zvtest::SiteTest;

namespace {

using zvtest::ReadBytes;
using zvtest::WriteBytes;

TEST(UpgradeServices, UserValuesAreEscaped) {
  EXPECT_EQ(EscapeUserValue("a,b=c"), "a{COMSEP}b{EQUSEP}c");
  EXPECT_EQ(EscapeUserValue("plain"), "plain");
}

TEST_F(SiteTest, OldUserFileBecomesUserAccounts) {
  struct Case {
    const char* name;
    QByteArray webusers;
    QByteArray accounts; // empty: no file written
  };
  // Entries start at the fourth line, after two bracketed headings and the line below the first.
  // The password runs from the first equals sign to the first space, so "pw extra words" gives
  // "pw". A line without name, password or equals sign is dropped, and a first heading without
  // brackets gives no accounts.
  const Case cases[] = {
      {"escaped", "[users]\r\nx\r\n[list]\r\nanna=a,b=c\r\nbob=pw extra words\r\n", "anna=a{COMSEP}b{EQUSEP}c\r\nbob=pw\r\n"},
      {"dropped lines", "[a]\r\n\r\n[b]\r\n=nameless\r\nnopass=\r\nnoequals\r\ncarl=x\r\n", "carl=x\r\n"},
      {"three lines", "[a]\r\nx\r\n[b]\r\n", ""},
      {"unrecognised", "users\r\nx\r\n[b]\r\nanna=1\r\n", ""},
  };
  auto site = NewSite();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one site, so a file left by the previous case would break those that expect
    // none.
    QFile::remove(site->DirData() + "useraccounts.ini");
    WriteBytes(site->DirData() + "webusers.ini", c.webusers);
    ZvImportWebUsers(*site);
    EXPECT_FALSE(QFileInfo::exists(site->DirData() + "webusers.ini"));
    EXPECT_EQ(QFileInfo::exists(site->DirData() + "useraccounts.ini"), !c.accounts.isEmpty());
    EXPECT_EQ(ReadBytes(site->DirData() + "useraccounts.ini"), c.accounts);
  }
}

TEST_F(SiteTest, OldPollsFileIsReadIntoTheDocument) {
  auto site = NewSite();
  WriteBytes(site->DirData() + "_iserv/polls.xml",
             "<?xml version=\"1.0\"?>\n<polls><poll id=\"1\"><q>Yes?</q></poll></polls>");
  ZvImportOldPolls(*site);
  EXPECT_EQ(site->XMLData()->ReadString("site.iserv.polls.poll.q"), "Yes?");
  EXPECT_FALSE(QFileInfo::exists(site->DirData() + "_iserv/polls.xml"));
  // Without a declaration the polls stay empty.
  WriteBytes(site->DirData() + "_iserv/polls.xml", "<polls><poll/></polls>");
  // The poll imported above is still in the document here, so a count of zero means that the
  // second import replaced it with an empty tag.
  ZvImportOldPolls(*site);
  ASSERT_TRUE(site->XMLData()->FindTag("site.iserv.polls"));
  EXPECT_EQ(site->XMLData()->FindTag("site.iserv.polls")->Count(), 0);
}

TEST_F(SiteTest, OldFilesAreCleaned) {
  auto site = NewSite();
  WriteBytes(site->DirData() + "_iserv/blog/data/posts.txt", "p");
  WriteBytes(site->DirData() + "_iserv/blog/data/sub/a.txt", "a");
  WriteBytes(site->DirRoot() + "contacts.xml", "<contacts/>");
  WriteBytes(site->DirData() + "_shared/x.txt", "x");
  WriteBytes(site->DirData() + "_temp/t/y.txt", "y");
  WriteBytes(site->DirData() + "_themes/z.txt", "z");
  WriteBytes(site->DirRoot() + "glossary.xml", "g");
  ZvCleanOldFiles(*site);
  EXPECT_EQ(ReadBytes(site->DirOutputDesign() + "_iserv/blog/data/posts.txt"), "p");
  EXPECT_EQ(ReadBytes(site->DirOutputDesign() + "_iserv/blog/data/sub/a.txt"), "a");
  EXPECT_EQ(ReadBytes(site->DirData() + "contacts.xml"), "<contacts/>");
  EXPECT_FALSE(QFileInfo::exists(site->DirRoot() + "contacts.xml"));
  EXPECT_FALSE(QFileInfo::exists(site->DirData() + "_shared"));
  // The temp folder itself has to survive with its contents gone, unlike the shared and themes
  // folders, which go whole.
  EXPECT_TRUE(QFileInfo(site->DirData() + "_temp").isDir());
  EXPECT_FALSE(QFileInfo::exists(site->DirData() + "_temp/t"));
  EXPECT_FALSE(QFileInfo::exists(site->DirData() + "_themes"));
  EXPECT_FALSE(QFileInfo::exists(site->DirRoot() + "glossary.xml"));
}

TEST_F(SiteTest, SiteFontsNeverReplaceProgramFiles) {
  auto site = NewSite();
  const QString fonts = site->DirData() + "_fonts/";
  WriteBytes(fonts + "MyFont.woff2", "new font");
  WriteBytes(fonts + "Kept.ttf", "site copy");
  WriteBytes(fonts + "payment.tpl", "template");
  WriteBytes(fonts + "sub/Other.ttf", "sub");
  // A font of this name already in the overlay wins over the site's copy.
  WriteBytes(ZvSiteFontsOverlayDir() + "Kept.ttf", "program copy");
  ZvCopySiteFonts(*site);
  // The copies go to the user's own folder, not the program's read-only templates.
  EXPECT_TRUE(ZvSiteFontsOverlayDir().startsWith(DataDir()));
  EXPECT_EQ(ReadBytes(ZvSiteFontsOverlayDir() + "MyFont.woff2"), "new font");
  EXPECT_EQ(ReadBytes(ZvSiteFontsOverlayDir() + "Kept.ttf"), "program copy");
  EXPECT_FALSE(QFileInfo::exists(ZvSiteFontsOverlayDir() + "payment.tpl"));
  EXPECT_FALSE(QFileInfo::exists(ZvSiteFontsOverlayDir() + "sub"));
  EXPECT_FALSE(QFileInfo::exists(ZvSiteFontsOverlayDir() + "Other.ttf"));
  EXPECT_FALSE(QFileInfo::exists(FontsDir() + "MyFont.woff2"));
}

} // namespace

} // namespace test_uzvUpgradeServices
