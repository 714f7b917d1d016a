/*
 * Checks the XML fragments that a sitemap and an RSS feed take from a site's topics and
 * paragraphs. For the sitemap, pictures enter the media library, their uids go into paragraphs,
 * and the addresses in the resulting fragment are traced back to files on disk. For the feed, a
 * single paragraph is turned into an item and compared letter by letter. Both fragments are also
 * put into a small complete document for xmllint. Site switches and the library's language suffix
 * persist between calls, so the order of steps inside a test matters. The escaping of text is
 * tested on its own, without a site.
 */
#include "uzvFeedEntries.h"
#include "zvRenderMediaTestSupport.h"

namespace test_uzvFeedEntries {

using zvtest::RenderMediaTest;
using zvtest::ToolOutput;

namespace {

// The closing slash counts: FileOf cuts off exactly this many characters, so what remains of an
// address begins with "_media/".
const QString kSiteURL = QStringLiteral("https://www.example.com/");

class FeedEntriesTest : public RenderMediaTest {
protected:
  void SetUp() override {
    RenderMediaTest::SetUp();
    Pass(QStringLiteral("publish"));
  }
  TZvTopic* Album() const { return Topic(QStringLiteral("Album001")); }

  // The fragment passes xmllint inside a sitemap document.
  void ExpectValidSitemap(const QString& images) const {
    // The root element declares the "image" prefix, which the fragment uses without declaring it.
    // No schema is given to xmllint, so element order and content are not judged here.
    const QString doc = QStringLiteral(
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<urlset "
                            "xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\" "
                            "xmlns:image=\"http://www.google.com/schemas/sitemap-image/1.1\">\r\n  <url>\r\n"
                            "    <loc>https://www.example.com/gallery.html</loc>\r\n") +
                        images + QStringLiteral("  </url>\r\n</urlset>\r\n");
    ToolOutput(QStringLiteral("xmllint"), {QStringLiteral("--noout"), WriteFile(QStringLiteral("sitemap.xml"), doc.toUtf8())});
  }
  // The image addresses of the fragment.
  static QStringList Locs(const QString& images) {
    QStringList locs;
    // Relies on the fragment's exact layout: CRLF line ends and one address to a line, indented by
    // six spaces. 17 is the length of the indent with the opening tag, 12 that of the closing tag;
    // an address of 29 characters makes a line of 58, and 58 - 17 - 12 gives 29 again. The address
    // is returned as written, with XML escapes left in place.
    for (const QString& line : images.split(QStringLiteral("\r\n")))
      if (line.startsWith(QLatin1String("      <image:loc>")))
        locs << line.mid(17, line.size() - 17 - 12);
    return locs;
  }
  // The file an address of the published site names.
  QString FileOf(const QString& loc) const {
    // EXPECT rather than ASSERT, because googletest's ASSERT macros need a function returning
    // void.
    EXPECT_TRUE(loc.startsWith(kSiteURL)) << loc.toStdString();
    // MediaDir has to end with "_media/": those 7 characters are dropped to reach the folder
    // above, and the address brings its own "_media/..." part back.
    return FLib->MediaDir().chopped(QStringLiteral("_media/").size()) + loc.mid(kSiteURL.size());
  }
};

TEST_F(FeedEntriesTest, SitemapImagesNameTheStoredFiles) {
  // The widths 239 and 240 lie on either side of the minimum in force. Both pictures are 100 high,
  // so a limit on height would not tell them apart, and the small one has an alternative text, so
  // a missing text cannot be why it is left out.
  const QString small = AddPicture(QStringLiteral("small.jpg"), 239, 100, QStringLiteral("Too small"));
  const QString edge = AddPicture(QStringLiteral("edge.jpg"), 240, 100);
  const QString big = AddPicture(QStringLiteral("big photo.jpg"), 2000, 1000, QStringLiteral("A & B <C>"));
  // Guards the premise: if the library recorded other widths, the limit would not be tested at its
  // edge.
  ASSERT_EQ(FLib->GetMediaImgMaxWidth(small), 239);
  ASSERT_EQ(FLib->GetMediaImgMaxWidth(edge), 240);
  // The small and the accepted picture share a paragraph, which shows that pictures are judged one
  // by one and not by paragraph.
  SetPictures(QStringLiteral("Album001"), BrickVal(QStringLiteral("Album001"), QStringLiteral("BvAlb001")),
              {small, edge});
  SetPictures(QStringLiteral("Album001"), BrickVal(QStringLiteral("Album001"), QStringLiteral("BvAlb003")), {big});

  const QString images = GetSitemapImages(*Album(), kSiteURL, QString());
  ExpectValidSitemap(images);
  const QStringList locs = Locs(images);
  // Must stop the test on failure, since locs[0] and locs[1] are read below.
  ASSERT_EQ(locs.size(), 2) << images.toStdString();
  for (const QString& loc : locs) EXPECT_TRUE(QFileInfo(FileOf(loc)).isFile()) << loc.toStdString();
  // 100000 is above both widths, 240 and 2000; the sitemap has to name the same file the library
  // answers for that request.
  EXPECT_EQ(FileOf(locs[0]), FLib->GetMediaFullPath(edge, 100000, false, false));
  EXPECT_EQ(FileOf(locs[1]), FLib->GetMediaFullPath(big, 100000, false, false));
  EXPECT_TRUE(locs[1].startsWith(kSiteURL + QStringLiteral("_media/img/xlarge/")));
  // The picture without an alternative text has no title line; the other's is escaped.
  EXPECT_EQ(images, QStringLiteral("    <image:image>\r\n      <image:loc>") + locs[0] +
                        QStringLiteral("</image:loc>\r\n    </image:image>\r\n    <image:image>\r\n      <image:loc>") +
                        locs[1] +
                        QStringLiteral("</image:loc>\r\n      <image:title>A &amp; B &lt;C&gt;</image:title>\r\n"
                                       "    </image:image>\r\n"));

  // Without a minimum every stored picture counts; a uid the library does not hold never.
  FSite->SetSitemapImgMinSize(0);
  SetPictures(QStringLiteral("Album001"), BrickVal(QStringLiteral("Album001"), QStringLiteral("BvAlb002")),
              {QStringLiteral("nosuchmedia")});
  // The three are small, edge and big; the unknown uid would have made it four.
  EXPECT_EQ(Locs(GetSitemapImages(*Album(), kSiteURL, QString())).size(), 3);
}

TEST_F(FeedEntriesTest, SitemapImagesByTopicTypeAndLanguage) {
  const QString pic = AddPicture(QStringLiteral("team.jpg"), 800, 600, QStringLiteral("Our team"));
  // SetMediaAlt takes no language, so the suffix in force decides which text is written. Setting
  // it back to empty leaves "Our team" as the text without a suffix and "Unser Team" as the one
  // for "-de".
  FLib->SetLangISO639Ext(QStringLiteral("-de"));
  FLib->SetMediaAlt(pic, QStringLiteral("Unser Team"));
  FLib->SetLangISO639Ext(QString());
  // The same picture stands in a page, a catalogue and an album, so differing results come from
  // the topic type and its switch, not from the picture.
  SetPictures(QStringLiteral("About001"), BrickVal(QStringLiteral("About001"), QStringLiteral("BvAbou01")), {pic});
  SetPictures(QStringLiteral("Catal001"), BrickVal(QStringLiteral("Catal001"), QStringLiteral("BvCat001")), {pic});
  SetPictures(QStringLiteral("Album001"), BrickVal(QStringLiteral("Album001"), QStringLiteral("BvAlb001")), {pic});

  // Pages are listed only when asked; albums and catalogues unless switched off.
  EXPECT_EQ(GetSitemapImages(*Topic(QStringLiteral("About001")), kSiteURL, QString()), QString());
  FSite->SetSitemapImgPage(true);
  EXPECT_TRUE(GetSitemapImages(*Topic(QStringLiteral("About001")), kSiteURL, QString()).contains(QLatin1String("Our team")));
  EXPECT_TRUE(GetSitemapImages(*Topic(QStringLiteral("Catal001")), kSiteURL, QString()).contains(QLatin1String("Our team")));
  FSite->SetSitemapImgCatalog(false);
  EXPECT_EQ(GetSitemapImages(*Topic(QStringLiteral("Catal001")), kSiteURL, QString()), QString());
  FSite->SetSitemapImgAlbum(false);
  EXPECT_EQ(GetSitemapImages(*Album(), kSiteURL, QString()), QString());
  // The album is needed again for the language check below.
  FSite->SetSitemapImgAlbum(true);

  // Another language: its alternative texts; both suffixes are the library's former one after.
  FLib->SetLangISO639Ext(QStringLiteral("-xx"));
  // The two suffixes differ so that the last check can tell the outcomes apart: the site's "-yy"
  // is not put back but replaced by the library's "-xx".
  FSite->FML_LangISO639Ext = QStringLiteral("-yy");
  const QString de = GetSitemapImages(*Album(), kSiteURL, QStringLiteral("-de"));
  EXPECT_TRUE(de.contains(QLatin1String("<image:title>Unser Team</image:title>"))) << de.toStdString();
  EXPECT_EQ(FLib->LangISO639Ext(), QStringLiteral("-xx"));
  EXPECT_EQ(FSite->FML_LangISO639Ext, QStringLiteral("-xx"));
}

TEST_F(FeedEntriesTest, RssItems) {
  // The "&" in the site address makes the link itself need escaping.
  FSite->SettingsArea(QStringLiteral("site.host"))
      ->WriteString(QStringLiteral("remote_site"), QStringLiteral("https://www.example.com/a&b"));
  // With a field called "Name" defined but given no value, %Name% in the title becomes nothing.
  // That leaves the two spaces after "Team" in the expected item.
  FSite->SettingsArea(QStringLiteral("site.fields"))->AddChild(QStringLiteral("field"))->WriteString(
      QStringLiteral("name"), QStringLiteral("Name"));
  TZvTopic* about = Topic(QStringLiteral("About001"));
  TXMLTag* bv = BrickVal(QStringLiteral("About001"), QStringLiteral("BvAbou01"));
  bv->WriteString(QStringLiteral("title"), QStringLiteral("Team <b>%Name%</b> & \"friends\""));
  bv->WriteString(QStringLiteral("text"),
                  QStringLiteral("<p>We are:</p><ul><li>One</li><li>Two &amp; more</li></ul>"));
  // The URL comes back unescaped, so the test escapes its "&" before comparing; the item carries
  // this one link both as link and as guid.
  const QString link = about->BrickVal_GetAbsoluteURL(bv, true).replace(u'&', QStringLiteral("&amp;"));
  EXPECT_TRUE(link.startsWith(QLatin1String("https://www.example.com/a&amp;b/"))) << link.toStdString();
  const QString item = BrickVal_ToRSSItem(*about, bv);
  // List entries become "- " lines ended by a br tag that is itself escaped, as the description
  // holds HTML as text. The source's "&amp;" appears escaped once, not twice.
  EXPECT_EQ(item, QStringLiteral("<item>\r\n  <title>Team  &amp; &quot;friends&quot;</title>\r\n"
                                 "  <description>We are:- One&lt;br&gt;- Two &amp; more&lt;br&gt;</description>\r\n"
                                 "  <link>") +
                      link + QStringLiteral("</link>\r\n  <guid isPermaLink=\"true\">") + link +
                      QStringLiteral("</guid>\r\n  <category>About us</category>\r\n</item>\r\n"));
  const QString feed = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<rss version=\"2.0\"><channel>"
                                      "<title>t</title><link>https://www.example.com/</link><description>d</description>\r\n") +
                       item + QStringLiteral("</channel></rss>\r\n");
  ToolOutput(QStringLiteral("xmllint"), {QStringLiteral("--noout"), WriteFile(QStringLiteral("rss.xml"), feed.toUtf8())});

