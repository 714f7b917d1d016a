/*
 * Cuts, compares, escapes and converts texts with functions that keep no state between calls. Most
 * return a new text; DeleteBlankLines, ReplaceFirst and ExtractQuotedField change their argument
 * in place instead. Larger operations rest on a few small ones: line-wise work goes through
 * TextToLines and comes back joined with CR LF, replacing and counting share ScanMatches, and
 * version comparison feeds fields from ExtractQuotedField to LeadingInteger. The number routines
 * depend on the current FormatSettings for the decimal separator and turn it back into a dot on
 * output.
 */
#include "sDVUtils.h"

#include "sDVFormat.h"

#include <climits>

namespace {

// Counts control characters, tab and line breaks as blank along with the space, but not the
// no-break space (U+00A0), which therefore survives trimming.
inline bool IsBlank(QChar c) { return c.unicode() <= 32; }

// Only ASCII letters, digits and the underscore belong to a word, so an accented letter acts as a
// word boundary in whole-word searches.
inline bool IsWordChar(QChar c) {
  char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
         u == u'_';
}

inline char16_t AsciiUpper(char16_t u) { return (u >= u'a' && u <= u'z') ? char16_t(u - 32) : u; }

// Folds one code unit to one code unit, so the length never changes and an index into the folded
// copy is valid in the source. ScanMatches relies on this; QString::toUpper could lengthen the
// text.
QString AsciiUpperText(const QString& s) {
  QString out = s;
  for (QChar& c : out) c = QChar(AsciiUpper(c.unicode()));
  return out;
}

// Reads the leading integer of a field the way the original platform's Val did: optional
// blanks and sign, "$" or "0x" for hexadecimal, then the digits; no digits read 0.
qint64 LeadingInteger(const QString& s) {
  int i = 0;
  const int n = s.size();
  while (i < n && s[i] == u' ') ++i;
  bool neg = false;
  if (i < n && (s[i] == u'-' || s[i] == u'+')) neg = s[i++] == u'-';
  int base = 10;
  if (i < n && s[i] == u'$') {
    base = 16;
    ++i;
  } else if (i + 1 < n && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  qint64 v = 0;
  for (; i < n; ++i) {
    int d = -1;
    char16_t u = s[i].unicode();
    if (u >= u'0' && u <= u'9') d = u - u'0';
    else if (base == 16 && u >= u'a' && u <= u'f') d = u - u'a' + 10;
    else if (base == 16 && u >= u'A' && u <= u'F') d = u - u'A' + 10;
    if (d < 0) break;
    // Tests before multiplying, since signed overflow is undefined. With base 10 and v =
    // 922337203685477580, a digit 7 still fits, but for 8 the limit is 922337203685477579 and the
    // value is clamped. Further digits are then read without effect.
    if (v > (LLONG_MAX - d) / base) {
      v = LLONG_MAX;
      continue;
    }
    v = v * base + d;
  }
  // The magnitude never exceeds LLONG_MAX, so negating it cannot overflow.
  return neg ? -v : v;
}

const QString kDupMarker = QStringLiteral("\u00b2\u00b2\u00b2DovranTag4RemoveStringDuplicates\u00b2\u00b2\u00b2");
// The three markers share the character U+00A4, which DecodeMultiLineValue uses as its quick test;
// a marker without it would go undecoded.
const QString kMlStart = QStringLiteral("\u00a4\u00a4START\u00a4\u00a4");
const QString kMlEnd = QStringLiteral("\u00a4\u00a4END\u00a4\u00a4");
const QString kMlCr = QStringLiteral("\u00a4\u00a4CR\u00a4\u00a4");

// Gives exactly one output line per input line, even when fn returns an empty text, so results
// stay aligned with their source. Lone CR or LF breaks become CR LF, and a final break is dropped.
QString MapLines(const QString& text, QString (*fn)(const QString&)) {
  QStringList lines = TextToLines(text);
  for (QString& l : lines) l = fn(l);
  return lines.join(kCrLf);
}

} // namespace

// ---- trimming -------------------------------------------------------------------------

QString TrimText(const QString& s) {
  int b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  // For a text of blanks only, b has reached e and the result is empty. An untouched text is
  // returned as it is, sharing its data.
  return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

QString TrimLeftText(const QString& s) {
  int b = 0;
  while (b < s.size() && IsBlank(s[b])) ++b;
  return b == 0 ? s : s.mid(b);
}

QString TrimRightText(const QString& s) {
  int e = s.size();
  while (e > 0 && IsBlank(s[e - 1])) --e;
  return e == s.size() ? s : s.left(e);
}

QStringList TextToLines(const QString& text) {
  QStringList out;
  const int n = text.size();
  int start = 0;
  for (int i = 0; i < n; ++i) {
    QChar c = text[i];
    if (c == u'\r' || c == u'\n') {
      out.append(text.mid(start, i - start));
      // Steps over the LF of a pair; otherwise CR LF would count as two breaks and yield an extra
      // empty line.
      if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
      start = i + 1;
    }
  }
  // Empty lines inside the text are kept: "a", LF, LF, "b" gives "a", "" and "b". An empty text
  // gives an empty list, not one empty line.
  if (start < n) out.append(text.mid(start));
  return out;
}

// ---- search and cut -------------------------------------------------------------------

QString TextBeforeChar(QChar c, const QString& s, bool emptyIfAbsent) {
  // Only the first occurrence decides. For ".a.b" and a dot the search stops at index 0, so the
  // whole text comes back, or an empty one with emptyIfAbsent.
  const QChar* d = s.constData();
  for (qsizetype i = 0, n = s.size(); i < n; ++i)
    if (d[i] == c) {
      if (i == 0) break; // a leading character counts as absent
      return s.left(i);
    }
  return emptyIfAbsent ? QString() : s;
}

QString TextBefore(const QString& sub, const QString& s) {
  if (sub.isEmpty()) return QString();
  qsizetype i = s.indexOf(sub);
  // A sub at the very start and a missing one both give an empty text; the caller cannot tell them
  // apart.
  return i <= 0 ? QString() : s.left(i);
}

// When c is missing the default is the whole text, unlike TextAfter, which returns an empty one.
QString TextAfterChar(QChar c, const QString& s, bool fromEnd, bool emptyIfAbsent) {
  qsizetype i = fromEnd ? s.lastIndexOf(c) : s.indexOf(c);
  if (i < 0) return emptyIfAbsent ? QString() : s;
  return s.mid(i + 1);
}

QString TextAfter(const QString& sub, const QString& s, bool fromEnd) {
  if (sub.isEmpty()) return QString();
  qsizetype i = fromEnd ? s.lastIndexOf(sub) : s.indexOf(sub);
  return i < 0 ? QString() : s.mid(i + sub.size());
}

// A negative n drops characters from the end: "abcde" with -2 gives "abc". The clamp to 0 is
// needed because QString::left returns the entire text for a negative length.
QString LeftText(const QString& s, int n) {
  if (n >= 0) return s.left(n);
  return s.left(std::max<qsizetype>(0, s.size() + n));
}

// A negative n drops characters from the start: "abcde" with -2 gives "cde". Widening n before
// negating it keeps the smallest int from overflowing where qsizetype has 64 bits.
QString RightText(const QString& s, int n) {
  if (n >= 0) return s.right(n);
  return s.mid(std::min<qsizetype>(s.size(), -qsizetype(n)));
}

// Blanks are trimmed at both ends first, but those uncovered by removing c stay: ", a" without its
// comma gives " a". TrimChar trims once more for that reason.
QString TrimLeftChar(const QString& s, QChar c) {
  QString t = TrimText(s);
  int i = 0;
  while (i < t.size() && t[i] == c) ++i;
  return t.mid(i);
}

QString TrimRightChar(const QString& s, QChar c) {
  QString t = TrimText(s);
  int e = t.size();
  while (e > 0 && t[e - 1] == c) --e;
  return t.left(e);
}

QString TrimChar(const QString& s, QChar c) {
  return TrimText(TrimLeftChar(TrimRightChar(s, c), c));
}

// Only whole CR LF pairs are taken off, so a lone LF stops the loop. With trim set, blanks go from
// both ends, not just the end.
QString TrimTrailingLineBreaks(const QString& s, bool trim) {
  qsizetype e = s.size();
  while (e >= 2 && s[e - 2] == u'\r' && s[e - 1] == u'\n') e -= 2;
  QString out = s.left(e);
  return trim ? TrimText(out) : out;
}

QString RemoveZeroWidthSpaces(const QString& s) {
  if (!s.contains(QChar(0x200B))) return s;
  QString out = s;
  out.remove(QChar(0x200B));
  return out;
}

QString CollapseSpaces(const QString& s) {
  if (!s.contains(QLatin1StringView("  "))) return s;
  QString out;
  out.reserve(s.size());
  for (QChar c : s) {
    if (c == u' ' && out.endsWith(u' ')) continue;
    out += c;
  }
  return out;
}

// Matches do not overlap: "aa" occurs once in "aaa" and twice in "aaaa". A maximum of 0 or less
// means no limit.
int CountOccurrences(const QString& sub, const QString& s, int maximum) {
  if (sub.isEmpty() || s.isEmpty()) return 0;
  int count = 0;
  qsizetype from = 0;
  while ((from = s.indexOf(sub, from)) >= 0) {
    ++count;
    if (maximum > 0 && count >= maximum) break;
    from += sub.size();
  }
  return count;
}

int LastPos(const QString& sub, const QString& s) {
  if (sub.isEmpty()) return 0;
  // The 0-based index plus one gives the 1-based position, and the -1 of a failed search becomes
  // 0.
  return int(s.lastIndexOf(sub) + 1);
}

int LastCharPos(const QString& s, QChar c) {
  const QChar* d = s.constData();
  for (qsizetype i = s.size() - 1; i >= 0; --i)
    if (d[i] == c) return int(i + 1);
  return 0;
}

void DeleteBlankLines(QStringList& lines) {
  // Runs backwards so that removing a line does not shift the ones still to be examined.
  for (qsizetype i = lines.size() - 1; i >= 0; --i)
    if (TrimText(lines[i]).isEmpty()) lines.removeAt(i);
}

int IndexOfLineStartingWith(const QStringList& lines, const QString& prefix, int defaultIndex) {
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (lines[i].startsWith(prefix)) return int(i);
  return defaultIndex;
}

QString TextBetween(const QString& s, const QString& startMarker, const QString& endMarker,
                    bool keepMarkers, int occurrence) {
  if (startMarker.isEmpty() || endMarker.isEmpty()) return QString();
  qsizetype p = s.indexOf(startMarker);
  // Occurrences are counted by start markers alone, whether or not an end marker lies between
  // them. Values below 2 select the first.
  for (int k = 2; k <= occurrence && p >= 0; ++k) p = s.indexOf(startMarker, p + startMarker.size());
  if (p < 0) return QString();
  qsizetype content = p + startMarker.size();
  qsizetype e = s.indexOf(endMarker, content);
  if (e < 0) return QString();
  QString result = s.mid(content, e - content);
  // An empty span stays empty even with keepMarkers, so it looks the same to the caller as a
  // missing marker.
  if (!result.isEmpty() && keepMarkers) result = startMarker + result + endMarker;
  return result;
}

QString ReplaceBetween(const QString& s, const QString& startMarker, const QString& endMarker,
                       const QString& replacement, bool includeMarkers, bool all) {
  if (startMarker.isEmpty() || endMarker.isEmpty()) return s;
  QString t = s;
  // Searching again from the top finds nothing before the last replacement but markers
  // that the replacement joined, so the search resumes just before it.
  const bool resumeAfter = !includeMarkers || replacement.contains(startMarker);
  qsizetype from = 0;
  // Caps the number of rounds so the loop ends whatever markers the replacements join; a text of
  // 84 characters allows 400.
  qsizetype guard = 4 * (s.size() + 16);
  while (guard-- > 0) {
    qsizetype p = t.indexOf(startMarker, from);
    if (p < 0) break;
    qsizetype content = p + startMarker.size();
    qsizetype e = t.indexOf(endMarker, content);
    // If no end marker follows this start marker, none can follow a later one either, so the whole
    // search is over.
    if (e < 0) break;
    qsizetype spanStart = includeMarkers ? p : content;
    qsizetype spanEnd = includeMarkers ? e + endMarker.size() : e;
    t.replace(spanStart, spanEnd - spanStart, replacement);
    if (!all) break;
    // Kept markers, or a start marker in the replacement, would be found again and again, so the
    // search moves past them. Otherwise it backs up by marker length minus one: with "ab" and "."
    // as markers and an empty replacement, "aabx.by." becomes "aby.", whose new marker at index 0
    // is found because the search resumes there.
    if (resumeAfter)
      from = spanStart + replacement.size() + (includeMarkers ? 0 : endMarker.size());
    else
      from = std::max<qsizetype>(0, p - startMarker.size() + 1);
  }
  return t;
}

QString RemoveDuplicateText(const QString& s, const QString& sub) {
  if (sub.isEmpty()) return s;
  qsizetype i = s.indexOf(sub);
  if (i < 0) return s;
  QString t = s;
  t.replace(i, sub.size(), kDupMarker);
  t.remove(sub);
  t.replace(kDupMarker, sub);
  return t;
}

// pos is the 1-based position of the word's first character, so the character before it has index
// pos - 2. The start of the text counts as a boundary.
bool IsWordStartAt(const QString& s, int pos) {
  if (pos <= 1 || pos - 2 >= s.size()) return true;
  return !IsWordChar(s[pos - 2]);
}

// pos is the 1-based position just after the word, so s[pos - 1] is the first character behind it.
// For "cat" in "a cat" that is 6, past the end, and counts as a boundary.
bool IsWordEndAt(const QString& s, int pos) {
  if (pos > s.size() || pos < 1) return true;
  return !IsWordChar(s[pos - 1]);
}

namespace {

// One scan shared by ReplaceText and CountTextMatches.
template <typename OnMatch, typename OnChar>
void ScanMatches(const QString& s, const QString& find, bool caseSensitive, bool wholeWord,
                 OnMatch onMatch, OnChar onChar) {
  // Comparison runs on folded copies, but onChar receives an index that is also valid in s, so
  // ReplaceText copies unmatched characters in their original case.
  const QString text = caseSensitive ? s : AsciiUpperText(s);
  const QString what = caseSensitive ? find : AsciiUpperText(find);
  const qsizetype n = text.size(), m = what.size();
  qsizetype i = 0;
  // Matches are taken left to right without overlap. find must not be empty, or a match would
  // advance i by nothing; both callers return early in that case.
  while (i < n) {
    if (i + m <= n && QStringView(text).mid(i, m) == what &&
        (!wholeWord || (IsWordStartAt(text, int(i + 1)) && IsWordEndAt(text, int(i + 1 + m))))) {
      onMatch();
      i += m;
    } else {
      onChar(i);
      ++i;
    }
  }
}

} // namespace

bool ReplaceFirst(QString& text, const QString& what, const QString& by, Qt::CaseSensitivity cs) {
  const qsizetype at = text.indexOf(what, 0, cs);
  if (at < 0) return false;
  text.replace(at, what.size(), by);
  return true;
}

QString ReplaceText(const QString& s, const QString& find, const QString& replacement,
                    bool caseSensitive, bool wholeWord) {
  if (find.isEmpty() || s.isEmpty()) return s;
  QString out;
  out.reserve(s.size());
  bool changed = false;
  ScanMatches(
      s, find, caseSensitive, wholeWord,
      [&] {
        out += replacement;
        changed = true;
      },
      [&](qsizetype i) { out += s[i]; });
  return changed ? out : s;
}

int CountTextMatches(const QString& s, const QString& find, bool caseSensitive, bool wholeWord) {
  if (find.isEmpty()) return 0;
  int count = 0;
  ScanMatches(s, find, caseSensitive, wholeWord, [&] { ++count; }, [](qsizetype) {});
  return count;
}

// Scans for the first delimiter outside quotes, leaving quotes and backslashes in place, and
// cleans the field only after the cut. With a comma and the double quote, the text "x,y", z yields
// the field x,y and leaves z. A doubled quote toggles inQuotes twice and so changes nothing.
QString ExtractQuotedField(QString& text, QChar delimiter, const QString& quote) {
  const QChar q = quote.isEmpty() ? QChar() : quote[0];
  const bool haveQuote = !quote.isEmpty();
  bool inQuotes = false, hadQuotes = false, escape = false;
  QString field;
  bool ended = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    QChar c = text[i];
    if (c == u'\\') {
      escape = true;
      continue;
    }
    if (escape && ((c == delimiter && !haveQuote) || (haveQuote && c == q))) {
      escape = false;
      continue;
    }
    if (haveQuote && c == q) {
      hadQuotes = true;
      inQuotes = !inQuotes;
    } else if (c == delimiter && !inQuotes) {
      // The field must be copied before text is overwritten, and the loop must end here because
      // its index no longer fits the shortened text.
      field = text.left(i);
      text = TrimText(text.mid(i + 1));
      ended = true;
      break;
    } else {
      escape = false;
    }
  }
  // Without a delimiter the whole text is the last field. Later calls then return empty fields,
  // which CompareVersionTexts needs in order to stop.
  if (!ended) {
    field = text;
    text.clear();
  }
  field = TrimText(field);
  if (hadQuotes) {
    // Drops the first and last characters, which assumes that the quotes enclose the whole trimmed
    // field.
    field = field.mid(1, field.size() - 2);
    field.replace(quote + quote, quote);
  }
  if (haveQuote) field.replace(u'\\' + quote, quote);
  else field.replace(QString(u'\\') + delimiter, QString(delimiter));
  return field;
}

// Compares field by field as numbers, so "1.10" is higher than "1.9". A field that has run out
// reads as 0, which makes "1.2" lower than "1.2.3". Text after the digits is ignored: "1.3b"
// equals "1.3".
int CompareVersionTexts(const QString& a, const QString& b) {
  QString ra = a, rb = b;
  for (;;) {
    QString fa = ExtractQuotedField(ra, u'.', QString());
    QString fb = ExtractQuotedField(rb, u'.', QString());
    qint64 na = LeadingInteger(fa), nb = LeadingInteger(fb);
    if (na > nb) return 1;
    if (na < nb) return -1;
    if (fa.isEmpty() || fb.isEmpty()) return 0;
  }
}

// ---- links and file kinds --------------------------------------------------------------

bool IsPlausibleUrl(const QString& link) {
  if (link.isEmpty()) return false;
  if (link.startsWith(QLatin1StringView("./")) || link.startsWith(QLatin1StringView("../")))
    return true;
  QString l = link.toLower();
  if (!l.startsWith(QLatin1StringView("http://")) && !l.startsWith(QLatin1StringView("https://")))
    return false;
  QString rest = l.mid(l.indexOf(u'/') + 1);
  qsizetype dot = rest.indexOf(u'.');
  return dot >= 3 && rest.size() - dot - 1 >= 1;
}

int GetMediaFileKind(const QString& nameOrExt) {
  QString ext = nameOrExt.toLower();
  if (!ext.startsWith(u'.')) {
    qsizetype dot = ext.lastIndexOf(u'.');
    qsizetype delim = std::max(ext.lastIndexOf(u'/'), ext.lastIndexOf(u'\\'));
    // The dot must come after the last path delimiter; in "a.mp3/readme" it belongs to the folder,
    // so there is no extension and the result is -1.
    ext = (dot > delim) ? ext.mid(dot) : QString();
  }
  static const QStringList audio{".mp3", ".ogg"}, video{".mp4", ".ogv", ".webm"},
      picture{".jpg", ".jpeg", ".gif", ".png"};
  if (audio.contains(ext)) return 1;
  if (video.contains(ext)) return 2;
  if (picture.contains(ext)) return 0;
  return -1;
}

// ---- literals, one-line forms and lists ------------------------------------------------

QString EscapeJSString(const QString& s, const QString& lineBreak) {
  // CR LF pairs become lineBreak (the caller's choice); a lone CR or LF would end the literal
  // and "</" could end the surrounding script element, so both are escaped. "<!--" is escaped
  // too: inside a script element it would keep the page's own "</script>" from closing it.
  QString out;
  out.reserve(s.size() + 8);
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == u'\\' || c == u'\'' || c == u'"') {
      out += u'\\';
      out += c;
    } else if (c == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') {
      // The pair is tested before the lone CR, or it would come out as two escapes. lineBreak goes
      // in as given, so the caller must pass something valid inside a literal.
      out += lineBreak;
      ++i;
    } else if (c == u'\r') {
      out += QStringLiteral("\\r");
    } else if (c == u'\n') {
      out += QStringLiteral("\\n");
    } else if (c == QChar(0x2028) || c == QChar(0x2029)) {
      // Line and paragraph separators end a literal in older script engines.
      out += c == QChar(0x2028) ? QStringLiteral("\\u2028") : QStringLiteral("\\u2029");
    } else if (c == u'/' && i > 0 && s[i - 1] == u'<') {
      // In a script string a backslash before a slash adds nothing to the value, so the script
      // still sees the same text.
      out += QStringLiteral("\\/");
    } else if (c == u'!' && i > 0 && s[i - 1] == u'<' && QStringView(s).mid(i + 1, 2) == u"--") {
      out += QStringLiteral("\\!");
    } else {
      out += c;
    }
  }
  return out;
}

