#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QStackedWidget>

#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "uzvTopic.h"
#include "zvOptimizerFixture.h"
#include "zvFrameControls.h"

namespace test_fzvMainFrameEndOptimizer {

namespace {

const QString& kHome = zvtest::kOptimizerHome;
const QString kExternal =
    QStringLiteral("<topic uid=\"ext1\" type=\"external\"><general><name>Elsewhere</name><title>https://example.org/"
                   "</title></general></topic>");

// The site optimizer page of the publish frame on the fixture's site.
class SiteOptimizerTest : public zvtest::OptimizerFixture {
protected:
  TXMLTag* General() { return Site().SettingsArea("site.general"); }
  // The state of the line of code; -1 without such a line.
  int State(int code) {
    const TDVLabel* caption = Caption(code);
    if (!caption) return -1;
    for (const QLabel* l : caption->parentWidget()->findChildren<QLabel*>())
      if (l->property("zvIcon").isValid()) return l->property("Tag").toInt();
    return -1;
  }
  QString Icon(int code) {
    const TDVLabel* caption = Caption(code);
    for (const QLabel* l : caption->parentWidget()->findChildren<QLabel*>())
      if (l->property("zvIcon").isValid()) return l->property("zvIcon").toString();
    return {};
  }
  QList<int> Codes() {
    QList<int> codes;
    for (const TDVLabel* caption : Frame()->OptimLineCaptions()) codes << caption->property("Tag").toInt();
    return codes;
  }
  int Badge() { return zvtest::Ctl<QLabel>(*Frame(), "dvlOptimToolAlert")->property("Tag").toInt(); }
  template <class T>
  T* Find(const QString& name) {
    return zvtest::Ctl<QScrollArea>(*Frame(), "sbxOptimList")->widget()->findChild<T*>(name);
  }
  // Chooses the item of a line's combo as the user does.
  void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
  }
  void SetDeadLinkCheck(const QString& frequency, double daysAgo, bool passed) {
    General()->WriteString("optimizer.deadlink.frequency", frequency);
    General()->WriteDateTime("optimizer.deadlink.lastcheckdate",
                             QDateTime::currentDateTime().addMSecs(-qint64(daysAgo * 86400000.0)));
    General()->WriteBool("optimizer.deadlink.lastcheckpassed", passed);
  }
};

TEST_F(SiteOptimizerTest, AllChecksPassingShowNoBadgeAndTheCongratulations) {
  OpenPassing();
  TZvMainFrameEnd* f = Refresh();
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "tabPublishMain")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "tabOptimizationTools"));
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "pgcOTtests")->currentWidget(), zvtest::Ctl<QWidget>(*f, "tabOTMainTests"));
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "pgcOptimTools")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "tabOTSummary"));
  // Without privacy rules and with the domain line turned off: the other lines in order.
  EXPECT_EQ(Codes(), (QList<int>{-1, -1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17}));
  for (int code : Codes()) EXPECT_EQ(State(code), 1) << code;
  EXPECT_EQ(Badge(), 0);
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "imgOptimToolAlert")->isHidden());
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "dvlOptimToolAlert")->isHidden());
  EXPECT_FALSE(zvtest::Ctl<QLabel>(*f, "lblOptSiteOptimized")->isHidden());
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblOptSiteOptimized")->text(),
            "Congratulations. Your website seems to be fully optimized !");
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "dvlSiteOptim")->text(), "Website Optimizer");
  // Satisfied lines are plain text without a name.
  EXPECT_FALSE(Caption(3)->HyperLink());
  EXPECT_TRUE(Caption(3)->objectName().isEmpty());
  EXPECT_EQ(Caption(11)->text(), "robots.txt");
  // No external link: the dead-link line is plain and has no reminder.
  EXPECT_EQ(Find<QComboBox>("cbxOptRemindFreq12"), nullptr);
  EXPECT_EQ(zvtest::Ctl<QCheckBox>(*f, "chkOptimIgnoreNotPublishedTopics")->text(),
            "Do not analyse topics marked as \"under construction\"");
}

