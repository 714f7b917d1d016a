// Advertisement blocks by provider, position, placement and pass, and the product
// descriptions they share with new post-it notes.
#include "zvShareTestSupport.h"

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "uzvAdBlocks.h"

namespace test_uzvAdBlocks {

using zvtest::ShareTest;

namespace {

// The helpers change the fixture's site directly, and a setting stays until the test writes it
// again. Each Ad call sees the settings as they are at that moment, so the order of Provider, Ads,
// Pass and Ad calls matters within a test.
class AdBlocksTest : public ShareTest {
protected:
  // The provider is matched as written, capitals included: "adsense" gives an AdSense block,
  // "AdSense" an empty row.
  void Provider(const QString& provider) { FSite->F_AdProvider = provider; }
  // The key is relative to the site's ads settings, so "canclose" is written to
  // site.general.ads.canclose.
  void Ads(const QString& key, const QString& value) { FSite->XMLData()->WriteString("site.general.ads." + key, value); }
  QString Ad(const QString& position, const QString& pageType = "main") {
    return GenerateAd(*Topic("About001"), position, pageType);
  }
};

// The AdSense preview placeholder writes its button with the attributes in another order, so that
// test spells out its own markup instead of using this constant.
const QString kClose = "<button type=\"button\" class=\"close\" data-dismiss=\"alert\">&times;</button>";

// The alert class and the close button are separate flags because a block can keep the class after
// losing its button. Only the sidebar slot gets the top margin. The result is compared as a whole
// string, so attribute order and spacing count.
QString Wrapper(bool alert, bool close, bool sidebar, const QString& content) {
  return QString("<div class=\"row-fluid\"><div class=\"span12 zv-ad") + (alert ? " alert" : "") +
         "\" style=\"overflow:hidden;text-align:center;" + (sidebar ? "margin-top:8px;" : "") + "\">" +
         (close ? kClose : "") + content + "</div></div>";
}

} // namespace

TEST_F(AdBlocksTest, AdSenseBySlotPlacementAndPass) {
  Provider("adsense");
  Ads("adsense.pubid", "pub-123");
  const struct {
    const char* position;
    const char* sizes;
  } slots[] = {
      {"header", "google_ad_width = 468;google_ad_height = 60;google_ad_format = \"468x60_as\";"},
      {"footer", "google_ad_width = 468;google_ad_height = 60;google_ad_format = \"468x60_as\";"},
      {"sidebar", "google_ad_width = 160;google_ad_height = 600;google_ad_format = \"160x600_as\";"},
      {"column", "google_ad_width = 200;google_ad_height = 200;google_ad_format = \"200x200_as\";"},
  };
  // The script is only written in the publish pass; the preview pass gives a placeholder instead.
  Pass("publish");
  for (const auto& s : slots) {
    const QString content = QString("<script>google_ad_client = \"pub-123\";") + s.sizes +
                            "google_ad_type = \"text_image\";google_color_border = \"c0c0c0\";google_color_bg = \"c09853\";"
                            "google_color_link = \"0000ff\";google_color_url = \"c0c0c0\";google_color_text = \"000000\";</script>"
                            "<script src=\"http://pagead2.googlesyndication.com/pagead/show_ads.js\"></script>";
    EXPECT_EQ(Ad(s.position), Wrapper(true, true, QString(s.position) == "sidebar", content)) << s.position;
  }
  // Placements: the header only, the sides only, or everywhere.
  const struct {
    // The value of the adspos setting: "header" covers the header and footer slots, "sides" the
    // sidebar and column slots. A slot outside the placement gives an empty string, without even
    // the wrapping row.
    const char* placement;
    const char* position;
    bool shown;
  } placements[] = {{"header", "header", true},  {"header", "footer", true}, {"header", "sidebar", false},
                    {"header", "column", false}, {"sides", "header", false}, {"sides", "footer", false},
                    {"sides", "sidebar", true},  {"sides", "column", true},  {"auto", "sidebar", true}};
  for (const auto& p : placements) {
    Ads("adsense.adspos", p.placement);
    for (const char* mode : {"publish", "preview"}) {
      Pass(mode);
      // Only emptiness is compared, since the two passes give different markup for the same slot.
      EXPECT_EQ(!Ad(p.position).isEmpty(), p.shown) << p.placement << " " << p.position << " " << mode;
    }
  }
  // A stored ad type is sent as it stands; without the close button the block keeps its alert class.
  Ads("adsense.adspos", "auto");
  // These settings last to the end of the test, so the SSL check below also runs with the image
  // type and no close button.
  Ads("adsense.adstype", "image");
  Ads("canclose", "0");
  Pass("publish");
  const QString noClose = Ad("header");
  EXPECT_TRUE(noClose.startsWith(
      "<div class=\"row-fluid\"><div class=\"span12 zv-ad alert\" style=\"overflow:hidden;text-align:center;\">"
      "<script>google_ad_client"))
      << noClose.toStdString();
  EXPECT_TRUE(noClose.contains("google_ad_type = \"image\";"));
  // Over SSL the display script comes over https, from the host the settings name.
  SettingsIni().WriteString("Services", "AdSenseHost", "ads.example");
  FSite->FGP_HTTP_S = "https://";
  EXPECT_TRUE(Ad("header").contains("<script src=\"https://ads.example/pagead/show_ads.js\"></script>"));
}

TEST_F(AdBlocksTest, AdSensePreviewPlaceholder) {
  Provider("adsense");
  Pass("preview");
  const QString text = "A Google AdSense ad will be displayed here in the published version of your website";
  // The column argument is a grid class, not a slot name. The four closing tags end the bordered
  // box, its full-width holder, the column and the row.
  auto placeholder = [&](const char* column, int w, int h, bool close) -> QString {
    return QString("<div class=\"row-fluid\">") +
           (close ? QString("<div class=\"%1 alert\" style=\"overflow:hidden\"><button class=\"close\" data-dismiss=\"alert\" "
                            "type=\"button\">&times;</button>").arg(column)
                  : QString("<div class=\"%1\" style=\"overflow:hidden\">").arg(column)) +
           QString("<div style=\"width:100%\"><div class=\"zv-para\" style=\"width:%1px;height:%2px;border:1px solid #c0c0c0;\">")
               .arg(w)
               .arg(h) +
           text + "</div></div></div></div>";
  };
  // Header and footer placeholders are 460 wide where the published ad is 468. The side slots use
  // span3, although their published blocks are span12.
  EXPECT_EQ(Ad("footer"), placeholder("span12", 460, 60, true));
  EXPECT_EQ(Ad("sidebar"), placeholder("span3", 160, 600, true));
  EXPECT_EQ(Ad("column"), placeholder("span3", 200, 200, true));
  Ads("canclose", "0");
  // Without the button the placeholder loses its alert class too, unlike the published AdSense
  // block, which keeps it.
  EXPECT_EQ(Ad("header"), placeholder("span12", 460, 60, false));
  EXPECT_FALSE(Ad("header").contains("<script"));
}

TEST_F(AdBlocksTest, AdSenseLeavesItsScriptToTheSitesConsent) {
  Provider("adsense");
  Pass("publish");
  // With all four flags on, the inline script with the ad's settings is still written and only the
  // tag that loads show_ads.js is left out.
  FSite->SetComplyToGDPR(true);
  FSite->SetShowCookieConsent(true);
  FSite->SetUseCustomCookieConsent(true);
  FSite->SetUseCustomCookieGoogleAd(true);
  const QString ad = Ad("header");
  EXPECT_TRUE(ad.contains("google_color_text = \"000000\";</script>"));
  EXPECT_FALSE(ad.contains("show_ads.js"));
  // Switching off the Google ad flag alone brings the loading tag back, though the other three
  // consent flags are still on.
  FSite->SetUseCustomCookieGoogleAd(false);
  EXPECT_TRUE(Ad("header").contains("show_ads.js"));
}

TEST_F(AdBlocksTest, MakersServiceOnlyWithAnAddress) {
  Provider("zarvo");
  for (const char* mode : {"preview", "publish"}) {
    Pass(mode);
    // No address: an empty block that loads nothing.
    EXPECT_EQ(Ad("header"), Wrapper(true, true, false, "")) << mode;
  }
  // The address is stored with a final slash, yet the expected link has none and the script path
  // has a single one.
  SettingsIni().WriteString("Services", "AdService", "https://ads.maker.example/");
  Ads("zarvo.adstype", "text");
  const QString uid = FSite->GetUniqueID();
  const struct {
    const char* mode;
    const char* position;
    const char* pageType;
    // The slot name sent to the service: the footer asks for the same ad as the header, so
    // "footer" becomes pos=header.
    const char* pos;
    const char* output;
  } cases[] = {{"publish", "footer", "main", "header", "remote"},
               {"publish", "sidebar", "item", "sidebar", "remote"},
               {"preview", "column", "main", "column", "local_div"}};
  for (const auto& c : cases) {
    Pass(c.mode);
    // Only the address up to the question mark is written as numeric entities; the parameters that
    // follow stay plain, with bare ampersands.
    const QString script = EncodeNumericEntities("https://ads.maker.example/scripts/zarvo/zvgetad5.php?");
    // The image's alt text is the longer product description with the store part, the link text
    // the short one.
    const QString content = "<script src=\"" + script + "pos=" + c.pos + "&lg=en&tt=page&adt=text&pt=" + c.pageType +
                            "&output=" + c.output + "&uid=" + uid +
                            "&cBorder=c0c0c0&cBg=c09853&cLink=0000ff&cUrl=c0c0c0&cText=000000\"></script>"
                            "<noscript><a href=\"https://ads.maker.example\"><img src=\"https://ads.maker.example/goodies/ads/"
                            "zarvo-logo.png\" style=\"padding-right:8px\" alt=\"Zarvo - Responsive website creation software "
                            "and online store creation software\">Zarvo - Responsive website creation software</a></noscript>";
    EXPECT_EQ(Ad(c.position, c.pageType), Wrapper(true, true, QString(c.pos) == "sidebar", content)) << c.mode << c.position;
  }
  // The ad type "auto" is sent as "text_image".
  Ads("zarvo.adstype", "auto");
  Pass("publish");
  EXPECT_TRUE(Ad("header").contains("&adt=text_image&"));
  // Without the close button, outside the preview, the block is a plain row.
  Ads("canclose", "0");
  EXPECT_TRUE(Ad("header").startsWith(
      "<div class=\"row-fluid\"><div class=\"span12 zv-ad\" style=\"overflow:hidden;text-align:center;\">"
      "<script src="));
  // The preview keeps the alert class even though the button is gone.
  Pass("preview");
  EXPECT_TRUE(Ad("header").startsWith("<div class=\"row-fluid\"><div class=\"span12 zv-ad alert\" style="));
  EXPECT_FALSE(Ad("header").contains(kClose));
  // The product description follows the page's language, "nb" but not "NB" in Norwegian.
  Pass("publish");
  // The language is set after the pass, and no pass follows, so the text depends on the code held
  // when the block is built.
  FSite->FML_LangISO639 = "nb";
  EXPECT_TRUE(Ad("header").contains(">Zarvo - Responsive nettsted etableringen programvare</a>"));
  FSite->FML_LangISO639 = "NB";
  EXPECT_TRUE(Ad("header").contains(">Zarvo - Responsive website creation software</a>"));
}

TEST_F(AdBlocksTest, CustomMarkupBySlotOnOneLine) {
  Provider("other");
  Ads("other.scripts.banner468", "<div>top</div>");
  Ads("other.scripts.skyscraper160", "<div>side</div>");
  Ads("other.scripts.square200", "<div>square</div>");
  // Stored line breaks: CR LF pairs go, a lone LF stays.
  FSite->XMLData()->FindTag("site.general.ads.other.scripts.square200")->SetAsString("<p>\r\na\r\n</p>\nb");
  for (const char* mode : {"design", "preview", "publish"}) {
    Pass(mode);
    const bool preview = QString(mode) == "preview";
    EXPECT_EQ(Ad("footer"), Wrapper(true, true, false, "<div>top</div>")) << mode;
    EXPECT_EQ(Ad("sidebar"), Wrapper(true, true, true, "<div>side</div>")) << mode;
    EXPECT_EQ(Ad("column"), Wrapper(true, true, false, "<p>a</p>\nb")) << mode;
    Ads("canclose", "0");
    // Without the button only the preview keeps the alert class; design and publish both give a
    // plain row.
    EXPECT_EQ(Ad("header"), Wrapper(preview, false, false, "<div>top</div>")) << mode;
    // The button is switched on again because the next mode's first three checks expect it.
    Ads("canclose", "1");
  }
  // A per-language value, falling back to the plain one.
  Ads("other.scripts.banner468-de", "<div>oben</div>");
  // Only the banner has a German value, so the header changes while the sidebar falls back to the
  // plain one.
  Pass("publish", "de");
  EXPECT_TRUE(Ad("header").contains("<div>oben</div>"));
  EXPECT_TRUE(Ad("sidebar").contains("<div>side</div>"));
}

TEST_F(AdBlocksTest, UnknownProviderGivesAnEmptyRow) {
  Pass("publish");
  Provider("");
  EXPECT_EQ(Ad("header"), Wrapper(true, true, false, ""));
  Provider("AdSense");
  EXPECT_EQ(Ad("sidebar"), Wrapper(true, true, true, ""));
}

// No site is needed: the text depends only on the language code and the shop flag, which selects
// the longer description. "no" and "nb" share the Norwegian text; a code in capitals, one without
// a translation such as "ja", and an empty one give English.
TEST(SampleNoteTextTest, ByExactLanguageCode) {
  const struct {
    const char* lang;
    bool shop;
    const char* text;
  } cases[] = {
      {"fr", false, "Logiciel de création de site web responsive"},
      {"fr", true, "Logiciel de création de site web et de boutique en ligne responsive"},
      {"no", false, "Responsive nettsted etableringen programvare"},
      {"nb", true, "Responsive nettsted etableringen programvare og nettbutikk opprettelse programvare"},
      {"ru", false, "Программное обеспечение для создания гибкой веб-сайт"},
      {"tr", true, "Yanıt veren Web sitesi oluşturma yazılımı ve online mağaza oluşturma yazılımı"},
      {"en", false, "Responsive website creation software"},
      {"FR", false, "Responsive website creation software"},
      {"ja", true, "Responsive website creation software and online store creation software"},
      {"", false, "Responsive website creation software"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetSampleNoteText(c.lang, c.shop), QString::fromUtf8(c.text)) << c.lang << c.shop;
}

} // namespace test_uzvAdBlocks
