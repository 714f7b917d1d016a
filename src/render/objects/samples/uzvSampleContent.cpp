/*
 * Picks fixed sample values for new paragraph objects by field name and sample number. Cards and
 * links choose by remainder, so their values repeat; timelines and price plans look up a row and
 * share one fallback for other numbers. Timeline dates start from a replaceable clock held in one
 * shared slot. The interface language selects landmarks and help links, while the site in the main
 * window shapes the sample prices.
 */
#include "uzvSampleContent.h"

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"

namespace {

// One slot shared by SampleNow and SetSampleClock: it is handed out by reference, so assigning
// through it replaces the clock for later calls.
std::function<QDateTime()>& Clock() {
  static std::function<QDateTime()> clock;
  return clock;
}

QString NoLabel() { return ZvTr("<no label>"); }

// The four fixed phrases of cards and price plans.
QString Phrase(int i) {
  // Numbers outside 0 to 2 get the fourth phrase. The phrases are not translated.
  switch (i) {
  case 0: return QStringLiteral("Interdum eget eleifend");
  case 1: return QStringLiteral("Elementum ornare sapien");
  case 2: return QStringLiteral("Officia deserunt mollitia");
  default: return QStringLiteral("Mauris vitae bibendum");
  }
}

// A maker's address of the options file: key + upper-case interface language, else key +
// "EN" with def.
QString MakerLink(const QString& key, const QString& def) {
  const QString file = MakerOptionsFile();
  const QString general = QStringLiteral("General");
  // The empty default makes a missing key and a blank value look alike, so both fall back to the
  // English key. For Blog and language fr, BlogFR is read first, then BlogEN, then def.
  const QString own = ReadIniString(file, general, key + GetUILangCode().toUpper(), QString(), 200);
  return own.isEmpty() ? ReadIniString(file, general, key + QStringLiteral("EN"), def, 200) : own;
}

// Numbers are written without leading zeros: 5 March 2024, 09:07:00 gives month 3, day 5, hour 9,
// minute 7 and second 0.
QString DateNode(const QDateTime& t) {
  const QDate d = t.date();
  const QTime h = t.time();
  const struct {
    const char* name;
    int value;
  } parts[] = {{"year", d.year()},   {"month", d.month()},   {"day", d.day()},
               {"hour", h.hour()},   {"minute", h.minute()}, {"second", h.second()}};
  QString out;
  for (const auto& p : parts) {
    const QString name = QString::fromLatin1(p.name);
    out += u'<' + name + u'>' + QString::number(p.value) + QStringLiteral("</") + name + u'>';
  }
  return out;
}

} // namespace

QDateTime SampleNow() { return Clock() ? Clock()() : QDateTime::currentDateTime(); }
void SetSampleClock(std::function<QDateTime()> clock) { Clock() = std::move(clock); }

QString GetSampleMapLocation(bool byLanguage, bool coordinates) {
  if (byLanguage) {
    static const struct {
      const char* lang;
      const char* latLong;
      const char* address;
    } landmarks[] = {
        {"fr", "48.8587022,2.2945537", "Champ de Mars, 5 Avenue Anatole France, 75007 Paris, France"},
        {"it", "41.8899551,12.4942704", "Piazza del Colosseo, 1, 00184 Roma RM, Italia"},
        {"pt", "38.8182081,-9.1306596", "Av. Bras\u00edlia, 1400-038 Lisboa, Portugal"},
        {"es", "37.1763575,-3.5895694", "Calle Real de la Alhambra, s/n, 18009 Granada, Espa\u00f1a"},
        {"de", "52.5165343,13.3794831", "Pariser Platz, 10117 Berlin, Deutschland"},
        {"", "40.7483271,-73.9856549", "350 5th Ave, New York, NY 10118, USA"},
    };
    const QString lang = GetUILangCode();
    // The row with the empty language matches anything, so it must stay last; without it an
    // unlisted language would fall through to the marker lines.
    for (const auto& l : landmarks)
      if (!*l.lang || lang == QLatin1String(l.lang))
        return QString::fromUtf8(coordinates ? l.latLong : l.address);
  }
  // Two markers: one placed by its address, one by its position, each with its caption.
  QString sample = ZvTr("Provine St, Paris, Texas : I live here !") + QStringLiteral("\r\n") +
                   ZvTr("33.6608333 , -95.5652778 : I work here !");
  sample.replace(QStringLiteral(" : "), QStringLiteral(": "));
  sample.replace(QStringLiteral(", "), QStringLiteral(","));
  sample.replace(QStringLiteral(" ,"), QStringLiteral(","));
  return sample;
}

QString GetSampleCardField(const QString& field, int n) {
  if (field == QLatin1String("name")) {
    switch (n % 6) {
    case 1: return ZvTr("Emma Laurent");
    case 2: return ZvTr("Lucas Moreau");
    case 3: return ZvTr("Sofia Bianchi");
    case 4: return ZvTr("Noah Becker");
    case 5: return ZvTr("Clara Santos");
    default: return ZvTr("Oliver Grant");
    }
  }
  if (field == QLatin1String("text")) {
    switch (n % 4) {
    case 0: return Phrase(0);
    case 1: return Phrase(1);
    case 2: return Phrase(2);
    default: return Phrase(3);
    }
  }
  if (field == QLatin1String("img")) {
    // Remainders 0 and 1 share the unnumbered picture: n = 7 gives avatar.png, n = 8 gives
    // avatar2.png.
    const int r = n % 6;
    return ImagesDir() + (r == 0 || r == 1 ? QStringLiteral("avatar.png")
                                           : QStringLiteral("avatar") + QString::number(r) + QStringLiteral(".png"));
  }
  if (field == QLatin1String("link")) {
    // The angle brackets are cut off by position, so a translation must keep one character to drop
    // at each end.
    const QString notDefined = ZvTr("<not defined yet>");
    const QString message =
        ZvTr("Link") + QStringLiteral(" : ") + UpperFirstChar(notDefined.mid(1, notDefined.size() - 2));
    // A translation may hold quotes: the alert text stays one script string in one attribute.
    return QStringLiteral("<a href=\"javascript:alert('") + HtmlEscape(EscapeJSString(message, QString())) +
           QStringLiteral("');\"></a>");
  }
  return NoLabel();
}

