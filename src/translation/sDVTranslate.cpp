/*
 * Sends a text to one of three web translation services and gives back the translated text, or one
 * that carries a failure marker. The three TranslateWith functions each build a lambda that turns
 * a single line into a GET and reads the reply; TranslateLines runs it over the lines, after
 * cleaning and shielding the text and before undoing the shields. Their base address comes from
 * TranslatorServiceAddress, which prefers a program setting over the built-in host.
 * TServiceTranslator puts the same functions behind IDVTranslator, and CreateTranslator builds it
 * from a service value and a copy of the caller's options.
 */
#include "sDVTranslate.h"

#include <functional>

#include "sDVHTMLUtils.h"
#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVPOFile.h"
#include "sDVTranslator.h"
#include "sDVUtils.h"

// The extern declarations in the header give these constants external linkage; a namespace-scope
// const without them would be private to this unit. IDVTranslator::Failed tests how a result
// begins, so a marker has to stay at the very start of it.
const QString kGoogleFailureMarker = QStringLiteral("²^²GG²^²");
const QString kBingFailureMarker = QStringLiteral("²^²BING²^²");
const QString kMyMemoryFailureMarker = QStringLiteral("²^²MM²^²");

namespace {

const QString kTranslatorSection = QStringLiteral("Translator");

// The answer to one line: its piece, or the whole result when the run must end there.
struct TLineAnswer {
  QString Piece;
  // When set, Piece replaces all that was gathered from earlier lines and no further line is
  // requested.
  bool Stop = false;
};
using TLineRequest = std::function<TLineAnswer(const QString& line)>;

QString ShieldIndex(int i) { return u'[' + QString::number(i) + u']'; }

} // namespace

// An entry's index is its position in the list, and empty entries are skipped without renumbering
// the others. With the list "{N}", "", "{S}", the text "{n} of {S}" becomes "[0] of [2]", and
// RestoreProtectedTexts gives "{N} of {S}". Both calls therefore need the same list in the same
// order.
QString ShieldProtectedTexts(const QString& text, const QStringList& protectedTexts) {
  QString shielded = text;
  for (int i = 0; i < protectedTexts.size(); ++i)
    if (!protectedTexts[i].isEmpty()) shielded.replace(protectedTexts[i], ShieldIndex(i), Qt::CaseInsensitive);
  return shielded;
}

QString RestoreProtectedTexts(const QString& text, const QStringList& protectedTexts) {
  QString restored = text;
  for (int i = 0; i < protectedTexts.size(); ++i)
    if (!protectedTexts[i].isEmpty()) restored.replace(ShieldIndex(i), protectedTexts[i], Qt::CaseInsensitive);
  return restored;
}

namespace {

// The steps every client shares around its requests, one per line.
QString TranslateLines(const QString& text, const QStringList& protectedTexts, const TLineRequest& request) {
  // The markup stripping removes "//": keep the one of plain web addresses.
  const QString shield = QStringLiteral("http:²²");
  QString cleaned = text;
  cleaned.replace(QLatin1String("http://"), shield, Qt::CaseInsensitive);
  cleaned = StripWikiMarkup(cleaned);
  cleaned.replace(shield, QLatin1String("http://"));
  QStringList lines = TextToLines(cleaned);

  // The test looks at the raw text, not the cleaned one. The outcome is kept because the restore
  // step after the requests must run exactly when the shielding did.
  const bool shielding = (!protectedTexts.isEmpty() && !protectedTexts.first().isEmpty() && text.contains(u'{')) ||
                         text.contains(QLatin1String("%ZV-"));
  if (shielding) {
    // The lines are joined for the replacement and split again, so a protected text that itself
    // holds a CR LF can still match across two lines.
    lines = TextToLines(ShieldProtectedTexts(lines.join(kCrLf), protectedTexts));
  }

  QString result;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const TLineAnswer answer = request(lines[i]);
    // If the third of five lines is refused, the two finished pieces are dropped, lines four and
    // five are not sent, and the result is the marker alone.
    if (answer.Stop) {
      result = answer.Piece;
      break;
    }
    // The separator depends on the index, not on whether the result is empty, so empty pieces keep
    // their place: "a", "", "b" give three lines, the middle one blank.
    if (i > 0) result += kCrLf;
    result += answer.Piece;
  }

