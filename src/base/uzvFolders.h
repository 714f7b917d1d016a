// The program's folders, each with a trailing "/". Start-up fills them (SetZvFolders); a run
// without windows gets defaults from the environment, so tests can point them anywhere.
//
//   AppDir        folder of the executable
//   ProgramDataDir the program's own read-only data: <prefix>/share/zarvo, or the build tree's data/
//   DataDir       the per-user data folder: settings file, log, caches, writable overlays
//   UIDir         ProgramDataDir + "ui/"
//   TemplatesDir  ProgramDataDir + "templates/", with its nineteen sub-folders below
//   SearchDir     ScriptsDir + "search/"
//   TempDir       DataDir + "temp/"
//   LocaleDir     ProgramDataDir + "locale/"
//   SitesDir      the user's sites folder (default: documents folder + "Zarvo Sites/")
//
// InitDirectories (src/model/settings/uzvDirectories.h) decides the folders at start-up.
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
QString UIDir();
QString TempDir();
QString LocaleDir();
QString SitesDir();
QString TemplatesDir();
// The template sub-folders: TemplatesDir() + name + "/".
QString BordersDir();     // "borders"
QString BulletsDir();     // "bullets"
QString ButtonsDir();     // "buttons"
QString ImagesDir();      // "images"
QString FlagsDir();       // "flags"
QString FontsDir();       // "fonts"
QString FramesDir();      // "frames"
QString IconsDir();       // "icons"
QString IServDir();       // "iserv"
QString LinkButtonsDir(); // "linkbuttons"
QString PanelsDir();      // "panels"
QString PatternsDir();    // "patterns"
QString TextsDir();       // "texts"
QString ThemesDir();      // "themes"
QString TopicsDir();      // "topics"
QString ScriptsDir();     // "scripts"
QString ShopcartDir();    // "shopcart"
QString WaitCursorsDir(); // "waitcursors"
QString ShipmentsDir();   // "shipments"
QString SearchDir();      // ScriptsDir() + "search/"
