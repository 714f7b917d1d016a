/*
 * Checks writing, restoring and swapping in site archives. Archives are made by the code itself or
 * by zip, 7z and Python, so both directions are compared with other tools. The swap tests build a
 * site with new content in its _temp folder, apply the swap and compare the files before and
 * after. Apply must be followed by Commit to last: Rollback, or the end of the object's life,
 * brings the old site back. Most calls return an error text, empty on success.
 */
#include <gtest/gtest.h>

#include <QtCore/QDirIterator>
#include <QtCore/QFile>

#include "sDVZipUnzip.h"
#include "uzvSiteArchives.h"
#include "zvSiteTestSupport.h"

namespace test_uzvSiteArchiveSwap {

namespace {

class SiteArchiveSwapTest : public zvtest::SiteTest {
protected:
  // Every file below folder with its bytes, by relative path.
  QMap<QString, QByteArray> Snapshot(const QString& folder) const {
    QMap<QString, QByteArray> files;
    // Hidden files are included, because the version history in .git is part of what the swap
    // tests compare.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString f = it.next();
      // The staging folder is the restore's own: what it leaves there does not count.
      if (QDir(folder).relativeFilePath(f).startsWith(QLatin1String("_temp/"))) continue;
      QFile file(f);
      file.open(QIODevice::ReadOnly);
      files.insert(QDir(folder).relativeFilePath(f), file.readAll());
    }
    return files;
  }
  // Returns the folder with a trailing slash, so that names such as "Data/" can be appended
  // directly.
  QString MakeTree(const QString& root, const QList<std::pair<const char*, const char*>>& files) {
    for (const auto& [name, text] : files) WriteFile(root + u'/' + QString::fromLatin1(name), text);
    return PathOf(root) + u'/';
  }
  // Writes a ZIP archive with the tool, from inside folder, with extra arguments.
  bool Tool(const QString& program, const QStringList& args, const QString& folder) {
    QString out;
    // The tool inherits the working directory of the test process, so that is changed for the call
    // and put back afterwards. Relative arguments such as ../aes.zva depend on it.
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(folder);
    const int rc = zvtest::RunTool(program, args, &out);
    QDir::setCurrent(cwd);
    EXPECT_EQ(rc, 0) << out.toStdString();
    return rc == 0;
  }
};

TEST_F(SiteArchiveSwapTest, BackupNamesCountUpWithFourDigits) {
  const QString f = PathOf(QStringLiteral("bk/"));
  QDir().mkpath(f);
  // Takes a full path but returns only the file name. It reserves nothing: the name moves on once
  // a file with it exists.
  EXPECT_EQ(MakeBackupName(f + "shop.zva"), "shop.zva");
  WriteFile("bk/shop.zva", "a");
  EXPECT_EQ(MakeBackupName(f + "shop.zva"), "shop-0001.zva");
  WriteFile("bk/shop-0001.zva", "b");
  EXPECT_EQ(MakeBackupName(f + "shop.zva"), "shop-0002.zva");
  // Digits already in the requested name are not counted up. The name is taken whole and gets its
  // own counter, so 9999 cannot overflow here.
  WriteFile("bk/site-9999.zva", "c");
  EXPECT_EQ(MakeBackupName(f + "site-9999.zva"), "site-9999-0001.zva");
}

TEST_F(SiteArchiveSwapTest, ArchivesHoldTheVersionHistoryUnlessLeftOutAndPassOtherTools) {
  const QString site = MakeTree("s", {{"site14.xml", "<site/>"}, {".git/HEAD", "ref"}, {".gitignore", "Preview"},
                                      {"Data/a.txt", "a"}, {"Preview/p.html", "p"}});
  const QString zva = PathOf("out/full.zva");
  QDir().mkpath(PathOf("out"));
  qint64 size = 0;
  ASSERT_EQ(WriteSiteArchive(zva, "weekly", site, QString(), {}, "pw1", &size), QString());
  EXPECT_EQ(size, QFileInfo(zva).size());
  EXPECT_FALSE(QFileInfo::exists(PathOf("out/_temp.zip")));
  QString out;
  // The names can be listed without the password, since ZIP encryption covers the data of the
  // entries and not their names.
  ASSERT_EQ(zvtest::RunTool("unzip", {"-l", zva}, &out), 0);
  for (const char* n : {".git/HEAD", ".gitignore", "Data/a.txt", "site14.xml"})
    EXPECT_TRUE(out.contains(QString::fromLatin1(n))) << n;
  EXPECT_FALSE(out.contains("Preview"));
  if (zvtest::HavePeer("7z")) {
    EXPECT_EQ(zvtest::RunTool("7z", {"t", "-ppw1", zva}, &out), 0) << out.toStdString();
    // A wrong password has to fail, otherwise the test before it would also pass for an archive
    // that is not encrypted.
    EXPECT_NE(zvtest::RunTool("7z", {"t", "-pwrong", zva}, &out), 0);
  }

  // Writes over the existing archive. The names to leave out are separated by semicolons, and this
  // time no password is set.
  ASSERT_EQ(WriteSiteArchive(zva, QString(), site, "\\.git;.gitignore", {}, QString()), QString());
  zvtest::RunTool("unzip", {"-l", zva}, &out);
  EXPECT_FALSE(out.contains(".git"));
  EXPECT_TRUE(out.contains("site14.xml"));
}

TEST_F(SiteArchiveSwapTest, AFailingWriteKeepsTheOldArchive) {
  const QString site = MakeTree("s", {{"site14.xml", "<site/>"}});
  const QString zva = PathOf("out/keep.zva");
  WriteFile("out/keep.zva", "old archive");
  // A source folder that is not there, then an archive that cannot be read in the middle.
  EXPECT_FALSE(WriteSiteArchive(zva, QString(), PathOf("missing"), QString(), {}, QString()).isEmpty());
  EXPECT_EQ(ReadFile("out/keep.zva"), "old archive");
  // Cancelling half-way.
  WriteFile("s/big.bin", QByteArray(1 << 20, 'x'));
  // Unlike the portable site copy, a cancelled write returns a text. The old archive must be
  // untouched and the temporary file gone.
  const QString r = WriteSiteArchive(zva, QString(), site, QString(),
                                     [](double p, bool& cancel) { cancel = p > 10; }, QString());
  EXPECT_FALSE(r.isEmpty());
  EXPECT_EQ(ReadFile("out/keep.zva"), "old archive");
  EXPECT_FALSE(QFileInfo::exists(PathOf("out/_temp.zip")));
}

TEST_F(SiteArchiveSwapTest, ArchivesOfOtherToolsRestoreAndPasswordsAreAskedThreeTimes) {
  MakeTree("src", {{"site14.xml", "<site>é</site>"}, {"Data/x.txt", "x"}});
  QList<std::pair<QString, QStringList>> makers{{"zip", {"-r", "-P", "geheim", "../zipcrypto.zva", "."}}};
  // The AES archive needs 7z; without it the case ends skipped (a failure under CI=true).
  if (zvtest::HavePeer(QStringLiteral("7z")))
    makers.append({"7z", {"a", "-tzip", "-pgeheim", "-mem=AES256", "../aes.zva", "."}});
  for (const auto& [tool, args] : makers) {
    ASSERT_TRUE(Tool(tool, args, PathOf("src")));
    // The archive is the last argument but one, and mid(3) cuts off the leading "../":
    // "../zipcrypto.zva" becomes zipcrypto.zva, next to the src folder.
    const QString zva = PathOf(args[args.size() - 2].mid(3));
    auto& app = HeadlessAppServices();
    app.Reset();
    app.QueueInput("wrong");
    app.QueueInput("geheim");
    const QString dest = PathOf("r-" + tool + "/");
    EXPECT_EQ(TZvSiteArchives::RestoreSite(zva, dest, {}, {}, ZvaPasswordRequest), QString()) << tool.toStdString();
    // One message for each password request: the wrong answer and then the right one.
    EXPECT_EQ(app.Messages().size(), 2) << tool.toStdString();
    EXPECT_EQ(ReadFile(QStringLiteral("r-%1/site14.xml").arg(tool)), "<site>é</site>");
    // Three wrong answers end the restore.
    app.Reset();
    // The right password is queued in fourth place. The restore must give up after three answers
    // and never reach it.
    for (const char* p : {"a", "b", "c", "geheim"}) app.QueueInput(p);
    EXPECT_EQ(TZvSiteArchives::RestoreSite(zva, PathOf("w-" + tool), {}, {}, ZvaPasswordRequest), "Incorrect password");
    EXPECT_EQ(app.Messages().size(), 3);
  }
}

TEST_F(SiteArchiveSwapTest, APasswordOfTheWindowsCodePageIsAccepted) {
  // The Windows program wrote passwords in its code page: "é" is one byte 0xE9.
  MakeTree("src", {{"site14.xml", "<site/>"}});
  // zip takes the password's bytes as they are.
  ASSERT_TRUE(Tool("python3", {"-c",
      "import subprocess;"
      "subprocess.run([b'zip',b'-q',b'-P',b'caf\\xe9',b'../cp.zva',b'site14.xml'],check=True)"}, PathOf("src")));
  auto& app = HeadlessAppServices();
  app.Reset();
  app.QueueInput(QStringLiteral("café"));
  EXPECT_EQ(TZvSiteArchives::RestoreSite(PathOf("cp.zva"), PathOf("cp/"), {}, {}, ZvaPasswordRequest), QString());
  // A single request is enough: the other encoding of the password is tried with the same answer,
  // without asking again.
  EXPECT_EQ(app.Messages().size(), 1);
  EXPECT_TRUE(QFileInfo::exists(PathOf("cp/site14.xml")));
}

TEST_F(SiteArchiveSwapTest, EntriesLeavingTheFolderAreRefused) {
  // Crafted archives: a parent step, an absolute name, a drive and a symbolic link.
  const char* script =
      "import zipfile,stat,sys\n"
      "def mk(name, entries):\n"
      "  z=zipfile.ZipFile(name,'w')\n"
      "  for n,data,link in entries:\n"
      "    i=zipfile.ZipInfo(n)\n"
      "    if link: i.create_system=3; i.external_attr=(stat.S_IFLNK|0o777)<<16\n"
      "    z.writestr(i,data)\n"
      "  z.close()\n"
      "mk('dots.zva',[('site14.xml','s',0),('../evil.txt','e',0)])\n"
      "mk('abs.zva',[('site14.xml','s',0),('/tmp/zv-evil.txt','e',0)])\n"
      "mk('drive.zva',[('site14.xml','s',0),('C:/evil.txt','e',0)])\n"
      "mk('back.zva',[('site14.xml','s',0),('..\\\\evil.txt','e',0)])\n"
      "mk('link.zva',[('site14.xml','s',0),('Data/up','../../',1)])\n";
  // Every archive starts with an ordinary site14.xml, followed by the entry to be refused. For the
  // link, create_system 3 means Unix, which makes the upper 16 bits of external_attr count as the
  // file mode.
  ASSERT_TRUE(Tool("python3", {"-c", script}, PathOf("")));
  for (const char* name : {"dots", "abs", "drive", "back", "link"}) {
    // The target lies one level deeper than x/<name>, so a parent step that got through would land
    // at x/<name>/evil.txt, where the last check looks.
    const QString dest = PathOf(QStringLiteral("x/%1/stage/").arg(name));
    const QString r = TZvSiteArchives::RestoreSite(PathOf(QString::fromLatin1(name) + ".zva"), dest);
    EXPECT_TRUE(r.contains("refused")) << name << " " << r.toStdString();
    // Even the ordinary first entry must not appear, so an archive is refused as a whole and not
    // at the entry that offends.
    EXPECT_FALSE(QFileInfo::exists(dest + "site14.xml")) << name;
    EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("x/%1/evil.txt").arg(name)))) << name;
  }
}

