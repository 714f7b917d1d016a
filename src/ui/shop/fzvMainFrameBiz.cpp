/*
 * Builds a side menu and a stack of sheets from one page table, docks a page window into a sheet
 * and switches between them. A click, or an activation with a known Tag, goes through
 * OnSubmenuClick, which tells the old page that it is left, shows the new sheet, stores its index
 * and has tabECommerceChange load the docked page. Buttons, sheets and pages find each other by
 * object name, so the names given at creation must agree with those the lookups are asked for.
 */
#include "fzvMainFrameBiz.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogOrderFormFields.h"
#include "fzvDialogPayments.h"
#include "fzvDialogRelatedProducts.h"
#include "fzvDialogShipments.h"
#include "fzvDialogShopcartConfig.h"
#include "fzvDialogTaxes.h"
#include "fzvShopPage.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvEventLog.h"
#include "uzvSettingsFrameLogic.h"
#include "uzvShopFrameLogic.h"
#include "uzvSite.h"
// The store and coupons pages.
#include "fzvDialogOrganizationInfo.h"
#include "fzvDialogRebates.h"
// The product grid, stock and withdrawal pages.
#include "fzvDialogIServWithdrawalConfig.h"
#include "fzvDialogProducts.h"
#include "fzvDialogStockSettings.h"
#include "uzvScreenFit.h"

namespace {

// The stored value is a position in the stack, so reordering the rows of BizPageTable changes
// which page an existing setting opens.
const QString kLastBizTab = QStringLiteral("LastBizTab");
// Dynamic property of a sheet that keeps its caption untranslated; ZvTr is applied when the title
// is set.
const char* const kCaptionProperty = "zvTabCaption";

} // namespace

TZvMainFrameBiz::TZvMainFrameBiz(QWidget* owner) : TZvCustomMainForm(owner) {
  setObjectName(QStringLiteral("TZvMainFrameBiz"));
  const TZvSideMenuPanels panels = MakeSideMenuPanels(this);
  pnlSidebar = panels.Sidebar;
  pnlContent = panels.Content;
  shpST = panels.Marker;

  const QList<TZvBizPageRow>& table = BizPageTable();
  // The menu follows BizSideMenuOrder while the sheets below follow the table itself, so the two
  // orders may differ. A name without a table row gets no button.
  for (const QString& name : BizSideMenuOrder())
    for (const TZvBizPageRow& r : table)
      if (name == QLatin1String(r.Button)) {
        QToolButton* b = SideMenuButton(pnlSidebar, r.Button, r.ButtonCaption, r.Icon);
        FMenuButtons.append(b);
        panels.Entries->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, b] { OnSubmenuClick(b); });
      }
  panels.Entries->addStretch(1);

  auto* content = new QVBoxLayout(pnlContent);
  lblMainTitle = new QLabel(QStringLiteral("E-Commerce"), pnlContent);
  lblMainTitle->setObjectName(QStringLiteral("lblMainTitle"));
  QFont f = lblMainTitle->font();
  f.setPointSizeF(f.pointSizeF() * 1.5);
  lblMainTitle->setFont(f);
  content->addWidget(lblMainTitle);

  pnlInfoCartDisabled = new QWidget(pnlContent);
  pnlInfoCartDisabled->setObjectName(QStringLiteral("pnlInfoCartDisabled"));
  pnlInfoCartDisabled->setAutoFillBackground(true);
  auto* info = new QHBoxLayout(pnlInfoCartDisabled);
  auto* icon = new QLabel(pnlInfoCartDisabled);
  icon->setObjectName(QStringLiteral("imgInfoCartDisabled"));
  // Without the data module the banner still appears, only without its icon.
  if (DataModule1) icon->setPixmap(DataModule1->Icon(QStringLiteral("information-outline"), 24).pixmap(24, 24));
  lblInfoCartDisabled = new TDVHtmlLabel(pnlInfoCartDisabled);
  lblInfoCartDisabled->setObjectName(QStringLiteral("lblInfoCartDisabled"));
  lblInfoCartDisabled->SetMarkup(
      QString::fromUtf8(ZvTrNoop("The shopping cart and e-commerce features are <b>not activated</b>.")));
  info->addWidget(icon);
  info->addWidget(lblInfoCartDisabled, 1);
  pnlInfoCartDisabled->hide();
  content->addWidget(pnlInfoCartDisabled);

  // The sheets in page-index order; the side menu chooses among them.
  tabECommerce = new QStackedWidget(pnlContent);
  tabECommerce->setObjectName(QStringLiteral("tabECommerce"));
  content->addWidget(tabECommerce, 1);
  for (const TZvBizPageRow& r : table) {
    auto* sheet = new QWidget(tabECommerce);
    sheet->setObjectName(QString::fromLatin1(r.Sheet));
    sheet->setProperty(kCaptionProperty, QString::fromUtf8(r.TabCaption));
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    tabECommerce->addWidget(sheet);
  }
  FormCreated();

  // The page shown last, and its button marked.
  const int index = BizPageFromStored(SettingsIni().ReadInteger(kGeneralSection, kLastBizTab, 0));
  tabECommerce->setCurrentIndex(index);
  const QString caption = ZvTr(tabECommerce->currentWidget()->property(kCaptionProperty).toString());
  lblMainTitle->setText(SettingsTitleForLanguage(caption, GetUILangCode()));
  // No button may match the sheet; the marker then stays hidden and PlaceSelectionShape does
  // nothing.
  FSelectedMenuLabel = MenuButton(SettingsButtonOfSheet(ShownSheet()));
  shpST->setVisible(FSelectedMenuLabel != nullptr);
  PlaceSelectionShape();

  // The pages, made once and docked; each loads when its sheet is shown.
  for (const QString& name : BizCreationOrder()) {
    // A name listed here needs a sheet from the table, because DockPage uses the sheet unchecked.
    // Where MakePage returns null the sheet simply stays empty.
    QWidget* sheet = Sheet(name);
    if (TZvCustomForm* page = MakePage(name)) DockPage(page, sheet);
  }
}

