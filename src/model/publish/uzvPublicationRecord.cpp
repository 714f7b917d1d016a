/*
 * Keeps the outcome of a publication in a small XML file in the site's data folder, apart from the
 * site file. WritePublicationRecord copies the listed values out of the site's tree and stamps
 * them with the site file's size and modification date; ApplyPublicationRecord and
 * PublicationRecordDate go through ReadRecord, which refuses a record whose stamp does not match.
 * The stamp takes the size from the disk but the date from the tree in memory, so the site file
 * must already be saved when the record is written.
 */
#include "uzvPublicationRecord.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include "sDVXML.h"
#include "uzvSite.h"

namespace {

enum class TKind { Bool, Date, Text };

// The run's values, by their place in the site file (below "site."), which is also their place
// in the record (below "publication.").
struct TValue {
  const char* path;
  TKind kind;
};
// One table drives both writing and applying, so a value added here travels both ways.
// PublicationRecordDate spells the path of the publication date out itself and has to follow a
// change of it.
constexpr TValue kValues[] = {
    {"host.publish_succeeded", TKind::Bool},
    {"host.allow_fast_update", TKind::Bool},
    {"general.lastpublicationdate", TKind::Date},
    {"general.lastpublicationuseiserv", TKind::Bool},
    {"general.last_online_rts_status", TKind::Text},
};

const QString kSiteModified = QStringLiteral("general.lastmodificationdate");

QString RecordFile(const QString& dataFolder) { return dataFolder + ZvPublicationRecordName; }

QString DataFolderOf(const QString& siteFile) { return QFileInfo(siteFile).absolutePath() + QStringLiteral("/Data/"); }

// The record beside a site file, when it belongs to the file as it stands.
std::unique_ptr<TXMLParser> ReadRecord(const QString& recordFile, const QString& siteFile, const QDateTime& siteModified) {
  if (!QFileInfo(recordFile).isFile()) return nullptr;
  auto doc = std::make_unique<TXMLParser>();
  QFile f(recordFile);
  if (!f.open(QIODevice::ReadOnly) || !doc->ParseUtf8File(f.readAll()) || !doc->FindTag(QStringLiteral("publication")))
    return nullptr;
  const TXMLTag* stamp = doc->FindTag(QStringLiteral("publication.sitefile"));
  // Both parts must match: if the file was 5000 bytes when recorded and is 5012 now, the record is
  // ignored even with an equal date.
  if (!stamp || stamp->ReadString(QStringLiteral("size")) != QString::number(QFileInfo(siteFile).size()) ||
      stamp->ReadDateTime(QStringLiteral("modified")) != siteModified)
    return nullptr;
  return doc;
}

} // namespace

bool WritePublicationRecord(const TZvSite& site, QString* error) {
  const TXMLParser* tree = site.XMLData();
  if (!tree) return false;
  TXMLParser record;
  TXMLTag* root = record.FindTag(QStringLiteral("publication"), true);
  TXMLTag* stamp = root->FindTag(QStringLiteral("sitefile"), true);
  stamp->WriteString(QStringLiteral("size"), QString::number(QFileInfo(site.SiteFileName()).size()));
  stamp->WriteDateTime(QStringLiteral("modified"),
                       tree->ReadDateTime(QStringLiteral("site.") + kSiteModified, TXMLTag::NullDateTime()));
  // A value the site does not hold is left out: the record says it is absent.
  for (const TValue& v : kValues) {
    const QString path = QString::fromLatin1(v.path);
    const TXMLTag* t = tree->FindTag(QStringLiteral("site.") + path);
    if (!t) continue;
    switch (v.kind) {
      case TKind::Bool: root->WriteBool(path, t->AsBoolean()); break;
      case TKind::Date: root->WriteDateTime(path, t->AsDateTime()); break;
      case TKind::Text: root->WriteString(path, tree->ReadString(QStringLiteral("site.") + path)); break;
    }
  }
  const QString file = RecordFile(site.DirData());
  QSaveFile out(file);
  // QSaveFile writes to a temporary file and replaces the record only on commit, so a failure at
  // any step leaves the former one in place.
  if (!out.open(QIODevice::WriteOnly) || out.write("\xEF\xBB\xBF", 3) != 3 || !record.GenerateUtf8(&out) ||
      !out.commit()) {
    if (error) *error = QStringLiteral("The publication's outcome could not be written to \"%1\": %2").arg(file, out.errorString());
    return false;
  }
  return true;
}

void ApplyPublicationRecord(TZvSite& site) {
  TXMLParser* tree = site.XMLData();
  if (!tree) return;
  const std::unique_ptr<TXMLParser> record =
      ReadRecord(RecordFile(site.DirData()), site.SiteFileName(),
                 tree->ReadDateTime(QStringLiteral("site.") + kSiteModified, TXMLTag::NullDateTime()));
  if (!record) return;
  const TXMLTag* root = record->FindTag(QStringLiteral("publication"));
  for (const TValue& v : kValues) {
    const QString path = QString::fromLatin1(v.path);
    const QString inSite = QStringLiteral("site.") + path;
    const TXMLTag* t = root->FindTag(path);
    // Absence is restored too: a value the site lacked when the record was written is removed from
    // the tree, rather than left at what the site file says.
    if (!t) {
      tree->DeleteTag(inSite);
      continue;
    }
    switch (v.kind) {
      case TKind::Bool: tree->WriteBool(inSite, t->AsBoolean()); break;
      case TKind::Date: tree->WriteDateTime(inSite, t->AsDateTime()); break;
      case TKind::Text: tree->WriteString(inSite, root->ReadString(path)); break;
    }
  }
}

void DiscardPublicationRecord(const TZvSite& site) { QFile::remove(RecordFile(site.DirData())); }

// Works from the site file's path alone, without a loaded site. An invalid date has two meanings
// that only found tells apart: no matching record (false), or a record without a publication date
// (true).
QDateTime PublicationRecordDate(const QString& siteFile, const QDateTime& siteModified, bool* found) {
  if (found) *found = false;
  const std::unique_ptr<TXMLParser> record = ReadRecord(RecordFile(DataFolderOf(siteFile)), siteFile, siteModified);
  if (!record) return {};
  if (found) *found = true;
  const TXMLTag* date = record->FindTag(QStringLiteral("publication.general.lastpublicationdate"));
  return date ? date->AsDateTime() : QDateTime();
}
