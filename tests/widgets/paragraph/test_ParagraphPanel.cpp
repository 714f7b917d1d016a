// The paragraph editor panel on small sites: which option pages a paragraph shows and which
// object it selects, the stored design values shown by each control, loading without writing,
// the comment options, the jump to a style's theme rule, the folding of pages, and the
// topics frame binding the panel to the paragraph it selects.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QTextCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

#include <functional>
#include <set>

#include "uzvObjectEditorRegistry.h"
#include "uzvAppMsg.h"
#include "fzvBrickDesignPage.h"
#include "fzvFrameBrick.h"
#include "fzvMainFrameTopics.h"
#include "uzvTopicsPageCommands.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvDesignMarkup.h"
#include "uzvFolders.h"
#include "uzvEditorDialogs.h"
#include "uzvRenderState.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "zvTopicTestSupport.h"
#include "zvFrameControls.h"

namespace test_ParagraphPanel {

namespace {

// A left click released over the middle of a widget, as the mouse gives it.
void Click(QWidget* w) {
  // The events are sent with sendEvent, which delivers them at once and leaves ownership with the
  // caller, so both can live on the stack. The press lists the left button as held and the release
  // lists none, which is how Qt reports a button that has just gone up.
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

// The pages an object decides on (the layout, comments and search-engine pages aside).
const char* const kObjectPages[] = {
    "cpParaLottie", "cpParaPic", "cpParaTable", "cpParaH5Audio", "cpParaH5Video", "cpParaChart",
    "cpParaCountdown", "cpParaTweets", "cpParaPoll", "cpParaML", "cpParaMultiLinks", "cpParaForm",
    "cpParaMap", "cpParaVimeoVideo", "cpParaPostIt", "cpParaKeyFigure", "cpParaVCard", "cpParaTimeline",
    "cpParaPlanPrice", "cpParaPercentBar", "cpParaRatings", "cpParaPdfViewer", "cpParaTiktok",
    "cpParaYTVideo", "cpParaAddObject"};

// Fixture for one site and one editor panel. A test builds topic XML with TopicXml, loads it with
// Open and then calls Bind for the paragraph under test. The panel is kept between Bind calls, so
// a later check also shows whether values of the paragraph loaded before were cleared.
class ParagraphPanel : public zvtest::TopicTest {
protected:
  // The editor flags and dialog hooks are reached through free functions and not through the
  // fixture, so they are reset here and again in TearDown to keep one test's settings out of the
  // next.
  void SetUp() override {
    TopicTest::SetUp();
    ResetEditorFlags();
    EditorDialogs() = {};
  }
  // Order matters: the panel and the frame go first because they are bound to topics and tags
  // inside the site, then the application lets go of its current site, and only then is the site
  // destroyed. Freeing the site earlier would leave them with dangling pointers.
  void TearDown() override {
    FPanel.reset();
    FFrame.reset();
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    EditorDialogs() = {};
    ResetEditorFlags();
    TopicTest::TearDown();
  }

  // A topic of that type whose one item holds the paragraphs given (each the inner XML of a
  // brick value); extra goes into the topic element.
  static QString TopicXml(const QString& uid, const QString& type, const QStringList& paragraphs,
                          const QString& extra = QString()) {
    // The strings go in as raw XML, so each must be well formed; an empty one gives a paragraph
    // with no content. The four-argument arg() replaces its markers in a single pass, so a percent
    // sign followed by a digit inside a paragraph is not taken for another marker. The uid also
    // serves as the topic's name.
    QString bvs;
    for (const QString& p : paragraphs) bvs += QStringLiteral("<brickval>") + p + QStringLiteral("</brickval>");
    return QString(R"(<topic type="%1" uid="%2"><general><index>0</index><name>%2</name></general>%3)"
                   R"(<data><items><item><brickvals>%4</brickvals></item></items></data></topic>)")
        .arg(type, uid, extra, bvs);
  }
  TZvSite& Open(const QString& topics, const QString& general = QString()) {
    // The counter gives each site opened within a test its own name: para1, then para2. Assigning
    // FSite destroys the previous site, so a test that calls Open twice must first unbind the
    // panel from the old one.
    FSite = OpenSiteWithTopics(topics, general, QStringLiteral("para") + QString::number(++FSiteCount));
    AppServices().SetCurrentSite(FSite.get());
    return *FSite;
  }
  // Made on first use, so a test can set up its site before the panel exists, and tests of
  // captions and page order can use the panel with no site at all.
  TZvFrameBrick& Panel() {
    if (!FPanel) FPanel = std::make_unique<TZvFrameBrick>();
    return *FPanel;
  }
  TZvTopic* Topic(const QString& uid) const { return TopicByUid(*FSite, uid); }
  // Looks only at the topic's first item, which is enough for the topics made by TopicXml, as they
  // have a single one. The topic must exist and n must be a valid paragraph index, since at() does
  // no recovery.
  TXMLTag* Paragraph(TZvTopic* topic, int n) const {
    return topic->Item_GetBrickVals(topic->Item_GetAllItems().first(), -1).at(n);
  }
  // Binds the panel to paragraph n of the topic as the topics frame does.
  TZvFrameBrick& Bind(const QString& uid, int n = 0) {
    // The paragraph is released before the topic changes, so the panel never holds a paragraph of
    // one topic together with another topic. The new paragraph is then looked up in the topic just
    // set and mapped last, which is the step that loads the controls.
    TZvFrameBrick& p = Panel();
    p.MapToBrickVal(nullptr);
    p.Binding().SetTopic(Topic(uid));
    p.MapToBrickVal(Paragraph(p.Binding().Topic(), n));
    return p;
  }
  // Uses isHidden and not isVisible: most tests never show the panel, and a child of an unshown
  // window is not visible even when nothing has hidden it. The panel must already exist, which
  // Bind sees to. A page name that is not found fails the test instead of passing for a hidden
  // page.
  std::set<QString> ShownObjectPages() {
    std::set<QString> shown;
    for (const char* name : kObjectPages) {
      auto* page = FPanel->findChild<QWidget*>(QString::fromLatin1(name));
      EXPECT_NE(page, nullptr) << name;
      if (page && !page->isHidden()) shown.insert(QString::fromLatin1(name));
    }
    return shown;
  }
  // The whole site element as text, compared before and after an action to prove that nothing in
  // the stored data changed.
  QString SiteXml() const { return XmlOf(FSite->XMLData()->FindTag(QStringLiteral("site"))); }

  std::unique_ptr<TZvSite> FSite;
  // Filled by Panel() on demand. The test of the topics frame leaves it empty and uses the panel
  // that the frame itself owns.
  std::unique_ptr<TZvFrameBrick> FPanel;
  std::unique_ptr<TZvMainFrameTopics> FFrame;
  int FSiteCount = 0;
};

// Each case becomes one paragraph of a single page, so the case index is also the paragraph index.
// Pages and list entry are checked separately because they can differ: with a video and a map both
// in use two pages show, yet the list can select only one entry.
TEST_F(ParagraphPanel, ObjectsInUseDecideThePagesAndTheObjectEntry) {
  struct Case {
    const char* objects;
    std::set<QString> pages;
    std::optional<TZvParaObject> kind; // the object whose entry is selected (none: "None")
    const char* caption;
  } cases[] = {
      // The picture wins over the objects that need the picture page hidden.
      {R"(<picture used="yes"/><table used="yes"/>)", {"cpParaPic"}, TZvParaObject::Picture, "Picture"},
      // Both pages show; the later row of the load order gives the entry.
      {R"(<video used="yes"/><gmap used="yes"/>)", {"cpParaH5Video", "cpParaMap"}, TZvParaObject::GMap, "Google Map"},
      // No entry leads to the PDF viewer: the paragraph offers to add an object.
      {R"(<pdfviewer used="yes"/>)", {"cpParaAddObject"}, std::nullopt, "None"},
      {R"(<table used="no"/>)", {"cpParaAddObject"}, std::nullopt, "None"},
      {R"(<table used="yes"/>)", {"cpParaTable"}, TZvParaObject::Table, "Table"},
      {R"(<picture used="yes"/><timeline used="yes"/><chart used="yes"/>)",
       {"cpParaPic", "cpParaChart"},
       TZvParaObject::Chart,
       "Chart"},
      {R"(<planprice used="yes"/>)", {"cpParaPlanPrice"}, TZvParaObject::PlanPrice, "Plan & Price"},
      {R"(<tiktok used="yes"/>)", {"cpParaTiktok"}, TZvParaObject::TikTok, "Tiktok video"},
      // Services that are off on the site show nothing.
      {R"(<poll used="yes"><uid>7</uid></poll>)", {"cpParaAddObject"}, std::nullopt, "None"},
      {R"(<mailinglist used="yes"/>)", {"cpParaAddObject"}, std::nullopt, "None"},
  };
  QStringList paragraphs;
  for (const Case& c : cases) paragraphs << QString::fromLatin1(c.objects);
  TZvSite& site = Open(TopicXml("home", "page", paragraphs));
  // Both services are switched off explicitly, before any paragraph is bound, because the last two
  // cases depend on it: their objects are marked as used and still must not bring up a page.
  site.SetUseISPoll(false);
  site.SetUseISMailingList(false);
  for (int i = 0; i < int(std::size(cases)); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.objects);
    // Entry 0 of the object list is "None", so the kinds start at entry 1. The expected position
    // is asked from ObjectListEntry and not written as a number, which keeps the test valid when
    // the order of the kinds changes.
    const int entry = c.kind ? ObjectListEntry(*c.kind) : 0;
    TZvFrameBrick& p = Bind("home", i);
    EXPECT_EQ(ShownObjectPages(), c.pages);
    auto* list = zvtest::Ctl<QComboBox>(p, "cbxParaObj");
    EXPECT_EQ(list->currentIndex(), entry);
    EXPECT_EQ(list->currentText(), QString::fromUtf8(c.caption));
    // Another entry selected, the list goes back to the kind loaded.
    list->setCurrentIndex(entry == 0 ? 1 : 0);
    p.UpdateParaObjControls();
    EXPECT_EQ(list->currentIndex(), entry);
    EXPECT_FALSE(zvtest::Ctl<QWidget>(p, "cpParaSettings")->isHidden());
    EXPECT_FALSE(zvtest::Ctl<QScrollArea>(p, "sbxFrameBrick")->isHidden());
    // The binding must have left its updating state once loading ends. The index shows that the
    // panel found the paragraph's own place within the item.
    EXPECT_FALSE(p.Binding().Updating());
    EXPECT_EQ(p.Binding().Index(), i);
    // The layout list shows only with an object.
    EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxBrickLayout")->isHidden(), entry == 0);
  }
}

// The site owns polls 7 and 9. Paragraph 0 refers to 9 and gets its page; paragraph 1 refers to 3,
// which the site does not have, and is offered a new object instead; paragraph 3 also refers to 9,
// but its picture takes precedence.
TEST_F(ParagraphPanel, PollAndSubscriptionPagesFollowTheSiteServices) {
  TZvSite& site = Open(TopicXml("home", "page",
                                {R"(<poll used="yes"><uid>9</uid></poll>)", R"(<poll used="yes"><uid>3</uid></poll>)",
                                 R"(<mailinglist used="yes"/>)", R"(<picture used="yes"/><poll used="yes"><uid>9</uid></poll>)"}));
  TXMLTag* polls = site.XMLData()->FindTag("site.iserv.polls", true);
  // The order matters for the end of the test: 7 is added first, so it is the poll attached when
  // the object is chosen again.
  for (const char* id : {"7", "9"}) polls->AddChild("poll")->SetAttr("id", id);
  site.SetUseISPoll(true);
  site.SetUseISMailingList(true);
  // A precondition: if the service did not count as in use, paragraph 0 could not show its poll
  // page and the cases below would fail for a misleading reason.
  ASSERT_TRUE(site.GetUseISPoll());

  struct Case {
    int paragraph;
    std::set<QString> pages;
    std::optional<TZvParaObject> kind;
  } cases[] = {
      {0, {"cpParaPoll"}, TZvParaObject::Poll},
      // A poll the site no longer has: no page, and the paragraph keeps its reference.
      {1, {"cpParaAddObject"}, std::nullopt},
      {2, {"cpParaML"}, TZvParaObject::MailingList},
      {3, {"cpParaPic"}, TZvParaObject::Picture},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paragraph);
    TZvFrameBrick& p = Bind("home", c.paragraph);
    EXPECT_EQ(ShownObjectPages(), c.pages);
    EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxParaObj")->currentIndex(), c.kind ? ObjectListEntry(*c.kind) : 0);
  }
  // Binding the paragraph has hidden the page but must not have cleaned up the reference, so the
  // uid still reads 3 here. Only the explicit choice that follows replaces it with 7.
  EXPECT_EQ(Paragraph(Topic("home"), 1)->ReadString("poll.uid"), "3");
  // Choosing the poll object again attaches the site's first poll.
  Bind("home", 1).SetParagObject(TZvParaObject::Poll, nullptr);
  EXPECT_EQ(Paragraph(Topic("home"), 1)->ReadString("poll.uid"), "7");
  EXPECT_FALSE(Panel().Page(TZvParaObject::Poll)->isHidden());
}

// The subscription page has two ways to appear: the mailing list service, covered by the previous
// test, or the emailing service used here with the mailing list off. The second way also needs the
// service's host to be known.
TEST_F(ParagraphPanel, SubscriptionPageThroughTheEmailingService) {
  TZvSite& site = Open(TopicXml("home", "page", {R"(<mailinglist used="yes"/>)"}));
  site.SetUseISMailingList(false);
  site.SetIsQuiplyUsed(true);
  ASSERT_FALSE(site.GetUseISMailingList());
  TZvFrameBrick& p = Bind("home");
  EXPECT_FALSE(p.findChild<QToolButton*>("btnQuiply")->isHidden());
  EXPECT_EQ(ShownObjectPages(), std::set<QString>{"cpParaML"});

  // Without the service's address the button and the page stay hidden.
  const QString options = MakerOptionsFile();
  // The test writes this file and deletes it afterwards, so it stops here if one already exists,
  // rather than overwrite and remove it.
  ASSERT_FALSE(QFile::exists(options));
  QDir().mkpath(QFileInfo(options).path());
  QFile f(options);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The Host key is present but empty. That differs from having no file at all, the state in which
  // the first half of the test saw the button and the page.
  f.write("[Quiply]\r\nHost=\r\n");
  // Closing flushes the text to disk; the Bind that follows must find the complete file when the
  // panel works out its pages again.
  f.close();
  Bind("home");
  // Removed as soon as the panel has loaded and before the checks, so the file does not stay
  // behind for later tests. The checks only look at widget state that is already set.
  QFile::remove(options);
  EXPECT_TRUE(p.findChild<QToolButton*>("btnQuiply")->isHidden());
  EXPECT_EQ(ShownObjectPages(), std::set<QString>{"cpParaAddObject"});
}

// Filling a control can fire the same change signals as a user's edit, and a handler that then
// stored the value would alter a site that was merely looked at. The paragraphs here are picked to
// trigger such handlers: an unknown poll, a subscription form, a layout, comment boxes and a file
// name.
TEST_F(ParagraphPanel, LoadingWritesNothing) {
  TZvSite& site = Open(TopicXml("home", "page",
                                {R"(<mailinglist used="yes"/>)", R"(<poll used="yes"><uid>3</uid></poll>)",
                                 R"(<design><layout>2</layout></design><picture used="yes"/>)", QString(),
                                 // Values that set the comment boxes while loading.
                                 "<iserv><blog><disabled>1</disabled><closed>1</closed><expanded>1</expanded></blog></iserv>"},
                                "<iserv><blog><enabled>1</enabled><mode>allparas</mode></blog></iserv>") +
                       TopicXml("shop", "catalogue", {QString(), QString()}) + TopicXml("pics", "album", {QString()}));
  site.SetUseISPoll(true);
  site.SetUseISMailingList(true);
  site.XMLData()->FindTag("site.iserv.polls", true)->AddChild("poll")->SetAttr("id", "7");
  Topic("home")->XMLData()->FindTag("data.items.item.brickvals")->Child(0)->SetAttr("id", "p1");
  // A file name that fills the search-engine page while loading.
  Topic("pics")->Item_GetAllItems().first()->WriteString("itemmeta.filename", "My Photo");
  // Taken after all the preparation above, so the only thing that can make the later comparison
  // fail is the binding itself.
  const QString before = SiteXml();
  // The flag is remembered, not assumed to be false, because the setup may already have marked the
  // site as modified.
  const bool modified = site.GetModified();
  // Binds 5, 2 and 1 paragraphs in turn, eight loads on the same panel, so the switches between
  // topics of different types are covered too. The counts must match the paragraphs passed to Open
  // above.
  for (const auto& [uid, count] : {std::pair{"home", 5}, std::pair{"shop", 2}, std::pair{"pics", 1}})
    for (int n = 0; n < count; ++n) {
      SCOPED_TRACE(QString("%1 %2").arg(uid).arg(n).toStdString());
      Bind(uid, n);
    }
  EXPECT_EQ(SiteXml(), before);
  EXPECT_EQ(site.GetModified(), modified);
  // The topic keeps a separate record of its mailing list use. It must stay empty although the
  // first paragraph holds a subscription form, as loading that form is not choosing it.
  EXPECT_EQ(Topic("home")->GetISMailingListUsed(), QString());
}

TEST_F(ParagraphPanel, StoredDesignValuesShowInTheirControls) {
  struct Case {
    const char* design;  // inner XML of the paragraph
    std::function<void(TZvFrameBrick&)> check;
  };
  // Each case pairs the stored XML with a check on the controls. The first has no values at all
  // and so fixes the defaults; later cases show a stored value replacing them, or an unknown one
  // being handled.
  const std::vector<Case> cases = {
      {"",
       [](TZvFrameBrick& p) {
         EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxBrickLayout")->currentText(), "0");
         EXPECT_EQ(zvtest::Ctl<QSlider>(p, "tbWidth")->value(), 12);
         EXPECT_EQ(zvtest::Ctl<QSlider>(p, "tbWidth")->maximum(), 12);
         // The item data has the form caption=class. The default style has no class, so nothing
         // follows the equals sign.
         EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxParaStyle")->currentData().toString(), "Default=");
         EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxParagAlertColor")->currentText(), "alert-info");
         EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxParaDisplay")->currentIndex(), 0);
         EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkParagDarkText")->isChecked());
         EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkParagSlideEffect")->isChecked());
         EXPECT_FALSE(zvtest::Ctl<QCheckBox>(p, "chkParagFullHeight")->isChecked());
         EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxParagImgOpacity")->currentText(), "10");
         EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxBkgParag")->currentIndex(), 0);
         EXPECT_FALSE(zvtest::Ctl<QCheckBox>(p, "chkParagBlurEffect")->isChecked());
         EXPECT_FALSE(zvtest::Ctl<QCheckBox>(p, "chkNoParagBSMargin")->isEnabled());
         EXPECT_EQ(zvtest::Ctl<TDVColorBox>(p, "clrParagBkg1")->Selected(), HexToColor("#000001"));
       }},
      {"<design><layout>3</layout><offset>3</offset><width>6</width><nomargin>1</nomargin></design>",
       [](TZvFrameBrick& p) {
         EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxBrickLayout")->currentText(), "3");
         EXPECT_EQ(zvtest::Ctl<QSpinBox>(p, "spinBrickLayout")->value(), 3);
         EXPECT_EQ(zvtest::Ctl<QSlider>(p, "tbOffset")->value(), 3);
         // The offset and the width share 12 columns, so the slider's upper end drops with the
         // offset: 12 - 3 = 9. The stored width of 6 lies within that range and is kept.
         EXPECT_EQ(zvtest::Ctl<QSlider>(p, "tbWidth")->maximum(), 9);
         EXPECT_EQ(zvtest::Ctl<QSlider>(p, "tbWidth")->value(), 6);
         EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkNoParagBSMargin")->isEnabled());
         EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkNoParagBSMargin")->isChecked());
       }},
      {"<design><cssparastyle>zvps-cst3</cssparastyle><alert><style>alert-danger</style><shadow>1</shadow>"
       "<closebtn>1</closebtn></alert></design>",
       [](TZvFrameBrick& p) {
         EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxParaStyle")->currentText(), "Custom 3");
         EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxParagAlertColor")->currentText(), "alert-danger");
         EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkParagAlertShadow")->isChecked());
         EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkParagAlertClose")->isChecked());
       }},
      {"<design><cssparastyle>no-such-style</cssparastyle><alert><style>pink</style></alert></design>",
       [](TZvFrameBrick& p) {
         // Unknown values are handled differently by the two lists: an unknown style leaves its
         // list with no selection, while an unknown alert colour falls back to the first entry.
         EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxParaStyle")->currentIndex(), -1);
         EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxParagAlertColor")->currentIndex(), 0);
       }},
      {"<generatedmode>zoom-in</generatedmode>",
       [](TZvFrameBrick& p) {
         EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxParaDisplay")->currentText(), "zoom-in");
       }},
      {"<generatedmode>spin-around</generatedmode>",
       [](TZvFrameBrick& p) {
         // An unknown display mode falls back to the first entry. The case before it selected
         // zoom-in on the same panel, so this also proves that the old selection does not linger.
         EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxParaDisplay")->currentIndex(), 0);
       }},
      {"<generatedmode>hidden</generatedmode>",
       [](TZvFrameBrick& p) {
         EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxParaDisplay")->currentIndex(), 1);
       }},
      {"<generatedmode>notgenerated</generatedmode>",
       [](TZvFrameBrick& p) {
         EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxParaDisplay")->currentIndex(), 2);
       }},
      {"<design><darktext>0</darktext><fullheight>1</fullheight><toptext>1</toptext>"
       "<bkg><fixed>0</fixed><opacity>4</opacity><muid>m1</muid><color>#ff8000</color><blur>5</blur></bkg></design>",
       [](TZvFrameBrick& p) {
         // Dark text and the slide effect are on when nothing is stored, as the first case shows.
         // This case proves that stored values can turn such boxes off, which a load that handled
         // only the value 1 would miss.
         EXPECT_FALSE(zvtest::Ctl<QCheckBox>(p, "chkParagDarkText")->isChecked());
         EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkParagFullHeight")->isChecked());
         EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkParagTopText")->isChecked());
         EXPECT_FALSE(zvtest::Ctl<QCheckBox>(p, "chkParagSlideEffect")->isChecked());
         EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxParagImgOpacity")->currentText(), "4");
         // The background list follows what is stored: entry 0 with no media, 1 with a picture
         // alone, and 2 in the next case, where a video is stored beside the picture and takes
         // precedence.
         EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxBkgParag")->currentIndex(), 1);
         EXPECT_EQ(zvtest::Ctl<TDVColorBox>(p, "clrParagBkg1")->Selected(), HexToColor("#ff8000"));
         EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkParagBlurEffect")->isChecked());
       }},
      {"<design><bkg><muid>m1</muid><muid_mp4>v1</muid_mp4><blur>0</blur></bkg></design>",
       [](TZvFrameBrick& p) {
         EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxBkgParag")->currentIndex(), 2);
         // A blur of 0 counts as no blur even though the element exists; the previous case, with
         // 5, ticks the box.
         EXPECT_FALSE(zvtest::Ctl<QCheckBox>(p, "chkParagBlurEffect")->isChecked());
       }},
  };
  QStringList paragraphs;
  for (const Case& c : cases) paragraphs << QString::fromLatin1(c.design);
  Open(TopicXml("home", "page", paragraphs));
  for (int i = 0; i < int(cases.size()); ++i) {
    SCOPED_TRACE(cases[i].design);
    // All cases run through one panel in table order, so a control that a load forgets to reset
    // shows up as a failure in the next case that checks it.
    cases[i].check(Bind("home", i));
  }
}

// Three paragraphs of one page: a side panel, one inside a tab, and a plain one. Binding them in
// turn checks that each state is undone as well as applied.
TEST_F(ParagraphPanel, SidePanelAndTabParagraphs) {
  Open(TopicXml("home", "page",
                {"<design><position>panel</position></design>", "<tab><inside>1</inside></tab><design><width>6</width></design>",
                 QString()},
                "<iserv><blog><enabled>1</enabled></blog></iserv>"));
  // These two assertions confirm that the XML above really is read as a side panel and as a
  // paragraph in a tab. Without that, the checks on the controls would be testing an ordinary
  // paragraph.
  ASSERT_EQ(Topic("home")->BrickVal_GetPos(Paragraph(Topic("home"), 0)), 2);
  ASSERT_TRUE(Topic("home")->BrickVal_IsInsideTab(Paragraph(Topic("home"), 1)));
  TZvFrameBrick& p = Bind("home", 0);
  // A side panel: no tab button, no comments, the panel style, width and offset free.
  EXPECT_TRUE(zvtest::Ctl<QToolButton>(p, "sbtParagTab")->isHidden());
  // The topic has comments enabled, so it is the paragraph's position that hides the page; the tab
  // paragraph of the same topic shows it again below.
  EXPECT_TRUE(zvtest::Ctl<QWidget>(p, "cpParaBlog")->isHidden());
  EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxParaStyle")->currentText(), "Panel");
  EXPECT_TRUE(zvtest::Ctl<QSlider>(p, "tbWidth")->isEnabled());
  EXPECT_TRUE(zvtest::Ctl<QSlider>(p, "tbOffset")->isEnabled());

  Bind("home", 1);
  EXPECT_FALSE(zvtest::Ctl<QToolButton>(p, "sbtParagTab")->isHidden());
  EXPECT_EQ(zvtest::Ctl<QToolButton>(p, "sbtParagTab")->property("ImageIndex").toInt(), 40);
  EXPECT_EQ(zvtest::Ctl<QToolButton>(p, "sbtParagTab")->toolTip(), "Remove this paragraph from the tab");
  // The stored width of 6 does not matter here: inside a tab neither width nor offset can be set,
  // so both sliders are greyed.
  EXPECT_FALSE(zvtest::Ctl<QSlider>(p, "tbWidth")->isEnabled());
  EXPECT_FALSE(zvtest::Ctl<QSlider>(p, "tbOffset")->isEnabled());
  EXPECT_FALSE(zvtest::Ctl<QWidget>(p, "cpParaBlog")->isHidden());

  Bind("home", 2);
  // The button's picture changes with what a click would do: 40 for a paragraph inside a tab, 39
  // for one outside.
  EXPECT_EQ(zvtest::Ctl<QToolButton>(p, "sbtParagTab")->property("ImageIndex").toInt(), 39);
  EXPECT_TRUE(zvtest::Ctl<QSlider>(p, "tbWidth")->isEnabled());
}

TEST_F(ParagraphPanel, AlbumAndCatalogueItems) {
  Open(TopicXml("pics", "album", {R"(<table used="yes"/>)"}, "<iserv><blog><enabled>1</enabled></blog></iserv>") +
       TopicXml("shop", "catalogue", {QString(), QString()}));
  TXMLTag* item = Topic("pics")->Item_GetAllItems().first();
  // Written before Bind, because the search-engine fields take their text when the paragraph is
  // loaded.
  item->WriteString("itemmeta.title", "Sunset");
  TZvFrameBrick& p = Bind("pics");
  // The paragraph has a table marked as used, yet only the picture page shows: for an album the
  // topic's type decides, not the stored object. The object list is therefore greyed and stays on
  // its first entry.
  EXPECT_EQ(ShownObjectPages(), std::set<QString>{"cpParaPic"});
  EXPECT_TRUE(zvtest::Ctl<QWidget>(p, "cpParaSettings")->isHidden());
  EXPECT_FALSE(zvtest::Ctl<QWidget>(p, "cpParaItemSEO")->isHidden());
  EXPECT_FALSE(zvtest::Ctl<QComboBox>(p, "cbxParaObj")->isEnabled());
  EXPECT_FALSE(zvtest::Ctl<QComboBox>(p, "cbxParaStyle")->isEnabled());
  EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxParaObj")->currentIndex(), 0);
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtMETATitle")->text(), "Sunset");
  EXPECT_FALSE(zvtest::Ctl<QWidget>(p, "cpParaBlog")->isHidden());
  EXPECT_EQ(zvtest::Ctl<QCheckBox>(p, "chkISNoBlog")->text(), "Disable the user comments for this picture");

  // A catalogue item shows its search-engine page on its first paragraph only.
  Bind("shop", 0);
  EXPECT_FALSE(zvtest::Ctl<QWidget>(p, "cpParaItemSEO")->isHidden());
  Bind("shop", 1);
  EXPECT_TRUE(zvtest::Ctl<QWidget>(p, "cpParaItemSEO")->isHidden());
}

TEST_F(ParagraphPanel, UnboundPanelDisablesEveryControl) {
  Open(TopicXml("home", "page", {QString()}));
  TZvFrameBrick& p = Bind("home");
  // Shows that the control was enabled while a paragraph was bound, so finding it disabled below
  // is a result of the unbinding and not its initial state.
  EXPECT_TRUE(zvtest::Ctl<QComboBox>(p, "cbxParaStyle")->isEnabled());
  p.MapToBrickVal(nullptr);
  EXPECT_EQ(p.Binding().Item(), nullptr);
  EXPECT_EQ(p.Binding().Index(), 0);
  // findChildren goes through the whole tree, including the inner widgets of compound controls.
  for (QWidget* w : p.findChildren<QWidget*>())
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // Disabling a parent in Qt disables its children with it. The panel itself being enabled shows
  // that the children were not greyed by switching off the whole panel.
  EXPECT_TRUE(p.isEnabled());
}

// Comments can belong to a paragraph or to the whole item. The cases show the rule: only a page
// whose mode is allparas stores the options on the paragraph; a catalogue with the same mode still
// stores them on the item.
TEST_F(ParagraphPanel, CommentOptionsLandOnTheParagraphOrTheItem) {
  struct Case {
    const char* type;
    const char* mode;  // topic's iserv.blog.mode, "" for none
    bool onParagraph;
  } cases[] = {
      {"page", "allparas", true},
      {"page", "allitems", false},
      {"page", "", false},
      {"catalogue", "allparas", false},
      {"album", "", false},
  };
  QString topics;
  for (int i = 0; i < int(std::size(cases)); ++i) {
    // The first character is tested, so an empty mode leaves the element out altogether instead of
    // writing an empty one.
    const QString mode = *cases[i].mode ? QStringLiteral("<mode>%1</mode>").arg(cases[i].mode) : QString();
    topics += TopicXml(QStringLiteral("t%1").arg(i), cases[i].type, {QString()},
                       QStringLiteral("<iserv><blog><enabled>1</enabled>%1</blog></iserv>").arg(mode));
  }
  Open(topics);
  for (int i = 0; i < int(std::size(cases)); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(QString("%1 %2").arg(c.type, c.mode).toStdString());
    TZvFrameBrick& p = Bind(QStringLiteral("t%1").arg(i));
    EXPECT_FALSE(zvtest::Ctl<QWidget>(p, "cpParaBlog")->isHidden());
    // One tag must receive the values and the other must stay untouched. Both are read after Bind,
    // as the binding supplies them.
    TXMLTag* target = c.onParagraph ? p.Binding().BrickVal() : p.Binding().Item();
    TXMLTag* other = c.onParagraph ? p.Binding().Item() : p.Binding().BrickVal();
    int reloads = 0;
    // The connection is kept so that it can be cut at the end of the pass. The panel outlives the
    // pass, while the lambda refers to the local counter, which does not.
    const QMetaObject::Connection counting =
        QObject::connect(&p, &TZvFrameBrick::ReloadPreviewRequested, [&reloads] { ++reloads; });
    // The disabling box comes last on purpose: ticking it greys the other two, and click() does
    // nothing on a greyed box.
    const std::pair<QCheckBox*, const char*> boxes[] = {
        {zvtest::Ctl<QCheckBox>(p, "chkISBlogClosed"), "iserv.blog.closed"},
        {zvtest::Ctl<QCheckBox>(p, "chkISBlogExpanded"), "iserv.blog.expanded"},
        {zvtest::Ctl<QCheckBox>(p, "chkISNoBlog"), "iserv.blog.disabled"}};
    for (const auto& [box, key] : boxes) {
      SCOPED_TRACE(key);
      const int before = reloads;
      // The disable box of a page with comments per item stays greyed; code sets it instead.
      if (box->isEnabled()) box->click();
      else box->setChecked(true);
      // Exactly one reload for each change: none would leave an outdated preview, and two would
      // mean that a single change is handled twice.
      EXPECT_EQ(reloads, before + 1);
      EXPECT_EQ(target->ReadString(QString::fromLatin1(key)), "1");
      // The element must not exist at all on the other tag; checking for an empty value would
      // overlook one created by mistake.
      EXPECT_EQ(other->FindTag(QString::fromLatin1(key)), nullptr);
    }
    // Disabling comments greys the two other boxes; enabling them again brings them back.
    EXPECT_FALSE(zvtest::Ctl<QCheckBox>(p, "chkISBlogClosed")->isEnabled());
    EXPECT_FALSE(zvtest::Ctl<QCheckBox>(p, "chkISBlogExpanded")->isEnabled());
    // Set by code and not clicked, since this box is itself greyed for pages with comments per
    // item.
    zvtest::Ctl<QCheckBox>(p, "chkISNoBlog")->setChecked(false);
    EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkISBlogClosed")->isEnabled());
    EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkISBlogExpanded")->isEnabled());
    // Enabling comments again stores 0 and does not remove the element.
    EXPECT_EQ(target->ReadString("iserv.blog.disabled"), "0");
    QObject::disconnect(counting);
    EXPECT_TRUE(FSite->GetModified());
  }
}

TEST_F(ParagraphPanel, CommentCaptionsAndValuesFollowTheTopic) {
  Open(TopicXml("paras", "page", {"<iserv><blog><disabled>1</disabled><closed>1</closed></blog></iserv>"},
                "<iserv><blog><enabled>1</enabled><mode>allparas</mode></blog></iserv>") +
           TopicXml("items", "page", {"<iserv><blog><disabled>1</disabled></blog></iserv>"},
                    "<iserv><blog><enabled>1</enabled></blog></iserv>") +
           TopicXml("off", "page", {QString()}));
  // Neither the topic nor the paragraphs say whether comments are unfolded, so the value from the
  // site's configuration can be recognised in the box further down.
  FSite->XMLData()->FindTag("site.iserv.blog.config.expanded", true)->SetAsString("1");

  TZvFrameBrick& p = Bind("paras");
  EXPECT_EQ(zvtest::Ctl<QCheckBox>(p, "chkISBlogClosed")->text(),
            "Close comment posting on this paragraph (visitors can only read comments)");
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkISNoBlog")->isEnabled());
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkISNoBlog")->isChecked());
  // Ticked and greyed at once: the stored value is still shown, but it cannot be changed while
  // comments are disabled for the paragraph.
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkISBlogClosed")->isChecked());
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(p, "chkISBlogClosed")->isEnabled());

