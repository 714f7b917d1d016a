// Folder trees read through open folders and names relative to them, one listing per
// folder: for walks over whole sites, where looking every path up again would cost more
// than the work itself.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <sys/types.h>
#include <functional>
#include <vector>

// An open folder (never a link to one), closed when it goes.
class TDVFolder {
public:
  explicit TDVFolder(int fd = -1) : FFd(fd) {}
  static TDVFolder Open(const QString& path);
  // The folder entry name of this one; not open when it is no folder or cannot be opened.
  TDVFolder At(const char* name) const;
  TDVFolder(TDVFolder&& other) noexcept;
  TDVFolder& operator=(TDVFolder&&) = delete;
  ~TDVFolder();
  int Fd() const { return FFd; }
  bool IsOpen() const { return FFd >= 0; }

private:
  int FFd;
};

struct TDVFolderEntry {
  QByteArray Name;
  unsigned char Type; // DT_DIR, DT_REG, DT_LNK, or DT_UNKNOWN for any other kind
  ino_t Inode;
};

// Whether an open folder holds any entry besides "." and ".." (read up to the first one);
// false when it cannot be read.
bool HasFolderEntries(const TDVFolder& folder);
// The entries of an open folder, "." and ".." left out; false when it cannot be read.
bool ListFolderEntries(const TDVFolder& folder, std::vector<TDVFolderEntry>& entries);
// Calls visit(name, type, inode) for each entry of an open folder ("." and ".." left out)
// without a copy of the names, which are valid during the call only; false when it cannot be
// read.
bool VisitFolderEntries(const TDVFolder& folder,
                        const std::function<void(const char* name, unsigned char type, ino_t inode)>& visit);
// Of an open folder, the inodes of its files and the names of its sub-folders (without a copy
// of every name: for large folders looked at for their files' identity only).
bool ListFolderInodes(const TDVFolder& folder, std::vector<ino_t>& files, std::vector<QByteArray>& folders);
// Deletes the entries of an open folder, sub-folders with their content; links are deleted,
// never followed. False when something stayed.
bool RemoveFolderEntries(const TDVFolder& folder);
// Deletes one entry of an open folder as RemoveFolderEntries does; an entry gone meanwhile
// counts as deleted.
bool RemoveFolderEntry(const TDVFolder& folder, const TDVFolderEntry& entry);


