// The subscription pop-up: markup per mode and picture position, the form's target, the
// agreement sentence, escaping of the site's texts, and the page functions per frequency
// and end date, checked with node.
#include "zvMergeTestSupport.h"

#include <QtCore/QDateTime>

#include "sDVHTMLUtils.h"
#include "sDVXML.h"
#include "uzvLegalLinks.h"
#include "uzvPictureMarkup.h"
#include "uzvSubscribePopup.h"

namespace test_uzvSubscribePopup {

using zvtest::MergeTest;

namespace {

// Pictures without a media library.
class StubMedia : public IZvPictureMedia {
public:
  // Writes the requested size into data attributes, so a test can read which width and height the
  // pop-up asked for.
  QString ImgHtml(TZvSite&, const QString& uid, QString&, int width, int height, bool, bool, bool) override {
    return QStringLiteral("<img src=\"%1\" data-w=\"%2\" data-h=\"%3\">").arg(uid).arg(width).arg(height);
  }
  // Puts the size into the name, so PIC1 asked for at 1024 becomes PIC1-1024.jpg in the background
  // style.
  QString RelPath(TZvSite&, const QString& uid, int size, bool) override { return uid + QStringLiteral("-%1.jpg").arg(size); }
};

// Sets the options of the pop-up to known values, so that a test changes only what it is about.
// Popup gives the markup, while the scripts are left in two buffers on the site, which Scripts
// wraps for parsing.
class SubscribePopupTest : public MergeTest {
protected:
  void SetUp() override {
    MergeTest::SetUp();
    // The provider is shared beyond this object and is handed over by unique_ptr. TearDown takes
    // it out again, so later tests do not get the stub.
    SetPictureMedia(std::make_unique<StubMedia>());
    FSite->SetUseSubscribePopup(true);
    FSite->SetIsQuiplyUsed(false);
    FSite->SetUseISMailingList(true);
    FSite->SetComplyToGDPR(true);
    FSite->SetSubscribeUseEndDate(false);
    FSite->SetSubscribeFrequencyMode("");
    FSite->SetSubscribeTriggerMode("");
    FSite->SetSubscribePopupImage("");
    FSite->SetSubscribePopupTitle("Join us");
    FSite->SetSubscribePopupMessage("News <b>monthly</b>");
    Pass("publish");
  }
  void TearDown() override {
    SetPictureMedia(nullptr);
    MergeTest::TearDown();
  }
  TXMLTag* Config() { return FSite->XMLData()->FindTag("site.iserv.mailinglist.config", true); }
  QString Popup() {
    // Both buffers are emptied first, so that checks after a call see only the script of that call
    // and not what earlier calls left.
    FSite->FGP_DocCodeJs().clear();
    FSite->FGP_DocReadyJs().clear();
    return GenerateSubscribePopupScript(*FSite);
  }
  // Each buffer gets its own script tag, so a statement left open in one cannot be completed by
  // the other.
  QString Scripts() const {
    return "<script>" + FSite->FGP_DocCodeJs() + "</script><script>" + FSite->FGP_DocReadyJs() + "</script>";
  }
};

} // namespace

TEST_F(SubscribePopupTest, OffGivesNothing) {
  FSite->SetUseSubscribePopup(false);
  EXPECT_EQ(Popup(), "");
  // Switched off, the pop-up must leave no page functions behind either, not just no markup.
  EXPECT_EQ(FSite->FGP_DocCodeJs(), "");
}

TEST_F(SubscribePopupTest, FormTargetPerPass) {
  // Publish with the site's own service.
  QString html = Popup();
  EXPECT_TRUE(html.startsWith("<dialog id=\"subscribe_popup\" class=\"zvdlg zv-para\" style=\"max-width:600px\">"));
  EXPECT_TRUE(html.contains("onsubmit=\"return closeSubscribePopup(true);\" method=\"POST\" "
                            "action=\"_iserv/mailinglist/mailinglist.php\"><input type=\"hidden\" name=\"mlconfaction\" value=\"sub\">"));
  EXPECT_TRUE(html.contains("<h1 style=\"margin-top:0;margin-bottom:10px;text-align:center\">Join us</h1>"));
  // The bold tag of the message set in SetUp is gone, but its text stays.
  EXPECT_TRUE(html.contains("<p>News monthly")) << html.toStdString();
  EXPECT_TRUE(html.endsWith("</form></div></dialog>"));
  // Quiply: its address with the language; an address that is not http(s) gives no action.
  FSite->SetIsQuiplyUsed(true);
  // The address already has a query, so the further parameters are joined with an ampersand,
  // escaped as &amp; inside the attribute.
  Config()->WriteString("quiply.url", "https://q.example.com/f?id=1");
  html = Popup();
  EXPECT_TRUE(html.contains(" method=\"POST\" action=\"https://q.example.com/f?id=1&amp;backbtn=1&amp;lang=en\">"));
  EXPECT_TRUE(html.contains("name=\"email\" id=\"email\""));
  Config()->WriteString("quiply.url", "javascript:alert(1)");
  html = Popup();
  // With the address refused, the form loses method and action together, and the tag ends right
  // after onsubmit.
  EXPECT_TRUE(html.contains("id=\"subscribe_popup_form\" onsubmit=\"return closeSubscribePopup(true);\">"));
  EXPECT_FALSE(html.contains("javascript:"));
  FSite->SetIsQuiplyUsed(false);
  // Preview: no method or action, and the session store even in the "days" mode.
  Pass("preview");
  // "days" would use a cookie in a publish pass, so finding the session store here shows that the
  // preview overrides the mode.
  FSite->SetSubscribeFrequencyMode("days");
  html = Popup();
  EXPECT_TRUE(html.contains("onsubmit=\"return closeSubscribePopup(true);\"><p>"));
  EXPECT_TRUE(FSite->FGP_DocCodeJs().contains("sessionStorage.setItem(\"popsubscribe\",\"1\");"));
  EXPECT_FALSE(FSite->FGP_DocCodeJs().contains("$.cookie"));
  EXPECT_TRUE(ScriptsParse(Scripts()));
  // A template export never posts.
  Pass("publish");
  FSite->FGP_ExportTemplate = true;
  html = Popup();
  EXPECT_FALSE(html.contains("action="));
  // In an export a plain variable remembers that the pop-up was shown, in place of the cookie that
  // "days" would otherwise mean.
  EXPECT_TRUE(FSite->FGP_DocCodeJs().contains("if(subPopupDone)return false;"));
  FSite->FGP_ExportTemplate = false;
}

TEST_F(SubscribePopupTest, PicturePositionsAndLayout) {
  FSite->SetSubscribePopupImage("PIC1");
  // The leading digits of "260px" become the height 260 asked of the picture provider; the width
  // asked for is 1024 in each row.
  FSite->SetSubscribeImgWidth("260px");
  // Beside a floated picture the mail field takes the narrower class; with the picture above it
  // the wide one is used.
  const struct {
    int pos;
    const char* block;
    const char* fieldClass;
  } cases[] = {{0, "<div class=\"pobj obj-before\"", "input-xxlarge"},
               {1, "<div class=\"pobj float-l\"", "input-xlarge"},
               {2, "<div class=\"pobj float-r\"", "input-xlarge"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pos);
    FSite->SetSubscribePopupImagePos(c.pos);
    const QString html = Popup();
    EXPECT_TRUE(html.contains(QString(c.block))) << html.toStdString();
    EXPECT_TRUE(html.contains("<img src=\"PIC1\" data-w=\"1024\" data-h=\"260\">"));
    EXPECT_TRUE(html.contains(QString("class=\"") + c.fieldClass + "\""));
  }
  // In the background: padding 0 and the background block, no picture block.
  FSite->SetSubscribePopupImagePos(3);
  QString html = Popup();
  EXPECT_TRUE(html.contains("style=\"max-width:600px;padding:0\""));
  EXPECT_TRUE(html.contains("<div id=\"subscribe_bkgimg\" style=\"background:url(PIC1-1024.jpg) no-repeat"));
  EXPECT_FALSE(html.contains("<img"));
  // No leading digits: height 0.
  FSite->SetSubscribePopupImagePos(0);
  // Written straight into the settings area to store a width with no digits at all.
  FSite->SettingsArea("site.iserv.mailinglist.popup")->WriteString("img.width", "auto");
  EXPECT_TRUE(Popup().contains("data-h=\"0\""));
  // "auto" layout: horizontal, no break after the field; "vertical" breaks.
  FSite->SetSubscribePopupImage("");
  html = Popup();
  EXPECT_TRUE(html.contains("<form class=\"form-horizontal\""));
  EXPECT_TRUE(html.contains("margin-right:6px;margin-bottom:6px;\"><button"));
  Config()->WriteString("layout", "vertical");
  html = Popup();
  EXPECT_TRUE(html.contains("<form class=\"form-vertical\""));
  EXPECT_TRUE(html.contains("style=\"margin-bottom:0;\"><br><button"));
  // Dark mode.
  FSite->SetSubscribePopupDarkMode(true);
  EXPECT_TRUE(Popup().contains("max-width:600px;background:#000;color:#fff\""));
}

TEST_F(SubscribePopupTest, AgreementSentence) {
  // The bare text of the privacy link. It is what the sentence must show as long as privacylink is
  // off.
  const QString label = StripHtmlTags(GetPrivacyLinkHtml(*FSite, true), false);
  // Stored while the main language is active; the German pass below must not pick it up.
  Config()->WriteString("mailmsg", "I agree (main language)");
  EXPECT_TRUE(Popup().contains("I agree (main language)&nbsp;"));
  // A sub-language without a sentence of its own: the default sentence, not the main one.
  Pass("publish", "de");
  QString html = Popup();
  EXPECT_FALSE(html.contains("main language"));
  EXPECT_TRUE(html.contains("<p id=\"subscribe_policy\" style=\"font-size:80%;margin-top:6px;\">"));
  Pass("publish");
  // With the placeholder: the link in place and one trailing space.
  Config()->WriteString("mailmsg", "I accept %ZV-PRIVACY% now");
  html = Popup();
  EXPECT_TRUE(html.contains("I accept " + HtmlEscape(label) + " now&nbsp;</p>")) << html.toStdString();
  // Without it: space, link, space at the end; the visitor ticks a box.
  Config()->WriteString("mailmsg", "I accept <b>the terms</b> &amp; more");
  // Adds the required tick box in front of the sentence and changes the class of the paragraph.
  Config()->WriteBool("userconf", true);
  html = Popup();
  EXPECT_TRUE(html.contains("<p class=\"checkbox\" id=\"subscribe_policy\"><input type=\"checkbox\" name=\"ml_confirmed\" "
                            "id=\"ml_confirmed\" required style=\"\">I accept the terms &amp; more&nbsp;" +
                            HtmlEscape(label) + "&nbsp;</p>"))
      << html.toStdString();
  // As a link, and none when the agreement is off.
  Config()->WriteBool("privacylink", true);
  // The earlier cases showed the label as plain text; with privacylink on, it becomes an anchor.
  EXPECT_TRUE(Popup().contains("<a "));
  Config()->WriteBool("privacyused", false);
  EXPECT_FALSE(Popup().contains("subscribe_policy"));
}

TEST_F(SubscribePopupTest, SiteTextsAreEscaped) {
  // Each text goes to another place in the markup: heading, placeholder, button, prompt and the
  // style attribute. A quote that came through unescaped could end an attribute, so plain tags are
  // not the only risk.
  FSite->SetSubscribePopupTitle("<script>alert(1)</script>Big &amp; \"new\"");
  Config()->WriteString("mailtext", "Your \"mail\" & more");
  Config()->WriteString("subbtntext", "Go\"><img src=x onerror=alert(1)>");
  Config()->WriteString("mailprompt", "<i>Mail</i>");
  FSite->SetSubscribePopupWidth("600px\"><script>x</script>");
  const QString html = Popup();
  EXPECT_FALSE(html.contains("<script"));
  // No picture is set in this test, so an image tag could come only from the button text.
  EXPECT_FALSE(html.contains("<img"));
  EXPECT_FALSE(html.contains("<i>"));
  EXPECT_TRUE(html.contains("placeholder=\"Your &quot;mail&quot; &amp; more\"")) << html.toStdString();
}

TEST_F(SubscribePopupTest, PageFunctionsPerFrequencyAndEndDate) {
  // Cookie mode in a publish pass.
  FSite->SetSubscribeFrequencyMode("days");
  // Two lifetimes are told apart: 365 days from the general cookie setting in one branch and 30
  // from the pop-up's own frequency in the other.
  FSite->SetSubscribeFrequencyDays("30");
  FSite->SetCookieExpires("365");
  Popup();
  EXPECT_TRUE(FSite->FGP_DocCodeJs().contains("if(bs){$.cookie(\"popsubscribe\",\"1\",{expires:365});}else{"
                                            "$.cookie(\"popsubscribe\",\"1\",{expires:30});}"));
  EXPECT_TRUE(FSite->FGP_DocCodeJs().contains("if(popup.length==0||$.cookie(\"popsubscribe\")==\"1\")return;"));
  EXPECT_TRUE(FSite->FGP_DocReadyJs().endsWith("$(window).scroll(function(){if($(this).scrollTop()>100){openSubscribePopup();}});"));
  EXPECT_TRUE(ScriptsParse(Scripts()));
  // An end date and a delay.
  FSite->SetSubscribeUseEndDate(true);
  // JavaScript counts months from zero, so 9 March 2031 is written as Date(2031,2,9). The time of
  // day, 12:00, is dropped.
  FSite->SetSubscribeEndDate(QDateTime(QDate(2031, 3, 9), QTime(12, 0)));
  FSite->SetSubscribeTriggerMode("delay");
  // Stored in seconds but needed in milliseconds by setTimeout: 7 becomes 7000.
  FSite->SetSubscribeTriggerSeconds("7");
  Popup();
  EXPECT_TRUE(FSite->FGP_DocCodeJs().contains("var xpd=new Date(2031,2,9);$.cookie(\"popsubscribe\",\"1\",{expires:xpd});"));
  // The current date is taken back to midnight and compared with "not before", so the pop-up no
  // longer opens on the end date itself. With 9 March, 8 March is the last day.
  EXPECT_TRUE(FSite->FGP_DocCodeJs().contains("var ndt=new Date();ndt.setHours(0,0,0);if(ndt.getTime()>=xpd.getTime())return;"));
  EXPECT_TRUE(FSite->FGP_DocReadyJs().endsWith("setTimeout(\"openSubscribePopup()\",\"7000\");"));
  EXPECT_TRUE(ScriptsParse(Scripts()));

  // The functions run: open once, close records the answer; a past end date never opens.
  const QString harness =
      "var opened=0,closed=0,store={};var sessionStorage={getItem:k=>store[k],setItem:(k,v)=>{store[k]=v}};"
      "function zvDlgOpen(){opened++}function zvDlgClose(){closed++}"
      "function $(s){return {length:1}}$.cookie=function(k,v,o){if(v===undefined)return store[k];store[k]=v;};";
  // A preview pass, so the answer goes to the session store.
  Pass("preview");
  FSite->SetSubscribeUseEndDate(false);
  Popup();
  // The first call opens the dialog, and closing it stores "1". The second close and the second
  // open then change nothing, so opened, closed and the stored answer are each 1.
  EXPECT_EQ(RunNode(harness + FSite->FGP_DocCodeJs() +
                    "openSubscribePopup();closeSubscribePopup(true);closeSubscribePopup(false);openSubscribePopup();"
                    "console.log(opened,closed,store.popsubscribe);"),
            "1 1 1");
  FSite->SetSubscribeUseEndDate(true);
  FSite->SetSubscribeEndDate(QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
  Popup();
  // Every node run starts with an empty store, so the pop-up stays shut because of the past date
  // and not because of an answer saved earlier.
  EXPECT_EQ(RunNode(harness + FSite->FGP_DocCodeJs() + "openSubscribePopup();console.log(opened);"), "0");
}

} // namespace test_uzvSubscribePopup
