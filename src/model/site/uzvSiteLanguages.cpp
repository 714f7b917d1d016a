/*
 * Decides which language a site's texts are read and written in, and supplies the messages,
 * amounts, dates and place names that depend on a language or locale. SetFMLVars is the switch: it
 * sets the key suffix, locale and text direction in the FML_ fields and reloads the message
 * catalogues. ReadLocString, WriteLocString and DeleteLocTag then address keys through that suffix
 * and _LC searches those catalogues, so the switch has to come first. Currency and date formatting
 * keep to the site locale whatever the switch. The free functions find message, country and state
 * files on disk, falling back to other languages.
 */
#include "uzvSiteLanguages.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>

#include <mutex>

#include "sDVFiles.h"
#include "sDVFormat.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"

namespace {

// Rounds a four-decimal fixed-point amount to `decimals` places, half away from zero, and
// returns the integer digits and the decimal digits.
void SplitAmount(qint64 scaled, int decimals, QString& intPart, QString& fracPart, bool& negative) {
  negative = scaled < 0;
  // Negating the lowest qint64 directly would overflow, so 1 is added before the sign change and
  // given back once the value is unsigned: -5 becomes 4, then 5.
  quint64 v = negative ? quint64(-(scaled + 1)) + 1 : quint64(scaled);
  const int keep = qBound(0, decimals, 4);
  quint64 divisor = 1;
  for (int k = keep; k < 4; ++k) divisor *= 10;
  // Adding half the divisor before the truncating division does the rounding, on the magnitude
  // alone. 1.2345 is stored as 12345: with two decimals the divisor is 100 and 12395 / 100 gives
  // 123, split below into 1 and 23.
  v = (v + divisor / 2) / divisor; // now in units of 10^-keep
  quint64 unit = 1;
  for (int k = 0; k < keep; ++k) unit *= 10;
  intPart = QString::number(v / unit);
  // Zero padding keeps the place value: 1.05 leaves a remainder of 5, which must read 05.
  fracPart = keep > 0 ? QStringLiteral("%1").arg(v % unit, keep, 10, QLatin1Char('0')) : QString();
  // The stored value has four decimals, so further requested ones can only be zeros.
  if (decimals > 4) fracPart += QString(decimals - 4, QLatin1Char('0'));
  // An amount that rounds to nothing loses its sign: -0.004 with two decimals gives 0.00, not
  // -0.00.
  if (v == 0) negative = false;
}

} // namespace

// The downcast is valid only while the object really is the language part of a TZvSite; a
// TZvSiteLanguages created on its own must not reach it.
TZvSite& TZvSiteLanguages::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteLanguages::Site() const { return static_cast<const TZvSite&>(*this); }

// Works from FML_IsRTL, so it has to run again after each change of that field.
void TZvSiteLanguages::SetAlignment() {
  FML_LeftAlign = FML_IsRTL ? QStringLiteral("right") : QStringLiteral("left");
  FML_RightAlign = FML_IsRTL ? QStringLiteral("left") : QStringLiteral("right");
}

