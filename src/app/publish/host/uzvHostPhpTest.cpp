/*
 * Prepares the input of the PHP test and interprets its output: it cleans and checks what the user
 * typed, fills the script template and searches the page the script sends back.
 * CleanTestSiteAddress has to come before PhpMailSenderDomain, which takes everything up to the
 * first "/" as the host. ReadScriptErrors has to come before MailFailureOfAnswer, because it
 * writes the MAILFAILED mark the latter looks for when PHP itself stopped. Nothing is remembered
 * between calls except compiled patterns; provider data is read from the settings at each call.
 */
#include "uzvHostPhpTest.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvTransferRun.h"
#include "uzvTransferScript.h"

namespace {

const QString kHosts = QStringLiteral("Hosts");

// Removes the first occurrence of what, without regard to case.
void RemoveFirstNoCase(QString& text, const QString& what, const QString& by = QString()) {
  const qsizetype p = text.indexOf(what, 0, Qt::CaseInsensitive);
  if (p >= 0) text.replace(p, what.size(), by);
}

} // namespace

QStringList PhpTestHostFiles() {
  QStringList files;
  // An interrupted upload can leave the temporary copy instead of the final file, so both names
  // are listed for each upload.
  for (const QString& name : {QStringLiteral("php-check.php"), QStringLiteral("sendmail.lib")})
    files << LftpQuote(name) << LftpQuote(ZvTransferTempName(name));
  // The script writes this file on the host itself, so it has no temporary upload name.
  files << LftpQuote(QStringLiteral("_iserv/phpinfo.log"));
  return files;
}

QStringList PhpTestFilesLeft(const QString& answer) {
  // The capture ends at a line end or at "<", so markup after the list is not taken for a file
  // name: "ZV-CLEAN left: a, b<br>" gives "a" and "b".
  static const QRegularExpression left(QStringLiteral("ZV-CLEAN left: ([^\\r\\n<]*)"));
  const QRegularExpressionMatch m = left.match(answer);
  if (!m.hasMatch()) return {};
  QStringList files;
  for (const QString& f : m.captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts)) files << f.trimmed();
  return files;
}

QString PhpTestLeftWarning(const QStringList& left) {
  return ZvTr(
             "The PHP test could not remove everything it wrote on your host: %s. Anyone can read it there: "
             "please remove it with your host's file manager, or ask your host to.")
      .replace(QStringLiteral("%s"), left.join(QStringLiteral(", ")));
}

QString PhpTestPageTitleMarker() {
  return QStringLiteral("<html><head><title>Dovran Software - PHP support test page");
}

bool IsPHPVersionSufficient(const QString& version) {
  // An unknown version passes as sufficient when it is empty, but the "?" of PhpVersionOfAnswer
  // fails below because it is not a number.
  if (version.isEmpty()) return true;
  const qsizetype dot = version.indexOf(QLatin1Char('.'));
  const QString major = dot < 0 ? version : version.left(dot);
  const QString after = dot < 0 ? QString() : version.mid(dot + 1);
  // One digit of the minor number is enough for the rule: "5.4.16" gives 5 and 4 and passes, "5.3"
  // fails, and "7" takes the minor 0 and passes on its major number alone.
  const QChar minorDigit = after.isEmpty() ? QLatin1Char('0') : after.at(0);
  bool ok = false;
  const int majorNumber = major.trimmed().toInt(&ok);
  if (!ok) return false;
  const int minor = minorDigit.isDigit() ? minorDigit.digitValue() : 0;
  return majorNumber > 5 || (majorNumber == 5 && minor >= 4);
}

bool PhpVersionSuitsAccount(const QString& version, const QString& accountArray, bool atLeast8) {
  if (version == QLatin1String("?") || !IsPHPVersionSufficient(version)) return false;
  // The mark is searched literally, so an account array must write the pair exactly as
  // OAuth2AccountMark does, without blanks around "=>", for the PHP 8 rule to apply.
  return atLeast8 || !accountArray.contains(OAuth2AccountMark());
}

// Zeros are added on the left up to a width of four: 42 becomes "0042".
QString MailCheckCodeText(int code) { return QStringLiteral("%1").arg(code, 4, 10, QLatin1Char('0')); }

bool ParsePhpConfigCommand(const QString& address, QString& capability, bool& supported) {
  // "php" is tried first, but the sign that must follow makes the match go on to "phpmail":
  // "config:phpmail-" gives "phpmail" and false. Without a match neither output is touched.
  static const QRegularExpression command(QStringLiteral("(config:)(php|phpmail)([\\+\\-])"));
  const QRegularExpressionMatch m = command.match(address);
  if (!m.hasMatch()) return false;
  capability = m.captured(2);
  supported = m.captured(3) == QLatin1String("+");
  return true;
}

