// Advertisement blocks of a page and the product descriptions they share with new post-it
// notes.
//
// The ads come from the provider of the build (TZvSite::F_AdProvider): the maker's ad service
// ("zarvo"), Google AdSense ("adsense") or the author's own markup ("other"). A block is a
// full-width row that the visitor may close. In the preview pass AdSense gives way to a framed
// placeholder of the ad's size.
//
// The maker's ad service is asked only when the program setting [Services] AdService gives its
// address (empty by default): without one its block stays empty and loads nothing. The host
// of the AdSense display script is [Services] AdSenseHost ("pagead2.googlesyndication.com").
#pragma once

#include <QtCore/QString>

class TZvTopic;

// The ad slot of the page of the topic. position: "header" (the caller's "footer" counts as
// "header"), "sidebar" or any other value for the square slot; pageType: "main" for a page,
// "item" for the item view of an album or catalogue.
QString GenerateAd(TZvTopic& topic, const QString& position, const QString& pageType);

// The short product description in a language, or the long one (with the online shop) when
// withShop is set. Codes are compared exactly; "no" and "nb" share a row; any other code
// takes the English one.
QString GetSampleNoteText(const QString& langCode, bool withShop);

// The address of the maker's ad service (no trailing "/"), empty when none is set.
QString AdServiceAddress();
// The host of the AdSense display script.
QString AdSenseScriptHost();
