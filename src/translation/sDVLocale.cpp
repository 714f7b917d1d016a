/*
 * Translates between two-letter language codes, Windows language ids and BCP 47 names, and answers
 * questions about a locale (code page, text direction, country, display names). Most id-based
 * queries first turn the id into a name through LocaleNameFromLCID, then read the name's subtags
 * or hand it to QLocale. The lookup hashes are built once from the constant arrays on first use
 * and then read unchanged. The user's locale is the one piece of changeable state: a name behind a
 * mutex which, when empty, gives way to the system's locale. It is read afresh on each call, so a
 * new name takes effect at once.
 */
#include "sDVLocale.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QTimeZone>

#include <algorithm>

#include "sDVUtils.h"

// clang-format off
const std::array<RISO639Language, 96> ISO639LanguageTable = {{
  {"af", "Afrikaans", 54}, {"am", "Amharic", 94}, {"ar", "Arabic", 1}, {"as", "Assamese", 77},
  {"az", "Azerbaijani", 44}, {"ba", "Bashkir", 109}, {"be", "Byelorussian", 35},
  {"bg", "Bulgarian", 2}, {"bn", "Bengali", 69}, {"bo", "Tibetan", 81}, {"br", "Breton", 126},
  {"ca", "Catalan", 3}, {"co", "Corsican", 131}, {"cs", "Cesk\xC3\xBD", 5},
  {"cy", "Cymraeg", 82}, {"da", "Dansk", 6}, {"de", "Deutsch", 7}, {"el", "Greek", 8},
  {"en", "English", 9}, {"es", "Espa\xC3\xB1ol", 10}, {"et", "Estonian", 37},
  {"eu", "Basque", 45}, {"fa", "Persian", 41}, {"fi", "Suomi", 11}, {"fo", "Faeroese", 56},
  {"fr", "Fran\xC3\xA7" "ais", 12}, {"fy", "Frisian", 98}, {"ga", "Irish", 60},
  {"gl", "Galician", 86}, {"gu", "Gujarati", 71}, {"ha", "Hausa", 104}, {"he", "Hebrew", 13},
  {"hi", "Hindi", 57}, {"hr", "Croatian", 26}, {"hu", "Magyar", 14}, {"hy", "Armenian", 43},
  {"in", "Indonesian", 33}, {"is", "Icelandic", 15}, {"it", "Italiano", 16},
  {"iw", "Hebrew", 13}, {"ja", "Japanese", 17}, {"ka", "Georgian", 55}, {"kk", "Kazakh", 63},
  {"kl", "Greenlandic", 111}, {"kn", "Kannada", 75}, {"ko", "Korean", 18},
  {"ky", "Kirghiz", 64}, {"lo", "Laothian", 84}, {"lt", "Lithuanian", 39},
  {"lv", "Latvian", 38}, {"mi", "Maori", 129}, {"mk", "Macedonian", 47},
  {"ml", "Malayalam", 76}, {"mn", "Mongolian", 80}, {"mr", "Marathi", 78}, {"ms", "Malay", 62},
  {"mt", "Maltese", 58}, {"ne", "Nepali", 97}, {"nl", "Nederlands", 19},
  {"no", "Norwegian", 20}, {"oc", "Occitan", 130}, {"or", "Oriya", 72}, {"pa", "Punjabi", 70},
  {"pl", "Polski", 21}, {"ps", "Pashto", 99}, {"pt", "Portugu\xC3\xAAs", 22},
  {"qu", "Quechua", 107}, {"rm", "Rhaeto-Romance", 23}, {"ro", "Romanian", 24},
  {"ru", "Russian", 25}, {"rw", "Kinyarwanda", 135}, {"sa", "Sanskrit", 79},
  {"si", "Singhalese", 91}, {"sk", "Slovak", 27}, {"sl", "Slovenian", 36},
  {"sq", "Albanian", 28}, {"sr", "Serbian", 26}, {"sv", "Swedish", 29}, {"sw", "Swahili", 65},
  {"ta", "Tamil", 73}, {"te", "Tegulu", 74}, {"tg", "Tajik", 40}, {"th", "Thai", 30},
  {"tk", "Turkmen", 66}, {"tn", "Setswana", 50}, {"tr", "Turkish", 31}, {"tt", "Tatar", 68},
  {"uk", "Ukrainian", 34}, {"ur", "Urdu", 32}, {"uz", "Uzbek", 67}, {"vi", "Vietnamese", 42},
  {"wo", "Wolof", 136}, {"xh", "Xhosa", 52}, {"yo", "Yoruba", 106}, {"zh", "Chinese", 4},
  {"zu", "Zulu", 53},
}};
// clang-format on

const std::array<LCID, 263> LocaleIDList = [] {
  // The two runs of 0x83 = 131 ids plus the closing 0x04FF fill the 263 places exactly. A change
  // to either loop bound needs the same change in the array size here and in the header, or the
  // writes run past the end or leave zero ids behind.
  std::array<LCID, 263> ids{};
  int n = 0;
  for (LCID p = 0x01; p <= 0x83; ++p) ids[n++] = p;
  for (LCID p = 0x01; p <= 0x83; ++p) ids[n++] = 0x0400 | p;
  ids[n++] = 0x04FF;
  return ids;
}();

