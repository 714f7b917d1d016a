/*
 * Checks the sitemap writer, which collects entries topic by topic and then gives them as text or
 * writes sitemap.xml and images.xml. Walk plays the part of the build: it makes a writer with a
 * fixed date and adds the topics, using the settings, mode and language the site has at that
 * moment. A changed setting therefore needs a new walk before the text is looked at. Texts are
 * compared entry by entry, and written files also go through xmllint. The last test drives the
 * same work through the build hooks, where the order is prepare, add, write.
 */
#include "uzvSitemaps.h"

#include <QtCore/QLocale>

#include "uzvPageNames.h"
#include "uzvSiteBuildHooks.h"
#include "uzvSiteFiles.h"
#include "uzvSiteFilesCommon.h"
#include "uzvTopicList.h"
#include "zvSiteFilesTestSupport.h"

namespace test_uzvSitemaps {

using zvtest::SiteFilesTest;

namespace {

const QString kHeader = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n");

class SitemapTest : public SiteFilesTest {
protected:
  // The build's walk: every topic but those under construction.
  TZvSitemapWriter Walk() {
    // The fixed date stands for today. It appears as lastmod for pages without a usable date of
    // their own, so the expected texts don't change from day to day.
    TZvSitemapWriter writer(*FSite, QDate(2026, 1, 5));
    for (TZvTopic* topic : *FSite->TopicList())
      if (!topic->GetUnderConstruction()) writer.AddTopic(*topic);
    return writer;
  }
  // The entries of a text, each without its surrounding lines.
  static QStringList Entries(const QString& text) {
    // Splitting at the opening line makes the first part the header, which mid(1) drops. Cutting
    // at the closing line removes the rest, so an entry starts with its loc line and ends with the
    // line break of its last element.
    QStringList r;
    for (QString part : text.split(QStringLiteral("  <url>\r\n")).mid(1)) {
      part.truncate(part.indexOf(QLatin1String("  </url>")));
      r << part;
    }
    return r;
  }
  // Works on a file in the output folder, so Write has to come first. Run reports a failure when
  // xmllint ends with an exit code other than 0.
  void ExpectWellFormed(const QString& name) const {
    Run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), Out(name)});
  }
  // The sitemap protocol's schema of the npm package "sitemap", when it is installed.
  static QString SitemapSchema() {
    const QString schema = qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/assets/node_modules/sitemap/schema/sitemap.xsd");
    return QFileInfo::exists(schema) ? schema : QString();
  }
  // The indent and the CRLF are part of the expected bytes, since the entries are compared as
  // whole strings.
  static QString Alt(const QString& code, const QString& url) {
    return QStringLiteral("    <xhtml:link rel=\"alternate\" hreflang=\"") + code + QStringLiteral("\" href=\"") + url +
           QStringLiteral("\" />\r\n");
  }
};

