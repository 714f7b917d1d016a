#include "uzvViewerLaunch.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSocketNotifier>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "sDVGettext.h"
#include "uzvAppServices.h"

extern char** environ;

namespace {

// Exit codes of the watcher.
constexpr int kViewerShown = 0;
constexpr int kViewerNotShown = 1;

// What the watcher tells this program on its pipe, once, just before it ends.
struct TViewerEnd {
  int32_t shown = 0;  // 1: everything ended well, or what is left runs on
  int32_t leftBy = 0; // 1: the program that failed was left by the viewer, 0: the viewer itself
  int32_t status = 0; // its wait status
  int32_t ms = 0;     // the time from the viewer's start to that end
  char name[32] = {}; // the name of a program left by the viewer
};

qint64 WatcherClockMs() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The name of a process that has ended and is not yet waited for (its "comm"), into name.
// Only calls that are safe in the watcher.
void ReadProcessName(pid_t pid, char (&name)[32]) {
  char path[40] = "/proc/";
  char digits[16];
  int n = 0;
  for (unsigned v = unsigned(pid); n == 0 || v > 0; v /= 10) digits[n++] = char('0' + v % 10);
  int at = 6;
  while (n > 0) path[at++] = digits[--n];
  for (const char* tail = "/comm"; *tail;) path[at++] = *tail++;
  path[at] = 0;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  const ssize_t got = ::read(fd, name, sizeof name - 1);
  ::close(fd);
  for (ssize_t i = 0; i < got; ++i)
    if (name[i] == '\n') name[i] = 0;
}

[[noreturn]] void WatcherReports(int pipe, const TViewerEnd& end) {
  ssize_t r;
  while ((r = ::write(pipe, &end, sizeof end)) < 0 && errno == EINTR) {}
  ::_exit(end.shown ? kViewerShown : kViewerNotShown);
}

// The watcher: a child of this program that starts the viewer as its own child and adopts
// what the viewer leaves behind (it is their subreaper), so that it learns how a browser
// started by a desktop opener ends. The viewer is watched to its end, however long it runs;
// what it leaves running is watched for waitMs after that end (a browser that cannot start
// fails at once) and then left to run. It runs in a copy of a program with threads: only
// calls that are safe there (no memory allocated, no locks).
[[noreturn]] void RunWatcher(char* const* argv, int devnull, int pipe, int waitMs) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  // The program's own handlers stay with the program: children are waited for here.
  ::sigaction(SIGCHLD, &dfl, nullptr);
  ::sigaction(SIGPIPE, &dfl, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::prctl(PR_SET_CHILD_SUBREAPER, 1L, 0L, 0L, 0L);
  const qint64 start = WatcherClockMs();
  const pid_t viewer = ::fork();
  if (viewer == 0) {
    ::dup2(devnull, 0);
    ::dup2(devnull, 1);
    ::dup2(devnull, 2);
    // Nothing of this program's files goes to the viewer.
    ::syscall(SYS_close_range, 3U, ~0U, 0U);
    ::execve(argv[0], argv, environ);
    ::_exit(127);
  }
  TViewerEnd end;
  if (viewer < 0) WatcherReports(pipe, end);
  // A program that no longer reads the answer does not end the watch.
  struct sigaction ign {};
  ign.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ign, nullptr);
  qint64 viewerEnded = -1;
  for (;;) {
    siginfo_t info{};
    // Until the viewer ends, nothing but an end is waited for.
    const int flags = WEXITED | WNOWAIT | (viewerEnded < 0 ? 0 : WNOHANG);
    const int r = ::waitid(P_ALL, 0, &info, flags);
    if (r < 0 && errno == EINTR) continue;
    if (r == 0 && info.si_pid > 0) {
      const pid_t ended = info.si_pid;
      if (ended != viewer) ReadProcessName(ended, end.name);
      int status = 0;
      ::waitpid(ended, &status, 0);
      end.status = status;
      end.ms = int32_t(WatcherClockMs() - start);
      // The viewer failing (an error or a signal), or a program it left ending with an error
      // (a browser that cannot start): nothing was shown. A program it left and that was
      // stopped by a signal is taken for a browser's helper going with its browser.
      if (ended == viewer) {
        if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) WatcherReports(pipe, end);
        viewerEnded = WatcherClockMs();
      } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        end.leftBy = 1;
        WatcherReports(pipe, end);
      }
      end.name[0] = 0;
      continue;
    }
    end.shown = 1;
    // Everything it started ended well (a page handed on to a browser already open).
    if (r < 0 && errno == ECHILD) WatcherReports(pipe, end);
    // What the viewer left still runs: shown, and left to run on its own.
    if (viewerEnded >= 0 && WatcherClockMs() >= viewerEnded + waitMs) WatcherReports(pipe, end);
    end.shown = 0;
    const timespec pause{0, 20 * 1000 * 1000};
    ::nanosleep(&pause, nullptr);
  }
}

