// The connection check of a web host: log in, change to a folder, list it and recognise the
// site's web-root folder among its sub-folders.
#pragma once

#include <QtCore/QString>

#include "uzvTransferRun.h"

// The outcome of TestSession.
struct TZvSessionCheckStatus {
  bool success = false; // logged in, changed folder and listed it
  QString log;          // the failure's messages, each followed by CR LF; empty on success
  QString pwd;          // the remote folder that was listed
  bool empty = false;   // a listing was made and holds no sub-folder
  QString rootdirs;     // the listed sub-folders in listing order, each followed by CR LF
  QString docroot;      // the recognised web-root folder, empty when none
};

// Opens a session on the address (see uzvTransferScript.h), changes to remoteFolder when it
// is not blank, lists it and closes. Writes "TestSession.ftplog.live.txt" and
// "TestSession.ftplog.txt" into logFolder. hostKey: the site's pinned keys.
TZvSessionCheckStatus TestSession(const QString& address, const QString& logFolder, const QString& remoteFolder,
                                  const TZvTransferLineHandler& onLine = {}, const QString& hostKey = {});

// The web-root folder among folder names (each followed by CR LF): the first of the known
// web-root names, in their fixed order, that some listed name ends with ("mywww" gives
// "www"). Empty when none.
QString FindDocRoot(const QString& rootdirs);
