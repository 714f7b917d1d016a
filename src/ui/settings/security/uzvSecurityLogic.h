// What the security and rules pages of the settings frame decide without a widget: the
// cleaning of the code users paste for the <head> section of pages (the page metadata dialog
// cleans its code the same way), the site's own text files "robots.txt" and "htaccess.txt",
// and the stored list of the HTTP errors that get the site's own page.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// Addresses of the analytics provider's old scripts, as its old snippets wrote them.
inline constexpr char kLegacyAnalyticsJs[] = "google-analytics.com/analytics.js";
inline constexpr char kLegacyGaJs[] = ".google-analytics.com/ga.js";

// True when the text holds "<script>" before the first "</script>" and, anywhere, either
// "GoogleAnalyticsObject" with the analytics.js address or "_gaq.push(" with the ga.js address.
bool HasLegacyAnalyticsScript(const QString& text);
// Removes each "<script>" ... "</script>" block that holds both markers of one old snippet
// (with the CR LF after it). Markers split over two blocks leave both blocks in place.
QString RemoveLegacyAnalyticsScripts(QString text);
// The head code as stored: without old analytics snippets (when removeLegacyAnalytics), then
// without the tags a whole page brings along: every <html>, </html>, <body>, </body>,
// <head> and </head>, then the first "<!doctype ...>", "<html ...>" and "<body ...>" opening
// tag of each letter case. Tags inside <script> elements and comments stay.
QString CleanHeadCode(const QString& text, bool removeLegacyAnalytics);

// The site's own robots.txt or htaccess.txt as text: UTF-8, or the encoding of its byte-order
// mark, else Windows-1252 when it is not valid UTF-8. Empty when the file does not exist;
// throws EDVFileError when it cannot be read.
QString ReadSiteTextFile(const QString& fileName);
// Writes the text as UTF-8 without byte-order mark, atomically; false when it failed.
bool WriteSiteTextFile(const QString& fileName, const QString& text);

// The stored error list of the checked codes, in the order given: "404=on;500=on".
QString HttpErrorListText(const QList<int>& checkedCodes);
