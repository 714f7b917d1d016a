// The search engine appended to the index, run in node: it folds words as the index does,
// stays valid script whatever the site's texts hold, and finds entries as the header's
// settings say, with the visitor's query shown as text only.
#include "zvSearchTestSupport.h"

#include <QtCore/QJsonArray>

#include "sDVHTMLUtils.h"

namespace test_uzvSearchEngine {

using zvtest::SearchTest;

namespace {

class SearchEngine : public SearchTest {};

} // namespace

TEST_F(SearchEngine, FoldsAndSplitsWordsLikeTheIndex) {
  const QString file = WriteIndex();
  // The engine's table, letter by letter, is the index's.
  QStringList pairs;
  for (const auto& [letters, by] : SearchAccentFolds())
    for (const QChar letter : letters) pairs << QString(letter) + u'=' + by;
  QString error;
  const QJsonValue table = Eval(file, QString(),
                                "var r = []; SE_FOLDS.forEach(function(f){ f[0].split('').forEach(function(c){"
                                " r.push(c + '=' + seFold(c)); }); }); r.join('\\n')",
                                &error);
  ASSERT_TRUE(table.isString()) << error.toStdString();
  EXPECT_EQ(table.toString(), pairs.join(u'\n'));

  // Whole texts: the engine's words are the index's words.
  const QStringList texts = {"Un café crème à l'ÉCOLE, café noir!", "Cæsar's naïve façon -- mañana %FIELD% (šýžÿ)",
                             "Mug mug MUG tea/coffee_milk+sugar?", "a b cd efg"};
  QList<QPair<QString, QString>> cases;
  for (QString text : texts) cases.append(qMakePair(QString(), QString("seWords('" + text.replace('\'', "\\'") + "').join(' ')")));
  const QJsonArray words = EvalMany(file, cases, &error);
  ASSERT_EQ(words.size(), texts.size()) << error.toStdString();
  for (int i = 0; i < texts.size(); ++i)
    EXPECT_EQ(words[i].toString(), NormalizeSearchWord(*FSite, texts[i]).trimmed()) << texts[i].toStdString();
}

TEST_F(SearchEngine, SiteTextsCannotBreakTheScript) {
  const QString nasty = QString("Say \"hi\" \\ C:\\new\\x41 '</script><!-- ") + QChar(0x2028) + "end" + QChar(0x2029) + "\r\nnext\\";
  TXMLTag* bv = Para("Home0001", "BvHom001");
  // Stored as the editor stores texts: markup, with the text's own characters escaped.
  const QString html = HtmlEscape(nasty);
  FSite->WriteLocString(bv, "title", html);
  FSite->WriteLocString(bv, "text", "<p>" + html + "</p>");
  FSite->GetTopicFromUID("Home0001")->SetMETATitle(html);
  FSite->GetTopicFromUID("Home0001")->SetMETADescription(html);
  FSite->WriteLocString(FSite->GetTopicFromUID("Home0001")->XMLData()->FindTag("general"), "title", html);
  zvtest::WriteBytes(::LocaleDir() + "LCSiteMessages-en.default.txt",
                     "[General]\nSearch engine button text=Go \"now\" \\ x\\u0041 '</script>\n"
                     "Search engine no result found=None \\\n");
  FSite->FML_LoadLCFiles();
  const QString file = WriteIndex();

  QString output;
  EXPECT_EQ(zvtest::RunTool("node", {"--check", file}, &output), 0) << output.toStdString();
  const QString script = LoadTextFile(file, TDVEncoding::UTF8);
  EXPECT_FALSE(script.contains(QChar(0x2028)));
  EXPECT_FALSE(script.contains(QChar(0x2029)));
  EXPECT_FALSE(script.contains("</script>"));

  // The texts arrive as they were meant (quotes removed where the index removes them).
  const QString home = PageOf("Home0001");
  QString error;
  const QJsonArray v = EvalMany(file, {{QString(), "STR_SEARCH_BUTTON"},
                                       {QString(), "STR_NO_RESULT"},
                                       {QString(), "titlesArray[urlsArray.indexOf('" + home + "#BvHom001')]"},
                                       {QString(), "titlesArray[urlsArray.indexOf('" + home + "')]"}},
                                &error);
  ASSERT_EQ(v.size(), 4) << error.toStdString();
  EXPECT_EQ(v[0].toString(), "Go \"now\" \\ x\\u0041 '</script>");
  EXPECT_EQ(v[1].toString(), "None \\");
  const QString title = v[2].toString();
  EXPECT_TRUE(title.startsWith("Say hi \\ C:\\new\\x41 '</script><!-- end")) << title.toStdString();
  EXPECT_FALSE(title.endsWith("\\")) << title.toStdString();
  EXPECT_EQ(v[3].toString().left(10), "Say \"hi\" \\");
}

TEST_F(SearchEngine, FindsAsTheSettingsSayAndShowsTheQueryAsText) {
  const QString file = WriteIndex();
  const QString cafe = "href=\"" + PageOf("Home0001") + "#BvHom001\"";
  struct Case {
    const char* query;
    const char* setup;
    bool found;
  };
  const Case cases[] = {
      {"?req=%C3%A9cole", "", true},          // an accented word, UTF-8 in the address
      {"?req=%E9cole", "USE_UTF8=0", true},   // Latin-1 escapes without UTF-8
      {"?x=1&req=caf%C3%A9+cr%C3%A8me", "", true},
      {"?req=ecol", "", true},                // part of a word
      {"?req=ecol", "FAST_SEARCH=1", false},  // whole words only
      {"?req=cafe+nothinghere", "", true},
      {"?req=cafe+nothinghere", "ALLWORDSONLY=1", false},
      {"?req=noir", "MIN_WORD_LEN=4", false}, // too short to be searched
      {"?req=", "", false},
  };
  QList<QPair<QString, QString>> runs;
  for (const Case& c : cases) runs.append(qMakePair(QString(c.query), QString(c.setup) + ";jseSearch()"));
  const QString sea = "?req=sunset+over";
  const QString tagQuery = "?req=%3Cimg+src%3Dx+onerror%3D%22alert(1)%22%3E";
  runs.append(qMakePair(QString("?req=sunset"), QString("jseSearch()")));
  runs.append(qMakePair(QString("?req=sunset"), QString("BOLD_LINKS=1;DISPLAY_SRCH_INFO=1;jseSearch()")));
  runs.append(qMakePair(sea, QString("jseSearch()")));
  runs.append(qMakePair(tagQuery, QString("jseSearch()")));
  QString error;
  const QJsonArray out = EvalMany(file, runs, &error);
  ASSERT_EQ(out.size(), runs.size()) << error.toStdString();
  int i = 0;
  for (const Case& c : cases) {
    const QString html = out[i++].toString();
    EXPECT_EQ(html.contains(cafe), c.found) << c.query << " " << c.setup << "\n" << html.toStdString();
    EXPECT_EQ(html.contains("No result found"), !c.found) << c.query << " " << c.setup;
  }

  // Bold links and the information line.
  EXPECT_FALSE(out[i++].toString().contains("<b><a "));
  const QString bold = out[i++].toString();
  EXPECT_TRUE(bold.contains("<b><a href=\"" + ItemPageOf("Album001", 0) + "\">Sunset</a></b>")) << bold.toStdString();
  EXPECT_TRUE(bold.contains("Score:")) << bold.toStdString();
  EXPECT_TRUE(bold.contains("Words found: sunset")) << bold.toStdString();

  // Best hits first: the word in the title counts more than in the text.
  const QString ranked = out[i++].toString();
  EXPECT_LT(ranked.indexOf(">Sunset<"), ranked.indexOf(">Sunrise<")) << ranked.toStdString();

  // The query is text, in the message and in the new search field.
  const QString tagged = out[i++].toString();
  EXPECT_FALSE(tagged.contains("<img")) << tagged.toStdString();
  EXPECT_TRUE(tagged.contains("<b>&lt;img src=x onerror=&quot;alert(1)&quot;&gt;</b>")) << tagged.toStdString();
  EXPECT_TRUE(tagged.contains("value=\"&lt;img src=x onerror=&quot;alert(1)&quot;&gt;\"")) << tagged.toStdString();

  // The event flags call the page's analytics only with consent.
  const QString events =
      "var calls=[];function gtag(a,b,c){calls.push('ga:'+c.search_term);}function fbq(a,b,c){calls.push('fb:'+c.search_string);}"
      "function getCookieConsent(c){return c==='ga';}GA_EVENT_ACTIVATED=true;FBPIXEL_EVENT_ACTIVATED=true;jseSearch();calls.join()";
  const QJsonArray calls =
      EvalMany(file, {{"?req=mug", events}, {"?req=mug", "var calls=[];function gtag(){calls.push(1);}jseSearch();calls.length"}});
  ASSERT_EQ(calls.size(), 2);
  EXPECT_EQ(calls[0].toString(), "ga:mug");
  EXPECT_EQ(calls[1].toInt(-1), 0);
}

} // namespace test_uzvSearchEngine
