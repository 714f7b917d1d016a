/*
 * Answers questions about a site from its settings, topic list and output folders, and stores the
 * settings behind some of the answers. The UID, booking and blog lookups ask TZvTopicsMemo first
 * and fall back on the topics themselves. Some getters also write: the site size and the unique ID
 * are stored, and a stale intro page is removed. The language flag switch is stored first and then
 * carried over to the theme's flag pictures by SyncLangFlags.
 */
#include "uzvSiteFactsLookups.h"
#include "uzvSiteSettingsBase.h"

#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QUuid>

#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVLocale.h"
#include "uzvAppServices.h"
#include "uzvPageThreads.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicsMemo.h"

namespace {

const QString kLangIcons = QStringLiteral("site.multilingual.langicons");

// Both types are entries of the topic list that the home, main and index lookups pass over, so
// code that counts or picks pages has to ask here first.
bool IsMenuOnly(const TZvTopic* t) {
  const QString type = t->GetType();
  return type == QLatin1String("external") || type == QLatin1String("megamenu");
}

// The topic's own under-construction switch: per language, and never on for the only topic
// of a site or for the intro page.
bool TopicUnderConstruction(const TZvTopic* t) { return t->GetUnderConstruction(); }

bool TopicSellsThroughCart(const TZvTopic* t) {
  return t->XMLData()->ReadBool(QStringLiteral("general.useprice"), false) &&
         t->XMLData()->ReadBool(QStringLiteral("general.usecart"), false);
}

// The intro page of a site without repairing the stored value.
QString StoredIntroPageUID(const TZvSite* site) {
  // Each unusable case gives an empty string, so the callers' comparison with the intro page then
  // leaves out no topic that has a UID.
  if (!site || !site->XMLData()) return QString();
  const QString uid = site->XMLData()->ReadString(QStringLiteral("site.general.siteintropage"));
  return uid.isEmpty() || !site->GetTopicFromUID(uid) ? QString() : uid;
}

} // namespace

TZvSite& TZvSiteFactsLookups::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteFactsLookups::Site() const { return static_cast<const TZvSite&>(*this); }

// --- files and names ---

QString TZvSiteFactsLookups::GetStrSiteSize() {
  TZvSite& site = Site();
  const QString downloads = site.DirData() + QStringLiteral("_downloads");
  const qint64 d = QFileInfo(downloads).isDir() ? GetFolderSize(downloads) : 0;
  const QString previewCss = site.DirOutputPreview() + QStringLiteral("_frame/style.css");
  const QString publishCss = site.DirOutputPublish() + QStringLiteral("_frame/style.css");
  qint64 s = 0;
  if (QFileInfo::exists(previewCss) && QFileInfo::exists(publishCss)) {
    // Of the two output folders the one with the newer style.css counts, and the publish folder
    // when the times are equal. Unless both style sheets exist, the preview folder is measured if
    // there is one.
    s = QFileInfo(previewCss).lastModified() > QFileInfo(publishCss).lastModified()
            ? GetFolderSize(site.DirOutputPreview())
            : GetFolderSize(site.DirOutputPublish());
  } else if (QFileInfo(site.DirOutputPreview()).isDir()) {
    s = GetFolderSize(site.DirOutputPreview());
  } else {
    // Otherwise nothing is measured, and the text of the last measurement is given again in the
    // language and units it was stored with.
    const QString last = site.ReadStrSetting(kSiteGeneral, QStringLiteral("lastsitesize"), QString());
    return last.isEmpty() ? ZvTr("<preview to update>") : last;
  }
  const QString text = FormatByteSize(s + d, ZvTr("bytes"), ZvTr("KB"), ZvTr("MB"), ZvTr("GB"));
  site.StoreStrSetting(kSiteGeneral, QStringLiteral("lastsitesize"), text, TZvSetterKind::NoMark);
  return text;
}

QString TZvSiteFactsLookups::GetHTMLDefExt(const TZvTopic* ATopic) const {
  if (!ATopic || !ATopic->XMLData()) return QStringLiteral(".html");
  const QString name = Site().ReadLocString(ATopic->XMLData()->FindTag(QStringLiteral("general")),
                                            QStringLiteral("htmlfilename"), QString());
  if (name.isEmpty()) return QStringLiteral(".html");
  // The extension with its point (empty for a name without one).
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // A point counts only after the last slash of either kind: "a/index.php" gives ".php", while
  // "v1.2/page" (point at 2, slash at 4) and "page" (both -1) give an empty extension.
  const qsizetype slash = qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
  return dot > slash ? name.mid(dot) : QString();
}

