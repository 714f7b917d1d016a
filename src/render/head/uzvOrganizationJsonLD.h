// The organisation behind a site as structured data: the "Organization" JSON-LD script every
// page carries in its head, the splitting of the stored address into its postal parts, the
// compact JSON writer, and two defaults the settings pages offer (the link colour and the
// logo address).
#pragma once

#include <QtCore/QString>

class TZvSite;

struct TZvPostalAddress {
  QString Street, Locality, PostalCode, Country;
};
// The parts of a stored address: lines become ", "; one piece is the street; two are street
// and "postal code + locality"; with three or more the last one is the country and the
// second-last gives postal code and locality.
TZvPostalAddress SplitOrganizationAddress(const QString& address);

// The text without blanks, tabs and line breaks outside string literals.
QString CompactJson(const QString& json);

// A JSON string literal, quotes included: "\b", "\t", "\n", "\f", "\r", "\"" and "\\";
// every other character below 32 or above 127 as "\u" and four upper-case hexadecimal
// digits; "/" as it is.
QString JsonLDString(const QString& value);

// The "<script type="application/ld+json">" block of the site's organisation; empty on design
// pages, when switched off, when the organisation has no identity details or when the site's
// own head code carries structured data. Built once and kept in the site's cache, which every
// organisation setter empties.
QString GetOrganizationJsonLD(TZvSite& site);

// The paragraph link colour of the site's theme ("#0088cc" without a theme).
QString GetDefaultLinkColor(TZvSite& site);
// The logo picture a theme's "css.ini" names: the "url(...)" of the first "background=" line of
// the section "#logo", else "logo-lt", else "logo-rt"; empty when none names one.
QString LogoFromCssIni(const QString& text);
// The logo address the organisation page proposes: the theme's logo picture, else the large
// touch icon, under the site's public address; empty without a public address.
QString GetDefaultLogoURL(TZvSite& site);
