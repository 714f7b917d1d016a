/*
 * Checks the text helpers in two ways: tables and single calls pin exact results for chosen
 * inputs, and the BadInput tests push pseudo-random text through the same helpers and check
 * properties that must hold whatever the text is. Literals reach the helpers through a small UTF-8
 * converter, so expected values can hold accents and marks. The random loops start from fixed
 * seeds, so a failing round comes back with the same text on the next run. Number tests depend on
 * format settings that outlast a single call, so they share a fixture that restores the invariant
 * ones after each test. One test hands escaped literals to php and node, and only where those
 * tools are present.
 */
#include "sDVFormat.h"
#include "sDVUtils.h"

#include "zvTestSupport.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

namespace test_sDVUtils {

const QString CRLF = QStringLiteral("\r\n");

// Decodes as UTF-8, so the bytes \xc3\xa9 become the single character é. Reading stops at the
// terminating zero, so a text holding a NUL cannot be built with it.
QString Q(const char* s) { return QString::fromUtf8(s); }

TEST(TextCut, BeforeAndAfterCharacters) {
  EXPECT_EQ(TextBeforeChar(u':', Q(":abc")), Q(":abc")); // first character counts as absent
  // The third argument turns "not found" from the whole text into an empty one. A leading colon
  // counts as not found, hence the empty result here and ":abc" above.
  EXPECT_EQ(TextBeforeChar(u':', Q(":abc"), true), QString());
  EXPECT_EQ(TextBeforeChar(u':', Q("ab:c:d")), Q("ab"));
  EXPECT_EQ(TextBeforeChar(u':', Q("abc")), Q("abc"));
  EXPECT_EQ(TextBeforeChar(u':', Q("abc"), true), QString());
  // With true as third argument the cut is made at the last separator, giving "c"; by default it
  // is made at the first, giving "b/c". The fourth argument decides what a missing separator
  // yields: the whole text for false, nothing for true.
  EXPECT_EQ(TextAfterChar(u'/', Q("a/b/c"), true), Q("c"));
  EXPECT_EQ(TextAfterChar(u'/', Q("a/b/c")), Q("b/c"));
  EXPECT_EQ(TextAfterChar(u'/', Q("abc"), false, false), Q("abc"));
  EXPECT_EQ(TextAfterChar(u'/', Q("abc"), false, true), QString());
  EXPECT_EQ(TextAfterChar(u'/', Q("abc/"), true), QString());
}

TEST(TextCut, BeforeAndAfterSubTexts) {
  EXPECT_EQ(TextBefore(Q("--"), Q("ab--cd--e")), Q("ab"));
  // A marker at the very start and a missing marker both give an empty text, so a caller cannot
  // tell the two apart. TextBeforeChar differs: by default it returns the whole text when the
  // character is missing.
  EXPECT_EQ(TextBefore(Q("--"), Q("--cd")), QString());
  EXPECT_EQ(TextBefore(Q("--"), Q("abc")), QString());
  // An empty marker is treated as not found rather than as matching at position 0.
  EXPECT_EQ(TextBefore(QString(), Q("abc")), QString());
  EXPECT_EQ(TextAfter(Q("--"), Q("ab--cd--e")), Q("cd--e"));
  EXPECT_EQ(TextAfter(Q("--"), Q("ab--cd--e"), true), Q("e"));
  EXPECT_EQ(TextAfter(Q("--"), Q("abc")), QString());
  EXPECT_EQ(TextAfter(QString(), Q("abc"), true), QString());
}

TEST(TextCut, LeftRightAndTrimming) {
  // A negative count says how many characters to drop from the other end: 6 - 2 leaves the first
  // four. Dropping more than there are, as with -5 on "abc", gives an empty text.
  EXPECT_EQ(LeftText(Q("abcdef"), -2), Q("abcd"));
  EXPECT_EQ(LeftText(Q("abcdef"), 2), Q("ab"));
  EXPECT_EQ(LeftText(Q("abc"), -5), QString());
  EXPECT_EQ(RightText(Q("abcdef"), -2), Q("cdef"));
  EXPECT_EQ(RightText(Q("abcdef"), 2), Q("ef"));
  EXPECT_EQ(RightText(Q("abc"), -5), QString());
  // Blanks around the text go first, otherwise the slashes behind them would not be reached. The
  // slash between a and b stays, because only the ends are trimmed.
  EXPECT_EQ(TrimChar(Q("  /a/b/  "), u'/'), Q("a/b"));
  // Blanks are removed on both sides even here; only the given character is limited to one side,
  // so the slash after a survives.
  EXPECT_EQ(TrimLeftChar(Q(" //a/ "), u'/'), Q("a/"));
  EXPECT_EQ(TrimRightChar(Q(" /a// "), u'/'), Q("/a"));
  // Trimming removes every code from 0 to 32, not only what Qt calls white space.
  EXPECT_EQ(TrimText(QString(QChar(1)) + Q(" x") + QChar(31)), Q("x"));
  // The flag says whether blanks in front of the removed line breaks go as well.
  EXPECT_EQ(TrimTrailingLineBreaks(Q("a \r\n\r\n"), false), Q("a "));
  EXPECT_EQ(TrimTrailingLineBreaks(Q("a \r\n\r\n"), true), Q("a"));
  // A lone LF at the end is not taken for a line break here; the CR LF pairs above are.
  EXPECT_EQ(TrimTrailingLineBreaks(Q("a\n"), false), Q("a\n"));
  EXPECT_EQ(RemoveZeroWidthSpaces(Q("a\u200bb\u200b")), Q("ab"));
  // Only runs of the space character shrink. The tab is kept and separates two runs, so one space
  // stays on its left and one on its right.
  EXPECT_EQ(CollapseSpaces(Q("a   b \t  c")), Q("a b \t c"));
}

TEST(TextCut, CountingAndPositions) {
  // The last argument is a zero-based start offset. Matches do not overlap: "aaaa" holds two from
  // offset 0, but the three characters left from offset 1 hold just one.
  EXPECT_EQ(CountOccurrences(Q("aa"), Q("aaaa"), 0), 2);
  EXPECT_EQ(CountOccurrences(Q("aa"), Q("aaaa"), 1), 1);
  EXPECT_EQ(CountOccurrences(Q("aa"), Q("aaaaa")), 2);
  EXPECT_EQ(CountOccurrences(QString(), Q("aaa")), 0);
  // Positions count from 1, which leaves 0 free to mean "not found": the last "ab" in "abcab"
  // starts at the fourth character. An empty search text also gives 0.
  EXPECT_EQ(LastPos(Q("ab"), Q("abcab")), 4);
  EXPECT_EQ(LastPos(Q("x"), Q("abc")), 0);
  EXPECT_EQ(LastPos(QString(), Q("abc")), 0);
  EXPECT_EQ(LastCharPos(Q("a.b.c"), u'.'), 4);
  EXPECT_EQ(LastCharPos(Q("abc"), u'.'), 0);
}

TEST(TextCut, StringLists) {
  QStringList lines{Q("a"), Q("  "), QString(), Q("b"), QString(QChar(9))};
  // Edits the list in place. A line of spaces, an empty one and one holding just a tab all count
  // as blank.
  DeleteBlankLines(lines);
  EXPECT_EQ(lines, (QStringList{Q("a"), Q("b")}));
  QStringList l2{Q("x=1"), Q("y=2"), Q("y=3")};
  EXPECT_EQ(IndexOfLineStartingWith(l2, Q("y=")), 1);
  // The comparison respects letter case, so "Y=" matches nothing and the third argument comes back
  // as the fallback result.
  EXPECT_EQ(IndexOfLineStartingWith(l2, Q("Y="), 7), 7);
  // CR LF, a lone LF and a lone CR each end one line, and the break at the end does not open a
  // further empty line. An empty line in the middle is kept, as the next check shows.
  EXPECT_EQ(TextToLines(Q("a\r\nb\nc\rd\r\n")), (QStringList{Q("a"), Q("b"), Q("c"), Q("d")}));
  EXPECT_EQ(TextToLines(Q("a\r\n\r\nb")), (QStringList{Q("a"), QString(), Q("b")}));
}

TEST(TextCut, TextBetweenOccurrences) {
  // The last argument picks the occurrence, counted from 1, so 2 selects [b]. Zero is accepted
  // below and acts like 1, and a number beyond the last occurrence gives an empty text.
  EXPECT_EQ(TextBetween(Q("[a][b]"), Q("["), Q("]"), false, 2), Q("b"));
  EXPECT_EQ(TextBetween(Q("[a][b]"), Q("["), Q("]"), false, 3), QString());
  EXPECT_EQ(TextBetween(Q("[a][b]"), Q("["), Q("]"), true, 1), Q("[a]"));
  EXPECT_EQ(TextBetween(Q("[a][b]"), Q("["), Q("]"), false, 0), Q("a"));
  // Although markers are asked for, the result is not "[]". An empty span therefore looks the same
  // to the caller as no span at all.
  EXPECT_EQ(TextBetween(Q("[][b]"), Q("["), Q("]"), true), QString()); // empty stays empty
  // The chosen start marker has no end marker after it, even though an earlier pair exists.
  EXPECT_EQ(TextBetween(Q("[a][b"), Q("["), Q("]"), false, 2), QString());
  EXPECT_EQ(TextBetween(Q("abc"), QString(), Q("c")), QString());
}

TEST(TextCut, ReplaceBetweenMarkers) {
  // The first flag says whether the markers are replaced along with what they enclose, the second
  // whether all spans are handled or just the first. The three calls vary them on one text: both
  // spans gone, first span gone, first span emptied with its markers left standing.
  EXPECT_EQ(ReplaceBetween(Q("a/*x*/b/*y*/c"), Q("/*"), Q("*/"), QString(), true, true), Q("abc"));
  EXPECT_EQ(ReplaceBetween(Q("a/*x*/b/*y*/c"), Q("/*"), Q("*/"), QString(), true, false),
            Q("ab/*y*/c"));
  EXPECT_EQ(ReplaceBetween(Q("a/*x*/b/*y*/c"), Q("/*"), Q("*/"), QString(), false, false),
            Q("a/**/b/*y*/c"));
  // A deletion can join a new start marker from both sides; it is found as a fresh search would.
  EXPECT_EQ(ReplaceBetween(Q("a//*x*/*b*/c"), Q("/*"), Q("*/"), QString(), true, true), Q("ac"));
  // A start marker without an end marker leaves the text as it is, rather than cutting to the end.
  EXPECT_EQ(ReplaceBetween(Q("a/*x"), Q("/*"), Q("*/"), QString(), true, true), Q("a/*x"));
  // Replacements that carry markers themselves end instead of looping for ever.
  EXPECT_EQ(ReplaceBetween(Q("[1][2]"), Q("["), Q("]"), Q("[x]"), true, true), Q("[x][x]"));
  // The markers stay, so every replaced span still looks like a span. The search has to go on
  // behind it, or [x] would be found again and again.
  EXPECT_EQ(ReplaceBetween(Q("[1][2]"), Q("["), Q("]"), Q("x"), false, true), Q("[x][x]"));
}

TEST(TextCut, RemoveDuplicates) {
  // The first occurrence is kept and the later ones are removed: of three dashes only the one
  // after a remains.
  EXPECT_EQ(RemoveDuplicateText(Q("a-b-c-"), Q("-")), Q("a-bc"));
  EXPECT_EQ(RemoveDuplicateText(Q("abc"), Q("-")), Q("abc"));
  EXPECT_EQ(RemoveDuplicateText(Q("abc"), QString()), Q("abc"));
}

TEST(TextSearch, WholeWordReplaceAndCount) {
  struct Case {
    const char *text, *find, *repl;
    // For whole words an underscore or a digit next to the match blocks it, so "_cat", "cat_" and
    // "1cat" stay. A non-ASCII letter does not: in "caté" the "cat" is replaced and the é is left
    // behind.
    bool caseSensitive, wholeWord;
    const char* expected;
    // Must equal the number of replacements made. Running both functions on the same row keeps
    // their ideas of a match from drifting apart.
    int count;
  } cases[] = {
      {"cat catalog Cat", "cat", "dog", false, true, "dog catalog dog", 2},
      {"cat catalog Cat", "cat", "dog", true, true, "dog catalog Cat", 1},
      {"cat catalog Cat", "cat", "dog", false, false, "dog dogalog dog", 3},
      {"aaaa", "aa", "b", true, false, "bb", 2},             // no overlaps
      {"aXa", "a", "aa", true, false, "aaXaa", 2},           // inserted text is not searched
      {"_cat cat_ 1cat (cat)", "cat", "x", true, true, "_cat cat_ 1cat (x)", 1},
      {"caf\xc3\xa9 cat\xc3\xa9", "cat", "x", true, true, "caf\xc3\xa9 x\xc3\xa9", 1},
      {"abc", "", "x", true, false, "abc", 0},
      {"", "a", "x", true, false, "", 0},
      {"\xc3\xa9t\xc3\xa9 \xc3\x89T\xc3\x89", "\xc3\xa9t\xc3\xa9", "x", false, false,
       "x \xc3\x89T\xc3\x89", 1}, // only ASCII letters are folded
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReplaceText(Q(c.text), Q(c.find), Q(c.repl), c.caseSensitive, c.wholeWord),
              Q(c.expected))
        << c.text << " / " << c.find;
    EXPECT_EQ(CountTextMatches(Q(c.text), Q(c.find), c.caseSensitive, c.wholeWord), c.count)
        << c.text << " / " << c.find;
  }
  // Positions count from 1. A word starts at the first character or after a non-word character, so
  // position 3 in "a b" qualifies and position 2 in "ab" does not.
  EXPECT_TRUE(IsWordStartAt(Q("a b"), 1));
  EXPECT_TRUE(IsWordStartAt(Q("a b"), 3));
  EXPECT_FALSE(IsWordStartAt(Q("ab"), 2));
  // The position asked about is the one just behind the word: 3 for the two-letter "ab", one past
  // its last character.
  EXPECT_TRUE(IsWordEndAt(Q("ab"), 3));
  EXPECT_FALSE(IsWordEndAt(Q("ab"), 2));
}

