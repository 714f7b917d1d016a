// What the taxes page and the country picker decide without a widget: the shop's stored taxes
// (site.shopcart.taxes) read into records and written back, the validity of a tax's zones,
// the name of a new empty tax, and the shipped tax presets (templates/shop/taxes.txt) with the
// European zone they refer to.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TZvSite;

enum class TTaxType { ttRate, ttFixed };
enum class TTaxState { fsNormal, fsChanged };

// One tax of the list.
struct TTax {
  QString UID;
  QString TName;
  // The label in the language being edited.
  QString TLabel;
  TTaxType TType = TTaxType::ttRate;
  bool TAutoApply = false;
  bool TShowByLine = false;
  // Zone lines "codes=value", each ending with CR LF.
  QString TZones;
  TTaxState TState = TTaxState::fsNormal;
  // The label's values of the other languages as loaded (element name, value), written back
  // unchanged; none for a new or duplicated tax.
  QList<QPair<QString, QString>> OtherLabels;
};

// The taxes stored in the site, in document order; the label as the per-language value of the
// language being edited (its own value first, then the main language's).
QList<TTax> LoadTaxes(const TZvSite& site);
// Replaces site.shopcart.taxes (with everything under it) by the taxes given, in order, and
// sets whether prices include the taxes (stored only when it is not the default).
void SaveTaxes(TZvSite& site, const QList<TTax>& taxes, bool pricesIncludeTaxes);

// Whether a tax's zones pass the validation: a zone text whose first line has a value after
// its "=". Only the first line counts.
bool TaxZonesValid(const QString& zones);
// The zone lines of a zone text (empty lines dropped) and back (each line ends with CR LF).
QStringList ZoneLines(const QString& zones);
QString JoinZoneLines(const QStringList& lines);
// A zone line's codes and value ("FR;BE=20" gives "FR;BE" and "20").
QString ZoneOfLine(const QString& line);
QString ValueOfLine(const QString& line);
// The value a zone keeps after the validation: trimmed; "0" for a text that is no number
// written with "."; an empty value stays empty (the tax then fails the validation).
QString CheckedZoneValue(const QString& value);

// The name of a new empty tax: base when no tax has it (without regard to case), else base
// followed by the first free number from 1.
QString NewEmptyTaxName(const QString& base, const QStringList& existing);

// --- shipped presets ---

// One line of the tax presets: "CC/Country (short) - rate name=zones".
struct TZvTaxPreset {
  QString Line;      // the line as it stands in the file
  QString Country;   // "FR"
  QString CountryName; // the English name of the file
  QString Short;     // "TVA"
  QString RateName;  // "Reduced rate 2", empty when the line has none
  QString Zones;     // "EEC:5.5" or "CANB:15/CANS:15"
};

struct TZvTaxPresets {
  // The European zone, codes separated by ",".
  QString EuropeanZone;
  QList<TZvTaxPreset> Presets;
};

// The presets of templates/shop/taxes.txt of the program; none when it cannot be read.
TZvTaxPresets LoadTaxPresets();
TZvTaxPresets ParseTaxPresets(const QStringList& lines);
// The zone text of a preset: "EEC:" stands for the European zone; "," becomes ";", ":" "="
// and "/" a line break; every line ends with CR LF.
QString TaxPresetZones(const TZvTaxPreset& preset, const QString& europeanZone);
// Whether the preset is a reduced rate (such taxes are not applied to all products).
bool IsReducedRatePreset(const TZvTaxPreset& preset);
