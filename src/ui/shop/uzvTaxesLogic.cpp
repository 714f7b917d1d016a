/*
 * Moves the shop's taxes between the site's XML and TTax records, and turns the shipped preset
 * lines into zone texts a tax can hold. LoadTaxes and SaveTaxes mirror each other: what the first
 * reads per tax, including labels of languages not being edited, the second writes into a freshly
 * built list. Zone texts pass through as lines of "codes=value" ending in CR LF, which the line
 * helpers split, check and join. Presets use another notation, kept as shipped by ParseTaxPresets
 * and converted only by TaxPresetZones.
 */
#include "uzvTaxesLogic.h"

#include <QtCore/QLocale>

#include "sDVFiles.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvFolders.h"
#include "uzvSite.h"

namespace {

const QString kLabel = QStringLiteral("label");

// The lines of a shipped data file, without comments ("#") and blank lines; none when the
// file is missing or unreadable.
QStringList DataLines(const QString& fileName) {
  // A "#" marks a comment only in the first column; the test runs on the untrimmed line.
  QStringList lines;
  for (const QString& line : LoadUtf8Lines(fileName))
    if (!line.trimmed().isEmpty() && !line.startsWith(u'#')) lines << line;
  return lines;
}

QString ShopTemplatesDir() { return TemplatesDir() + QStringLiteral("shop/"); }

// Accepts "label" itself and language variants such as "label-fr", in either case; the hyphen
// keeps out names that merely begin with "label".
bool IsLabelElement(const QString& name) {
  return name.compare(kLabel, Qt::CaseInsensitive) == 0 || name.startsWith(kLabel + u'-', Qt::CaseInsensitive);
}

} // namespace

QList<TTax> LoadTaxes(const TZvSite& site) {
  QList<TTax> taxes;
  const TXMLTag* list = site.XMLData() ? std::as_const(*site.XMLData()).FindTag(QStringLiteral("site.shopcart.taxes"))
                                       : nullptr;
  if (!list) return taxes;
  // The element name of the edited language. Its value travels in TLabel, so the loop below leaves
  // it out of OtherLabels; otherwise SaveTaxes would write the old text over the edited one.
  const QString edited = kLabel + site.FML_LangISO639Ext;
  for (const TXMLTag* tag : list->FindTags(QStringLiteral("tax"))) {
    TTax tax;
    tax.UID = tag->ReadString(QStringLiteral("uid"));
    tax.TName = tag->ReadString(QStringLiteral("name"));
    tax.TLabel = site.ReadLocString(const_cast<TXMLTag*>(tag), kLabel, QString());
    for (const TXMLTag* child : tag->Children())
      if (IsLabelElement(child->Name()) && child->Name().compare(edited, Qt::CaseInsensitive) != 0)
        tax.OtherLabels.append({child->Name(), tag->ReadString(child->Name())});
    // Everything but the exact text "fixed" reads as a rate, a missing type included.
    tax.TType = tag->ReadString(QStringLiteral("type")) == QLatin1String("fixed") ? TTaxType::ttFixed : TTaxType::ttRate;
    tax.TAutoApply = tag->ReadBool(QStringLiteral("autoapply"), false);
    tax.TShowByLine = tag->ReadBool(QStringLiteral("showbyline"), false);
    tax.TZones = tag->ReadString(QStringLiteral("zones"));
    taxes << tax;
  }
  return taxes;
}

void SaveTaxes(TZvSite& site, const QList<TTax>& taxes, bool pricesIncludeTaxes) {
  TXMLTag* shopcart = site.XMLData()->FindTag(QStringLiteral("site.shopcart"), true);
  // The old list is dropped before a new one is made, so taxes removed by the user do not survive
  // and none is stored twice.
  shopcart->DeleteTag(QStringLiteral("taxes"));
  TXMLTag* list = shopcart->FindTag(QStringLiteral("taxes"), true);
  for (const TTax& tax : taxes) {
    TXMLTag* tag = list->AddChild(QStringLiteral("tax"));
    tag->WriteString(QStringLiteral("uid"), tax.UID);
    tag->WriteString(QStringLiteral("name"), tax.TName);
    site.WriteLocString(tag, kLabel, tax.TLabel);
    for (const auto& [name, value] : tax.OtherLabels) tag->WriteString(name, value);
    tag->WriteString(QStringLiteral("type"), tax.TType == TTaxType::ttFixed ? QStringLiteral("fixed") : QStringLiteral("rate"));
    tag->WriteBool(QStringLiteral("autoapply"), tax.TAutoApply);
    tag->WriteBool(QStringLiteral("showbyline"), tax.TShowByLine);
    tag->WriteString(QStringLiteral("zones"), tax.TZones);
  }
  site.SetVATIncluded(pricesIncludeTaxes);
}

