// The bodies of the checkout, search, catalogue search, message, terms and accounts pages,
// and their titles, called directly on the render site with the test theme.
#include "../page/zvPageTestSupport.h"

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "uzvBodyHooks.h"
#include "uzvFolders.h"
#include "uzvPseudoPages.h"
#include "uzvRenderState.h"

namespace test_uzvPseudoPages {

using zvtest::PageTest;

namespace {

// Builds the bodies of the pseudo-pages through the registered body hook and compares them, and
// the scripts they add, with the expected text. Body clears the site's script buffers before each
// call, so a check sees only what that one page added. The tests switch between published and
// design passes and change theme, site and language settings in between. The last test runs the
// generated message decoder in Node.js to prove that it works on real text.
class PseudoPages : public PageTest {
protected:
  void SetUp() override {
    PageTest::SetUp();
    zvtest::WriteBytes(LocaleDir() + "LCSiteMessages-en.default.txt",
                       zvtest::ReadBytes(zvtest::DataDir() + "/locale/LCSiteMessages-en.default.txt"));
    // The page titles come from these messages, so they have to be loaded again after the file is
    // written.
    FSite->FML_LoadLCFiles();
    // QFile::copy does not create folders, so the target has to exist first.
    QDir().mkpath(SearchDir());
    QFile::copy(zvtest::DataDir() + "/templates/scripts/search/search.js", SearchDir() + "search.js");
  }
  void TearDown() override {
    // The terms test switches the interface language and the text domain, which are not part of
    // the site; both are put back here for the tests that follow.
    UseUILanguage(QString());
    BindZvTextDomain(LocaleDir());
    PageTest::TearDown();
  }
  // The body of a pseudo-page, with the page scripts it added.
  QString Body(int code) {
    // The buffers belong to the site and keep growing from page to page, so without this an exact
    // comparison would also see the scripts of the page before.
    FSite->FGP_DocCodeJs().clear();
    FSite->FGP_DocReadyJs().clear();
    auto ctx = Context(TZvTopicRef::Pseudo(code));
    return BodyHooks().PseudoPageBody(*ctx);
  }
  void Design() {
    Pass("design");
    // Set after Pass, in the same order as the paragraph tests' EditPass uses.
    TopicEditingActive = true;
  }
  QString SearchIndexFile() const { return FSite->DirOutput() + "_scripts/search/search.js"; }
  // The accounts page is left out because its body is empty, and the loop over these codes expects
  // a top-content block.
  static constexpr int kCodes[] = {ZvPfnCheckout, ZvPfnSearch, ZvPfnSearch2, ZvPfnMessage, ZvPfnTos};
};

const QString kWaiting = "<p><b>Loading, please wait...</b></p><p><br><img style=\"width:2rem\" "
                         "src=\"_scripts/img/wait.svg\" alt=\"\"><br><br></p>";

} // namespace

TEST_F(PseudoPages, BodiesOfThePublishedPages) {
  Pass("publish");
  EXPECT_EQ(Body(ZvPfnCheckout),
            "<div id=\"top-content\" class=\"span12\"><h1 style=\"text-align:center\">Your order</h1>"
            "<div class=\"row-fluid\"><div class=\"span12\"><div id=\"div_co\" class=\"zv-para\"></div></div>"
            "<div class=\"span12\"><div align=\"center\" id=\"div_sc_cookie\" style=\"width:100%;\"></div></div></div></div>");
  // The checkout step is read from the address after the hash sign: "#abc" gives abc. It is read
  // once at start, again when the hash changes, and again when the browser brings the page back
  // from its history cache, where the start-up code would not run a second time.
  EXPECT_EQ(FSite->FGP_DocReadyJs(),
            "window.onhashchange = function() { dosc('co', window.location.href.split('#')[1]); }; "
            "dosc('co', window.location.href.split('#')[1]); $( window ).on(\"pageshow\", function(e) { if "
            "(e.originalEvent.persisted) "
            "dosc('co', window.location.href.split('#')[1]); } );");

  EXPECT_EQ(Body(ZvPfnSearch), "<div id=\"top-content\" class=\"span12\"><h1>Search</h1><search id=\"div_se\" class=\"zv-para\">" +
                                   kWaiting + "</search></div>");
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "$(\"#div_se\").html(jseSearch());");
  EXPECT_TRUE(QFileInfo::exists(SearchIndexFile()));
  // Written again each time the page is made.
  ASSERT_TRUE(QFile::remove(SearchIndexFile()));
  Body(ZvPfnSearch);
  EXPECT_TRUE(QFileInfo::exists(SearchIndexFile()));