void TZvSiteLanguages::SetFMLVars(const QString& lang, bool bForceReload) {
  // The comparison is with the code last stored, which "clear" leaves in place. After a "clear", a
  // switch to that same code therefore needs bForceReload to take effect.
  if (lang == FML_LangISO639 && !bForceReload) return;
  TZvSite& site = Site();
  const LCID siteLCID = site.GetSiteLCID();
  const bool clear = lang == QLatin1String("clear");

  // The main language's state is set up first. "clear" can then stop early, and a real switch
  // starts without leftovers from the previous language.
  FML_LangISO639Ext.clear();
  FML_CountryCode.clear();
  FML_IsSubLang = false;
  FML_IsMainLang = true;
  FML_EnabledSubLangCount = 0;
  FML_LCID = siteLCID;
  FML_IsRTL = IsRTLLocale(FML_LCID);
  // The catalogues are read once per switch: here only when the switch ends here.
  if (clear) FML_LoadLCFiles();
  SetAlignment();
  FML_Enabled = site.GetSiteIsMultilingual();
  if (clear) return;

  TXMLTag* match = nullptr;
  if (FML_Enabled) {
    TXMLTag* languages = site.XMLData()->FindTag(QStringLiteral("site.multilingual.languages"), true);
    if (languages->Count() == 0) {
      FML_Enabled = false;
    } else {
      // The loop runs to the end even after a match, because FML_EnabledSubLangCount must count
      // every enabled sub-language. A disabled one can't become the match, and the name must equal
      // lang exactly, letter case included.
      for (TXMLTag* child : languages->Children()) {
        if (child->ReadBool(QStringLiteral("disabled"), false)) continue;
        ++FML_EnabledSubLangCount;
        if (child->Name() == lang) match = child;
      }
      // A multilingual site whose sub-languages are all disabled is treated as a one-language
      // site.
      if (FML_EnabledSubLangCount == 0) FML_Enabled = false;
    }
  }

  // No match covers the main language itself as well as an unknown or disabled code: all of them
  // end in the main language, and the code stored is the site's, not the one asked for.
  if (!match) {
    FML_LangISO639 = site.GetSiteISO639Code();
    FML_LangISO639Ext.clear();
    FML_IsSubLang = false;
    FML_IsMainLang = true;
    FML_LCID = siteLCID;
  } else {
    FML_LangISO639 = match->Name();
    // The suffix carries its own hyphen, so readers simply append it: for "fr", the key "title"
    // becomes "title-fr". An empty suffix addresses the main text.
    FML_LangISO639Ext = QLatin1Char('-') + match->Name();
    FML_IsSubLang = true;
    FML_IsMainLang = false;
    FML_LCID = LCIDFromLanguageCode(match->Name());
  }
  // From here the order matters: the direction and the catalogues follow from FML_LCID, and the
  // alignment follows from the direction.
  FML_IsRTL = IsRTLLocale(FML_LCID);
  FML_LoadLCFiles();
  SetAlignment();

  if (site.MediaLib()) site.MediaLib()->SetLangISO639Ext(FML_LangISO639Ext);
  FML_CountryCode = GetLocaleCountryCode(FML_LCID);
  // Arabic for Saudi Arabia gets its own value here, so FML_CountryCode isn't always the code the
  // locale gives. Arabic with another country keeps that country's code.
  if (FML_LangISO639 == QLatin1String("ar") && FML_CountryCode == QLatin1String("SA"))
    FML_CountryCode = QStringLiteral("AR");
}

namespace {
// A catalogue text; an unreadable file reads as an empty catalogue. The catalogues are read
// at each change of language (several times a build): a file unchanged since it was last read
// gives the text read then.
QString LoadCatalogue(const QString& fileName) {
  struct TRead {
    TDVFileStamp Stamp;
    QString Text;
  };
  // The cache is shared by all sites and threads and keyed by file name. The lock covers only the
  // look-up and the insertion, not the file reading, so two threads may read the same file at
  // once; the later insertion then replaces the earlier one.
  static std::mutex lock;
  static QHash<QString, TRead> read;
  // Taken before reading, so that a change made during the read shows up as a different stamp
  // afterwards and the text isn't kept.
  const TDVFileStamp stamp = FileStampOf(fileName);
  {
    const std::lock_guard hold(lock);
    const auto known = read.constFind(fileName);
    if (known != read.cend() && known->Stamp == stamp) return known->Text;
  }
  QString text;
  try {
    text = LoadTextFileAuto(fileName);
  } catch (const std::exception& e) {
    // The failure is logged and not cached, so the next language switch tries the file again.
    AppServices().Log(QString::fromUtf8(e.what()));
    return QString();
  }
  // Read again should the file have changed while it was read.
  if (FileStampOf(fileName) == stamp) {
    const std::lock_guard hold(lock);
    read.insert(fileName, {stamp, text});
  }
  return text;
}
} // namespace

void TZvSiteLanguages::FML_LoadLCFiles() {
  const LCID siteLCID = Site().GetSiteLCID();
  // The two user texts come from GetSiteMessagesFile, which itself falls back to the program's
  // default file. Without a file of the site's own, a user text can thus equal the default one.
  FML_LC_CurrentUsr = LoadCatalogue(GetSiteMessagesFile(FML_LCID, false));
  FML_LC_CurrentDef = LoadCatalogue(GetDefaultSiteMessagesFile(FML_LCID, false));
  FML_LC_SiteUsr = LoadCatalogue(GetSiteMessagesFile(siteLCID, false));
  // Only this last text may fall back to English. Allowing it earlier would let English messages
  // win over those of the site's main language.
  FML_LC_SiteDef = LoadCatalogue(GetDefaultSiteMessagesFile(siteLCID, true));
}

