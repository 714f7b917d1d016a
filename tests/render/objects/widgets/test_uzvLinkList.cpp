// The link-list object: each design with and without links, defaults and escaping.
#include "../zvObjectTestSupport.h"

#include "uzvLinkList.h"
#include "uzvServiceLinks.h"

namespace test_uzvLinkList {

using zvtest::Golden;
using zvtest::ObjectTest;

namespace {

// ListPara builds a list of a given design and length, and Links renders it. Every rendering
// through Links also checks that the object reports no width of its own.
class LinkListTest : public ObjectTest {
protected:
  TXMLTag* ListPara(const QString& design, int links) {
    TXMLTag* bv = NewPara();
    bv->FindTag("multilinks", true)->SetAttr("used", "yes");
    bv->WriteString("multilinks.design", design);
    TXMLTag* list = bv->FindTag("multilinks.links", true);
    // Counting starts at 1 so that addresses and names read 1, 2 and so on. The second link gets a
    // name with an ampersand, a line break and angle brackets to exercise escaping.
    for (int i = 1; i <= links; ++i) {
      TXMLTag* link = list->AddChild("link");
      link->WriteString("url", QString("https://example.com/%1").arg(i));
      link->WriteString("name", i == 2 ? "A & B\r\n<second line>" : QString("Link %1").arg(i));
    }
    return bv;
  }
  QString Links(TXMLTag* bv) {
    // Starts with a text so that the check below proves the renderer emptied it, rather than left
    // it alone.
    QString objW = "unset";
    const QString html = BrickVal_GenerateMultiLinks(*Topic("Parags01"), bv, objW);
    EXPECT_TRUE(objW.isEmpty());
    return html;
  }
};

} // namespace

TEST_F(LinkListTest, GoldenDesignsWithAndWithoutLinks) {
  for (const char* pass : {"publish", "design"})
    for (const char* design : {"bullet", "number", "basic", "button", "other"})
      for (int links : {0, 2}) {
        EditPass(pass, true);
        FCount = 0;
        const QString html = Links(ListPara(design, links));
        // Without links every design gives an empty string, even the button, so there is no golden
        // file to compare. The 2 passes and 5 designs with links make 10 files.
        if (links == 0) {
          EXPECT_EQ(html, "") << design;
          continue;
        }
        const QString actual = html + "\n";
        const QString name = QString("widgets/links-%1-%2.html").arg(pass, design);
        EXPECT_EQ(actual, Golden(name, actual)) << name.toStdString();
      }
}

TEST_F(LinkListTest, DefaultsAndButtonCaption) {
  EditPass("publish", false);
  TXMLTag* bv = ListPara("button", 0);
  // One link without address or name: it is not skipped like an empty list, but filled with the
  // default home page and name.
  bv->FindTag("multilinks.links", true)->AddChild("link");
  // The stored type replaces the button's classes as a whole, and dropdown-toggle is added after
  // it.
  bv->WriteString("multilinks.button-type", "btn btn-large");
  EXPECT_EQ(Links(bv), QString("<div class=\"dropdown\"><button class=\"btn btn-large dropdown-toggle\" type=\"button\" "
                       "data-toggle=\"dropdown\">List of Links&nbsp;<span class=\"caret\"></span></button>"
                       "<ul class=\"dropdown-menu\" style=\"position:relative;float:none;\"><li><a href=\"" +
                           MakerHomePage() + "\">Zarvo</a></li></ul></div>"));
  bv->WriteString("multilinks.button-text", "Our <friends>");
  // The caption is escaped before the nonbreaking space and the caret are added, so those stay
  // markup.
  EXPECT_TRUE(Links(bv).contains(">Our &lt;friends&gt;&nbsp;<span"));
}

} // namespace test_uzvLinkList
