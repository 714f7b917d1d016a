// Where the site's contacts are exported to ("contacts.txt" in a chosen folder) and whether
// with their names. OK keeps the folder in the site; the publish frame then writes the file.
#pragma once

#include <functional>

#include "fzvCustomForm.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class TZvSite;

class TZvDialogExportContacts : public TZvCustomForm {
  Q_OBJECT
public:
  TZvDialogExportContacts(QWidget* owner, TZvSite* site);

  QString FExportPath;
  bool FExportOnlyEmails = false;

  void btnBrowseExportPathClick();
  // Refuses an empty folder and asks before an existing "contacts.txt" is replaced; then keeps
  // the folder in the site and closes with OK.
  void btnOKClick();

  QLineEdit* edtExportPath;
  QPushButton* btnBrowseExportPath;
  QRadioButton* rbtEmailsOnly;
  QRadioButton* rbtEmailsWithNames;
  QPushButton* btnOK;
  QPushButton* btnCancel;
  // The folder picker (caption, start folder; empty when cancelled), replaceable by tests.
  std::function<QString(const QString&, const QString&)> FBrowseFolder;

private:
  TZvSite* FSite;
};
