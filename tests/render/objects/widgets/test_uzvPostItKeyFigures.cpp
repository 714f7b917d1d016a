// The post-it and key-figure objects: notes with and without pin, turn and colours; key
// figures in both designs with and without units and durations, widths and edit buttons.
#include "../zvObjectTestSupport.h"

#include "uzvPostItKeyFigures.h"

namespace test_uzvPostItKeyFigures {

using zvtest::Golden;
using zvtest::ObjectTest;

namespace {

// PostIt and Figures render one object each and check that neither reports a width. FiguresPara
// covers the three cases a figure can differ in: with unit and colour, without either, and with a
// picture in place of an icon class.
class PostItKeyFiguresTest : public ObjectTest {
protected:
  QString PostIt(TXMLTag* bv) {
    // A text is preset so that the check proves the renderer cleared it.
    QString objW = "unset";
    const QString html = BrickVal_GeneratePostIt(*Topic("Parags01"), bv, objW);
    EXPECT_TRUE(objW.isEmpty());
    return html;
  }
  QString Figures(TXMLTag* bv) {
    QString objW = "unset";
    const QString html = BrickVal_GenerateKeyFigure(*Topic("Parags01"), bv, objW);
    EXPECT_TRUE(objW.isEmpty());
    return html;
  }
  // Figures: "42" with unit "%" and red, "7" without unit, "1.5k" with an icon or a picture.
  TXMLTag* FiguresPara(const QString& design, const QString& duration) {
    TXMLTag* bv = NewPara();
    bv->FindTag("keyfigurebars", true)->SetAttr("used", "yes");
    bv->WriteString("keyfigurebars.design", design);
    // An empty duration is not written, so the key is missing and not merely empty.
    if (!duration.isEmpty()) bv->WriteString("keyfigurebars.duration", duration);
    TXMLTag* list = bv->FindTag("keyfigurebars.keyfigures", true);
    TXMLTag* a = list->AddChild("keyfigure");
    a->WriteString("value", "42");
    a->WriteString("unit", "%");
    a->WriteString("color", "#f00");
    a->WriteString("label", "Happy\r\nclients");
    a->WriteString("icon", "fa fa-smile-o");
    TXMLTag* b = list->AddChild("keyfigure");
    b->WriteString("value", "7");
    b->WriteString("label", "Years & more");
    TXMLTag* c = list->AddChild("keyfigure");
    c->WriteString("value", "1.5k");
    // "m1" names a library picture, while the first figure's icon is a list of font classes. The
    // value "1.5k" is no plain number, and this figure has no label.
    c->WriteString("icon", "m1");
    return bv;
  }
};

} // namespace

TEST_F(PostItKeyFiguresTest, PostItStyleAndPin) {
  EditPass("publish", false);
  TXMLTag* bv = NewPara();
  bv->FindTag("postit", true)->SetAttr("used", "yes");
  // Defaults of an otherwise empty note: default pin, 300px wide, turned by -3 degrees, black text
  // and no background rule.
  EXPECT_EQ(PostIt(bv), "<div class=\"zv-postit\"><i class=\"zv-pin pindefault\"></i><div class=\"zv-note\" "
                        "style=\"max-width:300px;transform:rotate(-3deg);color:#000;\"></div></div>");
  const struct {
    const char* key;
    const char* value;
  } settings[] = {{"width", " 250PX "}, {"bkgcolor", "#ccf"}, {"fontsize", "120%"}, {"rotate", "+5"},
                  {"darktext", "0"},    {"pin.color", "#ff0000"}, {"title", "To do"}, {"text", "Milk & eggs\r\n<bread>"},
                  {"author", "Ann"}};
  for (const auto& s : settings) bv->WriteString(QString("postit.") + s.key, s.value);
  // Title, text and author are escaped and the line break in the text becomes a br tag, while the
  // markup between them is the renderer's own.
  EXPECT_EQ(PostIt(bv), "<div class=\"zv-postit\"><i class=\"zv-pin pinff0000\"></i><div class=\"zv-note\" "
                        "style=\"max-width:250px;background:#ccf;font-size:120%;transform:rotate(5deg);color:#fff;\">"
                        "<b>To do</b><br>Milk &amp; eggs<br>&lt;bread&gt;<div class=\"zv-author\">Ann</div></div></div>");
  // A turn of 0 leaves out the transform rule instead of writing 0deg.
  bv->WriteString("postit.rotate", "0");
  bv->WriteBool("postit.pin.used", false);
  // A width that is no number falls back to the default of 300px. The pin's colour is still
  // stored, but with the pin unused its element is gone.
  bv->WriteString("postit.width", "wide");
  EXPECT_TRUE(PostIt(bv).startsWith("<div class=\"zv-postit\"><div class=\"zv-note\" style=\"max-width:300px;background:#ccf;"
                                  "font-size:120%;color:#fff;\">"));
}

// Three passes, two designs and two durations make 12 golden files.
TEST_F(PostItKeyFiguresTest, GoldenKeyFiguresPerDesignDurationAndPass) {
  const struct {
    const char* pass;
    bool editing, theme;
  } passes[] = {{"publish", false, false}, {"design", true, false}, {"design", false, true}};
  for (const auto& p : passes)
    for (const char* design : {"horseshoe", "icon"})
      for (const char* duration : {"", "2000"}) {
        EditPass(p.pass, p.editing, p.theme);
        FCount = 0;
        const QString html = Figures(FiguresPara(design, duration));
        // html is const and replace changes the string in place, so it works on a copy.
        const QString actual = QString(html).replace(QRegularExpression("edit_kfg:[0-9]+"), "edit_kfg:#") + "\n";
        // *duration looks at the first character, which is the terminating zero for "". The theme
        // pass with icons and a duration gives
        // "widgets/keyfigures-design-theme-icon-counted.html".
        const QString name = QString("widgets/keyfigures-%1%2-%3%4.html")
                                 .arg(p.pass, p.editing ? "-editing" : (p.theme ? "-theme" : ""), design,
                                      *duration ? "-counted" : "");
        EXPECT_EQ(actual, Golden(name, actual)) << name.toStdString();
      }
}

TEST_F(PostItKeyFiguresTest, CounterMarksWidthsAndEmptyBar) {
  EditPass("publish", false);
  TXMLTag* bv = FiguresPara("horseshoe", "");
  QString html = Figures(bv);
  // A unit without duration: the counter class and unit, no duration; no unit: no counter.
  EXPECT_TRUE(html.contains("<p class=\"kfcounter\" data-unit=\"%\" style=")) << html.toStdString();
  // This is the figure 7, which has no unit: its paragraph has no counter class and starts
  // directly with the style.
  EXPECT_TRUE(html.contains("<p style=\"position:absolute;top:0;width:100%;margin:13px 0;font-size:32px;line-height:78px;"));
  EXPECT_FALSE(html.contains("data-duration"));
  // A duration makes every figure a counter, so those without a unit now carry an empty data-unit.
  bv->WriteString("keyfigurebars.duration", "1500");
  // "abc" cannot be read as a width. With both keys written the number is 40px high, against 32px
  // before.
  bv->WriteString("keyfigurebars.width", "abc");
  html = Figures(bv);
  EXPECT_TRUE(html.contains("<p class=\"kfcounter\" data-duration=\"1500\" data-unit=\"\" style=\"position:absolute;top:0;"
                            "width:100%;margin:16px 0;font-size:40px;line-height:96px;"));
  // The red border is the first figure's own colour.
  EXPECT_TRUE(html.contains("width:160px;height:160px;margin:32px;border:16px solid #f00;border-radius:150px;"));
  // The icon design: a library picture leaves the number uncoloured.
  bv->WriteString("keyfigurebars.design", "icon");
  html = Figures(bv);
  EXPECT_TRUE(html.contains("<img src=\"_media/img/small/m1.jpg\"")) << html.toStdString();
  EXPECT_TRUE(html.contains("alt=\"\"><p style=\"margin:0;\"><span class=\"kfcounter\" data-duration=\"1500\" ")) << html.toStdString();
  // The figure 7 has no colour of its own and takes the default #99ccff; only the figure with the
  // picture goes without a colour rule.
  EXPECT_TRUE(html.contains("<p style=\"margin:0;color:#99ccff;\"><span class=\"kfcounter\"")) << html.toStdString();

  TXMLTag* empty = NewPara();
  empty->FindTag("keyfigurebars", true)->SetAttr("used", "yes");
  // The tag is there but holds no figures, which gives an empty string and not an empty container.
  EXPECT_EQ(Figures(empty), "");
}

} // namespace test_uzvPostItKeyFigures
