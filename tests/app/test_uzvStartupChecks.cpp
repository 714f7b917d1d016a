#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtWidgets/QPushButton>

#include "fzvDialogSME.h"
#include "sDVIniFile.h"
#include "uzvApplication.h"
#include "uzvEventLog.h"
#include "uzvFolders.h"
#include "zvModalDriver.h"
#include "zvTestSupport.h"

namespace test_uzvStartupChecks {

namespace {

class StartupCheckTest : public zvtest::TempDirTest {
protected:
  void SetUp() override {
    FSaved = ZvFolders();
    TZvFolders f = FSaved;
    f.DataDir = PathOf("user");
    f.SitesDir = PathOf("sites");
    SetZvFolders(f);
    QDir().mkpath(PathOf("user"));
    QDir().mkpath(PathOf("sites"));
    SetSettingsIni(nullptr);
  }
  void TearDown() override {
    SetSettingsIni(nullptr);
    SetZvFolders(FSaved);
  }
  QString Stored() const {
    return SettingsIni().ReadString("General", "LastPersonalFolderPath", "<none>");
  }
  QString Log() const {
    QFile f(EventLogFileName());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // Runs the check, answering its question (if any) with the button of that name.
  bool Check(const QString& current, const char* answer, QString* asked = nullptr) {
    zvtest::ModalDriver driver({[&](QWidget* w) {
      if (asked) *asked = w->windowTitle();
      zvtest::Child<QPushButton>(w, answer)->click();
    }});
    const bool go = CheckDocumentsFolder(current);
    if (!asked) {
      EXPECT_EQ(driver.StepsRun(), 0u) << "unexpected question";
    }
    return go;
  }
  TZvFolders FSaved;
};

TEST_F(StartupCheckTest, DocumentsFolderMovedOrMissingAsksBeforeStarting) {
  // First start: nothing to compare with.
  EXPECT_TRUE(Check("/home/u/Documents", "btnYes"));
  EXPECT_EQ(Stored(), "/home/u/Documents");
  EXPECT_TRUE(Check("/home/u/Documents", "btnYes"));

  // Moved: a warning; No ends the start and keeps the stored folder.
  QString title;
  EXPECT_FALSE(Check("/data/Documents", "btnNo", &title));
  EXPECT_EQ(title, "Warning");
  EXPECT_EQ(Stored(), "/home/u/Documents");
  EXPECT_TRUE(Log().contains("MyDoc has changed : (cur=/data/Documents) (old=/home/u/Documents)"));
  EXPECT_FALSE(Check("/data/Documents", "btnCancel", &title));
  EXPECT_TRUE(Check("/data/Documents", "btnYes", &title));
  EXPECT_EQ(Stored(), "/data/Documents");

  // None at all: an error; Yes starts anyway and the stored folder stays.
  EXPECT_TRUE(Check("", "btnYes", &title));
  EXPECT_EQ(title, "Error");
  EXPECT_TRUE(Log().contains("MyDoc is <null> !"));
  EXPECT_EQ(Stored(), "/data/Documents");
  EXPECT_FALSE(Check("", "btnNo", &title));
}

TEST_F(StartupCheckTest, StartMarkerFoundMeansTheLastStartStoppedEarly) {
  // The marker lives among the user's sites: they must come through untouched.
  zvtest::WriteBytes(PathOf("sites/MySite/site14.xml"), "<site/>");
  zvtest::WriteBytes(PathOf("sites/zvstart.bak"), "keep");
  EXPECT_TRUE(ToggleStartMarker());
  EXPECT_TRUE(QFile::exists(PathOf("sites/zvstart")));
  EXPECT_FALSE(ToggleStartMarker());
  EXPECT_FALSE(QFile::exists(PathOf("sites/zvstart")));
  EXPECT_TRUE(ToggleStartMarker());
  RemoveStartMarker();
  EXPECT_FALSE(QFile::exists(StartMarkerFile()));
  RemoveStartMarker(); // no marker: nothing happens
  EXPECT_TRUE(QFile::exists(PathOf("sites/MySite/site14.xml")));
  EXPECT_TRUE(QFile::exists(PathOf("sites/zvstart.bak")));
}

} // namespace

} // namespace test_uzvStartupChecks