QString TZvSiteFactsLookups::GetHTMLMainFilename(const TZvTopic* ATopic) const {
  return QStringLiteral("index") + GetHTMLDefExt(ATopic);
}

QString TZvSiteFactsLookups::Get_ML_HTMLMainFilename(const TZvTopic* ATopic) const {
  const QString ext = GetHTMLDefExt(ATopic);
  if (Site().FML_IsSubLang) return QStringLiteral("index") + Site().FML_LangISO639Ext + ext;
  return QStringLiteral("index") + ext;
}

// The name is the same at each call because the unique ID is stored once created; on a site
// without one this call creates it.
QString TZvSiteFactsLookups::GetCRC32Fn() { return QStringLiteral("_crc32-") + GetUniqueID() + QStringLiteral(".txt"); }

// The topics whose page file name is not set, in list order.
static QList<TZvTopic*> TopicsWithoutFilename(const TZvSite& site, bool bExcludeHomepage) {
  QList<TZvTopic*> result;
  const TZvTopicList* list = site.TopicList();
  if (!list) return result;
  for (TZvTopic* t : *list) {
    // No item and an empty language make IsMainTopic compare the topic alone. What is left out is
    // thus the first topic it accepts, not simply the first of the list.
    if (bExcludeHomepage && site.IsMainTopic(t, nullptr, QString())) continue;
    TXMLTag* general = t->XMLData() ? t->XMLData()->FindTag(QStringLiteral("general")) : nullptr;
    if (site.ReadLocString(general, QStringLiteral("htmlfilename"), QString()).isEmpty()) result.append(t);
  }
  return result;
}

int TZvSiteFactsLookups::GetUnsetFilenames(QString& UnsetFileNamesFound, bool bExcludeHomepage) const {
  UnsetFileNamesFound.clear();
  const QList<TZvTopic*> topics = TopicsWithoutFilename(Site(), bExcludeHomepage);
  for (const TZvTopic* t : topics) UnsetFileNamesFound += t->GetTopicName() + QStringLiteral("\r\n");
  return int(topics.size());
}

void TZvSiteFactsLookups::SetUnsetFilenames(bool bExcludeHomepage) {
  TZvSite& site = Site();
  for (TZvTopic* t : TopicsWithoutFilename(site, bExcludeHomepage)) {
    if (!t->XMLData()) continue;
    const QString name = t->GetTopicHTMLFilename();
    site.WriteLocString(t->XMLData()->FindTag(QStringLiteral("general"), true), QStringLiteral("htmlfilename"), name);
  }
}

// --- topic lookups ---

TZvTopic* TZvSiteFactsLookups::GetTopicFromUID(const QString& ATopicUID, int* pseudoCode) const {
  if (pseudoCode) *pseudoCode = 0;
  TZvTopic* known = nullptr;
  // True means that the memo can answer, even if known is null; the list is searched only when it
  // returns false.
  if (TZvTopicsMemo::TopicOfUid(&Site(), ATopicUID, known)) {
    if (known) return known;
  } else if (const TZvTopicList* list = Site().TopicList()) {
    if (TZvTopic* t = list->TopicOfUid(ATopicUID)) return t;
  }
  // The reserved UIDs are tried last, so a topic that bears one of them wins, with the code left
  // at 0.
  if (pseudoCode) {
    if (ATopicUID == QLatin1String("PFN_TOPIC_TOS")) *pseudoCode = ZvPseudoPageTOS;
    else if (ATopicUID == QLatin1String("PFN_TOPIC_ACCOUNTS")) *pseudoCode = ZvPseudoPageAccounts;
  }
  return nullptr;
}

// Menu-only topics take no number. With a page A, an external topic B and a page C the results are
// 0, 1 and 1: B gets the number of the page that follows it.
int TZvSiteFactsLookups::GetTopicIndexFromUID(const QString& ATopicUID) const {
  const TZvTopicList* list = Site().TopicList();
  if (!list) return -1;
  int n = 0;
  for (const TZvTopic* t : *list) {
    if (t->GetTopicUID() == ATopicUID) return n;
    if (!IsMenuOnly(t)) ++n;
  }
  return -1;
}

