/*
 * Checks the report that lists a site's outgoing links, giving a link's address, the place it
 * stands in and its caption on one text line. Open builds a site from topic XML, Scan runs the
 * report on it, and the result is compared as one whole string, so the order of the lines matters
 * as much as their content. Some tests change the open site's settings between two scans and
 * expect the next scan to follow the new values.
 */
#include "uzvExternalLinks.h"

#include "sDVUtils.h"
#include "zvReportsTestSupport.h"

namespace test_uzvExternalLinks {

using namespace zvtest;

namespace {

// Markup as the site file stores it in an element's text.
QString Esc(const QString& html) {
  QString s = html;
  // The ampersand must go first: replaced last, it would also hit the entities made by the other
  // steps, and a less-than sign would end as &amp;lt; instead of &lt;.
  s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace("\"", "&quot;");
  return s;
}
// Escapes html only; more lands as raw XML beside the text element, so a caller adding a
// translated text there must escape its content itself.
QString TextBv(const QString& html, const QString& more = QString()) { return Bv("<text>" + Esc(html) + "</text>" + more); }
QString Link(const QString& url, const QString& caption) { return "<a href=\"" + url + "\">" + caption + "</a>"; }
// One expected report line: three fields joined by the character U+00B2 and closed by CR LF. Since
// the last line has its CR LF too, expected reports are made by plain concatenation.
std::string Line(const QString& url, const QString& name, const QString& caption) {
  return QString(url + QChar(0xB2) + name + QChar(0xB2) + caption + "\r\n").toStdString();
}

class ExternalLinksTest : public ReportTest {
protected:
  // Needs a site from Open first, as FSite is dereferenced. The defaults ask for the sub-languages
  // too and leave out links to the site's own address.
  std::string Scan(bool allLangs = true, bool ignoreSameSite = true) {
    return TZvExternalLinks::GetExternalURLs(*FSite, allLangs, ignoreSameSite).toStdString();
  }
  // Pages without frame: no footer is scanned unless a test wants it.
  static QString Page(const QString& uid, const QString& name, const QString& items, const QString& general = "<noframe>1</noframe>") {
    // A general argument replaces the default instead of adding to it, so a test that passes its
    // own loses the noframe switch and its page may show footers.
    return TopicXml(uid, "page", "<name>" + name + "</name>" + general, Item(items));
  }
};

TEST_F(ExternalLinksTest, NothingFound) {
  Open(Page("home0001", "Home", TextBv("<p>No link, a <a href=\"/local.html\">relative</a> one.</p>")));
  EXPECT_EQ(Scan(), "");
}

TEST_F(ExternalLinksTest, TextLinksOfTopics) {
  // The replace works because an item with empty attributes starts with exactly the bare item tag;
  // it puts the shop summary ahead of the brickvals.
  Open(Page("home0001", "Home",
            TextBv("<p>" + Link("https://example.org/a", "Example") + " <a href='http://single.example'>quoted</a> " +
                   Link("http://b.example/long/address/that/is/long", "B") + Link("https://c.example", "C") + "</p>")) +
       Page("second01", "Second", TextBv(Link("https://example.org/a", "Again"))) +
       TopicXml("cat00001", "catalogue", "<name>Shop</name><noframe>1</noframe><description>" + Esc(Link("https://d.example", "D")) + "</description>",
                Item(Bv(), "") .replace("<item>", "<item><shopinfo><summary>" + Esc(Link("https://e.example", "E")) + "</summary></shopinfo>")));
  // Lines follow the topics in site order, with a catalogue's description before its item's
  // summary. An address used in two topics is listed for both, and the link with a single-quoted
  // address is not expected.
  EXPECT_EQ(Scan(), Line("https://example.org/a", "home0001=Home", "Example") +
                        Line("http://b.example/long/address/that/is/long", "home0001=Home", "B") +
                        Line("https://c.example", "home0001=Home", "C") +
                        Line("https://example.org/a", "second01=Second", "Again") +
                        Line("https://d.example", "cat00001=Shop", "D") + Line("https://e.example", "cat00001=Shop", "E"));
}

TEST_F(ExternalLinksTest, TheMakersOwnPagesAreSkipped) {
  // Two links share the Facebook host and just one is dropped, so the skipping has to look at the
  // path and not at the host alone.
  Open(Page("home0001", "Home",
            TextBv(Link("https://www.facebook.com/zarvo", "f") + Link("https://www.zarvo.com/?topic=x", "t") +
                   Link("https://www.facebook.com/someone", "s"))));
  EXPECT_EQ(Scan(), Line("https://www.facebook.com/someone", "home0001=Home", "s"));
}

TEST_F(ExternalLinksTest, ACorruptLinkIsLoggedOnceAndTheRestIsScanned) {
  // The broken address has no closing quote, so its end can't be found. The good link ahead of it
  // must still be reported, and so must the next topic's.
  Open(Page("home0001", "Home", TextBv("<p>" + Link("https://ok.example", "ok") + " <a href=\"http://broken.example>x</a></p>")) +
       Page("second01", "Second", TextBv(Link("https://fine.example", "F"))));
  HeadlessAppServices().Reset();
  // Set again after the Reset, so that the scan runs with this site as the current one, as Open
  // had left it.
  AppServices().SetCurrentSite(FSite.get());
  EXPECT_EQ(Scan(), Line("https://ok.example", "home0001=Home", "ok") + Line("https://fine.example", "second01=Second", "F"));
  EXPECT_EQ(Log().filter("XML ERROR: topic \"Home\" has a corrupted XML content with a non ending link").size(), 1)
      << Log().join("\n").toStdString();
}

TEST_F(ExternalLinksTest, MenuEntriesOfExternalLinkTopics) {
  const QString topics =
      Page("home0001", "Home", TextBv("")) +
      TopicXml("ext00001", "external", "<name>Partner</name><title>https://partner.example/</title>") +
      TopicXml("ext00002", "external", "<name>Own</name><title>https://WWW.MYSITE.EXAMPLE/page</title>") +
      TopicXml("ext00003", "external", "<name>Mail</name><title>mailto:me@example.org</title>");
  Open(topics);
  // Without a public address nothing counts as the site's own.
  EXPECT_EQ(Scan(), Line("https://partner.example/", "Site menu", "Partner") +
                        Line("https://WWW.MYSITE.EXAMPLE/page", "Site menu", "Own"));
  // The stored address is in lower case while the topic's is partly in upper case, so the entry
  // drops out of the next scan only if hosts are compared without regard to case.
  FSite->XMLData()->WriteString("site.host.remote_site", "https://www.mysite.example/");
  EXPECT_EQ(Scan(), Line("https://partner.example/", "Site menu", "Partner"));
  EXPECT_EQ(Scan(true, false), Line("https://partner.example/", "Site menu", "Partner") +
                                   Line("https://WWW.MYSITE.EXAMPLE/page", "Site menu", "Own"));
}

TEST_F(ExternalLinksTest, LanguageTagsOnAMultilingualSite) {
  Open(Page("home0001", "Home",
            TextBv(Link("https://en.example", "E"), "<text-fr>" + Esc(Link("https://fr.example", "F")) + "</text-fr>")) +
           TopicXml("ext00001", "external",
                    "<name>Partner</name><title>https://partner.example/</title><name-fr>Partenaire</name-fr>"
                    "<title-fr>mailto:fr@example.org</title-fr><title-de></title-de>"),
       {"fr", "de"});
  // The page has no German text and gets no [de] line, whereas the menu entry gets one for each
  // language. Its German caption is empty because there is no name-de: the address falls back to
  // the main language, the caption does not.
  EXPECT_EQ(Scan(), Line("https://en.example", "home0001=Home [en]", "E") +
                        Line("https://fr.example", "home0001=Home [fr]", "F") +
                        Line("https://partner.example/", "Site menu [en]", "Partner") +
                        // No http test for a sub-language's address; an empty one falls back.
                        Line("mailto:fr@example.org", "Site menu [fr]", "Partenaire") +
                        Line("https://partner.example/", "Site menu [de]", ""));
  // Only the main language when the sub-languages are not asked for.
  EXPECT_EQ(Scan(false), Line("https://en.example", "home0001=Home [en]", "E") +
                             Line("https://partner.example/", "Site menu [en]", "Partner"));
}

TEST_F(ExternalLinksTest, FootersOnceOnTheFirstTopicShowingThem) {
  Open(Page("home0001", "Home", TextBv(Link("https://a.example", "A")), "<nofooter>1</nofooter>") +
           Page("second01", "Second", TextBv(""), "") + Page("third001", "Third", TextBv(""), ""),
       {}, "");
  // The small footer's second section is reported and its third is not, while the fat footer's
  // sixth still is. Home hides its footer, so both land on second01, and third001, which shows the
  // same footers, adds no lines.
  FSite->XMLData()->WriteString("site.themedata.footer_small.sections.section2.text", Link("https://small.example", "S"));
  FSite->XMLData()->WriteString("site.themedata.footer_small.sections.section3.text", Link("https://beyond.example", "X"));
  FSite->XMLData()->WriteString("site.themedata.footer_fat.sections.section6.text", Link("https://fat.example", "F"));
  EXPECT_EQ(Scan(), Line("https://a.example", "home0001=Home", "A") +
                        Line("https://small.example", "second01=Small Footer", "S") +
                        Line("https://fat.example", "second01=Fat Footer", "F"));
}

} // namespace

} // namespace test_uzvExternalLinks
