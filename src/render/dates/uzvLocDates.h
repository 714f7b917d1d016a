// src/render/dates: dates in the page's language from the date picker's locale scripts.
//
// Dates in the language of the page being generated. Names, formats and captions come from
// the date picker's locale scripts of the program's scripts folder
// ("jquery/ui/locales/jquery.ui.datepicker-<code>.js"), read by text search in their quoted
// form ("dateFormat: 'dd/mm/yy'", "monthNames: ['janvier',...]").
//
// Every operation takes a language code; an empty code means the language of the page being
// generated. A script is read from disk once and kept while the file stays unchanged.
#pragma once

#include <QtCore/QString>

class TZvSite;

// The locale script of a language: the site language may use its country variant
// (language + "-" + country of the site's locale) when one exists; a missing script falls back
// to "en-GB".
QString GetLocDateFile(const TZvSite& site, const QString& lang = QString());

// A date "year-month-day" written in a format of the date picker: a format beginning with "d"
// uses the locale's numeric format ("D" with a four-digit year), any other letter writes the
// month name ("m" and "u" short), "u" and "U" with the weekday in front. Empty for an empty
// date or format. A date text that gives no valid date is returned as it is, ok set false.
QString FormatLocDate(const TZvSite& site, const QString& dateText, const QString& format,
                      const QString& lang = QString(), bool* ok = nullptr);

// The inside of the day-name array: kind 1 "dayNamesShort", 2 "dayNamesMin", else "dayNames".
QString ReadLocWeekDays(const TZvSite& site, int kind, const QString& lang = QString());
// One day name, day 1 being Sunday.
QString ReadLocWeekDayName(const TZvSite& site, int day, int kind, const QString& lang = QString());
// The inside of "monthNamesShort" or "monthNames".
QString ReadLocMonths(const TZvSite& site, bool bShortName, const QString& lang = QString());
// One month name, month 1 to 12.
QString ReadLocMonthName(const TZvSite& site, int month, bool bShortName, const QString& lang = QString());
// The caption of the week column (the flag changes nothing).
QString ReadLocWeekHeaderName(const TZvSite& site, bool bShortName, const QString& lang = QString());
// The picker's date format; for English the site's own date format with "yy" for the year.
QString ReadLocDateFormat(const TZvSite& site, const QString& lang = QString());
// The captions of the picker's buttons.
QString ReadLocTextClose(const TZvSite& site, const QString& lang = QString());
QString ReadLocTextPrevious(const TZvSite& site, const QString& lang = QString());
QString ReadLocTextNext(const TZvSite& site, const QString& lang = QString());
QString ReadLocTextToday(const TZvSite& site, const QString& lang = QString());
bool ReadLocShowMonthAfterYear(const TZvSite& site, const QString& lang = QString());

// Forgets the scripts read so far.
void ClearLocDateCache();
