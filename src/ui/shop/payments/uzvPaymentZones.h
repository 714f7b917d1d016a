// The countries and charges of a payment mode without a widget: its zones text
// ("FR,BE:5/DE:3.5%/*:2") as the rows of the zone table and the charge for all other zones,
// written back after each change, and the merge of a choice of the country picker into the
// rows. Country codes are those of the picker: "FR" for a whole country, "USCA" for a state.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

struct TZvPaymentZoneRow {
  QString Countries; // codes joined by ";"
  QString Charge;    // as typed: a number with "." as decimal mark, optionally "%"
};

class TZvPaymentZones {
public:
  QList<TZvPaymentZoneRow> Rows;
  // The charge for all other delivery zones, as typed.
  QString Other;

  // The rows and the other-zones charge of a stored zones text (empty for "", ":0", ":0/...").
  static TZvPaymentZones Parse(const QString& zones);
  // The zones text: a charge that is no number becomes "0" (in the row too), rows without
  // countries are left out, and the other-zones charge is added as "*:" when it is a number
  // other than 0.
  QString Text();
  // The codes of all zones in row order, joined by ";".
  QString AllCountries() const;
  // Merges the countries chosen in the picker: with every country of sale chosen and no
  // charge other than "0" or empty, no zone remains (the mode is offered everywhere without
  // charge); otherwise chosen countries no zone holds join the first zone of charge "0" met
  // (else a new zone of charge "0"), countries no longer chosen leave their zones, and zones
  // left without countries go.
  void MergeChosen(const QStringList& chosen, bool allSelected);
  // Whether a key typed into a charge is taken: digits, one ".", one "%".
  static bool AcceptsChargeKey(const QString& charge, QChar key);
  // Whether a charge reads as a number ("%" and blanks aside, "." as decimal mark).
  static bool IsNumber(const QString& charge);
};

// The number of countries among codes joined by ";": the states of one country count once.
int PaymentCountryCount(const QString& codes);