TEST_F(SiteOptimizerTest, LimitsOfTheTopicAndPictureChecks) {
  OpenPassing();
  TXMLTag* home = Site().GetTopicFromUID("t0")->XMLData();
  struct TCase {
    const char* key;
    int length;
    int code;
    int state;
  };
  const TCase cases[] = {
      {"general.meta.title", 9, 3, 2},          {"general.meta.title", 10, 3, 1},
      {"general.meta.title", 70, 3, 1},         {"general.meta.title", 71, 3, 2},
      {"general.meta.description", 0, 4, 2},    {"general.meta.description", 267, 4, 1},
      {"general.meta.description", 268, 4, 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.length));
    const QString saved = home->ReadString(c.key);
    home->WriteString(c.key, QString(c.length, 'x'));
    Refresh();
    EXPECT_EQ(State(c.code), c.state);
    EXPECT_EQ(Badge(), c.state == 1 ? 0 : 1);
    // A failing line's caption is a link whose hint names the topic, "<" and ">" shown as
    // single angle quotes.
    EXPECT_EQ(Caption(c.code)->HyperLink(), c.state != 1);
    if (c.state != 1) {
      EXPECT_EQ(Caption(c.code)->property("Hint").toString(),
                QString(c.code == 3 ? "<b>Meta \u2039title\u203A</b><br>t0" : "<b>Meta \u2039description\u203A</b><br>t0"));
    }
    home->WriteString(c.key, saved);
  }

  // Picture optimisation: 29 whole days pass, 30 days give the orange advice, and so does
  // any unsaved change of the media library.
  for (const auto& [days, state] : {std::pair{29, 1}, std::pair{30, 3}}) {
    Site().SetLastImgOptimDate(QDateTime::currentDateTime().addDays(-days).addSecs(-60));
    Refresh();
    EXPECT_EQ(State(7), state) << days;
  }
  if (Site().MediaLib()) {
    Site().SetLastImgOptimDate(QDateTime::currentDateTime());
    Site().MediaLib()->SetModified(true);
    Refresh();
    EXPECT_EQ(State(7), 3);
    Site().MediaLib()->SetModified(false);
  }
}

TEST_F(SiteOptimizerTest, TheBadgeCountsIssuesAndTheOrangeOptionDropsOrangeOnly) {
  OpenPassing();
  TZvSite& s = Site();
  // Seven orange advices and two red problems.
  s.SetLastImgOptimDate(TXMLTag::NullDateTime());
  s.SetGoogleDiagMethod(0);
  s.SetGoogleAnalyticsCode("");
  s.SetRobotsAuto(false);
  s.SetUseRSS(false);
  s.SetUseErrorPages(false);
  s.SetEncryptEmails(false);
  Site().GetTopicFromUID("t0")->XMLData()->WriteString("general.meta.title", "short");
  Site().GetTopicFromUID("t0")->XMLData()->WriteString("general.meta.description", "");
  TZvMainFrameEnd* f = Refresh();
  EXPECT_EQ(Badge(), 9);
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "dvlOptimToolAlert")->text(), "9");
  EXPECT_FALSE(zvtest::Ctl<QLabel>(*f, "imgOptimToolAlert")->isHidden());
  EXPECT_FALSE(zvtest::Ctl<QLabel>(*f, "dvlOptimToolAlert")->isHidden());
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "lblOptSiteOptimized")->isHidden());
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "dvlSiteOptim")->text(),
            "Your site may not be fully optimized, please check the advice");
  EXPECT_EQ(State(13), 3);
  EXPECT_EQ(Icon(13), "alert-circle-orange");
  EXPECT_EQ(Icon(3), "alerterror");

  s.SetUseSitemap(false);
  Refresh();
  EXPECT_EQ(Badge(), 10);
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "dvlOptimToolAlert")->text(), "!");

  // The option is stored and the list rebuilt: only the three red lines still count.
  zvtest::Ctl<QCheckBox>(*f, "chkOptimIgnoreWarnings")->setChecked(true);
  EXPECT_TRUE(s.GetOptimIgnoreWarnings());
  EXPECT_EQ(Badge(), 3);
  EXPECT_EQ(State(13), 3);
}

