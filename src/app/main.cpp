#include "fzvDataModule.h"
#include "fzvDialogSME.h"
#include "fzvDialogSplash.h"
#include "fzvMainForm.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVMemory.h"
#include "sDVSysInfo.h"
#include "uzvApplication.h"
#include "uzvAppServices.h"
#include "uzvDirectories.h"
#include "uzvEventLog.h"
#include "uzvFolders.h"
#include "uzvRegistrations.h"
#include "uzvServiceLinks.h"
#include "uzvSingleInstance.h"
#include "uzvSite.h"
#include "uzvTransferRun.h"
#include "uzvUpdateCheck.h"
#include "uzvWindowAppServices.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtGui/QPalette>
#include <QtGui/QScreen>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>

#include <exception>
#include <memory>

#include <unistd.h>

namespace {

// The settings file as the start-up will find it, read before the application object
// exists: the program's folder in a portable installation, else the per-user data folder.
QString EarlySettingsFile() {
  const QString exeDir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
  if (QFileInfo::exists(exeDir + QStringLiteral("/Zarvo.portable"))) return exeDir + QStringLiteral("/Zarvo.ini");
  QString dir = qEnvironmentVariable("ZV_USER_DIR");
  if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return dir + QStringLiteral("/Zarvo.ini");
}

// The browser's settings, which it reads once when it starts: GPU use, single-process mode
// and a verbose log file in the user's data folder. Certificate errors are never ignored
// and web security stays on for every page.
void SetBrowserFlags(const QString& settingsFile) {
  const QString general = QStringLiteral("General");
  QStringList flags = QString::fromLocal8Bit(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")).split(u' ', Qt::SkipEmptyParts);
  const auto add = [&](const QString& flag) {
    if (!flags.contains(flag)) flags.append(flag);
  };
  if (!ReadIniBool(settingsFile, general, QStringLiteral("CefEnableGPU"), false)) add(QStringLiteral("--disable-gpu"));
  if (ReadIniBool(settingsFile, general, QStringLiteral("CefSingleProcess"), false)) add(QStringLiteral("--single-process"));
  if (ReadIniBool(settingsFile, general, QStringLiteral("CefLogFile"), false)) {
    const QString log = QFileInfo(settingsFile).absolutePath() + QStringLiteral("/Zarvo.browser.log");
    QFile::remove(log);
    add(QStringLiteral("--enable-logging"));
    add(QStringLiteral("--v=1"));
    add(QStringLiteral("--log-file=") + log);
  }
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.join(u' ').toLocal8Bit());
}

int ErrorEnd(TZvInstanceGuard& guard) {
  guard.Release();
  LogEvent(QStringLiteral("Close"));
  return 0;
}

// The program: start-up, the single instance, the update check, the windows and the
// message loop.
int RunMainProgram(int argc, char* argv[]) {
  // The browser's sandbox cannot start for the super-user (containers, live systems).
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QCoreApplication::setOrganizationName(QStringLiteral("Zarvo"));
  QCoreApplication::setApplicationName(QStringLiteral("Zarvo"));
  QCoreApplication::setApplicationVersion(ZvVersionString());
  // What the browser needs before anything else starts it.
  RegisterBrowserSchemes();
  SetBrowserFlags(EarlySettingsFile());
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  TZvApplication app(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("zarvo"));
  // Dialogs before the main window (questions, the update notice) do not end the program.
  QApplication::setQuitOnLastWindowClosed(false);
  // Every layer fills the hooks of the layers below it, before anything runs.
  RegisterProgramHooks();
  if (!ZvStartup()) return 1;
  const QString general = QStringLiteral("General");
  SetDebugMode(SettingsIni().ReadInteger(general, QStringLiteral("debugmode"), 0));

  // One instance per user; a second start brings the first to the front and ends.
  TZvInstanceGuard guard;
  if (!guard.Acquire() && !CheckParamStr(app.arguments().mid(1))) {
    if (IsPortable()) SMEConfirm(ZvTr("Please close Zarvo before opening it from your portable folder."));
    guard.RequestRaise();
    return 0;
  }

  ZvStartLog();
  // What transfers of an earlier run that ended abruptly left in the temporary folder.
  if (const int stale = RemoveStaleTransferFolders())
    LogEvent(QStringLiteral("Removed %1 transfer folder(s) of an earlier run").arg(stale));
  const bool singleProcess = SettingsIni().ReadBool(general, QStringLiteral("CefSingleProcess"), false);
  const bool gpu = SettingsIni().ReadBool(general, QStringLiteral("CefEnableGPU"), false);
  LogEvent(QStringLiteral("Starting Zarvo %1.x64 / %2 / Qt %3").arg(ZvVersionString(), GetWindowsVersionText(), QString::fromLatin1(qVersion())));
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    LogEvent(QStringLiteral("Screen.PixelsPerInch = %1").arg(qRound(screen->logicalDotsPerInch())));
  if (IsWine()) LogEvent(QStringLiteral("Wine detected!"));
  LogEvent(QStringLiteral("App folder : ") + AppDir());
  LogEvent(QStringLiteral("Data folder : ") + ProgramDataDir());
  if (singleProcess) LogEvent(QStringLiteral("CEF: SingleProcessMode activated!"));
  if (gpu) LogEvent(QStringLiteral("CEF: EnableGPU activated!"));

  if (!CheckDocumentsFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)))
    return ErrorEnd(guard);

  // A marker that lives until the windows exist: one found here means the last start
  // did not get that far.
  ToggleStartMarker();

  if (CheckForNewVersion(ZvVersionString()) == TZvUpdateOutcome::DownloadChosen) return ErrorEnd(guard);

  // How e-mail links of generated pages are protected.
  LoadEmailProtectionLevel();

  auto splash = std::make_unique<TZvDialogSplash>();
  splash->show();
  splash->repaint();
  QApplication::processEvents();

  std::unique_ptr<TZvMainForm> mainForm;
  std::unique_ptr<TDataModule1> dataModule;
  TZvWindowAppServices services;
  // The main window opens the start-up site while it is made: the site and the questions of
  // its opening go through the window services from the start.
  SetAppServices(&services);
  RunGuarded([&] {
    try {
      SetVisualStyle();
      // The icons of the step toolbar.
      dataModule = std::make_unique<TDataModule1>();
      mainForm = std::make_unique<TZvMainForm>();
      ConnectMainWindow(*mainForm);
      if (SplashProgressBar) SplashProgressBar->setValue(SplashProgressBar->maximum());
      RemoveStartMarker();
    } catch (const std::exception& e) {
      LogEvent(QStringLiteral("[EX] %1 (Startup)").arg(QString::fromLocal8Bit(e.what())));
    }
    return true;
  });
  int code = 0;
  // Without a main window there is nothing to run the message loop for.
  if (!mainForm) {
    splash.reset();
    SetAppServices(nullptr);
  } else {
    QObject::connect(&guard, &TZvInstanceGuard::RaiseRequested, mainForm.get(), [&mainForm] {
      LogEvent(QStringLiteral("Raise requested by another start"));
      RaiseAppWindow(mainForm.get());
    });
    mainForm->show();
    // Freed once the main window shows, so that no moment passes without a window.
    splash.reset();
    QApplication::setQuitOnLastWindowClosed(true);
    LogEvent(QStringLiteral("Run"));
    code = app.exec();
    LogEvent(QStringLiteral("Exit"));
    SetZvDialogParent(nullptr);
    mainForm.reset();
    SetAppServices(nullptr);
  }
  guard.Release();
  LogEvent(QStringLiteral("Close"));
  return code;
}

} // namespace

int main(int argc, char* argv[]) {
  KeepFreedMemory();
  return RunMainProgram(argc, argv);
}
