/*
 * Reads the key a host shows by running ssh-keyscan or openssl, turns it into pin text with a
 * fingerprint for the user, and parses and stores such pins. ProbeHostFingerprint splits and
 * checks the host text, then hands the name and port to ProbeSsh or ProbeTls, which both start
 * their program through RunProbe. SSH output passes line by line through ParseHostKeyPin, so a
 * probed pin holds just the lines that the same parser accepts later. Probing does not touch the
 * site: the caller passes the pin to SetSiteHostKey.
 */
#include "uzvHostKey.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

#include "uzvAppServices.h"
#include "uzvSite.h"

namespace {

const QString kArea = QStringLiteral("site.host");
const QString kKey = QStringLiteral("host_key");
// Written by ProbeTls and compared by ParseHostKeyPin; pins already stored in sites carry this
// word, so a changed value would make them unknown lines.
const QString kCertType = QStringLiteral("x509-sha1");
// Covers the whole run of a probe program, so it must stay above the 5 s that ProbeSsh gives
// ssh-keyscan for a connection.
constexpr int kProbeWaitMs = 20000;

// Admits lists ("a,b") and "[host]:port", but neither "@" nor "|", so marker lines and hashed host
// names do not pass.
const QRegularExpression& HostPattern() {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9.\\-_:\\[\\],]+$"));
  return re;
}
const QRegularExpression& SshKeyType() {
  static const QRegularExpression re(QStringLiteral("^(ssh-|ecdsa-|sk-)[A-Za-z0-9@.\\-]+$"));
  return re;
}
const QRegularExpression& Base64Key() {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9+/]+={0,2}$"));
  return re;
}
// Nineteen pairs with a colon plus a last one are the 20 bytes of a SHA-1 digest; lower-case
// digits do not match.
const QRegularExpression& CertFingerprint() {
  static const QRegularExpression re(QStringLiteral("^([0-9A-F]{2}:){19}[0-9A-F]{2}$"));
  return re;
}

// Upper-case hexadecimal pairs separated by ":".
QString HexPairs(const QByteArray& digest) { return QString::fromLatin1(digest.toHex(':').toUpper()); }

// What a probe program did.
struct TProbeRun {
  QByteArray out, err; // standard output and error output
  int exitCode = -1;   // -1 when it did not end by itself
};

// Runs a probe program with a closed input; error set when it did not start or end in time.
TProbeRun RunProbe(const QString& program, const QStringList& args, QString& error, TZvHostProbeFault& fault) {
  TProbeRun run;
  QProcess p;
  // openssl s_client reads its input until the end; with the null device it meets the end at once
  // and closes the connection instead of waiting for typing.
  p.setStandardInputFile(QProcess::nullDevice());
  p.start(program, args);
  if (!p.waitForStarted(10000)) {
    error = QStringLiteral("\"%1\" could not be started: %2").arg(program, p.errorString());
    fault = TZvHostProbeFault::Other;
    return run;
  }
  if (!p.waitForFinished(kProbeWaitMs)) {
    // The killed process is waited for, so that it has ended before the QProcess object is
    // destroyed. What it had printed is dropped: the caller sees empty output and an exit code of
    // -1.
    p.kill();
    p.waitForFinished(5000);
    error = QStringLiteral("The host did not answer in time.");
    fault = TZvHostProbeFault::NoAnswer;
    return run;
  }
  run.out = p.readAllStandardOutput();
  run.err = p.readAllStandardError();
  if (p.exitStatus() == QProcess::NormalExit) run.exitCode = p.exitCode();
  return run;
}

// "name" and "port" of "name", "name:port" or "[name]:port"; port 0 when not given.
void SplitHost(const QString& host, QString& name, int& port) {
  // "[::1]:2222" gives "::1" and 2222, "example.com:2222" gives "example.com" and 2222. A port
  // that is no number becomes 0, the same as none given.
  QString h = host.trimmed();
  port = 0;
  if (h.startsWith(QLatin1Char('['))) {
    const qsizetype close = h.indexOf(QLatin1Char(']'));
    name = h.mid(1, close - 1);
    if (close >= 0 && h.mid(close + 1).startsWith(QLatin1Char(':'))) port = h.mid(close + 2).toInt();
    return;
  }
  const qsizetype colon = h.lastIndexOf(QLatin1Char(':'));
  // Exactly one colon separates a port; with two or more the text is an IPv6 address without
  // brackets, such as "fe80::1", and is the name as a whole.
  if (colon >= 0 && h.indexOf(QLatin1Char(':')) == colon) {
    name = h.left(colon);
    port = h.mid(colon + 1).toInt();
  } else {
    name = h;
  }
}

