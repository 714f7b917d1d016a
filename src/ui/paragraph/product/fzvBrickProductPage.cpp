// The product page of a catalogue item in the paragraph editor: its controls, when it shows
// and which of its controls apply (ShowPrice, ShowCart), the price with its taxes, the
// product type with its download file, the order limits, the shipping mode, the width and
// alignment of the add-to-cart block, the add-to-cart call of the preview and the shop
// settings menu. The stock, reference and shipping handlers are in fzvBrickProductStock.cpp.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvBrickProductPage.h"
#include "fzvDataModule.h"
#include "uzvNamedWidget.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "fzvBrickDesignPage.h"
#include "fzvProductControls.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLocale.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvBoundParagraph.h"
#include "uzvEditorDialogs.h"
#include "uzvEmbeddedMediaRules.h"
#include "uzvFrameIds.h"
#include "uzvItems.h"
#include "uzvParagraphPanelHost.h"
#include "uzvParagraphPartHost.h"
#include "uzvPrices.h"
#include "uzvProductRules.h"
#include "uzvShopItems.h"
#include "uzvShopLists.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvTopic.h"

namespace {

// A tool button of the page's last row: its caption translated now, its icon beside it.
QToolButton* PriceToolButton(QWidget* parent, const char* name, const char* caption, const char* icon) {
  auto* b = Named(new QToolButton(parent), name);
  b->setText(ZvTr(caption));
  // Without DataModule1 the button keeps its caption and has no icon.
  if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 20));
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  return b;
}

// A price as typed, read as the price box reads it (the user's decimal mark, or "."), in
// its stored form; empty when it is not a price.
QString TypedPrice(const QString& text) {
  const TZvAmount price = ReadTypedPrice(text);
  return price.Ok ? price.Stored : QString();
}

QLabel* Label(QWidget* parent, const char* name, const char* caption, QWidget* buddy) {
  // The caption goes in as it is, unlike in PriceToolButton, which passes it through ZvTr. The
  // buddy may be null; when set, the label's shortcut key moves the focus to that control.
  auto* l = Named(new QLabel(QString::fromUtf8(caption), parent), name);
  if (buddy) l->setBuddy(buddy);
  return l;
}

QToolButton* TextButton(QWidget* parent, const char* name, const char* caption, const char* icon) {
  auto* b = Named(new QToolButton(parent), name);
  b->setText(QString::fromUtf8(caption));
  // The icon name must not be null, because its first character is read here. An empty name gives
  // a button with text alone, as btnExCnt has.
  if (DataModule1 && *icon) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 20));
  b->setToolButtonStyle(*icon ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextOnly);
  b->setAutoRaise(true);
  return b;
}

QWidget* Line(QWidget* parent, std::initializer_list<QWidget*> widgets) {
  auto* w = new QWidget(parent);
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  // Adding a widget to the layout makes it a child of the new line widget, so the parent it was
  // created with no longer holds it. The stretch after the loop keeps the controls together at the
  // left.
  for (QWidget* c : widgets) l->addWidget(c);
  l->addStretch(1);
  return w;
}

// Builds the dotted path of a value below the item's shopinfo tag: "price" gives "shopinfo.price",
// and "dlfile.src" reaches one level deeper as "shopinfo.dlfile.src". Code that already holds the
// shopinfo tag, such as LoadProductMessage, must use the bare key instead.
QString Shop(const char* key) { return QStringLiteral("shopinfo.") + QLatin1String(key); }

// The price field while its text is not a price (why: the message, empty for a price or an
// empty field): red with white text, saying why in its tip. Nothing of such a text is stored.
void MarkPriceRefused(QLineEdit* field, const QString& why) {
  // Starting from a default palette lets the same call set and clear the mark: with an empty
  // message no colour is added, so an earlier red disappears together with its tip.
  QPalette p = QPalette();
  if (!why.isEmpty()) {
    p.setColor(QPalette::Base, Qt::red);
    p.setColor(QPalette::Text, Qt::white);
  }
  field->setPalette(p);
  field->setToolTip(why);
}

} // namespace

TZvBrickProductPage::TZvBrickProductPage(TZvBoundParagraph& bound, IZvParagraphPartHost& panel,
                                         TZvBrickDesignPage& design)
    : FBound(bound), FPanel(panel), FDesign(design) {}

TZvBrickProductPage::~TZvBrickProductPage() = default;

void TZvBrickProductPage::FillLists() {
  // The position of these two entries carries the meaning: cbxDefaultStockNoRTSChange stores "0"
  // for entry 0 and an empty quantity for entry 1. The entries are appended, so a second call
  // would double both lists.
  cbxDefaultStockNoRTS->addItem(QStringLiteral("0"));
  cbxDefaultStockNoRTS->addItem(TextAfterChar(u':', ZvTr("Stock status: In stock")).trimmed());
  // The internal names stand as the entry texts only until the first LoadProductPage, which moves
  // them into the item data and shows the site's labels instead.
  cbxItemStockStatus->addItems({QStringLiteral("7days"), QStringLiteral("7to15days"), QStringLiteral("15daysmore"),
                                QStringLiteral("unknowndelay"), QStringLiteral("outofstock")});
}

// ---- loading ----

void TZvBrickProductPage::LoadProductMessage() {
  // The topic must be set, while its site and the item may be missing. Without a shopinfo tag the
  // box is unchecked, the label shows the site's standard prompt and the default value is empty.
  // Setting the texts emits textChanged and this method opens no FBound.Update() of its own, so
  // the caller decides whether the change handlers see an update in progress.
  TZvSite* site = FBound.Topic()->ParentSite();
  TXMLTag* shopinfo = FBound.Item() ? FBound.Item()->FindTag(QStringLiteral("shopinfo")) : nullptr;
  chkUseProdMsg->setChecked(shopinfo && shopinfo->ReadBool(QStringLiteral("custom_msg_used"), false));
  const QString prompt = site ? site->_LC(QStringLiteral("User comments: post form message prompt")) : QString();
  edtProdTextLabel->setText(shopinfo ? ReadSiteLocString(shopinfo, QStringLiteral("custom_msg_label"), prompt)
                                     : prompt);
  edtProdTextDefaultValue->setText(
      shopinfo ? ReadSiteLocString(shopinfo, QStringLiteral("custom_msg_defval"), QString()) : QString());
  // The setChecked call above emits no clicked signal, so chkUseProdMsgClick does not run and the
  // enabled state has to be set here as well.
  for (QWidget* w : std::initializer_list<QWidget*>{edtProdTextLabel, edtProdTextDefaultValue, lblProdTextLabel,
                                                    lblProdTextDefaultValue})
    w->setEnabled(chkUseProdMsg->isChecked());
}

void TZvBrickProductPage::BuildProductPage(QWidget* body) {
  // ShowPrice shows and hides this parent, so that whatever surrounds the body goes with it. The
  // body must therefore already have a parent.
  FPage = body->parentWidget();
  auto* c = new QVBoxLayout(body);
  c->setContentsMargins(8, 0, 4, 4);
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

  // The order of these calls is the order of the rows on the page. ConnectProductPage comes last
  // because it needs the controls made by the build methods, and because the lists can then be
  // filled without reaching its handlers.
  BuildPriceRows(body, form);
  BuildStockRows(body, form);
  c->addLayout(form);
  BuildOrderOptions(body, c);
  FMorePrices = PriceToolButton(body, "btnMorePrices", ZvTrNoop("More prices"), "cash-multiple");
  FRelatedProducts = PriceToolButton(body, "btnRelProds", ZvTrNoop("Related products"), "link-variant");
  {
    auto* row = new QHBoxLayout;
    row->addWidget(FMorePrices);
    row->addWidget(FRelatedProducts);
    row->addStretch(1);
    c->addLayout(row);
  }
  connect(FMorePrices, &QToolButton::clicked, this, [this] { MorePricesClicked(); });
  connect(FRelatedProducts, &QToolButton::clicked, this, [this] { ShowRelatedProducts(); });
  BuildBizMenu();
  ConnectProductPage();
}

