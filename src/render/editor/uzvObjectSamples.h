// The sample data of a paragraph object: what an object kind holds the first time it is put
// into a paragraph, so that the preview shows something to edit at once. Kinds are the
// entries of the paragraph editor's object list (0 none to 23 TikTok).
//
// Everything is built with the XML store's own calls: names and translations holding "&" or
// "<" are stored as they stand.
#pragma once

#include <QtCore/QString>

class TXMLTag;
class TZvTopic;

// Whether the kind's list already holds an entry (a form field, a bar, a card, ...). Kinds
// without a list answer false.
bool ObjectSampleListHasEntry(const TXMLTag* brickVal, int kind);

// Writes the sample data of the kind into its object element of brickVal when the kind's
// list holds no entry: the element is emptied first (its "used" mark included) and takes the
// sample. A note keeps its own text and author. True when something was written.
bool WriteObjectSample(TZvTopic& topic, TXMLTag* brickVal, int kind);

// The note's author when none is set.
QString SampleNoteAuthor();
