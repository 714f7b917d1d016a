/*
 * Edits which products are suggested beside which other ones, as a list of products on the left
 * and the same products with tick boxes on the right. FillPage loads the stored relations into
 * FRels and must run before the lists mean anything. Choosing a product on the left turns its line
 * in FRels into ticks, and a tick made by the user goes back into FRels and marks the page
 * modified. Nothing reaches the site until WritePage hands over the text of FRels. FTicking and
 * signal blockers keep the code's own changes to the lists from being taken for the user's.
 */
#include "fzvDialogRelatedProducts.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvSite.h"

namespace {

const QString kRelatedSection = QStringLiteral("DlgRelProducts");
const QString kMirror = QStringLiteral("Mirror");
constexpr int kIdRole = Qt::UserRole;
// Same number as kIdRole, but for combo boxes: addItem(text, value) stores the value under
// Qt::UserRole, so WritePage must read it back with this role.
constexpr int kValueRole = Qt::UserRole;

QLabel* RelatedLabel(const char* text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setBuddy(buddy);
  return label;
}

QLineEdit* SearchBox(const char* name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setMaxLength(127);
  box->setPlaceholderText(QString::fromUtf8(ZvTrNoop("Search")));
  box->setClearButtonEnabled(true);
  return box;
}

} // namespace

