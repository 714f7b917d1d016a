/*
 * Works out web addresses from the maker's options file and the program settings, and holds small
 * helpers for the design view. An address is usually read by key, then fitted to the interface
 * language: a marker in it decides, or else the language code is inserted behind the maker's host
 * name. GetOnlineURL runs this whole path from a link number, while OnlineLinkUrl, used for
 * template previews, applies markers only. The options are requested through ReadIniString with a
 * default, so a missing entry still gives a defined result.
 */
#include "uzvServiceLinks.h"

#include <QtCore/QUrl>

#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSiteLanguages.h"

namespace {

const QString kHttps = QStringLiteral("https://");

// The address of a link of the maker's link table ([General] of the options file), with the
// interface language put in where the address asks for it ("$NOP$" keeps it as it is, "$LC"
// takes the language code).
// "$NOP$" removed, or else the first "$LC" replaced by the interface language code; false
// when the address holds neither marker.
bool ApplyLanguageMarker(QString& url) {
  // The order matters: once "$NOP$" is found, the right side is not run and a "$LC" in the same
  // address stays.
  return ReplaceFirst(url, QStringLiteral("$NOP$"), QString(), Qt::CaseInsensitive) ||
         ReplaceFirst(url, QStringLiteral("$LC"), GetUILangCode(), Qt::CaseInsensitive);
}

QString OnlineLinkUrl(const QString& linkKey) {
  QString url = ReadIniString(MakerOptionsFile(), QStringLiteral("General"), linkKey, QString(), 200);
  // An address that already contains "/fr" or "/en" is taken as having its language and keeps its
  // markers.
  if (!url.contains(QLatin1String("/fr")) && !url.contains(QLatin1String("/en"))) ApplyLanguageMarker(url);
  return url;
}

} // namespace

// The file name is appended directly, so DataDir has to end with a separator.
QString MakerOptionsFile() { return DataDir() + QStringLiteral("dovran14.ini"); }

QString MakerHomePage() {
  return SettingsIni().ReadString(QStringLiteral("General"), QStringLiteral("MakerHomePage"),
                                  QStringLiteral("https://www.zarvo.com/"));
}

QString MakerSiteBase() {
  // Removes every trailing slash, so that a path beginning with "/" can be appended without
  // doubling it.
  QString s = MakerHomePage();
  while (s.endsWith(u'/')) s.chop(1);
  return s;
}

QString MakerOption(const QString& section, const QString& key, const QString& def) {
  return ReadIniString(MakerOptionsFile(), section, key, def, 200);
}

// Tries the key with the interface language, then with EN, then the default. For German and the
// key "Shop" that is "ShopDE", then "ShopEN". An entry that is present but empty counts as
// missing.
QString MakerLanguageOption(const QString& key, const QString& englishDefault) {
  const QString general = QStringLiteral("General");
  const QString value = MakerOption(general, key + GetUILangCode().toUpper());
  return value.isEmpty() ? MakerOption(general, key + QStringLiteral("EN"), englishDefault) : value;
}

QString MakerHostName() {
  QString host = QUrl(MakerHomePage()).host().toLower();
  if (host.startsWith(QLatin1String("www."))) host.remove(0, 4);
  return host;
}

QString OnlineLinkKey(int n) {
  // Numbers 3, 9, 14 and 91 are unused; their places keep the numbering.
  static const char* const keys[] = {
      "", "General", "WebSite", "", "ProductInfo", "MailSupport", "Help", "PublishHelp", "Download", "",
      "OrderConfigHlp", "FeatureChart", "VersionHistory", "SearchEngineInfo", "", "ShopcartSettings",
      "JSRegExp", "MetatagHelp", "SysFieldHelp", "MultilingualHelp", "HostsHlp", "SiteProblems",
      "LanguageHlp", "NoStart", "ExportHelp", "IServiceHelp", "ISBlogHelp", "ISFormHelp", "ISMailingHelp",
      "ECommerceHelp", "ShipmentHelp", "EmailOrderHelp", "GoogleHelp", "AdsHelp", "BackupHelp",
      "StartStepHelp", "ThemeStepHelp", "TopicStepHelp", "OptionStepHelp", "PublishStepHelp",
      "NewVerFeatures", "Translator", "RebatesHelp", "ZVOrder2Mail", "DataLostHelp", "SubProductHelp",
      "ISPollHelp", "V5MigrationHelp", "SitesTemplates", "WatermarkHelp", "ISDownloadFilesHelp",
      "LinksHelp", "SiteMenuHelp", "SiteFooterHelp", "SiteOptimizerHelp", "TopicGroupHelp",
      "TopicArticleHelp", "SiteRobotsHelp", "SiteHTaccessHelp", "SiteErrorsHelp", "SitePageIntroHelp",
      "ParagDisplayHelp", "ParagDatestampHelp", "GAIpMaskingHelp", "MetaGeneratorHelp",
      "BrowserColorHelp", "GoogleMapsHelp", "SmartphoneRules", "SmartphoneLinks", "PlanPriceHlp",
      "ParallaxHlp", "ParagImportHlp", "TopicLocalMenu", "SecureSiteHlp", "PayPalUploadHlp", "GDPRHelp",
      "FoldingParagHlp", "SitemapHlp", "BkgVideoHlp", "WebFontHlp", "FBPixelHlp", "CaptchaHlp",
      "SaleFilesHelp", "RealtimeStockHlp", "SmartphoneFloatObjHlp", "BkgParagImgHelp", "CustomSLHelp",
      "SliderHelp", "WebPHelp", "LazyLoadHelp", "LottieHelp", "", "SavePdfHelp", "QRCodeHelp",
      "SubProdcutImgHelp", "BizAccountsHelp", "ParagLinkBtnHelp", "AuthorDateHelp", "VideoObjHelp",
      "VersioningHelp", "JPEGPHelp", "OnlineOrdersHlp", "FileAttachmentsHlp", "BookingsHlp"};
  // The number is the index in the table, so new names belong at the end; the upper limit follows
  // the table by itself. Numbers 0 and 1 are refused although 1 has a name, and an unused place
  // gives an empty text just as a number out of range does.
  if (n < 2 || n >= int(std::size(keys))) return QString();
  return QString::fromLatin1(keys[n]);
}

