#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include "fzvMainForm.h"
#include "fzvMainFrameEnd.h"
#include "sDVDesktop.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvEmailAccounts.h"
#include "uzvFormTargets.h"
#include "uzvHostWizard.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvSiteBuildWindow.h"
#include "uzvWindowAppServices.h"
#include "uzvWorkFrames.h"
#include "zvMainFormHarness.h"
#include "zvSitePropsFixture.h"
#include "zvFrameControls.h"

namespace test_fzvMainFrameEnd {

namespace {

// The main window with the publish frame, on one site of the test's own (or none), and a
// recording frame in place of the settings step.
class PublishFrameFixture : public zvtest::SitePropsFixture {
protected:
  // Both frames are registered before a test asks for the window. The call list and the wizard
  // factory are shared between tests, so both start out empty here.
  void SetUp() override {
    SitePropsFixture::SetUp();
    RegisterPublishFrame();
    RegisterWorkFrameClass("TZvMainFrameSettings",
                           [](QWidget* owner) -> TZvCustomMainForm* { return new zvtest::HarnessFrame(owner); });
    zvtest::FrameCalls().clear();
    HostWizardFactory() = nullptr;
  }
  // A test's factory captures that test's locals by reference, so it must not stay behind once the
  // test body has ended.
  void TearDown() override {
    HostWizardFactory() = nullptr;
    SitePropsFixture::TearDown();
  }
  // A site whose settings hold more (host, general values).
  void MakeSite(const QByteArray& more = {}) {
    // The text starts with the UTF-8 byte order mark and carries the running program's own
    // version. The extra part goes between general and topics, so it has to consist of whole
    // elements.
    WriteFile("sites/alpha/site14.xml", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site><general><title>"
                                        "Alpha</title><zvversion>" +
                                            ZvVersionString().toUtf8() + "</zvversion></general>" + more +
                                            "<topics><topic uid=\"t0\" type=\"page\"/></topics></site>\r\n");
  }
  // The three fixture sites: published with its address, never published with an address,
  // and one without host or address.
  void MakePublishedSite() {
    // The server value has backslashes; the panel is expected to show it as server ftp.example.net
    // and folder www/site.
    MakeSite("<host><host_name>Provider</host_name><ftp_server>ftp.example.net\\www\\site</ftp_server>"
             "<login>bob</login><remote_site>www.example.net</remote_site></host>");
  }
  void MakeNeverPublishedSite() {
    MakeSite("<host><host_name>Provider</host_name><ftp_server>ftp.example.net</ftp_server>"
             "<remote_site>www.example.net</remote_site></host>");
  }
  void MakeNoHostSite() { MakeSite(); }

  // The cast gives null if frame 50 is of another class, as when the publish frame did not take
  // the place of its placeholder.
  TZvMainFrameEnd* Frame() { return dynamic_cast<TZvMainFrameEnd*>(Form().FramePtrFromFrameID(50)); }
  // The second argument creates the element when it is missing, so a test can start from a site
  // without host and fill it in. Lookups that check for absence leave this argument out, since
  // they would otherwise create what they look for.
  TXMLTag* Host() { return Form().CurrentSite()->XMLData()->FindTag("site.host", true); }
  // Opened addresses instead of the browser.
  void RecordOpens(TZvMainFrameEnd* f) {
    // Returning true reports the address as opened. The list keeps growing, so a test with several
    // clicks clears it in between.
    f->SetShellOpen([this](const QString& a) {
      FOpened << a;
      return true;
    });
  }
  QStringList FOpened;
};

// Neither subclass adds anything to the fixture; they split the tests into two named suites that
// can be run apart.
class PublishFrameTest : public PublishFrameFixture {};
class HostPanelTest : public PublishFrameFixture {};

// ---- the frame's shell ----

TEST_F(PublishFrameTest, CreationShowsThePublishPageAndTheSideMenuSwitchesPages) {
  MakePublishedSite();
  TZvMainFrameEnd* f = Frame();
  ASSERT_NE(f, nullptr) << "the publish frame replaces its placeholder";
  // The title as first built has no leading blank, while the titles set by a page switch have one,
  // so the two spellings in this test are not interchangeable.
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblMainTitle")->text(), "Publish your website on Internet");
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "tabPublishMain")->currentWidget(), zvtest::Ctl<QWidget>(*f, "tabPublish"));
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "tabPublishMain")->count(), 6);
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "cpnlPublishHost"));
  EXPECT_EQ(f->SelectedMenuButton(), zvtest::Ctl<QToolButton>(*f, "dvlPublish"));
  EXPECT_FALSE(zvtest::Ctl<QWidget>(*f, "shpST")->isHidden());
  EXPECT_TRUE(zvtest::Ctl<QToolButton>(*f, "dvlExportAsTemplate")->isHidden());
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "imgPerformanceAlert")->isHidden());
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "imgOptimToolAlert")->isHidden());
  EXPECT_EQ(f->OnContextHelp(), 20);

  const struct {
    QToolButton* button;
    QWidget* page;
    const char* title;
    int help;
  } cases[] = {
      {zvtest::Ctl<QToolButton>(*f, "dvlLocalCopy"), zvtest::Ctl<QWidget>(*f, "tabLocalCopy"),
       " Export your website to a local drive", 24},
      {zvtest::Ctl<QToolButton>(*f, "dvlPerformances"), zvtest::Ctl<QWidget>(*f, "tabPerformances"),
       " Website performance", -1},
      {zvtest::Ctl<QToolButton>(*f, "dvlOptimizationTools"), zvtest::Ctl<QWidget>(*f, "tabOptimizationTools"),
       " Site optimization tool", -1},
      {zvtest::Ctl<QToolButton>(*f, "dvlNotify"), zvtest::Ctl<QWidget>(*f, "tabNotify"), " Notify your contacts", 39},
      {zvtest::Ctl<QToolButton>(*f, "dvlPublish"), zvtest::Ctl<QWidget>(*f, "tabPublish"),
       " Publish your website on Internet", 20},
  };
  // The publish page stands last in the table. It is already shown at the start, so only a return
  // from another page proves that its button works.
  for (const auto& c : cases) {
    c.button->click();
    EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "tabPublishMain")->currentWidget(), c.page) << c.title;
    EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblMainTitle")->text(), c.title);
    EXPECT_EQ(f->SelectedMenuButton(), c.button) << c.title;
    EXPECT_EQ(f->OnContextHelp(), c.help) << c.title;
  }
  // The notification page opens on its first tab.
  zvtest::Ctl<QTabWidget>(*f, "pgcNewsletters")->setCurrentWidget(zvtest::Ctl<QWidget>(*f, "tabZarvoMail"));
  zvtest::Ctl<QToolButton>(*f, "dvlNotify")->click();
  EXPECT_EQ(zvtest::Ctl<QTabWidget>(*f, "pgcNewsletters")->currentWidget(), zvtest::Ctl<QWidget>(*f, "tabQuiply"));
  // "Hosting Configuration" has no page of its own.
  zvtest::Ctl<QToolButton>(*f, "dvlHost")->click();
  // Still the notification page, chosen by the click before this one.
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "tabPublishMain")->currentWidget(), zvtest::Ctl<QWidget>(*f, "tabNotify"));

  // The side panel follows the program's choice.
  f->ShowSidePanel(false);
  EXPECT_FALSE(f->IsSidePanelVisible());
  f->ShowSidePanel(true);
  EXPECT_TRUE(f->IsSidePanelVisible());
}

