// Search and replace over stored texts: the matching rules on HTML values, and the run over
// the checked topics and the terms page in every language of the site.
#include "uzvSite.h"
#include "uzvTextSearch.h"
#include "zvTopicTestSupport.h"

namespace test_uzvTextSearch {

namespace {

TEST(SearchReplaceMatching, TextRunsOnly) {
  struct Case {
    const char* html;
    const char* find;
    const char* by;
    bool caseSensitive, wholeWord;
    const char* expected;
    int count;
  };
  const Case cases[] = {
      // Comma, blank and hyphen separate words; letters inside words do not.
      {"art, party and smart-art", "art", "ART", true, true, "ART, party and smart-ART", 2},
      {"art, party and smart-art", "art", "X", true, false, "X, pXy and smX-X", 4},
      // Only ASCII letters fold.
      {"été ÉTÉ", "ÉTÉ", "x", false, true, "été x", 1},
      {"Cat CAT cat", "cat", "dog", false, true, "dog dog dog", 3},
      {"Cat CAT cat", "cat", "dog", true, true, "Cat CAT dog", 1},
      // Accented letters separate words.
      {"caféart", "art", "x", true, true, "caféx", 1},
      // Tags stay as they are; each text run is matched on its own.
      {"<b>b</b>", "b", "i", true, true, "<b>i</b>", 1},
      {"<a title=\"cat\" href=\"cat.html\">cat</a>", "cat", "dog", true, true, "<a title=\"cat\" href=\"cat.html\">dog</a>", 1},
      {"ca<b>t</b>", "cat", "dog", true, false, "ca<b>t</b>", 0},
      // Entities are the characters they stand for.
      {"Tom &amp; Jerry &lt;3", "amp", "x", true, false, "Tom &amp; Jerry &lt;3", 0},
      {"Tom &amp; Jerry &lt;3", "lt", "x", true, false, "Tom &amp; Jerry &lt;3", 0},
      {"Tom &amp; Jerry", "&", "and", true, true, "Tom and Jerry", 1},
      {"a&nbsp;cat", "cat", "dog", true, true, "a&nbsp;dog", 1},
      {"R&#38;D", "R&D", "RD", true, true, "RD", 1},
      // Scans resume after a match; an empty search matches nothing.
      {"aaaa", "aa", "b", true, false, "bb", 2},
      {"text", "", "x", true, false, "text", 0},
      {"1 > 0 cat", "cat", "dog", true, true, "1 > 0 dog", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.html);
    const TZvTextMatchOptions o{c.caseSensitive, c.wholeWord};
    const QString html = QString::fromUtf8(c.html), find = QString::fromUtf8(c.find);
    EXPECT_EQ(CountHtmlTextMatches(html, find, o), c.count);
    int n = -1;
    EXPECT_EQ(ReplaceHtmlTextMatches(html, find, QString::fromUtf8(c.by), o, &n), QString::fromUtf8(c.expected));
    EXPECT_EQ(n, c.count);
  }
}

class SearchReplaceRun : public zvtest::TopicTest {
protected:
  static QString Item(const QString& uid, const QString& title, const QString& text, const QString& extra = {}) {
    return QString("<item uid=\"%1\"><brickvals><brickval uid=\"b%1\"><title>%2</title><text>%3</text></brickval>"
                   "</brickvals>%4</item>")
        .arg(uid, TXMLTag::EncodeXMLEntities(title), TXMLTag::EncodeXMLEntities(text), extra);
  }
  void Open(bool multilingual) {
    const QString topics =
        QString("<topic type=\"page\" uid=\"home\"><general><index>0</index><name>Home</name><title>Sun&lt;br&gt;art</title>"
                "<title-fr>art fr</title-fr><title-de>art de</title-de></general><data><items>") +
        Item("i1", "art", "<p>art &amp; craft</p>", "<shopinfo><summary>art</summary></shopinfo>") +
        "</items></data></topic>"
        "<topic type=\"catalogue\" uid=\"shop\"><general><index>1</index><name>Shop</name></general><data><items>" +
        Item("i2", "x", "y", "<shopinfo><summary>art</summary><summary-fr>art</summary-fr></shopinfo>") +
        "</items></data></topic>"
        "<topic type=\"group\" uid=\"blog\"><general><index>2</index><name>Blog</name><grouptype>article</grouptype>"
        "</general></topic>"
        "<topic type=\"external\" uid=\"ext\"><general><index>3</index><name>Ext</name></general></topic>";
    FSite = OpenSiteWithTopics(topics, {}, multilingual ? "multi" : "single");
    TXMLTag* langs = FSite->XMLData()->FindTag("site.multilingual.languages", true);
    langs->AddChild("fr");
    langs->AddChild("de");
    FSite->XMLData()->FindTag("site.multilingual", true)->WriteBool("enabled", multilingual);
    FSite->XMLData()->WriteString("site.tos.text", "Our art policy");
  }
  TZvTopic* T(const QString& uid) const { return TopicByUid(*FSite, uid); }
  std::unique_ptr<TZvSite> FSite;
};

TEST_F(SearchReplaceRun, TargetsAndTheirCheckedState) {
  Open(false);
  TZvSearchReplace withTopic(*FSite, T("shop"));
  QStringList captions;
  for (const TZvSearchTarget& t : withTopic.Targets()) captions << t.Caption + (t.Checked ? "*" : "");
  // Article groups and external links are no targets; the terms page ends the list.
  EXPECT_EQ(captions, (QStringList{"Home (Sun art)", "Shop*", FSite->GetSiteTermsLabel()}));
  TZvSearchReplace none(*FSite, nullptr);
  EXPECT_TRUE(none.Targets().last().Checked);
  EXPECT_FALSE(none.Targets().first().Checked);
}

TEST_F(SearchReplaceRun, EveryLanguageVariantOfTheSearchedKeys) {
  Open(true);
  TZvSearchReplace run(*FSite, T("home"));
  EXPECT_EQ(run.KeyVariants("general.title"), (QStringList{"general.title", "general.title-fr", "general.title-de"}));
  run.Run("{art}", "ART", {true, true});
  // Title (main, fr, de), paragraph title and text; the page's product summary is not searched.
  EXPECT_EQ(run.TotalReplaced(), 5);
  EXPECT_TRUE(run.ReloadTopic());
  TXMLTag* general = T("home")->XMLData()->FindTag("general");
  EXPECT_EQ(general->ReadString("title"), "Sun<br>ART");
  EXPECT_EQ(general->ReadString("title-fr"), "ART fr");
  EXPECT_EQ(general->ReadString("title-de"), "ART de");
  TXMLTag* item = T("home")->Item_GetAllItems().first();
  EXPECT_EQ(item->ReadString("brickvals.brickval.text"), "<p>ART &amp; craft</p>");
  EXPECT_EQ(item->ReadString("shopinfo.summary"), "art");
  EXPECT_EQ(FSite->XMLData()->ReadString("site.tos.text"), "Our art policy");
}

TEST_F(SearchReplaceRun, CatalogueSummariesAndTheTermsPage) {
  Open(true);
  TZvSearchReplace run(*FSite, T("home"));
  for (int i = 0; i < run.Targets().size(); ++i) run.SetChecked(i, run.Targets().at(i).Topic != T("home"));
  run.Run("art", "ART", {false, true});
  // The catalogue's summary in both languages, and the terms text.
  EXPECT_EQ(run.TotalReplaced(), 3);
  EXPECT_FALSE(run.ReloadTopic());
  TXMLTag* item = T("shop")->Item_GetAllItems().first();
  EXPECT_EQ(item->ReadString("shopinfo.summary"), "ART");
  EXPECT_EQ(item->ReadString("shopinfo.summary-fr"), "ART");
  EXPECT_EQ(FSite->XMLData()->ReadString("site.tos.text"), "Our ART policy");
  // Nothing left to replace: no count, nothing marked for reload.
  run.Run("art", "ART", {true, true});
  EXPECT_EQ(run.TotalReplaced(), 0);
}

} // namespace

} // namespace test_uzvTextSearch
