// Adding a web font: the checks of pasted @font-face CSS, its rewriting to the package's own
// files, the two steps of the dialog, the archive checks, and the package built from them
// (its style sheet checked by css-tree, its fonts read by fontconfig).
#include <QtCore/QDirIterator>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include "fzvDialogAddFont.h"
#include "fzvThemeFontPage.h"
#include "sDVFiles.h"
#include "sDVZipUnzip.h"
#include "uzvFontPackages.h"
#include "uzvWebFontTexts.h"
#include "zvThemePageTestSupport.h"

namespace test_AddWebFont {

using zvtest::PyZip;
using zvtest::RunTool;
using zvtest::WriteBytes;

const char* const kAbeezee =
    "/* latin */\r\n"
    "@font-face {\r\n"
    "  font-family: 'ABeeZee';\r\n"
    "\r\n"
    "  font-style: normal;\r\n"
    "  font-weight: 400;\r\n"
    "  src: url('../fonts/lato-latin-400-normal.woff2') format('woff2'),\r\n"
    "       url(\"https://example.org/f/lato-latin-400-normal.woff\") format('woff');\r\n"
    "}\r\n";

QString FontFile(const char* name) {
  return qEnvironmentVariable("ZV_SOURCE_DIR") + "/assets/node_modules/@fontsource/lato/files/" + name;
}

// Every file below folder, as paths relative to it.
QStringList FilesBelow(const QString& folder) {
  QStringList files;
  for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
    files << QDir(folder).relativeFilePath(it.next());
  files.sort();
  return files;
}

class AddWebFontTest : public zvtest::ThemePropertyPageTest {
protected:
  // A ZIP with two font files and, besides, a text file and a font in a sub-folder.
  QString FontZip() {
    const QString folder = PathOf("zipped/");
    QDir().mkpath(folder + "more");
    EXPECT_EQ(CopyFileReplacing(FontFile("lato-latin-400-normal.woff2"), folder + "lato-latin-400-normal.woff2"), "");
    EXPECT_EQ(CopyFileReplacing(FontFile("lato-latin-400-normal.woff"), folder + "lato-latin-400-normal.woff"), "");
    WriteBytes(folder + "README.txt", "read me");
    EXPECT_EQ(CopyFileReplacing(FontFile("lato-latin-700-normal.woff2"), folder + "more/lato-latin-700-normal.woff2"), "");
    const QString zip = PathOf("downloads/abeezee.zip");
    QDir().mkpath(PathOf("downloads"));
    EXPECT_EQ(ZipFolder(zip, folder, "*.*", QString()), "");
    return zip;
  }
  // Goes through both steps of the dialog with the CSS typed and the ZIP chosen.
  static void Fill(TZvDialogAddFont& d, const QString& css, const QString& zip) {
    d.mmoCSS->setPlainText(css);
    d.btnNextClick();
    d.FOpenFile = [zip](const QString&, const QString&, const QString&) { return zip; };
    d.btnSelectZIPFontClick();
    d.btnOKClick();
  }
};

TEST_F(AddWebFontTest, PastedCssIsCheckedForItsFamily) {
  struct Case {
    const char* css;
    const char* family;
    const char* status;
  } cases[] = {
      {"@font-face {\n  font-family: 'ABeeZee';\n  src: url(x.woff2);\n}", "Abeezee", ""},
      {"@font-face{font-family :'X';src:url(x.woff2)}", "X", ""},
      {"@FONT-FACE{src:url(x.woff2);Font-Family:\"Two Words\"}", "Two words", ""},
      {"@font-face{font-family:/* a comment */ 'C'}", "C", ""},
      {"body{font-family:'X'}", "", "CSS font code is invalid or incomplete"},
      {"@font-face{ }", "", "CSS font code is invalid or incomplete"},
      {"@font-face font-family:'X';", "", "CSS font code is invalid or incomplete"},
      {"@font-face{src:url(x.woff2)}", "", "CSS font-family name is missing"},
      {"@font-face{font-family:'';src:url(x.woff2)}", "", "CSS font-family name is missing"},
      {" \r\n\t/* only a comment */\n", "", "The clipboard is empty. "},
  };
  for (const Case& c : cases) {
    const TZvFontCssCheck check = CheckFontCss(c.css);
    EXPECT_EQ(check.Family, c.family) << c.css;
    EXPECT_EQ(check.Status, c.status) << c.css;
  }
  // Comments and blank lines go, CR LF and LF alike.
  EXPECT_TRUE(CleanFontCss(kAbeezee).startsWith("@font-face {\n  font-family: 'ABeeZee';\n  font-style:"));
  EXPECT_EQ(CleanFontCss("a\n\nb\r\n\r\nc"), "a\nb\nc");
}

TEST_F(AddWebFontTest, EveryUrlFormPointsToThePackage) {
  struct Case {
    const char* css;
    const char* rewritten;
  } cases[] = {
      {"src:url('a/b/x.woff')", "src:url('../_fonts/x.woff')"},
      {"src:url(\"a/x.woff2\")", "src:url(\"../_fonts/x.woff2\")"},
      {"src: url( x.ttf )", "src:url(../_fonts/x.ttf)"},
      {"font-family:  'X'", "font-family:'X'"},
      {"src:URL(https://h.example/s/v1/x.eot?#iefix)", "src:url(../_fonts/x.eot?#iefix)"},
      {"src:url(data:font/woff2;base64,AA/BB)", "src:url(data:font/woff2;base64,AA/BB)"},
      {"@font-face {\n\tfont-family: 'X'; /* c */\r\n  src: url('../fonts/x.woff2') format('woff2'),\n"
       "       url(x.woff) format('woff');\n}\n",
       "@font-face{font-family:'X';src:url('../_fonts/x.woff2') format('woff2'),url(../_fonts/x.woff) format('woff');}"},
  };
  for (const Case& c : cases) EXPECT_EQ(RewriteFontCss(c.css), c.rewritten) << c.css;
}

TEST_F(AddWebFontTest, DialogStepsFromPasteToOk) {
  const QString zip = FontZip();
  TZvDialogAddFont d;
  EXPECT_EQ(d.pgcWFont->currentWidget(), d.tabCSS);
  EXPECT_FALSE(d.btnNext->isEnabled());
  EXPECT_EQ(d.edtFontFilePath->text(), "Not defined yet");
  // A paste with LF only; the package's folder name is put in.
  QGuiApplication::clipboard()->setText(QString(kAbeezee).replace("\r\n", "\n"));
  d.btnPasteCSSClick();
  EXPECT_EQ(d.lblCssFontStatus->text(), "");
  EXPECT_EQ(d.edtFontName->text(), "Abeezee");
  EXPECT_TRUE(d.btnNext->isEnabled());
  EXPECT_TRUE(d.mmoCSS->toPlainText().contains("url('../_fonts/lato-latin-400-normal.woff2')"));
  EXPECT_FALSE(d.mmoCSS->toPlainText().contains("/*"));
  // Typing keeps checking.
  d.mmoCSS->setPlainText("p{}");
  EXPECT_EQ(d.lblCssFontStatus->text(), "CSS font code is invalid or incomplete");
  EXPECT_FALSE(d.btnNext->isEnabled());
  d.btnPasteCSSClick();
  EXPECT_TRUE(d.btnNext->isEnabled());

  d.btnNextClick();
  EXPECT_EQ(d.pgcWFont->currentWidget(), d.tabFile);
  EXPECT_FALSE(d.btnOK->isHidden());
  EXPECT_FALSE(d.btnOK->isEnabled());
  // OK without a ZIP keeps the dialog open.
  d.btnOKClick();
  EXPECT_NE(d.result(), QDialog::Accepted);
  d.btnPreviousClick();
  EXPECT_TRUE(d.btnOK->isHidden());
  EXPECT_EQ(d.pgcWFont->currentWidget(), d.tabCSS);
  d.btnNextClick();

  // Another kind of file is ignored.
  QString folderShown;
  d.FOpenFile = [&](const QString&, const QString& folder, const QString&) {
    folderShown = folder;
    return PathOf("downloads/notes.txt");
  };
  d.btnSelectZIPFontClick();
  EXPECT_EQ(d.lblFontFilePath->text(), "");
  d.FOpenFile = [&](const QString&, const QString& folder, const QString&) {
    folderShown = folder;
    return zip;
  };
  d.btnSelectZIPFontClick();
  EXPECT_EQ(d.lblFontFilePath->text(), zip);
  // The font files at the top level; the archive's folder is remembered.
  EXPECT_EQ(d.mmoZipContent->toPlainText(), "lato-latin-400-normal.woff\nlato-latin-400-normal.woff2");
  EXPECT_TRUE(d.btnOK->isEnabled());
  d.btnSelectZIPFontClick();
  EXPECT_EQ(folderShown, PathOf("downloads"));
  // Nothing of the listing stays in the temporary folder.
  EXPECT_EQ(FilesBelow(TempDir()), QStringList());
  d.btnOKClick();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.mmoCSS->toPlainText(),
            "@font-face{font-family:'ABeeZee';font-style:normal;font-weight:400;"
            "src:url('../_fonts/lato-latin-400-normal.woff2') format('woff2'),"
            "url(\"../_fonts/lato-latin-400-normal.woff\") format('woff');}");
}

