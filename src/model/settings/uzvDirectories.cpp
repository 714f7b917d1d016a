/*
 * Settles where the program's folders lie, opens the settings, and keeps the resulting facts in
 * file-level variables that the small getters read. InitDirectories does this in a fixed order:
 * folders are published with SetZvFolders before paths built on DataDir() are used, and the
 * settings are open before SitesDir and the colour scheme are read. The hosting presets can be
 * loaded again later under their own mutex. The dark-mode flag is a cached answer, recomputed only
 * by InitDirectories, SetAppColorScheme and UpdateDarkModeFromSystem.
 */
#include "uzvDirectories.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QMutex>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

#include <cerrno>
#include <csignal>
#include <memory>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvServiceLinks.h"

namespace {

bool gIsPortable = false;
bool gIsDarkMode = false;
bool gStartupBlocked = false;
TFileVersionInfo gExeVersionInfo;
QMutex gHostsLock;
std::unique_ptr<TDVIniFile> gHostsIni;
std::function<bool()> gDarkProbe;

// An empty folder stays empty; adding the slash would turn "not set" into the root folder "/".
QString WithSlash(const QString& dir) {
  return dir.isEmpty() || dir.endsWith(u'/') ? dir : dir + u'/';
}

bool SystemDarkMode() {
  if (gDarkProbe) return gDarkProbe();
  if (!qGuiApp) return false;
  // Without a probe or a GUI application there is no palette to ask, and the answer is light.
  // Equal lightness also counts as light.
  const QPalette palette = QGuiApplication::palette();
  return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

// True when the lock file belongs to a process that still runs.
bool IsLiveLock(const QString& path) {
  QLockFile lock(path);
  qint64 pid = 0;
  QString host, app;
  if (!lock.getLockInfo(&pid, &host, &app) || pid <= 0) return false;
  // Signal 0 delivers nothing and only tests whether the process exists. EPERM means it exists but
  // belongs to another user, so its lock counts as live too.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Empties the temporary folder once it holds more than the threshold, keeping the site lock
// files that running instances hold.
void WipeTempFolder(const QString& tempDir) {
  // tempDir must end with a slash, as names are appended to it directly. A folder of exactly
  // 10,485,760 bytes is still left alone.
  if (!QFileInfo(tempDir).isDir() || GetFolderSize(tempDir) <= ZvTempWipeThreshold) return;
  QStringList keep;
  const QStringList locks = QDir(tempDir).entryList({QStringLiteral("zarvo-site-*.lock")}, QDir::Files);
  for (const QString& name : locks)
    if (IsLiveLock(tempDir + name)) keep << name;
  DeleteFiles(tempDir + QStringLiteral("*"), true, keep.join(u';'));
}

} // namespace

void InitDirectories() {
  gStartupBlocked = false;
  TZvFolders folders = ZvFolders();
  ReadFileVersionInfo(gExeVersionInfo, QCoreApplication::instance()
                                           ? QCoreApplication::applicationFilePath()
                                           : QString());

  // Program folder, portable flag, data folders.
  const QString appDir = WithSlash(folders.AppDir);
  gIsPortable = QFileInfo::exists(appDir + QStringLiteral("Zarvo.portable"));
  if (gIsPortable || !QFileInfo(folders.ProgramDataDir + QStringLiteral("templates")).isDir())
    folders.ProgramDataDir = appDir;
  if (gIsPortable) folders.DataDir = appDir;
  // Published now because DataDir(), ProgramDataDir() and TempDir() are used from here on; the
  // sites folder is not final yet and is published again below.
  SetZvFolders(folders);
  QDir().mkpath(DataDir());

  // Settings file, and the links file the program ships when the user has none.
  SetSettingsIni(std::make_unique<TDVIniFile>(DataDir() + QStringLiteral("Zarvo.ini")));
  const QString links = DataDir() + QStringLiteral("dovran14.ini");
  if (!QFileInfo::exists(links) && QFileInfo::exists(ProgramDataDir() + QStringLiteral("dovran14.ini")))
    QFile::copy(ProgramDataDir() + QStringLiteral("dovran14.ini"), links);

  WipeTempFolder(TempDir());

  // Sites folder.
  const QString defaultSites = WithSlash(folders.SitesDir);
  QString sites = WithSlash(QDir::fromNativeSeparators(
      SettingsIni().ReadString(QStringLiteral("General"), QStringLiteral("SitesDir"), defaultSites)));
  if (!gIsPortable) {
    if (!QFileInfo(sites).isDir()) {
      sites = defaultSites;
      QDir().mkpath(sites);
      if (!QFileInfo(sites).isDir()) {
        // The folders are set before the message, which lets InitDirectories run on to its end;
        // the caller learns of the failure from StartupBlocked.
        folders.SitesDir = sites;
        SetZvFolders(folders);
        ShowStartupBlockedMessage();
      }
    }
  } else {
    const QString part = QStringLiteral("/App/Zarvo14/");
    // The slash added to appDir lets the pattern match at its very end: "/media/usb/App/Zarvo14/"
    // gives "/media/usb/Data/". Elsewhere the SitesDir setting or its default stands.
    const qsizetype at = appDir.indexOf(part);
    if (at >= 0) {
      sites = appDir.left(at) + QStringLiteral("/Data/") + appDir.mid(at + part.size());
      QDir().mkpath(sites);
    }
  }
  folders.SitesDir = sites;
  SetZvFolders(folders);

  QDir().mkpath(TempDir());
  ReloadHostsIni();
  gIsDarkMode = IsDarkColorScheme();
}

bool IsWine() { return HasWineExports(); }
bool IsPortable() { return gIsPortable; }
const TFileVersionInfo& ExeVersionInfo() { return gExeVersionInfo; }

TDVIniFile& HostsIni() {
  QMutexLocker lock(&gHostsLock);
  if (!gHostsIni) {
    // ReloadHostsIni takes the same non-recursive mutex, so calling it with the lock held would
    // deadlock.
    lock.unlock();
    ReloadHostsIni();
    lock.relock();
  }
  return *gHostsIni;
}

void ReloadHostsIni() {
  QString file = DataDir() + QStringLiteral("hosts14.ini");
  if (!QFileInfo::exists(file) && QFileInfo::exists(ProgramDataDir() + QStringLiteral("hosts14.ini")))
    file = ProgramDataDir() + QStringLiteral("hosts14.ini");
  QMutexLocker lock(&gHostsLock);
  // This destroys the former object: a reference obtained from HostsIni must not be kept across a
  // reload.
  gHostsIni = std::make_unique<TDVIniFile>(file);
}

bool IsDarkMode() { return gIsDarkMode; }

bool IsDarkColorScheme() {
  const QString scheme =
      SettingsIni().ReadString(QStringLiteral("General"), QStringLiteral("AppColorScheme"), QStringLiteral("auto"));
  if (scheme == QLatin1String("dark")) return true;
  if (scheme == QLatin1String("auto")) return SystemDarkMode();
  return false;
}

bool SetAppColorScheme(const QString& scheme) {
  SettingsIni().WriteString(QStringLiteral("General"), QStringLiteral("AppColorScheme"), scheme);
  const bool before = gIsDarkMode;
  gIsDarkMode = IsDarkColorScheme();
  // Compares the effective mode, not the setting: going from "auto" on a dark system to "dark"
  // returns false.
  return before != gIsDarkMode;
}

bool UpdateDarkModeFromSystem() {
  if (SettingsIni().ReadString(QStringLiteral("General"), QStringLiteral("AppColorScheme"), QStringLiteral("auto")) !=
      QLatin1String("auto"))
    return false;
  const bool before = gIsDarkMode;
  gIsDarkMode = SystemDarkMode();
  return before != gIsDarkMode;
}

void SetSystemDarkModeProbe(std::function<bool()> probe) { gDarkProbe = std::move(probe); }
bool HasSystemDarkModeProbe() { return bool(gDarkProbe); }

QString MakeTempFileName(const QString& prefix) {
  QDir().mkpath(TempDir());
  return CreateTempFile(TempDir(), prefix, 0);
}

void ShowStartupBlockedMessage() {
  const QString link = GetOnlineURL(23);
  const int critical =
      SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("CriticalSecurityMode"), 1);
  const QString text =
      QStringLiteral("<b>") + ZvTr("Zarvo has detected that it is not (or no longer) authorized on your computer!") +
      QStringLiteral("</b><br>") +
      ZvTr("A security system installed on your computer blocks Zarvo and the application cannot continue.") +
      QStringLiteral("<br>") + ZvTr("Please (re)autorize Zarvo on your computer by following all our advice:") +
      QStringLiteral("<br><a:") + link + u'>' + link + QStringLiteral("</a>");
  AppServices().Log(text);
  AppServices().MessageBox(text, TZvMsgKind::Warning, mbOK, mbOK);
  if (critical == 1) {
    // QCoreApplication::exit does nothing while no event loop runs, as may be the case during
    // start-up, hence the flag.
    gStartupBlocked = true;
    QCoreApplication::exit(1);
  }
}

bool StartupBlocked() { return gStartupBlocked; }
