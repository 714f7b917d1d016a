/*
 * Turns the products of the chosen catalogues into one CSV or XML text and saves it, with picture
 * copies beside it on request. Run resets its picture records, then has ReadProduct fill a record
 * of plain strings for each enabled item, and ProductCsvLine or ProductXmlBlock renders that
 * record by field code, so both formats share one reading. The free functions keep no state; a run
 * shares the taxes loaded by the constructor, the copied and taken picture names, and FError,
 * which Run tests after each product. The file is written last, so a failed picture copy ends the
 * run before the export file is touched.
 */
#include "uzvCatalogExport.h"
#include "sDVUtils.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVXML.h"
#include "uzvPageNames.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

// Size handed to BrickVal_GetPic unless the options ask for large pictures.
constexpr int kSmallPicture = 160;
constexpr int kLargePicture = 1024;

} // namespace

// The row order is the initial order of the CSV field list and differs from the numeric codes: the
// reference is the first row but has code 4. Look a row up by its Code, never by its index. The
// texts are only marked for translation here; ExportFieldHeader translates a header each time it
// is asked.
const QList<TZvExportFieldInfo>& ExportFieldTable() {
  static const QList<TZvExportFieldInfo> table = {
      {efReference, ZvTrNoop("Product reference"), ZvTrNoop("Reference")},
      {efName, ZvTrNoop("Product name"), ZvTrNoop("Name")},
      {efPrice, ZvTrNoop("Product price"), ZvTrNoop("Price")},
      {efTax, ZvTrNoop("Product tax"), ZvTrNoop("Taxes")},
      {efDescription, ZvTrNoop("Product description"), ZvTrNoop("Description")},
      {efImage, ZvTrNoop("Product image (URL)"), ZvTrNoop("Image")},
      {efWeight, ZvTrNoop("Product weight"), ZvTrNoop("Weight")},
      {efQuantity, ZvTrNoop("Product quantity"), ZvTrNoop("Quantity")},
      {efUrl, ZvTrNoop("Product web page (URL)"), ZvTrNoop("URL")},
  };
  return table;
}

QString ExportFieldHeader(int code) {
  for (const TZvExportFieldInfo& f : ExportFieldTable())
    if (f.Code == code) return ZvTr(f.Header);
  return {};
}

QList<TZvCsvField> DefaultCsvFields() {
  QList<TZvCsvField> fields;
  for (const TZvExportFieldInfo& f : ExportFieldTable()) fields.append({f.Code, true});
  return fields;
}

// Both writers fetch their values through this switch, so a new field needs a case here, or its
// cells and elements come out empty.
QString TZvExportRecord::Field(int code) const {
  switch (code) {
  case efName: return Name;
  case efPrice: return Price;
  case efTax: return Tax;
  case efDescription: return Description;
  case efReference: return Reference;
  case efImage: return Picture;
  case efWeight: return Weight;
  case efQuantity: return Quantity;
  case efUrl: return Url;
  default: return {};
  }
}

// This order is the order of the elements in the file and also the base of the numbers
// InvalidXmlTag returns, so moving a row changes both. The Designation tag carries the product
// name.
QList<QPair<QString, int>> TZvXmlTags::FieldTags() const {
  return {{Reference, efReference}, {Designation, efName},  {Price, efPrice},
          {Tax, efTax},             {Description, efDescription}, {ImageUrl, efImage},
          {Weight, efWeight},       {Quantity, efQuantity}, {ProductUrl, efUrl}};
}

// Letters and digits are judged by their Unicode class, so "é1" passes while "1é" fails on its
// first character. A colon fails as well, which keeps out a prefixed name such as "a:b".
bool IsXmlTagName(const QString& name) {
  if (name.isEmpty()) return false;
  const QChar first = name.front();
  if (!first.isLetter() && first != u'_') return false;
  for (const QChar c : name)
    if (!c.isLetterOrNumber() && c != u'_' && c != u'-' && c != u'.') return false;
  return true;
}

// Field index 0 (Reference) gives 2 and index 8 (ProductUrl) gives 10. An empty catalogue tag is
// refused because Run writes that tag without testing it, whereas ProductXmlBlock leaves out an
// empty product or field tag.
int InvalidXmlTag(const TZvXmlTags& tags) {
  if (!IsXmlTagName(tags.Catalog)) return 0;
  if (!tags.Product.isEmpty() && !IsXmlTagName(tags.Product)) return 1;
  const QList<QPair<QString, int>> fields = tags.FieldTags();
  for (int i = 0; i < fields.size(); ++i)
    if (!fields.at(i).first.isEmpty() && !IsXmlTagName(fields.at(i).first)) return i + 2;
  return -1;
}

