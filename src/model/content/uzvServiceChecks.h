// Values the site's server-side pages share to recognise one another.
#pragma once

#include <QtCore/QString>

class TZvSite;

// The value every back-office page of the site shares: "ZV_" and 32 hexadecimal digits
// under the service key (no function of the password); empty without a key.
QString ServiceIncludeCheckValue(TZvSite& site);
