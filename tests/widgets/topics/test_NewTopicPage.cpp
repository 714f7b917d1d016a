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

namespace test_NewTopicPage {

namespace {

class NewTopicPage : public zvtest::TopicsSiteTest {
protected:
  // The frame on the new-topic page; every file dialog answers with FFiles (and records its
  // folder and filter).
  TZvNewTopicPage& Page(const QString& currentUid = "home") {
    FFrame = std::make_unique<TZvMainFrameTopics>();
    FFrame->Seams().CreateBrowser = false;
    FFrame->Seams().LoadPreview = [](const QUrl&) {
    };
    FFrame->ResetTopicList();
    if (!currentUid.isEmpty()) {
      zvtest::Ctl<QComboBox>(*FFrame, "cbxTopicList")
          ->setCurrentIndex(
              FindItemObject(zvtest::Ctl<QComboBox>(*FFrame, "cbxTopicList"), quintptr(Topic(currentUid)), 1));
      FFrame->lbxTopicListClick();
    }
    TZvNewTopicPage& p = *FFrame->NewTopic().Page;
    p.FOpenFiles = [this](const QString&, const QString& folder, const QString& filter, bool) {
      FDialogs << folder + "|" + filter;
      return FFiles;
    };
    p.FOpenUrl = [this](const QString& url) { FStubs << "open:" + url; };
    FFrame->NewTopic().dvlStartNewTopicClick(FFrame->NewTopic().mnuAddNexTopic);
    return p;
  }
  void TearDown() override {
    FFrame.reset();
    TopicsSiteTest::TearDown();
  }
  // An empty file below the test's folder.
  QString File(const QString& name) { return WriteFile(name, "x"); }
  QString Picture(const QString& name, int w = 400, int h = 300) {
    const QString path = PathOf(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    EXPECT_TRUE(image.save(path));
    return path;
  }
  // A choice of the user in a combo box.
  static void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
  }
  static QStringList Entries(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }

