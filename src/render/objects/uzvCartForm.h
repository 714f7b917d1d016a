// The purchase block of a catalogue item: the placeholder that the shop script fills when the
// catalogue uses the cart, or a small price table when it only shows prices.
#pragma once

#include <QtCore/QString>

class TZvTopic;
class TXMLTag;

QString BrickVal_GenerateCartForm(TZvTopic& topic, TXMLTag* brickVal, bool bCompacted, bool bColumn,
                                  bool bShowPriceOnly, bool bShowCartButton);
