/*
 * Builds the HTML of an advertisement block for one position on a page. GenerateAd is the entry
 * point: it maps the position, picks the content function for the site's ad provider and wraps the
 * result in a row that may carry a close button. The AdSense preview is the exception, as
 * AdSensePlaceholder returns a complete row of its own. Provider settings come from the site's XML
 * data below "site.general.", whereas server addresses come from the program's settings file. The
 * content functions expect the mapped position, in which "footer" has already become "header".
 */
#include "uzvAdBlocks.h"

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// The colours of the ad texts, in lower case (colour values hold red in the lowest byte).
QString AdColor(TColorValue color) { return ColorToHex(color, false, false).toLower(); }
// The five colours are computed once at program start and shared by the ad scripts and the
// placeholder. They are used as bare hex digits: the placeholder's style puts the "#" in front
// itself.
const QString kBorder = AdColor(0xC0C0C0);
// Read from the lowest byte up, this is red C0, green 98 and blue 53.
const QString kBackground = AdColor(0x5398C0);
// The high byte is blue, so this is pure blue and not red.
const QString kLink = AdColor(0xFF0000);
const QString kUrl = AdColor(0xC0C0C0);
const QString kText = AdColor(0x000000);

// Takes the key without its "site.general." prefix and gives def when nothing is stored. The
// site's XML data must exist; GenerateAd checks that before any content function runs.
QString ReadAdString(const TZvSite& site, const QString& key, const QString& def) {
  return site.XMLData()->ReadString(QStringLiteral("site.general.") + key, def);
}

// "auto" is a value of the settings alone and is not sent to an ad server; any other stored type
// passes through unchanged.
QString SentAdType(const QString& stored) { return stored == QLatin1String("auto") ? QStringLiteral("text_image") : stored; }

struct TSize {
  int Width, Height;
};
// Sizes in pixels, width first. Any position other than "header" and "sidebar" gets the 200 by 200
// square, the same three-way split that OtherContent makes with its keys.
TSize AdSenseSize(const QString& position) {
  if (position == QLatin1String("header")) return {468, 60};
  if (position == QLatin1String("sidebar")) return {160, 600};
  return {200, 200};
}

// Builds a script tag whose query string describes the page, the site and the colours, followed by
// a linked logo for browsers without scripts. Without a configured service address it gives an
// empty text, and GenerateAd then outputs its wrapper with nothing inside.
QString ZarvoContent(TZvTopic& topic, TZvSite& site, const QString& position, const QString& pageType) {
  const QString address = AdServiceAddress();
  if (address.isEmpty()) return QString();
  // Tells the ad server whether the request comes from a preview or from a published page.
  const QString output = site.FGP_Preview ? QStringLiteral("local_div") : QStringLiteral("remote");
  const QString adType = SentAdType(ReadAdString(site, QStringLiteral("ads.zarvo.adstype"), QStringLiteral("auto")));
  // Only the address and the script path are turned into numeric entities; the parameters are
  // appended afterwards, most of them through HtmlEscape.
  const QString script = EncodeNumericEntities(address + QStringLiteral("/scripts/zarvo/zvgetad5.php?"));
  const QString lang = site.FML_LangISO639;
  return QStringLiteral("<script src=\"") + script + QStringLiteral("pos=") + position + QStringLiteral("&lg=") +
         HtmlEscape(lang) + QStringLiteral("&tt=") + HtmlEscape(topic.GetType()) + QStringLiteral("&adt=") +
         HtmlEscape(adType) + QStringLiteral("&pt=") + HtmlEscape(pageType) + QStringLiteral("&output=") + output +
         QStringLiteral("&uid=") + HtmlEscape(site.GetUniqueID()) + QStringLiteral("&cBorder=") + kBorder +
         QStringLiteral("&cBg=") + kBackground + QStringLiteral("&cLink=") + kLink + QStringLiteral("&cUrl=") + kUrl +
         QStringLiteral("&cText=") + kText + QStringLiteral("\"></script>") + QStringLiteral("<noscript><a href=\"") +
         HtmlEscape(address) + QStringLiteral("\"><img src=\"") + HtmlEscape(address) +
         QStringLiteral("/goodies/ads/zarvo-logo.png\" style=\"padding-right:8px\" alt=\"Zarvo - ") +
         HtmlEscape(GetSampleNoteText(lang, true)) + QStringLiteral("\">Zarvo - ") +
         HtmlEscape(GetSampleNoteText(lang, false)) + QStringLiteral("</a></noscript>");
}