// The price, its alignment and taxes, the product type with its download file, the reference.
void TZvBrickProductPage::BuildPriceRows(QWidget* body, QFormLayout* form) {
  edtPrice = Named(new QLineEdit(body), "edtPrice");
  edtPrice->setMaxLength(20);
  lblPrice = Label(body, "lblPrice", ZvTrNoop("Price"), edtPrice);
  form->addRow(lblPrice, edtPrice);

  pnlPriceAlign = Named(new QWidget(body), "pnlPriceAlign");
  auto* align = new QHBoxLayout(pnlPriceAlign);
  align->setContentsMargins(0, 0, 0, 0);
  cbxPriceAlign = Named(new QComboBox(pnlPriceAlign), "cbxPriceAlign");
  // The order is fixed by number: LoadProductPage and cbxPriceAlignChange both take 1 as left, 2
  // as right and 0 as no alignment of its own.
  cbxPriceAlign->addItems({ZvTr("Default"), ZvTr("Left"), ZvTr("Right")});
  auto* alignLabel = Label(pnlPriceAlign, "lblPriceAlign", ZvTrNoop("Alignment"), cbxPriceAlign);
  align->addWidget(alignLabel);
  align->addWidget(cbxPriceAlign);
  align->addStretch(1);
  form->addRow(pnlPriceAlign);

  cbxTaxes = Named(new TZvTaxesCombo(body), "cbxTaxes");
  lblTaxes = Label(body, "lblTaxes", ZvTrNoop("Taxes"), cbxTaxes);
  form->addRow(lblTaxes, cbxTaxes);

  cbxPType = Named(new QComboBox(body), "cbxPType");
  // The text is translated, while the item data holds the word that is stored as "ptype". Most
  // code goes by the data, but RefreshCartScript recognises a file by index 2, so the order of the
  // three entries must stay.
  cbxPType->addItem(ZvTr("product"), QStringLiteral("product"));
  cbxPType->addItem(ZvTr("service"), QStringLiteral("service"));
  cbxPType->addItem(ZvTr("File").toLower(), QStringLiteral("file"));
  lblProductType = Label(body, "lblProductType", ZvTrNoop("Product type"), cbxPType);
  form->addRow(lblProductType, cbxPType);

  edtReference = Named(new QLineEdit(body), "edtReference");
  edtReference->setMaxLength(30);
  lblReference = Label(body, "lblReference", ZvTrNoop("Reference"), edtReference);
  form->addRow(lblReference, edtReference);

  // The download file stands where the quantity and stock rows are.
  pnlFileProduct = Named(new QWidget(body), "pnlFileProduct");
  {
    auto* f = new QFormLayout(pnlFileProduct);
    f->setContentsMargins(0, 0, 0, 0);
    edtDownloadFileSrc = Named(new QLineEdit(pnlFileProduct), "edtDownloadFileSrc");
    // The source changes only through the browse dialog, which also copies the file. The box shows
    // just the file name; the full path stays in the item's "dlfile.src".
    edtDownloadFileSrc->setReadOnly(true);
    btnBrowseDownloadFile =
        TextButton(pnlFileProduct, "btnBrowseDownloadFile", ZvTrNoop("Browse..."), "folder-open-outline");
    edtDownloadFilename = Named(new QLineEdit(pnlFileProduct), "edtDownloadFilename");
    // textChanged also fires when code sets the text, so DownloadNameTyped has to tell loading
    // from typing by itself.
    connect(edtDownloadFilename, &QLineEdit::textChanged, this, [this] { DownloadNameTyped(); });
    auto* src = Line(pnlFileProduct, {edtDownloadFileSrc, btnBrowseDownloadFile});
    f->addRow(Label(pnlFileProduct, "lblDownloadFileSrc", ZvTrNoop("File"), edtDownloadFileSrc), src);
    f->addRow(Label(pnlFileProduct, "lblDownloadFilename", ZvTrNoop("File name for the customer"), edtDownloadFilename),
              edtDownloadFilename);
  }
  form->addRow(pnlFileProduct);
}

// The quantity, order limit, stock status, shipping weight and mode, excluded countries and
// the width of the add-to-cart block.
void TZvBrickProductPage::BuildStockRows(QWidget* body, QFormLayout* form) {
  edtQuantity = Named(new QLineEdit(body), "edtQuantity");
  edtQuantity->setMaxLength(20);
  cbxDefaultStockNoRTS = Named(new QComboBox(body), "cbxDefaultStockNoRTS");
  updQuantity = Named(new QWidget(body), "updQuantity");
  {
    auto* l = new QHBoxLayout(updQuantity);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    updQuantityUp = TextButton(updQuantity, "updQuantityUp", "", "chevron-up");
    updQuantityDown = TextButton(updQuantity, "updQuantityDown", "", "chevron-down");
    updQuantityUp->setToolTip(QString::fromUtf8(ZvTrNoop("More")));
    updQuantityDown->setToolTip(QString::fromUtf8(ZvTrNoop("Less")));
    // The two arrow buttons have no caption, so without icons they would be blank.
    if (!DataModule1) {
      updQuantityUp->setText(QStringLiteral("+"));
      updQuantityDown->setText(QStringLiteral("-"));
    }
    l->addWidget(updQuantityUp);
    l->addWidget(updQuantityDown);
  }
  lblQuantity = Label(body, "lblQuantity", ZvTrNoop("Quantity in stock"), edtQuantity);
  // The edit field with its arrows and the two-entry box share one row. ShowCart shows one or the
  // other, depending on whether a quantity can be entered.
  form->addRow(lblQuantity, Line(body, {edtQuantity, cbxDefaultStockNoRTS, updQuantity}));

  cbxQteMax = Named(new QComboBox(body), "cbxQteMax");
  // Entry 0 is the unlimited one. ShowCart falls back to it when the stored limit is not in the
  // list.
  cbxQteMax->addItems(QteMaxEntries(ZvTr("<no limit>")));
  lblQteMax = Label(body, "lblQteMax", ZvTrNoop("Maximum quantity per order"), cbxQteMax);
  form->addRow(lblQteMax, cbxQteMax);

  cbxItemStockStatus = Named(new QComboBox(body), "cbxItemStockStatus");
  cbxItemStockStatus->view()->setItemDelegate(
      new TZvPaintedRowsDelegate(cbxItemStockStatus, [this](QPainter& p, int row, const QRect& rect, bool) {
        // The rows of the open list are painted from the internal name in the item data, because
        // the entry text becomes a label in the site's language. Before the first load there is no
        // data and the text is still the internal name.
        const QVariant name = cbxItemStockStatus->itemData(row);
        DrawStockStatus(p, name.isValid() ? name.toString() : cbxItemStockStatus->itemText(row), rect, false);
      }));
  lblItemStockStatus = Label(body, "lblItemStockStatus", ZvTrNoop("Stock status"), cbxItemStockStatus);
  form->addRow(lblItemStockStatus, cbxItemStockStatus);

  mmoShippingWeight = Named(new QPlainTextEdit(body), "mmoShippingWeight");
  // Tab moves on to the next control instead of writing a tab character into the weight.
  mmoShippingWeight->setTabChangesFocus(true);
  // Room for about two lines of text, measured in the panel's font.
  mmoShippingWeight->setMaximumHeight(FPanel.Widget().fontMetrics().height() * 2 + 8);
  lblShippingWeight = Label(body, "lblShippingWeight", ZvTrNoop("Shipping weight"), mmoShippingWeight);
  form->addRow(lblShippingWeight, mmoShippingWeight);

  cbxShipCst = Named(new QComboBox(body), "cbxShipCst");
  lblShipCst = Label(body, "lblShipCst", ZvTrNoop("Shipping mode of this product"), cbxShipCst);
  form->addRow(lblShipCst, cbxShipCst);

  btnExCnt = TextButton(body, "btnExCnt", ZvTrNoop("<none>"), "");
  lblExCnt = Label(body, "lblExCnt", ZvTrNoop("Excluded countries"), btnExCnt);
  form->addRow(lblExCnt, btnExCnt);

  cbxCartObjWidth = Named(new QComboBox(body), "cbxCartObjWidth");
  // An entry has the form "caption=width". The box shows the part before the first "=", while the
  // whole entry is kept as data, from which LoadProductPage and cbxCartObjWidthChange take the
  // part after the last "=".
  for (const QString& e : CartWidthEntries()) cbxCartObjWidth->addItem(e.section(u'=', 0, 0), e);
  form->addRow(Label(body, "lblCartObjWidth", ZvTrNoop("Width of the add-to-cart block"), cbxCartObjWidth),
               cbxCartObjWidth);
}

