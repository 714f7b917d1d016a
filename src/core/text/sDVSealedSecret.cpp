#include "sDVSealedSecret.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QTemporaryFile>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include "sDVCypher.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"

namespace {

const QLatin1String kSealedSecretPrefix("zv1:");
// Bound to every sealed text, so a text of another purpose under the same key does not open.
const QByteArray kSealedSecretLabel("Zarvo stored password 1");
constexpr int kSealedKeySize = 32;
constexpr int kSealedNonceSize = 12;
constexpr int kSealedTagSize = 16;

QMutex gSealedKeyLock;
QString gSealedKeyFile; // empty: the default

// The key file in force; gSealedKeyLock held.
QString SealedKeyFileLocked() {
  if (!gSealedKeyFile.isEmpty()) return gSealedKeyFile;
  const QString fromEnvironment = qEnvironmentVariable("ZV_SECRET_KEY_FILE");
  return fromEnvironment.isEmpty() ? DataDir() + QStringLiteral("secret.key") : fromEnvironment;
}

using TSealedCipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

constexpr QFileDevice::Permissions kSealedKeyOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                      QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                      QFileDevice::WriteOther | QFileDevice::ExeOther;

// A key file as read: its bytes when it holds a key (exactly 32 bytes), and whether only its
// owner can read it. A file others could read is made readable by its owner alone first.
struct TSealedKeyFile {
  bool Exists = false;
  QByteArray Key;       // empty when the file holds no key
  bool Private = false; // readable and writable by its owner alone
};

TSealedKeyFile ReadSealedKey(const QString& fileName) {
  TSealedKeyFile k;
  const QFileInfo info(fileName);
  if (!info.exists() && !info.isSymLink()) return k;
  k.Exists = true;
  if (!info.isFile()) return k;
  if (info.permissions() & kSealedKeyOthers) {
    if (QFile::setPermissions(fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
      AppServices().Log(QStringLiteral("The key file \"%1\" could be read by others: it is now readable by its owner "
                                       "alone.")
                            .arg(QDir::toNativeSeparators(fileName)));
    else
      AppServices().Log(QStringLiteral("The key file \"%1\" can be read by others and could not be made private.")
                            .arg(QDir::toNativeSeparators(fileName)));
  }
  k.Private = !(QFileInfo(fileName).permissions() & kSealedKeyOthers);
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return k;
  const QByteArray key = f.read(kSealedKeySize + 1);
  if (key.size() == kSealedKeySize) k.Key = key;
  return k;
}

// Writes a new key under fileName, unless another run made one meanwhile; returns the key in
// force, empty when none can be made.
QByteArray MakeSealedKey(const QString& fileName) {
  const QString dir = QFileInfo(fileName).absolutePath();
  if (!QDir().mkpath(dir)) return {};
  QByteArray key(kSealedKeySize, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kSealedKeySize) != 1) return {};
  // Written beside the final name (readable by its owner only, as a temporary file is) and
  // given that name only when no other run made a key in the meantime: a rename does not
  // replace an existing file, so every run ends up with the same key.
  QTemporaryFile tmp(dir + QStringLiteral("/secret.key.XXXXXX"));
  if (!tmp.open()) return {};
  tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (tmp.write(key) != key.size() || !tmp.flush()) return {};
  tmp.close();
  if (tmp.rename(fileName)) {
    tmp.setAutoRemove(false);
    return key;
  }
  const TSealedKeyFile other = ReadSealedKey(fileName);
  return other.Private ? other.Key : QByteArray();
}

// The user's key for opening a sealed text: empty when there is none. Never made here.
QByteArray SealedKeyToOpen() {
  QMutexLocker lock(&gSealedKeyLock);
  return ReadSealedKey(SealedKeyFileLocked()).Key;
}

// The user's key for sealing: made at the first need. A key file that holds no key of the
// right size, or one that others can read and that cannot be made private, is never used: it
// is set aside (kept beside under another name) and a new key is made.
QByteArray SealedKeyToSeal() {
  QMutexLocker lock(&gSealedKeyLock);
  const QString fileName = SealedKeyFileLocked();
  const TSealedKeyFile current = ReadSealedKey(fileName);
  if (current.Exists) {
    if (!current.Key.isEmpty() && current.Private) return current.Key;
    const QString aside = fileName + QStringLiteral(".unusable-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    if (!QFile::rename(fileName, aside)) {
      AppServices().Log(QStringLiteral("The key file \"%1\" is not usable and could not be set aside.")
                            .arg(QDir::toNativeSeparators(fileName)));
      return {};
    }
    AppServices().Log(
        QStringLiteral("The key file \"%1\" was not usable (%2): it is kept as \"%3\" and a new key is "
                       "made. Passwords stored under it must be typed again.")
            .arg(QDir::toNativeSeparators(fileName),
                 current.Key.isEmpty() ? QStringLiteral("not a key") : QStringLiteral("readable by others"),
                 QDir::toNativeSeparators(aside)));
  }
  return MakeSealedKey(fileName);
}

} // namespace

QString SecretKeyFile() {
  QMutexLocker lock(&gSealedKeyLock);
  return SealedKeyFileLocked();
}

void SetSecretKeyFile(const QString& fileName) {
  QMutexLocker lock(&gSealedKeyLock);
  gSealedKeyFile = fileName;
}

bool IsSealedSecret(const QString& stored) { return stored.startsWith(kSealedSecretPrefix); }

QString SealSecret(const QString& value, quint16 legacyKey) {
  if (value.isEmpty()) return QString();
  const QByteArray key = SealedKeyToSeal();
  const QByteArray plain = value.toUtf8();
  QByteArray nonce(kSealedNonceSize, '\0');
  QByteArray out(plain.size(), '\0');
  QByteArray tag(kSealedTagSize, '\0');
  TSealedCipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int len = 0;
  const auto u = [](QByteArray& b) {
    return reinterpret_cast<unsigned char*>(b.data());
  };
  const bool sealed =
      !key.isEmpty() && ctx && RAND_bytes(u(nonce), kSealedNonceSize) == 1 &&
      EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kSealedNonceSize, nullptr) == 1 &&
      EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                         u(nonce)) == 1 &&
      EVP_EncryptUpdate(ctx.get(), nullptr, &len,
                        reinterpret_cast<const unsigned char*>(kSealedSecretLabel.constData()),
                        int(kSealedSecretLabel.size())) == 1 &&
      EVP_EncryptUpdate(ctx.get(), u(out), &len, reinterpret_cast<const unsigned char*>(plain.constData()),
                        int(plain.size())) == 1 &&
      len == plain.size() && EVP_EncryptFinal_ex(ctx.get(), u(out) + len, &len) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kSealedTagSize, u(tag)) == 1;
  if (!sealed) {
    AppServices().Log(QStringLiteral("No key of your own could be read or made in \"%1\": a password is stored "
                                     "in the older form, which anyone with the program can read.")
                          .arg(QDir::toNativeSeparators(SecretKeyFile())));
    return EncodeFieldText(value, legacyKey);
  }
  return kSealedSecretPrefix + QString::fromLatin1(QByteArray(nonce + out + tag).toBase64());
}

