/*
 * Works out what a product page stores and shows, from typed numbers, references and taxes to
 * download copies and copied product data, and builds the jQuery snippets that update the preview.
 * The functions hold no changing state between calls and work on what they are passed;
 * StoreDownloadFile and CopyProductInfo also write to the XML items given to them. The tax
 * functions share one entry format, taken apart by ParseTaxEntry, and a list of flags that must be
 * in the same order as the entries. Text placed in a script goes through JS first.
 */
#include "uzvProductRules.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QSaveFile>

#include "sDVNames.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvEditorCleanup.h"
#include "uzvPreviewBridge.h"
#include "uzvPrices.h"
#include "uzvSite.h"

namespace {

// The C locale makes "." the decimal mark whatever the user's settings are.
bool IsNumber(const QString& text) {
  bool ok = false;
  QLocale::c().toDouble(text, &ok);
  return ok;
}

QString JS(const QString& text) { return PreviewJSString(text); }

} // namespace

// Returns the character to enter, or a null QChar to drop the key. With "," as the locale's mark,
// "," typed after "12" comes back as ".", while in "1.5" it is dropped.
QChar ProductNumberKey(const QString& text, int caret, QChar key, QChar localeDecimal) {
  if (key == u'\b' || (key >= u'0' && key <= u'9')) return key;
  if (key == u'-') return !text.contains(u'-') && caret == 0 ? key : QChar();
  // The decimal key enters "." once, whatever the locale writes.
  if (key == u'.' || key == localeDecimal) return text.contains(u'.') ? QChar() : QChar(u'.');
  return {};
}

// The ranges are plain ASCII on purpose: QChar::isLetter would also accept accented letters.
bool IsReferenceChar(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'-' || u == u'_';
}

// Drops the other characters without a substitute, so "AB 12/3" becomes "AB123".
QString CleanReference(const QString& text) {
  QString r;
  for (QChar c : text)
    if (IsReferenceChar(c)) r += c;
  return r;
}

// The length is measured without outer spaces, but an accepted text is returned with them.
QString ReferenceOnExit(const QString& text, const QString& before) { return text.trimmed().size() < 3 ? before : text; }

// Unlike ReferenceOnExit, a text under three characters gives an empty result here, and a longer
// one is returned trimmed.
QString CartReference(const QString& text) {
  const QString t = text.trimmed();
  return t.size() < 3 ? QString() : t;
}

// A text that is not a whole number counts as 0, and the result stops at 0: "3" with step -5 gives
// "0", an empty text with step 1 gives "1".
QString QuantityAfterArrow(const QString& text, int step) {
  bool ok = false;
  qint64 v = text.trimmed().toLongLong(&ok);
  if (!ok) v = 0;
  return QString::number(qMax<qint64>(0, v + step));
}

// Only the first line of a multi-line text counts, and the "\r" of a Windows line end is removed
// before the number check. An empty or unreadable line gives an empty string.
QString StoredShippingWeight(const QString& typed) {
  const QString first = typed.section(u'\n', 0, 0).remove(u'\r').trimmed();
  return first.isEmpty() || !IsNumber(first) ? QString() : TrimLeadingZeros(first);
}

// An unreadable amount counts as 0, so sums built on it can go on.
double PriceValue(const QString& stored) {
  const TZvAmount price = ReadStoredAmount(stored);
  return price.Ok ? price.Value : 0;
}

// ---- taxes ----

TZvTaxEntry ParseTaxEntry(const QString& entry) {
  // An entry such as "7=1/20%#VAT" gives Uid "7", Automatic true, Rate true, Value 20 and Name
  // "VAT". A missing separator leaves its part empty, false or 0.
  TZvTaxEntry t;
  const qsizetype eq = entry.indexOf(u'=');
  const qsizetype slash = entry.indexOf(u'/');
  const qsizetype hash = entry.indexOf(u'#', qMax<qsizetype>(slash, 0));
  t.Uid = entry.left(eq < 0 ? 0 : eq);
  t.Automatic = eq >= 0 && entry.mid(eq + 1, 1) == QLatin1String("1");
  QString value = slash < 0 ? QString() : entry.mid(slash + 1, hash < 0 ? -1 : hash - slash - 1);
  t.Rate = value.contains(u'%');
  // The percent sign has to go before the rest is read as an amount; Rate has already recorded it.
  value.remove(u'%');
  t.Value = PriceValue(value);
  t.Name = hash < 0 ? QString() : entry.mid(hash + 1);
  return t;
}