  std::unique_ptr<TZvMainFrameTopics> FFrame;
  QStringList FFiles, FDialogs, FStubs;
};

TEST_F(NewTopicPage, EachTypeShowsItsSheetNameAndRules) {
  OpenFixtureSite(false); // holds the topics "Article" and the group "News"
  TZvNewTopicPage& p = Page();
  EXPECT_TRUE(FFrame->ShownPage() == TZvTopicsPage::NewTopic);
  struct Case {
    QRadioButton* button;
    const char* key; // the starting templates loaded
    const char* sheet;
    const char* caption;
    const char* name;
    bool menuBox;    // "Do not display this topic in the menu" shown
    bool groupPanel; // the add-to-group panel enabled
  } cases[] = {
      {p.rbtAddAlbum, "album", "tabNewAlbum", "Album pictures", "Album", true, true},
      {p.rbtAddArticle, "article", "tabNewArticle", "Article", "Article 2", false, false},
      {p.rbtAddCatalogue, "sales", "tabNewCatalogue", "Catalog products", "Catalog", true, true},
      {p.rbtAddCollection, "catalog", "tabNewCatalogue", "Catalog of items or pages", "Catalog", true, true},
      {p.rbtAddCalendar, "calendar", "tabNewCalendar", "Calendar events", "Calendar", true, true},
      {p.rbtAddBooking, "booking", "tabNewBooking", "Page content", "Booking", true, true},
      {p.rbtAddIntro, "siteintro", "tabSiteIntro", "Page content", "Welcome", true, false},
      {p.rbtAddGroup, "group", "tabNewArticle", "Group", "Group", false, false},
      {p.rbtAddPage, "page", "tabNewPage", "Page content", "Page", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button->objectName().toStdString());
    c.button->click();
    EXPECT_EQ(p.pgcControlNewTopic->currentWidget()->objectName(), c.sheet);
    EXPECT_EQ(p.lblStartingTemplate->text(), c.caption);
    EXPECT_EQ(p.edtNewTopicName->text(), c.name);
    EXPECT_EQ(!p.chkHideNewTopicInMenu->isHidden(), c.menuBox);
    EXPECT_EQ(p.pnlAddToGroup->isEnabled(), c.groupPanel);
    EXPECT_EQ(p.chkAddToGroup->isEnabled(), c.groupPanel);
    EXPECT_TRUE(c.button->font().bold());
    EXPECT_EQ(p.FTemplatesKey, c.key);
    EXPECT_FALSE(FFrame->NewTopic().FNewTopicNameChanged);
  }
  EXPECT_FALSE(p.rbtAddAlbum->font().bold());
  // The intro options and "End paragraphs with links" belong to their own types.
  p.rbtAddIntro->click();
  EXPECT_FALSE(p.pnlIntroPageOptions->isHidden());
  EXPECT_TRUE(p.chkNewTopicParagLinks->isHidden());
  // A group gathers topics only: no article options.
  p.rbtAddGroup->click();
  EXPECT_TRUE(p.pnlNewArticleOptions->isHidden());
  EXPECT_TRUE(p.pnlTopicsArticle->isEnabled());
  p.rbtAddPage->click();
  EXPECT_FALSE(p.chkNewTopicParagLinks->isHidden());
  EXPECT_EQ(p.cbxNewTopicParags->currentText(), "5");
}

TEST_F(NewTopicPage, StartingValuesOfTheOptionSheets) {
  OpenFixtureSite(false);
  TZvNewTopicPage& p = Page();
  struct Case {
    const char* what;
    QString value;
    QString expected;
  } cases[] = {
      {"percent values", QString("%1 %2 %3").arg(p.edtPercentVal[0]->value()).arg(p.edtPercentVal[1]->value()).arg(p.edtPercentVal[2]->value()), "100 60 40"},
      {"key figure values", QString("%1 %2 %3").arg(p.edtKeyFigureVal[0]->value()).arg(p.edtKeyFigureVal[1]->value()).arg(p.edtKeyFigureVal[2]->value()), "15 124 49"},
      {"key figure names", p.edtKeyFigureName[0]->text() + "," + p.edtKeyFigureName[2]->text(), "Projects,Skills"},
      {"key figure style", p.cbxKeyfigureDesign->currentText(), "Horseshoe"},
      {"table", QString("%1x%2").arg(p.updObjTableRows->value()).arg(p.updObjTableCols->value()), "4x4"},
      {"table rows range", QString("%1-%2").arg(p.updObjTableRows->minimum()).arg(p.updObjTableRows->maximum()), "2-1000"},
      {"rating", p.cbxRating->currentText() + "=" + p.cbxRating->currentData().toString(), "5=5"},
      {"rating half", p.cbxRating->itemText(3) + "=" + p.cbxRating->itemData(3).toString(), QString::fromUtf8("1 ½=1.5")},
      {"timeline", p.cbxObjTimelinePanels->currentText() + "," + p.cbxObjTimelineSort->currentText(), "3,Descending"},
      {"poll", p.mmoObjPollChoices->toPlainText(), "Daily\nWeekly\nMonthly\nYearly"},
      {"chart", p.edtChartName2->text() + " " + p.clrChart2->SelectedHTML(), "Name 2 #97BBCD"},
      {"article counts", p.cbxArticlesNewPageCount->currentText() + p.cbxArticlesParagCount->currentText(), "22"},
      {"form fields", QString("%1%2%3").arg(p.chkFormMsg->isChecked()).arg(p.chkFormURL->isChecked()).arg(p.chkFormDate->isChecked()), "100"},
      {"background colours", p.clrBkg[0]->SelectedHTML() + p.clrBkg[4]->SelectedHTML(), "#FFC536#996699"},
      {"page sheet", p.pgcPageOptions->currentWidget()->objectName(), "tabPageNormalOptions"},
      {"album full size", QString::number(p.chkNewAlbumOpenFullSizeImages->isChecked()), "1"},
      {"panel links", QString("%1%2").arg(p.chkNewTopicParagLinks->isChecked()).arg(p.chkNewTopicPanelLinks->isEnabled()), "10"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
  const QDateTime event(p.dtpObjEventDate->date(), p.dtpObjEventTime->time());
  EXPECT_LT(qAbs(event.secsTo(QDateTime::currentDateTime().addSecs(7200))), 120);
}

TEST_F(NewTopicPage, NameFollowsTheTypeUntilTyped) {
  FSite = OpenSiteWithTopics(TopicXml("home", "page", "<index>0</index><name>Home</name>") +
                                 TopicXml("a", "album", "<index>1</index><name>ALBUM</name>"),
                             QString(), "names");
  AppServices().SetCurrentSite(FSite.get());
  TZvNewTopicPage& p = Page();
  EXPECT_EQ(p.edtNewTopicName->text(), "Page");
  p.rbtAddAlbum->click();
  EXPECT_EQ(p.edtNewTopicName->text(), "Album 2"); // compared without case
  p.edtNewTopicName->setText("Trips"); // the user's edit
  EXPECT_TRUE(FFrame->NewTopic().FNewTopicNameChanged);
  for (QRadioButton* b : {p.rbtAddCalendar, p.rbtAddGroup, p.rbtAddPage}) {
    b->click();
    EXPECT_EQ(p.edtNewTopicName->text(), "Trips") << b->objectName().toStdString();
  }
  // Opening the page again forgets the typed name.
  FFrame->NewTopic().dvlStartNewTopicClick(nullptr);
  EXPECT_FALSE(FFrame->NewTopic().FNewTopicNameChanged);
  EXPECT_EQ(p.edtNewTopicName->text(), "Page");
}

TEST_F(NewTopicPage, GroupChoiceWhenThePageShows) {
  FSite = OpenSiteWithTopics(
      TopicXml("home", "page", "<index>0</index><name>Home</name><groupname>Services\nWeb</groupname>") +
          TopicXml("p2", "page", "<index>1</index><name>Second</name><groupname>Services\nWeb</groupname>") +
          TopicXml("news", "group", "<index>2</index><name>News</name><title>Latest news</title>") +
          TopicXml("blog", "group", "<index>3</index><name>Blog</name><title>BLOG</title>") +
          TopicXml("post", "page", "<index>4</index><name>Post</name><parenttopicuid>blog</parenttopicuid>"),
      QString(), "groups");
  AppServices().SetCurrentSite(FSite.get());
  struct Case {
    const char* current;
    bool fromGroup;
    const char* selected;
  } cases[] = {{"post", true, "Blog"}, {"news", true, "News (Latest news)"}, {"home", false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    TZvNewTopicPage& p = Page(c.current);
    QStringList entries;
    for (int i = 0; i < p.cbxAddToGroup->count(); ++i) entries << p.cbxAddToGroup->itemText(i);
    const QString label = Topic("home")->GetTopicGroupName(); // two names on two lines
    EXPECT_TRUE(label.startsWith("Services") && label.endsWith("\nWeb"));
    EXPECT_EQ(entries, (QStringList{label, "News (Latest news)", "Blog"}));
    EXPECT_EQ(FFrame->NewTopic().FNewTopicFromGroup, c.fromGroup);
    EXPECT_EQ(p.chkAddToGroup->isChecked(), c.fromGroup);
    EXPECT_EQ(p.cbxAddToGroup->isEnabled(), c.fromGroup);
    EXPECT_EQ(p.cbxAddToGroup->currentText(), *c.selected ? QString(c.selected) : Topic("home")->GetTopicGroupName());
    p.chkAddToGroup->click();
    EXPECT_EQ(p.cbxAddToGroup->isEnabled(), !c.fromGroup);
  }
}

TEST_F(NewTopicPage, WithoutGroupsOrWithAnIntroPage) {
  FSite = OpenSiteWithTopics(TopicXml("home", "page", "<index>0</index><name>Home</name>") +
                                 TopicXml("in", "page", "<index>1</index><name>Intro</name>"),
                             QString(), "plain");
  AppServices().SetCurrentSite(FSite.get());
  FSite->SetSiteIntroPageUID("in");
  TZvNewTopicPage& p = Page();
  for (QRadioButton* b : {p.rbtAddPage, p.rbtAddAlbum, p.rbtAddCatalogue}) {
    b->click();
    EXPECT_FALSE(p.pnlAddToGroup->isEnabled()) << b->objectName().toStdString();
  }
  EXPECT_FALSE(p.rbtAddIntro->isEnabled());
  EXPECT_FALSE(p.pnlLinkIntroPage->isHidden());
}

TEST_F(NewTopicPage, OpeningFromAPlaceholderLinkHidesTheTopicFromTheMenu) {
  OpenFixtureSite(false);
  TZvNewTopicPage& p = Page();
  EXPECT_FALSE(p.chkHideNewTopicInMenu->isChecked());
  FFrame->SetParentTopicLink(Topic("home"), {});
  FFrame->NewTopic().dvlStartNewTopicClick(nullptr);
  EXPECT_TRUE(p.chkHideNewTopicInMenu->isChecked());
  // Cancel goes back to the topic and forgets the link.
  EXPECT_TRUE(p.dvlCreateTopicCancel->isEnabled());
  p.dvlCreateTopicCancel->click();
  EXPECT_TRUE(FFrame->ShownPage() == TZvTopicsPage::Editing);
  EXPECT_EQ(FFrame->ParentTopicLink(), nullptr);
  FFrame->NewTopic().dvlStartNewTopicClick(FFrame->NewTopic().mnuAddNexTopic);
  EXPECT_FALSE(p.chkHideNewTopicInMenu->isChecked());
}

TEST_F(NewTopicPage, CatalogueChoicesFollowTheKind) {
  OpenFixtureSite(false);
  TZvNewTopicPage& p = Page();
  p.rbtAddCatalogue->click();
  FFiles = {};
  p.rbtStartImportCatalogue->click();
  EXPECT_FALSE(p.pnlStartCatalogueWithPics->isEnabled());
  p.rbtAddCollection->click();
  EXPECT_TRUE(p.rbtStartImportCatalogue->isHidden());
  EXPECT_TRUE(p.rbtStartEmptyCatalogue->isChecked());
  EXPECT_EQ(p.rbtStartCatalogueWithPics->text(), "Start your catalog from pictures (1 picture = 1 page or item)");
  // A video catalogue asks for video files at once, in the remembered folder.
  SettingsIni().WriteString("General", "LastICSFolder", Path() + "/media/");
  p.btnNewCatalogueAddPics->setProperty("Tag", 2);
  FFiles = {File("clips/a.mp4"), File("clips/b.webm")};
  p.rbtStartCatalogueWithPics->click();
  EXPECT_TRUE(p.pnlStartCatalogueWithPics->isEnabled());
  EXPECT_EQ(FDialogs.last(), Path() + "/media/|Video files|*.mp4;*.webm;*.ogv");
  EXPECT_EQ(Entries(p.lbxNewCataloguePics), FFiles);
  EXPECT_EQ(SettingsIni().ReadString("General", "LastICSFolder", ""), Path() + "/clips/");
}

TEST_F(NewTopicPage, MediaFilesGoToTheEditOfTheirFormat) {
  OpenFixtureSite(false);
  TZvNewTopicPage& p = Page();
  struct Case {
    bool video;
    const char* file;
    int edit; // -1: refused
  } cases[] = {{false, "music/song.mp3", 0}, {false, "music/SONG.OGG", 1}, {false, "music/song.wav", -1},
               {true, "films/clip.mp4", 0},  {true, "films/clip.WebM", 1},  {true, "films/clip.ogv", 2},
               {true, "films/clip.avi", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const int before = HeadlessAppServices().Messages().size();
    for (QLineEdit* e : p.edtObjMedia) e->clear();
    FFiles = {File(c.file)};
    (c.video ? p.sbVideoH5Browse : p.sbAudioH5Browse)->click();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.edtObjMedia[i]->text(), i == c.edit ? FFiles.first() : QString()) << i;
    const QStringList messages = HeadlessAppServices().Messages().mid(before);
    if (c.edit < 0)
      EXPECT_EQ(messages, QStringList{c.video ? "Please select a .mp4, .webm or .ogv file" : "Please select a .mp3 or .ogg file"});
    else
      EXPECT_TRUE(messages.isEmpty());
    // The folder is remembered in every case.
    EXPECT_EQ(SettingsIni().ReadString("DlgEditLink", "LastDocDir", ""), QFileInfo(FFiles.first()).absolutePath() + "/");
  }
  // Each dialog starts in the folder of the file chosen before.
  EXPECT_EQ(FDialogs.at(1), Path() + "/music/|Audio files|*.mp3;*.ogg");
  EXPECT_EQ(FDialogs.at(3), Path() + "/music/|Video files|*.mp4;*.webm;*.ogv");
  // A cancelled dialog or a file that is gone changes nothing.
  FFiles = {Path() + "/gone.mp3"};
  p.sbAudioH5Browse->click();
  FFiles = {};
  p.sbAudioH5Browse->click();
  for (QLineEdit* e : p.edtObjMedia) EXPECT_TRUE(e->text().isEmpty());
  EXPECT_EQ(SettingsIni().ReadString("DlgEditLink", "LastDocDir", ""), Path() + "/films/");
  // The map help opens the help address of maps.
  EXPECT_EQ(OnlineLinkKey(66), "GoogleMapsHelp");
  p.imgMapLatLongHelp->click();
  EXPECT_EQ(FStubs.last(), "open:" + GetOnlineURL(66));
}

TEST_F(NewTopicPage, AlbumNamedAfterTheFolderOfItsFirstPictures) {
  struct Case {
    const char* existing; // a topic name the site holds already
    const char* typed;    // typed before choosing
    const char* expected;
  } cases[] = {{"Home", "", "Holidays"}, {"holidays", "", "Holidays 2"}, {"Home", "My trip", "My trip"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    FSite = OpenSiteWithTopics(TopicXml("home", "page", QString("<index>0</index><name>%1</name>").arg(c.existing)), QString(),
                               QString("album%1").arg(++FSiteCount));
    AppServices().SetCurrentSite(FSite.get());
    TZvNewTopicPage& p = Page();
    p.rbtAddAlbum->click();
    if (*c.typed) {
      p.edtNewTopicName->setText(c.typed);
    }
    FFiles = {File("Holidays/a.jpg"), File("Holidays/b.jpg")};
    p.btnNewAlbumAddPics->click();
    EXPECT_EQ(p.edtNewTopicName->text(), c.expected);
    EXPECT_TRUE(FFrame->NewTopic().FNewTopicNameChanged);
    FFiles = {File("Other/c.jpg")};
    p.btnNewAlbumAddPics->click();
    EXPECT_EQ(p.edtNewTopicName->text(), c.expected);
    EXPECT_EQ(p.lbxNewAlbumPics->count(), 3);
    // The next dialog starts where the last picture came from.
    EXPECT_TRUE(FDialogs.last().startsWith(Path() + "/Holidays|Images ")) << FDialogs.last().toStdString();
    FDialogs.clear();
  }
}

TEST_F(NewTopicPage, FileListButtons) {
  OpenFixtureSite(false);
  TZvNewTopicPage& p = Page();
  p.rbtAddCatalogue->click();
  p.rbtStartCatalogueWithPics->setChecked(true); // the catalogue's list and buttons
  struct Case {
    QListWidget* list;
    QToolButton *up, *down, *del;
    bool selectionFollows;
  } cases[] = {{p.lbxNewAlbumPics, p.btnNewAlbumMovePicUp, p.btnNewAlbumMovePicDown, p.btnNewAlbumDeletePic, true},
               {p.lbxNewPagePics, p.btnNewPagePicsMoveUp, p.btnNewPagePicsMoveDown, p.btnNewPagePicsDelete, true},
               {p.lbxNewCataloguePics, p.PngSpeedButton6, p.PngSpeedButton7, p.PngSpeedButton8, true},
               {p.lbxPageBkgImg, p.PngSpeedButton3, p.PngSpeedButton4, p.PngSpeedButton5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list->objectName().toStdString());
    c.list->clear();
    c.list->addItems({"a", "b", "c"});
    c.list->setCurrentRow(0);
    c.up->click(); // the first cannot go up
    EXPECT_EQ(Entries(c.list), (QStringList{"a", "b", "c"}));
    c.down->click();
    EXPECT_EQ(Entries(c.list), (QStringList{"b", "a", "c"}));
    EXPECT_EQ(c.list->currentRow(), c.selectionFollows ? 1 : 0);
    c.list->setCurrentRow(2);
    c.down->click(); // the last cannot go down
    EXPECT_EQ(Entries(c.list), (QStringList{"b", "a", "c"}));
    c.del->click();
    EXPECT_EQ(Entries(c.list), (QStringList{"b", "a"}));
    c.list->clearSelection();
    c.list->setCurrentRow(-1);
    c.del->click(); // nothing selected
    EXPECT_EQ(c.list->count(), 2);
  }
}

TEST_F(NewTopicPage, ArticleTopicsAndTheirOrder) {
  OpenFixtureSite(false);
  TZvNewTopicPage& p = Page();
  p.rbtAddArticle->click();
  // Top-level pages only: no album, catalogue, group or grouped topic.
  EXPECT_EQ(Entries(p.lbxTopicsArticle), (QStringList{"Home", "Contact"}));
  EXPECT_EQ(p.cbxArticleNavTypeTop->currentIndex(), 1);
  EXPECT_EQ(p.cbxArticleNavTypeBottom->currentIndex(), 0);
  EXPECT_TRUE(p.lblTopicsArticle->text().startsWith("Select the topics that belong to your article (click+CTRL)"));
  EXPECT_FALSE(p.pnlTopicsArticle->isEnabled()); // new pages is the choice
  p.rbtArticleWithExistingPages->click();
  EXPECT_TRUE(p.pnlTopicsArticle->isEnabled());
  EXPECT_FALSE(p.cbxArticlesNewPageCount->isEnabled());
  p.rbtAddGroup->click();
  EXPECT_EQ(Entries(p.lbxTopicsArticle), (QStringList{"Home", "Pictures", "Shop", "Contact"}));
  // The moved topic stays selected; its neighbour keeps its own state.
  p.lbxTopicsArticle->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
  p.lbxTopicsArticle->item(2)->setSelected(true);
  p.btnNewArticleMoveDown->click();
  EXPECT_EQ(Entries(p.lbxTopicsArticle), (QStringList{"Home", "Shop", "Pictures", "Contact"}));
  EXPECT_EQ(p.lbxTopicsArticle->currentRow(), 2);
  EXPECT_TRUE(p.lbxTopicsArticle->item(2)->isSelected());
  EXPECT_TRUE(p.lbxTopicsArticle->item(1)->isSelected());
  EXPECT_FALSE(p.lbxTopicsArticle->item(0)->isSelected());
  p.lbxTopicsArticle->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
  p.btnNewArticleMoveUp->click();
  EXPECT_EQ(Entries(p.lbxTopicsArticle).first(), "Home");
  // A click on the article's count labels chooses new pages.
  p.rbtAddArticle->click();
  p.rbtArticleWithExistingPages->click();
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), p.lblArticlesParag->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(p.lblArticlesParag, &release);
  EXPECT_TRUE(p.rbtArticleWithNewPages->isChecked());
  EXPECT_TRUE(p.cbxArticlesParagCount->isEnabled());
}

TEST_F(NewTopicPage, CalendarFromAnICalendarFile) {
  OpenFixtureSite(false);
  TZvNewTopicPage& p = Page();
  p.rbtAddCalendar->click();
  EXPECT_TRUE(p.lblICSFilename->isHidden());
  const QString ics = File("cal/events.ics");
  FFiles = {ics};
  p.rbtICSCal->click();
  EXPECT_EQ(p.lblICSFilename->text(), ics);
  EXPECT_FALSE(p.lblICSFilename->isHidden());
  EXPECT_EQ(SettingsIni().ReadString("General", "LastICSFolder", ""), Path() + "/cal/");
  // Cancelling keeps the choice and the file; the dialog starts in the remembered folder.
  p.rbtEmptyCal->click();
  FFiles = {};
  p.rbtICSCal->click();
  EXPECT_TRUE(p.rbtICSCal->isChecked());
  EXPECT_EQ(p.lblICSFilename->text(), ics);
  EXPECT_EQ(FDialogs.last(), Path() + "/cal/|iCalendar file|*.ics");
  // Choosing the type again starts from an empty calendar.
  p.rbtAddPage->click();
  p.rbtAddCalendar->click();
  EXPECT_TRUE(p.rbtEmptyCal->isChecked());
  EXPECT_TRUE(p.lblICSFilename->isHidden());
}

TEST_F(NewTopicPage, PageOptionRules) {
  OpenFixtureSite(false);
  TZvNewTopicPage& p = Page();
  // A parallax page: its sheet, no sidebar panels, both slide effects.
  Choose(p.cbxNewTopicPanels, 2);
  EXPECT_TRUE(p.chkNewTopicPanelLinks->isEnabled());
  p.rbtPageParallax->setChecked(true);
  EXPECT_EQ(p.pgcPageOptions->currentWidget(), p.tabPageParallaxOptions);
  EXPECT_TRUE(p.rbtPageParallax->font().bold());
  EXPECT_FALSE(p.rbtPageNormal->font().bold());
  EXPECT_EQ(p.cbxNewTopicPanels->currentIndex(), 0);
  EXPECT_FALSE(p.chkNewTopicPanelLinks->isEnabled());
  EXPECT_TRUE(p.chkParagSlideEffect->isChecked());
  // Background colours: one box per paragraph, the transition with a gradient only.
  p.rbtPageBkgColor->click();
  p.chkPageBkColorGradient->setChecked(true);
  struct Case {
    int paragraphs;
    int boxes;
    bool transition;
  } cases[] = {{1, 1, false}, {3, 3, true}, {5, 5, true}};
  for (const Case& c : cases) {
    Choose(p.cbxNewTopicParags, c.paragraphs - 1);
    int shown = 0;
    for (TDVColorBox* b : p.clrBkg) shown += b->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, c.boxes) << c.paragraphs;
    EXPECT_EQ(!p.chkNoParagSlideEffect->isHidden(), c.transition) << c.paragraphs;
  }
  EXPECT_TRUE(p.pnlBkgColors->isEnabled());
  EXPECT_FALSE(p.lbxPageBkgImg->isEnabled());
  p.rbtPageBkgImg->click();
  EXPECT_FALSE(p.pnlBkgColors->isEnabled());
  EXPECT_TRUE(p.lbxPageBkgImg->isEnabled());
  EXPECT_TRUE(p.PngSpeedButton5->isEnabled());
  EXPECT_FALSE(p.cbxPageBkgVideo->isEnabled());
  // The local menu needs "No theme".
  p.chkNoNavStruc->setChecked(false);
  EXPECT_FALSE(p.chkNewTopicLocalMenu->isEnabled());
  p.chkNoNavStruc->setChecked(true);
  EXPECT_TRUE(p.chkNewTopicLocalMenu->isEnabled());
  p.rbtPageNormal->setChecked(true);
  EXPECT_EQ(p.pgcPageOptions->currentWidget(), p.tabPageNormalOptions);

  // Rows of key figures and percentages, columns of price plans: only the one unticked.
  p.chkKeyFigure[1]->click();
  p.chkPercent[2]->click();
  p.chkPlanPrice[0]->click();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(p.edtKeyFigureName[i]->isEnabled(), i != 1) << i;
    EXPECT_EQ(p.lblKeyFigure[i]->isEnabled(), i != 1) << i;
    EXPECT_EQ(p.edtKeyFigureVal[i]->isEnabled(), i != 1) << i;
    EXPECT_EQ(p.edtPercentVal[i]->isEnabled(), i != 2) << i;
    EXPECT_EQ(p.lblPercent[i]->isEnabled(), i != 2) << i;
    EXPECT_EQ(p.edtPlanPriceName[i]->isEnabled(), i != 0) << i;
  }
}

// ---- booking templates ----

class NewTopicPageBooking : public zvtest::TopicsSiteTest {
protected:
  void Write(const QString& lang, const QByteArray& text) { zvtest::WriteBytes(BookingTemplatesFile(lang), text); }
  // The JSON text as jq reads it, compact with sorted keys; empty when jq -e refuses it.
  QString Jq(const QString& json) {
    const QString file = WriteFile("jq.json", json.toUtf8());
    QString out;
    if (zvtest::RunTool("jq", {"-e", "-c", "-S", ".", file}, &out) != 0) return {};
    return out.trimmed();
  }
};

TEST_F(NewTopicPageBooking, ConfigurationObjectOfATemplate) {
  zvtest::NeedPeer("jq");
  const QByteArray config = R"({"type":"periods","n":{"a":{"b":"}{"},"c":[1,{"d":"\"}"}]},"e":"x"})";
  Write("xx", "// booking templates\nvar BOOKING_TEMPLATES = {\r\n  \"lodge\": {\"name\": \"Lodge\", \"emoji\": \"X\",\r\n"
              "  \"config\": " + config + "},\n  \"bare\": {\"name\": \"Bare\"},\n  \"note\": \"not a template\",\n"
              "  \"room\": {\"emoji\": \"R\", \"category\": \"stay\", \"config\": {\"type\": \"slots\", \"config\": {}}}\n};\n");
  const QString lodge = GetBookingTemplateConfig("lodge", "xx");
  EXPECT_EQ(lodge, QString::fromUtf8(config));
  EXPECT_EQ(Jq(lodge), Jq(QString::fromUtf8(config)));
  EXPECT_FALSE(Jq(lodge).isEmpty());
  struct Case {
    const char* id;
    const char* lang;
  } empty[] = {{"bare", "xx"}, {"note", "xx"}, {"missing", "xx"}, {"lodge", "yy"}};
  for (const Case& c : empty) EXPECT_EQ(GetBookingTemplateConfig(c.id, c.lang), QString()) << c.id << c.lang;

  const QList<TBookingTemplate> all = LoadBookingTemplates("XX");
  ASSERT_EQ(all.size(), 3);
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
  EXPECT_TRUE(LoadBookingTemplates("zz").isEmpty());
  EXPECT_TRUE(GetBookingTemplateConfig("lodge", "zz").isEmpty());
}

