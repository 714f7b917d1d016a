// The timeline event dialog: one event of a timeline paragraph, shown on the left or right of
// the line (with a panel holding its title, text, picture, link, bubble and date icon) or as a
// milestone on the line. The paragraph editor fills the controls from the event and reads
// them after OK; the dialog touches no document data. Each kind of event remembers the date
// display format last chosen for it while the dialog is open.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <functional>

#include "fzvCustomForm.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QToolButton;
class TZvDialogEditLink;
class TZvEventPictureBox;
class TZvTopic;

// The date display formats of an event, in list order: the number stored with the event and
// the entry's text.
struct TZvDateDisplay {
  int Number;
  QString Text;
};
QList<TZvDateDisplay> TimelineDateDisplays();

class TZvDialogEditTimeline : public TZvCustomForm {
  Q_OBJECT
public:
  // newVal: adding (an event that starts with the usual display, bubble and date icon);
  // imgFile: the full path of the event's picture, empty for none.
  TZvDialogEditTimeline(QWidget* owner, TZvTopic* currentTopic, bool newVal, const QString& imgFile);

  // The position in cbxDateDisplay of the format number; 0 when no entry carries it.
  int GetDisplayIndexFromDateFormat(int dateFormat) const;
  // The number of the selected display format (0 when none is selected).
  int DisplayNumber() const;
  // Shows, hides and enables the controls after a change.
  void UpdateEnablers();

  void rbtTypePanelClick();
  void cbxDateDisplayChange();
  void btnBrowseImgClick();
  void btnDeleteImgClick();
  void btnLinkClick();
  void imgUnlinkClick();
  void btnOKClick();

  TZvTopic* FCurrentTopic = nullptr;
  QString FNewImg;
  // Set on OK: the names of the chosen date and bubble icons.
  QString FDateIcon;
  QString FBubbleIcon;
  int FDisplayPanel = 1;
  int FDisplayMileStone = 6;
  int FPanelHeight = 0;
  bool FUpdating = false;

  // The picture file chosen in the open dialog (none when cancelled), and the link editor
  // shown modally (true on OK). Tests replace them.
  std::function<QStringList()> FBrowsePicture;
  std::function<bool(TZvDialogEditLink&)> FRunLinkEditor;

  QRadioButton* rbtTypePanel = nullptr;
  QRadioButton* rbtTypeInverted = nullptr;
  QRadioButton* rbtTypeMilestone = nullptr;
  QDateTimeEdit* dtpDate = nullptr;
  QTimeEdit* dtpTime = nullptr;
  QComboBox* cbxDateDisplay = nullptr;
  QLabel* lblDateText = nullptr;
  QLineEdit* edtDateText = nullptr;
  QWidget* pnlPanel = nullptr;
  QLineEdit* edtTitle = nullptr;
  QPlainTextEdit* mmoText = nullptr;
  QCheckBox* chkDateIcon = nullptr;
  QComboBox* cbxDateIcon = nullptr;
  QCheckBox* chkBubble = nullptr;
  QWidget* pnlBubble = nullptr;
  QRadioButton* rbtBubbleIcon = nullptr;
  QComboBox* cbxBubbleIcon = nullptr;
  QRadioButton* rbtBubbleText = nullptr;
  QLineEdit* edtBubbleText = nullptr;
  TZvEventPictureBox* pbxPicture = nullptr;
  QPushButton* btnBrowseImg = nullptr;
  QPushButton* btnDeleteImg = nullptr;
  QLineEdit* edtLink = nullptr;
  QPushButton* btnLink = nullptr;
  QToolButton* imgUnlink = nullptr;
  QCheckBox* chkLinkOnImage = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
};
