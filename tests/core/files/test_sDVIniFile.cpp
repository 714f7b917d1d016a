/*
 * Checks the INI class TDVIniFile, the single-call read and write functions, a plain text scanner
 * for key lines, and the shared settings object. The tests put exact bytes into a temporary
 * folder, go through the API, then compare the returned value or the whole file, so line ends,
 * encoding and untouched lines count as much as the values. Several tests work on one file in
 * steps, and an expectation there rests on the writes before it. The last test changes
 * program-wide state and has to put it back.
 */
#include "sDVIniFile.h"

#include "sDVAnsi.h"
#include "sDVWriteJournal.h"
#include "uzvFolders.h"
#include "zvTestSupport.h"

#include <QtCore/QThread>

#include <gtest/gtest.h>

namespace test_sDVIniFile {

namespace {

// Adds nothing of its own; PathOf, ReadFile and WriteFile, which also returns the full path, come
// from the base class.
class IniFileTest : public zvtest::TempDirTest {};

// [General] and [general] differ only in letter case. Language has another value in each and Extra
// stands only in the second, so a result tells which of the two was read.
const QByteArray kSample =
    "; settings\r\n"
    "[General]\r\n"
    "  Language = fr  \r\n"
    "Quoted=\"  padded  \"\r\n"
    "Single='x'\r\n"
    "Half=\"open\r\n"
    "Formula=a=b;c\r\n"
    "\r\n"
    "[Second Section]\r\n"
    "Count=42\r\n"
    "[general]\r\n"
    "Language=de\r\n"
    "Extra=only here\r\n";

TEST_F(IniFileTest, ReadsLikeTheProfileFunctions) {
  TDVIniFile ini(WriteFile("a.ini", kSample));
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"General", "Language", "fr"},        // names without case, blanks trimmed
      {"GENERAL", "language", "fr"},        // first section of the name wins
      {"General", "Quoted", "  padded  "},  // one pair of quotes dropped
      {"General", "Single", "x"},           //
      {"General", "Half", "\"open"},        // an unmatched quote stays
      {"General", "Formula", "a=b;c"},      // no escaping, first "=" splits
      {"second section", "COUNT", "42"},    //
      {"General", "Extra", "<def>"},        // later section of the same name not read
      {"General", "settings", "<def>"},     // comments are no keys
      {"Missing", "Language", "<def>"},     //
  };
  // No value in the sample reads "<def>", so a fallback to the default cannot be mistaken for a
  // value found.
  for (const auto& c : cases)
    EXPECT_EQ(ini.ReadString(c.section, c.key, "<def>"), QString::fromUtf8(c.expected))
        << c.section << "/" << c.key;
  // The list names both spellings, yet asking for "general" below gives the five keys of the first
  // [General] and not Extra.
  EXPECT_EQ(ini.ReadSections(), (QStringList{"General", "Second Section", "general"}));
  EXPECT_EQ(ini.ReadSection("general"),
            (QStringList{"Language", "Quoted", "Single", "Half", "Formula"}));
  EXPECT_EQ(ini.ReadSectionValues("Second Section"), QStringList{"Count=42"});
  // The raw line keeps the quotes that ReadString drops. Index 1 is the second key line, after
  // Language.
  EXPECT_EQ(ini.ReadSectionValues("General").at(1), "Quoted=\"  padded  \"");
  EXPECT_TRUE(ini.ValueExists("GENERAL", "formula"));
  EXPECT_FALSE(ini.ValueExists("General", "Nope"));
  EXPECT_FALSE(ini.SectionExists("Third"));

  // Reading from a file that does not exist gives defaults and empty lists, and must not create
  // the file.
  TDVIniFile none(PathOf("missing.ini"));
  EXPECT_EQ(none.ReadString("General", "Language", "en"), "en");
  EXPECT_TRUE(none.ReadSections().isEmpty());
  EXPECT_FALSE(QFile::exists(PathOf("missing.ini")));
}

