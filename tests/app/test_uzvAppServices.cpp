/*
 * Drives the application services through their headless implementation, which takes queued
 * answers first, falls back to defaults and records what it was asked. That implementation is one
 * shared object, so the fixture returns it to a known state before each test. The version and
 * folder cases at the end stand outside the fixture.
 */
#include "uzvAppServices.h"

#include <gtest/gtest.h>

namespace test_uzvAppServices {

namespace {

class HeadlessServices : public ::testing::Test {
protected:
  void SetUp() override {
    // With nothing registered, AppServices() reaches the headless object, the same one H() hands
    // out for queueing and inspection. Reset() then keeps leftovers of an earlier test out of this
    // one.
    SetAppServices(nullptr);
    HeadlessAppServices().Reset();
  }
  TZvHeadlessAppServices& H() { return HeadlessAppServices(); }
};

TEST_F(HeadlessServices, AnswersWithDefaultsWhenNothingIsQueued) {
  EXPECT_EQ(AppServices().MessageBox("m", TZvMsgKind::Confirmation, mbYes | mbNo, mbNo), mbNo);
  // With mbNone as the default there is no button to fall back on, and mbYes comes back from the
  // Yes and Cancel offered.
  EXPECT_EQ(AppServices().MessageBox("m", TZvMsgKind::Warning, mbYes | mbCancel, mbNone), mbYes);
  EXPECT_TRUE(AppServices().Confirm("sure?", true));
  EXPECT_FALSE(AppServices().Confirm("sure?", false));
  QString value = "proposal";
  EXPECT_TRUE(AppServices().InputBox("c", "p", value));
  EXPECT_EQ(value, "proposal");
}

TEST_F(HeadlessServices, QueuedAnswersComeFirstInOrder) {
  H().QueueButton(mbCancel);
  H().QueueButton(mbRetry);
  H().QueueConfirm(false);
  H().QueueInput("typed");
  H().QueueInputCancel();
  // mbCancel is not among the offered buttons: a queued answer is returned as it stands.
  EXPECT_EQ(AppServices().MessageBox("a", TZvMsgKind::Error, mbOK, mbOK), mbCancel);
  EXPECT_EQ(AppServices().MessageBox("b", TZvMsgKind::Error, mbOK, mbOK), mbRetry);
  EXPECT_EQ(AppServices().MessageBox("c", TZvMsgKind::Error, mbOK, mbOK), mbOK);
  EXPECT_FALSE(AppServices().Confirm("q", true));
  QString v = "x";
  EXPECT_TRUE(AppServices().InputBox("c", "p", v));
  EXPECT_EQ(v, "typed");
  v = "keep";
  EXPECT_FALSE(AppServices().InputBox("c", "p", v));
  EXPECT_EQ(v, "keep");
  // Message boxes, confirmations and inputs share one record in call order; an input adds its
  // prompt "p", not its caption "c", even when cancelled.
  EXPECT_EQ(H().Messages(), (QStringList{"a", "b", "c", "q", "p", "p"}));
}

TEST_F(HeadlessServices, ProgressCancelsAfterTheAskedNumberOfChecks) {
  H().CancelProgressAfter(2);
  auto p = AppServices().BeginProgress("Building", true);
  EXPECT_FALSE(p->Cancelled());
  EXPECT_FALSE(p->Cancelled());
  EXPECT_TRUE(p->Cancelled());
  // The comma operator sets -1 before the second progress begins.
  auto never = (H().CancelProgressAfter(-1), AppServices().BeginProgress("again", true));
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(never->Cancelled());
}

TEST_F(HeadlessServices, WaitCursorNestsAndLogCollects) {
  {
    TDVWaitCursor outer;
    TDVWaitCursor inner;
    EXPECT_EQ(H().WaitCursorDepth(), 2);
  }
  EXPECT_EQ(H().WaitCursorDepth(), 0);
  AppServices().Log("one");
  AppServices().Log("two");
  EXPECT_EQ(H().LogLines(), (QStringList{"one", "two"}));
}

TEST_F(HeadlessServices, RegisteredImplementationTakesOver) {
  TZvHeadlessAppServices other;
  SetAppServices(&other);
  AppServices().Log("to other");
  // The registration is a plain pointer to a local, so it must be withdrawn before other is
  // destroyed.
  SetAppServices(nullptr);
  EXPECT_EQ(other.LogLines(), QStringList{"to other"});
  EXPECT_TRUE(H().LogLines().isEmpty());
}

TEST(Version, IsNewerThanEveryStoredVersionGate) {
  TZvVersion v = ZvVersion();
  EXPECT_EQ(ZvVersionString(),
            QString("%1.%2.%3.%4").arg(v.Major).arg(v.Minor).arg(v.Release).arg(v.Build));
  EXPECT_GE(v.Major, 14);
}

} // namespace

#include "uzvFolders.h"

namespace {

TEST(Folders, DerivedFoldersFollowTheSetBasesWithTrailingSlashes) {
  TZvFolders saved = ZvFolders();
  // Three bases lack the final slash and one has it; each result must end in exactly one.
  SetZvFolders({"/opt/zarvo/bin", "/opt/zarvo/share", "/home/u/.local/share/Zarvo", "/home/u/Sites/"});
  EXPECT_EQ(AppDir(), "/opt/zarvo/bin/");
  EXPECT_EQ(DataDir(), "/home/u/.local/share/Zarvo/");
  EXPECT_EQ(TemplatesDir(), "/opt/zarvo/share/templates/");
  EXPECT_EQ(ScriptsDir(), "/opt/zarvo/share/templates/scripts/");
  EXPECT_EQ(TempDir(), "/home/u/.local/share/Zarvo/temp/");
  EXPECT_EQ(SitesDir(), "/home/u/Sites/");
  SetZvFolders(saved);
}

} // namespace

} // namespace test_uzvAppServices