TEST_F(SitemapTest, EntriesOfAMultilingualPublishBuild) {
  zvtest::NeedPeer("xmllint");
  TZvSitemapWriter writer = Walk();
  EXPECT_TRUE(writer.SitemapText().startsWith(
      kHeader + QStringLiteral("<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\" "
                               "xmlns:xhtml=\"http://www.w3.org/1999/xhtml\">\r\n")));
  EXPECT_EQ(writer.ImageText(), QString());

  const QString site = QStringLiteral("https://www.example.com/");
  // Without mode and language GetPageFN answers for the current pass, here the English publish
  // pass that SetUp started.
  const QString about = GetPageFN(*FSite, TZvTopicRef::Of(Topic(QStringLiteral("About001"))), TZvItemRef::None());
  const QString shop = GetPageFN(*FSite, TZvTopicRef::Of(Topic(QStringLiteral("Catal001"))), TZvItemRef::None());
  ASSERT_EQ(about, QStringLiteral("about.html"));
  // Both language entries of a page carry the same list of alternates, including the one that
  // points to the entry itself.
  const QString homeAlts =
      Alt(QStringLiteral("en"), site) + Alt(QStringLiteral("de"), site + QStringLiteral("index-de.html"));
  const QString aboutAlts =
      Alt(QStringLiteral("en"), site + about) + Alt(QStringLiteral("de"), site + QStringLiteral("ueber-uns.html"));
  const QString homeValues = QStringLiteral("    <lastmod>2025-03-04</lastmod>\r\n    <priority>0.5</priority>\r\n");
  const QString aboutValues = QStringLiteral("    <lastmod>2026-01-05</lastmod>\r\n    <changefreq>weekly</changefreq>\r\n"
                                             "    <priority>0.7</priority>\r\n");
  const QString loc = QStringLiteral("    <loc>%1</loc>\r\n");
  // The home page is shortened in the main language only; the disabled French has no pages
  // and is not listed; the closed page, the draft, the link, the mega menu and both groups
  // have no entry.
  const QStringList entries = Entries(writer.SitemapText());
  // Three pages in two languages: home, about and catalogue, 3 x 2 = 6, page by page with English
  // first. The assertion stops the test before an index below could run past the end.
  ASSERT_EQ(entries.size(), 6) << writer.SitemapText().toStdString();
  EXPECT_EQ(entries[0], loc.arg(site) + homeValues + homeAlts);
  EXPECT_EQ(entries[1], loc.arg(site + QStringLiteral("index-de.html")) + homeValues + homeAlts);
  EXPECT_EQ(entries[2], loc.arg(site + about) + aboutValues + aboutAlts);
  EXPECT_EQ(entries[3], loc.arg(site + QStringLiteral("ueber-uns.html")) + aboutValues + aboutAlts);
  // The catalogue has no German name of its own, so its German address is the English one with the
  // language suffix put in. The about page does have one, hence ueber-uns.html above.
  EXPECT_EQ(entries[4],
            loc.arg(site + shop) +
                QStringLiteral("    <lastmod>2026-01-05</lastmod>\r\n    <priority>1.0</priority>\r\n") +
                Alt(QStringLiteral("en"), site + shop) +
                Alt(QStringLiteral("de"), site + zvsitefiles::InsertLangSuffix(shop, QStringLiteral("de"))));
  EXPECT_FALSE(writer.SitemapText().contains(QLatin1String("-fr.html")));

  writer.Write();
  ExpectWellFormed(QStringLiteral("sitemap.xml"));
  const QByteArray bytes = OutBytes(QStringLiteral("sitemap.xml"));
  EXPECT_TRUE(bytes.startsWith(kHeader.toUtf8()));
  // The file ends right at the closing tag, without a line break.
  EXPECT_TRUE(bytes.endsWith("  </url>\r\n</urlset>"));
  EXPECT_FALSE(OutExists(QStringLiteral("images.xml")));

  // A preview keeps the home page's file name.
  Pass(QStringLiteral("preview"));
  // The mode counts at the time of the walk, so a new writer is needed. In the publish pass the
  // same entry was the bare site address.
  EXPECT_TRUE(Entries(Walk().SitemapText()).value(0).startsWith(loc.arg(site + QStringLiteral("index.html"))));
}

TEST_F(SitemapTest, ProductsUnderTheirPublishNames) {
  FSite->SetAddProductsToSitemap(true);
  TZvTopic* shop = Topic(QStringLiteral("Catal001"));
  TXMLTag* mug = shop->Item_GetEnabledItems().value(0);
  const QString site = QStringLiteral("https://www.example.com/");
  // The expected names are asked for in publish mode in both rounds. In the preview round this
  // shows that the product's address doesn't follow the mode of the pass.
  for (const QString& mode : {QStringLiteral("publish"), QStringLiteral("preview")}) {
    SCOPED_TRACE(mode.toStdString());
    Pass(mode);
    const QString name = GetPageFN(*FSite, QStringLiteral("publish"), QStringLiteral("en"), TZvTopicRef::Of(shop), TZvItemRef::Of(mug));
    const QString de = GetPageFN(*FSite, QStringLiteral("publish"), QStringLiteral("de"), TZvTopicRef::Of(shop), TZvItemRef::Of(mug));
    ASSERT_FALSE(name.isEmpty());
    // The two names have to differ, or the alternate below could hold the English name unnoticed.
    ASSERT_NE(name, de);
    const QStringList entries = Entries(Walk().SitemapText());
    // One entry for the enabled product, right after the catalogue's two; no priority.
    ASSERT_EQ(entries.size(), 7);
    // Unlike a page, the product gets one entry, under its English name, and lists just the German
    // alternate.
    EXPECT_EQ(entries[6], QStringLiteral("    <loc>") + site + name +
                              QStringLiteral("</loc>\r\n    <lastmod>2026-01-05</lastmod>\r\n") +
                              Alt(QStringLiteral("de"), site + de));
  }
}

