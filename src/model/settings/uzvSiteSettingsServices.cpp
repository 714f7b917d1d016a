/*
 * Reads and writes a site's settings for its server-side services, and works out what the web host
 * can do for them. Nearly every getter and setter goes through Site() to a read or store helper
 * with an area path, a key and a default, so the site's settings are the shared state and absent
 * values take their defaults here. Some getters add rules on top: a dependent switch first asks
 * its gate, zero limits become -1, and unset texts depend on whether the site sells. Capabilities
 * come from the site first and the host presets second. Two getters also write: the poll id
 * counter and the administrator password.
 */
#include "uzvSiteSettingsServices.h"
#include "uzvSiteSettingsBase.h"

#include <QtCore/QRandomGenerator>

#include "sDVCypher.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

// Area paths handed to the read and store helpers. The keys used with them may be dotted
// themselves, such as "poll.nextuid" under "site.iserv". Paths and keys together locate stored
// values, so renaming one makes existing sites fall back to the defaults.
const QString kIServ = QStringLiteral("site.iserv");
const QString kMailingList = QStringLiteral("site.iserv.mailinglist");
const QString kPopup = QStringLiteral("site.iserv.mailinglist.popup");

// Length of a generated administrator password.
constexpr int kAdminPasswordLength = 16;

// Gate for the capability methods: the name becomes a tag name in the site's settings and a search
// text in the presets, so any other name is turned away before it is used.
bool IsCapName(const QString& capName) {
  return capName == QLatin1String("php") || capName == QLatin1String("phpmail");
}

// Some topic is a booking topic.
bool HasBooking(const TZvSite& site) {
  // The list pointer is tested first because a site may have no topic list; that counts as no
  // booking topic.
  return site.TopicList() && site.TopicList()->HasTT(QStringLiteral("booking"));
}

// A password of letters and digits from the system's random source.
QString NewAdminPassword() {
  // 62 symbols, built once and reused by later calls.
  static const QString symbols =
      QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  QString password;
  // The upper bound of bounded() is exclusive, so the index runs from 0 to 61 and always stays
  // inside the string.
  for (int i = 0; i < kAdminPasswordLength; ++i)
    password += symbols[int(QRandomGenerator::system()->bounded(quint32(symbols.size())))];
  return password;
}

// A non-negative whole number written in plain decimal; false for anything else.
bool ParseWholeNumber(const QString& text, QString& out) {
  // Surrounding blanks are allowed, but a sign, a decimal point or an inner blank is not. On
  // failure out is left untouched, so callers must look at the result before using it.
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  // isDigit() also accepts the decimal digits of other scripts; the limit of 127 keeps only 0 to
  // 9.
  for (QChar c : t)
    if (!c.isDigit() || c.unicode() > 127) return false;
  bool ok = false;
  // The text holds only digits by now, so the conversion can fail only on overflow, that is above
  // 9223372036854775807.
  const qlonglong n = t.toLongLong(&ok);
  if (!ok) return false;
  // Writing the number back normalises it: " 007 " comes out as "7".
  out = QString::number(n);
  return true;
}

} // namespace

QString HostsIniFileName() { return DataDir() + QStringLiteral("hosts14.ini"); }


// The settings class is a base part of TZvSite and reaches the site's helpers by casting itself
// down. This is valid only while the object really is a TZvSite; a free-standing instance of this
// class must not call any method that uses Site().
TZvSite& TZvSiteSettingsServices::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteSettingsServices::Site() const { return static_cast<const TZvSite&>(*this); }

// --- the web host ---

bool TZvSiteSettingsServices::HostConfigured() const {
  // Works on the stored host_name tag itself. A site without the document or the tag counts as not
  // configured, whatever host the program settings name.
  const TZvSite& site = Site();
  const TXMLParser* doc = site.XMLData();
  const TXMLTag* hostName = doc ? doc->FindTag(QStringLiteral("site.host.host_name")) : nullptr;
  if (!hostName) return false;
  QString value = hostName->AsString();
  // The placeholder may be stored in plain form or in the current interface language, so both are
  // compared. It means a host set up by hand, and then the transfer server decides: the site's own
  // ftp_server, else the one from the program settings.
  if (value == QLatin1String("<Customize>") || value == ZvTr("<Customize>"))
    value = site.ReadStrSetting(QStringLiteral("site.host"), QStringLiteral("ftp_server"),
                                SettingsIni().ReadString(QStringLiteral("WebHost"), QStringLiteral("Host"), QString()));
  // Covers both ways: an empty host name and a hand-made host without a transfer server each give
  // false.
  return !value.isEmpty();
}

bool TZvSiteSettingsServices::isOAuth2Supported(bool bCheckHostIserv) const {
  // The host and form-to-mail conditions apply only on request; the PHP version condition below
  // applies in either case.
  if (bCheckHostIserv && !(HostConfigured() && GetUseISForm2mail())) return false;
  return Site().isPHPVersionAtLeast(QStringLiteral("8"));
}

