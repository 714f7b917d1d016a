/*
 * Takes day and month names, captions and date patterns out of the jQuery UI datepicker locale
 * scripts by searching their text; the scripts are not run. The ReadLoc functions choose a file
 * with GetLocDateFile, which may pick a country variant, while FormatLocDate uses the
 * plain-language file. Both get the text from DateScriptText and cut values out with Entry,
 * ArrayEntry and ListField. The texts are shared in one cache behind a mutex. A missing file or
 * entry gives an empty text, not an error.
 */
#include "uzvLocDates.h"

#include <QtCore/QDate>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QMutex>

#include "sDVFiles.h"
#include "sDVFormat.h"
#include "sDVLocale.h"
#include "uzvFolders.h"
#include "uzvSite.h"

namespace {

// A script's text with the time and size its file had when read; both must still match for the
// text to be used again.
struct TCachedScript {
  QDateTime modified;
  qint64 size = -1;
  QString text;
};

// Guards gCache; hold it for every access, including the clearing.
QMutex gCacheLock;
QHash<QString, TCachedScript> gCache;

QString LocaleScript(const QString& code) {
  return ScriptsDir() + QStringLiteral("jquery/ui/locales/jquery.ui.datepicker-") + code + QStringLiteral(".js");
}

bool IsFile(const QString& path) { return QFileInfo(path).isFile(); }

// The script's text, read again only when the file changed since it was read.
QString DateScriptText(const QString& path) {
  const QFileInfo fi(path);
  if (!fi.isFile()) return QString();
  // Held during the load too, so a second thread that wants the same file waits and then finds it
  // cached.
  QMutexLocker lock(&gCacheLock);
  auto it = gCache.find(path);
  if (it != gCache.end() && it->modified == fi.lastModified() && it->size == fi.size()) return it->text;
  // The braces are evaluated left to right, so time and size are taken before the text is read. If
  // the file is rewritten meanwhile, the stamp is normally outdated and the next call reads it
  // again.
  TCachedScript entry{fi.lastModified(), fi.size(), LoadTextFile(path, TDVEncoding::UTF8)};
  gCache.insert(path, entry);
  return entry.text;
}

// The language an operation works in: the page's language for an empty code or the site
// language.
QString EffectiveLang(const TZvSite& site, const QString& lang) {
  // Example with site language "en" and page language "fr": an empty code and "en" both give "fr",
  // while "de" stays "de". Without a page language the site language is used.
  if (lang.isEmpty() || lang == site.GetSiteISO639Code()) {
    const QString page = site.FML_LangISO639;
    return page.isEmpty() ? site.GetSiteISO639Code() : page;
  }
  return lang;
}

// The plain-language script (no country variant), else the fall-back.
QString PlainScriptFile(const QString& lang) {
  const QString path = LocaleScript(lang);
  // The fall-back is not checked for existence; if it is missing too, DateScriptText returns an
  // empty text.
  return IsFile(path) ? path : LocaleScript(QStringLiteral("en-GB"));
}

// The text after the first occurrence of marker up to the next end character; empty when
// the marker is missing.
QString Entry(const QString& script, const QString& marker, QChar end) {
  const qsizetype pos = script.indexOf(marker);
  if (pos < 0) return QString();
  const qsizetype start = pos + marker.size();
  const qsizetype stop = script.indexOf(end, start);
  // Without an end character the rest of the script is returned.
  return stop < 0 ? script.mid(start) : script.mid(start, stop - start);
}

QString ArrayEntry(const QString& script, const QString& name) {
  // The colon in the marker keeps names apart that start alike: "dayNames: [" does not match
  // inside "dayNamesShort: [". Line breaks are removed because a list may run over several lines.
  QString v = Entry(script, name + QStringLiteral(": ["), u']');
  v.remove(u'\r');
  v.remove(u'\n');
  return v;
}

// The n-th (1-based) field of a list of quoted names: fields split at commas outside
// apostrophes, apostrophes dropped, a backslash taking the next character as it is.
QString ListField(const QString& list, int n) {
  // Example: for 'Sunday','Monday' and n = 2 the comma raises index to 2 and clears current, and
  // the end of the list leaves Monday. With n = 3 index stops at 2 and the result is empty, as it
  // is for n below 1. Blanks outside the apostrophes are kept.
  int index = 1;
  bool quoted = false;
  QString current;
  for (qsizetype i = 0; i < list.size(); ++i) {
    const QChar c = list.at(i);
    if (c == u'\\' && i + 1 < list.size()) {
      // Added without being looked at, so an escaped apostrophe neither ends the name nor lets a
      // later comma split it.
      current += list.at(++i);
      continue;
    }
    if (c == u'\'') {
      quoted = !quoted;
      continue;
    }
    if (c == u',' && !quoted) {
      if (index == n) break;
      ++index;
      current.clear();
      continue;
    }
    current += c;
  }
  if (index != n) return QString();
  current.replace(QStringLiteral("\\'"), QStringLiteral("'"));
  return current;
}

// Kind 1 is the short names, 2 the shortest, and any other value the full names.
QString DayNamesMarker(int kind) {
  if (kind == 1) return QStringLiteral("dayNamesShort");
  if (kind == 2) return QStringLiteral("dayNamesMin");
  return QStringLiteral("dayNames");
}

QString MonthsOf(const QString& script, bool bShortName) {
  QString v = ArrayEntry(script, bShortName ? QStringLiteral("monthNamesShort") : QStringLiteral("monthNames"));
  v.remove(u'\t');
  return v;
}

QString MonthNameOf(const QString& script, int month, bool bShortName) {
  return ListField(MonthsOf(script, bShortName), month);
}

// The datepicker lists start with Sunday, so day 1 is Sunday and day 7 Saturday.
QString WeekDayNameOf(const QString& script, int day, int kind) {
  return ListField(ArrayEntry(script, DayNamesMarker(kind)), day);
}

QString Caption(const TZvSite& site, const QString& lang, const char* marker) {
  // Example: closeText: 'Fermer', gives 'Fermer' after trimming, and then Fermer without its
  // apostrophes.
  QString v = Entry(DateScriptText(GetLocDateFile(site, lang)), QString::fromLatin1(marker), u',').trimmed();
  if (v.size() > 2 && v.startsWith(u'\'') && v.endsWith(u'\'')) v = v.mid(1, v.size() - 2);
  v.replace(QStringLiteral("\\'"), QStringLiteral("'"));
  return v;
}

// Languages that write a comma before the year of a spelled-out date.
bool CommaBeforeYear(const QString& lang) {
  static const char* const kLangs[] = {"es", "pt", "en", "ro", "et", "fi", "de", "gl", "el", "sl"};
  for (const char* l : kLangs)
    if (lang == QLatin1String(l)) return true;
  return false;
}

// Expects year-month-day, such as 2024-03-05. Exactly three whole numbers are needed, and they
// must form a real date: 2023-02-30 is refused. On a false result, date must not be used.
bool ReadDate(const QString& text, QDate& date) {
  const QStringList parts = text.split(u'-');
  if (parts.size() != 3) return false;
  bool okY = false, okM = false, okD = false;
  const int y = parts[0].trimmed().toInt(&okY);
  const int m = parts[1].trimmed().toInt(&okM);
  const int d = parts[2].trimmed().toInt(&okD);
  if (!okY || !okM || !okD) return false;
  date = QDate(y, m, d);
  return date.isValid();
}

} // namespace

