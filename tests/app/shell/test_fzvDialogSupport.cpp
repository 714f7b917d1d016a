// The support wizard through its widgets: the help search and its recent queries, the steps,
// the Send checks and the request sent to the maker's support script on a loopback stub.
#include <gtest/gtest.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QTimer>
#include <QtCore/QUrlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include "fzvDialogSupport.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvEventLog.h"
#include "uzvFolders.h"
#include "zvMakerStub.h"
#include "zvModalDriver.h"
#include "sDVHttp.h"
#include "sDVLabel.h"
#include "uzvServiceLinks.h"
#include "zvFrameControls.h"
#include "zvStalledWait.h"
#include "zvTestSupport.h"

namespace test_fzvDialogSupport {

namespace {

zvtest::ModalDriver::Step Answer(QStringList* texts) {
  return [texts](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    texts->append(box->text());
    box->button(QMessageBox::Ok)->click();
  };
}

// The wizard's request with the time-out given (in milliseconds).
std::function<TZvDialogSupport::TPostReply(const QString&, const QByteArray&, TDVHttpAbort*)> PostWithin(
    int timeoutMs) {
  return [timeoutMs](const QString& url, const QByteArray& body, TDVHttpAbort* abort) {
    TZvDialogSupport::TPostReply reply;
    reply.Text = HttpPostForm(url, body, timeoutMs, &reply.Error, abort);
    return reply;
  };
}

class SupportTest : public zvtest::TempDirTest {
protected:
  void SetUp() override {
    FSaved = ZvFolders();
    TZvFolders f = FSaved;
    f.DataDir = PathOf("user") + u'/';
    f.SitesDir = PathOf("sites") + u'/';
    SetZvFolders(f);
    WriteFile("user/dovran14.ini", "[General]\r\nlocal=1\r\n");
    SetSettingsIni(nullptr);
    UseUILanguage("en");
    HeadlessAppServices().Reset();
  }
  void TearDown() override {
    TZvDialogSupport::CreatedHook() = nullptr;
    UseUILanguage("en");
    SetSettingsIni(nullptr);
    SetZvFolders(FSaved);
  }
  std::unique_ptr<TZvDialogSupport> Wizard() {
    auto d = std::make_unique<TZvDialogSupport>();
    d->FOpenUrl = [this](const QString& url) { Opened << url; };
    d->FLoadResults = [this](const QString& url) { Loaded << url; };
    d->FBeep = [this] { ++Beeps; };
    return d;
  }
  // Fills the form with a valid request.
  static void FillForm(TZvDialogSupport& d) {
    d.ShowWizardPage(1);
    d.edtUserEmail->setText("Jo.Doe@Example.COM ");
    d.edtUserEmailConfirm->setText("Jo.Doe@Example.COM ");
    d.edtSubject->setText(" Menu missing ");
    d.mmoIssueDetails->setPlainText("line one\nline two");
  }
  TZvFolders FSaved;
  QStringList Opened, Loaded;
  int Beeps = 0;
};

TEST_F(SupportTest, SearchEncodesTheQueryAndKeepsTwentyRecentQueries) {
  for (int n = 0; n < 20; ++n) SettingsIni().WriteString("Support", QStringLiteral("MRS_%1").arg(n), QStringLiteral("q%1").arg(n));
  auto d = Wizard();
  EXPECT_EQ(d->cbxSearchQuery->count(), 20);
  EXPECT_EQ(d->pgcSupport->currentWidget(), d->tabSearchEngine);
  EXPECT_TRUE(d->btnSend->isHidden());
  EXPECT_TRUE(d->btnPrevious->isHidden());

  // Next before any search: refused.
  QStringList texts;
  {
    zvtest::ModalDriver driver({Answer(&texts)});
    d->btnNext->click();
  }
  EXPECT_EQ(texts, QStringList{"Please proceed to at least one search before to go to the next step."});
  EXPECT_EQ(d->pgcSupport->currentWidget(), d->tabSearchEngine);

  // An empty query only beeps.
  d->btnQuerySearch->click();
  EXPECT_EQ(Beeps, 2);
  EXPECT_TRUE(Loaded.isEmpty());

  d->cbxSearchQuery->setEditText("  c'est 50% & plus?  ");
  d->btnQuerySearch->click();
  ASSERT_EQ(Loaded.size(), 1);
  EXPECT_TRUE(Loaded[0].endsWith("/_search.html?zvtheme=no&req=c%27est+50++++plus+")) << Loaded[0].toStdString();
  EXPECT_TRUE(d->FHasSearch);
  EXPECT_FALSE(d->pnlHideBrowser->isHidden());
  // The 21st query: first, stored under MRS_0; the oldest dropped.
  EXPECT_EQ(d->cbxSearchQuery->count(), 20);
  EXPECT_EQ(SettingsIni().ReadString("Support", "MRS_0", ""), "c'est 50% & plus?");
  EXPECT_EQ(SettingsIni().ReadString("Support", "MRS_1", ""), "q0");
  EXPECT_EQ(SettingsIni().ReadString("Support", "MRS_19", ""), "q18");
  // A known query moves to the top.
  d->cbxSearchQuery->setEditText("q5");
  d->btnQuerySearch->click();
  EXPECT_EQ(d->cbxSearchQuery->itemText(0), "q5");
  EXPECT_EQ(d->cbxSearchQuery->count(), 20);

  d->btnNext->click();
  EXPECT_EQ(d->pgcSupport->currentWidget(), d->tabSupportForm);
  EXPECT_FALSE(d->btnSend->isHidden());
  EXPECT_FALSE(d->btnPrevious->isHidden());
  EXPECT_TRUE(d->btnNext->isHidden());
  d->btnPrevious->click();
  EXPECT_EQ(d->pgcSupport->currentWidget(), d->tabSearchEngine);

  // The help links count as a search; the video link does not.
  auto other = Wizard();
  other->PngSpeedButton1Click();
  EXPECT_FALSE(other->FHasSearch);
  other->htmInstallHlpAnchorClick("install");
  EXPECT_TRUE(other->FHasSearch);
}

TEST_F(SupportTest, SendChecksTheFormInOrder) {
  struct Case {
    const char* email;
    const char* confirm;
    const char* subject;
    const char* details;
    const char* message;
  };
  const Case cases[] = {
      {"not an address", "not an address", "s", "d", "Please enter a valid email address"},
      // Capitals and "+" are valid: the address check passes and the confirmation is next.
      {"Jo+Help@Example.com", "jo+help@example.com", "s", "d",
       "The confirmation field of your email is incorrect, please VERIFY your email address"},
      {"jo@example.com", "jo@example.com ", "s", "d",
       "The confirmation field of your email is incorrect, please VERIFY your email address"},
      {"jo@example.com", "jo@example.com", "  ", "d", "Please enter the subject of your request"},
      {"jo@example.com", "jo@example.com", "s", " \n ",
       "Please, enter a detailed description of your issue or suggestion before sending your request."},
      {"jo@example.com", "jo@example.com", "s", "[Describe your issue here]\n\nPublication failed",
       "Please, in order for us to better help you, replace the text \"[Describe your issue here]\" with a detailed "
       "description of your issue (where and how it occurs...)."},
  };
  for (const Case& c : cases) {
    auto d = Wizard();
    d->FPost = [](const QString&, const QByteArray&, TDVHttpAbort*) {
      ADD_FAILURE() << "sent";
      return TZvDialogSupport::TPostReply{"OK", {}};
    };
    d->ShowWizardPage(1);
    d->edtUserEmail->setText(c.email);
    d->edtUserEmailConfirm->setText(c.confirm);
    d->edtSubject->setText(c.subject);
    d->mmoIssueDetails->setPlainText(c.details);
    d->rbtNotAffiliate->setChecked(true);
    QStringList texts;
    {
      zvtest::ModalDriver driver({Answer(&texts)});
      d->btnSend->click();
    }
    EXPECT_EQ(texts, QStringList{c.message}) << c.message;
    EXPECT_EQ(d->result(), 0);
  }
}

TEST_F(SupportTest, TheRequestGoesToTheSupportScript) {
  zvtest::MakerStub stub(PathOf("www"));
  ASSERT_TRUE(stub.Running());
  stub.UseAsMaker();
  stub.SetReply("OK");
  // The end of the event log: a line with a tab is not sent as it is.
  QDir().mkpath(PathOf("user"));
  QString log;
  for (int i = 1; i <= 12; ++i) log += QStringLiteral("event %1\r\n").arg(i);
  log += "bad\tline\r\n";
  zvtest::WriteBytes(EventLogFileName(), log.toUtf8());

  WriteFile("user/dovran14.ini", "[General]\r\nlocal=1\r\nAffiliateHelp=https://aff.example/XX/page-xx.html\r\n");
  auto d = Wizard();
  d->FPost = PostWithin(10000);
  EXPECT_FALSE(d->pnlAffiliate->isHidden());
  EXPECT_EQ(d->FAffiliateUrl, "https://aff.example/en/page-en.html");
  FillForm(*d);
  QStringList texts;
  {
    zvtest::ModalDriver driver({Answer(&texts), Answer(&texts)});
    d->btnSend->click();
  }
  // The affiliate question must be answered first.
  ASSERT_GE(texts.size(), 1);
  EXPECT_EQ(texts[0], "Please enter a valid value for\n\"Are you a Zarvo affiliate?\"");
  EXPECT_EQ(d->result(), 0);
  texts.clear();
  d->rbtAlreadyAffiliate->setChecked(true);
  {
    zvtest::ModalDriver driver({Answer(&texts)});
    d->btnSend->click();
  }
  EXPECT_EQ(texts, QStringList{"Your message has been sent successfully."});
  EXPECT_EQ(d->result(), QDialog::Accepted);

  EXPECT_EQ(stub.Requests(), QStringList{"POST /scripts/zarvo/zvsupport.php"});
  EXPECT_EQ(stub.PostedType(), "application/x-www-form-urlencoded");
  const QString posted = QString::fromLatin1(stub.Posted());
  QStringList keys;
  for (const QString& pair : posted.split(u'&')) keys << pair.section(u'=', 0, 0);
  EXPECT_EQ(keys, (QStringList{"u", "from", "subject", "body", "cert"}));
  const QUrlQuery query(QString(posted).replace(u'+', QStringLiteral("%20")));
  EXPECT_EQ(query.queryItemValue("u"), "1");
  EXPECT_EQ(query.queryItemValue("from", QUrl::FullyDecoded), "jo.doe@example.com");
  EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "ZARVO EN." + ZvVersionString() + " - Menu missing");
  const QByteArray cert =
      QCryptographicHash::hash("wopaHUmxqirNbvcYLtkjo.doe@example.comMKWPGyonutBHVXJmiqob", QCryptographicHash::Md5).toHex();
  EXPECT_EQ(query.queryItemValue("cert"), QString::fromLatin1(cert));
  const QString body = query.queryItemValue("body", QUrl::FullyDecoded);
  EXPECT_FALSE(body.contains(u'\r'));
  EXPECT_TRUE(body.startsWith("\n--\nline one\nline two\n\n--\n")) << body.toStdString();
  EXPECT_TRUE(body.contains("\n--\n\nFORUMID=\nAffiliate=1\n--\n")) << body.toStdString();
  EXPECT_TRUE(body.endsWith("--\nevent 4\nevent 5\nevent 6\nevent 7\nevent 8\nevent 9\nevent 10\nevent 11\nevent 12\n"
                            "[STRING WITH INVALID CHARS]\n"))
      << body.toStdString();
  // The address as typed is kept for the next time (the settings file trims values).
  EXPECT_EQ(SettingsIni().ReadString("Support", "UserEMail", ""), "Jo.Doe@Example.COM");

