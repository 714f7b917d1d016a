// A web font added by the user becomes one package "<name>.zip" in the user's fonts overlay:
// what the package holds, the names and archives that are refused with the overlay left as it
// was, and an older package replaced only by a complete new one.
#include <QtCore/QDirIterator>

#include "uzvFolders.h"
#include "uzvFontPackages.h"
#include "zvThemeTestSupport.h"

namespace test_WebFontPackage {

using zvtest::PyZip;
using zvtest::ReadBytes;
using zvtest::RunTool;
using zvtest::WriteBytes;

class WebFontPackage : public zvtest::SiteTest {
protected:
  QString Zip(const QString& name, const QStringList& entries) {
    const QString file = PathOf("archives/" + name);
    PyZip(file, entries);
    return file;
  }
  QString FontZip() { return Zip("roboto.zip", {"Roboto-Regular.woff2=wOF2 regular", "Roboto-Bold.ttf=ttf bold"}); }
  // The names in a package, as zipinfo lists them.
  static QStringList Entries(const QString& zip) {
    QString out;
    EXPECT_EQ(RunTool("zipinfo", {"-1", zip}, &out), 0) << out.toStdString();
    QStringList names = out.split('\n', Qt::SkipEmptyParts);
    names.sort();
    return names;
  }
  // Every file below the folder with its bytes.
  static QMap<QString, QByteArray> Snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    for (QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
      const QString path = it.next();
      files.insert(QDir(folder).relativeFilePath(path), QFileInfo(path).isDir() ? QByteArray("<dir>") : ReadBytes(path));
    }
    return files;
  }
};

TEST_F(WebFontPackage, PackageHoldsTheStyleSheetAndTheArchivesFonts) {
  zvtest::NeedPeer("zipinfo");
  const QString css = QString::fromUtf8("/* Roboto – café */\n@font-face{font-family:'Roboto';"
                                        "src:url('../_fonts/Roboto-Regular.woff2') format('woff2');}\n");
  QString error;
  const QString package = AddFontPackage("Roboto", css, FontZip(), error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(package, UserFontsDir() + "Roboto.zip");
  EXPECT_EQ(Entries(package), (QStringList{"Roboto-Bold.ttf", "Roboto-Regular.woff2", "Roboto.css"}));
  // No folder of the font is left beside the packages.
  EXPECT_FALSE(QFileInfo::exists(UserFontsDir() + "Roboto"));
  EXPECT_EQ(QDir(UserFontsDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"Roboto.zip"});
  // The style sheet is UTF-8.
  QString sheet;
  ASSERT_EQ(RunTool("unzip", {"-p", package, "Roboto.css"}, &sheet), 0);
  EXPECT_TRUE(sheet.contains(QString::fromUtf8("Roboto – café"))) << sheet.toStdString();
  EXPECT_TRUE(FontPackageNames().contains("Roboto.zip"));
  // A name with blanks, digits, "-" and "_" is a font name too.
  EXPECT_NE(AddFontPackage("Noto Sans_JP-2", css, FontZip(), error), "") << error.toStdString();
}

TEST_F(WebFontPackage, RefusedNamesAndArchivesLeaveTheFontsFolderAsItWas) {
  WriteBytes(UserFontsDir() + "Roboto.zip", "the older package");
  WriteBytes(UserFontsDir() + "Lato.zip", "another package");
  const QMap<QString, QByteArray> before = Snapshot(UserFontsDir());
  const QString good = FontZip();
  const struct {
    const char* name;
    QString archive;
  } cases[] = {
      {"", good},
      {"   ", good},
      {"../x", good},
      {"a/b", good},
      {"..", good},
      {"Roboto.zip", good},
      {"Roboto", Zip("dotdot.zip", {"Roboto-Regular.woff2=font", "../Roboto-Evil.woff2=evil"})},
      {"Roboto", Zip("absolute.zip", {"Roboto-Regular.woff2=font", "/tmp/zv-evil-font.woff2=evil"})},
      {"Roboto", Zip("nofont.zip", {"README.txt=no font here"})},
      {"Roboto", PathOf("archives/missing.zip")},
  };
  for (const auto& c : cases) {
    QString error;
    EXPECT_EQ(AddFontPackage(QString::fromUtf8(c.name), "@font-face{}", c.archive, error), "") << c.name;
    EXPECT_FALSE(error.isEmpty()) << c.name;
    EXPECT_EQ(Snapshot(UserFontsDir()), before) << c.name << " " << c.archive.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(PathOf("archives/../Roboto-Evil.woff2")));
  EXPECT_FALSE(QFileInfo::exists(DataDir() + "Roboto-Evil.woff2"));
}

TEST_F(WebFontPackage, NewPackageReplacesTheOlderOne) {
  zvtest::NeedPeer("zipinfo");
  WriteBytes(UserFontsDir() + "Roboto.zip", "the older package");
  QString error;
  const QString package = AddFontPackage("Roboto", "@font-face{}", FontZip(), error);
  ASSERT_EQ(error, "");
  EXPECT_EQ(Entries(package), (QStringList{"Roboto-Bold.ttf", "Roboto-Regular.woff2", "Roboto.css"}));
  EXPECT_EQ(QDir(UserFontsDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"Roboto.zip"});
}

} // namespace test_WebFontPackage