TEST_F(SiteOptimizerTest, DeadLinkReminderFollowsTheFrequencyAndTheLastResult) {
  OpenPassing(kHome + kExternal);
  struct TCase {
    const char* frequency;
    double daysAgo;
    bool passed;
    int state;
    bool combo;
  };
  const TCase cases[] = {
      {"weekly", 6.9, true, 1, true},   {"weekly", 7.0, true, 0, true},  {"daily", 0.9, true, 1, true},
      {"daily", 1.0, true, 0, true},    {"automatic", 0.01, true, 0, true},
      // A failed check stays red whatever the frequency, without reminder or age.
      {"weekly", 1.0, false, 2, false}, {"automatic", 0.01, false, 2, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.frequency) + " " + std::to_string(c.daysAgo) + (c.passed ? " passed" : " failed"));
    SetDeadLinkCheck(c.frequency, c.daysAgo, c.passed);
    Refresh();
    EXPECT_EQ(State(12), c.state);
    EXPECT_EQ(Badge(), c.state == 1 ? 0 : 1);
    EXPECT_TRUE(Caption(12)->HyperLink());
    auto* combo = Find<QComboBox>("cbxOptRemindFreq12");
    EXPECT_EQ(combo != nullptr, c.combo);
    if (combo) {
      EXPECT_TRUE(combo->currentText().endsWith(QString("=") + c.frequency)) << combo->currentText().toStdString();
    } else {
      EXPECT_EQ(Find<QLabel>("lblOptLastVerificationTime12"), nullptr);
    }
  }

  // Never checked: not verified, with its reminder; not verified counts even when orange
  // advice does not.
  General()->DeleteTag("optimizer.deadlink.lastcheckdate");
  Site().SetOptimIgnoreWarnings(true);
  Refresh();
  EXPECT_EQ(State(12), 0);
  EXPECT_EQ(Badge(), 1);
  ASSERT_NE(Find<QComboBox>("cbxOptRemindFreq12"), nullptr);
  Site().SetOptimIgnoreWarnings(false);

  // The age shows from one hour on.
  SetDeadLinkCheck("daily", 0.5 / 24, true);
  Refresh();
  EXPECT_EQ(Find<QLabel>("lblOptLastVerificationTime12"), nullptr);
  SetDeadLinkCheck("daily", 2.0 / 24, true);
  Refresh();
  ASSERT_NE(Find<QLabel>("lblOptLastVerificationTime12"), nullptr);
  EXPECT_TRUE(Find<QLabel>("lblOptLastVerificationTime12")->text().startsWith("Last verification: 2 hours"));

  // The combo lists its five items; choosing one stores it and refreshes the line.
  auto* combo = Find<QComboBox>("cbxOptRemindFreq12");
  EXPECT_EQ(combo->count(), 5);
  EXPECT_EQ(combo->itemText(0), "Automatic=automatic");
  EXPECT_EQ(combo->itemText(2), "Weekly=weekly");
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(State(12), 1);
  Choose(combo, 0);
  EXPECT_EQ(Site().GetOptimDeadLinkFrequency(), "automatic");
  EXPECT_EQ(State(12), 0);
  EXPECT_EQ(Icon(12), "help-circle-fushia");
  EXPECT_EQ(Badge(), 1);
  Choose(combo, 1);
  EXPECT_EQ(State(12), 1);
  EXPECT_EQ(Badge(), 0);
}

TEST_F(SiteOptimizerTest, CertificateLineFollowsTheWarningDaysAndTheShop) {
  OpenPassing();
  Site().SetSSLExpDate(QDateTime::currentDateTime().addDays(20));
  Site().SetOptimSSLExpWarningDays(14);
  TZvMainFrameEnd* f = Refresh();
  EXPECT_EQ(State(17), 1);
  EXPECT_EQ(Badge(), 0);
  auto* combo = Find<QComboBox>("cbxOptRemindFreq17");
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 6);
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(combo->itemText(2), "3 weeks=21");
  Choose(combo, 2);
  EXPECT_EQ(Site().GetOptimSSLExpWarningDays(), 21);
  EXPECT_EQ(State(17), 2);
  EXPECT_EQ(Icon(17), "alert-circle-orange");
  EXPECT_EQ(Badge(), 1);
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "dvlOptimToolAlert")->text(), "1");
  EXPECT_FALSE(zvtest::Ctl<QLabel>(*f, "imgOptimToolAlert")->isHidden());

  // Rebuilt, the near expiry gives the details and the red icon of the build.
  Refresh();
  EXPECT_EQ(State(17), 2);
  EXPECT_EQ(Icon(17), "alerterror");
  EXPECT_TRUE(Caption(17)->property("Hint").toString().contains("A SSL certificate is installed on your hosting and "
                                                                "expires on <b>"));

  // Without HTTPS: orange without a shop, red with a cart; no certificate reminder.
  Site().SettingsArea("site.host")->WriteBool("ssl_enabled", false);
  Refresh();
  EXPECT_EQ(State(17), 3);
  EXPECT_EQ(Find<QComboBox>("cbxOptRemindFreq17"), nullptr);
  TZvTopic* home = Site().GetTopicFromUID("t0");
  home->SetUsePrice(true);
  home->SetUseCart(true);
  ASSERT_TRUE(Site().IsCartUsed());
  Refresh();
  EXPECT_EQ(State(17), 2);
}

