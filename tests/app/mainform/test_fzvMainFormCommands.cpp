// The main window's commands: the code editors' menu, the clipboard forward, the news feed on
// a loopback stub, help and support, the licence printed to PDF and the colour scheme.
#include <gtest/gtest.h>

#include <QtCore/QMimeData>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QFontDatabase>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>


#include "uzvQsci.h"
#include "zvStalledWait.h"
#include "fzvDialogSupport.h"
#include "sDVGettext.h"
#include "uzvCodeEditor.h"
#include "uzvDirectories.h"
#include "uzvServiceLinks.h"
#include "zvMainFormHarness.h"
#include "zvMakerStub.h"

namespace test_fzvMainFormCommands {

namespace {

// Besides the harness's window, these tests change the interface language and the dark-mode probe,
// which are global, so the fixture sets both back for the tests that follow.
class CommandsTest : public zvtest::MainFormHarness {
protected:
  // The colour-scheme test's probe captures a local variable of that test by reference. It is
  // removed here, ahead of the harness's own teardown, because a later call would read a variable
  // that is gone.
  void TearDown() override {
    UseUILanguage("en");
    SetSystemDarkModeProbe(nullptr);
    MainFormHarness::TearDown();
  }
  // Lists the enabled items of the editors' menu in menu order, without the separators. Comparing
  // the whole list catches an item wrongly enabled as well as one wrongly disabled.
  QStringList Enabled() {
    QStringList names;
    for (QAction* a : Form().popSynEdit->actions())
      if (!a->isSeparator() && a->isEnabled()) names << a->objectName();
    return names;
  }
};

TEST_F(CommandsTest, TheCodeEditorReplacesTheMemoAndItsMenuFollowsTheEditor) {
  TZvMainForm& w = Form();
  QWidget host;
  auto* layout = new QVBoxLayout(&host);
  auto* memo = new QPlainTextEdit(&host);
  memo->setObjectName("mmoCode");
  layout->addWidget(memo);
  // The memo is hidden and not deleted, and the editor takes over its place: the same parent and
  // index 0 of the layout.
  QsciScintilla* editor = w.replaceMemoBySynEdit(&host, memo);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(memo->isHidden());
  EXPECT_EQ(editor->parentWidget(), &host);
  EXPECT_EQ(layout->indexOf(editor), 0);
  // The editor uses the highlighter object that the window owns, so the fonts can be read below
  // from w.SynHTMLSyn.
  EXPECT_EQ(editor->lexer(), static_cast<QsciLexer*>(w.SynHTMLSyn));
  // The desktop's fixed-width font, whatever the installed fonts say of their own pitch: the editor's
  // default and the font the highlighter draws each kind of text in.
  const QString fixedFamily = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
  EXPECT_EQ(editor->font().family(), fixedFamily);
  for (int style : {QsciLexerHTML::Default, QsciLexerHTML::Tag, QsciLexerHTML::HTMLComment})
    EXPECT_EQ(w.SynHTMLSyn->font(style).family(), fixedFamily) << style;

  QStringList items;
  // Separators become "-", so the comparison covers the grouping of the items as well as their
  // order.
  for (QAction* a : w.popSynEdit->actions()) items << (a->isSeparator() ? QString("-") : a->objectName());
  EXPECT_EQ(items, (QStringList{"MNU_CANCEL", "-", "MNU_CUT", "MNU_COPY", "MNU_PASTE", "MNU_DELETE", "-", "MNU_SELECTALL"}));

  // One state of editor and clipboard, with the items that must be enabled when the menu opens on
  // it.
  struct Case {
    const char* text;
    bool select;
    const char* clipboard;  // nullptr: no text
    QStringList enabled;
  };
  // MNU_CANCEL is undo: it is enabled where text was inserted and disabled in the first row, where
  // there is nothing to take back. In the third row "<b>" is selected and the clipboard has no
  // text, so only Paste is missing from the list.
  const Case cases[] = {
      {"", false, nullptr, {"MNU_SELECTALL"}},
      {"<b>", false, nullptr, {"MNU_CANCEL", "MNU_SELECTALL"}},
      {"<b>", true, nullptr, {"MNU_CANCEL", "MNU_CUT", "MNU_COPY", "MNU_DELETE", "MNU_SELECTALL"}},
      {"<b>", false, "x", {"MNU_CANCEL", "MNU_PASTE", "MNU_SELECTALL"}},
  };
  for (const Case& c : cases) {
    editor->setText("");
    // Clearing the text and the previous row leave undo steps behind. Without this call the first
    // row would find MNU_CANCEL enabled.
    editor->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    if (*c.text) editor->insert(c.text);
    if (c.select) editor->selectAll(true);
    // The clipboard outlives a row, so it is set in both branches: a row without text gets an
    // empty QMimeData, which the clipboard then owns, and cannot see what an earlier row left
    // there.
    if (c.clipboard) QApplication::clipboard()->setText(c.clipboard);
    else QApplication::clipboard()->setMimeData(new QMimeData);
    // The enabled states are worked out when the menu opens, so text, selection and clipboard must
    // be in place before this call.
    w.popSynEditPopup(editor);
    EXPECT_EQ(Enabled(), c.enabled) << c.text << c.select;
  }
  // The items run on the editor the menu was opened on.
  editor->setText("abc");
  w.popSynEditPopup(editor);
  // A click passes only the item's name. The order matters: Delete needs the selection made here,
  // and undo then brings "abc" back.
  w.popSynMemoClick("MNU_SELECTALL");
  EXPECT_EQ(editor->selectedText(), "abc");
  w.popSynMemoClick("MNU_DELETE");
  EXPECT_EQ(editor->text(), "");
  w.popSynMemoClick("MNU_CANCEL");
  EXPECT_EQ(editor->text(), "abc");
}

TEST_F(CommandsTest, FeedIdsComeFromTheFirstItemsGuid) {
  struct Case {
    const char* feed;
    const char* id;
  };
  // In the first row the channel's own guid 0 is outside an item and is passed over, "  42 \r\n"
  // is trimmed to "42", and the second item's 41 is not used. The other rows have no complete guid
  // inside an item and give an empty id, not an error.
  const Case cases[] = {
      {"<rss><channel><guid>0</guid><item><title>t</title><guid isPermaLink=\"false\">  42 \r\n</guid></item>"
       "<item><guid>41</guid></item></channel></rss>",
       "42"},
      {"<rss><channel><item><title>t</title></item></channel></rss>", ""},
      {"<rss><item><guid>7", ""},
      {"<guid>9</guid>", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TZvMainForm::FirstFeedItemID(c.feed), c.id) << c.feed;
}

TEST_F(CommandsTest, NewsAreReadFromTheFeedOfTheInterfaceLanguage) {
  zvtest::MakerStub stub(PathOf("www"));
  ASSERT_TRUE(stub.Running());
  // From here on the window's feed requests reach the stub, whose request list shows which address
  // was asked for.
  stub.UseAsMaker();
  stub.Serve("/en/blog/rss.xml", "<rss><channel><item><guid isPermaLink=\"false\"> 42 </guid></item></channel></rss>");
  stub.Serve("/de/blog/rss.xml", "<rss><channel><item><guid>de-7</guid></item></channel></rss>");
  TZvMainForm& w = Form();
  // For Dutch the English feed is read, while German, further down, has a feed of its own.
  UseUILanguage("nl");
  EXPECT_EQ(w.GetLatestBlogPostID(), "42");
  EXPECT_EQ(stub.Requests().last(), "GET /en/blog/rss.xml");
  UseUILanguage("de");
  EXPECT_EQ(w.GetLatestBlogPostID(), "de-7");
  EXPECT_EQ(stub.Requests().last(), "GET /de/blog/rss.xml");
  UseUILanguage("en");
  SettingsIni().WriteInteger("Updates", "BlogPostCount", 3);
  EXPECT_TRUE(w.GetUnreadBlogNews());
  // Marking the news as viewed fetches the id again and stores it, and puts the count of 3 back to
  // 0. Both settings are checked, as the answer about unread news may depend on either.
  w.SetBlogNewsAsViewed();
  EXPECT_EQ(SettingsIni().ReadString("General", "BlogLatestPostViewed", ""), "42");
  EXPECT_EQ(SettingsIni().ReadInteger("Updates", "BlogPostCount", -1), 0);
  EXPECT_FALSE(w.GetUnreadBlogNews());
  // A feed key of the links file wins.
  WriteFile("user/dovran14.ini", "[General]\r\nlocal=1\r\nBlogRSSEN=" + stub.Url("/feed.xml").toUtf8() + "\r\n");
  // This feed has no rss or channel element around its item, and the id is found all the same.
  stub.Serve("/feed.xml", "<item><guid>x</guid></item>");
  EXPECT_EQ(w.GetLatestBlogPostID(), "x");
  // Without the Internet nothing is fetched and nothing is unread.
  SettingsIni().WriteString("General", "InternetCheckHost", QStringLiteral("127.0.0.1:%1").arg(zvtest::FreePort()));
  // The check host now names a free loopback port, while the stub itself goes on serving. An
  // unchanged request count at the end therefore shows that the three calls stopped at the check
  // and did not merely fail to fetch.
  const int before = stub.Requests().size();
  EXPECT_EQ(w.GetLatestBlogPostID(), "");
  EXPECT_FALSE(w.GetUnreadBlogNews());
  // Without a connection the latest id is empty. It must not replace the stored "42", or the mark
  // of what was viewed would be lost.
  w.SetBlogNewsAsViewed();
  EXPECT_EQ(SettingsIni().ReadString("General", "BlogLatestPostViewed", ""), "42");
  EXPECT_EQ(stub.Requests().size(), before);
}

TEST_F(CommandsTest, HelpSupportAndTheMakersPages) {
  TZvMainForm& w = Form();
  SettingsIni().WriteString("General", "MakerHomePage", "https://maker.example/");
  // A disabled button ignores click(), so the button is enabled whatever the state of the window.
  w.pnlToolbar->btnSupport->setEnabled(true);
  w.pnlToolbar->btnSupport->click();
  // The harness notes the request instead of opening the wizard. The 5 is the issue type that
  // HelpAndSupportOpensTheWizard finds selected in the real dialog.
  EXPECT_EQ(Opened.last(), "support 5 [] ");
  // F1: the frame's help page, or link 6 when it gives none.
  w.GotoFrame(20, 0);
  w.FContextHelp();
  EXPECT_EQ(Opened.last(), GetOnlineURL(6));
  // An argument of 0 leads to the page of version 14, and any other number tried here to the page
  // of that number: 9 gives "version9".
  w.dvlNewFeaturesZarvoClick(0);
  EXPECT_EQ(Opened.last(), "https://maker.example/en/zarvo-version14-new-features.html");
  w.dvlNewFeaturesZarvoClick(9);
  EXPECT_EQ(Opened.last(), "https://maker.example/en/zarvo-version9-new-features.html");
  // With the interface in Italian, the help and blog links still lead to the English pages.
  UseUILanguage("it");
  w.DVLabel8Click();
  EXPECT_EQ(Opened.last(), "https://maker.example/en/onlinehelp.html");
  w.DVLabel6Click();
  EXPECT_EQ(Opened.last(), "https://maker.example/en/blog/");
  // The forum link without an active forum opens nothing.
  const int count = Opened.size();
  w.DVLabel1Click();
  EXPECT_EQ(Opened.size(), count);
  // This button leads to a frame of the window and not to the web, so the check reads the frame
  // calls and not Opened.
  w.btnGitClick();
  EXPECT_EQ(zvtest::FrameCalls().last(), "activate 20,7");

  // No browser shows the page of F1: the user is told, with the address, and Yes copies it.
  Starts = [](const QString&) { return false; };
  const qsizetype before = HeadlessAppServices().Messages().size();
  // A known text goes in first, so that the address found there afterwards can only have come from
  // the Yes.
  QGuiApplication::clipboard()->setText("before");
  // The answer has to be queued before the call, because the question is asked and answered while
  // FContextHelp runs.
  HeadlessAppServices().QueueButton(mbYes);
  w.FContextHelp();
  const QStringList shown = HeadlessAppServices().Messages().mid(before);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown.first().startsWith("No web browser could open the page:")) << shown.first().toStdString();
  EXPECT_TRUE(shown.first().contains(GetOnlineURL(6)));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), GetOnlineURL(6));
}

