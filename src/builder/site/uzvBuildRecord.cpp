#include "uzvBuildRecord.h"

#include <QtCore/QDataStream>
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QtEndian>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <thread>
#include <vector>

#include "sDVFolderEntries.h"
#include "sDVIniFile.h"
#include "sDVThreads.h"
#include "sDVWriteJournal.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvPageThreads.h"
#include "uzvPublicationRecord.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

constexpr quint32 kMagic = 0x5A564252;  // "ZVBR"
constexpr quint32 kFormat = 5;

// The 128-bit product of two numbers, folded to 64 bits.
inline quint64 MulFold(quint64 a, quint64 b) {
  const unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
  return quint64(r) ^ quint64(r >> 64);
}

inline quint64 Read8(const unsigned char* p) {
  quint64 v;
  std::memcpy(&v, p, 8);
  return v;
}

inline quint64 Read4(const unsigned char* p) {
  quint32 v;
  std::memcpy(&v, p, 4);
  return v;
}

// A 64-bit hash of bytes, the same in every run, that reads 48 bytes a turn in three
// independent lanes (a site's texts are digested at every build). Not for security.
quint64 HashBytes(const unsigned char* p, size_t n) {
  constexpr quint64 k0 = 0xA0761D6478BD642Full, k1 = 0xE7037ED1A0B428DBull, k2 = 0x8EBC6AF09C88C6E3ull,
                    k3 = 0x589965CC75374CC3ull;
  quint64 acc = MulFold(k0, k1), a = 0, b = 0;
  if (n <= 16) {
    if (n >= 4) {
      const size_t mid = (n >> 3) << 2;
      a = Read4(p) << 32 | Read4(p + mid);
      b = Read4(p + n - 4) << 32 | Read4(p + n - 4 - mid);
    } else if (n > 0) {
      a = quint64(p[0]) << 16 | quint64(p[n >> 1]) << 8 | p[n - 1];
    }
  } else {
    size_t left = n;
    if (left > 48) {
      quint64 lane1 = acc, lane2 = acc;
      do {
        acc = MulFold(Read8(p) ^ k1, Read8(p + 8) ^ acc);
        lane1 = MulFold(Read8(p + 16) ^ k2, Read8(p + 24) ^ lane1);
        lane2 = MulFold(Read8(p + 32) ^ k3, Read8(p + 40) ^ lane2);
        p += 48;
        left -= 48;
      } while (left > 48);
      acc ^= lane1 ^ lane2;
    }
    for (; left > 16; p += 16, left -= 16) acc = MulFold(Read8(p) ^ k1, Read8(p + 8) ^ acc);
    a = Read8(p + left - 16);
    b = Read8(p + left - 8);
  }
  return MulFold(k1 ^ n, MulFold(a ^ k1, b ^ acc));
}

// A running 64-bit digest, the same in every run (Qt's string hashes are seeded per process):
// texts and bytes go in by their hash. Not for security: it tells whether an input changed.
class TDigest {
public:
  void Add(QStringView text) { AddBytes(text.data(), size_t(text.size()) * sizeof(QChar)); }
  void Add(quint64 number) { Mix(number ^ 0xC2B2AE3D27D4EB4Full); }
  void Add(QByteArrayView bytes) { AddBytes(bytes.data(), size_t(bytes.size())); }
  quint64 Value() const { return FValue; }

private:
  void Mix(quint64 v) {
    FValue = (FValue ^ v) * 0x9E3779B97F4A7C15ull;
    FValue ^= FValue >> 29;
  }
  void AddBytes(const void* data, size_t size) { Mix(HashBytes(static_cast<const unsigned char*>(data), size)); }
  quint64 FValue = 0x243F6A8885A308D3ull;
};

// A paragraph's text: what only its own page shows.
bool IsParagraphText(const TXMLTag* tag) {
  const QString& name = tag->Name();
  if (!name.startsWith(QLatin1String("text"))) return false;
  if (name.size() != 4 && name.at(4) != u'-') return false;
  const TXMLTag* parent = tag->Parent();
  return parent && parent->Name() == QLatin1String("brickval");
}

// A tag's own name, attributes and text.
quint64 TagHash(const TXMLTag* tag) {
  TDigest d;
  d.Add(tag->Name());
  for (const THashElement& a : tag->Attributes().Arr()) {
    d.Add(a.Key);
    d.Add(a.Value);
  }
  d.Add(tag->AsString());
  return d.Value();
}

