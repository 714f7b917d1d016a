/*
 * Checks the e-mail accounts of a site: how they are trimmed, sealed into the site's XML, found
 * again by user name, and exported as PHP array text for the server scripts. TZvEmailAccount is
 * given no site and works on the current one, so the fixture opens a site before each test and one
 * test closes it to see the fallbacks. Exports are compared as text and also run through the php
 * program, which shows that quoting and masking survive a real parser. The default account, the
 * order of the list and the fallback to the host's mail function run through several tests.
 */
#include <gtest/gtest.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include "sDVCypher.h"
#include "sDVSealedSecret.h"
#include "sDVIniFile.h"
#include "uzvEmailAccounts.h"
#include "zvSiteTestSupport.h"

namespace test_uzvEmailAccounts {

namespace {

// Opens a site with a fixed unique id, from which the key of the exported secrets is derived, so
// that expected values can be computed in the tests.
class EmailAccountsTest : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    FSite = NewSite();
    // The accounts are read from and saved to the current site; were it another one, the tests
    // would look into the wrong XML.
    ASSERT_EQ(AppServices().CurrentSite(), FSite.get());
    FSite->XMLData()->FindTag(QStringLiteral("site.general"), true)
        ->WriteString(QStringLiteral("uniqueid"), QStringLiteral("0123456789abcdef0123456789abcdef"));
    // Comes last, because the set-up has written to the site itself; after this the flag tells of
    // changes made by the test.
    FSite->SetModified(false);
  }
  void TearDown() override {
    // The site is closed before the base class takes down what it was opened in.
    FSite.reset();
    SiteTest::TearDown();
  }

  // The true creates the element when it is missing, so a new site gives an empty list and not a
  // null pointer.
  TXMLTag* Accounts() { return FSite->XMLData()->FindTag(QStringLiteral("site.smtp_config.accounts"), true); }

  // A complete account that can be saved; tests change the one value they are about. It is built
  // from its values and loads nothing.
  static TZvEmailAccount Account(const QString& user, const QString& server = QStringLiteral("smtp.example.org"),
                                 const QString& password = QStringLiteral("secret")) {
    return TZvEmailAccount(user, password, server, QStringLiteral("587"), QStringLiteral("tls"));
  }

  // The key the server scripts decode secrets with: MD5 of the site's salt.
  QString ServerKey() const { return MD5Hex(MD5Hex(QStringLiteral("0123456789abcdef0123456789abcdef")).right(8)); }

  // Runs PHP code that prints one JSON value; the parsed value.
  static QJsonValue RunPhpJson(const QString& code) {
    QString out;
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-r"), code}, &out), 0) << out.toStdString();
    // The output is wrapped in brackets because Qt's parser takes an array or an object at the top
    // level, while the code may print a bare value. Output that is not valid JSON gives an
    // undefined value.
    return QJsonDocument::fromJson(QByteArray("[") + out.toUtf8() + "]").array().at(0);
  }

  std::unique_ptr<TZvSite> FSite;
};

TEST_F(EmailAccountsTest, CreateTrimsAndKeepsOnlyKnownEncryptions) {
  // Encryption is trimmed and put in lower case before it is compared: "SSL " becomes "ssl". What
  // is neither ssl nor tls becomes empty, which includes "starttls".
  const std::pair<const char*, const char*> cases[] = {
      {"SSL ", "ssl"}, {" tls", "tls"}, {"starttls", ""}, {"", ""}, {"none", ""}};
  for (const auto& [given, kept] : cases) {
    TZvEmailAccount a(QStringLiteral(" me@example.org "), QStringLiteral(" pw "), QStringLiteral(" smtp.example.org "),
                      QStringLiteral(" 465 "), QString::fromUtf8(given));
    EXPECT_EQ(a.FEncryption, QString::fromUtf8(kept)) << given;
    EXPECT_EQ(a.FUserName, QStringLiteral("me@example.org"));
    // The password is trimmed like the other values, so blanks at its ends are lost.
    EXPECT_EQ(a.FPassword, QStringLiteral("pw"));
    EXPECT_EQ(a.FSMTPServer, QStringLiteral("smtp.example.org"));
    EXPECT_EQ(a.FSMTPPort, QStringLiteral("465"));
  }
}

