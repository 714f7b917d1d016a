// The price-plan object: price and text formatting, the choice and rewriting of price-box
// templates (names from page content included), and the boxes with their defaults, footers,
// buttons, classes and design edit buttons.
#include "../zvObjectTestSupport.h"

#include "sDVAnsi.h"
#include "uzvDesignMarkup.h"
#include "uzvFolders.h"
#include "uzvInternalRefs.h"
#include "uzvPlanPriceObject.h"
#include "uzvSVGIcons.h"
#include "uzvSampleContent.h"

namespace test_uzvPlanPriceObject {

using zvtest::ObjectTest;

namespace {

// Checks the price boxes from the smallest part up: first the text formatting, then finding a
// template file and rewriting its colour, and last the whole boxes built from both. Template names
// hold a style name, a colour and, when light text is wanted, the marker "(w)". Tests write small
// templates or copy shipped ones into the css folder before they ask for them. The generator keeps
// templates it has read in a cache shared by the tests, so the fixture clears it around each one.
// The name below is the template a paragraph gets when it names none.
const char* const kBasic = "pbx-Basic_428bca(w).css";

class PlanPriceTest : public ObjectTest {
protected:
  void SetUp() override {
    ObjectTest::SetUp();
    // Tests reuse template names with other contents, so nothing read by an earlier test may be
    // left. The folder must exist before a shipped file is copied, as QFile::copy does not make
    // it.
    ClearPlanPriceTemplateCache();
    QDir().mkpath(Css());
  }
  void TearDown() override {
    // Cleared before the base class takes its part down, in the reverse order of SetUp.
    ClearPlanPriceTemplateCache();
    ObjectTest::TearDown();
  }
  static QString Css() { return ScriptsDir() + "css/"; }
  // The shipped template of that name in the test's scripts folder.
  static void StageShipped(const QString& name) {
    // The copy fails when a file of that name is already there, so a test stages a template once
    // and not after writing its own under that name.
    ASSERT_TRUE(QFile::copy(zvtest::DataDir() + "/templates/scripts/css/" + name, Css() + name)) << name.toStdString();
  }
  static void WriteTemplate(const QString& name, const QByteArray& text) { zvtest::WriteBytes(Css() + name, text); }