// Adds a tag and its subtree to whole, and to outside (when given) without paragraph texts;
// each tag's own bytes are hashed once for both.
void AddTag(const TXMLTag* tag, TDigest& whole, TDigest* outside) {
  const bool text = outside && IsParagraphText(tag);
  TDigest* inside = text ? nullptr : outside;
  const quint64 own = TagHash(tag);
  whole.Add(own);
  if (inside) inside->Add(own);
  for (const TXMLTag* child : tag->Children()) AddTag(child, whole, inside);
  whole.Add(quint64(2));
  if (inside) inside->Add(quint64(2));
}

// A topic's digests: of its whole subtree, and (not for a group's member) of all but its
// paragraphs' texts.
struct TTopicDigests {
  const TZvTopic* Topic = nullptr;
  bool Member = false;
  quint64 Whole = 0, Outside = 0;
};

// Fills the digests of the topics, a large site's on several threads: they only read the
// document.
void DigestTopics(std::vector<TTopicDigests>& topics) {
  const auto digest = [&topics](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      TTopicDigests& t = topics[i];
      // A member of a group lends its first paragraph to the group's page: all of it counts.
      t.Member = !t.Topic->GetParentTopicUID().isEmpty();
      TDigest whole, outside;
      if (const TXMLTag* tag = t.Topic->XMLData()) AddTag(tag, whole, t.Member ? nullptr : &outside);
      t.Whole = whole.Value();
      t.Outside = outside.Value();
    }
  };
  ReadSiteInParts(topics.size(), kSiteTopicsPerPart, [&](size_t from, size_t to, size_t) { digest(from, to); });
}

// Whether a tag is one of the site's own records of when it was saved, published or had its
// pictures optimised (the site's settings show them; no page does).
bool IsSiteDateRecord(const TXMLTag* tag) {
  const TXMLTag* general = tag->Parent();
  if (!general || general->Name() != QLatin1String("general") || !general->Parent() ||
      general->Parent()->Name() != QLatin1String("site"))
    return false;
  const QString& name = tag->Name();
  return name == QLatin1String("lastmodificationdate") || name == QLatin1String("lastpublicationdate") ||
         name == QLatin1String("lastimgoptimdate");
}

// The site document without the topics' subtrees and the site's date records.
void AddSiteTag(const TXMLTag* tag, const TXMLTag* topics, TDigest& d) {
  if (tag == topics || IsSiteDateRecord(tag)) return;
  d.Add(quint64(1));
  d.Add(tag->Name());
  for (const THashElement& a : tag->Attributes().Arr()) {
    d.Add(a.Key);
    d.Add(a.Value);
  }
  d.Add(tag->AsString());
  for (const TXMLTag* child : tag->Children()) AddSiteTag(child, topics, d);
  d.Add(quint64(2));
}

// A file of a digested folder tree: its path below the tree (as the file system names it)
// and, once looked at, the digest of its path, size and bytes or time.
struct TTreeFile {
  QByteArray Path, Rel;
  quint64 Value = 0;
};

// Whether the folder at rel (below a digested tree, with a leading "/") is left out: the folder
// of temporary files (it may hold a whole output set aside) and the theme's own handling
// folders beside the saved theme (its working copy among them, which a build writes into).
bool IsLeftOut(const QByteArray& rel) {
  if (rel == "/_temp") return true;
  static const QByteArray frame = QByteArrayLiteral("/_frame/");
  return rel.startsWith(frame) && rel.indexOf('/', frame.size()) < 0 &&
         IsThemeHandlingFolder(QFile::decodeName(rel.mid(frame.size())));
}

