// The picker of one language: adding a language to a site, or choosing in which of its
// languages a topic is opened.
#pragma once

#include "fzvCustomForm.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class TDVLabel;

class TZvDialogAddLanguage : public TZvCustomForm {
  Q_OBJECT
public:
  // languages: the two-letter codes to offer, one a line; empty offers every known language,
  // ordered by name. topicName: shown in the caption when languages are given. excluded:
  // codes left out, separated by ";". The first language left is selected; with none left
  // only Cancel closes the window. After OK the caller takes the selected item's text.
  TZvDialogAddLanguage(QWidget* owner, const QString& languages, const QString& topicName, const QString& excluded);

  // A double click closes with OK when an item is selected.
  void lbxLocaleListDblClick();
  // The code of the selected item; empty when none.
  QString SelectedCode() const;

  TDVLabel* DVLabel1;
  QListWidget* lbxLocaleList;
  QWidget* pnlCountry;
  QLabel* lblCountry;
  QComboBox* cbxLangCountry;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  // Cancel, Escape and the close box: Cancel.
  void reject() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
