#include "uzvSiteBuildRunner.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <atomic>
#include <utility>

namespace {
std::atomic<bool> gRunning{false};

struct THeld {
  QPointer<QObject> context;
  std::function<void()> work;
};

QList<THeld>& Held() {
  static QList<THeld> held;
  return held;
}
} // namespace

bool IsSiteBuildRunning() { return gRunning; }

void SetSiteBuildRunning(bool running) {
  gRunning = running;
  if (running) return;
  // Posted rather than run here: the runner is still on its way out (its window, its
  // messages), and the work must not run inside it.
  const QList<THeld> held = std::exchange(Held(), {});
  for (const THeld& h : held) {
    QObject* context = h.context;
    if (!context) continue;
    QMetaObject::invokeMethod(
        context, [context, work = h.work] { AfterSiteBuild(context, work); }, Qt::QueuedConnection);
  }
}

void AfterSiteBuild(QObject* context, std::function<void()> work) {
  if (!work) return;
  if (!gRunning) {
    work();
    return;
  }
  Held().append({context ? context : QCoreApplication::instance(), std::move(work)});
}

int HeldUntilSiteBuildEnds() { return int(Held().size()); }
