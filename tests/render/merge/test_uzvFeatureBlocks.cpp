// The feature blocks of the merge: one row per block (trace in, includes and script out), the
// page without traces, the noopener rewrite, the privacy placeholder, the side menu, the
// intro page, Twitter, the duplicate social scripts and the maps key; the scripts written
// pass node --check.
#include "zvMergeTestSupport.h"

#include <QtCore/QRegularExpression>

#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "uzvCdnIntegrity.h"
#include "uzvFeatureBlocks.h"
#include "uzvFolders.h"
#include "uzvLegalLinks.h"
#include "uzvPageGen.h"
#include "uzvRenderState.h"

namespace test_uzvFeatureBlocks {

using zvtest::MergeTest;

namespace {

// Fixture that runs FeatureBlocks on a small framed page. Optional site features are switched off
// first, so that what appears in the output comes from the body and scripts a test passes in, or
// from the settings it turns on itself. Results are in two places: the returned state holds the
// page and the includes, FSite holds the gathered scripts.
class FeatureScriptsTest : public MergeTest {
protected:
  void SetUp() override {
    MergeTest::SetUp();
    FSite->SetUseExternalFontLibrairies(false);
    FSite->SetUseGoTopButton(false);
    FSite->SetUseSubscribePopup(false);
    FSite->SetComplyToGDPR(false);
    FSite->SetShowCookieConsent(false);
    FSite->SetUseAsideMenu(false);
    FSite->SetLazyLoad(0);
    // QFile::copy does not overwrite an existing file, so an old copy has to go first. The reset
    // follows once the new file is in place.
    QFile::remove(TemplatesDir() + "integrity.ini");
    QFile::copy(zvtest::DataDir() + "/templates/integrity.ini", TemplatesDir() + "integrity.ini");
    ResetCdnIntegrity();
  }
  void TearDown() override {
    ResetCdnIntegrity();
    MergeTest::TearDown();
  }
  // Runs the whole stage on a page with the body, in the pass's mode, for the topic.
  std::unique_ptr<TZvMergeState> Run(const QString& body, const QString& code = {}, const QString& ready = {},
                                     TZvTopic* topic = nullptr) {
    // The script texts and the ribbon flag belong to FSite and outlive a single page, so they are
    // set afresh here. Without this, the scripts of one run would still be there in the next and a
    // table row could pass on its predecessor's output.
    FSite->FGP_DocCodeJs() = code;
    FSite->FGP_DocReadyJs() = ready;
    FSite->FGP_DocLoadJs().clear();
    FSite->FGP_DocCss().clear();
    FSite->FGP_RibbonUsed() = false;
    // A null topic stands for a page that belongs to no topic. The state is new for each call and
    // owned by the caller, whereas the scripts on FSite are valid only until the next Run.
    auto state = State(Frame(body), topic);
    FeatureBlocks(*state);
    return state;
  }
  // The page with its gathered scripts in their blocks, for node.
  QString Scripts() const {
    // Puts each text in the kind of block it is meant for: page code at the top level, ready code
    // in the document handler, load code in the window handler. It reflects the latest Run only.
    return "<script>" + FSite->FGP_DocCodeJs() + "</script><script>$(document).ready(function(){" + FSite->FGP_DocReadyJs() +
           "});</script><script>$(window).on(\"load\",function(){" + FSite->FGP_DocLoadJs() + "});</script>";
  }
};

// The texts every page gets.
const QString kShowParag = "function showParag(id){if(id.length>1&&id[0]!=\"#\")id=\"#\"+id;"
                           "var p=$(id).is(\"a\")?$(id).parent().parent():$(id).parent();"
                           "$(\"html,body\").animate({scrollTop:p.offset().top},\"slow\");}";
// Scrolls to the element named by the address's hash, but only if the page has one; the length
// test guards the call.
const QString kHashCall = "if($(window.location.hash).length)showParag(window.location.hash);";
// Hides the toolbars and footers of a page opened with zvtheme=no, then scrolls to its bookmark.
// For "t.html#p1?zvtheme=no" the text between the last "#" and the last "?" is "p1"; if an element
// "p1_container" exists, that one is used instead.
const QString kThemeless =
    "if(location.href.indexOf(\"?\")>0&&location.href.indexOf(\"zvtheme=no\")>0){"
    "$(\"#toolbar1,#toolbar2,#toolbar3,#footersmall,#footerfat\").hide();var idbmk=location.href;"
    "idbmk=idbmk.substring(idbmk.lastIndexOf(\"#\")+1,idbmk.lastIndexOf(\"?\"));if(idbmk!=\"\"){idbmk=idbmk.split(\"?\")[0];"
    "if($(\"#\"+idbmk+\"_container\").length)idbmk+=\"_container\";"
    "$(\"html,body\").animate({scrollTop:$(\"#\"+idbmk).offset().top},0);}}";

} // namespace

// Compares whole texts for equality, unlike the tests below, which look for fragments. A block
// that adds anything to a plain page in preview or publish mode therefore fails here, and so does
// a change to the page itself.
TEST_F(FeatureScriptsTest, EmptyPageGetsOnlyTheAlwaysPresentTexts) {
  for (const char* mode : {"preview", "publish"}) {
    SCOPED_TRACE(mode);
    Pass(mode);
    auto state = Run("<p>Plain</p>");
    EXPECT_EQ(FSite->FGP_DocCodeJs(), kShowParag);
    EXPECT_EQ(FSite->FGP_DocReadyJs(), kHashCall + kThemeless);
    EXPECT_EQ(FSite->FGP_DocLoadJs(), "");
    EXPECT_EQ(FSite->FGP_DocCss(), "");
    EXPECT_EQ(state->JsIncludes, "");
    EXPECT_EQ(state->CssIncludes, "");
    EXPECT_EQ(state->PageHtml, Frame("<p>Plain</p>"));
  }
  EXPECT_TRUE(ScriptsParse(Scripts()));
}

TEST_F(FeatureScriptsTest, OneRowPerBlock) {
  // A row describes one page. The body, code and ready texts carry the trace that sets a block
  // off, since some blocks look for markup and others for a call in the scripts gathered so far.
  // The remaining lists say what must come out, and an empty list checks nothing.
  struct Row {
    const char* name;
    const char* mode;
    QString body, code, ready;
    QStringList js, css, codeOut, readyOut;  // texts the includes and scripts contain
    QStringList absent = {};                 // texts the includes and scripts must not contain
  };
  // Starting the expected text at the src attribute's opening quote means the address has to begin
  // with the local path, so the same file under a web address would not match.
  const QString s = "<script src=\"";
  const Row rows[] = {
      {"20 picture viewer", "preview", "", "new PhotoSwipe(x);", "",
       {s + "_scripts/photoswipe/photoswipe.min.js\"", s + "_scripts/photoswipe/photoswipe-ui-default.min.js\""},
       {"_scripts/photoswipe/photoswipe.css", "_scripts/photoswipe/default-skin/default-skin.css"}, {}, {}},
      {"21 lottie", "publish", "<lottie-player src=\"a.json\"></lottie-player>", "", "",
       {s + "_scripts/lottie/lottie-player.js\""}, {}, {}, {}, {"unpkg"}},
      {"22 dotlottie", "publish", "<dotlottie-player src=\"a.lottie\"></dotlottie-player>", "", "",
       {s + "_scripts/dotlottie/dotlottie-player.mjs\" type=\"module\""}, {}, {}, {}},
      {"23 tiktok", "publish", "<blockquote class=\"tiktok-embed\" cite=\"x\"></blockquote>", "", "",
       {"<script async src=\"https://www.tiktok.com/embed.js\"></script>"}, {}, {}, {}},
      {"24 copy link", "publish", "<a href=\"#\" onclick=\"return copyLnk2Clpbrd(this)\">c</a>", "", "",
       {}, {}, {GetCopyLinkScript()}, {}},
      {"26 field visibility", "publish", "<input onclick=\"switch_1()\">", "if(isFieldVisible(a)){}", "",
       {}, {}, {GetIsFieldVisibleScript(), GetShowHideFormFieldsScript()}, {}},
      {"26 defined already", "publish", "", "if(isFieldVisible(a)){}function isFieldVisible(e){return 1}", "",
       {}, {}, {}, {}, {GetIsFieldVisibleScript()}},
      {"27 swipe", "publish", "", "", "$(\"#x\").swipe();", {s + "_scripts/jquery/jquery.mobile.custom.min.js\""}, {}, {}, {}},
      {"27 swipe in preview", "preview", "", "", "$(\"#x\").swipe();", {}, {}, {}, {}, {"jquery.mobile"}},
      {"28 picture viewer script", "publish", "<div id=\"mpv_pics1\"></div>", "", "", {}, {}, {GetMultiPictureViewerScript()}, {}},
      {"32 comparison", "publish", "<div class=\"img-comp-container\" data-width=\"10px\"></div>", "", "", {}, {},
       {"function initImgComparisons()"}, {"initImgComparisons();"}},
      {"33 zoom", "publish", "", "", "$(\"#i\").elevateZoom({});", {s + "_scripts/evzoom/jquery.elevateZoom-3.0.8.min.js\""}, {}, {}, {}},
      {"36 chart", "publish", "<canvas id=\"chart_1\"></canvas>", "", "", {s + "_scripts/chart/chart-min.js\""}, {}, {}, {}},
      {"37 counters", "publish", "<span class=\"kfcounter\" data-duration=\"2000\">42</span>", "", "", {}, {}, {},
       {"$(\".kfcounter\").each(function(){", "data(\"duration\")", "data(\"animated\""}},
      {"39 countdown", "design", "<div class=\"countdown\" data-date=\"2030-01-01\"></div>", "", "",
       {s + "_scripts/countdown/countdown.js\""}, {"_scripts/countdown/countdown.css"}, {},
       {"$(\".countdown\").TimeCircles();", "TimeCircles().stop();},2000);"}},
      {"42 captcha", "publish", "", "", "scapchk(1);", {s + "_scripts/security/crypto.js\"", s + "_scripts/captcha/capchk.js\""}, {}, {}, {}},
      {"47 dialog style", "publish", "<div class=\"zvdlg\"></div>", "", "", {}, {"_scripts/jquery/ui/zv-dialog.css"}, {}, {}},
      {"48 colorbox", "publish", "<a href='t.html?zvtheme=no' class='tos cboxElement'>t</a>", "", "",
       {s + "_scripts/colorbox/jquery.colorbox-min.js\""}, {"media=\"screen\" href=\"_scripts/colorbox/colorbox.css\""}, {},
       {"$(\".tos\").colorbox({width:\"80%\",height:\"80%\",iframe:true,transition:\"none\"});"}},
      {"50 drop-down", "publish", "<a class=\"dropdown-toggle\">m</a>", "", "", {}, {}, {}, {"$(\".dropdown-toggle\").dropdown();"}},
      {"51 icons", "publish", "<i class=\"fa fa-star\"></i>", "", "", {}, {"_scripts/bootstrap/css/font-awesome.min.css"}, {}, {}},
      {"52 both pickers", "publish", "", "", "$(\"#a\").datepicker();$(\"#b\").daterangepicker();",
       {s + "_scripts/jquery/ui/jquery.ui.datepicker.min.js\""}, {}, {}, {}},
      {"56 leaflet", "publish", "<div class=\"lfmap\" id=\"m\"></div>", "", "",
       {"<script src=\"_scripts/leaflet/leaflet.js\"></script>"}, {"<link rel=\"stylesheet\" href=\"_scripts/leaflet/leaflet.css\">"},
       {}, {"$(\".lfmap\").each(function(){"}},
      {"57 maps", "publish", "", "", "new google.maps.Map(e);", {"/maps/api/js"}, {}, {}, {}},
      {"58 linkedin", "publish", "<script type=\"IN/Share\" data-url=\"x\"></script>", "", "", {}, {}, {}, {}},
      {"59 calendar", "publish", "", "", "showCal(1);", {s + "_scripts/calendar/calendar.js\""}, {}, {}, {}},
      {"60 pinterest", "publish", "<a data-pin-do=\"buttonPin\" href=\"x\">p</a>", "", "",
       {"<script async defer src=\"https://assets.pinterest.com/js/pinit.js\"></script>"}, {}, {}, {}},
      {"62 poll", "publish", "<form action=\"_iserv/poll/poll.php\"></form>", "", "", {s + "_iserv/poll/poll.js\""}, {}, {"var OPT_ID=0;"}, {}},
      {"62 poll in preview", "preview", "<form action=\"_iserv/poll/poll.php\"></form>", "", "", {}, {}, {}, {}, {"poll.js"}},
      {"63 mailing list", "publish", "<form onsubmit=\"return MailinglistAction()\"></form>", "", "",
       {s + "_iserv/mailinglist/mailinglist.js\""}, {}, {}, {}},
      {"64 blog comments", "publish", "", "", "getCommentLink(1);",
       {s + "_scripts/raty/jquery.raty.js\"", s + "_iserv/blog/blog.js\""}, {"_scripts/raty/jquery.raty.css"}, {}, {}},
      {"66 scroll links", "publish", "<a href=\"#p1?zvscroll\">go</a>", "", "", {}, {}, {"$(\"a[href$='?zvscroll']\").click("}, {}},
  };
  QString all;  // every row's scripts, each in functions of its own, checked once
  int n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The mode is chosen before the page runs because several blocks depend on it: the swipe and
    // poll rows come in pairs, with the include expected in publish mode and absent in preview.
    Pass(r.mode);
    auto state = Run(r.body, r.code, r.ready);
    for (const QString& t : r.js) EXPECT_TRUE(state->JsIncludes.contains(t)) << t.toStdString() << "\n" << state->JsIncludes.toStdString();
    for (const QString& t : r.css) EXPECT_TRUE(state->CssIncludes.contains(t)) << t.toStdString() << "\n" << state->CssIncludes.toStdString();
    for (const QString& t : r.codeOut) EXPECT_TRUE(FSite->FGP_DocCodeJs().contains(t)) << t.toStdString();
    for (const QString& t : r.readyOut) EXPECT_TRUE(FSite->FGP_DocReadyJs().contains(t)) << t.toStdString() << "\n" << FSite->FGP_DocReadyJs().toStdString();
    // The page itself is left out of this text, so a trace in the body cannot trip a check for
    // absent text. The load script is not part of it either.
    const QString written = state->JsIncludes + state->CssIncludes + FSite->FGP_DocCodeJs() + FSite->FGP_DocReadyJs();
    for (const QString& t : r.absent) EXPECT_FALSE(written.contains(t)) << t.toStdString();
    // The number is filled in first, giving code1, ready1 and load1 for the first row. The three
    // scripts then go in with a single arg call, which replaces their markers at once; chained
    // calls would also replace a percent sign with a digit occurring inside a script. Separate
    // functions keep the rows' declarations from clashing.
    all += QString("function code%1(){%2}function ready%1(){%3}function load%1(){%4}\n")
               .arg(++n)
               .arg(FSite->FGP_DocCodeJs(), FSite->FGP_DocReadyJs(), FSite->FGP_DocLoadJs());
  }
  // This runs after the loop, outside the row traces, so a failure does not name the row whose
  // script does not parse.
  EXPECT_TRUE(ScriptsParse("<script>" + all + "</script>"));
}

