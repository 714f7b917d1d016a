// The texts of the pick-up point selector that the checkout shows with a pick-up shipment: the
// label before the chosen pick-up point and the text shown while none is chosen.
#pragma once

#include "fzvCustomForm.h"

class QLineEdit;
class QPushButton;

class TZvDialogMondialRelayOptions : public TZvCustomForm {
  Q_OBJECT
public:
  explicit TZvDialogMondialRelayOptions(QWidget* owner);

  // The texts a site has before the user sets its own, in the interface language.
  static QString DefaultLabelText();
  static QString DefaultNoneText();

  QLineEdit* edtLabelPR;
  QLineEdit* edtNoPR;
  QPushButton* btnOK;
  QPushButton* btnCancel;
};
