// The paragraph editor's copies, deletions, moves and folding on a design page in the
// browser: copies at the end of the page body, copies into another topic, the paragraph file
// exported and imported again; the side bar and tab blocks that go with their last panel or
// tab; moves past a run of tabbed paragraphs, at the ends and in a catalogue; the folding
// script with and without the theme's accordion icon.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include "fzvBrickCommands.h"
#include "fzvDialogDuplicateItem.h"
#include "sDVFiles.h"
#include "uzvChromiumView.h"
#include "uzvDesignMarkup.h"
#include "uzvItems.h"
#include "uzvParagraph.h"
#include "uzvParagraphPackages.h"
#include "uzvTheme.h"
#include "zvBrowserSupport.h"
#include "zvFrameControls.h"
#include "../widgets/paragraph/zvChromiumPreviewView.h"
#include "../widgets/paragraph/zvParagraphPageTest.h"
#include "zvPanelHost.h"

namespace test_ParagraphCommandsBrowser {

using zvtest::Ctl;
using zvtest::RunScript;
using zvtest::WaitFor;

namespace {

// The uid serves as attribute and title alike, so p1 is titled "T p1". The extra markup goes in
// unescaped and must be well-formed child elements. Both values are filled in one pass, so a
// percent mark inside extra is not taken for a placeholder.
QString BrickXml(const QString& uid, const QString& extra = {}) {
  return QStringLiteral(R"(<brickval uid="%1"><title>T %1</title>%2</brickval>)").arg(uid, extra);
}
// Passed as extra to BrickXml, this gives the paragraph a nonzero position, which ShowPage puts in
// the side bar and StoredOrder() leaves out by default.
const QString kPanel = QStringLiteral("<design><position>panel</position></design>");
// Marks a paragraph as tabbed; neighbours that carry it form one run, which ShowPage wraps in a
// single tab block.
const QString kTab = QStringLiteral("<tab><inside>1</inside></tab>");

// Each test opens a site, binds the panel to a paragraph, calls a panel command and then compares
// two results: the stored XML through StoredOrder and the live page through Js or BodyOrder.
// Reload requests are only counted, never carried out, so after a command that asks for one the
// page still shows the old order and only the stored order is worth checking.
class ParagraphCommandsBrowser : public zvtest::ParagraphPageTest {
protected:
  void SetUp() override {
    ParagraphPageTest::SetUp();
    // Messages, queued answers and modifier keys are shared by the whole program, so they are
    // cleared on both sides of a test to keep one test from answering another's questions.
    HeadlessAppServices().Reset();
    FView.resize(1000, 700);
    FView.show();
  }
  void TearDown() override {
    HeadlessAppServices().Reset();
    ParagraphPageTest::TearDown();
  }
  // A site of the topics (topic elements); the first one is shown as a design page of its
  // first item: the body paragraphs in the content column (span12, or span9 beside the side
  // bar), runs of tabbed paragraphs in a tab block, and the side panels in the side bar.
  void Open(const QString& topicsXml) {
    // The order matters here: the site must be current and its theme tied to the view before the
    // page is generated, and the panel needs its topic before a test can bind a paragraph. ASSERT
    // macros return without a value, which is why this method and the other page helpers return
    // void.
    FSite = OpenSiteWithTopics(topicsXml);
    AppServices().SetCurrentSite(FSite.get());
    auto* theme = dynamic_cast<TZvTheme*>(FSite->NewTheme());
    ASSERT_NE(theme, nullptr);
    // Connects the theme to the browser view through the bridge, so that page updates made by the
    // commands can reach FView.
    theme->BindView(&FBridge);
    FSite->SetMode(QStringLiteral("design"));
    FSite->SetFMLVars(QStringLiteral("en"), false);
    FTopic = FSite->TopicList()->Topic(0);
    FPanel = std::make_unique<TZvFrameBrick>();
    FPanel->Binding().SetTopic(FTopic);
    // The panel is the sender, so this connection ends with it; a second Open in the same test
    // makes a new panel and needs its own connection.
    QObject::connect(FPanel.get(), &TZvFrameBrick::ReloadPreviewRequested, [this] { ++FReloads; });
    // ShowPage appends to this script, so without clearing it a second Open would add the tab
    // headers of the earlier page again.
    FTabScript.clear();
    ShowPage();
  }
  void OpenPage(const QStringList& paragraphs) {
    Open(QStringLiteral(R"(<topic type="page" uid="Page0001"><general><index>0</index><name>p</name></general>)"
                        R"(<data><items><item uid="it1"><brickvals>%1</brickvals></item></items></data></topic>)")
             .arg(paragraphs.join(QString())));
  }
  // Builds the page by hand from the stored paragraphs in one pass. Body markup and side bar
  // markup are collected separately, and inTab remembers whether a tab block is still open. For
  // p1, t1, t2, p2 the block opens before t1 and closes before p2.
  void ShowPage() {
    TXMLTag* item = FTopic->Item_GetAllItems().first();
    QString body, side;
    int tabs = 0;
    bool inTab = false;
    for (TXMLTag* bv : FTopic->Item_GetBrickVals(item, -1)) {
      const QString html = GenerateBrick(*FTopic, bv, false);
      // Side panels skip the rest of the loop and leave inTab as it is, so a panel stored between
      // two tabbed paragraphs does not split their run.
      if (FTopic->BrickVal_GetPos(bv) != 0) {
        side += html;
        continue;
      }
      const bool tabbed = FTopic->BrickVal_IsInsideTab(bv);
      // Two closing tags, one for the tab content and one for the block around it.
      if (inTab && !tabbed) body += QStringLiteral("</div></div>");
      if (tabbed) {
        // The number runs on over all blocks of the page, so pane ids stay unique when there is
        // more than one run.
        const QString id = QStringLiteral("tab-%1").arg(tabs++);
        if (!inTab) body += QStringLiteral("<div class=\"row-fluid tabblock\"><ul class=\"nav nav-tabs\"></ul><div class=\"tab-content\">");
        body += QStringLiteral("<div class=\"tab-pane%1\" id=\"%2\">").arg(inTab ? "" : " active", id) + html + QStringLiteral("</div>");
        // Headers are added by script once the page is loaded. Only the first tab of a run gets
        // the active class, on the pane and on its header alike: t1 and t2 give tab-0, active, and
        // tab-1.
        FTabScript += QStringLiteral("$('#%1').closest('.tabblock').find('ul').append('<li%2><a href=\"#%1\">%1</a></li>');")
                          .arg(id, inTab ? "" : " class=\"active\"");
      } else {
        body += html;
      }
      inTab = tabbed;
    }
    // A run that reaches the last body paragraph meets no untabbed one to close it, so it is
    // closed here.
    if (inTab) body += QStringLiteral("</div></div>");
    const bool sideBar = !side.isEmpty();
    const QString dir = PathOf(QStringLiteral("design/"));
    QDir().mkpath(dir);
    // The page loads jQuery by a relative path, which this link resolves. When the link is there
    // from an earlier call, link() fails and the old one goes on serving, so the result is not
    // checked.
    QFile::link(zvtest::DataDir() + QStringLiteral("/templates/scripts"), dir + QStringLiteral("_scripts"));
    // The arg call applies only to the literal it follows, so percent signs in the style sheet or
    // in the paragraphs stay untouched. In place of the program's handler, appmsg keeps what the
    // page sends in window.sent for the tests to read.
    const QString page =
        QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><style>") + FSite->FGP_DocCss() +
        QStringLiteral("</style><script src=\"_scripts/jquery/jquery.min.js\"></script>"
                       "<script>window.sent=[];function appmsg(c){window.sent.push(c);}</script></head><body>"
                       "<div class=\"row-fluid\"><div id=\"top-content\" class=\"%1\">")
            .arg(sideBar ? "span9" : "span12") +
        body + QStringLiteral("</div>") +
        (sideBar ? QStringLiteral("<div id=\"top-sb\" class=\"span3\">") + side + QStringLiteral("</div>") : QString()) +
        QStringLiteral("</div></body></html>");
    ASSERT_TRUE(SaveTextFileUTF8(dir + QStringLiteral("page.html"), page, false));
    ASSERT_TRUE(zvtest::LoadPage(FView, QUrl::fromLocalFile(dir + QStringLiteral("page.html"))));
    // The tab script and BodyOrder need jQuery, so nothing is run before it is there.
    ASSERT_TRUE(WaitFor([&] { return Js("typeof $") == "function"; }));
    Js(FTabScript);
    // A variable set by script is lost when the page loads again, so a test that still reads 1
    // afterwards knows the page was changed in place.
    Js("window.zvMark=1;");
  }
  // Results come back as text, so the tests compare with "1" or "true" and not with numbers or
  // booleans.
  QString Js(const QString& script) { return RunScript(*FView.page(), script); }
  // The ids of the paragraphs in the content column, in page order.
  QString BodyOrder() { return Js("$('#top-content .zv-para').map(function(){return this.id;}).get().join(',')"); }
  // Looks at the first item of the topic only. Position 0 gives the body paragraphs and -1 gives
  // those of every position, side panels included.
  QStringList StoredOrder(int pos = 0) {
    QStringList uids;
    for (TXMLTag* bv : FTopic->Item_GetBrickVals(FTopic->Item_GetAllItems().first(), pos)) uids << bv->GetAttr("uid");
    return uids;
  }
  // Answers the duplicate dialog: topic entry, position button, copies, export.
  void AnswerDuplicate(int topicEntry, const char* pos, const QString& copies, bool exportIt = false) {
    // The handler runs later, when the command opens its dialog, so it holds copies of the
    // arguments. It stays in place until another one is set, and any other kind of dialog is
    // rejected.
    zvtest::PanelHost(*FPanel).Dialog = [=](QDialog& d) {
      auto* dup = dynamic_cast<TZvDialogDuplicateItem*>(&d);
      if (!dup) return int(QDialog::Rejected);
      // The topic comes first because choosing another one can disable a position button, as the
      // test with two topics shows.
      ChooseTopic(*dup, topicEntry);
      Ctl<QRadioButton>(*dup, pos)->setChecked(true);
      Ctl<QLineEdit>(*dup, "edtCopies")->setText(copies);
      if (exportIt) Ctl<QRadioButton>(*dup, "rbtExport")->setChecked(true);
      Ctl<QPushButton>(*dup, "btnOK")->click();
      return int(QDialog::Accepted);
    };
  }
  // The topic entry chosen in the duplicate dialog as a user does.
  static void ChooseTopic(TZvDialogDuplicateItem& dup, int entry) {
    auto* topics = Ctl<QComboBox>(dup, "cbxTopics");
    topics->setCurrentIndex(entry);
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the signal is sent by hand for the dialog to react.
    Q_EMIT topics->activated(entry);
  }