TEST(TextFields, ExtractQuotedField) {
  // The field is returned and, together with its delimiter, removed from t, so repeated calls walk
  // through the text until t is empty. The comma between the quotes does not split the field.
  QString t = Q("\"a,b\",c");
  EXPECT_EQ(ExtractQuotedField(t, u',', Q("\"")), Q("a,b"));
  EXPECT_EQ(t, Q("c"));
  EXPECT_EQ(ExtractQuotedField(t, u',', Q("\"")), Q("c"));
  EXPECT_EQ(t, QString());

  // An empty quote text turns quoting off, yet a backslash still protects the delimiter: x\,y
  // comes back as "x,y" without the backslash.
  t = Q("x\\,y,z");
  EXPECT_EQ(ExtractQuotedField(t, u',', QString()), Q("x,y"));
  EXPECT_EQ(t, Q("z"));

  // Blanks around the quoted field and after the delimiter are dropped, and each doubled quote
  // inside becomes a single one. Blanks further on in the rest stay for later calls.
  t = Q(" \"say \"\"hi\"\"\" ,  next , last");
  EXPECT_EQ(ExtractQuotedField(t, u',', Q("\"")), Q("say \"hi\""));
  EXPECT_EQ(t, Q("next , last"));

  t = Q("a\\\"b,c"); // an escaped quote neither opens quoting nor stays escaped
  EXPECT_EQ(ExtractQuotedField(t, u',', Q("\"")), Q("a\"b"));
  EXPECT_EQ(t, Q("c"));

  // An opening quote with nothing behind it yields an empty field instead of failing.
  t = Q("\"");
  EXPECT_EQ(ExtractQuotedField(t, u',', Q("\"")), QString());
  t = QString();
  EXPECT_EQ(ExtractQuotedField(t, u',', Q("\"")), QString());
}

