/*
 * Holds the settings frame's page table and the text and font decisions that need no widget. The
 * lookups go from an activation Tag to a side button and between button and page names, while the
 * caption functions cut or patch translated texts by searching for "&", blanks or fixed words, so
 * their results depend on how the translations are worded. The font check reads a theme's style
 * store, reduces family names to comparable keys and looks them up among system fonts and the
 * packages of a folder. Apart from tables built once on first use, nothing is kept between calls.
 */
#include "uzvSettingsFrameLogic.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include "sDVFiles.h"
#include "sDVGettext.h"

const QList<TZvSettingsPageRow>& SettingsPageTable() {
  // Row order is the menu order, not the page order: the first row opens page 5. Index uses each
  // value from 0 to 12 once, and a new row also needs kSettingsPageCount raised, since
  // SettingsPageFromStored clamps with it. Nonzero Tags must stay unique because the lookup by Tag
  // stops at the first match.
  static const QList<TZvSettingsPageRow> table = {
      {"dvlCookiesPrivacy", ZvTrNoop("Cookies && Privacy"), "cookie-outline", "tabCookiesPrivacy",
       ZvTrNoop("Users personal data consent"), 5, 8, -1},
      {"dvliServ", ZvTrNoop("i-Services"), "language-php", "tabiServ", ZvTrNoop("Add dynamic content to your website"),
       4, 2, 25},
      {"dvlML", ZvTrNoop("Languages"), "web", "tabML", ZvTrNoop("Languages of your website"), 8, 4, 19},
      {"dvlSearchEngine", ZvTrNoop("Search field"), "magnify", "tabSearchEngine",
       ZvTrNoop("Configure the search engine of your website"), 0, 3, 13},
      {"dvlSiteNavigation", ZvTrNoop("Website Navigation"), "compass-outline", "tabSiteNavigation",
       ZvTrNoop("Site Navigation"), 10, 12, -1},
      {"dvlSmartPhone", ZvTrNoop("Smartphone"), "cellphone", "tabSmartphone", ZvTrNoop("Smartphone"), 11, 0, -1},
      {"dvlSubscribe", ZvTrNoop("Email popup"), "card-account-mail", "tabSubscribe",
       ZvTrNoop("Email subscription popup"), 12, 0, -1},
      {"dvlAdvertising", ZvTrNoop("Advertising"), "google-ads", "tabAdvertising", ZvTrNoop("Advertising"), 1, 5, 33},
      {"dvlGoogle", ZvTrNoop("Google Services"), "google", "tabGoogle",
       ZvTrNoop("Use the Google Services on your website"), 2, 6, 32},
      {"dvlRSS", "Sitemap && RSS", "rss-box", "tabRSS", "Sitemap & RSS", 3, 7, -1},
      {"dvlRobotsHtaccess", ZvTrNoop("Errors && Rules"), "alert-outline", "tabRobotsHtaccess",
       ZvTrNoop("Specific rules & Custom error pages of your website"), 9, 10, -1},
      {"dvlHTML", ZvTrNoop("Security && HTML"), "security", "tabHTML", ZvTrNoop("Security & HTML settings"), 6, 9, 18},
      {"dvlZarvoSettings", ZvTrNoop("Zarvo interface"), "cog-outline", "tabZarvoSettings", ZvTrNoop("Zarvo's settings"),
       7, 11, 38},
  };
  return table;
}

QString SettingsButtonForTag(int Tag) {
  // Tag 0 marks rows that no Tag selects. Without this test, a request for 0 would match the first
  // of them, the Smartphone row.
  if (Tag <= 0) return QString();
  for (const TZvSettingsPageRow& row : SettingsPageTable())
    if (row.Tag == Tag) return QString::fromLatin1(row.Button);
  return QString();
}

namespace {

// The search ignores letter case and finds the text anywhere, not just at the start; the
// replacement is inserted exactly as given. A name without the text comes back unchanged.
QString ReplaceFirst(QString name, const QString& from, const QString& to) {
  const qsizetype i = name.indexOf(from, 0, Qt::CaseInsensitive);
  if (i >= 0) name.replace(i, from.size(), to);
  return name;
}

} // namespace

QString SettingsSheetOfButton(const QString& button) {
  return ReplaceFirst(button, QStringLiteral("dvl"), QStringLiteral("tab"));
}

QString SettingsButtonOfSheet(const QString& sheet) {
  return ReplaceFirst(sheet, QStringLiteral("tab"), QStringLiteral("dvl"));
}

int SettingsPageFromStored(int stored) { return qBound(0, stored, kSettingsPageCount - 1); }

QString RssButtonCaption(const QString& uiLang) {
  if (uiLang == QLatin1String("es")) return QStringLiteral("Sitemap y RSS");
  if (uiLang == QLatin1String("it") || uiLang == QLatin1String("pt")) return QStringLiteral("Sitemap e RSS");
  return QStringLiteral("Sitemap && RSS");
}

QString RssPageCaption(const QString& buttonCaption) {
  QString caption = buttonCaption;
  // Turns the button's escaped "&&" into the single "&" a page title shows. The Spanish, Italian
  // and Portuguese captions have no "&" and pass through as they are.
  const qsizetype i = caption.indexOf(u'&');
  if (i >= 0) caption.remove(i, 1);
  return caption;
}

