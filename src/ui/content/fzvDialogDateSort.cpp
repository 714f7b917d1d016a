/*
 * Asks for one of two date orders with a pair of radio buttons. The constructor builds the window,
 * fills in the group name and checks the descending order, so one button is checked from the start
 * and OldestFirst only has to look at the other.
 */
#include "fzvDialogDateSort.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "uzvControlHelpers.h"

TZvDialogDateSort::TZvDialogDateSort(QWidget* AOwner, const QString& groupName)
    : TZvCustomForm(AOwner ? AOwner : ZvDialogParent()) {
  setObjectName(QStringLiteral("ZvDialogDateSort"));
  setWindowTitle(ZvTrNoop("Sort date"));
  auto* root = new QVBoxLayout(this);
  lblSortIntro = new QLabel(this);
  lblSortIntro->setObjectName(QStringLiteral("lblSortIntro"));
  lblSortIntro->setWordWrap(true);
  root->addWidget(lblSortIntro);
  rbtDecDate = new QRadioButton(ZvTrNoop("Reverse chronology (dates in descending order, most recent first)"), this);
  rbtDecDate->setObjectName(QStringLiteral("rbtDecDate"));
  rbtIncDate = new QRadioButton(ZvTrNoop("Chronological (dates in ascending order, oldest first)"), this);
  rbtIncDate->setObjectName(QStringLiteral("rbtIncDate"));
  root->addWidget(rbtDecDate);
  root->addWidget(rbtIncDate);
  AddOkCancelButtons(this, root, btnOK, btnCancel);
  root->setSizeConstraint(QLayout::SetFixedSize);
  FormCreated();

  // The group name goes in after the translation, so the catalogue is searched for the text with
  // %s still in it.
  lblSortIntro->setText(ZvTr("Sort by date all topics of \"%s\"").replace(QStringLiteral("%s"), groupName));
  rbtDecDate->setChecked(true);
}

bool TZvDialogDateSort::OldestFirst() const { return rbtIncDate->isChecked(); }
