// The choice of texts to translate with the machine translation service in use.
#pragma once

#include "fzvCustomForm.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TDVHtmlLabel;

class TZvDialogTranslateMode : public TZvCustomForm {
  Q_OBJECT
public:
  // Names the service of the maker's options file in the introduction and shows its logo;
  // with no service ("no", or any other value) the introduction keeps its "%s" and no logo
  // shows. The caller shows the window modally and, after OK, reads the choice.
  explicit TZvDialogTranslateMode(QWidget* owner = nullptr);

  TDVHtmlLabel* HTMLabelIntro;
  QRadioButton* rbtSelText;
  QPlainTextEdit* mmoUText;
  QRadioButton* rbtEmptyTextOnly;
  QRadioButton* rbtEmptyAndFuzzyTextOnly;
  QRadioButton* rbtAllTexts;
  QLabel* Label5;
  QLabel* imgGoogle;
  QLabel* imgBing;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  // Cancel, Escape and the close box: Cancel.
  void reject() override;
};
