// The include families a page adds as a whole: the date pickers (with their language) and
// the shop's scripts of the checkout page, of pages with a shopping cart or suggested
// products and of the catalogue search page.
#pragma once

#include <QtCore/QString>

class TZvMergeState;
class TZvSite;

// The date picker's scripts and styles; the style block and the language script are added
// on every call.
void AddDatePickerIncludes(TZvMergeState& state);
// Whether the shop's order form has a date field.
bool OrderFormHasDateField(const TZvSite& site);
// The shop's includes of the page. When a payment mode cannot be read, the checkout page's
// closing includes are still added before the error goes on.
void AddShopScripts(TZvMergeState& state);
// The public npm package CDN's address of a path, with the pass's scheme.
QString NpmCdnUrl(const QString& scheme, const QString& path);