TEST_F(SiteOptimizerTest, DomainLineWaitsForItsCheckAndKeepsTheResult) {
  OpenPassing();
  TZvMainFrameEnd* f = Frame();
  int probes = 0;
  f->SetDomainInternetCheck([&probes] {
    ++probes;
    return false;
  });
  // Turned off, or without an address: no domain line.
  EXPECT_FALSE(Codes().contains(18));
  SettingsIni().WriteInteger("General", "IgnoreDomainCheck", 0);
  Site().SettingsArea("site.host")->WriteString("remote_site", "");
  Refresh();
  EXPECT_FALSE(Codes().contains(18));

  // The list does not wait: the line is not verified until the check ends.
  Site().SettingsArea("site.host")->WriteString("remote_site", "www.example.net");
  Refresh();
  ASSERT_EQ(Codes().last(), 18);
  EXPECT_EQ(Caption(18)->text(), "Domain name configuration");
  EXPECT_EQ(State(18), 0);
  EXPECT_EQ(Badge(), 1);
  f->WaitForDomainCheck();
  EXPECT_EQ(probes, 1);
  EXPECT_EQ(State(18), 2);
  EXPECT_EQ(Badge(), 1);
  EXPECT_TRUE(Caption(18)->HyperLink());
  EXPECT_EQ(Caption(18)->property("Hint").toString(),
            "<b>Domain name configuration</b><br>\u26A0 ERROR: \"example.net\" is not accessible.\r\n  \u2192 Please "
            "verify your Internet connection and your firewall settings.\r\n\r\n");

  // Kept for the domain: a rebuild shows it at once, without a new check.
  Refresh();
  EXPECT_EQ(State(18), 2);
  f->WaitForDomainCheck();
  EXPECT_EQ(probes, 1);
  // A Ctrl-click on the side-menu entry checks again.
  HeadlessAppServices().SetModifiers(Qt::ControlModifier);
  f->OnSubMenuClick(zvtest::Ctl<QToolButton>(*f, "dvlOptimizationTools"));
  HeadlessAppServices().SetModifiers(Qt::NoModifier);
  EXPECT_EQ(State(18), 0);
  f->WaitForDomainCheck();
  EXPECT_EQ(probes, 2);
  EXPECT_EQ(State(18), 2);

  // A domain of the free personal-pages host is not asked for.
  SettingsIni().WriteString("Hosts", "FreePagesSuffix", ".example.net");
  Site().SettingsArea("site.host")->WriteString("remote_site", "me.example.net");
  Refresh();
  EXPECT_EQ(State(18), 2);
  EXPECT_EQ(Caption(18)->property("Hint").toString(),
            "<b>Domain name configuration</b><br>\u26A0 ERROR: \"www.me.example.net\" is not accessible.\r\n  \u2192 "
            "check that your domain name \"me.example.net\" is correctly configured on your host DNS and that your web "
            "server is running.\r\n");
  EXPECT_EQ(probes, 2);
}

