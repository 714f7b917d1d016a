// Upgrades of the shop data of older versions: flat shipping settings to shipment modes
// with shipping zones, and repairs of stored payment modes.
#pragma once

#include <QtCore/QString>

class TZvSite;

// Number of rate pairs of the old flat shipping settings (order amount / weight).
int CountFixedShippingLimits(const TZvSite& site);
int CountWeightShippingLimits(const TZvSite& site);
// Below 4: the old flat shipping settings written as the old shipments file (when there is
// none yet and there are rates), then removed from the document.
void CheckShipments(TZvSite& site);
// Below 4: the old shipments file turned into a shipment mode with one shipping zone per old
// shipment; the old shipments folder removed.
void ZvUpgradeOldShipmentsFile(TZvSite& site);
// Number of payment files ("payment-*.xml") in the site's payments folder.
int CountPaymentFiles(const TZvSite& site);
// True when the text contains, letter case ignored, one of the lines of the word list.
bool TextContainsAnyLine(const QString& text, const QString& wordList);
// Below 4: the payment files of version 3 ("_payments/payment-<n>.xml") rebuilt from the
// program's payment templates as files of the payments folder. Returns the number of modes
// that ran a payment script of the user's own; their old folder is kept then.
int ZvUpgradeOldPaymentFiles(TZvSite& site);
// Below 5: the files of the payments folder imported into the document as payment modes,
// then deleted.
void ZvImportPaymentFiles(TZvSite& site);
// Below 6: the script-file lists of the known payment modes taken from the program's payment
// templates.
void ZvUpgradePaymentScriptFiles(TZvSite& site);
// 12 before build 964: the PayPal button shape of the first payment mode made valid.
void ZvRepairPayPalButtonShape(TZvSite& site);
// 12 and later: the site's custom shop pictures copied (pictures only, no sub-folders,
// never over an existing file) into the per-user shop template folder.
void ZvCopySiteShopPictures(TZvSite& site);

// In the text of a payment description, the content of one tag inside one field replaced;
// the text unchanged when the field or the tag is missing.
QString SetPaymentFieldTag(const QString& text, const QString& fieldName, const QString& tagName, const QString& value);
// Always: a PayPal payment mode of version 1.00 brought to version 2.00 with the texts of
// the program's PayPal template.
void ZvUpgradePayPal100(TZvSite& site);
// Exactly 6: the related-product rules keyed by product references turned into relations
// keyed by product identities.
void ZvUpgradeRelatedProducts(TZvSite& site);
