// The new-topic page of the topics frame, offscreen on the fixture site without the browser:
// what each type shows, the name it proposes, the group a new topic joins, the file lists,
// the media choice and the option sheets' rules; the booking templates it lists; the
// thumbnails of its picture lists.
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "fzvMainFrameTopics.h"
#include "fzvNewTopicPage.h"
#include "fzvNewTopicPanel.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvBookingTemplates.h"
#include "uzvFileListThumbnails.h"
#include "uzvFolders.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicListDelegate.h"
#include "zvTopicsSiteFixture.h"
#include "zvFrameControls.h"
#include "zvTopicsControls.h"

namespace test_NewTopicPage {

namespace {

// Drives the new-topic page through its real controls and reads the same controls back, with no
// window shown. A test first makes a site current, then calls Page(), which builds a frame on that
// site, replaces the page's file dialog and address opener with lambdas, and starts a new topic.
// Clicks that ask for files are answered from FFiles and leave their trace in FDialogs; opened
// addresses go to FStubs. The tests for booking templates work on the loader functions and need no
// page until the last one, while those for thumbnails use the cache and the list's delegate
// directly.
class NewTopicPage : public zvtest::TopicsSiteTest {
protected:
  // The frame on the new-topic page; every file dialog answers with FFiles (and records its
  // folder and filter).
  TZvNewTopicPage& Page(const QString& currentUid = "home") {
    // The new frame is built before the assignment destroys the former one. A page reference or
    // control pointer kept from an earlier Page() call is invalid afterwards, so tests that loop
    // over sites or topics look their controls up again.
    FFrame = std::make_unique<TZvMainFrameTopics>();
    // Both seams are set before the list is filled and a topic is selected, so that these steps
    // already find the browser switched off and the preview loader replaced by an empty function.
    FFrame->Seams().CreateBrowser = false;
    FFrame->Seams().LoadPreview = [](const QUrl&) {
    };
    FFrame->ResetTopicList();
    if (!currentUid.isEmpty()) {
      // The entry is found by the address of the topic object it carries, not by its text, so
      // topics with equal names could not be mixed up. With an empty uid this step is left out and
      // the frame keeps what ResetTopicList() chose.
      zvtest::Ctl<QComboBox>(*FFrame, "cbxTopicList")
          ->setCurrentIndex(
              FindItemObject(zvtest::Ctl<QComboBox>(*FFrame, "cbxTopicList"), quintptr(Topic(currentUid)), 1));
      // Setting the index from code does not emit the combo box's activated signal, so the handler
      // for a user's choice is called by hand.
      FFrame->lbxTopicListClick();
    }
    TZvNewTopicPage& p = FFrame->NewTopic().Page();
    // The lambda reads FFiles when the dialog is asked for, not when it is installed, so a test
    // can change the answer between two clicks. An empty list stands for a cancelled dialog. The
    // title and the last flag are ignored; folder and filter are kept as "folder|filter".
    p.OpenFiles() = [this](const QString&, const QString& folder, const QString& filter, bool) {
      FDialogs << folder + "|" + filter;
      return FFiles;
    };
    // Keeps addresses from reaching the desktop's browser; the prefix marks the entry as an opened
    // address in FStubs.
    p.OpenUrl() = [this](const QString& url) {
      FStubs << "open:" + url;
    };
    // Starts the new topic as the menu would, with its action as the sender. The lambdas are in
    // place by then, and later calls with nullptr reopen the same page without building a new
    // frame.
    FFrame->NewTopic().dvlStartNewTopicClick(zvtest::Ctl<QAction>(*FFrame, "mnuAddNexTopic"));
    return p;
  }
  // The frame's topic list carries addresses of the site's topics, so the frame has to go before
  // the base class clears up.
  void TearDown() override {
    FFrame.reset();
    TopicsSiteTest::TearDown();
  }
  // An empty file below the test's folder.
  QString File(const QString& name) { return WriteFile(name, "x"); }
  // Writes a picture that can really be decoded, in the format of the name's extension. Tests that
  // need no more than a path use File(), whose one-byte content no image reader accepts.
  QString Picture(const QString& name, int w = 400, int h = 300) {
    const QString path = PathOf(name);
    // QImage::save() does not create missing folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    EXPECT_TRUE(image.save(path));
    return path;
  }
  // A choice of the user in a combo box.
  static void Choose(QComboBox* box, int index) {
    // setCurrentIndex() alone emits currentIndexChanged but not activated, which Qt reserves for
    // the user's choice; the signal is therefore sent by hand afterwards, when the new index is
    // already in place.
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
  }
  static QStringList Entries(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }

  // Owned here so that the page outlives the Page() call; replaced by the next call and released
  // in TearDown().
  std::unique_ptr<TZvMainFrameTopics> FFrame;
  // These lists belong to the test, not to the frame, so they keep growing when Page() is called
  // again. A test that reads entries by position has to count from its first dialog or clear the
  // list.
  QStringList FFiles, FDialogs, FStubs;
};

// One page goes through the types in turn, so each row also checks that the former type's sheet,
// caption and panel states are undone. "Article 2" appears because the fixture site already uses
// "Article"; the other proposals are free there and stay without a number.
TEST_F(NewTopicPage, EachTypeShowsItsSheetNameAndRules) {
  OpenFixtureSite(false); // holds the topics "Article" and the group "News"
  TZvNewTopicPage& p = Page();
  EXPECT_TRUE(FFrame->ShownPage() == TZvTopicsPage::NewTopic);
  struct Case {
    QRadioButton* button;
    const char* key; // the starting templates loaded
    const char* sheet;
    const char* caption;
    // The proposed name, already made unique on the site.
    const char* name;
    bool menuBox;    // "Do not display this topic in the menu" shown
    bool groupPanel; // the add-to-group panel enabled
  } cases[] = {
      {zvtest::Ctl<QRadioButton>(p, "rbtAddAlbum"), "album", "tabNewAlbum", "Album pictures", "Album", true, true},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddArticle"), "article", "tabNewArticle", "Article", "Article 2", false, false},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddCatalogue"), "sales", "tabNewCatalogue", "Catalog products", "Catalog", true,
       true},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddCollection"), "catalog", "tabNewCatalogue", "Catalog of items or pages",
       "Catalog", true, true},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddCalendar"), "calendar", "tabNewCalendar", "Calendar events", "Calendar",
       true, true},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddBooking"), "booking", "tabNewBooking", "Page content", "Booking", true,
       true},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddIntro"), "siteintro", "tabSiteIntro", "Page content", "Welcome", true,
       false},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddGroup"), "group", "tabNewArticle", "Group", "Group", false, false},
      {zvtest::Ctl<QRadioButton>(p, "rbtAddPage"), "page", "tabNewPage", "Page content", "Page", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button->objectName().toStdString());
    c.button->click();
    EXPECT_EQ(zvtest::Ctl<QStackedWidget>(p, "pgcControlNewTopic")->currentWidget()->objectName(), c.sheet);
    EXPECT_EQ(zvtest::Ctl<QLabel>(p, "lblStartingTemplate")->text(), c.caption);
    EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtNewTopicName")->text(), c.name);
    // Nothing here shows the frame, so isVisible() would be false for every control. isHidden()
    // reports whether the control itself was hidden, which is what the page decides.
    EXPECT_EQ(!zvtest::Ctl<QCheckBox>(p, "chkHideNewTopicInMenu")->isHidden(), c.menuBox);
    EXPECT_EQ(zvtest::Ctl<QWidget>(p, "pnlAddToGroup")->isEnabled(), c.groupPanel);
    // A child of a disabled panel counts as disabled too. Where the panel is enabled, this line
    // still finds a box that was disabled on its own.
    EXPECT_EQ(zvtest::Ctl<QCheckBox>(p, "chkAddToGroup")->isEnabled(), c.groupPanel);
    EXPECT_TRUE(c.button->font().bold());
    // The two catalogue types share one sheet and one proposed name; what tells them apart is the
    // key, "sales" for the first and "catalog" for the second, and the caption.
    EXPECT_EQ(p.TemplatesShown().Key, c.key);
    // The page wrote a proposal into the name field a moment ago; that must not count as typing,
    // or the next type could not replace it.
    EXPECT_FALSE(FFrame->NewTopic().Page().NameTyped());
  }
  // The loop ended on the page type, so bold has to have left the first button again instead of
  // piling up.
  EXPECT_FALSE(zvtest::Ctl<QRadioButton>(p, "rbtAddAlbum")->font().bold());
  // The intro options and "End paragraphs with links" belong to their own types.
  zvtest::Ctl<QRadioButton>(p, "rbtAddIntro")->click();
  EXPECT_FALSE(zvtest::Ctl<QWidget>(p, "pnlIntroPageOptions")->isHidden());
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkNewTopicParagLinks")->isHidden());
  // A group gathers topics only: no article options.
  zvtest::Ctl<QRadioButton>(p, "rbtAddGroup")->click();
  EXPECT_TRUE(zvtest::Ctl<QWidget>(p, "pnlNewArticleOptions")->isHidden());
  // For a group the topic list can be used at once. For an article it stays disabled until the
  // choice of existing pages is made.
  EXPECT_TRUE(zvtest::Ctl<QWidget>(p, "pnlTopicsArticle")->isEnabled());
  zvtest::Ctl<QRadioButton>(p, "rbtAddPage")->click();
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(p, "chkNewTopicParagLinks")->isHidden());
  EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxNewTopicParags")->currentText(), "5");
}

