// The topic data of sites written before version 5, brought to the current layout.
//
// Those versions kept paragraph titles, lists and texts in light markup, pictures and icons
// as files in a values folder per topic (named after the paragraph's old id), links as
// structured link elements and column widths in separate brick definitions. The conversion
// turns texts into HTML, adds the files to the site's media library and writes links as
// anchors into the paragraph text.
#pragma once

#include <QtCore/QString>

class IZvProgress;
class TXMLTag;
class TZvSite;
class TZvTopic;

// Converts the old data of every topic, reporting on the progress window, then removes the
// topics' old folder attribute and saves the media library.
void ImportOldTopicData(TZvSite& site, IZvProgress& progress);

// The anchor of a paragraph's old link element; empty when the link is not used.
QString ConvertOldLink(TZvSite& site, TXMLTag* brickVal);
// The anchor markup of an old link. Targets: 0 _top, 1 _blank, 2 _self, 3 _parent, 4 a
// terms-of-service link (extra class "tos"), others none. "{ICNB}" and "{ICNA}" mark where an
// icon may go before and after the caption.
QString BuildOldLinkMarkup(const QString& url, const QString& caption, int target, bool lowerCase,
                           const QString& cls, const QString& onClick);
// The brick definition at the paragraph's place in its item, none when there are fewer.
TXMLTag* FindOldBrickDef(TZvTopic& topic, TXMLTag* brickVal);
// The topic whose old folder is ref ("../name/page.html" names the folder "name").
TZvTopic* FindTopicByOldDir(const TZvSite& site, const QString& ref);