// Lists the files of an open folder and its sub-folders into files, paths as the file system
// holds them: links to files count (as the files they name), links to folders do not; folders
// left out (IsLeftOut) are not even walked.
void ListTree(const TDVFolder& folder, const QByteArray& path, const QByteArray& rel, std::vector<TTreeFile>& files) {
  std::vector<TDVFolderEntry> entries;
  if (!ListFolderEntries(folder, entries)) return;
  for (const TDVFolderEntry& e : entries) {
    unsigned char type = e.Type;
    struct stat st;
    if (type == DT_LNK) {
      // Followed: a link to a folder is left out, one to anything else (or to nothing) counts.
      if (::fstatat(folder.Fd(), e.Name.constData(), &st, 0) == 0 && S_ISDIR(st.st_mode)) continue;
      type = DT_REG;
    } else if (type == DT_UNKNOWN && ::fstatat(folder.Fd(), e.Name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      type = S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
    }
    if (type == DT_DIR) {
      const QByteArray sub = rel + '/' + e.Name;
      if (!IsLeftOut(sub)) ListTree(folder.At(e.Name.constData()), path + '/' + e.Name, sub, files);
    } else {
      files.push_back({path + '/' + e.Name, rel + '/' + e.Name, 0});
    }
  }
}

// Looks at a listed file: its path and size, with the bytes of a small file and the time of
// a larger one. buffer: room for the bytes, kept between files.
void DigestTreeFile(TTreeFile& file, QByteArray& buffer) {
  constexpr qint64 kSmall = 64 * 1024;
  TDigest d;
  d.Add(QByteArrayView(file.Rel));
  struct stat st;
  // Never waits on a pipe or a device: only plain files are read.
  const int fd = ::open(file.Path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  const bool known = fd >= 0 ? ::fstat(fd, &st) == 0 : ::stat(file.Path.constData(), &st) == 0;
  if (!known) {
    d.Add(quint64(0));
  } else {
    d.Add(quint64(st.st_size));
    bool read = false;
    if (fd >= 0 && S_ISREG(st.st_mode) && st.st_size <= kSmall) {
      buffer.resize(qsizetype(st.st_size) + 1);
      qsizetype got = 0;
      for (ssize_t n; (n = ::read(fd, buffer.data() + got, size_t(buffer.size() - got))) > 0;) got += n;
      // Only when the whole file was read as it was when looked at.
      read = got == qsizetype(st.st_size);
      if (read) d.Add(QByteArrayView(buffer.constData(), got));
    }
    if (!read) d.Add(quint64(st.st_mtim.tv_sec) * 1000 + quint64(st.st_mtim.tv_nsec / 1000000));
  }
  if (fd >= 0) ::close(fd);
  file.Value = d.Value();
}

// The files of folder trees, each tree's in the order of their paths: names and sizes, the
// bytes of small files (the program writes some of them anew, with the same bytes, whenever a
// site is opened) and the times of the others. Temporary files and the theme's handling
// folders are left out (IsLeftOut), and the files of the first tree's top folder named in
// leftOutOfFirst. The files are looked at on several threads.
void AddFolders(const QStringList& folders, TDigest& d, const QList<QByteArray>& leftOutOfFirst = {}) {
  std::vector<std::vector<TTreeFile>> trees(size_t(folders.size()));
  for (qsizetype i = 0; i < folders.size(); ++i) {
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folders[i]));
    const TDVFolder folder = TDVFolder::Open(QFile::decodeName(path));
    if (folder.IsOpen()) ListTree(folder, path, QByteArray(), trees[size_t(i)]);
  }
  if (!trees.empty())
    std::erase_if(trees.front(),
                  [&](const TTreeFile& f) { return f.Rel.startsWith('/') && leftOutOfFirst.contains(f.Rel.mid(1)); });
  std::vector<TTreeFile*> all;
  for (std::vector<TTreeFile>& files : trees)
    for (TTreeFile& file : files) all.push_back(&file);
  RunInParts(all.size(), 32, [&](size_t from, size_t to, size_t) {
    QByteArray buffer;
    for (size_t i = from; i < to; ++i) DigestTreeFile(*all[i], buffer);
  });
  for (qsizetype i = 0; i < folders.size(); ++i) {
    std::vector<TTreeFile>& files = trees[size_t(i)];
    std::sort(files.begin(), files.end(), [](const TTreeFile& a, const TTreeFile& b) { return a.Rel < b.Rel; });
    d.Add(folders[i]);
    d.Add(quint64(files.size()));
    for (const TTreeFile& file : files) d.Add(file.Value);
  }
}

} // namespace