// Stands in for the AdSense ad in the preview, so that no request goes to the ad server while the
// site is being edited. The box has the size of the real ad, except that the header one is 460
// instead of 468 pixels wide. It brings its own row, column and optional close button, because
// GenerateAd returns it without the common wrapper.
QString AdSensePlaceholder(const TZvSite& site, const QString& position) {
  const TSize size = position == QLatin1String("header") ? TSize{460, 60} : AdSenseSize(position);
  const QString column = position == QLatin1String("header") ? QStringLiteral("span12") : QStringLiteral("span3");
  QString text = ZvTr("%s will be displayed here in the published version of your website");
  // The sentence and the name of the ad are translated separately, so a translation has to keep
  // the "%s" for the name to appear.
  ReplaceFirst(text, QStringLiteral("%s"), ZvTr("A Google AdSense ad"));
  const bool close = site.XMLData()->ReadBool(QStringLiteral("site.general.ads.canclose"), true);
  return QStringLiteral("<div class=\"row-fluid\">") +
         (close ? QStringLiteral("<div class=\"") + column +
                      QStringLiteral(" alert\" style=\"overflow:hidden\"><button class=\"close\" data-dismiss=\"alert\" "
                                     "type=\"button\">&times;</button>")
                : QStringLiteral("<div class=\"") + column + QStringLiteral("\" style=\"overflow:hidden\">")) +
         QStringLiteral("<div style=\"width:100%\"><div class=\"zv-para\" style=\"width:") + QString::number(size.Width) +
         QStringLiteral("px;height:") + QString::number(size.Height) + QStringLiteral("px;border:1px solid #") + kBorder +
         QStringLiteral(";\">") + text + QStringLiteral("</div></div></div></div>");
}

// Writes the ad's settings as global script variables, then the tag of the display script that
// reads them. For the sidebar this gives width 160, height 600 and the format "160x600_as".
QString AdSenseContent(const TZvSite& site, const QString& position) {
  const QString adType = SentAdType(ReadAdString(site, QStringLiteral("ads.adsense.adstype"), QStringLiteral("auto")));
  const TSize size = AdSenseSize(position);
  // A backslash and the letter n, two characters: a line break in a stored value is written as an
  // escape, which keeps the script string on one line.
  const QString js = QStringLiteral("\\n");
  const QString format = QString::number(size.Width) + u'x' + QString::number(size.Height) + QStringLiteral("_as");
  QString content =
      QStringLiteral("<script>google_ad_client = \"") +
      EscapeJSString(ReadAdString(site, QStringLiteral("ads.adsense.pubid"), QString()), js) + QStringLiteral("\";") +
      QStringLiteral("google_ad_width = ") + QString::number(size.Width) + QStringLiteral(";google_ad_height = ") +
      QString::number(size.Height) + QStringLiteral(";google_ad_format = \"") + format + QStringLiteral("\";") +
      QStringLiteral("google_ad_type = \"") + EscapeJSString(adType, js) + QStringLiteral("\";") +
      QStringLiteral("google_color_border = \"") + kBorder + QStringLiteral("\";google_color_bg = \"") + kBackground +
      QStringLiteral("\";google_color_link = \"") + kLink + QStringLiteral("\";google_color_url = \"") + kUrl +
      QStringLiteral("\";google_color_text = \"") + kText + QStringLiteral("\";</script>");
  // The site's own consent box loads the display script once the visitor accepts ads.
  const bool consentLoads = site.GetComplyToGDPR() && site.GetShowCookieConsent() &&
                            site.GetUseCustomCookieConsent() && site.GetUseCustomCookieGoogleAd();
  // All four consent settings must be on for the tag to be left out. The settings script above is
  // written in either case, so its values are in place when the consent box loads the display
  // script later.
  if (!consentLoads)
    content += QStringLiteral("<script src=\"") + site.FGP_HTTP_S + AdSenseScriptHost() +
               QStringLiteral("/pagead/show_ads.js\"></script>");
  return content;
}

