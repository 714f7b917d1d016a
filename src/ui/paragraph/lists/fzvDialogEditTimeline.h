// The timeline event dialog: one event of a timeline paragraph, shown on the left or right of
// the line (with a panel holding its title, text, picture, link, bubble and date icon) or as a
// milestone on the line. The paragraph editor loads the event into it and takes the result
// after OK; the dialog touches no document data. Each kind of event remembers the date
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

// One event as the dialog shows and returns it.
struct TZvTimelineEvent {
  // "panel" (left), "inverted" (right) or "milestone".
  QString Type = QStringLiteral("panel");
  QDateTime Date;
  // The number of the date display format (TZvDateDisplay::Number); 0 shows DateText.
  int Display = 1;
  QString DateText;
  QString Title;
  QString Text;
  // The link's anchor element, empty for none.
  QString Link;
  // The full path of the picture file, empty for none.
  QString Picture;
  bool DateIconUsed = true;
  QString DateIcon;
  bool BubbleUsed = true;
  // The bubble shows the icon (else the text).
  bool BubbleIsIcon = false;
  QString BubbleIcon;
  QString BubbleText;
  // The link is put on the picture (only with a link and a picture).
  bool LinkOnImage = false;
};

class TZvDialogEditTimeline : public TZvCustomForm {
  Q_OBJECT
 public:
  // newVal: adding (an event that starts with the usual display, bubble and date icon);
  // imgFile: the full path of the event's picture, empty for none.
  TZvDialogEditTimeline(QWidget* owner, TZvTopic* currentTopic, bool newVal, const QString& imgFile);

  // Shows the event (its picture stays the one the dialog was made with).
  void Load(const TZvTimelineEvent& event);
  // The event as chosen: the time merged into the date, the icons by name.
  TZvTimelineEvent Result() const;

 private:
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

  TZvTopic* FCurrentTopic = nullptr;
  QString FNewImg;
  int FDisplayPanel = 1;
  int FDisplayMileStone = 6;
  int FPanelHeight = 0;
  bool FUpdating = false;

  // The picture file chosen in the open dialog (none when cancelled), and the link editor
  // shown modally (true on OK).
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
