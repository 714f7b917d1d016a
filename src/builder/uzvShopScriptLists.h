// Lists and values that the shop's data scripts embed.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

class TXMLTag;
class TZvSite;

// The id of a delivery mode: its stored uid; a mode stored without one gets a random id, the
// same for that mode in every script and in the server's price list while the site is open.
QString DeliveryModeId(const TXMLTag* shipment);

// The delivery modes of the shop: one entry per used shipment, in document order, with its
// used zones and rates, as the data script reads them. Copies the icons it names from the
// shop templates folder into the output's "_zvsc/" (throws EDVFileError when a copy fails).
QString GetDeliveryModesList(TZvSite& site);

// The entries of the enabled payment modes, joined by "," and CR LF; each enabled mode also
// writes its payment scripts.
QString GetPaymentModesList(TZvSite& site);

// A date as the shop scripts read it: empty for a null date (an empty date setting),
// "yyyymmdd" when compact, else "yyyy-mm-dd". The machine's date format never enters.
QString DateToScriptText(const QDate& date, bool compact);

// Whether a shipment's pick-up customer code is one of the shop's own: not empty and not the
// carrier's sample code ("QXMPLZ" and two blanks) that older sites stored.
bool HasOwnPickupCode(const QString& code);