  // Per item: the paragraph's own switch is not offered, the item's values show.
  Bind("items");
  EXPECT_EQ(zvtest::Ctl<QCheckBox>(p, "chkISBlogClosed")->text(),
            "Close comment posting on this page (visitors can only read comments)");
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(p, "chkISNoBlog")->isEnabled());
  // The paragraph has disabled stored as 1, but the comments of this topic belong to the item,
  // which has no such value. The box is therefore clear, and the closing box stays usable.
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(p, "chkISNoBlog")->isChecked());
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkISBlogClosed")->isEnabled());
  // The site's default for unfolded comments.
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkISBlogExpanded")->isChecked());

  Bind("off");
  EXPECT_TRUE(zvtest::Ctl<QWidget>(p, "cpParaBlog")->isHidden());
}

TEST_F(ParagraphPanel, StyleButtonOpensTheThemeRuleOfTheStyle) {
  // The paragraph starts with the Alert style. The loop selects other styles too, so a button that
  // used the stored style instead of the selected one would ask for the same rule each time.
  Open(TopicXml("home", "page", {"<design><cssparastyle>alert</cssparastyle></design>"}));
  QStringList requests;
  TZvFrameBrick& p = Bind("home");
  QObject::connect(&p, &TZvFrameBrick::ThemeRuleRequested, [&](const QString& rule) { requests << rule; });
  const QString before = SiteXml();
  for (const char* entry : {"Custom 3", "Default", "Alert", "Highlight"}) {
    // Setting the index from code does not emit the list's activated signal, which Qt keeps for a
    // user's choice. This is how the selection can move while the paragraph's stored style stays
    // as it was.
    zvtest::Ctl<QComboBox>(p, "cbxParaStyle")
        ->setCurrentIndex(zvtest::Ctl<QComboBox>(p, "cbxParaStyle")->findText(QString::fromLatin1(entry)));
    zvtest::Ctl<QToolButton>(p, "btnEditCSSStyle")->click();
  }
  // A rule name is ">" followed by the style's class in capitals: zvps-cst3 becomes >ZVPS-CST3.
  // The default style has no class and leads to the general >ZVPS rule.
  EXPECT_EQ(requests, QStringList({">ZVPS-CST3", ">ZVPS", ">ALERT", ">ZVPS-HIGHLIGHT"}));
  // The paragraph keeps its style.
  EXPECT_EQ(SiteXml(), before);
}