TZvBuildInputs TZvBuildInputs::Of(TZvSite& site, const QString& mode, const QStringList& langs) {
  TZvBuildInputs inputs;
  TDigest d;
  d.Add(ZvVersionString());
  d.Add(mode);
  d.Add(QString::number(QDate::currentDate().toJulianDay()));
  d.Add(site.FDirOutputPublish);
  d.Add(site.FDirOutputPreview);
  for (const QString& lang : langs) d.Add(lang);
  // The program's settings, the site's data folder, and the design folders the build copies:
  // digested on a thread of their own (files only) while the topics are.
  TDigest folders;
  std::jthread reading([&folders, settingsFile = SettingsIni().FileName(), data = site.FDirData,
                        design = site.FDirOutputDesign] {
    QFile settings(settingsFile);
    if (settings.open(QIODevice::ReadOnly)) folders.Add(settings.readAll());
    QStringList trees{data};
    for (const char* rel : {"_fields", "_media", "_scripts", "_iserv/blog/data", "_iserv/dlfiles/data", "_fonts"})
      trees << design + QLatin1String(rel);
    // The record of the last publication run (its date among its values) is no input of the
    // pages, as the site's date records are not (IsSiteDateRecord): a run that wrote it, and
    // the save that removes it, leave the next build free to take the pages it may.
    AddFolders(trees, folders, {QFile::encodeName(ZvPublicationRecordName)});
  });
  const TXMLTag* root = site.XMLData();
  const TXMLTag* topicsTag = root ? root->FindTag(QStringLiteral("site.topics")) : nullptr;
  if (root) AddSiteTag(root, topicsTag, d);
  if (TZvTopicList* list = site.TopicList()) {
    const QList<TZvTopic*>& topics = list->Topics();
    std::vector<TTopicDigests> digests(size_t(topics.size()));
    for (qsizetype i = 0; i < topics.size(); ++i) digests[size_t(i)].Topic = topics[i];
    DigestTopics(digests);
    inputs.Topics.reserve(topics.size());
    for (qsizetype i = 0; i < topics.size(); ++i) {
      const TTopicDigests& t = digests[size_t(i)];
      inputs.Topics.insert(topics[i], t.Whole);
      d.Add(quint64(3));
      d.Add(t.Member ? t.Whole : t.Outside);
    }
  }
  reading.join();
  d.Add(folders.Value());
  inputs.Site = d.Value();
  return inputs;
}

QString TZvBuildRecord::FileFor(const QString& output) {
  QString f = QDir::fromNativeSeparators(output);
  while (f.size() > 1 && f.endsWith(u'/')) f.chop(1);
  const QFileInfo info(f);
  return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".buildrecord");
}

namespace {

// Opens a record and reads its head: its version, then the credential (read alone at a site's
// opening, before the pages' entries). False when the file is missing or of another version.
bool ReadHead(QDataStream& s, QString& credentialStamp, QString& credentialHash) {
  s.setVersion(QDataStream::Qt_6_4);
  quint32 magic = 0, format = 0;
  QString version;
  s >> magic >> format >> version;
  if (magic != kMagic || format != kFormat || version != ZvVersionString()) return false;
  s >> credentialStamp >> credentialHash;
  return s.status() == QDataStream::Ok;
}

} // namespace

namespace {

// The pages' entries follow the head in a layout of their own, read without a copy: the
// build's number, whether names were free and the number of entries; then each entry (its
// size in bytes first: the digest, the ribbon flag, the key in UTF-16, the files by their
// encoded names) and an end mark. Numbers are little-endian.
constexpr quint32 kEndMark = 0x444E455A;  // "ZEND"

class TReader {
public:
  explicit TReader(QByteArrayView bytes) : FAt(bytes.data()), FEnd(bytes.data() + bytes.size()) {}
  template <typename T>
  T Number() {
    if (FEnd - FAt < qsizetype(sizeof(T))) return FOk = false, T(0);
    const T v = qFromLittleEndian<T>(FAt);
    FAt += sizeof(T);
    return v;
  }
  QByteArrayView Bytes(qsizetype size) {
    if (size < 0 || FEnd - FAt < size) return FOk = false, QByteArrayView();
    const QByteArrayView v(FAt, size);
    FAt += size;
    return v;
  }
  const char* At() const { return FAt; }
  bool Ok() const { return FOk; }
  bool AtEnd() const { return FOk && FAt == FEnd; }

private:
  const char* FAt;
  const char* FEnd;
  bool FOk = true;
};

template <typename T>
void PutNumber(QByteArray& out, T v) {
  char bytes[sizeof(T)];
  qToLittleEndian(v, bytes);
  out.append(bytes, qsizetype(sizeof(T)));
}

// Puts a made entry in the file's layout; false when a name is too long for it.
bool PutEntry(QByteArray& out, QByteArrayView key, const TZvBuildRecord::TTopicPages& pages) {
  if (key.size() > 0xFFFF || pages.Files.size() > 0xFFFF) return false;
  QByteArray body;
  PutNumber<quint64>(body, pages.Digest);
  PutNumber<quint8>(body, pages.Ribbon ? 1 : 0);
  PutNumber<quint16>(body, quint16(key.size()));
  body.append(key.data(), key.size());
  PutNumber<quint16>(body, quint16(pages.Files.size()));
  for (const QString& file : pages.Files) {
    const QByteArray name = QFile::encodeName(file);
    if (name.size() > 0xFFFF) return false;
    PutNumber<quint16>(body, quint16(name.size()));
    body.append(name);
  }
  PutNumber<quint32>(out, quint32(body.size()));
  out.append(body);
  return true;
}

} // namespace

