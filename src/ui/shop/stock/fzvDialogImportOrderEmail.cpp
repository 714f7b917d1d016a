/*
 * Runs a wizard that turns the text of an order into new stock quantities. The page on show is the
 * wizard's state: btnProcessClick looks at it to decide whether to read the text, write the
 * quantities, close, or start over with another order. ReadOrder fills FRows and the item list
 * together, and the row index links the two from then on. Edits of a quantity go to both, and
 * WriteOrder checks the rows in FRows before it hands them on to be written. A suitable clipboard
 * text skips the first page, both on opening and when the user continues with another order.
 */
#include "fzvDialogImportOrderEmail.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"

using namespace ZvOrderEmail;

namespace {

constexpr int kOrderEmailHelpLink = 31;
// The order must match the header labels and the values given to each QTreeWidgetItem in
// ReadOrder. orderColNew must stay last, because ReadOrder uses it as the end of its loop over the
// columns.
enum { orderColCode, orderColName, orderColOrdered, orderColCurrent, orderColNew };

QLabel* WrappedLabel(QWidget* parent, const char* name, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  return label;
}

} // namespace

// The pages are built first, then the bottom bar they share, and the signals are connected once
// all the widgets exist. The clipboard is tried last, so the dialog can already stand on its
// second page when the constructor returns.
TZvDialogImportOrderEmail::TZvDialogImportOrderEmail(QWidget* owner) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("TZvDialogImportOrderEmail"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Product Stock Update")));
  auto* root = new QVBoxLayout(this);
  PageControlWizard = new QStackedWidget(this);
  PageControlWizard->setObjectName(QStringLiteral("PageControlWizard"));
  root->addWidget(PageControlWizard, 1);

  // 1. the order's text
  tabTextImport = new QWidget(PageControlWizard);
  tabTextImport->setObjectName(QStringLiteral("tabTextImport"));
  auto* l1 = new QVBoxLayout(tabTextImport);
  HTMLabel1 = WrappedLabel(tabTextImport, "HTMLabel1",
                           ZvTrNoop("Copy in the clipboard the entire text content of the order you received by email then click on the Paste button. <a href=\"dummy\">More...</a>"));
  HTMLabel1->setTextFormat(Qt::RichText);
  HTMLabel1->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  // The link's target "dummy" is not used: the label only reports the click and the address is
  // chosen here.
  connect(HTMLabel1, &QLabel::linkActivated, this, [] { ShellOpenWebAddress(GetOnlineURL(kOrderEmailHelpLink)); });
  btnPaste = new QPushButton(QString::fromUtf8(ZvTrNoop("Paste")), tabTextImport);
  btnPaste->setObjectName(QStringLiteral("btnPaste"));
  mmoOrderEmail = new QPlainTextEdit(tabTextImport);
  mmoOrderEmail->setObjectName(QStringLiteral("mmoOrderEmail"));
  mmoOrderEmail->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmoOrderEmail->setTabChangesFocus(true);
  auto* pasteRow = new QHBoxLayout;
  pasteRow->addWidget(HTMLabel1, 1);
  pasteRow->addWidget(btnPaste);
  l1->addLayout(pasteRow);
  l1->addWidget(mmoOrderEmail, 1);
  PageControlWizard->addWidget(tabTextImport);

  // 2. the items found
  tabItemsList = new QWidget(PageControlWizard);
  tabItemsList->setObjectName(QStringLiteral("tabItemsList"));
  auto* l2 = new QVBoxLayout(tabItemsList);
  Label2 = WrappedLabel(tabItemsList, "Label2", ZvTrNoop("Verify and update product quantities"));
  lvwItems = new QTreeWidget(tabItemsList);
  lvwItems->setObjectName(QStringLiteral("lvwItems"));
  lvwItems->setRootIsDecorated(false);
  lvwItems->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvwItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvwItems->setHeaderLabels({QString::fromUtf8(ZvTrNoop("Code")), QString::fromUtf8(ZvTrNoop("Name")), QString::fromUtf8(ZvTrNoop("Order quantity")),
                             QString::fromUtf8(ZvTrNoop("Current quantity in stock")), QString::fromUtf8(ZvTrNoop("New quantity"))});
  lvwItems->setStyleSheet(QStringLiteral("QTreeView::item { border-bottom: 1px solid palette(mid); border-right: 1px solid palette(mid); }"));
  Label1 = WrappedLabel(tabItemsList, "Label1", ZvTrNoop("If you want to change the new quantity in stock of the selected item then type its new value :"));
  edtNewQty = new QLineEdit(tabItemsList);
  edtNewQty->setObjectName(QStringLiteral("edtNewQty"));
  // The dialog itself filters the keys of this box, in eventFilter.
  edtNewQty->installEventFilter(this);
  Label1->setBuddy(edtNewQty);
  l2->addWidget(Label2);
  l2->addWidget(lvwItems, 1);
  auto* qtyRow = new QHBoxLayout;
  qtyRow->addWidget(Label1, 1);
  qtyRow->addWidget(edtNewQty);
  l2->addLayout(qtyRow);
  PageControlWizard->addWidget(tabItemsList);

  // 3. the result
  tabResult = new QWidget(PageControlWizard);
  tabResult->setObjectName(QStringLiteral("tabResult"));
  auto* l3 = new QVBoxLayout(tabResult);
  Label4 = WrappedLabel(tabResult, "Label4", ZvTrNoop("The update of your item quantities has been successfully performed !"));
  Label3 = WrappedLabel(tabResult, "Label3", ZvTrNoop("if you have another order you may copy it again into the Windows clipboard before to press 'Next'"));
  lblTitle = WrappedLabel(tabResult, "lblTitle", ZvTrNoop("What would you like to do now?"));
  rbtContinue = new QRadioButton(QString::fromUtf8(ZvTrNoop("Continue with another order")), tabResult);
  rbtContinue->setObjectName(QStringLiteral("rbtContinue"));
  // Both radio buttons have tabResult as parent, so Qt keeps them exclusive without a button
  // group.
  rbtContinue->setChecked(true);
  rbtFinish = new QRadioButton(QString::fromUtf8(ZvTrNoop("Finish")), tabResult);
  rbtFinish->setObjectName(QStringLiteral("rbtFinish"));
  l3->addWidget(Label4);
  l3->addWidget(Label3);
  l3->addSpacing(12);
  l3->addWidget(lblTitle);
  l3->addWidget(rbtContinue);
  l3->addWidget(rbtFinish);
  l3->addStretch(1);
  PageControlWizard->addWidget(tabResult);

  // the bottom bar
  lblErrorInfo = WrappedLabel(this, "lblErrorInfo",
                              ZvTrNoop("Error = a line containing this message indicates that the item no longer exists in your catalogs with this reference code or type/color/size info"));
  lblErrorInfo->setStyleSheet(QStringLiteral("color: red;"));
  lblErrorInfo->hide();
  btnPrevious = new QPushButton(QString::fromUtf8(ZvTrNoop("< Previous")), this);
  btnPrevious->setObjectName(QStringLiteral("btnPrevious"));
  btnPrevious->hide();
  btnProcess = new QPushButton(QString::fromUtf8(ZvTrNoop("Next >")), this);
  btnProcess->setObjectName(QStringLiteral("btnProcess"));
  btnProcess->setDefault(true);
  btnCancel2 = new QPushButton(QString::fromUtf8(ZvTrNoop("Cancel")), this);
  btnCancel2->setObjectName(QStringLiteral("btnCancel2"));
  auto* bar = new QHBoxLayout;
  bar->addWidget(lblErrorInfo, 1);
  bar->addWidget(btnPrevious);
  bar->addWidget(btnProcess);
  bar->addWidget(btnCancel2);
  root->addLayout(bar);

  connect(btnPaste, &QPushButton::clicked, this, [this] { btnPasteClick(); });
  connect(btnProcess, &QPushButton::clicked, this, [this] { btnProcessClick(); });
  connect(btnPrevious, &QPushButton::clicked, this, [this] { btnPreviousClick(); });
  connect(btnCancel2, &QPushButton::clicked, this, &QDialog::reject);
  // The selection signal also covers a row chosen with the keyboard or by WriteOrder, not only a
  // mouse click.
  connect(lvwItems, &QTreeWidget::itemSelectionChanged, this, [this] { lvwItemsClick(); });
  // textChanged also fires when code changes the text, so lvwItemsClick has to block it while it
  // loads a row.
  connect(edtNewQty, &QLineEdit::textChanged, this, [this] { edtNewQtyChange(); });
  connect(rbtContinue, &QRadioButton::clicked, this, [this] { rbtContinueClick(); });
  connect(rbtFinish, &QRadioButton::clicked, this, [this] { rbtFinishClick(); });

  resize(820, 560);
  FormCreated();
  // Must be set before the clipboard is tried, since ReadOrder passes this text to ReadStockRows.
  sError = ZvTr("Error");
  PageControlWizard->setCurrentWidget(tabTextImport);
  PasteOrderFromClipboard();
}

