// The product page's stock and shipping options: the key filters of its number and reference
// fields, the reference, the stock quantity with its arrows, the stock status list and its
// pictures, the shipping weight, the per-product shipments, the excluded countries, the "not
// available for sale" switch, the sub-products and the copying of product information (the
// shop dialogs, reached through EditorDialogs().Shop), and the customer message texts.
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>

#include "fzvDialogSelectCountries.h"
#include "fzvBrickProductPage.h"
#include "sDVGettext.h"
#include "sDVLocale.h"
#include "sDVXML.h"
#include "uzvColorFilters.h"
#include "uzvBoundParagraph.h"
#include "uzvEditorDialogs.h"
#include "uzvFolders.h"
#include "uzvItems.h"
#include "uzvParagraphPartHost.h"
#include "uzvProductRules.h"
#include "uzvShopItems.h"
#include "uzvShopLists.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvTopic.h"

namespace {

// Each shop field written with WriteString or WriteBool below goes through this prefix:
// StockKey("quantity") gives "shopinfo.quantity".
QString StockKey(const char* key) { return QStringLiteral("shopinfo.") + QLatin1String(key); }

// The picture of a stock status at its natural size (an SVG at 16 pixels), flattened on color.
QImage StockPicture(const QString& file, const QColor& color) {
  QImage image;
  if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
    QSvgRenderer svg(file);
    // An invalid SVG gives a null image, as does a raster file that fails to load; DrawStockStatus
    // tests for that and then draws the text alone.
    if (!svg.isValid()) return {};
    image = QImage(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, so it is cleared first; otherwise noise would
    // show wherever the SVG paints nothing.
    image.fill(Qt::transparent);
    QPainter p(&image);
    svg.render(&p);
  } else if (!image.load(file)) {
    return {};
  }
  // Both branches are brought to one format here, so the flattening gets the same pixel layout
  // whatever the file held.
  image = image.convertToFormat(QImage::Format_ARGB32);
  FlattenBitmapOnColor(image, color);
  return image;
}

} // namespace

// ---- key filters ----

QChar TZvBrickProductPage::edtPriceKeyPress(QWidget* Sender, QChar Key) {
  // Text and caret come from either kind of field, since the filter serves line edits and the
  // multi-line weight field. Any other sender leaves an empty text with the caret at 0.
  QString text;
  int caret = 0;
  if (auto* edit = qobject_cast<QLineEdit*>(Sender)) {
    text = edit->text();
    caret = edit->cursorPosition();
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(Sender)) {
    text = memo->toPlainText();
    caret = memo->textCursor().position();
  }
  // The price keeps the marks of the user's notation ("1.000,50" in German): the field reads
  // them as the user means them.
  if (Sender == edtPrice) return FPriceEntry.Key(text, caret, Key);
  const QString decimal = QLocale().decimalPoint();
  // The quantity test below looks at this result and not at Key: a result of '5' or backspace
  // passes, while a decimal mark becomes the null character, which drops the key.
  const QChar result = ProductNumberKey(text, caret, Key, decimal.isEmpty() ? QChar(u'.') : decimal[0]);
  // The quantity takes digits only.
  if (Sender == edtQuantity && !(result >= u'0' && result <= u'9') && result != u'\b') return {};
  return result;
}

QChar TZvBrickProductPage::edtReferenceKeyPress(QChar Key) {
  // Backspace reaches the filter as a character too, so it has to be let through by name or it
  // could not delete.
  return IsReferenceChar(Key) || Key == u'\b' ? Key : QChar();
}

// ---- reference ----

void TZvBrickProductPage::edtReferenceChange() {
  // While an Update() guard is alive, Updating() turns the handler away, so text set by the code
  // is not taken for typing. The other change handlers open with the same test.
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Item() || !FBound.Topic()) return;
  {
    // Pasted text keeps only the characters of a reference.
    const auto updating = FBound.Update();
    const QString clean = CleanReference(edtReference->text());
    // setText moves the cursor to the end, so it is called only when cleaning removed something;
    // typing in the middle of a valid reference keeps its place.
    if (clean != edtReference->text()) edtReference->setText(clean);
  }
  const QString reference = edtReference->text();
  FBound.Item()->WriteString(StockKey("reference"), reference);
  FBound.Changed(TZvPreviewScope::None);
  // The reference script runs only for a topic without the cart, the reverse of the message texts
  // further down; RefreshCartScript follows in both cases.
  if (!FBound.Topic()->GetUseCart())
    FPanel.RunJS(ReferenceScript(FBound.Topic()->ShopItem_GetPUID(FBound.Item()), reference));
  RefreshCartScript();
}

// The text at entry is kept so that edtReferenceExit can weigh the final text against it.
void TZvBrickProductPage::edtReferenceEnter() { FReferenceBeforeChanges = edtReference->text(); }

void TZvBrickProductPage::edtReferenceExit() {
  const QString kept = ReferenceOnExit(edtReference->text(), FReferenceBeforeChanges);
  // No update guard is held here, so edtReferenceChange is not turned away if this setText
  // triggers it. Under a guard the item could keep a text that the field no longer shows.
  if (kept != edtReference->text()) edtReference->setText(kept);
}

