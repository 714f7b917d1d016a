#include "sDVXML.h"

#include "sDVHTMLUtils.h"


#include "uzvAppServices.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <cmath>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <new>
#include <vector>

namespace {

// The document's attributes are written on their own lines from this many on.
constexpr qsizetype kAttrsOnOwnLines = 5;
// Children lookups by name go through a table from this many children on.
constexpr qsizetype kIndexThreshold = 32;
// Nesting beyond this is refused by the reader (no real document comes near it).
constexpr int kMaxDepth = 4000;
// The writer indents no deeper than this: deeper levels stay at this indentation, so the
// text of a deeply nested document stays in proportion to its content.
constexpr qsizetype kMaxIndent = 32;
constexpr int kTransparent = 0x1FFFFFFF;
// Names, and values this short ("yes", "no", "1"), share one string per document read.
constexpr qsizetype kPoolNames = 256;
constexpr qsizetype kPoolValues = 4;

const QString kCRLFMark = QStringLiteral("{CRLF}");
const QString kNbspEntity = QStringLiteral("&#160;");

inline bool IsWs(char16_t c) { return c <= 32; }
inline bool IsDelim(char16_t c) {
  return c == '=' || c == '<' || c == '>' || c == '?' || c == '*' || c == '/';
}
inline char16_t AsciiLower(char16_t c) { return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c; }

// Names equal with only the ASCII letters folded.
bool SameNameAscii(QStringView a, QStringView b) {
  const qsizetype n = a.size();
  if (n != b.size()) return false;
  const char16_t* pa = a.utf16();
  const char16_t* pb = b.utf16();
  for (qsizetype i = 0; i < n; ++i)
    if (pa[i] != pb[i] && AsciiLower(pa[i]) != AsciiLower(pb[i])) return false;
  return true;
}

size_t FoldedHash(QStringView s) {
  size_t h = 1469598103934665603ull;
  for (QChar c : s) {
    h ^= AsciiLower(c.unicode());
    h *= 1099511628211ull;
  }
  return h;
}

// Attribute names: equal without regard to case. Case folding keeps the length in UTF-16
// units, so names of different lengths never match.
bool SameKey(const QString& a, const QString& b) {
  return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// --- entity coding ---------------------------------------------------------------------

struct TEntity {
  QStringView text;
  char16_t ch;
};
const TEntity kEntities[] = {
    {u"&lt;", u'<'},     {u"&gt;", u'>'},      {u"&amp;", u'&'},
    {u"&quot;", u'"'},   {u"&apos;", u'\''},   {u"&#160;", u' '},
};

// The entity that starts s, or none.
const TEntity* EntityAt(QStringView s) {
  for (const TEntity& e : kEntities)
    if (s.startsWith(e.text)) return &e;
  return nullptr;
}

void AppendDecoded(QString& out, QStringView s) {
  qsizetype amp = s.indexOf(u'&');
  if (amp < 0) {
    out.append(s);
    return;
  }
  // The decoded size first, so that the text takes no more room than it needs (a tree
  // holds many texts).
  qsizetype size = s.size();
  for (qsizetype at = amp; at >= 0;) {
    const TEntity* e = EntityAt(s.mid(at));
    if (e) size -= e->text.size() - 1;
    at = s.indexOf(u'&', at + (e ? e->text.size() : 1));
  }
  out.reserve(out.size() + size);
  qsizetype start = 0;
  while (amp >= 0) {
    out.append(s.mid(start, amp - start));
    if (const TEntity* e = EntityAt(s.mid(amp))) {
      out.append(QChar(e->ch));
      start = amp + e->text.size();
    } else {
      out.append(QChar(u'&'));
      start = amp + 1;
    }
    amp = s.indexOf(u'&', start);
  }
  out.append(s.mid(start));
}

QString Decoded(QStringView s) {
  if (s.indexOf(u'&') < 0) return s.toString();
  QString out;
  AppendDecoded(out, s);
  return out;
}

// Characters the writer replaces by an entity (and, in attribute values, the backslash).
inline bool NeedsEncoding(char16_t c, bool attr) {
  switch (c) {
  case '&': case '<': case '>': case '"': case '\'': return true;
  case '\\': return attr;
  default: return false;
  }
}

// ASCII characters the writer may replace (see NeedsEncoding).
struct TEscapedChars {
  bool Is[128] = {};
  constexpr TEscapedChars() {
    for (char c : {'&', '<', '>', '"', '\'', '\\'}) Is[int(c)] = true;
  }
};
constexpr TEscapedChars kEscaped;

// Output buffers of the writer: text is put through a raw pointer into storage that grows
// geometrically, so writing a document is one pass without per-piece bookkeeping.
// The expected size is reserved at once: growing a large buffer copies it and touches fresh
// memory again, which costs more than the writing itself.
class TUtf16Out {
public:
  TUtf16Out(QString& target, qsizetype expected) : FTarget(target) {
    FUsed = target.size();
    Reserve(FUsed + expected + 1024);
  }
  // A text written from scratch gives back its spare room; one appended to keeps it, so
  // that appending piece by piece stays linear.
  ~TUtf16Out() {
    FTarget.resize(Used());
    if (FUsed == 0) FTarget.squeeze();
  }
  void Put(QChar c) {
    Need(1);
    *FP++ = c.unicode();
  }
  void Put(QStringView v) {
    const qsizetype n = v.size();
    Need(n);
    if (n <= 16) {
      const char16_t* s = v.utf16();
      for (qsizetype i = 0; i < n; ++i) FP[i] = s[i];
    } else {
      std::memcpy(FP, v.utf16(), size_t(n) * 2);
    }
    FP += n;
  }
  template <size_t N> void PutAscii(const char (&lit)[N]) {
    Need(N - 1);
    for (size_t i = 0; i + 1 < N; ++i) *FP++ = char16_t(lit[i]);
  }

private:
  qsizetype Used() const { return FP - FBegin; }
  void Need(qsizetype n) {
    if (FEnd - FP < n) Reserve(std::max(FTarget.size() + FTarget.size() / 4, Used() + n + 1024));
  }
  void Reserve(qsizetype size) {
    const qsizetype used = FBegin ? Used() : FUsed;
    FTarget.resize(size);
    FBegin = reinterpret_cast<char16_t*>(FTarget.data());
    FP = FBegin + used;
    FEnd = FBegin + FTarget.size();
  }
  QString& FTarget;
  qsizetype FUsed = 0;
  char16_t* FBegin = nullptr;
  char16_t* FP = nullptr;
  char16_t* FEnd = nullptr;
};

// UTF-8 output, either into a byte array or streamed through a reused buffer into a device.
class TUtf8Out {
public:
  TUtf8Out(QByteArray& target, qsizetype expected) : FTarget(target) {
    FUsed = target.size();
    Reserve(FUsed + expected + 1024);
  }
  explicit TUtf8Out(QIODevice* device) : FTarget(FChunk), FDevice(device) { Reserve(kChunk); }
  ~TUtf8Out() {
    if (FDevice) return;
    FTarget.resize(Used());
    if (FUsed == 0) FTarget.squeeze();
  }
  // Streaming: writes what is left; false when the device refused any of it.
  bool Finish() {
    Flush();
    return !FFailed;
  }
  void Put(QChar c) { Put(QStringView(&c, 1)); }
  void Put(QStringView v) {
    const qsizetype n = v.size();
    Need(n * 3);
    const char16_t* s = v.utf16();
    qsizetype i = 0;
    while (i < n) {
      // Runs of ASCII four code units at a time.
      while (i + 4 <= n) {
        quint64 block;
        std::memcpy(&block, s + i, 8);
        if (block & 0xFF80FF80FF80FF80ull) break;
        FP[0] = char(s[i]);
        FP[1] = char(s[i + 1]);
        FP[2] = char(s[i + 2]);
        FP[3] = char(s[i + 3]);
        FP += 4;
        i += 4;
      }
      if (i >= n) break;
      const char16_t c = s[i++];
      if (c < 0x80)
        *FP++ = char(c);
      else
        FP = PutBeyondAscii(FP, c, s, i, n);
    }
  }
  // Entity-encodes v as PutEncoded does between its leading and trailing spaces, in one
  // pass over the text rather than piece by piece.
  void PutEscaped(QStringView v, bool attr) {
    const char16_t* s = v.utf16();
    const qsizetype n = v.size();
    constexpr qsizetype kSlice = 1 << 14;
    for (qsizetype from = 0; from < n;) {
      qsizetype to = std::min(n, from + kSlice);
      if (to < n && QChar::isHighSurrogate(s[to - 1])) ++to; // a pair stays whole
      Need((to - from) * 6); // "&quot;" is the longest form of one unit
      char* p = FP;
      for (qsizetype i = from; i < to;) {
        const char16_t c = s[i++];
        if (c < 0x80 && !kEscaped.Is[c]) {
          *p++ = char(c);
          continue;
        }
        switch (c) {
        case '&': std::memcpy(p, "&amp;", 5); p += 5; break;
        case '<': std::memcpy(p, "&lt;", 4); p += 4; break;
        case '>': std::memcpy(p, "&gt;", 4); p += 4; break;
        case '"': std::memcpy(p, "&quot;", 6); p += 6; break;
        case '\'': std::memcpy(p, "&apos;", 6); p += 6; break;
        case '\\':
          *p++ = '\\';
          if (attr) *p++ = '\\';
          break;
        default:
          if (c < 0x80)
            *p++ = char(c);
          else
            p = PutBeyondAscii(p, c, s, i, to);
        }
      }
      FP = p;
      from = to;
    }
  }
  template <size_t N> void PutAscii(const char (&lit)[N]) {
    Need(N - 1);
    std::memcpy(FP, lit, N - 1);
    FP += N - 1;
  }

private:
  static constexpr qsizetype kChunk = 1 << 18;
  // The UTF-8 of the unit c beyond ASCII (with the low half of a pair that follows it at
  // s[i], i then passing it); a lone half of a pair becomes U+FFFD.
  static char* PutBeyondAscii(char* p, char16_t c, const char16_t* s, qsizetype& i, qsizetype n) {
    if (c < 0x800) {
      *p++ = char(0xC0 | (c >> 6));
      *p++ = char(0x80 | (c & 0x3F));
    } else if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(s[i])) {
      const char32_t u = QChar::surrogateToUcs4(c, s[i++]);
      *p++ = char(0xF0 | (u >> 18));
      *p++ = char(0x80 | ((u >> 12) & 0x3F));
      *p++ = char(0x80 | ((u >> 6) & 0x3F));
      *p++ = char(0x80 | (u & 0x3F));
    } else {
      const char16_t u = QChar::isSurrogate(c) ? char16_t(0xFFFD) : c;
      *p++ = char(0xE0 | (u >> 12));
      *p++ = char(0x80 | ((u >> 6) & 0x3F));
      *p++ = char(0x80 | (u & 0x3F));
    }
    return p;
  }
  qsizetype Used() const { return FP - FBegin; }
  void Need(qsizetype n) {
    if (FEnd - FP >= n) return;
    if (FDevice) {
      Flush();
      if (FEnd - FP >= n) return;
    }
    Reserve(std::max(FTarget.size() + FTarget.size() / 4, Used() + n + 1024));
  }
  void Flush() {
    if (!FDevice || FP == FBegin) return;
    if (FDevice->write(FBegin, Used()) != Used()) FFailed = true;
    FP = FBegin;
  }
  void Reserve(qsizetype size) {
    const qsizetype used = FBegin ? Used() : FUsed;
    FTarget.resize(size);
    FBegin = FTarget.data();
    FP = FBegin + used;
    FEnd = FBegin + FTarget.size();
  }
  QByteArray FChunk;
  QByteArray& FTarget;
  QIODevice* FDevice = nullptr;
  bool FFailed = false;
  qsizetype FUsed = 0;
  char* FBegin = nullptr;
  char* FP = nullptr;
  char* FEnd = nullptr;
};

template <class Out> void PutNbsp(Out& out, qsizetype count) {
  for (qsizetype i = 0; i < count; ++i) out.PutAscii("&#160;");
}

// Entity-encodes s. Leading and trailing spaces become "&#160;". In attribute values a
// backslash is doubled, so the reader's backslash rules give it back unchanged.
template <class Out> void PutEncoded(Out& out, QStringView s, bool attr) {
  const qsizetype n = s.size();
  if (n == 0) return;
  const char16_t* c = s.utf16();
  qsizetype lead = 0;
  while (lead < n && c[lead] == ' ') ++lead;
  if (lead == n) {
    PutNbsp(out, n);
    return;
  }
  qsizetype end = n;
  while (c[end - 1] == ' ') --end;
  PutNbsp(out, lead);
  if constexpr (requires { out.PutEscaped(s, attr); }) {
    out.PutEscaped(s.mid(lead, end - lead), attr);
    PutNbsp(out, n - end);
    return;
  }
  qsizetype start = lead;
  for (qsizetype i = lead; i < end; ++i) {
    const char16_t ch = c[i];
    if (ch > '\\' || !NeedsEncoding(ch, attr)) continue;
    out.Put(s.mid(start, i - start));
    switch (ch) {
    case '&': out.PutAscii("&amp;"); break;
    case '<': out.PutAscii("&lt;"); break;
    case '>': out.PutAscii("&gt;"); break;
    case '"': out.PutAscii("&quot;"); break;
    case '\'': out.PutAscii("&apos;"); break;
    default: out.PutAscii("\\\\"); break;
    }
    start = i + 1;
  }
  out.Put(s.mid(start, end - start));
  PutNbsp(out, n - end);
}

int HexValue(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Backslash rules of attribute values: \n is CR LF, \ and two hexadecimal digits the
// character of that code, \ and any other character that character; a final \ stays.
QString Unescaped(const QString& v) {
  if (!v.contains(u'\\')) return v;
  QString out;
  out.reserve(v.size());
  const qsizetype n = v.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = v.at(i);
    if (c != u'\\' || i + 1 >= n) {
      out.append(c);
      continue;
    }
    const char16_t next = v.at(i + 1).unicode();
    if (next == 'n') {
      out.append(QLatin1String("\r\n"));
      ++i;
    } else if (i + 2 < n && HexValue(next) >= 0 && HexValue(v.at(i + 2).unicode()) >= 0) {
      out.append(QChar(char16_t(HexValue(next) * 16 + HexValue(v.at(i + 2).unicode()))));
      i += 2;
    } else {
      out.append(v.at(i + 1));
      ++i;
    }
  }
  return out;
}

// --- number, colour and text forms ----------------------------------------------------------

// Integer text: optional blanks, sign, decimal digits or hexadecimal after "$" or "0x";
// anything else, and decimals outside 32 bits, read 0.
int TextToInt(QStringView s) {
  s = s.trimmed();
  qsizetype i = 0;
  const qsizetype n = s.size();
  bool negative = false;
  if (i < n && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
  if (i >= n) return 0;
  bool hex = false;
  if (s[i] == u'$') {
    hex = true;
    ++i;
  } else if (i + 1 < n && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  if (i >= n) return 0;
  qint64 value = 0;
  for (; i < n; ++i) {
    const char16_t c = s[i].unicode();
    int digit = hex ? HexValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
    if (digit < 0) return 0;
    value = value * (hex ? 16 : 10) + digit;
    if (value > (hex ? 0xFFFFFFFFll : 2147483648ll)) return 0;
  }
  if (hex) {
    const qint32 v = qint32(quint32(value));
    return negative ? -v : v;
  }
  if (negative) return qint32(-value);
  return value > 2147483647ll ? 0 : int(value);
}

double TextToFloat(const QString& s) {
  bool ok = false;
  const double v = s.toDouble(&ok); // always the C locale
  return ok ? v : 0;
}

// General number form: at most 15 significant digits, "." as decimal point, no trailing
// zeros; scientific ("1E20", "1.5E-7") beyond 15 integer digits and below 0.00001.
QString FloatText(double v) {
  if (std::isnan(v)) return QStringLiteral("NAN");
  if (std::isinf(v)) return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  if (v == 0) return QStringLiteral("0");
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
  // buf: [-]d.dddddddddddddde[+-]xx
  std::string_view text(buf, size_t(r.ptr - buf));
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  const size_t ePos = text.find('e');
  int exponent = 0;
  std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+'), text.data() + text.size(),
                  exponent);
  std::string digits;
  digits += text[0];
  digits.append(text.substr(2, ePos - 2));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out;
  if (negative) out += '-';
  if (exponent >= 15 || exponent < -5) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += 'E';
    out += std::to_string(exponent);
  } else if (exponent >= 0) {
    const size_t intDigits = size_t(exponent) + 1;
    if (digits.size() <= intDigits) {
      out += digits;
      out.append(intDigits - digits.size(), '0');
    } else {
      out.append(digits, 0, intDigits);
      out += '.';
      out.append(digits, intDigits);
    }
  } else {
    out += "0.";
    out.append(size_t(-exponent - 1), '0');
    out += digits;
  }
  return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

// Red, green and blue of a colour value; negative values are desktop system colours, given
// here their usual Windows defaults.
int ResolveColor(int color) {
  if (color >= 0) return color;
  static const quint32 kSystemRGB[] = {
      0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
      0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0,
      0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
      0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,
  };
  const int index = color & 0xFF;
  if (index >= int(std::size(kSystemRGB))) return 0;
  const quint32 rgb = kSystemRGB[index];
  return int(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

QString ColorText(int color) {
  if (color == kTransparent) return QStringLiteral("transparent");
  const int c = ResolveColor(color);
  static const char kHex[] = "0123456789ABCDEF";
  QString out(7, u'#');
  const int bytes[3] = {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF};
  for (int i = 0; i < 3; ++i) {
    out[1 + 2 * i] = QLatin1Char(kHex[bytes[i] >> 4]);
    out[2 + 2 * i] = QLatin1Char(kHex[bytes[i] & 15]);
  }
  return out;
}

int TextToColor(QStringView s) { return HexToColor(s.toString()); }

// Stored form of a text: line breaks become "{CRLF}", lone CRs are dropped.
QString StoredText(const QString& v) {
  if (!v.contains(u'\r') && !v.contains(u'\n')) return v;
  QString out;
  out.reserve(v.size() + 16);
  const qsizetype n = v.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = v.at(i);
    if (c == u'\r') {
      if (i + 1 < n && v.at(i + 1) == u'\n') {
        out.append(kCRLFMark);
        ++i;
      }
    } else if (c == u'\n') {
      out.append(kCRLFMark);
    } else {
      out.append(c);
    }
  }
  return out;
}

QString ReadableText(const QString& v) {
  if (!v.contains(u'{')) return v;
  QString out = v;
  out.replace(kCRLFMark, QLatin1String("\r\n"));
  return out;
}

} // namespace

// The attributes of one start tag, set by THash's rules (a key met again without regard to
// case takes the new value in the first one's place; an empty value removes the pair) in
// time linear in their number: past a few, a table of the keys stands in for the search of
// the list, and removed pairs are left as gaps that Finish closes.
class TAttrBuilder {
public:
  explicit TAttrBuilder(QList<THashElement>& arr) : FArr(arr) {}
  ~TAttrBuilder() { Finish(); }

  void Set(const QString& key, const QString& value) {
    if (!FIndexed) {
      if (FArr.size() < kIndexFrom) {
        SetInList(key, value);
        return;
      }
      FIndex.reserve(size_t(FArr.size()) * 2);
      for (qsizetype i = 0; i < FArr.size(); ++i) FIndex.emplace(KeyHash(FArr[i].Key), i);
      FIndexed = true;
    }
    if (key.isEmpty()) return;
    const size_t h = KeyHash(key);
    auto range = FIndex.equal_range(h);
    for (auto it = range.first; it != range.second; ++it) {
      THashElement& e = FArr[it->second];
      if (!SameKey(e.Key, key)) continue;
      if (value.isEmpty()) {
        e.Key.clear(); // a gap, closed by Finish
        e.Value.clear();
        FIndex.erase(it);
        FGaps = true;
      } else {
        e.Value = value;
      }
      return;
    }
    if (value.isEmpty()) return;
    FIndex.emplace(h, FArr.size());
    FArr.append({key, value});
  }

  void Finish() {
    if (FGaps) FArr.removeIf([](const THashElement& e) { return e.Key.isEmpty(); });
    FGaps = false;
    FIndexed = false;
    FIndex.clear();
  }

private:
  static constexpr qsizetype kIndexFrom = 16;

  void SetInList(const QString& key, const QString& value) {
    for (qsizetype i = 0; i < FArr.size(); ++i) {
      if (SameKey(FArr[i].Key, key)) {
        if (value.isEmpty())
          FArr.removeAt(i);
        else
          FArr[i].Value = value;
        return;
      }
    }
    if (!key.isEmpty() && !value.isEmpty()) FArr.append({key, value});
  }

  // Keys equal without regard to case give the same hash: each code point is folded as
  // the case-insensitive comparison folds it.
  static size_t KeyHash(const QString& key) {
    size_t h = 1469598103934665603ull;
    const qsizetype n = key.size();
    for (qsizetype i = 0; i < n; ++i) {
      char32_t c = key.at(i).unicode();
      if (QChar::isHighSurrogate(c) && i + 1 < n && key.at(i + 1).isLowSurrogate())
        c = QChar::surrogateToUcs4(char16_t(c), key.at(++i).unicode());
      h ^= size_t(QChar::toCaseFolded(c));
      h *= 1099511628211ull;
    }
    return h;
  }

  QList<THashElement>& FArr;
  std::unordered_multimap<size_t, qsizetype> FIndex;
  bool FIndexed = false;
  bool FGaps = false;
};

// --- reader ---------------------------------------------------------------------------------

namespace {

// The characters of a text held as UTF-16 units (what Parse and ParseXML read) or as the
// UTF-8 bytes of a file (what a document read from a file is parsed from, without a UTF-16
// copy of the whole file). Every character the reader looks for is ASCII, and UTF-8 never
// uses ASCII bytes inside a longer sequence, so both give the same positions of tokens.
template <class Ch> struct TChars;

template <> struct TChars<char16_t> {
  static qsizetype Find(const char16_t* d, qsizetype n, char16_t c) {
    return QStringView(d, n).indexOf(QChar(c));
  }
  static qsizetype Find(const char16_t* d, qsizetype n, const char* ascii) {
    return QStringView(d, n).indexOf(QLatin1StringView(ascii));
  }
  static QString Decode(const char16_t* d, qsizetype n) { return Decoded(QStringView(d, n)); }
  static void AppendDecode(QString& out, const char16_t* d, qsizetype n) {
    AppendDecoded(out, QStringView(d, n));
  }
  static bool SameName(const char16_t* d, qsizetype n, const QString& name) {
    const QStringView v(d, n);
    if (v.indexOf(u'&') < 0) return SameNameAscii(v, name);
    return SameNameAscii(Decoded(v), name);
  }
};

// Bytes the UTF-8 reader cannot take over as they stand: entities, line breaks (joined to
// CR LF as a file's text has them) and anything beyond ASCII.
struct TUtf8Classes {
  bool Special[256] = {};
  constexpr TUtf8Classes() {
    Special[int('&')] = Special[int('\r')] = Special[int('\n')] = true;
    for (int c = 0x80; c < 256; ++c) Special[c] = true;
  }
};
constexpr TUtf8Classes kUtf8Classes;

// The entity at the start of the bytes (which begin with "&"), or none: only the entity
// that the second character can begin is compared.
const TEntity* EntityAt(const char* d, qsizetype n) {
  const auto is = [&](const char* text, qsizetype len) { return n >= len && std::memcmp(d, text, size_t(len)) == 0; };
  if (n < 4) return nullptr;
  switch (d[1]) {
  case 'l': return is("&lt;", 4) ? &kEntities[0] : nullptr;
  case 'g': return is("&gt;", 4) ? &kEntities[1] : nullptr;
  case 'a': return is("&amp;", 5) ? &kEntities[2] : is("&apos;", 6) ? &kEntities[4] : nullptr;
  case 'q': return is("&quot;", 6) ? &kEntities[3] : nullptr;
  case '#': return is("&#160;", 6) ? &kEntities[5] : nullptr;
  default: return nullptr;
  }
}

// The place of the first byte at or after i that the reader cannot take over as it stands
// (see TUtf8Classes); n when there is none.
inline qsizetype PlainRunEnd(const char* d, qsizetype i, qsizetype n) {
  while (i < n && !kUtf8Classes.Special[uchar(d[i])]) ++i;
  return i;
}

// Decodes well-formed UTF-8 of a file with its line breaks joined to CR LF and its entities
// replaced; with Write false it only counts the UTF-16 units. At most 2 units per byte (a
// lone line break) are written.
template <bool Write> qsizetype DecodeUtf8Piece(const char* d, qsizetype n, char16_t* out) {
  qsizetype units = 0;
  for (qsizetype i = 0; i < n;) {
    // A run of plain ASCII, one unit per byte.
    const qsizetype end = PlainRunEnd(d, i, n);
    if constexpr (Write)
      for (qsizetype k = i; k < end; ++k) out[units + k - i] = char16_t(uchar(d[k]));
    units += end - i;
    i = end;
    if (i >= n) break;
    const uchar c = uchar(d[i]);
    char16_t u1 = 0, u2 = 0;
    if (c < 0x80) {
      if (c == '&') {
        const TEntity* e = EntityAt(d + i, n - i);
        u1 = e ? e->ch : u'&';
        i += e ? e->text.size() : 1;
      } else { // CR, LF or CR LF
        u1 = u'\r';
        u2 = u'\n';
        i += c == '\r' && i + 1 < n && d[i + 1] == '\n' ? 2 : 1;
      }
    } else if (c >= 0xF0) {
      const char32_t u = (char32_t(c & 0x07) << 18) | (char32_t(uchar(d[i + 1]) & 0x3F) << 12) |
                         (char32_t(uchar(d[i + 2]) & 0x3F) << 6) | char32_t(uchar(d[i + 3]) & 0x3F);
      u1 = QChar::highSurrogate(u);
      u2 = QChar::lowSurrogate(u);
      i += 4;
    } else if (c >= 0xE0) {
      u1 = char16_t(((c & 0x0F) << 12) | ((uchar(d[i + 1]) & 0x3F) << 6) | (uchar(d[i + 2]) & 0x3F));
      i += 3;
    } else {
      u1 = char16_t(((c & 0x1F) << 6) | (uchar(d[i + 1]) & 0x3F));
      i += 2;
    }
    if constexpr (Write) out[units] = u1;
    ++units;
    if (u2) {
      if constexpr (Write) out[units] = u2;
      ++units;
    }
  }
  return units;
}

template <> struct TChars<char> {
  static qsizetype Find(const char* d, qsizetype n, char c) {
    const void* at = std::memchr(d, c, size_t(n));
    return at ? static_cast<const char*>(at) - d : -1;
  }
  static qsizetype Find(const char* d, qsizetype n, const char* ascii) {
    const size_t at = std::string_view(d, size_t(n)).find(ascii);
    return at == std::string_view::npos ? -1 : qsizetype(at);
  }
  // The characters of a piece of the file, as the file's whole text holds them, decoded, in
  // a string of just their size (a tree holds many texts).
  static QString Decode(const char* d, qsizetype n) {
    if (PlainRunEnd(d, 0, n) == n) return QString::fromLatin1(d, n);
    // Short pieces are decoded once into a buffer on the stack and copied; long ones are
    // counted first, so that neither takes more room than its text.
    constexpr qsizetype kShort = 2048;
    if (n <= kShort) {
      char16_t buffer[2 * kShort];
      const qsizetype units = DecodeUtf8Piece<true>(d, n, buffer);
      return QString(reinterpret_cast<const QChar*>(buffer), units);
    }
    QString text(DecodeUtf8Piece<false>(d, n, nullptr), Qt::Uninitialized);
    DecodeUtf8Piece<true>(d, n, reinterpret_cast<char16_t*>(text.data()));
    return text;
  }
  static void AppendDecode(QString& out, const char* d, qsizetype n) { out.append(Decode(d, n)); }
  static bool SameName(const char* d, qsizetype n, const QString& name) {
    if (n != name.size()) {
      bool ascii = true;
      for (qsizetype i = 0; i < n && ascii; ++i) ascii = !kUtf8Classes.Special[uchar(d[i])];
      if (ascii) return false; // ASCII bytes are one unit each
      return SameNameAscii(Decode(d, n), name);
    }
    const auto* u = reinterpret_cast<const char16_t*>(name.utf16());
    for (qsizetype i = 0; i < n; ++i) {
      const uchar c = uchar(d[i]);
      if (kUtf8Classes.Special[c]) return SameNameAscii(Decode(d, n), name);
      if (c != u[i] && AsciiLower(c) != AsciiLower(u[i])) return false;
    }
    return true;
  }
};

// A UTF-8 file read a piece at a time for the reader. Positions are those of the file's text
// as ParseUtf8File(bytes) reads it: after up to two byte-order marks, without the line break
// at the end (the last two bytes are shown only once the whole file is read). Every byte is
// checked to be well-formed UTF-8 before the reader sees it; the bytes before the oldest
// position the reader still uses are let go. Throws TRefused for a file the check refuses,
// one that is damaged or one whose size changes while it is read.
class TXMLFileWindow {
public:
  struct TRefused {};

  TXMLFileWindow(const QString& fileName, const TXMLFileCheck& check) : FFile(fileName), FCheck(check) {}

  // Opens the file and reads its first piece; false when it cannot be opened or is empty.
  bool Start() {
    if (!FFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return false;
    FSize = FFile.size();
    if (FSize <= 0) return false;
    ReadPiece(0);
    const QByteArrayView first(FBuf.constData(), FRead);
    if (!IsUtf8File(first, FCheck.Encoding) || (FCheck.AcceptStart && !FCheck.AcceptStart(first))) throw TRefused{};
    for (int i = 0; i < 2 && FRead - FSkip >= 3 && std::memcmp(FBuf.constData() + FSkip, kBom, 3) == 0; ++i)
      FSkip += 3;
    Expose();
    return true;
  }

  // The bytes at positions from FBase - (bytes before the start) on: Data()[p] for p < End().
  const char* Data() const { return FBuf.constData() + (FSkip - FBufStart); }
  qsizetype End() const { return FShown - FSkip; }

  // Reads on until the position need is shown, keeping the bytes from position keep on;
  // false when the text ends before it.
  bool Extend(qsizetype keep, qsizetype need) {
    while (End() <= need) {
      if (FRead == FSize) return false;
      ReadPiece(keep + FSkip);
      Expose();
    }
    return true;
  }

private:
  static constexpr qsizetype kPiece = 1 << 20;
  static constexpr char kBom[] = "\xEF\xBB\xBF";

  // Reads the next piece of the file behind the bytes kept from file offset keep on, and
  // checks it.
  void ReadPiece(qsizetype keep) {
    // Refused bytes may straddle two pieces: the end of the last one stays for the search.
    const qsizetype overlap = std::max<qsizetype>(FCheck.Refuse.size() - 1, 0);
    keep = std::max(FBufStart, std::min({keep, FRead - overlap, FChecked, FShown}));
    if (keep > FBufStart) {
      std::memmove(FBuf.data(), FBuf.constData() + (keep - FBufStart), size_t(FRead - keep));
      FBufStart = keep;
    }
    const qsizetype used = FRead - FBufStart;
    const qsizetype want = std::min(kPiece, FSize - FRead);
    if (FBuf.size() < used + want) FBuf.resize(std::max(used + want, FBuf.size() * 2));
    for (qsizetype got = 0; got < want;) {
      const qint64 n = FFile.read(FBuf.data() + used + got, want - got);
      if (n <= 0) throw TRefused{}; // shortened, or unreadable: read again the other way
      got += n;
    }
    const qsizetype from = FRead;
    FRead += want;
    char more;
    if (FRead == FSize && FFile.read(&more, 1) != 0) throw TRefused{}; // grown meanwhile
    if (!FCheck.Refuse.isEmpty()) {
      const qsizetype at = std::max(FBufStart, from - overlap);
      if (QByteArrayView(FBuf.constData() + (at - FBufStart), FRead - at).indexOf(FCheck.Refuse) >= 0)
        throw TRefused{};
    }
    // A run of bytes beyond ASCII at the end of a piece waits for the next one.
    qsizetype cut = FRead;
    if (FRead < FSize)
      while (cut > FChecked && uchar(FBuf[cut - 1 - FBufStart]) >= 0x80) --cut;
    if (!IsWellFormedUtf8File(QByteArrayView(FBuf.constData() + (FChecked - FBufStart), cut - FChecked),
                              TDVEncoding::UTF8))
      throw TRefused{};
    FChecked = cut;
  }

  void Expose() {
    if (FRead < FSize) {
      FShown = std::max({FShown, FSkip, std::min(FChecked, FSize - 2)});
      return;
    }
    const QByteArrayView tail(FBuf.constData() + (std::max(FSkip, FBufStart) - FBufStart),
                              FSize - std::max(FSkip, FBufStart));
    const qsizetype chop = tail.endsWith("\r\n") ? 2 : tail.endsWith('\n') || tail.endsWith('\r') ? 1 : 0;
    FShown = std::max(FSkip, FSize - chop);
  }

  QFile FFile;
  const TXMLFileCheck& FCheck;
  QByteArray FBuf;
  // File offsets: the size, the first byte held, the end of what was read, of what was
  // checked and of what the reader is shown, and the start of the text.
  qsizetype FSize = 0, FBufStart = 0, FRead = 0, FChecked = 0, FShown = 0, FSkip = 0;
};

} // namespace

// Reads XML text over 0-based positions into nodes.
template <class Ch> class TXMLReaderOf {
  using C = TChars<Ch>;

public:
  TXMLReaderOf(const Ch* data, qsizetype size) : d(data), n(size) {}
  // A file read a piece at a time: d and n follow the window of the file.
  explicit TXMLReaderOf(TXMLFileWindow& window) : d(window.Data()), n(window.End()), FWindow(&window) {}
  ~TXMLReaderOf() {
    if (FBlock) TXMLTag::ReleaseBlock(FBlock);
  }
  TXMLReaderOf(const TXMLReaderOf&) = delete;
  TXMLReaderOf& operator=(const TXMLReaderOf&) = delete;

  // d[p] is the character at position p for p < n; a window moves d and n as it reads on.
  const Ch* d;
  qsizetype n;
  // Set when an element was ended by the end of the text rather than by a closing tag.
  bool FEndedInside = false;

  static bool Ws(Ch c) { return IsWs(char16_t(std::make_unsigned_t<Ch>(c))); }
  static bool Delim(Ch c) { return IsDelim(char16_t(std::make_unsigned_t<Ch>(c))); }

  // True when there is a character at position p (a window reads on to it).
  bool Has(qsizetype p) { return p < n || (FWindow && More(p)); }

  void SkipWs(qsizetype& p) {
    while (Has(p) && Ws(d[p])) ++p;
  }

  // The first place of c or of an ASCII text at or after from; -1 when there is none.
  qsizetype Find(Ch c, qsizetype from) {
    for (;;) {
      if (from < n) {
        const qsizetype at = C::Find(d + from, n - from, c);
        if (at >= 0) return from + at;
        from = n;
      }
      if (!Has(from)) return -1;
    }
  }
  qsizetype Find(const char* ascii, qsizetype from) {
    const qsizetype len = qsizetype(std::strlen(ascii));
    for (;;) {
      if (from < n) {
        const qsizetype at = C::Find(d + from, n - from, ascii);
        if (at >= 0) return from + at;
        from = std::max(from, n - len + 1);
      }
      if (!Has(n)) return -1;
    }
  }

  // The range of the next string; p moves past it. Quoted strings end at the same quote;
  // bare ones pass over whitespace and delimiters and take the run up to the next one.
  void StringRange(qsizetype& p, qsizetype& b, qsizetype& e) {
    SkipWs(p);
    if (Has(p) && (d[p] == '"' || d[p] == '\'')) {
      b = p + 1;
      e = Find(d[p], b);
      e = e < 0 ? n : e;
      p = e < n ? e + 1 : n;
      return;
    }
    while (Has(p) && (Ws(d[p]) || Delim(d[p]))) ++p;
    b = p;
    while (Has(p) && !Ws(d[p]) && !Delim(d[p])) ++p;
    e = p;
  }

  // Strings up to poolLimit characters come from the pool of repeated texts.
  QString ParseString(qsizetype& p, qsizetype poolLimit = 0) {
    qsizetype b, e;
    StringRange(p, b, e);
    return e - b <= poolLimit ? Pooled(b, e) : C::Decode(d + b, e - b);
  }

  // Names, and values this short ("yes", "no", "1"), share one string per document read.
  QString Pooled(qsizetype b, qsizetype e) {
    const std::basic_string_view<Ch> raw(d + b, size_t(e - b));
    auto it = FPool.find(raw);
    if (it != FPool.end()) return it->second;
    return FPool.emplace(std::basic_string<Ch>(raw), C::Decode(d + b, e - b)).first->second;
  }

  // At "<!--": past the end of the comment ("-->", or the end of the text).
  bool SkipComment(qsizetype& p) {
    if (!Has(p + 3) || d[p] != '<' || d[p + 1] != '!' || d[p + 2] != '-' || d[p + 3] != '-') return false;
    const qsizetype end = Find("-->", p + 4);
    p = end < 0 ? n : end + 3;
    return true;
  }

  TXMLMarker WhatNext(const TXMLTag* ctx, qsizetype& p, qsizetype& next, bool wantNext) {
    // Comments are passed over wherever an element or a text may begin. A window keeps
    // what lies from here on: nothing before is read again.
    FKeep = p;
    do SkipWs(p);
    while (SkipComment(p));
    FKeep = p;
    if (!Has(p)) {
      next = p;
      return xmlEOF;
    }
    const Ch c = d[p];
    if (c == '<') {
      if (Has(p + 1) && d[p + 1] == '/') {
        qsizetype q = p + 2, b, e;
        StringRange(q, b, e);
        if (ctx && C::SameName(d + b, e - b, ctx->FName)) {
          qsizetype r = q;
          SkipWs(r);
          if (Has(r) && d[r] == '>') {
            next = r + 1;
            return xmlCloseTagLong;
          }
        }
        if (ctx && ctx->TagNameExists(C::Decode(d + b, e - b))) {
          next = p;
          return xmlCloseTagLong;
        }
        next = Has(q) ? q + 1 : q;
        return xmlCloseTagLong;
      }
      next = p + 1;
      return xmlOpenTag;
    }
    if (c == '>') {
      next = p + 1;
      return xmlCloseTag;
    }
    if (c == '/' && Has(p + 1) && d[p + 1] == '>') {
      next = p + 2;
      return xmlCloseTagShort;
    }
    if (wantNext) {
      qsizetype b, e;
      next = p;
      StringRange(next, b, e);
    }
    return xmlIdentifier;
  }

  // An attribute of a start tag: name, "=" and value; a name without "=" is passed over.
  bool ParseAttr(THash& into, qsizetype& p) {
    TAttrBuilder attrs(into.FArr);
    return ParseAttr(attrs, p);
  }
  bool ParseAttr(TAttrBuilder& into, qsizetype& p) {
    QString name = ParseString(p, kPoolNames);
    qsizetype q = p;
    SkipWs(q);
    if (!Has(q) || d[q] != '=') return false;
    p = q + 1;
    into.Set(name, Unescaped(ParseString(p, kPoolValues)));
    return true;
  }

  // The children of an element being read wait on a stack shared by all levels and are
  // handed to the element in one list of their number when it ends, however it ends.
  // The length of the element's text at each child's start waits beside it; when text
  // followed a child (Mixed) the element keeps where its text stood.
  struct TChildren {
    TXMLReaderOf& r;
    TXMLTag* t;
    size_t from;
    bool Mixed = false;
    TChildren(TXMLReaderOf& reader, TXMLTag* tag) : r(reader), t(tag), from(reader.FPending.size()) {}
    ~TChildren() {
      const size_t count = r.FPending.size() - from;
      if (count == 0) return;
      t->FChildren.reserve(qsizetype(count));
      for (size_t i = from; i < r.FPending.size(); ++i) t->FChildren.append(r.FPending[i]);
      if (Mixed) {
        t->FMixed = std::make_unique<TXMLTag::TMixedText>();
        t->FMixed->Text = t->FText;
        t->FMixed->At.reserve(qsizetype(count));
        for (size_t i = from; i < r.FPendingAt.size(); ++i) t->FMixed->At.append(r.FPendingAt[i]);
      }
      r.FPending.resize(from);
      r.FPendingAt.resize(from);
    }
    bool Empty() const { return r.FPending.size() == from; }
    TXMLTag* Add() {
      auto* child = new (r.FBlock) TXMLTag(t);
      r.FPending.push_back(child);
      r.FPendingAt.push_back(t->FText.size());
      return child;
    }
  };

  bool ParseElement(TXMLTag* t, qsizetype& p, int depth = 0) {
    t->Clear();
    TChildren children(*this, t);
    qsizetype next;
    if (WhatNext(t, p, next, false) != xmlOpenTag) return false;
    p = next;
    if (WhatNext(t, p, next, false) != xmlIdentifier) return false;
    QString name = ParseString(p, kPoolNames);
    if (name.isEmpty()) return false;
    t->SetName(name);
    bool inStartTag = true;
    TAttrBuilder attrs(t->FAttributes.FArr);
    for (;;) {
      switch (WhatNext(t, p, next, false)) {
      case xmlIdentifier:
        if (inStartTag) {
          ParseAttr(attrs, p);
        } else {
          qsizetype end = Find(Ch('<'), p);
          end = end < 0 ? n : end;
          if (!children.Empty()) children.Mixed = true;
          if (t->FText.isEmpty())
            t->FText = C::Decode(d + p, end - p);
          else
            C::AppendDecode(t->FText, d + p, end - p);
          p = end;
        }
        break;
      case xmlCloseTag:
        p = next;
        inStartTag = false;
        attrs.Finish();
        break;
      case xmlCloseTagShort:
        if (!inStartTag) return false;
        p = next;
        return true;
      case xmlOpenTag: {
        if (inStartTag || depth >= kMaxDepth) return false;
        if (!ParseElement(children.Add(), p, depth + 1)) return false;
        break;
      }
      case xmlCloseTagLong:
        // The text of an element with children is kept as it stands: the writer adds no
        // layout inside such an element.
        if (!inStartTag) p = next;
        return true;
      case xmlEOF:
        if (children.Empty()) return false;
        FEndedInside = true;
        return true;
      default:
        return false;
      }
    }
  }

  // The attributes of an XML declaration, between "<?xml " and "?>".
  void ParseAttrList(const TXMLTag* ctx, THash& into) {
    qsizetype p = 0, next;
    for (;;) {
      const TXMLMarker m = WhatNext(ctx, p, next, true);
      if (m == xmlEOF) break;
      if (m == xmlIdentifier) {
        if (!ParseAttr(into, p) && p == next) ++p;
      } else {
        p = next > p ? next : p + 1;
      }
    }
  }

  // A whole document into the document node (TXMLParser::Parse).
  bool ParseDocument(TXMLParser* doc, THash& header) {
    qsizetype p = 0, next = 0;
    SkipWs(p);
    const qsizetype open = Find("<?", p);
    if (open >= 0) {
      const qsizetype close = Find("?>", p); // no "?>" stands in the blanks before p
      if (close < p) return false;
      static const char kXml[] = "xml ";
      if (!Has(open + 5)) return false;
      for (int i = 0; i < 4; ++i) {
        const Ch c = d[open + 2 + i];
        if (c != kXml[i] && !(c >= 'A' && c <= 'Z' && c + 32 == kXml[i])) return false;
      }
      const qsizetype attrs = open + 6;
      if (close > attrs) {
        TXMLReaderOf reader(d + attrs, close - attrs);
        reader.ParseAttrList(doc, header);
      }
      p = close + 2;
    }
    for (;;) {
      FKeep = p;
      SkipWs(p);
      if (!Has(p)) break;
      const TXMLMarker m = WhatNext(doc, p, next, false);
      if (m == xmlOpenTag) {
        auto* child = new (FBlock) TXMLTag(doc);
        doc->AppendChild(child);
        if (!ParseElement(child, p)) return false;
      } else {
        const QString word = ParseString(p);
        if (m == xmlIdentifier) {
          if (!doc->FText.isEmpty()) doc->FText.append(QChar(u' '));
          doc->FText.append(word);
        }
      }
    }
    return !FEndedInside;
  }

private:
  // Reads on in the window up to position p; false when the text ends before it.
  bool More(qsizetype p) {
    const bool more = FWindow->Extend(FKeep, p);
    d = reinterpret_cast<const Ch*>(FWindow->Data());
    n = FWindow->End();
    return more;
  }

  struct TPoolHash {
    using is_transparent = void;
    size_t operator()(std::basic_string_view<Ch> s) const { return std::hash<std::basic_string_view<Ch>>{}(s); }
  };

  TXMLFileWindow* FWindow = nullptr;
  // The block the nodes read are made in.
  TXMLTag::TBlock* FBlock = nullptr;
  // Children of the elements being read, and the length of their element's text at each
  // one's start (see TChildren).
  std::vector<TXMLTag*> FPending;
  std::vector<qsizetype> FPendingAt;
  // The first position a window must keep.
  qsizetype FKeep = 0;
  // The pool owns its keys: a window lets go of the text they were read from.
  std::unordered_map<std::basic_string<Ch>, QString, TPoolHash, std::equal_to<>> FPool;
};

// The reader of texts in memory.
class TXMLReader : public TXMLReaderOf<char16_t> {
public:
  explicit TXMLReader(QStringView data) : TXMLReaderOf<char16_t>(data.utf16(), data.size()) {}
};

// --- THash ----------------------------------------------------------------------------------

QString THash::GetValue(const QString& Key) const {
  for (const THashElement& e : FArr)
    if (SameKey(e.Key, Key)) return e.Value;
  return QString();
}

void THash::SetValue(const QString& Key, const QString& Value) {
  for (qsizetype i = 0; i < FArr.size(); ++i) {
    if (SameKey(FArr[i].Key, Key)) {
      if (Value.isEmpty())
        FArr.removeAt(i);
      else
        FArr[i].Value = Value;
      return;
    }
  }
  if (!Key.isEmpty() && !Value.isEmpty()) FArr.append({Key, Value});
}

QStringList THash::Keys() const {
  QStringList out;
  out.reserve(FArr.size());
  for (const THashElement& e : FArr) out.append(e.Key);
  return out;
}

QStringList THash::Attr() const {
  QStringList out;
  out.reserve(FArr.size());
  for (const THashElement& e : FArr) out.append(e.Value);
  return out;
}

// --- TXMLTag: structure ---------------------------------------------------------------------

// First child of each name (ASCII letters folded), keyed by the folded name's hash.
struct TXMLTag::NameIndex {
  std::unordered_multimap<size_t, TXMLTag*> Map;

  TXMLTag* Find(QStringView name, size_t hash) const {
    auto range = Map.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it)
      if (SameNameAscii(it->second->FName, name)) return it->second;
    return nullptr;
  }
  void Add(TXMLTag* child) {
    const size_t h = FoldedHash(child->FName);
    if (!Find(child->FName, h)) Map.emplace(h, child);
  }
};

// --- node memory ----------------------------------------------------------------------------

// Every node is preceded by the block it lies in, or none for a node allocated on its own.
// A block counts its living nodes, plus one while a reader still fills it; the last to go
// frees it. Nodes moved to another tree keep their block alive.
struct TXMLTag::TBlock {
  std::atomic<qsizetype> Refs{1};
  char* Next = nullptr;
  char* End = nullptr;
};

namespace {
constexpr std::size_t kBlockBytes = 32 * 1024;
// Before a node allocated on its own: room that keeps the allocator's alignment.
constexpr std::size_t kOwnHeader = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
static_assert(kOwnHeader >= sizeof(void*));
constexpr std::size_t kSlotAlign = alignof(void*);
constexpr std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }
} // namespace

void* TXMLTag::operator new(std::size_t ASize) {
  char* base = static_cast<char*>(::operator new(ASize + kOwnHeader));
  *reinterpret_cast<TBlock**>(base + kOwnHeader - sizeof(TBlock*)) = nullptr;
  return base + kOwnHeader;
}

void TXMLTag::operator delete(void* APtr) noexcept {
  if (!APtr) return;
  TBlock* block = *reinterpret_cast<TBlock**>(static_cast<char*>(APtr) - sizeof(TBlock*));
  if (block)
    ReleaseBlock(block);
  else
    ::operator delete(static_cast<char*>(APtr) - kOwnHeader);
}

void* TXMLTag::operator new(std::size_t ASize, TBlock*& ACurrent) {
  static_assert(alignof(TXMLTag) <= alignof(void*));
  const std::size_t need = sizeof(TBlock*) + RoundUp(ASize, kSlotAlign);
  if (!ACurrent || std::size_t(ACurrent->End - ACurrent->Next) < need) {
    const std::size_t first = RoundUp(sizeof(TBlock), kSlotAlign);
    const std::size_t bytes = std::max(kBlockBytes, first + need);
    char* raw = static_cast<char*>(::operator new(bytes));
    auto* block = new (raw) TBlock;
    block->Next = raw + first;
    block->End = raw + bytes;
    if (ACurrent) ReleaseBlock(ACurrent);
    ACurrent = block;
  }
  char* at = ACurrent->Next;
  ACurrent->Next += need;
  ACurrent->Refs.fetch_add(1, std::memory_order_relaxed);
  *reinterpret_cast<TBlock**>(at) = ACurrent;
  return at + sizeof(TBlock*);
}

void TXMLTag::operator delete(void* APtr, TBlock*&) noexcept { operator delete(APtr); }

void TXMLTag::ReleaseBlock(TBlock* ABlock) noexcept {
  if (ABlock->Refs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  ABlock->~TBlock();
  ::operator delete(static_cast<void*>(ABlock));
}

// --- TXMLTag --------------------------------------------------------------------------------

TXMLTag::TXMLTag(TXMLTag* AParent) : FParent(AParent) {}

TXMLTag::~TXMLTag() {
  TXMLTags children;
  children.swap(FChildren);
  FIndex.reset();
  for (qsizetype i = children.size() - 1; i >= 0; --i) {
    children[i]->FParent = nullptr;
    delete children[i];
  }
  if (FParent) FParent->DetachChild(this);
}

void TXMLTag::Clear() {
  TXMLTags children;
  children.swap(FChildren);
  FIndex.reset();
  FMixed.reset();
  for (qsizetype i = children.size() - 1; i >= 0; --i) {
    children[i]->FParent = nullptr;
    delete children[i];
  }
  FAttributes.Clear();
  FText.clear();
}

void TXMLTag::DropIndex() const { FIndex.reset(); }

void TXMLTag::AppendChild(TXMLTag* AChild) {
  FChildren.append(AChild);
  if (FIndex) FIndex->Add(AChild);
  if (FMixed) FMixed->At.append(FMixed->Text.size());
}

void TXMLTag::DetachChild(TXMLTag* AChild) {
  if (!FChildren.isEmpty() && FChildren.last() == AChild) {
    RemoveChildAt(FChildren.size() - 1);
  } else {
    const qsizetype at = FChildren.indexOf(AChild);
    if (at < 0) return;
    RemoveChildAt(at);
  }
}

void TXMLTag::RemoveChildAt(qsizetype AIndex) {
  FChildren.removeAt(AIndex);
  if (FMixed && AIndex < FMixed->At.size()) FMixed->At.removeAt(AIndex);
  DropIndex();
}

void TXMLTag::SetName(const QString& AName) {
  FName = AName;
  if (FParent) FParent->DropIndex();
}

void TXMLTag::SetParent(TXMLTag* ANewParent) {
  if (!FParent || !ANewParent) return;
  const qsizetype at = FParent->FChildren.indexOf(this);
  if (at < 0) return;
  FParent->RemoveChildAt(at);
  FParent = ANewParent;
  ANewParent->AppendChild(this);
}

TXMLTag* TXMLTag::AddChild(const QString& AName, const QString& AText) {
  auto* child = new TXMLTag(this);
  child->FName = AName;
  child->FText = AText;
  AppendChild(child);
  return child;
}

void TXMLTag::DeleteTag(const QString& APath) {
  if (APath.isEmpty()) return;
  delete FindTag(APath, false);
}

bool TXMLTag::ExchangeTags(TXMLTag* ATag1, TXMLTag* ATag2) {
  const qsizetype a = FChildren.indexOf(ATag1);
  const qsizetype b = FChildren.indexOf(ATag2);
  if (a < 0 || b < 0 || a == b) return false;
  FChildren.swapItemsAt(a, b);
  DropIndex();
  return true;
}

// --- TXMLTag: paths and lookups -------------------------------------------------------------

TXMLTag* TXMLTag::FindChild(QStringView ASegment) const {
  if (FChildren.size() < kIndexThreshold) {
    for (TXMLTag* c : FChildren)
      if (SameNameAscii(c->FName, ASegment)) return c;
    return nullptr;
  }
  if (!FIndex) {
    FIndex = std::make_unique<NameIndex>();
    FIndex->Map.reserve(size_t(FChildren.size()));
    for (TXMLTag* c : FChildren) FIndex->Add(c);
  }
  return FIndex->Find(ASegment, FoldedHash(ASegment));
}

TXMLTag* TXMLTag::FindTag(const QString& APath, bool CreateIfNotExists) {
  if (APath.isEmpty()) return this;
  QStringView path(APath);
  if (path.endsWith(u'.')) path.chop(1);
  TXMLTag* current = this;
  const char16_t* chars = path.utf16();
  const qsizetype size = path.size();
  qsizetype start = 0;
  for (;;) {
    // Paths are short: a plain search for the dot beats a general one.
    qsizetype dot = start;
    while (dot < size && chars[dot] != u'.') ++dot;
    if (dot == size) dot = -1;
    const QStringView segment = dot < 0 ? path.mid(start) : path.mid(start, dot - start);
    TXMLTag* found = current->FindChild(segment);
    if (!found) {
      if (!CreateIfNotExists) return nullptr;
      if (!current->FParent && current->FChildren.size() == 1)
        throw EXMLError(QStringLiteral("INTERNAL ERROR : FindTag tries to add a second root tag : ") +
                        APath);
      found = current->AddChild(segment.toString());
    }
    current = found;
    if (dot < 0) return current;
    start = dot + 1;
  }
}

const TXMLTag* TXMLTag::FindTag(const QString& APath) const {
  return const_cast<TXMLTag*>(this)->FindTag(APath, false);
}

TXMLTags TXMLTag::FindTags(const QString& ATag) const {
  TXMLTags out;
  for (TXMLTag* c : FChildren)
    if (c->FName == ATag) out.append(c);
  return out;
}

TXMLTag* TXMLTag::FindAttrTag(const QString& ATag, const QString& AAttr,
                              const QString& AValue) const {
  for (qsizetype i = FChildren.size() - 1; i >= 0; --i) {
    TXMLTag* c = FChildren[i];
    if (c->FName == ATag && c->GetAttr(AAttr) == AValue) return c;
  }
  return nullptr;
}

TXMLTags TXMLTag::FindAttrTags(const QString& ATag, const QString& AAttr, const QString& AValue,
                               bool bAddEmptyAttr) const {
  TXMLTags out;
  for (TXMLTag* c : FChildren) {
    if (c->FName != ATag) continue;
    const QString v = c->GetAttr(AAttr);
    if (v == AValue || (bAddEmptyAttr && v.isEmpty())) out.append(c);
  }
  return out;
}

TXMLTags TXMLTag::FindValTags(const QString& ATag, const QString& AValTag,
                              const QString& AValue) const {
  TXMLTags out;
  for (TXMLTag* c : FChildren) {
    if (c->FName != ATag) continue;
    const TXMLTag* v = static_cast<const TXMLTag*>(c)->FindTag(AValTag);
    if (v && v->FText == AValue) out.append(c);
  }
  return out;
}

int TXMLTag::GetTagIndex(const TXMLTag* ATag) const {
  return int(FChildren.indexOf(const_cast<TXMLTag*>(ATag)));
}

int TXMLTag::GetSiblingIndex(const TXMLTag* ATag) const {
  if (!ATag || ATag->FParent != this) return -1;
  int count = 0;
  for (const TXMLTag* c : FChildren) {
    if (c == ATag) return count;
    if (c->FName == ATag->FName) ++count;
  }
  return -1;
}

bool TXMLTag::TagExists(const TXMLTag* ATag) const {
  for (const TXMLTag* t = ATag; t; t = t->FParent)
    if (t == this) return true;
  return false;
}

bool TXMLTag::TagNameExists(const QString& AName) const {
  for (const TXMLTag* t = this; t; t = t->FParent)
    if (t->FName.compare(AName, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// --- TXMLTag: typed values ------------------------------------------------------------------

int TXMLTag::AsInteger() const { return TextToInt(FText); }
void TXMLTag::SetAsInteger(int AValue) { FText = QString::number(AValue); }
double TXMLTag::AsFloat() const { return TextToFloat(FText); }
void TXMLTag::SetAsFloat(double AValue) { FText = FloatText(AValue); }
void TXMLTag::SetAsBoolean(bool AValue) { FText = AValue ? QStringLiteral("1") : QStringLiteral("0"); }
int TXMLTag::AsColor() const { return TextToColor(FText); }
void TXMLTag::SetAsColor(int AValue) { FText = ColorText(AValue); }

QDateTime TXMLTag::NullDateTime() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

QDateTime TXMLTag::AsDateTime() const {
  static const char16_t* const kParts[] = {u"year", u"month", u"day", u"hour", u"minute", u"second"};
  quint16 parts[6] = {1899, 12, 30, 0, 0, 0};
  for (int i = 0; i < 6; ++i)
    if (const TXMLTag* t = FindChild(QStringView(kParts[i]))) parts[i] = quint16(t->AsInteger());
  const QDate date(parts[0], parts[1], parts[2]);
  if (parts[0] < 1 || parts[0] > 9999 || !date.isValid() || parts[3] > 23 || parts[4] > 59 ||
      parts[5] > 59)
    return NullDateTime();
  return QDateTime(date, QTime(parts[3], parts[4], parts[5]));
}

void TXMLTag::SetAsDateTime(const QDateTime& AValue) {
  const QDateTime v = AValue.isValid() ? AValue : NullDateTime();
  const QDate date = v.date();
  const QTime time = v.time();
  FindTag(QStringLiteral("year"), true)->SetAsInteger(date.year());
  FindTag(QStringLiteral("month"), true)->SetAsInteger(date.month());
  FindTag(QStringLiteral("day"), true)->SetAsInteger(date.day());
  FindTag(QStringLiteral("hour"), true)->SetAsInteger(time.hour());
  FindTag(QStringLiteral("minute"), true)->SetAsInteger(time.minute());
  FindTag(QStringLiteral("second"), true)->SetAsInteger(time.second());
}

QString TXMLTag::ReadString(const QString& APath, const QString& ADefault) const {
  const TXMLTag* t = FindTag(APath);
  return t ? ReadableText(t->FText) : ADefault;
}

int TXMLTag::ReadInteger(const QString& APath, int ADefault) const {
  const TXMLTag* t = FindTag(APath);
  return t ? t->AsInteger() : ADefault;
}

double TXMLTag::ReadFloat(const QString& APath, double ADefault) const {
  const TXMLTag* t = FindTag(APath);
  return t ? t->AsFloat() : ADefault;
}

bool TXMLTag::ReadBool(const QString& APath, bool ADefault) const {
  const TXMLTag* t = FindTag(APath);
  return t ? t->AsBoolean() : ADefault;
}

int TXMLTag::ReadColor(const QString& APath, int ADefault) const {
  const TXMLTag* t = FindTag(APath);
  return t && !t->FText.isEmpty() ? t->AsColor() : ADefault;
}

QDateTime TXMLTag::ReadDateTime(const QString& APath, const QDateTime& ADefault) const {
  const TXMLTag* t = FindTag(APath);
  return t ? t->AsDateTime() : ADefault;
}

void TXMLTag::WriteString(const QString& APath, const QString& AValue) {
  FindTag(APath, true)->FText = StoredText(AValue);
}
void TXMLTag::WriteInteger(const QString& APath, int AValue) {
  FindTag(APath, true)->SetAsInteger(AValue);
}
void TXMLTag::WriteFloat(const QString& APath, double AValue) {
  FindTag(APath, true)->SetAsFloat(AValue);
}
void TXMLTag::WriteBool(const QString& APath, bool AValue) {
  FindTag(APath, true)->SetAsBoolean(AValue);
}
void TXMLTag::WriteColor(const QString& APath, int AValue) {
  FindTag(APath, true)->SetAsColor(AValue);
}
void TXMLTag::WriteDateTime(const QString& APath, const QDateTime& AValue) {
  FindTag(APath, true)->SetAsDateTime(AValue);
}

// --- TXMLTag: text form ---------------------------------------------------------------------

namespace {

// Size of an element's text form without entity expansion: a close estimate in one walk
// over the nodes, read by nothing but the lengths.
qsizetype EstimatedSize(const TXMLTag* t, qsizetype depth) {
  depth = std::min(depth, kMaxIndent);
  const QList<THashElement>& attrs = t->Attributes().Arr();
  const qsizetype attrLead = attrs.size() >= kAttrsOnOwnLines ? depth + 3 : 1;
  qsizetype size = 2 + depth + 1 + t->Name().size() + 2;
  for (const THashElement& a : attrs) size += attrLead + a.Key.size() + 5 + a.Value.size();
  if (t->Count() || !t->AsString().isEmpty()) {
    size += t->AsString().size() + 3 + t->Name().size();
    if (t->Count()) size += 2 + depth;
    for (const TXMLTag* c : t->Children()) size += EstimatedSize(c, depth + 1);
  }
  return size;
}

qsizetype EstimatedSize(const TXMLTags& elements) {
  qsizetype size = 64;
  for (const TXMLTag* c : elements) size += EstimatedSize(c, 0);
  return size + size / 32;
}

// Writes one element with its subtree. Each element starts on a line of its own, indented
// one TAB per level (up to kMaxIndent). An element holding both a text and children is
// written without any layout inside it (flat): its text right after the start tag, then its
// children, then the end tag, so that reading it gives back exactly that text; text that
// was read between or after the children goes back to its places (TMixedText).
template <class Out> void WriteElement(const TXMLTag* t, Out& out, QString& indent, bool flat = false) {
  if (!flat) {
    out.PutAscii("\r\n");
    out.Put(indent);
  }
  out.Put(QChar(u'<'));
  out.Put(t->Name());
  const QList<THashElement>& attrs = t->Attributes().Arr();
  const bool ownLines = !flat && attrs.size() >= kAttrsOnOwnLines;
  for (const THashElement& a : attrs) {
    if (ownLines) {
      out.PutAscii("\r\n");
      out.Put(indent);
      out.Put(QChar(u'\t'));
    } else {
      out.Put(QChar(u' '));
    }
    out.Put(a.Key);
    out.PutAscii(" = \"");
    PutEncoded(out, a.Value, true);
    out.Put(QChar(u'"'));
  }
  const TXMLTags& children = t->Children();
  if (children.isEmpty() && t->AsString().isEmpty()) {
    out.PutAscii("/>");
    return;
  }
  out.Put(QChar(u'>'));
  const TXMLTag::TMixedText* mixed = t->MixedText();
  if (mixed && mixed->Text == t->AsString() && mixed->At.size() == children.size()) {
    // Text between or after the children, as it was read: in its places again.
    const QString& text = t->AsString();
    qsizetype done = 0;
    for (qsizetype i = 0; i < children.size(); ++i) {
      const qsizetype at = std::clamp(mixed->At[i], done, text.size());
      PutEncoded(out, QStringView(text).sliced(done, at - done), false);
      done = at;
      WriteElement(children[i], out, indent, true);
    }
    PutEncoded(out, QStringView(text).sliced(done), false);
    out.PutAscii("</");
    out.Put(t->Name());
    out.Put(QChar(u'>'));
    return;
  }
  PutEncoded(out, t->AsString(), false);
  if (!children.isEmpty()) {
    if (flat || !t->AsString().isEmpty()) {
      for (const TXMLTag* c : children) WriteElement(c, out, indent, true);
    } else {
      const bool deeper = indent.size() < kMaxIndent;
      if (deeper) indent.append(QChar(u'\t'));
      for (const TXMLTag* c : children) WriteElement(c, out, indent);
      if (deeper) indent.chop(1);
      out.PutAscii("\r\n");
      out.Put(indent);
    }
  }
  out.PutAscii("</");
  out.Put(t->Name());
  out.Put(QChar(u'>'));
}

// The whole document: declaration, the document's own text, the top-level elements.
template <class Out>
void WriteDocument(const THash& header, const QString& text, const TXMLTags& elements, Out& out) {
  out.PutAscii("<?xml");
  for (const THashElement& a : header.Arr()) {
    out.Put(QChar(u' '));
    out.Put(a.Key);
    out.PutAscii("=\"");
    out.Put(a.Value);
    out.Put(QChar(u'"'));
  }
  out.PutAscii("?>\r\n");
  out.Put(text);
  QString indent;
  for (const TXMLTag* c : elements) WriteElement(c, out, indent);
}

} // namespace

void TXMLTag::GenerateXML(QString& AResult, const QString& ATab) const {
  QString indent = ATab;
  TUtf16Out out(AResult, EstimatedSize(TXMLTags{const_cast<TXMLTag*>(this)}) + ATab.size() * 16);
  WriteElement(this, out, indent);
}

bool TXMLTag::ParseXML(const QString& AData) {
  int pos = 1;
  return ParseXML(AData, pos);
}

bool TXMLTag::ParseXML(const QString& AData, int& APos) {
  TXMLReader reader(AData);
  qsizetype p = std::max(APos - 1, 0);
  const bool ok = reader.ParseElement(this, p);
  APos = int(p + 1);
  return ok;
}

QString TXMLTag::EncodeXMLEntities(const QString& AString) {
  QString result;
  {
    TUtf16Out out(result, AString.size() + 16);
    PutEncoded(out, AString, false);
  }
  return result;
}

QString TXMLTag::DecodeXMLEntities(const QString& AString) { return Decoded(AString); }

TXMLTag* TXMLTag::MoveTag(const QString& APathSrc, const QString& APathDst) {
  TXMLTag* src = FindTag(APathSrc, false);
  if (!src) return nullptr;
  // A copy into itself or its own subtree would delete what it reads: refused before anything
  // of the destination path is made. The deepest existing node on that path decides.
  TXMLTag* existing = this;
  bool complete = true;
  {
    QString path = APathDst;
    if (path.endsWith(QLatin1Char('.'))) path.chop(1);
    qsizetype from = 0;
    while (from <= path.size() && !path.isEmpty()) {
      qsizetype dot = path.indexOf(QLatin1Char('.'), from);
      if (dot < 0) dot = path.size();
      TXMLTag* next = existing->FindChild(QStringView(path).mid(from, dot - from));
      if (!next) {
        complete = false;
        break;
      }
      existing = next;
      from = dot + 1;
    }
  }
  // A destination still to be made lies inside the source when its deepest existing node does.
  if (src->TagExists(existing) || (complete && existing->TagExists(src))) return nullptr;
  TXMLTag* dst = FindTag(APathDst, true);
  QString text;
  src->GenerateXML(text);
  const QString name = dst->FName;
  TXMLReader reader(text);
  qsizetype p = 0;
  reader.ParseElement(dst, p);
  dst->SetName(name);
  delete src;
  return dst;
}

QChar TXMLTag::SkipSpaces(const QString& AData, int& APos) {
  TXMLReader reader(AData);
  qsizetype p = std::max(APos - 1, 0);
  reader.SkipWs(p);
  APos = int(p + 1);
  return p < reader.n ? QChar(reader.d[p]) : QChar(0);
}

QChar TXMLTag::CharAt(const QString& S, int APos) {
  return APos >= 1 && APos <= S.size() ? S.at(APos - 1) : QChar(0);
}

TXMLMarker TXMLTag::WhatNext(const QString& AData, int& APos, int& ANext) const {
  TXMLReader reader(AData);
  qsizetype p = std::max(APos - 1, 0), next = 0;
  const TXMLMarker m = reader.WhatNext(this, p, next, true);
  APos = int(p + 1);
  ANext = int(next + 1);
  return m;
}

QString TXMLTag::ParseString(const QString& AData, int& APos) {
  TXMLReader reader(AData);
  qsizetype p = std::max(APos - 1, 0);
  QString s = reader.ParseString(p);
  APos = int(p + 1);
  return s;
}

QString TXMLTag::ParseStringValue(const QString& AData, int& APos, QChar EndChar) {
  const qsizetype start = std::max(APos - 1, 0);
  qsizetype end = AData.indexOf(EndChar, start);
  if (end < 0) end = AData.size();
  APos = int(end + 1);
  return Decoded(QStringView(AData).mid(start, end - start));
}

bool TXMLTag::ParseName(const QString& AData, int& APos) {
  const QString name = ParseString(AData, APos);
  if (name.isEmpty()) return false;
  SetName(name);
  return true;
}

bool TXMLTag::ParseValue(const QString& AData, int& APos) {
  TXMLReader reader(AData);
  qsizetype p = std::max(APos - 1, 0);
  const bool ok = reader.ParseAttr(FAttributes, p);
  APos = int(p + 1);
  return ok;
}

// --- TXMLParser -----------------------------------------------------------------------------

TXMLParser::TXMLParser(TXMLTag* /*AParent*/) : TXMLTag(nullptr) {}

TXMLParser::TXMLParser(const QString& AXMLFileName, bool ASaveOnDestroy) : TXMLTag(nullptr) {
  FXMLFileName = AXMLFileName;
  // The first non-blank line (normally the declaration) decides whether the file is UTF-8.
  TDVEncoding encoding = TDVEncoding::None;
  QFile f(AXMLFileName);
  if (f.open(QIODevice::ReadOnly)) {
    while (!f.atEnd()) {
      const QByteArray line = f.readLine().trimmed();
      if (line.isEmpty()) continue;
      if (line.toLower().contains("utf-8")) encoding = TDVEncoding::UTF8;
      break;
    }
  }
  LoadFile(encoding);
  FSaveOnDestroy = ASaveOnDestroy;
}

TXMLParser::TXMLParser(const QString& AXMLFileName, TDVEncoding AEncoding, bool ASaveOnDestroy)
    : TXMLTag(nullptr) {
  FXMLFileName = AXMLFileName;
  LoadFile(AEncoding);
  FSaveOnDestroy = ASaveOnDestroy;
}

TXMLParser::~TXMLParser() {
  if (FSaveOnDestroy) DoSave(); // a failure is logged by the writer
}

void TXMLParser::LoadFile(TDVEncoding AEncoding) {
  QByteArray bytes;
  bool wellFormed = false;
  try {
    bytes = LoadFileBytes(FXMLFileName, &wellFormed);
  } catch (const EDVFileError& e) {
    throw EXMLError(e.Message());
  }
  // UTF-8 is read as it stands; other encodings through their text.
  bool parsed;
  if (wellFormed && IsUtf8File(bytes, AEncoding))
    parsed = ParseUtf8File(bytes);
  else
    parsed = Parse(DecodeTextFile(std::move(bytes), AEncoding));
  // A damaged file must not become a partial document that a later save writes back.
  if (!parsed || (Count() == 0 && !FText.isEmpty()))
    throw EXMLError(QStringLiteral("The file \"%1\" is damaged or is not an XML document")
                        .arg(FXMLFileName));
}

bool TXMLParser::DoSave() {
  if (FXMLFileName.isEmpty()) return true;
  // UTF-8 without byte-order mark, streamed into the file as it is written, and put in
  // place only when complete.
  QSaveFile file(FXMLFileName);
  bool ok = file.open(QIODevice::WriteOnly) && GenerateUtf8(&file);
  if (ok) ok = file.commit();
  if (!ok)
    AppServices().Log(QStringLiteral("Cannot write \"%1\": %2").arg(FXMLFileName, file.errorString()));
  return ok;
}

bool TXMLParser::Parse(const QString& AData) {
  Clear();
  FHeader.Clear();
  TXMLReader reader(AData);
  return reader.ParseDocument(this, FHeader);
}

bool TXMLParser::ParseUtf8File(QByteArrayView ABytes) {
  Clear();
  FHeader.Clear();
  // The file's text: without its byte-order mark (and a second one, which decoding drops
  // too), and without the line break at its end.
  for (int i = 0; i < 2 && ABytes.startsWith("\xEF\xBB\xBF"); ++i) ABytes = ABytes.sliced(3);
  if (ABytes.endsWith('\n')) ABytes.chop(ABytes.endsWith("\r\n") ? 2 : 1);
  else if (ABytes.endsWith('\r')) ABytes.chop(1);
  TXMLReaderOf<char> reader(ABytes.data(), ABytes.size());
  return reader.ParseDocument(this, FHeader);
}

bool TXMLParser::ParseUtf8File(const QString& AFileName, const TXMLFileCheck& ACheck) {
  Clear();
  FHeader.Clear();
  try {
    TXMLFileWindow window(AFileName, ACheck);
    if (!window.Start()) return false;
    TXMLReaderOf<char> reader(window);
    return reader.ParseDocument(this, FHeader);
  } catch (const TXMLFileWindow::TRefused&) {
    return false;
  }
}

void TXMLParser::SetDeclaration() {
  FHeader.SetValue(QStringLiteral("version"), QStringLiteral("1.0"));
  FHeader.SetValue(QStringLiteral("encoding"), QStringLiteral("UTF-8"));
}

QString TXMLParser::Generate() {
  SetDeclaration();
  QString result;
  {
    TUtf16Out out(result, EstimatedSize(FChildren) + FText.size());
    WriteDocument(FHeader, FText, FChildren, out);
  }
  return result;
}

QByteArray TXMLParser::GenerateUtf8() {
  SetDeclaration();
  QByteArray result;
  {
    TUtf8Out out(result, EstimatedSize(FChildren) + FText.size());
    WriteDocument(FHeader, FText, FChildren, out);
  }
  return result;
}

bool TXMLParser::GenerateUtf8(QIODevice* ADevice) {
  SetDeclaration();
  TUtf8Out out(ADevice);
  WriteDocument(FHeader, FText, FChildren, out);
  return out.Finish();
}
