// src/base, the lowest layer (QtCore only): this application seam with its headless implementation,
// the event log and the program folders.
//
// The seam between non-window code (model, renderers, builder) and the application.
//
// Model and builder code never touch windows directly: they ask AppServices() for the log,
// message boxes, questions, progress, the wait cursor, keyboard state and the current site.
// The main window registers its implementation at start-up; everything else (tests, runs
// without windows) gets the headless implementation, which never blocks.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <Qt>

#include <deque>
#include <memory>

class TZvSite;

// The one rule of which web addresses the program opens: http and https addresses with a
// host, and mailto addresses. Gives the address as it is handed to a browser (encoded), empty
// when it is not one to open.
QString OpenableWebAddress(const QString& address);

// Kind of a message box; decides its icon and title.
enum class TZvMsgKind { Information, Warning, Error, Confirmation, Custom };

// Buttons of a message box, combined as flags; the answer is one of them.
enum TZvMsgButton : int {
  mbNone = 0,
  mbYes = 0x0001,
  mbNo = 0x0002,
  mbOK = 0x0004,
  mbCancel = 0x0008,
  mbAbort = 0x0010,
  mbRetry = 0x0020,
  mbIgnore = 0x0040,
  mbAll = 0x0080,
  mbNoToAll = 0x0100,
  mbYesToAll = 0x0200,
  mbHelp = 0x0400,
  mbClose = 0x0800,
};
using TZvMsgButtons = int;

// A progress window for a long operation. Closing it is destroying the object.
class IZvProgress {
public:
  virtual ~IZvProgress() = default;
  virtual void SetText(const QString& text) = 0;
  virtual void SetRange(int max) = 0;
  virtual void SetPosition(int position) = 0;
  // Moves the bar one position on.
  virtual void StepIt() = 0;
  // True once the user asked to stop; the operation checks it between steps.
  virtual bool Cancelled() const = 0;
};

class IZvAppServices {
public:
  virtual ~IZvAppServices() = default;

  // One line of the event log (the implementation adds the time stamp).
  virtual void Log(const QString& line) = 0;

  // A message box; returns the button chosen. The default button answers when nobody can.
  virtual int MessageBox(const QString& text, TZvMsgKind kind, TZvMsgButtons buttons,
                         int defaultButton) = 0;

  // A yes/no question; returns true for yes.
  virtual bool Confirm(const QString& text, bool defaultYes) = 0;

  // Asks for one line of text; value holds the proposal on entry and the answer on exit.
  // Returns false when the user cancelled.
  virtual bool InputBox(const QString& caption, const QString& prompt, QString& value) = 0;

  // Opens a progress window; it closes when the returned object is destroyed.
  virtual std::unique_ptr<IZvProgress> BeginProgress(const QString& caption, bool canCancel) = 0;

  // Busy cursor, counted: each Begin needs one End.
  virtual void BeginWaitCursor() = 0;
  virtual void EndWaitCursor() = 0;

  // Keyboard modifiers held right now (Shift, Ctrl, Alt).
  virtual Qt::KeyboardModifiers KeyboardModifiers() const = 0;

  // Whether a key is held down right now; never without a window.
  virtual bool IsKeyHeld(Qt::Key key) const {
    Q_UNUSED(key);
    return false;
  }

  // Lets the window repaint and react while a long operation runs on the main thread.
  virtual void ProcessMessages() = 0;

  // Shows a web address of the rule (OpenableWebAddress) in the user's browser; when nothing
  // showed it, the user is offered the address to copy. False when nothing showed it or the
  // rule refuses it (then only logged). Without windows nothing is opened.
  virtual bool OpenWebAddress(const QString& address);

  // The site open in the main window, none when no site is open.
  virtual TZvSite* CurrentSite() const = 0;
  virtual void SetCurrentSite(TZvSite* site) = 0;
};

// The services in force: the registered implementation, else the headless one.
IZvAppServices& AppServices();
// The site open in the program, null when none.
inline TZvSite* CurrentSite() { return AppServices().CurrentSite(); }

// Registers an implementation (the main window does at start-up); nullptr goes back to the
// headless one. The caller keeps ownership.
void SetAppServices(IZvAppServices* services);