TEST_F(SiteArchiveSwapTest, TheSwapReplacesTheSiteAndTheRollbackBringsItBack) {
  // keepVersioning decides whose .git survives: the one from the staged content, or the site's
  // own.
  struct Case {
    const char* name;
    bool keepVersioning;
    const char* expectGitHead;  // nullptr: no .git after the swap
  } cases[] = {{"replace", false, "staged"}, {"active-version", true, "own"}};
  for (const Case& c : cases) {
    const QString root = MakeTree(QString::fromLatin1(c.name),
                                  {{"site14.xml", "old"}, {"site13.xml", "older"}, {"Data/old.txt", "o"},
                                   {"Data/sub/deep.txt", "d"}, {"Backup/a.zva", "keep"}, {"Design/p.html", "keep"},
                                   {"Preview/i.html", "gone"}, {"Publish/i.html", "gone"}, {".git/HEAD", "own"},
                                   {".gitignore", "own"}, {"theme/t.css", "old css"}});
    MakeTree(QString::fromLatin1(c.name) + "/_temp",
             {{"site14.xml", "new"}, {"Data/new.txt", "n"}, {"theme/t.css", "new css"}, {".git/HEAD", "staged"}});
    const auto before = Snapshot(root);
    {
      TZvSiteContentSwap swap(root, root + "Data/", root + "_temp/", c.keepVersioning);
      ASSERT_EQ(swap.Apply(), QString()) << c.name;
      EXPECT_EQ(ReadFile(QString::fromLatin1(c.name) + "/site14.xml"), "new");
      // Rolling back works even after a complete Apply, as long as Commit has not been called.
      ASSERT_TRUE(swap.Rollback());
    }
    EXPECT_EQ(Snapshot(root), before) << c.name;

    // The same swap committed.
    {
      // The staged files are not created again, so this Apply also proves that the rollback
      // returned them to _temp.
      TZvSiteContentSwap swap(root, root + "Data/", root + "_temp/", c.keepVersioning);
      ASSERT_EQ(swap.Apply(), QString());
      swap.Commit();
    }
    const auto after = Snapshot(root);
    // Data is replaced as a whole, so old.txt and sub/deep.txt are gone, as are site13.xml,
    // Preview and Publish. Backup and Design belong to the site and stay.
    QMap<QString, QByteArray> expected{{"site14.xml", "new"}, {"Data/new.txt", "n"}, {"theme/t.css", "new css"},
                                       {"Backup/a.zva", "keep"}, {"Design/p.html", "keep"},
                                       {".git/HEAD", c.expectGitHead}};
    // The staged content has no .gitignore, so the site's own one survives only when its
    // versioning is kept.
    if (c.keepVersioning) expected.insert(".gitignore", "own");
    EXPECT_EQ(after, expected) << c.name;
    EXPECT_FALSE(QFileInfo::exists(root + "_temp"));
  }
}

