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

// The colour of a paragraph's aside panel (`design.bkg.aside.color`) as stored: a decimal
// integer in the order 0x00BBGGRR (white is 16777215, red 255). Reading also takes a
// "#RRGGBB" text; an empty or unreadable text gives the default.
int AsideColorFromStored(const QString& stored, int defaultColor);
QString AsideColorToStored(int color);