QByteArrayView TZvBuildRecord::KeyOf(size_t i) const {
  const TOrdered& ordered = FOrder[i];
  return ordered.Made >= 0 ? Utf16Bytes(FMadeKeys[size_t(ordered.Made)]) : ordered.Entry.FKey;
}

std::vector<char> TZvBuildRecord::FileLastOfEachKey(TDVNameTable& table) const {
  std::vector<char> last(FOrder.size(), 0);
  table.Reserve(FOrder.size());
  for (size_t i = FOrder.size(); i-- > 0;) {
    const QByteArrayView key = KeyOf(i);
    if (table.Find(key) >= 0) continue;
    table.Insert(key, quint32(i));
    last[i] = 1;
  }
  return last;
}

TZvBuildRecord::TTopicPages TZvBuildRecord::TEntry::Pages() const {
  TTopicPages pages;
  pages.Digest = FDigest;
  pages.Ribbon = FRibbon;
  ForEachFile([&](QByteArrayView name) { pages.Files << QFile::decodeName(name.toByteArray()); });
  return pages;
}

bool TZvBuildRecord::Load(const QString& fileName) {
  *this = TZvBuildRecord();
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return false;
  // Read at once: the entries stay in these bytes.
  const QByteArray bytes = f.readAll();
  QDataStream s(bytes);
  bool read = ReadHead(s, CredentialStamp, CredentialHash);
  TReader r(read ? QByteArrayView(bytes).sliced(qsizetype(s.device()->pos())) : QByteArrayView());
  Site = r.Number<quint64>();
  NamesFree = r.Number<quint8>() != 0;
  const quint32 count = r.Number<quint32>();
  read = read && r.Ok() && count <= quint32(bytes.size());
  if (read) FOrder.reserve(count);
  for (quint32 i = 0; read && i < count; ++i) {
    const char* start = r.At();
    TReader e(r.Bytes(r.Number<quint32>()));
    TOrdered ordered;
    TEntry& entry = ordered.Entry;
    entry.FDigest = e.Number<quint64>();
    entry.FRibbon = e.Number<quint8>() != 0;
    entry.FKey = e.Bytes(e.Number<quint16>());
    entry.FFileCount = e.Number<quint16>();
    const char* files = e.At();
    for (int k = 0; k < entry.FFileCount && e.Ok(); ++k) e.Bytes(e.Number<quint16>());
    read = r.Ok() && e.AtEnd() && entry.FKey.size() % 2 == 0;
    if (!read) break;
    entry.FFiles = QByteArrayView(files, e.At() - files);
    entry.FBytes = QByteArrayView(start, r.At() - start);
    FOrder.push_back(ordered);
  }
  if (!read || r.Number<quint32>() != kEndMark || !r.AtEnd() || s.status() != QDataStream::Ok) {
    *this = TZvBuildRecord();
    return false;
  }
  FBytes << bytes;
  FileLastOfEachKey(FIndex);
  return true;
}

const TZvBuildRecord::TEntry* TZvBuildRecord::Find(QStringView key) const {
  const qint64 at = FIndex.Find(Utf16Bytes(key));
  return at >= 0 ? &FOrder[size_t(at)].Entry : nullptr;
}

