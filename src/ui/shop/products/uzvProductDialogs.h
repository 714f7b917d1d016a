// src/ui/shop/products: the product dialogs the paragraph editor opens through the shop seam:
// sub-products (TZvDialogCustomSubProducts) with the category editor (TZvDialogCustItemStock), more
// prices (TZvDialogMorePrices) and the copy of product information (TZvDialogDuplicateProductInfo);
// their rules without a widget (uzvSubProducts.h, uzvQuantityPrices.h) and the requests they answer
// (this header).
//
// The product dialogs as the shop answers the paragraph editor's requests: "subproducts:<id>"
// opens the sub-products of the product with that id, "copyproductinfo:<id>" the copy of its
// information (copied on OK); "exportcatalog" opens the catalogue export wizard on the topic (the
// site is not changed), "importcatalog" (":close": closing at the end of the run) the catalogue
// import wizard; "updatestock" the stock update from an order e-mail (accepted when it ended
// with Finish); the more-prices dialog edits a struck-out price and price lines.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class QWidget;
class TZvTopic;

// The answer to a product request (true when accepted); none for another request.
std::optional<bool> ShowProductDialog(QWidget* parent, TZvTopic* topic, const QString& request);
// The more-prices dialog on a struck-out price and the lines "1:<price>", "quantity:price"...;
// true on OK with both edited.
bool ShowMorePricesDialog(QWidget* parent, QString& strikedPrice, QStringList& priceLines);