// Reads the option sheets before any click. Each row packs one or more controls into a single
// text, so one loop can compare numbers, texts, colours and check marks alike.
TEST_F(NewTopicPage, StartingValuesOfTheOptionSheets) {
  OpenFixtureSite(false);
  TZvNewTopicPage& p = Page();
  struct Case {
    const char* what;
    // Computed while the table is built, so it holds the state right after Page(). Check marks
    // become 1 or 0: "100" for the form fields means message on, address and date off, and "10"
    // for the panel links means paragraph links ticked and the panel links box disabled, as no
    // panels are chosen yet.
    QString value;
    QString expected;
  } cases[] = {
      {"percent values",
       QString("%1 %2 %3")
           .arg(zvtest::RowCtl<QSpinBox>(p, "edtPercentVal", 0)->value())
           .arg(zvtest::RowCtl<QSpinBox>(p, "edtPercentVal", 1)->value())
           .arg(zvtest::RowCtl<QSpinBox>(p, "edtPercentVal", 2)->value()),
       "100 60 40"},
      {"key figure values",
       QString("%1 %2 %3")
           .arg(zvtest::RowCtl<QSpinBox>(p, "edtKeyFigureVal", 0)->value())
           .arg(zvtest::RowCtl<QSpinBox>(p, "edtKeyFigureVal", 1)->value())
           .arg(zvtest::RowCtl<QSpinBox>(p, "edtKeyFigureVal", 2)->value()),
       "15 124 49"},
      {"key figure names",
       zvtest::RowCtl<QLineEdit>(p, "edtKeyFigureName", 0)->text() + "," +
           zvtest::RowCtl<QLineEdit>(p, "edtKeyFigureName", 2)->text(),
       "Projects,Skills"},
      {"key figure style", zvtest::Ctl<QComboBox>(p, "cbxKeyfigureDesign")->currentText(), "Horseshoe"},
      {"table",
       QString("%1x%2")
           .arg(zvtest::Ctl<QSpinBox>(p, "edtTableRows")->value())
           .arg(zvtest::Ctl<QSpinBox>(p, "edtTableCols")->value()),
       "4x4"},
      {"table rows range",
       QString("%1-%2")
           .arg(zvtest::Ctl<QSpinBox>(p, "edtTableRows")->minimum())
           .arg(zvtest::Ctl<QSpinBox>(p, "edtTableRows")->maximum()),
       "2-1000"},
      {"rating",
       zvtest::Ctl<QComboBox>(p, "cbxRating")->currentText() + "=" +
           zvtest::Ctl<QComboBox>(p, "cbxRating")->currentData().toString(),
       "5=5"},
      {"rating half",
       zvtest::Ctl<QComboBox>(p, "cbxRating")->itemText(3) + "=" +
           zvtest::Ctl<QComboBox>(p, "cbxRating")->itemData(3).toString(),
       QString::fromUtf8("1 ½=1.5")},
      {"timeline",
       zvtest::Ctl<QComboBox>(p, "cbxObjTimelinePanels")->currentText() + "," +
           zvtest::Ctl<QComboBox>(p, "cbxObjTimelineSort")->currentText(),
       "3,Descending"},
      {"poll", zvtest::Ctl<QPlainTextEdit>(p, "mmoObjPollChoices")->toPlainText(), "Daily\nWeekly\nMonthly\nYearly"},
      {"chart",
       zvtest::Ctl<QLineEdit>(p, "edtChartName2")->text() + " " +
           zvtest::Ctl<TDVColorBox>(p, "clrChart2")->SelectedHTML(),
       "Name 2 #97BBCD"},
      {"article counts",
       zvtest::Ctl<QComboBox>(p, "cbxArticlesNewPageCount")->currentText() +
           zvtest::Ctl<QComboBox>(p, "cbxArticlesParagCount")->currentText(),
       "22"},
      {"form fields",
       QString("%1%2%3")
           .arg(zvtest::Ctl<QCheckBox>(p, "chkFormMsg")->isChecked())
           .arg(zvtest::Ctl<QCheckBox>(p, "chkFormURL")->isChecked())
           .arg(zvtest::Ctl<QCheckBox>(p, "chkFormDate")->isChecked()),
       "100"},
      {"background colours",
       zvtest::RowCtl<TDVColorBox>(p, "clrBkg", 0)->SelectedHTML() +
           zvtest::RowCtl<TDVColorBox>(p, "clrBkg", 4)->SelectedHTML(),
       "#FFC536#996699"},
      {"page sheet", zvtest::Ctl<QStackedWidget>(p, "pgcPageOptions")->currentWidget()->objectName(),
       "tabPageNormalOptions"},
      {"album full size", QString::number(zvtest::Ctl<QCheckBox>(p, "chkNewAlbumOpenFullSizeImages")->isChecked()),
       "1"},
      {"panel links",
       QString("%1%2")
           .arg(zvtest::Ctl<QCheckBox>(p, "chkNewTopicParagLinks")->isChecked())
           .arg(zvtest::Ctl<QCheckBox>(p, "chkNewTopicPanelLinks")->isEnabled()),
       "10"},
  };
  // EXPECT lets the loop go on after a mismatch, and the printed label tells which row failed.
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
  // Date and time sit in two controls and are joined before comparing. Started at 23:00, the
  // proposal is 01:00 of the next day, which the time alone would not show.
  const QDateTime event(zvtest::Ctl<QDateEdit>(p, "dtpObjEventDate")->date(),
                        zvtest::Ctl<QTimeEdit>(p, "dtpObjEventTime")->time());
  // The proposed event lies two hours ahead, 7200 seconds. The two minutes of tolerance cover the
  // running time of the test and seconds that a control may drop.
  EXPECT_LT(qAbs(event.secsTo(QDateTime::currentDateTime().addSecs(7200))), 120);
}

