/*
 * Checks file checksums, digests, reversible text encodings and encrypted files against published
 * values, hand-worked bytes and round trips. Tests that touch the disk run on the Cypher fixture;
 * the pure text tests share no state. Random values and keys drive the field text round trip, and
 * the reader of the older form is fed by a scrambler written out in the test itself. The DES and
 * protected file tests follow both outcomes of decryption: the recovered text, and the fallback
 * chosen by the last argument.
 */
#include "sDVAnsi.h"
#include "sDVCypher.h"
#include "sDVFiles.h"

#include "zvTestSupport.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace test_sDVCypher {

class Cypher : public zvtest::TempDirTest {};

TEST_F(Cypher, PublishedCrcAndMd5Values) {
  EXPECT_EQ(GetFileCRC32(WriteFile("check.txt", "123456789")), "$CBF43926");
  EXPECT_EQ(GetFileCRC32(WriteFile("empty.txt", "")), "$00000000");
  EXPECT_THROW(GetFileCRC32(PathOf("missing.txt")), EDVFileError);

  // From the stream's position to its end; more than one read block.
  QByteArray big(200000, 'z');
  // These four bytes lie before the seek position, so a checksum taken from the start of the
  // buffer would differ from that of the file, which holds the z bytes alone.
  big.prepend("skip");
  QBuffer buffer(&big);
  buffer.open(QIODevice::ReadOnly);
  buffer.seek(4);
  EXPECT_EQ(StreamCRC32(buffer), GetFileCRC32(WriteFile("big", QByteArray(200000, 'z')))
                                     .mid(1)
                                     .toUInt(nullptr, 16));

  EXPECT_EQ(MD5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(MD5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  // Over the Windows-1252 bytes: the euro sign is byte 0x80, the e acute 0xE9.
  auto md5 = [](const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
  };
  // The blank after \x80 also ends the escape: c, a and f are hex digits and would otherwise be
  // read into it.
  EXPECT_EQ(MD5Hex(QString::fromUtf8("\u20ac caf\u00e9")), md5("\x80 caf\xe9"));
  // A character the code page lacks counts as "?".
  EXPECT_EQ(MD5Hex(QString::fromUtf8("\u4e2d")), md5("?"));
}

TEST(CypherIds, RandomIdsAreFreshDigests) {
  const QRegularExpression hex32("^[0-9a-f]{32}$");
  QString a = NewRandomId(), b = NewRandomId();
  EXPECT_TRUE(hex32.match(a).hasMatch());
  EXPECT_NE(a, b);
}

namespace {
// Length counts UTF-16 units, so a last character above U+FFFF, which takes two, can make the text
// one unit longer than asked. The lower bound of 1 keeps NUL out.
QString RandomUnicode(int length) {
  auto* random = QRandomGenerator::global();
  QString text;
  while (text.size() < length) {
    const char32_t c = random->bounded(1u, 0x10FFFFu);
    // A lone surrogate is no character and would not survive a conversion to UTF-8, so another
    // value is drawn.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    text += QString::fromUcs4(&c, 1);
  }
  return text;
}
} // namespace

TEST(FieldText, RoundTripsAnyValue) {
  // The remainder gives lengths from 0 to 36, so the empty value comes up too, first in round 0
  // and again in round 37.
  for (int round = 0; round < 200; ++round) {
    const QString value = RandomUnicode(round % 37);
    const auto key = quint16(QRandomGenerator::global()->bounded(65536u));
    const QString stored = EncodeFieldText(value, key);
    ASSERT_TRUE(stored.startsWith('x'));
    ASSERT_TRUE(IsCipherText(stored.mid(1)));
    ASSERT_EQ(DecodeFieldText(stored, key), value) << "key " << key;
  }
  EXPECT_EQ(DecodeFieldText(EncodeFieldText("", 7), 7), "");
  EXPECT_EQ(DecodeFieldText("", 7), "");
  // The leading "x" is taken off even when the rest cannot be cipher text: "!" is outside the
  // Base64 alphabet, so "abc!" comes back undecoded.
  EXPECT_EQ(DecodeFieldText("xabc!", 7), "abc!");
  // Another key does not give the value back.
  EXPECT_NE(DecodeFieldText(EncodeFieldText("secret", 7), 8), "secret");
}

TEST(FieldText, DecodesTheLegacyScramble) {
  // Scrambles as the older versions did, to check the reader against the same rule.
  auto scramble = [](const QString& plain, quint16 key) {
    QString out;
    quint32 k = key;
    for (QChar c : plain) {
      // Only the high byte of the key masks the character: 63081 is 0xF669, so 'p' gives 0x70 ^
      // 0xF6 = 0x86, written as "86".
      const quint32 b = (c.unicode() ^ (k >> 8)) & 0xFF;
      out += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
      // The next key is built from the masked byte, not the plain one, so a reader can follow the
      // same sequence from the stored digits alone.
      k = ((b + k) * 62719u + 60973u) & 0xFFFFu;
    }
    return out;
  };
  const QString legacy = scramble("pass w0rd", 63081);
  EXPECT_EQ(legacy.size(), 18);
  EXPECT_EQ(DecodeFieldText(legacy, 63081), "pass w0rd");
  EXPECT_EQ(DecodeFieldText(legacy.toLower(), 63081), "pass w0rd");
  // A trailing odd digit is ignored.
  EXPECT_EQ(DecodeFieldText(legacy + "F", 63081), "pass w0rd");
  // First step by hand: key 0x0100, byte 0x41 -> 'A' ^ 0x01 = '@'.
  EXPECT_EQ(DecodeFieldText("41", 0x0100), "@");
  // Text that is neither form is not a stored password: it comes back as it is.
  EXPECT_EQ(DecodeFieldText("zz12", 5), "zz12");
}

// The last argument decides what a failed decryption gives: true an empty text, false the input
// unchanged.
TEST(DesText, FallsBackWithoutThrowing) {
  const QString pass = "Rj73MuqaeKf";
  const QString cipher = EncryptTextDES(QString::fromUtf8("Grüße €"), pass);
  EXPECT_TRUE(IsCipherText(cipher));
  EXPECT_EQ(DecryptTextDES(cipher, pass, false, true), QString::fromUtf8("Grüße €"));
  EXPECT_EQ(DecryptTextDES(cipher, "other", false, false), cipher);
  EXPECT_EQ(DecryptTextDES(cipher, "other", false, true), "");
  // "QUJD" is well-formed Base64 but holds three bytes, less than one eight-byte DES block, so it
  // has to fail later than the texts with a blank or a line break.
  for (const char* bad : {"plain text", "abc", "QUJD", "====", "a\nb"}) {
    EXPECT_EQ(DecryptTextDES(bad, pass, false, false), bad);
    EXPECT_EQ(DecryptTextDES(bad, pass, true, true), "");
  }
  EXPECT_TRUE(IsCipherText(""));
  EXPECT_FALSE(IsCipherText("a b"));
  EXPECT_FALSE(IsCipherText("a\nb"));
  EXPECT_TRUE(IsCipherText("+/09AZaz="));
}

TEST_F(Cypher, ProtectedFiles) {
  const QString pass = CypherSettings().ProtectedFilePassPhrase;
  EXPECT_EQ(pass.size(), 11);
  const QString file = PathOf("tpl.php");
  ASSERT_TRUE(SaveEncryptedFile(file, "<?php echo 1;\r\n?>", pass));
  // IsCipherText refuses line breaks, so the file must be one unbroken run of Base64 without a
  // final newline.
  EXPECT_TRUE(IsCipherText(QString::fromLatin1(ReadFile("tpl.php"))));
  EXPECT_EQ(DecryptProtectedFile(file, pass, false, false), "<?php echo 1;\r\n?>");

  // A UTF-8 template: one character per byte of the UTF-8 file.
  const QString utf8Content = QString::fromUtf8("Prix : 5 € – été");
  const QByteArray utf8Bytes = utf8Content.toUtf8();
  const QString perByte = AnsiToUnicode(utf8Bytes);
  ASSERT_EQ(perByte.size(), utf8Bytes.size());
  ASSERT_TRUE(SaveEncryptedFile(file, perByte, pass));
  // With the third argument true the decrypted bytes are read as UTF-8, which joins the three
  // bytes of the euro sign again.
  EXPECT_EQ(DecryptProtectedFile(file, pass, true, false), utf8Content);

  // Missing files and plain files.
  EXPECT_EQ(DecryptProtectedFile(PathOf("none"), pass, false, false), "");
  EXPECT_EQ(DecryptProtectedFile(PathOf("none"), pass, true, true), "");
  WriteFile("plain.txt", "Hello, World\n");
  // The plain text passes through without its final line break.
  EXPECT_EQ(DecryptProtectedFile(PathOf("plain.txt"), pass, false, false), "Hello, World");
  EXPECT_EQ(DecryptProtectedFile(PathOf("plain.txt"), pass, false, true), "");
}

TEST(SmallCodecs, XorRot13Base64) {
  EXPECT_EQ(XorHexEncode("A", "B"), "03");
  // The one-character key is used again for each position: 0x61, 0x62 and 0x63 against 0x6B give
  // 0A, 09 and 08.
  EXPECT_EQ(XorHexEncode("abc", "k"), "0A0908");
  // A character above U+00FF, in the text or in the key, empties the whole result; U+00FF itself
  // still fits in one byte.
  EXPECT_EQ(XorHexEncode(QString::fromUtf8("5 €"), "key"), "");
  EXPECT_EQ(XorHexEncode("abc", QString::fromUtf8("€")), "");
  EXPECT_EQ(XorHexEncode(QString::fromUtf8("\u00ff"), QString(QChar(0))), "FF");
  EXPECT_EQ(XorHexEncode("", "k"), "");
  EXPECT_EQ(XorHexEncode("abc", ""), "");
  EXPECT_EQ(Rot13("Hello, World!"), "Uryyb, Jbeyq!");
  EXPECT_EQ(Rot13(Rot13(QString::fromUtf8("Zürich az AZ"))), QString::fromUtf8("Zürich az AZ"));
  EXPECT_EQ(EncodeBase64Ansi("Man"), "TWFu");
  EXPECT_EQ(EncodeBase64Ansi(QString::fromUtf8("€")), "gA==");
  EXPECT_EQ(EncodeBase64Ansi(""), "");
}

} // namespace test_sDVCypher