// Gives the site's own ad code for the position. It is markup, so it is put into the page
// unescaped; its CR LF pairs are removed without a space in their place, which joins the lines
// directly.
QString OtherContent(TZvSite& site, const QString& position) {
  TXMLTag* scripts = site.XMLData()->FindTag(QStringLiteral("site.general.ads.other.scripts"), true);
  const QString key = position == QLatin1String("header")    ? QStringLiteral("banner468")
                      : position == QLatin1String("sidebar") ? QStringLiteral("skyscraper160")
                                                              : QStringLiteral("square200");
  QString content = site.ReadLocString(scripts, key, QString());
  content.remove(QStringLiteral("\r\n"));
  return content;
}

} // namespace

// The slashes at the end are cut because callers append paths that begin with one; "host//"
// becomes "host". An empty result means that no ad service is configured.
QString AdServiceAddress() {
  QString address = SettingsIni().ReadString(QStringLiteral("Services"), QStringLiteral("AdService"), QString()).trimmed();
  while (address.endsWith(u'/')) address.chop(1);
  return address;
}

// Gives a bare host name: AdSenseContent puts the protocol in front and the script path behind it.
// The default applies when the settings file has no such entry.
QString AdSenseScriptHost() {
  return SettingsIni().ReadString(QStringLiteral("Services"), QStringLiteral("AdSenseHost"),
                                  QStringLiteral("pagead2.googlesyndication.com"));
}

// Gives an empty text when the topic has no site, the site has no XML data, or the AdSense
// placement setting excludes this position. In the remaining cases the wrapper is returned, even
// around empty content, for example with a provider that matches none of the three names.
QString GenerateAd(TZvTopic& topic, const QString& APosition, const QString& APageType) {
  TZvSite* sitePtr = topic.ParentSite();
  if (!sitePtr || !sitePtr->XMLData()) return QString();
  TZvSite& site = *sitePtr;
  // A footer ad shares the size, column and stored code of the header ad, so from here on the two
  // are the same position. A placement of "header" therefore allows ads in the footer as well.
  const QString position = APosition == QLatin1String("footer") ? QStringLiteral("header") : APosition;
  const QString provider = site.F_AdProvider;

  QString content;
  if (provider == QLatin1String("zarvo")) {
    content = ZarvoContent(topic, site, position, APageType);
  } else if (provider == QLatin1String("adsense")) {
    const QString placement = ReadAdString(site, QStringLiteral("ads.adsense.adspos"), QStringLiteral("auto"));
    // "header" keeps the header and footer ads and drops the others, "sides" does the reverse, and
    // any other value such as "auto" allows all positions.
    if ((placement == QLatin1String("header") && position != QLatin1String("header")) ||
        (placement == QLatin1String("sides") && position == QLatin1String("header")))
      return QString();
    // Tested after the placement, so the preview shows boxes just where the published page will
    // have ads.
    if (site.FGP_Preview) return AdSensePlaceholder(site, position);
    content = AdSenseContent(site, position);
  } else if (provider == QLatin1String("other")) {
    content = OtherContent(site, position);
  }

  const bool close = site.XMLData()->ReadBool(QStringLiteral("site.general.ads.canclose"), true);
  // The close button dismisses its nearest parent of class "alert", so the class has to be there
  // whenever the button is. AdSense blocks and previews get it without a button too. The leading
  // space separates it from "zv-ad".
  const QString alert = close || site.FGP_Preview || provider == QLatin1String("adsense") ? QStringLiteral(" alert") : QString();
  const QString style = QStringLiteral("overflow:hidden;text-align:center;") +
                        (position == QLatin1String("sidebar") ? QStringLiteral("margin-top:8px;") : QString());
  return QStringLiteral("<div class=\"row-fluid\"><div class=\"span12 zv-ad") + alert + QStringLiteral("\" style=\"") +
         style + QStringLiteral("\">") +
         (close ? QStringLiteral("<button type=\"button\" class=\"close\" data-dismiss=\"alert\">&times;</button>")
                : QString()) +
         content + QStringLiteral("</div></div>");
}

