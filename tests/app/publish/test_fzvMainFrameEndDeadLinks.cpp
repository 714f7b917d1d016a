// The optimizer's dead-link page and advice page of the publish frame.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "uzvExternalLinks.h"
#include "uzvMediaLib.h"
#include "uzvSiteServices.h"
#include "uzvStepToolbar.h"
#include "uzvTopic.h"
#include "zvLinkServer.h"
#include "zvPublicationFixture.h"
#include "zvFrameControls.h"

namespace test_fzvMainFrameEndDeadLinks {

namespace {

// Three topics with good meta data: Home (t0), News (t1), Contact (t2).
QString Topics() {
  // The first arg() call fills each %1 with the index and the second fills %2 with the name, so i
  // = 1 gives uid t1, file name p1 and name News. The title has 20 characters, inside the 10 to 70
  // that the advice page recommends, so these topics cause no title warning.
  QString topics;
  const char* const names[] = {"Home", "News", "Contact"};
  for (int i = 0; i < 3; ++i)
    topics += QStringLiteral("<topic uid=\"t%1\" type=\"page\"><general><name>%2</name><htmlfilename>p%1</htmlfilename>"
                             "<meta><title>A title of twenty ch</title><description>About.</description></meta>"
                             "</general></topic>")
                  .arg(i)
                  .arg(QString::fromLatin1(names[i]));
  return topics;
}

// The publish frame on a site of three topics, with a recording frame in place of the topics
// step, on the optimizer page.
class OptimizerPagesFixture : public zvtest::PublicationFixture {
protected:
  // The base fixture is set up first, then the topics step is registered with a harness frame.
  // Opening a topic therefore leaves a line in FrameCalls() that the tests can compare, and no
  // real topic editor is needed.
  void SetUp() override {
    PublicationFixture::SetUp();
    RegisterWorkFrameClass("TZvMainFrameTopics",
                           [](QWidget* owner) -> TZvCustomMainForm* { return new zvtest::HarnessFrame(owner); });
  }
  // The connection overrides outlive a single request, so they are emptied here. Otherwise the
  // redirect set by one test would still apply to the next test in the same process.
  void TearDown() override {
    SetHttpConnectTo({});
    PublicationFixture::TearDown();
  }
  // The site, on two more languages (German and French) when multilingual.
  TZvMainFrameEnd* Open(bool multilingual, const QString& extra = QString()) {
    // Extra topics are appended after the three standard ones, so the first extra one has index 3.
    // The index matters: a topic opens as page 60 plus its index of step 40, for example t2 as
    // "activate 40,62".
    OpenSite(QStringLiteral("Provider"), Topics() + extra);
    if (multilingual) {
      // The languages are written straight into the settings, so the combo of the main window has
      // to be refilled with FillLangList() before a test can read or change the selection.
      Site().SettingsArea("site.multilingual")->WriteBool("enabled", true);
      Site().XMLData()->FindTag("site.multilingual.languages.de", true);
      Site().XMLData()->FindTag("site.multilingual.languages.fr", true);
      Form().FillLangList();
    }
    // Preparing the site may have marked it as changed. Clearing the flag lets a test attribute a
    // later change to the action it performs.
    Site().SetModified(false);
    TZvMainFrameEnd* f = Frame();
    // Addresses that the page would hand to the browser are collected in FOpened instead.
    // Returning true reports success to the frame. The lambda keeps the fixture pointer, which
    // stays valid for the whole test body.
    f->SetShellOpen([this](const QString& address) {
      FOpened << address;
      return true;
    });
    // Page 4 of step 50 is the optimizer. The recorded calls are cleared after the move, so a test
    // starts with an empty list.
    Form().GotoFrame(50, 4);
    zvtest::FrameCalls().clear();
    return f;
  }
  // The language selected in the main window's site-language combo.
  QString SelectedLanguage() {
    // The code of the language is what follows the last '=' of the combo's text, so an entry
    // ending in "=de" gives "de". Without a '=' lastIndexOf() returns -1, and mid(0) yields the
    // whole text.
    const QString item = Form().pnlToolbar->cbxLangs->currentText();
    return item.mid(item.lastIndexOf(u'=') + 1);
  }
  // A caption of an optimizer line (or one made for the test) with its code and hint.
  TDVLabel* Caption(int code, const QString& hint) {
    // The label has no parent, so Qt will not delete it. FCaptions takes ownership and keeps it
    // alive until the fixture is destroyed; callers must not delete the returned pointer.
    auto* l = new TDVLabel();
    l->setProperty("Tag", code);
    l->setProperty("Hint", hint);
    FCaptions.emplace_back(l);
    return l;
  }
  // Looks up a caption that the frame built itself, by the code in its "Tag" property. Returns
  // null when no line has the code, so callers assert the result before they use it.
  TDVLabel* ListCaption(int code) {
    for (TDVLabel* caption : Frame()->OptimLineCaptions())
      if (caption->property("Tag").toInt() == code) return caption;
    return nullptr;
  }
  std::vector<std::unique_ptr<TDVLabel>> FCaptions;
};

// ---- the dead-link page ----

class DeadLinksPageTest : public OptimizerPagesFixture {
protected:
  // One line of the list text.
  static QString Line(const QString& url, const QString& topic, const QString& text) {
    // The middle field is either "uid=Name", optionally followed by a language such as " [de]", or
    // a plain location such as "Site menu" that names no topic. The line break ends the entry, so
    // lines can simply be concatenated.
    return url + ZvExternalLinkSep + topic + ZvExternalLinkSep + text + QStringLiteral("\r\n");
  }
  // Starts the check and waits for its end.
  bool Check() {
    TZvMainFrameEnd* f = Frame();
    // The options are copied, changed and written back, so what a test has set before, such as the
    // site address, survives. The short timeouts keep a link that never answers from holding up
    // the test.
    TZvDeadLinkCheckOptions options = f->DeadLinkOptions();
    options.ConnectTimeoutMs = 2000;
    options.AnswerTimeoutMs = 1000;
    // Names under .invalid never resolve, so this one stands for a host that is not found. The
    // facebook name is reachable only in a test that redirects it with SetHttpConnectTo().
    options.Domains.Twitter = "twitter.invalid";
    options.Domains.Facebook = "facebook.test";
    // The links lead to the loopback server: a site on this computer asks them.
    if (options.SiteAddress.isEmpty()) options.SiteAddress = "http://127.0.0.1/";
    f->SetDeadLinkOptions(options);
    // The click returns while the check is still running. The expectations that follow rely on
    // this: during the run the buttons, publishing and the toolbar step are locked, so the user
    // cannot leave or start a second check.
    zvtest::Ctl<QPushButton>(*f, "btnStartDeadLinkCheck")->click();
    EXPECT_FALSE(zvtest::Ctl<QPushButton>(*f, "btnStartDeadLinkCheck")->isEnabled());
    EXPECT_FALSE(zvtest::Ctl<QPushButton>(*f, "btnOTDeadLinkBack")->isEnabled());
    EXPECT_FALSE(zvtest::Ctl<QToolButton>(*f, "dvlPublish")->isEnabled());
    EXPECT_FALSE(Form().pnlToolbar->pnlStep40->isEnabled());
    // The start button becoming enabled again marks the end of the check. The result is false when
    // that does not happen within the time limit, so callers assert it before they read the rows.
    return zvtest::WaitFor([f] { return zvtest::Ctl<QPushButton>(*f, "btnStartDeadLinkCheck")->isEnabled(); }, 60000);
  }
  // topLevelItem() returns null for an index outside the list, and State() dereferences the row
  // without a test. Callers have to use an index that was really listed.
  QTreeWidgetItem* Row(int i) { return zvtest::Ctl<QTreeWidget>(*Frame(), "lvwExternalLinks")->topLevelItem(i); }
  // The state is kept in the user data of the first column. The tests below expect 0 for a link
  // not checked, 1 for a good one, 2 for a dead one and 3 for an answer that is doubtful but not
  // counted as dead.
  int State(int i) { return Row(i)->data(0, Qt::UserRole).toInt(); }
  TXMLTag* General() { return Site().SettingsArea("site.general"); }
};

// The external topic is itself a link of the site, and its address is taken from the title field.
// It is the one link found, which is why the list has a single row and the status counts 1.
TEST_F(DeadLinksPageTest, TheLineOfTheListOpensThePageWithItsLinks) {
  TZvMainFrameEnd* f = Open(false, "<topic uid=\"ext1\" type=\"external\"><general><name>Elsewhere</name>"
                                   "<title>https://example.org/</title></general></topic>");
  TDVLabel* caption = ListCaption(12);
  ASSERT_NE(caption, nullptr);
  ASSERT_TRUE(caption->HyperLink());
  Q_EMIT caption->clicked();
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "pgcOTtests")->currentWidget(), zvtest::Ctl<QWidget>(*f, "tabOTDeadLinks"));
  ASSERT_EQ(zvtest::Ctl<QTreeWidget>(*f, "lvwExternalLinks")->topLevelItemCount(), 1);
  EXPECT_EQ(Row(0)->text(0), "Not verified yet");
  EXPECT_EQ(Row(0)->text(1), "https://example.org/");
  EXPECT_EQ(Row(0)->text(3), "Site menu");
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblDeadLinkCheckStatus")->text(), "1 links found on your website");
  EXPECT_EQ(zvtest::Ctl<QTreeWidget>(*f, "lvwExternalLinks")->headerItem()->text(0), "State");
  EXPECT_EQ(zvtest::Ctl<QTreeWidget>(*f, "lvwExternalLinks")->headerItem()->text(3), "Location");
  EXPECT_TRUE(
      zvtest::Ctl<TDVHtmlLabel>(*f, "htmlOptDeadLinkIntro")->Markup().contains("Last verification : Not verified yet"));

