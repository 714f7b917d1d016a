// The price-plan column dialog: one plan of a price-plan paragraph (name, style, price,
// description, message and button link). The paragraph editor fills the boxes and reads them
// after OK; the dialog itself touches no document data. The button is kept as one anchor
// element in edtLink and edited through the link editor.
#pragma once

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

class TZvDialogEditPlanPriceValue : public TZvCustomForm {
  Q_OBJECT
public:
  // newVal chooses the "Add" or the "Edit" caption.
  TZvDialogEditPlanPriceValue(QWidget* owner, TZvTopic* currentTopic, bool newVal);

  // Shows the link's text on the link button.
  void SetLinkButtonCaption(const QString& link);

  void btnLinkMoreClick();
  void imgUnlinkClick();
  void imgHelpClick();

  TZvTopic* FCurrentTopic = nullptr;
  // Shows the link editor modally: true on OK. Tests replace it.
  std::function<bool(TZvDialogEditLink&)> FRunLinkEditor;

  QPlainTextEdit* mmoLabel = nullptr;
  QComboBox* cbxSelected = nullptr;
  QPlainTextEdit* mmoPrice = nullptr;
  QPlainTextEdit* mmoDetails = nullptr;
  QPlainTextEdit* mmoMessage = nullptr;
  QLineEdit* edtLink = nullptr;
  QPushButton* btnLink = nullptr;
  QToolButton* imgUnlink = nullptr;
  QToolButton* imgHelp = nullptr;
  QLabel* lblHelp = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
};
