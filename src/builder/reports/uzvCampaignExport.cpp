/*
 * Builds a campaign as JSON from a site's own data and the sections handed in, posts it to the
 * campaign service and opens the address the service answers with. BuildCampaignJson() gathers
 * logo, hero picture, slogan, footer and social accounts through the helpers above it, which
 * return an empty text or a substitute when the site has nothing to offer. CreateQuiplyCampaign()
 * drives the whole run and reports a failure in a message box. The service address is used twice:
 * to post to, and to check the answer.
 */
#include "uzvCampaignExport.h"

#include <nlohmann/json.hpp>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvResponsiveWait.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvTopic.h"

using ojson = nlohmann::ordered_json;

const QString TZvCampaignExport::PlaceholderLogoUrl = QStringLiteral("https://placehold.co/240x64/png?text=Logo");

namespace {

// The service answers with one address; it gets a minute to do so.
const qint64 kCampaignAnswerMaxBytes = 64 * 1024;
const int kCampaignPostTimeoutMs = 60000;

// The JSON library expects UTF-8, which toStdString() gives.
std::string U8(const QString& s) { return s.toStdString(); }

// Line breaks become "<br>", tabs blanks, double quotes apostrophes; trimmed.
QString Clean(const QString& text) {
  QString s = text;
  s.replace(kCrLf, QStringLiteral("<br>")).replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('"'), QLatin1Char('\''));
  return s.trimmed();
}

QString ThemeWorkDir(TZvSite& site) {
  // The cast gives null for a theme of another class; that case and an empty work folder both use
  // the site's own frame folder.
  if (auto* theme = dynamic_cast<TZvTheme*>(site.NewTheme()); theme && !theme->WorkDir().isEmpty()) return theme->WorkDir();
  return site.DirData() + QStringLiteral("_frame/_work/");
}

// The section of an ini-style theme file from its header up to the next empty line.
QString ThemeSection(const QString& fileName, const QString& header) {
  QString text;
  try {
    text = LoadTextFile(fileName, TDVEncoding::None);
  } catch (const std::exception&) {
    // A file that cannot be read counts as one without the section, so the callers go on to their
    // next source.
    return {};
  }
  // The added line breaks give an end mark to a section that closes the file without an empty line
  // after it.
  return TextBetween(text + kCrLf + kCrLf, header, kCrLf + kCrLf);
}

// Tries the theme's logo, then the two favicon paths, then the placeholder, so the result is never
// empty.
QString LogoAddress(TZvSite& site, const QString& siteUrl) {
  const QString logo = ThemeSection(ThemeWorkDir(site) + QStringLiteral("css.ini"), QStringLiteral("[#logo]"));
  // The section text stops before its closing line break, so one is added in case background= is
  // on its last line.
  const QString background = TextBetween(logo + kCrLf, QStringLiteral("background="), kCrLf);
  // From "url(logo.png) no-repeat" this takes "logo.png", and the address becomes siteUrl +
  // "/_frame/logo.png".
  const QString file = TextBetween(background, QStringLiteral("url("), QStringLiteral(")"));
  if (!file.isEmpty()) return siteUrl + QStringLiteral("/_frame/") + file;
  QString icon = site.GetFaviconExPath(true);
  if (icon.isEmpty()) icon = site.GetFaviconPath(true);
  if (!icon.isEmpty()) return siteUrl + QLatin1Char('/') + icon;
  return TZvCampaignExport::PlaceholderLogoUrl;
}

QString HeroAddress(TZvSite& site, const QString& siteUrl) {
  const QString slider = ThemeSection(ThemeWorkDir(site) + QStringLiteral("html.ini"), QStringLiteral("[slider]"));
  // The picture name ends at the "@": "slide1=beach.jpg@..." gives "beach.jpg".
  const QString slide = TextBetween(slider, QStringLiteral("slide1="), QStringLiteral("@"));
  if (!slide.isEmpty()) return siteUrl + QStringLiteral("/_frame/") + slide;
  TZvTopic* home = site.GetHomePage();
  // Only a home page of type "page" is searched for bricks; for other types there is no hero
  // picture.
  if (!home || home->GetType() != QLatin1String("page")) return {};
  for (TXMLTag* item : home->Item_GetEnabledItems()) {
    const TXMLTags bvs = home->Item_GetBrickVals(item, ZvBrickPosAll);
    // Items without bricks are passed over. The first item that has some decides the result: if
    // its first brick has no background picture, the answer is empty and later items are not
    // looked at.
    if (bvs.isEmpty()) continue;
    const QString muid = bvs.first()->ReadString(QStringLiteral("design.bkg.muid"));
    if (muid.isEmpty() || !site.MediaLib()) return {};
    const QString path = site.MediaLib()->GetMediaRelPath(muid, 1600, false);
    return path.isEmpty() ? QString() : siteUrl + QLatin1Char('/') + path;
  }
  return {};
}