TEST_F(EmailAccountsTest, SecretsAreStoredEncodedAndReadBack) {
  // The password mixes quote, dollar, braces, backslash and a character outside Latin-1, which
  // both the XML and the sealing have to carry unchanged.
  TZvEmailAccount a(QStringLiteral("me@gmail.com"), QStringLiteral("p\"w$1{\\}\u20ac"), QStringLiteral("smtp.gmail.com"),
                    QStringLiteral("587"), QStringLiteral("tls"), QStringLiteral("XOAUTH2"), QStringLiteral("client-1"),
                    QStringLiteral("client-secret"), QStringLiteral("1//refresh-token"));
  a.FReplyTo = QStringLiteral("reply@example.org");
  // The argument says whether the account becomes the site's default; false just stores it.
  ASSERT_TRUE(a.Save(false));
  EXPECT_TRUE(FSite->GetModified());

  ASSERT_EQ(Accounts()->FindTags(QStringLiteral("account")).size(), 1);
  const TXMLTag* stored = Accounts()->FindTags(QStringLiteral("account"))[0];
  EXPECT_EQ(stored->ReadString(QStringLiteral("pwdcrypted")), QStringLiteral("1"));
  QString xml;
  FSite->XMLData()->GenerateXML(xml);
  // The password is looked for in its XML form: a quote would be written as &quot; in the file, so
  // a search for the bare characters could miss a password stored in clear.
  for (const char* secret : {"client-secret", "refresh-token", "p&quot;w"}) EXPECT_FALSE(xml.contains(QString::fromUtf8(secret))) << secret;
  // Each of the three secrets is sealed on its own, so each can be checked and opened without the
  // others.
  for (const char* key : {"password", "clientsecret", "refreshtoken"})
    EXPECT_TRUE(IsSealedSecret(stored->ReadString(QString::fromLatin1(key)))) << key;
  EXPECT_EQ(OpenSecret(stored->ReadString(QStringLiteral("refreshtoken")), 63081), QStringLiteral("1//refresh-token"));

  // Given a user name alone, the constructor loads the stored account of that name.
  TZvEmailAccount b(QStringLiteral("me@gmail.com"));
  EXPECT_EQ(b.FPassword, a.FPassword);
  EXPECT_EQ(b.FClientSecret, QStringLiteral("client-secret"));
  EXPECT_EQ(b.FRefreshToken, QStringLiteral("1//refresh-token"));
  EXPECT_EQ(b.FClientID, QStringLiteral("client-1"));
  EXPECT_EQ(b.FAuthType, QStringLiteral("XOAUTH2"));
  EXPECT_EQ(b.FReplyTo, QStringLiteral("reply@example.org"));
  EXPECT_TRUE(b.Load(QStringLiteral("me@gmail.com")));
  // The name is compared with its case. The failed load also empties the fields that the
  // successful load before it had filled, so no values of another account remain.
  EXPECT_FALSE(b.Load(QStringLiteral("ME@gmail.com")));
  EXPECT_TRUE(b.FUserName.isEmpty() && b.FSMTPServer.isEmpty() && b.FPassword.isEmpty());

  // Without secrets the stored secrets become empty; an empty reply-to keeps the older one.
  TZvEmailAccount c(QStringLiteral("me@gmail.com"));
  // The secrets and the reply-to are treated differently on saving: clearing a secret is stored as
  // a change, clearing the reply-to is not.
  c.FPassword.clear();
  c.FClientSecret.clear();
  c.FRefreshToken.clear();
  c.FReplyTo.clear();
  ASSERT_TRUE(c.Save(false));
  TZvEmailAccount d(QStringLiteral("me@gmail.com"));
  EXPECT_TRUE(d.FPassword.isEmpty() && d.FClientSecret.isEmpty() && d.FRefreshToken.isEmpty());
  EXPECT_EQ(d.FReplyTo, QStringLiteral("reply@example.org"));
}

