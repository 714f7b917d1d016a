/*
 * Finishes the customer-accounts part of a page once the merge calls the registered step.
 * AccountsPageStep decides by build mode and page: a demonstration form goes into previews and
 * template exports, the real accounts page is built when publishing, and other published pages
 * just trigger the removal of leftovers. The real page is made by filling the output folder,
 * inserting the account area, putting the filled PHP head in front and then adding missing
 * includes. That order matters, because the marker search and the include checks read the page
 * text as it stands at that moment.
 */
#include "uzvAccountsPage.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <cstring>
#include <dirent.h>
#include <vector>

#include "sDVFiles.h"
#include "sDVFolderEntries.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVNames.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvEmailAccounts.h"
#include "uzvFolders.h"
#include "uzvLegalLinks.h"
#include "uzvMergeFinish.h"
#include "uzvMergeState.h"
#include "uzvPageContext.h"
#include "uzvShopLists.h"
#include "uzvPageNames.h"
#include "uzvServiceFileSupport.h"
#include "uzvServiceFiles.h"
#include "uzvShopServerFiles.h"
#include "uzvSite.h"
#include "uzvSiteServices.h"

using namespace zvservice;

namespace {

// The marker is compared literally, so a frame that writes this div with another attribute or
// spacing is treated as having no account area.
const QString kTopicInner = QStringLiteral("<div id=\"topic-inner\">");

// Settings of the program: the separator between the administrator's login and a customer's
// address on the accounts page, and the word the coupon codes' salt is made from.
QString AdminLoginSeparator() {
  // FillAccountStart uses this value twice, alone and after the login. Both must come from the
  // same setting, since the page finds the bare login by means of the separator.
  return SettingsIni().ReadString(QStringLiteral("General"), QStringLiteral("AccountAdminSeparator"), QStringLiteral("::"));
}
// The word is joined with the site's unique id before the salt is derived, so changing the setting
// changes the input of the salt for every site built afterwards.
QString CouponSaltWord() {
  return SettingsIni().ReadString(QStringLiteral("General"), QStringLiteral("AccountCouponSaltWord"), QStringLiteral("coupon"));
}

// Puts text right after the first account area marker; false when the page has none.
bool InsertAfterTopicInner(QString& page, const QString& text) {
  const qsizetype p = page.indexOf(kTopicInner);
  if (p < 0) return false;
  page.insert(p + kTopicInner.size(), text);
  return true;
}

// Works on its own copy and removes one occurrence at most; a text without it comes back
// unchanged.
QString WithoutFirst(QString text, const QString& what) {
  ReplaceFirst(text, what, QString());
  return text;
}

// The text between the first three "|"-separated entries, each cut before "((".
QString PersonTitle(const QString& list, int index) {
  const QStringList entries = list.split(u'|');
  // A list with fewer entries than expected gives an empty title. "Mr((x))|Mrs" yields "Mr" for 0,
  // "Mrs" for 1 and an empty text for 2.
  if (index >= entries.size()) return QString();
  QString e = entries[index];
  const qsizetype cut = e.indexOf(QLatin1String("(("));
  return cut >= 0 ? e.left(cut) : e;
}

QString Flag(bool value) { return Bool(value); }

void DeleteAccountsFolder(TZvSite& site) {
  // This is the folder directly under the output root, not "_iserv/accounts/", which
  // WriteAccountsPage fills.
  const QString obsolete = site.FDirOutput + QStringLiteral("accounts/");
  if (QFileInfo(obsolete).isDir()) DeleteFolderTree(obsolete);
}

// Account pages left by earlier builds while customer accounts are off.
void DeleteStaleAccountPages(TZvSite& site) {
  // One listing of the output folder (it holds every page of the site) that copies only the
  // names it keeps, compared as the folder's name filters do, without case.
  QList<QByteArray> stale;
  const bool listed = VisitFolderEntries(TDVFolder::Open(site.FDirOutput), [&](const char* name, unsigned char type, ino_t) {
    const size_t size = std::strlen(name);
    // The minimum of 12 is the 8 characters of "_account" plus the 4 of ".php", so start and end
    // cannot overlap. "_account.php" just qualifies, and the length test also keeps name + size -
    // 4 inside the name.
    if (type != DT_DIR && size >= 12 && qstrnicmp(name, "_account", 8) == 0 && qstrnicmp(name + size - 4, ".php", 4) == 0)
      stale << QByteArray(name, qsizetype(size));
  });
  // When the folder could not be listed, nothing is deleted.
  if (!listed) return;
  const QString folder = QDir(site.FDirOutput).path() + u'/';
  // Deletion starts after the listing has ended, so the folder does not change while it is being
  // read.
  for (const QByteArray& name : std::as_const(stale)) {
    const QString file = folder + QFile::decodeName(name);
    // The listing lets through entries whose type the file system does not report; this test keeps
    // those that are not files from being deleted.
    if (QFileInfo(file).isFile()) DeleteFileIfExists(file);
  }
}

// Builds the published accounts page: first the service files on disk, then the page text in the
// merge state. Problems with the files do not stop the page from being assembled.
void WriteAccountsPage(TZvMergeState& state) {
  TZvSite& site = state.Site;
  const QString folder = site.FDirOutput + QStringLiteral("_iserv/accounts/");
  // An existing folder is emptied first, so that files of an earlier build do not stay among the
  // new ones.
  if (QFileInfo(folder).isDir()) ClearFolder(folder);
  else QDir().mkpath(folder);
  const QString source = IServDir() + QStringLiteral("accounts/");
  try {
    // The mask takes everything in the source folder, including the templates and the unfilled
    // back office, which is why both are deleted from the output further down.
    if (QFileInfo(source).isDir()) CopyFindFiles(source, QStringLiteral("*.*"), folder, false);
    for (const QString& mask : {QStringLiteral("countries-*.txt"), QStringLiteral("states-*.txt")})
      CopyFindFiles(LocaleDir(), mask, folder, true);
  } catch (const EDVFileError&) {
    // Copies follow the file routines: what could not be copied is left out.
  }
  // The page templates are needed at build time only. They are read from the source folder below,
  // so deleting the copies here does not affect that.
  DeleteFiles(folder + QStringLiteral("*.phpx"), false);
  // The account scripts include the common library and its helpers.
  SiteServiceFiles().IS_GenerateCommonFiles(site);
  // The copy of the back office is the unfilled template: the filled page takes its place at
  // once (the shop's server files, later in the pass or not at all, write the same page).
  DeleteFileIfExists(folder + QStringLiteral("bo.php"));
  // A back office that could not be written is logged, and the page is still produced.
  QStringList errors;
  if (!WriteAccountsBackOffice(site, errors))
    for (const QString& e : errors) AppServices().Log(e);

  // A missing template reads as empty text. An empty head then adds nothing in front of the page,
  // and an empty area is not inserted.
  const auto read = [&](const char* name) {
    const QString file = source + QLatin1String(name);
    return QFileInfo(file).isFile() ? LoadTextFile(file, TDVEncoding::UTF8) : QString();
  };
  const QString head = FillAccountStart(site, read("_account_start.phpx"));
  const QString area = read("_account.phpx");
  // The area goes in before the head is put in front, so the marker is searched in the page itself
  // and never in the head. A page without the marker stays without the area.
  if (!area.isEmpty()) InsertAfterTopicInner(state.PageHtml, area);
  state.PageHtml = head + state.PageHtml;
  // Runs last so that it also sees includes brought by the area or the head and does not add them
  // a second time.
  RepairAccountIncludes(state.PageHtml);
}

} // namespace

