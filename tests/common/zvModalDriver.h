// Drives modal dialogs from inside their own event loop: each step runs on the next modal
// window that comes up, posted so that a step may open another modal window itself.
#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

namespace zvtest {

class ModalDriver {
public:
  using Step = std::function<void(QWidget*)>;
  explicit ModalDriver(std::vector<Step> steps, int timeoutMs = 10000) : FSteps(std::move(steps)) {
    FClock.start();
    FTimer.setInterval(10);
    QObject::connect(&FTimer, &QTimer::timeout, [this, timeoutMs] {
      QWidget* w = QApplication::activeModalWidget();
      if (FClock.elapsed() > timeoutMs) {
        // A dialog nobody answers would block the test for ever.
        FTimedOut = true;
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        return;
      }
      if (!w || w == FLast || !w->isVisible() || FNext >= FSteps.size()) return;
      // The progress window of a network wait (it shows only on a slow answer) is no step.
      if (w->objectName() == QLatin1String("dlgWaiting")) return;
      FLast = w;
      const size_t index = FNext++;
      QPointer<QWidget> target(w);
      QTimer::singleShot(0, [this, index, target] {
        if (target) FSteps[index](target);
      });
    });
    FTimer.start();
  }
  // Steps run so far, and whether a dialog was left unanswered.
  size_t StepsRun() const { return FNext; }
  bool TimedOut() const { return FTimedOut; }

private:
  std::vector<Step> FSteps;
  size_t FNext = 0;
  QPointer<QWidget> FLast;
  QTimer FTimer;
  QElapsedTimer FClock;
  bool FTimedOut = false;
};

// The child of a window with that object name and type; nullptr when none.
template <class T>
T* Child(QWidget* window, const char* name) {
  return window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// A step for the program's message box: its text (the HTML label's) goes into text, Cancel
// closes it, answered turns true.
inline ModalDriver::Step ReadAndCancelBox(QString& text, bool& answered) {
  return [&text, &answered](QWidget* box) {
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("htmlLabel"))) text = label->text();
    if (auto* b = box->findChild<QAbstractButton*>(QStringLiteral("btnCancel"))) b->click();
    answered = true;
  };
}

} // namespace zvtest
