/*
 * Checks what the publish frame does around a publication: the backup archive, the requests to the
 * site's scripts, the beep and power-off, the hourly timer and the option boxes.
 * AfterPublishFixture swaps the global sound and power-off hooks for counters and puts the old
 * ones back afterwards. The publishing tests set options through the frame's controls, start a run
 * from one of its buttons, and then read the end title, the log and the files written. A test that
 * publishes several times calls btnPublishEndClick between runs and takes a new log position or
 * resets its counters, so that one run's traces are not taken for another's.
 */
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include <unistd.h>

#include "sDVIniFile.h"
#include "uzvAfterPublish.h"
#include "uzvSiteArchives.h"
#include "zvPublicationFixture.h"
#include "zvStalledWait.h"
#include "zvFrameControls.h"

namespace test_fzvMainFrameEndOptions {

using zvtest::kCongratulations;
using zvtest::ReadBytes;

// Follows directly on kCongratulations in the title, hence the leading space: a failed backup is
// added to the success message and does not replace it.
const QString kBackupFailed = QStringLiteral(" but backup has failed");

// The publication fixture with the beep and power-off hooks counted instead of run.
class AfterPublishFixture : public zvtest::PublicationFixture {
protected:
  void SetUp() override {
    PublicationFixture::SetUp();
    // The old hooks are saved before they are replaced. Without the replacements a passing test
    // could switch off the machine it runs on.
    FOldSound = AfterPublishSoundHook();
    FOldPowerOff = PowerOffHook();
    AfterPublishSoundHook() = [this] { ++FSounds; };
    PowerOffHook() = [this] {
      ++FPowerOffs;
      return true;
    };
  }
  // The counting lambdas hold a pointer to this fixture, so they must be gone before it is
  // destroyed. The hooks are put back before the base class is torn down, the reverse of SetUp.
  void TearDown() override {
    AfterPublishSoundHook() = FOldSound;
    PowerOffHook() = FOldPowerOff;
    PublicationFixture::TearDown();
  }
  // The backup option on, into the folder "backups" under the name given.
  void TickBackup(const QString& name, bool keepBoth) {
    TZvMainFrameEnd* f = Frame();
    QDir().mkpath(PathOf("backups"));
    // Goes into the site first; leaving the page and coming back then lets the activation load it
    // into the controls.
    Site().SetZvaBackupFolder(PathOf("backups"));
    Form().GotoFrame(20, 0);
    f->FSkipOnActivate = false;
    Form().GotoFrame(50, 2);
    // The boxes are set after the activation, because that refills them from the site and would
    // replace choices made earlier.
    zvtest::Ctl<QCheckBox>(*f, "chkBackupAfterPublish")->setChecked(true);
    zvtest::Ctl<QComboBox>(*f, "cbxBackupFilename")->setCurrentText(name);
    (keepBoth ? zvtest::Ctl<QRadioButton>(*f, "rbtBackupAdded") : zvtest::Ctl<QRadioButton>(*f, "rbtBackupOverwrited"))
        ->setChecked(true);
  }
  QString Backup(const QString& file) const { return PathOf("backups/" + file); }
  QString Title() { return zvtest::Ctl<QLabel>(*Frame(), "lblPublishEndTitle")->text(); }
  // Tests that the tag exists, not what it holds: a finished backup leaves one and a failed backup
  // leaves none.
  bool HasBackupDate() { return Site().XMLData()->FindTag("site.general.lastbackupdate") != nullptr; }

