// The merge of a page with its frame: the head links per pass, the topic's own head lines,
// the frame edits, the item title of catalogue pages, the design editor's libraries, the
// stages after them and the page written when no finishing stage is registered.
#include "../generate/zvPageGenTestSupport.h"

#include "sDVIniFile.h"
#include "uzvPageNames.h"
#include "uzvRenderState.h"

namespace test_uzvMergeWithFrame {

// The cast to int lets the result be compared with plain literals such as 1 in EXPECT_EQ without
// mixing integer types.
int Count(const QString& text, const QString& what) { return int(text.count(what)); }

class MergeWithFrameTest : public zvtest::PageGenTest {};

// Each row sets the mode, language and settings first and only then builds the page context and
// merge state, so AddCanonicalLinks runs under that row's values. The expected text is compared as
// a whole, which also fixes the order: canonical link first, then the alternates with "en" before
// "de".
TEST_F(MergeWithFrameTest, CanonicalAndAlternateLinks) {
  const QString base = QStringLiteral("https://www.example.com");
  struct Case {
    const char* mode;
    const char* uid;
    const char* lang;
    const char* absoluteUrl;
    // A non-zero value suppresses the canonical link and the alternates together, even for an
    // https address in publish mode.
    int ignore;
    bool multilingual;
    // The canonical address after the base, or nullptr for no links at all.
    const char* canonical;
    bool alternates;
  } const cases[] = {
      {"design", "About001", "en", "https://www.example.com", 0, true, nullptr, false},
      {"preview", "About001", "en", "https://www.example.com", 0, true, "ABOUT", true},
      {"publish", "About001", "en", "https://www.example.com/", 0, true, "ABOUT", true},
      {"publish", "About001", "en", "http://www.example.com", 0, true, nullptr, false},
      {"publish", "About001", "en", "https://www.example.com", 1, true, nullptr, false},
      {"publish", "About001", "en", "https://www.example.com", 0, false, "ABOUT", false},
      // The home page is the site address itself; a sub-language's home keeps its name.
      {"publish", "Home0001", "en", "https://www.example.com", 0, true, "", true},
      {"publish", "Home0001", "de", "https://www.example.com", 0, true, "HOME", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.uid + " " + c.lang + " " + c.absoluteUrl +
                 (c.ignore ? " ignored" : "") + (c.multilingual ? "" : " monolingual"));
    FSite->SetSiteIsMultilingual(c.multilingual);
    Pass(c.mode, c.lang);
    SettingsIni().WriteString("General", "AbsoluteUrl", c.absoluteUrl);
    SettingsIni().WriteInteger("General", "IgnoreCanonical", c.ignore);
    auto ctx = PageContext(c.uid);
    TZvMergeState state(*ctx, "<p>body</p>");
    AddCanonicalLinks(state);
    // nullptr and "" mean different things here: nullptr expects no links at all, while "" expects
    // a canonical link to the bare site address.
    if (!c.canonical) {
      EXPECT_EQ(state.CssIncludes, "");
      continue;
    }
    const QString page = GetPageFN(*FSite, ctx->Topic, TZvItemRef::None());
    // The table's "ABOUT" and "HOME" are placeholders and are never compared; only their not being
    // empty counts. The real file name comes from GetPageFN, so the table need not change when the
    // naming does.
    const QString expectedName = QLatin1String(c.canonical).isEmpty() ? QString() : page;
    // The base has no final slash and one is added here. The row whose AbsoluteUrl ends in "/"
    // must give this same text, so the merge may not double the slash.
    QString expected = "<link rel=\"canonical\" href=\"" + base + "/" + expectedName + "\">";
    if (c.alternates) {
      // The main language's file name is looked up separately because the page under test may be
      // the German one. For Home0001 it is "index.html" and is emptied, so the "en" alternate ends
      // in "example.com/"; for About001 the name stays.
      QString mainName = GetPageFN(*FSite, c.mode, "en", ctx->Topic, TZvItemRef::None());
      if (mainName == "index.html") mainName.clear();
      expected += "<link rel=\"alternate\" hreflang=\"en\" href=\"" + base + "/" + mainName + "\">";
      expected += "<link rel=\"alternate\" hreflang=\"de\" href=\"" + base + "/" +
                  GetPageFN(*FSite, c.mode, "de", ctx->Topic, TZvItemRef::None()) + "\">";
    }
    EXPECT_EQ(state.CssIncludes, expected);
  }
  // The German home page keeps its name in its own alternate link.
  Pass("publish", "de");
  FSite->SetSiteIsMultilingual(true);
  auto ctx = PageContext("Home0001");
  TZvMergeState state(*ctx, "");
  AddCanonicalLinks(state);
  // These two checks use literal addresses instead of GetPageFN, so they also pin the names
  // themselves: "index-de.html" for the German home page and nothing after the slash for the
  // English one.
  EXPECT_TRUE(state.CssIncludes.contains("hreflang=\"de\" href=\"https://www.example.com/index-de.html\""))
      << state.CssIncludes.toStdString();
  EXPECT_TRUE(state.CssIncludes.contains("hreflang=\"en\" href=\"https://www.example.com/\""));
  // Pseudo-pages have none.
  TZvPageContext checkout(*FSite, TZvTopicRef::Pseudo(ZvPfnCheckout));
  TZvMergeState pseudo(checkout, "");
  AddCanonicalLinks(pseudo);
  EXPECT_EQ(pseudo.CssIncludes, "");
}

// The first part feeds single lines to AddCustomHeadLines and checks where each one lands. The
// second part runs the whole head stage, where mode, suppression and duplicates also matter.
TEST_F(MergeWithFrameTest, CustomHeadLines) {
  Pass("publish");
  struct Case {
    const char* line;
    // What the line adds to the style links, the script tags and the head text.
    const char* css;
    // A script with a src goes here, rewritten with lower-case names and double quotes. An inline
    // script has no address to collect and stays in the head text instead, as the "var x=1" row
    // shows.
    const char* js;
  } const cases[] = {
      {"<link rel=\"stylesheet\" href=\"a.css\">", "<link rel=\"stylesheet\" href=\"a.css\">", ""},
      {"<LINK rel=\"stylesheet\" HREF=\"b.css\">", "<link rel=\"stylesheet\" href=\"b.css\">", ""},
      {"<link rel=\"stylesheet\" href='c.css'>", "<link rel=\"stylesheet\" href=\"c.css\">", ""},
      {"<link rel=\"stylesheet\" HREF='d.css'>", "<link rel=\"stylesheet\" href=\"d.css\">", ""},
      // The rel test keeps its case and quotes: these lines stay in the head as they are.
      {"<link REL=\"stylesheet\" href=\"e.css\">", "<link REL=\"stylesheet\" href=\"e.css\">", ""},
      {"<link rel='stylesheet' href=\"f.css\">", "<link rel='stylesheet' href=\"f.css\">", ""},
      // A style sheet without an address is dropped.
      {"<link rel=\"stylesheet\" data=\"x\">", "", ""},
      {"<script src=\"g.js\"></script>", "", "<script src=\"g.js\"></script>"},
      {"<SCRIPT SRC='h.js'></SCRIPT>", "", "<script src=\"h.js\"></script>"},
      {"<script>var x=1;</script>", "<script>var x=1;</script>", ""},
      {"  <meta name=\"x\" content=\"y\">  ", "<meta name=\"x\" content=\"y\">", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto ctx = PageContext("About001");
    TZvMergeState state(*ctx, "");
    AddCustomHeadLines(state, QString::fromUtf8(c.line));
    // Recognised style links are rebuilt rather than copied: HREF='d.css' comes out as
    // href="d.css". Lines that are kept as they are lose only their outer blanks, as the meta row
    // shows.
    EXPECT_EQ(state.CssIncludes, c.css);
    EXPECT_EQ(state.JsIncludes, c.js);
  }

  // Through the head stages: the topic's head in preview and publish only, once per address,
  // never with "<noparentcustomhead>", and its inline script stays valid.
  Topic("About001")->SetCustomHEAD(
      "<link rel=\"stylesheet\" href=\"_scripts/x.css\">\r\n<script src=\"_scripts/bootstrap/js/bootstrap.min.js\">"
      "</script>\r\n<script>var greeting=\"hi\";console.log(greeting);</script>");
  for (const char* mode : {"design", "preview", "publish"}) {
    for (bool suppressed : {false, true}) {
      SCOPED_TRACE(std::string(mode) + (suppressed ? " suppressed" : ""));
      Pass(mode);
      auto ctx = PageContext("About001");
      TZvMergeState state(*ctx, "", {}, {}, suppressed ? "<noparentcustomhead>" : "");
      AddHeadIncludes(state);
      // The topic's own head is expected in two of the six combinations: preview and publish, each
      // without the suppressing mark.
      const bool expected = QLatin1String(mode) != QLatin1String("design") && !suppressed;
      EXPECT_EQ(state.CssIncludes.contains("_scripts/x.css"), expected);
      // The count is 1 in all six combinations. The head stage loads Bootstrap by itself, so the
      // topic's own tag for the same address must not add a second one, and leaving out the
      // topic's head must not remove the first.
      EXPECT_EQ(Count(state.JsIncludes, "bootstrap.min.js"), 1);
      // Inline scripts are looked for in CssIncludes because head lines that are neither style
      // links nor scripts with an address are collected there.
      const QStringList scripts = zvtest::InlineScripts(state.CssIncludes);
      EXPECT_EQ(scripts.size(), expected ? 1 : 0);
      for (const QString& s : scripts) EXPECT_TRUE(zvtest::NodeAccepts(s)) << s.toStdString();
    }
  }
}

TEST_F(MergeWithFrameTest, HeadScriptsPerMode) {
  struct Case {
    const char* mode;
    bool external;
    const char* jquery;
  } const cases[] = {
      {"publish", false, "<script src=\"_scripts/jquery/jquery.min.js\"></script>"},
      {"publish", true, "https://cdnjs.cloudflare.com/ajax/libs/jquery/3.7.1/jquery.min.js\" integrity=\"sha384-"},
      // Design pages never use a CDN.
      {"design", true, "<script src=\"_scripts/jquery/jquery.min.js\"></script>"},
  };
  // The external row expects an integrity attribute on the CDN tag, so the values have to be in
  // place before the first pass.
  InstallIntegrityValues();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + (c.external ? " external" : ""));
    Pass(c.mode);
    FSite->FGP_HTTP_S = "https://";
    FSite->SetUseExternalFontLibrairies(c.external);
    auto ctx = PageContext("About001");
    TZvMergeState state(*ctx, "");
    AddHeadIncludes(state);
    EXPECT_TRUE(state.JsIncludes.startsWith(c.jquery) || state.JsIncludes.contains(c.jquery))
        << state.JsIncludes.toStdString();
    EXPECT_EQ(state.JsIncludes.contains("cdnjs") || state.JsIncludes.contains("http://") ||
                  state.JsIncludes.contains("https://"),
              c.external && QLatin1String(c.mode) != QLatin1String("design"));
    EXPECT_EQ(state.JsIncludes.contains("themeedit.js"), QLatin1String(c.mode) == QLatin1String("design"));
    if (QLatin1String(c.mode) == QLatin1String("design")) {
      EXPECT_TRUE(state.JsIncludes.contains("\"file://" + ScriptsDir() + "_design/webfont/webfont.js\""));
    }
  }
  // The dialog script for a page with dialogs; the search index on the search page.
  Pass("preview", "de");
  TZvPageContext search(*FSite, TZvTopicRef::Pseudo(ZvPfnSearch));
  // Two conditions are tested with one state: the "zvdlg" class in the body brings in the dialog
  // script, and the search page brings in the index of the language set by Pass, hence
  // "search-de.js".
  TZvMergeState state(search, "<div class=\"zvdlg\"></div>");
  AddHeadIncludes(state);
  EXPECT_TRUE(state.JsIncludes.contains("_scripts/jquery/ui/zv-dialog.js"));
  EXPECT_TRUE(state.JsIncludes.contains("<script src=\"_scripts/search/search-de.js\"></script>"));
}