  // A menu link has no topic to open; the address opens in the browser.
  f->lvwExternalLinksDblClick(Row(0), 3);
  // The column decides what a double-click does: the state column opens nothing, the address
  // column opens the address, and the location column opens the topic, which a menu link lacks.
  f->lvwExternalLinksDblClick(Row(0), 0);
  EXPECT_TRUE(zvtest::FrameCalls().isEmpty());
  EXPECT_TRUE(FOpened.isEmpty());
  f->lvwExternalLinksDblClick(Row(0), 1);
  EXPECT_EQ(FOpened, QStringList{"https://example.org/"});

  zvtest::Ctl<QPushButton>(*f, "btnOTDeadLinkBack")->click();
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "pgcOTtests")->currentWidget(), zvtest::Ctl<QWidget>(*f, "tabOTMainTests"));
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "pgcOptimTools")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "tabOTSummary"));
}

TEST_F(DeadLinksPageTest, ATopicOfAnotherLanguageOpensInThatLanguage) {
  TZvMainFrameEnd* f = Open(true);
  // The three rows cover a topic with a language, a topic without one, and a uid that the site
  // does not have. The name after the '=' plays no part in finding the topic: "gone=Old" has a
  // name but opens nothing.
  f->ShowDeadLinksPage(Line("https://a.example/", "t1=News [de]", "A") + Line("https://b.example/", "t2=Contact", "B") +
                       Line("https://c.example/", "gone=Old [fr]", "C"));
  const QString first = SelectedLanguage();
  // The starting language must differ from German, or the switch checked after the double-click
  // would prove nothing.
  EXPECT_NE(first, "de");
  f->lvwExternalLinksDblClick(Row(0), 2);
  EXPECT_EQ(SelectedLanguage(), "de");
  EXPECT_EQ(zvtest::FrameCalls(), QStringList{"activate 40,61"});

  // Going back to step 50 makes the next topic opening a new activation. The calls are cleared
  // after the move, so only those of the double-click are compared.
  Form().GotoFrame(50, 0);
  zvtest::FrameCalls().clear();
  f->lvwExternalLinksDblClick(Row(1), 3);
  // The row of Contact names no language, so the one selected by the previous double-click stays.
  // For the missing topic below, the French mark does not change the selection either.
  EXPECT_EQ(SelectedLanguage(), "de");
  EXPECT_EQ(zvtest::FrameCalls(), QStringList{"activate 40,62"});

  // A topic that no longer exists opens nothing.
  Form().GotoFrame(50, 0);
  zvtest::FrameCalls().clear();
  f->lvwExternalLinksDblClick(Row(2), 3);
  EXPECT_TRUE(zvtest::FrameCalls().isEmpty());
  EXPECT_EQ(SelectedLanguage(), "de");
}