// A web server that takes connections and never answers: waiting for the domain check keeps
// the window's event loop running (its timers fire), shows a progress window with Stop after
// a moment, and Stop ends the wait while the check goes on behind.
TEST_F(SiteOptimizerTest, WaitingForAStalledDomainCheckKeepsTheWindowRunning) {
  QTcpServer stalled;
  ASSERT_TRUE(stalled.listen(QHostAddress::LocalHost));
  const QString target = QString("127.0.0.1:%1").arg(stalled.serverPort());
  SetHttpConnectTo({"example.net:80:" + target, "example.net:443:" + target, "www.example.net:80:" + target,
                    "www.example.net:443:" + target});
  OpenPassing();
  TZvMainFrameEnd* f = Frame();
  f->SetDomainInternetCheck([] { return true; });
  f->SetDomainCheckTimeout(700);
  SettingsIni().WriteInteger("General", "IgnoreDomainCheck", 0);
  Site().SettingsArea("site.host")->WriteString("remote_site", "www.example.net");
  Refresh();
  ASSERT_EQ(State(18), 0);

  int ticks = 0;
  bool progressShown = false;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    ++ticks;
    if (f->DomainWaitDialog() && f->DomainWaitDialog()->isVisible()) progressShown = true;
  });
  ticker.start(20);
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(f->WaitForDomainCheck());
  const qint64 waited = clock.elapsed();
  EXPECT_GE(waited, 700) << "the server answered nothing: the wait lasts until the time-out";
  EXPECT_GE(ticks, int(waited / 20 / 3)) << "the timers of the window fire while it waits";
  EXPECT_TRUE(progressShown) << "a long wait shows its progress window";
  EXPECT_TRUE(f->DomainWaitDialog().isNull());
  EXPECT_EQ(State(18), 2) << "a server that does not answer is a finding";

  // Stop ends the wait at once; the line stays not verified until its check ends.
  f->SetDomainCheckTimeout(5000);
  HeadlessAppServices().SetModifiers(Qt::ControlModifier);
  f->OnSubMenuClick(zvtest::Ctl<QToolButton>(*f, "dvlOptimizationTools"));
  HeadlessAppServices().SetModifiers(Qt::NoModifier);
  ASSERT_EQ(State(18), 0);
  QObject::disconnect(&ticker, nullptr, nullptr, nullptr);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    // The user presses the progress window's Stop.
    if (f->DomainWaitDialog() && f->DomainWaitDialog()->isVisible())
      if (auto* stop = f->DomainWaitDialog()->findChild<QPushButton*>()) stop->click();
  });
  clock.restart();
  EXPECT_FALSE(f->WaitForDomainCheck());
  EXPECT_LT(clock.elapsed(), 3000);
  EXPECT_EQ(State(18), 0);
  // A publication that waits for the check (the optimizer limit is on) stops with it: nothing
  // is built and nothing is asked.
  FakeTool();
  General()->WriteBool("optimizer.publishstopmax", true);
  Site().SetModified(false);
  TZvSite* site = &Site();
  HeadlessAppServices().Reset();
  HeadlessAppServices().SetCurrentSite(site);
  clock.restart();
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  EXPECT_LT(clock.elapsed(), 3000);
  EXPECT_TRUE(FBuilds.empty());
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
  ticker.stop();
  // The server goes away: the check still running ends on its own.
  while (QTcpSocket* s = stalled.nextPendingConnection()) s->abort();
  stalled.close();
  SetHttpConnectTo({});
}

TEST_F(SiteOptimizerTest, PublicationLimitCountsTheDomainLineOnceItsCheckEnds) {
  zvtest::NeedPeer("php");
  // The site's domain answers "403 Forbidden": the domain itself is fine.
  zvtest::TPhpServer server;
  const QString router = WriteFile("router.php", "<?php http_response_code(403); echo 'no';");
  ASSERT_TRUE(server.Start(PathOf("."), PhpServerOptions(), router));
  SetHttpConnectTo({QString("example.net:80:127.0.0.1:%1").arg(server.Port())});
  FakeTool();
  OpenPassing();
  TZvMainFrameEnd* f = Frame();
  f->SetDomainInternetCheck([] { return true; });
  SettingsIni().WriteInteger("General", "IgnoreDomainCheck", 0);
  General()->WriteBool("optimizer.publishstopmax", true);
  General()->WriteInteger("optimizer.maxaccepted", 1);
  Site().SetModified(false);
  Refresh();
  ASSERT_EQ(State(18), 0);
  ASSERT_EQ(Badge(), 1);
  // The limit of 1 would refuse the pending line; the check ends with no finding first.
  TZvSite* site = &Site();
  HeadlessAppServices().Reset();
  HeadlessAppServices().SetCurrentSite(site);
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  SetHttpConnectTo({});
  EXPECT_EQ(State(18), 1);
  EXPECT_EQ(Badge(), 0);
  for (const QString& m : Messages()) EXPECT_FALSE(m.contains("optimization(s) not satisfied")) << m.toStdString();
  EXPECT_EQ(FBuilds.size(), 1);
}

} // namespace

} // namespace test_fzvMainFrameEndOptimizer