// The "latest updates" link asks the maker's server whether this version's page is there, off
// the window's thread: against a server that never answers, the window's timers run, a
// progress window comes, and its Stop ends the wait without opening anything. A server that
// answers picks the page.
TEST_F(CommandsTest, TheLatestUpdatesProbeLeavesTheWindowRunningAndStopEndsIt) {
  TZvMainForm& w = Form();
  zvtest::StalledServer stalled;
  ASSERT_TRUE(stalled.Listening());
  SettingsIni().WriteString("General", "MakerHomePage", stalled.Url("/"));
  Opened.clear();
  {
    // The call below returns only when the wait is over, so the watch is set up first and does its
    // work from inside that wait: it presses Stop and counts the timer ticks.
    zvtest::WaitWatch watch(nullptr, true);
    w.dvlLastestUpdatesZarvoClick();
    EXPECT_TRUE(watch.StopPressed());
    EXPECT_LT(watch.Elapsed(), 10000) << "Stop ends the wait before the request's time-out";
    EXPECT_TRUE(watch.TimersRan()) << watch.Ticks() << " ticks in " << watch.Elapsed() << " ms, longest gap "
                                   << watch.LongestGap() << " ms";
  }
  EXPECT_TRUE(Opened.isEmpty()) << Opened.join('|').toStdString();

  // A server that answers: this version's page when it is there, the general page otherwise.
  if (!zvtest::HaveTool("php")) ZV_PEER_MISSING() << "php is needed";
  WriteFile("www/en/zarvo-v14-updates.html", "<p>news</p>");
  zvtest::TPhpServer server;
  ASSERT_TRUE(server.Start(PathOf("www"), PhpServerOptions()));
  SettingsIni().WriteString("General", "MakerHomePage", server.Url("/"));
  w.dvlLastestUpdatesZarvoClick();
  ASSERT_FALSE(Opened.isEmpty());
  EXPECT_TRUE(Opened.last().endsWith("/en/zarvo-v14-updates.html")) << Opened.last().toStdString();
  // The page goes while the server keeps running, so the same click now gets an answer that the
  // page is missing, and falls back to the general page.
  QFile::remove(PathOf("www/en/zarvo-v14-updates.html"));
  w.dvlLastestUpdatesZarvoClick();
  EXPECT_TRUE(Opened.last().endsWith("/en/zarvo-updates.html")) << Opened.last().toStdString();
}

