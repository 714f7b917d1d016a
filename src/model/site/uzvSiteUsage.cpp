/*
 * Tells which features a site uses, reads and writes the settings behind them, and finds the
 * user's IP address and the site's URL. Questions about prices, carts and catalogues are answered
 * from UsageFacts, which keeps its counts in FUsageCache. TopicChanged notes which topic a change
 * came from, so that the next question can recount that topic alone. Questions about protected
 * topics walk the topic list afresh at each call. Simple settings get their getter and setter from
 * the two macros, while those with a computed default or a special way of saving are written out.
 */
#include "uzvSiteUsage.h"
#include "uzvSiteSettingsBase.h"

#include <QtCore/QCoreApplication>

#include <arpa/inet.h>

#include "sDVCypher.h"
#include "sDVFormat.h"
#include "sDVGettext.h"
#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

const QString kThirdparty = QStringLiteral("Thirdparty");
constexpr TZvSetterKind kMarks = TZvSetterKind::Marks;
constexpr TZvSetterKind kMarksIfChanged = TZvSetterKind::MarksIfChanged;
// How long a looked-up address is reused.
constexpr qint64 kUserIPLifetimeMs = 300000;

// Whether a topic element of the site document asks for prices: what the site knows of its
// topics before they are read into the topic list.
bool ElementUsesPrice(const TXMLTag* topic) { return topic->ReadBool(QStringLiteral("general.useprice"), false); }

// The site's date format: stored, else by the interface language.
QString UserDateFormatOf(const TZvSite& site) {
  const QString f = site.ReadStrSetting(kSiteGeneral, QStringLiteral("userdateformat"), QString());
  if (!f.isEmpty()) return f;
  // Only the exact code "en" puts the month first; any other code gets the day first.
  return GetUILangCode().toLower() == QLatin1String("en") ? QStringLiteral("mm/dd/yyyy")
                                                          : QStringLiteral("dd/mm/yyyy");
}

// Accepts both kinds of line end: "anna\r\nbob\n" gives "anna" and "bob". Empty lines are dropped
// because an empty name would add a stray ";" to the user lists built from the result. Spaces
// around a name are kept.
QStringList NamesOfLines(const QString& lines) {
  QStringList names;
  for (QString line : lines.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (!line.isEmpty()) names << line;
  }
  return names;
}

} // namespace

// Defines a getter and setter pair; Name is pasted into both method names, so each use needs the
// two declarations in the class. The setter passes the getter's answer along as the value before
// the change, default included: for UseInvoices with nothing stored, that is true.
#define ZV_BOOL(Name, Key, Default, Kind)                                                                             \
  bool TZvSiteUsage::Get##Name() const { return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral(Key), Default); } \
  void TZvSiteUsage::Set##Name(bool value) {                                                                          \
    Site().StoreBoolSetting(kSiteGeneral, QStringLiteral(Key), value, Kind, Get##Name());                             \
  }
// The same pair for texts. Key and Default must be string literals, as both go through
// QStringLiteral; numbers such as the minimum password length are therefore kept as text.
#define ZV_STR(Name, Key, Default, Kind)                                                      \
  QString TZvSiteUsage::Get##Name() const {                                                   \
    return Site().ReadStrSetting(kSiteGeneral, QStringLiteral(Key), QStringLiteral(Default)); \
  }                                                                                           \
  void TZvSiteUsage::Set##Name(const QString& value) {                                        \
    Site().StoreStrSetting(kSiteGeneral, QStringLiteral(Key), value, Kind, Get##Name());      \
  }

TZvSite& TZvSiteUsage::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteUsage::Site() const { return static_cast<const TZvSite&>(*this); }