  // No item without a text, or for a hidden paragraph.
  bv->WriteString(QStringLiteral("generatedmode"), QStringLiteral("hidden"));
  EXPECT_EQ(BrickVal_ToRSSItem(*about, bv), QString());
  // Made visible again first, so that the empty result below can only come from the blank text.
  bv->WriteString(QStringLiteral("generatedmode"), QStringLiteral("visible"));
  EXPECT_FALSE(BrickVal_ToRSSItem(*about, bv).isEmpty());
  bv->WriteString(QStringLiteral("text"), QStringLiteral("  "));
  EXPECT_EQ(BrickVal_ToRSSItem(*about, bv), QString());
}

TEST(XmlEscape, DropsWhatAnXmlDocumentCannotHold) {
  // The two UTF-16 halves of one character beyond U+FFFF, used below both as a pair and apart.
  const QChar high = QChar::highSurrogate(0x1F600), low = QChar::lowSurrogate(0x1F600);
  struct Case {
    const char* name;
    // In the control character row the literal is split after \x08 because "b" is a hex digit and
    // would otherwise be read as part of the escape.
    QString text, escaped;
  } cases[] = {
      {"markup", QStringLiteral("A & B <C> \"q\" 'a'"), QStringLiteral("A &amp; B &lt;C&gt; &quot;q&quot; &apos;a&apos;")},
      {"tab, line feed and carriage return stay", QStringLiteral("a\tb\nc\rd"), QStringLiteral("a\tb\nc\rd")},
      {"other control characters go", QString(QChar(0)) + QStringLiteral("a\x01\x08" "b\x0B\x0C\x1F<"), QStringLiteral("ab&lt;")},
      {"non-characters go", QStringLiteral("a") + QChar(0xFFFE) + QChar(0xFFFF) + QStringLiteral("b"), QStringLiteral("ab")},
      {"a pair stays, a lone half goes", QString(high) + low + u'x' + high + u'y' + low,
       QString(high) + low + QStringLiteral("xy")},
      {"other characters stay", QStringLiteral(u"caf\u00e9 \u00a0\u20ac\x7f"), QStringLiteral(u"caf\u00e9 \u00a0\u20ac\x7f")},
      {"empty", QString(), QString()},
  };
  for (const Case& c : cases) EXPECT_EQ(XmlEscape(c.text), c.escaped) << c.name;
}

TEST_F(FeedEntriesTest, ControlCharactersNeverReachTheFeedOrTheSitemap) {
  // Texts pasted from elsewhere may hold control characters: both documents stay well-formed.
  const QString pic = AddPicture(QStringLiteral("pasted.jpg"), 800, 600, QStringLiteral("Bell\x07 and\x0B tab"));
  SetPictures(QStringLiteral("Album001"), BrickVal(QStringLiteral("Album001"), QStringLiteral("BvAlb001")), {pic});
  const QString images = GetSitemapImages(*Album(), kSiteURL, QString());
  // The characters vanish without a space in their place, so each gap keeps its single space.
  EXPECT_TRUE(images.contains(QLatin1String("<image:title>Bell and tab</image:title>"))) << images.toStdString();
  ExpectValidSitemap(images);

  TZvTopic* about = Topic(QStringLiteral("About001"));
  TXMLTag* bv = BrickVal(QStringLiteral("About001"), QStringLiteral("BvAbou01"));
  // Title and text are both tried, since the text also loses its HTML tags on the way and the
  // title must come out just as clear of control characters.
  bv->WriteString(QStringLiteral("title"), QStringLiteral("Ti\x01tle\x1B"));
  bv->WriteString(QStringLiteral("text"), QStringLiteral("<p>Te\x02xt\x0C here</p>"));
  const QString item = BrickVal_ToRSSItem(*about, bv);
  EXPECT_TRUE(item.contains(QLatin1String("<title>Title</title>"))) << item.toStdString();
  EXPECT_TRUE(item.contains(QLatin1String("<description>Text here</description>"))) << item.toStdString();
  const QString feed = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<rss version=\"2.0\"><channel>"
                                      "<title>t</title><link>https://www.example.com/</link><description>d</description>\r\n") +
                       item + QStringLiteral("</channel></rss>\r\n");
  ToolOutput(QStringLiteral("xmllint"), {QStringLiteral("--noout"), WriteFile(QStringLiteral("rss.xml"), feed.toUtf8())});
}

} // namespace

} // namespace test_uzvFeedEntries