namespace {

// The locales Windows knows, by language id, with their BCP 47 names.
struct TWinLocale {
  // The upper six bits hold the sublanguage and the lower ten the primary language: 0x0C07 is 3 <<
  // 10 | 0x07, the third sublanguage of German.
  quint16 LangID;
  const char* Name;
};

// clang-format off
const TWinLocale kWinLocales[] = {
  {0x0401, "ar-SA"}, {0x0402, "bg-BG"}, {0x0403, "ca-ES"}, {0x0404, "zh-TW"}, {0x0405, "cs-CZ"},
  {0x0406, "da-DK"}, {0x0407, "de-DE"}, {0x0408, "el-GR"}, {0x0409, "en-US"}, {0x040A, "es-ES"},
  {0x040B, "fi-FI"}, {0x040C, "fr-FR"}, {0x040D, "he-IL"}, {0x040E, "hu-HU"}, {0x040F, "is-IS"},
  {0x0410, "it-IT"}, {0x0411, "ja-JP"}, {0x0412, "ko-KR"}, {0x0413, "nl-NL"}, {0x0414, "nb-NO"},
  {0x0415, "pl-PL"}, {0x0416, "pt-BR"}, {0x0417, "rm-CH"}, {0x0418, "ro-RO"}, {0x0419, "ru-RU"},
  {0x041A, "hr-HR"}, {0x041B, "sk-SK"}, {0x041C, "sq-AL"}, {0x041D, "sv-SE"}, {0x041E, "th-TH"},
  {0x041F, "tr-TR"}, {0x0420, "ur-PK"}, {0x0421, "id-ID"}, {0x0422, "uk-UA"}, {0x0423, "be-BY"},
  {0x0424, "sl-SI"}, {0x0425, "et-EE"}, {0x0426, "lv-LV"}, {0x0427, "lt-LT"},
  {0x0428, "tg-Cyrl-TJ"}, {0x0429, "fa-IR"}, {0x042A, "vi-VN"}, {0x042B, "hy-AM"},
  {0x042C, "az-Latn-AZ"}, {0x042D, "eu-ES"}, {0x042E, "hsb-DE"}, {0x042F, "mk-MK"},
  {0x0430, "st-ZA"}, {0x0431, "ts-ZA"}, {0x0432, "tn-ZA"}, {0x0433, "ve-ZA"}, {0x0434, "xh-ZA"},
  {0x0435, "zu-ZA"}, {0x0436, "af-ZA"}, {0x0437, "ka-GE"}, {0x0438, "fo-FO"}, {0x0439, "hi-IN"},
  {0x043A, "mt-MT"}, {0x043B, "se-NO"}, {0x043D, "yi-001"}, {0x043E, "ms-MY"},
  {0x043F, "kk-KZ"}, {0x0440, "ky-KG"}, {0x0441, "sw-KE"}, {0x0442, "tk-TM"},
  {0x0443, "uz-Latn-UZ"}, {0x0444, "tt-RU"}, {0x0445, "bn-IN"}, {0x0446, "pa-IN"},
  {0x0447, "gu-IN"}, {0x0448, "or-IN"}, {0x0449, "ta-IN"}, {0x044A, "te-IN"}, {0x044B, "kn-IN"},
  {0x044C, "ml-IN"}, {0x044D, "as-IN"}, {0x044E, "mr-IN"}, {0x044F, "sa-IN"},
  {0x0450, "mn-MN"}, {0x0451, "bo-CN"}, {0x0452, "cy-GB"}, {0x0453, "km-KH"}, {0x0454, "lo-LA"},
  {0x0455, "my-MM"}, {0x0456, "gl-ES"}, {0x0457, "kok-IN"}, {0x0458, "mni-IN"},
  {0x0459, "sd-Deva-IN"}, {0x045A, "syr-SY"}, {0x045B, "si-LK"}, {0x045C, "chr-Cher-US"},
  {0x045D, "iu-Cans-CA"}, {0x045E, "am-ET"}, {0x045F, "tzm-Arab-MA"}, {0x0460, "ks-Arab"},
  {0x0461, "ne-NP"}, {0x0462, "fy-NL"}, {0x0463, "ps-AF"}, {0x0464, "fil-PH"},
  {0x0465, "dv-MV"}, {0x0466, "bin-NG"}, {0x0467, "ff-NG"}, {0x0468, "ha-Latn-NG"},
  {0x0469, "ibb-NG"}, {0x046A, "yo-NG"}, {0x046B, "quz-BO"}, {0x046C, "nso-ZA"},
  {0x046D, "ba-RU"}, {0x046E, "lb-LU"}, {0x046F, "kl-GL"}, {0x0470, "ig-NG"},
  {0x0471, "kr-Latn-NG"}, {0x0472, "om-ET"}, {0x0473, "ti-ET"}, {0x0474, "gn-PY"},
  {0x0475, "haw-US"}, {0x0476, "la-VA"}, {0x0477, "so-SO"}, {0x0478, "ii-CN"},
  {0x0479, "pap-029"}, {0x047A, "arn-CL"}, {0x047C, "moh-CA"}, {0x047E, "br-FR"},
  {0x0480, "ug-CN"}, {0x0481, "mi-NZ"}, {0x0482, "oc-FR"}, {0x0483, "co-FR"},
  {0x0484, "gsw-FR"}, {0x0485, "sah-RU"}, {0x0486, "quc-Latn-GT"}, {0x0487, "rw-RW"},
  {0x0488, "wo-SN"}, {0x048C, "prs-AF"}, {0x0491, "gd-GB"}, {0x0492, "ku-Arab-IQ"},

  {0x0801, "ar-IQ"}, {0x0804, "zh-CN"}, {0x0807, "de-CH"}, {0x0809, "en-GB"}, {0x080A, "es-MX"},
  {0x080C, "fr-BE"}, {0x0810, "it-CH"}, {0x0813, "nl-BE"}, {0x0814, "nn-NO"}, {0x0816, "pt-PT"},
  {0x0818, "ro-MD"}, {0x0819, "ru-MD"}, {0x081A, "sr-Latn-CS"}, {0x081D, "sv-FI"},
  {0x0820, "ur-IN"}, {0x082C, "az-Cyrl-AZ"}, {0x082E, "dsb-DE"}, {0x0832, "tn-BW"},
  {0x083B, "se-SE"}, {0x083C, "ga-IE"}, {0x083E, "ms-BN"}, {0x0843, "uz-Cyrl-UZ"},
  {0x0845, "bn-BD"}, {0x0846, "pa-Arab-PK"}, {0x0849, "ta-LK"}, {0x0850, "mn-Mong-CN"},
  {0x0859, "sd-Arab-PK"}, {0x085D, "iu-Latn-CA"}, {0x085F, "tzm-Latn-DZ"},
  {0x0867, "ff-Latn-SN"}, {0x086B, "quz-EC"}, {0x0873, "ti-ER"},

  {0x0C01, "ar-EG"}, {0x0C04, "zh-HK"}, {0x0C07, "de-AT"}, {0x0C09, "en-AU"}, {0x0C0A, "es-ES"},
  {0x0C0C, "fr-CA"}, {0x0C1A, "sr-Cyrl-CS"}, {0x0C3B, "se-FI"}, {0x0C6B, "quz-PE"},
  {0x1001, "ar-LY"}, {0x1004, "zh-SG"}, {0x1007, "de-LU"}, {0x1009, "en-CA"}, {0x100A, "es-GT"},
  {0x100C, "fr-CH"}, {0x101A, "hr-BA"}, {0x103B, "smj-NO"},
  {0x1401, "ar-DZ"}, {0x1404, "zh-MO"}, {0x1407, "de-LI"}, {0x1409, "en-NZ"}, {0x140A, "es-CR"},
  {0x140C, "fr-LU"}, {0x141A, "bs-Latn-BA"}, {0x143B, "smj-SE"},
  {0x1801, "ar-MA"}, {0x1809, "en-IE"}, {0x180A, "es-PA"}, {0x180C, "fr-MC"},
  {0x181A, "sr-Latn-BA"}, {0x183B, "sma-NO"},
  {0x1C01, "ar-TN"}, {0x1C09, "en-ZA"}, {0x1C0A, "es-DO"}, {0x1C1A, "sr-Cyrl-BA"},
  {0x1C3B, "sma-SE"},
  {0x2001, "ar-OM"}, {0x2009, "en-JM"}, {0x200A, "es-VE"}, {0x200C, "fr-RE"},
  {0x201A, "bs-Cyrl-BA"}, {0x203B, "sms-FI"},
  {0x2401, "ar-YE"}, {0x2409, "en-029"}, {0x240A, "es-CO"}, {0x240C, "fr-CD"},
  {0x241A, "sr-Latn-RS"}, {0x243B, "smn-FI"},
  {0x2801, "ar-SY"}, {0x2809, "en-BZ"}, {0x280A, "es-PE"}, {0x280C, "fr-SN"},
  {0x281A, "sr-Cyrl-RS"},
  {0x2C01, "ar-JO"}, {0x2C09, "en-TT"}, {0x2C0A, "es-AR"}, {0x2C0C, "fr-CM"},
  {0x2C1A, "sr-Latn-ME"},
  {0x3001, "ar-LB"}, {0x3009, "en-ZW"}, {0x300A, "es-EC"}, {0x300C, "fr-CI"},
  {0x301A, "sr-Cyrl-ME"},
  {0x3401, "ar-KW"}, {0x3409, "en-PH"}, {0x340A, "es-CL"}, {0x340C, "fr-ML"},
  {0x3801, "ar-AE"}, {0x380A, "es-UY"}, {0x380C, "fr-MA"},
  {0x3C01, "ar-BH"}, {0x3C0A, "es-PY"}, {0x3C0C, "fr-HT"},
  {0x4001, "ar-QA"}, {0x4009, "en-IN"}, {0x400A, "es-BO"},
  {0x4409, "en-MY"}, {0x440A, "es-SV"}, {0x4809, "en-SG"}, {0x480A, "es-HN"},
  {0x4C0A, "es-NI"}, {0x500A, "es-PR"}, {0x540A, "es-US"}, {0x580A, "es-419"},
};

// Language-only ids whose name is not simply the language subtag of the default locale.
const TWinLocale kNeutralNames[] = {
  {0x0004, "zh-Hans"}, {0x0014, "no"}, {0x001A, "hr"}, {0x0028, "tg"}, {0x002C, "az"},
  {0x0043, "uz"}, {0x0046, "pa"}, {0x0059, "sd"}, {0x005D, "iu"}, {0x005F, "tzm"},
  {0x0060, "ks"}, {0x0068, "ha"}, {0x006B, "quz"}, {0x0071, "kr"}, {0x0086, "quc"},
  {0x0092, "ku"},
};

// The code that LanguageCodeFromLCID gives for a language id the locale tables do not name
// with two letters; some entries are descriptions, kept as they stand.
struct TCodeFallback {
  // A full 16-bit language id, compared with the low half of an LCID, so the sort id plays no
  // part.
  quint16 LangID;
  const char* Code;
};
// Each id should stand here once: the rows go into a hash by plain insert, where a later row would
// replace an earlier one.
const TCodeFallback kCodeFallback[] = {
  {0x0401, "ar"}, {0x0801, "ar"}, {0x0C01, "ar"}, {0x1001, "ar"}, {0x1401, "ar"}, {0x1801, "ar"},
  {0x1C01, "ar"}, {0x2001, "ar"}, {0x2401, "ar"}, {0x2801, "ar"}, {0x2C01, "ar"}, {0x3001, "ar"},
  {0x3401, "ar"}, {0x3801, "ar"}, {0x3C01, "ar"}, {0x4001, "ar"},
  {0x0409, "en"}, {0x0809, "en"}, {0x0C09, "en"}, {0x1009, "en"}, {0x1409, "en"}, {0x1809, "en"},
  {0x1C09, "en"}, {0x2009, "en"}, {0x2409, "en"}, {0x2809, "en"}, {0x2C09, "en"}, {0x3009, "en"},
  {0x3409, "en"},
  {0x040A, "es"}, {0x080A, "es"}, {0x0C0A, "es"}, {0x100A, "es"}, {0x140A, "es"}, {0x180A, "es"},
  {0x1C0A, "es"}, {0x200A, "es"}, {0x240A, "es"}, {0x280A, "es"}, {0x2C0A, "es"}, {0x300A, "es"},
  {0x340A, "es"}, {0x380A, "es"}, {0x3C0A, "es"}, {0x400A, "es"}, {0x440A, "es"}, {0x480A, "es"},
  {0x4C0A, "es"}, {0x500A, "es"},
  {0x040C, "fr"}, {0x080C, "fr"}, {0x0C0C, "fr"}, {0x100C, "fr"}, {0x140C, "fr"}, {0x180C, "fr"},
  {0x0407, "de"}, {0x0807, "de"}, {0x0C07, "de"}, {0x1007, "de"}, {0x1407, "de"},
  {0x0404, "zh"}, {0x0804, "zh"}, {0x0C04, "zh"}, {0x1004, "zh"}, {0x1404, "zh"},
  {0x043B, "se"}, {0x083B, "se"}, {0x0C3B, "se"}, {0x103B, "se"}, {0x143B, "se"}, {0x183B, "se"},
  {0x1C3B, "se"}, {0x203B, "se"}, {0x243B, "se"},
  {0x081A, "sr"}, {0x0C1A, "sr"}, {0x181A, "sr"}, {0x1C1A, "sr"},
  {0x041A, "hr"}, {0x101A, "hr"}, {0x141A, "bs"},
  {0x046B, "qu"}, {0x086B, "qu"}, {0x0C6B, "qu"},
  {0x0410, "it"}, {0x0810, "it"}, {0x0412, "ko"}, {0x0812, "ko"}, {0x0413, "nl"}, {0x0813, "nl"},
  {0x0414, "no"}, {0x0814, "no"}, {0x0416, "pt"}, {0x0816, "pt"}, {0x041D, "sv"}, {0x081D, "sv"},
  {0x0420, "ur"}, {0x0820, "ur"}, {0x0427, "lt"}, {0x0827, "lt"}, {0x043E, "ms"}, {0x083E, "ms"},
  {0x0443, "uz"}, {0x0843, "uz"},
  {0x0402, "bg"}, {0x0403, "ca"}, {0x0405, "cs"}, {0x0406, "da"}, {0x0408, "el"}, {0x040B, "fi"},
  {0x040D, "he"}, {0x040E, "hu"}, {0x040F, "is"}, {0x0411, "ja"}, {0x0415, "pl"}, {0x0418, "ro"},
  {0x0419, "ru"}, {0x041B, "sk"}, {0x041C, "sq"}, {0x041E, "th"}, {0x041F, "tr"}, {0x0421, "id"},
  {0x0422, "uk"}, {0x0423, "be"}, {0x0424, "sl"}, {0x0425, "et"}, {0x0426, "lv"}, {0x042A, "vi"},
  {0x042B, "hy"}, {0x042D, "eu"}, {0x042F, "mk"}, {0x0432, "tn"}, {0x0434, "xh"}, {0x0435, "zu"},
  {0x0436, "af"}, {0x0437, "ka"}, {0x0438, "fo"}, {0x0439, "hi"}, {0x043A, "mt"}, {0x0441, "sw"},
  {0x0444, "tt"}, {0x0445, "bn"}, {0x0446, "pa"}, {0x0447, "gu"}, {0x0449, "ta"}, {0x044A, "te"},
  {0x044B, "kn"}, {0x044C, "ml"}, {0x044E, "mr"}, {0x044F, "sa"}, {0x0450, "mn"}, {0x0452, "cy"},
  {0x0455, "my"}, {0x0456, "gl"}, {0x0465, "dv"}, {0x046C, "st"}, {0x0481, "mi"},
  {0x0000, "Language Neutral"},
  {0x007F, "The language for the invariant locale (LOCALE_INVARIANT). See MAKELCID."},
  {0x0400, "Process or User Default Language"},
  {0x0800, "System Default Language"},
  {0x0429, "Farsi"}, {0x042C, "Azeri (Latin)"}, {0x082C, "Azeri (Cyrillic)"}, {0x0430, "Sutu"},
  {0x0440, "Windows XP: Kyrgyz."},
  {0x0457, "Windows 2000/XP: Konkani. This is Unicode only."},
  {0x045A, "Windows XP: Syriac. This is Unicode only."},
};
// clang-format on

struct TLocaleTables {
  // Ids below 0x0400 are the language-only ones, so they cannot collide with the full ids of
  // kWinLocales.
  QHash<quint16, QString> NameById;       // every known language id, neutral ones included
  // Where several ids share a name, this holds the first one entered, so going from id to name and
  // back may end at a different id.
  QHash<QString, quint16> IdByName;       // lower-case BCP 47 name to language id
  QHash<quint16, QString> CodeFallback;
};

// Builds the hashes on the first call. Initialisation of a local static is thread-safe in C++, and
// the result is const, so later readers need no lock.
const TLocaleTables& Tables() {
  static const TLocaleTables tables = [] {
    TLocaleTables t;
    for (const auto& row : kWinLocales) {
      const QString name = QString::fromLatin1(row.Name);
      // The first row of a name wins (es-ES is both the traditional and the modern sort).
      if (!t.NameById.contains(row.LangID)) t.NameById.insert(row.LangID, name);
      // With two es-ES rows, 0x040A comes first and keeps the name, while NameById still answers
      // es-ES for both 0x040A and 0x0C0A.
      if (!t.IdByName.contains(name.toLower())) t.IdByName.insert(name.toLower(), row.LangID);
    }
    // Language-only ids: every primary id that has a locale.
    QHash<quint16, QString> neutral;
    // The first row of a primary id supplies the name, so the order of kWinLocales matters: the
    // 0x04xx block comes first. A language without such a row takes its next one, as 0x3C does
    // from 0x083C "ga-IE", giving "ga".
    for (const auto& row : kWinLocales) {
      // Keeps the ten bits of the primary language: 0x0C07 and 0x0407 both give 0x0007.
      const quint16 prim = row.LangID & 0x3FF;
      if (neutral.contains(prim)) continue;
      QString name = QString::fromLatin1(row.Name);
      // The part before the first hyphen is the language: "az-Latn-AZ" gives "az".
      neutral.insert(prim, name.section(QLatin1Char('-'), 0, 0));
    }
    // Must follow the loop above, because insert replaces what was derived there: 0x0004 turns
    // from "zh" into "zh-Hans" and 0x0014 from "nb" into "no".
    for (const auto& row : kNeutralNames) neutral.insert(row.LangID, QString::fromLatin1(row.Name));
    for (auto it = neutral.cbegin(); it != neutral.cend(); ++it) {
      t.NameById.insert(it.key(), it.value());
      // Full locale names were entered earlier and keep their ids; a language-only name is added
      // just when it is still free.
      if (!t.IdByName.contains(it.value().toLower())) t.IdByName.insert(it.value().toLower(), it.key());
    }
    for (const auto& row : kCodeFallback)
      t.CodeFallback.insert(row.LangID, QString::fromUtf8(row.Code));
    return t;
  }();
  return tables;
}

// Guards gUserLocaleName, which may be set by one thread while another asks for the locale.
QMutex gUserLocaleMutex;
// Empty means that the system's locale applies.
QString gUserLocaleName;

// The name set through SetUserLocaleName comes first, then the system's. It is handed on as it was
// set, without a check that any table knows it.
QString UserLocaleName() {
  {
    // The inner block releases the lock before the system is asked; the return inside it copies
    // the string while the lock is still held.
    QMutexLocker lock(&gUserLocaleMutex);
    if (!gUserLocaleName.isEmpty()) return gUserLocaleName;
  }
  const QLocale sys = QLocale::system();
  // A system without a real locale (the "C" locale) counts as US English, so callers get a usable
  // name.
  if (sys.language() == QLocale::C || sys.language() == QLocale::AnyLanguage)
    return QStringLiteral("en-US");
  // bcp47Name can leave out a region that is the language's default. If it gives just "de", name()
  // still has "de_DE", which becomes "de-DE", so the region is kept for the lookups.
  return sys.bcp47Name().contains(QLatin1Char('-')) ? sys.bcp47Name()
                                                    : sys.name().replace(QLatin1Char('_'), QLatin1Char('-'));
}

// The pseudo ids 0 (neutral), 0x0400 (user default) and 0x0800 (system default) name the
// user's locale, as Windows resolves them.
bool IsUserDefaultId(LCID lcid) {
  // Drops the sort id in the upper half: 0x00010407 is tested as 0x0407.
  const quint16 lang = lcid & 0xFFFF;
  return lang == 0x0000 || lang == 0x0400 || lang == 0x0800;
}

// Lower case makes the result directly comparable with the literals and with other results of this
// function; a name without a hyphen comes back whole.
QString SubtagLanguage(const QString& name) { return name.section(QLatin1Char('-'), 0, 0).toLower(); }

// The region subtag (two letters or three digits) of a BCP 47 name; empty when it has none.
QString SubtagRegion(const QString& name) {
  const QStringList parts = name.split(QLatin1Char('-'));
  // Starts at 1 because subtag 0 is the language, and "de" would otherwise pass for a region.
  for (int i = 1; i < parts.size(); ++i) {
    const QString& p = parts[i];
    // The length tells region from script: in "sr-Latn-RS" the four letters of "Latn" match
    // neither test and "RS" is returned. The digit test below accepts "029" in "en-029".
    if (p.size() == 2 && p[0].isLetter()) return p.toUpper();
    if (p.size() == 3 && p[0].isDigit()) return p;
  }
  return QString();
}

} // namespace

