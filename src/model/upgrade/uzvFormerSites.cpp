/*
 * Recognises the site file of versions 1 to 13 by its name and turns a copy of such a site into
 * one the current program can open. FormerSiteFileNames is the shared table: an entry's place
 * gives the version, which in turn decides what is copied and whether text is re-encoded. An
 * import first copies the folder with CopyFormerSiteFolder, then calls RenameFormerSiteFile on the
 * copy, which also converts the encoding of the first three versions. Copy steps clean up and
 * report their own failures, so their callers just return false.
 */
#include "uzvFormerSites.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "sDVAnsi.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "sDVLocale.h"

namespace {

// The loop in FormerSiteFileNames ends one version below this name, so the two have to change
// together.
const QString kCurrent = QStringLiteral("site14.xml");

// The service data folders of versions 5 to 13, copied in this order.
const char* const kServiceData[] = {
    "Design/_iserv/blog/data",        "Design/_iserv/dlfiles/data", "Design/_iserv/form2mail/data",
    "Design/_iserv/mailinglist/data", "Design/_iserv/poll/data",    "Design/_iserv/zvsc/data",
};

QString FileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

void ShowError(const QString& text) { AppServices().MessageBox(text, TZvMsgKind::Error, mbOK, mbOK); }

}  // namespace

// Place plus one is the version: "site4.xml" stands at index 3. The repeated "site.xml" entries
// keep that true for the later names. The list is built at the first call and lives until the
// program ends, so the reference stays valid.
const QStringList& FormerSiteFileNames() {
  static const QStringList names = [] {
    QStringList l = {QStringLiteral("site.xml"), QStringLiteral("site.xml"), QStringLiteral("site.xml")};
    for (int v = 4; v <= 13; ++v) l.append(QStringLiteral("site%1.xml").arg(v));
    return l;
  }();
  return names;
}

bool IsFormerSiteFile(const QString& siteFile) { return !siteFile.endsWith(kCurrent); }

// The "site" prefix is part of the comparison, so "site15.xml" does not pass for "site5.xml".
bool IsRecentFormerSiteFile(const QString& siteFile) {
  for (int v = 5; v <= 13; ++v)
    if (siteFile.endsWith(QStringLiteral("site%1.xml").arg(v))) return true;
  return false;
}

// The search stops at the first match, so "site.xml" gives 1 and never 2 or 3; callers test for
// "<= 3" to mean that group. "mysite7.xml" gives 7, since the name may stand anywhere in the file
// name.
int FormerSiteVersion(const QString& siteFile) {
  // Only the file's own name: a folder may carry any name.
  const QString name = FileNameOf(siteFile);
  const QStringList& names = FormerSiteFileNames();
  for (int i = 0; i < names.size(); ++i)
    if (name.contains(names.at(i))) return i + 1;
  return 0;
}

QString CurrentSiteFileNameOf(const QString& siteFile) {
  const int v = FormerSiteVersion(siteFile);
  if (v == 0) return QString();
  const QFileInfo info(siteFile);
  QString name = info.fileName();
  // FormerSiteVersion has just found this name in the same file name, so the index cannot be
  // negative. Text around it is kept: "mysite7.xml" becomes "mysite14.xml".
  const qsizetype i = name.indexOf(FormerSiteFileNames().at(v - 1), 0, Qt::CaseInsensitive);
  name.replace(i, FormerSiteFileNames().at(v - 1).size(), kCurrent);
  return FolderWithSlash(info.path()) + name;
}

QString ReadFormerSiteTitle(const QString& siteFile) {
  try {
    TXMLParser doc;
    if (!doc.Parse(LoadTextFileAuto(siteFile))) return QString();
    const TXMLTag* t = static_cast<const TXMLTag&>(doc).FindTag(QStringLiteral("site.general.title"));
    return t ? t->AsString() : QString();
  } catch (...) {
    return QString();
  }
}

QString FormerSiteCopyErrorText() {
  return ZvTr(
      "An error occurred while converting your website. Your drive may run out of space or some files may be locked "
      "up by other applications, please check these points and restart your computer before to retry.");
}

bool CopySiteSubfolder(const QString& sub, const QString& from, const QString& to) {
  const QString source = FolderWithSlash(from) + sub + u'/';
  // Tested before the destination is created, so a folder the site lacks leaves no empty one
  // behind.
  if (!QFileInfo(source).isDir()) return true;
  const QString dest = FolderWithSlash(to) + sub + u'/';
  try {
    // Thrown inside the try so that a folder that cannot be created takes the same way out as a
    // failed copy.
    if (!QDir().mkpath(dest)) throw EDVFileError(dest);
    CopyFindFiles(source, QStringLiteral("*.*"), dest, false);
    return true;
  } catch (const std::exception&) {
    ShowError(FormerSiteCopyErrorText() + QStringLiteral("(") + sub + u')');
    DeleteFolderTree(to);
    return false;
  }
}

