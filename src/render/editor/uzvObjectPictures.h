// The object pictures of the add-paragraph wizard: the files "parag*.png" of the interface
// folder's "parag/" that the user clicks to choose the object of a new paragraph, the page
// that shows them, the display name of each picture, and the one table of kind words that
// turns a picture's name into an object kind. The chooser, the wizard's OK check and the
// new-paragraph builder all ask ParagraphObjectKind, so a name gives the same object
// everywhere.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <initializer_list>
#include <span>

enum class TZvParagObjectKind {
  None, Lottie, MultiLinks, TikTok, GoogleMap, Photo, Slider, Info, Introduction, Form, Chart, Poll, Audio,
  Video, Vimeo, Note, Percentage, KeyFigure, PlanPrice, Card, Rating, Timeline, YouTube, Pdf, Table,
  TimeCounter, Sitemap
};

struct TZvParagObjectKindWords {
  TZvParagObjectKind Kind;
  std::initializer_list<const char*> Words;  // searched without letter case
};
// The kind words in the order they are tried; the first word found decides. A shipped picture
// name holds the words of one kind only.
std::span<const TZvParagObjectKindWords> ParagraphObjectKindWords();
// The kind of an object picture's name; None when it holds no kind word.
TZvParagObjectKind ParagraphObjectKind(const QString& name);

// True when word occurs in the chosen picture's name, letter case ignored.
bool ContainsObj(const QString& selectedWireFrame, const QString& word);

// The display name of an object picture file: the words after the first "-", separated by
// "_" (by "&" when the name holds one, shown as " & "), each translated, "HTML5" taken out,
// first letter upper case. Empty for a name without "-".
QString GetUIFrameName(const QString& imgFile);

// The folder of the object pictures and their bare file names, sorted without letter case
// (entries beginning with "." left out).
QString ObjectPicturesDir();
QStringList ObjectPictureFiles();

// The chooser's page for the given picture names: each picture in a cell whose id is its
// file name, its display name below it; a click, and the page itself once loaded for the
// first picture, calls selImg, which paints the cells with the face colour, the chosen one
// with the highlight colour, and hands the file name to the program by alert. Colours as
// "#rrggbb". Names are escaped for markup and script.
QString BuildWireFramesPage(const QStringList& files, const QString& faceColor, const QString& highlightColor);
// The keyboard of a picture picker page (cells are "div" elements with tabindex 0, chosen by
// selImg): Tab or the arrow keys move between cells, Enter or Space chooses the focused one,
// and the focused cell is outlined in the highlight colour. A style rule and a script, for
// the end of the page's head.
QString PickerPageKeyboard(const QString& highlightColor);

// The sample pictures the picture list of a new slider or cards object starts with: the
// pictures of sample cards 1 to 4, or the two sample pictures of the templates folder.
QStringList SampleNewPics(bool cards);