  TZvChromiumView FView;
  // Holds a reference to FView and so must be declared after it: members are built in this order
  // and destroyed in reverse.
  zvtest::ChromiumPreviewView FBridge{FView};
  // Counts the panel's requests to reload the preview; zero means that the command settled for
  // changing the page in place.
  int FReloads = 0;
  QString FTabScript;
};

// The four classes add nothing to the fixture; they group the tests by command in the test names.
class ParagraphDuplicateInBrowser : public ParagraphCommandsBrowser {};
class ParagraphDeleteInBrowser : public ParagraphCommandsBrowser {};
class ParagraphMoveInBrowser : public ParagraphCommandsBrowser {};
class ParagraphFoldInBrowser : public ParagraphCommandsBrowser {};

} // namespace

// ---- copies ----

TEST_F(ParagraphDuplicateInBrowser, QuickCopyRightAfterTheSource) {
  OpenPage({BrickXml("p1"), BrickXml("p2")});
  Bind("p1");
  // Without a sender the copy is made at once and no dialog answer is prepared; the tests that
  // pass the button go through the dialog.
  FPanel->ParagraphCommands().sbtDupBrickClick(nullptr);
  const QStringList stored = StoredOrder();
  // Must stop the test on failure, since the copy's uid is new and can only be read from its place
  // in the list.
  ASSERT_EQ(stored.size(), 3);
  const QString copy = stored.at(1);
  EXPECT_TRUE(WaitFor([&] { return BodyOrder() == "p1," + copy + ",p2"; })) << BodyOrder().toStdString();
  // The panel stays on the source and does not move to the copy.
  EXPECT_EQ(FPanel->Binding().BrickVal(), Para("p1"));
  EXPECT_EQ(FReloads, 0);
  EXPECT_EQ(Js("window.zvMark"), "1");
}

TEST_F(ParagraphDuplicateInBrowser, CopiesAtTheEndFollowTheLastBodyParagraphInOrder) {
  OpenPage({BrickXml("p1"), BrickXml("p2"), BrickXml("s1", kPanel), BrickXml("s2", kPanel)});
  Bind("p1");
  AnswerDuplicate(0, "rbtParagPos2", "3");
  FPanel->ParagraphCommands().sbtDupBrickClick(zvtest::Ctl<QToolButton>(*FPanel, "sbtDupBrick"));
  EXPECT_EQ(FTopic->GetDefaultParagPos(), "bottom");
  // Only position 0 is listed, so two paragraphs and three copies make five, and everything from
  // index 2 on is a copy.
  const QStringList stored = StoredOrder();
  ASSERT_EQ(stored.size(), 5);
  const QString copies = stored.mid(2).join(',');
  // After p2, the last body paragraph, not after the last side panel; first made first.
  EXPECT_TRUE(WaitFor([&] { return BodyOrder() == "p1,p2," + copies; })) << BodyOrder().toStdString();
  EXPECT_EQ(Js("$('#top-sb').children('.zv-para').map(function(){return this.id;}).get().join(',')"), "s1,s2");
  EXPECT_EQ(FReloads, 0);
}

TEST_F(ParagraphDuplicateInBrowser, CopiesToAnotherTopicLeaveThePageAlone) {
  // The second page has two items, to show which of them receives the copies, and the album is
  // there to be missing from the dialog's list.
  Open(QStringLiteral(
      R"(<topic type="page" uid="Page0001"><general><index>0</index><name>p</name></general>)"
      R"(<data><items><item uid="it1"><brickvals>%1</brickvals></item></items></data></topic>)"
      R"(<topic type="page" uid="Page0002"><general><index>1</index><name>other</name></general>)"
      R"(<data><items><item uid="o1"><brickvals>%2</brickvals></item><item uid="o2"><brickvals/></item></items></data></topic>)"
      R"(<topic type="album" uid="Alb00001"><general><index>2</index><name>pics</name></general><data><items/></data></topic>)")
           .arg(BrickXml("p1") + BrickXml("p2"), BrickXml("q1")));
  TZvTopic* other = FSite->TopicList()->Topic(1);
  Bind("p1");
  const QString before = BodyOrder();
  zvtest::PanelHost(*FPanel).Dialog = [&](QDialog& d) {
    auto* dup = dynamic_cast<TZvDialogDuplicateItem*>(&d);
    if (!dup) return int(QDialog::Rejected);
    // Only topics of the same type are offered.
    EXPECT_EQ(Ctl<QComboBox>(*dup, "cbxTopics")->count(), 2);
    EXPECT_EQ(Ctl<QComboBox>(*dup, "cbxTopics")->itemText(0), "The current topic");
    ChooseTopic(*dup, 1);
    // "After the current paragraph" means nothing in another topic.
    EXPECT_FALSE(Ctl<QRadioButton>(*dup, "rbtParagPos1")->isEnabled());
    EXPECT_TRUE(Ctl<QRadioButton>(*dup, "rbtParagPos2")->isChecked());
    Ctl<QLineEdit>(*dup, "edtCopies")->setText("2");
    Ctl<QPushButton>(*dup, "btnOK")->click();
    return int(QDialog::Accepted);
  };
  FPanel->ParagraphCommands().sbtDupBrickClick(zvtest::Ctl<QToolButton>(*FPanel, "sbtDupBrick"));
  TXMLTags items = other->Item_GetAllItems();
  // The first item held q1 and gets the two copies, which makes three; the second item stays
  // empty.
  EXPECT_EQ(other->Item_GetBrickVals(items.at(0), -1).size(), 3);
  EXPECT_EQ(other->Item_GetBrickVals(items.at(1), -1).size(), 0);
  // The other topic has to be marked as modified, which is stored as -1; the default of 0 makes a
  // missing mark fail.
  EXPECT_EQ(other->XMLData()->ReadInteger("general.modified_tag", 0), -1);
  EXPECT_EQ(StoredOrder(), QStringList({"p1", "p2"}));
  EXPECT_EQ(BodyOrder(), before);
  EXPECT_EQ(FReloads, 0);
}

TEST_F(ParagraphDuplicateInBrowser, CopyCountsAndCancel) {
  OpenPage({BrickXml("p1")});
  Bind("p1");
  // Starts from a value that none of the answers below would store, so any write to the position
  // shows.
  FTopic->SetDefaultParagPos("top");
  // Cancel: nothing, not even the position.
  zvtest::PanelHost(*FPanel).Dialog = [](QDialog&) {
    return int(QDialog::Rejected);
  };
  FPanel->ParagraphCommands().sbtDupBrickClick(zvtest::Ctl<QToolButton>(*FPanel, "sbtDupBrick"));
  EXPECT_EQ(StoredOrder().size(), 1);
  EXPECT_EQ(FTopic->GetDefaultParagPos(), "top");
  // Zero and negative counts make nothing, text that is no number counts as one copy, and large
  // counts are capped at 100. Confirming stores the position even when no copy is made.
  const struct {
    const char* text;
    int made;
  } cases[] = {{"0", 0}, {"x", 1}, {"-4", 0}, {"250", 100}};
  for (const auto& c : cases) {
    // Copies of earlier cases stay in the topic, so each case is measured by its difference: after
    // "x" there are two paragraphs, and "250" brings them to 102.
    const int before = int(StoredOrder().size());
    AnswerDuplicate(0, "rbtParagPos1", c.text);
    FPanel->ParagraphCommands().sbtDupBrickClick(zvtest::Ctl<QToolButton>(*FPanel, "sbtDupBrick"));
    EXPECT_EQ(int(StoredOrder().size()) - before, c.made) << c.text;
    EXPECT_EQ(FTopic->GetDefaultParagPos(), "insert") << c.text;
  }
}

TEST_F(ParagraphDuplicateInBrowser, ExportedFileIsAZipThatImportsBackEqual) {
  // The text is escaped so that its bold tags are stored as characters of the text and not as
  // child elements; the comparison after the import covers that too.
  OpenPage({BrickXml("p1", "<text>Some &lt;b&gt;text&lt;/b&gt;</text>"), BrickXml("p2")});
  Bind("p1");
  FTopic->SetDefaultParagPos("top");
  const QString file = PathOf("out/para.zvp");
  QDir().mkpath(PathOf("out"));
  QString proposed, filter;
  // Stands in for the save dialog, returning a fixed path and keeping the proposed name and filter
  // for the checks below.
  FPanel->ParagraphCommands().SetSaveFileChooser([&](const QString&, const QString& name, const QString& f) {
    proposed = name;
    filter = f;
    return file;
  });
  // One copy is entered as well, yet with export chosen the topic must keep its two paragraphs.
  AnswerDuplicate(0, "rbtParagPos2", "1", true);
  FPanel->ParagraphCommands().sbtDupBrickClick(zvtest::Ctl<QToolButton>(*FPanel, "sbtDupBrick"));
  // No anchor: the uid names the file. A pure export keeps the position.
  EXPECT_EQ(proposed, "p-p1.zvp");
  EXPECT_EQ(filter, "Zarvo paragraph files (*.zvp)");
  EXPECT_EQ(FTopic->GetDefaultParagPos(), "top");
  EXPECT_EQ(StoredOrder().size(), 2);
  ASSERT_TRUE(QFileInfo::exists(file));
  EXPECT_TRUE(HeadlessAppServices().Messages().contains("Export successfully completed."));
  QString tested;
  // unzip -t reads every entry and checks its checksum, so exit code 0 means more than that the
  // file exists.
  EXPECT_EQ(zvtest::RunTool("unzip", {"-t", file}, &tested), 0) << tested.toStdString();

  // The import goes into a new, empty paragraph, so an equal title and text can only come from the
  // file.
  TXMLTag* target = FTopic->Item_AddBrickVal(FTopic->Item_GetAllItems().first());
  ASSERT_TRUE(FTopic->BrickVal_Import(file, target, false, true, true));
  TXMLTag* source = Para("p1");
  EXPECT_EQ(target->ReadString("title"), source->ReadString("title"));
  EXPECT_EQ(target->ReadString("text"), source->ReadString("text"));

  // An existing file is replaced only after a Yes.
  HeadlessAppServices().QueueButton(mbNo);
  // Cutting the file to 10 bytes makes a rewrite visible: the size is still 10 after No and larger
  // after Yes.
  QFile::resize(file, 10);
  FPanel->ParagraphCommands().ExportBrickVal();
  EXPECT_EQ(QFileInfo(file).size(), 10);
  HeadlessAppServices().QueueButton(mbYes);
  FPanel->ParagraphCommands().ExportBrickVal();
  EXPECT_GT(QFileInfo(file).size(), 10);
}

// ---- deletion ----

TEST_F(ParagraphDeleteInBrowser, TheQuestionIsAskedInThePage) {
  OpenPage({BrickXml("p1"), BrickXml("p2")});
  Bind("p2");
  // Replaces the browser's own question with one that records the text and answers yes, so the
  // script runs on without a real dialog.
  Js("window.confirm=function(q){window.asked=q;return true;}");
  FPanel->ParagraphCommands().onQueryDelBrick();
  // After the yes the page sends the delete request with the paragraph's reference. Here appmsg
  // only records it, which is why both paragraphs are still stored.
  EXPECT_TRUE(WaitFor([&] { return Js("window.sent.join('|')") == "brick_del(" + BrickRef(*FSite, Para("p2")) + ")"; }));
  EXPECT_EQ(Js("window.asked"), "Delete the selected paragraph?");
  EXPECT_EQ(Js("$('.lve-selected-warn').length"), "0");
  // Nothing is deleted by the question itself.
  EXPECT_EQ(StoredOrder().size(), 2);
}

TEST_F(ParagraphDeleteInBrowser, LastSidePanelTakesTheSideBar) {
  OpenPage({BrickXml("p1"), BrickXml("s1", kPanel), BrickXml("s2", kPanel)});
  Bind("s1");
  FPanel->ParagraphCommands().sbtDelBrickClick(nullptr);
  EXPECT_TRUE(WaitFor([&] { return Js("$('#s1').length") == "0"; }));
  // One panel is left, so the side bar stays and the content column keeps its narrow class.
  EXPECT_EQ(Js("$('#top-sb').length"), "1");
  EXPECT_EQ(Js("$('#top-content').attr('class')"), "span9");
  // Bound to the next panel.
  EXPECT_EQ(FPanel->Binding().BrickVal(), Para("s2"));
  // No new Bind is needed, as the panel has moved on to s2. With that last one gone, the column
  // beside it widens from span9 to span12.
  FPanel->ParagraphCommands().sbtDelBrickClick(nullptr);
  EXPECT_TRUE(WaitFor([&] { return Js("$('#top-sb').length") == "0"; }));
  EXPECT_EQ(Js("$('#top-content').attr('class')"), "span12");
  EXPECT_EQ(FPanel->Binding().BrickVal(), nullptr);
  EXPECT_EQ(StoredOrder(-1), QStringList{"p1"});
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(Js("window.zvMark"), "1");
}

TEST_F(ParagraphDeleteInBrowser, ATabGoesAndTheNextOneShows) {
  OpenPage({BrickXml("p1"), BrickXml("t1", kTab), BrickXml("t2", kTab)});
  bool options = false;
  zvtest::PanelHost(*FPanel).TopicOptions = [&] {
    options = true;
  };
  // Confirms that the headers added by script are there before one of them is expected to
  // disappear.
  ASSERT_EQ(Js("$('.tabblock li').length"), "2");
  Bind("t1");
  FPanel->ParagraphCommands().sbtDelBrickClick(nullptr);
  EXPECT_TRUE(WaitFor([&] { return Js("$('#t1').length") == "0"; }));
  EXPECT_EQ(Js("$('.tabblock li').length"), "1");
  // The deleted tab was the active one, so both the remaining header and its pane must take over
  // the active class; with only one of them the tab would look selected but show nothing, or the
  // reverse.
  EXPECT_EQ(Js("$('.tabblock li').hasClass('active') && $('#t2').closest('.tab-pane').hasClass('active')"), "true");
  EXPECT_TRUE(options);
  // Inside a tab the panel binds to nothing.
  EXPECT_EQ(FPanel->Binding().BrickVal(), nullptr);
  Bind("t2");
  FPanel->ParagraphCommands().sbtDelBrickClick(nullptr);
  EXPECT_TRUE(WaitFor([&] { return Js("$('.tabblock').length") == "0"; }));
  EXPECT_EQ(Js("$('#p1').length"), "1");
  EXPECT_EQ(StoredOrder(), QStringList{"p1"});
}

TEST_F(ParagraphDeleteInBrowser, LastParagraphAsksBeforeTheTopicGoes) {
  // The side panel does not count: p1 is the only body paragraph, so deleting it raises the
  // question about the whole topic.
  OpenPage({BrickXml("p1"), BrickXml("s1", kPanel)});
  QStringList deleted;
  zvtest::PanelHost(*FPanel).TopicDeletion = [&](QObject*) {
    deleted << "topic";
  };
  zvtest::PanelHost(*FPanel).ItemDeletion = [&](QObject*) {
    deleted << "item";
  };
  Bind("p1");
  for (const int answer : {mbNo, mbYes}) {
    // Clearing comes before queuing, because it would drop the queued answer too, and it lets each
    // round expect exactly one message.
    HeadlessAppServices().Reset();
    HeadlessAppServices().QueueButton(answer);
    FPanel->ParagraphCommands().sbtDelBrickClick(nullptr);
    ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
    EXPECT_TRUE(HeadlessAppServices().Messages().first().endsWith("Delete your topic \"p\"?"));
  }
  // Only the Yes reaches the host, and as a topic deletion, not an item deletion. The panel itself
  // removes nothing, so both paragraphs are still stored.
  EXPECT_EQ(deleted, QStringList{"topic"});
  EXPECT_EQ(StoredOrder(-1), QStringList({"p1", "s1"}));
  EXPECT_EQ(Js("$('#p1').length"), "1");
}

TEST_F(ParagraphDeleteInBrowser, FirstCatalogParagraphGoesOnlyWithCtrlShift) {
  Open(QStringLiteral(R"(<topic type="catalogue" uid="Cat00001"><general><index>0</index><name>shop</name></general>)"
                      R"(<data><items><item uid="i1"><brickvals>%1</brickvals></item><item uid="i2"><brickvals>%2</brickvals></item></items></data></topic>)")
           .arg(BrickXml("c1") + BrickXml("c2") + BrickXml("c3"), BrickXml("d1")));
  QStringList deleted;
  zvtest::PanelHost(*FPanel).ItemDeletion = [&](QObject*) {
    deleted << "item";
  };
  Bind("c1");
  HeadlessAppServices().QueueButton(mbNo);
  FPanel->ParagraphCommands().sbtDelBrickClick(nullptr);
  // value(0) gives an empty string when there is no message, so the check fails cleanly where
  // first() would be undefined.
  EXPECT_TRUE(HeadlessAppServices().Messages().value(0).startsWith(
      "The first paragraph of an item can not be deleted without deleting the item itself."));
  EXPECT_EQ(StoredOrder(), QStringList({"c1", "c2", "c3"}));
  EXPECT_TRUE(deleted.isEmpty());

  // With both keys held the first paragraph goes without its item, and no answer is queued because
  // no question is expected.
  HeadlessAppServices().SetModifiers(Qt::ControlModifier | Qt::ShiftModifier);
  FPanel->ParagraphCommands().sbtDelBrickClick(nullptr);
  EXPECT_EQ(StoredOrder(), QStringList({"c2", "c3"}));
  EXPECT_TRUE(WaitFor([&] { return Js("$('#c1').length") == "0"; }));
  // A catalogue binds the item's first paragraph.
  EXPECT_EQ(FPanel->Binding().BrickVal(), Para("c2"));
}

// ---- moves ----

TEST_F(ParagraphMoveInBrowser, DownPastARunOfTabsReloads) {
  OpenPage({BrickXml("p1"), BrickXml("t1", kTab), BrickXml("t2", kTab), BrickXml("t3", kTab), BrickXml("p2")});
  Bind("p1");
  // Opening the site may leave the flag set, so it is cleared for the later check to speak of the
  // move alone.
  FSite->SetModified(false);
  // The run counts as one step: p1 passes t1, t2 and t3 together and lands before p2. The move
  // asks for a reload instead of shifting the paragraph in the page.
  FPanel->ParagraphCommands().sbtMoveBrickDownClick();
  EXPECT_EQ(StoredOrder(), QStringList({"t1", "t2", "t3", "p1", "p2"}));
  EXPECT_EQ(FReloads, 1);
  EXPECT_TRUE(FSite->GetModified());
  // And back up past the run.
  FPanel->ParagraphCommands().sbtMoveBrickUpClick();
  EXPECT_EQ(StoredOrder(), QStringList({"p1", "t1", "t2", "t3", "p2"}));
  EXPECT_EQ(FReloads, 2);
  // Out of a run through its edge: nothing.
  Bind("t3");
  FPanel->ParagraphCommands().sbtMoveBrickDownClick();
  EXPECT_EQ(StoredOrder(), QStringList({"p1", "t1", "t2", "t3", "p2"}));
  EXPECT_EQ(FReloads, 2);
}

TEST_F(ParagraphMoveInBrowser, InPlaceAndAtTheEnds) {
  OpenPage({BrickXml("p1"), BrickXml("p2", "<design><bkg><aside><position>left</position></aside></bkg></design>"), BrickXml("p3"),
            BrickXml("s1", kPanel)});
  // The aside paragraph sits in its container, as the page renders it.
  Js("if(!$('#p2_container').length)$('#p2').wrap('<div id=\"p2_container\"></div>')");
  Bind("p3");
  // p3 has to land before the container of p2, not inside it, and p2 has to stay in its container.
  FPanel->ParagraphCommands().sbtMoveBrickUpClick();
  EXPECT_EQ(StoredOrder(), QStringList({"p1", "p3", "p2"}));
  EXPECT_TRUE(WaitFor([&] { return BodyOrder() == "p1,p3,p2"; })) << BodyOrder().toStdString();
  EXPECT_EQ(Js("$('#p2').closest('#p2_container').length"), "1");
  EXPECT_EQ(FReloads, 0);

  // The stored order is now p1, p3, p2, s1. p1 has nothing above it, p2 is the last body paragraph
  // although s1 is stored after it, and s1 is the only panel. The first pair is spelled out
  // because bare braces give the loop no type to deduce.
  for (const auto& [uid, down] : {std::pair<const char*, bool>{"p1", false}, {"p2", true}, {"s1", true}, {"s1", false}}) {
    FSite->SetModified(false);
    Bind(uid);
    down ? FPanel->ParagraphCommands().sbtMoveBrickDownClick() : FPanel->ParagraphCommands().sbtMoveBrickUpClick();
    // A move that finds no neighbour must not mark the site as modified, or the user would be
    // asked to save nothing.
    EXPECT_FALSE(FSite->GetModified()) << uid;
  }
  EXPECT_EQ(StoredOrder(-1), QStringList({"p1", "p3", "p2", "s1"}));
  EXPECT_EQ(BodyOrder(), "p1,p3,p2");
}

TEST_F(ParagraphMoveInBrowser, FirstCatalogParagraphStays) {
  Open(QStringLiteral(R"(<topic type="catalogue" uid="Cat00001"><general><index>0</index><name>shop</name></general>)"
                      R"(<data><items><item uid="i1"><brickvals>%1</brickvals></item></items></data></topic>)")
           .arg(BrickXml("c1") + BrickXml("c2") + BrickXml("c3")));
  const QString refusal = "The first paragraph of a catalog can not be moved or deleted.";
  Bind("c1");
  FPanel->ParagraphCommands().sbtMoveBrickDownClick();
  Bind("c2");
  // Moving c2 up would push c1 out of first place, so it is refused just like moving c1 itself.
  FPanel->ParagraphCommands().sbtMoveBrickUpClick();
  EXPECT_EQ(HeadlessAppServices().Messages(), QStringList({refusal, refusal}));
  EXPECT_EQ(StoredOrder(), QStringList({"c1", "c2", "c3"}));
  // c2 is still bound, and going down leaves the first place alone, so this move is allowed.
  FPanel->ParagraphCommands().sbtMoveBrickDownClick();
  EXPECT_EQ(StoredOrder(), QStringList({"c1", "c3", "c2"}));
}

// ---- folding ----

TEST_F(ParagraphFoldInBrowser, TheIconMarksTheTitleOnlyWhenThereIsOne) {
  // The icon setting holds two marks separated by a space; the title shows "-" once folding is
  // switched on and "+" after a click. An empty setting must leave the title without any mark.
  for (const QString& icon : {QString(), QStringLiteral("+ -")}) {
    SCOPED_TRACE(icon.toStdString());
    Open(QStringLiteral(R"(<topic type="page" uid="Page0001"><general><index>0</index><name>p</name><toggleparags>1</toggleparags></general>)"
                        R"(<data><items><item uid="it1"><brickvals>%1</brickvals></item></items></data></topic>)")
             .arg(BrickXml("p1", "<text>Body</text><toggletitle>0</toggletitle>")));
    dynamic_cast<TZvTheme*>(FSite->NewTheme())->SetAccordeonIcon(icon);
    Bind("p1");
    EXPECT_FALSE(zvtest::Ctl<QToolButton>(*FPanel, "sbtToggleParag")->isHidden());
    EXPECT_TRUE(zvtest::Ctl<QToolButton>(*FPanel, "sbtToggleParagOff")->isHidden());
    FPanel->ParagraphCommands().sbtToggleParagClick();
    EXPECT_TRUE(FTopic->BrickVal_IsToggleTitle(Para("p1")));
    EXPECT_TRUE(zvtest::Ctl<QToolButton>(*FPanel, "sbtToggleParag")->isHidden());
    EXPECT_FALSE(zvtest::Ctl<QToolButton>(*FPanel, "sbtToggleParagOff")->isHidden());
    // The pointer cursor shows that the folding script has reached the title; the checks and the
    // click below depend on that.
    ASSERT_TRUE(WaitFor([&] { return Js("$('#p1 h2.zvtt').css('cursor')") == "pointer"; }));
    const QString mark = "$('#p1 h2.zvtt').attr('data-before')";
    // String() turns a missing attribute into the text "undefined", so its absence can be compared
    // like any other result.
    EXPECT_EQ(Js("String(" + mark + ")"), icon.isEmpty() ? "undefined" : "-");
    Js("$('#p1 h2.zvtt').click()");
    EXPECT_EQ(Js("String(" + mark + ")"), icon.isEmpty() ? "undefined" : "+");
    // The same command switches folding off again when it is already on.
    FPanel->ParagraphCommands().sbtToggleParagClick();
    EXPECT_FALSE(FTopic->BrickVal_IsToggleTitle(Para("p1")));
    // The next round opens a new site, so this one is taken down in order: the panel first, as it
    // is bound to a topic of the site, then the theme's link to the view while the theme still
    // exists, then the current site pointer, and the site itself last.
    FPanel.reset();
    dynamic_cast<TZvTheme*>(FSite->NewTheme())->BindView(nullptr);
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
  }
}

} // namespace test_ParagraphCommandsBrowser
