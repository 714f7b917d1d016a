// The grid style sheets of a site kept in line with the menu breakpoint, and the theme's
// web fonts (service link, custom packages, clean-up of the site's packages).
#include "zvStyleSheetTestSupport.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

#include <gtest/gtest.h>

namespace test_uzvThemeGridAndFonts {

using zvtest::ReadBytes;
using zvtest::WriteBytes;

// The same names serve the templates and the site's copies. The time checks below use arrays and
// loops of four, so a new name must be added there too.
const char* const kSheets[] = {"bootstrap.min.css", "bootstrap-rtl.min.css", "bootstrap.flat.min.css",
                               "bootstrap-rtl.flat.min.css"};

// Fixture with four templates in the scripts folder and an empty place for the site's copies.
// CheckBSFiles() brings the copies in line with the menu breakpoint, and the tests compare bytes
// and file times of both sides.
class GridSheets : public zvtest::StyleSheetTest {
protected:
  void SetUp() override {
    StyleSheetTest::SetUp();
    OpenSite();
    // An age of three days makes a copy that kept its template's time easy to tell from a file
    // written during the test.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    for (const char* name : kSheets) {
      const QString file = ScriptsDir() + "bootstrap/css/" + name;
      // The name in front makes each sheet's content different, so copying the wrong template
      // would show. The min-width rule appears twice to prove that the second one stays as it is.
      WriteBytes(file, QByteArray("/*") + name + "*/@media (max-width:979px){body{padding-top:0}}"
                       "@media (min-width:980px){.nav-collapse{height:auto}}@media (min-width:980px){.nav-collapse{x:y}}");
      // The time is set after the content, since writing would renew it. QFile::setFileTime needs
      // an open file, and ReadWrite opens it without emptying it.
      QFile f(file);
      f.open(QIODevice::ReadWrite);
      f.setFileTime(old, QFileDevice::FileModificationTime);
    }
    QDir().mkpath(SiteDir());
  }
  QString SiteDir() const { return FSite->DirOutput() + "_scripts/bootstrap/css/"; }
  // A new QFileInfo for each call reads the time from disk instead of a cached one.
  QDateTime Time(const QString& file) const { return QFileInfo(file).lastModified(); }
};

TEST_F(GridSheets, BreakpointWrittenOnceThenTemplatesBack) {
  TZvTheme& theme = Theme();
  theme.CheckBSFiles(); // breakpoint 0: the templates are copied with their times
  for (const char* name : kSheets) {
    EXPECT_EQ(ReadBytes(SiteDir() + name), ReadBytes(ScriptsDir() + "bootstrap/css/" + name));
    EXPECT_EQ(Time(SiteDir() + name), Time(ScriptsDir() + "bootstrap/css/" + name));
  }
  theme.SetMenuCollapseBreakpoint(768);
  theme.CheckBSFiles();
  for (const char* name : kSheets) {
    const QString text = QString::fromLatin1(ReadBytes(SiteDir() + name));
    // The narrow rule ends one pixel below the breakpoint, 768 - 1 = 767, and the wide rule starts
    // at 768, taking the place of the templates' 979 and 980.
    EXPECT_TRUE(text.contains("(max-width:767px){body{padding-top:0")) << name;
    // Only the first occurrence of the rule changes.
    EXPECT_TRUE(text.contains("(min-width:768px){.nav-collapse{height:auto}}@media (min-width:980px){.nav-collapse{x:y}}")) << name;
  }
  // A second check writes nothing.
  QDateTime before[4];
  for (int i = 0; i < 4; ++i) before[i] = Time(SiteDir() + kSheets[i]);
  // Without the pause a needless rewrite could fall on the same time stamp and go unnoticed.
  QThread::msleep(20);
  theme.CheckBSFiles();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Time(SiteDir() + kSheets[i]), before[i]);

  // Going back to 0 must replace the adapted copies, although they are newer than the templates.
  theme.SetMenuCollapseBreakpoint(0);
  theme.CheckBSFiles();
  for (const char* name : kSheets) {
    EXPECT_EQ(ReadBytes(SiteDir() + name), ReadBytes(ScriptsDir() + "bootstrap/css/" + name));
    EXPECT_EQ(Time(SiteDir() + name), Time(ScriptsDir() + "bootstrap/css/" + name));
  }
}

TEST_F(GridSheets, MissingTemplateKeepsTheSiteCopy) {
  TZvTheme& theme = Theme();
  theme.CheckBSFiles();
  QFile::remove(ScriptsDir() + "bootstrap/css/bootstrap-rtl.min.css");
  const QByteArray kept = ReadBytes(SiteDir() + "bootstrap-rtl.min.css");
  // One missing template must not stop the others: the first sheet still gets 600 - 1 = 599.
  theme.SetMenuCollapseBreakpoint(600);
  theme.CheckBSFiles();
  EXPECT_EQ(ReadBytes(SiteDir() + "bootstrap-rtl.min.css"), kept);
  EXPECT_TRUE(ReadBytes(SiteDir() + "bootstrap.min.css").contains("max-width:599px"));
  // With the templates' own breakpoint a missing template is an error of the page build.
  theme.SetMenuCollapseBreakpoint(0);
  EXPECT_THROW(theme.CheckBSFiles(), EDVFileError);
}

