// The picture of a list entry (a card or a rating) as the card dialog edits it: the file it
// opens with, and the picture it ends with written back through the site's media library.
#pragma once

#include <QtCore/QString>

class IZvSiteMediaLib;
class TXMLTag;
class TZvTopic;

// The media library of the topic's site; none without one.
IZvSiteMediaLib* EntryMediaLib(const TZvTopic* topic);
// The file of the entry's picture, empty when it has none.
QString EntryPictureFile(IZvSiteMediaLib* ml, const TXMLTag* entry);
// The picture the dialog ends with: a picture other than the one it opened with enters the
// media library; none removes the entry's picture. An unchanged picture is left as it is.
void StoreEntryPicture(IZvSiteMediaLib* ml, TXMLTag* entry, const QString& newImg, const QString& oldImg);
