/*
 * Does the text work behind an AI query: checks the query, builds the prompt, and turns the answer
 * into paragraph text. AITextPrompt and MergeAIAnswer are both steered by the action, so one
 * request must pass the same value to both. With html set, MergeAIAnswer sends an Apply answer
 * that already holds tags through SanitizeAIHtml and converts other answers from light markup.
 * SanitizeAIHtml writes its output anew from what ReadTag finds, so an attribute reaches the page
 * only if it is written out there. No function keeps state between calls.
 */
#include "uzvAIQuery.h"

#include "sDVHTMLUtils.h"
#include "uzvSite.h"

#include <QtCore/QUrl>

TZvAITextAction AITextActionOf(int stored) {
  switch (stored) {
  case 1: return TZvAITextAction::AddBegin;
  case 2: return TZvAITextAction::Replace;
  case 3: return TZvAITextAction::Apply;
  // Serves the stored 0 as well as unknown numbers, so 0, -1 and 7 all give AddEnd.
  default: return TZvAITextAction::AddEnd;
  }
}

bool IsQueryTooShort(const QString& query) {
  QString q = query;
  q.remove(QLatin1String("\r\n"));
  // The query box writes its line breaks as a single line feed.
  q.remove(u'\n');
  // Line breaks were removed, not turned into blanks: "summarize" and "text" on two lines become
  // "summarizetext", which has no blank and counts as too short.
  q = q.trimmed();
  return q.size() < 10 || !q.contains(u' ');
}

namespace {

// Accented letters must fail here, or MakeSafeFileName would copy them before it reaches its
// letter table.
bool IsAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

} // namespace

bool ContainsHtmlMarkup(const QString& text) {
  // "a < b" fails because a blank follows the "<", and "<b" fails for want of a ">"; "x</p>"
  // passes.
  for (qsizetype p = text.indexOf(u'<'); p >= 0 && p + 1 < text.size(); p = text.indexOf(u'<', p + 1)) {
    const QChar next = text.at(p + 1);
    if ((next == u'/' || IsAsciiLetter(next)) && text.indexOf(u'>', p + 1) >= 0) return true;
  }
  return false;
}

QString MakeSafeFileName(const QString& text, bool lowerCase) {
  static const struct {
    const char16_t* Chars;
    const char* Plain;
  } kLetters[] = {
      {u"ÀÁÂÃÄÅàáâãäå", "a"}, {u"Ææ", "ae"}, {u"Çç", "c"},     {u"ÈÉÊËèéêë", "e"}, {u"ÌÍÎÏìíîï", "i"},
      {u"Ññ", "n"},           {u"ÒÓÔÕÖòóôõö", "o"}, {u"ÙÚÛÜùúûü", "u"}, {u"ÝýÿŸ", "y"},    {u"Œœ", "oe"},
  };
  static const QString kUnderscored = QStringLiteral(" */:<>?\\|\"");
  QString out;
  out.reserve(text.size());
  // "Été à la mer?.jpg" becomes "ete_a_la_mer_.jpg". The shrinking below repeats because one pass
  // turns "____" into "__" only. A text with no usable character gives an empty name.
  for (const QChar c : text) {
    if (kUnderscored.contains(c)) {
      out += u'_';
    } else if (c == u'-' || c == u'.' || c == u'_' || (c >= u'0' && c <= u'9') || IsAsciiLetter(c)) {
      out += c;
    } else {
      for (const auto& l : kLetters)
        if (QStringView(l.Chars).contains(c)) {
          out += QLatin1String(l.Plain);
          break;
        }
    }
  }
  while (out.contains(QLatin1String("__"))) out.replace(QLatin1String("__"), QLatin1String("_"));
  return lowerCase ? out.toLower() : out;
}

// ---- the allow-list of answers in markup ----

