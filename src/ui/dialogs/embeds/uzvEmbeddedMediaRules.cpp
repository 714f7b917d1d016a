/*
 * Turns what a user pastes or types for embedded media into the form that is stored, and back into
 * the form shown where the two differ. Links are parsed strictly, matched against host names read
 * from the settings and rebuilt; pasted TikTok code is taken apart and written anew from permitted
 * elements and attributes. The Lottie functions form a chain: addresses are drawn from a catalogue
 * page or the recent file, filtered line by line, and made into the page of the picker. The
 * functions keep no state between calls, apart from fixed patterns and lists, so the rest of the
 * program may call them in any order.
 */
#include "uzvEmbeddedMediaRules.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include "sDVFiles.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVNames.h"
#include "uzvEmbedObjects.h"
#include "uzvFolders.h"

namespace {

// The setting is read anew on each call. Lower case and trimming let the result be compared
// directly with the lower-cased host of a link.
QString Host(const char* key, const char* def) {
  return SettingsIni().ReadString(QStringLiteral("Embeds"), QLatin1String(key), QLatin1String(def)).trimmed().toLower();
}

QString YouTubeHost() { return Host("YouTubeHost", "www.youtube.com"); }
QString YouTubeShortHost() { return Host("YouTubeShortHost", "youtu.be"); }
QString BareHost(const QString& host) { return host.startsWith(QLatin1String("www.")) ? host.mid(4) : host; }

// A web address of the text, or an invalid one.
QUrl WebUrl(const QString& text) {
  // Strict mode refuses a malformed address instead of mending it. Callers can test the result
  // with isEmpty, because every refusal gives an empty QUrl.
  QUrl url(text.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
    return QUrl();
  return url;
}

// The query without the items of that key and value.
void DropQueryItem(QUrl& url, const QString& key, const QString& value) {
  if (!url.hasQuery()) return;
  QUrlQuery query(url);
  // Items are read and written back fully encoded, so that percent escapes in the kept ones are
  // not decoded on the way.
  const auto items = query.queryItems(QUrl::FullyEncoded);
  QUrlQuery kept;
  for (const auto& [k, v] : items)
    if (!(k == key && v == value)) kept.addQueryItem(k, v);
  // A null string removes the query together with its question mark; an empty query would leave
  // the mark at the end.
  if (kept.isEmpty())
    url.setQuery(QString());
  else
    url.setQuery(kept.toString(QUrl::FullyEncoded), QUrl::StrictMode);
}

// Drops the first "px" in any case and trims: "400 PX" gives "400" with isNumber true. Empty text,
// decimals and values beyond the int range give false, so callers convert only after testing the
// flag.
QString ToNumberText(const QString& typed, bool& isNumber) {
  QString t = typed;
  const qsizetype px = t.indexOf(QLatin1String("px"), 0, Qt::CaseInsensitive);
  if (px >= 0) t.remove(px, 2);
  t = t.trimmed();
  isNumber = false;
  if (!t.isEmpty()) t.toInt(&isNumber);
  return t;
}

} // namespace

// ---------------------------------------------------------------- video links

QString NormalizeYouTubeURL(const QString& text) {
  QUrl url = WebUrl(text);
  if (url.isEmpty()) return {};
  const QString host = url.host().toLower();
  const QString main = YouTubeHost(), bare = BareHost(main);
  const QString path = url.path();
  QUrl result;
  if (host == YouTubeShortHost()) {
    const QString id = path.mid(1);
    // A further slash means the path is not a lone video id.
    if (id.isEmpty() || id.contains(u'/')) return {};
    result = url;
    result.setHost(main);
    result.setPath(QStringLiteral("/embed/") + id);
  } else if (host == main || host == bare || host == QStringLiteral("m.") + bare) {
    if (path.startsWith(QLatin1String("/shorts/"))) {
      // 8 is the length of "/shorts/".
      const QString id = path.mid(8);
      if (id.isEmpty() || id.contains(u'/')) return {};
      result = url;
      result.setPath(QStringLiteral("/embed/") + id);
      DropQueryItem(result, QStringLiteral("feature"), QStringLiteral("share"));
    } else if ((path == QLatin1String("/watch") && url.hasQuery()) ||
               (path.startsWith(QLatin1String("/embed/")) && path.size() > 7)) {
      result = url;
    } else {
      return {};
    }
    result.setHost(main);
  } else {
    return {};
  }
  // Whatever form was accepted, the result is https without port or user name; the rest of the
  // query and the fragment stay.
  result.setScheme(QStringLiteral("https"));
  result.setPort(-1);
  result.setUserInfo(QString());
  DropQueryItem(result, QStringLiteral("feature"), QStringLiteral("player_embedded"));
  return result.toString(QUrl::FullyEncoded);
}

bool IsYouTubeShortsLink(const QString& text) {
  // To be asked of the link as typed, since NormalizeYouTubeURL replaces /shorts/ with /embed/.
  // Text that is no web address has an empty host and path here and gives false.
  const QUrl url = WebUrl(text);
  const QString host = url.host().toLower(), bare = BareHost(YouTubeHost());
  return (host == bare || host == YouTubeHost() || host == QStringLiteral("m.") + bare) &&
         url.path().startsWith(QLatin1String("/shorts/"));
}

QString NormalizeVimeoURL(const QString& text) {
  QString link = text;
  const QString marker = QStringLiteral("<iframe src=\"");
  const qsizetype at = text.indexOf(marker);
  if (at >= 0) {
    const qsizetype q = text.indexOf(u'?', at + marker.size());
    if (q >= 0) link = text.mid(at + marker.size(), q - at - marker.size());
  }
  const QUrl url = WebUrl(link);
  // Refuses an address with no path or with "/" alone, which names no video.
  if (url.isEmpty() || url.path().size() < 2) return {};
  const QString host = url.host().toLower();
  const QString player = Host("VimeoPlayerHost", "player.vimeo.com");
  const QString site = BareHost(Host("VimeoHost", "vimeo.com"));
  QUrl result = url;
  result.setScheme(QStringLiteral("https"));
  result.setPort(-1);
  result.setUserInfo(QString());
  if (host == player) {
    result.setHost(player);
  } else if (host == site || host == QStringLiteral("www.") + site) {
    result.setHost(player);
    result.setPath(QStringLiteral("/video") + url.path());
  } else {
    return {};
  }
  return result.toString(QUrl::FullyEncoded);
}

QString TweetHomeAddress(bool secure) {
  // The closing slash matters to NormalizeTweetURL: with it, a longer host that merely begins with
  // the same letters does not match.
  return (secure ? QStringLiteral("https://") : QStringLiteral("http://")) + Host("TwitterHost", "twitter.com") + u'/';
}

QString NormalizeTweetURL(const QString& text) {
  // In pasted embed code the address is the quoted text around the first "/status/": the nearest
  // quote before it and the next one after. Text without such an address comes back trimmed but
  // otherwise unchecked, so a result is no proof of a tweet link.
  const QString trimmed = text.trimmed();
  const qsizetype status = text.indexOf(QLatin1String("/status/"));
  if (status > 0) {
    const qsizetype quote = text.lastIndexOf(u'"', status);
    if (quote >= 0) {
      const QString rest = text.mid(quote + 1);
      const qsizetype end = rest.indexOf(u'"');
      if (rest.startsWith(TweetHomeAddress(true)) && end >= 0) return rest.left(end);
    }
  }
  return trimmed;
}

QString StoredVideoHeight(const QString& text) {
  // The percentage is height over width: 16:9 gives 9 / 16 = 56.25%, and 9:16 gives 177.77%, cut
  // off rather than rounded. Other text is returned as typed, with its spaces.
  const QString h = text.trimmed();
  if (h == QLatin1String("16:9")) return QStringLiteral("56.25%");
  if (h == QLatin1String("4:3")) return QStringLiteral("75%");
  if (h == QLatin1String("9:16")) return QStringLiteral("177.77%");
  if (h == QLatin1String("3:4")) return QStringLiteral("133.33%");
  return text;
}

QString ShownVideoHeight(const QString& stored) {
  // The reverse of StoredVideoHeight, by exact comparison. Both must hold the same strings, or a
  // stored ratio would be shown as a bare percentage.
  if (stored == QLatin1String("56.25%")) return QStringLiteral("16:9");
  if (stored == QLatin1String("75%")) return QStringLiteral("4:3");
  if (stored == QLatin1String("177.77%")) return QStringLiteral("9:16");
  if (stored == QLatin1String("133.33%")) return QStringLiteral("3:4");
  return stored;
}

// ---------------------------------------------------------------- tweets

QString TweetsWidthValue(const QString& typed) {
  bool number = false;
  const QString t = ToNumberText(typed, number);
  if (t.isEmpty()) return {};
  if (!number) return QStringLiteral("520");
  // Keeps the width within 180 to 520: "100px" gives "180" and "900" gives "520". Empty stays
  // empty, while text that is no number gives the maximum.
  return QString::number(qBound(180, t.toInt(), 520));
}

QString TweetsHeightValue(const QString& typed) {
  bool number = false;
  const QString t = ToNumberText(typed, number);
  // Unlike the width, text that is no number counts as no height, and there is only a lower limit:
  // "150" gives "200", "900" stays.
  if (t.isEmpty() || !number) return {};
  return QString::number(qMax(200, t.toInt()));
}

// ---------------------------------------------------------------- TikTok

namespace {

// Left open after the class so that more attributes can follow. CleanTikTokCode compares both its
// input and its output with this text, so class has to be the first attribute, in double quotes.
const QString kTikTokStart = QStringLiteral("<blockquote class=\"tiktok-embed\"");

// The comparison is case-sensitive, so the name must arrive in lower case.
bool AllowedTikTokElement(const QString& name) {
  static const QStringList kAllowed = {
      QStringLiteral("blockquote"), QStringLiteral("section"), QStringLiteral("a"), QStringLiteral("p"),
      QStringLiteral("span"),       QStringLiteral("strong"),  QStringLiteral("b"), QStringLiteral("i"),
      QStringLiteral("em"),         QStringLiteral("br")};
  return kAllowed.contains(name);
}

// The attributes of a kept element, rebuilt with escaped values.
QString TikTokAttributes(const QString& source) {
  // Captures a name and, if there is one, a value in double quotes, in single quotes or bare.
  static const QRegularExpression kAttr(
      QStringLiteral(R"re(([A-Za-z_:][-A-Za-z0-9_:.]*)(?:\s*=\s*("[^"]*"|'[^']*'|[^\s"'=<>`]+))?)re"));
  static const QStringList kKept = {QStringLiteral("class"), QStringLiteral("cite"),  QStringLiteral("data-video-id"),
                                    QStringLiteral("style"), QStringLiteral("title"), QStringLiteral("target"),
                                    QStringLiteral("href")};
  QString out;
  for (auto it = kAttr.globalMatch(source); it.hasNext();) {
    const auto m = it.next();
    const QString name = m.captured(1).toLower();
    if (!kKept.contains(name)) continue;
    QString value = m.captured(2);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')) value = value.mid(1, value.size() - 2);
    // Decoded here and escaped again on output, so "&amp;" does not turn into "&amp;amp;", and the
    // tests below see the plain value.
    value = HtmlDecodeEntities(value);
    if (name == QLatin1String("href") || name == QLatin1String("cite")) {
      const QString scheme = QUrl(value.trimmed()).scheme().toLower();
      // An address without a scheme, such as a relative one, is dropped too.
      if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) continue;
    }
    if (name == QLatin1String("style") && value.contains(QLatin1String("url("), Qt::CaseInsensitive)) continue;
    out += u' ' + name + QStringLiteral("=\"") + HtmlEscape(value) + u'"';
  }
  return out;
}

// Text between tags, escaped where it could open markup.
QString TikTokText(const QString& text) {
  // Ampersands stay as they are, because the text is already HTML and its entities would be
  // escaped twice.
  QString t = text;
  return t.replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
}

} // namespace

TZvTikTokPaste CleanTikTokCode(const QString& text, QString& code) {
  // Emptied first, so code holds something only when Ok is returned.
  code.clear();
  if (!text.contains(kTikTokStart)) return TZvTikTokPaste::NoCode;
  QString s = text;
  // Evens out the spacing, as the comparisons of start and end below are literal: "</blockquote >"
  // would not pass as the end otherwise.
  s.replace(QLatin1String("> <"), QLatin1String("><"));
  s.replace(QLatin1String(" >"), QLatin1String(">"));
  s.remove(QLatin1String("\r\n"));
  // Scripts go with their content (also unterminated ones, to the end).
  static const QRegularExpression kScript(
      QStringLiteral("<script\\b.*?(</script\\s*>|$)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  s.remove(kScript);
  s = s.trimmed();
  // Tested after the scripts are gone, since embed code may carry one behind its closing
  // blockquote tag.
  if (!s.startsWith(kTikTokStart) || !s.endsWith(QLatin1String("</blockquote>"))) return TZvTikTokPaste::Invalid;

  // Quoted values are matched whole, so a ">" inside one does not end the tag. A comment matches
  // the second branch and leaves the name empty. A "<" that opens no tag remains text and is
  // escaped.
  static const QRegularExpression kTag(
      QStringLiteral(R"re(<(/?)([A-Za-z][A-Za-z0-9-]*)((?:"[^"]*"|'[^']*'|[^'">])*)>|<!--.*?-->)re"),
      QRegularExpression::DotMatchesEverythingOption);
  QString out;
  qsizetype pos = 0;
  int depth = 0;
  for (auto it = kTag.globalMatch(s); it.hasNext();) {
    const auto m = it.next();
    out += TikTokText(s.mid(pos, m.capturedStart() - pos));
    pos = m.capturedEnd();
    const QString name = m.captured(2).toLower();
    // Just the tag is skipped, not what it encloses: "<div>x</div>" leaves "x".
    if (name.isEmpty() || !AllowedTikTokElement(name)) continue; // comments and other elements go
    const bool closing = !m.captured(1).isEmpty();
    if (name == QLatin1String("blockquote")) depth += closing ? -1 : 1;
    if (closing) {
      // A br element has no closing tag in HTML.
      if (name != QLatin1String("br")) out += QStringLiteral("</") + name + u'>';
    } else {
      out += u'<' + name + TikTokAttributes(m.captured(3)) + u'>';
    }
  }
  out += TikTokText(s.mid(pos));
  // The rebuilt code is tested again, because dropped tags and attributes can change its
  // beginning. A depth other than zero means that opening and closing blockquotes differ in
  // number.
  if (depth != 0 || !out.startsWith(kTikTokStart) || !out.endsWith(QLatin1String("</blockquote>")))
    return TZvTikTokPaste::Invalid;
  code = out;
  return TZvTikTokPaste::Ok;
}

QString TikTokAccount(const QString& code) {
  // Takes what follows the first "/@" up to the next double quote, or to the end of the text when
  // there is none. Code without "/@" gives a lone "@".
  const qsizetype at = code.indexOf(QLatin1String("/@"));
  if (at < 0) return QStringLiteral("@");
  const qsizetype quote = code.indexOf(u'"', at + 2);
  return u'@' + code.mid(at + 2, quote < 0 ? -1 : quote - at - 2);
}

// ---------------------------------------------------------------- Lottie

bool IsLottieAddressText(const QString& text) {
  // Only https counts, and the extension must end the text, so an address with a query after
  // ".json" is refused.
  const QString t = text.trimmed().toLower();
  return t.startsWith(QLatin1String("https://")) && t.size() > 8 &&
         (t.endsWith(QLatin1String(".json")) || t.endsWith(QLatin1String(".lottie")));
}

bool ClipboardHoldsLottieAddress(const QString& text) {
  // Looser than IsLottieAddressText about the scheme, but the text is not trimmed, so a space at
  // the end makes it fail. The search for "lottie" chiefly concerns .json addresses, as a
  // lower-case ".lottie" ending already contains it.
  return (text.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) ||
          text.endsWith(QLatin1String(".lottie"), Qt::CaseInsensitive)) &&
         text.contains(QLatin1String("lottie"));
}

QString LottieRecentFile() { return DataDir() + QStringLiteral("lottie.ini"); }

QString ReadLottieRecent(const QString& fileName) {
  if (!QFileInfo::exists(fileName)) return DefaultLottieURL();
  QByteArray bytes = LoadFileBytes(fileName);
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  return QString::fromUtf8(bytes);
}

QString LottieRecentWithAddress(const QString& content, const QString& address) {
  // The newest address goes on top, on a line of its own. One already present leaves the content
  // unchanged and does not move up.
  if (content.isEmpty()) return address;
  if (content.contains(address)) return content;
  return address + QStringLiteral("\r\n") + content;
}

bool AddLottieRecent(const QString& fileName, const QString& address) {
  const QString old = ReadLottieRecent(fileName);
  const QString now = LottieRecentWithAddress(old, address);
  // The file test is needed: when the file is missing, old holds the default addresses, and an
  // address among them changes nothing although the file has still to be written.
  if (now == old && QFileInfo::exists(fileName)) return true;
  return SaveTextFileUTF8(fileName, now, false);
}

QString LottieSourcesFromHtml(const QString& html) {
  const QString marker = QStringLiteral("\"lottieSource\":\"");
  QString result;
  qsizetype from = 0;
  while (true) {
    const qsizetype at = html.indexOf(marker, from);
    if (at < 0) break;
    const qsizetype start = at + marker.size();
    const qsizetype end = html.indexOf(u'"', start);
    // A missing closing quote gives -1, and the scan stops there.
    if (end <= start) break;
    QString value = html.mid(start, end - start);
    from = end + 1;
    value.replace(QLatin1String("\\/"), QLatin1String("/"));
    value.replace(QLatin1String("\\u002F"), QLatin1String("/"), Qt::CaseInsensitive);
    // IsLottieAddressText would also accept .json, hence the separate test of the ending.
    if (value.endsWith(QLatin1String(".lottie"), Qt::CaseInsensitive) && IsLottieAddressText(value) &&
        QUrl(value, QUrl::StrictMode).isValid())
      result += value + QStringLiteral("\r\n");
  }
  return result;
}

QStringList LottiePageAddresses(const QString& list) {
  QStringList out;
  // Splitting at runs of CR and LF accepts either line ending and skips blank lines. Lines that
  // are not usable addresses are left out without notice.
  for (const QString& line : list.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
    const QString a = line.trimmed();
    if (IsLottieAddressText(a) && QUrl(a, QUrl::StrictMode).isValid() && !a.contains(u'"') && !a.contains(u'<'))
      out << a;
  }
  return out;
}

QString MakeLottieFilesPage(const QString& list, const QString& playerScript) {
  // In the page, selectAnim moves the selection frame to the clicked entry and reports its href
  // through an alert, which is how the choice reaches the program. It returns false so that the
  // browser does not follow the link.
  QString page =
      QStringLiteral("<html><head><meta charset=\"utf-8\"><script src=\"") + HtmlEscape(playerScript) +
      QStringLiteral(
          "\" type=\"module\"></script><style>body{ background-color:#f0f0f0 }.lp{ margin: 4px; padding:4px; "
          "border-radius: 8px; background-color: lightgrey; width:100px; height:100px; border:solid 1px transparent; "
          "box-shadow: rgba(0, 0, 0, 0.06) 0px 3px 8px 0px}@media(min-width:480px){ .lp {width:150px; height:150px} "
          "}@media(min-width:600px){ .lp {width:200px; height:200px} }@media(min-width:800px){ .lp {width:300px; "
          "height:300px} }.lp-select{border:solid 2px blue; padding: 2px;}</style><script>function selectAnim(e){var "
          "els=document.getElementsByClassName(\"lp-select\");if(els[0])els[0].classList.remove(\"lp-select\");"
          "e.classList.add(\"lp-select\");alert(e.getAttribute(\"href\"));return(false);}</script></head><body><div "
          "style=\"display:flex;justify-content:center;flex-wrap:wrap;text-align:center;\">");
  for (const QString& a : LottiePageAddresses(list)) {
    // Escaped for use in attributes. The browser undoes this when the script reads href, so the
    // alert gives the address as it stands in the list.
    const QString e = HtmlEscape(a);
    page += QStringLiteral("<a href=\"") + e + QStringLiteral("\" class=\"lp\" onclick=\"return selectAnim(this);\">") +
            QStringLiteral("<dotlottie-player src=\"") + e +
            QStringLiteral("\" speed=\"1\" loop autoplay></dotlottie-player>") + QStringLiteral("</a><br>");
  }
  return page + QStringLiteral("</div></body></html>");
}

// ---------------------------------------------------------------- map

namespace {

QString CoordinateText(const QString& text) {
  bool ok = false;
  text.trimmed().toDouble(&ok); // "." as decimal point (C locale)
  // Text that reads as a number is returned exactly as typed; empty or other text becomes "0.0".
  return text.trimmed().isEmpty() || !ok ? QStringLiteral("0.0") : text;
}

} // namespace

QString MapPairAfterEdit(const QString& editText, bool latitude, const QString& storedPair, QString& shownText) {
  // A whole pair may be pasted into either field, and the half belonging to that field is taken.
  // With "1.0,2.0" stored, "48.85,2.35" in the latitude field shows "48.85" and gives "48.85,2.0";
  // in the longitude field it shows "2.35" and gives "1.0,2.35".
  shownText = editText;
  const qsizetype comma = editText.indexOf(u',');
  if (comma >= 0) shownText = latitude ? editText.left(comma) : editText.mid(comma + 1);
  shownText = CoordinateText(shownText);
  const qsizetype storedComma = storedPair.indexOf(u',');
  // A stored text without a comma counts as a latitude with an empty longitude.
  const QString lat = storedComma >= 0 ? storedPair.left(storedComma) : storedPair;
  const QString lng = storedComma >= 0 ? storedPair.mid(storedComma + 1) : QString();
  return latitude ? QString(shownText + u',' + lng) : QString(lat + u',' + shownText);
}

QChar MapCoordinateKey(QChar key, const QString& text, int caret, QChar decimalSeparator) {
  if (key.isDigit() && key.unicode() < 128) return key;
  if (key == u'.') return text.contains(u'.') ? QChar() : key;
  if (key == u'-') return !text.contains(u'-') && caret == 0 ? key : QChar();
  // The local separator, such as a comma, is turned into the point that CoordinateText expects,
  // unless the text already has one.
  if (key == decimalSeparator) return text.contains(u'.') ? QChar() : QChar(u'.');
  return {};
}

// ---------------------------------------------------------------- download name

QString DownloadFileName(const QString& typed, const QString& sourceFile) {
  // The extension comes from the source file, whatever was typed, and is what follows the last
  // dot: "a.tar.gz" gives "gz". A source without one adds no dot.
  const QString suffix = QFileInfo(sourceFile).suffix();
  return MakeWebFileName(typed.toLower(), QString(), true, false, false) +
         (suffix.isEmpty() ? QString() : QString(u'.' + suffix));
}
