/*
 * Converts the shop's shipments between the site's XML tree and a TShipmentList, a copy the page
 * can edit freely. ReadShipments fills the list and remembers in each node's Source the element it
 * came from. SaveShipments compares those pointers with the elements now stored, updates the
 * matches in place, adds the rest, deletes what no node claimed and restores the list's order. It
 * also updates the list, so the same list can be saved again. Predefined files are parsed into a
 * temporary document and go through the same readers, but their nodes lose Source before that
 * document is gone.
 */
#include "uzvShipments.h"

#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QSet>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVNames.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"

namespace {

const QString kShipments = QStringLiteral("site.shopcart.shipments");
const QString kShipment = QStringLiteral("shipment");
const QString kZones = QStringLiteral("shipping_zones");
const QString kZone = QStringLiteral("shipping_zone");
const QString kUsed = QStringLiteral("used");
const QString kValues = QStringLiteral("values");
const QString kMax = QStringLiteral("max");
const QString kBeyond = QStringLiteral("unitvalue_beyong_max");
const QString kMin = QStringLiteral("min");
constexpr TShippingMeasure kMeasures[] = {TShippingMeasure::Amount, TShippingMeasure::Weight,
                                          TShippingMeasure::Quantity};

bool IsUsed(const TXMLTag* tag) { return tag->GetAttr(kUsed) == QLatin1String("yes"); }
QString UsedText(bool used) { return used ? QStringLiteral("yes") : QStringLiteral("no"); }

// The per-language value of the language being edited (its own element, else the bare key).
QString LocText(const TZvSite& site, const TXMLTag* element, const QString& key) {
  return site.ReadLocString(const_cast<TXMLTag*>(element), key, QString());
}

// The direct children of a node with a name (without regard to case), in order.
TXMLTags ChildrenNamed(const TXMLTag* parent, const QString& name) {
  TXMLTags tags;
  // A null parent gives an empty list, so callers can pass the result of FindTag without checking
  // it.
  if (!parent) return tags;
  for (TXMLTag* c : parent->Children())
    if (c->Name().compare(name, Qt::CaseInsensitive) == 0) tags << c;
  return tags;
}

// Reads the shipment's own fields only; ReadShipments adds the zones. The uid goes through
// StoredShipmentUID, so a stored shipment without one still gets a steady uid here, and a missing
// mode reads as "order".
TShipmentData ReadShipmentRecord(const TZvSite& site, const TXMLTag* s, bool langTexts) {
  TShipmentData d;
  d.sdUID = StoredShipmentUID(s);
  if (langTexts) d.sdMLNames = ReadLangTexts(site, s, QStringLiteral("name"), QString());
  d.sdName = LocText(site, s, QStringLiteral("name"));
  d.sdMode = s->ReadString(QStringLiteral("mode"), QStringLiteral("order"));
  d.sdIconFilename = s->ReadString(QStringLiteral("iconfilename"));
  d.sdWidget = s->ReadString(QStringLiteral("widget"));
  // A pick-up shipment stored without a customer code reads an empty code: the page then asks
  // for the shop's own code instead of carrying a made-up one.
  if (d.sdWidget == QLatin1String(kShipmentWidgetPickup)) d.sdMRCode = s->ReadString(QStringLiteral("mrcode"));
  d.sdNoReb = s->ReadBool(QStringLiteral("noreb"), false);
  return d;
}

// sdUID stays empty in a zone record, which is how CopyShipmentData knows not to draw a uid for
// it.
TShipmentData ReadZoneRecord(const TZvSite& site, const TXMLTag* z, bool langTexts) {
  TShipmentData d;
  if (langTexts) {
    d.sdMLNames = ReadLangTexts(site, z, QStringLiteral("zonename"), QString());
    d.sdMLDesc = ReadLangTexts(site, z, QStringLiteral("description"), QString());
  }
  d.sdName = LocText(site, z, QStringLiteral("zonename"));
  d.sdDesc = LocText(site, z, QStringLiteral("description"));
  d.sdZones = z->ReadString(QStringLiteral("zones"));
  d.sdTaxes = z->ReadString(QStringLiteral("taxes"));
  for (TShippingMeasure m : kMeasures) {
    // The four pointers lead into d itself, so the assignments below fill the record. A zone
    // without this table's element keeps the four texts empty.
    const TShippingTableRef t = ShippingTable(d, m);
    const TXMLTag* rates = z->FindTag(ShippingTableName(m));
    if (!rates) continue;
    *t.Values = rates->ReadString(kValues);
    *t.Max = rates->ReadString(kMax);
    *t.Beyond = rates->ReadString(kBeyond);
    *t.Min = rates->ReadString(kMin);
  }
  return d;
}

// Per-language value of the language being edited.
void WriteLoc(TZvSite& site, TXMLTag* element, const QString& key, const QString& value) {
  site.WriteLocString(element, key, value);
}

// The node is taken mutable only because ShippingTable hands out non-const pointers; nothing in it
// changes here.
void WriteZone(TZvSite& site, TXMLTag* z, TShipmentZoneNode& node, bool langTexts) {
  z->SetAttr(kUsed, UsedText(node.Checked));
  const TShipmentData& d = node.Data;
  // The tagged texts go first and the value of the language being edited after them, so that value
  // wins when both hold a text for the same language. The reverse order would put the older tagged
  // text back over the edit.
  if (langTexts) {
    WriteLangTexts(site, z, QStringLiteral("zonename"), d.sdMLNames);
    WriteLangTexts(site, z, QStringLiteral("description"), d.sdMLDesc);
  }
  WriteLoc(site, z, QStringLiteral("zonename"), d.sdName);
  WriteLoc(site, z, QStringLiteral("description"), d.sdDesc);
  z->WriteString(QStringLiteral("zones"), d.sdZones);
  z->WriteString(QStringLiteral("taxes"), d.sdTaxes);
  for (TShippingMeasure m : kMeasures) {
    const TShippingTableRef t = ShippingTable(node.Data, m);
    TXMLTag* rates = z->FindTag(ShippingTableName(m), true);
    rates->WriteString(kValues, *t.Values);
    rates->WriteString(kMax, *t.Max);
    rates->WriteString(kBeyond, *t.Beyond);
    // An empty minimum removes its element, whereas the other three texts are written even when
    // empty.
    if (t.Min->isEmpty())
      rates->DeleteTag(kMin);
    else
      rates->WriteString(kMin, *t.Min);
  }
}

// Changes the node as well as the element: a missing uid is filled in and each zone's Source is
// set to the element it was written to. The record's language texts follow the same order as in
// WriteZone.
void WriteShipment(TZvSite& site, TXMLTag* s, TShipmentNode& node, bool langTexts) {
  s->SetAttr(kUsed, UsedText(node.Checked));
  TShipmentData& d = node.Data;
  // The drawn uid stays in the record, so a second save of the same list writes the same uid
  // again.
  if (d.sdUID.isEmpty()) d.sdUID = NewShipmentUID();
  s->WriteString(QStringLiteral("uid"), d.sdUID);
  if (langTexts) WriteLangTexts(site, s, QStringLiteral("name"), d.sdMLNames);
  WriteLoc(site, s, QStringLiteral("name"), d.sdName);
  s->WriteString(QStringLiteral("mode"), d.sdMode);
  s->WriteString(QStringLiteral("iconfilename"), d.sdIconFilename);
  s->WriteString(QStringLiteral("widget"), d.sdWidget);
  // Changing the widget to one that is no pick-up selector removes the customer code stored
  // before.
  if (d.sdWidget.contains(QLatin1String(kShipmentWidgetPickup)))
    s->WriteString(QStringLiteral("mrcode"), d.sdMRCode);
  else
    s->DeleteTag(QStringLiteral("mrcode"));
  s->WriteBool(QStringLiteral("noreb"), d.sdNoReb);

  TXMLTag* zones = s->FindTag(kZones, true);
  // Taken before any zone is added, so the deletion below looks only at zones that were there at
  // the start.
  const TXMLTags stored = ChildrenNamed(zones, kZone);
  QSet<const TXMLTag*> kept;
  TXMLTags order;
  for (TShipmentZoneNode& zn : node.Zones) {
    TXMLTag* z = nullptr;
    // Source is compared as an address and never followed, so a pointer to a deleted element does
    // no harm. An element can be claimed once: when a zone was duplicated on the page and two
    // nodes share a Source, the first keeps the element and the second gets a new one.
    for (TXMLTag* candidate : stored)
      if (candidate == zn.Source && !kept.contains(candidate)) z = candidate;
    if (!z) z = zones->AddChild(kZone);
    kept.insert(z);
    order << z;
    WriteZone(site, z, zn, langTexts);
    zn.Source = z;
  }
  // Must wait until every node has been matched, since a later node may still claim an element
  // that the earlier ones left.
  for (TXMLTag* z : stored)
    if (!kept.contains(z)) delete z;
  // The list's order; elements of other names stay ahead of the zones.
  for (TXMLTag* z : order) z->SetParent(zones);
}

} // namespace

