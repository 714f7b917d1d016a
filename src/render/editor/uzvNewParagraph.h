// What a new paragraph receives from the add-paragraph wizard's content page: the answers of
// the wizard as plain data, and the builder that fills the new brick value from them. The
// builder reads no widget, so each answer can be tried on its own.
//
// Everything is written with the XML store's own calls: names and texts holding "&" or "<"
// are stored as they stand.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <optional>

#include "uzvParagraphObjects.h"

class TXMLTag;
class TZvTopic;

// The wizard's content pages.
enum class TZvNewParagraphPage { Text, Product, Import, Object };

struct TZvNewParagraphSpec {
  TZvNewParagraphPage Page = TZvNewParagraphPage::Text;
  // The text box, its lines ended by CR LF.
  QString Text;

  // Text page.
  bool FullHeight = false;
  bool BkgColor = false;
  bool MultipleParags = false;
  bool NoParagMargin = false;
  bool BkgVideo = false;
  bool BkgImage = false;
  bool Parallax = false;
  bool BkgAlert = false;
  QString AlertStyle;  // "alert-success", "alert-info", "alert-warning" or "alert-danger"

  // Product page: the chosen product's first picture and its badge, as media ids.
  QString ProductPicMuid;
  QString ProductBadgeMuid;
  bool Panel = false;  // the paragraph goes into the side panel

  // Import page: the paragraph package (".zvp").
  QString ImportFile;

  // Object page: the chosen object's name decides the kind.
  QString ObjectName;
  QString Address;     // animation address of a Lottie object, marker text of a map
  QString MapLatLong;  // "lat,long"
  QString MapTitle;
  QString ChartName1, ChartName2;
  int ChartColor1 = 1, ChartColor2 = 1;
  QString PollTitle;
  QStringList PollChoices;  // the lines of the choices box
  QString Mp3, Ogg;         // a file name or an address each
  QString Mp4, WebM, Ogv;
  QString VideoAddress;     // YouTube or Vimeo address box
  QString NoteTitle, NoteText, NoteAuthor;
  struct TRow {
    bool Ticked = false;
    QString Name;
    QString Value;
  };
  std::array<TRow, 3> Percentages, KeyFigures, Plans;
  bool KeyFigureIcons = false;  // the "Icon" design of key figures
  QStringList Pictures;         // picture files, for pictures and cards
  bool PhotoHoverText = false;
  bool Portfolio = false;       // the wizard adds a portfolio of pictures
  int PortfolioWidth = 0;       // the portfolio's common paragraph width
  bool PortfolioTexts = false;  // the portfolio shows a text under each picture
  QString LinkStyle;            // "caption=class" entry of the link styles
  bool CardsScroll = false;
  QString Rating;               // "caption=value" entry of the ratings
  QString RatingName, RatingText;
  int TimelineCount = 0;        // 0 to 3
  QString TimelineSort;         // "Manually", "Ascending" or "Descending"
  bool TimelineMilestones = false;
  bool TimelineBubble = false;
  bool TimelineDateFirst = false;
  int TableCols = 0, TableRows = 0;
  QString TableCaption;
  QString CountdownLabel;
  QDateTime CountdownDate;
  bool FormFirstName = false, FormLastName = false, FormEmail = false, FormDate = false, FormURL = false,
       FormMsg = false;
};

struct TZvNewParagraphResult {
  // The object kind the paragraph now carries, to select in the object list (a kind the list
  // does not offer, such as the PDF viewer, selects nothing); none for a paragraph without.
  std::optional<TZvParaObject> Kind;
  // A style rule the preview needs at once (the paragraph's background); empty for none.
  QString StyleScript;
  // The video address box after normalising, to write back into the wizard.
  QString VideoAddress;
};

// Fills the new brick value bv of the topic from the wizard's answers: media added to the
// site's library, a poll added to the site's polls, an imported package read into bv.
TZvNewParagraphResult NewParagraphContent(TZvTopic& topic, TXMLTag*& bv, const TZvNewParagraphSpec& spec);

// The sample files of the templates folder's images.
QString SampleBkgVideoFile();
QString SampleBkgStillFile();
QString SamplePictureFile();
