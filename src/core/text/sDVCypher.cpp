// The DES routines use OpenSSL's single-block DES functions, which OpenSSL 3 keeps only in
// its deprecated low-level interface (the EVP route needs the legacy provider module).
#define OPENSSL_SUPPRESS_DEPRECATED

#include "sDVCypher.h"

#include "sDVAnsi.h"
#include "sDVFiles.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QIODevice>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStringDecoder>

#include <openssl/crypto.h>
#include <openssl/des.h>

#include <array>
#include <cstring>

namespace {

// Block length in bytes. It is also the number of digest bytes used as the key and the largest
// padding count DesDecrypt accepts.
constexpr int kDesBlock = 8;

// Entry n is what byte n turns into after eight one-bit shifts to the right, so StreamCRC32 can
// take a whole byte per step instead of eight single bits.
std::array<quint32, 256> MakeCrcTable() {
  std::array<quint32, 256> table{};
  for (quint32 n = 0; n < 256; ++n) {
    quint32 c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

// Writes the low byte first whatever the machine's own byte order, so keys and cipher texts are
// the same on each platform. TryDecrypt reassembles characters from this layout.
QByteArray Utf16LEBytes(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size() * 2);
  for (QChar c : text) {
    bytes.append(char(c.unicode() & 0xFF));
    bytes.append(char(c.unicode() >> 8));
  }
  return bytes;
}

// The DES key of a pass phrase: the first eight bytes of the SHA-256 of its UTF-16LE bytes,
// with odd parity.
DES_key_schedule KeyFromPassPhrase(const QString& passPhrase) {
  QByteArray digest =
      QCryptographicHash::hash(Utf16LEBytes(passPhrase), QCryptographicHash::Sha256);
  DES_cblock key;
  std::memcpy(key, digest.constData(), kDesBlock);
  DES_set_odd_parity(&key);
  DES_key_schedule schedule;
  // The checking variant can refuse a key, and this function has no way to report that; the
  // unchecked one accepts whatever the digest yields.
  DES_set_key_unchecked(&key, &schedule);
  OPENSSL_cleanse(key, sizeof key);
  return schedule;
}

// Each block on its own, PKCS#7 padding.
QByteArray DesEncrypt(const QByteArray& plain, const QString& passPhrase) {
  DES_key_schedule schedule = KeyFromPassPhrase(passPhrase);
  QByteArray data = plain;
  // The padding is 1 to 8 bytes, each holding the count: 10 bytes gain six bytes of 6, while 16
  // bytes gain a whole block of 8s. Without that extra block DesDecrypt could not tell data from
  // padding.
  const int pad = kDesBlock - int(data.size() % kDesBlock);
  data.append(QByteArray(pad, char(pad)));
  QByteArray out(data.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < data.size(); i += kDesBlock) {
    DES_ecb_encrypt(reinterpret_cast<const_DES_cblock*>(data.data() + i),
                    reinterpret_cast<DES_cblock*>(out.data() + i), &schedule, DES_ENCRYPT);
  }
  OPENSSL_cleanse(&schedule, sizeof schedule);
  return out;
}

std::optional<QByteArray> DesDecrypt(const QByteArray& cipher, const QString& passPhrase) {
  // DesEncrypt pads even an empty text to one block, so an empty input is no cipher text. The
  // check also guarantees that out.back() below has a byte to read.
  if (cipher.isEmpty() || cipher.size() % kDesBlock != 0) return std::nullopt;
  DES_key_schedule schedule = KeyFromPassPhrase(passPhrase);
  QByteArray in = cipher;
  QByteArray out(cipher.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < cipher.size(); i += kDesBlock) {
    DES_ecb_encrypt(reinterpret_cast<const_DES_cblock*>(in.data() + i),
                    reinterpret_cast<DES_cblock*>(out.data() + i), &schedule, DES_DECRYPT);
  }
  OPENSSL_cleanse(&schedule, sizeof schedule);
  // The last byte gives the count and the other padding bytes must repeat it. DES itself reports
  // no failure, so this is where a wrong pass phrase usually shows.
  const int pad = static_cast<unsigned char>(out.back());
  if (pad < 1 || pad > kDesBlock) return std::nullopt;
  for (int i = 1; i <= pad; ++i)
    if (static_cast<unsigned char>(out[out.size() - i]) != pad) return std::nullopt;
  out.chop(pad);
  return out;
}

std::optional<QString> TryDecrypt(const QString& cipherText, const QString& passPhrase,
                                  bool utf8) {
  auto decoded = QByteArray::fromBase64Encoding(cipherText.toLatin1(),
                                                QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  auto plain = DesDecrypt(*decoded, passPhrase);
  // The plain bytes are UTF-16 pairs; an odd count cannot have come from EncryptTextDES.
  if (!plain || plain->size() % 2 != 0) return std::nullopt;
  QString text(plain->size() / 2, Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) {
    text[i] = QChar(char16_t(static_cast<unsigned char>(plain->at(2 * i)) |
                             (static_cast<unsigned char>(plain->at(2 * i + 1)) << 8)));
  }
  if (!utf8) return text;
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // Here each character stands for one byte of a UTF-8 file: the characters U+00C3 and U+00A9
  // become the bytes C3 A9, which decode to U+00E9. The decoder converts only on assignment to the
  // QString, so hasError() has to be asked afterwards.
  QString result = decoder.decode(UnicodeToAnsi(text));
  if (decoder.hasError()) return std::nullopt;
  return result;
}

int HexValue(QChar c) {
  char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

// The older scrambled form: one pair of hexadecimal digits per character.
std::optional<QString> DecodeLegacyFieldText(const QString& text, quint16 key) {
  QString out;
  quint32 k = key;
  for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
    int hi = HexValue(text[i]), lo = HexValue(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    const quint32 b = quint32(hi * 16 + lo);
    out.append(QChar(char16_t(b ^ (k >> 8))));
    // The sum is at most 65790, so the product and addend fit in 32 bits before the mask cuts the
    // key back to 16.
    k = ((b + k) * 62719u + 60973u) & 0xFFFFu;
  }
  return out;
}

} // namespace

TDVCypherSettings& CypherSettings() {
  static TDVCypherSettings settings;
  return settings;
}

quint32 StreamCRC32(QIODevice& stream) {
  static const std::array<quint32, 256> table = MakeCrcTable();
  // Starting from all ones and complementing at the end is the usual CRC-32 convention:
  // "123456789" gives CBF43926, and an empty stream gives 0.
  quint32 crc = 0xFFFFFFFFu;
  QByteArray block(65521, Qt::Uninitialized);
  for (;;) {
    const qint64 got = stream.read(block.data(), block.size());
    if (got <= 0) break;
    for (qint64 i = 0; i < got; ++i)
      crc = (crc >> 8) ^ table[(crc ^ static_cast<unsigned char>(block[i])) & 0xFFu];
  }
  return ~crc;
}

QString GetFileCRC32(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EDVFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
  return QStringLiteral("$%1").arg(StreamCRC32(file), 8, 16, QLatin1Char('0')).toUpper();
}

QString MD5Hex(const QString& text) {
  return QString::fromLatin1(
      QCryptographicHash::hash(UnicodeToAnsi(text), QCryptographicHash::Md5).toHex());
}

QString NewRandomId() {
  // Days since 1899-12-30 with the time as fraction, and a random number.
  static const QDateTime kEpoch(QDate(1899, 12, 30), QTime(0, 0));
  const QDateTime now = QDateTime::currentDateTime();
  const double days = double(kEpoch.msecsTo(now)) / 86400000.0;
  const quint32 r = QRandomGenerator::system()->bounded(2147483647u);
  // Fifteen significant digits keep the time finer than a millisecond; the random part separates
  // identifiers made at the same moment.
  return MD5Hex(QString::number(days, 'g', 15) + u'.' + QString::number(r));
}

QString EncryptTextDES(const QString& plainText, const QString& passPhrase) {
  return QString::fromLatin1(DesEncrypt(Utf16LEBytes(plainText), passPhrase).toBase64());
}

QString DecryptTextDES(const QString& cipherText, const QString& passPhrase, bool utf8,
                       bool emptyOnFailure) {
  const QString fallBack = emptyOnFailure ? QString() : cipherText;
  // The character test turns away ordinary text before any decoding. An empty text passes it but
  // fails in DesDecrypt, so it also ends in the fallback.
  if (!IsCipherText(cipherText)) return fallBack;
  auto plain = TryDecrypt(cipherText, passPhrase, utf8);
  return plain ? *plain : fallBack;
}

bool IsCipherText(const QString& text) {
  // This range contains the whole Base64 alphabet with "/" and "=", but no space or line break. It
  // is a quick filter only; TryDecrypt does the strict check.
  for (QChar c : text)
    if (c.unicode() < u'+' || c.unicode() > u'z') return false;
  return true;
}

QString EncodeFieldText(const QString& value, quint16 key) {
  return u'x' + EncryptTextDES(value, QString::number(key));
}

QString DecodeFieldText(const QString& stored, quint16 key) {
  // "x" is not a hexadecimal digit, so the prefix cannot be confused with the start of the older
  // form.
  if (stored.startsWith(u'x'))
    return DecryptTextDES(stored.mid(1), QString::number(key), false, false);
  auto legacy = DecodeLegacyFieldText(stored, key);
  return legacy ? *legacy : stored;
}

QString XorHexEncode(const QString& text, const QString& key) {
  // Besides having nothing to encode with, an empty key would make the modulo below divide by
  // zero.
  if (key.isEmpty()) return {};
  QString out;
  out.reserve(text.size() * 2);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t t = text[i].unicode(), y = key[i % key.size()].unicode();
    if (t > 255 || y > 255) return {};
    // The fixed width of two keeps the pairs aligned: "A" under the key "!" is 0x41 ^ 0x21,
    // written "60".
    out += QStringLiteral("%1").arg(unsigned(t ^ y), 2, 16, QLatin1Char('0')).toUpper();
  }
  return out;
}

QString Rot13(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    // Adding 13 modulo 26 wraps within the alphabet, "n" becoming "a", so a second call restores
    // the text.
    if (u >= u'a' && u <= u'z')
      c = QChar(char16_t(u'a' + (u - u'a' + 13) % 26));
    else if (u >= u'A' && u <= u'Z')
      c = QChar(char16_t(u'A' + (u - u'A' + 13) % 26));
  }
  return out;
}

QString EncodeBase64Ansi(const QString& text) {
  return QString::fromLatin1(UnicodeToAnsi(text).toBase64());
}

QString DecryptProtectedFile(const QString& fileName, const QString& passPhrase, bool utf8,
                             bool emptyOnFailure) {
  if (!QFile::exists(fileName)) return {};
  QString content;
  try {
    content = LoadTextFile(fileName, TDVEncoding::UTF8);
  } catch (const EDVFileError&) {
    // An unreadable file gives an empty result like a missing one, whatever emptyOnFailure says;
    // that flag governs only the deciphering.
    return {};
  }
  return DecryptTextDES(content, passPhrase, utf8, emptyOnFailure);
}

bool SaveEncryptedFile(const QString& fileName, const QString& plainText,
                       const QString& passPhrase) {
  // Base64 is plain ASCII, so the Windows-1252 file loses no character of the text and
  // DecryptProtectedFile can read it back as UTF-8.
  return SaveTextFileAnsi(fileName, EncryptTextDES(plainText, passPhrase));
}

#undef OPENSSL_SUPPRESS_DEPRECATED
