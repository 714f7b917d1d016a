// Links to the site's terms of sale and privacy policy, for the shop scripts, the forms and
// the pages: to the documents of the legal-documents service when it holds them, else to the
// site's own terms page or the cookie banner's "more information" topic.
#pragma once

#include <QtCore/QString>

class TZvSite;

// The site text "Terms of sales label" (double quotes escaped with a backslash) as a link:
// to the service's terms of sale, else to the terms page, opened in the light box when
// lightBox is set outside design pages. The bare label when the terms are switched off.
QString GetTermsOfSaleLinkHtml(TZvSite& site, bool lightBox);

// The site text "Privacy policy (%ZV-PRIVACY%)" (double quotes escaped with a backslash).
// With link: a link to the service's privacy policy, else to the cookie banner's "more
// information" topic or the terms page. Without: outside design pages and when the site's
// address is known, the label followed by the page's full address in parentheses; else the
// label alone.
QString GetPrivacyLinkHtml(TZvSite& site, bool link);
