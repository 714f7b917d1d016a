/*
 * Manages the list of payment modes as XML elements inside the site document, and beside it the
 * relay-point labels and several order settings. The list methods work directly on the document's
 * elements and all address the same container, so a change made by one is seen by the next call.
 * The labels are read without creating their area, while the order settings use the site's general
 * read and store calls. Some order getters do not simply return what is stored: the script
 * extension is fixed and the IP list depends on the services in use.
 */
#include "uzvSiteSettingsPayments.h"
#include "uzvSiteSettingsBase.h"
#include "sDVUtils.h"

#include "uzvPayment.h"
#include "uzvSite.h"

namespace {

const QString kPayments = QStringLiteral("site.shopcart.payments");
const QString kMondialRelay = QStringLiteral("site.mondialrelay");

} // namespace

// Relies on the object being a complete TZvSite, as static_cast does not check it.
TZvSite& TZvSiteSettingsPayments::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteSettingsPayments::Site() const { return static_cast<const TZvSite&>(*this); }

// --- payment modes ---

TXMLTags TZvSiteSettingsPayments::GetXmlPayments() const {
  // Reading the list can add an empty container to the document, so even this const method may
  // change it.
  TXMLTag* container = Site().SettingsArea(kPayments);
  return container ? container->FindTags(QStringLiteral("payment")) : TXMLTags();
}

// Counts by building the whole list, so it has the same effect on a missing container.
int TZvSiteSettingsPayments::GetPaymentCount() const { return int(GetXmlPayments().size()); }

bool TZvSiteSettingsPayments::AddXmlPayment(const QString& XmlPayment) {
  TXMLTag* container = Site().SettingsArea(kPayments);
  if (!container) return false;
  // The element is attached before its text is parsed, which is why a failed parse has to take it
  // out again.
  TXMLTag* payment = container->AddChild(QStringLiteral("payment"));
  if (payment->ParseXML(XmlPayment)) return true;
  // An empty or partly read element would count as a payment mode of its own.
  delete payment;
  return false;
}

bool TZvSiteSettingsPayments::IsPaymentUsed(const QString& APaymentName) const {
  // Both names are lower-cased before comparing, so "PayPal" matches a mode named "paypal". The
  // wanted name is converted once, outside the loop.
  const QString wanted = APaymentName.toLower();
  for (const TXMLTag* payment : GetXmlPayments())
    if (TZvPayment(payment).GetInternalName().toLower() == wanted) return true;
  return false;
}

void TZvSiteSettingsPayments::DeleteXmlPayments() {
  // Element pointers obtained earlier from GetXmlPayments must not be used after this, because the
  // document owns the elements it removes. The next read of the list starts a new, empty
  // container.
  if (TXMLParser* doc = Site().XMLData()) doc->DeleteTag(kPayments);
}

// --- relay-point labels ---

QString TZvSiteSettingsPayments::ReadMondialRelay(const QString& key, const QString& def) const {
  const TXMLParser* doc = Site().XMLData();
  // Uses FindTag and not SettingsArea, so that asking for a label leaves the document untouched.
  // Without a document or an area, the caller's default is returned.
  const TXMLTag* area = doc ? doc->FindTag(kMondialRelay) : nullptr;
  return area ? area->ReadString(key, def) : def;
}

void TZvSiteSettingsPayments::WriteMondialRelay(const QString& key, const QString& value,
                                                const QString& current) {
  Site().StoreStrSetting(kMondialRelay, key, value, TZvSetterKind::NoMark, current);
}

QString TZvSiteSettingsPayments::GetMondialRelayLabelPR() const {
  return ReadMondialRelay(QStringLiteral("pr_label"), QStringLiteral("Point Relais sélectionné:"));
}
void TZvSiteSettingsPayments::SetMondialRelayLabelPR(const QString& value) {
  // Current may be the built-in label. Passing that same text while nothing is stored writes
  // nothing, so the area is not created just to hold a default.
  const QString current = GetMondialRelayLabelPR();
  if (value != current) WriteMondialRelay(QStringLiteral("pr_label"), value, current);
}