// Why ssh-keyscan read no key, from its error output and exit code: a name that does not
// resolve ("getaddrinfo <name>: <reason>"), a server that answered (its "# host:port SSH-..."
// greeting, or what broke the exchange), or nothing at all (a port refused or silent, which
// it does not tell apart).
void SshProbeFault(const QString& name, int port, const TProbeRun& run, TZvHostFingerprint& r) {
  const QStringList lines = QString::fromUtf8(run.err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QStringList said;
  bool greeted = false;
  for (const QString& raw : lines) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || said.contains(line)) continue;
    // A name that does not resolve decides the matter at once, whatever other lines were printed.
    // From "getaddrinfo nohost: Name or service not known" the part after the first ": " is the
    // reason shown.
    if (line.startsWith(QLatin1String("getaddrinfo "))) {
      r.Fault = TZvHostProbeFault::NameNotFound;
      r.Error = QStringLiteral("The host name %1 was not found (%2).").arg(name, line.section(QStringLiteral(": "), 1));
      return;
    }
    if (line.startsWith(QLatin1Char('#'))) {
      greeted = true;
      continue;
    }
    said << line;
  }
  const QString where = QStringLiteral("%1 port %2").arg(name).arg(port > 0 ? port : 22);
  // A greeting or another message counts as an answer of the server; NoAnswer is left for a run
  // that printed nothing usable. Of the messages, the first one is shown.
  if (greeted || !said.isEmpty()) {
    r.Fault = TZvHostProbeFault::NoKey;
    r.Error = greeted ? QStringLiteral("The server at %1 answered but showed no SSH key.").arg(where)
                      : QStringLiteral("The server at %1 answered but showed no SSH key: %2").arg(where, said.first());
    return;
  }
  r.Fault = TZvHostProbeFault::NoAnswer;
  r.Error = QStringLiteral("No server answered at %1: the port is closed or silent (ssh-keyscan exit code %2).")
                .arg(where)
                .arg(run.exitCode);
}

TZvHostFingerprint ProbeSsh(const QString& name, int port) {
  TZvHostFingerprint r;
  QStringList args = {QStringLiteral("-T"), QStringLiteral("5")};
  if (port > 0) args << QStringLiteral("-p") << QString::number(port);
  // "--" ends the options, so the name is taken as a host whatever it looks like.
  args << QStringLiteral("--") << name;
  const TProbeRun run = RunProbe(QStringLiteral("ssh-keyscan"), args, r.Error, r.Fault);
  QStringList pin, shown;
  for (const QByteArray& raw : run.out.split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    // One line goes in, so at most one key comes out. Acceptance also proves that the line has
    // three parts, on which parts.at(1) and parts.at(2) below rely.
    const TZvPinnedKeys keys = ParseHostKeyPin(line);
    if (keys.KnownHosts.isEmpty()) continue;
    pin << keys.KnownHosts.first();
    const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QByteArray blob = QByteArray::fromBase64(parts.at(2).toLatin1());
    // The 32 bytes of the digest make 44 base64 characters, the last one a "=". Without it the 43
    // characters compare directly with what the OpenSSH tools show.
    QString fp = QString::fromLatin1(QCryptographicHash::hash(blob, QCryptographicHash::Sha256).toBase64());
    while (fp.endsWith(QLatin1Char('='))) fp.chop(1);
    shown << parts.at(1) + QStringLiteral(" SHA256:") + fp;
  }
  r.Pin = pin.join(QLatin1Char('\n'));
  r.Fingerprint = shown.join(QLatin1Char('\n'));
  // The output is examined for a reason only when the program ran to its end; an error from
  // RunProbe (not started, timed out) stays as it is.
  if (r.Pin.isEmpty() && r.Error.isEmpty()) SshProbeFault(name, port, run, r);
  return r;
}

