/*
 * Turns topics and paragraphs into the script arrays that the browser-side search reads, and joins
 * them with the search engine into one file. BuildSearchIndexHeader walks the topic list and lets
 * AddTopicEntries append to a single TIndexArrays, whose four strings are printed after the
 * settings; GenerateSearchEngineFiles puts the engine behind that header. Text meant for matching
 * passes through NormalizeSearchWord and FilterSearchWords, while titles are only stripped or
 * clipped. Escaping comes last, in TIndexArrays::Add, so callers hand over raw text. The French
 * word list and the file name follow the site's current language fields, which must be set before
 * the call.
 */
#include "uzvSearchIndex.h"

#include <QtCore/QDir>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvFolders.h"
#include "uzvPageGen.h"
#include "uzvPageNames.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvTopicPropsLocal.h"
#include "uzvPageUids.h"

namespace {

// Characters that become a space, in the order they are replaced (":" twice, as stored).
const char16_t kSpaceChars[] = u"*\\[]{}:/_+!?:.\"|;,%#&)(\r\n";

// These have three letters or more, so the default minimum length of 2 would let them through;
// shorter words such as "le" or "et" fall to the length test and need no row here.
const char* const kFrenchShortWords[] = {"les", "une", "des", "vos", "votre", "vous", "nous", "par",
                                         "ils", "leur", "pour", "mais", "donc", "que", "qui"};

QString Plain(const QString& html) { return HtmlToText(html); }

QString NoQuotes(QString s) { return s.remove(QLatin1Char('"')); }

// The text as the body of a double-quoted script string; the line and paragraph separators
// are dropped.
QString ScriptString(QString s) {
  // JavaScript engines before ES2019 treat these two characters as line ends inside a string
  // literal, so one left in would break the whole index script.
  s.remove(QChar(0x2028));
  s.remove(QChar(0x2029));
  return EscapeJSString(s, QStringLiteral(" "));
}

// An interface text in a script string; line breaks become "<br>".
QString ScriptText(QString s) {
  s.remove(QChar(0x2028));
  s.remove(QChar(0x2029));
  return EscapeJSString(s, QStringLiteral("<br>"));
}

// Collects the four arrays as script text. Entry k of each string belongs to the same search
// result, so they may grow only together through Add; n counts the entries and later becomes
// linksCount.
struct TIndexArrays {
  QString names, urls, titles, descs;
  int n = 0;
  // Values are raw texts; each is written escaped between double quotes.
  void Add(const QString& url, const QString& title, const QString& desc, const QString& name) {
    // The separator goes in front of every entry but the first, which leaves no comma at the end
    // of the array.
    if (n > 0) {
      const QString sep = QStringLiteral(",") + kCrLf;
      urls += sep;
      titles += sep;
      descs += sep;
      names += sep;
    }
    ++n;
    urls += u'"' + ScriptString(url) + u'"';
    titles += u'"' + ScriptString(title) + u'"';
    descs += u'"' + ScriptString(desc) + u'"';
    names += u'"' + ScriptString(name) + u'"';
  }
};

// A clipped title written back as raw text: the quotes ClipSearchText escaped are plain
// quotes again (the array writer escapes every entry).
QString ClippedTitle(const QString& title) {
  // The limit of 150 is measured with the quotes escaped, so each quote counts twice: a title of
  // 149 characters with two quotes counts as 151 and is cut.
  QString t = TrimTrailingBackslashes(ClipSearchText(title, 150));
  t.replace(QStringLiteral("\\\""), QStringLiteral("\""));
  return t;
}

// Appends one entry for the topic itself, then one per visible paragraph of its enabled items. The
// two kinds fill the arrays differently: a topic entry has its words and meta description in descs
// and its plain title in names, while a paragraph entry has "&" in descs and its searchable words
// in names.
void AddTopicEntries(TZvSite& site, TZvTopic& topic, TIndexArrays& arrays) {
  const QString type = topic.GetType();
  const QString pageFile = GetPageFN(site, TZvTopicRef::Of(&topic), TZvItemRef::None());
  QString title = Plain(topic.GetMETATitle());
  // A topic without a meta title is listed under the site's name. If that is empty too, the topic
  // gets no entry of its own, but its paragraphs are still indexed below.
  if (title.isEmpty()) title = Plain(site.GetName());
  if (!title.isEmpty()) {
    QString words;
    if (TXMLTag* general = topic.XMLData()->FindTag(QStringLiteral("general"))) {
      const QString desc = Plain(site.ReadLocString(general, QStringLiteral("description"), QString()));
      words = NoQuotes(NormalizeSearchWord(site, desc).trimmed());
    }
    // The meta description loses its quotes before it is clipped, so that no escape of the
    // clip stays behind in the entry.
    const QString meta = ClipSearchText(NoQuotes(Plain(topic.GetMETADescription())), 150);
    const QString desc = NoQuotes(TrimTrailingBackslashes(QString(words + u' ' + meta).trimmed()));
    arrays.Add(pageFile, ClippedTitle(title), desc, NoQuotes(Plain(topic.GetTopicTitle())));
  }

  const bool itemPages = type == QLatin1String("catalogue") || type == QLatin1String("album");
  const TXMLTags items = topic.Item_GetEnabledItems();
  for (TXMLTag* item : items) {
    for (TXMLTag* bv : topic.Item_GetBrickVals(item, -1)) {
      const QString mode = site.ReadLocString(bv, QStringLiteral("generatedmode"), QStringLiteral("visible"));
      if (mode == QLatin1String("hidden") || mode == QLatin1String("notgenerated")) continue;
      QString text = Plain(site.ReadLocString(bv, QStringLiteral("text"), QString()).trimmed());
      // Site fields go out here, before the first 50 characters may be taken as a title: titles do
      // not pass through NormalizeSearchWord, so nothing later would remove a placeholder from
      // them.
      RemoveScriptFields(site, text);
      text = NoQuotes(text);
      QString ptitle = Plain(site.ReadLocString(bv, QStringLiteral("title"), QString()).trimmed());
      RemoveScriptFields(site, ptitle);
      ptitle = NoQuotes(ptitle);
      // The dots are added even when the text is shorter than 50 characters, so "Opening hours"
      // gives "Opening hours...". As this runs before the shop summary and picture texts are
      // added, a paragraph that has only those stays without a title and is skipped below.
      if (ptitle.isEmpty() && !text.isEmpty()) ptitle = text.left(50) + QStringLiteral("...");

      if (type == QLatin1String("catalogue") && item->FindTag(QStringLiteral("shopinfo"))) {
        QString summary = Plain(site.ReadLocString(item, QStringLiteral("shopinfo.summary"), QString()));
        // A summary still holding the sample text is ignored. The rest is put in front of the text
        // of every paragraph of the item; words it shares with the text are merged when the whole
        // is normalised again in the Add call.
        summary = IsSampleText(summary) ? QString() : NormalizeSearchWord(site, summary).trimmed();
        if (!summary.isEmpty()) text = text.isEmpty() ? summary : summary + u' ' + text;
      }

      // Alternative texts make a picture findable by its description. They count only while the
      // paragraph's picture field is in use, and a site without a media library simply adds none.
      if (TZvTopic::BrickVal_GetFieldUsed(bv, QStringLiteral("picture"), false) && topic.BrickVal_GetPicCount(bv) > 0) {
        QString alts;
        if (IZvSiteMediaLib* ml = site.MediaLib()) {
          const int count = topic.BrickVal_GetPicCount(bv);
          for (int i = 0; i < count; ++i) alts += u' ' + ml->GetMediaAlt(topic.BrickVal_GetPicUID(bv, i));
        }
        alts = Plain(alts.trimmed());
        if (!alts.isEmpty()) {
          RemoveScriptFields(site, alts);
          alts.replace(QLatin1Char('"'), QLatin1Char(' '));
          text = text.isEmpty() ? alts : text + u' ' + alts;
        }
      }

      if (ptitle.isEmpty() || text.isEmpty()) continue;
      QString url;
      // Catalogue and album paragraphs link to the page of their item when at least two items are
      // enabled; with a single one they link to the topic page. Other topics link to the
      // paragraph's anchor on the topic page, in the form page#uid.
      if (itemPages)
        url = TrimTrailingBackslashes(items.size() >= 2 ? GetPageFN(site, TZvTopicRef::Of(&topic), TZvItemRef::Of(item))
                                                        : pageFile);
      else
        url = pageFile + u'#' + PageUid(topic.BrickVal_GetUId(bv));
      arrays.Add(url, NoQuotes(TrimTrailingBackslashes(ptitle)), QStringLiteral("&"),
                 NoQuotes(TrimTrailingBackslashes(NormalizeSearchWord(site, text))));
    }
  }
}

} // namespace

