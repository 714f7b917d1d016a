// Starting content of the new pages that show one kind of paragraph: a card list made from
// an album's or collection's "Card" template, the card paragraphs of the page template
// "Card", a portfolio of pictures, a list of video or audio paragraphs, and the curriculum
// vitae page. Each works on the new topic's first item and answers whether content was made
// (false when the topic has no item to fill).
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

#include "uzvStartingAnswers.h"

class TZvTopic;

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
