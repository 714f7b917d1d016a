// The page skeleton trimmed for pages without frame, navigation or footer.
#include "zvPageTestSupport.h"

#include "uzvPageTitle.h"

namespace test_uzvPageSkeleton {

using zvtest::PageTest;

namespace {

// A skeleton with toolbars 1 and 3 in the header and toolbar 2 in the footer.
const QString kHeader = "<header><nav id=\"toolbar1\" class=\"navbar\">T1</nav><!--end_toolbar1-->"
                        "<nav id=\"toolbar3\" class=\"navbar\">T3</nav><!--end_toolbar3--></header>";
const QString kMain = "<!--H1_FULLWIDTH--><main id=\"content\" class=\"container-fluid\"><!--topic--></main>";
const QString kFooter = "<footer><!--footerfat--><nav id=\"toolbar2\" class=\"navbar\">T2</nav><!--end_toolbar2--></footer>";
const QString kSkeleton = "<div id=\"site\">" + kHeader + kMain + kFooter + "</div>";

const QString kBareHeader = "<header><div class=\"navbar\"><div class=\"navbar-inner\"><!--langselect--></div></div></header>";
const QString kFramelessMain = "<!--H1_FULLWIDTH--><main id=\"content\" style=\"margin:0;padding:0;\">";

class PageSkeletonTest : public PageTest {
protected:
  void SetUp() override {
    PageTest::SetUp();
    Pass("preview");
    FTheme.Skeleton = kSkeleton;
  }
};

TEST_F(PageSkeletonTest, TrimmedPerTopicSettings) {
  const QString kept = "<div id=\"site\"><header><nav id=\"toolbar1\" class=\"navbar\">T1</nav>"
                       "<nav id=\"toolbar3\" class=\"navbar\">T3</nav></header>" + kMain +
                       "<footer><!--footerfat--><nav id=\"toolbar2\" class=\"navbar\">T2</nav></footer></div>";
  const struct {
    const char* name;
    bool noFrame, noNav, noFooter, localMenu, fullPage;
    QString skeleton;
  } cases[] = {
      {"all in place", false, false, false, false, false, kept},
      // The footer's toolbar stays, its end marker left as a comment; the header's go.
      {"no navigation", false, true, false, false, false, "<div id=\"site\">" + kBareHeader + kMain + kFooter + "</div>"},
      {"no footer", false, false, true, false, false,
       "<div id=\"site\"><header><nav id=\"toolbar1\" class=\"navbar\">T1</nav><nav id=\"toolbar3\" class=\"navbar\">T3</nav>"
       "</header>" + kMain + "</div>"},
      {"no navigation, no footer", false, true, true, false, false, "<div id=\"site\">" + kBareHeader + kMain + "</div>"},
      {"no frame", true, false, false, false, false,
       QString(kept).replace("<!--H1_FULLWIDTH--><main id=\"content\" class=\"container-fluid\">", kFramelessMain)},
      // A full-width title keeps the framed content area ...
      {"no frame, full-width title", true, false, false, false, true, kept},
      // ... unless the page also has no navigation and a local menu; the title goes in front.
      {"no frame, local menu, full-width title", true, true, false, true, true,
       "<div id=\"site\">" + kBareHeader + kFramelessMain + "@H1<!--topic--></main>" + kFooter + "</div>"},
  };
  // Each page on its own; then the site's theme in a build's pass, whose pages share one cache
  // (twice over: the second time every skeleton comes from it), other topics in between.
  TZvPassCache pass;
  for (const int round : {0, 1, 2}) {
    FTheme.SiteTheme = round > 0;
    for (const char* uid : {"About001", "About002"}) {
      for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + uid + " round " + std::to_string(round));
        TZvTopic* t = Topic(QString::fromLatin1(uid));
        t->SetNoFrame(c.noFrame);
        t->SetNoNavStruct(c.noNav);
        t->SetNoFooter(c.noFooter);
        t->SetUseLocalMenu(c.localMenu);
        FTheme.TitleFullPage = c.fullPage;
        QString expected = c.skeleton;
        expected.replace("@H1", GenerateH1(*FSite, TZvTopicRef::Of(t), c.fullPage));
        EXPECT_EQ(Context(uid, round > 0 ? &pass : nullptr)->BuildSkeleton(), expected);
      }
    }
  }
}

TEST_F(PageSkeletonTest, FramelessWithoutNavigationCarriesTheTitle) {
  TZvTopic* t = Topic("About001");
  t->SetNoFrame(true);
  t->SetNoNavStruct(true);
  t->SetUseLocalMenu(false);
  EXPECT_EQ(Context("About001")->BuildSkeleton(),
            "<div id=\"site\">" + kBareHeader + kFramelessMain + "<h1>About us</h1><!--topic--></main>" + kFooter + "</div>");
}

TEST_F(PageSkeletonTest, SkeletonWithoutFooter) {
  // Without a footer the toolbars whose end markers remain go, and nothing is put back.
  FTheme.Skeleton = kHeader + kMain + "<nav id=\"toolbar2\" class=\"navbar\">T2</nav><!--end_toolbar2-->";
  Topic("About001")->SetNoNavStruct(true);
  EXPECT_EQ(Context("About001")->BuildSkeleton(), kBareHeader + kMain);
}

TEST_F(PageSkeletonTest, PseudoPagesAndDirection) {
  // Pseudo-pages keep everything: only the header's end markers go.
  const QString kept = "<div id=\"site\"><header><nav id=\"toolbar1\" class=\"navbar\">T1</nav>"
                       "<nav id=\"toolbar3\" class=\"navbar\">T3</nav></header>" + kMain +
                       "<footer><!--footerfat--><nav id=\"toolbar2\" class=\"navbar\">T2</nav></footer></div>";
  for (int code : {ZvPfnCheckout, ZvPfnSearch, ZvPfnMessage, ZvPfnTos}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(Context(TZvTopicRef::Pseudo(code))->BuildSkeleton(), kept);
  }
  // The skeleton of the pass's text direction.
  FSite->FML_IsRTL = true;
  EXPECT_TRUE(Context("About001")->BuildSkeleton().startsWith("rtl:"));
}

TEST_F(PageSkeletonTest, SiteThemeWithoutSkeleton) {
  // A site without a theme of its own gives an empty skeleton.
  TZvPageContext ctx(*FSite, TZvTopicRef::Of(Topic("About001")));
  EXPECT_EQ(ctx.BuildSkeleton(), "");
}

} // namespace

} // namespace test_uzvPageSkeleton