TEST_F(DeadLinksPageTest, RowsShowTheAnswersAndTheResultIsKept) {
  zvtest::TLinkServer server;
  ASSERT_TRUE(server.Start()) << "the loopback server did not start";
  // Requests for port 80 of the test name are connected to the port of the loopback server. The
  // URL can then carry a host name that the options treat as Facebook, without any real network
  // access.
  SetHttpConnectTo({QStringLiteral("facebook.test:80:127.0.0.1:%1").arg(server.Port())});
  TZvMainFrameEnd* f = Open(false);
  // The expected text is null where the wording depends on the failure; there only a change from
  // the initial text is required. A reset connection and the unresolvable Twitter host end in
  // state 3, while a server that stays silent is dead.
  const struct {
    QString url;
    const char* text;
    int state;
  } cases[] = {
      {server.Url("404"), "404 Not Found", 2},
      {server.Url("403"), "403 Forbidden", 3},
      {server.Url("301"), "301 Moved Permanently", 3},
      {server.Url("500"), "500 Internal Server Error", 2},
      {server.Url("reset"), nullptr, 3},
      {server.Url("silent"), nullptr, 2},
      {"http://facebook.test/302", "303 No login", 3},
      {"http://twitter.invalid/someone", nullptr, 3},
      {server.Url("200"), "200 OK", 1},
  };
  QString list;
  // Rows keep the order of the list text, so case i can be compared with row i after the check.
  for (const auto& c : cases) list += Line(c.url, "t0=Home", "link");
  f->ShowDeadLinksPage(list);
  ASSERT_TRUE(Check());
  for (int i = 0; i < int(std::size(cases)); ++i) {
    SCOPED_TRACE(cases[i].url.toStdString() + " -> " + Row(i)->text(0).toStdString());
    if (cases[i].text) EXPECT_EQ(Row(i)->text(0), cases[i].text);
    else EXPECT_NE(Row(i)->text(0), "Not verified yet");
    EXPECT_EQ(State(i), cases[i].state);
  }
  // Of the nine links, 404, 500 and the silent one have state 2, which gives 3. The refused, moved
  // and reset links have state 3 and do not add to the count.
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblDeadLinkCheckStatus")->text(), "3 dead link(s) found");
  // isHidden() is used because the form is not shown in this test. isVisible() would be false for
  // each child of a hidden window, whatever the page had done.
  EXPECT_FALSE(zvtest::Ctl<QLabel>(*f, "imgOptKO")->isHidden());
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "imgOptOK")->isHidden());
  EXPECT_TRUE(zvtest::Ctl<QProgressBar>(*f, "pgbOptLinkScan")->isHidden());
  EXPECT_TRUE(zvtest::Ctl<QToolButton>(*f, "dvlPublish")->isEnabled());
  EXPECT_TRUE(Form().pnlToolbar->pnlStep40->isEnabled());
  // The default passed is the opposite of the expected value, so a missing setting fails the test
  // instead of looking like a stored result.
  EXPECT_FALSE(General()->ReadBool("optimizer.deadlink.lastcheckpassed", true));
  EXPECT_TRUE(General()->FindTag("optimizer.deadlink.lastcheckdate"));

  // Without Internet the same dead links ask to verify the access.
  FInternet = false;
  // The second run uses the same rows and server, so the difference in the status comes from the
  // Internet answer alone.
  ASSERT_TRUE(Check());
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblDeadLinkCheckStatus")->text(),
            "Please verify you have access to the Internet before to start a verification.");
}