QString LocalizeURL(const QString& url) {
  QString result = url;
  if (ApplyLanguageMarker(result)) return result;
  const QString host = MakerHostName();
  // An empty host must be ruled out, because indexOf would find it at position 0 and the language
  // would be put in front of the address.
  const qsizetype at = host.isEmpty() ? -1 : result.indexOf(host, 0, Qt::CaseInsensitive);
  if (at >= 0) result.insert(at + host.size(), u'/' + GetUILangCode());
  return result;
}

// keepForeign decides what happens to a link that leads away from the maker's site: it is returned
// exactly as read, or replaced by the home page. It also sets the default, so an unknown number
// gives an empty text with keepForeign and the home page without it.
QString GetOnlineURL(int n, bool keepForeign) {
  const QString key = OnlineLinkKey(n);
  const QString def = keepForeign ? QString() : MakerHomePage();
  QString url = key.isEmpty() ? def : ReadIniString(MakerOptionsFile(), QStringLiteral("General"), key, def, 200);
  const bool web = url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                   url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
  const bool onMakerSite = web && url.contains(MakerHostName(), Qt::CaseInsensitive);
  // Has to come before the two steps below, which would redirect or localize the foreign address.
  // Texts that are no web address, the empty one included, leave here as well.
  if (keepForeign && !onMakerSite) return url;
  if (web && !onMakerSite) url = MakerHomePage();
  if (!url.contains(QLatin1String("/fr")) && !url.contains(QLatin1String("/en"))) url = LocalizeURL(url);
  return url;
}

QString QuiplyHost() {
  return ReadIniString(MakerOptionsFile(), QStringLiteral("Quiply"), QStringLiteral("Host"),
                       QStringLiteral("quiply.com"), 200);
}

QString QuiplyBaseUrl() { return kHttps + QuiplyHost(); }

QString GetQuiplyUrl(const QString& key, const QString& def, const QString& segment) {
  const QString value = ReadIniString(MakerOptionsFile(), QStringLiteral("Quiply"), key, def, 200);
  if (key.isEmpty() || segment.isEmpty() || value == QuiplyBaseUrl()) return value;
  QString rest = value;
  const qsizetype scheme = rest.indexOf(kHttps);
  // The scheme goes first, since its own slashes would be taken for the start of the path. A value
  // without a path leaves rest empty, and the result ends with the segment and a slash.
  if (scheme >= 0) rest.remove(scheme, kHttps.size());
  const qsizetype slash = rest.indexOf(u'/');
  rest = slash >= 0 ? rest.mid(slash + 1) : QString();
  return kHttps + QuiplyHost() + u'/' + segment + u'/' + rest;
}

bool IsQuiplySubscribeUrl(const QString& url) {
  if (url.isEmpty()) return false;
  // The empty segment asks for the stored address unchanged, so that it can serve as a prefix;
  // whatever follows it in url is ignored.
  const QString subscribe = GetQuiplyUrl(
      QStringLiteral("subscribe"), QuiplyBaseUrl() + QStringLiteral("/campaign/subscribe?"), QString());
  return url.startsWith(subscribe);
}

// For "tpl(Bakery)langs(en,de)" and a German interface the result is the base address followed by
// "Bakery/html/index-de.html". English pages carry no suffix, and a language the template lacks
// falls back to English.
QString GetTemplatePreviewUrl(const QString& tplInfo) {
  const QString name = TextBetween(tplInfo, QStringLiteral("tpl("), QStringLiteral(")"));
  const QString langs = TextBetween(tplInfo, QStringLiteral("langs("), QStringLiteral(")"));
  QString lang = GetUILangCode();
  // The added commas make whole entries match, also the first and last. The list must be written
  // without blanks for this.
  if (!QString(u',' + langs + u',').contains(QString(u',' + lang + u','))) lang = QStringLiteral("en");
  const QString base = OnlineLinkUrl(QStringLiteral("SitesTemplates"));
  if (base.isEmpty()) return QString();
  // The name comes from the online catalogue: it stays one path segment of the server's address.
  const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(name));
  return base + segment + QStringLiteral("/html/index") +
         (lang == QLatin1String("en") ? QString() : u'-' + lang) + QStringLiteral(".html");
}

