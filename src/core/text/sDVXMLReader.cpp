// The XML store's reader: texts in memory and files (read a piece at a time) into nodes.
#include "sDVXML.h"
#include "sDVXmlEncoding.h"
#include "sDVXMLShared.h"

#include "sDVHTMLUtils.h"
#include "sDVThreads.h"
#include "uzvAppServices.h"

#include <QtCore/QFile>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <unordered_map>
#include <vector>

using namespace dvxml;

namespace {
// The least topics a thread of the parallel reading takes (0: one thread always).
std::atomic<int> gTopicsPerThread{TXMLParser::kDefaultTopicsPerThread};
std::atomic<int> gThreadedReadings{0};
} // namespace

void TXMLParser::SetParallelReading(int topicsPerThread) { gTopicsPerThread.store(std::max(0, topicsPerThread)); }
int TXMLParser::ThreadedReadings() { return gThreadedReadings.load(); }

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

  // Makes room for the whole rest of the file at once, its memory taken in one step rather
  // than a page at a time as the reading first touches it.
  void ReserveRest() {
    const qsizetype need = FSize - FBufStart;
    if (FBuf.size() >= need) return;
    FBuf.resize(need);
#ifdef MADV_POPULATE_WRITE
    const uintptr_t page = uintptr_t(::sysconf(_SC_PAGESIZE));
    const uintptr_t from = (uintptr_t(FBuf.data()) + page - 1) & ~(page - 1);
    const uintptr_t to = (uintptr_t(FBuf.data()) + uintptr_t(need)) & ~(page - 1);
    // Only a help: a kernel without it touches the pages as they are written.
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#endif
  }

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
        if (children.Empty() && IsSiteTopics(t, depth) && ParseTopicsOnThreads(t, p, depth)) break;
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

  // --- a site file's topics, read on several threads ---
  //
  // The topics of a large site file are most of it. Each thread reads a run of whole topic
  // elements with a reader of its own, the element's ancestors being the same nodes: each
  // topic is read as the one reader reads it. The runs end just after a "</topic>" that must
  // be the end of the run's last element; anything else there (a run ending inside a comment,
  // an attribute, a text or an element left open, text between the topics, a closing tag of
  // another element) gives up the threads' nodes and the topics are read one after the
  // other as usual.

  // The "topics" element of a site document's root "site" element.
  static bool IsSiteTopics(const TXMLTag* t, int depth) {
    if constexpr (!std::is_same_v<Ch, char>) return false;
    return depth == 1 && t->FParent && SameNameAscii(t->FName, QStringView(u"topics")) &&
           SameNameAscii(t->FParent->FName, QStringView(u"site"));
  }

  // At p, the "<" of the first child of t: reads the topics on threads up to the end of the
  // last run (p moves there) and hands them to t; false (p unmoved, nothing read) when the
  // element is too small for threads or a run does not read as it must.
  bool ParseTopicsOnThreads(TXMLTag* t, qsizetype& p, int depth) {
    if constexpr (!std::is_same_v<Ch, char>) return false;
    const int perThread = gTopicsPerThread.load();
    if (perThread <= 0) return false;
    // The whole rest of the text: the runs are read from it at once.
    if (FWindow) {
      FWindow->ReserveRest();
      More(std::numeric_limits<qsizetype>::max() / 2);
    }
    const std::string_view text(reinterpret_cast<const char*>(d), size_t(n));
    const void* topicsEnd = ::memmem(text.data() + p, text.size() - size_t(p), "</topics>", 9);
    const size_t stop = topicsEnd ? size_t(static_cast<const char*>(topicsEnd) - text.data()) : text.size();
    std::vector<qsizetype> ends;
    for (const char* at = text.data() + p;;) {
      at = static_cast<const char*>(::memmem(at, size_t(text.data() + stop - at), "</topic>", 8));
      if (!at) break;
      at += 8;
      ends.push_back(qsizetype(at - text.data()));
    }
    const size_t runs = PartsFor(ends.size(), size_t(perThread));
    if (runs < 2) return false;

    struct TRun {
      qsizetype From = 0, To = 0;
      std::vector<TXMLTag*> Tags;
      bool Ok = false;
    };
    std::vector<TRun> work(runs);
    for (size_t r = 0; r < runs; ++r) {
      work[r].From = r == 0 ? p : work[r - 1].To;
      work[r].To = ends[(ends.size() * (r + 1)) / runs - 1];
    }
    const auto read = [&](TRun& run) {
      try {
        TXMLReaderOf reader(d, run.To);
        qsizetype q = run.From, next;
        while (q < run.To) {
          if (reader.WhatNext(t, q, next, false) != xmlOpenTag) return;
          auto* tag = new (reader.FBlock) TXMLTag(t);
          run.Tags.push_back(tag);
          if (!reader.ParseElement(tag, q, depth + 1) || reader.FEndedInside) return;
        }
        run.Ok = q == run.To;
      } catch (...) {
        run.Ok = false;
      }
    };
    RunParts(runs, [&](size_t r) { read(work[r]); });

    const bool ok = std::all_of(work.cbegin(), work.cend(), [](const TRun& run) { return run.Ok; });
    for (TRun& run : work) {
      for (TXMLTag* tag : run.Tags) {
        if (ok) {
          FPending.push_back(tag);
          FPendingAt.push_back(t->FText.size());
        } else {
          tag->FParent = nullptr;
          delete tag;
        }
      }
    }
    if (ok) {
      p = work.back().To;
      ++gThreadedReadings;
    }
    return ok;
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
  // A byte-order mark or the declaration decides the encoding, else whether the bytes are
  // UTF-8 (XmlFileEncoding).
  LoadFile(TDVEncoding::None);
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
  if (AEncoding == TDVEncoding::None) AEncoding = XmlFileEncoding(bytes, wellFormed);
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
