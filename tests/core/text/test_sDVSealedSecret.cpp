#include "sDVCypher.h"
#include "sDVSealedSecret.h"

#include "zvTestSupport.h"

#include <QtCore/QFile>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <vector>

namespace test_sDVSealedSecret {

namespace {

class SealedSecret : public zvtest::TempDirTest {
 protected:
  void SetUp() override {
    zvtest::TempDirTest::SetUp();
    SetSecretKeyFile(PathOf("user/secret.key"));
  }
  void TearDown() override {
    SetSecretKeyFile(QString());
    zvtest::TempDirTest::TearDown();
  }
  static int Mode(const QString& file) {
    struct stat st;
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
  }
};

constexpr quint16 kLegacyKey = 63527;

} // namespace

// What the user stores comes back for the same user, including texts that grow, accents and
// signs; the stored text shows nothing of it and differs at every sealing.
TEST_F(SealedSecret, ValuesComeBackForTheirOwner) {
  struct TUmask {
    mode_t before = ::umask(022);
    ~TUmask() { ::umask(before); }
  } umask022;
  const std::vector<QString> values = {"a", "s3cret", QString::fromUtf8("p\u00e4ss w\u00f6rd \u20ac/\"<>&'"),
                                       QString(300, 'x') + "end", "x" + EncodeFieldText("nested", kLegacyKey)};
  for (const QString& value : values) {
    SCOPED_TRACE(value.left(40).toStdString());
    const QString sealed = SealSecret(value, kLegacyKey);
    EXPECT_TRUE(IsSealedSecret(sealed));
    EXPECT_TRUE(sealed.startsWith("zv1:"));
    if (value.size() >= 4) {
      EXPECT_FALSE(sealed.contains(value.left(20)));
    }
    EXPECT_NE(SealSecret(value, kLegacyKey), sealed);
    EXPECT_EQ(OpenSecret(sealed, kLegacyKey), value);
  }
  EXPECT_EQ(SealSecret(QString(), kLegacyKey), QString());
  EXPECT_EQ(OpenSecret(QString(), kLegacyKey), QString());
  // The key was made at the first need, for its owner only whatever the umask.
  EXPECT_EQ(QFile(PathOf("user/secret.key")).size(), 32);
  EXPECT_EQ(Mode(PathOf("user/secret.key")), 0600);
}

// Passwords stored by earlier versions (under the key every copy shares, or the older
// scrambled form) still read.
TEST_F(SealedSecret, OlderStoredFormsStillRead) {
  EXPECT_EQ(OpenSecret(EncodeFieldText("old-pass", kLegacyKey), kLegacyKey), "old-pass");
  EXPECT_FALSE(IsSealedSecret(EncodeFieldText("old-pass", kLegacyKey)));
}

// Someone who has the site file and the program, but not the user's key (another account, a
// backup or archive taken elsewhere), gets nothing out of it; nor does an altered text.
TEST_F(SealedSecret, OthersCannotOpenIt) {
  const QString sealed = SealSecret("ftp-pass", kLegacyKey);
  ASSERT_TRUE(IsSealedSecret(sealed));
  // The program's own decoding under any of its keys does not give it.
  for (quint16 key : {CypherSettings().HostPasswordKey, CypherSettings().FieldPasswordKey, kLegacyKey})
    EXPECT_NE(DecodeFieldText(sealed, key), "ftp-pass");

  // Another user's key.
  SetSecretKeyFile(PathOf("other/secret.key"));
  EXPECT_EQ(OpenSecret(sealed, kLegacyKey), QString());
  // No key at all: none is made for reading.
  SetSecretKeyFile(PathOf("none/secret.key"));
  EXPECT_EQ(OpenSecret(sealed, kLegacyKey), QString());
  EXPECT_FALSE(QFile::exists(PathOf("none/secret.key")));

  SetSecretKeyFile(PathOf("user/secret.key"));
  ASSERT_EQ(OpenSecret(sealed, kLegacyKey), "ftp-pass");
  QByteArray raw = QByteArray::fromBase64(sealed.mid(4).toLatin1());
  raw[14] = char(raw[14] ^ 1);
  EXPECT_EQ(OpenSecret("zv1:" + QString::fromLatin1(raw.toBase64()), kLegacyKey), QString());
  EXPECT_EQ(OpenSecret("zv1:", kLegacyKey), QString());
  EXPECT_EQ(OpenSecret("zv1:!!not base64", kLegacyKey), QString());
}

// A key file that is no key is left as it is; the password is still stored, in the older form.
TEST_F(SealedSecret, AnUnusableKeyFileIsLeftAlone) {
  WriteFile("user/secret.key", "not a key");
  const QString stored = SealSecret("pass", kLegacyKey);
  EXPECT_FALSE(IsSealedSecret(stored));
  EXPECT_EQ(OpenSecret(stored, kLegacyKey), "pass");
  EXPECT_EQ(ReadFile("user/secret.key"), "not a key");
}

} // namespace test_sDVSealedSecret
