// The main window's off-screen browser: pages printed to PDF (checked with pdfinfo) and page
// snapshots (sizes checked with identify).
#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QWindow>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>

#include "uzvOffscreenBrowser.h"
#include "zvMainFormHarness.h"
#include "zvModalDriver.h"

namespace test_OffscreenBrowser {

namespace {

// A page of its own folder, with jQuery beside it as in a generated site; red at its top.
// height: the CSS height of its content, empty for as high as its text.
QString WritePage(const QString& dir, const QString& name, const QString& height, bool withJQuery = true) {
  if (withJQuery) {
    const QString js = dir + "/_scripts/jquery/jquery.min.js";
    if (!QFileInfo::exists(js))
      zvtest::WriteBytes(js, zvtest::ReadBytes(zvtest::DataDir() + "/templates/scripts/jquery/jquery.min.js"));
  }
  const QString html = QStringLiteral(
                           "<!doctype html><html><head><meta charset=\"utf-8\"><title>t</title>%1</head>"
                           "<body style=\"margin:0\"><div style=\"overflow:hidden;%2\">"
                           "<div style=\"height:200px;background:#ff0000\">Zarvo</div>"
                           "<p style=\"margin:0\">A page printed by the off-screen browser.</p></div></body></html>")
                           .arg(withJQuery ? "<script src=\"_scripts/jquery/jquery.min.js\"></script>" : "",
                                height.isEmpty() ? QString() : "height:" + height);
  const QString file = dir + "/" + name;
  zvtest::WriteBytes(file, html.toUtf8());
  return file;
}

// "512x384" of a picture file.
QString SizeOf(const QString& file) {
  QString out;
  if (zvtest::RunTool("identify", {"-format", "%wx%h", file}, &out) != 0) return "identify failed: " + out;
  return out.trimmed();
}

class OffscreenBrowserTest : public zvtest::MainFormHarness {
protected:
  void SetUp() override {
    MainFormHarness::SetUp();
    zvtest::NeedPeer("pdfinfo");
    zvtest::NeedPeer("identify");
  }
  TZvMainForm& Browser() {
    TZvMainForm& w = Form();
    w.Offscreen().SettleMs = 300;
    return w;
  }
  // Prints and waits for the end; the text of the box shown (answered with Cancel), empty
  // when none was shown.
  QString Print(const QString& pdf, const QString& page) {
    TZvMainForm& w = Browser();
    QString text;
    bool answered = false;
    zvtest::ModalDriver driver({zvtest::ReadAndCancelBox(text, answered)});
    w.ShowPdfProgressAnimation(true, "Save as PDF");
    w.PrintToPDF(pdf, page);
    EXPECT_TRUE(zvtest::WaitFor([&] { return w.imgPdfExport->isHidden(); }));
    // The box comes right after the indicator goes.
    zvtest::WaitFor([&] { return answered; });
    return text;
  }
  // "841.89 x 595.28" of pdfinfo as width > height.
  static bool Landscape(const QString& pdf) {
    QString out;
    EXPECT_EQ(zvtest::RunTool("pdfinfo", {pdf}, &out), 0) << out.toStdString();
    const auto m = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+))").match(out);
    EXPECT_TRUE(m.hasMatch()) << out.toStdString();
    return m.captured(1).toDouble() > m.captured(2).toDouble();
  }
};

TEST_F(OffscreenBrowserTest, PrintsPagesToPdfInTheSitesOrientation) {
  TZvMainForm& w = Browser();
  const QString page = WritePage(Path(), "page.html", "");
  const QString pdf = PathOf("out/portrait.pdf");
  QDir().mkpath(PathOf("out"));
  const QString text = Print(pdf, page);
  ASSERT_TRUE(QFileInfo::exists(pdf));
  EXPECT_FALSE(Landscape(pdf));
  EXPECT_TRUE(text.contains("portrait.pdf")) << text.toStdString();
  EXPECT_TRUE(text.contains("successfully created")) << text.toStdString();
  EXPECT_TRUE(Opened.isEmpty()) << "Cancel opens nothing";
  QString out;
  zvtest::RunTool("pdftotext", {pdf, "-"}, &out);
  EXPECT_TRUE(out.contains("printed by the off-screen browser")) << out.toStdString();

  w.CurrentSite()->FGP_PDFLandscape = true;
  const QString wide = PathOf("out/landscape.pdf");
  Print(wide, page);
  ASSERT_TRUE(QFileInfo::exists(wide));
  EXPECT_TRUE(Landscape(wide));
  w.CurrentSite()->FGP_PDFLandscape = false;

  // A print that cannot be written: the indicator goes, an error names the file.
  EXPECT_TRUE(Print(PathOf("missing/folder/x.pdf"), page).contains("x.pdf"));
  EXPECT_FALSE(QFileInfo::exists(PathOf("missing/folder/x.pdf")));
  // A page that does not load is not printed, and an earlier file of that name stays.
  zvtest::WriteBytes(PathOf("out/none.pdf"), "earlier");
  EXPECT_TRUE(Print(PathOf("out/none.pdf"), PathOf("nowhere.html")).contains("none.pdf"));
  EXPECT_EQ(zvtest::ReadBytes(PathOf("out/none.pdf")), QByteArray("earlier"));
}