  std::function<void()> FOldSound;
  std::function<bool()> FOldPowerOff;
  // Both start at zero for every test; a test that publishes in a loop has to reset them itself.
  int FSounds = 0, FPowerOffs = 0;
};

// The two empty classes share one fixture but give the tests separate suite names.
class AfterPublishTest : public AfterPublishFixture {};
class PublishOptionsTest : public AfterPublishFixture {};

// ---- the backup archive ----

TEST_F(AfterPublishTest, KeepBothNumbersTheArchiveAndReplaceSwapsTheCompleteOne) {
  ASSERT_TRUE(StartFtp()) << "the loopback server did not start";
  zvtest::NeedPeer("unzip");
  zvtest::NeedPeer("zipinfo");
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  // Two names are already taken, so keeping both has to go on to the next free number: Site.zva
  // and Site(1).zva exist, which gives Site(2).zva.
  WriteFile("backups/Site.zva", "old archive");
  WriteFile("backups/Site(1).zva", "older archive");
  TickBackup("Site", true);
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "sbtPublishAll"));
  ASSERT_TRUE(Title().startsWith(kCongratulations)) << Title().toStdString();
  EXPECT_FALSE(Title().contains(kBackupFailed));
  QString out;
  // unzip -t reads every entry and checks its sum, so exit code 0 means the archive is complete.
  // It also lists the entry names, which the next check searches.
  EXPECT_EQ(zvtest::RunTool("unzip", {"-t", Backup("Site(2).zva")}, &out), 0) << out.toStdString();
  EXPECT_TRUE(out.contains("site14.xml")) << out.toStdString();
  // zipinfo -z prints the comment of the archive, where the backup's description is stored.
  EXPECT_EQ(zvtest::RunTool("zipinfo", {"-z", Backup("Site(2).zva")}, &out), 0);
  EXPECT_TRUE(out.contains("This backup has been generated just after the last successful publication of your site"))
      << out.toStdString();
  EXPECT_EQ(ReadBytes(Backup("Site.zva")), "old archive");
  EXPECT_EQ(ReadBytes(Backup("Site(1).zva")), "older archive");
  // The archive is built under a .tmp name; one left here would mean that it was not moved to its
  // final name.
  EXPECT_FALSE(QFileInfo::exists(Backup("Site(2).zva.tmp")));
  EXPECT_TRUE(HasBackupDate());
  // The default passed is true, so false can only come from a stored value.
  EXPECT_FALSE(Site().ReadBoolSetting("site.general", "backup_publish_overwrite", true));
  EXPECT_EQ(zvtest::Ctl<QComboBox>(*f, "cbxBackupFilename")->itemText(0), "Site") << "the name leads the recent names";

  // "Replace it": the same name, now a complete archive; nothing numbered.
  f->btnPublishEndClick();
  // Only this choice changes. The folder, the name and the ticked backup option carry over from
  // the first run.
  zvtest::Ctl<QRadioButton>(*f, "rbtBackupOverwrited")->setChecked(true);
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "sbtPublishAll"));
  ASSERT_TRUE(Title().startsWith(kCongratulations)) << Title().toStdString();
  EXPECT_EQ(zvtest::RunTool("unzip", {"-t", Backup("Site.zva")}, &out), 0) << out.toStdString();
  EXPECT_FALSE(QFileInfo::exists(Backup("Site(3).zva")));
  // Site.zva, Site(1).zva and Site(2).zva. The count would also reveal a leftover temporary file
  // or a further numbered archive.
  EXPECT_EQ(QDir(PathOf("backups")).entryList(QDir::Files).size(), 3);
}

