/*
 * Checks how the main form turns key presses into frame switches, frame commands, saving, help and
 * window sizes. Keys come in by three routes: a Qt key event sent to the focused widget, a direct
 * call of ApplicationEventsShortCut with its handled flag, and WMBrowserKey for keys forwarded by
 * a browser. Results are read from FrameCalls(), a shared log of strings such as "activate 20,0",
 * and from hooks set on the form. The log keeps its entries until it is cleared, so the tests
 * empty it before the keys they compare.
 */
#include <gtest/gtest.h>

#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

#include "zvMainFormHarness.h"

namespace test_fzvMainFormShortcuts {

using zvtest::FrameCalls;

class ShortcutsTest : public zvtest::MainFormHarness {
protected:
  // Sends the key to the focused widget (else the window) as the keyboard would.
  void Press(int key, Qt::KeyboardModifiers mods) {
    // sendEvent delivers at once and does not take the event over, so it can live on the stack. No
    // key release follows.
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &Form();
    QApplication::sendEvent(target, &press);
  }
  // Keeps the frame switches of the log, in order, so a test can ignore other frame commands.
  QStringList Activations() const {
    QStringList out;
    for (const QString& c : FrameCalls())
      if (c.startsWith("activate")) out << c;
    return out;
  }
};

TEST_F(ShortcutsTest, TheTableSwitchesFramesAndStartsFrameCommands) {
  TZvMainForm& w = ActiveForm();
  ASSERT_NE(w.CurrentSite(), nullptr);
  // The step keys follow these buttons: with the file step off, F5 would do nothing and the first
  // row would fail.
  w.EnabledStepButtons(true, true, true, true, true);
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    QStringList calls;
  };
  // The order of the rows matters, because a press starts from the frame the rows before it left.
  // F7 opens frame 40, where F3 gives mnuSearchTextClick; after F9 has moved on to frame 45 the
  // same F3 must log nothing.
  const Case cases[] = {
      {Qt::Key_F5, Qt::NoModifier, {"activate 20,0"}},
      {Qt::Key_F6, Qt::NoModifier, {"activate 40,1"}},
      {Qt::Key_F7, Qt::NoModifier, {"activate 40,0"}},
      {Qt::Key_F9, Qt::ShiftModifier, {"activate 45,0"}},
      {Qt::Key_Q, Qt::ControlModifier, {"activate 30,0"}},
      {Qt::Key_F4, Qt::NoModifier, {"activate 30,0"}},
      {Qt::Key_F11, Qt::NoModifier, {"activate 55,0"}},
      {Qt::Key_W, Qt::ControlModifier, {"activate 20,2"}},
      {Qt::Key_R, Qt::ControlModifier, {"activate 20,6"}},
      {Qt::Key_H, Qt::ControlModifier, {"activate 45,9"}},
      {Qt::Key_G, Qt::ControlModifier, {"activate 20,7"}},
      {Qt::Key_O, Qt::ControlModifier, {"activate 10,99"}},
      {Qt::Key_F8, Qt::ShiftModifier, {"activate 50,0", "btnDirectPublishClick(1)"}},
      {Qt::Key_F8, Qt::AltModifier, {"activate 50,0", "btnDirectPublishClick(0)"}},
      {Qt::Key_F8, Qt::ControlModifier, {"activate 50,0", "dvlHostConfigurationClick"}},
      // The topics frame's own commands, only there.
      {Qt::Key_F7, Qt::NoModifier, {"activate 40,0"}},
      {Qt::Key_F, Qt::ControlModifier, {"mnuSearchTopicClick"}},
      {Qt::Key_F3, Qt::NoModifier, {"mnuSearchTextClick"}},
      {Qt::Key_F3, Qt::ControlModifier, {"FocusTopicSearch"}},
      {Qt::Key_M, Qt::ControlModifier, {"sbtEditMenuClick"}},
      // Ctrl+F anywhere else: nothing at all.
      {Qt::Key_F9, Qt::NoModifier, {"activate 45,0"}},
      {Qt::Key_F, Qt::ControlModifier | Qt::AltModifier, {}},
      {Qt::Key_F3, Qt::NoModifier, {}},
      // Keys without a row.
      {Qt::Key_A, Qt::ControlModifier, {}},
      {Qt::Key_Q, Qt::NoModifier, {}},
  };
  for (const Case& c : cases) {
    // Emptied per row, so the comparison is with exactly what this key caused; an empty list means
    // no call at all.
    FrameCalls().clear();
    Press(c.key, c.mods);
    EXPECT_EQ(FrameCalls(), c.calls) << QKeySequence(c.key | c.mods).toString().toStdString();
  }
}

