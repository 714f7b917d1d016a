// The price-plan column dialog: one plan of a price-plan paragraph (name, style, price,
// description, message and button link). The paragraph editor loads the plan into it and takes
// the result after OK; the dialog itself touches no document data. The button is kept as one anchor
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

// One plan as the dialog shows and returns it.
struct TZvPlanPriceValue {
  // Shown in the highlight style (else the default one).
  bool Highlighted = false;
  QString Label;
  QString Price;
  QString Details;
  QString Message;
  // The button's anchor element, empty for none.
  QString Link;
};

class TZvDialogEditPlanPriceValue : public TZvCustomForm {
  Q_OBJECT
 public:
  // newVal chooses the "Add" or the "Edit" caption; only an edited plan offers to delete its
  // button link from the start.
  TZvDialogEditPlanPriceValue(QWidget* owner, TZvTopic* currentTopic, bool newVal);

  // Shows the plan; the link button carries the link's text.
  void Load(const TZvPlanPriceValue& plan);
  // The plan as typed; a blank text is kept as one space.
  TZvPlanPriceValue Result() const;
  // Shows the link editor modally (true on OK); tests answer it instead.
  void SetLinkEditorRunner(std::function<bool(TZvDialogEditLink&)> run) { FRunLinkEditor = std::move(run); }

 private:
  // Shows the link's text on the link button.
  void SetLinkButtonCaption(const QString& link);

  void btnLinkMoreClick();
  void imgUnlinkClick();
  void imgHelpClick();

  TZvTopic* FCurrentTopic = nullptr;
  bool FNew = false;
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
