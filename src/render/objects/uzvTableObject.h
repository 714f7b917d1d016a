// The table object of a paragraph: a plain or responsive table with caption and legend,
// every text editable in place on editing design pages.
#pragma once

#include <QtCore/QString>

class TZvTopic;
class TXMLTag;

QString BrickVal_GenerateTable(TZvTopic& topic, TXMLTag* brickVal);