TEST_F(IniFileTest, WritesOnlyTheLineConcernedAndKeepsTheRest) {
  // This file ends its lines with LF alone; the lines added below must do the same instead of
  // bringing in CR LF.
  const QString file = WriteFile("b.ini", "; top comment\n"
                                          "[General]\n"
                                          "MyKey=1\n"
                                          "\n"
                                          "[Other]\n"
                                          "x=y\n");
  TDVIniFile ini(file);
  EXPECT_TRUE(ini.WriteString("GENERAL", "mykey", "two words"));
  // A new key goes right after the last key of its section, before the blank line that sets off
  // [Other]. The value keeps its own "=" and ";" unescaped.
  EXPECT_TRUE(ini.WriteString("general", "New", "v=1;2"));
  // The section does not exist yet, so it is appended at the end with a blank line before it.
  EXPECT_TRUE(ini.WriteInteger("Added", "n", -5));
  EXPECT_EQ(ReadFile("b.ini"), QByteArray("; top comment\n"
                                          "[General]\n"
                                          "MyKey=two words\n"
                                          "New=v=1;2\n"
                                          "\n"
                                          "[Other]\n"
                                          "x=y\n"
                                          "\n"
                                          "[Added]\n"
                                          "n=-5\n"));

  EXPECT_TRUE(ini.DeleteKey("general", "MYKEY"));
  EXPECT_TRUE(ini.EraseSection("other"));
  // Deleting a key that is not there counts as success and leaves the file as it is.
  EXPECT_TRUE(ini.DeleteKey("Nowhere", "x"));
  EXPECT_EQ(ReadFile("b.ini"), QByteArray("; top comment\n"
                                          "[General]\n"
                                          "New=v=1;2\n"
                                          "\n"
                                          "[Added]\n"
                                          "n=-5\n"));
}

TEST_F(IniFileTest, NewFileIsWindowsStyleUtf8AndSectionNamesStayAsGiven) {
  TDVIniFile ini(PathOf("new.ini"));
  EXPECT_TRUE(ini.WriteString("General", "Name", QStringLiteral("Caf\u00e9 \u4e2d")));
  EXPECT_TRUE(ini.WriteBool("General", "Flag", true));
  // A new file gets CR LF and UTF-8 without a byte-order mark, and true is stored as 1.
  EXPECT_EQ(ReadFile("new.ini"),
            QByteArray("[General]\r\nName=Caf\xC3\xA9 \xE4\xB8\xAD\r\nFlag=1\r\n"));
  // The folder must exist, as with the profile functions.
  TDVIniFile lost(PathOf("no/such/folder/x.ini"));
  EXPECT_FALSE(lost.WriteString("General", "a", "b"));
}

TEST_F(IniFileTest, KeepsTheEncodingOfTheFile) {
  // Windows-1252 without mark: read as such, written back as such while the text fits.
  const QString ansi = WriteFile("ansi.ini", "[S]\r\nk=caf\xE9 \x80\r\n");
  {
    TDVIniFile ini(ansi);
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so this tells
    // the two apart.
    EXPECT_EQ(ini.ReadString("S", "k", ""), QStringLiteral("caf\u00e9 \u20ac"));
    ini.WriteString("S", "m", QStringLiteral("\u00fc"));
    EXPECT_EQ(ReadFile("ansi.ini"), QByteArray("[S]\r\nk=caf\xE9 \x80\r\nm=\xFC\r\n"));
    // A character outside the code page turns the whole file into UTF-8.
    ini.WriteString("S", "m", QStringLiteral("\u4e2d"));
    // The line of k changes its bytes too, though only m was written: E9 becomes C3 A9 and 80
    // becomes E2 82 AC. One file never mixes two encodings.
    EXPECT_EQ(ReadFile("ansi.ini"), QByteArray("[S]\r\nk=caf\xC3\xA9 \xE2\x82\xAC\r\nm=\xE4\xB8\xAD\r\n"));
    // The same object has to read its file in the new encoding from here on.
    EXPECT_EQ(ini.ReadString("S", "k", ""), QStringLiteral("caf\u00e9 \u20ac"));
  }
  const QString bom = WriteFile("bom.ini", "\xEF\xBB\xBF[S]\nk=\xC3\xA9\n");
  {
    TDVIniFile ini(bom);
    // The mark must not count as part of the first line, or [S] would not be found. The write
    // below keeps it.
    EXPECT_EQ(ini.ReadString("s", "K", ""), QStringLiteral("\u00e9"));
    ini.WriteString("S", "k", "x");
    EXPECT_EQ(ReadFile("bom.ini"), QByteArray("\xEF\xBB\xBF[S]\nk=x\n"));
  }
  QByteArray utf16("\xFF\xFE");
  // Little-endian UTF-16 holds an ASCII character as its own byte followed by a zero byte.
  for (char c : QByteArray("[S]\r\nk=v\r\n")) utf16.append(c).append('\0');
  TDVIniFile wide(WriteFile("wide.ini", utf16));
  EXPECT_EQ(wide.ReadString("S", "k", ""), "v");
}

