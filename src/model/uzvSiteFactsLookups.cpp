/*
 * Answers questions about a site from its stored settings, falling back to program settings or
 * fixed defaults, and writes some of those settings back. The class holds no data of its own here:
 * each method reaches the full site object through Site() and works on its settings areas. Some
 * getters also write: the size query stores its result for later, and the first request for the
 * unique id creates it, which the checksum file name and the salt then build on.
 */
#include "uzvSiteFactsLookups.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QUuid>

#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVLocale.h"
#include "uzvSite.h"

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("TZvSite", text); }

const QString kGeneral = QStringLiteral("site.general");
const QString kLangIcons = QStringLiteral("site.multilingual.langicons");
const QString kHost = QStringLiteral("site.host");

} // namespace

// The downcast is valid only while this object is the base part of a TZvSite; a free-standing
// instance must never call these methods.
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
    // With both style sheets present, the output folder with the newer one is measured; equal
    // times choose the published one.
    s = QFileInfo(previewCss).lastModified() > QFileInfo(publishCss).lastModified()
            ? GetFolderSize(site.DirOutputPreview())
            : GetFolderSize(site.DirOutputPublish());
  } else if (QFileInfo(site.DirOutputPreview()).isDir()) {
    s = GetFolderSize(site.DirOutputPreview());
  } else {
    // With no output to measure, the text stored by the last successful run is shown. It already
    // includes the downloads of that time, so d is not added again.
    const QString last = site.ReadStrSetting(kGeneral, QStringLiteral("lastsitesize"), QString());
    return last.isEmpty() ? Tr("<preview to update>") : last;
  }
  const QString text = FormatByteSize(s + d, Tr("bytes"), Tr("KB"), Tr("MB"), Tr("GB"));
  site.StoreStrSetting(kGeneral, QStringLiteral("lastsitesize"), text, TZvSetterKind::NoMark);
  return text;
}

// Asking for the name may create and store the unique id, which is why this method is not const.
QString TZvSiteFactsLookups::GetCRC32Fn() { return QStringLiteral("_crc32-") + GetUniqueID() + QStringLiteral(".txt"); }

// --- identity ---

QString TZvSiteFactsLookups::GetUniqueID() {
  TZvSite& site = Site();
  QString id = site.ReadStrSetting(kGeneral, QStringLiteral("uniqueid"), QString());
  if (!id.isEmpty()) return id;
  // Reached only while no id is stored. The result is kept in the settings, so later calls return
  // the same id; replacing it would also change the checksum file name and the salt.
  const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
  id = MD5Hex(MD5Hex(guid));
  site.StoreStrSetting(kGeneral, QStringLiteral("uniqueid"), id, TZvSetterKind::NoMark);
  return id;
}

// The last 8 characters of a hash of the unique id, so the salt stays the same as long as the id
// does.
QString TZvSiteFactsLookups::GetCtrSalt() { return MD5Hex(GetUniqueID()).right(8); }

// --- languages ---

bool TZvSiteFactsLookups::IsRTLUsed() const {
  const TZvSite& site = Site();
  if (IsRTLLocale(LCIDFromLanguageCode(site.GetSiteISO639Code()))) return true;
  // Further languages count only while the multilingual switch is on; a right-to-left language
  // left in the list of a switched-off site does not.
  if (!site.GetSiteIsMultilingual()) return false;
  const TXMLTag* langs = site.SettingsArea(QStringLiteral("site.multilingual"))->FindTag(QStringLiteral("languages"));
  if (!langs) return false;
  // The child tags are named by their language codes, so the name alone is enough to find the
  // locale.
  for (const TXMLTag* lang : langs->Children())
    if (IsRTLLocale(LCIDFromLanguageCode(lang->Name()))) return true;
  return false;
}

void TZvSiteFactsLookups::SetCharSet(const QString& value) {
  Site().StoreStrSetting(kGeneral, QStringLiteral("charset"), value, TZvSetterKind::Marks);
}

QString TZvSiteFactsLookups::GetCharSetDirection() const {
  // Relies on the site's current FML_IsRTL flag, not on IsRTLUsed, which is also true when just
  // one of several languages runs right to left.
  return Site().FML_IsRTL ? QStringLiteral("dir=\"rtl\"") : QString();
}

QString TZvSiteFactsLookups::GetUserDateFormat() const {
  // The default follows the program's interface language, not the language of the site.
  const QString def = GetUILangCode() == QLatin1String("en") ? QStringLiteral("mm/dd/yyyy") : QStringLiteral("dd/mm/yyyy");
  const QString v = Site().ReadStrSetting(kGeneral, QStringLiteral("userdateformat"), def);
  // A stored empty text counts as unset, so setting an empty format brings the default back.
  return v.isEmpty() ? def : v;
}

void TZvSiteFactsLookups::SetUserDateFormat(const QString& value) {
  Site().StoreStrSetting(kGeneral, QStringLiteral("userdateformat"), value, TZvSetterKind::Marks);
}