// The pointers are good only while the record stays where it is; a list that grows or is copied
// may move its records. A value outside the enum is treated as Amount, as in ShippingTableName, so
// fields and element name stay paired.
TShippingTableRef ShippingTable(TShipmentData& zone, TShippingMeasure measure) {
  switch (measure) {
  case TShippingMeasure::Weight:
    return {&zone.sdRatesW_values, &zone.sdRatesW_max, &zone.sdRatesW_unitvalue_beyong_max, &zone.sdRatesW_min};
  case TShippingMeasure::Quantity:
    return {&zone.sdRatesQ_values, &zone.sdRatesQ_max, &zone.sdRatesQ_unitvalue_beyong_max, &zone.sdRatesQ_min};
  case TShippingMeasure::Amount:
  default:
    return {&zone.sdRatesA_values, &zone.sdRatesA_max, &zone.sdRatesA_unitvalue_beyong_max, &zone.sdRatesA_min};
  }
}

QString ShippingTableName(TShippingMeasure measure) {
  switch (measure) {
  case TShippingMeasure::Weight: return QStringLiteral("ratesW");
  case TShippingMeasure::Quantity: return QStringLiteral("ratesQ");
  case TShippingMeasure::Amount:
  default: return QStringLiteral("ratesA");
  }
}

