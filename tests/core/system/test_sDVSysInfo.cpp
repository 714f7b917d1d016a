#include "sDVSysInfo.h"

#include "zvTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace test_sDVSysInfo {

namespace {

TEST(SysInfo, VersionTextFromItsParts) {
  struct Case {
    const char* caption;
    const char* kernel;
    bool is64, server;
    int build;
    const char* expected;
  } cases[] = {
      {"Debian GNU/Linux 12 (bookworm)", "6.1", true, false, 0, "Debian GNU/Linux 12 (bookworm) x64 [6.1]"},
      {"Some OS", "5.10", false, true, 0, "Some OS [5.10S]"},
      {"", "10.0", true, false, 22631, "[10.0] Unknown Platform (Build 22631)"},
      {"Some OS", "", true, false, 3, "Unknown Platform (Build 3)"},
  };
  // Row two shows the optional pieces: no x64 without the 64-bit flag, an S after the kernel for a
  // server, and no build when it is 0. An empty caption or an empty kernel gives Unknown Platform
  // with the build, and an empty kernel drops even a known caption.
  for (const auto& c : cases)
    EXPECT_EQ(WindowsVersionText(c.caption, c.kernel, c.is64, c.server, c.build), c.expected);

  // The kernel differs by machine, so only its form is checked: two numbers around one dot. The
  // closing bracket right after it in the full text also requires that this machine is not
  // reported as a server, which would put an S there.
  const QString kernel = GetKernelVersionText();
  EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+$").match(kernel).hasMatch()) << kernel.toStdString();
  EXPECT_NE(kernel, "0.0");
  EXPECT_TRUE(GetWindowsVersionText().contains("[" + kernel + "]"));
}

TEST(SysInfo, CaptionFromOsRelease) {
  // PRETTY_NAME wins over NAME and VERSION, even when it comes after them.
  EXPECT_EQ(OsCaptionFromOsRelease("NAME=\"Debian GNU/Linux\"\nVERSION=\"12 (bookworm)\"\n"
                                   "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n"),
            "Debian GNU/Linux 12 (bookworm)");
  // Without PRETTY_NAME the caption is NAME, a space and VERSION; values may be bare or in single
  // quotes.
  EXPECT_EQ(OsCaptionFromOsRelease("NAME=Fedora\nVERSION='39'\n"), "Fedora 39");
  // A leading "microsoft " is cut off, in lower case too.
  EXPECT_EQ(OsCaptionFromOsRelease("PRETTY_NAME=\"microsoft Windows 11 Pro\"\n"), "Windows 11 Pro");
  EXPECT_EQ(OsCaptionFromOsRelease(""), "");
}

TEST(SysInfo, ProcessorName) {
  // With several processors listed, the last model name is the one returned.
  EXPECT_EQ(ProcessorNameFromCpuInfo("processor\t: 0\nmodel name\t: First CPU\n\n"
                                     "processor\t: 1\nmodel name\t: Second CPU @ 2.0GHz\n"),
            "Second CPU @ 2.0GHz");
  // Without a "model name" line the board's Model line serves instead; the CPU part number is
  // passed over.
  EXPECT_EQ(ProcessorNameFromCpuInfo("processor : 0\nCPU part : 0xd08\nModel : Raspberry Pi 4\n"),
            "Raspberry Pi 4");
  EXPECT_FALSE(GetProcessorName().isEmpty());
}

TEST(SysInfo, MailAccountsXml) {
  TDVMailAccount a{"me@example.com", "smtp.example.com", "25", "", false};
  TDVMailAccount b{"you@example.com", "mail.example.com", " 587 ", " you ", true};
  // Port 25, an empty user name and a false password flag leave out their elements, so the first
  // account has only address and server. The second shows port and user name trimmed: " 587 "
  // becomes 587.
  EXPECT_EQ(MailAccountsXml({a, b}),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<mail_accounts>\r\n"
            "\t<account>\r\n\t<email_address>me@example.com</email_address>\r\n"
            "\t<smtp_server>smtp.example.com</smtp_server>\r\n\t</account>\r\n"
            "\t<account>\r\n\t<email_address>you@example.com</email_address>\r\n"
            "\t<smtp_server>mail.example.com</smtp_server>\r\n\t<smtp_port>587</smtp_port>\r\n"
            "\t<smtp_username>you</smtp_username>\r\n\t<smtp_needpassword>true</smtp_needpassword>\r\n"
            "\t</account>\r\n</mail_accounts>");
  // With no accounts the declaration and the root element are still written.
  EXPECT_EQ(GetWindowsMailAccountsXml(),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<mail_accounts>\r\n</mail_accounts>");
}

TEST(SysInfo, ProgramFileFromCommand) {
  struct Case {
    const char* command;
    const char* expected;
  } cases[] = {
      {"\"/opt/Mail App/Thunderbird\" -compose \"%u\"", "thunderbird"},
      {"evolution %U", "evolution"},
      {"\"C:\\Program Files\\Mozilla Thunderbird\\Thunderbird.exe\" -osint -compose \"%1\"", "thunderbird.exe"},
      {"", ""},
  };
  // The quotes keep a path with spaces together; what follows the last slash or backslash is
  // lower-cased, and an .exe ending stays.
  for (const auto& c : cases) EXPECT_EQ(ProgramFileFromCommand(c.command), c.expected) << c.command;
}

class DesktopDefaultsTest : public zvtest::TempDirTest {
protected:
  void SetUp() override {
    // The old values must be read before the first qputenv below, or TearDown would put back the
    // test's own folders.
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
      FSaved.emplace_back(v, qgetenv(v));
    qputenv("XDG_CONFIG_HOME", PathOf("config").toUtf8());
    qputenv("XDG_CONFIG_DIRS", PathOf("sysconfig").toUtf8());
    qputenv("XDG_DATA_HOME", PathOf("data").toUtf8());
    // The MIME database stays reachable.
    qputenv("XDG_DATA_DIRS", PathOf("sysdata").toUtf8() + ":/usr/local/share:/usr/share");
  }
  void TearDown() override {
    for (const auto& [name, value] : FSaved) qputenv(name, value);
  }
  // Each variable's name with its value from before the test; the names are string literals, so
  // the stored pointers stay valid.
  std::vector<std::pair<const char*, QByteArray>> FSaved;
};

TEST_F(DesktopDefaultsTest, DefaultMailProgramAndOpenCommand) {
  // gone.desktop is listed first but has no file, so the lookup has to move on to mymail.desktop.
  WriteFile("config/mimeapps.list", "[Default Applications]\n"
                                    "x-scheme-handler/mailto=gone.desktop;mymail.desktop;\n"
                                    "application/pdf=viewer.desktop\n");
  WriteFile("data/applications/mymail.desktop",
            "[Desktop Entry]\nType=Application\nName=My Mail\nName[fr]=Mon courrier\n"
            "Exec=\"/opt/My Mail/MyMail\" --compose %u\n");
  WriteFile("sysdata/applications/viewer.desktop",
            "[Desktop Entry]\nName=Viewer\nExec=" + QCoreApplication::applicationFilePath().toUtf8() + " %f\n");
  // Index 0 gives the Name entry, index 1 the program file taken from Exec: "/opt/My Mail/MyMail"
  // becomes mymail.
  EXPECT_EQ(GetDefaultMailClient(0), "My Mail");
  EXPECT_EQ(GetDefaultMailClient(1), "mymail");
  // The extension matches whatever its case, and the Exec line comes back with its %f still in
  // place.
  EXPECT_EQ(GetOpenCommandForFile("/some/Doc.PDF"), QCoreApplication::applicationFilePath() + " %f");
  EXPECT_EQ(GetOpenCommandForFile("notes.unknownext"), "");

  // The program that opens the type is this test program, whose version is known.
  TFileVersionInfo info;
  GetAssociatedProgramInfo(info, ".pdf");
  EXPECT_EQ(info.Filename, QCoreApplication::applicationFilePath());
  EXPECT_EQ(info.FileVersion, "14.3.0.1");
  TFileVersionInfo none;
  none.Comments = "kept";
  // For a type without a program the other fields keep what the caller had in them.
  GetAssociatedProgramInfo(none, ".unknownext");
  EXPECT_EQ(none.Filename, "");
  EXPECT_EQ(none.Comments, "kept");
}

TEST(SysInfo, VersionOfProgramFiles) {
  TFileVersionInfo info;
  info.ProductName = "kept";
  // A missing file still sets Filename, while ProductName keeps its earlier value.
  ReadFileVersionInfo(info, "/no/such/file.exe");
  EXPECT_EQ(info.Filename, "/no/such/file.exe");
  EXPECT_EQ(info.ProductName, "kept");
  EXPECT_EQ(info.FileVersion, "");

  ReadFileVersionInfo(info, QCoreApplication::applicationFilePath());
  EXPECT_EQ(info.FileVersion, "14.3.0.1");
  EXPECT_EQ(info.ProductVersion, "14.3.0.1");

  int major = -1, minor = -1;
  EXPECT_TRUE(GetModuleVersion(major, minor));
  EXPECT_EQ(major, 14);
  EXPECT_EQ(minor, 3);
  // A file without a version returns false and sets both numbers to 0, overwriting the 14 and 3
  // from the call before.
  EXPECT_FALSE(GetModuleVersion(major, minor, "/bin/sh"));
  EXPECT_EQ(major, 0);
  EXPECT_EQ(minor, 0);
}

TEST(SysInfo, FallBacksWhereOnlyWindowsKnows) {
  EXPECT_EQ(GetAntivirusName(), "<AV not found>");
  EXPECT_EQ(GetWindowsAccountEmail(), "");
  EXPECT_FALSE(HasWineExports());
  EXPECT_FALSE(IsWindowsServer());
  EXPECT_TRUE(IsWindowsVistaOrLater());
  EXPECT_TRUE(IsWindows7OrLater());
  EXPECT_FALSE(IsWow64());
  EXPECT_TRUE(GetTempFolder().endsWith('/'));
  EXPECT_FALSE(GetWindowsUserName().isEmpty());
  EXPECT_FALSE(GetComputerNameText().isEmpty());
}

} // namespace

} // namespace test_sDVSysInfo