// An account whose secrets were sealed under a key this computer does not have (the site file
// copied from another account, the key file lost) is named, so that its password is asked for
// again instead of going out empty; the others, and accounts without secrets, are not.
TEST_F(EmailAccountsTest, AccountsWhoseSecretsCannotBeOpenedAreNamed) {
  // Puts the key file back when the test ends, also when an ASSERT leaves it early; otherwise
  // later tests would go on with the other key.
  struct TKeyBack {
    ~TKeyBack() { SetSecretKeyFile(QString()); }
  } keyBack;
  ASSERT_TRUE(Account(QStringLiteral("sealed@example.org")).Save(false));
  // An account without a password has nothing to open and must not be reported after the change of
  // key.
  ASSERT_TRUE(Account(QStringLiteral("nopass@example.org"), QStringLiteral("smtp.example.org"), QString()).Save(false));
  EXPECT_EQ(TZvEmailAccount::AccountsWithUnreadableSecrets(), QStringList{});
  // From here on another key is in force. What was sealed before can no longer be opened, while
  // the account saved next is sealed under the new key and stays readable.
  SetSecretKeyFile(PathOf(QStringLiteral("elsewhere/secret.key")));
  ASSERT_TRUE(Account(QStringLiteral("here@example.org")).Save(false));
  EXPECT_EQ(TZvEmailAccount::AccountsWithUnreadableSecrets(), QStringList{QStringLiteral("sealed@example.org")});
  TZvEmailAccount sealed(QStringLiteral("sealed@example.org"));
  // The flag tells an unreadable password from one that was left empty; FPassword is empty in both
  // cases.
  EXPECT_TRUE(sealed.FSecretUnreadable);
  EXPECT_EQ(sealed.FPassword, QString());
  EXPECT_FALSE(TZvEmailAccount(QStringLiteral("here@example.org")).FSecretUnreadable);
  // Typed again, it opens.
  sealed.FPassword = QStringLiteral("typed again");
  // Saving seals the password under the key now in force, which takes the account off the list.
  ASSERT_TRUE(sealed.Save(false));
  EXPECT_EQ(TZvEmailAccount::AccountsWithUnreadableSecrets(), QStringList{});
}

TEST_F(EmailAccountsTest, AccountsOfOlderFilesReadAsStored) {
  // The element is written by hand, without the pwdcrypted flag and with secrets in clear, as
  // saving would not produce it.
  TXMLTag* acc = Accounts()->AddChild(QStringLiteral("account"));
  acc->WriteString(QStringLiteral("username"), QStringLiteral("old@example.org"));
  acc->WriteString(QStringLiteral("server"), QStringLiteral("mail.example.org"));
  acc->WriteString(QStringLiteral("password"), QStringLiteral("plain"));
  acc->WriteString(QStringLiteral("refreshtoken"), QStringLiteral("clear-token"));
  acc->WriteString(QStringLiteral("encryption"), QStringLiteral("STARTTLS"));
  TZvEmailAccount a(QStringLiteral("old@example.org"));
  EXPECT_EQ(a.FPassword, QStringLiteral("plain"));
  EXPECT_EQ(a.FRefreshToken, QStringLiteral("clear-token"));
  // A stored encryption passes the same filter as one given to the constructor: STARTTLS is not a
  // known value and reads as empty.
  EXPECT_EQ(a.FEncryption, QString());
}

