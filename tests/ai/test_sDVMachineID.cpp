#include "sDVMachineID.h"

#include "uzvFolders.h"
#include "zvTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace test_sDVMachineID {

namespace {

class MachineIDTest : public zvtest::TempDirTest {
protected:
  void SetUp() override {
    FSaved = ZvFolders();
    TZvFolders f = FSaved;
    f.DataDir = PathOf(QStringLiteral("data")) + u'/';
    SetZvFolders(f);
  }
  void TearDown() override {
    SetZvFolders(FSaved);
    TempDirTest::TearDown();
  }
  // "ZV_" and the first 24 digits that sha256sum gives for the file's first line.
  QString FromSha256sum() {
    const QString source = WriteFile(QStringLiteral("source"), zvtest::ReadBytes(MachineIdFileName()).split('\n').first());
    QString out;
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("sha256sum"), {source}, &out), 0) << out.toStdString();
    return QStringLiteral("ZV_") + out.left(24);
  }
  TZvFolders FSaved;
};

TEST_F(MachineIDTest, MadeFromAGuidKeptInTheDataFolder) {
  const QString id = GetMachineID();
  EXPECT_EQ(id.size(), 27);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^ZV_[0-9a-f]{24}$")).match(id).hasMatch()) << id.toStdString();
  ASSERT_EQ(MachineIdFileName(), Path() + QStringLiteral("/data/machine-id"));
  const QByteArray kept = zvtest::ReadBytes(MachineIdFileName());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}\n$"))
                  .match(QString::fromLatin1(kept))
                  .hasMatch())
      << kept.toStdString();
  EXPECT_EQ(QFile::permissions(MachineIdFileName()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
            QFile::Permissions());
  EXPECT_EQ(id, FromSha256sum());

  // Stable from call to call; a new one once the file is gone.
  EXPECT_EQ(GetMachineID(), id);
  EXPECT_EQ(GetMachineID(), id);
  ASSERT_TRUE(QFile::remove(MachineIdFileName()));
  const QString renewed = GetMachineID();
  EXPECT_NE(renewed, id);
  EXPECT_EQ(renewed, FromSha256sum());
}

TEST_F(MachineIDTest, SourceOfTheFileIsUsedAsItIs) {
  WriteFile(QStringLiteral("data/machine-id"), "{0F3A0000-1111-2222-3333-444455556666}\r\nsecond line\n");
  EXPECT_EQ(GetOrCreateMachineIdFile(), QStringLiteral("{0F3A0000-1111-2222-3333-444455556666}"));
  EXPECT_EQ(GetMachineID(), MachineIDOfSource(QStringLiteral("{0F3A0000-1111-2222-3333-444455556666}")));
  // An empty first line is replaced by a new identifier.
  WriteFile(QStringLiteral("data/machine-id"), "\nrest\n");
  const QString made = GetOrCreateMachineIdFile();
  EXPECT_EQ(made.size(), 38);
  EXPECT_EQ(zvtest::ReadBytes(MachineIdFileName()), made.toLatin1() + '\n');
}

TEST_F(MachineIDTest, UnreadableFileIsLeftAsItIs) {
  // A folder in the file's place cannot be read as a file, whoever runs the test.
  ASSERT_TRUE(QDir().mkpath(MachineIdFileName() + QStringLiteral("kept")));
  ASSERT_TRUE(QDir().rename(MachineIdFileName() + QStringLiteral("kept"), MachineIdFileName()));
  WriteFile(QStringLiteral("data/machine-id/inside"), "x");
  // The identifier is still formed, from an empty source, and nothing is replaced.
  EXPECT_EQ(GetMachineID(), MachineIDOfSource(QString()));
  EXPECT_TRUE(QFileInfo(MachineIdFileName()).isDir());
  EXPECT_EQ(ReadFile(QStringLiteral("data/machine-id/inside")), QByteArray("x"));
}

TEST_F(MachineIDTest, IdentifierOfASource) {
  // sha256sum of the empty text begins e3b0c442...
  EXPECT_EQ(MachineIDOfSource(QString()), QStringLiteral("ZV_e3b0c44298fc1c149afbf4c8"));
}

} // namespace

} // namespace test_sDVMachineID
