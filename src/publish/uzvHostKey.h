// The host keys a site trusts: the SSH host key of an SFTP host or the certificate of an
// FTPS host, read from the host, shown to the user once and then kept in the site ("pinned").
// Every transfer run of the site trusts the pinned key; a host that shows another key is
// refused.
//
// A pin is text, one key a line:
//   SSH:   a known-hosts line, "<host> <key type> <base64 key>" ("[host]:port" for a port
//          other than 22), as ssh-keyscan prints it;
//   FTPS:  "<host[:port]> x509-sha1 <fingerprint>", the certificate's SHA-1 fingerprint in
//          upper-case hexadecimal pairs separated by ":" (the form lftp matches).
// Lines of another form are ignored.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class TZvSite;

// The usable keys of a pin.
struct TZvPinnedKeys {
  QStringList KnownHosts;       // SSH known-hosts lines
  QStringList CertFingerprints; // certificate fingerprints
  bool IsEmpty() const { return KnownHosts.isEmpty() && CertFingerprints.isEmpty(); }
};
TZvPinnedKeys ParseHostKeyPin(const QString& pin);

// Why no key was read.
enum class TZvHostProbeFault {
  None,
  NameNotFound, // the host name does not resolve
  NoAnswer,     // nothing answered on the port: refused, or silent until the time-out
  NoKey,        // a server answered but showed no key of the protocol
  Other,        // the probe could not run, or another fault
};

// What a host shows.
struct TZvHostFingerprint {
  QString Pin;         // the key as a pin (above); empty when none was read
  QString Fingerprint; // for the user: "SHA256:<base64>" per SSH key, or the certificate's
                       // SHA-256 fingerprint; one a line
  QString Error;       // why no key was read, with what the probe said
  TZvHostProbeFault Fault = TZvHostProbeFault::None;
};

// Reads the key of the host ("host" or "host:port", a name without the root's trailing dot,
// as every check of the host uses it): for the protocol "ssh" the SSH host keys
// (ssh-keyscan), for "tls" the certificate of FTP over explicit TLS (openssl s_client
// -starttls ftp). Other protocols have no key. Bounded by a time-out of some seconds.
TZvHostFingerprint ProbeHostFingerprint(const QString& protocol, const QString& host);

// The site's pinned keys (empty when none was accepted yet) and their change.
QString GetSiteHostKey(const TZvSite& site);
void SetSiteHostKey(TZvSite& site, const QString& pin);