// --- Windows locale table ---

QString LocaleNameFromLCID(LCID lcid) {
  // Must come before the table lookup, since the tables hold no names for these three ids.
  if (IsUserDefaultId(lcid)) return UserLocaleName();
  // The cast drops the sort id, and value() gives an empty string for an id that is not in the
  // hash; callers use that as their sign of an unknown locale.
  return Tables().NameById.value(quint16(lcid & 0xFFFF));
}

// The three pseudo ids count as known too, because they resolve to the user's locale name.
bool IsKnownLCID(LCID lcid) { return !LocaleNameFromLCID(lcid).isEmpty(); }

// Works from strict to loose: the exact name, then the same language and region, then the same
// language alone. 0 means that nothing fitted, so callers must test for it before using the id.
LCID LCIDFromLocaleName(const QString& name) {
  QString n = name.trimmed();
  n.replace(QLatin1Char('_'), QLatin1Char('-'));
  // The encoding suffix has to go before the lookup: "fr_FR.UTF-8" becomes "fr-FR" and is found as
  // 0x040C.
  const int dot = n.indexOf(QLatin1Char('.'));  // "fr_FR.UTF-8"
  if (dot >= 0) n.truncate(dot);
  if (n.isEmpty()) return 0;
  const auto& byName = Tables().IdByName;
  // The keys are stored in lower case, so the letter case of the request does not matter.
  auto found = byName.constFind(n.toLower());
  if (found != byName.cend()) return *found;
  // Another spelling of a known locale: compare what Qt makes of both names.
  const QLocale wanted(n);
  // QLocale falls back to the C locale for a name it cannot interpret. Such names get 0 here
  // instead of a guess, so a language Qt does not know can be found by its exact table name alone.
  if (wanted.language() == QLocale::C) return 0;
  const QString lang = SubtagLanguage(n);
  const QString region = SubtagRegion(n);
  // Best match so far by language alone, used if no row also has the region.
  LCID sameLanguage = 0;
  for (const auto& row : kWinLocales) {
    const QString rowName = QString::fromLatin1(row.Name);
    if (SubtagLanguage(rowName) != lang) continue;
    // The script is not compared: "zh-Hant-TW" has no row of its own but meets "zh-TW" by language
    // and region and gives 0x0404.
    if (!region.isEmpty() && SubtagRegion(rowName) == region) return row.LangID;
    // The first row of the language is a stopgap until one with sublanguage 1 turns up, and that
    // one then stays. "de-BE" has no row and ends at 0x0407; Irish, whose single row is 0x083C,
    // keeps that.
    if (sameLanguage == 0 || ((row.LangID >> 10) == 1 && (sameLanguage >> 10) != 1))
      sameLanguage = row.LangID;
  }
  return sameLanguage;
}