QString StateCountriesValue(const QString& enabledStates) {
  // The empty setting and the lone separator swap: empty gives ";" and ";" gives an empty value.
  // Both must be handled before the trimming below, which would not keep them apart.
  if (enabledStates.isEmpty()) return QStringLiteral(";");
  if (enabledStates == QLatin1String(";")) return QString();
  // A single character is returned as it is, without a closing separator.
  if (enabledStates.size() <= 1) return enabledStates;
  // Drops one separator at each end, then makes sure the list ends with one. ";FR;US;" becomes
  // "FR;US" and then "FR;US;", and "FR;US" gives the same result.
  QString v = enabledStates;
  if (v.startsWith(u';')) v.remove(0, 1);
  if (v.endsWith(u';')) v.chop(1);
  if (!v.endsWith(u';')) v += u';';
  return v;
}

QString FillAccountStart(TZvSite& site, QString head) {
  // Without a template there is nothing to fill, so the site is not asked for any value.
  if (head.isEmpty()) return head;
  // Inserts the value as it is, so it suits bare PHP numbers and flags. Anything that lands inside
  // a PHP literal must go through text or lc, which escape it. One call fills one occurrence.
  const auto put = [&](const char* placeholder, const QString& value) {
    ReplaceFirst(head, QLatin1String(placeholder), value);
  };
  // A text inside a PHP literal.
  const auto text = [&](const char* placeholder, const QString& value) { put(placeholder, Php(value)); };
  const auto lc = [&](const char* placeholder, const char* id) { text(placeholder, site._LC(QLatin1String(id))); };
  // The mail account of the page's service (PHP code): filled before any site text enters
  // the head, and only in its quoted place, so that no text can carry it elsewhere.
  ReplaceFirst(head, QStringLiteral("\"%MAIL_ACCOUNT%\""), TZvEmailAccount::ExportDefaultAccountAsArray(true, QString()));

  bool ok = false;
  // Anything but a positive whole number falls back to 6: " 8 " gives 8, while an empty text,
  // "abc", "0" and "-3" give 6.
  const int minLen = site.GetAccountMinPwdLength().trimmed().toInt(&ok);
  put("%PWD_MIN_LEN%", QString::number(ok && minLen > 0 ? minLen : 6));
  text("%PASS_PHRASE%", site.GetUniqueID());
  text("%ADMIN_SEP%", AdminLoginSeparator());
  // The login is trimmed before the separator is added, so " admin " with "::" gives "admin::".
  text("%ADMIN_LOGIN%", site.GetISAdminLogin().trimmed() + AdminLoginSeparator());
  text("%ADMIN_PWD%", ServiceCredentialHash(site));
  text("%ADMIN_LANG%", SiteHost().UILangCode().toLower());
  text("%ADMIN_EMAIL%", site.GetOrderFormEmail().trimmed());
  text("%LANG%", site.FML_LangISO639);
  text("%SITE_URL%", site.GetAbsoluteURL() + u'/');
  text("%SITE_NAME%", site.GetName());
  text("%DEFAULT_COUNTRY%", site.GetSC_StoreCnt());
  text("%SALE_COUNTRIES%", site.GetSC_CountryList());
  text("%STATE_COUNTRIES%", StateCountriesValue(GetShopEnabledStates(site)));
  // The flag is set by an exact match with this one format; every other format counts as not US.
  put("%USDATE_USED%", Flag(site.GetUserDateFormat() == QLatin1String("mm/dd/yyyy")));
  put("%TITLE_USED%", Flag(site.GetOrderFormPersonTitleRequired()));
  put("%PHONE_USED%", Flag(site.GetOrderFormPhoneRequired()));
  put("%PHONE_MANDATORY%", Flag(site.GetOrderFormPhoneMandatory()));
  put("%COMPANY_USED%", Flag(site.GetOrderFormCompanyRequired()));
  put("%USE_BILLING%", Flag(site.GetOrderFormBillingUsed()));
  const QString currency = site.GetSiteCurrencyString();
  // The "%s" stays in the value as the place of the amount: "$" gives "$%s" for "before" and "%s$"
  // for any other setting.
  text("%CURRENCY_FMT%", site.GetSiteCurrencyFormat() == QLatin1String("before") ? currency + QStringLiteral("%s")
                                                                                 : QStringLiteral("%s") + currency);
  text("%DECIMAL_SYMB%", site.GetSiteDecimalSeparator());
  put("%DECIMAL_NB%", QString::number(site.GetSiteCurrencyDecimals()));
  text("%CHECKOUT_PAGE%", GetPageFN(site, TZvTopicRef::Pseudo(ZvPfnCheckout), TZvItemRef::None()));
  // The links go in before the whole sentence is escaped for PHP, so the quotes in their markup
  // are escaped with it. Both terms placeholders lead to the same link.
  QString terms = site._LC(QStringLiteral("Terms of sales confirmation text"));
  ReplaceFirst(terms, QStringLiteral("%ZV-TOS%"), GetTermsOfSaleLinkHtml(site, true));
  ReplaceFirst(terms, QStringLiteral("%ZV-CDV%"), GetTermsOfSaleLinkHtml(site, true));
  ReplaceFirst(terms, QStringLiteral("%ZV-PRIVACY%"), GetPrivacyLinkHtml(site, true));
  text("%ACCEPT_TERMS%", terms);
  // Removes the arrow of the button text: "Continue >" becomes "Continue".
  text("%CONTINUE_ORDER%", WithoutFirst(site._LC(QStringLiteral("Shopcart next step button")), QStringLiteral(">")).trimmed());
  // Both settings must be on. Otherwise the flag is false and the salt below stays empty.
  const bool coupons = site.GetSC_RebatesEnabled() && site.GetUseAccountCoupons();
  put("%USE_COUPONS%", Flag(coupons));
  text("%REB_COUPONS_SALT%", coupons ? ShortIdFromText(6, CouponSaltWord() + site.GetUniqueID()) : QString());
  put("%REB_COUPONS_SENS%", Flag(site.GetRebateSensitive()));
  // These three values are fixed for a published page: demonstration and debug modes off, mail
  // sending on. No site setting reaches them.
  put("%DEMO_TEMPLATE%", Flag(false));
  put("%DEBUG%", Flag(false));
  put("%SENDMAIL%", Flag(true));
  put("%NOTIFY_RECEIVED_ORDER%", Flag(site.GetUseAccountOrdersNotification()));
  put("%DEACTIVATE_NEW_ACCOUNTS%", Flag(site.GetNewAccountDisabled()));
  // At most one captcha service is active. With both switched on, reCAPTCHA wins and the Turnstile
  // keys stay empty.
  const bool recaptcha = site.GetUseReCaptcha();
  const bool turnstile = site.GetUseTurnstile() && !recaptcha;
  text("%RECAPTCHA_SK%", recaptcha ? site.GetReCaptchaPrivKey() : QString());
  text("%RECAPTCHA_PK%", recaptcha ? site.GetReCaptchaPubKey() : QString());
  text("%TURNSTILE_SK%", turnstile ? site.GetTurnstilePrivKey() : QString());
  text("%TURNSTILE_PK%", turnstile ? site.GetTurnstilePubKey() : QString());
  QString captchaFailed = site._LC(QStringLiteral("Form field required alert"));
  // The alert's field placeholder receives the service name, and both "{s}" and "{S}" are
  // accepted. With no captcha in use the text names Turnstile.
  ReplaceFirst(captchaFailed, QStringLiteral("{s}"), recaptcha ? QStringLiteral("ReCaptcha") : QStringLiteral("Turnstile"),
               Qt::CaseInsensitive);
  text("%CAPTCHA_FAILED%", captchaFailed);

  lc("%USER_FIRSTNAME%", "Customer first name prompt");
  lc("%USER_LASTNAME%", "Customer last name prompt");
  lc("%USER_COMPANY%", "Customer company name prompt");
  lc("%USER_ADDRESS%", "Customer address prompt");
  lc("%USER_CITY%", "Customer city prompt");
  lc("%USER_ZIP%", "Customer postal code prompt");
  lc("%USER_STATE%", "Customer state prompt");
  lc("%USER_COUNTRY%", "Customer country prompt");
  lc("%USER_PHONE%", "Customer phone prompt");
  lc("%USER_EMAIL%", "Customer email prompt");
  // One localized list holds all the titles, and the position decides: first Mr, second Mrs, third
  // Miss. Translations must keep that order.
  const QString titles = site._LC(QStringLiteral("Form field person titles"));
  text("%USER_MR%", PersonTitle(titles, 0));
  text("%USER_MRS%", PersonTitle(titles, 1));
  text("%USER_MISS%", PersonTitle(titles, 2));
  lc("%LOGIN_TITLE%", "Login title");
  lc("%BILLING%", "Billing information title");
  lc("%BILLING_CHK_LABEL%", "Customer shipping info checkbox label");
  QString confirm = site._LC(QStringLiteral("Form field second time confirmation label"));
  // Leaves a "%s" in the text, so that the field's label can be put in later.
  ReplaceFirst(confirm, QStringLiteral("{S}"), QStringLiteral("%s"));
  text("%CONFIRM%", confirm);
  // This placeholder is filled three times, one occurrence per call: "Login title" first, this
  // text second, and "Login title" again from the table below. Moving a call changes which place
  // gets which text.
  lc("%LOGIN_TITLE%", "Log in link");
  lc("%TOTAL%", "Total");
  // The colon of the order label is taken off, then the space it may leave: "Discount :" becomes
  // "Discount".
  text("%DISCOUNT%", WithoutFirst(site._LC(QStringLiteral("Item order rebate label")), QStringLiteral(":")).trimmed());
  text("%PASSWORD%", WithoutFirst(site._LC(QStringLiteral("Enter password label")), QStringLiteral(":")).trimmed());
  lc("%TOTAL%", "Total");
  // Pairs of head placeholder and id of the localized text. The order matters for a placeholder
  // that is also filled above, because the table takes the next occurrence still open.
  static const char* const messages[][2] = {
      {"%WELCOME%", "Welcome"},
      {"%LOST_PWD%", "Lost password"},
      {"%NEW_PWD%", "New password"},
      {"%NEW_EMAIL%", "New email"},
      {"%NEW_USER%", "New user"},
      {"%CREATE_ACCOUNT_NOW%", "Create account now"},
      {"%CREATE_ACCOUNT_OK%", "Create account ok"},
      {"%CREATE_ACCOUNT_KO%", "Create account ko"},
      {"%LOGIN_TITLE%", "Login title"},
      {"%LOGIN_INTRO%", "Login intro"},
      {"%LOGIN_EMAIL%", "Login email"},
      {"%LOGIN_ERROR%", "Login error"},
      {"%LOGOUT_BUTTON%", "Logout button"},
      {"%CANCEL%", "Cancel"},
      {"%CONFIRM_ORDER_CANCEL%", "Confirm order cancel"},
      {"%CONFIRM_ORDER_RECEIPT%", "Confirm order receipt"},
      {"%RESET_PWD%", "Reset password"},
      {"%PWD_CHANGED%", "Password changed"},
      {"%REACTIVATE_COUPON%", "Reactivate coupon"},
      {"%DEMO_MSG%", "Demo message"},
      {"%CONFIRM_ACTION%", "Confirm action"},
      {"%EMAIL_SENT%", "Email sent"},
      {"%EMAIL_LINK_CONFIRM%", "Email link confirm"},
      {"%PWD_LINK_CONFIRM%", "Password link confirm"},
      {"%NEW_USER_LINK_CONFIRM%", "New user link confirm"},
      {"%ACTION_SUCCESS%", "Action success"},
      {"%ACTION_FAILURE%", "Action failure"},
      {"%UPDATE%", "Update"},
      {"%LOGIN_IDS%", "Login IDs"},
      {"%PWD_DIFFERENT%", "Passwords different"},
      {"%MORE_INFO%", "More details"},
      {"%ACCOUNT_INFO%", "Account info"},
      {"%CHANGE_ADDR%", "Change address"},
      {"%CHANGE_PWD%", "Change password"},
      {"%CHANGE_EMAIL%", "Change email"},
      {"%COUPONS%", "Coupons"},
      {"%COUPON_CODE%", "Coupon code"},
      {"%EXPIRATION%", "Expiration"},
      {"%DESCRIPTION%", "Description"},
      {"%NO_COUPON%", "No coupon"},
      {"%ORDER%", "Order"},
      {"%ORDERS%", "Orders"},
      {"%NO_ORDER%", "No order"},
      {"%STATUS%", "Status"},
      {"%SUMMARY%", "Summary"},
      {"%PAYMENT_WAIT%", "Payment wait"},
      {"%PAYMENT_OK%", "Payment ok"},
      {"%PREPARING%", "Preparing"},
      {"%PICKUP_READY%", "Pickup ready"},
      {"%SHIPPED%", "Shipped"},
      {"%DELIVERED%", "Delivered"},
      {"%RECEIVED%", "Received"},
      {"%CANCELED%", "Canceled"},
      {"%NEW_COUPON%", "New coupon"},
      {"%ADD_COUPON%", "Add coupon"},
      {"%ADMIN_LOG_MSG%", "Admin log"},
      {"%BACKOFFICE_ACCESS%", "Backoffice access"},
      {"%CONFIRM_DEL_COUPON%", "Confirm delete coupon"},
      {"%CREATE_ACCOUNT_REQUEST%", "Create account request title"},
      {"%CHANGE_EMAIL_REQUEST%", "Change email request title"},
      {"%RESET_PWD_REQUEST%", "Reset password request title"},
      {"%CONFIRM_REQUEST_MSG%", "Confirm request message"},
  };
  for (const auto& m : messages) lc(m[0], m[1]);
  // The end of the unique id sets the cookie names of different sites apart: an id ending in
  // "cd34" gives "cd34-sc2step". An id shorter than four characters is used whole.
  const QString shopId = site.GetUniqueID().right(4);
  text("%COOKIE_SC2STEP%", shopId + QStringLiteral("-sc2step"));
  text("%COOKIE_ACCOUNT_INF%", shopId + QStringLiteral("-account_inf"));
  return head;
}

