/*
 * Drives a real main window and its frame 20 over sites written to disk, and checks what the frame
 * shows, stores and opens. A test writes its site and settings first and asks for the window
 * afterwards, because the window is made on first use and takes up the site it then finds. From
 * there GotoFrame picks a page by tag, clicks and edits act on the page, and the results are read
 * from the frame, the window's current site and the settings. Function members such as FBeep or
 * FShellOpen are replaced by lambdas that count or record calls. Work that runs off the window's
 * thread is awaited before its result is checked.
 */
#include <gtest/gtest.h>

#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include "fzvMainForm.h"
#include "fzvMainFrameSiteProps.h"
#include "fzvMainFrameStart.h"
#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVGettext.h"
#include "sDVSysInfo.h"
#include "uzvServiceLinks.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvSiteAuditHooks.h"
#include "uzvStepToolbar.h"
#include "uzvWorkFrames.h"
#include "zvModalDriver.h"
#include "zvSitePropsFixture.h"
#include "zvStalledWait.h"
#include "zvTestSupport.h"

#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtPrintSupport/QPrinter>
#include <QtGui/QImageWriter>

#include <atomic>

namespace test_fzvMainFrameSiteProps {

namespace {

// Holds the helpers the tests share. The window comes from Form() on first call, so anything that
// must be in place when it is built, a site file or the versioning factory, has to be set up
// before Form() or Props() is called.
class SitePropsTest : public zvtest::SitePropsFixture {
protected:
  TZvMainForm& Form() {
    if (!FForm) FForm = std::make_unique<TZvMainForm>();
    return *FForm;
  }
  // Builds the window too if it does not exist yet. The result is null when frame 20 is not of
  // this type, which is why some tests assert on it before going on.
  TZvMainFrameSiteProps* Props() { return dynamic_cast<TZvMainFrameSiteProps*>(Form().FramePtrFromFrameID(20)); }
  // Title and extra markup are pasted into the XML unescaped, so callers must pass text that is
  // valid there. The file carries a UTF-8 byte order mark and the running program's own version
  // string.
  QString MakeSite(const QString& folder, const QByteArray& title, const QByteArray& more = {}) {
    return WriteFile("sites/" + folder + "/site14.xml",
                     "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site><general><title>" + title +
                         "</title><zvversion>" + ZvVersionString().toUtf8() + "</zvversion></general>" + more +
                         "</site>\r\n");
  }
  // The uids count up from t0: one topic gives a list with the single uid t0, two give t0 and t1,
  // and zero gives an empty topics element.
  QString MakeSiteWithTopics(int topics = 1) {
    QByteArray list = "<topics>";
    for (int i = 0; i < topics; ++i) list += "<topic uid=\"t" + QByteArray::number(i) + "\" type=\"page\"/>";
    return MakeSite("alpha", "Alpha", list + "</topics>");
  }
  // The order is steps 20, 35, 40, 45, 50, and the expected vectors rely on it: true followed by
  // four false means that only step 20 can be used.
  std::vector<bool> StepsEnabled() {
    TZvStepToolbar* t = Form().pnlToolbar;
    return {t->pnlStep20->isEnabled(), t->pnlStep35->isEnabled(), t->pnlStep40->isEnabled(),
            t->pnlStep45->isEnabled(), t->pnlStep50->isEnabled()};
  }
};

// No site is written here, so the window starts with an empty one.
TEST_F(SitePropsTest, AnEmptySiteGoesToTheNewSitePageWithOnlyTheFileStep) {
  TZvMainForm& w = Form();
  ASSERT_TRUE(w.IsSiteEmpty());
  TZvMainFrameSiteProps* p = Props();
  ASSERT_NE(p, nullptr);
  // With a site open these tags lead to different pages, 2 to the backup and 7 to the versioning
  // tab for instance. Without one, each of them has to end on the template page.
  for (int tag : {0, 2, 3, 7}) {
    w.GotoFrame(20, tag);
    EXPECT_EQ(p->FramePageControl->currentWidget(), p->tabChooseTemplate) << tag;
    EXPECT_EQ(StepsEnabled(), (std::vector<bool>{true, false, false, false, false})) << tag;
    EXPECT_FALSE(p->IsSiteInfosActivated());
  }
  EXPECT_EQ(p->OnContextHelp(), 6);
}

// Covers both ways into the frame: the full activation that fills the controls from the site, and
// the quick one, taken while FSkipOnActivate is set, that only switches the page.
TEST_F(SitePropsTest, TagsChooseThePageAndTheQuickPathKeepsTheShownValues) {
  MakeSiteWithTopics();
  TZvMainForm& w = Form();
  TZvMainFrameSiteProps* p = Props();
  ASSERT_NE(p, nullptr);
  ASSERT_FALSE(w.IsSiteEmpty());
  EXPECT_TRUE(p->IsSiteInfosActivated());
  EXPECT_EQ(StepsEnabled(), (std::vector<bool>{true, true, true, true, true}));
  // The first activation has filled the frame and set this mark, so the GotoFrame calls in the
  // loop below switch pages without reading the site again.
  EXPECT_TRUE(p->FSkipOnActivate);
  EXPECT_EQ(p->edtSiteName->text(), "Alpha");

  // Tags 3, 0 and 5 all expect the general page. The row for 3 comes right after the one for 7, so
  // the page has to change back from the versioning tab.
  const struct {
    int tag;
    QWidget* page;
    QToolButton* selected;
    int help;
  } cases[] = {
      {2, p->tabBackup, p->dvlBackup, 34}, {6, p->tabRestore, p->dvlRestore, 34}, {7, p->tabGIT, p->dvlGit, -1},
      {3, p->tabGeneral, p->dvlGeneral, -1}, {0, p->tabGeneral, p->dvlGeneral, -1}, {5, p->tabGeneral, p->dvlGeneral, -1},
  };
  for (const auto& c : cases) {
    w.GotoFrame(20, c.tag);
    EXPECT_EQ(p->tabWebsiteSummary->currentWidget(), c.page) << c.tag;
    EXPECT_EQ(p->FSelectedMenuLabel, c.selected) << c.tag;
    // The title is the tab's own text with one space in front, so renaming a tab changes the title
    // with it.
    EXPECT_EQ(p->lblMainTitle->text(), u' ' + p->tabWebsiteSummary->tabText(p->tabWebsiteSummary->indexOf(c.page)));
    EXPECT_EQ(p->OnContextHelp(), c.help) << c.tag;
  }

  // A value changed behind the frame's back shows only after the site changed.
  w.CurrentSite()->XMLData()->FindTag("site.general", true)->WriteString("title", "Behind");
  w.GotoFrame(20, 3);
  EXPECT_EQ(p->edtSiteName->text(), "Alpha") << "the quick path refills nothing";
  // Clears the skip mark, so the same GotoFrame call that kept "Alpha" now fills the page again
  // and shows "Behind".
  w.ResetSkipActivates();
  w.GotoFrame(20, 3);
  EXPECT_EQ(p->edtSiteName->text(), "Behind");

  // The other page of the frame comes back through the file step.
  p->dvlNewSiteClick(nullptr);
  EXPECT_FALSE(p->IsSiteInfosActivated());
  w.btnStepClick(w.pnlToolbar->pnlStep20);
  EXPECT_TRUE(p->IsSiteInfosActivated());
  // The open-site entry goes to the site list in its open mode.
  p->dvlOpenSite->click();
  EXPECT_EQ(w.GetActiveFrame()->FFrameID, 10);
}

// The publication is only simulated by setting FPublishing. A refused entry beeps once and leaves
// the page shown as it was.
TEST_F(SitePropsTest, DuringAPublicationOnlyGeneralAndBackupOpen) {
  MakeSiteWithTopics();
  TZvMainForm& w = Form();
  TZvMainFrameSiteProps* p = Props();
  int beeps = 0;
  p->FBeep = [&beeps] { ++beeps; };
  w.FPublishing = true;
  for (QToolButton* b : {p->dvlRestore, p->dvlUSB, p->dvlGit}) {
    b->click();
    EXPECT_EQ(p->tabWebsiteSummary->currentWidget(), p->tabGeneral) << b->objectName().toStdString();
  }
  // One beep for each of the three refused entries. The count is still 3 at the end of the test,
  // which shows that the allowed entries, and the USB page once the flag is off, do not beep.
  EXPECT_EQ(beeps, 3);
  p->dvlBackup->click();
  EXPECT_EQ(p->tabWebsiteSummary->currentWidget(), p->tabBackup);
  p->dvlGeneral->click();
  EXPECT_EQ(p->tabWebsiteSummary->currentWidget(), p->tabGeneral);
  w.FPublishing = false;
  p->dvlUSB->click();
  EXPECT_EQ(p->tabWebsiteSummary->currentWidget(), p->tabUSB);
  EXPECT_EQ(beeps, 3);
}

// A stored count is reused for an hour and then asked for again. The hooks stand in for the
// network, so each case controls both the answer and whether a question is expected.
TEST_F(SitePropsTest, NewsCountIsCheckedAgainAfterAnHour) {
  MakeSiteWithTopics();
  Form();
  TZvMainFrameSiteProps* p = Props();
  int checks = 0;
  int unread = 0;
  p->FInternetAvailable = [] { return true; };
  p->FGetUnreadBlogNews = [&] {
    ++checks;
    return unread;
  };
  const QDateTime now = QDateTime::currentDateTime();
  // A cached 0 is kept at 59 minutes and checked again at 61. A cached -1 forces a check even when
  // the last one was just now. 42 at 30 minutes shows its badge without a check. The badge prints
  // 99 as it is but shows "?" for 150.
  const struct {
    int cached;
    int minutesAgo;
    int unread;
    bool checked;
    bool badge;
    const char* text;
  } cases[] = {
      {0, 59, 7, false, false, nullptr}, {0, 61, 0, true, false, nullptr}, {-1, 0, 1, true, true, "1"},
      {0, 61, 150, true, true, "?"},     {42, 30, 0, false, true, "42"},   {0, 61, 99, true, true, "99"},
  };
  for (const auto& c : cases) {
    SettingsIni().WriteInteger("Updates", "BlogPostCount", c.cached);
    // Minutes become seconds in the past: 59 gives 3540 and 61 gives 3660, one minute on either
    // side of the 3600 second limit.
    SettingsIni().WriteDateTime("Updates", "LastBlogPostCountCheck", now.addSecs(-60 * c.minutesAgo));
    checks = 0;
    unread = c.unread;
    p->RefreshNewsBadge();
    // The check does not finish inside RefreshNewsBadge, so the counters, the badge and the
    // settings may be read only after it has ended.
    ASSERT_TRUE(zvtest::WaitFor([p] { return !p->NewsCheckRunning(); }));
    EXPECT_EQ(checks, c.checked ? 1 : 0) << c.cached << " " << c.minutesAgo;
    EXPECT_EQ(!p->imgZarvoBlogAlert->isHidden(), c.badge) << c.unread;
    EXPECT_EQ(!p->dvlZarvoBlogAlert->isHidden(), c.badge);
    if (c.text) {
      EXPECT_EQ(p->dvlZarvoBlogAlert->text(), c.text);
    }
    // A check stores the true number, 150 even where the badge shows "?", together with its time.
    // Since now is taken once before the loop, the 5 seconds allowed here have to cover the rows
    // run so far as well.
    if (c.checked) {
      EXPECT_EQ(SettingsIni().ReadInteger("Updates", "BlogPostCount", -5), c.unread);
      EXPECT_LE(std::abs(SettingsIni().ReadDateTime("Updates", "LastBlogPostCountCheck", {}).secsTo(now)), 5);
    }
  }
  p->ShowNewsCount(5);
  EXPECT_EQ(p->dvlZarvoBlog->toolTip(), "You did not read the 5 latest news");
  p->ShowNewsCount(1);
  EXPECT_EQ(p->dvlZarvoBlog->toolTip(), "You did not read 1 latest news");

  // Without the Internet the count is 0.
  SettingsIni().WriteInteger("Updates", "BlogPostCount", -1);
  // The stored -1 would force a check and the hook would answer 3, so a hidden badge and zero
  // calls show that the feed is not asked when there is no connection.
  p->FInternetAvailable = [] { return false; };
  unread = 3;
  checks = 0;
  p->RefreshNewsBadge();
  ASSERT_TRUE(zvtest::WaitFor([p] { return !p->NewsCheckRunning(); }));
  EXPECT_EQ(checks, 0);
  EXPECT_TRUE(p->imgZarvoBlogAlert->isHidden());

  // Opening the blog hides the badge and marks the news viewed.
  // (The "viewed" mark reads the feed: off the window's thread.)
  QStringList opened;
  // Atomic because the mark is made on another thread, and shared by value with the hook so that
  // the counter lives as long as the hook does, even if the test has already returned.
  auto viewed = std::make_shared<std::atomic<int>>(0);
  p->FShellOpen = [&opened](const QString& a) {
    opened << a;
    return true;
  };
  p->FSetBlogNewsAsViewed = [viewed] {
    ++*viewed;
  };
  p->ShowNewsCount(2);
  // Written after the window was built, yet the click opens this address, so the file is read
  // later than the window's construction.
  WriteFile("user/dovran14.ini", "[General]\r\nlocal=1\r\nBlogEN=https://blog.test/en/\r\n");
  p->dvlZarvoBlog->click();
  EXPECT_EQ(opened, QStringList{"https://blog.test/en/"});
  EXPECT_TRUE(zvtest::WaitFor([viewed] { return *viewed == 1; }));
  EXPECT_TRUE(p->imgZarvoBlogAlert->isHidden());
}

// The news are checked off the window's thread with the main window's own check: while the
// feed's server keeps silent the frame is shown and the window's timers run; the badge
// follows the answer once it comes.
TEST_F(SitePropsTest, TheNewsCheckLeavesTheWindowRunning) {
  MakeSiteWithTopics();
  Form();
  TZvMainFrameSiteProps* p = Props();
  // A feed server that answers only when the test lets it.
  QTcpServer feed;
  ASSERT_TRUE(feed.listen(QHostAddress::LocalHost));
  // Guarded pointers, since a socket may be deleted while its entry stays in the list. The entry
  // then turns null and the search below skips it.
  QList<QPointer<QTcpSocket>> requests;
  QObject::connect(&feed, &QTcpServer::newConnection, [&] {
    while (QTcpSocket* s = feed.nextPendingConnection()) requests << s;
  });
  const QString server = QStringLiteral("127.0.0.1:%1").arg(feed.serverPort());
  // The same server stands for the Internet check and for the feed, so connections can arrive that
  // carry no feed request.
  SettingsIni().WriteString("General", "InternetCheckHost", server);
  WriteFile("user/dovran14.ini", "[General]\r\nlocal=1\r\nBlogRSSEN=http://" + server.toUtf8() + "/feed.xml\r\n");
  p->FInternetAvailable = [] {
    return IsInternetAvailable(3000, false);
  };
  // The window's own function only tells whether there is news, so the count becomes 1 or 0 and
  // the badge can read no more than "1" here.
  p->FGetUnreadBlogNews = [] {
    return TZvMainForm::GetUnreadBlogNews() ? 1 : 0;
  };
  SettingsIni().WriteInteger("Updates", "BlogPostCount", -1);

  // Started before the refresh, so the elapsed time checked next includes the call itself: a
  // refresh that waited for the silent server would go past 500 ms.
  zvtest::WaitWatch watch(nullptr, false);
  p->RefreshNewsBadge();
  EXPECT_LT(watch.Elapsed(), 500) << "the frame does not wait for the news";
  EXPECT_TRUE(p->NewsCheckRunning());
  EXPECT_TRUE(p->imgZarvoBlogAlert->isHidden());
  // The request of the feed arrives and is not answered for a second.
  const auto asked = [&requests] {
    // Looks for the first live connection whose data starts with a GET request. Peeking leaves the
    // bytes unread, so a later call finds the same socket again and the answer can be written to
    // it.
    for (const QPointer<QTcpSocket>& s : requests)
      if (s && s->bytesAvailable() > 0 && s->peek(4) == "GET ") return s.data();
    return static_cast<QTcpSocket*>(nullptr);
  };
  ASSERT_TRUE(zvtest::WaitFor([&] { return asked() != nullptr; }));
  // The condition is never true, so this lets the full second pass with the request unanswered.
  // Its result is dropped because running out of time is the point.
  zvtest::WaitFor([] { return false; }, 1000);
  EXPECT_TRUE(p->NewsCheckRunning());
  EXPECT_TRUE(watch.TimersRan()) << watch.Ticks() << " ticks in " << watch.Elapsed() << " ms, longest gap "
                                 << watch.LongestGap() << " ms";

  const QByteArray body = "<rss><channel><item><guid>news-9</guid></item></channel></rss>";
  // The length header is computed from the body, so the feed text can be changed without touching
  // the header.
  asked()->write("HTTP/1.1 200 OK\r\nContent-Type: application/rss+xml\r\nConnection: close\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\n\r\n" + body);
  ASSERT_TRUE(zvtest::WaitFor([p] { return !p->NewsCheckRunning(); }));
  EXPECT_FALSE(p->imgZarvoBlogAlert->isHidden());
  EXPECT_EQ(p->dvlZarvoBlogAlert->text(), "1");
  EXPECT_EQ(SettingsIni().ReadInteger("Updates", "BlogPostCount", -5), 1);
}

// Each edit has to reach the site at once, without leaving the page. After that the page is filled
// again, to prove that the stored values lead back to the same controls.
TEST_F(SitePropsTest, GeneralPageWritesBackThroughTheSite) {
  MakeSiteWithTopics();
  TZvMainForm& w = Form();
  TZvMainFrameSiteProps* p = Props();
  TZvSite* site = w.CurrentSite();
  // A host address alone, with no publication date yet. The link checks near the end depend on
  // both being present.
  site->XMLData()->FindTag("site.host", true)->WriteString("remote_site", "www.bakery.test");
  p->edtSiteName->setText("Bakery");
  EXPECT_EQ(site->GetName(), "Bakery");
  EXPECT_TRUE(w.windowTitle().contains("Bakery")) << w.windowTitle().toStdString();

  const struct {
    int index;
    const char* stored;
  } ratings[] = {{2, "Mature"}, {1, "14 Years"}, {0, "General"}};
  // Setting the index from code does not emit activated in Qt, which is the signal of a user's
  // choice, so it is emitted by hand. The last row leaves the rating at index 0, the value
  // expected after the refill.
  for (const auto& r : ratings) {
    p->cbxRating->setCurrentIndex(r.index);
    p->cbxRating->activated(r.index);
    EXPECT_EQ(site->GetRating(), r.stored);
  }
  p->edtAuthor->setText("Ann");
  EXPECT_EQ(site->GetAuthorName(), "Ann");
  p->cbxMetaGenerator->setCurrentIndex(1);
  p->cbxMetaGenerator->activated(1);
  EXPECT_EQ(site->GetMetaGenerator(), "None");
  p->cbxMetaGenerator->setCurrentIndex(0);
  p->cbxMetaGenerator->activated(0);
  EXPECT_EQ(site->GetMetaGenerator(), "Zarvo version");
  ASSERT_TRUE(site->GetComplyToGDPR());
  p->chkComplyToGDPR->click();
  EXPECT_FALSE(site->GetComplyToGDPR());
  // Cleared just before the reminders are edited, so the modified mark found afterwards can only
  // come from that edit and not from the earlier ones.
  site->SetModified(false);
  p->mmoReminders->setPlainText("first\nsecond");
  // The memo's "\n" is stored as "\r\n". The refill further down shows it as "\n" again, so the
  // line breaks survive the round trip.
  EXPECT_EQ(site->XMLData()->FindTag("site.general")->ReadString("reminders"), "first\r\nsecond");
  EXPECT_TRUE(site->GetModified());

  // Filled again, the page shows what was stored.
  w.ResetSkipActivates();
  w.GotoFrame(20, 3);
  EXPECT_EQ(p->cbxRating->currentIndex(), 0);
  EXPECT_FALSE(p->chkComplyToGDPR->isChecked());
  EXPECT_EQ(p->mmoReminders->toPlainText(), "first\nsecond");
  EXPECT_EQ(p->edtAuthor->text(), "Ann");
  EXPECT_EQ(p->dvlSiteLastPublication->text(), "not published yet");
  EXPECT_EQ(p->dvlSiteLastBackup->text(), "not archived yet");
  EXPECT_EQ(p->dvlSiteTopicCount->text(), "1 topic");
  // A host address without a publication is no link yet.
  EXPECT_FALSE(p->dvlSiteURL->isEnabled());
  EXPECT_EQ(p->dvlSiteURL->text(), "not published yet");
  // The missing half: with a publication date next to the host address the label becomes a usable
  // link after the next full activation.
  site->XMLData()->FindTag("site.general", true)->WriteDateTime("lastpublicationdate", QDateTime::currentDateTime());
  w.ResetSkipActivates();
  w.GotoFrame(20, 3);
  EXPECT_TRUE(p->dvlSiteURL->isEnabled());
  EXPECT_EQ(p->dvlSiteURL->text(), site->GetAbsoluteURL());
  EXPECT_TRUE(p->dvlSiteURL->text().endsWith("://www.bakery.test")) << p->dvlSiteURL->text().toStdString();

  // Only 2 takes the plural in this table; 0 keeps the singular form, "0 topic".
  for (const auto& [count, text] : std::vector<std::pair<int, QString>>{{0, "0 topic"}, {1, "1 topic"}, {2, "2 topics"}})
    EXPECT_EQ(TZvMainFrameSiteProps::TopicCountText(count), text);
}

TEST_F(SitePropsTest, IconsLoadThroughTheImagePluginsAndEachClearButtonFollowsItsPicture) {
  MakeSiteWithTopics();
  Form();
  TZvMainFrameSiteProps* p = Props();
  QImage picture(48, 48, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(PathOf("touch.png")));
  QImageWriter ico(PathOf("icon.ico"), "ico");
  ASSERT_TRUE(ico.write(picture.scaled(32, 32)));
  WriteFile("broken.png", "not a picture");
  QString chosen;
  // Reads chosen by reference at each call, so assigning the variable decides what the next browse
  // button receives, without installing the hook again.
  p->FGetOpenFileName = [&chosen](const QString&, const QString&) { return chosen; };
  int beeps = 0;
  p->FBeep = [&beeps] { ++beeps; };
  EXPECT_FALSE(p->sbtClearIco->isEnabled());
  EXPECT_FALSE(p->sbtClearPinW8->isEnabled());

  chosen = PathOf("touch.png");
  p->sbtBrowsePinW8->click();
  EXPECT_TRUE(p->sbtClearPinW8->isEnabled());
  EXPECT_FALSE(p->sbtClearIco->isEnabled()) << "the favicon's button is left alone";

  // A file that is no picture is reported; its button follows the empty picture.
  chosen = PathOf("broken.png");
  QStringList shown;
  {
    // The driver has to exist before the click, because the message box is modal and the click
    // returns only once it is closed. The text is recorded before the button is pressed, while the
    // box is still there.
    zvtest::ModalDriver driver({[&shown](QWidget* w) {
                                 if (auto* l = w->findChild<QLabel*>("qt_msgbox_label")) shown << l->text();
                                 zvtest::Child<QAbstractButton>(w, "btn4")->click();
                               }},
                               5000);
    p->sbtBrowseIco->click();
  }
  EXPECT_EQ(shown, QStringList{"Your picture file is not recognized"});
  EXPECT_EQ(beeps, 1);
  EXPECT_FALSE(p->sbtClearIco->isEnabled());

  chosen = PathOf("icon.ico");
  p->sbtBrowseIco->click();
  EXPECT_TRUE(p->sbtClearIco->isEnabled());
  // 32 is the size the icon file was written with, scaled down from the 48 pixel picture, so the
  // width shows that this file was loaded.
  EXPECT_EQ(p->imgIco->pixmap().width(), 32);

  // Clearing asks first; No keeps the picture, Yes removes it.
  for (const char* answer : {"btn2", "btn1"}) {
    zvtest::ModalDriver driver({[answer](QWidget* w) { zvtest::Child<QAbstractButton>(w, answer)->click(); }}, 5000);
    p->sbtClearIco->click();
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_EQ(p->imgIco->pixmap().isNull(), answer == std::string("btn1")) << answer;
  }
  EXPECT_TRUE(p->imgIco->pixmap().isNull());
  EXPECT_FALSE(p->sbtClearIco->isEnabled());
  EXPECT_TRUE(p->sbtClearPinW8->isEnabled());
}

// Starts from settings that give no advice and then changes one thing at a time, checking the
// total after each change.
TEST_F(SitePropsTest, AdviceCountsTheSettingsAndTheRegisteredAudits) {
  MakeSiteWithTopics();
  TZvMainForm& w = Form();
  TZvMainFrameSiteProps* p = Props();
  TZvSite* site = w.CurrentSite();
  // Everything in order.
  site->SetUseSitemap(true);
  // 29 days is still recent enough; the second step below moves the date to 30 days ago and gains
  // one advice.
  site->SetLastImgOptimDate(QDateTime::currentDateTime().addDays(-29));
  site->SetGoogleDiagMethod(1);
  site->SetGoogleAnalyticsCode("G-1");
  site->SetRobotsAuto(true);
  site->SetUseRSS(true);
  site->SetUseErrorPages(true);
  site->SetEncryptEmails(true);
  p->FillOptimizationAdvice();
  EXPECT_EQ(p->DVLabel2->text(), "Your website seems to be fully optimized !");

  // The steps build on each other, so their order is part of the expected numbers. Five settings
  // bring the total to 5, a robots.txt file on disk takes it back to 4, the two audit hooks with a
  // non-empty answer raise it to 6, and a UA code settles the missing analytics code, which leaves
  // 5.
  const std::vector<std::pair<std::function<void()>, int>> steps = {
      {[&] { site->SetUseSitemap(false); }, 1},
      {[&] { site->SetLastImgOptimDate(QDateTime::currentDateTime().addDays(-30)); }, 2},
      {[&] { site->SetGoogleAnalyticsCode(""); }, 3},
      {[&] { site->SetUseRSS(false); }, 4},
      {[&] { site->SetRobotsAuto(false); }, 5},
      {[&] { WriteFile("sites/alpha/Data/robots.txt", "User-agent: *\n"); }, 4},
      {[&] { SiteAuditHooks().GetTopicsWithoutMetaTitle = [](TZvSite&) { return QString("t0"); }; }, 5},
      {[&] { SiteAuditHooks().GetExternalURLs = [](TZvSite&, bool, bool) { return QString("https://x.test"); }; }, 6},
      {[&] { site->SetGoogleUACode("UA-1"); }, 5},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i].first();
    EXPECT_EQ(p->CountOptimizationAdvice(), steps[i].second) << i;
  }
  p->FillOptimizationAdvice();
  EXPECT_EQ(p->DVLabel2->text(), "5 advice");
}

TEST_F(SitePropsTest, VersioningPageComesFromItsFactoryAndBrowsersAreFreedOnClose) {
  QWidget* made = nullptr;
  int listed = 0;
  // The factory must be registered before the first Form() call, as the page is made while the
  // window is built. It is cleared right afterwards because the lambda refers to this test's local
  // variables.
  SetVersioningPageFactory([&](TZvMainFrameSiteProps* frame, QWidget* tab) {
    made = new QLabel("versions", tab);
    frame->FListGitVersions = [&listed] { ++listed; };
    frame->FGitActiveVersion = [] { return QString("version-2"); };
    return made;
  });
  MakeSiteWithTopics();
  TZvMainForm& w = Form();
  SetVersioningPageFactory({});
  TZvMainFrameSiteProps* p = Props();
  ASSERT_EQ(p->FVersioningPage, made);
  // On the versioning tab (inside the part of the tab that scrolls on a small screen).
  EXPECT_TRUE(p->tabGIT->isAncestorOf(made));
  w.GotoFrame(20, 7);
  // Opening the tab asks for the list of versions exactly once.
  EXPECT_EQ(listed, 1);
  EXPECT_EQ(p->GetGitActiveVersion(), "version-2");

  // A plain widget stands in for the preview browser. crwTplPreview turns null when its object is
  // deleted, and that is how the release in OnBeforeClose shows.
  p->crwTplPreview = new QWidget(p->tabChooseTemplate);
  p->OnBeforeClose();
  EXPECT_TRUE(p->crwTplPreview.isNull());
  // The frame's hooks point into this test.
  FForm->CloseSite(true);
  FForm.reset();
}

// The main window's news page, reached from the overview's side menu: each link opens the
// address its command names (the forum without an active forum only beeps), the version label
// opens the change log and, with Ctrl, tells the system's version, the licence agreement
// prints, and the whole page shows on a 1366 x 768 screen with every command reachable by the
// keyboard.
TEST_F(SitePropsTest, TheNewsPageIsReachedFromTheSideMenuAndEachLinkOpensItsAddress) {
  // This external tool reads the printed licence back at the end of the test.
  zvtest::NeedPeer("pdftotext");
  MakeSiteWithTopics();
  const int refused = zvtest::FreePort();
  const QString maker = QStringLiteral("http://127.0.0.1:%1").arg(refused);
  WriteFile("user/dovran14.ini",
            "[General]\r\nlocal=1\r\nBlogEN=https://blog.example/en/\r\n"
            "YouTubeChannelEN=https://video.example/zarvo\r\n"
            "AffiliateHelp=https://maker.example/XX/affiliate.html\r\n"
            "[Forum]\r\nEN-activated=0\r\nEN-url=https://forum.example/\r\n");
  // Stored with a closing slash, while the expected update address is maker + "/en/...", so the
  // two parts must be joined with a single slash.
  SettingsIni().WriteString("General", "MakerHomePage", maker + "/");
  SettingsIni().WriteString("General", "Clausia", "https://clausia.example/");
  TZvMainForm& w = Form();
  QStringList opened, messages;
  int beeps = 0, clausiaDialogs = 0;
  // These four hooks catch what would leave the window: opened addresses, messages, beeps and the
  // legal documents dialog. The rest of the test reads only these records.
  w.FOpenUrl = [&](const QString& url) {
    opened << url;
    return true;
  };
  w.FShowMessage = [&](const QString& text) {
    messages << text;
  };
  w.FBeep = [&] {
    ++beeps;
  };
  w.FShowClausiaDocs = [&] {
    ++clausiaDialogs;
  };
  TZvMainFrameSiteProps* p = Props();
  ASSERT_NE(p, nullptr);

  // Reached from the window (on a laptop screen of 1366 x 768, under the desktop's bar; the
  // test's screen may be narrower, where a page that fits fits a wider window too): the side
  // menu entry shows the page.
  w.show();
  // 728 is the 768 pixel screen less 40 for the desktop's bar. The width is capped by the real
  // screen, so one that is 1280 wide gives a 1280 window.
  w.resize(std::min(1366, w.screen()->availableGeometry().width()), 728);
  w.GotoFrame(20, 0);
  ASSERT_TRUE(p->dvlUpdate->isVisibleTo(&w));
  p->dvlUpdate->click();
  ASSERT_EQ(p->tabWebsiteSummary->currentWidget(), w.tabUpdate);
  EXPECT_EQ(p->lblMainTitle->text(), " NEWS AND LINKS");
  // Lets the pending layout work run, since sizes and positions are measured below.
  QApplication::processEvents();

  // Each link by the keyboard: the address it opens.
  const auto press = [](QWidget* control) {
    // The event goes straight to the control, so it needs no focus first, and sendEvent returns
    // after handling it, so the opened address can be compared at once.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(control, &key);
  };
  // The placeholder takes the version number: 14 for the current link, 13 for the previous one and
  // 6 for the oldest, which is 7 versions before 13.
  const QString newFeatures = "https://127.0.0.1/en/zarvo-version%1-new-features.html";
  const struct {
    const char* control;
    QString address;
  } links[] = {
      {"DVLabel6", "https://blog.example/en/"},
      {"DVLabel7", "https://video.example/zarvo"},
      {"DVLabel8", GetOnlineURL(6)},
      {"dvlLastestUpdatesZarvo", maker + "/en/zarvo-updates.html"},
      {"dvlNewFeaturesZarvo", newFeatures.arg(14)},
      {"dvlNewFeaturesZarvoPrevious", newFeatures.arg(13)},
      {"dvlNewFeaturesZarvoOlder7", newFeatures.arg(6)},
      {"dvlAffiliateHelp", "https://maker.example/en/affiliate.html"},
  };
  for (const auto& l : links) {
    auto* control = w.findChild<TDVLabel*>(l.control);
    ASSERT_NE(control, nullptr) << l.control;
    EXPECT_TRUE(control->isVisibleTo(&w)) << l.control;
    // Emptied for every link, so the comparison also fails when one press opens two addresses.
    opened.clear();
    press(control);
    EXPECT_EQ(opened, QStringList{l.address}) << l.control;
  }
  // The nine versions' links, the newest first, each with its own version.
  QStringList captions;
  for (const char* name : {"dvlNewFeaturesZarvo", "dvlNewFeaturesZarvoOlder7"})
    captions << w.findChild<TDVLabel*>(name)->text();
  EXPECT_EQ(captions, (QStringList{"New features of Zarvo 14 compared to Zarvo 13",
                                   "New features of Zarvo 6 compared to Zarvo 5"}));
  // No active forum: a beep and nothing opened.
  opened.clear();
  press(w.DVLabel1);
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(beeps, 1);
  // The legal documents: the dialog of the open site.
  press(w.dvlClausia);
  EXPECT_EQ(clausiaDialogs, 1);
  EXPECT_TRUE(opened.isEmpty());
  // The version label: its link opens the change log; Ctrl and a click tell the system's version.
  EXPECT_TRUE(w.htmVer->text().contains(ZvVersionString()));
  // Emits the label's signal directly, so the test does not depend on where the link text is
  // drawn.
  Q_EMIT w.htmVer->linkActivated("changelog");
  EXPECT_EQ(opened, QStringList{GetOnlineURL(12)});
  const auto click = [&w](Qt::KeyboardModifiers modifiers) {
    // In a release event the left button is the one that changed and no button is held any longer,
    // hence the two different button arguments.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), w.htmVer->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        Qt::NoButton, modifiers);
    QApplication::sendEvent(w.htmVer, &release);
  };
  click(Qt::NoModifier);
  EXPECT_TRUE(messages.isEmpty());
  click(Qt::ControlModifier);
  EXPECT_EQ(messages, QStringList{GetWindowsVersionText()});

  // The whole page shows at once on the screen, and its commands take the keyboard's focus. A
  // window kept taller by the test's screen gives the page more room than the laptop does.
  QWidget* page = p->tabWebsiteSummary->currentWidget();
  // Cuts the extra height off the bottom. A window that ended up 768 high loses 40 pixels, and one
  // of 728 or less loses nothing because of the max.
  const QRect shown = page->rect().adjusted(0, 0, 0, -std::max(0, w.height() - 728));
  auto* scroller = page->findChild<QScrollArea*>();
  // If the page has a scroll area, its inner widget is measured, because the area itself would fit
  // at any height and hide that the content is too tall.
  const QWidget* content = scroller && scroller->widget() ? scroller->widget() : page;
  EXPECT_LE(content->minimumSizeHint().height(), shown.height()) << "the page scrolls";
  QList<QWidget*> commands{w.htmVer};
  // Labels that are hidden are left out, since they are no commands the user could reach.
  for (TDVLabel* l : w.tabUpdate->findChildren<TDVLabel*>())
    if (l->isVisibleTo(&w)) commands << l;
  for (QWidget* c : commands) {
    // Positions are converted to the page's coordinates, and contains() wants the whole rectangle
    // inside, so a label cut off at an edge fails too.
    const QRect r(c->mapTo(page, QPoint(0, 0)), c->size());
    EXPECT_TRUE(shown.contains(r)) << c->objectName().toStdString() << " at " << r.y() << "+" << r.height()
                                   << " in a page " << shown.height() << " high";
  }
  // The print button and the licence text are added for the focus check only; their position is
  // not tested.
  for (QWidget* c : commands + QList<QWidget*>{w.btnPrint, w.mmoEULA})
    EXPECT_TRUE(c->focusPolicy() & Qt::TabFocus) << c->objectName().toStdString();

  // The licence agreement, printed by the page's button.
  const QString licence = w.mmoEULA->toPlainText();
  ASSERT_TRUE(w.btnPrint->isEnabled()) << licence.toStdString();
  const QString pdf = PathOf("licence.pdf");
  // Sends the print job to a PDF file instead of a printer, so it has to be set before the button
  // is clicked.
  w.FSetupPrinter = [&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
  };
  w.btnPrint->click();
  QString text;
  ASSERT_EQ(zvtest::RunTool("pdftotext", {"-layout", pdf, "-"}, &text), 0) << text.toStdString();
  const QString firstLine = licence.trimmed().section(u'\n', 0, 0).trimmed();
  // An empty string is contained in every text, so without this the next check would pass on a
  // blank licence.
  ASSERT_FALSE(firstLine.isEmpty());
  EXPECT_TRUE(text.contains(firstLine)) << text.left(400).toStdString();

  // Without an open site the legal-documents link opens the service's home page.
  w.CloseSite(true);
  opened.clear();
  press(w.dvlClausia);
  EXPECT_EQ(opened, QStringList{"https://clausia.example/"});
  // Still 1 from the press made while the site was open: with the site closed the link opens the
  // address and shows no dialog.
  EXPECT_EQ(clausiaDialogs, 1);
}

// During a publication the news page opens too: it changes nothing of the site.
TEST_F(SitePropsTest, TheNewsPageOpensDuringAPublication) {
  MakeSiteWithTopics();
  TZvMainForm& w = Form();
  TZvMainFrameSiteProps* p = Props();
  int beeps = 0;
  p->FBeep = [&beeps] {
    ++beeps;
  };
  // The same simulated publication under which the restore, USB and versioning entries beep and
  // stay closed.
  w.FPublishing = true;
  p->dvlUpdate->click();
  EXPECT_EQ(p->tabWebsiteSummary->currentWidget(), w.tabUpdate);
  EXPECT_EQ(beeps, 0);
  w.FPublishing = false;
}

} // namespace

} // namespace test_fzvMainFrameSiteProps
