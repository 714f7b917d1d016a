// Map markup of map paragraphs: a static picture of the map provider or a live map drawn
// by its JavaScript interface.
#pragma once

#include <QtCore/QString>

// The map provider's static-map service (scheme, host and path); a program setting can
// replace it.
QString StaticMapServiceAddress();
void SetStaticMapServiceAddress(const QString& address);

// The markup of one map. width, height and zoom are decimal texts; centre is a location
// ("address" or "latitude,longitude", optionally followed by ":" and a label); markers holds
// one location per line; mapType 0 to 3 is roadmap, satellite, hybrid, terrain. The static
// form is an img element; the live form is a container (templ with its first "%ID%" set to
// the element id, or a div of the given size when templ is empty) followed by the script
// that geocodes the centre and places the markers. An empty elementId gets a random one.
QString BuildMapMarkup(const QString& templ, const QString& width, const QString& height,
                       const QString& zoom, const QString& centre, const QString& markers,
                       int mapType, bool live, const QString& elementId);
