/*
 * Runs the file helpers on real files in a temporary folder of each test's own, then reads the
 * disk back: names, bytes, times, modes and inode numbers. Only the byte-size formatting needs no
 * folder. A typical test builds a small tree with WriteFile, calls a helper and compares the
 * result with Names or ReadFile. Steps within a test build on the files left by earlier steps, so
 * their order matters. The journal tests keep a TDVWriteJournal in an inner block and make their
 * final checks after its destructor has run.
 */
#include "sDVFiles.h"
#include "sDVWriteJournal.h"

#include "uzvAppServices.h"
#include "zvTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <unistd.h>

namespace test_sDVFiles {

namespace {

// The inherited TearDown reads php-errors.log in the same temporary folder and fails when it holds
// bytes, so a test must not use that name for a file of its own.
class Files : public zvtest::TempDirTest {
protected:
  // NameChecksAndCleaning counts the messages the services have collected, which holds only when
  // each test starts with none.
  void SetUp() override { HeadlessAppServices().Reset(); }
  // Adds the trailing slash that PathOf leaves out, for passing a folder in its slash-ended form.
  QString Dir(const QString& name) const { return PathOf(name) + '/'; }
  // ReadWrite opens the file without truncating it, so only its time changes. A failed ASSERT here
  // returns from Touch alone; the calling test goes on.
  void Touch(const QString& name, const QDateTime& time) const {
    QFile f(PathOf(name));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
  }
  // Hidden entries are listed too, so a leftover temporary with a dot name would show up. The
  // names come sorted, which lets tests compare them with a literal list.
  QStringList Names(const QString& folder) const {
    return QDir(PathOf(folder))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  }
};

const QDateTime kOld(QDate(2020, 1, 1), QTime(12, 0));
// The 250 milliseconds make a time that was cut to whole seconds compare unequal.
const QDateTime kNew(QDate(2024, 6, 1), QTime(8, 30, 15, 250));

} // namespace

TEST_F(Files, NameChecksAndCleaning) {
  // nonBlank is the argument that refuses blank names: two spaces pass without it and fail with
  // it. The names "." and ".." are refused even without it, while "..a" passes, so dots at the
  // start alone do no harm.
  struct Valid {
    const char* name;
    bool nonBlank, valid;
  } valid[] = {{"page.html", true, true}, {"a:b", false, false}, {"a/b", false, false},
               {"a\\b", false, false},    {"a|b", false, false}, {"what?", false, false},
               {"  ", false, true},       {"  ", true, false},   {"", true, false},
               {"..", false, false},      {".", false, false},   {"..a", true, true}};
  for (const auto& v : valid)
    EXPECT_EQ(IsValidFileName(v.name, v.nonBlank), v.valid) << v.name;

  // A forbidden character is dropped and a space becomes the third argument: "a:b c" loses its
  // colon and turns into "ab_c". The second argument is the message to show, and an empty one
  // shows none.
  EXPECT_EQ(CleanFileName("a:b c", "", "_"), "ab_c");
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty());
  // Replacing a space is not worth a message; only dropped characters bring one up.
  EXPECT_EQ(CleanFileName("my site", "Bad characters removed", "-"), "my-site");
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty());
  // Three characters are dropped, yet a single message is expected for the whole name.
  EXPECT_EQ(CleanFileName("a<b>*", "Bad characters removed", ""), "ab");
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 1);
  // Names that would leave their folder are refused.
  EXPECT_EQ(CleanFileName("..", "", "_"), "");
  // Dropping the slash leaves "..", so the check for folder names has to come after the cleaning,
  // not before it.
  EXPECT_EQ(CleanFileName("/..", "", "_"), "");
  // The three slashes go and the dots stay: "..", "..", "etc" and "passwd" join into one plain
  // name, which no longer leads out of the folder.
  EXPECT_EQ(CleanFileName("../../etc/passwd", "", "_"), "....etcpasswd");
  EXPECT_EQ(CleanFileName("/etc/passwd", "", "_"), "etcpasswd");

  // The result is the name of the last folder only, not its path, and a relative path works as
  // well.
  EXPECT_EQ(ParentFolderName("/a/b/c.txt"), "b");
  EXPECT_EQ(ParentFolderName("b/c.txt"), "b");
}

TEST_F(Files, UniqueFolderNames) {
  const QString a = PathOf("A");
  // A free name comes back unchanged; numbering starts at 2 and only when the name is taken.
  EXPECT_EQ(UniqueFolderName(a), a);
  QDir().mkpath(a);
  QDir().mkpath(a + "-2");
  EXPECT_EQ(UniqueFolderName(a), a + "-3");
  // The number goes before a trailing slash, which is kept.
  EXPECT_EQ(UniqueFolderName(a + "/"), a + "-3/");
  WriteFile("A-3", "a file takes the name too");
  EXPECT_EQ(UniqueFolderName(a), a + "-4");
}

TEST_F(Files, TempFiles) {
  const QString made = CreateTempFile(Path(), "zarvo", 0);
  ASSERT_FALSE(made.isEmpty());
  // Only the first three characters of the prefix are used: "zarvo" gives "zar".
  EXPECT_TRUE(QFileInfo(made).fileName().startsWith("zar"));
  EXPECT_TRUE(made.endsWith(".tmp"));
  EXPECT_TRUE(QFileInfo(made).isFile());
  // With the number 0 the helper finds a free name itself. The first file exists by now, so a
  // second call must return another name.
  EXPECT_NE(CreateTempFile(Path(), "zarvo", 0), made);
  // A number other than 0 goes into the name as hexadecimal digits.
  EXPECT_EQ(QFileInfo(CreateTempFile(Path(), "ab", 0x1234)).fileName(), "ab1234.tmp");
  EXPECT_EQ(CreateTempFile(PathOf("missing"), "ab", 0), "");
}

