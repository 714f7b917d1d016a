/*
 * Checks file name matching against single masks and semicolon lists, both without regard to
 * letter case. Tables of names and masks fix the special cases, such as "*.*" also taking names
 * without a dot.
 */
#include "sDVWildcard.h"

#include <gtest/gtest.h>

TEST(Wildcard, MatchesLikeTheWindowsShell) {
  struct Case {
    const char* name;
    const char* mask;
    // "photo.*" also takes the bare "photo", "*." takes only names without a dot, and an empty
    // mask matches nothing.
    bool match;
  } cases[] = {
      {"readme", "*.*", true},       {"a.b.c", "*.*", true},        {".htaccess", "*.*", true},
      {"photo.JPG", "*.jpg", true},  {"photo.jpeg", "*.jpg", false}, {"PHOTO.jpg", "photo.*", true},
      {"photo", "photo.*", true},    {"photos", "photo.*", false},  {"a1.txt", "a?.txt", true},
      {"a.txt", "a?.txt", false},    {"abc.txt", "a*c.txt", true},  {"ac.txt", "a*c.txt", true},
      {"abcabd", "*abd", true},      {"abcab", "*abd", false},      {"Makefile", "*.", true},
      {"main.cpp", "*.", false},     {"x", "", false},              {"", "*", true},
      {"Ärger.txt", "ä*", true},     {"file.tar.gz", "*.gz", true}, {"any", "*", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesMask(QString::fromUtf8(c.name), QString::fromUtf8(c.mask)), c.match)
        << c.name << " ~ " << c.mask;
}

TEST(Wildcard, MaskListsAreSemicolonSeparated) {
  EXPECT_TRUE(MatchesMaskList("a.png", "*.jpg; *.png"));
  EXPECT_TRUE(MatchesMaskList("a.JPG", ";;*.jpg;"));
  EXPECT_FALSE(MatchesMaskList("a.gif", "*.jpg;*.png"));
  EXPECT_FALSE(MatchesMaskList("a.gif", ""));
  // Blanks around a part are trimmed and empty parts dropped.
  EXPECT_EQ(SplitMaskList(" *.a ;; b* "), QStringList({"*.a", "b*"}));
  EXPECT_TRUE(HasWildcards("a*"));
  EXPECT_TRUE(HasWildcards("a?"));
  EXPECT_FALSE(HasWildcards("plain.txt"));
}