TEST_F(IniFileTest, SeesChangesMadeByOthers) {
  const QString file = PathOf("shared.ini");
  TDVIniFile a(file);
  TDVIniFile b(file);
  // This read happens before the file exists, so a must not hold on to the finding that there is
  // nothing.
  EXPECT_EQ(a.ReadString("General", "k", "none"), "none");
  ASSERT_TRUE(b.WriteString("General", "k", "from b"));
  EXPECT_EQ(a.ReadString("General", "k", "none"), "from b");
  ASSERT_TRUE(WriteIniString(file, "General", "k", "from the function"));
  EXPECT_EQ(a.ReadString("General", "k", "none"), "from the function");
  // A write through a keeps b's change.
  ASSERT_TRUE(b.WriteString("General", "j", "1"));
  // Object a last read the file before j was added. Writing from that older state would lose j;
  // the order k, j, i shows that it survives.
  ASSERT_TRUE(a.WriteString("General", "i", "2"));
  EXPECT_EQ(b.ReadSection("General"), (QStringList{"k", "j", "i"}));
}

// On a thread running a long writing job, writes made by this program are seen at once and
// the file itself is looked at again within a tenth of a second.
TEST_F(IniFileTest, DuringAWritingJobChangesAreStillSeen) {
  const QString file = PathOf("job.ini");
  TDVIniFile a(file);
  TDVIniFile b(file);
  // Lives to the end of the test, so the reads and writes below happen with a journal on this
  // thread.
  TDVWriteJournal journal;
  EXPECT_EQ(a.ReadString("General", "k", "none"), "none");
  ASSERT_TRUE(b.WriteString("General", "k", "from b"));
  EXPECT_EQ(a.ReadString("General", "k", "none"), "from b");
  ASSERT_TRUE(WriteIniString(file, "General", "k", "from the function"));
  EXPECT_EQ(a.ReadString("General", "k", "none"), "from the function");
  // Written behind the program's back, with another size.
  WriteFile("job.ini", "[General]\r\nk=from another program\r\n");
  // Longer than the tenth of a second within which an old value may still be returned; without the
  // wait the next check could fail rightly.
  QThread::msleep(150);
  EXPECT_EQ(a.ReadString("General", "k", "none"), "from another program");
}

TEST_F(IniFileTest, TypedValues) {
  TDVIniFile ini(WriteFile("t.ini", "[N]\nhex=0x1F\ndollar=$10\nbad=abc\nempty=\n"
                                    "f1=0.25\nf2=1,5\nb0=0\nb2=2\n"));
  // Both hexadecimal spellings are understood: 0x1F is 31 and $10 is 16.
  EXPECT_EQ(ini.ReadInteger("N", "hex", -1), 31);
  EXPECT_EQ(ini.ReadInteger("N", "dollar", -1), 16);
  EXPECT_EQ(ini.ReadInteger("N", "bad", -1), -1);
  // An empty value is no number, so the default comes back and not 0.
  EXPECT_EQ(ini.ReadInteger("N", "empty", -1), -1);
  EXPECT_EQ(ini.ReadInteger("N", "missing", 7), 7);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("N", "f1", 0), 0.25);
  // A comma is taken as the decimal sign as well, so "1,5" gives 1.5.
  EXPECT_DOUBLE_EQ(ini.ReadFloat("N", "f2", 0), 1.5);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("N", "bad", 9), 9);
  // The default passed is the opposite of the expected result, so falling back to it would fail
  // the test.
  EXPECT_FALSE(ini.ReadBool("N", "b0", true));
  EXPECT_TRUE(ini.ReadBool("N", "b2", false));
  EXPECT_TRUE(ini.ReadBool("N", "missing", true));

  ini.WriteFloat("N", "w", 0.1);
  // The shortest text that stands for the number is wanted, not the longer digits of its binary
  // value.
  EXPECT_EQ(ini.ReadString("N", "w", ""), "0.1");
  const QDateTime when(QDate(2024, 7, 1), QTime(14, 5, 9));
  ini.WriteDateTime("N", "d", when);
  EXPECT_EQ(ini.ReadString("N", "d", ""), "2024-07-01 14:05:09");
  EXPECT_EQ(ini.ReadDateTime("N", "d", QDateTime()), when);
  const QDateTime def(QDate(2000, 1, 1), QTime(0, 0));
  EXPECT_EQ(ini.ReadDateTime("N", "bad", def), def);
}

