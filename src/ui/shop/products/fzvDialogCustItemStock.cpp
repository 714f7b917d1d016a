/*
 * Builds the editor for one category element and writes edits straight into its tags. List entry n
 * stands for the n-th "value" tag, so adding, deleting and moving have to change both in step.
 * Selecting an entry fills the boxes in lbxItemsClick; a change in a box runs btnUpdateClick,
 * which writes the boxes back to the tag and redraws the entry. FUpdating is the shared flag that
 * tells such a fill from an edit by the user. OK has nothing left to save and merely checks the
 * category name.
 */
#include "fzvDialogCustItemStock.h"

#include <QtCore/QLocale>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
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
#include "fzvSubProductControls.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvServiceLinks.h"
#include "uzvShopControls.h"
#include "uzvSite.h"
#include "uzvSubProducts.h"

using namespace ZvSubProducts;
using namespace ZvSubProductControls;

namespace {

const QString kName = QStringLiteral("name");
const QString kId = QStringLiteral("id");


} // namespace

// ASubitemDef is used without a null check and kept as a plain pointer, so it has to exist and
// outlive the dialog. The signals are connected before the stored data is loaded, which is why the
// loading further down runs under FUpdating.
TZvDialogCustItemStock::TZvDialogCustItemStock(QWidget* AOwner, TXMLTag* ASubitemDef)
    : TZvCustomForm(AOwner), FSubitem_def(ASubitemDef) {
  setObjectName(QStringLiteral("TZvDialogCustItemStock"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Product Category")));
  FAsk = [](int kind, const QString& text, int flags) { return SMEMessageDlg(kind, text, flags); };

  auto* root = new QVBoxLayout(this);
  cbxCatName = new QComboBox(this);
  cbxCatName->setObjectName(QStringLiteral("cbxCatName"));
  cbxCatName->setEditable(true);
  lblCatName = BuddyLabel(this, "lblCatName", ZvTrNoop("&Category name"), cbxCatName);
  root->addWidget(lblCatName);
  root->addWidget(cbxCatName);

  auto* columns = new QHBoxLayout;
  root->addLayout(columns, 1);
  auto* left = new QVBoxLayout;
  columns->addLayout(left, 1);
  lbxItems = new QListWidget(this);
  lbxItems->setObjectName(QStringLiteral("lbxItems"));
  lbxItems->setMinimumHeight(180);
  lblItems = BuddyLabel(this, "lblItems", ZvTrNoop("Category &values"), lbxItems);
  left->addWidget(lblItems);
  auto* listRow = new QHBoxLayout;
  left->addLayout(listRow, 1);
  listRow->addWidget(lbxItems, 1);
  auto* listButtons = new QVBoxLayout;
  listRow->addLayout(listButtons);
  imgValAdd = ShopControls::SpeedButton(this, "imgValAdd", ZvTrNoop("Add a value"), "plus-circle");
  imgValDelete = ShopControls::SpeedButton(this, "imgValDelete", ZvTrNoop("Delete selected value from the list"), "delete");
  imgMoveUp = ShopControls::SpeedButton(this, "imgMoveUp", ZvTrNoop("Move up"), "arrow-up");
  imgMoveDown = ShopControls::SpeedButton(this, "imgMoveDown", ZvTrNoop("Move down"), "arrow-down");
  for (QToolButton* b : {imgValAdd, imgValDelete, imgMoveUp, imgMoveDown}) listButtons->addWidget(b);
  listButtons->addStretch(1);

  auto* group = new QGroupBox(QString::fromUtf8(ZvTrNoop("Value properties")), this);
  group->setObjectName(QStringLiteral("grpValue"));
  columns->addWidget(group, 1);
  auto* grid = new QGridLayout(group);
  edtUpdatedItem = ShopControls::Edit(group, "edtUpdatedItem");
  lblUpdatedItem = BuddyLabel(group, "lblUpdatedItem", ZvTrNoop("Value &name:"), edtUpdatedItem);
  dvcColor = new TDVColorBox(group);
  dvcColor->setObjectName(QStringLiteral("dvcColor"));
  dvcColor->SetShowAutomatic(true);
  lblColor = BuddyLabel(group, "lblColor", ZvTrNoop("C&olor:"), dvcColor);
  edtValPOffset = ShopControls::Edit(group, "edtValPOffset");
  edtValPOffset->setAlignment(Qt::AlignRight);
  lblValPOffset = BuddyLabel(group, "lblValPOffset", ZvTrNoop("&Price offset:"), edtValPOffset);
  edtValWOffset = ShopControls::Edit(group, "edtValWOffset");
  edtValWOffset->setAlignment(Qt::AlignRight);
  lblValWOffset = BuddyLabel(group, "lblValWOffset", ZvTrNoop("&Weight offset:"), edtValWOffset);
  edtCustImages = ShopControls::Edit(group, "edtCustImages");
  lblCustImages = BuddyLabel(group, "lblCustImages", "", edtCustImages);
  btnImgHelp = ShopControls::SpeedButton(group, "btnImgHelp", ZvTrNoop("Help"), "information-outline");
  int row = 0;
  for (auto [label, edit] : {std::pair<QLabel*, QWidget*>{lblUpdatedItem, edtUpdatedItem}, {lblColor, dvcColor},
                             {lblValPOffset, edtValPOffset}, {lblValWOffset, edtValWOffset}, {lblCustImages, edtCustImages}}) {
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    ++row;
  }
  // Five pairs leave row at 5, so the help button lands in row 4 beside the picture numbers, and
  // the empty row 5 takes the spare height.
  grid->addWidget(btnImgHelp, row - 1, 2);
  grid->setRowStretch(row, 1);

  lblGoogleIntro = new TDVHtmlLabel(this);
  lblGoogleIntro->setObjectName(QStringLiteral("lblGoogleIntro"));
  lblGoogleIntro->setWordWrap(true);
  root->addWidget(lblGoogleIntro);

  auto* bar = new QHBoxLayout;
  root->addLayout(bar);
  bar->addStretch(1);
  btnOK = new QPushButton(QString::fromUtf8(ZvTrNoop("OK")), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  bar->addWidget(btnOK);

  FilterOffset(edtValPOffset);
  FilterOffset(edtValWOffset);
  FilterPictureNumbers(edtCustImages);

  connect(lbxItems, &QListWidget::currentRowChanged, this, [this] { lbxItemsClick(); });
  connect(edtUpdatedItem, &QLineEdit::textChanged, this, [this] { btnUpdateClick(); });
  connect(edtValPOffset, &QLineEdit::textChanged, this, [this] { btnUpdateClick(); });
  connect(edtValWOffset, &QLineEdit::textChanged, this, [this] { btnUpdateClick(); });
  connect(edtCustImages, &QLineEdit::textChanged, this, [this] { btnUpdateClick(); });
  connect(dvcColor, &TDVColorBox::OnChange, this, [this] { btnUpdateClick(); });
  connect(cbxCatName, &QComboBox::editTextChanged, this, [this] { cbxCatNameChange(); });
  connect(imgValAdd, &QToolButton::clicked, this, [this] { imgValAddClick(); });
  connect(imgValDelete, &QToolButton::clicked, this, [this] { imgValDeleteClick(); });
  connect(imgMoveUp, &QToolButton::clicked, this, [this] { imgMoveUpClick(); });
  connect(imgMoveDown, &QToolButton::clicked, this, [this] { imgMoveDownClick(); });
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnImgHelp, &QToolButton::clicked, this, [] { ShellOpenWebAddress(GetOnlineURL(94)); });
  connect(lblGoogleIntro, &QLabel::linkActivated, this, [] { ShellOpenWebAddress(GetOnlineURL(45)); });
  TabChain({cbxCatName, lbxItems, imgValAdd, imgValDelete, imgMoveUp, imgMoveDown, edtUpdatedItem, dvcColor, edtValPOffset,
               edtValWOffset, edtCustImages, btnImgHelp, btnOK});

  FormCreated();
  // Texts made of translated parts.
  QString images = ZvTr("Images:");
  // In English "Images:" turns into "Images (" and then into "Images (number):", with the first
  // letter of the second word made small.
  images.replace(u':', QStringLiteral(" (")).append(ZvTr("Number").left(1).toLower() + ZvTr("Number").mid(1) + QStringLiteral("):"));
  lblCustImages->setText(images);
  lblGoogleIntro->SetMarkup(
      ZvTr("Price and weight offsets will be added to the main product price (you may use negative offsets). These "
           "offsets avoid you to edit the prices of each subproduct combination. <a href=\"1\">More...</a>."));

  // The first item added to an empty combo box becomes current and changes its edit text. Without
  // the flag, cbxCatNameChange would write "Size" over the stored category name before it is read.
  FUpdating = true;
  for (const char* s : {ZvTrNoop("Size"), ZvTrNoop("Color"), ZvTrNoop("Type"), ZvTrNoop("Length"), ZvTrNoop("Height"),
                        ZvTrNoop("Width"), ZvTrNoop("Format")})
    cbxCatName->addItem(ZvTr(s));
  TZvSite* site = Site();
  cbxCatName->setEditText(site ? site->ReadLocString(FSubitem_def, kName, QString(), true) : FSubitem_def->GetAttr(kName));
  TXMLTag* values = FSubitem_def->FindTag(QStringLiteral("values"), true);
  for (int i = 0; i < values->FindTags(QStringLiteral("value")).size(); ++i) {
    // The empty entry has to come first, because RefreshEntry fills an existing entry that it
    // looks up by row.
    lbxItems->addItem(QString());
    RefreshEntry(i);
  }
  FUpdating = false;
  if (lbxItems->count() > 0) lbxItems->setCurrentRow(0);
  lbxItemsClick();
}

TZvSite* TZvDialogCustItemStock::Site() const { return AppServices().CurrentSite(); }

// Finds the tag by its position among the "value" tags. Callers count on null for a row out of
// range, such as -1 when nothing is selected or the row past the end in MoveValue.
TXMLTag* TZvDialogCustItemStock::Value(int row) const {
  const TXMLTag* values = FSubitem_def->FindTag(QStringLiteral("values"));
  return values ? values->FindTags(QStringLiteral("value")).value(row) : nullptr;
}

// Gives the name as stored, with the colour still part of it; SplitValueColor takes the two apart.
// Without a site the plain attribute is read instead of the localized text.
QString TZvDialogCustItemStock::ValueName(TXMLTag* value) const {
  const TZvSite* site = Site();
  return site ? site->ReadLocString(value, kName, QString(), true) : value->GetAttr(kName);
}

void TZvDialogCustItemStock::RefreshEntry(int row) {
  TXMLTag* value = Value(row);
  QListWidgetItem* item = lbxItems->item(row);
  if (!value || !item) return;
  const TZvValueEntry entry = ValueEntry(Site(), value, ValueName(value));
  item->setText(entry.Text);
  item->setData(kColorRole, entry.Color);
  item->setIcon(entry.Color.isEmpty() ? QIcon() : SwatchIcon(entry.Color));
}

// Copies the tag of the current row into the boxes. If no value is selected the boxes keep their
// contents, and btnUpdateClick then writes nothing.
void TZvDialogCustItemStock::lbxItemsClick() {
  TXMLTag* value = Value(lbxItems->currentRow());
  // Each setText below fires textChanged. Without the flag the first one would run btnUpdateClick
  // while the other boxes still hold the offsets of the previous value, and store those in this
  // one. The old state is put back at the end, so a caller's own guard stays in force.
  const bool was = FUpdating;
  FUpdating = true;
  if (value) {
    const TZvValueName split = SplitValueColor(ValueName(value));
    edtUpdatedItem->setText(split.Text);
    dvcColor->SetSelected(split.Color.isEmpty() ? kNoColorValue : HexToColor(split.Color));
    edtValPOffset->setText(value->ReadString(QStringLiteral("poffset")));
    // isHidden asks for the box's own state. isVisible would be false as long as the dialog is not
    // on screen, and the fill made by the constructor would skip the box.
    if (!edtValWOffset->isHidden()) edtValWOffset->setText(value->ReadString(QStringLiteral("woffset")));
    if (edtCustImages->isEnabled()) edtCustImages->setText(value->ReadString(QStringLiteral("images")));
  }
  FUpdating = was;
}

// Runs on a change in any of the boxes and writes all of them, not just the changed one. It
// therefore depends on lbxItemsClick having filled them from the same value first.
void TZvDialogCustItemStock::btnUpdateClick() {
  TXMLTag* value = Value(lbxItems->currentRow());
  if (FUpdating || !value) return;
  const TColorValue color = dvcColor->Selected();
  // The colour has no tag of its own: it is joined to the name and stored with it. The no-colour
  // value gives an empty colour part, while black (0) remains a real colour.
  const QString name = JoinValueColor(edtUpdatedItem->text().trimmed(),
                                      color == kNoColorValue ? QString() : ColorToHex(color, true, false).toUpper());
  if (TZvSite* site = Site()) site->WriteLocString(value, kName, name, true);
  else value->SetAttr(kName, name);
  const QChar dec = QLocale().decimalPoint().at(0);
  auto offset = [&](const char* key, QLineEdit* edit) {
    const QString stored = StoredOffset(edit->text(), dec);
    // An emptied offset removes its tag, so no empty one is left in the value.
    if (stored.isEmpty()) value->DeleteTag(QString::fromLatin1(key));
    else value->WriteString(QString::fromLatin1(key), stored);
  };
  offset("poffset", edtValPOffset);
  if (!edtValWOffset->isHidden()) offset("woffset", edtValWOffset);
  // These are the tests lbxItemsClick uses for filling. A box that is hidden or disabled is
  // neither loaded nor written, and the stored tag stays as it was.
  if (edtCustImages->isEnabled()) {
    const QString images = CleanPictureNumbers(edtCustImages->text());
    if (images.isEmpty()) value->DeleteTag(QStringLiteral("images"));
    else value->WriteString(QStringLiteral("images"), images);
  }
  RefreshEntry(lbxItems->currentRow());
}

void TZvDialogCustItemStock::cbxCatNameChange() {
  // Loading the suggestions and the stored name also changes the edit text; that must not count as
  // an edit.
  if (FUpdating) return;
  const QString name = cbxCatName->currentText().trimmed();
  if (TZvSite* site = Site()) site->WriteLocString(FSubitem_def, kName, name, true);
  else FSubitem_def->SetAttr(kName, name);
}

// The tag is made before the list entry, since RefreshEntry reads the tag that belongs to the new
// last row.
void TZvDialogCustItemStock::imgValAddClick() {
  TXMLTag* values = FSubitem_def->FindTag(QStringLiteral("values"), true);
  TXMLTag* value = values->AddChild(QStringLiteral("value"));
  // Sub-products refer to a value by category id and value id, as the count in imgValDeleteClick
  // shows, so the new id must not be in use yet. The name may repeat.
  value->SetAttr(kId, FirstFreeValueId(FSubitem_def));
  value->SetAttr(kName, ZvTr("New value"));
  {
    const bool was = FUpdating;
    FUpdating = true;
    lbxItems->addItem(QString());
    RefreshEntry(lbxItems->count() - 1);
    FUpdating = was;
  }
  lbxItems->setCurrentRow(lbxItems->count() - 1);
  lbxItemsClick();
  edtUpdatedItem->setFocus();
}

void TZvDialogCustItemStock::imgValDeleteClick() {
  const int row = lbxItems->currentRow();
  TXMLTag* value = Value(row);
  if (!value) return;
  // The last value stays: the category would have nothing left to choose from.
  if (lbxItems->count() <= 1) {
    FAsk(mtInformation, ZvTr("You can't delete this value : a category should have at least one value."), 0);
    return;
  }
  // The category lies two levels below the shop information, inside the list of categories. A
  // category without a parent leads to a null shopinfo instead of a crash.
  TXMLTag* shopinfo = FSubitem_def->Parent() ? FSubitem_def->Parent()->Parent() : nullptr;
  const int used = SubItemsUsingValue(shopinfo, FSubitem_def->GetAttr(kId), value->GetAttr(kId)).size();
  const QString name = value->GetAttr(kName);
  const int answer =
      used > 0 ? FAsk(mtWarning,
                      ZvTr("Removing the value \"%s\" will clear the %d subproduct information which are using "
                           "it.<br><br>Do you "
                           "want to continue?")
                          .replace(QLatin1String("%s"), name)
                          .replace(QLatin1String("%d"), QString::number(used)),
                      smeYesNo)
               : FAsk(mtConfirmation, ZvTr("Delete the value \"%s\"?").replace(QLatin1String("%s"), name), smeYesNo);
  if (answer != mrYes) return;
  // The name was copied for the question before this point; value must not be used afterwards.
  DeleteValue(value);
  {
    const bool was = FUpdating;
    FUpdating = true;
    // takeItem hands the entry over to the caller, so it has to be deleted here.
    delete lbxItems->takeItem(row);
    FUpdating = was;
  }
  // The selection stays at the same position or moves to the new last entry: deleting row 2 of 3
  // leaves 2 entries, and min(2, 1) selects row 1. The direct call after it fills the boxes even
  // if the current row was already right and no signal came.
  lbxItems->setCurrentRow(qMin(row, lbxItems->count() - 1));
  lbxItemsClick();
}

// Swaps the value with its neighbour; delta is -1 or 1. At the ends the neighbour's row is -1 or
// the number of entries, Value gives null for it and nothing happens.
void TZvDialogCustItemStock::MoveValue(int delta) {
  const int row = lbxItems->currentRow();
  const int other = row + delta;
  TXMLTag* a = Value(row);
  TXMLTag* b = Value(other);
  if (!a || !b) return;
  FSubitem_def->FindTag(QStringLiteral("values"), true)->ExchangeTags(a, b);
  const bool was = FUpdating;
  FUpdating = true;
  // The entries keep their places in the list. After the tags are swapped, both are drawn again
  // from the tag now at their row, and the selection then follows the moved value.
  RefreshEntry(row);
  RefreshEntry(other);
  lbxItems->setCurrentRow(other);
  FUpdating = was;
  lbxItemsClick();
}

void TZvDialogCustItemStock::imgMoveUpClick() { MoveValue(-1); }
void TZvDialogCustItemStock::imgMoveDownClick() { MoveValue(1); }

// A category must have a name to be accepted. On an empty one the dialog stays open with the focus
// in the name box; the edits are in the element already.
void TZvDialogCustItemStock::btnOKClick() {
  if (cbxCatName->currentText().trimmed().isEmpty()) {
    QApplication::beep();
    FAsk(mtWarning, ZvTr("Please enter a category name"), 0);
    cbxCatName->setFocus();
    return;
  }
  accept();
}
