/*
 * Prepares a publishing run and explains a failed one. Before the run it splits the configured
 * server into host and folder, builds the session address, and words the questions and warnings
 * for the user: deactivated services, PHP tests, legal findings, unreadable passwords. Host
 * settings come from the site, for several of them with the program's own settings as the
 * fallback. After a failure the log goes line by line through PlainReason and its table of
 * patterns; PublishFailureReasons merges the results, PublishFailureDetails adds the last lines,
 * and PublishSupportText extends such details for a support request. An empty text means there is
 * nothing to ask or tell.
 */
#include "uzvPublication.h"
#include "uzvSiteSettingsBase.h"
#include "sDVUtils.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <algorithm>
#include <vector>

#include "sDVCypher.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVSealedSecret.h"
#include "uzvAppServices.h"
#include "uzvDirectories.h"
#include "uzvEmailAccounts.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvTransferRun.h"

namespace {

// Section of the program settings whose values stand in for host settings that the site does not
// have.
const QString kWebHost = QStringLiteral("WebHost");


// Name is only marked for translation here; DeactivatedServicesQuestion translates it when the
// text is built, in the language then in use.
struct TServiceRow {
  int Flag;
  const char* Name;
};
// The order of the rows is the order in which the question lists the services.
const TServiceRow kServices[] = {
    {zsfForm2mail, ZvTrNoop("Forms (including order form) sent by emails")},
    {zsfBlog, ZvTrNoop("User comments")},
    {zsfPoll, ZvTrNoop("Poll")},
    {zsfMailingList, ZvTrNoop("Mailing List")},
};

} // namespace

// "ftp.example.com/www" with the login folder "/home/u" gives the host "ftp.example.com" and the
// folder "/home/u/www". The folder begins with "/" in the split, so a login folder of "/" leaves
// it unchanged.
TZvPublishTarget PublishTarget(const QString& server, const QString& remotePwd) {
  TZvPublishTarget t;
  const qsizetype slash = server.indexOf(QLatin1Char('/'));
  if (slash < 0) {
    t.Host = server;
    t.Remote = QStringLiteral("/");
  } else {
    t.Host = server.left(slash);
    t.Remote = QLatin1Char('/') + server.mid(slash + 1);
  }
  // A folder that already begins with the login folder is a full path and is not prefixed again.
  // For a server without a folder, "/" becomes "/home/u/" and then, without the closing slash,
  // "/home/u".
  if (!t.Remote.startsWith(remotePwd)) {
    QString r = QString(remotePwd + t.Remote).trimmed();
    while (r.endsWith(QLatin1Char('/'))) r.chop(1);
    t.Remote = r;
  }
  return t;
}

QString PublishServer(const TZvSite& site) {
  QString server = site.ReadStrSetting(kSiteHost, QStringLiteral("ftp_server"),
                                       SettingsIni().ReadString(kWebHost, QStringLiteral("Host"), QString()))
                       .trimmed();
  // PublishTarget splits at the first "/", so a server typed as "host\www" must have its separator
  // turned, or the whole text would be taken for the host name.
  const qsizetype backslash = server.indexOf(QLatin1Char('\\'));
  if (backslash >= 0) server[backslash] = QLatin1Char('/');
  return server;
}

// Expects the bare host, as PublishTarget returns it, not the server setting with its folder.
QString PublishSessionAddress(const TZvSite& site, const QString& host) {
  TDVIniFile& ini = SettingsIni();
  const QString login = site.ReadStrSetting(kSiteHost, QStringLiteral("login"),
                                            ini.ReadString(kWebHost, QStringLiteral("LOGIN"), QString()))
                            .trimmed();
  // The password is kept sealed under this setting. Whether it could be opened is not asked here;
  // PublishPasswordProblem opens the same value with the same key and reports a failure, so it
  // should be consulted before a run.
  const QString password =
      OpenSecret(site.ReadStrSetting(kSiteHost, QStringLiteral("publish_chk_sum"),
                                     ini.ReadString(kWebHost, QStringLiteral("PublishChkSum"), QString())),
                 CypherSettings().HostPasswordKey)
          .trimmed();
  // 1 is FTPS and 2 is SFTP; any other value, also a missing one, means plain FTP.
  const int mode = site.ReadIntSetting(kSiteHost, QStringLiteral("ftp_server_mode"), 0);
  const QString scheme = mode == 1   ? QStringLiteral("ftps://")
                         : mode == 2 ? QStringLiteral("sftp://")
                                     : QStringLiteral("ftp://");
  return TransferAddress(scheme, login, password, host.trimmed());
}