// Takes the code from the locale's name and not from ISO639LanguageTable, so it can have three
// letters, as "fil" for 0x0464.
QString GetLocaleISO639Name(LCID lcid) {
  const QString name = LocaleNameFromLCID(lcid);
  if (name.isEmpty()) return QString();
  // Windows names the Norwegian language-only locale "no" and Bokmål "nb".
  return SubtagLanguage(name);
}

QLocale QLocaleFromLCID(LCID lcid) {
  QString name = LocaleNameFromLCID(lcid);
  // An empty name would not select the user's locale by itself, so it is replaced before the
  // QLocale is made.
  if (name.isEmpty()) name = UserLocaleName();
  return QLocale(name);
}

void SetUserLocaleName(const QString& name) {
  QMutexLocker lock(&gUserLocaleMutex);
  // Nothing derived from the old name is cached here, so the next lookup of a pseudo id already
  // follows the new one.
  gUserLocaleName = name;
}

// --- language table ---

namespace {
// A linear search that ignores letter case. The pointer leads into the constant table, so nobody
// has to free it, but it is null for an unknown code and callers must test it.
const RISO639Language* FindLanguage(const QString& code) {
  for (const auto& row : ISO639LanguageTable)
    if (QString::compare(QLatin1String(row.ISO639Code), code, Qt::CaseInsensitive) == 0) return &row;
  return nullptr;
}
} // namespace