// Covers what a table row cannot express: changes to the page text, site settings, global flags
// and a real topic. The settings and modes carry over from step to step, so the order of the steps
// matters.
TEST_F(FeatureScriptsTest, BlocksWithSettingsAndMarkup) {
  Pass("publish");
  // 24: the notice box before the end of the body.
  auto state = Run("<a onclick=\"return copyLnk2Clpbrd(this)\">c</a>");
  // The copy link trace changes the page as well as the script, which the row for the same block
  // does not check.
  EXPECT_TRUE(state->PageHtml.contains("<div id=\"snackbar\">"));
  EXPECT_TRUE(state->PageHtml.contains("</div></body>"));
  // 52: the date picker's style block and language are added once per trace.
  const QString one = [&] { return Run("", "", "$(\"#a\").datepicker();")->JsIncludes; }();
  // The date range picker needs the date picker's file too, so both traces together must still
  // give one include.
  EXPECT_EQ(Run("", "", "$(\"#a\").datepicker();$(\"#b\").daterangepicker();")->JsIncludes.count("datepicker.min.js"), 1);
  EXPECT_FALSE(one.isEmpty());
  // 56: the maps' link rule goes into the page's first style block.
  state = Run("<div class=\"lfmap\"></div>");
  // The rule has to exclude links with the btn class, so that buttons inside a paragraph keep
  // their own colour.
  EXPECT_TRUE(state->PageHtml.contains(".zv-para a.zv-lflnk:not(.btn){color:#000}"));
  // 56 with outside libraries: the CDN copies with their integrity values.
  FSite->SetUseExternalFontLibrairies(true);
  state = Run("<div class=\"lfmap\"></div><lottie-player></lottie-player><dotlottie-player></dotlottie-player>");
  // Only the start of each integrity value is compared. The path and the hash algorithm are thus
  // fixed, sha512 for leaflet and sha384 for the two players, while the hash itself is not spelled
  // out.
  EXPECT_TRUE(state->CssIncludes.contains("/leaflet@1.7.1/dist/leaflet.css\" integrity=\"sha512-")) << state->CssIncludes.toStdString();
  EXPECT_TRUE(state->JsIncludes.contains("/leaflet@1.7.1/dist/leaflet.js\" integrity=\"sha512-"));
  EXPECT_TRUE(state->JsIncludes.contains("/@lottiefiles/lottie-player@2.0.2/dist/lottie-player.js\" integrity=\"sha384-"));
  EXPECT_TRUE(state->JsIncludes.contains(
      "/@dotlottie/player-component@2.7.2/dist/dotlottie-player.mjs\" type=\"module\" integrity=\"sha384-"));
  // Design pages never load from a CDN.
  Pass("design");
  // Outside libraries are still switched on at this point, so it is the design mode alone that has
  // to keep the includes local.
  state = Run("<lottie-player></lottie-player><dotlottie-player></dotlottie-player><i class=\"fa fa-x\"></i>");
  EXPECT_FALSE(state->JsIncludes.contains("https://"));
  EXPECT_FALSE(state->CssIncludes.contains("https://"));
  FSite->SetUseExternalFontLibrairies(false);
  // 55: the editing styles while the content is edited.
  EXPECT_FALSE(Run("")->CssIncludes.contains("zarvo-design.css"));
  // A global flag, not a site setting, so it is put back right after the check; left on, it would
  // add the editing styles to later pages.
  TopicEditingActive = true;
  EXPECT_TRUE(Run("")->CssIncludes.contains("_scripts/_design/zarvo-design.css"));
  TopicEditingActive = false;
  // 57: a key with markup characters is no key.
  Pass("publish");
  // The include itself may still be written, but without the key parameter, so the markup
  // characters never reach the script tag.
  for (const char* key : {"abc<script>", "a>b"}) {
    FSite->SetGoogleApiKey(key);
    state = Run("", "", "google.maps.x");
    EXPECT_FALSE(state->JsIncludes.contains("key=")) << key;
  }
  FSite->SetGoogleApiKey("AIzaKey");
  // The closing quote in the expected text shows that the key ends the address and nothing follows
  // it.
  EXPECT_TRUE(Run("", "", "google.maps.x")->JsIncludes.contains("/maps/api/js?key=AIzaKey\""));
  // 65: scroll animations on a real topic.
  Run("<div data-aos=\"fade\"></div>", "", "", Topic("About001"));
  EXPECT_TRUE(FSite->FGP_DocCodeJs().contains("AOS.init({easing:\"ease-out-back\","));
  EXPECT_TRUE(ScriptsParse(Scripts()));
}

