// The customer-accounts step of a page's merge with its frame.
//
// In preview and in a template export the accounts page gets a demonstration login form whose
// actions only show a notice. When publishing, the accounts page becomes a PHP page: the
// filled head "_account_start.phpx", then the page with the account area "_account.phpx"
// inserted, together with the account service files in "_iserv/accounts/" (the back office
// "bo.php" filled, never the template's copy, see WriteAccountsBackOffice). Publishing any
// other page removes an obsolete "accounts/" folder; while customer accounts are off, the
// message page's pass also removes the "_account*.php" pages of earlier builds.
//
// Placeholders of the head, each in one context:
//  - bare PHP values: the numbers %PWD_MIN_LEN% and %DECIMAL_NB%, and the flags ("true" or
//    "false") %USDATE_USED%, %TITLE_USED%, %PHONE_USED%, %PHONE_MANDATORY%, %COMPANY_USED%,
//    %USE_BILLING%, %USE_COUPONS%, %REB_COUPONS_SENS%, %DEMO_TEMPLATE%, %DEBUG%, %SENDMAIL%,
//    %NOTIFY_RECEIVED_ORDER% and %DEACTIVATE_NEW_ACCOUNTS%;
//  - every other placeholder stands inside a PHP double-quoted literal and is escaped for it.
//    The page puts these values into its scripts with json_encode, into its markup with
//    htmlspecialchars (%ACCEPT_TERMS% is markup already).
//  - "%MAIL_ACCOUNT%" in double quotes, quotes included, becomes the site's mail account as a
//    PHP array (the account mails of the page's service), before any other placeholder.
// The administrator's values stay in PHP code: %ADMIN_LOGIN% is the login followed by the
// separator setting, %ADMIN_SEP% that separator alone (the page takes the bare login from
// the two), %ADMIN_PWD% the back-office credential hash (checked with zv_check_credential
// of the common library on the bare login and the password).
#pragma once

#include <QtCore/QString>

class TZvMergeState;
class TZvSite;

// The whole step for one page.
void AccountsPageStep(TZvMergeState& state);
// Fills the placeholders of the accounts page head.
QString FillAccountStart(TZvSite& site, QString head);
// The demonstration login form of preview pages and template exports.
QString AccountsDemoForm(TZvSite& site);
// The value of %STATE_COUNTRIES% for the enabled-states setting.
QString StateCountriesValue(const QString& enabledStates);
// Adds the style sheet and the scripts the account area needs when the page lacks them.
void RepairAccountIncludes(QString& page);

// Puts the step into the merge's finishing stage.
void RegisterAccountsPage();
