/*
 * Makes, stores and hands out the site's key files in its data folder. The readers of the RSA pair
 * go through one helper, which can make the pair on demand before loading the text. The service
 * key follows its own path: it is made once, checked on each read, and feeds the HMAC codes that
 * forms carry. New files go through one atomic writer, so a reader finds the old content or the
 * new, not a half-written key. Failures come back as empty strings or error texts, so callers must
 * test for empty.
 */
#include "uzvSiteKeys.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMessageAuthenticationCode>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSaveFile>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <memory>

#include "sDVFiles.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

constexpr int kKeyBits = 4096;

struct TKeyPairPem {
  QByteArray PrivateKey; // PKCS#8 PEM
  QByteArray PublicKey;  // SubjectPublicKeyInfo PEM
  QString Error;
  // Wipes only this object's own buffer: data() detaches a shared QByteArray first, so a copy of
  // PrivateKey kept elsewhere would survive the wipe.
  ~TKeyPairPem() { OPENSSL_cleanse(PrivateKey.data(), size_t(PrivateKey.size())); }
};

QString OpenSslError() {
  const unsigned long code = ERR_get_error();
  // Only the oldest queued error is reported; clearing the rest keeps them from being blamed for a
  // later, unrelated failure.
  ERR_clear_error();
  if (code == 0) return QStringLiteral("unknown error");
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return QString::fromLatin1(text);
}

using TBioPtr = std::unique_ptr<BIO, decltype(&BIO_free)>;
using TPKeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// Copies the bytes out, because the pointer belongs to the BIO and dies with it.
QByteArray BioBytes(BIO* bio) {
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  return size > 0 ? QByteArray(data, size) : QByteArray();
}

// Reports failure through Error, and callers must test it before using the keys.
TKeyPairPem MakeKeyPair() {
  TKeyPairPem pair;
  TPKeyPtr key(EVP_RSA_gen(kKeyBits), &EVP_PKEY_free);
  if (!key) {
    pair.Error = OpenSslError();
    return pair;
  }
  TBioPtr priv(BIO_new(BIO_s_secmem()), &BIO_free);
  TBioPtr pub(BIO_new(BIO_s_mem()), &BIO_free);
  // The null cipher and password arguments write the private key unencrypted, so the file's
  // permissions are what protects it.
  if (!priv || !pub ||
      !PEM_write_bio_PrivateKey(priv.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) ||
      !PEM_write_bio_PUBKEY(pub.get(), key.get())) {
    pair.Error = OpenSslError();
    return pair;
  }
  pair.PrivateKey = BioBytes(priv.get());
  pair.PublicKey = BioBytes(pub.get());
  if (pair.PrivateKey.isEmpty() || pair.PublicKey.isEmpty()) pair.Error = QStringLiteral("empty key");
  return pair;
}

// Replaces the file atomically; a private key file is readable by its owner only.
bool WriteKeyFile(const QString& fileName, const QByteArray& bytes, bool ownerOnly, QString& error) {
  QSaveFile file(fileName);
  const QFileDevice::Permissions perms =
      ownerOnly ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                      QFileDevice::ReadOther;
  // The permissions are narrowed before the first byte is written, so the temporary file does not
  // hold a private key under looser rights. Without a successful commit() the target keeps its old
  // content.
  if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(perms) ||
      file.write(bytes) != bytes.size() || !file.commit()) {
    error = file.errorString();
    return false;
  }
  if (!QFile::setPermissions(fileName, perms)) {
    error = QStringLiteral("cannot set the permissions of %1").arg(fileName);
    return false;
  }
  return true;
}

