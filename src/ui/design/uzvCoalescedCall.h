// A call that many requests within one turn of the event loop run once: the first request
// posts it, later ones before it ran are absorbed.
#pragma once

#include <QtCore/QObject>

#include <functional>

class TZvCoalescedCall : public QObject {
public:
  explicit TZvCoalescedCall(QObject* parent = nullptr) : QObject(parent) {}
  std::function<void()> Target;
  void Request() {
    if (FPending) return;
    FPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          FPending = false;
          if (Target) Target();
        },
        Qt::QueuedConnection);
  }
  bool Pending() const { return FPending; }

private:
  bool FPending = false;
};
