#include "zvSiteSaveTestSupport.h"
#include "zvTestSupport.h"

namespace test_uzvSnapshots {

using zvtest::SaveSiteTest;

using zvtest::WriteBytes;

QByteArray ReadBytes(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST_F(SaveSiteTest, QuittingWithoutSavingPutsBackTheStateBeforeTheFirstChange) {
  QString dir;
  QString existing, added;
  {
    auto site = NewSite("snap");
    dir = site->DirRoot();
    ASSERT_TRUE(site->Save());
    existing = site->DirData() + "_locales/LCSiteMessages-en.txt";
    added = site->DirData() + "_locales/LCSiteMessages-de.txt";
    WriteBytes(existing, "hello=Hello\r\n");

    // Two changes of the same file: the state before the first one is kept.
    site->GCSnapshotFile(existing);
    WriteBytes(existing, "hello=Hi\r\n");
    site->GCSnapshotFile(existing);
    WriteBytes(existing, "hello=Hey\r\n");
    // A file that did not exist before its first change.
    site->GCSnapshotFile(added);
    WriteBytes(added, "hello=Hallo\r\n");
    site->GCSnapshotFile(added);

    const QString snaps = site->GCSnapshotDir();
    EXPECT_EQ(snaps, site->DirData() + "_temp/gc_snapfiles/");
    EXPECT_EQ(ReadBytes(snaps + "Data(--)_locales(--)LCSiteMessages-en.txt"), "hello=Hello\r\n");
    EXPECT_EQ(ReadBytes(snaps + "[todel]Data(--)_locales(--)LCSiteMessages-de.txt"), "file to delete");
    // The two entries and the stamp naming the site file they belong to.
    EXPECT_EQ(QDir(snaps).entryList(QDir::Files).size(), 3);
    // The program ends without saving.
  }
  // Opening the site again restores.
  TZvSite again(dir + "site14.xml", true);
  EXPECT_EQ(ReadBytes(existing), "hello=Hello\r\n");
  EXPECT_FALSE(QFileInfo::exists(added));
  EXPECT_FALSE(QFileInfo::exists(again.GCSnapshotDir()));
}

TEST_F(SaveSiteTest, SavingDiscardsTheSnapshots) {
  auto site = NewSite("snapsave");
  const QString file = site->DirData() + "watermark.png";
  WriteBytes(file, "old");
  site->GCSnapshotFile(file);
  WriteBytes(file, "new");
  ASSERT_TRUE(QFileInfo::exists(site->GCSnapshotDir()));
  ASSERT_TRUE(site->Save());
  EXPECT_FALSE(QFileInfo::exists(site->GCSnapshotDir()));
  // A later opening keeps the saved state.
  const QString name = site->SiteFileName();
  site.reset();
  TZvSite again(name, true);
  EXPECT_EQ(ReadBytes(file), "new");
}

TEST_F(SaveSiteTest, SaveOfTheDocumentOnlyKeepsTheSnapshots) {
  auto site = NewSite("snaponly");
  const QString file = site->DirData() + "a.txt";
  site->GCSnapshotFile(file);
  ASSERT_TRUE(site->Save(true));
  EXPECT_TRUE(QFileInfo::exists(site->GCSnapshotDir() + "[todel]Data(--)a.txt"));
}

TEST_F(SaveSiteTest, FilesOutsideTheSiteFolderAreNotKept) {
  auto site = NewSite("snapout");
  const QString outside = PathOf("elsewhere/x.txt");
  WriteBytes(outside, "x");
  site->GCSnapshotFile(outside);
  // A folder next to the site whose name starts like the site's.
  const QString sibling = site->DirRoot().chopped(1) + "2/x.txt";
  WriteBytes(sibling, "y");
  site->GCSnapshotFile(sibling);
  // The same folder in another letter case is another folder here.
  site->GCSnapshotFile(site->DirRoot().toUpper() + "Data/x.txt");
  EXPECT_FALSE(QFileInfo::exists(site->GCSnapshotDir()) &&
               !QDir(site->GCSnapshotDir()).entryList(QDir::Files).isEmpty());
}

TEST_F(SaveSiteTest, RestoreNeverWritesOutsideTheSiteFolder) {
  auto site = NewSite("snapevil");
  const QString dir = site->DirRoot();
  const QString snaps = site->GCSnapshotDir();
  WriteBytes(snaps + "..(--)evil.txt", "evil");
  WriteBytes(snaps + "[todel]..(--)victim.txt", "file to delete");
  WriteBytes(PathOf("sites/victim.txt"), "keep me");
  WriteBytes(snaps + "Data(--)_sub(--)good.txt", "good");
  site.reset();
  TZvSite again(dir + "site14.xml", true);
  EXPECT_FALSE(QFileInfo::exists(PathOf("sites/evil.txt")));
  EXPECT_EQ(ReadBytes(PathOf("sites/victim.txt")), "keep me");
  // A kept file whose folder went away comes back with its folder.
  EXPECT_EQ(ReadBytes(dir + "Data/_sub/good.txt"), "good");
  EXPECT_FALSE(QFileInfo::exists(snaps));
}

TEST_F(SaveSiteTest, RestoreNeverFollowsLinks) {
  auto site = NewSite("snaplink");
  const QString dir = site->DirRoot();
  const QString snaps = site->GCSnapshotDir();
  WriteBytes(PathOf("outside/secret.txt"), "secret");
  WriteBytes(PathOf("outside/victim.txt"), "victim");
  QDir().mkpath(snaps);
  // An entry that is a link brings no outside file in.
  ASSERT_TRUE(QFile::link(PathOf("outside/secret.txt"), snaps + "Data(--)copied.txt"));
  // A kept file whose place holds a link replaces the link, not the file it points to.
  WriteBytes(snaps + "Data(--)victim.txt", "restored");
  ASSERT_TRUE(QFile::link(PathOf("outside/victim.txt"), dir + "Data/victim.txt"));
  // Nothing is written below a linked folder.
  ASSERT_TRUE(QFile::link(PathOf("outside"), dir + "Data/linked"));
  WriteBytes(snaps + "Data(--)linked(--)secret.txt", "overwritten");
  site.reset();
  TZvSite again(dir + "site14.xml", true);
  EXPECT_FALSE(QFileInfo::exists(dir + "Data/copied.txt"));
  EXPECT_EQ(ReadBytes(dir + "Data/victim.txt"), "restored");
  EXPECT_FALSE(QFileInfo(dir + "Data/victim.txt").isSymLink());
  EXPECT_EQ(ReadBytes(PathOf("outside/victim.txt")), "victim");
  EXPECT_EQ(ReadBytes(PathOf("outside/secret.txt")), "secret");
  EXPECT_FALSE(QFileInfo::exists(snaps));
}

TEST_F(SaveSiteTest, SnapshotsOlderThanTheSavedSiteAreDiscarded) {
  // The program stopped after writing the site file and before discarding the snapshots.
  auto site = NewSite("snapstale");
  ASSERT_TRUE(site->Save());
  const QString file = site->DirData() + "_locales/LCSiteMessages-en.txt";
  WriteBytes(file, "old");
  site->GCSnapshotFile(file);
  WriteBytes(file, "new");
  const QString snaps = site->GCSnapshotDir();
  QDir().rename(snaps, snaps.chopped(1) + "-kept");
  site->SetModified(true);
  ASSERT_TRUE(site->Save());
  QDir().rename(snaps.chopped(1) + "-kept", snaps);
  const QString name = site->SiteFileName();
  site.reset();
  { TZvSite again(name, true); }
  EXPECT_EQ(ReadBytes(file), "new") << "the saved site goes with the new file";
  // Not saved after the change: the former state comes back.
  {
    TZvSite again(name, true);
    again.GCSnapshotFile(file);
  }
  WriteBytes(file, "newer");
  { TZvSite again(name, true); }
  EXPECT_EQ(ReadBytes(file), "new");
}

TEST_F(SaveSiteTest, AFileThatCannotBePutBackEndsTheOpening) {
  auto site = NewSite("snapfail");
  const QString dir = site->DirRoot();
  // The target is a folder now: the kept file cannot replace it.
  WriteBytes(site->GCSnapshotDir() + "Data(--)_blocked(--)f.txt", "kept");
  QDir().mkpath(dir + "Data/_blocked/f.txt/inner");
  site.reset();
  // Folders are never replaced by a kept file; the entry is dropped and the site opens.
  TZvSite again(dir + "site14.xml", true);
  EXPECT_TRUE(QFileInfo(dir + "Data/_blocked/f.txt/inner").isDir());
  // A target below a plain file cannot be written: the opening fails with the file named.
  again.GCClearSnapshots();
  WriteBytes(again.GCSnapshotDir() + "Data(--)plain(--)f.txt", "kept");
  WriteBytes(dir + "Data/plain", "a file, not a folder");
  try {
    again.GCRestoreSnapshots();
    ADD_FAILURE() << "no error";
  } catch (const EDVFileError& e) {
    EXPECT_TRUE(e.Message().contains("f.txt")) << e.Message().toStdString();
  }
}

} // namespace test_uzvSnapshots