TEST_F(Files, DeleteFilesKeepsExceptionsAndFolders) {
  for (const char* f : {"X/a.txt", "X/b.txt", "X/c.txt", "X/d.log", "X/.hidden", "X/sub/e.txt"})
    WriteFile(f, "x");
  // The mask "*.*" also takes names such as ".hidden". The exceptions are one string separated by
  // semicolons, and false keeps subfolders, so d.log and .hidden are the only entries to go.
  EXPECT_TRUE(DeleteFiles(PathOf("X/*.*"), false, "a.txt;b.txt"));
  EXPECT_EQ(Names("X"), QStringList({"a.txt", "b.txt", "sub"}));
  EXPECT_TRUE(QFile::exists(PathOf("X/sub/e.txt")));

  WriteFile("Y/keep.log", "x");
  WriteFile("Y/drop.TXT", "x");
  WriteFile("Y/dir.txt/f", "x");
  // Masks ignore case, so drop.TXT matches "*.txt". With true, a folder whose name matches is
  // deleted along with its contents, here dir.txt.
  EXPECT_TRUE(DeleteFiles(PathOf("Y/*.txt"), true));
  EXPECT_EQ(Names("Y"), QStringList({"keep.log"}));

  // Clearing empties the folder, subfolders included, but keeps the folder itself. A missing
  // folder gives false.
  EXPECT_TRUE(ClearFolder(PathOf("X")));
  EXPECT_TRUE(Names("X").isEmpty());
  EXPECT_TRUE(QFileInfo(PathOf("X")).isDir());
  EXPECT_FALSE(ClearFolder(PathOf("none")));

  // The path ends in a slash here and has none in the second call, which returns false because the
  // tree is already gone.
  EXPECT_TRUE(DeleteFolderTree(Dir("Y")));
  EXPECT_FALSE(QFileInfo::exists(PathOf("Y")));
  EXPECT_FALSE(DeleteFolderTree(PathOf("Y")));
  EXPECT_FALSE(DeleteFileIfExists(PathOf("none.txt")));
  EXPECT_TRUE(DeleteFileIfExists(WriteFile("one.txt", "x")));
  EXPECT_FALSE(QFile::exists(PathOf("one.txt")));
}

