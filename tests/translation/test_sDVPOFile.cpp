// PO catalogues: quoting, writing valid gettext files, reading our own, older and foreign
// catalogues, sorting, lookup and markup stripping.
#include "sDVPOFile.h"

#include <QtCore/QFile>

#include "sDVFiles.h"
#include "zvTestSupport.h"

namespace test_sDVPOFile {

namespace {

// The defaults let a test name only the fields it is about. The context has no parameter; a test
// that needs one sets it on the result.
POEntry Entry(const QString& msgid, const QString& msgstr = {}, const QString& extracted = {},
              const QString& translator = {}, const QString& references = {}, const QString& flags = {}) {
  POEntry e;
  e.untranslated_string = msgid;
  e.translated_string = msgstr;
  e.extracted_comments = extracted;
  e.translator_comments = translator;
  e.references = references;
  e.flags = flags;
  return e;
}

// Entries whose texts carry everything that needs care in a PO file.
TPOFile AwkwardEntries() {
  // Built anew on each call, so a test can compare against a set that no save or sort has touched.
  // The msgids are distinct and not empty, because the writer merges equal ones and drops an empty
  // one. Line breaks inside a text are CR LF, the form the reader gives back.
  return {
      Entry(QStringLiteral("Welcome"), QStringLiteral("Bienvenue"), QStringLiteral("https://example.com/en/index.html")),
      Entry(QStringLiteral("a\r\nb"), QString(), QStringLiteral("page1\r\npage2"), QStringLiteral("visible\r\ntext")),
      Entry(QStringLiteral("Say \"hi\""), QStringLiteral("Dis \"salut\"")),
      Entry(QStringLiteral("C:\\new\\temp and \\n"), QStringLiteral("C:\\neu")),
      Entry(QStringLiteral("tab\there"), QString(), QString(), QString(), QStringLiteral("muid=ABCD1234")),
      Entry(QStringLiteral("ends with a break\r\n"), QString(), QStringLiteral("picture alt")),
      Entry(QStringLiteral("Ünïcødé – 日本語"), QStringLiteral("ユニコード")),
      Entry(QStringLiteral("last\r\nlines"), QStringLiteral("dernières\r\nlignes")),
  };
}

} // namespace

TEST(POQuote, EscapesAndSplitsLines) {
  // A CR LF splits the text: an empty literal comes first, then one literal per line, with the
  // break written as \n at its end. So a, CR LF, b becomes "", "a\n", "b", and a closing break
  // leaves an empty literal at the end. A lone line feed is escaped but does not split.
  struct Case {
    QString text, quoted;
  } cases[] = {
      {QStringLiteral(""), QStringLiteral("\"\"")},
      {QStringLiteral("plain"), QStringLiteral("\"plain\"")},
      {QStringLiteral("a \"b\""), QStringLiteral("\"a \\\"b\\\"\"")},
      {QStringLiteral("C:\\x"), QStringLiteral("\"C:\\\\x\"")},
      {QStringLiteral("a\tb"), QStringLiteral("\"a\\tb\"")},
      {QStringLiteral("lone\nfeed"), QStringLiteral("\"lone\\nfeed\"")},
      {QStringLiteral("a\r\nb"), QStringLiteral("\"\"\r\n\"a\\n\"\r\n\"b\"")},
      {QStringLiteral("a\r\n"), QStringLiteral("\"\"\r\n\"a\\n\"\r\n\"\"")},
  };
  for (const Case& c : cases) EXPECT_EQ(POQuote(c.text), c.quoted) << c.text.toStdString();
}

TEST(GeneratePOText, HeaderAndEntryLayout) {
  // One entry with each comment field filled, so that the order of the comment lines can be
  // checked at the end of the text.
  const QString text = GeneratePOText({Entry(QStringLiteral("a\r\nb"), QString(), QStringLiteral("p1\r\np2"),
                                             QStringLiteral("t"), QStringLiteral("r"), QStringLiteral("f"))});
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  // Guards the at() calls below, which need these five lines.
  ASSERT_GE(lines.size(), 5);
  EXPECT_EQ(lines.at(0), QStringLiteral("# PO FILE MADE WITH ZARVO"));
  // Only the start is compared, since the rest changes with the time of the run.
  EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("# DATE : ")));
  EXPECT_EQ(lines.at(2), QStringLiteral("# "));
  // An entry with an empty msgid is gettext's header; its msgstr carries the MIME lines checked
  // next.
  EXPECT_EQ(lines.at(3), QStringLiteral("msgid \"\""));
  EXPECT_EQ(lines.at(4), QStringLiteral("msgstr \"\""));
  EXPECT_TRUE(text.contains(QStringLiteral("\"MIME-Version: 1.0\\n\"\r\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("\"Content-Type: text/plain; charset=utf-8\\n\"\r\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("\"Content-Transfer-Encoding: 8bit\\n\"\r\n")));
  // The language given as second argument goes into the header as its own line.
  EXPECT_TRUE(GeneratePOText({}, QStringLiteral("de")).contains(QStringLiteral("\r\n\"Language: de\\n\"\r\n")));
  // Comments line by line, flags before references; the text ends with the last msgstr line.
  EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\n# t\r\n#. p1\r\n#. p2\r\n#, f\r\n#: r\r\n"
                                           "msgid \"\"\r\n\"a\\n\"\r\n\"b\"\r\nmsgstr \"\"\r\n")))
      << text.toStdString();
}