QString TZvSiteLanguages::_LC(const QString& szMsgId) const {
  // A sub-language looks in its own two texts first, then in the main language's two, so an
  // untranslated message appears in the main language.
  if (FML_IsSubLang)
    return LookupLCMessage(FML_LC_CurrentUsr, FML_LC_CurrentDef, FML_LC_SiteUsr, FML_LC_SiteDef, szMsgId);
  // For the main language the site pair fills all four places; the second pass over it can't find
  // anything the first one missed.
  return LookupLCMessage(FML_LC_SiteUsr, FML_LC_SiteDef, FML_LC_SiteUsr, FML_LC_SiteDef, szMsgId);
}

QString TZvSiteLanguages::ReadLocStringISO639Ext(const QString& iso639Ext, TXMLTag* tag,
                                                 const QString& path, const QString& defValue,
                                                 bool bIsAttr) const {
  // Attributes have no default: defValue is used only for element texts, here and below.
  if (!tag) return bIsAttr ? QString() : defValue;
  // The main language has no suffix: one look each.
  if (bIsAttr) {
    if (iso639Ext.isEmpty()) return tag->GetAttr(path);
    const QString v = tag->GetAttr(path + iso639Ext);
    return v.isEmpty() ? tag->GetAttr(path) : v;
  }
  if (iso639Ext.isEmpty()) return tag->ReadString(path, defValue);
  // The empty default makes a missing translation look the same as an empty one, and both fall
  // back to the main text. With "-fr" and "title" the order is "title-fr", then "title", then
  // defValue.
  const QString v = tag->ReadString(path + iso639Ext, QString());
  return v.isEmpty() ? tag->ReadString(path, defValue) : v;
}

QString TZvSiteLanguages::ReadLocString(TXMLTag* tag, const QString& path, const QString& defValue,
                                        bool bIsAttr) const {
  // Here a null node gives defValue for attributes too, unlike in ReadLocStringISO639Ext.
  if (!tag) return defValue;
  return ReadLocStringISO639Ext(FML_LangISO639Ext, tag, path, defValue, bIsAttr);
}

void TZvSiteLanguages::WriteLocString(TXMLTag* tag, const QString& path, const QString& value,
                                      bool bIsAttr) {
  if (!tag) return;
  // Writing goes to the generation language's key alone. An empty value written for a sub-language
  // doesn't blank the text for readers, who then get the main one.
  if (bIsAttr) tag->SetAttr(path + FML_LangISO639Ext, value);
  else tag->WriteString(path + FML_LangISO639Ext, value);
}

void TZvSiteLanguages::DeleteLocTag(TXMLTag* tag, const QString& path) {
  // While the main language is active the suffix is empty, so this deletes the main text and
  // leaves the translations stored.
  if (tag) tag->DeleteTag(path + FML_LangISO639Ext);
}

TXMLTag* TZvSiteLanguages::LocTagExists(TXMLTag* tag, const QString& path, const QString& iso639Ext) const {
  // Looks for exactly the suffixed key, without falling back to the main one. The suffix comes
  // from the caller, hyphen included, and not from the generation language.
  return tag ? tag->FindTag(path + iso639Ext, false) : nullptr;
}

