/*
 * Brings a loaded site up to the running program by applying the upgrade steps its stored version
 * calls for. ZvCheckSite is the driver: it takes the site's version once, asks ZvCheckGateOpen
 * which steps apply, runs them in a fixed order and finally writes the running version into the
 * site. Gates overlap, so an old site passes through many steps in one call, while other steps run
 * at every check. The two text functions convert old placeholders and markup without touching the
 * site.
 */
#include "uzvSiteCheck.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVPOFile.h"
#include "uzvAppServices.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvUpgradeServices.h"
#include "uzvUpgradeShop.h"
#include "uzvUpgradeOldTopics.h"
#include "uzvUpgradeTopics.h"
#include "uzvUpgradeSettings.h"

// Tells whether a step applies to a site of version s. Gates are independent and several can be
// open together: version 11.2 opens MetaTagRepair, SkypeButtons, LegalDefaultsOn, CaptchaRebuild
// and Before13, but not Before11. A major version of 0 counts as older than 4 and opens every gate
// that has only an upper limit.
bool ZvCheckGateOpen(TZvCheckGate gate, const TZvSiteStamp& s) {
  const int v = s.Major, m = s.Minor;
  switch (gate) {
  case TZvCheckGate::Shipments:
  case TZvCheckGate::Version3Shop:
    return v < 4;
  case TZvCheckGate::OrderFormMoves:
  case TZvCheckGate::Conversion:
    return v < 5;
  case TZvCheckGate::PaymentScripts:
    return v < 6;
  case TZvCheckGate::Version6:
    return v == 6;
  case TZvCheckGate::UpTo6:
    return v <= 6;
  case TZvCheckGate::Before8:
    return v < 8;
  case TZvCheckGate::Before9:
    return v < 9;
  case TZvCheckGate::Before10:
    return v < 10;
  case TZvCheckGate::Before11:
    return v < 11;
  case TZvCheckGate::SkypeButtons:
    // The minor version counts only within major version 13: 13.6 is still open, 13.7 is not, and
    // 12.9 is open whatever its minor version.
    return v < 13 || (v == 13 && m <= 6);
  case TZvCheckGate::LegalDefaultsOn:
    return v < 14 || (v == 14 && m <= 5);
  case TZvCheckGate::MetaTagRepair:
    return v == 11 && m <= 3;
  case TZvCheckGate::CaptchaRebuild:
    return v < 14;
  case TZvCheckGate::ShopPictures:
    // The one gate without an upper limit, so its step also runs for sites of the running version,
    // at each check.
    return v >= 12;
  case TZvCheckGate::PayPalShapeRepair:
    // Build 963 of version 12 is open and 964 is not; the minor version plays no part.
    return v == 12 && s.Build < 964;
  case TZvCheckGate::Before13:
    return v < 13;
  }
  return false;
}

// Letter case is ignored when searching but the new field is always written as shown:
// "$zv-orderid" becomes "{OrderID}". No old name is the beginning of another, so the order of the
// replacements does not matter.
QString ReplaceOldZVFieldsToV4(const QString& text) {
  QString result = text;
  result.replace(QStringLiteral("$ZV-OrderID"), QStringLiteral("{OrderID}"), Qt::CaseInsensitive);
  result.replace(QStringLiteral("$ZV-OrderAmount"), QStringLiteral("{OrderTotal}"), Qt::CaseInsensitive);
  result.replace(QStringLiteral("$ZV-OrganizationName"), QStringLiteral("{OrganizationName}"), Qt::CaseInsensitive);
  result.replace(QStringLiteral("$ZV-OrganizationAddress"), QStringLiteral("{OrganizationAddress}"),
                 Qt::CaseInsensitive);
  return result;
}

namespace {

// Removes the first open mark, the next close mark after it and everything between. In
// "a<html>b</html>c" the marks stand at 1 and 8, so 8 + 7 - 1 = 14 characters go and "ac" is left.
// Without a complete pair the text stays as it is.
void RemoveFirstSpan(QString& text, const QString& open, const QString& close) {
  const qsizetype start = text.indexOf(open);
  if (start < 0) return;
  const qsizetype end = text.indexOf(close, start + open.size());
  if (end < 0) return;
  text.remove(start, end + close.size() - start);
}

} // namespace

