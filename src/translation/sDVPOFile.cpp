#include "sDVPOFile.h"
#include "sDVUtils.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <algorithm>

#include "sDVFiles.h"
#include "sDVFormat.h"
#include "uzvAppServices.h"

namespace {

const QString kFirstHeaderLine = QStringLiteral("# PO FILE MADE WITH ZARVO");

// One text line of a value, escaped for a C string.
QString EscapeLine(QStringView line) {
  QString out;
  out.reserve(line.size() + 8);
  for (const QChar c : line) {
    switch (c.unicode()) {
    case u'\\': out += QLatin1String("\\\\"); break;
    case u'"': out += QLatin1String("\\\""); break;
    case u'\t': out += QLatin1String("\\t"); break;
    case u'\n': out += QLatin1String("\\n"); break; // a line feed without carriage return
    case u'\r': out += QLatin1String("\\r"); break; // a carriage return without line feed
    default:
      if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
        // Other control characters as three octal digits.
        const ushort u = c.unicode();
        out += QLatin1Char('\\');
        out += QChar(u'0' + ((u >> 6) & 7));
        out += QChar(u'0' + ((u >> 3) & 7));
        out += QChar(u'0' + (u & 7));
      } else {
        out += c;
      }
    }
  }
  return out;
}

// The C escapes of a quoted PO string; "\n" gives CR LF, the line break of the texts.
// An unknown escape is kept as it stands.
QString DecodeEscapes(const QString& raw) {
  if (!raw.contains(u'\\')) return raw;
  QString out;
  out.reserve(raw.size());
  const qsizetype n = raw.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = raw.at(i);
    if (c != u'\\' || i + 1 >= n) {
      out += c;
      continue;
    }
    const QChar e = raw.at(i + 1);
    switch (e.unicode()) {
    case u'n':
      out += kCrLf;
      ++i;
      continue;
    case u't': out += u'\t'; ++i; continue;
    case u'r': out += u'\r'; ++i; continue;
    case u'\\': out += u'\\'; ++i; continue;
    case u'"': out += u'"'; ++i; continue;
    case u'a': out += QChar(7); ++i; continue;
    case u'b': out += QChar(8); ++i; continue;
    case u'f': out += QChar(12); ++i; continue;
    case u'v': out += QChar(11); ++i; continue;
    default: break;
    }
    if (e >= u'0' && e <= u'7') {
      int value = 0;
      qsizetype j = i + 1;
      for (int k = 0; k < 3 && j < n && raw.at(j) >= u'0' && raw.at(j) <= u'7'; ++k, ++j)
        value = value * 8 + (raw.at(j).unicode() - u'0');
      out += QChar(value);
      i = j - 1;
      continue;
    }
    if (e == u'x') {
      const auto hex = [](QChar ch) {
        const ushort u = ch.unicode();
        if (u >= u'0' && u <= u'9') return int(u - u'0');
        if (u >= u'a' && u <= u'f') return int(u - u'a' + 10);
        if (u >= u'A' && u <= u'F') return int(u - u'A' + 10);
        return -1;
      };
      int value = 0;
      qsizetype j = i + 2;
      for (; j < n && j < i + 6 && hex(raw.at(j)) >= 0; ++j) value = value * 16 + hex(raw.at(j));
      if (j > i + 2) {
        out += QChar(value);
        i = j - 1;
        continue;
      }
    }
    out += c; // unknown escape: the backslash stays, the next character follows as is
  }
  return out;
}

// Files of earlier versions escaped only the double quote.
QString DecodeLegacy(QString raw) {
  raw.replace(QLatin1String("\\n"), kCrLf);
  raw.replace(QLatin1String("\\\""), QLatin1String("\""));
  return raw;
}

// Comment text as comment lines, each with its prefix.
void AppendComment(QString& out, const QString& prefix, const QString& text) {
  if (text.isEmpty()) return;
  QString t = text;
  t.replace(kCrLf, QLatin1String("\n"));
  t.replace(u'\r', u'\n');
  for (const QString& line : t.split(u'\n')) {
    out += prefix;
    out += line;
    out += kCrLf;
  }
}

void AppendLines(QString& field, const QString& more) {
  if (more.isEmpty()) return;
  if (!field.isEmpty()) field += kCrLf;
  field += more;
}

// One comment line read into its field: after a line break when the field holds text.
void AppendLine(QString& field, const QString& line) {
  if (!field.isEmpty()) field += kCrLf;
  field += line;
}

// The text between a line's opening quote (at start) and its closing quote; blanks after
// the closing quote do not count.
QString QuotedPart(const QString& line, qsizetype start) {
  qsizetype end = line.size();
  while (end > start && line.at(end - 1).unicode() <= 32) --end;
  if (end <= start) return QString();
  return line.mid(start, end - start - 1);
}

bool IsBlankLine(const QString& line) {
  for (const QChar c : line)
    if (c.unicode() > 32) return false;
  return true;
}

} // namespace

