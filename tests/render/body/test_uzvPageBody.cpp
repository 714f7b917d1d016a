// The page body: paragraphs on the 12-column grid and in tabs, the tab navigation in design
// editing and PDF export, the side panel on either side, the table of contents, related
// products and the collapse of empty rows.
#include "zvBodyTestSupport.h"

#include <QtCore/QRegularExpression>

#include "uzvDesignMarkup.h"
#include "uzvPageBody.h"
#include "uzvPageContext.h"

namespace test_uzvPageBody {

using zvtest::BodyTest;
using zvtest::TestPara;

const QString kRow = "<div class=\"zvpara-row row-fluid\">";

class PageBodyTest : public BodyTest {
protected:
  // Places the paragraphs one after the other as the body does, with a stand-in HTML for
  // each ("<p class=\"x\">uid</p>"), and closes an open tab group.
  QString Place(TZvPageContext& c, const QStringList& uids) {
    c.BodyText = kRow;
    for (const QString& uid : uids)
      c.BodyText += WrapBrick(c, Para("About001", uid.toLatin1().constData()), "<p class=\"x\">" + uid + "</p>");
    return c.BodyText;
  }
  // The texts between the tab markers of the body: the tab-navigation items in order.
  static QStringList NavItems(const QString& body) {
    QStringList items;
    static const QRegularExpression li("<li[^>]*>.*?</li>", QRegularExpression::DotMatchesEverythingOption);
    for (auto it = li.globalMatch(body); it.hasNext();) items << it.next().captured(0);
    return items;
  }
};

TEST_F(PageBodyTest, GridRowsAndTabGroups) {
  const struct {
    const char* name;
    std::initializer_list<TestPara> paras;
    const char* body;
  } cases[] = {
      {"6+6 then 4",
       {{"P1", 6}, {"P2", 6}, {"P3", 4}},
       "R<p class=\"span6 x\">P1</p><p class=\"span6 x\">P2</p></div>R<p class=\"span4 x\">P3</p>"},
      {"an offset that overflows the row",
       {{"P1", 8}, {"P2", 4, 2}},
       "R<p class=\"span8 x\">P1</p></div>R<p class=\"span4 offset2 x\">P2</p>"},
      {"no width stored is the whole row",
       {{"P1"}, {"P2", 3, 1}},
       "R<p class=\"span12 x\">P1</p></div>R<p class=\"span3 offset1 x\">P2</p>"},
      {"tab, tab, grid",
       {{"P1", 0, 0, true}, {"P2", 0, 0, true}, {"P3", 6}},
       "R</div><div class=\"row-fluid\"><ul class=\"nav nav-tabs\"><li class=\"active\"><a href=\"#tab1-0\" "
       "data-toggle=\"tab\" id=\"tabtitletab1-0\">P1</a></li><li><a href=\"#tab1-1\" data-toggle=\"tab\" "
       "id=\"tabtitletab1-1\">P2</a></li></ul><div class=\"tab-content\"><div class=\"tab-pane active\" id=\"tab1-0\">"
       "<p class=\"x\">P1</p></div><div class=\"tab-pane\" id=\"tab1-1\"><p class=\"x\">P2</p></div></div></div>R"
       "</div>R<p class=\"span6 x\">P3</p>"},
      {"a later tab opens group 2",
       {{"P1", 0, 0, true}, {"P2", 12}, {"P3", 0, 0, true}},
       "R</div><div class=\"row-fluid\"><ul class=\"nav nav-tabs\"><li class=\"active\"><a href=\"#tab1-0\" "
       "data-toggle=\"tab\" id=\"tabtitletab1-0\">P1</a></li></ul><div class=\"tab-content\"><div class=\"tab-pane "
       "active\" id=\"tab1-0\"><p class=\"x\">P1</p></div></div></div>R</div>R<p class=\"span12 x\">P2</p></div><div "
       "class=\"row-fluid\"><!--TAB-NAV--><div class=\"tab-content\"><div class=\"tab-pane active\" id=\"tab2-0\">"
       "<p class=\"x\">P3</p></div>"},
  };
  Pass("preview");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageWith(c.paras);
    auto ctx = Context("About001");
    QStringList uids;
    for (const TestPara& p : c.paras) uids << p.uid;
    QString body = Place(*ctx, uids);
    body.replace(kRow, "R");
    EXPECT_EQ(body, QString(c.body));
  }
  // The group still open at the end: its navigation waits in the context.
  auto ctx = Context("About001");
  Place(*ctx, {"P1", "P2", "P3"});
  EXPECT_TRUE(ctx->InTab);
  EXPECT_EQ(ctx->TabGroup, 2);
  EXPECT_EQ(ctx->TabText, "<ul class=\"nav nav-tabs\"><li class=\"active\"><a href=\"#tab2-0\" data-toggle=\"tab\" "
                          "id=\"tabtitletab2-0\">P3</a></li>");
}

