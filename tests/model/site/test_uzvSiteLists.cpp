/*
 * Checks the site lists against a set of sample sites: the record read from one site file, the
 * folder search in its two modes, and the recent sites with their template mode. The tests build
 * paths from the folder that CopySite returns in SetUp and compare titles with those stored in the
 * sample files. Folder search results are sorted before comparing, while the recent list is
 * checked in its own order.
 */
#include <gtest/gtest.h>

#include "sDVFormat.h"
#include "uzvSiteLists.h"
#include "zvSiteTestSupport.h"

namespace test_uzvSiteLists {

namespace {

class SiteListsTest : public zvtest::SiteTest {
protected:
  // The current format settings are saved before the defaults replace them, so that TearDown can
  // put them back for later tests.
  void SetUp() override {
    SiteTest::SetUp();
    FSavedFormat = FormatSettings();
    SetFormatSettings(TFormatSettings());
    FRoot = CopySite(QStringLiteral("lists"));
  }
  void TearDown() override {
    SetFormatSettings(FSavedFormat);
    SiteTest::TearDown();
  }
  // Sorting makes the comparison independent of the order in which folders are found. Duplicates
  // stay in, so a site listed twice fails the test.
  static QStringList Titles(const TZvSiteMetaList& list) {
    QStringList out;
    for (int i = 0; i < list.Count(); ++i) out << list.Strings(i);
    out.sort();
    return out;
  }
  QString FRoot;
  TFormatSettings FSavedFormat;
};

TEST_F(SiteListsTest, MetaRecordReadFromTheSiteFileText) {
  TZvSiteMeta meta;
  // The old title must be replaced by the read. The same record is used again for the second file
  // below, so nothing of the first may survive there either.
  meta.title = QStringLiteral("stale");
  meta.ReadFromSiteFile(FRoot + QStringLiteral("cafe/site14.xml"));
  EXPECT_EQ(meta.title, QStringLiteral("Café & Thé"));
  EXPECT_EQ(meta.sitefile, FRoot + QStringLiteral("cafe/site14.xml"));
  EXPECT_EQ(meta.siteUrl, QStringLiteral("www.example.org/"));
  EXPECT_EQ(meta.zvversion, QStringLiteral("14.3.0.1"));
  EXPECT_EQ(meta.pubDate, QStringLiteral("03/09/2025 14:05:00"));
  EXPECT_EQ(meta.modifiedDate, QString()) << "month 13 forms no date";
  EXPECT_EQ(meta.previewFilename, FRoot + QStringLiteral("cafe/Data/_frame/thumb.jpg"));
  EXPECT_EQ(meta.backup_name, QStringLiteral("cafe.zva"));
  EXPECT_EQ(meta.backup_password, QStringLiteral("AB12"));
  // The line break marker stays in the record as stored; it is not turned into a real line break.
  EXPECT_EQ(meta.backup_comment, QStringLiteral("line one{CRLF}line two"));

  // A self-closing title ahead of a topic title gives an empty title; no picture, no dates.
  meta.ReadFromSiteFile(FRoot + QStringLiteral("old/site13.xml"));
  EXPECT_EQ(meta.title, QString());
  EXPECT_EQ(meta.previewFilename, QString());
  EXPECT_EQ(meta.pubDate, QString());
  EXPECT_EQ(meta.siteUrl, QString());
}

TEST_F(SiteListsTest, OlderVersionsAndThisVersionModes) {
  const QString missing = PathOf(QStringLiteral("nowhere"));
  // One missing folder, one without a trailing separator.
  const QString paths = missing + QStringLiteral("\r\n") + FRoot.chopped(1);
  TZvSiteList older(paths, false);
  EXPECT_EQ(older.SearchPaths(), paths);
  EXPECT_EQ(Titles(older), (QStringList{QString(), QStringLiteral("Ancient")}))
      << "old/ listed once from site13.xml; imported, hidden and current sites left out";
  // The entry without a title can only be told by its file, so its path is checked here.
  for (const auto& e : older.Entries())
    if (e.title.isEmpty()) {
      EXPECT_TRUE(e.meta.sitefile.endsWith(QStringLiteral("old/site13.xml")));
    }

  // With true the list takes sites of the current version, templates included, unlike the recent
  // list further down.
  TZvSiteList current(FRoot, true);
  EXPECT_EQ(Titles(current), (QStringList{QStringLiteral("Café & Thé"), QStringLiteral("Template")}));

  current.Clear();
  EXPECT_EQ(current.Count(), 0);
}

TEST_F(SiteListsTest, SearchPathsFromTheProgramSettings) {
  // The setting holds the path list on one line, with markers for its start, its end and each line
  // break. The empty path argument below makes the list read it.
  SettingsIni().WriteString(QStringLiteral("Sites Manager"), QStringLiteral("SearchPaths"),
                            QStringLiteral("¤¤START¤¤") + PathOf(QStringLiteral("nowhere")) +
                                QStringLiteral("¤¤CR¤¤") + FRoot + QStringLiteral("¤¤END¤¤"));
  TZvSiteList list(QString(), true);
  EXPECT_EQ(list.Count(), 2);
}

TEST_F(SiteListsTest, RecentSitesLeaveTemplatesOutAndTemplateModeListsOnlyThem) {
  const QStringList recent{FRoot + QStringLiteral("template/site14.xml"),
                           FRoot + QStringLiteral("gone/site14.xml"),
                           FRoot + QStringLiteral("cafe/site14.xml"),
                           FRoot + QStringLiteral("old/site12.xml")};
  TZvSiteMRU mru([&] { return recent; });
  EXPECT_FALSE(mru.TemplatesOnly());
  // Of four recent files two remain, in the given order: the template and the "gone" entry drop
  // out.
  ASSERT_EQ(mru.Count(), 2);
  EXPECT_EQ(mru.Strings(0), QStringLiteral("Café & Thé"));
  EXPECT_EQ(mru.Strings(1), QStringLiteral("Older twelve"));

  // Template mode: the usable template folders of the sites folder.
  TZvFolders f = ZvFolders();
  f.SitesDir = PathOf(QStringLiteral("userSites"));
  SetZvFolders(f);
  // Read after SetZvFolders, so that the path lies in the redirected sites folder.
  const QString tpl = SitesDir() + QStringLiteral("_TEMPLATES/");
  WriteFile(QStringLiteral("userSites/_TEMPLATES/shop/site14.xml"),
            "\xEF\xBB\xBF<site><general><title>Shop template</title></general></site>");
  WriteFile(QStringLiteral("userSites/_TEMPLATES/shop/template.ini"), "[t]\r\n");
  WriteFile(QStringLiteral("userSites/_TEMPLATES/__draft/site14.xml"), "<site/>");
  WriteFile(QStringLiteral("userSites/_TEMPLATES/__draft/template.ini"), "[t]\r\n");
  // Only "shop" qualifies: "__draft" has both files but a name with two leading underscores, and
  // "plain" lacks template.ini.
  WriteFile(QStringLiteral("userSites/_TEMPLATES/plain/site14.xml"), "<site/>");
  mru.SetTemplatesOnly(true);
  mru.Refresh();
  ASSERT_EQ(mru.Count(), 1);
  EXPECT_EQ(mru.Strings(0), QStringLiteral("Shop template"));
  EXPECT_EQ(QDir::cleanPath(mru.Meta(0).sitefile), QDir::cleanPath(tpl + QStringLiteral("shop/site14.xml")));
}

}  // namespace

} // namespace test_uzvSiteLists
