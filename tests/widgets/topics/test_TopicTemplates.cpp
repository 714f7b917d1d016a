// The starting templates of the new-topic page, offscreen without the browser: the template
// index and the thumbnail page, what a chosen template presets (booking list, blog template,
// catalogue media, page options); the import of topic and group packages into the current
// group; video stills made by ffmpeg.
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "fzvDialogDeleteTopicGroup.h"
#include "fzvDialogSME.h"
#include "fzvMainFrameTopics.h"
#include "fzvNewTopicPage.h"
#include "fzvNewTopicPanel.h"
#include "sDVXML.h"
#include "sDVZipUnzip.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvTopicListDelegate.h"
#include "uzvTopicTemplates.h"
#include "uzvVideoStill.h"
#include "zvTopicsSiteFixture.h"
#include "zvFrameControls.h"
#include "zvTopicsControls.h"

namespace test_TopicTemplates {

namespace {

// Shared fixture of the template and the import tests, under two alias names. Page() builds a
// frame without a browser and opens its new-topic page. Choose() then plays the part of the
// template browser, and FFiles the part of the file dialog. Files that the page reads while it
// opens, such as index.txt, must be written before Page() is called.
class TopicTemplatesTest : public zvtest::TopicsSiteTest {
protected:
  // The frame on the new-topic page of the fixture site, with "current" the current topic.
  TZvNewTopicPage& Page(const QString& current = "home") {
    // Calling Page() a second time in a test would destroy the previous frame, and with it the
    // page behind any reference returned earlier.
    OpenFixtureSite(false);
    FFrame = std::make_unique<TZvMainFrameTopics>();
    // The seams are set before the topic list is filled, so that nothing done from here on creates
    // a browser or loads a preview.
    FFrame->Seams().CreateBrowser = false;
    FFrame->Seams().LoadPreview = [](const QUrl&) {
    };
    FFrame->ResetTopicList();
    // In Qt, setCurrentIndex() does not emit activated(), the signal of a user's choice. The click
    // handler is therefore called by hand right after it.
    zvtest::Ctl<QComboBox>(*FFrame, "cbxTopicList")
        ->setCurrentIndex(FindItemObject(zvtest::Ctl<QComboBox>(*FFrame, "cbxTopicList"), quintptr(Topic(current)), 1));
    FFrame->lbxTopicListClick();
    TZvNewTopicPage& p = FFrame->NewTopic().Page();
    // Replaces the file dialog. The lambda reads FFiles when it is called, so a test may fill the
    // list after Page(). An empty list acts as a cancelled choice, and the filter asked for is
    // kept in FFilters.
    p.OpenFiles() = [this](const QString&, const QString&, const QString& filter, bool) {
      FFilters << filter;
      return FFiles;
    };
    // The slot tells its callers apart by the object passed: this action opens the new-topic page,
    // mnuImportTopic starts an import, and the toolbar button shows the menu.
    FFrame->NewTopic().dvlStartNewTopicClick(zvtest::Ctl<QAction>(*FFrame, "mnuAddNexTopic"));
    return p;
  }
  // The template browser's choice of an id.
  void Choose(const QString& id) {
    // Two steps in this order: the id is selected first, then the handler that acts on the
    // selected id runs, as it would on a message from the browser page.
    FFrame->NewTopic().Page().SelectTemplate(id);
    FFrame->NewTopic().Page().WMWireFrameJsDialog();
  }
  static QString Write(const QString& file, const QByteArray& bytes) {
    // QFile::open() does not create missing folders, so the path is made first.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    // An ASSERT would not compile here, because it returns void from a function that returns a
    // value.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes are flushed when f goes out of scope, so the file is complete by the time the
    // caller uses the returned path.
    f.write(bytes);
    return file;
  }
  static QStringList Entries(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
  // The frame works on the fixture's site, so it is destroyed before the base class cleans up.
  void TearDown() override {
    FFrame.reset();
    TopicsSiteTest::TearDown();
  }

  std::unique_ptr<TZvMainFrameTopics> FFrame;
  // FFilters gains one entry per call of the file dialog. Comparing it with a list of one
  // therefore also proves that the dialog was opened once.
  QStringList FFiles, FFilters;
};

using TopicTemplates = TopicTemplatesTest;

TEST_F(TopicTemplates, IndexLinesAndThumbnailGroups) {
  // The lines are chosen to mislead a loose reader: "pages=" stands before "page=", "page=" occurs
  // twice, one line ends without "\r", and the last has no "=". For "page" the value
  // "topicA-topicB" is split at the dash into two groups.
  const QString index = Write(TopicTemplatesDir() + "index.txt", "pages=x\r\npage=topicA-topicB\r\npage=other\r\nalbum=topicC\n"
                                                                  "no key line\r\n");
  struct Case {
    const char* key;
    QStringList groups;
  } cases[] = {
      {"page", {"topicA", "topicB"}}, // the first line of the exact key
      {"Page", {}},                   // keys keep their letter case
      {"pages", {"x"}},
      {"album", {"topicC"}},
      {"booking", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(TopicTemplateGroups(index, c.key), c.groups) << c.key;
  // A missing index is no error: it gives an empty list, as an unknown key does.
  EXPECT_TRUE(TopicTemplateGroups(PathOf("missing.txt"), "page").isEmpty());

  // Two of these must be left out: topicA-x.jpg for its extension, and topicAB-No.png because the
  // group name must be followed directly by the dash.
  for (const char* name : {"topicA-Zeta.png", "topicA-alpha.png", "topicB-Beta.png", "topicA-x.jpg", "topicAB-No.png"})
    Write(TopicTemplatesDir() + name, "png");
  Write(TopicTemplatesDir() + ".topicA-hidden.png", "png");
  // Groups come in the order of the index line, and files within a group are sorted without regard
  // to case: alpha stands before Zeta, although "Z" has the lower character code.
  EXPECT_EQ(TopicTemplateFiles("page"), QStringList({"topicA-alpha.png", "topicA-Zeta.png", "topicB-Beta.png"}));

  // The name is the text between the dash and the first dot, so "topic40-Blog.v2.png" gives
  // "Blog". An id without a dash has no name.
  struct Name {
    const char* id;
    const char* name;
  } names[] = {{"topic11-Parallax_2.png", "Parallax_2"}, {"parag-Time counter.png", "Time counter"},
               {"topic40-Blog.v2.png", "Blog"},          {"nodash.png", ""}};
  for (const Name& n : names) EXPECT_EQ(TemplateNameOfId(n.id), n.name) << n.id;
  // The caption is made for display: "&" gets a blank on both sides and "_" becomes a blank, while
  // the name taken from the id keeps its underscore.
  EXPECT_EQ(GetTemplateCaption("topic10-Plan&Price.png"), "Plan & Price");
  EXPECT_EQ(GetTemplateCaption("topic10-Introduction_2.png"), "Introduction 2");
}

TEST_F(TopicTemplates, PagesListThumbnailsThenParagraphPictures) {
  // Page and album name different groups, so that the switch of type further down must change the
  // thumbnails.
  Write(TopicTemplatesDir() + "index.txt", "page=topic10\r\nalbum=topic20\r\n");
  Write(TopicTemplatesDir() + "topic10-Columns.png", "png");
  // The apostrophe and the double quotes in this file name test the escaping, since the name ends
  // up in an HTML attribute and is also used by the page's script.
  Write(TopicTemplatesDir() + "topic20-Album's \"best\".png", "png");
  // Paragraph pictures lie in a folder of their own and need no index line. The page reaches them
  // through the relative path "../parag/".
  Write(UIDir() + "parag/parag-Photo.png", "png");
  TZvNewTopicPage& p = Page();
  // Opening the page on "A page" built its templates.
  EXPECT_EQ(p.TemplatesShown().Key, "page");
  EXPECT_EQ(p.TemplatesShown().Files, QStringList({"topic10-Columns.png"}));
  EXPECT_EQ(p.TemplatesShown().ParagFiles, QStringList({"parag-Photo.png"}));
  const QString& html = p.TemplatesShown().Html;
  // The order in the markup is the order of the thumbnails on the page. With tabindex 0 a div can
  // take the keyboard focus, which the script below relies on.
  EXPECT_LT(html.indexOf("<div id=\"topic10-Columns.png\" tabindex=\"0\">"), html.indexOf("<div id=\"parag-Photo.png\" tabindex=\"0\">"));
  EXPECT_TRUE(html.contains("src=\"../parag/parag-Photo.png\""));
  // The script selects and focuses the first thumbnail. The length test matters for pages without
  // thumbnails, where divs[0] would be undefined.
  EXPECT_TRUE(html.contains("if(divs.length){selImg(divs[0].id);divs[0].focus();}"));

  // Other types list no paragraph pictures; names are escaped for markup and script.
  zvtest::Ctl<QRadioButton>(p, "rbtAddAlbum")->click();
  EXPECT_TRUE(p.TemplatesShown().ParagFiles.isEmpty());
  EXPECT_FALSE(p.TemplatesShown().Html.contains("parag-Photo"));
  EXPECT_TRUE(p.TemplatesShown().Html.contains("id=\"topic20-Album&apos;s &quot;best&quot;.png\""));
  // An unescaped apostrophe would end the script's string in the middle of the name and break the
  // call.
  EXPECT_FALSE(p.TemplatesShown().Html.contains("selImg('topic20-Album's"));

  // A type without an index line: a page without thumbnails, no choice.
  FFrame->NewTopic().Page().SelectTemplate("stale");
  // The calendar has no line in the index. The id selected just before must be dropped with the
  // change of type, or a template that is not on offer would stay chosen.
  zvtest::Ctl<QRadioButton>(p, "rbtAddCalendar")->click();
  EXPECT_FALSE(p.TemplatesShown().Html.contains("<div"));
  EXPECT_TRUE(FFrame->NewTopic().Page().SelectedTemplate().isEmpty());
}

// The new-topic page opened from the topic list's first entry (as on a site without topics),
// where no type is clicked, shows the templates of its checked type.
TEST_F(TopicTemplates, ThePageOpenedFromTheTopicListShowsItsTemplates) {
  Write(TopicTemplatesDir() + "index.txt", "page=topic10\r\n");
  Write(TopicTemplatesDir() + "topic10-Columns.png", "png");
  OpenFixtureSite(false);
  FFrame = std::make_unique<TZvMainFrameTopics>();
  FFrame->Seams().CreateBrowser = false;
  FFrame->Seams().LoadPreview = [](const QUrl&) {
  };
  // The helper Page() is not used here, because it opens the page through the menu action. This
  // test has to come in through the topic list.
  FFrame->ResetTopicList();
  FFrame->show();
  // Entry 0 is not a topic: the topics of the list start at entry 1.
  zvtest::Ctl<QComboBox>(*FFrame, "cbxTopicList")->setCurrentIndex(0);
  FFrame->lbxTopicListClick();
  ASSERT_TRUE(FFrame->ShownPage() == TZvTopicsPage::NewTopic);
  TZvNewTopicPage& p = FFrame->NewTopic().Page();
  // The type is checked without any click, so the templates must be built when the page opens and
  // not just in the click handler of the type buttons.
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(p, "rbtAddPage")->isChecked());
  EXPECT_EQ(p.TemplatesShown().Key, "page");
  EXPECT_TRUE(p.TemplatesShown().Html.contains("topic10-Columns.png"));
}

TEST_F(TopicTemplates, MissingIndexGivesAnEmptyPageAndNoChoice) {
  Write(UIDir() + "parag/parag-Photo.png", "png");
  TZvNewTopicPage& p = Page();
  // No index.txt was written, so a type that depends on the index alone has nothing to list.
  zvtest::Ctl<QRadioButton>(p, "rbtAddAlbum")->click();
  EXPECT_TRUE(p.TemplatesShown().Files.isEmpty());
  EXPECT_FALSE(p.TemplatesShown().Html.contains("<div"));
  EXPECT_TRUE(FFrame->NewTopic().Page().SelectedTemplate().isEmpty());
  // Pages still offer the paragraph pictures.
  zvtest::Ctl<QRadioButton>(p, "rbtAddPage")->click();
  // The paragraph pictures are found by their folder, so they appear even without an index.
  EXPECT_TRUE(p.TemplatesShown().Html.contains("<div id=\"parag-Photo.png\" tabindex=\"0\">"));
}

TEST_F(TopicTemplates, BookingListFollowsDatesOrHours) {
  // Templates are numbered by their order in the file: zebra 0, apple 1, mango 2, banana 3. The %1
  // becomes an invisible zero-width joiner before "Zebra", which must not disturb the sorting. The
  // raw string keeps "\t" as two characters, for the reader of the script to decode. Banana has no
  // config, and the cases below list it with the hour templates.
  Write(IServDir() + "booking/booking_templates_en.js", QString(R"(var BOOKING_TEMPLATES = {
  "zebra": {"name": "%1Zebra rooms", "emoji": "Z", "config": {"type": "periods"}},
  "apple": {"name": "apple slots", "emoji": "A", "config": {"type": "slots"}},
  "mango": {"name": "Mango\tdays", "emoji": "M", "config": {"type": "periods"}},
  "banana": {"name": "banana", "emoji": "B"}
};)").arg(QChar(0x200D)).toUtf8());
  TZvNewTopicPage& p = Page();
  zvtest::Ctl<QRadioButton>(p, "rbtAddBooking")->click();
  struct Case {
    const char* id;
    QList<int> indexes; // the templates listed, in their order
  } cases[] = {
      {"topic50-Booking_Dates.png", {2, 0}},      // no "slots"; "Mango days" sorts by "Mangodays"
      {"topic50-Booking_Hours.png", {1, 3}},      // no "periods"
      {"topic50-Booking.png", {1, 3, 2, 0}},      // all, sorted without case from the first blank
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Choose(c.id);
    EXPECT_EQ(zvtest::Ctl<QStackedWidget>(p, "pgcControlNewTopic")->currentWidget(),
              zvtest::Ctl<QWidget>(p, "tabNewBooking"));
    QList<int> listed;
    // The list is sorted, so a row number says nothing about the template. Its number in the file
    // travels with the item as user data.
    for (int i = 0; i < zvtest::Ctl<QListWidget>(p, "lbxBookingTemplate")->count(); ++i)
      listed << zvtest::Ctl<QListWidget>(p, "lbxBookingTemplate")->item(i)->data(Qt::UserRole).toInt();
    EXPECT_EQ(listed, c.indexes);
    // After each refill the first row is selected, so a booking template is chosen even if the
    // user does not touch the list.
    EXPECT_EQ(zvtest::Ctl<QListWidget>(p, "lbxBookingTemplate")->currentRow(), 0);
  }
  // The last case lists all templates, and its first row is number 1, apple. The text is the
  // emoji, a blank and the name.
  EXPECT_EQ(zvtest::Ctl<QListWidget>(p, "lbxBookingTemplate")->item(0)->text(), "A apple slots");
}

TEST_F(TopicTemplates, BlogTemplateDescriptionAndPageCounts) {
  // The keys are written in mixed case on purpose, and so is {LANG}: both are matched without
  // regard to case. For English the mark is replaced by nothing, giving "page.html", and for
  // French by "-fr", giving "page-fr.html".
  Write(TopicsDir() + "Blog_T.inf", "[INFO]\r\nName-en=My blog\r\nDESC-en=See page{LANG}.html and {lang}.\r\n"
                                    "content-en=posts with a picture\r\nname-fr=Mon blog\r\ndesc-fr=Voir page{Lang}.html\r\n");
  struct Case {
    const char* lang;
    const char* desc;
  } cases[] = {{"en", "See page.html and ."}, {"fr", "Voir page-fr.html"}, {"de", ""}};
  // German has no lines in the file, so its description stays empty and does not fall back to
  // English.
  for (const Case& c : cases) EXPECT_EQ(ReadBlogTemplateInfo(TopicsDir() + "Blog_T.inf", c.lang).Desc, c.desc) << c.lang;
  // Exists separates a missing file from a file that merely lacks the language.
  EXPECT_FALSE(ReadBlogTemplateInfo(TopicsDir() + "None.inf", "en").Exists);

  // A group package of 6 topics offers 2 to 6 pages, 6 chosen.
  const QString parts = PathOf("package/");
  for (const char* name : {"zvt-group.zvt", "zvt-topic-1.zvt"}) Write(parts + name, "x");
  // The package holds two dummy files, so the page count of 6 can come just from the "(6)" in the
  // text given here. ZipFolder returns an error text, empty on success.
  ASSERT_TRUE(ZipFolder(TopicsDir() + "Blog_T.zvt", parts, "*.*", "Zarvo tt-group(6)").isEmpty());

  TZvNewTopicPage& p = Page();
  zvtest::Ctl<QRadioButton>(p, "rbtAddGroup")->click();
  Choose("topic40-Blog_T.png");
  // The id "topic40-Blog_T.png" leads to Blog_T.inf and Blog_T.zvt in the topics folder, and the
  // start "Blog" picks the blog sheet in place of the article sheet.
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(p, "pgcControlNewTopic")->currentWidget(),
            zvtest::Ctl<QWidget>(p, "tabNewBlog"));
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtNewTopicName")->text(), "Blog");
  // A name filled in by the template must not count as typed by the user.
  EXPECT_FALSE(FFrame->NewTopic().Page().NameTyped());
  // isHidden() reads the widget's own flag and so works on a frame that was never shown, where
  // isVisible() would be false for all its controls.
  EXPECT_FALSE(zvtest::Ctl<QLabel>(p, "htmBlogTemplateInfo")->isHidden());
  EXPECT_TRUE(zvtest::Ctl<QLabel>(p, "htmBlogTemplateInfo")->text().startsWith("<b><i>My blog</i></b><br><br>"));
  EXPECT_TRUE(zvtest::Ctl<QLabel>(p, "htmBlogTemplateInfo")->text().contains("See page.html"));
  EXPECT_TRUE(zvtest::Ctl<QLabel>(p, "Label136")->text().endsWith(" :"));
  EXPECT_EQ(zvtest::Ctl<QLabel>(p, "lblBlogNewMaxPages2")->text(), "posts with a picture");
  QStringList counts;
  for (int i = 0; i < zvtest::Ctl<QComboBox>(p, "cbxNewBlogMaxPages")->count(); ++i)
    counts << zvtest::Ctl<QComboBox>(p, "cbxNewBlogMaxPages")->itemText(i);
  EXPECT_EQ(counts, QStringList({"2", "3", "4", "5", "6"}));
  EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxNewBlogMaxPages")->currentText(), "6");
  EXPECT_FALSE(zvtest::Ctl<QWidget>(p, "pnlNewBlogMaxPages")->isHidden());

  // Without its files the template hides its description and page count; " :" goes once.
  Choose("topic40-Blog_None.png");
  EXPECT_TRUE(zvtest::Ctl<QLabel>(p, "htmBlogTemplateInfo")->isHidden());
  EXPECT_TRUE(zvtest::Ctl<QWidget>(p, "pnlNewBlogMaxPages")->isHidden());
  // The suffix belongs to the description, so it must be removed again when the next template has
  // none.
  EXPECT_FALSE(zvtest::Ctl<QLabel>(p, "Label136")->text().contains(" :"));
  // Any other group template.
  Choose("topic40-Group_2.png");
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(p, "pgcControlNewTopic")->currentWidget(),
            zvtest::Ctl<QWidget>(p, "tabNewArticle"));
  // The number suffix is dropped here: "Group_2" is shown as "Group".
  EXPECT_EQ(zvtest::Ctl<QLabel>(p, "lblStartingTemplate")->text(), "Group");
}

TEST_F(TopicTemplates, ShippedBlogTemplateImportsAsAGroupOfSixPages) {
  // The program's own data: the index lists it, its description reads in French, its package
  // offers 2 to 6 pages and imports whole.
  TZvFolders folders = ZvFolders();
  // The folders are a program-wide setting, so they are copied, changed in one field and set back.
  // This must come before the template functions, which look up their files there.
  folders.ProgramDataDir = zvtest::DataDir();
  SetZvFolders(folders);
  EXPECT_TRUE(TopicTemplateFiles("group").contains("topic40-Blog.png"));
  EXPECT_EQ(ReadBlogTemplateInfo(BlogTemplateInfoFile("Blog"), "fr").Name, "Blog");
  EXPECT_FALSE(ReadBlogTemplateInfo(BlogTemplateInfoFile("Blog"), "de").Content.isEmpty());
  EXPECT_EQ(BlogPageCounts(BlogTemplatePackage("Blog")), QStringList({"2", "3", "4", "5", "6"}));
  OpenFixtureSite(false);
  const int count = FSite->TopicList()->Count();
  // The import appends: the group lands at index count and its six pages at count + 1 to count +
  // 6, which makes 7 new topics.
  TZvTopic* blog = FSite->Import_Topic(BlogTemplatePackage("Blog"), -1);
  ASSERT_NE(blog, nullptr);
  EXPECT_EQ(blog->GetType(), "group");
  ASSERT_EQ(FSite->TopicList()->Count(), count + 7);
  for (int i = count + 1; i < count + 7; ++i) {
    EXPECT_EQ(FSite->TopicList()->Topic(i)->GetType(), "page");
    // The pages are compared with the UID that the group has in this site, so the link between
    // them must hold after the import.
    EXPECT_EQ(FSite->TopicList()->Topic(i)->GetParentTopicUID(), blog->GetTopicUID());
  }
}

TEST_F(TopicTemplates, CatalogueMediaKindFollowsTheTemplate) {
  TZvNewTopicPage& p = Page();
  zvtest::Ctl<QRadioButton>(p, "rbtAddCollection")->click();
  // The rows are made-up paths: the test is about whether the list keeps or loses its entries when
  // the template changes.
  zvtest::Ctl<QListWidget>(p, "lbxNewCataloguePics")->addItems({"/pics/a.png", "/pics/b.jpg"});
  Choose("topic31-Catalog_2.png");
  EXPECT_EQ(zvtest::Ctl<QListWidget>(p, "lbxNewCataloguePics")->count(), 2); // pictures stay for a pictures template
  // The button's Tag holds the kind of media to add: 0 for pictures, 1 for music, 2 for videos.
  EXPECT_EQ(zvtest::Ctl<QToolButton>(p, "btnNewCatalogueAddPics")->property("Tag").toInt(), 0);
  Choose("topic31-Videos.png");
  // Going from pictures to videos empties the list, because files of the old kind do not fit the
  // new one.
  EXPECT_EQ(zvtest::Ctl<QListWidget>(p, "lbxNewCataloguePics")->count(), 0);
  EXPECT_EQ(zvtest::Ctl<QToolButton>(p, "btnNewCatalogueAddPics")->property("Tag").toInt(), 2);
  EXPECT_EQ(zvtest::Ctl<QToolButton>(p, "btnNewCatalogueAddPics")->text(), "Add videos");
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkNewCatalogNoText")->isHidden());
  EXPECT_FALSE(zvtest::Ctl<QRadioButton>(p, "rbtStartCatalogueWithPics")->text().contains("("));
  zvtest::Ctl<QListWidget>(p, "lbxNewCataloguePics")->addItem("/clips/a.mp4");
  Choose("topic31-Musics.png");
  EXPECT_EQ(zvtest::Ctl<QListWidget>(p, "lbxNewCataloguePics")->count(), 0);
  EXPECT_EQ(zvtest::Ctl<QToolButton>(p, "btnNewCatalogueAddPics")->property("Tag").toInt(), 1);
  // The sales catalogue is made of pictures again.
  zvtest::Ctl<QListWidget>(p, "lbxNewCataloguePics")->addItem("/music/a.mp3");
  zvtest::Ctl<QRadioButton>(p, "rbtAddCatalogue")->click();
  Choose("topic30-Products.png");
  // The mp3 entry must go although the type of topic changed as well: what counts is that the kind
  // went from music back to pictures.
  EXPECT_EQ(zvtest::Ctl<QListWidget>(p, "lbxNewCataloguePics")->count(), 0);
  EXPECT_EQ(zvtest::Ctl<QToolButton>(p, "btnNewCatalogueAddPics")->property("Tag").toInt(), 0);
  EXPECT_EQ(zvtest::Ctl<QToolButton>(p, "btnNewCatalogueAddPics")->text(), "Add pictures");
}

TEST_F(TopicTemplates, PageTemplatesPresetThePage) {
  TZvNewTopicPage& p = Page();
  // The cases run in this order on one page without a reset, so each also checks that the presets
  // of the one before are undone. Moving a case can change what it proves.
  struct Case {
    const char* id;
    int paragraphs;
    const char* sheet;
    std::function<void(TZvNewTopicPage&)> check;
  } cases[] = {
      {"topic11-Parallax_2.png", 3, "tabPageParallaxOptions",
       [](TZvNewTopicPage& p) {
         EXPECT_TRUE(zvtest::Ctl<QRadioButton>(p, "rbtPageParallax")->isChecked());
         EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkNewTopicLocalMenu")->isChecked());
         EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkNewTopicLocalMenu")->isEnabled());
         EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkPageBkColorGradient")->isChecked());
         EXPECT_TRUE(zvtest::Ctl<QRadioButton>(p, "rbtPageBkgColor")->isChecked());
         EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkNewTopicParagLinks")->isChecked());
         EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkNewTopicParagCentered")->isHidden());
       }},
      {"topic11-Parallax_3.png", 5, "tabPageParallaxOptions",
       [](TZvNewTopicPage& p) {
         // The gradient set by Parallax_2 must be off again, while the plain background colour
         // stays chosen.
         EXPECT_FALSE(zvtest::Ctl<QCheckBox>(p, "chkPageBkColorGradient")->isChecked());
         EXPECT_TRUE(zvtest::Ctl<QRadioButton>(p, "rbtPageBkgColor")->isChecked());
       }},
      {"topic10-Sidebar.png", 1, "tabPageNormalOptions",
       [](TZvNewTopicPage& p) {
         EXPECT_TRUE(zvtest::Ctl<QRadioButton>(p, "rbtPageNormal")->isChecked());
         EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxNewTopicPanels")->currentText(), "1");
         EXPECT_FALSE(zvtest::Ctl<QComboBox>(p, "cbxNewTopicPanels")->isHidden());
         EXPECT_FALSE(zvtest::Ctl<QLabel>(p, "lblTopicPanels")->isHidden());
       }},
      {"topic10-Columns_2.png", 5, "tabPageNormalOptions",
       [](TZvNewTopicPage& p) {
         EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkNewTopicParagCentered")->isChecked());
         EXPECT_TRUE(zvtest::Ctl<QComboBox>(p, "cbxNewTopicPanels")->isHidden()); // the sidebar's panels went back
         EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkUseBkgVideo")->isHidden());
       }},
      {"topic10-Columns_3.png", 5, "tabPageNormalOptions",
       [](TZvNewTopicPage& p) {
         // Columns_3 is the counterpart of Columns_2: not centred, and with the background video
         // on offer.
         EXPECT_FALSE(zvtest::Ctl<QCheckBox>(p, "chkNewTopicParagCentered")->isChecked());
         EXPECT_FALSE(zvtest::Ctl<QCheckBox>(p, "chkUseBkgVideo")->isHidden());
       }},
      {"topic10-Introduction_4.png", 5, "tabPageNormalOptions",
       [](TZvNewTopicPage& p) {
         EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkNewTopicParagCentered")->isChecked());
         EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkNewTopicParagLinks")->isChecked());
         EXPECT_TRUE(zvtest::Ctl<QCheckBox>(p, "chkUseBkgVideo")->isHidden());
       }},
      {"parag-Time counter.png", 1, "tabPageCountdown",
       [](TZvNewTopicPage& p) {
         EXPECT_TRUE(zvtest::Ctl<QRadioButton>(p, "rbtPageNormal")->isChecked());
       }},
      {"topic10-Contact.png", 2, "tabPageMap",
       [](TZvNewTopicPage& p) {
         EXPECT_FALSE(zvtest::Ctl<QWidget>(p, "pnlGMap")->isHidden());
         EXPECT_FALSE(zvtest::Ctl<QWidget>(p, "pnlFormFields")->isHidden());
       }},
      {"parag-Form.png", 1, "tabPageMap",
       [](TZvNewTopicPage& p) {
         // This sheet is shared with the contact template, which shows the map and the form
         // fields. A lone form has to hide the map again.
         EXPECT_TRUE(zvtest::Ctl<QWidget>(p, "pnlGMap")->isHidden());
         EXPECT_FALSE(zvtest::Ctl<QWidget>(p, "pnlFormFields")->isHidden());
       }},
      {"parag-HTML5_Audio.png", 1, "tabPageMediaURL",
       [](TZvNewTopicPage& p) {
         // Audio uses rows 0 and 1 of the media sheet and hides row 2.
         EXPECT_EQ(zvtest::RowCtl<QLabel>(p, "lblObjMedia", 0)->text(), "MP3");
         EXPECT_FALSE(zvtest::RowCtl<QLineEdit>(p, "edtObjMedia", 1)->isHidden());
         EXPECT_TRUE(zvtest::RowCtl<QLineEdit>(p, "edtObjMedia", 2)->isHidden());
         EXPECT_FALSE(zvtest::Ctl<QToolButton>(p, "sbAudioH5Browse")->isHidden());
         EXPECT_TRUE(zvtest::Ctl<QToolButton>(p, "sbVideoH5Browse")->isHidden());
         EXPECT_TRUE(zvtest::Ctl<QLabel>(p, "htmObjMedia")->text().contains("audio"));
         // The hint is one label shared by the media templates, so it must name just the kind
         // chosen.
         EXPECT_FALSE(zvtest::Ctl<QLabel>(p, "htmObjMedia")->text().contains("video"));
       }},
      {"parag-Vimeo.png", 1, "tabPageMediaURL",
       [](TZvNewTopicPage& p) {
         EXPECT_TRUE(zvtest::Ctl<QLabel>(p, "htmObjMedia")->text().contains("https://vimeo.com\">Vimeo"));
         EXPECT_TRUE(
             zvtest::RowCtl<QLineEdit>(p, "edtObjMedia", 0)->placeholderText().startsWith("https://vimeo.com/"));
         // Vimeo needs a single address, so row 1, which the audio case had shown, is hidden
         // again.
         EXPECT_TRUE(zvtest::RowCtl<QLineEdit>(p, "edtObjMedia", 1)->isHidden());
         EXPECT_TRUE(zvtest::Ctl<QToolButton>(p, "sbAudioH5Browse")->isHidden());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Choose(c.id);
    // The combo counts from one paragraph: index 2 stands for 3 paragraphs.
    EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxNewTopicParags")->currentIndex() + 1, c.paragraphs);
    EXPECT_EQ(zvtest::Ctl<QStackedWidget>(p, "pgcPageOptions")->currentWidget(), zvtest::Ctl<QWidget>(p, c.sheet));
    c.check(p);
  }
}

// On a laptop screen (1366 x 768: the topics frame has about 1260 x 700 pixels beside the step
// toolbar and under the desktop's bars) every starting template of every type shows its option
// page with its controls whole, without scrolling: the option area is no empty box.
TEST_F(TopicTemplates, EachTemplateShowsItsOptionControlsOnALaptopScreen) {
  // The program's own templates are used, so a template added to the data is checked here too. The
  // folder must be set before Page(), which builds the first thumbnails.
  TZvFolders folders = ZvFolders();
  folders.ProgramDataDir = zvtest::DataDir();
  SetZvFolders(folders);
  TZvNewTopicPage& p = Page();
  FFrame->resize(1260, 700);
  // The frame has to be shown with its real size, because hidden widgets are not laid out and
  // their positions would mean nothing.
  FFrame->show();
  auto* scroll = zvtest::Ctl<QScrollArea>(p, "sbxNewTopicOptions");
  auto* sheets = zvtest::Ctl<QStackedWidget>(p, "pgcControlNewTopic");
  auto* pageOptions = zvtest::Ctl<QStackedWidget>(p, "pgcPageOptions");
  int checked = 0;
  for (const char* type : {"rbtAddPage", "rbtAddAlbum", "rbtAddArticle", "rbtAddCatalogue", "rbtAddCollection",
                           "rbtAddGroup", "rbtAddCalendar", "rbtAddIntro", "rbtAddBooking"}) {
    zvtest::Ctl<QRadioButton>(p, type)->click();
    // The ids are copied into a list of their own, so the loop does not depend on the page's data
    // while templates are being chosen.
    const QStringList ids = p.TemplatesShown().Files + p.TemplatesShown().ParagFiles;
    EXPECT_FALSE(ids.isEmpty()) << type;
    for (const QString& id : ids) {
      SCOPED_TRACE(std::string(type) + " " + id.toStdString());
      Choose(id);
      // Layout changes are posted as events. Without this call the positions read below could
      // still be those of the previous template.
      QApplication::processEvents();
      QWidget* sheet = sheets->currentWidget();
      // For pages the options sit one level deeper, in a second stack inside tabNewPage.
      if (sheet == zvtest::Ctl<QWidget>(p, "tabNewPage")) sheet = pageOptions->currentWidget();
      ASSERT_TRUE(sheet->isVisibleTo(FFrame.get()));
      QStringList controls;
      for (QWidget* w : sheet->findChildren<QWidget*>()) {
        // These are the widgets a user can operate, so labels and panels are passed over. The
        // colour box is recognised by its class name, which needs no header.
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                             qobject_cast<QAbstractItemView*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                             w->inherits("TDVColorBox");
        if (!control || !w->isVisibleTo(FFrame.get()) || qobject_cast<QAbstractScrollArea*>(w->parentWidget()))
          continue;
        // An editable combo box or a spin box contains a line edit of its own. It is part of its
        // owner, which is checked itself.
        if (w->parentWidget() &&
            (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
          continue;
        // The position is taken relative to the visible part of the scroll area. In a viewport 600
        // pixels high, a control at y 590 with a height of 24 would end at 614 and fail.
        const QRect r(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(r))
            << w->objectName().toStdString() << " at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height()
            << " outside the option area " << scroll->viewport()->width() << "x" << scroll->viewport()->height();
        // A control squeezed flat would still lie inside the area, so its height is checked as
        // well.
        EXPECT_GT(r.height(), 8) << w->objectName().toStdString();
        controls << w->objectName();
      }
      EXPECT_FALSE(controls.isEmpty()) << sheet->objectName().toStdString();
      ++checked;
    }
  }
  // Guards against a loop that passes because it found hardly any templates to look at.
  EXPECT_GT(checked, 20);
}

// ---- importing packages ----

using ImportTopic = TopicTemplatesTest;

TEST_F(ImportTopic, SingleTopicJoinsTheCurrentGroupAtItsBeginning) {
  Page("news");
  const QString package = PathOf("home.zvt");
  ASSERT_TRUE(FSite->Export_Topic(Topic("home"), package));
  FFiles = {package};
  int asked = 0;
  // Replaces the modal dialog, which would otherwise block the test. The cast is unchecked, so the
  // import must open exactly this dialog class.
  FFrame->Seams().ExecDialog = [&asked](QDialog& d) {
    ++asked;
    auto& dialog = static_cast<TZvDialogDeleteTopicGroup&>(d);
    EXPECT_EQ(zvtest::Ctl<QLabel>(dialog, "lblIntro")->text(), "Where do you want to import this topic?");
    EXPECT_EQ(dialog.windowTitle(), "Import a new topic");
    // The dialog for deleting a group is reused with other texts, and in an import this button
    // means the beginning of the group.
    zvtest::Ctl<QRadioButton>(dialog, "rbtUngroup")->setChecked(true); // at the beginning of the group
    zvtest::Ctl<QPushButton>(dialog, "btnOK")->click();
    return int(mrOk);
  };
  const int count = FSite->TopicList()->Count();
  FFrame->NewTopic().dvlStartNewTopicClick(zvtest::Ctl<QAction>(*FFrame, "mnuImportTopic"));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(FFilters, QStringList({"Topic files (*.zvt)|*.zvt"}));
  TZvTopicList& list = *FSite->TopicList();
  ASSERT_EQ(list.Count(), count + 1);
  // Before the group's first member ("art" at 4), as a member; the list keeps its numbers.
  TZvTopic* imported = list.Topic(4);
  // The site already has a topic "Home", so the copy gets a number.
  EXPECT_EQ(imported->GetTopicName(), "Home 2");
  EXPECT_EQ(imported->GetParentTopicUID(), "news");
  EXPECT_EQ(list.Topic(5), Topic("art"));
  // Each topic also stores its position in its own data. The insertion at 4 moves "art" to 5, so
  // the stored numbers from there on must be rewritten.
  for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Topic(i)->XMLData()->ReadString("general.index"), QString::number(i));
  EXPECT_EQ(FFrame->CurrentTopic(), imported);

  // Cancelled: nothing is imported.
  zvtest::Ctl<QComboBox>(*FFrame, "cbxTopicList")
      ->setCurrentIndex(FindItemObject(zvtest::Ctl<QComboBox>(*FFrame, "cbxTopicList"), quintptr(Topic("news")), 1));
  // The import made the new topic current. The group is chosen again, so that the second import
  // starts from the same place as the first.
  FFrame->lbxTopicListClick();
  FFrame->Seams().ExecDialog = [](QDialog&) {
    return int(mrCancel);
  };
  FFrame->NewTopic().dvlStartNewTopicClick(zvtest::Ctl<QAction>(*FFrame, "mnuImportTopic"));
  EXPECT_EQ(list.Count(), count + 1);
}

TEST_F(ImportTopic, GroupPackageLandsOutsideWithoutAQuestion) {
  Page("news");
  // "contact" joins the group just for the export and is taken out again below, so the package
  // holds the group, "art" and "contact".
  Topic("contact")->SetParentTopicUID("news"); // a group package needs two members
  const QString package = PathOf("news.zvt");
  ASSERT_TRUE(FSite->Export_Group(Topic("news"), package));
  Topic("contact")->SetParentTopicUID("");
  FFiles = {package};
  // The dialog must not open at all: if it does, the failure is recorded and the answer is to
  // cancel.
  FFrame->Seams().ExecDialog = [](QDialog&) {
    ADD_FAILURE() << "no question for a group package";
    return int(mrCancel);
  };
  const int count = FSite->TopicList()->Count();
  FFrame->NewTopic().dvlStartNewTopicClick(zvtest::Ctl<QAction>(*FFrame, "mnuImportTopic"));
  TZvTopicList& list = *FSite->TopicList();
  // Three topics arrive, the group and its two members. They go to the end of the list although
  // "news" is current, since a group is not placed inside another one.
  ASSERT_EQ(list.Count(), count + 3);
  TZvTopic* group = list.Topic(count);
  EXPECT_EQ(group->GetType(), "group");
  EXPECT_TRUE(group->GetParentTopicUID().isEmpty());
  EXPECT_EQ(list.Topic(count + 1)->GetParentTopicUID(), group->GetTopicUID());
  EXPECT_EQ(FFrame->CurrentTopic(), group);
}

TEST_F(ImportTopic, OutsideAGroupAppendsAndTheMenuOffersImport) {
  Page("home");
  const QString package = PathOf("pics.zvt");
  ASSERT_TRUE(FSite->Export_Topic(Topic("pics"), package));
  FFiles = {package};
  FFrame->Seams().ExecDialog = [](QDialog&) {
    ADD_FAILURE() << "no question outside a group";
    return int(mrCancel);
  };
  FFrame->NewTopic().dvlStartNewTopicClick(zvtest::Ctl<QAction>(*FFrame, "mnuImportTopic"));
  TZvTopicList& list = *FSite->TopicList();
  // Without a current group there is no place to ask about: the topic goes to the end, belongs to
  // no group and is numbered because "Pictures" exists.
  EXPECT_EQ(list.Topic(list.Count() - 1)->GetTopicName(), "Pictures 2");
  EXPECT_TRUE(list.Topic(list.Count() - 1)->GetParentTopicUID().isEmpty());

  // The toolbar button shows the add and import menu.
  QMenu* shown = nullptr;
  // Catches the menu in place of showing it, since an open popup would wait for the user.
  FFrame->Seams().PopupMenu = [&shown](QMenu* menu, const QPoint&) {
    shown = menu;
  };
  FFrame->NewTopic().dvlStartNewTopicClick(FFrame->Button(TZvTopicsButton::NewTopic));
  EXPECT_EQ(shown, zvtest::Ctl<QMenu>(*FFrame, "popImportTopic"));
  EXPECT_EQ(zvtest::Ctl<QAction>(*FFrame, "mnuImportTopic")->text(), "Import a new topic");
  // A cancelled file choice does nothing.
  FFiles.clear();
  const int count = list.Count();
  FFrame->NewTopic().dvlStartNewTopicClick(zvtest::Ctl<QAction>(*FFrame, "mnuImportTopic"));
  EXPECT_EQ(list.Count(), count);
}

// ---- video stills ----

class VideoStill : public zvtest::TempDirTest {
protected:
  // ffmpeg makes both the clips and the stills, and ffprobe examines the result, so these tests
  // need the two programs.
  void SetUp() override {
    TempDirTest::SetUp();
    zvtest::NeedPeer("ffmpeg");
    zvtest::NeedPeer("ffprobe");
  }
  // A clip of 8 seconds made by ffmpeg's test source.
  QString Clip(const QString& relative, const QString& size = "160x120") {
    const QString file = PathOf(relative);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QString output;
    // At 8 seconds the clip is longer than the position of 5 seconds that the tests ask for.
    // "-nostdin" keeps ffmpeg from waiting for input.
    EXPECT_EQ(zvtest::RunTool("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                         "testsrc=duration=8:size=" + size + ":rate=5", "-pix_fmt", "yuv420p", file},
                              &output),
              0)
        << output.toStdString();
    return file;
  }
  // done is kept apart from the two texts, so that an answer with both of them empty still counts
  // as received.
  struct Answer {
    bool done = false;
    QString still, error;
  };
  // Captures and waits for the answer; started tells whether ffmpeg ran.
  Answer Capture(const QString& video, int second, bool* started = nullptr, int timeoutMs = 30000) {
    // The answer is shared with the callback, which may still arrive after this function has
    // stopped waiting. A local variable would then be gone.
    auto answer = std::make_shared<Answer>();
    QProcess* process = CaptureVideoStill(video, second, PathOf("capture"), &FContext,
                                          [answer](const QString& still, const QString& error) {
                                            answer->done = true;
                                            answer->still = still;
                                            answer->error = error;
                                          },
                                          timeoutMs);
    // The pointer is just compared with null and never followed: null means that the still was
    // there already and no process was started.
    if (started) *started = process != nullptr;
    QElapsedTimer clock;
    clock.start();
    // The answer comes through the event loop, so events must be processed while waiting. The
    // clock ends the wait if no answer comes.
    while (!answer->done && clock.elapsed() < zvtest::kWaitMs)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(answer->done);
    return *answer;
  }
  QObject FContext;
};

TEST_F(VideoStill, FfmpegMakesTheStillOnceWhateverThePathHolds) {
  // Quotes, "$" and a printf pattern ("%d", which ffmpeg would read as a picture sequence).
  const QString video = Clip("my videos/in \"x\" $y %d.mp4");
  bool started = false;
  const Answer first = Capture(video, 5, &started);
  EXPECT_TRUE(started);
  EXPECT_TRUE(first.error.isEmpty()) << first.error.toStdString();
  // The still's name starts with the name of the video and ends with the second asked for.
  ASSERT_TRUE(first.still.endsWith("-5.jpg")) << first.still.toStdString();
  EXPECT_TRUE(QFileInfo(first.still).fileName().startsWith("in \"x\" $y %d-"));
  QString probe;
  // Without "-pattern_type none" ffprobe would take the "%d" in the still's name for a numbered
  // picture sequence too.
  ASSERT_EQ(zvtest::RunTool("ffprobe", {"-v", "error", "-pattern_type", "none", "-show_entries", "stream=codec_name,width,height", "-of", "csv=p=0",
                                        first.still},
                            &probe),
            0);
  // The still is a JPEG, which ffprobe calls mjpeg, in the full size of the clip.
  EXPECT_EQ(probe.trimmed(), "mjpeg,160,120");
  // Asked again: answered from the capture folder, ffmpeg not run.
  const Answer again = Capture(video, 5, &started);
  EXPECT_FALSE(started);
  EXPECT_EQ(again.still, first.still);
  // One file after two requests: the second added nothing, and the first left no temporary file
  // behind.
  EXPECT_EQ(QDir(PathOf("capture")).entryList(QDir::Files).size(), 1);
}

TEST_F(VideoStill, TwoVideosOfOneNameGiveTwoStills) {
  const Answer a = Capture(Clip("a/intro.mp4"), 5);
  // Both stills go to the same folder for the same second, so the file name has to reflect more
  // than the video's name. The different picture size makes sure that the contents differ too.
  const Answer b = Capture(Clip("b/intro.mp4", "80x60"), 5);
  ASSERT_FALSE(a.still.isEmpty());
  ASSERT_FALSE(b.still.isEmpty());
  EXPECT_NE(a.still, b.still);
  EXPECT_TRUE(QFileInfo(a.still).isFile());
  EXPECT_TRUE(QFileInfo(b.still).isFile());
  EXPECT_NE(zvtest::ReadBytes(a.still), zvtest::ReadBytes(b.still));
}

TEST_F(VideoStill, FailuresAreReportedAndLeaveNoStill) {
  // Here ffmpeg gets a file it cannot decode. The failure must arrive through the callback as an
  // error text, with an empty still.
  const Answer broken = Capture(WriteFile("broken.mp4", "not a video"), 5);
  EXPECT_TRUE(broken.still.isEmpty());
  EXPECT_FALSE(broken.error.isEmpty());
  // A partial file left here could be taken for a finished still at the next request, since
  // existing stills are reused.
  EXPECT_TRUE(QDir(PathOf("capture")).entryList(QDir::Files).isEmpty());
  // A video that does not exist is reported in the same way, so callers need a single path for
  // errors.
  const Answer missing = Capture(PathOf("none.mp4"), 5);
  EXPECT_TRUE(missing.still.isEmpty());
  EXPECT_FALSE(missing.error.isEmpty());
}

} // namespace

} // namespace test_TopicTemplates
