// Running a command script of the transfer tool (lftp) against a web host.
//
// The script is written into a private folder (mode 0700, the file 0600) and given to lftp
// with "-f"; the address with the login and password stands only in that file, which is
// removed after the run. Nothing the run logs holds the password: the log files and the
// error text are redacted.
//
// Addresses are "ftp://", "ftps://" (FTP over explicit TLS) or "sftp://", followed by
// "user:password@host" with user and password percent-encoded. TLS certificates must be
// signed by a known authority and match the host name, SSH host keys must be known to ssh
// already: an unknown one fails the run.
#pragma once

#include <QtCore/QString>

#include <functional>

// Receives each line the script's "echo" commands and the tool print, as they arrive.
using TZvTransferLineHandler = std::function<void(const QString& line)>;

// Runs the commands (lftp commands separated by line breaks) against the host of the
// address, after "cd" into remoteFolder when it is not empty (a failing "cd" ends the run).
// A failing command does not stop the script. Writes "ExecFTPScriptOnHost.ftplog.live.txt"
// (the tool's output) and "ExecFTPScriptOnHost.ftplog.txt" (the script, the output and the
// outcome) into logFolder. Returns the error messages of the run, each followed by CR LF;
// empty on success.
QString ExecFTPScriptOnHost(const QString& address, const QString& logFolder, const QString& remoteFolder,
                            const QString& commands, const TZvTransferLineHandler& onLine = {});

// One argument of an lftp command: in double quotes, with "\" and '"' escaped. Empty (not
// even quotes) when the text holds a line break or another control character, which no
// argument may carry.
QString LftpQuote(const QString& text);

// The name of the transfer program ("lftp"); tests may point it elsewhere.
QString& TransferToolProgram();