TEST_F(PageBodyTest, TabNavigationInDesignEditingAndPanesInPdfExport) {
  PageWith({{"P1", 0, 0, true}, {"P2", 0, 0, true, false, "Second <b>tab</b> here"}, {"P3"}});
  // Design pages without the content editor: the plain navigation.
  Pass("design");
  auto plain = Context("About001");
  QStringList items = NavItems(Place(*plain, {"P1", "P2", "P3"}));
  ASSERT_EQ(items.size(), 2);
  EXPECT_TRUE(items[0].startsWith("<li class=\"active\"><a href=\"#tab1-0\" data-toggle=\"tab\" id=\"tabtitletab1-0\">"));
  EXPECT_TRUE(items[1].startsWith("<li><a href=\"#tab1-1\"")) << items[1].toStdString();
  EXPECT_TRUE(items[1].endsWith(">Second tab here</a></li>")) << items[1].toStdString();

  // Design editing: every tab editable, the first one also active, each with its toolbar.
  TopicEditingActive = true;
  auto editing = Context("About001");
  items = NavItems(Place(*editing, {"P1", "P2", "P3"}));
  ASSERT_EQ(items.size(), 2);
  const QString ref = BrickRef(*FSite, Para("About001", "P2"));
  EXPECT_TRUE(items[0].startsWith("<li class=\"active lve-editable\" style=\"position:relative;\"><div class=\"lve-toolbar\""));
  EXPECT_TRUE(items[1].startsWith("<li class=\"lve-editable\" style=\"position:relative;\"><div class=\"lve-toolbar\""));
  EXPECT_TRUE(items[1].contains("onclick=\"appmsg('edit_tab_title:" + ref + ",tabtitletab1-1')\">"));
  EXPECT_TRUE(items[1].contains("<a href=\"#tab1-1\" data-toggle=\"tab\" id=\"tabtitletab1-1\" onclick=\"appmsg('focus_brick:" +
                                ref + "')\">Second tab here</a></li>"));

  // A PDF export prints every tab.
  TopicEditingActive = false;
  Pass("preview");
  auto normal = Context("About001");
  EXPECT_EQ(Place(*normal, {"P1", "P2"}).count("class=\"tab-pane active\""), 1);
  PdfExportActive = true;
  auto pdf = Context("About001");
  EXPECT_EQ(Place(*pdf, {"P1", "P2"}).count("class=\"tab-pane active\""), 2);
}