  // Any other reply is a failure; the wizard closes all the same.
  stub.SetReply("KO: refused");
  auto again = Wizard();
  again->FPost = d->FPost;
  FillForm(*again);
  again->rbtNotAffiliate->setChecked(true);
  texts.clear();
  {
    zvtest::ModalDriver driver({Answer(&texts)});
    again->btnSend->click();
  }
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts[0].startsWith("For unexplained reasons, Zarvo hasn't been able to send your message"));
  // The maker's address, then what the script answered instead of "OK".
  EXPECT_TRUE(texts[0].endsWith(stub.Url("/") + "\n\nThe support server answered: \"KO: refused\""))
      << texts[0].toStdString();
  EXPECT_EQ(again->result(), QDialog::Accepted);
}

// A support server that takes the request and never answers does not hold the window: the
// window's timers run, a progress window comes after a moment and its Stop ends the wait,
// leaving the form as it was for another try; left to run, the wait ends with the request's
// time-out, and the message says why nothing was sent.
TEST_F(SupportTest, ASilentSupportServerLeavesTheWindowRunningStopEndsTheWaitAndTheReasonIsShown) {
  zvtest::StalledServer stalled;
  ASSERT_TRUE(stalled.Listening());
  SettingsIni().WriteString("General", "SupportScriptUrl", stalled.Url("/scripts/zarvo/zvsupport.php"));
  auto d = Wizard();
  FillForm(*d);
  d->rbtNotAffiliate->setChecked(true);
  QStringList texts;
  {
    // The wizard's own request, with its time-out of half a minute.
    zvtest::ModalDriver driver({Answer(&texts)});
    zvtest::WaitWatch watch(nullptr, true);
    d->btnSend->click();
    EXPECT_TRUE(watch.StopPressed());
    EXPECT_LT(watch.Elapsed(), 20000) << "Stop ends the wait before the request's time-out";
    EXPECT_TRUE(watch.TimersRan()) << watch.Ticks() << " ticks in " << watch.Elapsed() << " ms, longest gap "
                                   << watch.LongestGap() << " ms";
  }
  EXPECT_TRUE(texts.isEmpty()) << texts.join('|').toStdString();
  EXPECT_EQ(d->result(), 0);
  EXPECT_EQ(d->edtSubject->text(), " Menu missing ");
  EXPECT_EQ(d->mmoIssueDetails->toPlainText(), "line one\nline two");

  // Left to run: the time-out ends the wait, and the message tells it.
  d->FPost = PostWithin(1000);
  {
    zvtest::ModalDriver driver({Answer(&texts)});
    zvtest::WaitWatch watch(nullptr, false);
    d->btnSend->click();
    EXPECT_TRUE(watch.ProgressShown());
    EXPECT_TRUE(watch.TimersRan()) << watch.Ticks() << " ticks in " << watch.Elapsed() << " ms, longest gap "
                                   << watch.LongestGap() << " ms";
  }
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts[0].startsWith("For unexplained reasons, Zarvo hasn't been able to send your message"));
  EXPECT_TRUE(texts[0].endsWith("\n\nNetwork error : Read timed out.")) << texts[0].toStdString();
  EXPECT_EQ(d->result(), QDialog::Accepted);
}

