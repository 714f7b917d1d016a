// The store's rules that the browser's cart applies, as the lists the shop's data script
// holds: the coupons (their codes only as salted hashes), the stock states with their labels,
// and the taxes. The browser's checks are a convenience; the order-to-mail service prices an
// order again.
#pragma once

#include <QtCore/QString>

class TZvSite;

// The six-character salt of the coupon hashes: derived from the program setting
// General/CouponSaltWord (a fixed word by default) and the site's unique id, so the same in
// every build of a site.
QString GetCouponSalt(TZvSite& site);

// One row per coupon of the site, in document order, rows separated by "," and CR LF:
//  [ "hash","label","scope","type",value,minimum,"start","end"]
// The hash is SaltedCodeHash of the code (upper-cased unless codes are case-sensitive), empty
// for a coupon without a code. A percent value is written as a fraction (20 gives 0.2, capped
// at 1); numbers are read with "." or "," as decimal mark; dates as "yyyymmdd" or empty.
QString GetCouponRows(TZvSite& site, const QString& salt);

// The seven stock states: [ STS_OK, "stock.ok.svg", "label", orderable ], ... the last,
// STS_OUT_DEF, never orderable. Rows end with CR LF but the last.
QString GetStockStateRows(TZvSite& site);

// One row per tax of the site: ['uid',"FR,BE:20/DE:19","label","rate",false], separated by
// "," and CR LF.
QString GetTaxRows(TZvSite& site);

// A tax's stored zone lines ("FR;BE=20" per line) in the script's form "FR,BE:20/DE:19".
QString TaxZonesScriptText(const QString& zones);