void TZvSiteFactsLookups::SyncLangFlags() {
  TZvSite& site = Site();
  QStringList codes;
  site.FillLanguageList(codes);
  // Tested before the main language is added, since the list could never be empty afterwards.
  if (codes.isEmpty() || !site.NewTheme()) return;
  codes.prepend(site.GetSiteISO639Code());
  const bool show = site.GetSiteIsMultilingual() && GetUseMLIcon();
  // Adds or deletes flags for the current languages only; a flag whose language has left the list
  // is not touched here.
  for (const QString& code : codes) {
    if (show) site.NewTheme()->AddLangFlag(code);
    else site.NewTheme()->DeleteLangFlag(code);
  }
}

bool TZvSiteFactsLookups::GetUseMLIcon() const { return Site().ReadBoolSetting(kLangIcons, QStringLiteral("used"), false); }

void TZvSiteFactsLookups::SetUseMLIcon(bool value) {
  if (value == GetUseMLIcon()) return;
  // Must be stored before SyncLangFlags runs, because that reads the option back through
  // GetUseMLIcon to choose between adding and deleting.
  Site().StoreBoolSetting(kLangIcons, QStringLiteral("used"), value, TZvSetterKind::NoMark);
  // The option is stored and the site marked even when a flag cannot be copied.
  struct TMark {
    TZvSite& S;
    // Runs on normal return and also while an exception unwinds out of SyncLangFlags.
    ~TMark() { S.SetModified(true); }
  } mark{Site()};
  SyncLangFlags();
}

bool TZvSiteFactsLookups::GetMLIconBorder() const { return Site().ReadBoolSetting(kLangIcons, QStringLiteral("border"), true); }
void TZvSiteFactsLookups::SetMLIconBorder(bool value) {
  // The current value comes from the getter, so a missing entry is compared as its default. The
  // other icon setters below work the same way.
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
  // The program-wide setting only supplies the default; a value stored in the site wins.
  const bool def = SettingsIni().ReadBool(QStringLiteral("General"), QStringLiteral("ForceSecurityHeaders"), false);
  return Site().ReadBoolSetting(kHost, QStringLiteral("apache_server"), def);
}

// Builds the address without a closing slash, so that paths can be appended with their own. When
// the hint is requested, an empty address yields display text instead of a URL, so such a result
// must not be used as a link.
QString TZvSiteFactsLookups::GetAbsoluteURL(bool bHintIfEmpty, const QString& sHint) const {
  const QString def = SettingsIni().ReadString(QStringLiteral("WebHost"), QStringLiteral("RemoteSite"), QString());
  QString url = Site().ReadStrSetting(kHost, QStringLiteral("remote_site"), def).trimmed();
  if (url.endsWith(QLatin1Char('/'))) url.chop(1);
  // An empty address gets no scheme; otherwise it would no longer be empty and the hint below
  // would never be returned.
  if (!url.isEmpty()) url = EnsureUrlScheme(url, Site().UseSSL());
  if (url.isEmpty() && bHintIfEmpty) return sHint.isEmpty() ? Tr("<not defined yet>") : sHint;
  return url;
}

int TZvSiteFactsLookups::GetOptimSSLExpWarningDays() const {
  return Site().ReadIntSetting(kHost, QStringLiteral("ssl_expwarndays"), 14);
}

void TZvSiteFactsLookups::SetOptimSSLExpWarningDays(int value) {
  Site().StoreIntSetting(kHost, QStringLiteral("ssl_expwarndays"), value, TZvSetterKind::MarksIfChanged,
                         GetOptimSSLExpWarningDays());
}

QDateTime TZvSiteFactsLookups::GetSSLExpDate() const {
  // Without a stored date the current time is returned, so the result alone does not tell whether
  // a date is known.
  return Site().SettingsArea(kHost)->ReadDateTime(QStringLiteral("ssl_expdate"), QDateTime::currentDateTime());
}

void TZvSiteFactsLookups::SetSSLExpDate(const QDateTime& value) {
  TXMLTag* host = Site().SettingsArea(kHost);
  // An invalid or null date removes the entry, which puts the getter back on its default.
  if (!value.isValid() || value == TXMLTag::NullDateTime()) {
    host->DeleteTag(QStringLiteral("ssl_expdate"));
  } else {
    // The entry must exist before the comparison counts, as the getter would otherwise offer the
    // current time as if it were stored.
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
  // Group separators are refused, so in an English locale 1,234.50 is not read as a number.
  locale.setNumberOptions(QLocale::RejectGroupSeparator);
  QString s = sPrice;
  const qsizetype dot = s.indexOf(QLatin1Char('.'));
  // Only the first point is swapped: with a German locale 12.50 becomes 12,50 and is read as 12.5.
  if (dot >= 0) s.replace(dot, 1, locale.decimalPoint());
  bool ok = false;
  const double v = locale.toDouble(s, &ok);
  const QString text = ok && v >= 0 ? HtmlEscape(Site().FormatSiteCurrency(TZvCurrency::FromDouble(v), true)) : sPrice;
  return (bStrike ? QStringLiteral("<span class=\"zv-price striked\">") : QStringLiteral("<span class=\"zv-price\">")) +
         text + QStringLiteral("</span>");
}
