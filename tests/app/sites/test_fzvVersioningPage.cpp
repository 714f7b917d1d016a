#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include "fzvDialogSME.h"
#include "fzvVersioningPage.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvGit.h"
#include "uzvSite.h"
#include "zvModalDriver.h"
#include "zvTestSupport.h"

namespace test_fzvVersioningPage {

class FakeHost : public IZvVersioningHost {
public:
  TZvSite* VersioningSite() const override { return Site.get(); }
  bool PublicationRunning() const override { return Publishing; }
  void ReopenSite() override { ++Reopened; }
  void UpdateCaption() override { ++Captions; }

  std::unique_ptr<TZvSite> Site;
  bool Publishing = false;
  int Reopened = 0;
  int Captions = 0;
};

// What a modal window gets: a button to click, after an optional look at the window.
struct Answer {
  const char* button;
  std::function<void(QWidget*)> look = {};
};

class VersioningPageTest : public zvtest::TempDirTest {
protected:
  void SetUp() override {
    zvtest::NeedPeer("git");
    qputenv("GIT_CONFIG_NOSYSTEM", "1");
    qputenv("GIT_CONFIG_GLOBAL", "/dev/null");
    FSaved = ZvFolders();
    TZvFolders f = FSaved;
    f.DataDir = PathOf("user");
    f.SitesDir = PathOf("sites") + u'/';
    SetZvFolders(f);
    QDir().mkpath(PathOf("user/temp"));
    SetSettingsIni(nullptr);
    HeadlessAppServices().Reset();
    const QString file = WriteFile("sites/s/site14.xml",
                                   "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site><general><title>S"
                                   "</title><zvversion>" +
                                       ZvVersionString().toUtf8() + "</zvversion></general></site>\r\n");
    FHost.Site = std::make_unique<TZvSite>(file, true);
    // Opening may have completed the new site: it starts saved.
    if (FHost.Site->GetModified()) {
      ASSERT_TRUE(FHost.Site->Save());
    }
    FPage = std::make_unique<TZvVersioningPage>(&FHost);
    FPage->FShellOpen = [this](const QString& a) {
      FOpened << a;
      return true;
    };
    FPage->FPopupMenus = false;
    FPage->resize(800, 600);
    FPage->show();
  }
  void TearDown() override {
    if (FPage) {
      FPage.reset();
      AppServices().SetCurrentSite(nullptr);
      FHost.Site.reset();
      HeadlessAppServices().Reset();
      SetSettingsIni(nullptr);
      SetZvFolders(FSaved);
    }
    qunsetenv("GIT_CONFIG_NOSYSTEM");
    qunsetenv("GIT_CONFIG_GLOBAL");
  }

  QString Root() const { return FHost.Site->DirRoot(); }
  QStringList Items() const {
    QStringList out;
    for (int i = 0; i < FPage->lbxGitVersions->count(); ++i) out << FPage->lbxGitVersions->item(i)->text();
    return out;
  }
  int RowOf(const QString& line) const { return Items().indexOf(line); }
  void Select(const QString& line) {
    FPage->lbxGitVersions->setCurrentRow(RowOf(line));
    ASSERT_GE(FPage->lbxGitVersions->currentRow(), 0) << line.toStdString();
  }
  // Enabled states of add, rename, switch and delete.
  std::vector<bool> ButtonStates() const {
    return {FPage->btnGitAddVersion->isEnabled(), FPage->btnGitRenameVersion->isEnabled(),
            FPage->btnGitChangeVersion->isEnabled(), FPage->btnGitDeleteVersion->isEnabled()};
  }
  void Enable() {
    Answering({}, [&] { FPage->btnGitInitVersioningClick(); });
    ASSERT_EQ(Items(), QStringList{"* version-1"}) << FPage->LogLines().join('\n').toStdString();
  }

  // Runs fn while the modal windows get the answers in order; returns the texts of the
  // program's message boxes. Fails when a window was left waiting or one more came.
  template <class Fn>
  QStringList Answering(std::vector<Answer> answers, Fn fn) {
    QStringList texts;
    std::vector<zvtest::ModalDriver::Step> steps;
    for (const Answer& a : answers)
      steps.push_back([&texts, a](QWidget* w) {
        if (auto* label = zvtest::Child<TDVHtmlLabel>(w, "htmlLabel")) texts << label->Markup();
        if (a.look) a.look(w);
        if (auto* b = zvtest::Child<QPushButton>(w, a.button)) b->click();
      });
    // One step more than expected: a window nobody expected is counted and closed.
    steps.push_back([](QWidget* w) {
      ADD_FAILURE() << "an unexpected window: " << w->objectName().toStdString();
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    });
    zvtest::ModalDriver driver(steps, 10000);
    fn();
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_EQ(driver.StepsRun(), answers.size());
    return texts;
  }

