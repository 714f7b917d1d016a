// The writing side of the catalogue exchange files without a widget: the values of one
// product (reference, name, price, tax, description, picture, weight, quantity, page address),
// their CSV line ("PRODUCTS.CSV": UTF-8 with byte-order mark, CR LF, the chosen separator,
// values in double quotes or with the separator escaped by a backslash) and their XML block
// ("PRODUCTS.XML": UTF-8 without byte-order mark, tabs, the user's tag names), the tax value of
// a product from the site's taxes, and the whole run over the chosen catalogues, which copies
// the product pictures beside the file on request.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

#include "uzvTaxesLogic.h"

class TXMLTag;
class TZvSite;
class TZvTopic;

// The fields of a product, by the codes the CSV field list carries.
enum TZvExportField : int {
  efName = 0,
  efPrice = 1,
  efTax = 2,
  efDescription = 3,
  efReference = 4,
  efImage = 5,
  efWeight = 6,
  efQuantity = 7,
  efUrl = 8,
};

// The field list's entries in their initial order: the entry text and the header name
// (English source texts, shown through the translation catalogue) of each code.
struct TZvExportFieldInfo {
  int Code;
  const char* Entry;
  const char* Header;
};
const QList<TZvExportFieldInfo>& ExportFieldTable();
// The translated header name of a code; empty for an unknown code.
QString ExportFieldHeader(int code);

// One entry of the CSV field list: its code and check mark.
struct TZvCsvField {
  int Code = efName;
  bool Checked = true;
};
// The nine entries in their initial order, all ticked.
QList<TZvCsvField> DefaultCsvFields();

// The values of one product as they are written.
struct TZvExportRecord {
  QString Reference, Name, Price, Tax, Description, Picture, Weight, Quantity, Url;
  QString Field(int code) const;
};

// The XML tag names, in the order in which the fields are written.
struct TZvXmlTags {
  QString Catalog = QStringLiteral("catalog");
  QString Product = QStringLiteral("product");
  QString Reference = QStringLiteral("reference");
  QString Designation = QStringLiteral("designation");
  QString Price = QStringLiteral("price");
  QString Tax = QStringLiteral("tax");
  QString Description = QStringLiteral("description");
  QString ImageUrl = QStringLiteral("image_url");
  QString Weight = QStringLiteral("weight");
  QString Quantity = QStringLiteral("quantity");
  QString ProductUrl = QStringLiteral("product_url");
  // The field tags with their values' codes, in the file order.
  QList<QPair<QString, int>> FieldTags() const;
};

// Whether a tag name is an XML name a reader accepts without namespaces: a letter or "_"
// first, then letters, digits, "_", "-" and ".".
bool IsXmlTagName(const QString& name);
// The first tag that cannot be written: 0 the catalogue tag (empty or no XML name), 1 the
// product tag, 2... the field tags in file order (an empty product or field tag is fine);
// -1 when all can.
int InvalidXmlTag(const TZvXmlTags& tags);

// The CSV form: separator ("," when empty), values in double quotes (inner quotes doubled) or
// bare. A value holding the separator, a double quote or a line break is in double quotes in
// both forms, its line breaks written CR LF. A value a spreadsheet
// would run as a formula (one that starts with "=", "+", "-", "@", a tab or a carriage
// return and is no plain number) gets an apostrophe in front, as the shop's order export does;
// the catalogue import takes it off again.
struct TZvCsvFormat {
  QString Separator = QStringLiteral(",");
  bool Quotes = true;
  QString Sep() const { return Separator.isEmpty() ? QStringLiteral(",") : Separator; }
};
QString CsvValue(const QString& value, const TZvCsvFormat& format);
// The value with the apostrophe in front when a spreadsheet would run it as a formula.
QString NeutralCsvCell(const QString& value);
// The header line (without line end): the header names of the ticked entries, in list order.
QString MakeCsvHeader(const QList<TZvCsvField>& fields, const TZvCsvFormat& format);
// A product's line (without line end): the values of the ticked entries, in list order.
QString ProductCsvLine(const TZvExportRecord& product, const QList<TZvCsvField>& fields,
                       const TZvCsvFormat& format);
// Character data of an XML element: "&", "<" and ">" as entities, characters XML cannot hold
// left out.
QString XmlCharData(const QString& value);
// A product's XML lines, each ending with CR LF.
QString ProductXmlBlock(const TZvExportRecord& product, const TZvXmlTags& tags);
// The tag preview of the XML page (no declaration, no values).
QString XmlTagsPreview(const TZvXmlTags& tags);

// The rate text of a tax: the text after the first "=" of its zones up to the end of that line.
QString TaxRateOfZones(const QString& zones);
// The tax value of a product: its shopinfo.taxes ("uid=1,uid=0", empty: the first tax applied
// to all products) names the tax; the value is its rate followed by "%" for a percentage and
// alone for a fixed amount; empty when no tax applies or the rate is empty.
QString ProductTaxValue(const QString& itemTaxes, const QList<TTax>& siteTaxes);

// What the user chose for a run.
struct TZvCatalogExportOptions {
  bool Xml = false;
  QString Folder;              // the export folder
  bool PictureFiles = false;   // copy the pictures beside the file instead of their addresses
  bool LargePictures = false;  // 1024 pixels instead of 160
  bool LongDescription = false;
  QString SiteUrl;             // the site's address ending in "/", or empty
  TZvCsvFormat Csv;
  bool CsvHeader = false;
  QList<TZvCsvField> Fields = DefaultCsvFields();
  TZvXmlTags Tags;
};

// "PRODUCTS.CSV" or "PRODUCTS.XML".
QString ExportFileName(bool xml);
// The site's address as the exported addresses start: empty without an address, else the
// address with "/" at its end.
QString ExportSiteUrl(const TZvSite& site);
// The catalogues that can be exported: topics of kind "catalogue" that show prices, in list order.
QList<TZvTopic*> ExportableCatalogs(const TZvSite& site);

// One run: builds the whole file in memory and writes it once at the end.
class TZvCatalogExport {
public:
  TZvCatalogExport(TZvSite& site, const TZvCatalogExportOptions& options);

  // The values of one item of a catalogue (copies its picture when asked). An empty Error()
  // tells the copy went well.
  TZvExportRecord ReadProduct(TZvTopic& topic, TXMLTag* item);
  // Copies a picture into the export folder and gives the name it got there: its own name,
  // or with "-2", "-3"... before the extension when another picture of the run has it.
  QString ExportPicture(const QString& source);

  // Progress of a run: catalogue number and count, product number and count (0 for the end
  // of a catalogue).
  using TProgress = std::function<void(int catalog, int catalogs, int product, int products)>;
  // Writes the file of the catalogues, in order, into the folder; false (with Error()) when a
  // picture or the file could not be written.
  bool Run(const QList<TZvTopic*>& catalogs, const TProgress& progress = {});
  // The file's full path after a run.
  QString FilePath() const;
  const QString& Error() const { return FError; }

private:
  TZvSite& FSite;
  TZvCatalogExportOptions FOptions;
  QList<TTax> FTaxes;
  // Copied pictures: source path to exported name, and the names taken (lower case).
  QHash<QString, QString> FCopied;
  QHash<QString, bool> FTakenNames;
  QString FError;
};