TZvDialogRelatedProducts::TZvDialogRelatedProducts(QWidget* owner, bool bCreateAsFrame)
    : TZvShopPage(owner, bCreateAsFrame, "SetRelatedProductsModified") {
  setObjectName(QStringLiteral("TZvDialogRelatedProducts"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Related products")));
  SetDirtiesCartFiles(false);

  lblNote = new QLabel(QString::fromUtf8(ZvTrNoop("Related products will be suggested to the visitor at the end of the product "
                                      "page. Up to 3 products will be randomly suggested.")),
                       this);
  lblNote->setObjectName(QStringLiteral("lblNote"));
  lblNote->setWordWrap(true);
  Body()->addWidget(lblNote);

  // The two lists side by side, each under its search box.
  auto* lists = new QHBoxLayout;
  lbxProducts = new QListWidget(this);
  lbxProducts->setObjectName(QStringLiteral("lbxProducts"));
  edtFilter = SearchBox("edtFilter", this);
  lbxRelProducts = new QListWidget(this);
  lbxRelProducts->setObjectName(QStringLiteral("lbxRelProducts"));
  edtFilterRel = SearchBox("edtFilterRel", this);
  auto* left = new QVBoxLayout;
  auto* lblProducts = RelatedLabel(ZvTrNoop("When this product is viewed"), lbxProducts, this);
  lblProducts->setObjectName(QStringLiteral("lblProducts"));
  left->addWidget(lblProducts);
  left->addWidget(edtFilter);
  left->addWidget(lbxProducts, 1);
  auto* right = new QVBoxLayout;
  auto* lblRelProducts = RelatedLabel(ZvTrNoop("Suggest those products"), lbxRelProducts, this);
  lblRelProducts->setObjectName(QStringLiteral("lblRelProducts"));
  right->addWidget(lblRelProducts);
  right->addWidget(edtFilterRel);
  right->addWidget(lbxRelProducts, 1);
  lists->addLayout(left, 1);
  lists->addLayout(right, 1);
  Body()->addLayout(lists, 1);

  chkMirror = new QCheckBox(QString::fromUtf8(ZvTrNoop("Mirror changes: when A is related to B, link B to A")), this);
  chkMirror->setObjectName(QStringLiteral("chkMirror"));
  // Set before toggled is connected below, so this default doesn't mark the page modified.
  chkMirror->setChecked(true);
  Body()->addWidget(chkMirror);

  auto* options = new QGridLayout;
  cbxRelProdTitleStyle = new QComboBox(this);
  cbxRelProdTitleStyle->setObjectName(QStringLiteral("cbxRelProdTitleStyle"));
  lblRelProdTitle = new QLabel(this);
  lblRelProdTitle->setObjectName(QStringLiteral("lblRelProdTitle"));
  auto* lblTitleStyle = RelatedLabel(ZvTrNoop("Title style of related products:"), cbxRelProdTitleStyle, this);
  lblTitleStyle->setObjectName(QStringLiteral("lblRelProdTitleStyle"));
  options->addWidget(lblTitleStyle, 0, 0);
  options->addWidget(cbxRelProdTitleStyle, 0, 1);
  options->addWidget(lblRelProdTitle, 0, 2);
  cbxRelProdImgSize = new QComboBox(this);
  cbxRelProdImgSize->setObjectName(QStringLiteral("cbxRelProdImgSize"));
  lblRelProdImgSize = RelatedLabel(ZvTrNoop("Image size :"), cbxRelProdImgSize, this);
  lblRelProdImgSize->setObjectName(QStringLiteral("lblRelProdImgSize"));
  options->addWidget(lblRelProdImgSize, 1, 0);
  options->addWidget(cbxRelProdImgSize, 1, 1);
  options->setColumnStretch(3, 1);
  Body()->addLayout(options);

  connect(lbxProducts, &QListWidget::currentRowChanged, this, [this] { lbxProductsClick(); });
  // itemChanged also fires when code sets a check state, not just on a user's click, hence the
  // FTicking test in the handler.
  connect(lbxRelProducts, &QListWidget::itemChanged, this, &TZvDialogRelatedProducts::lbxRelProductsClickCheck);
  connect(edtFilter, &QLineEdit::textChanged, this, [this] { edtFilterRelChange(edtFilter); });
  connect(edtFilterRel, &QLineEdit::textChanged, this, [this] { edtFilterRelChange(edtFilterRel); });
  // activated fires for a user's choice only, so FillPage can set the combo boxes without marking
  // the page modified. toggled has no such limit, which is why FillPage blocks chkMirror.
  connect(cbxRelProdTitleStyle, &QComboBox::activated, this, [this] { SetRelatedProductsModified(); });
  connect(cbxRelProdImgSize, &QComboBox::activated, this, [this] { SetRelatedProductsModified(); });
  connect(chkMirror, &QCheckBox::toggled, this, [this] { SetRelatedProductsModified(); });

  FinishCreate();
  // The label shows without its colon; its box follows it.
  lblRelProdImgSize->setText(ZvTr("Image size :").remove(u':').trimmed());
  QWidget::setTabOrder(edtFilter, lbxProducts);
  QWidget::setTabOrder(lbxProducts, edtFilterRel);
  QWidget::setTabOrder(edtFilterRel, lbxRelProducts);
  QWidget::setTabOrder(lbxRelProducts, chkMirror);
  QWidget::setTabOrder(chkMirror, cbxRelProdTitleStyle);
  QWidget::setTabOrder(cbxRelProdTitleStyle, cbxRelProdImgSize);
}

// A null item gives an empty id, so callers need no test of their own.
QString TZvDialogRelatedProducts::EntryId(const QListWidgetItem* item) {
  return item ? item->data(kIdRole).toString() : QString();
}

void TZvDialogRelatedProducts::FillPage(TZvSite& site) {
  const TZvRelatedSettings stored = LoadRelatedSettings(site);

  cbxRelProdTitleStyle->clear();
  for (const auto& [caption, value] : RelatedTitleStyles())
    cbxRelProdTitleStyle->addItem(ZvTr(caption), QString::fromLatin1(value));
  // The stored style is looked up by its value first, then by its visible caption. If neither
  // matches, the index stays -1 and the box shows no choice.
  int style = cbxRelProdTitleStyle->findData(stored.TitleStyle);
  if (style < 0) style = cbxRelProdTitleStyle->findText(stored.TitleStyle);
  cbxRelProdTitleStyle->setCurrentIndex(style);
  lblRelProdTitle->setText(QStringLiteral("( ") + site._LC(QStringLiteral("Related products paragraph title")) +
                           QStringLiteral(" )"));

  {
    const QSignalBlocker block(chkMirror);
    // The mirror choice lives in the settings ini, not with the site's relations, and is on when
    // the key is absent.
    chkMirror->setChecked(SettingsIni().ReadBool(kRelatedSection, kMirror, true));
  }
  cbxRelProdImgSize->clear();
  cbxRelProdImgSize->addItem(ZvTr("Small"));
  cbxRelProdImgSize->addItem(ZvTr("Large"));
  // The order of the two entries above matters: index 0 means small here and again in WritePage.
  cbxRelProdImgSize->setCurrentIndex(stored.SmallImage ? 0 : 1);

  FRels = TZvRelations(stored.Relations);

  const QList<TZvRelatedEntry> entries = RelatedProductEntries(site);
  {
    // Without the blockers, clearing and filling would run both list handlers on half-built lists,
    // and setting the check states would mark the page modified.
    const QSignalBlocker b1(lbxProducts), b2(lbxRelProducts);
    lbxProducts->clear();
    lbxRelProducts->clear();
    for (const TZvRelatedEntry& e : entries) {
      auto* product = new QListWidgetItem(e.Title, lbxProducts);
      product->setData(kIdRole, e.Id);
      product->setToolTip(e.Id);
      auto* suggestion = new QListWidgetItem(e.Title, lbxRelProducts);
      suggestion->setData(kIdRole, e.Id);
      suggestion->setToolTip(e.Id);
      suggestion->setFlags(suggestion->flags() | Qt::ItemIsUserCheckable);
      // An explicit state is needed for the tick box to appear; the checkable flag alone doesn't
      // draw one.
      suggestion->setCheckState(Qt::Unchecked);
    }
  }
  if (!entries.isEmpty()) {
    // Blocked so that the ticks are worked out once, by the direct call below. That call also
    // copes with an empty list, where there is no current item and it returns at once.
    const QSignalBlocker block(lbxProducts);
    lbxProducts->setCurrentRow(0);
  }
  lbxProductsClick();
  PaintProducts();
}

void TZvDialogRelatedProducts::WritePage(TZvSite& site) {
  SettingsIni().WriteBool(kRelatedSection, kMirror, chkMirror->isChecked());
  TZvRelatedSettings s;
  s.Relations = FRels.Text();
  // Stores the language-independent value, not the translated caption.
  s.TitleStyle = cbxRelProdTitleStyle->currentData(kValueRole).toString();
  s.SmallImage = cbxRelProdImgSize->currentIndex() == 0;
  SaveRelatedSettings(site, s);
}

// Shows the relations of the selected product as ticks. With no selected product, as after a
// search without a match, it leaves the ticks as they are.
void TZvDialogRelatedProducts::lbxProductsClick() {
  QListWidgetItem* current = lbxProducts->currentItem();
  if (!current || !current->isSelected()) return;
  const QString a = EntryId(current);
  const QStringList related = FRels.Related(a);
  bool anyTicked = false;
  // Each setCheckState below can raise itemChanged; without this flag the ticks being shown would
  // be written back into FRels as if the user had made them.
  FTicking = true;
  for (int i = 0; i < lbxRelProducts->count(); ++i) {
    QListWidgetItem* item = lbxRelProducts->item(i);
    bool ticked = false;
    for (const QString& id : related)
      if (id.compare(EntryId(item), Qt::CaseInsensitive) == 0) ticked = true;
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    anyTicked = anyTicked || ticked;
  }
  FTicking = false;
  // Suggestions that all name products gone from the catalogues are dropped.
  if (!anyTicked && FRels.HasLine(a)) {
    // Runs only when nothing got ticked. If a product suggests P7 and P9 and only P9 is gone, P7
    // is ticked and the whole line stays. The page isn't marked modified here, since merely
    // viewing a product leads to this point.
    FRels.SetValue(a, QString());
    PaintProducts();
  }
}

void TZvDialogRelatedProducts::lbxRelProductsClickCheck(QListWidgetItem* item) {
  if (FTicking || !item) return;
  QListWidgetItem* product = lbxProducts->currentItem();
  if (!product || !product->isSelected()) return;
  lbxRelProducts->setCurrentItem(item);
  const bool related = item->checkState() == Qt::Checked;
  // The mirror box is read at the moment of the tick, so switching it later leaves the links
  // already made as they are.
  FRels.SetRelation(EntryId(product), EntryId(item), related, chkMirror->isChecked());
  // A product is never its own suggestion: the tick goes again.
  if (related && EntryId(product).compare(EntryId(item), Qt::CaseInsensitive) == 0) {
    // Guards against re-entry: the untick raises itemChanged again and would otherwise be handled
    // as a second user change.
    FTicking = true;
    item->setCheckState(Qt::Unchecked);
    FTicking = false;
  }
  SetRelatedProductsModified();
  // The whole list is repainted, since a mirrored change can give or take the line of another
  // product too.
  PaintProducts();
}

// Serves both search boxes. It hides no rows but jumps to the first match; an empty or unmatched
// text leaves found at -1, which clears the selection.
void TZvDialogRelatedProducts::edtFilterRelChange(QLineEdit* box) {
  QListWidget* list = box == edtFilter ? lbxProducts : lbxRelProducts;
  const QString text = box->text();
  int found = -1;
  if (!text.isEmpty())
    for (int i = 0; i < list->count() && found < 0; ++i) {
      const QListWidgetItem* item = list->item(i);
      // Title and id are searched as one text: for title "Mug" and id "A12" the text is "Mug=A12",
      // so "mug", "a12" and "g=a" all match.
      if (QString(item->text() + u'=' + EntryId(item)).contains(text, Qt::CaseInsensitive)) found = i;
    }
  {
    // Keeps the clearing and the new row from each calling lbxProductsClick; it runs once below,
    // when the selection is final.
    const QSignalBlocker block(list);
    list->clearSelection();
    list->setCurrentRow(found);
  }
  // Only the left list decides the ticks, so a search on the right just moves the selection there.
  if (list == lbxProducts) lbxProductsClick();
}

// Shows products that have a line in FRels in bold. Call it after each change to FRels, or the
// bold rows go stale.
void TZvDialogRelatedProducts::PaintProducts() {
  for (int i = 0; i < lbxProducts->count(); ++i) {
    QListWidgetItem* item = lbxProducts->item(i);
    // Starts from the list's font, not the item's, so a product that lost its line goes back to
    // the normal look.
    QFont f = lbxProducts->font();
    f.setBold(FRels.HasLine(EntryId(item)));
    item->setFont(f);
  }
}