TEST_F(ParagraphPanel, PagesInTheirOrderWithTheirTitles) {
  TZvFrameBrick& p = Panel();
  // The expected column from top to bottom: each page's object name, the object name of its title
  // label and the caption. Moving, adding or renaming a page means changing this table as well.
  const struct {
    const char* page;
    const char* title;
    const char* caption;
  } want[] = {
      {"cpParaSettings", "DVLabel1", "Paragraph Layout"},
      {"cpParaLottie", "DVLabel27", "Lottie animation"},
      {"cpParaPic", "DVLabel2", "Paragraph Picture"},
      {"cpParaTable", "DVLabel3", "Paragraph Table"},
      {"cpParaH5Audio", "DVLabel13", "Paragraph HTML5 Audio"},
      {"cpParaH5Video", "DVLabel4", "Paragraph HTML5 Video"},
      {"cpParaChart", "DVLabel15", "Paragraph Chart"},
      {"cpParaCountdown", "DVLabel16", "Paragraph Time counter Widget"},
      {"cpParaTweets", "DVLabel14", "Paragraph Twitter Widget"},
      {"cpParaPoll", "DVLAbel5", "Paragraph Poll"},
      {"cpParaML", "DVLabel6", "Paragraph Subscribe Form"},
      {"cpParaItemSEO", "DVLabel25", "Search engine optimization"},
      {"cpParaPrice", "DVLabel7", "Product Price & Stock"},
      {"cpParaMultiLinks", "DVLabel28", "List of Links"},
      {"cpParaForm", "DVLabel8", "Paragraph Form"},
      {"cpParaBlog", "DVLAbel9", "Item Comments"},
      {"cpParaMap", "DVLabel10", "Paragraph Map"},
      {"cpParaVimeoVideo", "dvlVimeoTitle", "Paragraph Vimeo Video"},
      {"cpParaPostIt", "DVLabel19", "Note"},
      {"cpParaKeyFigure", "DVLabel18", "Key figure"},
      {"cpParaVCard", "DVLabel21", "Card"},
      {"cpParaTimeline", "DVLabel22", "Timeline"},
      {"cpParaPlanPrice", "DVLabel20", "Plan & Price"},
      {"cpParaPercentBar", "DVLabel17", "Percentage"},
      {"cpParaRatings", "DVLabel24", "Rating"},
      {"cpParaPdfViewer", "DVLabel23", "PDF Viewer"},
      {"cpParaTiktok", "DVLabel26", "TikTok video"},
      {"cpParaYTVideo", "DVLabel12", "Paragraph YouTube Video"},
      {"cpParaAddObject", "DVLabel11", "Paragraph Object"},
  };
  // The column of pages, top to bottom, as its layout places them.
  QLayout* column = zvtest::Ctl<QWidget>(p, "pnlFrameBrickPages")->layout();
  QList<QWidget*> pages;
  // Layout items without a widget, such as spacers, return null from widget() and are skipped, so
  // they do not shift the comparison.
  for (int i = 0; i < column->count(); ++i)
    if (QWidget* w = column->itemAt(i)->widget()) pages << w;
  // An assertion and not an expectation, because the loop below uses the same index for both lists
  // and would read past the end of the table if there were more pages.
  ASSERT_EQ(pages.size(), int(std::size(want)));
  EXPECT_EQ(p.Pages(), pages);
  const QString expanded(GetTreeNodeGlyph(false));
  for (int i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(want[i].page);
    EXPECT_EQ(pages[i]->objectName(), want[i].page);
    TDVLabel* title = p.PageTitle(pages[i]);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->objectName(), want[i].title);
    EXPECT_EQ(title->parentWidget(), pages[i]);
    // A title is the fold glyph directly followed by the caption. The panel has just been made, so
    // its pages are all unfolded.
    EXPECT_EQ(title->text(), expanded + QString::fromUtf8(want[i].caption));
  }
}