using WebFonts = zvtest::StyleSheetTest;

TEST_F(WebFonts, ServiceLink) {
  TZvTheme& theme = OpenSite();
  TZvThemeIni* css = theme.CssIni();
  EXPECT_EQ(theme.GetWebFontLinks(""), "");
  // A name ending in .zip is a package the site carries itself, so it is not asked of the service;
  // with nothing else in the list there is no link.
  css->WriteString("WEBFONTS", "a", "Lato.zip");
  EXPECT_EQ(theme.GetWebFontLinks(""), "");
  // Blanks around a name are trimmed, and names differing merely in case count once, in the first
  // spelling. In the link a blank becomes + and the separator between families %7C.
  css->WriteString("WEBFONTS", "b", " Open Sans ");
  css->WriteString("WEBFONTS", "c", "open sans");
  css->WriteString("WEBFONTS", "d", "Roboto");
  FSite->SetUseDisplaySwap(true);
  FSite->FGP_HTTP_S = "https://";
  FSite->FGP_Design = false;
  EXPECT_EQ(theme.GetWebFontLinks("&subset=latin,cyrillic"),
            "<link href=\"https://fonts.googleapis.com/css?family=Open+Sans%7CRoboto&subset=latin,cyrillic&display=swap\" "
            "rel=\"stylesheet\">");
  // The design pass drops display=swap although the site still asks for it.
  FSite->FGP_Design = true;
  EXPECT_FALSE(theme.GetWebFontLinks("").contains("display=swap"));
}

TEST_F(WebFonts, PackagesUnpackedOnlyWhenTheyChange) {
  TZvTheme& theme = OpenFixture(false);
  const QString target = FSite->DirRoot() + "Design/_fonts/";
  const QString css = theme.GetCustomWebFontCSS(true);
  EXPECT_TRUE(css.startsWith("@font-face{font-family:'Lato';")) << css.toStdString();
  EXPECT_TRUE(QFileInfo::exists(target + "lato.woff2"));
  // A foreign file shows whether the folder was rebuilt: it survives a call with unchanged
  // packages and disappears when the list changes.
  WriteBytes(target + "marker.txt", "x");
  EXPECT_EQ(theme.GetCustomWebFontCSS(true), css);
  EXPECT_TRUE(QFileInfo::exists(target + "marker.txt"));
  // A package missing from the fonts folder is skipped; the folder is made anew.
  theme.CssIni()->WriteString("WEBFONTS", "f1", "Gone.zip");
  EXPECT_EQ(theme.GetCustomWebFontCSS(true), "");
  EXPECT_FALSE(QFileInfo::exists(target + "marker.txt"));
}

TEST_F(WebFonts, UnusedPackagesDeleted) {
  TZvTheme& theme = OpenSite();
  const QString folder = FSite->DirData() + "_fonts/";
  // "ato.zip" is the tail of "Lato.zip", so a plain text search in the list would wrongly find it
  // in use. The text file checks that the clean-up touches packages and nothing else.
  for (const char* name : {"Lato.zip", "ato.zip", "Other.zip", "notes.txt"}) WriteBytes(folder + name, "data");
  TZvThemeIni* css = theme.CssIni();
  css->SetStrings({"[#site]", "color=#000", "[WEBFONTS]", "a=Lato.zip", "b=Open Sans"});
  theme.DeleteUnusedCustomWebFonts();
  EXPECT_TRUE(QFileInfo::exists(folder + "Lato.zip"));
  EXPECT_FALSE(QFileInfo::exists(folder + "ato.zip")); // names are compared whole
  EXPECT_FALSE(QFileInfo::exists(folder + "Other.zip"));
  EXPECT_TRUE(QFileInfo::exists(folder + "notes.txt"));
  // An empty list from a store that was read deletes every package.
  css->SetStrings({"[#site]", "color=#000"});
  theme.DeleteUnusedCustomWebFonts();
  EXPECT_FALSE(QFileInfo::exists(folder + "Lato.zip"));
}

TEST_F(WebFonts, DamagedStoreDeletesNothing) {
  TZvTheme& theme = OpenSite();
  const QString folder = FSite->DirData() + "_fonts/";
  WriteBytes(folder + "Lato.zip", "data");
  // A file of zero bytes counts as not fully read, which is how a damaged store is told from one
  // that merely lists no fonts.
  WriteBytes(WorkDir() + "css.ini", "");
  TZvThemeIni damaged(WorkDir() + "css.ini");
  EXPECT_FALSE(damaged.ReadFully());
  // The font list is as empty as at the end of the test above, but there the store still held a
  // #site section. With no lines at all the package has to stay, because deleting it could not be
  // undone.
  theme.CssIni()->SetStrings({});
  theme.DeleteUnusedCustomWebFonts();
  EXPECT_TRUE(QFileInfo::exists(folder + "Lato.zip"));
}

} // namespace test_uzvThemeGridAndFonts