TEST(TextFields, CompareVersionTexts) {
  // Parts are compared as numbers, so 10 beats 9 and "2" is below "10". A part may be hexadecimal
  // ($10 and 0x10 are 16), and one that cannot be read counts as 0, which makes "1.x" equal to
  // "1.0". A result of 0 does not mean identical texts: "14" ties with "14.0".
  struct Case {
    const char *a, *b;
    int expected;
  } cases[] = {
      {"14.0.10", "14.0.9", 1}, {"14", "14.0", 0},       {"1.2", "1.2.0.5", 0},
      {"1.2", "1.2.1", -1},     {"2", "10", -1},         {"1.x", "1.0", 0},
      {"$10", "15", 1},         {"0x10", "16", 0},       {" 3", "3", 0},
      {"", "", 0},              {"-1", "0", -1},         {"99999999999999999999999", "1", 1},
      {"14.3.0.1", "14.3.0.1", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CompareVersionTexts(Q(c.a), Q(c.b)), c.expected) << c.a << " vs " << c.b;
}

TEST(TextLinks, PlausibleUrlsAndMediaKinds) {
  // The rows describe a rough filter, not a URL parser. Relative links starting with ./ or ../
  // pass, the scheme may be in capitals, and ftp is refused. For http a dot must come neither too
  // early nor last: "a.com" and "abc." fail, "ab.cd" passes, and in "x/abc.html" the dot of the
  // file name is enough.
  struct Case {
    const char* link;
    bool ok;
  } urls[] = {
      {"", false},  {"./a", true},  {"../x", true}, {"http://www.x.com", true},
      {"HTTPS://ab.cd", true}, {"http://a.com", false}, {"http://abc", false},
      {"http://abc.", false}, {"ftp://www.x.com", false}, {"http://x/abc.html", true},
  };
  for (const auto& c : urls) EXPECT_EQ(IsPlausibleUrl(Q(c.link)), c.ok) << c.link;

  // Kind 1 stands for sound, 2 for video, 0 for pictures and -1 for anything else, which includes
  // webp. Letter case of the extension is ignored, and a dot in a folder name does not count, so
  // "dir.mp3/file" has no extension.
  struct Kind {
    const char* name;
    int kind;
  } kinds[] = {
      {"song.MP3", 1}, {".ogg", 1}, {"clip.webm", 2}, {"a/b.c/film.mp4", 2}, {".OGV", 2},
      {"x.jpeg", 0},   {"x.png", 0}, {"x.webp", -1},   {"noext", -1},          {"dir.mp3/file", -1},
  };
  for (const auto& k : kinds) EXPECT_EQ(GetMediaFileKind(Q(k.name)), k.kind) << k.name;
}

TEST(TextCodecs, EscapeJSString) {
  // The second argument is what a CR LF pair turns into. It goes in as given, without escaping, so
  // callers pass the escape \n, an HTML tag or nothing. Both kinds of quote are escaped, which
  // lets the result stand in either kind of literal.
  EXPECT_EQ(EscapeJSString(Q("\\'\""), Q("\\n")), Q("\\\\\\'\\\""));
  EXPECT_EQ(EscapeJSString(Q("a\r\nb"), Q("<br>")), Q("a<br>b"));
  EXPECT_EQ(EscapeJSString(Q("a\r\nb"), QString()), Q("ab"));
  EXPECT_EQ(EscapeJSString(Q("a\r\nb"), CRLF), Q("a\r\nb"));
  // U+2028 and U+2029 count as line terminators in JavaScript, and older engines end a string
  // literal at them, so they are written as escapes.
  EXPECT_EQ(EscapeJSString(QString::fromUtf8("a\u2028b\u2029"), QString()), Q("a\\u2028b\\u2029"));
  // Lone line breaks and "</" would end the literal or the script element around it.
  EXPECT_EQ(EscapeJSString(Q("a\nb\rc"), Q("<br>")), Q("a\\nb\\rc"));
  EXPECT_EQ(EscapeJSString(Q("</script><b>"), Q("")), Q("<\\/script><b>"));
  // "<!--" would put the script element's parser into its escaped state.
  EXPECT_EQ(EscapeJSString(Q("<!--<script>"), Q("")), Q("<\\!--<script>"));
  // Only the complete "<!--" is changed; shorter beginnings of it stay as they are.
  EXPECT_EQ(EscapeJSString(Q("<!- <!"), Q("")), Q("<!- <!"));
}

TEST(TextCodecs, EscapePHPString) {
  // Without a second argument the text is meant for a double-quoted literal, where $ starts a
  // variable and has to be escaped, while the single quote is harmless.
  EXPECT_EQ(EscapePHPString(Q("a\\b\"c$d'e")), Q("a\\\\b\\\"c\\$d'e"));
  // In a single-quoted literal PHP expands no variables, so $ and the double quote stay and only
  // the backslash and the single quote are escaped.
  EXPECT_EQ(EscapePHPString(Q("a\\b\"c$d'e"), u'\''), Q("a\\\\b\"c$d\\'e"));
  EXPECT_EQ(EscapePHPString(QString()), QString());
}

// The escaped texts read back unchanged by the real interpreters.
TEST(TextCodecs, LiteralsRoundTripThroughInterpreters) {
  // Ends in a backslash on purpose: left unescaped, it would swallow the closing quote of the
  // literal. It holds no "|", which the checks below use to join the two copies.
  const QString sample = Q("back\\slash \"dq\" 'sq' $var {$x} \\n \\$ \u20ac <!--<script></script> end\\");
  QString out;
  // Without php the block is skipped and the test still passes; the same goes for node below.
  if (zvtest::HavePeer(Q("php"))) {
    const QString code = Q("$a = \"") + EscapePHPString(sample) + Q("\"; $b = '") +
                         EscapePHPString(sample, u'\'') + Q("'; echo $a, '|', $b;");
    ASSERT_EQ(zvtest::RunTool(Q("php"), {Q("-r"), code}, &out), 0) << out.toStdString();
    EXPECT_EQ(out, sample + u'|' + sample);
  }
  if (zvtest::HavePeer(Q("node"))) {
    // One escaped form serves the double-quoted and the single-quoted literal alike. Writing to
    // stdout directly adds no line break, so the output can be compared exactly.
    const QString code = Q("process.stdout.write(\"") + EscapeJSString(sample, Q("\\n")) +
                         Q("\" + '|' + '") + EscapeJSString(sample, Q("\\n")) + Q("')");
    ASSERT_EQ(zvtest::RunTool(Q("node"), {Q("-e"), code}, &out), 0) << out.toStdString();
    EXPECT_EQ(out, sample + u'|' + sample);
  }
}

TEST(TextCodecs, MultiLineValues) {
  const QString encoded = Q("\u00a4\u00a4START\u00a4\u00a4a\u00a4\u00a4CR\u00a4\u00a4b\u00a4\u00a4END\u00a4\u00a4");
  EXPECT_EQ(EncodeMultiLineValue(Q("a\r\nb")), encoded);
  EXPECT_EQ(DecodeMultiLineValue(encoded), Q("a\r\nb"));
  EXPECT_EQ(DecodeMultiLineValue(Q("plain")), Q("plain"));
  // Decoding ignores the letter case of the marks and does not insist on the START mark.
  EXPECT_EQ(DecodeMultiLineValue(Q("x\u00a4\u00a4cr\u00a4\u00a4y\u00a4\u00a4End\u00a4\u00a4")), Q("x\r\ny"));
  // Values that could be confused with the encoding itself: nothing, a bare line break, single ¤
  // signs and an empty line in the middle.
  for (const QString& s : {QString(), Q("\r\n"), Q("\u00a4 one \u00a4"), Q("a\r\n\r\nb")})
    EXPECT_EQ(DecodeMultiLineValue(EncodeMultiLineValue(s)), s);
}

TEST(TextCodecs, ItemIdentifiers) {
  EXPECT_EQ(ExtractItemId(Q("##12##Home")), Q("12"));
  EXPECT_EQ(StripItemId(Q("##12##Home")), Q("Home"));
  // An id needs at least one character. "####x" therefore has none, and stripping leaves the text
  // whole instead of cutting the four signs.
  EXPECT_EQ(ExtractItemId(Q("####x")), QString());
  EXPECT_EQ(StripItemId(Q("####x")), Q("####x"));
  EXPECT_EQ(StripItemId(Q("##a##")), QString());
  EXPECT_EQ(ExtractItemId(Q("Home")), QString());
  EXPECT_EQ(StripItemId(Q("##a#")), Q("##a#"));
  // A line without an id yields an empty line, so the nth id still belongs to the nth line. Mixed
  // line breaks come out as CR LF, and the final one is dropped.
  EXPECT_EQ(ExtractItemIds(Q("##1##A\r\nB\n##2##C\r\n")), Q("1\r\n\r\n2"));
  EXPECT_EQ(StripItemIds(Q("##1##A\r\nB\n##2##C\r\n")), Q("A\r\nB\r\nC"));
  // Pairs the nth line of the first text with the nth of the second. Unequal line counts give an
  // empty text rather than a partial list.
  EXPECT_EQ(MakeQuotedPairsText(Q("a\r\nb"), Q("1\r\n2")), Q("\"a\" => \"1\", \"b\" => \"2\""));
  EXPECT_EQ(MakeQuotedPairsText(Q("a"), Q("1\r\n2")), QString());
}

class NumberTexts : public ::testing::Test {
protected:
  // Runs after a failed assertion too, so comma settings never leak into the next test.
  void TearDown() override { SetFormatSettings(TFormatSettings::Invariant()); }
  static void UseComma() {
    TFormatSettings fs;
    fs.DecimalSeparator = u',';
    // Making the dot the thousands separator is the hard case: "1.5" must still be read as one and
    // a half, not as fifteen.
    fs.ThousandSeparator = u'.';
    SetFormatSettings(fs);
  }
};

TEST_F(NumberTexts, DotNumbersUnderAnyLocale) {
  // The same expectations run under both settings, because these functions read and write a
  // decimal point whatever the separator is.
  for (bool comma : {false, true}) {
    if (comma) UseComma();
    else SetFormatSettings(TFormatSettings::Invariant());
    EXPECT_EQ(FormatDecimalText(Q("3.14159"), 2), Q("3.14")) << comma;
    EXPECT_EQ(FormatDecimalText(Q("x"), 2), Q("0.00")) << comma;
    // Halves round away from zero. 2.5 and -0.125 are exact in binary, so they are true ties;
    // rounding to even would give 2 and -0.12.
    EXPECT_EQ(FormatDecimalText(Q("2.5"), 0), Q("3")) << comma;
    EXPECT_EQ(FormatDecimalText(Q("-0.125"), 2), Q("-0.13")) << comma;
    EXPECT_EQ(FormatDecimalText(Q("7"), 3), Q("7.000")) << comma;
    EXPECT_DOUBLE_EQ(StrToFloatDot(Q("1.5")), 1.5) << comma;
    EXPECT_DOUBLE_EQ(StrToFloatDot(Q(" -2.25e1 ")), -22.5) << comma;
    EXPECT_DOUBLE_EQ(StrToFloatDot(Q("abc")), 0.0) << comma;
    EXPECT_DOUBLE_EQ(StrToFloatDot(QString()), 0.0) << comma;
    // Grouped digits are not accepted: a second point makes the text unreadable, and unreadable
    // text gives 0.
    EXPECT_DOUBLE_EQ(StrToFloatDot(Q("1.000.5")), 0.0) << comma;
  }
  // The locale's own separator is accepted too; with "." as separator a comma is not.
  UseComma();
  EXPECT_DOUBLE_EQ(StrToFloatDot(Q("1,5")), 1.5);
  SetFormatSettings(TFormatSettings::Invariant());
  EXPECT_DOUBLE_EQ(StrToFloatDot(Q("1,5")), 0.0);
}

TEST_F(NumberTexts, ZerosSuffixesAndBooleans) {
  struct Case {
    // lead is the result of trimming at the front, norm the result of trimming both ends. One zero
    // always stays before the point, and ".50" even gains one. A text starting with a minus sign
    // is left alone, so "-007" does not change.
    const char *in, *lead, *norm;
  } cases[] = {
      {"007", "7", "7"},       {"00.5", "0.5", "0.5"}, {"000", "0", "0"},
      {"0", "0", "0"},         {".50", "0.50", "0.5"}, {"0100.0", "100.0", "100"},
      {"-007", "-007", "-007"}, {"", "", ""},          {"1.500", "1.500", "1.5"},
      {"100", "100", "100"},   {"2.000", "2.000", "2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrimLeadingZeros(Q(c.in)), Q(c.lead)) << c.in;
    EXPECT_EQ(NormalizeNumberText(Q(c.in)), Q(c.norm)) << c.in;
  }
  // Zeros are trailing only behind a decimal point; here they carry the value.
  EXPECT_EQ(TrimTrailingZeros(Q("100")), Q("100"));
  EXPECT_EQ(BoolToText(true), Q("true"));
  EXPECT_EQ(BoolToText(false), Q("false"));
  EXPECT_EQ(EnsureSuffix(Q("a"), Q("/")), Q("a/"));
  EXPECT_EQ(EnsureSuffix(Q("a/"), Q("/")), Q("a/"));
  // An empty text stays empty instead of becoming a lone suffix.
  EXPECT_EQ(EnsureSuffix(QString(), Q("/")), QString());
}

TEST(NameSeries, IncrementNameSuffix) {
  // A number at the end is raised by one, anything else gets "-2". Leading zeros are not kept:
  // "a007" becomes "a8". Numbers have to stay within 32 signed bits: 2147483646 can still be
  // raised, but 2147483647 and larger ones start again at 2.
  struct Case {
    const char *in, *out;
  } cases[] = {
      {"site", "site-2"},   {"site7", "site8"},  {"site-2", "site-3"},
      {"img09", "img10"},   {"a007", "a8"},      {"41", "42"},
      {"", "-2"},           {"x99999999999", "x2"}, {"x2147483647", "x2"},
      {"x2147483646", "x2147483647"},
  };
  for (const auto& c : cases) EXPECT_EQ(IncrementNameSuffix(Q(c.in)), Q(c.out)) << c.in;
}

TEST(LetterCase, CapitalizeUpperLowerAcronym) {
  // Trims the text, raises its first letter and lowers all the others, accented ones included, as
  // the next check shows.
  EXPECT_EQ(CapitalizeText(Q("  hELLO wORLD ")), Q("Hello world"));
  EXPECT_EQ(CapitalizeText(Q("\u00e9T\u00c9")), Q("\u00c9t\u00e9"));
  EXPECT_EQ(CapitalizeText(QString()), QString());
  EXPECT_EQ(UpperFirstChar(Q("abc")), Q("Abc"));
  // The capital é loses its accent here, while ü below stays as it is. CapitalizeText above keeps
  // the accent, so the two are not interchangeable.
  EXPECT_EQ(UpperFirstChar(Q("\u00e9t\u00e9")), Q("Et\u00e9"));
  EXPECT_EQ(UpperFirstChar(Q("\u00fcber")), Q("\u00fcber"));
  EXPECT_EQ(UpperFirstChar(QString()), QString());
  EXPECT_EQ(LowerFirstChar(Q("ABC")), Q("aBC"));
  EXPECT_EQ(LowerFirstChar(Q("\u00c9A")), Q("\u00c9A"));
  EXPECT_EQ(AddAcronym(Q("General Data Protection Regulation")),
            Q("GDPR (General Data Protection Regulation)"));
  EXPECT_EQ(AddAcronym(Q("Zone A")), Q("Zone A"));
  EXPECT_EQ(AddAcronym(QString()), QString());
}

// Every routine takes any text and keeps its promises on it: fields come off one by one,
// versions compare as an order, quoted spans are replaced whole, markers enclose what is found.
TEST(BadInput, TextRoutinesTakeArbitraryText) {
  // Made mostly of characters that mean something to the routines under test, so even short texts
  // often hit quotes, escapes, markers and line breaks.
  const char16_t alphabet[] = u"\\\",.#$x0123456789 \r\n\u00a4";
  quint32 state = 99;
  // A linear congruential generator; the unsigned 32-bit state wraps on overflow, which is well
  // defined.
  auto next = [&state]() { return state = state * 1103515245u + 12345u; };
  auto randomText = [&](int maxLength) {
    QString s;
    const int len = int(next() % maxLength);
    // Shifting by 8 drops the lowest bits, which repeat after very short cycles in such a
    // generator. The - 1 keeps the literal's terminating zero out of the choice.
    for (int i = 0; i < len; ++i)
      s += QChar(alphabet[(next() >> 8) % (sizeof(alphabet) / sizeof(char16_t) - 1)]);
    return s;
  };
  for (int round = 0; round < 3000; ++round) {
    const QString s = randomText(20), other = randomText(20);
    const std::string where = s.toStdString();

    // Each field taken off shortens the rest, so the loop ends; no field is longer than its text.
    QString t = s;
    while (!t.isEmpty()) {
      const qsizetype before = t.size();
      const QString field = ExtractQuotedField(t, u',', Q("\""));
      // Has to be an ASSERT: if a call took nothing off, the loop would never end.
      ASSERT_LT(t.size(), before) << where;
      EXPECT_LE(field.size(), before) << where;
    }

    // Version texts compare as an order: equal to themselves, the two sides opposite.
    EXPECT_EQ(CompareVersionTexts(s, s), 0) << where;
    const int ab = CompareVersionTexts(s, other);
    EXPECT_TRUE(ab >= -1 && ab <= 1) << where;
    EXPECT_EQ(CompareVersionTexts(other, s), -ab) << where << " / " << other.toStdString();

    // Every quoted span, quotes included, is replaced: what stays holds at most one quote, the
    // unpaired one. Spans replaced by an empty pair of quotes keep the count of quotes.
    EXPECT_LE(ReplaceBetween(s, Q("\""), Q("\""), QString(), true, true).count(u'"'), 1) << where;
    const QString emptied = ReplaceBetween(s, Q("\""), Q("\""), Q("\"\""), true, true);
    EXPECT_EQ(emptied.count(u'"'), s.count(u'"')) << where;
    // A span is at least its two quotes long, so putting two quotes in its place cannot lengthen
    // the text.
    EXPECT_LE(emptied.size(), s.size()) << where;
    EXPECT_EQ(TextBetween(emptied, Q("\""), Q("\"")), QString()) << where;

    // What is found between markers is in the text, with its markers when asked.
    const int occurrence = int(next() % 4);
    const QString between = TextBetween(s, Q("#"), Q("#"), true, occurrence);
    if (!between.isEmpty()) {
      EXPECT_TRUE(s.contains(between)) << where;
      // More than two characters, because an empty span is reported as an empty text even when
      // markers are asked for.
      EXPECT_TRUE(between.startsWith(u'#') && between.endsWith(u'#') && between.size() > 2) << where;
      EXPECT_FALSE(between.mid(1, between.size() - 2).contains(u'#')) << where;
    }

    // A name gets a new number: a different name ending in a digit, that grows again.
    const QString incremented = IncrementNameSuffix(s);
    EXPECT_NE(incremented, s) << where;
    EXPECT_TRUE(incremented.back().isDigit()) << where;
    EXPECT_NE(IncrementNameSuffix(incremented), incremented) << where;
    // The emptiness test comes first, since back() must not be called on an empty text.
    if (s.isEmpty() || !s.back().isDigit()) {
      EXPECT_EQ(incremented, s + Q("-2")) << where;
    }

    // Any text gives a number with two decimals (0.00 when unreadable), itself read back.
    const QString decimal = FormatDecimalText(s, 2);
    // Larger values are left out: a text may hold up to 19 digits, while a double carries about 15
    // to 17, too few to keep hundredths at that size.
    if (std::abs(StrToFloatDot(s)) < 1e6) {
      EXPECT_TRUE(QRegularExpression(Q("^-?[0-9]+\\.[0-9]{2}$")).match(decimal).hasMatch())
          << where << " -> " << decimal.toStdString();
      EXPECT_EQ(FormatDecimalText(decimal, 2), decimal) << where;
    }

    // Item ids come off every line and nothing else does.
    const QString stripped = StripItemIds(s);
    // The result's lines are joined with CR LF; none of them holds a line break.
    const QStringList lines = TextToLines(s);
    // Splitting an empty text gives a list with one empty entry, not an empty list, so the case
    // without lines is handled apart.
    const QStringList strippedLines = lines.isEmpty() ? QStringList() : stripped.split(CRLF);
    if (lines.isEmpty()) {
      EXPECT_EQ(stripped, QString()) << where;
    }
    // The loop below indexes both lists by the same number, so a difference in size must stop the
    // test here.
    ASSERT_EQ(strippedLines.size(), lines.size()) << where;
    for (qsizetype i = 0; i < lines.size(); ++i) {
      // An id stands at the front of its line, so what remains must be the end of the original
      // line.
      EXPECT_TRUE(lines[i].endsWith(strippedLines[i])) << where;
      if (!lines[i].startsWith(Q("##"))) {
        EXPECT_EQ(strippedLines[i], lines[i]) << where;
      }
    }

    // A multi-line value read back is the text it was made of.
    EXPECT_EQ(DecodeMultiLineValue(EncodeMultiLineValue(s)), s) << where;
    if (!s.contains(u'\u00a4')) {
      EXPECT_EQ(DecodeMultiLineValue(s), s) << where;
    }
  }
}

// Fields written the way the reader takes them (quoted, inner quotes doubled, any delimiter
// or blank inside) come back as they were, however many there are.
TEST(BadInput, QuotedFieldsRoundTrip) {
  const char16_t alphabet[] = u"\",. x0\r\n\t\u00a4";
  quint32 state = 4242;
  auto next = [&state]() {
    return state = state * 1103515245u + 12345u;
  };
  for (int round = 0; round < 2000; ++round) {
    QStringList fields;
    // Zero to four fields of up to seven characters, so empty lists and empty fields both occur.
    const int count = int(next() % 5);
    for (int f = 0; f < count; ++f) {
      QString field;
      const int len = int(next() % 8);
      for (int i = 0; i < len; ++i) field += QChar(alphabet[(next() >> 8) % (sizeof(alphabet) / sizeof(char16_t) - 1)]);
      fields << field;
    }
    QStringList written;
    // Works on a copy, because replace changes its string and the original fields are needed for
    // the comparison. Empty fields are quoted as well: a bare empty one at the end would leave the
    // text empty and the reading loop would miss it.
    for (QString f : fields) written << u'"' + f.replace(u'"', Q("\"\"")) + u'"';
    QString text = written.join(u',');
    QStringList read;
    while (!text.isEmpty()) read << ExtractQuotedField(text, u',', Q("\""));
    EXPECT_EQ(read, fields) << written.join(u',').toStdString();
  }
}

// Number texts keep their value when their zeros are trimmed, and trimming twice changes nothing.
TEST(BadInput, NumberTextsKeepTheirValue) {
  quint32 state = 31337;
  auto next = [&state]() {
    return state = state * 1103515245u + 12345u;
  };
  for (int round = 0; round < 3000; ++round) {
    QString s;
    // Up to six digits, about two thirds of them forced to zero, so leading and trailing zeros are
    // frequent.
    for (int i = int(next() % 7); i > 0; --i) s += QChar(u'0' + int((next() >> 8) % 3 ? 0 : (next() >> 8) % 10));
    if (next() % 2) {
      s += u'.';
      for (int i = int(next() % 5); i > 0; --i) s += QChar(u'0' + int((next() >> 8) % 3 ? 0 : (next() >> 8) % 10));
    }
    // An empty text or a lone point is not a number and is skipped.
    if (s.isEmpty() || s == Q(".")) continue;
    const QString normal = NormalizeNumberText(s);
    EXPECT_DOUBLE_EQ(StrToFloatDot(normal), StrToFloatDot(s)) << s.toStdString() << " -> " << normal.toStdString();
    EXPECT_EQ(NormalizeNumberText(normal), normal) << s.toStdString();
    EXPECT_FALSE(normal.startsWith(Q("00"))) << s.toStdString();
    // Zeros at the end are wrong only behind a point; "100" has to keep them.
    if (normal.contains(u'.')) {
      EXPECT_FALSE(normal.endsWith(u'0') || normal.endsWith(u'.')) << s.toStdString();
    }
    // Two decimals, rounded: never more than half a hundredth away.
    const QString decimal = FormatDecimalText(s, 2);
    // A tie such as 0.125, written as 0.13, lies exactly half a hundredth away. The extra 1e-9
    // absorbs the error of the binary subtraction.
    EXPECT_LE(std::abs(StrToFloatDot(decimal) - StrToFloatDot(s)), 0.005 + 1e-9)
        << s.toStdString() << " -> " << decimal.toStdString();
  }
}

} // namespace test_sDVUtils
