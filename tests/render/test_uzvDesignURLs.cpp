// Design addresses read back, and the preview entry that renders the page one names.
#include "zvRenderTestSupport.h"

#include "uzvDesignURLs.h"

namespace test_uzvDesignURLs {

using zvtest::RenderTest;

namespace {
// Makes design addresses with GetPageFN, reads them back with ExplodeDesignUrl and hands some to
// GeneratePageFromDesignUrl. An address names language, topic and item, separated by equals signs,
// and the parts read must equal the references it was made from. Broken addresses must still give
// usable parts, with a log line in some cases. The last test puts its own generator in place to
// record what the preview entry asks for.
class DesignURLsTest : public RenderTest {};

// Turns the short notation of the tables into a reference: #3 is index page 3, an empty text is no
// item, and the rest is searched as a uid among the topic's items. A uid the topic does not hold
// gives None, not a failure.
TZvItemRef ItemRefOf(TZvTopic* topic, const char* item) {
  const QString s = QString::fromUtf8(item);
  if (s.startsWith('#')) return TZvItemRef::IndexPage(s.mid(1).toInt());
  if (s.isEmpty()) return TZvItemRef::None();
  for (TXMLTag* i : topic->Item_GetAllItems())
    if (i->GetAttr("uid") == s) return TZvItemRef::Of(i);
  return TZvItemRef::None();
}
} // namespace

TEST_F(DesignURLsTest, EveryDesignAddressReadsBackToItsPage) {
  struct Case {
    const char* lang;
    const char* topic;
    const char* item;
  };
  const Case cases[] = {
      {"en", "About001", "10000000000000000000000000000003"},
      {"de", "Album001", "#3"},
      {"de", "Album001", "20000000000000000000000000000002"},
      {"en", "Catal001", "#1"},
  };
  Pass("design");
  for (const Case& c : cases) {
    TZvTopic* topic = Topic(c.topic);
    const TZvItemRef item = ItemRefOf(topic, c.item);
    const QString url = GetPageFN(*FSite, "design", c.lang, TZvTopicRef::Of(topic), item);
    // The address is read in two forms: as made, and behind a host and folder with its equals
    // signs written as %3D. Both must give the same parts.
    for (const QString& address : QStringList{url, "http://127.0.0.1/x/" + QString(url).replace("=", "%3D")}) {
      const TZvDesignURLParts parts = ExplodeDesignUrl(*FSite, address);
      EXPECT_EQ(parts.lang, c.lang) << address.toStdString();
      EXPECT_EQ(parts.topic, TZvTopicRef::Of(topic)) << address.toStdString();
      EXPECT_EQ(parts.item, item) << address.toStdString();
    }
  }
  // Runs over the pseudo topics by their codes, both ends included, so it relies on the codes
  // between checkout and accounts being consecutive.
  for (int code = ZvPfnCheckout; code <= ZvPfnAccounts; ++code) {
    const QString url = GetPageFN(*FSite, "design", "de", TZvTopicRef::Pseudo(code), TZvItemRef::None());
    const TZvDesignURLParts parts = ExplodeDesignUrl(*FSite, url);
    EXPECT_EQ(parts.lang, "de");
    EXPECT_EQ(parts.topic, TZvTopicRef::Pseudo(code)) << url.toStdString();
    EXPECT_TRUE(parts.item.IsNone());
  }
  // Design addresses must not register page file names; the dictionary is still empty after all
  // the calls above.
  EXPECT_TRUE(FSite->FPagesFNDic.isEmpty());
}

TEST_F(DesignURLsTest, BrokenAddressesAreLoggedNotRaised) {
  struct Case {
    const char* url;
    const char* lang;
    bool topic;
    const char* item; // "" none, "#n" index page
    bool logged;
  };
  // A doubled equals sign does not shift the parts: the third case still reads page 3. An unknown
  // item is logged when its topic is unknown too, but not in a known topic. Of two addresses in
  // one text the last counts, and its page 0 means no item. The ui_organize_items address is
  // passed over without parts and without a log line.
  const Case cases[] = {
      {"index.html", "", false, "", true},
      {"_design=en=About001", "en", true, "", true},
      {"_design=en==Gone0001=3=.html", "en", false, "#3", false},
      {"_design=en=Gone0001=abc=.html", "en", false, "", true},
      {"_design=en=About001=nosuchitem=.html", "en", true, "", false},
      {"_design=fr=Home0001=1=.html_design=de=About001=0=.html", "de", true, "", false},
      {"x_design=en=About001=noitem=.html&ui_organize_items", "", false, "", false},
  };
  for (const Case& c : cases) {
    // Clears the log lines of the case before, which would otherwise count for this one.
    HeadlessAppServices().Reset();
    const TZvDesignURLParts parts = ExplodeDesignUrl(*FSite, c.url);
    EXPECT_EQ(parts.lang, c.lang) << c.url;
    EXPECT_EQ(parts.topic.IsTopic(), c.topic) << c.url;
    const QString item = QString::fromUtf8(c.item);
    EXPECT_EQ(parts.item, item.isEmpty() ? TZvItemRef::None() : TZvItemRef::IndexPage(item.mid(1).toInt())) << c.url;
    const bool logged = HeadlessAppServices().LogLines().join("\n").contains("ERROR in ExplodeDesignUrl(");
    EXPECT_EQ(logged, c.logged) << c.url;
  }
  // A big number is an item uid, not an index page.
  EXPECT_TRUE(ExplodeDesignUrl(*FSite, "_design=en=Album001=100001=.html").item.IsNone());
  // 100000 is the highest number taken as an index page. 100001 is looked up as a uid, and as the
  // album has no such item the result is None.
  EXPECT_EQ(ExplodeDesignUrl(*FSite, "_design=en=Album001=100000=.html").item, TZvItemRef::IndexPage(100000));
}

TEST_F(DesignURLsTest, PreviewEntrySwitchesTheLanguageAndRendersThePage) {
  QStringList asked;
  // The generator notes language, topic uid or pseudo code, and page. It holds a reference to the
  // local list asked, so it must be removed before the test ends.
  SetPageGenerator([&](TZvSite& site, const TZvTopicRef& topic, const TZvItemRef& item) {
    asked << site.FML_LangISO639 + "|" + (topic.IsTopic() ? topic.topic->GetTopicUID() : QString::number(topic.code)) +
                 "|" + QString::number(item.page);
    return QStringLiteral("/written.html");
  });
  Pass("design", "en");
  EXPECT_EQ(GeneratePageFromDesignUrl(*FSite, "_design=de=Album001=2=.html"), "/written.html");
  // The name checkout is read as pseudo topic 1, and the unknown item leaves page 0, hence de|1|0
  // in the list below.
  EXPECT_EQ(GeneratePageFromDesignUrl(*FSite, "_design=de=checkout=noitem=..html"), "/written.html");
  // No language: the site's.
  EXPECT_EQ(GeneratePageFromDesignUrl(*FSite, "nothing"), "/written.html");
  // The last entry is en again, so the German of the two calls before does not stick to later
  // ones.
  EXPECT_EQ(asked, (QStringList{"de|Album001|2", "de|1|0", "en|0|0"}));
  EXPECT_TRUE(FSite->FPagesFNDic.isEmpty());
  SetPageGenerator({});
  // Without a generator the entry returns an empty text and renders nothing.
  EXPECT_EQ(GeneratePageFromDesignUrl(*FSite, "_design=de=Album001=2=.html"), "");
}

} // namespace test_uzvDesignURLs
