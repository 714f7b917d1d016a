// The map object of a paragraph ("gmap" of a brick value): one position with a marker and its
// popup, drawn with Leaflet on OpenStreetMap or ArcGIS tiles; maps stored by older versions
// (a centre and marker lines given as addresses) are drawn with the Google Maps service until
// they switch to Leaflet.
//
// Every accessor takes the topic that renders the map and the brick value; a null brick value
// reads the built-in sample (GetSampleMapLocation). Setters write one child and mark nothing
// modified.
#pragma once

#include <QtCore/QString>

class TZvTopic;
class TXMLTag;

// The position "latitude,longitude" of the map: gmap.latlong when stored (whatever it holds),
// else the first centre or marker line whose place reads as a position; when none does, the
// empty text with bEmptyIfNotValid, else the sample position "33.6608333,-95.5652778".
QString Leaflet_GetLatLong(TZvTopic& topic, TXMLTag* ABrickVal, bool bEmptyIfNotValid);
void Leaflet_SetLatLong(TXMLTag* ABrickVal, const QString& ALatLong);
// The marker title: gmap.title, else the first centre or marker line that is a plain place;
// the translated "Paris, Texas" of a Leaflet map becomes the organisation or site name.
QString Leaflet_GetTitle(TZvTopic& topic, TXMLTag* ABrickVal);
void Leaflet_SetTitle(TXMLTag* ABrickVal, const QString& ATitle);
// The marker text: gmap.text, else the caption of the first marker line.
QString Leaflet_GetText(TZvTopic& topic, TXMLTag* ABrickVal);
void Leaflet_SetText(TXMLTag* ABrickVal, const QString& AText);
// Whether the map is drawn with Leaflet: gmap.leaflet_used when stored; else true for a map
// without older data, and for older data with a readable position on a site without a Google
// API key.
bool Leaflet_IsUsed(TZvTopic& topic, TXMLTag* ABrickVal);
void Leaflet_SetUsed(TXMLTag* ABrickVal, bool bUse);

// The map's markup; its script goes to the page's ready scripts. objW gets the map width.
QString BrickVal_GenerateGMap(TZvTopic& topic, TXMLTag* ABrickVal, QString& objW);

// The ready script that makes the Leaflet credit links of the page's maps open in a new
// window, with the class zv-lflnk and no title.
QString LeafletCreditLinksScript();

// The tile template and layer id of a map type (even: streets, odd: satellite), from the
// [Leaflet] section of the program settings with the built-in defaults.
QString LeafletTileUrl(int mapType);
QString LeafletTileLayerId(int mapType);