TEST_F(EmailAccountsTest, SaveMatchesUserNamesExactly) {
  // A refused save must leave no trace: no element is added and the site does not count as
  // modified, even though the account was to become the default.
  EXPECT_FALSE(TZvEmailAccount(QStringLiteral("me@example.org")).Save(true)); // no server
  EXPECT_FALSE(Account(QString()).Save(true));                                 // no user name
  EXPECT_EQ(Accounts()->Count(), 0);
  EXPECT_FALSE(FSite->GetModified());

  ASSERT_TRUE(Account(QStringLiteral("me@example.org")).Save(false));
  // This account is not loaded first. The user name alone decides that the stored element is
  // overwritten and no second one added.
  TZvEmailAccount same = Account(QStringLiteral("me@example.org"));
  same.FSMTPServer = QStringLiteral("smtp2.example.org");
  ASSERT_TRUE(same.Save(false));
  ASSERT_EQ(Accounts()->Count(), 1);
  EXPECT_EQ(Accounts()->Child(0)->ReadString(QStringLiteral("server")), QStringLiteral("smtp2.example.org"));
  // A name that differs in case is another account, in line with the loading.
  ASSERT_TRUE(Account(QStringLiteral("Me@example.org")).Save(false));
  EXPECT_EQ(Accounts()->Count(), 2);
}

TEST_F(EmailAccountsTest, DefaultAccountAndDeletion) {
  ASSERT_TRUE(Account(QStringLiteral("a@example.org")).Save(false));
  // Saving with true makes b the default, though a was stored first.
  ASSERT_TRUE(Account(QStringLiteral("b@example.org")).Save(true));
  EXPECT_EQ(TZvEmailAccount::GetDefaultUserName(), QStringLiteral("b@example.org"));

  // An element without a name is not offered.
  Accounts()->AddChild(QStringLiteral("account"))->WriteString(QStringLiteral("server"), QStringLiteral("x"));
  const QStringList choices = TZvEmailAccount::GetAccountChoices();
  EXPECT_EQ(choices, QStringList({QStringLiteral("PHP mail() function of your host"), QStringLiteral("a@example.org"),
                                  QStringLiteral("b@example.org")}));
  // With true the index is that of the default account, here b at 2. With false it is 0, the entry
  // of the host's mail function, whatever the default is.
  EXPECT_EQ(TZvEmailAccount::GetAccountChoiceIndex(choices, true), 2);
  EXPECT_EQ(TZvEmailAccount::GetAccountChoiceIndex(choices, false), 0);

  // Cleared again, so that the flag checked below is set by the deletion and not by the saves
  // above.
  FSite->SetModified(false);
  TZvEmailAccount::Delete(QStringLiteral("a@example.org"));
  EXPECT_TRUE(FSite->GetModified());
  // Deleting another account leaves the default alone; deleting the default one, as below, clears
  // it as well.
  EXPECT_EQ(TZvEmailAccount::GetDefaultUserName(), QStringLiteral("b@example.org"));
  TZvEmailAccount::Delete(QStringLiteral("b@example.org"));
  EXPECT_EQ(TZvEmailAccount::GetDefaultUserName(), QString());
  // Without a default the choice falls back to entry 0, and the export to the form for the host's
  // mail function.
  EXPECT_EQ(TZvEmailAccount::GetAccountChoiceIndex(TZvEmailAccount::GetAccountChoices(), true), 0);
  EXPECT_EQ(TZvEmailAccount::ExportDefaultAccountAsArray(true, QString()),
            TZvEmailAccount::ExportPhpMailAccountAsArray(QString()));
}