TZvTopic* TZvSiteFactsLookups::GetHomePage() const {
  const TZvTopicList* list = Site().TopicList();
  if (!list || list->Count() == 0) return nullptr;
  const TZvSite* current = AppServices().CurrentSite();
  // With no current site the first topic is returned as it stands, even a menu-only one, which is
  // the case IsHomePageValid tests for.
  if (!current) return list->Topic(0);
  const QString intro = StoredIntroPageUID(current);
  for (TZvTopic* t : *list)
    if (!IsMenuOnly(t) && t->GetTopicUID() != intro) return t;
  return nullptr;
}

bool TZvSiteFactsLookups::IsHomePageValid(bool bShowAlert) const {
  const TZvTopic* home = GetHomePage();
  // A site without any page has no wrong home page.
  if (!home || !IsMenuOnly(home)) return true;
  if (bShowAlert) {
    QString text = ZvTr(
        "Your home page (the first one in the topic list) cannot be an \"external website\" topic. "
        "Please change your website home page by placing another topic type (page, album, catalog...) "
        "in the first position of your topic list.");
    // One translated message serves both types: its first quoted part, quotes included, is
    // exchanged, so "external website" becomes "Mega-Menu". A translation with fewer than two
    // quotation marks leaves b at -1 and the text as it is.
    if (home->GetType() == QLatin1String("megamenu")) {
      const qsizetype a = text.indexOf(QLatin1Char('"'));
      const qsizetype b = a < 0 ? -1 : text.indexOf(QLatin1Char('"'), a + 1);
      if (b > a) text.replace(a, b - a + 1, QStringLiteral("\"Mega-Menu\""));
    }
    AppServices().MessageBox(text, TZvMsgKind::Warning, mbOK, mbOK);
  }
  return false;
}

TZvTopic* TZvSiteFactsLookups::GetMainTopic() const {
  const TZvTopicList* list = Site().TopicList();
  if (!list) return nullptr;
  const QString intro = StoredIntroPageUID(&Site());
  // Unlike in GetHomePage, topics under construction are passed over, so the result can lie
  // further down the list or be null on a site that has pages.
  for (TZvTopic* t : *list)
    if (!IsMenuOnly(t) && t->GetTopicUID() != intro && !TopicUnderConstruction(t)) return t;
  return nullptr;
}

bool TZvSiteFactsLookups::IsMainTopic(const TZvTopic* topic, const TXMLTag* item, const QString& lang) const {
  const TZvSite& site = Site();
  // Only the site's own language has a main page; an empty lang skips this test.
  if (!lang.isEmpty() && lang != site.GetSiteISO639Code()) return false;
  const TZvTopicList* list = site.TopicList();
  if (!list) return false;
  const QString intro = StoredIntroPageUID(&site);
  TZvTopic* candidate = nullptr;
  for (TZvTopic* t : *list) {
    if (IsMenuOnly(t) || TopicUnderConstruction(t) || t->GetTopicUID() == intro) continue;
    // A group counts only as a portal, which is also what a missing grouptype means. GetMainTopic
    // does not make this test.
    if (t->GetType() == QLatin1String("group") &&
        t->XMLData()->ReadString(QStringLiteral("general.grouptype"), QStringLiteral("portal")) != QLatin1String("portal"))
      continue;
    candidate = t;
    break;
  }
  if (!candidate || candidate != topic) return false;
  // For an item the answer is no in a catalogue or an album; in other types it is yes only for the
  // first enabled item.
  if (!item) return true;
  const QString type = candidate->GetType();
  if (type == QLatin1String("catalogue") || type == QLatin1String("album")) return false;
  const TXMLTags enabled = candidate->Item_GetEnabledItems();
  return !enabled.isEmpty() && enabled.first() == item;
}

bool TZvSiteFactsLookups::CanBeUnderConstruction(const TZvTopic* ATopic) const {
  const TZvTopicList* list = Site().TopicList();
  if (!ATopic || !list || IsMenuOnly(ATopic) || list->Count() < 2) return false;
  if (ATopic->GetTopicUID() == StoredIntroPageUID(&Site())) return false;
  // A topic already under construction may keep the switch; another one needs a second topic that
  // is not. With A under construction and only B beside it, A gives true and B gives false.
  if (TopicUnderConstruction(ATopic)) return true;
  // Not when every other topic is: the first other topic that is not answers at once.
  for (const TZvTopic* t : *list)
    if (t != ATopic && !TopicUnderConstruction(t)) return true;
  return false;
}