// "=A1" becomes "'=A1", while "-5,50" matches the number pattern and passes unchanged. The pattern
// allows a minus sign only, so "+5" gets the apostrophe too.
QString NeutralCsvCell(const QString& value) {
  // A plain number, a negative one too, stays a number.
  static const QRegularExpression number(QStringLiteral("^-?[0-9]+([.,][0-9]+)?$"));
  if (value.isEmpty() || number.match(value).hasMatch()) return value;
  switch (value.front().unicode()) {
  case u'=':
  case u'+':
  case u'-':
  case u'@':
  case u'\t':
  case u'\r': return u'\'' + value;
  default: return value;
  }
}

// The order of the steps matters: the apostrophe goes in first so that it ends up inside the
// quotes, and inner quotes are doubled before the outer pair is added, which would otherwise be
// doubled with them. In the bare form with separator ";", a;b is written "a;b" and a value without
// special characters stays as it is.
QString CsvValue(const QString& value, const TZvCsvFormat& format) {
  QString cell = NeutralCsvCell(value);
  // A line break inside a value is kept in a quoted value, as CR LF, so that the line stays
  // one product for a spreadsheet.
  const bool lines = cell.contains(u'\n') || cell.contains(u'\r');
  if (lines) {
    // The CR LF pair stands first in the pattern so that it is matched whole; otherwise one
    // existing line break would be replaced twice and become two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    cell.replace(breaks, QStringLiteral("\r\n"));
  }
  // A value holding the separator or a quote is quoted in the bare form too: a spreadsheet
  // knows no backslash before a separator and would start a new cell after it.
  if (format.Quotes || lines || cell.contains(format.Sep()) || cell.contains(u'"'))
    return u'"' + cell.replace(u'"', QStringLiteral("\"\"")) + u'"';
  return cell;
}

namespace {

// The header and the product lines both pass through here, which keeps their columns aligned: same
// ticked fields, same order, same separator. valueOf turns a field code into its text. With
// nothing ticked the result is empty, and Run then writes no line.
template <class F>
QString JoinTicked(const QList<TZvCsvField>& fields, const TZvCsvFormat& format, F valueOf) {
  QStringList values;
  for (const TZvCsvField& f : fields)
    if (f.Checked) values << CsvValue(valueOf(f.Code), format);
  return values.join(format.Sep());
}

} // namespace

QString MakeCsvHeader(const QList<TZvCsvField>& fields, const TZvCsvFormat& format) {
  return JoinTicked(fields, format, [](int code) { return ExportFieldHeader(code); });
}

QString ProductCsvLine(const TZvExportRecord& product, const QList<TZvCsvField>& fields,
                       const TZvCsvFormat& format) {
  return JoinTicked(fields, format, [&](int code) { return product.Field(code); });
}

