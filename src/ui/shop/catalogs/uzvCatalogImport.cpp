/*
 * Reads products from a CSV or XML exchange file and writes them into a catalogue, as new items or
 * as updates of items with the same reference. The free functions decode the text, guess its quote
 * and separator, split its lines and settle how numbers are written. ImportCsvLine and
 * ImportXmlProduct turn one line or element into a record of normalised strings, fetch its picture
 * and pass both to ImportProduct. The object keeps the reference index, the temporary files, the
 * counters and the messages across records. Notation has to be set before the first record, since
 * prices and weights are read with it.
 */
#include "uzvCatalogImport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QUrl>

#include <chrono>
#include <future>
#include <utility>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHttp.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvDirectories.h"
#include "uzvPrices.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

// Counted in whole characters, not in UTF-16 units; see ImportSummary.
constexpr int kSummaryLength = 190;

// The picture types a file may name.
bool IsPictureExtension(const QString& suffix) {
  static const QStringList kinds = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                    QStringLiteral("webp"), QStringLiteral("gif"), QStringLiteral("svg")};
  return kinds.contains(suffix.toLower());
}

bool IsWebAddress(const QString& value) {
  return value.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
         value.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

bool IsCatalogueWithCart(const TZvTopic& t) {
  return t.GetType() == QLatin1String("catalogue") && t.GetUseCart();
}

} // namespace

// The text is decoded once without a given encoding, and its own content then decides: without a
// byte-order mark, a mention of utf-8, as in an XML declaration, has the same bytes decoded again
// as UTF-8. A byte-order mark overrules such a mention. The name is looked for in all lower and
// all upper case only.
QString DecodeImportText(const QByteArray& bytes) {
  QString text = DecodeTextFile(bytes, TDVEncoding::None);
  const bool bom = bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
  if (!bom && text.contains(QLatin1String("utf-8"), Qt::CaseSensitive)) return DecodeTextFile(bytes, TDVEncoding::UTF8);
  if (!bom && text.contains(QLatin1String("UTF-8"), Qt::CaseSensitive)) return DecodeTextFile(bytes, TDVEncoding::UTF8);
  return text;
}

QStringList ImportTextLines(const QString& text) {
  // Splitting an empty string would give one empty line; an empty file has to give none.
  if (text.isEmpty()) return {};
  return text.split(kCrLf);
}

QString GuessImportQuote(const QString& text) {
  if (text.startsWith(u'"')) return QStringLiteral("\"");
  if (text.startsWith(u'\'')) return QStringLiteral("'");
  return {};
}

// Looks for the quote, separator, quote sequence between two fields, so a comma inside a value
// does not mislead it. With the double quote as quote character, a third line "a";"b" gives ";".
// Without a quote character or a third line the current choice stays.
QString GuessImportSeparator(const QStringList& lines, const QString& quote, const QString& current) {
  // The third line: the first may be a header, the second could be cut short.
  if (quote.isEmpty() || lines.size() < 3) return current;
  const QString& line = lines.at(2);
  if (line.contains(quote + u',' + quote)) return QStringLiteral(",");
  if (line.contains(quote + u';' + quote)) return QStringLiteral(";");
  return current;
}

namespace {

// Without a quote character: a field wholly in double quotes (inner ones doubled), as the
// catalogue export writes a value holding the separator, a quote or a line break (or every
// value, with its quotes option), taken off the line whole; false, with the line untouched, for
// any other field.
bool TakeDoubleQuotedField(QString& line, QChar separator, QString* field) {
  if (!line.startsWith(u'"')) return false;
  QString value;
  for (qsizetype i = 1; i < line.size(); ++i) {
    if (line.at(i) != u'"') {
      value += line.at(i);
      continue;
    }
    // Two quotes in a row stand for one quote inside the value; skipping the second keeps it from
    // being taken as the closing one.
    if (i + 1 < line.size() && line.at(i + 1) == u'"') {
      value += u'"';
      ++i;
      continue;
    }
    // Blanks after the closing quote are passed over. Other text before the next separator means
    // the quotes do not enclose the whole field, so the caller reads it as a bare field.
    qsizetype next = i + 1;
    while (next < line.size() && line.at(next) == u' ') ++next;
    if (next < line.size() && line.at(next) != separator) return false;
    *field = value;
    // An empty rest ends the loop in SplitImportCsvLine, so a separator at the very end of the
    // line adds no further field. Readers use fields.value(), which gives an empty string for a
    // column that is not there.
    line = next < line.size() ? TrimText(line.mid(next + 1)) : QString();
    return true;
  }
  return false;
}

} // namespace

