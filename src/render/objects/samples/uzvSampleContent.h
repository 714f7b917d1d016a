// Sample content of new paragraph objects: a map location, card and rating fields, links,
// timeline entries and price plans, one field at a time for a sample number n.
//
// Texts go through the interface-language catalogue (ZvTr), not the site's. Where a routine
// chooses by n modulo k, the remainder keeps the sign of n (C++ %).
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>

// With byLanguage, a landmark of the interface language: its "latitude,longitude" with
// coordinates, else its postal address. Without it, the two marker lines
// "Provine St,Paris,Texas: I live here !" CR LF "33.6608333,-95.5652778: I work here !"
// (translated, then " : " becomes ": ", ", " and " ," become ",").
QString GetSampleMapLocation(bool byLanguage, bool coordinates);

// "name", "text", "img" (a full file name in ImagesDir()), "link"; "<no label>" otherwise.
QString GetSampleCardField(const QString& field, int n);
// "name" and "url" of the maker's blog (n % 3 == 1), video channel (2) or online help.
QString GetSampleLinkField(const QString& field, int n);
// "text", "date" (year..second child elements), "display_date", "type", "title".
QString GetSampleTimelineField(const QString& field, int n);
// "label", "value" (formatted for the site open in the main window), "details", "msg",
// "link"; "<no label>" otherwise.
QString GetSamplePlanPriceField(const QString& field, int n);

// The clock of the timeline samples: the current local time unless a test set another.
QDateTime SampleNow();
// Replaces the clock; an empty function goes back to the current time.
void SetSampleClock(std::function<QDateTime()> clock);