QString GetLocDateFile(const TZvSite& site, const QString& lang) {
  QString code = EffectiveLang(site, lang);
  if (code == site.GetSiteISO639Code()) {
    // The country comes from the site's locale, so a variant is tried only for the site's own
    // language. For "fr" and country "CH" that is fr-CH if such a file exists, then fr, then
    // en-GB.
    const QString country = GetLocaleCountryCode(site.GetSiteLCID());
    if (!country.isEmpty() && IsFile(LocaleScript(code + u'-' + country))) code += u'-' + country;
  }
  const QString path = LocaleScript(code);
  return IsFile(path) ? path : LocaleScript(QStringLiteral("en-GB"));
}

QString FormatLocDate(const TZvSite& site, const QString& dateText, const QString& format, const QString& lang,
                      bool* ok) {
  // Stays true for an empty date, an empty format or a missing script, which all return an empty
  // text; only an unreadable date sets it to false.
  if (ok) *ok = true;
  if (dateText.isEmpty() || format.isEmpty()) return QString();
  const QString language = EffectiveLang(site, lang);
  const QString script = DateScriptText(PlainScriptFile(language));
  if (script.isEmpty()) return QString();
  QDate date;
  if (!ReadDate(dateText, date)) {
    // A stored value that is no date is shown as it stands.
    if (ok) *ok = false;
    return dateText;
  }
  // Only the first letter of format counts. d and D use the script's numeric pattern; u and U
  // spell the date out with the weekday, others without it; u and m take short names. For
  // 2024-03-05, U in English gives "Tuesday, March 5, 2024".
  const QChar first = format.at(0);
  if (first == u'd' || first == u'D') {
    QString fmt = Entry(script, QStringLiteral("dateFormat: '"), u'\'');
    // The datepicker writes a four-digit year as yy, so D widens it: dd/mm/yy becomes dd/mm/yyyy.
    // With d the pattern is passed on as it stands.
    if (first == u'D') {
      const qsizetype yy = fmt.indexOf(QLatin1String("yy"));
      if (yy >= 0) fmt.replace(yy, 2, QStringLiteral("yyyy"));
    }
    return FormatDateTime(fmt, QDateTime(date, QTime(0, 0)), TFormatSettings::Invariant());
  }
  const bool english = language == QLatin1String("en");
  QString r;
  if (first == u'u' || first == u'U') {
    // Qt counts Monday as 1 and Sunday as 7, the lists start with Sunday at 1: Tuesday 2 becomes
    // 3, Sunday 7 becomes 1.
    const int sundayFirst = date.dayOfWeek() % 7 + 1;
    r += WeekDayNameOf(script, sundayFirst, first == u'u' ? 1 : 0).trimmed();
    r += (english || language == QLatin1String("es")) ? QStringLiteral(", ") : QStringLiteral(" ");
  }
  if (!english) r += QString::number(date.day()) + u' ';
  r += MonthNameOf(script, date.month(), first == u'm' || first == u'u').trimmed();
  if (english) r += u' ' + QString::number(date.day());
  r += CommaBeforeYear(language) ? QStringLiteral(", ") : QStringLiteral(" ");
  // Padded to four digits, so the year 987 is written 0987.
  r += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
  return r;
}