void ClearShipmentData(TShipmentData& data) { data = TShipmentData(); }

// An empty uid stays empty even with newUID, so a copied shipment that was never saved gets its
// uid when WriteShipment stores it.
void CopyShipmentData(const TShipmentData& source, TShipmentData& target, bool newUID) {
  target = source;
  if (newUID && !target.sdUID.isEmpty()) target.sdUID = NewShipmentUID();
}

// Does not check whether the uid is in use; LoadShipments draws again while it meets one that is
// taken.
QString NewShipmentUID() { return RandomAlphaNum(5); }

QString StoredShipmentUID(const TXMLTag* shipment) {
  const QString stored = shipment->ReadString(QStringLiteral("uid"));
  if (!stored.isEmpty()) return stored;
  // One table for the whole program, keyed by the element's address. The lock covers both the
  // lookup and the drawing, so two threads asking about the same element get the same uid. The
  // element itself is left alone until WriteShipment stores the uid.
  static QMutex lock;
  static QHash<const TXMLTag*, QString> made;
  const QMutexLocker locked(&lock);
  QString& id = made[shipment];
  if (id.isEmpty()) id = NewShipmentUID();
  return id;
}

TShipmentList ReadShipments(const TZvSite& site, const TXMLTag* shipments, bool langTexts) {
  TShipmentList list;
  for (const TXMLTag* s : ChildrenNamed(shipments, kShipment)) {
    TShipmentNode node;
    node.Checked = IsUsed(s);
    node.Data = ReadShipmentRecord(site, s, langTexts);
    node.Source = s;
    // A shipment without a zones element yields a node with no zones, because ChildrenNamed
    // accepts the null.
    for (const TXMLTag* z : ChildrenNamed(s->FindTag(kZones), kZone)) {
      TShipmentZoneNode zn;
      zn.Checked = IsUsed(z);
      zn.Data = ReadZoneRecord(site, z, langTexts);
      zn.Source = z;
      node.Zones << zn;
    }
    list << node;
  }
  return list;
}

// The empty suffix must stay at index 0, because WriteLangTexts takes that entry for the main
// language. Codes "de" and "fr" give "", "-de" and "-fr".
QStringList ShipmentLangSuffixes(const TZvSite& site) {
  QStringList codes;
  site.FillLanguageList(codes);
  QStringList suffixes{QString()};
  for (const QString& c : codes) suffixes << u'-' + c;
  return suffixes;
}

// Each language gets its pair of tags even when its value is empty, and a null element gives def
// for each of them. WriteLangTexts takes the text apart again by the same names.
QString ReadLangTexts(const TZvSite& site, const TXMLTag* element, const QString& key, const QString& def) {
  QString tagged;
  for (const QString& suffix : ShipmentLangSuffixes(site)) {
    const QString name = key + suffix;
    const QString value = element ? element->ReadString(name, def) : def;
    tagged += u'<' + name + u'>' + value + QStringLiteral("</") + name + u'>';
  }
  return tagged;
}