// Shows what FSkipOnActivate is for. The first activation fills the controls and sets the flag,
// and a later one skips the filling, so text typed by the user survives. The host label follows
// the same rule: it reads first.example, stays so after the XML has changed to second.example, and
// takes the new value only after the reset.
TEST_F(PublishFrameTest, TwoActivationsRefillOnceAndASiteChangeRefillsAgain) {
  MakeSite("<iserv><mailinglist><config><quiply><url>https://quiply.example/a</url></quiply></config></mailinglist>"
           "</iserv><host><host_name>Provider</host_name><ftp_server>first.example</ftp_server></host>");
  TZvMainForm& w = Form();
  TZvMainFrameEnd* f = Frame();
  w.GotoFrame(50, 0);
  EXPECT_TRUE(f->FSkipOnActivate);
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(*f, "edtQuiplyURL")->text(), "https://quiply.example/a");
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblFTPHost")->text(), "first.example");
  EXPECT_FALSE(f->IsUpdating());

  zvtest::Ctl<QLineEdit>(*f, "edtQuiplyURL")->setText("typed by the user");
  Host()->WriteString("ftp_server", "second.example");
  // Frame 40 only serves as a place to go, so that the next call really activates frame 50 again.
  w.GotoFrame(40, 0);
  w.GotoFrame(50, 0);
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(*f, "edtQuiplyURL")->text(), "typed by the user")
      << "the second activation refills nothing";
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblFTPHost")->text(), "first.example");

  // The reset stands in for a change of site, while the site itself stays the same. The typed
  // address was never stored in the XML, so the refill replaces it.
  w.ResetSkipActivates();
  w.GotoFrame(50, 0);
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(*f, "edtQuiplyURL")->text(), "https://quiply.example/a");
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblFTPHost")->text(), "second.example");
}

TEST_F(PublishFrameTest, ActivationTagsChooseThePageAndOtherTagsKeepTheLast) {
  MakePublishedSite();
  TZvMainForm& w = Form();
  TZvMainFrameEnd* f = Frame();
  const struct {
    int tag;
    QWidget* page;
    QToolButton* marked;
  } cases[] = {
      {4, zvtest::Ctl<QWidget>(*f, "tabOptimizationTools"), zvtest::Ctl<QToolButton>(*f, "dvlOptimizationTools")},
      {0, zvtest::Ctl<QWidget>(*f, "tabOptimizationTools"), zvtest::Ctl<QToolButton>(*f, "dvlOptimizationTools")},
      {3, zvtest::Ctl<QWidget>(*f, "tabNotify"), zvtest::Ctl<QToolButton>(*f, "dvlNotify")},
      {7, zvtest::Ctl<QWidget>(*f, "tabNotify"), zvtest::Ctl<QToolButton>(*f, "dvlNotify")},
      {2, zvtest::Ctl<QWidget>(*f, "tabPublish"), zvtest::Ctl<QToolButton>(*f, "dvlPublish")},
  };
  for (const auto& c : cases) {
    // Each row starts from the page the row before it left, so the order of the table counts: tag
    // 0 keeps the page of tag 4, and tag 7 keeps that of tag 3. The reset makes each activation a
    // full one although the window may already show frame 50.
    w.ResetSkipActivates();
    w.GotoFrame(50, c.tag);
    EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "tabPublishMain")->currentWidget(), c.page) << c.tag;
    EXPECT_EQ(f->SelectedMenuButton(), c.marked) << c.tag;
    EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->currentWidget(),
              zvtest::Ctl<QWidget>(*f, "cpnlPublishHost"))
        << c.tag;
  }
}

