/*
 * Drives a real browser view through the states of a site build and checks when design pages are
 * written and shown. A Render callback stands in for the page generator: it records the file asked
 * for and writes a page whose title carries the running count, so "page 2" means the second
 * rendering. While the build flag is set, page commands and design page requests are held and
 * counted; clearing the flag releases them. The steps share one view and one list of renderings,
 * so each builds on the counts left by the one before.
 */
#include "uzvDesignPageRequests.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include "uzvAppServices.h"
#include "uzvChromiumView.h"
#include "uzvSite.h"
#include "uzvSiteBuildRunner.h"
#include "zvTestSupport.h"

namespace test_uzvDesignPageRequests {

using zvtest::WaitFor;

namespace {

// Runs events for the whole time given. It serves the checks that something does not happen, where
// there is no condition to wait for.
void Spin(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(DesignPageRequests, PagesAreRenderedWhenAskedForAndWaitForARunningBuild) {
  HeadlessAppServices().Reset();
  // Design pages are served for the open site.
  QTemporaryDir siteDir;
  zvtest::WriteBytes(siteDir.filePath(QStringLiteral("site14.xml")),
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<site><general><zvversion>" + ZvVersionString().toUtf8() +
                         "</zvversion></general></site>\n");
  TZvSite site(siteDir.filePath(QStringLiteral("site14.xml")), true);
  HeadlessAppServices().SetCurrentSite(&site);
  struct NoSite {
    // Declared after the site, so it runs before the site is destroyed, also when an ASSERT leaves
    // the test early; the services then hold no pointer to a dead site.
    ~NoSite() { HeadlessAppServices().SetCurrentSite(nullptr); }
  } noSite;
  TZvChromiumView view;
  view.resize(400, 300);
  view.show();
  auto* requests = new TZvDesignPageRequests(&view);
  QStringList rendered;
  bool renderedDuringBuild = false;
  requests->Render = [&](const QString& file) {
    // Appended before the page is written, because the title below uses the list's size: the first
    // file becomes "page 1".
    rendered << QFileInfo(file).fileName();
    // Once true it stays true, so a single rendering during a build is still seen at the end.
    renderedDuringBuild = renderedDuringBuild || IsSiteBuildRunning();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The page's appmsg calls prompt, and the view reports the text through its AppMessage signal.
    f.write(QStringLiteral("<html><head><title>page %1</title><script>function appmsg(s){prompt('x',s);}</script>"
                           "</head><body>%2</body></html>")
                .arg(rendered.size())
                .arg(QFileInfo(file).fileName())
                .toUtf8());
  };
  QStringList commands;
  QObject::connect(&view, &TZvChromiumView::AppMessage, [&](const QString& c) { commands << c; });
  QTemporaryDir dir;

  // No build: the page is written before the browser reads it (it did not exist before).
  const QString home = dir.filePath(QStringLiteral("_design=en=Home001=noitem=.html"));
  view.load(QUrl::fromLocalFile(home));
  ASSERT_TRUE(WaitFor([&] { return view.title() == QLatin1String("page 1"); }));
  EXPECT_EQ(rendered, QStringList{QFileInfo(home).fileName()});

  // A build runs: a command of the page (an edit) and the request of another page wait.
  SetSiteBuildRunning(true);
  view.page()->runJavaScript(QStringLiteral("appmsg('brick_add(12)');"));
  ASSERT_TRUE(WaitFor([&] { return HeldUntilSiteBuildEnds() == 1; }));
  const QString about = dir.filePath(QStringLiteral("_design=en=About002=noitem=.html"));
  view.load(QUrl::fromLocalFile(about));
  // The count is now two: the command from the first page and the request for this one.
  ASSERT_TRUE(WaitFor([&] { return HeldUntilSiteBuildEnds() == 2; }));
  // Gives a command or page that was let through too early the time to show itself.
  Spin(300);
  EXPECT_TRUE(commands.isEmpty());
  EXPECT_EQ(rendered.size(), 1);
  EXPECT_FALSE(QFileInfo::exists(about));

  // The build ends: the command arrives and the page is rendered and shown.
  SetSiteBuildRunning(false);
  ASSERT_TRUE(WaitFor([&] { return view.title() == QLatin1String("page 2"); }));
  EXPECT_EQ(commands, QStringList{QStringLiteral("brick_add(12)")});
  EXPECT_EQ(rendered, (QStringList{QFileInfo(home).fileName(), QFileInfo(about).fileName()}));
  EXPECT_FALSE(renderedDuringBuild);
  EXPECT_EQ(view.url(), QUrl::fromLocalFile(about));

  // A page held back is not shown over a page asked for after it.
  SetSiteBuildRunning(true);
  view.load(QUrl::fromLocalFile(dir.filePath(QStringLiteral("_design=en=Shop003=noitem=.html"))));
  ASSERT_TRUE(WaitFor([&] { return HeldUntilSiteBuildEnds() == 1; }));
  QFile plain(dir.filePath(QStringLiteral("plain.html")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.write("<html><head><title>plain</title></head><body></body></html>");
  plain.close();
  view.load(QUrl::fromLocalFile(plain.fileName()));
  // An ordinary file name is not held, so this page loads although the build is still running.
  ASSERT_TRUE(WaitFor([&] { return view.title() == QLatin1String("plain"); }));
  SetSiteBuildRunning(false);
  // The held Shop003 request is now free to run. The size staying at 2 shows that it was not even
  // rendered, let alone shown over the plain page.
  Spin(500);
  EXPECT_EQ(view.title(), QStringLiteral("plain"));
  EXPECT_EQ(rendered.size(), 2);
}

} // namespace

} // namespace test_uzvDesignPageRequests
