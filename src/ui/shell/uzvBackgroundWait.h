// Waiting for work that takes time (network requests) without freezing the window: the work
// runs on a thread of its own while the window's event loop goes on, so the window paints and
// its timers run. Clicks and keys wait for a moment; a longer wait shows a progress window
// whose Stop ends the wait.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

class QProgressDialog;
class QWidget;

struct TZvWaitOptions {
  // How long the wait shows nothing before its progress window comes (milliseconds).
  int QuietMs = 400;
  // Filled with the progress window while it is shown (tests press its Stop).
  QPointer<QProgressDialog>* Shown = nullptr;
};

// Runs the event loop until done() holds (polled) or the user presses Stop of the progress
// window (label: what is waited for). False when stopped.
bool ZvWaitWithoutBlocking(QWidget* owner, const QString& label, const std::function<bool()>& done,
                           const TZvWaitOptions& options = {});

// Runs work on a thread of its own and waits for it as above. False when the user stopped:
// work then goes on behind and ends on its own, so it must only touch what it owns (shared
// state it holds a reference to, never the caller's local variables).
bool ZvRunWithoutBlocking(QWidget* owner, const QString& label, std::function<void()> work,
                          const TZvWaitOptions& options = {});