// Fields are first taken off the line one by one, then corrected together, because whether quotes
// belong to a value is known only after the whole line is read. Without a quote character, the
// line "Big",12 gives "Big" with its quotes, since 12 is bare, while "Big","12" gives Big and 12.
// An empty line gives one field, as the loop runs at least once.
QStringList SplitImportCsvLine(QString line, QChar separator, const QString& quote) {
  QStringList fields;
  // Without a quote character, the fields in quotes that need none: on a line where some
  // field is bare, such a value was written by the older export as it stands ("Big", its
  // quotes part of it), not quoted by the export, which quotes every value or only those
  // holding the separator, a quote or a line break.
  QList<qsizetype> needless;
  bool allQuoted = true;
  do {
    QString field;
    const bool quoted = quote.isEmpty() && TakeDoubleQuotedField(line, separator, &field);
    if (quoted && !field.contains(separator) && !field.contains(u'"') && !field.contains(u'\r') &&
        !field.contains(u'\n'))
      needless << fields.size();
    allQuoted = allQuoted && quoted;
    if (!quoted) field = ExtractQuotedField(line, separator, quote);
    fields << field;
  } while (!line.isEmpty());
  // Every field was quoted, so the quotes are the file's form and belong to no value.
  if (allQuoted) needless.clear();
  for (qsizetype i = 0; i < fields.size(); ++i) {
    QString& field = fields[i];
    if (needless.contains(i)) {
      field = u'"' + field + u'"';
      continue;
    }
    // The apostrophe the export puts in front of a value a spreadsheet would run as a formula.
    if (field.size() >= 2 && field.front() == u'\'' && QStringView(u"=+-@\t\r").contains(field.at(1)))
      field.remove(0, 1);
  }
  return fields;
}

// The result is in the stored form of ReadAmount, or empty when the text is no amount.
// ImportProduct takes an empty weight as "leave the item's weight alone".
QString NormalizeDecimal(const QString& text, const TZvAmountNotation& notation) {
  const TZvAmount amount = ReadAmount(text, notation);
  return amount.Ok ? amount.Stored : QString();
}

// Gathers evidence from all amounts of a file, because one alone can be ambiguous. With both marks
// present the last one is the decimal mark, so "1.234,50" speaks for the comma; a mark that occurs
// twice separates thousands, so "1.234.567" speaks for the comma too. Amounts without a mark, or
// unreadable in the user's notation, say nothing.
TZvAmountNotation ImportAmountNotation(const QStringList& amounts, const TZvAmountNotation& user) {
  bool pointDecimal = false, commaDecimal = false;
  for (const QString& raw : amounts) {
    const QString t = raw.trimmed();
    const qsizetype dots = t.count(u'.'), commas = t.count(u',');
    if (dots + commas == 0 || !ReadAmount(t, user).Ok) continue;
    if (dots > 0 && commas > 0) {
      (t.lastIndexOf(u'.') > t.lastIndexOf(u',') ? pointDecimal : commaDecimal) = true;
    } else if (dots > 1 || commas > 1) {
      (dots > 1 ? commaDecimal : pointDecimal) = true;
    } else {
      // A lone mark reads the same in both notations unless it can separate thousands.
      const TZvAmountNotation point{u'.', u','}, comma{u',', u'.'};
      if (ReadAmount(t, point).Stored == ReadAmount(t, comma).Stored) (dots ? pointDecimal : commaDecimal) = true;
    }
  }
  // Equal flags mean no evidence at all or evidence for both notations; the user's own then
  // decides.
  if (pointDecimal == commaDecimal) return user;
  return pointDecimal ? TZvAmountNotation{u'.', u','} : TZvAmountNotation{u',', u'.'};
}

// "+5" gives "5" and "007" gives "7". Text with a fraction, such as "12.5", and numbers beyond the
// range of int give an empty string, which makes ImportProduct keep the stock it finds.
QString NormalizeQuantity(const QString& text) {
  static const QRegularExpression integer(QStringLiteral("^[+-]?\\d+$"));
  const QString s = text.trimmed();
  if (!integer.match(s).hasMatch()) return {};
  bool ok = false;
  const int value = s.toInt(&ok);
  return ok ? QString::number(value) : QString();
}

