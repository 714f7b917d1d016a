// The access, feed and search-engine options of the topics frame: a protected topic gets a
// generated password once, the accounts dialog opens when there are no accounts, the feed
// section follows protection and the site's feed, and the search-engine labels turn red
// outside the recommended lengths.
#include <QtCore/QRegularExpression>

#include <functional>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include "fzvDialogSME.h"
#include "fzvMainFrameTopics.h"
#include "fzvTopicOptionsPanel.h"
#include "fzvTopicPresentation.h"
#include "sDVXML.h"
#include "uzvEditorDialogs.h"
#include "sDVLabel.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "zvModalDriver.h"
#include "zvTopicsSiteFixture.h"
#include "zvTopicsControls.h"

namespace test_TopicAccess {

using zvtest::TopicsSiteTest;

namespace {

// Fixture for the options panel of the topics frame. A test opens the site first, then makes the
// frame, since selecting a topic needs both. The tests act on the controls and then read the
// topic's or the site's data back, so they cover the handlers in between as well.
class TopicAccess : public TopicsSiteTest {
protected:
  // Makes a new frame and drops the previous one, so a reference from an earlier call is dead
  // afterwards. The seams are set before a topic is selected: no browser is created and loading a
  // preview does nothing.
  TZvMainFrameTopics& Frame(TZvTopicsFrameHost host = {}) {
    FFrame = std::make_unique<TZvMainFrameTopics>(nullptr, std::move(host));
    FFrame->Seams().CreateBrowser = false;
    FFrame->Seams().LoadPreview = [](const QUrl&) {
    };
    return *FFrame;
  }
  // The frame goes first, while the site and the services it works with still exist. The dialog
  // hooks are global and hold lambdas that refer to a test's locals, so they are emptied before
  // the next test. The base cleans up last.
  void TearDown() override {
    FFrame.reset();
    EditorDialogs() = {};
    HeadlessAppServices().Reset();
    TopicsSiteTest::TearDown();
  }
  // Reads the label's own palette, since WindowText is the colour role a label draws its text
  // with.
  static bool IsRed(const QLabel* label) { return label->palette().color(QPalette::WindowText) == QColor(Qt::red); }

