// The card dialog: one item of a cards paragraph (name, description, link and picture) or, after
// SetRatingValue, one item of a ratings paragraph (author, message, rating from 0 to 5 by halves
// and picture). The paragraph editor loads the item into it and takes the result after OK; the
// dialog itself touches no document data. The link is kept as one anchor element in edtLink.
#pragma once

#include <QtGui/QImage>

#include <functional>

#include "fzvCustomForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TZvDialogEditLink;
class TZvTopic;

// The parts of a card's anchor: its content and its attribute values as plain texts.
struct TZvCardLink {
  QString Text, Href, Title, Rel, Target;
};
// Reads the first anchor of the text with an attribute parser (quoted or bare values, entities
// decoded); the content runs from the end of the start tag to the next "</a>".
TZvCardLink ReadCardAnchor(const QString& anchor);
// The link description the link editor opens with.
QString CardLinkSpec(const TZvCardLink& link);
// The anchor: href always, then title, rel and target when not empty, every value escaped
// and in double quotes; content is markup and goes in as it is.
QString WriteCardAnchor(const QString& href, const QString& title, const QString& rel, const QString& target,
                        const QString& content);

// The picture of a card as the dialog draws it: flattened over white and shrunk (never
// enlarged) to fit size; a null picture when the file cannot be read.
QImage CardPicture(const QString& fileName, const QSize& size);

class TZvCardPictureBox;

// One card or rating as the dialog shows and returns it.
struct TZvCardEntry {
  // The name, or the rating's author.
  QString Name;
  // The description, or the rating's message.
  QString Text;
  // The link's anchor element, empty for none (cards only).
  QString Link;
  // The full path of the picture file, empty for none.
  QString Picture;
};

class TZvDialogEditCard : public TZvCustomForm {
  Q_OBJECT
public:
  TZvDialogEditCard(QWidget* owner, TZvTopic* currentTopic, bool newVal, const QString& imgFile);

  // Turns the dialog into a rating item with the stored rating aVal.
  void SetRatingValue(const QString& aVal);
  // The stored value of the chosen rating ("3.5").
  QString RatingValue() const;

  // Shows the item (its picture stays the one the dialog was made with) and, for a card with a
  // link, the button that removes it.
  void Load(const TZvCardEntry& entry);
  // The item as typed, with the picture chosen.
  TZvCardEntry Result() const;

  // The link editor and the picture window, shown modally; tests answer them instead. The
  // picture window gives the chosen files, none when cancelled.
  void SetLinkEditorRunner(std::function<bool(TZvDialogEditLink&)> run) { FRunLinkEditor = std::move(run); }
  void SetPictureFileChooser(std::function<QStringList()> chooser) { FBrowsePicture = std::move(chooser); }

  void btnLinkClick();
  void imgUnlinkClick();
  void btnBrowseImgClick();
  void btnDeleteImgClick();
  void SetUnlinkVisible(bool visible);

 private:
  // The picture chosen (empty for none): drawn, with the delete button, or the no-picture line.
  void SetPicture(const QString& file);

  TZvTopic* FCurrentTopic = nullptr;
  QString FNewImg; // full path of the picture; empty for none
  std::function<bool(TZvDialogEditLink&)> FRunLinkEditor;
  std::function<QStringList()> FBrowsePicture;

  QLabel* lblName = nullptr;
  QLineEdit* edtName = nullptr;
  QLabel* lblText = nullptr;
  QPlainTextEdit* mmoText = nullptr;
  QLineEdit* edtLink = nullptr;
  QPushButton* btnLink = nullptr;
  QToolButton* imgUnlink = nullptr;
  QWidget* pnlRating = nullptr;
  QLabel* lblRating = nullptr;
  QComboBox* cbxRating = nullptr;
  TZvCardPictureBox* pbxPicture = nullptr;
  QLabel* lblNoPicture = nullptr;
  QPushButton* btnBrowseImg = nullptr;
  QPushButton* btnDeleteImg = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
};

// The picture area of the card dialog; a click opens the picture choice.
class TZvCardPictureBox : public QWidget {
  Q_OBJECT
public:
  TZvCardPictureBox(QWidget* parent, TZvDialogEditCard* dialog);
  QSize sizeHint() const override { return {240, 160}; }
  // The picture file drawn, empty for none.
  void SetFile(const QString& file);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;

private:
  TZvDialogEditCard* FDialog;
  QString FFile;
  QString FCachedFile;
  QSize FCachedSize;
  QImage FCached;
};