// Looks the host up as a section of the presets file, which is opened anew for each call. An
// unknown host, an empty entry and an entry that does not mention the capability all give
// iscUndetermined.
int TZvSiteSettingsServices::GetHostIServCap(const QString& hostName, const QString& capName) const {
  if (!IsCapName(capName)) return iscUndetermined;
  const QString caps = TDVIniFile(HostsIniFileName()).ReadString(hostName, QStringLiteral("ISERVCAP"), QString());
  if (caps.isEmpty()) return iscUndetermined;
  // The sign directly after the name carries the answer. With "php+phpmail-", "php" finds "php+"
  // and is supported, while "phpmail" finds only "phpmail-" and is not. The sign also keeps the
  // two names apart, since "php+" does not occur in "phpmail+". If both signs were present, plus
  // would win because it is tested first.
  if (caps.contains(capName + QLatin1Char('+'))) return iscSupported;
  if (caps.contains(capName + QLatin1Char('-'))) return iscNotSupported;
  return iscUndetermined;
}

// Two-stage lookup: a capability tag in the site's settings decides alone, and only without one
// are the presets asked, through GetHostIServCap.
int TZvSiteSettingsServices::GetIServCap(const QString& capName) const {
  if (!IsCapName(capName)) return iscUndetermined;
  const TZvSite& site = Site();
  const TXMLTag* caps = site.SettingsArea(QStringLiteral("site.iserv.capabilities"));
  if (const TXMLTag* cap = caps ? caps->FindTag(capName) : nullptr) {
    if (cap->AsString() == QLatin1String("yes")) return iscSupported;
    if (cap->AsString() == QLatin1String("no")) return iscNotSupported;
    // A tag with any other text ends the search here as undetermined; the presets are not
    // consulted.
    return iscUndetermined;
  }
  // The site's host name is used, else the default host of the program settings.
  const QString host = site.ReadStrSetting(
      QStringLiteral("site.host"), QStringLiteral("host_name"),
      SettingsIni().ReadString(QStringLiteral("WebHost"), QStringLiteral("HostName"), QString()));
  return GetHostIServCap(host, capName);
}

// Unknown capability names and a missing settings area are ignored silently. The stored words
// "yes" and "no" are the ones GetIServCap compares against, so both methods must change together.
void TZvSiteSettingsServices::SetIServCap(const QString& capName, int capValue) {
  if (!IsCapName(capName)) return;
  TXMLTag* caps = Site().SettingsArea(QStringLiteral("site.iserv.capabilities"));
  if (!caps) return;
  TXMLTag* cap = caps->FindTag(capName, true);
  switch (capValue) {
  case iscSupported: cap->SetAsString(QStringLiteral("yes")); break;
  case iscNotSupported: cap->SetAsString(QStringLiteral("no")); break;
  // Removing the tag is different from storing an unknown answer: GetIServCap then falls through
  // to the host presets and may still return iscSupported or iscNotSupported. No other step
  // detaches the tag from its parent, so this relies on its destructor to do so.
  case iscUndetermined: delete cap; break;
  default: break;
  }
}

// Only a definite yes gives true. An undetermined capability is treated like a missing one, so the
// warning can also appear for a host that was never tested.
bool TZvSiteSettingsServices::HasISMailCap(bool bDisplayWarning, const QString& strFeatName) const {
  const int code = GetIServCap(QStringLiteral("phpmail"));
  if (code == iscSupported) return true;
  if (bDisplayWarning) {
    const QString feature = strFeatName.isEmpty() ? ZvTr(" this feature") : strFeatName;
    const QString text =
        ZvTr("<b>Sorry, %s is not compatible with your host server</b><br><br>It seems that your host "
             "provider doesn't support the PHP <i>mail</i> function required by %s.<br><br>To verify "
             "your host provider capabilities, please go to the <b>Settings > i-Services</b> step and "
             "run the PHP support test.<br><br>Without the mail support, %s may not work properly or "
             "not work at all.");
    // The text has three %s marks and replace() fills all of them with the same feature name. It
    // edits in place, hence the copy of the constant text. The marks are filled after translation,
    // so a translation may use them in any number or order.
    AppServices().MessageBox(QString(text).replace(QStringLiteral("%s"), feature), TZvMsgKind::Warning,
                             mbOK, mbOK);
  }
  return false;
}

// --- aggregates ---

bool TZvSiteSettingsServices::GetUseIServices() const {
  // Blog, form-to-mail and polls are on by default, so a site that has stored none of these
  // settings already gives true. Downloads and the withdrawal form do not count here.
  return GetUseISBlog() || GetUseISForm2mail() || GetUseISMailingList() || GetUseISPoll();
}