// Two pages of one name: the sitemap names each translation as the build writes it, the
// page namer's name in that language's pass, not the main name with the language put in.
TEST_F(SitemapTest, TranslationsUnderTheNamesTheBuildGivesThem) {
  TZvTopic* first =
      FSite->AddTopic(QStringLiteral("page"), QStringLiteral("Contact"), QStringLiteral("Contact"), false, true);
  TZvTopic* second =
      FSite->AddTopic(QStringLiteral("page"), QStringLiteral("Contact"), QStringLiteral("Contact"), false, true);
  ASSERT_TRUE(first && second);
  // Forgets the names given so far, so the walk names both pages afresh. Names depend on which
  // others are already taken, which is the very case tested here.
  ClearPageNames(*FSite);
  const TZvSitemapWriter writer = Walk();
  // The text is taken before the German pass starts, so it can't profit from names that pass gives
  // out. The walk has to foresee them.
  const QString text = writer.SitemapText();
  // The German pass that follows the walk.
  Pass(QStringLiteral("publish"), QStringLiteral("de"));
  const QString site = QStringLiteral("https://www.example.com/");
  for (TZvTopic* topic : {first, second}) {
    const QString german = GetPageFN(*FSite, TZvTopicRef::Of(topic), TZvItemRef::None());
    // Looks for the German name both as an address of its own and as an alternate, since the two
    // could differ.
    EXPECT_TRUE(text.contains(QStringLiteral("    <loc>") + site + german + QStringLiteral("</loc>")))
        << german.toStdString();
    EXPECT_TRUE(text.contains(Alt(QStringLiteral("de"), site + german))) << german.toStdString();
  }
  Pass(QStringLiteral("publish"));
  const QString main1 = GetPageFN(*FSite, TZvTopicRef::Of(first), TZvItemRef::None());
  const QString main2 = GetPageFN(*FSite, TZvTopicRef::Of(second), TZvItemRef::None());
  EXPECT_NE(main1, main2);
  // The closing tag in the search text keeps longer names out of the count. Exactly one match
  // means that the second page is listed under its own name and not twice.
  EXPECT_EQ(text.count(QStringLiteral("<loc>") + site + main2 + QStringLiteral("</loc>")), 1);
}

TEST_F(SitemapTest, PrioritiesIgnoreTheLocale) {
  // A default-constructed QLocale is a copy of the current default, kept here to be set back at
  // the end.
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  SetUserLocaleName(QStringLiteral("de-DE"));
  // German writes a decimal comma, so a locale-aware conversion would give "0,7". Negative values
  // mean no choice and give 0.5, values above 10 are held at 1.0, and the rest are tenths: 7 gives
  // 0.7.
  const struct {
    int priority;
    const char* text;
  } cases[] = {{-1, "0.5"}, {-7, "0.5"}, {0, "0.0"}, {7, "0.7"}, {10, "1.0"}, {11, "1.0"}};
  for (const auto& c : cases) EXPECT_EQ(TZvSitemapWriter::PriorityText(c.priority), QLatin1String(c.text)) << c.priority;
  Topic(QStringLiteral("Home0001"))->SetSitemapPriority(3);
  // The same rule through a whole walk: priority 3 becomes 0.3.
  EXPECT_TRUE(Walk().SitemapText().contains(QLatin1String("<priority>0.3</priority>")));
  QLocale::setDefault(saved);
}

