// The two text parts of a paragraph: its title (an "h2" heading, an "h1" for the product name
// of a shop catalogue item) and its rich text (a "ptext" block). On editing design pages both
// carry the in-place editing attributes and show "<!---->" when empty.
#pragma once

#include <QtCore/QString>

class TZvTopic;
class TXMLTag;

// The title heading, or an empty text.
QString BrickTitle2Html(TZvTopic& topic, TXMLTag* brickVal);
// The text block, or an empty text.
QString BrickText2Html(TZvTopic& topic, TXMLTag* brickVal);

// Every src="MEDIA_UID_<uid>" attribute of the html (after a blank, in double quotes)
// replaced by the medium's path at the size 1600; every other form is left as it is.
QString ReplaceMediaUIDs(const TZvTopic& topic, const QString& html);
