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
  // How many deliveries of events the calling thread is inside: 1 in a handler of an event
  // that the top-level event loop delivered, more in one delivered while another handler lets
  // events through. 0 outside any, and under another application object.
  static int EventDepth();
};

// Runs handler; an exception leaving it is logged as above and the result is false. The log
// itself never lets an error out.
bool RunGuarded(const std::function<bool()>& handler);

// Qt's own texts (standard dialogs and buttons) in the interface language, from the Qt
// translations of the system; false when there are none for it.
bool InstallQtTranslations(const QString& code);

// The address schemes of the program's own pages ("local" and the object chooser's), which
// the browser must know before the application object exists.
void RegisterBrowserSchemes();

// Folders, settings file and interface language, in this order. False when the folders
// could not be made and the program must end.
bool ZvStartup();

// The start of the event log of a full instance: a fresh log that the headless services
// write to as well.
void ZvStartLog();

// A command line that names a site file and that site's launch token lets a second instance
// run beside the first (TZvMainForm::CheckParamStr).
bool CheckParamStr(const QStringList& args);

// The documents folder (the current one, empty when the system has none): when it is missing,
// or differs from [General] LastPersonalFolderPath outside a portable installation, the user
// is asked whether to start anyway (false: no). The current folder is stored for next time.
bool CheckDocumentsFolder(const QString& current);

// The start marker "zvstart" of the sites folder, which lives from the early start-up until
// the windows exist: removed when found (the last start did not get that far; false), else
// made (true). RemoveStartMarker removes it once the windows exist.
QString StartMarkerFile();
bool ToggleStartMarker();
void RemoveStartMarker();