// Checks the rewrite on single tags, then on a whole page. An existing rel value is kept with
// noopener put in front, so "nofollow" becomes "noopener nofollow". Single quotes stay as they
// are, an unquoted value gains double quotes, and a tag that has noopener already or no blank
// target is returned unchanged.
TEST_F(FeatureScriptsTest, NoopenerOnEveryBlankTarget) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"<a href=\"x\" target=\"_blank\">x</a>", "<a href=\"x\" target=\"_blank\" rel=\"noopener\">x</a>"},
      {"<a rel=\"nofollow\" href=\"x\" target=\"_blank\">x</a>", "<a rel=\"noopener nofollow\" href=\"x\" target=\"_blank\">x</a>"},
      {"<a href=\"x\" target=\"_blank\" rel=\"nofollow\">x</a>", "<a href=\"x\" target=\"_blank\" rel=\"noopener nofollow\">x</a>"},
      {"<a href=\"x\" target=\"_blank\" rel=\"noopener\">x</a>", "<a href=\"x\" target=\"_blank\" rel=\"noopener\">x</a>"},
      {"<a rel='nofollow' target=\"_blank\" href=\"x\">x</a>", "<a rel='noopener nofollow' target=\"_blank\" href=\"x\">x</a>"},
      {"<a href=\"x\" target=\"_blank\" rel=nofollow>x</a>", "<a href=\"x\" target=\"_blank\" rel=\"noopener nofollow\">x</a>"},
      {"<a href=\"x\">x</a>", "<a href=\"x\">x</a>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(AddNoopenerToBlankTargets(c.in), c.out);
  }
  // In a page: every tag has one rel attribute holding noopener; design pages are left alone.
  QString body;
  for (const auto& c : cases) body += QString::fromUtf8(c.in);
  Pass("publish");
  auto state = Run(body);
  static const QRegularExpression tag("<a [^>]*>");
  int links = 0;
  for (auto it = tag.globalMatch(state->PageHtml); it.hasNext();) {
    const QString t = it.next().captured(0);
    // The link without a target is in the body too and is skipped, which leaves six of the seven
    // cases to be counted below.
    if (!t.contains("_blank")) continue;
    ++links;
    // Two rel attributes would be no use, as HTML parsers keep the first and ignore the second.
    // The word must be merged into the existing attribute.
    EXPECT_EQ(t.count(" rel="), 1) << t.toStdString();
    EXPECT_TRUE(t.contains("noopener")) << t.toStdString();
  }
  EXPECT_EQ(links, 6);
  Pass("design");
  // Compared with the count in the body rather than with zero, because one of the cases contains
  // noopener from the start.
  EXPECT_EQ(Run(body)->PageHtml.count("noopener"), body.count("noopener"));
}

