// The load and save menus of the expert theme page: which command each control runs, the
// pop-up menus, the developers' hidden buttons, and the refresh after a load.
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidgetItemIterator>

#include "fzvThemeExpertPage.h"
#include "uzvAppServices.h"
#include "uzvThemeElementTreeWidget.h"
#include "zvFrameControls.h"
#include "zvThemeTestSupport.h"

#include <gtest/gtest.h>

namespace test_ThemePackagesMenus {

using zvtest::WriteBytes;

// The page's dialogs are replaced by functions that note their call in FCalls and return at once,
// so a test can read there which command ran and how far it came.
class ThemePackagesMenusTest : public zvtest::ThemeTest {
protected:
  // The site is opened and made current before the page is built and its tree filled, since the
  // page works on the current site's theme.
  void SetUp() override {
    zvtest::ThemeTest::SetUp();
    OpenSite();
    AppServices().SetCurrentSite(FSite.get());
    FPage = std::make_unique<TZvThemeExpertPage>(nullptr);
    FPage->RefreshThemeTree();
    // An empty path stands for a cancelled dialog: the command ends after this one entry in
    // FCalls. The save and folder functions below work the same way.
    FPage->FOpenFile = [this](const QString& caption, const QString&, const QString&) {
      FCalls << "open:" + caption;
      return QString();
    };
    FPage->FSaveFile = [this](const QString& caption, const QString&, const QString&) {
      FCalls << "save:" + caption;
      return QString();
    };
    FPage->FPickFolder = [this](const QString& caption, const QString&, const QString&) {
      FCalls << "pick:" + caption;
      return QString();
    };
    // FChoice is left in its default state by these tests, and with it the web command stops
    // without loading a theme.
    FPage->FChooseTheme = [this] {
      FCalls << "choose";
      return FChoice;
    };
    // "loaded" in FCalls therefore marks a load that went through to its end.
    FPage->OnThemeLoaded([this] { FCalls << "loaded"; });
  }
  // The page goes first, while its site is still there. The current site is a plain pointer to
  // what FSite owns, so it is cleared before the base class tears down.
  void TearDown() override {
    FPage.reset();
    AppServices().SetCurrentSite(nullptr);
    zvtest::ThemeTest::TearDown();
  }
  QStringList Texts(QMenu* menu) const {
    QStringList out;
    for (QAction* a : menu->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
  }

  std::unique_ptr<TZvThemeExpertPage> FPage;
  QStringList FCalls;
  TZvThemeChoice FChoice;
};

TEST_F(ThemePackagesMenusTest, TheMenusAndTheHiddenDeveloperButtons) {
  EXPECT_EQ(Texts(FPage->popLoadTheme), (QStringList{"Load a Web Theme", "Load a Local Theme", "-", "Import"}));
  EXPECT_EQ(Texts(FPage->popSaveTheme), (QStringList{"Save as Local Theme", "-", "Export"}));
  EXPECT_TRUE(FPage->btnLoadWebTheme->isEnabled());
  EXPECT_TRUE(FPage->btnSaveThemeAs->isEnabled());
  // The page has not been shown yet, so isVisible() would be false for any child; isVisibleTo()
  // tells whether the button would appear along with the page.
  EXPECT_FALSE(FPage->btnLoadLocalTheme->isVisibleTo(FPage.get()));
  EXPECT_FALSE(FPage->sbtExportStyle->isVisibleTo(FPage.get()));
  EXPECT_FALSE(FPage->sbtImportStyle->isVisibleTo(FPage.get()));
  EXPECT_EQ(FPage->sbtExportStyle->toolTip(), "Export Style (DEBUG)");

  // The toolbar buttons only pop up their menus.
  FPage->show();
  FPage->btnLoadWebTheme->click();
  EXPECT_TRUE(FPage->popLoadTheme->isVisible());
  FPage->popLoadTheme->close();
  FPage->btnSaveThemeAs->click();
  EXPECT_TRUE(FPage->popSaveTheme->isVisible());
  FPage->popSaveTheme->close();
  // Opening and closing the menus must not have reached a dialog or a load.
  EXPECT_TRUE(FCalls.isEmpty()) << FCalls.join(" | ").toStdString();
}

TEST_F(ThemePackagesMenusTest, EachSenderRunsItsCommand) {
  auto& app = HeadlessAppServices();
  struct {
    const char* name;
    std::function<void()> click;
    QStringList calls;
  } cases[] = {
      {"import", [this] { FPage->mnuImportTheme->trigger(); }, {"open:Browse for a file"}},
      {"web", [this] { FPage->mnuLoadWebTheme->trigger(); }, {"choose"}},
      {"export", [this] { FPage->mnuExportTheme->trigger(); }, {"save:Export (Theme)"}},
      // Without a local theme, no folder picker.
      {"local", [this] { FPage->mnuLoadLocalTheme->trigger(); }, {}},
      {"local button", [this] { FPage->btnLoadLocalTheme->click(); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FCalls.clear();
    c.click();
    EXPECT_EQ(FCalls, c.calls);
  }
  // One message for the menu item and one for the button; the other three commands leave none.
  EXPECT_EQ(app.Messages(), (QStringList{"No local theme", "No local theme"}));

  // Save as a local theme asks for its name; a local theme then opens the picker.
  app.QueueInput("Mine");
  FPage->mnuSaveLocalTheme->trigger();
  EXPECT_TRUE(QFileInfo(Theme().GetLocalThemesDir() + "Mine/css.ini").isFile());
  FCalls.clear();
  FPage->mnuLoadLocalTheme->trigger();
  // The picker returns an empty path, so no "loaded" follows.
  EXPECT_EQ(FCalls, QStringList{"pick:Select a Local Theme to open"});
}

TEST_F(ThemePackagesMenusTest, ALoadRefreshesTheTreeAndThePreview) {
  QDir().mkpath(Theme().GetLocalThemesDir() + "Mine");
  // A local theme is a folder with css.ini and html.ini. The colour proves that the styles were
  // read, the short layout that the tree was rebuilt.
  WriteBytes(Theme().GetLocalThemesDir() + "Mine/css.ini", "[#site]\r\ncolor=#010203\r\n");
  WriteBytes(Theme().GetLocalThemesDir() + "Mine/html.ini", "[Layout]\r\nsite=page\r\npage=pagehead\r\n");
  // The iterator walks through the items of every level, so nested elements count too.
  const auto rows = [this] {
    int n = 0;
    for (QTreeWidgetItemIterator it(zvtest::Ctl<QTreeWidget>(*FPage, "tvElements")); *it; ++it) ++n;
    return n;
  };
  const int rowsBefore = rows();
  // This picker returns the folder and notes nothing, which is why "loaded" is the single entry
  // expected below.
  FPage->FPickFolder = [this](const QString&, const QString&, const QString&) -> QString {
    return Theme().GetLocalThemesDir() + "Mine";
  };
  FPage->mnuLoadLocalTheme->trigger();
  EXPECT_EQ(FCalls, QStringList{"loaded"});
  EXPECT_EQ(Theme().GetStyle("#site", "color", ""), "#010203");
  // The tree shows the new layout.
  EXPECT_LT(rows(), rowsBefore);

  // Without an open site nothing runs.
  AppServices().SetCurrentSite(nullptr);
  // Removes the "loaded" from above, so that an empty list shows that neither the theme chooser
  // nor the save dialog was opened.
  FCalls.clear();
  FPage->mnuLoadWebTheme->trigger();
  FPage->mnuExportTheme->trigger();
  EXPECT_TRUE(FCalls.isEmpty());
}

} // namespace test_ThemePackagesMenus
