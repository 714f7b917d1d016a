#include "uzvStagedOutput.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "sDVFiles.h"
#include "sDVFolderEntries.h"
#include "uzvAppServices.h"

namespace {

QString WithoutSlash(const QString& folder) {
  QString f = QDir::fromNativeSeparators(folder);
  while (f.size() > 1 && f.endsWith(u'/')) f.chop(1);
  return f;
}

bool StatOf(const QString& path, struct stat& st) {
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool SameInode(const QString& a, const QString& b) {
  struct stat sa, sb;
  return StatOf(a, sa) && StatOf(b, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Whether two regular files hold the same bytes.
bool SameBytes(const QString& a, const QString& b) {
  QFile fa(a), fb(b);
  if (fa.size() != fb.size()) return false;
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
  for (;;) {
    const QByteArray ba = fa.read(1 << 20), bb = fb.read(1 << 20);
    if (ba != bb) return false;
    if (ba.isEmpty()) return true;
  }
}

QString Child(const QString& folder, const QByteArray& name) { return folder + u'/' + QFile::decodeName(name); }

using TTopInodes = TZvStagedOutput::TTopFiles;

// Notes in top (when given) an entry made or kept in dest with its inode (0: looked up).
void NoteTop(TTopInodes* top, const TDVFolder& dest, const TDVFolderEntry& e, ino_t inode) {
  if (!top) return;
  struct stat st;
  if (!inode) {
    if (::fstatat(dest.Fd(), e.Name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    inode = st.st_ino;
  }
  top->Note(e.Name, quint64(inode));
}

// Puts a hard link to the source folder's file e in dest (a copy where no link can be made)
// and notes it in top. False when neither could be made.
bool LinkFile(const TDVFolder& source, const QString& sourcePath, const TDVFolder& dest, const QString& destPath,
              const TDVFolderEntry& e, TTopInodes* top) {
  if (::linkat(source.Fd(), e.Name.constData(), dest.Fd(), e.Name.constData(), 0) == 0) {
    NoteTop(top, dest, e, e.Inode);
    return true;
  }
  if (!CopyFileReplacing(Child(sourcePath, e.Name), Child(destPath, e.Name)).isEmpty()) return false;
  NoteTop(top, dest, e, 0);
  return true;
}

// Mirrors the tree of source into dest (made here) with hard links, plain copies where a
// link cannot be made; links are copied as links. False when something could not be copied.
// top: where the files and links made directly in dest are noted.
bool LinkTree(const TDVFolder& source, const QString& sourcePath, const QString& destPath, TTopInodes* top = nullptr) {
  if (!QDir().mkpath(destPath)) return false;
  const TDVFolder dest = TDVFolder::Open(destPath);
  std::vector<TDVFolderEntry> entries;
  if (!dest.IsOpen() || !ListFolderEntries(source, entries)) return false;
  bool ok = true;
  for (const TDVFolderEntry& e : entries) {
    const char* name = e.Name.constData();
    if (e.Type == DT_DIR) {
      ok = LinkTree(source.At(name), Child(sourcePath, e.Name), Child(destPath, e.Name)) && ok;
    } else if (e.Type == DT_REG) {
      ok = LinkFile(source, sourcePath, dest, destPath, e, top) && ok;
    } else if (e.Type == DT_LNK) {
      char target[4096];
      const ssize_t n = ::readlinkat(source.Fd(), name, target, sizeof target - 1);
      if (n >= 0) target[n] = 0;
      const bool made = n >= 0 && ::symlinkat(target, dest.Fd(), name) == 0;
      if (made) NoteTop(top, dest, e, 0);
      ok = made && ok;
    }
  }
  return ok;
}

// Makes the tree at destPath, a hard-link copy of the source tree made by an earlier build,
// a hard-link copy of the source tree as it is now, whatever happened to either since: an
// entry that is still the same file (the same inode: the copy holds it, so its number cannot
// have gone to another file) or a link with the same target stays, any other is linked (or
// copied) anew, and what the source lacks goes. Costs a listing of each folder and work for
// the entries that differ only (a large folder's two listings side by side). False when
// something could not be put right. top: where the files and links left directly in dest are
// noted.
bool RelinkTree(const TDVFolder& source, const QString& sourcePath, const TDVFolder& dest, const QString& destPath,
                TTopInodes* top = nullptr) {
  std::vector<TDVFolderEntry> want, have;
  if (!source.IsOpen() || !dest.IsOpen()) return false;
  TDVNameTable present;
  bool wanted = false, had = false;
  {
    struct stat folder;
    const bool large = ::fstat(dest.Fd(), &folder) == 0 && folder.st_size > 64 * 1024;
    const auto readWanted = [&] { wanted = ListFolderEntries(source, want); };
    std::jthread reading;
    if (large) reading = std::jthread(readWanted);
    else readWanted();
    had = ListFolderEntries(dest, have);
    present.Reserve(have.size());
    for (size_t i = 0; i < have.size(); ++i) present.Insert(have[i].Name, quint32(i));
  }
  if (!wanted || !had) return false;
  if (top) {
    top->Names.reserve(want.size());
    top->Inodes.reserve(want.size());
    top->Index.Reserve(want.size());
  }
  // The entries of dest that the source has too (a listing names each entry once).
  std::vector<char> matched(have.size(), 0);
  bool ok = true;
  for (const TDVFolderEntry& e : want) {
    const char* name = e.Name.constData();
    const qint64 at = present.Find(e.Name);
    const TDVFolderEntry* old = at >= 0 ? &have[size_t(at)] : nullptr;
    if (old) matched[size_t(at)] = 1;
    if (e.Type == DT_DIR) {
      if (old && old->Type == DT_DIR) {
        ok = RelinkTree(source.At(name), Child(sourcePath, e.Name), dest.At(name), Child(destPath, e.Name)) && ok;
        continue;
      }
      if (old) ok = RemoveFolderEntry(dest, *old) && ok;
      ok = LinkTree(source.At(name), Child(sourcePath, e.Name), Child(destPath, e.Name)) && ok;
    } else if (e.Type == DT_REG) {
      if (old && old->Type == DT_REG && old->Inode == e.Inode) {
        NoteTop(top, dest, e, e.Inode);
        continue;
      }
      if (old) ok = RemoveFolderEntry(dest, *old) && ok;
      ok = LinkFile(source, sourcePath, dest, destPath, e, top) && ok;
    } else if (e.Type == DT_LNK) {
      char target[4096], was[4096];
      const ssize_t n = ::readlinkat(source.Fd(), name, target, sizeof target - 1);
      if (n < 0) {
        ok = false;
        continue;
      }
      target[n] = 0;
      if (old && old->Type == DT_LNK) {
        const ssize_t m = ::readlinkat(dest.Fd(), name, was, sizeof was - 1);
        if (m == n && std::memcmp(was, target, size_t(n)) == 0) {
          NoteTop(top, dest, e, old->Inode);
          continue;
        }
      }
      if (old) ok = RemoveFolderEntry(dest, *old) && ok;
      const bool made = ::symlinkat(target, dest.Fd(), name) == 0;
      if (made) NoteTop(top, dest, e, 0);
      ok = made && ok;
    } else if (old) {
      // Kinds a copy leaves out.
      ok = RemoveFolderEntry(dest, *old) && ok;
    }
  }
  for (size_t i = 0; i < have.size(); ++i)
    if (!matched[i]) ok = RemoveFolderEntry(dest, have[i]) && ok;
  return ok;
}

// Puts the previous output's file back in the place of a staged file with the same bytes.
bool Relink(const QString& previous, const QString& staged) {
  const QString tmp = staged + QStringLiteral(".zvlink");
  ::unlink(QFile::encodeName(tmp).constData());
  if (::link(QFile::encodeName(previous).constData(), QFile::encodeName(tmp).constData()) != 0) return false;
  if (::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(staged).constData()) != 0) {
    ::unlink(QFile::encodeName(tmp).constData());
    return false;
  }
  return true;
}

// Counts the files of the staged tree that the build replaced or added (and adds the number of
// all its files to files); a replaced file with the previous one's bytes gets the previous
// file back (its time kept). The two folders' listings tell which files are still the
// previous ones (the inode of one of the previous folder's files) without a look at each file.
int KeepUnchanged(const TDVFolder& staged, const TDVFolder& previous, const QString& stagedPath, const QString& previousPath,
                  int& files) {
  // The previous folder is read for its files' inodes (a file the build left alone is the
  // previous one: the staging folder began as its hard-link copy) and its sub-folders' names;
  // a large one (the pages' folder) on a thread of its own while the staging folder is read.
  std::vector<ino_t> previousInodes;
  std::vector<QByteArray> previousFolders;
  QSet<ino_t> before;
  const auto readPrevious = [&] {
    if (!previous.IsOpen() || !ListFolderInodes(previous, previousInodes, previousFolders)) return;
    before.reserve(qsizetype(previousInodes.size()));
    for (const ino_t inode : previousInodes) before.insert(inode);
  };
  struct stat folder;
  const bool large = previous.IsOpen() && ::fstat(previous.Fd(), &folder) == 0 && folder.st_size > 64 * 1024;
  std::vector<TDVFolderEntry> entries;
  {
    std::jthread reading;
    if (large) reading = std::jthread(readPrevious);
    else readPrevious();
    if (!ListFolderEntries(staged, entries)) return 0;
  }
  int changed = 0;
  for (const TDVFolderEntry& e : entries) {
    const char* name = e.Name.constData();
    if (e.Type == DT_DIR) {
      const bool was = std::find(previousFolders.begin(), previousFolders.end(), e.Name) != previousFolders.end();
      changed += KeepUnchanged(staged.At(name), was ? previous.At(name) : TDVFolder(), Child(stagedPath, e.Name),
                               Child(previousPath, e.Name), files);
      continue;
    }
    if (e.Type != DT_REG) continue;
    ++files;
    if (before.contains(e.Inode)) continue;
    if (previous.IsOpen()) {
      struct stat st, sp;
      if (::fstatat(staged.Fd(), name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
          ::fstatat(previous.Fd(), name, &sp, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(sp.st_mode)) {
        if (st.st_dev == sp.st_dev && st.st_ino == sp.st_ino) continue;
        const QString a = Child(stagedPath, e.Name), b = Child(previousPath, e.Name);
        if (st.st_size == sp.st_size && SameBytes(a, b) && Relink(b, a)) continue;
      }
    }
    ++changed;
  }
  return changed;
}

// Swaps two paths in one step where the file system can; false when it cannot.
bool ExchangePaths(const QString& a, const QString& b) {
#ifdef RENAME_EXCHANGE
  return ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData(),
                     RENAME_EXCHANGE) == 0;
#else
  Q_UNUSED(a);
  Q_UNUSED(b);
  return false;
#endif
}

// Writes what is pending on the file system of folder to the disk. False when the file
// system reports a failed write.
bool SyncTree(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::syncfs(fd) == 0;
  ::close(fd);
  return ok;
}

// Deletes a folder tree named by its encoded path (links deleted, never followed), without Qt:
// it may run while the program ends.
void DeletePath(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) RemoveFolderEntries(TDVFolder(fd));
  ::rmdir(path.constData());
}

// The previous trees nobody waits for (thousands of files whose last links they hold): deleted
// one after the other on a thread of their own while the program goes on; the program's end
// waits for those left.
class TDeletions {
public:
  static TDeletions& Get() {
    static TDeletions deletions;
    return deletions;
  }
  ~TDeletions() {
    {
      const std::lock_guard hold(FLock);
      FStop = true;
    }
    FWake.notify_one();
    if (FThread.joinable()) FThread.join();
  }
  void Add(const QByteArray& path) {
    std::unique_lock hold(FLock);
    if (!FThread.joinable()) {
      try {
        FThread = std::thread([this] { Run(); });
      } catch (...) {
        // No thread to be had: deleted here.
        hold.unlock();
        DeletePath(path);
        return;
      }
    }
    FQueue.push_back(path);
    FWake.notify_one();
  }
  void Wait() {
    std::unique_lock hold(FLock);
    FIdle.wait(hold, [this] { return FQueue.empty() && !FBusy; });
  }

private:
  void Run() {
    std::unique_lock hold(FLock);
    for (;;) {
      FWake.wait(hold, [this] { return FStop || !FQueue.empty(); });
      if (FQueue.empty()) return;
      const QByteArray path = FQueue.front();
      FQueue.pop_front();
      FBusy = true;
      hold.unlock();
      DeletePath(path);
      hold.lock();
      FBusy = false;
      FIdle.notify_all();
    }
  }
  std::mutex FLock;
  std::condition_variable FWake, FIdle;
  std::deque<QByteArray> FQueue;
  std::thread FThread;
  bool FStop = false, FBusy = false;
};

// The name a tree to delete gets beside the spare (never one another tree has).
QString DeletionName(const QString& spare) {
  static std::atomic<int> next{0};
  return spare + QStringLiteral(".deleting-%1-%2").arg(::getpid()).arg(next++);
}

// Deletes a tree: renamed beside the spare and deleted in the background, or here when there
// is no spare or the tree cannot be renamed.
void Drop(const QString& tree, const QString& spare) {
  if (!spare.isEmpty()) {
    const QString name = DeletionName(spare);
    if (::rename(QFile::encodeName(tree).constData(), QFile::encodeName(name).constData()) == 0) {
      TDeletions::Get().Add(QFile::encodeName(name));
      return;
    }
  }
  DeleteFolderTree(tree);
}

// Clears the spare's place: a tree there is dropped, anything else (a link, a file) unlinked.
void ClearSpare(const QString& spare) {
  struct stat st;
  if (spare.isEmpty() || ::lstat(QFile::encodeName(spare).constData(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) Drop(spare, spare);
  else ::unlink(QFile::encodeName(spare).constData());
}

} // namespace

TZvStagedOutput::~TZvStagedOutput() {
  if (FActive) Discard();
  StopBackgroundSync();
}

void TZvStagedOutput::SyncInBackground(int intervalMs) {
  if (!FActive || FSyncer.joinable()) return;
  FSyncStop = false;
  const int fd = ::open(QFile::encodeName(WithoutSlash(FStaging)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  try {
    FSyncer = std::thread([this, fd, intervalMs] {
      std::unique_lock hold(FSyncLock);
      while (!FSyncWake.wait_for(hold, std::chrono::milliseconds(intervalMs), [this] { return FSyncStop; })) {
        hold.unlock();
        // A failed write is told by the commit's own sync.
        ::syncfs(fd);
        hold.lock();
      }
      ::close(fd);
    });
  } catch (...) {
    // No thread to be had: the commit syncs everything.
    ::close(fd);
  }
}

void TZvStagedOutput::StopBackgroundSync() {
  if (!FSyncer.joinable()) return;
  {
    const std::lock_guard hold(FSyncLock);
    FSyncStop = true;
  }
  FSyncWake.notify_one();
  FSyncer.join();
}

QString TZvStagedOutput::StagingFolderFor(const QString& output) {
  const QFileInfo info(WithoutSlash(output));
  return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".zvbuild/");
}

bool TZvStagedOutput::Begin(const QString& output, QString* error, const QString& spare) {
  FOutput = WithoutSlash(QFileInfo(WithoutSlash(output)).absoluteFilePath()) + u'/';
  FStaging = StagingFolderFor(FOutput);
  FSpare = spare.isEmpty() ? QString() : WithoutSlash(QFileInfo(WithoutSlash(spare)).absoluteFilePath());
  FChanged = 0;
  FFiles = 0;
  const QString staging = WithoutSlash(FStaging);
  if (QFileInfo::exists(staging) && !DeleteFolderTree(staging)) {
    if (error) *error = QStringLiteral("Cannot delete the folder \"%1\"").arg(staging);
    return false;
  }
  const TDVFolder previous = TDVFolder::Open(WithoutSlash(FOutput));
  const QByteArray spareName = QFile::encodeName(FSpare);
  struct stat st;
  const bool spareThere = !FSpare.isEmpty() && ::lstat(spareName.constData(), &st) == 0;
  // The tree an earlier build set aside (a folder, never a link to one) is put right where it
  // differs from the output; an empty output (made anew, or emptied by hand) has nothing of it
  // left, and the tree goes in the background.
  bool ok = previous.IsOpen() && spareThere && S_ISDIR(st.st_mode) &&
            !QDir(WithoutSlash(FOutput)).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System) &&
            ::rename(spareName.constData(), QFile::encodeName(staging).constData()) == 0;
  // The files directly in the staging folder are noted while it is made.
  TTopInodes top;
  if (ok && !RelinkTree(previous, WithoutSlash(FOutput), TDVFolder::Open(staging), staging, &top)) {
    Drop(staging, FSpare);
    ok = false;
  }
  if (!ok) {
    top = TTopInodes();
    ok = previous.IsOpen() ? LinkTree(previous, WithoutSlash(FOutput), staging, &top) : QDir().mkpath(staging);
  }
  // A tree set aside that could not be taken is of no more use.
  ClearSpare(FSpare);
  if (!FSpare.isEmpty()) {
    // Trees an earlier run of the program did not finish deleting.
    const QFileInfo spareInfo(FSpare);
    const QString prefix = spareInfo.fileName() + QStringLiteral(".deleting-");
    std::vector<TDVFolderEntry> beside;
    if (ListFolderEntries(TDVFolder::Open(spareInfo.absolutePath()), beside))
      for (const TDVFolderEntry& e : beside) {
        const QString name = QFile::decodeName(e.Name);
        if (e.Type == DT_DIR && name.startsWith(prefix)) Drop(spareInfo.absolutePath() + u'/' + name, FSpare);
      }
  }
  if (!ok) {
    DeleteFolderTree(staging);
    if (error) *error = QStringLiteral("Cannot prepare the folder \"%1\"").arg(staging);
    return false;
  }
  FTop = std::move(top);
  FClaimed.reset(new std::atomic<bool>[FTop.Names.size()]());
  FActive = true;
  return true;
}

QStringList TZvStagedOutput::UntouchedFiles() const {
  QStringList names;
  if (!FActive) return names;
  std::vector<TDVFolderEntry> now;
  if (!ListFolderEntries(TDVFolder::Open(WithoutSlash(FStaging)), now)) return names;
  for (const TDVFolderEntry& e : now) {
    if (e.Type != DT_REG && e.Type != DT_LNK) continue;
    const qint64 was = FTop.Index.Find(e.Name);
    if (was >= 0 && FTop.Inodes[size_t(was)] == quint64(e.Inode)) names << QFile::decodeName(e.Name);
  }
  return names;
}

void TZvStagedOutput::TTopFiles::Note(const QByteArray& name, quint64 inode) {
  // The table points into the name kept here.
  Names.push_back(name);
  Inodes.push_back(inode);
  Index.Insert(Names.back(), quint32(Names.size() - 1));
}

bool TZvStagedOutput::HadAtBegin(QByteArrayView name) const { return FTop.Index.Find(name) >= 0; }

void TZvStagedOutput::ClaimAtBegin(QByteArrayView name) {
  const qint64 at = FTop.Index.Find(name);
  if (at >= 0) FClaimed[size_t(at)].store(true, std::memory_order_relaxed);
}

QList<QByteArray> TZvStagedOutput::UnclaimedAtBegin() const {
  QList<QByteArray> names;
  for (size_t i = 0; i < FTop.Names.size(); ++i)
    if (!FClaimed[i].load(std::memory_order_relaxed)) names << FTop.Names[i];
  return names;
}

bool TZvStagedOutput::IsUnchanged(const QString& relPath) const {
  return FActive && SameInode(FStaging + relPath, FOutput + relPath);
}

bool TZvStagedOutput::RestorePrevious(const QString& relPath) {
  if (!FActive) return false;
  const QFileInfo previous(FOutput + relPath);
  if (!previous.isFile() || previous.isSymLink()) return false;
  return SameInode(FStaging + relPath, FOutput + relPath) || Relink(FOutput + relPath, FStaging + relPath);
}

bool TZvStagedOutput::Commit(QString* error, bool sync) {
  if (!FActive) {
    if (error) *error = QStringLiteral("No build output to commit");
    return false;
  }
  StopBackgroundSync();
  const QString staging = WithoutSlash(FStaging), output = WithoutSlash(FOutput);
  // Files written again with the same bytes keep the previous file and its time.
  FChanged = KeepUnchanged(TDVFolder::Open(staging), TDVFolder::Open(output), staging, output, FFiles);
  // The build's writers replace files without syncing each one: everything goes to the disk
  // in one step here, before the new output takes the place of the previous one.
  if (sync && !SyncTree(staging)) {
    if (error) *error = QStringLiteral("Cannot write the folder \"%1\" to the disk").arg(staging);
    return false;
  }
  if (!QFileInfo::exists(output)) {
    QDir().mkpath(QFileInfo(output).absolutePath());
    if (!QDir().rename(staging, output)) {
      if (error) *error = QStringLiteral("Cannot rename \"%1\" to \"%2\"").arg(staging, output);
      return false;
    }
    FActive = false;
    return true;
  }
  if (ExchangePaths(staging, output)) {
    // The staging path now holds the previous output.
    SetAside(staging);
    FActive = false;
    return true;
  }
  // Two renames where the file system cannot exchange: the previous output is moved aside
  // first and put back when the second rename fails.
  const QString aside = staging + QStringLiteral(".old");
  if (QFileInfo::exists(aside)) DeleteFolderTree(aside);
  if (!QDir().rename(output, aside)) {
    if (error) *error = QStringLiteral("Cannot rename \"%1\"").arg(output);
    return false;
  }
  if (!QDir().rename(staging, output)) {
    QDir().rename(aside, output);
    if (error) *error = QStringLiteral("Cannot rename \"%1\" to \"%2\"").arg(staging, output);
    return false;
  }
  SetAside(aside);
  FActive = false;
  return true;
}

void TZvStagedOutput::SetAside(const QString& previous) {
  // Kept while it differs from the new output in few files (the old versions of those stay on
  // the disk until the next build); else it goes, in the background, and the next build links
  // the whole tree.
  if (!FSpare.isEmpty() && qint64(FChanged) * 10 <= qint64(FFiles) && QDir().mkpath(QFileInfo(FSpare).absolutePath())) {
    ClearSpare(FSpare);
    if (::rename(QFile::encodeName(previous).constData(), QFile::encodeName(FSpare).constData()) == 0) return;
  }
  Drop(previous, FSpare);
}

void TZvStagedOutput::WaitForDeletions() { TDeletions::Get().Wait(); }

void TZvStagedOutput::Discard() {
  StopBackgroundSync();
  if (!FStaging.isEmpty()) DeleteFolderTree(WithoutSlash(FStaging));
  FActive = false;
}