namespace {

const QStringList kAllowedTags = {QStringLiteral("p"),  QStringLiteral("br"), QStringLiteral("b"),  QStringLiteral("strong"),
                                  QStringLiteral("i"),  QStringLiteral("em"), QStringLiteral("u"),  QStringLiteral("ul"),
                                  QStringLiteral("ol"), QStringLiteral("li"), QStringLiteral("h2"), QStringLiteral("h3"),
                                  QStringLiteral("h4"), QStringLiteral("a")};
// Elements that go with everything they hold.
const QStringList kDroppedElements = {QStringLiteral("script"),   QStringLiteral("style"),  QStringLiteral("iframe"),
                                      QStringLiteral("frame"),    QStringLiteral("frameset"), QStringLiteral("object"),
                                      QStringLiteral("embed"),    QStringLiteral("applet"), QStringLiteral("noscript"),
                                      QStringLiteral("template"), QStringLiteral("svg"),    QStringLiteral("math")};

// The colon belongs to the name, so "<b:x>" is read as "b:x" and not taken for the allowed "b".
bool IsNameChar(QChar c) { return IsAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u':'; }

// One tag read from position p (at its "<"): its lower-case name, whether it closes, its
// attributes and the position after its ">".
struct TTag {
  QString Name;
  bool Closing = false;
  QList<std::pair<QString, QString>> Attributes;
  // Stays -1 when the text ends before the tag does; callers must test it before they use it as a
  // position.
  qsizetype End = -1;
};

TTag ReadTag(const QString& s, qsizetype p) {
  TTag tag;
  qsizetype i = p + 1;
  if (i < s.size() && s.at(i) == u'/') {
    tag.Closing = true;
    ++i;
  }
  const qsizetype nameStart = i;
  while (i < s.size() && IsNameChar(s.at(i))) ++i;
  tag.Name = s.mid(nameStart, i - nameStart).toLower();
  for (;;) {
    while (i < s.size() && (s.at(i).isSpace() || s.at(i) == u'/')) ++i;
    if (i >= s.size()) return tag; // no end: not a tag
    if (s.at(i) == u'>') {
      tag.End = i + 1;
      return tag;
    }
    const qsizetype attrStart = i;
    while (i < s.size() && !s.at(i).isSpace() && s.at(i) != u'=' && s.at(i) != u'>' && s.at(i) != u'/') ++i;
    QString name = s.mid(attrStart, i - attrStart).toLower();
    if (name.isEmpty()) ++i; // a stray character such as a quote
    while (i < s.size() && s.at(i).isSpace()) ++i;
    QString value;
    if (i < s.size() && s.at(i) == u'=') {
      ++i;
      while (i < s.size() && s.at(i).isSpace()) ++i;
      if (i < s.size() && (s.at(i) == u'"' || s.at(i) == u'\'')) {
        const QChar quote = s.at(i);
        // A ">" inside quotes is part of the value, so the tag ends only at a ">" after the
        // closing quote.
        const qsizetype close = s.indexOf(quote, i + 1);
        if (close < 0) return tag;
        value = s.mid(i + 1, close - i - 1);
        i = close + 1;
      } else {
        const qsizetype valueStart = i;
        while (i < s.size() && !s.at(i).isSpace() && s.at(i) != u'>') ++i;
        value = s.mid(valueStart, i - valueStart);
      }
    }
    if (!name.isEmpty()) tag.Attributes.append({name, value});
  }
}

// The link address when it is an http, https or mailto address; empty otherwise.
QString SafeHref(const QString& raw) {
  // Decoded before the test, so that a scheme spelled with entities is compared in its plain form;
  // the result is escaped again on return.
  QString address = HtmlDecodeNumericEntities(HtmlDecodeEntities(raw)).trimmed();
  // Browsers ignore control characters and blanks inside a scheme.
  QString scheme;
  for (const QChar c : address) {
    if (c == u':') break;
    if (c.unicode() > u' ') scheme += c.toLower();
  }
  // Without a colon the loop has collected the whole address, and a link reading just "http" would
  // pass the scheme test below.
  if (!address.contains(u':')) return {};
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto"))
    return {};
  return HtmlEscape(address);
}

} // namespace

