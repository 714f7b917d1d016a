// The card dialog: one item of a cards paragraph (name, description, link and picture) or, after
// SetRatingValue, one item of a ratings paragraph (author, message, rating from 0 to 5 by halves
// and picture). The paragraph editor fills the boxes and reads them after OK; the dialog itself
// touches no document data. The link is kept as one anchor element in edtLink.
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

class TZvDialogEditCard : public TZvCustomForm {
  Q_OBJECT
public:
  TZvDialogEditCard(QWidget* owner, TZvTopic* currentTopic, bool newVal, const QString& imgFile);

  // Turns the dialog into a rating item with the stored rating aVal.
  void SetRatingValue(const QString& aVal);
  // The stored value of the chosen rating ("3.5").
  QString RatingValue() const;

  TZvTopic* FCurrentTopic = nullptr;
  QString FNewImg; // full path of the picture; empty for none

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

  // The link editor and the picture window, shown modally; tests replace them.
  std::function<bool(TZvDialogEditLink&)> FRunLinkEditor;
  // The chosen files; empty when cancelled.
  std::function<QStringList()> FBrowsePicture;

  void btnLinkClick();
  void imgUnlinkClick();
  void btnBrowseImgClick();
  void btnDeleteImgClick();
  void SetUnlinkVisible(bool visible);

private:
  void ShowPicture(bool visible);
};

// The picture area of the card dialog; a click opens the picture choice.
class TZvCardPictureBox : public QWidget {
  Q_OBJECT
public:
  TZvCardPictureBox(QWidget* parent, TZvDialogEditCard* dialog);
  QSize sizeHint() const override { return {240, 160}; }

protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;

private:
  TZvDialogEditCard* FDialog;
  QString FCachedFile;
  QSize FCachedSize;
  QImage FCached;
};