TEST_F(ShortcutsTest, CtrlSSavesOnlyWithASiteAndNeverWithAltGr) {
  TZvMainForm& w = ActiveForm();
  int saves = 0;
  w.FTakeSnapshot = [&](bool) { ++saves; };
  bool handled = false;
  // AltGr (reported with the group switch) never counts as Ctrl.
  w.ApplicationEventsShortCut(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier | Qt::GroupSwitchModifier, handled);
  EXPECT_EQ(saves, 0);
  EXPECT_FALSE(handled);
  w.ApplicationEventsShortCut(Qt::Key_S, Qt::ControlModifier, handled);
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(handled);

  // Through the keyboard: the filter takes the key, so no widget sees it.
  Press(Qt::Key_S, Qt::ControlModifier);
  // One press adds one save, 1 to 2, so the key is not acted on twice along the way.
  EXPECT_EQ(saves, 2);

  // Without a site: nothing, and the key stays with the focused control.
  w.FTakeSnapshot = nullptr;
  ASSERT_TRUE(w.CloseSite(true));
  // The flag is still true from the Ctrl+S above, so it must be reset for the check below to mean
  // anything.
  handled = false;
  w.ApplicationEventsShortCut(Qt::Key_S, Qt::ControlModifier, handled);
  EXPECT_FALSE(handled);
  // Ctrl+W needs a site too.
  FrameCalls().clear();
  w.ApplicationEventsShortCut(Qt::Key_W, Qt::ControlModifier, handled);
  EXPECT_TRUE(Activations().isEmpty());
}

TEST_F(ShortcutsTest, FunctionKeysFollowTheStepButtonsAndTheWindowInFront) {
  TZvMainForm& w = ActiveForm();
  w.EnabledStepButtons(false, true, true, true, true);
  FrameCalls().clear();
  bool handled = false;
  w.ApplicationEventsShortCut(Qt::Key_F5, Qt::NoModifier, handled);
  EXPECT_TRUE(Activations().isEmpty()) << "F5 with the file step disabled";
  w.EnabledStepButtons(true, true, true, true, true);
  w.ApplicationEventsShortCut(Qt::Key_F5, Qt::NoModifier, handled);
  // The log was not cleared between the two F5 presses, so the single entry also shows that the
  // first one added no switch.
  EXPECT_EQ(Activations(), QStringList{"activate 20,0"});

  // A key a browser forwards while another window is in front: nothing.
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  // Activation may arrive later through the event loop, so the test waits for it before sending
  // the key.
  ASSERT_TRUE(zvtest::WaitFor([&] { return QApplication::activeWindow() == &other; }));
  FrameCalls().clear();
  w.WMBrowserKey(Qt::Key_F9, Qt::NoModifier);
  EXPECT_TRUE(FrameCalls().isEmpty());
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(zvtest::WaitFor([&] { return QApplication::activeWindow() == &w; }));
  w.WMBrowserKey(Qt::Key_F9, Qt::NoModifier);
  EXPECT_EQ(FrameCalls(), QStringList{"activate 45,0"});

  // F10 hides the step toolbar and brings it back.
  w.ApplicationEventsShortCut(Qt::Key_F10, Qt::NoModifier, handled);
  EXPECT_TRUE(w.pnlToolbar->isHidden());
  w.ApplicationEventsShortCut(Qt::Key_F10, Qt::NoModifier, handled);
  EXPECT_FALSE(w.pnlToolbar->isHidden());

  // Ctrl+F1 on the publish frame after a publication: support about it.
  w.GotoFrame(50, 0);
  // The cast holds only while the harness's publish frame is active, so GotoFrame has to come
  // first.
  static_cast<zvtest::HarnessPublishFrame*>(w.GetActiveFrame())->FSupportShown = true;
  FrameCalls().clear();
  w.ApplicationEventsShortCut(Qt::Key_F1, Qt::ControlModifier, handled);
  EXPECT_EQ(FrameCalls(), QStringList{"dvlSupportClick"});
  // F1: context help.
  int help = 0;
  w.FContextHelp = [&] { ++help; };
  w.ApplicationEventsShortCut(Qt::Key_F1, Qt::NoModifier, handled);
  EXPECT_EQ(help, 1);
  EXPECT_FALSE(handled);
}

TEST_F(ShortcutsTest, CtrlTCyclesTheWindowSizesCentred) {
  TZvMainForm& w = ActiveForm();
  const QRect scr = w.screen()->geometry();
  // resize() takes the size without the frame, so the frame's share is subtracted to make the
  // whole window 1024 x 768, the size from which Ctrl+T goes on to 1280 x 960.
  const QSize border = w.frameGeometry().size() - w.geometry().size();
  w.resize(1024 - border.width(), 768 - border.height());
  // Expected outer rectangle: centred, then moved when it would pass the bottom or right edge,
  // with a fixed top of 10 for the height 920. On a 1280 x 800 screen, 1665 x 920 starts at left
  // -192 and top -60; the right edge 1473 is past 1280, so left becomes -385, and the bottom 860
  // is past 800, so top becomes 10.
  const auto place = [&](int width, int height) {
    int left = (scr.width() - width) / 2, top = (scr.height() - height) / 2;
    if (top + height > scr.height()) top = height == 920 ? 10 : scr.height() - height;
    if (left + width > scr.width()) left = scr.width() - width;
    return QRect(scr.x() + left, scr.y() + top, width, height);
  };
  bool handled = false;
  w.ApplicationEventsShortCut(Qt::Key_T, Qt::ControlModifier, handled);
  EXPECT_EQ(w.frameGeometry(), place(1280, 960));
  w.ApplicationEventsShortCut(Qt::Key_T, Qt::ControlModifier | Qt::AltModifier, handled);
  EXPECT_EQ(w.frameGeometry(), place(1665, 920));
  w.ApplicationEventsShortCut(Qt::Key_T, Qt::ControlModifier, handled);
  EXPECT_EQ(w.frameGeometry(), place(1024, 768));
  EXPECT_FALSE(handled);
}

} // namespace test_fzvMainFormShortcuts
