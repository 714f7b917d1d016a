#include "sDVZipUnzip.h"

#include "sDVIniFile.h"
#include "sDVWriteJournal.h"
#include "zvTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace test_sDVZipUnzip {

namespace {

class ZipTest : public zvtest::TempDirTest {
protected:
  void SetUp() override {
    zvtest::NeedPeer("unzip");
    zvtest::NeedPeer("zipinfo");
  }

  // A small site-like tree: files at several depths, a hidden file and a hidden folder.
  QString MakeTree() {
    WriteFile("src/site14.xml", "<site/>");
    WriteFile("src/a.jpg", "jpg");
    WriteFile("src/readme", "no extension");
    WriteFile("src/.hidden", "secret");
    WriteFile("src/.git/config", "git");
    WriteFile("src/Data/x.xml", "<x/>");
    WriteFile("src/Data/notes.txt", "notes");
    WriteFile("src/Data/_temp/t.xml", "<t/>");
    WriteFile("src/Data/_frame/_work/w.css", "w");
    WriteFile("src/Data/_frame/f.css", "f");
    WriteFile("src/Data/pics/deep/b.JPG", "JPG");
    WriteFile("src/Design/index.html", "<html>");
    WriteFile("src/Design/style.css", "css");
    WriteFile("src/Preview/p.html", "p");
    WriteFile("src/old.zva", "zva");
    WriteFile("src/tt-group(3)", "group");
    return PathOf("src");
  }

  // The entry names of an archive as zipinfo lists them, sorted.
  QStringList Entries(const QString& archive) {
    QString out;
    EXPECT_EQ(zvtest::RunTool("zipinfo", {"-1", archive}, &out), 0) << out.toStdString();
    QStringList names = out.split(u'\n', Qt::SkipEmptyParts);
    names.sort();
    return names;
  }

  void ExpectArchiveTests(const QString& archive) {
    QString out;
    EXPECT_EQ(zvtest::RunTool("unzip", {"-t", archive}, &out), 0) << out.toStdString();
  }