TEST_F(PublishFrameTest, APublicationKeepsThePageAndItsResultsShowAtTheNextActivation) {
  MakePublishedSite();
  TZvMainForm& w = Form();
  TZvMainFrameEnd* f = Frame();
  int beeps = 0;
  f->SetBeep([&beeps] { ++beeps; });
  w.GotoFrame(50, 2);
  // Setting the flag stands for a running publication; nothing is sent. While it is set, a click
  // on another page's button is refused with a beep, and page, title and marked button stay as
  // they were: three clicks, three beeps. After the flag is cleared the same kind of click
  // switches pages again and the count stays at 3.
  w.FPublishing = true;
  for (QToolButton* b : {zvtest::Ctl<QToolButton>(*f, "dvlLocalCopy"), zvtest::Ctl<QToolButton>(*f, "dvlNotify"),
                         zvtest::Ctl<QToolButton>(*f, "dvlOptimizationTools")}) {
    b->click();
    EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "tabPublishMain")->currentWidget(),
              zvtest::Ctl<QWidget>(*f, "tabPublish"))
        << b->objectName().toStdString();
    EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblMainTitle")->text(), " Publish your website on Internet");
    EXPECT_EQ(f->SelectedMenuButton(), zvtest::Ctl<QToolButton>(*f, "dvlPublish"));
  }
  EXPECT_EQ(beeps, 3);
  // The publish page keeps the card of the running publication.
  zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->setCurrentWidget(zvtest::Ctl<QWidget>(*f, "cpnlPublishDetails"));
  // Runs the page-change handler by hand, since clicks are refused at this point. It must not put
  // the host card over the details of the running publication.
  f->tabPublishMainChange();
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "cpnlPublishDetails"));
  w.FPublishing = false;

  // A publication that ended while another frame was shown: the end card at the next
  // activation, once.
  w.GotoFrame(40, 0);
  // The flag serves one activation: it brings up the end card and is then cleared, so the
  // activation after that shows the host card again. Resetting before each of the two makes both
  // of them full activations.
  w.FShowPublishResults = true;
  w.ResetSkipActivates();
  w.GotoFrame(50, 0);
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "cpnlPublishEnd"));
  EXPECT_FALSE(w.FShowPublishResults);
  w.ResetSkipActivates();
  w.GotoFrame(50, 0);
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "cpnlPublishHost"));
  zvtest::Ctl<QToolButton>(*f, "dvlLocalCopy")->click();
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "tabPublishMain")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "tabLocalCopy"));
  EXPECT_EQ(beeps, 3);
}

TEST_F(PublishFrameTest, TheOptimizerButtonGoesToTheFrameItsTagNames) {
  MakePublishedSite();
  TZvMainForm& w = Form();
  TZvMainFrameEnd* f = Frame();
  w.GotoFrame(50, 4);
  // The button's Tag holds the frame number times 1000 plus the activation tag: 45007 means frame
  // 45 with tag 7. Neither -1 nor 100000, which would be frame 100, moves the window. The row with
  // 50002 starts on frame 45, where the row before left the window, and has to bring it back to
  // 50.
  const struct {
    int tag;
    int frame;
    const char* call; // the activation the target frame records, if any
  } cases[] = {
      {-1, 50, nullptr},
      {100000, 50, nullptr},
      {45007, 45, "activate 45,7"},
      {50002, 50, nullptr},
  };
  for (const auto& c : cases) {
    // Emptied for each row, because the record left by 45007 would otherwise make the check of the
    // next row fail.
    zvtest::FrameCalls().clear();
    zvtest::Ctl<QPushButton>(*f, "btnGotoStep")->setProperty("Tag", c.tag);
    f->btnGotoStepClick();
    EXPECT_EQ(w.GetActiveFrame()->FFrameID, c.frame) << c.tag;
    if (c.call) EXPECT_EQ(zvtest::FrameCalls(), QStringList{c.call});
    else EXPECT_FALSE(zvtest::FrameCalls().contains("activate 45,7")) << c.tag;
  }

  // With the topic list shown and nothing selected: an error, and no frame change.
  w.GotoFrame(50, 4);
  zvtest::Ctl<QListWidget>(*f, "lbxOptTopicsWarnings")->show();
  // This is the tag that reached frame 45 above, so only the missing selection can hold the window
  // on frame 50.
  zvtest::Ctl<QPushButton>(*f, "btnGotoStep")->setProperty("Tag", 45007);
  // Messages pile up over the whole test, so the count before the click is the point of reference.
  const qsizetype shown = HeadlessAppServices().Messages().size();
  f->btnGotoStepClick();
  EXPECT_EQ(w.GetActiveFrame()->FFrameID, 50);
  ASSERT_EQ(HeadlessAppServices().Messages().size(), shown + 1);
  EXPECT_TRUE(HeadlessAppServices().Messages().last().contains("Please select an existing topic"));
}

