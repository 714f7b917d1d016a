#include "uzvSiteMessageKeys.h"

#include <iterator>

namespace {

// The general group.
constexpr const char* kGeneralMessageKeys[] = {
    "Close a zoomed image window prompt",
    "Enter password title",
    "Collapsed menu button label",
    "Display text continuation prompt",
    "Enter login label",
    "Enter password label",
    "Submit password button title",
    "Enter password prompt",
    "'Slideshow' button title",
    "Invalid password alert",
    "Undefined link alert",
    "Javascript disabled alert",
    "Download in progress title",
    "Right click disabled message",
    "Start slideshow hint",
    "Stop slideshow hint",
    "Terms of sales confirmation",
    "Site agreement label",
    "Site agreement confirmation",
    "Cookie consent prompt",
    "Continue without accepting cookies",
    "Top of page label",
    "Time counter days label",
    "Time counter hours label",
    "Time counter minutes label",
    "Time counter seconds label",
    "Captcha protection: enter code prompt",
    "Captcha protection: wrong code error message",
    "Form field required alert",
    "Form field minimum size alert",
    "Form field maximum size alert",
    "Form field alphabetic alert",
    "Form field alphanum alert",
    "Form field numeric alert",
    "Form field decimal alert",
    "Form field email alert",
    "Form field date format 1 alert",
    "Form field date format 2 alert",
    "Form field time alert",
    "Form field presentation alert",
    "Form field url alert",
    "Form field second time confirmation label",
    "Form field second time confirmation alert",
    "Form field person titles",
    "Album: index icon title",
    "Album: download icon title",
    "Album: close icon title",
    "Album: back to website icon title",
    "Album: fullscreen mode icon title",
    "Album: zoom icon title",
    "Album: previous picture icon title",
    "Album: next picture icon title",
    "Album: autoplay icon title",
    "Article: page index label",
    "Article: summary title",
    "Privacy policy (%ZV-PRIVACY%)",
    "Cookie policy label",
    "CGU label",
    "Privacy policy agreement",
    "Copy link to clipboard",
    "Link copied to clipboard",
    "No keyword filter",
    "Before label",
    "After label",
    "Reading time",
    "Show more button",
};

// The shop group.
constexpr const char* kShop[] = {
    "Shopping Cart", "Product quantity label", "Add item to cart button title", "View cart prompt",
    "Product price label", "Remove item label", "Remove item button title", "Subtotal order label",
    "Shipping order label", "Not applicable symbol", "Add a comment prompt", "Cart content introduction label",
    "Shopcart Customer introduction message", "Order page title", "Billing information title",
    "Shipping information title", "Customer person title prompt", "Customer company name prompt",
    "Customer first name prompt", "Customer last name prompt", "Customer address prompt",
    "Customer city prompt", "Customer postal code prompt", "Customer state prompt", "Customer country prompt",
    "Customer phone prompt", "Customer fax prompt", "Customer email prompt", "Customer comment label",
    "Print order form button title", "Form validation field prompt", "Item unavailable",
    "Product reference label", "Message to enter the rebate code", "Stock status: In stock",
    "Stock status: Limited quantity", "Stock status: 7 days", "Stock status: 7 to 15 days",
    "Stock status: 15 days or more", "Stock status: Unknown delay", "Stock status: Out of stock",
    "Stock availability label", "Price error message", "Terms of sales label", "Merchant email subject",
    "Order number short label", "Order number long label", "Order date label", "Customer email address label",
    "Customer phone label", "Print instructions button title", "Order thanks message",
    "Customer order email subject", "Customer order text link", "Back to eShop text link",
    "Pay now instruction message", "Order error message", "Printable order title", "Printable order header",
    "Printable order footer", "Empty shopcart message", "Order item header : reference",
    "Order item header : name", "Order item header : unitary price without VAT",
    "Order item header : unitary price with VAT", "Order item header : quantity",
    "Order item header : total price without VAT", "Order item header : total price with VAT",
    "Order item header : Availability", "Order item in stock label", "Shopcart items total price label",
    "Order total with VAT label", "Order total without VAT label", "Shipping price excluded label",
    "VAT and shipping prices excluded label", "Total order taxes included label",
    "Item order taxes included label", "Item order taxes excluded label", "Shopcart order payment label",
    "Item order rebate label", "Delivery mode label", "Shipping address label", "Payment mode label",
    "One delivered item message", "Several delivered item message", "Free delivery message",
    "Additional shipping price message", "Item not delivered to a specific country alert",
    "Shopcart item removal confirmation", "Shopcart item added alert",
    "Shopcart item added with checkout confirmation", "Shopcart full alert", "Maximum item quantity alert",
    "Above maximum item quantity alert", "Shopcart minimum order amount alert",
    "Shopcart maximum order amount alert", "Shopcart minimum order weight alert",
    "Shopcart maximum order weight alert", "Shopcart order not delivered to a specific country alert",
    "No payment accepted for a specific country alert", "Shopcart with unavailable items alert",
    "Order weight greater than delivery mode max weight alert",
    "Order amount greater than delivery mode max amount alert",
    "Order quantity greater than delivery mode max quantity alert",
    "Alert of orders below the minimum weight of the delivery method",
    "Alert of orders below the minimum amount of the delivery method",
    "Alert of orders below the minimum quantity of the delivery method", "Shopcart error label",
    "Coupon name and label", "Shopcart next step button", "Shopcart previous step button",
    "Shopcart order validate step button", "Shopcart return to e-shop button", "Shopcart Order Step title",
    "Shopcart Customer Step title", "Shopcart Shipment Step title", "Shopcart Payment Step title",
    "Shopcart Confirmation Step title", "Shopcart Confirmation introduction message",
    "Shopcart Shipment introduction message", "Shopcart Payment introduction message",
    "Customer order email refused message", "Customer IP refused message",
    "Customer shipping info checkbox label", "Terms of sales confirmation text",
    "No delivery mode choices message", "Related products paragraph title", "Unit price label",
    "Label for price per volume", "Withdraw from contract here", "OK button label",
};

// The search engine group.
constexpr const char* kSearchEngine[] = {
    "Search engine new search text", "Search engine result message", "Search engine no result found",
    "Search engine found message", "Search engine button text", "Search engine score info",
    "Search engine terms info", "Search engine item search label", "Search engine catalog sort label",
    "Search engine increasing price option", "Search engine decreasing price option",
    "Search engine no price sort option", "Search engine catalog filter label",
    "Search engine all catalogs option", "Search engine picture label", "Search engine minimum price label",
    "Search engine maximum price label",
};

// The i-Services group.
constexpr const char* kIServices[] = {
    "User comments: closed comments text", "User comments: post form name prompt",
    "User comments: post form email prompt", "User comments: post form website prompt",
    "User comments: post form message prompt", "User comments: post form rating prompt",
    "User comments: post form send button caption", "User comments: required field note",
    "User comments: view comments link label (singular)", "User comments: view comments link label (plural)",
    "User comments: post a comment link label", "User comments: error message if name is empty",
    "User comments: error message if name has bad characters",
    "User comments: error message if email address is invalid",
    "User comments: error message if website url is invalid",
    "User comments: error message if comment is empty", "User comments: error message if comment is too long",
    "User comments: error message introduction", "User comments: label before the date in a comment caption",
    "User comments: label between the date and the author in a comment caption",
    "User comments: error message to display when the comment can't be posted",
    "User comments: error message to display when posting again", "User comments: not rated yet hint",
    "Mailing: subscribe request notification", "Mailing: subscribe error notification",
    "Mailing: subscribe request confirmation", "Mailing: unsubscribe request confirmation",
    "Poll: Vote button text", "Poll: Total votes label", "Poll: error message if missing vote",
    "Poll: View result link text",
};

// The customer accounts group.
constexpr const char* kCustomerAccounts[] = {
    "Customer account button", "Welcome", "Lost password", "New password", "New email", "New user",
    "Create account now", "Create account ok", "Create account ko", "Login title", "Login intro",
    "Login email", "Login error", "Logout button", "Cancel", "Confirm order cancel", "Confirm order receipt",
    "Reset password", "Password changed", "Reactivate coupon", "Confirm action", "Email sent",
    "Email link confirm", "Password link confirm", "New user link confirm", "Action success", "Action failure",
    "Update", "Login IDs", "Passwords different", "More details", "Account info", "Change address",
    "Change password", "Change email", "Coupons", "Expiration", "Description", "No coupon", "Order", "Orders",
    "No order", "Status", "Summary", "Personal code log in hint", "Log in link", "Sign up link",
    "Checkout account hint", "Create account request title", "Change email request title",
    "Reset password request title", "Confirm request message", "Total",
};

void Append(QStringList& keys, const char* const* first, size_t count) {
  for (size_t i = 0; i < count; ++i) keys.append(QString::fromUtf8(first[i]));
}

QStringList BuildKeys() {
  QStringList keys;
  keys.reserve(kSiteMessageKeyCount);
  Append(keys, kGeneralMessageKeys, std::size(kGeneralMessageKeys));
  Append(keys, kShop, std::size(kShop));
  Append(keys, kSearchEngine, std::size(kSearchEngine));
  Append(keys, kIServices, std::size(kIServices));
  keys.append(QStringLiteral("Error"));
  for (int code : HttpErrorCodes()) keys.append(HttpErrorMessageKey(code));
  Append(keys, kCustomerAccounts, std::size(kCustomerAccounts));
  return keys;
}

} // namespace

const std::array<int, 24>& HttpErrorCodes() {
  static const std::array<int, 24> codes = {400, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411,
                                            412, 413, 414, 415, 416, 417, 500, 501, 502, 503, 504, 505};
  return codes;
}

QString HttpErrorMessageKey(int code) { return QStringLiteral("Error ") + QString::number(code); }

const QStringList& SiteMessageKeys() {
  static const QStringList keys = BuildKeys();
  return keys;
}

const std::array<TZvSiteMessageGroup, 6>& SiteMessageGroups() {
  static const std::array<TZvSiteMessageGroup, 6> groups = [] {
    const int counts[6] = {int(std::size(kGeneralMessageKeys)), int(std::size(kShop)),
                           int(std::size(kSearchEngine)),       int(std::size(kIServices)),
                           1 + int(HttpErrorCodes().size()),    int(std::size(kCustomerAccounts))};
    std::array<TZvSiteMessageGroup, 6> g;
    int first = 0;
    for (int i = 0; i < 6; ++i) {
      g[size_t(i)] = {first, counts[i]};
      first += counts[i];
    }
    return g;
  }();
  return groups;
}