QString GetSampleLinkField(const QString& field, int n) {
  const int r = n % 3;
  if (field == QLatin1String("name")) {
    if (r == 1) return ZvTr("Zarvo's blog");
    if (r == 2) return ZvTr("Zarvo video tutorials");
    return ZvTr("Zarvo online help");
  }
  if (field == QLatin1String("url")) {
    if (r == 1) return MakerLink(QStringLiteral("Blog"), MakerHomePage() + QStringLiteral("blog/"));
    if (r == 2) return MakerLink(QStringLiteral("YouTubeChannel"), MakerHomePage() + QStringLiteral("videos/"));
    // English and French have their own online help address; other languages get the English help
    // pages under the maker's home page.
    const QString lang = GetUILangCode().toLower();
    if (lang == QLatin1String("en") || lang == QLatin1String("fr")) return GetOnlineURL(6);
    return MakerHomePage() + QStringLiteral("en/help/");
  }
  return NoLabel();
}

QString GetSampleTimelineField(const QString& field, int n) {
  if (field == QLatin1String("text"))
    return n == 0 ? QString()
                  : ZvTr("Lorem ipsum dolor sit amet, consectetur adipisicing elit, sed do eiusmod tempor "
                         "incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam.");
  if (field == QLatin1String("date")) {
    QDateTime moment = SampleNow();
    if (n > 0) {
      // Entry 1 lies in the future, the later ones in the past. After the month shift, n + 1 days
      // are taken off and n + 1 hours added: from 10 March 12:00, n = 1 goes to 10 April, then 8
      // April 12:00, then 14:00.
      const int months = n == 1 ? 1 : n == 5 ? -2 : -1;
      moment = moment.addMonths(months).addSecs(-qint64(n + 1) * 24 * 3600).addSecs(qint64(n + 1) * 60 * 60);
    }
    return DateNode(moment);
  }
  struct TRow {
    const char* display;
    const char* type;
    const char* title;  // null: the translated "event"
  };
  static const TRow rows[] = {{"1", "milestone", nullptr},
                              {"1", "panel", "Elementum ornare sapien"},
                              {"1", "inverted", "Deserunt mollitia"},
                              {"6", "milestone", "Elementum ornare sapien"},
                              {"1", "panel", "Interdum eget eleifend"}};
  static const TRow other = {"6", "milestone", "Elementum ornare sapien"};
  // Numbers 2 to 5 read the row one below, so n = 3 gives rows[2], the inverted entry. Number 1,
  // numbers above 5 and negative ones share the row other.
  const TRow& row = n == 0 ? rows[0] : (n >= 2 && n <= 5) ? rows[n - 1] : other;
  if (field == QLatin1String("display_date")) return QString::fromLatin1(row.display);
  if (field == QLatin1String("type")) return QString::fromLatin1(row.type);
  if (field == QLatin1String("title"))
    return row.title ? QString::fromLatin1(row.title) : UpperFirstChar(ZvTr("event"));
  return QString();
}

QString GetSamplePlanPriceField(const QString& field, int n) {
  // Keeps the index within the four-element arrays below: negative numbers and those above 2 land
  // on the fourth plan.
  const int column = (n >= 0 && n <= 2) ? n : 3;
  if (field == QLatin1String("label")) {
    static const char* const plans[] = {ZvTrNoop("Plan"), ZvTrNoop("Beginner"), ZvTrNoop("Pro"), ZvTrNoop("Expert")};
    // The names are stored untranslated and looked up at each call, so the static array does not
    // fix the language of the first call.
    return ZvTr(plans[column]) + QStringLiteral("\r\n") + Phrase(column);
  }
  if (field == QLatin1String("value")) {
    static const char* const prices[] = {"6.89", "4.49", "9.99", "18.69"};
    QString price = QString::fromLatin1(prices[column]);
    // Without an open site the price keeps its point and has no currency. With a comma separator,
    // the currency EUR, a format other than "before" and a French interface, 6.89 becomes 6,89
    // followed by the euro sign.
    if (const TZvSite* site = AppServices().CurrentSite()) {
      if (site->GetSiteDecimalSeparator() == QLatin1String(",")) price.replace(price.indexOf(u'.'), 1, u',');
      QString currency = site->GetSiteCurrencyString();
      // A currency name or a symbol with its spacing: one symbol of the interface language.
      if (currency.size() > 1)
        currency = GetUILangCode() == QLatin1String("en") ? QStringLiteral("$") : QStringLiteral("\u20ac");
      price = site->GetSiteCurrencyFormat() == QLatin1String("before") ? currency + price : price + currency;
    }
    return price + QStringLiteral(" / ") + ZvTr("Month").toLower();
  }
  if (field == QLatin1String("details"))
    return QStringLiteral("At vero eos\r\nAliquam facilisis purus\r\nFusce condimentum\r\nUt non libero\r\n"
                          "Consecte adiping elit");
  if (field == QLatin1String("msg"))
    return QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit. Ut non libero magna psum.");
  if (field == QLatin1String("link"))
    return QStringLiteral("<a href=\"javascript:;\" class=\"btn ta-center\">") + ZvTr("Sign up") +
           QStringLiteral("</a>");
  return NoLabel();
}
