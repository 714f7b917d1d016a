// The card object of a paragraph: a row of cards (picture, name, short text, optional link),
// either side by side or running in a horizontal scrolling strip.
#pragma once

#include <QtCore/QString>

class TZvTopic;
class TXMLTag;

// The cards' markup; objW is always returned empty. In the scrolling mode the strip's style
// goes into the page's style text and its start-up into the page's code script.
QString BrickVal_GenerateVCard(TZvTopic& topic, TXMLTag* brickVal, QString& objW);

