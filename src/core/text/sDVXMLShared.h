// What the reader, the writer and the node store of the XML store share: limits, name
// comparison, entity coding, the output buffers and the number, colour and text forms of
// values. Private to sDVXML*.cpp.
#pragma once

#include "sDVXML.h"
#include "sDVHTMLUtils.h"

#include <QtCore/QIODevice>
#include <QtCore/QString>

#include <cmath>
#include <cstring>
#include <charconv>
#include <string_view>
#include <type_traits>

namespace dvxml {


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
inline bool SameNameAscii(QStringView a, QStringView b) {
  const qsizetype n = a.size();
  if (n != b.size()) return false;
  const char16_t* pa = a.utf16();
  const char16_t* pb = b.utf16();
  for (qsizetype i = 0; i < n; ++i)
    if (pa[i] != pb[i] && AsciiLower(pa[i]) != AsciiLower(pb[i])) return false;
  return true;
}

inline size_t FoldedHash(QStringView s) {
  size_t h = 1469598103934665603ull;
  for (QChar c : s) {
    h ^= AsciiLower(c.unicode());
    h *= 1099511628211ull;
  }
  return h;
}

// Attribute names: equal without regard to case. Case folding keeps the length in UTF-16
// units, so names of different lengths never match.
inline bool SameKey(const QString& a, const QString& b) {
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
inline const TEntity* EntityAt(QStringView s) {
  for (const TEntity& e : kEntities)
    if (s.startsWith(e.text)) return &e;
  return nullptr;
}

inline void AppendDecoded(QString& out, QStringView s) {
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

inline QString Decoded(QStringView s) {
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

inline int HexValue(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Backslash rules of attribute values: \n is CR LF, \ and two hexadecimal digits the
// character of that code, \ and any other character that character; a final \ stays.
inline QString Unescaped(const QString& v) {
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
inline int TextToInt(QStringView s) {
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

inline double TextToFloat(const QString& s) {
  bool ok = false;
  const double v = s.toDouble(&ok); // always the C locale
  return ok ? v : 0;
}

// General number form: at most 15 significant digits, "." as decimal point, no trailing
// zeros; scientific ("1E20", "1.5E-7") beyond 15 integer digits and below 0.00001.
inline QString FloatText(double v) {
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
inline int ResolveColor(int color) {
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

inline QString ColorText(int color) {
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

inline int TextToColor(QStringView s) { return HexToColor(s.toString()); }

// Stored form of a text: line breaks become "{CRLF}", lone CRs are dropped.
inline QString StoredText(const QString& v) {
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

inline QString ReadableText(const QString& v) {
  if (!v.contains(u'{')) return v;
  QString out = v;
  out.replace(kCRLFMark, QLatin1String("\r\n"));
  return out;
}

} // namespace dvxml