// Gives the bare key a fallback when the main language is empty. With name empty, name-de "Post"
// and name-fr "Poste", the bare name becomes "Post" while German is edited, and "Poste", the last
// one found, while the main language is edited.
void WriteLangTexts(const TZvSite& site, TXMLTag* element, const QString& key, const QString& tagged) {
  const QStringList suffixes = ShipmentLangSuffixes(site);
  bool mainEmpty = false;
  QString last, edited;
  for (int i = 0; i < suffixes.size(); ++i) {
    const QString name = key + suffixes.at(i);
    const QString value = TextBetween(tagged, u'<' + name + u'>', QStringLiteral("</") + name + u'>');
    if (i == 0) mainEmpty = value.isEmpty();
    if (!value.isEmpty()) {
      element->WriteString(name, value);
      last = value;
    } else {
      element->DeleteTag(name);
    }
    // Index 0 is left out so that the main language's own value is never taken as the sub-language
    // fallback.
    if (i > 0 && suffixes.at(i) == site.FML_LangISO639Ext) edited = value;
  }
  if (!mainEmpty) return;
  // When all languages are empty this puts the bare key back as an empty element, after the loop
  // has removed it.
  element->WriteString(key, edited.isEmpty() ? last : edited);
}

// Appends and never clears, so a caller that wants a fresh list must pass an empty one. Source
// survives only for the site's own shipments.
bool LoadShipments(const TZvSite& site, TShipmentList& list, const TXMLTag* doc) {
  const bool langTexts = site.GetSiteIsMultilingual();
  if (!doc) {
    const TXMLParser* data = site.XMLData();
    // A site without data or without stored shipments adds nothing and still counts as loaded.
    list += ReadShipments(site, data ? data->FindTag(kShipments) : nullptr, langTexts);
    return true;
  }
  const TXMLTag* shipments = doc->FindTag(QStringLiteral("shipments"));
  // Checked before the list is touched, so a refused document leaves it as it was.
  if (!shipments || ChildrenNamed(shipments, kShipment).isEmpty()) {
    AppServices().MessageBox(ZvTr("Predefined shipment format is invalid. Please reinstall Zarvo."),
                             TZvMsgKind::Error, mbOK, mbOK);
    return false;
  }
  TShipmentList added = ReadShipments(site, shipments, langTexts);
  QSet<QString> uids;
  // Collects the uids already in the list; each added one joins them below, so two shipments of
  // the same file cannot share a uid either.
  for (const TShipmentNode& n : list) uids.insert(n.Data.sdUID);
  for (TShipmentNode& n : added) {
    // The same file added twice gives two shipments of their own.
    while (uids.contains(n.Data.sdUID)) n.Data.sdUID = NewShipmentUID();
    uids.insert(n.Data.sdUID);
    // These pointers lead into the predefined document, which LoadPredefinedShipment destroys on
    // return. A site element could later sit at the same address and be taken for a match; null
    // makes SaveShipments add a new element.
    n.Source = nullptr;
    for (TShipmentZoneNode& z : n.Zones) z.Source = nullptr;
  }
  list += added;
  return true;
}

// A shipment counts once however many of its zones qualify, hence the break. Only the values texts
// are looked at; a table holding just a maximum or minimum does not count.
int CountUsableShipments(const TShipmentList& list) {
  int count = 0;
  for (const TShipmentNode& n : list) {
    if (!n.Checked) continue;
    for (const TShipmentZoneNode& z : n.Zones)
      if (z.Checked && (!z.Data.sdRatesA_values.isEmpty() || !z.Data.sdRatesQ_values.isEmpty() ||
                        !z.Data.sdRatesW_values.isEmpty())) {
        ++count;
        break;
      }
  }
  return count;
}