// A file goes, and so does a link (never what it points at); a folder stays.
TEST_F(Files, DeletingAFileIfItExists) {
  WriteFile("folder/inside.txt", "x");
  WriteFile("target.txt", "kept");
  ASSERT_TRUE(QFile::link(PathOf("folder"), PathOf("folder-link")));
  ASSERT_TRUE(QFile::link(PathOf("target.txt"), PathOf("file-link")));
  // Asking whether this path exists follows the link and says no, so the helper must look at the
  // link itself to find something to delete.
  ASSERT_TRUE(QFile::link(PathOf("gone.txt"), PathOf("dangling-link")));
  WriteFile("read-only.txt", "x");
  // Removing a file takes write permission on its folder, not on the file, so a read-only file
  // must still go.
  ASSERT_TRUE(QFile::setPermissions(PathOf("read-only.txt"), QFile::ReadOwner));
  // Paths that lead through a file ("target.txt/x") or through a missing folder count as nothing
  // to delete and give false.
  const struct {
    const char* path;
    bool deleted;
  } cases[] = {
      {"read-only.txt", true},
      {"folder-link", true},
      {"file-link", true},
      {"dangling-link", true},
      {"folder", false},
      {"none.txt", false},
      {"target.txt/x", false},
      {"folder/none/x.txt", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // PathOf with an empty name would stand for the temporary folder itself, so the empty case
    // passes an empty string instead.
    const QString path = *c.path ? PathOf(c.path) : QString();
    EXPECT_EQ(DeleteFileIfExists(path), c.deleted);
    if (c.deleted) {
      // exists() follows links and is false for a dangling one, so isSymLink() is needed to notice
      // a link that was left behind.
      EXPECT_FALSE(QFileInfo(path).exists() || QFileInfo(path).isSymLink());
    }
  }
  EXPECT_TRUE(QFileInfo(PathOf("folder/inside.txt")).isFile());
  EXPECT_EQ(zvtest::ReadBytes(PathOf("target.txt")), "kept");
}

TEST_F(Files, ClearingAFolderDoesNotFollowLinksOut) {
  WriteFile("outside/precious.txt", "x");
  WriteFile("site/page.html", "x");
  ASSERT_TRUE(QFile::link(PathOf("outside"), PathOf("site/linked")));
  // The entry "linked" is removed as a link. Descending into it would delete precious.txt, which
  // lies outside the cleared folder.
  EXPECT_TRUE(ClearFolder(PathOf("site")));
  EXPECT_TRUE(Names("site").isEmpty());
  EXPECT_TRUE(QFile::exists(PathOf("outside/precious.txt")));
}

TEST_F(Files, CopyFileIfNewer) {
  const QString src = WriteFile("src.txt", "new content");
  Touch("src.txt", kNew);
  const QString dst = PathOf("out/dst.txt");
  // The third argument demands that the destination already exists; the fourth allows its folder
  // to be created. Each refusal is tried before the call that creates the "out" folder, which the
  // later steps use.
  EXPECT_FALSE(CopyFileIfNewer(src, dst, true, true)) << "only existing";
  EXPECT_FALSE(CopyFileIfNewer(src, dst, false, false)) << "folder missing";
  EXPECT_TRUE(CopyFileIfNewer(src, dst, false, true));
  EXPECT_EQ(GetFileDateTime(dst), GetFileDateTime(src)) << "time kept";
  // The copy took over the source's time, so an equal time means there is nothing to do.
  EXPECT_FALSE(CopyFileIfNewer(src, dst, false, true)) << "same time";
  WriteFile("out/dst.txt", "old");
  Touch("out/dst.txt", kOld);
  // The destination now dates from 2020 and the source from 2024, so it is overwritten. It exists,
  // so the demand of the third argument is met.
  EXPECT_TRUE(CopyFileIfNewer(src, dst, true, false));
  EXPECT_EQ(ReadFile("out/dst.txt"), "new content");
  Touch("out/dst.txt", kNew.addSecs(60));
  EXPECT_FALSE(CopyFileIfNewer(src, dst, false, false)) << "destination newer";
  EXPECT_FALSE(CopyFileIfNewer(PathOf("none"), dst, false, false));
}

TEST_F(Files, CopyFindFilesAndFolderFiles) {
  // Each file holds its own relative path, so a copy shows which source it came from.
  for (const char* f : {"S/a.js", "S/b.css", "S/js/c.js", "S/img/d.png"}) WriteFile(f, f);
  CopyFindFiles(PathOf("S"), "*.js", PathOf("D1"), false);
  EXPECT_EQ(Names("D1"), QStringList({"a.js"})) << "folder js does not match *.js";
  // "*.*" also matches folder names without a dot, so img and js are copied with their contents.
  // The destination is created over several levels.
  CopyFindFiles(PathOf("S"), "*.*", PathOf("D2/deep"), false);
  EXPECT_EQ(Names("D2/deep"), QStringList({"a.js", "b.css", "img", "js"}));
  EXPECT_EQ(ReadFile("D2/deep/js/c.js"), "S/js/c.js");
  // With true as the last argument only the files of the first level are copied.
  CopyFindFiles(PathOf("S"), "*.*", PathOf("D3"), true);
  EXPECT_EQ(Names("D3"), QStringList({"a.js", "b.css"}));
  // A missing source is no error, and no destination folder is made for it.
  EXPECT_NO_THROW(CopyFindFiles(PathOf("none"), "*.*", PathOf("D4"), false));
  EXPECT_FALSE(QFileInfo::exists(PathOf("D4")));

  WriteFile("blocker", "a file where a folder should be");
  try {
    // A folder cannot be created below a regular file. CopyFindFiles reports this by throwing
    // EDVFileError, while CopyFolderFiles returns false for the same obstacle further down.
    CopyFindFiles(PathOf("S"), "*.*", PathOf("blocker/D"), false);
    ADD_FAILURE() << "no error";
  } catch (const EDVFileError& e) {
    EXPECT_TRUE(e.Message().startsWith("CopyFindFiles critical ERROR! Failed to create directory " +
                                       PathOf("blocker/D") + "/\r\n\r\n"));
  }

  // Only files directly in the folder are copied; js and img stay behind.
  EXPECT_TRUE(CopyFolderFiles(PathOf("S"), PathOf("F")));
  EXPECT_EQ(Names("F"), QStringList({"a.js", "b.css"}));
  EXPECT_FALSE(CopyFolderFiles(PathOf("none"), PathOf("F")));
  EXPECT_FALSE(CopyFolderFiles(PathOf("S"), PathOf("blocker/F")));
}

TEST_F(Files, CopiesNeverFollowLinks) {
  WriteFile("outside/secret.txt", "secret");
  WriteFile("outside/victim.txt", "victim");
  WriteFile("S/a.txt", "a");
  // The source holds a link to a file and one to a folder. Following either would bring content
  // from outside into the copy, so both are left out by each of the copying helpers below.
  ASSERT_TRUE(QFile::link(PathOf("outside/secret.txt"), PathOf("S/linked.txt")));
  ASSERT_TRUE(QFile::link(PathOf("outside"), PathOf("S/linkdir")));
  // A link at the destination is replaced, not written through.
  QDir().mkpath(PathOf("D"));
  ASSERT_TRUE(QFile::link(PathOf("outside/victim.txt"), PathOf("D/a.txt")));
  CopyFindFiles(PathOf("S"), "*.*", PathOf("D"), false);
  EXPECT_EQ(Names("D"), QStringList({"a.txt"}));
  // The link at the destination must become a regular file. Writing through it would have put "a"
  // into victim.txt, which the checks after this one rule out.
  EXPECT_FALSE(QFileInfo(PathOf("D/a.txt")).isSymLink());
  EXPECT_EQ(ReadFile("D/a.txt"), "a");
  EXPECT_EQ(ReadFile("outside/victim.txt"), "victim");

  EXPECT_TRUE(CopyFolderFiles(PathOf("S"), PathOf("F")));
  EXPECT_EQ(Names("F"), QStringList({"a.txt"}));
  EXPECT_TRUE(MirrorFolder(PathOf("S"), PathOf("M"), true));
  EXPECT_EQ(Names("M"), QStringList({"a.txt"}));
  // A link is refused as a source even though creating the destination folder is allowed.
  EXPECT_FALSE(CopyFileIfNewer(PathOf("S/linked.txt"), PathOf("G/linked.txt"), false, true));
  EXPECT_FALSE(QFileInfo::exists(PathOf("G/linked.txt")));
}

TEST_F(Files, MirrorFolder) {
  WriteFile("S/index.html", "<p>home</p>");
  WriteFile("S/_media/pic.jpg", "JPEG");
  WriteFile("S/_scripts/app.js", "app();");
  // Has no files, to show that the mirror makes folders only for the files in them.
  QDir().mkpath(PathOf("S/empty"));
  WriteFile("D/old.html", "gone soon");
  WriteFile("D/_media/old.jpg", "gone soon");
  WriteFile("D/stale/x.txt", "gone soon");

  EXPECT_TRUE(MirrorFolder(PathOf("S"), PathOf("D"), false));
  EXPECT_EQ(ReadFile("D/_scripts/app.js"), "app();");
  EXPECT_TRUE(QFile::exists(PathOf("D/old.html"))) << "extras stay without deleteExtra";
  EXPECT_FALSE(QFileInfo::exists(PathOf("D/empty"))) << "a folder without files is not made";

  // A second run copies nothing: a same-size, same-time file is left alone.
  WriteFile("D/index.html", "<p>HOME</p>");
  // The capitals keep the length of the source and now its time too, so only the bytes differ.
  // Finding "HOME" after the run proves that the file was not copied.
  Touch("D/index.html", GetFileDateTime(PathOf("S/index.html")));
  // With deleteExtra the old files and the folder "stale" go, in subfolders as well.
  EXPECT_TRUE(MirrorFolder(PathOf("S"), PathOf("D"), true));
  EXPECT_EQ(ReadFile("D/index.html"), "<p>HOME</p>");
  EXPECT_EQ(Names("D"), QStringList({"_media", "_scripts", "index.html"}));
  EXPECT_EQ(Names("D/_media"), QStringList({"pic.jpg"}));

  // A changed time or size is copied.
  Touch("S/index.html", kNew);
  WriteFile("S/_media/pic.jpg", "JPEG2");
  EXPECT_TRUE(MirrorFolder(PathOf("S"), PathOf("D"), true));
  EXPECT_EQ(ReadFile("D/index.html"), "<p>home</p>");
  EXPECT_EQ(ReadFile("D/_media/pic.jpg"), "JPEG2");
  EXPECT_EQ(GetFileDateTime(PathOf("D/index.html")), kNew);

  // A target that the caller takes as current stays, whatever its size; the others are copied.
  WriteFile("D/_media/pic.jpg", "JPEG2, made smaller");
  // This target now differs from the source in size and time, so without the callback it would be
  // copied again.
  Touch("D/_media/pic.jpg", kNew);
  Touch("D/_scripts/app.js", kNew);
  QStringList asked;
  // The callback is asked only about targets that differ: index.html has the same size and time
  // and never reaches it. Answering true keeps the target. For app.js the sizes are equal, so the
  // answer is false and it is copied.
  EXPECT_TRUE(MirrorFolder(PathOf("S"), PathOf("D"), true, [&](const QFileInfo& source, const QFileInfo& target) {
    asked << target.fileName();
    return source.fileName() == QLatin1String("pic.jpg") && target.size() != source.size();
  }));
  EXPECT_EQ(ReadFile("D/_media/pic.jpg"), "JPEG2, made smaller");
  EXPECT_EQ(ReadFile("D/_scripts/app.js"), "app();");
  EXPECT_EQ(asked, (QStringList{"pic.jpg", "app.js"}));

  // What the caller skips is neither copied nor kept at the destination, files and folders.
  WriteFile("S/_scripts/unused.js", "u");
  WriteFile("S/_scripts/pkg/p.js", "p");
  WriteFile("D/_scripts/unused.js", "an earlier copy");
  // The skip callback receives full source paths, of folders as well as files. A skipped entry
  // counts as absent from the source, so deleteExtra removes its earlier copy.
  EXPECT_TRUE(MirrorFolder(PathOf("S"), PathOf("D"), true, {}, [&](const QString& path) {
    return path == PathOf("S/_scripts/unused.js") || path == PathOf("S/_scripts/pkg");
  }));
  EXPECT_EQ(Names("D/_scripts"), QStringList({"app.js"}));
  // Here only p.js is skipped, so unused.js is copied again, while pkg has no file left that would
  // call for the folder.
  EXPECT_TRUE(MirrorFolder(PathOf("S"), PathOf("D"), false, {}, [](const QString& path) { return path.endsWith("p.js"); }));
  EXPECT_EQ(Names("D/_scripts"), QStringList({"app.js", "unused.js"}));
  EXPECT_FALSE(QFileInfo::exists(PathOf("D/_scripts/pkg"))) << "a folder whose files are all skipped is not made";

  // Linked instead of copied: the target is the source's file, put in the place of the one
  // there, which keeps its bytes (a link elsewhere is never written through).
  WriteFile("L/app.js", "linked();");
  WriteFile("elsewhere.js", "old");
  QDir().mkpath(PathOf("LD"));
  // ::link makes a hard link, unlike QFile::link, which makes a symbolic one. LD/app.js and
  // elsewhere.js are now one file, so writing into the target in place would change both.
  ASSERT_TRUE(::link(QFile::encodeName(PathOf("elsewhere.js")).constData(), QFile::encodeName(PathOf("LD/app.js")).constData()) == 0);
  // The last argument asks for hard links to the source files instead of copies.
  EXPECT_TRUE(MirrorFolder(PathOf("L"), PathOf("LD"), true, {}, {}, true));
  struct stat a, b;
  ASSERT_EQ(::stat(QFile::encodeName(PathOf("L/app.js")).constData(), &a), 0);
  ASSERT_EQ(::stat(QFile::encodeName(PathOf("LD/app.js")).constData(), &b), 0);
  // Equal inode numbers show that the target is the source's own file; a copy with the same bytes
  // would have another number.
  EXPECT_EQ(a.st_ino, b.st_ino);
  EXPECT_EQ(ReadFile("elsewhere.js"), "old");
  EXPECT_EQ(Names("LD"), QStringList({"app.js"}));
  // A source folder that is a link to one is mirrored as the folder it names.
  ASSERT_TRUE(QFile::link(PathOf("L"), PathOf("linked-source")));
  EXPECT_TRUE(MirrorFolder(PathOf("linked-source"), PathOf("LD2"), true));
  EXPECT_EQ(ReadFile("LD2/app.js"), "linked();");
  // Mirrored again: a file still linked stays; one the source replaced is linked anew; one
  // the caller now skips goes, though it is still the source's.
  WriteFile("L/old.js", "kept");
  EXPECT_TRUE(MirrorFolder(PathOf("L"), PathOf("LD"), true, {}, {}, true));
  // L/app.js and LD/app.js share one inode, so overwriting would change both at once. Removing it
  // first gives the source a new file, and the mirror has to link again.
  QFile::remove(PathOf("L/app.js"));
  WriteFile("L/app.js", "replaced();");
  EXPECT_TRUE(MirrorFolder(PathOf("L"), PathOf("LD"), true, {}, [&](const QString& path) { return path == PathOf("L/old.js"); }, true));
  EXPECT_EQ(ReadFile("LD/app.js"), "replaced();");
  EXPECT_EQ(Names("LD"), QStringList({"app.js"}));

  // A file where the source has a folder, the other way round, and a link where a folder goes,
  // each alone in its folder.
  WriteFile("S2/x/a/inner.txt", "in");
  WriteFile("S2/y/b", "file");
  WriteFile("S2/z/c/inner.txt", "in c");
  WriteFile("D2/x/a", "file in the way");
  WriteFile("D2/y/b/inner.txt", "folder in the way");
  QDir().mkpath(PathOf("D2/z"));
  // The link in the way leads back into the source tree. Following it would write inner.txt into
  // S2/x or delete from there, so the test later checks that S2/x still holds only "a".
  ASSERT_TRUE(QFile::link(PathOf("S2/x"), PathOf("D2/z/c")));
  EXPECT_TRUE(MirrorFolder(PathOf("S2"), PathOf("D2"), true));
  EXPECT_EQ(ReadFile("D2/x/a/inner.txt"), "in");
  EXPECT_EQ(ReadFile("D2/y/b"), "file");
  EXPECT_FALSE(QFileInfo(PathOf("D2/z/c")).isSymLink());
  EXPECT_EQ(ReadFile("D2/z/c/inner.txt"), "in c");
  EXPECT_EQ(Names("S2/x"), QStringList({"a"}));
  // A source that is not there: without deleteExtra the destination stays as it is.
  EXPECT_TRUE(MirrorFolder(PathOf("no-such-source"), PathOf("D2/x"), false));
  EXPECT_EQ(ReadFile("D2/x/a/inner.txt"), "in");
}

TEST_F(Files, DeletingATreeLeavesTheModesOfLinkedFilesAlone) {
  const QString kept = WriteFile("keep.txt", "x");
  QFile::setPermissions(kept, QFile::ReadOwner | QFile::ReadGroup);
  WriteFile("T/sub/own.txt", "y");
  ASSERT_TRUE(QFile::link(kept, PathOf("T/sub/link")));
  // A hard link shares its mode with keep.txt, and changing the mode through the symbolic link
  // above would reach the same file. Making T's files writable before deleting them would
  // therefore make keep.txt writable.
  ASSERT_EQ(::link(QFile::encodeName(kept).constData(), QFile::encodeName(PathOf("T/sub/hard.txt")).constData()), 0);
  // A link to a folder elsewhere goes, the folder stays; hidden and deep entries go.
  WriteFile("outside/inner.txt", "z");
  ASSERT_TRUE(QFile::link(PathOf("outside"), PathOf("T/sub/dirlink")));
  WriteFile("T/.hidden/deep/d.txt", "h");
  // Without write permission on the folder its entries cannot be removed by an ordinary user, so
  // the deletion has to open the folder first, and the folder only.
  QFile::setPermissions(PathOf("T/sub"), QFile::ReadOwner | QFile::ExeOwner);
  EXPECT_TRUE(DeleteFolderTree(PathOf("T")));
  EXPECT_FALSE(QFileInfo::exists(PathOf("T")));
  EXPECT_EQ(ReadFile("keep.txt"), "x");
  EXPECT_EQ(ReadFile("outside/inner.txt"), "z");
  // Neither a missing folder nor a link to one is deleted.
  EXPECT_FALSE(DeleteFolderTree(PathOf("T")));
  ASSERT_TRUE(QFile::link(PathOf("outside"), PathOf("dirlink")));
  // A link to a folder is refused here, whereas DeleteFileIfExists removes such a link.
  EXPECT_FALSE(DeleteFolderTree(PathOf("dirlink")));
  EXPECT_EQ(ReadFile("outside/inner.txt"), "z");
  // The file that was linked into the deleted tree is still read-only.
  EXPECT_FALSE(QFile::permissions(kept) & QFile::WriteOwner);
}

TEST_F(Files, ClearReadOnlyFlags) {
  const QString file = WriteFile("R/sub/locked.txt", "x");
  QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup);
  ClearReadOnlyFlags(PathOf("R"));
  EXPECT_TRUE(QFile::permissions(file) & QFile::WriteOwner);
  // The write permission is added to the mode; the group's read permission survives.
  EXPECT_TRUE(QFile::permissions(file) & QFile::ReadGroup);

  // A folder to skip is left as it is; the rest, first level included, is made writable.
  const QString top = WriteFile("S/top.txt", "x"), deep = WriteFile("S/sub/deep.txt", "x"),
                skipped = WriteFile("S/skip/locked.txt", "x");
  for (const QString& f : {top, deep, skipped}) QFile::setPermissions(f, QFile::ReadOwner);
  // The second argument is the name of a folder below the root that is left out.
  ClearReadOnlyFlags(PathOf("S"), "skip");
  for (const QString& f : {top, deep}) EXPECT_TRUE(QFile::permissions(f) & QFile::WriteOwner) << f.toStdString();
  EXPECT_FALSE(QFile::permissions(skipped) & QFile::WriteOwner);
}