TEST_F(AddWebFontTest, UnsafeArchivesAndNamesAreRefusedWithNothingWritten) {
  const QString evil = PathOf("downloads/evil.zip");
  PyZip(evil, {"a.woff2=font", "../evil=x"});
  PyZip(PathOf("downloads/link.zip"), {"a.woff2=font", "link:b.woff=/etc/passwd"});
  for (const QString& zip : {evil, PathOf("downloads/link.zip")}) {
    TZvDialogAddFont d;
    Fill(d, kAbeezee, zip);
    EXPECT_EQ(d.mmoZipContent->toPlainText(), "") << zip.toStdString();
    EXPECT_FALSE(d.mmoZipContent->placeholderText().isEmpty()) << zip.toStdString();
    EXPECT_NE(d.result(), QDialog::Accepted) << zip.toStdString();
    QString error;
    EXPECT_EQ(AddFontPackage("Abeezee", "@font-face{}", zip, error), "") << zip.toStdString();
    EXPECT_FALSE(error.isEmpty());
  }
  // A family that is no plain file name.
  const QString zip = FontZip();
  for (const char* family : {"../../x", "..", ".", "a/b", ""}) {
    QString error;
    EXPECT_EQ(AddFontPackage(family, "@font-face{}", zip, error), "") << family;
    EXPECT_FALSE(error.isEmpty()) << family;
  }
  // No package, nothing left in the temporary folder, nothing written beside it.
  EXPECT_EQ(FilesBelow(UserFontsDir()), QStringList());
  EXPECT_EQ(FilesBelow(TempDir()), QStringList());
  for (const char* file : {"user/temp/evil", "user/evil", "evil", "x.zip", "user/x.zip"})
    EXPECT_FALSE(QFileInfo::exists(PathOf(file))) << file;
}