// The sale switch, sub-products, copy to other products and the customer's text.
void TZvBrickProductPage::BuildOrderOptions(QWidget* body, QVBoxLayout* c) {
  chkDisableOrder =
      Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Product not available for sale yet")), body), "chkDisableOrder");
  c->addWidget(chkDisableOrder);

  pnlSubProducts = Named(new QWidget(body), "pnlSubProducts");
  {
    auto* l = new QHBoxLayout(pnlSubProducts);
    l->setContentsMargins(0, 0, 0, 0);
    btnAddSubProducts =
        TextButton(pnlSubProducts, "btnAddSubProducts", ZvTrNoop("Sub Products"), "format-list-bulleted-type");
    btnCartOptions = TextButton(pnlSubProducts, "btnCartOptions", ZvTrNoop("e-Commerce settings"), "cart-outline");
    btnCartOptions->hide();
    l->addWidget(btnAddSubProducts);
    l->addWidget(btnCartOptions);
    l->addStretch(1);
  }
  c->addWidget(pnlSubProducts);
  dvlBIZDuplicateProductInfo =
      TextButton(body, "dvlBIZDuplicateProductInfo", ZvTrNoop("Copy to other products"), "content-copy");
  c->addWidget(dvlBIZDuplicateProductInfo);

  chkUseProdMsg =
      Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Allow customers to enter a text for this product")), body),
            "chkUseProdMsg");
  c->addWidget(chkUseProdMsg);
  auto* msg = new QFormLayout;
  edtProdTextLabel = Named(new QLineEdit(body), "edtProdTextLabel");
  lblProdTextLabel = Label(body, "lblProdTextLabel", ZvTrNoop("Label"), edtProdTextLabel);
  edtProdTextDefaultValue = Named(new QLineEdit(body), "edtProdTextDefaultValue");
  lblProdTextDefaultValue = Label(body, "lblProdTextDefaultValue", ZvTrNoop("Default value"), edtProdTextDefaultValue);
  msg->addRow(lblProdTextLabel, edtProdTextLabel);
  msg->addRow(lblProdTextDefaultValue, edtProdTextDefaultValue);
  c->addLayout(msg);
}

// The shop settings menu of the toolbar button.
void TZvBrickProductPage::BuildBizMenu() {
  popBIZsettings = Named(new QMenu(&FPanel.Widget()), "popBIZsettings");
  const struct {
    const char* Name;
    const char* Caption;
    int Page; // of the shop frame; -1 the countries dialog, -2 the stock update
  } entries[] = {{"mnuBizCartConfig", ZvTrNoop("Shopping cart settings"), 2},
                 {"mnuBizCountries", ZvTrNoop("Country management"), -1},
                 {"mnuBizTaxes", ZvTrNoop("Taxes (VAT, sales tax...)"), 10},
                 {nullptr, nullptr, 0},
                 {"mnuBizPayments", ZvTrNoop("Payment modes"), 5},
                 {"mnuBizShipments", ZvTrNoop("Shipments"), 8},
                 {"mnuBizRebates", ZvTrNoop("Rebate codes"), 12},
                 {"mnuBizRelProducts", ZvTrNoop("Related products"), 13},
                 {nullptr, nullptr, 0},
                 {"mnuBizOrderForm", ZvTrNoop("Order form fields"), 4},
                 {"mnuBizOrderConfig", ZvTrNoop("Submitted orders configuration"), 7},
                 {"mnuBizUpdateStock", ZvTrNoop("Update quantities from orders"), -2}};
  // An entry without a name becomes a separator. For the others the page number decides the
  // handler: -1 and -2 open dialogs, and the rest go to mnuBizClick.
  for (const auto& e : entries) {
    if (!e.Name) {
      popBIZsettings->addSeparator();
      continue;
    }
    QAction* a = popBIZsettings->addAction(ZvTr(e.Caption));
    a->setObjectName(QString::fromLatin1(e.Name));
    // Copied so that the handler can hold the number by value; the table and the loop variable are
    // gone when the menu is used.
    const int page = e.Page;
    connect(a, &QAction::triggered, this, [this, page] {
      if (page == -1)
        mnuBizCountriesClick();
      else if (page == -2)
        mnuBizUpdateStockClick();
      else
        mnuBizClick(page);
    });
  }
}