// Follows the name field through its two states: a proposal that changes with the type, and a
// typed name that stays until the page is opened again.
TEST_F(NewTopicPage, NameFollowsTheTypeUntilTyped) {
  // The album's name is in capitals, so "Album" is taken if case is ignored and free if it is not.
  FSite = OpenSiteWithTopics(TopicXml("home", "page", "<index>0</index><name>Home</name>") +
                                 TopicXml("a", "album", "<index>1</index><name>ALBUM</name>"),
                             QString(), "names");
  AppServices().SetCurrentSite(FSite.get());
  TZvNewTopicPage& p = Page();
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtNewTopicName")->text(), "Page");
  zvtest::Ctl<QRadioButton>(p, "rbtAddAlbum")->click();
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtNewTopicName")->text(), "Album 2"); // compared without case
  // setText() emits textChanged but not textEdited, so the page has to notice this change by other
  // means than the signal for keyboard input.
  zvtest::Ctl<QLineEdit>(p, "edtNewTopicName")->setText("Trips");             // the user's edit
  EXPECT_TRUE(FFrame->NewTopic().Page().NameTyped());
  // These three types have proposals of their own, "Calendar", "Group" and "Page", and none of
  // them may overwrite the typed name.
  for (QRadioButton* b : {zvtest::Ctl<QRadioButton>(p, "rbtAddCalendar"), zvtest::Ctl<QRadioButton>(p, "rbtAddGroup"),
                          zvtest::Ctl<QRadioButton>(p, "rbtAddPage")}) {
    b->click();
    EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtNewTopicName")->text(), "Trips") << b->objectName().toStdString();
  }
  // Opening the page again forgets the typed name.
  FFrame->NewTopic().dvlStartNewTopicClick(nullptr);
  // The start call resets the mark on the same page object; p is still valid because no new frame
  // was built.
  EXPECT_FALSE(FFrame->NewTopic().Page().NameTyped());
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtNewTopicName")->text(), "Page");
}

// Checks which groups the page offers and which one it preselects for the topic that was current.
// The list holds both kinds of group: names that topics carry themselves, and topics of the type
// group.
TEST_F(NewTopicPage, GroupChoiceWhenThePageShows) {
  // Home and Second carry the same group name, which must be listed once. Latest news differs from
  // the name News and is added in brackets; BLOG equals Blog apart from case and is left out.
  FSite = OpenSiteWithTopics(
      TopicXml("home", "page", "<index>0</index><name>Home</name><groupname>Services\nWeb</groupname>") +
          TopicXml("p2", "page", "<index>1</index><name>Second</name><groupname>Services\nWeb</groupname>") +
          TopicXml("news", "group", "<index>2</index><name>News</name><title>Latest news</title>") +
          TopicXml("blog", "group", "<index>3</index><name>Blog</name><title>BLOG</title>") +
          TopicXml("post", "page", "<index>4</index><name>Post</name><parenttopicuid>blog</parenttopicuid>"),
      QString(), "groups");
  AppServices().SetCurrentSite(FSite.get());
  // A topic inside a group and the group itself both preselect that group. Home carries merely a
  // group name: the check box stays clear and the combo box disabled, yet its text already shows
  // Home's group.
  struct Case {
    const char* current;
    bool fromGroup;
    // Empty stands for the group name of Home, which is read from the topic at run time.
    const char* selected;
  } cases[] = {{"post", true, "Blog"}, {"news", true, "News (Latest news)"}, {"home", false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    // Builds a fresh frame for each current topic, so the preselection is made anew and does not
    // carry over from the row before.
    TZvNewTopicPage& p = Page(c.current);
    QStringList entries;
    for (int i = 0; i < zvtest::Ctl<QComboBox>(p, "cbxAddToGroup")->count(); ++i)
      entries << zvtest::Ctl<QComboBox>(p, "cbxAddToGroup")->itemText(i);
    const QString label = Topic("home")->GetTopicGroupName(); // two names on two lines
    // Checks the two ends of the label only and leaves open what stands between the first name and
    // the line break.
    EXPECT_TRUE(label.startsWith("Services") && label.endsWith("\nWeb"));
    // Order matters here: the carried group name comes first, then the group topics in the order
    // of their index, News at 2 and Blog at 3.
    EXPECT_EQ(entries, (QStringList{label, "News (Latest news)", "Blog"}));
    EXPECT_EQ(FFrame->NewTopic().Page().FromGroup(), c.fromGroup);
    EXPECT_EQ(zvtest::Ctl<QCheckBox>(p, "chkAddToGroup")->isChecked(), c.fromGroup);
    EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxAddToGroup")->isEnabled(), c.fromGroup);
    EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxAddToGroup")->currentText(),
              *c.selected ? QString(c.selected) : Topic("home")->GetTopicGroupName());
    // The click turns the box round. For "post" it was ticked, so the combo box becomes disabled;
    // for "home" it was clear, so the combo box becomes usable.
    zvtest::Ctl<QCheckBox>(p, "chkAddToGroup")->click();
    EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxAddToGroup")->isEnabled(), !c.fromGroup);
  }
}

// Neither topic has a group name and there is no group topic, so there is nothing to join.
TEST_F(NewTopicPage, WithoutGroupsOrWithAnIntroPage) {
  FSite = OpenSiteWithTopics(TopicXml("home", "page", "<index>0</index><name>Home</name>") +
                                 TopicXml("in", "page", "<index>1</index><name>Intro</name>"),
                             QString(), "plain");
  AppServices().SetCurrentSite(FSite.get());
  // Has to be set before Page(), because the frame and its page are built from the site's state at
  // that point.
  FSite->SetSiteIntroPageUID("in");
  TZvNewTopicPage& p = Page();
  // These types enable the panel on the fixture site, which has a group; here the missing groups
  // outweigh the type.
  for (QRadioButton* b : {zvtest::Ctl<QRadioButton>(p, "rbtAddPage"), zvtest::Ctl<QRadioButton>(p, "rbtAddAlbum"),
                          zvtest::Ctl<QRadioButton>(p, "rbtAddCatalogue")}) {
    b->click();
    EXPECT_FALSE(zvtest::Ctl<QWidget>(p, "pnlAddToGroup")->isEnabled()) << b->objectName().toStdString();
  }
  // The site already has its intro page, so that type is not offered again and the panel for
  // linking the page is there instead.
  EXPECT_FALSE(zvtest::Ctl<QRadioButton>(p, "rbtAddIntro")->isEnabled());
  EXPECT_FALSE(zvtest::Ctl<QWidget>(p, "pnlLinkIntroPage")->isHidden());
}

