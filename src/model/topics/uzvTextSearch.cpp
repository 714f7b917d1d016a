/*
 * Counts and replaces text in stored HTML, and applies the replacement to the topics and terms
 * page of a site. Counting and replacing share one scanner: it splits the HTML into tags and text
 * runs, and matches inside each run on decoded characters while keeping their source positions. A
 * TZvSearchReplace collects its targets once, at construction; the caller then adjusts the checks
 * and calls Run. For each checked target, Run goes through the element and key pairs with their
 * language variants, writes back the values that changed, and adds up the total the caller reads
 * afterwards.
 */
#include "uzvTextSearch.h"

#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

bool IsAsciiWordChar(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

// Folds one character to one character, so positions in folded text still line up with the source:
// "a" (97) becomes "A" (65), while an accented letter stays as it is.
QChar AsciiUpper(QChar c) {
  const char16_t u = c.unicode();
  return u >= 'a' && u <= 'z' ? QChar(char16_t(u - 32)) : c;
}

// Stands for an entity whose character is not known: matches nothing, separates words.
constexpr char16_t kUnknownEntity = 0xFFFC;

// The character an entity stands for; text[at] is "&". Sets length to the entity's length
// (";" included), 0 when no entity starts there.
QChar EntityAt(const QString& text, qsizetype at, qsizetype& length) {
  length = 0;
  const qsizetype end = text.indexOf(u';', at + 1);
  // With no ";" within 12 characters the "&" is plain text. For "&amp;" the distance is 4, and the
  // length returned below is 5.
  if (end < 0 || end - at > 12) return {};
  const QString body = text.mid(at + 1, end - at - 1);
  if (body.isEmpty()) return {};
  QChar ch;
  if (body.startsWith(u'#')) {
    bool ok = false;
    const bool hex = body.size() > 1 && (body[1] == u'x' || body[1] == u'X');
    const uint code = hex ? body.mid(2).toUInt(&ok, 16) : body.mid(1).toUInt(&ok, 10);
    if (!ok) return {};
    // A code above 0xFFFF does not fit one QChar, so it becomes the placeholder and still counts
    // as a single character.
    ch = code > 0 && code <= 0xFFFF ? QChar(char16_t(code)) : QChar(kUnknownEntity);
  } else {
    // A name holds only ASCII letters and digits, so in "a & b; c" the blank leaves the "&" an
    // ordinary character.
    for (QChar c : body)
      if (!IsAsciiWordChar(c) || c == u'_') return {};
    static const struct {
      const char* Name;
      char16_t Char;
    } kNamed[] = {{"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}, {"nbsp", 0x00A0}, {"euro", 0x20AC}};
    // Names are compared with their case: "&AMP;" is well formed but not in the table, so it keeps
    // the placeholder.
    ch = QChar(kUnknownEntity);
    for (const auto& n : kNamed)
      if (body == QLatin1StringView(n.Name)) ch = QChar(n.Char);
  }
  length = end - at + 1;
  return ch;
}

// One scan of a text run (no tags in it): its characters with entities read as one
// character, matched left to right without overlaps.
void ScanRun(const QString& run, const QString& what, bool wholeWord, bool caseSensitive, int& count, QString* out,
             const QString& replacement) {
  QString chars;
  QList<qsizetype> starts; // source position of each character, then the run's end
  chars.reserve(run.size());
  starts.reserve(run.size() + 1);
  for (qsizetype i = 0; i < run.size();) {
    qsizetype length = 0;
    QChar c = run[i] == u'&' ? EntityAt(run, i, length) : QChar();
    if (length == 0) {
      c = run[i];
      length = 1;
    }
    chars += caseSensitive ? c : AsciiUpper(c);
    starts << i;
    i += length;
  }
  // The extra entry gives the last character an end too. For "a&amp;b" the characters are "a&b"
  // and the starts 0, 1, 6, 7.
  starts << run.size();
  const qsizetype n = chars.size(), m = what.size();
  for (qsizetype i = 0; i < n;) {
    // The text sought must be non-empty, or i would never advance, and already folded when case is
    // ignored. It is not decoded itself: a search for "&" finds "&amp;".
    const bool match = i + m <= n && QStringView(chars).mid(i, m) == what &&
                       (!wholeWord || ((i == 0 || !IsAsciiWordChar(chars[i - 1])) &&
                                       (i + m == n || !IsAsciiWordChar(chars[i + m]))));
    if (match) {
      ++count;
      if (out) *out += replacement;
      i += m;
    } else {
      // Copied from the source run, not from chars, so unmatched text keeps its letter case and
      // its entities as written.
      if (out) *out += QStringView(run).mid(starts[i], starts[i + 1] - starts[i]);
      ++i;
    }
  }
}

// Walks html: tags are copied, text runs scanned.
int ScanHtml(const QString& html, const QString& find, TZvTextMatchOptions options, QString* out,
             const QString& replacement) {
  int count = 0;
  if (find.isEmpty()) {
    if (out) *out = html;
    return 0;
  }
  QString what = find;
  if (!options.CaseSensitive)
    for (QChar& c : what) c = AsciiUpper(c);
  qsizetype i = 0;
  while (i < html.size()) {
    const qsizetype tag = html.indexOf(u'<', i);
    const qsizetype runEnd = tag < 0 ? html.size() : tag;
    // Each run is matched alone: "foobar" is not found in "foo<b>bar</b>", and a tag ends a word.
    if (runEnd > i) ScanRun(html.mid(i, runEnd - i), what, options.WholeWord, options.CaseSensitive, count, out, replacement);
    if (tag < 0) break;
    const qsizetype close = html.indexOf(u'>', tag);
    // A "<" that is never closed makes the rest of the html a tag, copied unchanged.
    const qsizetype tagEnd = close < 0 ? html.size() : close + 1;
    if (out) *out += QStringView(html).mid(tag, tagEnd - tag);
    i = tagEnd;
  }
  return count;
}

bool IsSearchedType(const TZvTopic& t) {
  const QString type = t.GetType();
  // A group topic is searched unless it is an article group; types outside this list are never
  // offered as targets.
  for (const char* ok : {"page", "catalogue", "album", "calendar", "group"})
    if (type == QLatin1StringView(ok)) return type != QLatin1StringView("group") || !t.IsGroupArticle();
  return false;
}

} // namespace

int CountHtmlTextMatches(const QString& html, const QString& find, TZvTextMatchOptions options) {
  return ScanHtml(html, find, options, nullptr, QString());
}

QString ReplaceHtmlTextMatches(const QString& html, const QString& find, const QString& replacement,
                               TZvTextMatchOptions options, int* count) {
  QString out;
  out.reserve(html.size());
  const int n = ScanHtml(html, find, options, &out, replacement);
  if (count) *count = n;
  return n ? out : html;
}

// ---- the run over a site ----

TZvSearchReplace::TZvSearchReplace(TZvSite& site, TZvTopic* currentTopic) : FSite(site), FCurrentTopic(currentTopic) {
  if (const TZvTopicList* list = site.TopicList())
    for (TZvTopic* t : *list) {
      if (!IsSearchedType(*t)) continue;
      QString title = t->GetTopicTitle();
      // Done before the conversion to text, so the words on both sides of a line break stay apart
      // in the caption.
      title.replace(QLatin1String("<br>"), QLatin1String(" "));
      title = HtmlToText(title);
      QString caption = t->GetTopicName();
      if (!title.isEmpty()) caption += QStringLiteral(" (") + title + u')';
      FTargets << TZvSearchTarget{t, caption, t == currentTopic};
    }
  // The terms page comes last and has no topic; it is the one target present even when the site
  // has no topic list.
  FTargets << TZvSearchTarget{nullptr, site.GetSiteTermsLabel(), currentTopic == nullptr};
}

void TZvSearchReplace::SetChecked(int index, bool checked) {
  if (index >= 0 && index < FTargets.size()) FTargets[index].Checked = checked;
}

QStringList TZvSearchReplace::KeyVariants(const QString& key) const {
  QStringList keys{key};
  if (!FSite.GetSiteIsMultilingual()) return keys;
  if (TXMLTag* languages = FSite.XMLData()->FindTag(QStringLiteral("site.multilingual.languages")))
    for (TXMLTag* lang : languages->Children()) keys << key + u'-' + lang->Name();
  return keys;
}

QList<TZvSearchReplace::TValue> TZvSearchReplace::SearchedValues(TZvTopic* topic) const {
  QList<TValue> values;
  if (!topic) {
    TXMLTag* root = FSite.XMLData();
    for (const char* key : {"site.tos.title", "site.tos.text"}) values << TValue{root, QString::fromLatin1(key)};
    return values;
  }
  for (const char* key : {"general.title", "general.description", "general.summary"})
    values << TValue{topic->XMLData(), QString::fromLatin1(key)};
  const TXMLTags items = topic->Item_GetAllItems();
  if (topic->GetType() == QLatin1String("catalogue"))
    for (TXMLTag* item : items) values << TValue{item, QStringLiteral("shopinfo.summary")};
  for (TXMLTag* item : items)
    for (TXMLTag* bv : topic->Item_GetBrickVals(item, ZvBrickPosAll))
      for (const char* key : {"title", "text"}) values << TValue{bv, QString::fromLatin1(key)};
  return values;
}

int TZvSearchReplace::ReplaceInTopic(TZvTopic* topic, const QString& search, const QString& replacement,
                                     TZvTextMatchOptions options) {
  int total = 0;
  for (const TValue& v : SearchedValues(topic))
    for (const QString& key : KeyVariants(v.Key)) {
      const QString stored = v.Element->ReadString(key);
      int n = 0;
      const QString changed = ReplaceHtmlTextMatches(stored, search, replacement, options, &n);
      // A value without a match is not written, so it does not mark its topic or the site as
      // modified.
      if (n == 0) continue;
      total += n;
      v.Element->WriteString(key, changed);
      if (topic)
        topic->SetModified(true);
      else
        FSite.SetModified(true);
    }
  return total;
}

void TZvSearchReplace::Run(const QString& search, const QString& replacement, TZvTextMatchOptions options) {
  // A search made only of braces becomes empty here and then matches nothing. The replacement
  // keeps its braces.
  QString find = search;
  find.remove(u'{');
  find.remove(u'}');
  FTotalReplaced = 0;
  for (const TZvSearchTarget& target : FTargets) {
    if (!target.Checked) continue;
    const int n = ReplaceInTopic(target.Topic, find, replacement, options);
    if (n <= 0) continue;
    FTotalReplaced += n;
    // Both pointers are null when the terms page is being edited, so a change there asks for a
    // reload too.
    if (target.Topic == FCurrentTopic) FReloadTopic = true;
  }
}
