// The search index: the word normalisation and its filter, the small text steps, and the
// index script of a fixture site read back in node.
#include "zvSearchTestSupport.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

namespace test_uzvSearchIndex {

using zvtest::SearchTest;

namespace {

class SearchIndex : public SearchTest {
protected:
  struct Entry {
    QString url, title, desc, name;
  };
  // The entries of the index script, read in node.
  std::vector<Entry> Entries(const QString& file) {
    QString error;
    const QJsonValue v = Eval(file, QString(),
                              "[namesArray.length, urlsArray.length, titlesArray.length, descArray.length, linksCount, "
                              "sublinksArray.length].join(',') === [linksCount,linksCount,linksCount,linksCount,linksCount,"
                              "linksCount].join(',') ? urlsArray.map(function(u,k){return [u,titlesArray[k],descArray[k],"
                              "namesArray[k]];}) : 'arrays differ'",
                              &error);
    EXPECT_TRUE(v.isArray()) << error.toStdString();
    std::vector<Entry> r;
    for (const QJsonValue& e : v.toArray()) {
      const QJsonArray a = e.toArray();
      r.push_back({a[0].toString(), a[1].toString(), a[2].toString(), a[3].toString()});
    }
    return r;
  }
  static const Entry* Find(const std::vector<Entry>& entries, const QString& url) {
    for (const Entry& e : entries)
      if (e.url == url) return &e;
    return nullptr;
  }
  static bool AnyContains(const std::vector<Entry>& entries, const QString& text) {
    for (const Entry& e : entries)
      if (e.url.contains(text) || e.title.contains(text) || e.desc.contains(text) || e.name.contains(text)) return true;
    return false;
  }
};

} // namespace

TEST_F(SearchIndex, NormalisesWordsAsTheTablesSay) {
  struct Case {
    const char* lang;
    const char* minLen;
    QString text;
    QString expected;
  };
  const Case cases[] = {
      {"fr", "2", "Les produits pour vous", " produits "},
      {"en", "2", "Les produits pour vous", " les produits pour vous "},
      {"en", "3", "the cat sat upon tall dogs", " upon tall dogs "},
      {"en", "2", "École école", " École ecole "},
      {"en", "2", "Mug mug MUG tea mug", " mug tea "},
      {"en", "2", "Call %PHONE% now or %later", " call now later "},
      {"en", "2", "", ""},
      {"en", "2", "co\r\n-operate well--known", " cooperate well known "},
      {"en", "2", "Cæsar naïve à la façon mañana šýžÿ",
       " caesar naive facon manana syzy "},
      {"en", "2", "a*b\\c[d]e{f}g:h/i_j+k!l?m.n\"o|p;q,r#s&t)u(v\rw\nx", " "},
      {"en", "x", "ab abc", " abc "},
  };
  for (const Case& c : cases) {
    FSite->FML_LangISO639 = QLatin1String(c.lang);
    FSite->SetSE_MinWordLen(QLatin1String(c.minLen));
    EXPECT_EQ(NormalizeSearchWord(*FSite, c.text), c.expected) << c.text.toStdString();
  }
  FSite->FML_LangISO639 = QStringLiteral("en");
  FSite->SetSE_MinWordLen(QStringLiteral("2"));
  // The filter alone: spaces at both ends, short and repeated words out.
  EXPECT_EQ(FilterSearchWords(*FSite, "  to  be or not to be  questions "), " not questions ");
  EXPECT_EQ(FilterSearchWords(*FSite, " ab "), " ");
}

TEST_F(SearchIndex, ClipsTrimsAndRemovesFields) {
  EXPECT_EQ(ClipSearchText("Say \"hi\"", 150), "Say \\\"hi\\\"");
  EXPECT_EQ(ClipSearchText("abcdef", 6), "abcdef");
  EXPECT_EQ(ClipSearchText("abcdefg", 6), "abcdef...");
  EXPECT_EQ(ClipSearchText("abcde\"", 6), "abcde\\...");
  EXPECT_EQ(TrimTrailingBackslashes("abcde\\\\"), "abcde");
  EXPECT_EQ(TrimTrailingBackslashes("a\\b"), "a\\b");
  EXPECT_EQ(TrimTrailingBackslashes("\\"), "");
  QString s = "Call %PHONE% or %OTHER%, %PHONE%";
  RemoveScriptFields(*FSite, s);
  EXPECT_EQ(s, "Call  or %OTHER%, ");
}

TEST_F(SearchIndex, FixtureSiteIndex) {
  const auto entries = Entries(WriteIndex());
  const QString home = PageOf("Home0001");

  // The topic entry: meta title, description words and the meta description without quotes,
  // the topic title without quotes.
  const Entry* topic = Find(entries, home);
  ASSERT_TRUE(topic);
  EXPECT_EQ(topic->title, "Welcome home");
  EXPECT_EQ(topic->desc, "les produits qualite pour vous Our best shop");
  EXPECT_EQ(topic->name, "Home page");

  // Paragraphs: searchable words, title or the start of the text, fields removed.
  const Entry* cafe = Find(entries, home + "#BvHom001");
  ASSERT_TRUE(cafe);
  EXPECT_EQ(cafe->title, "Café crème");
  EXPECT_EQ(cafe->desc, "&");
  EXPECT_EQ(cafe->name, " cafe creme l'ecole noir ");
  const Entry* untitled = Find(entries, home + "#BvHom002");
  ASSERT_TRUE(untitled);
  EXPECT_EQ(untitled->title, "A paragraph without a title whose text is long eno...");
  const Entry* call = Find(entries, home + "#BvHom005");
  ASSERT_TRUE(call);
  EXPECT_EQ(call->name, " call today ");
  EXPECT_FALSE(Find(entries, home + "#BvHom006")) << "a title without text";

  // Hidden and draft paragraphs, and the topics the search leaves out.
  for (const char* word : {"hiddenword", "draftword", "protectedword", "constructionword", "unlistedword", "partner",
                           "services"})
    EXPECT_FALSE(AnyContains(entries, QString::fromLatin1(word))) << word;

  // A page without title on a nameless site: no topic entry, its paragraph is listed.
  const QString nameless = PageOf("Untitle1");
  EXPECT_FALSE(Find(entries, nameless));
  ASSERT_TRUE(Find(entries, nameless + "#BvUnt001"));

  // Catalogue items: their own pages, the summary's words first unless it is a sample text.
  const Entry* blue = Find(entries, ItemPageOf("Shop0001", 0));
  ASSERT_TRUE(blue);
  EXPECT_EQ(blue->name, " handmade provence ceramic ");
  const Entry* red = Find(entries, ItemPageOf("Shop0001", 1));
  ASSERT_TRUE(red);
  EXPECT_EQ(red->name, " clay ");
  EXPECT_NE(ItemPageOf("Shop0001", 0), ItemPageOf("Shop0001", 1));

  // Albums: item pages with two items or more, the topic's page with one.
  ASSERT_TRUE(Find(entries, ItemPageOf("Album001", 0)));
  ASSERT_TRUE(Find(entries, ItemPageOf("Album001", 1)));
  EXPECT_EQ(Find(entries, ItemPageOf("Album001", 1))->title, "Sunrise");
  const QString single = PageOf("Album002");
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                          [&](const Entry& e) { return e.url == single && e.title == "Lighthouse" && e.desc == "&"; }),
            1);

  // With a site name the nameless page gets its entry under that name.
  FSite->SetName("My \"little\" site");
  const auto named = Entries(WriteIndex());
  const Entry* withName = Find(named, nameless);
  ASSERT_TRUE(withName);
  EXPECT_EQ(withName->title, "My \"little\" site");
}

