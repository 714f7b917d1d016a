// Values the site's server-side pages share to recognise one another.
#pragma once

#include <QtCore/QString>

class TZvSite;

// The value every back-office page of the site shares: "ZV_" and 32 hexadecimal digits
// under the service key (no function of the password); empty without a key.
QString ServiceIncludeCheckValue(TZvSite& site);

// The anti-spam value of the shop's orders: the order form's script sends it with every
// order and the order-to-mail service takes only orders that carry it. It is published in
// the shop's scripts, so it is no secret: 32 hexadecimal digits under the service key that
// tell nothing of the key or of any other check value; empty without a key.
QString OrderCheckValue(TZvSite& site);
