/*
 * Puts user accounts and contacts through a site's load, change and save cycle, comparing the
 * lists in memory with the exact bytes on disk. Users go from the ini file into FUsers as plain
 * "name=password" lines and are encoded again on saving, while contacts are kept as XML tags.
 * Separate modified flags decide what a save writes, so the tests set or check them around each
 * step. A second TZvSite opened on the same site file shows what really reached the disk. The last
 * test maps stock status names to ids and labels.
 */
#include <QtCore/QFile>

#include "sDVCypher.h"
#include "zvSiteTestSupport.h"
#include "zvTestSupport.h"

namespace test_uzvSiteContacts {

using zvtest::ReadBytes;
using zvtest::SiteTest;
using zvtest::WriteBytes;

namespace {

QString UsersFile(const TZvSite& site) { return site.DirData() + "useraccounts.ini"; }
QString ContactsFile(const TZvSite& site) { return site.DirData() + "contacts.xml"; }
quint16 Key() { return CypherSettings().FieldPasswordKey; }

// Walks the whole list: false goes to the first contact, true to the next, and null ends the loop.
// The position is shared by the program, so calling this in the middle of another walk would
// disturb that walk.
QStringList Emails(TZvSite& site) {
  QStringList out;
  for (TXMLTag* c = site.GetNextContact(false); c; c = site.GetNextContact(true))
    out << c->ReadString("name") + "<" + c->ReadString("email") + ">";
  return out;
}

TEST_F(SiteTest, UsersFileIsReadInEveryStoredForm) {
  const QString secret = EncodeFieldText(QStringLiteral(u"pä ss"), Key());
  // Without a "=" in the secret the replacement below would change nothing, and the older escape
  // case would merely repeat the plain one.
  ASSERT_TRUE(secret.contains('=')); // the cipher's padding: older files escaped it
  QString escaped = secret;
  escaped.replace("=", "{EQUSEP}");
  struct Case {
    const char* name;
    QByteArray bytes;
    QStringList users;
  };
  // Byte EB followed by "=" is not valid UTF-8, so the windows-1252 case passes only if the reader
  // falls back to a one-byte encoding. Blank lines must give no entry, blanks and commas belong to
  // the name, and a password that was not enciphered keeps its {COMSEP} literally.
  const Case cases[] = {
      {"plain", ("anna=" + secret + "\r\n").toUtf8(), {QStringLiteral(u"anna=pä ss")}},
      {"older escape", ("anna=" + escaped + "\r\n").toUtf8(), {QStringLiteral(u"anna=pä ss")}},
      {"utf-8 with bom", QByteArray("\xEF\xBB\xBF") + QStringLiteral(u"zoë=").toUtf8() + secret.toUtf8() + "\r\n",
       {QStringLiteral(u"zoë=pä ss")}},
      {"windows-1252", QByteArray("zo\xEB=") + secret.toLatin1() + "\r\n", {QStringLiteral(u"zoë=pä ss")}},
      {"name with blank and comma, blank lines", ("\r\nann smith,jr=" + secret + "\n\r\n").toUtf8(),
       {QStringLiteral(u"ann smith,jr=pä ss")}},
      {"not enciphered (converted from the old user file)", "bob=a{COMSEP}b\r\n", {"bob=a{COMSEP}b"}},
  };
  auto site = NewSite();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(UsersFile(*site), c.bytes);
    // Set beforehand so that the check below proves loading clears it. The same site serves all
    // cases, so each load must also replace the previous list instead of adding to it.
    site->FUsersModified = true;
    site->LoadUsers();
    EXPECT_EQ(site->FUsers, c.users);
    EXPECT_FALSE(site->FUsersModified);
  }
}

TEST_F(SiteTest, UsersAreSavedEncodedAndTheLastRemovedDeletesTheFile) {
  auto site = NewSite();
  // Assigning the list directly does not raise FUsersModified, which is why the first save writes
  // nothing.
  site->FUsers = QStringList{QStringLiteral(u"anna=pä ss"), "bob=b"};
  site->SaveUSers();
  EXPECT_FALSE(QFileInfo::exists(UsersFile(*site))); // not modified: nothing written
  site->FUsersModified = true;
  site->SaveUSers();
  EXPECT_FALSE(site->FUsersModified);
  const QByteArray bytes = ReadBytes(UsersFile(*site));
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_FALSE(bytes.contains("pä ss"));
  // Skips the three bytes of the byte order mark. Names stay readable, only the password part is
  // encoded, and the lines keep the order of the list with CRLF ends.
  EXPECT_EQ(QString::fromUtf8(bytes.mid(3)),
            "anna=" + EncodeFieldText(QStringLiteral(u"pä ss"), Key()) + "\r\nbob=" + EncodeFieldText("b", Key()) + "\r\n");

  // No LoadUsers call follows: opening an existing site reads the users by itself, decoded back to
  // plain text.
  TZvSite again(site->SiteFileName(), true);
  EXPECT_EQ(again.FUsers, site->FUsers);
  WriteBytes(again.DirData() + "keep.txt", "k");
  // Gives the site a contact, so that contacts.xml has to exist after the save that removes the
  // users file.
  again.ImportContact("Ann", "ann@example.org");
  // An empty list together with the modified flag makes the save delete the file, where an
  // unmodified list would leave the disk alone.
  again.FUsers.clear();
  again.FUsersModified = true;
  again.SetModified(true);
  ASSERT_TRUE(again.Save());
  EXPECT_FALSE(QFileInfo::exists(UsersFile(again)));
  // Only the users file goes: the rest of the data folder stays.
  EXPECT_EQ(ReadBytes(again.DirData() + "keep.txt"), "k");
  EXPECT_TRUE(QFileInfo::exists(ContactsFile(again)));
  EXPECT_TRUE(QFileInfo::exists(again.SiteFileName()));
}

TEST_F(SiteTest, ADamagedContactsFileIsReportedAndLeftAsItIs) {
  auto site = NewSite();
  const QString siteFile = site->SiteFileName();
  // The first contact is complete and the second is cut off after its opening tag, so a reader can
  // still recover Ann.
  const QByteArray damaged = "<contacts><contact><name>Ann</name><email>ann@example.org</email></contact><contact>";
  WriteBytes(ContactsFile(*site), damaged);
  // The bytes were written behind the open site's back, so a fresh site has to read them.
  site = std::make_unique<TZvSite>(siteFile, true);
  // Changes the list, so the save has something to write. Without this, an untouched file would
  // prove nothing.
  site->ImportContact("Bob", "bob@example.org");
  // What could be read is there, and saving does not write over the damaged file.
  EXPECT_TRUE(site->FindContact("ann@example.org"));
  EXPECT_TRUE(site->FUnreadableFiles.contains(ContactsFile(*site)));
  site->Save();
  EXPECT_EQ(ReadBytes(ContactsFile(*site)), damaged);
}

TEST_F(SiteTest, AContactsFileThatIsNoContactsListGivesAnEmptyListAndStaysAsItIs) {
  struct Case {
    const char* name;
    // A byte array because the binary case holds a zero byte, at which a C string would end after
    // four bytes. Its length of 14 is therefore given explicitly.
    QByteArray bytes;
  } cases[] = {
      {"not XML", "these are not contacts"},
      {"binary", QByteArray("PK\x03\x04\x00\x01<\xff\xfe>x</y", 14)},
      {"another document", "<html><body><p>x</p></body></html>"},
      {"two top-level elements", "<contacts/><contacts/>"},
      {"another document cut short", "<html><contact><email>a@b.c</email>"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own site, damaged1 to damaged5, so no file left by one case can affect
    // the next.
    auto site = NewSite(QStringLiteral("damaged%1").arg(++n));
    // Clears the messages before the site is reopened, so the count at the end covers this case
    // alone.
    HeadlessAppServices().Reset();
    const QString siteFile = site->SiteFileName();
    WriteBytes(ContactsFile(*site), c.bytes);
    site = std::make_unique<TZvSite>(siteFile, true);
    // Every operation works on an empty list ...
    EXPECT_EQ(site->GetNextContact(false), nullptr);
    // The last case does contain this address, but under an html root. Unlike a contacts list cut
    // short, nothing is recovered from it.
    EXPECT_EQ(site->FindContact("a@b.c"), nullptr);
    site->ImportContact("Ann", "ann@example.org");
    EXPECT_EQ(Emails(*site), QStringList{"Ann<ann@example.org>"});
    site->RemoveContact("ann@example.org");
    site->ImportContact("Bob", "bob@example.org");
    // ... the file was reported once, and saving the site leaves it as it was.
    EXPECT_TRUE(site->FUnreadableFiles.contains(ContactsFile(*site)));
    EXPECT_TRUE(site->Save());
    EXPECT_EQ(ReadBytes(ContactsFile(*site)), c.bytes);
    // Exactly one message may name the file, although the list was searched, changed and saved
    // after the failed read.
    EXPECT_EQ(HeadlessAppServices().Messages().filter("contacts.xml").size(), 1)
        << HeadlessAppServices().Messages().join("\n").toStdString();
  }
}

TEST_F(SiteTest, APasswordThatCannotBeDecipheredIsKeptAsStoredUntilChanged) {
  auto site = NewSite();
  // Anna's stored text cannot be deciphered while Bob's can, so one save has to handle both kinds.
  WriteBytes(UsersFile(*site), "anna=xNOTDES{EQUSEP}\r\nbob=" + EncodeFieldText("b", Key()).toUtf8() + "\r\n");
  site->LoadUsers();
  site->FUsersModified = true;
  site->SaveUSers();
  // The stored text returns byte for byte, even with its old {EQUSEP} escape. Encoding it again
  // would change a password nobody had edited.
  EXPECT_TRUE(ReadBytes(UsersFile(*site)).contains("anna=xNOTDES{EQUSEP}\r\n"));
  // Index 0 is anna because loading keeps the order of the file. Once the entry differs from what
  // was loaded, it is encoded like any other, as the reload below shows.
  site->FUsers[0] = "anna=new";
  site->FUsersModified = true;
  site->SaveUSers();
  site->LoadUsers();
  EXPECT_EQ(site->FUsers, (QStringList{"anna=new", "bob=b"}));
}

TEST_F(SiteTest, ContactsAreFoundImportedAndRemoved) {
  auto site = NewSite();
  site->LoadContacts();
  EXPECT_FALSE(site->FContactsModified);
  site->ImportContact("Ann", "ann@example.org");
  site->ImportContact("Bob", "bob@example.org");
  site->ImportContact("Carl", "carl@example.org");
  EXPECT_TRUE(site->FContactsModified);
  // The same address in other letters replaces the contact, which goes last.
  site->ImportContact("Ann again", "ANN@Example.org");
  // Addresses are compared without regard to case, but the new spelling is the one stored. Ann's
  // old entry leaves the front, so Bob moves up to first.
  EXPECT_EQ(Emails(*site), (QStringList{"Bob<bob@example.org>", "Carl<carl@example.org>", "Ann again<ANN@Example.org>"}));
  ASSERT_TRUE(site->FindContact("Bob@EXAMPLE.org"));
  EXPECT_EQ(site->FindContact("Bob@EXAMPLE.org")->ReadString("name"), "Bob");
  EXPECT_EQ(site->FindContact("nobody@example.org"), nullptr);

  // Removing an unknown address changes nothing and marks nothing.
  ASSERT_TRUE(site->Save());
  // A clean starting point: the save has cleared the flag, so whatever is set afterwards comes
  // from RemoveContact.
  ASSERT_FALSE(site->GetModified());
  site->RemoveContact("nobody@example.org");
  EXPECT_FALSE(site->GetModified());
  EXPECT_FALSE(site->FContactsModified);
  site->RemoveContact("BOB@example.org");
  EXPECT_TRUE(site->GetModified());
  EXPECT_EQ(Emails(*site), (QStringList{"Carl<carl@example.org>", "Ann again<ANN@Example.org>"}));
}

TEST_F(SiteTest, NextContactKeepsOneProgramWidePosition) {
  auto site = NewSite();
  EXPECT_EQ(site->GetNextContact(false), nullptr);
  for (const char* e : {"a@x.org", "b@x.org", "c@x.org"}) site->ImportContact(e, e);
  // Turns the null at the end of the list into a word, so that it can be compared within the
  // sequence.
  auto email = [](TXMLTag* t) { return t ? t->ReadString("email") : QStringLiteral("none"); };
  QStringList seen;
  seen << email(site->GetNextContact(false));
  // Positions 1 and 2 give b and c, and 3 is past the end and gives none. The next step goes from
  // the restarted 0 to 1, so b follows and a is skipped. A caller who wants the first contact
  // again must pass false.
  for (int i = 0; i < 5; ++i) seen << email(site->GetNextContact(true));
  // Past the last contact: none once, then the position restarted at 0 and grew by one.
  EXPECT_EQ(seen, (QStringList{"a@x.org", "b@x.org", "c@x.org", "none", "b@x.org", "c@x.org"}));
  EXPECT_EQ(email(site->GetNextContact(false)), "a@x.org");
  // The position is the program's, not the site's.
  auto other = NewSite("other");
  other->ImportContact("z", "z@x.org");
  other->ImportContact("y", "y@x.org");
  // The call with false on the first site left the position at 0. Advancing on the other site
  // moves it to 1, which is y, so z is never returned.
  EXPECT_EQ(email(other->GetNextContact(true)), "y@x.org");
}

TEST_F(SiteTest, ContactsFileIsUtf8WithByteOrderMarkAndOnlyWrittenWhenChanged) {
  auto site = NewSite();
  // Marks the site but not its contacts, so the save succeeds without creating a contacts file.
  site->SetModified(true);
  ASSERT_TRUE(site->Save());
  EXPECT_FALSE(QFileInfo::exists(ContactsFile(*site))); // never touched: no file
  site->ImportContact(QStringLiteral(u"Zoë"), "zoe@example.org");
  ASSERT_TRUE(site->Save());
  const QByteArray bytes = ReadBytes(ContactsFile(*site));
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(bytes.contains(QStringLiteral(u"<name>Zoë</name>").toUtf8()));
  // A second parser, independent of the program's own, confirms that the file is well-formed. The
  // xmllint tool must be installed for this.
  EXPECT_EQ(zvtest::RunTool("xmllint", {"--noout", ContactsFile(*site)}), 0);

  TZvSite again(site->SiteFileName(), true);
  ASSERT_TRUE(again.FindContact("zoe@example.org"));
  EXPECT_EQ(again.FindContact("zoe@example.org")->ReadString("name"), QStringLiteral(u"Zoë"));
}

TEST_F(SiteTest, StockStatusNames) {
  struct Case {
    const char* name;
    const char* id;
    const char* label; // in the shipped English site messages
  };
  // Names must match exactly: a different case, an empty name or a trailing blank gives an empty
  // id and an empty label, not the out of stock default.
  const Case cases[] = {
      {"instock", "STS_OK", "In stock"},
      {"limited", "STS_LTD", "Limited quantity"},
      {"7days", "STS_OUT_1", "Available within 7 days"},
      {"7to15days", "STS_OUT_2", "Available in 7 to 15 days"},
      {"15daysmore", "STS_OUT_3", "Available in 15 days or more"},
      {"unknowndelay", "STS_OUT_4", "Available, delay unknown"},
      {"outofstock", "STS_OUT_DEF", "Out of stock"},
      {"InStock", "", ""},
      {"", "", ""},
      {"instock ", "", ""},
  };
  // The labels come from this file, so it must be in the locale folder before FML_LoadLCFiles
  // runs. ZV_SOURCE_DIR has to point to the source tree.
  QFile::copy(qEnvironmentVariable("ZV_SOURCE_DIR") + "/assets/data/locale/LCSiteMessages-en.default.txt",
              LocaleDir() + "LCSiteMessages-en.default.txt");
  auto site = NewSite();
  site->FML_LoadLCFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(site->GetStockStatusIDFromInternalName(c.name), c.id);
    EXPECT_EQ(site->GetStockStatusLabelFromInternalName(c.name), c.label);
  }
}

} // namespace

} // namespace test_uzvSiteContacts