TEST_F(SearchIndex, HeaderSettingsAndEmptySite) {
  FSite->SetSE_MinWordLen("3");
  FSite->SetSE_BoldLinks(true);
  FSite->SetSE_AllWordsOnly(true);
  FSite->SetGoogleAnalyticsCode("G-TEST");
  FSite->SetUseGoogleAnalytics_SE_Events(true);
  const QString header = BuildSearchIndexHeader(*FSite, true);
  const QStringList lines = header.split("\r\n");
  ASSERT_GE(lines.size(), 23);
  EXPECT_EQ(lines[0], "STR_SEARCH_QUERY_MSG = \"Results of your search for\";");
  EXPECT_EQ(lines[1], "STR_NO_RESULT = \"No result found\";");
  EXPECT_EQ(lines[2], "STR_SEARCH_BUTTON = \"Search\";");
  EXPECT_EQ(lines[4], "FBPIXEL_EVENT_ACTIVATED = false;");
  EXPECT_EQ(lines[5], "GA_EVENT_ACTIVATED = true;");
  EXPECT_EQ(lines[8], "MIN_WORD_LEN = 3;");
  EXPECT_EQ(lines[10], "USE_UTF8 = 1;");
  EXPECT_EQ(lines[11], "REMOVE_ACCENTS = 1;");
  EXPECT_EQ(lines[12], "BOLD_LINKS = 1;");
  EXPECT_EQ(lines[13], "ONLINE_WEBSITE = 1;");
  EXPECT_EQ(lines[14], "ALLWORDSONLY = 1;");
  EXPECT_EQ(lines[15], "FAST_SEARCH = 0;");
  EXPECT_TRUE(lines[16].startsWith("namesArray = new Array(\""));

  // A site without searchable content.
  auto blank = NewSite();
  blank->SetMode("publish");
  blank->SetFMLVars("en", false);
  const QString empty = BuildSearchIndexHeader(*blank, false);
  for (const char* line : {"namesArray = new Array();\r\n", "urlsArray = new Array();\r\n", "titlesArray = new Array();\r\n",
                           "descArray = new Array();\r\n", "sublinksArray = new Array(0);\r\n", "var linksCount = 0;\r\n",
                           "ONLINE_WEBSITE = 0;\r\n"})
    EXPECT_TRUE(empty.contains(QLatin1String(line))) << line;
  EXPECT_TRUE(empty.endsWith("var linksCount = 0;\r\n"));
}

TEST_F(SearchIndex, WritesPerLanguageAndOnlyWithTheEngine) {
  const QString file = WriteIndex();
  EXPECT_TRUE(file.endsWith("_scripts/search/search.js"));
  const QString text = LoadTextFile(file, TDVEncoding::UTF8);
  EXPECT_TRUE(text.startsWith("STR_SEARCH_QUERY_MSG = "));
  EXPECT_TRUE(text.contains("function jseSearch()"));

  // A sub-language's file carries its suffix.
  FSite->FML_LangISO639Ext = "-de";
  EXPECT_TRUE(GenerateSearchEngineFiles(*FSite, false));
  EXPECT_TRUE(QFileInfo::exists(FSite->DirOutput() + "_scripts/search/search-de.js"));
  FSite->FML_LangISO639Ext.clear();

  // Without the engine template nothing is written and the former script stays.
  ASSERT_TRUE(QFile::remove(SearchDir() + "search.js"));
  FSite->SetName("Changed");
  EXPECT_FALSE(GenerateSearchEngineFiles(*FSite, false));
  EXPECT_EQ(LoadTextFile(file, TDVEncoding::UTF8), text);
}

} // namespace test_uzvSearchIndex