// Counts a surrogate pair as one character, so the cut never leaves half of one. A text of exactly
// 190 characters comes back unchanged; a longer one is cut there and gets an ellipsis. It works on
// plain text, and ImportProduct escapes the result afterwards, so no HTML entity can be cut in
// two.
QString ImportSummary(const QString& description) {
  qsizetype end = 0;
  for (int n = 0; n < kSummaryLength; ++n) {
    if (end >= description.size()) return description;
    end += (description.at(end).isHighSurrogate() && end + 1 < description.size() &&
            description.at(end + 1).isLowSurrogate())
               ? 2
               : 1;
  }
  if (end >= description.size()) return description;
  return description.left(end) + QChar(0x2026);
}

QString ImportFileKey(const QString& path) {
  QString key = path;
  // The percent sign has to be replaced first, or the one in "%3D" would be encoded again.
  // "a=b%.csv" becomes "a%3Db%25.csv".
  key.replace(u'%', QLatin1String("%25"));
  key.replace(u'=', QLatin1String("%3D"));
  return key;
}

QString JoinColumnChoice(const QList<int>& positions) {
  QStringList parts;
  for (int p : positions) parts << QString::number(p);
  return parts.join(u',');
}

// Gives exactly seven positions whatever is stored: missing or unreadable parts stay 0 and further
// ones are ignored. "2,x,5" gives 2, 0, 5, 0, 0, 0, 0.
QList<int> SplitColumnChoice(const QString& stored) {
  QList<int> positions(7, 0);
  const QStringList parts = stored.split(u',');
  for (int i = 0; i < 7 && i < parts.size(); ++i) {
    bool ok = false;
    const int v = parts.at(i).trimmed().toInt(&ok);
    if (ok) positions[i] = v;
  }
  return positions;
}

// Finds the product element as the deepest one that the name and price paths share. From
// "catalog.product.designation" and "catalog.product.price" come the list path "catalog" and the
// keys "designation" and "price". keys is reset first, so it is empty after a false result.
bool DeriveXmlImportKeys(const QStringList& pathsByField, TZvXmlImportKeys& keys) {
  keys = {};
  const QStringList name = pathsByField.value(ifName).split(u'.');
  const QStringList price = pathsByField.value(ifPrice).split(u'.');
  // Shared leading segments, each followed by a "." in both paths.
  QStringList product;
  for (qsizetype i = 0; i + 1 < name.size() && i + 1 < price.size(); ++i) {
    if (name.at(i).isEmpty() || name.at(i) != price.at(i)) break;
    product << name.at(i);
  }
  // One segment is needed for the product and at least one above it for the list that holds the
  // products.
  if (product.size() < 2) return false;
  const QString prefix = product.join(u'.') + u'.';
  keys.ListPath = QStringList(product.mid(0, product.size() - 1)).join(u'.');
  // A path outside the product element gives an empty key, and the readers take an empty key as a
  // field the file does not have.
  auto key = [&](int field) {
    const QString path = pathsByField.value(field);
    return path.startsWith(prefix) ? path.mid(prefix.size()) : QString();
  };
  keys.Name = key(ifName);
  keys.Price = key(ifPrice);
  keys.Description = key(ifDescription);
  keys.Reference = key(ifReference);
  keys.Image = key(ifImage);
  keys.Weight = key(ifWeight);
  keys.Quantity = key(ifQuantity);
  return true;
}

// ---- the run --------------------------------------------------------------------------------

TZvCatalogImport::TZvCatalogImport(TZvTopic& target, TZvImportUpdate update, const QString& layout,
                                   const QString& fileFolder)
    : FTarget(target), FUpdate(update), FLayout(layout), FFolder(fileFolder) {}

// Paths returned by Download stop being valid here, so the object has to live as long as they are
// in use.
TZvCatalogImport::~TZvCatalogImport() {
  for (const QString& f : std::as_const(FTempFiles)) QFile::remove(f);
}

// References are compared exactly, with case and blanks. The index is built once, at the first
// call, so ImportProduct has to enter each item it adds; otherwise a reference repeated in the
// file would create a second item. An unknown reference gives null for both the item and its
// owner.
TXMLTag* TZvCatalogImport::FindByRef(const QString& ref, TZvTopic*& owner) {
  // One pass over the catalogues instead of one per record: the target's items first, then
  // those of the site's other catalogues with a cart, the first item of a reference winning.
  if (!FIndexed) {
    FIndexed = true;
    auto add = [this](TZvTopic& t) {
      for (TXMLTag* item : t.Item_GetAllItems()) {
        const QString r = item->ReadString(QStringLiteral("shopinfo.reference"));
        if (!r.isEmpty() && !FByRef.contains(r)) FByRef.insert(r, {item, &t});
      }
    };
    add(FTarget);
    if (TZvSite* site = FTarget.ParentSite(); site && site->TopicList())
      for (TZvTopic* t : *site->TopicList())
        if (t != &FTarget && IsCatalogueWithCart(*t)) add(*t);
  }
  const auto found = FByRef.value(ref);
  owner = found.second;
  return found.first;
}

