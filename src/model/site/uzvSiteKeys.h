// The site's RSA key pair and the captcha test of the server-side script generation.
//
// The pair is made on this machine with OpenSSL, one per site, and kept in the site's data
// folder: "private_key.pem" (PKCS#8, readable by the owner only) and "public_key.pem"
// (SubjectPublicKeyInfo). The shop and service script generator reads both.
#pragma once

#include <QtCore/QString>

class TZvSite;

class TZvSiteKeys {
public:
  // Makes a new 4096-bit pair unless both files exist and RegenerateIfExists is false.
  // Empty on success or when nothing was to be done, else an error text for the user; on
  // failure the files stay as they were.
  QString GenerateKeys(bool RegenerateIfExists);
  // The content of "public_key.pem" / "private_key.pem". A site without the file gets its own
  // pair made first when UseDefault is set; otherwise (or when that fails) empty.
  QString GetPublicKey(bool UseDefault);
  QString GetPrivateKey(bool UseDefault);
  // True when the site's captcha is on and at least one topic uses it.
  bool IsCaptchaUsed() const;

  // The site's secret for its server scripts: 64 lower-case hexadecimal digits (256 random
  // bits) kept in "service_key.txt" of the data folder, readable by the owner only, made on
  // first use. Server scripts get it to check the codes that pages and forms carry; it is
  // never written into a page. Empty (and logged) when it cannot be read nor made.
  QString GetServiceKey();
  // Lower-case hexadecimal HMAC-SHA256 of the text's UTF-8 bytes under the service key (the
  // key's hexadecimal text as key bytes, as PHP's hash_hmac gets it); empty without a key.
  QString ServiceKeyHmac(const QString& text);

  static QString PublicKeyFileName() { return QStringLiteral("public_key.pem"); }
  static QString ServiceKeyFileName() { return QStringLiteral("service_key.txt"); }
  static QString PrivateKeyFileName() { return QStringLiteral("private_key.pem"); }

private:
  QString ReadKeyFile(const QString& fileName, bool useDefault);
  TZvSite& Site();
  const TZvSite& Site() const;
};