QList<bool> TaxesSelectedFromStored(const QStringList& entries, const QString& stored) {
  // Commas on both sides make each match cover a whole item: ",1=1," is not found in ",11=1,".
  const QString d = u',' + stored + u',';
  QList<bool> selected;
  for (const QString& e : entries) {
    const TZvTaxEntry t = ParseTaxEntry(e);
    // Only departures from the default are stored: an automatic tax is on unless "=0" is listed,
    // another one is off unless "=1" is.
    if (t.Automatic)
      selected << !d.contains(u',' + t.Uid + QStringLiteral("=0,"));
    else
      selected << d.contains(u',' + t.Uid + QStringLiteral("=1,"));
  }
  return selected;
}

// The inverse of TaxesSelectedFromStored. With automatic tax 3 and ordinary tax 5 both on, the
// result is "5=1"; turning 3 off gives "3=0,5=1". An entry with no flag counts as not selected.
QString StoredTaxes(const QStringList& entries, const QList<bool>& selected) {
  QStringList parts;
  for (int i = 0; i < entries.size(); ++i) {
    const TZvTaxEntry t = ParseTaxEntry(entries[i]);
    const bool on = i < selected.size() && selected[i];
    if (on && !t.Automatic) parts << t.Uid + QStringLiteral("=1");
    if (!on && t.Automatic) parts << t.Uid + QStringLiteral("=0");
  }
  return parts.join(u',');
}

QString SelectedTaxNames(const QStringList& entries, const QList<bool>& selected) {
  QStringList names;
  for (int i = 0; i < entries.size() && i < selected.size(); ++i)
    if (selected[i]) names << ParseTaxEntry(entries[i]).Name;
  return names.join(QStringLiteral(", ")).trimmed();
}

// Percentages and fixed amounts are summed apart because TaxAmount applies them differently. Rates
// add up and do not compound: 20% and 5% give 25.
TZvTaxSums SelectedTaxSums(const QStringList& entries, const QList<bool>& selected) {
  TZvTaxSums s;
  for (int i = 0; i < entries.size() && i < selected.size(); ++i) {
    if (!selected[i]) continue;
    const TZvTaxEntry t = ParseTaxEntry(entries[i]);
    (t.Rate ? s.Rate : s.Fixed) += t.Value;
  }
  return s;
}

double TaxAmount(double price, const TZvTaxSums& sums, bool pricesIncludeTaxes) {
  // With taxes included, the tax is taken out of the price: 120 at 20% gives 120 - 120 / 1.2 = 20.
  // Otherwise it is worked out on top: 100 at 20% gives 20. Fixed amounts are added in full either
  // way.
  if (pricesIncludeTaxes) return price - price / ((sums.Rate + 100) / 100) + sums.Fixed;
  return price * sums.Rate / 100 + sums.Fixed;
}

// ---- download files ----

std::optional<TZvDownloadNames> DownloadFileNames(const QString& fileName, const QString& productId) {
  const QString name = QFileInfo(fileName).fileName();
  const qsizetype dot = name.lastIndexOf(u'.');
  // A name without an extension, or one ending in a dot, is refused, since both results are built
  // around the extension.
  if (dot < 0 || dot == name.size() - 1) return std::nullopt;
  const QString ext = name.mid(dot);
  const QString base = name.left(dot);
  TZvDownloadNames n;
  // For "Manual.PDF" and product id 42 the name passed on is "manual.42.pdf", so equal file names
  // of two products start from different texts.
  n.Dst = MakeWebFileName((base + u'.' + productId + ext).toLower(), QString(), false, false, false);
  // The customer's name: the copy's name less ".<id><ext>", then the extension as typed.
  const QString tail = (u'.' + productId + ext).toLower();
  // The tail can only be cut off if MakeWebFileName left it intact; otherwise the name is made
  // again from the base alone. The extension is added unchanged, so ".PDF" keeps its capitals.
  n.FileName = (n.Dst.endsWith(tail) ? n.Dst.left(n.Dst.size() - tail.size())
                                     : MakeWebFileName(base.toLower(), QString(), false, false, false)) +
               ext;
  return n;
}

// The item is written only after the copy has been committed, so a failure leaves its download
// entry as it was. QSaveFile writes to a temporary file, and a file already at the destination is
// replaced only on commit.
bool StoreDownloadFile(const QString& downloadsDir, const QString& file, TXMLTag* item, const QString& productId) {
  if (!item) return false;
  const auto names = DownloadFileNames(file, productId);
  if (!names) return false;
  if (!QDir().mkpath(downloadsDir)) return false;
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QSaveFile out(QDir(downloadsDir).filePath(names->Dst));
  if (!out.open(QIODevice::WriteOnly)) return false;
  while (!in.atEnd()) {
    // Reading 1 MiB at a time keeps memory use bounded for large files. A read error or a short
    // write cancels the copy.
    const QByteArray chunk = in.read(1 << 20);
    if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
      out.cancelWriting();
      return false;
    }
    if (out.write(chunk) != chunk.size()) {
      out.cancelWriting();
      return false;
    }
  }
  if (!out.commit()) return false;
  TXMLTag* dl = item->FindTag(QStringLiteral("shopinfo.dlfile"), true);
  dl->WriteString(QStringLiteral("src"), QFileInfo(file).absoluteFilePath());
  dl->WriteString(QStringLiteral("dst"), names->Dst);
  dl->WriteString(QStringLiteral("filename"), names->FileName);
  return true;
}

