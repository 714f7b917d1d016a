// "Create topic" of the new-topic page, offscreen on the fixture site: the checks of the
// answers, the type a kind and template give, the place in a group, the placeholder links a
// new topic answers, and the topic that goes again when its content could not be made. The
// saved site file is read back with xmllint.
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include <stdexcept>

#include "fzvMainFrameTopics.h"
#include "fzvNewTopicPage.h"
#include "fzvNewTopicPanel.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvStartingContent.h"
#include "uzvTopic.h"
#include "uzvTopicListDelegate.h"
#include "zvTopicsSiteFixture.h"
#include "zvFrameControls.h"

namespace test_TopicCreation {

namespace {

// Drives the new-topic page through its own controls and checks the result in two places: the live
// topic list and the saved site file. A test first calls Page(), which opens the fixture site,
// builds the frame and shows the page. It then sets options and calls Create(), which clicks the
// button, and reads the outcome through X(), which saves the site and runs an XPath query on the
// file. The site, the frame and the page are shared by all steps of a test, so a page opened again
// with Open() is the same object that Page() returned. File choosers and video capture are
// replaced by lambdas, which have to be in place before the click that uses them.
class TopicCreation : public zvtest::TopicsSiteTest {
protected:
  // The returned reference belongs to FFrame, so it is valid until TearDown resets the frame.
  // currentUid is the topic shown when the page opens, which matters where a test checks what is
  // shown after a failure.
  TZvNewTopicPage& Page(const QString& currentUid = "home") {
    OpenFixtureSite(false);
    FFrame = std::make_unique<TZvMainFrameTopics>();
    // The browser and the preview loader are switched off before Select and Open work the frame,
    // so neither step can start them.
    FFrame->Seams().CreateBrowser = false;
    FFrame->Seams().LoadPreview = [](const QUrl&) {
    };
    Select(currentUid);
    Open();
    return FFrame->NewTopic().Page();
  }
  // Calls the click handler directly with the menu action as its sender, in place of triggering
  // the action.
  void Open() { FFrame->NewTopic().dvlStartNewTopicClick(zvtest::Ctl<QAction>(*FFrame, "mnuAddNexTopic")); }
  // The combo box is refilled first, because the entry is found by the topic's pointer in its item
  // data and an older list could lack the topic. The list's click handler is then called by hand,
  // as a user's click would do.
  void Select(const QString& uid) {
    FFrame->ResetTopicList();
    zvtest::Ctl<QComboBox>(*FFrame, "cbxTopicList")
        ->setCurrentIndex(FindItemObject(zvtest::Ctl<QComboBox>(*FFrame, "cbxTopicList"), quintptr(Topic(uid)), 1));
    FFrame->lbxTopicListClick();
  }
  // Fills the page for a kind, template and name and clicks "Create topic".
  void Create(QRadioButton* kind, const QString& templateId, const QString& name) {
    // click() emits clicked(), which setChecked() does not. Tests that set further options click
    // the same kind beforehand, then come here and click it a second time, so they depend on this
    // repeated click leaving those options as they were.
    kind->click();
    FFrame->NewTopic().Page().SelectTemplate(templateId);
    zvtest::Ctl<QLineEdit>(FFrame->NewTopic().Page(), "edtNewTopicName")->setText(name);
    zvtest::Ctl<QPushButton>(FFrame->NewTopic().Page(), "dvlCreateTopic")->click();
  }
  // The frame goes first, because it works on topics of the site that the base class is about to
  // tear down.
  void TearDown() override {
    FFrame.reset();
    TopicsSiteTest::TearDown();
  }
  // Saves before each query, so the answer reflects the site at the moment of the call and a test
  // needs no save of its own. A failed save or query is reported without stopping the test, and
  // the text read so far is returned.
  QString X(const QString& expr) {
    EXPECT_TRUE(FSite->Save());
    QString out;
    EXPECT_EQ(zvtest::RunTool("xmllint", {"--xpath", expr, FSite->SiteFileName()}, &out), 0) << expr.toStdString();
    while (out.endsWith(u'\n')) out.chop(1);
    // xmllint ends its output with a newline; with it removed, a count printed as "0\n" compares
    // equal to "0".
    return out;
  }
  // A name without a topic gives an empty string, since XPath's string() of no nodes is empty;
  // NameChecks uses this to prove that a topic was not made. The name stands inside single quotes
  // in the expression, so it must not contain an apostrophe.
  QString TypeOf(const QString& name) { return X("string(//topic[general/name='" + name + "']/@type)"); }
  int Topics() const { return FSite->TopicList()->Count(); }
  QString LastMessage() const {
    const QStringList& m = HeadlessAppServices().Messages();
    return m.isEmpty() ? QString() : m.last();
  }
  // Finds the group's entry by the topic pointer stored under Qt::UserRole + 1. If no entry
  // matches, the combo box keeps its present choice and nothing fails here; the caller's checks on
  // order and parent have to catch it.
  void JoinGroup(TZvTopic* group, bool atBeginning) {
    TZvNewTopicPage& p = FFrame->NewTopic().Page();
    zvtest::Ctl<QCheckBox>(p, "chkAddToGroup")->setChecked(true);
    for (int i = 0; i < zvtest::Ctl<QComboBox>(p, "cbxAddToGroup")->count(); ++i)
      if (zvtest::Ctl<QComboBox>(p, "cbxAddToGroup")->itemData(i, Qt::UserRole + 1).value<quintptr>() ==
          quintptr(group))
        zvtest::Ctl<QComboBox>(p, "cbxAddToGroup")->setCurrentIndex(i);
    zvtest::Ctl<QCheckBox>(p, "chkAddToGroupBeggining")->setChecked(atBeginning);
  }