TEST_F(AfterPublishTest, AFailedBackupKeepsTheOldArchiveAndTellsItInTheTitle) {
  ASSERT_TRUE(StartFtp()) << "the loopback server did not start";
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  WriteFile("backups/Site.zva", "old archive");
  TickBackup("Site", false);
  // A read-only folder; as root permissions do not stop a write, a folder in the place of
  // the temporary archive does.
  if (geteuid() == 0) QDir().mkpath(Backup("Site.zva.tmp/in-the-way"));
  // Comes after TickBackup and the writing of the old archive, which both need a folder that can
  // be written to.
  QFile::setPermissions(PathOf("backups"), QFile::ReadOwner | QFile::ExeOwner);
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "sbtPublishAll"));
  // Write permission is given back before the first check, so that the folder can be cleaned up
  // whatever the checks find.
  QFile::setPermissions(PathOf("backups"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_TRUE(Title().startsWith(kCongratulations + kBackupFailed + " (")) << Title().toStdString();
  EXPECT_EQ(ReadBytes(Backup("Site.zva")), "old archive");
  EXPECT_FALSE(HasBackupDate());
  // The default is false, so this shows that success was stored although the step after it failed.
  EXPECT_TRUE(Site().ReadBoolSetting("site.host", "publish_succeeded", false)) << "the publication stands";
  EXPECT_TRUE(HeadlessAppServices().LogLines().filter("Backup after publication failed: ").size() == 1);
}

TEST_F(AfterPublishTest, AnEraseWritesTheArchiveWithoutFetchingTheServicesData) {
  ASSERT_TRUE(StartFtp()) << "the loopback server did not start";
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  // Turns on a service whose data a backup would fetch; without one, a count of zero would prove
  // nothing about the erase.
  Site().SetUseISBlog(true);
  int fetched = 0;
  // Counts the fetches and reports success, so the backup goes on without contacting a server.
  f->SetBackupServicesData([&](TZvSite&) {
    ++fetched;
    return true;
  });
  TickBackup("Site", false);
  const struct {
    const char* run;
    QPushButton* button;
    int fetches;
  } cases[] = {{"publish all", zvtest::Ctl<QPushButton>(*f, "sbtPublishAll"), 1},
               {"erase", zvtest::Ctl<QPushButton>(*f, "sbtEraseWebsite"), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.run);
    fetched = 0;
    // Removes the archive of the previous case, so the size check below can only be met by a file
    // that this run wrote.
    QFile::remove(Backup("Site.zva"));
    Site().SetModified(false);
    f->btnPublishEndClick();
    // Erasing asks for confirmation first. The Yes is queued for that case alone, so it is not
    // left over for another question.
    if (c.button == zvtest::Ctl<QPushButton>(*f, "sbtEraseWebsite")) HeadlessAppServices().QueueButton(mbYes);
    f->btnDirectPublishClick(c.button);
    EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->currentWidget(),
              zvtest::Ctl<QWidget>(*f, "cpnlPublishEnd"));
    EXPECT_FALSE(Title().contains(kBackupFailed)) << Title().toStdString();
    EXPECT_TRUE(QFileInfo(Backup("Site.zva")).size() > 0);
    EXPECT_EQ(fetched, c.fetches);
  }
}

// ---- what follows a publication ----

