// The products promoted through the Quiply e-mailing service: the user's choice of catalogue
// products (one entry a line, kept in "qyprods.ini" of the site's data folder) and the rows of
// product blocks that go into a new campaign of the service.
//
// An entry's fields are separated by "|": topic uid, reference, title, description,
// price "(" striked price ")", and for a product with a picture its media uid and the full
// path of its file at 160 pixels. A field holding "|", a double quote or a backslash is
// written between double quotes with its double quotes escaped, as the quoted-field reader
// (ExtractQuotedField) takes it back.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TXMLTag;
class TZvSite;
class TZvTopic;

// The campaign holds at most this many products.
constexpr int ZvQuiplyMaxProducts = 6;

struct TZvQuiplyProduct {
  QString TopicUid;
  QString Ref;
  QString Title;
  QString Description;
  // The price followed by "(", the striked price and ")".
  QString Price;
  QString MediaUid;
  QString PicturePath;

  QString ToLine() const;
  static TZvQuiplyProduct FromLine(const QString& line);
  // The part of Price before "(".
  QString PlainPrice() const;
};

// The catalogue topics of the site in topic order.
QList<TZvTopic*> QuiplyCatalogs(TZvSite& site);
// The catalogue's text in the list: its name, and its plain title in brackets when that
// title differs from the name ignoring case.
QString QuiplyCatalogCaption(TZvTopic& topic);
// The item's plain, trimmed title ("-" when empty).
QString QuiplyItemTitle(TZvSite& site, TZvTopic& topic, TXMLTag* item);
// The picture of the item's first brick value that has one, when its file at 160 pixels
// exists; false otherwise.
bool QuiplyItemPicture(TZvTopic& topic, TXMLTag* item, QString& mediaUid, QString& path);
// The entry of a catalogue item.
TZvQuiplyProduct QuiplyProductOfItem(TZvSite& site, TZvTopic& topic, TXMLTag* item);
// The item an entry names: its reference in its topic, then in the other catalogues with a
// cart; an item without a stored reference is found by its default reference in its topic.
TXMLTag* QuiplyFindProduct(TZvSite& site, const TZvQuiplyProduct& product, TZvTopic** topic = nullptr);

// "qyprods.ini" in the site's data folder.
QString QuiplyProductsFile(const TZvSite& site);
// The stored entries, without those whose topic or item is gone. False, with the error,
// when the file exists but cannot be read; an absent file gives true and no entries.
bool LoadQuiplyProducts(TZvSite& site, QStringList& lines, QString* error = nullptr);
// Writes the entries (UTF-8 with byte-order mark), replacing the file at once.
bool SaveQuiplyProducts(const TZvSite& site, const QStringList& lines);

// The number of blocks of each row for a count of products: 1, 2 and 3 products make one
// row, 4 two rows of two, 5 rows of two, two and one, 6 or more three rows of two.
QList<int> QuiplyRowSizes(int count);
// The block of one entry (JSON object text): the title with its price heading, the picture
// at 1600 pixels and the product page's address. Empty when the site has no address.
QString QuiplyProductBlock(TZvSite& site, const QString& line);
// The rows of the entries, JSON objects joined by "," and a line break.
QString QuiplyCampaignSections(TZvSite& site, const QStringList& lines);
// Sends the rows to the service as a new campaign (the service's page opens, a refusal is
// shown).
void ExportProductsToQuiply(TZvSite& site, const QStringList& lines);