  // Empty until Page() runs, so Open, Select, Create and JoinGroup must not be called before it.
  std::unique_ptr<TZvMainFrameTopics> FFrame;
};

} // namespace

// The type depends on the kind and the template together: an album with "album-Portfolio.png"
// becomes a "page", while an album with no template stays an "album".
TEST_F(TopicCreation, TypeFromKindAndTemplate) {
  TZvNewTopicPage& p = Page();
  const QString picture = PathOf("in/pic.png");
  QDir().mkpath(PathOf("in"));
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  ASSERT_TRUE(image.save(picture));
  const struct {
    QRadioButton* kind;
    const char* templateId;
    const char* type;
  } cases[] = {
      {zvtest::Ctl<QRadioButton>(p, "rbtAddAlbum"), "album-Portfolio.png", "page"},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddAlbum"), "", "album"},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddCalendar"), "", "page"},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddCalendar"), "calendar-Calendar_2.png", "calendar"},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddCollection"), "catalog-Videos.png", "page"},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddBooking"), "", "page"},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddPage"), "page-Columns.png", "page"},
  };
  // Names follow the table's order, starting at "Kind 1". The checks after the loop depend on
  // this: "Kind 2" is the album without a template and "Kind 6" the booking without one, so moving
  // a row means changing them too.
  int n = 0;
  for (const auto& c : cases) {
    const QString name = QString("Kind %1").arg(++n);
    Open();
    // Added again in each round after Open. By the second row the picture has been added twice,
    // yet "Kind 2" is expected to hold one item, so the test also requires that opening the page
    // empties this list.
    zvtest::Ctl<QListWidget>(p, "lbxNewAlbumPics")->addItem(picture);
    Create(c.kind, c.templateId, name);
    EXPECT_EQ(TypeOf(name), QString(c.type)) << c.templateId;
    // With no group chosen, the new topic is expected at the end of the list and is the one shown
    // afterwards.
    EXPECT_EQ(FFrame->CurrentTopic(), FSite->TopicList()->Topic(Topics() - 1)) << c.templateId;
    EXPECT_TRUE(FFrame->ShownPage() == TZvTopicsPage::Editing);
  }
  // A booking without its template gets no booking configuration; the album has its picture.
  EXPECT_EQ(X("count(//topic[general/name='Kind 6']/general/booking/config_json)"), "0");
  EXPECT_EQ(X("count(//topic[general/name='Kind 2']//item)"), "1");
}

