// The withdrawal page of the shop frame ("Withdrawal"): the buyer's right of withdrawal handled
// by the site's server-side services: on or off, the period in days, refusal of late requests,
// the waiver asked for downloadable products and its text, the placeholder that shows the
// withdrawal link, and a warning when the site has no footer to show it in.
#pragma once

#include "fzvShopPage.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TDVHtmlLabel;

class TZvDialogIServWithdrawalConfig : public TZvShopPage {
  Q_OBJECT
public:
  TZvDialogIServWithdrawalConfig(QWidget* owner, bool bCreateAsFrame);

  // Every control's change: the footer warning, the waiver rule and, docked, the page write.
  void ControlChanged();
  // The arrows of the period: one day up or down, between 1 and 365.
  void StepDays(int step);

  QCheckBox* chkEnabled;
  QLabel* lblDays;
  QLineEdit* edtDays;
  QToolButton* btnDaysUp;
  QToolButton* btnDaysDown;
  QCheckBox* chkBlock;
  QCheckBox* chkDigitalWaiver;
  QLabel* lblWaiverText;
  QPlainTextEdit* mmoWaiverText;
  TDVHtmlLabel* HTMLabelInfo;
  TDVHtmlLabel* HTMLabelWarn;
  QLabel* lblNewWithdrawal1;
  QLabel* lblNewWithdrawal2;

protected:
  void FillPage(TZvSite& site) override;
  void WritePage(TZvSite& site) override;

private:
  void UpdateFooterWarning();
  void UpdateWaiverEnabling();
};
