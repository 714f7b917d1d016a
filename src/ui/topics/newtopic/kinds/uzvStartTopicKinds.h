// The starting content of a new topic of the kinds other than a plain page, made by the
// "Create topic" handler of the new-topic page: card, portfolio, media and curriculum pages,
// albums and catalogues (their pictures added as items by the topics frame), articles and
// groups, calendars and booking forms.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "uzvStartingAnswers.h"

class QListWidget;
class TZvMainFrameTopics;
class TZvNewTopicPage;
class TZvTopic;

// The files of one of the page's file lists, in order.
QStringList FileListEntries(const QListWidget* list);

// The page's answers for these kinds.
TZvKindSpec KindSpecOf(const TZvNewTopicPage& page, TZvTopicChoice choice, const QString& templateName);

// Builds the starter's content ("card", "portfolio", "media", "cards", "cv", "album",
// "catalogue", "group", "calendar", "booking") on the new topic, current in the frame; false
// when no content could be made (the caller then removes the topic).
bool StartTopicContent(TZvMainFrameTopics& frame, TZvTopic& topic, const QString& starter, const TZvKindSpec& spec);