TEST_F(AddWebFontTest, NewPackageIsListedAndItsFontsLoad) {
  OpenFixture("", "site");
  const QString zip = FontZip();
  TZvThemeFontPage& f = *FPage->findChild<TZvThemeFontPage*>();
  f.FExecAddFont = [&](TZvDialogAddFont& d) {
    Fill(d, kAbeezee, zip);
    return d.result() == QDialog::Accepted;
  };
  f.sbtAddFontClick();
  ASSERT_TRUE(QFileInfo::exists(UserFontsDir() + "Abeezee.zip"));
  EXPECT_TRUE(HeadlessAppServices().Messages().last().contains("Font \"Abeezee\" succcessfuly added"));
  EXPECT_EQ(f.cbxFontF->itemData(1).toString(), "Abeezee.zip");
  EXPECT_EQ(f.cbxFontF->itemText(1), "Abeezee");

  // The package: the style sheet and the font files, nothing else.
  const QString unpacked = PathOf("unpacked/");
  ASSERT_EQ(UnzipArchive(UserFontsDir() + "Abeezee.zip", unpacked), "");
  EXPECT_EQ(FilesBelow(unpacked),
            (QStringList{"Abeezee.css", "lato-latin-400-normal.woff", "lato-latin-400-normal.woff2"}));
  QString output;
  const QString check = qEnvironmentVariable("ZV_SOURCE_DIR") + "/scripts/check-css.js";
  EXPECT_EQ(RunTool("node", {check, "--values", unpacked + "Abeezee.css"}, &output), 0) << output.toStdString();
  for (const char* font : {"lato-latin-400-normal.woff", "lato-latin-400-normal.woff2"}) {
    EXPECT_EQ(RunTool("fc-scan", {"--format", "%{family}", unpacked + font}, &output), 0) << font;
    EXPECT_EQ(output.trimmed(), "Lato") << font;
  }

  // Chosen for the site, the preview gets its files and the style sheet its rules.
  Choose(f.cbxFontF, 1);
  EXPECT_TRUE(QFileInfo::exists(FSite->DirRoot() + "Design/_fonts/lato-latin-400-normal.woff2"));
  EXPECT_TRUE(Theme().GetCustomWebFontCSS(true).contains("url('../_fonts/lato-latin-400-normal.woff2')"));
  EXPECT_EQ(Css("font-family"), "Abeezee.zip");

  // Added again, the package is replaced.
  f.sbtAddFontClick();
  EXPECT_EQ(QDir(UserFontsDir()).entryList(QDir::Files), QStringList{"Abeezee.zip"});
}

} // namespace test_AddWebFont