TEST_F(NewTopicPageBooking, ShippedTemplatesAreListed) {
  for (const char* lang : {"en", "de", "es", "fr", "it", "pt"}) {
    SCOPED_TRACE(lang);
    const QString shipped = zvtest::DataDir() + "/templates/iserv/booking/booking_templates_" + lang + ".js";
    Write(lang, zvtest::ReadBytes(shipped));
    const QList<TBookingTemplate> all = LoadBookingTemplates(lang);
    ASSERT_EQ(all.size(), 2);
    for (const TBookingTemplate& t : all) {
      EXPECT_NE(t.ConfigJSON, "{}");
      EXPECT_EQ(GetBookingTemplateConfig(t.ID, lang), t.ConfigJSON);
    }
  }
  Write(GetUILangCode(), zvtest::ReadBytes(zvtest::DataDir() + "/templates/iserv/booking/booking_templates_en.js"));
  OpenFixtureSite(false);
  TZvMainFrameTopics frame;
  EXPECT_EQ(frame.NewTopic().Page->lbxBookingTemplate->count(), 2);
}

// ---- thumbnails ----

class NewTopicPageThumbnails : public NewTopicPage {};

TEST_F(NewTopicPageThumbnails, CachedUnderADigestOfTheFile) {
  const QString a = Picture("pics/a.png", 800, 400);
  const QString b = Picture("pics/b.png");
  const QString nameA = TZvThumbnailCache::ThumbnailFile(a, 40, Qt::white);
  EXPECT_TRUE(nameA.startsWith(DataDir() + "cache/thumbnails/thumb-"));
  EXPECT_NE(nameA, TZvThumbnailCache::ThumbnailFile(b, 40, Qt::white));
  EXPECT_NE(nameA, TZvThumbnailCache::ThumbnailFile(a, 48, Qt::white));
  EXPECT_TRUE(TZvThumbnailCache::ThumbnailFile(PathOf("pics/none.png"), 40, Qt::white).isEmpty());

  TZvThumbnailCache cache;
  int ready = 0;
  QObject::connect(&cache, &TZvThumbnailCache::Ready, [&] { ++ready; });
  EXPECT_TRUE(cache.Thumbnail(a, 40, Qt::white).isNull()); // made by the worker
  ASSERT_TRUE(zvtest::WaitFor([&] { return ready == 1; }));
  const QImage thumb = cache.Thumbnail(a, 40, Qt::white);
  EXPECT_EQ(thumb.size(), QSize(40, 20));
  EXPECT_EQ(QImageReader(nameA).format(), "jpeg");
  EXPECT_EQ(QImageReader(nameA).size(), QSize(40, 20));

  // The picture changes: its old thumbnail is never shown again.
  QImage bigger(300, 600, QImage::Format_RGB32);
  bigger.fill(Qt::red);
  ASSERT_TRUE(bigger.save(a));
  {
    QFile touched(a);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    touched.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
  }
  const QString nameA2 = TZvThumbnailCache::ThumbnailFile(a, 40, Qt::white);
  EXPECT_NE(nameA2, nameA);
  EXPECT_TRUE(cache.Thumbnail(a, 40, Qt::white).isNull());
  ASSERT_TRUE(zvtest::WaitFor([&] { return ready == 2; }));
  EXPECT_EQ(cache.Thumbnail(a, 40, Qt::white).size(), QSize(20, 40));

  // A new cache finds the file written before without reading the picture again.
  TZvThumbnailCache second;
  int secondReady = 0;
  QObject::connect(&second, &TZvThumbnailCache::Ready, [&] { ++secondReady; });
  second.Thumbnail(a, 40, Qt::white);
  ASSERT_TRUE(zvtest::WaitFor([&] { return secondReady == 1; }));
  EXPECT_EQ(second.Thumbnail(a, 40, Qt::white).size(), QSize(20, 40));
}

