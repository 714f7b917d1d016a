/*
 * Pins down how a length of time is worded in English: FormatDuration takes whole seconds, and
 * FormatDurationDays takes a fraction of days that is rounded to seconds first. The table rows
 * pair an input with its exact text and sit around the limits where the pattern changes.
 */
#include <gtest/gtest.h>

#include "uzvDurations.h"

namespace test_uzvDurations {

namespace {

// Seconds are dropped from 300 on, and what is dropped is cut, not rounded: 299 gives "4 minutes
// 59 seconds", 300 gives "5 minutes" and 3599 still "59 minutes". The omit flag blanks whatever
// lies below 3600.
TEST(FormatDuration, EachRangeUsesItsPatternAndShortOnesCanBeOmitted) {
  const struct {
    qint64 seconds;
    const char* text;
    bool omitted; // empty with the omit flag
  } cases[] = {
      {0, "less than a second", true},
      {1, "1 second", true},
      {2, "2 seconds", true},
      {59, "59 seconds", true},
      {60, "1 minute 0 seconds", true},
      {61, "1 minute 1 second", true},
      {119, "1 minute 59 seconds", true},
      {120, "2 minutes 0 seconds", true},
      {121, "2 minutes 1 second", true},
      {299, "4 minutes 59 seconds", true},
      {300, "5 minutes", true},
      {3599, "59 minutes", true},
      {3600, "1 hour 0 minutes", false},
      {3660, "1 hour 1 minute", false},
      {7199, "1 hour 59 minutes", false},
      {7200, "2 hours 0 minutes", false},
      {7260, "2 hours 1 minute", false},
      {86399, "23 hours 59 minutes", false},
      {86400, "1 day 0 hours 0 minutes", false},
      {90061, "1 day 1 hour 1 minute", false},
      {172800, "2 days 0 hours 0 minutes", false},
      {10 * 86400 + 5 * 3600 + 7 * 60 + 30, "10 days 5 hours 7 minutes", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDuration(c.seconds, false), QString::fromUtf8(c.text)) << c.seconds;
    EXPECT_EQ(FormatDuration(c.seconds, true), c.omitted ? QString() : QString::fromUtf8(c.text)) << c.seconds;
  }
}

// Minus three days must not be worded as three days: it counts as zero, which the omit flag turns
// into an empty text.
TEST(FormatDuration, NegativeDurationsCountAsNone) {
  EXPECT_EQ(FormatDuration(-5, false), "less than a second");
  EXPECT_EQ(FormatDuration(-86400 * 3, true), "");
}

// 3599.8 seconds become 3600 and so "1 hour 0 minutes", where cutting would give "59 minutes".
TEST(FormatDuration, DaysAreRoundedToTheSecondAndShortSpansKept) {
  const struct {
    double days;
    const char* text;
  } cases[] = {
      {30.0 / 86400, "30 seconds"},
      {1.5 / 86400, "2 seconds"},
      {1.4 / 86400, "1 second"},
      {0.4 / 86400, "less than a second"},
      {(3600 - 0.2) / 86400, "1 hour 0 minutes"},
      {0.5, "12 hours 0 minutes"},
      {2.25, "2 days 6 hours 0 minutes"},
      {-1.0, "less than a second"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDurationDays(c.days), QString::fromUtf8(c.text)) << c.days;
}

} // namespace

} // namespace test_uzvDurations