void RemoveScriptFields(const TZvSite& site, QString& s) { zvprops::SiteRemoveScriptFields(&site, s); }

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. It lists small letters because it is applied after lower-casing. The "æ" row yields two
// letters and so lengthens a word before its length is tested.
const std::vector<std::pair<QString, QString>>& SearchAccentFolds() {
  static const std::vector<std::pair<QString, QString>> folds = {
      {QStringLiteral("áàâãäå"), QStringLiteral("a")}, {QStringLiteral("ç"), QStringLiteral("c")},
      {QStringLiteral("éèêë"), QStringLiteral("e")},   {QStringLiteral("ïíìî"), QStringLiteral("i")},
      {QStringLiteral("óòôõö"), QStringLiteral("o")},  {QStringLiteral("úùûü"), QStringLiteral("u")},
      {QStringLiteral("ÿ"), QStringLiteral("y")},      {QStringLiteral("ñ"), QStringLiteral("n")},
      {QStringLiteral("š"), QStringLiteral("s")},      {QStringLiteral("ý"), QStringLiteral("y")},
      {QStringLiteral("ž"), QStringLiteral("z")},      {QStringLiteral("æ"), QStringLiteral("ae")}};
  return folds;
}

QString NormalizeSearchWord(const TZvSite& site, const QString& text) {
  if (text.isEmpty()) return QString();
  QString s = text;
  // Placeholders: from a "%" up to the next one.
  for (;;) {
    // Each round removes one pair of percent signs with the text between them. A sign left without
    // a partner ends the loop and becomes a space further down.
    const qsizetype a = s.indexOf(QLatin1Char('%'));
    if (a < 0) break;
    const qsizetype b = s.indexOf(QLatin1Char('%'), a + 1);
    if (b < 0) break;
    s.remove(a, b - a + 1);
  }
  // Must run while the line breaks are still there: it joins "abc", line break, "-def" into
  // "abcdef". A single hyphen inside a word is kept, so "e-mail" stays one word, whereas a double
  // one separates words.
  s.replace(QStringLiteral("\r\n-"), QString());
  s.replace(QStringLiteral("--"), QStringLiteral(" "));
  for (const char16_t* c = kSpaceChars; *c; ++c) s.replace(QChar(*c), QLatin1Char(' '));
  // One pass can leave runs of spaces behind; that does no harm, as FilterSearchWords skips empty
  // parts when it splits.
  s.replace(QStringLiteral("  "), QStringLiteral(" "));
  for (QChar& c : s)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
  for (const auto& [letters, by] : SearchAccentFolds())
    for (const QChar letter : letters) s.replace(letter, by);
  // The added spaces let the first and last words match the French patterns, which expect a space
  // on both sides.
  return FilterSearchWords(site, u' ' + s + u' ');
}

