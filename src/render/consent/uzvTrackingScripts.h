// The outside services' snippets that a generated page may carry in its head: the analytics
// script (the legacy library with its tracking id and/or the tag library with its
// measurement id, with the include of the site's cookie-consent script in front) and the
// pixel script with its no-script picture. When the site asks the visitor for consent with
// its own box, they run only with the consent of the family ("ga", "ads", "fbp").
#pragma once

#include <QtCore/QString>

class TZvSite;

// The head markup of the analytics script; empty in design pages and without ids, except
// for the consent script's include.
QString GetGoogleAnalyticsScript(TZvSite& site);
// The head markup of the pixel; empty in design pages and without a pixel id.
QString GetFacebookPixelScript(TZvSite& site);

// Registers both with the page frame (FrameHooks()).
void RegisterTrackingScripts();

// The analytics or pixel family waits for the visitor's consent on this site.
bool AnalyticsConsentGated(const TZvSite& site);
bool PixelConsentGated(const TZvSite& site);