// Builds the form as plain markup that needs no server: submitting and both links only show the
// notice. Site texts are escaped, since they land in element text and in attributes.
QString AccountsDemoForm(TZvSite& site) {
  // A template export carries the site's own localized text, because it leaves the program; a
  // preview shows the program's translation to the person editing.
  const QString notice =
      site.FGP_ExportTemplate
          ? site._LC(QStringLiteral("Demo message"))
          : ZvTr("This feature is not available in preview mode. You need to publish your website in order to use it.");
  // The alert sits in an attribute: the script text is escaped for the markup in turn.
  const QString alert = QStringLiteral("alert(\"") + Js(notice) + QStringLiteral("\");");
  const auto h = [&](const char* id) { return HtmlEscape(site._LC(QLatin1String(id))); };
  const QString password = HtmlEscape(WithoutFirst(site._LC(QStringLiteral("Enter password label")), QStringLiteral(":")));
  QString f;
  f += QStringLiteral("<h1 style=\"text-align:center\">") + h("Login title") + QStringLiteral("</h1>");
  // The handler shows the notice and returns false, which cancels the submission, so nothing typed
  // here is sent.
  f += QStringLiteral("<form method=\"post\" class=\"form-vertical\" style=\"text-align:center;margin:1em;\" onSubmit=\"") +
       HtmlEscape(alert + QStringLiteral("return false;")) + QStringLiteral("\">");
  f += QStringLiteral("<p>") + h("Login intro") + QStringLiteral("</p>");
  f += QStringLiteral("<div style=\"display: inline-block;\"><div style=\"text-align: left;width: max-content;\">");
  f += QStringLiteral("<input class=\"input-xlarge\" type=\"email\" required placeholder=\"") + h("Customer email prompt") +
       QStringLiteral("\" title=\"") + h("Customer email prompt") +
       QStringLiteral("\" name=\"account_login\" style=\"height:auto;\"><br>");
  // The minimum of 6 is fixed in the demonstration and does not follow the site's password length
  // setting. The id is the one that the show/hide link below passes on.
  f += QStringLiteral("<input class=\"input-xlarge\" type=\"password\" required placeholder=\"") + password +
       QStringLiteral("\" title=\"") + password +
       QStringLiteral("\" name=\"account_password\" id=\"account_password\" minlength=\"6\" style=\"height:auto;\">");
  // The quotes around the id are written as entities because the handler stands inside a
  // double-quoted attribute.
  f += QStringLiteral("<div style=\"display: inline;vertical-align: middle;padding: 0 0 0 8px;\">"
                      "<a href=\"#\" style=\"font-size:20px;\" onclick=\"return showHidePassword(&quot;account_password&quot;, this);\">"
                      "<i class=\"fa fa-eye-slash\"></i></a></div></div></div><br>");
  f += QStringLiteral("<input class=\"btn btn-primary\" type=\"submit\" name=\"Submit\" value=\"") + h("Log in link") +
       QStringLiteral("\"><br><br>");
  // The same notice serves as a script address. Escaping the complete address keeps the quotes of
  // the alert from ending the attribute.
  const QString link = HtmlEscape(QStringLiteral("javascript:") + alert);
  f += QStringLiteral("<ul class=\"arrowlist\"><li><a href=\"") + link + QStringLiteral("\">") + h("New user") + u' ' +
       h("Create account now") + QStringLiteral("</a></li><li><a href=\"") + link + QStringLiteral("\">") +
       h("Reset password") + QStringLiteral("</a></li></ul></form><br><br><br>");
  // Brings the styles and the password toggle along with the form. The arrow's four backslashes
  // become two in the page, one in the script's string and thus the CSS escape for character 203A.
  // The toggle also switches a field with the same id plus "2" if there is one; this form has
  // none. It returns false so that the link does not jump.
  f += QStringLiteral(
      "<script>(function(){var style = document.createElement(\"style\");"
      "style.innerHTML = \".arrowlist {display:inline-block;margin-left:10px}"
      " .arrowlist li {text-align:left;list-style:none}"
      " .arrowlist li:before {content:'\\\\203A';padding-right:6px}"
      " .table-hover tbody tr:hover td {background-color:rgba(0,0,0,.05)}"
      " .btn-small {padding:2px 10px;font-size:12px}"
      " @media (max-width:700px) {.hide-below-700 {display:none}}"
      " input:focus {outline:2px solid rgba(82,168,236,.6)}"
      " .input-xlarge {width:100%;max-width:320px;box-sizing:border-box}\";"
      "document.head.appendChild(style);})();"
      "function showHidePassword(ctt, link) {"
      "if (window.event) window.event.preventDefault();"
      "var f = document.getElementById(ctt), f2 = document.getElementById(ctt + \"2\"), i = link.querySelector(\"i\");"
      "if (!f) return false;"
      "if (f.type === \"text\") {f.type = \"password\"; if (f2) f2.type = \"password\";"
      " if (i) {i.classList.remove(\"fa-eye\"); i.classList.add(\"fa-eye-slash\");}}"
      "else if (f.type === \"password\") {f.type = \"text\"; if (f2) f2.type = \"text\";"
      " if (i) {i.classList.remove(\"fa-eye-slash\"); i.classList.add(\"fa-eye\");}}"
      "return false;}</script>");
  return f;
}

