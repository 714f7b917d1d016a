// Starting content of a new group or article: its members, topics that exist (moved behind
// it in the topic list, in the order chosen) or, for an article, new pages with unique
// names; the group type and the article's navigation.
#pragma once

#include "uzvStartingAnswers.h"

class TZvTopic;

// The group topic is the one just created; the site is its own. Always makes content.
void GroupContent(TZvTopic& group, const TZvKindSpec& spec);

// The stored navigation type of an item index of the navigation lists (0 "none", 1 "combo",
// 2 "summary", 3 "prevnext"); empty for none chosen.
QString ArticleNavType(int index);