// A site on the Internet does not ask its links to this computer: the row says so.
TEST_F(DeadLinksPageTest, LinksToThisComputerAreNotAskedForASiteOnTheInternet) {
  zvtest::TLinkServer server;
  ASSERT_TRUE(server.Start()) << "the loopback server did not start";
  TZvMainFrameEnd* f = Open(false);
  TZvDeadLinkCheckOptions options = f->DeadLinkOptions();
  // This has to be set before Check(), which fills in the loopback site address only when none is
  // given. A numeric address also needs no name lookup.
  options.SiteAddress = "https://93.184.216.34/";
  f->SetDeadLinkOptions(options);
  f->ShowDeadLinksPage(Line(server.Url("404"), "t0=Home", "local"));
  ASSERT_TRUE(Check());
  EXPECT_EQ(Row(0)->text(0), "Not checked: the address leads to this computer or a local network");
  // An unasked link keeps state 0, as a link not yet verified does, so although the server would
  // answer 404 it is not counted as dead.
  EXPECT_EQ(State(0), 0);
  EXPECT_NE(zvtest::Ctl<QLabel>(*f, "lblDeadLinkCheckStatus")->text(), "1 dead link(s) found");
}

TEST_F(DeadLinksPageTest, ThreeHostsNotFoundFirstStopAndFail) {
  zvtest::TLinkServer server;
  ASSERT_TRUE(server.Start()) << "the loopback server did not start";
  TZvMainFrameEnd* f = Open(false);
  // The order is essential: the three unknown hosts come first, and the good link after them shows
  // that the check stopped. Its row must still be untouched, although the server would have
  // answered 200.
  f->ShowDeadLinksPage(Line("http://one.invalid/", "t0=Home", "1") + Line("http://two.invalid/", "t0=Home", "2") +
                       Line("http://three.invalid/", "t0=Home", "3") + Line(server.Url("200"), "t0=Home", "4"));
  ASSERT_TRUE(Check());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(State(i), 2) << i;
  EXPECT_EQ(Row(3)->text(0), "Not verified yet");
  EXPECT_EQ(State(3), 0);
  // The Internet check is not even asked: the status asks to verify the access.
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblDeadLinkCheckStatus")->text(),
            "Please verify you have access to the Internet before to start a verification.");
  // A check that stopped early is stored as failed, even though it did not reach the last link.
  EXPECT_FALSE(General()->ReadBool("optimizer.deadlink.lastcheckpassed", true));
}

TEST_F(DeadLinksPageTest, NoDeadLinkPassesAndSavesTheUnmodifiedSite) {
  zvtest::TLinkServer server;
  ASSERT_TRUE(server.Start()) << "the loopback server did not start";
  TZvMainFrameEnd* f = Open(false);
  // The second link answers 403, which gives state 3. It shows that a doubtful answer does not
  // prevent the check from passing.
  f->ShowDeadLinksPage(Line(server.Url("200"), "t0=Home", "ok") + Line(server.Url("403"), "t1=News", "members"));
  // The site must be unmodified beforehand, because the test is about that case: the result is
  // written to the file at once and the user is not left with a change to save.
  ASSERT_FALSE(Site().GetModified());
  ASSERT_TRUE(Check());
  EXPECT_EQ(State(0), 1);
  EXPECT_EQ(State(1), 3);
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblDeadLinkCheckStatus")->text(), "No dead link. Test successfully passed !");
  EXPECT_FALSE(zvtest::Ctl<QLabel>(*f, "imgOptOK")->isHidden());
  EXPECT_FALSE(Site().GetModified());
  // The site file holds the result already.
  EXPECT_TRUE(zvtest::ReadBytes(Site().SiteFileName()).contains("<lastcheckpassed>1</lastcheckpassed>"));

  // Back on the list, the line is green.
  zvtest::Ctl<QPushButton>(*f, "btnOTDeadLinkBack")->click();
  // The flag starts as false, so the true expected below must have been set by the call.
  bool last = false;
  EXPECT_EQ(f->GetDeadLinkCheckState(last), 1);
  EXPECT_TRUE(last);
}

// ---- the advice page ----

class OptimAdvicePageTest : public OptimizerPagesFixture {};

