/*
 * Keeps the event loop alive through exceptions and carries out the steps that decide whether the
 * program may start. Event deliveries pass through one guard, which turns an exception into a log
 * entry and a false result. The start-up steps prepare folders, then the language, then Qt's own
 * translations, and a false result from them or from the documents folder check means not to go
 * on. The marker file carries the outcome of one start over to the next.
 */
#include "uzvApplication.h"

#include "fzvMainForm.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTranslator>
#include <QtWebEngineCore/QWebEngineUrlScheme>
#include <QtWidgets/QMessageBox>

#include <exception>

#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvDirectories.h"
#include "uzvEventLog.h"
#include "uzvFolders.h"
#include "fzvDialogLottieFiles.h"
#include "uzvObjectChooser.h"
#include "uzvServiceLinks.h"
#include "uzvTopicTemplatesView.h"
#include "fzvDialogSME.h"

namespace {

void LogException(const QString& message) {
  try {
    LogEvent(QStringLiteral("[EX] %1 (%2)").arg(message).arg(0));
  } catch (...) {
    // Nothing left to report to: the handler must not fail itself.
  }
}

} // namespace

void RegisterBrowserSchemes() {
  QWebEngineUrlScheme scheme(QByteArrayLiteral("local"));
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
  // Marks the scheme as local for the browser and lets its pages load other local addresses.
  scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
  QWebEngineUrlScheme::registerScheme(scheme);
  RegisterObjectChooserScheme();
  RegisterTopicTemplatesScheme();
  RegisterLottieFilesScheme(); // the Lottie animation picker
}

TZvApplication::TZvApplication(int& argc, char** argv) : QApplication(argc, argv) {}

namespace {
// Per thread, because Qt also calls notify for objects living in other threads, each with its own
// nesting.
thread_local int tEventDepth = 0;
} // namespace

bool TZvApplication::notify(QObject* receiver, QEvent* event) {
  // Counts by scope, so the depth drops again on every way out; a handler that opens a dialog with
  // its own loop sees 1, and events delivered inside that dialog see 2.
  struct TDepth {
    TDepth() { ++tEventDepth; }
    ~TDepth() { --tEventDepth; }
  } depth;
  return RunGuarded([&] { return QApplication::notify(receiver, event); });
}

int TZvApplication::EventDepth() { return tEventDepth; }

bool RunGuarded(const std::function<bool()>& handler) {
  try {
    return handler();
  } catch (const std::exception& e) {
    LogException(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    LogException(QStringLiteral("unknown exception"));
  }
  // Reached only after an exception; for notify it tells Qt that the event was not handled.
  return false;
}

bool InstallQtTranslations(const QString& code) {
  static QTranslator* translator = nullptr;
  // The previous translator goes first, so a language change never leaves two installed, and
  // switching to English leaves none.
  if (translator) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
    translator = nullptr;
  }
  // Qt's built-in texts are already English, so nothing is loaded and the result is false.
  if (code.isEmpty() || code == QLatin1String("en")) return false;
  auto* qt = new QTranslator(qApp);
  if (!qt->load(QStringLiteral("qt_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete qt;
    return false;
  }
  QCoreApplication::installTranslator(qt);
  translator = qt;
  return true;
}

bool ZvStartup() {
  InitDirectories();
  if (StartupBlocked()) {
    // No window services run yet: show what the headless services recorded.
    const QStringList shown = HeadlessAppServices().Messages();
    QString text = shown.isEmpty() ? QString() : shown.last();
    // Turns the message's short link form into HTML the box can show: <a:page> becomes <a
    // href="page">.
    text.replace(QRegularExpression(QStringLiteral("<a:([^>]*)>")), QStringLiteral("<a href=\"\\1\">"));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Zarvo"), text, QMessageBox::Ok);
    box.setTextFormat(Qt::RichText);
    box.setTextInteractionFlags(Qt::TextBrowserInteraction);
    box.exec();
    return false;
  }
  // The language must be set up before its code is asked for on the next line.
  InitUILanguage();
  InstallQtTranslations(GetUILangCode());
  return true;
}

void ZvStartLog() {
  ResetLog();
  HeadlessAppServices().SetFileLog(true);
}

bool CheckParamStr(const QStringList& args) { return TZvMainForm::CheckParamStr(args); }

bool CheckDocumentsFolder(const QString& current) {
  // Read before the write at the end replaces it, or a change could not be noticed.
  const QString stored = SettingsIni().ReadString(QStringLiteral("General"), QStringLiteral("LastPersonalFolderPath"), QString());
  if (current.isEmpty()) {
    LogEvent(QStringLiteral("MyDoc is <null> !"));
    const QString text = ZvTr("Zarvo is unable to retrieve the path of your \"My Documents\" folder. This is usually due to a misconfigured AntiVirus or security software and will probably prevent you from opening your existing website(s).<br><br><a href=\"%s\">Click here for advice and solutions about this issue</a>.<br><br>Do you want to start Zarvo anyway ?");
    // Anything but Yes, closing the question included, refuses the start.
    if (SMEMessageDlg(mtError, QString(text).replace(QLatin1String("%s"), GetOnlineURL(44)), smeYesNoCancel) != mrYes)
      return false;
  } else if (!stored.isEmpty() && stored != current && !IsPortable()) {
    LogEvent(QStringLiteral("MyDoc has changed : (cur=%1) (old=%2)").arg(current, stored));
    QApplication::beep();
    const QString text = ZvTr("Zarvo has detected that the path of your \"My Documents\" folder has changed since your last use.<br><br>Since this may prevent you from opening your existing website(s), we suggest you to <a href=\"%s\">read our advice and solutions about this issue</a>.<br><br>Do you want to start Zarvo anyway ?");
    if (SMEMessageDlg(mtWarning, QString(text).replace(QLatin1String("%s"), GetOnlineURL(44)), smeYesNoCancel) != mrYes)
      return false;
  }
  // Reached only when the start goes on: after a refusal the old path stays stored, so the same
  // change is asked about again next time. A missing folder never overwrites the stored path, and
  // a first run, with nothing stored, just records the current one.
  if (!current.isEmpty())
    SettingsIni().WriteString(QStringLiteral("General"), QStringLiteral("LastPersonalFolderPath"), current);
  return true;
}

QString StartMarkerFile() { return SitesDir() + QStringLiteral("zvstart"); }

// Only the file's existence counts, so it stays empty. After a start that broke off, the next call
// finds the marker, removes it and returns false; the call after that creates it anew and returns
// true.
bool ToggleStartMarker() {
  const QString marker = StartMarkerFile();
  if (QFileInfo::exists(marker)) {
    QFile::remove(marker);
    return false;
  }
  QFile f(marker);
  if (f.open(QIODevice::WriteOnly)) f.close();
  return true;
}

void RemoveStartMarker() { QFile::remove(StartMarkerFile()); }
