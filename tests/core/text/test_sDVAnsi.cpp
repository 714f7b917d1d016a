/*
 * Checks the conversion between Unicode and single-byte Windows text, in both directions. Decoding
 * is compared byte by byte where Windows-1252 and Latin-1 part ways, and a round trip over all 256
 * values shows that no byte is lost.
 */
#include "sDVAnsi.h"

#include <gtest/gtest.h>

TEST(AnsiCodec, DecodesTheWindowsRangeNotLatin1) {
  struct Case {
    unsigned char byte;
    char16_t expected;
  } cases[] = {
      {0x41, u'A'},   {0x80, 0x20AC}, {0x85, 0x2026}, {0x8A, 0x0160}, {0x93, 0x201C},
      {0x96, 0x2013}, {0x9F, 0x0178}, {0x81, 0x0081}, {0xA0, 0x00A0}, {0xE9, 0x00E9},
      {0xFF, 0x00FF},
  };
  // 0x80 must become the euro sign, while 0x81, which Windows-1252 leaves unassigned, keeps its
  // own value as U+0081. The round trip below depends on that.
  for (const auto& c : cases) {
    QString s = AnsiToUnicode(QByteArray(1, char(c.byte)));
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0].unicode(), c.expected) << "byte " << int(c.byte);
  }
}

TEST(AnsiCodec, RoundTripsEveryByte) {
  QByteArray all;
  for (int i = 0; i < 256; ++i) all.append(char(i));
  EXPECT_EQ(UnicodeToAnsi(AnsiToUnicode(all)), all);
}

TEST(AnsiCodec, UnmappableCharactersBecomeQuestionMarks) {
  QString text = QStringLiteral("\u20ac 5 \u4e2d");
  EXPECT_EQ(UnicodeToAnsi(text), QByteArray("\x80 5 ?"));
  EXPECT_FALSE(IsAnsiEncodable(text));
  EXPECT_TRUE(IsAnsiEncodable(QStringLiteral("caf\u00e9 \u2013 \u0152uvre")));
}

TEST(AnsiCodec, DecodesOtherWindowsCodePages) {
  struct Case {
    QByteArray bytes;
    int codePage;
    QString text;
  };
  // Code page 0 decodes 0x80 as 1252 does.
  const Case cases[] = {
      {QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2"), 1251, QStringLiteral("Привет")},
      {QByteArray("\x80 \x9C"), 1252, QStringLiteral("€ œ")},
      {QByteArray("\x80"), 0, QStringLiteral("€")},
      {QByteArray("\xE1\xE5\xF4\xE1"), 1253, QStringLiteral("αετα")},
  };
  for (const Case& c : cases) {
    QString out;
    EXPECT_TRUE(CodePageToUnicode(c.bytes, c.codePage, out)) << c.codePage;
    EXPECT_EQ(out, c.text) << c.codePage;
  }
  // The preset text shows that an unknown code page empties the output besides returning false.
  QString out = QStringLiteral("x");
  EXPECT_FALSE(CodePageToUnicode("abc", 99999, out));
  EXPECT_TRUE(out.isEmpty());
}