  TZvFolders FSaved;
  FakeHost FHost;
  std::unique_ptr<TZvVersioningPage> FPage;
  QStringList FOpened;
};

TEST_F(VersioningPageTest, EnablingShowsTheFirstVersionAndDisablingBringsTheEnableButtonBack) {
  // Off: the information card and the enable button.
  EXPECT_EQ(FPage->CardPanelGit->currentWidget(), FPage->crdGitInfo);
  EXPECT_TRUE(FPage->btnGitInitVersioning->isVisible());
  EXPECT_FALSE(FPage->btnGitRemoveVersioning->isVisible());
  EXPECT_TRUE(FPage->GetGitActiveVersion().isEmpty());
  EXPECT_TRUE(FPage->btnGitShowLog->isHidden());
  EXPECT_EQ(FPage->objectName(), "tabGIT");

  // A modified site is not put under versioning.
  FHost.Site->SetModified(true);
  const QStringList refused = Answering({{"btnOK"}}, [&] { FPage->btnGitInitVersioningClick(); });
  ASSERT_EQ(refused.size(), 1);
  EXPECT_TRUE(refused.first().contains("modified state"));
  EXPECT_FALSE(QFileInfo::exists(Root() + ".git"));
  FHost.Site->SetModified(false);

  const int captions = FHost.Captions;
  Enable();
  EXPECT_EQ(FPage->CardPanelGit->currentWidget(), FPage->crdGitActions);
  EXPECT_FALSE(FPage->btnGitInitVersioning->isVisible());
  EXPECT_TRUE(FPage->btnGitRemoveVersioning->isVisible());
  EXPECT_EQ(FPage->GetGitActiveVersion(), "version-1");
  EXPECT_GT(FHost.Captions, captions);
  // The only line, the active one, is selected: it can be renamed, not switched to or deleted.
  EXPECT_EQ(FPage->lbxGitVersions->currentRow(), 0);
  EXPECT_EQ(ButtonStates(), (std::vector<bool>{true, true, false, false}));
  const QStringList log = FPage->LogLines();
  EXPECT_EQ(log.filter(QRegularExpression("^>>> ")).size(), 8) << log.join('\n').toStdString();

  // The commit after a save writes into the page's log.
  FHost.Site->SetModified(true);
  ASSERT_TRUE(FHost.Site->Save());
  EXPECT_EQ(FPage->LogLines().filter(QRegularExpression("^>>> .* add -A$")).size(), 1);

  // The log card comes and goes.
  FPage->btnGitShowLogClick();
  EXPECT_EQ(FPage->CardPanelGit->currentWidget(), FPage->crdGitLog);
  FPage->btnGitQuitLogClick();
  EXPECT_EQ(FPage->CardPanelGit->currentWidget(), FPage->crdGitActions);

  // Help opens the maker's page.
  FPage->htmGitHelpClick();
  EXPECT_EQ(FOpened.size(), 1);

  // Disabling asks, keeps the files and removes the history.
  const QStringList asked = Answering({{"btnYes"}}, [&] { FPage->btnGitRemoveVersioningClick(); });
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked.first().contains("<b>version-1</b>")) << asked.first().toStdString();
  EXPECT_FALSE(QFileInfo::exists(Root() + ".git"));
  EXPECT_FALSE(QFileInfo::exists(Root() + ".gitignore"));
  EXPECT_TRUE(QFileInfo::exists(Root() + "site14.xml"));
  EXPECT_EQ(FPage->CardPanelGit->currentWidget(), FPage->crdGitInfo);
  EXPECT_TRUE(FPage->btnGitInitVersioning->isVisible());
}

