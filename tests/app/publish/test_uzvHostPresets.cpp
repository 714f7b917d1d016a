/*
 * Checks how host presets are read from an INI file and used to fill the publishing settings. Most
 * cases write an INI text into a temporary folder, read it back and compare the names, fields and
 * default provider that result. Others expand the placeholders of a template, build the text shown
 * in the provider list, or pass a downloaded file through its check, comparison and installation.
 * Refused content has to leave the installed file as it was.
 */
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include "sDVIniFile.h"
#include "uzvHostPresets.h"

namespace test_uzvHostPresets {

namespace {

// The local QFile closes when the function returns, which flushes the bytes before a caller opens
// the path for reading.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString file = dir.filePath(name);
  QFile f(file);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return file;
}

// The sections stand out of alphabetical order on purpose, so that the sorted name list proves
// something, and the one starting with "#" must not appear in that list. "Zeta Host" sets nothing
// but FTP and so shows the defaults.
const QByteArray kHostPresets =
    "[Zeta Host]\r\nFTP=ftp.zeta.example\r\n"
    "[Acme France]\r\nCOUNTRY=fr\r\nFTP=ftp.acme.example:2121/www\r\nSITE=web.example/[IDFL]/[ID]\r\n"
    "SUBDOMAIN=Yes\r\nFTPMODE=SFTP\r\nSSL=Yes\r\nPASSIVEFTP=0\r\nENCODEPWD=no\r\n"
    "[Free]\r\nLOGIN=u_[id]\r\n"
    "[#hidden]\r\nFTP=x\r\n"
    "[Odd]\r\nWEB=a,b;c \"d\" e\\f\r\n";

TEST(HostPresets, SectionsGiveTemplatesWithDefaults) {
  QTemporaryDir dir;
  const TDVIniFile ini(WriteFile(dir, "hosts14.ini", kHostPresets));
  EXPECT_EQ(HostProviderNames(ini), QStringList({"Acme France", "Free", "Odd", "Zeta Host"}));

  const TZvHostPreset acme = ReadHostPreset(ini, "acme france");
  EXPECT_EQ(acme.Ftp, "ftp.acme.example:2121/www");
  // FTPMODE=SFTP reads as 2; a section without the key gives 0, as the bare preset shows below.
  EXPECT_EQ(acme.FtpMode, 2);
  EXPECT_TRUE(acme.Ssl);
  EXPECT_FALSE(acme.PassiveFtp);
  EXPECT_FALSE(acme.EncodePassword);
  EXPECT_TRUE(acme.UsesWebspaceName);
  EXPECT_EQ(acme.Login, "[ID]");

  // Separators, quotes and backslashes are read back as they stand, whatever the case of the name.
  const TZvHostPreset odd = ReadHostPreset(ini, "ODD");
  EXPECT_EQ(odd.Web, "a,b;c \"d\" e\\f");

  const TZvHostPreset bare = ReadHostPreset(ini, "Zeta Host");
  EXPECT_EQ(bare.Port, "21");
  EXPECT_EQ(bare.Login, "[ID]");
  EXPECT_TRUE(bare.PassiveFtp);
  EXPECT_TRUE(bare.EncodePassword);
  EXPECT_FALSE(bare.UsesWebspaceName);
  EXPECT_FALSE(bare.Ssl);
  EXPECT_EQ(bare.FtpMode, 0);

  struct Lang {
    QString lang, provider;
  };
  for (const Lang& c : {Lang{"fr", "Free"}, Lang{"FR", "Free"}, Lang{"en", "Acme France"}})
    EXPECT_EQ(DefaultHostProvider(HostProviderNames(ini), c.lang), c.provider) << c.lang.toStdString();
  // Without "Free" in the list the French default falls back to the first name, and an empty list
  // gives an empty name.
  EXPECT_EQ(DefaultHostProvider({"Acme", "Zeta"}, "fr"), "Acme");
  EXPECT_EQ(DefaultHostProvider({}, "fr"), "");
}

TEST(HostPresets, PlaceholdersAreExpandedWithoutRegardToCase) {
  EXPECT_EQ(ExpandSiteTemplate("web.example/[IDFL]/[ID]", "martin", "martin"), "web.example/m/martin");
  // The second argument feeds [IDFL], of which only the first letter is used, and the third feeds
  // [ID]: "martin" and "shop" give "m/shop".
  EXPECT_EQ(ExpandSiteTemplate("web.example/[idfl]/[Id]", "martin", "shop"), "web.example/m/shop");
  EXPECT_EQ(ExpandSiteTemplate("web.example/[IDFL]/[ID]", "", ""), "web.example//");
  EXPECT_EQ(ExpandIdTemplate("ftp.[id].example/[ID]", "bob"), "ftp.bob.example/bob");

  struct Login {
    QString tpl, id, login;
  };
  // An identifier that already holds an "@" is a complete login and replaces the whole template,
  // so the "u_" prefix is dropped in the third case.
  for (const Login& c : {Login{"[ID]", "martin", "martin"}, Login{"u_[id]", "martin", "u_martin"},
                         Login{"u_[ID]", "martin@mail.example", "martin@mail.example"}})
    EXPECT_EQ(ExpandLoginTemplate(c.tpl, c.id), c.login) << c.tpl.toStdString();
  EXPECT_EQ(TextBeforeAt("martin@mail.example"), "martin");
  EXPECT_EQ(TextBeforeAt("martin"), "martin");
}

TEST(HostPresets, ListTextCutsTheNameAndAddsTheCountry) {
  const QString countries = "de;Germany;DEU\r\nfr;France;FRA\r\nbe;Belgium\r\n";
  struct Case {
    QString section, code, text;
  };
  // A country name or a bracketed suffix at the end of the section name is cut before the country
  // is added. An unknown code such as "xx" adds nothing.
  for (const Case& c : {Case{"Acme France", "FR", "Acme (France)"}, Case{"Host (Pro)", "de", "Host (Germany)"},
                        Case{"Plain", "", "Plain"}, Case{"Plain", "xx", "Plain"}, Case{"Be", "be", "Be (Belgium)"}})
    EXPECT_EQ(ProviderListText(c.section, CountryNameOf(countries, c.code)), c.text) << c.section.toStdString();
}

TEST(HostPresets, DownloadIsCheckedBeforeItReplacesTheFile) {
  struct Case {
    QByteArray content;
    bool accepted;
  };
  // One bad address refuses the whole content, even when the section before it is valid.
  for (const Case& c : {Case{kHostPresets, true}, Case{"[A]\r\nFTP=[ID].host.example/[ID]/www\r\n", true},
                        Case{"[A]\r\nFTP=ftp.example.net/www\r\n[B]\r\nFTP=ftp.x y.net\r\n", false},
                        Case{"[A]\r\nFTP=ftp.example.net|rm\r\n", false}, Case{"[A]\r\nFTP=../../etc\r\n", false},
                        Case{"", false}, Case{"no section here", false}})
    EXPECT_EQ(CheckPresetsContent(c.content).isEmpty(), c.accepted) << c.content.toStdString();

  QTemporaryDir dir;
  const QString file = WriteFile(dir, "hosts14.ini", kHostPresets);
  EXPECT_FALSE(PresetsDiffer(kHostPresets, file));
  QByteArray sameSize = kHostPresets;
  // Changing one letter keeps the length, so a comparison by size alone would miss the difference.
  sameSize[sameSize.indexOf("Zeta")] = 'B';
  EXPECT_TRUE(PresetsDiffer(sameSize, file));
  EXPECT_TRUE(PresetsDiffer(kHostPresets, dir.filePath("missing.ini")));

  EXPECT_FALSE(InstallPresets("[A]\r\nFTP=a b\r\n", file).isEmpty());
  QFile kept(file);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), kHostPresets);
  // A QFile that is still open refuses a second open(), so it is closed before it is used again
  // below.
  kept.close();
  const QByteArray utf8 = "[H\xC3\xB4te]\r\nFTP=ftp.example.net\r\n";
  EXPECT_EQ(InstallPresets(utf8, file), "");
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), utf8);
}

} // namespace

} // namespace test_uzvHostPresets
