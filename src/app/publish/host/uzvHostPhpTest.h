// The PHP capability test of the hosting wizard without its window: the PHP version rule,
// the verification code, the test address and its configuration command, the sender of the
// test mail, the filling of the test script and the reading of its answer.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The title the test script's page starts with; an answer without it did not come from the
// script.
QString PhpTestPageTitleMarker();

// What the test puts on the host, relative to the publishing folder, as lftp arguments: the
// script, the mail library, the PHP information the script writes, and the temporary copies
// the two uploads travel under.
QStringList PhpTestHostFiles();

// What the test script's last call ("done") says it had to leave on the host (its answer
// "ZV-CLEAN left: a, b"); empty when it left nothing or did not answer so.
QStringList PhpTestFilesLeft(const QString& answer);
// The warning that names what the PHP test had to leave on the host, and what to do.
QString PhpTestLeftWarning(const QStringList& left);

// True for an empty version and for PHP 5.4 or newer (major number, then the first digit
// after the first ".").
bool IsPHPVersionSufficient(const QString& version);

// Whether a version found suits the sending account: a version ("?" is none) that is
// sufficient, and for an account with the OAuth2 mark PHP 8 or newer (atLeast8 as the site's
// stored version says).
bool PhpVersionSuitsAccount(const QString& version, const QString& accountArray, bool atLeast8);

// The verification code of a number from 0 to 9999: four decimal digits.
QString MailCheckCodeText(int code);

// "config:php+", "config:phpmail-" and the like inside a test address (already lower-cased):
// true with the capability name and whether it is supported.
bool ParsePhpConfigCommand(const QString& address, QString& capability, bool& supported);

// The e-mail address rule of the test address (case-sensitive).
bool IsValidTestAddress(const QString& address);

// The site address as the test cleans it: trimmed, then its first "http://", its first
// "https://" removed, its first "//" turned into "/" and its first ".." into ".", each
// without regard to case.
QString CleanTestSiteAddress(const QString& address);

// An ISP personal-page service: the text that recognises a site address on it and the
// domain its mails are sent from. The list is the settings' [Hosts] PersonalPages1..2 and
// PersonalPagesMail1..2, with the two French services as defaults.
struct TZvPersonalPages {
  QString AddressText;
  QString MailDomain;
};
QList<TZvPersonalPages> PersonalPageServices();
// The mail domain of the service the address lies on, empty when none.
QString PersonalPagesMailDomain(const QString& siteAddress);
// The FTP host name of the provider "Free" ([Hosts] FreeFtpHost).
QString FreeFtpHostName();

// The sender domain the host's mail() function can use for a site address: the host part
// (before the first "/", without its port); when it has more than two dotted parts only its
// last two remain. Empty for an address by number (127.0.0.1:8088, [::1]) and for a name of
// one part (localhost): such a site has no mail domain.
QString PhpMailSenderDomain(const QString& cleanedSiteAddress);

// The OAuth2 mark of an account array.
QString OAuth2AccountMark();
// The account array of the PHP mail() choice: the test address as user name, escaped.
QString PhpMailAccountArray(const QString& testAddress);

// The values the test script template receives; texts are the translated ones.
struct TZvPhpCheckValues {
  QString AccountArray; // a PHP array text, built from escaped literals
  QString MailTo;
  QString VerificationCode;
  QString Token;
};
// The template with its placeholders replaced once each, in one pass over the template; every
// value enters through the PHP literal escaper (the template holds each placeholder inside a
// double-quoted literal), the account array and the authentication flag replace their
// placeholder with its quotes.
QString FillPhpCheckScript(const QString& templ, const TZvPhpCheckValues& values);

// The version the answer reports ("PHP version " up to the next "<"), "?" when none.
QString PhpVersionOfAnswer(const QString& answer);

// The answer after PHP's own error report: "fatal error" turns the answer into "MAILFAILED "
// + the visible text from there; logLine receives the text to log for a fatal error or a
// warning. True when either was found.
bool ReadScriptErrors(QString& answer, QString& logLine);

// The mail failure between "MAILFAILED" and the translated confirmation text, as visible text.
QString MailFailureOfAnswer(const QString& answer, const QString& mailConfirmText);
// The warning about a failed test email: what it means for the user, then the reason the
// host's mail library gave (HTML, as received) in italics.
QString MailFailureWarning(const QString& reasonHtml);