// The watcher's answer on its pipe; not shown when it ended without one.
TViewerEnd ReadViewerEnd(int pipe) {
  TViewerEnd end;
  char* into = reinterpret_cast<char*>(&end);
  size_t got = 0;
  while (got < sizeof end) {
    const ssize_t r = ::read(pipe, into + got, sizeof end - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return TViewerEnd{};
    got += size_t(r);
  }
  return end;
}

// The log line of a viewer that showed nothing: which program failed and how.
void LogViewerFailed(const QString& what, const QString& program, const TViewerEnd& end) {
  QString how;
  if (WIFEXITED(end.status))
    how = QStringLiteral("ended with exit code %1").arg(WEXITSTATUS(end.status));
  else if (WIFSIGNALED(end.status))
    how = QStringLiteral("was ended by signal %1").arg(WTERMSIG(end.status));
  else
    how = QStringLiteral("could not be watched");
  const QString who =
      end.leftBy ? QStringLiteral("%1, started by %2,").arg(QString::fromLocal8Bit(end.name), program) : program;
  AppServices().Log(QStringLiteral("Viewer failed (%1): %2 %3 after %4 s; nothing was shown")
                        .arg(what, who, how, QString::number(end.ms / 1000.0, 'f', 1)));
}

// Reaps the watcher once it has answered (it ends right after).
void ReapWatcher(pid_t watcher) {
  int status = 0;
  while (::waitpid(watcher, &status, 0) < 0 && errno == EINTR) {}
}

// The innermost TZvIfNotShown alive on the window's thread.
thread_local TZvIfNotShown* tIfNotShown = nullptr;

// The full path of a program given by name or path; empty when it cannot be run.
QString ViewerProgramPath(const QString& program) {
  const QString path = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
  return !path.isEmpty() && QFileInfo(path).isFile() && QFileInfo(path).isExecutable() ? path : QString();
}

} // namespace

