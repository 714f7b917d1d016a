/*
 * Checks the conversion of wiki text to HTML on a small site whose topics serve as link targets.
 * Each fixture test gets a newly opened site and a fixed level of e-mail protection, and most of
 * them pass a table of inputs and results to ExpectAll with one set of options. The options decide
 * what is added to inline markup and bracketed links, which work without any: paragraphs, lists
 * and headings, or links made from bare addresses. The last test needs no site and checks the
 * removal of old page placeholders.
 */
#include "sDVHTMLUtils.h"
#include "zvTopicTestSupport.h"

namespace test_uzvSiteWikiMarkup {

using zvtest::TopicTest;

namespace {

struct Case {
  const char* wiki;
  const char* html;
};

class WikiMarkupTest : public TopicTest {
protected:
  // The protection level is global and outlasts a test, so it is saved before being changed and
  // put back in TearDown. The expected e-mail links below depend on level 1.
  void SetUp() override {
    TopicTest::SetUp();
    FSavedLevel = EmailProtectionLevel();
    SetEmailProtectionLevel(1);
    // The topics differ in what links must handle: an apostrophe in a name, external pages with
    // and without a new window, and a page under construction.
    FSite = OpenSiteWithTopics(
        Topic("home0001", "page", "<name>Home</name>") + Topic("about001", "page", "<name>About us</name>") +
        Topic("tom00001", "page", "<name>Tom's page</name>") +
        Topic("ext00001", "external", "<name>Shop</name><externalopennew>1</externalopennew>") +
        Topic("ext00002", "external", "<name>Blog</name>") +
        Topic("wip00001", "page", "<name>Soon</name><underconstruction>1</underconstruction>"));
  }
  void TearDown() override {
    // Without this reset the site would live until the fixture is destroyed, which is after the
    // base class has torn down its own setup.
    FSite.reset();
    SetEmailProtectionLevel(FSavedLevel);
    TopicTest::TearDown();
  }

  // The content of the general tag goes in unescaped, so callers pass finished XML.
  static QString Topic(const QString& uid, const QString& type, const QString& general) {
    return QString(R"(<topic type="%1" uid="%2"><general>%3</general></topic>)").arg(type, uid, general);
  }

  // A failing row does not stop the others, and its message shows the options and the wiki text
  // that led to it.
  void ExpectAll(std::initializer_list<Case> cases, TWikiOptions options) const {
    for (const Case& c : cases)
      EXPECT_EQ(FSite->Wiki2Html(QString::fromUtf8(c.wiki), options), QString::fromUtf8(c.html))
          << "options " << options << ": " << c.wiki;
  }