void TZvBrickProductPage::ConnectProductPage() {
  // One filter serves the three number fields. It passes on the widget that got the key, so
  // edtPriceKeyPress can tell the fields apart.
  auto* numbers =
      new TZvKeyFilter(this, [this](QObject* w, QChar k) { return edtPriceKeyPress(qobject_cast<QWidget*>(w), k); });
  for (QWidget* w : std::initializer_list<QWidget*>{edtPrice, edtQuantity, mmoShippingWeight})
    w->installEventFilter(numbers);
  edtReference->installEventFilter(
      new TZvKeyFilter(this, [this](QObject*, QChar k) { return edtReferenceKeyPress(k); }));
  // The watcher reports both directions of a focus change, and the flag splits them into the enter
  // and exit handlers of the reference.
  edtReference->installEventFilter(new TZvFocusWatcher(this, [this](bool in) {
    if (in)
      edtReferenceEnter();
    else
      edtReferenceExit();
  }));
  // The price is handled twice: each change of the text goes to mmoPriceChange, which stores what
  // is readable so far, and leaving the field settles the final form below.
  connect(edtPrice, &QLineEdit::textChanged, this, [this] { mmoPriceChange(edtPrice); });
  connect(edtPrice, &QLineEdit::editingFinished, this, [this] {
    // The price as stored is what the field shows once left. A text the shop could not read
    // stores nothing: the price the product had when the field was entered comes back (also
    // over a readable start stored while typing), and the user is told.
    if (FBound.Updating() || !FBound.Item()) return;
    const QString typed = edtPrice->text();
    const TZvPriceEntry::TLeave leave = FPriceEntry.Leave(typed);
    if (leave.Store) {
      FBound.Item()->WriteString(Shop("price"), *leave.Store);
      PriceStored(*leave.Store);
    }
    // The text is set only when it differs, and under an update, so that mmoPriceChange returns at
    // once and does not take the corrected text for typing.
    if (typed != leave.Shown) {
      const auto updating = FBound.Update();
      edtPrice->setText(leave.Shown);
    }
    MarkPriceRefused(edtPrice, QString());
    // The message comes last. Opening the box takes the focus, which can make the field report the
    // end of editing again, and by then it already shows the settled price without its red mark.
    if (!leave.Message.isEmpty()) AppServices().MessageBox(leave.Message, TZvMsgKind::Warning, mbOK, mbOK);
  });
  // The activated signal of a combo box and the clicked signal of a check box come from the user
  // alone, so loading values does not run these handlers. The textChanged signals further down
  // also fire on setText; their handlers depend on FBound.Updating() to recognise loading.
  connect(cbxPriceAlign, &QComboBox::activated, this, [this] { cbxPriceAlignChange(); });
  connect(cbxTaxes, &QComboBox::activated, this, [this](int i) { cbxTaxesSelect(i); });
  connect(cbxPType, &QComboBox::activated, this, [this] { cbxPTypeChange(cbxPType); });
  connect(cbxQteMax, &QComboBox::activated, this, [this] { cbxQteMaxChange(); });
  connect(cbxShipCst, &QComboBox::activated, this, [this] { cbxShipCstChange(); });
  connect(cbxCartObjWidth, &QComboBox::activated, this, [this] { cbxCartObjWidthChange(); });
  connect(cbxDefaultStockNoRTS, &QComboBox::activated, this, [this] { cbxDefaultStockNoRTSChange(); });
  connect(chkUseProdMsg, &QCheckBox::clicked, this, [this] { chkUseProdMsgClick(chkUseProdMsg); });
  connect(btnBrowseDownloadFile, &QToolButton::clicked, this, [this] { btnBrowseDownloadFileClick(); });
  connect(btnCartOptions, &QToolButton::clicked, this, [this] { btnCartOptionsClick(); });
  connect(edtReference, &QLineEdit::textChanged, this, [this] { edtReferenceChange(); });
  connect(edtQuantity, &QLineEdit::textChanged, this, [this] { edtQuantityChange(); });
  connect(updQuantityUp, &QToolButton::clicked, this, [this] { updQuantityClick(true); });
  connect(updQuantityDown, &QToolButton::clicked, this, [this] { updQuantityClick(false); });
  connect(cbxItemStockStatus, &QComboBox::activated, this, [this] { cbxItemStockStatusChange(); });
  connect(mmoShippingWeight, &QPlainTextEdit::textChanged, this, [this] { mmoShippingWeightChange(); });
  connect(btnExCnt, &QToolButton::clicked, this, [this] { btnExCntClick(); });
  connect(chkDisableOrder, &QCheckBox::clicked, this, [this] { chkDisableOrderClick(); });
  connect(btnAddSubProducts, &QToolButton::clicked, this, [this] { btnAddSubProductsClick(); });
  connect(dvlBIZDuplicateProductInfo, &QToolButton::clicked, this, [this] { dvlBIZDuplicateProductInfoClick(); });
  connect(edtProdTextLabel, &QLineEdit::textChanged, this, [this] { edtProdTextLabelChange(); });
  connect(edtProdTextDefaultValue, &QLineEdit::textChanged, this, [this] { edtProdTextDefaultValueChange(); });
}

// ---- showing the page ----

bool ParagraphShowsPrice(const TZvBoundParagraph& bound) {
  // The three null checks stand first because the later conditions use those pointers. The topic
  // must be a catalogue with prices in use, and the bound brick must be the first one, so the
  // other bricks of an item do not show the page.
  return bound.Topic() && bound.Item() && bound.BrickVal() && bound.Topic()->GetType() == QLatin1String("catalogue") &&
         bound.Topic()->GetUsePrice() && bound.Topic()->BrickVal_IsFirst(bound.BrickVal());
}

void TZvBrickProductPage::ShowPrice() {
  // Held until the end of the method, so that the fields filled by LoadProductPage and ShowCart do
  // not write their values back to the product as if they had been typed.
  const auto updating = FBound.Update();
  const bool visible = ParagraphShowsPrice(FBound);
  FPage->setVisible(visible);
  // The topic may be null when the page is not visible; it is read only after that test has
  // passed.
  pnlPriceAlign->setVisible(visible && FBound.Topic()->GetUseCart());
  cbxCartObjWidth->setVisible(visible);
  if (!visible) return;
  FDesign.HoldLayout(3);
  // LoadProductPage has to come before ShowCart, which takes the product type from cbxPType and
  // would otherwise still see the type of the previous product.
  LoadProductPage();
  ShowCart();
}

