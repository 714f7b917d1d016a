// What the sub-product dialogs of a catalogue item decide without a widget: the ids of new
// categories and values, the colour a value's name may carry, the categories offered by the
// add menu, the sub-products that use a value, the stored forms of typed numbers, references
// and picture numbers, the texts a value is listed with, the tax shown for a sub-product's
// price, and the snapshot that puts an item's categories and sub-products back on Cancel.
//
// Stored form, under the item's "shopinfo":
//   subitems_defs/subitem_def[@id, @name]/values/value[@id, @name]/{poffset, woffset, images}
//   subitems/subitem[@<category id>=<value id> ...]/{price, shippingweight, reference,
//                                                     quantity, customlabel, images}
// The product data of the shop (uzvProductData) and the model's sub-product lookup
// (ShopItem_FindSubItem, by the code "aa01ab00") read the same form.
#pragma once

#include <QtCore/QChar>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

#include "sDVXML.h"

class TZvSite;

namespace ZvSubProducts {

// --- ids ---

// The first two-letter base-52 id ("aa", "ab", ... "aZ", "ba" ...) no category uses.
QString FirstFreeCategoryId(const TXMLTag* defs);
// The first two-character base-62 id ("00", "01" ... "0Z", "10" ...) no value of the category
// uses.
QString FirstFreeValueId(const TXMLTag* def);

// --- value names ---

// A value's name split into the text shown and its colour ("#rrggbb", empty when none). A
// name longer than six characters carries a colour when a "#" stands at or after its
// seventh-last character and is not its first character, followed by six hexadecimal digits.
struct TZvValueName {
  QString Text;
  QString Color;
};
TZvValueName SplitValueColor(const QString& name);
// The name stored for a shown text and a colour ("" for none).
QString JoinValueColor(const QString& text, const QString& color);

// The offsets a value is listed with after its name: " (+2.50 € / w+0.3)", empty when both are 0.
// wLetter is the translated "w".
QString ValueOffsetsText(const TZvSite* site, const TXMLTag* value, const QString& wLetter);

// --- categories ---

enum class TZvCategoryPreset { Color, Size, Type, Other, Paste };
// Whether a clipboard text looks like a copied category.
bool IsCategoryClipboard(const QString& text);
// The XML text of a category, as copied to the clipboard.
QString CategoryXml(const TXMLTag* def);
// Appends a category to shopinfo's subitems_defs with the first free id and the preset's name
// and values (names through tr); Paste parses clipboard into it (a text that does not parse
// leaves the category with its id only). The item's sub-products are removed.
TXMLTag* AddCategory(TXMLTag* shopinfo, TZvCategoryPreset preset, const QString& clipboard,
                     const std::function<QString(const char*)>& tr);
// Removes the category and the item's sub-products.
void DeleteCategory(TXMLTag* def);

// --- sub-products ---

// The sub-products of shopinfo whose attribute catId holds valueId.
TXMLTags SubItemsUsingValue(const TXMLTag* shopinfo, const QString& catId, const QString& valueId);
// Removes every sub-product of shopinfo (the subitems element stays, empty).
void RemoveSubItems(TXMLTag* shopinfo);
// Deletes a value with the sub-products that use it.
void DeleteValue(TXMLTag* value);
// Whether a sub-product holds information of its own (quantity, reference, price, weight,
// pictures).
bool HasOwnInformation(const TXMLTag* subitem);

// --- typed texts ---

// A price, weight or quantity being typed: digits with at most one "." ("12." included).
bool IsTypedNumber(const QString& text);
// The character a key enters into a price, weight or quantity box (no sign), or a null QChar
// when it is dropped: digits and backspace; "." or the locale's decimal key enter "." once.
QChar UnsignedNumberKey(const QString& text, QChar key, QChar localeDecimal);
// An offset box's key: as above, and "-" while the box holds none.
QChar OffsetKey(const QString& text, QChar key, QChar localeDecimal);
// A typed price or weight as stored: without leading zeros nor a final "."; empty when it is
// no number.
QString StoredNumber(const QString& typed);
// An offset as stored (C locale, "." as decimal mark); empty (no offset) when it is no number.
// localeDecimal is read as "." too.
QString StoredOffset(const QString& typed, QChar localeDecimal);
// The picture numbers kept from a typed list: the whole numbers, joined by ",".
QString CleanPictureNumbers(const QString& text);
// Whether a pictures box may be used: at least two pictures in "mpv" mode.
bool PicturesEditable(int pictureCount, const QString& multiMode);

// The tax of a sub-product's price: rate percent and fixed amount, prices with or without tax.
double SubProductTax(double price, double rate, double fixed, bool pricesIncludeTaxes);

// --- snapshot ---

// The item's subitems_defs and subitems as they were: Take creates missing ones empty (the
// dialog works on them), Restore puts back the exact text, removing the elements (and an
// empty shopinfo) that were missing.
class TZvSubItemsSnapshot {
public:
  void Take(TXMLTag* item);
  void Restore(TXMLTag* item) const;

private:
  bool FHadShopinfo = false;
  bool FHadDefs = false;
  bool FHadItems = false;
  QString FDefs;
  QString FItems;
};

} // namespace ZvSubProducts
