#include "uzvChromiumView.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

// Spins the event loop until pred holds or the time is up.
template <class Pred>
bool WaitFor(Pred pred, int timeoutMs = 30000) {
  QElapsedTimer t;
  t.start();
  while (!pred() && t.elapsed() < timeoutMs) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return pred();
}

TEST(ChromiumView, DesignPageCommandsReachTheHostWithoutBlockingThePage) {
  TZvChromiumView view;
  view.resize(400, 300);
  view.show();
  QStringList commands;
  QObject::connect(&view, &TZvChromiumView::AppMessage,
                   [&](const QString& c) { commands << c; });
  bool loaded = false;
  QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });

  // The page sends two commands; the title shows that the script went on after each prompt.
  view.setHtml(QStringLiteral(
      "<html><head><script>function appmsg(s){prompt('x',s);}</script></head><body><script>"
      "appmsg('brick_add(12)'); document.title='after-first';"
      "appmsg('edit_menu:0'); document.title='after-both';"
      "</script></body></html>"));
  ASSERT_TRUE(WaitFor([&] { return loaded; }));
  ASSERT_TRUE(WaitFor([&] { return commands.size() == 2; }));
  EXPECT_EQ(commands, (QStringList{"brick_add(12)", "edit_menu:0"}));
  ASSERT_TRUE(WaitFor([&] { return view.title() == QLatin1String("after-both"); }));
}

} // namespace
