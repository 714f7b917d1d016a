// The structured data of a product's item page: one JSON-LD script element describing the
// product and its offer (schema.org Product, Offer, Brand, QuantitativeValue).
#pragma once

#include <QtCore/QString>

class TZvTopic;
class TXMLTag;

// The ISO currency code a currency text stands for: a three-letter upper-case text as it
// is, else the first of EUR, USD, GBP, JPY, CAD, AUD and CHF the text holds (any case), else
// the code of a currency sign (€, £, ¥, $); empty when none fits.
QString CurrencyCodeOf(const QString& text);

// Whether a stock quantity lets the product be ordered: an empty quantity (stock not
// counted) or a number other than 0 (read with "." as decimal point); false for 0 and for a
// text that is no number.
bool IsInStockQuantity(const QString& quantity);

// The script element of the item's product; empty on design pages, outside priced
// catalogues, without a name or a price, and when the site's or the item's own head code
// already holds structured data.
QString GetProductJsonLD(TZvTopic& topic, TXMLTag* item);

// A JSON text with every character below 32 and above 127 written as a \u escape and every
// "<" as \u003C, so that it can stand inside a script element.
QString EscapeJsonForScript(const QString& json);
