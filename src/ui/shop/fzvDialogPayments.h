// The payment modes page of the shop frame ("Payment modes"): the modes the checkout offers,
// in checkout order, each a working copy of its site element drawn with its icon and title.
// Modes are added from the payment templates, deleted, moved and switched on or off; the
// payment step as a whole is switched with "Payment modes". The "Presentation" tab edits the
// selected mode's title, description, instructions and icon; the user can add icons of their
// own. Docked, every change is written into the site at once: a change of one mode replaces
// that mode's element only, adding, deleting and moving rebuild the list.
#pragma once

#include <QtCore/QList>

#include <functional>
#include <memory>
#include <vector>

#include "fzvShopPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class TDVHtmlLabel;
class TZvPayment;

// How the list draws a mode: its title, in grey italics while it is switched off; nothing for
// a mode whose document lacks its fields or script files.
struct TZvPaymentRowLook {
  QString Text;
  bool Italic = false;
  bool Grey = false;
};
TZvPaymentRowLook PaymentRowLook(const TZvPayment& mode);

class TZvDialogPayments : public TZvShopPage {
  Q_OBJECT
public:
  TZvDialogPayments(QWidget* owner, bool bCreateAsFrame);
  ~TZvDialogPayments() override;

  // Rebuilds the working copies and the list from the site; selects the last row with
  // bSelectLast, else the first.
  void FillPaymentList(bool bSelectLast);
  // The change trigger: docked and outside a filling, writes the page. changedRow names the
  // one mode changed (its element alone is replaced); -1 rebuilds every element.
  void SetPaymentsModified(int changedRow = -1);

  // The working copies, one per row of lbxPayments; the selected one, or none.
  int PaymentCount() const { return int(FPayments.size()); }
  TZvPayment* Payment(int row) const;
  TZvPayment* FCurrentPayment = nullptr;

  // The file dialog of "Add" beside the icons (a test replaces it): caption, filter; the
  // chosen file or empty.
  std::function<QString(const QString&, const QString&)> FOpenFile;

  QCheckBox* chkShopcartPayModeEnabled;
  QListWidget* lbxPayments;
  QToolButton* sbtAddPayment;
  QToolButton* sbtDeletePayment;
  QToolButton* sbtMovePaymentUp;
  QToolButton* sbtMovePaymentDown;
  QTabWidget* PageControlPaymentInfo;
  QWidget* TabPresentation;
  QCheckBox* chkPaymentEnabled;
  TDVHtmlLabel* htmPresentation;
  QComboBox* cbxPaymentIcon;
  QPushButton* btnBrowsePaymentIcon;
  QLabel* lblIServRequiredWarning;
  QLineEdit* edtPaymentTitle;
  QPlainTextEdit* mmoPaymentDescription;
  QPlainTextEdit* mmoPaymentInstructions;

  // Handlers, reachable for the tests.
  void lbxPaymentsClick();
  void sbtAddPaymentClick();
  void sbtDeletePaymentClick();
  void sbtMovePaymentUpClick();
  void sbtMovePaymentDownClick();
  void chkShopcartPayModeEnabledClick();
  void chkPaymentEnabledClick();
  void cbxPaymentIconChange();
  void btnBrowsePaymentIconClick();

protected:
  void FillPage(TZvSite& site) override;
  void WritePage(TZvSite& site) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildList();
  void BuildPresentationTab();
  void ConnectHandlers();
  void FillIconList();
  void FillPresentation();
  void SelectRow(int row);
  void AppendPayment(std::unique_ptr<TZvPayment> mode);
  void MovePayment(int delta);
  void UpdateListButtons();
  // Runs a change of the current mode: nothing while filling or without one; then writes.
  template <class F>
  void EditPayment(F change);

  std::vector<std::unique_ptr<TZvPayment>> FPayments;
  // The mode whose element alone the next write replaces; -1 for all.
  int FChangedRow = -1;
};
