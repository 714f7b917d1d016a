// What the product page of the paragraph editor decides without a widget: the key filters of
// its number and reference fields, the stored forms of prices and weights, the taxes of a
// product and their amount, the name of a download file's copy, the stock statuses, the
// per-product shipments, the copying of product information to other products, and the
// scripts the page runs in the preview (the add-to-cart call, the alignment, the reference and
// customer-message texts). Values enter the scripts as string literals (PreviewJSString).
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class TXMLTag;
class TZvSite;

// --- key filters ---

// The character a key typed into a price, quantity or weight field enters, or a null QChar when
// it is dropped. The decimal key (".", or the decimal separator of the locale) enters "." while
// the text holds none; "-" is kept only at the start of a text without one; digits and
// backspace pass; every other key is dropped.
QChar ProductNumberKey(const QString& text, int caret, QChar key, QChar localeDecimal);
// Letters A to Z and a to z, digits, "-" and "_": the characters of a product reference.
bool IsReferenceChar(QChar c);
QString CleanReference(const QString& text);
// The reference kept when the field is left: the text when it has at least 3 characters once
// trimmed, else the reference it had when the field was entered.
QString ReferenceOnExit(const QString& text, const QString& before);
// The reference the add-to-cart call carries: trimmed, empty when shorter than 3 characters.
QString CartReference(const QString& text);
// The quantity after a click on an arrow (step +1 or -1): a text that is no integer counts as
// 0, and the result never goes below 0.
QString QuantityAfterArrow(const QString& text, int step);

// --- stored numbers (always with "." whatever the locale) ---

// A shipping weight as stored: empty when it is no number written with ".", else without
// superfluous leading zeros. Only the first line counts.
QString StoredShippingWeight(const QString& typed);
// The number of a stored price, read as the shop reads it; 0 when it is none.
double PriceValue(const QString& stored);

// --- taxes ---

// One entry of the site's tax list: "uid=A/V#name" (A "1" when applied automatically, V the
// value for the shop's country, with "%" for a rate).
struct TZvTaxEntry {
  QString Uid;
  bool Automatic = false;
  double Value = 0;
  bool Rate = false;
  QString Name;
};
TZvTaxEntry ParseTaxEntry(const QString& entry);
// Which taxes apply to a product whose stored deviations (shopinfo.taxes) are given.
QList<bool> TaxesSelectedFromStored(const QStringList& entries, const QString& stored);
// The deviations to store: "uid=1" for a selected tax that is not automatic, "uid=0" for an
// automatic tax not selected, joined by "," without a trailing one.
QString StoredTaxes(const QStringList& entries, const QList<bool>& selected);
// The names of the selected taxes joined by ", ".
QString SelectedTaxNames(const QStringList& entries, const QList<bool>& selected);
// The sums of the selected rates (percent) and fixed amounts.
struct TZvTaxSums {
  double Rate = 0;
  double Fixed = 0;
};
TZvTaxSums SelectedTaxSums(const QStringList& entries, const QList<bool>& selected);
// The tax amount of a price: with prices including the taxes, the part of the price that is
// tax; otherwise the tax added to the price. Fixed amounts are added in both cases.
double TaxAmount(double price, const TZvTaxSums& sums, bool pricesIncludeTaxes);

// --- download files ---

// The names of a download file's copy: Dst, the name in the site's download folder (the
// file's name with the product id inserted before the extension, made a lower-case web file
// name), and FileName, the name the customer sees (Dst without the product id, with the
// extension as the file had it). None for a file without extension.
struct TZvDownloadNames {
  QString Dst;
  QString FileName;
};
std::optional<TZvDownloadNames> DownloadFileNames(const QString& fileName, const QString& productId);
// Copies the chosen file into the site's download folder under its new name, replacing an
// older copy, and records it in the item's shopinfo.dlfile. False (nothing changed) for a file
// without extension or one that could not be copied.
bool StoreDownloadFile(const QString& downloadsDir, const QString& file, TXMLTag* item, const QString& productId);

// --- lists ---

// The maximum quantities offered: the no-limit caption, then 1 to 5000.
QStringList QteMaxEntries(const QString& noLimit);
// The stored maximum quantity of a list entry: "-1" for entry 0 or none, else its text.
QString StoredQteMax(int index, const QString& text);
// The widths of the add-to-cart block: "caption=value".
QStringList CartWidthEntries();
// The stock statuses in list order, with the picture drawn for each.
struct TZvStockStatusDef {
  const char* Name;
  const char* Icon;
};
const QList<TZvStockStatusDef>& StockStatusDefs();
int StockStatusIndex(const QString& name);
// The picture file of a status in the shop templates folder: the PNG beside the named icon,
// else the icon itself; empty for an unknown status or a missing file.
QString StockStatusPictureFile(const QString& shopTemplatesDir, const QString& name);
// The site's shipments priced per product, as "uid=name" entries in document order.
QStringList ProductShipmentEntries(TZvSite& site);

// --- copying product information ---

struct TZvProductCopyChoice {
  bool Categories = false; // the sub-product categories, with their combinations
  bool Prices = false;     // price and struck-out price
  bool Shipping = false;   // shipping weight
  bool AllProducts = false;
};
struct TZvProductCopyTarget {
  TXMLTag* Item = nullptr;
  bool Checked = false;
};
// Copies what the choice names from source to every target (all with AllProducts, else the
// checked ones; the source itself is skipped). A source without categories leaves the
// targets' categories and combinations alone. Gives the number of products changed.
int CopyProductInfo(TXMLTag* source, const QList<TZvProductCopyTarget>& targets, const TZvProductCopyChoice& choice);

// --- preview scripts ---

struct TZvCartScriptValues {
  QString ProductId;
  QString Price;
  QString StrikedPrice;
  QString Reference; // as typed; CartReference is applied
  QString Quantity;
  bool File = false;
  int StockEntry = -1; // entry of the stock status list, -1 for none
};
// The add-to-cart call of the preview: dosc("cd", id, price, struck-out price, reference,
// then "-1" for a download file, else the quantity and the stock code 2 to 6).
QString CartScript(const TZvCartScriptValues& v);
// The alignment of the add-to-cart form (entry 0 default, 1 left, 2 right) and of the badge.
QString PriceAlignScript(const QString& productId, int entry, const QString& badgeMuid);
// The reference shown on the page of a catalogue without cart.
QString ReferenceScript(const QString& productId, const QString& reference);
// The customer message's label and default value in the add-to-cart form.
QString ProductMessageLabelScript(const QString& productId, const QString& label);
QString ProductMessageValueScript(const QString& productId, const QString& value);
