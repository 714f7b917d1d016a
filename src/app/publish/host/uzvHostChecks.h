// The hosting wizard's logic without its window: the host values of a site as the wizard
// loads and stores them, the user's host memory file, the server and folder texts, the site
// address rules and the texts of the error page.
#pragma once

#include <QtCore/QString>

class TZvSite;

// What the wizard knows of the host's PHP support.
enum TIServStatusFlags : int {
  issNeverActivated = 0,  // not tested yet
  issActivated,           // PHP and its mail function work
  issActivatedWithNoMail, // PHP works, its mail function does not
  issNotSupported,        // the host has no PHP
  issUndefined,           // was working, but the folder or address changed since
};

// The translated and untranslated names of a host set up by hand ("<Customize>", or an older
// name beginning with "<Person").
bool IsCustomHostName(const QString& hostName);

// The values of site.host as the wizard edits them; the password in clear.
struct TZvHostEntry {
  QString HostName;
  QString FtpServer; // server with publishing folder
  QString RemoteSite;
  bool SslEnabled = false;
  QString RemotePwd;
  bool PassiveFtp = true;
  QString Login;
  QString Id;
  QString Password;
  bool HidePassword = true;
  bool EncodePassword = true;
  QString XFiles;     // protected paths, one a line
  int ServerMode = 0; // 0 FTP, 1 FTPS, 2 SFTP
  QString Subdomain;
};

// The site's values, each with the program settings' WebHost value as its default.
TZvHostEntry ReadHostEntry(const TZvSite& site);
// Writes every value into site.host (the password enciphered under the host-password key,
// the protected paths packed); does not mark the site.
void WriteHostEntry(TZvSite& site, const TZvHostEntry& entry);

// The PHP status from the site's capabilities: activated with "phpmail", activated without
// mail with "php" only, else status.
TIServStatusFlags StatusFromCapabilities(const TZvSite& site, TIServStatusFlags status);
// Writes "php" and "phpmail" of site.iserv.capabilities from a status.
void WriteStatusCapabilities(TZvSite& site, TIServStatusFlags status);

// True when the stored server or login differ (without regard to case) from the new ones.
bool HostTargetChanged(const TZvSite& site, const QString& newServer, const QString& newLogin);

// "ftp://", "ftps://" (mode 1) or "sftp://" (mode 2).
QString SchemePrefixOfMode(int mode);
// The protocol whose host key a mode has: "tls" for FTPS, "ssh" for SFTP, empty for FTP.
QString HostKeyProtocolOfMode(int mode);

// A typed server without a leading "ftp://", "ftps://" or "sftp://" (any case).
QString StripServerScheme(const QString& text);
// The server before its first "/" (or "\", as sites written on Windows have it) and the folder
// after it; hasFolder tells whether there was one.
void SplitServerText(const QString& text, QString& server, QString& folder, bool& hasFolder);
// "/" for "\", trimmed, "//" made "/" (one pass), a leading "/" added to a non-empty result;
// with rootWhenEmpty an empty result is "/".
QString NormaliseRemoteFolder(const QString& folder, bool rootWhenEmpty);
// The server (with dropPort only the part before its first ":") followed by the folder
// normalised without the root.
QString ServerWithFolder(const QString& server, const QString& folder, bool dropPort);
// The protected paths, each line trimmed with "/" for "\" and a leading "/"; empty lines and
// "/" are dropped.
QString NormaliseProtectedPaths(const QString& lines);

// What is wrong with a site address typed on step 4.
enum class TZvSiteAddressFault { None, HasAt, HasPageName };
// Trims the address, then checks it: no "@", and no page name ending in ".html" or ".htm".
TZvSiteAddressFault CheckSiteAddress(QString& address);

// The folder as the summary shows it: trimmed, the translated "<root>" when empty, "<" and
// ">" shown as "‹" and "›".
QString SummaryFolderText(const QString& folder);

// --- the host memory file "hostscustom.ini" of the data folder ---
// It remembers the last host set up by hand (section Custom1) and, per host name, the last
// identifier and protected paths. It never holds a password.
QString HostsCustomFileName();
// What the file offers for a host set up by hand.
struct TZvHostMemory {
  QString Host, Port = QStringLiteral("21"), Site, Web;
  bool PassiveFtp = true;
  QString LastId, LastXFiles;
};
TZvHostMemory ReadHostMemory(const QString& hostName);
// After Finish: Custom1 for a host set up by hand, the identifier and protected paths under
// the host name; a password an older file held is removed. False when the file could not be
// written.
bool WriteHostMemory(const TZvHostEntry& entry, bool custom);
