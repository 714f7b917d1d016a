/*
 * Checks the accessors for a site's design settings against the XML elements behind them. A table
 * handed to the shared fixture covers the regular settings, giving path, default, sample value and
 * marking mode. The remaining tests each start from a new site with its modified flag cleared, and
 * compare the accessors with direct reads and writes in the XML tree. They cover settings with
 * rules of their own: removal on empty, language fallback, computed defaults, trimming, dependence
 * on a tracker id and enciphering. The language suffix and the modified flag are state on the
 * site, so the order of calls within a test matters.
 */
#include "sDVCypher.h"
#include "zvSettingsTable.h"

namespace test_uzvSiteSettingsDesign {

using namespace zvtest;

using S = TZvSite;
constexpr auto Marks = TMarking::Marks;
// Setters in this mode leave the modified flag alone when the value given equals the stored one.
// FacebookPixelId is such a setting, and its own test below shows the comparison.
constexpr auto IfChanged = TMarking::IfChanged;

// The link list expected from a site that has stored none: two groups of three, parted by an empty
// line. CRLF ends a line and the per mille sign ends the link's text; a target may follow the
// sign, as in the AsideMenuLinks row below. The sign takes several bytes in UTF-8, hence fromUtf8.
const QString kSampleLinks = QString::fromUtf8(
    "Link 1.1‰\r\nLink 1.2‰\r\nLink 1.3‰\r\n\r\nLink 2.1‰\r\nLink 2.2‰\r\nLink 2.3‰\r\n");

class DesignSettingsTest : public SettingsTableTest {};

TEST_F(DesignSettingsTest, Accessors) {
  // A row holds name, element path, default, a different value to set, marking mode, getter and
  // setter. A further argument gives the stored form where it differs from the value, so the links
  // row expects CRLF to be kept as {CRLF}. The cookie name's default is a hash because it is
  // derived from the banner text. Secret wraps the one row whose stored text isn't the value
  // itself.
  CheckTable({
      BoolSetting("UseAsideMenu", "site.general.asidemenu.used", false, IfChanged, &S::GetUseAsideMenu,
                  &S::SetUseAsideMenu),
      BoolSetting("AnimateAsideMenuBtn", "site.general.asidemenu.btnanim", true, IfChanged,
                  &S::GetAnimateAsideMenuBtn, &S::SetAnimateAsideMenuBtn),
      StrSetting("AsideMenuBkgClr", "site.general.asidemenu.bkgclr", "", "#101010", IfChanged,
                 &S::GetAsideMenuBkgClr, &S::SetAsideMenuBkgClr),
      StrSetting("AsideMenuLinkClr", "site.general.asidemenu.linkclr", "", "#202020", IfChanged,
                 &S::GetAsideMenuLinkClr, &S::SetAsideMenuLinkClr),
      StrSetting("AsideMenuLinkHoverClr", "site.general.asidemenu.linkhoverclr", "", "#303030", IfChanged,
                 &S::GetAsideMenuLinkHoverClr, &S::SetAsideMenuLinkHoverClr),
      StrSetting("AsideMenuVPos", "site.general.asidemenu.vpos", "20%", "80%", IfChanged, &S::GetAsideMenuVPos,
                 &S::SetAsideMenuVPos),
      StrSetting("AsideMenuSize", "site.general.asidemenu.size", "fullscreen", "auto", IfChanged,
                 &S::GetAsideMenuSize, &S::SetAsideMenuSize),
      StrSetting("AsideMenuBtnSize", "site.general.asidemenu.btnsize", "", "medium", IfChanged,
                 &S::GetAsideMenuBtnSize, &S::SetAsideMenuBtnSize),
      StrSetting("AsideMenuLinks", "site.general.asidemenu.links", kSampleLinks,
                 QString::fromUtf8("Home‰TOPIC_UID_A\r\n"), IfChanged, &S::GetAsideMenuLinks,
                 &S::SetAsideMenuLinks, QString::fromUtf8("Home‰TOPIC_UID_A{CRLF}")),
      StrSetting("AsideMenuTargetTopics", "site.general.asidemenu.topicuids", "all", "A;B;", IfChanged,
                 &S::GetAsideMenuTargetTopics, &S::SetAsideMenuTargetTopics),
      BoolSetting("UseTopBanner", "site.general.topbanner.used", false, IfChanged, &S::GetUseTopBanner,
                  &S::SetUseTopBanner),
      StrSetting("TopBannerCookieName", "site.general.topbanner.cookiename", MD5Hex(""), "banner2", IfChanged,
                 &S::GetTopBannerCookieName, &S::SetTopBannerCookieName),
      StrSetting("TopBannerText", "site.general.topbanner.text", "", "<b>Sale</b>", IfChanged,
                 &S::GetTopBannerText, &S::SetTopBannerText),
      StrSetting("TopBannerTextSize", "site.general.topbanner.textsize", "100%", "120%", IfChanged,
                 &S::GetTopBannerTextSize, &S::SetTopBannerTextSize),
      StrSetting("TopBannerStyle", "site.general.topbanner.style", "alert-info", "alert-danger", IfChanged,
                 &S::GetTopBannerStyle, &S::SetTopBannerStyle),
      BoolSetting("TopBannerShadow", "site.general.topbanner.shadow", true, IfChanged, &S::GetTopBannerShadow,
                  &S::SetTopBannerShadow),
      BoolSetting("TopBannerCanClose", "site.general.topbanner.canclose", true, IfChanged,
                  &S::GetTopBannerCanClose, &S::SetTopBannerCanClose),
      StrSetting("FixedHeaderEffect", "site.general.header.effect", "", "zoomout", IfChanged,
                 &S::GetFixedHeaderEffect, &S::SetFixedHeaderEffect),
      StrSetting("FixedHeaderBkgColor", "site.general.header.bkgcolor", "hsla(0,0%,100%,0.8)", "#FFF", IfChanged,
                 &S::GetFixedHeaderBkgColor, &S::SetFixedHeaderBkgColor),
      StrSetting("FixedHeaderZoomOut", "site.general.header.zoomout", "75%", "60%", IfChanged,
                 &S::GetFixedHeaderZoomOut, &S::SetFixedHeaderZoomOut),
      StrSetting("GoogleAnalyticsCode", "site.general.google.analytics4_code", "", "G-ABC", Marks,
                 &S::GetGoogleAnalyticsCode, &S::SetGoogleAnalyticsCode),
      StrSetting("GoogleUACode", "site.general.google.analytics_code", "", "UA-1-1", Marks, &S::GetGoogleUACode,
                 &S::SetGoogleUACode),
      StrSetting("FacebookPixelId", "site.general.facebook.pixel_id", "", "1234", IfChanged,
                 &S::GetFacebookPixelId, &S::SetFacebookPixelId),
      Secret(StrSetting("GoogleApiKey", "site.general.google.apikey", "", "AIzaSyKEY", Marks, &S::GetGoogleApiKey,
                        &S::SetGoogleApiKey)),
      IntSetting("GoogleDiagMethod", "site.general.google.diag_method", 0, 2, Marks, &S::GetGoogleDiagMethod,
                 &S::SetGoogleDiagMethod),
      StrSetting("GoogleDiagMetaTag", "site.general.google.diag_metatag", "", "<meta name=\"v\">", Marks,
                 &S::GetGoogleDiagMetaTag, &S::SetGoogleDiagMetaTag),
      StrSetting("GoogleDiagFilename", "site.general.google.diag_filename", "", "google1.html", Marks,
                 &S::GetGoogleDiagFilename, &S::SetGoogleDiagFilename),
      BoolSetting("UseErrorPages", "site.general.use_error_pages", false, Marks, &S::GetUseErrorPages,
                  &S::SetUseErrorPages),
      BoolSetting("UseCustomScrollbars", "site.general.scrollbars.custom", false, Marks,
                  &S::GetUseCustomScrollbars, &S::SetUseCustomScrollbars),
      StrSetting("ScrollbarsBkgColor", "site.general.scrollbars.bkgcolor", "#CFD8DC", "#000000", IfChanged,
                 &S::GetScrollbarsBkgColor, &S::SetScrollbarsBkgColor),
      StrSetting("ScrollbarsThumbColor", "site.general.scrollbars.thumbcolor", "#90A4AE", "#111111", IfChanged,
                 &S::GetScrollbarsThumbColor, &S::SetScrollbarsThumbColor),
      StrSetting("ScrollbarsWidth", "site.general.scrollbars.width", "", "thin", IfChanged, &S::GetScrollbarsWidth,
                 &S::SetScrollbarsWidth),
      BoolSetting("UseLowResMobileAnim", "site.general.use_low_res_mobile_anim", false, Marks,
                  &S::GetUseLowResMobileAnim, &S::SetUseLowResMobileAnim),
      StrSetting("LowResMobile", "site.general.low_res_mobile_width", "460", "400", Marks, &S::GetLowResMobile,
                 &S::SetLowResMobile),
      BoolSetting("NoMobileParallax", "site.general.no_mobile_parallax", true, Marks, &S::GetNoMobileParallax,
                  &S::SetNoMobileParallax),
      StrSetting("MinWidthParallax", "site.general.parallax_min_width", "1024", "800", Marks,
                 &S::GetMinWidthParallax, &S::SetMinWidthParallax),
      BoolSetting("NoMobileFullVH", "site.general.no_mobile_fullvh", true, Marks, &S::GetNoMobileFullVH,
                  &S::SetNoMobileFullVH),
      BoolSetting("NoMobileFloatObject", "site.general.no_mobile_float", true, Marks, &S::GetNoMobileFloatObject,
                  &S::SetNoMobileFloatObject),
      StrSetting("NoMobileFloatWidth", "site.general.no_mobile_float_width", "720", "600", Marks,
                 &S::GetNoMobileFloatWidth, &S::SetNoMobileFloatWidth),
      BoolSetting("NoMobileParagEffect", "site.general.no_mobile_parafx", true, Marks, &S::GetNoMobileParagEffect,
                  &S::SetNoMobileParagEffect),
      BoolSetting("DisplayBkgVideoOnSmartphones", "site.general.mobile_bkg_video", false, Marks,
                  &S::GetDisplayBkgVideoOnSmartphones, &S::SetDisplayBkgVideoOnSmartphones),
      StrSetting("MinWidthFullVH", "site.general.fullvh_min_width", "480", "320", Marks, &S::GetMinWidthFullVH,
                 &S::SetMinWidthFullVH),
      BoolSetting("RobotsAuto", "site.general.robots_auto", true, Marks, &S::GetRobotsAuto, &S::SetRobotsAuto),
      BoolSetting("GoogleAnalyticsIPAnomization", "site.general.google.analytics_anonym_IP", false, Marks,
                  &S::GetGoogleAnalyticsIPAnomization, &S::SetGoogleAnalyticsIPAnomization),
      BoolSetting("UseGoogleUniversalAnalytics", "site.general.google.universal_analytics", true, Marks,
                  &S::GetUseGoogleUniversalAnalytics, &S::SetUseGoogleUniversalAnalytics),
  });
}

// Gives each test its own site and direct access to the element that holds the general settings,
// so a test can check what a setter wrote or plant a value that no setter would write.
class DesignDerivedTest : public SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    FSite = NewSite();
    // Cleared here so that a later GetModified speaks for the test's own calls and not for the
    // creation of the site.
    FSite->SetModified(false);
    // The true argument creates the element if it is absent, so tests can use FGeneral without a
    // null check.
    FGeneral = FSite->XMLData()->FindTag("site.general", true);
  }
  void TearDown() override {
    // The site goes before the base class cleans up, the reverse of SetUp. FGeneral must not be
    // used after this point.
    FSite.reset();
    SiteTest::TearDown();
  }
  std::unique_ptr<TZvSite> FSite;
  // Borrowed from the XML tree of FSite: valid while that site lives, and not to be deleted here.
  TXMLTag* FGeneral = nullptr;
};