QString POQuote(const QString& text) {
  if (!text.contains(kCrLf)) return QLatin1Char('"') + EscapeLine(text) + QLatin1Char('"');
  const QStringList lines = text.split(kCrLf);
  QString out = QStringLiteral("\"\"");
  for (qsizetype i = 0; i < lines.size(); ++i) {
    out += kCrLf;
    out += QLatin1Char('"');
    out += EscapeLine(lines.at(i));
    if (i + 1 < lines.size()) out += QLatin1String("\\n");
    out += QLatin1Char('"');
  }
  return out;
}

QString GeneratePOText(const TPOFile& entries, const QString& language) {
  // One entry per msgid: a repeated msgid adds its comments and references to the first
  // entry and gives it its translation when the first has none. The empty msgid is the
  // header's.
  TPOFile merged;
  merged.reserve(entries.size());
  QHash<std::pair<QString, QString>, qsizetype> seen;
  for (const POEntry& e : entries) {
    if (e.untranslated_string.isEmpty()) continue;
    const std::pair<QString, QString> key(e.context, e.untranslated_string);
    const auto it = seen.constFind(key);
    if (it == seen.cend()) {
      seen.insert(key, merged.size());
      merged.append(e);
      continue;
    }
    POEntry& first = merged[*it];
    AppendLines(first.translator_comments, e.translator_comments == first.translator_comments ? QString() : e.translator_comments);
    AppendLines(first.extracted_comments, e.extracted_comments);
    AppendLines(first.references, e.references);
    if (first.flags.isEmpty()) first.flags = e.flags;
    if (first.translated_string.isEmpty()) first.translated_string = e.translated_string;
  }

  const QDateTime now = QDateTime::currentDateTime();
  QString out;
  out.reserve(512 + merged.size() * 96);
  out += kFirstHeaderLine + kCrLf;
  out += QStringLiteral("# DATE : ") + FormatDateTime(QStringLiteral("c"), now) + kCrLf;
  out += QStringLiteral("# ") + kCrLf;
  out += QStringLiteral("msgid \"\"") + kCrLf;
  out += QStringLiteral("msgstr \"\"") + kCrLf;
  const auto header = [&out](const QString& line) {
    out += QLatin1Char('"') + EscapeLine(line) + QStringLiteral("\\n\"") + kCrLf;
  };
  header(QStringLiteral("Project-Id-Version: Zarvo ") + ZvVersionString());
  header(QStringLiteral("PO-Revision-Date: ") +
         now.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm")) + QStringLiteral("+0000"));
  header(QStringLiteral("Last-Translator: "));
  header(QStringLiteral("Language-Team: "));
  header(QStringLiteral("Language: ") + language);
  header(QStringLiteral("MIME-Version: 1.0"));
  header(QStringLiteral("Content-Type: text/plain; charset=utf-8"));
  header(QStringLiteral("Content-Transfer-Encoding: 8bit"));

  for (const POEntry& e : merged) {
    out += kCrLf;
    AppendComment(out, QStringLiteral("# "), e.translator_comments);
    AppendComment(out, QStringLiteral("#. "), e.extracted_comments);
    AppendComment(out, QStringLiteral("#, "), e.flags);
    AppendComment(out, QStringLiteral("#: "), e.references);
    if (!e.context.isEmpty()) out += QStringLiteral("msgctxt ") + POQuote(e.context) + kCrLf;
    out += QStringLiteral("msgid ") + POQuote(e.untranslated_string) + kCrLf;
    out += QStringLiteral("msgstr ") + POQuote(e.translated_string) + kCrLf;
  }
  return out;
}

void LoadPOFile(const QString& fileName, TPOFile& entries, bool sort) {
  entries.clear();
  QFile file(fileName);
  if (!file.exists()) return;
  if (!file.open(QIODevice::ReadOnly))
    throw EDVFileError(QStringLiteral("Cannot read %1: %2").arg(fileName, file.errorString()));
  QByteArray bytes = file.readAll();
  file.close();
  const bool bom = bytes.startsWith("\xEF\xBB\xBF");
  if (bom) bytes.remove(0, 3);
  const QString text = QString::fromUtf8(bytes);

  // Lines; CR LF, LF and CR all end one, and a final break adds no empty line.
  QStringList lines;
  {
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
      const QChar c = text.at(i);
      if (c != u'\r' && c != u'\n') continue;
      lines.append(text.mid(start, i - start));
      if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
      start = i + 1;
    }
    if (start < n) lines.append(text.mid(start));
  }
  // Earlier versions wrote a byte-order mark and escaped only the double quote.
  const bool legacy = bom && !lines.isEmpty() && lines.first() == kFirstHeaderLine;

  // The header's MIME lines go wherever they stand.
  for (qsizetype i = lines.size() - 1; i >= 0; --i) {
    const QString& l = lines.at(i);
    if (l.startsWith(QLatin1String("\"MIME-Version:"), Qt::CaseInsensitive) ||
        l.startsWith(QLatin1String("\"Content-Type:"), Qt::CaseInsensitive) ||
        l.startsWith(QLatin1String("\"Content-Transfer-Encoding:"), Qt::CaseInsensitive))
      lines.removeAt(i);
  }

  // The first block is read like any entry: it is the header when its msgid is empty, and
  // otherwise the catalogue's first entry.
  qsizetype i = 0;
  while (i < lines.size() && IsBlankLine(lines.at(i))) ++i;
  if (i < lines.size()) entries.append(POEntry());

  const QString pTranslator = QStringLiteral("# "), pExtracted = QStringLiteral("#. "),
                pFlags = QStringLiteral("#, "), pReference = QStringLiteral("#: "),
                pMsgid = QStringLiteral("msgid \""), pMsgstr = QStringLiteral("msgstr \""),
                pMsgctxt = QStringLiteral("msgctxt \"");
  for (; i < lines.size(); ++i) {
    const QString& line = lines.at(i);
    if (IsBlankLine(line)) {
      if (i + 1 < lines.size()) entries.append(POEntry());
      continue;
    }
    if (entries.isEmpty()) continue;
    POEntry& e = entries.last();
    if (line.startsWith(pTranslator)) {
      AppendLine(e.translator_comments, line.mid(pTranslator.size()));
    } else if (line.startsWith(pExtracted)) {
      AppendLine(e.extracted_comments, line.mid(pExtracted.size()));
    } else if (line.startsWith(pFlags)) {
      AppendLine(e.flags, line.mid(pFlags.size()));
    } else if (line.startsWith(pReference)) {
      AppendLine(e.references, line.mid(pReference.size()));
    } else {
      QString* field = nullptr;
      qsizetype start = 0;
      if (line.startsWith(pMsgid)) {
        field = &e.untranslated_string;
        start = pMsgid.size();
      } else if (line.startsWith(pMsgstr)) {
        field = &e.translated_string;
        start = pMsgstr.size();
      } else if (line.startsWith(pMsgctxt)) {
        field = &e.context;
        start = pMsgctxt.size();
      } else {
        continue; // plural forms, obsolete entries, lone "#" lines, stray strings
      }
      QString raw = QuotedPart(line, start);
      while (i + 1 < lines.size() && lines.at(i + 1).startsWith(u'"')) {
        ++i;
        raw += QuotedPart(lines.at(i), 1);
      }
      *field = legacy ? DecodeLegacy(raw) : DecodeEscapes(raw);
    }
  }
  // The header: the first block when it holds no msgid of its own.
  if (!entries.isEmpty() && entries.first().untranslated_string.isEmpty() && entries.first().context.isEmpty())
    entries.removeFirst();
  if (sort) SortPOEntries(entries);
}

