/*
 * Keeps four base folders in one process-wide record and builds the other paths from them. The
 * first access fills the record with defaults, and SetZvFolders() overwrites it. Derived folders
 * are put together at each call, so they follow a later change, whereas a path a caller has stored
 * does not.
 */
#include "uzvFolders.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

namespace {

QString WithSlash(QString dir) {
  // An empty folder stays empty; a slash added to it would turn it into the root of the file
  // system.
  if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  return dir;
}

// Defaults for runs that did not set the folders (tests, tools): the environment first.
TZvFolders DefaultFolders() {
  TZvFolders f;
  // The executable's folder is known only once the application object exists; before that the
  // current folder stands in.
  f.AppDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                          : QDir::currentPath();
  f.ProgramDataDir = qEnvironmentVariable("ZV_DATA_DIR");
  if (f.ProgramDataDir.isEmpty()) {
    // Installed: <prefix>/bin and <prefix>/share/zarvo; in the build tree: bin/ and data/.
    const QString installed = QDir::cleanPath(f.AppDir + QStringLiteral("/../share/zarvo"));
    // With AppDir "/opt/zarvo/bin" this is "/opt/zarvo/share/zarvo" if that folder exists, else
    // "/opt/zarvo/data".
    f.ProgramDataDir = QFileInfo(installed).isDir() ? installed : QDir::cleanPath(f.AppDir + QStringLiteral("/../data"));
  }
  f.DataDir = qEnvironmentVariable("ZV_USER_DIR");
  if (f.DataDir.isEmpty())
    f.DataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  f.SitesDir = qEnvironmentVariable("ZV_SITES_DIR");
  if (f.SitesDir.isEmpty())
    f.SitesDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                 QStringLiteral("/Zarvo Sites");
  return f;
}

TZvFolders& Folders() {
  // Runs once, at the first access: environment variables changed afterwards have no effect.
  static TZvFolders folders = [] {
    TZvFolders f = DefaultFolders();
    f.AppDir = WithSlash(f.AppDir);
    f.ProgramDataDir = WithSlash(f.ProgramDataDir);
    f.DataDir = WithSlash(f.DataDir);
    f.SitesDir = WithSlash(f.SitesDir);
    return f;
  }();
  return folders;
}

} // namespace

void SetZvFolders(const TZvFolders& folders) {
  TZvFolders& f = Folders();
  // All four folders are replaced, and an empty one does not fall back to its default.
  f.AppDir = WithSlash(folders.AppDir);
  f.ProgramDataDir = WithSlash(folders.ProgramDataDir);
  f.DataDir = WithSlash(folders.DataDir);
  f.SitesDir = WithSlash(folders.SitesDir);
}

const TZvFolders& ZvFolders() { return Folders(); }

QString AppDir() { return Folders().AppDir; }
QString ProgramDataDir() { return Folders().ProgramDataDir; }
QString DataDir() { return Folders().DataDir; }
// The joins below rely on the trailing slash that WithSlash() has added to the base folders.
QString TemplatesDir() { return ProgramDataDir() + QStringLiteral("templates/"); }
QString ScriptsDir() { return TemplatesDir() + QStringLiteral("scripts/"); }
QString ButtonsDir() { return TemplatesDir() + QStringLiteral("buttons/"); }
QString TempDir() { return DataDir() + QStringLiteral("temp/"); }
QString LocaleDir() { return ProgramDataDir() + QStringLiteral("locale/"); }
QString ShopcartDir() { return TemplatesDir() + QStringLiteral("shopcart/"); }
QString FontsDir() { return TemplatesDir() + QStringLiteral("fonts/"); }
QString SitesDir() { return Folders().SitesDir; }