TEST(GeneratePOText, OneEntryPerMsgid) {
  // The two x entries become one at the place of the first, with the comments of both. The
  // translation comes from the second, because the first has none.
  const QString text = GeneratePOText({Entry(QStringLiteral("x"), QString(), QStringLiteral("page1")),
                                       Entry(QString()), // the header's msgid
                                       Entry(QStringLiteral("y")),
                                       Entry(QStringLiteral("x"), QStringLiteral("X"), QStringLiteral("page2"))});
  EXPECT_EQ(text.count(QStringLiteral("msgid \"x\"")), 1);
  // The entry with the empty msgid is dropped, as it would be a second header. The count works
  // because no msgid here has a line break; such a one would also begin with an empty literal.
  EXPECT_EQ(text.count(QStringLiteral("msgid \"\"")), 1);
  EXPECT_TRUE(text.contains(QStringLiteral("#. page1\r\n#. page2\r\nmsgid \"x\"\r\nmsgstr \"X\"\r\n")));
}

// Adds nothing to its base; it gives the tests that work on files a common name and the helpers
// PathOf, ReadFile and WriteFile.
class POFileTest : public zvtest::TempDirTest {};

TEST_F(POFileTest, SaveLoadRoundTripAndValidCatalogue) {
  TPOFile entries = AwkwardEntries();
  const QString file = PathOf(QStringLiteral("site.po"));
  ASSERT_TRUE(SavePOFile(file, entries, false));
  EXPECT_EQ(entries, AwkwardEntries()); // unsorted save leaves the array alone
  const QByteArray bytes = ReadFile(QStringLiteral("site.po"));
  // No byte-order mark is written, although the reader accepts one.
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
  // The last entry has a translation of two lines, so this also checks that the end of the file is
  // complete and that è is stored as the two bytes C3 A8.
  EXPECT_TRUE(bytes.endsWith("msgstr \"\"\r\n\"derni\xC3\xA8res\\n\"\r\n\"lignes\"\r\n"));

  TPOFile read;
  // Without sorting, the entries have to come back in the order of the file.
  LoadPOFile(file, read, false);
  EXPECT_EQ(read, AwkwardEntries());

  // The gettext tools come last, so the round trip above is checked before they are asked for.
  zvtest::NeedPeer("msgfmt");
  zvtest::NeedPeer("msgcat");
  QString out;
  // Only the verdict counts, so the compiled catalogue is thrown away; -c turns on gettext's own
  // checks of the header and entries.
  EXPECT_EQ(zvtest::RunTool(QStringLiteral("msgfmt"), {QStringLiteral("-c"), QStringLiteral("-o"), QStringLiteral("/dev/null"), file}, &out), 0)
      << out.toStdString();
  // gettext's own rewriting (other line ends, wrapped lines, its comment order) reads back the same.
  const QString catted = PathOf(QStringLiteral("catted.po"));
  // A width of 20 makes msgcat break texts over several literals, which the reader has to join
  // again without adding line breaks.
  ASSERT_EQ(zvtest::RunTool(QStringLiteral("msgcat"), {QStringLiteral("-w"), QStringLiteral("20"), QStringLiteral("-o"), catted, file}, &out), 0)
      << out.toStdString();
  // The array still holds the entries of the first load, so equality also shows that loading
  // replaces the content and does not append.
  LoadPOFile(catted, read, true);
  TPOFile expected = AwkwardEntries();
  SortPOEntries(expected);
  EXPECT_EQ(read, expected);
}

