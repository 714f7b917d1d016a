#include "sDVCypher.h"
#include "sDVSealedSecret.h"

#include "zvTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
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

// What becomes of the user's key file decides whether a stored password still opens: a key
// missing, of the wrong size or replaced by another says so (the caller then asks for the
// password again); a key file others could read is made private and still serves. A file that
// is no key, or that others can read, never seals: a key file that is no key is set aside and
// a new key sealed with, never the older form every copy of the program can read.
TEST_F(SealedSecret, TheKeyFileDecidesAndIsNeverUsedWhenUnfit) {
  struct Case {
    const char* what;
    std::function<void(const QString& keyFile)> damage;
    bool opens;
    int modeAfterReading; // -1: no file
  };
  const QByteArray otherKey(32, 'k');
  const Case cases[] = {
      {"the key file is missing", [](const QString& f) { QFile::remove(f); }, false, -1},
      {"the key file is cut short",
       [](const QString& f) {
         QFile k(f);
         ASSERT_TRUE(k.resize(16));
       },
       false, 0600},
      {"the key file is one byte too long",
       [](const QString& f) {
         QFile k(f);
         ASSERT_TRUE(k.open(QIODevice::Append));
         k.write("x");
       },
       false, 0600},
      {"the key file holds another key", [&](const QString& f) { zvtest::WriteBytes(f, otherKey); }, false, 0600},
      {"the key file is readable by others",
       [](const QString& f) { ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), 0644), 0); }, true, 0600},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString keyFile = PathOf(QStringLiteral("case%1/secret.key").arg(++n));
    SetSecretKeyFile(keyFile);
    const QString sealed = SealSecret("ftp-pass", kLegacyKey);
    ASSERT_TRUE(IsSealedSecret(sealed));
    c.damage(keyFile);
    bool unreadable = true;
    EXPECT_EQ(OpenSecret(sealed, kLegacyKey, &unreadable), c.opens ? "ftp-pass" : "");
    EXPECT_EQ(unreadable, !c.opens);
    EXPECT_EQ(Mode(keyFile), c.modeAfterReading) << "reading makes no key and leaves no key readable by others";

    // A password typed again is sealed under a fit key of the user's own, never in the older
    // form, and opens.
    const QString again = SealSecret("typed-again", kLegacyKey);
    EXPECT_TRUE(IsSealedSecret(again)) << again.toStdString();
    EXPECT_EQ(OpenSecret(again, kLegacyKey, &unreadable), "typed-again");
    EXPECT_FALSE(unreadable);
    EXPECT_EQ(QFile(keyFile).size(), 32);
    EXPECT_EQ(Mode(keyFile), 0600);
    // A key that served before keeps serving; one that could not is kept aside, not lost.
    const QStringList aside = QDir(QFileInfo(keyFile).path()).entryList({"secret.key.unusable-*"}, QDir::Files);
    const bool wrongSize = n == 2 || n == 3;
    EXPECT_EQ(aside.size(), wrongSize ? 1 : 0) << aside.join(' ').toStdString();
    if (!c.opens && !wrongSize) {
      EXPECT_EQ(OpenSecret(sealed, kLegacyKey, &unreadable), "");
      EXPECT_TRUE(unreadable);
    }
  }
  // The older stored form and an empty text are no unreadable passwords.
  bool unreadable = true;
  EXPECT_EQ(OpenSecret(EncodeFieldText("old-pass", kLegacyKey), kLegacyKey, &unreadable), "old-pass");
  EXPECT_FALSE(unreadable);
  EXPECT_EQ(OpenSecret(QString(), kLegacyKey, &unreadable), "");
  EXPECT_FALSE(unreadable);
}

} // namespace test_sDVSealedSecret
