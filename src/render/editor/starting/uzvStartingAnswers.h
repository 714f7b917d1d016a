// What the new-topic page answers for the starting content of the kinds other than a plain
// page: card and portfolio pages, video and audio lists, the curriculum vitae, albums and
// catalogues, articles and groups, calendars and booking forms. Plain data; the builders of
// this folder read only this.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "uzvNewTopicAnswers.h"

class TZvTopic;

// How a catalogue starts.
enum class TZvCatalogueStart { Empty, Import, Pictures };

struct TZvKindSpec {
  // The page answers (kind, template name, paragraph count, page pictures, links, panels):
  // the card page and the curriculum vitae read them.
  TZvNewTopicSpec Page;

  // An album, and the card list and portfolio made from an album's pictures.
  QStringList AlbumPictures;
  bool AlbumHideTitleText = false;  // "Do not show the titles and texts"
  bool AlbumOpenFullSize = false;   // "Open full size images from the index"

  // A catalogue (products to sell or a collection) and the video and audio lists.
  TZvCatalogueStart CatalogueStart = TZvCatalogueStart::Empty;
  QStringList CataloguePictures;  // pictures, or the audio and video files of a list
  bool CatalogueNoText = false;

  // An article or a group: the topics chosen (in the order of the list), or, for an article
  // with new pages, the item indexes of the page and paragraph counts; the navigation types'
  // item indexes (-1: none chosen).
  bool ArticleNewPages = false;
  QList<TZvTopic*> Members;
  int NewPageIndex = 0;    // "2" to "9"
  int NewParagIndex = 0;   // "1" to "5"
  int NavTop = -1, NavBottom = -1;

  // A calendar: an empty start, or the events of an iCalendar file.
  bool ImportICS = false;
  QString ICSFile;

  // A booking form: the chosen template ("" none) and its configuration in the interface
  // language.
  QString BookingID;
  QString BookingConfigJSON;
};