bool IsValidTestAddress(const QString& address) {
  // The last part must be 2 to 20 letters, so a one-part name or a numeric address after the "@"
  // is refused. Capitals are refused too, so the caller has to lower-case the text first if they
  // should be accepted.
  static const QRegularExpression rule(
      QStringLiteral("^([_a-z0-9-]+)(\\.[_a-z0-9-]+)*@([a-z0-9-]+)(\\.[a-z0-9-]+)*(\\.[a-z]{2,20})$"));
  return rule.match(address).hasMatch();
}

QString CleanTestSiteAddress(const QString& address) {
  QString s = address.trimmed();
  RemoveFirstNoCase(s, QStringLiteral("http://"));
  RemoveFirstNoCase(s, QStringLiteral("https://"));
  RemoveFirstNoCase(s, QStringLiteral("//"), QStringLiteral("/"));
  RemoveFirstNoCase(s, QStringLiteral(".."), QStringLiteral("."));
  return s;
}

QList<TZvPersonalPages> PersonalPageServices() {
  const TDVIniFile& ini = SettingsIni();
  QList<TZvPersonalPages> list;
  const QStringList defaults[2] = {{QStringLiteral(".free.fr"), QStringLiteral("free.fr")},
                                   {QStringLiteral(".pagesperso-orange.fr"), QStringLiteral("orange.fr")}};
  // The settings keys count from 1, the defaults from 0.
  for (int i = 0; i < 2; ++i) {
    TZvPersonalPages p;
    p.AddressText = ini.ReadString(kHosts, QStringLiteral("PersonalPages%1").arg(i + 1), defaults[i].at(0)).trimmed();
    p.MailDomain = ini.ReadString(kHosts, QStringLiteral("PersonalPagesMail%1").arg(i + 1), defaults[i].at(1)).trimmed();
    // A pair with a blank half is dropped. An empty AddressText would be contained in every site
    // address and make PersonalPagesMailDomain match them all.
    if (!p.AddressText.isEmpty() && !p.MailDomain.isEmpty()) list << p;
  }
  return list;
}

QString PersonalPagesMailDomain(const QString& siteAddress) {
  for (const TZvPersonalPages& p : PersonalPageServices())
    if (siteAddress.contains(p.AddressText, Qt::CaseInsensitive)) return p.MailDomain;
  return QString();
}

QString FreeFtpHostName() {
  return SettingsIni().ReadString(kHosts, QStringLiteral("FreeFtpHost"), QStringLiteral("ftpperso.free.fr")).trimmed();
}

QString PhpMailSenderDomain(const QString& cleanedSiteAddress) {
  QString host = cleanedSiteAddress.section(QLatin1Char('/'), 0, 0);
  // An address by number, with or without its port, or a name of one part has no mail
  // domain to propose.
  if (host.startsWith(QLatin1Char('['))) return QString();
  // The bracket test stands before this cut because an IPv6 address has colons of its own: "[::1]"
  // would shrink to "[".
  host = host.section(QLatin1Char(':'), 0, 0);
  static const QRegularExpression number(QStringLiteral("^[0-9.]+$"));
  if (!host.contains(QLatin1Char('.')) || number.match(host).hasMatch()) return QString();
  const qsizetype lastDot = host.lastIndexOf(QLatin1Char('.'));
  if (lastDot >= 0 && host.left(lastDot).contains(QLatin1Char('.'))) {
    const qsizetype secondLast = host.lastIndexOf(QLatin1Char('.'), lastDot - 1);
    host = host.mid(secondLast + 1);
  }
  return host;
}

QString OAuth2AccountMark() { return QStringLiteral("\"authtype\"=>\"XOAUTH2\""); }

QString PhpMailAccountArray(const QString& testAddress) {
  // The array has a user name but no authtype pair, so PhpVersionSuitsAccount does not ask for PHP
  // 8 with it.
  return QStringLiteral("[\"username\"=>\"") + EscapePHPString(testAddress, u'"') + QStringLiteral("\"]");
}