bool TaxZonesValid(const QString& zones) {
  if (zones.isEmpty()) return false;
  // The added line end guarantees a CR to find, even for a zone text without one. "FR=20" has "="
  // at 2 and CR at 5, so it passes; "FR=" has CR at 3, directly after the "=", and fails.
  const QString text = zones + kCrLf;
  const qsizetype eq = text.indexOf(u'=');
  if (eq < 0) return false;
  const qsizetype cr = text.indexOf(u'\r', eq + 1);
  return cr > eq + 1;
}

QStringList ZoneLines(const QString& zones) {
  QStringList lines;
  for (const QString& line : TextToLines(zones))
    if (!line.isEmpty()) lines << line;
  return lines;
}

QString JoinZoneLines(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) text += line + kCrLf;
  return text;
}

QString ZoneOfLine(const QString& line) {
  const qsizetype eq = line.indexOf(u'=');
  return eq < 0 ? line : line.left(eq);
}

QString ValueOfLine(const QString& line) {
  const qsizetype eq = line.indexOf(u'=');
  return eq < 0 ? QString() : line.mid(eq + 1);
}

QString CheckedZoneValue(const QString& value) {
  const QString v = value.trimmed();
  if (v.isEmpty()) return v;
  bool ok = false;
  QLocale::c().toDouble(v, &ok);
  return ok ? v : QStringLiteral("0");
}

QString NewEmptyTaxName(const QString& base, const QStringList& existing) {
  const auto taken = [&](const QString& name) { return existing.contains(name, Qt::CaseInsensitive); };
  if (!taken(base)) return base;
  // Ends because existing is finite. With "tax" and "TAX1" taken, base "Tax" gives "Tax2".
  for (int n = 1;; ++n)
    if (!taken(base + QString::number(n))) return base + QString::number(n);
}

TZvTaxPresets ParseTaxPresets(const QStringList& lines) {
  TZvTaxPresets result;
  for (const QString& line : lines) {
    if (line.startsWith(QLatin1String("EEC="))) {
      result.EuropeanZone = line.mid(4).trimmed();
      continue;
    }
    // "CC/Country (short) - rate name=zones"
    const qsizetype slash = line.indexOf(u'/');
    const qsizetype eq = line.indexOf(u'=');
    const qsizetype open = line.indexOf(u'(');
    const qsizetype close = line.indexOf(u')', open + 1);
    // The country code must be exactly two characters, and the parentheses must close before the
    // "="; other lines are skipped silently. The positions found here make the cuts below valid.
    // In "FR/France (TVA) - Reduced rate=EEC:5.5" they are 2, 10 and 14, giving "France", "TVA"
    // and "Reduced rate".
    if (slash != 2 || eq < 0 || open < 0 || close < 0 || close > eq) continue;
    TZvTaxPreset p;
    p.Line = line;
    p.Country = line.left(2);
    p.CountryName = line.mid(3, open - 3).trimmed();
    p.Short = line.mid(open + 1, close - open - 1);
    QString rate = line.mid(close + 1, eq - close - 1).trimmed();
    if (rate.startsWith(u'-')) rate = rate.mid(1).trimmed();
    p.RateName = rate;
    p.Zones = line.mid(eq + 1).trimmed();
    result.Presets << p;
  }
  return result;
}

TZvTaxPresets LoadTaxPresets() { return ParseTaxPresets(DataLines(ShopTemplatesDir() + QStringLiteral("taxes.txt"))); }

QString TaxPresetZones(const TZvTaxPreset& preset, const QString& europeanZone) {
  QString zones = preset.Zones;
  // This must come before the separators change: the search needs the ":" still in place, and the
  // commas of the European zone have to become ";" too. With "FR,BE" as that zone, "EEC:5.5"
  // becomes "FR,BE:5.5", then "FR;BE=5.5".
  const qsizetype eec = zones.indexOf(QLatin1String("EEC:"));
  if (eec >= 0) zones.replace(eec, 4, europeanZone + u':');
  zones.replace(u',', u';');
  zones.replace(u':', u'=');
  return JoinZoneLines(zones.split(u'/', Qt::SkipEmptyParts));
}

bool IsReducedRatePreset(const TZvTaxPreset& preset) {
  return preset.RateName.startsWith(QLatin1String("Reduced rate"));
}