// Call it only while the first page is current: btnProcessClick acts on the current page, and on
// another one it would not read the text. The result true says that the text was taken, not that
// rows were found in it; ReadOrder may still show its message and stay on the first page.
bool TZvDialogImportOrderEmail::PasteOrderFromClipboard() {
  const QString text = TrimOrderText(QGuiApplication::clipboard()->text());
  if (text.isEmpty() || !IsOrderText(text)) return false;
  mmoOrderEmail->setPlainText(text);
  btnProcessClick();
  return true;
}

// The memo is emptied first because paste inserts at the cursor and would otherwise mix the new
// order with the old text. Unlike PasteOrderFromClipboard, this takes any text and does not move
// on; the check comes with the next button.
void TZvDialogImportOrderEmail::btnPasteClick() {
  mmoOrderEmail->clear();
  mmoOrderEmail->paste();
}

void TZvDialogImportOrderEmail::btnProcessClick() {
  QWidget* page = PageControlWizard->currentWidget();
  if (page == tabTextImport) {
    ReadOrder();
  } else if (page == tabItemsList) {
    // Moves on only if the quantities pass the checks and the user agrees to any skipped rows.
    WriteOrder();
  } else if (rbtFinish->isChecked()) {
    accept();
  } else {
    PageControlWizard->setCurrentWidget(tabTextImport);
    // rbtContinueClick or rbtFinishClick may have changed the caption on the result page, so the
    // first page's caption is put back before a new order is tried.
    btnProcess->setText(ZvTr("Next >"));
    PasteOrderFromClipboard();
  }
}