TEST_F(ParagraphPanel, TitlesFoldTheirPages) {
  Open(TopicXml("home", "page", {R"(<gmap used="yes"/>)", R"(<video used="yes"/>)"}));
  TZvFrameBrick& p = Panel();
  // This test compares real heights, so the panel needs a size and must be shown for its layouts
  // to place the pages. The processEvents calls let pending layout work finish before a height is
  // read.
  p.resize(420, 900);
  p.show();
  Bind("home");
  QApplication::processEvents();
  const QString expanded(GetTreeNodeGlyph(false));
  const QString collapsed(GetTreeNodeGlyph(true));
  for (QWidget* page : p.Pages()) EXPECT_TRUE(p.PageTitle(page)->text().startsWith(expanded));

  QWidget* map = p.Page(TZvParaObject::GMap);
  TDVLabel* title = p.PageTitle(map);
  // The unfolded height is kept for comparison, since unfolding must restore it exactly, both by
  // mouse and by keyboard.
  const int full = map->height();
  // The page must be taller than its folded size to begin with; otherwise folding would change
  // nothing and the checks below would prove little.
  ASSERT_GT(full, title->height() + 4);
  Click(title);
  QApplication::processEvents();
  // A folded page keeps just its title and 4 pixels below it. For example, a title at y 3 that is
  // 20 high leaves a page 27 high.
  EXPECT_EQ(map->height(), title->y() + title->height() + 4);
  EXPECT_TRUE(title->text().startsWith(collapsed));
  // The glyph is a single character, so mid(1) is the caption alone, which folding must not alter.
  EXPECT_EQ(title->text().mid(1), "Paragraph Map");
  EXPECT_TRUE(TZvFrameBrick::IsCollapsed(map));

  // A page folded stays folded when another paragraph is loaded; so does the layout page,
  // whose title follows it.
  TDVLabel* layout = p.PageTitle(zvtest::Ctl<QWidget>(p, "cpParaSettings"));
  Click(layout);
  // Goes to the video paragraph, where the map's page is not needed, and back to the map. The page
  // is hidden and shown again on the way, and its folded state has to survive that.
  Bind("home", 1);
  Bind("home", 0);
  QApplication::processEvents();
  EXPECT_TRUE(TZvFrameBrick::IsCollapsed(map));
  EXPECT_TRUE(layout->text().startsWith(collapsed));
  EXPECT_EQ(layout->text().mid(1), "Paragraph Layout");

  Click(title);
  QApplication::processEvents();
  EXPECT_EQ(map->height(), full);
  EXPECT_TRUE(title->text().startsWith(expanded));

  // From the keyboard: Space on the focused title folds, Enter unfolds.
  for (const int key : {int(Qt::Key_Space), int(Qt::Key_Return)}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(title, &press);
    QApplication::processEvents();
    EXPECT_EQ(TZvFrameBrick::IsCollapsed(map), key == Qt::Key_Space);
  }
  EXPECT_EQ(map->height(), full);
}

