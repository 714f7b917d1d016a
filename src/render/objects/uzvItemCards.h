// The cards of index pages: one item shown by the picture, title, summary and price of its
// first paragraph, in one of the card layouts.
#pragma once

#include <QtCore/QString>

class TZvTopic;
class TXMLTag;

// The program's placeholder picture of items without a picture: the maker's placeholder
// service ([General] PlaceholdService of the maker's options file) asked for 160 x 160, or
// the placeholder picture staged with the scripts when that address is empty.
QString ItemPlaceholderPicture();

QString GenerateCompactBrick(TZvTopic& topic, TXMLTag* brickVal, TXMLTag* item, int brickIndex, int compactLayout,
                             bool bNoDesignToolbar, bool bLargeThumb);