TEST_F(IniFileTest, SingleValueFunctions) {
  const QString file = WriteFile("f.ini", QByteArray("[G]\nlong=") + QByteArray(250, 'x') +
                                              "\nnul=ab" + QByteArray(1, '\0') + "cd\n"
                                              "one=1\ntwo=2\nzero=0\nbig=256\nlead=12abc\nneg=-3\n"
                                              "word=yes\n");
  // The size counts a terminating character, as in a C buffer: 200 leaves room for 199 characters
  // and 10 for 9.
  EXPECT_EQ(ReadIniString(file, "G", "long", "", 200), QString(199, u'x'));
  EXPECT_EQ(ReadIniString(file, "G", "long", "", 10), QString(9, u'x'));
  // The value ends at the first zero byte, so "cd" is lost.
  EXPECT_EQ(ReadIniString(file, "G", "nul", "", 200), "ab");
  // Trailing blanks are cut from the default too.
  EXPECT_EQ(ReadIniString(file, "G", "missing", "def  ", 200), "def");
  EXPECT_EQ(ReadIniString(PathOf("none.ini"), "G", "one", "d", 200), "d");

  struct Case {
    const char* key;
    // 256 is expected to read as false although it is not zero; its low byte is 0, while 1 and 2
    // have a low byte that is not.
    bool expected;
  } bools[] = {{"one", true}, {"two", true}, {"zero", false}, {"big", false}};
  for (const auto& c : bools) EXPECT_EQ(ReadIniBool(file, "G", c.key, !c.expected), c.expected) << c.key;
  EXPECT_TRUE(ReadIniBool(file, "G", "missing", true));
  // Leading digits are enough here, so "12abc" gives 12; the default is used for "word", which
  // starts with none.
  EXPECT_EQ(ReadIniInteger(file, "G", "lead", 0), 12);
  EXPECT_EQ(ReadIniInteger(file, "G", "neg", 0), -3);
  EXPECT_EQ(ReadIniInteger(file, "G", "word", 5), 5);

  const QString out = PathOf("w.ini");
  EXPECT_TRUE(WriteIniBool(out, "General", "On", true));
  EXPECT_TRUE(WriteIniInteger(out, "General", "Num", 12));
  EXPECT_EQ(ReadFile("w.ini"), QByteArray("[General]\r\nOn=1\r\nNum=12\r\n"));
  EXPECT_FALSE(WriteIniString(PathOf("nope/w.ini"), "G", "k", "v"));
}

// A value never adds lines to the file: no key or section can be smuggled in with it.
TEST_F(IniFileTest, LineBreaksNeverLeaveAValue) {
  const QString file = PathOf("breaks.ini");
  TDVIniFile ini(file);
  // Each CR LF pair becomes a single blank, as does a lone CR or LF in the next call.
  ASSERT_TRUE(ini.WriteString("General", "Name", "a\r\n[Evil]\r\nKey=1"));
  ASSERT_TRUE(ini.WriteString("General", "Other", "x\ny\rz"));
  ASSERT_TRUE(WriteIniString(file, "General", "Third", "p\r\nDebugMode=1"));
  EXPECT_EQ(ReadFile("breaks.ini"),
            QByteArray("[General]\r\nName=a [Evil] Key=1\r\nOther=x y z\r\nThird=p DebugMode=1\r\n"));
  // A fresh object has to parse the file itself, so nothing remembered by the first one can hide a
  // stray line.
  TDVIniFile again(file);
  EXPECT_EQ(again.ReadSections(), QStringList{"General"});
  EXPECT_EQ(again.ReadSection("General"), (QStringList{"Name", "Other", "Third"}));
  // An existing key is rewritten on its own line as well.
  ASSERT_TRUE(again.WriteString("General", "Name", "\n"));
  EXPECT_EQ(again.ReadSection("General"), (QStringList{"Name", "Other", "Third"}));
}