// For these settings an empty value means "back to the default", which the setter expresses by
// deleting the element. For example, vpos goes from a stored "80%" to no element at all and then
// reads as "20%".
TEST_F(DesignDerivedTest, EmptyValuesRemoveTheirElement) {
  struct Case {
    const char* key;
    const char* def;
    // Member function pointers fit these std::function types because the site is passed as the
    // first argument.
    std::function<void(TZvSite&, const QString&)> set;
    std::function<QString(TZvSite&)> get;
  } cases[] = {
      {"asidemenu.vpos", "20%", &S::SetAsideMenuVPos, &S::GetAsideMenuVPos},
      {"asidemenu.bkgclr", "", &S::SetAsideMenuBkgClr, &S::GetAsideMenuBkgClr},
      {"asidemenu.linkclr", "", &S::SetAsideMenuLinkClr, &S::GetAsideMenuLinkClr},
      {"asidemenu.linkhoverclr", "", &S::SetAsideMenuLinkHoverClr, &S::GetAsideMenuLinkHoverClr},
      {"asidemenu.btnsize", "", &S::SetAsideMenuBtnSize, &S::GetAsideMenuBtnSize},
      {"scrollbars.width", "", &S::SetScrollbarsWidth, &S::GetScrollbarsWidth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Written past the setter, so there is an element to remove. The same "80%" serves the colour
    // rows too; the test needs some stored text, not a sensible one.
    FGeneral->WriteString(c.key, "80%");
    // The setter call of the previous row left the flag set, so it has to be cleared on each pass.
    FSite->SetModified(false);
    c.set(*FSite, "");
    EXPECT_EQ(FGeneral->FindTag(c.key), nullptr);
    EXPECT_EQ(c.get(*FSite), c.def);
    EXPECT_TRUE(FSite->GetModified());
  }
}

// Unlike the settings above, an empty size is a value of its own. Deleting the element would bring
// back the default "fullscreen", so the setter has to keep an empty element.
TEST_F(DesignDerivedTest, AsideMenuSizeKeepsAnEmptyValue) {
  FSite->SetAsideMenuSize("");
  ASSERT_NE(FGeneral->FindTag("asidemenu.size"), nullptr);
  // The fallback "?" tells an empty element from a missing one: a missing element would give "?".
  EXPECT_EQ(FGeneral->ReadString("asidemenu.size", "?"), "");
  EXPECT_EQ(FSite->GetAsideMenuSize(), "");
}

// The suffix in FML_LangISO639Ext selects the element: "-de" stands for asidemenu.links-de, no
// suffix for asidemenu.links. A read tries the language's own element, then the main one, then the
// built-in sample.
TEST_F(DesignDerivedTest, AsideMenuLinksPerLanguage) {
  FSite->FML_LangISO639Ext = "-de";
  EXPECT_EQ(FSite->GetAsideMenuLinks(), kSampleLinks);
  FSite->FML_LangISO639Ext.clear();
  FSite->SetAsideMenuLinks(QString::fromUtf8("A‰x\r\n"));
  FSite->FML_LangISO639Ext = "-de";
  // Nothing is stored for "-de" yet, so the main language's list shows through.
  EXPECT_EQ(FSite->GetAsideMenuLinks(), QString::fromUtf8("A‰x\r\n"));
  FSite->SetAsideMenuLinks(QString::fromUtf8("B‰y\r\n"));
  EXPECT_EQ(FGeneral->ReadString("asidemenu.links-de"), QString::fromUtf8("B‰y\r\n"));
  FSite->FML_LangISO639Ext.clear();
  // Writing the "-de" list created a separate element, so the main list still holds its earlier
  // value.
  EXPECT_EQ(FSite->GetAsideMenuLinks(), QString::fromUtf8("A‰x\r\n"));
}

// Until a name is stored, the cookie name is the MD5 of the banner text, so a changed text also
// changes the name. A stored name ends that link.
TEST_F(DesignDerivedTest, TopBannerCookieNameFollowsTheTextUntilStored) {
  FSite->SetTopBannerText("Free shipping");
  // A literal digest pins the hash itself. Comparing with MD5Hex alone, as done for the next text,
  // would not notice a change in that helper.
  EXPECT_EQ(FSite->GetTopBannerCookieName(), "29aa46cc3d2677c7e0f216910df600ff");
  FSite->SetTopBannerText("Summer sale");
  EXPECT_EQ(FSite->GetTopBannerCookieName(), MD5Hex("Summer sale"));
  // An MD5 digest has 16 bytes, written as 32 hex digits.
  EXPECT_EQ(FSite->GetTopBannerCookieName().size(), 32);
  FSite->SetTopBannerCookieName("fixed");
  FSite->SetTopBannerText("Winter sale");
  // The text has changed again, but the stored name wins over the computed one.
  EXPECT_EQ(FSite->GetTopBannerCookieName(), "fixed");
}

// Written under "-it" and read back without a suffix: the value must land in the shared element,
// and no suffixed one may appear.
TEST_F(DesignDerivedTest, TopBannerTextSizeIsOneValueForAllLanguages) {
  FSite->FML_LangISO639Ext = "-it";
  FSite->SetTopBannerTextSize("80%");
  FSite->FML_LangISO639Ext.clear();
  EXPECT_EQ(FSite->GetTopBannerTextSize(), "80%");
  EXPECT_EQ(FGeneral->FindTag("topbanner.textsize-it"), nullptr);
}

// An element that exists but is empty reads as the default here, in contrast to asidemenu.size,
// where empty is returned as it is.
TEST_F(DesignDerivedTest, FixedHeaderBkgColorOfAnEmptyElement) {
  FGeneral->WriteString("header.bkgcolor", "");
  EXPECT_EQ(FSite->GetFixedHeaderBkgColor(), "hsla(0,0%,100%,0.8)");
}

// The setter compares its raw argument with the stored text and trims when storing. So " 1234 "
// differs from the stored "1234" and marks the site on the second call as well, while "1234"
// matches and leaves the flag off.
TEST_F(DesignDerivedTest, FacebookPixelIdIsTrimmedAndComparedAsGiven) {
  FSite->SetFacebookPixelId(" 1234 ");
  EXPECT_EQ(FGeneral->ReadString("facebook.pixel_id"), "1234");
  EXPECT_TRUE(FSite->GetModified());
  FSite->SetModified(false);
  FSite->SetFacebookPixelId(" 1234 ");
  EXPECT_TRUE(FSite->GetModified());
  FSite->SetModified(false);
  FSite->SetFacebookPixelId("1234");
  EXPECT_FALSE(FSite->GetModified());
}

// A switch reads as true only when the matching tracker has an identifier. The setter compares
// with what the getter answers at that moment, so the same call may or may not write, depending on
// the identifier.
TEST_F(DesignDerivedTest, EventSwitchesNeedATrackerId) {
  struct Case {
    const char* key;
    std::function<bool(TZvSite&)> get;
    std::function<void(TZvSite&, bool)> set;
    // Stores the identifier that the row's switch depends on. The two Google rows use different
    // ones: the analytics code and the UA code.
    std::function<void(TZvSite&)> giveId;
  } cases[] = {
      {"google.use_analytics_se_events", &S::GetUseGoogleAnalytics_SE_Events, &S::SetUseGoogleAnalytics_SE_Events,
       [](TZvSite& s) { s.SetGoogleAnalyticsCode("G-1"); }},
      {"google.use_analytics_biz_events", &S::GetUseGoogleAnalytics_BIZ_Events,
       &S::SetUseGoogleAnalytics_BIZ_Events, [](TZvSite& s) { s.SetGoogleUACode("UA-1"); }},
      {"facebook.use_pixel_se_events", &S::GetUseFacebookPixel_SE_Events, &S::SetUseFacebookPixel_SE_Events,
       [](TZvSite& s) { s.SetFacebookPixelId("42"); }},
      {"facebook.use_pixel_biz_events", &S::GetUseFacebookPixel_BIZ_Events, &S::SetUseFacebookPixel_BIZ_Events,
       [](TZvSite& s) { s.SetFacebookPixelId("42"); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Each row works on a new site, named ev1 to ev4, because an identifier stored for one row
    // would alter the starting point of the next.
    auto site = NewSite(QString("ev%1").arg(++n));
    TXMLTag* general = site->XMLData()->FindTag("site.general", true);
    site->SetModified(false);
    EXPECT_FALSE(c.get(*site));
    // Without an identifier: false writes nothing, true writes "1" and marks.
    c.set(*site, false);
    EXPECT_EQ(general->FindTag(c.key), nullptr);
    EXPECT_FALSE(site->GetModified());
    c.set(*site, true);
    EXPECT_EQ(general->ReadString(c.key), "1");
    EXPECT_TRUE(site->GetModified());
    // The stored "1" has no effect yet, since there is still no identifier.
    EXPECT_FALSE(c.get(*site));
    // With one: the stored value, default true.
    c.giveId(*site);
    // The "1" stored earlier takes effect as soon as the identifier is there.
    EXPECT_TRUE(c.get(*site));
    // With the element gone, the next read shows the default and not the "1" that was stored
    // before.
    general->DeleteTag(c.key);
    EXPECT_TRUE(c.get(*site));
    site->SetModified(false);
    c.set(*site, true);
    // The getter already answers true by default, so setting true is no change.
    EXPECT_FALSE(site->GetModified());
    c.set(*site, false);
    // Off has to be written as "0" and can't be expressed by removing the element, because a
    // missing element reads as true.
    EXPECT_EQ(general->ReadString(c.key), "0");
    EXPECT_FALSE(c.get(*site));
  }
}

// The setter stores an enciphered text, and the getter accepts both that form and a plain key, so
// sites holding either can be read.
TEST_F(DesignDerivedTest, GoogleApiKeyIsStoredEncipheredAndAPlainOneStillReads) {
  FSite->SetGoogleApiKey("AIzaSyD-plainkey");
  const QString stored = FGeneral->ReadString("google.apikey");
  EXPECT_NE(stored, "AIzaSyD-plainkey");
  // Deciphering by hand with the MapsApiKey setting shows which cipher key the setter used. A
  // different one would make stored values unreadable to code that relies on this setting.
  EXPECT_EQ(DecodeFieldText(stored, CypherSettings().MapsApiKey), "AIzaSyD-plainkey");
  EXPECT_EQ(FSite->GetGoogleApiKey(), "AIzaSyD-plainkey");
  // Put into the tree directly, because the setter would encipher it.
  FGeneral->WriteString("google.apikey", "AIzaSyOLDPLAIN");
  EXPECT_EQ(FSite->GetGoogleApiKey(), "AIzaSyOLDPLAIN");
}

TEST_F(DesignDerivedTest, AnalyticsAnonymIPKeepsItsCase) {
  FSite->SetGoogleAnalyticsIPAnomization(true);
  // The name is taken from the element itself, so the comparison is exact on case whatever a
  // lookup by path would accept. Child(0) works because the setter has just created the first
  // entry under google.
  EXPECT_EQ(FGeneral->FindTag("google")->Child(0)->Name(), "analytics_anonym_IP");
}

} // namespace test_uzvSiteSettingsDesign
