// The page frame: head tags per pass, the inline style block, the markers of the merge step
// and the order in which the skeleton's placeholders are filled.
#include "zvFrameTestSupport.h"

#include <QtCore/QRegularExpression>

#include "sDVFiles.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvSiteServices.h"

namespace test_uzvPageFrame {

using zvtest::FrameTest;

namespace {

int Count(const QString& text, const QString& what) { return int(text.count(what)); }

const char* const kMarkers[] = {"<!--CSS-INCLUDES-->", "<!--JS-INCLUDES-->", "<!--JS-DOCCODE-->", "<!--JS-DOCREADY-->"};

TEST(CleanMetaContent, QuotedPartAndQuotes) {
  const struct {
    QString text;
    bool quoted;
    QString expected;
  } cases[] = {
      {"Robert \"Bob\" Smith", true, "Bob"},
      {"Robert \"Bob\" Smith", false, "Robert 'Bob' Smith"},
      // An empty quoted part, or a single quote mark, falls back on the whole text.
      {"Robert \"\" Smith", true, "Robert '' Smith"},
      {"Only \"one", true, "Only 'one"},
      {"line one\r\nline two", false, "line one line two"},
      {"PG-13 \"teens\"", false, "PG-13 'teens'"},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanMetaContent(c.text, c.quoted), c.expected) << c.text.toStdString();
}

TEST_F(FrameTest, MarkersOnceInEveryPassAndPreloadOnlyWhenPublishingWithPreload) {
  for (const char* mode : {"design", "preview", "publish"}) {
    for (bool preload : {false, true}) {
      SCOPED_TRACE(std::string(mode) + (preload ? " with preload" : ""));
      Pass(mode);
      FSite->SetUsePreload(preload);
      const QString frame = Frame("About001");
      for (const char* marker : kMarkers) EXPECT_EQ(Count(frame, marker), 1) << marker;
      EXPECT_EQ(Count(frame, "<!--PRELOAD-->"), preload && QLatin1String(mode) == QLatin1String("publish") ? 1 : 0);
      // In this order, the preload marker before the others.
      qsizetype last = frame.indexOf("<!--PRELOAD-->");
      for (const char* marker : kMarkers) {
        EXPECT_GT(frame.indexOf(marker), last) << marker;
        last = frame.indexOf(marker);
      }
      EXPECT_TRUE(frame.endsWith("<!--JS-INCLUDES--><!--JS-DOCCODE--><!--JS-DOCREADY--></body></html>"));
      EXPECT_EQ(Count(frame, "<!--topic-->"), 1);
    }
  }
}

TEST_F(FrameTest, PhpPrefixOnlyForPhpPagesWhenPublishingWithSessionStart) {
  const struct {
    const char* mode;
    const char* uid;
    bool sessionStart, prefix;
  } cases[] = {
      {"publish", "Script01", true, true},   {"publish", "Script01", false, false},
      {"preview", "Script01", true, false},  {"design", "Script01", true, false},
      {"publish", "About001", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.uid + (c.sessionStart ? " with session start" : ""));
    Pass(c.mode);
    FSite->SetUsePhpSessionStart(c.sessionStart);
    const QString frame = Frame(c.uid);
    EXPECT_EQ(frame.startsWith("<?php session_start(); ?><!doctype html>"), c.prefix);
    if (!c.prefix) {
      EXPECT_TRUE(frame.startsWith("<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>"));
    }
  }
  // A pseudo-page never has one.
  Pass("publish");
  EXPECT_TRUE(Frame(TZvTopicRef::Pseudo(ZvPfnCheckout)).startsWith("<!doctype html>"));
}

TEST_F(FrameTest, PseudoPageHead) {
  Pass("preview");
  FSite->SetAuthorName("");
  QString head = Head(Frame(TZvTopicRef::Pseudo(ZvPfnSearch)));
  EXPECT_TRUE(head.contains("<title></title>"));
  EXPECT_TRUE(head.contains("<meta name=\"robots\" content=\"noindex,nofollow,noarchive\">"));
  // No http-equiv value that HTML does not know (caching is the server's answer to give).
  EXPECT_FALSE(head.contains("http-equiv"));
  EXPECT_FALSE(head.contains("name=\"description\""));
  EXPECT_FALSE(head.contains("http-equiv=\"refresh\""));
  EXPECT_FALSE(head.contains("name=\"author\""));
  // A title override is escaped; a description override is cleaned.
  head = Head(Frame(TZvTopicRef::Pseudo(ZvPfnSearch), "Fish & \"Chips\"", "Say \"hi\"\r\nthere"));
  EXPECT_TRUE(head.contains("<title>Fish &amp; &quot;Chips&quot;</title>")) << head.toStdString();
  EXPECT_TRUE(head.contains("<meta name=\"description\" content=\"Say 'hi' there\">"));
}

TEST_F(FrameTest, TopicHeadTags) {
  Pass("preview");
  TZvTopic* t = Topic("About001");
  t->SetAuthorName("  Robert \"Bob\" Smith ");
  t->SetUseAuthor(true);
  t->SetMETADescription("About \"us\"");
  FSite->SetRating("PG \"13\"");
  FSite->SetAuthorName("Site Author");
  QString head = Head(Frame("About001"));
  EXPECT_TRUE(head.contains("<title>" + t->GetMETATitle() + "</title>"));
  EXPECT_EQ(Count(head, "name=\"author\""), 1);
  EXPECT_TRUE(head.contains("<meta name=\"author\" content=\"Bob\">"));
  EXPECT_TRUE(head.contains("<meta name=\"rating\" content=\"PG '13'\">"));
  EXPECT_TRUE(head.contains("<meta name=\"description\" content=\"About 'us'\">"));
  EXPECT_FALSE(head.contains("name=\"robots\""));
  // Without the topic's author the site's stands in.
  t->SetUseAuthor(false);
  head = Head(Frame("About001"));
  EXPECT_TRUE(head.contains("<meta name=\"author\" content=\"Site Author\">"));
  // Robots off for the topic, or a template export.
  t->SetMETADisableRobots(true);
  EXPECT_TRUE(Head(Frame("About001")).contains("<meta name=\"robots\" content=\"noindex,nofollow,noarchive\">"));
  t->SetMETADisableRobots(false);
  FSite->FGP_ExportTemplate = true;
  head = Head(Frame("About001"));
  EXPECT_TRUE(head.contains("<meta name=\"robots\" content=\"noindex,nofollow,noarchive\">"));
  EXPECT_TRUE(head.contains("<link href=\"_frame/style.css?dummy=")) << head.toStdString();
  FSite->FGP_ExportTemplate = false;
  EXPECT_TRUE(Head(Frame("About001")).contains("<link href=\"_frame/style.css\" rel=\"stylesheet\"><!--CSS-INCLUDES--><style>"));
}

TEST_F(FrameTest, GeneratorTag) {
  const QString tag = "<meta name=\"generator\" content=\"Dovran Zarvo " + ZvVersionString() + "\">";
  const struct {
    const char* mode;
    const char* value;
    bool shown;
  } cases[] = {
      {"preview", "Zarvo version", true}, {"publish", "Zarvo version", true},
      {"design", "Zarvo version", false}, {"publish", "Zarvo", false}, {"publish", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " '" + c.value + "'");
    Pass(c.mode);
    FSite->SetMetaGenerator(c.value);
    const QString head = Head(Frame("About001"));
    EXPECT_EQ(head.contains(tag), c.shown);
    if (!c.shown) {
      EXPECT_FALSE(head.contains("name=\"generator\""));
    }
  }
}

TEST_F(FrameTest, CustomHeadAndHeadExtra) {
  FSite->SetCustomHEAD("<base href=\"one\"><base href=\"two\"><BASE href=\"three\">\r\n<meta name=\"x\" content=\"site\">");
  FSite->SetUseCustomHeadInDesign(true);
  Pass("design");
  auto ctx = Context(TZvTopicRef::Of(Topic("About001")));
  QString head = Head(BuildBSFrame(*ctx, {}, {}, "<meta property=\"og:x\"\r\n content=\"y\">", &FTheme));
  // The design pass keeps only the second lower-case base tag.
  EXPECT_TRUE(head.contains("<meta property=\"og:x\" content=\"y\"><base href=\"two\"><meta name=\"x\" content=\"site\">"))
      << head.toStdString();
  EXPECT_FALSE(head.contains("one\"") || head.contains("three"));
  // Outside the design pass the custom head stays whole.
  Pass("preview");
  head = Head(Frame("About001"));
  EXPECT_TRUE(head.contains("<base href=\"one\"><base href=\"two\"><BASE href=\"three\"><meta name=\"x\" content=\"site\">"));
  // Not used in the design pass unless asked for.
  FSite->SetUseCustomHeadInDesign(false);
  Pass("design");
  EXPECT_FALSE(Head(Frame("About001")).contains("<meta name=\"x\""));
  // The marker suppresses the site's custom head and never reaches the page.
  Pass("preview");
  ctx = Context(TZvTopicRef::Of(Topic("About001")));
  head = Head(BuildBSFrame(*ctx, {}, {}, "<noparentcustomhead><meta name=\"item\" content=\"1\">", &FTheme));
  EXPECT_TRUE(head.contains("<meta name=\"item\" content=\"1\">"));
  EXPECT_FALSE(head.contains("noparentcustomhead"));
  EXPECT_FALSE(head.contains("<base "));
}

TEST_F(FrameTest, StyleSheetLinksPerPass) {
  Pass("preview");
  FTheme.Flat = true;
  FSite->FML_IsRTL = true;
  QString head = Head(Frame("About001"));
  EXPECT_TRUE(head.startsWith("<!doctype html><html lang=\"en\" dir=\"rtl\">"));
  EXPECT_TRUE(head.contains("<link href=\"_scripts/bootstrap/css/bootstrap-rtl.flat.min.css\" rel=\"stylesheet\">"));
  EXPECT_TRUE(head.contains("<link href=\"_frame/style-rtl.css\" rel=\"stylesheet\">"));
  EXPECT_EQ(FTheme.CheckBSFilesCalls, 1);
  FSite->FML_IsRTL = false;
  FTheme.Flat = false;

  // The design pass loads the theme sheet under a random query, and a grid sheet written in
  // the last five minutes under a new address.
  Pass("design");
  head = Head(Frame("About001"));
  EXPECT_TRUE(head.contains("<link href=\"_scripts/bootstrap/css/bootstrap.min.css\" rel=\"stylesheet\">"));
  EXPECT_TRUE(head.contains("fileref.setAttribute(\"href\", \"_frame/style.css?v=\" + Math.random() * 99999999 );"));
  EXPECT_TRUE(head.contains("<script>window.ZARVO_UILANG=\"" + GetUILangCode() + "\"</script>"));
  const QString grid = FSite->FDirOutput + "_scripts/bootstrap/css/bootstrap.min.css";
  QDir().mkpath(QFileInfo(grid).absolutePath());
  ASSERT_TRUE(SaveTextFileUTF8(grid, "x", false));
  head = Head(Frame("About001"));
  const QRegularExpression breaker("bootstrap\\.min\\.css\\?[A-Za-z0-9]{4}\" rel=\"stylesheet\">");
  EXPECT_TRUE(breaker.match(head).hasMatch()) << head.toStdString();
  QFile f(grid);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-6 * 60), QFileDevice::FileModificationTime));
  f.close();
  EXPECT_TRUE(Head(Frame("About001")).contains("bootstrap.min.css\" rel=\"stylesheet\">"));
  // A print sheet of the output folder is linked.
  ASSERT_TRUE(SaveTextFileUTF8(FSite->FDirOutput + "_frame/print.css", "x", false) ||
              (QDir().mkpath(FSite->FDirOutput + "_frame") && SaveTextFileUTF8(FSite->FDirOutput + "_frame/print.css", "x", false)));
  EXPECT_TRUE(Head(Frame("About001")).contains("</style><link href=\"_frame/print.css\" rel=\"stylesheet\" type=\"text/css\" media=\"print\">"));
  // Web fonts with the Cyrillic subset for Russian.
  FSite->FML_LangISO639 = "ru";
  EXPECT_TRUE(Head(Frame("About001")).contains("<link href=\"fonts&subset=latin,cyrillic\">"));
}