TEST_F(OffscreenBrowserTest, SnapshotSizesAndTheirTwins) {
  TZvMainForm& w = Browser();
  const QString page = WritePage(Path(), "page.html", "");
  struct Case {
    bool retina;
    int vpW;
    QString large, small, large2x, small2x;
  };
  const Case cases[] = {
      {false, 0, "512x384", "256x192", "", ""},
      {true, 0, "512x384", "256x192", "1024x768", "512x384"},
      {true, 375, "375x281", "375x281", "", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString dir = PathOf(QStringLiteral("shots%1/").arg(n++));
    QDir().mkpath(dir);
    w.Offscreen().GetUrlSnapshot(page, dir + "thumb.large.jpg", dir + "thumb.jpg", c.retina, c.vpW);
    EXPECT_EQ(SizeOf(dir + "thumb.large.jpg"), c.large) << n;
    EXPECT_EQ(SizeOf(dir + "thumb.jpg"), c.small) << n;
    EXPECT_EQ(QFileInfo::exists(dir + "thumb.large@2x.jpg"), !c.large2x.isEmpty()) << n;
    if (!c.large2x.isEmpty()) {
      EXPECT_EQ(SizeOf(dir + "thumb.large@2x.jpg"), c.large2x);
      EXPECT_EQ(SizeOf(dir + "thumb@2x.jpg"), c.small2x);
    }
    // The page was painted: red at its top, white below the band.
    QImage shot(dir + "thumb.large.jpg");
    ASSERT_FALSE(shot.isNull());
    const QColor top = shot.pixelColor(shot.width() - 5, 5);
    EXPECT_GT(top.red(), 200) << n;
    EXPECT_LT(top.green(), 60) << n;
    EXPECT_GT(shot.pixelColor(5, shot.height() - 5).green(), 200) << n;
  }
  // The short form: the large picture only.
  const QString one = PathOf("one.jpg");
  w.Offscreen().GetUrlSnapshot(page, one, QString(), false, 0);
  EXPECT_EQ(SizeOf(one), "512x384");
}

TEST_F(OffscreenBrowserTest, SnapshotMeasuresThePageBreaksTheCacheAndEndsWithoutAnAnswer) {
  TZvMainForm& w = Browser();
  // The body's height raises the view; a short page keeps 960. The load bound is a busy
  // machine's: a page that reports its height late is the last case's.
  w.Offscreen().LoadWaitMs = 120000;
  const QString tall = WritePage(Path(), "tall.html", "2300.5px");
  w.Offscreen().GetUrlSnapshot(tall, PathOf("tall.jpg"), QString(), false, 0);
  ASSERT_NE(w.Offscreen().View(), nullptr);
  EXPECT_EQ(w.Offscreen().View()->height(), 2300);
  EXPECT_TRUE(
      QRegularExpression("/tall\\.html\\?dummy=[0-9A-Za-z]{6}$").match(w.Offscreen().LastSnapshotUrl()).hasMatch())
      << w.Offscreen().LastSnapshotUrl().toStdString();
  const QString shortPage = WritePage(Path(), "short.html", "700px");
  w.Offscreen().GetUrlSnapshot(shortPage + "?lang=fr", PathOf("short.jpg"), QString(), false, 0);
  EXPECT_EQ(w.Offscreen().View()->height(), 960);
  EXPECT_TRUE(QRegularExpression("short\\.html\\?lang=fr&dummy=[0-9A-Za-z]{6}$")
                  .match(w.Offscreen().LastSnapshotUrl())
                  .hasMatch())
      << w.Offscreen().LastSnapshotUrl().toStdString();
  // The browser is left on an empty page.
  EXPECT_TRUE(zvtest::WaitFor([&] { return w.Offscreen().View()->url().toString() == "about:blank"; }));

  // A page that never reports its height: the wait ends at its limit, the picture is taken.
  w.Offscreen().LoadWaitMs = 1500;
  const QString mute = WritePage(Path() + "/mute", "mute.html", "", false);
  QElapsedTimer t;
  t.start();
  w.Offscreen().GetUrlSnapshot(mute, PathOf("mute.jpg"), QString(), false, 0);
  EXPECT_GE(t.elapsed(), 1500);
  EXPECT_EQ(SizeOf(PathOf("mute.jpg")), "512x384");
}

TEST_F(OffscreenBrowserTest, HomePageSnapshotRestoresTheModeAndSavingMakesTheThumbnailsOnceAfterTheSave) {
  TZvMainForm& w = Form();
  TZvSite* site = w.CurrentSite();
  ASSERT_NE(site, nullptr);
  site->SetMode("design");
  const QString thumbs = site->DirData() + "_frame/";
  QFile::remove(thumbs + "thumb.large.jpg");
  QFile::remove(thumbs + "thumb.jpg");

  // Without a page renderer the home page snapshot is skipped.
  w.SaveSite(false);
  EXPECT_TRUE(zvtest::WaitFor([&] { return !w.Offscreen().HomePicturesDue(); }));
  EXPECT_FALSE(QFileInfo::exists(thumbs + "thumb.large.jpg"));

  QStringList renders;
  w.FRenderHomePage = [&](TZvSite& s) {
    renders << s.FGP_mode + (s.FGP_4Snapshot ? "+snapshot" : "");
    return WritePage(s.DirOutputPreview().chopped(1), "index.html", "");
  };
  // The save returns before the snapshot is taken: nothing rendered yet.
  w.SaveSite(false);
  EXPECT_TRUE(renders.isEmpty());
  EXPECT_TRUE(w.Offscreen().HomePicturesDue());
  // Taken from the event loop, as soon as the page says it has painted: no fixed settle time
  // (with a settle bound of 10 minutes, a wait for it would show; a busy machine may take many
  // seconds to load and paint the page).
  w.Offscreen().SettleMs = 600000;
  QElapsedTimer t;
  t.start();
  ASSERT_TRUE(zvtest::WaitFor([&] { return !w.Offscreen().HomePicturesDue(); }, 300000));
  const qint64 took = t.elapsed();
  EXPECT_EQ(renders, QStringList{"preview+snapshot"});
  EXPECT_EQ(site->FGP_mode, "design");
  EXPECT_FALSE(site->FGP_4Snapshot);
  EXPECT_EQ(SizeOf(thumbs + "thumb.large.jpg"), "512x384");
  EXPECT_EQ(SizeOf(thumbs + "thumb.jpg"), "256x192");
  EXPECT_FALSE(QFileInfo::exists(thumbs + "thumb.large@2x.jpg"));
  EXPECT_LT(took, 300000) << "the snapshot waited for its settle bound";
  // The page was painted: red at its top.
  QImage shot(thumbs + "thumb.large.jpg");
  EXPECT_GT(shot.pixelColor(shot.width() - 5, 5).red(), 200);
  EXPECT_LT(shot.pixelColor(shot.width() - 5, 5).green(), 60);
  // The next save finds the pictures and takes none.
  w.SaveSite(false);
  EXPECT_FALSE(w.Offscreen().HomePicturesDue());
  zvtest::WaitFor([] { return false; }, 300);
  EXPECT_EQ(renders.size(), 1);
  w.FRenderHomePage = nullptr;
}

// A save answered Yes as the site closes (the window closing, another site opening) asks for
// the home page's pictures; they are taken before the site goes, never dropped with it. A
// backup made right after such a save carries them too.
TEST_F(OffscreenBrowserTest, ClosingOrSwitchingSitesWithYesKeepsTheHomePagePictures) {
  TZvMainForm& w = Browser();
  w.FRenderHomePage = [&](TZvSite& s) {
    return WritePage(s.DirOutputPreview().chopped(1), "index.html", "");
  };
  const QString other = PathOf("sites/other/");
  TZvSite::CreateNewSite("Other", other);
  const QString first = w.CurrentSite()->SiteFileName();
  const struct {
    const char* what;
    std::function<void()> close;
    QString reopen;
  } cases[] = {
      {"another site opens", [&] { EXPECT_TRUE(w.OpenSite(other + "site14.xml", false, false, false)); }, ""},
      {"the window closes", [&] { EXPECT_TRUE(w.FormCloseQuery()); }, first},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TZvSite* site = w.CurrentSite();
    ASSERT_NE(site, nullptr);
    const QString thumbs = site->DirData() + "_frame/";
    QFile::remove(thumbs + "thumb.large.jpg");
    QFile::remove(thumbs + "thumb.jpg");
    site->SetName(QStringLiteral("Changed: %1").arg(c.what));
    ASSERT_TRUE(site->GetModified());
    // The save question answered Yes.
    QStringList asked;
    zvtest::ModalDriver yes({[&asked](QWidget* box) {
      auto* b = qobject_cast<QMessageBox*>(box);
      ASSERT_NE(b, nullptr) << box->metaObject()->className();
      asked << b->text();
      b->button(QMessageBox::Yes)->click();
    }});
    c.close();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().startsWith("Do you want to save the changes")) << asked.first().toStdString();
    EXPECT_EQ(SizeOf(thumbs + "thumb.large.jpg"), "512x384");
    EXPECT_EQ(SizeOf(thumbs + "thumb.jpg"), "256x192");
    EXPECT_FALSE(w.Offscreen().HomePicturesDue());
    if (!c.reopen.isEmpty()) {
      ASSERT_TRUE(w.OpenSite(c.reopen, false, false, false));
    }
  }
  // Nothing dropped either when the pictures wait for the window: a save, then the site closes
  // at once (its pictures were still queued).
  TZvSite* site = w.CurrentSite();
  const QString thumbs = site->DirData() + "_frame/";
  QFile::remove(thumbs + "thumb.large.jpg");
  w.SaveSite(false);
  EXPECT_TRUE(w.Offscreen().HomePicturesDue());
  ASSERT_TRUE(w.CloseSite(false));
  EXPECT_TRUE(QFileInfo::exists(thumbs + "thumb.large.jpg"));
  w.FRenderHomePage = nullptr;
}

