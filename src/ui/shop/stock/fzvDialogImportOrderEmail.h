// The stock update from an order e-mail ("Product Stock Update"): a three-page wizard. The
// order's text is pasted (or taken from the clipboard when the wizard opens); the ordered
// products and sub-products are found by their product key and the new stock is proposed
// (stock less ordered quantity), corrected by the user, then written into the site. After an
// update the clipboard holds a single space, so the same order is not taken twice.
#pragma once

#include <QtCore/QList>

#include "fzvCustomForm.h"
#include "uzvOrderEmail.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;

class TZvDialogImportOrderEmail : public TZvCustomForm {
  Q_OBJECT
public:
  explicit TZvDialogImportOrderEmail(QWidget* owner);

  // Takes an order text from the clipboard into the memo and moves on to the item list; false
  // (nothing changed) when the clipboard holds no order.
  bool PasteOrderFromClipboard();

  // Handlers, reachable for the tests.
  void btnPasteClick();
  void btnProcessClick();
  void btnPreviousClick();
  void lvwItemsClick();
  void edtNewQtyChange();
  void rbtContinueClick();
  void rbtFinishClick();

  // The rows shown in the item list (their "New quantity" as shown).
  const QList<ZvOrderEmail::TZvStockRow>& Rows() const { return FRows; }

  QString sError;
  QStackedWidget* PageControlWizard;
  QWidget* tabTextImport;
  QWidget* tabItemsList;
  QWidget* tabResult;
  QLabel* HTMLabel1;
  QPushButton* btnPaste;
  QPlainTextEdit* mmoOrderEmail;
  QLabel* Label2;
  QTreeWidget* lvwItems;
  QLabel* Label1;
  QLineEdit* edtNewQty;
  QLabel* Label4;
  QLabel* Label3;
  QLabel* lblTitle;
  QRadioButton* rbtContinue;
  QRadioButton* rbtFinish;
  QLabel* lblErrorInfo;
  QPushButton* btnPrevious;
  QPushButton* btnProcess;
  QPushButton* btnCancel2;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void ReadOrder();
  void WriteOrder();
  QList<ZvOrderEmail::TZvStockRow> FRows;
};
