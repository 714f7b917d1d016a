#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <csignal>

#include "uzvGit.h"
#include "zvSiteSaveTestSupport.h"
#include "zvTestSupport.h"

namespace test_uzvGit {

using zvtest::ReadBytes;
using zvtest::RunTool;
using zvtest::WriteBytes;

// --- names ---

TEST(GitNames, VersionNameRule) {
  const struct {
    const char* name;
    bool valid;
  } cases[] = {
      {"version-1", true}, {"release/2025-spring", true}, {"beta_2", true}, {"Version-10", true},
      {"a/b/c", true},     {"-x", false},                 {"/x", false},   {"x/", false},
      {"a//b", false},     {"a.b", false},                {"a b", false},  {"\xc3\xa9", false},
      {"", false},         {"x\n", false},                {"*", false},    {"a:b", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GitIsValidBranchName(QString::fromUtf8(c.name)), c.valid) << c.name;
}

TEST(GitNames, ListLinesGiveBareNames) {
  const struct {
    const char* line;
    const char* name;
  } cases[] = {
      {"* version-1", "version-1"}, {"  version-2", "version-2"}, {"version-3", "version-3"},
      {"  beta* ", "beta"},         {"** a/b", "a/b"},            {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GitCleanBranchName(QString::fromUtf8(c.line)), QString::fromUtf8(c.name)) << c.line;
}

TEST(GitNames, IgnoreFileIsByteExact) {
  const QByteArray expected =
      "\r\n/Backup/\r\n/Data/_frame/_work/\r\n/Design/*.html\r\n/Data/_temp/\r\n/Preview/\r\n/Publish/\r\n*.zva";
  EXPECT_EQ(GitIgnoreContent(), expected);
  EXPECT_EQ(GitIgnoreContent().split('\n').size(), 8);
}

// --- with git in temporary folders ---

class GitRunnerTest : public zvtest::SaveSiteTest {
protected:
  void SetUp() override {
    SaveSiteTest::SetUp();
    zvtest::NeedPeer("git");
    // No global or system settings of the machine running the tests.
    qputenv("GIT_CONFIG_NOSYSTEM", "1");
    qputenv("GIT_CONFIG_GLOBAL", "/dev/null");
    FSavedPath = qgetenv("PATH");
  }
  void TearDown() override {
    qputenv("PATH", FSavedPath);
    qunsetenv("GIT_CONFIG_NOSYSTEM");
    qunsetenv("GIT_CONFIG_GLOBAL");
    SetGitOutputSink({});
    SaveSiteTest::TearDown();
  }

  // A site folder with a few files, some of them in ignored places.
  QString SiteFolder(const QString& name = QStringLiteral("site")) {
    const QString dir = PathOf(name) + u'/';
    for (const char* f : {"site14.xml", "Data/notes.txt", "Design/style.css", "Design/index.html", "Backup/a.zip",
                          "Data/_frame/_work/x.css", "Data/_temp/t.tmp", "Preview/index.html", "Publish/index.html",
                          "old.zva", "Data/sub/b.zva"})
      WriteBytes(dir + QString::fromLatin1(f), QByteArray("content of ") + f);
    return dir;
  }

  QString Git(const QString& folder, const QStringList& args) {
    QString out;
    const int rc = RunTool("git", QStringList{"-C", folder} + args, &out);
    EXPECT_EQ(rc, 0) << args.join(' ').toStdString() << ": " << out.toStdString();
    return out.trimmed();
  }
  QStringList Branches(const QString& folder) {
    QStringList out;
    EXPECT_TRUE(GitListBranches(folder, nullptr, &out));
    return out;
  }
  int CommitCount(const QString& folder, const QString& rev = QStringLiteral("HEAD")) {
    return Git(folder, {"rev-list", "--count", rev}).toInt();
  }

  QByteArray FSavedPath;
};

TEST_F(GitRunnerTest, EnablingCreatesTheFirstVersionWithOneCommitOfWhatIsNotIgnored) {
  const QString dir = SiteFolder();
  QStringList log;
  ASSERT_TRUE(GitInitRepository(dir, &log)) << log.join('\n').toStdString();

  EXPECT_EQ(ReadBytes(dir + ".gitignore"), GitIgnoreContent());
  EXPECT_EQ(Branches(dir), QStringList{"* version-1"});
  const QStringList subjects = Git(dir, {"log", "--format=%s"}).split('\n');
  ASSERT_EQ(subjects.size(), 1);
  EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ website initial version$")
                  .match(subjects.first())
                  .hasMatch())
      << subjects.first().toStdString();
  EXPECT_EQ(Git(dir, {"config", "core.autocrlf"}), "false");
  EXPECT_EQ(Git(dir, {"config", "core.eol"}), "lf");
  EXPECT_EQ(Git(dir, {"log", "--format=%an"}), "Zarvo");

  // What the ignore file keeps out, and what stays tracked.
  for (const char* ignored : {"Backup/a.zip", "Data/_frame/_work/x.css", "Design/index.html", "Data/_temp/t.tmp",
                              "Preview/index.html", "Publish/index.html", "old.zva", "Data/sub/b.zva"}) {
    QString out;
    EXPECT_EQ(RunTool("git", {"-C", dir, "check-ignore", "-q", ignored}, &out), 0) << ignored;
  }
  const QStringList tracked = Git(dir, {"ls-files"}).split('\n');
  EXPECT_EQ(tracked, (QStringList{".gitignore", "Data/notes.txt", "Design/style.css", "site14.xml"}));

  // The log: one ">>> " line per command, the folder without its trailing separator, then
  // git's own lines.
  const QStringList commands = log.filter(QRegularExpression("^>>> "));
  ASSERT_EQ(commands.size(), 7) << log.join('\n').toStdString();
  EXPECT_TRUE(commands[0].endsWith(" -C " + dir.chopped(1) + " init --initial-branch=version-1")) << commands[0].toStdString();
  EXPECT_TRUE(commands[6].contains(" commit -m \"")) << commands[6].toStdString();
  EXPECT_GT(log.size(), 7);
}

TEST_F(GitRunnerTest, EveryFullSaveAddsOneCommitAndTheLogReachesTheSink) {
  auto site = NewSite("saved");
  ASSERT_TRUE(GitInitRepository(site->DirRoot()));
  ASSERT_TRUE(site->IsGitEnabled());
  QStringList sink;
  SetGitOutputSink([&](const QStringList& lines) { sink << lines; });
  for (int i = 1; i <= 2; ++i) {
    WriteBytes(site->DirData() + "notes.txt", QByteArray::number(i));
    site->SetModified(true);
    ASSERT_TRUE(site->Save());
    EXPECT_EQ(CommitCount(site->DirRoot()), 1 + i);
  }
  EXPECT_TRUE(Git(site->DirRoot(), {"log", "-1", "--format=%s"}).endsWith("Z save website changes"));
  EXPECT_EQ(sink.filter(QRegularExpression("^>>> ")).size(), 4);
  // A save of the site file alone commits nothing. (The site file gets a change of its own:
  // its modification date alone has a resolution of one second.)
  site->XMLData()->WriteString("site.general.test_note", "written alone");
  ASSERT_TRUE(site->Save(true));
  EXPECT_EQ(CommitCount(site->DirRoot()), 3);
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty()) << HeadlessAppServices().Messages().join('\n').toStdString();

  // The site file written alone is committed by the next commit; after it, nothing to
  // commit is success.
  ASSERT_TRUE(GitCommitAll(site->DirRoot()));
  EXPECT_EQ(CommitCount(site->DirRoot()), 4);
  QStringList log;
  EXPECT_TRUE(GitCommitAll(site->DirRoot(), &log)) << log.join('\n').toStdString();
  EXPECT_EQ(CommitCount(site->DirRoot()), 4);
}

TEST_F(GitRunnerTest, VersionsAreCreatedRenamedSwitchedAndDeleted) {
  const QString dir = SiteFolder();
  ASSERT_TRUE(GitInitRepository(dir));

  // Create: from the active version, and made active.
  QStringList log;
  ASSERT_TRUE(GitCreateBranch(dir, "version-2", &log)) << log.join('\n').toStdString();
  EXPECT_EQ(Branches(dir), (QStringList{"  version-1", "* version-2"}));
  WriteBytes(dir + "Data/notes.txt", "changed in version-2");
  ASSERT_TRUE(GitCommitAll(dir));

  // A name that exists already, or that breaks the rule (nothing run).
  log.clear();
  EXPECT_FALSE(GitCreateBranch(dir, "version-1", &log));
  EXPECT_FALSE(log.isEmpty());
  log.clear();
  EXPECT_FALSE(GitCreateBranch(dir, "bad name", &log));
  EXPECT_FALSE(GitRenameBranch(dir, "version-2", "a.b", &log));
  EXPECT_TRUE(log.isEmpty());

  // Switch: pending changes are committed first, then the other version's files come back.
  WriteBytes(dir + "Data/pending.txt", "pending");
  ASSERT_TRUE(GitSwitchBranch(dir, "  version-1"));
  EXPECT_EQ(Branches(dir), (QStringList{"* version-1", "  version-2"}));
  EXPECT_EQ(ReadBytes(dir + "Data/notes.txt"), "content of Data/notes.txt");
  EXPECT_FALSE(QFileInfo::exists(dir + "Data/pending.txt"));
  EXPECT_TRUE(Git(dir, {"log", "-1", "--format=%s", "version-2"}).endsWith("Z safe commit before changing branch"));
  // Switching to the active version with nothing pending changes nothing and succeeds.
  EXPECT_TRUE(GitSwitchBranch(dir, "* version-1"));
  EXPECT_EQ(CommitCount(dir), 1);

  // Rename: the old name may be a list line; the new one stands as typed.
  ASSERT_TRUE(GitRenameBranch(dir, "  version-2", "release/2025-spring"));
  EXPECT_EQ(Branches(dir), (QStringList{"  release/2025-spring", "* version-1"}));
  // The active version can be renamed too.
  ASSERT_TRUE(GitRenameBranch(dir, "* version-1", "Version-10"));
  EXPECT_EQ(Branches(dir), (QStringList{"* Version-10", "  release/2025-spring"}));

  // Delete: forced, although its commits exist nowhere else.
  ASSERT_TRUE(GitDeleteBranch(dir, "  release/2025-spring"));
  EXPECT_EQ(Branches(dir), QStringList{"* Version-10"});
  // An option in place of a name runs nothing.
  log.clear();
  EXPECT_FALSE(GitDeleteBranch(dir, "--all", &log));
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(GitRunnerTest, FailuresAreReported) {
  const QString dir = SiteFolder();
  ASSERT_TRUE(GitInitRepository(dir));

  // A held index lock: adding fails, and the commit is not attempted.
  WriteBytes(dir + ".git/index.lock", "");
  WriteBytes(dir + "Data/notes.txt", "changed");
  QStringList log;
  EXPECT_FALSE(GitCommitAll(dir, &log));
  EXPECT_EQ(log.filter(QRegularExpression("^>>> ")).size(), 1) << log.join('\n').toStdString();
  EXPECT_TRUE(log.join('\n').contains("index.lock")) << log.join('\n').toStdString();
  // The switch does not check out over changes it could not keep.
  GitExec(dir, {"branch", "version-2"});
  EXPECT_FALSE(GitSwitchBranch(dir, "version-2"));
  EXPECT_EQ(Git(dir, {"branch", "--show-current"}), "version-1");
  QFile::remove(dir + ".git/index.lock");

  // No git on the path.
  qputenv("PATH", "");
  log.clear();
  EXPECT_FALSE(GitCommitAll(dir, &log));
  EXPECT_FALSE(GitListBranches(dir, &log, nullptr));
  EXPECT_TRUE(log.join('\n').contains("not found")) << log.join('\n').toStdString();
  qputenv("PATH", FSavedPath);

  // Not a repository at all.
  const QString plain = PathOf("plain");
  QDir().mkpath(plain);
  log.clear();
  EXPECT_FALSE(GitCommitAll(plain, &log));
  EXPECT_FALSE(log.isEmpty());
}

TEST_F(GitRunnerTest, AHangingGitIsEnded) {
  const QString bin = PathOf("bin");
  const QString pidFile = PathOf("git.pid");
  WriteBytes(bin + "/git", "#!/bin/sh\necho started\necho $$ > '" + pidFile.toUtf8() + "'\nexec sleep 60\n");
  QFile::setPermissions(bin + "/git", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("PATH", bin.toUtf8() + ":/usr/bin:/bin");
  const int former = SetGitTimeout(1500);
  QStringList log;
  QElapsedTimer t;
  t.start();
  const bool ok = GitExec(PathOf("."), {"status"}, &log);
  SetGitTimeout(former);
  EXPECT_FALSE(ok);
  EXPECT_LT(t.elapsed(), 20000);
  EXPECT_TRUE(log.contains("started")) << log.join('\n').toStdString();
  EXPECT_TRUE(log.last().contains("was ended")) << log.join('\n').toStdString();
  const pid_t pid = ReadBytes(pidFile).trimmed().toInt();
  ASSERT_GT(pid, 0);
  EXPECT_NE(::kill(pid, 0), 0) << "the hanging program still runs";
}

// Removing the repository takes only the history and the ignore file: every file of the
// site, ignored ones and those of sub-folders included, stays; a folder without a
// repository is left as it is.
TEST_F(GitRunnerTest, RemovingTheRepositoryKeepsEveryFileOfTheSite) {
  const QString dir = SiteFolder();
  ASSERT_TRUE(GitInitRepository(dir));
  WriteBytes(dir + "Data/.gitkeep", "mine");
  ASSERT_TRUE(GitRemoveRepository(dir));
  EXPECT_FALSE(QFileInfo::exists(dir + ".git"));
  EXPECT_FALSE(QFileInfo::exists(dir + ".gitignore"));
  for (const char* f : {"site14.xml", "Data/notes.txt", "Design/style.css", "Backup/a.zip", "Data/_temp/t.tmp",
                        "Publish/index.html", "old.zva", "Data/sub/b.zva"})
    EXPECT_EQ(ReadBytes(dir + QString::fromLatin1(f)), QByteArray("content of ") + f) << f;
  EXPECT_EQ(ReadBytes(dir + "Data/.gitkeep"), "mine");

  // Nothing to remove: true, and the folder keeps what it holds.
  EXPECT_TRUE(GitRemoveRepository(dir));
  EXPECT_TRUE(QFileInfo::exists(dir + "site14.xml"));
  EXPECT_TRUE(GitRemoveRepository(PathOf("no-such-site")));
}

} // namespace test_uzvGit
