// Start-up of the program's folders and settings: where the program data, the user's data
// (settings file, log, temporary files) and the sites live, whether the installation is
// portable, the hosting presets, the colour scheme, temporary-file names, and the message
// shown when the folders cannot be made.
//
// On Linux the program data (templates, scripts, locale files) and the user's data are two
// folders (uzvFolders.h): ProgramDataDir() is read-only once installed, DataDir() the
// per-user folder. A portable installation keeps both in the program's folder.
#pragma once

#include <QtCore/QString>

#include <functional>

#include "sDVSysInfo.h"

class TDVIniFile;

// Fixes the folders once per run, before anything reads them:
//  1. program folder; portable when it holds "Zarvo.portable";
//  2. program data: the folder start-up found, else (no "templates/" in it) the program
//     folder, and always the program folder when portable; user data: the per-user folder,
//     the program folder when portable;
//  3. the settings file "Zarvo.ini" of the user data folder; the neutral links file
//     "dovran14.ini" copied there from the program data when missing;
//  4. temporary folder: emptied when its files pass 10,485,760 bytes (lock files of running
//     instances kept), created when missing;
//  5. sites folder: [General] SitesDir, else the documents folder + "Zarvo Sites/", created
//     when missing (ShowStartupBlockedMessage when that fails); in a portable installation
//     under ".../App/Zarvo14/" the sibling ".../Data/";
//  6. hosting presets and colour scheme.
void InitDirectories();

// Facts fixed by InitDirectories.
bool IsWine();     // never under Linux
bool IsPortable();
const TFileVersionInfo& ExeVersionInfo();

// The hosting presets "hosts14.ini": the user data folder's copy (a newer download), else
// the program's. ReloadHostsIni reads the file again.
TDVIniFile& HostsIni();
void ReloadHostsIni();

// Colour scheme: [General] AppColorScheme "dark" (exactly), "light" or "auto" (default:
// follow the system).
bool IsDarkMode();
bool IsDarkColorScheme();
// Stores the scheme and recomputes IsDarkMode; true when it changed.
bool SetAppColorScheme(const QString& scheme);
// Only with "auto": follows the system again; true when IsDarkMode changed.
bool UpdateDarkModeFromSystem();
// The system's answer (the window palette's background darker than its text); replaceable
// for tests, nullptr restores it.
void SetSystemDarkModeProbe(std::function<bool()> probe);
bool HasSystemDarkModeProbe();

// A new empty file in TempDir() named from the first three characters of prefix; empty on
// failure.
QString MakeTempFileName(const QString& prefix);

// The folders cannot be made: tells the user (security software or account rights) and,
// with [General] CriticalSecurityMode 1 (default), asks the program to end.
void ShowStartupBlockedMessage();
// True once ShowStartupBlockedMessage asked the program to end; start-up checks it.
bool StartupBlocked();

// The size above which the temporary folder is emptied at start.
inline constexpr qint64 ZvTempWipeThreshold = 10485760;