TEST_F(PublishFrameTest, LinksOpenTheirAddressesAndTheLegalActionTheDialog) {
  WriteFile("user/Zarvo.ini", "[General]\r\nClausia=https://legal.example/docs\r\n");
  // Dropped so that the settings are taken up anew from the file just written.
  SetSettingsIni(nullptr);
  TZvMainForm& w = Form();
  TZvMainFrameEnd* f = Frame();
  // Without a site the legal action opens the address stored under Clausia in the settings, and
  // the dialog counter stays at zero. The next test shows the other half: with a site open, the
  // dialog comes up and no address is opened.
  w.CloseSite(true);
  ASSERT_EQ(AppServices().CurrentSite(), nullptr);
  RecordOpens(f);
  int dialogs = 0;
  f->SetShowClausiaDocs([&dialogs] { ++dialogs; });

  bool handled = false;
  f->HandleLegalLinkClick("zv-action:clausia-docs", handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(FOpened, QStringList{SettingsIni().ReadString("General", "Clausia", "")});
  EXPECT_EQ(dialogs, 0);

  FOpened.clear();
  handled = false;
  f->HandleLegalLinkClick("https://docs.example/page", handled);
  EXPECT_FALSE(handled) << "another link leaves handled alone";
  EXPECT_EQ(FOpened, QStringList{"https://docs.example/page"});
}

TEST_F(PublishFrameTest, TheLegalActionWithASiteOpensTheDialog) {
  MakePublishedSite();
  TZvMainFrameEnd* f = Frame();
  RecordOpens(f);
  int dialogs = 0;
  f->SetShowClausiaDocs([&dialogs] { ++dialogs; });
  bool handled = false;
  f->HandleLegalLinkClick("zv-action:clausia-docs", handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(FOpened.isEmpty());
}

// ---- the host information panel ----

TEST(HostPanel, ServerValuesSplitIntoServerAndFolder) {
  // The first slash or backslash parts server from folder, and later backslashes become slashes.
  // Without a separator the folder is "/", but a separator at the very end leaves it empty: srv
  // gives "/", srv/ gives nothing. A slash closing a longer folder stays, so srv/a/b/ gives a/b/,
  // and a value that begins with a slash has an empty server.
  const struct {
    const char* value;
    const char* server;
    const char* folder;
  } cases[] = {
      {"srv\\www\\site", "srv", "www/site"}, {"srv", "srv", "/"},          {"srv/", "srv", ""},
      {"srv/a/b/", "srv", "a/b/"},           {"srv\\", "srv", ""},         {"", "", "/"},
      {"/www", "", "www"},
  };
  for (const auto& c : cases) {
    QString server, folder;
    TZvMainFrameEnd::SplitFtpServer(QString::fromUtf8(c.value), server, folder);
    EXPECT_EQ(server, QString::fromUtf8(c.server)) << c.value;
    EXPECT_EQ(folder, QString::fromUtf8(c.folder)) << c.value;
  }
}

TEST_F(HostPanelTest, HostNamesServersAndTheNotDefinedLink) {
  MakeNoHostSite();
  TZvMainFrameEnd* f = Frame();
  // The expected text takes the same way from HTML to label markup as a translated text would, so
  // the comparison does not depend on how the link is spelled in markup.
  const QString notDefined = HtmlToLabelMarkup("<a href=\"#\">not defined yet, click here</a>");
  // A plain name is shown as it is, while the two names in angle brackets are replaced by the
  // server value. <Customize> therefore needs a server to count as defined, and an empty name is
  // undefined even with one. An undefined host blanks the server, folder, user and mode labels,
  // although the login stays in the XML.
  const struct {
    const char* hostName;
    const char* server; // null: no server element
    const char* shown;  // the markup of the host label
    const char* ftpHost;
    const char* ftpDir;
    bool defined;
  } cases[] = {
      {"Provider", "ftp.example.net\\www\\site", "Provider <a:#>(modify...)</a>", "ftp.example.net", "www/site", true},
      {"<Customize>", "ftp.example.net/www", "ftp.example.net/www <a:#>(modify...)</a>", "ftp.example.net", "www", true},
      {"<Person 1>", "srv.example", "srv.example <a:#>(modify...)</a>", "srv.example", "/", true},
      {"<Customize>", nullptr, nullptr, "", "", false},
      {"<Customize>", "", nullptr, "", "", false},
      {"", "srv.example", nullptr, "", "", false},
  };
  for (const auto& c : cases) {
    Host()->WriteString("host_name", c.hostName);
    // A null server deletes the element that the row before may have left, so that missing and
    // empty are tested apart.
    if (c.server) Host()->WriteString("ftp_server", c.server);
    else Host()->DeleteTag("ftp_server");
    Host()->WriteString("login", "bob");
    EXPECT_EQ(f->RefreshHostPanel(), c.defined) << c.hostName;
    EXPECT_EQ(f->IsHostConfigured(), c.defined) << c.hostName;
    EXPECT_EQ(zvtest::Ctl<TDVHtmlLabel>(*f, "dvlHostConfiguration")->Markup(),
              c.shown ? QString::fromUtf8(c.shown) : notDefined)
        << c.hostName;
    EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblFTPHost")->text(), QString::fromUtf8(c.ftpHost)) << c.hostName;
    EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblFTPRemoteDir")->text(), QString::fromUtf8(c.ftpDir)) << c.hostName;
    EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblFTPUsername")->text(), c.defined ? "bob" : "") << c.hostName;
    // Passive is the mode of a site without an ftp_passive element, as here; the element is first
    // written after the loop.
    EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblFTPMode")->text(), c.defined ? "Passive" : "") << c.hostName;
    if (!c.defined) {
      EXPECT_TRUE(zvtest::Ctl<TDVHtmlLabel>(*f, "dvlIServStatus")->Markup().isEmpty());
      EXPECT_TRUE(zvtest::Ctl<TDVHtmlLabel>(*f, "dvlEmailSender")->Markup().isEmpty());
    }
    EXPECT_FALSE(zvtest::Ctl<QLabel>(*f, "lblHost")->isHidden());
  }
  // Active mode, and the program's default server for a host set up by hand.
  Host()->WriteString("host_name", "<Customize>");
  // With the element gone, the server comes from the program's WebHost settings. The same site
  // state gave an undefined host in the loop, before that setting was written. The fallback value
  // is split like a site's own: prog.example and sites.
  Host()->DeleteTag("ftp_server");
  Host()->WriteBool("ftp_passive", false);
  SettingsIni().WriteString("WebHost", "Host", "prog.example\\sites");
  EXPECT_TRUE(f->RefreshHostPanel());
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblFTPHost")->text(), "prog.example");
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblFTPRemoteDir")->text(), "sites");
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblFTPMode")->text(), "Active");
}

TEST_F(HostPanelTest, AMissingHostNameIsMadeToExistByOneRefresh) {
  MakeNoHostSite();
  SettingsIni().WriteString("WebHost", "HostName", "Program Host");
  TZvSite* site = Form().CurrentSite();
  TZvMainFrameEnd* f = Frame();
  // Cleared first, so that the last check tells whether the refresh itself marked the site as
  // modified.
  site->SetModified(false);
  ASSERT_EQ(site->XMLData()->FindTag("site.host.host_name"), nullptr);
  // The order of these calls matters. Asked first, the frame takes the program's host name for the
  // missing element and answers true, even without a server. The refresh then creates an empty
  // host_name, which counts as the site's own value and hides the program's, so the same question
  // afterwards gives false.
  EXPECT_TRUE(f->IsHostConfigured()) << "the program's host stands in while the element is missing";
  EXPECT_FALSE(f->RefreshHostPanel());
  const TXMLTag* hostName = site->XMLData()->FindTag("site.host.host_name");
  ASSERT_NE(hostName, nullptr);
  EXPECT_EQ(hostName->AsString(), "");
  EXPECT_FALSE(f->IsHostConfigured());
  EXPECT_FALSE(site->GetModified());
}

TEST_F(HostPanelTest, ServicesStateAndEmailSender) {
  MakePublishedSite();
  TZvSite* site = Form().CurrentSite();
  TZvMainFrameEnd* f = Frame();
  // Three services are switched off so that the form mail one alone decides whether the site uses
  // any.
  const auto use = [site](bool on) {
    site->SetUseISBlog(false);
    site->SetUseISPoll(false);
    site->SetUseISMailingList(false);
    site->SetUseISForm2mail(on);
  };
  // A site that uses no service reads "Not used" whatever the host can do. Otherwise phpmail
  // decides first: if it is supported the state is Activated, even with php undetermined. With php
  // alone the text says that there is no email, and with neither supported it turns red. A null in
  // the table stands for iscUndetermined.
  const struct {
    bool used;
    const char* php;
    const char* phpmail;
    const char* shown;
  } cases[] = {
      {false, "yes", "yes", "Not used"},
      {true, "yes", "yes", "Activated"},
      {true, nullptr, "yes", "Activated"},
      {true, "yes", "no", "Activated but no email"},
      {true, "yes", nullptr, "Activated but no email"},
      {true, "no", "no", "<fc:#FF0000><b>Not activated</b></fc>"},
      {true, nullptr, nullptr, "<fc:#FF0000><b>Not activated</b></fc>"},
  };
  for (const auto& c : cases) {
    use(c.used);
    site->SetIServCap("php", c.php ? (QByteArray(c.php) == "yes" ? iscSupported : iscNotSupported) : iscUndetermined);
    site->SetIServCap("phpmail",
                      c.phpmail ? (QByteArray(c.phpmail) == "yes" ? iscSupported : iscNotSupported) : iscUndetermined);
    f->RefreshHostPanel();
    EXPECT_EQ(zvtest::Ctl<TDVHtmlLabel>(*f, "dvlIServStatus")->Markup(), QString::fromUtf8(c.shown)) << c.shown;
  }

  // Without a mail account the sender is the site's default address by way of PHP mail(), even
  // though the last row left both capabilities undetermined. A default user name switches the
  // label to that name and SMTP.
  EXPECT_EQ(zvtest::Ctl<TDVHtmlLabel>(*f, "dvlEmailSender")->Markup(), GetDefaultUserEmail(*site) + " [ PHP mail() ]");
  TZvEmailAccount::SetDefaultUserName("mailer@example.net");
  f->RefreshHostPanel();
  EXPECT_EQ(zvtest::Ctl<TDVHtmlLabel>(*f, "dvlEmailSender")->Markup(), "mailer@example.net [ SMTP ]");
}

// The three fixture sites, one test each: the card, the address and the publication date.
TEST_F(HostPanelTest, APublishedSiteShowsItsAddressDateAndQRCode) {
  MakePublishedSite();
  TZvSite* site = Form().CurrentSite();
  // The fixture site has no publication date of its own; it is added here, before the refresh that
  // reads it.
  site->XMLData()->FindTag("site.general", true)->WriteDateTime("lastpublicationdate", QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
  TZvMainFrameEnd* f = Frame();
  // The end card is put up first, so that keeping it can be told from a fall back to the host
  // card.
  zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->setCurrentWidget(zvtest::Ctl<QWidget>(*f, "cpnlPublishEnd"));
  EXPECT_TRUE(f->RefreshHostPanel());
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "cpnlPublishEnd"))
      << "a published site keeps the card shown";
  EXPECT_EQ(zvtest::Ctl<TDVLabel>(*f, "dvlSiteURL")->text(), site->GetAbsoluteURL());
  EXPECT_TRUE(zvtest::Ctl<TDVLabel>(*f, "dvlSiteURL")->text().contains("www.example.net"));
  EXPECT_FALSE(zvtest::Ctl<TDVLabel>(*f, "dvlSiteURL")->isHidden());
  EXPECT_TRUE(zvtest::Ctl<TDVLabel>(*f, "dvlSiteURL")->isEnabled());
  EXPECT_FALSE(zvtest::Ctl<QWidget>(*f, "pnlQRCode")->isHidden());
  EXPECT_FALSE(zvtest::Ctl<QLabel>(*f, "lblQRCode")->isHidden());
  EXPECT_NE(zvtest::Ctl<QLabel>(*f, "lblSiteLastPublication")->text(), "not published yet");
  // Only the year is looked for, in four digits or two, so the check holds whatever order the date
  // is written in.
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "lblSiteLastPublication")->text().contains("2026") ||
              zvtest::Ctl<QLabel>(*f, "lblSiteLastPublication")->text().contains("26"));
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblSiteSize")->text(), site->GetStrSiteSize());

  RecordOpens(f);
  // Calling the signal emits it, which stands for a mouse click on the link.
  zvtest::Ctl<TDVLabel>(*f, "dvlSiteURL")->clicked();
  EXPECT_EQ(FOpened, QStringList{site->GetAbsoluteURL()});
}

