// The server's price list "_iserv/zvsc/data/catalog.php": the products of the catalogue walk
// with their prices, quantity prices, variants, weights and limits, the coupons, taxes,
// delivery modes and the order form's block lists, as one PHP array that the order-to-mail
// service reads to price every order again. Requested over HTTP the file prints nothing.
// Its keys and their meaning are fixed with the order-to-mail service (see the README).
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class TZvSite;
struct TZvProductRecord;

// The PHP text of the price list; salt is the coupon salt of the run ("" with rebates off).
QString PriceListPhp(TZvSite& site, const QList<TZvProductRecord>& products, const QString& salt);

// The file the price list is written to.
QString PriceListFileName(const TZvSite& site);

// Writes the price list atomically; a file that cannot be written is logged and false.
bool SavePriceList(TZvSite& site, const QList<TZvProductRecord>& products, const QString& salt);

// A text as a PHP single-quoted literal, quotes included.
QString PhpQuoted(const QString& text);