TEST_F(Files, ListingSkipsDotNamesAndSorts) {
  for (const char* f : {"L/b.html", "L/A.html", "L/.htaccess", "L/c.txt", "L/sub.d/x.html",
                        "L/sub.d/deep.d/y.html", "L/.git/z.html"})
    WriteFile(f, "x");
  // The stale entry shows whether the list is emptied before it is filled.
  QStringList list{"stale"};
  // The result counts the matches: three files and the folder sub.d. Names with a leading dot are
  // left out although the mask would match them.
  EXPECT_EQ(ListFiles(PathOf("L/*.*"), &list, faAnyFile, true, false, false), 4);
  EXPECT_EQ(list, QStringList({"A.html", "b.html", "c.txt", "sub.d"}));
  // The last argument asks for full paths instead of names.
  EXPECT_EQ(ListFiles(PathOf("L/*.html"), &list, faArchive, true, false, true), 2);
  EXPECT_EQ(list, QStringList({PathOf("L/A.html"), PathOf("L/b.html")}));
  // The fourth argument is false, so the match is added behind the entries already there. The
  // result still counts only this call's match.
  EXPECT_EQ(ListFiles(PathOf("L/*"), &list, faDirectory, false, true, false), 1);
  EXPECT_EQ(list.last(), "sub.d");
  // Without a list the call only counts. Attribute 0 leaves folders out, so the result is 3, not
  // 4.
  EXPECT_EQ(ListFiles(PathOf("L/*.*"), nullptr, 0, false, false, false), 3);

  QStringList all;
  EXPECT_EQ(ListFilesRecursive(PathOf("L/*.*"), all, true, false), 4);
  // The order in which the folders are visited is not part of what is checked.
  all.sort();
  EXPECT_EQ(all, QStringList({PathOf("L/A.html"), PathOf("L/b.html"), PathOf("L/c.txt"),
                              PathOf("L/sub.d/deep.d/y.html"), PathOf("L/sub.d/x.html")}));
  QStringList folders;
  ListFilesRecursive(PathOf("L/*.d"), folders, true, true);
  EXPECT_EQ(folders, QStringList({PathOf("L/sub.d"), PathOf("L/sub.d/deep.d")}));
}