TEST_F(HostPanelTest, ASiteNeverPublishedWithAnAddressKeepsTheHostCard) {
  MakeNeverPublishedSite();
  TZvMainFrameEnd* f = Frame();
  // The same starting card as in the test of the published site; here, without a publication date,
  // the refresh goes back to the host card.
  zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->setCurrentWidget(zvtest::Ctl<QWidget>(*f, "cpnlPublishEnd"));
  EXPECT_TRUE(f->RefreshHostPanel());
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "cpnlPublishHost"));
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblSiteLastPublication")->text(), "not published yet");
  EXPECT_TRUE(zvtest::Ctl<QWidget>(*f, "pnlQRCode")->isHidden());
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "lblQRCode")->isHidden());
  EXPECT_FALSE(zvtest::Ctl<TDVLabel>(*f, "dvlSiteURL")->isHidden());
  // The address is visible but disabled: it is known from the host settings, yet nothing has been
  // published there.
  EXPECT_FALSE(zvtest::Ctl<TDVLabel>(*f, "dvlSiteURL")->isEnabled());
}

TEST_F(HostPanelTest, ASiteWithoutHostOrAddressGetsTheNoHostCardOutsideActivation) {
  MakeNoHostSite();
  TZvMainForm& w = Form();
  TZvMainFrameEnd* f = Frame();
  w.GotoFrame(50, 2);
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "cpnlPublishHost"))
      << "activation ends on the host card";
  EXPECT_FALSE(f->RefreshHostPanel());
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "cpnlPublishNoHost"));
  EXPECT_TRUE(zvtest::Ctl<TDVLabel>(*f, "dvlSiteURL")->isHidden());
  EXPECT_TRUE(zvtest::Ctl<TDVLabel>(*f, "dvlSiteURL")->text().isEmpty());
  EXPECT_TRUE(zvtest::Ctl<QWidget>(*f, "pnlQRCode")->isHidden());
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblSiteLastPublication")->text(), "not published yet");

  // The card's links: the free host from the maker's options file, web addresses as they
  // are, anything else the hosting help.
  EXPECT_TRUE(zvtest::Ctl<TDVHtmlLabel>(*f, "lblHost2Configure")->Markup().contains("<a:free>"));
  EXPECT_TRUE(zvtest::Ctl<TDVHtmlLabel>(*f, "lblHost2Configure")
                  ->Markup()
                  .contains("<a:#>More information on web hosting services...</a>"));
  RecordOpens(f);
  f->lblHost2ConfigureAnchorClick("free");
  EXPECT_TRUE(FOpened.isEmpty()) << "no free host address is built in";
  // The file is written while the frame is already in use, and the click that opened nothing a
  // moment ago now finds the address. It is therefore looked up at the click, not kept from the
  // frame's creation.
  WriteFile("user/dovran14.ini", "[General]\r\nlocal=1\r\n[FR-Hosts]\r\nFree=https://free.example.org/signup\r\n");
  // Neither "#" nor a javascript: link is a web address, so both end at help page 20, the number
  // that the frame also gives as context help for its publish page.
  const struct {
    const char* link;
    QString opened;
  } cases[] = {
      {"free", "https://free.example.org/signup"},
      {"http://host.example/", "http://host.example/"},
      {"#", GetOnlineURL(20)},
      {"javascript:alert(1)", GetOnlineURL(20)},
  };
  for (const auto& c : cases) {
    FOpened.clear();
    f->lblHost2ConfigureAnchorClick(c.link);
    EXPECT_EQ(FOpened, QStringList{c.opened}) << c.link;
  }
}