QString TZvSiteLanguages::FormatSiteCurrency(TZvCurrency value, bool NoThousandSeparator) const {
  const TZvSite& site = Site();
  const QLocale loc = QLocaleFromLCID(site.GetSiteLCID());
  const QString symbol = site.GetSiteCurrencyString();
  const bool before = site.GetSiteCurrencyFormat() == QLatin1String("before");
  const QString sepSetting = site.GetSiteDecimalSeparator();
  // An empty stored separator would run the decimals into the units: use the point.
  const QString decimalSep = sepSetting.isEmpty() ? QStringLiteral(".") : sepSetting.left(1);
  const int decimals = site.GetSiteCurrencyDecimals();

  QString intPart, fracPart;
  bool negative = false;
  SplitAmount(value.Scaled, decimals, intPart, fracPart, negative);
  if (!NoThousandSeparator) {
    const QString group = loc.groupSeparator();
    // Working from the right keeps the remaining positions valid as the text grows: "1234567" gets
    // a separator at 4, then at 1, and becomes "1,234,567" where the group separator is a comma.
    for (int pos = int(intPart.size()) - 3; pos > 0; pos -= 3) intPart.insert(pos, group);
  }
  QString number = intPart;
  if (!fracPart.isEmpty()) number += decimalSep + fracPart;
  const QString minus = negative ? QStringLiteral("-") : QString();
  // The minus stays next to the digits, and no space is added beside the symbol: -5 with "$" gives
  // "$-5.00" or "-5.00$".
  return before ? symbol + minus + number : minus + number + symbol;
}

QString TZvSiteLanguages::FormatSiteDateTime(const QString& Format, const QDateTime& dt) const {
  return FormatDateTimeLCID(Site().GetSiteLCID(), Format, dt);
}

QString TZvSiteLanguages::GetSpellCheckingLanguages() const {
  const TZvSite& site = Site();
  QStringList codes{LanguageCodeFromLCID(site.GetSiteLCID(), GetUILangCode())};
  if (site.GetSiteIsMultilingual()) {
    QStringList subs;
    Site().FillLanguageList(subs);
    codes += subs;
  }
  const QString localesDir =
      QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtwebengine_locales/");
  QStringList entries;
  for (const QString& code : codes) {
    // These three languages yield two regional variants each, without a look at the dictionary
    // folder. Any other code needs its .pak file and doubles as its region, so "fr" becomes
    // "fr-FR"; without the file it is left out.
    if (code == QLatin1String("en")) entries << QStringLiteral("en-US,en-GB");
    else if (code == QLatin1String("pt")) entries << QStringLiteral("pt-BR,pt-PT");
    else if (code == QLatin1String("zh")) entries << QStringLiteral("zh-CN,zh-TW");
    else if (!code.isEmpty() && QFileInfo::exists(localesDir + code + QStringLiteral(".pak")))
      entries << code + QLatin1Char('-') + code.toUpper();
  }
  return entries.join(QLatin1Char(','));
}

// --- message files ---

QString GetSiteMessagesFile(LCID lcid, bool fallBack) {
  const QString code = LanguageCodeFromLCID(lcid, GetUILangCode());
  TZvSite* site = AppServices().CurrentSite();
  const QString own = site ? site->DirData() + QStringLiteral("_locales/LCSiteMessages-") + code +
                                 QStringLiteral(".txt")
                           : QString();
  if (!own.isEmpty() && QFileInfo::exists(own)) return own;
  const QString def = LocaleDir() + QStringLiteral("LCSiteMessages-") + code + QStringLiteral(".default.txt");
  if (QFileInfo::exists(def)) return def;
  if (fallBack) return LocaleDir() + QStringLiteral("LCSiteMessages-en.default.txt");
  // Reached when no file was found, so the path returned names a file that doesn't exist, or is
  // empty when no site is open.
  return own;
}

QString GetDefaultSiteMessagesFile(LCID lcid, bool fallBack) {
  const QString code = LanguageCodeFromLCID(lcid, GetUILangCode());
  const QString def = LocaleDir() + QStringLiteral("LCSiteMessages-") + code + QStringLiteral(".default.txt");
  if (fallBack && !QFileInfo::exists(def))
    return LocaleDir() + QStringLiteral("LCSiteMessages-en.default.txt");
  // Without fallBack the path isn't checked, so callers must cope with a file that isn't there.
  return def;
}