TEST_F(Files, SizesAndTimes) {
  WriteFile("T/a", QByteArray(1000, 'a'));
  WriteFile("T/sub/b", QByteArray(24, 'b'));
  WriteFile("T/.hidden", QByteArray(6, 'c'));
  EXPECT_EQ(FileSizeOf(PathOf("T/a")), 1000);
  EXPECT_EQ(FileSizeOf(PathOf("none")), 0);
  // Subfolders and hidden files count: 1000 + 24 + 6 = 1030.
  EXPECT_EQ(GetFolderSize(PathOf("T")), 1030);
  EXPECT_EQ(GetFolderSize(PathOf("none")), 0);
  EXPECT_FALSE(IsFolderEmpty(PathOf("T")));
  QDir().mkpath(PathOf("E/sub"));
  WriteFile("E/sub/zero", "");
  // A folder counts as empty when it holds no bytes, so a subfolder with a zero-length file
  // changes nothing. A missing folder counts as empty too.
  EXPECT_TRUE(IsFolderEmpty(PathOf("E")));
  EXPECT_TRUE(IsFolderEmpty(PathOf("none")));
  Touch("T/a", kNew);
  EXPECT_EQ(GetFileDateTime(PathOf("T/a")), kNew);
  EXPECT_FALSE(GetFileDateTime(PathOf("none")).isValid());
}

TEST(FormatByteSize, UsesThresholdsAndTheLocaleSeparator) {
  // The default locale belongs to the whole process, so it is put back at the end. The checks use
  // EXPECT, which lets the test reach that line even when one fails.
  const QLocale saved;
  QLocale::setDefault(QLocale::c());
  // The unit changes at powers of 1000 but the value is divided by powers of 1024: 999999 / 1024
  // gives 976.6 KB, and 1000000 / 1048576 gives 0.95 MB. GB is the largest unit, hence 5120.00 GB.
  struct Case {
    qint64 size;
    const char* text;
  } cases[] = {{0, "0 bytes"},         {999, "999 bytes"},        {1000, "1.0 KB"},
               {999999, "976.6 KB"},   {1000000, "0.95 MB"},      {1048576, "1.00 MB"},
               {999999999, "953.67 MB"}, {1073741824, "1.00 GB"}, {5497558138880, "5120.00 GB"}};
  for (const auto& c : cases)
    EXPECT_EQ(FormatByteSize(c.size, "bytes", "KB", "MB", "GB"), c.text) << c.size;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(FormatByteSize(1048576, "Bytes", "KB", "MB", "GB"), "1,00 MB");
  QLocale::setDefault(saved);
}

