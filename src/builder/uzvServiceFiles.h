// The server-side service files of a generated site: the common PHP library, the back-office
// pages and the mail sender under "_iserv/common/" and "_iserv/sendmail/", the blog
// comments service under "_iserv/blog/", and (in services/) the polls, bookings, forms to
// e-mail, mailing list and downloads under "_iserv/poll/", "booking/", "form2mail/",
// "mailinglist/" and "dlfiles/".
//
// Templates are the program's "templates/iserv/" files; their placeholders are replaced in a
// fixed order and the result written into the output folder of the mode being generated.
// A missing template or a file that cannot be written is an error of the pass: it is logged
// and kept in LastErrors, never written as an empty file.
//
// Credentials reach the server scripts only in forms that do not give the password back:
// the back office checks a bcrypt hash of login and password (PHP's password_verify), and
// codes of pages and forms are HMAC-SHA256 values under the site's service key, which
// "com.php" carries. Nothing derived from the password goes into a page.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "uzvServiceChecks.h"
#include "uzvSiteServices.h"

class TZvSite;

class TZvServiceFiles : public TZvPlainSiteServiceFiles {
public:
  void GenerateISFiles(TZvSite& site, bool createAll) override;
  // At the site's opening, when the site already has its service key and back-office password
  // (the opening makes neither): takes the hash the last publish build kept, while it is still
  // the credential's, else starts making it, so that the build that follows finds it made.
  void PrepareBuilds(TZvSite& site) override;
  void RemoveUnusedISFiles(TZvSite& site) override;
  bool IS_GenerateCommonFiles(TZvSite& site) override;
  bool IS_BlogGenerateFiles(TZvSite& site) override;
  bool IS_BlogCleanupFiles(TZvSite& site) override;
  bool IS_BlogCopyDataToOutput(TZvSite& site) override;
  // Polls, bookings, forms to e-mail and the mailing list (services/).
  bool IS_PollGenerateFiles(TZvSite& site) override;
  bool IS_PollCleanupFiles(TZvSite& site) override;
  bool IS_BookingGenerateFiles(TZvSite& site) override;
  bool IS_BookingCleanupFiles(TZvSite& site) override;
  bool IS_Form2mailGenerateFiles(TZvSite& site) override;
  bool IS_MailingListGenerateFiles(TZvSite& site) override;
  QString IS_MailingListGetUnsubscribeForm(TZvSite& site) override;
  // The download service (services/).
  bool IS_DFilesGenerateFiles(TZvSite& site) override;
  bool IS_DFilesCleanupFiles(TZvSite& site) override;
  QStringList LastErrors() const override { return FErrors; }

private:
  // GenerateISFiles's pass: the used services' files made (generate), the others' removed.
  void ServicesPass(TZvSite& site, bool createAll, bool generate);
  bool Fail(const QString& error);
  // Adds the errors of a step to the pass; true when there were none.
  bool Report(const QStringList& errors);
  QStringList FErrors;
};

// The back-office credential: PHP's "$2y$" bcrypt hash (cost 10) of the login, a line feed
// and the password, its salt taken from the site's service key so that an unchanged
// credential gives an unchanged file. Empty when no hash could be made.
QString ServiceCredentialHash(TZvSite& site);
// Starts making the site's credential hash on a thread of its own, for a build that will ask
// for it; the later ServiceCredentialHash waits for that hash instead of making it again. A
// hash kept beside an earlier build's output is taken instead (also in a new run of the
// program) when its stamp is still the site's; one of another form or stamp is left alone.
void PrepareServiceCredentialHash(TZvSite& site, const QString& keptStamp = QString(),
                                  const QString& keptHash = QString());
// A stamp of the credential, kept beside a build's output with its hash: an HMAC of what the
// hash is made of under the site's service key (it tells nothing of the password without
// that key). Empty when the site makes no credential hash.
QString ServiceCredentialStamp(TZvSite& site);
// The common library "com.php" with the site's values: its salt, its service key and the
// order address in place of the template's merchant address.
QString FillServiceLibrary(TZvSite& site, QString text);
// The check of the blog posting page that a name is the administrator's: HMAC of the login
// in lower case, trimmed.
QString ServiceAdminLoginCheck(TZvSite& site);

// The download service's lists of the files sold: the stored names that may be served, and
// the name each is given to the buyer (its extension ".zip" when the files are zipped). Both
// are PHP array literals, or "null" when no catalogue item sells a file that exists in the
// site's "_downloads" folder.
struct TZvDownloadLists {
  QString Authorised, Public;
};
TZvDownloadLists DownloadFileLists(TZvSite& site);

// The folder inside the published "_downloads" folder that holds the files sold: "p" and the
// first 31 hexadecimal digits of the site's check code of "downloads folder", the same name
// "dl.php" makes from the site's secret. Nothing links to it and no listing shows it, so a
// file sold can only be fetched through "dl.php", also from a server that ignores
// ".htaccess". Empty when the site has no secret.
QString DownloadsStoreName(TZvSite& site);

// The addresses "form2mail.php" sends to: the site's default service address, the order
// address, the merchant sender and the recipient of every form sent through the service;
// lower-cased, without doubles.
QStringList Form2mailRecipients(TZvSite& site);
