// The title block of a page: its H1 heading and, on a page shown without the site frame and
// navigation, the local menu bar of the page's paragraphs.
#pragma once

#include <QtCore/QString>

#include "uzvPageRefs.h"

class TZvSite;
class TZvTopic;

// The title block of a topic or pseudo-page for the site's current pass; empty when the page
// has none. titleFullPage: the theme spans page titles over the full page width.
QString GenerateH1(TZvSite& site, const TZvTopicRef& ref, bool titleFullPage);

// The topic is the page that the cookie banner's "more information" link opens.
bool IsCookieConsentPage(const TZvTopic& topic);
