/*
 * Packs a site folder into an archive, unpacks one, and builds a new site from the default
 * template by unpacking it and then opening and adjusting the result. Errors of packing and
 * unpacking travel as texts, where an empty text means success. A restore and its password prompt
 * communicate through shared variables: RestoreSite resets them, the prompt changes them while the
 * unpacking runs, and RestoreSite reads them at the end. For that reason only one restore may run
 * at a time.
 */
#include "uzvSiteArchives.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStorageInfo>

#include <memory>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"

namespace {

// The volume an archive goes to, as the disk-full message names it.
QString DriveOf(const QString& fileName) {
  const QString folder = QFileInfo(fileName).absolutePath();
  const QStorageInfo storage(folder);
  if (storage.isValid() && !storage.rootPath().isEmpty()) return storage.rootPath();
  return folder;
}

// Turns a title into a plain folder name: the listed small accented letters lose their accent,
// then everything except ASCII letters, digits and "_" is dropped and the rest is cut to 16
// characters. "Café d'été 2024" becomes "Cafedete2024". Capital accented letters are not in the
// table and are dropped, and a title without any usable character gives an empty name.
QString FoldNewSiteLetters(QString name) {
  static const struct {
    const char16_t* from;
    char16_t to;
  } kMap[] = {{u"àâä", u'a'}, {u"ç", u'c'}, {u"éêèë", u'e'}, {u"ïî", u'i'}, {u"öô", u'o'},
              {u"ûüù", u'u'}};
  for (const auto& m : kMap)
    for (const char16_t* p = m.from; *p; ++p) name.replace(QChar(*p), QChar(m.to));
  QString out;
  for (const QChar c : name)
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
        c == u'_')
      out += c;
  return out.left(16);
}

}  // namespace

void ZvaPasswordRequest(const QString& fileName, QString& newPassword, bool& skipFile) {
  (void)fileName;
  // RestoreSite allows three prompts, so a fourth request is refused without asking. The flag
  // tells RestoreSite that entries were skipped for want of a password.
  if (UnzipPasswordAttempts <= 0) {
    UnzipPasswordFailed = true;
    skipFile = true;
    return;
  }
  --UnzipPasswordAttempts;
  QString prompt = ZvTr("This archive is protected by a password. Please enter it:");
  if (!UnzipArchiveComment.isEmpty()) prompt += QStringLiteral("\n\n") + UnzipArchiveComment;
  QString value;
  if (!AppServices().InputBox(ZvTr("Password"), prompt, value)) {
    // Cancelling uses up the remaining attempts, so later protected entries of the same archive
    // are skipped without another prompt.
    UnzipPasswordAttempts = 0;
    UnzipPasswordFailed = true;
    skipFile = true;
    return;
  }
  newPassword = value;
}

bool ZvaArchiveLooksValid(const QString& archiveFileName) {
  QFile f(archiveFileName);
  if (!f.open(QIODevice::ReadOnly)) return true;
  const qint64 size = f.size();
  // The end record of a zip file is 22 bytes long without its comment, so nothing shorter can be
  // an archive.
  if (size < 22) return false;
  // The archive comment follows the end record and can take up to 65535 bytes, so the record
  // starts somewhere within the last 65557 bytes.
  const qint64 window = qMin<qint64>(size, 65535 + 22);
  if (!f.seek(size - window)) return true;
  const QByteArray tail = f.read(window);
  if (tail.size() != window) return true;
  // Searches backwards for the signature bytes 50 4B 05 06. Starting 22 bytes before the end keeps
  // the reads at i + 10 and i + 11 inside the buffer.
  for (qint64 i = window - 22; i >= 0; --i) {
    if (tail[i] == 0x50 && tail[i + 1] == 0x4B && tail[i + 2] == 0x05 && tail[i + 3] == 0x06) {
      // The total number of entries is stored low byte first: the bytes 03 01 give 3 + 256 = 259.
      const int entries = quint8(tail[i + 10]) | (quint8(tail[i + 11]) << 8);
      return entries != 0;
    }
  }
  return true;
}

QString TZvSiteArchives::BackupSite(const QString& archiveFileName, const QString& archiveComment,
                                    const QString& siteDirRoot, const QString& additionalExclFiles,
                                    const TZFOverallProgressEvent& onTotalProgress,
                                    const TZFFileProgressEvent& onItemProgress,
                                    const QString& password) {
  QString exclusions = QString::fromLatin1(cZvaExclusions);
  if (!additionalExclFiles.isEmpty()) exclusions += u';' + additionalExclFiles;
  QString result = ZipFolder(archiveFileName, siteDirRoot, QStringLiteral("*.*"), exclusions,
                             onTotalProgress, onItemProgress, password, archiveComment, true);
  const QString bareName = QFileInfo(archiveFileName).fileName();
  // A full disk comes back as a fixed marker, not as a readable text, and is turned here into a
  // message naming the volume and the archive.
  if (result == QLatin1String(cZipDiskFull)) {
    result = ZvTr("ERROR : insufficient disk space on drive %s to create the backup file.");
    result.replace(QStringLiteral("%s"), DriveOf(archiveFileName));
    const qsizetype dot = result.indexOf(u'.');
    if (dot >= 0) result.replace(dot, 1, QStringLiteral(" (") + bareName + QStringLiteral(")."));
    return result;
  }
  // Packing can report success and still leave an archive without entries. Such a file is deleted
  // and reported as an error, so it cannot pass for a backup.
  if (result.isEmpty() && !ZvaArchiveLooksValid(archiveFileName)) {
    QFile::remove(archiveFileName);
    result = ZvTr("An error occurred. Backup aborted.") + QStringLiteral(" (") + bareName + u')';
  }
  return result;
}