TEST_F(SitemapTest, OneLanguageSiteFollowsTheSchema) {
  zvtest::NeedPeer("xmllint");
  FSite->SettingsArea(QStringLiteral("site.multilingual"))->WriteBool(QStringLiteral("enabled"), false);
  Pass(QStringLiteral("publish"));
  const TZvSitemapWriter writer = Walk();
  EXPECT_FALSE(writer.SitemapText().contains(QLatin1String("xhtml")));
  // The same three pages as in the multilingual test, now with one address each.
  EXPECT_EQ(writer.SitemapEntries(), 3);
  // Dates that are no dates give way to today.
  Topic(QStringLiteral("About001"))->SetUseDate(true);
  // "soon" can't be read as a date and falls back to the writer's own, 2026-01-05. "2024-2-29" is
  // a real leap day and comes out with two-digit month and day.
  Topic(QStringLiteral("About001"))->SetDate(QStringLiteral("soon"));
  Topic(QStringLiteral("Catal001"))->SetUseDate(true);
  Topic(QStringLiteral("Catal001"))->SetDate(QStringLiteral("2024-2-29"));
  const TZvSitemapWriter dated = Walk();
  EXPECT_TRUE(dated.SitemapText().contains(QLatin1String("about.html</loc>\r\n    <lastmod>2026-01-05<")));
  EXPECT_TRUE(dated.SitemapText().contains(QLatin1String("<lastmod>2024-02-29</lastmod>")));
  dated.Write();
  // Stands before the schema lookup, so the file is checked for well-formedness even where the
  // schema isn't installed.
  ExpectWellFormed(QStringLiteral("sitemap.xml"));
  const QString schema = SitemapSchema();
  if (schema.isEmpty()) ZV_PEER_MISSING() << "the sitemap schema (npm package sitemap) is not installed";
  Run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), schema, Out(QStringLiteral("sitemap.xml"))});
}

TEST_F(SitemapTest, NoSitemapWithoutEntries) {
  const struct {
    const char* name;
    const char* url;
    bool sitemap;
  } cases[] = {{"no address", "", true}, {"sitemap off", "https://www.example.com", false}};
  // Each case switches off one condition: an address is missing while the sitemap is on, or the
  // address is there and the sitemap is off.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetSiteURL(QLatin1String(c.url));
    FSite->SetUseSitemap(c.sitemap);
    // Files left by an earlier build. Writing nothing new isn't enough: Write has to remove both,
    // or the old sitemap would stay in the output.
    WriteFile(QStringLiteral("out/sitemap.xml"), "<old/>");
    WriteFile(QStringLiteral("out/images.xml"), "<old/>");
    Walk().Write();
    EXPECT_FALSE(OutExists(QStringLiteral("sitemap.xml")));
    EXPECT_FALSE(OutExists(QStringLiteral("images.xml")));
  }
}