QString LanguageNameFromCode(const QString& code) {
  const RISO639Language* row = FindLanguage(code);
  return row ? QString::fromUtf8(row->LanguageName) : QString();
}

// Different codes can share an id: "he" and "iw" both give 13, "hr" and "sr" both 26. The id
// therefore does not lead back to one code.
quint16 PrimLangIDFromCode(const QString& code) {
  const RISO639Language* row = FindLanguage(code);
  return row ? row->PrimLangID : 0;
}

// Prefers the user's regional variant: for a user in de-AT, "de" gives 0x0C07, while for others it
// gives 0x0407.
LCID LCIDFromLanguageCode(const QString& code) {
  const LCID user = GetUserLCID();
  const QString userCode = GetLocaleISO639Name(user);
  if (!userCode.isEmpty() && QString::compare(userCode, code, Qt::CaseInsensitive) == 0)
    return user;
  // Sublanguage 1 with the primary id: "fr" is 12, so the result is 0x040C. An unknown code adds 0
  // and leaves 0x0400, which the other functions read as the user's default.
  return 0x0400 | PrimLangIDFromCode(code);
}

QString LanguageCodeFromLCID(LCID lcid, const QString& defaultCode) {
  const QString lang = GetLocaleISO639Name(lcid);
  // Both parts must have two characters. 0x046B "quz-BO" fails on the language and gets "qu" from
  // the fall-back table; 0x580A "es-419" fails on the region, has no fall-back row and ends at
  // defaultCode.
  if (lang.size() == 2 && GetLocaleCountryCode(lcid).size() == 2) return lang;
  const auto& fallback = Tables().CodeFallback;
  auto it = fallback.constFind(quint16(lcid & 0xFFFF));
  // The result need not be a two-letter code: some rows hold a description, such as the one for
  // 0x007F, and it is returned like any code.
  return it != fallback.cend() ? *it : defaultCode;
}