// ---- lists ----

QStringList QteMaxEntries(const QString& noLimit) {
  // Row 0 is the no-limit text, which StoredQteMax recognises by its index and not its wording, so
  // it has to stay first. The steps widen as the numbers grow.
  QStringList l{noLimit};
  for (int i = 1; i <= 20; ++i) l << QString::number(i);
  for (int i = 25; i <= 100; i += 5) l << QString::number(i);
  for (int i = 110; i <= 200; i += 10) l << QString::number(i);
  for (int i = 250; i <= 500; i += 50) l << QString::number(i);
  for (int i = 600; i <= 1000; i += 100) l << QString::number(i);
  for (int i = 1500; i <= 5000; i += 500) l << QString::number(i);
  return l;
}

// An index of -1, meaning no row, is also stored as "-1".
QString StoredQteMax(int index, const QString& text) { return index <= 0 ? QStringLiteral("-1") : text; }

QStringList CartWidthEntries() {
  return {QStringLiteral("xlarge=2"), QStringLiteral("large=1.5"), QStringLiteral("auto=1"),
          QStringLiteral("medium=0.6"), QStringLiteral("small=0.4"), QStringLiteral("xsmall=0.2")};
}

// StockStatusIndex returns positions in this list, so reordering it changes the index of each
// moved status.
const QList<TZvStockStatusDef>& StockStatusDefs() {
  static const QList<TZvStockStatusDef> defs{{"7days", "stock.out1.svg"},
                                             {"7to15days", "stock.out2.svg"},
                                             {"15daysmore", "stock.out3.svg"},
                                             {"unknowndelay", "stock.out4.svg"},
                                             {"outofstock", "stock.outdef.svg"}};
  return defs;
}

// The comparison is exact and case-sensitive; an unknown name gives -1.
int StockStatusIndex(const QString& name) {
  const auto& defs = StockStatusDefs();
  for (int i = 0; i < defs.size(); ++i)
    if (name == QLatin1String(defs[i].Name)) return i;
  return -1;
}

QString StockStatusPictureFile(const QString& shopTemplatesDir, const QString& name) {
  const int i = StockStatusIndex(name);
  if (i < 0) return {};
  const QString icon = QDir(shopTemplatesDir).filePath(QString::fromLatin1(StockStatusDefs()[i].Icon));
  // Cutting at the last dot swaps only the extension: "stock.out1.svg" becomes "stock.out1.png".
  // The PNG is preferred, the SVG is the fallback, and the result is empty if neither exists.
  const QString png = icon.left(icon.lastIndexOf(u'.')) + QStringLiteral(".png");
  if (QFileInfo::exists(png)) return png;
  return QFileInfo::exists(icon) ? icon : QString();
}

QStringList ProductShipmentEntries(TZvSite& site) {
  QStringList entries;
  const TXMLTag* shipments = site.XMLData()->FindTag(QStringLiteral("site.shopcart.shipments"));
  if (!shipments) return entries;
  for (TXMLTag* s : shipments->FindTags(QStringLiteral("shipment"))) {
    // A shipment without a mode reads as "order" and is therefore left out.
    if (s->ReadString(QStringLiteral("mode"), QStringLiteral("order")) != QLatin1String("prod")) continue;
    entries << s->ReadString(QStringLiteral("uid"), QStringLiteral("#ERR_UID#")) + u'=' +
                   site.ReadLocString(s, QStringLiteral("name"), QString());
  }
  return entries;
}

// ---- copying product information ----

namespace {

// CopyProductInfo asks this first, so a source without category definitions does not overwrite
// those of the targets.
bool HasCategories(TXMLTag* item) {
  const TXMLTag* defs = item->FindTag(QStringLiteral("shopinfo.subitems_defs"));
  return defs && !defs->FindTags(QStringLiteral("subitem_def")).isEmpty();
}

// Replaces the element at path below target by a copy of the source's.
void CopyElement(TXMLTag* source, TXMLTag* target, const QString& path) {
  QString xml;
  source->FindTag(path, true)->GenerateXML(xml);
  target->FindTag(path, true)->ParseXML(xml);
}

} // namespace