QString TZvCatalogImport::Download(const QString& url, const QString& extension, QString& error) {
  // The name the temporary file gets, with the picture's extension: "_dv....itmp.png".
  const QString temp = MakeTempFileName(QStringLiteral("_dv"));
  if (temp.isEmpty()) {
    error = ZvTr("no temporary file");
    return {};
  }
  // Both names are noted before anything can fail, so the destructor removes them after an
  // unsuccessful download as well.
  FTempFiles << temp;
  QString file = temp;
  // The dot of ".tmp" becomes an "i", so "_dv12.tmp" turns into "_dv12itmp.png" and the picture
  // extension is the only one left.
  if (file.endsWith(QLatin1String(".tmp"), Qt::CaseInsensitive)) file[file.size() - 4] = u'i';
  file += u'.' + extension;
  FTempFiles << file;
  // The whole exchange is bounded (a server that stalls or trickles), and so is the body.
  const int timeout = DownloadTimeoutMs;
  const qint64 cap = DownloadMaxBytes;
  // The request runs on a thread of its own while this one waits in steps of 20 milliseconds and
  // calls WhileWaiting, which can keep a window responsive. The lambda takes its values by copy
  // and touches no member of the object.
  std::future<TDVHttpAnswer> done = std::async(std::launch::async, [url, timeout, cap] {
    return HttpGetAnswer(url, timeout, timeout * 3, cap);
  });
  while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
    if (WhileWaiting) WhileWaiting();
  const TDVHttpAnswer answer = done.get();
  if (!answer.answered || answer.status != 200 || answer.body.isEmpty()) {
    error = answer.answered ? QStringLiteral("HTTP %1").arg(answer.status) : ZvTr("download failed");
    return {};
  }
  // The picture appears under its final name only once the whole body is written and committed; a
  // failed write leaves no partial file there.
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly) || out.write(answer.body) != answer.body.size() || !out.commit()) {
    error = ZvTr("download failed");
    return {};
  }
  return file;
}

// Gives the path of a local picture file, or an empty string. A refused picture adds a note but
// does not stop the product: ImportProduct then leaves the picture as it is.
QString TZvCatalogImport::ResolvePicture(const QString& raw, int record) {
  const QString value = raw.trimmed();
  if (value.isEmpty()) return {};
  auto skip = [&](const QString& why) {
    Notes << ZvTr("Product %1: picture \"%2\" not imported (%3)").arg(record).arg(value, why);
    return QString();
  };
  if (IsWebAddress(value)) {
    // Only the path of the address counts, so a query behind it does not hide the extension, which
    // also becomes that of the temporary file.
    const QString suffix = QFileInfo(QUrl(value).path()).suffix().toLower();
    if (!IsPictureExtension(suffix)) return skip(ZvTr("not a picture file"));
    QString error;
    const QString file = Download(value, suffix, error);
    return file.isEmpty() ? skip(error) : file;
  }
  if (value.contains(QLatin1String("://"))) return skip(ZvTr("not a web address"));
  QString path = value;
  // Has to come before the test for "..", which splits at forward slashes only; "..\a.jpg" would
  // otherwise pass as a single segment.
  path.replace(u'\\', u'/');
  if (path.split(u'/').contains(QStringLiteral(".."))) return skip(ZvTr("outside the folder of the file"));
  if (!IsPictureExtension(QFileInfo(path).suffix())) return skip(ZvTr("not a picture file"));
  const QString folder = QFileInfo(FFolder).canonicalFilePath();
  // Compares canonical paths, so symbolic links are resolved before the test, and a missing file,
  // whose canonical path is empty, fails it. The added slash keeps "/data/shop2/a.jpg" from
  // counting as inside "/data/shop".
  auto inside = [&](const QString& candidate) {
    const QString canonical = QFileInfo(candidate).canonicalFilePath();
    return !folder.isEmpty() && !canonical.isEmpty() && QFileInfo(canonical).isFile() &&
           canonical.startsWith(folder + u'/');
  };
  if (QDir::isAbsolutePath(path) && QFileInfo::exists(path))
    return inside(path) ? QFileInfo(path).canonicalFilePath() : skip(ZvTr("outside the folder of the file"));
  // Relative to the file's folder, also when written "./img/a.jpg" or "/img/a.jpg".
  QString relative = path;
  if (relative.startsWith(QLatin1String("./"))) relative.remove(0, 2);
  while (relative.startsWith(u'/')) relative.remove(0, 1);
  const QString candidate = QDir(FFolder).filePath(relative);
  if (inside(candidate)) return QFileInfo(candidate).canonicalFilePath();
  return skip(ZvTr("file not found"));
}

