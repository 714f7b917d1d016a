/*
 * Checks the HTML of the navigation bar that links the pages of a multi-page article. The fixture
 * keeps the article's group and its pages in order; a test adds pages, stores the bar types in the
 * group's XML data, chooses a pass and compares the bar built for one page with the expected
 * markup. Covered are the absent bar, the previous and next buttons, the summary list and the
 * combo box, the last in both publishing and design. Expected links come from the program's own
 * file name function, so the naming scheme itself is not under test here.
 */
#include "uzvArticleNav.h"
#include "uzvBodyHooks.h"
#include "uzvTopicsMemo.h"
#include "sDVIniFile.h"
#include "zvRenderTestSupport.h"

namespace test_uzvArticleNav {

using zvtest::RenderTest;

namespace {

// FPages begins with the group's existing page Member01, and AddPages appends to it, so the list
// order is taken as the article's page order.
class ArticleNavTest : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    FGroup = Topic("Group001");
    FPages << Topic("Member01");
  }
  // Adds pages to the article (the group "Services", whose first page is "Consulting").
  void AddPages(int n) {
    for (int i = 0; i < n; ++i) {
      // The title carries the page's 1-based number: with only Member01 present the first page
      // added is "Page 2", the one Bar(2) and FN(2) refer to.
      TZvTopic* t = FSite->AddTopic("page", QStringLiteral("Page %1").arg(FPages.size() + 1), "T", false, false);
      t->SetParentTopicUID("Group001");
      FPages << t;
    }
  }
  // Top and bottom types are stored on the group, not on a page, so they hold for the whole
  // article. The Combo test makes no call here and gets the select form at the top.
  void Nav(const char* top, const char* bottom) {
    FGroup->XMLData()->WriteString("general.navtypetop", top);
    FGroup->XMLData()->WriteString("general.navtypebottom", bottom);
  }
  // Site texts of the bar, as a site's own messages give them.
  void Messages() {
    // The label mixes {n} and {MAX} in letter case, so the placeholders have to be matched without
    // regard to case.
    FSite->FML_LC_SiteUsr = "Article: page index label=Page {n} of {MAX}\r\nArticle: summary title=Contents\r\n"
                               "Album: previous picture icon title=Previous\r\nAlbum: next picture icon title=Next\r\n";
  }
  // Pages count from 1 and the list from 0; page must lie between 1 and FPages.size().
  QString Bar(int page, bool top = true) { return BuildTopicMultipageNavigationBar(*FPages.at(page - 1), top, "x.pdf"); }
  QString FN(int page) { return GetPageFN(*FSite, TZvTopicRef::Of(FPages.at(page - 1)), TZvItemRef::None()); }

  TZvTopic* FGroup = nullptr;
  QList<TZvTopic*> FPages;
};

// No bar means an entirely empty string, without even the NOPDF markers or the surrounding div.
TEST_F(ArticleNavTest, NoBar) {
  Pass("publish");
  Messages();
  // A page of a portal group, a topic without parent, the bottom bar by default, "none".
  EXPECT_EQ(BuildTopicMultipageNavigationBar(*Topic("Post0001"), true, ""), QString());
  EXPECT_EQ(BuildTopicMultipageNavigationBar(*Topic("About001"), true, ""), QString());
  EXPECT_EQ(Bar(1, false), QString());
  Nav("none", "none");
  EXPECT_EQ(Bar(1), QString());
  EXPECT_EQ(Bar(1, false), QString());
}

TEST_F(ArticleNavTest, PrevNext) {
  Pass("publish");
  Messages();
  Nav("prevnext", "prevnext");
  // A single page gives no buttons.
  EXPECT_EQ(Bar(1), QString());
  // Three pages give a first one without a predecessor and a last one without a successor.
  AddPages(2);
  const QString prev = FSite->_LC("Album: previous picture icon title");
  const QString next = FSite->_LC("Album: next picture icon title");
  const QString label = FSite->_LC("Article: page index label");
  // An assertion that ends the test, because the replacements below need the position of the
  // placeholder.
  ASSERT_TRUE(label.contains("{N}", Qt::CaseInsensitive)) << label.toStdString();
  QString l1 = label;
  // Replaces the three characters of {N}, then the five of {MAX}: "Page {n} of {MAX}" becomes
  // "Page 1 of 3".
  l1.replace(l1.indexOf("{N}", 0, Qt::CaseInsensitive), 3, "1");
  l1.replace(l1.indexOf("{MAX}", 0, Qt::CaseInsensitive), 5, "3");
  EXPECT_EQ(Bar(1),
            "<!--NOPDF--><div id=\"mpnav-top\"><table style=\"width:100%\"><tr><td class=\"ta-left\">"
            "<a href=\"#\" class=\"btn disabled\" aria-disabled=\"true\">" +
                prev +
                "</a></td>"
                "<td style=\"width:100%\" class=\"ta-center hidden-phone\">" +
                l1 +
                "</td>"
                "<td class=\"ta-right\"><a href=\"" +
                FN(2) + "\" class=\"btn\" rel=\"next\">" + next + "</a></td></tr></table></div><!--/NOPDF-->");
  // The last page mirrors the first: the previous button links to page 2, and the next one keeps
  // its place but is disabled.
  const QString last = Bar(3, false);
  EXPECT_TRUE(last.startsWith("<!--NOPDF--><div id=\"mpnav-bottom\">"));
  EXPECT_TRUE(last.contains("<a href=\"" + FN(2) + "\" class=\"btn\" rel=\"prev\">"));
  EXPECT_TRUE(last.contains("<a href=\"#\" class=\"btn disabled\" aria-disabled=\"true\">" + next + "</a>"));
}

