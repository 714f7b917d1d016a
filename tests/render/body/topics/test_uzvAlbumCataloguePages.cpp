/*
 * Builds index and item pages of the sample catalogue and album and checks what reaches the merge
 * step. A test first edits the topic's settings and items, then makes a context for a page number
 * or an item and hands it to BuildAlbumCataloguePage. The result is read from FMerge and, for
 * scripts, from FSite. A new context is made after each change of settings. Node parses or runs
 * the viewer scripts, so those checks cover what the code does and not just its text.
 */
#include "uzvAlbumCataloguePages.h"
#include "uzvPageNames.h"
#include "zvTopicBodyTestSupport.h"

namespace test_uzvAlbumCataloguePages {

using zvtest::TopicBodyTest;

class AlbumCatalogTest : public TopicBodyTest {
protected:
  TZvTopic* Shop() { return Topic("Catal001"); }
  TZvTopic* Gallery() { return Topic("Album001"); }
  // Only adds items, so a shop that already has more enabled ones is left as it is. The count is
  // read again in each round, and Item_Add has to raise it for the loop to end.
  void Items(int total) {
    while (Shop()->Item_GetEnabledItems().size() < total)
      Shop()->Item_Add(false, QStringLiteral("Item %1").arg(Shop()->Item_GetEnabledItems().size() + 1), "Text", "3");
  }
  QString IndexFN(const QString& uid, int n) {
    return FSite->DirOutput() + GetPageFN(*FSite, TZvTopicRef::Of(Topic(uid)), TZvItemRef::IndexPage(n));
  }
  // Only the album's first n items stay enabled.
  void EnabledAlbumItems(int n) {
    // Goes through all items, not just the enabled ones, so an item disabled earlier is switched
    // on again if it is among the first n.
    const TXMLTags all = Gallery()->Item_GetAllItems();
    for (int i = 0; i < all.size(); ++i) all[i]->SetAttr("enabled", i < n ? "yes" : "no");
  }
};

const QString kRow = "<div class=\"row-fluid\"><ul class=\"thumbnails\">";

TEST_F(AlbumCatalogTest, CatalogueIndexRows) {
  Pass("publish");
  Items(10);
  FSite->FML_LC_SiteUsr = "Article: page index label=Page {N} of {MAX}\r\n";
  Shop()->XMLData()->WriteInteger("general.cellperpage", 6);
  Shop()->XMLData()->WriteInteger("general.columns", 3);
  // The expected label starts from the same localized text, with {N} and {MAX} filled in for page
  // 2 of 2.
  QString label = FSite->_LC("Article: page index label");
  label.replace("{N}", "2").replace("{MAX}", "2");

  auto first = Context("Catal001", 1);
  ASSERT_TRUE(BuildAlbumCataloguePage(*first));
  EXPECT_EQ(FMerge.Count, 1);
  EXPECT_EQ(first->IndexPageCount, 2);
  // Ten items at six a page make two pages. Three columns in a grid of twelve give span4, and six
  // cards fill two rows.
  EXPECT_EQ(FMerge.Body.count("<li class=\"span4\">"), 6);
  EXPECT_EQ(FMerge.Body.count(kRow), 2) << "items 1 to 6 in two rows";
  EXPECT_EQ(FMerge.FileName, IndexFN("Catal001", 1));
  EXPECT_EQ(FMerge.ExtraHead, "<!--extras+ai-->");
  // This check has to stop the test on failure: an empty string is found at every position, so the
  // count below would mean nothing.
  ASSERT_FALSE(first->PaginationHtml.isEmpty());
  EXPECT_EQ(FMerge.Body.count(first->PaginationHtml), 2) << "above and below the cards";

  auto second = Context("Catal001", 2);
  ASSERT_TRUE(BuildAlbumCataloguePage(*second));
  EXPECT_EQ(FMerge.Body.count("<li class=\"span4\">"), 4);
  EXPECT_TRUE(FMerge.Body.contains(kRow + "</ul></div>" + kRow + "<li class=\"span4\">")) << "opens with an empty row";
  EXPECT_EQ(FMerge.ItemTitle, Shop()->GetMETATitle() + " - " + label);
  EXPECT_EQ(FMerge.FileName, IndexFN("Catal001", 2));

  // A page past the last one has no cards.
  auto third = Context("Catal001", 3);
  ASSERT_TRUE(BuildAlbumCataloguePage(*third));
  EXPECT_FALSE(FMerge.Body.contains("<li class=\"span"));

  // No page size: one page with every item, no pagination, no page label.
  Shop()->XMLData()->WriteInteger("general.cellperpage", 0);
  auto all = Context("Catal001", 1);
  ASSERT_TRUE(BuildAlbumCataloguePage(*all));
  EXPECT_EQ(all->IndexPageCount, 1);
  EXPECT_EQ(FMerge.Body.count("<li class=\"span4\">"), 10);
  EXPECT_TRUE(all->PaginationHtml.isEmpty());
  EXPECT_FALSE(FMerge.Body.contains("<br><"));
  EXPECT_EQ(FMerge.ItemTitle, QString());

  // Column counts: 5 is 4, 0 is one column.
  const struct {
    int stored;
    const char* span;
  } columns[] = {{5, "span3"}, {0, "span12"}, {-2, "span12"}, {1, "span12"}};
  // The span is 12 divided by the columns: 4 gives span3 and 1 gives span12. The page size is
  // still 0 here, so each round shows all ten items on one page.
  for (const auto& c : columns) {
    Shop()->XMLData()->WriteInteger("general.columns", c.stored);
    auto ctx = Context("Catal001", 1);
    ASSERT_TRUE(BuildAlbumCataloguePage(*ctx));
    EXPECT_EQ(FMerge.Body.count(QStringLiteral("<li class=\"%1\">").arg(c.span)), 10) << c.stored;
  }
}

TEST_F(AlbumCatalogTest, CatalogueItemPage) {
  Pass("publish");
  TXMLTag* item = Shop()->Item_GetEnabledItems().at(0);
  TXMLTag* bv = Shop()->Item_GetFirstBrickVal(item);
  // The tags have to be gone from the description made out of this text. Double quotes in the
  // title and the summary are expected to come out as single ones.
  bv->WriteString("text", "<p>The real text</p>");
  item->WriteString("shopinfo.summary", "lorem ipsum dolor sit amet");
  bv->WriteString("title", "Blue \"mug\"");
  auto ctx = Context("Catal001", 0, item);
  ASSERT_TRUE(BuildAlbumCataloguePage(*ctx));
  EXPECT_EQ(FMerge.ItemDescription, "The real text") << "a sample summary gives way to the text";
  EXPECT_EQ(FMerge.ItemTitle, "Blue 'mug'");
  EXPECT_EQ(FMerge.FileName, FSite->DirOutput() + GetPageFN(*FSite, TZvTopicRef::Of(Shop()), TZvItemRef::Of(item)));
  item->WriteString("shopinfo.summary", "Our \"best\" mug");
  ctx = Context("Catal001", 0, item);
  ASSERT_TRUE(BuildAlbumCataloguePage(*ctx));
  EXPECT_EQ(FMerge.ItemDescription, "Our 'best' mug");

  FSite->SetThumbOnlyCatalogs(true);
  ctx = Context("Catal001", 0, item);
  // The builder turns the item page down: it returns false and merges nothing.
  EXPECT_FALSE(BuildAlbumCataloguePage(*ctx));
  EXPECT_EQ(FMerge.Count, 0);
}

TEST_F(AlbumCatalogTest, AlbumItemNavigation) {
  EnabledAlbumItems(1);
  TXMLTag* item = Gallery()->Item_GetEnabledItems().at(0);
  SetPictures("Album001", Gallery()->Item_GetFirstBrickVal(item), {AddPicture("one.jpg", 800, 600)});
  Pass("publish");
  // One item: the arrows stay, with empty addresses; the keys reload the page.
  auto ctx = Context("Album001", 0, item);
  ASSERT_TRUE(BuildAlbumCataloguePage(*ctx));
  EXPECT_TRUE(FMerge.Body.contains("href=\"\" rel=\"prev\"><i class=\"fa fa-chevron-left fa-3x\"></i></a>"));
  EXPECT_TRUE(FMerge.Body.contains("href=\"\" rel=\"next\"><i class=\"fa fa-chevron-right fa-3x\"></i></a>"));
  // Key codes 37 and 39 are the left and right arrow keys.
  EXPECT_TRUE(FSite->FGP_DocReadyJs().contains(
      "$(\"body\").keydown(function(e){if(e.keyCode==37)document.location.href=\"\";else if(e.keyCode==39)"
      "document.location.href=\"\";});"));
  // The picture leads to the viewer of the index page.
  Gallery()->XMLData()->WriteString("general.albummode", "photoswipe");
  ctx = Context("Album001", 0, item);
  ASSERT_TRUE(BuildAlbumCataloguePage(*ctx));
  EXPECT_TRUE(FMerge.Body.contains("onclick=\"document.location.href='" +
                                   GetPageFN(*FSite, TZvTopicRef::Of(Gallery()), TZvItemRef::IndexPage(1)) +
                                   "?gid=1&amp;pid=1';\""))
      << FMerge.Body.toStdString();
  EXPECT_FALSE(FMerge.Body.contains("%%PSCODE%%"));
  // A PDF export has neither arrows nor keys.
  PdfExportActive = true;
  ctx = Context("Album001", 0, item);
  ASSERT_TRUE(BuildAlbumCataloguePage(*ctx));
  EXPECT_FALSE(FMerge.Body.contains("album_nav_btn"));
  EXPECT_FALSE(FSite->FGP_DocReadyJs().contains("keydown"));
}

TEST_F(AlbumCatalogTest, AlbumIndexViewerItems) {
  EnabledAlbumItems(2);
  const TXMLTags items = Gallery()->Item_GetEnabledItems();
  SetPictures("Album001", Gallery()->Item_GetFirstBrickVal(items[0]), {AddPicture("wide.jpg", 2000, 1000)});
  SetPictures("Album001", Gallery()->Item_GetFirstBrickVal(items[1]), {AddPicture("tall.jpg", 600, 900)});
  // Quotes and line breaks would end or break a script string if they were copied into it
  // unescaped.
  Gallery()->Item_GetFirstBrickVal(items[1])->WriteString("text", "Line \"one\"\r\nand two");
  Pass("publish");
  auto ctx = Context("Album001", 1);
  ASSERT_TRUE(BuildAlbumCataloguePage(*ctx));
  EXPECT_EQ(FMerge.ItemTitle, Gallery()->GetMETATitle());
  EXPECT_TRUE(FMerge.Body.contains("<div class=pswp tabindex=-1"));
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "initPS();");
  const QString code = FSite->FGP_DocCodeJs();
  ASSERT_TRUE(code.startsWith("function initPS(){psItems=["));
  // The whole page code is valid script.
  const QString file = WriteFile("code.js", code.toUtf8());
  // With --check node parses the code without running it, so neither the viewer nor jQuery has to
  // be present.
  zvtest::ToolOutput("node", {"--check", file});
  // The item list as the browser sees it.
  const int from = int(code.indexOf('[')), to = int(code.indexOf("];$(\".gallery-idx"));
  ASSERT_GT(to, from);
  const QString out = Node("const a=" + code.mid(from, to - from + 1) +
                           ";console.log(JSON.stringify(a.map(e=>[e.w,e.h,e.src.includes('/sq_icon/')||e.src.includes('/small/'),"
                           "e.href,e.title||''])))");
  const QString href0 = GetPageFN(*FSite, TZvTopicRef::Of(Gallery()), TZvItemRef::Of(items[0]));
  const QString href1 = GetPageFN(*FSite, TZvTopicRef::Of(Gallery()), TZvItemRef::Of(items[1]));
  // The 2000 by 1000 picture is offered at 1600 by 800, while the 600 by 900 one keeps its size.
  // The false says that neither source is an icon or small variant. The line break in the second
  // text becomes a space in the title.
  EXPECT_EQ(out, "[[1600,800,false,\"" + href0 + "\",\"<b>Sunset over sea</b>\"],[600,900,false,\"" + href1 +
                     "\",\"Line \\\"one\\\" and two\"]]")
      << out.toStdString();
}