TEST_F(ParagraphPanel, PastingKeepsTheFontAtTheCaret) {
  QTextEdit edit;
  edit.setHtml("<p>plain <b>bold</b> end</p>");
  QTextCursor cursor = edit.textCursor();
  // Select "bold": the pasted text takes its format.
  cursor.setPosition(6);
  cursor.setPosition(10, QTextCursor::KeepAnchor);
  // textCursor() returned a copy, so the selection has no effect on the editor until the cursor is
  // handed back.
  edit.setTextCursor(cursor);
  TZvFrameBrick::PasteRePreservingFont(&edit, "heavy");
  EXPECT_EQ(edit.toPlainText(), "plain heavy end");
  QTextCursor at(edit.document());
  // charFormat describes the character before the cursor. Position 8 therefore reads the "e" of
  // "heavy", which is well inside the pasted word.
  at.setPosition(8);
  EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(ParagraphPanel, ListsAndCaptionsMadeAtCreation) {
  TZvFrameBrick& p = Panel();
  // Takes the part after the last equals sign of each entry's data, which is the class without its
  // caption: "Default=" gives an empty string. Data without an equals sign would come back whole.
  const auto data = [](QComboBox* box) {
    QStringList values;
    for (int i = 0; i < box->count(); ++i) values << box->itemData(i).toString().section(u'=', -1);
    return values;
  };
  EXPECT_EQ(data(zvtest::Ctl<QComboBox>(p, "cbxParaStyle")),
            QStringList({"", "zv-parallax", "alert", "zvps-panel", "zvps-highlight", "zvps-cst1", "zvps-cst2",
                         "zvps-cst3", "zvps-cst4", "zvps-cst5", "zvps-cst6", "zvps-cst7", "zvps-cst8", "zvps-cst9"}));
  EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxParaStyle")->itemText(1), "Background / Parallax effect");
  EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxParaDisplay")->count(), 17);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxItemStockStatus")->count(), 5);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxDefaultStockNoRTS")->itemText(1), "In stock");
  EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxBkgParag")->itemText(2), " Video");
  // One entry more than there are kinds, because the list begins with "None".
  EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxParaObj")->count(), int(ObjectEditorRows().size()) + 1);
  EXPECT_EQ(p.PageTitle(p.Page(TZvParaObject::Vimeo))->text().mid(1), "Paragraph Vimeo Video");
  EXPECT_TRUE(p.findChild<TDVHtmlLabel*>("htmVimeoLbl")->Markup().contains("<a:https://vimeo.com>Vimeo</a>"));
  EXPECT_EQ(p.findChild<QLabel*>("DVLabel35")->text(), "Users personal data consent...");
  EXPECT_EQ(p.findChild<QLineEdit*>("edtMapLatitude")->toolTip(), "The number must be between -90 and 90.");
  EXPECT_EQ(zvtest::Ctl<QCheckBox>(p, "chkISBlogExpanded")->text(), "Show all comments and the add form");
  // The English add-object buttons drop " to your paragraph".
  ASSERT_EQ(p.findChildren<QToolButton*>(QRegularExpression("^sbtAddParaObject_\\w+$")).size(), 23);
  EXPECT_EQ(zvtest::Ctl<QToolButton>(p, "sbtAddParaObject_picture")->text(), "Add a Picture");
  EXPECT_EQ(zvtest::Ctl<QToolButton>(p, "sbtAddParaObject_planprice")->text(), "Add a Plan & Price");
  // The Tag property holds the position of the button's kind in the object list, not the enum
  // value, so it moves when the order of the kinds changes.
  EXPECT_EQ(zvtest::Ctl<QToolButton>(p, "sbtAddParaObject_picture")->property("Tag").toInt(),
            ObjectListEntry(TZvParaObject::Picture));
  // Every colour box gives its dialog to the panel for translation.
  const QList<TDVColorBox*> boxes = p.findChildren<TDVColorBox*>();
  // The count guards the loop below: with an empty list the loop would pass without checking
  // anything. It has to be updated when a colour box is added or removed.
  EXPECT_EQ(boxes.size(), 18);
  for (TDVColorBox* box : boxes) EXPECT_TRUE(box->HasTranslateColorDialog()) << box->objectName().toStdString();
  for (const char* hidden : {"lblParagHeight", "lblParagMinHeight", "cbxParagMinHeight", "clrParagBkg2", "sbtAddBrick"})
    EXPECT_TRUE(p.findChild<QWidget*>(hidden)->isHidden()) << hidden;
}