// A wizard that records what the frame asked and closes with the answer given.
struct TStubWizard : IZvHostWizard {
  // Not owned. The list belongs to the test, because the wizard is handed over to the frame and
  // may be gone by the time the calls are read.
  QStringList* calls;
  bool ok;
  TStubWizard(QStringList* c, bool o) : calls(c), ok(o) {}
  void GoToPHPTestStep() override { *calls << "GoToPHPTestStep"; }
  bool Execute() override {
    *calls << "Execute";
    return ok;
  }
};

TEST_F(HostPanelTest, TheWizardWritesNoFastUpdateOnlyWhenClosedWithOK) {
  MakeNoHostSite();
  TZvSite* site = Form().CurrentSite();
  TZvMainFrameEnd* f = Frame();
  site->SetModified(false);

  // No wizard yet: the user is told so and nothing is written.
  const qsizetype shown = HeadlessAppServices().Messages().size();
  zvtest::Ctl<QPushButton>(*f, "btnFirstHostConfig")->click();
  EXPECT_EQ(HeadlessAppServices().Messages().size(), shown + 1);
  EXPECT_EQ(site->XMLData()->FindTag("site.host.allow_fast_update"), nullptr);

  QStringList calls;
  bool answer = false;
  // The answer is captured by reference, so it is read when the frame asks for a wizard, not when
  // the factory is set. The frame passes itself as owner.
  HostWizardFactory() = [&](QWidget* owner) -> std::unique_ptr<IZvHostWizard> {
    EXPECT_EQ(owner, f);
    return std::make_unique<TStubWizard>(&calls, answer);
  };
  f->dvlHostConfigurationClick(zvtest::Ctl<QToolButton>(*f, "dvlHost"));
  EXPECT_EQ(calls, QStringList{"Execute"});
  EXPECT_EQ(site->XMLData()->FindTag("site.host.allow_fast_update"), nullptr) << "Cancel writes nothing";

  // OK: the value is written and the panel refreshed with the wizard's host.
  calls.clear();
  answer = true;
  // This factory writes the host name itself, in place of what a user would enter in the wizard,
  // so that the refreshed label has something new to show.
  HostWizardFactory() = [&](QWidget*) -> std::unique_ptr<IZvHostWizard> {
    site->XMLData()->FindTag("site.host", true)->WriteString("host_name", "Wizard Host");
    return std::make_unique<TStubWizard>(&calls, answer);
  };
  f->dvlHostConfigurationClick(nullptr);
  EXPECT_EQ(calls, (QStringList{"GoToPHPTestStep", "Execute"})) << "no sender: the PHP test page";
  EXPECT_EQ(site->XMLData()->ReadString("site.host.allow_fast_update", "missing"), "0");
  EXPECT_EQ(zvtest::Ctl<TDVHtmlLabel>(*f, "dvlHostConfiguration")->Markup(), "Wizard Host <a:#>(modify...)</a>");
  // The new host name, the fast update value and the refresh all leave the modified flag as it was
  // cleared at the start.
  EXPECT_FALSE(site->GetModified());

  // Ctrl+F8 and a click on the host label come with a sender.
  calls.clear();
  // This form of the call takes no sender argument, yet it must act like one with a sender and not
  // ask for the PHP test page.
  static_cast<IZvPublishFrameCommands*>(f)->dvlHostConfigurationClick();
  EXPECT_EQ(calls, QStringList{"Execute"});
}