  // The last closing tag ends the top-content block that each expected string opens before this
  // part. The side column therefore follows as a sibling.
  const QString sc2 = "<div class=\"zv-para\"><search id=\"div_se2\" class=\"zv-para\" style=\"margin:1px;text-align:center\">"
                      "<center>" + kWaiting + "</center></search></div></div>";
  // The widths add up to the twelve columns of the grid: nine for the results and three for the
  // form.
  EXPECT_EQ(Body(ZvPfnSearch2), "<div id=\"top-content\" class=\"span9\"><h1>Search</h1>" + sc2 +
                                    "<div id=\"top-sb\" class=\"span3\"><div class=\"zv-para\"><search id=\"div_se2form\">"
                                    "</search></div></div>");
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "dosc(\"se\");");
  // Without the side column the form comes below the results, centred and narrow.
  FSite->SetSE2_IsAside(false);
  // Both blocks now take all twelve columns, so the form wraps below the results.
  EXPECT_EQ(Body(ZvPfnSearch2), "<div id=\"top-content\" class=\"span12\"><h1>Search</h1>" + sc2 +
                                    "<div id=\"top-sb\" class=\"span12\"><div class=\"zv-para\"><search id=\"div_se2form\" "
                                    "style=\"max-width:500px;margin-left:auto;margin-right:auto;\"></search></div></div>");

  // The block is empty because the message is filled in by script in the browser; the checks below
  // look at that script instead.
  EXPECT_EQ(Body(ZvPfnMessage), "<div id=\"top-content\" class=\"span12\"></div>");
  EXPECT_TRUE(FSite->FGP_DocCodeJs().startsWith("function _Ox404(e){"));
  // Each way the message code can fail has its own log text in the start-up script.
  for (const char* log : {"msg code missing", "msg code empty", "msg code error", "decode failure"})
    EXPECT_TRUE(FSite->FGP_DocReadyJs().contains(QLatin1String(log))) << log;

  EXPECT_EQ(Body(ZvPfnTos), "<div id=\"top-content\" class=\"span12\"><h1>Terms of Service</h1></div>");
  EXPECT_EQ(Body(ZvPfnAccounts), "");
  // Also shows that the buffer was emptied, as the message page had filled it before.
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "");
}

TEST_F(PseudoPages, FullWidthTitlesAndBackgroundOverride) {
  // With full-width titles the heading is not part of the body, so no page may contain an h1 in
  // either mode.
  FTheme.TitleFullPage = true;
  FSite->SetBkgImgHomepageOnly_TopicContent(true);
  for (const bool design : {false, true}) {
    if (design) Design();
    else Pass("publish");
    for (const int code : kCodes) {
      const QString body = Body(code);
      EXPECT_FALSE(body.contains("<h1")) << code << " " << body.toStdString();
      EXPECT_TRUE(body.startsWith("<div id=\"top-content\" class=\"span")) << code;
      // Cuts the text before the first closing bracket, which leaves just the opening tag. The
      // style has to be its last attribute.
      EXPECT_TRUE(body.left(body.indexOf('>')).endsWith(" style=\"background:initial\"")) << code << " " << body.toStdString();
    }
  }
}