// ---- quantity ----

void TZvBrickProductPage::edtQuantityChange() {
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Item() || !FBound.Topic()) return;
  // The text is stored as it stands, without conversion to a number, so an emptied field stores an
  // empty string.
  FBound.Item()->WriteString(StockKey("quantity"), edtQuantity->text());
  FBound.Changed(TZvPreviewScope::None);
  RefreshCartScript();
}

void TZvBrickProductPage::updQuantityClick(bool up) {
  if (FBound.Updating()) return;
  // With the cart in use, a disabled quantity field makes either arrow open the sub-product
  // dialog, and the return leaves the item's own quantity as it was.
  if (!edtQuantity->isEnabled() && FBound.Topic() && FBound.Topic()->GetUseCart()) {
    // The stock is kept per sub-product.
    updQuantity->setEnabled(false);
    btnAddSubProductsClick();
    return;
  }
  {
    const auto updating = FBound.Update();
    edtQuantity->setText(QuantityAfterArrow(edtQuantity->text(), up ? 1 : -1));
  }
  // Called by hand once the guard's block has closed. Inside that block it would return at
  // Updating() and the new quantity would be shown but not stored.
  edtQuantityChange();
}

// ---- stock status ----

void TZvBrickProductPage::cbxItemStockStatusChange() {
  // An index below 0 means that no entry is selected; going on would overwrite the stored status
  // with an empty one.
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Item() || !FBound.Topic() ||
      cbxItemStockStatus->currentIndex() < 0)
    return;
  // The entry's data, the internal status name, is what gets stored; the site's label for it only
  // feeds the tooltip.
  const QString status = cbxItemStockStatus->currentData().toString();
  FBound.Item()->WriteString(StockKey("stockstatus"), status);
  FBound.Changed(TZvPreviewScope::None);
  TZvSite* site = FBound.Topic()->ParentSite();
  cbxItemStockStatus->setToolTip(site ? site->GetStockStatusLabelFromInternalName(status) : QString());
  RefreshCartScript();
}

void TZvBrickProductPage::DrawStockStatus(QPainter& painter, const QString& strStatus, const QRect& rect,
                                          bool bFillRect) {
  // The caller can pass the background through the painter's brush; without a brush the panel's
  // base colour serves. The picture is flattened on this colour even when bFillRect is false, so
  // it should match what is already painted there.
  const QColor background = painter.brush().style() == Qt::NoBrush ? FPanel.Widget().palette().color(QPalette::Base)
                                                                   : painter.brush().color();
  if (bFillRect) painter.fillRect(rect, background);
  const QString file = StockStatusPictureFile(TemplatesDir() + QStringLiteral("shopcart/"), strStatus);
  if (!file.isEmpty()) {
    const QImage icon = StockPicture(file, background);
    // The picture is centred vertically: 16 pixels high in a 20-pixel row, it starts 2 below the
    // top. It also starts 2 from the left, so a 16-pixel picture ends at 18, clear of the text at
    // 22.
    if (!icon.isNull()) painter.drawImage(rect.left() + 2, rect.top() + (rect.height() - icon.height()) / 2, icon);
  }
  // A rectangle 48 pixels wide or less shows the picture alone. In a wider one the raw status name
  // stands in when there is no site or its label is empty.
  if (rect.width() > 48) {
    TZvSite* site = FBound.Topic() ? FBound.Topic()->ParentSite() : nullptr;
    const QString label = site ? site->GetStockStatusLabelFromInternalName(strStatus) : strStatus;
    painter.drawText(rect.adjusted(22, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, label.isEmpty() ? strStatus : label);
  }
}

// ---- shipping ----

void TZvBrickProductPage::mmoShippingWeightChange() {
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Item() || !FBound.Topic()) return;
  const QString text = mmoShippingWeight->toPlainText();
  // Text with no storable form empties the whole field, under the guard so that the clearing does
  // not re-enter this handler.
  if (!text.isEmpty() && StoredShippingWeight(text).isEmpty()) {
    const auto updating = FBound.Update();
    mmoShippingWeight->clear();
  }
  // The field is read again instead of reusing text, because it may just have been cleared.
  FBound.Item()->WriteString(StockKey("shippingweight"), StoredShippingWeight(mmoShippingWeight->toPlainText()));
  FBound.Changed(TZvPreviewScope::None);
}

void TZvBrickProductPage::LoadCstShipments() {
  // Held for the whole fill, since clear and addItem move the current index, which could otherwise
  // pass for a choice by the user.
  const auto updating = FBound.Update();
  cbxShipCst->clear();
  cbxShipCst->addItem(ZvTr("<none>"), QString());
  TZvSite* site = FBound.Topic() ? FBound.Topic()->ParentSite() : nullptr;
  if (!site) return;
  // The label is everything after the first '=', and the data keeps the whole entry: "a=b=c" shows
  // "b=c" and carries "a=b=c".
  for (const QString& entry : ProductShipmentEntries(*site)) cbxShipCst->addItem(entry.section(u'=', 1), entry);
}

