// The parts of a topic's creation that need no window: its place in the topic list (inside a
// group or under a submenu label) and the hand-over of a placeholder link to the new topic.
#pragma once

#include <QtCore/QString>

class TZvSite;
class TZvTopic;
class TZvTopicList;

// Moves the new topic, the last of the list, into a group or a submenu and renumbers the
// list. With a group: at its beginning the topic lands right behind the group topic, at its
// end right behind the group's last member (right behind the group when it has none), a
// member of the group either way. Without one, label is the submenu label the topic takes;
// at the beginning it moves ahead of the submenu's first topic, at the end it stays last.
void PlaceNewTopic(TZvTopicList& list, TZvTopic& topic, TZvTopic* group, const QString& label, bool atBeginning);

// Points the placeholder link ref of the topic linkTopic at the topic of uid newUid: in the
// fat or small footer section that the link names (a single digit 1 to 9), else in the first
// paragraph of each item whose text holds it. Returns the number of texts changed.
int ReplacePlaceholderLink(TZvSite& site, TZvTopic& linkTopic, const QString& ref, const QString& newUid);
