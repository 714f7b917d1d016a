// src/render/editor: what the paragraph editor and the new-topic page put into a site and the
// preview: the scripts run in the design preview, the content of new paragraphs and objects with
// their sample values, the object pictures of the chooser, the starting content of new topics from
// the new-topic page's answers. Its sub-folder starting/ (no header of its own, so no include
// folder is added) holds the builders this header declares: card lists and card pages, portfolios,
// video and audio lists, the curriculum vitae, album and catalogue settings and item texts, article
// and group members, calendars (dated paragraphs, timelines, an event list from an iCalendar file)
// and booking configurations.
//
// The starting content of new topics of the kinds other than a plain page: what the new-topic
// page answers for them (plain data), and the builders, without a window, of card lists and
// card pages, portfolios, video and audio lists, the curriculum vitae page, albums and
// catalogues, articles and groups, calendars and booking forms. The builders live in
// starting/; each works on the new topic and, where it fills one, the topic's first item.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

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

// ---- card, portfolio, media and curriculum pages (starting/uzvStartingPages.cpp) ----

// The steps of a builder that adds pictures or media: a progress window with a label, and
// the user's wish to stop, asked once the cancel button was pressed. The default asks through
// the application's progress window and message box.
class IZvStartingProgress {
public:
  virtual ~IZvStartingProgress() = default;
  virtual void Begin(const QString& caption, int max) = 0;
  virtual void Step(const QString& label) = 0;
  // True when the user pressed cancel and then answered yes to the question.
  virtual bool Stop(const QString& question) = 0;
};
std::unique_ptr<IZvStartingProgress> DefaultStartingProgress();

// Album or collection, template name beginning with "Card".
bool CardListContent(TZvTopic& topic, const TZvKindSpec& spec, IZvStartingProgress& progress);
// Page, template name "Card".
bool PageCardsContent(TZvTopic& topic, const TZvKindSpec& spec, IZvStartingProgress& progress);
// Album, template name beginning with "Portfolio".
bool PortfolioContent(TZvTopic& topic, const TZvKindSpec& spec, IZvStartingProgress& progress);
// Collection, template name beginning with "Videos" or "Musics". A file that neither list
// plays (or that the media library refuses) is skipped: its name goes into skipped, and the
// next file takes its place.
bool MediaListContent(TZvTopic& topic, const TZvKindSpec& spec, IZvStartingProgress& progress, QStringList* skipped);
// Page or site gate, template name "CV".
bool CVContent(TZvTopic& topic, const TZvKindSpec& spec, IZvStartingProgress& progress);

// The sample texts of these pages.
QString StartingShortLine();
QString StartingLorem124();
QString StartingLorem424();
QString PortfolioEndText();

// ---- albums and catalogues (starting/uzvStartingItems.cpp) ----

// An album: its mode and no item, ready for one item per picture (added by the topics frame).
void PrepareAlbum(TZvTopic& topic, bool openFullSize);

// A catalogue: prices and cart for the products to sell (sell), none for a collection, and
// the grid of the template name (columns, layout, cells per page).
void SetCatalogueLayout(TZvTopic& topic, bool sell, const QString& templateName);

// Removes every item of the topic (before pictures are added as items).
void DeleteAllItems(TZvTopic& topic);

// The summaries, titles, picture settings and texts of the items made from pictures.
void SetCatalogueItemTexts(TZvTopic& topic, bool sell, const QString& templateName, bool noText);

// The catalogue's placeholder text of an item (459 characters, no tags).
QString CatalogueItemText();

// ---- articles and groups (starting/uzvStartingGroups.cpp) ----

// The members of a new group or article (topics that exist, moved behind it in the topic list
// in the order chosen, or new pages with unique names), its group type and an article's
// navigation. The group topic is the one just created.
void GroupContent(TZvTopic& group, const TZvKindSpec& spec);

// The stored navigation type of an item index of the navigation lists (0 "none", 1 "combo",
// 2 "summary", 3 "prevnext"); empty for none chosen.
QString ArticleNavType(int index);

// ---- calendars and booking forms (starting/uzvStartingCalendar.cpp) ----

// The content of a calendar page (dated paragraphs or a timeline) or a calendar topic (its
// event list), with the events of an iCalendar file when one was chosen. A file that cannot be
// read is reported in error and the calendar keeps its empty start; now is the moment of the
// empty start's event.
void CalendarContent(TZvTopic& topic, const TZvKindSpec& spec, const QDateTime& now, QString* error);

// The two-letter language of the booking system for a site language: the site's own when
// the booking system speaks it, else "en".
QString BookingLanguage(const QString& siteISO639);

// The configuration text of a booking topic: the template's configuration in the booking
// language when the interface speaks another one and the template exists there (localConfig
// answers it), else the interface's configuration; then "language", "currency_symbol" and
// (when present) "id" set, the members keeping their order. Text that is not a JSON object
// stays as it is.
QString BookingConfig(const QString& interfaceConfig, const QString& localConfig, const QString& language,
                      const QString& currency, const QString& topicUID);

// Writes the booking configuration of the chosen template into the topic; nothing without a
// template.
void BookingContent(TZvTopic& topic, const TZvKindSpec& spec);
