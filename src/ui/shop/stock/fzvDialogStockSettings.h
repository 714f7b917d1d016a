// src/ui/shop/stock: the stock update from an order e-mail (TZvDialogImportOrderEmail, over the
// widget-free reading of uzvOrderEmail.h), this stock page (TZvDialogStockSettings, tabStock) and
// the withdrawal page (TZvDialogIServWithdrawalConfig, tabWithdrawal).
//
// The stock page of the shop frame ("Product Stock Update"): the stock kept up to date in real
// time by the site's order handling on the web host, or by hand from the order e-mails
// received, through the stock update wizard (TZvDialogImportOrderEmail).
#pragma once

#include "fzvShopPage.h"

class QLabel;
class QPushButton;
class QRadioButton;
class TDVHtmlLabel;

class TZvDialogStockSettings : public TZvShopPage {
  Q_OBJECT
public:
  TZvDialogStockSettings(QWidget* owner, bool bCreateAsFrame);

  // Both radios: the enabling rule, then the change trigger.
  void chkRealTimeStockClick();
  void SetStockConfigModified() { PageChanged(); }
  void btnManualStockUpdateClick();

  QRadioButton* rbtRealTimeStock;
  QRadioButton* rbtManualStock;
  QWidget* pnlOnlineStock;
  TDVHtmlLabel* lblStockRTInfo;
  QWidget* pnlManualUpdate;
  QLabel* lblManualInfo;
  QPushButton* btnManualStockUpdate;

protected:
  void FillPage(TZvSite& site) override;
  void WritePage(TZvSite& site) override;

private:
  void UpdateEnabling();
};