// Expects values that are already normalised. False means nothing was written: a required value is
// missing, the item could not be added, or the reference exists and existing items are to be
// skipped. A reference that occurs twice in the file is new the first time and existing the
// second.
bool TZvCatalogImport::ImportProduct(const TZvImportRecord& r, const QString& pictureFile) {
  if (r.Name.trimmed().isEmpty() || r.Price.isEmpty() || r.Reference.trimmed().isEmpty()) return false;
  TZvTopic* owner = nullptr;
  TXMLTag* item = FindByRef(r.Reference, owner);
  const bool isNew = !item;
  if (isNew) {
    item = FTarget.Item_Add(false, QStringLiteral("default"), QStringLiteral("default"), QStringLiteral("100.00"));
    if (!item) return false;
    owner = &FTarget;
    // Keeps the index in step with the catalogue, since it is not built again.
    FByRef.insert(r.Reference, {item, owner});
  } else {
    if (FUpdate == TZvImportUpdate::Skip) return false;
    // Updated items are counted here and once more in Imported by the calling method, so Updated
    // is a part of Imported and not an addition to it.
    ++Updated;
  }
  // Price and stock come first because they are all that a PriceStock update of an existing item
  // writes.
  item->WriteString(QStringLiteral("shopinfo.price"), r.Price);
  if (!r.Quantity.isEmpty()) item->WriteString(QStringLiteral("shopinfo.quantity"), r.Quantity);
  // The item found may belong to another catalogue of the site, which then has to be marked as
  // changed itself.
  if (owner != &FTarget) owner->SetModified(true);
  if (!isNew && FUpdate == TZvImportUpdate::PriceStock) return true;
  item->WriteString(QStringLiteral("shopinfo.reference"), r.Reference);
  if (!r.Weight.isEmpty()) item->WriteString(QStringLiteral("shopinfo.shippingweight"), r.Weight);
  // The file holds plain text; the site's pages hold markup.
  item->WriteString(QStringLiteral("shopinfo.summary"), ImportSummary(r.Description).toHtmlEscaped());
  TZvTopic& topic = *owner;
  if (TXMLTag* bv = topic.Item_GetFirstBrickVal(item)) {
    bv->WriteString(QStringLiteral("title"), r.Name.toHtmlEscaped());
    bv->WriteString(QStringLiteral("text"), r.Description.toHtmlEscaped());
    if (!pictureFile.isEmpty()) topic.BrickVal_SetPic(bv, 0, pictureFile);
    if (!FLayout.isEmpty()) bv->WriteString(QStringLiteral("design.layout"), FLayout);
  }
  return true;
}

namespace {

QString RefusalReason(TZvPriceRefusal refusal) {
  switch (refusal) {
  case TZvPriceRefusal::Empty: return ZvTr("no price");
  case TZvPriceRefusal::Negative: return ZvTr("the price is below zero");
  case TZvPriceRefusal::TooLarge: return ZvTr("the price is above the highest price the shop can charge");
  default: return ZvTr("the price is not a number");
  }
}

} // namespace

// Run over the whole file before the import, as a single line may not show the notation. A header
// line is left out, and a column below zero is one that was not chosen. The result is only
// returned; ImportCsvLine reads with the Notation member.
TZvAmountNotation TZvCatalogImport::CsvNotation(const QStringList& lines, const TZvCsvImportColumns& c, bool skipFirst,
                                                const TZvAmountNotation& user) {
  QStringList amounts;
  for (qsizetype i = skipFirst ? 1 : 0; i < lines.size(); ++i) {
    const QStringList fields = SplitImportCsvLine(lines.at(i), c.Separator, c.Quote);
    for (int column : {c.Price, c.Weight})
      if (column >= 0) amounts << fields.value(column);
  }
  return ImportAmountNotation(amounts, user);
}