TEST_F(POFileTest, SortedSaveSortsTheCallersArray) {
  // The order is by character value: B (0x42), a (0x61), b (0x62). The sort works on the array
  // passed in, so the caller holds the sorted entries after the save.
  TPOFile entries{Entry(QStringLiteral("b")), Entry(QStringLiteral("B")), Entry(QStringLiteral("a"))};
  ASSERT_TRUE(SavePOFile(PathOf(QStringLiteral("s.po")), entries, true));
  ASSERT_EQ(entries.size(), 3);
  EXPECT_EQ(entries.at(0).untranslated_string, QStringLiteral("B"));
  EXPECT_EQ(entries.at(1).untranslated_string, QStringLiteral("a"));
  EXPECT_EQ(entries.at(2).untranslated_string, QStringLiteral("b"));
  // Saving does not create folders; a path into a missing one returns false.
  EXPECT_FALSE(SavePOFile(PathOf(QStringLiteral("missing/folder/s.po")), entries, false));
}

TEST_F(POFileTest, ReadsFilesOfEarlierVersions) {
  // Byte-order mark, the old header, only the double quote escaped.
  const QByteArray old = "\xEF\xBB\xBF# PO FILE MADE WITH ZARVO\r\n# DATE : 01/02/2020 10:00:00\r\n# \r\n"
                         "msgid \"\"\r\nmsgstr \"\"\r\n\"MIME-Version: 1.0\\n\"\r\n"
                         "\"Content-Type: text/plain; charset=utf-8\\n\"\r\n\"Content-Transfer-Encoding: 8bit\\n\"\r\n"
                         "\r\n#. http://example.com/en/a.html\r\nmsgid \"C:\\temp \\\"q\\\"\"\r\nmsgstr \"D:\\temp\"\r\n"
                         "\r\nmsgid \"\"\r\n\"a\\n\"\r\n\"b\"\r\nmsgstr \"\"\r\n";
  TPOFile read;
  LoadPOFile(WriteFile(QStringLiteral("old.po"), old), read, false);
  // The header is not counted as an entry.
  ASSERT_EQ(read.size(), 2);
  // In these files a backslash stands for itself, so C:\temp keeps its backslash and t. In the
  // catalogue of another tool the same two characters are a tab. The reader gets no hint from the
  // caller and has to tell the two kinds apart from the file.
  EXPECT_EQ(read.at(0), Entry(QStringLiteral("C:\\temp \"q\""), QStringLiteral("D:\\temp"),
                              QStringLiteral("http://example.com/en/a.html")));
  // The escaped \n is still a line break in the old form and comes back as CR LF.
  EXPECT_EQ(read.at(1), Entry(QStringLiteral("a\r\nb"))); // also as the last lines of the file
}

TEST_F(POFileTest, ReadsCataloguesOfOtherTools) {
  // Starts with a blank line, which closes the header put before it. The entries hold what our own
  // writer does not produce: spaces after a literal, a bare comment sign, a previous msgid behind
  // #|, and obsolete lines behind #~.
  const QByteArray body = "\n# translator\n#. extracted\n#: src/a.c:12\n#, fuzzy\nmsgid \"one\"\nmsgstr \"un\"   \n"
                          "\n#\n#| msgid \"old\"\nmsgctxt \"menu\"\nmsgid \"two\"\nmsgstr \"\"\n\"deux\\tx\"\n"
                          "\n#~ msgid \"gone\"\n#~ msgstr \"parti\"\n";
  // The two headers differ in length, in a leading comment and in their fields. The entries read
  // must be the same, so nothing of a header may reach them.
  const QByteArray plainHeader = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
  const QByteArray fullHeader = "# SOME TITLE\nmsgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: x 1.0\\n\"\n"
                                "\"Language: fr\\n\"\n\"MIME-Version: 1.0\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                                "\"Plural-Forms: nplurals=2; plural=(n > 1);\\n\"\n";
  TPOFile a, b;
  LoadPOFile(WriteFile(QStringLiteral("a.po"), plainHeader + body), a, false);
  LoadPOFile(WriteFile(QStringLiteral("b.po"), fullHeader + body), b, false);
  EXPECT_EQ(a, b);
  ASSERT_EQ(a.size(), 3); // the obsolete entry's lines are ignored, its entry stays empty
  // The flags come after the references here, the reverse of our own order: the mark of a line
  // decides its field, not its position. The spaces after the msgstr are gone.
  EXPECT_EQ(a.at(0), Entry(QStringLiteral("one"), QStringLiteral("un"), QStringLiteral("extracted"),
                           QStringLiteral("translator"), QStringLiteral("src/a.c:12"), QStringLiteral("fuzzy")));
  // The bare comment sign and the #| line leave no trace in the entry. The empty first literal and
  // the next one are joined, and \t becomes a tab.
  POEntry two = Entry(QStringLiteral("two"), QStringLiteral("deux\tx"));
  two.context = QStringLiteral("menu");
  EXPECT_EQ(a.at(1), two);
  EXPECT_EQ(a.at(2), POEntry());
}