  // The escapes the services leave in their answers; no other is decoded.
  static const std::pair<const char*, const char*> kUnescapes[] = {
      {"\\u0026quot;", "\""}, {"\\u0026#39;", "'"}, {"\\u0026amp;", "&"}, {"\\u0026lt;", "<"}, {"\\u0026gt;", ">"},
      {"\\u003c", "<"},       {"\\u003e", ">"},     {"\\u200b", ""},      {"\\u003d", "="}};
  for (const auto& [from, to] : kUnescapes) result.replace(QLatin1String(from), QLatin1String(to));

  // Restoring after the unescaping keeps the table above from altering the protected texts
  // themselves.
  if (shielding) result = RestoreProtectedTexts(result, protectedTexts);
  // Closing quotes are replaced only when at least one opening quote is present.
  if (result.contains(QChar(0x201C))) {
    result.replace(QChar(0x201C), u'"');
    result.replace(QChar(0x201D), u'"');
  }
  return result;
}

// The piece of a JSON answer of the Google form; refused on status 403, the line itself for
// any other status (an empty answer included).
TLineAnswer JsonPiece(const QString& answer, const QString& line, const QString& marker) {
  // The status is matched as text, with exactly one space after the colon; an answer spaced
  // differently counts as any other status and gives the line back.
  if (answer.contains(QLatin1String("\"responseStatus\": 403"))) return {marker, true};
  if (!answer.contains(QLatin1String("\"responseStatus\": 200"))) return {line};
  const QString open = QStringLiteral("{\"translatedText\":\"");
  const qsizetype start = answer.indexOf(open);
  if (start < 0) return {};
  const qsizetype from = start + open.size();
  // The end is found by the closing quote together with the field that follows it, so a quote
  // inside the translation does not cut it short. A 200 answer lacking either mark gives an empty
  // piece, and the run goes on.
  const qsizetype end = answer.indexOf(QLatin1String("\"}, \"responseDetails\""), from);
  if (end < 0) return {};
  return {answer.mid(from, end - from)};
}

// The Microsoft name of simplified Chinese.
QString ChineseAdjusted(const QString& code) { return code == QLatin1String("zh") ? QStringLiteral("zh-CHS") : code; }

// Takes its own copy, so the caller's line is untouched; later occurrences stay: "A®B®" becomes
// "AB®".
QString WithoutFirst(QString line, QChar c) {
  const qsizetype at = line.indexOf(c);
  if (at >= 0) line.remove(at, 1);
  return line;
}

// Already percent-encoded; passing it through an encoder again would turn "%2F" into "%252F".
const QString kHtmlContentType = QStringLiteral("&contentType=text%2Fhtml");

} // namespace

QString TranslateWithGoogle(const QString& text, const QString& sourceLang, const QString& targetLang,
                            const QStringList& protectedTexts, const QString& referer, const QString& userIP) {
  const QString base = TranslatorServiceAddress(TDVTranslatorService::Google);
  // The lambda captures by reference, which holds because TranslateLines finishes its requests
  // before returning; it must not be kept for later. The base address is read once per text, not
  // per line.
  return TranslateLines(text, protectedTexts, [&](const QString& line) {
    QString url = base + QStringLiteral("/ajax/services/language/translate?v=1.0&q=") + UrlEncodeForm(line);
    if (!userIP.isEmpty()) url += QStringLiteral("&userip=") + UrlEncodeForm(userIP);
    // Only the codes are encoded; the bar between them goes out as it is, as in "en|fr".
    url += QStringLiteral("&langpair=") + UrlEncodeForm(sourceLang) + u'|' + UrlEncodeForm(targetLang);
    return JsonPiece(HttpGetText(url, kTranslateRequestTimeoutMs, referer), line, kGoogleFailureMarker);
  });
}