QByteArray ReadBytes(const QString& fileName) {
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The downcast is valid only because the object is the base part of a TZvSite; a TZvSiteKeys
// created on its own must not call these methods.
TZvSite& TZvSiteKeys::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteKeys::Site() const { return static_cast<const TZvSite&>(*this); }

QString TZvSiteKeys::GenerateKeys(bool RegenerateIfExists) {
  const QString privateFile = Site().DirData() + PrivateKeyFileName();
  const QString publicFile = Site().DirData() + PublicKeyFileName();
  // Both files must exist to be kept. If only one is there, a whole new pair replaces it, since a
  // lone half cannot be matched with a newly made one.
  if (!RegenerateIfExists && QFile::exists(privateFile) && QFile::exists(publicFile)) return QString();

  const QString failed = QStringLiteral("The key pair of the site could not be made: %1");
  TDVWaitCursor wait;
  if (!QDir().mkpath(Site().DirData())) return failed.arg(Site().DirData());
  // Made before either file is touched, so a failed generation leaves the stored pair alone.
  const TKeyPairPem pair = MakeKeyPair();
  if (!pair.Error.isEmpty()) return failed.arg(pair.Error);

  // The two files form one pair: when the second cannot be written, the first is put back.
  const bool hadPrivate = QFile::exists(privateFile);
  QByteArray oldPrivate = hadPrivate ? ReadBytes(privateFile) : QByteArray();
  QString error;
  bool ok = WriteKeyFile(privateFile, pair.PrivateKey, true, error);
  if (ok && !WriteKeyFile(publicFile, pair.PublicKey, false, error)) {
    ok = false;
    QString ignored;
    if (hadPrivate)
      WriteKeyFile(privateFile, oldPrivate, true, ignored);
    else
      QFile::remove(privateFile);
  }
  // Wiped only here, because the rollback above may still need the old key.
  OPENSSL_cleanse(oldPrivate.data(), size_t(oldPrivate.size()));
  if (!ok) return failed.arg(error);
  AppServices().Log(QStringLiteral("New key pair made for the site in %1").arg(Site().DirData()));
  return QString();
}

QString TZvSiteKeys::ReadKeyFile(const QString& fileName, bool useDefault) {
  const QString path = Site().DirData() + fileName;
  if (!QFile::exists(path) && useDefault) {
    const QString error = GenerateKeys(false);
    if (!error.isEmpty()) AppServices().Log(error);
  }
  // Tested again because the file may still be missing, either when no default was asked for or
  // when the generation just failed.
  if (!QFile::exists(path)) return QString();
  try {
    return LoadTextFile(path, TDVEncoding::UTF8);
  } catch (const EDVFileError& e) {
    AppServices().Log(e.Message());
    return QString();
  }
}

QString TZvSiteKeys::GetPublicKey(bool UseDefault) { return ReadKeyFile(PublicKeyFileName(), UseDefault); }

QString TZvSiteKeys::GetPrivateKey(bool UseDefault) { return ReadKeyFile(PrivateKeyFileName(), UseDefault); }

QString TZvSiteKeys::GetServiceKey() {
  const QString path = Site().DirData() + ServiceKeyFileName();
  const auto valid = [](const QByteArray& key) {
    // Upper-case digits are refused, since the key's text itself enters the HMAC and a change of
    // case would change each code.
    return key.size() == 64 && std::all_of(key.cbegin(), key.cend(), [](char c) {
             return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
  };
  if (QFile::exists(path)) {
    const QByteArray key = ReadBytes(path).trimmed();
    if (valid(key)) return QString::fromLatin1(key);
    // A damaged key file is left as it is for the user to look at.
    AppServices().Log(QStringLiteral("The service key file %1 is not valid").arg(path));
    // No new key is made here: it would make the codes in pages already generated stop matching.
    return QString();
  }
  quint32 words[8];
  QRandomGenerator::system()->fillRange(words);
  // Eight 32-bit words are 32 bytes, which toHex() turns into the 64 lower-case digits that the
  // test above accepts.
  const QByteArray key = QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
  OPENSSL_cleanse(words, sizeof words);
  QString error;
  if (!QDir().mkpath(Site().DirData()) || !WriteKeyFile(path, key, true, error)) {
    AppServices().Log(QStringLiteral("The service key of the site could not be made: %1").arg(error));
    return QString();
  }
  return QString::fromLatin1(key);
}

QString TZvSiteKeys::ServiceCheckCode(const QString& text) {
  const QString key = GetServiceKey();
  if (key.isEmpty()) return QString();
  // The HMAC key is the 64 characters as text, not the 32 bytes they stand for; whoever checks a
  // code must use the same form.
  return QString::fromLatin1(
      QMessageAuthenticationCode::hash(text.toUtf8(), key.toLatin1(), QCryptographicHash::Sha256).toHex());
}

QString TZvSiteKeys::FormProtectionValue(const QString& formUid) {
  const QString code = ServiceCheckCode(formUid);
  // For the uid "F1" this gives "F1:" and 64 digits, 67 characters in all. Without a key the whole
  // value is empty, not a uid with a bare colon.
  return code.isEmpty() ? QString() : formUid + u':' + code;
}

bool TZvSiteKeys::IsCaptchaUsed() const {
  const TZvSite& site = Site();
  if (!site.GetEnableCaptcha() || !site.TopicList()) return false;
  for (TZvTopic* topic : *site.TopicList())
    if (topic->GetUseCaptcha()) return true;
  return false;
}
