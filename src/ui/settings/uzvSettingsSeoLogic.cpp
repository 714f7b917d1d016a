/*
 * Turns what is typed or translated for the search, sitemap and Google pages into values to store
 * and captions to show. Typed text is handled in one of three ways: replaced by a default,
 * filtered down to permitted characters, or refused with nullopt, which callers must tell apart
 * from an accepted empty value. The caption functions edit translated sentences by position, so
 * the order of their replacements matters. Help addresses come from the program settings, with a
 * built-in default.
 */
#include "uzvSettingsSeoLogic.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include "sDVIniFile.h"

namespace {

void ReplaceFirstIn(QString& s, const QString& from, const QString& to) {
  const qsizetype i = s.indexOf(from);
  if (i >= 0) s.replace(i, from.size(), to);
}

// Plain ASCII ranges, because QChar's own letter test would also let accented and non-Latin
// letters into a code.
bool IsCodeChar(QChar c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
}

} // namespace

int SearchMaxResultsOf(bool limited, const QString& text) {
  if (!limited) return -1;
  bool ok = false;
  // Text that is no number, or one too large for int, falls back to 12; " 30 " gives 30.
  const int n = text.trimmed().toInt(&ok);
  return ok ? n : 12;
}

QString SearchEventCaption(const QString& format, const QString& search, const QString& service) {
  QString s = format;
  qsizetype at = s.indexOf(QStringLiteral("%s"));
  if (at < 0) return s;
  s.replace(at, 2, search);
  // The search resumes behind the inserted text, so a "%s" inside search is not taken for the
  // second placeholder.
  at = s.indexOf(QStringLiteral("%s"), at + search.size());
  if (at >= 0) s.replace(at, 2, service);
  return s;
}

QString SearchEventNote(const QString& sentence, const QString& security, const QString& pageName) {
  const qsizetype open = sentence.indexOf(u'(');
  const qsizetype close = sentence.indexOf(u')', open + 1);
  if (open < 0 || close < 0) return QString();
  QString note = sentence.mid(open, close - open + 1);
  // This must come before the link is inserted, whose own tags contain ">".
  ReplaceFirstIn(note, QStringLiteral(">"), QStringLiteral("›"));
  if (!security.isEmpty())
    note.replace(security, QStringLiteral("<a:dummy>") + pageName + QStringLiteral("</a>"));
  return note;
}

std::optional<int> SitemapMinSizeOf(const QString& text) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
  // The pattern refuses signs and inner text that is not a digit; the ok test below then catches
  // numbers too large for int, such as "99999999999".
  if (!digits.match(text).hasMatch()) return std::nullopt;
  bool ok = false;
  const int n = text.toInt(&ok);
  if (!ok) return std::nullopt;
  return n;
}

// 'Open <i>A > B</i> first. Then wait.' becomes 'Open "<i>A › B</i>" first.' The cut falls at the
// first dot of any kind, so a dot inside an abbreviation or number would end the text early.
QString RssNoteFirstSentence(const QString& text) {
  QString s = text;
  ReplaceFirstIn(s, QStringLiteral(". "), QStringLiteral(".<br>"));
  ReplaceFirstIn(s, QStringLiteral("<i>"), QStringLiteral("\"<i>"));
  ReplaceFirstIn(s, QStringLiteral("</i>"), QStringLiteral("</i>\""));
  const qsizetype dot = s.indexOf(u'.');
  if (dot >= 0) s.truncate(dot);
  s += u'.';
  s.replace(QStringLiteral(" > "), QStringLiteral(" › "));
  return s;
}

QString SitemapFilterHeading(const QString& heading, const QString& uiLang) {
  if (uiLang == QLatin1String("es")) return heading;
  const qsizetype blank = heading.indexOf(u' ');
  return (blank >= 0 ? heading.left(blank) : heading) + u':';
}

QString AnalyticsCodeOf(const QString& text) {
  QString code;
  for (const QChar c : text)
    if (IsCodeChar(c)) code += c;
  return code;
}

std::optional<QString> GoogleVerificationValue(int method, const QString& text) {
  QString value = text.trimmed();
  if (value.isEmpty()) return value;
  if (method == zvVerifMetaTag) {
    // Done before matching, since the pattern accepts double quotes only. Its values exclude
    // quotes and angle brackets, so a second element cannot follow inside one.
    value.replace(u'\'', u'"');
    // One element: the two accepted openings, further quoted attributes, no markup inside.
    static const QRegularExpression tag(QStringLiteral(
        "^<meta name=\"(?:verify-v1|google-site-verification)\" content=\"[^\"<>]*\""
        "(?:\\s+[A-Za-z_:][-A-Za-z0-9_:.]*=\"[^\"<>]*\")*\\s*/?>$"));
    if (!tag.match(value).hasMatch()) return std::nullopt;
    return value;
  }
  if (method == zvVerifHtmlFile) {
    value = value.toLower();
    static const QRegularExpression name(QStringLiteral("^google[a-z0-9_-]+\\.html$"));
    // "google" and ".html" take 11 characters, so at least 9 must stand between them.
    if (value.size() < 20 || !name.match(value).hasMatch()) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

QString GoogleMethodButtonCaption(const QString& clickHere, const QString& itemText) {
  QString item = itemText;
  if (!item.isEmpty()) item[0] = item[0].toLower();
  return clickHere + item;
}

QString GoogleIPAnonymizationHelpURL(const QString& uiLang) {
  QUrl url(SettingsIni().ReadString(kGeneralSection, QStringLiteral("GoogleIPAnonymizationHelpURL"),
                                    QStringLiteral("https://support.google.com/analytics/answer/2763052")));
  QUrlQuery query(url);
  // An "hl" already in the configured address is removed first, so the language appears once;
  // other parameters stay.
  query.removeAllQueryItems(QStringLiteral("hl"));
  query.addQueryItem(QStringLiteral("hl"), QString::fromLatin1(QUrl::toPercentEncoding(uiLang)));
  url.setQuery(query);
  return url.toString(QUrl::FullyEncoded);
}

QString GoogleMapsApiKeyHelpURL() {
  return SettingsIni().ReadString(
      kGeneralSection, QStringLiteral("GoogleMapsApiKeyHelpURL"),
      QStringLiteral("https://developers.google.com/maps/documentation/javascript/get-api-key"));
}

QString GoogleAccountURL() {
  return SettingsIni().ReadString(kGeneralSection, QStringLiteral("GoogleAccountURL"),
                                  QStringLiteral("https://accounts.google.com/signup"));
}