TEST_F(NewTopicPage, OpeningFromAPlaceholderLinkHidesTheTopicFromTheMenu) {
  OpenFixtureSite(false);
  TZvNewTopicPage& p = Page();
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(p, "chkHideNewTopicInMenu")->isChecked());
  // The link has to be set before the start call, which derives the tick in the menu box from it.
  FFrame->SetParentTopicLink(Topic("home"), {});
  FFrame->NewTopic().dvlStartNewTopicClick(nullptr);
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkHideNewTopicInMenu")->isChecked());
  // Cancel goes back to the topic and forgets the link.
  EXPECT_TRUE(zvtest::Ctl<QPushButton>(p, "dvlCreateTopicCancel")->isEnabled());
  zvtest::Ctl<QPushButton>(p, "dvlCreateTopicCancel")->click();
  EXPECT_TRUE(FFrame->ShownPage() == TZvTopicsPage::Editing);
  // A link left behind would tick the menu box for the next, unrelated topic as well.
  EXPECT_EQ(FFrame->ParentTopicLink(), nullptr);
  FFrame->NewTopic().dvlStartNewTopicClick(zvtest::Ctl<QAction>(*FFrame, "mnuAddNexTopic"));
  // The box was ticked on this same page object before, so the start call has to clear it actively
  // when there is no link.
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(p, "chkHideNewTopicInMenu")->isChecked());
}

// Switches between the two catalogue types, which share one sheet, and checks that a start choice
// the second type does not offer is given up.
TEST_F(NewTopicPage, CatalogueChoicesFollowTheKind) {
  OpenFixtureSite(false);
  TZvNewTopicPage& p = Page();
  zvtest::Ctl<QRadioButton>(p, "rbtAddCatalogue")->click();
  // If the import choice asks for a file, it gets the answer of a cancelled dialog.
  FFiles = {};
  zvtest::Ctl<QRadioButton>(p, "rbtStartImportCatalogue")->click();
  EXPECT_FALSE(zvtest::Ctl<QWidget>(p, "pnlStartCatalogueWithPics")->isEnabled());
  zvtest::Ctl<QRadioButton>(p, "rbtAddCollection")->click();
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(p, "rbtStartImportCatalogue")->isHidden());
  // The import button was the checked one and is now hidden, so the choice has to move to one that
  // can be seen.
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(p, "rbtStartEmptyCatalogue")->isChecked());
  EXPECT_EQ(zvtest::Ctl<QRadioButton>(p, "rbtStartCatalogueWithPics")->text(),
            "Start your catalog from pictures (1 picture = 1 page or item)");
  // A video catalogue asks for video files at once, in the remembered folder.
  SettingsIni().WriteString("General", "LastICSFolder", Path() + "/media/");
  // The add button's Tag decides which kind of file the list asks for; with 2 the dialog below
  // uses the video filter.
  zvtest::Ctl<QToolButton>(p, "btnNewCatalogueAddPics")->setProperty("Tag", 2);
  FFiles = {File("clips/a.mp4"), File("clips/b.webm")};
  zvtest::Ctl<QRadioButton>(p, "rbtStartCatalogueWithPics")->click();
  EXPECT_TRUE(zvtest::Ctl<QWidget>(p, "pnlStartCatalogueWithPics")->isEnabled());
  EXPECT_EQ(FDialogs.last(), Path() + "/media/|Video files|*.mp4;*.webm;*.ogv");
  // The list keeps full paths in the order the dialog returned them.
  EXPECT_EQ(Entries(zvtest::Ctl<QListWidget>(p, "lbxNewCataloguePics")), FFiles);
  // The folder of the chosen files replaces the one written above. The calendar's file choice uses
  // the same key, so the two share their starting folder.
  EXPECT_EQ(SettingsIni().ReadString("General", "LastICSFolder", ""), Path() + "/clips/");
}

