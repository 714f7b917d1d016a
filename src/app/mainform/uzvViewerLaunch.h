// Starting a program that shows a file to the user (a web browser, the desktop's opener) and
// knowing whether it did.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// Starts program with args and watches it for waitMs: false when it cannot be started or
// ends with an error meanwhile (the desktop's opener finding no program for the file, a
// browser refusing to run); true when it ends well or is still running, in which case it is
// left to run on its own, also after this program ends. The window stays responsive while
// it waits.
bool StartViewer(const QString& program, const QStringList& args, int waitMs = 1500);

// The programs tried after the default browser and the desktop's opener, in this order: the
// system's choice of browser, then browsers by name. Those found on the path, as full paths.
QStringList FallbackBrowsers();
