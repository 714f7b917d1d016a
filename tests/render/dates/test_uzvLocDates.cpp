// Dates in the page's language, read from the staged locale scripts of the date picker.
#include "../paragraphs/zvParagraphTestSupport.h"

namespace test_uzvLocDates {

using zvtest::ParagraphTest;

namespace {

// Checks the date functions against the jQuery UI datepicker scripts in the site's script folder.
// A test first calls EditPass, which sets the page language, and then asks for names, formats or
// whole dates with or without a language code. Script contents are cached between calls, so the
// tests that replace or delete a script also clear that cache, except where noticing a change on
// disk is itself the point.
class LocDatesTest : public ParagraphTest {
protected:
  QString Locale(const char* code) {
    return ScriptsDir() + "jquery/ui/locales/jquery.ui.datepicker-" + code + ".js";
  }
  // Replaces the whole script: WriteOnly truncates, so keys not in the text are gone afterwards. A
  // failed open leaves only this helper, and the calling test runs on.
  void WriteScript(const char* code, const QString& text) {
    QFile f(Locale(code));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    f.close();
    ClearLocDateCache();
  }
};

} // namespace

TEST_F(LocDatesTest, FormatLocDateOverTheStagedScripts) {
  EditPass("publish", false);
  // Day 9 and month 3 differ and both need padding, so swapped parts or a lost zero show up. The
  // unknown "xx" gets English names, but day first, unlike "en".
  const struct {
    const char* lang;
    const char* format;
    const char* expected;
  } cases[] = {
      {"en", "M", "March 9, 2024"},        {"fr", "M", "9 mars 2024"},      {"de", "M", "9 März, 2024"},
      {"en", "u", "Sat, Mar 9, 2024"},     {"en", "U", "Saturday, March 9, 2024"},
      {"fr", "u", "sam. 9 mars 2024"},     {"fr", "m", "9 mars 2024"},      {"de", "U", "Samstag 9 März, 2024"},
      {"de", "m", "9 Mär, 2024"},          {"en", "d", "09/03/24"},         {"en", "D", "09/03/2024"},
      {"fr", "d", "09/03/24"},             {"fr", "dd/mm/yy", "09/03/24"},  {"de", "d", "09.03.24"},
      {"de", "D", "09.03.2024"},           {"xx", "M", "9 March 2024"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatLocDate(*FSite, "2024-03-09", c.format, c.lang), c.expected) << c.lang << " " << c.format;
  // The page's own language for an empty code.
  EditPass("publish", false, false, "de");
  EXPECT_EQ(FormatLocDate(*FSite, "2024-03-09", "M"), "9 März, 2024");
  EXPECT_EQ(FormatLocDate(*FSite, "2024-3-9", "M"), "9 März, 2024");
}

TEST_F(LocDatesTest, DatesThatAreNoDatesAndEmptyInputs) {
  EditPass("publish", false);
  EXPECT_EQ(FormatLocDate(*FSite, "", "M", "en"), "");
  EXPECT_EQ(FormatLocDate(*FSite, "2024-03-09", "", "en"), "");
  for (const char* bad : {"2024-13-01", "2024-02-30", "2024-03", "yesterday", "2024-aa-01"}) {
    // Starts as true, so the check below proves that the call itself reported the failure.
    bool ok = true;
    EXPECT_EQ(FormatLocDate(*FSite, bad, "M", "fr", &ok), bad) << bad;
    EXPECT_FALSE(ok) << bad;
  }
  // Without any script there is nothing to write with.
  QFile::remove(Locale("en-GB"));
  // The English script has to go too, since it stands in for a missing language.
  QFile::remove(Locale("fr"));
  ClearLocDateCache();
  EXPECT_EQ(FormatLocDate(*FSite, "2024-03-09", "M", "fr"), "");
}

TEST_F(LocDatesTest, ScriptChoiceUsesTheCountryOfTheSiteLanguageOnly) {
  EditPass("publish", false);
  // en-US has no script of its own, nor has plain English.
  EXPECT_EQ(GetLocDateFile(*FSite), Locale("en-GB"));
  FSite->SetSiteLCID(3081);  // English, Australia
  EXPECT_EQ(GetLocDateFile(*FSite), Locale("en-AU"));
  EXPECT_EQ(GetLocDateFile(*FSite, "en"), Locale("en-AU"));
  // A sub-language takes its plain script even when a country variant exists.
  EditPass("publish", false, false, "de");
  // The site is still Australian English here, so its country has no say in a German page.
  EXPECT_EQ(GetLocDateFile(*FSite), Locale("de"));
  EXPECT_EQ(GetLocDateFile(*FSite, "fr"), Locale("fr"));
  EXPECT_EQ(GetLocDateFile(*FSite, "zz"), Locale("en-GB"));
  // The formatter never takes the country variant.
  FSite->SetSiteLCID(4108);  // French, Switzerland
  EditPass("publish", false, false, "fr");
  EXPECT_EQ(GetLocDateFile(*FSite), Locale("fr-CH"));
  // Marker names tell the two scripts apart: month 3 reads "X3" from fr-CH, while the formatter
  // still writes "mars" from the plain fr script.
  WriteScript("fr-CH", "monthNames: ['X1','X2','X3'],\r\n");
  EXPECT_EQ(ReadLocMonthName(*FSite, 3, false), "X3");
  EXPECT_EQ(FormatLocDate(*FSite, "2024-03-09", "M"), "9 mars 2024");
}

TEST_F(LocDatesTest, NamesFormatsAndCaptions) {
  EditPass("publish", false, false, "de");
  EXPECT_EQ(ReadLocMonthName(*FSite, 3, false), "März");
  EXPECT_EQ(ReadLocMonthName(*FSite, 12, true), "Dez");
  // Months count from 1, and a number past 12 gives an empty name.
  EXPECT_EQ(ReadLocMonthName(*FSite, 13, true), "");
  // Weekdays count from 1 for Sunday to 7 for Saturday; the last argument picks the name's length.
  EXPECT_EQ(ReadLocWeekDayName(*FSite, 1, 0), "Sonntag");
  EXPECT_EQ(ReadLocWeekDayName(*FSite, 7, 2), "Sa");
  // The list readers keep the quotes around each name, which the single-name readers strip.
  EXPECT_EQ(ReadLocWeekDays(*FSite, 1), "'So','Mo','Di','Mi','Do','Fr','Sa'");
  EXPECT_EQ(ReadLocMonths(*FSite, true, "fr"), "'janv.','févr.','mars','avr.','mai','juin','juil.','août','sept.','oct.','nov.','déc.'");
  EXPECT_EQ(ReadLocWeekHeaderName(*FSite, true), "KW");
  EXPECT_EQ(ReadLocDateFormat(*FSite), "dd.mm.yy");
  EXPECT_EQ(ReadLocTextClose(*FSite), "Schließen");
  EXPECT_EQ(ReadLocTextPrevious(*FSite, "fr"), "Précédent");
  EXPECT_EQ(ReadLocTextNext(*FSite), "Vor");
  EXPECT_EQ(ReadLocTextToday(*FSite), "Heute");
  EXPECT_FALSE(ReadLocShowMonthAfterYear(*FSite));

  // English takes the site's own date format.
  EditPass("publish", false);
  FSite->SetUserDateFormat("dd/mm/yyyy");
  // In the picker's notation "yy" is already the four-digit year, so "yyyy" is shortened without
  // losing digits.
  EXPECT_EQ(ReadLocDateFormat(*FSite), "dd/mm/yy");
  EXPECT_EQ(ReadLocDateFormat(*FSite, "en"), "dd/mm/yy");

  // Quoting and escapes as the scripts write them.
  WriteScript("xx", "\tcloseText: '',\n\tprevText: 'L\\'avant',\n\tnextText: x,\n\tshowMonthAfterYear:  TRUE ,\n"
                    "\tmonthNames: ['Jan\\'s','a,b',\n'c'],\n\tdateFormat: \"yy-mm-dd\",\n");
  // An empty caption comes back as two quote characters, whereas the missing currentText below
  // gives an empty string.
  EXPECT_EQ(ReadLocTextClose(*FSite, "xx"), "''");
  EXPECT_EQ(ReadLocTextPrevious(*FSite, "xx"), "L'avant");
  EXPECT_EQ(ReadLocTextNext(*FSite, "xx"), "x");
  EXPECT_EQ(ReadLocTextToday(*FSite, "xx"), "");
  EXPECT_TRUE(ReadLocShowMonthAfterYear(*FSite, "xx"));
  EXPECT_EQ(ReadLocMonthName(*FSite, 1, false, "xx"), "Jan's");
  // A comma inside quotes doesn't split the list, so "c" remains the third name.
  EXPECT_EQ(ReadLocMonthName(*FSite, 2, false, "xx"), "a,b");
  EXPECT_EQ(ReadLocMonthName(*FSite, 3, false, "xx"), "c");
  EXPECT_EQ(ReadLocDateFormat(*FSite, "xx"), "yy-mm-dd");
}

TEST_F(LocDatesTest, AScriptIsReadAgainOnlyWhenItChanges) {
  EditPass("publish", false);
  WriteScript("xx", "monthNames: ['One'],");
  EXPECT_EQ(ReadLocMonthName(*FSite, 1, false, "xx"), "One");
  // Changed on disk (another size): read again.
  QFile f(Locale("xx"));
  // Written directly because WriteScript would clear the cache and hide whether the change is
  // noticed.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("monthNames: ['Other'],");
  f.close();
  EXPECT_EQ(ReadLocMonthName(*FSite, 1, false, "xx"), "Other");
}

} // namespace test_uzvLocDates
