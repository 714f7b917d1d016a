// src/render/head: Open Graph and card tags, product structured data, the organisation's structured
// data with its address splitting and compact JSON writer, the default link colour and logo
// address.
//
// The Open Graph and X / Twitter card meta tags of a topic page and of an item page, for the
// page head of the preview and publish passes (design pages carry none).
#pragma once

#include <QtCore/QString>

class TZvTopic;
class TXMLTag;

// The text with every CR LF pair and every tab turned into one blank and every double quote
// into a single quote, trimmed at both ends.
QString CleanOGValue(const QString& text);

// The og:image:width and og:image:height tags of the picture file; sets wide when its width
// over its height is above 1.3. Nothing (and wide untouched) when the size cannot be read.
QString OGImageSizeTags(const QString& fullPath, bool& wide);

// The tags of the topic's own page.
QString GetOGMetaHEAD(TZvTopic& topic);
// The tags of the page of one item of an album or catalogue.
QString Item_GetOGMetaHEAD(TZvTopic& topic, TXMLTag* item);