TEST_F(IniFileTest, ValueFromTextScansLinesWithoutTrimming) {
  const QString file = WriteFile("m.txt", "x=outside\r\n"
                                          "[main]\r\n"
                                          "\r\n"
                                          "Other=1\r\n"
                                          "spaced =no\r\n"
                                          "KEY=value = with equals \r\n"
                                          "[Later]\r\n"
                                          "late=1\r\n");
  EXPECT_EQ(ReadIniValueFromText(file, "MAIN", "key", "d"), "value = with equals ");
  // The key in the file is "spaced " with its blank, and this scanner does not trim, so the name
  // without it is not found.
  EXPECT_EQ(ReadIniValueFromText(file, "Main", "spaced", "d"), "d");
  // The search stops at the next section header, and x above stands before the first one.
  EXPECT_EQ(ReadIniValueFromText(file, "Main", "late", "d"), "d");
  EXPECT_EQ(ReadIniValueFromText(file, "Main", "x", "d"), "d");
  EXPECT_EQ(ReadIniValueFromText(file, "Later", "LATE", "d"), "1");
  EXPECT_EQ(ReadIniValueFromText(PathOf("none.txt"), "Main", "key", "d"), "d");
  // Lines ended by CR alone, the last one by nothing.
  const QString cr = WriteFile("cr.txt", "[General]\rmsg=cr\r\rlast=end");
  EXPECT_EQ(ReadIniValueFromText(cr, "General", "msg", "d"), "cr");
  EXPECT_EQ(ReadIniValueFromText(cr, "General", "last", "d"), "end");
  // Byte-order mark and Windows-1252 files.
  EXPECT_EQ(ReadIniValueFromText(WriteFile("u.txt", "\xEF\xBB\xBF[General]\nmsg=\xC3\xA9t\xC3\xA9\n"),
                                 "General", "msg", ""),
            QStringLiteral("\u00e9t\u00e9"));
  // E9 followed by "t" is not valid UTF-8, so the expected text comes out only when the bytes are
  // read as Windows-1252.
  EXPECT_EQ(ReadIniValueFromText(WriteFile("a.txt", "[General]\nmsg=\xE9t\xE9\n"), "General", "msg", ""),
            QStringLiteral("\u00e9t\u00e9"));
}

TEST_F(IniFileTest, ProgramSettingsFileLivesInTheDataFolder) {
  const TZvFolders saved = ZvFolders();
  TZvFolders folders = saved;
  folders.DataDir = Path();
  SetZvFolders(folders);
  // Dropping the current object after the folders are set makes the next SettingsIni() build one
  // from the new DataDir.
  SetSettingsIni(nullptr);
  EXPECT_EQ(SettingsIni().FileName(), Path() + "/Zarvo.ini");
  EXPECT_EQ(&SettingsIni(), &SettingsIni());
  EXPECT_TRUE(SettingsIni().WriteInteger("General", "debugmode", 2));
  EXPECT_EQ(ReadIniInteger(PathOf("Zarvo.ini"), "general", "DEBUGMODE", 0), 2);

  // Ownership passes to the settings holder, which then hands out this object instead of the
  // default one.
  SetSettingsIni(std::make_unique<TDVIniFile>(PathOf("other.ini")));
  EXPECT_EQ(SettingsIni().FileName(), PathOf("other.ini"));
  // Removes the object that points into the temporary folder, so that later tests do not get it.
  SetSettingsIni(nullptr);
  SetZvFolders(saved);
}

} // namespace

} // namespace test_sDVIniFile