// The windows of the display that are mapped and viewable (children of the root window, as
// xwininfo lists them), by id.
QList<quint64> ViewableWindows() {
  QList<quint64> ids;
  QString tree;
  if (zvtest::RunTool("xwininfo", {"-root", "-children"}, &tree) != 0) return ids;
  for (const auto& m : QRegularExpression(R"(^\s+(0x[0-9a-f]+) )", QRegularExpression::MultilineOption).globalMatch(tree)) {
    QString info;
    zvtest::RunTool("xwininfo", {"-id", m.captured(1)}, &info);
    if (info.contains("Map State: IsViewable")) ids << m.captured(1).toULongLong(nullptr, 16);
  }
  return ids;
}

TEST_F(OffscreenBrowserTest, TheBrowserNeverShowsOverTheWindow) {
  zvtest::NeedPeer("xwininfo");
  if (QGuiApplication::platformName() != "xcb") ZV_PEER_MISSING() << "needs an X server (xvfb-run)";
  TZvMainForm& w = ActiveForm();
  Browser();
  w.resize(800, 600);
  // A save takes the home page's thumbnails through the off-screen browser.
  w.FRenderHomePage = [&](TZvSite& s) { return WritePage(s.DirOutputPreview().chopped(1), "index.html", ""); };
  QFile::remove(w.CurrentSite()->DirData() + "_frame/thumb.large.jpg");
  w.SaveSite(false);
  ASSERT_TRUE(zvtest::WaitFor([&] { return !w.Offscreen().HomePicturesDue(); }));
  ASSERT_NE(w.Offscreen().View(), nullptr);
  ASSERT_TRUE(QFileInfo::exists(w.CurrentSite()->DirData() + "_frame/thumb.large.jpg"));
  zvtest::WaitFor([] { return false; }, 500);
  // The main window is the only window shown, for Qt and for the display (without a window
  // manager nothing else would stand between a click and the window).
  QList<QWindow*> shown;
  for (QWindow* window : QGuiApplication::topLevelWindows())
    if (window->isVisible()) shown << window;
  EXPECT_EQ(shown, QList<QWindow*>{w.windowHandle()});
  EXPECT_EQ(ViewableWindows(), QList<quint64>{quint64(w.winId())});
  // A snapshot later on (a print too) shows nothing either.
  const QString page = WritePage(PathOf("snap"), "p.html", "");
  w.Offscreen().GetUrlSnapshot(page, PathOf("snap/t.jpg"), QString(), false, 0);
  EXPECT_EQ(ViewableWindows(), QList<quint64>{quint64(w.winId())});
}

TEST(SnapshotHeight, TheAlertsHeightTable) {
  struct Case {
    const char* message;
    int view;
    int height;
    bool isHeight;
  };
  const Case cases[] = {
      {"thb_h:2300.5px", 960, 2300, true}, {"thb_h:700px", 960, 960, true}, {"thb_h:auto", 960, 960, true},
      {"thb_h:1200px", 1500, 1500, true},  {"hello", 960, 960, false},
  };
  for (const Case& c : cases) {
    bool isHeight = !c.isHeight;
    EXPECT_EQ(TZvOffscreenBrowser::SnapshotHeightFromAlert(c.message, c.view, &isHeight), c.height) << c.message;
    EXPECT_EQ(isHeight, c.isHeight) << c.message;
  }
}

} // namespace

} // namespace test_OffscreenBrowser