TEST_F(AfterPublishTest, TheServiceFolderCheckIsRequestedAndItsAnswerLogged) {
  ASSERT_TRUE(StartFtp()) << "the loopback server did not start";
  zvtest::NeedPeer("php");
  // Each request appends one character to asked.txt, so the size of the file is the number of
  // requests. The line end sent after "dirs ok" does not appear in the log text checked below.
  WriteFile("web/_iserv/common/chkdirs.php", "<?php file_put_contents(__DIR__ . '/asked.txt', 'x', FILE_APPEND); "
                                             "echo 'dirs ok';\n");
  zvtest::TPhpServer php;
  ASSERT_TRUE(php.Start(PathOf("web")));
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  // Points the site's address at the local PHP server, whose port is known only after it has
  // started.
  Site().SettingsArea("site.host")->WriteString("remote_site", QStringLiteral("127.0.0.1:%1").arg(php.Port()));
  const struct {
    const char* name;
    bool check;
    bool services;
    bool erase;
    int requests;
  } cases[] = {
      {"check on, services used", true, true, false, 1},
      {"check off", false, true, false, 0},
      {"no services", true, false, false, 0},
      {"erase", true, true, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets the count back to zero. A case without a request leaves no file, which reads as size 0.
    QFile::remove(PathOf("web/_iserv/common/asked.txt"));
    const qsizetype logged = HeadlessAppServices().LogLines().size();
    SettingsIni().WriteBool("General", "CheckIServData", c.check);
    // All four services are switched together, because one left on would keep GetUseIServices()
    // true in the "no services" case.
    Site().SetUseISForm2mail(c.services);
    Site().SetUseISBlog(c.services);
    Site().SetUseISPoll(c.services);
    Site().SetUseISMailingList(c.services);
    Site().SetModified(false);
    f->btnPublishEndClick();
    // The erase question; or, with the forms service off, No to switching it back on.
    if (c.erase) HeadlessAppServices().QueueButton(mbYes);
    else if (!c.services) HeadlessAppServices().QueueButton(mbNo);
    f->btnDirectPublishClick(c.erase ? zvtest::Ctl<QPushButton>(*f, "sbtEraseWebsite")
                                     : zvtest::Ctl<QPushButton>(*f, "sbtPublishAll"));
    // For "no services" this also shows that the No was respected and the forms service stayed
    // off.
    EXPECT_EQ(Site().GetUseIServices(), c.services);
    ASSERT_EQ(zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->currentWidget(),
              zvtest::Ctl<QWidget>(*f, "cpnlPublishEnd"));
    // isHidden() gives the box's own state, while isVisible() would also be false whenever its
    // window is not shown.
    EXPECT_TRUE(zvtest::Ctl<QGroupBox>(*f, "gbxErrorAdvices")->isHidden())
        << zvtest::Ctl<QLabel>(*f, "lblPublishEndDetails")->text().toStdString();
    EXPECT_EQ(ReadBytes(PathOf("web/_iserv/common/asked.txt")).size(), c.requests);
    // The log keeps the lines of earlier cases, so only those after the position taken at the
    // start of this case are searched.
    EXPECT_EQ(HeadlessAppServices().LogLines().mid(logged).contains("Check iserv dirs (dirs ok)"), c.requests == 1);
    EXPECT_EQ(Site().GetLastPublishedRealtimeStockStatus(), "");
  }
}

// The requests to the site's own scripts, against a web server that takes them and never
// answers, do not hold the window: its timers run, a progress window comes after a moment and
// its Stop ends the wait, the request left then unsent; left to run, the request ends with its
// time-out. Either way the publication stands and the log tells why no answer came.
TEST_F(AfterPublishTest, ASilentSiteLeavesTheWindowRunningAndTheLogSaysWhyNoAnswerCame) {
  FakeTool();
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  zvtest::StalledServer stalled;
  ASSERT_TRUE(stalled.Listening());
  // From here on the requests to the site's scripts go to the server that takes the connection and
  // stays silent.
  Site().SettingsArea("site.host")->WriteString("remote_site", stalled.HostPort());
  Site().SetUseISForm2mail(true);
  Site().SetUseISBlog(true);
  Site().SetUseISPoll(true);
  Site().SetUseISMailingList(true);
  // Together with UpdateCerts below, this payment makes a certificate request due as well, so
  // there is a second request for Stop to cancel.
  ASSERT_TRUE(Site().AddXmlPayment("<payment><name>STRIPE</name></payment>"));
  SettingsIni().WriteBool("General", "CheckIServData", true);
  SettingsIni().WriteInteger("Updates", "UpdateCerts", 1);
  const auto logSince = [](qsizetype from) {
    return HeadlessAppServices().LogLines().mid(from);
  };

  // Stopped: the wait ends, and the certificate request is not sent.
  Site().SetModified(false);
  qsizetype logged = HeadlessAppServices().LogLines().size();
  {
    // The watch has to exist before the click, which returns only when the publication and its
    // waits are over. With true it presses Stop itself; with false, further down, it only
    // observes.
    zvtest::WaitWatch watch(nullptr, true);
    f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "sbtPublishAll"));
    EXPECT_TRUE(watch.StopPressed());
    EXPECT_TRUE(watch.TimersRan()) << watch.Ticks() << " ticks in " << watch.Elapsed() << " ms, longest gap "
                                   << watch.LongestGap() << " ms";
  }
  EXPECT_TRUE(Title().startsWith(kCongratulations)) << Title().toStdString();
  EXPECT_TRUE(logSince(logged).contains("Check iserv dirs (stopped by the user)"))
      << logSince(logged).join('\n').toStdString();
  // Stop is pressed during the folder check, yet this request is logged with the same reason: one
  // Stop covers the requests still to come.
  EXPECT_TRUE(logSince(logged).contains("Update Stripe Certificate (stopped by the user)"));

  // Left to run (the folder check only): its time-out ends it, and the log says so.
  SettingsIni().WriteInteger("Updates", "UpdateCerts", 0);
  f->btnPublishEndClick();
  Site().SetModified(false);
  // Taken again, so that the "stopped by the user" lines of the first run are outside the part
  // searched below.
  logged = HeadlessAppServices().LogLines().size();
  {
    zvtest::WaitWatch watch(nullptr, false);
    f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "sbtPublishAll"));
    EXPECT_TRUE(watch.ProgressShown());
    EXPECT_TRUE(watch.TimersRan()) << watch.Ticks() << " ticks in " << watch.Elapsed() << " ms, longest gap "
                                   << watch.LongestGap() << " ms";
  }
  EXPECT_TRUE(Title().startsWith(kCongratulations)) << Title().toStdString();
  EXPECT_TRUE(logSince(logged).contains("Check iserv dirs (Read timed out.)"))
      << logSince(logged).join('\n').toStdString();
  // With the update turned off the request is not even mentioned, unlike in the stopped run, where
  // it was due and was logged as stopped.
  EXPECT_TRUE(logSince(logged).filter("Update Stripe Certificate").isEmpty());
}

