/*
 * Brings files and folders that lie beside the site document to the places and formats in use now:
 * user accounts into a new ini file, polls into the document tree, service data and contacts into
 * other folders. The routines share no state beyond the site and its folders, and an import whose
 * old file is missing ends at once. Where a file is converted or moved, the old one is removed
 * last, so a thrown error leaves it for the next attempt. Pictures and fonts go through one copy
 * routine that filters by extension.
 */
#include "uzvUpgradeServices.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvSiteServices.h"

// Neither mark contains a comma or an equals sign, so the second pass cannot damage the first:
// "a,b=c" becomes "a{COMSEP}b{EQUSEP}c".
QString EscapeUserValue(const QString& text) {
  QString result = text;
  result.replace(QLatin1Char(','), QStringLiteral("{COMSEP}"));
  result.replace(QLatin1Char('='), QStringLiteral("{EQUSEP}"));
  return result;
}

void ZvImportWebUsers(TZvSite& site) {
  const QString oldFile = site.DirData() + QStringLiteral("webusers.ini");
  if (!QFileInfo::exists(oldFile)) return;
  const QStringList lines = LoadTextFileAuto(oldFile).split(QStringLiteral("\r\n"));
  QString output;
  // Accounts are read only behind section headers in the first and third lines, from the fourth
  // line on. Any other form leaves output empty.
  if (lines.size() >= 4 && lines.at(0).startsWith(QLatin1Char('[')) && lines.at(2).startsWith(QLatin1Char('['))) {
    for (int i = 3; i < lines.size(); ++i) {
      QString line = lines.at(i);
      // Everything from the first blank on is dropped, so "joe=pw note" counts as "joe=pw".
      const qsizetype blank = line.indexOf(QLatin1Char(' '));
      if (blank >= 0) line.truncate(blank);
      // The name must not be empty, nor the password.
      const qsizetype eq = line.indexOf(QLatin1Char('='));
      // A line without "=" gives -1 and is skipped by the first test too. "joe=" has its sign at
      // 3, the last place of 4, and is skipped by the second.
      if (eq < 1 || eq == line.size() - 1) continue;
      // Only the first "=" separates name and password; "joe=a=b" is written as "joe=a{EQUSEP}b".
      output += line.left(eq + 1) + EscapeUserValue(line.mid(eq + 1)) + QStringLiteral("\r\n");
    }
  }
  // Without a usable account nothing is written, so an existing accounts file is not replaced by
  // an empty one.
  if (!output.isEmpty()) {
    const QString file = site.DirData() + QStringLiteral("useraccounts.ini");
    if (!SaveTextFileAnsi(file, output))
      throw EDVFileError(QStringLiteral("The file \"%1\" could not be written.").arg(file));
  }
  QFile::remove(oldFile);
}

void ZvImportOldPolls(TZvSite& site) {
  const QString file = site.DirData() + QStringLiteral("_iserv/polls.xml");
  if (!QFileInfo::exists(file)) return;
  const QString text = LoadTextFileAuto(file);
  // Parsing starts behind the XML declaration, two characters after the place where its end mark
  // begins.
  const qsizetype decl = text.indexOf(QStringLiteral("?>"));
  const QString data = decl >= 0 ? text.mid(decl + 2) : QString();
  TXMLTag* polls = site.XMLData()->FindTag(QStringLiteral("site.iserv.polls"), true);
  polls->Clear();
  if (!data.trimmed().isEmpty()) polls->ParseXML(data);
  QFile::remove(file);
}

bool ZvRemoveOldCaptchaFolder(TZvSite& site) {
  const QString folder = site.DirData() + QStringLiteral("_captcha");
  if (!QFileInfo(folder).isDir()) return false;
  DeleteFolderTree(folder);
  return true;
}

QString ZvCaptchaFolder(const QString& outputDir) { return outputDir + QStringLiteral("_scripts/captcha/"); }

void ZvImportOldCaptcha(TZvSite& site) {
  // The deletion result doubles as the condition: pictures are built only for a site that really
  // had the old folder.
  if (ZvRemoveOldCaptchaFolder(site)) BuildSiteCaptcha(site, ZvCaptchaFolder(site.DirOutput()));
}

void ZvCreateDesignCaptcha(TZvSite& site) {
  if (!site.GetEnableCaptcha()) return;
  const QString folder = ZvCaptchaFolder(site.DirRoot() + QStringLiteral("Design/"));
  if (QFileInfo(folder).isDir()) return;
  if (!QDir().mkpath(folder))
    throw EDVFileError(QStringLiteral("The folder \"%1\" could not be created.").arg(folder));
  BuildSiteCaptcha(site, folder);
}

