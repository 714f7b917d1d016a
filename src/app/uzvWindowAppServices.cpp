/*
 * Puts the application services on the screen with Qt dialogs and the application's cursor.
 * Dialogs must run on the window's thread, so a question from a worker thread is handed over to it
 * and the worker waits for the answer. Wait cursor, key state and event processing are not handed
 * over: called from a worker they do nothing or report no key. Held keys come from one event
 * filter shared by the whole process, which the constructor of the services sets up.
 */
#include "uzvWindowAppServices.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QThread>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include "fzvDialogBuildProgress.h"
#include "fzvDialogSME.h"
#include "uzvEventLog.h"
#include "uzvViewerLaunch.h"

namespace {

// The keys held down in the program's windows, followed from the key events the
// application delivers (auto-repeat events change nothing; losing the focus forgets all).
class TKeyWatch : public QObject {
public:
  // The filter is installed only when the application object already exists. KeyWatch() never
  // builds a second watch, so one built too early would see no events and Held would stay empty.
  TKeyWatch() {
    if (qApp) qApp->installEventFilter(this);
  }
  QSet<int> Held;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Holding a key down can deliver repeated release and press pairs; taking them in would make
      // the key look released for moments. The same event may pass here several times on its way
      // to parent widgets, which a set absorbs.
      if (!key->isAutoRepeat()) {
        if (event->type() == QEvent::KeyPress) Held.insert(key->key());
        else Held.remove(key->key());
      }
      break;
    }
    case QEvent::ApplicationDeactivate:
      // A key let go while another program has the focus sends no release here and would otherwise
      // stay held.
      Held.clear();
      break;
    default:
      break;
    }
    return QObject::eventFilter(watched, event);
  }
};

TKeyWatch& KeyWatch() {
  static TKeyWatch* watch = new TKeyWatch;  // lives as long as the application
  return *watch;
}

class TWindowProgress : public IZvProgress {
public:
  TWindowProgress(const QString& caption, bool canCancel)
      : FDialog(new TZvDialogBuildProgress(ZvDialogParent())) {
    if (!caption.isEmpty()) FDialog->setWindowTitle(caption);
    FDialog->btnCancel->setVisible(canCancel);
    FDialog->show();
    // Paints the window now, since the caller's long operation may not return to the event loop
    // for a while.
    QApplication::processEvents();
  }
  // FDialog turns null if the parent window deletes the dialog first; the delete then does
  // nothing, and the other methods test the pointer for the same reason.
  ~TWindowProgress() override { delete FDialog.data(); }
  void SetText(const QString& text) override {
    if (FDialog) FDialog->lblProgress->setText(text);
    QApplication::processEvents();
  }
  void SetRange(int max) override {
    if (FDialog) FDialog->pgbMain->setRange(0, max);
  }
  void SetPosition(int position) override {
    if (FDialog) FDialog->pgbMain->setValue(position);
    QApplication::processEvents();
  }
  void StepIt() override {
    if (FDialog) FDialog->pgbMain->setValue(FDialog->pgbMain->value() + 1);
    QApplication::processEvents();
  }
  bool Cancelled() const override {
    // A click on the cancel button is delivered only while events are processed, so polling this
    // method is what lets FHasCancelled change. Other event handlers can run inside the call too.
    // A dialog that is gone counts as cancelled.
    QApplication::processEvents();
    return !FDialog || FDialog->FHasCancelled;
  }

private:
  QPointer<TZvDialogBuildProgress> FDialog;
};

// Without an application object any thread passes, so AskOnGuiThread() is not entered with a null
// qApp.
bool OnGuiThread() { return !qApp || QThread::currentThread() == qApp->thread(); }

// Runs a question of a worker thread (a build runs on one) on the window's thread and waits
// for the answer.
template <typename Fn>
auto AskOnGuiThread(Fn fn) -> decltype(fn()) {
  // The blocking call keeps this frame alive until fn has run, which is why capturing by reference
  // works. On the window's own thread it would deadlock, so callers test OnGuiThread() first.
  decltype(fn()) answer{};
  QMetaObject::invokeMethod(qApp, [&] { answer = fn(); }, Qt::BlockingQueuedConnection);
  return answer;
}

int KindOf(TZvMsgKind kind) {
  switch (kind) {
  case TZvMsgKind::Warning: return mtWarning;
  case TZvMsgKind::Error: return mtError;
  case TZvMsgKind::Information: return mtInformation;
  case TZvMsgKind::Confirmation: return mtConfirmation;
  default: return mtCustom;
  }
}

} // namespace

void TZvWindowAppServices::Log(const QString& line) { LogEvent(line); }

int TZvWindowAppServices::MessageBox(const QString& text, TZvMsgKind kind, TZvMsgButtons buttons,
                                     int defaultButton) {
  // The lambda calls this same method again; there the thread test passes and the dialog opens.
  if (!OnGuiThread()) return AskOnGuiThread([&] { return MessageBox(text, kind, buttons, defaultButton); });
  const int result = zvMessageDlg(text, KindOf(kind), buttons);
  // mbNone means no button matches the result. With mbYes | mbCancel and default mbYes the answer
  // is then mbCancel; with mbYes | mbNo and default mbNo it is mbNo.
  const int button = ButtonOfModalResult(result);
  if (button != mbNone) return button;
  // Closed without an answer: Cancel when offered, else the default.
  if (buttons & mbCancel) return mbCancel;
  return defaultButton != mbNone ? defaultButton : mbOK;
}

bool TZvWindowAppServices::Confirm(const QString& text, bool defaultYes) {
  if (!OnGuiThread()) return AskOnGuiThread([&] { return Confirm(text, defaultYes); });
  return zvMessageDlg(text, mtConfirmation, mbYes | mbNo) == mrYes;
}

bool TZvWindowAppServices::InputBox(const QString& caption, const QString& prompt, QString& value) {
  if (!OnGuiThread()) return AskOnGuiThread([&] { return InputBox(caption, prompt, value); });
  return zvInputQuery(caption, prompt, value);
}

std::unique_ptr<IZvProgress> TZvWindowAppServices::BeginProgress(const QString& caption, bool canCancel) {
  return std::make_unique<TWindowProgress>(caption, canCancel);
}

void TZvWindowAppServices::BeginWaitCursor() {
  if (!OnGuiThread()) return;
  ++FWaitCursorDepth;
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TZvWindowAppServices::EndWaitCursor() {
  if (!OnGuiThread()) return;
  // An End without its Begin must not take away an override cursor that other code has set, as Qt
  // keeps them all on one stack.
  if (FWaitCursorDepth <= 0) return;
  --FWaitCursorDepth;
  QApplication::restoreOverrideCursor();
}

Qt::KeyboardModifiers TZvWindowAppServices::KeyboardModifiers() const {
  if (!OnGuiThread()) return Qt::NoModifier;
  // Asks the window system for the present state instead of relying on the last event delivered.
  return QApplication::queryKeyboardModifiers();
}

// Starts the watch at once, so that keys pressed before the first IsKeyHeld() are known.
TZvWindowAppServices::TZvWindowAppServices() { KeyWatch(); }

bool TZvWindowAppServices::IsKeyHeld(Qt::Key key) const {
  // The key set belongs to the window's thread.
  return OnGuiThread() && KeyWatch().Held.contains(int(key));
}

bool TZvWindowAppServices::OpenWebAddress(const QString& address) { return OpenWebAddressOrTell(address); }

void TZvWindowAppServices::ProcessMessages() {
  // A worker thread has no windows to keep responsive.
  if (OnGuiThread()) QApplication::processEvents();
}