bool TZvSiteSettingsServices::GetUseIServiceData() const {
  // Form-to-mail alone is not enough; it counts only when it also saves orders. User accounts
  // count as well.
  if (GetUseISBlog() || GetUseISMailingList() || GetUseISPoll() || GetUseISDownloadFiles() ||
      GetUseISDownloadFilesOrders() || GetUseISForm2mailSaveOrders() || Site().GetUseAccounts())
    return true;
  // Last reason for stored data: a booking topic needs it even when every switch above is off.
  return Site().TopicList() && HasBooking(Site());
}

// --- blog and polls ---

bool TZvSiteSettingsServices::GetUseISBlog() const {
  return Site().ReadBoolSetting(kIServ, QStringLiteral("blog.enabled"), true);
}
void TZvSiteSettingsServices::SetUseISBlog(bool value) {
  Site().StoreBoolSetting(kIServ, QStringLiteral("blog.enabled"), value, TZvSetterKind::Marks);
}

// Post-increment on a stored counter: a site without one returns 1 and stores 2, and the next call
// returns 2 and stores 3. Nothing here lowers the counter, so the id of a deleted poll is not
// handed out again. Call it once per new poll, not to peek at the next id.
int TZvSiteSettingsServices::GetISPollNextUID() {
  const int uid = Site().ReadIntSetting(kIServ, QStringLiteral("poll.nextuid"), 1);
  Site().StoreIntSetting(kIServ, QStringLiteral("poll.nextuid"), uid + 1, TZvSetterKind::Marks);
  return uid;
}