QString TranslateWithBing(const QString& text, const QString& sourceLang, const QString& targetLang,
                          const QStringList& protectedTexts, const QString& appID, bool html) {
  const QString base = TranslatorServiceAddress(TDVTranslatorService::Bing);
  return TranslateLines(text, protectedTexts, [&](const QString& line) -> TLineAnswer {
    QString url = base + QStringLiteral("/V2/Http.svc/Translate?");
    if (!appID.isEmpty()) url += QStringLiteral("appId=") + UrlEncodeUTF8(appID);
    url += QStringLiteral("&text=") + UrlEncodeUTF8(WithoutFirst(line, QChar(0x00AE))) + QStringLiteral("&from=") +
           UrlEncodeUTF8(ChineseAdjusted(sourceLang)) + QStringLiteral("&to=") + UrlEncodeUTF8(ChineseAdjusted(targetLang));
    if (html) url += kHtmlContentType;
    QString error;
    const QString answer = HttpGetText(url, kTranslateRequestTimeoutMs, QString(), false, false, QString(),
                                       kHttpTextMaxBytes, &error);
    // A failed request is the service's error, not an empty translation.
    if (!error.isEmpty()) return {kBingFailureMarker + error, true};
    QString piece = GetHtmlTagContent(answer, QStringLiteral("string"));
    const qsizetype at = piece.indexOf(QLatin1String("&amp;amp;"));
    // Only the first doubly escaped ampersand, nine characters long, is turned back: "R&amp;amp;D"
    // becomes "R&D".
    if (at >= 0) piece.replace(at, 9, u'&');
    return {piece};
  });
}

QString TranslateWithMyMemory(const QString& text, const QString& sourceLang, const QString& targetLang,
                              const QStringList& protectedTexts, const QString& contactEmail, bool html) {
  const QString base = TranslatorServiceAddress(TDVTranslatorService::MyMemory);
  return TranslateLines(text, protectedTexts, [&](const QString& line) {
    QString url = base + QStringLiteral("/get?");
    if (!contactEmail.isEmpty()) url += QStringLiteral("de=") + UrlEncodeUTF8(contactEmail);
    // Just the copy being sent loses the sign; when JsonPiece falls back on the line, its "®" is
    // still there.
    url += QStringLiteral("&q=") + UrlEncodeUTF8(WithoutFirst(line, QChar(0x00AE))) + QStringLiteral("&langpair=") +
           UrlEncodeUTF8(ChineseAdjusted(sourceLang)) + u'|' + UrlEncodeUTF8(ChineseAdjusted(targetLang));
    if (html) url += kHtmlContentType;
    return JsonPiece(HttpGetText(url, kTranslateRequestTimeoutMs), line, kMyMemoryFailureMarker);
  });
}

// ---------------------------------------------------------------- the service in use

TDVTranslatorService TranslatorServiceFromName(const QString& name) {
  if (name == QLatin1String("google")) return TDVTranslatorService::Google;
  if (name == QLatin1String("bing")) return TDVTranslatorService::Bing;
  if (name == QLatin1String("mymemory")) return TDVTranslatorService::MyMemory;
  return TDVTranslatorService::None;
}

QString ReadTranslatorServiceName(const QString& optionsFile) {
  // The default "no" is none of the names TranslatorServiceFromName knows, so a missing setting
  // ends as None.
  return ReadIniString(optionsFile, kTranslatorSection, QStringLiteral("Service"), QStringLiteral("no"), 200);
}

QString TranslatorBingAppID() {
  return SettingsIni().ReadString(kTranslatorSection, QStringLiteral("BingAppID"), QString()).trimmed();
}