TEST_F(FrameTest, CookieBannerFontSizes) {
  const struct {
    const char* size;
    const char* padding;
    bool lineHeight;
  } cases[] = {
      {"85%", "padding:12px 0;", true}, {"100%", "padding:16px 0;", false}, {"large", "padding:16px 0;", false},
      {"70%", "padding:6px 0;", true},  {"80%", "padding:8px 0;", true},    {"95%", "padding:16px 0;", true},
  };
  Pass("preview");
  FSite->SetShowCookieConsent(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    FSite->SetCookieConsentFontSize(c.size);
    const QString head = Head(Frame("About001"));
    EXPECT_TRUE(head.contains(QString(".cookie-consent{width:100%;") + c.padding + "position:relative;"));
    EXPECT_TRUE(head.contains(QString(".cookie-consent,.cookie-consent button{font-size:") + c.size + "}"));
    EXPECT_EQ(head.contains(".cookie-consent button{line-height:1.4em}"), c.lineHeight);
  }
  // Not on design pages.
  Pass("design");
  EXPECT_FALSE(Head(Frame("About001")).contains(".cookie-consent{"));
}

TEST_F(FrameTest, SliderTiming) {
  const struct {
    const char* effect;
    const char* transition;
    int interval;
    const char* rule;
  } cases[] = {
      {"zoom-out", "", 5000,
       "#main-carousel>.carousel-inner>.item{transform:scale(1.1);}#main-carousel>.carousel-inner>.active{"
       "transform:scale(1);transition:0.6s ease-in-out left,transform 5s;}"},
      {"zoom-in", "", 4500,
       "#main-carousel>.carousel-inner>.item{transform:scale(1);}#main-carousel>.carousel-inner>.active{"
       "transform:scale(1.1);transition:0.6s ease-in-out left,transform 4.5s;}"},
      {"zoom-out", "fade", 5000, nullptr},
      {"", "", 5000, nullptr},
  };
  Pass("preview");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.effect) + "/" + c.transition);
    FTheme.ZoomEffect = c.effect;
    FTheme.Transition = c.transition;
    FTheme.Interval = c.interval;
    const QString head = Head(Frame("About001"));
    if (c.rule) EXPECT_TRUE(head.contains(c.rule)) << head.toStdString();
    else EXPECT_FALSE(head.contains("#main-carousel"));
  }
}