QString SanitizeAIHtml(const QString& html) {
  QString out;
  out.reserve(html.size());
  qsizetype p = 0;
  while (p < html.size()) {
    const qsizetype lt = html.indexOf(u'<', p);
    if (lt < 0) {
      out += html.mid(p);
      break;
    }
    out += html.mid(p, lt - p);
    if (html.mid(lt, 4) == QLatin1String("<!--")) {
      const qsizetype end = html.indexOf(QLatin1String("-->"), lt + 4);
      // A comment that is never closed takes the rest of the text with it: "a<!-- b" gives "a".
      p = end < 0 ? html.size() : end + 3;
      continue;
    }
    if (lt + 1 < html.size() && (html.at(lt + 1) == u'!' || html.at(lt + 1) == u'?')) {
      const qsizetype end = html.indexOf(u'>', lt);
      p = end < 0 ? html.size() : end + 1;
      continue;
    }
    const TTag tag = ReadTag(html, lt);
    if (tag.Name.isEmpty() || tag.End < 0) {
      // Only the "<" is consumed, so tags after it are still found: "1 < 2 <b>x</b>" gives "1 &lt;
      // 2 <b>x</b>".
      out += QLatin1String("&lt;");
      p = lt + 1;
      continue;
    }
    p = tag.End;
    if (kDroppedElements.contains(tag.Name)) {
      if (tag.Closing) continue;
      // Everything up to the element's end goes, the rest of the text when it has none.
      qsizetype search = p;
      // Set first to the end of the text, which stands if the loop finds no closing tag.
      p = html.size();
      for (qsizetype close; (close = html.indexOf(QLatin1String("</") + tag.Name, search, Qt::CaseInsensitive)) >= 0;) {
        const TTag end = ReadTag(html, close);
        if (end.Name == tag.Name && end.End >= 0) {
          p = end.End;
          break;
        }
        // The search also hits longer names: in "<style>x</styles>y</style>z" it passes over
        // "</styles>" and only "z" remains.
        search = close + 2;
      }
      continue;
    }
    if (!kAllowedTags.contains(tag.Name)) continue;
    if (tag.Closing) {
      // A br holds no content, so its closing form is dropped.
      if (tag.Name != QLatin1String("br")) out += QLatin1String("</") + tag.Name + u'>';
      continue;
    }
    out += u'<' + tag.Name;
    if (tag.Name == QLatin1String("a"))
      for (const auto& [name, value] : tag.Attributes)
        if (name == QLatin1String("href")) {
          // Only the first href counts, as in browsers. When its address is refused, the link
          // stays as a bare "<a>" around its text.
          const QString href = SafeHref(value);
          if (!href.isEmpty()) out += QStringLiteral(" href=\"") + href + u'"';
          break;
        }
    out += u'>';
  }
  return out;
}

// ---- the prompt and the merge ----

QString AICourtesyInstruction() {
  return QStringLiteral("I want the response to my following request to contain no additional courtesy message from "
                        "you at the beginning or end, but just the answer. ");
}

QString AITextPrompt(const QString& query, const QString& existing, TZvAITextAction action, bool courtesy) {
  QString prompt = courtesy ? AICourtesyInstruction() : QString();
  prompt += query;
  // Only Apply works on the existing text, so the other actions do not send it.
  if (action == TZvAITextAction::Apply && !existing.isEmpty()) prompt += QStringLiteral("\r\n\r\n") + existing;
  return prompt;
}

QString MergeAIAnswer(const QString& existing, const QString& answer, TZvAITextAction action, bool html,
                      const TZvSite* site) {
  QString text = answer;
  if (html) {
    if (action == TZvAITextAction::Apply && ContainsHtmlMarkup(answer)) {
      text = SanitizeAIHtml(answer);
    } else {
      // The light markup escapes everything that is not its own.
      text = site ? site->Wiki2Html(answer) : HtmlEscape(answer);
      // Comes after the conversion, because a "<br>" put in earlier would be escaped with the
      // rest.
      text.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    }
  }
  const QString separator = html ? QStringLiteral("<br>") : QStringLiteral("\r\n");
  switch (action) {
  case TZvAITextAction::AddEnd: return existing + separator + text;
  case TZvAITextAction::AddBegin: return text + separator + existing;
  case TZvAITextAction::Replace:
  case TZvAITextAction::Apply: return text;
  }
  // Reached only by a value outside the four enumerators, which AITextActionOf does not return.
  return text;
}