QString OpenSecret(const QString& stored, quint16 legacyKey, bool* unreadable) {
  if (unreadable) *unreadable = false;
  if (!IsSealedSecret(stored)) return DecodeFieldText(stored, legacyKey);
  const auto cannot = [unreadable] {
    if (unreadable) *unreadable = true;
    return QString();
  };
  QByteArray all = QByteArray::fromBase64(stored.mid(kSealedSecretPrefix.size()).toLatin1());
  if (all.size() < kSealedNonceSize + kSealedTagSize) return cannot();
  const QByteArray key = SealedKeyToOpen();
  if (key.isEmpty()) return cannot();
  QByteArray nonce = all.left(kSealedNonceSize);
  QByteArray tag = all.right(kSealedTagSize);
  const QByteArray cipher = all.mid(kSealedNonceSize, all.size() - kSealedNonceSize - kSealedTagSize);
  QByteArray plain(cipher.size(), '\0');
  TSealedCipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int len = 0;
  const auto u = [](QByteArray& b) {
    return reinterpret_cast<unsigned char*>(b.data());
  };
  const bool opened =
      ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kSealedNonceSize, nullptr) == 1 &&
      EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                         u(nonce)) == 1 &&
      EVP_DecryptUpdate(ctx.get(), nullptr, &len,
                        reinterpret_cast<const unsigned char*>(kSealedSecretLabel.constData()),
                        int(kSealedSecretLabel.size())) == 1 &&
      EVP_DecryptUpdate(ctx.get(), u(plain), &len, reinterpret_cast<const unsigned char*>(cipher.constData()),
                        int(cipher.size())) == 1 &&
      len == cipher.size() && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kSealedTagSize, u(tag)) == 1 &&
      EVP_DecryptFinal_ex(ctx.get(), u(plain) + len, &len) == 1;
  return opened ? QString::fromUtf8(plain) : cannot();
}
