// The icon-font glyph table and the symbol table as shipped, and icon descriptions.
#include <algorithm>

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include "../zvRenderTestSupport.h"
#include "uzvIconMarkers.h"

namespace test_uzvIconMarkers {

namespace {

// Base fixture for the glyph, symbol and marker tests. The data tree named ui is put in UIDir()
// before each test body runs. The alias GlyphTableTest below lets the font table tests run under a
// suite name of their own with the same set-up.
class IconMarkersTest : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    zvtest::InstallDataTree(QStringLiteral("ui"), UIDir());
  }
};

using GlyphTableTest = IconMarkersTest;

// Walks the table once to gather code points and count aliases, then checks order and lookups. The
// size is asserted first, so a table of another length ends the test before the details are
// compared.
TEST_F(GlyphTableTest, HoldsEveryNameOfTheIconFontInAlphabeticalOrder) {
  const QList<TIcon>& icons = IconFontGlyphs();
  ASSERT_EQ(icons.size(), 593);
  QSet<char16_t> codes;
  int aliases = 0;
  for (const TIcon& icon : icons) {
    codes.insert(icon.ch.unicode());
    EXPECT_GE(icon.ch.unicode(), 0xF000) << icon.Name.toStdString();
    EXPECT_LE(icon.ch.unicode(), 0xF23A) << icon.Name.toStdString();
    if (icon.Name.endsWith(QLatin1String(kIconAliasSuffix))) {
      ++aliases;
      // An alias names a glyph that has an entry of its own.
      EXPECT_GT(std::count_if(icons.begin(), icons.end(), [&](const TIcon& i) { return i.ch == icon.ch; }), 1)
          << icon.Name.toStdString();
    }
  }
  // The totals depend on each other: 593 entries less 74 aliases leave 519, the number of distinct
  // code points. Adding a glyph or an alias means changing the counts here together.
  EXPECT_EQ(codes.size(), 519);
  EXPECT_EQ(aliases, 74);
  // Names are compared without the alias suffix, so an alias sorts by its bare name. The
  // comparison is strict, which also rules out two entries with the same bare name.
  for (int i = 1; i < icons.size(); ++i)
    EXPECT_LT(BareGlyphName(icons[i - 1].Name), BareGlyphName(icons[i].Name)) << i;
  EXPECT_EQ(icons.back().Name, "youtube-square");

  const struct {
    const char* name;
    char16_t code;
  } rows[] = {{"adjust", 0xF042},   {"anchor", 0xF13D},     {"check", 0xF00C},      {"envelope", 0xF0E0},
              {"home", 0xF015},     {"line-chart", 0xF201}, {"map-marker", 0xF041}, {"phone", 0xF095},
              {"star", 0xF005},     {"car", 0xF1B9},        {"automobile (alias)", 0xF1B9}};
  for (const auto& row : rows) {
    // The lookup takes a bare name but leads to the entry with its full name: "automobile" gives
    // the index of "automobile (alias)", which has the code 0xF1B9 of "car". Passing the full
    // alias name yields -1, as checked below.
    const int at = FindIconFontGlyph(BareGlyphName(QString::fromLatin1(row.name)));
    ASSERT_GE(at, 0) << row.name;
    EXPECT_EQ(icons[at].Name, row.name);
    EXPECT_EQ(icons[at].ch.unicode(), row.code) << row.name;
  }
  EXPECT_EQ(FindIconFontGlyph("automobile (alias)"), -1);
  EXPECT_EQ(FindIconFontGlyph("no-such-glyph"), -1);
}

// The font the picker draws with has a glyph for every code point of the table.
TEST_F(GlyphTableTest, TheShippedFontCoversEveryCodePoint) {
  const QString font = zvtest::DataDir() + QStringLiteral("/templates/scripts/bootstrap/fonts/fontawesome-webfont.ttf");
  ASSERT_TRUE(QFileInfo::exists(font));
  zvtest::NeedPeer(QStringLiteral("ttx"));
  QProcess ttx;
  // Only the cmap table, which maps characters to glyphs, is dumped, and "-o -" sends the XML to
  // standard output, where the pattern below reads it.
  ttx.start(QStringLiteral("ttx"), {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("cmap"),
                                    QStringLiteral("-o"), QStringLiteral("-"), font});
  ASSERT_TRUE(ttx.waitForFinished(180000));
  ASSERT_EQ(ttx.exitCode(), 0) << ttx.readAllStandardError().toStdString();
  QSet<uint> mapped;
  const QRegularExpression map(QStringLiteral("<map code=\"0x([0-9a-f]+)\" name=\"([^\"]+)\""));
  for (auto it = map.globalMatch(QString::fromUtf8(ttx.readAllStandardOutput())); it.hasNext();) {
    const auto m = it.next();
    // A code point mapped to .notdef has no drawing of its own, so it is left out and counts as
    // missing. The captured digits are hexadecimal: "f042" becomes 0xF042.
    if (m.captured(2) != QLatin1String(".notdef")) mapped.insert(m.captured(1).toUInt(nullptr, 16));
  }
  // Stops here if the pattern matched nothing, which would otherwise be reported as one failure
  // for every table entry.
  ASSERT_FALSE(mapped.isEmpty());
  int missing = 0;
  for (const TIcon& icon : IconFontGlyphs())
    if (!mapped.contains(icon.ch.unicode())) {
      ++missing;
      ADD_FAILURE() << icon.Name.toStdString() << " has no glyph";
    }
  EXPECT_EQ(missing, 0);
}