TEST_F(TopicCreation, NameChecks) {
  TZvNewTopicPage& p = Page();
  const int before = Topics();
  // A refused name must leave the page open, which is why the loop goes on to the next name
  // without calling Open.
  for (const char* name : {"   ", "home", " CONTACT "}) {
    Create(zvtest::Ctl<QRadioButton>(p, "rbtAddPage"), "", name);
    EXPECT_EQ(Topics(), before) << name;
    EXPECT_TRUE(FFrame->ShownPage() == TZvTopicsPage::NewTopic);
  }
  // This is the message for the last name, so " CONTACT " has to be refused as a duplicate in
  // spite of the blanks around it.
  EXPECT_EQ(LastMessage(), "This name already exists in your menu, please choose a different one");
  // Blanks around a new name pass and stay.
  Create(zvtest::Ctl<QRadioButton>(p, "rbtAddPage"), "", " Page ");
  EXPECT_EQ(Topics(), before + 1);
  // The store writes outer blanks as "&#160;" and reads them back as blanks.
  const QString nbsp(QChar(0xA0));
  // last() finds the new topic because it was added at the end. The title is expected to take the
  // name unchanged, blanks included.
  EXPECT_EQ(X("string(//topic[last()]/general/name)"), nbsp + "Page" + nbsp);
  EXPECT_EQ(X("string(//topic[last()]/general/title)"), nbsp + "Page" + nbsp);
  // The X() calls above have just saved the file, so the program's own parser reads the current
  // state here. It must return plain blanks where xmllint shows no-break spaces.
  TXMLParser saved(FSite->SiteFileName(), false);
  const TXMLTags topics = saved.FindTag("site.topics")->Children();
  EXPECT_EQ(topics.last()->ReadString("general.name"), " Page ");

  // One booking topic per site.
  Open();
  Create(zvtest::Ctl<QRadioButton>(p, "rbtAddBooking"), "booking-Booking_1.png", "Rooms");
  EXPECT_EQ(TypeOf("Rooms"), "booking");
  Open();
  Create(zvtest::Ctl<QRadioButton>(p, "rbtAddBooking"), "booking-Booking_1.png", "Tables");
  // An empty type means that no topic called "Tables" is in the saved file.
  EXPECT_EQ(TypeOf("Tables"), "");
  EXPECT_TRUE(LastMessage().contains("Only one booking system is authorized per website"));
}

