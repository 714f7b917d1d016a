// src/ui/sites: this new website name and folder dialog and the legal-documents (Clausia) dialog.
//
// The new website dialog: asks for the name of a new website and the parent folder of its
// site folder. The caller shows it modally and, after OK, makes the site in FRootPath +
// FDirname (both ending with "/") and names it after the text of edtDirname; the dialog
// itself creates nothing on disk.
#pragma once

#include <functional>

#include "fzvCustomForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TZvDialogCreateDirectory : public TZvCustomForm {
  Q_OBJECT
public:
  // rootPath: the parent folder proposed (the main window's new-site root folder), may be
  // empty; ADlgTitle replaces the caption when not empty.
  TZvDialogCreateDirectory(QWidget* owner, const QString& ADefaultDirname, const QString& ADlgTitle,
                           const QString& rootPath);

  void edtDirnameChange();
  void btnBrowseFolderClick();
  void btnOKClick();

  // The folder name of a website name: its web file name (lower case, accents
  // transliterated, blanks and dashes as one "-", other characters dropped).
  static QString FolderNameOf(const QString& name);
  // True when a sub-folder of folder holds a site file of versions 1 to 7.
  static bool FolderHoldsEarlySites(const QString& folder);

  QString FRootPath;
  QString FDirname;
  QLabel* lblName;
  QLineEdit* edtDirname;
  QLabel* lblEMail;
  QLineEdit* edtRootPath;
  QPushButton* btnBrowseFolder;
  QPushButton* btnOK;
  QPushButton* btnCancel;
  // The folder browser: the chosen folder, empty when cancelled. Tests replace it.
  std::function<QString()> FBrowseFolder;
};