TEST_F(AfterPublishTest, BeepsAndPowerOffOnlyWhenTickedAndSuccessful) {
  ASSERT_TRUE(StartFtp()) << "the loopback server did not start";
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  const QString password = zvtest::kHostPassword;
  const struct {
    const char* name;
    bool sound, shutdown, success;
    int sounds, powerOffs;
  } cases[] = {
      {"nothing ticked", false, false, true, 0, 0},
      {"both ticked", true, true, true, 1, 1},
      {"sound only", true, false, true, 1, 0},
      {"both ticked, failed", true, true, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so without this reset the beep of "both ticked" would be
    // counted again under "sound only".
    FSounds = FPowerOffs = 0;
    const qsizetype logged = HeadlessAppServices().LogLines().size();
    // Both boxes are set in every case, on or off, so no case depends on what the one before it
    // left ticked.
    zvtest::Ctl<QCheckBox>(*f, "chkPlaySoundAfterPublish")->setChecked(c.sound);
    // The transfer card's box is the same option.
    zvtest::Ctl<QCheckBox>(*f, "chkShutdownAfterPublish2")->setChecked(c.shutdown);
    EXPECT_EQ(zvtest::Ctl<QCheckBox>(*f, "chkShutdownAfterPublish")->isChecked(), c.shutdown);
    // The wrong password is encoded just like the right one, so it is the password itself and not
    // an unreadable setting that makes the run fail.
    Site().SettingsArea("site.host")->WriteString(
        "publish_chk_sum", EncodeFieldText(c.success ? password : "wrong:pass", CypherSettings().HostPasswordKey));
    Site().SetModified(false);
    f->btnPublishEndClick();
    f->btnPublishClick(zvtest::Ctl<QPushButton>(*f, "sbtPublishAll"));
    EXPECT_EQ(Title().startsWith(kCongratulations), c.success) << Title().toStdString();
    // A run that fails counts neither a beep nor a power-off, even with both boxes ticked.
    EXPECT_EQ(FSounds, c.sounds);
    EXPECT_EQ(FPowerOffs, c.powerOffs);
    EXPECT_EQ(HeadlessAppServices().LogLines().mid(logged).contains("Shutting down the computer after a successful publication"),
              c.powerOffs == 1);
  }
}

// ---- the options ----

TEST_F(PublishOptionsTest, TheTimerPublishesOnceAtItsHourAndUnticksTheBox) {
  FakeTool();
  OpenSite();
  TZvMainForm& w = Form();
  TZvMainFrameEnd* f = Frame();
  int hour = 13;
  // hour is captured by reference, so assigning to it later moves the clock the form sees, with no
  // real waiting.
  w.FCurrentHour = [&] { return hour; };
  // The list starts at hour 0, so index 14 is 14 o'clock. The check below reads with a default of
  // 23, so a 14 there was really stored.
  zvtest::Ctl<QComboBox>(*f, "cbxPublishHour")->setCurrentIndex(14);
  f->cbxPublishHourChange();
  EXPECT_EQ(SettingsIni().ReadInteger("General", "BackupHour", 23), 14);
  zvtest::Ctl<QCheckBox>(*f, "chkAutoPublish")->setChecked(true);
  EXPECT_TRUE(w.btnPublishTimer->isActive());
  EXPECT_TRUE(zvtest::Ctl<QComboBox>(*f, "cbxPublishHour")->isEnabled());
  for (QPushButton* b :
       {zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"), zvtest::Ctl<QPushButton>(*f, "sbtPublishAll"),
        zvtest::Ctl<QPushButton>(*f, "sbtEraseWebsite")})
    EXPECT_FALSE(b->isEnabled());

  // 13:59: the tick waits.
  w.btnPublishTimerTimer();
  // The tick was called by hand with the clock at 13: below the chosen 14, so it builds nothing
  // and leaves the box and the timer as they were.
  EXPECT_TRUE(FBuilds.isEmpty());
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(*f, "chkAutoPublish")->isChecked());
  EXPECT_TRUE(w.btnPublishTimer->isActive());

  // 14:30: the next tick publishes the changes, once.
  hour = 14;
  // The clock now reads 14, which meets the chosen hour.
  w.btnPublishTimerTimer();
  EXPECT_EQ(FBuilds, QStringList{"publish"});
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(*f, "chkAutoPublish")->isChecked());
  // Unticking the box stops the timer as well; left running, it could publish again at a later
  // tick within the same hour.
  EXPECT_FALSE(w.btnPublishTimer->isActive());
  EXPECT_FALSE(zvtest::Ctl<QComboBox>(*f, "cbxPublishHour")->isEnabled());
  EXPECT_TRUE(zvtest::Ctl<QPushButton>(*f, "sbtPublishAll")->isEnabled());
  EXPECT_TRUE(zvtest::Ctl<QPushButton>(*f, "sbtEraseWebsite")->isEnabled());
}

