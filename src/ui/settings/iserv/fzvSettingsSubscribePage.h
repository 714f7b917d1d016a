// The settings page of the subscription pop-up: a window of the generated site that invites
// visitors to join the site's mailing list. When and how often it opens and until which day,
// its size, background, title, message and picture, and the subscribe form inside it (the
// mailing-list dialog). The pop-up runs on the mailing-list service: ticking it switches the
// service on. Every change is written at once; the fill writes nothing.
#pragma once

#include <functional>

#include "fzvSettingsPage.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TDVHtmlLabel;
class TZvSite;

class TZvSettingsSubscribePage : public TZvSettingsPage {
  Q_OBJECT
public:
  TZvSettingsSubscribePage(QWidget* parent, const bool& updating, const TZvSettingsFrameHost& host);

  // The page's step of the frame's fill pass.
  void Fill(const TZvSite& site);

  void chkSubscribePopupClick();
  void edtSubscribeTitleChange();
  void mmoSubscribeMsgChange();
  void cbxSubscribeMaxWidthChange();
  void cbxSubscribeImgWidthChange();
  void cbxSubscribeImgPosChange();
  void chkSubscribeDarkmodeClick();
  void rbtSubscribeFreqClick(bool byUser);
  void rbtSubscribeTriggerClick(bool byUser);
  void edtSubscribeFreqDaysChange();
  void edtSubscribeTriggerDelayChange();
  void chkSubscribeEndDateClick();
  void dtpSubscribeEndDateChange();
  void btnSubscribeConfigClick();
  void btnAddSubscribeImgClick();
  void btnReuseSubscribeImgClick();
  void btnDeleteSubscribeImgClick();
  // Shows the picture buttons and the preview for the stored picture.
  void RefreshSubscribeImage();

  TDVHtmlLabel* htmIntroSubscribe;
  QCheckBox* chkSubscribePopup;
  QGroupBox* gbxSubscribeOptions;
  QComboBox* cbxSubscribeMaxWidth;
  QCheckBox* chkSubscribeDarkmode;
  QRadioButton* rbtSubscribeFreqVisit;
  QRadioButton* rbtSubscribeFreqDays;
  QSpinBox* edtSubscribeFreqDays;
  QCheckBox* chkSubscribeEndDate;
  QDateTimeEdit* dtpSubscribeEndDate;
  QRadioButton* rbtSubscribeTriggerScroll;
  QRadioButton* rbtSubscribeTriggerDelay;
  QSpinBox* edtSubscribeTriggerDelay;
  QWidget* pnlSubscribeContent;
  QLineEdit* edtSubscribeTitle;
  QPlainTextEdit* mmoSubscribeMsg;
  QPushButton* btnSubscribeConfig;
  QGroupBox* gbxSubscribeImage;
  QPushButton* btnAddSubscribeImg;
  QPushButton* btnReuseSubscribeImg;
  QPushButton* btnDeleteSubscribeImg;
  QLabel* imgSubscribeImage;
  QComboBox* cbxSubscribeImgPos;
  QComboBox* cbxSubscribeImgWidth;

  // Asks for the picture file to add; empty when none was chosen. Tests replace it.
  std::function<QString()> FOpenPictureFile;

Q_SIGNALS:
  // The pop-up was ticked while the mailing-list service is off: the services page ticks the
  // service's switch before the service is turned on.
  void MailingListServiceNeeded();

private:
  // The number edits store nothing until the page was filled once.
  bool FNumbersFilled = false;
};
