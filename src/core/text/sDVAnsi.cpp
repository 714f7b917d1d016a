/*
 * Converts Windows-1252 by a table, one byte per UTF-16 unit, and other code pages through iconv.
 * UnicodeToAnsi and IsAnsiEncodable share AnsiByte, so a text that passes the test converts
 * without replacement marks.
 */
#include "sDVAnsi.h"

namespace {

// 0x80..0x9F of Windows-1252; undefined positions keep their own value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Outside 0x80..0x9F byte and code are equal. U+20AC sits at index 0 and gives 0x80, while U+0080
// is not in the table and gives -1.
int AnsiByte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return 0x80 + i;
  return -1;
}

} // namespace

QString AnsiToUnicode(const QByteArray& bytes) {
  QString out;
  out.resize(bytes.size());
  QChar* d = out.data();
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    d[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
  }
  return out;
}

QByteArray UnicodeToAnsi(const QString& text) {
  QByteArray out;
  out.resize(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Works per UTF-16 unit, so a surrogate pair becomes two "?".
    int b = AnsiByte(text[i].unicode());
    out[i] = static_cast<char>(b < 0 ? '?' : b);
  }
  return out;
}

bool IsAnsiEncodable(const QString& text) {
  for (QChar c : text)
    if (AnsiByte(c.unicode()) < 0) return false;
  return true;
}

#include <iconv.h>

#include <cerrno>

bool CodePageToUnicode(const QByteArray& bytes, int codePage, QString& out) {
  out.clear();
  if (codePage == 0 || codePage == 1252) {
    out = AnsiToUnicode(bytes);
    return true;
  }
  const QByteArray name = "CP" + QByteArray::number(codePage);
  iconv_t cd = iconv_open("UTF-8", name.constData());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  QByteArray result;
  // Four bytes of UTF-8 per input byte leave room to convert in a single call.
  result.resize(bytes.size() * 4 + 4);
  char* in = const_cast<char*>(bytes.constData());
  size_t inLeft = size_t(bytes.size());
  char* dst = result.data();
  size_t outLeft = size_t(result.size());
  const size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  // Bytes that are invalid or cut off in the code page fail the whole text, and out stays empty.
  if (r == size_t(-1)) return false;
  const qsizetype written = result.size() - qsizetype(outLeft);
  out = QString::fromUtf8(result.constData(), written);
  return true;
}
