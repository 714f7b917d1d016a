// The site's RSA key pair and the captcha test of the server-side script generation.
//
// The pair is made on this machine with OpenSSL, one per site, and kept in the site's data
// folder: "private_key.pem" (PKCS#8, readable by the owner only) and "public_key.pem"
// (SubjectPublicKeyInfo). The shop and service script generator reads both.
//
// Beside them lies the site's service key, "service_key.txt" (readable by the owner only):
// 64 hexadecimal digits from the system's random source, made once. Check codes that pages
// carry for the server-side services (form codes, message page addresses) are HMAC-SHA256
// values under this text as key; the service scripts receive it when they are generated and
// pages never hold it.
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
  // The service key, made and stored first when the site has none; empty (and logged) when
  // it can neither be read nor made.
  QString GetServiceKey();
  // The lower-case hexadecimal HMAC-SHA256 of the text's UTF-8 bytes under the service key;
  // empty without a key.
  QString ServiceCheckCode(const QString& text);
  // The value of a form's hidden field "isrv-nrc": the form's uid, ":" and the check code of
  // the uid. The form-to-mail service lets a form carrying it through without reCAPTCHA or
  // Turnstile; empty without a key.
  QString FormProtectionValue(const QString& formUid);
  // True when the site's captcha is on and at least one topic uses it.
  bool IsCaptchaUsed() const;

  static QString PublicKeyFileName() { return QStringLiteral("public_key.pem"); }
  static QString PrivateKeyFileName() { return QStringLiteral("private_key.pem"); }
  static QString ServiceKeyFileName() { return QStringLiteral("service_key.txt"); }

private:
  QString ReadKeyFile(const QString& fileName, bool useDefault);
  TZvSite& Site();
  const TZvSite& Site() const;
};