void TZvBrickProductPage::LoadProductPage() {
  // The topic and the item must be set, which ShowPrice has checked through ParagraphShowsPrice.
  // The site may be missing; the taxes then stay empty and the statuses keep their internal names.
  TZvSite* site = FBound.Topic()->ParentSite();
  TXMLTag* item = FBound.Item();
  // A fresh entry forgets the price of the product shown before, so that leaving the field cannot
  // bring back another product's price.
  FPriceEntry = TZvPriceEntry();
  edtPrice->setText(FPriceEntry.Load(item->ReadString(Shop("price"), QStringLiteral("0.00"))));
  MarkPriceRefused(edtPrice, QString());
  const QString align = item->ReadString(Shop("cartform_align"));
  cbxPriceAlign->setCurrentIndex(align == QLatin1String("left") ? 1 : align == QLatin1String("right") ? 2 : 0);

  // Taxes.
  cbxTaxes->clear();
  // Empty parts are skipped because splitting an empty text would otherwise give one blank entry,
  // and the page would show a tax row for a shop without taxes.
  const QStringList taxes =
      site ? GetSC_TaxesList(*site, QStringLiteral("\r\n")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
           : QStringList();
  // Hiding the box is also a signal: UpdateTaxesLabel returns early when it is hidden. The
  // selection is cleared so that no flags of the previous product remain.
  if (taxes.isEmpty()) {
    lblTaxes->hide();
    cbxTaxes->hide();
    FSelectedTaxes.clear();
  } else {
    cbxTaxes->addItems(taxes);
    FSelectedTaxes = TaxesSelectedFromStored(taxes, item->ReadString(Shop("taxes")));
    lblTaxes->show();
    cbxTaxes->show();
    cbxTaxes->setCurrentIndex(0);
  }
  // The function reads FSelectedTaxes whenever it is asked, so cbxTaxesSelect can toggle a flag
  // without setting it again. The range test covers rows for which no flag exists.
  cbxTaxes->SetChecked([this](int row) { return row >= 0 && row < FSelectedTaxes.size() && FSelectedTaxes[row]; });
  cbxTaxes->SetClosedText(SelectedTaxNames(taxes, FSelectedTaxes));
  lblPrice->setText(taxes.isEmpty()                  ? ZvTr("Price")
                    : site && site->GetVATIncluded() ? ZvTr("Price (tax incl.)")
                                                     : ZvTr("Price (tax excl.)"));

  const int type = cbxPType->findData(item->ReadString(Shop("ptype"), QStringLiteral("product")));
  // An unknown stored type gives -1 from findData and is shown as entry 0, "product". The stored
  // value stays as it is until the user picks a type.
  cbxPType->setCurrentIndex(qMax(0, type));
  // The shipping modes must be in the box before the stored one is searched for.
  LoadCstShipments();
  const QString shipCst = item->ReadString(Shop("pshipcst"));
  int ship = 0;
  // The search starts at 1 because entry 0 stands for no mode of its own. An empty or unmatched
  // key leaves that entry selected.
  for (int i = 1; i < cbxShipCst->count() && !shipCst.isEmpty(); ++i)
    if (cbxShipCst->itemData(i).toString().startsWith(shipCst)) {
      ship = i;
      break;
    }
  cbxShipCst->setCurrentIndex(ship);
  // The "=" belongs to the search text so that only a whole width matches: for a width of "1" the
  // search is for "=1", which an entry ending in "=11" does not satisfy. Without a match the box
  // has no selection, which cbxCartObjWidthChange treats as width "1".
  const int width = cbxCartObjWidth->findData(QString(QStringLiteral("=") + FBound.Topic()->GetCartObjWidth()),
                                              Qt::UserRole, Qt::MatchEndsWith);
  cbxCartObjWidth->setCurrentIndex(width);
  const QString quantity = item->ReadString(Shop("quantity"));
  // An empty quantity and "-1" both select entry 1, the one meaning in stock.
  cbxDefaultStockNoRTS->setCurrentIndex(!quantity.isEmpty() && quantity != QLatin1String("-1") ? 0 : 1);
  edtQuantity->setText(quantity.isEmpty() ? QStringLiteral("0") : quantity);
  edtReference->setText(item->ReadString(Shop("reference")));
  // RefreshCartScript may have turned the field red for the previous product's reference.
  edtReference->setPalette(QPalette());
  // The statuses show their labels in the site's language; each keeps its internal name.
  for (int i = 0; i < cbxItemStockStatus->count(); ++i) {
    // On the first load the data is empty and the text is the internal name, which is saved as
    // data before a label replaces it. Later loads start from the saved name, so the site's
    // language can change without the name being lost.
    QString name = cbxItemStockStatus->itemData(i).toString();
    if (name.isEmpty()) {
      name = cbxItemStockStatus->itemText(i);
      cbxItemStockStatus->setItemData(i, name);
    }
    const QString label = site ? site->GetStockStatusLabelFromInternalName(name) : QString();
    cbxItemStockStatus->setItemText(i, label.isEmpty() ? name : label);
  }
  const int status = StockStatusIndex(item->ReadString(Shop("stockstatus")));
  cbxItemStockStatus->setCurrentIndex(status);
  // An unknown status leaves the box without a selection and takes away the tip of the previous
  // product.
  cbxItemStockStatus->setToolTip(status >= 0 ? cbxItemStockStatus->currentText() : QString());
  mmoShippingWeight->setPlainText(item->ReadString(Shop("shippingweight")));
  const QString excluded = item->ReadString(Shop("pexcnt"));
  // The button carries the stored exclusions in this property, because its text shows only the
  // country names made from them.
  btnExCnt->setProperty("HelpKeyword", excluded);
  const QString names =
      site && !excluded.isEmpty()
          ? GetSC_CountriesAsList(*site, LCIDFromLanguageCode(GetUILangCode()), excluded, false, false)
          : QString();
  btnExCnt->setText(names.isEmpty() ? ZvTr("<none>") : names);
  chkDisableOrder->setChecked(item->ReadBool(Shop("disable_order"), false));
  // Runs last because it needs the filled tax box, the selection and the stored price.
  UpdateTaxesLabel();
}

void TZvBrickProductPage::ShowCart() {
  // Called after loading and again by cbxPTypeChange. It works from the type selected in cbxPType
  // rather than the stored one, so the box must be set first.
  if (!FBound.Topic() || !FBound.Item()) return;
  TZvSite* site = FBound.Topic()->ParentSite();
  // The flags drive the rest of the method: C is a topic with a cart, S a site with shipments, V a
  // service, F a file, T what Item_UseCTT says of the item and R the site's real-time stock
  // setting.
  const bool C = FBound.Topic()->GetUseCart();
  const bool S = site && site->GetUseShipments();
  const QString type = cbxPType->currentData().toString();
  const bool V = type == QLatin1String("service");
  const bool F = type == QLatin1String("file");
  const bool T = FBound.Topic()->Item_UseCTT(FBound.Item());
  const bool R = site && site->GetUseISForm2mailRealtimeStock();

  pnlSubProducts->setVisible(C);
  btnAddSubProducts->setVisible(C);
  lblTaxes->setEnabled(C);
  cbxTaxes->setEnabled(C);
  lblQuantity->setEnabled(C && !V);
  edtQuantity->setEnabled(C && !V);
  // The two-entry box replaces the quantity field only when T is set and R is not. With both set
  // the field stays visible but disabled, and without T it can be edited, provided the cart is in
  // use and the product is not a service.
  if (!T || R) {
    // With sub-products each combination has its own stock.
    if (T && edtQuantity->isEnabled()) {
      lblQuantity->setEnabled(false);
      edtQuantity->setEnabled(false);
    }
    cbxDefaultStockNoRTS->hide();
    lblQuantity->show();
    edtQuantity->show();
    updQuantity->show();
  } else {
    cbxDefaultStockNoRTS->show();
    lblQuantity->show();
    edtQuantity->hide();
    updQuantity->hide();
  }
  updQuantity->setEnabled(C);
  lblQteMax->setEnabled(C);
  cbxQteMax->setEnabled(C);
  lblItemStockStatus->setEnabled(C && !V);
  cbxItemStockStatus->setEnabled(C && !V);
  lblShippingWeight->setEnabled(C && S && !V);
  mmoShippingWeight->setEnabled(C && S && !V);
  // The shipping mode follows the state just given to the weight label, so the condition is
  // written once. isEnabled also answers false when a parent widget is disabled.
  lblShipCst->setEnabled(lblShippingWeight->isEnabled());
  cbxShipCst->setEnabled(lblShippingWeight->isEnabled());
  lblExCnt->setEnabled(C && S);
  btnExCnt->setEnabled(C && S);
  // Undoes the disabling in the file branch below when the user changes from a file to another
  // type.
  btnAddSubProducts->setEnabled(true);

  pnlFileProduct->setVisible(F);
  if (F) {
    btnAddSubProducts->setEnabled(false);
    // This has to follow the general rules above, because it overrides what they enabled. A file
    // has no stock, shipping or order limit to set.
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblQuantity, edtQuantity, updQuantity, cbxDefaultStockNoRTS, lblQteMax, cbxQteMax, lblItemStockStatus,
             cbxItemStockStatus, lblShippingWeight, mmoShippingWeight, lblShipCst, cbxShipCst, lblExCnt, btnExCnt})
      w->setEnabled(false);
    // Filling the file name would otherwise reach DownloadNameTyped, which would store it again
    // and mark the paragraph as changed.
    const auto updating = FBound.Update();
    // The limit of a file is shown only: cbxQteMaxChange returns for this type, so the stored
    // "pqtemax" survives and is read again below once the type is no longer a file.
    cbxQteMax->setCurrentIndex(1);
    edtDownloadFileSrc->setText(QFileInfo(FBound.Item()->ReadString(Shop("dlfile.src"))).fileName());
    edtDownloadFilename->setText(FBound.Item()->ReadString(Shop("dlfile.filename")));
  }
  for (QWidget* w : std::initializer_list<QWidget*>{chkUseProdMsg, lblProdTextLabel, edtProdTextLabel,
                                                    lblProdTextDefaultValue, edtProdTextDefaultValue})
    w->setVisible(!F);
  if (!F) {
    const auto updating = FBound.Update();
    const int i =
        cbxQteMax->findText(FBound.Item()->ReadString(Shop("pqtemax"), QStringLiteral("0")), Qt::MatchExactly);
    // A limit that is not in the list gives -1 and, like a stored "0" that is not found, shows
    // entry 0.
    cbxQteMax->setCurrentIndex(i <= 0 ? 0 : i);
  }
}