TEST_F(FrameTest, InlineStylesPerPage) {
  Pass("preview");
  QString head = Head(Frame("About001"));
  EXPECT_TRUE(head.contains("<style>.raty-comp{padding:8px 0;font-size:10px;color:#FD9317}.zv-blogbar{"));
  EXPECT_TRUE(head.contains(".ta-left{text-align:left}.ta-center{text-align:center}"));
  EXPECT_FALSE(head.contains(".pswp{}"));
  EXPECT_FALSE(head.contains("#cpn{"));
  // The album viewer's captions on album pages outside design pages; the checkout rules.
  EXPECT_TRUE(Head(Frame("Album001")).contains("<style>.pswp{}.raty-comp"));
  EXPECT_TRUE(Head(Frame(TZvTopicRef::Pseudo(ZvPfnCheckout))).contains("#cpn{width:96px;margin-top:9px}"));
  // Right-to-left words.
  FSite->FML_LeftAlign = "right";
  FSite->FML_RightAlign = "left";
  EXPECT_TRUE(Head(Frame("About001")).contains(".ta-left{text-align:right}"));
  FSite->FML_LeftAlign = "left";
  FSite->FML_RightAlign = "right";

  // Design editing: the toolbar colours through the host (light and a fixed colour here).
  Pass("design");
  TopicEditingActive = true;
  SettingsIni().WriteInteger("General", "DesignToolbarSize", 2);
  head = Head(Frame("Album001"));
  EXPECT_FALSE(head.contains(".pswp{}"));
  EXPECT_TRUE(head.contains("html{overflow-y:scroll}.lve-not-generated{opacity:0.3}"));
  EXPECT_TRUE(head.contains("  :root {--toolbar-hover-background:#FFFFFF;    --toolbar-zoom: 70%;  }")) << head.toStdString();
  EXPECT_TRUE(head.contains("[contenteditable=false]{min-height:16px;}"));
  // The program's dark scheme, with the toolbar on the left.
  struct DarkHost : TZvPlainSiteHost {
    bool DarkColorScheme() const override { return true; }
  } dark;
  SetSiteHost(&dark);
  SettingsIni().WriteBool("General", "DesignToolbarOnLeft", true);
  SettingsIni().WriteInteger("General", "DesignToolbarSize", 1);
  head = Head(Frame("About001"));
  SetSiteHost(nullptr);
  EXPECT_TRUE(head.contains("  :root {    --lve-left-position: 1px;\r\n    --lve-right-position: auto;"
                            "    --toolbar-background: #222;\r\n    --toolbar-hover-background: #666;\r\n"
                            "    --toolbar-color: white;    --toolbar-zoom: 85%;  }"))
      << head.toStdString();
  SettingsIni().WriteBool("General", "DesignToolbarOnLeft", false);
  EditorFlags().ThemeEditingActive = true;
  head = Head(Frame("About001"));
  EXPECT_TRUE(head.contains(".lve-thm-editable {position:relative}"));
  EXPECT_FALSE(head.contains(":root"));
  SettingsIni().WriteInteger("General", "DesignToolbarSize", 0);
}

