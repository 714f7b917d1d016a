// The rules of the paragraph editor's media options that need no widget: the stored forms of
// pasted YouTube, Vimeo and tweet links, the player heights by aspect name, the tweets
// widget's sizes, the cleaning of pasted TikTok embed code, the Lottie animation addresses
// (the recent list in "lottie.ini", the catalogue page of newest animations, the choice page
// of the Lottie picker), the map coordinate edits and the download file name of a product.
//
// The hosts of the outside services are program settings ([Embeds] of the settings file:
// YouTubeHost, YouTubeShortHost, VimeoHost, VimeoPlayerHost, TwitterHost) with the public
// hosts as defaults.
#pragma once

#include <QtCore/QChar>
#include <QtCore/QString>
#include <QtCore/QStringList>

// ---- video links ----

// The stored form of a pasted YouTube link, empty when it is not one. Only links on the
// service's hosts count (compared exactly, after parsing): a short link and a "shorts" link
// become the https embed address of their video; a watch or embed link keeps its form on
// https. The player-embedded feature parameter is dropped, and "feature=share" of a shorts
// link.
QString NormalizeYouTubeURL(const QString& text);
// True when the pasted text is a "shorts" link of the service (the player then gets the 9:16
// height).
bool IsYouTubeShortsLink(const QString& text);
// The stored form of a pasted Vimeo link or embed code: the https player address, empty when
// it is neither on the site host nor on the player host (embed code whose address has no "?"
// is taken whole and refused).
QString NormalizeVimeoURL(const QString& text);
// The status address of a pasted tweet link or embed code; other texts come back trimmed.
QString NormalizeTweetURL(const QString& text);
// The tweet host's home page on https and on http.
QString TweetHomeAddress(bool secure);

// A typed player height as stored: the aspect names "16:9", "4:3", "9:16" and "3:4" become
// "56.25%", "75%", "177.77%" and "133.33%"; any other text stays as typed.
QString StoredVideoHeight(const QString& text);
// A stored height as the list shows it: the four percentages by their aspect names.
QString ShownVideoHeight(const QString& stored);

// ---- tweets widget ----

// A typed width ("600px") as stored: without its first "px", trimmed; empty stays empty, a
// number is kept within 180..520, anything else is "520".
QString TweetsWidthValue(const QString& typed);
// A typed height as stored: empty stays empty, a number below 200 is "200", anything else
// empty.
QString TweetsHeightValue(const QString& typed);

// ---- TikTok ----

enum class TZvTikTokPaste { Ok, NoCode, Invalid };
// Cleans pasted TikTok embed code: blanks between tags and line breaks removed, scripts
// dropped. The code must be one TikTok blockquote. Only the markup the renderer needs is
// kept: the elements blockquote, section, a, p, span, strong, b, i, em and br with their
// plain attributes (class, cite, data-video-id, style, title, target, and href on http(s));
// event attributes and every other element are dropped (their text stays, escaped).
TZvTikTokPaste CleanTikTokCode(const QString& text, QString& code);
// What the code edit shows: "@" and the account of the code.
QString TikTokAccount(const QString& code);

// ---- Lottie ----

// True for an address starting with "https://" and ending in ".json" or ".lottie" (any letter
// case, blanks around ignored).
bool IsLottieAddressText(const QString& text);
// True for clipboard text that enables the Lottie paste button: ending in ".json" or
// ".lottie" (any case) and holding "lottie".
bool ClipboardHoldsLottieAddress(const QString& text);
// The recent list "lottie.ini" in the per-user data folder (UTF-8, one address a line,
// newest first).
QString LottieRecentFile();
// The list's text: the file's, or the sample animation when the file is missing.
QString ReadLottieRecent(const QString& fileName);
// The list after an address was entered: the address first when it is not listed yet.
QString LottieRecentWithAddress(const QString& content, const QString& address);
// Adds the address to the file (written atomically); false when the file could not be written.
bool AddLottieRecent(const QString& fileName, const QString& address);
// The ".lottie" addresses of the catalogue page's "lottieSource" entries, in page order, each
// line ended by CR LF; entries that are not https addresses are left out.
QString LottieSourcesFromHtml(const QString& html);
// The choice page of the Lottie picker for the listed addresses (CR LF separated), loading the
// dotLottie player module from playerScript. Only https ".json" or ".lottie" addresses are
// shown, HTML-escaped; a click raises an alert with the address.
QString MakeLottieFilesPage(const QString& list, const QString& playerScript);
// The addresses the page shows.
QStringList LottiePageAddresses(const QString& list);

// ---- map ----

// The coordinate pair after an edit of the latitude (or longitude) edit: text typed with a
// comma keeps its part (shownText gets it), an empty or non-number text is "0.0"; the other
// half comes from the stored pair.
QString MapPairAfterEdit(const QString& editText, bool latitude, const QString& storedPair, QString& shownText);
// The key a coordinate edit takes: digits pass, "." when there is none yet, "-" first and once,
// the locale's decimal separator becomes "."; any other key is dropped (null).
QChar MapCoordinateKey(QChar key, const QString& text, int caret, QChar decimalSeparator);

// ---- download file name ----

// The web name a customer gets for a download: the typed name lower-cased and made a web file
// name without its own extension, with the source file's extension appended.
QString DownloadFileName(const QString& typed, const QString& sourceFile);
