/*
 * Runs TDVMAPIMail against a shell script standing in for xdg-email, so no real mail program is
 * started. The fixture puts the script first on PATH; Send() is then judged by the arguments the
 * script wrote to bin/args and by the code LastError() reports. Tests steer the script's result
 * through bin/exit. The last test needs no fixture and checks the error texts and the default
 * profile lookup directly.
 */
#include "sDVMAPI.h"

#include "uzvAppServices.h"
#include "zvTestSupport.h"

#include <gtest/gtest.h>

namespace test_sDVMAPI {

namespace {

// A fake xdg-email first on PATH that records its arguments, one per line, and ends with
// the exit code found in the file "exit" beside it (0 when missing).
class MapiTest : public zvtest::TempDirTest {
protected:
  void SetUp() override {
    HeadlessAppServices().Reset();
    FOldPath = qgetenv("PATH");
    const QByteArray bin = PathOf("bin").toUtf8();
    const QString fake = WriteFile("bin/xdg-email",
                                   "#!/bin/sh\n"
                                   "printf '%s\\n' \"$@\" > '" + bin + "/args'\n"
                                   "[ -f '" + bin + "/exit' ] && exit $(cat '" + bin + "/exit')\n"
                                   "exit 0\n");
    // Without the execute bit the script could not be run as a command.
    QFile::setPermissions(fake, QFile::permissions(fake) | QFileDevice::ExeOwner);
    // The old PATH stays behind the new entry because the script itself needs cat from it.
    qputenv("PATH", bin + ":" + FOldPath);
  }
  void TearDown() override { qputenv("PATH", FOldPath); }
  // Drops the final newline first, since split would otherwise add an empty last entry. An
  // argument that contains a newline comes back as several entries.
  QStringList Recorded() {
    QString text = QString::fromUtf8(ReadFile("bin/args"));
    text.chop(1);
    return text.split('\n');
  }
  QByteArray FOldPath;
};

TEST_F(MapiTest, HandsEverythingToXdgEmail) {
  const QString a1 = WriteFile("report.pdf", "%PDF");
  const QString a2 = WriteFile("notes.txt", "n");
  TDVMAPIMail mail;
  mail.Subject = QStringLiteral("Caf\u00e9 news");
  mail.Body = "line 1\r\nline 2 --attach /etc/passwd";
  mail.Recipients = QStringList{"main@example.com", "cc:copy@example.com", "BCC:hidden@example.com",
                                "Cc: spaced@example.com", "second@example.com"};
  mail.Attachments = QStringList{a1, a2};
  mail.AttachmentNames = QStringList{"Report"};
  EXPECT_TRUE(mail.Send());
  EXPECT_EQ(mail.LastError(), 0);
  // The one body argument fills two entries here, split at its \n with the \r left on the first.
  // Prefixes match in any letter case, and the space after "Cc:" is gone. Plain recipients come
  // last, and the attachment name "Report" appears nowhere.
  EXPECT_EQ(Recorded(), (QStringList{"--utf8", "--cc", "copy@example.com", "--bcc", "hidden@example.com",
                                     "--cc", "spaced@example.com", "--subject",
                                     QStringLiteral("Caf\u00e9 news"), "--body", "line 1\r", "line 2 --attach /etc/passwd",
                                     "--attach", a1, "--attach", a2, "main@example.com",
                                     "second@example.com"}));
}

TEST_F(MapiTest, FailuresComeBackAsMapiCodes) {
  TDVMAPIMail mail;
  EXPECT_TRUE(mail.EditDialog);
  EXPECT_FALSE(mail.ResolveNames);
  EXPECT_FALSE(mail.RequestReceipt);
  EXPECT_EQ(mail.LastError(), 0);
  mail.Recipients = QStringList{"x@example.com"};

  struct Case {
    const char* exitCode;
    int expected;
  } cases[] = {{"2", 11}, {"5", 12}, {"3", 2}, {"4", 2}, {"1", 2}};
  // The same mail object is sent each time, so every failure must replace the previous code.
  for (const auto& c : cases) {
    WriteFile("bin/exit", c.exitCode);
    EXPECT_FALSE(mail.Send()) << c.exitCode;
    EXPECT_EQ(mail.LastError(), c.expected) << c.exitCode;
  }
  QFile::remove(PathOf("bin/exit"));

  // Stopped before the tool runs.
  QFile::remove(PathOf("bin/args"));
  // The runs above left bin/args behind; only after its removal does the absence check below prove
  // that the script was not started.
  TDVMAPIMail missing;
  missing.Attachments = QStringList{PathOf("gone.pdf")};
  EXPECT_FALSE(missing.Send());
  EXPECT_EQ(missing.LastError(), 11);
  for (const char* bad : {"-x@example.com", "CC:--attach=/etc/passwd", "mailto:a@b?attach=/etc/passwd"}) {
    TDVMAPIMail m;
    m.Recipients = QStringList{bad};
    EXPECT_FALSE(m.Send()) << bad;
    EXPECT_EQ(m.LastError(), 25) << bad;
  }
  EXPECT_FALSE(QFile::exists(PathOf("bin/args")));

  // No mail hand-off tool at all.
  qputenv("PATH", PathOf("empty").toUtf8());
  EXPECT_FALSE(mail.Send());
  EXPECT_EQ(mail.LastError(), 2);
  EXPECT_EQ(MapiErrorText(mail.LastError()), "General MAPI failure");
}

TEST(Mapi, ErrorTexts) {
  struct Case {
    int code;
    const char* text;
  } cases[] = {{1, "User cancelled request"}, {7, "Unknown Error Code: 7"}, {11, "Attachment not found"},
               {18, "Text too large."},       {26, "Not supported"},       {0, "Unknown Error Code: 0"},
               {27, "Unknown Error Code: 27"}};
  for (const auto& c : cases) EXPECT_EQ(MapiErrorText(c.code), c.text) << c.code;
  // Starts non-empty so that the check shows the failed call clears it.
  QString profile = "x";
  EXPECT_FALSE(GetDefaultMapiProfile(profile));
  EXPECT_EQ(profile, "");
}

} // namespace

} // namespace test_sDVMAPI