TEST_F(PublishOptionsTest, PublishChangesNeedsAPublishedSiteAndNoWaitingTimer) {
  FakeTool();
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  EXPECT_FALSE(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish")->isEnabled()) << "never published";
  EXPECT_TRUE(zvtest::Ctl<QPushButton>(*f, "sbtPublishAll")->isEnabled());
  // Until the site has been published, this is the default button. The role passes to
  // btnDirectPublish once that one becomes available.
  EXPECT_TRUE(zvtest::Ctl<QPushButton>(*f, "sbtPublishAll")->isDefault());
  // Changing another option must not enable the button along the way while the site still has no
  // publication date.
  zvtest::Ctl<QCheckBox>(*f, "chkBackupAfterPublish")->setChecked(true);
  EXPECT_FALSE(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish")->isEnabled()) << "whatever the other options say";

  Site().XMLData()->WriteDateTime("site.general.lastpublicationdate", QDateTime::currentDateTime());
  // The date was written straight into the site's data, which the frame does not watch, so the
  // buttons have to be updated explicitly.
  f->UpdatePublishButtons();
  EXPECT_TRUE(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish")->isEnabled());
  EXPECT_TRUE(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish")->isDefault());
  zvtest::Ctl<QCheckBox>(*f, "chkAutoPublish")->setChecked(true);
  EXPECT_FALSE(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish")->isEnabled());
  // Unticking the timer gives the button back without another call to UpdatePublishButtons, as the
  // box's own handler sees to it.
  zvtest::Ctl<QCheckBox>(*f, "chkAutoPublish")->setChecked(false);
  EXPECT_TRUE(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish")->isEnabled());
}

TEST_F(PublishOptionsTest, OptionsWriteTheSiteOnlyWhenTheUserChangesThem) {
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  // The baseline for the test: a true GetModified() below then comes from the box that was just
  // ticked.
  Site().SetModified(false);

  // The backup option: stored, the site modified, its panel enabled with it.
  EXPECT_FALSE(zvtest::Ctl<QWidget>(*f, "pnlAutoBackupOptions")->isEnabled());
  zvtest::Ctl<QCheckBox>(*f, "chkBackupAfterPublish")->setChecked(true);
  // Read with a default of false, so true proves that the tick reached the stored setting.
  EXPECT_TRUE(Site().ReadBoolSetting("site.host", "backup_after_publish", false));
  EXPECT_TRUE(Site().GetModified());
  EXPECT_TRUE(zvtest::Ctl<QWidget>(*f, "pnlAutoBackupOptions")->isEnabled());
  zvtest::Ctl<QCheckBox>(*f, "chkPlaySoundAfterPublish")->setChecked(true);
  EXPECT_TRUE(Site().GetPlaySoundAfterPublish());
  zvtest::Ctl<QCheckBox>(*f, "chkStopPublishOnWarnings")->setChecked(true);
  EXPECT_TRUE(Site().GetOptimStopPublishOnErrors());
  EXPECT_TRUE(zvtest::Ctl<QComboBox>(*f, "cbxMaxOptimAccepted")->isEnabled());

  // The location picker: cancelled changes nothing; a folder is stored with its slash.
  QString picked;
  // picked starts empty, which stands for a cancelled dialog; the lambda sees the folder assigned
  // to it later.
  f->SetBrowseFolder([&](const QString& caption, const QString&) {
    EXPECT_EQ(caption, "Choose a backup folder");
    return picked;
  });
  // Cleared again because the boxes ticked above had marked the site, which would hide what the
  // cancelled picker does.
  Site().SetModified(false);
  f->dvlChangeBackupPathClick();
  EXPECT_FALSE(Site().GetModified());
  picked = PathOf("backups");
  f->dvlChangeBackupPathClick();
  // A folder picked as ".../backups" is shown and stored as ".../backups/".
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblBackupPath")->text(), PathOf("backups") + "/");
  EXPECT_EQ(Site().GetZvaBackupFolder(), PathOf("backups") + "/");
  EXPECT_TRUE(Site().GetModified());

  // An activation refills the boxes from the site and writes nothing back.
  Site().SettingsArea("site.host")->WriteBool("backup_after_publish", false);
  // These values are the opposite of what was set through the boxes or is there by default, so the
  // controls can match them only by being refilled.
  Site().SettingsArea("site.general")->WriteBool("backup_publish_overwrite", false);
  Site().SetPlaySoundAfterPublish(false);
  // Clears the flag after the direct changes, so the last check of this block tells of the
  // activation alone.
  Site().SetModified(false);
  Form().GotoFrame(20, 0);
  f->FSkipOnActivate = false;
  Form().GotoFrame(50, 2);
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(*f, "chkBackupAfterPublish")->isChecked());
  EXPECT_FALSE(zvtest::Ctl<QWidget>(*f, "pnlAutoBackupOptions")->isEnabled());
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(*f, "rbtBackupAdded")->isChecked());
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(*f, "chkPlaySoundAfterPublish")->isChecked());
  // Not reset above, so it stays ticked: the activation takes each box from its own setting and
  // does not simply clear them.
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(*f, "chkStopPublishOnWarnings")->isChecked());
  EXPECT_FALSE(Site().GetModified());

  // The two shut-down boxes are one option, never stored.
  zvtest::Ctl<QCheckBox>(*f, "chkShutdownAfterPublish")->setChecked(true);
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(*f, "chkShutdownAfterPublish2")->isChecked());
  // Ticked through one box and unticked through the other, so the link is tested in both
  // directions.
  zvtest::Ctl<QCheckBox>(*f, "chkShutdownAfterPublish2")->setChecked(false);
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(*f, "chkShutdownAfterPublish")->isChecked());
  // The site stays unmodified because the shutdown choice lives only in the boxes and is not
  // written to it.
  EXPECT_FALSE(Site().GetModified());
}

} // namespace test_fzvMainFrameEndOptions