TEST_F(ArticleNavTest, SummaryColumnsAndArrows) {
  Pass("publish");
  Messages();
  Nav("summary", "none");
  // One page: a one-item list, no buttons.
  EXPECT_EQ(Bar(1), "<!--NOPDF--><div id=\"mpnav-top\" class=\"zv-para\"><h5>" + FSite->_LC("Article: summary title") +
                        "</h5><ol class=\"toc-article\"><li>Consulting</li></ol></div><!--/NOPDF-->");
  // One page and six more make 7, still a single column; the eighth page below brings the second
  // column.
  AddPages(6);
  EXPECT_FALSE(Bar(1).contains("colcount2")) << "7 pages";
  AddPages(1);
  EXPECT_TRUE(Bar(1).contains("<ol class=\"toc-article colcount2\">")) << "8 pages";
  // Zero switches the columns off altogether, although the article still has 8 pages.
  SettingsIni().WriteInteger("General", "ArticleColumnPages", 0);
  EXPECT_FALSE(Bar(1).contains("colcount2"));
  SettingsIni().WriteBool("General", "ArticleOrderedToc", false);
  EXPECT_TRUE(Bar(1).contains("<ul class=\"toc-article\">"));
  // Removing both keys brings the default list settings back for the checks that follow.
  SettingsIni().DeleteKey("General", "ArticleColumnPages");
  SettingsIni().DeleteKey("General", "ArticleOrderedToc");

  // Pages under construction are listed; the current one has no link; the buttons surround.
  FPages.at(2)->SetUnderConstruction(true);
  // Page 3 is under construction by now, yet the list and the next button both link to it, unlike
  // the published combo box.
  const QString mid = Bar(2);
  EXPECT_TRUE(mid.contains("<li><a href=\"" + FN(3) + "\">Page 3</a></li>"));
  EXPECT_TRUE(mid.contains("<li>Page 2</li>"));
  EXPECT_TRUE(mid.contains("<ul class=\"mpnav-prevnext-btns\"><li class=\"float-l\"><a rel=\"prev\" href=\"" + FN(1) +
                           "\">← Consulting</a></li><li class=\"float-r\"><a rel=\"next\" href=\"" + FN(3) +
                           "\">Page 3 →</a></li></ul><br style=\"clear:both;\">"));
  // At either end only one button remains: the list opens directly with a right-aligned item on
  // page 1 and a left-aligned one on page 8.
  EXPECT_TRUE(Bar(1).contains("<ul class=\"mpnav-prevnext-btns\"><li class=\"ta-right\">"));
  EXPECT_TRUE(Bar(8).contains("<ul class=\"mpnav-prevnext-btns\"><li class=\"ta-left\">"));
  // Right-to-left sites swap the arrow characters, while the arrow still precedes the previous
  // title and follows the next one.
  FSite->FML_IsRTL = true;
  EXPECT_TRUE(Bar(2).contains("\">→ Consulting</a>"));
  EXPECT_TRUE(Bar(2).contains("\">Page 3 ←</a>"));
}

TEST_F(ArticleNavTest, Combo) {
  AddPages(2);
  FPages.at(2)->SetUnderConstruction(true);
  Pass("publish");
  Messages();
  const QString bar = Bar(2);
  EXPECT_TRUE(bar.startsWith("<!--NOPDF--><div id=\"mpnav-top\"><form class=\"form-horizontal\"><div class=\"control-group\">"
                             "<label class=\"control-label\" for=\"mpnav-combo\">"));
  EXPECT_TRUE(bar.contains("onchange=\"document.location=this.value\">"));
  // A published option carries the page's file name as its value, which the onchange script loads
  // directly; the design bar below carries the uid instead.
  EXPECT_TRUE(bar.contains("<option id=\"mpnav-Member01-title\" value=\"" + FN(1) + "\">Consulting</option>"));
  EXPECT_TRUE(bar.contains("value=\"" + FN(2) + "\" selected>Page 2</option>"));
  EXPECT_FALSE(bar.contains("Page 3")) << "under construction";
  EXPECT_TRUE(bar.endsWith("</select></div></div></form></div><!--/NOPDF-->"));
  {
    // A build reads the article's pages from its memo of the topics: the same bar.
    TZvTopicsMemo memo(*FSite);
    // The memo lives only to the end of this block, so the design checks run without it.
    EXPECT_EQ(Bar(2), bar);
  }
  // Design pages list every page by uid and follow the link through the program.
  Pass("design");
  Messages();
  const QString design = Bar(2);
  // The same page 3 that the published bar left out.
  EXPECT_TRUE(design.contains("Page 3"));
  EXPECT_TRUE(design.contains("value=\"Member01\""));
  EXPECT_TRUE(design.contains("onchange=\"appmsg('ckeditorcmd:followlink=TOPIC_UID_'+this.value)\""));
  // An empty label leaves the label part out; editable pages get the toolbar on the form.
  FGroup->XMLData()->WriteString("general.navlabel", "");
  TopicEditingActive = true;
  const QString editable = Bar(2);
  EXPECT_TRUE(editable.contains("<form class=\"form-horizontal lve-editable\"><div class=\"lve-toolbar\">"));
  EXPECT_FALSE(editable.contains("control-group"));
  // The hook gives the same bar.
  EXPECT_EQ(GetTopicMultipageNavigationBar(*FPages.at(1), true, ""), editable);
}

} // namespace

} // namespace test_uzvArticleNav