TEST_F(FeatureScriptsTest, PrivacyPlaceholderInAndOutOfTheFooter) {
  Pass("publish");
  // One placeholder stands outside the footer and two inside it, so the test sees both forms of
  // the link and notices if only the first one in the footer is replaced.
  const QString body = "<p>See %ZV-PRIVACY%.</p><footer><p>%ZV-PRIVACY% | %ZV-PRIVACY%</p></footer>";
  for (bool gdpr : {true, false}) {
    SCOPED_TRACE(gdpr ? "GDPR" : "no GDPR");
    FSite->SetComplyToGDPR(gdpr);
    const QString link = GetPrivacyLinkHtml(*FSite, true);
    auto state = Run(body);
    const QString& page = state->PageHtml;
    EXPECT_FALSE(page.contains("%ZV-PRIVACY%"));
    // The page is cut in two at the footer tag below, which makes sense only if there is exactly
    // one.
    EXPECT_EQ(page.count("<footer>"), 1);
    const QString footer = page.mid(page.indexOf("<footer>"));
    const QString before = page.left(page.indexOf("<footer>"));
    if (gdpr) {
      // Asserted first because the next check looks for the absence of the pop-up class in the
      // footer. If the link never had that class, its absence would prove nothing.
      ASSERT_TRUE(link.contains("?zvtheme=no' class='tos cboxElement'")) << link.toStdString();
      // In the footer the page opens directly; elsewhere in the pop-up.
      EXPECT_FALSE(footer.contains("cboxElement"));
      EXPECT_EQ(footer.count("<a "), 2);
      EXPECT_TRUE(before.contains(link));
    } else {
      EXPECT_FALSE(page.contains("<a href"));
      // Without the GDPR setting the placeholder leaves the link's plain text, so the sentence
      // around it still reads well but leads nowhere.
      EXPECT_TRUE(before.contains(StripHtmlTags(link, false)));
    }
  }
}