QString GetNativeLanguageName(LCID lcid) {
  const quint16 lang = lcid & 0xFFFF;
  if (lang == 0x041A) return QStringLiteral("Srpski");
  // This id has no row in kWinLocales, so without the fixed answer the lookup below would find no
  // name and return an empty string.
  if (lang == 0x043C) return QStringLiteral("Gaeilge");
  const QString name = LocaleNameFromLCID(lcid);
  if (name.isEmpty()) return QString();
  // The language's own name, without the regional variant Qt gives some locales
  // ("American English", "español de España"): the shortest name among the language's
  // locales.
  const QLocale full(name);
  // Qt has no data for this language, so there is no native name to offer.
  if (full.language() == QLocale::C) return QString();
  QString native = full.nativeLanguageName();
  // The search stays within one script, so a shorter name from a variant written in another
  // alphabet cannot replace the right one.
  const auto all = QLocale::matchingLocales(full.language(), full.script(), QLocale::AnyTerritory);
  for (const QLocale& l : all) {
    const QString n = l.nativeLanguageName();
    // Empty names are passed over, as they would otherwise win as the shortest; among names of
    // equal length the earlier one stays.
    if (!n.isEmpty() && (native.isEmpty() || n.size() < native.size())) native = n;
  }
  return CapitalizeText(native);
}

