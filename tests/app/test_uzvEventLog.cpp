/*
 * Tests the event log against a real file in a temporary data folder: time stamps, resetting, the
 * debug mode, parallel writers, and failures that must not reach the caller. Folders and debug
 * mode are global, so the fixture redirects them before each test and restores the folders
 * afterwards. The translation case at the end is independent of the log.
 */
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <stdexcept>
#include <thread>
#include <vector>

#include "uzvApplication.h"
#include "uzvEventLog.h"
#include "uzvFolders.h"

namespace test_uzvEventLog {

namespace {

class EventLogTest : public ::testing::Test {
protected:
  void SetUp() override {
    FSaved = ZvFolders();
    TZvFolders f = FSaved;
    // Only the data folder moves; the other folders keep their saved values.
    f.DataDir = FUser.path();
    SetZvFolders(f);
    SetDebugMode(0);
  }
  void TearDown() override {
    SetDebugMode(0);
    SetZvFolders(FSaved);
  }
  // Splits the log at CRLF and drops the empty piece after the last line end. A missing file gives
  // an empty list just like an empty file, so tests that care check for existence separately.
  QStringList Lines() const {
    QFile f(EventLogFileName());
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  QTemporaryDir FUser;
  TZvFolders FSaved;
};

const QRegularExpression kStamp(QStringLiteral("^\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2} "));

TEST_F(EventLogTest, ResetEmptiesAndLinesCarryTheirTimeStamp) {
  QFile debug(DataDir() + "Zarvo.debug.txt");
  ASSERT_TRUE(debug.open(QIODevice::WriteOnly));
  debug.close();
  LogEvent("before");
  ResetLog();
  EXPECT_FALSE(QFile::exists(DataDir() + "Zarvo.debug.txt"));
  EXPECT_TRUE(QFile::exists(EventLogFileName()));
  EXPECT_TRUE(Lines().isEmpty());
  LogEvent(QString::fromUtf8("Opened « Café » site"));
  LogEvent("two\r\nlines");
  const QStringList lines = Lines();
  // One line from the first call and two from the second, whose text contains a line break.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(kStamp.match(lines[0]).hasMatch()) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].endsWith(QString::fromUtf8("Opened « Café » site")));
  EXPECT_TRUE(lines[1].endsWith("two"));
  EXPECT_EQ(lines[2], "lines"); // only the first physical line is stamped
}

TEST_F(EventLogTest, NegativeDebugModeWritesNothingButResetStillEmpties) {
  LogEvent("old");
  SetDebugMode(-1);
  ResetLog();
  LogEvent("hidden");
  EXPECT_TRUE(QFile::exists(EventLogFileName()));
  EXPECT_TRUE(Lines().isEmpty());
  SetDebugMode(1);
  LogEvent("shown");
  // Exactly one line: "old" was emptied although the mode was negative, and "hidden" was not kept
  // for later.
  EXPECT_EQ(Lines().size(), 1);
}

TEST_F(EventLogTest, EightThreadsWriteWholeLines) {
  ResetLog();
  constexpr int kThreads = 8, kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      // Each thread repeats its own letter, so thread 2 writes sixty times "c" and a mixed line
      // can be recognised.
      const QString body = QString(60, QChar('a' + t));
      for (int i = 0; i < kLines; ++i) LogEvent(QStringLiteral("T%1 %2 ").arg(t).arg(i) + body);
    });
  // All writers must finish before the file is read and counted.
  for (auto& th : threads) th.join();
  const QStringList lines = Lines();
  ASSERT_EQ(lines.size(), kThreads * kLines);
  // kStamp has no groups, so group 1 is the thread digit and group 2 the letter; the letter plus
  // 59 repeats makes 60.
  const QRegularExpression whole(kStamp.pattern() + QStringLiteral("T(\\d) \\d+ ([a-h])\\2{59}$"));
  for (const QString& line : lines) {
    const auto m = whole.match(line);
    ASSERT_TRUE(m.hasMatch()) << line.toStdString();
    // The digit and the letter must belong together: T3 goes with "d".
    EXPECT_EQ(m.captured(2).at(0), QChar('a' + m.captured(1).toInt()));
  }
}

TEST_F(EventLogTest, UnwritableLogNeverReachesTheCaller) {
  TZvFolders f = ZvFolders();
  // The parent folder is missing too, and the last check shows that logging does not create the
  // path.
  f.DataDir = FUser.path() + "/missing/folder";
  SetZvFolders(f);
  EXPECT_NO_THROW(LogEvent("lost"));
  EXPECT_NO_THROW(ResetLog());
  EXPECT_FALSE(QFile::exists(EventLogFileName()));
}

TEST_F(EventLogTest, EscapingExceptionsAreLoggedAndSwallowed) {
  ResetLog();
  EXPECT_FALSE(RunGuarded([]() -> bool { throw std::runtime_error("button failed"); }));
  // An int is no std::exception, so there is no message to log and the fixed text "unknown
  // exception" appears instead.
  EXPECT_FALSE(RunGuarded([]() -> bool { throw 42; }));
  // Without an exception the callable's own result comes back and nothing is logged, hence two
  // lines below, not three.
  EXPECT_TRUE(RunGuarded([] { return true; }));
  const QStringList lines = Lines();
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].endsWith("[EX] button failed (0)"));
  EXPECT_TRUE(lines[1].endsWith("[EX] unknown exception (0)"));
  // Even with nowhere to write, the handler stays quiet.
  TZvFolders f = ZvFolders();
  f.DataDir = FUser.path() + "/missing";
  SetZvFolders(f);
  EXPECT_NO_THROW(RunGuarded([]() -> bool { throw std::runtime_error("again"); }));
}

} // namespace

namespace {

TEST(QtTranslations, StandardButtonsFollowTheInterfaceLanguage) {
  ASSERT_TRUE(InstallQtTranslations("de"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
  ASSERT_TRUE(InstallQtTranslations("fr"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annuler");
  // English installs nothing and answers false, yet the French texts must go, so the lookup
  // returns its source text again.
  EXPECT_FALSE(InstallQtTranslations("en"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}

} // namespace

} // namespace test_uzvEventLog