// Gives the calling thread its own services for the scope's lifetime (a worker thread of the
// site build, which must not reach the windows); other threads keep the registered ones.
class TZvThreadAppServices {
public:
  explicit TZvThreadAppServices(IZvAppServices* services);
  ~TZvThreadAppServices();
  TZvThreadAppServices(const TZvThreadAppServices&) = delete;
  TZvThreadAppServices& operator=(const TZvThreadAppServices&) = delete;

private:
  IZvAppServices* FPrevious;
};

// RAII busy cursor.
class TDVWaitCursor {
public:
  TDVWaitCursor() { AppServices().BeginWaitCursor(); }
  ~TDVWaitCursor() { AppServices().EndWaitCursor(); }
  TDVWaitCursor(const TDVWaitCursor&) = delete;
  TDVWaitCursor& operator=(const TDVWaitCursor&) = delete;
};

// Runs without windows: logs to a list (and to standard error when asked), answers every
// question with its default or with the next answer a test queued, and never blocks.
class TZvHeadlessAppServices : public IZvAppServices {
public:
  void Log(const QString& line) override;
  int MessageBox(const QString& text, TZvMsgKind kind, TZvMsgButtons buttons,
                 int defaultButton) override;
  bool Confirm(const QString& text, bool defaultYes) override;
  bool InputBox(const QString& caption, const QString& prompt, QString& value) override;
  std::unique_ptr<IZvProgress> BeginProgress(const QString& caption, bool canCancel) override;
  void BeginWaitCursor() override { ++FWaitCursorDepth; }
  void EndWaitCursor() override {
    if (FWaitCursorDepth > 0) --FWaitCursorDepth;
  }
  Qt::KeyboardModifiers KeyboardModifiers() const override { return FModifiers; }
  void ProcessMessages() override {}
  // Opens nothing: an address of the rule is kept in OpenedAddresses().
  bool OpenWebAddress(const QString& address) override;
  TZvSite* CurrentSite() const override { return FCurrentSite; }
  void SetCurrentSite(TZvSite* site) override { FCurrentSite = site; }

  // --- for tests ---
  // Answers used before the defaults, first in first out.
  void QueueButton(int button) { FButtons.push_back(button); }
  void QueueConfirm(bool yes) { FConfirms.push_back(yes); }
  // An input answer; nullopt-like cancel is queued with QueueInputCancel.
  void QueueInput(const QString& value) { FInputs.push_back({true, value}); }
  void QueueInputCancel() { FInputs.push_back({false, QString()}); }
  // Progress windows opened from now on report Cancelled() after this many checks.
  void CancelProgressAfter(int checks) { FCancelAfter = checks; }
  void SetModifiers(Qt::KeyboardModifiers m) { FModifiers = m; }
  void SetEchoLog(bool echo) { FEchoLog = echo; }
  // Lines also go to the event log file (LogEvent); the program turns this on at start-up.
  void SetFileLog(bool on) { FFileLog = on; }

  // What was shown: log lines, message and question texts, progress texts.
  const QStringList& LogLines() const { return FLog; }
  const QStringList& Messages() const { return FMessages; }
  // The web addresses asked to be shown (those of the rule, as handed to a browser).
  const QStringList& OpenedAddresses() const { return FOpened; }
  int WaitCursorDepth() const { return FWaitCursorDepth; }
  // Forgets queued answers, records and state.
  void Reset();

private:
  struct Input {
    bool accepted;
    QString value;
  };
  QStringList FLog;
  QStringList FMessages;
  QStringList FOpened;
  std::deque<int> FButtons;
  std::deque<bool> FConfirms;
  std::deque<Input> FInputs;
  int FCancelAfter = -1;
  int FWaitCursorDepth = 0;
  Qt::KeyboardModifiers FModifiers = Qt::NoModifier;
  TZvSite* FCurrentSite = nullptr;
  bool FEchoLog = false;
  bool FFileLog = false;
};

// The process-wide headless instance (what AppServices() gives when nothing is registered).
TZvHeadlessAppServices& HeadlessAppServices();

// The running program's version, "14.3.0.1", and its parts.
QString ZvVersionString();
struct TZvVersion {
  int Major, Minor, Release, Build;
};
TZvVersion ZvVersion();
