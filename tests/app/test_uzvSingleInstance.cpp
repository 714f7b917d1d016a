#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUuid>

#include <atomic>
#include <thread>

#include "uzvSingleInstance.h"
#include "zvTestSupport.h"

namespace test_uzvSingleInstance {

namespace {

QString UniqueName() { return "zarvo-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces); }

TEST(InstanceGuard, FirstListensLaterStartsAskItToComeToTheFront) {
  const QString name = UniqueName();
  TZvInstanceGuard first(name);
  ASSERT_TRUE(first.Acquire());
  int raised = 0;
  QObject::connect(&first, &TZvInstanceGuard::RaiseRequested, [&] { ++raised; });

  // A later start, on its own thread as it would be in its own process.
  std::atomic<int> acquired{-1}, answered{-1};
  std::thread later([&] {
    TZvInstanceGuard second(name);
    acquired = second.Acquire() ? 1 : 0;
    answered = second.RequestRaise(5000) ? 1 : 0;
  });
  EXPECT_TRUE(zvtest::WaitFor([&] { return answered >= 0; }));
  later.join();
  EXPECT_EQ(acquired, 0);
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(raised, 1);

  // Once the first one ends, the next start is the first again.
  first.Release();
  TZvInstanceGuard next(name);
  EXPECT_TRUE(next.Acquire());
  TZvInstanceGuard alone(UniqueName());
  EXPECT_FALSE(alone.RequestRaise(500));
}

TEST(InstanceGuard, ASocketLeftBehindIsRemoved) {
  const QString name = UniqueName();
  // What a crashed run leaves: the socket's path, with nobody listening.
  const QString path = QDir::tempPath() + "/" + name;
  {
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  }
  TZvInstanceGuard guard(name);
  EXPECT_TRUE(guard.Acquire());
  guard.Release();
  QFile::remove(path);
}

} // namespace

} // namespace test_uzvSingleInstance
