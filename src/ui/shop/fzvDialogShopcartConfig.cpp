/*
 * Shows the shopping cart settings of a site on four tabs and writes them back. The constructor
 * creates the controls, then connects them; the value lists stay empty until FillPage loads the
 * stored settings from a TZvSite. Changes reach scModified or SetShopcartConfigModified through
 * the connected signals, and SaveShopcartConfig reads the controls back into a site. FillPage and
 * SaveShopcartConfig mirror each other, so a setting added to one needs its counterpart in the
 * other. Several list positions are themselves the stored numbers, and a list without a selection
 * generally means that the stored value is left alone.
 */
#include "fzvDialogShopcartConfig.h"

#include <QtCore/QLocale>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include "sDVColorBox.h"
#include "sDVColorDialog.h"
#include "sDVGettext.h"
#include "uzvControlHelpers.h"
#include "uzvShopControls.h"
#include "uzvShopFrameLogic.h"
#include "uzvSite.h"

using namespace ShopControls;

namespace {

constexpr int kShopcartHelpLink = 15;

// The object name given here is the name of the member that holds the box, as with the other
// controls of the page.
TDVColorBox* ColorBox(QWidget* parent, const char* name) {
  auto* box = new TDVColorBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

// Refills a value list with its items and selects stored; a stored value the items do not
// offer is shown as an extra entry, so the next write keeps it. An empty stored value selects
// nothing.
void FillValueList(QComboBox* list, const QStringList& items, const QString& stored) {
  // For example, items 0 to 3 with a stored "4" give the list 0, 1, 2, 3, 4 with 4 selected.
  // Clearing first also drops the extra entry of an earlier filling.
  list->clear();
  list->addItems(items);
  if (!stored.isEmpty() && !items.contains(stored)) list->addItem(stored);
  // Adding items to an emptied combo box makes its first entry current, so an empty stored value
  // has to be deselected with -1. Without that, the next write would store the first entry as if
  // it had been chosen.
  list->setCurrentIndex(stored.isEmpty() ? -1 : list->findText(stored, Qt::MatchExactly));
}

// The colour text of a step colour box; empty when the box holds no concrete colour.
QString StepColorText(const TDVColorBox* box) {
  // Both special values become an empty text, which SaveShopcartConfig takes as "do not write";
  // they must not reach ColorToHex, since they name no colour to store.
  const TColorValue c = box->Selected();
  if (c == kNoColor || c == kAutomaticColor) return QString();
  return ColorToHex(c, true, false);
}

// A caption made of plain text for a button: its ampersands shown as they are.
QString ButtonCaption(QString text) { return text.replace(u'&', QStringLiteral("&&")); }

} // namespace

// The order matters: ConnectHandlers uses controls of all four tabs, so every Build method has to
// run before it. Connecting before the first filling is harmless because the change trigger does
// nothing while the page fills.
TZvDialogShopcartConfig::TZvDialogShopcartConfig(QWidget* owner, bool bCreateAsFrame)
    : TZvShopPage(owner, bCreateAsFrame, "SetShopcartConfigModified") {
  setObjectName(QStringLiteral("TZvDialogShopcartConfig"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Shopping Cart")));
  PageControlSC = new QTabWidget(this);
  PageControlSC->setObjectName(QStringLiteral("PageControlSC"));
  Body()->addWidget(PageControlSC);
  BuildPresentation();
  BuildPrice();
  BuildOptions();
  BuildTracking();
  SetHelpLink(kShopcartHelpLink);
  ConnectHandlers();
  PageControlSC->setCurrentIndex(0);
  // The two captions below are composed after this call because they are no longer the plain
  // marked texts. The doubled ampersand in the tab caption is shown as a single one, since Qt
  // reads a lone ampersand as a shortcut mark.
  FinishCreate();
  // Captions made of translated pieces.
  PageControlSC->setTabText(PageControlSC->indexOf(TabPrice),
                            ZvTr("Price") + QStringLiteral(" && ") + ZvTr("Weight"));
  // Appends to whatever text the label holds by now, so it must run once only; a second run would
  // add a second colon.
  lblMaxItemPerOrder->setText(lblMaxItemPerOrder->text() + QStringLiteral(" :"));
}

// The two cart mode buttons end up as children of the same tab, and Qt makes radio buttons of one
// parent exclude each other. Another pair of radio buttons on this tab would need a parent of its
// own.
void TZvDialogShopcartConfig::BuildPresentation() {
  TabPresentation = new QWidget(PageControlSC);
  TabPresentation->setObjectName(QStringLiteral("TabPresentation"));
  PageControlSC->addTab(TabPresentation, ZvTrNoop("Presentation"));
  auto* v = new QVBoxLayout(TabPresentation);
  rbtMultiProductCart = Radio(TabPresentation, "rbtMultiProductCart", ZvTrNoop("Multi-product shopping cart"));
  rbtMonoProductCart = Radio(TabPresentation, "rbtMonoProductCart", ZvTrNoop("Single-product shopping cart"));
  v->addWidget(rbtMultiProductCart);
  v->addWidget(Label(TabPresentation, "lblMultiProductCart",
                     ZvTrNoop("A visitor can put several products in the shopping cart, modify its content and "
                              "quantities before proceeding with the purchase")));
  v->addWidget(rbtMonoProductCart);
  v->addWidget(Label(TabPresentation, "lblMonoProductCart",
                     ZvTrNoop("A visitor can only purchase one product at a time from your store by directly "
                              "proceeding to payment")));
  auto* colors = new QFormLayout;
  dvcCompletedSCStepColor = ColorBox(TabPresentation, "dvcCompletedSCStepColor");
  dvcInactiveSCStepColor = ColorBox(TabPresentation, "dvcInactiveSCStepColor");
  colors->addRow(Label(TabPresentation, "lblCompletedSCStepColor", ZvTrNoop("Color of completed steps")),
                 dvcCompletedSCStepColor);
  colors->addRow(Label(TabPresentation, "lblInactiveSCStepColor", ZvTrNoop("Color of upcoming steps")),
                 dvcInactiveSCStepColor);
  v->addLayout(colors);
  v->addWidget(Label(TabPresentation, "lblPaymentIntro", ZvTrNoop("Checkout introduction message")));
  v->addWidget(Label(TabPresentation, "lblPaymentIntroHint",
                     ZvTrNoop("You may enter here a message that will be displayed to your customers during all "
                              "the checkout steps. This can be for instance any important information regarding "
                              "order delay, spam filter, reminders, advice, ....")));
  mmoPaymentIntro = new QPlainTextEdit(TabPresentation);
  mmoPaymentIntro->setObjectName(QStringLiteral("mmoPaymentIntro"));
  // The stretch factor gives the message memo all the spare height of the tab.
  v->addWidget(mmoPaymentIntro, 1);
}

// Creates the price and weight controls without values: the lists get their entries in FillPage,
// which also decides whether the decimal separator is shown. That is why the separator's label is
// kept in a member while the other row labels are not.
void TZvDialogShopcartConfig::BuildPrice() {
  TabPrice = new QWidget(PageControlSC);
  TabPrice->setObjectName(QStringLiteral("TabPrice"));
  // The caption is made after the translation of the page.
  PageControlSC->addTab(TabPrice, QString());
  auto* v = new QVBoxLayout(TabPrice);

  QGroupBox* format = Group(TabPrice, "grpPriceFormat", ZvTrNoop("Price format"));
  auto* f = new QFormLayout(format);
  cbxCurrencyFormat = List(format, "cbxCurrencyFormat");
  edtCurrencyString = Edit(format, "edtCurrencyString");
  cbxCurrencyDecimals = List(format, "cbxCurrencyDecimals");
  cbxDecimalSeparator = List(format, "cbxDecimalSeparator");
  lblDecimalSeparator = Label(format, "lblDecimalSeparator", ZvTrNoop("Decimal separator"));
  f->addRow(Label(format, "lblCurrencyFormat", ZvTrNoop("Currency symbol position")), cbxCurrencyFormat);
  f->addRow(Label(format, "lblCurrencyString", ZvTrNoop("Currency symbol")), edtCurrencyString);
  f->addRow(Label(format, "lblCurrencyDecimals", ZvTrNoop("Decimals")), cbxCurrencyDecimals);
  f->addRow(lblDecimalSeparator, cbxDecimalSeparator);
  v->addWidget(format);

  QGroupBox* limits = Group(TabPrice, "grpPriceLimits", ZvTrNoop("Price limits"));
  auto* l = new QFormLayout(limits);
  edtMinOrder = Edit(limits, "edtMinOrder");
  edtMaxOrder = Edit(limits, "edtMaxOrder");
  l->addRow(Label(limits, "lblMinOrder", ZvTrNoop("Minimum amount per order")), edtMinOrder);
  l->addRow(Label(limits, "lblMaxOrder", ZvTrNoop("Maximum amount per order")), edtMaxOrder);
  v->addWidget(limits);

  QGroupBox* weight = Group(TabPrice, "grpWeightFormat", ZvTrNoop("Weight format"));
  auto* w = new QFormLayout(weight);
  cbxWeightDecimals = List(weight, "cbxWeightDecimals");
  edtWeightUnitString = Edit(weight, "edtWeightUnitString");
  chkDisplayShippingWeight =
      Check(weight, "chkDisplayShippingWeight", ZvTrNoop("Display shipping weight of the order"));
  w->addRow(Label(weight, "lblWeightDecimals", ZvTrNoop("Decimals")), cbxWeightDecimals);
  w->addRow(Label(weight, "lblWeightUnitString", ZvTrNoop("Weight unit symbol")), edtWeightUnitString);
  w->addRow(chkDisplayShippingWeight);
  v->addWidget(weight);

  QGroupBox* wlimits = Group(TabPrice, "grpWeightLimits", ZvTrNoop("Weight limits"));
  auto* wl = new QFormLayout(wlimits);
  edtMinWeight = Edit(wlimits, "edtMinWeight");
  edtMaxWeight = Edit(wlimits, "edtMaxWeight");
  wl->addRow(Label(wlimits, "lblMinWeight", ZvTrNoop("Minimum weight per order")), edtMinWeight);
  wl->addRow(Label(wlimits, "lblMaxWeight", ZvTrNoop("Maximum weight per order")), edtMaxWeight);
  v->addWidget(wlimits);
  v->addStretch(1);
  // Only the four limit fields have their key presses checked by eventFilter. The currency symbol
  // and the weight unit are free text and must stay out of this loop.
  for (QLineEdit* e : {edtMinOrder, edtMaxOrder, edtMinWeight, edtMaxWeight}) e->installEventFilter(this);
}

// Creates the display, purchasing and notification groups. The three notification buttons exclude
// each other because they share the group box as their parent.
void TZvDialogShopcartConfig::BuildOptions() {
  TabOptions = new QWidget(PageControlSC);
  TabOptions->setObjectName(QStringLiteral("TabOptions"));
  PageControlSC->addTab(TabOptions, ZvTrNoop("Options"));
  auto* v = new QVBoxLayout(TabOptions);

  QGroupBox* display = Group(TabOptions, "grpOrderDisplay", ZvTrNoop("Order display options"));
  auto* d = new QVBoxLayout(display);
  chkItemCartLinks =
      Check(display, "chkItemCartLinks", ZvTrNoop("Display links to catalog items in the checkout page"));
  chkDisplayStockItem =
      Check(display, "chkDisplayStockItem", ZvTrNoop("Display catalog item availability icons and labels"));
  chkDisplayCatalogReference = Check(display, "chkDisplayCatalogReference", ZvTrNoop("Display catalog reference"));
  chkDisplayErrors =
      Check(display, "chkDisplayErrors", ZvTrNoop("Display errors and warnings if any problem is encountered"));
  chkDisplayRadioSubProducts = Check(display, "chkDisplayRadioSubProducts",
                                     ZvTrNoop("Display sub-products choices as buttons instead of a drop-down list"));
  chkCenterCatalogIndexProdInfo =
      Check(display, "chkCenterCatalogIndexProdInfo",
            ZvTrNoop("Center the price and sub-product choices in catalog index pages"));
  chkDisplayPriceVolume = Check(display, "chkDisplayPriceVolume",
                                ZvTrNoop("Display prices based on the quantity of products purchased"));
  for (QCheckBox* b : {chkItemCartLinks, chkDisplayStockItem, chkDisplayCatalogReference, chkDisplayErrors,
                       chkDisplayRadioSubProducts, chkCenterCatalogIndexProdInfo, chkDisplayPriceVolume})
    d->addWidget(b);
  v->addWidget(display);

  QGroupBox* buying = Group(TabOptions, "grpPurchasing", ZvTrNoop("Purchasing authorizations"));
  auto* b = new QVBoxLayout(buying);
  chkAddQtyField = Check(buying, "chkAddQtyField", ZvTrNoop("Allow customers to enter their own items quantities"));
  chkCanOrderMoreThanInStock =
      Check(buying, "chkCanOrderMoreThanInStock",
            ZvTrNoop("Allow the purchase of products in quantities greater than those available in stock"));
  b->addWidget(chkAddQtyField);
  b->addWidget(chkCanOrderMoreThanInStock);
  auto* maxRow = new QHBoxLayout;
  lblMaxItemPerOrder = Label(buying, "lblMaxItemPerOrder", ZvTrNoop("Maximum items per order"));
  // Without word wrap the label stays on one line beside its list, and the stretch at the end of
  // the row takes the remaining width.
  lblMaxItemPerOrder->setWordWrap(false);
  cbMaxItemPerOrder = List(buying, "cbMaxItemPerOrder");
  maxRow->addWidget(lblMaxItemPerOrder);
  maxRow->addWidget(cbMaxItemPerOrder);
  maxRow->addStretch(1);
  b->addLayout(maxRow);
  v->addWidget(buying);

  QGroupBox* notify = Group(TabOptions, "grpCartNotification", ZvTrNoop("Shopcart notification message"));
  auto* n = new QVBoxLayout(notify);
  rbtAddItemNotifyNever =
      Radio(notify, "rbtAddItemNotifyNever",
            ZvTrNoop("No notification message to the customer when an item is added to the cart"));
  rbtAddItemNotifyFirstOnly =
      Radio(notify, "rbtAddItemNotifyFirstOnly",
            ZvTrNoop("Notify customer only when adding a new item not already existing in the cart"));
  rbtAddItemNotifyAlways =
      Radio(notify, "rbtAddItemNotifyAlways", ZvTrNoop("Notify the customer every time an item is added to the cart"));
  n->addWidget(rbtAddItemNotifyNever);
  n->addWidget(rbtAddItemNotifyFirstOnly);
  n->addWidget(rbtAddItemNotifyAlways);
  auto* displayRow = new QHBoxLayout;
  lblAddItemDisplay = Label(notify, "lblAddItemDisplay", ZvTrNoop("Display"));
  lblAddItemDisplay->setWordWrap(false);
  cbxAddItemDisplay = List(notify, "cbxAddItemDisplay");
  // The position of an entry is the number stored in the site: 0 for the confirmation, 1 for the
  // brief notification, 2 for the flying image. Reordering the entries would change the meaning of
  // stored sites and break the test for index 1 in UpdateNotifyControls.
  cbxAddItemDisplay->addItems({ZvTr("Notification with confirmation and possibility to checkout"),
                               ZvTr("Brief notification with automatic disappearance"),
                               ZvTr("Animation of the product image flying up to shopping cart icon")});
  displayRow->addWidget(lblAddItemDisplay);
  displayRow->addWidget(cbxAddItemDisplay, 1);
  n->addLayout(displayRow);
  // Gathers the duration, background colour and text colour in one panel so that they are enabled,
  // shown and hidden together. SaveShopcartConfig also looks at the panel to decide whether to
  // write these three values.
  pnlAddItemDisplay = new QWidget(notify);
  pnlAddItemDisplay->setObjectName(QStringLiteral("pnlAddItemDisplay"));
  auto* p = new QHBoxLayout(pnlAddItemDisplay);
  p->setContentsMargins(0, 0, 0, 0);
  cbxAddItemDuration = List(pnlAddItemDisplay, "cbxAddItemDuration");
  clrAddItemBkgColor = ColorBox(pnlAddItemDisplay, "clrAddItemBkgColor");
  // The automatic choice is a valid answer for this box, unlike for the step colours: it is stored
  // as an empty text.
  clrAddItemBkgColor->SetShowAutomatic(true);
  clrAddItemBkgColor->SetShowAlpha(true);
  chkAddItemDarkText = Check(pnlAddItemDisplay, "chkAddItemDarkText", ZvTrNoop("Text in black"));
  p->addWidget(Label(pnlAddItemDisplay, "lblAddItemDuration", ZvTrNoop("Duration")));
  p->addWidget(cbxAddItemDuration);
  p->addWidget(Label(pnlAddItemDisplay, "lblAddItemSeconds", ZvTrNoop("seconds")));
  p->addSpacing(12);
  p->addWidget(Label(pnlAddItemDisplay, "lblAddItemBkgColor", ZvTrNoop("Color")));
  p->addWidget(clrAddItemBkgColor);
  p->addSpacing(12);
  p->addWidget(chkAddItemDarkText);
  p->addStretch(1);
  n->addWidget(pnlAddItemDisplay);
  v->addWidget(notify);
  v->addStretch(1);
}

// Both boxes are created without a caption; FillPage has BuildTrackingCaptions supply them and
// enables each box according to the tracking codes of the site.
void TZvDialogShopcartConfig::BuildTracking() {
  tabTrackingEvent = new QWidget(PageControlSC);
  tabTrackingEvent->setObjectName(QStringLiteral("tabTrackingEvent"));
  PageControlSC->addTab(tabTrackingEvent, ZvTrNoop("Event tracking"));
  auto* v = new QVBoxLayout(tabTrackingEvent);
  // The captions are made from translated texts at the first filling.
  chkSEEventGA = Check(tabTrackingEvent, "chkSEEventGA", "");
  chkSEEventFBPixel = Check(tabTrackingEvent, "chkSEEventFBPixel", "");
  v->addWidget(chkSEEventGA);
  v->addWidget(chkSEEventFBPixel);
  v->addStretch(1);
}

void TZvDialogShopcartConfig::ConnectHandlers() {
  // Check boxes and edits signal programmatic changes too (the handlers' trigger does nothing
  // while the page fills); lists signal the user's choice only.
  for (QCheckBox* b : {chkItemCartLinks, chkDisplayStockItem, chkAddItemDarkText, chkAddQtyField,
                       chkDisplayCatalogReference, chkDisplayErrors, chkCanOrderMoreThanInStock,
                       chkDisplayRadioSubProducts, chkCenterCatalogIndexProdInfo, chkDisplayPriceVolume,
                       chkDisplayShippingWeight, chkSEEventGA, chkSEEventFBPixel})
    connect(b, &QCheckBox::toggled, this, [this] { scModified(); });
  for (QComboBox* l : {cbxCurrencyFormat, cbxCurrencyDecimals, cbxDecimalSeparator, cbxWeightDecimals,
                       cbxAddItemDuration, cbMaxItemPerOrder})
    connect(l, &QComboBox::activated, this, [this] { scModified(); });
  // This signal comes from the user's choice only, so the panel is adjusted here for a choice and
  // by a direct call in FillPage for a loaded value.
  connect(cbxAddItemDisplay, &QComboBox::activated, this, [this] {
    UpdateNotifyControls();
    SetShopcartConfigModified();
  });
  // These two fields accept any text, so they go straight to the trigger, while the four limits
  // below pass through edtAmountChange first.
  for (QLineEdit* e : {edtCurrencyString, edtWeightUnitString})
    connect(e, &QLineEdit::textChanged, this, [this] { scModified(); });
  for (QLineEdit* e : {edtMinOrder, edtMaxOrder, edtMinWeight, edtMaxWeight})
    connect(e, &QLineEdit::textChanged, this, [this, e] { edtAmountChange(e); });
  connect(mmoPaymentIntro, &QPlainTextEdit::textChanged, this, [this] { scModified(); });
  // A change of choice makes both buttons signal, one switched off and one switched on. Reacting
  // to the checked one only runs the handler once per choice.
  for (QRadioButton* r : {rbtMultiProductCart, rbtMonoProductCart})
    connect(r, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) rbtMultiProductCartClick();
    });
  for (QRadioButton* r : {rbtAddItemNotifyNever, rbtAddItemNotifyFirstOnly, rbtAddItemNotifyAlways})
    connect(r, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) rbtAddItemNotifyNeverClick();
    });
  // Changes of the colour boxes go to the same trigger. The callback receives the colour dialog of
  // a box, whose texts are not part of this page's own widgets.
  for (TDVColorBox* c : {dvcCompletedSCStepColor, dvcInactiveSCStepColor, clrAddItemBkgColor}) {
    connect(c, &TDVColorBox::OnChange, this, [this] { scModified(); });
    c->SetOnTranslateColorDialog([this](TDVColorDialog* dialog) { dvcColorTranslateColorDialog(dialog); });
  }
}

