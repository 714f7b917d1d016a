#include "sDVWriteJournal.h"

#include <QtCore/QDir>
#include <QtCore/QHash>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "uzvAppServices.h"

namespace {
thread_local TDVWriteJournal* tCurrentJournal = nullptr;
} // namespace

// One thread writing queued files in order. The queue is short: the job waits rather than
// holding many pages in memory when the disk is slower than the pages are made.
class TDVWriteJournal::TWriter {
public:
  TWriter() : FThread([this] { Run(); }) {}
  ~TWriter() {
    {
      std::lock_guard lock(FMutex);
      FStop = true;
    }
    FWork.notify_one();
    FThread.join();
  }

  void Queue(const QString& fileName, const QString& text) {
    const QString key = QDir::cleanPath(fileName);
    std::unique_lock lock(FMutex);
    WaitDone(lock, [this] { return FJobs.size() < kMaxQueued; });
    FJobs.push_back({fileName, key, text});
    ++FPending[key];
    FCount.fetch_add(1, std::memory_order_release);
    // A busy writer finds the job when it looks again; a waiting one is woken for a few
    // jobs at a time, or when someone waits for them (WaitDone).
    if (FWriterIdle && FJobs.size() >= kWakeBatch) FWork.notify_one();
  }

  void Await(const QString& fileName) {
    if (FCount.load(std::memory_order_acquire) == 0) return;
    const QString key = QDir::cleanPath(fileName);
    std::unique_lock lock(FMutex);
    WaitDone(lock, [&] { return !FPending.contains(key); });
  }

  // Waits for the queue to empty; the failures since the last call and whether anything was
  // written.
  QList<QPair<QString, QString>> Drain(bool* wrote) {
    std::unique_lock lock(FMutex);
    WaitDone(lock, [this] { return FPending.isEmpty(); });
    *wrote = FWrote;
    FWrote = false;
    return std::exchange(FFailures, {});
  }

private:
  struct TJob {
    QString FileName, Key, Text;
  };
  static constexpr size_t kMaxQueued = 32, kWakeBatch = 8;

  template <class TReady> void WaitDone(std::unique_lock<std::mutex>& lock, TReady ready) {
    if (ready()) return;
    if (FWriterIdle && !FJobs.empty()) FWork.notify_one();
    ++FWaiting;
    FDone.wait(lock, ready);
    --FWaiting;
  }

  void Run() {
    std::unique_lock lock(FMutex);
    for (;;) {
      FWriterIdle = true;
      FWork.wait(lock, [this] { return FStop || !FJobs.empty(); });
      FWriterIdle = false;
      if (FJobs.empty()) return;
      TJob job = std::move(FJobs.front());
      FJobs.pop_front();
      lock.unlock();
      const QByteArray bytes = job.Text.toUtf8();
      job.Text = QString();
      bool written = false;
      QString error;
      // The writer's jobs write into a build's staging folder, which nobody reads before the
      // job has synced and swapped it in: a new page is made in its place.
      const bool ok = ReplaceFileIfChanged(job.FileName, QByteArrayView(), bytes, &written, &error, true);
      lock.lock();
      FWrote = FWrote || written;
      if (!ok) FFailures.append({job.FileName, error});
      auto it = FPending.find(job.Key);
      if (it != FPending.end() && --*it == 0) FPending.erase(it);
      FCount.fetch_sub(1, std::memory_order_release);
      if (FWaiting > 0) FDone.notify_all();
    }
  }

  std::mutex FMutex;
  std::condition_variable FWork, FDone; // the writer waits for work, the job for room or files
  std::deque<TJob> FJobs;
  QHash<QString, int> FPending; // queued or being written, by clean path
  std::atomic<int> FCount{0};
  QList<QPair<QString, QString>> FFailures;
  int FWaiting = 0;
  bool FWriterIdle = false;
  bool FWrote = false;
  bool FStop = false;
  std::thread FThread; // last: started once the rest is made
};

TDVWriteJournal::TDVWriteJournal() : FPrevious(tCurrentJournal) { tCurrentJournal = this; }

TDVWriteJournal::~TDVWriteJournal() {
  Flush();
  FWriter.reset();
  tCurrentJournal = FPrevious;
}

TDVWriteJournal* TDVWriteJournal::Current() { return tCurrentJournal; }

void TDVWriteJournal::StartBackgroundWrites() {
  if (!FWriter) FWriter = std::make_unique<TWriter>();
}

void TDVWriteJournal::Queue(const QString& fileName, const QString& text) {
  Note(QDir::cleanPath(fileName));
  FWriter->Queue(fileName, text);
}

QStringList TDVWriteJournal::Flush() {
  QStringList failed;
  if (!FWriter) return failed;
  bool wrote = false;
  for (const auto& [fileName, error] : FWriter->Drain(&wrote)) {
    AppServices().Log(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, error));
    failed << fileName;
  }
  if (wrote) Unsynced = true;
  return failed;
}

void TDVWriteJournal::AwaitFile(const QString& fileName) {
  if (FWriter) FWriter->Await(fileName);
}
