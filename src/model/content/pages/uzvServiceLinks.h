// Small stateless helpers shared by the windows and the design pages: the addresses of the
// Quiply e-mailing service, the preview page of an online site template, the "new feature"
// marks of window labels (the label itself is touched in src/ui), the WebP switch of the
// maker's options file, local folders written as file addresses, the information box of
// background videos, the glyph of collapsible entries and a bit test.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

// The maker's options file: "dovran14.ini" in the data folder.
QString MakerOptionsFile();

// The maker's web site: its home page ([General] MakerHomePage of the settings file,
// "https://www.zarvo.com/" by default) and its host name (that address's host without "www.").
QString MakerHomePage();
QString MakerHostName();
// The maker's home page without its trailing "/".
QString MakerSiteBase();
// A value of the maker's options file, at most 200 characters.
QString MakerOption(const QString& section, const QString& key, const QString& def = QString());
// A [General] value of the maker's options file for the interface language: key followed by
// the upper-case language code, else key followed by "EN", else englishDefault.
QString MakerLanguageOption(const QString& key, const QString& englishDefault = QString());

// The address of link number n of the maker's link table: the key that number names in
// section "General" of the options file (values cut at 200 characters). In the normal call a
// missing key gives the maker's home page, an http(s) address outside the maker's site is
// replaced by the home page, and an address holding neither "/fr" nor "/en" gets the
// interface language (LocalizeURL). With keepForeign a missing key gives the empty text and
// only addresses into the maker's site are adjusted; others come back as read.
QString GetOnlineURL(int n, bool keepForeign = false);
// The address with the interface language put in: a "$NOP$" marker is only removed; else the
// first "$LC" becomes the language code; else the maker's host name is followed by "/" and
// the code.
QString LocalizeURL(const QString& url);
// The key of link number n in the link table; empty for numbers outside it.
QString OnlineLinkKey(int n);

// The host of the Quiply service ([Quiply] Host of the options file, "quiply.com" by default)
// and its bare base address, "https://" + host.
QString QuiplyHost();
QString QuiplyBaseUrl();

// The address stored under key in section "Quiply" of the options file, else def. With a key
// and a segment, the segment is put after the host ("https://host/fr/campaign/...") unless
// the address is the bare base address.
QString GetQuiplyUrl(const QString& key, const QString& def, const QString& segment);
// True when url is a subscription address of the service.
bool IsQuiplySubscribeUrl(const QString& url);

// The preview page of an online template or theme described by tplInfo ("tpl(name)" and
// "langs(en,fr,...)"): the template server's base address + name + "/html/index" + language
// suffix + ".html". Empty when the template server has no address.
QString GetTemplatePreviewUrl(const QString& tplInfo);
// Opens that page in the user's browser through the application services (their rule of
// addresses); false when the address is refused or nothing showed it.
bool OpenTemplatePreview(const QString& tplInfo);

// The last day (yyyymmdd) on which this version marks its new features.
constexpr int ZvNoveltyEndDate = 20261201;
// True while the novelty period of this version runs on that day.
bool IsNewFeaturePeriod(const QDate& today = QDate::currentDate());
// A label caption with the arrow of position (> 0 and 0: "← " before, -1: " →" after,
// -2: "↓ " before, -3: "↑ " before, other values: none); a caption that already holds an
// arrow is returned as it is.
QString NewFeatureHintText(const QString& text, int position);

// [General] WebPActivated of the options file (default "1") is exactly "1".
bool IsWebPActivated();

// A local path written for a file address: blanks as %20, backslashes as "/", reserved and
// control characters (and those from the euro sign up) as "%" + upper-case hexadecimal.
QString UrlEncodePath(const QString& path);

// The information box shown on design pages over paragraphs with a background video.
QString GetBkVideoInfoBox();

// The marker at the start of a collapsible entry: U+25B8 collapsed, U+25BE expanded.
QChar GetTreeNodeGlyph(bool collapsed);

// True when value is not 0 and has every bit of mask set.
bool CheckAllBits(qint64 value, qint64 mask);
