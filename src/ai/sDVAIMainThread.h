// Delivering the results of the AI client's background work to the main thread.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtCore/QThread>

#include <utility>

// Runs fn on the main thread: at once when called there, else queued to the main thread, which
// runs it when it next processes its queue. fn runs only while guard's object lives (checked on
// the main thread, where the object lives). Without an application object nothing runs.
template <class T, class F>
void RunOnMainThread(const QPointer<T>& guard, F fn) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  if (QThread::currentThread() == app->thread()) {
    if (guard) fn();
    return;
  }
  QMetaObject::invokeMethod(
      app, [guard, fn = std::move(fn)]() mutable { if (guard) fn(); }, Qt::QueuedConnection);
}

// The same without a guard.
template <class F>
void RunOnMainThread(F fn) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  if (QThread::currentThread() == app->thread()) {
    fn();
    return;
  }
  QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}