TEST_F(Files, LoadTextFileEncodingsAndLineBreaks) {
  // With None a byte-order mark decides the encoding, and without one the bytes are read as
  // Windows-1252, where 0x80 is the euro sign. A named encoding needs no mark but still drops one.
  // The UTF-16 rows give their length, because a zero byte would otherwise end the literal.
  struct Case {
    QByteArray bytes;
    TDVEncoding encoding;
    QString text;
  } cases[] = {
      {"a\nb\n", TDVEncoding::None, "a\r\nb"},
      {"a\r\n\r\nb\rc\r\n", TDVEncoding::None, "a\r\n\r\nb\r\nc"},
      {"\n", TDVEncoding::None, ""},
      {"", TDVEncoding::None, ""},
      {"\x80 caf\xe9", TDVEncoding::None, QString::fromUtf8("€ café")},
      {"\xEF\xBB\xBF\xE2\x82\xAC", TDVEncoding::None, QString::fromUtf8("€")},
      {"\xE2\x82\xAC", TDVEncoding::UTF8, QString::fromUtf8("€")},
      {"\xEF\xBB\xBF\xE2\x82\xAC", TDVEncoding::UTF8, QString::fromUtf8("€")},
      {QByteArray("\xFF\xFE\xAC\x20\n\x00", 6), TDVEncoding::None, QString::fromUtf8("€")},
      {QByteArray("\xFE\xFF\x20\xAC", 4), TDVEncoding::None, QString::fromUtf8("€")},
      {QByteArray("\xAC\x20", 2), TDVEncoding::UTF16LE, QString::fromUtf8("€")},
      {"\xE2\x82\xAC", TDVEncoding::Ansi, QString::fromUtf8("â‚¬")},
  };
  int n = 0;
  for (const auto& c : cases) {
    // The file name takes n before it is raised and the failure message prints it afterwards, so a
    // message with 3 belongs to f2.txt.
    const QString file = WriteFile(QString("f%1.txt").arg(n++), c.bytes);
    EXPECT_EQ(LoadTextFile(file, c.encoding), c.text) << n;
  }
  EXPECT_EQ(LoadTextFileAuto(PathOf("missing.txt")), "");
  QDir().mkpath(PathOf("folder.txt"));
  // A missing file reads as empty text, but a path that exists and cannot be read as a file
  // throws.
  EXPECT_THROW(LoadTextFile(PathOf("folder.txt"), TDVEncoding::None), EDVFileError);
}

