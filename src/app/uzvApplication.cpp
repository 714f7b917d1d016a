#include "uzvApplication.h"

#include <QtCore/QLibraryInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTranslator>
#include <QtWidgets/QMessageBox>

#include <exception>

#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvDirectories.h"
#include "uzvEventLog.h"

namespace {

void LogException(const QString& message) {
  try {
    LogEvent(QStringLiteral("[EX] %1 (%2)").arg(message).arg(0));
  } catch (...) {
    // Nothing left to report to: the handler must not fail itself.
  }
}

} // namespace

TZvApplication::TZvApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TZvApplication::notify(QObject* receiver, QEvent* event) {
  return RunGuarded([&] { return QApplication::notify(receiver, event); });
}

bool RunGuarded(const std::function<bool()>& handler) {
  try {
    return handler();
  } catch (const std::exception& e) {
    LogException(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    LogException(QStringLiteral("unknown exception"));
  }
  return false;
}

bool InstallQtTranslations(const QString& code) {
  static QTranslator* translator = nullptr;
  if (translator) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
    translator = nullptr;
  }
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
    text.replace(QRegularExpression(QStringLiteral("<a:([^>]*)>")), QStringLiteral("<a href=\"\\1\">"));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Zarvo"), text, QMessageBox::Ok);
    box.setTextFormat(Qt::RichText);
    box.setTextInteractionFlags(Qt::TextBrowserInteraction);
    box.exec();
    return false;
  }
  InitUILanguage();
  InstallQtTranslations(GetUILangCode());
  return true;
}

void ZvStartLog() {
  ResetLog();
  HeadlessAppServices().SetFileLog(true);
}

bool CheckParamStr(const QStringList&) { return false; }