QString CleanImportedText(const QString& text, bool stripHtml) {
  QString result = text;
  if (stripHtml) {
    // The search respects letter case, hence one call for each spelling. The content between the
    // tags goes with them.
    RemoveFirstSpan(result, QStringLiteral("<html>"), QStringLiteral("</html>"));
    RemoveFirstSpan(result, QStringLiteral("<HTML>"), QStringLiteral("</HTML>"));
  }
  if (result.contains(QStringLiteral("%ZV-"))) {
    for (const char* placeholder : {"%ZV-SEARCH%", "%ZV-SHOPCART%", "%ZV-CALENDAR%", "%ZV-LANGBAR%",
                                    "%ZV-FAVORITE-BTN%", "%ZV-FAVORITE-LINK%", "%ZV-RSS-SMALL%",
                                    "%ZV-RSS-NORMAL%", "%ZV-RSS-LARGE%"})
      result.remove(QString::fromLatin1(placeholder));
  }
  // Web addresses keep their "//", which the markup stripper would take for italics.
  static const QString marker = QStringLiteral("\u00B2\u00B2\u00B2\u00B2");
  result.replace(QStringLiteral("http://"), marker, Qt::CaseInsensitive);
  result = StripWikiMarkup(result);
  result.replace(marker, QStringLiteral("http://"));
  return result;
}

namespace {

TZvSiteStamp StampOf(const TZvSite& site) {
  return {site.GetSiteMajorVersion(), site.GetSiteMinorVersion(), site.GetSiteBuildVersion()};
}

// True when the site was last written by an older program than this one.
bool WrittenByOlderProgram(const TZvSite& site) {
  const QStringList parts = site.XMLData()->ReadString(QStringLiteral("site.general.zvversion")).split(QLatin1Char('.'));
  const TZvVersion running = ZvVersion();
  const int mine[4] = {running.Major, running.Minor, running.Release, running.Build};
  for (int i = 0; i < 4; ++i) {
    const int n = i < parts.size() ? parts.at(i).trimmed().toInt() : 0;
    if (n != mine[i]) return n < mine[i];
  }
  return false;
}

// What the conversion of a version-3 site leaves to the user: payment scripts of the user's own
// to adapt, and for a shop the advice page on migrating.
void ShowConversionNotice(TZvSite& site, int customPaymentScripts) {
  QString notice;
  bool show = false;
  if (customPaymentScripts > 0) {
    // The line break at the end separates this text from the shop advice that may be appended
    // below, so both appear in one message.
    notice = ZvTr("Your website contains some payment modes using specific scripts you have developed. These are "
                  "not compatible with the new version of Zarvo so you will have to verify and re-adapt them.") +
             QStringLiteral("\r\n") + notice;
    show = true;
  }
  if (site.IsCartUsed()) {
    show = true;
    notice += ZvTr("For more information please visit and bookmark our page about <a href=\"%s\">advice on how to "
                   "correctly migrate your website to Zarvo V%d please</a>.")
                  .replace(QStringLiteral("%s"), GetOnlineURL(47))
                  .replace(QStringLiteral("%d"), QString::number(ZvVersion().Major));
  }
  if (show) AppServices().MessageBox(notice, TZvMsgKind::Warning, mbOK, mbOK);
}

void StampRunningVersion(TZvSite& site) {
  site.XMLData()->WriteString(QStringLiteral("site.general.zvversion"), ZvVersionString());
  site.SetModified(true);
}

} // namespace

