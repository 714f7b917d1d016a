#include <gtest/gtest.h>

#include <sys/stat.h>

#include "sDVXML.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvSiteTestSupport.h"

namespace test_uzvSiteKeys {

namespace {

class SiteKeysTest : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    FSite = NewSite();
  }
  void TearDown() override {
    FSite.reset();
    SiteTest::TearDown();
  }
  QString PrivateFile() const { return FSite->DirData() + QStringLiteral("private_key.pem"); }
  QString PublicFile() const { return FSite->DirData() + QStringLiteral("public_key.pem"); }
  static QByteArray Bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static int Mode(const QString& file) {
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
  }
  static QString Normalised(QString text) { return text.remove(u'\r').trimmed(); }

  std::unique_ptr<TZvSite> FSite;
};

TEST_F(SiteKeysTest, PairIsMadeOnceAndReadableByOpenSsl) {
  EXPECT_EQ(FSite->GetPublicKey(false), QString());
  EXPECT_EQ(FSite->GetPrivateKey(false), QString());
  EXPECT_FALSE(QFile::exists(PrivateFile()));

  // Asking for the key with the default flag makes the site's own pair.
  const QString pub = FSite->GetPublicKey(true);
  ASSERT_TRUE(pub.startsWith(QStringLiteral("-----BEGIN PUBLIC KEY-----"))) << pub.toStdString();
  EXPECT_EQ(Mode(PrivateFile()), 0600);
  const QByteArray priv = Bytes(PrivateFile());
  EXPECT_TRUE(priv.startsWith("-----BEGIN PRIVATE KEY-----\n"));
  EXPECT_EQ(Normalised(FSite->GetPrivateKey(false)), QString::fromLatin1(priv).trimmed());
  EXPECT_EQ(Normalised(pub), QString::fromLatin1(Bytes(PublicFile())).trimmed());

  if (zvtest::HavePeer(QStringLiteral("openssl"))) {
    QString out;
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("openssl"), {QStringLiteral("rsa"), QStringLiteral("-in"), PrivateFile(),
                                                           QStringLiteral("-check"), QStringLiteral("-noout")}, &out), 0)
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("RSA key ok"))) << out.toStdString();
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("openssl"), {QStringLiteral("pkey"), QStringLiteral("-in"), PrivateFile(),
                                                           QStringLiteral("-noout"), QStringLiteral("-text")}, &out), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("4096 bit"))) << out.toStdString();
    // The public file holds the public half of the private key.
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("openssl"), {QStringLiteral("pkey"), QStringLiteral("-in"), PrivateFile(),
                                                           QStringLiteral("-pubout")}, &out), 0);
    EXPECT_EQ(out.trimmed(), QString::fromLatin1(Bytes(PublicFile())).trimmed());
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("openssl"), {QStringLiteral("pkey"), QStringLiteral("-pubin"),
                                                           QStringLiteral("-in"), PublicFile(), QStringLiteral("-noout")}, &out), 0);
  }

  // Both files present and no regeneration asked: nothing new.
  EXPECT_EQ(FSite->GenerateKeys(false), QString());
  EXPECT_EQ(Bytes(PrivateFile()), priv);

  // One file missing: a new pair even without the flag.
  QFile::remove(PublicFile());
  EXPECT_EQ(FSite->GenerateKeys(false), QString());
  const QByteArray second = Bytes(PrivateFile());
  EXPECT_NE(second, priv);
  EXPECT_TRUE(QFile::exists(PublicFile()));

  // The flag replaces an existing pair.
  EXPECT_EQ(FSite->GenerateKeys(true), QString());
  EXPECT_NE(Bytes(PrivateFile()), second);
  EXPECT_EQ(Mode(PrivateFile()), 0600);
}

TEST_F(SiteKeysTest, FailedWriteKeepsTheOldPair) {
  QDir().mkpath(FSite->DirData());
  ASSERT_EQ(FSite->GenerateKeys(false), QString());
  const QByteArray priv = Bytes(PrivateFile());
  // A folder in place of the public key file: the new pair cannot be stored.
  ASSERT_TRUE(QFile::remove(PublicFile()));
  ASSERT_TRUE(QDir().mkpath(PublicFile()));
  const QString error = FSite->GenerateKeys(true);
  EXPECT_TRUE(error.startsWith(QStringLiteral("The key pair of the site could not be made"))) << error.toStdString();
  EXPECT_EQ(Bytes(PrivateFile()), priv);
  EXPECT_EQ(Mode(PrivateFile()), 0600);
  for (const QString& line : HeadlessAppServices().LogLines()) EXPECT_FALSE(line.contains(QStringLiteral("PRIVATE KEY")));
}

