// The theme's settings files: the reading rules, the order of what is written, and the
// encodings kept from reading to writing.
#include "zvQtPrinters.h"
#include "sDVAnsi.h"
#include "uzvThemeIni.h"
#include "zvTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QStringEncoder>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace test_uzvThemeIni {

namespace {

using E = TZvThemeIni::TEncoding;

class ThemeIniTest : public zvtest::TempDirTest {};

TEST_F(ThemeIniTest, ReadingRulesAndWrittenOrder) {
  const QString file = WriteFile("css.ini",
                                 "ignored=before any section\r\n"
                                 "  [ #logo ]  \r\n"
                                 "; a comment\r\n"
                                 "\r\n"
                                 " background = transparent url(logo.png) no-repeat left top \r\n"
                                 "padding-left=10px=x\r\n"
                                 "[.btn]\r\n"
                                 "color=red\r\n"
                                 "[#LOGO]\r\n"
                                 "color=ignored, the section repeats\r\n");
  TZvThemeIni ini(file);
  EXPECT_EQ(ini.ReadSections(), (QStringList{"#logo", ".btn"}));
  EXPECT_EQ(ini.ReadString("#Logo", "BACKGROUND", "-"), "transparent url(logo.png) no-repeat left top");
  EXPECT_EQ(ini.ReadString("#logo", "padding-left", "-"), "10px=x");
  EXPECT_EQ(ini.ReadString("#logo", "color", "-"), "-");
  EXPECT_EQ(ini.ReadString("ignored", "ignored", "-"), "-");

  ini.WriteString(".btn", "background", "blue");   // new key at the end of its section
  ini.WriteString("#logo", "Padding-Left", "4px"); // existing key keeps its spelling and place
  ini.WriteString("a((href))", "color", "green");  // new section at the end
  EXPECT_EQ(ini.GetStrings(), (QStringList{"[#logo]", "background=transparent url(logo.png) no-repeat left top",
                                           "padding-left=4px", "", "[.btn]", "color=red", "background=blue", "",
                                           "[a((href))]", "color=green", ""}));
  ini.DeleteKey(".btn", "COLOR");
  ini.EraseSection("#LOGO");
  EXPECT_EQ(ini.GetStrings(), (QStringList{"[.btn]", "background=blue", "", "[a((href))]", "color=green", ""}));
  // The sections behind an erased one are still found, in any letter case.
  EXPECT_EQ(ini.ReadString("A((HREF))", "color", "-"), "green");
  EXPECT_FALSE(ini.SectionExists("#logo"));
  ini.WriteString("A((Href))", "margin", "0");
  EXPECT_EQ(ini.ReadSections(), (QStringList{".btn", "a((href))"}));
  ini.DeleteKey(".BTN", "background");
  for (const auto& [section, has] : {std::pair{".btn", false}, {"a((href))", true}, {"#logo", false}, {"", false}})
    EXPECT_EQ(ini.SectionHasKeys(section), has) << section;
  ini.WriteString(".btn", "background", "blue");
  ini.DeleteKey("a((href))", "margin");
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(ReadFile("css.ini"), "[.btn]\r\nbackground=blue\r\n\r\n[a((href))]\r\ncolor=green\r\n\r\n");
  // Saved again unchanged, the file is left alone (the same file, its time kept); changed, it
  // is replaced.
  const auto inode = [&] {
    struct stat st {};
    ::stat(QFile::encodeName(PathOf("css.ini")).constData(), &st);
    return st.st_ino;
  };
  const auto before = inode();
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(inode(), before);
  ini.WriteString(".btn", "background", "red");
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_NE(inode(), before);
  EXPECT_EQ(ini.ReadString(".btn", "background", ""), "red");
  EXPECT_TRUE(ReadFile("css.ini").contains("background=red"));
}

// Each form read is written back in the same form; a store without a file is ANSI.
TEST_F(ThemeIniTest, EncodingKeptFromReadingToWriting) {
  const QString text = QStringLiteral("[#site]\r\nfont-family=\u00c9l\u00e9gante \u20ac\r\n");
  QStringEncoder le(QStringEncoder::Utf16LE), be(QStringEncoder::Utf16BE);
  struct Case {
    const char* name;
    QByteArray bytes;
    E encoding;
    QByteArray prefix;
  } cases[] = {
      {"ansi", UnicodeToAnsi(text), E::Ansi, ""},
      {"utf8bom", "\xEF\xBB\xBF" + text.toUtf8(), E::UTF8BOM, "\xEF\xBB\xBF"},
      {"utf16le", "\xFF\xFE" + QByteArray(le(text)), E::UTF16LE, "\xFF\xFE"},
      {"utf16be", "\xFE\xFF" + QByteArray(be(text)), E::UTF16BE, "\xFE\xFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = WriteFile(c.name, c.bytes);
    TZvThemeIni ini(file);
    EXPECT_EQ(ini.Encoding(), c.encoding);
    EXPECT_EQ(ini.ReadString("#site", "font-family", ""), QStringLiteral("\u00c9l\u00e9gante \u20ac"));
    ini.WriteString("#site", "color", QStringLiteral("hsl(0,0%,100%)"));
    ASSERT_TRUE(ini.UpdateFile());
    const QByteArray written = ReadFile(c.name);
    EXPECT_TRUE(written.startsWith(c.prefix));
    EXPECT_TRUE(written.startsWith(c.bytes.left(c.bytes.size() - 2))) << written.toHex().toStdString();
    TZvThemeIni again(file);
    EXPECT_EQ(again.Encoding(), c.encoding);
    EXPECT_EQ(again.ReadString("#site", "font-family", ""), QStringLiteral("\u00c9l\u00e9gante \u20ac"));
    EXPECT_EQ(again.ReadString("#site", "color", ""), "hsl(0,0%,100%)");
  }
  TZvThemeIni fresh(PathOf("new.ini"));
  fresh.WriteString("a", "b", QStringLiteral("\u20ac"));
  ASSERT_TRUE(fresh.UpdateFile());
  EXPECT_EQ(ReadFile("new.ini"), "[a]\r\nb=\x80\r\n\r\n");
  // A character the code page lacks is not lost.
  fresh.WriteString("a", "c", QStringLiteral("\u4e2d\u6587"));
  ASSERT_TRUE(fresh.UpdateFile());
  EXPECT_EQ(TZvThemeIni(PathOf("new.ini")).ReadString("a", "c", ""), QStringLiteral("\u4e2d\u6587"));
  EXPECT_EQ(TZvThemeIni(PathOf("new.ini")).ReadString("a", "b", ""), QStringLiteral("\u20ac"));

  // A layout read as UTF-8 keeps non-ANSI text and is written with its mark.
  WriteFile("html.ini", QStringLiteral("[footer]\r\ntext=\u0645\u0631\u062d\u0628\u0627\r\n").toUtf8());
  TZvThemeIni html(PathOf("html.ini"), true);
  EXPECT_EQ(html.ReadString("footer", "text", ""), QStringLiteral("\u0645\u0631\u062d\u0628\u0627"));
  ASSERT_TRUE(html.UpdateFile());
  EXPECT_TRUE(ReadFile("html.ini").startsWith("\xEF\xBB\xBF[footer]"));
}

} // namespace

} // namespace test_uzvThemeIni
