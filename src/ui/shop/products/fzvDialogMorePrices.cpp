/*
 * Edits an item's struck-out price and its list of prices that depend on the quantity ordered.
 * FRules holds the rows and decides whether an entry is acceptable; the list widget is only a
 * readable picture of them, rebuilt after each change. List positions and row numbers in FRules
 * are the same, which is how a selected line finds its rule. Selecting a rule loads it into the
 * two boxes, and adding, modifying or deleting goes through FRules, then refills the list and
 * refreshes the boxes. OK stores the resulting rules in FPricesOnQty and closes.
 */
#include "fzvDialogMorePrices.h"

#include <QtCore/QLocale>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "fzvProductControls.h"
#include "fzvSubProductControls.h"
#include "sDVGettext.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvPriceEntry.h"
#include "uzvProductRules.h"
#include "uzvShopControls.h"
#include "uzvSite.h"

using ZvSubProductControls::BuddyLabel;
using ZvSubProductControls::TabChain;

TZvDialogMorePrices::TZvDialogMorePrices(QWidget* AOwner) : TZvCustomForm(AOwner) {
  setObjectName(QStringLiteral("TZvDialogMorePrices"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("More prices")));
  // Messages go through a replaceable function, so the checks can run without a modal box.
  FShowMessage = [](const QString& text) { zvMessageDlg(text, mtInformation, mbOK); };

  auto* root = new QVBoxLayout(this);
  auto* striked = new QHBoxLayout;
  root->addLayout(striked);
  edtStrikedPrice = ShopControls::Edit(this, "edtStrikedPrice");
  edtStrikedPrice->setAlignment(Qt::AlignRight);
  lblStrikedPrice = BuddyLabel(this, "lblStrikedPrice", ZvTrNoop("&Strike out price"), edtStrikedPrice);
  striked->addWidget(lblStrikedPrice);
  striked->addWidget(edtStrikedPrice);
  striked->addStretch(1);

  lbxPricesOnQty = new QListWidget(this);
  lbxPricesOnQty->setObjectName(QStringLiteral("lbxPricesOnQty"));
  lbxPricesOnQty->setMinimumSize(360, 160);
  Label1 = BuddyLabel(this, "Label1", ZvTrNoop("Prices according to &quantity"), lbxPricesOnQty);
  root->addWidget(Label1);
  root->addWidget(lbxPricesOnQty, 1);

  GroupBox2 = ShopControls::Group(this, "GroupBox2", "");
  root->addWidget(GroupBox2);
  auto* g = new QGridLayout(GroupBox2);
  edtQty = ShopControls::Edit(GroupBox2, "edtQty");
  lblLimit = BuddyLabel(GroupBox2, "lblLimit", ZvTrNoop("Q&uantity"), edtQty);
  edtQtyPrice = ShopControls::Edit(GroupBox2, "edtQtyPrice");
  lblShippingPrice = BuddyLabel(GroupBox2, "lblShippingPrice", ZvTrNoop("&Price"), edtQtyPrice);
  btnAddQtyRule = new QPushButton(QString::fromUtf8(ZvTrNoop("&Add")), GroupBox2);
  btnAddQtyRule->setObjectName(QStringLiteral("btnAddQtyRule"));
  imgModifyQtyRule = ShopControls::SpeedButton(GroupBox2, "imgModifyQtyRule", ZvTrNoop("Modify"), "pencil");
  imgDeleteQtyRule = ShopControls::SpeedButton(GroupBox2, "imgDeleteQtyRule", ZvTrNoop("Delete"), "delete");
  g->addWidget(lblLimit, 0, 0);
  g->addWidget(edtQty, 0, 1);
  g->addWidget(lblShippingPrice, 0, 2);
  g->addWidget(edtQtyPrice, 0, 3);
  g->addWidget(btnAddQtyRule, 0, 4);
  g->addWidget(imgModifyQtyRule, 0, 5);
  g->addWidget(imgDeleteQtyRule, 0, 6);

  // OK is given its own handler because the rules must be stored before the dialog is accepted.
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });

  // The struck-out price takes the keys of the product's price field, in the user's notation.
  edtStrikedPrice->installEventFilter(new TZvKeyFilter(edtStrikedPrice, [this](QObject*, QChar key) {
    // The decision depends on the text already typed and the cursor position as well as on the
    // key.
    return TZvPriceEntry().Key(edtStrikedPrice->text(), edtStrikedPrice->cursorPosition(), key);
  }));
  // Digits and backspace are returned unchanged; any other key is answered with a null character,
  // so no sign or separator can be typed into the quantity.
  edtQty->installEventFilter(new TZvKeyFilter(edtQty, [](QObject*, QChar key) {
    return (key >= u'0' && key <= u'9') || key == u'\b' ? key : QChar();
  }));

  // Reacts to the current row rather than to a click, so moving through the list with the keyboard
  // loads the boxes too.
  connect(lbxPricesOnQty, &QListWidget::currentRowChanged, this, [this] { lbxPricesOnQtyClick(); });
  connect(btnAddQtyRule, &QPushButton::clicked, this, [this] { btnAddQtyRuleClick(false); });
  connect(imgModifyQtyRule, &QToolButton::clicked, this, [this] { btnAddQtyRuleClick(true); });
  connect(imgDeleteQtyRule, &QToolButton::clicked, this, [this] { dvlDeleteQtyRuleClick(); });
  TabChain({edtStrikedPrice, lbxPricesOnQty, edtQty, edtQtyPrice, btnAddQtyRule, imgModifyQtyRule, imgDeleteQtyRule, btnOK,
               btnCancel});
  FormCreated();
  // Nothing is selected yet, so this empties the boxes and hides the modify and delete buttons.
  lbxPricesOnQtyClick();
}