TEST_F(EmailAccountsTest, ArrayExportForms) {
  TZvEmailAccount a = Account(QStringLiteral("me@example.org"), QStringLiteral("smtp.example.org"), QStringLiteral("pw"));
  // The port is written as a number without quotes, the other values as quoted strings.
  EXPECT_EQ(a.ExportAsArray(false), QStringLiteral("[\"username\"=>\"me@example.org\",\"server\"=>\"smtp.example.org\","
                                                   "\"port\"=>587,\"password\"=>\"pw\",\"encryption\"=>\"tls\"]"));
  // The masked form differs in two places: the pwdcrypted flag goes in before the password, and
  // the password becomes hex text that is XORed with the site's key.
  EXPECT_EQ(a.ExportAsArray(true),
            QStringLiteral("[\"username\"=>\"me@example.org\",\"server\"=>\"smtp.example.org\",\"port\"=>587,"
                           "\"pwdcrypted\"=>true,\"password\"=>\"") +
                XorHexEncode(QStringLiteral("pw"), ServerKey()) + QStringLiteral("\",\"encryption\"=>\"tls\"]"));
  // The hex digits are upper case, so the text is equal to its own upper-case form.
  EXPECT_EQ(XorHexEncode(QStringLiteral("pw"), ServerKey()), XorHexEncode(QStringLiteral("pw"), ServerKey()).toUpper());

  // Only decimal ports are written as numbers.
  for (const auto& [port, entry] : {std::pair{"abc", ""}, {" 25", "\"port\"=>25,"}, {"0x1F", ""}, {"", ""}, {"25;", ""}}) {
    // The port is set in the field directly, past the trimming of the constructor. " 25" is still
    // accepted and written as 25, while "0x1F" and "25;" are refused as a whole and not cut down
    // to their leading digits.
    a.FSMTPPort = QString::fromUtf8(port);
    EXPECT_EQ(a.ExportAsArray(false).contains(QStringLiteral("\"port\"")), *entry != 0) << port;
    if (*entry) {
      EXPECT_TRUE(a.ExportAsArray(false).contains(QString::fromUtf8(entry))) << port;
    }
  }

  // Without a user name: the host's mail function with the site's default sender.
  FSite->XMLData()->FindTag(QStringLiteral("site.shopcart.order"), true)
      ->WriteString(QStringLiteral("email"), QStringLiteral("orders@example.org"));
  // An account without a user name is exported as the host's mail function, with neither server
  // nor port. Its sender here is the order address of the shop.
  EXPECT_EQ(TZvEmailAccount(QString()).ExportAsArray(true), QStringLiteral("[\"username\"=>\"orders@example.org\"]"));
  EXPECT_EQ(TZvEmailAccount::ExportPhpMailAccountAsArray(QStringLiteral("r@example.org")),
            QStringLiteral("[\"username\"=>\"orders@example.org\",\"replyto\"=>\"r@example.org\"]"));
}

// The steps build on each other, each adding a source that wins over the one before: first the
// placeholder, then login and host, then the address in the program's settings.
TEST_F(EmailAccountsTest, DefaultSenderAddress) {
  TXMLParser* doc = FSite->XMLData();
  EXPECT_EQ(TZvEmailAccount::ExportPhpMailAccountAsArray(QString()), QStringLiteral("[\"username\"=>\"yourname@yourprovider.com\"]"));
  doc->WriteString(QStringLiteral("site.host.remote_site"), QStringLiteral("HTTPS://www.shop.example.org/en/"));
  doc->WriteString(QStringLiteral("site.host.login"), QStringLiteral("bob"));
  EXPECT_EQ(TZvEmailAccount::ExportPhpMailAccountAsArray(QString()), QStringLiteral("[\"username\"=>\"bob@example.org\"]"));
  SettingsIni().WriteString(QStringLiteral("DlgIServCap"), QStringLiteral("EMail"), QStringLiteral("me@example.net"));
  EXPECT_EQ(TZvEmailAccount::ExportPhpMailAccountAsArray(QString()), QStringLiteral("[\"username\"=>\"me@example.net\"]"));
}

