// The theme chooser's two browsers against a copy of the shipped catalogue served on loopback.
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>
#include <QtCore/QUrlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

#include "fzvDialogChangeTheme.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvGalleryBrowsers.h"
#include "zvBrowserSupport.h"
#include "zvStalledWait.h"
#include "zvStaticWebServer.h"
#include "zvTestSupport.h"

namespace test_ChangeThemeBrowser {

void Pause(int ms) { zvtest::WaitFor([] { return false; }, ms); }

QByteArray Page(const QByteArray& title, const QByteArray& head = QByteArray()) {
  return "<!DOCTYPE html><html><head><title>" + title + "</title>" + head + "</head><body>" + title +
         "</body></html>";
}

class ChangeThemeBrowserTest : public zvtest::TempDirTest {
protected:
  void SetUp() override {
    FSaved = ZvFolders();
    TZvFolders f = FSaved;
    f.DataDir = PathOf("user");
    SetZvFolders(f);
    QDir().mkpath(PathOf("user/temp"));
    FPort = zvtest::FreePort();
    FBase = QStringLiteral("http://127.0.0.1:%1/tpl/").arg(FPort);
    WriteFile("user/dovran14.ini", "[General]\r\nlocal=1\r\nSitesTemplates=" + FBase.toUtf8() + "$NOP$\r\n");
    // The catalogue as shipped, and the pages of one theme.
    const QString shipped = qEnvironmentVariable("ZV_SOURCE_DIR") + "/assets/gallery/";
    for (const char* file : {"index-v14.html", "db_langs.txt", "db_cats.txt"}) {
      QFile in(shipped + file);
      ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << file;
      WriteFile(QString("www/tpl/") + file, in.readAll());
    }
    WriteFile("www/tpl/bakery/html/index-en.html", Page("Bakery"));
    WriteFile("www/tpl/bakery/html/page2.html", Page("Second"));
    WriteFile("www/tpl/fonts.html",
              Page("Fonts", "<link rel=\"stylesheet\" href=\"http://fonts.googleapis.com/css?family=Lato\">"));
    WriteFile("www/download/ggfontv9.php", "body { background-color: rgb(1, 2, 3); }");
    WriteFile("www/elsewhere.html", Page("Elsewhere"));
    SetSettingsIni(nullptr);
    SettingsIni().WriteString("General", "MakerHomePage", QStringLiteral("http://127.0.0.1:%1/").arg(FPort));
    // Python's file server, with the font proxy's answers sent as style sheets.
    ASSERT_TRUE(zvtest::StartWebServer(FServer, {"-c",
                                                 "import functools,http.server,sys\n"
                                                 "H=http.server.SimpleHTTPRequestHandler\n"
                                                 "H.extensions_map['.php']='text/css'\n"
                                                 "http.server.test(HandlerClass=functools.partial(H,directory=sys.argv[1]),"
                                                 "port=int(sys.argv[2]),bind='127.0.0.1')\n",
                                                 PathOf("www"), QString::number(FPort)}, FPort));
    TZvDialogChangeTheme::SwallowNextThemeDialog() = false;
    TZvDialogChangeTheme::PendingThemeMessage().clear();
  }
  void TearDown() override {
    FDialog.reset();
    FServer.kill();
    FServer.waitForFinished();
    SetSettingsIni(nullptr);
    SetZvFolders(FSaved);
  }
  // Opens the chooser and waits until the catalogue has loaded and is shown.
  void Open(bool choiceRequired = false) {
    FDialog = std::make_unique<TZvDialogChangeTheme>(nullptr, choiceRequired);
    FDialog->FShowMessage = [this](const QString& text) { FMessages << text; };
    FDialog->FShellOpen = [this](const QString& url) {
      FOpened << url;
      return true;
    };
    FDialog->resize(1100, 800);
    FDialog->show();
    WaitForCatalogue();
  }
  void WaitForCatalogue() {
    const auto loaded = [&] {
      return FDialog->crwSitesTpl->isVisible() && FDialog->crmSitesTpl->url().toString() == FDialog->FCatalogueAddress &&
             Run(FDialog->crmSitesTpl, "document.readyState") == "complete" &&
             Run(FDialog->crmSitesTpl, "document.querySelectorAll('.tpl').length") == "3";
    };
    // On a loaded machine the state can still change between two looks (WaitFor looks once
    // more before it answers): wait again until the catalogue stays loaded.
    bool ok = false;
    for (int i = 0; i < 3 && !ok; ++i) ok = zvtest::WaitFor(loaded);
    ASSERT_TRUE(ok) << FDialog->FCatalogueAddress.toStdString();
  }
  QString Run(QWebEngineView* view, const QString& script) { return zvtest::RunScript(*view->page(), script); }
  // A click on the theme's card: its descriptor, then its first page in the preview.
  void ChooseBakery() {
    Run(FDialog->crmSitesTpl, "document.getElementById('tpl-bakery').click(); 1");
    ASSERT_TRUE(zvtest::WaitFor([&] {
      return FDialog->btnOK->isEnabled() &&
             FDialog->crmTplPreview->url().toString() == FBase + "bakery/html/index-en.html";
    }));
  }

