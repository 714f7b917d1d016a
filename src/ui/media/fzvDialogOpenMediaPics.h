// The media picture picker: the pictures the site already holds, as generated in one size
// folder of its design output, shown as a grid of thumbnails; OK gives the media uids of the
// chosen pictures. Callers ask NothingToChoose() right after creation: an empty folder leaves
// nothing to choose from.
#pragma once

#include <QtCore/QStringList>

#include "fzvCustomForm.h"

class QComboBox;
class QLabel;
class QListView;
class QPushButton;
class QStringListModel;

// The names the picker lists from a folder: plain files whose name does not begin with a
// dot and whose extension, in any letter case, is one of a picture (JPEG, PNG, GIF, BMP, TIFF,
// WebP), sorted without regard to letter case.
QStringList MediaPickerFiles(const QString& folder);
// The column count of the grid for a window width: one column per 128 pixels.
int MediaPickerColumns(int width);

class TZvDialogOpenMediaPics : public TZvCustomForm {
  Q_OBJECT
public:
  explicit TZvDialogOpenMediaPics(QWidget* owner = nullptr);

  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool value);
  int Columns() const { return FColumns; }

  // Loads the size chosen in cbxSize.
  void cbxSizeChange();
  // OK (and a double click): takes the chosen pictures, or keeps the dialog open when the
  // current one is not in the media library.
  void btnOKClick();

  // The folder loaded holds no picture: there is nothing to choose.
  bool NothingToChoose() const { return MUID == QLatin1String("empty"); }
  // After OK: the uid of the current picture, and one uid per chosen picture in list order.
  QString ChosenUid() const { return MUID; }
  QStringList ChosenUids() const { return MUIDs; }

  // The folder shown, ending with "/".
  QString Folder() const { return FPath; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateGrid();

  QString FPath;
  // The uid (or the space-separated uids) of the current picture after OK; "empty" when the
  // folder loaded holds no picture.
  QString MUID;
  // One uid per chosen picture, in list order, after OK.
  QStringList MUIDs;

  QLabel* lblSize;
  QComboBox* cbxSize;
  QListView* lbxPics;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  bool FMultiSelect = false;
  int FColumns = 1;
  QStringListModel* FNames;
};
