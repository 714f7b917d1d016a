/*
 * Writes the organisation's details as one JSON-LD script block and supplies the default link
 * colour and logo address. GetOrganizationJsonLD collects the details member by member in a
 * TJsonObject, nests the founder and the split address as objects of their own, and keeps the
 * finished block in the site's cache field. Later calls return that field, so a change to the
 * details shows only once it has been emptied. The two defaults read the site's theme instead and
 * have fallbacks for when there is none.
 */
#include "uzvOrganizationJsonLD.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include "sDVFiles.h"
#include "uzvSite.h"
#include "uzvTheme.h"

namespace {

// Null when the site's theme is not a TZvTheme or there is none; both callers test for it and fall
// back.
TZvTheme* OrganizationTheme(TZvSite& site) { return dynamic_cast<TZvTheme*>(site.NewTheme()); }

// Postal code (four or five digits) and locality of one address piece.
void SplitLocality(const QString& piece, TZvPostalAddress& address) {
  // The first run of digits counts wherever it stands: "75001 Paris" and "Paris 75001" both give
  // "75001" and "Paris". A piece without four digits in a row, such as "London SW1A 1AA", becomes
  // the locality whole.
  static const QRegularExpression digits(QStringLiteral("\\d{4,5}"));
  const QRegularExpressionMatch m = digits.match(piece);
  if (!m.hasMatch()) {
    address.Locality = piece.trimmed();
    return;
  }
  address.PostalCode = m.captured(0);
  QString rest = piece;
  rest.remove(rest.indexOf(address.PostalCode), address.PostalCode.size());
  address.Locality = rest.trimmed();
}

// A JSON object written member by member; empty values are left out.
class TJsonObject {
public:
  void Add(const char* name, const QString& value) {
    if (!value.isEmpty()) AddRaw(name, JsonLDString(value));
  }
  // Takes finished JSON, such as a nested object or an array, and writes it unquoted even when it
  // is empty. Plain text has to go through Add, which quotes and escapes it.
  void AddRaw(const char* name, const QString& json) {
    FText += (FText.isEmpty() ? QString() : QStringLiteral(",")) + JsonLDString(QString::fromLatin1(name)) +
             QLatin1Char(':') + json;
  }
  QString Text() const { return QLatin1Char('{') + FText + QLatin1Char('}'); }

private:
  QString FText;
};

} // namespace

TZvPostalAddress SplitOrganizationAddress(const QString& stored) {
  TZvPostalAddress address;
  QString text = stored;
  // The pair has to go before the single line feed, or the carriage return would stay behind in
  // the text.
  text.replace(QStringLiteral("\r\n"), QStringLiteral(", "));
  text.replace(QStringLiteral("\n"), QStringLiteral(", "));
  text = text.trimmed();
  if (text.isEmpty()) return address;
  const QStringList pieces = text.split(QLatin1Char(','));
  address.Street = pieces.first().trimmed();
  if (pieces.size() == 2) SplitLocality(pieces.at(1), address);
  if (pieces.size() >= 3) {
    // "1 Main St, 75001 Paris, France" has three pieces, so index 1 gives postal code and locality
    // and the last piece gives the country.
    SplitLocality(pieces.at(pieces.size() - 2), address);
    address.Country = pieces.last().trimmed();
  }
  return address;
}

QString CompactJson(const QString& json) {
  QString result;
  result.reserve(json.size());
  bool inString = false;
  for (int i = 0; i < json.size(); ++i) {
    const QChar c = json.at(i);
    if (c == QLatin1Char('"')) {
      inString = !inString;
      result += c;
    } else if (inString && c == QLatin1Char('\\')) {
      result += c;
      // The character after a backslash is copied along with it, so an escaped quote does not
      // count as the end of the string and blanks after it are kept.
      if (i + 1 < json.size()) result += json.at(++i);
    } else if (!inString && (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
                             c == QLatin1Char(' '))) {
      continue;
    } else {
      result += c;
    }
  }
  return result;
}

QString JsonLDString(const QString& value) {
  QString out = QStringLiteral("\"");
  for (const QChar c : value) {
    const ushort u = c.unicode();
    switch (u) {
    case '\b': out += QStringLiteral("\\b"); break;
    case '\t': out += QStringLiteral("\\t"); break;
    case '\n': out += QStringLiteral("\\n"); break;
    case '\f': out += QStringLiteral("\\f"); break;
    case '\r': out += QStringLiteral("\\r"); break;
    case '"': out += QStringLiteral("\\\""); break;
    case '\\': out += QStringLiteral("\\\\"); break;
    default:
      if (u < 32 || u > 127)
        out += QStringLiteral("\\u") + QStringLiteral("%1").arg(u, 4, 16, QLatin1Char('0')).toUpper();
      else
        out += c;
    }
  }
  return out + QLatin1Char('"');
}

