/*
 * Drives the build progress window, the splash window and the update window through their buttons
 * and checks the results, flags, texts and stored settings they leave behind. The progress window
 * is tried both shown beside a running operation, where cancel only raises a flag, and modal,
 * where cancel also ends it. Modal windows are answered by a ModalDriver set up before exec, since
 * exec returns only when the window closes.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include "../model/zvSiteTestSupport.h"
#include "fzvDialogBuildProgress.h"
#include "fzvDialogSME.h"
#include "fzvDialogSplash.h"
#include "fzvDialogUpdateZarvo.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "zvModalDriver.h"

namespace test_fzvDialogs {

using zvtest::Child;
using zvtest::ModalDriver;

class ShellDialogTest : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    TZvFolders f = ZvFolders();
    // Only the data folder is pointed at the test data; the other folders stay as the base fixture
    // set them.
    f.ProgramDataDir = zvtest::DataDir();
    SetZvFolders(f);
    BindZvTextDomain(zvtest::DataDir() + "/locale");
    UseUILanguage("en");
  }
  void TearDown() override {
    UseUILanguage("en");
    SiteTest::TearDown();
  }
};

TEST_F(ShellDialogTest, BuildProgressCancelSetsTheFlagAndEndsAModalShowing) {
  TZvDialogBuildProgress dlg;
  EXPECT_EQ(dlg.pgbMain->maximum(), 10);
  EXPECT_FALSE(dlg.FHasCancelled);
  // isHidden is asked because the dialog is not shown yet: isVisible would be false for each
  // picture, whichever one is chosen.
  EXPECT_FALSE(dlg.imgStep->isHidden());
  dlg.ShowImgStepExport();
  EXPECT_TRUE(dlg.imgStep->isHidden());
  EXPECT_FALSE(dlg.imgStepExport->isHidden());
  EXPECT_TRUE(dlg.imgStepIS->isHidden());
  EXPECT_TRUE(dlg.imgTranslation->isHidden());

  // Shown without being modal: the operation reads the flag, the window stays.
  dlg.show();
  dlg.btnCancel->click();
  EXPECT_TRUE(dlg.FHasCancelled);
  EXPECT_TRUE(dlg.isVisible());
  dlg.hide();

  TZvDialogBuildProgress modal;
  ModalDriver driver({[](QWidget* w) { Child<QPushButton>(w, "btnCancel")->click(); }});
  EXPECT_EQ(modal.exec(), mrCancel);
  EXPECT_TRUE(modal.FHasCancelled);
}

// The window of a loop that asks about cancel between its steps: steps counted on the bar,
// the text above it; cancel, by the button or by Escape, leaves the window open.
TEST_F(ShellDialogTest, BuildProgressKeptOpenOnCancelCountsStepsAndRaisesTheFlag) {
  TZvDialogBuildProgress dlg;
  // Replaces the 10 steps the bar starts with, so that one StepIt stands for one image of three.
  dlg.SetSteps(3);
  dlg.KeepOpenOnCancel();
  dlg.show();
  auto* bar = Child<QProgressBar>(&dlg, "pgbMain");
  EXPECT_EQ(bar->maximum(), 3);
  EXPECT_EQ(bar->value(), 0);
  dlg.SetProgressText("Processing image 1 on 3");
  dlg.StepIt();
  EXPECT_EQ(bar->value(), 1);
  EXPECT_EQ(Child<QLabel>(&dlg, "lblProgress")->text(), "Processing image 1 on 3");
  EXPECT_FALSE(dlg.Cancelled());

  Child<QPushButton>(&dlg, "btnCancel")->click();
  EXPECT_TRUE(dlg.Cancelled());
  EXPECT_TRUE(dlg.isVisible());
  // The flag stays up until it is cleared. Clearing it here proves that reject raises it again by
  // itself.
  dlg.ClearCancel();
  EXPECT_FALSE(dlg.Cancelled());
  dlg.reject(); // Escape and the close button
  EXPECT_TRUE(dlg.Cancelled());
  EXPECT_TRUE(dlg.isVisible());
  dlg.hide();
}

TEST_F(ShellDialogTest, SplashShowsTheVersionAndPublishesItsProgressBar) {
  UseUILanguage("fr");
  {
    // The inner block ends the life of the splash window, so that the two global pointers can be
    // seen to become null and not point to a destroyed window.
    TZvDialogSplash splash;
    EXPECT_EQ(SplashForm, &splash);
    EXPECT_EQ(SplashProgressBar, splash.pgbSplash);
    EXPECT_EQ(splash.lblVersion->text(), "Version " + ZvVersionString());
    EXPECT_TRUE(splash.lbl64bit->isHidden());
    EXPECT_TRUE(splash.lblDebug->isHidden());
    EXPECT_EQ(splash.lblVersion->palette().color(QPalette::WindowText), QColor(Qt::white));
  }
  EXPECT_EQ(SplashForm, nullptr);
  EXPECT_EQ(SplashProgressBar, nullptr);
}

TEST_F(ShellDialogTest, UpdateDialogTextsRemindLaterAndDownloadQuestion) {
  UseUILanguage("fr");
  // The texts are put together in the constructor, so French has to be set before it. The new
  // version is the last argument but comes first in the sentence.
  TZvDialogUpdateZarvo dlg(nullptr, "14.1.2.114", "14.1.10.1");
  EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("Mise à jour de Zarvo"));
  EXPECT_TRUE(dlg.lblUpdateText->text().startsWith("La version 14.1.10.1 de Zarvo est sortie (vous utilisez la version 14.1.2.114)"));
  EXPECT_EQ(dlg.dvlWhatsNew->text(), "Quoi de neuf dans Zarvo 14.1.10.1 ?");
  EXPECT_EQ(dlg.dvlDownload->text(), "Comment passer à Zarvo 14.1.10.1 ?");
  EXPECT_TRUE(dlg.dvlDownload->HyperLink());
  UseUILanguage("en");

  // "Remind me later" stores the time and answers Cancel.
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  {
    ModalDriver driver({[](QWidget* w) { Child<QPushButton>(w, "btnRemindLater")->click(); }});
    TZvDialogUpdateZarvo remind(nullptr, "1.0", "2.0");
    EXPECT_EQ(remind.exec(), mrCancel);
  }
  const QDateTime stored = SettingsIni().ReadDateTime("Updates", "LastRemindDate", QDateTime());
  EXPECT_GE(stored, before);
  EXPECT_LE(stored, QDateTime::currentDateTime().addSecs(1));

  // The download question: Cancel keeps the dialog open, OK closes it with OK.
  SettingsIni().DeleteKey("Updates", "LastRemindDate");
  QString question;
  bool openAfterCancel = false;
  // The steps alternate between two windows. Steps one and three call dvlDownloadClick, which
  // opens the question and waits inside it; steps two and four answer that question. Cancel leads
  // back to the update dialog for step three, OK closes both.
  ModalDriver driver({[](QWidget* w) { qobject_cast<TZvDialogUpdateZarvo*>(w)->dvlDownloadClick(); },
                      [&](QWidget* w) {
                        question = qobject_cast<QMessageBox*>(w)->text();
                        qobject_cast<QMessageBox*>(w)->button(QMessageBox::Cancel)->click();
                      },
                      [&](QWidget* w) {
                        openAfterCancel = qobject_cast<TZvDialogUpdateZarvo*>(w) != nullptr;
                        qobject_cast<TZvDialogUpdateZarvo*>(w)->dvlDownloadClick();
                      },
                      [](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click(); }});
  TZvDialogUpdateZarvo download(nullptr, "1.0", "2.0");
  EXPECT_EQ(download.exec(), mrOk);
  EXPECT_TRUE(question.startsWith("UPGRADE INSTRUCTIONS"));
  EXPECT_TRUE(openAfterCancel);
  EXPECT_FALSE(driver.TimedOut());
  EXPECT_FALSE(SettingsIni().ValueExists("Updates", "LastRemindDate"));
}

} // namespace test_fzvDialogs
