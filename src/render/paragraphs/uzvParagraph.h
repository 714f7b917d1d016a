// src/render/paragraphs: this paragraph container, title and text, object dispatch, background
// rules, the author and date banner.
//
// One paragraph of a page (a brick value of an item) as its container block: a "zv-para" div
// holding title, text and object in the order of the paragraph's layout (and, for products,
// the purchase block), with its presentation (alert box, background picture or video, aside
// box, full height, animation), the editing markup of design pages, the blog comment bar and
// the share buttons.
//
// The page body calls it for every paragraph; the paragraph editor calls it to regenerate one
// paragraph of the live page, so it does nothing page-wide: it only appends to the page's
// collected style and ready scripts.
#pragma once

#include <QtCore/QString>

class TZvTopic;
class TXMLTag;

// The paragraph's HTML, or an empty text when it is not shown. DisplayPrice asks for the
// purchase block on topics with prices.
QString GenerateBrick(TZvTopic& topic, TXMLTag* brickVal, bool DisplayPrice);