  TZvFolders FSaved;
  QProcess FServer;
  int FPort = 0;
  QString FBase;
  std::unique_ptr<TZvDialogChangeTheme> FDialog;
  QStringList FMessages, FOpened;
};

TEST_F(ChangeThemeBrowserTest, TheCatalogueAddressTheListsAndTheSortCycle) {
  Open();
  // The lists come from a thread of their own.
  ASSERT_TRUE(zvtest::WaitFor([&] { return FDialog->FListsThread.isNull(); }));
  QStringList langs, cats;
  for (int i = 0; i < FDialog->cbxTplLang->count(); ++i) langs << FDialog->cbxTplLang->itemData(i).toString();
  for (int i = 0; i < FDialog->cbxTplCat->count(); ++i) cats << FDialog->cbxTplCat->itemText(i);
  EXPECT_EQ(langs, QStringList{"en"});
  EXPECT_EQ(cats, (QStringList{"All", "business", "portfolio", "shop"}));
  EXPECT_EQ(FDialog->lblStartWebsiteTitle->text(), "Browse themes");
  EXPECT_FALSE(FDialog->btnOK->isEnabled());

  const QString first = FDialog->FCatalogueAddress;
  EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(FBase) +
                                 "index-v14\\.html\\?lang=en&cat=All&ver=[0-9.]+&dummy=[A-Za-z0-9]{8}"
                                 "&sort_by=date&sort_desc=1&alertonclick$")
                  .match(first)
                  .hasMatch())
      << first.toStdString();
  // Newest first on the page.
  EXPECT_EQ(Run(FDialog->crmSitesTpl, "Array.from(document.querySelectorAll('.tpl')).map(a => a.id).join(',')"),
            "tpl-studio,tpl-bakery,tpl-consulting");

  struct {
    const char* tail;
    bool sorted;
  } cycle[] = {{"&alertonclick", false}, {"&sort_by=id&sort_desc=1&alertonclick", true},
               {"&sort_by=date&sort_desc=1&alertonclick", true}};
  for (const auto& c : cycle) {
    FDialog->sbtSortSL->click();
    EXPECT_TRUE(FDialog->FCatalogueAddress.endsWith(c.tail)) << FDialog->FCatalogueAddress.toStdString();
    EXPECT_EQ(FDialog->FCatalogueAddress.contains("sort_"), c.sorted);
    WaitForCatalogue();
  }

  // After a theme was previewed, back to the list and sorting again: its name before the query.
  ChooseBakery();
  FDialog->btnBack->click();
  EXPECT_FALSE(FDialog->btnOK->isEnabled());
  FDialog->sbtSortSL->click();
  EXPECT_TRUE(FDialog->FCatalogueAddress.startsWith(FBase + "index-v14.html#bakery?lang=en&cat=All&ver="))
      << FDialog->FCatalogueAddress.toStdString();
  WaitForCatalogue();
  // The page reads its parameters behind the name and marks the theme.
  EXPECT_EQ(Run(FDialog->crmSitesTpl, "document.querySelector('.tpl.current').id"), "tpl-bakery");
  EXPECT_TRUE(FDialog->FCurrentTemplate.isEmpty());
  EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(" | ").toStdString();
}

// A catalogue server that takes connections and never answers does not hold the chooser: the
// catalogue is asked for at once, the filter lists wait on a thread of their own, the window's
// timers run, and the chooser closes while they wait.
TEST_F(ChangeThemeBrowserTest, AServerThatNeverAnswersTheListsDoesNotHoldTheChooser) {
  zvtest::StalledServer stalled;
  ASSERT_TRUE(stalled.Listening());
  WriteFile("user/dovran14.ini",
            "[General]\r\nlocal=1\r\nSitesTemplates=" + stalled.Url("/tpl/").toUtf8() + "$NOP$\r\n");
  QElapsedTimer clock;
  clock.start();
  FDialog = std::make_unique<TZvDialogChangeTheme>(nullptr, false);
  FDialog->show();
  // The catalogue is asked for before the first list's request could end (it waits 15 s).
  ASSERT_TRUE(zvtest::WaitFor([&] { return !FDialog->FCatalogueAddress.isEmpty(); }, 14000));
  EXPECT_LT(clock.elapsed(), 14000);
  EXPECT_FALSE(FDialog->FListsThread.isNull()) << "the lists still wait for the server";
  // Making the chooser and its browser is work of its own; from then on its timers run while
  // the lists wait.
  zvtest::WaitWatch watch(nullptr, false);
  Pause(500);
  EXPECT_TRUE(watch.TimersRan()) << watch.Ticks() << " ticks in " << watch.Elapsed() << " ms, longest gap "
                                 << watch.LongestGap() << " ms";
  // Meanwhile the category list offers all themes.
  EXPECT_EQ(FDialog->cbxTplCat->count(), 1);
  FDialog.reset();
}

