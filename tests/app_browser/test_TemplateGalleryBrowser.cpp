// The template gallery's two browsers against a gallery served on loopback.
#include <gtest/gtest.h>

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtCore/QUrlQuery>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QStyle>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <QtWebEngineCore/QWebEngineHistory>

#include "fzvMainFrameSiteProps.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvGalleryBrowsers.h"
#include "uzvServiceLinks.h"
#include "zvBrowserSupport.h"
#include "zvStaticWebServer.h"
#include "zvTestSupport.h"

namespace test_TemplateGalleryBrowser {

// Drives the two web views of the site properties frame, the template list crmSitesTpl and the
// preview crmTplPreview, mostly against pages that a child process serves from a temporary folder.
// SetUp writes settings and pages, starts the server and then makes the frame. The frame's message
// and shell hooks append to FMessages and FOpened, so the tests read there what would otherwise be
// shown or launched. The tests call OpenGallery before they touch a page, act through scripts or
// direct calls on the frame, and wait for results that arrive asynchronously.
const QByteArray kIndex =
    "<!DOCTYPE html><html><body><a id=\"tpl\" href=\"bakery/html/index-en.html\">Bakery</a>"
    "<a id=\"other\" href=\"about.html\">About</a></body></html>";

// The condition is never true, so the full time passes. It serves checks that something does not
// happen, for which there is no event to wait for.
void Pause(int ms) { zvtest::WaitFor([] { return false; }, ms); }

QByteArray Page(const QByteArray& title) {
  return "<!DOCTYPE html><html><head><title>" + title + "</title></head><body>" + title + "</body></html>";
}

class TemplateGalleryBrowserTest : public zvtest::TempDirTest {
protected:
  void SetUp() override {
    // The folders are shared by the whole process: the saved copy lets TearDown put them back, and
    // f starts from it so that only DataDir differs.
    FSaved = ZvFolders();
    TZvFolders f = FSaved;
    f.DataDir = PathOf("user");
    SetZvFolders(f);
    QDir().mkpath(PathOf("user/temp"));
    // The port must be known before the files are written, because it becomes part of the gallery
    // address in the ini file.
    FPort = zvtest::FreePort();
    FBase = QStringLiteral("http://127.0.0.1:%1/tpl/").arg(FPort);
    // The gallery lies on the maker's site (here on loopback); "$NOP$" keeps the address as
    // it is written.
    WriteFile("user/dovran14.ini", "[General]\r\nlocal=1\r\nSitesTemplates=" + FBase.toUtf8() + "$NOP$\r\n");
    WriteFile("www/tpl/index-v14.html", kIndex);
    WriteFile("www/tpl/about.html", Page("About"));
    WriteFile("www/tpl/bakery/html/index-en.html", Page("Bakery"));
    WriteFile("www/tpl/bakery/html/page2.html", Page("Second"));
    WriteFile("www/elsewhere.html", Page("Elsewhere"));
    SetSettingsIni(nullptr);
    SettingsIni().WriteString("General", "MakerHomePage", QStringLiteral("http://127.0.0.1:%1/").arg(FPort));
    SettingsIni().WriteInteger("Updates", "BlogPostCount", 0);
    SettingsIni().WriteDateTime("Updates", "LastBlogPostCountCheck", QDateTime::currentDateTime());
    // A failure here ends SetUp before the frame is made and the test body does not run; TearDown
    // still does and copes with an empty FFrame.
    ASSERT_TRUE(zvtest::StartStaticWebServer(FServer, PathOf("www"), FPort));

    FFrame = std::make_unique<TZvMainFrameSiteProps>(nullptr, nullptr);
    // Recording the text and answering at once keeps a message from blocking the test; 1 is handed
    // back as the chosen answer.
    FFrame->FMessageDlg = [this](const QString& text, int, int) {
      FMessages << text;
      return 1;
    };
    FFrame->FShellOpen = [this](const QString& url) {
      FOpened << url;
      return true;
    };
    FFrame->resize(1100, 800);
    // Without a shown frame isVisible() would be false for every child, and the checks on which
    // browser is in front would fail.
    FFrame->show();
    // This flag belongs to the class, not to one frame, so a swallow left pending by an earlier
    // test would eat the first alert of this one.
    TZvMainFrameSiteProps::SwallowNextGalleryDialog() = false;
  }
  void TearDown() override {
    // The frame must go first: its hooks write to FMessages and FOpened, which are declared after
    // FFrame and would otherwise be destroyed before it.
    FFrame.reset();
    FServer.kill();
    FServer.waitForFinished();
    SetSettingsIni(nullptr);
    SetZvFolders(FSaved);
  }
  // Opens the gallery and waits until its index has loaded and is shown.
  void OpenGallery() {
    bool loaded = false;
    FFrame->dvlNewSiteClick(nullptr);
    ASSERT_NE(FFrame->crmSitesTpl, nullptr);
    // The view is known to exist only after the click. Connecting this late still catches the
    // signal, as no events are processed between the click's return and the wait below. A failed
    // load leaves loaded false and the wait runs out.
    const auto c = QObject::connect(FFrame->crmSitesTpl, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
    ASSERT_TRUE(zvtest::WaitFor([&] { return loaded; }));
    // The lambda refers to the local variable loaded; a load that ended after the return would
    // write to a variable that no longer exists.
    QObject::disconnect(c);
    ASSERT_TRUE(zvtest::WaitFor([&] { return FFrame->crwSitesTpl->isVisible(); }));
  }
  // Returns the script's value as text, so a count compares with "3" and a condition with "true".
  // Scripts run only for their effect end in "1" to have a plain value.
  QString Run(QWebEngineView* view, const QString& script) { return zvtest::RunScript(*view->page(), script); }

  TZvFolders FSaved;
  QProcess FServer;
  int FPort = 0;
  QString FBase;
  std::unique_ptr<TZvMainFrameSiteProps> FFrame;
  QStringList FMessages, FOpened;
};

TEST_F(TemplateGalleryBrowserTest, TheIndexAddressCarriesItsParametersAndTheSortCycle) {
  OpenGallery();
  const QString first = FFrame->FGalleryAddress;
  EXPECT_TRUE(first.startsWith(FBase + "index-v14.html?lang=")) << first.toStdString();
  EXPECT_TRUE(first.endsWith("&alertonclick"));
  EXPECT_TRUE(QRegularExpression("&bgcolor=[0-9A-Fa-f]{6}&cat=&dummy=[A-Za-z0-9]{8}&ver=").match(first).hasMatch())
      << first.toStdString();
  // location.search starts with "?" and is percent-encoded, while QUrl::query() leaves the "?"
  // out; both sides are brought to the same form to show that the page got the address unchanged.
  EXPECT_EQ(Run(FFrame->crmSitesTpl, "location.search"), QUrl(first).query(QUrl::FullyEncoded).prepend(u'?'));
  const QStringList tails = {"&sort_by=id&sort_desc=1&alertonclick", "&sort_by=date&sort_desc=1&alertonclick", "&alertonclick"};
  QStringList dummies = {QUrlQuery(QUrl(first)).queryItemValue("dummy")};
  for (const QString& tail : tails) {
    FFrame->sbtSortSLClick();
    EXPECT_TRUE(FFrame->FGalleryAddress.endsWith(tail)) << FFrame->FGalleryAddress.toStdString();
    dummies << QUrlQuery(QUrl(FFrame->FGalleryAddress)).queryItemValue("dummy");
  }
  // The tail "&alertonclick" also ends the two sorted addresses, so only this check proves that
  // the third click removed the sorting.
  EXPECT_FALSE(FFrame->FGalleryAddress.contains("sort_"));
  dummies.removeDuplicates();
  // The first address and three clicks give four values; a repeated one would have been dropped by
  // removeDuplicates.
  EXPECT_EQ(dummies.size(), 4) << "a new dummy on each load";
}

TEST_F(TemplateGalleryBrowserTest, TemplateAlertsChooseAndTheMessageAfterAVideoIsSwallowed) {
  OpenGallery();
  // The pages speak to the frame through alert(): a text starting with "tpl(name)" chooses that
  // template and is kept whole as the start button's HelpKeyword.
  Run(FFrame->crmSitesTpl, "alert('tpl(bakery) minver(14.0.0.1) langs(en)'); 1");
  ASSERT_TRUE(zvtest::WaitFor([&] { return FFrame->edtNewSiteDirname->text() == "bakery"; }));
  EXPECT_EQ(FFrame->lblStartWebsiteTitle->text(), "Preview of the BAKERY template");
  EXPECT_EQ(FFrame->dvlStartMyWebSite->property("HelpKeyword").toString(), "tpl(bakery) minver(14.0.0.1) langs(en)");
  EXPECT_EQ(FFrame->CardPanelHint->currentWidget(), FFrame->cpnlTplInfo);
  EXPECT_FALSE(FFrame->dvlBackToSitesTplList->isHidden());

  // A background video opens the full demonstration outside; the next dialog is swallowed,
  // even a template message.
  Run(FFrame->crmSitesTpl, "alert('bkvideo:tpl(studio) bkvideo(1)'); alert('tpl(studio) bkvideo(1)'); 1");
  // Gives the second alert time to arrive, so that "bakery" below shows it was swallowed and not
  // merely late.
  Pause(200);
  ASSERT_EQ(FOpened.size(), 1);
  EXPECT_EQ(FOpened[0], FBase + "studio/html/index.html");
  EXPECT_EQ(FFrame->edtNewSiteDirname->text(), "bakery");
  // The same text as the swallowed alert now takes effect: one swallow covers one dialog. Its
  // bkvideo(1) selects the video panel instead of the plain one.
  Run(FFrame->crmSitesTpl, "alert('tpl(studio) bkvideo(1)'); 1");
  ASSERT_TRUE(zvtest::WaitFor([&] { return FFrame->edtNewSiteDirname->text() == "studio"; }));
  EXPECT_EQ(FFrame->CardPanelHint->currentWidget(), FFrame->cpnlVideoTplInfo);
  EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(" | ").toStdString();
}

TEST_F(TemplateGalleryBrowserTest, NavigationsStayOnTheGalleryAndPopupsAreRefused) {
  OpenGallery();
  const QString refused = "Action not available in theme template preview";
  // A click on another page of the gallery opens it in the preview.
  Run(FFrame->crmSitesTpl, "document.getElementById('tpl').click(); 1");
  ASSERT_TRUE(zvtest::WaitFor([&] { return FFrame->crmTplPreview->url().toString() == FBase + "bakery/html/index-en.html"; }));
  EXPECT_TRUE(FFrame->crwTplPreview->isVisible());
  EXPECT_FALSE(FFrame->crwSitesTpl->isVisible());
  EXPECT_TRUE(FFrame->crmSitesTpl->url().toString().contains("index-v14.html"));

  // Outside the gallery: refused in both browsers.
  const QString elsewhere = QStringLiteral("http://127.0.0.1:%1/elsewhere.html").arg(FPort);
  // The page exists on the same host and port but lies outside /tpl/, so the refusal must come
  // from the path and not from a failed load.
  Run(FFrame->crmTplPreview, "location.href = '" + elsewhere + "'; 1");
  ASSERT_TRUE(zvtest::WaitFor([&] { return FMessages.size() == 1; }));
  EXPECT_EQ(FMessages[0], refused);
  // A local file: refused (by the browser itself or by the guard).
  Run(FFrame->crmTplPreview, "location.href = 'file:///etc/hostname'; 1");
  Pause(300);
  // The local file may or may not have added a message, depending on who refused it. Cutting back
  // to one makes the next count of 2 mean the list's refusal.
  FMessages = FMessages.mid(0, 1);
  Run(FFrame->crmSitesTpl, "location.href = '" + elsewhere + "'; 1");
  ASSERT_TRUE(zvtest::WaitFor([&] { return FMessages.size() == 2; }));
  Pause(300);
  EXPECT_EQ(FFrame->crmTplPreview->url().toString(), FBase + "bakery/html/index-en.html");
  EXPECT_TRUE(FFrame->crmSitesTpl->url().toString().contains("index-v14.html"));

  // Pop-ups never open; "about:help" opens the help page outside.
  Run(FFrame->crmTplPreview, "window.open('" + FBase + "about.html'); 1");
  ASSERT_TRUE(zvtest::WaitFor([&] { return FMessages.size() == 3; }));
  EXPECT_EQ(FMessages[2], refused);
  // Chromium itself does not open "about:help" in a page: the pop-up event is checked alone.
  FFrame->crmTplPreviewBeforePopup(QUrl("about:help"));
  ASSERT_EQ(FOpened.size(), 1);
  EXPECT_EQ(FOpened[0], GetOnlineURL(23));
  Pause(200);
  EXPECT_EQ(FMessages.size(), 3);

  // Mouse back: inside the demonstration the preview goes back; on its first page, to the list.
  FFrame->crmTplPreview->load(QUrl(FBase + "bakery/html/page2.html"));
  ASSERT_TRUE(zvtest::WaitFor([&] { return FFrame->crmTplPreview->url().toString().endsWith("page2.html"); }));
  ASSERT_TRUE(FFrame->crwTplPreview->isVisible());
  FFrame->WMAppCommand(1);
  ASSERT_TRUE(zvtest::WaitFor([&] { return FFrame->crmTplPreview->url().toString().endsWith("index-en.html"); }))
      << FFrame->crmTplPreview->url().toString().toStdString() << " history "
      << FFrame->crmTplPreview->history()->count();
  FFrame->WMAppCommand(1);
  EXPECT_FALSE(FFrame->crwTplPreview->isVisible());
  EXPECT_TRUE(FFrame->crwSitesTpl->isVisible());
  EXPECT_EQ(FFrame->lblStartWebsiteTitle->text(), "Choose a template to start your website");
}

TEST_F(TemplateGalleryBrowserTest, DeviceWidthsAreCentredAndNeverWiderThanThePanel) {
  OpenGallery();
  Run(FFrame->crmSitesTpl, "document.getElementById('tpl').click(); 1");
  ASSERT_TRUE(zvtest::WaitFor([&] { return FFrame->crwTplPreview->isVisible(); }));
  QWidget* panel = FFrame->pnlCrm;
  QWidget* preview = FFrame->crwTplPreview;
  const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  FFrame->sbtSmartphoneView->click();
  EXPECT_EQ(preview->width(), 414 + bar);
  // With a panel 1000 wide and a scroll bar of 14, the preview is 414 + 14 = 428 wide and starts
  // at (1000 - 428) / 2 = 286.
  EXPECT_EQ(preview->x(), (panel->width() - preview->width()) / 2);
  EXPECT_EQ(preview->height(), panel->height());
  FFrame->sbtComputerView->click();
  EXPECT_EQ(preview->geometry(), panel->rect());
  FFrame->resize(700, 800);
  // The resize must reach the panel through the layout before its width is read.
  QApplication::processEvents();
  ASSERT_LT(panel->width(), 768);
  FFrame->sbtiPadView->click();
  // A device width that does not fit is not applied: the preview fills the panel as in the
  // computer view, and Tag is -1.
  EXPECT_EQ(preview->property("Tag").toInt(), -1);
  EXPECT_EQ(preview->geometry(), panel->rect());
}

TEST_F(TemplateGalleryBrowserTest, TheShippedGalleryChoosesATemplateAndShowsItsDemonstration) {
  if (!QFileInfo::exists(ProgramDataDir() + "gallery/index-v14.html")) ZV_PEER_MISSING() << "no staged data folder";
  // Replaces the loopback address from SetUp and must come before OpenGallery; the prefix resolves
  // to a local file address under the program's data folder.
  WriteFile("user/dovran14.ini", "[General]\r\nlocal=1\r\nSitesTemplates=zarvo-data:gallery/\r\n");
  OpenGallery();
  EXPECT_TRUE(FFrame->FGalleryAddress.startsWith(QUrl::fromLocalFile(ProgramDataDir() + "gallery/").toString()));
  EXPECT_EQ(Run(FFrame->crmSitesTpl, "document.querySelectorAll('.tpl').length"), "3");
  Run(FFrame->crmSitesTpl, "document.getElementById('tpl-bakery').click(); 1");
  ASSERT_TRUE(zvtest::WaitFor([&] { return FFrame->edtNewSiteDirname->text() == "bakery"; }));
  ASSERT_TRUE(zvtest::WaitFor([&] { return FFrame->crmTplPreview->url().toString().endsWith("bakery/html/index-en.html"); }));
  EXPECT_TRUE(FFrame->crwTplPreview->isVisible());
  // The demonstration's own button chooses the template too: the start button takes its
  // descriptor again and is enabled.
  FFrame->dvlStartMyWebSite->setProperty("HelpKeyword", QString());
  // Clears what the first choice left behind, so the values checked after the click can only come
  // from the demonstration's button.
  FFrame->dvlStartMyWebSite->setProperty("Tag", -1);
  FFrame->dvlStartMyWebSite->setEnabled(false);
  // The address changes as the demonstration starts loading: its button is there once loaded.
  ASSERT_TRUE(zvtest::WaitFor([&] {
    return Run(FFrame->crmTplPreview, "document.readyState == 'complete' && !!document.getElementById('use')") ==
           "true";
  }));
  Run(FFrame->crmTplPreview, "document.getElementById('use').click(); 1");
  ASSERT_TRUE(zvtest::WaitFor([&] { return FFrame->dvlStartMyWebSite->isEnabled(); }));
  EXPECT_TRUE(FFrame->dvlStartMyWebSite->property("HelpKeyword").toString().startsWith("tpl(bakery)"));
  EXPECT_EQ(FFrame->dvlStartMyWebSite->property("Tag").toInt(), 0);
  // Sorted by date, newest first.
  FFrame->sbtSortSLClick();
  // The first click sorts by id and this second one by date, as in the cycle of the address test.
  FFrame->sbtSortSLClick();
  ASSERT_TRUE(zvtest::WaitFor([&] { return FFrame->crwSitesTpl->isVisible(); }));
  ASSERT_TRUE(zvtest::WaitFor([&] { return Run(FFrame->crmSitesTpl, "document.querySelectorAll('.tpl').length") == "3"; }));
  // Joins the ids in document order, so the comparison covers the order as well as the set.
  EXPECT_EQ(Run(FFrame->crmSitesTpl, "Array.from(document.querySelectorAll('.tpl')).map(a => a.id).join(',')"),
            "tpl-studio,tpl-bakery,tpl-consulting");
  EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(" | ").toStdString();
}

} // namespace test_TemplateGalleryBrowser
