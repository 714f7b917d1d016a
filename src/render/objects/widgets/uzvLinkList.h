// The link-list object of a paragraph: named links as a bulleted or numbered list, plain
// lines, or a drop-down button that opens the list.
#pragma once

#include <QtCore/QString>

class TZvTopic;
class TXMLTag;

// The list's markup; empty when there is no link. objW is left empty.
QString BrickVal_GenerateMultiLinks(TZvTopic& topic, TXMLTag* brickVal, QString& objW);