// Translates all the widgets of the dialog; a null dialog is skipped.
void TZvDialogShopcartConfig::dvcColorTranslateColorDialog(TDVColorDialog* dialog) {
  if (dialog) TranslateWidgetTree(dialog);
}

// Serves both cart mode buttons and shows the chosen one in bold. Qt has already switched off the
// other button when the checked one signals, so both fonts can be set from the current states.
// FillPage calls it directly too.
void TZvDialogShopcartConfig::rbtMultiProductCartClick() {
  for (QRadioButton* r : {rbtMultiProductCart, rbtMonoProductCart}) {
    QFont f = r->font();
    f.setBold(r->isChecked());
    r->setFont(f);
  }
  SetShopcartConfigModified();
}

// Serves all three notification buttons; the dependent controls are brought up to date before the
// change is reported.
void TZvDialogShopcartConfig::rbtAddItemNotifyNeverClick() {
  UpdateNotifyControls();
  SetShopcartConfigModified();
}

// Runs for typed and pasted text and also when FillPage puts in the stored limits, so loaded
// values pass the same check.
void TZvDialogShopcartConfig::edtAmountChange(QLineEdit* edit) {
  // A pasted text that is no number is cleared; clearing signals the change again.
  if (!IsTypeableAmount(edit->text())) {
    // Clearing enters this method again with the empty text. The return then ends the outer call,
    // so the refused text itself never reaches the trigger.
    edit->clear();
    return;
  }
  SetShopcartConfigModified();
}

