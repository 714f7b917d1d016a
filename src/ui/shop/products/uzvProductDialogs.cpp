#include "uzvProductDialogs.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include "fzvDialogCustomSubProducts.h"
#include "fzvDialogDuplicateProductInfo.h"
#include "fzvDialogExportCatalogs.h"
#include "fzvDialogImportCatalogs.h"
#include "fzvDialogImportOrderEmail.h"
#include "fzvDialogMorePrices.h"
#include "fzvBrickProductPage.h"
#include "fzvFrameBrick.h"
#include "uzvTopic.h"

namespace {

bool SubProducts(QWidget* parent, TZvTopic* topic, TXMLTag* item) {
  // The paragraph editor that asks passes its paragraph, taxes and price caption.
  auto* frame = qobject_cast<TZvFrameBrick*>(parent);
  const bool fromFrame = frame && frame->Binding().Item() == item && frame->Binding().BrickVal();
  TXMLTag* bv = fromFrame ? frame->Binding().BrickVal() : topic->Item_GetFirstBrickVal(item);
  if (!bv) return false;
  const TZvBrickProductPage::TShownTaxes shown =
      fromFrame ? frame->ProductPage().ShownTaxes() : TZvBrickProductPage::TShownTaxes();
  TZvDialogCustomSubProducts dlg(parent, topic, bv, shown.Rate, shown.Fixed);
  if (fromFrame) {
    if (!shown.PriceCaption.isNull()) dlg.lblCustPrice->setText(shown.PriceCaption);
    dlg.lblCustVATmsg->setVisible(shown.Listed);
    dlg.lblCustVAT->setVisible(shown.Listed);
  }
  return dlg.exec() == QDialog::Accepted;
}

bool CopyInfo(QWidget* parent, TZvTopic* topic, TXMLTag* item) {
  TZvDialogDuplicateProductInfo dlg(parent, topic, item);
  if (dlg.exec() != QDialog::Accepted) return false;
  CopyProductInfo(item, dlg.Targets(), dlg.Choice());
  topic->SetModified(true);
  return true;
}

} // namespace

std::optional<bool> ShowProductDialog(QWidget* parent, TZvTopic* topic, const QString& request) {
  // The catalogue export writes its files itself; the site is left unchanged.
  if (request == QLatin1String("exportcatalog")) {
    TZvDialogExportCatalogs dlg(parent, topic);
    dlg.exec();
    return false;
  }
  // The catalogue import: accepted once products were imported; ":close" closes it at the end.
  if (request == QLatin1String("importcatalog") || request == QLatin1String("importcatalog:close")) {
    TZvDialogImportCatalogs dlg(parent, topic, request.endsWith(QLatin1String(":close")));
    dlg.Start();
    if (dlg.edtImportFilename->text().isEmpty()) return false;
    return dlg.exec() == QDialog::Accepted;
  }
  // The stock update from an order e-mail: accepted when it ended with Finish.
  if (request == QLatin1String("updatestock")) {
    TZvDialogImportOrderEmail dlg(parent);
    return dlg.exec() == QDialog::Accepted;
  }
  const qsizetype colon = request.indexOf(u':');
  const QString kind = request.left(colon);
  if (colon < 0 || (kind != QLatin1String("subproducts") && kind != QLatin1String("copyproductinfo"))) return std::nullopt;
  TXMLTag* item = topic ? topic->ShopItem_FindByPUID(request.mid(colon + 1)) : nullptr;
  if (!item) return false;
  return kind == QLatin1String("subproducts") ? SubProducts(parent, topic, item) : CopyInfo(parent, topic, item);
}

bool ShowMorePricesDialog(QWidget* parent, QString& strikedPrice, QStringList& priceLines) {
  TZvDialogMorePrices dlg(parent);
  dlg.edtStrikedPrice->setText(strikedPrice);
  dlg.SetRows(priceLines);
  if (dlg.exec() != QDialog::Accepted) return false;
  strikedPrice = dlg.edtStrikedPrice->text();
  priceLines = dlg.Rows().mid(0, 1);
  if (!dlg.FPricesOnQty.isEmpty()) priceLines += dlg.FPricesOnQty.split(u';');
  return true;
}
