// The interface pieces every page may carry whatever its content, added near the end of a
// page's merge with its frame: the cookie-consent banner with its scripts and side button,
// the jQuery cookie plug-in, the back-to-top button, the top banner and the fixed header
// with its scroll effects. All of them are page script (document code or document-ready
// code), so the frame's markup stays the same for every page.
#pragma once

#include <QtCore/QString>

class TZvMergeState;
class TZvSite;

// Registers the stage in MergeHooks().
void RegisterPageChrome();

// The whole stage, in the order below.
void PageChrome(TZvMergeState& state);

void AddCookieConsent(TZvMergeState& state);
void AddCookiePlugin(TZvMergeState& state);
void AddBackToTopButton(TZvMergeState& state);
void AddTopBanner(TZvMergeState& state);
void AddFixedHeader(TZvMergeState& state);

// The consent banner's content (icon, message, more link, buttons, skip link) for the
// site's consent message, as the body of a double-quoted script string. A word of the
// message between "{" and "}" becomes the accept button.
QString CookieBannerText(TZvSite& site, bool consentDialogInUse, const QString& message);
// The banner's icon markup from the icon setting, as the body of a double-quoted script
// string.
QString CookieBannerIconHtml(const QString& icon, bool rtl);
// The fixed-header effects run on this page.
bool FixedHeaderEffectsActive(TZvSite& site);