QString LookupLCMessage(const QString& text1, const QString& text2, const QString& text3,
                        const QString& text4, const QString& msgId) {
  // An empty id would otherwise search for a bare "=" and could match a line that starts with one.
  if (msgId.isEmpty()) return QString();
  const QString key = msgId + QLatin1Char('=');
  for (const QString* text : {&text1, &text2, &text3, &text4}) {
    // An id counts only at the start of a line, so "TITLE" does not find "SUBTITLE=".
    qsizetype at = 0;
    // In "SUBTITLE=x", newline, "TITLE=y", the key "TITLE=" is first found at 3, after a "B"; the
    // search resumes at 4, finds 11 after the newline and yields "y".
    while ((at = text->indexOf(key, at)) >= 0) {
      if (at == 0 || text->at(at - 1) == QLatin1Char('\n') || text->at(at - 1) == QLatin1Char('\r')) break;
      at += 1;
    }
    if (at < 0) continue;
    const qsizetype start = at + key.size();
    qsizetype end = start;
    while (end < text->size() && text->at(end) != QLatin1Char('\r') && text->at(end) != QLatin1Char('\n'))
      ++end;
    // An id with nothing after its "=" counts as found: the empty text is returned and the later
    // catalogues aren't consulted.
    return text->mid(start, end - start);
  }
  return QString();
}

QString FormatDateTimeLCID(LCID lcid, const QString& format, const QDateTime& value) {
  return FormatDateTime(format, value, TFormatSettings::FromLocale(QLocaleFromLCID(lcid)));
}


// --- locale files ---

namespace {

QString UILangDefault() { return GetUILangCode(); }

// Lines of a UTF-8 text file without their line ends; empty when it cannot be read.
QStringList ReadLines(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QString text = QString::fromUtf8(file.readAll());
  // A byte-order mark left in place would keep the first line from matching its prefix.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text.split(u'\n');
}

// Everything after the last ";" of the first line (from line first on) starting with prefix.
QString NameAfterLastSemicolon(const QStringList& lines, const QString& prefix, qsizetype first) {
  // The prefix includes the semicolon, so "CA;" doesn't match a line beginning "CAN;". "FR;France"
  // gives "France", and with extra fields only the last one is returned.
  for (qsizetype i = first; i < lines.size(); ++i)
    if (lines.at(i).startsWith(prefix)) return lines.at(i).mid(lines.at(i).lastIndexOf(u';') + 1);
  return QString();
}

} // namespace

QString GetSiteUserMessagesFile(LCID lcid) {
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return QString();
  return site->DirData() + QStringLiteral("_locales/LCSiteMessages-") + LanguageCodeFromLCID(lcid, UILangDefault()) +
         QStringLiteral(".txt");
}

QString ReadLCMessageFile(const QString& fileName, const QString& key) {
  return ReadIniString(fileName, QStringLiteral("General"), key, key);
}

QString GetLCSiteMessage(LCID lcid, LCID lcid2, const QString& key) {
  static const QString notFound = QStringLiteral("**NOTFOUND**");
  const QString general = QStringLiteral("General");
  // The inner call is evaluated first and serves as the default of the outer one, so the site's
  // file wins over the program's. The marker stands for "in neither file", which an empty string
  // couldn't tell from an empty message.
  QString value = ReadIniValueFromText(
      GetSiteMessagesFile(lcid, false), general, key,
      ReadIniValueFromText(GetDefaultSiteMessagesFile(lcid, lcid == lcid2), general, key, notFound));
  if (value != notFound) return value;
  return ReadIniValueFromText(GetSiteMessagesFile(lcid2, false), general, key,
                              ReadIniValueFromText(GetDefaultSiteMessagesFile(lcid2, true), general, key, key));
}

QString GetCountriesFile(LCID lcid) {
  const QString file =
      LocaleDir() + QStringLiteral("countries-") + LanguageCodeFromLCID(lcid, UILangDefault()) + QStringLiteral(".txt");
  return QFileInfo::exists(file) ? file : LocaleDir() + QStringLiteral("countries-en.txt");
}

QString GetStatesFile(const QString& countryCode, LCID lcid) {
  const QString cc = countryCode.toUpper();
  const QString base = LocaleDir() + QStringLiteral("states-") + cc + u'-';
  QString file = base + LanguageCodeFromLCID(lcid, UILangDefault()) + QStringLiteral(".txt");
  if (QFileInfo::exists(file)) return file;
  file = base + QStringLiteral("en.txt");
  if (QFileInfo::exists(file)) return file;
  // Sorting by name makes the choice repeatable when several other languages have a list.
  QStringList any = QDir(LocaleDir()).entryList({QStringLiteral("states-") + cc + QStringLiteral("-*.txt")},
                                                 QDir::Files, QDir::Name);
  return any.isEmpty() ? QString() : LocaleDir() + any.first();
}