// The XML counterpart of CsvNotation: it collects price and weight from every child of the list
// element. A list path that is not found gives no amounts, and so the user's notation.
TZvAmountNotation TZvCatalogImport::XmlNotation(const TXMLTag& document, const TZvXmlImportKeys& keys,
                                                const TZvAmountNotation& user) {
  QStringList amounts;
  if (const TXMLTag* list = document.FindTag(keys.ListPath))
    for (int i = 0; i < list->Count(); ++i)
      for (const QString& key : {keys.Price, keys.Weight})
        if (const TXMLTag* tag = key.isEmpty() ? nullptr : list->Child(i)->FindTag(key)) amounts << tag->AsString();
  return ImportAmountNotation(amounts, user);
}

QString TZvCatalogImport::RefusedMessage() const {
  if (Refused.isEmpty()) return {};
  return ZvTr("These products were not imported, their price was refused:") + u'\n' + Refused.join(u'\n');
}

// Each call raises exactly one of Imported and Ignored. A blank line, or one holding separators
// only, is counted as ignored but not listed among the refused prices.
bool TZvCatalogImport::ImportCsvLine(const QString& line, const TZvCsvImportColumns& c, int record) {
  const QStringList fields = SplitImportCsvLine(line, c.Separator, c.Quote);
  auto field = [&](int column) { return column >= 0 ? fields.value(column) : QString(); };
  TZvImportRecord r;
  r.Name = field(c.Name);
  const TZvPriceReading price = ReadPrice(field(c.Price), Notation);
  r.Price = price.Amount.Stored;
  // A line of the file that holds something, but no price the shop can charge, is named at
  // the end of the run.
  if (price.Refusal != TZvPriceRefusal::None && !line.trimmed().isEmpty() &&
      fields.join(QString()).trimmed().size() > 0)
    Refused << ZvTr("Line %1: %2 (%3)").arg(record).arg(line, RefusalReason(price.Refusal));
  r.Description = field(c.Desc);
  r.Reference = field(c.Ref);
  r.Weight = NormalizeDecimal(field(c.Weight), Notation);
  r.Quantity = NormalizeQuantity(field(c.Quantity));
  // No picture is fetched for a record that cannot be imported.
  const bool ok = !r.Name.trimmed().isEmpty() && !r.Price.isEmpty() && !r.Reference.trimmed().isEmpty() &&
                  ImportProduct(r, ResolvePicture(field(c.Image), record));
  // ImportProduct may still have returned false, for instance for an existing item that is to be
  // skipped; that counts as ignored too.
  ok ? ++Imported : ++Ignored;
  return ok;
}

// index selects the child of the list element, and record is only the number shown in messages. An
// index out of range or a missing list counts as an ignored product.
bool TZvCatalogImport::ImportXmlProduct(TXMLTag& document, int index, const TZvXmlImportKeys& keys, int record) {
  bool ok = false;
  const TXMLTag* list = static_cast<const TXMLTag&>(document).FindTag(keys.ListPath);
  if (list && index >= 0 && index < list->Count()) {
    const TXMLTag* product = list->Child(index);
    auto read = [&](const QString& key) {
      if (key.isEmpty()) return QString();
      const TXMLTag* tag = product->FindTag(key);
      return tag ? tag->AsString() : QString();
    };
    TZvImportRecord r;
    r.Name = read(keys.Name);
    const QString priceText = read(keys.Price);
    const TZvPriceReading price = ReadPrice(priceText, Notation);
    r.Price = price.Amount.Stored;
    // Name, price text and reason go in through calls of arg() with several arguments, which
    // replace their markers in one pass; a "%2" inside a product name is therefore not filled in
    // by the text that follows it.
    if (price.Refusal != TZvPriceRefusal::None)
      Refused << ZvTr("Product %1: %2 (%3)")
                     .arg(record)
                     .arg(QStringLiteral("%1 \"%2\"").arg(r.Name.trimmed(), priceText), RefusalReason(price.Refusal));
    r.Reference = read(keys.Reference);
    // The remaining values are read only once the three required ones are there, so no picture is
    // downloaded for a product that would be refused anyway.
    if (!r.Name.trimmed().isEmpty() && !r.Price.isEmpty() && !r.Reference.trimmed().isEmpty()) {
      r.Description = read(keys.Description);
      r.Weight = NormalizeDecimal(read(keys.Weight), Notation);
      r.Quantity = NormalizeQuantity(read(keys.Quantity));
      ok = ImportProduct(r, ResolvePicture(read(keys.Image), record));
    }
  }
  ok ? ++Imported : ++Ignored;
  return ok;
}