// The order matters: all refusals come before the first write, and the site is marked modified
// only after the list is stored. Without site data the result keeps its defaults, with Saved false
// and UnnamedShipment -1.
TShipmentsSaveResult SaveShipments(TZvSite& site, TShipmentList& list, const TShipmentsSaveOptions& options) {
  TShipmentsSaveResult result;
  TXMLParser* data = site.XMLData();
  if (!data) return result;
  // Outside a dialog an empty list takes the normal path instead, which deletes each stored
  // shipment but leaves the shipments element.
  if (options.AsDialog && list.isEmpty()) {
    data->DeleteTag(kShipments);
    site.SetUseShipments(false);
    result.Saved = true;
    return result;
  }
  // A name of spaces counts as empty. With three shipments and the second one blank,
  // UnnamedShipment is 1 and the loop stops at that first case.
  for (int i = 0; i < list.size(); ++i)
    if (list.at(i).Data.sdName.trimmed().isEmpty()) {
      result.UnnamedShipment = i;
      return result;
    }
  // Shipments that are not usable are stored all the same; this only decides whether the shop
  // offers any.
  result.Used = CountUsableShipments(list) > 0;
  site.SetUseShipments(result.Used);

  const bool langTexts = site.GetSiteIsMultilingual();
  TXMLTag* shipments = data->FindTag(kShipments, true);
  const TXMLTags stored = ChildrenNamed(shipments, kShipment);
  QSet<const TXMLTag*> kept;
  TXMLTags order;
  for (TShipmentNode& node : list) {
    TXMLTag* s = nullptr;
    // Same matching as for zones in WriteShipment: two nodes with one Source give one updated
    // element and one new one.
    for (TXMLTag* candidate : stored)
      if (candidate == node.Source && !kept.contains(candidate)) s = candidate;
    if (!s) {
      s = shipments->AddChild(kShipment);
      // A copied node keeps its zones' sources: they belong to the original.
      for (TShipmentZoneNode& z : node.Zones) z.Source = nullptr;
    }
    kept.insert(s);
    order << s;
    WriteShipment(site, s, node, langTexts);
    // Lets the next save of this list find the element and update it instead of adding another.
    node.Source = s;
  }
  for (TXMLTag* s : stored)
    if (!kept.contains(s)) delete s;
  // Setting the parent again moves each element behind the others. Stored A and B with the list B,
  // new C, A end up as B, C, A.
  for (TXMLTag* s : order) s->SetParent(shipments);

  // An absent option leaves the stored label alone, while an option holding an empty text is a
  // value and is written when it differs.
  if (options.PickupLabel && *options.PickupLabel != site.GetMondialRelayLabelPR())
    site.SetMondialRelayLabelPR(*options.PickupLabel);
  if (options.PickupNone && *options.PickupNone != site.GetMondialRelayNoPR())
    site.SetMondialRelayNoPR(*options.PickupNone);
  site.SetModified(true);
  site.CartFilesDirty();
  result.Saved = true;
  return result;
}

// With the files pickup-en.xml, pickup-fr.xml and post.xml, "FR" gives pickup-fr.xml and post.xml,
// and "it" gives pickup-en.xml and post.xml. Names are compared exactly against a lower-case
// language code.
QStringList PredefinedShipmentFiles(const QString& uiLangCode) {
  QStringList names;
  ListFiles(ShipmentsDir() + QStringLiteral("*.xml"), &names, faAnyFile & ~faDirectory, true, false, false);
  const QString own = QStringLiteral("pickup-") + uiLangCode.toLower() + QStringLiteral(".xml");
  const bool hasOwn = names.contains(own);
  QStringList used;
  for (const QString& name : names) {
    // Any other name that begins with "pickup" is dropped here, whatever follows the prefix.
    if (name.left(6) == QLatin1String("pickup")) {
      if (name == own || (!hasOwn && name == QLatin1String("pickup-en.xml"))) used << name;
      continue;
    }
    used << name;
  }
  return used;
}

namespace {
// The shipments document of a predefined file; false when it is missing or does not parse.
bool ReadPredefined(const QString& fileName, TXMLParser& doc) {
  const QString path = ShipmentsDir() + fileName;
  // The name is checked first, so a refused one never leads to a look at the disk.
  if (!IsValidFileName(fileName, true) || !QFileInfo(path).isFile()) return false;
  return doc.Parse(LoadTextFile(path, TDVEncoding::UTF8));
}
} // namespace

// Two shipments "A" and "B" in post.xml with the icon p.png give "post.xml|p.png|A + B". A file
// that parses but holds no shipment gives only "post.xml|", with a single bar, so a reader cannot
// count on three parts.
QString PredefinedShipmentEntry(const TZvSite& site, const QString& fileName) {
  TXMLParser doc;
  if (!ReadPredefined(fileName, doc)) return QString();
  const TXMLTags shipments = ChildrenNamed(std::as_const(doc).FindTag(QStringLiteral("shipments")), kShipment);
  QString entry = fileName + u'|';
  if (shipments.isEmpty()) return entry;
  entry += shipments.first()->ReadString(QStringLiteral("iconfilename")) + u'|';
  QStringList names;
  for (const TXMLTag* s : shipments) names << LocText(site, s, QStringLiteral("name"));
  return entry + names.join(QStringLiteral(" + "));
}

// The list gets copies of the texts, so doc may end with this call. An unreadable file returns
// false silently, while one without shipments shows the message of LoadShipments.
bool LoadPredefinedShipment(const TZvSite& site, TShipmentList& list, const QString& fileName) {
  TXMLParser doc;
  if (!ReadPredefined(fileName, doc)) return false;
  AppServices().BeginWaitCursor();
  // The result is kept in a variable so that the wait cursor also ends when loading fails.
  const bool loaded = LoadShipments(site, list, &doc);
  AppServices().EndWaitCursor();
  return loaded;
}