// No finishing stage is registered in this test, so MergeWithFrame has to fill the remaining
// markers and write the file itself. The checks read that file back instead of looking at a state.
TEST_F(MergeWithFrameTest, FrameEditsAndFallbackWrite) {
  Pass("publish");
  FSite->SetDisableRightClick(true);
  FSite->SetBkgImgHomepageOnly_Page(true);
  FSite->FGP_DocCodeJs() = "var code=1;";
  FSite->FGP_DocLoadJs() = "var loaded=1;";
  auto ctx = PageContext("About001");
  MergeWithFrame(*ctx, "<p>Body text</p>", {}, {}, {});
  const QString page = LoadTextFile(ctx->PageFileName, TDVEncoding::UTF8);
  // An assertion rather than an expectation: on an empty page the marker checks below would pass
  // without having tested anything.
  ASSERT_FALSE(page.isEmpty());
  EXPECT_TRUE(page.contains("<main id=\"content\" ><p>Body text</p></main>"));
  EXPECT_TRUE(page.contains("<body oncontextmenu=\"return false;\">"));
  EXPECT_TRUE(page.contains("<div id=\"page\" style=\"background:none\">"));
  for (const char* marker : {"<!--topic-->", "<!--CSS-INCLUDES-->", "<!--JS-INCLUDES-->", "<!--JS-DOCCODE-->",
                             "<!--JS-DOCREADY-->"})
    EXPECT_FALSE(page.contains(marker)) << marker;
  EXPECT_TRUE(page.contains("<script src=\"_scripts/jquery/jquery.min.js\"></script>"));
  // The load code is wrapped in a window load handler and stands before the document code in the
  // same script element. Swapping the two or dropping the semicolon between them changes this
  // text.
  EXPECT_TRUE(page.contains("<script>jQuery(window).on(\"load\",function(){var loaded=1;});var code=1;"));
  const QStringList scripts = zvtest::InlineScripts(page);
  ASSERT_GE(scripts.size(), 2);
  for (const QString& s : scripts) EXPECT_TRUE(zvtest::NodeAccepts(s)) << s.toStdString();

  // The home page keeps its background; design pages keep the context menu.
  Pass("design");
  auto home = PageContext("Home0001");
  // The design page gets a file name of its own, so the text read back below can only come from
  // this second merge.
  home->PageFileName = FSite->FDirOutput + "home-design.html";
  MergeWithFrame(*home, "", {}, {}, {});
  const QString design = LoadTextFile(home->PageFileName, TDVEncoding::UTF8);
  EXPECT_TRUE(design.contains("<div id=\"page\">"));
  // The right-click setting is still on from the first half, so a plain body tag shows that the
  // mode, not the setting, keeps the menu.
  EXPECT_TRUE(design.contains("<body>"));
}

