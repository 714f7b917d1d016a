// The scripts a payment mode installs on the generated site.
//
// A payment mode's fields become two blocks of constants: "define( NAME, value );" lines for
// its PHP scripts and "NAME = value;" lines for its browser scripts. The mode's script
// templates in the shop templates folder are filled with them and written into the output
// folder of the site's current generation pass ("_zvsc/" for browser files, "_iserv/zvsc/"
// for server files); its icon and custom button picture are copied beside them.
//
// PHP values are string literals that read back byte for byte; browser values are escaped
// JavaScript strings. Secret fields (names holding "_MERCHANT_KEY", "_PRIVATEKEY" or
// "_SECRET") never reach browser scripts; in PHP they are masked with a key derived from the
// site's counter salt, which the shipped PHP library ("zvpaylib.php") decodes. The masking
// only keeps a secret from being read at a glance: the key travels with the site.
#pragma once

#include <QtCore/QString>

class TZvPayment;
class TZvSite;

struct TZvPaymentConstantBlocks {
  QString Defines;   // PHP
  QString Variables; // browser scripts
};

// The two blocks of the description for the site's current generation pass. Both are empty
// when the description has no fields.
TZvPaymentConstantBlocks BuildPaymentConstantBlocks(const TZvPayment& payment, TZvSite& site);

// A file of the folder (ending with "/"), looked up without regard to letter case; empty when
// the folder has none of that name.
QString FileIn(const QString& dir, const QString& name);

// The picture of a payment icon: the shop templates folder's, else the one users added or
// sites brought (the per-user overlay folder); letter case ignored, empty when neither has it.
QString PaymentIconFile(const QString& name);
// The picture of a shipment icon: the one the user added (the per-user overlay folder) before
// the shop templates folder's; letter case ignored, empty when neither has it.
QString ShipmentIconFile(const QString& name);

// Writes the mode's files into the output of the current pass of the site open in the main
// window (nothing without one). Throws EDVFileError when the icon, the button picture or
// another file cannot be copied.
void GeneratePaymentScripts(const TZvPayment& payment);

// The mask key: the 32 lower-case hexadecimal digits of the MD5 of the counter salt.
QString PaymentMaskKey(TZvSite& site);
// The UTF-8 bytes of the value, each XORed with the key's bytes (the key repeated), written
// as two upper-case hexadecimal digits; empty for an empty key.
QString MaskPaymentValue(const QString& value, const QString& key);

// The placeholder line of a PHP template that the define block replaces.
inline constexpr const char* kPaymentDataPlaceholder = "define( \"ZARVO_DATA\", 0 );";