QString GetOrganizationJsonLD(TZvSite& site) {
  if (site.FGP_Design || !site.GetOrganizationGenerateJsonLD() || !site.HasOrganizationDetails()) return QString();
  // Tested before the cache is looked at, so a block built earlier is not returned once the custom
  // head code brings its own structured data.
  if (site.GetCustomHEAD().contains(QLatin1String("application/ld+json"))) return QString();
  if (!site.FOrganizationJsonLDCache.isEmpty()) return site.FOrganizationJsonLDCache;

  TJsonObject org;
  org.Add("@context", QStringLiteral("https://schema.org"));
  org.Add("@type", QStringLiteral("Organization"));
  org.Add("name", site.GetOrganizationName());
  org.Add("legalName", site.GetOrganizationLegalName());
  org.Add("url", site.GetOrganizationSiteURL());
  org.Add("logo", site.GetOrganizationLogoURL());
  org.Add("email", site.GetOrganizationEmail());
  org.Add("telephone", site.GetOrganizationPhone());
  org.Add("taxID", site.GetOrganizationRegistrationNumber());
  org.Add("vatID", site.GetOrganizationVATNumber());
  org.Add("foundingDate", site.GetOrganizationFoundingDate());
  const QString founder = site.GetOrganizationFounder();
  if (!founder.isEmpty()) {
    TJsonObject person;
    person.Add("@type", QStringLiteral("Person"));
    person.Add("name", founder);
    org.AddRaw("founder", person.Text());
  }
  const TZvPostalAddress a = SplitOrganizationAddress(site.GetOrganizationAddress());
  // One filled part is enough for an address object; Add leaves out the others.
  if (!a.Street.isEmpty() || !a.Locality.isEmpty() || !a.PostalCode.isEmpty() || !a.Country.isEmpty()) {
    TJsonObject postal;
    postal.Add("@type", QStringLiteral("PostalAddress"));
    postal.Add("streetAddress", a.Street);
    postal.Add("addressLocality", a.Locality);
    postal.Add("postalCode", a.PostalCode);
    postal.Add("addressCountry", a.Country);
    org.AddRaw("address", postal.Text());
  }
  // The links are quoted here already, because the array is passed on through AddRaw.
  QStringList links;
  for (const QString& link : {site.GetOrganizationLinkedIn(), site.GetOrganizationFacebook(),
                              site.GetOrganizationTwitter(), site.GetOrganizationInstagram(),
                              site.GetOrganizationYouTube()})
    if (!link.isEmpty()) links << JsonLDString(link);
  if (!links.isEmpty()) org.AddRaw("sameAs", QLatin1Char('[') + links.join(QLatin1Char(',')) + QLatin1Char(']'));

  QString json = CompactJson(org.Text());
  json.replace(QStringLiteral("\\/"), QStringLiteral("/"));
  // A "</script>" inside a value would end the script element early. The escape means the same
  // character to a JSON reader.
  json.replace(QLatin1Char('<'), QStringLiteral("\\u003C"));
  site.FOrganizationJsonLDCache = QStringLiteral("<script type=\"application/ld+json\">") + json + QStringLiteral("</script>");
  return site.FOrganizationJsonLDCache;
}

QString GetDefaultLinkColor(TZvSite& site) {
  TZvTheme* theme = OrganizationTheme(site);
  return theme ? theme->GetDefaultLinkColor() : QStringLiteral("#0088cc");
}

QString LogoFromCssIni(const QString& text) {
  QStringList lines = text.split(QLatin1Char('\n'));
  // Section headers are compared as whole lines, so the carriage return of a Windows line ending
  // has to go first.
  for (QString& line : lines)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  for (const char* name : {"#logo", "logo-lt", "logo-rt"}) {
    const QString header = QStringLiteral("[") + QLatin1String(name) + QStringLiteral("]");
    int i = int(lines.indexOf(header));
    if (i < 0) continue;
    for (++i; i < lines.size() && !lines.at(i).startsWith(QLatin1Char('[')); ++i) {
      const int at = int(lines.at(i).indexOf(QLatin1String("background=")));
      if (at < 0) continue;
      const QString background = lines.at(i).mid(at + 11);
      const int open = int(background.indexOf(QLatin1String("url(")));
      const int close = open < 0 ? -1 : int(background.indexOf(QLatin1Char(')'), open + 4));
      if (close >= 0) {
        // For "background=url(logo.png) no-repeat" the bracket closes at 12, so eight characters
        // from position 4 give "logo.png".
        const QString value = background.mid(open + 4, close - open - 4);
        if (!value.isEmpty()) return value;
      }
      // Only the first background line of a section is considered. If it names no picture, the
      // search moves on to the next section name.
      break;
    }
  }
  return QString();
}

QString GetDefaultLogoURL(TZvSite& site) {
  const QString base = site.GetAbsoluteURL();
  if (base.isEmpty()) return QString();
  if (TZvTheme* theme = OrganizationTheme(site)) {
    // The file name is appended directly, so WorkDir has to end with a path separator.
    const QString iniFile = theme->WorkDir() + QStringLiteral("css.ini");
    if (QFileInfo::exists(iniFile)) {
      const QString logo = LogoFromCssIni(LoadTextFileAuto(iniFile));
      if (!logo.isEmpty()) return base + QStringLiteral("/_frame/") + logo;
    }
  }
  const QString icon = site.GetFaviconExPath(true);
  return icon.isEmpty() ? QString() : base + QLatin1Char('/') + icon;
}