// Pages are made without an owner; DockPage then hands them to their sheet, which deletes them
// with itself. The names are compared case-sensitively here, unlike in Sheet().
TZvCustomForm* TZvMainFrameBiz::MakePage(const QString& sheet) {
  if (sheet == QLatin1String("tabShopcart")) return new TZvDialogShopcartConfig(nullptr, true);
  if (sheet == QLatin1String("tabTaxes")) return new TZvDialogTaxes(nullptr, true);
  if (sheet == QLatin1String("tabPayments")) return new TZvDialogPayments(nullptr, true);
  // The shipments page.
  if (sheet == QLatin1String("tabShipments")) return new TZvDialogShipments(nullptr, true);
  // The related products page.
  if (sheet == QLatin1String("tabRelproducts")) return new TZvDialogRelatedProducts(nullptr, true);
  // The order form page.
  if (sheet == QLatin1String("tabOrderform")) return new TZvDialogOrderFormFields(nullptr, true);
  // The store and coupons pages.
  if (sheet == QLatin1String("tabStore")) return new TZvDialogOrganizationInfo(nullptr, true);
  if (sheet == QLatin1String("tabRebates")) return new TZvDialogRebates(nullptr, true);
  // The product grid, stock and withdrawal pages.
  if (sheet == QLatin1String("tabProducts")) return new TZvDialogProducts(nullptr, true);
  if (sheet == QLatin1String("tabStock")) return new TZvDialogStockSettings(nullptr, true);
  if (sheet == QLatin1String("tabWithdrawal")) return new TZvDialogIServWithdrawalConfig(nullptr, true);
  return nullptr;
}

void TZvMainFrameBiz::LeaveShownPage() {
  // The cast also filters: an empty sheet, or a docked page that is no TZvShopPage, has nothing to
  // be told.
  if (auto* page = qobject_cast<TZvShopPage*>(DockedPage(ShownSheet()))) page->LeavePage();
}

void TZvMainFrameBiz::DockPage(TZvCustomForm* page, QWidget* sheet) {
  LogEvent(QStringLiteral("FRAMEID_BIZ:insertChildForm(") + sheet->objectName() + u')');
  // Qt::Widget drops the dialog's window flags so that the page is embedded instead of floating.
  // setParent also hides the widget, hence the show() at the end.
  page->setParent(sheet, Qt::Widget);
  page->setFont(sheet->font());
  // DockedPage finds the page by this name; without it the page would be neither loaded nor told
  // that it is left.
  page->setObjectName(BizDockedPageName(sheet->objectName()));
  sheet->layout()->addWidget(page);
  // A page taller than a small screen scrolls on its own.
  ZvScrollContent(page);
  page->show();
}

QToolButton* TZvMainFrameBiz::MenuButton(const QString& name) const {
  for (QToolButton* b : FMenuButtons)
    if (b->objectName().compare(name, Qt::CaseInsensitive) == 0) return b;
  return nullptr;
}

