/*
 * Checks the functions that make names: web file names and identifiers from free text, random or
 * seeded words, and fixed-width numbers in base 62 and 52. Conversions are compared with exact
 * results, while random output is matched against the alphabet and length it must keep to. Seeded
 * output must also repeat for the same text.
 */
#include "sDVNames.h"

#include <QtCore/QRegularExpression>

#include <limits>

#include <gtest/gtest.h>

TEST(WebFileName, Table) {
  // Runs of blanks, dashes and underscores become one dash, dropped at the start and, with trim,
  // at the end: "  a--b__c  " gives "a-b-c", or "a-b-c-" without trim. Lower-case "ö" becomes "oe"
  // for German and "o" for French, but capitals such as "Ü" and "Ä" vanish. A slash goes without
  // leaving a dash, and only the last extension is removed.
  struct Case {
    const char* in;
    const char* lang;
    bool dropExt, dotToDash, trim;
    const char* out;
  } cases[] = {
      {"Über uns - Kontakt.html", "de", true, false, true, "ber-uns-kontakt"},
      {"Schöne Grüße", "de", false, false, true, "schoene-gruesse"},
      {"Schöne Grüße", "fr", false, false, true, "schone-grusse"},
      {"Ärger Äpfel", "de", false, false, true, "rger-pfel"},
      {"  a--b__c  ", "", false, false, true, "a-b-c"},
      {"  a--b__c  ", "", false, false, false, "a-b-c-"},
      {"page1.2-.txt", "", false, false, false, "page1.2.txt"},
      {"page1.2-.txt", "", false, true, false, "page1-2-txt"},
      {"..a", "", false, false, false, ".a"},
      {"Æsop Øre Straße", "", false, false, true, "aesop-oere-strasse"},
      {"crème brûlée, s'il vous plaît!", "", false, false, true, "creme-brulee-sil-vous-plait"},
      {"Mañana año ÿ ű", "", false, false, true, "manana-ano-y-u"},
      {"dir.v2/My File.HTML", "", true, false, true, "dir.v2my-file"},
      {"no extension", "", true, false, true, "no-extension"},
      {"中文 page", "", false, false, true, "page"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MakeWebFileName(QString::fromUtf8(c.in), c.lang, c.dropExt, c.dotToDash, c.trim),
              QString::fromUtf8(c.out))
        << c.in;
}

TEST(Identifier, Table) {
  // Blanks disappear here instead of becoming a separator, while a dash turns into an underscore.
  // A capital "É" or "Ç" is lost, though its small form keeps the base letter.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"Élan-Vital", "lan_vital"},
      {"crème brûlée", "cremebrulee"},
      {"Ça ôte où", "aoteou"},
      {"My_Var-2", "my_var_2"},
      {"naïve façade Noël", "naivefacadenoel"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MakeIdentifier(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
  // Empty text passes since it has no character to refuse.
  EXPECT_TRUE(IsIdentifierText(""));
  EXPECT_TRUE(IsIdentifierText("Ab_9"));
  EXPECT_FALSE(IsIdentifierText("a-b"));
  EXPECT_FALSE(IsIdentifierText(QString::fromUtf8("é")));
}

TEST(RandomTexts, FollowTheirAlphabets) {
  // Consonants and vowels alternate, with "y" among the vowels; the optional last consonant allows
  // odd lengths, such as 5.
  const QRegularExpression lower("^([bcdfghjklmnpqrstvwxz][aeiouy])*[bcdfghjklmnpqrstvwxz]?$");
  const QRegularExpression upper("^([BCDFGHJKLMNPQRSTVWXZ][AEIOUY])*[BCDFGHJKLMNPQRSTVWXZ]?$");
  // The mixed alphabet has neither a small "l" nor a capital "I".
  const QRegularExpression mixed("^([BbCcDdFfGgHhJjKkLMmNnPpQqRrSsTtVvWwXxZz][AaEeiOoUuYy])*$");
  for (int round = 0; round < 50; ++round) {
    QString w = RandomWord(5, true, false);
    EXPECT_EQ(w.size(), 5);
    EXPECT_TRUE(lower.match(w).hasMatch()) << w.toStdString();
    EXPECT_TRUE(upper.match(RandomWord(7, false, true)).hasMatch());
    EXPECT_TRUE(mixed.match(RandomWord(8, true, true)).hasMatch());
    QString a = RandomAlphaNum(20);
    EXPECT_TRUE(QRegularExpression("^[0-9A-Za-z]{20}$").match(a).hasMatch()) << a.toStdString();
  }
  // With both letter cases switched off there is nothing to choose from, so the result is empty
  // whatever the length.
  EXPECT_EQ(RandomWord(4, false, false), "");
  EXPECT_EQ(RandomAlphaNum(0), "");
  EXPECT_NE(RandomAlphaNum(32), RandomAlphaNum(32));
}

TEST(DerivedTexts, AreStableAndFollowTheirAlphabets) {
  const QString x = QString::fromUtf8("Mein Garten – Seite 1");
  EXPECT_EQ(ShortIdFromText(6, x), ShortIdFromText(6, x));
  EXPECT_EQ(RandomWordFromSeed(8, x, true, false), RandomWordFromSeed(8, x, true, false));
  EXPECT_NE(ShortIdFromText(6, x), ShortIdFromText(6, x + "!"));
  EXPECT_EQ(ShortIdFromText(6, x).size(), 6);
  EXPECT_TRUE(QRegularExpression("^([bcdfghjklmnpqrstvwxz][aeiouy]){4}$")
                  .match(RandomWordFromSeed(8, x, true, false))
                  .hasMatch());
  EXPECT_EQ(RandomWordFromSeed(8, x, false, false), "");
  // Past 32 places the digest pattern repeats.
  QString longId = ShortIdFromText(70, x);
  // Places 32 to 62 repeat places 0 to 30.
  EXPECT_EQ(longId.mid(32, 31), longId.left(31));
  EXPECT_EQ(longId.left(6), ShortIdFromText(6, x));
}

TEST(FixedWidthNumbers, Table) {
  // "Z" is the highest digit, worth 61, and "0" pads to the width. Two places end at 62 * 62 - 1 =
  // 3843; a larger or negative number gives an empty text, never a cut one.
  EXPECT_EQ(IntToBase62(61, 2), "0Z");
  EXPECT_EQ(IntToBase62(3843, 2), "ZZ");
  EXPECT_EQ(IntToBase62(3844, 2), "");
  EXPECT_EQ(IntToBase62(-1, 2), "");
  EXPECT_EQ(IntToBase62(0, 2), "00");
  EXPECT_EQ(IntToBase62(62, 3), "010");
  EXPECT_EQ(IntToBase62(0, 0), "0");
  EXPECT_EQ(IntToBase62(1, 0), "");
  // Here "a" stands for zero and also pads: 52 is 1 * 52 + 0, hence "ba".
  EXPECT_EQ(IntToBase52(52, 2), "ba");
  EXPECT_EQ(IntToBase52(0, 2), "aa");
  EXPECT_EQ(IntToBase52(2703, 2), "ZZ");
  EXPECT_EQ(IntToBase52(2704, 2), "");
  // The largest value needs eleven digits in base 62, so nine places are padding.
  EXPECT_EQ(IntToBase62(std::numeric_limits<qint64>::max(), 20).size(), 20);
}