bool TZvSiteFactsLookups::HasAlbum() const { return Site().TopicList() && Site().TopicList()->HasTT(QStringLiteral("album")); }
bool TZvSiteFactsLookups::HasBooking() const {
  bool any = false;
  // The memo returns true when it knows the answer, which is then in any, be it yes or no;
  // otherwise the topics are walked.
  if (TZvTopicsMemo::AnyTopic(&Site(), TZvTopicsMemo::TFact::Booking, any)) return any;
  return AnySiteTopic(Site(), [](TZvTopic& t) { return t.GetType() == QLatin1String("booking"); });
}

bool TZvSiteFactsLookups::IsISBlogUsed() const {
  if (!Site().GetUseISBlog()) return false;
  bool any = false;
  if (TZvTopicsMemo::AnyTopic(&Site(), TZvTopicsMemo::TFact::Blog, any)) return any;
  return AnySiteTopic(Site(), [](TZvTopic& t) { return t.GetUseISBlog(); });
}

QString TZvSiteFactsLookups::GetSiteIntroPageUID() {
  TXMLTag* general = Site().SettingsArea(kSiteGeneral);
  const QString uid = general->ReadString(QStringLiteral("siteintropage"));
  // A UID whose topic is gone is removed from the settings, so this getter can change the
  // document. StoredIntroPageUID gives the same answer without writing, for the const lookups.
  if (!uid.isEmpty() && !GetTopicFromUID(uid)) {
    general->DeleteTag(QStringLiteral("siteintropage"));
    return QString();
  }
  return uid;
}

void TZvSiteFactsLookups::SetSiteIntroPageUID(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("siteintropage"), value, TZvSetterKind::NoMark);
}

QString TZvSiteFactsLookups::GetMerchantEShopUID() const {
  const QString uid = Site().ReadStrSetting(QStringLiteral("site.shopcart"), QStringLiteral("main_eshop_uid"), QString());
  // The stored shop counts as long as its topic exists, whatever the topic's type. Otherwise the
  // first catalogue in list order with both prices and cart on is taken, without being stored.
  if (!uid.isEmpty() && GetTopicFromUID(uid)) return uid;
  if (const TZvTopicList* list = Site().TopicList())
    for (const TZvTopic* t : *list)
      if (t->GetType() == QLatin1String("catalogue") && TopicSellsThroughCart(t)) return t->GetTopicUID();
  return QString();
}

void TZvSiteFactsLookups::SetMerchantEShopUID(const QString& value) {
  // The comparison is with the shop in effect, so setting the one the fallback already gives
  // stores nothing. An unknown UID is ignored.
  if (!GetTopicFromUID(value) || value == GetMerchantEShopUID()) return;
  Site().StoreStrSetting(QStringLiteral("site.shopcart"), QStringLiteral("main_eshop_uid"), value, TZvSetterKind::Cart);
}

// --- identity ---

QString TZvSiteFactsLookups::GetUniqueID() {
  TZvSite& site = Site();
  QString id = site.ReadStrSetting(kSiteGeneral, QStringLiteral("uniqueid"), QString());
  // Created once and then read back. GetCRC32Fn, GetCtrSalt and the credential hash are derived
  // from it, so a new ID would change a file name, the salt and the hash.
  if (!id.isEmpty()) return id;
  const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
  id = MD5Hex(MD5Hex(guid));
  site.StoreStrSetting(kSiteGeneral, QStringLiteral("uniqueid"), id, TZvSetterKind::NoMark);
  return id;
}

QString TZvSiteFactsLookups::GetCtrSalt() { return MD5Hex(GetUniqueID()).right(8); }

QString TZvSiteFactsLookups::GetISAdminCredentialHash() {
  const QString salt = GetCtrSalt();
  return MD5Hex(salt + Site().GetISAdminLogin() + salt + Site().GetISAdminPassword() + salt);
}

// --- languages ---

bool TZvSiteFactsLookups::IsRTLUsed() const {
  const TZvSite& site = Site();
  // The site's own language is asked first; the further languages count only while the
  // multilingual switch is on. Their tag names are the language codes.
  if (IsRTLLocale(LCIDFromLanguageCode(site.GetSiteISO639Code()))) return true;
  if (!site.GetSiteIsMultilingual()) return false;
  const TXMLTag* langs = site.SettingsArea(QStringLiteral("site.multilingual"))->FindTag(QStringLiteral("languages"));
  if (!langs) return false;
  for (const TXMLTag* lang : langs->Children())
    if (IsRTLLocale(LCIDFromLanguageCode(lang->Name()))) return true;
  return false;
}

