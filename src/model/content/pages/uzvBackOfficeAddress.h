// The address of the site's back office on the web host: the services' administration page
// "_iserv/common/admin.php" with the view to open after the administrator logged in there.
// The address never carries the login or the password: the page asks for them.
#pragma once

#include <QtCore/QString>

class TZvSite;

// The view names the program's windows open.
namespace zvBackOfficeView {
inline constexpr const char* Orders = "orders";
inline constexpr const char* InvoiceConfig = "invoice_config";
inline constexpr const char* Settings = "settings";
inline constexpr const char* DownloadFiles = "dlfiles";
inline constexpr const char* Accounts = "accounts";
inline constexpr const char* Polls = "polls";
inline constexpr const char* Bookings = "bookings";
inline constexpr const char* Form2mail = "form2mail";
inline constexpr const char* Stock = "stock";
} // namespace zvBackOfficeView

// The site's public address with the scheme of its secure-address setting, followed by
// "/_iserv/common/admin.php?view=" and the view; empty when the site has no plausible web
// address yet (the caller tells the user).
QString BackOfficeAddress(const TZvSite& site, const QString& view);