bool StartViewer(const QString& program, const QStringList& args, int waitMs) {
  const QString path = ViewerProgramPath(program);
  if (path.isEmpty()) {
    AppServices().Log(QStringLiteral("Viewer not found: %1").arg(program));
    return false;
  }
  const QString what = (QStringList{QFileInfo(path).fileName()} + args).join(u' ');
  // Everything the watcher needs is made before it is forked.
  QList<QByteArray> bytes{QFile::encodeName(path)};
  for (const QString& a : args) bytes << a.toLocal8Bit();
  std::vector<char*> argv;
  for (QByteArray& b : bytes) argv.push_back(b.data());
  argv.push_back(nullptr);
  const int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (devnull < 0) return false;
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) < 0) {
    ::close(devnull);
    return false;
  }
  const pid_t watcher = ::fork();
  if (watcher == 0) {
    ::close(pipe[0]);
    RunWatcher(argv.data(), devnull, pipe[1], waitMs);
  }
  ::close(devnull);
  ::close(pipe[1]);
  if (watcher < 0) {
    ::close(pipe[0]);
    return false;
  }
  const auto answered = [&](int timeoutMs) {
    pollfd p{pipe[0], POLLIN, 0};
    int r;
    while ((r = ::poll(&p, 1, timeoutMs)) < 0 && errno == EINTR) {}
    return r > 0;
  };
  const auto verdict = [&] {
    const TViewerEnd end = ReadViewerEnd(pipe[0]);
    ::close(pipe[0]);
    ReapWatcher(watcher);
    if (!end.shown) LogViewerFailed(what, QFileInfo(path).fileName(), end);
    return end.shown != 0;
  };
  bool done = false;
  if (QCoreApplication::instance()) {
    // The window paints and its timers run; clicks and keys wait for the first answer.
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      if (answered(0)) {
        done = true;
        loop.quit();
      } else if (clock.elapsed() >= waitMs) {
        loop.quit();
      }
    });
    poll.start(20);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  } else {
    done = answered(waitMs);
  }
  if (done) return verdict();
  // Still running: shown for now, and watched on to its end without holding the window.
  if (QCoreApplication* app = QCoreApplication::instance()) {
    auto* watch = new QSocketNotifier(pipe[0], QSocketNotifier::Read, app);
    const int fd = pipe[0];
    const QString name = QFileInfo(path).fileName();
    QObject::connect(watch, &QSocketNotifier::activated, watch,
                     [watch, fd, watcher, what, name, tell = TZvIfNotShown::Current()] {
                       watch->setEnabled(false);
                       watch->deleteLater();
                       const TViewerEnd end = ReadViewerEnd(fd);
                       ::close(fd);
                       ReapWatcher(watcher);
                       if (end.shown) return;
                       LogViewerFailed(what, name, end);
                       if (tell) tell();
                     });
  } else {
    // Nobody to tell: the watcher goes on alone.
    ::close(pipe[0]);
  }
  return true;
}

TZvIfNotShown::TZvIfNotShown(std::function<void()> tell) : FTell(std::move(tell)), FOuter(tIfNotShown) {
  tIfNotShown = this;
}

TZvIfNotShown::~TZvIfNotShown() { tIfNotShown = FOuter; }

std::function<void()> TZvIfNotShown::Current() { return tIfNotShown ? tIfNotShown->FTell : std::function<void()>(); }

QStringList FallbackBrowsers() {
  QStringList found;
  for (const char* name : {"sensible-browser", "x-www-browser", "firefox-esr", "firefox", "chromium",
                           "chromium-browser", "google-chrome", "epiphany-browser", "konqueror"}) {
    const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!exe.isEmpty() && !found.contains(exe)) found << exe;
  }
  return found;
}

QString DefaultChromeBrowser() {
  QProcess p;
  p.start(QStringLiteral("xdg-settings"), {QStringLiteral("get"), QStringLiteral("default-web-browser")});
  if (!p.waitForFinished(3000)) {
    p.kill();
    p.waitForFinished(1000);
    return {};
  }
  const QString desktop = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed().toLower();
  QStringList names;
  if (desktop.startsWith(QLatin1String("chromium")))
    names = {QStringLiteral("chromium"), QStringLiteral("chromium-browser")};
  else if (desktop.startsWith(QLatin1String("google-chrome")))
    names = {QStringLiteral("google-chrome"), QStringLiteral("google-chrome-stable")};
  for (const QString& n : names) {
    const QString exe = QStandardPaths::findExecutable(n);
    if (!exe.isEmpty()) return exe;
  }
  return {};
}

bool LaunchViewer(const QString& file, const QString& program, const QStringList& args) {
  if (program.isEmpty()) return StartViewer(QStringLiteral("xdg-open"), {file});
  return StartViewer(program, args);
}

