/*
 * Builds the catalogue from five tables of literals and one computed stretch for the errors, and
 * derives the group bounds from the same sources. BuildKeys lays the pieces end to end when
 * SiteMessageKeys is first called; SiteMessageGroups adds up the lengths on its own first call,
 * without reading the finished list. The two agree only while both take the pieces in the same
 * order, so a table that is added, moved or dropped has to change in both places and in the group
 * enum. The results are constant statics, handed out by reference and shared by the callers.
 */
#include "uzvSiteMessageKeys.h"

#include "sDVGettext.h"

#include <iterator>

namespace {

// The keys are English descriptions of their texts: the interface texts editor labels its
// rows with them in the interface language ("Before label" and "After label" excepted, which
// it labels "Before" and "After").

// The general group.
constexpr const char* kGeneralMessageKeys[] = {
    ZvTrNoop("Close a zoomed image window prompt"),
    ZvTrNoop("Enter password title"),
    ZvTrNoop("Collapsed menu button label"),
    ZvTrNoop("Display text continuation prompt"),
    ZvTrNoop("Enter login label"),
    ZvTrNoop("Enter password label"),
    ZvTrNoop("Submit password button title"),
    ZvTrNoop("Enter password prompt"),
    ZvTrNoop("'Slideshow' button title"),
    ZvTrNoop("Invalid password alert"),
    ZvTrNoop("Undefined link alert"),
    ZvTrNoop("Javascript disabled alert"),
    ZvTrNoop("Download in progress title"),
    ZvTrNoop("Right click disabled message"),
    ZvTrNoop("Start slideshow hint"),
    ZvTrNoop("Stop slideshow hint"),
    ZvTrNoop("Terms of sales confirmation"),
    ZvTrNoop("Site agreement label"),
    ZvTrNoop("Site agreement confirmation"),
    ZvTrNoop("Cookie consent prompt"),
    ZvTrNoop("Continue without accepting cookies"),
    ZvTrNoop("Top of page label"),
    ZvTrNoop("Time counter days label"),
    ZvTrNoop("Time counter hours label"),
    ZvTrNoop("Time counter minutes label"),
    ZvTrNoop("Time counter seconds label"),
    ZvTrNoop("Captcha protection: enter code prompt"),
    ZvTrNoop("Captcha protection: wrong code error message"),
    ZvTrNoop("Form field required alert"),
    ZvTrNoop("Form field minimum size alert"),
    ZvTrNoop("Form field maximum size alert"),
    ZvTrNoop("Form field alphabetic alert"),
    ZvTrNoop("Form field alphanum alert"),
    ZvTrNoop("Form field numeric alert"),
    ZvTrNoop("Form field decimal alert"),
    ZvTrNoop("Form field email alert"),
    ZvTrNoop("Form field date format 1 alert"),
    ZvTrNoop("Form field date format 2 alert"),
    ZvTrNoop("Form field time alert"),
    ZvTrNoop("Form field presentation alert"),
    ZvTrNoop("Form field url alert"),
    ZvTrNoop("Form field second time confirmation label"),
    ZvTrNoop("Form field second time confirmation alert"),
    ZvTrNoop("Form field person titles"),
    ZvTrNoop("Album: index icon title"),
    ZvTrNoop("Album: download icon title"),
    ZvTrNoop("Album: close icon title"),
    ZvTrNoop("Album: back to website icon title"),
    ZvTrNoop("Album: fullscreen mode icon title"),
    ZvTrNoop("Album: zoom icon title"),
    ZvTrNoop("Album: previous picture icon title"),
    ZvTrNoop("Album: next picture icon title"),
    ZvTrNoop("Album: autoplay icon title"),
    ZvTrNoop("Article: page index label"),
    ZvTrNoop("Article: summary title"),
    ZvTrNoop("Privacy policy (%ZV-PRIVACY%)"),
    ZvTrNoop("Cookie policy label"),
    ZvTrNoop("CGU label"),
    ZvTrNoop("Privacy policy agreement"),
    ZvTrNoop("Copy link to clipboard"),
    ZvTrNoop("Link copied to clipboard"),
    ZvTrNoop("No keyword filter"),
    "Before label",
    "After label",
    ZvTrNoop("Reading time"),
    ZvTrNoop("Show more button"),
};

// The shop group.
constexpr const char* kShop[] = {
    ZvTrNoop("Shopping Cart"),
    ZvTrNoop("Product quantity label"),
    ZvTrNoop("Add item to cart button title"),
    ZvTrNoop("View cart prompt"),
    ZvTrNoop("Product price label"),
    ZvTrNoop("Remove item label"),
    ZvTrNoop("Remove item button title"),
    ZvTrNoop("Subtotal order label"),
    ZvTrNoop("Shipping order label"),
    ZvTrNoop("Not applicable symbol"),
    ZvTrNoop("Add a comment prompt"),
    ZvTrNoop("Cart content introduction label"),
    ZvTrNoop("Shopcart Customer introduction message"),
    ZvTrNoop("Order page title"),
    ZvTrNoop("Billing information title"),
    ZvTrNoop("Shipping information title"),
    ZvTrNoop("Customer person title prompt"),
    ZvTrNoop("Customer company name prompt"),
    ZvTrNoop("Customer first name prompt"),
    ZvTrNoop("Customer last name prompt"),
    ZvTrNoop("Customer address prompt"),
    ZvTrNoop("Customer city prompt"),
    ZvTrNoop("Customer postal code prompt"),
    ZvTrNoop("Customer state prompt"),
    ZvTrNoop("Customer country prompt"),
    ZvTrNoop("Customer phone prompt"),
    ZvTrNoop("Customer fax prompt"),
    ZvTrNoop("Customer email prompt"),
    ZvTrNoop("Customer comment label"),
    ZvTrNoop("Print order form button title"),
    ZvTrNoop("Form validation field prompt"),
    ZvTrNoop("Item unavailable"),
    ZvTrNoop("Product reference label"),
    ZvTrNoop("Message to enter the rebate code"),
    ZvTrNoop("Stock status: In stock"),
    ZvTrNoop("Stock status: Limited quantity"),
    ZvTrNoop("Stock status: 7 days"),
    ZvTrNoop("Stock status: 7 to 15 days"),
    ZvTrNoop("Stock status: 15 days or more"),
    ZvTrNoop("Stock status: Unknown delay"),
    ZvTrNoop("Stock status: Out of stock"),
    ZvTrNoop("Stock availability label"),
    ZvTrNoop("Price error message"),
    ZvTrNoop("Terms of sales label"),
    ZvTrNoop("Merchant email subject"),
    ZvTrNoop("Order number short label"),
    ZvTrNoop("Order number long label"),
    ZvTrNoop("Order date label"),
    ZvTrNoop("Customer email address label"),
    ZvTrNoop("Customer phone label"),
    ZvTrNoop("Print instructions button title"),
    ZvTrNoop("Order thanks message"),
    ZvTrNoop("Customer order email subject"),
    ZvTrNoop("Customer order text link"),
    ZvTrNoop("Back to eShop text link"),
    ZvTrNoop("Pay now instruction message"),
    ZvTrNoop("Order error message"),
    ZvTrNoop("Printable order title"),
    ZvTrNoop("Printable order header"),
    ZvTrNoop("Printable order footer"),
    ZvTrNoop("Empty shopcart message"),
    ZvTrNoop("Order item header : reference"),
    ZvTrNoop("Order item header : name"),
    ZvTrNoop("Order item header : unitary price without VAT"),
    ZvTrNoop("Order item header : unitary price with VAT"),
    ZvTrNoop("Order item header : quantity"),
    ZvTrNoop("Order item header : total price without VAT"),
    ZvTrNoop("Order item header : total price with VAT"),
    ZvTrNoop("Order item header : Availability"),
    ZvTrNoop("Order item in stock label"),
    ZvTrNoop("Shopcart items total price label"),
    ZvTrNoop("Order total with VAT label"),
    ZvTrNoop("Order total without VAT label"),
    ZvTrNoop("Shipping price excluded label"),
    ZvTrNoop("VAT and shipping prices excluded label"),
    ZvTrNoop("Total order taxes included label"),
    ZvTrNoop("Item order taxes included label"),
    ZvTrNoop("Item order taxes excluded label"),
    ZvTrNoop("Shopcart order payment label"),
    ZvTrNoop("Item order rebate label"),
    ZvTrNoop("Delivery mode label"),
    ZvTrNoop("Shipping address label"),
    ZvTrNoop("Payment mode label"),
    ZvTrNoop("One delivered item message"),
    ZvTrNoop("Several delivered item message"),
    ZvTrNoop("Free delivery message"),
    ZvTrNoop("Additional shipping price message"),
    ZvTrNoop("Item not delivered to a specific country alert"),
    ZvTrNoop("Shopcart item removal confirmation"),
    ZvTrNoop("Shopcart item added alert"),
    ZvTrNoop("Shopcart item added with checkout confirmation"),
    ZvTrNoop("Shopcart full alert"),
    ZvTrNoop("Maximum item quantity alert"),
    ZvTrNoop("Above maximum item quantity alert"),
    ZvTrNoop("Shopcart minimum order amount alert"),
    ZvTrNoop("Shopcart maximum order amount alert"),
    ZvTrNoop("Shopcart minimum order weight alert"),
    ZvTrNoop("Shopcart maximum order weight alert"),
    ZvTrNoop("Shopcart order not delivered to a specific country alert"),
    ZvTrNoop("No payment accepted for a specific country alert"),
    ZvTrNoop("Shopcart with unavailable items alert"),
    ZvTrNoop("Order weight greater than delivery mode max weight alert"),
    ZvTrNoop("Order amount greater than delivery mode max amount alert"),
    ZvTrNoop("Order quantity greater than delivery mode max quantity alert"),
    ZvTrNoop("Alert of orders below the minimum weight of the delivery method"),
    ZvTrNoop("Alert of orders below the minimum amount of the delivery method"),
    ZvTrNoop("Alert of orders below the minimum quantity of the delivery method"),
    ZvTrNoop("Shopcart error label"),
    ZvTrNoop("Coupon name and label"),
    ZvTrNoop("Shopcart next step button"),
    ZvTrNoop("Shopcart previous step button"),
    ZvTrNoop("Shopcart order validate step button"),
    ZvTrNoop("Shopcart return to e-shop button"),
    ZvTrNoop("Shopcart Order Step title"),
    ZvTrNoop("Shopcart Customer Step title"),
    ZvTrNoop("Shopcart Shipment Step title"),
    ZvTrNoop("Shopcart Payment Step title"),
    ZvTrNoop("Shopcart Confirmation Step title"),
    ZvTrNoop("Shopcart Confirmation introduction message"),
    ZvTrNoop("Shopcart Shipment introduction message"),
    ZvTrNoop("Shopcart Payment introduction message"),
    ZvTrNoop("Customer order email refused message"),
    ZvTrNoop("Customer IP refused message"),
    ZvTrNoop("Customer shipping info checkbox label"),
    ZvTrNoop("Terms of sales confirmation text"),
    ZvTrNoop("No delivery mode choices message"),
    ZvTrNoop("Related products paragraph title"),
    ZvTrNoop("Unit price label"),
    ZvTrNoop("Label for price per volume"),
    ZvTrNoop("Withdraw from contract here"),
    ZvTrNoop("OK button label"),
};

// The search engine group.
constexpr const char* kSearchEngine[] = {
    ZvTrNoop("Search engine new search text"),
    ZvTrNoop("Search engine result message"),
    ZvTrNoop("Search engine no result found"),
    ZvTrNoop("Search engine found message"),
    ZvTrNoop("Search engine button text"),
    ZvTrNoop("Search engine score info"),
    ZvTrNoop("Search engine terms info"),
    ZvTrNoop("Search engine item search label"),
    ZvTrNoop("Search engine catalog sort label"),
    ZvTrNoop("Search engine increasing price option"),
    ZvTrNoop("Search engine decreasing price option"),
    ZvTrNoop("Search engine no price sort option"),
    ZvTrNoop("Search engine catalog filter label"),
    ZvTrNoop("Search engine all catalogs option"),
    ZvTrNoop("Search engine picture label"),
    ZvTrNoop("Search engine minimum price label"),
    ZvTrNoop("Search engine maximum price label"),
};

// The i-Services group.
constexpr const char* kIServices[] = {
    ZvTrNoop("User comments: closed comments text"),
    ZvTrNoop("User comments: post form name prompt"),
    ZvTrNoop("User comments: post form email prompt"),
    ZvTrNoop("User comments: post form website prompt"),
    ZvTrNoop("User comments: post form message prompt"),
    ZvTrNoop("User comments: post form rating prompt"),
    ZvTrNoop("User comments: post form send button caption"),
    ZvTrNoop("User comments: required field note"),
    ZvTrNoop("User comments: view comments link label (singular)"),
    ZvTrNoop("User comments: view comments link label (plural)"),
    ZvTrNoop("User comments: post a comment link label"),
    ZvTrNoop("User comments: error message if name is empty"),
    ZvTrNoop("User comments: error message if name has bad characters"),
    ZvTrNoop("User comments: error message if email address is invalid"),
    ZvTrNoop("User comments: error message if website url is invalid"),
    ZvTrNoop("User comments: error message if comment is empty"),
    ZvTrNoop("User comments: error message if comment is too long"),
    ZvTrNoop("User comments: error message introduction"),
    ZvTrNoop("User comments: label before the date in a comment caption"),
    ZvTrNoop("User comments: label between the date and the author in a comment caption"),
    ZvTrNoop("User comments: error message to display when the comment can't be posted"),
    ZvTrNoop("User comments: error message to display when posting again"),
    ZvTrNoop("User comments: not rated yet hint"),
    ZvTrNoop("Mailing: subscribe request notification"),
    ZvTrNoop("Mailing: subscribe error notification"),
    ZvTrNoop("Mailing: subscribe request confirmation"),
    ZvTrNoop("Mailing: unsubscribe request confirmation"),
    ZvTrNoop("Poll: Vote button text"),
    ZvTrNoop("Poll: Total votes label"),
    ZvTrNoop("Poll: error message if missing vote"),
    ZvTrNoop("Poll: View result link text"),
};

// The customer accounts group.
constexpr const char* kCustomerAccounts[] = {
    ZvTrNoop("Customer account button"),
    ZvTrNoop("Welcome"),
    ZvTrNoop("Lost password"),
    ZvTrNoop("New password"),
    ZvTrNoop("New email"),
    ZvTrNoop("New user"),
    ZvTrNoop("Create account now"),
    ZvTrNoop("Create account ok"),
    ZvTrNoop("Create account ko"),
    ZvTrNoop("Login title"),
    ZvTrNoop("Login intro"),
    ZvTrNoop("Login email"),
    ZvTrNoop("Login error"),
    ZvTrNoop("Logout button"),
    ZvTrNoop("Cancel"),
    ZvTrNoop("Confirm order cancel"),
    ZvTrNoop("Confirm order receipt"),
    ZvTrNoop("Reset password"),
    ZvTrNoop("Password changed"),
    ZvTrNoop("Reactivate coupon"),
    ZvTrNoop("Confirm action"),
    ZvTrNoop("Email sent"),
    ZvTrNoop("Email link confirm"),
    ZvTrNoop("Password link confirm"),
    ZvTrNoop("New user link confirm"),
    ZvTrNoop("Action success"),
    ZvTrNoop("Action failure"),
    ZvTrNoop("Update"),
    ZvTrNoop("Login IDs"),
    ZvTrNoop("Passwords different"),
    ZvTrNoop("More details"),
    ZvTrNoop("Account info"),
    ZvTrNoop("Change address"),
    ZvTrNoop("Change password"),
    ZvTrNoop("Change email"),
    ZvTrNoop("Coupons"),
    ZvTrNoop("Expiration"),
    ZvTrNoop("Description"),
    ZvTrNoop("No coupon"),
    ZvTrNoop("Order"),
    ZvTrNoop("Orders"),
    ZvTrNoop("No order"),
    ZvTrNoop("Status"),
    ZvTrNoop("Summary"),
    ZvTrNoop("Personal code log in hint"),
    ZvTrNoop("Log in link"),
    ZvTrNoop("Sign up link"),
    ZvTrNoop("Checkout account hint"),
    ZvTrNoop("Create account request title"),
    ZvTrNoop("Change email request title"),
    ZvTrNoop("Reset password request title"),
    ZvTrNoop("Confirm request message"),
    ZvTrNoop("Total"),
};

// Adds a table of C strings to the end of keys; what keys already holds stays, which lets the
// calls in BuildKeys follow one another. The table arrives as a bare pointer without its length,
// so count has to be the std::size of that same table: a larger one would read past its end, a
// smaller one would silently drop the last keys.
void Append(QStringList& keys, const char* const* first, size_t count) {
  // The literals go in as they stand in the tables, with no translation applied, so the keys are
  // the same under every interface language. The message files depend on that, since
  // SiteMessagesFileText writes these strings to the left of the "=".
  for (size_t i = 0; i < count; ++i) keys.append(QString::fromUtf8(first[i]));
}

// Puts the catalogue together: 66 general, 131 shop, 17 search engine, 31 i-Services, 25 error and
// 53 customer account keys, 323 in all. Position is what ties a text to its key, so a key inserted
// in the middle moves every later one: one more general key would shift "Shopping Cart" from index
// 66 to 67, and a list of texts still in the former order would be written under the wrong keys
// from there on.
QStringList BuildKeys() {
  QStringList keys;
  // This only sets memory aside. The list would grow past it or stay below it without complaint,
  // so nothing here proves that the constant matches the tables; whoever adds or removes a key has
  // to adjust kSiteMessageKeyCount by hand.
  keys.reserve(kSiteMessageKeyCount);
  Append(keys, kGeneralMessageKeys, std::size(kGeneralMessageKeys));
  // The general keys have filled indexes 0 to 65, so the shop keys take 66 to 196, the search
  // engine keys 197 to 213 and the i-Services keys 214 to 244.
  Append(keys, kShop, std::size(kShop));
  Append(keys, kSearchEngine, std::size(kSearchEngine));
  Append(keys, kIServices, std::size(kIServices));
  // The errors group opens at index 245 with this key that carries no code. It comes from neither
  // a table nor HttpErrorCodes(), which is why SiteMessageGroups adds 1 to the number of codes;
  // leaving it out here would put the bounds of the errors and customer accounts groups off by
  // one.
  keys.append(QStringLiteral("Error"));
  // Codes 400 to 417 land on indexes 246 to 263 and 500 to 505 on 264 to 269. "Error 404", the
  // fifth code, is therefore at 246 + 4 = 250. The gap between 417 and 500 rules out computing an
  // index as 246 + code - 400: for 500 that gives 346, beyond the end of the list.
  for (int code : HttpErrorCodes()) keys.append(HttpErrorMessageKey(code));
  // The customer accounts come after the errors, at indexes 270 to 322, although their table
  // directly follows the i-Services one above.
  Append(keys, kCustomerAccounts, std::size(kCustomerAccounts));
  return keys;
}

} // namespace

