// What the search field, sitemap and Google services pages of the settings frame decide
// without a widget: the stored result limit, the picture size typed into the sitemap list, the
// captions cut from translated texts, the cleaning of analytics codes and the check of a site
// verification value.
#pragma once

#include <QtCore/QString>

#include <optional>

// The result limit the search page stores: -1 without a limit; with one, the edit's text as a
// whole number, 12 when it is none.
int SearchMaxResultsOf(bool limited, const QString& text);

// The caption of an event-tracking box: format ("Event tracking of "%s" with %s") with its
// first "%s" replaced by search and the second by service.
QString SearchEventCaption(const QString& format, const QString& search, const QString& service);
// The note beside an event-tracking box, from the translated sentence that names the security
// step: its part from "(" to ")" inclusive, its first ">" as "›" and security (the translated
// page name in it) replaced by a link "<a:dummy>" + pageName + "</a>". Empty when the sentence
// has no parentheses.
QString SearchEventNote(const QString& sentence, const QString& security, const QString& pageName);

// The smallest picture size typed or chosen in the sitemap's size list: a whole number of 0 or
// more; nothing for any other text.
std::optional<int> SitemapMinSizeOf(const QString& text);
// The first sentence of the RSS note, with the step name in italics between double quotes:
// the first ". " becomes ".<br>", a double quote is put before the first "<i>" and after the
// first "</i>", the text is cut before its first "." and a "." is added, and every " > " reads
// " › ".
QString RssNoteFirstSentence(const QString& text);
// The heading above the picture filters: unless the interface language is Spanish, the
// heading's first word (the whole heading when it has no blank) followed by ":".
QString SitemapFilterHeading(const QString& heading, const QString& uiLang);

// An analytics code or map key as stored: the letters, digits, "-" and "_" of the text (blanks,
// quotes and markup dropped), so that it cannot break out of the page's scripts.
QString AnalyticsCodeOf(const QString& text);

// Verification methods of the Google services page (the item index of its list).
enum TZvGoogleVerifMethod : int {
  zvVerifNone = 0,
  zvVerifMetaTag = 1,
  zvVerifHtmlFile = 2,
  zvVerifTxtRecord = 3,
};
// The value a verification entry stores, or nothing when it is refused. Blanks around are
// dropped; an empty entry is accepted (it clears the value). A meta tag (method 1) has its
// single quotes turned into double quotes and must be one element
// <meta name="google-site-verification" content="..."> (or name "verify-v1"), attributes
// quoted, ending with ">" or "/>". A file name (method 2) is put in lower case and must have at
// least 20 characters, begin with "google", end with ".html" and hold only letters, digits, "-"
// and "_" between: it becomes a file of the published site.
std::optional<QString> GoogleVerificationValue(int method, const QString& text);
// The caption of the button that asks for the value: clickHere followed by the method's item
// text with its first letter in lower case.
QString GoogleMethodButtonCaption(const QString& clickHere, const QString& itemText);
// The analytics help article on IP anonymisation for an interface language other than French
// and English, with "hl" set to that language ([General] GoogleIPAnonymizationHelpURL of the
// program settings, the provider's article by default).
QString GoogleIPAnonymizationHelpURL(const QString& uiLang);
// The map provider's page on getting an API key ([General] GoogleMapsApiKeyHelpURL) and the
// provider's account page ([General] GoogleAccountURL).
QString GoogleMapsApiKeyHelpURL();
QString GoogleAccountURL();