void TZvBuildRecord::Add(const QString& key, const TTopicPages& pages) {
  TOrdered ordered;
  ordered.Made = qsizetype(FMade.size());
  FMade.push_back(pages);
  FMadeKeys.push_back(key);
  FOrder.push_back(ordered);
}

void TZvBuildRecord::Add(const TZvBuildRecord& from, const TEntry& entry) {
  for (const QByteArray& bytes : from.FBytes)
    if (std::none_of(FBytes.cbegin(), FBytes.cend(), [&](const QByteArray& b) { return b.constData() == bytes.constData(); }))
      FBytes << bytes;
  TOrdered ordered;
  ordered.Entry = entry;
  FOrder.push_back(ordered);
}

void TZvBuildRecord::Append(TZvBuildRecord&& other) {
  for (const QByteArray& bytes : std::as_const(other.FBytes))
    if (std::none_of(FBytes.cbegin(), FBytes.cend(), [&](const QByteArray& b) { return b.constData() == bytes.constData(); }))
      FBytes << bytes;
  const qsizetype made = qsizetype(FMade.size());
  for (TOrdered& ordered : other.FOrder) {
    if (ordered.Made >= 0) ordered.Made += made;
    FOrder.push_back(ordered);
  }
  std::move(other.FMade.begin(), other.FMade.end(), std::back_inserter(FMade));
  std::move(other.FMadeKeys.begin(), other.FMadeKeys.end(), std::back_inserter(FMadeKeys));
  other = TZvBuildRecord();
}

QHash<QString, TZvBuildRecord::TTopicPages> TZvBuildRecord::AllPages() const {
  QHash<QString, TTopicPages> all;
  for (const TOrdered& ordered : FOrder) {
    if (ordered.Made >= 0) {
      all.insert(FMadeKeys[size_t(ordered.Made)], FMade[size_t(ordered.Made)]);
    } else {
      const QByteArrayView key = ordered.Entry.FKey;
      all.insert(QString(reinterpret_cast<const QChar*>(key.data()), key.size() / 2), ordered.Entry.Pages());
    }
  }
  return all;
}

bool TZvBuildRecord::LoadCredential(const QString& fileName, QString& stamp, QString& hash) {
  stamp.clear();
  hash.clear();
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return false;
  QDataStream s(&f);
  if (ReadHead(s, stamp, hash)) return true;
  stamp.clear();
  hash.clear();
  return false;
}

QByteArray TZvBuildRecord::Bytes() const {
  // The last entry of each key is written, in the order added.
  TDVNameTable table;
  const std::vector<char> written = FileLastOfEachKey(table);
  const quint32 count = quint32(std::count(written.cbegin(), written.cend(), 1));
  QByteArray bytes;
  {
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_4);
    s << kMagic << kFormat << ZvVersionString() << CredentialStamp << CredentialHash;
    if (s.status() != QDataStream::Ok) return QByteArray();
  }
  qsizetype size = 0;
  for (const TOrdered& ordered : FOrder) size += ordered.Made >= 0 ? 64 : ordered.Entry.FBytes.size();
  bytes.reserve(bytes.size() + size + 32);
  PutNumber<quint64>(bytes, Site);
  PutNumber<quint8>(bytes, NamesFree ? 1 : 0);
  PutNumber<quint32>(bytes, count);
  for (size_t i = 0; i < FOrder.size(); ++i) {
    if (!written[i]) continue;
    const TOrdered& ordered = FOrder[i];
    if (ordered.Made < 0) bytes.append(ordered.Entry.FBytes.data(), ordered.Entry.FBytes.size());
    else if (!PutEntry(bytes, KeyOf(i), FMade[size_t(ordered.Made)])) return QByteArray();
  }
  PutNumber<quint32>(bytes, kEndMark);
  return bytes;
}

bool TZvBuildRecord::SaveBytes(const QString& fileName, const QByteArray& bytes) {
  if (bytes.isEmpty()) return false;
  // Replaced by rename but not synced: a record lost or cut short by a crash is read as none
  // (the next build makes every page), never as another one.
  bool written = false;
  QString error;
  return ReplaceFileIfChanged(fileName, QByteArrayView(), bytes, &written, &error);
}