QString EscapePHPString(const QString& s, QChar quote) {
  const bool dq = quote != u'\'';
  QString out;
  out.reserve(s.size() + 8);
  for (QChar c : s) {
    // Inside apostrophes "$" must stay bare: PHP does not expand it there and would keep an added
    // backslash as part of the value.
    if (c == u'\\' || (dq && (c == u'"' || c == u'$')) || (!dq && c == u'\'')) out += u'\\';
    out += c;
  }
  return out;
}

// Only CR LF pairs are replaced, so the result is a single line only if the value has no lone CR
// or LF. An empty value still gets both outer markers.
QString EncodeMultiLineValue(const QString& s) {
  QString body = s;
  body.replace(kCrLf, kMlCr);
  return kMlStart + body + kMlEnd;
}

QString DecodeMultiLineValue(const QString& s) {
  if (!s.contains(u'\u00a4')) return s;
  QString t = s;
  t.remove(kMlStart, Qt::CaseInsensitive);
  t.remove(kMlEnd, Qt::CaseInsensitive);
  t.replace(kMlCr, kCrLf, Qt::CaseInsensitive);
  return t;
}

QString ExtractItemId(const QString& line) {
  if (!line.startsWith(QLatin1StringView("##"))) return QString();
  qsizetype p = line.indexOf(QLatin1StringView("##"), 2);
  // An id needs at least one character, so the closing "##" cannot start before index 3. "##12##
  // Home" gives "12" here and " Home" from StripItemId, while "####x" has no id.
  return p >= 3 ? line.mid(2, p - 2) : QString();
}

