#include "uzvBuildRecord.h"

#include <QtCore/QDataStream>
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>

#include <algorithm>
#include <cstring>
#include <vector>

#include "sDVIniFile.h"
#include "sDVThreads.h"
#include "sDVWriteJournal.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvPageThreads.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

constexpr quint32 kMagic = 0x5A564252;  // "ZVBR"
constexpr quint32 kFormat = 4;

// A running 64-bit digest, the same in every run (Qt's string hashes are seeded per process).
// Not for security: it tells whether an input changed.
class TDigest {
public:
  void Add(QStringView text) { AddBytes(text.data(), size_t(text.size()) * sizeof(QChar)); }
  void Add(quint64 number) { Mix(number ^ 0xC2B2AE3D27D4EB4Full); }
  void Add(const QByteArray& bytes) { AddBytes(bytes.constData(), size_t(bytes.size())); }
  quint64 Value() const { return FValue; }

private:
  void Mix(quint64 v) {
    FValue = (FValue ^ v) * 0x9E3779B97F4A7C15ull;
    FValue ^= FValue >> 29;
  }
  void AddBytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      quint64 v;
      std::memcpy(&v, p + i, 8);
      Mix(v);
    }
    quint64 tail = 0;
    if (i < size) std::memcpy(&tail, p + i, size - i);
    Mix(tail ^ (quint64(size) << 56) ^ 0xFF51AFD7ED558CCDull);
  }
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

// Adds a tag and its subtree to whole, and to outside (when given) without paragraph texts.
void AddTag(const TXMLTag* tag, TDigest& whole, TDigest* outside) {
  const bool text = outside && IsParagraphText(tag);
  TDigest* both[2] = {&whole, text ? nullptr : outside};
  for (TDigest* d : both) {
    if (!d) continue;
    d->Add(quint64(1));
    d->Add(tag->Name());
    for (const THashElement& a : tag->Attributes().Arr()) {
      d->Add(a.Key);
      d->Add(a.Value);
    }
    d->Add(tag->AsString());
  }
  for (const TXMLTag* child : tag->Children()) AddTag(child, whole, text ? nullptr : outside);
  whole.Add(quint64(2));
  if (outside && !text) outside->Add(quint64(2));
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

// The site document without the topics' subtrees.
void AddSiteTag(const TXMLTag* tag, const TXMLTag* topics, TDigest& d) {
  if (tag == topics) return;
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

// The files of a folder tree: names and sizes, the bytes of small files (the program writes
// some of them anew, with the same bytes, whenever a site is opened) and the times of the
// others. Temporary files are left out.
void AddFolder(const QString& folder, TDigest& d) {
  constexpr qint64 kSmall = 64 * 1024;
  d.Add(folder);
  if (!QFileInfo(folder).isDir()) return;
  QMap<QString, QFileInfo> files;
  // The folder of temporary files is not even walked: it may hold a whole output set aside.
  const QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
  for (const QFileInfo& entry : QDir(folder).entryInfoList(filters | QDir::Dirs)) {
    if (!entry.isDir()) {
      files.insert(entry.filePath().mid(folder.size()), entry);
    } else if (!entry.isSymLink() && entry.fileName() != QLatin1String("_temp")) {
      QDirIterator it(entry.filePath(), filters, QDirIterator::Subdirectories);
      while (it.hasNext()) {
        it.next();
        files.insert(it.filePath().mid(folder.size()), it.fileInfo());
      }
    }
  }
  for (auto f = files.cbegin(); f != files.cend(); ++f) {
    d.Add(f.key());
    d.Add(quint64(f->size()));
    QFile file(f->filePath());
    if (f->size() <= kSmall && file.open(QIODevice::ReadOnly)) d.Add(file.readAll());
    else d.Add(quint64(f->lastModified().toMSecsSinceEpoch()));
  }
}

} // namespace

// Found by argument lookup from the record's hash.
static QDataStream& operator<<(QDataStream& s, const TZvBuildRecord::TTopicPages& p) {
  return s << p.Digest << p.Ribbon << p.Files;
}
static QDataStream& operator>>(QDataStream& s, TZvBuildRecord::TTopicPages& p) {
  return s >> p.Digest >> p.Ribbon >> p.Files;
}

TZvBuildInputs TZvBuildInputs::Of(TZvSite& site, const QString& mode, const QStringList& langs) {
  TZvBuildInputs inputs;
  TDigest d;
  d.Add(ZvVersionString());
  d.Add(mode);
  d.Add(QString::number(QDate::currentDate().toJulianDay()));
  d.Add(site.FDirOutputPublish);
  d.Add(site.FDirOutputPreview);
  for (const QString& lang : langs) d.Add(lang);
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
  // The program's settings, the site's data folder, and the design folders the build copies.
  QFile settings(SettingsIni().FileName());
  if (settings.open(QIODevice::ReadOnly)) d.Add(settings.readAll());
  AddFolder(site.FDirData, d);
  for (const char* rel : {"_fields", "_media", "_scripts", "_iserv/blog/data", "_iserv/dlfiles/data", "_fonts"})
    AddFolder(site.FDirOutputDesign + QLatin1String(rel), d);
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

bool TZvBuildRecord::Load(const QString& fileName) {
  *this = TZvBuildRecord();
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return false;
  // Read at once: parsed from memory.
  const QByteArray bytes = f.readAll();
  QDataStream s(bytes);
  bool read = ReadHead(s, CredentialStamp, CredentialHash);
  if (read) {
    // The pages' entries: their count first, so that the table is made at its size at once.
    qint64 count = -1;
    s >> Site >> NamesFree >> count;
    read = count >= 0 && count <= qint64(bytes.size());
    if (read) Topics.reserve(qsizetype(count));
    QString key;
    TTopicPages pages;
    for (qint64 i = 0; read && i < count && s.status() == QDataStream::Ok; ++i) {
      s >> key >> pages;
      Topics.insert(key, pages);
    }
  }
  if (!read || s.status() != QDataStream::Ok) {
    *this = TZvBuildRecord();
    return false;
  }
  return true;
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
  QByteArray bytes;
  QDataStream s(&bytes, QIODevice::WriteOnly);
  s.setVersion(QDataStream::Qt_6_4);
  s << kMagic << kFormat << ZvVersionString() << CredentialStamp << CredentialHash << Site << NamesFree
    << qint64(Topics.size());
  for (auto it = Topics.cbegin(); it != Topics.cend(); ++it) s << it.key() << it.value();
  return s.status() == QDataStream::Ok ? bytes : QByteArray();
}

bool TZvBuildRecord::SaveBytes(const QString& fileName, const QByteArray& bytes) {
  if (bytes.isEmpty()) return false;
  // Replaced by rename but not synced: a record lost or cut short by a crash is read as none
  // (the next build makes every page), never as another one.
  bool written = false;
  QString error;
  return ReplaceFileIfChanged(fileName, QByteArrayView(), bytes, &written, &error);
}