TEST_F(ChangeThemeBrowserTest, ThemeAlertsChooseAndAFullPreviewSwallowsTheNextOne) {
  Open();
  // The catalogue's own full-preview link: the demonstration opens outside, and the alert the
  // card's click sends next is swallowed.
  Run(FDialog->crmSitesTpl, "document.querySelector('#tpl-bakery .full').click(); "
                            "alert('tpl(bakery) minver(14.0.0.1) langs(en)'); 1");
  // Under load the alert can take a while to arrive; a second opening would come right after.
  ASSERT_TRUE(zvtest::WaitFor([&] { return !FOpened.isEmpty(); }));
  Pause(300);
  ASSERT_EQ(FOpened.size(), 1);
  EXPECT_EQ(FOpened[0], FBase + "bakery/html/index.html");
  EXPECT_FALSE(FDialog->btnOK->isEnabled());
  EXPECT_FALSE(FDialog->btnBack->isVisible());

  // A click on a card: the descriptor, then the theme's pages in the preview.
  Run(FDialog->crmSitesTpl, "document.getElementById('tpl-bakery').click(); 1");
  ASSERT_TRUE(zvtest::WaitFor([&] { return FDialog->btnOK->isEnabled(); }));
  EXPECT_EQ(FDialog->btnOK->property("HelpKeyword").toString(), "tpl(bakery) minver(14.0.0.1) langs(en)");
  EXPECT_EQ(FDialog->FCurrentTemplate, "tpl(bakery) minver(14.0.0.1) langs(en)");
  EXPECT_EQ(FDialog->lblStartWebsiteTitle->text(), "Preview of the BAKERY theme");
  EXPECT_TRUE(FDialog->btnBack->isVisible());
  EXPECT_FALSE(FDialog->btnUseBlankTheme->isVisible());
  EXPECT_FALSE(FDialog->sbtSortSL->isVisible());
  EXPECT_TRUE(FDialog->pnlViewport->isVisible());
  ASSERT_TRUE(zvtest::WaitFor(
      [&] { return FDialog->crmTplPreview->url().toString() == FBase + "bakery/html/index-en.html"; }));
  EXPECT_TRUE(FDialog->crwTplPreview->isVisible());

  // The full preview button opens the same address; OK ends the dialog with the choice.
  FDialog->sbtExternalPreview->click();
  ASSERT_EQ(FOpened.size(), 2);
  EXPECT_EQ(FOpened[1], FBase + "bakery/html/index.html");
  FDialog->btnOK->click();
  EXPECT_EQ(FDialog->result(), QDialog::Accepted);
  EXPECT_FALSE(FDialog->FUseBlankTheme);
  EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(" | ").toStdString();
}