// Builds the rows anew on every call, so quantities corrected earlier are lost when the user goes
// back and reads the same text again.
void TZvDialogImportOrderEmail::ReadOrder() {
  TZvSite* site = AppServices().CurrentSite();
  {
    // The inner block ends the life of the wait cursor before the message box below can open.
    TDVWaitCursor wait;
    lvwItems->clear();
    FRows = site ? ReadStockRows(*site, mmoOrderEmail->toPlainText(), sError) : QList<TZvStockRow>();
    bool missing = false;
    for (const TZvStockRow& r : FRows) {
      // One top-level item per row, in the order of FRows. The other methods use an item's index
      // as the index into FRows, so the list must not be sorted or filtered on its own.
      lvwItems->addTopLevelItem(new QTreeWidgetItem({r.Code, r.Name, r.Quantity, r.Current, r.NewQty}));
      // A single row that was not found is enough to show the red explanation under the list.
      missing = missing || !r.Found;
    }
    lblErrorInfo->setVisible(missing);
  }
  // Also reached when there is no current site. The user stays on the first page with the text
  // still in the memo.
  if (FRows.isEmpty()) {
    AppServices().MessageBox(
        ZvTr("The format of the order is incorrect. Verify that you have copied the full order received by email from your website."),
        TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  for (int c = 0; c <= orderColNew; ++c) lvwItems->resizeColumnToContents(c);
  PageControlWizard->setCurrentWidget(tabItemsList);
  btnPrevious->show();
  edtNewQty->clear();
}

// Checks every row before anything is written, so an invalid quantity or a refused question leaves
// the stock as it was.
void TZvDialogImportOrderEmail::WriteOrder() {
  int skipped = 0;
  for (int i = 0; i < FRows.size(); ++i) {
    const QString q = FRows.at(i).NewQty;
    // An empty new quantity is not an error: the row is counted for the question below. With three
    // rows "4", "" and "0", one row is counted and two go on to the validity check.
    if (q.isEmpty()) {
      ++skipped;
      continue;
    }
    if (!IsValidNewQuantity(q)) {
      // Selects the row at fault, so that the message can speak of the selected item.
      lvwItems->setCurrentItem(lvwItems->topLevelItem(i));
      edtNewQty->clear();
      AppServices().MessageBox(ZvTr("The new quantity of the selected item is invalid."), TZvMsgKind::Information, mbOK, mbOK);
      return;
    }
  }
  if (skipped > 0) {
    const QString question = ZvTr("%d item(s) of your order do not exist in your catalog and will be skipped.")
                                 .replace(QStringLiteral("%d"), QString::number(skipped)) +
                             u'\n' + ZvTr("Do you want to continue?");
    // No and Cancel have the same effect: the wizard stays on the item list.
    if (AppServices().MessageBox(question, TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbYes) != mbYes) return;
  }
  WriteStockQuantities(FRows);
  if (TZvSite* site = AppServices().CurrentSite()) site->SetModified(true);
  // Once the quantities are written there is no way back to the list, where the same rows could be
  // written a second time.
  btnPrevious->hide();
  QGuiApplication::clipboard()->setText(QStringLiteral(" "));
  mmoOrderEmail->clear();
  lblErrorInfo->hide();
  PageControlWizard->setCurrentWidget(tabResult);
  // Opening the page sends no clicked signal, so the caption is set here if Finish is already
  // chosen.
  if (rbtFinish->isChecked()) rbtFinishClick();
}

// The memo keeps its text, so the user can correct it and read it again.
void TZvDialogImportOrderEmail::btnPreviousClick() {
  PageControlWizard->setCurrentWidget(tabTextImport);
  btnPrevious->hide();
  btnProcess->setText(ZvTr("Next >"));
  lblErrorInfo->hide();
}

// Shows the selected row's new quantity for editing. A negative proposal, such as "-3" for 2 in
// stock and 5 ordered, or a row without an element gives an empty box, while the list still shows
// the row's own value.
void TZvDialogImportOrderEmail::lvwItemsClick() {
  const int i = lvwItems->currentItem() ? lvwItems->indexOfTopLevelItem(lvwItems->currentItem()) : -1;
  if (i < 0 || i >= FRows.size()) return;
  const TZvStockRow& r = FRows.at(i);
  // Without the blocker, loading the box would run edtNewQtyChange and, for a row shown as empty,
  // wipe its quantity.
  const QSignalBlocker block(edtNewQty);
  if (r.NewQty.contains(u'-') || !r.Element)
    edtNewQty->clear();
  else
    edtNewQty->setText(r.NewQty);
}

// Keeps FRows and the visible column equal. The text is taken as typed, without a check;
// WriteOrder does that later.
void TZvDialogImportOrderEmail::edtNewQtyChange() {
  QTreeWidgetItem* item = lvwItems->currentItem();
  const int i = item ? lvwItems->indexOfTopLevelItem(item) : -1;
  if (i < 0 || i >= FRows.size()) return;
  FRows[i].NewQty = edtNewQty->text();
  item->setText(orderColNew, edtNewQty->text());
}

// Returning true swallows a key, false lets the box handle it. Digits and "." pass, so "12.5" can
// be typed, while "-" and letters are swallowed. Text pasted from the box's menu does not come
// through here key by key, which is one reason why WriteOrder checks the quantities again.
bool TZvDialogImportOrderEmail::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edtNewQty && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    // Keys without a character (arrows, shortcuts) are the edit's own.
    if (typed.isEmpty() || !typed.at(0).isPrint()) {
      // Backspace has no printable character but changes the text, so it goes on to the row test
      // below.
      if (key->key() != Qt::Key_Backspace) return false;
    }
    QTreeWidgetItem* item = lvwItems->currentItem();
    const int i = item ? lvwItems->indexOfTopLevelItem(item) : -1;
    // A row without a new quantity takes none.
    if (i < 0 || i >= FRows.size() || FRows.at(i).NewQty.isEmpty()) return true;
    // Leaves before the first character is read, since the text of this key may be empty.
    if (key->key() == Qt::Key_Backspace) return false;
    const QChar c = typed.at(0);
    return !((c >= u'0' && c <= u'9') || c == u'.');
  }
  return TZvCustomForm::eventFilter(watched, event);
}

void TZvDialogImportOrderEmail::rbtContinueClick() { btnProcess->setText(ZvTr("Next")); }

void TZvDialogImportOrderEmail::rbtFinishClick() { btnProcess->setText(ZvTr("Finish")); }