QString StripItemId(const QString& line) {
  if (line.size() <= 4 || !line.startsWith(QLatin1StringView("##"))) return line;
  qsizetype p = line.indexOf(QLatin1StringView("##"), 2);
  return p >= 3 ? line.mid(p + 2) : line;
}

// A line without an id yields an empty line, so line numbers still match those of the text.
QString ExtractItemIds(const QString& text) { return MapLines(text, ExtractItemId); }

QString StripItemIds(const QString& text) { return MapLines(text, StripItemId); }

QString MakeQuotedPairsText(const QString& keys, const QString& values) {
  QStringList k = TextToLines(keys), v = TextToLines(values);
  // Keys and values pair up by line number, so unequal counts give an empty result. TextToLines
  // drops a final empty line, so an empty last value makes the counts differ.
  if (k.size() != v.size()) return QString();
  QStringList pairs;
  for (qsizetype i = 0; i < k.size(); ++i)
    pairs.append(u'"' + k[i] + QStringLiteral("\" => \"") + v[i] + u'"');
  return pairs.join(QStringLiteral(", "));
}

// ---- number texts ----------------------------------------------------------------------

double StrToFloatDot(const QString& s) {
  const TFormatSettings& fs = FormatSettings();
  QString t = s;
  qsizetype dot = t.indexOf(u'.');
  // The parser expects the user's separator: where that is a comma, "12.5" is read as "12,5". A
  // text already written with the comma passes unchanged.
  if (dot >= 0) t[dot] = fs.DecimalSeparator;
  double v = 0;
  return TryTextToFloat(t, v, fs) ? v : 0.0;
}