QString FillPhpCheckScript(const QString& templ, const TZvPhpCheckValues& v) {
  const auto literal = [](const QString& text) {
    return EscapePHPString(text, u'"');
  };
  // The first ". " becomes a line break of the PHP literal; the rest is escaped.
  QString passed = ZvTr(
      "Your host space runs php and should successfully support the i-Services feature of Zarvo. Here is the test "
      "VERIFICATION CODE : ");
  // A control character keeps the place of the line break during escaping. If \r\n were written
  // before, its backslashes would go through the escaper as well and PHP could show them as text.
  const QChar breakMark(0x0001);
  const qsizetype sentence = passed.indexOf(QLatin1String(". "));
  if (sentence >= 0) passed.replace(sentence, 2, breakMark);
  // Whatever blanks a translation ends with, exactly one remains at the end of the text.
  passed = literal(passed.trimmed() + QLatin1Char(' '));
  passed.replace(breakMark, QStringLiteral("\\r\\n"));

  // Each placeholder is replaced once, at its first place in the template, in one pass: a
  // value that happens to hold another placeholder's name is left as it is. The account array
  // and the authentication flag replace their placeholder together with its quotes.
  struct Slot {
    QString Key, Value;
    bool WithQuotes;
  };
  const QList<Slot> slots = {
      {QStringLiteral("%MAIL_ACCOUNT%"), v.AccountArray, true},
      {QStringLiteral("%MAIL_TO%"), literal(v.MailTo), false},
      {QStringLiteral("%PHP_NOT_SUPPORTED%"), literal(ZvTr("PHP does not appear to be supported by your host space.")),
       false},
      {QStringLiteral("%VERIFCODE%"), literal(v.VerificationCode), false},
      {QStringLiteral("%TOKEN%"), literal(v.Token), false},
      {QStringLiteral("%SUCCESS%"), literal(ZvTr("Congratulations")), false},
      {QStringLiteral("%PHP_SUPPORTED%"), literal(ZvTr("PHP is supported on your host space.")), false},
      {QStringLiteral("%MAIL_SENT%"),
       literal(ZvTr("An email confirming this has been sent to %s. If you receive this email the php mail function is "
                    "also running correctly.")),
       false},
      {QStringLiteral("%TEST_PASSED%"), passed, false},
      {QStringLiteral("%MAIL_CONFIRM%"),
       literal(ZvTr("If you do not receive this email please contact your host provider for further information.")),
       false},
      {QStringLiteral("%CAN_USE_AUTH%"), QStringLiteral("true"), true},
  };
  // Positions refer to the untouched template and stay valid because nothing is replaced until all
  // hits are collected.
  struct Hit {
    qsizetype Pos, Len;
    QString Value;
  };
  QList<Hit> hits;
  for (const Slot& slot : slots) {
    qsizetype p = -1, len = 0;
    if (slot.WithQuotes) {
      p = templ.indexOf(u'"' + slot.Key + u'"');
      len = slot.Key.size() + 2;
    }
    // Reached by the plain slots and by a quoted slot whose quotes are not in the template; both
    // then look for the bare name. A placeholder found in neither form is skipped silently.
    if (p < 0) {
      p = templ.indexOf(slot.Key);
      len = slot.Key.size();
    }
    if (p >= 0) hits.append({p, len, slot.Value});
  }
  // The slots are not listed in template order, and the copying below only moves forward.
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    return a.Pos < b.Pos;
  });
  QString out;
  qsizetype at = 0;
  // at is the end of the last part consumed. With "a%TOKEN%b" and the value "7", the round adds
  // "a" and "7" and sets at to 8; the return adds "b".
  for (const Hit& h : hits) {
    if (h.Pos < at) continue; // overlapping placeholders cannot occur in a sound template
    out += templ.mid(at, h.Pos - at) + h.Value;
    at = h.Pos + h.Len;
  }
  return out + templ.mid(at);
}

QString PhpVersionOfAnswer(const QString& answer) {
  const QString marker = QStringLiteral("PHP version ");
  // "?" rather than an empty string, since IsPHPVersionSufficient would accept an empty one.
  if (!answer.contains(marker)) return QStringLiteral("?");
  return TextBetween(answer, marker, QStringLiteral("<"));
}

bool ReadScriptErrors(QString& answer, QString& logLine) {
  const QString lower = answer.toLower();
  // A fatal error is looked for first and wins even when a warning stands earlier in the page.
  qsizetype p = lower.indexOf(QLatin1String("fatal error"));
  if (p >= 0) {
    QString text = StripHtmlTags(answer.mid(p), false);
    text.chop(1);
    // The new answer begins with the mark MailFailureOfAnswer cuts at, so a stopped script is
    // reported like a failed mail. All text before the error is lost, so PhpVersionOfAnswer has to
    // be asked beforehand.
    answer = QStringLiteral("MAILFAILED ") + text;
    logLine = answer;
    return true;
  }
  // A warning is only logged; the answer stays as it came, because the script may still have
  // finished its work.
  p = lower.indexOf(QLatin1String("warning"));
  if (p >= 0) {
    logLine = StripHtmlTags(answer.mid(p), false);
    logLine.chop(1);
    return true;
  }
  return false;
}

QString MailFailureOfAnswer(const QString& answer, const QString& mailConfirmText) {
  // mailConfirmText has to be the same translation FillPhpCheckScript put in for %MAIL_CONFIRM%,
  // as it marks where the reason ends.
  return HtmlToText(TextBetween(answer, QStringLiteral("MAILFAILED"), mailConfirmText)).trimmed();
}

QString MailFailureWarning(const QString& reasonHtml) {
  // PHPMailer's words when PHP's mail() function cannot send at all.
  const bool noMailFunction = reasonHtml.contains(QLatin1String("Could not instantiate mail function"));
  const QString meaning =
      noMailFunction ? ZvTr(
                           "The PHP mail() function of your host space could not send the test email: your host does "
                           "not seem to allow sending emails this way. Choose an email account to send the emails "
                           "of your website, or ask your hosting customer service.")
                     : ZvTr("Your host space could not send the test email.");
  return meaning + QStringLiteral("<br><br>") + ZvTr("The host's answer:") + QStringLiteral(" <i>") + reasonHtml +
         QStringLiteral("</i>");
}
