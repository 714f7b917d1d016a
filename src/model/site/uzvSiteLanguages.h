// The generation language and the per-language values of a site.
//
// A text that differs per language is stored under its key for the site's main language
// and under key + "-" + code for a sub-language. Which one every reader and writer of the
// system addresses is decided by one bit of site state, the generation language (the
// FML_ fields), switched by SetFMLVars. The set of sub-languages itself (adding, ordering,
// removing) is uzvSiteLanguageSet.h.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <limits>

#include "sDVGettext.h"
#include "sDVLocale.h"

class TZvSite;
class TXMLTag;

// A currency amount: signed fixed point with four decimals (value 1.5 is 15000).
struct TZvCurrency {
  qint64 Scaled = 0;
  // A value beyond the type's range is held at its nearest end (never wrapped around); not a
  // number is 0.
  static TZvCurrency FromDouble(double v) {
    const double scaled = v * 10000.0;
    if (!(scaled == scaled)) return {0};
    constexpr double kEnd = 9223372036854775808.0; // 2^63
    if (scaled >= kEnd) return {std::numeric_limits<qint64>::max()};
    if (scaled <= -kEnd) return {std::numeric_limits<qint64>::min()};
    return {qRound64(scaled)};
  }
  double ToDouble() const { return Scaled / 10000.0; }
};

class TZvSiteLanguages {
public:
  bool FML_Enabled = false;
  bool FML_IsSubLang = false;
  bool FML_IsMainLang = true;
  int FML_EnabledSubLangCount = 0;
  QString FML_LangISO639;
  QString FML_CountryCode;
  QString FML_LangISO639Ext;
  bool FML_IsRTL = false;
  QString FML_LeftAlign = QStringLiteral("left");
  QString FML_RightAlign = QStringLiteral("right");
  LCID FML_LCID = 0;
  QString FML_POFile;
  QString FML_LC_CurrentUsr;
  QString FML_LC_CurrentDef;
  QString FML_LC_SiteUsr;
  QString FML_LC_SiteDef;

  // Switches the generation language to lang ("clear" resets to the main language's state
  // and keeps FML_LangISO639).
  void SetFMLVars(const QString& lang, bool bForceReload);
  // Reloads the four message catalogue texts for FML_LCID and the site locale.
  void FML_LoadLCFiles();
  // The interface message szMsgId in the generation language; empty when none has it.
  QString _LC(const QString& szMsgId) const;

  // Per-language reads and writes below a node; bIsAttr names an attribute of tag instead
  // of an element path below it.
  QString ReadLocStringISO639Ext(const QString& iso639Ext, TXMLTag* tag, const QString& path,
                                 const QString& defValue, bool bIsAttr = false) const;
  QString ReadLocString(TXMLTag* tag, const QString& path, const QString& defValue,
                        bool bIsAttr = false) const;
  void WriteLocString(TXMLTag* tag, const QString& path, const QString& value, bool bIsAttr = false);
  void DeleteLocTag(TXMLTag* tag, const QString& path);
  TXMLTag* LocTagExists(TXMLTag* tag, const QString& path, const QString& iso639Ext) const;

  // Amounts and dates in the site locale (also while a sub-language is generated).
  QString FormatSiteCurrency(TZvCurrency value, bool NoThousandSeparator = false) const;
  QString FormatSiteDateTime(const QString& Format, const QDateTime& dt) const;

  // Language tags for the browser's spell checker, comma separated.
  QString GetSpellCheckingLanguages() const;

 private:
  TZvSite& Site();
  const TZvSite& Site() const;
  void SetAlignment();
};

// Interface-message files of a language for the site open in the main window: the site's
// own "_locales/LCSiteMessages-<code>.txt", else the program's default of that language,
// else (with fallBack) the English default, else the path of the site's own file.
QString GetSiteMessagesFile(LCID lcid, bool fallBack);
// The program's default messages file of a language ("LCSiteMessages-<code>.default.txt"),
// with fallBack the English one when that language has none.
QString GetDefaultSiteMessagesFile(LCID lcid, bool fallBack);
// The text after "<id>=" up to the end of its line in the first text that holds it.
QString LookupLCMessage(const QString& text1, const QString& text2, const QString& text3,
                        const QString& text4, const QString& msgId);
// A date-time written with a format of the original's specifiers ("dddd d mmmm yyyy",
// "ddddd hh:nn") in the names and separators of a Windows locale.
QString FormatDateTimeLCID(LCID lcid, const QString& format, const QDateTime& value);


// --- locale files of the program and of the current site ---

// The current site's own messages file of a language (whether or not it exists); empty when
// no site is open.
QString GetSiteUserMessagesFile(LCID lcid);
// The value of key in section General of a messages file; the key itself when absent.
QString ReadLCMessageFile(const QString& fileName, const QString& key);
// A message of the generated site's interface for the current site: the site's own file of
// lcid, else the program's default of lcid (the English default too when lcid equals
// lcid2), else the same two files of lcid2 (the English default as last resort), else the key.
QString GetLCSiteMessage(LCID lcid, LCID lcid2, const QString& key);

// The countries list of a language (LocaleDir() + "countries-<code>.txt", "CC;Name" lines),
// else the English one.
QString GetCountriesFile(LCID lcid);
// The states list of a country (LocaleDir() + "states-<CC>-<code>.txt"; its first line is
// the heading of the state field, every further line is "code;name"): the language's, else
// English, else any language's; empty when the country has none.
QString GetStatesFile(const QString& countryCode, LCID lcid);
// The display text of a country code, or of a country and state code ("USCA"): the country's
// name; with a known state "State, Country" (stateFirst) or "Country (State)". Empty when no
// countries list exists.
QString GetCountryDisplayName(const QString& code, LCID lcid, bool stateFirst);

// Day, month and year texts in the order and with the separators of the locale's short date
// format ("31/12/2026" in France, "12/31/2026" in the United States).
QString FormatDatePartsLCID(LCID lcid, const QString& day, const QString& month, const QString& year);
// The English interface says "Backing up" where older texts wrote "Backuping"; other
// languages and texts are returned unchanged.
QString FixBackingUpWording(const QString& text);

// Per-language value of the current site; the default (or nothing) when no site is open.
QString ReadSiteLocString(TXMLTag* tag, const QString& path, const QString& defValue, bool bIsAttr = false);
void WriteSiteLocString(TXMLTag* tag, const QString& path, const QString& value, bool bIsAttr = false);

// The link list of a new mega-menu entry: three categories of three links, each link line
// ending with "‰" (an empty address), every line ending with CR LF.
QString GetDefaultMegaMenuLinks();