TEST_F(AlbumCatalogTest, ViewerPicksTheFolderThatFits) {
  // The resolution script against a stand-in viewer: a wide picture in an 800 pixel wide
  // viewport takes the 1024 pixel "large" variant; a small one keeps its own.
  const QString script =
      "var window={devicePixelRatio:1};var h={};var t={listen:function(n,f){h[n]=f;},viewportSize:{x:800},invalidateCurrItems:function(){}};" +
      PhotoSwipeResolutionScript(false) +
      "h.beforeResize();var r={src:'a/xlarge/p.jpg',w:2000,h:1000};h.gettingData(0,r);"
      "var s={src:'a/xlarge/q.jpg',w:400,h:300};h.gettingData(1,s);"
      "var p={src:'a/xlarge/r.jpg',w:1000,h:2000};h.gettingData(2,p);"
      "console.log(JSON.stringify([r.src,r.w,r.h,s.src,s.w,p.src,p.w,p.h]));";
  // The height follows the width: 1000 * 1024 / 2000 = 512. The tall picture stays in the xlarge
  // folder, but its size goes from 1000 by 2000 down to 800 by 1600.
  EXPECT_EQ(Node(script), "[\"a/large/p.jpg\",1024,512,\"a/xlarge/q.jpg\",400,\"a/xlarge/r.jpg\",800,1600]");
}

} // namespace test_uzvAlbumCataloguePages
