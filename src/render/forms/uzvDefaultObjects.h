// Ready-made objects for new paragraphs: the default map, the default contact form, and the
// privacy-consent field added to the forms of a topic. They fill brick values and render
// nothing.
#pragma once

#include <QtCore/QString>

#include <memory>

class TZvTopic;
class TXMLTag;

// What the default map needs of the map object: whether a brick value's map is drawn with the
// open map library (Leaflet_IsUsed), the two-marker sample text (GetSampleMapLocation: lines
// "place: popup text"), and the position found in that sample (the first line whose place is
// a valid position, else "33.6608333,-95.5652778"). Tests install their own.
class IZvDefaultMapSource {
public:
  virtual ~IZvDefaultMapSource() = default;
  virtual bool LeafletIsUsed(TZvTopic& topic, TXMLTag* brickVal);
  virtual QString SampleMapLocation();
  virtual QString SampleLatLong(const QString& sample);
};
IZvDefaultMapSource& DefaultMapSource();
// Installs a source (none restores the built-in one).
void SetDefaultMapSource(std::unique_ptr<IZvDefaultMapSource> source);

// Sets up the map object "gmap" of a brick value: a position "lat,long" (empty: the sample's
// first marker, and the object placed before the text), a marker title and text, zoom 16,
// 100% by 300px, and marks it used.
void Brickval_SetGoogleMap(TZvTopic& topic, TXMLTag* brickVal, QString ALatLong, QString ATitle, QString AAddress);

// Replaces the brick value's form by the default contact form with the chosen fields (and
// the consent field when the site complies with the privacy rules), after the text, labels
// aside, centred.
void Brickval_SetContactForm(TZvTopic& topic, TXMLTag* brickVal, bool bFirstName, bool bLastName, bool bEmail,
                             bool bDate, bool bURL, bool bMsg);

// Appends the default contact form's chosen fields to formfields, in the form's order, and
// the consent field when the site complies with the privacy rules (with one "confirmed"
// mark when singleConsentMark).
void AddContactFormFields(TZvTopic& topic, TXMLTag* formfields, bool bFirstName, bool bLastName, bool bEmail,
                          bool bDate, bool bURL, bool bMsg, bool singleConsentMark);

// Appends the consent field to every form of the topic's enabled items, in the page body and
// in the side panel, that has fields and no consent field; the number of forms changed.
int MakeFormCompliantToGDPR(TZvTopic& topic);
