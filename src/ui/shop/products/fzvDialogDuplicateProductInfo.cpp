/*
 * Lets the user pick which kinds of information to copy from one catalogue item and which other
 * items receive them, and changes no item itself. The constructor builds the controls, then lists
 * the topic's other items with a tick box each, every entry carrying a pointer to its item. Every
 * change of a box, tick or radio button ends in one routine that decides whether OK is available.
 * Choice and Targets then read the answer straight from the controls, so the dialog must still
 * exist when they are called.
 */
#include "fzvDialogDuplicateProductInfo.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include "fzvSubProductControls.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvShopControls.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// Data slot of a list entry that holds the item's address as a void pointer; the constructor
// writes it and Targets reads it back.
constexpr int kItemRole = Qt::UserRole;

} // namespace

// A null ATopic is accepted and leaves the list empty. The entries keep bare pointers to the
// items, so the items must outlive the use of this dialog and of what Targets returns.
TZvDialogDuplicateProductInfo::TZvDialogDuplicateProductInfo(QWidget* AOwner, TZvTopic* ATopic, TXMLTag* AItem)
    : TZvCustomForm(AOwner), FTopic(ATopic), FItem(AItem) {
  TDVWaitCursor busy;
  setObjectName(QStringLiteral("TZvDialogDuplicateProductInfo"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Duplicate Product Information")));
  auto* root = new QVBoxLayout(this);
  QFont bold = font();
  bold.setBold(true);
  DVLabel12 = ShopControls::Label(this, "DVLabel12", ZvTrNoop("Product information to copy"));
  DVLabel12->setFont(bold);
  root->addWidget(DVLabel12);
  chkCopyCTT = ShopControls::Check(this, "chkCopyCTT", ZvTrNoop("Sub-product &categories (color, size...)"));
  chkCopyPrices = ShopControls::Check(this, "chkCopyPrices", ZvTrNoop("Product &prices"));
  chkCopyShippingValues = ShopControls::Check(this, "chkCopyShippingValues", ZvTrNoop("Product &shipping prices and weights"));
  for (QCheckBox* c : {chkCopyCTT, chkCopyPrices, chkCopyShippingValues}) root->addWidget(c);
  DVLabel1 = ShopControls::Label(this, "DVLabel1", ZvTrNoop("Copy to"));
  DVLabel1->setFont(bold);
  root->addWidget(DVLabel1);
  rbtAllProducts = ShopControls::Radio(this, "rbtAllProducts", ZvTrNoop("&All products of this catalog"));
  rbtSelectedProducts = ShopControls::Radio(this, "rbtSelectedProducts", ZvTrNoop("A s&election of products"));
  root->addWidget(rbtAllProducts);
  root->addWidget(rbtSelectedProducts);
  auto* listRow = new QHBoxLayout;
  root->addLayout(listRow, 1);
  lvwProducts = new QTreeWidget(this);
  lvwProducts->setObjectName(QStringLiteral("lvwProducts"));
  lvwProducts->setColumnCount(1);
  lvwProducts->setHeaderHidden(true);
  lvwProducts->setRootIsDecorated(false);
  lvwProducts->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvwProducts->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvwProducts->setMinimumSize(320, 200);
  listRow->addWidget(lvwProducts, 1);
  auto* buttons = new QVBoxLayout;
  listRow->addLayout(buttons);
  sbtSelectAll = ShopControls::SpeedButton(this, "sbtSelectAll", ZvTrNoop("Select all"), "checkbox-multiple-outline");
  sbtUnselectAll = ShopControls::SpeedButton(this, "sbtUnselectAll", ZvTrNoop("Unselect all"), "checkbox-multiple-blank-outline");
  buttons->addWidget(sbtSelectAll);
  buttons->addWidget(sbtUnselectAll);
  buttons->addStretch(1);
  AddOkCancelButtons(this, root, btnOK, Cancel);

  for (QCheckBox* c : {chkCopyCTT, chkCopyPrices, chkCopyShippingValues}) connect(c, &QCheckBox::toggled, this, [this] { chkCopyCTTClick(); });
  // Ticking an entry arrives as itemChanged, which lets a single tick in the list switch OK on or
  // off at once.
  connect(lvwProducts, &QTreeWidget::itemChanged, this, [this] { chkCopyCTTClick(); });
  connect(rbtAllProducts, &QRadioButton::clicked, this, [this] { rbtAllProductsClick(); });
  connect(rbtSelectedProducts, &QRadioButton::clicked, this, [this] { rbtSelectedProductsClick(); });
  connect(sbtSelectAll, &QToolButton::clicked, this, [this] { dvlSelectAllClick(); });
  connect(sbtUnselectAll, &QToolButton::clicked, this, [this] { dvlUnselectAllClick(); });
  ZvSubProductControls::TabChain({chkCopyCTT, chkCopyPrices, chkCopyShippingValues, rbtAllProducts, rbtSelectedProducts, lvwProducts, sbtSelectAll,
               sbtUnselectAll, btnOK, Cancel});
  FormCreated();

  // Checking a radio button from code emits no clicked signal, so the handler is called by hand to
  // disable the list and set the first state of OK.
  rbtAllProducts->setChecked(true);
  rbtAllProductsClick();
  // Giving an entry its check state would emit itemChanged and recompute OK for each item. Nothing
  // is lost by muting it, since the new entries all start unticked.
  const QSignalBlocker block(lvwProducts);
  TZvSite* site = FTopic ? FTopic->ParentSite() : nullptr;
  for (TXMLTag* item : FTopic ? FTopic->Item_GetAllItems() : TXMLTags{}) {
    // The source item is left out, so it can't be chosen as a target of its own copy.
    if (item == FItem) continue;
    TXMLTag* bv = FTopic->Item_GetFirstBrickVal(item);
    // With a site the title is read through its localized lookup, otherwise directly from the tag.
    // An item without a brick value is still listed, with an empty title, and so stays selectable.
    const QString title = !bv ? QString() : site ? site->ReadLocString(bv, QStringLiteral("title"), QString()) : bv->ReadString(QStringLiteral("title"));
    auto* entry = new QTreeWidgetItem(lvwProducts, {HtmlToText(title)});
    entry->setFlags((entry->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    entry->setCheckState(0, Qt::Unchecked);
    entry->setData(0, kItemRole, QVariant::fromValue(static_cast<void*>(item)));
  }
}

// Tick states count only while the selection button is checked. With prices ticked and three
// unticked entries, OK is enabled for all products but disabled for a selection until one entry is
// ticked.
void TZvDialogDuplicateProductInfo::chkCopyCTTClick() {
  bool ok = chkCopyCTT->isChecked() || chkCopyPrices->isChecked() || chkCopyShippingValues->isChecked();
  if (ok && rbtSelectedProducts->isChecked()) {
    bool any = false;
    for (int i = 0; i < lvwProducts->topLevelItemCount(); ++i) any = any || lvwProducts->topLevelItem(i)->checkState(0) == Qt::Checked;
    ok = any;
  }
  btnOK->setEnabled(ok);
}

// Disabling the list keeps its ticks, so switching to all products and back restores the earlier
// selection.
void TZvDialogDuplicateProductInfo::EnableProductChoice(bool enabled) {
  lvwProducts->setEnabled(enabled);
  sbtSelectAll->setEnabled(enabled);
  sbtUnselectAll->setEnabled(enabled);
}

void TZvDialogDuplicateProductInfo::rbtAllProductsClick() {
  EnableProductChoice(false);
  chkCopyCTTClick();
}

void TZvDialogDuplicateProductInfo::rbtSelectedProductsClick() {
  EnableProductChoice(true);
  chkCopyCTTClick();
}

// Each state that changes already triggers the OK check through itemChanged; the closing call also
// covers a list where nothing changed.
void TZvDialogDuplicateProductInfo::dvlSelectAllClick() {
  for (int i = 0; i < lvwProducts->topLevelItemCount(); ++i) lvwProducts->topLevelItem(i)->setCheckState(0, Qt::Checked);
  chkCopyCTTClick();
}

void TZvDialogDuplicateProductInfo::dvlUnselectAllClick() {
  for (int i = 0; i < lvwProducts->topLevelItemCount(); ++i) lvwProducts->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
  chkCopyCTTClick();
}

TZvProductCopyChoice TZvDialogDuplicateProductInfo::Choice() const {
  TZvProductCopyChoice c;
  c.Categories = chkCopyCTT->isChecked();
  c.Prices = chkCopyPrices->isChecked();
  c.Shipping = chkCopyShippingValues->isChecked();
  c.AllProducts = rbtAllProducts->isChecked();
  return c;
}

// Returns every entry, unticked ones included, whichever radio button is checked. The ticks may be
// left over from an earlier selection, so they must be read together with AllProducts from Choice.
QList<TZvProductCopyTarget> TZvDialogDuplicateProductInfo::Targets() const {
  QList<TZvProductCopyTarget> r;
  for (int i = 0; i < lvwProducts->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* e = lvwProducts->topLevelItem(i);
    // The pointer was stored as void* made from a TXMLTag*, so it has to be cast back to exactly
    // that type.
    r << TZvProductCopyTarget{static_cast<TXMLTag*>(e->data(0, kItemRole).value<void*>()), e->checkState(0) == Qt::Checked};
  }
  return r;
}