// Decides in steps: Chinese by region, then the languages whose code page depends on the script,
// then a table by language, and 1252 for the rest. The script tests must precede the table, which
// knows nothing of scripts.
int GetLocaleAnsiCodePage(LCID lcid) {
  const QString name = LocaleNameFromLCID(lcid);
  if (name.isEmpty()) return 0;
  const QString lang = SubtagLanguage(name);
  const QString lower = name.toLower();
  const bool cyrl = lower.contains(QLatin1String("-cyrl"));
  const bool latn = lower.contains(QLatin1String("-latn"));
  const bool arab = lower.contains(QLatin1String("-arab"));
  if (lang == QLatin1String("zh")) {
    // TW, HK and MO use traditional characters and give 950. Other names, such as "zh-CN", "zh-SG"
    // and the region-less "zh-Hans", give 936.
    const QString r = SubtagRegion(name);
    return (r == QLatin1String("TW") || r == QLatin1String("HK") || r == QLatin1String("MO") ||
            lower.contains(QLatin1String("hant")))
               ? 950
               : 936;
  }
  // Built on the first call that gets this far and shared by later ones.
  static const QHash<QString, int> byLanguage = [] {
    QHash<QString, int> h;
    auto put = [&h](std::initializer_list<const char*> codes, int cp) {
      for (const char* c : codes) h.insert(QString::fromLatin1(c), cp);
    };
    put({"th"}, 874);
    put({"ja"}, 932);
    put({"ko"}, 949);
    put({"cs", "hu", "pl", "ro", "hr", "sk", "sq", "sl", "bs", "tk"}, 1250);
    put({"bg", "ru", "uk", "be", "mk", "kk", "ky", "tt", "mn", "ba", "sah", "tg"}, 1251);
    put({"el"}, 1253);
    put({"tr", "az", "uz"}, 1254);
    put({"he"}, 1255);
    put({"ar", "fa", "ur", "ps", "prs", "ug", "ku"}, 1256);
    put({"et", "lv", "lt"}, 1257);
    put({"vi"}, 1258);
    // These languages have no ANSI code page. They must be listed with 0, because a language
    // absent from the table gets 1252.
    put({"hy", "ka", "hi", "bn", "gu", "or", "ta", "te", "kn", "ml", "as", "mr", "sa", "kok",
         "mni", "si", "bo", "km", "lo", "my", "dv", "syr", "am", "iu", "chr", "ne", "ti", "yi",
         "ii", "tzm", "ks", "om"},
        0);
    return h;
  }();
  // Overrides the language's usual page: "az-Cyrl-AZ" gives 1251, while "az-Latn-AZ" goes on to
  // the table and gets 1254.
  if (cyrl) return 1251;
  // Serbian is not in the table, so it must be settled here: "sr-Latn-RS" gives 1250, and a name
  // without a Latin subtag 1251.
  if (lang == QLatin1String("sr")) return latn ? 1250 : 1251;
  // "sd-Arab-PK" gives 1256; "sd-Deva-IN" has no ANSI code page and gives 0. Punjabi below follows
  // the same pattern.
  if (lang == QLatin1String("sd")) return arab ? 1256 : 0;
  if (lang == QLatin1String("pa")) return arab ? 1256 : 0;
  // Separates the traditional script of "mn-Mong-CN" from "mn-MN", which goes on to the table and
  // gets 1251.
  if (lang == QLatin1String("mn") && lower.contains(QLatin1String("mong"))) return 0;
  // The table holds 0 for this language, which is right for the syllabic "iu-Cans-CA" but not for
  // "iu-Latn-CA".
  if (lang == QLatin1String("iu") && latn) return 1252;
  return byLanguage.value(lang, 1252);
}

