// The percentage bars object: bars per pass, missing and large values, fonts and colours.
#include "../zvObjectTestSupport.h"

#include "uzvPercentBars.h"

namespace test_uzvPercentBars {

using zvtest::Golden;
using zvtest::ObjectTest;

namespace {

// BarsPara stores one ordinary bar, one without a value and one above 100 with its own colour;
// Bars renders them and passes on the width on request. The fixture leaves font, rounding and text
// colour unset, so a test that wants them changed writes them itself.
class PercentBarsTest : public ObjectTest {
protected:
  // Bars "Design" 80, "Code" without value and "Tests" 120 in red.
  TXMLTag* BarsPara() {
    TXMLTag* bv = NewPara();
    bv->FindTag("percentbars", true)->SetAttr("used", "yes");
    TXMLTag* list = bv->FindTag("percentbars.percentages", true);
    TXMLTag* a = list->AddChild("percentage");
    a->WriteString("label", "Design & <layout>");
    a->WriteString("value", "80");
    // Neither value nor color is written, so this bar shows the defaults.
    list->AddChild("percentage")->WriteString("label", "Code");
    TXMLTag* c = list->AddChild("percentage");
    c->WriteString("label", "Tests");
    c->WriteString("value", "120");
    c->WriteString("color", "#f00");
    return bv;
  }
  QString Bars(TXMLTag* bv, QString* objW = nullptr) {
    QString w;
    const QString html = BrickVal_GeneratePercentage(*Topic("Parags01"), bv, w);
    if (objW) *objW = w;
    return html;
  }
};

} // namespace

TEST_F(PercentBarsTest, GoldenBarsPerPass) {
  const struct {
    const char* pass;
    bool theme;
  } passes[] = {{"publish", false}, {"design", false}, {"design", true}};
  for (const auto& p : passes) {
    EditPass(p.pass, true, p.theme);
    FCount = 0;
    QString objW;
    // The number after edit_pct: is replaced by #, so the golden files do not depend on it.
    const QString actual = zvtest::WithoutBrickRefs(Bars(BarsPara(), &objW)).replace(QRegularExpression("edit_pct:[0-9]+"), "edit_pct:#") +
                           "\n-- objW " + objW + "\n";
    // The names are bars-publish, bars-design and bars-design-theme; the theme flag is the third
    // argument of EditPass.
    const QString name = QString("widgets/bars-%1%2.html").arg(p.pass, p.theme ? "-theme" : "");
    EXPECT_EQ(actual, Golden(name, actual)) << name.toStdString();
  }
}

TEST_F(PercentBarsTest, ValuesFontAndNoBars) {
  EditPass("publish", false);
  TXMLTag* bv = BarsPara();
  const QString html = Bars(bv);
  // Without value the bar is full; above 100 it is not clamped.
  EXPECT_TRUE(html.contains("width:100%\">100%</div>"));
  EXPECT_TRUE(html.contains("background-color:#f00;"));
  EXPECT_TRUE(html.contains("width:120%\">120%</div>"));
  // An empty font size leaves font-size out of the style altogether instead of falling back to a
  // default.
  bv->WriteString("percentbars.fontsize", "");
  bv->WriteBool("percentbars.rounded", false);
  bv->WriteBool("percentbars.darktext", true);
  const QString plain = Bars(bv);
  EXPECT_FALSE(plain.contains("font-size"));
  EXPECT_FALSE(plain.contains("border-radius"));
  // After the three changes the bar holds only a nonbreaking space instead of its percentage, yet
  // keeps its colour rule and the width of 120%.
  EXPECT_TRUE(plain.contains("color:#000;width:120%\">&nbsp;</div>"));
  QString objW;
  // This paragraph has no percentbars tag at all: an empty div comes out, and the width is still
  // reported, as 460px.
  TXMLTag* none = NewPara();
  EXPECT_EQ(Bars(none, &objW), "<div></div>");
  EXPECT_EQ(objW, "460px");
}

} // namespace test_uzvPercentBars