TEST_F(PageBodyTest, SidePanelOnEitherSideWithTheThemesWidth) {
  TXMLTag* item = PageWith({{"P1"}, {"S1", 0, 0, false, true}});
  Pass("preview");
  FTheme.SidebarWidth = 4;
  FTheme.SidebarRight = true;
  auto right = Context("About001");
  const QString r = BuildPageBody(*right, item);
  const qsizetype contentR = r.indexOf("<div id=\"top-content\" class=\"span8\">");
  const qsizetype panelR = r.indexOf("<div id=\"top-sb\" class=\"span4\">");
  ASSERT_GE(contentR, 0) << r.toStdString();
  EXPECT_GT(panelR, contentR);
  EXPECT_GT(r.indexOf("Text of S1", panelR), panelR);
  EXPECT_LT(r.indexOf("Text of P1"), panelR);

  FTheme.SidebarRight = false;
  FTheme.SidebarWidth = 3;
  auto left = Context("About001");
  const QString l = BuildPageBody(*left, item);
  EXPECT_TRUE(l.startsWith("<div id=\"top-sb\" class=\"span3\">")) << l.left(80).toStdString();
  const qsizetype contentL = l.indexOf("<div id=\"top-content\" class=\"span9\">");
  ASSERT_GT(contentL, 0);
  EXPECT_LT(l.indexOf("Text of S1"), contentL);
  EXPECT_GT(l.indexOf("Text of P1"), contentL);
  EXPECT_EQ(left->PanelText.count("Text of S1"), 1);

  // Without panel paragraphs a page takes the whole width on both sides.
  TXMLTag* single = PageWith({{"P1"}});
  for (bool side : {true, false}) {
    FTheme.SidebarRight = side;
    auto c = Context("About001");
    const QString s = BuildPageBody(*c, single);
    EXPECT_TRUE(s.startsWith("<div id=\"top-content\" class=\"span12\">")) << side;
    EXPECT_FALSE(s.contains("top-sb"));
  }
}

TEST_F(PageBodyTest, TableOfContents) {
  TZvTopic* topic = Topic("About001");
  topic->XMLData()->WriteBool("general.toc", true);
  topic->SetAuthorName("Ann Author");
  topic->SetUseAuthor(true);
  Pass("preview");

  // One paragraph: no table, the author banner still before the paragraph.
  TXMLTag* one = PageWith({{"P1"}});
  auto c1 = Context("About001");
  const QString b1 = BuildPageBody(*c1, one);
  EXPECT_FALSE(c1->UseToc);
  EXPECT_FALSE(b1.contains("<ul>"));
  ASSERT_GE(b1.indexOf("Ann Author"), 0);
  EXPECT_LT(b1.indexOf("Ann Author"), b1.indexOf("Text of P1"));

  // Several: one entry per titled body paragraph outside tabs and the panel, each opening its
  // paragraph; the title as text.
  TXMLTag* many = PageWith({{"P1", 0, 0, false, false, "First &amp; <i>best</i> one"},
                            {"P2", 6, 0, false, false, ""},
                            {"P3", 6},
                            {"S1", 0, 0, false, true},
                            {"T1", 0, 0, true}});
  Para("About001", "P3")->WriteString("anchor", "third");
  Para("About001", "T1")->WriteBool("design.tab.istab", true);
  auto c2 = Context("About001");
  const QString b2 = BuildPageBody(*c2, many);
  EXPECT_TRUE(c2->UseToc);
  const QString onclick = "onclick=\"showParag(this.href.split('#')[1]);\"";
  EXPECT_EQ(c2->TocText.mid(c2->TocText.indexOf("<div class=\"zv-para\" style=\"margin-top:4px\">")),
            "<div class=\"zv-para\" style=\"margin-top:4px\"><ul><li><a href=\"#P1\" " + onclick +
                " >First &amp; best one</a></li><li><a href=\"#third\" " + onclick + " >P3</a></li></ul></div>");
  EXPECT_LT(b2.indexOf("Ann Author"), b2.indexOf("<ul><li><a href=\"#P1\""));
  EXPECT_LT(b2.indexOf("<ul><li><a href=\"#P1\""), b2.indexOf("Text of P1"));
}

TEST_F(PageBodyTest, EmptyRowsCollapseOutsideDesignPages) {
  // Three paragraphs that are not generated leave empty rows behind them.
  TXMLTag* item = PageWith({{"H1"}, {"H2"}, {"H3"}, {"P1", 6}});
  for (const char* uid : {"H1", "H2", "H3"}) Para("About001", uid)->WriteString("generatedmode", "notgenerated");
  const QString empty = kRow + "</div>";
  Pass("preview");
  auto c = Context("About001");
  const QString body = BuildPageBody(*c, item);
  EXPECT_FALSE(body.contains(empty + empty));
  EXPECT_TRUE(body.contains(empty + kRow + "<div id=\"P1\" class=\"span6 zv-para")) << body.toStdString();
}