// ---- price, taxes and alignment ----

void TZvBrickProductPage::mmoPriceChange(QObject* Sender) {
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Item() || !FBound.Topic()) return;
  if (Sender == edtPrice) {
    // An empty field and a refused text store nothing: the product keeps its price.
    const std::optional<QString> typed = FPriceEntry.Edit(edtPrice->text());
    // The mark is updated before the early return, so that a refused text turns red although
    // nothing is stored, and a readable one loses the red at once.
    MarkPriceRefused(edtPrice, FPriceEntry.Refusal(edtPrice->text()));
    if (!typed) return;
    FBound.Item()->WriteString(Shop("price"), *typed);
    PriceStored(*typed);
    return;
  }
  FBound.Changed(TZvPreviewScope::None);
  RefreshCartScript();
}

void TZvBrickProductPage::PriceStored(const QString& price) {
  // Shared by typing and leaving the field. The price must already be in the item, because
  // UpdateTaxesLabel and RefreshCartScript both read it from there and not from the argument.
  UpdateTaxesLabel();
  TZvSite* site = FBound.Topic()->ParentSite();
  // Without a cart the price element is replaced directly, and the selector spares the struck-out
  // price. With a cart this is skipped and RefreshCartScript below does the work; it returns by
  // itself when there is no cart.
  if (!FBound.Topic()->GetUseCart() && site)
    FPanel.RunJS(QStringLiteral("$(\"{PARA} .zv-price:not(.striked)\").replaceWith(\"{VALUE}\")"),
                 site->FormatPriceToHTML(price, false));
  FBound.Changed(TZvPreviewScope::None);
  RefreshCartScript();
}

void TZvBrickProductPage::cbxPriceAlignChange() {
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Item() || !FBound.Topic()) return;
  const int entry = cbxPriceAlign->currentIndex();
  // The default entry stores an empty text, which LoadProductPage reads back as entry 0.
  FBound.Item()->WriteString(Shop("cartform_align"), entry == 1   ? QStringLiteral("left")
                                                     : entry == 2 ? QStringLiteral("right")
                                                                  : QString());
  FBound.Changed(TZvPreviewScope::None);
  // The preview is adjusted by a script that gets the entry number, not the stored word, so no
  // reload is needed.
  FPanel.RunJS(PriceAlignScript(FBound.Topic()->ShopItem_GetPUID(FBound.Item()), entry,
                                FBound.BrickVal()->ReadString(QStringLiteral("picture.badge_muid"))));
}

namespace {
QStringList Entries(const QComboBox* box) {
  QStringList l;
  for (int i = 0; i < box->count(); ++i) l << box->itemText(i);
  return l;
}
} // namespace

// Picking a row toggles that tax instead of replacing the selection, so several taxes can be on at
// once. What the closed box shows comes from SetClosedText and not from the current row.
void TZvBrickProductPage::cbxTaxesSelect(int index) {
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Item() || !FBound.Topic()) return;
  const QStringList taxes = Entries(cbxTaxes);
  while (FSelectedTaxes.size() < taxes.size()) FSelectedTaxes << false;
  // Fits the flags to the rows before one is toggled. With three taxes and a single flag, two
  // false ones are added, and picking row 2 then turns on the third alone.
  FSelectedTaxes.resize(taxes.size());
  if (index < 0 || index >= taxes.size()) return;
  FSelectedTaxes[index] = !FSelectedTaxes[index];
  FBound.Item()->WriteString(Shop("taxes"), StoredTaxes(taxes, FSelectedTaxes));
  FBound.Changed(TZvPreviewScope::None);
  cbxTaxes->SetClosedText(SelectedTaxNames(taxes, FSelectedTaxes));
  UpdateTaxesLabel();
}

void TZvBrickProductPage::UpdateTaxesLabel() {
  // isHidden tells of the box's own hide() in LoadProductPage and not of a parent that is off
  // screen, so the label is also worked out while the page is not yet displayed.
  if (cbxTaxes->isHidden() || !FBound.Topic()) return;
  TZvSite* site = FBound.Topic()->ParentSite();
  if (!site) return;
  const TZvTaxSums sums = SelectedTaxSums(Entries(cbxTaxes), FSelectedTaxes);
  // Kept for ShownTaxes, which hands out the sums of the latest run of this method.
  FTRate = sums.Rate;
  FTFixed = sums.Fixed;
  // A stored price the shop cannot charge (beyond its highest price, below zero) has no tax
  // amount to show.
  const TZvAmount price = ReadStoredAmount(FBound.Item() ? FBound.Item()->ReadString(Shop("price")) : QString());
  const double amount = TaxAmount(price.Ok ? price.Value : 0, sums, site->GetVATIncluded());
  // A missing or unreadable price counts as 0 and still gets an amount. Only a price that can be
  // read but not charged shows the dash.
  const bool shown = !price.Ok || IsChargeable(price.Value);
  lblTaxes->setText(ZvTr("Taxes (%s)")
                        .replace(QLatin1String("%s"), shown ? site->FormatSiteCurrency(TZvCurrency::FromDouble(amount))
                                                            : QStringLiteral("\u2014")));
  lblTaxes->setToolTip(ZvTr("The taxes amount of this label is calculated for a delivery in your shop country"));
}

// A snapshot of the page for other code. The rate and fixed sum are those of the last
// UpdateTaxesLabel, which leaves them alone when the tax box is hidden, so they have to be read
// together with Listed. Listed uses isVisible and is therefore false too while the page itself is
// not on screen.
TZvBrickProductPage::TShownTaxes TZvBrickProductPage::ShownTaxes() const {
  TShownTaxes shown;
  shown.Rate = FTRate;
  shown.Fixed = FTFixed;
  if (lblPrice) shown.PriceCaption = lblPrice->text();
  shown.Listed = cbxTaxes && cbxTaxes->isVisible();
  return shown;
}

// ---- product type and download file ----

void TZvBrickProductPage::cbxPTypeChange(QObject* Sender) {
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Item() || !FBound.Topic()) return;
  // Must be read before the next line overwrites it. btnBrowseDownloadFileClick returns to this
  // type when the user picks no file.
  FPreviousProductType = FBound.Item()->ReadString(Shop("ptype"), QStringLiteral("product"));
  FBound.Item()->WriteString(Shop("ptype"), cbxPType->currentData().toString());
  FBound.Changed(TZvPreviewScope::None);
  ShowCart();
  // A file product needs its file, so the dialog opens at once if there is none. Changing from
  // "product" to "file" and cancelling runs this handler a second time from inside the call; that
  // inner run stores "product", and the outer run then finds a type other than "file" and stops.
  if (cbxPType->currentData().toString() == QLatin1String("file") &&
      FBound.Item()->ReadString(Shop("dlfile.src")).isEmpty()) {
    btnBrowseDownloadFileClick();
    // A type set back has run this handler again, with its reload.
    if (FBound.Item()->ReadString(Shop("ptype")) != QLatin1String("file")) return;
  }
  pnlFileProduct->setVisible(FBound.Item()->ReadString(Shop("ptype")) == QLatin1String("file"));
  Q_UNUSED(Sender);
  FBound.RefreshPreview(TZvPreviewScope::Page);
}