TEST_F(PseudoPages, TitlesAndTheirEmptyTexts) {
  Pass("publish");
  EXPECT_EQ(GetOrderTitleHtml(*FSite), "<h1 style=\"text-align:center\">Your order</h1>");
  EXPECT_EQ(GetSearchTitleHtml(*FSite), "<h1>Search</h1>");
  EXPECT_EQ(GetTosTitleHtml(*FSite), "<h1>Terms of Service</h1>");
  // Replaces the whole message file with one where these two texts are present but empty.
  zvtest::WriteBytes(LocaleDir() + "LCSiteMessages-en.default.txt", "[General]\nOrder page title=\nSearch engine button text=\n");
  FSite->FML_LoadLCFiles();
  // An empty text drops the heading altogether and does not leave an empty h1.
  EXPECT_EQ(GetOrderTitleHtml(*FSite), "");
  EXPECT_EQ(GetSearchTitleHtml(*FSite), "");
  // The two opening tags are 37 and 23 characters long, so 60 characters show that nothing stands
  // between them.
  EXPECT_EQ(Body(ZvPfnCheckout).left(60), "<div id=\"top-content\" class=\"span12\"><div class=\"row-fluid\">");
}

TEST_F(PseudoPages, SearchPageInDesignMode) {
  Design();
  const QString body = Body(ZvPfnSearch);
  // In place of the waiting text, the design page shows an empty result and an explanation with a
  // Back button.
  EXPECT_EQ(body, "<div id=\"top-content\" class=\"span12\"><h1>Search</h1><h3>No result found</h3><p><br>"
                  "<div class=\"row-fluid\"><div id=\"div_se\" class=\"span12 alert alert-error\"><br><strong>"
                  "The search feature does not work in design mode</strong><br>To test this feature you need to publish "
                  "your website or press F12 to preview your website locally on your web browser.<br><br>"
                  "<a class=\"btn\" href=\"javascript:window.history.back()\">Back</a><br><br></div></div></p><br><br></div>");
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "");
  // The design page does not start a search, so neither the start-up script nor the index file is
  // produced.
  EXPECT_FALSE(QFileInfo::exists(SearchIndexFile()));
}

