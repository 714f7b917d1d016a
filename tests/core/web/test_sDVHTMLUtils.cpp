/*
 * Pins the text routines behind the generated pages: links, colours, entities, URL encoding,
 * protected mail links, tag searching, style sheet compaction and page names. Tables fix exact
 * results, odd ones included, since callers see precisely these texts. A generated-input test then
 * checks relations that must hold for any text, such as encoding followed by decoding. The mail
 * link routines read a protection level and a fallback text kept for the whole program, so tests
 * that change these put them back afterwards.
 */
#include "sDVHTMLUtils.h"

#include "sDVIniFile.h"

#include "zvTestSupport.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace test_sDVHTMLUtils {

// The literals are read as UTF-8, which the accented letters, the euro sign and the emoji in the
// tables need.
QString Q(const char* s) { return QString::fromUtf8(s); }

// Red is the lowest byte, so Rgb(0xAA, 0xBB, 0xCC) is 0xCCBBAA.
TColorValue Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

TEST(HtmlLinks, EnsureUrlScheme) {
  struct Case {
    const char* link;
    bool secure;
    const char* expected;
  } cases[] = {
      {"www.x.com", false, "http://www.x.com"},   {"www.x.com", true, "https://www.x.com"},
      {"http://x.com", false, "http://x.com"},    {"http://x.com", true, "https://x.com"},
      {"HTTP://x.com", true, "HTTP://x.com"},      {"mailto:a@b.c", true, "mailto:a@b.c"},
      {"ftp://x.com", true, "ftp://x.com"},        {"https://x.com", false, "https://x.com"},
      {"", false, "http://"},                      {"", true, "https://"},
      {"Http://x.com/?u=http://y", true, "Http://x.com/?u=https://y"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EnsureUrlScheme(Q(c.link), c.secure), Q(c.expected)) << c.link << " " << c.secure;
  EXPECT_EQ(ToUrlFolderPath(Q("a\\b")), Q("a/b/"));
  EXPECT_EQ(ToUrlFolderPath(Q("a/")), Q("a/"));
  // An empty folder still ends in a slash, which makes it the root.
  EXPECT_EQ(ToUrlFolderPath(QString()), Q("/"));
}

TEST(HtmlColors, HexToColorAndBack) {
  EXPECT_EQ(HexToColor(Q("#abc")), Rgb(0xAA, 0xBB, 0xCC));
  EXPECT_EQ(HexToColor(Q("A0B1C2")), Rgb(0xA0, 0xB1, 0xC2));
  EXPECT_EQ(HexToColor(Q("#000000")), 0);
  // Only three or six hexadecimal digits with at most one "#" in front are a colour; everything
  // else gives kNoColor, which differs from black, the value 0.
  for (const char* bad : {"transparent", "", "#12345", "#12345g", "12345g", "Transparent", "#",
                          "##abc", "#abcd", " #abc"})
    EXPECT_EQ(HexToColor(Q(bad)), kNoColor) << bad;

  const TColorValue c = Rgb(0xAA, 0xBB, 0xCC);
  EXPECT_EQ(ColorToHex(c, true, true), Q("#ABC"));
  EXPECT_EQ(ColorToHex(c, false, true), Q("AABBCC"));
  EXPECT_EQ(ColorToHex(c, true, false), Q("#AABBCC"));
  // The short form needs two equal digits in each pair. A0, B1 and C2 have none, so all six digits
  // stay although shortening was asked for.
  EXPECT_EQ(ColorToHex(Rgb(0xA0, 0xB1, 0xC2), true, true), Q("#A0B1C2"));
  EXPECT_EQ(ColorToHex(kNoColor, true, true), Q("transparent"));
  // Desktop colours resolve before they are written (window background is white).
  EXPECT_EQ(ColorToHex(TColorValue(0xFF000005u), true, false), Q("#FFFFFF"));
  EXPECT_EQ(ColorToHex(TColorValue(0xFF00000Du), true, false), Q("#0078D7"));

  EXPECT_EQ(ShortenHexColor(Q("#aabbcc"), true), Q("#abc"));
  EXPECT_EQ(ShortenHexColor(Q("aabbcc"), false), Q("abc"));
  // The digits of a pair are compared as characters, so "Aa" is not a pair of equals and the text
  // stays as it is.
  EXPECT_EQ(ShortenHexColor(Q("#Aabbcc"), true), Q("#Aabbcc"));
  EXPECT_EQ(ShortenHexColor(Q("#abc"), true), Q("#abc"));
  EXPECT_EQ(ShortenHexColor(Q("xaabbcc"), true), Q("#abc")); // "#" is put in front
}

TEST(HtmlColors, LightnessAndShading) {
  EXPECT_TRUE(IsLightColor(Q("#808080")));
  // A single step below 128 in red alone is enough to make the grey count as dark. Text that is no
  // colour counts as light.
  EXPECT_FALSE(IsLightColor(Q("#7f8080")));
  EXPECT_TRUE(IsLightColor(Q("transparent")));
  EXPECT_TRUE(IsLightColor(Q("garbage")));
  // A positive percentage darkens and a negative one lightens. The amount is rounded before it is
  // applied: 50% of 255 is 127.5, taken as 128, so white falls to 127 (7F) while black rises to
  // 128 (80).
  EXPECT_EQ(ShadeColor(Q("#ffffff"), 50), Q("#7F7F7F"));
  EXPECT_EQ(ShadeColor(Q("#000000"), -50), Q("#808080"));
  EXPECT_EQ(ShadeColor(Q("#102030"), 0), Q("#102030"));
  EXPECT_EQ(ShadeColor(Q("#102030"), 100), Q("#000000"));
  EXPECT_EQ(ShadeColor(Q("#102030"), -100), Q("#FFFFFF"));
  EXPECT_EQ(ShadeColor(Q("bad"), 10), Q("#A899C7"));  // "bad" is a short colour
  EXPECT_EQ(ShadeColor(Q("xyz"), 10), Q("#E5E5E5"));  // unreadable: white; 25.5 rounds up
  EXPECT_EQ(ContrastBlackOrWhite(Q("#eee")), Q("#000000"));
  EXPECT_EQ(ContrastBlackOrWhite(Q("#123")), Q("#ffffff"));
  // Tone gives the extreme on the colour's own side, contrast the one on the other side.
  EXPECT_EQ(ToneBlackOrWhite(Q("#eee")), Q("#ffffff"));
  EXPECT_EQ(ToneBlackOrWhite(Q("#123")), Q("#000000"));
  EXPECT_EQ(ShadeColorForContrast(Q("#ffffff"), 50), Q("#7F7F7F"));
  // The same 50 darkens a light colour and lightens a dark one, so the result always moves away
  // from the nearer extreme.
  EXPECT_EQ(ShadeColorForContrast(Q("#000000"), 50), Q("#808080"));
}

TEST(HtmlEntities, EscapeAndEncodeTables) {
  EXPECT_EQ(HtmlEscape(Q("a'b")), Q("a&apos;b"));
  EXPECT_EQ(HtmlEscape(Q("<a href=\"x\">&</a>")),
            Q("&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;"));
  EXPECT_EQ(HtmlEscape(Q("a b \u20ac")), Q("a b \u20ac"));
  // The flag chooses named entities. These turn a blank into a non-breaking one and leave the
  // apostrophe alone; the numeric form does the reverse.
  EXPECT_EQ(HtmlEncodeEntities(Q("a'b"), true), Q("a'b"));
  EXPECT_EQ(HtmlEncodeEntities(Q("a b"), false), Q("a b"));
  EXPECT_EQ(HtmlEncodeEntities(Q("<&> \"\u20ac'"), true), Q("&lt;&amp;&gt;&nbsp;&quot;&euro;'"));
  EXPECT_EQ(HtmlEncodeEntities(Q("<&> \"\u20ac'"), false),
            Q("&#60;&#38;&#62; &#34;&#8364;&#39;"));
  EXPECT_EQ(HtmlEncodeEntities(QString(), true), QString());

  // Even plain letters and digits become numbers here, and a blank becomes the non-breaking 160.
  EXPECT_EQ(EncodeNumericEntities(Q("a b")), Q("&#97;&#160;&#98;"));
  EXPECT_EQ(EncodeNumericEntities(Q("_[{~")), Q("_[{~"));
  EXPECT_EQ(EncodeNumericEntities(Q("Z9!/:@")), Q("&#90;&#57;&#33;&#47;&#58;&#64;"));
  // The currency sign comes through unencoded. ExtractMarkedBlocks builds its placeholders from
  // that character, so they survive this encoder.
  EXPECT_EQ(EncodeNumericEntities(Q("\u00a3\u00a4\u00e9\u20ac\u2013")),
            Q("&#163;\u00a4&#233;&#8364;\u2013"));
}

TEST(HtmlEntities, Decoding) {
  // The ampersand is decoded before the other entities, so a doubly escaped "<" is undone in one
  // call.
  EXPECT_EQ(HtmlDecodeEntities(Q("&amp;lt;")), Q("<"));
  EXPECT_EQ(HtmlDecodeEntities(Q("&AMP;")), Q("&AMP;"));
  // A non-breaking space comes out as an ordinary blank.
  EXPECT_EQ(HtmlDecodeEntities(Q("&quot;a&#39;&nbsp;&euro;&#8364;&gt;")), Q("\"a' \u20ac\u20ac>"));
  EXPECT_EQ(HtmlDecodeEntities(Q("no entities")), Q("no entities"));
  EXPECT_EQ(HtmlDecodeNumericEntities(Q("&#60;&#62;&amp;")), Q("<>&amp;"));
  EXPECT_EQ(HtmlDecodeNumericEntities(Q("&#8364;")), Q("\u20ac"));
}

TEST(HtmlEntities, StripTagsAndEscapeLines) {
  // The flag decides whether a line break stays as a tag or becomes CR LF. The self-closing
  // spelling is not recognised as a break and vanishes like any other tag.
  EXPECT_EQ(StripHtmlTags(Q("a<BR>b"), true), Q("a<br>b"));
  EXPECT_EQ(StripHtmlTags(Q("a<BR>b"), false), Q("a\r\nb"));
  EXPECT_EQ(StripHtmlTags(Q("a<br/>b"), false), Q("ab"));
  EXPECT_EQ(StripHtmlTags(Q("x &lt; y"), false), Q("x < y"));
  // A lone "<" opens a tag that never ends, so the rest of the text is dropped with it.
  EXPECT_EQ(StripHtmlTags(Q("a < b"), false), Q("a "));
  EXPECT_EQ(StripHtmlTags(Q("<p class=\"x\">Hi</p>"), false), Q("Hi"));
  EXPECT_EQ(HtmlEscapeLines(Q("a<b>&\"\r\nc"), Q("<br>")), Q("a&lt;b&gt;&amp;\"<br>c"));
}

TEST(HtmlEntities, StoredValuesInMarkup) {
  // Text needs only the angle brackets escaped, an attribute the quotes as well. An address also
  // has each "&" that begins a complete reference escaped, so that the browser cannot decode one
  // into a script scheme; "&y=2" has no semicolon and stays.
  const struct {
    const char* value;
    const char* text; // HtmlEscapeText
    const char* attr; // HtmlEscapeAttr
    const char* url;  // HtmlEscapeUrl
  } cases[] = {
      // Ordinary values come out as they are, "&" and its references included.
      {"480px", "480px", "480px", "480px"},
      {"https://a.example/v?x=1&y=2#top", "https://a.example/v?x=1&y=2#top", "https://a.example/v?x=1&y=2#top",
       "https://a.example/v?x=1&y=2#top"},
      {"Tom &amp; Jerry", "Tom &amp; Jerry", "Tom &amp; Jerry", "Tom &amp;amp; Jerry"},
      {"TOPIC_UID_Home01", "TOPIC_UID_Home01", "TOPIC_UID_Home01", "TOPIC_UID_Home01"},
      // Markup and quotes stay text.
      {"\"><script>x()</script>", "\"&gt;&lt;script&gt;x()&lt;/script&gt;",
       "&quot;&gt;&lt;script&gt;x()&lt;/script&gt;", "&quot;&gt;&lt;script&gt;x()&lt;/script&gt;"},
      {"' onmouseover='x()", "' onmouseover='x()", "&#39; onmouseover=&#39;x()", "&#39; onmouseover=&#39;x()"},
      // Script addresses give no address, however spelt; a reference cannot spell one.
      {"javascript:x()", "javascript:x()", "javascript:x()", ""},
      {" JavaScript:x()", " JavaScript:x()", " JavaScript:x()", ""},
      {"java\tscript:x()", "java\tscript:x()", "java\tscript:x()", ""},
      {"vbscript:x", "vbscript:x", "vbscript:x", ""},
      {"data:text/html,<b>", "data:text/html,&lt;b&gt;", "data:text/html,&lt;b&gt;", ""},
      {"&#106;avascript:x()", "&#106;avascript:x()", "&#106;avascript:x()", "&amp;#106;avascript:x()"},
      {"javascript&colon;x()", "javascript&colon;x()", "javascript&colon;x()", "javascript&amp;colon;x()"},
      // A colon after the path's start names no scheme.
      {"page.html?go=javascript:x", "page.html?go=javascript:x", "page.html?go=javascript:x",
       "page.html?go=javascript:x"},
      {"./javascript:x", "./javascript:x", "./javascript:x", "./javascript:x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HtmlEscapeText(Q(c.value)), Q(c.text)) << c.value;
    EXPECT_EQ(HtmlEscapeAttr(Q(c.value)), Q(c.attr)) << c.value;
    EXPECT_EQ(HtmlEscapeUrl(Q(c.value)), Q(c.url)) << c.value;
    // Escaping twice changes nothing more.
    EXPECT_EQ(HtmlEscapeAttr(HtmlEscapeAttr(Q(c.value))), Q(c.attr)) << c.value;
  }
  // Browsers skip control characters in front of an address, so the check has to look past them
  // too.
  EXPECT_TRUE(IsScriptUrl(Q("\x01javascript:x")));
  // A colon counts as the end of a scheme only before the first slash, question mark or the like.
  EXPECT_FALSE(IsScriptUrl(Q("https://a.example/javascript:x")));
  EXPECT_FALSE(IsScriptUrl(Q("mailto:a@b.example")));
}

TEST(HtmlEntities, ExtractMarkedBlocks) {
  QString text = Q("a[[x]]b[[<y>]]c[[z");
  // The old entry shows that the list is emptied before blocks are collected.
  QStringList blocks{Q("old")};
  ExtractMarkedBlocks(text, blocks, Q("[["), Q("]]"), Q("P"), true);
  EXPECT_EQ(blocks, (QStringList{Q("x"), Q("&#60;y&#62;")}));
  // The opening marker without a closing one stays in the text and gives no block. Placeholders
  // are numbered from 0 in the order of the blocks.
  EXPECT_EQ(text, Q("a\u00a4\u00a4P0\u00a4\u00a4b\u00a4\u00a4P1\u00a4\u00a4c[[z"));

  // Without a prefix the text stays and the blocks are only collected.
  text = Q("<!--S-->one<!--E--><!--S-->two<!--E-->");
  ExtractMarkedBlocks(text, blocks, Q("<!--S-->"), Q("<!--E-->"), QString(), false);
  EXPECT_EQ(blocks, (QStringList{Q("one"), Q("two")}));
  EXPECT_EQ(text, Q("<!--S-->one<!--E--><!--S-->two<!--E-->"));

  // Long markers and short placeholders: the second block right after the first is kept.
  ExtractMarkedBlocks(text, blocks, Q("<!--S-->"), Q("<!--E-->"), Q("B"), false);
  EXPECT_EQ(blocks, (QStringList{Q("one"), Q("two")}));
  // Each marked block takes 8 + 3 + 8 = 19 characters and its placeholder 6, so the search has to
  // go on from the end of the placeholder; from the old end it would jump past the start of the
  // second block.
  EXPECT_EQ(text, Q("\u00a4\u00a4B0\u00a4\u00a4\u00a4\u00a4B1\u00a4\u00a4"));
}

TEST(UrlEncoders, FixedCharacterSets) {
  // This encoder writes a character's code number, not its UTF-8 bytes: the euro sign becomes
  // %20AC. The accented e stays as it is, and the flag spares two more characters that would
  // otherwise be encoded.
  EXPECT_EQ(UrlEncodeUnsafe(Q("a b"), false), Q("a%20b"));
  EXPECT_EQ(UrlEncodeUnsafe(Q("\"`*<>[]{}|^\t"), false), Q("%22%60%2A%3C%3E%5B%5D%7B%7D%7C%5E%09"));
  EXPECT_EQ(UrlEncodeUnsafe(Q("\u00e9\u00ff\u0100\u20ac&?"), false), Q("\u00e9%FF%100%20AC&?"));
  EXPECT_EQ(UrlEncodeUnsafe(Q("\u00ff\u0100\u20ac"), true), Q("\u00ff\u0100%20AC"));

  // A blank becomes "+" here and even the dot is encoded, while codes above 255 are again written
  // whole.
  EXPECT_EQ(UrlEncodeForm(Q("a b.c")), Q("a+b%2Ec"));
  EXPECT_EQ(UrlEncodeForm(Q("x=1&y=\u00e9\u20ac~")), Q("x%3D1%26y%3D\u00e9%20AC%7E"));
  EXPECT_EQ(UrlEncodeForm(Q("-_*!$")), Q("-_*!$"));

  // This one encodes the UTF-8 bytes, so an accented e takes two escapes and an emoji four. It is
  // the form UrlDecodeUTF8 reads back.
  EXPECT_EQ(UrlEncodeUTF8(Q("a b~\u00e9!$'()*-.@_")), Q("a+b%7E%C3%A9!$'()*-.@_"));
  EXPECT_EQ(UrlEncodeUTF8(Q("\U0001F600/")), Q("%F0%9F%98%80%2F"));
  EXPECT_EQ(UrlEncodeUTF8(Q("\n")), Q("%0A"));
}

TEST(UrlEncoders, DecodeUTF8) {
  struct Case {
    // A doubled percent sign stands for one. Bytes that are not valid UTF-8 turn into the
    // replacement character instead of being taken as Latin-1.
    const char *in, *out;
  } cases[] = {
      {"a+b%7E%C3%A9", "a b~\u00e9"},
      {"100%%", "100%"},
      {"%F0%9F%98%80", "\U0001F600"},
      {"\u00e9\U0001F600x", "\u00e9\U0001F600x"},
      {"50%", "50%"},        // malformed escapes stay as they are
      {"%zz%4", "%zz%4"},
      {"%e9", "\ufffd"},     // a lone Latin-1 byte is not UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(UrlDecodeUTF8(Q(c.in)), Q(c.out)) << c.in;
  const QString sample = Q("Grüße & Küsse / 100% € \U0001F600 ~x=1");
  EXPECT_EQ(UrlDecodeUTF8(UrlEncodeUTF8(sample)), sample);
}

// Protection level and fallback text belong to the whole program, so they are put back after each
// test; otherwise results would depend on the order of the tests.
class MailtoLinks : public ::testing::Test {
protected:
  void SetUp() override {
    SetMailtoNoScriptText(Q("Sorry, a Javascript-enabled browser is required to see this content"));
  }
  void TearDown() override {
    SetEmailProtectionLevel(1);
    SetMailtoNoScriptText(QString());
  }
};

TEST_F(MailtoLinks, PlainAndEscapedAddresses) {
  // The scheme is spelt in numeric entities: a browser reads "mailto", while a search for that
  // word in the page source finds nothing.
  const QString href = Q("href=\"&#109;&#97;&#105;&#108;&#116;&#111;:");
  SetEmailProtectionLevel(0);
  // Level 0 puts the address in small letters in the target only; the caption keeps its capitals.
  EXPECT_EQ(MakeProtectedMailtoLink(Q("Info@Example.com"), QString(), QString(), Q("class=\"m\"")),
            Q("<a class=\"m\" ") + href + Q("info&#64;example.com\">Info@Example.com</a>"));
  // Level 1 writes the whole address in percent codes. With no attributes given, two blanks are
  // left behind the "a", which the expected texts must include.
  SetEmailProtectionLevel(1);
  EXPECT_EQ(MakeProtectedMailtoLink(Q("a@b.c"), QString(), QString(), QString()),
            Q("<a  ") + href + Q("%61%40%62%2E%63\">a&#64;b.c</a>"));
  // The subject is escaped and holds the first "@" of the text; the caption differs.
  EXPECT_EQ(MakeProtectedMailtoLink(Q("a@b.c"), Q("Write"), Q("Hi @ you"), QString()),
            Q("<a  ") + href + Q("%61%40%62%2E%63?subject=Hi%20&#64;%20you\">Write</a>"));
  // An address cannot break out of the markup.
  QString odd = MakeProtectedMailtoLink(Q("a\"<b>@c.d"), QString(), QString(), QString());
  // Quotes and angle brackets in an address would otherwise end the attribute and start a tag of
  // their own.
  EXPECT_FALSE(odd.contains(Q("<b>"))) << odd.toStdString();
}

// Start-up takes the level from the program settings; 1 when they do not set it.
class MailtoLevelSetting : public zvtest::TempDirTest {
protected:
  void TearDown() override {
    // The settings are given up before the base class cleans up, because their file lies in the
    // test's temporary folder.
    SetSettingsIni(nullptr);
    SetEmailProtectionLevel(1);
    zvtest::TempDirTest::TearDown();
  }
};

TEST_F(MailtoLevelSetting, StartUpReadsTheProgramSetting) {
  SetSettingsIni(std::make_unique<TDVIniFile>(PathOf(Q("Zarvo.ini"))));
  struct Case {
    const char* stored; // nullptr: key missing
    int level;
    const char* linkPart;
  } cases[] = {
      {"0", 0, "info&#64;example.com\">"},
      {nullptr, 1, "%69%6E%66%6F%40"},
      {"2", 2, "document.write"},
      {"1", 1, "%69%6E%66%6F%40"},
  };
  // The rows run in order: the key written by the first row is what the second one deletes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "missing");
    if (c.stored) SettingsIni().WriteString(Q("General"), Q("EmailEncryption"), Q(c.stored));
    else SettingsIni().DeleteKey(Q("General"), Q("EmailEncryption"));
    // The level is set to something other than the expected one, so a load that did nothing would
    // be noticed.
    SetEmailProtectionLevel(c.level == 0 ? 2 : 0); // whatever was there before
    LoadEmailProtectionLevel();
    EXPECT_EQ(EmailProtectionLevel(), c.level);
    // The percent codes spell "info@", the mark of level 1; level 0 shows the plain address with
    // its "@" as an entity, and level 2 writes the link from a script.
    EXPECT_TRUE(MakeProtectedMailtoLink(Q("info@example.com"), QString(), QString(), QString()).contains(Q(c.linkPart)));
  }
}

// Level 2 hides the link twice: every character is a \x escape for JavaScript, and below those lie
// the percent codes that unescape() undoes.
TEST_F(MailtoLinks, ScriptedLinkIsValidJavaScript) {
  SetEmailProtectionLevel(2);
  const QString link =
      MakeProtectedMailtoLink(Q("info@example.com"), QString(), Q("Order \"42\" \u2013 \u20ac"),
                              Q("title='x'"));
  ASSERT_TRUE(link.startsWith(
      Q("<script type=\"text/javascript\">document.open();document.write(unescape(\"\\x3C\\x61")));
  // The link is cut after each of its two "@" signs, in the target and in the caption, so that no
  // piece holds the whole of it.
  EXPECT_EQ(link.count(Q("document.write(unescape(")), 3); // three pieces
  EXPECT_TRUE(link.endsWith(Q("\"));document.close();</script><noscript>(Sorry, a "
                              "Javascript-enabled browser is required to see this content)</noscript>")));
  EXPECT_FALSE(link.contains(u'@'));

  // The first piece ends with the escaped "%40", the second with the "&#64;" entity.
  const QString pieces = link.mid(link.indexOf(u'"', 31) + 1);
  // The escapes spell %40 here and the entity for "@" in the next check. The search above starts
  // at 31, just behind the opening script tag, to get past the quotes of its type attribute.
  EXPECT_TRUE(pieces.contains(Q("\\x25\\x34\\x30\"));document.write(unescape(\"")));
  EXPECT_TRUE(pieces.contains(Q("\\x26\\x23\\x36\\x34\\x3B\"));document.write(unescape(\"")));

  // From here on node is needed, so the checks that look only at the text come first.
  zvtest::NeedPeer("node");
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Cuts out what stands between the opening and the closing script tag, without the tags
  // themselves.
  const QString script = link.mid(link.indexOf(u'>') + 1,
                                  link.indexOf(Q("</script>")) - link.indexOf(u'>') - 1);
  QFile f(dir.filePath(Q("mailto.js")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(script.toUtf8());
  f.close();
  QString output;
  // With --check node only parses the file. Running it would fail, since node has no document
  // object.
  EXPECT_EQ(zvtest::RunTool(Q("node"), {Q("--check"), f.fileName()}, &output), 0)
      << output.toStdString();

  // Run it with a stand-in document: it writes the link with the escapes undone.
  const QString runner = Q("let out='';const document={open(){},close(){},write(s){out+=s;}};") +
                         script + Q(";process.stdout.write(out);");
  EXPECT_EQ(zvtest::RunTool(Q("node"), {Q("-e"), runner}, &output), 0) << output.toStdString();
  // In the target the percent codes are undone, so the address and the blank in the subject are
  // readable, while the entities stay because unescape() does not know them.
  EXPECT_TRUE(output.startsWith(Q("<a title='x' href=\"&#109;&#97;&#105;&#108;&#116;&#111;:"
                                  "info@example.com?subject=Order \"42\"")))
      << output.toStdString();
  EXPECT_TRUE(output.endsWith(Q("\">info&#64;example.com</a>"))) << output.toStdString();
}

TEST(HtmlText, HtmlToText) {
  // A closing tag leaves a blank and an opening one does not; runs of blanks become one and
  // leading ones go. Script and head blocks are dropped only up to a closing tag in small letters,
  // so without it the rest of the text disappears. References that are unknown, unfinished or
  // spelt in another way stay as text.
  struct Case {
    const char *html, *text;
  } cases[] = {
      {"<p>Hello</p><p>World</p>", "Hello World "},
      {"  a \t\r\n b", "a b"},
      {"<head><title>T</title></head>Body", "Body"},
      {"<head><title>T</title></HEAD>Body", ""},
      {"x<script>var a=1;</script>y", "xy"},
      {"x<SCRIPT>var a</SCRIPT>y", "xvar a y"},
      {"x<script>never closed", "x"},
      {"Fish &amp; chips &pound;5 &#163;5 &unknown; &", "Fish & chips \u00a35 \u00a35 &unknown; &"},
      {"a&nbsp;&nbsp;b", "a b"},
      {"a&#160;b\u00a0c", "a b\u00a0c"},
      {"&#0163; &#xA3; &AMP; &Amp;", "&#0163; &#xA3; &AMP; &Amp;"},
      {"&hellip;&euro;&diams;&OElig;", "\u2026\u20ac\u2666\u0152"},
      {"a<!-- c -->b<br/>c", "abc"},
      {"a < b", "a "},
      {"a\u2003\u200b\ufeffb\u3000", "a b "},
      {"<b>bold</b>text", "bold text"},
      {"", ""},
      {"a&b; &lt", "a&b; &lt"},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlToText(Q(c.html)), Q(c.text)) << c.html;
}

// Positions count from 1 and 0 means not found. The flag asks for the position behind the tag
// instead: in the third row the tag starts at 2 and has 12 characters, which gives 14.
TEST(HtmlTags, FindingTags) {
  EXPECT_EQ(FindOpenTag(Q("<item/>"), Q("item"), false), 0);
  EXPECT_EQ(FindOpenTag(Q("<item a='1'/>"), Q("item"), false), 0);
  EXPECT_EQ(FindOpenTag(Q("x<item a='1'>"), Q("item"), false), 2);
  EXPECT_EQ(FindOpenTag(Q("x<item a='1'>"), Q("item"), true), 14);
  // The name must be followed by a blank or ">", so a longer name beginning with it does not
  // match; nor does a line break behind it.
  EXPECT_EQ(FindOpenTag(Q("<items><item>"), Q("item"), false), 8);
  EXPECT_EQ(FindOpenTag(Q("<item\n>"), Q("item"), false), 0);
  // The optional last argument is where the search begins, also counted from 1; from 2 it misses
  // the tag at the start.
  EXPECT_EQ(FindOpenTag(Q("<b>x<b>"), Q("b"), false, 2), 5);
  EXPECT_EQ(FindOpenTag(Q("<b"), Q("b"), false), 0);
  EXPECT_EQ(FindCloseTag(Q("<b>x</b>"), Q("b"), false), 5);
  EXPECT_EQ(FindCloseTag(Q("<b>x</b>"), Q("b"), true), 9);
  EXPECT_EQ(FindCloseTag(Q("<b>x</b>"), Q("b"), false, 6), 0);
  EXPECT_EQ(FindEmptyTag(Q("a<br/>"), Q("br"), false), 2);
  // Only the exact spelling without a blank counts as an empty tag.
  EXPECT_EQ(FindEmptyTag(Q("a<br />"), Q("br"), false), 0);
  EXPECT_EQ(FindEmptyTag(Q("a<br/>"), Q("br"), true), 7);
}

TEST(HtmlTags, ContentAndElements) {
  // The first element decides even when it is empty; the search does not go on to one with
  // content.
  EXPECT_EQ(GetHtmlTagContent(Q("<b></b><b>x</b>"), Q("b")), QString());
  // The flag says whether a self-closing tag counts as an element. If it does, the first one
  // already answers with empty content.
  EXPECT_EQ(GetHtmlTagContent(Q("<item/><item>x</item>"), Q("item"), true), QString());
  EXPECT_EQ(GetHtmlTagContent(Q("<item/><item>x</item>"), Q("item"), false), Q("x"));
  EXPECT_EQ(GetHtmlTagContent(Q("<item>x</item><item/>"), Q("item"), true), Q("x"));
  EXPECT_EQ(GetHtmlTagContent(Q("<t a=\"1\">v</t>"), Q("t")), Q("v"));
  // An element that is never closed has no content, and the result cannot be told from that of an
  // empty one.
  EXPECT_EQ(GetHtmlTagContent(Q("<t>v"), Q("t")), QString());
  EXPECT_EQ(GetHtmlElement(Q("a<t k=\"1\">v</t>b"), Q("t")), Q("<t k=\"1\">v</t>"));
  EXPECT_EQ(GetHtmlElement(Q("a<t>v"), Q("t")), QString());
  EXPECT_EQ(SetHtmlTagContent(Q("<a><t>old</t></a>"), Q("t"), Q("new")), Q("<a><t>new</t></a>"));
  EXPECT_EQ(SetHtmlTagContent(Q("<a></a>"), Q("t"), Q("new")), Q("<a></a>"));

  EXPECT_EQ(ReplaceHtmlElement(Q("a<i>1</i>b<i>2</i>c"), Q("i"), Q("-"), false), Q("a-b<i>2</i>c"));
  EXPECT_EQ(ReplaceHtmlElement(Q("a<i>1</i>b<i>2</i>c"), Q("i"), Q("-"), true), Q("a-b-c"));
  // The self-closing form counts as an element too, so a single replacement uses it up and leaves
  // the later ones.
  EXPECT_EQ(ReplaceHtmlElement(Q("<i/>x<i/><i>1</i>"), Q("i"), Q("-"), false), Q("-x<i/><i>1</i>"));
  EXPECT_EQ(ReplaceHtmlElement(Q("<i/>x<i/><i>1</i>"), Q("i"), Q("-"), true), Q("-x--"));
  // The replacement holds the same tag. The search goes on behind it, or this call would never
  // end.
  EXPECT_EQ(ReplaceHtmlElement(Q("<i>1</i>"), Q("i"), Q("<i>2</i>"), true), Q("<i>2</i>"));
  // An opening tag without its closing one is left alone, together with everything after it.
  EXPECT_EQ(ReplaceHtmlElement(Q("<i>open<b>x</b>"), Q("i"), Q("-"), true), Q("<i>open<b>x</b>"));
}

TEST(HtmlTags, ReplaceInHtmlText) {
  // The two flags ask for whole words and for matching case. "cats" is therefore kept, and the two
  // hits inside the tag are never looked at.
  EXPECT_EQ(ReplaceInHtmlText(Q("<a title=\"cat\" href=\"cat.html\">cat</a> cats"), Q("cat"),
                              Q("dog"), true, true),
            Q("<a title=\"cat\" href=\"cat.html\">dog</a> cats"));
  EXPECT_EQ(ReplaceInHtmlText(Q("1 > 0 cat"), Q("cat"), Q("dog"), true, true), Q("1 > 0 dog"));
  EXPECT_EQ(ReplaceInHtmlText(Q("Cat<br>CAT"), Q("cat"), Q("dog"), false, false), Q("dog<br>dog"));
  // Entities count as ordinary text here, so the ampersand that starts one is replaced as well.
  EXPECT_EQ(ReplaceInHtmlText(Q("a &amp; b"), Q("&"), Q("and"), true, false), Q("a andamp; b"));
}

TEST(Css, MinifyCSS) {
  // Blanks go around commas, braces, colons, semicolons, ">" and "~" but stay around "+", which
  // calc() needs them for. The last semicolon of a block goes as well, and a comment that is never
  // closed stays.
  struct Case {
    const char *in, *out;
  } cases[] = {
      {"a , b { color : red ; }", "a,b{color:red}"},
      {"/* x */p{}", "p{}"},
      {"a{x:1}\r\n/* one */\r\nb  >  c ~ d{y: 2 + 3}", "a{x:1}b>c~d{y:2 + 3}"},
      {"p{} /* open", "p{}/* open"},
      {"a:hover , a :focus{}", "a:hover,a:focus{}"},
  };
  for (const auto& c : cases) EXPECT_EQ(MinifyCSS(Q(c.in)), Q(c.out)) << c.in;
}

// The pieces of markup a routine that works outside tags sees: the tags ("<" to ">") and the
// text between them.
struct TMarkupPieces {
  QStringList Tags;
  QString Text;
};
TMarkupPieces MarkupPieces(const QString& html) {
  TMarkupPieces pieces;
  // Holds the index of the "<" that opened the current tag, or -1 while in text. A further "<"
  // inside a tag is just part of it.
  qsizetype open = -1;
  for (qsizetype i = 0; i < html.size(); ++i) {
    if (open < 0 && html[i] == u'<')
      open = i;
    else if (open < 0)
      pieces.Text += html[i];
    else if (html[i] == u'>') {
      pieces.Tags << html.mid(open, i - open + 1);
      open = -1;
    }
  }
  // A tag cut off at the end of the text still counts as a tag and not as text.
  if (open >= 0) pieces.Tags << html.mid(open);
  return pieces;
}

// Every routine takes any text (cut-off tags, stray markers and escapes, odd characters) and
// keeps its promises on it: blocks taken out go back where they were, URL encoding reads back
// and writes only safe characters, colours come out as colours, text routines leave tags alone.
TEST(BadInput, NoRoutineFailsOnArbitraryText) {
  // The last character is half of a surrogate pair, which makes some texts invalid UTF-16. The
  // letter p does not occur, which the placeholder check below relies on.
  const char16_t alphabet[] = u"<>/&;#%+\"'\\ -.,:*(){}[]0123456789abcdefrgbhslxAEZ\r\n\t\u00a4\u20ac\u00e9\xd83d";
  quint32 state = 12345;
  auto next = [&state]() { return state = state * 1103515245u + 12345u; };
  const QRegularExpression urlSafe(Q("^([A-Za-z0-9!$'()*.@_+-]|%[0-9A-F]{2})*$")), hexColor(Q("^#[0-9A-F]{6}$"));
  for (int round = 0; round < 3000; ++round) {
    QString s;
    const int len = int(next() % 24);
    for (int i = 0; i < len; ++i)
      s += QChar(alphabet[(next() >> 8) % (sizeof(alphabet) / sizeof(char16_t) - 1)]);
    const std::string where = s.toStdString();

    // Blocks between "<" and ">" leave numbered placeholders; putting the blocks back in their
    // places gives the text again, and no "<" is left with a ">" after it.
    QStringList blocks, encodedBlocks;
    QString text = s, encodedText = s;
    ExtractMarkedBlocks(text, blocks, QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("p"), false);
    ExtractMarkedBlocks(encodedText, encodedBlocks, QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("p"),
                        true);
    EXPECT_EQ(encodedText, text) << where;
    ASSERT_EQ(encodedBlocks.size(), blocks.size()) << where;
    // A "<" may remain only if no ">" follows it; otherwise a block was overlooked.
    const qsizetype lt = text.indexOf(u'<');
    EXPECT_TRUE(lt < 0 || text.indexOf(u'>', lt) < 0) << where;
    QString restored = text;
    for (qsizetype k = blocks.size() - 1; k >= 0; --k) {
      EXPECT_EQ(encodedBlocks[k], HtmlEncodeEntities(blocks[k], false)) << where;
      const QString placeholder = QStringLiteral("\u00a4\u00a4p%1\u00a4\u00a4").arg(k);
      // The text cannot contain "p" itself, so each placeholder can come only from the extraction
      // and must be there exactly once. The signs behind the number keep 1 apart from 10.
      ASSERT_EQ(restored.count(placeholder), 1) << where;
      restored.replace(placeholder, u'<' + blocks[k] + u'>');
    }
    EXPECT_EQ(restored, s);

    const QString visible = HtmlToText(s);
    EXPECT_LE(visible.size(), s.size()) << where;
    StripHtmlTags(s, true);
    // Without an "&" no entity can bring a "<" back after the tags are gone.
    if (!s.contains(u'&')) {
      EXPECT_FALSE(StripHtmlTags(s, false).contains(u'<')) << where;
    }
    HtmlDecodeEntities(s);

    const QString encoded = UrlEncodeUTF8(s);
    EXPECT_TRUE(urlSafe.match(encoded).hasMatch()) << where << " -> " << encoded.toStdString();
    // Half a surrogate pair has no UTF-8 form, so such a text cannot come back unchanged.
    if (s.isValidUtf16()) {
      EXPECT_EQ(UrlDecodeUTF8(encoded), s) << where;
    }
    UrlDecodeUTF8(s);

    // A colour read is one of 24 bits (or none), and its hexadecimal text reads back as it.
    const TColorValue color = HexToColor(s);
    if (color != kNoColor) {
      EXPECT_TRUE(color >= 0 && color <= 0xFFFFFF) << where;
      EXPECT_EQ(HexToColor(ColorToHex(color, true, false)), color) << where;
      // The short form loses nothing: AABBCC is written as ABC, and reading doubles the digits
      // again.
      EXPECT_EQ(HexToColor(ColorToHex(color, true, true)), color) << where;
    }
    // The percentage covers -100 to 100, and text that is no colour must still give a six-digit
    // one.
    EXPECT_TRUE(hexColor.match(ShadeColor(s, int(next() % 201) - 100)).hasMatch()) << where;

    // Compacted style sheets are never longer and have no run of blanks.
    const QString css = MinifyCSS(s);
    EXPECT_LE(css.size(), s.size()) << where;
    EXPECT_FALSE(css.contains(Q("  "))) << where;

    // The replacement contains the tag being replaced, so what counts is that the call returns.
    ReplaceHtmlElement(s, QStringLiteral("a"), QStringLiteral("<a>"), true);
    // Replacing every element of a tag leaves none.
    const QString replaced = ReplaceHtmlElement(s, QStringLiteral("b"), QStringLiteral("-"), true);
    EXPECT_EQ(GetHtmlElement(replaced, QStringLiteral("b")), QString()) << where << " -> " << replaced.toStdString();
    EXPECT_FALSE(replaced.contains(Q("<b/>"))) << where;
    // An element's content is what stands before its closing tag.
    const QString content = GetHtmlTagContent(s, QStringLiteral("a"), true);
    if (!content.isEmpty()) {
      EXPECT_TRUE(s.contains(content + Q("</a>"))) << where;
    }

    // Text outside tags is replaced; the tags stay as they were.
    const QString swapped = ReplaceInHtmlText(s, QStringLiteral("a"), QStringLiteral("b"), false, false);
    const TMarkupPieces before = MarkupPieces(s), after = MarkupPieces(swapped);
    // Comparing the tags in order also shows that no replacement has created or broken one.
    EXPECT_EQ(after.Tags, before.Tags) << where;
    EXPECT_FALSE(after.Text.contains(u'a', Qt::CaseInsensitive)) << where << " -> " << swapped.toStdString();

    // The address never ends the link's attribute; a scripted link is one script.
    const int level = int(next() % 3);
    SetEmailProtectionLevel(level);
    // The same text serves as address, caption and subject, so each of the three has to be escaped
    // for its own place.
    const QString link = MakeProtectedMailtoLink(s, s, s, QString());
    if (level < 2) {
      EXPECT_TRUE(link.startsWith(Q("<a  href=\"")) && link.endsWith(Q("</a>")))
          << where << " -> " << link.toStdString();
      // The link begins with 10 fixed characters up to the opening quote of the target, so the
      // search starts at the first character of the value. The next quote must be the one that
      // closes it.
      const qsizetype hrefEnd = link.indexOf(u'"', 10);
      EXPECT_EQ(hrefEnd, link.indexOf(Q("\">"), 10)) << where << " -> " << link.toStdString();
    } else {
      EXPECT_TRUE(link.startsWith(Q("<script")) && link.endsWith(Q("</noscript>"))) << where;
      // A closing script tag inside the text would end the script early and spill the rest into
      // the page.
      EXPECT_EQ(link.count(Q("</script>")), 1) << where;
    }
  }
  // A plain test has no clean-up step of its own, so the level is put back here.
  SetEmailProtectionLevel(1);
}

// A page name in markup keeps the formatting a user may give it and nothing that can run;
// where only text may stand it is its visible text, escaped.
TEST(HtmlPageNames, FormattingIsKeptAndNothingRuns) {
  // Of the attributes only class is kept, without names that hold a quote. Tags left open are
  // closed and crossed ones nested properly, as in the row with b and i. Script and style blocks
  // go together with their content, while a "<" followed by a blank is text and is escaped.
  const struct {
    const char* name;
    const char* html;
    const char* text;
  } rows[] = {
      {"Our <img src=x onerror=alert(1)> breads", "Our  breads", "Our breads"},
      {"<b>Fresh</b> <I>bread</I><br/>daily", "<b>Fresh</b> <i>bread</i><br>daily", "Fresh bread daily"},
      {"<span class=\"hot new\" onclick=\"alert(1)\" style=\"x\">Now</span>", "<span class=\"hot new\">Now</span>",
       "Now"},
      {"<span class=\"a&quot;b x\">Now</span>", "<span class=\"x\">Now</span>", "Now"},
      {"<a href=\"javascript:alert(1)\">Cakes</a>", "Cakes", "Cakes"},
      {"<script>alert(1)</script>Cakes<style>b{}</style>", "Cakes", "Cakes"},
      {"<svg onload=alert(1)><em>Pies</em>", "<em>Pies</em>", "Pies"},
      {"<strong>open", "<strong>open</strong>", "open"},
      {"<b><i>x</b> y</i>", "<b><i>x</i></b> y", "x y"},
      {"1 < 2 > 0 <!-- c -->", "1 &lt; 2 &gt; 0 ", "1 &lt; 2 &gt; 0"},
      {"\"><script>alert(1)</script>", "\"&gt;", "&quot;&gt;"},
      {"Tom &amp; Jerry's", "Tom &amp; Jerry's", "Tom &amp; Jerry&apos;s"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(PageNameHtml(QString::fromUtf8(r.name)), QString::fromUtf8(r.html)) << r.name;
    // The plain form also trims the ends and joins the blanks that removed tags leave, so "Our",
    // two blanks and "breads" become "Our breads".
    EXPECT_EQ(PageNameText(QString::fromUtf8(r.name)), QString::fromUtf8(r.text)) << r.name;
  }
}

} // namespace test_sDVHTMLUtils