QWidget* TZvMainFrameBiz::Sheet(const QString& name) const {
  for (int i = 0; i < tabECommerce->count(); ++i) {
    QWidget* sheet = tabECommerce->widget(i);
    if (sheet->objectName().compare(name, Qt::CaseInsensitive) == 0) return sheet;
  }
  return nullptr;
}

TZvCustomForm* TZvMainFrameBiz::DockedPage(const QString& sheet) const {
  QWidget* s = Sheet(sheet);
  // Looks among the direct children only, so a page has to remain an immediate child of its sheet.
  return s ? s->findChild<TZvCustomForm*>(BizDockedPageName(s->objectName()), Qt::FindDirectChildrenOnly) : nullptr;
}

QString TZvMainFrameBiz::ShownSheet() const {
  return tabECommerce->currentWidget() ? tabECommerce->currentWidget()->objectName() : QString();
}

void TZvMainFrameBiz::OnActivate(bool bActivate, int Tag) {
  TZvCustomMainForm::OnActivate(bActivate, Tag);
  if (!bActivate) {
    // Deactivation leaves the shown page just as switching to another one does.
    LeaveShownPage();
    return;
  }
  // A Tag without a button keeps the current page. One with a button has already loaded its page
  // here, whatever FSkipOnActivate says.
  if (QToolButton* b = MenuButton(BizButtonForTag(Tag))) OnSubmenuClick(b);
  if (FSkipOnActivate) return;
  tabECommerceChange();
  // Set only after the load, so later activations skip it until the flag is cleared again.
  FSkipOnActivate = true;
}

// Sender is used for its name first and as a button second: an object that is not in the menu can
// still switch the page, but the marker is then hidden.
void TZvMainFrameBiz::OnSubmenuClick(QObject* Sender) {
  if (!Sender) return;
  if (QWidget* sheet = Sheet(SettingsSheetOfButton(Sender->objectName()))) {
    // Must run before setCurrentWidget, since LeaveShownPage asks the stack which sheet is
    // current. A click on the page already shown skips this and only reloads it.
    if (sheet != tabECommerce->currentWidget()) LeaveShownPage();
    tabECommerce->setCurrentWidget(sheet);
    lblMainTitle->setText(u' ' + ZvTr(sheet->property(kCaptionProperty).toString()));
    SettingsIni().WriteInteger(kGeneralSection, kLastBizTab, tabECommerce->currentIndex());
    tabECommerceChange();
  }
  auto* b = qobject_cast<QToolButton*>(Sender);
  if (b && FMenuButtons.contains(b)) {
    FSelectedMenuLabel = b;
    shpST->show();
    PlaceSelectionShape();
  } else {
    shpST->hide();
  }
}

void TZvMainFrameBiz::tabECommerceChange() {
  TZvSite* site = AppServices().CurrentSite();
  // Without a current site the banner is hidden, as nothing can be said about its cart.
  pnlInfoCartDisabled->setVisible(site && !site->IsCartUsed());
  const QString sheet = ShownSheet();
  qCDebug(lcZvShop).noquote() << QStringLiteral("Init Step ") + sheet;
  if (TZvCustomForm* page = DockedPage(sheet)) page->LoadContent();
}

void TZvMainFrameBiz::ShowSidePanel(bool bShow) {
  // The two sides are equal exactly when the state has to change: hidden and asked to show, or
  // shown and asked to hide. isHidden() reflects the panel's own setting, so this also works while
  // the frame itself is not on screen.
  if (pnlSidebar->isHidden() == bShow) pnlSidebar->setVisible(bShow);
}

bool TZvMainFrameBiz::IsSidePanelVisible() { return !pnlSidebar->isHidden(); }

// The marker is positioned from the selected button, so it has to be placed again when the
// selection or the layout changes.
void TZvMainFrameBiz::PlaceSelectionShape() {
  if (FSelectedMenuLabel) PlaceSideMenuMarker(shpST, FSelectedMenuLabel);
}

void TZvMainFrameBiz::resizeEvent(QResizeEvent* event) {
  TZvCustomMainForm::resizeEvent(event);
  PlaceSelectionShape();
}

// A resize alone is not enough: the constructor places the marker before the frame has been shown,
// when the button may not have its final position yet.
void TZvMainFrameBiz::showEvent(QShowEvent* event) {
  TZvCustomMainForm::showEvent(event);
  PlaceSelectionShape();
}
