/*
 * Turns the stored zone text of a payment mode into editable rows and back. Parse swaps the ","
 * between country codes for ";" and Text swaps it back, so code working on the rows deals with
 * ";". Callers change Rows directly or through MergeChosen, and Text corrects charges in those
 * same rows while it writes.
 */
#include "uzvPaymentZones.h"

#include <QtCore/QSet>

namespace {

// The text with white space and "/" taken from both ends.
QString TrimZones(QString s) {
  // "/ /FR:5/" becomes "FR:5": the loops take both kinds of character, since trimmed() stops at a
  // slash.
  s = s.trimmed();
  while (!s.isEmpty() && (s.front() == u'/' || s.front().isSpace())) s.remove(0, 1);
  while (!s.isEmpty() && (s.back() == u'/' || s.back().isSpace())) s.chop(1);
  return s;
}

double ChargeValue(const QString& charge, bool* ok) {
  QString s = charge.trimmed();
  s.remove(u'%');
  return s.trimmed().toDouble(ok);
}

// The ";" added at both ends stops "US" from matching inside "USCA".
bool KeyHolds(const QString& key, const QString& code) {
  return QString(u';' + key + u';').contains(QString(u';' + code + u';'));
}

} // namespace

TZvPaymentZones TZvPaymentZones::Parse(const QString& zones) {
  TZvPaymentZones out;
  QString z = zones;
  // The stored forms of "no zones".
  if (z == QLatin1String(":0") || z.startsWith(QLatin1String(":0/"))) z.clear();
  const qsizetype star = z.indexOf(QLatin1String("*:"));
  if (star >= 0) {
    // All text behind "*:" goes to Other, so that part has to come last, as Text writes it.
    out.Other = z.mid(star + 2);
    z = TrimZones(z.left(star));
  }
  for (const QString& part : TrimZones(z).split(u'/', Qt::SkipEmptyParts)) {
    const QString zone = part.trimmed();
    if (zone.isEmpty()) continue;
    const qsizetype colon = zone.indexOf(u':');
    TZvPaymentZoneRow row;
    row.Countries = QString(colon < 0 ? zone : zone.left(colon)).trimmed().replace(u',', u';');
    row.Charge = colon < 0 ? QString() : zone.mid(colon + 1).trimmed();
    out.Rows << row;
  }
  return out;
}

bool TZvPaymentZones::IsNumber(const QString& charge) {
  bool ok = false;
  ChargeValue(charge, &ok);
  return ok;
}

QString TZvPaymentZones::Text() {
  QStringList zones;
  for (TZvPaymentZoneRow& row : Rows) {
    if (row.Countries.trimmed().isEmpty()) continue;
    if (!IsNumber(row.Charge)) row.Charge = QStringLiteral("0");
    zones << QString(row.Countries).replace(u';', u',') + u':' + row.Charge.trimmed();
  }
  QString z = TrimZones(zones.join(u'/'));
  const QString other = Other.trimmed();
  bool ok = false;
  const double value = ChargeValue(other, &ok);
  if (ok && value != 0) z += QStringLiteral("/*:") + other;
  return TrimZones(z);
}

QString TZvPaymentZones::AllCountries() const {
  QStringList codes;
  for (const TZvPaymentZoneRow& row : Rows)
    if (!row.Countries.isEmpty()) codes << row.Countries;
  return codes.join(u';');
}

void TZvPaymentZones::MergeChosen(const QStringList& chosen, bool allSelected) {
  if (allSelected) {
    bool charged = false;
    for (const TZvPaymentZoneRow& row : Rows) {
      const QString c = row.Charge.trimmed();
      if (!c.isEmpty() && c != QLatin1String("0")) charged = true;
    }
    if (!charged) {
      Rows.clear();
      return;
    }
  }
  // New countries, and the first zone of charge "0" met while looking for them.
  int zeroRow = -1;
  QStringList added;
  for (const QString& code : chosen) {
    bool found = false;
    for (int i = 0; i < Rows.size(); ++i) {
      // A code that no row holds passes all rows, so whenever added is filled, a zone of charge
      // "0" has been seen if there is one.
      if (zeroRow < 0 && Rows[i].Charge == QLatin1String("0")) zeroRow = i;
      if (KeyHolds(Rows[i].Countries, code)) {
        found = true;
        break;
      }
    }
    if (!found) added << code;
  }
  if (!added.isEmpty()) {
    if (zeroRow >= 0) Rows[zeroRow].Countries = added.join(u';') + u';' + Rows[zeroRow].Countries;
    else Rows << TZvPaymentZoneRow{added.join(u';'), QStringLiteral("0")};
  }
  // Countries no longer chosen leave every zone.
  const QSet<QString> kept(chosen.cbegin(), chosen.cend());
  for (TZvPaymentZoneRow& row : Rows) {
    QStringList codes = row.Countries.split(u';', Qt::SkipEmptyParts);
    // With {FR;BE, "0"} and FR, IT chosen, IT went in front as "IT;FR;BE"; BE goes here, leaving
    // "IT;FR".
    codes.removeIf([&](const QString& c) { return !kept.contains(c); });
    row.Countries = codes.join(u';');
  }
  Rows.removeIf([](const TZvPaymentZoneRow& row) { return row.Countries.isEmpty(); });
}

bool TZvPaymentZones::AcceptsChargeKey(const QString& charge, QChar key) {
  // isDigit also accepts digits of other scripts, hence the limit to ASCII.
  if (key.isDigit() && key.unicode() < 128) return true;
  if (key == u'.') return !charge.contains(u'.');
  if (key == u'%') return !charge.contains(u'%');
  return false;
}

int PaymentCountryCount(const QString& codes) {
  QSet<QString> countries;
  // "FR;USCA;USNY" gives FR and US, so 2.
  for (const QString& code : codes.split(u';', Qt::SkipEmptyParts)) countries.insert(code.trimmed().left(2).toUpper());
  countries.remove(QString());
  return int(countries.size());
}