// With a minimum of 2, "le chat et le chien" gives " chat chien ": a word must be longer than the
// minimum, not equal to it. When no word is left the result is one space, not an empty text.
QString FilterSearchWords(const TZvSite& site, const QString& t) {
  QString s = t;
  if (site.FML_LangISO639 == QLatin1String("fr"))
    for (const char* word : kFrenchShortWords)
      s.replace(u' ' + QLatin1String(word) + u' ', QStringLiteral(" "));
  bool ok = false;
  int minLen = site.GetSE_MinWordLen().trimmed().toInt(&ok);
  // Stands in for a setting that is not a number; BuildSearchIndexHeader uses the same fallback
  // for MIN_WORD_LEN, and the two must agree or the engine would accept words the index has
  // dropped.
  if (!ok) minLen = 2;
  QSet<QString> seen;
  QStringList kept;
  for (const QString& word : s.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (word.size() <= minLen || seen.contains(word)) continue;
    seen.insert(word);
    kept << word;
  }
  if (kept.isEmpty()) return QStringLiteral(" ");
  return u' ' + kept.join(QLatin1Char(' ')) + u' ';
}

QString ClipSearchText(const QString& text, int n) {
  QString s = text;
  // Escaping comes before measuring, so n counts the backslashes, and a cut result is n + 3
  // characters long. With n = 4, ab"cd becomes ab\"cd and then ab\"... .
  s.replace(QStringLiteral("\""), QStringLiteral("\\\""));
  if (s.size() > n) s = s.left(n) + QStringLiteral("...");
  return s;
}

QString TrimTrailingBackslashes(const QString& text) {
  qsizetype n = text.size();
  while (n > 0 && text[n - 1] == u'\\') --n;
  return text.left(n);
}