TEST_F(ParagraphPanel, CaptionsFollowTheInterfaceLanguage) {
  struct Case {
    const char* language;
    const char* consent;
    const char* addPicture;
  } cases[] = {
      {"en", "Users personal data consent...", "Add a Picture"},
      // French drops " des utilisateurs"; only English drops " to your paragraph".
      {"fr", "Consentement sur leurs données personnelles...", "Ajouter une image à votre paragraphe"},
  };
  // The program's own catalogues.
  BindZvTextDomain(zvtest::DataDir() + "/locale");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    UseUILanguage(QString::fromLatin1(c.language));
    // A new panel for each language, built after the language is set, because the captions are put
    // together at creation.
    TZvFrameBrick p;
    EXPECT_EQ(p.findChild<QLabel*>("DVLabel35")->text(), QString::fromUtf8(c.consent));
    EXPECT_EQ(zvtest::Ctl<QToolButton>(p, "sbtAddParaObject_picture")->text(), QString::fromUtf8(c.addPicture));
  }
  // The language and the catalogue folder stay in force after the panels are gone, so both are put
  // back for the tests that follow.
  UseUILanguage(QString());
  BindZvTextDomain(LocaleDir());
}

TEST_F(ParagraphPanel, TypingAFileNameNormalisesIt) {
  Open(TopicXml("pics", "album", {QString()}));
  TZvFrameBrick& p = Bind("pics");
  // Loading alone offers nothing to validate; the button becomes available only once the name has
  // been edited.
  EXPECT_FALSE(zvtest::Ctl<QToolButton>(p, "btnTFValidate")->isEnabled());
  zvtest::Ctl<QLineEdit>(p, "edtTF")->setFocus();
  // Each key typed goes in at the caret.
  for (const QChar c : QStringLiteral("My Photo")) zvtest::Ctl<QLineEdit>(p, "edtTF")->insert(c);
  // Capitals become small letters and the space becomes a hyphen. The length is still 8
  // characters, so the caret is expected at 8, the end of the text.
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtTF")->text(), "my-photo");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtTF")->cursorPosition(), 8);
  EXPECT_TRUE(zvtest::Ctl<QToolButton>(p, "btnTFValidate")->isEnabled());
  // Red marks a name that has been typed but not yet validated.
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtTF")->palette().color(QPalette::Text), QColor(Qt::red));
  // The value is stored by the validate button only.
  EXPECT_EQ(Topic("pics")->Item_GetMeta(p.Binding().Item(), "filename", QString()), QString());
}