TEST_F(MergeWithFrameTest, RightClickMessageStaysValidScript) {
  // The last message holds double quotes, one backslash and a line break. Each of them would end
  // or break a JavaScript string literal if it were copied in unescaped.
  for (const char* msg : {"", "No copies, please", "Say \"no\" \\ twice\r\nthen stop"}) {
    SCOPED_TRACE(msg);
    EXPECT_TRUE(zvtest::NodeAccepts(RightClickScript(QString::fromUtf8(msg))));
  }
  EXPECT_TRUE(RightClickScript("a \"b\"").startsWith("var clickmessage=\"a \\\"b\\\"\";"));
}

TEST_F(MergeWithFrameTest, StagesRunInOrderAndFinishWrites) {
  Pass("preview");
  QStringList order;
  // The hooks capture the local order list by reference and run inside the MergeWithFrame call
  // below, while the list still exists. The body must already be in the page when this first stage
  // runs.
  MergeHooks().FeatureBlocks = [&](TZvMergeState& s) {
    order << "features";
    EXPECT_TRUE(s.PageHtml.contains("<p>x</p>"));
  };
  MergeHooks().PageChrome = [&](TZvMergeState&) { order << "chrome"; };
  MergeHooks().Finish = [&](TZvMergeState& s) {
    order << "finish";
    // The include marker has to survive until this stage, as later stages may still add style
    // links; replacing it earlier would lose them.
    EXPECT_TRUE(s.PageHtml.contains("<!--CSS-INCLUDES-->"));
  };
  auto ctx = PageContext("About001");
  MergeWithFrame(*ctx, "<p>x</p>", {}, {}, {});
  EXPECT_EQ(order, QStringList({"features", "chrome", "finish"}));
  // The registered finishing stage writes the file, not the merge.
  EXPECT_FALSE(QFileInfo::exists(ctx->PageFileName));
}