TEST_F(TopicCreation, PlaceInGroup) {
  TZvNewTopicPage& p = Page();
  // News holds Article; Empty holds nothing.
  AddTopic(*FSite, TopicXml("empty", "group", "<index>6</index><name>Empty</name>"));
  // The group was added straight to the site, so the frame's lists are rebuilt before the page
  // offers groups to choose from.
  FFrame->ResetTopicList();
  // "#" marks the new topic, whose uid is not known beforehand. For "news" it goes right after the
  // group at the beginning, before "art", or after "art" at the end. In a group without members
  // both choices give the same place.
  const struct {
    const char* group;
    bool atBeginning;
    const char* order;
  } cases[] = {
      {"news", true, "home,pics,shop,news,#,art,contact,empty"},
      {"news", false, "home,pics,shop,news,art,#,contact,empty"},
      {"empty", false, "home,pics,shop,news,art,contact,empty,#"},
      {"empty", true, "home,pics,shop,news,art,contact,empty,#"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const QString name = QString("Member %1").arg(++n);
    Open();
    // The kind is chosen before the group is set, and Create clicks the kind again; the group
    // choice has to survive that second click.
    zvtest::Ctl<QRadioButton>(p, "rbtAddPage")->click();
    JoinGroup(Topic(c.group), c.atBeginning);
    Create(zvtest::Ctl<QRadioButton>(p, "rbtAddPage"), "", name);
    TZvTopic* made = FFrame->CurrentTopic();
    ASSERT_NE(made, nullptr);
    QStringList order = TopicUids(*FSite);
    order.replace(order.indexOf(made->GetTopicUID()), "#");
    EXPECT_EQ(order.join(','), QString(c.order)) << c.group << c.atBeginning;
    EXPECT_EQ(X("string(//topic[general/name='" + name + "']/general/parenttopicuid)"), QString(c.group));
    // The saved index must equal the position in the whole list, not the position within the
    // group. In the first case "#" follows home, pics, shop and news, so it is 4 when counted from
    // 0.
    EXPECT_EQ(X("string(//topic[general/name='" + name + "']/general/index)").toInt(), FSite->TopicList()->GetTopicIndex(made));
    // The next case starts from the fixture's list, with Home shown.
    Select("home");
    // Home has been selected by now, so the frame does not have the topic being removed as its
    // current one. The reset afterwards takes it out of the frame's lists before the next round.
    FSite->RemoveTopic(made);
    FFrame->ResetTopicList();
  }
}

// A placeholder link is one that stands in a text until a topic is made for it. The new topic's
// "TOPIC_UID_" reference then takes its place.
TEST_F(TopicCreation, PlaceholderLinks) {
  TZvNewTopicPage& p = Page();
  const QString base = SampleLinkBase();
  TXMLTag* sections = FSite->XMLData()->FindTag("site.themedata.footer_fat.sections", true);
  sections->WriteString("section3.text", "<a href=\"" + base + "/?footerfat_s3-x\">a</a>");
  // The link says s12 but stands in section 1. Matching just the first digit of "12" would wrongly
  // change this text, so it has to stay as it is.
  sections->WriteString("section1.text", "<a href=\"" + base + "/?footerfat_s12-x\">b</a>");
  TZvTopic* home = Topic("home");
  TXMLTag* bv = home->Item_GetFirstBrickVal(home->Item_GetAllItems().first());
  // The same link twice in one paragraph, to show that a replacement does not stop at the first
  // match.
  bv->WriteString("text", "<a href=\"" + base + "/?topic-p0\">c</a> <a href=\"" + base + "/?topic-p0\">d</a>");

  // Sets the link before opening the page, makes a page topic and returns its uid. The frame must
  // have dropped both the link's topic and its reference by then, or the next topic created would
  // answer the same link again.
  const auto answer = [&](const QString& ref, const QString& name) {
    FFrame->SetParentTopicLink(home, base + ref);
    Open();
    Create(zvtest::Ctl<QRadioButton>(p, "rbtAddPage"), "", name);
    EXPECT_EQ(FFrame->ParentTopicLink(), nullptr);
    EXPECT_TRUE(FFrame->ParentTopicLinkRef().isEmpty());
    return FFrame->CurrentTopic()->GetTopicUID();
  };
  const QString s3 = answer("/?footerfat_s3-x", "Footer 3");
  // The whole address in the href is replaced, base included, while the rest of the markup stays.
  EXPECT_EQ(X("string(//themedata/footer_fat/sections/section3/text)"), "<a href=\"TOPIC_UID_" + s3 + "\">a</a>") << FSite->XMLData()->ReadString("site.themedata.footer_fat.sections.section3.text").toStdString();
  answer("/?footerfat_s12-x", "Footer 12");
  EXPECT_EQ(X("string(//themedata/footer_fat/sections/section1/text)"), "<a href=\"" + base + "/?footerfat_s12-x\">b</a>");

  // Cancel forgets the link: the next topic replaces nothing.
  FFrame->SetParentTopicLink(home, base + "/?topic-p0");
  Open();
  zvtest::Ctl<QPushButton>(p, "dvlCreateTopicCancel")->click();
  EXPECT_EQ(FFrame->ParentTopicLink(), nullptr);
  Open();
  Create(zvtest::Ctl<QRadioButton>(p, "rbtAddPage"), "", "Unlinked");
  // No text in Home may hold a topic reference yet: the two links there must still be placeholders
  // for the last step to replace.
  EXPECT_EQ(X("count(//topic[@uid='home']//text[contains(., 'TOPIC_UID_')])"), "0");

  // Every occurrence in the paragraph that holds the link.
  const QString linked = answer("/?topic-p0", "Linked");
  EXPECT_EQ(X("string(//topic[@uid='home']//brickval/text)"),
            "<a href=\"TOPIC_UID_" + linked + "\">c</a> <a href=\"TOPIC_UID_" + linked + "\">d</a>");
}

TEST_F(TopicCreation, FailedContentRemovesTheTopic) {
  // Starts from Contact and not from the default Home, so the check at the end shows a return to
  // the topic that was current before, not a fall back to the first one.
  TZvNewTopicPage& p = Page("contact");
  const int before = Topics();
  const QString video = WriteFile("in/clip.mp4", "x");
  // The exception comes from inside the making of the content, when the topic already has to be
  // taken back. The clip holds just "x", which does not matter because this lambda never opens it.
  FFrame->NewTopic().CaptureVideoStill() = [](const QString&) -> QString {
    throw std::runtime_error("no still");
  };
  zvtest::Ctl<QRadioButton>(p, "rbtAddPage")->click();
  zvtest::Ctl<QRadioButton>(p, "rbtPageParallax")->setChecked(true);
  zvtest::Ctl<QRadioButton>(p, "rbtPageBkgVideo")->setChecked(true);
  zvtest::Ctl<QComboBox>(p, "cbxPageBkgVideo")->setCurrentIndex(1);
  // The chosen file is kept in a property of the label, so setting it stands in for choosing a
  // file in a dialog.
  zvtest::Ctl<QLabel>(p, "lblBkgVideoFile")->setProperty("FileName", video);
  Create(zvtest::Ctl<QRadioButton>(p, "rbtAddPage"), "page-Parallax.png", "Broken");
  // An unchanged count shows that the half-made topic was removed from the list, and not merely
  // left unselected.
  EXPECT_EQ(Topics(), before);
  EXPECT_EQ(FFrame->CurrentTopic(), Topic("contact"));
  EXPECT_TRUE(LastMessage().contains("The new topic could not be created.")) << LastMessage().toStdString();
}

TEST_F(TopicCreation, VideoPageDropsItsStillAndKeepsTheVideo) {
  zvtest::NeedPeer("ffmpeg");
  TZvNewTopicPage& p = Page();
  const QString video = PathOf("in/clip.mp4");
  QDir().mkpath(PathOf("in"));
  ASSERT_EQ(zvtest::RunTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "color=c=blue:s=32x24:d=1", "-pix_fmt",
                                       "yuv420p", video}),
            0);
  const QByteArray videoBytes = zvtest::ReadBytes(video);
  // Lies in the folder where the still will be written, to show that the clean-up removes one file
  // and not the folder. It also puts the folder there, which the lambda needs because QImage::save
  // creates no directories.
  const QString neighbour = WriteFile("capture/other.jpg", "kept");
  QString still;
  // Stores the path in a variable of the test, so that the checks after Create can look for the
  // file once the page has used it.
  FFrame->NewTopic().CaptureVideoStill() = [&](const QString&) {
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    still = PathOf("capture/clip.jpg");
    EXPECT_TRUE(picture.save(still, "JPEG"));
    return still;
  };
  zvtest::Ctl<QRadioButton>(p, "rbtAddPage")->click();
  zvtest::Ctl<QRadioButton>(p, "rbtPageParallax")->setChecked(true);
  zvtest::Ctl<QRadioButton>(p, "rbtPageBkgVideo")->setChecked(true);
  zvtest::Ctl<QComboBox>(p, "cbxPageBkgVideo")->setCurrentIndex(1);
  zvtest::Ctl<QLabel>(p, "lblBkgVideoFile")->setProperty("FileName", video);
  Create(zvtest::Ctl<QRadioButton>(p, "rbtAddPage"), "page-Parallax.png", "Film");
  EXPECT_NE(Topic("home"), nullptr);
  EXPECT_EQ(TypeOf("Film"), "page");
  // The temporary still goes; the user's video and the files beside the still stay.
  EXPECT_FALSE(still.isEmpty());
  // Checked after the path is known to be non-empty: an empty path does not exist either, and the
  // check would pass even if the lambda had never run.
  EXPECT_FALSE(QFileInfo::exists(still));
  EXPECT_EQ(zvtest::ReadBytes(video), videoBytes);
  EXPECT_TRUE(QFileInfo::exists(neighbour));
}

