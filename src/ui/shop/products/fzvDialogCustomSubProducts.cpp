/*
 * Builds the sub-products dialog of one item: a row per category with a combo box of its values,
 * and below them the boxes for the combination chosen. SubItemCode turns the choice into a code,
 * cbxSubiValueChange loads the sub-item of that code, and the box handlers write through
 * EditedSubItem, which asks for it to be created if needed. Adding, editing or deleting a category
 * ends in BuildCategoryRows, which makes the rows anew. Edits go into the live item, so Cancel
 * depends on the copy taken in FSaved when the dialog opened. FUpdating keeps fills made by code
 * from being stored as edits.
 */
#include "fzvDialogCustomSubProducts.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogCustItemStock.h"
#include "fzvDialogSME.h"
#include "fzvSubProductControls.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvProductRules.h"
#include "uzvServiceLinks.h"
#include "uzvShopControls.h"
#include "uzvSite.h"
#include "uzvTopic.h"

using namespace ZvSubProducts;
using namespace ZvSubProductControls;

namespace {

const QString kSubProductsShopInfo = QStringLiteral("shopinfo");

// Puts value in place of each "%s" of a translated text.
QString Arg(QString text, const QString& value) { return text.replace(QLatin1String("%s"), value); }

} // namespace

// ATopic may be null: FItem is then null too, and the handlers that need them return early. FItem
// is found from the parameters, not from members, so it does not depend on the order in which the
// members are set up.
TZvDialogCustomSubProducts::TZvDialogCustomSubProducts(QWidget* AOwner, TZvTopic* ATopic, TXMLTag* ABrickVal, double taxRate,
                                                       double taxFixed)
    : TZvCustomForm(AOwner), FTopic(ATopic), FBrickVal(ABrickVal), FItem(ATopic ? ATopic->Item_FromBrickVal(ABrickVal) : nullptr),
      FTRate(taxRate), FTFixed(taxFixed) {
  setObjectName(QStringLiteral("TZvDialogCustomSubProducts"));
  // Stays set until the end of the constructor, because the handlers are connected before
  // BuildCategoryRows loads the first combination into the boxes.
  FUpdating = true;
  FAsk = [](int kind, const QString& text, int flags, const QString& msgId) { return SMEMessageDlg(kind, text, flags, msgId); };
  // The modal run is kept behind a function, so EditCategory can be driven without a window
  // waiting for the user.
  FExecEditor = [](TZvDialogCustItemStock& editor) { return editor.exec(); };

  auto* root = new QVBoxLayout(this);
  DVLabel12 = ShopControls::Label(this, "DVLabel12", ZvTrNoop("Sub-product categories"));
  QFont bold = DVLabel12->font();
  bold.setBold(true);
  DVLabel12->setFont(bold);
  root->addWidget(DVLabel12);

  pnlSubiDefs = new QWidget(this);
  pnlSubiDefs->setObjectName(QStringLiteral("pnlSubiDefs"));
  auto* defsBox = new QVBoxLayout(pnlSubiDefs);
  defsBox->setContentsMargins(0, 0, 0, 0);
  lblNoSubi = ShopControls::Label(pnlSubiDefs, "lblNoSubi", ZvTrNoop("Your product hasn't any category (color, size...) defined yet."));
  lblNoSubi->setAlignment(Qt::AlignCenter);
  defsBox->addWidget(lblNoSubi);
  FRowsGrid = new QGridLayout;
  FRowsGrid->setColumnStretch(1, 1);
  defsBox->addLayout(FRowsGrid);
  btnAdd = new QPushButton(QString::fromUtf8(ZvTrNoop("&Add a category...")), pnlSubiDefs);
  btnAdd->setObjectName(QStringLiteral("btnAdd"));
  if (DataModule1) btnAdd->setIcon(DataModule1->Icon(QStringLiteral("plus-circle"), 20));
  auto* addRow = new QHBoxLayout;
  addRow->addStretch(1);
  addRow->addWidget(btnAdd);
  addRow->addStretch(1);
  defsBox->addLayout(addRow);
  root->addWidget(pnlSubiDefs);

  popSubiAdd = new QMenu(this);
  popSubiAdd->setObjectName(QStringLiteral("popSubiAdd"));
  auto action = [this](const char* name, const char* caption) {
    QAction* a = popSubiAdd->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    return a;
  };
  muiCL = action("muiCL", ZvTrNoop("Color"));
  muiSZ = action("muiSZ", ZvTrNoop("Size"));
  muiTY = action("muiTY", ZvTrNoop("Type"));
  muiCS = action("muiCS", ZvTrNoop("Other..."));
  popSubiAdd->addSeparator();
  muiPaste = action("muiPaste", ZvTrNoop("Paste from clipboard"));

  pnlCustomizePrice = new QWidget(this);
  pnlCustomizePrice->setObjectName(QStringLiteral("pnlCustomizePrice"));
  auto* custom = new QVBoxLayout(pnlCustomizePrice);
  custom->setContentsMargins(0, 0, 0, 0);
  dvlSubProductPrice = ShopControls::Label(pnlCustomizePrice, "dvlSubProductPrice", ZvTrNoop("Sub-product information"));
  dvlSubProductPrice->setFont(bold);
  custom->addWidget(dvlSubProductPrice);
  chkCustPriceInfo = new QCheckBox(pnlCustomizePrice);
  chkCustPriceInfo->setObjectName(QStringLiteral("chkCustPriceInfo"));
  custom->addWidget(chkCustPriceInfo);
  auto* grid = new QGridLayout;
  custom->addLayout(grid);
  mmoCustPrice = ShopControls::Edit(pnlCustomizePrice, "mmoCustPrice");
  mmoCustPrice->setAlignment(Qt::AlignRight);
  lblCustPrice = BuddyLabel(pnlCustomizePrice, "lblCustPrice", ZvTrNoop("&Price"), mmoCustPrice);
  mmoCustShippingWeight = ShopControls::Edit(pnlCustomizePrice, "mmoCustShippingWeight");
  mmoCustShippingWeight->setAlignment(Qt::AlignRight);
  lblCustShippingWeight = BuddyLabel(pnlCustomizePrice, "lblCustShippingWeight", ZvTrNoop("Shipping &weight"), mmoCustShippingWeight);
  lblCustVATmsg = ShopControls::Label(pnlCustomizePrice, "lblCustVATmsg", ZvTrNoop("Taxes"));
  lblCustVAT = new QLabel(pnlCustomizePrice);
  lblCustVAT->setObjectName(QStringLiteral("lblCustVAT"));
  // Hidden until UpdateTaxLabel finds a price other than 0.
  lblCustVATmsg->hide();
  lblCustVAT->hide();
  edtCustReference = ShopControls::Edit(pnlCustomizePrice, "edtCustReference");
  edtCustReference->setMaxLength(30);
  lblCustReference = BuddyLabel(pnlCustomizePrice, "lblCustReference", ZvTrNoop("&Reference"), edtCustReference);
  edtCustQuantity = ShopControls::Edit(pnlCustomizePrice, "edtCustQuantity");
  Label1 = BuddyLabel(pnlCustomizePrice, "Label1", ZvTrNoop("&Stock"), edtCustQuantity);
  edtCustLbl = ShopControls::Edit(pnlCustomizePrice, "edtCustLbl");
  Label2 = BuddyLabel(pnlCustomizePrice, "Label2", ZvTrNoop("Sub-product &name"), edtCustLbl);
  edtCustImages = ShopControls::Edit(pnlCustomizePrice, "edtCustImages");
  lblCustImages = BuddyLabel(pnlCustomizePrice, "lblCustImages", ZvTrNoop("Sub-product &images"), edtCustImages);
  btnImgHelp = ShopControls::SpeedButton(pnlCustomizePrice, "btnImgHelp", ZvTrNoop("Help"), "information-outline");
  grid->addWidget(lblCustPrice, 0, 0);
  grid->addWidget(mmoCustPrice, 0, 1);
  grid->addWidget(lblCustVATmsg, 0, 2);
  grid->addWidget(lblCustVAT, 0, 3);
  grid->addWidget(lblCustShippingWeight, 1, 0);
  grid->addWidget(mmoCustShippingWeight, 1, 1);
  grid->addWidget(lblCustReference, 2, 0);
  grid->addWidget(edtCustReference, 2, 1);
  grid->addWidget(Label1, 3, 0);
  grid->addWidget(edtCustQuantity, 3, 1);
  grid->addWidget(Label2, 4, 0);
  grid->addWidget(edtCustLbl, 4, 1, 1, 3);
  grid->addWidget(lblCustImages, 5, 0);
  grid->addWidget(edtCustImages, 5, 1);
  grid->addWidget(btnImgHelp, 5, 2);
  grid->setColumnStretch(3, 1);
  Label4 = ShopControls::Label(pnlCustomizePrice, "Label4", ZvTrNoop("(empty fields will use the main product values)"));
  custom->addWidget(Label4);
  btnResetSubi = new QPushButton(QString::fromUtf8(ZvTrNoop("Reset all subproducts information...")), pnlCustomizePrice);
  btnResetSubi->setObjectName(QStringLiteral("btnResetSubi"));
  if (DataModule1) btnResetSubi->setIcon(DataModule1->Icon(QStringLiteral("history"), 20));
  auto* resetRow = new QHBoxLayout;
  resetRow->addWidget(btnResetSubi);
  resetRow->addStretch(1);
  custom->addLayout(resetRow);
  root->addWidget(pnlCustomizePrice);
  root->addStretch(1);

  auto* bar = new QHBoxLayout;
  root->addLayout(bar);
  Button2 = new QPushButton(QString::fromUtf8(ZvTrNoop("Help")), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  bar->addWidget(Button2);
  bar->addStretch(1);
  btnOK = new QPushButton(QString::fromUtf8(ZvTrNoop("OK")), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  Button1 = new QPushButton(QString::fromUtf8(ZvTrNoop("Cancel")), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  bar->addWidget(btnOK);
  bar->addWidget(Button1);

  FilterUnsignedNumber(mmoCustPrice);
  FilterUnsignedNumber(mmoCustShippingWeight);
  FilterUnsignedNumber(edtCustQuantity);
  FilterPictureNumbers(edtCustImages);

  // OnSubiAdd serves both steps: null from the button opens the menu, and the menu then calls it
  // with the chosen entry.
  connect(btnAdd, &QPushButton::clicked, this, [this] { OnSubiAdd(nullptr); });
  connect(popSubiAdd, &QMenu::triggered, this, [this](QAction* a) { OnSubiAdd(a); });
  // clicked is sent for the user's clicks but not for setChecked. With toggled, the setChecked in
  // cbxSubiValueChange could run the handler that deletes the sub-item.
  connect(chkCustPriceInfo, &QCheckBox::clicked, this, [this] { chkCustPriceInfoClick(); });
  connect(mmoCustPrice, &QLineEdit::textChanged, this, [this] {
    if (FUpdating || !FItem) return;
    // This runs before the write. If the text is no number, WriteNumberBox clears the box, the
    // handler runs again with the empty text and the tax is hidden.
    UpdateTaxLabel();
    WriteNumberBox(mmoCustPrice, "price", false);
  });
  connect(mmoCustShippingWeight, &QLineEdit::textChanged, this,
          [this] { WriteNumberBox(mmoCustShippingWeight, "shippingweight", false); });
  connect(edtCustQuantity, &QLineEdit::textChanged, this, [this] { WriteNumberBox(edtCustQuantity, "quantity", true); });
  connect(edtCustReference, &QLineEdit::textChanged, this, [this] {
    if (FUpdating || !FItem) return;
    const QString clean = CleanReference(edtCustReference->text());
    if (clean != edtCustReference->text()) {
      // setText moves the caret to the end, so its place is kept and limited to the new length: a
      // caret at 7 goes to 5 if five characters remain. The nested run has stored the clean text
      // by then, hence the return.
      const int caret = edtCustReference->cursorPosition();
      edtCustReference->setText(clean); // runs this handler again with the clean text
      edtCustReference->setCursorPosition(qMin(caret, int(clean.size())));
      return;
    }
    if (TXMLTag* sub = EditedSubItem()) sub->WriteString(QStringLiteral("reference"), clean);
  });
  connect(edtCustLbl, &QLineEdit::textChanged, this, [this] {
    if (FUpdating || !FItem) return;
    if (TXMLTag* sub = EditedSubItem()) sub->WriteString(QStringLiteral("customlabel"), edtCustLbl->text());
  });
  connect(edtCustImages, &QLineEdit::textChanged, this, [this] {
    if (FUpdating || !FItem) return;
    // The cleaning applies to what is stored; the box keeps the text as typed, unlike the
    // reference box, which is corrected in place.
    if (TXMLTag* sub = EditedSubItem()) sub->WriteString(QStringLiteral("images"), CleanPictureNumbers(edtCustImages->text()));
  });
  connect(btnResetSubi, &QPushButton::clicked, this, [this] { btnResetSubiClick(); });
  connect(btnImgHelp, &QToolButton::clicked, this, [] { ShellOpenWebAddress(GetOnlineURL(94)); });
  connect(Button2, &QPushButton::clicked, this, [] { ShellOpenWebAddress(GetOnlineURL(45)); });
  // The edits are in the item already, so accepting writes nothing more.
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button1, &QPushButton::clicked, this, &TZvDialogCustomSubProducts::reject);

  FormCreated();

  TZvSite* site = Site();
  const QString title = FBrickVal ? (site ? site->ReadLocString(FBrickVal, QStringLiteral("title"), QString())
                                          : FBrickVal->ReadString(QStringLiteral("title")))
                                  : QString();
  setWindowTitle(Arg(ZvTr("Sub-products of \"%s\""), HtmlToText(title)));
  if (FItem) {
    TDVWaitCursor busy;
    // Has to come before BuildCategoryRows, which may add empty tags to the item, and before any
    // edit, so that Restore leads back to the state at opening.
    FSaved.Take(FItem);
  }
  BuildCategoryRows();
  UpdateWeightVisibility();
  // Released last: from here on a change in a box counts as an edit.
  FUpdating = false;
}

// The site of the topic goes before the current one. The result can be null, so callers check it
// and then read plain attributes or hide what needs a site.
TZvSite* TZvDialogCustomSubProducts::Site() const {
  return FTopic && FTopic->ParentSite() ? FTopic->ParentSite() : AppServices().CurrentSite();
}

// Null without an item; BuildCategoryRows then shows the state with no categories.
TXMLTag* TZvDialogCustomSubProducts::ShopInfo() const {
  return FItem ? FItem->FindTag(kSubProductsShopInfo, true) : nullptr;
}

bool TZvDialogCustomSubProducts::PicturesEditable() const {
  if (!FTopic || !FBrickVal) return false;
  // The namespace is needed, as the bare name would find this method itself. Without a stored
  // mode, "mpv" is passed.
  return ZvSubProducts::PicturesEditable(FTopic->BrickVal_GetPicCount(FBrickVal),
                                         FBrickVal->ReadString(QStringLiteral("picture.multi_mode"), QStringLiteral("mpv")));
}

// Weights are offered for an item that is not a service, on a site that uses shipments; without a
// site they are hidden. EditCategory reads the state set here to decide on the weight offset box
// of the editor.
void TZvDialogCustomSubProducts::UpdateWeightVisibility() {
  TZvSite* site = Site();
  const QString ptype = FItem ? FItem->ReadString(QStringLiteral("shopinfo.ptype"), QStringLiteral("product")) : QString();
  const bool shown = ptype != QLatin1String("service") && site && site->GetUseShipments();
  lblCustShippingWeight->setVisible(shown);
  mmoCustShippingWeight->setVisible(shown);
}

// Drops the old rows and makes new ones from the categories of the item. It has to run after a
// change to the categories, because the row handlers hold pointers to their tags.
void TZvDialogCustomSubProducts::BuildCategoryRows() {
  for (const TCategoryRow& row : FRows)
    for (QWidget* w : std::initializer_list<QWidget*>{row.Label, row.Values, row.Edit, row.Delete, row.Copy}) {
      FRowsGrid->removeWidget(w);
      // Hidden at once, as deleteLater waits for the event loop and the old widgets would show
      // through the new rows until then.
      w->hide();
      w->deleteLater(); // the click that led here may come from one of them
    }
  FRows.clear();
  TXMLTag* shopinfo = ShopInfo();
  const TXMLTags defs = shopinfo ? shopinfo->FindTag(QStringLiteral("subitems_defs"), true)->FindTags(QStringLiteral("subitem_def"))
                                 : TXMLTags{};
  // With no category there is no combination to customize, so the lower panel goes and nothing is
  // loaded.
  if (defs.isEmpty()) {
    lblNoSubi->show();
    pnlCustomizePrice->hide();
    adjustSize();
    return;
  }
  lblNoSubi->hide();
  pnlCustomizePrice->show();
  TZvSite* site = Site();
  auto locName = [site](TXMLTag* tag) {
    return site ? site->ReadLocString(tag, QStringLiteral("name"), QString(), true) : tag->GetAttr(QStringLiteral("name"));
  };
  QWidget* previous = nullptr;
  for (TXMLTag* def : defs) {
    TCategoryRow row;
    row.Def = def;
    const int r = int(FRows.size());
    row.Values = new QComboBox(pnlSubiDefs);
    row.Values->setObjectName(QStringLiteral("cbxSubiValue%1").arg(r));
    // SubItemCode reads the category id back from this property, so the code can be made from the
    // combo boxes alone.
    row.Values->setProperty("categoryId", def->GetAttr(QStringLiteral("id")));
    // The search runs on a const tag and its result may be null; such a category gets an empty
    // combo box.
    const TXMLTag* values = std::as_const(*def).FindTag(QStringLiteral("values"));
    for (TXMLTag* value : values ? values->FindTags(QStringLiteral("value")) : TXMLTags{}) {
      const QString name = locName(value);
      const TZvValueEntry entry = ValueEntry(site, value, name);
      row.Values->addItem(entry.Color.isEmpty() ? QIcon() : SwatchIcon(entry.Color), entry.Text);
      const int i = row.Values->count() - 1;
      // Three things travel with a value: its id for SubItemCode, its colour for drawing, and its
      // name for the check box caption, since the shown text may also carry the offsets.
      row.Values->setItemData(i, value->GetAttr(QStringLiteral("id")), Qt::UserRole);
      row.Values->setItemData(i, entry.Color, kColorRole);
      row.Values->setItemData(i, name, Qt::UserRole + 1);
    }
    if (row.Values->count() > 0) row.Values->setCurrentIndex(0);
    row.Label = new QLabel(locName(def) + u':', pnlSubiDefs);
    row.Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row.Label->setBuddy(row.Values);
    row.Edit = ShopControls::SpeedButton(pnlSubiDefs, "btnSubiEdit", "", "pencil");
    row.Delete = ShopControls::SpeedButton(pnlSubiDefs, "btnSubiDel", "", "delete");
    row.Copy = ShopControls::SpeedButton(pnlSubiDefs, "btnSubiCopy", "", "content-copy");
    row.Edit->setToolTip(ZvTr("Edit category"));
    row.Delete->setToolTip(ZvTr("Delete category"));
    row.Copy->setToolTip(ZvTr("Copy category to clipboard"));
    for (QToolButton* b : {row.Edit, row.Delete, row.Copy}) b->setCursor(Qt::PointingHandCursor);
    FRowsGrid->addWidget(row.Label, r, 0);
    FRowsGrid->addWidget(row.Values, r, 1);
    FRowsGrid->addWidget(row.Edit, r, 2);
    FRowsGrid->addWidget(row.Delete, r, 3);
    FRowsGrid->addWidget(row.Copy, r, 4);
    // activated reports a choice by the user. Setting the index in code, as above, does not load a
    // combination while rows are still missing.
    connect(row.Values, &QComboBox::activated, this, [this] { cbxSubiValueChange(); });
    // The handlers capture the tag, not the row number. Once a category is deleted its row must
    // not stay in use.
    connect(row.Edit, &QToolButton::clicked, this, [this, def] { EditCategory(def); });
    connect(row.Delete, &QToolButton::clicked, this, [this, def] { OnSubiDel(def); });
    connect(row.Copy, &QToolButton::clicked, this, [this, def] { OnSubiCopy(def); });
    for (QWidget* w : std::initializer_list<QWidget*>{row.Values, row.Edit, row.Delete, row.Copy}) {
      // Links the widgets into one tab chain across the rows, which ends at the add button.
      if (previous) setTabOrder(previous, w);
      previous = w;
    }
    FRows << row;
  }
  if (previous) setTabOrder(previous, btnAdd);
  adjustSize();
  // Comes last, as the code of the combination needs all rows to be in FRows.
  cbxSubiValueChange();
}

// Joins category id and chosen value id row by row: categories A and B with values 1 and 2 chosen
// give "A1B2". The order of the rows is part of the code, so another order would look for another
// sub-item. A category without values adds just its own id.
QString TZvDialogCustomSubProducts::SubItemCode() const {
  QString code;
  for (const TCategoryRow& row : FRows)
    code += row.Values->property("categoryId").toString() + row.Values->currentData(Qt::UserRole).toString();
  return code;
}

// Loads the chosen combination into the boxes. It runs after a choice by the user, after the rows
// are rebuilt and after a reset.
void TZvDialogCustomSubProducts::cbxSubiValueChange() {
  if (!FItem || !FTopic) return;
  const bool was = FUpdating;
  // Clearing and filling fire the textChanged handlers. Without the flag they would write
  // half-filled boxes back, and EditedSubItem would create sub-items for combinations the user
  // merely looked at.
  FUpdating = true;
  QStringList names;
  for (const TCategoryRow& row : FRows)
    if (row.Values->currentIndex() >= 0) names << row.Values->currentData(Qt::UserRole + 1).toString();
  // Cleared first, because a combination without a sub-item fills nothing below and would
  // otherwise show the data of the previous one.
  for (QLineEdit* e : {mmoCustPrice, mmoCustShippingWeight, edtCustReference, edtCustQuantity, edtCustLbl, edtCustImages}) e->clear();
  // The false asks for a lookup without creation, so sub may be null from here on.
  TXMLTag* sub = FTopic->ShopItem_FindSubItem(FItem, SubItemCode(), false);
  if (!names.isEmpty()) {
    chkCustPriceInfo->setText(Arg(ZvTr("Customize the information of the \"%s\" item"), names.join(u'/')));
    AutoSizeCheckBox(chkCustPriceInfo);
    pnlCustomizePrice->show();
    if (sub) {
      TZvSite* site = Site();
      mmoCustPrice->setText(TrimLeadingZeros(sub->ReadString(QStringLiteral("price"))));
      mmoCustShippingWeight->setText(TrimLeadingZeros(sub->ReadString(QStringLiteral("shippingweight"))));
      edtCustReference->setText(sub->ReadString(QStringLiteral("reference")));
      const QString plain = sub->ReadString(QStringLiteral("customlabel"));
      edtCustLbl->setText(site ? site->ReadLocString(sub, QStringLiteral("customlabel"), plain) : plain);
      edtCustImages->setText(sub->ReadString(QStringLiteral("images")));
      edtCustQuantity->setText(sub->ReadString(QStringLiteral("quantity")));
    }
  } else {
    pnlCustomizePrice->hide();
  }
  // The tick follows from the data: it is set if the sub-item has information of its own. No
  // clicked signal is sent by this.
  chkCustPriceInfo->setChecked(HasOwnInformation(sub));
  // Called directly, since the price handler returned early while FUpdating was set.
  UpdateTaxLabel();
  FUpdating = was;
  // Reads the check box, so it has to follow setChecked.
  EnableCustomControls();
}

void TZvDialogCustomSubProducts::EnableCustomControls() {
  const bool on = chkCustPriceInfo->isChecked();
  SetControlsEnabled(pnlCustomizePrice, {pnlCustomizePrice, btnResetSubi, chkCustPriceInfo, dvlSubProductPrice}, on, false);
  // The picture box is narrowed down after the general switch, which would otherwise turn it on
  // for a product whose pictures can't be chosen.
  if (on) {
    const bool pictures = PicturesEditable();
    edtCustImages->setEnabled(pictures);
    lblCustImages->setEnabled(pictures);
  }
}

// When the signal arrives the box already has its new state. Ticking merely enables the boxes, and
// a sub-item is made at the first edit; unticking throws the sub-item of this combination away.
void TZvDialogCustomSubProducts::chkCustPriceInfoClick() {
  if (!FItem || !FTopic) return;
  EnableCustomControls();
  if (chkCustPriceInfo->isChecked()) return;
  {
    // Keeps the clear from being stored as an empty price through EditedSubItem.
    const bool was = FUpdating;
    FUpdating = true;
    mmoCustPrice->clear();
    FUpdating = was;
  }
  // The lookup may give null if nothing was entered for this combination; deleting null does
  // nothing.
  delete FTopic->ShopItem_FindSubItem(FItem, SubItemCode(), false);
}

// Gives the sub-item an edit goes to, with true asking for it to be created. Null during a fill,
// or when there are no categories and so no code, tells the callers to write nothing.
TXMLTag* TZvDialogCustomSubProducts::EditedSubItem() {
  if (!FItem || !FTopic || FUpdating || FRows.isEmpty()) return nullptr;
  return FTopic->ShopItem_FindSubItem(FItem, SubItemCode(), true);
}

// Shared by price, weight and quantity. storeAsTyped keeps the quantity text as it is, while the
// other two go through StoredNumber.
void TZvDialogCustomSubProducts::WriteNumberBox(QLineEdit* box, const char* key, bool storeAsTyped) {
  if (FUpdating || !FItem) return;
  const QString text = box->text();
  // An empty text is let through, as it means the value of the main product. For any other text
  // that is no number, clear() starts a nested run which stores the empty text, and the outer one
  // must stop there.
  if (!text.isEmpty() && !IsTypedNumber(text)) {
    box->clear(); // runs this handler again with the empty text
    return;
  }
  if (TXMLTag* sub = EditedSubItem())
    sub->WriteString(QString::fromLatin1(key), storeAsTyped ? text : StoredNumber(text));
}

void TZvDialogCustomSubProducts::UpdateTaxLabel() {
  const double price = StrToFloatDot(mmoCustPrice->text());
  TZvSite* site = Site();
  // An empty price box also ends here, so no tax is shown for a price taken from the main product.
  if (price == 0 || !site) {
    lblCustVATmsg->hide();
    lblCustVAT->hide();
    return;
  }
  lblCustVATmsg->show();
  lblCustVAT->show();
  // The site decides whether the price already includes the tax; rate and fixed amount are those
  // handed to the constructor.
  const double tax = SubProductTax(price, FTRate, FTFixed, site->GetVATIncluded());
  lblCustVAT->setText(site->FormatSiteCurrency(TZvCurrency::FromDouble(tax)));
}

void TZvDialogCustomSubProducts::OnSubiAdd(QAction* entry) {
  if (!entry) {
    // Pasting is offered just while the clipboard holds a category, so this is checked each time
    // the menu opens.
    muiPaste->setVisible(IsCategoryClipboard(QGuiApplication::clipboard()->text()));
    // popup returns at once; the chosen entry comes back through the triggered signal.
    popSubiAdd->popup(btnAdd->mapToGlobal(QPoint(0, btnAdd->height())));
    return;
  }
  if (!FItem || !FTopic) return;
  // The question is put only if the item has sub-items to lose. Anything but Yes, Cancel included,
  // leaves the item untouched.
  if (FTopic->ShopItem_HasSubItem(FItem) &&
      FAsk(mtWarning,
           ZvTr("Creating a new category will reset ALL the subproduct information previously entered for this item, "
                "meaning "
                "that you will need to enter them again according to this change.<br><br>Do you want to create a new "
                "category?"),
           smeYesNoCancel, QString()) != mrYes)
    return;
  // "Other..." has no test of its own and keeps this start value.
  TZvCategoryPreset preset = TZvCategoryPreset::Other;
  if (entry == muiCL) preset = TZvCategoryPreset::Color;
  else if (entry == muiSZ) preset = TZvCategoryPreset::Size;
  else if (entry == muiTY) preset = TZvCategoryPreset::Type;
  else if (entry == muiPaste) preset = TZvCategoryPreset::Paste;
  const QString clipboard = preset == TZvCategoryPreset::Paste ? QGuiApplication::clipboard()->text() : QString();
  TXMLTag* def = AddCategory(ShopInfo(), preset, clipboard, [](const char* s) { return ZvTr(s); });
  FTopic->SetModified(true);
  // The new category is opened for editing at once; its row appears when EditCategory rebuilds the
  // rows.
  EditCategory(def);
}

// Runs the editor on the live category and rebuilds the rows afterwards. A null category is
// ignored.
void TZvDialogCustomSubProducts::EditCategory(TXMLTag* def) {
  if (!def) return;
  TZvDialogCustItemStock editor(this, def);
  const bool pictures = PicturesEditable();
  editor.edtCustImages->setEnabled(pictures);
  editor.lblCustImages->setEnabled(pictures);
  // Asks for the box's own state, not isVisible: with the first category the panel around the box
  // is still hidden, and isVisible would wrongly drop the weight offset.
  const bool weight = !mmoCustShippingWeight->isHidden();
  editor.lblValWOffset->setVisible(weight);
  editor.edtValWOffset->setVisible(weight);
  // Has to follow the switches above, as it skips boxes that are hidden or disabled.
  editor.lbxItemsClick(); // shows the boxes just enabled
  FUpdating = true;
  FExecEditor(editor);
  // The result of the editor is not looked at, because it writes its changes at once, however it
  // is closed.
  if (FTopic) FTopic->SetModified(true);
  BuildCategoryRows();
  FUpdating = false;
}

// Deletes a category after a question, whose wording depends on whether sub-item information would
// be lost with it.
void TZvDialogCustomSubProducts::OnSubiDel(TXMLTag* def) {
  if (!FItem || !FTopic || !def) return;
  const QString name = def->GetAttr(QStringLiteral("name"));
  const int answer =
      FTopic->ShopItem_HasSubItem(FItem)
          ? FAsk(mtWarning,
                 Arg(ZvTr("Removing a category will reset all the subproduct information previously entered for this "
                          "item, "
                          "meaning that you will need to enter them again according to this change.<br><br>Delete the "
                          "category \"%s\"?"),
                     name),
                 smeYesNoCancel, QString())
          : FAsk(mtConfirmation, Arg(ZvTr("Delete the category \"%s\"?"), name), smeYesNoCancel, QString());
  if (answer != mrYes) return;
  DeleteCategory(def);
  FTopic->SetModified(true);
  // The handlers of the old row still hold the deleted tag, so the rows are replaced right away.
  // The clicked button belongs to that row and lives on until the event loop runs.
  BuildCategoryRows();
}

void TZvDialogCustomSubProducts::OnSubiCopy(TXMLTag* def) {
  if (!def) return;
  // Puts the category on the clipboard as XML text, which OnSubiAdd looks for when it decides
  // whether to offer pasting.
  QGuiApplication::clipboard()->setText(CategoryXml(def));
  // The last argument names this message, so that the choice not to see it again can be kept for
  // it.
  FAsk(mtInformation,
       Arg(ZvTr("The category \"%s\" has been copied to the clipboard.<br><br>You may now paste it to this or another product "
                "with the 'Add a category...' button by selecting the 'Paste from clipboard' option."),
           def->GetAttr(QStringLiteral("name"))),
       smeNotAgain, QStringLiteral("CopyPCat"));
}

void TZvDialogCustomSubProducts::btnResetSubiClick() {
  if (!FItem || !FTopic) return;
  const int n = FTopic->ShopItem_GetSubItems(FItem).size();
  // With nothing to reset the user gets a plain notice instead of a question about 0 entries.
  if (n == 0) {
    FAsk(mtInformation, ZvTr("This item hasn't any subproduct information defined yet to reset."), 0, QString());
    return;
  }
  if (FAsk(mtWarning,
           ZvTr("Reset all the %d subproduct information previously entered for this item?")
               .replace(QLatin1String("%d"), QString::number(n)),
           smeYesNoCancel, QString()) != mrYes)
    return;
  RemoveSubItems(ShopInfo());
  FTopic->SetModified(true);
  // The categories are the same as before, so the rows stay and just the boxes are loaded again,
  // now empty.
  cbxSubiValueChange();
}

// Puts back the copy taken when the dialog opened, which undoes edits to categories as well as to
// sub-items. Tags found before this call should not be used after it.
void TZvDialogCustomSubProducts::RestoreSubItems() {
  if (!FItem) return;
  TDVWaitCursor busy;
  FSaved.Restore(FItem);
}

// The item is restored before the dialog closes, so whoever opened it finds the old state on
// return. QDialog also calls this for the Escape key by default, not just for the Cancel button.
void TZvDialogCustomSubProducts::reject() {
  RestoreSubItems();
  TZvCustomForm::reject();
}