TEST_F(MergeWithFrameTest, CatalogueItemTitle) {
  Pass("publish");
  TZvTopic* shop = Topic("Catal001");
  // first() needs a list that is not empty, so the test site's catalogue must have at least one
  // enabled item. The first row expects that item to be named "Blue mug".
  TXMLTag* item = shop->Item_GetEnabledItems().first();
  struct Case {
    const char* body;
    bool cart;
    // Without a cart the heading keeps its place but loses its id and class and shows the item's
    // name. With a cart it gives way to a spacer. A page without a heading stays as it is.
    const char* expected;
  } const cases[] = {
      {"<div><h1 id=\"t1\" class=\"x\">Shop</h1><p>p</p></div>", false,
       "<div><h1 style=\"text-align:center\">Blue mug</h1><p>p</p></div>"},
      {"<div><h1 id=\"t1\">Shop</h1></div>", true, "<div><div class=\"h1-spacer\"></div></div>"},
      {"<div><p>no title</p></div>", false, "<div><p>no title</p></div>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    shop->SetUsePrice(true);
    shop->SetUseCart(c.cart);
    auto ctx = PageContext(TZvTopicRef::Of(shop), TZvItemRef::Of(item));
    ctx->TopicType = "catalogue";
    TZvMergeState state(*ctx, "");
    // The page text is set directly, without merging a frame, so the result can be compared
    // exactly.
    state.PageHtml = c.body;
    SetCatalogueItemTitle(state);
    EXPECT_EQ(state.PageHtml, c.expected);
    // Index pages keep their title.
    ctx->IndexPageNo = 1;
    // The body is put back because the first call changed it in place. The context still refers to
    // the item, so the index page number alone must stop the change.
    state.PageHtml = c.body;
    SetCatalogueItemTitle(state);
    EXPECT_EQ(state.PageHtml, c.body);
  }
}

TEST_F(MergeWithFrameTest, EditorLibrariesInDesignOnly) {
  for (const char* mode : {"design", "publish"}) {
    SCOPED_TRACE(mode);
    Pass(mode);
    // The expectations run in the finishing hook, when JsIncludes is complete. The hook is set
    // anew for each mode before the merge that uses it.
    MergeHooks().Finish = [&](TZvMergeState& s) {
      const bool design = QLatin1String(mode) == QLatin1String("design");
      // Starting at -1 lets the first library stand at position 0. Each later one must start
      // further on, so the three are checked for order as well as presence; in publish each search
      // gives -1.
      qsizetype last = -1;
      for (const char* lib : {"_design/ckeditor/ckeditor.js", "_design/marked/marked.min.js",
                              "_design/dompurify/purify.min.js"}) {
        const qsizetype at = s.JsIncludes.indexOf(ProgramScriptUrl(QString::fromLatin1(lib)));
        EXPECT_EQ(at >= 0, design) << lib;
        if (design) {
          EXPECT_GT(at, last) << lib;
        }
        last = at;
      }
    };
    auto ctx = PageContext("About001");
    MergeWithFrame(*ctx, "", {}, {}, {});
  }
  // A folder name with a blank and a non-ASCII letter is percent-encoded.
  TZvFolders f = ZvFolders();
  f.ProgramDataDir = PathOf("prog ramé");
  SetZvFolders(f);
  // The path is given with backslashes and must come out with forward slashes. In the folder name
  // the blank becomes %20 and "é" becomes its two UTF-8 bytes, %C3%A9.
  const QString url = ProgramScriptUrl("_design\\marked\\marked.min.js");
  EXPECT_TRUE(url.startsWith("file:///")) << url.toStdString();
  EXPECT_TRUE(url.contains("prog%20ram%C3%A9/")) << url.toStdString();
  EXPECT_TRUE(url.endsWith("/_design/marked/marked.min.js")) << url.toStdString();
}

TEST_F(MergeWithFrameTest, PagesThatAreNoTopicAreNamedAfterTheirHeading) {
  Pass("publish");
  FSite->SetName("Fish & Co");
  struct Case {
    int code;
    const char* body;
    const char* title;
  } const cases[] = {
      // The heading's text, markup and entities read as a visitor reads them.
      {ZvPfnTos, "<div id=\"top-content\"><h1 style=\"a\">Terms &amp; <b>conditions</b></h1><p>x</p></div>",
       "<title>Terms &amp; conditions</title>"},
      {ZvPfnCheckout, "<h1 style=\"text-align:center\">Your order</h1><h1>Second</h1>", "<title>Your order</title>"},
      // No heading (the message page fills its body by script): the site's name.
      {ZvPfnMessage, "<div id=\"top-content\" class=\"span12\"></div>", "<title>Fish &amp; Co</title>"},
      {ZvPfnSearch, "<h1></h1>", "<title>Fish &amp; Co</title>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    TZvPageContext ctx(*FSite, TZvTopicRef::Pseudo(c.code));
    TZvMergeState state(ctx, c.body);
    MergeBodyIntoFrame(state, nullptr);
    // The title is searched in both texts joined, so the test does not depend on which of them
    // holds the head after the merge. For the first row the tags are dropped and "&amp;" is read
    // as "&", then escaped once again for the title; escaping without decoding would give
    // "&amp;amp;".
    EXPECT_TRUE(QString(state.FrameHtml + state.PageHtml).contains(c.title)) << state.FrameHtml.left(400).toStdString();
  }
  // A topic page keeps its own title.
  auto ctx = PageContext("About001");
  TZvMergeState state(*ctx, "<h1>Team</h1>");
  MergeBodyIntoFrame(state, nullptr);
  // The body's heading "Team" must not become the title here: the rule for headings applies to
  // pseudo-pages, and this context belongs to a real topic.
  EXPECT_FALSE(QString(state.FrameHtml + state.PageHtml).contains("<title>Team</title>"));
}

} // namespace test_uzvMergeWithFrame