TEST_F(TopicCreation, ParallaxPageWithColours) {
  TZvNewTopicPage& p = Page();
  zvtest::Ctl<QRadioButton>(p, "rbtAddPage")->click();
  zvtest::Ctl<QRadioButton>(p, "rbtPageParallax")->setChecked(true);
  zvtest::Ctl<QRadioButton>(p, "rbtPageBkgColor")->setChecked(true);
  zvtest::Ctl<QComboBox>(p, "cbxNewTopicParags")->setCurrentIndex(2);
  Create(zvtest::Ctl<QRadioButton>(p, "rbtAddPage"), "page-Parallax_5.png", "Layers");
  // Leaves out paragraphs placed in the panel, so the counts below cover the body of the page
  // alone.
  const QString body = "//topic[general/name='Layers']//brickval[not(design/position='panel')]";
  EXPECT_EQ(X("count(" + body + ")"), "5");
  EXPECT_EQ(X("count(" + body + "[design/bkg/color])"), "3");
  // The parentheses matter: [1] then takes the first match in the whole document, whereas without
  // them it would apply to each parent separately.
  EXPECT_EQ(X("string((" + body + ")[1]/design/cssparastyle)"), "zv-parallax");
}

TEST_F(TopicCreation, StartingContentOfAlbumsCataloguesAndArticles) {
  TZvNewTopicPage& p = Page();
  QDir().mkpath(PathOf("in"));
  QStringList pictures;
  for (const char* name : {"one.png", "two.png"}) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    pictures << PathOf(QString("in/") + name);
    ASSERT_TRUE(image.save(pictures.last()));
  }
  // An album: one item per picture that exists, the missing one skipped.
  Open();
  // "gone.png" is never written, so two of the three listed paths can become items.
  zvtest::Ctl<QListWidget>(p, "lbxNewAlbumPics")->addItems(pictures + QStringList{PathOf("in/gone.png")});
  // Switching off full-size opening is expected to show up in the saved topic as the album mode
  // "photoswipe".
  zvtest::Ctl<QCheckBox>(p, "chkNewAlbumOpenFullSizeImages")->setChecked(false);
  Create(zvtest::Ctl<QRadioButton>(p, "rbtAddAlbum"), "", "Holidays");
  EXPECT_EQ(X("count(//topic[general/name='Holidays']//item)"), "2");
  EXPECT_EQ(X("string(//topic[general/name='Holidays']/general/albummode)"), "photoswipe");

  // A collection "Catalog_3" from pictures: right-aligned "More..." buttons to each item.
  Open();
  zvtest::Ctl<QRadioButton>(p, "rbtAddCollection")->click();
  // Starting from pictures asks for them at once.
  p.OpenFiles() = [&](const QString&, const QString&, const QString&, bool) {
    return pictures;
  };
  // Checking this button is what asks for the files, so the OpenFiles replacement above has to be
  // set first; otherwise the real chooser would be used.
  zvtest::Ctl<QRadioButton>(p, "rbtStartCatalogueWithPics")->setChecked(true);
  Create(zvtest::Ctl<QRadioButton>(p, "rbtAddCollection"), "catalog-Catalog_3.png", "Works");
  const QString works = "//topic[general/name='Works']";
  EXPECT_EQ(X("count(" + works + "//item)"), "2");
  EXPECT_EQ(X("string(" + works + "/general/columns)"), "1");
  const QString uid = X("string(" + works + "/@uid)");
  const QString item = X("string(" + works + "//item[2]/@uid)");
  // Each link is made of the topic's uid, "#" and the item's uid. The second item is checked, so a
  // link that carried the first item's uid throughout would fail.
  EXPECT_TRUE(X("string(" + works + "//item[2]/shopinfo/summary)").contains("href=\"TOPIC_UID_" + uid + "#" + item + "\""));

  // An article of 3 new pages when "Page 1" exists: "Page 2" to "Page 4".
  FSite->AddTopic("page", "Page 1", "Page 1", false, false);
  Open();
  zvtest::Ctl<QRadioButton>(p, "rbtAddArticle")->click();
  zvtest::Ctl<QRadioButton>(p, "rbtArticleWithNewPages")->click();
  // Entry 1 of the list stands for 3 pages, as the three names checked below show.
  zvtest::Ctl<QComboBox>(p, "cbxArticlesNewPageCount")->setCurrentIndex(1);
  Create(zvtest::Ctl<QRadioButton>(p, "rbtAddArticle"), "", "Story");
  const QString story = X("string(//topic[general/name='Story']/@uid)");
  QStringList pages;
  // The names are read in document order, so the new pages must also be saved in the order of
  // their numbers. "Page 1" is taken, which makes 2 the first free number.
  for (int i = 1; i <= 3; ++i)
    pages << X("string((//topic[general/parenttopicuid='" + story + "'])[" + QString::number(i) + "]/general/name)");
  EXPECT_EQ(pages.join(','), "Page 2,Page 3,Page 4");
  // The article itself must be shown at the end, although its pages were created too.
  EXPECT_EQ(FFrame->CurrentTopic(), TopicByUid(*FSite, story));
}