class RelatedProductsTest : public PageBodyTest {
protected:
  // Catal001 with a product and the related ones, their uids "3...0k".
  QList<TXMLTag*> Products(int n) {
    TZvTopic* shop = Topic("Catal001");
    // Products are found in catalogues with a cart.
    shop->XMLData()->WriteBool("general.useprice", true);
    shop->XMLData()->WriteBool("general.usecart", true);
    ClearItems(shop);
    QList<TXMLTag*> items;
    for (int k = 0; k <= n; ++k)
      items << AddItem(shop, QString("3000000000000000000000000000000%1").arg(k), QString("Product %1").arg(k));
    QStringList ids;
    for (int k = 1; k <= n; ++k) ids << shop->ShopItem_GetPUID(items[k]);
    // The product's id in other letter case, an id that names nothing, and empty parts.
    FSite->XMLData()->WriteString("site.shopcart.relproducts.relations",
                                  "OTHER=X\r\n" + shop->ShopItem_GetPUID(items[0]).toLower() + "=" + ids.join("/") +
                                      "/NOSUCH//\r\n");
    return items;
  }
  // The product numbers of the related cards in page order, with "h" for hidden cards.
  static QStringList Cards(const QString& body) {
    QStringList cards;
    static const QRegularExpression card("<div class=\"suggProd (span\\d+)\"( style=\"display:none\")?>.*?Product (\\d)",
                                         QRegularExpression::DotMatchesEverythingOption);
    for (auto it = card.globalMatch(body); it.hasNext();) {
      const auto m = it.next();
      cards << m.captured(1) + ":" + m.captured(3) + (m.captured(2).isEmpty() ? "" : "h");
    }
    return cards;
  }
  QString Body(TXMLTag* item) {
    auto c = Context("Catal001");
    c->EnabledItems = Topic("Catal001")->Item_GetEnabledItems();
    c->EnabledItemCount = c->EnabledItems.size();
    c->CurrentItemIndex = 0;
    return BuildPageBody(*c, item);
  }
};

TEST_F(RelatedProductsTest, TwoCardsInReverseOrder) {
  Pass("preview");
  const QList<TXMLTag*> items = Products(2);
  const QString body = Body(items[0]);
  EXPECT_EQ(Cards(body), (QStringList{"span6:2", "span6:1"}));
  EXPECT_TRUE(body.contains("<h2>Related products</h2>"));
  EXPECT_FALSE(FSite->FGP_DocReadyJs().contains("shuffleSP();"));
  // Inside the content area, before the item pagination.
  EXPECT_LT(body.indexOf("suggProd"), body.indexOf("<br><div class=\"row-fluid\"><div class=\"span4\">"));
  // A product without relations has none.
  EXPECT_EQ(Cards(Body(items[1])), QStringList());
}

TEST_F(RelatedProductsTest, FiveCardsShuffledUnderAFixedSeed) {
  Pass("preview");
  FSite->XMLData()->WriteString("site.shopcart.relproducts.titlestyle", "h3");
  const QList<TXMLTag*> items = Products(5);
  SeedZvRandom(7);
  const QString body = Body(items[0]);
  // The stored order 1..5 reversed to 5 4 3 2 1, then swapped from the last position down
  // with the random numbers 2, 1, 0, 0 that seed 7 gives.
  EXPECT_EQ(Cards(body), (QStringList{"span4:2", "span4:1", "span4:5", "span4:4h", "span4:3h"}));
  EXPECT_TRUE(body.contains("<h3>Related products</h3>"));
  EXPECT_TRUE(FSite->FGP_DocCodeJs().startsWith("function shuffleSP(){"));
  EXPECT_TRUE(FSite->FGP_DocReadyJs().contains("shuffleSP();"));
}

} // namespace test_uzvPageBody