TEST_F(NewTopicPageThumbnails, OnlyPictureRowsGetAThumbnail) {
  OpenFixtureSite(false);
  TZvNewTopicPage& p = Page();
  p.rbtAddCatalogue->click();
  p.rbtStartCatalogueWithPics->setChecked(true);
  const QString song = File("music/song.mp3");
  const QString clip = File("music/clip.webm");
  const QString picture = Picture("pics/p.png");
  p.lbxNewCataloguePics->addItems({song, PathOf("gone/lost.jpg"), clip, picture});
  p.lbxNewCataloguePics->resize(400, 400);
  const auto thumbnails = [] { return QDir(TZvThumbnailCache::CacheDir()).entryList(QDir::Files); };
  QImage canvas(400, 400, QImage::Format_ARGB32);
  // Paints every row as the list does.
  const auto paintRows = [&] {
    QPainter painter(&canvas);
    QListWidget* list = p.lbxNewCataloguePics;
    for (int i = 0; i < list->count(); ++i) {
      QStyleOptionViewItem option;
      option.initFrom(list);
      option.widget = list;
      option.rect = QRect(0, i * 48, 400, 48);
      option.state |= QStyle::State_Enabled;
      list->itemDelegate()->paint(&painter, option, list->model()->index(i, 0));
    }
  };
  // The picture's row asks the worker; a later painting shows its thumbnail.
  ASSERT_TRUE(zvtest::WaitFor([&] {
    paintRows();
    return thumbnails().size() == 1;
  }, 10000));
  zvtest::WaitFor([] { return false; }, 200);
  paintRows();
  ASSERT_EQ(thumbnails().size(), 1); // none for the song, the video or the lost file
  EXPECT_EQ(QImageReader(TZvThumbnailCache::CacheDir() + thumbnails().first()).format(), "jpeg");
  EXPECT_EQ(TZvFileListDelegate::Caption(song), QDir::toNativeSeparators(Path() + "/music/") + "\nsong.mp3");
}

} // namespace

} // namespace test_NewTopicPage