TEST_F(ParagraphPanel, TopicsFrameBindsTheParagraphItSelects) {
  Open(TopicXml("home", "page", {QString(), QString()}) + TopicXml("news", "group", {QString()}));
  FFrame = std::make_unique<TZvMainFrameTopics>(nullptr);
  // Set before any topic is selected: no browser is created, and the empty function takes the
  // place of loading the preview, so the test drives only the frame and its panel.
  FFrame->Seams().CreateBrowser = false;
  FFrame->Seams().LoadPreview = [](const QUrl&) {
  };
  TZvMainFrameTopics& f = *FFrame;
  // The frame makes and owns this panel, so the fixture's Panel() and Bind() are not used here;
  // they would work on a different one.
  TZvFrameBrick* panel = f.FrameBrick();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->parentWidget(), zvtest::Ctl<QWidget>(f, "pnlFrameBrick"));
  EXPECT_EQ(panel->Binding().BrickVal(), nullptr);

  f.SelectTopic(Topic("home"));
  // Selecting a topic already hands it to the panel's binding, which is what a later paragraph
  // selection relies on.
  EXPECT_EQ(panel->Binding().Topic(), Topic("home"));
  // A click on the second paragraph in the preview.
  TXMLTag* second = Paragraph(Topic("home"), 1);
  // Goes through the same text command that the preview sends, with the paragraph named by its
  // reference, so the parsing and the lookup of the paragraph are covered along with the binding.
  f.PageCommands().PreviewCommand(ParseAppMsg("select_brick:" + BrickRef(*FSite, second)));
  EXPECT_EQ(panel->Binding().BrickVal(), second);
  EXPECT_EQ(panel->Binding().Index(), 1);
  EXPECT_TRUE(f.ShownTopicPage() == TZvTopicSidePage::Paragraph);
  EXPECT_TRUE(f.BrickSelected());
  // The frame must have left its updating state when the command returns.
  EXPECT_FALSE(f.Updating());

  // Another topic unbinds the editor before it takes the topic.
  f.SelectTopic(Topic("news"));
  // The paragraph belonged to the home topic. If it were still bound, edits in the panel would be
  // written to a topic that is no longer shown.
  EXPECT_EQ(panel->Binding().BrickVal(), nullptr);
  EXPECT_EQ(panel->Binding().Topic(), Topic("news"));
  // A group keeps its options page.
  f.SelectBrick(Paragraph(Topic("news"), 0));
  EXPECT_TRUE(f.ShownTopicPage() == TZvTopicSidePage::Options);
  EXPECT_FALSE(f.BrickSelected());

  // The site closes: nothing of it stays in the editor.
  f.SelectNoTopic();
  EXPECT_EQ(panel->Binding().BrickVal(), nullptr);
  EXPECT_EQ(panel->Binding().Topic(), nullptr);
  EXPECT_TRUE(f.ShownTopicPage() == TZvTopicSidePage::Options);
}

} // namespace

} // namespace test_ParagraphPanel