  QString CommentOf(const QString& archive) {
    QString out;
    zvtest::RunTool("unzip", {"-z", archive}, &out);
    // The first line names the archive; the comment follows.
    return out.section(u'\n', 1).trimmed();
  }
};

TEST_F(ZipTest, FolderMasksAndExclusionsPickTheExpectedFiles) {
  const QString src = MakeTree();
  struct Case {
    const char* masks;
    const char* exclusions;
    QStringList expected;
  } cases[] = {
      {"*.*", "",
       {"Data/_frame/_work/w.css", "Data/_frame/f.css", "Data/_temp/t.xml", "Data/notes.txt",
        "Data/pics/deep/b.JPG", "Data/x.xml", "Design/index.html", "Design/style.css",
        "Preview/p.html", "a.jpg", "old.zva", "readme", "site14.xml", "tt-group(3)"}},
      // masks apply in every sub-folder and ignore letter case
      {"*.xml; *.jpg", "", {"Data/_temp/t.xml", "Data/pics/deep/b.JPG", "Data/x.xml", "a.jpg", "site14.xml"}},
      // a mask with a folder part is anchored at the base folder
      {"Data\\_frame\\*.*", "", {"Data/_frame/_work/w.css", "Data/_frame/f.css"}},
      // the backup exclusion list: anchored folders, anchored file masks, file masks
      {"*.*", "\\Backup;\\Data\\_frame\\_work;\\Design\\*.html;\\Data\\_temp;\\Preview;\\Publish;*.zva",
       {"Data/_frame/f.css", "Data/notes.txt", "Data/pics/deep/b.JPG", "Data/x.xml",
        "Design/style.css", "a.jpg", "readme", "site14.xml", "tt-group(3)"}},
      {"*.*", "_temp;tt-group(3);*.css",
       {"Data/notes.txt", "Data/pics/deep/b.JPG", "Data/x.xml", "Design/index.html",
        "Preview/p.html", "a.jpg", "old.zva", "readme", "site14.xml"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.masks) + " / " + c.exclusions);
    const QString archive = PathOf(QStringLiteral("out%1.zva").arg(n++));
    ASSERT_EQ(ZipFolder(archive, src, c.masks, c.exclusions), QString());
    ExpectArchiveTests(archive);
    EXPECT_EQ(Entries(archive), c.expected);
  }
}

TEST_F(ZipTest, PackagesTakeTheTextAsCommentOtherArchivesAsExclusion) {
  const QString src = MakeTree();
  const QString zvt = PathOf("pkg.zvt");
  ASSERT_EQ(ZipFolder(zvt, src, "*.*", "tt-group(3)", {}, {}, {}, "ignored"), QString());
  ExpectArchiveTests(zvt);
  EXPECT_EQ(CommentOf(zvt), "tt-group(3)");
  EXPECT_EQ(GetZipComment(zvt), "tt-group(3)");
  EXPECT_TRUE(Entries(zvt).contains("tt-group(3)"));

  const QString zva = PathOf("site.zva");
  ASSERT_EQ(ZipFolder(zva, src, "*.*", "tt-group(3)", {}, {}, {}, "My backup"), QString());
  EXPECT_EQ(CommentOf(zva), "My backup");
  EXPECT_EQ(GetZipComment(zva), "My backup");
  EXPECT_FALSE(Entries(zva).contains("tt-group(3)"));
  EXPECT_TRUE(Entries(zva).contains("site14.xml"));

  // An upper-case extension is not a package.
  const QString upper = PathOf("PKG.ZVT");
  ASSERT_EQ(ZipFolder(upper, src, "*.*", "tt-group(3)"), QString());
  EXPECT_FALSE(Entries(upper).contains("tt-group(3)"));
  EXPECT_EQ(GetZipComment(upper), QString());
}

TEST_F(ZipTest, RoundTripKeepsContentsNamesAndTimes) {
  WriteFile(QStringLiteral("src/Caf\u00e9/\u00fcber \u4e2d.txt"), "unicode name");
  WriteFile("src/big.bin", QByteArray(300000, 'z') + QByteArray("end"));
  QFile::setPermissions(PathOf("src/big.bin"), QFile::ReadOwner | QFile::WriteOwner);
  const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1600000000);
  {
    QFile f(PathOf("src/big.bin"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.setFileTime(stamp, QFileDevice::FileModificationTime);
  }
  const QString archive = PathOf("a.zva");
  ASSERT_EQ(ZipFolder(archive, PathOf("src"), "*.*", ""), QString());
  ExpectArchiveTests(archive);
  EXPECT_TRUE(Entries(archive).contains(QStringLiteral("Caf\u00e9/\u00fcber \u4e2d.txt")));

  // The name carries the UTF-8 flag, so Info-ZIP extracts it under its real name.
  const QString byUnzip = PathOf("byunzip");
  QString out;
  ASSERT_EQ(zvtest::RunTool("unzip", {"-q", archive, "-d", byUnzip}, &out), 0) << out.toStdString();
  EXPECT_TRUE(QFile::exists(byUnzip + QStringLiteral("/Caf\u00e9/\u00fcber \u4e2d.txt")));

  const QString dest = PathOf("dest");
  ASSERT_EQ(UnzipArchive(archive, dest), QString());
  EXPECT_EQ(ReadFile(QStringLiteral("dest/Caf\u00e9/\u00fcber \u4e2d.txt")), "unicode name");
  EXPECT_EQ(ReadFile("dest/big.bin"), ReadFile("src/big.bin"));
  EXPECT_EQ(QFileInfo(dest + "/big.bin").lastModified().toSecsSinceEpoch(), stamp.toSecsSinceEpoch());
}

TEST_F(ZipTest, PasswordArchiveOpensOnlyWithItsPassword) {
  WriteFile("src/site14.xml", "<site>private</site>");
  WriteFile("src/Data/a.txt", "a");
  const QString archive = PathOf("secret.zva");
  ASSERT_EQ(ZipFolder(archive, PathOf("src"), "*.*", "", {}, {}, "s3cret", "note"), QString());
  QString info;
  zvtest::RunTool("zipinfo", {"-v", archive}, &info);
  EXPECT_TRUE(info.contains("encrypted")) << info.toStdString();
  EXPECT_FALSE(ReadFile("secret.zva").contains("private"));

  // Without a password handler: an error, nothing of the file written.
  EXPECT_NE(UnzipArchive(archive, PathOf("none")), QString());
  EXPECT_FALSE(QFile::exists(PathOf("none/site14.xml")));

  // The handler gives a wrong password first, then the right one; it is asked once per
  // wrong answer, not once per file.
  QStringList asked;
  int calls = 0;
  auto handler = [&](const QString& file, QString& pw, bool&) {
    asked << file;
    pw = (calls++ == 0) ? "wrong" : "s3cret";
  };
  ASSERT_EQ(UnzipArchive(archive, PathOf("ok"), {}, {}, "*.*", handler), QString());
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(ReadFile("ok/site14.xml"), "<site>private</site>");
  EXPECT_EQ(ReadFile("ok/Data/a.txt"), "a");

  // A handler that gives up skips the files; the extraction itself reports no error.
  auto giveUp = [](const QString&, QString&, bool& skip) { skip = true; };
  EXPECT_EQ(UnzipArchive(archive, PathOf("skip"), {}, {}, "*.*", giveUp), QString());
  EXPECT_FALSE(QFile::exists(PathOf("skip/site14.xml")));
}

TEST_F(ZipTest, TraversalArchiveWritesNothing) {
  zvtest::NeedPeer("python3");
  const QStringList names = {"../escaped.txt", "sub/../../escaped.txt", "/tmp/zv-absolute.txt",
                             "C:/escaped.txt", "..\\escaped.txt"};
  // One crafted archive per name, each with a harmless entry first.
  const QString script = QStringLiteral(
      "import sys, zipfile\n"
      "for i, name in enumerate(sys.argv[2:]):\n"
      "    with zipfile.ZipFile('%s/evil%d.zvt' % (sys.argv[1], i), 'w') as z:\n"
      "        z.writestr('ok.txt', 'ok')\n"
      "        z.writestr(name, 'evil')\n");
  QString out;
  ASSERT_EQ(zvtest::RunTool("python3", QStringList{"-c", script, Path()} + names, &out), 0)
      << out.toStdString();
  for (int i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i].toStdString());
    const QString dest = PathOf("inner/dest");
    const QString error = UnzipArchive(PathOf(QStringLiteral("evil%1.zvt").arg(i)), dest);
    EXPECT_TRUE(error.contains("outside")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(PathOf("inner/escaped.txt")));
    EXPECT_FALSE(QFile::exists(PathOf("escaped.txt")));
    EXPECT_FALSE(QFile::exists("/tmp/zv-absolute.txt"));
    EXPECT_FALSE(QFile::exists(dest + "/ok.txt"));
  }
}