bool TZvSiteSettingsServices::GetUseISPoll() const {
  return Site().ReadBoolSetting(kIServ, QStringLiteral("poll.enabled"), true);
}
void TZvSiteSettingsServices::SetUseISPoll(bool value) {
  Site().StoreBoolSetting(kIServ, QStringLiteral("poll.enabled"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsServices::GetUseISPollResultLink() const {
  return Site().ReadBoolSetting(kIServ, QStringLiteral("poll.resultlink"), true);
}
void TZvSiteSettingsServices::SetUseISPollResultLink(bool value) {
  Site().StoreBoolSetting(kIServ, QStringLiteral("poll.resultlink"), value, TZvSetterKind::Marks);
}

QString TZvSiteSettingsServices::GetISPollVoteLinkStyle() const {
  return Site().ReadStrSetting(kIServ, QStringLiteral("poll.votelinkstyle"), QStringLiteral("btn btn-primary"));
}
void TZvSiteSettingsServices::SetISPollVoteLinkStyle(const QString& value) {
  Site().StoreStrSetting(kIServ, QStringLiteral("poll.votelinkstyle"), value, TZvSetterKind::Marks);
}

QString TZvSiteSettingsServices::GetISPollResultLinkStyle() const {
  return Site().ReadStrSetting(kIServ, QStringLiteral("poll.resultlinkstyle"), QStringLiteral("btn"));
}
void TZvSiteSettingsServices::SetISPollResultLinkStyle(const QString& value) {
  Site().StoreStrSetting(kIServ, QStringLiteral("poll.resultlinkstyle"), value, TZvSetterKind::Marks);
}

// The default is also returned when the settings area is missing. With red in the lowest byte,
// 0xFF9933 is red 0x33, green 0x99 and blue 0xFF, a light blue, not the orange it would be in web
// notation.
int TZvSiteSettingsServices::GetISPollGraphBarColor() const {
  const TXMLTag* area = Site().SettingsArea(kIServ);
  return area ? area->ReadColor(QStringLiteral("poll.graphcolor"), 0xFF9933) : 0xFF9933;
}
void TZvSiteSettingsServices::SetISPollGraphBarColor(int value) {
  if (TXMLTag* area = Site().SettingsArea(kIServ)) area->WriteColor(QStringLiteral("poll.graphcolor"), value);
  // Colours are written straight to the area and bypass the store helpers, so the site has to be
  // marked by hand. This happens even when the colour is the same as before.
  Site().SetModified(true);
}

int TZvSiteSettingsServices::GetISPollGraphBarVotedColor() const {
  const TXMLTag* area = Site().SettingsArea(kIServ);
  // In the same byte order 0x0099FF is red 0xFF, green 0x99 and blue 0, an orange.
  return area ? area->ReadColor(QStringLiteral("poll.graphvotedcolor"), 0x0099FF) : 0x0099FF;
}
void TZvSiteSettingsServices::SetISPollGraphBarVotedColor(int value) {
  if (TXMLTag* area = Site().SettingsArea(kIServ)) area->WriteColor(QStringLiteral("poll.graphvotedcolor"), value);
  Site().SetModified(true);
}

bool TZvSiteSettingsServices::GetUseISPollTotalVotes() const {
  return Site().ReadBoolSetting(kIServ, QStringLiteral("poll.totalvotes"), true);
}
void TZvSiteSettingsServices::SetUseISPollTotalVotes(bool value) {
  Site().StoreBoolSetting(kIServ, QStringLiteral("poll.totalvotes"), value, TZvSetterKind::Marks);
}

QString TZvSiteSettingsServices::GetISPollFading() const {
  // The key is spelled "fadding" in stored sites. Getter and setter must keep that spelling, or
  // existing choices would be lost and read as "slow".
  return Site().ReadStrSetting(kIServ, QStringLiteral("poll.fadding"), QStringLiteral("slow"));
}
void TZvSiteSettingsServices::SetISPollFading(const QString& value) {
  Site().StoreStrSetting(kIServ, QStringLiteral("poll.fadding"), value, TZvSetterKind::Marks);
}

// --- downloads ---

bool TZvSiteSettingsServices::GetUseISDownloadFiles() const {
  return Site().ReadBoolSetting(kIServ, QStringLiteral("dlfiles.enabled"), true);
}
void TZvSiteSettingsServices::SetUseISDownloadFiles(bool value) {
  Site().StoreBoolSetting(kIServ, QStringLiteral("dlfiles.enabled"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsServices::GetUseISDownloadFilesOrders() const {
  // The general download switch serves as the default. With nothing stored here, turning downloads
  // off turns this off too; once a value is stored, the two are independent.
  return Site().ReadBoolSetting(kIServ, QStringLiteral("bizdlfiles.enabled"), GetUseISDownloadFiles());
}
void TZvSiteSettingsServices::SetUseISDownloadFilesOrders(bool value) {
  Site().StoreBoolSetting(kIServ, QStringLiteral("bizdlfiles.enabled"), value, TZvSetterKind::Marks);
}

int TZvSiteSettingsServices::GetISDownloadFiles_MaxDownloads() const {
  const int v = Site().ReadIntSetting(kIServ, QStringLiteral("dlfiles.maxdownloads"), -1);
  // Zero is folded into -1 so that callers have one value to test for no limit. The setter stores
  // what it is given, so after storing 0 the getter returns -1.
  return v == 0 ? -1 : v;
}
void TZvSiteSettingsServices::SetISDownloadFiles_MaxDownloads(int value) {
  Site().StoreIntSetting(kIServ, QStringLiteral("dlfiles.maxdownloads"), value, TZvSetterKind::Marks);
}

int TZvSiteSettingsServices::GetISDownloadFiles_MaxDays() const {
  const int v = Site().ReadIntSetting(kIServ, QStringLiteral("dlfiles.maxdays"), -1);
  // Same folding as for the number of downloads.
  return v == 0 ? -1 : v;
}
void TZvSiteSettingsServices::SetISDownloadFiles_MaxDays(int value) {
  Site().StoreIntSetting(kIServ, QStringLiteral("dlfiles.maxdays"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsServices::GetISDownloadFiles_UseZIP() const {
  return Site().ReadBoolSetting(kIServ, QStringLiteral("dlfiles.usezip"), false);
}
void TZvSiteSettingsServices::SetISDownloadFiles_UseZIP(bool value) {
  Site().StoreBoolSetting(kIServ, QStringLiteral("dlfiles.usezip"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsServices::GetISDownloadFiles_NotifyErrors() const {
  return Site().ReadBoolSetting(kIServ, QStringLiteral("dlfiles.notifyerrors"), true);
}
void TZvSiteSettingsServices::SetISDownloadFiles_NotifyErrors(bool value) {
  Site().StoreBoolSetting(kIServ, QStringLiteral("dlfiles.notifyerrors"), value, TZvSetterKind::Marks);
}

// --- form-to-mail ---

bool TZvSiteSettingsServices::GetUseISForm2mail() const {
  return Site().ReadBoolSetting(kIServ, QStringLiteral("form2mail.enabled"), true);
}
void TZvSiteSettingsServices::SetUseISForm2mail(bool value) {
  Site().StoreBoolSetting(kIServ, QStringLiteral("form2mail.enabled"), value, TZvSetterKind::Marks);
}

// The gate comes before the stored value. Turning form-to-mail off hides this choice without
// erasing it, so turning it on again brings the earlier choice back. The other gated switches
// below work the same way.
bool TZvSiteSettingsServices::GetUseISForm2mailForTopics() const {
  if (!GetUseISForm2mail()) return false;
  return Site().ReadBoolSetting(kIServ, QStringLiteral("form2mail.topics_used"), true);
}
void TZvSiteSettingsServices::SetUseISForm2mailForTopics(bool value) {
  Site().StoreBoolSetting(kIServ, QStringLiteral("form2mail.topics_used"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsServices::GetUseISForm2mailForOrders() const {
  if (!GetUseISForm2mail()) return false;
  return Site().ReadBoolSetting(kIServ, QStringLiteral("form2mail.orders_used"), true);
}
void TZvSiteSettingsServices::SetUseISForm2mailForOrders(bool value) {
  // The kinds ending in IfChanged take the current value as an extra argument, here the gated one
  // from the getter. The order-related switches use the cart kind, the form file switches the
  // plain one.
  Site().StoreBoolSetting(kIServ, QStringLiteral("form2mail.orders_used"), value,
                          TZvSetterKind::CartIfChanged, GetUseISForm2mailForOrders());
}

bool TZvSiteSettingsServices::GetUseISFormFiles() const {
  if (!GetUseISForm2mail()) return false;
  return Site().ReadBoolSetting(kIServ, QStringLiteral("form2mail.formfiles_used"), false);
}
void TZvSiteSettingsServices::SetUseISFormFiles(bool value) {
  Site().StoreBoolSetting(kIServ, QStringLiteral("form2mail.formfiles_used"), value,
                          TZvSetterKind::MarksIfChanged, GetUseISFormFiles());
}

bool TZvSiteSettingsServices::GetUseISFormFilesByEmail() const {
  // The gates form a chain: sending files by e-mail needs form files, which need form-to-mail.
  // With form-to-mail off this is false whatever is stored.
  if (!GetUseISFormFiles()) return false;
  return Site().ReadBoolSetting(kIServ, QStringLiteral("form2mail.formfilesbyemail"), false);
}
void TZvSiteSettingsServices::SetUseISFormFilesByEmail(bool value) {
  Site().StoreBoolSetting(kIServ, QStringLiteral("form2mail.formfilesbyemail"), value,
                          TZvSetterKind::MarksIfChanged, GetUseISFormFilesByEmail());
}

bool TZvSiteSettingsServices::GetUseISFormFilesUploaded() const {
  if (!GetUseISFormFiles()) return false;
  return Site().ReadBoolSetting(kIServ, QStringLiteral("form2mail.formfilesuploaded"), false);
}
void TZvSiteSettingsServices::SetUseISFormFilesUploaded(bool value) {
  Site().StoreBoolSetting(kIServ, QStringLiteral("form2mail.formfilesuploaded"), value,
                          TZvSetterKind::MarksIfChanged, GetUseISFormFilesUploaded());
}

bool TZvSiteSettingsServices::GetUseISFormReceipt() const {
  return Site().ReadBoolSetting(kIServ, QStringLiteral("form2mail.emailreceipt"), false);
}
void TZvSiteSettingsServices::SetUseISFormReceipt(bool value) {
  Site().StoreBoolSetting(kIServ, QStringLiteral("form2mail.emailreceipt"), value,
                          TZvSetterKind::MarksIfChanged, GetUseISFormReceipt());
}

bool TZvSiteSettingsServices::GetUseISForm2mailSaveOrders() const {
  // Gated by the orders switch, which is itself gated by form-to-mail. The result also feeds
  // GetUseIServiceData.
  if (!GetUseISForm2mailForOrders()) return false;
  return Site().ReadBoolSetting(kIServ, QStringLiteral("form2mail.orders_saved"), true);
}
void TZvSiteSettingsServices::SetUseISForm2mailSaveOrders(bool value) {
  Site().StoreBoolSetting(kIServ, QStringLiteral("form2mail.orders_saved"), value,
                          TZvSetterKind::CartIfChanged, GetUseISForm2mailSaveOrders());
}

bool TZvSiteSettingsServices::GetUseISForm2mailRealtimeStock() const {
  if (!GetUseISForm2mailForOrders()) return false;
  return Site().ReadBoolSetting(kIServ, QStringLiteral("form2mail.realtime_stock"), false);
}
void TZvSiteSettingsServices::SetUseISForm2mailRealtimeStock(bool value) {
  Site().StoreBoolSetting(kIServ, QStringLiteral("form2mail.realtime_stock"), value,
                          TZvSetterKind::CartIfChanged, GetUseISForm2mailRealtimeStock());
}

bool TZvSiteSettingsServices::GetOrderEmailAddURL() const {
  if (!GetUseISForm2mailForOrders()) return false;
  return Site().ReadBoolSetting(kIServ, QStringLiteral("form2mail.email_order_url"), false);
}
void TZvSiteSettingsServices::SetOrderEmailAddURL(bool value) {
  Site().StoreBoolSetting(kIServ, QStringLiteral("form2mail.email_order_url"), value,
                          TZvSetterKind::CartIfChanged, GetOrderEmailAddURL());
}

// --- withdrawal form ---

bool TZvSiteSettingsServices::GetUseISWithdrawal() const {
  return Site().ReadBoolSetting(kIServ, QStringLiteral("withdrawal.enabled"), true);
}
void TZvSiteSettingsServices::SetUseISWithdrawal(bool value) {
  Site().StoreBoolSetting(kIServ, QStringLiteral("withdrawal.enabled"), value, TZvSetterKind::Marks);
}

int TZvSiteSettingsServices::GetISWithdrawalDays() const {
  const int days = Site().ReadIntSetting(kIServ, QStringLiteral("withdrawal.days"), 14);
  // The read default covers a missing value; this test covers a stored zero or negative one.
  // Storing 0 therefore reads back as 14, not as a withdrawal period of no days.
  return days <= 0 ? 14 : days;
}
void TZvSiteSettingsServices::SetISWithdrawalDays(int value) {
  Site().StoreIntSetting(kIServ, QStringLiteral("withdrawal.days"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsServices::GetISWithdrawalBlockOutOfWindow() const {
  return Site().ReadBoolSetting(kIServ, QStringLiteral("withdrawal.blockoutofwindow"), false);
}
void TZvSiteSettingsServices::SetISWithdrawalBlockOutOfWindow(bool value) {
  Site().StoreBoolSetting(kIServ, QStringLiteral("withdrawal.blockoutofwindow"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsServices::GetISWithdrawalDigitalWaiver() const {
  return Site().ReadBoolSetting(kIServ, QStringLiteral("withdrawal.digitalwaiver"), false);
}
void TZvSiteSettingsServices::SetISWithdrawalDigitalWaiver(bool value) {
  Site().StoreBoolSetting(kIServ, QStringLiteral("withdrawal.digitalwaiver"), value, TZvSetterKind::Marks);
}

QString TZvSiteSettingsServices::GetISWithdrawalWaiverText() const {
  // The language suffix is part of the key, so each language has its own element, and the result
  // changes with the site's current language. Getter and setter must build the key alike.
  return Site()
      .ReadStrSetting(kIServ, QStringLiteral("withdrawal.waivertext") + Site().FML_LangISO639Ext, QString())
      .trimmed();
}
void TZvSiteSettingsServices::SetISWithdrawalWaiverText(const QString& value) {
  Site().StoreStrSetting(kIServ, QStringLiteral("withdrawal.waivertext") + Site().FML_LangISO639Ext,
                         value.trimmed(), TZvSetterKind::Marks);
}

QString TZvSiteSettingsServices::GetISWithdrawalWaiverLabel() const {
  const QString text = GetISWithdrawalWaiverText();
  // The text arrives trimmed, so one made only of blanks is empty here and gives way to the site
  // message.
  return text.isEmpty() ? Site()._LC(QStringLiteral("Digital content withdrawal waiver")) : text;
}

bool TZvSiteSettingsServices::GetIsQuiplyUsed() const {
  return Site().ReadBoolSetting(kMailingList, QStringLiteral("config.quiply.used"), false);
}
void TZvSiteSettingsServices::SetIsQuiplyUsed(bool value) {
  // The one store in this class that uses the kind without marking.
  Site().StoreBoolSetting(kMailingList, QStringLiteral("config.quiply.used"), value, TZvSetterKind::NoMark);
}

QString TZvSiteSettingsServices::GetLastPublishedRealtimeStockStatus() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("last_online_rts_status"), QString());
}
void TZvSiteSettingsServices::SetLastPublishedRealtimeStockStatus(const QString& value) {
  // An unchanged status ends here, so publishing the same status again does not mark the site.
  if (value == GetLastPublishedRealtimeStockStatus()) return;
  if (value.isEmpty()) {
    // Reached only when the new value is empty and differs from the current one, so a non-empty
    // status is stored and there is an element to remove. DeleteTag works on the area directly,
    // hence the explicit mark after it.
    Site().SettingsArea(kSiteGeneral)->DeleteTag(QStringLiteral("last_online_rts_status"));
    Site().SetModified(true);
  } else {
    Site().StoreStrSetting(kSiteGeneral, QStringLiteral("last_online_rts_status"), value, TZvSetterKind::Marks);
  }
}

// --- the services' administrator ---

QString TZvSiteSettingsServices::GetISAdminLogin() const {
  return Site().ReadStrSetting(kIServ, QStringLiteral("admin.login"), QStringLiteral("admin"));
}
void TZvSiteSettingsServices::SetISAdminLogin(const QString& value) {
  Site().StoreStrSetting(kIServ, QStringLiteral("admin.login"), value, TZvSetterKind::Marks);
}

// Not const, because the first read may create the password. It is stored through the setter
// before it is returned, so later reads decipher the same one; without that step each call would
// hand out a different password.
QString TZvSiteSettingsServices::GetISAdminPassword() {
  const QString stored = Site().ReadStrSetting(kIServ, QStringLiteral("admin.passwd"), QString());
  if (!stored.isEmpty()) return DecodeFieldText(stored, CypherSettings().AdminPasswordKey);
  const QString password = NewAdminPassword();
  SetISAdminPassword(password);
  return password;
}
void TZvSiteSettingsServices::SetISAdminPassword(const QString& value) {
  // The key must be the one GetISAdminPassword deciphers with. Changing it on one side makes
  // stored passwords unreadable.
  Site().StoreStrSetting(kIServ, QStringLiteral("admin.passwd"),
                         EncodeFieldText(value, CypherSettings().AdminPasswordKey), TZvSetterKind::Marks);
}

// --- mailing list and pop-up ---

bool TZvSiteSettingsServices::GetUseISMailingList() const {
  // The explicit switch wins. Without it the pop-up still needs the list to collect its
  // subscribers, unless Quiply takes them. With the switch off, the pop-up on and Quiply off the
  // result is true, so this getter can return true right after SetUseISMailingList(false).
  if (Site().ReadBoolSetting(kMailingList, QStringLiteral("enabled"), true)) return true;
  return GetUseSubscribePopup() && !GetIsQuiplyUsed();
}
void TZvSiteSettingsServices::SetUseISMailingList(bool value) {
  Site().StoreBoolSetting(kMailingList, QStringLiteral("enabled"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsServices::GetUseSubscribePopup() const {
  return Site().ReadBoolSetting(kPopup, QStringLiteral("enabled"), false);
}
void TZvSiteSettingsServices::SetUseSubscribePopup(bool value) {
  Site().StoreBoolSetting(kPopup, QStringLiteral("enabled"), value, TZvSetterKind::MarksIfChanged,
                          GetUseSubscribePopup());
}

// The default is chosen at each read, so an unset title changes as soon as the site starts or
// stops using prices. The xgettext remark stays next to its string because the "% o" in "15% off"
// can be taken for a printf conversion.
QString TZvSiteSettingsServices::GetSubscribePopupTitle() const {
  // xgettext:no-c-format
  const QString def = Site().IsPriceUsed() ? ZvTr("Don't leave without getting 15% off")
                                          : ZvTr("Subscribe to our newsletter");
  return Site().ReadLocSetting(kPopup, QStringLiteral("title"), def);
}
void TZvSiteSettingsServices::SetSubscribePopupTitle(const QString& value) {
  Site().StoreLocSetting(kPopup, QStringLiteral("title"), value, TZvSetterKind::MarksIfChanged,
                         GetSubscribePopupTitle());
}

QString TZvSiteSettingsServices::GetSubscribePopupMessage() const {
  // Chosen at each read like the title, by the same price test, so the two defaults match as long
  // as neither text is set.
  const QString def =
      Site().IsPriceUsed()
          // xgettext:no-c-format
          ? ZvTr("Join our club to get 15% off your purchase. Offer valid until 12/31")
          : ZvTr("Leave us your email address to be informed each month of our latest news and upcoming events");
  return Site().ReadLocSetting(kPopup, QStringLiteral("message"), def);
}
void TZvSiteSettingsServices::SetSubscribePopupMessage(const QString& value) {
  Site().StoreLocSetting(kPopup, QStringLiteral("message"), value, TZvSetterKind::MarksIfChanged,
                         GetSubscribePopupMessage());
}

QString TZvSiteSettingsServices::GetSubscribePopupImage() const {
  return Site().ReadStrSetting(kPopup, QStringLiteral("img.muid"), QString());
}
void TZvSiteSettingsServices::SetSubscribePopupImage(const QString& value) {
  Site().StoreStrSetting(kPopup, QStringLiteral("img.muid"), value, TZvSetterKind::Marks);
}

int TZvSiteSettingsServices::GetSubscribePopupImagePos() const {
  return Site().ReadIntSetting(kPopup, QStringLiteral("img.pos"), 0);
}
void TZvSiteSettingsServices::SetSubscribePopupImagePos(int value) {
  Site().StoreIntSetting(kPopup, QStringLiteral("img.pos"), value, TZvSetterKind::MarksIfChanged,
                         GetSubscribePopupImagePos());
}

// Shared by both pop-up widths. "450", "450PX" and "450 px" all become "450px"; "50%", "-20" and
// an empty text are refused and the current width is written instead. The caller passes the
// current value because only it knows the default of its key.
void TZvSiteSettingsServices::StoreWidth(const QString& key, const QString& value, const QString& current) {
  // Returning early also keeps an untouched default out of the settings, so it stays a default.
  if (value == current) return;
  QString number = value;
  const qsizetype px = number.indexOf(QLatin1String("px"), 0, Qt::CaseInsensitive);
  // Only the first "px" is removed, wherever it stands. Anything left over besides digits and
  // outer blanks makes the parse below fail.
  if (px >= 0) number.remove(px, 2);
  QString plain;
  const QString written = ParseWholeNumber(number, plain) ? plain + QStringLiteral("px") : current;
  // A refused input still reaches this store with the current width, so a width that was only a
  // default becomes a stored value.
  Site().StoreStrSetting(kPopup, key, written, TZvSetterKind::Marks);
}

// Counterpart of StoreWidth without a unit, for the days and seconds. "030" is stored as "30";
// "-5", "1.5" or "abc" store the current value again. Zero is accepted.
void TZvSiteSettingsServices::StoreWholeNumber(const QString& key, const QString& value,
                                               const QString& current) {
  if (value == current) return;
  QString plain;
  Site().StoreStrSetting(kPopup, key, ParseWholeNumber(value, plain) ? plain : current, TZvSetterKind::Marks);
}

QString TZvSiteSettingsServices::GetSubscribePopupWidth() const {
  return Site().ReadStrSetting(kPopup, QStringLiteral("maxwidth"), QStringLiteral("600px"));
}
void TZvSiteSettingsServices::SetSubscribePopupWidth(const QString& value) {
  StoreWidth(QStringLiteral("maxwidth"), value, GetSubscribePopupWidth());
}

QString TZvSiteSettingsServices::GetSubscribeImgWidth() const {
  return Site().ReadStrSetting(kPopup, QStringLiteral("img.width"), QStringLiteral("260px"));
}
void TZvSiteSettingsServices::SetSubscribeImgWidth(const QString& value) {
  StoreWidth(QStringLiteral("img.width"), value, GetSubscribeImgWidth());
}

QString TZvSiteSettingsServices::GetSubscribeFrequencyMode() const {
  // The empty default is a mode in its own right, not a missing value; the trigger mode below
  // works the same way.
  return Site().ReadStrSetting(kPopup, QStringLiteral("freq_mode"), QString());
}
void TZvSiteSettingsServices::SetSubscribeFrequencyMode(const QString& value) {
  Site().StoreStrSetting(kPopup, QStringLiteral("freq_mode"), value, TZvSetterKind::MarksIfChanged,
                         GetSubscribeFrequencyMode());
}

QString TZvSiteSettingsServices::GetSubscribeFrequencyDays() const {
  return Site().ReadStrSetting(kPopup, QStringLiteral("freq_days"), QStringLiteral("90"));
}
void TZvSiteSettingsServices::SetSubscribeFrequencyDays(const QString& value) {
  StoreWholeNumber(QStringLiteral("freq_days"), value, GetSubscribeFrequencyDays());
}

QString TZvSiteSettingsServices::GetSubscribeTriggerMode() const {
  return Site().ReadStrSetting(kPopup, QStringLiteral("trig_mode"), QString());
}
void TZvSiteSettingsServices::SetSubscribeTriggerMode(const QString& value) {
  Site().StoreStrSetting(kPopup, QStringLiteral("trig_mode"), value, TZvSetterKind::MarksIfChanged,
                         GetSubscribeTriggerMode());
}

QString TZvSiteSettingsServices::GetSubscribeTriggerSeconds() const {
  return Site().ReadStrSetting(kPopup, QStringLiteral("trig_secs"), QStringLiteral("5"));
}
void TZvSiteSettingsServices::SetSubscribeTriggerSeconds(const QString& value) {
  StoreWholeNumber(QStringLiteral("trig_secs"), value, GetSubscribeTriggerSeconds());
}

bool TZvSiteSettingsServices::GetSubscribePopupDarkMode() const {
  return Site().ReadBoolSetting(kPopup, QStringLiteral("darkmode"), false);
}
void TZvSiteSettingsServices::SetSubscribePopupDarkMode(bool value) {
  Site().StoreBoolSetting(kPopup, QStringLiteral("darkmode"), value, TZvSetterKind::MarksIfChanged,
                          GetSubscribePopupDarkMode());
}

bool TZvSiteSettingsServices::GetSubscribeUseEndDate() const {
  // Independent of the date: the date keeps its stored value while this is off, and
  // GetSubscribeEndDate does not look at it.
  return Site().ReadBoolSetting(kPopup, QStringLiteral("enddate.used"), false);
}
void TZvSiteSettingsServices::SetSubscribeUseEndDate(bool value) {
  Site().StoreBoolSetting(kPopup, QStringLiteral("enddate.used"), value, TZvSetterKind::MarksIfChanged,
                          GetSubscribeUseEndDate());
}

QDateTime TZvSiteSettingsServices::GetSubscribeEndDate() const {
  // An unset date moves with the clock: read at 10:00 it is 10:00 tomorrow, read an hour later it
  // is 11:00 tomorrow. Code that needs one fixed date must read once and keep the result.
  const QDateTime def = QDateTime::currentDateTime().addSecs(24 * 60 * 60);
  const TXMLTag* area = Site().SettingsArea(kPopup);
  return area ? area->ReadDateTime(QStringLiteral("enddate.date"), def) : def;
}
void TZvSiteSettingsServices::SetSubscribeEndDate(const QDateTime& value) {
  // While no date is stored, the comparison is with a default computed at this moment. Passing
  // back a default read earlier therefore differs once the clock has moved on, and fixes that date
  // in the settings.
  if (value == GetSubscribeEndDate()) return;
  if (TXMLTag* area = Site().SettingsArea(kPopup)) area->WriteDateTime(QStringLiteral("enddate.date"), value);
  Site().SetModified(true);
}
