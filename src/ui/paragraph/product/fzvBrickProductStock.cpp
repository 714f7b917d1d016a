// The product page's stock and shipping options: the key filters of its number and reference
// fields, the reference, the stock quantity with its arrows, the stock status list and its
// pictures, the shipping weight, the per-product shipments, the excluded countries, the "not
// available for sale" switch, the sub-products and the copying of product information (the
// shop dialogs, reached through EditorDialogs().Shop), and the customer message texts.
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QScopedValueRollback>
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
#include "fzvFrameBrick.h"
#include "sDVGettext.h"
#include "sDVLocale.h"
#include "sDVXML.h"
#include "uzvColorFilters.h"
#include "uzvEditorDialogs.h"
#include "uzvFolders.h"
#include "uzvItems.h"
#include "uzvProductRules.h"
#include "uzvShopItems.h"
#include "uzvShopLists.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvTopic.h"

namespace {

QString StockKey(const char* key) { return QStringLiteral("shopinfo.") + QLatin1String(key); }

// The picture of a stock status at its natural size (an SVG at 16 pixels), flattened on color.
QImage StockPicture(const QString& file, const QColor& color) {
  QImage image;
  if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
    QSvgRenderer svg(file);
    if (!svg.isValid()) return {};
    image = QImage(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    svg.render(&p);
  } else if (!image.load(file)) {
    return {};
  }
  image = image.convertToFormat(QImage::Format_ARGB32);
  FlattenBitmapOnColor(image, color);
  return image;
}

} // namespace

// ---- key filters ----

QChar TZvFrameBrick::edtPriceKeyPress(QWidget* Sender, QChar Key) {
  QString text;
  int caret = 0;
  if (auto* edit = qobject_cast<QLineEdit*>(Sender)) {
    text = edit->text();
    caret = edit->cursorPosition();
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(Sender)) {
    text = memo->toPlainText();
    caret = memo->textCursor().position();
  }
  const QString decimal = QLocale().decimalPoint();
  const QChar result = ProductNumberKey(text, caret, Key, decimal.isEmpty() ? QChar(u'.') : decimal[0]);
  // The quantity takes digits only.
  if (Sender == edtQuantity && !(result >= u'0' && result <= u'9') && result != u'\b') return {};
  return result;
}

QChar TZvFrameBrick::edtReferenceKeyPress(QChar Key) { return IsReferenceChar(Key) || Key == u'\b' ? Key : QChar(); }

// ---- reference ----

void TZvFrameBrick::edtReferenceChange() {
  if (FUpdating || !FBrickVal || !FItem || !FTopic) return;
  {
    // Pasted text keeps only the characters of a reference.
    QScopedValueRollback<bool> updating(FUpdating, true);
    const QString clean = CleanReference(edtReference->text());
    if (clean != edtReference->text()) edtReference->setText(clean);
  }
  const QString reference = edtReference->text();
  FItem->WriteString(StockKey("reference"), reference);
  FTopic->SetModified(true);
  if (!FTopic->GetUseCart()) RunJS(ReferenceScript(FTopic->ShopItem_GetPUID(FItem), reference));
  RefreshCartScript();
}

void TZvFrameBrick::edtReferenceEnter() { FReferenceBeforeChanges = edtReference->text(); }

void TZvFrameBrick::edtReferenceExit() {
  const QString kept = ReferenceOnExit(edtReference->text(), FReferenceBeforeChanges);
  if (kept != edtReference->text()) edtReference->setText(kept);
}

// ---- quantity ----

void TZvFrameBrick::edtQuantityChange() {
  if (FUpdating || !FBrickVal || !FItem || !FTopic) return;
  FItem->WriteString(StockKey("quantity"), edtQuantity->text());
  FTopic->SetModified(true);
  RefreshCartScript();
}

void TZvFrameBrick::updQuantityClick(bool up) {
  if (FUpdating) return;
  if (!edtQuantity->isEnabled() && FTopic && FTopic->GetUseCart()) {
    // The stock is kept per sub-product.
    updQuantity->setEnabled(false);
    btnAddSubProductsClick();
    return;
  }
  {
    QScopedValueRollback<bool> updating(FUpdating, true);
    edtQuantity->setText(QuantityAfterArrow(edtQuantity->text(), up ? 1 : -1));
  }
  edtQuantityChange();
}

// ---- stock status ----

void TZvFrameBrick::cbxItemStockStatusChange() {
  if (FUpdating || !FBrickVal || !FItem || !FTopic || cbxItemStockStatus->currentIndex() < 0) return;
  const QString status = cbxItemStockStatus->currentData().toString();
  FItem->WriteString(StockKey("stockstatus"), status);
  FTopic->SetModified(true);
  TZvSite* site = FTopic->ParentSite();
  cbxItemStockStatus->setToolTip(site ? site->GetStockStatusLabelFromInternalName(status) : QString());
  RefreshCartScript();
}