bool IsIPAddress(const QString& text) {
  const QByteArray a = text.toLatin1();
  // Characters outside Latin-1 are lost in the conversion, so comparing the text converted back
  // catches them. 45 characters is the longest written form of an IPv6 address, one that ends in
  // an IPv4 part.
  if (a.isEmpty() || a.size() > 45 || QString::fromLatin1(a) != text) return false;
  unsigned char buf[16];
  // inet_pton answers 1 only for a valid address, 0 for a malformed one and -1 for an error, hence
  // the exact comparison. The buffer has the 16 bytes an IPv6 address needs; its content is not
  // used.
  return inet_pton(AF_INET, a.constData(), buf) == 1 || inet_pton(AF_INET6, a.constData(), buf) == 1;
}

// --- housekeeping ---

QString TZvSiteUsage::GetLastArchiveName() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("lastarchivename"), QString());
}

void TZvSiteUsage::SetLastArchiveName(const QString& value) {
  TZvSite& site = Site();
  // Stored without marking the site, since a mark set here would make the test below see pending
  // changes and skip the save.
  site.StoreStrSetting(kSiteGeneral, QStringLiteral("lastarchivename"), value, TZvSetterKind::NoMark);
  // With changes pending, the name is written with them at the next save.
  if (!site.GetModified()) site.Save(true);
}

QDateTime TZvSiteUsage::GetLastImgOptimDate() const {
  const TXMLTag* area = Site().SettingsArea(kSiteGeneral);
  // The null date stands for "never", whether the settings area or the date itself is missing.
  return area ? area->ReadDateTime(QStringLiteral("lastimgoptimdate"), TXMLTag::NullDateTime())
              : TXMLTag::NullDateTime();
}

void TZvSiteUsage::SetLastImgOptimDate(const QDateTime& value) {
  if (TXMLTag* area = Site().SettingsArea(kSiteGeneral)) area->WriteDateTime(QStringLiteral("lastimgoptimdate"), value);
  Site().SetModified(true);
}

ZV_BOOL(UseProtectedImage, "protectedimageuse", true, kMarks)

QString TZvSiteUsage::GetOptLastVerification() const {
  QString result = ZvTr("Last verification") + QStringLiteral(" : ");
  const TXMLTag* area = Site().SettingsArea(kSiteGeneral);
  // The tag is looked for before the date is read, so that a site never checked says so instead of
  // showing a default date.
  if (!area || !area->FindTag(QStringLiteral("optimizer.deadlink.lastcheckdate")))
    return result + ZvTr("Not verified yet");
  const QDateTime when = area->ReadDateTime(QStringLiteral("optimizer.deadlink.lastcheckdate"));
  const bool passed = area->ReadBool(QStringLiteral("optimizer.deadlink.lastcheckpassed"), false);
  QString outcome = passed ? ZvTr("PHP test passed") : ZvTr("PHP test failed");
  // The word is cut out after translation, so the lookup still uses the full English text. It can
  // stand anywhere in a translated sentence, which is why double spaces are then merged and the
  // ends trimmed: "PHP test passed" ends up as "test passed".
  const qsizetype at = outcome.indexOf(QLatin1String("PHP"), 0, Qt::CaseSensitive);
  if (at >= 0) outcome.remove(at, 3);
  while (outcome.contains(QLatin1String("  "))) outcome.replace(QLatin1String("  "), QLatin1String(" "));
  outcome = outcome.trimmed();
  // The answer contains bold tags, so it has to be shown by something that reads HTML.
  return result + QStringLiteral("<b>") +
         FormatDateTime(UserDateFormatOf(Site()) + QStringLiteral(" hh:mm"), when) +
         QStringLiteral("</b> (") + outcome + QStringLiteral(")");
}

// --- back office ---

ZV_BOOL(UseInvoices, "invoices.used", true, kMarksIfChanged)
ZV_BOOL(UseAccounts, "accounts.used", false, kMarksIfChanged)
ZV_BOOL(NewAccountDisabled, "accounts.new_account_disabled", false, kMarksIfChanged)
ZV_BOOL(UseAccountOrdersNotification, "accounts.notify_account_orders", true, kMarksIfChanged)
ZV_STR(AccountsIcon, "accounts.icon", "fa-user", kMarksIfChanged)
ZV_STR(AccountMinPwdLength, "accounts.min_pwd_len", "6", kMarksIfChanged)

