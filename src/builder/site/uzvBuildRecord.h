// What a whole-site build leaves for the next build into the same output folder, so that a
// rebuild makes again only the pages whose content may have changed.
//
// The record holds one digest of everything a page can read beyond its own topic (the site
// document without the topics' paragraph texts, the list of topics with their names, titles,
// items and menu settings, the data folder, the shared design folders, the program settings
// and version, the day) and, per language and topic page, the digest of the whole topic, the
// files its pages wrote and whether they used ribbons. A rebuild whose site digest is the
// same takes the pages of a page topic whose own digest is the same from the previous output
// instead of making them again; anything else is made as in a full build.
//
// The record is a hidden file beside the output folder (never published). The build removes
// it before it replaces the output and writes it anew after, so a record always describes the
// output beside it.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

#include "sDVNameTable.h"

class TZvSite;
class TZvTopic;

// The digests of the build's inputs: the site's and each topic's.
struct TZvBuildInputs {
  quint64 Site = 0;
  QHash<const TZvTopic*, quint64> Topics;
  // Computes both for a build of the site in mode over the languages given.
  static TZvBuildInputs Of(TZvSite& site, const QString& mode, const QStringList& langs);
};

class TZvBuildRecord {
public:
  // The pages one topic made in one language.
  struct TTopicPages {
    quint64 Digest = 0;
    bool Ribbon = false;
    // The files written, relative to the output folder.
    QStringList Files;
  };
  // A topic's entry in a record read from its file, left in the file's bytes (a rebuild
  // takes most of them as they are into the next record).
  class TEntry {
  public:
    quint64 Digest() const { return FDigest; }
    bool Ribbon() const { return FRibbon; }
    // Calls f with each file the pages wrote, relative to the output folder and as the file
    // system names it (QFile::decodeName gives it back).
    template <typename F>
    void ForEachFile(F&& f) const {
      const char* p = FFiles.data();
      for (int i = 0; i < FFileCount; ++i) {
        const int size = int(quint8(p[0])) | int(quint8(p[1])) << 8;
        f(QByteArrayView(p + 2, size));
        p += 2 + size;
      }
    }
    TTopicPages Pages() const;

  private:
    friend class TZvBuildRecord;
    quint64 FDigest = 0;
    bool FRibbon = false;
    int FFileCount = 0;
    // The key in UTF-16, the files, and the whole entry as the file holds it.
    QByteArrayView FKey, FFiles, FBytes;
  };

  quint64 Site = 0;
  // No page name of the build was chosen against another one (numbered or renamed): the
  // names then do not depend on the order the pages are made in.
  bool NamesFree = false;
  // The back-office credential's hash in the output, and its stamp (uzvServiceFiles.h): the
  // next build takes it instead of making it again when the stamp is still the site's.
  QString CredentialStamp, CredentialHash;

  static QString Key(const QString& lang, const QString& topicUid) { return lang + QChar(0x1F) + topicUid; }
  // The record's file for an output folder: a hidden sibling.
  static QString FileFor(const QString& output);
  // False (and the record empty) when the file is missing, damaged or of another version.
  bool Load(const QString& fileName);
  // The credential's stamp and hash alone, read from the head of the file (empty when it has
  // none); false when the file is missing or of another version.
  static bool LoadCredential(const QString& fileName, QString& stamp, QString& hash);

  // The entry read under a key (the last one when the file holds several); null when none.
  // Safe on several threads at once.
  const TEntry* Find(QStringView key) const;
  // How many entries the record holds (read or added; a key added twice counts twice).
  qsizetype Count() const { return qsizetype(FOrder.size()); }
  void Reserve(qsizetype count) { FOrder.reserve(size_t(count)); }
  // Adds the entry of a topic made by this build; a later entry of the same key replaces it.
  void Add(const QString& key, const TTopicPages& pages);
  // Adds an entry of another record as it stands (its bytes are shared, not copied).
  void Add(const TZvBuildRecord& from, const TEntry& entry);
  // Adds all the entries of another record made by the same build (another thread's).
  void Append(TZvBuildRecord&& other);
  // The pages of every key, the last entry of each (for tests and the log).
  QHash<QString, TTopicPages> AllPages() const;

  // Saving in two steps: the record's bytes (empty when they cannot be made), then the file,
  // written atomically (false when it could not be).
  QByteArray Bytes() const;
  static bool SaveBytes(const QString& fileName, const QByteArray& bytes);

private:
  // An entry in the order added: read or taken (its bytes), or made (Made >= 0: FMade's).
  struct TOrdered {
    TEntry Entry;
    qsizetype Made = -1;
  };
  // An entry's key in UTF-16.
  QByteArrayView KeyOf(size_t i) const;
  // Files the key of each entry in table, the last entry of a key only; true for those.
  std::vector<char> FileLastOfEachKey(TDVNameTable& table) const;
  // The bytes of the file read and of the records whose entries were taken.
  QList<QByteArray> FBytes;
  std::vector<TTopicPages> FMade;
  std::vector<QString> FMadeKeys;
  std::vector<TOrdered> FOrder;
  // The entries read by key (the last of each).
  TDVNameTable FIndex;
};
