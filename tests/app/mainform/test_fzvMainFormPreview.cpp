#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <QtWidgets/QPushButton>

#include <signal.h>

#include "fzvDialogBuildProgress.h"
#include "sDVFiles.h"
#include "uzvPageNames.h"
#include "uzvSiteBuildHooks.h"
#include "uzvSiteBuildWindow.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvViewerLaunch.h"
#include "zvMainFormHarness.h"

namespace test_fzvMainFormPreview {

using zvtest::FrameCalls;

// The helpers ask the window for its current site at each call and keep no pointer to it, so they
// follow whatever a test does to the site.
class PreviewTest : public zvtest::MainFormHarness {
protected:
  // A preview build that only records its calls; result is what it reports.
  void StubBuild(bool result) {
    SiteBuildStandIn() = [this, result](TZvSite&, const QString& mode, const QString& dst) {
      Builds << mode + QLatin1Char('|') + dst;
      return result;
    };
  }
  TZvTopic* Home() { return Form().CurrentSite()->GetHomePage(); }
  QString PreviewDir() { return Form().CurrentSite()->DirOutputPreview(); }
  // The redirect page belongs in the preview folder itself, because the scripts and the page it
  // names are given relative to it.
  QString Redirect() { return PreviewDir() + "_preview.html"; }
  QStringList Builds;
};

TEST_F(PreviewTest, RedirectPageCarriesTheShopScriptsOnlyWithTheCart) {
  const QString plain = TZvMainForm::PreviewRedirectPage("page.php", false);
  EXPECT_EQ(plain,
            "<!doctype html><html><head><title>preview</title><script src=\"_scripts/jquery/jquery.min.js\"></script>"
            "<script src=\"_scripts/cookie/jquery.ckie.min.js\"></script></head><body><script type=\"text/javascript\">"
            "document.location.href=\"page.php\";</script></body></html>");
  const QString shop = TZvMainForm::PreviewRedirectPage("index.html", true);
  for (const char* script : {"_zvsc/zvsc.common.js", "_zvsc/zvsc.checkout.js", "_zvsc/zvsc.data.js",
                             "_iserv/zvsc/data/realtime.stock.js", "_zvsc/zvsc.shopcart.js", "_zvsc/shop.js"})
    EXPECT_TRUE(shop.contains(QStringLiteral("<script src=\"%1\" charset=\"utf-8\"></script>").arg(script))) << script;
  // The call of dosc comes before the change of address, as the script has to do its work before
  // the browser leaves the page.
  EXPECT_TRUE(shop.contains("<script type=\"text/javascript\">dosc(\"ec\");document.location.href=\"index.html\";"));
  // Scripts run in the order they are written, so their positions are checked and not only their
  // presence.
  EXPECT_LT(shop.indexOf("shop.js"), shop.indexOf("jquery.ckie.min.js"));
}

TEST_F(PreviewTest, OpensTheHomePageOrTheRedirectPage) {
  TZvMainForm& w = Form();
  StubBuild(true);
  ASSERT_NE(Home(), nullptr);

  // No cart, "index.html": the page itself, no redirect page.
  EXPECT_TRUE(w.PreviewSite(true));
  // The part after the bar is the destination. It is empty because the window names none to the
  // build.
  EXPECT_EQ(Builds, QStringList{"preview|"});
  EXPECT_EQ(Opened, QStringList{PreviewDir() + "index.html"});
  EXPECT_FALSE(QFileInfo::exists(Redirect()));
  // Whatever happened to them during the build, the toolbar and the pages must accept input again
  // once PreviewSite returns.
  EXPECT_TRUE(w.pnlToolbar->isEnabled());
  EXPECT_TRUE(w.PageControlMain->isEnabled());

  // Without the browser: built, nothing opened.
  Opened.clear();
  EXPECT_TRUE(w.PreviewSite(false));
  EXPECT_TRUE(Opened.isEmpty());

  // The cart in use: the redirect page with the shop's scripts opens instead.
  Home()->SetUsePrice(true);
  Home()->SetUseCart(true);
  // The steps below depend on the redirect page, so the test stops here if price and cart together
  // do not make the site count as using the cart.
  ASSERT_TRUE(w.CurrentSite()->IsCartUsed());
  EXPECT_TRUE(w.PreviewSite(true));
  EXPECT_EQ(Opened, QStringList{Redirect()});
  EXPECT_EQ(QString::fromLatin1(zvtest::ReadBytes(Redirect())), TZvMainForm::PreviewRedirectPage("index.html", true));

  // Shift held: the page itself all the same.
  Opened.clear();
  HeadlessAppServices().SetModifiers(Qt::ShiftModifier);
  EXPECT_TRUE(w.PreviewSite(true));
  // The modifier stays set until it is taken back. Left on, it would make the later cart previews
  // skip the redirect page.
  HeadlessAppServices().SetModifiers(Qt::NoModifier);
  EXPECT_EQ(Opened, QStringList{PreviewDir() + "index.html"});

  // A ".php" home page without the cart opens as ".html", directly.
  Home()->SetUseCart(false);
  // The cart preview above left this file behind. It has to go, or the check that no redirect page
  // was written would fail on the old one.
  QFile::remove(Redirect());
  // The home page takes over just the extension: "start.php" gives "index.php" as its name, and
  // the preview then opens "index.html".
  w.CurrentSite()->WriteLocString(Home()->XMLData()->FindTag("general", true), "htmlfilename", "start.php");
  ASSERT_EQ(w.CurrentSite()->Get_ML_HTMLMainFilename(Home()), "index.php");
  Opened.clear();
  EXPECT_TRUE(w.PreviewSite(true));
  EXPECT_EQ(Opened, QStringList{PreviewDir() + "index.html"});
  EXPECT_FALSE(QFileInfo::exists(Redirect()));

  // The topic edited in the topics frame: its own preview page (".php" pages are ".html"
  // in the preview), opened directly.
  ASSERT_GT(w.CurrentSite()->TopicList()->Count(), 1);
  TZvTopic* edited = w.CurrentSite()->TopicList()->Topic(1);
  w.CurrentSite()->WriteLocString(edited->XMLData()->FindTag("general", true), "htmlfilename", "contact.php");
  // Drops the page names already worked out, so that the preview uses the file name just written.
  ClearPageNames(*w.CurrentSite());
  w.GotoFrame(40, 0);
  // The cast is unchecked and holds only while the harness's topics frame is the active one, so
  // GotoFrame(40, 0) must come first.
  static_cast<zvtest::HarnessTopicsFrame*>(w.GetActiveFrame())->FPreviewTopic = edited;
  Opened.clear();
  EXPECT_TRUE(w.PreviewSite(true));
  EXPECT_EQ(Opened, QStringList{PreviewDir() + "contact.html"});
  // With the cart, through the redirect page to it.
  Home()->SetUseCart(true);
  Opened.clear();
  EXPECT_TRUE(w.PreviewSite(true));
  EXPECT_EQ(Opened, QStringList{Redirect()});
  EXPECT_EQ(QString::fromLatin1(zvtest::ReadBytes(Redirect())), TZvMainForm::PreviewRedirectPage("contact.html", true));

  // A default browser of the Chrome family gets the file-cookies switch.
  w.FDefaultWindowsWebBrowser = "/usr/bin/chromium";
  Opened.clear();
  EXPECT_TRUE(w.PreviewSite(true));
  // The switch stands before "--", which ends the options, and the page follows as a plain
  // argument.
  EXPECT_EQ(Opened, QStringList{"/usr/bin/chromium --enable-file-cookies -- " + Redirect()});
}

TEST_F(PreviewTest, WhenNoBrowserShowsThePagesTheUserLearnsWhereTheyAre) {
  TZvMainForm& w = Form();
  StubBuild(true);
  const QString page = PreviewDir() + "index.html";
  const QString folder = QDir::toNativeSeparators(PreviewDir());
  // The browsers on the path: one of the last resort only.
  const QString bin = PathOf("bin");
  // PATH is narrowed to a folder that holds just this script, so the browsers installed on the
  // machine cannot change the outcome. The old value is kept and put back at the end.
  const QString firefox = bin + "/firefox";
  zvtest::WriteBytes(firefox, "#!/bin/sh\nexit 0\n");
  QFile::setPermissions(firefox, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", bin.toLocal8Bit());
  const QString question = "No web browser could show the pages.";
  // Each row names the commands that would start. In the second row only the firefox script with
  // the page does, so the Chrome-family browser and the desktop's handler must both have been
  // tried without success, and Opened lists the one that worked.
  const struct {
    const char* what;
    QString browser;      // the Chrome-family browser found, if any
    QStringList starting; // what shows the page
    int answer;           // the answer to the question, when one comes
    QStringList opened;
    bool copied;
  } cases[] = {
      {"the Chrome-family browser does not start: the desktop's handler shows the page",
       "/usr/bin/chromium",
       {page},
       mbNone,
       {page},
       false},
      {"neither: any other browser that shows it",
       "/usr/bin/chromium",
       {firefox + ' ' + page},
       mbNone,
       {firefox + ' ' + page},
       false},
      {"nothing shows it: told where the pages are, and Yes copies the folder's path", "", {}, mbYes, {}, true},
      {"nothing shows it: No copies nothing", "/usr/bin/chromium", {}, mbNo, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QGuiApplication::clipboard()->setText("before");
    w.FDefaultWindowsWebBrowser = c.browser;
    // Decides on each attempt by its full command text. Attempts refused here do not appear in
    // Opened.
    Starts = [&](const QString& what) { return c.starting.contains(what); };
    Opened.clear();
    const qsizetype before = HeadlessAppServices().Messages().size();
    // An answer is queued only where a question is expected, since one left over could answer the
    // question of a later row.
    if (c.answer != mbNone) HeadlessAppServices().QueueButton(c.answer);
    // The build went well all the same.
    EXPECT_TRUE(w.PreviewSite(true));
    EXPECT_EQ(Opened, c.opened);
    const QString shown = HeadlessAppServices().Messages().mid(before).join("\n");
    // Checks both directions: the question comes when nothing shows the page, and stays away when
    // something does.
    EXPECT_EQ(shown.contains(question), c.answer != mbNone) << shown.toStdString();
    if (c.answer != mbNone) {
      EXPECT_TRUE(shown.contains(folder)) << shown.toStdString();
    }
    // The folder is expected with the platform's separators, in the same form in the message and
    // on the clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), c.copied ? folder : QString("before"));
  }
  qputenv("PATH", path);
}

TEST_F(PreviewTest, F12WithoutAnyBrowserSaysWhereThePagesAre) {
  TZvMainForm& w = ActiveForm();
  StubBuild(true);
  const QString bin = PathOf("bin");
  const QByteArray path = qgetenv("PATH");
  // The program's own way of opening a page, which tells a page shown from a program started.
  w.FShellOpen = [](const QString& file, const QString& program, const QStringList& args) {
    return program.isEmpty() ? StartViewer("xdg-open", {file}) : StartViewer(program, args);
  };
  w.FDefaultWindowsWebBrowser.clear();
  // Shown and enabled beforehand, so that the state of the build button cannot be what keeps F12
  // from working.
  w.pnlToolbar->btnBuild->show();
  w.pnlToolbar->btnBuild->setEnabled(true);
  // The desktop's opener finds nothing to open a page with, as on a system without browser:
  // at once, or after trying browsers that do not start on a busy machine.
  const struct {
    const char* what;
    QByteArray opener;
    int code;
  } cases[] = {
      {"fails at once", "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n", 3},
      {"fails after 3 s", "sleep 3\nexit 4\n", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    zvtest::WriteBytes(bin + "/xdg-open", "#!/bin/sh\n" + c.opener);
    QFile::setPermissions(bin + "/xdg-open", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", bin.toLocal8Bit());
    QGuiApplication::clipboard()->setText("before");
    Builds.clear();
    // Messages and log lines pile up over the cases, so their sizes are noted and only what comes
    // after them is examined.
    const qsizetype messages = HeadlessAppServices().Messages().size();
    const qsizetype logs = HeadlessAppServices().LogLines().size();
    // Queued before the shortcut, because the question may come at any time from then on.
    HeadlessAppServices().QueueButton(mbYes);
    bool handled = false;
    w.ApplicationEventsShortCut(Qt::Key_F12, Qt::NoModifier, handled);
    ASSERT_EQ(Builds, QStringList{"preview|"});
    // The question comes when the opener's end is known, however long it took.
    EXPECT_TRUE(zvtest::WaitFor([&] { return HeadlessAppServices().Messages().size() > messages; }));
    // The old path returns only after the message has come, so the opener is looked up in the
    // test's folder until then.
    qputenv("PATH", path);
    const QStringList shown = HeadlessAppServices().Messages().mid(messages);
    // Exactly one message: the failed opener must not lead to a second question or to a separate
    // error.
    ASSERT_EQ(shown.size(), 1) << shown.join("\n").toStdString();
    EXPECT_TRUE(shown.last().startsWith("No web browser could show the pages.")) << shown.last().toStdString();
    EXPECT_TRUE(shown.last().contains(QDir::toNativeSeparators(PreviewDir()))) << shown.last().toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QDir::toNativeSeparators(PreviewDir()));
    // The log names the opener and how it ended.
    const QString log = HeadlessAppServices().LogLines().mid(logs).join("\n");
    EXPECT_TRUE(log.contains(QStringLiteral("xdg-open ended with exit code %1").arg(c.code))) << log.toStdString();
  }
}

TEST_F(PreviewTest, AViewerCountsAsStartedOnlyWhenItDoesNotFailAtOnce) {
  // Writes a shell script, makes it executable and returns its full path, so that StartViewer
  // needs no search through PATH.
  const auto script = [&](const QString& name, const QByteArray& body) {
    const QString file = WriteFile("bin/" + name, "#!/bin/sh\n" + body);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return file;
  };
  // The script that stays open writes its process number here. Its exec keeps that number for
  // sleep, so the number belongs to the program that goes on running and not to a shell that has
  // ended.
  const QString pidFile = PathOf("viewer.pid");
  // The outcome follows from how the program ends: a non-zero exit code or a missing file means
  // not shown, while exit code 0 or a program still running counts as shown.
  const struct {
    const char* what;
    QString program;
    bool shown;
  } cases[] = {
      {"the desktop's opener without any method", script("no-method", "exit 3\n"), false},
      {"a browser refusing to run",
       script("refuses", "echo 'Running as root without --no-sandbox is not supported' >&2\nexit 1\n"), false},
      {"an opener that hands the page on", script("hands-on", "exit 0\n"), true},
      {"a browser that stays open", script("stays", "echo $$ > '" + pidFile.toUtf8() + "'\nexec sleep 30\n"), true},
      {"a program that is not there", PathOf("bin/none"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(StartViewer(c.program, {"page.html"}, 800), c.shown);
  }
  // The browser that stays open goes on running on its own.
  const pid_t viewer = zvtest::ReadBytes(pidFile).trimmed().toInt();
  // An empty or unreadable file gives 0, and kill with process number 0 would signal the test's
  // own process group. The assertion stops the test before that can happen.
  ASSERT_GT(viewer, 0);
  // Signal 0 delivers nothing and only tells whether the process exists; the SIGTERM after it ends
  // the viewer before its 30 seconds are up.
  EXPECT_EQ(::kill(viewer, 0), 0);
  ::kill(viewer, SIGTERM);
}

TEST_F(PreviewTest, EmptySiteAndCancelledBuildOpenNothing) {
  TZvMainForm& w = Form();
  // A build that reports false stands for a cancelled one. It has run once, so the missing browser
  // call comes from its result.
  StubBuild(false);
  EXPECT_FALSE(w.PreviewSite(true));
  EXPECT_EQ(Builds.size(), 1);
  EXPECT_TRUE(Opened.isEmpty());
  EXPECT_TRUE(w.pnlToolbar->isEnabled());

  // The build would succeed now, so an empty Builds shows that a site without topics is turned
  // away before the build starts.
  StubBuild(true);
  Builds.clear();
  TZvTopicList* topics = w.CurrentSite()->TopicList();
  while (topics->Count() > 0) topics->Delete(0);
  EXPECT_FALSE(w.PreviewSite(true));
  EXPECT_TRUE(Builds.isEmpty());
  EXPECT_TRUE(HeadlessAppServices().Messages().join("\n").contains("Your site is empty. You need to add some topics."));
}

TEST_F(PreviewTest, BadgeStatesHintsAndClicks) {
  TZvMainForm& w = Form();
  QWidget* panel = w.pnlToolbar->pnlPubstatus;
  EXPECT_TRUE(panel->isHidden());
  struct Case {
    int alert;
    QWidget* picture;
    QString hint;
  };
  // Alerts 1, 2 and 3 each have their own picture and standard hint, and 0, used further down,
  // hides the whole panel.
  const Case cases[] = {
      {1, w.imgPubstatusRunning, "Publication in progress but you can continue to use Zarvo"},
      {2, w.imgPubstatusSuccess, "Congratulations! Your site has been successfully published"},
      {3, w.imgPubstatusError, "Publishing aborted on errors"},
  };
  for (const Case& c : cases) {
    // An empty text selects the standard hint. A text that is given replaces it, as the refused
    // login shows below.
    w.ShowPubStatus(c.alert, QString());
    EXPECT_FALSE(panel->isHidden()) << c.alert;
    // All three pictures are looked at each time, so one left over from the previous alert is
    // noticed.
    for (QWidget* p : {w.imgPubstatusRunning, w.imgPubstatusSuccess, w.imgPubstatusError})
      EXPECT_EQ(p->isHidden(), p != c.picture) << c.alert;
    EXPECT_EQ(c.picture->toolTip(), c.hint);
  }
  w.ShowPubStatus(3, "Host refused the login");
  EXPECT_EQ(w.imgPubstatusError->toolTip(), "Host refused the login");
  w.ShowPubStatus(0, QString());
  EXPECT_TRUE(panel->isHidden());

  // The running picture leads to the publication page and stays; the others go away.
  w.ShowPubStatus(1, QString());
  FrameCalls().clear();
  static_cast<QToolButton*>(w.imgPubstatusRunning)->click();
  EXPECT_EQ(FrameCalls(), QStringList{"activate 50,2"});
  EXPECT_FALSE(panel->isHidden());
  w.ShowPubStatus(2, QString());
  static_cast<QToolButton*>(w.imgPubstatusSuccess)->click();
  EXPECT_TRUE(panel->isHidden());
}

TEST_F(PreviewTest, PublicationTimerFiresOnceAtTheHour) {
  TZvMainForm& w = Form();
  int hour = 22;
  // The hour comes from a variable instead of the clock, so the test can move from 22 to 23 by
  // itself.
  w.FCurrentHour = [&] { return hour; };
  ASSERT_FALSE(w.btnPublishTimer->isActive());
  // 60000 ms is one minute, so the timer comes round many times within the hour it waits for. It
  // therefore has to stop itself at the first match, or the site would be published again a minute
  // later.
  EXPECT_EQ(w.btnPublishTimer->interval(), 60000);
  w.btnPublishTimer->start();
  // Calls the handler directly instead of waiting a minute, and only while the timer is active,
  // since a stopped timer would not fire.
  const auto tick = [&] {
    if (w.btnPublishTimer->isActive()) w.btnPublishTimerTimer();
  };
  FrameCalls().clear();
  tick();
  EXPECT_TRUE(FrameCalls().isEmpty());
  // 23:00 (the default hour), then 23:01: one publication.
  hour = 23;
  tick();
  tick();
  // The order counts: the publication page is brought up and the automatic publishing unticked
  // before the publish button is pressed. The second tick adds nothing.
  EXPECT_EQ(FrameCalls(), (QStringList{"activate 50,0", "ShowPublishPage", "UncheckAutoPublish", "btnPublishClick"}));
  EXPECT_FALSE(w.btnPublishTimer->isActive());

  // Another hour from the settings.
  SettingsIni().WriteInteger("General", "BackupHour", 4);
  // The timer stopped itself when it published and has to be started again. The hour is still 23,
  // so the first tick also shows that the setting of 4 has replaced the default.
  w.btnPublishTimer->start();
  FrameCalls().clear();
  tick();
  EXPECT_TRUE(FrameCalls().isEmpty());
  hour = 4;
  tick();
  EXPECT_TRUE(FrameCalls().contains("btnPublishClick"));
}

TEST_F(PreviewTest, SiteSizeDisplayFollowsABuildThatRanToItsEnd) {
  TZvMainForm& w = Form();
  // The program's own build behind the build-progress window.
  SiteBuildStandIn() = nullptr;
  // The size is shown in frame 50, which must be active for the refresh to reach it; from frame 45
  // it does not, as ProgressIndicatorsAndSiteSize shows.
  w.GotoFrame(50, 0);
  FrameCalls().clear();
  EXPECT_TRUE(w.PreviewSite(false));
  EXPECT_EQ(FrameCalls().count("RefreshSiteSizeLabel"), 1);

  // A failed or cancelled build leaves the display as it was.
  FrameCalls().clear();
  // An exception thrown in a build step must end as a failed preview, with false as the result,
  // and not leave PreviewSite.
  SiteBuildHooks().WriteSitemaps = [](TZvSite&) { throw std::runtime_error("disk trouble"); };
  EXPECT_FALSE(w.PreviewSite(false));
  EXPECT_FALSE(FrameCalls().contains("RefreshSiteSizeLabel"));
  // Cancel in the window, once the build has run long enough for it to show.
  SiteBuildHooks().WriteSitemaps = [](TZvSite&) {
    // Capturing this flag by reference is sound because the call below blocks until the lambda has
    // finished with it.
    bool clicked = false;
    // Keeps the build inside this step until the progress window has appeared. Up to 500 tries
    // with pauses of 20 ms make about ten seconds, after which the build goes on uncancelled and
    // the test fails instead of hanging.
    for (int i = 0; i < 500 && !clicked; ++i) {
      // The step runs on the build's thread, but widgets may be used only on the window's thread,
      // so the search and the click are sent there and waited for. Were both the same thread, a
      // blocking queued call would never return.
      QMetaObject::invokeMethod(
          qApp,
          [&clicked] {
            for (QWidget* top : QApplication::topLevelWidgets())
              if (auto* d = qobject_cast<TZvDialogBuildProgress*>(top); d && d->isVisible()) {
                d->btnCancel->click();
                clicked = true;
              }
          },
          Qt::BlockingQueuedConnection);
      if (!clicked) QThread::msleep(20);
    }
  };
  EXPECT_FALSE(w.PreviewSite(false));
  // The hooks are global, so the default ones are put back, or later builds would run into the
  // cancelling step.
  SiteBuildHooks() = TZvSiteBuildHooks{};
  EXPECT_FALSE(FrameCalls().contains("RefreshSiteSizeLabel"));
}

TEST_F(PreviewTest, ProgressIndicatorsAndSiteSize) {
  TZvMainForm& w = Form();
  w.ShowPdfProgressAnimation(true, "Save as PDF");
  EXPECT_FALSE(w.imgPdfExport->isHidden());
  EXPECT_FALSE(w.pnlToolbar->pnlProgressAnimations->isHidden());
  EXPECT_EQ(w.imgPdfExport->toolTip(), "Save as PDF");
  // With no other animation running, the panel around the picture must go as well, or the toolbar
  // would keep an empty space.
  w.ShowPdfProgressAnimation(false, QString());
  EXPECT_TRUE(w.imgPdfExport->isHidden());
  EXPECT_TRUE(w.pnlToolbar->pnlProgressAnimations->isHidden());

  // A new conversion batch is not stopped by the last one's stop request.
  w.FWebPStopRequested = true;
  w.ShowWebPProgressAnimation(true);
  // The flag was set by hand just before, as if the last batch had been stopped; if it stayed set,
  // the new batch would find a stop request waiting.
  EXPECT_FALSE(w.FWebPStopRequested);
  EXPECT_FALSE(w.imgWebPConvert->isHidden());
  w.ShowWebPProgressAnimation(false);
  EXPECT_TRUE(w.imgWebPConvert->isHidden());

  w.GotoFrame(50, 0);
  FrameCalls().clear();
  w.RefreshSiteSizeLabel();
  EXPECT_EQ(FrameCalls(), QStringList{"RefreshSiteSizeLabel"});
  // Frame 45 has no size display to refresh, so the same call must pass without reaching a frame.
  w.GotoFrame(45, 0);
  FrameCalls().clear();
  w.RefreshSiteSizeLabel();
  EXPECT_TRUE(FrameCalls().isEmpty());
}

} // namespace test_fzvMainFormPreview