QString FormatDecimalText(const QString& s, int decimals) {
  const TFormatSettings& fs = FormatSettings();
  QString out = FloatToStrF(StrToFloatDot(s), TFloatFormat::ffFixed, 8, std::max(decimals, 0), fs);
  qsizetype i = out.indexOf(fs.DecimalSeparator);
  if (i >= 0) out[i] = u'.';
  return out;
}

QString BoolToText(bool value) {
  return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString EnsureSuffix(const QString& s, const QString& suffix) {
  if (s.isEmpty() || s.endsWith(suffix)) return s;
  return s + suffix;
}

QString TrimLeadingZeros(const QString& s) {
  if (s.isEmpty()) return s;
  if (s.startsWith(u'.')) return u'0' + s;
  qsizetype i = 0;
  const qsizetype n = s.size();
  while (i + 1 < n && s[i] == u'0' && s[i + 1] == u'0') ++i;
  // The loop leaves at most one zero in front of another character; this drops it unless a dot
  // follows. "007" gives "7", "00.5" gives "0.5" and "000" gives "0".
  if (s[i] == u'0' && i + 1 < n && s[i + 1] != u'.') ++i;
  return s.mid(i);
}

QString TrimTrailingZeros(const QString& s) {
  // Without a dot the zeros are significant, so "100" must stay. With one, "1.50" gives "1.5" and
  // "2.00" loses its bare dot to give "2".
  if (!s.contains(u'.')) return s;
  QString t = s;
  while (t.endsWith(u'0')) t.chop(1);
  if (t.endsWith(u'.')) t.chop(1);
  return t;
}

// Leading zeros come first because that step turns ".0" into "0.0", which then shortens to "0";
// the other order would leave an empty text.
QString NormalizeNumberText(const QString& s) { return TrimTrailingZeros(TrimLeadingZeros(s)); }

// "page" becomes "page-2" and "page9" becomes "page10". The digits are rewritten as a plain
// number, so "img009" becomes "img10" without its padding.
QString IncrementNameSuffix(const QString& name) {
  qsizetype i = name.size();
  while (i > 0 && name[i - 1] >= u'0' && name[i - 1] <= u'9') --i;
  if (i == name.size()) return name + QStringLiteral("-2");
  bool ok = false;
  int n = name.mid(i).toInt(&ok);
  // A number beyond 32 bits, or one that cannot grow within them, starts again at 2.
  int next = (ok && n < INT_MAX) ? n + 1 : 2;
  return name.left(i) + QString::number(next);
}

// ---- letter case -----------------------------------------------------------------------

QString CapitalizeText(const QString& s) {
  QString t = TrimText(s).toLower();
  if (t.isEmpty()) return t;
  // A character outside the basic plane takes two code units; splitting the pair would leave
  // toUpper with half a character.
  qsizetype first = t[0].isHighSurrogate() && t.size() > 1 ? 2 : 1;
  return t.left(first).toUpper() + t.mid(first);
}

// Changes ASCII letters, plus é, which becomes an E without its accent; other accented letters
// stay as they are.
QString UpperFirstChar(const QString& s) {
  if (s.isEmpty()) return s;
  QString t = s;
  char16_t u = t[0].unicode();
  if (u >= u'a' && u <= u'z') t[0] = QChar(char16_t(u - 32));
  else if (u == u'\u00e9') t[0] = u'E';
  return t;
}

QString LowerFirstChar(const QString& s) {
  if (s.isEmpty()) return s;
  QString t = s;
  char16_t u = t[0].unicode();
  if (u >= u'A' && u <= u'Z') t[0] = QChar(char16_t(u + 32));
  return t;
}

QString AddAcronym(const QString& title) {
  QString letters;
  for (qsizetype i = 0; i + 1 < title.size(); ++i)
    if (title[i] >= u'A' && title[i] <= u'Z') letters += title[i];
  // A single capital makes no acronym, so the title is returned unchanged. "Search Engine
  // Optimization" becomes "SEO (Search Engine Optimization)".
  if (letters.size() < 2) return title;
  return letters + QStringLiteral(" (") + title + u')';
}