TEST_F(SiteArchiveSwapTest, AnUnfinishedSwapIsUndoneWhenDropped) {
  const QString root = MakeTree("site", {{"site14.xml", "old"}, {"Data/a.txt", "a"}});
  MakeTree("site/_temp", {{"site14.xml", "new"}});
  const auto before = Snapshot(root);
  {
    // Neither Commit nor Rollback is called, so leaving the block has to undo the swap through the
    // destructor.
    TZvSiteContentSwap swap(root, root + "Data/", root + "_temp/", false);
    ASSERT_EQ(swap.Apply(), QString());
  }
  EXPECT_EQ(Snapshot(root), before);
}

TEST_F(SiteArchiveSwapTest, SiteFilesAreFoundNewestFirstOrOldestFirst) {
  MakeTree("f", {{"site13.xml", "x"}, {"site5.xml", "x"}, {"site.xml", "x"}});
  // The numbers are compared as numbers: 13 is newer than 5, although "site13" sorts before
  // "site5" as text. A name without a number counts as the oldest.
  EXPECT_TRUE(FindSiteFileNewestFirst(PathOf("f")).endsWith("/site13.xml"));
  EXPECT_TRUE(FindFormerSiteFileOldestFirst(PathOf("f")).endsWith("/site.xml"));
  // A folder that does not exist gives an empty result and no error.
  EXPECT_EQ(FindSiteFileNewestFirst(PathOf("none")), QString());
}

}  // namespace

} // namespace test_uzvSiteArchiveSwap