TEST_F(SitemapTest, ImageSitemaps) {
  zvtest::NeedPeer("xmllint");
  const QString pic = AddPicture(QStringLiteral("About001"), QStringLiteral("team.jpg"), QStringLiteral("Team & friends"));
  // Both switches go on before the first walk: pictures on pages, and image sitemaps as such.
  FSite->SetSitemapImgPage(true);
  FSite->SetUseSitemapImg(true);
  const QString imagesNs = QStringLiteral(" xmlns:image=\"http://www.google.com/schemas/sitemap-image/1.1\"");

  // In their own file: an image entry for each address of the page with pictures (the
  // disabled French has none).
  TZvSitemapWriter apart = Walk();
  EXPECT_TRUE(apart.SitemapText().contains(imagesNs));
  // The sitemap declares the image namespace even though the image elements go to the other file.
  EXPECT_FALSE(apart.SitemapText().contains(QLatin1String("<image:image>")));
  EXPECT_EQ(apart.ImageEntries(), 2);
  EXPECT_TRUE(apart.ImageText().contains(QLatin1String("<image:title>Team &amp; friends</image:title>")));
  EXPECT_TRUE(apart.ImageText().contains(QLatin1String("<loc>https://www.example.com/ueber-uns.html</loc>")));
  apart.Write();
  ExpectWellFormed(QStringLiteral("sitemap.xml"));
  ExpectWellFormed(QStringLiteral("images.xml"));

  // Inside the sitemap: "images.xml" is left as it is.
  FSite->SetSitemapImgExternal(false);
  // Overwrites the images.xml of the previous step with a known text, so that both a rewrite and a
  // deletion would show below.
  WriteFile(QStringLiteral("out/images.xml"), "<old/>");
  TZvSitemapWriter inside = Walk();
  EXPECT_EQ(inside.ImageText(), QString());
  const QStringList entries = Entries(inside.SitemapText());
  ASSERT_EQ(entries.size(), 6);
  // Entries 2 and 3 are the about page in English and German. Their parts come in a fixed order:
  // priority, alternates, then images at the end.
  for (int i : {2, 3}) EXPECT_TRUE(entries[i].contains(QLatin1String("</priority>\r\n    <xhtml:link"))) << i;
  for (int i : {2, 3}) EXPECT_TRUE(entries[i].endsWith(QLatin1String("    </image:image>\r\n"))) << i;
  inside.Write();
  EXPECT_EQ(OutBytes(QStringLiteral("images.xml")), QByteArray("<old/>"));
  ExpectWellFormed(QStringLiteral("sitemap.xml"));

  // Only pictures: no "sitemap.xml"; each address lists its own language's pictures.
  SiteMediaLib(*FSite)->SetLangISO639Ext(QStringLiteral("-de"));
  SiteMediaLib(*FSite)->SetMediaAlt(pic, QStringLiteral("Unser Team"));
  SiteMediaLib(*FSite)->SetLangISO639Ext(QString());
  FSite->SetUseSitemap(false);
  TZvSitemapWriter only = Walk();
  // Pictures inside the sitemap are still chosen, but with the sitemap off there is none to hold
  // them, so they go to the separate text.
  const QStringList images = Entries(only.ImageText());
  ASSERT_EQ(images.size(), 2) << only.ImageText().toStdString();
  EXPECT_TRUE(images[0].contains(QLatin1String("<image:title>Team &amp; friends<")));
  EXPECT_TRUE(images[1].startsWith(QLatin1String("    <loc>https://www.example.com/ueber-uns.html</loc>")));
  EXPECT_TRUE(images[1].contains(QLatin1String("<image:title>Unser Team<")));
  only.Write();
  // The previous step wrote a sitemap.xml, so this Write has to delete it.
  EXPECT_FALSE(OutExists(QStringLiteral("sitemap.xml")));
  ExpectWellFormed(QStringLiteral("images.xml"));
}

TEST_F(SitemapTest, BuildSteps) {
  RegisterSiteFiles();
  // A reference to the shared hooks, not a copy: what RegisterSiteFiles filled in is visible here,
  // and the reset at the end reaches other users too.
  TZvSiteBuildHooks& hooks = SiteBuildHooks();
  ASSERT_TRUE(hooks.PrepareSitemaps && hooks.AddSitemapEntries && hooks.WriteSitemaps && hooks.GenerateHtAccess &&
              hooks.BuildRSSFeed && hooks.CopyWebsiteRobotsFilename);
  hooks.PrepareSitemaps(*FSite);
  // Unlike Walk, this loop also hands over topics under construction. The count is still six, so
  // they are left out behind the hook.
  for (TZvTopic* topic : *FSite->TopicList()) hooks.AddSitemapEntries(*FSite, *topic);
  hooks.WriteSitemaps(*FSite);
  EXPECT_EQ(OutBytes(QStringLiteral("sitemap.xml")).count("<url>"), 6);
  // A build that prepares nothing writes no entries.
  hooks.WriteSitemaps(*FSite);
  EXPECT_FALSE(OutExists(QStringLiteral("sitemap.xml")));
  // Empties the hooks, so that tests run later in the same process don't start with these
  // functions.
  hooks = TZvSiteBuildHooks();
}

} // namespace

} // namespace test_uzvSitemaps