TZvHostFingerprint ProbeTls(const QString& name, int port) {
  TZvHostFingerprint r;
  // An IPv6 name gets its brackets back, since SplitHost removed them and openssl needs them to
  // tell the port apart. "example.com" without a port becomes "example.com:21".
  const QString target = (name.contains(QLatin1Char(':')) ? QLatin1Char('[') + name + QLatin1Char(']') : name) +
                         QLatin1Char(':') + QString::number(port > 0 ? port : 21);
  const QByteArray out = RunProbe(QStringLiteral("openssl"),
                                  {QStringLiteral("s_client"), QStringLiteral("-starttls"), QStringLiteral("ftp"),
                                   QStringLiteral("-connect"), target, QStringLiteral("-servername"), name},
                                  r.Error, r.Fault)
                             .out;
  const QByteArray begin = "-----BEGIN CERTIFICATE-----", end = "-----END CERTIFICATE-----";
  // The first certificate block in the output is used. The exit code is not looked at: a
  // certificate that was printed counts, however the program ended.
  const qsizetype from = out.indexOf(begin);
  const qsizetype to = from < 0 ? -1 : out.indexOf(end, from);
  if (to < 0) {
    if (r.Error.isEmpty()) {
      r.Error = QStringLiteral("The host showed no TLS certificate.");
      r.Fault = TZvHostProbeFault::NoKey;
    }
    return r;
  }
  // The line breaks inside the block become spaces, which the base64 decoder skips; the result is
  // the certificate in binary form, over which both fingerprints are computed.
  const QByteArray der = QByteArray::fromBase64(out.mid(from + begin.size(), to - from - begin.size()).simplified());
  if (der.isEmpty()) {
    r.Error = QStringLiteral("The host showed no TLS certificate.");
    r.Fault = TZvHostProbeFault::NoKey;
    return r;
  }
  // The pin takes the SHA-1 digest, the form the transfer tool compares, while the user is shown
  // SHA-256. The host part carries the port even when none was given.
  r.Pin = target + QLatin1Char(' ') + kCertType + QLatin1Char(' ') +
          HexPairs(QCryptographicHash::hash(der, QCryptographicHash::Sha1));
  r.Fingerprint = QStringLiteral("SHA256 ") + HexPairs(QCryptographicHash::hash(der, QCryptographicHash::Sha256));
  r.Error.clear();
  r.Fault = TZvHostProbeFault::None;
  return r;
}

} // namespace

// Sorts the lines by their key type and keeps their order and duplicates. The host part is checked
// for its form but not compared with the site's host. Unusable lines are logged and skipped, so
// the rest of the pin still counts.
TZvPinnedKeys ParseHostKeyPin(const QString& pin) {
  TZvPinnedKeys keys;
  for (const QString& raw : pin.split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Only the plain forms: no markers ("@cert-authority", "@revoked"), no options.
    if (parts.size() != 3 || !HostPattern().match(parts.at(0)).hasMatch()) {
      AppServices().Log(QStringLiteral("A pinned host key line of an unknown form is ignored."));
      continue;
    }
    // An x509-sha1 line with a malformed fingerprint falls through to the SSH test, fails there
    // too because of its type, and is logged.
    if (parts.at(1) == kCertType && CertFingerprint().match(parts.at(2)).hasMatch())
      keys.CertFingerprints << parts.at(2);
    else if (SshKeyType().match(parts.at(1)).hasMatch() && Base64Key().match(parts.at(2)).hasMatch())
      keys.KnownHosts << parts.join(QLatin1Char(' '));
    else
      AppServices().Log(QStringLiteral("A pinned host key line of an unknown form is ignored."));
  }
  return keys;
}

TZvHostFingerprint ProbeHostFingerprint(const QString& protocol, const QString& host) {
  QString name;
  int port = 0;
  SplitHost(host, name, port);
  // The name the transfers use (TransferAddress): the same host without the root's dot.
  if (name.size() > 1 && name.endsWith(QLatin1Char('.')) && !name.endsWith(QLatin1String(".."))) name.chop(1);
  TZvHostFingerprint r;
  // The name becomes an argument of a command-line program, where a leading "-" would mean an
  // option; the pattern alone would let it pass.
  if (name.isEmpty() || name.startsWith(QLatin1Char('-')) || !HostPattern().match(name).hasMatch()) {
    r.Error = QStringLiteral("The host name is not valid.");
    r.Fault = TZvHostProbeFault::Other;
    return r;
  }
  if (protocol == QLatin1String("ssh")) return ProbeSsh(name, port);
  if (protocol == QLatin1String("tls")) return ProbeTls(name, port);
  r.Error = QStringLiteral("Plain FTP has no host key.");
  r.Fault = TZvHostProbeFault::Other;
  return r;
}

// Returns the stored text unfiltered; ParseHostKeyPin picks the usable keys.
QString GetSiteHostKey(const TZvSite& site) { return site.ReadStrSetting(kArea, kKey, QString()); }

// The new text replaces the former pin as a whole, so keys that should stay trusted must be in it.
void SetSiteHostKey(TZvSite& site, const QString& pin) {
  site.StoreStrSetting(kArea, kKey, pin, TZvSetterKind::Marks);
}