// Sends files of several formats through the audio and video buttons, which write into the same
// three edits. The file's extension alone selects the edit, compared without case: SONG.OGG goes
// to edit 1 and clip.WebM to edit 1 as well.
TEST_F(NewTopicPage, MediaFilesGoToTheEditOfTheirFormat) {
  OpenFixtureSite(false);
  TZvNewTopicPage& p = Page();
  struct Case {
    bool video;
    const char* file;
    // Audio uses 0 for mp3 and 1 for ogg; video uses 0 for mp4, 1 for webm and 2 for ogv.
    int edit; // -1: refused
  } cases[] = {{false, "music/song.mp3", 0}, {false, "music/SONG.OGG", 1}, {false, "music/song.wav", -1},
               {true, "films/clip.mp4", 0},  {true, "films/clip.WebM", 1},  {true, "films/clip.ogv", 2},
               {true, "films/clip.avi", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The messages pile up over the loop, so a row looks at those added after this point.
    const int before = HeadlessAppServices().Messages().size();
    // Emptied first, so that a path from the row before cannot pass for a result of this one, and
    // a refused file must leave three empty edits.
    for (int i = 0; i < 3; ++i) zvtest::RowCtl<QLineEdit>(p, "edtObjMedia", i)->clear();
    FFiles = {File(c.file)};
    (c.video ? zvtest::Ctl<QToolButton>(p, "sbVideoH5Browse") : zvtest::Ctl<QToolButton>(p, "sbAudioH5Browse"))
        ->click();
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(zvtest::RowCtl<QLineEdit>(p, "edtObjMedia", i)->text(), i == c.edit ? FFiles.first() : QString()) << i;
    const QStringList messages = HeadlessAppServices().Messages().mid(before);
    // A refused file gives exactly one message, worded for the button that was used; an accepted
    // one gives none.
    if (c.edit < 0)
      EXPECT_EQ(messages, QStringList{c.video ? "Please select a .mp4, .webm or .ogv file" : "Please select a .mp3 or .ogg file"});
    else
      EXPECT_TRUE(messages.isEmpty());
    // The folder is remembered in every case.
    EXPECT_EQ(SettingsIni().ReadString("DlgEditLink", "LastDocDir", ""), QFileInfo(FFiles.first()).absolutePath() + "/");
  }
  // Each dialog starts in the folder of the file chosen before.
  EXPECT_EQ(FDialogs.at(1), Path() + "/music/|Audio files|*.mp3;*.ogg");
  // Entry 3 belongs to the first video dialog. It starts in the music folder because audio and
  // video share the remembered folder, and the refused song.wav has set it too.
  EXPECT_EQ(FDialogs.at(3), Path() + "/music/|Video files|*.mp4;*.webm;*.ogv");
  // A cancelled dialog or a file that is gone changes nothing.
  FFiles = {Path() + "/gone.mp3"};
  // The dialog answers with a path, but no file is there; neither an edit nor the remembered
  // folder may take it.
  zvtest::Ctl<QToolButton>(p, "sbAudioH5Browse")->click();
  FFiles = {};
  zvtest::Ctl<QToolButton>(p, "sbAudioH5Browse")->click();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(zvtest::RowCtl<QLineEdit>(p, "edtObjMedia", i)->text().isEmpty());
  // Still the folder of clip.avi, the last existing file. Had gone.mp3 counted, the folder would
  // be the test's own.
  EXPECT_EQ(SettingsIni().ReadString("DlgEditLink", "LastDocDir", ""), Path() + "/films/");
  // The map help opens the help address of maps.
  EXPECT_EQ(OnlineLinkKey(66), "GoogleMapsHelp");
  // The help button and the lookup must agree on the number 66; the recorded address shows which
  // one the click used.
  zvtest::Ctl<QToolButton>(p, "imgMapLatLongHelp")->click();
  EXPECT_EQ(FStubs.last(), "open:" + GetOnlineURL(66));
}

// The name comes from the folder of the first files added, unless the user has typed one. It is
// made unique like a proposal: with "holidays" on the site, "Holidays" becomes "Holidays 2".
TEST_F(NewTopicPage, AlbumNamedAfterTheFolderOfItsFirstPictures) {
  struct Case {
    const char* existing; // a topic name the site holds already
    const char* typed;    // typed before choosing
    const char* expected;
  } cases[] = {{"Home", "", "Holidays"}, {"holidays", "", "Holidays 2"}, {"Home", "My trip", "My trip"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // The counter gives each round a site name of its own, so no round opens the site of another.
    FSite = OpenSiteWithTopics(TopicXml("home", "page", QString("<index>0</index><name>%1</name>").arg(c.existing)), QString(),
                               QString("album%1").arg(++FSiteCount));
    AppServices().SetCurrentSite(FSite.get());
    TZvNewTopicPage& p = Page();
    zvtest::Ctl<QRadioButton>(p, "rbtAddAlbum")->click();
    if (*c.typed) {
      zvtest::Ctl<QLineEdit>(p, "edtNewTopicName")->setText(c.typed);
    }
    // One byte is enough as content, since the name is taken from the path and not from the
    // picture.
    FFiles = {File("Holidays/a.jpg"), File("Holidays/b.jpg")};
    zvtest::Ctl<QToolButton>(p, "btnNewAlbumAddPics")->click();
    EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtNewTopicName")->text(), c.expected);
    // Holds in all three rows: a name taken from the folder counts as typed too. That is why the
    // next files, from Other, do not rename the album.
    EXPECT_TRUE(FFrame->NewTopic().Page().NameTyped());
    FFiles = {File("Other/c.jpg")};
    // The starting folder is recorded before the answer is given, so this dialog still reports
    // Holidays although its file comes from Other.
    zvtest::Ctl<QToolButton>(p, "btnNewAlbumAddPics")->click();
    EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtNewTopicName")->text(), c.expected);
    EXPECT_EQ(zvtest::Ctl<QListWidget>(p, "lbxNewAlbumPics")->count(), 3);
    // The next dialog starts where the last picture came from.
    EXPECT_TRUE(FDialogs.last().startsWith(Path() + "/Holidays|Images ")) << FDialogs.last().toStdString();
    FDialogs.clear();
  }
}

// Runs one script over the four file lists, each with its own up, down and delete buttons.
TEST_F(NewTopicPage, FileListButtons) {
  OpenFixtureSite(false);
  TZvNewTopicPage& p = Page();
  zvtest::Ctl<QRadioButton>(p, "rbtAddCatalogue")->click();
  // setChecked() emits toggled but not clicked, so no file dialog is asked for here. The choice
  // itself is needed: click() on a disabled button does nothing, and the list's buttons are
  // disabled without it.
  zvtest::Ctl<QRadioButton>(p, "rbtStartCatalogueWithPics")->setChecked(true); // the catalogue's list and buttons
  struct Case {
    QListWidget* list;
    QToolButton *up, *down, *del;
    // False for the background pictures, where the current row stays at its number and does not
    // move along with the entry.
    bool selectionFollows;
  } cases[] = {{zvtest::Ctl<QListWidget>(p, "lbxNewAlbumPics"), zvtest::Ctl<QToolButton>(p, "btnNewAlbumMovePicUp"),
                zvtest::Ctl<QToolButton>(p, "btnNewAlbumMovePicDown"),
                zvtest::Ctl<QToolButton>(p, "btnNewAlbumDeletePic"), true},
               {zvtest::Ctl<QListWidget>(p, "lbxNewPagePics"), zvtest::Ctl<QToolButton>(p, "btnNewPagePicsMoveUp"),
                zvtest::Ctl<QToolButton>(p, "btnNewPagePicsMoveDown"),
                zvtest::Ctl<QToolButton>(p, "btnNewPagePicsDelete"), true},
               {zvtest::Ctl<QListWidget>(p, "lbxNewCataloguePics"), zvtest::Ctl<QToolButton>(p, "PngSpeedButton6"),
                zvtest::Ctl<QToolButton>(p, "PngSpeedButton7"), zvtest::Ctl<QToolButton>(p, "PngSpeedButton8"), true},
               {zvtest::Ctl<QListWidget>(p, "lbxPageBkgImg"), zvtest::Ctl<QToolButton>(p, "PngSpeedButton3"),
                zvtest::Ctl<QToolButton>(p, "PngSpeedButton4"), zvtest::Ctl<QToolButton>(p, "PngSpeedButton5"), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list->objectName().toStdString());
    c.list->clear();
    c.list->addItems({"a", "b", "c"});
    c.list->setCurrentRow(0);
    c.up->click(); // the first cannot go up
    EXPECT_EQ(Entries(c.list), (QStringList{"a", "b", "c"}));
    // Moves "a" from row 0 to row 1. The current row then is 1 where the selection follows, and 0,
    // now holding "b", where it does not.
    c.down->click();
    EXPECT_EQ(Entries(c.list), (QStringList{"b", "a", "c"}));
    EXPECT_EQ(c.list->currentRow(), c.selectionFollows ? 1 : 0);
    // Set explicitly, as the lists differ in their current row after the move.
    c.list->setCurrentRow(2);
    c.down->click(); // the last cannot go down
    EXPECT_EQ(Entries(c.list), (QStringList{"b", "a", "c"}));
    c.del->click();
    EXPECT_EQ(Entries(c.list), (QStringList{"b", "a"}));
    c.list->clearSelection();
    // clearSelection() leaves the current row as it is, so both are reset to leave the delete
    // button nothing to work on.
    c.list->setCurrentRow(-1);
    c.del->click(); // nothing selected
    EXPECT_EQ(c.list->count(), 2);
  }
}

// Checks which topics an article and a group may gather, and that moving a topic in the list keeps
// the selection with the topics and not with the row numbers.
TEST_F(NewTopicPage, ArticleTopicsAndTheirOrder) {
  OpenFixtureSite(false);
  TZvNewTopicPage& p = Page();
  zvtest::Ctl<QRadioButton>(p, "rbtAddArticle")->click();
  // Top-level pages only: no album, catalogue, group or grouped topic.
  EXPECT_EQ(Entries(zvtest::Ctl<QListWidget>(p, "lbxTopicsArticle")), (QStringList{"Home", "Contact"}));
  EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxArticleNavTypeTop")->currentIndex(), 1);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxArticleNavTypeBottom")->currentIndex(), 0);
  EXPECT_TRUE(zvtest::Ctl<QLabel>(p, "lblTopicsArticle")
                  ->text()
                  .startsWith("Select the topics that belong to your article (click+CTRL)"));
  EXPECT_FALSE(zvtest::Ctl<QWidget>(p, "pnlTopicsArticle")->isEnabled()); // new pages is the choice
  zvtest::Ctl<QRadioButton>(p, "rbtArticleWithExistingPages")->click();
  EXPECT_TRUE(zvtest::Ctl<QWidget>(p, "pnlTopicsArticle")->isEnabled());
  // The counts belong to new pages and are of no use once existing pages are chosen.
  EXPECT_FALSE(zvtest::Ctl<QComboBox>(p, "cbxArticlesNewPageCount")->isEnabled());
  // A group may also take the album and the catalogue, so Pictures and Shop join the list.
  zvtest::Ctl<QRadioButton>(p, "rbtAddGroup")->click();
  EXPECT_EQ(Entries(zvtest::Ctl<QListWidget>(p, "lbxTopicsArticle")),
            (QStringList{"Home", "Pictures", "Shop", "Contact"}));
  // The moved topic stays selected; its neighbour keeps its own state.
  zvtest::Ctl<QListWidget>(p, "lbxTopicsArticle")->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
  // Pictures in row 1 is current and selected, and Shop in row 2 is now selected as well.
  zvtest::Ctl<QListWidget>(p, "lbxTopicsArticle")->item(2)->setSelected(true);
  // Swaps Pictures and Shop. Both must still be selected afterwards, the current row goes to 2
  // with Pictures, and Home in row 0 stays unselected.
  zvtest::Ctl<QToolButton>(p, "btnNewArticleMoveDown")->click();
  EXPECT_EQ(Entries(zvtest::Ctl<QListWidget>(p, "lbxTopicsArticle")),
            (QStringList{"Home", "Shop", "Pictures", "Contact"}));
  EXPECT_EQ(zvtest::Ctl<QListWidget>(p, "lbxTopicsArticle")->currentRow(), 2);
  EXPECT_TRUE(zvtest::Ctl<QListWidget>(p, "lbxTopicsArticle")->item(2)->isSelected());
  EXPECT_TRUE(zvtest::Ctl<QListWidget>(p, "lbxTopicsArticle")->item(1)->isSelected());
  EXPECT_FALSE(zvtest::Ctl<QListWidget>(p, "lbxTopicsArticle")->item(0)->isSelected());
  zvtest::Ctl<QListWidget>(p, "lbxTopicsArticle")->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
  // The first topic has no row above it, so the order must stay.
  zvtest::Ctl<QToolButton>(p, "btnNewArticleMoveUp")->click();
  EXPECT_EQ(Entries(zvtest::Ctl<QListWidget>(p, "lbxTopicsArticle")).first(), "Home");
  // A click on the article's count labels chooses new pages.
  zvtest::Ctl<QRadioButton>(p, "rbtAddArticle")->click();
  zvtest::Ctl<QRadioButton>(p, "rbtArticleWithExistingPages")->click();
  // A label has no click() of its own, so the release of the left button is built by hand. The
  // buttons still held are none, as they are after a real release.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2),
                      zvtest::Ctl<QLabel>(p, "lblArticlesParag")->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  // sendEvent() delivers at once, so the result can be read on the next line; the event stays
  // owned by the test and may live on the stack.
  QCoreApplication::sendEvent(zvtest::Ctl<QLabel>(p, "lblArticlesParag"), &release);
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(p, "rbtArticleWithNewPages")->isChecked());
  EXPECT_TRUE(zvtest::Ctl<QComboBox>(p, "cbxArticlesParagCount")->isEnabled());
}