// The first entry of the list is the one in force. Without a default account that is the host's
// mail function, followed by the accounts in stored order. With b as default, b moves to the front
// and the mail function to the end.
TEST_F(EmailAccountsTest, ListExportOrder) {
  ASSERT_TRUE(Account(QStringLiteral("a@example.org")).Save(false));
  ASSERT_TRUE(Account(QStringLiteral("b@example.org")).Save(false));
  const QString php = TZvEmailAccount::ExportPhpMailAccountAsArray(QString());
  const QString a = TZvEmailAccount(QStringLiteral("a@example.org")).ExportAsArray(false);
  const QString b = TZvEmailAccount(QStringLiteral("b@example.org")).ExportAsArray(false);
  // Every entry stands on a line of its own behind two tabs; the first has the line break without
  // a comma, so that the list can be put between brackets as it is.
  const QString sep = QStringLiteral(",\r\n\t\t");
  EXPECT_EQ(TZvEmailAccount::ExportAllAccountsAsArray(false), QStringLiteral("\r\n\t\t") + php + sep + a + sep + b);
  TZvEmailAccount::SetDefaultUserName(QStringLiteral("b@example.org"));
  EXPECT_EQ(TZvEmailAccount::ExportAllAccountsAsArray(false), QStringLiteral("\r\n\t\t") + b + sep + a + sep + php);

  EXPECT_EQ(TZvEmailAccount::ExportDefaultAccountAsArray(false, QString()), b);
  // The reply-to is passed by the caller and becomes the last entry of the array, before the
  // closing bracket.
  EXPECT_TRUE(TZvEmailAccount::ExportDefaultAccountAsArray(false, QStringLiteral("r@example.org"))
                  .endsWith(QStringLiteral(",\"replyto\"=>\"r@example.org\"]")));
  // A default that names no stored account falls back to the host's mail function.
  TZvEmailAccount::SetDefaultUserName(QStringLiteral("gone@example.org"));
  // The name is accepted without a check that such an account exists; the export notices it.
  EXPECT_EQ(TZvEmailAccount::ExportDefaultAccountAsArray(false, QString()), php);
}

