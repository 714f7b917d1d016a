// The order of a group's topics in the site's topic list, without widgets: the name proposed
// for a duplicate, moving a topic among its group's members, and sorting the members by date.
// A group's members are the topics whose parent uid is the group's, wherever they stand in
// the list; these operations never add, drop or double a topic.
#pragma once

#include <QtCore/QString>

class TZvSite;
class TZvTopic;

// A topic name without its trailing blanks and digits (Page 12 gives Page); a name that would
// become one character or less stays whole (A1 stays A1).
QString DuplicateNameBase(const QString& name);

// Exchanges the topic with the previous (bUp) or next member of its group. False, and
// nothing changed, for a topic without a group or at that end of its group.
bool MoveGroupMember(TZvSite& site, TZvTopic& topic, bool bUp);

// Puts the members of the group in the order of their dates ("YYYY-MM-DD", an undated topic
// first in ascending order), right after the group topic. False, and nothing changed, for a
// topic that is not a group or a group with fewer than two members.
bool SortGroupMembersByDate(TZvSite& site, TZvTopic& group, bool bAscending);
