// The program's folders, each with a trailing "/". Start-up fills them (SetZvFolders); a run
// without windows gets defaults from the environment, so tests can point them anywhere.
//
//   AppDir        folder of the executable
//   ProgramDataDir the program's own read-only data: <prefix>/share/zarvo, or the build tree's data/
//   DataDir       the per-user data folder: settings file, log, caches, writable overlays
//   TemplatesDir  ProgramDataDir + "templates/"; ScriptsDir, ButtonsDir below it
//   TempDir       DataDir + "temp/"
//   LocaleDir     ProgramDataDir + "locale/"
//   ShopcartDir   TemplatesDir + "shopcart/"; FontsDir TemplatesDir + "fonts/"
//   SitesDir      the user's sites folder (default: documents folder + "Zarvo Sites/")
#pragma once

#include <QtCore/QString>

struct TZvFolders {
  QString AppDir;
  QString ProgramDataDir;
  QString DataDir;
  QString SitesDir;
};

// Sets the folders in force; each is normalised to end with "/".
void SetZvFolders(const TZvFolders& folders);
const TZvFolders& ZvFolders();

QString AppDir();
QString ProgramDataDir();
QString DataDir();
QString TemplatesDir();
QString ScriptsDir();
QString ButtonsDir();
QString TempDir();
QString LocaleDir();
QString ShopcartDir();
QString FontsDir();
QString SitesDir();
