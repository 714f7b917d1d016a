#include <gtest/gtest.h>

#include "uzvRecentSites.h"
#include "zvSiteTestSupport.h"

namespace test_uzvRecentSites {

namespace {

class RecentSitesTest : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    TZvFolders f = ZvFolders();
    f.SitesDir = PathOf(QStringLiteral("sites")) + u'/';
    SetZvFolders(f);
    QDir().mkpath(SitesDir());
  }
  QString Site(const QString& folder) {
    const QString file = PathOf(folder + QStringLiteral("/site14.xml"));
    WriteBlankSiteFile(file);
    return file;
  }
  static QString Stored() { return SettingsIni().ReadString(QStringLiteral("General"), QStringLiteral("MRU_V14"), QString()); }
  static void Store(const QStringList& l) { SettingsIni().WriteString(QStringLiteral("General"), QStringLiteral("MRU_V14"), l.join(u'|')); }
};

TEST_F(RecentSitesTest, ReadingDropsMissingFilesAndMergesTheSearchFolder) {
  const QString a = Site(QStringLiteral("elsewhere/a"));
  const QString c = Site(QStringLiteral("elsewhere/c"));
  const QString missing = PathOf(QStringLiteral("elsewhere/b/site14.xml"));
  const QString inFolder = Site(QStringLiteral("sites/zeta"));
  const QString inFolder2 = Site(QStringLiteral("sites/Alpha"));
  // A folder without a site file of this version, and a hidden one, add nothing.
  WriteFile(QStringLiteral("sites/old/site7.xml"), "<site/>");
  Site(QStringLiteral("sites/.hidden"));
  Store({a, missing, c, inFolder});

  const QString expected = QStringList{a, c, inFolder, inFolder2}.join(QStringLiteral("\r\n"));
  EXPECT_EQ(GetRecentSitesText(), expected);
  EXPECT_EQ(Stored(), QStringList({a, c, inFolder, inFolder2}).join(u'|')) << "written back without the missing one";
  EXPECT_EQ(GetLastRecentSite(), a);
}

TEST_F(RecentSitesTest, LetterCaseRules) {
  const QString a = Site(QStringLiteral("elsewhere/a"));
  const QString b = Site(QStringLiteral("elsewhere/b"));
  Store({a, b});
  // Added in another letter case: the passed name first, the old spelling gone.
  const QString bUpper = b;
  QString shouted = bUpper;
  shouted.replace(QStringLiteral("/b/"), QStringLiteral("/B/"));
  // The shouted name names no file on Linux: adding it keeps it only until the next read.
  AddRecentSite(shouted);
  EXPECT_EQ(Stored(), QStringList({shouted, a}).join(u'|'));

  // A site of the search folder whose name differs from an entry only in letter case is
  // listed twice.
  const QString inFolder = Site(QStringLiteral("sites/shop"));
  QString other = inFolder;
  other.replace(QStringLiteral("/shop/"), QStringLiteral("/Shop/"));
  Site(QStringLiteral("sites/Shop"));
  Store({other});
  const QStringList l = GetRecentSites();
  EXPECT_TRUE(l.contains(other));
  EXPECT_TRUE(l.contains(inFolder));

  // Removing ignores letter case and takes one entry; an unknown one writes nothing.
  Store({a, b});
  QString aUpper = a;
  aUpper.replace(QStringLiteral("/a/"), QStringLiteral("/A/"));
  RemoveRecentSite(aUpper);
  EXPECT_TRUE(Stored().startsWith(b));
  EXPECT_FALSE(Stored().contains(a));
  // An unknown path removes nothing; the reading still rewrites the list without empty entries.
  SettingsIni().WriteString(QStringLiteral("General"), QStringLiteral("MRU_V14"), b + QStringLiteral("||"));
  RemoveRecentSite(PathOf(QStringLiteral("nowhere/site14.xml")));
  EXPECT_TRUE(Stored().startsWith(b + u'|'));
  EXPECT_FALSE(Stored().contains(QStringLiteral("||")));
}

TEST_F(RecentSitesTest, EmptyListAndMissingSearchFolder) {
  SettingsIni().WriteString(QStringLiteral("Sites Manager"), QStringLiteral("SearchPaths"), PathOf(QStringLiteral("none")));
  EXPECT_EQ(GetLastRecentSite(), QString());
  EXPECT_EQ(GetRecentSitesText(), QString());
  // The setting names the search folder.
  const QString s = Site(QStringLiteral("none/s"));
  EXPECT_EQ(GetLastRecentSite(), s);
}

TEST_F(RecentSitesTest, SiteWithoutTopicsIsReadFromItsFile) {
  const QString blank = Site(QStringLiteral("sites/blank"));
  WriteFile(QStringLiteral("sites/full/site14.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><site><topics><topic uid=\"a\"/></topics></site>");
  WriteFile(QStringLiteral("sites/notopics/site14.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><site><topics></topics></site>");
  WriteFile(QStringLiteral("sites/broken/site14.xml"), "<site><topics><topic");
  struct Case {
    QString file;
    bool empty;
  };
  const Case cases[] = {
      {blank, true},
      {PathOf(QStringLiteral("sites/full/site14.xml")), false},
      {PathOf(QStringLiteral("sites/notopics/site14.xml")), true},
      {PathOf(QStringLiteral("sites/missing/site14.xml")), false},
      {PathOf(QStringLiteral("sites/broken/site14.xml")), false},
      {QString(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSiteFileWithoutTopics(c.file), c.empty) << c.file.toStdString();
}

}  // namespace

} // namespace test_uzvRecentSites
