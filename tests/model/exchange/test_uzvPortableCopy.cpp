/*
 * Checks how a program and its sites are copied to and from a portable folder: where each file
 * goes, when a file counts as newer, how a local site is replaced and what is changed in the
 * copied program. The path rules are tested with plain strings, the rest with small files in the
 * temporary folder of the test. File times are set by hand, so no test has to wait. The copy
 * functions return an error text that is empty on success, and cancelling is reported through a
 * separate flag.
 */
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "sDVIniFile.h"
#include "uzvPortableCopy.h"
#include "zvTestSupport.h"

namespace test_uzvPortableCopy {

namespace {

class PortableCopyTest : public zvtest::TempDirTest {
protected:
  // Opening for append keeps the content and creates a missing file. The file has to be open
  // because setFileTime works on the open handle.
  void Touch(const QString& name, qint64 secsAgo) {
    QFile f(PathOf(name));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.setFileTime(QDateTime::currentDateTime().addSecs(-secsAgo), QFileDevice::FileModificationTime);
  }
};

TEST_F(PortableCopyTest, FolderNamesAndTargets) {
  // The folder name is added unless the path already ends with it. Case is ignored in that
  // comparison, but the spelling found is kept, and the result always ends with a slash here.
  EXPECT_EQ(PortableFolderOf("/media/usb"), "/media/usb/PortableZarvo14/");
  EXPECT_EQ(PortableFolderOf("/media/usb/PortableZarvo14"), "/media/usb/PortableZarvo14/");
  EXPECT_EQ(PortableFolderOf("/media/usb/portablezarvo14/"), "/media/usb/portablezarvo14/");
  const struct {
    const char* file;
    const char* target;
  } cases[] = {
      {"/opt/zarvo/templates/a.css", "/u/P/App/Zarvo14/templates/a.css"},
      {"/home/me/.local/zarvo/Zarvo.ini", "/u/P/App/Zarvo14/Zarvo.ini"},
      {"/home/me/Sites/shop/site14.xml", "/u/P/Data/shop/site14.xml"},
      {"/work/mine/blog/site14.xml", "/u/P/Data/blog/site14.xml"},
      {"/elsewhere/x/site14.xml", ""},
  };
  // A file is matched against the program, settings and two site folders, and the rest of its path
  // is kept: /work/mine/blog/site14.xml loses /work/mine/ and lands in /u/P/Data/. A file below
  // none of them gets an empty target.
  for (const auto& c : cases)
    EXPECT_EQ(PortableSendTarget(c.file, "/opt/zarvo/", "/home/me/.local/zarvo/", "/home/me/Sites/", "/work/mine/",
                                 "/u/P/"),
              QString::fromLatin1(c.target))
        << c.file;
  EXPECT_TRUE(PortableSkipsProgramFile("/opt/zarvo/Portable/launcher"));
  EXPECT_TRUE(PortableSkipsProgramFile("/opt/zarvo/unins000.exe"));
  EXPECT_FALSE(PortableSkipsProgramFile("/opt/zarvo/zarvo"));
  // Neither path has been created, so the check has to cope with targets that do not exist yet.
  EXPECT_TRUE(SameDevice(PathOf("a"), PathOf("b/c")));
}

TEST_F(PortableCopyTest, OnlyNewerFilesAreCopiedWithATwoSecondTolerance) {
  WriteFile("src.txt", "new");
  const struct {
    qint64 destAgo;  // seconds the destination is older than the source; -1: no destination
    bool copied;
  } cases[] = {{-1, true}, {1, false}, {2, false}, {60, true}};
  for (const auto& c : cases) {
    QFile::remove(PathOf("dst/d.txt"));
    Touch("src.txt", 0);
    if (c.destAgo >= 0) {
      WriteFile("dst/d.txt", "old");
      QFile f(PathOf("dst/d.txt"));
      f.open(QIODevice::Append);
      // Counted back from the time the source file really has, not from the clock, so the
      // difference is exactly destAgo.
      f.setFileTime(QFileInfo(PathOf("src.txt")).lastModified().addSecs(-c.destAgo), QFileDevice::FileModificationTime);
    }
    bool copied = false;
    EXPECT_EQ(CopyIfNewerTolerant(PathOf("src.txt"), PathOf("dst/d.txt"), &copied), QString());
    EXPECT_EQ(copied, c.copied) << c.destAgo;
    EXPECT_EQ(ReadFile("dst/d.txt"), c.copied ? "new" : "old");
  }
  // A second copy finds nothing to do, also when the time was kept to the second only.
  bool copied = true;
  CopyIfNewerTolerant(PathOf("src.txt"), PathOf("dst/d.txt"), &copied);
  EXPECT_FALSE(copied);
}

TEST_F(PortableCopyTest, ALocalSiteIsReplacedOnlyByACompleteCopy) {
  WriteFile("usb/Data/shop/site14.xml", "portable");
  WriteFile("usb/Data/shop/Data/a.txt", "a");
  WriteFile("local/shop/site14.xml", "local");
  WriteFile("local/shop/Data/mine.txt", "mine");
  // Cancelled after the first file: the local site stays as it was.
  int n = 0;
  bool cancelled = false;
  // The callback returns whether to go on: the first call gives 1 < 2 and continues, the second
  // gives 2 < 2 and stops. Cancelling is not an error, so the text stays empty.
  EXPECT_EQ(ReplaceSiteFromPortable(PathOf("usb/Data/shop"), PathOf("local/shop"), [&](const QString&) { return ++n < 2; },
                                    &cancelled),
            QString());
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(ReadFile("local/shop/site14.xml"), "local");
  EXPECT_EQ(ReadFile("local/shop/Data/mine.txt"), "mine");
  // No half-made copy may remain beside the site.
  EXPECT_EQ(QDir(PathOf("local")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"shop"});
  // Completed: the portable site replaces it whole.
  EXPECT_EQ(ReplaceSiteFromPortable(PathOf("usb/Data/shop"), PathOf("local/shop"), {}, &cancelled), QString());
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(ReadFile("local/shop/site14.xml"), "portable");
  EXPECT_FALSE(QFileInfo::exists(PathOf("local/shop/Data/mine.txt")));
  EXPECT_EQ(QDir(PathOf("local")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"shop"});
}

TEST_F(PortableCopyTest, TheCopiedProgramIsMarkedAndForgetsItsRecentSites) {
  WriteFile("g/Zarvo.ini", "[General]\r\nMRU=/a/site14.xml\r\nLastSiteOpened=/a/site14.xml\r\nLanguage=fr\r\n");
  ASSERT_TRUE(FinishPortableProgram(PathOf("g")));
  EXPECT_TRUE(QFileInfo::exists(PathOf("g/Zarvo.portable")));
  TDVIniFile ini(PathOf("g/Zarvo.ini"));
  // The fallback "x" tells an emptied entry from one that cannot be found.
  EXPECT_EQ(ini.ReadString("General", "MRU", "x"), "");
  EXPECT_EQ(ini.ReadString("General", "LastSiteOpened", "x"), "");
  EXPECT_EQ(ini.ReadString("General", "Language", ""), "fr");
}

}  // namespace

} // namespace test_uzvPortableCopy
