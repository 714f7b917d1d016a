// 'Button "Back to top"': the floating back-to-top button of the generated pages and the
// scroll-down button of full-height topics, which share one icon pair, size, colours and
// shape. Reads the site when created; OK writes every setting, even with the button off.
#pragma once

#include "fzvCustomForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDVColorBox;
class TDVHtmlLabel;

// One row of the icon pairs: the up icon stored, the down icon that goes with it, and their
// Font Awesome glyphs.
struct TZvGoTopIconPair {
  const char* Up;
  char16_t UpGlyph;
  const char* Down;
  char16_t DownGlyph;
};
extern const TZvGoTopIconPair kGoTopIconPairs[10];

class TZvDialogGoTopButton : public TZvCustomForm {
  Q_OBJECT
public:
  explicit TZvDialogGoTopButton(QWidget* owner = nullptr);

  // 'Button "Back to top" + "Scroll down"' in the interface language: the window's caption,
  // and the heading and button that open it.
  static QString CaptionWithScrollDown();

  void chkUseButtonClick();
  void cbxBtnAnimChange();
  // Writes every setting into the current site and closes with OK.
  void btnOKClick();

  QCheckBox* chkUseButton;
  QWidget* pnlProperties;
  QComboBox* cbxIconStyle;
  QComboBox* cbxIconSize;
  TDVColorBox* dvcIconColor;
  TDVColorBox* dvcIconBkgColor;
  QRadioButton* rbtShapeSquare;
  QRadioButton* rbtShapeRounded;
  QRadioButton* rbtShapeDisc;
  QGroupBox* gbxBackToTop;
  QLineEdit* edtStartPos;
  QGroupBox* gbxScrollDown;
  QComboBox* cbxBtnAnim;
  QLabel* lblBtnAnimCount;
  QComboBox* cbxBtnAnimCount;
  TDVHtmlLabel* htmButtonDownHlp;
  QPushButton* btnOK;
  QPushButton* btnCancel;

protected:
  // Up and Down in the start position step it between 1 and 9999.
  bool eventFilter(QObject* watched, QEvent* event) override;
};