void RepairAccountIncludes(QString& page) {
  // The check looks for the file name alone, so a style sheet linked from another folder also
  // counts as present.
  if (!page.contains(QLatin1String("/colorbox.css"))) {
    // The link goes right after the first closing style tag, 8 being the length of "</style>". A
    // page without that tag gets no link.
    const qsizetype p = page.indexOf(QLatin1String("</style>"), 0, Qt::CaseInsensitive);
    if (p >= 0)
      page.insert(p + 8, QStringLiteral("<link rel=\"stylesheet\" media=\"screen\" href=\"_scripts/colorbox/colorbox.css\">"));
  }
  // First the fragment that shows a script is already there, then the address to load it from.
  // jQuery must stay at the top, as the colorbox and cookie plugins need it loaded.
  static const char* const scripts[][2] = {
      {"jquery/jquery.min.js", "_scripts/jquery/jquery.min.js"},
      {"/jquery.colorbox-min.js", "_scripts/colorbox/jquery.colorbox-min.js"},
      {"/jquery.ckie.min.js", "_scripts/cookie/jquery.ckie.min.js"},
      {"/zvsc.shopcart.js", "_zvsc/zvsc.shopcart.js"},
      {"/zvsc.checkout.js", "_zvsc/zvsc.checkout.js"},
  };
  for (const auto& s : scripts) {
    if (page.contains(QLatin1String(s[0]))) continue;
    // Each script is inserted directly before this inline script, hence after those inserted
    // earlier, so the table order becomes the load order. A page without the inline script gets
    // none of them.
    const qsizetype p = page.indexOf(QLatin1String("<script>function ucc(){"), 0, Qt::CaseInsensitive);
    if (p < 0) continue;
    page.insert(p, QStringLiteral("<script src=\"") + QLatin1String(s[1]) + QStringLiteral("\"></script>"));
  }
}

