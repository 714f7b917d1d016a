#include "sDVProcess.h"

#include "uzvAppServices.h"
#include "zvTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtCore/QStandardPaths>

#include <gtest/gtest.h>

#include <cerrno>

namespace test_sDVProcess {

namespace {

class ProcessTest : public zvtest::TempDirTest {
protected:
  void SetUp() override { HeadlessAppServices().Reset(); }
  // A small program: a shell script written here and run as the program itself.
  QString Script(const QString& name, const QByteArray& body) {
    const QString path = WriteFile(name, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
  }
};

TEST(OutputLineSplitter, SplitsLikeAConsoleWould) {
  struct Case {
    std::vector<QByteArray> pieces;
    QStringList expected;
  } cases[] = {
      {{"a\r\nb"}, {"a", "b"}},
      {{"a\nb\rc\r\n"}, {"a", "b", "c"}},
      {{"a\r", "\nb\n"}, {"a", "b"}},     // CR LF split over two reads is one break
      {{"ab\bc\n"}, {"ac"}},              // backspace removes the last character
      {{"\b\bx\n"}, {"x"}},               // on an empty line it does nothing
      {{QByteArray("a\0b\n", 4)}, {"ab"}}, // NUL ignored
      {{"\n\n"}, {"", ""}},               // empty lines stay
      {{"caf\xC3\xA9\b!\n"}, {"caf!"}},   // a UTF-8 character is one character
      {{"caf\xE9\n"}, {QStringLiteral("caf\u00e9")}}, // not UTF-8: Windows-1252
      {{"\xE2\x82", "\xAC\n"}, {QStringLiteral("\u20ac")}},
  };
  for (const auto& c : cases) {
    TDVOutputLineSplitter s;
    QStringList got;
    for (const auto& p : c.pieces) got += s.Feed(p);
    got += s.Finish();
    EXPECT_EQ(got, c.expected) << c.pieces.front().toStdString();
  }
  TDVOutputLineSplitter upper([](const QString& l) { return l.toUpper(); });
  EXPECT_EQ(upper.Feed("ab\ncd"), QStringList{"AB"});
  EXPECT_EQ(upper.Finish(), QStringList{"CD"});
}

TEST_F(ProcessTest, CapturesOutputAndExitCode) {
  const QString prog = Script("tool.sh", "printf 'a\\r\\nb'\necho err >&2\nprintf 'x\\n' \n"
                                         "pwd\necho \"$1|$2\"\nexit 3\n");
  QStringList lines;
  qint64 pid = -1;
  const int code = RunProcessCaptured(prog, {"one arg", "$HOME;ls"}, &lines, Path(), &pid);
  EXPECT_EQ(code, 3);
  EXPECT_GT(pid, 0);
  // Arguments arrive as they are: no shell sees them.
  EXPECT_EQ(lines, (QStringList{"a", "berr", "x", QFileInfo(Path()).canonicalFilePath(),
                                "one arg|$HOME;ls"}));
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty());
}

TEST_F(ProcessTest, KeepsWhatIsWrittenRightBeforeTheEnd) {
  // Lots of output written at once just before exiting, the last line unterminated.
  const QString prog = Script("burst.sh", "i=0\nwhile [ $i -lt 3000 ]; do echo \"line $i\"; i=$((i+1)); done\n"
                                          "printf 'tail'\n");
  QStringList lines;
  EXPECT_EQ(RunProcessCaptured(prog, {}, &lines, QString(), nullptr,
                               [](const QString& l) -> QString { return u'<' + l + u'>'; }),
            0);
  ASSERT_EQ(lines.size(), 3001);
  EXPECT_EQ(lines.first(), "<line 0>");
  EXPECT_EQ(lines.at(2999), "<line 2999>");
  EXPECT_EQ(lines.last(), "<tail>");
  // Without a list the program still runs.
  EXPECT_EQ(RunProcessCaptured(prog, {}, nullptr), 0);
}

TEST_F(ProcessTest, MissingProgramGivesMinusOneAndOneMessage) {
  qint64 pid = 7;
  QStringList lines;
  EXPECT_EQ(RunProcessCaptured(PathOf("no-such-tool"), {"-x"}, &lines, QString(), &pid), -1);
  EXPECT_EQ(pid, 0);
  EXPECT_TRUE(lines.isEmpty());
  const QStringList& msgs = HeadlessAppServices().Messages();
  ASSERT_EQ(msgs.size(), 1);
  EXPECT_TRUE(msgs.first().contains(LastErrorText(ENOENT) + "\r\n\r\n" + PathOf("no-such-tool") + " -x"))
      << msgs.first().toStdString();

  const QString notExec = WriteFile("plain.txt", "echo hi\n");
  EXPECT_EQ(RunProcessCaptured(notExec, {}, nullptr), -1);
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 2);
}

TEST_F(ProcessTest, ProcessCanBeFoundAndTerminatedWhileRunning) {
  // A program file of its own, with upper-case letters in its name.
  const QString prog = PathOf("MySleeper");
  ASSERT_TRUE(QFile::copy(QStandardPaths::findExecutable("sleep"), prog));
  QFile::setPermissions(prog, QFile::permissions(prog) | QFileDevice::ExeOwner);
  QProcess p;
  p.start(prog, {"30"});
  ASSERT_TRUE(p.waitForStarted());
  const QString canonical = QFileInfo(prog).canonicalFilePath();
  // On a busy machine the new process may take a moment to show its program in /proc.
  QElapsedTimer shown;
  shown.start();
  while (FindProcessByExeName("mysleeper") != p.processId() && shown.elapsed() < zvtest::kWaitMs) QThread::msleep(20);
  EXPECT_EQ(FindProcessByExeName("mysleeper"), p.processId());
  EXPECT_EQ(FindProcessByExeName(canonical.toUpper()), p.processId());
  EXPECT_EQ(FindProcessByExeName("/nowhere/MySleeper"), 0);
  EXPECT_EQ(FindProcessByExeName("no-such-program-anywhere"), 0);

  EXPECT_TRUE(TerminateProcessById(p.processId()));
  EXPECT_TRUE(p.waitForFinished(zvtest::kWaitMs));
  EXPECT_EQ(FindProcessByExeName(canonical), 0);
  EXPECT_FALSE(TerminateProcessById(0));
  EXPECT_FALSE(TerminateProcessById(-1));
}

TEST_F(ProcessTest, RunningProgramEndedFromOutsideReturnsItsSignal) {
  // The id is known while the program runs; a handler may end it then.
  const QString prog = Script("wait.sh", "echo go\nexec sleep 30\n");
  QStringList lines;
  qint64 pid = 0;
  QElapsedTimer t;
  t.start();
  struct Killer : TZvHeadlessAppServices {
    qint64* id = nullptr;
    void ProcessMessages() override {
      if (*id > 0) TerminateProcessById(*id);
    }
  } killer;
  killer.id = &pid;
  SetAppServices(&killer);
  const int code = RunProcessCaptured(prog, {}, &lines, QString(), &pid);
  SetAppServices(nullptr);
  EXPECT_EQ(code, 128 + 9);
  EXPECT_LT(t.elapsed(), 20000);
}

TEST(ProcessErrors, LastErrorTexts) {
  EXPECT_EQ(LastErrorText(0), "No error.");
  EXPECT_EQ(LastErrorText(ENOENT), "Error 2: No such file or directory");
  EXPECT_EQ(LastErrorText(99999), "Unknown error code: 99999");
  errno = 0;
  EXPECT_EQ(LastErrorText(), "No error.");
}

TEST_F(ProcessTest, ShutdownGoesThroughSystemctl) {
  const QString bin = Path() + "/bin";
  QDir().mkpath(bin);
  const QString log = PathOf("calls.txt");
  const QString fake = WriteFile("bin/systemctl", "#!/bin/sh\necho \"$@\" >> '" + log.toUtf8() + "'\n");
  QFile::setPermissions(fake, QFile::permissions(fake) | QFileDevice::ExeOwner);
  const QByteArray oldPath = qgetenv("PATH");
  qputenv("PATH", bin.toUtf8() + ":" + oldPath);
  EXPECT_TRUE(ShutDownWindows(EWX_POWEROFF | EWX_FORCE));
  EXPECT_TRUE(ShutDownWindows(EWX_REBOOT));
  EXPECT_FALSE(ShutDownWindows(EWX_LOGOFF));
  qputenv("PATH", oldPath);
  EXPECT_EQ(ReadFile("calls.txt"), QByteArray("poweroff -i\nreboot\n"));
}

} // namespace

} // namespace test_sDVProcess
