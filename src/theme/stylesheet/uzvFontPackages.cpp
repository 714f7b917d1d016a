/*
 * Finds, lists, builds and unpacks zipped font families. Lookups go through the user's folder
 * before the program's, so a user's package hides a shipped one of the same name. Building runs
 * entirely in a temporary folder: the chosen archive is read, its fonts and the style sheet are
 * gathered and zipped, and only the finished file goes to the user's folder. Putting a package to
 * use in a site starts from the same lookup.
 */
#include "uzvFontPackages.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>

#include <memory>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVZipUnzip.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"

namespace {

// A font's own name: letters, digits, blanks, "-" and "_" only, not blank.
bool IsFontName(const QString& name) {
  // The name later serves as folder name, style sheet name and archive name, so dots and path
  // separators must not get through. Letters and digits of any script pass.
  if (name.trimmed().isEmpty()) return false;
  for (const QChar c : name)
    if (!c.isLetterOrNumber() && c != u' ' && c != u'-' && c != u'_') return false;
  return true;
}

// Refuses separators and the two dot names, so that a folder with the name appended means an entry
// directly in that folder.
bool IsPlainName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(u'/') &&
         !name.contains(u'\\');
}

// A private folder below the program's temporary folder, removed with the object.
std::unique_ptr<QTemporaryDir> PrivateTempDir(QString& error) {
  // QTemporaryDir does not create missing parent folders, so the program's temporary folder has to
  // exist first.
  QDir().mkpath(TempDir());
  auto dir = std::make_unique<QTemporaryDir>(QString(TempDir() + QStringLiteral("zarvofont-XXXXXX")));
  if (!dir->isValid()) {
    error = QStringLiteral("Cannot create a folder in %1").arg(QDir::toNativeSeparators(TempDir()));
    return nullptr;
  }
  return dir;
}

} // namespace

QString UserFontsDir() { return DataDir() + QStringLiteral("fonts/"); }

QString FindFontPackage(const QString& name) {
  if (!IsPlainName(name)) return QString();
  for (const QString& dir : {UserFontsDir(), FontsDir()}) {
    const QString file = dir + name;
    if (QFileInfo(file).isFile()) return file;
  }
  return QString();
}

QStringList FontPackageNames() {
  QMap<QString, QString> names; // by lower-case name; the user's overlay first
  for (const QString& dir : {UserFontsDir(), FontsDir()})
    for (const QString& name : QDir(dir).entryList({QStringLiteral("*.zip")}, QDir::Files | QDir::CaseSensitive))
      if (!names.contains(name.toLower())) names.insert(name.toLower(), name);
  // QMap hands out its values in key order, which gives the sorting by lower-case name. If the
  // user has "Roboto.zip" and the program "roboto.zip", only the user's spelling is listed.
  return names.values();
}

bool IsFontFileName(const QString& name) {
  static const QStringList kExtensions = {QStringLiteral(".woff2"), QStringLiteral(".woff"), QStringLiteral(".ttf"),
                                          QStringLiteral(".otf"),   QStringLiteral(".eot"),  QStringLiteral(".svg")};
  // The size test refuses a bare ".ttf", which has an extension but no name before it.
  for (const QString& ext : kExtensions)
    if (name.size() > ext.size() && name.endsWith(ext, Qt::CaseInsensitive)) return true;
  return false;
}

QStringList ReadFontArchive(const QString& archive, const QString& destFolder, QString& error) {
  error.clear();
  const std::unique_ptr<QTemporaryDir> temp = PrivateTempDir(error);
  if (!temp) return {};
  // The closing slash is needed because file names are appended to this path directly.
  const QString unpacked = temp->path() + u'/';
  error = UnzipArchive(archive, unpacked);
  if (!error.isEmpty()) return {};
  QStringList fonts;
  // Fonts in subfolders of the archive are not picked up, and neither are symbolic links.
  for (const QString& name : QDir(unpacked).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase))
    if (IsFontFileName(name)) fonts.append(name);
  if (destFolder.isEmpty()) return fonts;
  if (!QDir().mkpath(destFolder)) {
    error = QStringLiteral("Cannot create folder %1").arg(QDir::toNativeSeparators(destFolder));
    return {};
  }
  for (const QString& name : fonts) {
    error = CopyFileReplacing(unpacked + name, QDir(destFolder).filePath(name));
    // Files copied before the failure stay in destFolder. AddFontPackage passes a folder inside
    // its own temporary one, so there they vanish with it.
    if (!error.isEmpty()) return {};
  }
  return fonts;
}

QString AddFontPackage(const QString& family, const QString& css, const QString& archive, QString& error) {
  error.clear();
  if (!IsFontName(family)) {
    error = ZvTr("A font name may only hold letters, digits, blanks, \"-\" and \"_\"") + QStringLiteral(" ( ") +
            family + QStringLiteral(" )");
    return QString();
  }
  const std::unique_ptr<QTemporaryDir> temp = PrivateTempDir(error);
  if (!temp) return QString();
  // The fonts and the style sheet are gathered in a subfolder and the archive is built beside it,
  // so that the archive does not pack itself.
  const QString folder = temp->path() + u'/' + family + u'/';
  if (!QDir().mkpath(folder)) {
    error = ZvTr("Failed to create font directory") + QStringLiteral(" ( ") + QDir::toNativeSeparators(folder) +
            QStringLiteral(" )");
    return QString();
  }
  const QStringList fonts = ReadFontArchive(archive, folder, error);
  if (!error.isEmpty()) return QString();
  // An archive that unpacks without error but has no font at its top level gives an empty list and
  // no error text, so this case needs its own message.
  if (fonts.isEmpty()) {
    error = ZvTr("The ZIP file holds no font file");
    return QString();
  }
  if (!SaveTextFileUTF8(folder + family + QStringLiteral(".css"), css, true)) {
    error = QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(folder + family + QStringLiteral(".css")));
    return QString();
  }
  const QString built = temp->path() + u'/' + family + QStringLiteral(".zip");
  error = ZipFolder(built, folder, QStringLiteral("*.*"), QString());
  if (!error.isEmpty()) return QString();
  const QString package = UserFontsDir() + family + QStringLiteral(".zip");
  if (!QDir().mkpath(UserFontsDir())) {
    error = ZvTr("Failed to create font directory") + QStringLiteral(" ( ") + QDir::toNativeSeparators(UserFontsDir()) +
            QStringLiteral(" )");
    return QString();
  }
  // The complete package takes the place of an older one by a rename.
  QFile source(built);
  QSaveFile target(package);
  // The tests run in this order and stop at the first failure. A short read or write makes the
  // sizes differ, so commit() is not reached; QSaveFile then drops its temporary file and the
  // older package stays in place.
  if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly) ||
      target.write(source.readAll()) != source.size() || !target.commit()) {
    error = QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(package));
    return QString();
  }
  return package;
}

void UseFontPackage(const TZvSite& site, const QString& name) {
  const QString package = FindFontPackage(name);
  if (package.isEmpty()) return;
  const QString copies = site.DirData() + QStringLiteral("_fonts/");
  QDir().mkpath(copies);
  // A failed copy is only logged; the unpacking below reads the package found above, not this
  // copy, and can still succeed.
  const QString copyError = CopyFileReplacing(package, copies + name);
  if (!copyError.isEmpty()) AppServices().Log(copyError);
  const QString design = site.DirRoot() + QStringLiteral("Design/_fonts/");
  QDir().mkpath(design);
  const QString unzipError = UnzipArchive(package, design);
  if (!unzipError.isEmpty()) AppServices().Log(QStringLiteral("Font package %1: %2").arg(package, unzipError));
}