void TZvBrickProductPage::btnBrowseDownloadFileClick() {
  if (!FBound.Topic() || !FBound.Item()) return;
  TZvSite* site = FBound.Topic()->ParentSite();
  QString dir = SettingsIni().ReadString(QStringLiteral("DlgBrowseFile"), QStringLiteral("LastOpenDir"), QString());
  const QString src = FBound.Item()->ReadString(Shop("dlfile.src"));
  // The folder of the product's present file takes precedence over the last folder used.
  if (!src.isEmpty()) dir = QFileInfo(src).absolutePath();
  const QString caption = ZvTr("Browse for a file");
  // Only the part before the bar is kept, "Files (*.*)", which is the form the Qt dialog expects.
  const QString filter = ZvTr("Files (*.*)|*.*").section(u'|', 0, 0);
  // When FOpenFileName is set it answers in place of the dialog, with the same caption, folder and
  // filter. An empty result means that nothing was chosen.
  const QString file = FOpenFileName ? FOpenFileName(caption, dir, filter)
                                     : QFileDialog::getOpenFileName(&FPanel.Widget(), caption, dir, filter);
  bool stored = false;
  if (!file.isEmpty() && QFileInfo(file).isFile() && site) {
    stored = StoreDownloadFile(site->DirData() + QStringLiteral("_downloads/"), file, FBound.Item(),
                               FBound.Topic()->ShopItem_GetPUID(FBound.Item()));
    if (stored) {
      // The source goes first. Setting the customer's file name can run DownloadNameTyped, which
      // takes the extension from the source box and would otherwise use that of the previous file.
      edtDownloadFileSrc->setText(QFileInfo(FBound.Item()->ReadString(Shop("dlfile.src"))).fileName());
      edtDownloadFilename->setText(FBound.Item()->ReadString(Shop("dlfile.filename")));
      // The failed copy is explained afterwards by asking DownloadFileNames about the same file
      // with a throwaway id: if it gives no names, the missing extension is to blame, otherwise
      // the copying.
      FBound.Changed(TZvPreviewScope::None);
    } else if (!DownloadFileNames(file, QStringLiteral("x"))) {
      AppServices().MessageBox(ZvTr("A file without extension cannot be sold as a download."), TZvMsgKind::Warning,
                               mbOK, mbOK);
    } else {
      AppServices().MessageBox(ZvTr("The file could not be copied into the site's download folder."), TZvMsgKind::Error,
                               mbOK, mbOK);
    }
  }
  // From here on nothing new was stored, because the dialog was cancelled, the choice was no
  // usable file or the copy failed.
  if (stored) return;
  if (TXMLTag* dl = FBound.Item()->FindTag(Shop("dlfile"))) {
    const QString dst = dl->ReadString(QStringLiteral("dst"));
    // The earlier download stays only if its copy still exists in the download folder, so
    // cancelling on a complete file product changes nothing. An entry without a copy is removed
    // and the check below then finds no file.
    if (dst.isEmpty() || !site || !QFileInfo::exists(site->DirData() + QStringLiteral("_downloads/") + dst)) {
      FBound.Item()->DeleteTag(Shop("dlfile"));
      FBound.Changed(TZvPreviewScope::None);
    }
  }
  if (FBound.Item()->ReadString(Shop("dlfile.dst")).isEmpty() &&
      FBound.Item()->ReadString(Shop("ptype")) == QLatin1String("file")) {
    const int previous = cbxPType->findData(FPreviousProductType);
    // The previous type can itself be "file", for example when browsing again on a product whose
    // copy has gone. Going back to it would open the dialog again through cbxPTypeChange, so entry
    // 0, "product", is taken instead, as it is for an unknown type.
    cbxPType->setCurrentIndex(FPreviousProductType != QLatin1String("file") && previous >= 0 ? previous : 0);
    // Setting the index emits no activated signal, so the handler is called directly to store the
    // type and update the controls.
    cbxPTypeChange(nullptr);
  }
}

// ---- order limits, shipping mode, cart width, stock without tracking, customer text ----

void TZvBrickProductPage::cbxQteMaxChange() {
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Item() || !FBound.Topic()) return;
  // For a file the box shows a fixed entry that must not replace the stored limit.
  if (cbxPType->currentData().toString() == QLatin1String("file")) return;
  FBound.Item()->WriteString(Shop("pqtemax"), StoredQteMax(cbxQteMax->currentIndex(), cbxQteMax->currentText()));
  FBound.Changed(TZvPreviewScope::None);
}

void TZvBrickProductPage::cbxShipCstChange() {
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Item() || !FBound.Topic()) return;
  if (cbxShipCst->currentIndex() <= 0)
    FBound.Item()->DeleteTag(Shop("pshipcst"));
  else
    FBound.Item()->WriteString(Shop("pshipcst"), cbxShipCst->currentData().toString().section(u'=', 0, 0));
  FBound.Changed(TZvPreviewScope::None);
}

void TZvBrickProductPage::cbxCartObjWidthChange() {
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Topic()) return;
  // The width is kept by the topic and not by the item, which is why no item is required here. An
  // entry ending in "=2" stores "2".
  const QString value = cbxCartObjWidth->currentIndex() < 0
                            ? QStringLiteral("1")
                            : cbxCartObjWidth->currentData().toString().section(u'=', -1);
  FBound.Topic()->SetCartObjWidth(value);
  FBound.RefreshPreview(TZvPreviewScope::Object);
}

void TZvBrickProductPage::cbxDefaultStockNoRTSChange() {
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Item() || !FBound.Topic()) return;
  // The counterpart of the reading in LoadProductPage: in stock is stored as an empty quantity,
  // and the other entry as "0".
  FBound.Item()->WriteString(Shop("quantity"),
                             cbxDefaultStockNoRTS->currentIndex() == 1 ? QString() : QStringLiteral("0"));
  FBound.Changed(TZvPreviewScope::None);
  RefreshCartScript();
}

void TZvBrickProductPage::chkUseProdMsgClick(QObject* Sender) {
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Item() || !FBound.Topic()) return;
  const bool on = chkUseProdMsg->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{edtProdTextLabel, lblProdTextLabel, edtProdTextDefaultValue,
                                                    lblProdTextDefaultValue})
    w->setEnabled(on);
  FBound.Item()->WriteBool(Shop("custom_msg_used"), on);
  FBound.Changed(TZvPreviewScope::None);
  Q_UNUSED(Sender);
  FBound.RefreshPreview(TZvPreviewScope::Page);
}

// ---- the add-to-cart call ----