bool TZvSiteUsage::GetUseAccountCoupons() const {
  // Until the user chooses, coupons for accounts follow the site's rebate switch; once a value is
  // stored, they no longer do.
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("accounts.use_coupons"), Site().GetSC_RebatesEnabled());
}

void TZvSiteUsage::SetUseAccountCoupons(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("accounts.use_coupons"), value, kMarksIfChanged,
                          GetUseAccountCoupons());
}

// --- questions over the topics ---

bool TZvSiteUsage::HasTopicList() const { return Site().TopicList() != nullptr; }

namespace {

// What one topic adds to the facts.
template <typename TFacts>
TFacts UsageOfTopic(const TZvTopic* topic) {
  TFacts f;
  const bool price = topic->GetUsePrice();
  f.PriceTopics = price ? 1 : 0;
  f.CartTopics = topic->GetUseCart() ? 1 : 0;
  // A catalogue under construction is left out of both catalogue counts, but its price and cart
  // switches have already been counted above.
  if (topic->GetType() == QLatin1String("catalogue") && !topic->GetUnderConstruction()) {
    f.Catalogs = 1;
    f.PricedCatalogs = price ? 1 : 0;
  }
  return f;
}

} // namespace

// Names the topic behind a change for the next call of UsageFacts. A change that is not told this
// way costs a new reading of each topic.
void TZvSiteUsage::TopicChanged(const TZvTopic* topic) { Site().FToldChanges.Tell(topic); }

// Gives back a reference into the cache, whose figures a later call may rewrite; callers should
// take what they need at once or copy it.
const TZvSiteUsage::TUsageFacts& TZvSiteUsage::UsageFacts() const {
  // Pages ask these questions one after the other while a site is built and after every
  // edit: the facts are read once from every topic and kept until the site, its topic list,
  // the language being edited or the export state changes. A change that a topic tells of
  // reads that topic again; any other change of the site reads every topic.
  const TZvSite& site = Site();
  const TZvTopicList* list = site.TopicList();
  const TXMLParser* doc = site.XMLData();
  const TXMLTag* topics = doc ? static_cast<const TXMLTag*>(doc)->FindTag(QStringLiteral("site.topics")) : nullptr;
  const TZvSite* current = AppServices().CurrentSite();
  // The key describes the state in which the facts are read. The current site is part of it next
  // to this one, as the two can differ.
  TUsageCache key;
  key.Valid = true;
  key.ModifiedCount = site.FModifiedCount;
  key.List = list;
  key.ListChanges = list ? list->Changes() : 0;
  key.TopicCount = list ? list->Count() : (topics ? topics->Count() : 0);
  key.LangExt = site.FML_LangISO639Ext;
  key.PdfExport = PdfExportActive;
  key.IntroUid = site.ReadLocSetting(kSiteGeneral, QStringLiteral("siteintropage"), QString());
  key.CurrentSite = current;
  key.CurrentLangExt = current ? current->FML_LangISO639Ext : QString();
  key.CurrentSiteTopics = current && current->TopicList() ? current->TopicList()->Count() : 0;
  TUsageCache& c = FUsageCache;
  // The modification count is left out on purpose: it tells that something changed, while a
  // difference in any of these fields rules out the shortcut of reading single topics.
  const bool sameSite = c.Valid && c.List == key.List && c.ListChanges == key.ListChanges &&
                        c.TopicCount == key.TopicCount && c.LangExt == key.LangExt && c.PdfExport == key.PdfExport &&
                        c.IntroUid == key.IntroUid && c.CurrentSite == key.CurrentSite &&
                        c.CurrentLangExt == key.CurrentLangExt && c.CurrentSiteTopics == key.CurrentSiteTopics;
  if (sameSite && c.ModifiedCount == key.ModifiedCount) return c.Facts;
  // Every change since the facts were read told by its topic: only those topics are read.
  QSet<const TZvTopic*> told;
  if (sameSite && list && site.FToldChanges.Between(c.ModifiedCount, key.ModifiedCount, told)) {
    bool known = true;
    // A topic without a former share in PerTopic cannot be subtracted, so a single unknown one
    // leads to the full count. The pointers are only looked up here; topics are read after all of
    // them have been found.
    for (const TZvTopic* topic : std::as_const(told)) known = known && c.PerTopic.contains(topic);
    if (known) {
      for (const TZvTopic* topic : std::as_const(told)) {
        TUsageFacts& part = c.PerTopic[topic];
        // The topic's old share is taken off before it is read again, then the new one is added.
        // With three priced topics, one that drops its price gives 3 - 1 + 0 = 2.
        c.Facts.Add(part, -1);
        part = UsageOfTopic<TUsageFacts>(topic);
        c.Facts.Add(part, 1);
      }
      // Moves the cache on to the present count; otherwise the next call would read the same
      // topics again.
      c.ModifiedCount = key.ModifiedCount;
      return c.Facts;
    }
  }

  TUsageFacts facts;
  QHash<const TZvTopic*, TUsageFacts> perTopic;
  if (list) {
    perTopic.reserve(list->Count());
    for (const TZvTopic* topic : *list) {
      const TUsageFacts part = UsageOfTopic<TUsageFacts>(topic);
      facts.Add(part, 1);
      perTopic.insert(topic, part);
    }
  } else if (topics) {
    // Opened without its topics: only the stored price switches can be told.
    for (const TXMLTag* topic : topics->Children()) facts.PriceTopics += ElementUsesPrice(topic) ? 1 : 0;
  }
  // This assignment replaces the whole cache, including the old facts and shares, so the new ones
  // must be set after it.
  c = key;
  c.Facts = facts;
  c.PerTopic = std::move(perTopic);
  return c.Facts;
}

