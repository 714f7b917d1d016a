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
  // timeoutMs: how long a modal window that no step answers (an unexpected one, or one that
  // stays up after its step) may stay before it is rejected and TimedOut() turns true. It
  // counts from the moment that window is up, never from the driver's making: on a busy
  // machine the work before a dialog may take long.
  explicit ModalDriver(std::vector<Step> steps, int timeoutMs = 30000) : FSteps(std::move(steps)) {
    FTimer.setInterval(10);
    QObject::connect(&FTimer, &QTimer::timeout, [this, timeoutMs] {
      QWidget* w = QApplication::activeModalWidget();
      // The progress window of a network wait (it shows only on a slow answer) is no step.
      if (!w || !w->isVisible() || w->objectName() == QLatin1String("dlgWaiting")) {
        FUnanswered.invalidate();
        return;
      }
      if (w != FLast && FNext < FSteps.size()) {
        FUnanswered.invalidate();
        FLast = w;
        const size_t index = FNext++;
        QPointer<QWidget> target(w);
        QTimer::singleShot(0, [this, index, target] {
          if (target) FSteps[index](target);
        });
        return;
      }
      if (w != FUnansweredWindow || !FUnanswered.isValid()) {
        FUnansweredWindow = w;
        FUnanswered.start();
      }
      if (FUnanswered.elapsed() > timeoutMs) {
        // A dialog nobody answers would block the test for ever.
        FTimedOut = true;
        FUnanswered.invalidate();
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
      }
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
  QPointer<QWidget> FUnansweredWindow;
  QTimer FTimer;
  QElapsedTimer FUnanswered;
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
