// The finishing stage of the merge: design hooks by editor flag, the markers, the page
// scripts the markup asks for, the style text, the anchors of a PDF export and the write.
#include "zvMergeTestSupport.h"

#include "uzvAppServices.h"
#include "uzvMergeFinish.h"
#include "uzvRenderState.h"
#include "uzvSiteFields.h"

namespace test_uzvMergeFinish {

using zvtest::MergeTest;
using zvtest::ReadBytes;
using zvtest::WriteBytes;

namespace {

class MergeFinishTest : public MergeTest {
protected:
  // The page after the whole stage, read back from the written file.
  QString Finish(const QString& text, TZvTopic* topic = nullptr) {
    auto state = State(text, topic);
    MergeFinish(*state);
    EXPECT_FALSE(state->WriteFailed);
    return QString::fromUtf8(ReadBytes(FContext->PageFileName));
  }
};

TEST_F(MergeFinishTest, DesignHooksFollowTheEditorFlags) {
  const struct {
    const char* name;
    bool content, theme, inlineEdit;
    QStringList present, absent;
  } cases[] = {
      // The theme pages clear the content editor's flag.
      {"theme editor",
       false,
       true,
       true,
       {"appmsg(\"select_thmnode:\"+$(this).data(\"thm-node\"))", "$(\"a[href!='#']\").on(\"click\""},
       {"select_brick:", "doOpenLink", "doEditLink", "pageLoadCompleted=true;", "contenteditable_change", "doCKEdit"}},
      {"content editor",
       true,
       false,
       true,
       {"appmsg(\"select_brick:\"+$(this).data(\"pbv\"))", "\"#tobottom-btn\"", "CKEDITOR.disableAutoInline = true;",
        "function doCKEdit(elm)", "\"dblclick\",\"[contenteditable=false]:not([data-zvfield])\"",
        "\"click\",\"[contenteditable=false][data-xmltagref]\"", "zvFields={", "contenteditable_change(",
        "function doOpenLink(id)", "function doEditLink(id)", "pageLoadCompleted=true;", "shiftKey = false;"},
       {"select_thmnode"}},
      {"content editor without inline editing",
       true,
       false,
       false,
       {"select_brick:", "contenteditable_change(", "function doOpenLink(id)", "pageLoadCompleted=true;"},
       {"doCKEdit", "dblclick", "CKEDITOR"}},
      {"neither editor",
       false,
       false,
       true,
       {},
       {"select_brick:", "select_thmnode", "doOpenLink", "pageLoadCompleted", "contenteditable_change", "doCKEdit",
        "lve-toolbar"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pass("design");
    FSite->FGP_DocCodeJs().clear();
    FSite->FGP_DocReadyJs().clear();
    TopicEditingActive = c.content;
    EditorFlags().ThemeEditingActive = c.theme;
    EditorFlags().CKEditMode = c.inlineEdit;
    const QString page = Finish(Frame());
    for (const QString& s : c.present) EXPECT_TRUE(page.contains(s)) << s.toStdString();
    for (const QString& s : c.absent) EXPECT_FALSE(page.contains(s)) << s.toStdString();
    // Every design page talks to the editor and reports its load.
    EXPECT_TRUE(page.contains(AppMsgFunction()));
    EXPECT_TRUE(page.contains("function onChangeSiteLang(href){"));
    EXPECT_TRUE(page.contains("<script>$(window).on(\"load\",function(){appmsg(\"load_complete\");});"));
    EXPECT_FALSE(page.contains("<!--JS-"));
    EXPECT_TRUE(ScriptsParse(page));
  }
  ResetEditorFlags();
}

TEST_F(MergeFinishTest, AppMsgSendsABlankForNothing) {
  EXPECT_EQ(AppMsgFunction(), "function appmsg(m){var s=\" \";if((m!=null)&&(typeof(m)!==\"undefined\")&&(m!=\"\"))"
                              "s=m;return prompt(\"x\",s);}");
  const QString out = RunNode("var sent=[];function prompt(t,s){sent.push(t+\"|\"+s);}" + AppMsgFunction() +
                              "appmsg(\"\");appmsg(null);appmsg();appmsg(\"load_complete\");console.log(sent.join(\";\"));");
  EXPECT_EQ(out, "x| ;x| ;x| ;x|load_complete");
}

// The texts a design page shows for its site fields: the text fields, read back exactly by the
// page's script; script fields are left out (their code does not run in a page being edited).
TEST_F(MergeFinishTest, SiteFieldTextsForTheDesignPage) {
  FSite->FSiteFieldTexts->SetSiteFieldValue("Phone", "a \"quote\", </script>\r\nline 2");
  FSite->FSiteFieldTexts->SetSiteFieldValue("Empty", "");
  // A name among the scripts is a script for the built pages, whatever the texts say.
  FSite->FSiteFieldTexts->SetSiteFieldValue("Map", "shadowed");
  FSite->FSiteFieldScripts->SetSiteFieldValue("Map", "<script>map()</script>");
  const QString script = SiteFieldValuesScript(*FSite);
  EXPECT_FALSE(script.contains("</script>")) << script.toStdString();
  EXPECT_EQ(RunNode("var zvFields;" + script + "console.log(JSON.stringify(zvFields));"),
            "{\"Phone\":\"a \\\"quote\\\", </script>\\r\\nline 2\"}");
  FSite->FSiteFieldTexts->Clear();
  EXPECT_EQ(SiteFieldValuesScript(*FSite), "zvFields={};");
}

TEST_F(MergeFinishTest, PublishedPagesHaveNoDesignHooks) {
  Pass("publish");
  TopicEditingActive = true;
  const QString page = Finish(Frame());
  EXPECT_FALSE(page.contains("appmsg"));
  EXPECT_FALSE(page.contains("load_complete"));
  // The language switch is always there, and the document code is a script at its marker.
  EXPECT_TRUE(page.contains("<script>function onChangeSiteLang(href){"));
  EXPECT_TRUE(page.endsWith("</script></body></html>"));
  EXPECT_TRUE(ScriptsParse(page));
}

TEST_F(MergeFinishTest, MarkersAndBlocks) {
  Pass("publish");
  // No code marker: the text stays as it was; includes land at their markers.
  {
    auto state = State("<html><head><!--CSS-INCLUDES--></head><body><!--JS-INCLUDES--></body></html>");
    state->CssIncludes = "<link rel=\"stylesheet\" href=\"a.css\">";
    state->JsIncludes = "<script src=\"a.js\"></script>";
    FillIncludeMarkers(*state);
    PlaceDocCode(*state);
    EXPECT_EQ(state->PageHtml, "<html><head><link rel=\"stylesheet\" href=\"a.css\"></head><body>"
                               "<script src=\"a.js\"></script></body></html>");
  }
  // A marker without gathered code disappears; load code runs inside the code block.
  {
    auto state = State("a<!--JS-DOCCODE-->b<!--JS-DOCREADY-->c");
    PlaceDocCode(*state);
    PlaceDocReady(*state);
    EXPECT_EQ(state->PageHtml, "abc");
    FSite->FGP_DocLoadJs() = "f();";
    FSite->FGP_DocCodeJs() = "var x=1;";
    FSite->FGP_DocReadyJs() = "g();";
    state->PageHtml = "a<!--JS-DOCCODE-->b<!--JS-DOCREADY-->c";
    PlaceDocCode(*state);
    PlaceDocReady(*state);
    EXPECT_EQ(state->PageHtml, "a<script>jQuery(window).on(\"load\",function(){f();});var x=1;</script>b"
                               "<script>$(document).ready(function(){g();if(typeof onZarvoPageLoaded==\"function\")"
                               "onZarvoPageLoaded();});</script>c");
  }
}

TEST_F(MergeFinishTest, MailLinksAreProtectedOnce) {
  Pass("publish");
  FSite->SetEncryptEmails(true);
  const QString page =
      Finish(Frame("<a href=\"mailto:Jane.Doe@example.org\">a</a><a class=\"x\" href=\"mailto:info@shop.example\">b</a>"));
  EXPECT_FALSE(page.contains("href=\"mailto:"));
  EXPECT_EQ(page.count("function decMail2("), 1);
  EXPECT_EQ(page.count(" onclick=\"javascript:return(decMail2(this));\" href=\"znvygb?"), 2);
  EXPECT_TRUE(page.contains("href=\"znvygb?Wnar.Qbr#rknzcyr.bet\""));
  // The page function gives the address back, from the address the browser resolves.
  const QString out = RunNode(DecMailFunction() +
                              "var a={href:\"https://www.example.com/dir/znvygb?Wnar.Qbr#rknzcyr.bet\"};"
                              "var r=decMail2(a);console.log(r+\" \"+a.href);decMail2(a);console.log(a.href);");
  EXPECT_EQ(out, "true mailto:Jane.Doe@example.org\nmailto:Jane.Doe@example.org");
  // A link without its closing quote ends the loop.
  QString broken = "<a href=\"mailto:x@y";
  ProtectMailLinks(broken);
  EXPECT_EQ(broken, "<a href=\"mailto:x@y");
}

TEST_F(MergeFinishTest, MarkupDrivenScripts) {
  const struct {
    const char* mode;
    QString body;
    const char* expected;
    bool inCode;
  } cases[] = {
      {"publish", "<a class=\"btn disabled\">x</a>", "$(\"a.disabled\").each(", false},
      {"design", "<a class=\"btn disabled\">x</a>", nullptr, false},
      {"publish", "<a href=\"javascript:gotoPId('p1')\">x</a>", "function gotoPId(p){", true},
      {"publish", "<div class=\"zv-para zv-bkgparag\"></div>", "function adjustParagAside(){", false},
      {"design", "<div class=\"zv-bkgimg-1\"></div>", "function adjustParagAside(){", false},
      {"publish", "<div class=\"zv-bkgimg-1\"></div>", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body.toStdString() + " " + c.mode);
    Pass(c.mode);
    FSite->FGP_DocCodeJs().clear();
    FSite->FGP_DocReadyJs().clear();
    auto state = State(Frame(c.body));
    AddMarkupScripts(*state);
    const QString all = FSite->FGP_DocCodeJs() + FSite->FGP_DocReadyJs();
    if (c.expected) {
      EXPECT_TRUE((c.inCode ? FSite->FGP_DocCodeJs() : FSite->FGP_DocReadyJs()).contains(c.expected));
    } else {
      for (const char* s : {"a.disabled", "gotoPId", "adjustParagAside"}) EXPECT_FALSE(all.contains(s)) << s;
    }
  }
  // WebP test before the other code; the lazy loader only with its setting.
  Pass("publish");
  FSite->FGP_DocCodeJs() = "var first=1;";
  FSite->SetUseWebP(true);
  FSite->SetLazyLoad(2);
  auto state = State(Frame("<div class=\"pswp__ui pswp__ui--hidden\"></div><img data-src=\"a.jpg\">"));
  AddMarkupScripts(*state);
  EXPECT_TRUE(FSite->FGP_DocCodeJs().startsWith("function canUseWebP(){"));
  EXPECT_TRUE(FSite->FGP_DocCodeJs().contains("var first=1;"));
  EXPECT_TRUE(FSite->FGP_DocCodeJs().contains("function zvLzyLoad(){"));
}

TEST_F(MergeFinishTest, GatheredStylesAreNeverLost) {
  Pass("publish");
  FSite->FGP_DocCss() = ".a{z-index:0;}";
  auto state = State("<html><head><style>b{}</style></head><body><style>c{}</style></body></html>");
  FlushPageStyles(*state);
  EXPECT_EQ(state->PageHtml, "<html><head><style>b{}.a{z-index:0;}.zvpara-row,.row-fluid{position:relative;}</style>"
                             "</head><body><style>c{}</style></body></html>");
  // Without a style block the rules get their own before the end of the head.
  FSite->FGP_DocCss() = ".a{color:red}";
  state->PageHtml = "<html><head><title>t</title></head><body></body></html>";
  FlushPageStyles(*state);
  EXPECT_EQ(state->PageHtml, "<html><head><title>t</title><style>.a{color:red}</style></head><body></body></html>");
}

TEST_F(MergeFinishTest, FeatureStyleSheets) {
  Pass("publish");
  const QString css = ScriptsDir() + "css/";
  WriteBytes(css + "timeline.css", ".timeline{margin:0}\r\n");
  WriteBytes(css + "tl-inverted_blue.css", "/* blue */\r\n.tl-inverted_blue{color:blue}\r\n");
  WriteBytes(css + "postit.css", ".zv-postit{color:yellow}");
  // A style word used twice is added once; a word without its file adds nothing.
  auto state = State(Frame("<ul class=\"timeline tl-iblue tl-iblue tl-pnone\"></ul><ul class=\"timeline tl-iblue\"></ul>"
                           "<div class=\"zv-postit\"></div>"));
  AddFeatureStyleSheets(*state);
  EXPECT_EQ(FSite->FGP_DocCss(), ".zv-postit{color:yellow}.timeline{margin:0}.tl-inverted_blue{color:blue}");
  EXPECT_EQ(state->TimelineStyles, QStringList{"tl-inverted_blue.css"});
  EXPECT_EQ(TimelineStyleFileName("tl-i2"), "tl-inverted_2.css");
  EXPECT_EQ(TimelineStyleFileName("tl-lred"), "tl-line_red.css");
  EXPECT_EQ(TimelineStyleFileName(""), "");
}

TEST_F(MergeFinishTest, PricePlansGetOneStylePerColour) {
  Pass("publish");
  WriteBytes(ScriptsDir() + "css/pbx-Basic_428bca(w).css", ".pbx-428bca{color:#428bca}");
  const QString box1 = "<div name=\"pbx-Basic_428bca(w).css\" class=\"pbx-ff0000 pbx-ff0000-white\">a</div>";
  const QString box2 = "<div name=\"pbx-Basic_428bca(w).css\" class=\"pbx-00ff00 pbx-00ff00-white\">b</div>";
  const QString box3 = "<div name=\"pbx-Basic_428bca(w).css\" class=\"pbx-ff0000 pbx-ff0000-black\">c</div>";
  auto state = State(Frame(box1 + box2 + box3));
  AddFeatureStyleSheets(*state);
  EXPECT_TRUE(FSite->FGP_DocCss().contains(".pbx-ff0000"));
  EXPECT_TRUE(FSite->FGP_DocCss().contains(".pbx-00ff00"));
  // Every box loses the template's name (no attribute of a div in HTML), the styles once per colour.
  EXPECT_EQ(state->PageHtml.count("name=\""), 0);
  EXPECT_TRUE(
      state->PageHtml.contains("<div class=\"pbx-ff0000 pbx-ff0000-white\">a</div><div class=\"pbx-00ff00 "
                               "pbx-00ff00-white\">b</div><div class=\"pbx-ff0000 pbx-ff0000-black\">c</div>"))
      << state->PageHtml.toStdString();
}

TEST_F(MergeFinishTest, PdfAnchorsPointAtThePublishedPage) {
  Pass("preview");
  PdfExportActive = true;
  FSite->XMLData()->WriteString("site.host.remote_site", "");
  auto state = State("<a href=\"#top\">a</a><a href=\"#p2\">b</a><a href=\"x.html\">c</a>");
  RewritePdfAnchors(*state);
  EXPECT_EQ(state->PageHtml, "<a href=\"\">a</a><a href=\"\">b</a><a href=\"x.html\">c</a>");
  FSite->XMLData()->WriteString("site.host.remote_site", "https://www.example.com");
  state->PageHtml = "<a href=\"#top\">a</a><a href=\"#p2\">b</a>";
  RewritePdfAnchors(*state);
  EXPECT_EQ(state->PageHtml, "<a href=\"https://www.example.com/page.html#top\">a</a>"
                             "<a href=\"https://www.example.com/page.html#p2\">b</a>");
  PdfExportActive = false;
}

TEST_F(MergeFinishTest, LinkTargetsAndHeadStyles) {
  Pass("publish");
  auto state = State("<html><head><style>a{color:red}</style><style>b{color:blue}</style></head>"
                     "<body><a target=\"_parent\" href=\"x\">x</a></body></html>");
  FinalLinkRewrites(*state);
  EXPECT_EQ(state->PageHtml.count("<style>"), 1);
  EXPECT_TRUE(state->PageHtml.contains("b{color:blue}"));
  EXPECT_TRUE(state->PageHtml.contains("target=\"_blank\""));
}

TEST_F(MergeFinishTest, WritesTheCompletePageOrReportsTheFailure) {
  for (const char* mode : {"design", "preview", "publish"}) {
    SCOPED_TRACE(mode);
    Pass(mode);
    TopicEditingActive = true;
    FSite->FGP_DocCodeJs().clear();
    FSite->FGP_DocReadyJs().clear();
    const QString page = Finish(Frame(), Topic("About001"));
    EXPECT_TRUE(page.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(page.endsWith("</body></html>"));
    EXPECT_FALSE(page.contains("<!--"));
    EXPECT_TRUE(ScriptsParse(page));
  }
  ResetEditorFlags();

  // A page that cannot be written is reported: here its name is taken by a folder, and a
  // folder holds a file of the same name as the folder the page should go in.
  Pass("publish");
  WriteBytes(PathOf("taken/page.html/keep.txt"), "kept");
  WriteBytes(PathOf("notafolder"), "a file");
  for (const QString& file : {PathOf("taken/page.html"), PathOf("notafolder/page.html")}) {
    SCOPED_TRACE(file.toStdString());
    HeadlessAppServices().Reset();
    auto state = State(Frame(), nullptr, file);
    MergeFinish(*state);
    EXPECT_TRUE(state->WriteFailed);
    EXPECT_TRUE(HeadlessAppServices().LogLines().join("\n").contains("Could not write the page"));
  }
  EXPECT_EQ(ReadBytes(PathOf("taken/page.html/keep.txt")), "kept");
  EXPECT_EQ(ReadBytes(PathOf("notafolder")), "a file");
}

TEST_F(MergeFinishTest, ProtectedPagesGetTheirWrapperOnlyWhenPublished) {
  TZvTopic* secret = Topic("Secret01");
  for (const char* mode : {"preview", "publish"}) {
    SCOPED_TRACE(mode);
    Pass(mode);
    auto state = State(Frame(), secret);
    FContext->IsProtected = true;
    MergeFinish(*state);
    const QString written = QString::fromUtf8(ReadBytes(FContext->PageFileName));
    if (QString(mode) == "preview") {
      EXPECT_TRUE(written.startsWith("<!DOCTYPE html>"));
    } else {
      EXPECT_TRUE(written.startsWith("<?php"));
      EXPECT_TRUE(written.endsWith(state->PageHtml));
    }
  }
}

} // namespace

} // namespace test_uzvMergeFinish
