// The background picture position dialog of a paragraph: where the picture is anchored (a 3
// by 3 grid), its size and repeat, and how the content stands on it: centred (optionally in a
// blended box) or beside it on a coloured panel of its own width, margin, padding and opacity.
// It also holds the reveal effect of the background. The dialog is filled from the paragraph's
// `design.bkg` keys (Load) and writes them back on OK (Store).
#pragma once

#include <QtCore/QList>

#include <functional>

#include "fzvCustomForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TDVColorBox;
class TXMLTag;

class TZvDialogBkgImgPos : public TZvCustomForm {
  Q_OBJECT
public:
  explicit TZvDialogBkgImgPos(QWidget* AOwner);

  // The stored text of the anchor checked ("center" unless one of the eight others is), and
  // the button of a stored text (the centre for any text it does not know).
  QString Position() const;
  void SetPosition(const QString& position);
  // The stored value of the blend width chosen ("fit-content" when none), and the entry of a
  // stored value: the one of that value, else the one whose caption is the text, else the first.
  QString BlendWidth() const;
  void SetBlendWidth(const QString& value);

  // The controls filled from the paragraph's `design.bkg` keys (with the anchors' hints), and
  // the keys written from them.
  void Load(const TXMLTag* brickVal);
  void Store(TXMLTag* brickVal) const;
  // Whether a reveal effect of the background is chosen.
  bool HasEffect() const;
  // Opens a web address; by default the desktop's handler (tests answer here).
  void SetUrlOpener(std::function<bool(const QString& url)> opener) { FOpenUrl = std::move(opener); }

 private:
  // Enables the aside options with "Paragraph aside the background image", the centred ones
  // with "Centered paragraph", and the blend's opacity and width only with a blend mode.
  void rbtInsideParagClick();
  // The default placement: centred anchor and content, cover, no repeat, aside on the left at
  // 50%, no blend. Margin, padding, unit, aside opacity and colour and the effect stay.
  void Button3Click();
  void btnBkgParagImgHelpClick();

  // The anchors, in the order of the grid, row by row.
  QRadioButton* rbtLeftTop;
  QRadioButton* rbtCenterTop;
  QRadioButton* rbtRightTop;
  QRadioButton* rbtLeft;
  QRadioButton* rbtCenter;
  QRadioButton* rbtRight;
  QRadioButton* rbtLeftBottom;
  QRadioButton* rbtCenterBottom;
  QRadioButton* rbtRightBottom;
  QComboBox* cbxSize;
  QComboBox* cbxRepeat;
  QRadioButton* rbtInsideParag;
  QRadioButton* rbtOutsideParag;
  QWidget* pnlAsideOptions;
  QComboBox* cbxAsidePos;
  QComboBox* cbxAsideWidth;
  QLineEdit* edtMargin;
  QLineEdit* edtPadding;
  QComboBox* cbxSpacingUnit;
  QComboBox* cbxBkgOpacity;
  TDVColorBox* clrParagBkg;
  QWidget* pnlParagCenter;
  QComboBox* cbxBlendMode;
  QCheckBox* chkBlendOpacity;
  QLabel* lblBlendWidth;
  QComboBox* cbxBlendWidth;
  // The background's reveal effect: an empty entry, then the fourteen effects.
  QComboBox* cbxParaDisplay;
  QPushButton* Button3;
  QToolButton* btnBkgParagImgHelp;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  std::function<bool(const QString& url)> FOpenUrl;
  QList<QRadioButton*> Anchors() const;
};