TEST_F(IconMarkersTest, SymbolTableHoldsThreeHundredSixDistinctCharacters) {
  const QString& symbols = LinkSymbols();
  ASSERT_EQ(symbols.size(), 306);
  // A set drops duplicates, so an equal size proves that no character occurs twice.
  EXPECT_EQ(QSet<QChar>(symbols.begin(), symbols.end()).size(), 306);
  EXPECT_TRUE(symbols.startsWith(QStringLiteral("©®™")));
  EXPECT_TRUE(symbols.endsWith(QStringLiteral("⊂⊃\u2126℡№")));
  // U+03A9 and U+2126 look alike but are separate characters, and both must be found. The escapes
  // keep them apart in the source.
  for (QChar c : {QChar(u'★'), QChar(u'\u03A9'), QChar(u'\u2126'), QChar(u'₿')}) EXPECT_TRUE(IsLinkSymbol(c)) << int(c.unicode());
  for (QChar c : {QChar(u'A'), QChar(u' '), QChar(u'\u2019')}) EXPECT_FALSE(IsLinkSymbol(c)) << int(c.unicode());
}

TEST_F(IconMarkersTest, ReadsTheMarkerPairs) {
  const struct {
    const char* spec;
    const char* color;
    const char* symbol;
    const char* font;
    const char* file;
    const char* cls;
  } cases[] = {
      {"", "", "", "", "", ""},
      {"<ZVTI-STYLE>color:#ff8800</ZVTI-STYLE><ZVTI-SYMBOL>★3</ZVTI-SYMBOL>", "#ff8800", "★3", "", "", ""},
      // Only a colour directly after the opening marker counts.
      {"<ZVTI-STYLE>font-size:2em;color:#ff8800</ZVTI-STYLE>", "", "", "", "", ""},
      {"<ZVTI-ICOFONT>fa fa-star fa-5x pull-right</ZVTI-ICOFONT>", "", "", "fa fa-star fa-5x pull-right", "", ""},
      {"<ZVTI-ICOCLASS>pull-left</ZVTI-ICOCLASS><ZVTI-ICOFILE>MEDIA_UID_x</ZVTI-ICOFILE>", "", "", "", "MEDIA_UID_x",
       "pull-left"},
      {"<ZVTI-SYMBOL>★", "", "", "", "", ""},
  };
  // Each row checks all five fields, so a marker that leaks into another field fails too. In "★3"
  // the digit stays part of Symbol, and an opening marker without its closing one gives an empty
  // value.
  for (const auto& c : cases) {
    const TZvIconMarkers s = ReadIconMarkers(QString::fromUtf8(c.spec));
    EXPECT_EQ(s.Color, QString::fromUtf8(c.color)) << c.spec;
    EXPECT_EQ(s.Symbol, QString::fromUtf8(c.symbol)) << c.spec;
    EXPECT_EQ(s.IconFont, QString::fromUtf8(c.font)) << c.spec;
    EXPECT_EQ(s.IconFile, QString::fromUtf8(c.file)) << c.spec;
    EXPECT_EQ(s.IconClass, QString::fromUtf8(c.cls)) << c.spec;
  }
}

// Size 0 means no size class, 1 stands for fa-lg and 2 to 5 for fa-2x to fa-5x. Pos is 0 for none,
// 1 for pull-left and 2 for pull-right.
TEST_F(IconMarkersTest, IconFontClassListsAreTakenApartAndMade) {
  const struct {
    const char* list;
    const char* glyph;
    int size;
    int pos;
  } read[] = {
      {"fa fa-star", "star", 0, 0},
      {"fa fa-star fa-5x pull-right", "star", 5, 2},
      {"fa fa-anchor  pull-left", "anchor", 0, 1},
      {"fa fa-home fa-lg", "home", 1, 0},
      {"fa fa-car fa-2x pull-left", "car", 2, 1},
      // Older lists: kept as they are, nothing read from them.
      {"icon-star icon-large pull-left", "", 0, 0},
      {"", "", 0, 0},
  };
  for (const auto& c : read) {
    const TZvIconFontClass f = ParseIconFontClass(QString::fromLatin1(c.list));
    EXPECT_EQ(f.Glyph, c.glyph) << c.list;
    EXPECT_EQ(f.Size, c.size) << c.list;
    EXPECT_EQ(f.Pos, c.pos) << c.list;
  }
  // The reverse direction. With a position but no size, two blanks remain where the size would
  // stand, as in "fa fa-anchor  pull-left"; the reading cases above accept that form.
  const struct {
    const char* glyph;
    int size;
    int pos;
    const char* list;
  } made[] = {
      {"star", 0, 0, "fa fa-star"},
      {"anchor", 0, 1, "fa fa-anchor  pull-left"},
      {"star", 5, 2, "fa fa-star fa-5x pull-right"},
      {"home", 1, 0, "fa fa-home fa-lg"},
      // An alias is written by its bare name.
      {"automobile (alias)", 3, 0, "fa fa-automobile fa-3x"},
  };
  for (const auto& c : made) EXPECT_EQ(MakeIconFontClass(c.glyph, c.size, c.pos), c.list) << c.glyph;
  // Indexed by the digit: 1 gives 1.33em and 5 gives 5em, while 0 and the out-of-range 6 give an
  // empty text.
  const char* sizes[] = {"", "1.33em", "2em", "3em", "4em", "5em", ""};
  for (int digit = 0; digit <= 6; ++digit) EXPECT_EQ(SymbolSizeText(digit), sizes[digit]) << digit;
}

} // namespace

} // namespace test_uzvIconMarkers