// Gives the software's description in the given language, the long form naming the online store as
// well when withShop is set. ZarvoContent uses the long form as the logo's alternative text and
// the short one as the link text.
QString GetSampleNoteText(const QString& langCode, bool withShop) {
  struct TRow {
    const char* code;
    const char* shortText;
    const char* longText;
  };
  static const TRow kRows[] = {
      {"fr", "Logiciel de création de site web responsive",
       "Logiciel de création de site web et de boutique en ligne responsive"},
      {"es", "Software de creación de sitio web sensible",
       "Software de creación de sitio web sensible y software de creación de tienda online"},
      {"pt", "Software de criação de sites responsivos",
       "Software de criação de sites responsivos e software de criação de loja online"},
      {"it", "Software per la creazione di siti responsive",
       "Software per la creazione di siti responsive e software per la creazione del negozio online"},
      {"nl", "Responsieve website creatie software",
       "Responsieve website creatie software en online winkel software voor websiteontwikkeling"},
      {"fi", "Reagoiva sivusto luominen ohjelmisto", "Reagoiva sivusto luominen ohjelmisto ja verkkokaupan ohjelmiston"},
      {"da", "Responderende hjemmeside oprettelsen software",
       "Responderende hjemmeside oprettelsen software og online butik oprettelsen software"},
      {"no", "Responsive nettsted etableringen programvare",
       "Responsive nettsted etableringen programvare og nettbutikk opprettelse programvare"},
      {"nb", "Responsive nettsted etableringen programvare",
       "Responsive nettsted etableringen programvare og nettbutikk opprettelse programvare"},
      {"sv", "Lyhörd webbplats skapande program",
       "Lyhörd webbplats skapande programvara och programvara för att skapa online-butik"},
      {"de", "Responsive Website-Erstellungssoftware",
       "Responsive Website-Erstellungssoftware und Software zur Erstellung von online-Shop"},
      {"pl", "Elastyczne strony tworzenia oprogramowania",
       "Elastyczne strony tworzenie oprogramowania i oprogramowania do tworzenia sklepu internetowego"},
      {"tr", "Yanıt veren Web sitesi oluşturma yazılımı",
       "Yanıt veren Web sitesi oluşturma yazılımı ve online mağaza oluşturma yazılımı"},
      {"ru", "Программное обеспечение для создания гибкой веб-сайт",
       "Программное обеспечение для создания гибкой веб-сайты и программное обеспечение для создания Интернет-магазина"},
      {"bg", "отзивчиви сайт създаването софтуер", "отзивчиви сайт създаването софтуер и софтуер за създаване на онлайн магазин"},
  };
  // The code must match a row exactly, including case: "fr" is found, while "FR" or "fr-CA" falls
  // through to the English text. The rows hold UTF-8 bytes, hence the conversion with fromUtf8.
  for (const TRow& row : kRows)
    if (langCode == QLatin1String(row.code))
      return QString::fromUtf8(withShop ? row.longText : row.shortText);
  return withShop ? QStringLiteral("Responsive website creation software and online store creation software")
                  : QStringLiteral("Responsive website creation software");
}
