// Running a command script of the transfer tool (lftp) against a web host.
//
// Addresses are "ftp://", "ftps://" (FTP over explicit TLS) or "sftp://", followed by
// "user:password@host" with user and password percent-encoded. TLS certificates must be
// signed by a known authority and match the host name, or be the one pinned for the site;
// SSH host keys must be pinned for the site or known to ssh already: an unknown one fails
// the run (uzvTransferRun.h, uzvHostKey.h).
#pragma once

#include <QtCore/QString>

#include "uzvTransferRun.h"

// Runs the commands (lftp commands separated by line breaks) against the host of the
// address, after "cd" into remoteFolder when it is not empty (a failing "cd" ends the run).
// A failing command does not stop the script. hostKey: the site's pinned keys. Writes
// "ExecFTPScriptOnHost.ftplog.live.txt" (the tool's output) and
// "ExecFTPScriptOnHost.ftplog.txt" (the script, the output and the outcome) into logFolder.
// Returns the error messages of the run, each followed by CR LF; empty on success. On a host
// that a publication found refusing every rename, or over FTP renaming a file over another (its
// memory in logFolder, see HostRenames), files are sent under their own name.
QString ExecFTPScriptOnHost(const QString& address, const QString& logFolder, const QString& remoteFolder,
                            const QString& commands, const TZvTransferLineHandler& onLine = {},
                            const QString& hostKey = {});

// One argument of an lftp command: in double quotes, with "\" and '"' escaped. Empty (not
// even quotes) when the text holds a line break or another control character, which no
// argument may carry.
QString LftpQuote(const QString& text);

// A remote or local path as one lftp argument (LftpQuote); a path that begins with "-" gets
// "./" first, so that no command reads it as an option. Empty when LftpQuote refuses it.
QString LftpPathArg(const QString& path);

// A server "name[:port][/folder]" whose name is used without the root's trailing dot
// ("example.com." names the host "example.com"; some resolvers know names only without it).
QString ServerWithoutRootDot(const QString& server);

// The address of a host for the tool: scheme ("ftp://", "ftps://" or "sftp://"), then login
// and password, each trimmed and percent-encoded so that "@", ":", "/", "%" or a blank in
// them stay theirs, "@" and the server ("host" or "host:port"), trimmed and without the root's
// trailing dot (ServerWithoutRootDot). Every transfer of a site (checks, publication, services data) builds its address
// here.
QString TransferAddress(const QString& scheme, const QString& login, const QString& password, const QString& server);