// Choosing the file option asks for the file at once. The page keeps the chosen file apart from
// the option, so going back and forth between the options does not lose it.
TEST_F(NewTopicPage, CalendarFromAnICalendarFile) {
  OpenFixtureSite(false);
  TZvNewTopicPage& p = Page();
  zvtest::Ctl<QRadioButton>(p, "rbtAddCalendar")->click();
  EXPECT_TRUE(zvtest::Ctl<QLabel>(p, "lblICSFilename")->isHidden());
  const QString ics = File("cal/events.ics");
  FFiles = {ics};
  zvtest::Ctl<QRadioButton>(p, "rbtICSCal")->click();
  EXPECT_EQ(zvtest::Ctl<QLabel>(p, "lblICSFilename")->text(), ics);
  EXPECT_FALSE(zvtest::Ctl<QLabel>(p, "lblICSFilename")->isHidden());
  EXPECT_EQ(SettingsIni().ReadString("General", "LastICSFolder", ""), Path() + "/cal/");
  // Cancelling keeps the choice and the file; the dialog starts in the remembered folder.
  zvtest::Ctl<QRadioButton>(p, "rbtEmptyCal")->click();
  FFiles = {};
  // The option is chosen again while the dialog answers with nothing; the file of the first choice
  // is still used.
  zvtest::Ctl<QRadioButton>(p, "rbtICSCal")->click();
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(p, "rbtICSCal")->isChecked());
  EXPECT_EQ(zvtest::Ctl<QLabel>(p, "lblICSFilename")->text(), ics);
  EXPECT_EQ(FDialogs.last(), Path() + "/cal/|iCalendar file|*.ics");
  // Choosing the type again starts from an empty calendar.
  zvtest::Ctl<QRadioButton>(p, "rbtAddPage")->click();
  zvtest::Ctl<QRadioButton>(p, "rbtAddCalendar")->click();
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(p, "rbtEmptyCal")->isChecked());
  EXPECT_TRUE(zvtest::Ctl<QLabel>(p, "lblICSFilename")->isHidden());
}

// Walks through the rules by which one option of a page enables, hides or resets others. The steps
// build on each other, so their order matters: the parallax choice comes before the backgrounds.
TEST_F(NewTopicPage, PageOptionRules) {
  OpenFixtureSite(false);
  TZvNewTopicPage& p = Page();
  // A parallax page: its sheet, no sidebar panels, both slide effects.
  Choose(zvtest::Ctl<QComboBox>(p, "cbxNewTopicPanels"), 2);
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkNewTopicPanelLinks")->isEnabled());
  // setChecked() emits no clicked signal, so the sheet has to follow the button's toggled state.
  zvtest::Ctl<QRadioButton>(p, "rbtPageParallax")->setChecked(true);
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(p, "pgcPageOptions")->currentWidget(),
            zvtest::Ctl<QWidget>(p, "tabPageParallaxOptions"));
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(p, "rbtPageParallax")->font().bold());
  EXPECT_FALSE(zvtest::Ctl<QRadioButton>(p, "rbtPageNormal")->font().bold());
  // Two panels entries further down were chosen above; parallax sets the choice back to the first
  // entry, and the box for panel links is disabled with it.
  EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxNewTopicPanels")->currentIndex(), 0);
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(p, "chkNewTopicPanelLinks")->isEnabled());
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkParagSlideEffect")->isChecked());
  // Background colours: one box per paragraph, the transition with a gradient only.
  zvtest::Ctl<QRadioButton>(p, "rbtPageBkgColor")->click();
  zvtest::Ctl<QCheckBox>(p, "chkPageBkColorGradient")->setChecked(true);
  // The gradient is switched on for all three rows, so the count decides: with one paragraph there
  // is no next colour to change to, and the transition box is hidden.
  struct Case {
    int paragraphs;
    int boxes;
    bool transition;
  } cases[] = {{1, 1, false}, {3, 3, true}, {5, 5, true}};
  for (const Case& c : cases) {
    // The first entry stands for one paragraph, so the index is the count less one: 3 paragraphs
    // are entry 2.
    Choose(zvtest::Ctl<QComboBox>(p, "cbxNewTopicParags"), c.paragraphs - 1);
    int shown = 0;
    // Counts boxes not hidden by the page; isVisible() would be false for all five because the
    // frame is not shown.
    for (int i = 0; i < 5; ++i) shown += zvtest::RowCtl<TDVColorBox>(p, "clrBkg", i)->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, c.boxes) << c.paragraphs;
    EXPECT_EQ(!zvtest::Ctl<QCheckBox>(p, "chkNoParagSlideEffect")->isHidden(), c.transition) << c.paragraphs;
  }
  EXPECT_TRUE(zvtest::Ctl<QWidget>(p, "pnlBkgColors")->isEnabled());
  EXPECT_FALSE(zvtest::Ctl<QListWidget>(p, "lbxPageBkgImg")->isEnabled());
  zvtest::Ctl<QRadioButton>(p, "rbtPageBkgImg")->click();
  EXPECT_FALSE(zvtest::Ctl<QWidget>(p, "pnlBkgColors")->isEnabled());
  EXPECT_TRUE(zvtest::Ctl<QListWidget>(p, "lbxPageBkgImg")->isEnabled());
  // This is the delete button of the background picture list, which becomes usable together with
  // the list.
  EXPECT_TRUE(zvtest::Ctl<QToolButton>(p, "PngSpeedButton5")->isEnabled());
  EXPECT_FALSE(zvtest::Ctl<QComboBox>(p, "cbxPageBkgVideo")->isEnabled());
  // The local menu needs "No theme".
  zvtest::Ctl<QCheckBox>(p, "chkNoNavStruc")->setChecked(false);
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(p, "chkNewTopicLocalMenu")->isEnabled());
  // The box was cleared first, so this shows the local menu being released by the change and not
  // by its starting state.
  zvtest::Ctl<QCheckBox>(p, "chkNoNavStruc")->setChecked(true);
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkNewTopicLocalMenu")->isEnabled());
  zvtest::Ctl<QRadioButton>(p, "rbtPageNormal")->setChecked(true);
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(p, "pgcPageOptions")->currentWidget(),
            zvtest::Ctl<QWidget>(p, "tabPageNormalOptions"));

  // Rows of key figures and percentages, columns of price plans: only the one unticked.
  zvtest::RowCtl<QCheckBox>(p, "chkKeyFigure", 1)->click();
  // A different row is cleared in each family, 1, 2 and 0, so a handler that reached the controls
  // of another family would show up in the loop.
  zvtest::RowCtl<QCheckBox>(p, "chkPercent", 2)->click();
  zvtest::RowCtl<QCheckBox>(p, "chkPlanPrice", 0)->click();
  // The rows started ticked, so one click clears them; the name, label and value of that row are
  // disabled and its neighbours stay usable.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(zvtest::RowCtl<QLineEdit>(p, "edtKeyFigureName", i)->isEnabled(), i != 1) << i;
    EXPECT_EQ(zvtest::RowCtl<QLabel>(p, "lblKeyFigure", i)->isEnabled(), i != 1) << i;
    EXPECT_EQ(zvtest::RowCtl<QSpinBox>(p, "edtKeyFigureVal", i)->isEnabled(), i != 1) << i;
    EXPECT_EQ(zvtest::RowCtl<QSpinBox>(p, "edtPercentVal", i)->isEnabled(), i != 2) << i;
    EXPECT_EQ(zvtest::RowCtl<QLabel>(p, "lblPercent", i)->isEnabled(), i != 2) << i;
    EXPECT_EQ(zvtest::RowCtl<QLineEdit>(p, "edtPlanPriceName", i)->isEnabled(), i != 0) << i;
  }
}

