// The background of a paragraph with a background-picture style: a picture, a colour or a
// two-colour gradient behind its content, written as CSS rules for the paragraph's own class
// ("zv-bkgimg-" + uid) whose "::before" pseudo-element carries the picture, so that opacity
// and blur leave the text alone.
#pragma once

#include <QtCore/QString>

class TZvTopic;
class TXMLTag;

// The rules, or an empty text when the paragraph has neither picture nor colour.
QString BrickVal_GetCssBkgStyles(TZvTopic& topic, TXMLTag* brickVal);