QString BuildSearchIndexHeader(TZvSite& site, bool bLocalURL) {
  TIndexArrays arrays;
  if (TZvTopicList* list = site.TopicList()) {
    for (TZvTopic* topic : *list) {
      const QString type = topic->GetType();
      if (type == QLatin1String("external") || type == QLatin1String("megamenu") || type == QLatin1String("group"))
        continue;
      // Such a topic is left out with all its paragraphs, so neither its title nor its text
      // reaches the index script, which any visitor can read.
      if (topic->GetUnderConstruction() || topic->GetIsProtected() || topic->GetDisableLocalSearchEng()) continue;
      AddTopicEntries(site, *topic, arrays);
    }
  }

  const auto text = [&](const char* id) -> QString { return u'"' + ScriptText(site._LC(QLatin1String(id))) + u'"'; };
  const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
  bool ok = false;
  const int minLen = site.GetSE_MinWordLen().trimmed().toInt(&ok);
  QString h;
  h += QStringLiteral("STR_SEARCH_QUERY_MSG = ") + text("Search engine result message") + u';' + kCrLf;
  h += QStringLiteral("STR_NO_RESULT = ") + text("Search engine no result found") + u';' + kCrLf;
  h += QStringLiteral("STR_SEARCH_BUTTON = ") + text("Search engine button text") + u';' + kCrLf;
  h += QStringLiteral("STR_NEW_SEARCH = ") + text("Search engine new search text") + u';' + kCrLf;
  h += QStringLiteral("FBPIXEL_EVENT_ACTIVATED = ") +
       (site.GetUseFacebookPixel_SE_Events() ? QStringLiteral("true") : QStringLiteral("false")) + u';' + kCrLf;
  h += QStringLiteral("GA_EVENT_ACTIVATED = ") +
       (site.GetUseGoogleAnalytics_SE_Events() ? QStringLiteral("true") : QStringLiteral("false")) + u';' + kCrLf;
  h += QStringLiteral("STR_SCORE = ") + text("Search engine score info") + u';' + kCrLf;
  h += QStringLiteral("STR_TERMS = ") + text("Search engine terms info") + u';' + kCrLf;
  h += QStringLiteral("MIN_WORD_LEN = ") + QString::number(ok ? minLen : 2) + u';' + kCrLf;
  h += QStringLiteral("DISPLAY_SRCH_INFO = ") + flag(site.GetSE_DisplayInfoLine()) + u';' + kCrLf;
  h += QStringLiteral("USE_UTF8 = 1;") + kCrLf;
  h += QStringLiteral("REMOVE_ACCENTS = 1;") + kCrLf;
  h += QStringLiteral("BOLD_LINKS = ") + flag(site.GetSE_BoldLinks()) + u';' + kCrLf;
  h += QStringLiteral("ONLINE_WEBSITE = ") + flag(bLocalURL) + u';' + kCrLf;
  h += QStringLiteral("ALLWORDSONLY = ") + flag(site.GetSE_AllWordsOnly()) + u';' + kCrLf;
  h += QStringLiteral("FAST_SEARCH = ") + flag(site.GetSE_UseFastSearch()) + u';' + kCrLf;
  h += QStringLiteral("namesArray = new Array(") + arrays.names + QStringLiteral(");") + kCrLf;
  h += QStringLiteral("urlsArray = new Array(") + arrays.urls + QStringLiteral(");") + kCrLf;
  h += QStringLiteral("titlesArray = new Array(") + arrays.titles + QStringLiteral(");") + kCrLf;
  h += QStringLiteral("descArray = new Array(") + arrays.descs + QStringLiteral(");") + kCrLf;
  // A single number passed to the script's Array constructor sets the length, so this makes n
  // empty slots rather than one element holding n.
  h += QStringLiteral("sublinksArray = new Array(") + QString::number(arrays.n) + QStringLiteral(");") + kCrLf;
  h += QStringLiteral("var linksCount = ") + QString::number(arrays.n) + u';' + kCrLf;
  return h;
}

bool GenerateSearchEngineFiles(TZvSite& site, bool bLocalURL) {
  const QString header = BuildSearchIndexHeader(site, bLocalURL);
  QString engine;
  // A template that cannot be decrypted is handled like an empty one: the function gives up before
  // the folder is created.
  try {
    engine = DecryptProtectedFile(SearchDir() + QStringLiteral("search.js"), CypherSettings().ProtectedFilePassPhrase,
                                  true, false);
  } catch (const std::exception&) {
    engine.clear();
  }
  if (engine.isEmpty()) return false;
  const QString folder = site.DirOutput() + QStringLiteral("_scripts/search/");
  if (!QDir().mkpath(folder)) return false;
  // The header stands first so that the settings and arrays are assigned before the engine's code
  // runs.
  return SaveTextFile(folder + QStringLiteral("search") + site.FML_LangISO639Ext + QStringLiteral(".js"), header + engine,
                      TDVEncoding::UTF8, false, site.FMinifyJS);
}
