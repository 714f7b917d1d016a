// What every benchmark program does first: a folder of its own for everything it writes, and an
// end that leaves nothing behind, however the program ends.
//
//   int main(int argc, char** argv) {
//     TBenchRun run("bench_publish");   // before anything else, the application object too
//     ...
//     run.Adopt(server);                // before server.start(...)
//
// - The folder: TMPDIR, HOME and the XDG folders of the program and of every child point into
//   it (a peer's logs, as lftp's transfer log, stay in it), so every QTemporaryDir of the bench
//   lands in it too.
// - Its children: Adopt() puts a child into a process group of the bench's own, held by a
//   small keeper process, and gives it PR_SET_PDEATHSIG. When the bench dies, even by SIGKILL,
//   the keeper kills that whole group, grandchildren included. The bench is also the
//   subreaper of whatever its children leave behind.
// - The end: at the end of main, on exit(), on SIGINT, SIGTERM, SIGHUP and on a crash, the
//   group and then every other process below the bench get SIGTERM, then SIGKILL what is left,
//   are reaped, and only then the folder goes. A signal then ends the program with that signal
//   (a non-zero status); a failing bench returns non-zero itself.
// - A bench program that a bench starts (bench_build's build process, bench_build_window) finds
//   the run in its environment (ZV_BENCH_RUN) and leaves the folder and the end to it.
// The signal path calls only what a signal handler may call (system calls, no allocation).
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QString>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zvbench {

namespace detail {

struct TRunState {
  char Folder[4096] = {};
  pid_t Self = 0;
  pid_t Keeper = 0; // the group of the adopted children
  volatile sig_atomic_t Stopping = 0;
};
inline TRunState& State() {
  static TRunState state;
  return state;
}

inline void Pause(long ms) {
  timespec t{ms / 1000, (ms % 1000) * 1000000L};
  ::nanosleep(&t, nullptr);
}

// The parent and the state of a process, from /proc/<pid>/stat; false when it is gone.
inline bool ReadStat(pid_t pid, pid_t* parent, char* state) {
  // "/proc/<pid>/stat", written without the C library's formatting (not for signal handlers).
  char digits[16];
  int n = 0;
  for (unsigned long v = static_cast<unsigned long>(pid); v || !n; v /= 10) digits[n++] = char('0' + v % 10);
  char path[64] = "/proc/";
  int at = 6;
  while (n) path[at++] = digits[--n];
  std::memcpy(path + at, "/stat", 6);
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char text[512];
  const ssize_t got = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (got <= 0) return false;
  text[got] = 0;
  const char* close = std::strrchr(text, ')');
  if (!close || close[1] != ' ' || !close[2] || close[3] != ' ') return false;
  *state = close[2];
  *parent = pid_t(std::strtol(close + 4, nullptr, 10));
  return true;
}

// Every live process below the bench (zombies left out), at most max of them; their number.
inline int Descendants(pid_t* out, int max) {
  constexpr int kMax = 8192;
  static pid_t pids[kMax], parents[kMax];
  int count = 0;
  const int dir = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return 0;
  alignas(8) char buffer[8192];
  for (;;) {
    const long n = ::syscall(SYS_getdents64, dir, buffer, sizeof buffer);
    if (n <= 0) break;
    for (long at = 0; at < n;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      at += entry->d_reclen;
      char* end = nullptr;
      const long pid = std::strtol(entry->d_name, &end, 10);
      if (pid <= 0 || *end || count == kMax) continue;
      pid_t parent = 0;
      char state = 0;
      if (!ReadStat(pid_t(pid), &parent, &state) || state == 'Z' || state == 'X') continue;
      pids[count] = pid_t(pid);
      parents[count++] = parent;
    }
  }
  ::close(dir);
  int found = 0;
  for (bool more = true; more;) {
    more = false;
    for (int i = 0; i < count && found < max; ++i) {
      if (!pids[i]) continue;
      bool below = parents[i] == State().Self;
      for (int j = 0; j < found && !below; ++j) below = parents[i] == out[j];
      if (!below) continue;
      out[found++] = pids[i];
      pids[i] = 0;
      more = true;
    }
  }
  return found;
}

inline void ReapChildren() {
  int status = 0;
  while (::waitpid(-1, &status, WNOHANG) > 0) {}
}

// Sends signal to the group and to every process below the bench, then waits (reaping) until
// none is left or the time is up; true when none is left.
inline bool SignalAll(int signal, long waitMs) {
  static pid_t below[1024];
  if (State().Keeper > 0) ::kill(-State().Keeper, signal);
  const int n = Descendants(below, 1024);
  for (int i = 0; i < n; ++i) ::kill(below[i], signal);
  for (long waited = 0;; waited += 20) {
    ReapChildren();
    if (Descendants(below, 1) == 0) return true;
    if (waited >= waitMs) return false;
    Pause(20);
  }
}

// Stops every process below the bench, then removes its folder.
inline void StopAndRemove() {
  SignalAll(SIGTERM, 5000) || SignalAll(SIGKILL, 5000);
  State().Keeper = 0;
  if (!State().Folder[0]) return;
  const pid_t rm = ::fork();
  if (rm == 0) {
    const char* argv[] = {"rm", "-rf", "--", State().Folder, nullptr};
    ::execv("/bin/rm", const_cast<char* const*>(argv));
    ::_exit(127);
  }
  int status = 0;
  if (rm > 0) ::waitpid(rm, &status, 0);
  State().Folder[0] = 0;
}

inline void OnExit() {
  State().Stopping = 1;
  StopAndRemove();
}

inline void OnSignal(int signal) {
  if (!State().Stopping) {
    State().Stopping = 1;
    StopAndRemove();
  }
  ::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}

// The keeper: leads the children's group; when the bench dies, it kills the group (itself too).
[[noreturn]] inline void Keep(pid_t bench) {
  ::signal(SIGINT, SIG_IGN); // a terminal's Ctrl+C reaches the bench, which stops the group
  ::signal(SIGUSR1, [](int) { ::kill(0, SIGKILL); });
  ::prctl(PR_SET_PDEATHSIG, SIGUSR1);
  if (::getppid() != bench) ::kill(0, SIGKILL);
  for (;;) ::pause();
}

} // namespace detail

class TBenchRun {
 public:
  explicit TBenchRun(const char* name) {
    detail::TRunState& s = detail::State();
    s.Self = ::getpid();
    if (qEnvironmentVariableIsSet("ZV_BENCH_RUN")) {
      FFolder = qEnvironmentVariable("ZV_BENCH_RUN");
      return;
    }
    const QString base =
        qEnvironmentVariableIsEmpty("TMPDIR") ? QStringLiteral("/tmp") : qEnvironmentVariable("TMPDIR");
    QByteArray folder = QFile::encodeName(base + u'/' + QString::fromUtf8(name) + QStringLiteral("-XXXXXX"));
    if (folder.size() >= qsizetype(sizeof s.Folder) || !::mkdtemp(folder.data())) {
      std::fprintf(stderr, "%s: no folder of its own in %s\n", name, qPrintable(base));
      std::exit(1);
    }
    std::memcpy(s.Folder, folder.constData(), size_t(folder.size()) + 1);
    FFolder = QFile::decodeName(folder);
    for (const char* sub : {"tmp", "home", "home/.config", "home/.local/share", "home/.local/state", "home/.cache"})
      QDir(FFolder).mkpath(QString::fromLatin1(sub));
    qputenv("TMPDIR", QFile::encodeName(FFolder + QStringLiteral("/tmp")));
    qputenv("HOME", QFile::encodeName(FFolder + QStringLiteral("/home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(FFolder + QStringLiteral("/home/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(FFolder + QStringLiteral("/home/.local/share")));
    qputenv("XDG_STATE_HOME", QFile::encodeName(FFolder + QStringLiteral("/home/.local/state")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(FFolder + QStringLiteral("/home/.cache")));
    qputenv("ZV_BENCH_RUN", folder);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t keeper = ::fork();
    if (keeper == 0) {
      ::setpgid(0, 0);
      detail::Keep(s.Self);
    }
    if (keeper > 0) {
      ::setpgid(keeper, keeper);
      s.Keeper = keeper;
    }
    struct sigaction action {};
    action.sa_handler = detail::OnSignal;
    sigfillset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
      ::sigaction(signal, &action, nullptr);
    std::atexit(detail::OnExit);
  }
  ~TBenchRun() { detail::OnExit(); }
  TBenchRun(const TBenchRun&) = delete;
  TBenchRun& operator=(const TBenchRun&) = delete;

  // The bench's folder (TMPDIR, HOME and the XDG folders are below it).
  QString Folder() const { return FFolder; }
  // The group of the adopted children (the keeper's process id).
  static pid_t Group() { return detail::State().Keeper; }
  // Makes the process, when it starts, a member of the bench's group that dies with the bench.
  static void Adopt(QProcess& process) {
    const pid_t group = Group(), bench = detail::State().Self;
    process.setChildProcessModifier([group, bench] {
      if (group > 0) ::setpgid(0, group);
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != bench) ::_exit(127);
    });
  }

 private:
  QString FFolder;
};

} // namespace zvbench