TEST_F(FeatureScriptsTest, SideMenuTargetsAndAnimation) {
  FSite->SetUseAsideMenu(true);
  FSite->SetAnimateAsideMenuBtn(true);
  // One menu entry per line, with the title and the anchor parted by U+2030. The three lines here
  // become a link titled Home, a rule for the empty line, and a link titled None to "#", since its
  // anchor part is empty.
  FSite->SetAsideMenuLinks(QString("Home") + QChar(0x2030) + "<a href=\"index.html\"></a>\n\nNone" + QChar(0x2030));
  // The target list holds topic identifiers parted by semicolons. A page without a topic matches
  // no list of identifiers, yet the word "all" includes it.
  const struct {
    const char* targets;
    const char* uid;  // nullptr: a pseudo-page
    bool shown;
  } cases[] = {
      {"About001;About002", "About001", true}, {"About001;About002", "About002", true},
      {"About001;About002", "About003", false}, {"About001;About002", nullptr, false},
      {"all", "About003", true}, {"all", nullptr, true},
  };
  Pass("preview");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.targets) + " " + (c.uid ? c.uid : "pseudo"));
    FSite->SetAsideMenuTargetTopics(c.targets);
    auto state = Run("<p>x</p>", {}, {}, c.uid ? Topic(c.uid) : nullptr);
    EXPECT_EQ(state->PageHtml.contains("<div id=\"sidenav-btn\""), c.shown);
    // The remaining checks apply only to pages that show the menu.
    if (!c.shown) continue;
    // The text runs on from the last entry into the main element, so it also fixes where the menu
    // goes: directly before the content.
    EXPECT_TRUE(state->PageHtml.contains("<a href=\"index.html\">Home</a><hr><a href=\"#\">None</a></div><main id=\"content\" "))
        << state->PageHtml.toStdString();
    // In preview the stopped animation is remembered in the browser's session storage; the
    // published page checked below uses a cookie that lasts 30 days.
    EXPECT_TRUE(FSite->FGP_DocReadyJs().contains("if(sessionStorage.getItem(\"stopSidenavAnim\")==\"1\"){"));
  }
  Pass("publish");
  // The target setting is still "all" from the last case, so this topic gets the menu.
  Run("<p>x</p>", {}, {}, Topic("About003"));
  EXPECT_TRUE(FSite->FGP_DocCodeJs().contains("$.cookie(\"stopSidenavAnim\",\"1\",{expires:30});"));
  EXPECT_TRUE(ScriptsParse(Scripts()));
  // Never during a PDF export.
  PdfExportActive = true;
  // The same page as just before, which did get the menu, so the export flag alone makes the
  // difference. The flag is global and is cleared again afterwards.
  EXPECT_FALSE(Run("<p>x</p>", {}, {}, Topic("About003"))->PageHtml.contains("sidenav"));
  PdfExportActive = false;
}

