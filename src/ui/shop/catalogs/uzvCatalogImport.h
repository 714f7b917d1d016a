// The reading side of the catalogue exchange files without a widget: the text of a products
// file (byte-order mark, Windows-1252, "utf-8" named in the text), the quote and separator
// guess, the fields of a CSV line, decimals and quantities, the product and list paths of an
// XML mapping, the remembered column choice of a file, the pictures a file names (inside its
// folder, or downloaded off the calling thread), and the run that turns each line or product
// element into a catalogue item matched by its reference.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

#include "uzvPrices.h"

class TXMLTag;
class TZvTopic;

// What happens to a product whose reference already exists (the stored option's values).
enum class TZvImportUpdate : int { Skip = 0, PriceStock = 1, All = 2 };

// The text of a products file: the encoding of its byte-order mark, else Windows-1252, read
// again as UTF-8 when the text names "utf-8" or "UTF-8"; line breaks as CR LF, none after the
// last line.
QString DecodeImportText(const QByteArray& bytes);
// The lines of such a text (CR LF separated); none for an empty text.
QStringList ImportTextLines(const QString& text);
// The quote a text's first character suggests ("\"" or "'"); empty when none.
QString GuessImportQuote(const QString& text);
// The separator the third line suggests for a text beginning with the quote: "," when it holds
// quote + "," + quote, ";" for quote + ";" + quote; current otherwise (also without a third line).
QString GuessImportSeparator(const QStringList& lines, const QString& quote, const QString& current);

// The fields of one CSV line, taken off from the left until the rest is empty (at least one).
// Without a quote character, a field wholly in double quotes (inner ones doubled, as the
// catalogue export writes a value holding the separator or a quote) is still read whole. A
// field the catalogue export neutralised (an apostrophe before "=", "+", "-", "@", a tab or a
// carriage return) comes back without its apostrophe.
QStringList SplitImportCsvLine(QString line, QChar separator, const QString& quote);
// The text as a decimal number read by the shop's amount rule in a notation, in the form the
// rule stores it (uzvPrices.h: "12,50" as 12.50, "1.234,50" as 1234.50, "+5" as 5, "1e3" as
// 1000, "1,000" as 1000 in English and 1.000 in German); empty when it is not a number ("12
// EUR").
QString NormalizeDecimal(const QString& text, const TZvAmountNotation& notation);
// The notation in which a file writes its amounts, from the amounts it holds: a value with
// both marks, a mark written twice or a mark that cannot separate thousands ("12,50") tells
// which mark is the decimal one. When the file does not say (only values such as "1.000" or
// "7"), or says both, the user's notation.
TZvAmountNotation ImportAmountNotation(const QStringList& amounts, const TZvAmountNotation& user);
// The text as a decimal integer ("007" gives "7"); empty when it is not an integer.
QString NormalizeQuantity(const QString& text);
// The item summary of a description: whole up to 190 characters, else its first 190
// characters followed by "…"; never cut inside a surrogate pair.
QString ImportSummary(const QString& description);

// The settings key under which the column choice of a file is remembered: its full path with
// "%" and "=" percent-encoded, so that a settings line keeps its key whole.
QString ImportFileKey(const QString& path);
// The seven column positions (reference, name, price, description, picture, weight,
// quantity) as stored ("1,2,3,0,0,0,0") and back; a part that is no integer reads as 0.
QString JoinColumnChoice(const QList<int>& positions);
QList<int> SplitColumnChoice(const QString& stored);

// The field kinds of an XML mapping, by the codes of the kind list.
enum TZvImportField : int { ifName = 0, ifPrice, ifDescription, ifReference, ifImage, ifWeight, ifQuantity };

// The keys of an XML run: the product list's path from the document root and each field's
// path below a product (empty when not imported).
struct TZvXmlImportKeys {
  QString ListPath, Name, Price, Description, Reference, Image, Weight, Quantity;
};
// The keys that the mapped element paths (by field code; empty when not mapped) give: the
// product path is the leading segments the name and price paths share; false when the list
// path would be empty (the structure cannot be imported).
bool DeriveXmlImportKeys(const QStringList& pathsByField, TZvXmlImportKeys& keys);

// One product as read from a file.
struct TZvImportRecord {
  QString Name, Price, Description, Reference, Picture, Weight, Quantity;
};

// The CSV columns of the fields (-1: not imported), the separator and the quote.
struct TZvCsvImportColumns {
  int Ref = -1, Name = -1, Price = -1, Desc = -1, Image = -1, Weight = -1, Quantity = -1;
  QChar Separator = u',';
  QString Quote;
};

// One import run into a catalogue.
class TZvCatalogImport {
public:
  TZvCatalogImport(TZvTopic& target, TZvImportUpdate update, const QString& layout, const QString& fileFolder);
  ~TZvCatalogImport();
  TZvCatalogImport(const TZvCatalogImport&) = delete;
  TZvCatalogImport& operator=(const TZvCatalogImport&) = delete;

  // Picture downloads: the time-out for connecting and for a stalled answer, and the size cap.
  int DownloadTimeoutMs = 20000;
  qint64 DownloadMaxBytes = 20 * 1024 * 1024;
  // Called while a download runs on its thread (the wizard processes window messages).
  std::function<void()> WhileWaiting;

  // The notation the file's amounts are read in (ImportAmountNotation).
  TZvAmountNotation Notation = TZvAmountNotation::User();
  // The notation of a CSV file's price and weight columns (the first line left out when it
  // holds the column names), and of an XML file's products.
  static TZvAmountNotation CsvNotation(const QStringList& lines, const TZvCsvImportColumns& columns, bool skipFirst,
                                       const TZvAmountNotation& user);
  static TZvAmountNotation XmlNotation(const TXMLTag& document, const TZvXmlImportKeys& keys,
                                       const TZvAmountNotation& user);

  // One CSV line; true when it changed the catalogue. record numbers notes (1-based).
  bool ImportCsvLine(const QString& line, const TZvCsvImportColumns& columns, int record);
  // Product element number index below the element at keys.ListPath of the document.
  bool ImportXmlProduct(TXMLTag& document, int index, const TZvXmlImportKeys& keys, int record);
  // The common writer: the record with a resolved picture file (or none).
  bool ImportProduct(const TZvImportRecord& record, const QString& pictureFile);

  // The picture file a value names: a picture file inside the import file's folder, or a
  // downloaded copy of an http(s) picture (a temporary file removed when the run ends); empty
  // when none, with the reason added to the notes when the value was not empty.
  QString ResolvePicture(const QString& value, int record);

  // The lines and products refused for their price (empty, not a number, below zero, beyond
  // what the shop can charge), one line each: the line number and text, and why.
  QStringList Refused;
  // The one message that names them all; empty when none was refused.
  QString RefusedMessage() const;

  int Imported = 0; // records that changed the catalogue (new and updated)
  int Updated = 0;  // existing products changed
  int Ignored = 0;  // records that changed nothing
  // What was left out of the imported products (pictures skipped or not downloaded), one
  // line each.
  QStringList Notes;

private:
  // The item of a reference and its catalogue (Item_FindByShopRef's order), kept up to date
  // as items are added.
  TXMLTag* FindByRef(const QString& ref, TZvTopic*& owner);
  QString Download(const QString& url, const QString& extension, QString& error);

  TZvTopic& FTarget;
  TZvImportUpdate FUpdate;
  QString FLayout;
  QString FFolder;
  bool FIndexed = false;
  QHash<QString, QPair<TXMLTag*, TZvTopic*>> FByRef;
  QStringList FTempFiles;
};