// The one source of the error codes: BuildKeys makes a key for each entry in this order, and
// SiteMessageGroups takes the size for its count. A new code thus reaches both by itself, but the
// array size, written here and in the header, and kSiteMessageKeyCount still have to be raised by
// hand.
const std::array<int, 24>& HttpErrorCodes() {
  // The compiler rejects more than 24 values but fills up a shorter list with zeros, so a code
  // removed without lowering the size would leave a 0 at the end and add a key "Error 0" to the
  // catalogue.
  static const std::array<int, 24> codes = {400, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411,
                                            412, 413, 414, 415, 416, 417, 500, 501, 502, 503, 504, 505};
  return codes;
}

// Nothing checks that the code is in HttpErrorCodes(): 404 gives "Error 404", which the catalogue
// holds, while 418 gives "Error 418", which it does not. QString::number writes plain digits
// whatever the locale, so the key does not vary with the user's settings. BuildKeys makes its keys
// through this same function, so a key formed here for a listed code matches the catalogue's
// exactly.
QString HttpErrorMessageKey(int code) { return QStringLiteral("Error ") + QString::number(code); }

// Gives every caller the same list, so an index obtained from one call holds for the next.
const QStringList& SiteMessageKeys() {
  // Built on the first call and kept until the program ends. The language guarantees that a local
  // static is initialised only once, even when several threads arrive together, and building it on
  // demand avoids any dependence on the order in which globals are set up.
  static const QStringList keys = BuildKeys();
  return keys;
}

