/*
 * Checks the bodies built for calendar, group and booking pages. Each test creates or changes
 * topics, makes a context under a chosen pass and calls a body builder, which leaves markup in the
 * context's PageBody and scripts in the site's page code and ready code. The published form is
 * checked first and the design form after it, since the two differ in links, toolbars and editors.
 * Each build gets a new context.
 */
#include "uzvGroupCalendarPages.h"
#include "uzvRenderState.h"
#include "uzvTopicsMemo.h"
#include "zvTopicBodyTestSupport.h"

namespace test_uzvGroupCalendarPages {

using zvtest::TopicBodyTest;

namespace {

class GroupCalendarTest : public TopicBodyTest {
protected:
  TZvTopic* NewTopic(const char* type, const QString& name) {
    TZvTopic* t = FSite->AddTopic(type, name, name, false, false);
    EXPECT_NE(t, nullptr);
    return t;
  }
  // Each event gets the same start and end with a time of day; the expected output has the dates
  // alone, so the times are dropped.
  TXMLTag* AddEvent(TZvTopic* cal, const QString& summary) {
    TXMLTag* e = cal->XMLData()->FindTag("data.events", true)->AddChild("event");
    e->WriteDateTime("start", QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
    e->WriteDateTime("end", QDateTime(QDate(2026, 3, 2), QTime(12, 0)));
    e->WriteString("summary", summary);
    return e;
  }
  // The events array of the calendar's page code, read back by node.
  QString EventsJson() {
    // Runs the whole page code and prints the array with JSON.stringify, so the comparison does
    // not depend on how the script spells its literals.
    return Node(FSite->FGP_DocCodeJs() + ";console.log(JSON.stringify(events))");
  }
};

TEST_F(GroupCalendarTest, CalendarEvents) {
  TZvTopic* cal = NewTopic("calendar", "Agenda");
  Pass("publish");
  auto ctx = Context(cal->GetTopicUID(), 0);
  BuildCalendarBody(*ctx);
  EXPECT_TRUE(FSite->FGP_DocCodeJs().contains("var events=[];"));
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "showCal();");
  EXPECT_TRUE(ctx->PageBody.contains("<div id=\"calendar\"></div>"));
  EXPECT_TRUE(ctx->PageBody.endsWith("</div></div></div>"));