// Returning true swallows the key before the field sees it. Only key presses are checked here;
// text that arrives another way, such as by the context menu's paste, is caught by
// edtAmountChange. All other events go on to the base class.
bool TZvDialogShopcartConfig::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit && event->type() == QEvent::KeyPress && AmountEditKeyPress(edit, static_cast<QKeyEvent*>(event)))
    return true;
  return TZvShopPage::eventFilter(watched, event);
}

// Works from the current state of the notification buttons and the display list, so both must be
// set before it is called. With "never" chosen the controls are greyed but the panel keeps its
// visibility.
void TZvDialogShopcartConfig::UpdateNotifyControls() {
  const bool enabled = !rbtAddItemNotifyNever->isChecked();
  lblAddItemDisplay->setEnabled(enabled);
  cbxAddItemDisplay->setEnabled(enabled);
  pnlAddItemDisplay->setEnabled(enabled);
  // Index 1 is the brief notification, the one kind of display that has a duration and colours.
  pnlAddItemDisplay->setVisible(cbxAddItemDisplay->currentIndex() == 1);
}

// Puts the captions together from separately translated pieces, which is why they cannot be marked
// as whole texts in BuildTracking. FillPage calls it once only, guarded by FTrackingCaptionsBuilt.
void TZvDialogShopcartConfig::BuildTrackingCaptions() {
  const QString format = ZvTr("Event tracking of \"%s\" with %s");
  const QString cart = ZvTr("Shopping cart");
  const QString hint = ZvTr("Disable the captcha security code (see \"Options > Security\" step)");
  const QString security = ZvTr("Security");
  // A translated piece may contain an ampersand, which a check box would take as a shortcut mark:
  // "A & B" has to be set as "A && B" to be shown unchanged.
  chkSEEventGA->setText(ButtonCaption(
      EventTrackingCaption(format, cart, QStringLiteral("Google Analytics"), hint, security, ZvTr("Google Services"))));
  chkSEEventFBPixel->setText(ButtonCaption(
      EventTrackingCaption(format, cart, QStringLiteral("Facebook Pixel"), hint, security, ZvTr("Advertising"))));
  // The size depends on the caption, so this has to follow setText.
  AutoSizeCheckBox(chkSEEventGA);
  AutoSizeCheckBox(chkSEEventFBPixel);
}