  // The boxes are left without fields, which is what makes the generator fill in its sample texts.
  TXMLTag* PlanPara(int boxes) {
    TXMLTag* bv = NewPara();
    bv->FindTag("planprice", true)->SetAttr("used", "yes");
    TXMLTag* list = bv->FindTag("planprice.planprices", true);
    for (int i = 0; i < boxes; ++i) list->AddChild("planprice");
    return bv;
  }
  static TXMLTag* Box(TXMLTag* bv, int i) { return bv->FindTag("planprice.planprices")->FindTags("planprice").at(i); }
  QString Boxes(TXMLTag* bv) {
    // A start value the generator would not give, so that the empty width is known to be written
    // by it.
    QString objW = "unset";
    const QString html = BrickVal_GeneratePlanPrice(*Topic("Parags01"), bv, objW);
    EXPECT_TRUE(objW.isEmpty());
    return html;
  }
};

} // namespace

TEST_F(PlanPriceTest, FormatsPrices) {
  // The price is cut at its first space, and the rest, space included, goes into <u>. In the part
  // before it the first run of digits stays plain, and what stands before or after that run goes
  // into <i>. So "$18.69" gives "$", 18 and ".69", while "USD 9" has no digit before the space and
  // its 9 ends up in <u>.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"9.99€ / month", "9<i>.99€</i><u> / month</u>"},
      {"$18.69", "<i>$</i>18<i>.69</i>"},
      {"18", "18"},
      {"", ""},
      {"€", "<i>€</i>"},
      {"12 per year", "12<u> per year</u>"},
      {"$5 ", "<i>$</i>5<u> </u>"},
      {"USD 9", "<i>USD</i><u> 9</u>"},
      {"1.2.3", "1<i>.2.3</i>"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPlanPrice(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(PlanPriceTest, FormatsBoxTexts) {
  using K = TZvPlanPriceText;
  // The first line of a head or price stands bare and later lines get a span; in a list each line
  // gets one. Messages join their lines with <br> and drop a final line break. A blank line
  // becomes &nbsp; so that it keeps its height, and in "billed  yearly" the second space does too,
  // as HTML would merge the two.
  const struct {
    const char* in;
    K kind;
    const char* out;
  } cases[] = {
      {"", K::Head, ""},
      {"Pro\r\nBest <deal>\r\n \r\nx", K::Head, "Pro<span>Best &lt;deal&gt;</span><span>&nbsp;</span><span>x</span>"},
      {"9.99€ / month\r\nbilled  yearly", K::Price, "9<i>.99€</i><u> / month</u><span>billed &nbsp;yearly</span>"},
      {"a\r\n\r\nb", K::List, "<span>a</span><span>&nbsp;</span><span>b</span>"},
      {" ", K::List, "<span>&nbsp;</span>"},
      {"one\r\n \r\ntwo", K::Message, "one<br>&nbsp;<br>two"},
      {" ", K::Message, "&nbsp;"},
      {"a\nb\n", K::Message, "a<br>b"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPlanPriceText(QString::fromUtf8(c.in), c.kind), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(PlanPriceTest, RewritesTheTemplateForAColour) {
  // The rule of the example, byte for byte.
  WriteTemplate("pbx-Test_428bca(w).css", ".pbx .pbx-head{background:#428bca}");
  // Two things change: the class gets the new colour as a suffix, and the template's own colour,
  // known from its file name, is swapped in the rules. The colour is used in lower case, and
  // without "#" in the class.
  EXPECT_EQ(GetPlanPriceTemplateCss("pbx-Test_428bca(w).css", "#FF0000"), ".pbx-ff0000 .pbx-head{background:#ff0000}");
  // Every class form; the template's own colour when none is given; a style name resolved.
  WriteTemplate("pbx-Forms_00aa00.css",
                "/* c */\n.pbx{color:#00aa00}\n.pbx:hover{x:1}\n.pbx>ul{x:2}\n.pbx-selected{x:3}\n"
                ".pbx-white .a{x:4}\n.pbx-black .b{x:5}\n");
  // An empty colour means the one in the file name. The child selector ".pbx>ul" comes out as
  // ".pbx-00aa00 ul", with a space in place of the ">".
  const QString own = GetPlanPriceTemplateCss("pbx-Forms_00aa00.css", "");
  EXPECT_FALSE(own.contains("/*"));
  for (const char* part : {".pbx-00aa00{color:#00aa00}", ".pbx-00aa00:hover{x:1}", ".pbx-00aa00 ul{x:2}",
                           ".pbx-00aa00-selected{x:3}", ".pbx-00aa00-white .a{x:4}", ".pbx-00aa00-black .b{x:5}"})
    EXPECT_TRUE(own.contains(part)) << part << "\n" << own.toStdString();
  // A style name and a full file name must lead to the same result, and neither the "#" nor the
  // case of the colour may matter.
  EXPECT_EQ(GetPlanPriceTemplateCss("Forms", "123ABC"), GetPlanPriceTemplateCss("pbx-Forms_00aa00.css", "#123abc"));
  EXPECT_TRUE(GetPlanPriceTemplateCss("Forms", "123ABC").contains(".pbx-123abc{color:#123abc}"));

  // The shipped default template holds the rule of the example.
  StageShipped(kBasic);
  EXPECT_TRUE(GetPlanPriceTemplateCss(kBasic, "#FF0000").contains(".pbx-ff0000 .pbx-head{background:#ff0000}"));
  // The shipped file must not keep its own colour anywhere, or a recoloured box would show two
  // colours.
  EXPECT_FALSE(GetPlanPriceTemplateCss(kBasic, "#FF0000").contains("428bca"));
}

TEST_F(PlanPriceTest, ReadsTemplatesAsUtf8OrWindows1252) {
  WriteTemplate("pbx-Utf_111111.css", ".pbx .pbx-price:after{content:\"\xE2\x82\xAC\"}");
  // The single byte 80 is the euro sign in Windows-1252 but not valid UTF-8 on its own, so it
  // shows which way the file was read. The other template holds the same sign as the three UTF-8
  // bytes E2 82 AC.
  WriteTemplate("pbx-Ansi_222222.css", ".pbx .pbx-price:after{content:\"\x80\"}");
  EXPECT_EQ(GetPlanPriceTemplateCss("Utf", ""), QString::fromUtf8(".pbx-111111 .pbx-price:after{content:\"€\"}"));
  EXPECT_EQ(GetPlanPriceTemplateCss("Ansi", ""), QString::fromUtf8(".pbx-222222 .pbx-price:after{content:\"€\"}"));
  // Kept for the pass while the file is unchanged; read again once it changes.
  WriteTemplate("pbx-Utf_111111.css", ".pbx{a:b}");
  // No call clears the cache in between, so the new text can only come from noticing that the file
  // changed.
  EXPECT_EQ(GetPlanPriceTemplateCss("Utf", ""), ".pbx-111111{a:b}");
}

TEST_F(PlanPriceTest, ChoosesTheTemplateByItsStyleName) {
  // This name starts with "Basic" as well, so a search by prefix could take the wrong file.
  WriteTemplate("pbx-Basic2_aaaaaa.css", ".pbx{color:#aaaaaa}");
  WriteTemplate("pbx-Basic_428bca(w).css", ".pbx{color:#428bca}");
  WriteTemplate("pbx-Light_5cb85c.css", ".pbx{color:#5cb85c}");
  WriteTemplate("other.css", ".pbx{}");
  QString colour = "unset";
  EXPECT_EQ(FindPlanPriceTemplateFile("Basic", colour), kBasic);
  // The marker comes back together with the colour, so a caller that needs the bare colour has to
  // cut it off.
  EXPECT_EQ(colour, "428bca(w)");
  EXPECT_EQ(FindPlanPriceTemplateFile("basic2", colour), "pbx-Basic2_aaaaaa.css");
  EXPECT_EQ(colour, "aaaaaa");
  // A part of a style name is no match. The colour left by the call before must be emptied too, so
  // that a caller does not go on with an old one.
  EXPECT_EQ(FindPlanPriceTemplateFile("Bas", colour), "");
  EXPECT_EQ(colour, "");
  EXPECT_EQ(FindPlanPriceTemplateFile("", colour), "");

  // Names from page content: only plain "pbx-….css" files of the css folder.
  zvtest::WriteBytes(ScriptsDir() + "pbx-Out_333333.css", ".pbx{color:#333333}");
  // These two files really exist one level above the css folder. An empty result for the names
  // with ".." below therefore means that the path was not followed, not that there was nothing to
  // read.
  zvtest::WriteBytes(ScriptsDir() + "secret.css", ".pbx{color:#444444}");
  EXPECT_EQ(GetPlanPriceTemplateCss("pbx-Basic_428bca(w).css", "ff0000"), ".pbx-ff0000{color:#ff0000}");
  // File names are compared without regard to case, so a stored name in other letters still finds
  // its template.
  EXPECT_EQ(GetPlanPriceTemplateCss("PBX-basic_428BCA(W).CSS", "ff0000"), ".pbx-ff0000{color:#ff0000}");
  for (const char* name : {"pbx-../pbx-Out_333333.css", "../pbx-Out_333333.css", "pbx-..\\pbx-Out_333333.css",
                           "../secret.css", "pbx-Basic_428bca(w).css/../../secret.css", "other.css",
                           "pbx-Missing_000000.css", "../Out", "..", "/etc/passwd"})
    EXPECT_EQ(GetPlanPriceTemplateCss(name, "ff0000"), "") << name;
  QFile::remove(Css() + kBasic);
  // The template was read just before, so this shows that a cached copy is not used once its file
  // is gone.
  EXPECT_EQ(GetPlanPriceTemplateCss(kBasic, ""), "");
}

TEST_F(PlanPriceTest, BoxesTakeSampleTextsAndTheTemplateColour) {
  EditPass("publish", false);
  TXMLTag* bv = PlanPara(2);
  // Without a template there are no boxes at all, not boxes without style. The next render finds
  // the staged file, so the failed search is not remembered.
  EXPECT_EQ(Boxes(bv), "") << "no template file";
  StageShipped(kBasic);
  const QString html = Boxes(bv);
  const QString plan = FormatPlanPriceText(GetSamplePlanPriceField("label", 0), TZvPlanPriceText::Head);
  const QString price = FormatPlanPriceText(GetSamplePlanPriceField("value", 0), TZvPlanPriceText::Price);
  QString items = FormatPlanPriceText(GetSamplePlanPriceField("details", 0), TZvPlanPriceText::List);
  // The list formatter gives spans; inside the <ul> of a box they become list items.
  items.replace("<span>", "<li>").replace("</span>", "</li>");
  QString box = "<div name=\"pbx-Basic_428bca(w).css\" class=\"pbx-428bca pbx-428bca-white ta-center\" "
                      "style=\"max-width:220px;\"><div class=\"pbx-head\"><div class=\"pbx-plan\">" +
                      plan + "</div><div class=\"pbx-price\">" + price + "</div></div><ul>" + items +
                      "</ul><div class=\"pbx-footer\"><p>" + GetSamplePlanPriceField("msg", 0) + "</p>" +
                      GetSamplePlanPriceField("link", 0) + "</div></div>";
  // Published links to scripts become click handlers.
  Html2PPHtml(*FSite, box);
  // The expected text is the same box twice: both boxes take sample number 0, whatever their
  // position.
  EXPECT_EQ(html, box + box);
  EXPECT_TRUE(plan.startsWith("Plan<span>"));

  // A template without marker gives dark text; a stored darktext wins.
  WriteTemplate("pbx-Light_5cb85c.css", ".pbx{}");
  // The name "Light" leads to a file without "(w)", so the box gets the "-black" class and the
  // colour 5cb85c of the file name.
  bv->WriteString("planprice.template", "Light");
  EXPECT_TRUE(Boxes(bv).startsWith("<div name=\"pbx-Light_5cb85c.css\" class=\"pbx-5cb85c pbx-5cb85c-black ta-center\""));
  bv->WriteBool("planprice.darktext", false);
  // A stored colour goes before the one in the file name and is put in lower case for the class.
  bv->WriteString("planprice.color", "#ABCDEF");
  EXPECT_TRUE(Boxes(bv).startsWith("<div name=\"pbx-Light_5cb85c.css\" class=\"pbx-abcdef pbx-abcdef-white ta-center\""));
}

TEST_F(PlanPriceTest, BoxesFooterFeaturesButtonAndClasses) {
  StageShipped(kBasic);
  EditPass("publish", false);
  TXMLTag* bv = PlanPara(1);
  TXMLTag* box = Box(bv, 0);
  box->WriteString("label", "Pro");
  box->WriteString("value", "$18.69");
  box->WriteString("details", "Fast\r\nSafe");
  box->WriteString("msg", "Try it");
  box->WriteString("link", "<a href=\"signup.html\" class=\"btn\">Go</a>");
  const QString head = "<div class=\"pbx-head\"><div class=\"pbx-plan\">Pro</div><div class=\"pbx-price\"><i>$</i>18<i>.69</i></div></div>";
  EXPECT_EQ(Boxes(bv), "<div name=\"pbx-Basic_428bca(w).css\" class=\"pbx-428bca pbx-428bca-white ta-center\" "
                       "style=\"max-width:220px;\">" + head + "<ul><li>Fast</li><li>Safe</li></ul><div class=\"pbx-footer\">"
                       "<p>Try it</p><a href=\"signup.html\" class=\"btn\">Go</a></div></div>");

  // Features of one blank line: no list; no features: an empty list.
  box->WriteString("details", " ");
  EXPECT_FALSE(Boxes(bv).contains("<ul"));
  // A field written as empty is not the same as one never written: here the list stays empty,
  // while an untouched box shows the sample features.
  box->WriteString("details", "");
  EXPECT_TRUE(Boxes(bv).contains("</div></div><ul></ul><div class=\"pbx-footer\">"));
  // A button without text is left out; an empty message keeps its paragraph.
  box->WriteString("link", "<a href=\"signup.html\" class=\"btn\"></a>");
  box->WriteString("msg", "");
  EXPECT_TRUE(Boxes(bv).endsWith("<div class=\"pbx-footer\"><p></p></div></div>"));
  // A one-space message hides the footer, button included.
  box->WriteString("link", "<a href=\"signup.html\">Go</a>");
  // The single space works as a switch. An empty message, as above, still leaves a footer with an
  // empty paragraph.
  box->WriteString("msg", " ");
  EXPECT_TRUE(Boxes(bv).endsWith("<ul></ul></div>"));
  EXPECT_FALSE(Boxes(bv).contains("pbx-footer"));

  // Alignment, selection, width and font size.
  const struct {
    const char* align;
    const char* listClass;
    const char* boxClasses;
  } aligns[] = {
      {"left", "<ul class=\"ta-left\">", "pbx-428bca pbx-428bca-white pbx-428bca-selected\""},
      {"right", "<ul class=\"ta-right\">", "pbx-428bca pbx-428bca-white pbx-428bca-selected ta-right\""},
      {"center", "<ul>", "pbx-428bca pbx-428bca-white pbx-428bca-selected ta-center\""},
  };
  box->WriteString("details", "x");
  box->WriteBool("selected", true);
  // The unit is put in lower case. The font size is added to the style only when one is stored, so
  // the boxes above have max-width alone.
  bv->WriteString("planprice.width", "300PX");
  bv->WriteString("planprice.fontsize", "90%");
  for (const auto& a : aligns) {
    bv->WriteString("planprice.align", a.align);
    const QString html = Boxes(bv);
    EXPECT_TRUE(html.contains(a.listClass)) << a.align;
    EXPECT_TRUE(html.contains(QString("class=\"") + a.boxClasses + " style=\"max-width:300px;font-size:90%;\">")) << a.align << "\n" << html.toStdString();
  }
}

TEST_F(PlanPriceTest, DesignPagesGetAnEditButtonPerBox) {
  StageShipped(kBasic);
  TXMLTag* bv = PlanPara(2);
  Box(bv, 0)->WriteString("link", "<a href=\"javascript:;\" class=\"btn\">Sign up</a>");
  Box(bv, 1)->WriteString("link", "<a href=\"javascript:;\" class=\"btn\"></a>");
  EditPass("design", true);
  const QString html = Boxes(bv);
  const QString ref = BrickRef(*FSite, bv);
  // The function is called on the spot with 0 and gives the button of the first box. Its last
  // </div> closes the position:relative wrapper that the absolutely placed button needs.
  const QString edit = [&](int i) -> QString {
    return "<a class=\"lve-toolbar lve-toolbar-btn\" style=\"position:absolute;top:0\" title=\"Modify plan & price\" "
           "href=\"javascript:;\" onclick=\"appmsg('edit_pbx:" + ref + "," + QString::number(i) + "');\">" +
           GetSVGIconAsText("pencil-outline", true) + "</a></div>";
  }(0);
  // On a design page the box's own script link opens the editor too: it gets an onclick with the
  // same message as the edit button, here for box 0.
  EXPECT_TRUE(html.contains("<div style=\"position:relative\"><a href=\"javascript:;\" onclick=\"appmsg('edit_pbx:" + ref +
                            ",0');\" class=\"btn\">Sign up</a>" + edit))
      << html.toStdString();
  // The button without text is gone, its edit button stays.
  EXPECT_TRUE(html.contains("<div style=\"position:relative\"><a class=\"lve-toolbar lve-toolbar-btn\""));
  // The second box keeps a way into the editor even though its own button has no text and is left
  // out.
  EXPECT_TRUE(html.contains("appmsg('edit_pbx:" + ref + ",1');"));
  EXPECT_TRUE(html.contains("<div name=\"pbx-Basic_428bca(w).css\""));

  // The theme editor and preview pages show no edit buttons.
  EditPass("design", true, true);
  EXPECT_FALSE(Boxes(bv).contains("lve-toolbar"));
  // Preview is checked with the same second argument as the design page above, so the missing
  // buttons come from the mode.
  EditPass("preview", true);
  EXPECT_FALSE(Boxes(bv).contains("lve-toolbar"));
}

} // namespace test_uzvPlanPriceObject