QString OrganisationFooter(TZvSite& site) {
  const QString n = Clean(site.GetOrganizationName());
  const QString a = Clean(site.GetOrganizationAddress());
  const QString c = Clean(site.GetOrganizationContact());
  if (n.isEmpty() && a.isEmpty() && c.isEmpty()) return {};
  const QString br = QStringLiteral("<br>");
  QString f = n;
  // A break goes between two parts only when both have text and the left one does not already end
  // in one. Name "Shop", no address and contact "Tel. 5" give "<p>Shop<br>Tel. 5</p>".
  if (!n.isEmpty() && !n.endsWith(br) && !a.isEmpty()) f += br;
  f += a;
  if (!f.isEmpty() && !f.endsWith(br) && !c.isEmpty()) f += br;
  f += c;
  return QStringLiteral("<p>") + f + QStringLiteral("</p>");
}

QString SocialAccount(TZvSite& site, const QString& network) {
  const QString area = QStringLiteral("site.themedata.sharebox.") + network;
  // A network that is not enabled gives an empty account, even if one has been entered.
  if (!site.ReadBoolSetting(area, QStringLiteral("enabled"), false)) return {};
  QString account = site.ReadStrSetting(area, QStringLiteral("account"), QString());
  const auto withHome = [&account](const char* domain, const char* home) {
    if (!account.contains(QLatin1String(domain), Qt::CaseInsensitive)) account = QLatin1String(home) + QLatin1Char('/') + account;
  };
  if (network == QLatin1String("facebook")) withHome("facebook.com", "https://www.facebook.com");
  else if (network == QLatin1String("twitter")) withHome("twitter.com", "https://twitter.com");
  return account;
}

} // namespace

QString TZvCampaignExport::ServiceUrl() {
  QString url = ReadIniString(MakerOptionsFile(), QStringLiteral("Quiply"), QStringLiteral("CampaignServiceUrl"), QuiplyBaseUrl());
  while (url.endsWith(QLatin1Char('/'))) url.chop(1);
  // Without trailing slashes the path of the request can be appended directly, and the answer can
  // be compared with service + "/".
  return url;
}

TZvCampaignExport::TUrlOpener& TZvCampaignExport::UrlOpener() {
  // Handed out by reference, so assigning to UrlOpener() replaces the opener for the whole
  // process.
  static TUrlOpener opener = [](const QString& url) {
    return AppServices().OpenWebAddress(url);
  };
  return opener;
}

