// The protection of the site's forms against robots: the site's own picture captcha, Google's
// reCAPTCHA or Cloudflare's Turnstile with their keys. For the own captcha the dialog makes
// the pictures and the check script in the captcha folder of the site's output folder
// ("_scripts/captcha/"), and shows them. OK stores the choice; Cancel stores nothing.
#pragma once

#include <QtCore/QStringList>

#include <functional>

#include "fzvCustomForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TDVHtmlLabel;
class TZvSite;

class TZvDialogCaptcha : public TZvCustomForm {
  Q_OBJECT
public:
  // openHelpLink opens a help page by number (empty: the Help button does nothing).
  TZvDialogCaptcha(QWidget* owner, TZvSite& site, std::function<void(int link)> openHelpLink = {});

  // Shows the tab of the radio and puts it in bold.
  void rbtReCaptchaClick(QRadioButton* Sender);
  // Makes 50 pictures with the options shown; false when the generation failed (reported).
  bool btnBuildCapDirClick();
  void btnPrevClick();
  void btnNextClick();
  // Checks the choice and stores it; the dialog stays open when a check fails.
  void btnOKClick();

  // The captcha folder of the site's output folder, with a trailing "/"; empty without one.
  QString CaptchaFolder() const;
  // Whether the folder holds a complete generation: a picture folder and the check script.
  bool CaptchaFolderReady() const;

  int nPreviewIndex = 0;
  QString PicDir;
  // The words the codes are drawn from; random pronounceable words when empty (tests set it).
  QStringList FWordList;

  TDVHtmlLabel* Label1;
  QRadioButton* rbtReCaptcha;
  QRadioButton* rbtCaptcha;
  QRadioButton* rbtTurnstile;
  QStackedWidget* pgc;
  QWidget* tabZarvo;
  QWidget* tabReCaptcha;
  QWidget* tabTurnstile;
  QComboBox* cbxSharpness;
  QCheckBox* chkUpDownChars;
  QCheckBox* chkColoredChars;
  QCheckBox* chkLines;
  QCheckBox* chkBlur;
  QCheckBox* chkBlackWhite;
  QCheckBox* chkCaseSensitive;
  QProgressBar* pgbCap;
  QPushButton* btnBuildCapDir;
  QLabel* img32;
  QPushButton* btnPrev;
  QPushButton* btnNext;
  QLineEdit* edtGGRCPubKey;
  QLineEdit* edtGGRCPrivKey;
  QLineEdit* edtTurnstilePubKey;
  QLineEdit* edtTurnstilePrivKey;
  QPushButton* btnHelp;
  QPushButton* btnOK;
  QPushButton* btnCancel;

private:
  void ShowPreview();
  // Refuses an empty key: beep, message naming the key's label, focus in the edit.
  bool KeyGiven(QLineEdit* edit, QLabel* label);

  TZvSite& FSite;
  std::function<void(int link)> FOpenHelpLink;
  QLabel* FReCaptchaPubLabel;
  QLabel* FReCaptchaPrivLabel;
  QLabel* FTurnstilePubLabel;
  QLabel* FTurnstilePrivLabel;
};