// Does nothing for a site without XML data. The steps change the site in place, and their order
// matters wherever one reads what an earlier one has written.
void ZvCheckSite(TZvSite& site) {
  if (!site.XMLData()) return;
  // Read before any step runs, because StampRunningVersion overwrites the stored version this
  // answer depends on.
  const bool olderProgram = WrittenByOlderProgram(site);

  // These calls have no gate, so they also meet sites that went through them at an earlier check.
  ZvUpgradeSettingsPaths(site);
  ZvUpgradeSalesTerms(site);
  ZvUpgradeObsoleteSettings(site);
  QDir().mkpath(site.DirData() + QStringLiteral("_fields/"));
  QDir().mkpath(site.DirOutput() + QStringLiteral("_fields/"));
  site.LoadSiteFields();
  site.CheckAndUpdateTopicGroupErrors();
  CheckShipments(site);

  // A copy of the numbers: every gate below is judged by the version the site came with, even
  // after a step has stamped the running version.
  const TZvSiteStamp stamp = StampOf(site);
  const auto open = [&stamp](TZvCheckGate gate) { return ZvCheckGateOpen(gate, stamp); };
  // Payment modes of version 3 that ran a payment script of the user's own.
  int ownPaymentScripts = 0;

  if (open(TZvCheckGate::OrderFormMoves)) ZvUpgradeOrderFormPaths(site);
  if (open(TZvCheckGate::Version3Shop)) {
    ZvUpgradeV3PaymentElements(site);
    ZvUpgradeV3Coupons(site);
    ZvUpgradeV3OrderTexts(site);
    ZvUpgradeV3Countries(site);
    ZvUpgradeInterfaceMessageFiles();
    ZvUpgradeV3Vat(site);
    ownPaymentScripts = ZvUpgradeOldPaymentFiles(site);
    ZvUpgradeOldShipmentsFile(site);
    // Shown before the conversion window opens, as a version 3 site also passes the Conversion
    // gate next.
    ShowConversionNotice(site, ownPaymentScripts);
  }
  if (open(TZvCheckGate::Conversion)) {
    // The conversion cannot be cancelled; the window closes however it ends.
    std::unique_ptr<IZvProgress> progress = AppServices().BeginProgress(ZvTr("Website Conversion"), false);
    progress->SetText(ZvTr("Please wait while Zarvo imports and converts the data of your website."));
    // Takes the untranslated text and translates it when shown. Messages are processed after each
    // change so that the window can repaint while the work keeps this thread busy.
    const auto say = [&progress](const char* text) {
      progress->SetText(ZvTr(text));
      AppServices().ProcessMessages();
    };
    say(ZvTrNoop("Importing payment modes..."));
    ZvImportPaymentFiles(site);
    say(ZvTrNoop("Importing polls..."));
    ZvImportOldPolls(site);
    say(ZvTrNoop("Importing captcha..."));
    ZvImportOldCaptcha(site);
    ZvUpgradeV4ObsoleteSettings(site);
    ZvUpgradeTermsOfService(site);
    DeleteFileIfExists(site.DirData() + QStringLiteral("favicon.ico"));
    ZvUpgradeLangFlagFileNames(site);
    ImportOldTopicData(site, *progress);
    say(ZvTrNoop("Importing users..."));
    ZvImportWebUsers(site);
    say(ZvTrNoop("Updating shopcart files..."));
    site.GenerateISFiles(true);
    say(ZvTrNoop("Cleaning some files..."));
    ZvCleanOldFiles(site);
  }
  if (open(TZvCheckGate::PaymentScripts)) ZvUpgradePaymentScriptFiles(site);
  if (open(TZvCheckGate::Version6)) {
    ZvUpgradeV6CookieConsent(site);
    ZvUpgradeRelatedProducts(site);
  }
  if (open(TZvCheckGate::UpTo6)) ZvUpgradeParagraphStyles(site);
  if (open(TZvCheckGate::Before8)) {
    ZvCreateDesignCaptcha(site);
    ZvUpgradeBefore8Settings(site);
    // The media library can be null, in which case there are no titles to delete.
    if (site.MediaLib()) site.MediaLib()->DeleteAllMediaTitles();
  }
  if (open(TZvCheckGate::Before9)) ZvUpgradeBefore9Settings(site);
  if (open(TZvCheckGate::Before10)) ZvUpgradeBefore10Settings(site);
  if (open(TZvCheckGate::Before11)) ZvUpgradeBackgroundScale(site);
  ZvUpgradeLegalWarnings(site);
  if (open(TZvCheckGate::SkypeButtons)) ZvUpgradeSkypeButtons(site);
  // Called for every site; the gate and the older-program answer are handed over as arguments
  // instead of deciding whether the call is made.
  ZvUpgradeLegalDefaults(site, open(TZvCheckGate::LegalDefaultsOn), olderProgram);
  if (open(TZvCheckGate::MetaTagRepair)) {
    ZvRepairTopicMetaTags(site);
    // Stamping this early closes no later gate, since they use the copy taken above: an 11.2 site
    // still gets the Before13 steps.
    StampRunningVersion(site);
  }
  ZvUpgradePayPal100(site);
  if (open(TZvCheckGate::CaptchaRebuild)) ZvRebuildOwnCaptcha(site);
  if (open(TZvCheckGate::ShopPictures)) ZvCopySiteShopPictures(site);
  if (open(TZvCheckGate::PayPalShapeRepair)) ZvRepairPayPalButtonShape(site);
  if (open(TZvCheckGate::Before13)) {
    ZvUpgradeBefore13Settings(site);
    ZvUpgradeTitleDivs(site);
  }
  ZvCopySiteFonts(site);
  site.SyncLangFlags();

  // Comes last, so an exception in a step above leaves this stamp unwritten. A site that was
  // already current is marked modified here as well.
  StampRunningVersion(site);
}
