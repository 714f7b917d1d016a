// What the two lists of the preview toolbar show, worked out without widgets: the entries of
// the topic list (type icon, indentation, colour, text with the page file name, status marks)
// and of the language list ("Deutsch=de", the main language first).
#pragma once

#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>

class TZvSite;
class TZvTopic;

// The object of the topic list entry of the terms page (it carries no topic).
constexpr int kTermsPseudoPage = 5;

// The page-type icons by index (file names of the program's icon collection).
enum TZvPageTypeIcon {
  ptiPage = 0,
  ptiAlbum = 1,
  ptiLayers = 2,
  ptiPortal = 3,
  ptiShop = 4,
  ptiExternal = 5,
  ptiCookiePage = 6,
  ptiCalendar = 7,
  ptiMegaMenu = 8,
  ptiIntroPage = 9,
  ptiCheckbox = 10,
  ptiArticles = 11,
  ptiCollection = 12,
  ptiBooking = 13,
};
QString PageTypeIconName(int index);

// The status marks of a topic entry.
enum TZvTopicStatusMark { tsmComments = 0, tsmFeed = 1, tsmProtected = 2, tsmUnderConstruction = 3 };
QString TopicStatusIconName(int mark);

// The page-type icon of a topic: the first rule that applies.
int TopicPageTypeIcon(TZvTopic& topic);

// The entry text of a topic: its stored name and, when it has a page file name, that name in
// parentheses, with "-" + langCode put before its extension when langCode is not empty.
QString TopicEntryText(const TZvTopic& topic, const QString& langCode);

// Where and how one entry of the topic list is drawn in rect (icons of iconSize pixels,
// vertically centred). Entry 0 ("Add a new topic") has no icon and is written bold italic.
struct TZvTopicEntryLayout {
  struct Mark {
    int Kind; // TZvTopicStatusMark
    int X;
  };
  bool Draw = false;       // false: nothing is drawn
  bool Emphasised = false; // bold italic, entry 0
  int Icon = -1;           // TZvPageTypeIcon, -1 for none
  int IconX = 0;
  int IconY = 0;
  int TextX = 0;
  QString Text;
  QColor TextColor;  // invalid: the normal text colour
  QList<Mark> Marks; // from the right edge leftwards
};

// The layout of entry index of the topic list. topic is the entry's topic (nullptr for entry 0
// and for the terms page, whose entry has pseudoPage kTermsPseudoPage); text is the entry's
// own text; langCode is the language whose page file names are shown ("" for the main one).
TZvTopicEntryLayout LayoutTopicEntry(int index, TZvTopic* topic, int pseudoPage, const QString& text, const QRect& rect,
                                     bool selected, int iconSize, const QString& langCode);

// The language list of a site: one entry per language, "display name=code", the main
// language first; only the main language when the site is not multilingual.
QStringList LanguageListEntries(const TZvSite& site);
// The entry to select for a remembered language code: the first ending with "=" + code, else
// one equal to the code, else the first (-1 for an empty list).
int LanguageEntryIndex(const QStringList& entries, const QString& code);
// The code of an entry: its part after "=" (the whole entry when it has none).
QString LanguageEntryCode(const QString& entry);
// The caption of an entry: its part before "=".
QString LanguageEntryCaption(const QString& entry);