// A topic of the site's topic list, of the given kind, whose one paragraph holds a form.
TXMLTag* AddTopic(TZvSite& site, const QString& kind, const QString& formUsed, bool formNoCaptcha) {
  TXMLTag* element = site.XMLData()->FindTag(QStringLiteral("site.topics"), true)->AddChild(QStringLiteral("topic"));
  element->SetAttr(QStringLiteral("type"), kind);
  element->FindTag(QStringLiteral("data.items"), true)
      ->AddChild(QStringLiteral("item"))
      ->FindTag(QStringLiteral("brickvals"), true)
      ->AddChild(QStringLiteral("brickval"));
  auto* object = new TZvTopic(&site, element);
  site.TopicList()->Add(object);
  TXMLTag* topic = object->XMLData();
  TXMLTag* bv = topic->FindTag(QStringLiteral("data.items.item.brickvals.brickval"));
  if (!formUsed.isEmpty()) {
    TXMLTag* form = bv->FindTag(QStringLiteral("form"), true);
    form->SetAttr(QStringLiteral("used"), formUsed);
    form->WriteBool(QStringLiteral("submit.nocaptcha"), formNoCaptcha);
  }
  return topic;
}

TEST_F(SiteKeysTest, ServiceKeyIsMadeOnceAndKeptPrivate) {
  const QString file = FSite->DirData() + TZvSiteKeys::ServiceKeyFileName();
  EXPECT_FALSE(QFile::exists(file));
  const QString key = FSite->GetServiceKey();
  ASSERT_EQ(key.size(), 64);
  EXPECT_EQ(Mode(file), 0600);
  EXPECT_EQ(FSite->GetServiceKey(), key);
  // The check code is the HMAC-SHA256 that the service scripts compute with the key text.
  QString out;
  ASSERT_EQ(zvtest::RunTool(QStringLiteral("php"),
                            {QStringLiteral("-r"), QStringLiteral("echo hash_hmac('sha256', $argv[1], $argv[2]);"),
                             QStringLiteral("x\u00E9+/="), key},
                            &out),
            0);
  EXPECT_EQ(FSite->ServiceCheckCode(QStringLiteral("x\u00E9+/=")), out);
  // Another site has another key.
  auto other = NewSite(QStringLiteral("other"));
  EXPECT_NE(other->GetServiceKey(), key);
  // A damaged key file is left as it is and no code is made.
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("not a key");
  f.close();
  EXPECT_EQ(FSite->GetServiceKey(), QString());
  EXPECT_EQ(FSite->ServiceCheckCode(QStringLiteral("x")), QString());
  EXPECT_EQ(Bytes(file), QByteArray("not a key"));
}

TEST_F(SiteKeysTest, CaptchaIsUsedByFormsAndBlogComments) {
  struct Case {
    const char* name;
    bool captchaOn;
    const char* kind;
    const char* formUsed;
    bool formNoCaptcha;
    int blog; // 0 none, 1 all items, 2 body paragraphs only, 3 panel paragraphs only
    bool siteBlogOn, blogNoCaptcha;
    bool expected;
  } cases[] = {
      {"captcha off", false, "page", "yes", false, 0, true, false, false},
      {"page form", true, "page", "yes", false, 0, true, false, true},
      {"form switched off", true, "page", "no", false, 0, true, false, false},
      {"form without captcha", true, "page", "yes", true, 0, true, false, false},
      {"no form", true, "page", "", false, 0, true, false, false},
      {"album form", true, "album", "yes", false, 0, true, false, false},
      {"blog on page", true, "page", "", false, 1, true, false, true},
      {"blog without captcha", true, "page", "", false, 1, true, true, false},
      {"site blog off", true, "page", "", false, 1, false, false, false},
      {"blog on album", true, "album", "", false, 1, true, false, true},
      {"blog on group", true, "group", "", false, 1, true, false, false},
      {"blog per paragraph", true, "page", "", false, 2, true, false, true},
      {"blog on panel only", true, "page", "", false, 3, true, false, false},
  };
  for (const Case& c : cases) {
    FSite.reset();
    FSite = NewSite(QString::fromUtf8(c.name).replace(u' ', u'_'));
    TXMLParser& doc = *FSite->XMLData();
    doc.FindTag(QStringLiteral("site.general"), true)->WriteBool(QStringLiteral("enablecaptcha"), c.captchaOn);
    doc.FindTag(QStringLiteral("site.iserv"), true)->WriteBool(QStringLiteral("blog.enabled"), c.siteBlogOn);
    doc.FindTag(QStringLiteral("site.iserv"), true)->WriteBool(QStringLiteral("blog.config.nocaptcha"), c.blogNoCaptcha);
    AddTopic(*FSite, QStringLiteral("external"), QStringLiteral("yes"), false)->WriteBool(QStringLiteral("iserv.blog.enabled"), true);
    TXMLTag* topic = AddTopic(*FSite, QString::fromUtf8(c.kind), QString::fromUtf8(c.formUsed), c.formNoCaptcha);
    if (c.blog) {
      topic->WriteBool(QStringLiteral("iserv.blog.enabled"), true);
      if (c.blog > 1) topic->WriteString(QStringLiteral("iserv.blog.mode"), QStringLiteral("allparas"));
      if (c.blog == 3)
        topic->FindTag(QStringLiteral("data.items.item.brickvals.brickval"))
            ->WriteString(QStringLiteral("design.position"), QStringLiteral("panel"));
    }
    EXPECT_EQ(FSite->IsCaptchaUsed(), c.expected) << c.name;
  }
}

} // namespace

} // namespace test_uzvSiteKeys