// The online help link shows once on each step: beside the buttons on the search page, in the
// form on the request page.
TEST_F(SupportTest, TheOnlineHelpLinkShowsOnceOnEachStep) {
  auto d = Wizard();
  d->show();
  const auto shownHelpLinks = [&d] {
    QStringList names;
    for (TDVLabel* l : d->findChildren<TDVLabel*>())
      if (l->isVisible() && l->text() == "Open online help in your browser") names << l->objectName();
    return names;
  };
  EXPECT_EQ(shownHelpLinks(), QStringList{"dvlOnlineHelp"});
  d->htmInstallHlpAnchorClick("install");
  d->btnNext->click();
  ASSERT_EQ(d->pgcSupport->currentWidget(), d->tabSupportForm);
  EXPECT_EQ(shownHelpLinks(), QStringList{"DVLabel1"});
  d->btnPrevious->click();
  EXPECT_EQ(shownHelpLinks(), QStringList{"dvlOnlineHelp"});
  // Opened on the form (a failed publication's request): once there too.
  d->ShowWizardPage(1);
  EXPECT_EQ(shownHelpLinks(), QStringList{"DVLabel1"});
  // Either link opens the online help.
  Opened.clear();
  Q_EMIT zvtest::Ctl<TDVLabel>(*d, "DVLabel1")->clicked();
  EXPECT_EQ(Opened, QStringList{GetOnlineURL(6)});
}

