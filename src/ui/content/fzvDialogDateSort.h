// The date sort dialog: in which date order the topics of a group are sorted. After OK the
// caller sorts in ascending order when OldestFirst(), else in descending order.
#pragma once

#include "fzvCustomForm.h"

class QLabel;
class QPushButton;
class QRadioButton;

class TZvDialogDateSort : public TZvCustomForm {
  Q_OBJECT
public:
  // groupName takes the place of %s in the introduction.
  explicit TZvDialogDateSort(QWidget* AOwner = nullptr, const QString& groupName = QString());

  // The chronological order (oldest first) is chosen; the dialog opens with the reverse one.
  bool OldestFirst() const;

 private:
  QLabel* lblSortIntro;
  QRadioButton* rbtDecDate;
  QRadioButton* rbtIncDate;
  QPushButton* btnOK;
  QPushButton* btnCancel;
};
