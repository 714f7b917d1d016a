// Where copies go: a topic of the current topic's type, a position and a number of copies;
// for a paragraph or a side panel also the choice to export it to a paragraph file instead.
// The dialog copies nothing. OK stores the position chosen in the current topic
// (DefaultParagPos) when copies are asked for; the caller reads the choices through
// SelectedTopic, Position, Copies and ExportChosen.
#pragma once

#include "fzvCustomForm.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TZvTopic;

// What is copied.
enum TZvDupWhat : int { zdwParagraph = 0, zdwPanel = 1, zdwPicture = 2, zdwItem = 3 };

class TZvDialogDuplicateItem : public TZvCustomForm {
  Q_OBJECT
public:
  TZvDialogDuplicateItem(QWidget* owner, TZvTopic* topic, int dupWhat);

  // The topic of the selected entry; none without selection.
  TZvTopic* SelectedTopic() const;
  // The selected entry as the list shows it ("The current topic", or the topic's name and
  // title).
  QString SelectedTopicText() const;
  // The position chosen: "top", "insert" (after the current one) or "bottom". SetPosition
  // chooses one before the dialog is shown.
  QString Position() const;
  void SetPosition(const QString& position);
  // The copies asked for (see CopiesOf).
  int Copies() const;
  // Export to a paragraph file is chosen instead of copies.
  bool ExportChosen() const;
  // The copies asked for: 1 for a text that is not a whole number, else the number within
  // 0 (none) and 100.
  static int CopiesOf(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* edtCopies;
  QRadioButton* rbtExport;
  // The selection of the topic list: the current topic keeps "after the current one"
  // possible; copies to another topic go to its beginning or its end.
  void cbxTopicsChange();
  // Duplicate or export chosen (a click on the explanation chooses export): the copy
  // options are enabled only for a duplicate.
  void rbtDuplicateClick(QObject* Sender);
  // Writes the position chosen into the current topic, unless export is chosen.
  void btnOKClick();

  QWidget* Panel1;
  QLabel* lblDstCombo;
  QComboBox* cbxTopics;
  QLabel* dvlParagPos;
  QLabel* DVLabel2;
  QRadioButton* rbtParagPos0;
  QRadioButton* rbtParagPos1;
  QRadioButton* rbtParagPos2;
  QRadioButton* rbtDuplicate;
  QLabel* lblExport;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  TZvTopic* FTopic;
  int FDupWhat;
};