TEST_F(TopicCreation, StartingContentOfACalendarFromAnICalendarFile) {
  TZvNewTopicPage& p = Page();
  // One event has a date alone, the other a time with a time zone, so both forms of DTSTART are
  // read.
  const QString ics = WriteFile("in/events.ics",
                                "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                                "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240301\r\nSUMMARY:Opening\r\nEND:VEVENT\r\n"
                                "BEGIN:VEVENT\r\nDTSTART;TZID=Europe/Paris:20240302T100000\r\nSUMMARY:Talk\r\nEND:VEVENT\r\n"
                                "END:VCALENDAR\r\n");
  Open();
  zvtest::Ctl<QRadioButton>(p, "rbtAddCalendar")->click();
  // In place before the click on "rbtICSCal" below, which asks for the file.
  p.OpenFiles() = [&](const QString&, const QString&, const QString&, bool) {
    return QStringList{ics};
  };
  zvtest::Ctl<QRadioButton>(p, "rbtICSCal")->click();
  Create(zvtest::Ctl<QRadioButton>(p, "rbtAddCalendar"), "calendar-Agenda.png", "Agenda");
  const QString body = "//topic[general/name='Agenda']//brickval";
  // The file has two events and the page three paragraphs. "Talk", the second event, is expected
  // as the third paragraph with day 2 taken from 20240302.
  EXPECT_EQ(X("count(" + body + ")"), "3");
  EXPECT_EQ(X("string((" + body + ")[3]/title)"), "Talk");
  EXPECT_EQ(X("string((" + body + ")[3]/date/day)"), "2");
  EXPECT_EQ(X("count(//topic[general/name='Agenda']/caldata)"), "0");
}

