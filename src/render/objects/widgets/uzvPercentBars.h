// The percentage bars object of a paragraph: labelled horizontal bars filled to a
// percentage, each with an edit button on editing design pages.
#pragma once

#include <QtCore/QString>

class TZvTopic;
class TXMLTag;

// The bars' markup ("<div></div>" for none); objW := the stored width.
QString BrickVal_GeneratePercentage(TZvTopic& topic, TXMLTag* brickVal, QString& objW);