TEST_F(CommandsTest, HelpAndSupportOpensTheWizard) {
  // The window as the program makes it, without the harness's stand-ins.
  FForm = std::make_unique<TZvMainForm>();
  // -1 is no valid choice, so the check for 5 also fails when the hook never runs.
  int issue = -1;
  bool onSearchPage = false;
  // The click on Support returns only after the dialog has closed, so the dialog is examined from
  // within. The hook gets it on creation, which may be too early to see the chosen page; the zero
  // timer waits for the event loop, reads both values and closes the dialog.
  TZvDialogSupport::CreatedHook() = [&](TZvDialogSupport* d) {
    QTimer::singleShot(0, d, [d, &issue, &onSearchPage] {
      issue = d->cbxIssueType->currentIndex();
      onSearchPage = d->pgcSupport->currentWidget() == d->tabSearchEngine;
      d->reject();
    });
  };
  FForm->pnlToolbar->btnSupport->setEnabled(true);
  FForm->pnlToolbar->btnSupport->click();
  // The hook is global and captures local variables by reference, so it must not outlast this
  // test.
  TZvDialogSupport::CreatedHook() = nullptr;
  EXPECT_EQ(issue, 5);
  EXPECT_TRUE(onSearchPage);
}

TEST_F(CommandsTest, TheLicenceIsPrintedLineByLine) {
  zvtest::NeedPeer("pdftotext");
  TZvMainForm& w = Form();
  QStringList lines;
  // The numbers make each line unique, so a line lost, doubled or moved at a page break shows up
  // in the comparison.
  for (int i = 1; i <= 90; ++i) lines << QStringLiteral("Licence line %1").arg(i);
  w.mmoEULA->setPlainText(lines.join('\n'));
  const QString pdf = PathOf("eula.pdf");
  // Directs the output to a PDF file, so that no printer is needed and the text can be read back.
  w.FSetupPrinter = [&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
  };
  w.btnPrintClick();
  QString text;
  ASSERT_EQ(zvtest::RunTool("pdftotext", {"-layout", pdf, "-"}, &text), 0) << text.toStdString();
  QStringList printed;
  // pdftotext ends a page with a form feed, which lands in front of the next page's first line.
  // Such a line loses that one character before it is compared, and blank lines are dropped.
  for (const QString& l : text.split('\n'))
    if (!l.trimmed().isEmpty() && !l.startsWith(u'\f')) printed << l.trimmed();
    else if (l.startsWith(u'\f') && !l.mid(1).trimmed().isEmpty()) printed << l.mid(1).trimmed();
  EXPECT_EQ(printed, lines);
  EXPECT_TRUE(text.contains(u'\f')) << "90 lines take more than one page";
}

