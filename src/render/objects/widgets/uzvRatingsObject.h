// The ratings object of a paragraph: customer ratings with stars, name, quoted text and an
// optional picture, as a list (with edit buttons on editing design pages) or as a carousel.
#pragma once

#include <QtCore/QString>

class TZvTopic;
class TXMLTag;

// The ratings' markup; objW is empty for the list and the width + ";margin-bottom:0" for the
// carousel, whose start-up goes into the page's document-ready script.
QString BrickVal_GenerateRatings(TZvTopic& topic, TXMLTag* brickVal, QString& objW);