TEST_F(FeatureScriptsTest, SiteAgreementOnTheIntroPage) {
  // The fixture's intro page is Intro001.
  Pass("publish");
  // An ordinary page sends the visitor away when the cookie is not set. The test is for the text
  // "siteagreement=1", the value that the intro page's click handler writes.
  auto state = Run("<p>x</p>", {}, {}, Topic("About001"));
  EXPECT_TRUE(state->PageHtml.contains("<script>if(document.cookie.indexOf(\"siteagreement=1\")<0)document.location.href=\""));
  // With the placeholder, the intro page gets an element with the id siteagreement, and the click
  // handler looks at it before the cookie is written.
  state = Run("<a class=\"btn btn-success\" href=\"index.html\">Enter</a>%ZV-SITE-AGREEMENT%", {}, {}, Topic("Intro001"));
  EXPECT_FALSE(state->PageHtml.contains("%ZV-SITE-AGREEMENT%"));
  EXPECT_TRUE(state->PageHtml.contains("id=\"siteagreement\""));
  // The handler is bound to the document, not to the button. It selects .btn-success because this
  // page has such a button; the page further down has only a plain .btn, and the selector there is
  // .btn.
  EXPECT_TRUE(FSite->FGP_DocReadyJs().contains("$(document).on(\"click\",\".btn-success\",function(evt){if($(\"#siteagreement\")"));
  // No expiry is given, so the cookie lasts for the browser session.
  EXPECT_TRUE(FSite->FGP_DocReadyJs().contains("$.cookie(\"siteagreement\",\"1\");"));
  EXPECT_TRUE(FSite->FGP_DocReadyJs().contains("$(\".btn\").css({margin:\"8px\"});"));
  EXPECT_TRUE(state->CssIncludes.contains("_frame/style.css"));
  EXPECT_TRUE(ScriptsParse(Scripts()));
  // Without the placeholder: the click alone sets the cookie.
  Run("<a class=\"btn\">Enter</a>", {}, {}, Topic("Intro001"));
  EXPECT_TRUE(FSite->FGP_DocReadyJs().contains("$(document).on(\"click\",\".btn\",function(evt){$.cookie(\"siteagreement\",\"1\");});"));
  // Design pages: nothing.
  Pass("design");
  EXPECT_FALSE(Run("<p>x</p>", {}, {}, Topic("About001"))->PageHtml.contains("siteagreement"));
}

