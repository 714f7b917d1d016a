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

namespace test_uzvChromiumView {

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

// A shown view that records the commands it hands on, and the refusals of the log.
struct TCommandView {
  TCommandView() {
    HeadlessAppServices().Reset();
    view.resize(400, 300);
    view.show();
    QObject::connect(&view, &TZvChromiumView::AppMessage, [this](const QString& c) { commands << c; });
  }
  static QStringList Refusals() {
    return HeadlessAppServices().LogLines().filter(QStringLiteral("Design page command refused from"));
  }
  // Writes a file of the folder and gives its path.
  QString Write(const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  }
  TZvChromiumView view;
  QStringList commands;
  QTemporaryDir dir;
};

TEST(ChromiumView, OnlyTheDesignPageItselfCommandsTheEditor) {
  TCommandView t;
  TZvChromiumView& view = t.view;
  QStringList& commands = t.commands;
  const auto refusals = &TCommandView::Refusals;

  // A design page embedding a frame of another origin: the frame gets no answer, the page's
  // own command still arrives after it.
  const QString page = t.Write(QStringLiteral("_design=embed.html"),
                               "<html><body>"
                               "<iframe src=\"data:text/html,<script>document.title=String(prompt('x','delete_all'))"
                               "</script>\"></iframe>"
                               "<script>setTimeout(function(){prompt('x','own');}, 1500);</script></body></html>");
  view.load(QUrl::fromLocalFile(page));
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

TEST(ChromiumView, ALocalFileInAFrameOfTheDesignPageCommandsNothing) {
  TCommandView t;
  // The frame is a file beside the page, of the page's own origin. It tries its own prompt,
  // a guessed key and a prompt of its own making; each try is refused and logged by the host,
  // and the console (which the page controls) plays no part in it.
  t.Write(QStringLiteral("frame.html"), "<html><body><script>"
                                        "prompt('x','from_frame');"
                                        "prompt('x#00000000000000000000000000000000','guessed_key');"
                                        "delete window.prompt;"
                                        "var f=document.createElement('iframe');document.body.appendChild(f);"
                                        "f.contentWindow.prompt('x','from_nested_frame');"
                                        "console.error('Design page command refused from the frame (fake)');"
                                        "</script></body></html>");
  const QString page = t.Write(QStringLiteral("_design=framed.html"),
                               "<html><body><iframe src=\"frame.html\"></iframe>"
                               "<script>setTimeout(function(){prompt('x','own');}, 1500);</script></body></html>");
  t.view.load(QUrl::fromLocalFile(page));
  ASSERT_TRUE(WaitFor([&] { return t.commands.contains(QStringLiteral("own")); }));
  EXPECT_EQ(t.commands, QStringList{QStringLiteral("own")});
  const QStringList refused = TCommandView::Refusals().filter(QStringLiteral("(page file:"));
  ASSERT_EQ(refused.size(), 3) << TCommandView::Refusals().join(QStringLiteral("\n")).toStdString();
  EXPECT_TRUE(refused[0].contains(QStringLiteral("from_frame")));
  EXPECT_TRUE(refused[1].contains(QStringLiteral("guessed_key")));
  EXPECT_TRUE(refused[2].contains(QStringLiteral("from_nested_frame")));
}

} // namespace

} // namespace test_uzvChromiumView