QString TZvSiteSettingsPayments::GetMondialRelayNoPR() const {
  return ReadMondialRelay(QStringLiteral("pr_none"), QStringLiteral("Aucun"));
}
void TZvSiteSettingsPayments::SetMondialRelayNoPR(const QString& value) {
  const QString current = GetMondialRelayNoPR();
  if (value != current) WriteMondialRelay(QStringLiteral("pr_none"), value, current);
}

// --- order settings ---

QString TZvSiteSettingsPayments::GetOrderFormIntro() const {
  return Site().ReadLocSetting(kSiteOrder, QStringLiteral("intro"), QString());
}
void TZvSiteSettingsPayments::SetOrderFormIntro(const QString& value) {
  Site().StoreLocSetting(kSiteOrder, QStringLiteral("intro"), value, TZvSetterKind::CartIfChanged, GetOrderFormIntro());
}

QString TZvSiteSettingsPayments::GetOrderFormScriptExtension() const { return QStringLiteral(".html"); }
void TZvSiteSettingsPayments::SetOrderFormScriptExtension(const QString& value) {
  // The comparison is with the fixed ".html": ".php" is a change, ".html" is not, whatever the
  // document holds.
  Site().StoreStrSetting(kSiteOrder, QStringLiteral("script_ext"), value, TZvSetterKind::CartIfChanged,
                         GetOrderFormScriptExtension());
}

QString TZvSiteSettingsPayments::GetMerchantEmailFrom() const {
  return Site().ReadStrSetting(kSiteOrder, QStringLiteral("merchant_from"), QString());
}
void TZvSiteSettingsPayments::SetMerchantEmailFrom(const QString& value) {
  Site().StoreStrSetting(kSiteOrder, QStringLiteral("merchant_from"), value, TZvSetterKind::CartIfChanged,
                         GetMerchantEmailFrom());
}

bool TZvSiteSettingsPayments::GetMerchantEmailBcc() const {
  return Site().ReadBoolSetting(kSiteOrder, QStringLiteral("merchant_bcc"), true);
}
void TZvSiteSettingsPayments::SetMerchantEmailBcc(bool value) {
  Site().StoreBoolSetting(kSiteOrder, QStringLiteral("merchant_bcc"), value, TZvSetterKind::CartIfChanged,
                          GetMerchantEmailBcc());
}

QString TZvSiteSettingsPayments::GetOrderFormIPBlacklist() const {
  // The stored list is only hidden, not erased; it is returned again once the services are in use.
  if (!Site().GetUseIServices()) return QString();
  return Site().ReadStrSetting(kSiteOrder, QStringLiteral("blacklists.IPs"), QString());
}
void TZvSiteSettingsPayments::SetOrderFormIPBlacklist(const QString& value) {
  Site().StoreStrSetting(kSiteOrder, QStringLiteral("blacklists.IPs"), value, TZvSetterKind::CartIfChanged,
                         GetOrderFormIPBlacklist());
}

QString TZvSiteSettingsPayments::GetOrderFormEmailBlacklist() const {
  return Site().ReadStrSetting(kSiteOrder, QStringLiteral("blacklists.emails"), QString());
}
void TZvSiteSettingsPayments::SetOrderFormEmailBlacklist(const QString& value) {
  // Line breaks as stored: a lone LF is one line break like CR LF.
  QString list = value;
  // Carriage returns go first, because expanding LF inside an existing CR LF would double the CR.
  // So "a", CR LF, "b", LF, "c" ends up with CR LF in both places.
  list.remove(QLatin1Char('\r'));
  list.replace(QLatin1Char('\n'), kCrLf);
  list.replace(kCrLf + kCrLf, kCrLf);
  while (list.endsWith(kCrLf)) list.chop(2);
  // The tidied list is what gets compared and stored, so text that differs only in its style of
  // line breaks is no change.
  Site().StoreStrSetting(kSiteOrder, QStringLiteral("blacklists.emails"), list, TZvSetterKind::CartIfChanged,
                         GetOrderFormEmailBlacklist());
}