TEST_F(FeatureScriptsTest, TwitterAndDuplicateSocialScripts) {
  Pass("publish");
  // The loader goes before the page code; it is written once.
  Run("<blockquote class=\"twitter-tweet\"><p>t</p></blockquote>");
  EXPECT_TRUE(FSite->FGP_DocCodeJs().startsWith("!function(d,s,id){"));
  EXPECT_TRUE(ScriptsParse(Scripts()));
  // The gated form with the consent dialog.
  FSite->SetUseCustomCookieTwitter(true);
  // The state is built by hand here because the consent flag has to be set before the blocks run,
  // and Run offers no chance to do so.
  auto state = State(Frame("<a class=\"twitter-share-button\">t</a>"));
  state->ConsentDialogInUse = true;
  // Run would have emptied this text. Without the call, the ungated loader from the page before
  // would still be there and the check for the beginning of the text would mean little.
  FSite->FGP_DocCodeJs().clear();
  FeatureBlocks(*state);
  EXPECT_TRUE(FSite->FGP_DocCodeJs().startsWith("if(getCookieConsent(\"twitter\")==\"1\"){window.twttr=(function(d,s,id){"));
  EXPECT_TRUE(ScriptsParse(Scripts()));
  FSite->SetUseCustomCookieTwitter(false);
  // A widgets tag written by several paragraphs remains once.
  const QString tag = "<script async src=\"" + FSite->FGP_HTTP_S + "platform.twitter.com/widgets.js\"></script>";
  state = Run("<a class=\"twitter-timeline\">t</a>" + tag + tag + tag);
  EXPECT_EQ(state->PageHtml.count(tag), 1);

  // Ten share bars leave one Facebook root block, one LinkedIn script and one SDK block.
  const QString bar = "<div class=\"zvsharebtnbar\"><div id=\"fb-root\"></div><script async defer crossorigin=\"anonymous\" "
                      "src=\"https://connect.facebook.net/en_US/sdk.js#xfbml=1&version=v12.0\"></script>"
                      "<script src=\"https://platform.linkedin.com/in.js\" type=\"text/javascript\">lang: en_US</script>"
                      "<script type=\"IN/Share\" data-url=\"x\"></script></div>";
  QString body;
  for (int i = 0; i < 10; ++i) body += bar;
  state = Run(body);
  EXPECT_EQ(state->PageHtml.count("<div id=\"fb-root\"></div>"), 1);
  EXPECT_EQ(state->PageHtml.count("platform.linkedin.com/in.js"), 1);
  EXPECT_EQ(state->PageHtml.count("connect.facebook.net"), 1);
  // The bars themselves must all survive; only the repeated scripts and root blocks inside them
  // are removed.
  EXPECT_EQ(state->PageHtml.count("zvsharebtnbar"), 10);
  EXPECT_TRUE(FSite->FGP_DocLoadJs().contains("$(\".IN-widget\").css(\"vertical-align\",\"top\");"));
}