// Returns the list as written in the script, with apostrophes and commas but without line breaks;
// ReadLocWeekDayName gives a single clean name.
QString ReadLocWeekDays(const TZvSite& site, int kind, const QString& lang) {
  return ArrayEntry(DateScriptText(GetLocDateFile(site, lang)), DayNamesMarker(kind));
}

QString ReadLocWeekDayName(const TZvSite& site, int day, int kind, const QString& lang) {
  return WeekDayNameOf(DateScriptText(GetLocDateFile(site, lang)), day, kind);
}

QString ReadLocMonths(const TZvSite& site, bool bShortName, const QString& lang) {
  return MonthsOf(DateScriptText(GetLocDateFile(site, lang)), bShortName);
}

QString ReadLocMonthName(const TZvSite& site, int month, bool bShortName, const QString& lang) {
  return MonthNameOf(DateScriptText(GetLocDateFile(site, lang)), month, bShortName);
}

QString ReadLocWeekHeaderName(const TZvSite& site, bool bShortName, const QString& lang) {
  (void)bShortName;
  QString v = Entry(DateScriptText(GetLocDateFile(site, lang)), QStringLiteral("weekHeader:"), u',');
  v.remove(u'\'');
  return v.trimmed();
}

QString ReadLocDateFormat(const TZvSite& site, const QString& lang) {
  const QString language = lang.isEmpty() ? EffectiveLang(site, lang) : lang;
  if (language == QLatin1String("en")) {
    // English takes the user's own format instead of the script's, respelled for the datepicker:
    // dd/mm/yyyy becomes dd/mm/yy, which there still means four digits.
    QString f = site.GetUserDateFormat();
    const qsizetype y = f.indexOf(QLatin1String("yyyy"));
    if (y >= 0) f.replace(y, 4, QStringLiteral("yy"));
    return f;
  }
  QString v = Entry(DateScriptText(GetLocDateFile(site, lang)), QStringLiteral("dateFormat:"), u',');
  v.remove(u'\'');
  v.remove(u'"');
  return v.trimmed();
}

QString ReadLocTextClose(const TZvSite& site, const QString& lang) { return Caption(site, lang, "closeText:"); }
QString ReadLocTextPrevious(const TZvSite& site, const QString& lang) { return Caption(site, lang, "prevText:"); }
QString ReadLocTextNext(const TZvSite& site, const QString& lang) { return Caption(site, lang, "nextText:"); }
QString ReadLocTextToday(const TZvSite& site, const QString& lang) { return Caption(site, lang, "currentText:"); }

bool ReadLocShowMonthAfterYear(const TZvSite& site, const QString& lang) {
  // A script without this entry counts as false.
  return Entry(DateScriptText(GetLocDateFile(site, lang)), QStringLiteral("showMonthAfterYear:"), u',')
             .trimmed()
             .toLower() == QLatin1String("true");
}

// Changed files are noticed without this call; it drops the held texts, and the next request loads
// its file again.
void ClearLocDateCache() {
  QMutexLocker lock(&gCacheLock);
  gCache.clear();
}
