/*
 * Tests the version comparison, the reply parser and the reminder interval as plain functions,
 * then the whole check against a local web server. The fixture points the settings at that server,
 * where one text file gives the version on offer. The long test shares the settings, the server
 * and a dialog counter between its steps, so each step first sets the reminder date or the served
 * text it depends on, and the step that stops the server comes last.
 */
#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include "fzvDialogSME.h"
#include "fzvDialogUpdateZarvo.h"
#include "sDVIniFile.h"
#include "uzvFolders.h"
#include "uzvUpdateCheck.h"
#include "zvModalDriver.h"
#include "zvStaticWebServer.h"
#include "zvTestSupport.h"

namespace test_uzvUpdateCheck {

namespace {

TEST(UpdateCheck, VersionsCompareAsNumbersPartByPart) {
  const struct {
    const char* running;
    const char* server;
    bool newer;
  } cases[] = {
      {"14.1.2.114", "14.1.3.5", true},   {"14.1.2.114", "14.1.10.1", true},
      {"14.1.2.114", "14.1.2.114", false}, {"14.1.2.114", "14.1.2.99", false},
      {"14.1.2.114", "", false},           {"9.9.9.9", "10.0", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNewerVersion(c.running, c.server), c.newer) << c.server;

  // Only the first line counts, with blanks trimmed; letters or a fifth part make the whole reply
  // empty.
  EXPECT_EQ(VersionFromReply("14.1.10.1\r\nnotes"), "14.1.10.1");
  EXPECT_EQ(VersionFromReply("  14.3 \n"), "14.3");
  for (const char* bad : {"", "<html>", "14.1.x", "1.2.3.4.5", "v14"}) EXPECT_EQ(VersionFromReply(bad), "") << bad;

  // The interval must be exceeded: exactly three days is not due, one second more is. A null date,
  // as when no reminder was stored, is due.
  const QDateTime now(QDate(2026, 12, 13), QTime(10, 0));
  EXPECT_FALSE(UpdateDialogDue(now.addDays(-3), now));
  EXPECT_TRUE(UpdateDialogDue(now.addDays(-3).addSecs(-1), now));
  EXPECT_FALSE(UpdateDialogDue(now.addDays(-1), now));
  EXPECT_TRUE(UpdateDialogDue(QDateTime(), now));
}

// The maker's server on loopback: a folder served by Python's web server.
class UpdateServerTest : public zvtest::TempDirTest {
protected:
  void SetUp() override {
    FSaved = ZvFolders();
    TZvFolders f = FSaved;
    f.DataDir = PathOf("user");
    SetZvFolders(f);
    SetSettingsIni(nullptr);
    // The port is picked first because the server and both settings must name the same one.
    FPort = zvtest::FreePort();
    QDir().mkpath(PathOf("www/download"));
    ASSERT_TRUE(zvtest::StartStaticWebServer(FServer, PathOf("www"), FPort));
    SettingsIni().WriteString("General", "InternetCheckHost", QStringLiteral("127.0.0.1:%1").arg(FPort));
    SettingsIni().WriteString("Updates", "VersionURL",
                              QStringLiteral("http://127.0.0.1:%1/download/zv14-version.txt").arg(FPort));
  }
  void TearDown() override {
    FServer.kill();
    FServer.waitForFinished();
    SetSettingsIni(nullptr);
    SetZvFolders(FSaved);
  }
  // The server reads the file on each request, so rewriting it changes the next answer without a
  // restart.
  void Serve(const QByteArray& text) { WriteFile("www/download/zv14-version.txt", text); }

  TZvFolders FSaved;
  QProcess FServer;
  int FPort = 0;
};

TEST_F(UpdateServerTest, DialogOnlyForANewerVersionAndAfterThreeDays) {
  // The settings file keeps whole seconds.
  QDateTime now = QDateTime::currentDateTime();
  // With milliseconds left in, 10:00:00.700 would be stored as 10:00:00, and "exactly three days"
  // could count as more.
  now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
  int shown = 0;
  const auto count = [&](TZvDialogUpdateZarvo&) {
    ++shown;
    return int(mrCancel);
  };
  Serve("14.1.10.1\n");
  // Reminded exactly three days ago: no dialog, but the new version is known.
  SettingsIni().WriteDateTime("Updates", "LastRemindDate", now.addDays(-3));
  EXPECT_EQ(CheckForNewVersion("14.1.2.114", now, count), TZvUpdateOutcome::NoDialog);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(NewVersion(), "14.1.10.1");

  // The same version, or an older one: nothing, and no new version.
  SettingsIni().DeleteKey("Updates", "LastRemindDate");
  // With no reminder date the dialog would be due, so only the version comparison holds it back.
  // The empty result also shows that the version found in the step before is cleared.
  for (const char* running : {"14.1.10.1", "14.2"}) {
    EXPECT_EQ(CheckForNewVersion(running, now, count), TZvUpdateOutcome::NoDialog);
    EXPECT_EQ(NewVersion(), "") << running;
  }
  EXPECT_EQ(shown, 0);

  // A moment more than three days: the dialog; "Remind me later" stores the time.
  SettingsIni().WriteDateTime("Updates", "LastRemindDate", now.addDays(-3).addSecs(-60));
  QString text;
  // The driver must exist before the check, which blocks in the real dialog now that no callback
  // is passed.
  zvtest::ModalDriver driver({[&](QWidget* w) {
    text = zvtest::Child<QLabel>(w, "lblUpdateText")->text();
    zvtest::Child<QPushButton>(w, "btnRemindLater")->click();
  }});
  EXPECT_EQ(CheckForNewVersion("14.1.2.114", now), TZvUpdateOutcome::RemindLater);
  EXPECT_TRUE(text.startsWith("Zarvo version 14.1.10.1 is released (you are using version 14.1.2.114)"));
  EXPECT_GT(SettingsIni().ReadDateTime("Updates", "LastRemindDate", QDateTime()), now.addSecs(-2));
  EXPECT_EQ(NewVersion(), "14.1.10.1");

  // A page that is no version text, and no server at all.
  SettingsIni().DeleteKey("Updates", "LastRemindDate");
  // The reminder date is gone again, so the unusable reply alone must prevent the dialog.
  Serve("<html>maintenance</html>");
  EXPECT_EQ(CheckForNewVersion("14.1.2.114", now, count), TZvUpdateOutcome::NoDialog);
  EXPECT_EQ(NewVersion(), "");
  FServer.kill();
  FServer.waitForFinished();
  EXPECT_EQ(CheckForNewVersion("14.1.2.114", now, count), TZvUpdateOutcome::NoDialog);
  EXPECT_EQ(shown, 0);
}

} // namespace

} // namespace test_uzvUpdateCheck