// The body carries the traces for tabs and for fold-out titles with their text, while the limit of
// three comes from the topic. All of these act on the same page code, so the test also checks that
// the combined script parses.
TEST_F(FeatureScriptsTest, FoldOutTitlesAndShowMore) {
  Pass("publish");
  TZvTopic* topic = Topic("About001");
  topic->SetUseShowPerPage(true);
  topic->SetShowPerPage("3");
  Run("<ul class=\"nav nav-tabs\"></ul><h2 class=\"zvtt\">T</h2><div class=\"ptext\">x</div>", {}, {}, topic);
  const QString& code = FSite->FGP_DocCodeJs();
  // On this page showParag gets an extra call that the plain version lacks: it unfolds the
  // paragraph before it scrolls there, because the target may be folded away.
  EXPECT_TRUE(code.contains("expandparag(id);$(\"html,body\")"));
  EXPECT_TRUE(code.contains("function expandparag(id){"));
  EXPECT_TRUE(code.contains("function zvtt(X,O){"));
  EXPECT_TRUE(code.contains("#tabtitle"));
  // The topic's text value "3" ends up as a bare number in the script. The function is only
  // defined in the page code; the ready script has to call it.
  EXPECT_TRUE(code.contains("var nMAX=3;function addMoreBtns(){"));
  EXPECT_TRUE(FSite->FGP_DocReadyJs().contains("addMoreBtns();"));
  // U+25BE points down and U+25B8 points to the right, the two signs handed to the title script.
  EXPECT_TRUE(FSite->FGP_DocReadyJs().contains(QString("zvtt(\"") + QChar(0x25BE) + "\",\"" + QChar(0x25B8) + "\",1);"))
      << FSite->FGP_DocReadyJs().toStdString();
  EXPECT_TRUE(ScriptsParse(Scripts()));
}

TEST_F(FeatureScriptsTest, RibbonsMarkTheBuildAndDesignPagesWriteTheSheet) {
  Pass("publish");
  const QString body = "<div class=\"img-wrapper\"><div class=\"ribbon-wrapper\"><div class=\"ribbon ribbon-AFEE5B\">New</div></div></div>";
  auto state = Run(body);
  // Run clears the flag before the stage, so a true value can only come from this page. In publish
  // mode the flag is all that is left behind, with no link to the sheet.
  EXPECT_TRUE(FSite->FGP_RibbonUsed());
  EXPECT_FALSE(state->CssIncludes.contains("ribbon.css"));
  Pass("design");
  state = Run(body);
  EXPECT_TRUE(state->CssIncludes.contains("_scripts/css/ribbon.css"));
  // Read back from the output folder, to show that the design page wrote the sheet as well as
  // linking it. The class in the body, ribbon-AFEE5B, must have a rule of the same name.
  const QString sheet = QString::fromUtf8(zvtest::ReadBytes(FSite->DirOutput() + "_scripts/css/ribbon.css"));
  EXPECT_TRUE(sheet.contains(".ribbon-AFEE5B{")) << sheet.toStdString();
  // The sheet is still on disk from the page before, yet a page without a ribbon must not link to
  // it.
  EXPECT_FALSE(Run("<p>x</p>")->CssIncludes.contains("ribbon.css"));
}

TEST_F(FeatureScriptsTest, SnowScriptGetsItsIdOnce) {
  Pass("publish");
  const QString a = SnowScriptAddress();
  // The address occurs twice, as the source of a real script and as text in a code sample. Only
  // the script tag may gain the "?8" and the id; in the sample an escaped bracket follows the
  // quote, and it stays as typed.
  auto state = Run("<script src=\"" + a + "\"></script><code>" + a + "\"&gt;</code>");
  EXPECT_TRUE(state->PageHtml.contains("<script src=\"" + a + "?8\" id=\"_x2\"></script>"));
  EXPECT_TRUE(state->PageHtml.contains(a + "\"&gt;"));
  // A value in the settings file takes the place of the built-in address at the next call. The key
  // is deleted afterwards so that the default applies again.
  SettingsIni().WriteString("Services", "SnowScript", "https://snow.example.org/s.js");
  EXPECT_EQ(SnowScriptAddress(), "https://snow.example.org/s.js");
  SettingsIni().DeleteKey("Services", "SnowScript");
}

} // namespace test_uzvFeatureBlocks
