// The application object and the start-up steps that come before the main window.
#pragma once

#include <QtWidgets/QApplication>

#include <functional>

// Exceptions that reach the event loop are logged ("[EX] message (0)") and the loop goes on;
// nothing is shown to the user.
class TZvApplication : public QApplication {
  Q_OBJECT
public:
  TZvApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Runs handler; an exception leaving it is logged as above and the result is false. The log
// itself never lets an error out.
bool RunGuarded(const std::function<bool()>& handler);

// Qt's own texts (standard dialogs and buttons) in the interface language, from the Qt
// translations of the system; false when there are none for it.
bool InstallQtTranslations(const QString& code);

// Folders, settings file, interface language, debug mode and a fresh event log, in this
// order. False when the folders could not be made and the program must end.
bool ZvStartup();