void TZvSiteFactsLookups::SetCharSet(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("charset"), value, TZvSetterKind::Marks);
}

QString TZvSiteFactsLookups::GetCharSetDirection() const {
  return Site().FML_IsRTL ? QStringLiteral("dir=\"rtl\"") : QString();
}

QString TZvSiteFactsLookups::GetUserDateFormat() const {
  const QString def = GetUILangCode() == QLatin1String("en") ? QStringLiteral("mm/dd/yyyy") : QStringLiteral("dd/mm/yyyy");
  const QString v = Site().ReadStrSetting(kSiteGeneral, QStringLiteral("userdateformat"), def);
  return v.isEmpty() ? def : v;
}

void TZvSiteFactsLookups::SetUserDateFormat(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("userdateformat"), value, TZvSetterKind::Marks);
}

void TZvSiteFactsLookups::SyncLangFlags() {
  TZvSite& site = Site();
  QStringList codes;
  site.FillLanguageList(codes);
  if (codes.isEmpty() || !site.NewTheme()) return;
  // The site's own language joins the further ones, so its flag is added or deleted with theirs: a
  // site in "en" with "fr" and "de" handles all three. Without further languages or a theme no
  // flag is touched.
  codes.prepend(site.GetSiteISO639Code());
  const bool show = site.GetSiteIsMultilingual() && GetUseMLIcon();
  for (const QString& code : codes) {
    if (show) site.NewTheme()->AddLangFlag(code);
    else site.NewTheme()->DeleteLangFlag(code);
  }
}

bool TZvSiteFactsLookups::GetUseMLIcon() const { return Site().ReadBoolSetting(kLangIcons, QStringLiteral("used"), false); }

void TZvSiteFactsLookups::SetUseMLIcon(bool value) {
  if (value == GetUseMLIcon()) return;
  // Stored before SyncLangFlags, which reads it back through GetUseMLIcon; the other order would
  // add or delete flags by the old value.
  Site().StoreBoolSetting(kLangIcons, QStringLiteral("used"), value, TZvSetterKind::NoMark);
  // The option is stored and the site marked even when a flag cannot be copied.
  struct TMark {
    TZvSite& S;
    ~TMark() { S.SetModified(true); }
  } mark{Site()};
  SyncLangFlags();
}

bool TZvSiteFactsLookups::GetMLIconBorder() const { return Site().ReadBoolSetting(kLangIcons, QStringLiteral("border"), true); }
void TZvSiteFactsLookups::SetMLIconBorder(bool value) {
  // The value in effect, default included, goes along as the old one, so that setting an unset
  // option to its default is no change. The other icon setters below do likewise.
  Site().StoreBoolSetting(kLangIcons, QStringLiteral("border"), value, TZvSetterKind::MarksIfChanged, GetMLIconBorder());
}
bool TZvSiteFactsLookups::GetMLIconSquare() const { return Site().ReadBoolSetting(kLangIcons, QStringLiteral("squared"), false); }
void TZvSiteFactsLookups::SetMLIconSquare(bool value) {
  Site().StoreBoolSetting(kLangIcons, QStringLiteral("squared"), value, TZvSetterKind::MarksIfChanged, GetMLIconSquare());
}
bool TZvSiteFactsLookups::GetMLIconRounded() const { return Site().ReadBoolSetting(kLangIcons, QStringLiteral("rounded"), false); }
void TZvSiteFactsLookups::SetMLIconRounded(bool value) {
  Site().StoreBoolSetting(kLangIcons, QStringLiteral("rounded"), value, TZvSetterKind::MarksIfChanged, GetMLIconRounded());
}
int TZvSiteFactsLookups::GetMLIconSize() const { return Site().ReadIntSetting(kLangIcons, QStringLiteral("size"), 16); }
void TZvSiteFactsLookups::SetMLIconSize(int value) {
  Site().StoreIntSetting(kLangIcons, QStringLiteral("size"), value, TZvSetterKind::MarksIfChanged, GetMLIconSize());
}
bool TZvSiteFactsLookups::GetMLIconLabel() const { return Site().ReadBoolSetting(kLangIcons, QStringLiteral("label"), true); }
void TZvSiteFactsLookups::SetMLIconLabel(bool value) {
  Site().StoreBoolSetting(kLangIcons, QStringLiteral("label"), value, TZvSetterKind::MarksIfChanged, GetMLIconLabel());
}

