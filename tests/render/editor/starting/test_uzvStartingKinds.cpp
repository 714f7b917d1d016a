// The starting content of the other kinds of new topic, built on new topics of the render site
// and read back from the saved site file with xmllint: card pages and card lists, video and
// audio lists, portfolios, the curriculum vitae, catalogues, articles and groups, calendars
// from iCalendar files and booking configurations (checked with jq).
#include "editor/zvEditorSampleTest.h"

#include <QtCore/QDir>

#include "uzvFolders.h"
#include "uzvStartingKinds.h"
#include "uzvTopicList.h"

namespace test_uzvStartingKinds {

namespace {

// Steps without a window; the user never asks to stop.
class TSilentProgress : public IZvStartingProgress {
public:
  void Begin(const QString&, int) override {}
  void Step(const QString&) override {}
  bool Stop(const QString&) override { return false; }
};

class StartingContentKinds : public zvtest::EditorSampleTest {
protected:
  TZvTopic* NewTopic(const QString& type = "page", const QString& name = "New") {
    TZvTopic* topic = FSite->AddTopic(type, name, name, false, false);
    EXPECT_NE(topic, nullptr);
    if (topic) FUid = topic->GetTopicUID();
    return topic;
  }
  QString X(const QString& expr) {
    EXPECT_TRUE(FSite->Save());
    return zvtest::ToolOutput("xmllint", {"--xpath", expr, FSite->SiteFileName()}).trimmed();
  }
  QString Body(const QString& uid = {}) const {
    return "//topic[@uid='" + (uid.isEmpty() ? FUid : uid) + "']//brickval[not(design/position='panel')]";
  }
  int Count(const QString& path) { return X("count(" + path + ")").toInt(); }
  // One value of each node of a path, joined with ","; a relative path "count(x)" counts x.
  QString All(const QString& path, const QString& relative) {
    QStringList values;
    const int n = Count(path);
    const bool count = relative.startsWith("count(");
    for (int i = 1; i <= n; ++i) {
      const QString node = "(" + path + ")[" + QString::number(i) + "]/";
      values << X(count ? QString("count(" + node + relative.mid(6)) : QString("string(" + node + relative + ")"));
    }
    return values.join(',');
  }
  QString Each(const QString& relative) { return All(Body(), relative); }
  QString Picture(const QString& name) { return WriteFile("in/" + name, zvtest::EncodePicture(zvtest::QuarterPicture(64, 48), "jpeg")); }
  static TZvKindSpec Spec(TZvTopicChoice choice, const QString& name) {
    TZvKindSpec s;
    s.Page.Choice = choice;
    s.Page.TemplateName = name;
    return s;
  }
  TSilentProgress FProgress;
  QString FUid;
};

} // namespace

TEST_F(StartingContentKinds, CardPagesAndCardLists) {
  // A page "Card" with the count "3": 12 sample cards in 4 paragraphs of 3.
  TZvKindSpec s = Spec(TZvTopicChoice::Page, "Card");
  s.Page.ParagIndex = 2;
  ASSERT_TRUE(PageCardsContent(*NewTopic(), s, FProgress));
  EXPECT_EQ(Each("count(vcard/vcards/vcard)"), "3,3,3,3");
  EXPECT_EQ(Count(Body() + "/vcard[@used='yes']"), 4);
  EXPECT_EQ(Each("title"), "Paragraph / Card,,,");

  // With 7 pictures: 3, 3 and 1, named after the files.
  for (int i = 0; i < 7; ++i) s.Page.PagePictures << Picture(QString("photo-%1.jpg").arg(i));
  ASSERT_TRUE(PageCardsContent(*NewTopic("page", "New 2"), s, FProgress));
  EXPECT_EQ(Each("count(vcard/vcards/vcard)"), "3,3,1");
  EXPECT_EQ(X("string((" + Body() + ")[1]/vcard/vcards/vcard[1]/name)"), "Photo-0");
  EXPECT_EQ(Count(Body() + "/vcard/vcards/vcard/img/muid[string-length(.)>0]"), 7);

  // An album "Card_2" without pictures: one paragraph of 5 sample cards in circles.
  ASSERT_TRUE(CardListContent(*NewTopic("page", "New 3"), Spec(TZvTopicChoice::Album, "Card_2"), FProgress));
  EXPECT_EQ(Each("count(vcard/vcards/vcard)"), "5");
  EXPECT_EQ(Each("vcard/style"), "circle");
}

TEST_F(StartingContentKinds, VideoAndAudioLists) {
  const QString mp4 = TemplatesDir() + "media/sample-video.mp4";
  const QString webm = TemplatesDir() + "media/sample-video.webm";
  QStringList skipped;
  // "Videos_2" with 2 files: video, text, video, text, each 6 columns wide.
  TZvKindSpec s = Spec(TZvTopicChoice::Collection, "Videos_2");
  s.CataloguePictures = {mp4, webm};
  ASSERT_TRUE(MediaListContent(*NewTopic(), s, FProgress, &skipped));
  EXPECT_EQ(Each("count(video[@used='yes'])"), "1,0,1,0");
  EXPECT_EQ(Each("design/width"), "6,6,6,6");
  EXPECT_EQ(Each("title"), "Sample-video,,Sample-video,");
  EXPECT_EQ(X("string((" + Body() + ")[2]/text)"), StartingLorem424());
  EXPECT_FALSE(X("string((" + Body() + ")[3]/video/muid_webm)").isEmpty());
  EXPECT_TRUE(skipped.isEmpty());

  // No file: a video sample beside a text.
  ASSERT_TRUE(MediaListContent(*NewTopic("page", "New 2"), Spec(TZvTopicChoice::Collection, "Videos_2"), FProgress, &skipped));
  EXPECT_EQ(Each("design/width"), "6,6");
  EXPECT_TRUE(X("string((" + Body() + ")[1]/video/src_mp4)").endsWith("/goodies/videoh5/oceans.mp4"));

  // "Musics" with a.mp3, b.txt and c.ogg: the text file is skipped and named, the others placed.
  const QString a = WriteFile("in/a.mp3", zvtest::ReadBytes(TemplatesDir() + "media/sample-audio.mp3"));
  const QString b = WriteFile("in/b.txt", "text");
  const QString c = WriteFile("in/c.ogg", zvtest::ReadBytes(TemplatesDir() + "media/sample-audio.ogg"));
  s = Spec(TZvTopicChoice::Collection, "Musics");
  s.CataloguePictures = {a, b, c};
  ASSERT_TRUE(MediaListContent(*NewTopic("page", "New 3"), s, FProgress, &skipped));
  EXPECT_EQ(skipped, QStringList{b});
  EXPECT_EQ(Each("title"), "A,C," + X("string((" + Body() + ")[3]/title)"));
  EXPECT_FALSE(X("string((" + Body() + ")[1]/audio/muid_mp3)").isEmpty());
  EXPECT_FALSE(X("string((" + Body() + ")[2]/audio/muid_ogg)").isEmpty());
}

TEST_F(StartingContentKinds, PortfolioAndCurriculum) {
  TZvKindSpec s = Spec(TZvTopicChoice::Album, "Portfolio");
  s.AlbumPictures = {Picture("a.jpg"), Picture("b.jpg"), Picture("c.jpg")};
  ASSERT_TRUE(PortfolioContent(*NewTopic(), s, FProgress));
  EXPECT_EQ(Each("title"), "a.jpg,b.jpg,c.jpg,");
  EXPECT_EQ(Each("design/width"), "4,4,4,12");
  EXPECT_EQ(Each("count(picture/piclist/pic)"), "1,1,1,0");
  EXPECT_TRUE(X("string((" + Body() + ")[4]/text)").endsWith("/?topic-p0\">More...</a></p>"));
  s.Page.TemplateName = "Portfolio_2";
  ASSERT_TRUE(PortfolioContent(*NewTopic("page", "New 2"), s, FProgress));
  EXPECT_EQ(Each("design/width"), "6,6,6");

  // The curriculum vitae: five paragraphs of the sample life, three panels.
  s = Spec(TZvTopicChoice::Page, "CV");
  s.Page.ParagIndex = 4;
  s.Page.PanelCount = 3;
  ASSERT_TRUE(CVContent(*NewTopic("page", "CV"), s, FProgress));
  EXPECT_EQ(Count(Body()), 5);
  EXPECT_TRUE(X("string((" + Body() + ")[4]/title)").contains("Education"));
  const QString panels = "//topic[@uid='" + FUid + "']//brickval[design/position='panel']";
  EXPECT_EQ(Count(panels), 3);
  EXPECT_EQ(X("string((" + panels + ")[2]/percentbars/percentages/percentage[2]/label)"), "Photography");
  EXPECT_EQ(X("string((" + panels + ")[3]/percentbars/@used)"), "yes");
}

TEST_F(StartingContentKinds, CatalogueLayoutAndItemTexts) {
  const struct {
    const char* Name;
    const char* Columns;
    int Layout, Cells;
  } cases[] = {{"Catalog", "3", 2, 6}, {"Products", "1", 3, 4}, {"Catalog_2", "2", 3, 4}, {"Catalog_4", "1", 4, 4}, {"Other", "2", 2, 4}};
  int n = 0;
  for (const auto& c : cases) {
    TZvTopic* t = NewTopic("catalogue", QString("Shop %1").arg(++n));
    SetCatalogueLayout(*t, false, c.Name);
    const QString topic = "//topic[@uid='" + FUid + "']/general/";
    EXPECT_EQ(X("string(" + topic + "columns)"), c.Columns) << c.Name;
    EXPECT_EQ(X("string(" + topic + "compactlayout)").toInt(), c.Layout) << c.Name;
    EXPECT_EQ(X("string(" + topic + "cellperpage)").toInt(), c.Cells) << c.Name;
  }
  // A collection "Catalog_3": right-aligned "More..." buttons to the item itself.
  TZvTopic* t = NewTopic("catalogue", "Collection");
  const QString item = t->BrickVal_GetUId(t->Item_GetAllItems().first());
  SetCatalogueItemTexts(*t, false, "Catalog_3", false);
  const QString summary = X("string(//topic[@uid='" + FUid + "']//item[1]/shopinfo/summary)");
  EXPECT_TRUE(summary.contains("<p style=\"text-align:right;\"><a href=\"TOPIC_UID_" + FUid + "#" + item + "\" class=\"btn\">More...</a></p>"))
      << summary.toStdString();
  EXPECT_EQ(X("string(" + Body() + "/title)"), "Item 1");
  // Products without temporary texts: empty summaries and texts.
  SetCatalogueItemTexts(*t, true, "Products", true);
  EXPECT_EQ(X("string(//topic[@uid='" + FUid + "']//item[1]/shopinfo/summary)"), "");
  EXPECT_EQ(X("string(" + Body() + "/text)"), "");
  EXPECT_EQ(X("string(" + Body() + "/title)"), "Product 1");
}

TEST_F(StartingContentKinds, ArticlesAndGroups) {
  NewTopic("page", "Page 1");
  TZvTopic* article = NewTopic("group", "Story");
  TZvKindSpec s = Spec(TZvTopicChoice::Article, "");
  s.ArticleNewPages = true;
  s.NewPageIndex = 1;   // 3 pages
  s.NewParagIndex = 1;  // 2 paragraphs each
  s.NavTop = 3;
  GroupContent(*article, s);
  const QString members = "//topic[general/parenttopicuid='" + article->GetTopicUID() + "']";
  EXPECT_EQ(All(members, "general/name"), "Page 2,Page 3,Page 4");
  EXPECT_EQ(X("string(" + members + "[1]/general/title)"), "Article page 2");
  EXPECT_EQ(Count(members + "[3]//brickval"), 2);
  EXPECT_EQ(X("string(//topic[@uid='" + article->GetTopicUID() + "']/general/grouptype)"), "article");
  EXPECT_EQ(X("string(//topic[@uid='" + article->GetTopicUID() + "']/general/navtypetop)"), "prevnext");
  EXPECT_EQ(Count("//topic[@uid='" + article->GetTopicUID() + "']/general/navtypebottom"), 0);

  // A group of A and C chosen from A, B, C: the list ends with the group, A, C.
  TZvTopic* a = NewTopic("page", "A");
  NewTopic("page", "B");
  TZvTopic* c = NewTopic("page", "C");
  a->SetHideMenuButton(true);
  TZvTopic* group = NewTopic("group", "Portal");
  s = Spec(TZvTopicChoice::Group, "");
  s.Members = {a, c};
  GroupContent(*group, s);
  const TZvTopicList& list = *FSite->TopicList();
  const int n = list.Count();
  EXPECT_EQ(list[n - 3], group);
  EXPECT_EQ(list[n - 2], a);
  EXPECT_EQ(list[n - 1], c);
  EXPECT_EQ(a->GetParentTopicUID(), group->GetTopicUID());
  EXPECT_EQ(X("string(//topic[@uid='" + a->GetTopicUID() + "']/general/hidemenubutton)"), "0");
  EXPECT_EQ(X("string(//topic[@uid='" + group->GetTopicUID() + "']/general/grouptype)"), "portal");
}

TEST_F(StartingContentKinds, CalendarsFromICalendarFiles) {
  const QDateTime now(QDate(2026, 2, 3), QTime(9, 5, 7));
  // An empty timeline: a milestone now, its date parts without leading zeros.
  TZvKindSpec s = Spec(TZvTopicChoice::Calendar, "Timeline");
  CalendarContent(*NewTopic(), s, now, nullptr);
  const QString event = "(" + Body() + ")[1]/timeline/timelines/timeline[1]";
  EXPECT_EQ(X("string(" + event + "/type)"), "milestone");
  QStringList parts;
  for (const char* p : {"year", "month", "day", "hour", "minute", "second"}) parts << X("string(" + event + "/date/" + p + ")");
  EXPECT_EQ(parts.join(','), "2026,2,3,9,5,7");
  EXPECT_EQ(X("string(//topic[@uid='" + FUid + "']/general/defaultparagdateused)"), "1");

  const QString ics = WriteFile("in/three.ics",
                                "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                                "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240301\r\nSUMMARY:<b>&\r\nEND:VEVENT\r\n"
                                "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240302\r\nDESCRIPTION:Line 1\\nLine 2\r\nEND:VEVENT\r\n"
                                "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240303\r\nEND:VEVENT\r\n"
                                "END:VCALENDAR\r\n");
  // A timeline page from three events: panel, inverted, panel; the temporary element goes.
  s.ImportICS = true;
  s.ICSFile = ics;
  CalendarContent(*NewTopic("page", "New 2"), s, now, nullptr);
  const QString events = "(" + Body() + ")[1]/timeline/timelines/timeline";
  EXPECT_EQ(All(events, "type"), "panel,inverted,panel");
  EXPECT_EQ(X("string((" + events + ")[1]/title)"), "&lt;b&gt;&amp;");
  EXPECT_EQ(X("string((" + events + ")[3]/title)"), "Event 3");
  EXPECT_EQ(Count("//topic[@uid='" + FUid + "']/caldata"), 0);

  // Dated paragraphs: one per event after the first, titled by summary, description or date.
  s.Page.TemplateName = "Agenda";
  CalendarContent(*NewTopic("page", "New 3"), s, now, nullptr);
  EXPECT_EQ(Count(Body()), 4);
  EXPECT_EQ(X("string((" + Body() + ")[2]/title)"), "&lt;b&gt;&amp;");
  EXPECT_EQ(X("string((" + Body() + ")[3]/title)"), "Line 1<br>Line 2");
  EXPECT_EQ(X("string((" + Body() + ")[4]/title)"), QLocale::system().toString(QDate(2024, 3, 3), QLocale::ShortFormat));
  EXPECT_EQ(X("string((" + Body() + ")[4]/text)"), "");
  EXPECT_EQ(X("string((" + Body() + ")[2]/date/day)"), "1");

  // A calendar topic keeps them in its own event list; an unreadable file is reported.
  TZvTopic* calendar = NewTopic("calendar", "Agenda");
  s.Page.TemplateName = "Calendar";
  CalendarContent(*calendar, s, now, nullptr);
  EXPECT_EQ(Count("//topic[@uid='" + FUid + "']/data/events/event"), 3);
  QString error;
  s.ICSFile = WriteFile("in/bad.ics", "no calendar here");
  CalendarContent(*calendar, s, now, &error);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(Count("//topic[@uid='" + FUid + "']/data/events/event"), 3);
}

TEST_F(StartingContentKinds, BookingConfiguration) {
  EXPECT_EQ(BookingLanguage("ja"), "en");
  EXPECT_EQ(BookingLanguage("sv"), "sv");
  EXPECT_EQ(BookingLanguage("pt-BR"), "pt");
  // The members keep their order; missing ones are added at the end; "id" only when present.
  const QString config =
      BookingConfig(R"({"type":"slots","language":"fr","id":"x","n":1})", QString(), "sv", " kr ", "TOPIC1");
  const QString file = WriteFile("config.json", config.toUtf8());
  QString out;
  EXPECT_EQ(zvtest::RunTool("jq", {"-e", "-c", "keys_unsorted == [\"type\",\"language\",\"id\",\"n\",\"currency_symbol\"] and "
                                               ".language == \"sv\" and .currency_symbol == \"kr\" and .id == \"TOPIC1\"",
                                   file},
                            &out),
            0)
      << config.toStdString();
  EXPECT_FALSE(BookingConfig(R"({"a":1})", QString(), "en", "$", "T").contains("\"id\""));
  // A template found in the booking language wins over the interface's.
  EXPECT_TRUE(BookingConfig(R"({"a":"ui"})", R"({"a":"local"})", "de", "$", "T").contains("local"));

  // A Japanese site gets an English booking configuration.
  FSite->SetSiteLCID(1041);
  TZvTopic* t = NewTopic("booking", "Booking");
  TZvKindSpec s = Spec(TZvTopicChoice::Booking, "Booking");
  s.BookingID = "no-such-template";
  s.BookingConfigJSON = R"({"type":"slots","id":""})";
  BookingContent(*t, s);
  const QString saved = WriteFile("saved.json", t->GetBookingConfigJSON().toUtf8());
  EXPECT_EQ(zvtest::RunTool("jq", {"-e", ".language == \"en\" and .id == \"" + t->GetTopicUID() + "\"", saved}, &out), 0)
      << t->GetBookingConfigJSON().toStdString();
  // No template chosen: no configuration.
  TZvTopic* other = NewTopic("booking", "Booking 2");
  BookingContent(*other, Spec(TZvTopicChoice::Booking, "Booking"));
  EXPECT_EQ(other->XMLData()->FindTag("general.booking.config_json"), nullptr);
}

} // namespace test_uzvStartingKinds