TEST_F(TopicCreation, StartingContentOfEveryKind) {
  TZvNewTopicPage& p = Page();
  QDir().mkpath(PathOf("in"));
  const QString picture = PathOf("in/pic.png");
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  ASSERT_TRUE(image.save(picture));
  // One answer serves any kind that asks for files while the table runs, so no dialog can stop the
  // loop.
  p.OpenFiles() = [&](const QString&, const QString&, const QString&, bool) {
    return QStringList{picture};
  };
  // The booking row has to stay last: the checks after the loop take the current topic to be the
  // booking. The widgets are compared by pointer in the loop to give some kinds their extra input.
  const struct {
    QRadioButton* Kind;
    const char* TemplateId;
    const char* Type;
  } cases[] = {
      {zvtest::Ctl<QRadioButton>(p, "rbtAddAlbum"), "album-Card_2.png", "page"},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddAlbum"), "album-Portfolio.png", "page"},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddAlbum"), "album-Album.png", "album"},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddCollection"), "catalog-Videos_2.png", "page"},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddCollection"), "catalog-Catalog_2.png", "catalogue"},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddCatalogue"), "catalog-Products.png", "catalogue"},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddPage"), "page-Card.png", "page"},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddPage"), "page-CV.png", "page"},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddIntro"), "intro-CV.png", "page"},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddCalendar"), "calendar-Timeline.png", "page"},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddCalendar"), "calendar-Calendar.png", "calendar"},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddArticle"), "", "group"},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddGroup"), "group-Group_2.png", "group"},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddBooking"), "booking-Booking.png", "booking"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const QString name = QString("Kind %1").arg(++n);
    Open();
    zvtest::Ctl<QListWidget>(p, "lbxNewAlbumPics")->addItem(picture);
    c.Kind->click();
    // Groups and articles are given up to two existing topics as members; the second bound keeps
    // item(i) from returning null when the list is shorter.
    if (c.Kind == zvtest::Ctl<QRadioButton>(p, "rbtAddGroup") ||
        c.Kind == zvtest::Ctl<QRadioButton>(p, "rbtAddArticle"))
      for (int i = 0; i < 2 && i < zvtest::Ctl<QListWidget>(p, "lbxTopicsArticle")->count(); ++i)
        zvtest::Ctl<QListWidget>(p, "lbxTopicsArticle")->item(i)->setSelected(true);
    if (c.Kind == zvtest::Ctl<QRadioButton>(p, "rbtAddBooking")) {
      // Supplies a template directly. Its "id" is empty on purpose: the check at the end requires
      // the new topic's uid in that place.
      p.ShowBookingTemplates(
          {TBookingTemplate{"rooms", "Rooms", "Hotel", "slots", R"({"type":"slots","id":"","language":"fr"})"}});
    }
    // Taken after Open and just before Create. The check asks for more topics and not for exactly
    // one more, since a kind may make further topics besides its own.
    const int before = Topics();
    Create(c.Kind, c.TemplateId, name);
    EXPECT_GT(Topics(), before) << c.TemplateId << ": " << LastMessage().toStdString();
    EXPECT_EQ(TypeOf(name), QString(c.Type)) << c.TemplateId;
    EXPECT_EQ(FFrame->CurrentTopic() ? FFrame->CurrentTopic()->GetTopicName() : QString(), name) << c.TemplateId;
  }
  // The booking form's configuration is JSON with the topic's identity.
  TZvTopic* booking = FFrame->CurrentTopic();
  ASSERT_NE(booking, nullptr);
  const QString json = WriteFile("booking.json", booking->GetBookingConfigJSON().toUtf8());
  QString out;
  // With -e, jq ends with 0 only if its last result is neither false nor null, so the exit code
  // alone tells whether type and id are both right. It also fails on text that is not valid JSON.
  EXPECT_EQ(zvtest::RunTool("jq", {"-e", ".type == \"slots\" and .id == \"" + booking->GetTopicUID() + "\"", json}, &out), 0)
      << booking->GetBookingConfigJSON().toStdString();
}

} // namespace test_TopicCreation