// An unknown id counts as left to right.
bool IsRTLLocale(LCID lcid) {
  const QString name = LocaleNameFromLCID(lcid);
  if (name.isEmpty()) return false;
  const QLocale loc(name);
  if (loc.language() != QLocale::C) return loc.textDirection() == Qt::RightToLeft;
  // Languages Qt does not know: decide by the script subtag.
  return name.contains(QLatin1String("-Arab"), Qt::CaseInsensitive);
}

void FillLocaleNames(QList<TLocaleNameEntry>& list) {
  list.clear();
  // The list does not contain 0, 0x0400 or 0x0800, so the user's default does not show up as an
  // extra entry.
  for (LCID id : LocaleIDList) {
    const QString name = LocaleNameFromLCID(id);
    // LocaleIDList is a plain range of numbers and includes ids without a locale, such as 0x043C
    // and 0x04FF; they are dropped here.
    if (name.isEmpty()) continue;
    const QLocale loc(name);
    if (loc.language() == QLocale::C) continue;
    QString text = QLocale::languageToString(loc.language());
    // QLocale fills in a default territory even for a bare language, so the name itself is asked
    // for a region first. 0x000C thus reads "French" and 0x040C "French (France)", which keeps the
    // two apart.
    if (!SubtagRegion(name).isEmpty() && loc.territory() != QLocale::AnyTerritory)
      text += QStringLiteral(" (") + QLocale::territoryToString(loc.territory()) + QLatin1Char(')');
    list.append({text, id});
  }
}

// Reads the region from the name and, for a language-only id, works out a default. A user locale
// set without a region gives an empty result.
QString GetLocaleCountryCode(LCID lcid) {
  const QString name = LocaleNameFromLCID(lcid);
  if (name.isEmpty()) return QString();
  QString region = SubtagRegion(name);
  // No sublanguage bits means a language-only id. 0 passes that test as well but stands for the
  // user's locale, hence the extra check.
  if (region.isEmpty() && (lcid & 0xFC00) == 0 && !IsUserDefaultId(lcid)) {
    // A language-only id answers with the country of the language's default locale.
    const QLocale loc(name);
    // 0x0007 is "de", for which QLocale supplies Germany, so the result is "DE". For a language Qt
    // does not know, the region comes from the table row with sublanguage 1, found by adding
    // 0x0400.
    if (loc.language() != QLocale::C && loc.territory() != QLocale::AnyTerritory)
      region = QLocale::territoryToCode(loc.territory());
    else
      region = SubtagRegion(Tables().NameById.value(quint16(0x0400 | (lcid & 0x3FF))));
  }
  return region;
}

// Gives a usable id in every case: a user locale that fits no row becomes 0x0409, US English. A
// name without a region can give a language-only id, as "de" gives 0x0007.
LCID GetUserLCID() {
  const LCID id = LCIDFromLocaleName(UserLocaleName());
  return id != 0 ? id : 0x0409;
}

// The country comes from the table row matched to the user's locale name, not from the name
// itself.
QString GetUserCountryCode() { return GetLocaleCountryCode(GetUserLCID()); }

// An insertion sort that keeps work in descending order of display name and copies it out
// backwards. Names are compared by character code, not by the rules of a language.
void FillLanguageList(QStringList& list) {
  QStringList work;
  work.append(QString::fromLatin1(ISO639LanguageTable[0].ISO639Code));
  for (size_t i = 1; i < ISO639LanguageTable.size(); ++i) {
    const QString code = QString::fromLatin1(ISO639LanguageTable[i].ISO639Code);
    const QString name = LanguageNameFromCode(code);
    int at = 0;
    while (at < work.size() && !(LanguageNameFromCode(work[at]).compare(name) < 0)) ++at;
    // The new code goes before the first smaller name and so after equal ones. "he" and "iw" are
    // both "Hebrew": work holds them in that order, and the reversed list shows "iw" first.
    work.insert(at, code);
  }
  list.clear();
  for (auto it = work.crbegin(); it != work.crend(); ++it) list.append(*it);
}

// The sign is the opposite of the usual UTC offset: at UTC+2 the offset is 7200 seconds and the
// result -7200 / 86400, about -0.083. Daylight saving time is included if it is in force now.
double TimeZoneBiasDays() {
  const int offsetSeconds = QDateTime::currentDateTime().offsetFromUtc();
  return -offsetSeconds / 86400.0;
}

QDateTime LocalTimeToUTC(const QDateTime& t) {
  // Rounding restores whole seconds, since a fraction of a day is seldom exact in binary and plain
  // truncation could lose one.
  const qint64 biasSeconds = qRound64(TimeZoneBiasDays() * 86400.0);
  // The clock reading is relabelled as UTC and then shifted, so a time spec carried by t is
  // ignored. At UTC+2, 12:00 becomes 10:00 UTC. The offset is the one in force now, not the one on
  // the date of t.
  return QDateTime(t.date(), t.time(), Qt::UTC).addSecs(biasSeconds);
}

QDateTime NowUTC() { return QDateTime::currentDateTimeUtc(); }
