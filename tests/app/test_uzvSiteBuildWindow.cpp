#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QPushButton>

#include "zvTestSupport.h"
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

// A site of the current version with one page topic in dir.
QString WriteOneTopicSite(const QTemporaryDir& dir) {
  const QString file = dir.filePath("site/site14.xml");
  QDir().mkpath(dir.filePath("site"));
  QFile f(file);
  if (f.open(QIODevice::WriteOnly))
    f.write("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site><general><zvversion>" +
            ZvVersionString().toUtf8() +
            "</zvversion></general><topics><topic uid=\"t0\" type=\"page\"/></topics></site>\r\n");
  return file;
}

// A click of the mouse's left button on a widget, as the user makes it.
void MouseClick(QWidget& w) {
  const QPointF at(5, 5);
  QMouseEvent press(QEvent::MouseButtonPress, at, w.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &press);
  QApplication::sendEvent(&w, &release);
}

// Every showing of a build-progress window, with when it came (ms after the filter was made).
class ShowRecorder : public QObject {
 public:
  ShowRecorder() {
    FClock.start();
    qApp->installEventFilter(this);
  }
  ~ShowRecorder() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<TZvDialogBuildProgress*>(watched)) Shown << FClock.elapsed();
    return false;
  }
  QList<qint64> Shown;

 private:
  QElapsedTimer FClock;
};

TEST(SiteBuildWindow, ALongBuildRunsOffTheWindowThreadBehindTheProgressWindowAfterAQuietTime) {
  QTemporaryDir dir;
  TZvSite site(WriteOneTopicSite(dir), true);

  QThread* builder = nullptr;
  bool running = false, windowShown = false;
  ShowRecorder shows;
  SiteBuildHooks().WriteSitemaps = [&](TZvSite&) {
    builder = QThread::currentThread();
    running = IsSiteBuildRunning();
    // The window's thread is free meanwhile: a build that goes on shows the progress window.
    QElapsedTimer t;
    t.start();
    while (!windowShown && t.elapsed() < zvtest::kWaitMs) {
      QMetaObject::invokeMethod(
          qApp, [&] { windowShown = ProgressWindowShown(); }, Qt::BlockingQueuedConnection);
      QThread::msleep(20);
    }
  };
  EXPECT_TRUE(RunSiteBuild(site, QStringLiteral("preview")));
  SiteBuildHooks() = TZvSiteBuildHooks{};

  ASSERT_TRUE(builder);
  EXPECT_NE(builder, QThread::currentThread());
  EXPECT_TRUE(running);
  EXPECT_TRUE(windowShown);
  // Not at once: after the quiet time.
  ASSERT_EQ(shows.Shown.size(), 1);
  EXPECT_GE(shows.Shown.first(), 250);
  EXPECT_FALSE(IsSiteBuildRunning());
  EXPECT_FALSE(ProgressWindowShown());
  EXPECT_TRUE(QFileInfo::exists(site.DirOutputPreview() + QStringLiteral("_frame/print.css")));
  EXPECT_TRUE(site.FGP_Design);
}

TEST(SiteBuildWindow, AQuickBuildShowsNoWindowAndTheUsersClicksMeanwhileAreDropped) {
  QTemporaryDir dir;
  TZvSite site(WriteOneTopicSite(dir), true);
  QPushButton button("Elsewhere");
  button.show();
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
  ShowRecorder shows;
  SiteBuildHooks().WriteSitemaps = [&](TZvSite&) {
    // A click on another window while the build runs, before any window shows.
    QMetaObject::invokeMethod(
        qApp, [&] { button.click(); }, Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(
        qApp, [&] { MouseClick(button); }, Qt::BlockingQueuedConnection);
  };
  const int before = clicks;
  // Quick: well within its quiet time, also on a busy machine.
  SiteBuildWindowQuietMs() = 20000;
  EXPECT_TRUE(RunSiteBuild(site, QStringLiteral("preview")));
  SiteBuildWindowQuietMs() = 300;
  SiteBuildHooks() = TZvSiteBuildHooks{};
  // The programmatic click went through (it is no user input); the mouse's did not.
  EXPECT_EQ(clicks - before, 1);
  EXPECT_TRUE(shows.Shown.isEmpty());
  // After the build the clicks count again.
  MouseClick(button);
  EXPECT_EQ(clicks - before, 2);
}

TEST(SiteBuildWindow, CancelInTheWindowOfALongBuildStopsIt) {
  QTemporaryDir dir;
  TZvSite site(WriteOneTopicSite(dir), true);
  // The build goes on until it is told to stop (at most 10 s).
  SiteBuildHooks().WriteSitemaps = [&](TZvSite&) {
    QElapsedTimer t;
    t.start();
    bool cancelled = false;
    while (!cancelled && t.elapsed() < zvtest::kWaitMs) {
      QMetaObject::invokeMethod(
          qApp,
          [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
              if (auto* d = qobject_cast<TZvDialogBuildProgress*>(w); d && d->isVisible()) {
                if (d->btnCancel->isEnabled()) d->btnCancel->click();
                cancelled = d->FHasCancelled;
              }
          },
          Qt::BlockingQueuedConnection);
      QThread::msleep(20);
    }
    EXPECT_TRUE(cancelled);
  };
  TZvHeadlessAppServices services;
  SetAppServices(&services);
  // The build stops at its next check and answers false.
  EXPECT_FALSE(RunSiteBuild(site, QStringLiteral("preview")));
  SetAppServices(nullptr);
  SiteBuildHooks() = TZvSiteBuildHooks{};
  EXPECT_FALSE(IsSiteBuildRunning());
  EXPECT_FALSE(ProgressWindowShown());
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