QString TZvSiteArchives::RestoreSite(const QString& archiveFileName, const QString& siteDirRoot,
                                     const TZFOverallProgressEvent& onTotalProgress,
                                     const TZFFileProgressEvent& onItemProgress,
                                     const TZFPasswordEvent& onPasswordReq) {
  // The state must be set before the unpacking starts, because the password callback reads it;
  // values left by an earlier restore would otherwise refuse prompts or report a failure.
  UnzipPasswordAttempts = 3;
  UnzipPasswordFailed = false;
  try {
    UnzipArchiveComment = GetZipComment(archiveFileName);
  } catch (const EZFException&) {
    UnzipArchiveComment.clear();  // the unpacking below reports the unreadable archive
  }
  QString result = UnzipArchive(archiveFileName, siteDirRoot, onTotalProgress, onItemProgress,
                                QStringLiteral("*.*"), onPasswordReq);
  // Skipped entries alone need not make the unpacking fail, so the flag is turned into an error
  // here. An error text from the unpacking itself takes precedence.
  if (UnzipPasswordFailed && result.isEmpty()) result = ZvTr("Incorrect password");
  return result;
}

QString TZvSiteArchives::NewSiteFolderFor(const QString& newSiteName) {
  const QString sites = SitesDir();
  const QString name = FoldNewSiteLetters(newSiteName);
  QString folder = name;
  // A free name is used as it is; otherwise numbers are tried from 2 upwards, so with "Cafe" and
  // "Cafe2" present the result is "Cafe3". The folder is not created here.
  if (QFileInfo(sites + name).isDir()) {
    for (int n = 2;; ++n) {
      folder = name + QString::number(n);
      if (!QFileInfo::exists(sites + folder)) break;
    }
  }
  return sites + folder + u'/';
}

QString TZvSiteArchives::DefaultSiteTemplate() {
  return TemplatesDir() + QStringLiteral("themes/defaultV14.zva");
}

void TZvSiteArchives::CreateNewSite(const QString& newSiteName, const QString& newSiteDir) {
  const QString dir = newSiteDir.isEmpty() ? NewSiteFolderFor(newSiteName) : FolderWithSlash(newSiteDir);
  QDir().mkpath(dir);
  const QString tpl = DefaultSiteTemplate();
  if (QFileInfo(tpl).isFile()) {
    // A template that cannot be unpacked is reported but does not stop the creation: the steps
    // below go on with whatever is in the folder.
    const QString e = RestoreSite(tpl, dir);
    if (!e.isEmpty())
      AppServices().MessageBox(ZvTr("Error") + QStringLiteral(" (") + e + u')', TZvMsgKind::Information,
                               mbOK, mbOK);
  }
  // Opening makes the new site the current one while it is set up; the site open before
  // (if any) is current again afterwards.
  struct RestoreCurrent {
    // Declaration order matters for the three locals from here on, as they are destroyed in
    // reverse: the new site is saved, then deleted, and only then does the previous site become
    // current again.
    TZvSite* previous;
    ~RestoreCurrent() {
      if (previous) AppServices().SetCurrentSite(previous);
    }
  } restoreCurrent{AppServices().CurrentSite()};
  // Without a template the new site starts from a file that only says it is current.
  const QString siteFile = dir + QStringLiteral("site14.xml");
  if (!QFileInfo::exists(siteFile) &&
      !SaveTextFileUTF8(siteFile,
                        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site><general><zvversion>") +
                            ZvVersionString() + QStringLiteral("</zvversion></general></site>\r\n"),
                        true))
    AppServices().Log(QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(siteFile)));
  auto site = std::make_unique<TZvSite>(siteFile, true);
  struct SaveAtEnd {
    TZvSite& s;
    ~SaveAtEnd() {
      // Exceptions are swallowed because one leaving a destructor would end the program.
      try {
        s.Save(false);
      } catch (...) {
      }
    }
  } saveAtEnd{*site};
  site->SetName(newSiteName);
  // New sites show the program's own cookie banner: the outside legal-documents service may
  // not be reachable. A template that chose the service keeps it.
  if (!site->XMLData()->FindTag(QStringLiteral("site.general.cookieconsent.useclausia")))
    site->SetUseClausiaCookieConsent(false);
  QFile::remove(dir + QStringLiteral("template.ini"));
  QString ui;
  ui = SiteHost().UILangCode();
  site->ConvertToMonoLang(ui == QLatin1String("fr") ? QStringLiteral("fr") : QStringLiteral("en"));
  site->UpdateTemplateData();
}