// Erasing is tested first, so the held keys cannot turn it into an upload. For the other kinds the
// keys have the same effect as publishing everything.
QString PublishMode(TZvPublishKind kind, bool ctrlAndShift) {
  if (kind == TZvPublishKind::Erase) return QStringLiteral("empty");
  if (kind == TZvPublishKind::All || ctrlAndShift) return QStringLiteral("time");
  return QStringLiteral("size");
}

// Compares what the topics use with what the site has switched on; the result is a set of zsf
// flags for DeactivatedServicesQuestion and ActivateServices. A site without a topic list can
// still yield the form flag.
int DeactivatedServices(TZvSite& site) {
  bool blog = false, poll = false, mailing = false;
  if (TZvTopicList* topics = site.TopicList()) {
    for (int i = 0; i < topics->Count(); ++i) {
      TZvTopic* t = topics->Topic(i);
      if (!t) continue;
      blog = blog || t->GetUseISBlog(true);
      poll = poll || t->UseISPoll(true);
      mailing = mailing || !t->GetISMailingListUsed().isEmpty();
      // Going through the remaining topics could not change the result any more.
      if (blog && poll && mailing) break;
    }
  }
  int flags = 0;
  // Unlike the other three, the form service is reported whenever it is off, without a look at the
  // topics.
  if (!site.GetUseISForm2mail()) flags |= zsfForm2mail;
  if (blog && !site.GetUseISBlog()) flags |= zsfBlog;
  if (poll && !site.GetUseISPoll()) flags |= zsfPoll;
  if (mailing && !site.GetUseISMailingList()) flags |= zsfMailingList;
  return flags;
}

// Flags without a row in kServices are ignored; if no row applies the text is empty and there is
// nothing to ask.
QString DeactivatedServicesQuestion(int flags) {
  QString list;
  int count = 0;
  for (const TServiceRow& row : kServices) {
    if (!(flags & row.Flag)) continue;
    list += QStringLiteral("- ") + ZvTr(row.Name) + kCrLf;
    ++count;
  }
  if (count == 0) return {};
  const QString text =
      count == 1
          ? ZvTr("The following i-service is used on your website but has been deactivated :\r\n%s\r\nWe strongly "
                 "recommend to activate it for your website to work correctly. Please click \"Yes\" to activate it "
                 "automatically or click \"No\" if you do not want this i-service to work on your website.")
          : ZvTr("The following i-services are used on your website but have been deactivated :\r\n%s\r\nWe "
                 "strongly recommend to activate them for your website to work correctly. Please click \"Yes\" to "
                 "activate them automatically or click \"No\" if you do not want these i-services to work on your "
                 "website.");
  // The translated text has the C-style "%s", which QString::arg does not fill, hence the
  // replacement. The list already ends with a line break, and the added one puts it below the
  // introduction.
  return QString(text).replace(QStringLiteral("%s"), kCrLf + list);
}

// Takes the flags DeactivatedServices returned. The site is marked as modified once, and not at
// all when there was nothing to activate.
void ActivateServices(TZvSite& site, int flags) {
  if (flags & zsfForm2mail) site.SetUseISForm2mail(true);
  if (flags & zsfBlog) site.SetUseISBlog(true);
  if (flags & zsfPoll) site.SetUseISPoll(true);
  if (flags & zsfMailingList) site.SetUseISMailingList(true);
  if (flags) site.SetModified(true);
}