TEST_F(OptimAdvicePageTest, TopicLinesAskForTheirLanguageAndOpenTheTopic) {
  TZvMainFrameEnd* f = Open(true);
  QStringList asked;
  QString answer;
  // The replacement picker notes what it was asked and returns the current answer. It holds
  // references to both local variables, so changing answer later changes the next reply; an empty
  // answer means cancelled.
  f->SetPickLanguage([&](const QString& languages, const QString& topic) {
    asked << languages + '|' + topic;
    return answer;
  });
  // The hint starts with the bold title and a <br>, followed by one topic per line as
  // uid(languages) or uid(count). The final line break adds no row, so four lines give a count of
  // 4.
  f->OnMoreOptimization(Caption(3, "<b>Meta \u2039title\u203A</b><br>t0(fr,de)\r\nt1(3)\r\nt2(fr)\r\ngone(de)\r\n"));
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "pgcOptimTools")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "tabOptTopicsWarnings"));
  ASSERT_EQ(zvtest::Ctl<QListWidget>(*f, "lbxOptTopicsWarnings")->count(), 4);
  EXPECT_FALSE(zvtest::Ctl<QListWidget>(*f, "lbxOptTopicsWarnings")->isHidden());
  // The uid is replaced by the topic's name and the language codes are put in capitals. The
  // unknown uid keeps an empty row, so it still takes up a position in the list.
  EXPECT_EQ(zvtest::Ctl<QListWidget>(*f, "lbxOptTopicsWarnings")->item(0)->text(), "Home  (FR,DE)");
  EXPECT_EQ(zvtest::Ctl<QListWidget>(*f, "lbxOptTopicsWarnings")->item(1)->text(), "News  (3)");
  EXPECT_EQ(zvtest::Ctl<QListWidget>(*f, "lbxOptTopicsWarnings")->item(3)->text(), "");
  EXPECT_TRUE(zvtest::Ctl<TDVHtmlLabel>(*f, "lblOptTopicsWarningsIntro")
                  ->Markup()
                  .startsWith("<b>Meta \u2039title\u203A</b><br>The field \"Meta \u2039title\u203A\" is empty or has "
                              "not the recommended length "
                              "(<b>10 to 70 characters</b>) for these topics:"));
  EXPECT_EQ(zvtest::Ctl<QPushButton>(*f, "btnGotoStep")->text(), "Edit the selected topic");
  EXPECT_FALSE(zvtest::Ctl<QPushButton>(*f, "btnGotoStep")->isHidden());

  // Nothing selected: the action button refuses.
  zvtest::Ctl<QListWidget>(*f, "lbxOptTopicsWarnings")->setCurrentItem(nullptr);
  f->btnGotoStepClick();
  EXPECT_TRUE(zvtest::FrameCalls().isEmpty());

  // Two languages: the picker asks; cancelled, nothing opens.
  zvtest::Ctl<QListWidget>(*f, "lbxOptTopicsWarnings")->setCurrentRow(0);
  f->lbxOptTopicsWarningsDblClick();
  // The picker gets the languages one per line and the topic's name. The order is that of the
  // site's languages as asked here, fr before de, separated by a line break instead of the hint's
  // comma.
  EXPECT_EQ(asked, QStringList{"fr\r\nde|Home"});
  EXPECT_TRUE(zvtest::FrameCalls().isEmpty());
  EXPECT_NE(SelectedLanguage(), "de");
  // Chosen, the language is selected and the topic opens (through the action button too).
  answer = "de";
  // The action button takes the same path as the double-click, including the question for the
  // language.
  f->btnGotoStepClick();
  EXPECT_EQ(SelectedLanguage(), "de");
  EXPECT_EQ(zvtest::FrameCalls(), QStringList{"activate 40,60"});

  // The cases depend on their order, since the selected language carries over: German stays for
  // the count, then French is selected. For the missing topic the selection goes from French to
  // German, although no topic opens.
  const struct {
    int row;
    const char* language;
    const char* call;
  } cases[] = {
      {1, "de", "activate 40,61"}, // a count opens at once, in the language shown
      {2, "fr", "activate 40,62"}, // one language is selected without asking
      {3, "de", nullptr},          // no such topic
  };
  for (const auto& c : cases) {
    Form().GotoFrame(50, 0);
    zvtest::FrameCalls().clear();
    asked.clear();
    zvtest::Ctl<QListWidget>(*f, "lbxOptTopicsWarnings")->setCurrentRow(c.row);
    f->lbxOptTopicsWarningsDblClick();
    EXPECT_TRUE(asked.isEmpty()) << c.row;
    EXPECT_EQ(SelectedLanguage(), c.language) << c.row;
    EXPECT_EQ(zvtest::FrameCalls(), c.call ? QStringList{c.call} : QStringList{}) << c.row;
  }
}

