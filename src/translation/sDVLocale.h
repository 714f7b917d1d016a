// src/translation: language and locale tables (LCIDs), PO files, the machine translation clients.
//
// Languages and Windows locales.
//
// Site files store languages as two-letter ISO 639 codes and locales as Windows locale
// identifiers (LCIDs). This unit converts between them, and maps every LCID it knows to a
// BCP 47 name and a QLocale, which stand in for the Windows national-language support.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <cstdint>

// A Windows locale identifier: sort id << 16 | language id; language id = sublanguage << 10
// | primary language id.
using LCID = quint32;

// One row of the language table.
struct RISO639Language {
  const char* ISO639Code;   // two letters, lower case
  const char* LanguageName; // display name (UTF-8)
  quint8 PrimLangID;        // Windows primary language id
};

// The 96 languages, sorted by code.
extern const std::array<RISO639Language, 96> ISO639LanguageTable;

// The 263 locale identifiers offered in locale lists: the language-only ids 0x0001..0x0083,
// the same primary ids with the default sublanguage 0x0401..0x0483, then 0x04FF.
extern const std::array<LCID, 263> LocaleIDList;

// Language table lookups; codes compare without letter case.
QString LanguageNameFromCode(const QString& code);
quint16 PrimLangIDFromCode(const QString& code);
// The user's own locale when its language is code, else the language's default locale
// (0x0400 | primary id); 0x0400 for an unknown code.
LCID LCIDFromLanguageCode(const QString& code);
// The locale's ISO 639 code when the locale has a two-letter language and country name,
// else the code the fall-back table gives for its language id, else defaultCode.
QString LanguageCodeFromLCID(LCID lcid, const QString& defaultCode);

// The native name of the locale's language, capitalised ("Français"); empty when unknown.
QString GetNativeLanguageName(LCID lcid);
// The ANSI code page of the locale (1252, 1250, ...), 0 for Unicode-only locales and
// unknown ones.
int GetLocaleAnsiCodePage(LCID lcid);
// True when the locale's script is written right to left.
bool IsRTLLocale(LCID lcid);

struct TLocaleNameEntry {
  QString Name;
  LCID Lcid;
};
// Clears list and adds the name of every known locale of LocaleIDList, in list order.
void FillLocaleNames(QList<TLocaleNameEntry>& list);

// The ISO 3166 country of the locale (two letters, or three digits for some regions);
// empty when unknown.
QString GetLocaleCountryCode(LCID lcid);
// The user's default locale and its country.
LCID GetUserLCID();
QString GetUserCountryCode();

// Clears list and fills it with the 96 language codes, ordered by display name.
void FillLanguageList(QStringList& list);

// The current time in UTC, and a local time turned into UTC with the current zone bias.
QDateTime NowUTC();
QDateTime LocalTimeToUTC(const QDateTime& t);
// The current time-zone bias in days (UTC = local time + bias).
double TimeZoneBiasDays();

// --- Windows locale table ---

// The BCP 47 name of a locale ("fr-FR", "sr-Latn-RS", "en-029"); a language-only id gives
// the language ("fr"). The pseudo ids 0, 0x0400 and 0x0800 stand for the user's locale.
// Empty when the id is unknown.
QString LocaleNameFromLCID(LCID lcid);
// The LCID of a BCP 47 or Qt locale name ("de-AT", "de_AT", "de"); 0 when none fits.
LCID LCIDFromLocaleName(const QString& name);
// True when the table knows the locale.
bool IsKnownLCID(LCID lcid);
// The two- or three-letter ISO 639 name of the locale's language ("fr", "fil"); empty when
// unknown.
QString GetLocaleISO639Name(LCID lcid);
// The QLocale for formatting in that locale; the user's locale for unknown ids.
QLocale QLocaleFromLCID(LCID lcid);

// Runs with a fixed user locale (a BCP 47 name) instead of the system's; an empty name
// goes back to the system's.
void SetUserLocaleName(const QString& name);
