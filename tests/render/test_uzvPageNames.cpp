// Page names of a generation pass: file names, design addresses, external links, the cache
// and its duplicate report, and the hooks the site model calls.
#include "zvRenderTestSupport.h"

#include <QtCore/QElapsedTimer>

#include "sDVPOFile.h"
#include "zvCpuClock.h"

namespace test_uzvPageNames {

using zvtest::RenderTest;

namespace {

// One request for a page name with the name it must give. An empty topic asks for the home page by
// role, while "Home0001" asks for the same page by its uid.
struct NameCase {
  const char* mode;
  const char* lang;
  const char* topic; // uid, "" for the home page
  const char* item;  // item uid, "#n" for index page n, "" for none
  const char* expected;
};

// Turns table rows into GetPageFN calls. SetUp opens a new site for each test, so names taken in
// one test don't affect the next, whereas rows within one test share the site and its name cache.
class PageNamesTest : public RenderTest {
protected:
  // An item uid is looked up among the items of the row's own topic, so such a row needs a topic
  // uid too. "#2" becomes index page 2, and an empty item leaves the default TZvItemRef.
  QString Name(const NameCase& c) {
    TZvTopicRef t = QString::fromUtf8(c.topic).isEmpty() ? TZvTopicRef::Home() : TZvTopicRef::Of(Topic(c.topic));
    const QString item = QString::fromUtf8(c.item);
    TZvItemRef i;
    if (item.startsWith('#')) i = TZvItemRef::IndexPage(item.mid(1).toInt());
    else if (!item.isEmpty()) i = TZvItemRef::Of(Item(c.topic, item));
    // GetPageFN gets no mode or language as arguments and reads them from the site, so the pass
    // has to be started before the name is asked for. Starting a pass doesn't release the names
    // already taken.
    Pass(c.mode, c.lang);
    return GetPageFN(*FSite, t, i);
  }
  // The rows run in order on one site, so their order is part of what is expected: a name taken by
  // an earlier row changes the result of a later one.
  void Check(const std::vector<NameCase>& cases) {
    for (const NameCase& c : cases)
      EXPECT_EQ(Name(c), QString::fromUtf8(c.expected)) << c.mode << " " << c.lang << " " << c.topic << " " << c.item;
  }
};

} // namespace

// The counter goes to whoever asks later, not to a fixed page: About001 takes about-us.html, so
// About002 gets about-us2.html and About003 about-us3.html. Moving these rows changes the expected
// names.
TEST_F(PageNamesTest, PreviewNamesInRequestOrderWithCountersAndLanguages) {
  // Asked in this order, as a build does: later pages of a taken name get a counter.
  Check({
      {"preview", "en", "", "", "index.html"},
      {"preview", "en", "Home0001", "", "index.html"},
      {"preview", "de", "", "", "index-de.html"},
      {"preview", "en", "Intro001", "", "welcome-gate.html"},
      {"preview", "en", "About001", "", "about-us.html"},
      {"preview", "en", "About002", "", "about-us2.html"},
      {"preview", "en", "About003", "", "about-us3.html"},
      // The German file name equals the English one, which is taken.
      {"preview", "de", "About001", "", "about-us-de.html"},
      // Repeated requests come from the cache.
      {"preview", "en", "About002", "", "about-us2.html"},
      {"preview", "en", "Album001", "", "gallery.html"},
      {"preview", "en", "Album001", "#2", "gallery-index-2.html"},
      {"preview", "en", "Album001", "20000000000000000000000000000001", "gallery-sunset-over-sea.html"},
      {"preview", "de", "Album001", "20000000000000000000000000000001", "gallery-abendrot.html"},
      {"preview", "en", "Album001", "20000000000000000000000000000002", "gallery-photo.html"},
      {"preview", "en", "Catal001", "30000000000000000000000000000002", "shop-item.html"},
      {"preview", "en", "Catal001", "30000000000000000000000000000001", "shop-blue-mug.html"},
      // A menu group has no page of its own; a portal group has.
      {"preview", "en", "Group001", "", "consulting.html"},
      {"preview", "en", "Portal01", "", "blog.html"},
      {"preview", "en", "Extern01", "", "http://www.example.com/partner\" target=\"_blank"},
      {"preview", "en", "Secret01", "", "members-area.html"},
      {"preview", "en", "Script01", "", "contact.html"},
      {"preview", "en", "Script01", "", "contact.html"},
  });
  // Counters added to names made from titles are not reported. The report is for file names set on
  // the items themselves, as the "offer" rows of a later test show.
  EXPECT_EQ(FSite->FSEODupFilenames, "");
}

TEST_F(PageNamesTest, HomePageIndexPagesAndPublishExtensions) {
  // The home page of the fixture is a page; make the album the home page instead.
  Topic("Home0001")->XMLData()->WriteString("general.underconstruction", "1");
  // The about pages are taken out as well, so that the home role passes on to the album. It then
  // answers with index.html and index2.html instead of gallery.html and gallery-index-2.html.
  Topic("About001")->XMLData()->WriteString("general.underconstruction", "1");
  Topic("About002")->XMLData()->WriteString("general.underconstruction", "1");
  Topic("About003")->XMLData()->WriteString("general.underconstruction", "1");
  // Publishing changes the extension of some pages only: the protected page becomes
  // members-area.php and Script01 contact.php, while the album stays .html. The second Secret01
  // row checks that a repeated request keeps the extension. The language follows the page number,
  // as in index2-de.html.
  Check({
      {"publish", "en", "Album001", "", "index.html"},
      {"publish", "en", "Album001", "#2", "index2.html"},
      {"publish", "de", "Album001", "#2", "index2-de.html"},
      {"publish", "de", "Album001", "", "index-de.html"},
      {"publish", "en", "Secret01", "", "members-area.php"},
      {"publish", "en", "Secret01", "", "members-area.php"},
      {"publish", "en", "Script01", "", "contact.php"},
  });
}

TEST_F(PageNamesTest, OwnItemFileNamesAreKeptAndDuplicatesReported) {
  // A file name set on the item is used without the "gallery-" prefix of the topic. Two items
  // claim offer.html, and the later one moves to offer2.html.
  Check({
      {"preview", "en", "Album001", "20000000000000000000000000000003", "offer.html"},
      {"preview", "en", "Album001", "20000000000000000000000000000004", "offer2.html"},
      {"preview", "en", "Album001", "20000000000000000000000000000004", "offer2.html"},
  });
  // Item 4 was asked for twice but appears once, because the repeated request finds its name
  // already assigned and adds no second line.
  EXPECT_EQ(FSite->FSEODupFilenames, "\r\nThe filename offer.html is already used by another topic -> offer2.html");
  // The report and the cache have to be emptied together, otherwise old duplicates would be listed
  // for names that are free again.
  ClearPageNames(*FSite);
  EXPECT_EQ(FSite->FSEODupFilenames, "");
  EXPECT_TRUE(FSite->FPagesFNDic.isEmpty());
}

TEST_F(PageNamesTest, DesignAddressesAndPseudoPages) {
  // A design address holds the language, the topic uid and the item. Without an item, the album
  // falls back to index page 1 and About001 to the uid of an item.
  Check({
      {"design", "en", "Album001", "#3", "_design=en=Album001=3=.html"},
      {"design", "en", "Album001", "", "_design=en=Album001=1=.html"},
      {"design", "de", "About001", "", "_design=de=About001=10000000000000000000000000000003=.html"},
      // The design language is never empty.
      {"design", "", "About001", "10000000000000000000000000000003",
       "_design=en=About001=10000000000000000000000000000003=.html"},
      {"design", "en", "Extern01", "", "http://www.example.com/partner\" target=\"_blank"},
  });
  struct PseudoCase {
    const char* mode;
    const char* lang;
    int code;
    bool exportTemplate;
    const char* expected;
  };
  // Code 7 stands for a code that has no page, which gives an empty name rather than an error.
  const PseudoCase cases[] = {
      {"design", "de", ZvPfnCheckout, false, "_design=de=checkout=noitem=..html"},
      {"design", "en", ZvPfnSearch2, false, "_design=en=search2=noitem=.html"},
      {"design", "en", ZvPfnTos, false, "_design=en=tos=noitem=.html"},
      {"preview", "en", ZvPfnCheckout, false, "_checkout.html"},
      {"preview", "de", ZvPfnMessage, false, "_message-de.html"},
      {"preview", "en", ZvPfnAccounts, false, "_accounts.html"},
      {"publish", "en", ZvPfnAccounts, false, "_accounts.php"},
      {"publish", "en", ZvPfnAccounts, true, "_accounts.html"},
      {"publish", "en", 7, false, ""},
  };
  for (const PseudoCase& c : cases) {
    Pass(c.mode, c.lang);
    // Set on each row, so that the true of the export row doesn't carry over to the next. With it,
    // the accounts page keeps .html even in publish mode.
    FSite->FGP_ExportTemplate = c.exportTemplate;
    EXPECT_EQ(GetPageFN(*FSite, TZvTopicRef::Pseudo(c.code), TZvItemRef::None()), c.expected) << c.code;
  }
  // Design addresses and pseudo-pages never enter the cache.
  EXPECT_TRUE(FSite->FPagesFNDic.isEmpty());
}

TEST_F(PageNamesTest, ExternalLinksByKind) {
  struct Case {
    const char* mode;
    const char* title;
    bool newTab;
    const char* expected;
  };
  // A new-tab result contains the quote that ends the address and an unclosed target attribute. It
  // therefore fits only inside a double-quoted href, whose own closing quote then ends target.
  // Relative paths and mail addresses get no target even with the flag on.
  const Case cases[] = {
      {"preview", "./files/doc.pdf", true, "./files/doc.pdf"},
      {"design", "./files/doc.pdf", true, "http://./files/doc.pdf"},
      {"preview", "mailto:ann@example.com", true, "mailto:ann@example.com"},
      {"preview", "https://example.com", false, "https://example.com"},
      {"publish", "example.com", true, "http://example.com\" target=\"_blank"},
  };
  // The title of an external topic is its address. The same topic is renamed on each round, and
  // the result must follow the new title at once instead of repeating an earlier address.
  for (const Case& c : cases) {
    Topic("Extern01")->XMLData()->WriteString("general.title", c.title);
    FSite->SetOpenExternalLinksInNewTab(c.newTab);
    Pass(c.mode);
    EXPECT_EQ(GetPageFN(*FSite, TZvTopicRef::Of(Topic("Extern01")), TZvItemRef::None()), c.expected) << c.title;
  }
}

TEST_F(PageNamesTest, LongNamesAreCutBeforeTheCounter) {
  // 140 characters are cut to 130 and the counter is added afterwards, so the second name has 131
  // before its extension. Cutting last would remove the "2" and make both names equal.
  const QString longTitle = QString(140, 'a');
  for (const char* uid : {"About001", "About002"}) {
    Topic(uid)->XMLData()->WriteString("general.title", longTitle);
    Topic(uid)->XMLData()->WriteString("general.title-de", longTitle);
  }
  Pass("preview");
  EXPECT_EQ(GetPageFN(*FSite, TZvTopicRef::Of(Topic("About001")), TZvItemRef::None()), QString(130, 'a') + ".html");
  EXPECT_EQ(GetPageFN(*FSite, TZvTopicRef::Of(Topic("About002")), TZvItemRef::None()),
            QString(130, 'a') + "2.html");
}

TEST_F(PageNamesTest, NamingABuildsPagesGrowsLinearly) {
  // 2,000 pages of one name: every name is tested against a set, not a scan of all names.
  TXMLTag* topics = FSite->XMLData()->FindTag("site.topics");
  TXMLTag* about = Topic("About001")->XMLData();
  std::vector<std::unique_ptr<TZvTopic>> extra;
  for (int i = 0; i < 2000; ++i) {
    TXMLTag* copy = topics->AddChild("topic");
    copy->SetAttr("type", "page");
    copy->SetAttr("uid", QStringLiteral("Bulk%1").arg(i, 4, 10, QLatin1Char('0')));
    copy->WriteString("general.title", about->ReadString("general.title"));
    extra.push_back(std::make_unique<TZvTopic>(FSite.get(), copy));
  }
  Pass("preview");
  // The clock starts after the topics are built, so the limit covers the naming alone.
  zvtest::TCpuClock timer;
  QSet<QString> names;
  for (auto& t : extra) names.insert(GetPageFN(*FSite, TZvTopicRef::Of(t.get()), TZvItemRef::None()));
  // The set drops equal names, so a size of 2000 proves that no two pages share one.
  EXPECT_EQ(names.size(), 2000);
  EXPECT_LT(timer.elapsed(), 3000);
  // These topics were built on FSite and on tags in its tree, so they are released while the site
  // still exists.
  extra.clear();
}

TEST_F(PageNamesTest, PoExportNamesRealPageAddresses) {
  const QString file = PathOf("site.po");
  FSite->RW2POFile(file, false);
  TPOFile po;
  LoadPOFile(file, po, false);
  QString comments;
  // The comments of all entries are joined, since the test checks that the addresses are exported
  // and not which entry carries them.
  for (const POEntry& e : po) comments += e.extracted_comments + "\n";
  // The counter in about-us2.html shows that the export resolves names like a build does, without
  // the test starting a pass first.
  EXPECT_TRUE(comments.contains("https://www.zarvo.com/en/about-us2.html")) << comments.toStdString();
  EXPECT_TRUE(comments.contains("https://www.zarvo.com/en/gallery-sunset-over-sea.html")) << comments.toStdString();
  EXPECT_TRUE(comments.contains("https://www.zarvo.com/en/index.html")) << comments.toStdString();
}

} // namespace test_uzvPageNames