TEST_F(OptimAdvicePageTest, PagesWithoutListShowTheirAdviceAndAction) {
  TZvMainFrameEnd* f = Open(false);
  // The menu and domain pages: no list, no action.
  for (int code : {8, 18}) {
    // These two codes have no settings page behind them. The hint is shown unchanged as the advice
    // and the action button is hidden.
    f->OnMoreOptimization(Caption(code, "<b>Site menu</b><br>Too many entries."));
    EXPECT_TRUE(zvtest::Ctl<QListWidget>(*f, "lbxOptTopicsWarnings")->isHidden()) << code;
    EXPECT_TRUE(zvtest::Ctl<QPushButton>(*f, "btnGotoStep")->isHidden()) << code;
    EXPECT_EQ(zvtest::Ctl<TDVHtmlLabel>(*f, "lblOptTopicsWarningsIntro")->Markup(),
              "<b>Site menu</b><br>Too many entries.");
  }

  // The sitemap line of the list: its advice and the settings page of the sitemap.
  Site().SetUseSitemap(false);
  f->FSkipOnActivate = false;
  // The setting was changed after the page was opened, so the page is activated again with the
  // skip flag off. The caption is looked up only afterwards, to get the line that matches the new
  // setting.
  f->OnActivate(true, 4);
  TDVLabel* sitemap = ListCaption(6);
  ASSERT_NE(sitemap, nullptr);
  Q_EMIT sitemap->clicked();
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "pgcOptimTools")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "tabOptTopicsWarnings"));
  EXPECT_TRUE(zvtest::Ctl<QListWidget>(*f, "lbxOptTopicsWarnings")->isHidden());
  EXPECT_TRUE(zvtest::Ctl<TDVHtmlLabel>(*f, "lblOptTopicsWarningsIntro")
                  ->Markup()
                  .startsWith("<b>Sitemap file (sitemap.xml)</b><br>"));
  EXPECT_FALSE(zvtest::Ctl<QPushButton>(*f, "btnGotoStep")->isHidden());
  EXPECT_EQ(zvtest::Ctl<QPushButton>(*f, "btnGotoStep")->text(), "Modify \"Sitemap file (sitemap.xml)\"");
  zvtest::FrameCalls().clear();
  zvtest::Ctl<QPushButton>(*f, "btnGotoStep")->click();
  // The button's tag 45007 holds both targets: 45007 / 1000 is step 45 and the remainder 7 is the
  // page.
  EXPECT_EQ(zvtest::FrameCalls(), QStringList{"activate 45,7"});

  // A satisfied line is no link: its click opens nothing.
  Form().GotoFrame(50, 4);
  zvtest::Ctl<QPushButton>(*f, "btnOptTopicsWarningsBack")->click();
  TDVLabel* robots = ListCaption(11);
  ASSERT_NE(robots, nullptr);
  // The signal is emitted directly, as if the line had been clicked. The frame itself must
  // therefore ignore it, and the summary stays in front.
  Q_EMIT robots->clicked();
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "pgcOptimTools")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "tabOTSummary"));

  // The action tags by code.
  const struct {
    // A tag is the step times 1000 plus the page, so 45010 means step 45, page 10. The value
    // 100000 belongs to the image optimization, which runs on the spot, and a negative tag hides
    // the button.
    int code;
    int tag;
  } tags[] = {{6, 45007}, {13, 45007}, {7, 100000}, {9, 45006}, {10, 45006}, {11, 45010},
              {14, 45010}, {15, 45009}, {17, 45009}, {8, -1},    {18, -1}};
  for (const auto& t : tags) {
    f->OnMoreOptimization(Caption(t.code, "<b>X</b><br>advice"));
    EXPECT_EQ(zvtest::Ctl<QPushButton>(*f, "btnGotoStep")->property("Tag").toInt(), t.tag) << t.code;
    EXPECT_EQ(zvtest::Ctl<QPushButton>(*f, "btnGotoStep")->isHidden(), t.tag < 0) << t.code;
  }
  // The last case above was code 18, without an action. Its hidden button carries the topic
  // caption, not the text of the settings action before it.
  EXPECT_EQ(zvtest::Ctl<QPushButton>(*f, "btnGotoStep")->text(), "Edit the selected topic");
  f->OnMoreOptimization(Caption(7, "<b>Reduce images file sizes</b><br>advice"));
  EXPECT_EQ(zvtest::Ctl<QPushButton>(*f, "btnGotoStep")->text(), "Start images optimization");

  zvtest::Ctl<QPushButton>(*f, "btnOptTopicsWarningsBack")->click();
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "pgcOptimTools")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "tabOTSummary"));
}

