#include "uzvStagedOutput.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <condition_variable>
#include <deque>
#include <functional>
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

// Notes in top (when given) the entry at index made or kept in dest with its inode (0: looked
// up).
void NoteTop(TTopInodes* top, size_t index, const TDVFolder& dest, const TDVFolderEntry& e, ino_t inode) {
  if (!top) return;
  struct stat st;
  if (!inode) {
    if (::fstatat(dest.Fd(), e.Name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    inode = st.st_ino;
  }
  top->Note(index, quint64(inode));
}

// Puts a hard link to the source folder's file e (at index of its listing) in dest (a copy
// where no link can be made) and notes it in top. False when neither could be made.
bool LinkFile(const TDVFolder& source, const QString& sourcePath, const TDVFolder& dest, const QString& destPath,
              const TDVFolderEntry& e, size_t index, TTopInodes* top) {
  if (::linkat(source.Fd(), e.Name.constData(), dest.Fd(), e.Name.constData(), 0) == 0) {
    NoteTop(top, index, dest, e, e.Inode);
    return true;
  }
  if (!CopyFileReplacing(Child(sourcePath, e.Name), Child(destPath, e.Name)).isEmpty()) return false;
  NoteTop(top, index, dest, e, 0);
  return true;
}

// Copies the link e of source into dest; notes it in top (at index) when made.
bool CopyLink(const TDVFolder& source, const TDVFolder& dest, const TDVFolderEntry& e, size_t index, TTopInodes* top) {
  char target[4096];
  const ssize_t n = ::readlinkat(source.Fd(), e.Name.constData(), target, sizeof target - 1);
  if (n < 0) return false;
  target[n] = 0;
  if (::symlinkat(target, dest.Fd(), e.Name.constData()) != 0) return false;
  NoteTop(top, index, dest, e, 0);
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
  if (top) top->Take(entries);
  bool ok = true;
  for (size_t i = 0; i < entries.size(); ++i) {
    const TDVFolderEntry& e = entries[i];
    if (e.Type == DT_DIR) ok = LinkTree(source.At(e.Name.constData()), Child(sourcePath, e.Name), Child(destPath, e.Name)) && ok;
    else if (e.Type == DT_REG) ok = LinkFile(source, sourcePath, dest, destPath, e, i, top) && ok;
    else if (e.Type == DT_LNK) ok = CopyLink(source, dest, e, i, top) && ok;
  }
  return ok;
}

// Pairs of folders, one of a tree and its mate in another, looked at by a few threads, each
// taking the next pair waiting (a folder's sub-folders wait behind it). A pair waits as its
// paths (a tree of many folders would hold as many open folders otherwise) and is opened when
// its turn comes, never following a link: its parents were folders. look(first, second,
// secondThere, folders) looks at a pair (the second folder is looked for only where secondThere)
// and returns whether the second folder is there; the names of the sub-folders it puts in
// folders are the next pairs.
class TFolderWalk {
public:
  using TLook = std::function<bool(const QString& first, const QString& second, bool secondThere,
                                   std::vector<QByteArray>& folders)>;
  explicit TFolderWalk(TLook look) : FLook(std::move(look)) {}
  void Add(const QString& first, const QString& second, bool secondThere, const QByteArray& name) {
    TPair pair{Child(first, name), Child(second, name), secondThere};
    const std::lock_guard hold(FLock);
    FWaiting.push_back(std::move(pair));
    FWake.notify_one();
  }
  // Looks at every pair added, also those added meanwhile, on up to threads threads.
  void Run(int threads) {
    std::vector<std::jthread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back([this] { Work(); });
    Work();
  }

private:
  struct TPair {
    QString First, Second;
    bool SecondThere = false;
  };
  void Work() {
    std::unique_lock hold(FLock);
    for (;;) {
      FWake.wait(hold, [this] { return !FWaiting.empty() || FBusy == 0; });
      if (FWaiting.empty()) {
        FWake.notify_all();
        return;
      }
      TPair pair = std::move(FWaiting.front());
      FWaiting.pop_front();
      ++FBusy;
      hold.unlock();
      std::vector<QByteArray> folders;
      const bool there = FLook(pair.First, pair.Second, pair.SecondThere, folders);
      for (const QByteArray& folder : folders) Add(pair.First, pair.Second, there, folder);
      hold.lock();
      --FBusy;
      if (FBusy == 0 && FWaiting.empty()) FWake.notify_all();
    }
  }
  const TLook FLook;
  std::mutex FLock;
  std::condition_variable FWake;
  std::deque<TPair> FWaiting;
  int FBusy = 0;
};

// The threads of a walk over folder pairs.
constexpr int kWalkThreads = 4;

// Puts the entries of the folder dest, part of a hard-link copy of the source tree made by an
// earlier build, right for the folder source as it is now (see RelinkTree); the names of the
// sub-folders both hold, to be put right in their turn, go to folders, and are handed to
// subFolders (when given) before the files are looked at. A large folder's two listings are
// read side by side. top: where the files and links left directly in dest are noted.
bool RelinkEntries(const TDVFolder& source, const QString& sourcePath, const TDVFolder& dest, const QString& destPath,
                   TTopInodes* top, std::vector<QByteArray>& folders,
                   const std::function<void(std::vector<QByteArray>&)>& subFolders = {}) {
  if (!source.IsOpen() || !dest.IsOpen()) return false;
  // The source's entries by name.
  std::vector<TDVFolderEntry> want, have;
  TTopInodes local;
  TTopInodes& wanted = top ? *top : local;
  bool listed = false, had = false;
  struct stat folder;
  const bool large = ::fstat(dest.Fd(), &folder) == 0 && folder.st_size > 64 * 1024;
  {
    const auto readWanted = [&] {
      listed = ListFolderEntries(source, want);
      if (listed) wanted.Take(want);
    };
    std::jthread reading;
    if (large) reading = std::jthread(readWanted);
    else readWanted();
    had = ListFolderEntries(dest, have);
  }
  if (!listed || !had) return false;
  // The entry of dest of each source entry; those the source lacks go.
  bool ok = true;
  std::vector<qint64> old(want.size(), -1);
  for (size_t i = 0; i < have.size(); ++i) {
    const qint64 at = wanted.Index.Find(have[i].Name);
    if (at >= 0) old[size_t(at)] = qint64(i);
    else ok = RemoveFolderEntry(dest, have[i]) && ok;
  }
  for (size_t i = 0; i < want.size(); ++i)
    if (want[i].Type == DT_DIR && old[i] >= 0 && have[size_t(old[i])].Type == DT_DIR) folders.push_back(want[i].Name);
  if (subFolders) subFolders(folders);
  for (size_t i = 0; i < want.size(); ++i) {
    const TDVFolderEntry& e = want[i];
    const TDVFolderEntry* was = old[i] >= 0 ? &have[size_t(old[i])] : nullptr;
    const char* name = e.Name.constData();
    if (e.Type == DT_DIR) {
      if (was && was->Type == DT_DIR) continue;
      if (was) ok = RemoveFolderEntry(dest, *was) && ok;
      ok = LinkTree(source.At(name), Child(sourcePath, e.Name), Child(destPath, e.Name)) && ok;
    } else if (e.Type == DT_REG) {
      if (was && was->Type == DT_REG && was->Inode == e.Inode) {
        NoteTop(top, i, dest, e, e.Inode);
        continue;
      }
      if (was) ok = RemoveFolderEntry(dest, *was) && ok;
      ok = LinkFile(source, sourcePath, dest, destPath, e, i, top) && ok;
    } else if (e.Type == DT_LNK) {
      if (was && was->Type == DT_LNK) {
        char target[4096], had[4096];
        const ssize_t n = ::readlinkat(source.Fd(), name, target, sizeof target);
        const ssize_t m = ::readlinkat(dest.Fd(), name, had, sizeof had);
        if (n >= 0 && m == n && std::memcmp(had, target, size_t(n)) == 0) {
          NoteTop(top, i, dest, e, was->Inode);
          continue;
        }
      }
      if (was) ok = RemoveFolderEntry(dest, *was) && ok;
      ok = CopyLink(source, dest, e, i, top) && ok;
    } else if (was) {
      // Kinds a copy leaves out.
      ok = RemoveFolderEntry(dest, *was) && ok;
    }
  }
  return ok;
}

// Makes the tree at destPath, a hard-link copy of the source tree made by an earlier build,
// a hard-link copy of the source tree as it is now, whatever happened to either since: an
// entry that is still the same file (the same inode: the copy holds it, so its number cannot
// have gone to another file) or a link with the same target stays, any other is linked (or
// copied) anew, and what the source lacks goes. Costs a listing of each folder and work for
// the entries that differ only; the sub-folders are put right on a few threads while the
// top folder's files are. False when something could not be put right. top: where the files
// and links left directly in dest are noted.
bool RelinkTree(const TDVFolder& source, const QString& sourcePath, const TDVFolder& dest, const QString& destPath,
                TTopInodes* top = nullptr) {
  std::atomic<bool> foldersOk{true};
  TFolderWalk walk([&foldersOk](const QString& from, const QString& to, bool, std::vector<QByteArray>& folders) {
    if (!RelinkEntries(TDVFolder::Open(from), from, TDVFolder::Open(to), to, nullptr, folders))
      foldersOk.store(false);
    return true;
  });
  std::jthread walking;
  std::vector<QByteArray> folders;
  const bool ok = RelinkEntries(source, sourcePath, dest, destPath, top, folders, [&](std::vector<QByteArray>& found) {
    if (found.empty()) return;
    for (const QByteArray& name : found) walk.Add(sourcePath, destPath, true, name);
    walking = std::jthread([&walk] { walk.Run(kWalkThreads); });
  });
  if (walking.joinable()) walking.join();
  return ok && foldersOk.load();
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

// A folder's own files that the build replaced or added, counted (and all its files added to
// files); a replaced file with the previous one's bytes gets the previous file back (its time
// kept). The previous folder's listing tells which files are still the previous ones (the
// inode of one of the previous folder's files: the staging folder began as its hard-link
// copy) without a look at each file: before, the inodes of the previous folder's files when
// known (the staging folder's listing at the start of the build), else the previous folder is
// listed (a large one on a thread of its own while the staging folder is read). The names of
// its sub-folders go to folders.
int KeepUnchangedFiles(const TDVFolder& staged, const TDVFolder& previous, const QString& stagedPath,
                       const QString& previousPath, int& files, const std::vector<quint64>* known,
                       std::vector<QByteArray>& folders) {
  std::vector<quint64> listed;
  const auto readPrevious = [&] {
    std::vector<ino_t> inodes;
    std::vector<QByteArray> previousFolders;
    if (!previous.IsOpen() || !ListFolderInodes(previous, inodes, previousFolders)) return;
    listed.assign(inodes.cbegin(), inodes.cend());
    std::sort(listed.begin(), listed.end());
  };
  struct stat folder;
  const bool large = !known && previous.IsOpen() && ::fstat(previous.Fd(), &folder) == 0 && folder.st_size > 64 * 1024;
  // The staging folder's files (names one after the other in one buffer, without a copy of
  // each) with their inodes.
  std::vector<ino_t> inodes;
  std::vector<qsizetype> nameAt;
  QByteArray names;
  {
    std::jthread reading;
    if (large) reading = std::jthread(readPrevious);
    else if (!known) readPrevious();
    const bool read = VisitFolderEntries(staged, [&](const char* name, unsigned char type, ino_t inode) {
      if (type == DT_DIR) {
        folders.emplace_back(name);
      } else if (type == DT_REG) {
        inodes.push_back(inode);
        nameAt.push_back(names.size());
        names.append(name, qsizetype(std::strlen(name)) + 1);
      }
    });
    if (!read) return 0;
  }
  const std::vector<quint64>& before = known ? *known : listed;
  files += int(inodes.size());
  int changed = 0;
  for (size_t i = 0; i < inodes.size(); ++i) {
    if (std::binary_search(before.cbegin(), before.cend(), quint64(inodes[i]))) continue;
    const char* name = names.constData() + nameAt[i];
    // A previous folder without files (an output made anew) holds none of the same bytes.
    if (previous.IsOpen() && !before.empty()) {
      struct stat st, sp;
      if (::fstatat(staged.Fd(), name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
          ::fstatat(previous.Fd(), name, &sp, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(sp.st_mode)) {
        if (st.st_dev == sp.st_dev && st.st_ino == sp.st_ino) continue;
        const QString a = Child(stagedPath, QByteArray(name)), b = Child(previousPath, QByteArray(name));
        if (st.st_size == sp.st_size && SameBytes(a, b) && Relink(b, a)) continue;
      }
    }
    ++changed;
  }
  return changed;
}

// Counts the files of the staged tree that the build replaced or added (and adds the number of
// all its files to files), giving a replaced file with the previous one's bytes the previous
// file back (KeepUnchangedFiles, folder by folder). top: the staging folder's listing at the
// start of the build (the inodes of the previous folder's files, and its sub-folders, looked
// at on other threads while the staging folder is read).
int KeepUnchanged(const TDVFolder& staged, const TDVFolder& previous, const QString& stagedPath, const QString& previousPath,
                  int& files, const TZvStagedOutput::TTopFiles* top = nullptr) {
  // A sub-folder of the previous tree is looked for only where the previous tree had its
  // parent.
  std::atomic<int> walkChanged{0}, walkFiles{0};
  TFolderWalk walk([&](const QString& stagedFolder, const QString& previousFolder, bool previousThere,
                       std::vector<QByteArray>& folders) {
    const TDVFolder stagedOpen = TDVFolder::Open(stagedFolder);
    // A folder the previous output lacks (or holds as a file) opens as none.
    const TDVFolder previousOpen = previousThere ? TDVFolder::Open(previousFolder) : TDVFolder();
    int found = 0;
    if (stagedOpen.IsOpen())
      walkChanged += KeepUnchangedFiles(stagedOpen, previousOpen, stagedFolder, previousFolder, found, nullptr, folders);
    walkFiles += found;
    return previousOpen.IsOpen();
  });
  std::vector<QByteArray> folders;
  int changed = 0;
  {
    std::jthread walking;
    if (top && !top->Folders.empty()) {
      for (const QByteArray& folder : top->Folders) walk.Add(stagedPath, previousPath, previous.IsOpen(), folder);
      walking = std::jthread([&walk] { walk.Run(kWalkThreads); });
    }
    changed = KeepUnchangedFiles(staged, previous, stagedPath, previousPath, files, top ? &top->Before : nullptr, folders);
  }
  // The folders the start of the build did not know.
  bool more = false;
  for (const QByteArray& folder : folders)
    if (!top || std::find(top->Folders.cbegin(), top->Folders.cend(), folder) == top->Folders.cend()) {
      walk.Add(stagedPath, previousPath, previous.IsOpen(), folder);
      more = true;
    }
  if (more) walk.Run(kWalkThreads);
  files += walkFiles.load();
  return changed + walkChanged.load();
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

QString TZvStagedOutput::StagingFolderOf(const QString& output) {
  return StagingFolderFor(WithoutSlash(QFileInfo(WithoutSlash(output)).absoluteFilePath()) + u'/');
}

bool TZvStagedOutput::Begin(const QString& output, QString* error, const QString& spare) {
  FOutput = WithoutSlash(QFileInfo(WithoutSlash(output)).absoluteFilePath()) + u'/';
  FStaging = StagingFolderOf(output);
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
  bool ok = previous.IsOpen() && spareThere && S_ISDIR(st.st_mode) && HasFolderEntries(previous) &&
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
    const qint64 was = FTop.Find(e.Name);
    if (was >= 0 && FTop.Inodes[size_t(was)] == quint64(e.Inode)) names << QFile::decodeName(e.Name);
  }
  return names;
}

void TZvStagedOutput::TTopFiles::Take(std::vector<TDVFolderEntry>& entries) {
  Names.resize(entries.size());
  Inodes.assign(entries.size(), 0);
  Present.assign(entries.size(), 0);
  Index = TDVNameTable(entries.size());
  Before.clear();
  Folders.clear();
  for (size_t i = 0; i < entries.size(); ++i) {
    // Shared, not copied: the table points into the bytes both hold.
    Names[i] = entries[i].Name;
    Index.Insert(Names[i], quint32(i));
    if (entries[i].Type == DT_REG) Before.push_back(quint64(entries[i].Inode));
    else if (entries[i].Type == DT_DIR) Folders.push_back(entries[i].Name);
  }
  std::sort(Before.begin(), Before.end());
}

QList<QByteArray> TZvStagedOutput::FilesAtBegin() const {
  QList<QByteArray> names;
  for (size_t i = 0; i < FTop.Names.size(); ++i)
    if (FTop.Present[i]) names << FTop.Names[i];
  return names;
}

bool TZvStagedOutput::HadAtBegin(QByteArrayView name) const { return FTop.Find(name) >= 0; }

void TZvStagedOutput::ClaimAtBegin(QByteArrayView name) {
  const qint64 at = FTop.Find(name);
  if (at >= 0) FClaimed[size_t(at)].store(true, std::memory_order_relaxed);
}

QList<QByteArray> TZvStagedOutput::UnclaimedAtBegin() const {
  QList<QByteArray> names;
  for (size_t i = 0; i < FTop.Names.size(); ++i)
    if (FTop.Present[i] && !FClaimed[i].load(std::memory_order_relaxed)) names << FTop.Names[i];
  return names;
}

bool TZvStagedOutput::IsUnchanged(const QString& relPath) const {
  return FActive && SameInode(FStaging + relPath, FOutput + relPath);
}

TZvStagedOutput::TPrevious TZvStagedOutput::PreviousFile(const QString& relPath) const {
  struct stat previous, now;
  if (!FActive || !StatOf(FOutput + relPath, previous) || !S_ISREG(previous.st_mode)) return TPrevious::None;
  return StatOf(FStaging + relPath, now) && now.st_dev == previous.st_dev && now.st_ino == previous.st_ino
             ? TPrevious::Unchanged
             : TPrevious::Replaced;
}

bool TZvStagedOutput::RestorePrevious(const QString& relPath) {
  const TPrevious previous = PreviousFile(relPath);
  return previous == TPrevious::Unchanged ||
         (previous == TPrevious::Replaced && Relink(FOutput + relPath, FStaging + relPath));
}

bool TZvStagedOutput::Commit(QString* error, bool sync) {
  if (!FActive) {
    if (error) *error = QStringLiteral("No build output to commit");
    return false;
  }
  StopBackgroundSync();
  const QString staging = WithoutSlash(FStaging), output = WithoutSlash(FOutput);
  // Files written again with the same bytes keep the previous file and its time.
  FChanged = KeepUnchanged(TDVFolder::Open(staging), TDVFolder::Open(output), staging, output, FFiles,
                           FTop.Names.empty() ? nullptr : &FTop);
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