bool IsFuzzyPOEntry(const POEntry& entry) {
  if (!entry.flags.contains(QLatin1String("fuzzy"))) return false;
  QString flags = entry.flags;
  flags.replace(u'\r', u',');
  flags.replace(u'\n', u',');
  for (const QString& flag : flags.split(u','))
    if (flag.trimmed() == QLatin1String("fuzzy")) return true;
  return false;
}

void SortPOEntries(TPOFile& entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const POEntry& a, const POEntry& b) {
    return QString::compare(a.untranslated_string, b.untranslated_string, Qt::CaseSensitive) < 0;
  });
}

bool SavePOFile(const QString& fileName, TPOFile& entries, bool sort, const QString& language) {
  if (sort) SortPOEntries(entries);
  return SaveTextFileUTF8(fileName, GeneratePOText(entries, language), false);
}

QString TranslateWithPO(const TPOFile& entries, const QString& text) {
  qsizetype low = 0, high = entries.size() - 1;
  while (low <= high) {
    const qsizetype middle = (low + high) / 2;
    const int cmp = QString::compare(text, entries.at(middle).untranslated_string, Qt::CaseSensitive);
    if (cmp > 0) {
      low = middle + 1;
    } else if (cmp < 0) {
      high = middle - 1;
    } else {
      // Among the entries of this msgid, the first plain one that is not fuzzy.
      qsizetype first = middle;
      while (first > 0 && entries.at(first - 1).untranslated_string == text) --first;
      for (qsizetype k = first; k < entries.size() && entries.at(k).untranslated_string == text; ++k) {
        const POEntry& e = entries.at(k);
        if (!e.context.isEmpty() || IsFuzzyPOEntry(e)) continue;
        return e.translated_string.isEmpty() ? text : e.translated_string;
      }
      return text;
    }
  }
  return text;
}

QString StripWikiMarkup(const QString& text) {
  static const char* const tokens[] = {"**", "*!", "!*", "//", "[[", "]]", "{{", "}}",
                                       "^^", "::", "//", "__", "\"", "--"};
  QString out = text;
  for (const char* t : tokens) out.remove(QLatin1String(t), Qt::CaseSensitive);
  return out;
}