TEST_F(OptimAdvicePageTest, LegalPageAndTheDismissalOfItsWarning) {
  TZvMainFrameEnd* f = Open(false);
  // With topics: the list and the topic action; without: the report and the privacy page.
  f->OnMoreOptimization(Caption(16, "<b>Users personal data consent and legal obligations</b><br>t0(2)"));
  EXPECT_FALSE(zvtest::Ctl<QListWidget>(*f, "lbxOptTopicsWarnings")->isHidden());
  EXPECT_EQ(zvtest::Ctl<QPushButton>(*f, "btnGotoStep")->text(), "Edit the selected topic");
  EXPECT_TRUE(zvtest::Ctl<TDVHtmlLabel>(*f, "lblOptTopicsWarningsIntro")
                  ->Markup()
                  .endsWith("Some forms of your site may not comply to the GDPR and need to be verified:"));
  // The Back button remembers that the legal page is showing. Leaving the page sets the tag to 0
  // again, so that Ctrl with Back has no such meaning on other pages.
  EXPECT_EQ(zvtest::Ctl<QPushButton>(*f, "btnOptTopicsWarningsBack")->property("Tag").toInt(), 16);
  // Nothing follows the <br>, so there is no topic to list and the page offers the settings step
  // instead.
  TDVLabel* legal = Caption(16, "<b>Users personal data consent and legal obligations</b><br>");
  legal->setText("Users personal data consent and legal obligations");
  f->OnMoreOptimization(legal);
  EXPECT_TRUE(zvtest::Ctl<QListWidget>(*f, "lbxOptTopicsWarnings")->isHidden());
  EXPECT_EQ(zvtest::Ctl<QPushButton>(*f, "btnGotoStep")->property("Tag").toInt(), 45008);
  EXPECT_EQ(zvtest::Ctl<QPushButton>(*f, "btnGotoStep")->text(),
            "Modify \"Users personal data consent and legal obligations\"");
  EXPECT_TRUE(zvtest::Ctl<TDVHtmlLabel>(*f, "lblOptTopicsWarningsIntro")
                  ->Markup()
                  .startsWith("<b>Users personal data consent and legal obligations</b><br><br>"));

  // Ctrl with Back dismisses a report of one warning sign, and only such a report.
  const struct {
    // One warning sign alone can be dismissed. A second warning sign, or a stop sign beside the
    // first, blocks the dismissal.
    const char* report;
    bool dismissed;
  } cases[] = {{"\u26A0 One thing", true}, {"\u26A0 One \u26A0 two", false}, {"\u26A0 One \u26D4 stop", false}};
  for (const auto& c : cases) {
    // The setting is removed before each case, so it reads as its default of true again and a
    // dismissal by an earlier case cannot leak into the next.
    Site().SettingsArea("site")->DeleteTag("privacy_warning");
    Site().SetModified(false);
    f->OnMoreOptimization(legal);
    // The report is replaced after the page is built, because the click on Back judges the text
    // shown at that moment.
    zvtest::Ctl<TDVHtmlLabel>(*f, "lblOptTopicsWarningsIntro")->SetMarkup(QString::fromUtf8(c.report));
    HeadlessAppServices().SetModifiers(Qt::ControlModifier);
    zvtest::Ctl<QPushButton>(*f, "btnOptTopicsWarningsBack")->click();
    HeadlessAppServices().SetModifiers(Qt::NoModifier);
    // A dismissal stores false and marks the site as modified. When it is refused, the missing
    // setting still reads as true and the site stays unmodified.
    EXPECT_EQ(Site().ReadBoolSetting("site", "privacy_warning", true), !c.dismissed) << c.report;
    EXPECT_EQ(Site().GetModified(), c.dismissed) << c.report;
    EXPECT_EQ(zvtest::Ctl<QPushButton>(*f, "btnOptTopicsWarningsBack")->property("Tag").toInt(), 0);
    EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "pgcOptimTools")->currentWidget(),
              zvtest::Ctl<QWidget>(*f, "tabOTSummary"));
  }
  // Without Ctrl nothing is dismissed.
  Site().SettingsArea("site")->DeleteTag("privacy_warning");
  f->OnMoreOptimization(legal);
  zvtest::Ctl<TDVHtmlLabel>(*f, "lblOptTopicsWarningsIntro")->SetMarkup("\u26A0 One thing");
  zvtest::Ctl<QPushButton>(*f, "btnOptTopicsWarningsBack")->click();
  EXPECT_TRUE(Site().ReadBoolSetting("site", "privacy_warning", true));
}

TEST_F(OptimAdvicePageTest, PictureOptimisationAsksThenRunsTheToolsIntoTheLog) {
  zvtest::NeedPeer("jpegoptim");
  RegisterMediaLib();
  // The destructor removes the media library factory again on every way out of the test, including
  // the early return of a failed ASSERT.
  struct TReset {
    ~TReset() { SetSiteMediaLibFactory(nullptr); }
  } reset;
  TZvMainFrameEnd* f = Open(false);
  auto* lib = dynamic_cast<TZvMediaLib*>(Site().MediaLib());
  ASSERT_NE(lib, nullptr);
  // The colours vary from pixel to pixel and the file is saved at a high quality, so the picture
  // is a real JPEG with detail for the tool to work on.
  QImage picture(320, 240, QImage::Format_RGB32);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
  ASSERT_TRUE(picture.save(PathOf("photo.jpg"), "JPG", 95));
  ASSERT_FALSE(lib->AddMedia(PathOf("photo.jpg"), {}, {}, {}, {}, 0).isEmpty());
  // The date before the run is kept for comparison, since refusing the question must leave it as
  // it was.
  const QDateTime never = Site().GetLastImgOptimDate();

  f->OnMoreOptimization(Caption(7, "<b>Reduce images file sizes</b><br>advice"));
  for (int button : {int(mbNo), int(mbCancel)}) {
    // The answer is queued before the click, because the question is asked and answered while the
    // click is still being handled. Both No and Cancel must leave the date, the log and the form
    // untouched.
    HeadlessAppServices().QueueButton(button);
    zvtest::Ctl<QPushButton>(*f, "btnGotoStep")->click();
    EXPECT_EQ(Site().GetLastImgOptimDate(), never) << button;
    EXPECT_TRUE(zvtest::Ctl<QPlainTextEdit>(*f, "mmoOptimLog")->toPlainText().isEmpty());
    EXPECT_TRUE(Form().isEnabled());
  }
  EXPECT_TRUE(HeadlessAppServices().Messages().last().contains("Do you want to continue?"));

  f->OnMoreOptimization(Caption(7, "<b>Reduce images file sizes</b><br>advice"));
  HeadlessAppServices().QueueButton(mbYes);
  zvtest::Ctl<QPushButton>(*f, "btnGotoStep")->click();
  // A date within the last minute shows that the run was recorded, without depending on the exact
  // second.
  EXPECT_GT(Site().GetLastImgOptimDate(), QDateTime::currentDateTime().addSecs(-60));
  EXPECT_TRUE(zvtest::Ctl<QPlainTextEdit>(*f, "mmoOptimLog")->toPlainText().contains("photo"))
      << zvtest::Ctl<QPlainTextEdit>(*f, "mmoOptimLog")->toPlainText().toStdString();
  EXPECT_TRUE(
      zvtest::Ctl<QPlainTextEdit>(*f, "mmoOptimLog")->toPlainText().contains("Optimization of images terminated."));
  // The last line in a message, the window back, the log hidden and the list shown again.
  EXPECT_TRUE(HeadlessAppServices().Messages().last().startsWith("Optimization of images terminated."));
  // The form must be usable again at the end; a window left disabled would lock the user out after
  // the run.
  EXPECT_TRUE(Form().isEnabled());
  EXPECT_TRUE(zvtest::Ctl<QPlainTextEdit>(*f, "mmoOptimLog")->isHidden());
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "pgcOptimTools")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "tabOTSummary"));
}

