// src/publish: publication without a window: the transfer tool's driver (command scripts run by
// lftp against the web host), the services' data on the host (backup with the merge of the
// mailing-list requests into the contacts, restore), host keys, the TLS certificate probe (a PHP
// probe uploaded to the host), domain and dead-link checks, the contact lines.
//
// What the publication run of the publish frame works out before and after the transfer,
// without windows: where the site goes on the host, the transfer mode, the session address,
// the questions about deactivated services and the PHP test, the legal warning, and the advice
// shown after a failed transfer.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "uzvTransferScript.h"

class TZvSite;

// The host and the absolute remote folder of a transfer server value ("host/folder", any
// backslash already made "/") and the login folder the host reported ("remote_pwd"): the
// folder after the first "/" below the login folder, or "/" for a server without a folder.
struct TZvPublishTarget {
  QString Host;
  QString Remote;
};
TZvPublishTarget PublishTarget(const QString& server, const QString& remotePwd);

// The site's transfer server: site.host.ftp_server (else the program's default host),
// trimmed, with its first backslash made "/".
QString PublishServer(const TZvSite& site);

// The session address of the site for the transfer tool: the scheme of
// site.host.ftp_server_mode ("ftp://", "ftps://", "sftp://"), the login and the password
// (decoded from the site, trimmed), both percent-encoded, "@" and host.
QString PublishSessionAddress(const TZvSite& site, const QString& host);

// How the run was started.
enum class TZvPublishKind { Changes, All, Erase };
// The transfer mode: "empty" to erase, "time" for the full site or with Ctrl and Shift held,
// else "size".
QString PublishMode(TZvPublishKind kind, bool ctrlAndShift);

// The services the site uses while they are switched off, each a translated name; the
// form-to-mail service counts as used by every site.
enum TZvServiceFlag { zsfForm2mail = 1, zsfBlog = 2, zsfPoll = 4, zsfMailingList = 8 };
int DeactivatedServices(TZvSite& site);
// The question listing them ("- " + name + CR LF each); empty when flags is 0.
QString DeactivatedServicesQuestion(int flags);
// Switches the listed services on (the site becomes modified).
void ActivateServices(TZvSite& site, int flags);

// The question before publishing a site whose PHP test (or, with the form-to-mail service,
// PHP mail test) has not passed; empty when nothing needs asking. The PHP mail question is
// asked once per host: after the user declined it (PhpMailQuestionDeclined) it comes back only
// when the host's server, login or site address changed.
QString PhpTestQuestion(const TZvSite& site);
// Remembers, in the site's host settings, that the PHP mail question was declined for the
// host as it is now configured.
void PhpMailQuestionDeclined(TZvSite& site);

// True for a host of this computer or of the local network (a loopback or private address,
// "localhost", a name of the ".local" or ".localhost" domains, or a name without any dot):
// publishing to it needs no Internet connection. host: a transfer host as PublishTarget gives
// it, with an optional login ("user@") and port (":2222", "[::1]:2222").
bool IsLocalNetworkHost(const QString& host);

// The signs the legal warning puts before its issues: a blocking one and a warning. The
// report's own signs by default; a window whose font lacks them gives signs it has.
struct TZvLegalSigns {
  QString Blocking = QStringLiteral("\u26D4");
  QString Warning = QStringLiteral("\u26A0");
};

// The legal warning shown once before publishing, as rich text: empty unless the report holds
// a blocking issue ("⛔ "). Its heading, then each issue on a line of its own after its sign
// (texts in parentheses left out), then where to read more. The report's program links
// ("<a:...>") are left as their text: a message box cannot run them. uiLang: the interface
// language ("en" words the menu path differently).
QString LegalWarningMessage(const QString& report, const QString& uiLang, const TZvLegalSigns& signs = {});

// The advice of the end card after a failed transfer, from the host preset's name and its
// ACTIVATE, SUPPORT and WEB addresses. Addresses are given a scheme; a hidden label is empty.
struct TZvPublishAdvice {
  QString Advice1, Url1, Advice2, Url2;
  bool ShowUrl1 = false, ShowAdvice2 = false, ShowUrl2 = false;
};
TZvPublishAdvice PublishErrorAdvice(const QString& hostName, const QString& activate, const QString& support,
                                    const QString& web);
// The same from the site's host name and the hosts presets file.
TZvPublishAdvice PublishErrorAdvice(const TZvSite& site);

// The reasons of a failed transfer in plain words, one a line (each followed by CR LF), from
// its error messages (SyncRemote's log) through one table: the host refused the login, could
// not be reached or stopped accepting connections in the middle of the run, showed a key or
// certificate not accepted, refused to open the publishing folder or did not have it, refused
// to create a folder or to write into one, refused a file or to replace it, had no room left,
// stopped answering; a file broke off on the way or did not reach the host whole; how many files
// a run that ended early sent, and which it did not. Messages of no known form are kept as they
// are when no message is known; a reason is given once, and one of a refused key, an
// unreachable, gone or silent host once per run.
QString PublishFailureReasons(const QString& log);

// The sentence naming the new files a run cut short left cut on the host and could not remove
// (TZvTransferStatus::cutLeft), as the end card of a stopped run and the reasons of a failed one
// tell them.
QString CutFilesLeftText(const QStringList& files);

// The message of a stored password that cannot be opened on this computer (sealed under a key
// that is missing, replaced or damaged), naming whose password it is.
QString UnreadablePasswordMessage(const QString& whose);
// That message when the site's host password, or a secret of one of its sending accounts (with
// services, whose scripts carry them), cannot be opened on this computer; empty otherwise.
QString PublishPasswordProblem(const TZvSite& site);

// The details of the end card after a failed transfer: the reasons, then the last lines of
// the transfer's log (at most lastLines of them that are not blank).
QString PublishFailureDetails(const QString& log, const QStringList& logLines, int lastLines = 8);

// The text sent to the support after a failure: the details, "--", then the last 20
// non-blank lines of the transfer log, each followed by CR LF.
QString PublishSupportText(const QString& details, const QStringList& logLines);

// The name (without ".zva") of the archive written after a publication into folder (with a
// trailing "/"): name itself, or with keepBoth and an archive of that name present the first
// "name(n)" from 1 up whose archive does not exist.
QString AfterPublishBackupName(const QString& folder, const QString& name, bool keepBoth);