  std::unique_ptr<TZvSite> FSite;

private:
  int FSavedLevel = 1;
};

// A pair of marks needs content and a closing mark: "****", "_^_" and "a **b" stay as typed.
// Nowiki, html and triple-bracket blocks disappear with their contents, but an unclosed "((("
// remains as text.
TEST_F(WikiMarkupTest, InlineMarkupAndEscaping) {
  ExpectAll(
      {
          {"", ""},
          {"**bold** text", "<strong>bold</strong> text"},
          {"****", "****"},
          {"a **b", "a **b"},
          {"*!x!*", "<strong>x</strong>"},
          {"//it//", "<em>it</em>"},
          {"--d--", "<del>d</del>"},
          {"__u__", "<u>u</u>"},
          {"^^s^^", "<sup>s</sup>"},
          {"H_^2^_O", "H<sub>2</sub>O"},
          {"_^_", "_^_"},
          // The slashes of a scheme are no italics, in any letter case; other slashes are.
          {"http://a.com and https://b.com", "http://a.com and https://b.com"},
          {"HTTP://a.com/x and //y//", "HTTP://a.com/x and <em>y</em>"},
          {"https://a.com//b", "https://a.com//b"},
          // Stored HTML never comes through; the removed blocks go before the escaping.
          {"a<b>c</b> & 'q' \"d\"", "a&lt;b&gt;c&lt;/b&gt; &amp; &apos;q&apos; &quot;d&quot;"},
          {"x<nowiki>**y**</nowiki>z<html><i>h</i></html>!", "xz!"},
          {"a(((note)))b(((open", "ab(((open"},
          {"<nowiki>only</nowiki>", ""},
          {"Date: %ZV-DATE%, %ZV-YEAR%", "Date: , %ZV-YEAR%"},
          {"\tx", "                x"},
          {"((c)) ((r)) ((tm)) <<q>>", "&copy; &reg; &trade; &laquo;q&raquo;"},
          // Without woParagraph: breaks only, no lists, headings, centred blocks or links.
          {"-a\r\n-b\r\n\r\n+c ::d::", "-a<br>-b<br><br>+c ::d::"},
          {"www.a.com me@a.com", "www.a.com me@a.com"},
      },
      0);
}

// One line break gives a br and an empty line starts a new paragraph. List and heading marks count
// only at the start of a line, though blanks may precede a heading, so "a + b" is plain text. The
// heading level is the number of plus signs plus two, up to six: "+" gives h3, "+++" gives h5 and
// "++++++" gives h6.
TEST_F(WikiMarkupTest, ParagraphsListsHeadingsAndCentredBlocks) {
  ExpectAll(
      {
          {"a", "<p>a</p>"},
          {"a\r\nb", "<p>a<br>b</p>"},
          {"a\r\n\r\nb", "<p>a</p><p>b</p>"},
          {"-a\r\n-b\r\nc", "<ul><li>a</li><li>b</li></ul><p>c</p>"},
          {"#one\r\n#two", "<ol><li>one</li><li>two</li></ol>"},
          {"Intro\r\n-x", "<p>Intro</p><ul><li>x</li></ul>"},
          // Two dashes make no item; a lone dash at the end neither.
          {"--a\r\nb", "<p>--a<br>b</p>"},
          {"x\r\n-", "<p>x<br>-</p>"},
          {"+Title\r\nText", "<h3>Title<br></h3><p>Text</p>"},
          {"++Four", "<h4>Four</h4>"},
          {"++++++Six", "<h6>Six</h6>"},
          {"a + b\r\n  +++Five", "<p>a + b<br>  </p><h5>Five</h5>"},
          {"-a\r\n+H", "<ul><li>a</li></ul><h3>H</h3>"},
          {"::mid::", "<p class=\"ta-center\">mid</p>"},
          {"a::b", "<p>a::b</p>"},
          {"::::", "<p>::::</p>"},
      },
      woParagraph);
}

TEST_F(WikiMarkupTest, BareAddressesBecomeLinks) {
  ExpectAll(
      {
          {"go www.example.com now", "go <a target=\"_blank\" href=\"http://www.example.com\">www.example.com</a> now"},
          {"(WWW.Example.com/a).", "(<a target=\"_blank\" href=\"http://WWW.Example.com/a\">WWW.Example.com/a</a>)."},
          {"www.a.com.", "<a target=\"_blank\" href=\"http://www.a.com\">www.a.com</a>."},
          {"xwww.a.com", "xwww.a.com"},
          // The escaped quotes around an address stay outside its link.
          {"\"www.a.com\"", "&quot;<a target=\"_blank\" href=\"http://www.a.com\">www.a.com</a>&quot;"},
          {"see http://a.com/p?x=1&y=2, ok",
           "see <a target=\"_blank\" href=\"http://a.com/p?x=1&amp;y=2\">http://a.com/p?x=1&amp;y=2</a>, ok"},
          {"https://b.org/x.", "<a target=\"_blank\" href=\"https://b.org/x\">https://b.org/x</a>."},
          {"\"http://a.com\"", "&quot;http://a.com&quot;"},
          {"http://www.a.com", "<a target=\"_blank\" href=\"http://www.a.com\">http://www.a.com</a>"},
          {"Mail a@b.c.",
           "Mail <a  href=\"&#109;&#97;&#105;&#108;&#116;&#111;:%61%40%62%2E%63\">a&#64;b.c</a>."},
          {"@a x@", "@a x@"},
          {"a@b/c", "a@b/c"},
          // A link target is left to the link.
          {"[[www.a.com]]", "<a target=\"_blank\" href=\"http://www.a.com\">www.a.com</a>"},
          {"[[ http://a.com|A]]", "<a target=\"_blank\" href=\" http://a.com\">A</a>"},
      },
      woParseUri);
}

// A link has up to three parts: target, text and button style. Without a text the target is shown,
// and an unknown style such as "fancy" gives a plain btn class. Topics are found by name in any
// letter case, or by uid after ./ or ../, where the rest of the path is ignored:
// ../ABOUT001/x.html leads to about001.
TEST_F(WikiMarkupTest, LinksFindTopicsByNameAndUid) {
  ExpectAll(
      {
          {"[[About us]]", "<a  href=\"TOPIC_UID_about001\">About us</a>"},
          {"[[about US|Read|primary]]", "<a class=\"btn btn-primary\"  href=\"TOPIC_UID_about001\">Read</a>"},
          {"[[./about001|A]]", "<a  href=\"TOPIC_UID_about001\">A</a>"},
          {"[[../ABOUT001/x.html|A|info]]", "<a class=\"btn btn-info\"  href=\"TOPIC_UID_about001\">A</a>"},
          {"[[Tom's page]]", "<a  href=\"TOPIC_UID_tom00001\">Tom&apos;s page</a>"},
          {"[[Shop]]", "<a href=\"TOPIC_UID_ext00001\" target=\"_new\">Shop</a>"},
          {"[[Blog|B|warning]]", "<a class=\"btn btn-warning\" href=\"TOPIC_UID_ext00002\">B</a>"},
          // Not a topic: an anchor, an e-mail address, a full address or a host.
          {"[[#|Top|disabled]]", "<a class=\"btn disabled\" href=\"#\">Top</a>"},
          {"[[a@b.c|Mail|success]]",
           "<a  class=\"btn btn-success\" href=\"&#109;&#97;&#105;&#108;&#116;&#111;:%61%40%62%2E%63\">Mail</a>"},
          {"[[https://x.org/a|X|fancy]]", "<a class=\"btn\" target=\"_blank\" href=\"https://x.org/a\">X</a>"},
          {"[[example.com|E|danger]]", "<a class=\"btn btn-danger\" target=\"_blank\" href=\"http://example.com\">E</a>"},
          {"[[./nothere]]", "<a target=\"_blank\" href=\"http://./nothere\">./nothere</a>"},
          {"[[Soon]]", "<a target=\"_blank\" href=\"http://Soon\">Soon</a>"},
          // A script address is never taken as a full address.
          {"[[javascript:alert('://')|x]]",
           "<a target=\"_blank\" href=\"http://javascript:alert(&apos;://&apos;)\">x</a>"},
          {"[[JavaScript://%0aalert(1)|x]]", "<a target=\"_blank\" href=\"http://JavaScript://%0aalert(1)\">x</a>"},
          // Only web, file-transfer and mail schemes are taken as they are.
          {"[[ftp://files.org/a|F]]", "<a target=\"_blank\" href=\"ftp://files.org/a\">F</a>"},
          {"[[HTTPS://X.org|X]]", "<a target=\"_blank\" href=\"HTTPS://X.org\">X</a>"},
          {"[[mailto://list|M]]", "<a target=\"_blank\" href=\"mailto://list\">M</a>"},
          {"[[file:///etc/passwd|f]]", "<a target=\"_blank\" href=\"http://file:///etc/passwd\">f</a>"},
          {"[[data://text/html,x|d]]", "<a target=\"_blank\" href=\"http://data://text/html,x\">d</a>"},
          {"[[vbscript://msgbox|v]]", "<a target=\"_blank\" href=\"http://vbscript://msgbox\">v</a>"},
          {"[[ JAVASCRIPT://x|j]]", "<a target=\"_blank\" href=\"http:// JAVASCRIPT://x\">j</a>"},
          {"[[ms-settings://x|s]]", "<a target=\"_blank\" href=\"http://ms-settings://x\">s</a>"},
          {"[[smb://host/share|s]]", "<a target=\"_blank\" href=\"http://smb://host/share\">s</a>"},
          {"[[http:x://y|h]]", "<a target=\"_blank\" href=\"http://http:x://y\">h</a>"},
          {"[[x\"onmouseover=alert(1)//|q]]",
           "<a target=\"_blank\" href=\"http://x&quot;onmouseover=alert(1)//\">q</a>"},
          // Escaped and unclosed openers stay text.
          {"\\[[About us]] [[#]]", "[[About us]] <a href=\"#\">#</a>"},
          {"[[About us", "[[About us"},
          {"**[[Home|H|inverse]]**", "<strong><a class=\"btn btn-inverse\"  href=\"TOPIC_UID_home0001\">H</a></strong>"},
      },
      0);
}

TEST_F(WikiMarkupTest, PassDecidesSchemeAndTopicsUnderConstruction) {
  FSite->SetMode("preview");
  EXPECT_EQ(FSite->Wiki2Html("[[Soon]] [[./wip00001|S]]"),
            "<a  href=\"TOPIC_UID_wip00001\">Soon</a> <a  href=\"TOPIC_UID_wip00001\">S</a>");
  FSite->SetMode("publish");
  EXPECT_EQ(FSite->Wiki2Html("[[./wip00001|S]]"), "<a target=\"_blank\" href=\"http://./wip00001\">S</a>");
  // The prefix put before bare hosts comes from this field, including its colon and slashes.
  FSite->FGP_HTTP_S = "https://";
  EXPECT_EQ(FSite->Wiki2Html("[[example.com]]"),
            "<a target=\"_blank\" href=\"https://example.com\">example.com</a>");
}

// The options are flags joined with a bitwise or. With all three set, the line break before
// "-fast" closes the paragraph instead of giving a br, and bracketed links still work beside bare
// addresses. The search placeholder vanishes but the blank before it stays, hence the blank before
// the last closing tag.
TEST_F(WikiMarkupTest, PaymentDescriptionWithAllOptions) {
  EXPECT_EQ(FSite->Wiki2Html("Pay by **transfer**\r\n\r\nIBAN: see www.bank.com\r\n-fast\r\n-safe\r\n\r\n"
                             "Questions? [[About us|Ask]] %ZV-SEARCH%",
                             woParagraph | woParseUri | woParseFields),
            "<p>Pay by <strong>transfer</strong></p><p>IBAN: see <a target=\"_blank\" "
            "href=\"http://www.bank.com\">www.bank.com</a></p><ul><li>fast</li><li>safe</li></ul>"
            "<p>Questions? <a  href=\"TOPIC_UID_about001\">Ask</a> </p>");
}

// Only complete names match, including the closing percent sign, so %ZV-DATEFULL% is kept although
// it begins like %ZV-DATE%. Placeholders that touch each other are all removed, which reduces the
// first row to "abcd".
TEST(ObsoletePagePlaceholders, AreRemovedInExactCase) {
  const Case cases[] = {
      {"a%ZV-DATE%b%ZV-ML%c%ZV-SEARCH%%ZV-SHOPCART%%ZV-CALENDAR%%ZV-LANGBAR%d", "abcd"},
      {"%ZV-FAVORITE-BTN%%ZV-FAVORITE-LINK%%ZV-RSS-SMALL%%ZV-RSS-NORMAL%%ZV-RSS-LARGE%x%ZV-DATE%", "x"},
      {"%zv-date% %ZV-YEAR% %ZV-DATEFULL%", "%zv-date% %ZV-YEAR% %ZV-DATEFULL%"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RemoveObsoletePagePlaceholders(c.wiki), c.html) << c.wiki;
}

} // namespace

} // namespace test_uzvSiteWikiMarkup
