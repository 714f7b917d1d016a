// src/ui/shop/payments: the payment modes page's option tabs (merchant account, button, mode,
// details, return pages, own script) built from the fields a mode declares, and its countries tab;
// their rules without a widget: the zones text of a mode with the merge of a country choice
// (uzvPaymentZones.h), the call-back script's name and address, time offsets and payment kinds
// (this header).
//
// The option values of a payment mode that need no widget: the name of the call-back script
// the provider calls and its address on the site, the time offset of the hour list, and the
// stored value of the payment kinds chosen.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The call-back script's file name for what the user typed: the final extension replaced by
// ".php"; only letters, digits, "_", "-" and inner dots are kept, so the name stays one file
// of the shop's server folder. Empty when no name is left.
QString PaymentCallbackFileName(const QString& typed);

// The address the provider calls: base (the site's address, with or without a scheme) +
// "/_iserv/zvsc/" + name, every "//" collapsed, then "http://" put in front unless the base
// carries a scheme; https turns "http://" into "https://". Empty without base or name.
QString PaymentCallbackAddress(const QString& base, const QString& fileName, bool https);

// The hour-list entry of a stored offset ("3" -> "+3", "0", "-5") and the stored offset of an
// entry ("+2" -> "2").
QString PaymentOffsetEntry(const QString& offset);
QString PaymentOffsetValue(const QString& entry);
// The entries of the hour list: "-12" .. "-1", "0", "+1" .. "+12".
QStringList PaymentOffsetEntries();

// The stored value of a list entry: its text after "^", else the whole text; the shown text is
// the part before "^".
QString PaymentEntryValue(const QString& entry);
QString PaymentEntryCaption(const QString& entry);
// The stored value of the payment kinds chosen among the entries (selected: their indexes):
// with a separator, the chosen values joined by it, or the first entry's value when none is
// chosen; without one, the value of the first chosen entry (empty when none).
QString PaymentKindValue(const QStringList& entries, const QList<int>& selected, const QString& separator);

// The picture of PayPal's payment button of a colour ("gold", "blue", "silver", "black",
// "white") and shape (pill: rounded, else rectangular): "btn/btn-pp-<colour>-<pill|rect>.png"
// of the interface folder.
QString PayPalButtonPicture(const QString& color, bool pill);