void TZvFrameBrick::DrawStockStatus(QPainter& painter, const QString& strStatus, const QRect& rect, bool bFillRect) {
  const QColor background = painter.brush().style() == Qt::NoBrush ? palette().color(QPalette::Base) : painter.brush().color();
  if (bFillRect) painter.fillRect(rect, background);
  const QString file = StockStatusPictureFile(TemplatesDir() + QStringLiteral("shopcart/"), strStatus);
  if (!file.isEmpty()) {
    const QImage icon = StockPicture(file, background);
    if (!icon.isNull()) painter.drawImage(rect.left() + 2, rect.top() + (rect.height() - icon.height()) / 2, icon);
  }
  if (rect.width() > 48) {
    TZvSite* site = FTopic ? FTopic->ParentSite() : nullptr;
    const QString label = site ? site->GetStockStatusLabelFromInternalName(strStatus) : strStatus;
    painter.drawText(rect.adjusted(22, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, label.isEmpty() ? strStatus : label);
  }
}

// ---- shipping ----

void TZvFrameBrick::mmoShippingWeightChange() {
  if (FUpdating || !FBrickVal || !FItem || !FTopic) return;
  const QString text = mmoShippingWeight->toPlainText();
  if (!text.isEmpty() && StoredShippingWeight(text).isEmpty()) {
    QScopedValueRollback<bool> updating(FUpdating, true);
    mmoShippingWeight->clear();
  }
  FItem->WriteString(StockKey("shippingweight"), StoredShippingWeight(mmoShippingWeight->toPlainText()));
  FTopic->SetModified(true);
}

void TZvFrameBrick::LoadCstShipments() {
  QScopedValueRollback<bool> updating(FUpdating, true);
  cbxShipCst->clear();
  cbxShipCst->addItem(ZvTr("<none>"), QString());
  TZvSite* site = FTopic ? FTopic->ParentSite() : nullptr;
  if (!site) return;
  for (const QString& entry : ProductShipmentEntries(*site)) cbxShipCst->addItem(entry.section(u'=', 1), entry);
}

void TZvFrameBrick::btnExCntClick() {
  if (!FTopic || !FItem) return;
  TZvSite* site = FTopic->ParentSite();
  if (!site) return;
  TZvDialogSelectCountries dialog(this, u';' + site->GetSC_CountryList() + u';', true);
  dialog.lblCntList->setText(ZvTr("Select the countries to exclude for this item"));
  dialog.SetCountries(btnExCnt->property("HelpKeyword").toString(), true);
  if (ExecDialog(dialog) != QDialog::Accepted) return;
  const QString countries = dialog.GetCountries(false);
  btnExCnt->setProperty("HelpKeyword", countries);
  FItem->WriteString(StockKey("pexcnt"), countries);
  const QString names =
      countries.isEmpty() ? QString() : GetSC_CountriesAsList(*site, LCIDFromLanguageCode(GetUILangCode()), countries, false, false);
  btnExCnt->setText(names.isEmpty() ? ZvTr("<none>") : names);
  FTopic->SetModified(true);
}

// ---- sale, sub-products, copies ----

void TZvFrameBrick::chkDisableOrderClick() {
  if (FUpdating || !FBrickVal || !FItem || !FTopic) return;
  FItem->WriteBool(StockKey("disable_order"), chkDisableOrder->isChecked());
  FTopic->SetModified(true);
  Q_EMIT ReloadPreviewRequested();
}

void TZvFrameBrick::btnAddSubProductsClick() {
  if (!FTopic || !FItem || !FBrickVal) return;
  // The sub-product dialog finds the item by its product id.
  const QString request = QStringLiteral("subproducts:") + FTopic->ShopItem_GetPUID(FItem);
  if (!TZvEditorDialogs::Run(EditorDialogs().Shop, this, FTopic, request)) return;
  // Sub-products: the item's own stock stays, for the combinations without a quantity.
  FTopic->SetModified(true);
  ShowCart();
  Q_EMIT ReloadPreviewRequested();
}

void TZvFrameBrick::dvlBIZDuplicateProductInfoClick() {
  if (FUpdating || !FTopic || !FItem) return;
  // The copy dialog copies with CopyProductInfo (uzvProductRules.h) once confirmed.
  const QString request = QStringLiteral("copyproductinfo:") + FTopic->ShopItem_GetPUID(FItem);
  if (TZvEditorDialogs::Run(EditorDialogs().Shop, this, FTopic, request)) FTopic->SetModified(true);
}

// ---- customer message texts ----

void TZvFrameBrick::edtProdTextLabelChange() {
  if (FUpdating || !FBrickVal || !FItem || !FTopic || !FTopic->ParentSite()) return;
  const QString text = edtProdTextLabel->text();
  FTopic->ParentSite()->WriteLocString(FItem->FindTag(QStringLiteral("shopinfo"), true), QStringLiteral("custom_msg_label"), text);
  FTopic->SetModified(true);
  if (FTopic->GetUseCart()) RunJS(ProductMessageLabelScript(FTopic->ShopItem_GetPUID(FItem), text));
}

void TZvFrameBrick::edtProdTextDefaultValueChange() {
  if (FUpdating || !FBrickVal || !FItem || !FTopic || !FTopic->ParentSite()) return;
  const QString text = edtProdTextDefaultValue->text();
  FTopic->ParentSite()->WriteLocString(FItem->FindTag(QStringLiteral("shopinfo"), true), QStringLiteral("custom_msg_defval"), text);
  FTopic->SetModified(true);
  if (FTopic->GetUseCart()) RunJS(ProductMessageValueScript(FTopic->ShopItem_GetPUID(FItem), text));
}