// ---- booking templates ----

class NewTopicPageBooking : public zvtest::TopicsSiteTest {
protected:
  // Puts the text where the loader looks for the templates of that language.
  void Write(const QString& lang, const QByteArray& text) { zvtest::WriteBytes(BookingTemplatesFile(lang), text); }
  // The JSON text as jq reads it, compact with sorted keys; empty when jq -e refuses it.
  QString Jq(const QString& json) {
    // jq reads from a file, which each call overwrites. Sorted keys make two texts comparable that
    // differ merely in the order of their members.
    const QString file = WriteFile("jq.json", json.toUtf8());
    QString out;
    // With -e, jq also fails when the result is null or false, so an empty return means more than
    // a syntax error.
    if (zvtest::RunTool("jq", {"-e", "-c", "-S", ".", file}, &out) != 0) return {};
    return out.trimmed();
  }
};

// Reads templates out of a script file that is not plain JSON: a comment, a variable assignment
// and a closing semicolon stand around the object.
TEST_F(NewTopicPageBooking, ConfigurationObjectOfATemplate) {
  zvtest::NeedPeer("jq");
  // The braces inside strings are the trap. Counting them as structure would end the object early
  // at "}{", and the escaped quote before the last "}" must not be taken for the end of its
  // string. It is written without spaces, in the form in which configurations are returned.
  const QByteArray config = R"({"type":"periods","n":{"a":{"b":"}{"},"c":[1,{"d":"\"}"}]},"e":"x"})";
  Write("xx", "// booking templates\nvar BOOKING_TEMPLATES = {\r\n  \"lodge\": {\"name\": \"Lodge\", \"emoji\": \"X\",\r\n"
              "  \"config\": " + config + "},\n  \"bare\": {\"name\": \"Bare\"},\n  \"note\": \"not a template\",\n"
              "  \"room\": {\"emoji\": \"R\", \"category\": \"stay\", \"config\": {\"type\": \"slots\", \"config\": {}}}\n};\n");
  const QString lodge = GetBookingTemplateConfig("lodge", "xx");
  // Equal character for character, so the members keep their order from the file, "type" before
  // "n" before "e".
  EXPECT_EQ(lodge, QString::fromUtf8(config));
  EXPECT_EQ(Jq(lodge), Jq(QString::fromUtf8(config)));
  // Jq() returns an empty text for what it refuses, and two refused texts would compare equal
  // above.
  EXPECT_FALSE(Jq(lodge).isEmpty());
  // Four ways to have no configuration: a template without one, an entry that is no object, an
  // unknown id and a language without a file.
  struct Case {
    const char* id;
    const char* lang;
  } empty[] = {{"bare", "xx"}, {"note", "xx"}, {"missing", "xx"}, {"lodge", "yy"}};
  for (const Case& c : empty) EXPECT_EQ(GetBookingTemplateConfig(c.id, c.lang), QString()) << c.id << c.lang;

  // Asked for in capitals although the file was written for "xx"; the code's case must not matter.
  const QList<TBookingTemplate> all = LoadBookingTemplates("XX");
  // "note" is a string and is skipped, so three of the four entries remain. ASSERT is needed
  // because the loop below reads by index.
  ASSERT_EQ(all.size(), 3);
  // Shows what replaces missing parts. Without an emoji the display name keeps the joining space,
  // " Bare"; without a name the id is used, "R room". The type falls back to "slots" and the
  // configuration to "{}", while GetBookingTemplateConfig() returns an empty text for the same
  // template.
  struct Row {
    const char *id, *display, *category, *type, *config;
  } rows[] = {{"lodge", "X Lodge", "", "periods", config.constData()},
              {"bare", " Bare", "", "slots", "{}"},
              {"room", "R room", "stay", "slots", R"({"type":"slots","config":{}})"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(all[i].ID, rows[i].id);
    EXPECT_EQ(all[i].DisplayName, rows[i].display);
    EXPECT_EQ(all[i].Category, rows[i].category);
    EXPECT_EQ(all[i].BookingType, rows[i].type);
    EXPECT_EQ(all[i].ConfigJSON, rows[i].config);
  }
  // A file that holds no object gives nothing.
  Write("zz", "var BOOKING_TEMPLATES = [1, 2];");
  // The text assigns an array, so there are no ids to read templates from.
  EXPECT_TRUE(LoadBookingTemplates("zz").isEmpty());
  EXPECT_TRUE(GetBookingTemplateConfig("lodge", "zz").isEmpty());
}