QString TZvCampaignExport::BuildCampaignJson(TZvSite& site, const QString& sections, QString* error) {
  ojson extra;
  try {
    // The brackets turn a comma-separated run of objects into one array. An empty text becomes
    // "[]", which is valid and adds no sections.
    extra = ojson::parse(U8(QStringLiteral("[") + sections + QStringLiteral("]")));
  } catch (const std::exception& e) {
    if (error) *error = QString::fromUtf8(e.what());
    return {};
  }
  // Text such as "1, 2" parses well but holds no objects, so the type of each element is checked
  // before anything is built.
  for (const ojson& s : extra)
    if (!s.is_object()) {
      if (error) *error = QStringLiteral("a section is not a JSON object");
      return {};
    }

  const QString siteUrl = site.GetAbsoluteURL();
  QString slogan;
  // The home page's title comes first; the site name is used when there is no home page or its
  // title is empty.
  if (TZvTopic* home = site.GetHomePage()) slogan = Clean(home->GetTopicTextTitle());
  if (slogan.isEmpty()) slogan = Clean(site.GetName());

  ojson sectionList = ojson::array();
  const QString hero = HeroAddress(site, siteUrl);
  if (!hero.isEmpty()) {
    ojson h = ojson::object();
    h["id"] = "zv-hero";
    h["type"] = "hero";
    h["heroSrc"] = U8(hero);
    // The hero is added before the sections handed in, so it leads the list.
    sectionList.push_back(h);
  }
  for (const ojson& s : extra) sectionList.push_back(s);

  // ordered_json writes the keys in the order they are assigned, so moving a line changes the text
  // that is sent.
  ojson message = ojson::object();
  message["lang"] = U8(site.FML_LangISO639);
  message["preview"] = "";
  message["logoSrc"] = U8(LogoAddress(site, siteUrl));
  message["logoHref"] = U8(siteUrl);
  message["slogan"] = U8(slogan);
  message["sections"] = sectionList;
  message["footer"] = U8(OrganisationFooter(site));
  message["socialFacebook"] = U8(SocialAccount(site, QStringLiteral("facebook")));
  message["socialTwitter"] = U8(SocialAccount(site, QStringLiteral("twitter")));
  message["socialPinterest"] = U8(SocialAccount(site, QStringLiteral("pinterest")));
  message["socialInstagram"] = U8(SocialAccount(site, QStringLiteral("instagram")));
  message["socialYouTube"] = U8(SocialAccount(site, QStringLiteral("youtube")));
  message["socialLinkedIn"] = U8(SocialAccount(site, QStringLiteral("linkedin")));
  message["linkColor"] = "#2f96b4";
  message["buttonColor"] = "#2f96b4";
  message["buttonRadius"] = "8px";
  message["fontFamily"] = "Vollkorn SC";
  message["fontSize"] = "16px";
  message["templateStyle"] = "3D";
  message["logoHeight"] = "64px";
  message["linkColorDark"] = "#ffffff";
  message["buttonColorDark"] = "#ffffff";

  ojson envelope = ojson::object();
  envelope["subject"] = "";
  envelope["senderName"] = U8(site.GetName().trimmed());

  ojson campaign = ojson::object();
  campaign["messageData"] = message;
  campaign["envelopeData"] = envelope;
  // The replace handler puts a substitute character for invalid UTF-8, where the default handler
  // would throw. The output is compact and keeps non-ASCII letters unescaped.
  return QString::fromStdString(campaign.dump(-1, ' ', false, ojson::error_handler_t::replace));
}

void TZvCampaignExport::CreateQuiplyCampaign(TZvSite& site, const QString& sections) {
  QString error;
  const QString json = BuildCampaignJson(site, sections, &error);
  // A campaign that was built holds at least its two objects, so an empty text can only mean
  // failure.
  if (json.isEmpty()) {
    AppServices().Log(QStringLiteral("Campaign export: the sections are no JSON objects: ") + error);
    AppServices().MessageBox(ZvTr("The campaign could not be built from the selected products."), TZvMsgKind::Error, mbOK, mbOK);
    return;
  }
  const QString service = ServiceUrl();
  QString answer;
  {
    // The inner block ends the busy cursor before a message box or the page opens.
    TDVWaitCursor wait;
    answer = RunWhileResponsive(
        [url = service + QStringLiteral("/api/load-save-builder-campaign"), json] {
          return HttpPostJSON(url, json, kCampaignAnswerMaxBytes, kCampaignPostTimeoutMs);
        });
  }
  const QString trimmed = answer.trimmed();
  const bool web = trimmed.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
                   trimmed.startsWith(QLatin1String("http://"), Qt::CaseInsensitive);
  // The slash after service matters: without it, an address whose host merely begins with the
  // service's host name would match too.
  const bool fromService = !service.isEmpty() && (trimmed.compare(service, Qt::CaseInsensitive) == 0 ||
                                                 trimmed.startsWith(service + QLatin1Char('/'), Qt::CaseInsensitive));
  // An answer with a line break inside is more than one address and is shown as text instead.
  if (web && fromService && !trimmed.contains(QLatin1Char('\n'))) {
    // Where nothing shows the page, the opener has offered its address already.
    UrlOpener()(trimmed);
    return;
  }
  // Any other answer, such as an error text, is shown as received and not opened.
  AppServices().MessageBox(answer, TZvMsgKind::Information, mbOK, mbOK);
}
