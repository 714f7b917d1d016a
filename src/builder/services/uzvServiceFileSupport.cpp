/*
 * Loads the service templates, writes the generated files and folders, and escapes values for the
 * PHP and JavaScript they are put into. A helper that fails adds a message to the caller's error
 * list and returns false, so a generator can carry on with its other files and report everything
 * at the end. Folder arguments must end in a slash, because file names are simply appended to
 * them.
 */
#include "uzvServiceFileSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVUtils.h"
#include "uzvFolders.h"

namespace zvservice {

// The text of a service template; false (with the error added) when it is missing or empty.
bool LoadTemplate(const QString& relName, bool innerUtf8, QString& text, QStringList& errors) {
  const QString fileName = IServDir() + relName;
  if (!QFileInfo(fileName).isFile()) {
    errors << QStringLiteral("Missing service template %1").arg(QDir::toNativeSeparators(fileName));
    return false;
  }
  text = DecryptProtectedFile(fileName, CypherSettings().ProtectedFilePassPhrase, innerUtf8, false);
  // An empty result counts as a failure, so a caller never saves a blank script over a good one.
  if (text.isEmpty()) {
    errors << QStringLiteral("Empty service template %1").arg(QDir::toNativeSeparators(fileName));
    return false;
  }
  return true;
}

bool Save(const QString& fileName, const QString& text, QStringList& errors, bool minify) {
  if (SaveTextFile(fileName, text, TDVEncoding::UTF8, false, minify)) return true;
  errors << QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(fileName));
  return false;
}

bool SaveAnsi(const QString& fileName, const QString& text, QStringList& errors) {
  if (SaveTextFileAnsi(fileName, text)) return true;
  errors << QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(fileName));
  return false;
}

bool MakeFolder(const QString& folder, QStringList& errors) {
  if (QDir().mkpath(folder)) return true;
  errors << QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(folder));
  return false;
}

// Data folders of the services are never served to visitors.
bool WriteDenyAll(const QString& folder, QStringList& errors) {
  // The folder is created first if needed, so callers may pass one that does not exist yet.
  return MakeFolder(folder, errors) &&
         Save(folder + QStringLiteral(".htaccess"), QStringLiteral("Require all denied\n"), errors);
}

void ReplaceEvery(QString& text, const QString& what, const QString& by) { text.replace(what, by); }

QString Bool(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// A PHP double-quoted literal body, a JavaScript literal body with "<br>" line breaks.
QString Php(const QString& s) { return EscapePHPString(s); }
QString Js(const QString& s) { return EscapeJSString(s, QStringLiteral("<br>")); }

QString FolderGuardPage() {
  return QStringLiteral(
      "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><meta name=\"robots\" "
      "content=\"noindex\"><title>Index</title></head><body></body></html>");
}

bool WriteIndexIfMissing(const QString& folder, QStringList& errors) {
  const QString file = folder + QStringLiteral("index.html");
  const QFileInfo info(file);
  // An existing page is kept unless it is exactly the 13 bytes of the bare html pair, which the
  // guard page replaces. The size is compared first, so other files are not read.
  if (info.exists() && (info.size() != 13 || LoadFileBytes(file) != QByteArrayLiteral("<html></html>"))) return true;
  return SaveAnsi(file, FolderGuardPage(), errors);
}

bool RemoveFolderTree(const QString& folder, QStringList& errors) {
  // A folder that is already gone is the wanted state, not an error.
  if (!QFileInfo(folder).isDir()) return true;
  if (DeleteFolderTree(folder)) return true;
  errors << QStringLiteral("Cannot delete %1").arg(QDir::toNativeSeparators(folder));
  return false;
}

} // namespace zvservice
