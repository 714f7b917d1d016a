// The analytics and pixel snippets: per consent switch, the consent script's include, the
// design pass, and ids that try to break out of their script strings.
#include "zvMergeTestSupport.h"

#include "uzvFormScripts.h"
#include "uzvPageFrame.h"
#include "uzvTrackingScripts.h"

namespace test_uzvTrackingScripts {

using zvtest::MergeTest;
using zvtest::ReadBytes;
using zvtest::WriteBytes;

namespace {

class TrackingTest : public MergeTest {
protected:
  void SetUp() override {
    MergeTest::SetUp();
    Pass("publish");
    TZvSite& s = *FSite;
    s.SetComplyToGDPR(true);
    s.SetShowCookieConsent(false);
    s.SetUseCustomCookieConsent(false);
    s.SetDisplaySkipCookies(0);
    s.SetGoogleAnalyticsCode("");
    s.SetGoogleUACode("");
    s.SetFacebookPixelId("");
    s.SetGoogleAnalyticsIPAnomization(false);
    s.SetUseCustomCookieGoogleAnalytics(false);
    s.SetUseCustomCookieGoogleAd(false);
    s.SetUseCustomCookieFacebookPixel(false);
    s.FGP_ConsoleLog = false;
  }
  void ConsentBox(bool on) {
    FSite->SetShowCookieConsent(on);
    FSite->SetUseCustomCookieConsent(on);
  }
  const QString kInclude = "<script src=\"_scripts/cookie/gdpr-ckie.js\"></script>";
};

TEST_F(TrackingTest, AnalyticsPerConsentSwitch) {
  // Only a measurement id, no consent box: the include of the library comes first.
  FSite->SetGoogleAnalyticsCode("G-ABC123");
  QString s = GetGoogleAnalyticsScript(*FSite);
  EXPECT_EQ(s, "<script async src=\"https://www.googletagmanager.com/gtag/js?id=G-ABC123\"></script><script>"
               "window.dataLayer=window.dataLayer||[];function gtag(){dataLayer.push(arguments);}gtag(\"js\",new Date());"
               "gtag(\"config\",\"G-ABC123\");</script>");

  // Only a tracking id, consent box with the analytics switch: no "else{}" after the refusal.
  FSite->SetGoogleAnalyticsCode("");
  FSite->SetGoogleUACode("UA-1-1");
  ConsentBox(true);
  FSite->SetUseCustomCookieGoogleAnalytics(true);
  s = GetGoogleAnalyticsScript(*FSite);
  EXPECT_TRUE(s.startsWith(kInclude + "<script>(function(i,s,o,g,r,a,m){"));
  EXPECT_TRUE(s.endsWith("ga(\"send\",\"pageview\");if(!getCookieConsent(\"ga\")){window[\"ga-disable-UA-1-1\"]=true;}</script>"));
  EXPECT_FALSE(s.contains("else{}"));

  // Both ids with the advertising switch: consent defaults, updates and the console lines.
  FSite->SetGoogleAnalyticsCode("G-X");
  FSite->SetUseCustomCookieGoogleAd(true);
  FSite->SetDisableGoogleAnalytics(true);
  FSite->SetDisableGoogleAd(true);
  FSite->FGP_ConsoleLog = true;
  s = GetGoogleAnalyticsScript(*FSite);
  EXPECT_TRUE(s.contains("ga(\"set\",\"allowAdFeatures\",getCookieConsent(\"ads\"));"));
  EXPECT_TRUE(s.contains("gtag(\"consent\",\"default\",{\"analytics_storage\":\"denied\",\"ad_storage\":\"denied\"});"));
  EXPECT_TRUE(s.contains("}else{gtag(\"consent\",\"update\",{\"analytics_storage\":\"granted\",\"ad_storage\":\"granted\"});"
                         "console.log(\"ga granted\");}</script>"));
  EXPECT_TRUE(ScriptsParse(s));

  // No ids, consent box on: the include alone; without the box but with the notice, still the
  // include; a negative skip setting drops it.
  FSite->SetGoogleAnalyticsCode("");
  FSite->SetGoogleUACode("");
  EXPECT_EQ(GetGoogleAnalyticsScript(*FSite), kInclude);
  FSite->SetUseCustomCookieConsent(false);
  EXPECT_EQ(GetGoogleAnalyticsScript(*FSite), kInclude);
  FSite->SetDisplaySkipCookies(-1);
  EXPECT_EQ(GetGoogleAnalyticsScript(*FSite), "");

  // Design pages carry nothing.
  FSite->SetDisplaySkipCookies(0);
  FSite->SetGoogleAnalyticsCode("G-X");
  Pass("design");
  EXPECT_EQ(GetGoogleAnalyticsScript(*FSite), "");
}

TEST_F(TrackingTest, PixelPerConsentSwitch) {
  EXPECT_EQ(GetFacebookPixelScript(*FSite), "");
  FSite->SetFacebookPixelId("12\"34");
  QString s = GetFacebookPixelScript(*FSite);
  EXPECT_TRUE(s.startsWith("<script>!function(f,b,e,v,n,t,s){if(f.fbq)return;n=f.fbq=function(){"));
  EXPECT_TRUE(s.contains("fbq(\"init\",\"12\\'34\");fbq(\"track\",\"PageView\");</script>"));
  EXPECT_TRUE(s.endsWith("?id=12&apos;34&ev=PageView&noscript=1\"/></noscript>"));
  ConsentBox(true);
  FSite->SetUseCustomCookieFacebookPixel(true);
  FSite->FGP_ConsoleLog = true;
  s = GetFacebookPixelScript(*FSite);
  EXPECT_TRUE(s.contains("if(getCookieConsent(\"fbp\")){fbq(\"init\",\"12\\'34\");fbq(\"track\",\"PageView\");"
                         "console.log(\"fbp on\");}else{console.log(\"fbp off\");}</script>"));
  EXPECT_TRUE(ScriptsParse(s));
  Pass("design");
  EXPECT_EQ(GetFacebookPixelScript(*FSite), "");
}

TEST_F(TrackingTest, HostileIdsStayInsideTheirStrings) {
  const QString hostile = "G-1\\\"');</script><script>alert(1)//";
  ConsentBox(true);
  FSite->SetUseCustomCookieGoogleAnalytics(true);
  FSite->SetUseCustomCookieFacebookPixel(true);
  FSite->SetGoogleAnalyticsCode(hostile);
  FSite->SetGoogleUACode(hostile);
  FSite->SetFacebookPixelId(hostile);
  const QString all = GetGoogleAnalyticsScript(*FSite) + GetFacebookPixelScript(*FSite);
  EXPECT_FALSE(all.contains("</script><script>alert(1)"));
  EXPECT_TRUE(ScriptsParse(all));
}

TEST_F(TrackingTest, TheFrameGetsBothSnippets) {
  ASSERT_TRUE(FrameHooks().GetGoogleAnalyticsScript);
  ASSERT_TRUE(FrameHooks().GetFacebookPixelScript);
  FSite->SetFacebookPixelId("99");
  EXPECT_TRUE(FrameHooks().GetFacebookPixelScript(*FSite).contains("fbq(\"init\",\"99\")"));
}

} // namespace

namespace {

TEST_F(TrackingTest, CaptchaBlocks) {
  FSite->SetUseReCaptcha(false);
  EXPECT_EQ(GetReCaptchaHtml(*FSite, "Fsb1"), "");
  FSite->SetUseReCaptcha(true);
  FSite->SetReCaptchaPubKey("key'</script>");
  // Not waiting for consent: the widget's script and block.
  EXPECT_TRUE(GetReCaptchaHtml(*FSite, "Fsb1").endsWith("<div class=\"g-recaptcha controls\" data-sitekey=\"key&apos;&lt;/script&gt;\"></div>"))
      << GetReCaptchaHtml(*FSite, "Fsb1").toStdString();

  // Waiting for consent: one script that shows the widget or the notice with its button, and
  // the submit button held back.
  ConsentBox(true);
  FSite->SetUseCustomCookieReCaptcha(true);
  FSite->SetDisableReCaptcha(true);
  FSite->FGP_DocReadyJs().clear();
  const QString gated = GetReCaptchaHtml(*FSite, "Fsb1");
  EXPECT_TRUE(gated.startsWith("<script>if(getCookieConsent(\"recaptcha\")){var s=document.createElement(\"script\");"));
  EXPECT_TRUE(gated.contains("onclick=\"setCookieConsent(\\'recaptcha\\',true);window.event.preventDefault();"
                             "$(\\'#Fsb1\\').prop(\\'disabled\\',false);return false;\">Accept and show the form check</button>"));
  EXPECT_TRUE(gated.contains("<p><b>Spam protection:</b> this form")) << gated.toStdString();
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "if(!getCookieConsent(\"recaptcha\"))$(\"#Fsb1\").prop(\"disabled\",true);");
  EXPECT_TRUE(ScriptsParse(gated));

  // Design pages: the information boxes with their pictures.
  Pass("design");
  WriteBytes(ScriptsDir() + "_design/img/recaptcha.png", "png");
  const QString box = GetReCaptchaHtml(*FSite, "Fsb1");
  EXPECT_TRUE(box.startsWith("<div class=\"controls alert alert-info\""));
  EXPECT_TRUE(box.contains("<b>Google reCAPTCHA</b>"));
  EXPECT_EQ(ReadBytes(FSite->DirOutput() + "_frame/recaptcha.png"), "png");
  FSite->SetUseTurnstile(true);
  EXPECT_TRUE(GetTurnstileHtml(*FSite).contains("src=\"_frame/turnstile.png\"/> <div style=\"padding:8px\"><b>Cloudflare Turnstile</b>"));
  Pass("publish");
  FSite->SetTurnstilePubKey("tk");
  EXPECT_TRUE(GetTurnstileHtml(*FSite).endsWith("async defer></script><div class=\"cf-turnstile controls\" data-sitekey=\"tk\"></div>"));
}

} // namespace

} // namespace test_uzvTrackingScripts
