// The properties of one paragraph: its date stamp (whether it shows a date, the date and the
// hour) and its bookmark, the anchor name by which links reach it. The caller chooses the
// page; the other one does not show. Used by the paragraph editor on the paragraph being
// edited and by the add-paragraph wizard before the paragraph exists (no brick value: only
// the bookmark is asked for, and tested later when the editor applies it).
#pragma once

#include "fzvCustomForm.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TXMLTag;
class TZvTopic;

// An hour, minute or second as stored: without its leading "0" ("07" is "7", "00" is "0");
// "0" itself stays "0".
QString StoredTimeField(const QString& typed);

class TZvDialogParagProps : public TZvCustomForm {
  Q_OBJECT
public:
  // ATabIndex: without a brick value the bookmark page, placed under the owner's button
  // "sbtParagBookmark"; with one and ATabIndex < 0 the page -ATabIndex - 1, placed under the
  // owner's button "sbtParagProps"; otherwise the page ATabIndex, centred on the owner.
  TZvDialogParagProps(QWidget* AOwner, int ATabIndex, TZvTopic* ATopic, TXMLTag* ABrickVal, bool bEnableDatestamp);

  void FormShow();
  void edtBookmarkChange();
  // Checks the bookmark and writes the date stamp and the bookmark; a name reserved or used
  // by another paragraph keeps the dialog open with the error text.
  void btnOKClick();
  void imgLinkHelpClick();
  void btnDatestampHelpClick();

  // Puts a bookmark in its box (the one the wizard holds so far).
  void SetBookmark(const QString& bookmark);
  // The bookmark entered, cleaned (set by OK).
  QString Bookmark() const { return FBrickvalBookmark; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void PlaceUnder(QWidget* owner, const char* buttonName, bool fromRight);
  void OpenHelp(const QString& key, const QString& anchor);

  TXMLTag* FBrickVal;
  TZvTopic* FTopic;
  QString FBrickvalBookmark;

  QStackedWidget* PageControl2;
  QWidget* tabDatestamp;
  QWidget* tabBookmark;
  QCheckBox* chkShowHDate;
  QToolButton* btnDatestampHelp;
  QDateEdit* dtpParagDate;
  QLineEdit* edtHours;
  QLineEdit* edtMin;
  QLineEdit* edtSec;
  QLineEdit* edtBookmark;
  QLabel* lblErrorName;
  QToolButton* imgLinkHelp;
  QPushButton* btnOK;
  QPushButton* btnCancel;
};