void ZvRebuildOwnCaptcha(TZvSite& site) {
  if (site.GetEnableCaptcha() && !site.GetUseReCaptcha() && !site.GetUseTurnstile())
    BuildSiteCaptcha(site, ZvCaptchaFolder(site.DirOutput()));
}

void ZvCleanOldFiles(TZvSite& site) {
  for (const char* sub : {"_iserv/blog/data/", "_iserv/poll/data/", "_iserv/zvsc/data/", "_iserv/form2mail/data/"}) {
    const QString source = site.DirData() + QString::fromLatin1(sub);
    if (!QFileInfo(source).isDir()) continue;
    const QString dest = site.DirOutputDesign() + QString::fromLatin1(sub);
    QDir().mkpath(dest);
    CopyFindFiles(source, QStringLiteral("*.*"), dest, false);
  }
  const QString contacts = site.DirRoot() + QStringLiteral("contacts.xml");
  if (QFileInfo::exists(contacts)) {
    const QString dest = site.DirData() + QStringLiteral("contacts.xml");
    // QFile::copy refuses to overwrite, so an earlier contacts file in the data folder has to go
    // first.
    QFile::remove(dest);
    if (!QFile::copy(contacts, dest))
      throw EDVFileError(QStringLiteral("The file \"%1\" could not be copied.").arg(contacts));
    QFile::remove(contacts);
  }
  if (QFileInfo(site.DirData() + QStringLiteral("_shared")).isDir()) DeleteFolderTree(site.DirData() + QStringLiteral("_shared"));
  if (QFileInfo(site.DirData() + QStringLiteral("_temp")).isDir()) ClearFolder(site.DirData() + QStringLiteral("_temp"));
  if (QFileInfo(site.DirData() + QStringLiteral("_themes")).isDir()) DeleteFolderTree(site.DirData() + QStringLiteral("_themes"));
  if (QFileInfo(site.DirData() + QStringLiteral("_locales")).isDir()) ClearFolder(site.DirData() + QStringLiteral("_locales"));
  QFile::remove(site.DirRoot() + QStringLiteral("glossary.xml"));
  QFile::remove(site.DirRoot() + QStringLiteral("spell.cfg"));
}

QString ZvSiteFontsOverlayDir() { return DataDir() + QStringLiteral("templates/fonts/"); }
QString ZvSiteShopPicturesOverlayDir() { return DataDir() + QStringLiteral("templates/shopcart/"); }

int ZvCopyAssetFiles(const QString& source, const QString& dest) {
  static const QStringList extensions = {
      QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
      QStringLiteral("webp"), QStringLiteral("svg"), QStringLiteral("ico"), QStringLiteral("bmp"),
      QStringLiteral("ttf"), QStringLiteral("otf"), QStringLiteral("woff"), QStringLiteral("woff2"),
      QStringLiteral("eot")};
  if (!QFileInfo(source).isDir()) return 0;
  int copied = 0;
  for (const QFileInfo& fi : QDir(source).entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
    // Links are passed over, so only files that really lie in the source folder are copied. The
    // suffix is lowered first, which lets "LOGO.PNG" through.
    if (fi.isSymLink() || !extensions.contains(fi.suffix().toLower())) continue;
    const QString target = dest + fi.fileName();
    if (QFileInfo::exists(target)) continue;
    // The folder is made only when there is a file to put into it; a source without matching files
    // leaves no empty folder behind.
    QDir().mkpath(dest);
    if (QFile::copy(fi.filePath(), target)) ++copied;
  }
  return copied;
}

void ZvCopySiteFonts(TZvSite& site) {
  ZvCopyAssetFiles(site.DirData() + QStringLiteral("_fonts/"), ZvSiteFontsOverlayDir());
}

void ZvUpgradeInterfaceMessageFiles() {
  QStringList names;
  ListFiles(LocaleDir() + QStringLiteral("LCSiteMessages-*.txt"), &names, faAnyFile, true, false, false);
  for (const QString& name : names) {
    const QString fileName = LocaleDir() + name;
    const QString text = LoadTextFile(fileName, TDVEncoding::UTF8);
    QString converted = text;
    // The long mark goes first: in "%%max%%n" a replacement of "%n" would otherwise eat its last
    // percent sign.
    ReplaceFirst(converted, QStringLiteral("%%max%%"), QStringLiteral("{N}"));
    converted.replace(QStringLiteral("%n"), QStringLiteral("{N}"));
    if (converted == text) continue;
    // A failed write is logged instead of thrown, so the remaining language files are still
    // converted.
    if (!SaveTextFileUTF8(fileName, converted, true))
      AppServices().Log(QStringLiteral("Interface messages not converted, cannot write %1").arg(fileName));
  }
}
