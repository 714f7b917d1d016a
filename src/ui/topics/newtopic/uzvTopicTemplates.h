// The starting templates of the new-topic page, without widgets: the template index and its
// thumbnails, the page that shows them, the names and captions of a choice, the booking
// templates a booking choice lists, and the description and page counts of blog templates.
//
// Files of the program's data folder:
//   ui/topic/index.txt                one line per topic type: key "=" groups separated by "-"
//   ui/topic/<group>-<name>.png       the thumbnails of a group's templates
//   ui/parag/parag*.png               paragraph pictures, one-paragraph templates of pages
//   templates/topics/<name>.inf       description of a blog template (section "info")
//   templates/topics/<name>.zvt       topic package of a blog template
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

struct TBookingTemplate;

// ---- the index and the thumbnails ----

// The folder of the index and thumbnails.
QString TopicTemplatesDir();
// The groups of the first line of the index whose key (the text before its first "=") is
// exactly typeKey, split at every "-"; none when the index is missing or has no such line.
QStringList TopicTemplateGroups(const QString& indexFile, const QString& typeKey);
// The thumbnails of a type's groups, group by group, each group's pictures sorted without
// letter case: bare file names "<group>-<name>.png".
QStringList TopicTemplateFiles(const QString& typeKey);

// The template name of an id (a picture's file name): after its first "-", before its first
// "."; empty when the id has no "-".
QString TemplateNameOfId(const QString& id);
// The caption on a thumbnail: the name's words translated and joined ("Plan&Price" gives
// "Plan & Price", "Introduction_2" "Introduction 2", "HTML5 Video" "Video").
QString GetTemplateCaption(const QString& file);

// The thumbnail page: one cell per picture (its id the file name, the caption over it); the
// paragraph pictures come from "../parag/". Selecting a cell paints the cells faceColor, the
// chosen one highlightColor, and hands its id to the program by alert; the first cell is
// selected once the page is loaded. Names are escaped for markup and script.
QString BuildTopicTemplatesHtml(const QStringList& files, const QStringList& paragFiles, const QString& faceColor,
                                const QString& highlightColor);

// ---- booking templates ----

struct TZvBookingChoice {
  QString Text; // the template's display name
  int Index;    // its place in the template array
};
// Compares two display names from the text after their first blank, zero-width joiners and
// tabs removed and trimmed, without letter case in the user's locale (<0, 0, >0).
int CompareBookingTemplateNames(const QString& a, const QString& b);
// The templates a booking starting template lists, sorted by CompareBookingTemplateNames: an
// id holding "Dates" leaves out the "slots" templates, one holding "Hours" the "periods" ones.
QList<TZvBookingChoice> BookingTemplateChoices(const QList<TBookingTemplate>& templates, const QString& id);

// ---- blog templates ----

struct TZvBlogTemplateInfo {
  bool Exists = false;
  QString Name;    // "name-<lang>"
  QString Desc;    // "desc-<lang>", simple HTML with "{lang}" (any case) replaced
  QString Content; // "content-<lang>"
};
// The description file of a blog template name and the template's package.
QString BlogTemplateInfoFile(const QString& name);
QString BlogTemplatePackage(const QString& name);
// Reads a description in the language lang: "{lang}" becomes "" for English, "-" + lang
// otherwise. Keys and the section are read without letter case; missing keys read empty.
TZvBlogTemplateInfo ReadBlogTemplateInfo(const QString& infFile, const QString& lang);
// The page counts a blog package offers: 2 to its group's topic count; none for a missing or
// unreadable package or a group of fewer than 2 topics.
QStringList BlogPageCounts(const QString& zvtFile);

// ---- media kinds of catalogue templates ----

// 2 for a name starting with "Videos", 1 for "Musics", else 0.
int TemplateMediaKind(const QString& name);
