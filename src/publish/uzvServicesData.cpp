/*
 * Copies the data that visitors leave in a site's services between the web host and the site's
 * design output folder, in both directions. Backup and restore walk the same table of data
 * folders, turn each row into lftp commands and run them as one script through a shared routine
 * that works out server, login, password and protocol and returns an error text, empty on success.
 * Backup then merges the mailing-list request files into the contacts, and deletes them on the
 * host in a second session once the contacts are saved. It finally stores a date, without which
 * restore refuses to start.
 */
#include "uzvServicesData.h"
#include "uzvSiteSettingsBase.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVSealedSecret.h"
#include "uzvAppServices.h"
#include "uzvHostKey.h"
#include "uzvPublication.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"

namespace {

// Written at the end of a backup. Restore requires this tag and shows its date in the first
// question.
const QString kLastBackup = QStringLiteral("site.iserv.lastdatabackup");
// Relative on purpose: it is appended to the design folder for the local copy and used as it
// stands in the "rm" commands for the host. It must match HostFolder of the mailing-list row plus
// "/".
const QString kMailingListData = QStringLiteral("_iserv/mailinglist/data/");

// Selects the progress texts and the restore condition of a table row. A new value needs a case in
// BackupText, RestoreText and the switch of IS_RestoreData, or it gets empty texts and is not
// restored.
enum class TRow { Booking, Blog, Poll, Downloads, Orders, MailingList, Accounts };

struct TDataFolder {
  TRow Row;
  const char* Service; // the folder under "_iserv/"
  // Limits what a backup fetches. Restore ignores the masks and sends the folder as it is on disk.
  QStringList Masks;
};

// The row order is the order of the commands in both scripts, and so of the progress texts the
// user sees.
const QList<TDataFolder>& DataFolders() {
  static const QList<TDataFolder> rows = {
      {TRow::Booking, "booking", {QStringLiteral("*.json")}},
      {TRow::Blog, "blog", {QStringLiteral("*.txt"), QStringLiteral("*.xml")}},
      {TRow::Poll, "poll", {QStringLiteral("*.txt"), QStringLiteral("*.xml")}},
      {TRow::Downloads, "dlfiles", {QStringLiteral("*.ini")}},
      {TRow::Orders, "zvsc",
       {QStringLiteral("*.txt"), QStringLiteral("*.html"), QStringLiteral("*.json"), QStringLiteral("*.state"),
        QStringLiteral("*.invoice.*")}},
      {TRow::MailingList, "mailinglist", {QStringLiteral("*.sub"), QStringLiteral("*.unsub")}},
      {TRow::Accounts, "accounts", {QStringLiteral("*")}},
  };
  return rows;
}

// The services keep what they store about people in a sub-folder of their data folder named
// from the site's secret ("p" and 31 hexadecimal digits), and moved there what they kept
// directly in the data folder before.
bool IsPrivateFolderName(const QString& name) {
  static const QRegularExpression re(QStringLiteral("^p[0-9a-f]{31}$"));
  return re.match(name).hasMatch();
}
// The private sub-folders of a local data folder, each followed by "/".
QStringList PrivateFolders(const QString& dataFolder) {
  // A data folder that does not exist gives an empty list. The trailing "/" lets the backup put a
  // file name straight after an entry; restore cuts it off for the host path.
  QStringList found;
  for (const QString& name : QDir(dataFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    if (IsPrivateFolderName(name)) found << name + QLatin1Char('/');
  return found;
}

// Relative to the site's folder on the host and without a trailing "/", for example
// "_iserv/blog/data".
QString HostFolder(const TDataFolder& f) {
  return QStringLiteral("_iserv/") + QLatin1String(f.Service) + QStringLiteral("/data");
}
// outputDir must end with "/", since the relative path is simply appended to it.
QString LocalFolder(const QString& outputDir, const TDataFolder& f) { return outputDir + HostFolder(f) + QLatin1Char('/'); }

// Replaces the first occurrence of what (any letter case) by with.
QString ReplaceFirstAnyCase(QString text, const QString& what, const QString& with) {
  // An empty search text is found at position 0, so without the isEmpty test the replacement would
  // be inserted at the front. A text that lacks the word comes back unchanged.
  const qsizetype at = text.indexOf(what, 0, Qt::CaseInsensitive);
  if (!what.isEmpty() && at >= 0) text.replace(at, what.size(), with);
  return text;
}

// The text goes into the script as an "echo" line and returns through the transfer's line handler
// to the progress window. Bookings and customer accounts borrow the polls sentence: in English,
// "Backuping polls data..." has "polls" replaced and becomes "Backuping bookings data..." before
// its wording is adjusted.
QString BackupText(TRow row) {
  switch (row) {
  case TRow::Booking:
    return FixBackingUpWording(
        ReplaceFirstAnyCase(ZvTr("Backuping polls data..."), ZvTr("Polls"), ZvTr("Bookings").toLower()));
  case TRow::Blog: return FixBackingUpWording(ZvTr("Backuping user comments data..."));
  case TRow::Poll: return FixBackingUpWording(ZvTr("Backuping polls data..."));
  case TRow::Downloads: return FixBackingUpWording(ZvTr("Backuping download files data..."));
  case TRow::Orders: return FixBackingUpWording(ZvTr("Backuping orders data..."));
  case TRow::MailingList: return ZvTr("Updating contact list...");
  case TRow::Accounts:
    return FixBackingUpWording(
        ReplaceFirstAnyCase(ZvTr("Backuping polls data..."), ZvTr("Polls"), ZvTr("Customer accounts").toLower()));
  }
  return {};
}

QString RestoreText(TRow row) {
  switch (row) {
  case TRow::Booking:
    // The English sentence says "poll", which a search for "Polls" would not find, so English
    // replaces the singular word itself. Other languages look for their translation of "Polls".
    if (GetUILangCode() == QLatin1String("en"))
      return ReplaceFirstAnyCase(QStringLiteral("Restoring poll data..."), QStringLiteral("poll"), QStringLiteral("Bookings"));
    return ReplaceFirstAnyCase(ZvTr("Restoring poll data..."), ZvTr("Polls"), ZvTr("Bookings").toLower());
  case TRow::Blog: return ZvTr("Restoring user comments data...");
  case TRow::Poll: return ZvTr("Restoring poll data...");
  case TRow::Downloads: return ZvTr("Restoring download files data...");
  case TRow::Orders: return ZvTr("Restoring orders data...");
  case TRow::Accounts:
    return ReplaceFirstAnyCase(ZvTr("Restoring orders data..."), ZvTr("Orders"), ZvTr("Customer accounts").toLower());
  // Restore skips the mailing list, so this row needs no text.
  case TRow::MailingList: break;
  }
  return {};
}

// A file mask as a regular expression over the path below the service's folder: the mask
// applies in the data folder and in its sub-folders.
QString MaskRegex(const QString& service, const QString& mask) {
  QString re;
  for (QChar c : mask) {
    if (c == QLatin1Char('*')) re += QStringLiteral("[^/]*");
    else if (c == QLatin1Char('?')) re += QStringLiteral("[^/]");
    else re += QRegularExpression::escape(QString(c));
  }
  // The anchors make the expression cover the whole path, which begins with the service's name
  // because the mirror command starts at "_iserv". The optional group admits sub-folders of any
  // depth.
  return QLatin1Char('^') + service + QStringLiteral("/data/(.*/)?") + re + QLatin1Char('$');
}

void Message(const QString& text) { AppServices().MessageBox(text, TZvMsgKind::Information, mbOK, mbOK); }

QString NoHostText() {
  return ZvTr("Please configure your web hosting and publish your website before using this function.");
}

// The progress window of a transfer (none when not asked for); its text follows the
// script's progress lines.
class TTransferProgress {
public:
  TTransferProgress(bool show, const QString& caption, const QString& description) {
    if (show) FProgress = AppServices().BeginProgress(caption, true);
    SetText(description);
  }
  // Events are processed even when there is no window, so the application keeps reacting while
  // lines of a transfer come in.
  void SetText(const QString& text) {
    if (FProgress) FProgress->SetText(text);
    AppServices().ProcessMessages();
  }
  // Gives false once Close has dropped the window, so callers must read it before closing.
  bool Cancelled() const { return FProgress && FProgress->Cancelled(); }
  void Close() { FProgress.reset(); }
  // The handler keeps a pointer to this object, which therefore has to outlive the transfer. Blank
  // lines are passed over so that they do not wipe the current text.
  TZvTransferLineHandler Handler() {
    return [this](const QString& line) {
      if (!line.trimmed().isEmpty()) SetText(line);
    };
  }

private:
  std::unique_ptr<IZvProgress> FProgress;
};

// A "%d" message for one or several.
QString CountText(int n, const char* one, const char* many) {
  // The singular message has its number written out and gets no replacement; any other count, 0
  // included, takes the plural one. The callers pass untranslated texts, and the translation
  // happens here.
  if (n == 1) return ZvTr(one);
  QString text = ZvTr(many);
  text.replace(QStringLiteral("%d"), QString::number(n));
  return text;
}

} // namespace

bool IsPlainEmailAddress(const QString& address) {
  static const QRegularExpression re(
      QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)+$"));
  return address.size() <= 254 && re.match(address).hasMatch();
}

// Runs a script on the site's host. Server, login and password each come from the argument when it
// is not empty, else from the site's settings, else from the program's defaults. Backup and
// restore take a returned text that is not empty as the error message.
QString IS_ExecFTPScript(TZvSite& site, const QString& script, const QString& FTPUrl, const QString& FTPUser,
                         const QString& FTPPassword, const QString& tls_mode, const TZvTransferLineHandler& onLine) {
  TDVIniFile& ini = SettingsIni();
  QString server = FTPUrl.isEmpty() ? site.ReadStrSetting(
                                          kSiteHost, QStringLiteral("ftp_server"),
                                          ini.ReadString(QStringLiteral("WebHost"), QStringLiteral("Host"), QString()))
                                    : FTPUrl;
  // Backslashes become "/" before the split, so "host\www\site" gives the host "host" and the
  // remote folder "www/site". A value without any slash leaves the remote folder empty.
  server.replace(QLatin1Char('\\'), QLatin1Char('/'));
  server = server.trimmed();
  QString host = server, remoteFolder;
  const qsizetype slash = server.indexOf(QLatin1Char('/'));
  if (slash >= 0) {
    host = server.left(slash);
    remoteFolder = server.mid(slash + 1);
  }
  const QString user =
      FTPUser.isEmpty()
          ? site.ReadStrSetting(kSiteHost, QStringLiteral("login"),
                                ini.ReadString(QStringLiteral("WebHost"), QStringLiteral("LOGIN"), QString()))
          : FTPUser;
  // Can only be set when the password comes from the settings; one given by the caller is used as
  // it is and never goes through OpenSecret.
  bool unreadable = false;
  const QString password =
      FTPPassword.isEmpty()
          ? OpenSecret(site.ReadStrSetting(
                           kSiteHost, QStringLiteral("publish_chk_sum"),
                           ini.ReadString(QStringLiteral("WebHost"), QStringLiteral("PublishChkSum"), QString())),
                       CypherSettings().HostPasswordKey, &unreadable)
          : FTPPassword;
  // Not sent as an empty password (the host would answer with a refused login).
  if (unreadable) {
    // The message names the login in quotes and the host in parentheses, so the user can tell
    // which password to enter again. It is returned like any transfer error, and no session is
    // opened.
    const QString message =
        UnreadablePasswordMessage(QStringLiteral("\"%1\" (%2)").arg(user.trimmed(), host.trimmed())) + kCrLf;
    AppServices().Log(message.trimmed());
    return message;
  }
  QString mode = tls_mode;
  if (mode != QLatin1String("tls") && mode != QLatin1String("ssh") && mode != QLatin1String("notls")) {
    const int siteMode = site.ReadIntSetting(kSiteHost, QStringLiteral("ftp_server_mode"), 0);
    mode = siteMode == 1 ? QStringLiteral("tls") : siteMode == 2 ? QStringLiteral("ssh") : QString();
  }
  const QString scheme = mode == QLatin1String("tls")   ? QStringLiteral("ftps://")
                         : mode == QLatin1String("ssh") ? QStringLiteral("sftp://")
                                                        : QStringLiteral("ftp://");
  // The remote folder is passed along because the scripts use relative paths such as "_iserv".
  return ExecFTPScriptOnHost(TransferAddress(scheme, user, password, host), site.DirData() + QStringLiteral("_temp/"), remoteFolder, script,
                             onLine, GetSiteHostKey(site));
}

// Returns true as soon as the transfer has succeeded, whatever becomes of the mailing-list merge
// after it. Without bShowMessageWhenEnds a failed transfer is reported by the return value alone.
bool IS_BackupData(TZvSite& site, bool bShowProgressDialog, bool bShowMessageWhenEnds) {
  if (!site.HostConfigured()) {
    Message(NoHostText());
    return false;
  }
  // A site without service data ends here silently, as there is nothing to fetch.
  if (!site.GetUseIServiceData()) return false;

  bool result = false;
  TTransferProgress progress(bShowProgressDialog, ZvTr("i-Services Data Backup"),
                             ZvTr("Please wait while Zarvo retrieves the i-Services data from your host space. This may "
                                  "take several minutes depending on the amount of data to transfer."));
  QString error;
  QString report;
  try {
    progress.SetText(ZvTr("Connecting to your host space..."));
    const QString design = site.DirOutputDesign();
    // An empty result means the path cannot be quoted for lftp; it is checked before any command
    // is built with it.
    const QString target = LftpQuote(design + QStringLiteral("_iserv"));
    if (target.isEmpty()) throw EDVFileError(QStringLiteral("The site's folder name cannot be used for a transfer."));
    QStringList script;
    for (const TDataFolder& f : DataFolders()) {
      script << QStringLiteral("echo ") + LftpQuote(BackupText(f.Row));
      // The service's whole folder is the source, so that a service whose data folder is
      // not on the host fetches nothing instead of failing.
      QString line = QStringLiteral("mirror --no-empty-dirs");
      // Each mask adds its own "-i" option, and a file is fetched when it matches one of them.
      for (const QString& mask : f.Masks)
        line += QStringLiteral(" -i ") + LftpQuote(MaskRegex(QLatin1String(f.Service), mask));
      script << line + QStringLiteral(" \"_iserv\" ") + target;
      // Created even if the host turns out to have no data for this service.
      QDir().mkpath(LocalFolder(design, f));
      // Only the design folder receives the data. Copies in the preview and publish folders are
      // removed while the script is being built, so they go whatever the outcome of the transfer.
      for (const QString& other : {site.DirOutputPreview(), site.DirOutputPublish()})
        if (QFileInfo(LocalFolder(other, f)).isDir()) DeleteFolderTree(LocalFolder(other, f));
    }
    // The four empty arguments select the site's own server, login, password and protocol.
    error = IS_ExecFTPScript(site, script.join(QStringLiteral("\r\n")), {}, {}, {}, {}, progress.Handler());
    if (!error.isEmpty()) throw EDVFileError(error);
    result = true;

    // The mailing list's requests, in the private folder or, from former scripts, beside it.
    QStringList names;
    // The empty first entry stands for the data folder itself. Its requests are therefore merged
    // before those of the private folders, and each name keeps its sub-folder in front so that the
    // file can be found again on both sides.
    for (const QString& sub : QStringList{QString()} + PrivateFolders(design + kMailingListData))
      for (const QString& name : QDir(design + kMailingListData + sub)
                                     .entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        names << sub + name;
    const QString requests = design + kMailingListData;
    QStringList additions, removals, cleanup, merged;
    // Order matters when one address has both requests: within a folder ".sub" sorts before
    // ".unsub", so the contact is added and then removed, and the unsubscription wins.
    for (const QString& path : names) {
      const QString name = path.section(QLatin1Char('/'), -1);
      const QString lower = name.toLower();
      const bool sub = lower.endsWith(QLatin1String(".sub"));
      const bool unsub = lower.endsWith(QLatin1String(".unsub"));
      if (!sub && !unsub) continue;
      // 4 and 6 are the lengths of ".sub" and ".unsub". A name never has both endings, since
      // ".unsub" ends in "nsub". The ending is compared in lower case, but the address keeps its
      // letters as they were.
      const QString address = name.left(name.size() - (sub ? 4 : 6));
      // A refused entry is added to neither cleanup nor merged, so it stays on the host and in the
      // local copy. The isFile test catches folders that carry such a name, which the listing
      // includes.
      if (!IsPlainEmailAddress(address) || !QFileInfo(requests + path).isFile()) {
        AppServices().Log(QStringLiteral("Mailing-list request skipped, its name is no e-mail address: %1").arg(name));
        continue;
      }
      // The address in the file name is all that is used; the request's content is not read.
      if (sub) {
        additions << address;
        site.ImportContact(address, address);
      } else {
        removals << address;
        site.RemoveContact(address);
      }
      // The same request from both sides: a path relative to the site's folder for the host, and
      // the full path for the local copy.
      cleanup << QStringLiteral("rm ") + LftpQuote(kMailingListData + path);
      merged << requests + path;
    }
    // The requests leave the host (and the local copy) only once the contacts they changed
    // are on disk: a contacts file that cannot be written keeps them for the next backup.
    bool contactsSaved = true;
    // Without any request there is nothing to save, and contactsSaved stays true.
    if (!merged.isEmpty()) {
      try {
        site.SaveContacts();
      } catch (const EDVFileError& e) {
        // The error is caught here so that the backup goes on: the data is already fetched, and
        // the date and the report still have to be written.
        AppServices().Log(e.Message());
      }
      // The modified flag decides, not the exception, so a save that returns normally but leaves
      // the flag set also counts as failed.
      contactsSaved = !site.FContactsModified;
    }
    if (!contactsSaved) {
      AppServices().Log(QStringLiteral("The contacts could not be saved: the mailing-list requests stay on the host"));
      // An empty cleanup list skips the block below, which keeps the local files as well as those
      // on the host.
      cleanup.clear();
      report += QStringLiteral("\n\n") + ZvTr("Your list of contacts could not be saved: the subscription requests "
                                               "stay on your host space until the next backup.");
    }
    if (!cleanup.isEmpty()) {
      // The mirror command of the backup does not delete local files that have gone from the host,
      // so a request left here would be merged again next time.
      for (const QString& file : merged) QFile::remove(file);
      // The result is not examined: a request that could not be removed is fetched and merged
      // again by the next backup.
      IS_ExecFTPScript(site, cleanup.join(QStringLiteral("\r\n")));
    }
    const QString mailingList = design + QStringLiteral("_iserv/mailinglist/");
    if (!additions.isEmpty()) {
      // Written beside the "data" folder, not in it, and so outside what the masks and the request
      // listing cover.
      SaveTextFileAnsi(mailingList + QStringLiteral("contacts_add.txt"), additions.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
      report += QStringLiteral("\n\n") +
                CountText(int(additions.size()),
                          ZvTrNoop("1 new contact has subscribed to your mailing list and was added to your list of contacts."),
                          ZvTrNoop("%d new contacts have subscribed to your mailing list and were added to your list of contacts."));
    }
    if (!removals.isEmpty()) {
      SaveTextFileAnsi(mailingList + QStringLiteral("contacts_del.txt"), removals.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
      report += QStringLiteral("\n\n") +
                CountText(int(removals.size()),
                          ZvTrNoop("1 former contact has unsubscribed your mailing list and was removed from your list of contacts."),
                          ZvTrNoop("%d former contacts have unsubscribed your mailing list and were removed from your list of "
                          "contacts."));
    }
    // Comes after the transfer and the merge, so a transfer that failed does not change the date
    // of the last good backup.
    site.XMLData()->WriteDateTime(kLastBackup, QDateTime::currentDateTime());
    site.SetModified(true);

    // Read before Close, which would make it false. A cancelled run that still gets here shows no
    // success message.
    const bool cancelled = progress.Cancelled();
    progress.Close();
    if (bShowMessageWhenEnds && !cancelled)
      Message(ZvTr("The i-Services data of your website have been successfully backuped to your computer.") + report);
  } catch (const EDVFileError& e) {
    if (bShowMessageWhenEnds) {
      // The progress window is closed first so that it does not stay open beside the message box.
      progress.Close();
      Message(FixBackingUpWording(ZvTr("An error has occurred while backuping the i-Services data of your website to your computer:")) +
              QStringLiteral("\n\n") + e.Message() + QStringLiteral("\n\n") +
              ZvTr("Please verify your Internet connection and your firewall settings."));
    }
  }
  return result;
}

// Sends the last backup to the host and returns true only when the transfer reported no error. It
// needs a configured host, service data in use and a stored backup date; of these, only the
// missing service data ends it without a message.
bool IS_RestoreData(TZvSite& site, bool bShowProgressDialog, bool bShowMessageWhenEnds, bool bAskStrongConfirm) {
  if (!site.HostConfigured()) {
    Message(NoHostText());
    return false;
  }
  if (!site.GetUseIServiceData()) return false;
  if (!site.XMLData()->FindTag(kLastBackup)) {
    Message(ZvTr("Sorry, Zarvo can't find any available backup of your i-Services data to restore"));
    return false;
  }
  if (bAskStrongConfirm) {
    QString text = ZvTr("You are about to transfer to your host space the last backup of your i-Services data made the "
                        "%date.\n\nThere are two reasons to do so: you have moved your website to another host "
                        "provider, or the data published on your host space have been lost or corrupted.\n\nClick "
                        "\"Yes\" to replace the data published on your host space with this backup.");
    const QString date = QLocale().toString(site.XMLData()->ReadDateTime(kLastBackup), QLocale::ShortFormat);
    const qsizetype at = text.indexOf(QStringLiteral("%date"));
    // 5 is the length of "%date". A translation without the placeholder is shown as it is.
    if (at >= 0) text.replace(at, 5, date);
    // Both questions have "No" as the default button, and any answer other than "Yes" ends the
    // restore before a connection is opened.
    if (AppServices().MessageBox(text, TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbNo) != mbYes) return false;
    if (AppServices().MessageBox(ZvTr("Please confirm again by clicking \"Yes\"."), TZvMsgKind::Warning,
                                 mbYes | mbNo | mbCancel, mbNo) != mbYes)
      return false;
  }

  bool result = false;
  TTransferProgress progress(bShowProgressDialog, ZvTr("Restoring i-Services Data"),
                             ZvTr("Please wait while Zarvo restores the i-Services data to your host space. This may "
                                  "take several minutes depending on the amount of data to transfer."));
  try {
    progress.SetText(ZvTr("Connecting to your host space..."));
    const QString design = site.DirOutputDesign();
    // Hidden files and sub-folders count as entries; a folder that does not exist counts as empty.
    auto hasEntries = [](const QString& folder) {
      return !QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty();
    };
    QStringList script;
    for (const TDataFolder& f : DataFolders()) {
      const QString local = LocalFolder(design, f);
      bool add = false;
      // A row is sent only if the site uses the service now, so a backup of a service since
      // removed from the site stays on the computer.
      switch (f.Row) {
      case TRow::Booking: add = site.HasBooking() && hasEntries(local); break;
      case TRow::Blog: add = site.GetUseISBlog() && hasEntries(local); break;
      case TRow::Poll: add = site.GetUseISPoll() && hasEntries(local); break;
      case TRow::Downloads:
        // With download files in use the folder is sent even when empty, so that it exists on the
        // host. When only their orders use it, it needs content like the other rows.
        add = site.GetUseISDownloadFiles() || (site.GetUseISDownloadFilesOrders() && hasEntries(local));
        break;
      case TRow::Orders: add = site.GetUseISForm2mailSaveOrders() && hasEntries(local); break;
      case TRow::Accounts: add = site.GetUseAccounts() && hasEntries(local); break;
      case TRow::MailingList: break; // the requests are never sent back
      }
      if (!add) continue;
      const QString source = LftpQuote(local);
      if (source.isEmpty()) throw EDVFileError(QStringLiteral("The site's folder name cannot be used for a transfer."));
      // An empty local folder gives an empty folder on the host.
      QDir().mkpath(local);
      script << QStringLiteral("echo ") + LftpQuote(RestoreText(f.Row));
      // A backup holding the private folder sends only it: files of the former layout beside
      // it are leftovers of older backups, and the scripts would take them for newer ones.
      const QStringList privateFolders = PrivateFolders(local);
      // Without a private folder the whole data folder is sent, for example the local
      // "_iserv/poll/data/" to the same path on the host.
      if (privateFolders.isEmpty()) script << QStringLiteral("mirror -R ") + source + QLatin1Char(' ') + LftpQuote(HostFolder(f));
      // The final "/" is cut from the host path because lftp appends the source folder's name to a
      // target ending in "/", which would nest the private folder inside itself.
      for (const QString& sub : privateFolders)
        script << QStringLiteral("mirror -R ") + LftpQuote(local + sub) + QLatin1Char(' ') +
                      LftpQuote(HostFolder(f) + QLatin1Char('/') + sub.chopped(1));
    }
    const QString error = IS_ExecFTPScript(site, script.join(QStringLiteral("\r\n")), {}, {}, {}, {}, progress.Handler());
    if (!error.isEmpty()) throw EDVFileError(error);
    result = true;
    const bool cancelled = progress.Cancelled();
    progress.Close();
    // The request to restore is cleared only along with the success message. After a silent or
    // cancelled run the setting keeps its value.
    if (bShowMessageWhenEnds && !cancelled) {
      Message(ZvTr("The i-Services data of your website have been successfully restored to your host space !"));
      site.XMLData()->WriteBool(QStringLiteral("site.iserv.ask_for_is_data_restore"), false);
      site.SetModified(true);
    }
  } catch (const EDVFileError& e) {
    if (bShowMessageWhenEnds) {
      progress.Close();
      Message(ZvTr("An error has occurred while restoring the i-Services data of your website to your host space:") +
              QStringLiteral("\n\n") + e.Message() + QStringLiteral("\n\n") +
              ZvTr("Please verify your Internet connection and your firewall settings"));
    }
  }
  return result;
}