// The footers and analytics scripts come from their hooks.
TEST_F(FrameTest, FillOrderAndHooks) {
  FTheme.Skeleton =
      "<div id=\"site\"><!--H1_FULLWIDTH--><!--logo--><!--menu--><ul><li><!--button-login--></li>"
      "<li><!--button-cart--></li><li><!--searchbox--></li><li><!--langselect--></li></ul><!--toolbar1_l--><!--toolbar1_r-->"
      "<!--sharebox--><!--slider--><main><!--topic--></main><!--footerfat--><!--footersmall--></div>";
  FrameHooks().GetFatFooterHtml = [](TZvSite&, const TZvTopicRef& ref) {
    return QStringLiteral("<div id=\"footerfat\">%1</div>").arg(ref.IsTopic() ? "topic" : "other");
  };
  FrameHooks().GetSmallFooterHtml = [](TZvSite&, const QString& mode) -> QString { return "<div id=\"footersmall\">" + mode + "</div>"; };
  FrameHooks().GetGoogleAnalyticsScript = [](TZvSite&) { return QStringLiteral("<script>ga()</script>"); };
  FrameHooks().GetFacebookPixelScript = [](TZvSite&) { return QStringLiteral("<script>fbq()</script>"); };
  Pass("preview");
  FSite->FGP_DocReadyJs() = "pageReady();";
  FTheme.TitleFullPage = true;
  const QString frame = Frame("About001");
  EXPECT_TRUE(frame.contains("</style><script>ga()</script><script>fbq()</script></head><body><div id=\"site\"><h1"))
      << frame.toStdString();
  EXPECT_TRUE(frame.contains("<a id=\"logo\" href=\""));
  EXPECT_TRUE(frame.contains("<!--toolbar1_r--><div id=\"sharebox\">preview</div><div id=\"main-carousel\"></div><main>"
                             "<!--topic--></main><div id=\"footerfat\">topic</div><div id=\"footersmall\">preview</div></div>"))
      << frame.toStdString();
  for (const char* placeholder : {"<!--H1_FULLWIDTH-->", "<!--logo-->", "<!--menu-->", "<!--button-login-->",
                                  "<!--searchbox-->", "<!--langselect-->", "<!--toolbar1_l-->", "<!--sharebox-->",
                                  "<!--slider-->", "<!--footerfat-->", "<!--footersmall-->"})
    EXPECT_FALSE(frame.contains(placeholder)) << placeholder;
  // The slider's start-up script runs first.
  EXPECT_TRUE(FSite->FGP_DocReadyJs().startsWith("startSlider();pageReady();")) << FSite->FGP_DocReadyJs().toStdString();
  // Without a full-width title the marker goes outside design pages and stays in them.
  FTheme.TitleFullPage = false;
  EXPECT_FALSE(Frame("About001").contains("<!--H1_FULLWIDTH-->"));
  Pass("design");
  EXPECT_TRUE(Frame("About001").contains("<!--H1_FULLWIDTH-->"));
}

} // namespace

} // namespace test_uzvPageFrame