TEST_F(SupportTest, ShowSupportDialogOpensTypeFourOnTheForm) {
  bool checked = false;
  TZvDialogSupport::CreatedHook() = [&](TZvDialogSupport* d) {
    QTimer::singleShot(0, d, [d, &checked] {
      checked = true;
      EXPECT_EQ(d->pgcSupport->currentWidget(), d->tabSupportForm);
      EXPECT_FALSE(d->btnSend->isHidden());
      EXPECT_TRUE(d->btnPrevious->isHidden());
      EXPECT_EQ(d->cbxIssueType->currentIndex(), 4);
      EXPECT_EQ(d->mmoIssueDetails->toPlainText(), "[Describe your issue here]\n\nPublication failed");
      d->reject();
    });
  };
  ShowSupportDialog(nullptr, {}, 4, "Publication failed");
  EXPECT_TRUE(checked);
}

TEST_F(SupportTest, SystemInformationNamesTheOpenSiteOnlyWhenThereIsOne) {
  const QString info = GetSupportSystemInfo();
  const QStringList lines = info.split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4);
  EXPECT_TRUE(lines[0].contains(" (") && lines[0].contains("x") && lines[0].endsWith(")"));
  EXPECT_TRUE(lines[1].contains(" (RAM=") && lines[1].contains(" / C="));
  EXPECT_EQ(lines[3], "--");
}

} // namespace

} // namespace test_fzvDialogSupport