TEST_F(VersioningPageTest, AddingSuggestsTheNextFreeNameAndAsksFirst) {
  Enable();
  ASSERT_TRUE(GitCreateBranch(Root(), "version-2"));
  ASSERT_TRUE(GitSwitchBranch(Root(), "version-1"));
  FPage->btnListGitVersionsClick();
  ASSERT_EQ(Items(), (QStringList{"* version-1", "  version-2"}));
  EXPECT_EQ(FPage->SuggestVersionName("version-1"), "version-3");
  EXPECT_EQ(FPage->SuggestVersionName("VERSION-1"), "VERSION-3");

  // Nothing selected: only adding is possible.
  FPage->lbxGitVersions->clearSelection();
  FPage->RefreshVersioningTab();
  EXPECT_EQ(ButtonStates(), (std::vector<bool>{true, false, false, false}));
  // Another version selected: everything.
  Select("  version-2");
  EXPECT_EQ(ButtonStates(), (std::vector<bool>{true, true, true, true}));

  QString proposed;
  // The question has two answers: Yes and No (no Cancel that would do what No does).
  std::vector<bool> answers;
  const auto shown = [&](QWidget* w) {
    for (const char* b : {"btnYes", "btnNo", "btnCancel"}) answers.push_back(!zvtest::Child<QPushButton>(w, b)->isHidden());
  };
  const QStringList texts = Answering(
      {{"btnOK", [&](QWidget* w) { proposed = zvtest::Child<QLineEdit>(w, "edtValue")->text(); }}, {"btnYes", shown}},
      [&] { FPage->btnGitAddVersionClick(); });
  EXPECT_EQ(proposed, "version-3");
  EXPECT_EQ(answers, (std::vector<bool>{true, true, false}));
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts.first().contains("<b>version-3</b>") && texts.first().contains("<b>version-1</b>"));
  EXPECT_EQ(Items(), (QStringList{"  version-1", "  version-2", "* version-3"}));

  // An existing name in the box: git refuses, the user is told.
  const QStringList failed = Answering(
      {{"btnOK", [](QWidget* w) { zvtest::Child<QLineEdit>(w, "edtValue")->setText("version-2"); }},
       {"btnYes"},
       {"btnOK"}},
      [&] { FPage->btnGitAddVersionClick(); });
  ASSERT_EQ(failed.size(), 2);
  EXPECT_TRUE(failed[1].contains("failed")) << failed[1].toStdString();
  EXPECT_EQ(Items(), (QStringList{"  version-1", "  version-2", "* version-3"}));

  // A modified site gets no new version.
  FHost.Site->SetModified(true);
  Answering({{"btnOK"}}, [&] { FPage->btnGitAddVersionClick(); });
  EXPECT_EQ(Items().size(), 3);
}

TEST_F(VersioningPageTest, RenamingRefusesATakenNameInAnyCase) {
  Enable();
  ASSERT_TRUE(GitCreateBranch(Root(), "version-2"));
  FPage->btnListGitVersionsClick();
  Select("  version-1");
  bool okForOtherCase = true, okForTaken = true, okForFree = false, okForInvalid = true;
  Answering({{"btnOK", [&](QWidget* w) {
                auto* edit = zvtest::Child<QLineEdit>(w, "edtValue");
                auto* ok = zvtest::Child<QPushButton>(w, "btnOK");
                edit->setText("VERSION-1");
                okForOtherCase = ok->isEnabled();
                edit->setText("Version-2");
                okForTaken = ok->isEnabled();
                edit->setText("a.b");
                okForInvalid = ok->isEnabled();
                edit->setText("release/2025-spring");
                okForFree = ok->isEnabled();
              }}},
            [&] { FPage->btnGitRenameVersionClick(); });
  EXPECT_FALSE(okForOtherCase);
  EXPECT_FALSE(okForTaken);
  EXPECT_FALSE(okForInvalid);
  EXPECT_TRUE(okForFree);
  EXPECT_EQ(Items(), (QStringList{"  release/2025-spring", "* version-2"}));
  // The selection stays on its row.
  EXPECT_EQ(FPage->lbxGitVersions->currentRow(), 0);
}