// Works on single UTF-16 units, so both halves of a surrogate pair pass through unchanged. Quotes
// are not replaced, so the result fits the content of an element but not an attribute value.
QString XmlCharData(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (const QChar c : value) {
    if (c == u'&') out += QStringLiteral("&amp;");
    else if (c == u'<') out += QStringLiteral("&lt;");
    else if (c == u'>') out += QStringLiteral("&gt;");
    else if (c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') continue;
    else if (c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) continue;
    else out += c;
  }
  return out;
}

// Without a product tag the field elements stand directly under the catalogue element. A field
// with an empty value still gets its element; only an empty tag name drops it. Tag names go in
// unescaped, so they have to pass InvalidXmlTag first.
QString ProductXmlBlock(const TZvExportRecord& product, const TZvXmlTags& tags) {
  QString out;
  const bool wrapped = !tags.Product.isEmpty();
  if (wrapped) out += QStringLiteral("\t<") + tags.Product + u'>' + kCrLf;
  for (const auto& [tag, code] : tags.FieldTags())
    if (!tag.isEmpty())
      out += QStringLiteral("\t\t<") + tag + u'>' + XmlCharData(product.Field(code)) + QStringLiteral("</") + tag +
             u'>' + kCrLf;
  if (wrapped) out += QStringLiteral("\t</") + tags.Product + u'>' + kCrLf;
  return out;
}

// Built from the inside out: the field lines first, then the product tag around them, then the
// catalogue tag around both. Each level is left out on its own when its tag is empty.
QString XmlTagsPreview(const TZvXmlTags& tags) {
  QString out;
  for (const auto& [tag, code] : tags.FieldTags())
    if (!tag.isEmpty()) out += QString(8, u' ') + u'<' + tag + QStringLiteral("></") + tag + u'>' + kCrLf;
  if (!tags.Product.isEmpty())
    out = QString(4, u' ') + u'<' + tags.Product + u'>' + kCrLf + out + QString(4, u' ') + QStringLiteral("</") +
          tags.Product + u'>' + kCrLf;
  if (!tags.Catalog.isEmpty())
    out = u'<' + tags.Catalog + u'>' + kCrLf + out + QStringLiteral("</") + tags.Catalog + u'>';
  return out;
}

// For the two lines "A=20" and "B=21" the result is "20"; later zones do not count.
QString TaxRateOfZones(const QString& zones) {
  const qsizetype eq = zones.indexOf(u'=');
  if (eq < 0) return {};
  qsizetype end = eq + 1;
  while (end < zones.size() && zones.at(end) != u'\r' && zones.at(end) != u'\n') ++end;
  return zones.mid(eq + 1, end - eq - 1).trimmed();
}

// With item taxes "a=0,b=1" the tax with UID "b" is taken; a rate of 20 gives "20" for a fixed
// amount and "20%" otherwise. The first "=1" entry decides. Item taxes that hold no such entry, or
// name a UID the site does not have, give an empty value and do not fall back to the automatically
// applied tax.
QString ProductTaxValue(const QString& itemTaxes, const QList<TTax>& siteTaxes) {
  // Points into siteTaxes, which is why the loops below run by reference; a copied loop variable
  // would leave it dangling.
  const TTax* tax = nullptr;
  if (itemTaxes.trimmed().isEmpty()) {
    for (const TTax& t : siteTaxes)
      if (t.TAutoApply) {
        tax = &t;
        break;
      }
  } else {
    QString uid;
    for (const QString& entry : itemTaxes.split(u','))
      if (entry.trimmed().endsWith(QLatin1String("=1"))) {
        uid = entry.trimmed().chopped(2).trimmed();
        break;
      }
    if (!uid.isEmpty())
      for (const TTax& t : siteTaxes)
        if (t.UID == uid) {
          tax = &t;
          break;
        }
  }
  if (!tax) return {};
  const QString rate = TaxRateOfZones(tax->TZones);
  if (rate.isEmpty()) return {};
  return tax->TType == TTaxType::ttFixed ? rate : rate + u'%';
}

QString ExportFileName(bool xml) { return xml ? QStringLiteral("PRODUCTS.XML") : QStringLiteral("PRODUCTS.CSV"); }

QString ExportSiteUrl(const TZvSite& site) {
  QString url = site.GetAbsoluteURL(false).trimmed();
  if (url.isEmpty()) return {};
  // Done before the test for the ending, so an address ending in a backslash does not get a second
  // slash.
  url.replace(u'\\', u'/');
  if (!url.endsWith(u'/')) url += u'/';
  return url;
}

QList<TZvTopic*> ExportableCatalogs(const TZvSite& site) {
  QList<TZvTopic*> list;
  if (!site.TopicList()) return list;
  for (TZvTopic* t : site.TopicList()->Topics())
    if (t->GetType() == QLatin1String("catalogue") && t->GetUsePrice()) list << t;
  return list;
}

// ------------------------------------------------------------------------------ the run

TZvCatalogExport::TZvCatalogExport(TZvSite& site, const TZvCatalogExportOptions& options)
    : FSite(site), FOptions(options), FTaxes(LoadTaxes(site)) {}

// A source already copied in this run gives its earlier name again, so products sharing a picture
// share one file. Names are compared in lower case for file systems that ignore case: after
// "a.jpg" from one folder, "A.JPG" from another becomes "A-2.JPG". Only names of this run count as
// taken, so a file left by an earlier export is replaced.
QString TZvCatalogExport::ExportPicture(const QString& source) {
  const QString key = QFileInfo(source).absoluteFilePath();
  if (const auto it = FCopied.constFind(key); it != FCopied.cend()) return *it;
  const QFileInfo info(source);
  const QString base = info.completeBaseName();
  // The suffix is the text after the last dot and the base name all before it, so "a.b.jpg"
  // becomes "a.b-2.jpg"; a name without a suffix gets no dot.
  const QString ext = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
  QString name = info.fileName();
  for (int n = 2; FTakenNames.contains(name.toLower()); ++n) name = base + u'-' + QString::number(n) + ext;
  const QString error = CopyFileReplacing(source, QDir(FOptions.Folder).filePath(name));
  if (!error.isEmpty()) {
    FError = error;
    return QDir::toNativeSeparators(source);
  }
  FTakenNames.insert(name.toLower(), true);
  FCopied.insert(key, name);
  return name;
}

// An item without a first brick value still gives a record: name, description and picture stay
// empty, and the shop values are read from the item itself.
TZvExportRecord TZvCatalogExport::ReadProduct(TZvTopic& topic, TXMLTag* item) {
  TZvExportRecord r;
  TXMLTag* bv = topic.Item_GetFirstBrickVal(item);
  auto text = [&](const QString& value) {
    return FOptions.LongDescription ? HtmlToText(value) : TZvTopic::TruncateDescription(value, true, true, false);
  };
  if (bv) {
    r.Name = text(FSite.ReadLocString(bv, QStringLiteral("title"), QString())).trimmed();
    r.Description = text(FSite.ReadLocString(bv, QStringLiteral("text"), QString())).trimmed();
  }
  r.Reference = item->ReadString(QStringLiteral("shopinfo.reference"));
  r.Price = item->ReadString(QStringLiteral("shopinfo.price"));
  r.Quantity = item->ReadString(QStringLiteral("shopinfo.quantity"));
  r.Weight = item->ReadString(QStringLiteral("shopinfo.shippingweight"));
  r.Tax = ProductTaxValue(item->ReadString(QStringLiteral("shopinfo.taxes")), FTaxes);
  if (bv) {
    const int size = FOptions.LargePictures ? kLargePicture : kSmallPicture;
    // An address is the site address plus the path from BrickVal_GetPic, while a copy needs a file
    // on disk. A path that is no file is written as it is, without setting FError.
    if (!FOptions.PictureFiles) {
      const QString path = topic.BrickVal_GetPic(bv, 0, size, true);
      if (!path.isEmpty()) r.Picture = FOptions.SiteUrl + path;
    } else {
      const QString path = topic.BrickVal_GetPic(bv, 0, size, false);
      if (!path.isEmpty())
        r.Picture = QFileInfo(path).isFile() ? ExportPicture(path) : QDir::toNativeSeparators(path);
    }
  }
  r.Url = FOptions.SiteUrl + GetPageFN(FSite, QStringLiteral("publish"), FSite.FML_LangISO639, TZvTopicRef::Of(&topic),
                                       TZvItemRef::Of(item));
  return r;
}

QString TZvCatalogExport::FilePath() const {
  return QDir(FOptions.Folder).filePath(ExportFileName(FOptions.Xml));
}

// Clearing the error and both picture maps lets one object run again without reusing names from an
// earlier run.
bool TZvCatalogExport::Run(const QList<TZvTopic*>& catalogs, const TProgress& progress) {
  FError.clear();
  FCopied.clear();
  FTakenNames.clear();
  QString text;
  if (FOptions.Xml) {
    text = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + kCrLf + u'<' + FOptions.Tags.Catalog + u'>' +
           kCrLf;
  } else if (FOptions.CsvHeader) {
    const QString header = MakeCsvHeader(FOptions.Fields, FOptions.Csv);
    if (!header.isEmpty()) text = header + kCrLf;
  }
  for (int a = 0; a < catalogs.size(); ++a) {
    TZvTopic* topic = catalogs.at(a);
    const TXMLTags items = topic->Item_GetEnabledItems();
    for (int n = 0; n < items.size(); ++n) {
      const TZvExportRecord record = ReadProduct(*topic, items.at(n));
      // ReadProduct returns a record even when a picture copy failed, so FError is the only sign
      // of it.
      if (!FError.isEmpty()) return false;
      if (FOptions.Xml) {
        text += ProductXmlBlock(record, FOptions.Tags);
      } else {
        const QString line = ProductCsvLine(record, FOptions.Fields, FOptions.Csv);
        // A line is empty when no field is ticked, or when the one ticked field is bare and has no
        // value; no blank line is written for it.
        if (!line.isEmpty()) text += line + kCrLf;
      }
      if (progress) progress(a + 1, int(catalogs.size()), n + 1, int(items.size()));
    }
    // Also reached for a catalogue without enabled items, so the progress moves past it.
    if (progress) progress(a + 1, int(catalogs.size()), 0, int(items.size()));
  }
  if (FOptions.Xml) text += QStringLiteral("</") + FOptions.Tags.Catalog + u'>' + kCrLf;
  // The last argument is true for CSV, which gets the byte-order mark that lets spreadsheets
  // recognise UTF-8.
  if (!SaveTextFileUTF8(FilePath(), text, !FOptions.Xml)) {
    FError = ZvTr("The file %1 could not be written.").arg(QDir::toNativeSeparators(FilePath()));
    return false;
  }
  return true;
}