bool CopyFormerSiteFolder(const QString& siteFile, const QString& from, const QString& to) {
  if (!QDir().mkpath(FolderWithSlash(to) + QStringLiteral("Data"))) {
    ShowError(FormerSiteCopyErrorText());
    DeleteFolderTree(to);
    return false;
  }
  // CopySiteSubfolder has already told the user and deleted the new folder when it fails; a second
  // message here would repeat it.
  if (!CopySiteSubfolder(QStringLiteral("Data"), from, to)) return false;
  if (!CopyFolderFiles(from, to)) {
    ShowError(FormerSiteCopyErrorText());
    DeleteFolderTree(to);
    return false;
  }
  if (IsRecentFormerSiteFile(siteFile)) {
    if (!CopySiteSubfolder(QStringLiteral("Design/_media"), from, to)) return false;
    // A failed copy has removed the new folder already: the import ends there.
    for (const char* folder : kServiceData)
      if (!CopySiteSubfolder(QString::fromLatin1(folder), from, to)) return false;
  } else {
    // The whole data tree was copied above, so the saved themes are taken out of the copy
    // afterwards.
    const QString saved = FolderWithSlash(to) + QStringLiteral("Data/_themes/saved");
    if (QFileInfo(saved).isDir()) DeleteFolderTree(saved);
  }
  return true;
}

bool ConvertOldFileEncoding(const QString& fileName, int codePage) {
  QByteArray bytes;
  try {
    bytes = LoadFileBytes(fileName);
  } catch (const EDVFileError&) {
    return false;
  }
  // A byte-order mark tells the encoding already: such a file is read as it is.
  QString text;
  // This also makes a second run harmless: the file saved below starts with a mark, so it is not
  // decoded from the code page again.
  if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
    text = DecodeTextFile(bytes, TDVEncoding::None);
  else if (!CodePageToUnicode(bytes, codePage, text))
    return false;
  const QString from = QStringLiteral("encoding=\"ISO-8859-1\"");
  const qsizetype i = text.indexOf(from);
  if (i >= 0) text.replace(i, from.size(), QStringLiteral("encoding=\"UTF-8\""));
  return SaveTextFileUTF8(fileName, text, true);
}

// The locale is read once from the site file, before that file is rewritten, and its code page
// then serves for the topic files too.
bool ConvertOldSiteEncoding(const QString& siteFile) {
  QString text;
  try {
    text = LoadTextFileAuto(siteFile);
  } catch (const EDVFileError&) {
    return false;
  }
  const qsizetype a = text.indexOf(QStringLiteral("<lcid>"));
  // 6 is the length of "<lcid>". For "<lcid>1041</lcid>" at position 0, the closing tag is at 10
  // and the value is the 4 characters from 6.
  const qsizetype b = a < 0 ? -1 : text.indexOf(QStringLiteral("</lcid>"), a + 6);
  const QString lcid = b < 0 ? QString() : text.mid(a + 6, b - a - 6).trimmed();
  if (lcid.isEmpty()) return true;
  int codePage = 1252;
  if (lcid != QLatin1String("1033") && lcid != QLatin1String("1036"))
    codePage = GetLocaleAnsiCodePage(LCID(lcid.toUInt()));
  AppServices().Log(QStringLiteral("Conversion depuis la codepage %1 effectuée !").arg(codePage));
  bool ok = ConvertOldFileEncoding(siteFile, codePage);
  const QString data = FolderWithSlash(QFileInfo(siteFile).path()) + QStringLiteral("Data/");
  QStringList folders;
  ListFiles(data + QStringLiteral("*.*"), &folders, faDirectory, true, true, false);
  // A failure is remembered but does not stop the loop, so the remaining topics are still
  // converted. A folder without "topic.xml" is passed over and is no failure.
  for (const QString& f : folders) {
    const QString topic = data + f + QStringLiteral("/topic.xml");
    if (QFileInfo(topic).isFile() && !ConvertOldFileEncoding(topic, codePage)) ok = false;
  }
  return ok;
}

QString RenameFormerSiteFile(const QString& siteFile) {
  const QString target = CurrentSiteFileNameOf(siteFile);
  const bool v3 = FormerSiteVersion(siteFile) <= 3;
  // An existing "site14.xml" is never overwritten. An unrecognised name has version 0, which would
  // also count as "<= 3", but its empty target ends the method here.
  if (target.isEmpty() || QFileInfo::exists(target) || !QFile::rename(siteFile, target)) {
    ShowError(ZvTr("An error occurred while converting your website. Some files may be locked by other "
                   "applications, please restart your computer and retry."));
    return QString();
  }
  // The rename has succeeded by now, so a failed conversion is only logged and the new name is
  // still returned.
  if (v3 && !ConvertOldSiteEncoding(target)) AppServices().Log(QStringLiteral("[EX] encoding conversion (") + target + u')');
  return target;
}
