// Starting a program that shows a file to the user (a web browser, the desktop's opener) and
// knowing whether it did.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// Starts program with args and watches it for waitMs: false when it cannot be started or
// ends with an error meanwhile (the desktop's opener finding no program for the file, a
// browser refusing to run); true when it ends well or is still running, in which case it is
// left to run on its own, also after this program ends. The window stays responsive while
// it waits.
bool StartViewer(const QString& program, const QStringList& args, int waitMs = 1500);

// The programs tried after the default browser and the desktop's opener, in this order: the
// system's choice of browser, then browsers by name. Those found on the path, as full paths.
QStringList FallbackBrowsers();

// Opens a web address (http, https or mailto) in the user's browser: the desktop's opener,
// else the browsers found on the path; false when none showed it or the address is not one.
bool OpenWebAddressWatched(const QString& address);
// Opens a local file or folder with the desktop's program for it; false when none did.
bool OpenLocalPathWatched(const QString& path);

// What a message about something nothing could open names.
enum class TZvNotOpened { Page, File };
// Asks question (a warning whose Yes copies) and puts value on the clipboard when the user
// says Yes: for an address or path the user is to open by hand.
void AskToCopy(const QString& question, const QString& value);
// Tells the user that nothing on this computer could open target, as the build's preview (F12)
// does for its pages: the address or path is shown, and Yes copies it to the clipboard, to be
// opened by hand.
void TellNotOpened(const QString& target, TZvNotOpened kind);
// Opens the address with open (a window's replaceable opener); when there is none or it shows
// nothing, TellNotOpened. An empty address does nothing.
void OpenAddressOrTell(const std::function<bool(const QString&)>& open, const QString& address);