TEST_F(ChangeThemeBrowserTest, NavigationsPopupsAndMouseButtonsStayInTheCatalogue) {
  Open();
  const QString refused = "Action not available in theme template preview";
  ChooseBakery();
  ASSERT_TRUE(zvtest::WaitFor(
      [&] { return FDialog->crmTplPreview->url().toString() == FBase + "bakery/html/index-en.html"; }));

  // Outside the catalogue: refused in both browsers; local files too.
  const QString elsewhere = QStringLiteral("http://127.0.0.1:%1/elsewhere.html").arg(FPort);
  struct {
    QWebEngineView* view;
    QString script;
  } moves[] = {{FDialog->crmTplPreview, "location.href = '" + elsewhere + "'; 1"},
               {FDialog->crmTplPreview, "location.href = 'https://example.invalid/'; 1"},
               {FDialog->crmTplPreview, "window.open('" + FBase + "bakery/html/page2.html'); 1"},
               {FDialog->crmSitesTpl, "location.href = '" + elsewhere + "'; 1"},
               {FDialog->crmSitesTpl, "window.open('" + FBase + "index-v14.html'); 1"}};
  int expected = 0;
  for (const auto& m : moves) {
    SCOPED_TRACE(m.script.toStdString());
    Run(m.view, m.script);
    ++expected;
    ASSERT_TRUE(zvtest::WaitFor([&] { return FMessages.size() == expected; }));
    EXPECT_EQ(FMessages.last(), refused);
  }
  Run(FDialog->crmTplPreview, "location.href = 'file:///etc/hostname'; 1");
  Pause(300);
  EXPECT_EQ(FDialog->crmTplPreview->url().toString(), FBase + "bakery/html/index-en.html");
  EXPECT_TRUE(FDialog->crmSitesTpl->url().toString().contains("index-v14.html"));

  // Mouse buttons: back inside the theme's pages, then back to the list on its first page.
  FDialog->crmTplPreview->load(QUrl(FBase + "bakery/html/page2.html"));
  ASSERT_TRUE(zvtest::WaitFor([&] { return FDialog->crmTplPreview->url().toString().endsWith("page2.html"); }));
  FDialog->WMAppCommand(1);
  ASSERT_TRUE(zvtest::WaitFor([&] { return FDialog->crmTplPreview->url().toString().endsWith("index-en.html"); }));
  FDialog->WMAppCommand(2);
  ASSERT_TRUE(zvtest::WaitFor([&] { return FDialog->crmTplPreview->url().toString().endsWith("page2.html"); }));
  FDialog->WMAppCommand(1);
  ASSERT_TRUE(zvtest::WaitFor([&] { return FDialog->crmTplPreview->url().toString().endsWith("index-en.html"); }));
  FDialog->WMAppCommand(1);
  EXPECT_FALSE(FDialog->crwTplPreview->isVisible());
  EXPECT_TRUE(FDialog->crwSitesTpl->isVisible());
  EXPECT_EQ(FDialog->lblStartWebsiteTitle->text(), "Browse themes");
  // Outside preview mode the buttons do nothing.
  FDialog->WMAppCommand(2);
  Pause(200);
  EXPECT_FALSE(FDialog->crwTplPreview->isVisible());
}

TEST_F(ChangeThemeBrowserTest, WebFontRequestsGoToTheMakersProxy) {
  Open();
  ChooseBakery();
  FDialog->crmTplPreview->load(QUrl(FBase + "fonts.html"));
  ASSERT_TRUE(zvtest::WaitFor([&] {
    return Run(FDialog->crmTplPreview, "getComputedStyle(document.body).backgroundColor") == "rgb(1, 2, 3)";
  })) << "the style sheet came from the font proxy";
}

TEST_F(ChangeThemeBrowserTest, DeviceViewsAndTheButtonsThatEndTheDialog) {
  Open();
  ChooseBakery();
  ASSERT_TRUE(zvtest::WaitFor([&] { return FDialog->crwTplPreview->isVisible(); }));
  QWidget* panel = FDialog->pnlCrm;
  QWidget* preview = FDialog->crwTplPreview;
  const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  FDialog->sbtSmartphoneView->click();
  EXPECT_EQ(preview->width(), 414 + bar);
  EXPECT_EQ(preview->x(), (panel->width() - preview->width()) / 2);
  EXPECT_EQ(preview->height(), panel->height());
  EXPECT_TRUE(FDialog->shpLeft->isVisible());
  EXPECT_EQ(FDialog->shpLeft->geometry().right(), preview->x() - 1);
  EXPECT_EQ(FDialog->shpRight->x(), preview->geometry().right() + 1);
  FDialog->sbtComputerView->click();
  EXPECT_EQ(preview->geometry(), panel->rect());
  EXPECT_FALSE(FDialog->shpLeft->isVisible());
  FDialog->layout()->setSizeConstraint(QLayout::SetNoConstraint);
  FDialog->setMinimumSize(0, 0);
  FDialog->resize(380, 800);
  QApplication::processEvents();
  ASSERT_LT(panel->width(), 414);
  FDialog->sbtSmartphoneView->click();
  EXPECT_EQ(preview->property("Tag").toInt(), -1);
  EXPECT_EQ(preview->geometry(), panel->rect());

  // Without a required choice: Cancel and Escape end it; the blank theme is a choice.
  EXPECT_TRUE(FDialog->btnCancel->isVisibleTo(FDialog.get()));
  FDialog->btnUseBlankTheme->click();
  EXPECT_EQ(FDialog->result(), QDialog::Accepted);
  EXPECT_TRUE(FDialog->FUseBlankTheme);

  // With a required choice there is no Cancel and Escape does nothing.
  FDialog = std::make_unique<TZvDialogChangeTheme>(nullptr, true);
  FDialog->FShowMessage = [this](const QString& text) { FMessages << text; };
  FDialog->show();
  EXPECT_FALSE(FDialog->btnCancel->isVisibleTo(FDialog.get()));
  EXPECT_EQ(FDialog->windowTitle(), "New theme");
  FDialog->reject();
  EXPECT_TRUE(FDialog->isVisible());
  EXPECT_FALSE(FDialog->windowFlags() & Qt::WindowCloseButtonHint);
}

} // namespace test_ChangeThemeBrowser
