// The starting content of a new topic: its type attribute from the kind and the starting
// template chosen, and the sample paragraphs, pictures and objects of a page, a parallax page
// and the site gate, built from the new-topic page's answers (uzvNewTopicAnswers.h) with the
// store's own calls.
#pragma once

#include <QtCore/QString>

#include "uzvNewTopicAnswers.h"

class TXMLTag;
class TZvTopic;

// The type attribute of a new topic and, for groups, its group type ("portal", "article").
struct TZvNewTopicKind {
  QString Type;
  QString GroupType;
};
TZvNewTopicKind NewTopicKindOf(TZvTopicChoice choice, const QString& templateName);

// A text of a new topic's element in the language being edited (as it stands without a site).
void WriteStartingText(TZvTopic& topic, TXMLTag* element, const QString& path, const QString& value);
// The media id of a file added to the site's media library; empty when the file is missing or
// the library does not take it.
QString AddStartingMedia(TZvTopic& topic, const QString& file);

// The title ("Video" or "Audio") and the sample sources on the maker's site of a video or
// audio object that has no file of its own.
void WriteMediaSample(TZvTopic& topic, TXMLTag* bv, bool video);

// The sample texts of new pages: A (a long paragraph), B (a short one) and the list.
QString StartingTextA();
QString StartingTextB();
QString StartingTextList();

// The address the sample links of new pages point at, before a topic replaces them.
QString SampleLinkBase();
// The outside address of the site gate's "Exit" button (a setting of the maker's options).
QString SiteGateExitAddress();

struct TZvStartingContentResult {
  // False when the topic had no item to fill: the caller removes the topic.
  bool ContentMade = false;
  // A poll was added to the site: its settings are to be shown.
  bool PollAdded = false;
};

// Fills a new page or site gate (Choice Page or Intro) with its sample paragraphs, pictures,
// template object, parallax or gate settings and side panels. Pictures and videos go into
// the site's media library; files that do not exist are skipped.
TZvStartingContentResult PageStartingContent(TZvTopic& topic, const TZvNewTopicSpec& spec);