bool TZvSiteUsage::IsProtectionUsed() const {
  // Without a topic list the answer is no, even if the site has protected topics on disk.
  if (!HasTopicList()) return false;
  for (const TZvTopic* topic : *Site().TopicList())
    if (topic->GetIsProtected()) return true;
  return false;
}

bool TZvSiteUsage::HasAnotherUserProtectedTopicThan(const TZvTopic* ATopic) const {
  if (!HasTopicList()) return false;
  for (const TZvTopic* topic : *Site().TopicList()) {
    if (topic == ATopic || !topic->GetIsProtected()) continue;
    // Protected topics open to "all" do not count; only one limited to certain users does.
    if (topic->GetUsers() != QLatin1String("all")) return true;
  }
  return false;
}

// Edits the user lists of protected topics, in which each name is followed by ";". With
// "anna;bob;" stored, adding "eve" and deleting "anna" gives "bob;eve;". Additions come first, so
// a name given in both lists ends up deleted.
void TZvSiteUsage::UpdateUsersToAllTopicTopics(const QString& sUsersToAdd, const QString& sUsersToDelete) {
  if (!HasTopicList()) return;
  const QStringList toAdd = NamesOfLines(sUsersToAdd);
  const QStringList toDelete = NamesOfLines(sUsersToDelete);
  const QString sep = QStringLiteral(";");
  for (TZvTopic* topic : *Site().TopicList()) {
    if (!topic->GetIsProtected()) continue;
    const QString stored = topic->GetUsers();
    // "all" is a keyword and not a list: adding "eve" to it would give "alleve;".
    if (stored == QLatin1String("all")) continue;
    QString list = stored;
    for (const QString& name : toAdd)
      if (!QString(sep + list).contains(sep + name + sep)) list += name + sep;
    // The separator put in front lets the first name be found like the others, and searching with
    // one on each side keeps "ann" from matching "anna". It is taken off again after the
    // deletions.
    if (!toDelete.isEmpty() && !list.isEmpty()) {
      list.prepend(sep);
      for (const QString& name : toDelete) {
        const qsizetype at = list.indexOf(sep + name + sep);
        // The length covers the name and both separators, and one separator goes back in:
        // ";anna;bob;" becomes ";bob;".
        if (at >= 0) list.replace(at, name.size() + 2, sep);
      }
      list.remove(0, 1);
    }
    // Topics whose list comes out the same are not written to, so they are not touched for
    // nothing.
    if (list != stored) topic->SetUsers(list);
  }
}

