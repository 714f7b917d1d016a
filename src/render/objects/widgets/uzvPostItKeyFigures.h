// Two decorative objects of a paragraph: the post-it note (a turned, coloured note with an
// optional pin) and the key figures (numbers with units and captions in a horseshoe frame
// or under an icon, optionally counted up when they come into view).
#pragma once

#include <QtCore/QString>

class TZvTopic;
class TXMLTag;

// The note's markup; objW is left empty.
QString BrickVal_GeneratePostIt(TZvTopic& topic, TXMLTag* brickVal, QString& objW);
// The figures' markup, empty when there is no figure; objW is left empty.
QString BrickVal_GenerateKeyFigure(TZvTopic& topic, TXMLTag* brickVal, QString& objW);
