#include <gtest/gtest.h>

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>

#include "fzvMainForm.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "zvTestSupport.h"

namespace test_SiteLocks {

namespace {

// The program on an empty home: it makes and opens the default site, holds its lock, lets a
// second instance run on the site's launch token and refuses a wrong token.
class SiteLockProgramTest : public zvtest::TempDirTest {
protected:
  void SetUp() override {
    FSaved = ZvFolders();
    for (const char* dir : {"data/Zarvo/Zarvo", "config", "cache", "tmp"}) QDir().mkpath(PathOf(dir));
    WriteFile("data/Zarvo/Zarvo/Zarvo.ini",
              QStringLiteral("[General]\r\nInternetCheckHost=127.0.0.1:%1\r\nLanguage=en\r\ndebugmode=1\r\n")
                  .arg(zvtest::FreePort()).toUtf8());
    // The lock files live in the program's temporary folder below its data folder.
    TZvFolders f = FSaved;
    f.DataDir = PathOf("data/Zarvo/Zarvo");
    SetZvFolders(f);
  }
  void TearDown() override {
    for (QProcess* p : FProcesses) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished();
      }
      delete p;
    }
    SetZvFolders(FSaved);
  }
  QProcessEnvironment Env() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", Path());
    env.insert("XDG_DATA_HOME", PathOf("data"));
    env.insert("XDG_CONFIG_HOME", PathOf("config"));
    env.insert("XDG_CACHE_HOME", PathOf("cache"));
    env.insert("TMPDIR", PathOf("tmp"));
    env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    env.remove("ZV_USER_DIR");
    env.remove("ZV_SITES_DIR");
    env.remove("ZV_DATA_DIR");
    return env;
  }
  QString LogText() const { return QString::fromUtf8(ReadFile("data/Zarvo/Zarvo/Zarvo.log")); }
  QProcess* Start(const QStringList& args) {
    auto* p = new QProcess;
    FProcesses.push_back(p);
    p->setProcessEnvironment(Env());
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start(ZV_ZARVO_EXE, args);
    EXPECT_TRUE(p->waitForStarted());
    return p;
  }
  // Waits for the log line " Run" of a start; false when the process ended first.
  bool WaitRunning(QProcess* p) {
    zvtest::WaitFor([&] { return LogText().contains(" Run") || p->state() == QProcess::NotRunning; }, 90000);
    return p->state() == QProcess::Running && LogText().contains(" Run");
  }
  QString FindSiteFile() const {
    QDirIterator it(Path(), {"site14.xml"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString f = it.next();
      if (f.contains("/defaultV14/")) return f;
    }
    return {};
  }
  TZvFolders FSaved;
  std::vector<QProcess*> FProcesses;
};

TEST_F(SiteLockProgramTest, DefaultSiteLockAndLaunchTokens) {
  QProcess* first = Start({});
  ASSERT_TRUE(WaitRunning(first)) << LogText().toStdString();
  // The default site was made and opened, and the window went to the File step.
  const QString site = FindSiteFile();
  ASSERT_FALSE(site.isEmpty());
  EXPECT_TRUE(site.endsWith("/Zarvo Sites/defaultV14/site14.xml")) << site.toStdString();
  EXPECT_TRUE(LogText().contains("Create Publish Step"));
  EXPECT_TRUE(LogText().contains("GotoFrame(20)"));
  EXPECT_TRUE(TZvMainForm::IsSiteLocked(site));

  // A second instance with the site's launch token runs beside the first.
  WriteFile("data/Zarvo/Zarvo/Zarvo.log", "");
  QProcess* second = Start(TZvMainForm::BuildParamList(site));
  EXPECT_TRUE(WaitRunning(second)) << LogText().toStdString();
  EXPECT_FALSE(LogText().contains("Raise requested by another start"));
  second->kill();
  second->waitForFinished();

  // A wrong token: the first window is raised and the start ends.
  WriteFile("data/Zarvo/Zarvo/Zarvo.log", "");
  QProcess* third = Start({site, QString(32, '0')});
  ASSERT_TRUE(third->waitForFinished(60000));
  EXPECT_EQ(third->exitCode(), 0);
  EXPECT_TRUE(zvtest::WaitFor([&] { return LogText().contains("Raise requested by another start"); }))
      << LogText().toStdString();
  EXPECT_TRUE(TZvMainForm::IsSiteLocked(site));

  // The lock of a killed instance does not outlive it.
  first->kill();
  first->waitForFinished();
  EXPECT_FALSE(TZvMainForm::IsSiteLocked(site));
  TZvSiteLock lock(site);
  EXPECT_TRUE(lock.TryLock());
  lock.Unlock();
}

} // namespace

} // namespace test_SiteLocks