TEST_F(POFileTest, BlankLinesAndMissingFiles) {
  // The stale entry shows that a missing file empties the array and does not leave the old
  // catalogue in use.
  TPOFile read{Entry(QStringLiteral("stale"))};
  LoadPOFile(PathOf(QStringLiteral("none.po")), read, true);
  EXPECT_TRUE(read.isEmpty());

  // Two blank lines give an empty entry; a blank last line starts nothing.
  LoadPOFile(WriteFile(QStringLiteral("b.po"), "header\r\n\r\nmsgid \"a\"\r\nmsgstr \"A\"\r\n\r\n\r\nmsgid \"b\"\r\nmsgstr \"\"\r\n\r\n"), read, false);
  // The first block is taken as the header and dropped; then come a, the empty entry from the
  // second blank line, and b.
  ASSERT_EQ(read.size(), 3);
  EXPECT_EQ(read.at(1), POEntry());
  EXPECT_EQ(read.at(2).untranslated_string, QStringLiteral("b"));

  // A catalogue without header keeps its first entry.
  LoadPOFile(WriteFile(QStringLiteral("noblank.po"), "msgid \"a\"\nmsgstr \"b\"\n"), read, false);
  // The first block counts as an entry here because its msgid is not empty, so a single block is
  // not lost as a header.
  ASSERT_EQ(read.size(), 1);
  EXPECT_EQ(read.at(0), Entry(QStringLiteral("a"), QStringLiteral("b")));
  LoadPOFile(WriteFile(QStringLiteral("noheader.po"), "\n\n#. first\nmsgid \"a\"\nmsgstr \"A\"\n\nmsgid \"b\"\nmsgstr \"B\"\n"),
             read, false);
  // The two leading blank lines add no empty entries, unlike a double blank between entries.
  ASSERT_EQ(read.size(), 2);
  EXPECT_EQ(read.at(0), Entry(QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("first")));
  // The load did not sort, but a already stands before b in the file, so the lookup has the order
  // the other tests give it by sorting.
  EXPECT_EQ(TranslateWithPO(read, QStringLiteral("a")), QStringLiteral("A"));
}

// What a translator marks as uncertain is not used, and a text in a context is another text.
TEST_F(POFileTest, FuzzyAndContextEntriesDoNotTranslateThePlainText) {
  // The blocks try the flag alone and in company: fuzzy beside another flag, on a second flag
  // line, and as the beginning of a longer word, which does not count. Page exists twice, once in
  // a context and once plain.
  const QByteArray text = "msgid \"Home\"\nmsgstr \"Accueil\"\n\n"
                          "#, fuzzy, c-format\nmsgid \"Shop\"\nmsgstr \"Boutique\"\n\n"
                          "#, no-c-format\n#, fuzzy\nmsgid \"Cart\"\nmsgstr \"Panier\"\n\n"
                          "#, fuzzyish\nmsgid \"News\"\nmsgstr \"Nouvelles\"\n\n"
                          "msgctxt \"menu\"\nmsgid \"Blog\"\nmsgstr \"Journal\"\n\n"
                          "msgctxt \"menu\"\nmsgid \"Page\"\nmsgstr \"Menu page\"\n\n"
                          "msgid \"Page\"\nmsgstr \"Page plain\"\n";
  TPOFile po;
  LoadPOFile(WriteFile(QStringLiteral("marked.po"), text), po, true);
  // The uncertain entries are loaded too; they are passed over only at lookup, so saving the
  // catalogue does not lose a translator's work. Home survives as first entry because the file has
  // no header.
  ASSERT_EQ(po.size(), 7);
  struct Case {
    const char* text;
    const char* result;
  } cases[] = {
      {"Home", "Accueil"}, {"Shop", "Shop"}, {"Cart", "Cart"}, {"News", "Nouvelles"},
      {"Blog", "Blog"},    {"Page", "Page plain"},
  };
  // Shop and Cart are fuzzy and return the text asked for. Blog exists only in a context and does
  // the same, while Page has to get past the entry with the same msgid in the menu context.
  for (const Case& c : cases)
    EXPECT_EQ(TranslateWithPO(po, QString::fromUtf8(c.text)), QString::fromUtf8(c.result)) << c.text;

  // Written back, the contexts stay apart and gettext accepts the catalogue.
  const QString out = PathOf(QStringLiteral("again.po"));
  ASSERT_TRUE(SavePOFile(out, po, false, QStringLiteral("fr")));
  TPOFile again;
  LoadPOFile(out, again, true);
  // The catalogue was sorted when loaded and saved in that order, so both arrays can be compared
  // directly.
  EXPECT_EQ(again, po);
  // Equal msgids are merged only within the same context, so both Page entries stay.
  EXPECT_EQ(ReadFile(QStringLiteral("again.po")).count("msgid \"Page\""), 2);
  zvtest::NeedPeer("msgfmt");
  zvtest::NeedPeer("msgcat");
  QString messages;
  EXPECT_EQ(zvtest::RunTool(QStringLiteral("msgfmt"), {QStringLiteral("-c"), QStringLiteral("-o"), QStringLiteral("/dev/null"), out}, &messages), 0)
      << messages.toStdString();
  // msgfmt can warn and still return 0, so its output is searched as well.
  EXPECT_FALSE(messages.contains(QStringLiteral("warning"))) << messages.toStdString();
}