// Every file and folder below root (relative paths), sorted.
QStringList TreeOf(const QString& root) {
  QStringList out;
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) out << QDir(root).relativeFilePath(it.next());
  out.sort();
  return out;
}

// Names as the file system takes them: a name Qt would read as a resource path (":x") or a
// drive ("C:x") is refused like an absolute one or one leaving the folder, with the archive and
// the entry in the message; a "." part stays inside; names longer than the file system allows
// are refused before anything is written. Extraction runs from a working folder of the test's
// own, so that a name taken relative to it would show; nothing appears outside the destination.
TEST_F(ZipTest, EntryNamesAreCheckedAsTheFileSystemTakesThem) {
  zvtest::NeedPeer("python3");
  const QString longPart = QString(300, u'n');
  QStringList deep;
  for (int i = 0; i < 40; ++i) deep << QString(120, QChar(u'a' + i % 26));
  const struct {
    QString name;
    const char* written; // the entry's file below the destination; null: the archive is refused
    const char* reason;  // what the refusal says
  } cases[] = {
      {":x", nullptr, "outside"},
      {":/x", nullptr, "outside"},
      {":evil/dir/x.txt", nullptr, "outside"},
      {"C:x", nullptr, "outside"},
      {"/x", nullptr, "outside"},
      {"a/../../x", nullptr, "outside"},
      {"a/./x", "a/x", nullptr},
      {"./:kept/x", ":kept/x", nullptr},
      {longPart, nullptr, "too long"},
      {deep.join(u'/'), nullptr, "too long"},
  };
  // One archive per name, each with a harmless entry first.
  QStringList names;
  for (const auto& c : cases) names << c.name;
  const QString script = QStringLiteral(
      "import sys, zipfile\n"
      "for i, name in enumerate(sys.argv[2:]):\n"
      "    with zipfile.ZipFile('%s/names%d.zvt' % (sys.argv[1], i), 'w') as z:\n"
      "        z.writestr('ok.txt', 'ok')\n"
      "        z.writestr(name, 'entry')\n");
  QString out;
  ASSERT_EQ(zvtest::RunTool("python3", QStringList{"-c", script, Path()} + names, &out), 0) << out.toStdString();
  const QString work = PathOf("work");
  const QString dest = PathOf("work/dest");
  QDir().mkpath(work);
  struct TWorkingFolder {
    QString Saved = QDir::currentPath();
    ~TWorkingFolder() { QDir::setCurrent(Saved); }
  } restore;
  ASSERT_TRUE(QDir::setCurrent(work));
  for (int i = 0; i < int(std::size(cases)); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name.left(60).toStdString());
    const QString archive = PathOf(QStringLiteral("names%1.zvt").arg(i));
    QDir(dest).removeRecursively();
    const QStringList before = TreeOf(Path());
    const QString error = UnzipArchive(archive, dest);
    QStringList after = TreeOf(Path());
    // What the destination holds now is looked at below; everything else is as it was.
    after.removeIf([](const QString& p) { return p.startsWith(QLatin1String("work/dest")); });
    EXPECT_EQ(after, before);
    if (c.written) {
      EXPECT_EQ(error, QString());
      // The entry's folder, the entry and the harmless file.
      EXPECT_EQ(TreeOf(dest).size(), 3) << TreeOf(dest).join(" | ").toStdString();
      EXPECT_EQ(ReadFile("work/dest/" + QString::fromLatin1(c.written)), "entry");
      EXPECT_EQ(ReadFile("work/dest/ok.txt"), "ok");
    } else {
      EXPECT_TRUE(error.startsWith("Archive " + archive + " refused: ")) << error.toStdString();
      EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
      EXPECT_TRUE(error.contains(c.name)) << error.toStdString();
      EXPECT_FALSE(QFileInfo::exists(dest));
    }
  }
}

