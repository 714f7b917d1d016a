#include "uzvBackgroundWait.h"

#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QProgressDialog>

#include <atomic>
#include <memory>

#include "sDVGettext.h"
#include "uzvAppServices.h"

bool ZvWaitWithoutBlocking(QWidget* owner, const QString& label, const std::function<bool()>& done,
                           const TZvWaitOptions& options) {
  if (!done || done()) return true;
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(25);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  poll.start();
  // First a moment without the progress window (a quick answer shows nothing): the window
  // paints and its timers run, clicks and keys wait.
  {
    TDVWaitCursor busy;
    QTimer::singleShot(options.QuietMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  if (done()) return true;
  bool stopped = false;
  // A window the wait disabled (to keep its controls still) cannot take a child's clicks.
  QProgressDialog progress(label, ZvTr("Stop"), 0, 0, owner && owner->isEnabled() ? owner : nullptr);
  progress.setObjectName(QStringLiteral("dlgWaiting"));
  progress.setWindowModality(Qt::ApplicationModal);
  progress.setMinimumDuration(0);
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
    stopped = true;
    loop.quit();
  });
  if (options.Shown) *options.Shown = &progress;
  progress.show();
  loop.exec();
  if (options.Shown) *options.Shown = nullptr;
  return !stopped || done();
}

bool ZvRunWithoutBlocking(QWidget* owner, const QString& label, std::function<void()> work,
                          const TZvWaitOptions& options) {
  auto finished = std::make_shared<std::atomic<bool>>(false);
  QThread* thread = QThread::create([finished, work = std::move(work)] {
    work();
    *finished = true;
  });
  // The thread object goes once its work ended, also when nobody waits for it any more.
  QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  thread->start();
  return ZvWaitWithoutBlocking(
      owner, label, [finished] { return finished->load(); }, options);
}
