#include <gtest/gtest.h>

#include <QtCore/QLocale>

#include <cmath>

#include "uzvPrices.h"

namespace test_uzvPrices {

namespace {

const TZvAmountNotation kEnglish{u'.', u','};
const TZvAmountNotation kGerman{u',', u'.'};
const TZvAmountNotation kFrench{u',', QChar(0x202F)};

// What a user types or pastes, read in the notations of three locales: the stored form, or
// nothing for a text that is refused.
TEST(AmountRule, TypedAndPastedTextsInTheUsersNotation) {
  const struct {
    const char* text;
    const char* english;
    const char* german;
    const char* french;
  } cases[] = {
      {"12", "12", "12", "12"},
      {"12.", "12", "12", "12"},
      {" 12.50 ", "12.50", "12.50", "12.50"},
      {".5", "0.5", "0.5", "0.5"},
      {"007", "7", "7", "7"},
      {"0.00", "0.00", "0.00", "0.00"},
      {"12,5", "12.5", "12.5", "12.5"},
      {"12,50", "12.50", "12.50", "12.50"},
      // The comma before the last three digits: thousands in English, decimals where it is
      // the decimal mark.
      {"1,000", "1000", "1.000", "1.000"},
      {"1,000,000", "1000000", "1000000", "1000000"},
      {"1.000,50", "1000.50", "1000.50", "1000.50"},
      {"1,000.50", "1000.50", "1000.50", "1000.50"},
      {"1 000,50", "1000.50", "1000.50", "1000.50"},
      {"1\u202f000,50", "1000.50", "1000.50", "1000.50"},
      {"1'000.50", "1000.50", "1000.50", "1000.50"},
      // A lone point before the last three digits: decimals in English, thousands where the
      // point is not the decimal mark.
      {"1.000", "1.000", "1000", "1000"},
      {"1.000.000", "1000000", "1000000", "1000000"},
      {"12.5", "12.5", "12.5", "12.5"},
      {"1.5", "1.5", "1.5", "1.5"},
      // A group cannot start with 0: the mark is a decimal one.
      {"0.500", "0.500", "0.500", "0.500"},
      {"0,500", "0.500", "0.500", "0.500"},
      {"1234.567", "1234.567", "1234.567", "1234.567"},
      {"+5", "5", "5", "5"},
      {"-3.5", "-3.5", "-3.5", "-3.5"},
      {"-0", "0", "0", "0"},
      {"1e3", "1000", "1000", "1000"},
      {"2.5E-1", "0.25", "0.25", "0.25"},
      {"1.5e1", "15", "15", "15"},
      {"abc", nullptr, nullptr, nullptr},
      {"", nullptr, nullptr, nullptr},
      {".", nullptr, nullptr, nullptr},
      {"-", nullptr, nullptr, nullptr},
      {"12 EUR", nullptr, nullptr, nullptr},
      {"$12", nullptr, nullptr, nullptr},
      {"1.2.3", nullptr, nullptr, nullptr},
      {"1,2,3", nullptr, nullptr, nullptr},
      {"1,00,000", nullptr, nullptr, nullptr},
      {"12,5.3", nullptr, nullptr, nullptr},
      {"1e", nullptr, nullptr, nullptr},
      {"1e1234", nullptr, nullptr, nullptr},
      {"++5", nullptr, nullptr, nullptr},
      {"5-", nullptr, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    for (const auto& [notation, expected] :
         {std::pair{kEnglish, c.english}, std::pair{kGerman, c.german}, std::pair{kFrench, c.french}}) {
      SCOPED_TRACE(QString(notation.Decimal).toStdString());
      const TZvAmount a = ReadAmount(text, notation);
      if (!expected) {
        EXPECT_FALSE(a.Ok) << a.Stored.toStdString();
        continue;
      }
      ASSERT_TRUE(a.Ok);
      EXPECT_EQ(a.Stored, QString::fromLatin1(expected));
      EXPECT_DOUBLE_EQ(a.Value, QLocale::c().toDouble(QString::fromLatin1(expected)));
      // The stored form reads back as itself; shown in a notation, it reads back in that
      // notation as the stored form.
      EXPECT_EQ(ReadStoredAmount(a.Stored).Stored, a.Stored);
      for (const TZvAmountNotation& again : {kEnglish, kGerman, kFrench})
        EXPECT_EQ(ReadAmount(AmountInNotation(a.Stored, again), again).Stored, a.Stored);
    }
  }
}

// Stored amounts, as this version stores them and as older ones stored what was typed: read
// one way by every reader.
TEST(AmountRule, StoredAmounts) {
  const struct {
    const char* stored;
    const char* read;
  } cases[] = {
      {"100.00", "100.00"}, {"12.", "12"}, {"+5", "5"},  {"1e3", "1000"},  {"1,000", "1000"},
      {"12,5", "12.5"},     {"0", "0"},    {"-1", "-1"}, {"abc", nullptr}, {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    const TZvAmount a = ReadStoredAmount(QString::fromUtf8(c.stored));
    EXPECT_EQ(a.Ok, c.read != nullptr);
    if (c.read) {
      EXPECT_EQ(a.Stored, QString::fromLatin1(c.read));
    }
    EXPECT_EQ(StoredAmountText(QString::fromUtf8(c.stored), QStringLiteral("none")),
              c.read ? QString::fromLatin1(c.read) : QStringLiteral("none"));
  }
}

// A price is an amount the shop can charge: not below zero, below the highest price.
TEST(AmountRule, PricesTheShopCanCharge) {
  const struct {
    const char* text;
    TZvPriceRefusal refusal;
  } cases[] = {
      {"12,50", TZvPriceRefusal::None},        {"0", TZvPriceRefusal::None},
      {"999999999.99", TZvPriceRefusal::None}, {"", TZvPriceRefusal::Empty},
      {"  ", TZvPriceRefusal::Empty},          {"abc", TZvPriceRefusal::Unreadable},
      {"12 EUR", TZvPriceRefusal::Unreadable}, {"-3", TZvPriceRefusal::Negative},
      {"-0.01", TZvPriceRefusal::Negative},    {"1000000000", TZvPriceRefusal::TooLarge},
      {"1e9", TZvPriceRefusal::TooLarge},      {"12345678901234567890", TZvPriceRefusal::TooLarge},
  };
  for (const auto& c : cases) {
    const TZvPriceReading r = ReadPrice(QString::fromLatin1(c.text), kGerman);
    EXPECT_EQ(r.Refusal, c.refusal) << c.text;
    EXPECT_EQ(r.Amount.Ok, c.refusal == TZvPriceRefusal::None) << c.text;
  }
}

TEST(AmountRule, PricesAreNotBelowZero) {
  EXPECT_FALSE(ReadTypedPrice(QStringLiteral("-3.5")).Ok);
  EXPECT_FALSE(ReadTypedPrice(QStringLiteral("abc")).Ok);
  EXPECT_EQ(ReadTypedPrice(QStringLiteral("-0")).Stored, QStringLiteral("0"));
  EXPECT_EQ(ReadTypedPrice(QStringLiteral("+5")).Stored, QStringLiteral("5"));
  // A number beyond any double: stored, it reads as not finite (the shop will not price with
  // it); typed, it is refused.
  const QString huge = QStringLiteral("1") + QString(400, u'0');
  EXPECT_TRUE(ReadStoredAmount(huge).Ok);
  EXPECT_TRUE(std::isinf(ReadStoredAmount(huge).Value));
  EXPECT_FALSE(ReadTypedPrice(huge).Ok);
}

TEST(AmountRule, NotationOfALocale) {
  const TZvAmountNotation de = TZvAmountNotation::Of(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(de.Decimal, u',');
  EXPECT_EQ(de.Group, u'.');
  const TZvAmountNotation en = TZvAmountNotation::Of(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(en.Decimal, u'.');
  EXPECT_EQ(en.Group, u',');
  const TZvAmountNotation fr = TZvAmountNotation::Of(QLocale(QLocale::French, QLocale::France));
  EXPECT_EQ(fr.Decimal, u',');
  EXPECT_NE(fr.Group, u',');
}

} // namespace

} // namespace test_uzvPrices
