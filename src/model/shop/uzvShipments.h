// The shop's shipments as the site stores them (site.shopcart.shipments): shipment modes, each
// with its delivery zones and, per zone, three price tables (by order amount, weight and number
// of items). One reading serves the shipments page, the shop's delivery script and the server's
// price list; the page writes its list back in place.
//
// Stored form of one shipment (element texts, booleans "1"/"0"):
//   <shipment used="yes|no"> uid, name (per language: name, name-de, ...), mode ("order" or
//   "prod"), iconfilename, widget, mrcode (only with a pick-up widget), noreb,
//   shipping_zones > shipping_zone used="yes|no" > zonename, description (per language),
//   zones ("FR;BE;USCA"), taxes (tax uids joined by ","), ratesA, ratesW, ratesQ, each with
//   values ("100:0/50:4.5/0:9.9", highest limit first), max, unitvalue_beyong_max and min.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class TXMLTag;
class TZvSite;

// The carrier widget the shop knows: the parcel pick-up point selector.
inline constexpr const char* kShipmentWidgetPickup = "WID_MONDIALRELAY";

// One record of the shipments list: a shipment (sdUID set) or one of its zones (sdUID empty).
struct TShipmentData {
  QString sdUID;
  QString sdName;     // name (shipment) or zonename (zone) in the language being edited
  QString sdMLNames;  // all languages of that key as a tagged language text; empty on one language
  QString sdDesc;     // zone: description in the language being edited
  QString sdMLDesc;   // zone: all languages of description
  QString sdMode;
  QString sdIconFilename;
  QString sdWidget;
  QString sdMRCode;
  QString sdZones;
  QString sdTaxes;
  bool sdNoReb = false;
  QString sdRatesA_min, sdRatesW_min, sdRatesQ_min;
  QString sdRatesA_values, sdRatesA_max, sdRatesA_unitvalue_beyong_max;
  QString sdRatesW_values, sdRatesW_max, sdRatesW_unitvalue_beyong_max;
  QString sdRatesQ_values, sdRatesQ_max, sdRatesQ_unitvalue_beyong_max;
};

// The three price tables of a zone record, by measure.
enum class TShippingMeasure { Amount = 0, Weight = 1, Quantity = 2 };

// The four texts of one price table of a record, for reading and writing.
struct TShippingTableRef {
  QString* Values;
  QString* Max;
  QString* Beyond; // unitvalue_beyong_max
  QString* Min;
};
TShippingTableRef ShippingTable(TShipmentData& zone, TShippingMeasure measure);
// The stored element name of a measure's table ("ratesA", "ratesW", "ratesQ").
QString ShippingTableName(TShippingMeasure measure);

// Every text emptied, sdNoReb false.
void ClearShipmentData(TShipmentData& data);
// Copies every field; with newUID a non-empty uid is replaced by a new random one.
void CopyShipmentData(const TShipmentData& source, TShipmentData& target, bool newUID);
// A new random uid of 5 letters and digits.
QString NewShipmentUID();

// One zone node of the list: its tick (used="yes") and record.
struct TShipmentZoneNode {
  bool Checked = false;
  TShipmentData Data;
  // The stored element the node was read from; none for a node made on the page or read from
  // a predefined file. Only compared with the site's elements, never followed.
  const TXMLTag* Source = nullptr;
};

// One shipment node of the list: its tick, record and zones.
struct TShipmentNode {
  bool Checked = false;
  TShipmentData Data;
  QList<TShipmentZoneNode> Zones;
  const TXMLTag* Source = nullptr;
};
using TShipmentList = QList<TShipmentNode>;

// The uid of a stored shipment: its `uid`; when that is missing or empty a random one, the same
// for that element for as long as the program runs, so the page, the delivery script and the
// price list agree until the page stores it.
QString StoredShipmentUID(const TXMLTag* shipment);

// The shipments under a `shipments` element (none: an empty list), in document order, without
// changing the document. Per-language values are those of the site's language being edited;
// with langTexts each record also holds the tagged texts of all the site's languages.
TShipmentList ReadShipments(const TZvSite& site, const TXMLTag* shipments, bool langTexts);

// The site's languages for the tagged texts: the main language's suffix (empty) first, then
// "-" + code of each other language in the site's stored order.
QStringList ShipmentLangSuffixes(const TZvSite& site);
// The tagged language text of a key: per language "<key" + suffix + ">" + value + "</key" +
// suffix + ">", a value being the element's text or def when the element is missing.
QString ReadLangTexts(const TZvSite& site, const TXMLTag* element, const QString& key, const QString& def);
// Writes each language's value of a tagged text: a non-empty value into key + suffix, an empty
// one removes that element. When the main language's value is empty, the bare key gets the value
// of the language being edited (a sub-language), else the last value found, even when empty.
void WriteLangTexts(const TZvSite& site, TXMLTag* element, const QString& key, const QString& tagged);

// Appends to the list the site's shipments (doc none) or those of a predefined shipments
// document. A predefined document without a `shipments` element holding a `shipment` shows
// "Predefined shipment format is invalid. Please reinstall Zarvo." and changes nothing (false).
// A predefined shipment whose uid is already in the list gets a new one.
bool LoadShipments(const TZvSite& site, TShipmentList& list, const TXMLTag* doc = nullptr);

// The shipments that count for `shipments_used`: ticked, with a ticked zone that has steps in
// one of its three tables.
int CountUsableShipments(const TShipmentList& list);

struct TShipmentsSaveOptions {
  // A modal dialog with an empty list removes the stored shipments and turns them off.
  bool AsDialog = false;
  // The pick-up widget's two texts (site.mondialrelay pr_label and pr_none), when the page
  // shows them.
  std::optional<QString> PickupLabel, PickupNone;
};
struct TShipmentsSaveResult {
  bool Saved = false;
  // The shipment whose name is empty (the save was refused); -1 otherwise.
  int UnnamedShipment = -1;
  // Whether the shop offers shipments now (shipments_used).
  bool Used = false;
};
// Writes the list into the site: shipments and zones updated in place (children and attributes
// this form does not know are kept), new ones appended, the removed ones deleted, the order that
// of the list. A missing uid is drawn and kept in the record. Refuses a shipment without a name
// (nothing written). Sets shipments_used, marks the site modified and the shop scripts stale.
TShipmentsSaveResult SaveShipments(TZvSite& site, TShipmentList& list, const TShipmentsSaveOptions& options = {});

// --- predefined shipment files (the "*.xml" files of ShipmentsDir()) ---

// The usable file names, sorted: every file but the pick-up files of other interface languages;
// "pickup-en.xml" stands in when the language has none of its own.
QStringList PredefinedShipmentFiles(const QString& uiLangCode);
// The list entry of a file: its name, "|", the icon of its first shipment, "|", then the names
// of its shipments (language being edited) joined by " + ". Empty when the file cannot be read
// or parsed.
QString PredefinedShipmentEntry(const TZvSite& site, const QString& fileName);
// Appends the shipments of a predefined file to the list; false when the file is missing, does
// not parse, or holds no shipment.
bool LoadPredefinedShipment(const TZvSite& site, TShipmentList& list, const QString& fileName);