QString TranslatorServiceAddress(TDVTranslatorService service) {
  QString key, host;
  switch (service) {
  case TDVTranslatorService::Google:
    key = QStringLiteral("GoogleHost");
    host = QStringLiteral("ajax.googleapis.com");
    break;
  case TDVTranslatorService::Bing:
    key = QStringLiteral("BingHost");
    host = QStringLiteral("api.microsofttranslator.com");
    break;
  case TDVTranslatorService::MyMemory:
    key = QStringLiteral("MyMemoryHost");
    host = QStringLiteral("api.mymemory.translated.net");
    break;
  case TDVTranslatorService::None:
    return QString();
  }
  // A setting of blanks alone counts as empty and leaves the public host in place.
  const QString set = SettingsIni().ReadString(kTranslatorSection, key, QString()).trimmed();
  if (!set.isEmpty()) host = set;
  if (!host.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
      !host.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
    host = QStringLiteral("https://") + host;
  while (host.endsWith(u'/')) host.chop(1);
  return host;
}

// The position decides the shield: "{OrderID}" travels as "[0]" and "{TAX_VAL}" as "[21]". The
// first entry must not be empty, since TranslateLines would then ignore the "{" test and shield
// only texts holding "%ZV-".
const QStringList& ProtectedPlaceholders() {
  static const QStringList list = {
      QStringLiteral("{OrderID}"),   QStringLiteral("{OrganizationName}"), QStringLiteral("{OrganizationAddress}"),
      QStringLiteral("{OrganizationContact}"), QStringLiteral("{OrderTotal}"), QStringLiteral("{SiteUrl}"),
      QStringLiteral("{OrderDate}"), QStringLiteral("{ClientEmail}"),      QStringLiteral("{ClientPhone}"),
      QStringLiteral("{ClientName}"), QStringLiteral("{N}"),               QStringLiteral("{S}"),
      QStringLiteral("{SUP}"),       QStringLiteral("{PROD}"),             QStringLiteral("{C}"),
      QStringLiteral("{MAX}"),       QStringLiteral("{MIN}"),              QStringLiteral("{EMAIL}"),
      QStringLiteral("{IP}"),        QStringLiteral("{ERROR}"),            QStringLiteral("{TAX_LBL}"),
      QStringLiteral("{TAX_VAL}")};
  return list;
}

namespace {

// Holds its own copy of the call options, so the caller's structure need not outlive it.
class TServiceTranslator : public IDVTranslator {
public:
  TServiceTranslator(TDVTranslatorService service, const TDVTranslatorCall& call) : FService(service), FCall(call) {}
  TDVTranslatorService Service() const override { return FService; }
  QString FailureMarker() const override {
    switch (FService) {
    case TDVTranslatorService::Google:
      return kGoogleFailureMarker;
    case TDVTranslatorService::Bing:
      return kBingFailureMarker;
    // Stands for MyMemory; None cannot get here because CreateTranslator makes no object for it.
    default:
      return kMyMemoryFailureMarker;
    }
  }
  QString Translate(const QString& text, const QString& sourceLang, const QString& targetLang) override {
    switch (FService) {
    case TDVTranslatorService::Google:
      return TranslateWithGoogle(text, sourceLang, targetLang, FCall.Protected, FCall.Referer, FCall.UserIP);
    case TDVTranslatorService::Bing:
      // The application id is asked for on each call rather than stored at construction. Only this
      // branch and the MyMemory one pass the HTML flag on.
      return TranslateWithBing(text, sourceLang, targetLang, FCall.Protected, TranslatorBingAppID(), FCall.Html);
    default:
      return TranslateWithMyMemory(text, sourceLang, targetLang, FCall.Protected, FCall.ContactEmail, FCall.Html);
    }
  }

private:
  TDVTranslatorService FService;
  TDVTranslatorCall FCall;
};

} // namespace

std::unique_ptr<IDVTranslator> CreateTranslator(TDVTranslatorService service, const TDVTranslatorCall& call) {
  // Callers must check for the null pointer before using the result.
  if (service == TDVTranslatorService::None) return nullptr;
  return std::make_unique<TServiceTranslator>(service, call);
}