// Only the lengths of the pieces are used, so this works whether or not SiteMessageKeys() has been
// called before.
const std::array<TZvSiteMessageGroup, 6>& SiteMessageGroups() {
  // The lambda is called on the spot: it lets the array be filled by a loop and still be a
  // constant, and it runs just once, on the first call.
  static const std::array<TZvSiteMessageGroup, 6> groups = [] {
    // The order must be that of TZvSiteMessageGroupId, because the result is indexed by it, and
    // that of the calls in BuildKeys, because the sums below become key indexes. The values are
    // 66, 131, 17, 31, 1 + 24 = 25 and 53.
    const int counts[6] = {int(std::size(kGeneralMessageKeys)),      int(std::size(kShop)),
                           int(std::size(kSearchEngine)), int(std::size(kIServices)),
                           1 + int(HttpErrorCodes().size()), int(std::size(kCustomerAccounts))};
    std::array<TZvSiteMessageGroup, 6> g;
    // The running sum of the counts passed so far, which is the index of the next group's first
    // key. It takes the values 0, 66, 197, 214, 245 and 270, and ends at 323, the same number as
    // kSiteMessageKeyCount.
    int first = 0;
    for (int i = 0; i < 6; ++i) {
      // Stored before the count is added, so each group begins right where the one before it ends,
      // with no gap or overlap. A group's last key is at First + Count - 1: for the shop, 66 + 131
      // - 1 = 196.
      g[size_t(i)] = {first, counts[i]};
      first += counts[i];
    }
    return g;
  }();
  return groups;
}