QString SettingsTitleForLanguage(const QString& pageCaption, const QString& uiLang) {
  QString by;
  if (uiLang == QLatin1String("es"))
    by = QStringLiteral(" y ");
  else if (uiLang == QLatin1String("it") || uiLang == QLatin1String("pt"))
    by = QStringLiteral(" e ");
  if (by.isEmpty()) return pageCaption;
  return ReplaceFirst(pageCaption, QStringLiteral(" & "), by);
}

// "Errors && Rules" leaves "& Rules" after the first "&"; dropping the second and trimming gives
// "Rules". A translation without "&", such as "Errores y reglas", loses its first two words and
// gives "reglas". With fewer than two blanks the result is empty.
QString MobileNavHeading(const QString& errorsAndRules) {
  const qsizetype amp = errorsAndRules.indexOf(u'&');
  if (amp >= 0) {
    QString rest = errorsAndRules.mid(amp + 1);
    const qsizetype next = rest.indexOf(u'&');
    if (next >= 0) rest.remove(next, 1);
    return rest.trimmed();
  }
  const auto afterBlank = [](const QString& s) {
    const qsizetype blank = s.indexOf(u' ');
    return blank >= 0 ? s.mid(blank + 1) : QString();
  };
  return afterBlank(afterBlank(errorsAndRules)).trimmed();
}

QString BrowserNavbarColorCaption(const QString& statusBarOnSafari, const QString& browsers,
                                  const QString& translatedAnd) {
  QString list = browsers;
  // The conjunction is translated in the browser list before the list goes into the label, so an "
  // and " in the label's own text is left alone.
  list.replace(QStringLiteral(" and "), u' ' + translatedAnd + u' ');
  return ReplaceFirst(statusBarOnSafari, QStringLiteral("Safari"), list);
}

namespace {

// Letters and digits only, in lower case: "Open Sans", "open-sans" and "OpenSans" compare equal.
QString FontKey(const QString& name) {
  QString key;
  for (const QChar c : name)
    if (c.isLetterOrNumber()) key += c.toLower();
  return key;
}

// Families a browser has without any font service: the generic families and the fonts that
// come with the common desktop and phone systems.
const QSet<QString>& LocalFontKeys() {
  // The names are stored as keys because the lookup uses keys too: "-apple-system" is held as
  // "applesystem". The set is filled once, on the first call.
  static const QSet<QString> keys = [] {
    QSet<QString> s;
    for (const char* name :
         {"serif", "sans-serif", "monospace", "cursive", "fantasy", "system-ui", "ui-serif", "ui-sans-serif",
          "ui-monospace", "ui-rounded", "emoji", "math", "fangsong", "-apple-system", "BlinkMacSystemFont", "Arial",
          "Arial Black", "Helvetica", "Helvetica Neue", "Verdana", "Tahoma", "Trebuchet MS", "Times", "Times New Roman",
          "Georgia", "Garamond", "Courier", "Courier New", "Lucida Console", "Lucida Sans Unicode", "Lucida Grande",
          "Palatino", "Palatino Linotype", "Book Antiqua", "Segoe UI", "Impact", "Comic Sans MS", "Calibri", "Cambria",
          "Consolas", "Candara", "Geneva", "Monaco", "Optima", "Futura", "Gill Sans", "Roboto", "Ubuntu",
          "Cantarell", "DejaVu Sans", "Liberation Sans", "Noto Sans"})
      s.insert(FontKey(QString::fromLatin1(name)));
    return s;
  }();
  return keys;
}

} // namespace

bool UsesOnlineWebFont(const QString& cssIniFile, const QString& fontsFolder) {
  QString text;
  try {
    // A missing or unreadable style store counts as using no online font; the exception from
    // loading does not reach the caller.
    if (!QFileInfo(cssIniFile).isFile()) return false;
    text = LoadTextFileAuto(cssIniFile);
  } catch (const std::exception&) {
    return false;
  }
  static const QRegularExpression line(QStringLiteral("font-family=([^\\r\\n]*)"),
                                       QRegularExpression::CaseInsensitiveOption);
  QStringList families;
  for (auto it = line.globalMatch(text); it.hasNext();) {
    const QString value = it.next().captured(1).trimmed();
    if (value.isEmpty() || value.compare(QLatin1String("inherit"), Qt::CaseInsensitive) == 0 ||
        value.contains(QLatin1String(".zip"), Qt::CaseInsensitive))
      continue;
    QString family = value;
    // Quotes go before the cut at the comma, so a value of "Open Sans", Arial yields Open Sans.
    // Only this first choice is checked; the fallback families after it do not matter.
    family.remove(u'"').remove(u'\'');
    family = family.section(u',', 0, 0).trimmed();
    if (!family.isEmpty()) families.append(family);
  }
  if (families.isEmpty()) return false;
  QSet<QString> packages;
  QStringList zips = QDir(fontsFolder).entryList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name);
  // Only the last suffix is cut off, so "open-sans.zip" gives the key "opensans" and covers the
  // family "Open Sans".
  for (const QString& zip : zips) packages.insert(FontKey(QFileInfo(zip).completeBaseName()));
  for (const QString& family : families) {
    const QString key = FontKey(family);
    // One family found in neither set settles the answer. If the fonts folder does not exist the
    // package set is empty, and each family that is not a system font counts as online.
    if (!LocalFontKeys().contains(key) && !packages.contains(key)) return true;
  }
  return false;
}
