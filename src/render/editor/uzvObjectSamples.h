// The sample data of a paragraph object: what an object kind holds the first time it is put
// into a paragraph, so that the preview shows something to edit at once.
//
// Everything is built with the XML store's own calls: names and translations holding "&" or
// "<" are stored as they stand.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "uzvParagraphObjects.h"

class TXMLTag;
class TZvTopic;

// Takes every object from a brick value: each object element present is marked not used (the
// PDF viewer, which only a new paragraph receives, excepted), the poll and mailing-list
// references go, and the topic forgets its mailing-list paragraph when it is this one. The
// objects' data stays for a later choice.
void ClearBrickValObjects(TZvTopic& topic, TXMLTag* brickVal);

// Whether the kind's list already holds an entry (a form field, a bar, a card, ...). Kinds
// without a list answer false.
bool ObjectSampleListHasEntry(const TXMLTag* brickVal, TZvParaObject kind);

// Writes the sample data of the kind into its object element of brickVal when the kind's
// list holds no entry: the element is emptied first (its "used" mark included) and takes the
// sample. A note keeps its own text and author; a video or audio object the user has not
// edited gets the program's sample files through the site's media library, once. True when
// something was written.
bool WriteObjectSample(TZvTopic& topic, TXMLTag* brickVal, TZvParaObject kind);

// The program's sample file of a video ("video": "mp4", "webm") or audio ("audio": "mp3",
// "ogg") object.
QString SampleMediaFile(const QString& element, const QString& ext);

// Appends sample timeline event n to a timeline list, its bubble shown or not.
TXMLTag* AddSampleTimelineEvent(TXMLTag* list, int n, bool bubble);

// The note's author when none is set.
QString SampleNoteAuthor();
