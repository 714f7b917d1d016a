// The countdown object of a paragraph: the element that the page's countdown script
// (TimeCircles, "_scripts/countdown/countdown.js") turns into animated circles counting down
// to a date, with all its settings as data attributes.
#pragma once

#include <QtCore/QString>

class TZvTopic;
class TXMLTag;

// The per-language text shown while counting down (startLabel) or once the date is reached.
void BrickVal_SetCountdownLabel(TZvTopic& topic, TXMLTag* brickVal, bool startLabel, const QString& label);
QString BrickVal_GetCountdownLabel(TZvTopic& topic, TXMLTag* brickVal, bool startLabel);

// The countdown's markup (with the script that starts it on design pages); objW := its width.
QString BrickVal_GenerateCountdown(TZvTopic& topic, TXMLTag* brickVal, QString& objW);