void AccountsPageStep(TZvMergeState& state) {
  TZvSite& site = state.Site;
  const TZvTopicRef& topic = state.Context.Topic;
  // With customer logins off, the accounts page is handled like any other page.
  const bool accountsPage = IsPfn(topic, ZvPfnAccounts) && site.IsLoginUsed();
  // Template exports take this branch even if the publish flag is set, so they never get the PHP
  // page or touch the account files. Pages other than the accounts page leave unchanged.
  if (!site.FGP_Publish || site.FGP_ExportTemplate) {
    if ((site.FGP_Preview || site.FGP_ExportTemplate) && accountsPage)
      InsertAfterTopicInner(state.PageHtml, AccountsDemoForm(site));
    return;
  }
  // Returns before the cleanup below, which is thus left to the other pages of the pass.
  if (accountsPage) {
    WriteAccountsPage(state);
    return;
  }
  // The obsolete folder goes once a pass, not at every page.
  if (state.Context.PassCache().FirstTime(QStringLiteral("obsolete-accounts-folder"))) DeleteAccountsFolder(site);
  // A staged build loses them at its end anyway (they are pages it does not write).
  if (!site.IsLoginUsed() && IsPfn(topic, ZvPfnMessage) && !site.FGP_DropsUnwritten) DeleteStaleAccountPages(site);
}

// Until this has run, the hook does not lead to the step, so it must be called before the first
// page is merged.
void RegisterAccountsPage() { FinishHooks().AccountsStep = AccountsPageStep; }