bool OpenPageInBrowser(const QString& page, bool chromeFlags, const QString& chromeBrowser, const TZvLauncher& launch) {
  if (!launch) return false;
  const auto chromeArgs = [&] {
    QStringList args;
    if (chromeFlags) args << QStringLiteral("--enable-file-cookies") << QStringLiteral("--");
    return args << page;
  };
  if (!chromeBrowser.isEmpty()) {
    if (launch(page, chromeBrowser, chromeArgs())) return true;
    AppServices().Log(QStringLiteral("Cannot start ") + chromeBrowser);
  }
  if (launch(page, QString(), {})) return true;
  AppServices().Log(QStringLiteral("The desktop could not open ") + page);
  // Any browser that shows it.
  for (const QString& exe : FallbackBrowsers()) {
    if (exe == chromeBrowser) continue;
    const QString name = QFileInfo(exe).fileName();
    const bool chrome = name.startsWith(QLatin1String("chrom")) || name.startsWith(QLatin1String("google-chrome"));
    if (launch(page, exe, chrome ? chromeArgs() : QStringList{page})) return true;
    AppServices().Log(QStringLiteral("Cannot start ") + exe);
  }
  return false;
}

bool OpenWebAddressWatched(const QString& address) {
  const QString text = OpenableWebAddress(address);
  if (text.isEmpty()) {
    AppServices().Log(QStringLiteral("Address not opened: %1").arg(address));
    return false;
  }
  if (StartViewer(QStringLiteral("xdg-open"), {text})) return true;
  if (text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) return false;
  for (const QString& browser : FallbackBrowsers())
    if (StartViewer(browser, {text})) return true;
  return false;
}

bool OpenLocalPathWatched(const QString& path) {
  if (path.isEmpty() || !QFileInfo::exists(path)) return false;
  return StartViewer(QStringLiteral("xdg-open"), {QFileInfo(path).absoluteFilePath()});
}

void AskToCopy(const QString& question, const QString& value) {
  if (AppServices().MessageBox(question, TZvMsgKind::Warning, mbYes | mbNo, mbYes) != mbYes) return;
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(value);
}

void TellNotOpened(const QString& target, TZvNotOpened kind) {
  const QString shown = kind == TZvNotOpened::Page ? target : QDir::toNativeSeparators(target);
  QString text;
  switch (kind) {
  case TZvNotOpened::Page:
    text = ZvTr(
        "No web browser could open the page:\r\n%s\r\n\r\nDo you want to copy its address, to open it "
        "yourself?");
    break;
  case TZvNotOpened::File:
    text = ZvTr("No program could open the file:\r\n%s\r\n\r\nDo you want to copy its path, to open it yourself?");
    break;
  case TZvNotOpened::Folder:
    text = ZvTr("No program could open the folder:\r\n%s\r\n\r\nDo you want to copy its path, to open it yourself?");
    break;
  }
  AppServices().Log(QStringLiteral("Nothing could open ") + shown);
  AskToCopy(text.replace(QStringLiteral("%s"), shown), shown);
}

void OpenAddressOrTell(const std::function<bool(const QString&)>& open, const QString& address) {
  if (address.trimmed().isEmpty()) return;
  const TZvIfNotShown later([address] { TellNotOpened(address, TZvNotOpened::Page); });
  if (!open || !open(address)) TellNotOpened(address, TZvNotOpened::Page);
}

bool OpenWebAddressOrTell(const QString& address) {
  const QUrl url(address.trimmed());
  if (url.isLocalFile()) return OpenLocalPathOrTell(url.toLocalFile());
  if (OpenableWebAddress(address).isEmpty()) {
    AppServices().Log(QStringLiteral("Address not opened: %1").arg(address));
    return false;
  }
  const QString shown = address.trimmed();
  const TZvIfNotShown later([shown] { TellNotOpened(shown, TZvNotOpened::Page); });
  if (OpenWebAddressWatched(address)) return true;
  TellNotOpened(shown, TZvNotOpened::Page);
  return false;
}

bool OpenLocalPathOrTell(const QString& path) {
  if (path.isEmpty() || !QFileInfo::exists(path)) {
    AppServices().Log(QStringLiteral("Not opened, it is not there: %1").arg(path));
    return false;
  }
  const QString full = QFileInfo(path).absoluteFilePath();
  const TZvNotOpened kind = QFileInfo(path).isDir() ? TZvNotOpened::Folder : TZvNotOpened::File;
  const TZvIfNotShown later([full, kind] { TellNotOpened(full, kind); });
  if (OpenLocalPathWatched(path)) return true;
  TellNotOpened(full, kind);
  return false;
}
