/*
 * Drives the window-based application services through their real dialogs and checks what comes
 * back to the caller. Modal calls block, so a driver holding the answers is set up before them,
 * while the progress window stays open beside the test and is read directly.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include "fzvDialogBuildProgress.h"
#include "uzvWindowAppServices.h"
#include "zvModalDriver.h"

namespace test_uzvWindowAppServices {

namespace {

using zvtest::Child;
using zvtest::ModalDriver;

TZvDialogBuildProgress* OpenProgressWindow() {
  // Hidden windows are skipped, so a null result means that no progress window is showing.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<TZvDialogBuildProgress*>(w); d && d->isVisible()) return d;
  return nullptr;
}

TEST(WindowAppServices, QuestionsAndProgressGoThroughTheDialogs) {
  TZvWindowAppServices services;
  {
    // One step per dialog, in the order of the calls below: No, Yes, then closing the window.
    ModalDriver driver({[](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::No)->click(); },
                        [](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click(); },
                        [](QWidget* w) { w->close(); }});
    // The default is Yes, so getting No proves that the clicked button decides.
    EXPECT_EQ(services.MessageBox("Go?", TZvMsgKind::Confirmation, mbYes | mbNo | mbCancel, mbYes), mbNo);
    EXPECT_TRUE(services.Confirm("Sure?", false));
    // Closed without a button: Cancel where offered.
    EXPECT_EQ(services.MessageBox("Go?", TZvMsgKind::Warning, mbOK | mbCancel, mbOK), mbCancel);
    EXPECT_FALSE(driver.TimedOut());
  }
  {
    QString value = "old";
    ModalDriver driver({[](QWidget* w) {
      Child<QLineEdit>(w, "edtValue")->setText("new");
      Child<QPushButton>(w, "btnOK")->click();
    }});
    EXPECT_TRUE(services.InputBox("Name", "Your name", value));
    EXPECT_EQ(value, "new");
  }

  // The returned object keeps the window open; resetting it below takes the window away.
  auto progress = services.BeginProgress("Copying", true);
  TZvDialogBuildProgress* window = OpenProgressWindow();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->windowTitle(), "Copying");
  progress->SetRange(4);
  progress->SetPosition(3);
  progress->SetText("step 3");
  EXPECT_EQ(window->pgbMain->maximum(), 4);
  EXPECT_EQ(window->pgbMain->value(), 3);
  EXPECT_EQ(window->lblProgress->text(), "step 3");
  EXPECT_FALSE(progress->Cancelled());
  // Cancel only raises a flag that the running work has to ask for.
  window->btnCancel->click();
  EXPECT_TRUE(progress->Cancelled());
  progress.reset();
  // Looked up afresh, since the old pointer may no longer be valid.
  EXPECT_EQ(OpenProgressWindow(), nullptr);

  services.BeginWaitCursor();
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  services.EndWaitCursor();
  // One end more than begins: the surplus call must leave no override cursor and do no harm.
  services.EndWaitCursor();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace

} // namespace test_uzvWindowAppServices