TEST_F(EmailAccountsTest, ExportsAreValidPhpThatKeepsEveryCharacter) {
  zvtest::NeedPeer("php");
  // Holds what PHP would act on between double quotes: the quote, the backslash, and variables
  // written as $d, {$e} and ${g}. The backslash at the end would swallow the closing quote if it
  // were not escaped, and the line break and the accented characters must come through as well.
  const QString nasty = QStringLiteral("a\"b\\c$d{$e}f${g}'h\\\"i\u00e9\u20ac\r\nj\\");
  TZvEmailAccount a(QStringLiteral("n\"$x{y}@example.org"), nasty, QStringLiteral("smtp.example.org"), QStringLiteral("465"),
                    QStringLiteral("ssl"), QStringLiteral("XOAUTH2"), QStringLiteral("id\\$"), QStringLiteral("s\u00e9cr\u20act\""),
                    QStringLiteral("tok\"${x}"));
  a.FReplyTo = QStringLiteral("r\"@example.org");
  // Both accounts are stored because the list export at the end of the test reads them from the
  // site.
  ASSERT_TRUE(a.Save(true));
  ASSERT_TRUE(Account(QStringLiteral("plain@example.org")).Save(false));

  // Clear export: every value comes back as it was.
  const QJsonObject plain =
      RunPhpJson(QStringLiteral("echo json_encode(") + a.ExportAsArray(false) + QStringLiteral(");")).toObject();
  EXPECT_EQ(plain[QStringLiteral("username")].toString(), a.FUserName);
  EXPECT_EQ(plain[QStringLiteral("password")].toString(), nasty);
  EXPECT_EQ(plain[QStringLiteral("clientid")].toString(), a.FClientID);
  EXPECT_EQ(plain[QStringLiteral("clientsecret")].toString(), a.FClientSecret);
  EXPECT_EQ(plain[QStringLiteral("refreshtoken")].toString(), a.FRefreshToken);
  EXPECT_EQ(plain[QStringLiteral("replyto")].toString(), a.FReplyTo);
  // The value is 465 only if PHP saw a number; for a string toInt would return 0.
  EXPECT_EQ(plain[QStringLiteral("port")].toInt(), 465);

  // Encoded export: the server decodes the secrets with the site's key to their UTF-8 text.
  const QString decode = QStringLiteral(
                             "function dec($h,$k){$b=hex2bin($h);$o='';for($i=0;$i<strlen($b);$i++)"
                             "$o.=chr(ord($b[$i])^ord($k[$i%strlen($k)]));return $o;}"
                             "$a=") +
                         a.ExportAsArray(true) + QStringLiteral(";$k='") + ServerKey() +
                         QStringLiteral(
                             "';echo json_encode([$a['pwdcrypted'],dec($a['password'],$k),dec($a['clientsecret'],$k),"
                             "dec($a['refreshtoken'],$k)]);");
  // The PHP function turns the hex text into bytes and XORs byte i with character i modulo the key
  // length. The key is used as its 32 hex characters, not as 16 raw bytes, and as such needs no
  // escaping between single quotes.
  const QJsonArray dec = RunPhpJson(decode).toArray();
  EXPECT_TRUE(dec.at(0).toBool());
  EXPECT_EQ(dec.at(1).toString(), nasty);
  EXPECT_EQ(dec.at(2).toString(), a.FClientSecret);
  EXPECT_EQ(dec.at(3).toString(), a.FRefreshToken);

  // An OAuth2 account has no password: its refresh token alone is masked, with the flag.
  TZvEmailAccount oauth(QStringLiteral("me@gmail.com"), QString(), QStringLiteral("smtp.gmail.com"),
                        QStringLiteral("465"), QString(), QStringLiteral("XOAUTH2"), QStringLiteral("client"),
                        QString(), QStringLiteral("1//refresh-token"));
  // The flag has to appear although there is no password to mask, since the script learns from it
  // that the refresh token must be decoded.
  const QString masked = oauth.ExportAsArray(true);
  EXPECT_FALSE(masked.contains(QStringLiteral("1//refresh-token"))) << masked.toStdString();
  EXPECT_TRUE(masked.contains(QStringLiteral("\"pwdcrypted\"=>true,"))) << masked.toStdString();
  EXPECT_TRUE(masked.contains(QStringLiteral("\"refreshtoken\"=>\"") +
                              XorHexEncode(QStringLiteral("1//refresh-token"), ServerKey()) + u'"'));
  // The clear export leaves the token readable, so masking depends on the argument and not on the
  // type of account.
  EXPECT_TRUE(oauth.ExportAsArray(false).contains(QStringLiteral("\"refreshtoken\"=>\"1//refresh-token\"")));

  // The whole list in a script passes the syntax check and gives three arrays.
  const QString script = PathOf(QStringLiteral("accounts.php"));
  QFile f(script);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write((QStringLiteral("<?php\n$predef_accounts = [") + TZvEmailAccount::ExportAllAccountsAsArray(true) +
           QStringLiteral("\r\n\t];\necho count($predef_accounts);\n")).toUtf8());
  // Closed before php starts, so that the whole script is on the disk and not partly in the buffer
  // of QFile.
  f.close();
  QString out;
  // With -l php checks the syntax without running the script; the next call runs it.
  EXPECT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-l"), script}, &out), 0) << out.toStdString();
  EXPECT_EQ(zvtest::RunTool(QStringLiteral("php"), {script}, &out), 0);
  // The three are the two saved accounts and the host's mail function. The OAuth2 account above
  // was not saved and does not count.
  EXPECT_EQ(out.trimmed(), QStringLiteral("3"));
}

