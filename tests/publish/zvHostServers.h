// Loopback servers for the transfer tests: an FTP server (pyftpdlib, FTP over explicit TLS
// with a certificate file) and an SFTP server (sshd with a configuration, host key and login
// key of the test's own). Each listens on 127.0.0.1 on a free port and is stopped by its
// destructor.
#pragma once

#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace zvtest {

// The test servers' login and password, with every character an address or a script could
// trip on.
inline const QString kHostUser = QStringLiteral("web@master:1");
inline const QString kHostPassword = QStringLiteral(u"p:@ss w%rd/\"q'ü");

QString Python();
// lftp and python3 with pyftpdlib and OpenSSL.
bool HaveFtpTools();
// lftp, sshd, ssh-keygen and ssh-keyscan.
bool HaveSshTools();
// End the test (NeedPeer) when one of the FTP or the SSH tools is missing.
void NeedFtpTools();
void NeedSshTools();

// The command lines of the running processes (zombies left out), but the test servers'
// own, whose arguments hold the test password.
QStringList CommandLines();
// The files below a folder, "/"-prefixed paths relative to it, sorted.
QStringList FilesBelow(const QString& folder);
// A self-signed certificate with its key for 127.0.0.1, one day valid, into a PEM file.
bool MakeCertificate(const QString& pemFile);

class TLoopbackFtp {
public:
  ~TLoopbackFtp() { Stop(); }
  // Serves root to user and password; FTP over explicit TLS only when certFile is given.
  // environment: "NAME=value" settings for the server, such as the faults of a host that
  // data/ftp_server.py describes.
  bool Start(const QString& root, const QString& user, const QString& password, const QString& certFile = {},
             const QString& logFile = {}, const QStringList& environment = {});
  void Stop();
  int Port() const { return FPort; }

private:
  QProcess FServer;
  int FPort = 0;
};

class TLoopbackSsh {
public:
  ~TLoopbackSsh() { Stop(); }
  // Makes the host key, the login key and the configuration in folder (an absolute path) and
  // starts sshd for the current user, key login only. SFTP sessions start in startFolder when
  // one is given (as a host's login folder), else in the user's home.
  // sftpOptions go to the SFTP subsystem (internal-sftp), e.g. "-P rename,posix-rename" to
  // refuse every rename.
  bool Start(const QString& folder, const QString& startFolder = {}, const QString& sftpOptions = {});
  void Stop();
  // Ends the server and every session it serves at once, as a host that goes away: the
  // connections break and new ones are refused.
  void Kill();
  int Port() const { return FPort; }
  QString User() const { return FUser; }
  QString HostPublicKeyFile() const { return FFolder + QStringLiteral("/host_key.pub"); }
  // ssh options that log in with the test's key.
  QStringList ClientOptions() const;

private:
  QProcess FServer;
  QString FFolder, FUser;
  int FPort = 0;
};

} // namespace zvtest