TEST_F(PseudoPages, TermsTextTitleAndEditing) {
  // The terms of an older site, from the shop folder, read as UTF-8.
  zvtest::WriteBytes(FSite->DirShopcart() + "salesterms.txt", "<p>Conditions générales — 日本</p>");
  Pass("publish");
  // No title is stored yet, so the heading comes from the site messages while the text comes from
  // the file.
  EXPECT_EQ(Body(ZvPfnTos), "<div id=\"top-content\" class=\"span12\"><h1>Terms of Service</h1><div class=\"row-fluid\">"
                            "<div class=\"span12 zv-para\"><p>Conditions générales — 日本</p></div></div></div>");
  // Stored per language: title and text of the pass language.
  TXMLTag* tos = FSite->SettingsArea("site.tos");
  FSite->WriteLocString(tos, "title", "Our terms");
  FSite->WriteLocString(tos, "text", "<p>Main terms</p>");
  FSite->SetFMLVars("de", false);
  // Only the title is given in German; the text is left out to test the fallback.
  FSite->WriteLocString(tos, "title", "Unsere AGB");
  EXPECT_TRUE(Body(ZvPfnTos).startsWith("<div id=\"top-content\" class=\"span12\"><h1>Unsere AGB</h1>"));
  // Without a German text the page shows the one stored for the main language, not the old file,
  // which is still there.
  EXPECT_TRUE(Body(ZvPfnTos).contains("<p>Main terms</p>"));
  FSite->SetFMLVars("en", false);
  EXPECT_TRUE(Body(ZvPfnTos).startsWith("<div id=\"top-content\" class=\"span12\"><h1>Our terms</h1>"));

  // External terms of sale: no page outside design mode; terms of use alone change nothing.
  FSite->SetClausiaCGUUrl("https://legal.example/cgu");
  // The terms of use are linked first and alone, so this check can tell the two addresses apart.
  EXPECT_FALSE(Body(ZvPfnTos).isEmpty());
  FSite->SetClausiaCGVUrl("https://legal.example/cgv");
  EXPECT_EQ(Body(ZvPfnTos), "");

  // Design mode: the page is made with the blue note while documents are linked.
  Design();
  QString body = Body(ZvPfnTos);
  // The published page was empty a moment ago with the same links; in design mode the page is
  // still made and editable.
  EXPECT_TRUE(body.contains("onclick=\"appmsg('clausia:0');\"")) << body.toStdString();
  EXPECT_TRUE(body.contains("#2196F3")) << body.toStdString();
  EXPECT_TRUE(body.contains("lve-editable")) << body.toStdString();
  EXPECT_TRUE(body.contains("contenteditable=")) << body.toStdString();
  EXPECT_TRUE(body.contains("<div class=\"lve-toolbar\">")) << body.toStdString();

  // An editable page with empty texts keeps empty editable blocks.
  FSite->SetClausiaCGUUrl("");
  FSite->SetClausiaCGVUrl("");
  FSite->WriteLocString(tos, "title", "");
  FSite->WriteLocString(tos, "text", "");
  // With the links, the stored title and text and the old file all gone, no source of terms is
  // left, and the page has to show its empty state.
  QFile::remove(FSite->DirShopcart() + "salesterms.txt");
  body = Body(ZvPfnTos);
  // An empty comment stands in for the missing content, so the heading and the text block stay in
  // the page and can still be edited.
  EXPECT_TRUE(body.contains("\" data-xmltagname=\"title\"><!----></h1>")) << body.toStdString();
  EXPECT_TRUE(body.contains("\" data-xmltagname=\"text\"><!----></div>")) << body.toStdString();
  // The green note replaces the blue one now that no documents are linked.
  EXPECT_TRUE(body.contains("darkgreen")) << body.toStdString();
  EXPECT_TRUE(body.contains(">→ Obtain the legal documents of your website !</p>")) << body.toStdString();

  // With the Spanish interface the green note opens with "¡".
  BindZvTextDomain(zvtest::DataDir() + "/locale");
  UseUILanguage("es");
  EXPECT_TRUE(Body(ZvPfnTos).contains(">→ ¡ ")) << Body(ZvPfnTos).toStdString();
}

TEST_F(PseudoPages, MessageDecoderReadsUtf8) {
  Pass("publish");
  // Called for its side effect: it leaves the decoder functions in the site's script buffer.
  Body(ZvPfnMessage);
  const QString message = "<h1>Merci — Спасибо — 日本 ✓</h1>";
  // Encodes the UTF-8 bytes, not the characters, so the decoder has to put multi-byte sequences
  // together again. Cyrillic, Japanese and the check mark would come out garbled if it took each
  // byte for a character.
  const QString base64 = QString::fromLatin1(message.toUtf8().toBase64());
  // Base64 has no quotes or backslashes, so the text fits between single quotes unchanged. Writing
  // to stdout directly adds no line break, which allows the exact comparison below.
  const QString script = FSite->FGP_DocCodeJs() + "\nprocess.stdout.write(_Ox404u('" + base64 + "'));";
  const QString file = PathOf("decoder.js");
  zvtest::WriteBytes(file, script.toUtf8());
  QString out;
  // Needs node to be available on the machine that runs the tests.
  ASSERT_EQ(zvtest::RunTool("node", {file}, &out), 0) << out.toStdString();
  EXPECT_EQ(out, message);

  // The start-up script is valid script.
  zvtest::WriteBytes(file, (FSite->FGP_DocCodeJs() + "\nfunction start(){" + FSite->FGP_DocReadyJs() + "}").toUtf8());
  // The --check option only parses the file and runs nothing, so the start-up code needs no
  // browser here.
  EXPECT_EQ(zvtest::RunTool("node", {"--check", file}, &out), 0) << out.toStdString();
}

} // namespace test_uzvPseudoPages