// Loads every control from the site. Many of the calls below set off the connected handlers, which
// is tolerable only because the change trigger is idle during a filling.
void TZvDialogShopcartConfig::FillPage(TZvSite& site) {
  // A window title shows its text literally, so a doubled ampersand meant for a button or tab
  // caption is reduced to one.
  setWindowTitle(windowTitle().replace(QLatin1String("&&"), QLatin1String("&")));
  // A number other than 0, 1 or 2 leaves the buttons as they are.
  switch (site.GetUseCartNotification()) {
  case 0: rbtAddItemNotifyNever->setChecked(true); break;
  case 1: rbtAddItemNotifyFirstOnly->setChecked(true); break;
  case 2: rbtAddItemNotifyAlways->setChecked(true); break;
  default: break;
  }
  const int animation = site.GetUseCartAnimation();
  // A number outside the list falls back to the first entry: a stored 5 shows the confirmation,
  // and the next write stores 0.
  cbxAddItemDisplay->setCurrentIndex(animation == 1 || animation == 2 ? animation : 0);
  const int duration = site.GetUseCartAnimationDuration();
  // The list shows seconds, as the label beside it says; SaveShopcartConfig turns the selected
  // text back into the stored number with CartAnimationDurationMs.
  FillValueList(cbxAddItemDuration, CartAnimationDurationEntries(duration), CartAnimationDurationEntry(duration));
  clrAddItemBkgColor->SetSelected(HexToColor(site.GetUseCartAnimationBkgColor()));
  chkAddItemDarkText->setChecked(site.GetUseCartAnimationDarkText());
  // Needed although the buttons have handlers: setting the list's index from code does not send
  // the signal that is connected, and a button that was already checked sends none either.
  UpdateNotifyControls();

  chkItemCartLinks->setChecked(site.GetUseItemCartLinks());
  chkAddQtyField->setChecked(site.GetUseItemCartQuantity());
  (site.GetSingleProductCartMode() ? rbtMonoProductCart : rbtMultiProductCart)->setChecked(true);
  // If the right button was already checked, setChecked signals nothing, so the bold font is
  // refreshed by this direct call.
  rbtMultiProductCartClick();

  dvcCompletedSCStepColor->SetSelected(HexToColor(site.GetSC_CompletedStepColor()));
  dvcInactiveSCStepColor->SetSelected(HexToColor(site.GetSC_InactiveStepColor()));
  chkDisplayRadioSubProducts->setChecked(site.GetDisplayRadioSubProducts());
  chkCanOrderMoreThanInStock->setChecked(site.GetCanOrderMoreThanInStock());

  if (!FTrackingCaptionsBuilt) {
    BuildTrackingCaptions();
    FTrackingCaptionsBuilt = true;
  }
  // Either of the two Google codes is enough to enable the box. Enabling does not touch the check
  // mark: a disabled box still shows the stored choice, and SaveShopcartConfig writes it back
  // unchanged.
  chkSEEventGA->setEnabled(!site.GetGoogleAnalyticsCode().isEmpty() || !site.GetGoogleUACode().isEmpty());
  chkSEEventFBPixel->setEnabled(!site.GetFacebookPixelId().isEmpty());
  chkSEEventGA->setChecked(site.GetUseGoogleAnalytics_BIZ_Events());
  chkSEEventFBPixel->setChecked(site.GetUseFacebookPixel_BIZ_Events());

  chkDisplayCatalogReference->setChecked(site.GetDisplayCatalogReference());
  chkDisplayErrors->setChecked(site.GetSC_DisplayErrors());
  chkDisplayPriceVolume->setChecked(site.GetSC_DisplayPriceVolume());
  edtMinOrder->setText(site.GetSC_MinOrder());
  edtMaxOrder->setText(site.GetSC_MaxOrder());
  edtMinWeight->setText(site.GetSC_MinWeight());
  edtMaxWeight->setText(site.GetSC_MaxWeight());
  chkDisplayShippingWeight->setChecked(site.GetDisplayShippingWeight());
  edtWeightUnitString->setText(site.GetWeightUnitString());
  FillValueList(cbxWeightDecimals, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                QString::number(site.GetWeightDecimals()));

  edtCurrencyString->setText(site.GetSiteCurrencyString());
  // The entries are translated texts, so the stored word is matched to a position rather than to a
  // text. Anything but "before" selects the second entry and is written back as "after".
  cbxCurrencyFormat->clear();
  cbxCurrencyFormat->addItems({ZvTr("Before the amount"), ZvTr("After the amount")});
  cbxCurrencyFormat->setCurrentIndex(site.GetSiteCurrencyFormat() == QLatin1String("before") ? 0 : 1);
  FillValueList(cbxDecimalSeparator, {QStringLiteral("."), QStringLiteral(",")}, site.GetSiteDecimalSeparator());
  FillValueList(cbxCurrencyDecimals, {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("3")},
                QString::number(site.GetSiteCurrencyDecimals()));
  // The separator matters only when prices show decimals.
  const bool decimals = cbxCurrencyDecimals->currentIndex() >= 0 && cbxCurrencyDecimals->currentText() != QLatin1String("0");
  // With 0 decimals stored, the separator's label and list are hidden; with 2 they are shown. A
  // hidden list keeps its selection and is still written by SaveShopcartConfig.
  lblDecimalSeparator->setVisible(decimals);
  cbxDecimalSeparator->setVisible(decimals);

  mmoPaymentIntro->setPlainText(site.GetOrderFormIntro());

  const int maxItems = site.GetSC_MaxItemPerOrder();
  // A stored number of 0 or less selects "50", which the next write then stores as 50; a stored 30
  // selects "30", added as an extra entry if the list lacks it.
  FillValueList(cbMaxItemPerOrder, MaxItemPerOrderEntries(maxItems),
                maxItems > 0 ? QString::number(maxItems) : QStringLiteral("50"));

  chkDisplayStockItem->setChecked(site.GetDisplayStockAvailability());
  chkCenterCatalogIndexProdInfo->setChecked(site.GetCenterCatalogIndexProdInfo());
}