bool OpenTemplatePreview(const QString& tplInfo) {
  return AppServices().OpenWebAddress(GetTemplatePreviewUrl(tplInfo));
}

bool IsNewFeaturePeriod(const QDate& today) {
  // Year, month and day in this order compare as numbers just as the dates do: 9 March 2024 is
  // 20240309. The end date itself still belongs to the period, and an invalid date counts as 0.
  return today.toString(QStringLiteral("yyyyMMdd")).toInt() <= ZvNoveltyEndDate;
}

// A text that already holds one of the four arrows is returned unchanged, so a second call adds
// nothing. From 0 upwards the arrow points left, -1 to -3 give right, down and up, and lower
// values add none.
QString NewFeatureHintText(const QString& text, int position) {
  static const QString arrows = QStringLiteral("\u2190\u2192\u2193\u2191");
  for (QChar arrow : arrows)
    if (text.contains(arrow)) return text;
  if (position >= 0) return QStringLiteral("\u2190 ") + text;
  switch (position) {
  case -1: return text + QStringLiteral(" \u2192");
  case -2: return QStringLiteral("\u2193 ") + text;
  case -3: return QStringLiteral("\u2191 ") + text;
  default: return text;
  }
}

bool IsWebPActivated() {
  // A missing entry counts as switched on; a value other than exactly "1" switches it off.
  return ReadIniString(MakerOptionsFile(), QStringLiteral("General"), QStringLiteral("WebPActivated"),
                       QStringLiteral("1"), 200) == QLatin1String("1");
}

// Expects backslashes between folders: they become "/", whereas a "/" in the input is encoded as
// %2F. "C:\My Docs\a.png" gives "C%3A/My%20Docs/a%2Epng". The percent sign is encoded too, so a
// path must pass through here only once.
QString UrlEncodePath(const QString& path) {
  static const QString reserved = QStringLiteral("\"'#%&?@()[]{}/\\|<>=^~:;,.+");
  QString out;
  out.reserve(path.size() + 16);
  for (QChar c : path) {
    const ushort code = c.unicode();
    if (c == u' ') {
      out += QStringLiteral("%20");
    } else if (c == u'\\') {
      // Tested before the reserved characters, which include the backslash and would turn it into
      // %5C.
      out += u'/';
    } else if (code >= 32 && code < 8364 && !reserved.contains(c)) {
      out += c;
    } else {
      out += u'%';
      out += QString::number(code, 16).toUpper().rightJustified(2, u'0');
    }
  }
  return out;
}

QString GetBkVideoInfoBox() {
  const bool toolbarOnLeft =
      SettingsIni().ReadBool(QStringLiteral("General"), QStringLiteral("DesignToolbarOnLeft"), false);
  // The routine takes paths in their stored form, with backslashes as separators.
  QString buttons = ButtonsDir();
  // Without this UrlEncodePath would encode the slashes and the image address would lose its
  // folders. The image name is added after the encoding, directly behind the folder, so ButtonsDir
  // has to end with a separator.
  buttons.replace(u'/', u'\\');
  return QStringLiteral("<div class=\"bkvideoinfo\" onclick=\"javascript:appmsg('bkvideo:showinfo');\" style=\"") +
         QStringLiteral("width: 30px;height: 30px;z-index: 9500;position: absolute;top: 8px;") +
         (toolbarOnLeft ? QStringLiteral("right: 8px;") : QStringLiteral("left: 8px;")) +
         QStringLiteral("cursor: help;background-position: 4px 4px;background-repeat: no-repeat;"
                        "background-size: 82%;padding: 8px;border-radius: 8px;margin: 2px;"
                        "border: 1px solid;box-shadow: 5px 5px 8px #888888;"
                        "background-color: #2196F3;opacity: 0.8;background-image: url(") +
         QStringLiteral("file://") + UrlEncodePath(buttons) + QStringLiteral("bkvideo.png);\"></div>");
}

QChar GetTreeNodeGlyph(bool collapsed) {
  // The plain "+" and ">" markers are for Wine, which never runs this build.
  return collapsed ? QChar(0x25B8) : QChar(0x25BE);
}

// All bits of mask must be set: 6 passes for mask 2, but not for mask 3, where only one of the two
// bits is there. The test for 0 matters with an empty mask, which a value of 0 would otherwise
// satisfy.
bool CheckAllBits(qint64 value, qint64 mask) { return value != 0 && (value & mask) == mask; }