void TZvBrickProductPage::RefreshCartScript() {
  // Returns during an update, so loading a product does not send one script for each field it
  // fills, and without a cart, where the preview has no such call to renew.
  if (!FBound.BrickVal() || !FBound.Item() || !FBound.Topic() || FBound.Updating() || !FBound.Topic()->GetUseCart())
    return;
  TZvCartScriptValues v;
  v.ProductId = FBound.Topic()->ShopItem_GetPUID(FBound.Item());
  // Both prices come from the item, so a new price must be stored before this is called. An amount
  // that cannot be read becomes "0". The reference, quantity, type and status come from the
  // controls as they stand.
  v.Price = StoredAmountText(FBound.Item()->ReadString(Shop("price")), QStringLiteral("0"));
  v.StrikedPrice = FBound.Item()->ReadString(Shop("strikedprice"));
  v.Reference = edtReference->text();
  QPalette p = QPalette();
  // Besides building the script this marks the reference field, red when CartReference leaves
  // nothing of the typed text. The fresh palette removes the mark once the reference is usable.
  if (CartReference(edtReference->text()).isEmpty()) {
    p.setColor(QPalette::Base, Qt::red);
    p.setColor(QPalette::Text, Qt::white);
  }
  edtReference->setPalette(p);
  // Whether the two-entry box is hidden tells which input ShowCart chose. Its entry 0 gives "0"
  // and its other entry an empty quantity; otherwise the typed text is taken.
  v.Quantity = !cbxDefaultStockNoRTS->isHidden()
                   ? (cbxDefaultStockNoRTS->currentIndex() == 0 ? QStringLiteral("0") : QString())
                   : edtQuantity->text();
  // Index 2 is the file entry added in BuildPriceRows.
  v.File = cbxPType->currentIndex() == 2;
  v.StockEntry = cbxItemStockStatus->currentIndex();
  FPanel.RunJS(CartScript(v));
}

// ---- shop settings menu ----

void TZvBrickProductPage::PopupBizMenu(const QPoint& at) { popBIZsettings->popup(at); }

QToolButton* TZvBrickProductPage::BuildBizButton(QWidget* bar) {
  FBizButton = PanelToolButton(bar, "sbtBizSettings", ZvTrNoop("e-Commerce settings"), "cart-outline");
  connect(FBizButton, &QToolButton::clicked, this, [this] { sbtBizSettingsClick(); });
  return FBizButton;
}

void TZvBrickProductPage::sbtBizSettingsClick() {
  // Opens the menu at the lower left corner of the toolbar button. BuildBizButton must have run,
  // since it makes the button.
  PopupBizMenu(FBizButton->mapToGlobal(QPoint(0, FBizButton->height())));
}

void TZvBrickProductPage::btnCartOptionsClick() {
  // The button's position is relative to pnlSubProducts, so that panel has to do the conversion to
  // screen coordinates.
  PopupBizMenu(pnlSubProducts->mapToGlobal(QPoint(btnCartOptions->x() - 32, btnCartOptions->y())));
}

void TZvBrickProductPage::mnuBizClick(int page) { FPanel.Host().GotoFrame(zfShop, page); }

void TZvBrickProductPage::mnuBizCountriesClick() {
  if (TZvEditorDialogs::Run(EditorDialogs().Shop, &FPanel.Widget(), FBound.Topic(), QStringLiteral("countries")))
    FBound.RefreshPreview(TZvPreviewScope::Page);
}

void TZvBrickProductPage::mnuBizUpdateStockClick() {
  if (!TZvEditorDialogs::Run(EditorDialogs().Shop, &FPanel.Widget(), FBound.Topic(), QStringLiteral("updatestock")))
    return;
  // The stock update can change the stored quantities, so the controls are loaded again before the
  // preview is.
  FPanel.Load();
  FBound.RefreshPreview(TZvPreviewScope::Page);
}

// ---- more prices, related products ----

void TZvBrickProductPage::MorePricesClicked() {
  if (!FBound.Topic() || !FBound.Item()) return;
  // The dialog is a function that may not be set, in which case the user is told and nothing
  // changes.
  const auto& dialog = EditorDialogs().MorePrices;
  if (!dialog) {
    AppServices().MessageBox(ZvTr("The prices dialog is not available yet."), TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  // The tag is used below without a null check, so this depends on the second argument making
  // FindTag deliver one even for an item that has none.
  TXMLTag* shopinfo = FBound.Item()->FindTag(QStringLiteral("shopinfo"), true);
  const QString storedStriked = shopinfo->ReadString(QStringLiteral("strikedprice"));
  const QString storedRules = shopinfo->ReadString(QStringLiteral("prices_qty"));
  // The struck-out price in the user's notation, read back in it.
  QString striked = storedStriked.isEmpty() ? QString() : TZvPriceEntry().Load(storedStriked);
  // The first line is the normal price for a quantity of 1, and the stored rules follow one to a
  // line. A price of "12.50" with two rules gives three lines, the first being "1:12.50".
  QStringList lines{QStringLiteral("1:") + TrimLeadingZeros(shopinfo->ReadString(QStringLiteral("price")))};
  if (!storedRules.isEmpty()) lines += storedRules.split(u';');
  // The dialog edits both values in place, and when it is refused nothing has been written yet.
  if (!dialog(&FPanel.Widget(), striked, lines)) return;

  // A text that is not a price becomes empty here, which removes the struck-out price.
  const QString newStriked = TypedPrice(striked);
  if (newStriked != storedStriked) {
    shopinfo->WriteString(QStringLiteral("strikedprice"), newStriked);
    if (FBound.Topic()->GetUseCart()) {
      // The cart's call carries the prices: the page is made again.
      FBound.RefreshPreview(TZvPreviewScope::Page);
    } else if (!newStriked.isEmpty()) {
      TZvSite* site = FBound.Topic()->ParentSite();
      if (site)
        FPanel.RunJS(QStringLiteral("$(\"{PARA} .zv-price.striked\").replaceWith(\"{VALUE}\")"),
                     site->FormatPriceToHTML(newStriked, true));
    } else {
      FPanel.RunJS(QStringLiteral("$(\"{PARA} .zv-price.striked\").html(\"\")"));
    }
  }
  // The first line is left out because it only repeats the product's own price; a change to it is
  // not stored. Joining with ";" restores the form that was split above.
  const QString newRules = lines.mid(1).join(u';');
  if (newRules != storedRules) {
    shopinfo->WriteString(QStringLiteral("prices_qty"), newRules);
    FBound.RefreshPreview(TZvPreviewScope::Page);
  }
  FBound.Changed(TZvPreviewScope::None);
}

void TZvBrickProductPage::ShowRelatedProducts() { FPanel.Host().GotoFrame(zfShop, zbRelatedProducts); }

// The name the customer's download gets: what was typed, made a valid file name with the source
// file's extension (DownloadFileName); the box shows the name stored.
void TZvBrickProductPage::DownloadNameTyped() {
  // Ignores texts set while loading, and the change this method causes itself when it writes the
  // corrected name back.
  if (FBound.Updating() || FTypingDownloadName || !FBound.Item() || !FBound.Topic()) return;
  // The flag is restored on leaving the method, whatever the way out.
  QScopedValueRollback<bool> reentry(FTypingDownloadName, true);
  // setText moves the caret to the end, so its place is noted first and put back afterwards. It is
  // limited to the new length: a caret at 8 in a name cut to 6 characters goes to 6.
  const int caret = edtDownloadFilename->cursorPosition();
  const QString name = DownloadFileName(edtDownloadFilename->text(), edtDownloadFileSrc->text());
  FBound.Item()->WriteString(QStringLiteral("shopinfo.dlfile.filename"), name);
  FBound.Changed(TZvPreviewScope::None);
  edtDownloadFilename->setText(name);
  edtDownloadFilename->setCursorPosition(qMin(caret, int(name.size())));
}
