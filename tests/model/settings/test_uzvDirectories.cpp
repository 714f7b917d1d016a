/*
 * Checks which folders, settings files and colour mode a start-up settles on. Start hands a set of
 * raw folders to SetZvFolders, runs InitDirectories on them, and the tests read the outcome
 * through getters such as DataDir and SitesDir. Zarvo.portable and Zarvo.ini steer that outcome,
 * so they have to be written before Start. Calling Start again within a test plays a second
 * start-up over the files the first one left. The folders and the dark mode probe are shared by
 * the whole process, so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include "sDVIniFile.h"
#include "uzvDirectories.h"
#include "zvSiteTestSupport.h"

namespace test_uzvDirectories {

namespace {

// Start-up folder rules over a temporary tree: "app/" holds the program, "program/" the
// program data, "user/" the per-user data and "docs/Zarvo Sites/" the default sites folder.
class DirectoriesTest : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    FSaved = ZvFolders();
    // The probe reads the member at each call, so a test can change the system's answer at any
    // time after this.
    SetSystemDarkModeProbe([this] { return FSystemDark; });
  }
  void TearDown() override {
    // The probe holds a pointer to this fixture and has to go before the fixture does.
    SetSystemDarkModeProbe(nullptr);
    SetZvFolders(FSaved);
    SiteTest::TearDown();
  }
  // Folders as start-up finds them, before InitDirectories applies its rules.
  void Start(const QString& app, bool withTemplates = true) {
    TZvFolders f;
    f.AppDir = PathOf(app);
    f.ProgramDataDir = PathOf(QStringLiteral("program"));
    f.DataDir = PathOf(QStringLiteral("user"));
    f.SitesDir = PathOf(QStringLiteral("docs/Zarvo Sites"));
    QDir().mkpath(f.AppDir);
    // The templates folder decides whether the program data folder is accepted, so it is removed
    // as well as created here; a former Start may have left one.
    if (withTemplates)
      QDir().mkpath(f.ProgramDataDir + QStringLiteral("/templates"));
    else
      QDir(f.ProgramDataDir + QStringLiteral("/templates")).removeRecursively();
    // InitDirectories works on the folders set here, so this order is fixed.
    SetZvFolders(f);
    InitDirectories();
  }
  // Puts exactly the given number of bytes below the temporary folder, the last 10 of them in a
  // sub-folder, so that nested files count too. Needs at least 10 bytes.
  void FillTemp(qint64 bytes) {
    QDir().mkpath(PathOf(QStringLiteral("user/temp/sub")));
    WriteFile(QStringLiteral("user/temp/a.bin"), QByteArray(bytes - 10, 'a'));
    WriteFile(QStringLiteral("user/temp/sub/b.bin"), QByteArray(10, 'b'));
  }
  TZvFolders FSaved;
  // What the probe reports as the system's dark mode.
  bool FSystemDark = false;
};

// Without a Zarvo.portable file beside the program, the folders given to Start are kept, each
// coming back with a trailing separator.
TEST_F(DirectoriesTest, InstalledRunKeepsProgramAndUserDataApart) {
  Start(QStringLiteral("app"));
  EXPECT_FALSE(IsPortable());
  EXPECT_FALSE(IsWine());
  EXPECT_EQ(ProgramDataDir(), PathOf("program/"));
  EXPECT_EQ(DataDir(), PathOf("user/"));
  EXPECT_EQ(SettingsIni().FileName(), PathOf("user/Zarvo.ini"));
  EXPECT_EQ(SitesDir(), PathOf("docs/Zarvo Sites/"));
  // Start made neither the sites folder nor the temporary one; both exist once the start-up rules
  // have run.
  EXPECT_TRUE(QFileInfo(SitesDir()).isDir());
  EXPECT_TRUE(QFileInfo(TempDir()).isDir());
  EXPECT_EQ(UIDir(), PathOf("program/ui/"));
  EXPECT_EQ(IServDir(), PathOf("program/templates/iserv/"));
  EXPECT_EQ(IconsDir(), PathOf("program/templates/icons/"));
  EXPECT_EQ(WaitCursorsDir(), PathOf("program/templates/waitcursors/"));
  EXPECT_EQ(SearchDir(), PathOf("program/templates/scripts/search/"));
  // Template folders are only named.
  EXPECT_FALSE(QFileInfo::exists(IconsDir()));
}

// Only the program data falls back to the program's own folder; the user's data stays where it
// was.
TEST_F(DirectoriesTest, ProgramDataWithoutTemplatesIsTheProgramFolder) {
  Start(QStringLiteral("app"), false);
  EXPECT_EQ(ProgramDataDir(), PathOf("app/"));
  EXPECT_EQ(DataDir(), PathOf("user/"));
}

// The sites folder is found from the program's place: from E/App/Zarvo14 it goes up past App to E
// and takes Data there, creating it if needed.
TEST_F(DirectoriesTest, PortableInstallationKeepsEverythingBesideTheProgram) {
  WriteFile(QStringLiteral("E/App/Zarvo14/Zarvo.portable"), "");
  Start(QStringLiteral("E/App/Zarvo14"));
  EXPECT_TRUE(IsPortable());
  EXPECT_EQ(DataDir(), PathOf("E/App/Zarvo14/"));
  EXPECT_EQ(ProgramDataDir(), PathOf("E/App/Zarvo14/"));
  EXPECT_EQ(SettingsIni().FileName(), PathOf("E/App/Zarvo14/Zarvo.ini"));
  EXPECT_EQ(SitesDir(), PathOf("E/Data/"));
  EXPECT_TRUE(QFileInfo(PathOf("E/Data")).isDir());
}

// Outside an App folder the SitesDir of the Zarvo.ini beside the program counts. The folder "mine"
// is not created beforehand, yet it is not replaced by the documents folder as a vanished one is
// in an installed run.
TEST_F(DirectoriesTest, PortableElsewhereKeepsTheConfiguredSitesFolder) {
  WriteFile(QStringLiteral("stick/zarvo/Zarvo.portable"), "");
  WriteFile(QStringLiteral("stick/zarvo/Zarvo.ini"),
            "[General]\r\nSitesDir=" + PathOf("mine").toUtf8() + "\r\n");
  Start(QStringLiteral("stick/zarvo"));
  EXPECT_EQ(SitesDir(), PathOf("mine/"));
}

TEST_F(DirectoriesTest, ConfiguredSitesFolderIsUsedWhenItExists) {
  QDir().mkpath(PathOf("elsewhere"));
  WriteFile(QStringLiteral("user/Zarvo.ini"), "[General]\r\nSitesDir=" + PathOf("elsewhere").toUtf8() + "\r\n");
  Start(QStringLiteral("app"));
  EXPECT_EQ(SitesDir(), PathOf("elsewhere/"));
  // A configured folder that vanished falls back to the documents folder.
  WriteFile(QStringLiteral("user/Zarvo.ini"), "[General]\r\nSitesDir=" + PathOf("gone").toUtf8() + "\r\n");
  // The new setting is only seen because this second start-up reads Zarvo.ini from disk again.
  Start(QStringLiteral("app"));
  EXPECT_EQ(SitesDir(), PathOf("docs/Zarvo Sites/"));
  // A vanished sites folder is no reason to refuse the start.
  EXPECT_FALSE(StartupBlocked());
}

// The limit itself is still allowed: a total of exactly ZvTempWipeThreshold keeps both files, one
// byte more removes them.
TEST_F(DirectoriesTest, TemporaryFolderIsEmptiedOnlyAboveTenMebibytes) {
  FillTemp(ZvTempWipeThreshold);
  Start(QStringLiteral("app"));
  EXPECT_TRUE(QFileInfo::exists(PathOf("user/temp/a.bin")));
  EXPECT_TRUE(QFileInfo::exists(PathOf("user/temp/sub/b.bin")));

  FillTemp(ZvTempWipeThreshold + 1);
  // A site held open by a running instance (this one) keeps its lock; a dead one's goes.
  TZvSiteLock lock(PathOf("sites/a/site14.xml"));
  // The lock has to be held before Start runs, since the clean-up tells live locks from dead ones
  // at that moment.
  ASSERT_TRUE(lock.TryLock());
  WriteFile(QStringLiteral("user/temp/zarvo-site-0123.lock"), "999999999\nzarvo\nhost\n");
  Start(QStringLiteral("app"));
  EXPECT_FALSE(QFileInfo::exists(PathOf("user/temp/a.bin")));
  EXPECT_FALSE(QFileInfo::exists(PathOf("user/temp/sub")));
  EXPECT_FALSE(QFileInfo::exists(PathOf("user/temp/zarvo-site-0123.lock")));
  EXPECT_TRUE(QFileInfo::exists(lock.LockFileName()));
  // Emptying must leave a usable temporary folder behind.
  EXPECT_TRUE(QFileInfo(TempDir()).isDir());
}

// The first start-up copies the file from the program data to the user's data. The second finds
// the user's file with other content and must not overwrite it.
TEST_F(DirectoriesTest, NeutralLinksFileIsCopiedOnlyWhenMissing) {
  WriteFile(QStringLiteral("program/dovran14.ini"), "[General]\r\nlocal=1\r\n");
  Start(QStringLiteral("app"));
  EXPECT_EQ(ReadFile(PathOf("user/dovran14.ini")), "[General]\r\nlocal=1\r\n");
  WriteFile(QStringLiteral("user/dovran14.ini"), "[General]\r\nHelp=https://www.zarvo.com/h\r\n");
  Start(QStringLiteral("app"));
  EXPECT_EQ(ReadFile(PathOf("user/dovran14.ini")), "[General]\r\nHelp=https://www.zarvo.com/h\r\n");
}

TEST_F(DirectoriesTest, ShippedLinksFileNamesNoOutsideAddress) {
  const QByteArray text = zvtest::ReadBytes(zvtest::DataDir() + "/dovran14.ini");
  // An empty read would let the check for "http" below pass without having looked at anything.
  ASSERT_FALSE(text.isEmpty());
  EXPECT_TRUE(text.contains("local=1"));
  EXPECT_FALSE(text.contains("http"));
}

// The user's file replaces the shipped one as a whole: sections of the two are not merged, so
// "Shipped" is gone after the reload.
TEST_F(DirectoriesTest, HostsPresetsPreferTheUsersNewerCopy) {
  WriteFile(QStringLiteral("program/hosts14.ini"), "[Shipped]\r\nName=a\r\n");
  Start(QStringLiteral("app"));
  EXPECT_TRUE(HostsIni().SectionExists("Shipped"));
  WriteFile(QStringLiteral("user/hosts14.ini"), "[Downloaded]\r\nName=b\r\n");
  // The user's copy was written after Start, so the presets already loaded have to be read again.
  ReloadHostsIni();
  EXPECT_TRUE(HostsIni().SectionExists("Downloaded"));
  EXPECT_FALSE(HostsIni().SectionExists("Shipped"));
}

// Letter case matters: "Dark" on a dark system gives light, so it is taken neither as "dark" nor
// as "auto".
TEST_F(DirectoriesTest, ColourSchemeFollowsOnlyTheExactWords) {
  Start(QStringLiteral("app"));
  struct Case {
    const char* scheme;
    bool systemDark;
    bool dark;
  } cases[] = {
      {"dark", false, true}, {"Dark", true, false}, {"light", true, false},
      {"auto", true, true},  {"auto", false, false}, {"", true, false},
  };
  for (const Case& c : cases) {
    FSystemDark = c.systemDark;
    // Written straight into the settings, without SetAppColorScheme, so that only
    // IsDarkColorScheme's reading of the word is tested.
    SettingsIni().WriteString("General", "AppColorScheme", c.scheme);
    EXPECT_EQ(IsDarkColorScheme(), c.dark) << c.scheme << " " << c.systemDark;
  }
  FSystemDark = false;
  // SetAppColorScheme returns whether the mode in effect changed: going from light to dark is
  // true, setting dark again is false.
  SetAppColorScheme("light");
  EXPECT_FALSE(IsDarkMode());
  EXPECT_TRUE(SetAppColorScheme("dark"));
  EXPECT_TRUE(IsDarkMode());
  EXPECT_FALSE(SetAppColorScheme("dark"));
  // The system's change counts only under "auto".
  FSystemDark = false;
  EXPECT_FALSE(UpdateDarkModeFromSystem());
  EXPECT_TRUE(IsDarkMode());
  // The mode is still dark from the fixed scheme while the system is light, so the switch to
  // "auto" is itself a change.
  EXPECT_TRUE(SetAppColorScheme("auto"));
  FSystemDark = true;
  EXPECT_TRUE(UpdateDarkModeFromSystem());
  EXPECT_TRUE(IsDarkMode());
  // The system's dark mode was already taken over by the call before, so nothing is left to
  // report.
  EXPECT_FALSE(UpdateDarkModeFromSystem());
}

TEST_F(DirectoriesTest, TemporaryFileNamesAreNewEmptyFiles) {
  Start(QStringLiteral("app"));
  const QString a = MakeTempFileName("zvpreview");
  const QString b = MakeTempFileName("zvpreview");
  ASSERT_FALSE(a.isEmpty());
  EXPECT_NE(a, b);
  // Only the first three characters of the prefix go into the name: "zvpreview" becomes "zvp".
  EXPECT_TRUE(a.startsWith(TempDir() + "zvp"));
  EXPECT_EQ(QFileInfo(a).size(), 0);
}

TEST_F(DirectoriesTest, BlockedMessageNamesTheHelpPageAndEndsTheProgramByDefault) {
  Start(QStringLiteral("app"));
  ShowStartupBlockedMessage();
  // Exactly one message also shows that Start raised none. The assertion stops the test before
  // first() would be called on an empty list.
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  const QString text = HeadlessAppServices().Messages().first();
  EXPECT_TRUE(text.startsWith("<b>Zarvo has detected"));
  EXPECT_TRUE(text.contains("<a:https://www.zarvo.com/"));
  EXPECT_TRUE(StartupBlocked());
}

} // namespace

} // namespace test_uzvDirectories