// Writes the controls into the site, with no check of whether a value has changed. It relies on
// FillPage having run: before that the lists are empty and the check boxes do not reflect the
// site.
void TZvDialogShopcartConfig::SaveShopcartConfig(TZvSite& site) {
  // A step colour box without a concrete colour (an unreadable stored text) keeps the stored one.
  if (const QString c = StepColorText(dvcInactiveSCStepColor); !c.isEmpty()) site.SetSC_InactiveStepColor(c);
  if (const QString c = StepColorText(dvcCompletedSCStepColor); !c.isEmpty()) site.SetSC_CompletedStepColor(c);
  // The last case is not tested, so 2 is also written when none of the three buttons is checked.
  site.SetUseCartNotification(rbtAddItemNotifyNever->isChecked()       ? 0
                              : rbtAddItemNotifyFirstOnly->isChecked() ? 1
                                                                       : 2);
  if (cbxAddItemDisplay->currentIndex() >= 0) site.SetUseCartAnimation(cbxAddItemDisplay->currentIndex());
  // The test is for isHidden and not for isVisible, because a panel on a tab that is not in front
  // counts as not visible although it was never hidden. With isVisible, a write made from another
  // tab would skip these three values. When another kind of display is chosen, the stored values
  // stay as they were.
  if (!pnlAddItemDisplay->isHidden()) {
    site.SetUseCartAnimationDuration(CartAnimationDurationMs(cbxAddItemDuration->currentText()));
    const TColorValue bkg = clrAddItemBkgColor->Selected();
    // The automatic colour has no hex form and is stored as an empty text.
    site.SetUseCartAnimationBkgColor(bkg == kAutomaticColor ? QString() : ColorToHex(bkg, true, false));
    site.SetUseCartAnimationDarkText(chkAddItemDarkText->isChecked());
  }
  site.SetDisplayCatalogReference(chkDisplayCatalogReference->isChecked());
  site.SetSC_DisplayErrors(chkDisplayErrors->isChecked());
  site.SetSC_DisplayPriceVolume(chkDisplayPriceVolume->isChecked());
  site.SetUseItemCartLinks(chkItemCartLinks->isChecked());
  site.SetUseItemCartQuantity(chkAddQtyField->isChecked());
  site.SetSingleProductCartMode(rbtMonoProductCart->isChecked());
  site.SetDisplayRadioSubProducts(chkDisplayRadioSubProducts->isChecked());
  site.SetCanOrderMoreThanInStock(chkCanOrderMoreThanInStock->isChecked());
  // The four limits are stored as texts, in the form StoredAmount gives them, not as numbers.
  site.SetSC_MinOrder(StoredAmount(edtMinOrder->text()));
  site.SetSC_MaxOrder(StoredAmount(edtMaxOrder->text()));
  site.SetSC_MinWeight(StoredAmount(edtMinWeight->text()));
  site.SetSC_MaxWeight(StoredAmount(edtMaxWeight->text()));
  site.SetDisplayShippingWeight(chkDisplayShippingWeight->isChecked());
  site.SetWeightUnitString(edtWeightUnitString->text());
  // Without a selection the text is empty and toInt would give 0, so the test keeps a stored 2
  // from being overwritten by 0. The lists for the currency decimals and the maximum of items are
  // guarded for the same reason.
  if (cbxWeightDecimals->currentIndex() >= 0) site.SetWeightDecimals(cbxWeightDecimals->currentText().toInt());
  site.SetSiteCurrencyString(edtCurrencyString->text());
  // The position decides, not the translated text: 0 is "before", anything else "after", matching
  // the order in which FillPage adds the entries.
  site.SetSiteCurrencyFormat(cbxCurrencyFormat->currentIndex() == 0 ? QStringLiteral("before") : QStringLiteral("after"));
  if (cbxDecimalSeparator->currentIndex() >= 0) site.SetSiteDecimalSeparator(cbxDecimalSeparator->currentText());
  if (cbxCurrencyDecimals->currentIndex() >= 0) site.SetSiteCurrencyDecimals(cbxCurrencyDecimals->currentText().toInt());
  site.SetOrderFormIntro(mmoPaymentIntro->toPlainText());
  site.SetUseFacebookPixel_BIZ_Events(chkSEEventFBPixel->isChecked());
  site.SetUseGoogleAnalytics_BIZ_Events(chkSEEventGA->isChecked());
  if (cbMaxItemPerOrder->currentIndex() >= 0) site.SetSC_MaxItemPerOrder(cbMaxItemPerOrder->currentText().toInt());
  site.SetDisplayStockAvailability(chkDisplayStockItem->isChecked());
  site.SetCenterCatalogIndexProdInfo(chkCenterCatalogIndexProdInfo->isChecked());
}