TEST_F(EmailAccountsTest, ProviderTests) {
  struct Case {
    const char* text;
    bool oauth2;
  } mails[] = {{"me@gmail.com", true},     {"me@yahoo.fr", true},  {"me@yahoo.co.uk", true},
               {"me@GMAIL.com", false},    {"me@gmail.co", false}, {"yahoo.com@example.org", false},
               {"me@outlook.com", false},  {"me@example.org", false}};
  // The part after the @ decides and its case counts: GMAIL.com is refused. Yahoo is accepted with
  // several endings, such as yahoo.fr and yahoo.co.uk, but not in front of the @.
  for (const Case& c : mails) EXPECT_EQ(TZvEmailAccount::IsOAuth2Supported(QString::fromUtf8(c.text)), c.oauth2) << c.text;
  // The providers' addresses are settings with the public ones as defaults.
  EXPECT_EQ(TZvEmailAccount::OAuth2ProviderOf(QStringLiteral("me@gmail.com")).TokenUrl,
            QStringLiteral("https://oauth2.googleapis.com/token"));
  EXPECT_EQ(TZvEmailAccount::OAuth2ProviderOf(QStringLiteral("me@yahoo.fr")).AuthUrl,
            QStringLiteral("https://api.login.yahoo.com/oauth2/request_auth"));
  // Settings are read when a provider is asked for, so a change works at once, and blanks around
  // the value are trimmed.
  SettingsIni().WriteString(QStringLiteral("OAuth2"), QStringLiteral("GoogleTokenUrl"),
                            QStringLiteral(" http://127.0.0.1:9/token "));
  SettingsIni().WriteString(QStringLiteral("OAuth2"), QStringLiteral("YahooScope"), QStringLiteral("mail-r"));
  const TZvOAuth2Provider google = TZvEmailAccount::OAuth2ProviderOf(QStringLiteral("me@gmail.com"));
  EXPECT_EQ(google.Name, QStringLiteral("Google"));
  EXPECT_EQ(google.TokenUrl, QStringLiteral("http://127.0.0.1:9/token"));
  // Overriding one address leaves the others of the same provider at their defaults.
  EXPECT_EQ(google.AuthUrl, QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth"));
  EXPECT_EQ(TZvEmailAccount::OAuth2ProviderOf(QStringLiteral("me@yahoo.fr")).Scope, QStringLiteral("mail-r"));
  // An address of neither provider gives an entry with an empty key, which callers can test for.
  EXPECT_TRUE(TZvEmailAccount::OAuth2ProviderOf(QStringLiteral("me@example.org")).Key.isEmpty());
  struct Host {
    const char* text;
    bool smtp;
  } hosts[] = {{"http://monsite.free.fr/", false},          {"http://MONSITE.FREE.FR", false},
               {"http://monsite.free.fr.example.org", true}, {"http://monsite.pagesperso-orange.fr/x", false},
               {"https://www.example.org", true},            {"http://freefr.example.org/", true}};
  // Here case does not count, unlike the mail test above. The provider's domain must be the end of
  // the host name: free.fr followed by example.org is another host, and so is freefr without the
  // dot.
  for (const Host& h : hosts) EXPECT_EQ(TZvEmailAccount::IsSMTPSupported(QString::fromUtf8(h.text)), h.smtp) << h.text;
}

TEST_F(EmailAccountsTest, NoSiteOpen) {
  // Releasing the site leaves no current one, which the next line confirms; the calls below have
  // to cope with that instead of using a null site.
  FSite.reset();
  ASSERT_EQ(AppServices().CurrentSite(), nullptr);
  // Building an account from its values needs no site; saving and loading do, and report false.
  TZvEmailAccount a = Account(QStringLiteral("me@example.org"));
  EXPECT_FALSE(a.Save(true));
  EXPECT_FALSE(a.Load(QStringLiteral("me@example.org")));
  EXPECT_EQ(TZvEmailAccount::GetDefaultUserName(), QString());
  // The one choice left is the host's mail function, and the export falls back to the placeholder
  // sender.
  EXPECT_EQ(TZvEmailAccount::GetAccountChoices().size(), 1);
  EXPECT_EQ(TZvEmailAccount::ExportDefaultAccountAsArray(true, QString()),
            QStringLiteral("[\"username\"=>\"yourname@yourprovider.com\"]"));
}

} // namespace

} // namespace test_uzvEmailAccounts