  std::unique_ptr<TZvMainFrameTopics> FFrame;
};

using TopicSEO = TopicAccess;

TEST_F(TopicAccess, ProtectingWithoutAPasswordMakesOneOnceAndKeepsIt) {
  OpenFixtureSite(false);
  TZvMainFrameTopics& f = Frame();
  // Exactly eight lowercase hex digits, such as 0a1b2c3d.
  const QRegularExpression hex8(QStringLiteral("^[0-9a-f]{8}$"));
  QStringList passwords;
  // Two topics are protected in turn, so that the passwords can be compared at the end: each topic
  // must get one of its own.
  for (const char* uid : {"home", "art"}) {
    SCOPED_TRACE(uid);
    TZvTopic* t = Topic(uid);
    f.SelectTopic(t);
    // The password mode has to be the one selected already, as ticking the box makes a password in
    // this mode.
    ASSERT_TRUE(zvtest::OptionCtl<QRadioButton>(f, "rbtPassword")->isChecked());
    EXPECT_FALSE(zvtest::OptionCtl<QLineEdit>(f, "edtPassword")->isEnabled());
    // setChecked emits toggled when the state changes, so the panel's handler runs as it does for
    // a user's click.
    zvtest::OptionCtl<QCheckBox>(f, "chkProtected")->setChecked(true);
    const QString password = t->GetPassword();
    EXPECT_TRUE(hex8.match(password).hasMatch()) << password.toStdString();
    EXPECT_EQ(zvtest::OptionCtl<QLineEdit>(f, "edtPassword")->text(), password);
    // The default passed is the opposite of the value expected, so a tag that was not written
    // fails the check. The read after unticking does the same with true.
    EXPECT_TRUE(t->XMLData()->ReadBool("general.privacy.protected", false));
    EXPECT_TRUE(t->GetIsProtected());
    // Stored in the site's password encoding, never as typed.
    EXPECT_NE(t->XMLData()->ReadString("general.privacy.password"), password);
    EXPECT_TRUE(zvtest::OptionCtl<QLineEdit>(f, "edtPassword")->isEnabled());
    EXPECT_FALSE(zvtest::OptionCtl<QToolButton>(f, "btnSelectUsers")->isEnabled());

    // Ticked again later, on the topic shown anew: the password stays.
    zvtest::OptionCtl<QCheckBox>(f, "chkProtected")->setChecked(false);
    EXPECT_FALSE(t->XMLData()->ReadBool("general.privacy.protected", true));
    EXPECT_FALSE(zvtest::OptionCtl<QLineEdit>(f, "edtPassword")->isEnabled());
    // Going to another topic and back fills the panel again from the topic's data, so the password
    // seen afterwards is the stored one and not text left in the edit.
    f.SelectTopic(Topic("contact"));
    f.SelectTopic(t);
    zvtest::OptionCtl<QCheckBox>(f, "chkProtected")->setChecked(true);
    EXPECT_EQ(t->GetPassword(), password);
    EXPECT_EQ(zvtest::OptionCtl<QLineEdit>(f, "edtPassword")->text(), password);
    passwords << password;
  }
  EXPECT_NE(passwords.first(), passwords.last());
}

TEST_F(TopicAccess, UserAccountsModeOpensTheAccountsDialogWhenTheSiteHasNone) {
  TZvSite& site = OpenFixtureSite(false);
  TZvMainFrameTopics& f = Frame();
  QStringList asked;
  // Stands in for the accounts dialog and notes topic and request as "uid:request".
  EditorDialogs().Settings = [&](QWidget*, TZvTopic* t, const QString& request) {
    asked << t->GetTopicUID() + ":" + request;
    return true;
  };
  struct Case {
    QStringList users;
    QStringList expected;
  } cases[] = {
      {{}, {"home:SelectUserAccounts"}},
      {{"ann=secret"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.users.join(',').toStdString());
    // The list and its loaded flag are set together, so the case alone decides what the panel
    // sees: no account, or one.
    site.FUsers = c.users;
    site.FUsersLoaded = true;
    asked.clear();
    TZvTopic* t = Topic("home");
    // The previous case left the mode at "login". Without writing "password" back, the login
    // button would be checked already on selection, and checking it again would emit nothing.
    t->XMLData()->WriteString("general.privacy.mode", "password");
    f.SelectTopic(t);
    zvtest::OptionCtl<QCheckBox>(f, "chkProtected")->setChecked(true);
    zvtest::OptionCtl<QRadioButton>(f, "rbtLogin")->setChecked(true);
    // Choosing the login mode opens the dialog by itself for the empty list. With one account
    // nothing may have been asked so far.
    EXPECT_EQ(asked, c.expected);
    EXPECT_EQ(t->XMLData()->ReadString("general.privacy.mode"), "login");
    EXPECT_TRUE(zvtest::OptionCtl<QToolButton>(f, "btnSelectUsers")->isEnabled());
    EXPECT_FALSE(zvtest::OptionCtl<QLineEdit>(f, "edtPassword")->isEnabled());
    EXPECT_FALSE(zvtest::OptionCtl<QCheckBox>(f, "chkShowPassword")->isEnabled());
    // The button opens the dialog whenever it is clicked.
    zvtest::OptionCtl<QToolButton>(f, "btnSelectUsers")->click();
    // Only the last entry is compared, because the first case has two requests by now and the
    // second has one.
    EXPECT_EQ(asked.last(), "home:SelectUserAccounts");
    // Unticked again so that the next case's tick is a real change and runs the handler.
    zvtest::OptionCtl<QCheckBox>(f, "chkProtected")->setChecked(false);
  }

  // Without the dialog the user is told so and nothing changes.
  EditorDialogs().Settings = {};
  HeadlessAppServices().Reset();
  // The button is enabled by hand because the loop left the topic unprotected, and click() on a
  // disabled button does nothing.
  zvtest::OptionCtl<QToolButton>(f, "btnSelectUsers")->setEnabled(true);
  zvtest::OptionCtl<QToolButton>(f, "btnSelectUsers")->click();
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages().first().contains("not available"));
}

TEST_F(TopicAccess, ShowPasswordIsTheSitesChoiceAndMarksItModified) {
  TZvSite& site = OpenFixtureSite(false);
  TZvMainFrameTopics& f = Frame();
  f.SelectTopic(Topic("home"));
  // Hidden unless the site says otherwise.
  EXPECT_FALSE(zvtest::OptionCtl<QCheckBox>(f, "chkShowPassword")->isChecked());
  EXPECT_EQ(zvtest::OptionCtl<QLineEdit>(f, "edtPassword")->echoMode(), QLineEdit::Password);
  // Showing topics changes nothing.
  site.SetModified(false);
  // Selecting a topic sets the same check box from code. If that counted as a user's change, the
  // site would be marked modified here.
  f.SelectTopic(Topic("art"));
  f.SelectTopic(Topic("home"));
  EXPECT_FALSE(site.GetModified());
  zvtest::OptionCtl<QCheckBox>(f, "chkShowPassword")->setChecked(true);
  EXPECT_EQ(zvtest::OptionCtl<QLineEdit>(f, "edtPassword")->echoMode(), QLineEdit::Normal);
  // The setting is stored the other way round: showing the password writes hide_password as false.
  // The default of true makes a missing value fail.
  EXPECT_FALSE(site.ReadBoolSetting("site.host", "hide_password", true));
  EXPECT_TRUE(site.GetModified());
  // The next topic shows the same choice.
  f.SelectTopic(Topic("art"));
  EXPECT_TRUE(zvtest::OptionCtl<QCheckBox>(f, "chkShowPassword")->isChecked());
  EXPECT_EQ(zvtest::OptionCtl<QLineEdit>(f, "edtPassword")->echoMode(), QLineEdit::Normal);
  zvtest::OptionCtl<QCheckBox>(f, "chkShowPassword")->setChecked(false);
  EXPECT_EQ(zvtest::OptionCtl<QLineEdit>(f, "edtPassword")->echoMode(), QLineEdit::Password);
  // Read with the opposite default this time, so hiding again must also have been written out.
  EXPECT_TRUE(site.ReadBoolSetting("site.host", "hide_password", false));
}

TEST_F(TopicAccess, FeedSectionFollowsProtectionTypeAndTheSitesFeed) {
  TZvSite& site = OpenFixtureSite(false);
  TZvMainFrameTopics& f = Frame();
  // A group such as "news" has no feed section even with the site's feed on, and with the feed off
  // a page has none either.
  struct Case {
    const char* uid;
    bool siteFeed;
    bool shown;
  } cases[] = {
      {"home", true, true}, {"pics", true, true}, {"shop", true, true},
      {"news", true, false}, {"home", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uid);
    // The feed is switched before the topic is selected, so the selection fills the panel from the
    // new state.
    site.SetUseRSS(c.siteFeed);
    f.SelectTopic(Topic(c.uid));
    // The frame is not shown in these tests, so isVisible() would be false for any control.
    // isHidden() tells whether the control itself was hidden, which is what the panel decides.
    EXPECT_EQ(!zvtest::OptionCtl<QWidget>(f, "pnlTopicRSS")->isHidden(), c.shown);
    zvtest::OptionCtl<QCheckBox>(f, "chkProtected")->setChecked(true);
    EXPECT_TRUE(zvtest::OptionCtl<QWidget>(f, "pnlTopicRSS")->isHidden());
    // Taking the protection away must bring back the earlier state, not simply show the section:
    // for "news" it stays hidden.
    zvtest::OptionCtl<QCheckBox>(f, "chkProtected")->setChecked(false);
    EXPECT_EQ(!zvtest::OptionCtl<QWidget>(f, "pnlTopicRSS")->isHidden(), c.shown);
  }
  // A protected topic shows no feed section when it is selected.
  site.SetUseRSS(true);
  // Written straight into the topic's data, past the check box, so that only the selection can
  // hide the section. "pics" is selected in between to make showing "home" a real change of topic.
  Topic("home")->XMLData()->WriteBool("general.privacy.protected", true);
  f.SelectTopic(Topic("pics"));
  f.SelectTopic(Topic("home"));
  EXPECT_TRUE(zvtest::OptionCtl<QWidget>(f, "pnlTopicRSS")->isHidden());
}

TEST_F(TopicAccess, FeedModeAndEntriesAreWritten) {
  TZvSite& site = OpenFixtureSite(false);
  site.SetUseRSS(true);
  TZvTopic* home = Topic("home");
  // The page's first item gets two paragraphs of its own.
  ASSERT_FALSE(home->Item_GetEnabledItems().isEmpty());
  TXMLTag* first = home->Item_GetEnabledItems().first();
  // The fixture's own paragraphs are removed, so the list's count depends only on the two added
  // below.
  for (TXMLTag* bv : home->Item_GetBrickVals(first, ZvBrickPosAll)) home->BrickVal_Delete(bv);
  TXMLTag* bricks = first->FindTag("brickvals", true);
  TXMLTag* shown = bricks->AddChild("brickval");
  shown->WriteString("title", "<b>First</b> news");
  shown->WriteString("text", "Some text");
  // This second paragraph has a text but no title, so it must be missing from the list.
  bricks->AddChild("brickval")->WriteString("text", "No title");
  TZvMainFrameTopics& f = Frame();
  f.SelectTopic(home);
  // Only a paragraph with a title and a text is offered, shown without its markup.
  ASSERT_EQ(zvtest::OptionCtl<QListWidget>(f, "lbxRSSItems")->count(), 1);
  EXPECT_EQ(zvtest::OptionCtl<QListWidget>(f, "lbxRSSItems")->item(0)->text(), "First news");
  EXPECT_FALSE(zvtest::OptionCtl<QListWidget>(f, "lbxRSSItems")->isEnabled());
  zvtest::OptionCtl<QRadioButton>(f, "rbtRSSModeManual")->setChecked(true);
  EXPECT_EQ(home->XMLData()->ReadString("general.rss.publishmode"), "manual");
  EXPECT_TRUE(zvtest::OptionCtl<QListWidget>(f, "lbxRSSItems")->isEnabled());
  EXPECT_TRUE(zvtest::OptionCtl<QCheckBox>(f, "chkRSSAutoAddNewItems")->isEnabled());
  // Ticking an entry is stored on the paragraph itself, while the mode and the automatic adding
  // are stored on the topic.
  zvtest::OptionCtl<QListWidget>(f, "lbxRSSItems")->item(0)->setCheckState(Qt::Checked);
  EXPECT_TRUE(shown->ReadBool("rss.publish", false));
  zvtest::OptionCtl<QCheckBox>(f, "chkRSSAutoAddNewItems")->setChecked(true);
  EXPECT_TRUE(home->XMLData()->ReadBool("general.rss.autoaddnewitems", false));
  // Going back to "all" must disable the list again, as the entries can be picked by hand only in
  // manual mode.
  zvtest::OptionCtl<QRadioButton>(f, "rbtRSSModeAll")->setChecked(true);
  EXPECT_EQ(home->XMLData()->ReadString("general.rss.publishmode"), "all");
  EXPECT_FALSE(zvtest::OptionCtl<QListWidget>(f, "lbxRSSItems")->isEnabled());
}

TEST_F(TopicAccess, DisplayFlagsAreWrittenAndShownAgain) {
  OpenFixtureSite(false);
  TZvMainFrameTopics& f = Frame();
  int reloads = 0;
  // Counts the reloads of the preview, which is how the test tells flags that change the shown
  // page from those that do not.
  f.Seams().OnReloadPreview = [&] {
    ++reloads;
  };
  TZvTopic* t = Topic("home");
  f.SelectTopic(t);
  // One row per check box: the control, a function that reads the stored value back, and whether a
  // change must reload the preview.
  struct Case {
    QCheckBox* box;
    std::function<bool()> stored;
    bool reload;
  } cases[] = {
      {zvtest::OptionCtl<QCheckBox>(f, "chkNoNavStruct"), [t] { return t->GetNoNavStruct(); }, true},
      {zvtest::OptionCtl<QCheckBox>(f, "chkNoFrame"), [t] { return t->GetNoFrame(); }, true},
      {zvtest::OptionCtl<QCheckBox>(f, "chkNoFooter"), [t] { return t->GetNoFooter(); }, true},
      {zvtest::OptionCtl<QCheckBox>(f, "chkNoCache"), [t] { return t->GetNoCache(); }, false},
      {zvtest::OptionCtl<QCheckBox>(f, "chkParaEffectOnce"),
       [t] { return t->XMLData()->ReadBool("general.parafxonce", true); }, true},
      {zvtest::OptionCtl<QCheckBox>(f, "chkForceRefresh"), [t] { return t->GetForceRefresh(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box->objectName().toStdString());
    // Both values are worked out before the loop starts, so a box found unticked runs through
    // true, then false. Each pass is thus a real change that runs the handler, and the box ends as
    // it began.
    for (bool on : {!c.box->isChecked(), c.box->isChecked()}) {
      reloads = 0;
      c.box->setChecked(on);
      EXPECT_EQ(c.stored(), on);
      // Exactly one reload is wanted for a flag that changes the page; a second one would show up
      // as 2.
      EXPECT_EQ(reloads, c.reload ? 1 : 0);
    }
  }
  // The interval can be changed only while the page reloads itself.
  zvtest::OptionCtl<QCheckBox>(f, "chkForceRefresh")->setChecked(true);
  EXPECT_TRUE(zvtest::OptionCtl<QSpinBox>(f, "updRefreshInterval")->isEnabled());
  // The check box itself must stay usable when the interval is switched on or off with it.
  EXPECT_TRUE(zvtest::OptionCtl<QCheckBox>(f, "chkForceRefresh")->isEnabled());
  zvtest::OptionCtl<QSpinBox>(f, "updRefreshInterval")->setValue(120);
  EXPECT_EQ(t->GetRefreshInterval(), 120);
  zvtest::OptionCtl<QCheckBox>(f, "chkForceRefresh")->setChecked(false);
  EXPECT_FALSE(zvtest::OptionCtl<QSpinBox>(f, "updRefreshInterval")->isEnabled());
  EXPECT_TRUE(zvtest::OptionCtl<QCheckBox>(f, "chkForceRefresh")->isEnabled());

  // A share dialog cancelled leaves the box unticked and the topic as it was.
  EditorDialogs().Content = [](QWidget*, TZvTopic*, const QString&) { return false; };
  // The hook's false stands for Cancel. The handler then has to take the tick back, as the box was
  // already ticked when the dialog came up.
  zvtest::OptionCtl<QCheckBox>(f, "chkShare")->setChecked(true);
  EXPECT_FALSE(zvtest::OptionCtl<QCheckBox>(f, "chkShare")->isChecked());
  EXPECT_FALSE(t->XMLData()->ReadBool("general.share.enabled", false));
  EditorDialogs().Content = [](QWidget*, TZvTopic*, const QString&) { return true; };
  // This is a change again only because the cancelled attempt left the box unticked.
  zvtest::OptionCtl<QCheckBox>(f, "chkShare")->setChecked(true);
  EXPECT_TRUE(t->XMLData()->ReadBool("general.share.enabled", false));
}

TEST_F(TopicAccess, LinkButtonHelpLeadsToTheSiteOptionWhileItIsOff) {
  TZvSite& site = OpenFixtureSite(false);
  QStringList done;
  TZvTopicsFrameHost host;
  // Records the jump as the frame's number and the tag passed with it, in the order of the clicks.
  host.GotoFrame = [&](int id, int tag) { done << QStringLiteral("frame %1,%2").arg(id).arg(tag); };
  TZvMainFrameTopics& f = Frame(host);
  // Only the kind of address is kept, so the test does not depend on which help page is opened.
  f.Seams().OpenUrl = [&](const QString& url) {
    done << (url.startsWith("http") ? QStringLiteral("web") : QString("other:" + url));
  };
  // Off comes first: the button then jumps to frame 45 with tag 12, where the site's option is.
  // With the option on, the same button opens a web page.
  for (bool on : {false, true}) {
    site.SetShowParagLinkBtn(on);
    f.SelectTopic(Topic("home"));
    EXPECT_EQ(zvtest::OptionCtl<QCheckBox>(f, "chkShowParagLinkBtn")->isEnabled(), on);
    zvtest::OptionCtl<QToolButton>(f, "btnParagLinkBtnHelp")->click();
  }
  EXPECT_EQ(done, (QStringList{"frame 45,12", "web"}));
}

TEST_F(TopicAccess, HelpIconsOfThePanel) {
  OpenFixtureSite(false);
  // The addresses are written before the frame is made, so they are in place whenever the panel
  // looks them up.
  zvtest::WriteBytes(DataDir() + "dovran14.ini",
                     "[General]\r\nAuthorDateHelp=https://www.zarvo.com/en/author-date.html\r\n"
                     "ParagDatestampHelp=https://www.zarvo.com/en/effects.html\r\n"
                     "TopicLocalMenu=https://www.zarvo.com/en/local-menu.html\r\n");
  TZvMainFrameTopics& f = Frame();
  QStringList opened;
  f.Seams().OpenUrl = [&](const QString& url) {
    opened << url;
  };
  // Shown where their options are: the paragraph effects on a page, the author and date (icon
  // and link) on a group, the local menu on every topic.
  const struct {
    const char* topic;
    bool effects, group;
  } shown[] = {{"home", true, false}, {"news", false, true}, {"pics", false, false}};
  for (const auto& c : shown) {
    SCOPED_TRACE(c.topic);
    f.SelectTopic(Topic(c.topic));
    EXPECT_EQ(!zvtest::OptionCtl<QToolButton>(f, "imgParagEffectOnce")->isHidden(), c.effects);
    EXPECT_EQ(!zvtest::OptionCtl<QWidget>(f, "pnlGroupLayout")->isHidden(), c.group);
    EXPECT_FALSE(zvtest::OptionCtl<QToolButton>(f, "imgLocalMenuHlp")->isHidden());
  }
  f.SelectTopic(Topic("news"));
  zvtest::OptionCtl<QToolButton>(f, "imgHelpGroup")->click();
  // The signal is sent by hand with a target that is no address. The author and date page opened
  // by it must therefore come from the settings, which is why that address is expected twice.
  Q_EMIT zvtest::OptionCtl<QLabel>(f, "HTMLabel3")->linkActivated(QStringLiteral("dummy"));
  f.SelectTopic(Topic("home"));
  zvtest::OptionCtl<QToolButton>(f, "imgParagEffectOnce")->click();
  EXPECT_EQ(opened,
            (QStringList{"https://www.zarvo.com/en/author-date.html", "https://www.zarvo.com/en/author-date.html",
                         "https://www.zarvo.com/en/effects.html"}));
  // The local menu's icon explains which options it needs, with its help page.
  EXPECT_EQ(TZvTopicOptionsPanel::LocalMenuHelpText(),
            "To use a local menu you need to activate both the options <b>No navigation</b> and <b>No theme</b>, "
            "then use the <b>configure</b> link.");
  QString shownText, help;
  // The driver has to be waiting before the icon is clicked, because the click returns only once
  // the message box is closed. It reads the text and the help address, then presses OK.
  zvtest::ModalDriver driver({[&](QWidget* w) {
    auto* box = qobject_cast<TZvDialogSME*>(w);
    ASSERT_TRUE(box);
    shownText = box->htmlLabel->Markup();
    help = box->FhelpUrl;
    EXPECT_FALSE(box->btnHelp->isHidden());
    box->btnOK2->click();
  }});
  zvtest::OptionCtl<QToolButton>(f, "imgLocalMenuHlp")->click();
  EXPECT_TRUE(shownText.contains("No theme")) << shownText.toStdString();
  EXPECT_EQ(help, "https://www.zarvo.com/en/local-menu.html");
  // The local menu's icon shows its box and opens no page itself, so the count stays at the three
  // from before.
  EXPECT_EQ(opened.size(), 3);
}

// TopicSEO is the same fixture under a second suite name, which groups the search-engine tests
// apart in the results.
TEST_F(TopicSEO, LabelsTurnRedOutsideTheRecommendedLengths) {
  OpenFixtureSite(false);
  TZvMainFrameTopics& f = Frame();
  TZvTopic* t = Topic("art");
  f.SelectTopic(t);
  // The length typed and whether the label must be red. The title is fine from 10 to 69
  // characters, so 9 and 70 are the nearest lengths that fail.
  struct Case {
    int title;
    bool red;
  } titles[] = {{0, true}, {9, true}, {10, false}, {69, false}, {70, true}};
  for (const Case& c : titles) {
    zvtest::OptionCtl<QLineEdit>(f, "edtMETATitle")->setText(QString(c.title, u'x'));
    EXPECT_EQ(IsRed(zvtest::OptionCtl<QLabel>(f, "lblMETATitle")), c.red) << c.title;
  }
  // The colour only warns: the last title, 70 characters long and marked red, is stored all the
  // same.
  EXPECT_EQ(t->GetMETATitle(), QString(70, u'x'));
  // The title field holds the description's length here. An empty description is no warning, and
  // the limit lies between 267 and 268.
  const Case descriptions[] = {{0, false}, {267, false}, {268, true}};
  for (const Case& c : descriptions) {
    zvtest::OptionCtl<QPlainTextEdit>(f, "mmoMETADescription")->setPlainText(QString(c.title, u'd'));
    EXPECT_EQ(IsRed(zvtest::OptionCtl<QLabel>(f, "lblMETADescription")), c.red) << c.title;
  }
  // The memo holds 330 characters at most.
  zvtest::OptionCtl<QPlainTextEdit>(f, "mmoMETADescription")->setPlainText(QString(400, u'd'));
  // Of 400 characters the memo keeps 330, and the topic must store the shortened text as well.
  EXPECT_EQ(zvtest::OptionCtl<QPlainTextEdit>(f, "mmoMETADescription")->toPlainText().size(), 330);
  EXPECT_EQ(t->GetMETADescription().size(), 330);
}

TEST_F(TopicSEO, OnlyPagesOtherThanTheMainPageNeedAFileName) {
  OpenFixtureSite(false);
  TZvMainFrameTopics& f = Frame();
  // The label turns red for "art" and "pics", but neither for the main page nor for "contact".
  struct Case {
    const char* uid;
    bool red;
  } cases[] = {{"home", false}, {"art", true}, {"pics", true}, {"contact", false}};
  for (const Case& c : cases) {
    f.SelectTopic(Topic(c.uid));
    EXPECT_EQ(IsRed(zvtest::OptionCtl<QLabel>(f, "lblTF")), c.red) << c.uid;
  }
  // Without a name of its own, the edit shows the name the page is written under.
  f.SelectTopic(Topic("art"));
  // The default name is shown as a placeholder only, so the edit stays empty and the name is not
  // mistaken for one given to the topic.
  EXPECT_TRUE(zvtest::OptionCtl<QLineEdit>(f, "edtTF")->text().isEmpty());
  EXPECT_EQ(zvtest::OptionCtl<QLineEdit>(f, "edtTF")->placeholderText(), Topic("art")->GetTopicHTMLFilename());
  EXPECT_TRUE(zvtest::OptionCtl<QLineEdit>(f, "edtTF")->placeholderText().endsWith(".html"));
  // A name validated for the topic takes the red away.
  zvtest::OptionCtl<QLineEdit>(f, "edtTF")->setText("article.html");
  // Typing alone does not store the name; the button checks and stores it, and then the label is
  // updated.
  zvtest::OptionCtl<QToolButton>(f, "btnTFValidate")->click();
  EXPECT_FALSE(IsRed(zvtest::OptionCtl<QLabel>(f, "lblTF")));
  // The page's own name shows as it is, with no greyed name behind it.
  f.SelectTopic(Topic("home"));
  // Leaving the topic and coming back fills the edit from the stored data, which shows that the
  // name was really kept.
  f.SelectTopic(Topic("art"));
  EXPECT_EQ(zvtest::OptionCtl<QLineEdit>(f, "edtTF")->text(), "article.html");
  EXPECT_TRUE(zvtest::OptionCtl<QLineEdit>(f, "edtTF")->placeholderText().isEmpty());
}

} // namespace

} // namespace test_TopicAccess