TEST(TranslateWithPO, ExactLookupInSortedCatalogue) {
  TPOFile po{Entry(QStringLiteral("Welcome"), QStringLiteral("Bienvenue")), Entry(QStringLiteral("Untranslated")),
             Entry(QStringLiteral("a\r\nb"), QStringLiteral("x\r\ny")), Entry(QStringLiteral("Zebra"), QStringLiteral("Zèbre")),
             Entry(QStringLiteral("apple"), QStringLiteral("pomme"))};
  // The entries are listed out of order on purpose; the lookup is tried on the sorted array.
  SortPOEntries(po);
  // An empty translation and an unknown text both return the text itself, so a page never shows a
  // gap. Case counts: welcome does not find Welcome. A key with a line break is found in its CR LF
  // form.
  struct Case {
    QString text, result;
  } cases[] = {
      {QStringLiteral("Welcome"), QStringLiteral("Bienvenue")},
      {QStringLiteral("Untranslated"), QStringLiteral("Untranslated")},
      {QStringLiteral("Unknown"), QStringLiteral("Unknown")},
      {QStringLiteral("welcome"), QStringLiteral("welcome")},
      {QStringLiteral("a\r\nb"), QStringLiteral("x\r\ny")},
      {QStringLiteral("Zebra"), QStringLiteral("Zèbre")},
      {QStringLiteral("apple"), QStringLiteral("pomme")},
  };
  for (const Case& c : cases) EXPECT_EQ(TranslateWithPO(po, c.text), c.result) << c.text.toStdString();
  // An empty catalogue translates nothing and returns the text.
  EXPECT_EQ(TranslateWithPO({}, QStringLiteral("Welcome")), QStringLiteral("Welcome"));
}

TEST(SortPOEntries, OrdinalAndStable) {
  // The two b entries differ only in their translation, which shows that equal msgids keep their
  // order. é comes last because its value lies above the ASCII letters; no language rules are
  // applied.
  TPOFile po{Entry(QStringLiteral("b"), QStringLiteral("1")), Entry(QStringLiteral("é")), Entry(QStringLiteral("B")),
             Entry(QStringLiteral("b"), QStringLiteral("2")), Entry(QStringLiteral("a"))};
  SortPOEntries(po);
  QStringList order;
  // Joining both texts makes the two b entries distinguishable as b1 and b2.
  for (const POEntry& e : po) order << e.untranslated_string + e.translated_string;
  EXPECT_EQ(order, (QStringList{QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("b1"), QStringLiteral("b2"), QStringLiteral("é")}));
}

TEST(StripWikiMarkup, RemovesTokensOnly) {
  // Only the marks go and the words between them stay: [[link]] becomes link, *!x!* becomes x. A
  // double quote counts as a mark, while a single star, slash or hyphen is ordinary text and must
  // survive.
  struct Case {
    QString text, result;
  } cases[] = {
      {QStringLiteral("**bold** and //italic//"), QStringLiteral("bold and italic")},
      {QStringLiteral("a/::/b"), QStringLiteral("ab")},
      {QStringLiteral("say \"x\""), QStringLiteral("say x")},
      {QStringLiteral("[[link]] {{pic}} ^^up^^ __u__ --s-- *!x!*"), QStringLiteral("link pic up u s x")},
      {QStringLiteral("a * b / c - d"), QStringLiteral("a * b / c - d")},
  };
  for (const Case& c : cases) EXPECT_EQ(StripWikiMarkup(c.text), c.result) << c.text.toStdString();
}

} // namespace test_sDVPOFile
