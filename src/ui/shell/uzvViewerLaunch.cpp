#include "uzvViewerLaunch.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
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

qint64 WatcherClockMs() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The watcher: a child of this program that starts the viewer as its own child and adopts
// what the viewer leaves behind (it is their subreaper), so that it learns how a browser
// started by a desktop opener ends. It runs in a copy of a program with threads: only calls
// that are safe there (no memory allocated, no locks).
[[noreturn]] void RunWatcher(char* const* argv, int devnull, int waitMs) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  // The program's own handlers stay with the program: children are waited for here.
  ::sigaction(SIGCHLD, &dfl, nullptr);
  ::sigaction(SIGPIPE, &dfl, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::prctl(PR_SET_CHILD_SUBREAPER, 1L, 0L, 0L, 0L);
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
  if (viewer < 0) ::_exit(kViewerNotShown);
  const qint64 end = WatcherClockMs() + waitMs;
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(-1, &status, WNOHANG);
    if (ended > 0) {
      // The viewer failing (an error or a signal), or a program it left ending with an error
      // (a browser that cannot start): nothing was shown. A program it left and that was
      // stopped by a signal is taken for a browser's helper going with its browser.
      if (ended == viewer ? !(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                          : WIFEXITED(status) && WEXITSTATUS(status) != 0)
        ::_exit(kViewerNotShown);
      continue;
    }
    // Everything it started ended well (a page handed on to a browser already open).
    if (ended < 0 && errno == ECHILD) ::_exit(kViewerShown);
    // Still running: shown, and left to run on its own.
    if (WatcherClockMs() >= end) ::_exit(kViewerShown);
    const timespec pause{0, 20 * 1000 * 1000};
    ::nanosleep(&pause, nullptr);
  }
}

// The full path of a program given by name or path; empty when it cannot be run.
QString ViewerProgramPath(const QString& program) {
  const QString path = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
  return !path.isEmpty() && QFileInfo(path).isFile() && QFileInfo(path).isExecutable() ? path : QString();
}

} // namespace

bool StartViewer(const QString& program, const QStringList& args, int waitMs) {
  const QString path = ViewerProgramPath(program);
  if (path.isEmpty()) return false;
  // Everything the watcher needs is made before it is forked.
  QList<QByteArray> bytes{QFile::encodeName(path)};
  for (const QString& a : args) bytes << a.toLocal8Bit();
  std::vector<char*> argv;
  for (QByteArray& b : bytes) argv.push_back(b.data());
  argv.push_back(nullptr);
  const int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (devnull < 0) return false;
  const pid_t watcher = ::fork();
  if (watcher == 0) RunWatcher(argv.data(), devnull, waitMs);
  ::close(devnull);
  if (watcher < 0) return false;
  // The window paints and its timers run; clicks and keys wait for the answer.
  QEventLoop loop;
  QTimer poll;
  int status = 0;
  bool ended = false;
  QElapsedTimer clock;
  clock.start();
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    const pid_t r = ::waitpid(watcher, &status, WNOHANG);
    if (r == watcher || (r < 0 && errno != EINTR)) {
      ended = r == watcher;
      loop.quit();
    } else if (clock.elapsed() > waitMs + 10000) {
      // The watcher ends by itself within its time; this only bounds a machine that stalls it.
      ::kill(watcher, SIGKILL);
      ::waitpid(watcher, &status, 0);
      loop.quit();
    }
  });
  if (QCoreApplication::instance()) {
    poll.start(20);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  } else {
    pid_t r;
    while ((r = ::waitpid(watcher, &status, 0)) < 0 && errno == EINTR) {}
    ended = r == watcher;
  }
  return ended && WIFEXITED(status) && WEXITSTATUS(status) == kViewerShown;
}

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
  if (!open || !open(address)) TellNotOpened(address, TZvNotOpened::Page);
}

bool OpenWebAddressOrTell(const QString& address) {
  const QUrl url(address.trimmed());
  if (url.isLocalFile()) return OpenLocalPathOrTell(url.toLocalFile());
  if (OpenableWebAddress(address).isEmpty()) {
    AppServices().Log(QStringLiteral("Address not opened: %1").arg(address));
    return false;
  }
  if (OpenWebAddressWatched(address)) return true;
  TellNotOpened(address.trimmed(), TZvNotOpened::Page);
  return false;
}

bool OpenLocalPathOrTell(const QString& path) {
  if (path.isEmpty() || !QFileInfo::exists(path)) {
    AppServices().Log(QStringLiteral("Not opened, it is not there: %1").arg(path));
    return false;
  }
  if (OpenLocalPathWatched(path)) return true;
  TellNotOpened(QFileInfo(path).absoluteFilePath(),
                QFileInfo(path).isDir() ? TZvNotOpened::Folder : TZvNotOpened::File);
  return false;
}
