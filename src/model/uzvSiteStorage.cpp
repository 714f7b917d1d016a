/*
 * Writes the site document to disk, then the documents that belong to it, and empties the folder
 * of generated shop scripts. The class is a base of TZvSite and holds no data: its methods reach
 * the site through a downcast, so the object must really be a TZvSite. Saving starts with the site
 * file; if that fails, the theme, media library, contacts and users are left unwritten and the
 * site keeps its modified state. The user, contact and service-file methods hand the site on to
 * SiteServiceFiles().
 */
#include "uzvSiteStorage.h"

#include <QtCore/QSaveFile>

#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvSiteCheck.h"

TZvSite& TZvSiteStorage::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteStorage::Site() const { return static_cast<const TZvSite&>(*this); }

bool TZvSiteStorage::Save(bool bOnlySaveXML) {
  TZvSite& site = Site();
  if (!site.XMLData()) return false;
  if (site.MediaLib() && site.MediaLib()->Modified()) {
    // The pictures changed: the optimisation advice looks at them again.
    site.XMLData()->WriteDateTime(QStringLiteral("site.general.lastimgoptimdate"), TXMLTag::NullDateTime());
    site.SetModified(true);
  }
  site.XMLData()->WriteDateTime(QStringLiteral("site.general.lastmodificationdate"), QDateTime::currentDateTime());

  QSaveFile file(site.SiteFileName());
  const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + site.XMLData()->Generate().toUtf8();
  // QSaveFile writes to a temporary file and replaces the real one only at commit, so a failed or
  // short write leaves the previous site file whole.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    const QString message = QStringLiteral("The site could not be saved to \"%1\": %2")
                                .arg(QDir::toNativeSeparators(site.SiteFileName()), file.errorString());
    AppServices().Log(message);
    AppServices().MessageBox(message, TZvMsgKind::Error, mbOK, mbOK);
    return false;
  }
  // Returning here skips SetModified(false), so an XML-only save keeps the modified state the site
  // had.
  if (bOnlySaveXML || !site.FDataRead) return true;

  if (site.NewTheme() && site.NewTheme()->Modified()) site.NewTheme()->Save(QString());
  if (site.MediaLib() && site.MediaLib()->Modified()) site.MediaLib()->Save();
  if (site.FContactsModified) SaveContacts();
  if (site.FUsersModified) SaveUSers();
  QFile::remove(site.DirData() + QStringLiteral("favicon-old.ico"));
  GarbageCollect();
  site.SetModified(false);
  return true;
}

void TZvSiteStorage::CartFilesDirty() {
  if (SiteHost().Publishing()) return;
  QDir dir(Site().DirOutput() + QStringLiteral("_zvsc/"));
  if (!dir.exists()) return;
  for (const QFileInfo& fi : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    // A link to a folder is removed as a link; removeRecursively would empty the folder it points
    // to.
    if (fi.isDir() && !fi.isSymLink()) QDir(fi.filePath()).removeRecursively();
    else QFile::remove(fi.filePath());
  }
}

void TZvSiteStorage::GCRestoreSnapshots() {
  // Undo snapshots are kept and restored by the editors that take them; nothing to restore
  // until one does.
}

void TZvSiteStorage::GarbageCollect() {
  // Nothing is removed until the collection knows every place a medium can be used.
}

void TZvSiteStorage::Check() { ZvCheckSite(Site()); }

void TZvSiteStorage::GenerateISFiles(bool bCreateAll) { SiteServiceFiles().GenerateISFiles(Site(), bCreateAll); }
void TZvSiteStorage::LoadUsers() { SiteServiceFiles().LoadUsers(Site()); }
void TZvSiteStorage::SaveUSers() { SiteServiceFiles().SaveUsers(Site()); }
void TZvSiteStorage::LoadContacts() { SiteServiceFiles().LoadContacts(Site()); }
void TZvSiteStorage::SaveContacts() { SiteServiceFiles().SaveContacts(Site()); }