namespace {

// Holds the fingerprint of the host for which the user declined, not a plain yes or no, so another
// server, login or folder brings the question back.
const QString kPhpMailDeclined = QStringLiteral("phpmail_question_declined");

// What the PHP mail question depends on: the host it was asked for.
QString PhpMailHostFingerprint(const TZvSite& site) {
  // Trimmed and in lower case, so a change of letter case or outer spaces does not count as
  // another host. The line breaks keep the parts apart: "ab" and "c" differ from "a" and "bc".
  const QString text = PublishServer(site).toLower() + u'\n' +
                       site.ReadStrSetting(kSiteHost, QStringLiteral("login"), QString()).trimmed().toLower() + u'\n' +
                       site.ReadStrSetting(kSiteHost, QStringLiteral("remote_site"), QString()).trimmed().toLower();
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

} // namespace

// Call it when the user declines the email test; PhpTestQuestion compares the stored fingerprint
// with that of the current settings.
void PhpMailQuestionDeclined(TZvSite& site) {
  site.SettingsArea(kSiteHost)->WriteString(kPhpMailDeclined, PhpMailHostFingerprint(site));
}

// Judges by the text alone and resolves no name, so a public-looking name that leads to a local
// address gives false. Accepts "user@host:port" and bracketed IPv6 addresses.
bool IsLocalNetworkHost(const QString& host) {
  QString name = host.trimmed();
  // Without an "@" the index is -1 and the whole text is kept.
  name = name.mid(name.lastIndexOf(QLatin1Char('@')) + 1);
  // "[fe80::1]:21" becomes "fe80::1". Outside brackets, one colon marks a port, while several
  // belong to an IPv6 address, which must stay whole for the test below.
  if (name.startsWith(QLatin1Char('['))) {
    name = name.mid(1, name.indexOf(QLatin1Char(']')) - 1);
  } else if (name.count(QLatin1Char(':')) == 1) {
    name = name.left(name.indexOf(QLatin1Char(':')));
  }
  name = name.toLower();
  while (name.endsWith(QLatin1Char('.'))) name.chop(1);
  // An empty name has no dot and would otherwise count as local in the last test.
  if (name.isEmpty()) return false;
  if (name.contains(QLatin1Char(':'))) {
    // IPv6: loopback, unique local (fc00::/7) and link-local (fe80::/10).
    if (name == QLatin1String("::1") || name == QLatin1String("0:0:0:0:0:0:0:1")) return true;
    // The first group of digits decides: "fd12:" and "fe80:" match, "2001:" does not.
    static const QRegularExpression local(QStringLiteral("^(f[cd][0-9a-f]{0,2}|fe[89ab][0-9a-f]?):"));
    return local.match(name).hasMatch();
  }
  static const QRegularExpression ipv4(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
  if (const auto m = ipv4.match(name); m.hasMatch()) {
    int b[4];
    for (int i = 0; i < 4; ++i) {
      b[i] = m.captured(i + 1).toInt();
      // Four numbers that form no valid address are no local host; the name tests are not tried on
      // them.
      if (b[i] > 255) return false;
    }
    return b[0] == 127 || b[0] == 10 || (b[0] == 172 && b[1] >= 16 && b[1] <= 31) || (b[0] == 192 && b[1] == 168) ||
           (b[0] == 169 && b[1] == 254);
  }
  // A name without a dot, such as "nas", cannot be a full Internet domain and is taken as a
  // machine of the local network.
  return name == QLatin1String("localhost") || name.endsWith(QLatin1String(".localhost")) ||
         name.endsWith(QLatin1String(".local")) || !name.contains(QLatin1Char('.'));
}

// At most one question is returned. The email question is considered only after the PHP test has
// passed, since the emails are sent by PHP scripts.
QString PhpTestQuestion(const TZvSite& site) {
  if (site.GetIServCap(QStringLiteral("php")) != iscSupported)
    return ZvTr(
               "Your host configuration has not passed the PHP test yet and i-Services like forms, emails, online "
               "orders or user comments will not work correctly on your website.") +
           kCrLf + kCrLf + ZvTr("Do you want to run the PHP test now (recommended)?");
  // Asked only if the site sends forms by email, the email test has not passed, and the user has
  // not declined it for this same host. The PHP question above has no such memory of a refusal.
  if (site.GetUseISForm2mail() && site.GetIServCap(QStringLiteral("phpmail")) != iscSupported &&
      site.ReadStrSetting(kSiteHost, kPhpMailDeclined, QString()) != PhpMailHostFingerprint(site))
    return ZvTr(
               "Your host supports PHP scripts but the PHP email test has failed and you might not receive any "
               "email from your website. This could be due to spam filters or a problem on your email account you "
               "might need to check.") +
           kCrLf + kCrLf + ZvTr("Do you want to run a PHP email test now (recommended)?");
  return {};
}

// Turns the findings report into rich text for the message shown before publishing. The order of
// the replacements matters: lines are split at the original signs, brackets and links are removed,
// and the caller's signs come in last. A report with warnings alone gives an empty text.
QString LegalWarningMessage(const QString& report, const QString& uiLang, const TZvLegalSigns& signs) {
  const QString blocking = QStringLiteral("⛔ "), warning = QStringLiteral("⚠ ");
  if (!report.contains(blocking)) return {};
  QString more = ZvTr("For more information please <a href=\"%s\">check our advice</a>.");
  // The sentence is cut before its link tag, because the text here goes on with the name of a page
  // of the program instead of a web link. A translation without a tag stays whole.
  const qsizetype lt = more.indexOf(QLatin1Char('<'));
  if (lt >= 0) more.truncate(lt);
  if (uiLang != QLatin1String("en")) more += ZvTr("go to ");
  // The program's own words are escaped, but the report goes in as it stands, so that its markup
  // still works.
  QString text = kCrLf + QStringLiteral("<b>") +
                 ZvTr("Zarvo has detected the following legal and privacy issues on your website").toHtmlEscaped() +
                 QStringLiteral("</b>") + kCrLf + report + kCrLf + kCrLf + more.toHtmlEscaped() +
                 QStringLiteral("<b>") + ZvTr("Publish").toHtmlEscaped() + QStringLiteral(" › ") +
                 ZvTr("Website Optimizer").toHtmlEscaped() + QStringLiteral("</b>");
  // A break before each sign puts every finding on its own line; the extra blank lines this makes
  // are dropped at the end.
  text.replace(blocking, kCrLf + blocking).replace(warning, kCrLf + warning);
  static const QRegularExpression parenthesised(QStringLiteral("\\([^()]*\\)"));
  // Takes out details in round brackets. It runs before the special brackets below become round
  // ones, or those texts would go too.
  text.remove(parenthesised);
  // The banner's own brackets survived the removal; the program's links keep their text.
  text.replace(QStringLiteral("⟮"), QStringLiteral("(")).replace(QStringLiteral("⟯"), QStringLiteral(")"));
  static const QRegularExpression programLink(QStringLiteral("<a:[^>]*>|</a>"));
  // Links with the program's "<a:" scheme lose their tags but keep their words. Every "</a>" goes,
  // also that of another link.
  text.remove(programLink);
  // Done after the removals, so brackets or tags within the caller's signs are not touched. The
  // searched signs include their space, which is put back.
  text.replace(blocking, signs.Blocking + u' ').replace(warning, signs.Warning + u' ');
  // Rich text ignores line breaks: each line ends with a break, blank lines left out but the
  // one before the closing words.
  QStringList lines;
  const QStringList all = text.split(kCrLf);
  for (qsizetype i = 0; i < all.size(); ++i) {
    const QString line = all.at(i).trimmed();
    if (!line.isEmpty())
      lines << line;
    else if (i == all.size() - 2 && !lines.isEmpty())
      lines << QString();
  }
  return lines.join(QStringLiteral("<br>"));
}

// Fills two places with advice from the addresses known, in the order activation, support,
// website. With support "help.example.com" and a website but no activation address, the first
// place leads to the support page and the second to the website.
TZvPublishAdvice PublishErrorAdvice(const QString& hostName, const QString& activate, const QString& support,
                                    const QString& web) {
  const QString activation = ZvTr("Please ensure that your web space has already been activated by visiting your "
                                  "host account at the following address :");
  const QString a = ZvTr("For more information about your web space account and its usage please visit the "
                         "following address of your host :");
  const QString b = ZvTr("To know more about your web space account, its usage and recommendations, please contact "
                         "your host or visit their website.");
  // An empty address stays empty instead of becoming a bare scheme.
  const auto url = [](const QString& u) { return u.isEmpty() ? QString() : EnsureUrlScheme(u, false); };
  TZvPublishAdvice r;
  // Without a host name the addresses mean nothing, so the function returns before the second
  // advice and the address fields are switched on.
  if (hostName.isEmpty()) {
    r.Advice1 = ZvTr("Your host is not correctly saved. Please reconfigure it.");
    return r;
  }
  r.ShowUrl1 = r.ShowAdvice2 = r.ShowUrl2 = true;
  if (!activate.isEmpty()) {
    r.Advice1 = activation;
    r.Url1 = url(activate);
    if (!support.isEmpty()) {
      r.Advice2 = a;
      r.Url2 = url(support);
    } else {
      r.Advice2 = b;
      r.Url2 = url(web);
    }
  } else if (!support.isEmpty()) {
    r.Advice1 = a;
    r.Url1 = url(support);
    r.Advice2 = b;
    r.Url2 = url(web);
  } else {
    // With neither activation nor support address, the website is the last resort and its field is
    // hidden if that is empty too. The second place holds a note without an address.
    r.Advice1 = b;
    r.Url1 = url(web);
    r.ShowUrl1 = !web.isEmpty();
    r.Advice2 = ZvTr("Note: Some web hosts may require that you activate manually your web space account to enable "
                     "the publication of your web pages.");
    r.ShowUrl2 = false;
  }
  return r;
}

// Looks up the addresses in the hosts file, whose sections are named after the hosts. A host
// without a section gives three empty addresses and so the general advice.
TZvPublishAdvice PublishErrorAdvice(const TZvSite& site) {
  const QString hostName =
      site.ReadStrSetting(kSiteHost, QStringLiteral("host_name"),
                          SettingsIni().ReadString(kWebHost, QStringLiteral("HostName"), QString()));
  TDVIniFile& hosts = HostsIni();
  const auto key = [&](const char* name) {
    // The guard keeps an empty host name from being used as a section name.
    return hostName.isEmpty() ? QString() : hosts.ReadString(hostName, QString::fromLatin1(name), QString()).trimmed();
  };
  return PublishErrorAdvice(hostName, key("ACTIVATE"), key("SUPPORT"), key("WEB"));
}

namespace {

// A file's name on the host as the transfer names it, without the temporary name it travels
// under (".htzv.<name>.part", ".htzvold.<name>.part" while moved aside, or ".in.<name>.part" of
// earlier versions) and without a leading
// "./".
QString HostFileName(QString path) {
  if (path.startsWith(QLatin1String("./"))) path = path.mid(2);
  // Without a slash the index is -1: the name is the whole path and the folder put back at the end
  // is empty.
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  QString name = path.mid(slash + 1);
  if (IsZvTransferTempName(name)) {
    // The number is the length of the prefix, and 5 is that of ".part". For ".htzv.a.png.part", 16
    // characters long, 16 - 6 - 5 = 5 characters from position 6 give "a.png".
    const qsizetype prefix = name.startsWith(QLatin1String(".htzv."))      ? 6
                             : name.startsWith(QLatin1String(".htzvold.")) ? 9
                                                                           : 4;
    name = name.mid(prefix, name.size() - prefix - 5);
  }
  return path.left(slash + 1) + name;
}

// The reasons a transfer fails for, in plain words, from the lines the tool and the driver
// write. A line is matched against the rows in order; the first that matches gives the reason.
// Rows of one family (a refused key, a host that stopped answering) give one reason per run;
// "broke off" says nothing more where the host had no room or stopped answering.
enum class TZvReasonFamily { None, Login, Unreachable, Key, DiskFull, Stalled, BrokeOff, HostGone };

// Arg1 to Arg3 name the captures that fill %1 to %3, so a capture may be used out of its order.
// File1 concerns the capture named by Arg1. PlainReason fills as many places as the last argument
// set, so Text must have the same number of them.
struct TZvReasonRow {
  const char* Pattern; // a regular expression over the trimmed line
  TZvReasonFamily Family;
  const char* Text; // the reason (translated); %1, %2 and %3 take the captures named below
  int Arg1, Arg2;   // capture numbers, 0 for none
  bool File1;       // the first capture names a file on the host
  int Arg3 = 0;
};

// Special rows must stay before general ones. "cd: Access failed: 550 No such file (/www)" fits
// the row for a missing folder, the one for a refused folder and the one for a refused file; the
// first of them gives the right words. Patterns without "^" match anywhere in the line, so they
// can also catch lines meant for a later row.
const TZvReasonRow kReasonRows[] = {
    // Login refused (FTP, or SSH keys and passwords).
    {"Login failed|Login incorrect|Permission denied \\((publickey|password|keyboard)", TZvReasonFamily::Login,
     ZvTrNoop("The host refused the login name or the password."), 0, 0, false},
    // The host cannot be reached.
    {"Connection refused|Name or service not known|No route to host|Network is unreachable|Connection timed out|"
     "Temporary failure in name resolution|No address associated with hostname",
     TZvReasonFamily::Unreachable,
     ZvTrNoop("The host could not be reached. Check the host's name and your Internet connection."), 0, 0, false},
    // A host key or certificate that is not the one accepted (the driver's words first, then
    // the tools').
    {"^The key that (.*) shows is not the key accepted for this site", TZvReasonFamily::Key,
     ZvTrNoop("The key that %1 shows is not the key accepted for this site: the connection was refused. If the host "
              "has changed its key, check the new one and accept it."),
     1, 0, false},
    {"^The key that (.*) shows is not known", TZvReasonFamily::Key,
     ZvTrNoop("The key that %1 shows is not known: the connection was refused. Check the host's key and accept it "
              "first."),
     1, 0, false},
    {"Host key verification failed|REMOTE HOST IDENTIFICATION HAS CHANGED", TZvReasonFamily::Key,
     ZvTrNoop("The host's key is not the one accepted for this site: the connection was refused."), 0, 0, false},
    {"Certificate verification|certificate verify failed", TZvReasonFamily::Key,
     ZvTrNoop("The host's certificate was refused: this computer does not trust it, and it is not the one accepted "
              "for this site."),
     0, 0, false},
    // The host went away in the middle of the run, and how far the run came.
    {"^Host gone: \"(.*)\"\\.$", TZvReasonFamily::HostGone, ZvTrNoop("The host %1 stopped accepting connections."), 1,
     0, false},
    {"^Progress: (\\d+) of (\\d+) files were sent; not sent: (.*)\\.$", TZvReasonFamily::None,
     ZvTrNoop("%1 of %2 files were sent; not sent: %3."), 1, 2, false, 3},
    // New files a run cut short left cut on the host and could not remove.
    {"^Left cut on the host: (.*)\\.$", TZvReasonFamily::None,
     ZvTrNoop("These new files may have been cut on the way and could not be removed from the host: %1."), 1, 0, false},
    // A folder the host would not make, or write into.
    {"^Folder: the host refused to create \"(.*)\" \\(it answered \"(.*)\"\\)\\.$", TZvReasonFamily::None,
     ZvTrNoop("The host refused to create the folder %1 (it answered \"%2\")."), 1, 2, false},
    {"^Folder: the host refused to write into \"(.*)\" \\(it answered \"(.*)\"\\)\\.$", TZvReasonFamily::None,
     ZvTrNoop("The host refused to write into the folder %1 (it answered \"%2\")."), 1, 2, false},
    // No room left on the host (a "426" broken-off transfer only where its words say so).
    {"^Host reply: (452|552|426)|No space left on device|Disk quota exceeded|Insufficient storage|"
     "Exceeded storage allocation|Access failed: 552 ",
     TZvReasonFamily::DiskFull,
     ZvTrNoop("The host has no room left for the files: free some space on your web space or ask your host for more."),
     0, 0, false},
    // The host stopped answering.
    {"^Stalled: no progress for \\d+ s while sending \"(.*)\"\\.$", TZvReasonFamily::Stalled,
     ZvTrNoop("The host stopped answering while the file %1 was sent."), 1, 0, true},
    {"^Stalled: no progress for (\\d+) s\\.$", TZvReasonFamily::Stalled,
     ZvTrNoop("The host stopped answering: nothing was sent or received for %1 seconds."), 1, 0, false},
    {"^cd: Fatal error: max-retries exceeded$", TZvReasonFamily::Stalled,
     ZvTrNoop("The host stopped answering while the publishing folder was opened."), 0, 0, false},
    // A file broken off on the way, every time it was tried.
    {"^\\w+: (.*): Fatal error: max-retries exceeded$", TZvReasonFamily::BrokeOff,
     ZvTrNoop("The connection to the host broke off while the file %1 was sent, also when tried again."), 1, 0, true},
    // The publishing folder: missing, or refused.
    {"^cd: Access failed: (?:.*(?:No such file|not found|does not exist|doesn't exist|cannot find|can't find).*) "
     "\\((.*)\\)$",
     TZvReasonFamily::None, ZvTrNoop("The folder %1 was not found on the host."), 1, 0, false},
    {"^cd: Access failed: (.*?) \\((.*)\\)$", TZvReasonFamily::None,
     ZvTrNoop("The host refused to open the folder %1 (it answered \"%2\")."), 2, 1, false},
    // A file the host refused: to store it, or to put it in place.
    {"^Replace: the host refuses to replace \"(.*)\"\\.$", TZvReasonFamily::None,
     ZvTrNoop("The host refuses to replace the file %1: it lets the new copy neither take the former one's name nor "
              "remove the former one first."),
     1, 0, true},
    {"^\\w+: .*Access failed: (.*?) \\((.*)\\)$", TZvReasonFamily::None,
     ZvTrNoop("The host refused the file %1 (it answered \"%2\")."), 2, 1, true},
    // A file that did not arrive whole.
    {"^Check: \"(.*)\" (is not on the host|holds)", TZvReasonFamily::None,
     ZvTrNoop("The file %1 did not reach the host whole."), 1, 0, false},
};

// Known is false for a line that fits no row; Text is then the trimmed line itself.
struct TZvReason {
  QString Text;
  TZvReasonFamily Family = TZvReasonFamily::None;
  bool Known = false;
};

// "put: Access failed: 553 Rejected (./.htzv.a.html.part)" reaches the row for a refused file:
// capture 2, cleaned by HostFileName, becomes "a.html" and capture 1 is the answer, "553
// Rejected".
TZvReason PlainReason(const QString& message) {
  // Compiled once, at the first call, in the order of kReasonRows; the index of a pattern is
  // therefore also the index of its row.
  static const std::vector<QRegularExpression> patterns = [] {
    std::vector<QRegularExpression> out;
    for (const TZvReasonRow& row : kReasonRows) out.emplace_back(QString::fromUtf8(row.Pattern));
    return out;
  }();
  // Patterns anchored with "^" and "$" would miss a line that still has a carriage return or an
  // indent.
  const QString m = message.trimmed();
  for (size_t i = 0; i < patterns.size(); ++i) {
    const QRegularExpressionMatch match = patterns[i].match(m);
    if (!match.hasMatch()) continue;
    const TZvReasonRow& row = kReasonRows[i];
    QString text = ZvTr(row.Text);
    const QString first =
        row.Arg1 ? (row.File1 ? HostFileName(match.captured(row.Arg1)) : match.captured(row.Arg1)) : QString();
    // In one pass: a capture holding "%2" stays as it is.
    if (row.Arg3)
      text = text.arg(first, match.captured(row.Arg2), match.captured(row.Arg3));
    else if (row.Arg2)
      text = text.arg(first, match.captured(row.Arg2));
    else if (row.Arg1)
      text = text.arg(first);
    return {text, row.Family, true};
  }
  return {m, TZvReasonFamily::None, false};
}

} // namespace

// Works in two passes, because a later line can make an earlier one superfluous: first all lines
// are turned into reasons, then those that add nothing are left out. Reasons keep the order of the
// log, each ends with a line break, and a log without usable lines gives an empty text.
QString PublishFailureReasons(const QString& log) {
  QList<TZvReason> found;
  for (const QString& line : log.split(QLatin1Char('\n'))) {
    // Such a line does not tell why the connection was missing, and it would be shown as a reason
    // if no line of the log were known.
    if (line.trimmed().isEmpty() || line.trimmed().endsWith(QLatin1String(": Not connected"))) continue;
    found << PlainReason(line);
  }
  // Lines of no known form are told only when no line is known: they are in the last lines of
  // the transfer, shown below the reasons.
  const bool anyKnown = std::any_of(found.cbegin(), found.cend(), [](const TZvReason& r) { return r.Known; });
  // Looked up over the whole run, since the line about the stall or the full host may come after
  // the files that broke off.
  const bool hostSilentOrFull = std::any_of(found.cbegin(), found.cend(), [](const TZvReason& r) {
    return r.Family == TZvReasonFamily::Stalled || r.Family == TZvReasonFamily::DiskFull ||
           r.Family == TZvReasonFamily::HostGone;
  });
  // A host gone in the middle of the run is no host that could not be reached.
  const bool hostGone = std::any_of(found.cbegin(), found.cend(),
                                    [](const TZvReason& r) { return r.Family == TZvReasonFamily::HostGone; });
  QStringList reasons;
  QSet<int> told;
  for (const TZvReason& r : std::as_const(found)) {
    if (anyKnown && !r.Known) continue;
    // After "Stalled" for a.html, a broken-off b.html is only a consequence and is not told.
    if (r.Family == TZvReasonFamily::BrokeOff && hostSilentOrFull) continue;
    if (hostGone && (r.Family == TZvReasonFamily::Unreachable || r.Family == TZvReasonFamily::Stalled)) continue;
    // Families whose lines share one cause are told once, by their first line. Broken-off files
    // are exempt because each line names another file; rows without a family are exempt as well.
    if (r.Family != TZvReasonFamily::None && r.Family != TZvReasonFamily::BrokeOff) {
      if (told.contains(int(r.Family))) continue;
      told.insert(int(r.Family));
    }
    // Exempt reasons can still repeat word for word, for instance when the same file failed on
    // several tries.
    if (!reasons.contains(r.Text)) reasons << r.Text;
  }
  QString text;
  for (const QString& r : reasons) text += r + kCrLf;
  return text;
}

// The sentence is the same as in the "Left cut on the host" row of kReasonRows, so both use one
// translation; change them together.
QString CutFilesLeftText(const QStringList& files) {
  return ZvTr("These new files may have been cut on the way and could not be removed from the host: %1.")
      .arg(files.join(QStringLiteral(", ")));
}

// The caller supplies any quotation marks around the name, as whose is inserted unchanged.
QString UnreadablePasswordMessage(const QString& whose) {
  return ZvTr("The password of %s could not be read on this computer; type it again in the host settings")
      .replace(QStringLiteral("%s"), whose);
}

// Returns the first problem found: the host's password, then the sending accounts. Empty when the
// passwords needed can be read.
QString PublishPasswordProblem(const TZvSite& site) {
  TDVIniFile& ini = SettingsIni();
  bool unreadable = false;
  // The opened password is discarded; only the flag matters. Settings, fallback and key must be
  // the same as in PublishSessionAddress, or the check would concern another value than the run
  // uses.
  OpenSecret(site.ReadStrSetting(kSiteHost, QStringLiteral("publish_chk_sum"),
                                 ini.ReadString(kWebHost, QStringLiteral("PublishChkSum"), QString())),
             CypherSettings().HostPasswordKey, &unreadable);
  if (unreadable) {
    const QString login = site.ReadStrSetting(kSiteHost, QStringLiteral("login"),
                                              ini.ReadString(kWebHost, QStringLiteral("LOGIN"), QString()))
                              .trimmed();
    // Only the host part is wanted for the message, so "/" serves as a login folder that changes
    // nothing.
    const QString host = PublishTarget(PublishServer(site), QStringLiteral("/")).Host;
    return UnreadablePasswordMessage(QStringLiteral("\"%1\" (%2)").arg(login, host));
  }
  // The sending accounts go into the services' scripts.
  if (site.GetUseIServices() && AppServices().CurrentSite() == &site) {
    // The call takes no site, which is why the condition above limits it to the current one. The
    // message names the first account; others come up at the next check.
    const QStringList accounts = TZvEmailAccount::AccountsWithUnreadableSecrets();
    if (!accounts.isEmpty()) return UnreadablePasswordMessage(QStringLiteral("\"%1\"").arg(accounts.first()));
  }
  return {};
}

// The reasons are drawn from log, the closing lines from logLines. Log lines of unknown form that
// PublishFailureReasons left out can still reach the user through these closing lines.
QString PublishFailureDetails(const QString& log, const QStringList& logLines, int lastLines) {
  QStringList tail;
  // Goes backwards so that blank lines do not use up the limit; prepending restores the order of
  // the log.
  for (qsizetype i = logLines.size() - 1; i >= 0 && tail.size() < lastLines; --i)
    if (!logLines.at(i).trimmed().isEmpty()) tail.prepend(logLines.at(i).trimmed());
  QString text = PublishFailureReasons(log);
  if (!tail.isEmpty()) text += kCrLf + ZvTr("The last lines of the transfer:") + kCrLf + tail.join(kCrLf) + kCrLf;
  return text;
}

// The details come first, then a separator and a longer piece of the log than the message shows.
QString PublishSupportText(const QString& details, const QStringList& logLines) {
  QString text = details + kCrLf + QStringLiteral("--") + kCrLf;
  // Here the window is the last 20 lines with blank ones counted, so fewer than 20 may be written.
  // The lower bound of 0 covers a shorter log. Lines keep their indent.
  for (qsizetype i = std::max<qsizetype>(0, logLines.size() - 20); i < logLines.size(); ++i)
    if (!logLines.at(i).trimmed().isEmpty()) text += logLines.at(i) + kCrLf;
  return text;
}

// Returns the name without its extension. folder must end with a separator, as the parts are
// simply joined. If not both copies are to be kept, the plain name is returned even when that file
// exists.
QString AfterPublishBackupName(const QString& folder, const QString& name, bool keepBoth) {
  const QString ext = QStringLiteral(".zva");
  if (!keepBoth || !QFileInfo::exists(folder + name + ext)) return name;
  // Takes the first free number: with "site.zva" and "site(1).zva" present the result is
  // "site(2)". The name is not reserved, so the file should be written soon after.
  for (int n = 1;; ++n) {
    const QString numbered = name + u'(' + QString::number(n) + u')';
    if (!QFileInfo::exists(folder + numbered + ext)) return numbered;
  }
}