TEST_F(CommandsTest, TheColourSchemeFollowsTheDesktopOnlyInAutomaticMode) {
  TZvMainForm& w = Form();
  bool systemDark = false;
  // The probe reads the variable at each call, so the test switches the desktop's scheme by
  // assigning to it.
  SetSystemDarkModeProbe([&] { return systemDark; });
  SetAppColorScheme("dark");
  ASSERT_TRUE(IsDarkMode());
  systemDark = false;
  w.WMSettingChange();
  EXPECT_TRUE(IsDarkMode());
  // Choosing "auto" takes over the desktop's state at once: the probe says light, and dark mode
  // ends without a call of WMSettingChange.
  SetAppColorScheme("auto");
  EXPECT_FALSE(IsDarkMode());
  systemDark = true;
  w.WMSettingChange();
  EXPECT_TRUE(IsDarkMode());
  // Lightness runs from 0 to 255, so 128 tells a dark window from a light one. The palette is
  // checked too, since IsDarkMode() alone would not show that the colours changed.
  EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 128);
  systemDark = false;
  w.WMSettingChange();
  EXPECT_GT(QApplication::palette().color(QPalette::Window).lightness(), 128);
}

TEST_F(CommandsTest, DebugPageTools) {
  int count = -1;
  // The fixed fonts come first and the families of the JSON text after them, each as a line such
  // as "*'Abel',cursive". Other fields, like "x", are ignored, and count receives the number of
  // families, here 2.
  const QString list = TZvMainForm::WebFontListText(
      "{\"items\": [{\"family\": \"ABeeZee\", \"x\": 1}, {\"family\": \"Abel\"}]}", count);
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(list.startsWith(" \r\n'Arial','Helvetica',sans-serif\r\n"));
  EXPECT_TRUE(list.endsWith("'Wingdings','Zapf Dingbats',sans-serif\r\n*'ABeeZee',cursive\r\n*'Abel',cursive\r\n"));
  // An empty answer still writes the count, so the 2 from before does not remain.
  TZvMainForm::WebFontListText("", count);
  EXPECT_EQ(count, 0);

  TZvMainForm& w = Form();
  SettingsIni().WriteString("SME_Question1", "Answer", "6");
  SettingsIni().WriteString("Keep", "Value", "1");
  // The reset removes the question's section and must leave other settings alone, which the "Keep"
  // section shows.
  w.btnResetSMEDataClick();
  EXPECT_FALSE(SettingsIni().ReadSections().contains("SME_Question1", Qt::CaseInsensitive));
  EXPECT_EQ(SettingsIni().ReadString("Keep", "Value", ""), "1");
  QStringList shown;
  // The message is collected here instead of being shown, so the click returns without anybody
  // answering a window.
  w.FShowMessage = [&](const QString& t) { shown << t; };
  w.btnTestWineClick();
  EXPECT_EQ(shown, QStringList{"Wine not detected"});
}

} // namespace

} // namespace test_fzvMainFormCommands