// Also works for a site opened without its topics, from the price switches in its document; the
// cart question below needs the topic list.
bool TZvSiteUsage::IsPriceUsed() const { return UsageFacts().PriceUsed(); }

bool TZvSiteUsage::IsCartUsed() const { return HasTopicList() && UsageFacts().CartUsed(); }

int TZvSiteUsage::GetCatalogsCount(bool bUsePriceOnly, bool bStopIfOneFound) const {
  const TUsageFacts& facts = UsageFacts();
  const int count = bUsePriceOnly ? facts.PricedCatalogs : facts.Catalogs;
  // The counts are already known, so stopping early saves no work; the flag just limits the answer
  // to 0 or 1.
  return bStopIfOneFound ? qMin(count, 1) : count;
}

// Accounts switched on in a site without a cart give no login.
bool TZvSiteUsage::IsLoginUsed() const { return IsCartUsed() && GetUseAccounts(); }

// --- outside ---

QString TZvSiteUsage::GetUserIP() const {
  TDVIniFile& ini = SettingsIni();
  const QString last = ini.ReadString(kThirdparty, QStringLiteral("GetIPLastIP"), QString());
  const QDateTime stamp = ini.ReadDateTime(kThirdparty, QStringLiteral("GetIPDTStamp"), TXMLTag::NullDateTime());
  // An address looked up at 10:00 is reused until 10:05, which spares a request at each call.
  if (!last.isEmpty() && QDateTime::currentDateTime() <= stamp.addMSecs(kUserIPLifetimeMs)) return last;
  const QString url = ini.ReadString(kThirdparty, QStringLiteral("GetIPurl"), QStringLiteral("https://api.ipify.org"));
  // An empty address or "KO" in the settings turns the lookup off; an address found shortly before
  // is still given until it expires.
  if (url.isEmpty() || url == QLatin1String("KO")) return QString();
  // Only an address is taken from the answer: nothing else reaches the caller or the cache.
  const QString answer = HttpGetText(url).trimmed();
  if (answer.size() < 7 || answer.size() > 39 || !IsIPAddress(answer)) return QString();
  ini.WriteString(kThirdparty, QStringLiteral("GetIPLastIP"), answer);
  ini.WriteDateTime(kThirdparty, QStringLiteral("GetIPDTStamp"), QDateTime::currentDateTime());
  return answer;
}

QString TZvSiteUsage::DlgChangeSiteURL() const {
  const TXMLParser* doc = Site().XMLData();
  const TXMLTag* remote = doc ? static_cast<const TXMLTag*>(doc)->FindTag(QStringLiteral("site.host.remote_site")) : nullptr;
  // The site's own address is proposed first, and the one in the program settings only when the
  // site has none.
  QString value = remote ? remote->AsString()
                         : SettingsIni().ReadString(QStringLiteral("WebHost"), QStringLiteral("RemoteSite"), QString());
  QString caption = QCoreApplication::applicationName();
  if (caption.isEmpty()) caption = QStringLiteral("Zarvo");
  // An empty answer can mean that the user cancelled or that the field was cleared. Nothing is
  // stored here; that is up to the caller.
  if (!AppServices().InputBox(caption, ZvTr("Enter the main URL of your website"), value)) return QString();
  value = value.trimmed();
  const QString lower = value.toLower();
  if (lower.startsWith(QLatin1String("http://"))) value.remove(0, 7);
  else if (lower.startsWith(QLatin1String("https://"))) value.remove(0, 8);
  return value;
}

#undef ZV_BOOL
#undef ZV_STR