// --- host and address ---

bool TZvSiteFactsLookups::IsApacheWebServer() const {
  // The program's own setting is merely the default; a value stored in the site wins.
  const bool def = SettingsIni().ReadBool(QStringLiteral("General"), QStringLiteral("ForceSecurityHeaders"), false);
  return Site().ReadBoolSetting(kSiteHost, QStringLiteral("apache_server"), def);
}

QString TZvSiteFactsLookups::GetAbsoluteURL(bool bHintIfEmpty, const QString& sHint) const {
  const QString def = SettingsIni().ReadString(QStringLiteral("WebHost"), QStringLiteral("RemoteSite"), QString());
  QString url = Site().ReadStrSetting(kSiteHost, QStringLiteral("remote_site"), def).trimmed();
  // At most one closing slash goes, and a scheme is added only to what is left: " shop/ " becomes
  // "shop" and then gets its scheme by UseSSL, while "/" becomes empty and gives the hint or an
  // empty text.
  if (url.endsWith(QLatin1Char('/'))) url.chop(1);
  if (!url.isEmpty()) url = EnsureUrlScheme(url, Site().UseSSL());
  if (url.isEmpty() && bHintIfEmpty) return sHint.isEmpty() ? ZvTr("<not defined yet>") : sHint;
  return url;
}

int TZvSiteFactsLookups::GetOptimSSLExpWarningDays() const {
  return Site().ReadIntSetting(kSiteHost, QStringLiteral("ssl_expwarndays"), 14);
}

void TZvSiteFactsLookups::SetOptimSSLExpWarningDays(int value) {
  Site().StoreIntSetting(kSiteHost, QStringLiteral("ssl_expwarndays"), value, TZvSetterKind::MarksIfChanged,
                         GetOptimSSLExpWarningDays());
}

QDateTime TZvSiteFactsLookups::GetSSLExpDate() const {
  return Site().SettingsArea(kSiteHost)->ReadDateTime(QStringLiteral("ssl_expdate"), QDateTime::currentDateTime());
}

void TZvSiteFactsLookups::SetSSLExpDate(const QDateTime& value) {
  TXMLTag* host = Site().SettingsArea(kSiteHost);
  if (!value.isValid() || value == TXMLTag::NullDateTime()) {
    host->DeleteTag(QStringLiteral("ssl_expdate"));
  } else {
    // GetSSLExpDate gives the current time when no date is stored, so the tag has to be looked for
    // as well; the comparison alone could take that default for a stored date. An unchanged date
    // leaves the site unmarked.
    if (host->FindTag(QStringLiteral("ssl_expdate")) && value == GetSSLExpDate()) return;
    host->WriteDateTime(QStringLiteral("ssl_expdate"), value);
  }
  Site().SetModified(true);
}

// --- shop ---

QString TZvSiteFactsLookups::FormatPriceToHTML(const QString& sPrice, bool bStrike) const {
  if (sPrice.isEmpty()) return QString();
  // Stored prices use "."; read as a number of the program's locale.
  QLocale locale;
  // Group separators are refused so that a text such as "1,234" in an English locale is shown as
  // entered rather than read as 1234.
  locale.setNumberOptions(QLocale::RejectGroupSeparator);
  QString s = sPrice;
  const qsizetype dot = s.indexOf(QLatin1Char('.'));
  // In a locale with a decimal comma "12.50" becomes "12,50" and is read as 12.5.
  if (dot >= 0) s.replace(dot, 1, locale.decimalPoint());
  bool ok = false;
  const double v = locale.toDouble(s, &ok);
  // Text that is no number, or a negative one, is shown as entered, but escaped.
  const QString text =
      ok && v >= 0 ? HtmlEscape(Site().FormatSiteCurrency(TZvCurrency::FromDouble(v), true)) : HtmlEscapeText(sPrice);
  return (bStrike ? QStringLiteral("<span class=\"zv-price striked\">") : QStringLiteral("<span class=\"zv-price\">")) +
         text + QStringLiteral("</span>");
}