TEST_F(VersioningPageTest, DeletingAsksUnlessCtrlIsHeldAndNeverTouchesTheActiveVersion) {
  Enable();
  for (const char* v : {"b1", "b2", "b3"}) ASSERT_TRUE(GitCreateBranch(Root(), v));
  ASSERT_TRUE(GitSwitchBranch(Root(), "version-1"));
  FPage->btnListGitVersionsClick();
  ASSERT_EQ(Items(), (QStringList{"  b1", "  b2", "  b3", "* version-1"}));

  // Asked, with the line as it stands; No keeps it.
  Select("  b1");
  const QStringList asked = Answering({{"btnNo"}}, [&] { FPage->btnGitDeleteVersionClick(); });
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked.first().contains("<b>  b1</b>")) << asked.first().toStdString();
  EXPECT_EQ(Items().size(), 4);
  Answering({{"btnYes"}}, [&] { FPage->btnGitDeleteVersionClick(); });
  EXPECT_EQ(Items(), (QStringList{"  b2", "  b3", "* version-1"}));

  // Ctrl held: no question.
  Select("  b2");
  HeadlessAppServices().SetModifiers(Qt::ControlModifier);
  Answering({}, [&] { FPage->btnGitDeleteVersionClick(); });
  HeadlessAppServices().SetModifiers(Qt::NoModifier);
  EXPECT_EQ(Items(), (QStringList{"  b3", "* version-1"}));

  // The Delete key only while the delete button is enabled.
  Select("* version-1");
  Answering({}, [&] { FPage->lbxGitVersionsKeyDown(Qt::Key_Delete); });
  EXPECT_EQ(Items().size(), 2);
  // The active version is refused with a message when asked directly.
  const QStringList refused = Answering({{"btnOK"}}, [&] { FPage->btnGitDeleteVersionClick(); });
  ASSERT_EQ(refused.size(), 1);
  EXPECT_TRUE(refused.first().contains("<b>version-1</b> is the active version"));
}

TEST_F(VersioningPageTest, SwitchingChecksTheOtherVersionOutAndReopensTheSite) {
  // The built pages are no part of a version: enabling and switching leave them.
  zvtest::WriteBytes(Root() + "Preview/index.html", "built");
  zvtest::WriteBytes(Root() + "Publish/index.html", "built");
  Enable();
  ASSERT_TRUE(GitCreateBranch(Root(), "version-2"));
  zvtest::WriteBytes(Root() + "Data/only-in-2.txt", "2");
  ASSERT_TRUE(GitCommitAll(Root()));
  FPage->btnListGitVersionsClick();
  Select("  version-1");

  // Not while the site is generated for publication.
  FHost.Publishing = true;
  Answering({}, [&] { FPage->btnGitChangeVersionClick(); });
  EXPECT_EQ(FHost.Reopened, 0);
  FHost.Publishing = false;

  Answering({}, [&] { FPage->lbxGitVersionsDblClick(); });
  EXPECT_EQ(FHost.Reopened, 1);
  EXPECT_EQ(FPage->GetGitActiveVersion(), "version-1");
  EXPECT_FALSE(QFileInfo::exists(Root() + "Data/only-in-2.txt"));
  for (const char* built : {"Preview/index.html", "Publish/index.html"})
    EXPECT_EQ(zvtest::ReadBytes(Root() + built), "built") << built;

  // The context menu: nothing outside the items; on an item, its entries as the buttons.
  const int row = FPage->lbxGitVersions->currentRow();
  FPage->lbxGitVersionsContextPopup(QPoint(5, FPage->lbxGitVersions->viewport()->height() - 2));
  EXPECT_EQ(FPage->lbxGitVersions->currentRow(), row);
  const QRect second = FPage->lbxGitVersions->visualItemRect(FPage->lbxGitVersions->item(RowOf("  version-2")));
  FPage->lbxGitVersionsContextPopup(second.center());
  EXPECT_EQ(FPage->lbxGitVersions->currentItem()->text(), "  version-2");
  EXPECT_TRUE(FPage->tvVersionActivate->isEnabled());
  EXPECT_TRUE(FPage->tvVersionRename->isEnabled());
  EXPECT_TRUE(FPage->tvVersionRemove->isEnabled());
  const QRect first = FPage->lbxGitVersions->visualItemRect(FPage->lbxGitVersions->item(RowOf("* version-1")));
  FPage->lbxGitVersionsContextPopup(first.center());
  EXPECT_FALSE(FPage->tvVersionActivate->isEnabled());
  EXPECT_TRUE(FPage->tvVersionRename->isEnabled());
  EXPECT_FALSE(FPage->tvVersionRemove->isEnabled());
  EXPECT_EQ(FPage->lbxGitVersions->sizeHintForRow(0), 32);
}

} // namespace test_fzvVersioningPage