TEST_F(NewTopicPageBooking, ShippedTemplatesAreListed) {
  for (const char* lang : {"en", "de", "es", "fr", "it", "pt"}) {
    SCOPED_TRACE(lang);
    const QString shipped = zvtest::DataDir() + "/templates/iserv/booking/booking_templates_" + lang + ".js";
    // The shipped file is copied to the place the loader reads, one language at a time.
    Write(lang, zvtest::ReadBytes(shipped));
    const QList<TBookingTemplate> all = LoadBookingTemplates(lang);
    ASSERT_EQ(all.size(), 2);
    for (const TBookingTemplate& t : all) {
      // "{}" is what a template without a configuration gets, so this makes sure a real one was
      // read.
      EXPECT_NE(t.ConfigJSON, "{}");
      // The list and the lookup by id must give the same text for the same template.
      EXPECT_EQ(GetBookingTemplateConfig(t.ID, lang), t.ConfigJSON);
    }
  }
  // The page uses the language of the user interface, whatever it is on the machine; the English
  // templates are put in its place. This has to happen before the frame is built.
  Write(GetUILangCode(), zvtest::ReadBytes(zvtest::DataDir() + "/templates/iserv/booking/booking_templates_en.js"));
  OpenFixtureSite(false);
  TZvMainFrameTopics frame;
  // The list is filled when the page is built, without the booking type being chosen first.
  EXPECT_EQ(zvtest::Ctl<QListWidget>(frame.NewTopic().Page(), "lbxBookingTemplate")->count(), 2);
}

// ---- thumbnails ----

class NewTopicPageThumbnails : public NewTopicPage {};

// Follows one picture through the cache: a miss that starts the worker, a hit, a change of the
// file, and a second cache object that meets the stored file.
TEST_F(NewTopicPageThumbnails, CachedUnderADigestOfTheFile) {
  const QString a = Picture("pics/a.png", 800, 400);
  const QString b = Picture("pics/b.png");
  const QString nameA = TZvThumbnailCache::ThumbnailFile(a, 40, Qt::white);
  EXPECT_TRUE(nameA.startsWith(DataDir() + "cache/thumbnails/thumb-"));
  EXPECT_NE(nameA, TZvThumbnailCache::ThumbnailFile(b, 40, Qt::white));
  EXPECT_NE(nameA, TZvThumbnailCache::ThumbnailFile(a, 48, Qt::white));
  // Without a file there is nothing to take a digest of, and the name is empty.
  EXPECT_TRUE(TZvThumbnailCache::ThumbnailFile(PathOf("pics/none.png"), 40, Qt::white).isEmpty());

  TZvThumbnailCache cache;
  int ready = 0;
  QObject::connect(&cache, &TZvThumbnailCache::Ready, [&] { ++ready; });
  // A miss returns a null image at once and does not block; the caller asks again after Ready.
  EXPECT_TRUE(cache.Thumbnail(a, 40, Qt::white).isNull()); // made by the worker
  ASSERT_TRUE(zvtest::WaitFor([&] { return ready == 1; }));
  const QImage thumb = cache.Thumbnail(a, 40, Qt::white);
  // Scaled to fit a square of 40 with its proportions kept: 800 by 400 divided by 20 gives 40 by
  // 20.
  EXPECT_EQ(thumb.size(), QSize(40, 20));
  // Stored as JPEG although the source is a PNG; the reader tells the format from the content.
  EXPECT_EQ(QImageReader(nameA).format(), "jpeg");
  EXPECT_EQ(QImageReader(nameA).size(), QSize(40, 20));

  // The picture changes: its old thumbnail is never shown again.
  QImage bigger(300, 600, QImage::Format_RGB32);
  bigger.fill(Qt::red);
  ASSERT_TRUE(bigger.save(a));
  {
    // The time is moved five seconds ahead, so that the file differs in time even if both saves
    // fall within the resolution of the file system. The block closes the file before its new name
    // is computed.
    QFile touched(a);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    touched.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
  }
  const QString nameA2 = TZvThumbnailCache::ThumbnailFile(a, 40, Qt::white);
  EXPECT_NE(nameA2, nameA);
  // The first cache still has a thumbnail of the old content; since the name has changed, it
  // counts as a miss and the worker runs again.
  EXPECT_TRUE(cache.Thumbnail(a, 40, Qt::white).isNull());
  ASSERT_TRUE(zvtest::WaitFor([&] { return ready == 2; }));
  // 300 by 600 divided by 15, now limited by the height.
  EXPECT_EQ(cache.Thumbnail(a, 40, Qt::white).size(), QSize(20, 40));

  // A new cache finds the file written before without reading the picture again.
  TZvThumbnailCache second;
  int secondReady = 0;
  QObject::connect(&second, &TZvThumbnailCache::Ready, [&] { ++secondReady; });
  // The result is dropped on purpose: the second cache starts with nothing in memory, and Ready
  // tells when the thumbnail can be had.
  second.Thumbnail(a, 40, Qt::white);
  ASSERT_TRUE(zvtest::WaitFor([&] { return secondReady == 1; }));
  EXPECT_EQ(second.Thumbnail(a, 40, Qt::white).size(), QSize(20, 40));
}

// Paints the rows by hand and counts the files in the cache folder, which has to be empty at the
// start for the count of one to hold.
TEST_F(NewTopicPageThumbnails, OnlyPictureRowsGetAThumbnail) {
  OpenFixtureSite(false);
  TZvNewTopicPage& p = Page();
  zvtest::Ctl<QRadioButton>(p, "rbtAddCatalogue")->click();
  zvtest::Ctl<QRadioButton>(p, "rbtStartCatalogueWithPics")->setChecked(true);
  const QString song = File("music/song.mp3");
  const QString clip = File("music/clip.webm");
  const QString picture = Picture("pics/p.png");
  // Four kinds of row: a song, a picture name without a file, a video and a real picture. Only the
  // last may lead to a thumbnail.
  zvtest::Ctl<QListWidget>(p, "lbxNewCataloguePics")->addItems({song, PathOf("gone/lost.jpg"), clip, picture});
  zvtest::Ctl<QListWidget>(p, "lbxNewCataloguePics")->resize(400, 400);
  const auto thumbnails = [] { return QDir(TZvThumbnailCache::CacheDir()).entryList(QDir::Files); };
  QImage canvas(400, 400, QImage::Format_ARGB32);
  // Paints every row as the list does.
  const auto paintRows = [&] {
    QPainter painter(&canvas);
    QListWidget* list = zvtest::Ctl<QListWidget>(p, "lbxNewCataloguePics");
    for (int i = 0; i < list->count(); ++i) {
      QStyleOptionViewItem option;
      option.initFrom(list);
      option.widget = list;
      // Rows of 48 pixels below each other; the fourth ends at 192, well inside the canvas of 400.
      option.rect = QRect(0, i * 48, 400, 48);
      option.state |= QStyle::State_Enabled;
      list->itemDelegate()->paint(&painter, option, list->model()->index(i, 0));
    }
  };
  // The picture's row asks the worker; a later painting shows its thumbnail.
  ASSERT_TRUE(zvtest::WaitFor([&] {
    // Painting is what asks for a thumbnail, so it is repeated in the condition until the worker
    // has written the file.
    paintRows();
    return thumbnails().size() == 1;
  }));
  // The condition cannot come true, so this simply waits 200 milliseconds and gives unwanted
  // thumbnails time to appear before the count.
  zvtest::WaitFor([] { return false; }, 200);
  paintRows();
  ASSERT_EQ(thumbnails().size(), 1); // none for the song, the video or the lost file
  EXPECT_EQ(QImageReader(TZvThumbnailCache::CacheDir() + thumbnails().first()).format(), "jpeg");
  // The caption has two lines, the folder with the platform's separators and its closing one, then
  // the file name.
  EXPECT_EQ(TZvFileListDelegate::Caption(song), QDir::toNativeSeparators(Path() + "/music/") + "\nsong.mp3");
}

} // namespace

} // namespace test_NewTopicPage
