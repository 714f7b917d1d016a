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

  quint64 Site = 0;
  // No page name of the build was chosen against another one (numbered or renamed): the
  // names then do not depend on the order the pages are made in.
  bool NamesFree = false;
  QHash<QString, TTopicPages> Topics;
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
  // Saving in two steps: the record's bytes (empty when they cannot be made), then the file,
  // written atomically (false when it could not be).
  QByteArray Bytes() const;
  static bool SaveBytes(const QString& fileName, const QByteArray& bytes);
};
