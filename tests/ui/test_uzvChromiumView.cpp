#include "uzvChromiumView.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

#include "uzvAppServices.h"
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include "zvTestSupport.h"

using zvtest::WaitFor;

namespace {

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
  // Design pages are files the program wrote.
  QTemporaryDir dir;
  QFile page(dir.filePath(QStringLiteral("_design=page.html")));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write("<html><head><script>function appmsg(s){prompt('x',s);}</script></head><body><script>"
             "appmsg('brick_add(12)'); document.title='after-first';"
             "appmsg('edit_menu:0'); document.title='after-both';"
             "</script></body></html>");
  page.close();
  view.load(QUrl::fromLocalFile(page.fileName()));
  ASSERT_TRUE(WaitFor([&] { return loaded; }));
  ASSERT_TRUE(WaitFor([&] { return commands.size() == 2; }));
  EXPECT_EQ(commands, (QStringList{"brick_add(12)", "edit_menu:0"}));
  ASSERT_TRUE(WaitFor([&] { return view.title() == QLatin1String("after-both"); }));
}

TEST(ChromiumView, OnlyTheDesignPageItselfCommandsTheEditor) {
  HeadlessAppServices().Reset();
  TZvChromiumView view;
  view.resize(400, 300);
  view.show();
  QStringList commands;
  QObject::connect(&view, &TZvChromiumView::AppMessage, [&](const QString& c) { commands << c; });
  const auto refusals = [] { return HeadlessAppServices().LogLines().filter(QStringLiteral("command refused")); };

  // A design page embedding a frame of another origin: the frame gets no answer, the page's
  // own command still arrives after it.
  QTemporaryDir dir;
  QFile page(dir.filePath(QStringLiteral("_design=embed.html")));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write("<html><body>"
             "<iframe src=\"data:text/html,<script>document.title=String(prompt('x','delete_all'))"
             "</script>\"></iframe>"
             "<script>setTimeout(function(){prompt('x','own');}, 1500);</script></body></html>");
  page.close();
  view.load(QUrl::fromLocalFile(page.fileName()));
  ASSERT_TRUE(WaitFor([&] { return commands.contains(QStringLiteral("own")); }));
  EXPECT_EQ(commands, QStringList{QStringLiteral("own")});
  ASSERT_EQ(refusals().size(), 1);
  EXPECT_TRUE(refusals().first().contains(QStringLiteral("delete_all")));

  // A page that the program did not write (here one given another address) commands nothing.
  commands.clear();
  bool loaded = false;
  QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
  view.setHtml(QStringLiteral("<html><body><script>prompt('x','from_web');document.title='done';</script></body></html>"),
               QUrl(QStringLiteral("http://example.invalid/page.html")));
  ASSERT_TRUE(WaitFor([&] { return loaded && view.title() == QLatin1String("done"); }));
  QApplication::processEvents();
  EXPECT_TRUE(commands.isEmpty());
  EXPECT_EQ(refusals().size(), 2);
}

} // namespace