// Replaces all rows and leaves none selected.
void TZvDialogMorePrices::SetRows(const QStringList& rows) {
  FRules.SetRows(rows);
  FillList(-1);
}

// Builds the sentence shown for a row. With a current site, the dot becomes the site's decimal
// separator and the currency goes before or after the price; without one, the values appear as
// FRules gives them.
QString TZvDialogMorePrices::RowText(int row) const {
  QString qty, price;
  FRules.ReadQtyRule(row, qty, price);
  const TZvSite* site = AppServices().CurrentSite();
  if (site) {
    const QString dec = site->GetSiteDecimalSeparator();
    qty.replace(u'.', dec);
    price.replace(u'.', dec);
    const QString currency = site->GetSiteCurrencyString();
    // Any format other than "before", an empty one included, puts the currency after the price.
    price = site->GetSiteCurrencyFormat() != QLatin1String("before") ? price + currency : currency + price;
  }
  QString text = ZvTr("If the quantity is >= %s then the price is = %s");
  qsizetype at = text.indexOf(QLatin1String("%s"));
  if (at >= 0) text.replace(at, 2, qty);
  // The second search starts behind the inserted quantity, so that text is never taken for a
  // placeholder. In the English sentence with quantity 10, the first mark is at 22 and the search
  // resumes at 24. A translation must therefore name the quantity first and the price second.
  at = text.indexOf(QLatin1String("%s"), at < 0 ? 0 : at + qty.size());
  if (at >= 0) text.replace(at, 2, price);
  return text;
}

void TZvDialogMorePrices::FillList(int select) {
  // Clearing and reselecting would otherwise emit currentRowChanged while the list is half built.
  // Because the signal is muted, a caller that needs the boxes to follow the new selection calls
  // lbxPricesOnQtyClick afterwards.
  const QSignalBlocker block(lbxPricesOnQty);
  lbxPricesOnQty->clear();
  for (int i = 0; i < FRules.Rows().size(); ++i) {
    lbxPricesOnQty->addItem(RowText(i));
    lbxPricesOnQty->item(i)->setData(Qt::UserRole, FRules.Rows().at(i));
  }
  // A value of -1 leaves no row selected.
  lbxPricesOnQty->setCurrentRow(select);
}