// ---- the one opener ----

// Pages, files and folders the user asks to see, when nothing on the computer shows them:
// the desktop's opener fails (it exits 4, as xdg-open does when the program it ran failed, at
// once or after some seconds), or it hands the page to a browser that exits at once with an
// error. Each of the preview (F12),
// the transfer log link and the site's address link then asks the question that copies the
// path or address; a viewer that stays open asks nothing.
TEST_F(PublishFrameTest, WhenNothingShowsAPageFileOrLogTheUserGetsItsPathOrAddressToCopy) {
  MakePublishedSite();
  TZvMainForm& w = Form();
  TZvMainFrameEnd* f = Frame();
  ASSERT_NE(f, nullptr);
  // Builds nothing and reports success, so F12 goes on to opening the preview without waiting for
  // a real build.
  SiteBuildStandIn() = [](TZvSite&, const QString&, const QString&) {
    return true;
  };
  TZvSite& site = *w.CurrentSite();
  const QString log = site.DirData() + "_temp/SyncRemote.ftplog.txt";
  QDir().mkpath(QFileInfo(log).absolutePath());
  zvtest::WriteBytes(log, "Sent file index.html\n");
  // Set by hand, so that the address expected below does not depend on what the panel worked out.
  zvtest::Ctl<TDVLabel>(*f, "dvlSiteURL")->setText("http://www.example.net/");
  // Only the stand-ins are on the path: the desktop's opener and the browser it starts.
  const QString bin = PathOf("bin");
  const auto script = [&](const QString& name, const QByteArray& body) {
    // Writing under the same name replaces the earlier script, which lets each opener in turn be
    // xdg-open. The execute permission is needed for it to be started at all.
    const QString file = bin + "/" + name;
    zvtest::WriteBytes(file, "#!/bin/sh\n" + body);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  };
  script("browser", "/bin/sleep 0.2\necho 'cannot open display' >&2\nexit 1\n");
  const QByteArray path = qgetenv("PATH");
  // With only this folder on the path, no real opener or browser of the computer can be found.
  // That is why the scripts name /bin/sleep and the browser by their full paths.
  qputenv("PATH", bin.toLocal8Bit());
  const QString preview = QDir::toNativeSeparators(site.DirOutputPreview());
  // The third opener starts the browser in the background and exits 0 itself, so its exit code
  // speaks of success and the failure shows only when the browser ends with 1 after 0.2 seconds.
  // In the last one, exec puts the sleep in the place of the shell, so the opener itself stays
  // alive for 3 seconds.
  const struct {
    const char* opener;
    QByteArray xdgOpen;
    bool shown;
  } openers[] = {
      {"the desktop's opener fails", "exit 4\n", false},
      // As xdg-open trying browsers that do not start on a busy machine: the end decides.
      {"the desktop's opener fails after 3 s", "/bin/sleep 3\nexit 4\n", false},
      {"the browser it starts exits at once", "'" + bin.toUtf8() + "/browser' \"$1\" &\nexit 0\n", false},
      {"a viewer that stays open", "exec /bin/sleep 3\n", true},
  };
  // The last field is used twice: the question has to contain it, and after a Yes the clipboard
  // has to hold exactly that text.
  const struct {
    const char* what;
    std::function<void()> open;
    QString question, copied;
  } links[] = {
      {"F12", [&] { EXPECT_TRUE(w.PreviewSite(true)); }, "No web browser could show the pages.", preview},
      {"the transfer log", [&] { f->dvlViewFTPLogClick(); },
       "No program could open the file:", QDir::toNativeSeparators(log)},
      {"the site's address", [&] { f->dvlSiteURLClick(); },
       "No web browser could open the page:", "http://www.example.net/"},
      // What the layers below the windows open goes through the window's services.
      {"an address the services open", [] { TZvWindowAppServices().OpenWebAddress("http://www.example.net/news"); },
       "No web browser could open the page:", "http://www.example.net/news"},
  };
  for (const auto& o : openers) {
    script("xdg-open", o.xdgOpen);
    for (const auto& l : links) {
      SCOPED_TRACE(std::string(o.opener) + ", " + l.what);
      // Each link is tried with several openers and copies the same text each time, so without
      // this marker a copy from an earlier round would pass for a new one.
      QGuiApplication::clipboard()->setText("before");
      const qsizetype before = HeadlessAppServices().Messages().size();
      // Queued only where a question is expected, so that no answer is left over for a later one.
      if (!o.shown) HeadlessAppServices().QueueButton(mbYes);
      l.open();
      // The question comes when the opener has ended, however long it ran.
      if (!o.shown) {
        EXPECT_TRUE(zvtest::WaitFor([&] { return HeadlessAppServices().Messages().size() > before; }));
      }
      const QStringList shown = HeadlessAppServices().Messages().mid(before);
      if (o.shown) {
        EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
        continue;
      }
      ASSERT_EQ(shown.size(), 1) << shown.join('|').toStdString();
      EXPECT_TRUE(shown.first().startsWith(l.question)) << shown.first().toStdString();
      EXPECT_TRUE(shown.first().contains(l.copied)) << shown.first().toStdString();
      EXPECT_EQ(QGuiApplication::clipboard()->text(), l.copied);
    }
  }
  qputenv("PATH", path);
  SiteBuildStandIn() = nullptr;
}

} // namespace

} // namespace test_fzvMainFrameEnd
