#include "sDVFolderEntries.h"

#include <QtCore/QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW;
} // namespace

TDVFolder TDVFolder::Open(const QString& path) {
  return TDVFolder(::open(QFile::encodeName(path).constData(), kFolderFlags));
}

TDVFolder TDVFolder::At(const char* name) const { return TDVFolder(FFd < 0 ? -1 : ::openat(FFd, name, kFolderFlags)); }

TDVFolder::TDVFolder(TDVFolder&& other) noexcept : FFd(std::exchange(other.FFd, -1)) {}

TDVFolder::~TDVFolder() {
  if (FFd >= 0) ::close(FFd);
}

namespace {

// The entries of an open folder, "." and ".." left out, one after the other (its own listing
// from the start, the folder's descriptor left as it was).
class TListing {
public:
  explicit TListing(const TDVFolder& folder) {
    const int fd = folder.IsOpen() ? ::dup(folder.Fd()) : -1;
    FDir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!FDir && fd >= 0) ::close(fd);
    if (FDir) ::rewinddir(FDir);
  }
  ~TListing() {
    if (FDir) ::closedir(FDir);
  }
  TListing(const TListing&) = delete;
  TListing& operator=(const TListing&) = delete;
  bool IsOpen() const { return FDir != nullptr; }
  // The next entry; null at the end.
  const dirent* Next() {
    while (const dirent* e = ::readdir(FDir))
      if (!(e->d_name[0] == '.' && (e->d_name[1] == 0 || (e->d_name[1] == '.' && e->d_name[2] == 0)))) return e;
    return nullptr;
  }

private:
  DIR* FDir = nullptr;
};

// Calls visit(entry, type) for each entry of an open folder, "." and ".." left out; a type
// the listing does not give is looked up (DT_DIR, DT_REG, DT_LNK, or DT_UNKNOWN for any other
// kind). False when the folder cannot be read.
template <class TVisit> bool VisitFolder(const TDVFolder& folder, TVisit visit) {
  TListing listing(folder);
  if (!listing.IsOpen()) return false;
  while (const dirent* e = listing.Next()) {
    unsigned char type = e->d_type;
    if (type == DT_UNKNOWN) {
      struct stat st;
      type = ::fstatat(folder.Fd(), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ? DT_UNKNOWN
             : S_ISDIR(st.st_mode)                                           ? DT_DIR
             : S_ISREG(st.st_mode)                                           ? DT_REG
             : S_ISLNK(st.st_mode)                                           ? DT_LNK
                                                                             : DT_UNKNOWN;
    }
    visit(*e, type);
  }
  return true;
}

} // namespace

bool HasFolderEntries(const TDVFolder& folder) {
  TListing listing(folder);
  return listing.IsOpen() && listing.Next() != nullptr;
}

bool ListFolderEntries(const TDVFolder& folder, std::vector<TDVFolderEntry>& entries) {
  entries.clear();
  return VisitFolder(folder, [&](const dirent& e, unsigned char type) {
    entries.push_back({QByteArray(e.d_name), type, e.d_ino});
  });
}

bool VisitFolderEntries(const TDVFolder& folder,
                        const std::function<void(const char* name, unsigned char type, ino_t inode)>& visit) {
  return VisitFolder(folder, [&](const dirent& e, unsigned char type) { visit(e.d_name, type, e.d_ino); });
}

bool ListFolderInodes(const TDVFolder& folder, std::vector<ino_t>& files, std::vector<QByteArray>& folders) {
  files.clear();
  folders.clear();
  return VisitFolder(folder, [&](const dirent& e, unsigned char type) {
    if (type == DT_REG) files.push_back(e.d_ino);
    else if (type == DT_DIR) folders.emplace_back(e.d_name);
  });
}

bool RemoveFolderEntries(const TDVFolder& folder) {
  std::vector<TDVFolderEntry> entries;
  if (!ListFolderEntries(folder, entries)) return false;
  bool ok = true;
  for (const TDVFolderEntry& e : entries) ok = RemoveFolderEntry(folder, e) && ok;
  return ok;
}

bool RemoveFolderEntry(const TDVFolder& folder, const TDVFolderEntry& entry) {
  const char* name = entry.Name.constData();
  if (entry.Type != DT_DIR) return ::unlinkat(folder.Fd(), name, 0) == 0 || errno == ENOENT;
  return RemoveFolderEntries(folder.At(name)) && ::unlinkat(folder.Fd(), name, AT_REMOVEDIR) == 0;
}