void TZvDialogMorePrices::lbxPricesOnQtyClick() {
  const int row = lbxPricesOnQty->currentRow();
  // Row 0 is listed but isn't treated as an editable rule. It behaves like no selection (-1): the
  // boxes are emptied and the two buttons hidden.
  const bool rule = row > 0;
  if (rule) {
    QString qty, price;
    FRules.ReadQtyRule(row, qty, price);
    edtQty->setText(TrimLeadingZeros(qty));
    // In the notation the typed price is read in.
    edtQtyPrice->setText(AmountInNotation(TrimLeadingZeros(price), FRules.Notation));
  } else {
    edtQty->clear();
    edtQtyPrice->clear();
  }
  imgModifyQtyRule->setVisible(rule);
  imgDeleteQtyRule->setVisible(rule);
}

// Serves both Add and Modify. Every refusal returns before the list is refilled, so the typed
// values stay in the boxes to be corrected.
void TZvDialogMorePrices::btnAddQtyRuleClick(bool fromModify) {
  const int selected = lbxPricesOnQty->currentRow();
  const TZvSite* site = AppServices().CurrentSite();
  int newRow = -1;
  // The row argument tells the two uses apart, -1 meaning add. A modify without a selection must
  // not look like an add, so it is raised to 0: selected row 3 passes 3, no selection passes 0.
  // Without a site, prices use 2 decimals.
  const auto result = FRules.AddOrModify(edtQty->text(), edtQtyPrice->text(), fromModify ? qMax(selected, 0) : -1,
                                         site ? site->GetSiteCurrencyDecimals() : 2, newRow);
  switch (result) {
  case TZvQuantityPrices::TResult::NoSelection:
    FShowMessage(ZvTr("Modification can't be applied no values are selected in the list. If you want to add these values to the "
                      "list use the \"Add\" button instead. And if you want to update existing value select them first in the list "
                      "before to apply your changes."));
    return;
  case TZvQuantityPrices::TResult::BadQuantity:
    FShowMessage(ZvTr("Please enter a valid value for:") + u' ' + ZvTr("Quantity"));
    edtQty->setFocus();
    return;
  case TZvQuantityPrices::TResult::BadPrice:
    FShowMessage(ZvTr("Please enter a valid value for:") + u' ' + ZvTr("Price"));
    edtQtyPrice->setFocus();
    return;
  case TZvQuantityPrices::TResult::Duplicate:
    // The placeholder receives the whole condition in quotes, for example "Quantity >= 10".
    FShowMessage(ZvTr("This %s already exists. To update its value select it in the list and click on the \"Modify\" button.")
                     .replace(QLatin1String("%s"), u'"' + ZvTr("Quantity") + QStringLiteral(" >= ") + edtQty->text() + u'"'));
    lbxPricesOnQty->setFocus();
    return;
  case TZvQuantityPrices::TResult::Done:
    break;
  }
  // Selects the row reported by FRules, then reloads the boxes from it, so they show the stored
  // values rather than the typed ones.
  FillList(newRow);
  lbxPricesOnQtyClick();
}

void TZvDialogMorePrices::dvlDeleteQtyRuleClick() {
  const int row = lbxPricesOnQty->currentRow();
  if (!FRules.Delete(row)) return;
  // Keeps the same position selected, which now holds the following rule. If three rows remain
  // after deleting row 2, row 2 is selected; after deleting row 3, the last one, nothing is.
  FillList(row < FRules.Rows().size() ? row : -1);
  lbxPricesOnQtyClick();
}

// FPricesOnQty is written only here, so after a cancel it doesn't reflect the edits made in
// FRules. The struck-out price isn't copied and stays in its box.
void TZvDialogMorePrices::btnOKClick() {
  FPricesOnQty = FRules.PricesOnQty();
  accept();
}