TEST_F(ZipTest, ExtractionReplacesLinksInsteadOfWritingThroughThem) {
  WriteFile("pack/victim.txt", "from the archive");
  WriteFile("pack/sub/inner.txt", "inner");
  ASSERT_EQ(ZipFolder(PathOf("pack.zip"), PathOf("pack"), "*.*", QString()), QString());
  WriteFile("outside/victim.txt", "precious");
  QDir().mkpath(PathOf("dest"));
  ASSERT_TRUE(QFile::link(PathOf("outside/victim.txt"), PathOf("dest/victim.txt")));
  ASSERT_TRUE(QFile::link(PathOf("outside"), PathOf("dest/sub")));
  EXPECT_EQ(UnzipArchive(PathOf("pack.zip"), PathOf("dest")), QString());
  EXPECT_EQ(ReadFile("outside/victim.txt"), "precious");
  EXPECT_FALSE(QFileInfo::exists(PathOf("outside/inner.txt")));
  EXPECT_FALSE(QFileInfo(PathOf("dest/victim.txt")).isSymLink());
  EXPECT_EQ(ReadFile("dest/victim.txt"), "from the archive");
  EXPECT_EQ(ReadFile("dest/sub/inner.txt"), "inner");
}

// Inside a build (a write journal on the thread) an entry whose file already holds its bytes is
// left alone, hard links included; a changed one is replaced, never written through, and the
// journal knows it has something to sync; an entry whose file has its size, time and CRC is
// not even inflated.
TEST_F(ZipTest, ExtractionInABuildReplacesOnlyWhatChanged) {
  WriteFile("pack/same.txt", "same");
  WriteFile("pack/changed.txt", "new bytes");
  const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1600000000);
  {
    QFile f(PathOf("pack/changed.txt"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.setFileTime(stamp, QFileDevice::FileModificationTime);
  }
  ASSERT_EQ(ZipFolder(PathOf("pack.zip"), PathOf("pack"), "*.*", QString()), QString());
  WriteFile("previous/same.txt", "same");
  // The same size and time as the entry: only the bytes tell them apart.
  WriteFile("previous/changed.txt", "old bytes");
  {
    QFile f(PathOf("previous/changed.txt"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.setFileTime(stamp, QFileDevice::FileModificationTime);
  }
  QDir().mkpath(PathOf("dest"));
  for (const char* name : {"same.txt", "changed.txt"})
    ASSERT_TRUE(::link(QFile::encodeName(PathOf(QStringLiteral("previous/") + name)).constData(),
                       QFile::encodeName(PathOf(QStringLiteral("dest/") + name)).constData()) == 0);
  const auto inode = [&](const QString& rel) {
    struct stat st {};
    ::stat(QFile::encodeName(PathOf(rel)).constData(), &st);
    return st.st_ino;
  };
  const auto kept = inode("previous/same.txt");
  {
    TDVWriteJournal journal;
    EXPECT_EQ(UnzipArchive(PathOf("pack.zip"), PathOf("dest")), QString());
    EXPECT_TRUE(journal.Unsynced);
    EXPECT_TRUE(journal.Files.contains(QDir::cleanPath(PathOf("dest/same.txt"))));
  }
  EXPECT_EQ(inode("dest/same.txt"), kept);
  EXPECT_NE(inode("dest/changed.txt"), inode("previous/changed.txt"));
  EXPECT_EQ(ReadFile("dest/changed.txt"), "new bytes");
  EXPECT_EQ(ReadFile("previous/changed.txt"), "old bytes");
  EXPECT_EQ(QFileInfo(PathOf("dest/changed.txt")).lastModified().toSecsSinceEpoch(), stamp.toSecsSinceEpoch());
  // Nothing left to write: the journal has nothing to sync.
  TDVWriteJournal again;
  EXPECT_EQ(UnzipArchive(PathOf("pack.zip"), PathOf("dest")), QString());
  EXPECT_FALSE(again.Unsynced);
  EXPECT_TRUE(again.Files.contains(QDir::cleanPath(PathOf("dest/changed.txt"))));
  EXPECT_EQ(ReadFile("dest/changed.txt"), "new bytes");
}

TEST_F(ZipTest, AnArchiveExpandingPastTheCapIsRefused) {
  // 40 MB of zeros pack into a few kilobytes.
  QFile big(PathOf("bomb/zeros.bin"));
  QDir().mkpath(PathOf("bomb"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  const QByteArray block(1024 * 1024, '\0');
  for (int i = 0; i < 40; ++i) big.write(block);
  big.close();
  ASSERT_EQ(ZipFolder(PathOf("bomb.zip"), PathOf("bomb"), "*.*", QString()), QString());
  ASSERT_LT(QFileInfo(PathOf("bomb.zip")).size(), 1024 * 1024);

  std::unique_ptr<TDVIniFile> ini = std::make_unique<TDVIniFile>(PathOf("Zarvo.ini"));
  ini->WriteInteger("General", "MaxUnzipSizeMB", 10);
  SetSettingsIni(std::move(ini));
  const QString error = UnzipArchive(PathOf("bomb.zip"), PathOf("out"));
  EXPECT_TRUE(error.contains("refused")) << error.toStdString();
  EXPECT_FALSE(QFileInfo::exists(PathOf("out/zeros.bin")));
  // The default is generous.
  SetSettingsIni(nullptr);
  EXPECT_EQ(UnzipArchive(PathOf("bomb.zip"), PathOf("out")), QString());
  EXPECT_EQ(QFileInfo(PathOf("out/zeros.bin")).size(), 40 * 1024 * 1024);
}

// Beyond 64 MB an archive expands to at most a hundred times its size: 200 MB of zeros packed
// into a package of some hundred kilobytes are refused whole, the message naming the
// archive, while 40 MB of them (above) and 70 MB of bytes that do not pack are not.
TEST_F(ZipTest, AnArchiveExpandingFarBeyondItsSizeIsRefused) {
  zvtest::NeedPeer("python3");
  const QString script = QStringLiteral(
      "import os, sys, zipfile\n"
      "random = sys.argv[3] == 'random'\n"
      "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_STORED if random else zipfile.ZIP_DEFLATED) as z:\n"
      "    with z.open('a/data.bin', 'w', force_zip64=True) as f:\n"
      "        for _ in range(int(sys.argv[2])): f.write(os.urandom(1 << 20) if random else bytes(1 << 20))\n");
  const QString bomb = PathOf("bomb.zvt");
  QString out;
  ASSERT_EQ(zvtest::RunTool("python3", {"-c", script, bomb, "200", "zeros"}, &out), 0) << out.toStdString();
  ASSERT_LT(QFileInfo(bomb).size(), 1024 * 1024);
  const QString error = UnzipArchive(bomb, PathOf("out"));
  EXPECT_EQ(error, "Archive " + bomb + " refused: it expands to more than 64 MB");
  EXPECT_FALSE(QFileInfo::exists(PathOf("out/a")));

  const QString photos = PathOf("photos.zvp");
  ASSERT_EQ(zvtest::RunTool("python3", {"-c", script, photos, "70", "random"}, &out), 0) << out.toStdString();
  EXPECT_EQ(UnzipArchive(photos, PathOf("out2")), QString());
  EXPECT_EQ(QFileInfo(PathOf("out2/a/data.bin")).size(), 70 * 1024 * 1024);
}

TEST_F(ZipTest, NamesInTheWindowsCodePageAreRead) {
  zvtest::NeedPeer("python3");
  // Archives of the Windows program carry Windows-1252 names without the UTF-8 flag.
  const QString archive = PathOf("old.zva");
  const QString script = QStringLiteral(
      "import sys, zipfile\n"
      "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
      "    z.writestr('Data/caf____.txt', 'old')\n"
      "    z.comment = b'R_sum_'\n"
      "data = open(sys.argv[1], 'rb').read()\n"
      "data = data.replace(b'caf____', b'caf\\xe9\\x85\\x85\\x85')\n"
      "data = data.replace(b'R_sum_', b'R\\xe9sum\\xe9')\n"
      "open(sys.argv[1], 'wb').write(data)\n");
  QString out;
  ASSERT_EQ(zvtest::RunTool("python3", {"-c", script, archive}, &out), 0) << out.toStdString();
  ASSERT_EQ(UnzipArchive(archive, PathOf("d")), QString());
  EXPECT_EQ(ReadFile(QStringLiteral("d/Data/caf\u00e9\u2026\u2026\u2026.txt")), "old");
  EXPECT_EQ(GetZipComment(archive), QStringLiteral("R\u00e9sum\u00e9"));
}

TEST_F(ZipTest, ExtractionHonoursTheMask) {
  const QString src = MakeTree();
  const QString archive = PathOf("t.zva");
  ASSERT_EQ(ZipFolder(archive, src, "*.*", ""), QString());
  const QString dest = PathOf("d");
  ASSERT_EQ(UnzipArchive(archive, dest, {}, {}, "Data\\_frame\\*.*"), QString());
  EXPECT_TRUE(QFile::exists(dest + "/Data/_frame/f.css"));
  EXPECT_TRUE(QFile::exists(dest + "/Data/_frame/_work/w.css"));
  EXPECT_FALSE(QFile::exists(dest + "/Data/x.xml"));
  EXPECT_FALSE(QFile::exists(dest + "/site14.xml"));
}

TEST_F(ZipTest, ProgressIsReportedAndCancelStops) {
  WriteFile("src/a.bin", QByteArray(200000, 'a'));
  WriteFile("src/b.bin", QByteArray(200000, 'b'));
  QStringList files;
  double last = -1;
  const QString archive = PathOf("p.zva");
  ASSERT_EQ(ZipFolder(archive, PathOf("src"), "*.*", "", [&](double p, bool&) { last = p; },
                      [&](const QString& f, double, bool&) {
                        if (!files.contains(f)) files << f;
                      }),
            QString());
  EXPECT_DOUBLE_EQ(last, 100.0);
  EXPECT_EQ(files, QStringList({"a.bin", "b.bin"}));

  last = -1;
  ASSERT_EQ(UnzipArchive(archive, PathOf("x"), [&](double p, bool&) { last = p; }), QString());
  EXPECT_DOUBLE_EQ(last, 100.0);

  // Cancelling while packing leaves no archive behind.
  const QString cancelled = PathOf("c.zva");
  EXPECT_NE(ZipFolder(cancelled, PathOf("src"), "*.*", "", [](double, bool& c) { c = true; }),
            QString());
  EXPECT_FALSE(QFile::exists(cancelled));
  EXPECT_NE(UnzipArchive(archive, PathOf("y"), [](double, bool& c) { c = true; }), QString());
}

TEST_F(ZipTest, SingleFileAndErrorCases) {
  WriteFile("sub/one.txt", "one");
  const QString archive = PathOf("one.zip");
  WriteFile("one.zip", "an older file of that name");
  ASSERT_EQ(ZipOneFile(archive, PathOf("sub/one.txt")), QString());
  ExpectArchiveTests(archive);
  EXPECT_EQ(Entries(archive), QStringList({"one.txt"}));
  EXPECT_EQ(GetZipComment(archive), QString());

  EXPECT_NE(ZipOneFile(PathOf("two.zip"), PathOf("missing.txt")), QString());
  EXPECT_FALSE(QFile::exists(PathOf("two.zip")));

  // A missing archive: an error, nothing written.
  EXPECT_NE(UnzipArchive(PathOf("missing.zva"), PathOf("dest")), QString());
  EXPECT_FALSE(QFileInfo::exists(PathOf("dest")));

  // Not an archive: the comment reader raises, the others report.
  WriteFile("plain.zva", "not a zip file at all");
  EXPECT_THROW(GetZipComment(PathOf("plain.zva")), EZFException);
  EXPECT_NE(UnzipArchive(PathOf("plain.zva"), PathOf("dest2")), QString());

  // An unreadable file in the folder ends the packing with its name (for root too: the guard
  // takes away the rights that read any file).
  WriteFile("locked/a.txt", "a");
  QFile::setPermissions(PathOf("locked/a.txt"), QFileDevice::Permissions());
  {
    zvtest::TReadOnlyFolder ro(PathOf("locked"));
    ASSERT_TRUE(ro.Refuses());
    const QString error = ZipFolder(PathOf("l.zva"), PathOf("locked"), "*.*", "");
    EXPECT_TRUE(error.contains("a.txt")) << error.toStdString();
  }
}

TEST_F(ZipTest, FullDiskIsReportedAsDiskFull) {
  // A tiny memory file system stands for the full disk; it needs the right to mount one.
  const QString small = PathOf("small");
  QDir().mkpath(small);
  QString out;
  if (getuid() != 0 || !zvtest::HaveTool("mount") ||
      zvtest::RunTool("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", small}, &out) != 0)
    GTEST_SKIP() << "cannot mount a small file system here";
  QByteArray noise(400000, Qt::Uninitialized);
  QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
  WriteFile("src/noise.bin", noise);
  const QString result = ZipFolder(small + "/site.zva", PathOf("src"), "*.*", "");
  zvtest::RunTool("umount", {small}, &out);
  EXPECT_EQ(result, "DISK_FULL");
}

TEST_F(ZipTest, NothingMatchingGivesAnEmptyArchiveWithItsComment) {
  WriteFile("src/a.txt", "a");
  const QString archive = PathOf("e.zvp");
  ASSERT_EQ(ZipFolder(archive, PathOf("src"), "*.none", "pp(1)"), QString());
  EXPECT_EQ(QFileInfo(archive).size(), 22 + 5);
  EXPECT_EQ(GetZipComment(archive), "pp(1)");
  EXPECT_EQ(UnzipArchive(archive, PathOf("d")), QString());
}

} // namespace

} // namespace test_sDVZipUnzip
