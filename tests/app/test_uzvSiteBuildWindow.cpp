#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include "fzvDialogBuildProgress.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvSiteBuildHooks.h"
#include "uzvSiteBuildWindow.h"
#include "uzvWindowAppServices.h"
#include "zvModalDriver.h"

namespace test_uzvSiteBuildWindow {

namespace {

bool ProgressWindowShown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<TZvDialogBuildProgress*>(w); d && d->isVisible()) return true;
  return false;
}

TEST(SiteBuildWindow, BuildsOffTheWindowThreadBehindTheProgressWindow) {
  QTemporaryDir dir;
  const QString file = dir.filePath("site/site14.xml");
  QDir().mkpath(dir.filePath("site"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site><general><zvversion>" +
          ZvVersionString().toUtf8() + "</zvversion></general></site>\r\n");
  f.close();
  TZvSite site(file, true);

  QThread* builder = nullptr;
  bool windowDuringBuild = false, running = false;
  SiteBuildHooks().WriteSitemaps = [&](TZvSite&) {
    builder = QThread::currentThread();
    running = IsSiteBuildRunning();
    // The window's thread is free meanwhile: it shows the progress window.
    QMetaObject::invokeMethod(qApp, [&] { windowDuringBuild = ProgressWindowShown(); }, Qt::BlockingQueuedConnection);
  };
  EXPECT_TRUE(RunSiteBuild(site, QStringLiteral("preview")));
  SiteBuildHooks() = TZvSiteBuildHooks{};

  ASSERT_TRUE(builder);
  EXPECT_NE(builder, QThread::currentThread());
  EXPECT_TRUE(running);
  EXPECT_TRUE(windowDuringBuild);
  EXPECT_FALSE(IsSiteBuildRunning());
  EXPECT_FALSE(ProgressWindowShown());
  EXPECT_TRUE(QFileInfo::exists(site.DirOutputPreview() + QStringLiteral("_frame/print.css")));
  EXPECT_TRUE(site.FGP_Design);
}

TEST(SiteBuildWindow, WorkThatArrivesDuringTheBuildRunsAfterItsEnd) {
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath("site"));
  QFile f(dir.filePath("site/site14.xml"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site><general><zvversion>" +
          ZvVersionString().toUtf8() + "</zvversion></general></site>\r\n");
  f.close();
  TZvSite site(f.fileName(), true);

  // Outside a build the work runs at once.
  int atOnce = 0;
  AfterSiteBuild(qApp, [&] { ++atOnce; });
  EXPECT_EQ(atOnce, 1);

  QStringList order;
  int heldDuring = 0;
  auto* gone = new QObject;
  SiteBuildHooks().WriteSitemaps = [&](TZvSite&) {
    // What the window gets while the worker builds: an edit, a page request.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
          AfterSiteBuild(qApp, [&] { order << (IsSiteBuildRunning() ? "edit while building" : "edit"); });
          AfterSiteBuild(qApp, [&] { order << (IsSiteBuildRunning() ? "page while building" : "page"); });
          AfterSiteBuild(gone, [&] { order << "gone"; });
          delete gone;
          heldDuring = HeldUntilSiteBuildEnds();
        },
        Qt::BlockingQueuedConnection);
    order << "build";
  };
  EXPECT_TRUE(RunSiteBuild(site, QStringLiteral("preview")));
  SiteBuildHooks() = TZvSiteBuildHooks{};

  EXPECT_EQ(heldDuring, 3);
  EXPECT_EQ(HeldUntilSiteBuildEnds(), 0);
  // Answered from the event loop once the build is over, in the order they came; the work of
  // an object that is gone is dropped.
  QCoreApplication::processEvents();
  EXPECT_EQ(order, (QStringList{"build", "edit", "page"}));
}

TEST(SiteBuildWindow, QuestionsOfAWorkerThreadAreAskedOnTheWindowThread) {
  TZvWindowAppServices services;
  zvtest::ModalDriver driver({[](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::No)->click(); }});
  int answer = 0;
  QThread* worker = QThread::create(
      [&] { answer = services.MessageBox("Go?", TZvMsgKind::Confirmation, mbYes | mbNo, mbYes); });
  QEventLoop loop;
  QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
  worker->start();
  loop.exec();
  worker->wait();
  delete worker;
  EXPECT_EQ(answer, mbNo);
  EXPECT_FALSE(driver.TimedOut());
}

} // namespace

} // namespace test_uzvSiteBuildWindow
