// src/render/feeds: the sitemap's image entries and the RSS feed's items.
//
// What a topic gives the site's feeds: the image entries of its pictures for the XML
// sitemap, and one paragraph as an item of the RSS feed. Both are text fragments with CR LF
// line ends that the site builder puts into its documents.
#pragma once

#include <QtCore/QString>

#include "sDVHTMLUtils.h"

class TZvTopic;
class TXMLTag;

// The text with "&", "<", ">", double and single quotes written as XML entities, without
// the characters an XML document cannot hold (control characters other than tab, line feed
// and carriage return, U+FFFE, U+FFFF and unpaired surrogates).
QString XmlEscape(const QString& text);

// The "<image:image>" entries of the topic's pictures whose largest stored variant is at
// least the sitemap's minimum width, for catalogues, albums and (when asked) pages. siteURL
// ends in "/"; lang is the per-language suffix of the listed language ("" or "-de"). The
// media library's and the site's language suffixes are those of the media library again
// afterwards.
QString GetSitemapImages(TZvTopic& topic, const QString& siteURL, const QString& lang);

// The "<item>" of the paragraph in the site's RSS feed; empty when the paragraph has no
// title, no text, or is hidden.
QString BrickVal_ToRSSItem(TZvTopic& topic, TXMLTag* brickVal);
