// The timeline object: the date labels of every display format, style classes, milestones,
// panels and inverted entries with their bubbles, pictures and links, and the edit buttons.
#include "../zvObjectTestSupport.h"

#include "uzvDesignMarkup.h"
#include "uzvSVGIcons.h"
#include "uzvTimelineObject.h"

namespace test_uzvTimelineObject {

using zvtest::ObjectTest;

namespace {

// Fixture for the timeline tests: TimelinePara makes the paragraph, AddEntry appends entries to it
// and Timeline renders it, so that a test only writes the fields it is about.
class TimelineTest : public ObjectTest {
protected:
  // Creates the entry list as well, although it stays empty here: AddEntry looks the list up
  // without the create flag and uses the result at once.
  TXMLTag* TimelinePara() {
    TXMLTag* bv = NewPara();
    bv->FindTag("timeline", true)->SetAttr("used", "yes");
    bv->FindTag("timeline.timelines", true);
    return bv;
  }
  // Needs a paragraph made by TimelinePara. The day, 25, is above 12, so a label that swaps day
  // and month can't pass unnoticed. The order of the calls is the order of the entries, which the
  // edit buttons count from 0.
  static TXMLTag* AddEntry(TXMLTag* bv, const QString& type) {
    TXMLTag* e = bv->FindTag("timeline.timelines")->AddChild("timeline");
    e->WriteString("type", type);
    e->WriteDateTime("date", QDateTime(QDate(2024, 12, 25), QTime(14, 5, 9)));
    return e;
  }
  // objW starts as "unset" because the check for an empty value then proves that the generator
  // clears it, and not merely that it leaves it alone.
  QString Timeline(TXMLTag* bv) {
    QString objW = "unset";
    const QString html = BrickVal_GenerateTimeline(*Topic("Parags01"), bv, objW);
    EXPECT_TRUE(objW.isEmpty());
    return html;
  }
};

} // namespace

TEST_F(TimelineTest, DateLabelsOfEveryFormat) {
  // The German row for format 1 expects 25.12.2024 in spite of the slashes set here, so the
  // language of the pass has a say in the label too.
  FSite->SetUserDateFormat("dd/mm/yyyy");
  TXMLTag* bv = TimelinePara();
  TXMLTag* e = AddEntry(bv, "milestone");
  // The markup characters must come out as entities in format 0. The text stays stored for the
  // other rows, which must ignore it.
  e->WriteString("datetext", "Xmas <eve>");
  // Formats 3 and 9 are the bare numbers of month and day. Format 10 has no label: the div is
  // still written, with nothing in it.
  const struct {
    const char* lang;
    int format;
    const char* label;
  } cases[] = {
      {"en", 0, "Xmas &lt;eve&gt;"},
      {"en", 1, "25/12/2024"},
      {"en", 2, "25/12/2024 &#9702; 14:05"},
      {"en", 3, "12"},
      {"en", 4, "December"},
      {"en", 5, "Dec"},
      {"en", 6, "December 2024"},
      {"en", 7, "2024"},
      {"en", 8, "14:05"},
      {"en", 9, "25"},
      {"en", 10, ""},
      {"de", 1, "25.12.2024"},
      {"de", 6, "Dezember 2024"},
  };
  // The language belongs to the pass, so each row starts a new one before it renders the same
  // entry again.
  for (const auto& c : cases) {
    EditPass("publish", false, false, c.lang);
    e->WriteInteger("display_date", c.format);
    EXPECT_EQ(Timeline(bv), QString("<ul class=\"timeline\"><li><div class=\"tldate\">") + c.label + "</div></li></ul>")
        << c.lang << c.format;
  }
  // Another site date format; single-digit days and months.
  EditPass("publish", false);
  FSite->SetUserDateFormat("mm/dd/yyyy");
  e->WriteDateTime("date", QDateTime(QDate(2025, 3, 7), QTime(9, 0)));
  // Format 1 pads to two digits, so 7 March becomes 03/07, while format 3 below gives the month as
  // 3 without a zero.
  e->WriteInteger("display_date", 1);
  EXPECT_EQ(Timeline(bv), "<ul class=\"timeline\"><li><div class=\"tldate\">03/07/2025</div></li></ul>");
  e->WriteInteger("display_date", 3);
  EXPECT_TRUE(Timeline(bv).contains(">3</div>"));
  // Without a date: the moment of generation.
  e->DeleteTag("date");
  e->WriteInteger("display_date", 7);
  // Only the year is compared, because the exact moment would differ between this line and the
  // rendering.
  const QString year = QString::number(QDate::currentDate().year());
  EXPECT_TRUE(Timeline(bv).contains(">" + year + "</div>"));
}

TEST_F(TimelineTest, StyleClasses) {
  EditPass("publish", false);
  TXMLTag* bv = TimelinePara();
  // A stored style file name becomes a short class: the part between the underscore and ".css"
  // goes behind tl-l, tl-p or tl-i, so "x_2.css" as panel gives tl-p2. Without ".css", without an
  // underscore or with nothing after it, no class is added.
  const struct {
    const char* line;
    const char* panel;
    const char* inverted;
    const char* ul;
  } cases[] = {
      {"", "", "", "<ul class=\"timeline\">"},
      {"tl-line_blue.css", "tl-panel_green.css", "tl-inverted_blue.css", "<ul class=\"timeline tl-lblue tl-pgreen tl-iblue\">"},
      {"tl-line_blue", "tl-panel.css", "tl-inverted_.css", "<ul class=\"timeline\">"},
      {"", "x_2.css", "", "<ul class=\"timeline tl-p2\">"},
  };
  // The paragraph is shared by the rows, so all three values are written each time, the empty ones
  // too; otherwise a class of the row before would stay.
  for (const auto& c : cases) {
    bv->WriteString("timeline.line", c.line);
    bv->WriteString("timeline.panel", c.panel);
    bv->WriteString("timeline.inverted", c.inverted);
    EXPECT_EQ(Timeline(bv), QString(c.ul) + "</ul>") << c.ul;
  }
}

TEST_F(TimelineTest, PanelsBubblesPicturesAndLinks) {
  EditPass("publish", false);
  FSite->SetUserDateFormat("dd/mm/yyyy");
  TXMLTag* bv = TimelinePara();
  TXMLTag* panel = AddEntry(bv, "panel");
  panel->WriteString("title", "Start <1>");
  panel->WriteString("text", "Line\r\nTwo");
  panel->WriteString("bubble.icon_text", "A<");
  // The link is stored as finished markup and goes out as it is, while title, text and bubble text
  // are escaped.
  panel->WriteString("link", "<a href=\"a.html\" class=\"btn\">More</a>");
  panel->WriteBool("dateicon.used", true);
  TXMLTag* event = AddEntry(bv, "event");
  // Format 0 without a stored datetext leaves an empty paragraph in the heading. The other two
  // entries store no format and show the full date.
  event->WriteInteger("display_date", 0);
  event->WriteString("bubble.type", "icon");
  event->WriteString("bubble.icon_name", "star");
  event->WriteString("img.muid", "m1");
  TXMLTag* inverted = AddEntry(bv, "inverted");
  // Switching the bubble off wins over its type: no tl-circ div is expected for this entry.
  inverted->WriteBool("bubble.used", false);
  inverted->WriteString("bubble.type", "icon");
  const QString html = Timeline(bv);
  EXPECT_EQ(
      html,
      "<ul class=\"timeline\">"
      "<li class=\"timeline-normal\"><div class=\"tl-circ\">A&lt;</div><div class=\"timeline-panel\"><div "
      "class=\"tl-heading\">"
      "<h3>Start &lt;1&gt;</h3><p><i class=\"fa fa-calendar\"></i> 25/12/2024</p></div><div class=\"tl-body\">"
      "<p>Line<br>Two</p><a href=\"a.html\" class=\"btn\">More</a></div></div></li>"
      "<li class=\"timeline-inverted\"><div class=\"tl-circ\"><i class=\"fa fa-star\"></i></div><div "
      "class=\"timeline-panel\">"
      "<div class=\"tl-heading\"><p></p></div><div class=\"tl-body\"><img  class=\"tl-imgcenter\" "
      "src=\"_media/img/1600/m1.jpg\" alt=\"\"></div></div></li>"
      "<li class=\"timeline-inverted\"><div class=\"timeline-panel\"><div class=\"tl-heading\"><p>25/12/2024</p></div>"
      "<div class=\"tl-body\"></div></div></li>"
      "</ul>");

  // Bubbles: an icon without name and an empty text give one space.
  inverted->WriteBool("bubble.used", true);
  EXPECT_EQ(Timeline(bv).count("<div class=\"tl-circ\"> </div>"), 1);
  // The count rises from 1 to 2 because the inverted entry's nameless icon, switched on above, is
  // still there.
  event->WriteString("bubble.icon_name", "");
  EXPECT_EQ(Timeline(bv).count("<div class=\"tl-circ\"> </div>"), 2);

  // Date first, pictures not centred, a linked picture uses up the link.
  bv->WriteBool("timeline.datefirst", true);
  bv->WriteBool("timeline.centered", false);
  panel->WriteString("img.muid", "m2");
  panel->WriteBool("img.link", true);
  // Around the picture the link keeps its address and target but loses its class. Its text becomes
  // the alt text: tags are removed and the straight quotes are replaced, as they would end the
  // attribute.
  panel->WriteString("link", "<a href=\"a.html\" class=\"btn\" target=\"_blank\">Say \"hi\" <b>now</b></a>");
  event->WriteInteger("display_date", 0);
  const QString linked = Timeline(bv);
  EXPECT_TRUE(linked.contains(
      "<div class=\"tl-heading\"><p class=\"tl-datefirst\"> <i class=\"fa fa-calendar\"></i> 25/12/2024</p>"
      "<h3>Start &lt;1&gt;</h3></div><div class=\"tl-body\"><p>Line<br>Two</p>"
      "<a href=\"a.html\" target=\"_blank\"><img src=\"_media/img/1600/m2.jpg\" alt=\"Say ”hi” now\"></a>"
      "</div>"))
      << linked.toStdString();
  EXPECT_TRUE(linked.contains("<div class=\"tl-heading\"><p class=\"tl-datefirst\"> </p></div>"));
  // Once only: the link wrapped around the picture must not appear again as a button below the
  // text.
  EXPECT_EQ(linked.count("a.html"), 1);
  // A link without text gives an empty alt text.
  panel->WriteString("link", "<a href=\"b.html\"></a>");
  EXPECT_TRUE(Timeline(bv).contains("<a href=\"b.html\"><img src=\"_media/img/1600/m2.jpg\" alt=\"\"></a>"));
}

TEST_F(TimelineTest, DesignPagesGetEditButtons) {
  TXMLTag* bv = TimelinePara();
  AddEntry(bv, "milestone")->WriteInteger("display_date", 7);
  AddEntry(bv, "panel")->WriteInteger("display_date", 7);
  EditPass("design", true);
  const QString html = Timeline(bv);
  const QString ref = BrickRef(*FSite, bv);
  // The part both buttons share. The index that follows counts all entries from 0, whatever their
  // type: the milestone is 0 and the panel 1.
  const QString tail = "\" title=\"Modify\" href=\"javascript:;\" onclick=\"appmsg('edit_timeline:" + ref;
  const QString icon = GetSVGIconAsText("pencil-outline", true);
  EXPECT_TRUE(html.contains("<li><div class=\"tldate\" style=\"position:relative\"><a class=\"lve-toolbar lve-toolbar-btn\" "
                            "style=\"z-index:200;position:absolute;top:0;right:-20px;display:block" + tail + ",0');\">" + icon +
                            "</a>2024</div></li>"))
      << html.toStdString();
  EXPECT_TRUE(html.contains("<div class=\"timeline-panel\"><a class=\"lve-toolbar lve-toolbar-btn\" "
                            "style=\"z-index:200;position:absolute;top:0;right:0;display:block" + tail + ",1');\">" + icon +
                            "</a><div class=\"tl-heading\">"));
  // With the third argument set, a design pass renders no buttons, and the milestone label loses
  // the relative position that only served to place its button.
  EditPass("design", true, true);
  EXPECT_FALSE(Timeline(bv).contains("lve-toolbar"));
  EXPECT_FALSE(Timeline(bv).contains("position:relative"));
}

} // namespace test_uzvTimelineObject