QString GetCountryDisplayName(const QString& code, LCID lcid, bool stateFirst) {
  // "USCA" splits into country "US" and state "CA"; a two-letter code leaves the state empty and
  // gives just the country's name.
  const QString country = code.left(2);
  const QString state = code.size() >= 3 ? code.mid(2) : QString();
  const QString countries = GetCountriesFile(lcid);
  if (!QFileInfo::exists(countries)) return QString();
  const QString name = NameAfterLastSemicolon(ReadLines(countries), country + u';', 0);
  if (name.isEmpty() || state.isEmpty()) return name;
  const QString statesFile = GetStatesFile(country, lcid);
  if (statesFile.isEmpty()) return name;
  // The first line is the heading, never a state.
  const QString stateName = NameAfterLastSemicolon(ReadLines(statesFile), state + u';', 1);
  // An unknown state still gives the country's name, not an empty text.
  if (stateName.isEmpty()) return name;
  if (stateFirst) return stateName + QStringLiteral(", ") + name;
  return name + QStringLiteral(" (") + stateName + u')';
}

QString FormatDatePartsLCID(LCID lcid, const QString& day, const QString& month, const QString& year) {
  // Lower case is needed so that the field letters can't be confused with the upper-case markers.
  // "m/d/yyyy" becomes "%MONTH%/%DAY%/%YEAR%" and, once filled in, "12/31/2026".
  QString format = TFormatSettings::FromLocale(QLocaleFromLCID(lcid)).ShortDateFormat.toLower();
  const QString d = QStringLiteral("%DAY%"), m = QStringLiteral("%MONTH%"), y = QStringLiteral("%YEAR%");
  // The markers are upper case, so the second replacement of each pair only finds a
  // single-letter field.
  ReplaceFirst(format, QStringLiteral("dd"), d);
  ReplaceFirst(format, QStringLiteral("d"), d);
  ReplaceFirst(format, QStringLiteral("mm"), m);
  ReplaceFirst(format, QStringLiteral("m"), m);
  // The four-letter form must go first; otherwise "yy" would match half of it and leave two
  // letters behind.
  ReplaceFirst(format, QStringLiteral("yyyy"), y);
  ReplaceFirst(format, QStringLiteral("yy"), y);
  // Values go in only after every field is marked, so letters inside a month name aren't taken for
  // fields.
  ReplaceFirst(format, d, day);
  ReplaceFirst(format, m, month);
  ReplaceFirst(format, y, year);
  return format;
}

QString FixBackingUpWording(const QString& text) {
  // Leaving out the first letter lets one test cover both "Backuping" and "backuping".
  if (GetUILangCode() != QLatin1String("en") || !text.contains(QLatin1String("ackuping"))) return text;
  QString result = text;
  ReplaceFirst(result, QStringLiteral("Backuping"), QStringLiteral("Backing up"));
  ReplaceFirst(result, QStringLiteral("backuping"), QStringLiteral("backing up"));
  return result;
}

QString ReadSiteLocString(TXMLTag* tag, const QString& path, const QString& defValue, bool bIsAttr) {
  TZvSite* site = AppServices().CurrentSite();
  return site ? site->ReadLocString(tag, path, defValue, bIsAttr) : defValue;
}

void WriteSiteLocString(TXMLTag* tag, const QString& path, const QString& value, bool bIsAttr) {
  if (TZvSite* site = AppServices().CurrentSite()) site->WriteLocString(tag, path, value, bIsAttr);
}

QString GetDefaultMegaMenuLinks() {
  const QString crlf = QStringLiteral("\r\n");
  QString result;
  for (int c = 1; c <= 3; ++c) {
    result += ZvTr("Category") + u' ' + QString::number(c) + crlf;
    // Gives twelve lines in all: "Category 1", then "Link 1.1" to "Link 1.3", and the same for 2
    // and 3, with the words translated by ZvTr.
    for (int l = 1; l <= 3; ++l)
      result += ZvTr("Link") + u' ' + QString::number(c) + u'.' + QString::number(l) + QChar(0x2030) + crlf;
  }
  return result;
}