int CopyProductInfo(TXMLTag* source, const QList<TZvProductCopyTarget>& targets, const TZvProductCopyChoice& choice) {
  if (!source) return 0;
  // If the source has no categories and nothing else was chosen, the function ends before touching
  // a target.
  const bool categories = choice.Categories && HasCategories(source);
  if (!categories && !choice.Prices && !choice.Shipping) return 0;
  int changed = 0;
  for (const TZvProductCopyTarget& t : targets) {
    // The source may be among the targets and is skipped; AllProducts overrides the check marks.
    if (!t.Item || t.Item == source || !(choice.AllProducts || t.Checked)) continue;
    if (categories) {
      CopyElement(source, t.Item, QStringLiteral("shopinfo.subitems_defs"));
      CopyElement(source, t.Item, QStringLiteral("shopinfo.subitems"));
    }
    if (choice.Prices) {
      // A price missing in the source is written as "0.00", so the target does not keep its old
      // one.
      t.Item->WriteString(QStringLiteral("shopinfo.price"), source->ReadString(QStringLiteral("shopinfo.price"), QStringLiteral("0.00")));
      t.Item->WriteString(QStringLiteral("shopinfo.strikedprice"), source->ReadString(QStringLiteral("shopinfo.strikedprice")));
    }
    if (choice.Shipping)
      t.Item->WriteString(QStringLiteral("shopinfo.shippingweight"),
                          source->ReadString(QStringLiteral("shopinfo.shippingweight"), QStringLiteral("0.00")));
    // Counts the products written to, even where the copied values equal the old ones.
    ++changed;
  }
  return changed;
}

// ---- preview scripts ----

QString CartScript(const TZvCartScriptValues& v) {
  // The first five arguments are fixed by position. A file product sends "-1" in place of the
  // quantity and no stock argument; otherwise stock entries 0 to 4 are sent as 2 to 6, and other
  // values leave the argument out.
  QStringList args{JS(QStringLiteral("cd")), JS(v.ProductId), JS(v.Price), JS(v.StrikedPrice), JS(CartReference(v.Reference))};
  if (v.File) {
    args << JS(QStringLiteral("-1"));
  } else {
    args << JS(v.Quantity);
    if (v.StockEntry >= 0 && v.StockEntry <= 4) args << QString::number(v.StockEntry + 2);
  }
  return QStringLiteral("dosc(") + args.join(u',') + QStringLiteral(");");
}

QString PriceAlignScript(const QString& productId, int entry, const QString& badgeMuid) {
  // The opposite class is removed before the new one is added, so the element never keeps both; an
  // entry other than 1 or 2 removes both.
  QString s = QStringLiteral("$(") + JS(u'#' + productId) + QStringLiteral(").");
  if (entry == 1)
    s += QStringLiteral("removeClass(\"float-r\").addClass(\"float-l\");");
  else if (entry == 2)
    s += QStringLiteral("removeClass(\"float-l\").addClass(\"float-r\");");
  else
    s += QStringLiteral("removeClass(\"float-r float-l\");");
  // The badge takes the class "zv-badge-tr" for entry 1 and "zv-badge-tl" for the others, again
  // dropping the opposite one.
  if (!badgeMuid.isEmpty()) {
    s += QStringLiteral("$(") + JS(u'#' + MakeClassName(badgeMuid, QStringLiteral("bdgi-"))) + u')';
    s += entry == 1 ? QStringLiteral(".removeClass(\"zv-badge-tl\").addClass(\"zv-badge-tr\");")
                    : QStringLiteral(".removeClass(\"zv-badge-tr\").addClass(\"zv-badge-tl\");");
  }
  return s;
}

QString ReferenceScript(const QString& productId, const QString& reference) {
  return QStringLiteral("$(") + JS(QStringLiteral("#pref") + productId) + QStringLiteral(").html(") + JS(reference) +
         QStringLiteral(");");
}

QString ProductMessageLabelScript(const QString& productId, const QString& label) {
  // One label goes to two elements: as the content of "#pmsglbl" plus the id and as the
  // placeholder of "#pmsg" plus the id.
  return QStringLiteral("$(") + JS(QStringLiteral("#pmsglbl") + productId) + QStringLiteral(").html(") + JS(label) +
         QStringLiteral(");$(") + JS(QStringLiteral("#pmsg") + productId) + QStringLiteral(").attr(\"placeholder\",") +
         JS(label) + QStringLiteral(");");
}

QString ProductMessageValueScript(const QString& productId, const QString& value) {
  // This sets the value of the same "#pmsg" element, which leaves the placeholder set by
  // ProductMessageLabelScript in place.
  return QStringLiteral("$(") + JS(QStringLiteral("#pmsg") + productId) + QStringLiteral(").val(") + JS(value) +
         QStringLiteral(");");
}