// Every kind of line break and where it stands: each comes back as CR LF, and only one
// break at the very end is dropped. The results are those the program has always given,
// so that site files read the same whatever reads them.
TEST_F(Files, LoadTextFileLineBreaksTable) {
  // CR LF is taken as one break before single characters are looked at. "\n\r\n\r" therefore
  // splits into LF, CR LF and CR, three breaks, of which the last is dropped and two remain.
  struct Case {
    const char* name;
    QByteArray bytes;
    QString text;
  } cases[] = {
      {"empty", "", ""},
      {"no break", "abc", "abc"},
      {"CR", "a\rb", "a\r\nb"},
      {"LF", "a\nb", "a\r\nb"},
      {"CR LF", "a\r\nb", "a\r\nb"},
      {"mixed", "a\rb\nc\r\nd\n\re", "a\r\nb\r\nc\r\nd\r\n\r\ne"},
      {"LF CR is two breaks", "a\n\rb", "a\r\n\r\nb"},
      {"CR CR LF is two breaks", "a\r\r\nb", "a\r\n\r\nb"},
      {"trailing CR", "a\r", "a"},
      {"trailing LF", "a\n", "a"},
      {"trailing CR LF", "a\r\n", "a"},
      {"two trailing breaks", "a\r\n\r\n", "a\r\n"},
      {"two trailing mixed", "a\n\r", "a\r\n"},
      {"leading breaks", "\r\n\nx", "\r\n\r\nx"},
      {"only CR", "\r", ""},
      {"only CR LF", "\r\n", ""},
      {"only breaks", "\n\r\n\r", "\r\n\r\n"},
      {"blank lines kept", "a\r\n\r\n\r\nb", "a\r\n\r\n\r\nb"},
      {"with a byte-order mark", "\xEF\xBB\xBF\r\nx\ry\n", "\r\nx\r\ny"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const QString file = WriteFile(QString("lb%1.txt").arg(n++), c.bytes);
    EXPECT_EQ(LoadTextFileAuto(file), c.text) << c.name;
  }
  // Many lines: every break kept, in a text the size of a large site file.
  QByteArray many;
  QString expected;
  for (int i = 0; i < 20000; ++i) {
    // The three kinds take turns, and a number follows each break, so two neighbouring breaks
    // never merge into one.
    many += QByteArray::number(i) + (i % 3 == 0 ? "\n" : i % 3 == 1 ? "\r\n" : "\r");
    expected += QString::number(i) + "\r\n";
  }
  // Removes the last CR LF, as the reader drops the one break at the end.
  expected.chop(2);
  EXPECT_EQ(LoadTextFileAuto(WriteFile("many.txt", many)), expected);
}

TEST_F(Files, SaveTextFileEncodings) {
  const QString text = QString::fromUtf8("Zoë – 5 € 中");
  ASSERT_TRUE(SaveTextFileUTF8(PathOf("bom.txt"), text, true));
  EXPECT_EQ(ReadFile("bom.txt"), "\xEF\xBB\xBF" + text.toUtf8());
  ASSERT_TRUE(SaveTextFileUTF8(PathOf("nobom.txt"), text, false));
  EXPECT_EQ(ReadFile("nobom.txt"), text.toUtf8());
  ASSERT_TRUE(SaveTextFileAnsi(PathOf("ansi.txt"), text));
  // In Windows-1252 the letter is EB, the dash 96 and the euro sign 80. The Chinese character has
  // no place there and becomes a question mark.
  EXPECT_EQ(ReadFile("ansi.txt"), QByteArray("Zo\xEB \x96 5 \x80 ?"));
  // The last argument asks for a byte-order mark; for Ansi it has no effect.
  ASSERT_TRUE(SaveTextFile(PathOf("ansi2.txt"), "x", TDVEncoding::Ansi, true));
  EXPECT_EQ(ReadFile("ansi2.txt"), "x");
  ASSERT_TRUE(SaveTextFile(PathOf("u16.txt"), QString::fromUtf8("€"), TDVEncoding::UTF16LE, true));
  EXPECT_EQ(ReadFile("u16.txt"), QByteArray("\xFF\xFE\xAC\x20", 4));
  ASSERT_TRUE(SaveTextFile(PathOf("u16be.txt"), QString::fromUtf8("€"), TDVEncoding::UTF16BE, true));
  EXPECT_EQ(LoadTextFileAuto(PathOf("u16be.txt")), QString::fromUtf8("€"));
  // Round trip through the reader: line breaks come back as CR LF.
  ASSERT_TRUE(SaveTextFileUTF8(PathOf("lines.txt"), "a\nb\n", true));
  EXPECT_EQ(LoadTextFileAuto(PathOf("lines.txt")), "a\r\nb");
}

TEST_F(Files, SaveTextFileProcessesScripts) {
  const QString script = "var count = 1;\n// <DEBUG>\nlog(count);\n// </DEBUG>\ncount += 2;\n";
  // The fifth argument turns script processing on: the lines between the DEBUG marks go, then
  // comments and needless blanks.
  ASSERT_TRUE(SaveTextFile(PathOf("a.js"), script, TDVEncoding::UTF8, false, true));
  EXPECT_EQ(ReadFile("a.js"), "var count=1;count+=2;");
  // The last argument gives a renaming, here count to c, which is applied while the script is
  // processed. With processing off, as for c.js, it is ignored and the text is written unchanged.
  ASSERT_TRUE(SaveTextFile(PathOf("b.js"), script, TDVEncoding::UTF8, false, true, "count=c"));
  EXPECT_EQ(ReadFile("b.js"), "var c=1;c+=2;");
  ASSERT_TRUE(SaveTextFile(PathOf("c.js"), script, TDVEncoding::UTF8, false, false, "count=c"));
  EXPECT_EQ(ReadFile("c.js"), script.toUtf8());
}

TEST_F(Files, FailedSavesAreReported) {
  WriteFile("blocker", "a file, not a folder");
  EXPECT_FALSE(SaveTextFileUTF8(PathOf("blocker/page.html"), "x", false));
  // Saving does not create a missing folder.
  EXPECT_FALSE(SaveTextFileAnsi(PathOf("missing/page.html"), "x"));
  // A folder in the way of the file.
  QDir().mkpath(PathOf("page.html"));
  EXPECT_FALSE(SaveTextFileUTF8(PathOf("page.html"), "x", false));
  EXPECT_TRUE(QFileInfo(PathOf("page.html")).isDir());
}

TEST_F(Files, FailedSaveInAReadOnlyFolderLeavesTheOldFile) {
  WriteFile("ro/page.html", "old");
  {
    zvtest::TReadOnlyFolder ro(PathOf("ro"));
    // If the folder still took new files, the saves below would succeed and show nothing about
    // failures, so the test stops here.
    ASSERT_TRUE(ro.Refuses());
    EXPECT_FALSE(SaveTextFileUTF8(PathOf("ro/page.html"), "new", false));
    EXPECT_FALSE(SaveTextFileUTF8(PathOf("ro/other.html"), "new", false));
  }
  EXPECT_EQ(ReadFile("ro/page.html"), "old");
  // Hidden files are listed as well, to show that the failed saves left no temporary behind.
  EXPECT_EQ(QDir(PathOf("ro")).entryList(QDir::Files | QDir::Hidden), QStringList{"page.html"});
}

TEST_F(Files, SpecialFolders) {
  EXPECT_TRUE(GetSpecialFolder(CSIDL_PERSONAL).endsWith('/'));
  EXPECT_FALSE(GetSpecialFolder(CSIDL_PERSONAL).isEmpty());
  EXPECT_EQ(GetCommonAppDataFolder(), GetSpecialFolder(CSIDL_COMMON_APPDATA));
  EXPECT_EQ(GetSpecialFolder(0x7777), "");
  EXPECT_TRUE(QFileInfo(GetSystemFolder()).isDir());
  // A file that is not there is reported as locked, so a caller cannot take true as proof that the
  // file exists.
  EXPECT_TRUE(IsFileLocked(PathOf("none")));
  EXPECT_FALSE(IsFileLocked(WriteFile("free.txt", "x")));
}

TEST_F(Files, CopyFileReplacingTouchesOnlyItsTarget) {
  WriteFile("src/icon.svg", "new");
  WriteFile("out/icon.svg", "old");
  WriteFile("out/keep.txt", "other");
  // The result is an error text, so an empty string means success.
  EXPECT_EQ(CopyFileReplacing(PathOf("src/icon.svg"), PathOf("out/icon.svg")), "");
  EXPECT_EQ(ReadFile("out/icon.svg"), "new");
  EXPECT_EQ(ReadFile("out/keep.txt"), "other");
  // A missing source is an error and leaves the old copy.
  WriteFile("out/icon.svg", "old");
  EXPECT_NE(CopyFileReplacing(PathOf("src/missing.svg"), PathOf("out/icon.svg")), "");
  EXPECT_EQ(ReadFile("out/icon.svg"), "old");
}

// Inside a write journal, files are written unsynced beside their place and renamed over it:
// a hard link to the old file keeps the old bytes, the mode of the replaced file stays,
// copies keep their source's time, nothing is left behind, and a failure keeps the old file.
TEST_F(Files, JournalWritesReplaceByRenameAndLeaveNoTemporaries) {
  WriteFile("out/page.html", "old page");
  WriteFile("out/icon.svg", "old icon");
  WriteFile("src/icon.svg", "new icon");
  Touch("src/icon.svg", kNew);
  // Others may read but the group may not, an unusual mix that a newly created file would hardly
  // get by default, so keeping it is visible.
  QFile::setPermissions(PathOf("out/page.html"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
  // The second name shares the inode of the old page. Writing in place would change both; a rename
  // over out/page.html leaves the old bytes under prev-page.html.
  ASSERT_EQ(::link(QFile::encodeName(PathOf("out/page.html")).constData(),
                   QFile::encodeName(PathOf("prev-page.html")).constData()),
            0);
  ASSERT_EQ(::link(QFile::encodeName(PathOf("out/icon.svg")).constData(),
                   QFile::encodeName(PathOf("prev-icon.svg")).constData()),
            0);
  {
    // The save calls are not given the journal; they use it because it exists while they run.
    TDVWriteJournal journal;
    EXPECT_FALSE(journal.Unsynced);
    // The same bytes: nothing written.
    ASSERT_TRUE(SaveTextFileUTF8(PathOf("out/page.html"), "old page", false));
    EXPECT_FALSE(journal.Unsynced);
    ASSERT_TRUE(SaveTextFileUTF8(PathOf("out/page.html"), "new page", false));
    ASSERT_TRUE(SaveTextFileUTF8(PathOf("out/new.html"), "added", false));
    EXPECT_EQ(CopyFileReplacing(PathOf("src/icon.svg"), PathOf("out/icon.svg")), "");
    EXPECT_TRUE(journal.Unsynced);
    // The journal stores cleaned paths, so a lookup has to clean its path the same way.
    EXPECT_TRUE(journal.Files.contains(QDir::cleanPath(PathOf("out/new.html"))));
    // A folder in the way: reported, nothing left beside it.
    QDir().mkpath(PathOf("out/blocked.html"));
    EXPECT_FALSE(SaveTextFileUTF8(PathOf("out/blocked.html"), "x", false));
    EXPECT_NE(CopyFileReplacing(PathOf("src/icon.svg"), PathOf("out/blocked.html")), "");
  }
  EXPECT_EQ(ReadFile("out/page.html"), "new page");
  EXPECT_EQ(ReadFile("prev-page.html"), "old page");
  EXPECT_EQ(ReadFile("out/icon.svg"), "new icon");
  EXPECT_EQ(ReadFile("prev-icon.svg"), "old icon");
  EXPECT_EQ(ReadFile("out/new.html"), "added");
  // Qt also reports the rights of the current user in flags of their own; the mask keeps only
  // those of owner, group and others.
  EXPECT_EQ(QFile::permissions(PathOf("out/page.html")) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                           QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
  EXPECT_EQ(QFileInfo(PathOf("out/icon.svg")).lastModified(), kNew);
  EXPECT_EQ(Names("out"), QStringList({"blocked.html", "icon.svg", "new.html", "page.html"}));
}

// With background writes, pages are written by the journal's thread in the order given: a
// read or a plain write of a queued page on the job's thread waits for it, a page that
// already holds the bytes is left alone, and a failed write is told by Flush.
TEST_F(Files, JournalBackgroundWritesKeepOrderAndTellFailures) {
  WriteFile("out/same.html", "same");
  Touch("out/same.html", kNew);
  // A failed stat leaves the zeroed struct as it is and gives 0.
  const auto inode = [&](const char* name) {
    struct stat st {};
    ::stat(QFile::encodeName(PathOf(name)).constData(), &st);
    return quint64(st.st_ino);
  };
  const quint64 sameInode = inode("out/same.html");
  {
    TDVWriteJournal journal;
    journal.StartBackgroundWrites();
    // True only says that the page was accepted; whether the write worked is known after Flush.
    EXPECT_TRUE(SavePageFile(PathOf("out/same.html"), "same"));
    EXPECT_TRUE(journal.Flush().isEmpty());
    EXPECT_FALSE(journal.Unsynced);

    // Forty writes go to five pages, so each page is queued eight times and the last one must win:
    // p4 ends with v39 and p0 with v35.
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(SavePageFile(PathOf("out/p%1.html").arg(i % 5), QString("v%1").arg(i)));
    EXPECT_EQ(LoadTextFile(PathOf("out/p4.html"), TDVEncoding::UTF8), "v39");
    EXPECT_TRUE(SavePageFile(PathOf("out/last.html"), "queued"));
    // A plain save has to wait for the queued write of the same page, or "queued" could land on
    // top of the newer text.
    ASSERT_TRUE(SaveTextFileUTF8(PathOf("out/last.html"), "written after", false));
    // The page goes to a folder that is not there: queued, then told.
    EXPECT_TRUE(SavePageFile(PathOf("missing/x.html"), "lost"));
    EXPECT_EQ(journal.Flush(), QStringList({PathOf("missing/x.html")}));
    // Flush hands over each failure once and then forgets it.
    EXPECT_TRUE(journal.Flush().isEmpty());
    EXPECT_TRUE(journal.Unsynced);
    EXPECT_TRUE(journal.Files.contains(QDir::cleanPath(PathOf("out/p0.html"))));
    // No Flush follows, so the journal's destructor must finish the queue; the file is read after
    // the block.
    EXPECT_TRUE(SavePageFile(PathOf("out/end.html"), "at the end"));
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ReadFile(QString("out/p%1.html").arg(i)), QString("v%1").arg(35 + i).toUtf8());
  EXPECT_EQ(ReadFile("out/last.html"), "written after");
  EXPECT_EQ(ReadFile("out/end.html"), "at the end");
  // A page replaced by a rename would have a new inode, so the same number and the old time show
  // that it was not written.
  EXPECT_EQ(inode("out/same.html"), sameInode);
  EXPECT_EQ(QFileInfo(PathOf("out/same.html")).lastModified(), kNew);
  EXPECT_FALSE(QFileInfo::exists(PathOf("missing")));
  // Without background writes a page is written at once.
  EXPECT_TRUE(SavePageFile(PathOf("out/now.html"), "now"));
  EXPECT_EQ(ReadFile("out/now.html"), "now");
}

// A new page is written in its place by the journal's thread; one the disk cuts short (here
// the file size limit) is told by Flush and not left half written.
TEST_F(Files, JournalNewPageCutShortIsToldAndNotLeftHalfWritten) {
  QDir().mkpath(PathOf("out"));
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Exceeding the limit raises SIGXFSZ, which ends the process by default. Ignored, it makes the
  // write fail with an error that the journal can report.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  QStringList failed;
  {
    TDVWriteJournal journal;
    journal.StartBackgroundWrites();
    EXPECT_TRUE(SavePageFile(PathOf("out/small.html"), "ok"));
    // Waits until the small page is on disk, so that it is written under the old limit.
    EXPECT_TRUE(journal.Flush().isEmpty());
    struct rlimit small = old;
    // Only the soft limit is lowered, as the process may raise that one again by itself. Eight
    // bytes are far fewer than the page's hundred, so its write is cut short.
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_TRUE(SavePageFile(PathOf("out/big.html"), QString(100, u'x')));
    // The write happens on another thread, so the queue must be drained before the limit is
    // lifted; otherwise the page might be written in full.
    failed = journal.Flush();
    ::setrlimit(RLIMIT_FSIZE, &old);
  }
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(failed, QStringList({PathOf("out/big.html")}));
  EXPECT_EQ(ReadFile("out/small.html"), "ok");
  EXPECT_EQ(Names("out"), QStringList({"small.html"}));
}

} // namespace test_sDVFiles