// ---- the keyboard ----

class OptimizerKeyboardTest : public DeadLinksPageTest {
 protected:
  // A key pressed and released on the widget, as the keyboard sends it.
  static void Press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // sendEvent() delivers at once and does not take ownership, so the events can live on the
    // stack. When Press() returns, the widget has handled both.
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(w, &up);
  }
};

// Enter on an optimizer line opens its advice page, on a topic line of that page opens the
// topic, and on a dead-link row opens the row's topic (its address when it has none).
TEST_F(OptimizerKeyboardTest, EnterOpensTheLineTheRowAndTheLink) {
  // The fourth topic has a title of 5 characters, below the minimum of 10, while the other three
  // have 20. So the title line becomes a link, and its page lists this topic alone.
  TZvMainFrameEnd* f =
      Open(false,
           "<topic uid=\"t3\" type=\"page\"><general><name>Bad</name><htmlfilename>p3</htmlfilename><meta>"
           "<title>short</title><description>About.</description></meta></general></topic>");
  // A widget gets the focus only in a visible, active window. Without these two calls the
  // setFocus() below would not make hasFocus() true.
  Form().show();
  QApplication::setActiveWindow(&Form());
  TDVLabel* caption = ListCaption(3);
  ASSERT_NE(caption, nullptr);
  ASSERT_TRUE(caption->HyperLink());
  caption->setFocus();
  ASSERT_TRUE(caption->hasFocus()) << "a line's caption takes the focus";
  Press(caption, Qt::Key_Return);
  ASSERT_EQ(zvtest::Ctl<QStackedWidget>(*f, "pgcOptimTools")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "tabOptTopicsWarnings"));
  ASSERT_EQ(zvtest::Ctl<QListWidget>(*f, "lbxOptTopicsWarnings")->count(), 1);
  // On a site with one language the row shows the name alone, without the languages in brackets.
  EXPECT_EQ(zvtest::Ctl<QListWidget>(*f, "lbxOptTopicsWarnings")->item(0)->text(), "Bad");

  zvtest::Ctl<QListWidget>(*f, "lbxOptTopicsWarnings")->setFocus();
  zvtest::Ctl<QListWidget>(*f, "lbxOptTopicsWarnings")->setCurrentRow(0);
  Press(zvtest::Ctl<QListWidget>(*f, "lbxOptTopicsWarnings"), Qt::Key_Return);
  // The extra topic is the fourth, index 3, which gives page 63.
  EXPECT_EQ(zvtest::FrameCalls(), QStringList{"activate 40,63"});

  Form().GotoFrame(50, 0);
  zvtest::FrameCalls().clear();
  f->ShowDeadLinksPage(Line("https://a.example/", "t1=News", "A") + Line("https://b.example/", "Site menu", "B"));
  zvtest::Ctl<QTreeWidget>(*f, "lvwExternalLinks")->setFocus();
  zvtest::Ctl<QTreeWidget>(*f, "lvwExternalLinks")->setCurrentItem(Row(0));
  // The Enter key of the keypad has its own key code and modifier, so it is tried here, while the
  // other presses use Return. FOpened must stay empty, since a row with a topic does not open its
  // address.
  Press(zvtest::Ctl<QTreeWidget>(*f, "lvwExternalLinks"), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(zvtest::FrameCalls(), QStringList{"activate 40,61"});
  EXPECT_TRUE(FOpened.isEmpty());
  Form().GotoFrame(50, 0);
  zvtest::FrameCalls().clear();
  // The page is filled again after the return to step 50, so the second row is tested from the
  // same start as the first.
  f->ShowDeadLinksPage(Line("https://a.example/", "t1=News", "A") + Line("https://b.example/", "Site menu", "B"));
  zvtest::Ctl<QTreeWidget>(*f, "lvwExternalLinks")->setFocus();
  zvtest::Ctl<QTreeWidget>(*f, "lvwExternalLinks")->setCurrentItem(Row(1));
  Press(zvtest::Ctl<QTreeWidget>(*f, "lvwExternalLinks"), Qt::Key_Return);
  // "Site menu" holds no uid, so no topic frame is activated and the address of the row is opened
  // instead.
  EXPECT_TRUE(zvtest::FrameCalls().isEmpty());
  EXPECT_EQ(FOpened, QStringList{"https://b.example/"});
}

} // namespace

} // namespace test_fzvMainFrameEndDeadLinks
