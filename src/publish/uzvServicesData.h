// The server-side services' data on the web host: scripts run against the site's host, the
// backup of the services' data folders into the design output (with the merge of the
// mailing-list requests into the site's contacts) and their restore to the host.
//
// Local copies live in the design output folder under the paths they have on the host
// ("_iserv/<service>/data/", with the private sub-folder the service scripts keep there).
// Visitors name the mailing-list request files: only a plain
// e-mail address followed by ".sub" or ".unsub" is merged and removed; other names are
// skipped and logged.
#pragma once

#include <QtCore/QString>

#include "uzvTransferScript.h"

class TZvSite;

// Runs lftp commands (separated by line breaks) against the site's host. The other texts
// are taken from the site when empty: the server ("host/folder", every "\" read as "/"),
// the login, the password (deciphered from the site). tls_mode: "tls" (FTP over explicit
// TLS), "ssh" (SFTP), "notls" (plain FTP) or anything else for the site's own mode.
// Returns the error text, empty on success.
QString IS_ExecFTPScript(TZvSite& site, const QString& script, const QString& FTPUrl = {},
                         const QString& FTPUser = {}, const QString& FTPPassword = {},
                         const QString& tls_mode = {}, const TZvTransferLineHandler& onLine = {});

// Fetches the services' data from the host and merges the mailing-list requests into the
// contacts; true when the host's data were fetched.
bool IS_BackupData(TZvSite& site, bool bShowProgressDialog, bool bShowMessageWhenEnds);

// Sends the local copies back to the host (never the mailing list's requests); true when
// they were sent.
bool IS_RestoreData(TZvSite& site, bool bShowProgressDialog, bool bShowMessageWhenEnds, bool bAskStrongConfirm);

// A plain e-mail address (letters, digits and ". _ % + -" before the "@", a domain of at
// least two labels): the only names of request files acted upon.
bool IsPlainEmailAddress(const QString& address);