  // One event links to a page, one to a deleted topic, one has no link text.
  TXMLTag* a = AddEvent(cal, "Open <day> & \"talk\"\r\nall day");
  // Seven flags; the two events that leave them out come back as 1111111.
  a->WriteString("days", "0111110");
  a->WriteString("color", "#ff0000");
  a->WriteBool("link.used", true);
  a->WriteString("link.text", "More");
  a->WriteString("link.topic_uid", "About001");
  // A link is written when it is switched on, has a text and leads to an existing topic. "Gone"
  // and "Quiet" each miss one of these, so their expected objects have neither textlink nor
  // linkurl.
  TXMLTag* b = AddEvent(cal, "Gone");
  b->WriteBool("link.used", true);
  b->WriteString("link.text", "Old");
  b->WriteString("link.topic_uid", "Deleted1");
  TXMLTag* c = AddEvent(cal, "Quiet");
  c->WriteBool("link.used", true);
  c->WriteString("link.topic_uid", "About001");
  ctx = Context(cal->GetTopicUID(), 0);
  BuildCalendarBody(*ctx);
  // Needs its own check: script allows a comma after the last array element, so node would read
  // such an array without complaint.
  EXPECT_FALSE(FSite->FGP_DocCodeJs().contains("},];"));
  const QString about = Topic("About001")->GetTopicHTMLFilename();
  EXPECT_EQ(EventsJson(),
            R"([{"start":"2026-03-01","end":"2026-03-02","days":"0111110",)"
            R"("summary":"Open &lt;day&gt; &amp; &quot;talk&quot;<br>all day","description":"",)"
            R"("textlink":"More","linkurl":")" + about + R"(","color":"#ff0000"},)"
            R"({"start":"2026-03-01","end":"2026-03-02","days":"1111111","summary":"Gone","description":"","color":""},)"
            R"({"start":"2026-03-01","end":"2026-03-02","days":"1111111","summary":"Quiet","description":"","color":""}])");
  // Design pages name the target by uid.
  Pass("design");
  ctx = Context(cal->GetTopicUID(), 0);
  EXPECT_TRUE(CalendarEvents(*ctx).contains("\"linkurl\":\"TOPIC_UID_About001\","));
}

TEST_F(GroupCalendarTest, GroupCards) {
  TZvTopic* group = Topic("Group001");
  // Five cards are expected below: these four and one child the group already has. The topic under
  // construction is left out.
  for (int i = 0; i < 4; ++i) NewTopic("page", QStringLiteral("Child %1").arg(i))->SetParentTopicUID("Group001");
  TZvTopic* hidden = NewTopic("page", "Hidden");
  hidden->SetParentTopicUID("Group001");
  hidden->SetUnderConstruction(true);
  Pass("publish");
  const struct {
    int stored;
    const char* cls;
  } columns[] = {{3, "tgcol3"}, {5, "tgcol4"}, {0, "tgcol1"}, {2, "tgcol2"}};
  // A stored 5 is held to four columns and 0 is raised to one, while 2 and 3 are used as they are.
  for (const auto& c : columns) {
    group->XMLData()->WriteInteger("general.columns", c.stored);
    auto ctx = Context("Group001", 0);
    BuildGroupBody(*ctx);
    EXPECT_EQ(ctx->PageBody.count(QStringLiteral("<li class=\"%1\">").arg(c.cls)), 5) << c.stored;
  }
  auto ctx = Context("Group001", 0);
  BuildGroupBody(*ctx);
  EXPECT_FALSE(ctx->PageBody.contains("Hidden"));
  EXPECT_FALSE(ctx->PageBody.contains("<select")) << "no keyword filter";
  EXPECT_EQ(ctx->ExtraHead, "<!--extras-->") << "no AI tags for groups";
  // The top-content element stays open for the merge step.
  EXPECT_EQ(ctx->PageBody.count("<div id=\"top-content\""), 1);
  {
    // A build reads the group's topics from its memo of the topics: the same cards.
    TZvTopicsMemo memo(*FSite);
    // Built while the memo is alive. The inner block ends the memo before the keyword filter and a
    // topic's parent are changed below.
    auto memoCtx = Context("Group001", 0);
    BuildGroupBody(*memoCtx);
    EXPECT_EQ(memoCtx->PageBody, ctx->PageBody);
  }

  group->SetUseKeywordFilter(true);
  ctx = Context("Group001", 0);
  BuildGroupBody(*ctx);
  EXPECT_TRUE(ctx->PageBody.contains("<select class=\"input-xlarge\" name=\"tagf\" id=\"tagf\" onchange=\"tagsFilter()\">"));
  EXPECT_TRUE(ctx->PageBody.contains("function changeTagF(v){"));

  // Editable design pages: the toolbar, without "Save as PDF" once a child is an album.
  Pass("design");
  TopicEditingActive = true;
  ctx = Context("Group001", 0);
  BuildGroupBody(*ctx);
  EXPECT_TRUE(ctx->PageBody.contains("appmsg('edit_menu:group');"));
  EXPECT_TRUE(ctx->PageBody.contains("appmsg('print_pdf');"));
  EXPECT_EQ(ctx->ExtraHead, QString());
  // Nothing but this move changes between the two builds, so the missing PDF button is due to the
  // album.
  Topic("Album001")->SetParentTopicUID("Group001");
  ctx = Context("Group001", 0);
  BuildGroupBody(*ctx);
  EXPECT_FALSE(ctx->PageBody.contains("appmsg('print_pdf');"));
}

TEST_F(GroupCalendarTest, BookingPage) {
  TZvTopic* booking = NewTopic("booking", "Book");
  booking->SetBookingConfigJSON("{\"a\":1}");
  TZvBookingWidgetArgs seen;
  // The hook refers to the local variable seen, so it must not outlive this test. It is emptied
  // near the end, where the page is also built without a widget builder and still has its
  // container.
  BookingWidgetBuilder() = [&](const TZvBookingWidgetArgs& args) {
    seen = args;
    return QStringLiteral("<!--widget-->");
  };
  Pass("publish");
  auto ctx = Context(booking->GetTopicUID(), 0);
  BuildBookingBody(*ctx);
  // Published, the widget is made while the page is read, right after its scripts.
  EXPECT_TRUE(
      ctx->PageBody.contains("<div id=\"booking-widget\"></div><!--widget--><script>initializeWidget();</script>"));
  EXPECT_FALSE(ctx->PageBody.contains("btn-configure"));
  // The published widget is started by its inline script, so the ready code stays empty; on the
  // design page below it opens with the isConfigEmpty test.
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "");
  EXPECT_EQ(seen.Mode, "publish");
  EXPECT_EQ(seen.ServiceURL, "_iserv/booking/api.php");
  EXPECT_EQ(seen.ConfigJSON, "{\"a\":1}");
  // The program's data folder holds the staged gear.
  WriteFile("program/icons/feather/settings.svg",
            zvtest::ReadBytes(zvtest::DataDir() + "/icons/feather/settings.svg"));
  // Design pages carry the configuration button and editor even without the content editor.
  Pass("design");
  ctx = Context(booking->GetTopicUID(), 0);
  BuildBookingBody(*ctx);
  EXPECT_TRUE(ctx->PageBody.contains("id=\"btn-configure\"><svg width=\"18\" height=\"18\" viewBox=\"0 0 24 24\""));
  // A piece of the gear's path data: the drawing itself is placed in the page, not a link to the
  // icon file.
  EXPECT_TRUE(ctx->PageBody.contains("<path d=\"M19.4 15")) << ctx->PageBody.toStdString();
  EXPECT_TRUE(ctx->PageBody.contains("<div id=\"editor-container\"></div>"));
  EXPECT_TRUE(FSite->FGP_DocReadyJs().startsWith("if (isConfigEmpty) {"));
  BookingWidgetBuilder() = {};
  ctx = Context(booking->GetTopicUID(), 0);
  BuildBookingBody(*ctx);
  EXPECT_TRUE(ctx->PageBody.contains("<div id=\"booking-widget\"></div>"));
}

} // namespace

} // namespace test_uzvGroupCalendarPages