void TZvBrickProductPage::btnExCntClick() {
  if (!FBound.Topic() || !FBound.Item()) return;
  TZvSite* site = FBound.Topic()->ParentSite();
  if (!site) return;
  // The added separators put a ';' on both sides of the first and last codes too: "A;B" becomes
  // ";A;B;".
  TZvDialogSelectCountries dialog(&FPanel.Widget(), u';' + site->GetSC_CountryList() + u';', true);
  dialog.SetCaption(ZvTr("Select the countries to exclude for this item"));
  // The button's "HelpKeyword" property holds the excluded country codes, while its text shows
  // only their names. It seeds the dialog and is replaced on acceptance; cancelling leaves
  // property, item and text unchanged.
  dialog.SetCountries(btnExCnt->property("HelpKeyword").toString(), true);
  if (FPanel.ExecDialog(dialog) != QDialog::Accepted) return;
  const QString countries = dialog.GetCountries(false);
  btnExCnt->setProperty("HelpKeyword", countries);
  FBound.Item()->WriteString(StockKey("pexcnt"), countries);
  const QString names = countries.isEmpty() ? QString()
                                            : GetSC_CountriesAsList(*site, LCIDFromLanguageCode(GetUILangCode()),
                                                                    countries, false, false);
  btnExCnt->setText(names.isEmpty() ? ZvTr("<none>") : names);
  FBound.Changed(TZvPreviewScope::None);
}

// ---- sale, sub-products, copies ----

void TZvBrickProductPage::chkDisableOrderClick() {
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Item() || !FBound.Topic()) return;
  FBound.Item()->WriteBool(StockKey("disable_order"), chkDisableOrder->isChecked());
  // This switch asks for a page refresh, where the quantity and the stock status pass None and
  // call RefreshCartScript.
  FBound.Changed(TZvPreviewScope::Page);
}

void TZvBrickProductPage::btnAddSubProductsClick() {
  if (!FBound.Topic() || !FBound.Item() || !FBound.BrickVal()) return;
  // The sub-product dialog finds the item by its product id.
  const QString request = QStringLiteral("subproducts:") + FBound.Topic()->ShopItem_GetPUID(FBound.Item());
  // When Run returns false, the method ends before the item is marked as changed or the controls
  // are updated.
  if (!TZvEditorDialogs::Run(EditorDialogs().Shop, &FPanel.Widget(), FBound.Topic(), request)) return;
  // Sub-products: the item's own stock stays, for the combinations without a quantity.
  FBound.Changed(TZvPreviewScope::None);
  // The dialog may have changed which controls apply to the item, so they are worked out again
  // before the page preview is refreshed.
  ShowCart();
  FBound.RefreshPreview(TZvPreviewScope::Page);
}

void TZvBrickProductPage::dvlBIZDuplicateProductInfoClick() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.Item()) return;
  // The copy dialog copies with CopyProductInfo (uzvProductRules.h) once confirmed.
  const QString request = QStringLiteral("copyproductinfo:") + FBound.Topic()->ShopItem_GetPUID(FBound.Item());
  if (TZvEditorDialogs::Run(EditorDialogs().Shop, &FPanel.Widget(), FBound.Topic(), request))
    FBound.Changed(TZvPreviewScope::None);
}

// ---- customer message texts ----

void TZvBrickProductPage::edtProdTextLabelChange() {
  // The site is required as well, because the text is written through it and not directly into the
  // item.
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Item() || !FBound.Topic() || !FBound.Topic()->ParentSite())
    return;
  const QString text = edtProdTextLabel->text();
  FBound.Topic()->ParentSite()->WriteLocString(FBound.Item()->FindTag(QStringLiteral("shopinfo"), true),
                                               QStringLiteral("custom_msg_label"), text);
  FBound.Changed(TZvPreviewScope::None);
  // The label is pushed to the preview only when the topic uses the cart; without it the text is
  // just stored.
  if (FBound.Topic()->GetUseCart())
    FPanel.RunJS(ProductMessageLabelScript(FBound.Topic()->ShopItem_GetPUID(FBound.Item()), text));
}

void TZvBrickProductPage::edtProdTextDefaultValueChange() {
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Item() || !FBound.Topic() || !FBound.Topic()->ParentSite())
    return;
  // Takes the same path as the label, under its own key: stored first, then shown by script when
  // the cart is in use.
  const QString text = edtProdTextDefaultValue->text();
  FBound.Topic()->ParentSite()->WriteLocString(FBound.Item()->FindTag(QStringLiteral("shopinfo"), true),
                                               QStringLiteral("custom_msg_defval"), text);
  FBound.Changed(TZvPreviewScope::None);
  if (FBound.Topic()->GetUseCart())
    FPanel.RunJS(ProductMessageValueScript(FBound.Topic()->ShopItem_GetPUID(FBound.Item()), text));
}
