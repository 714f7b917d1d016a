#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtGui/QKeyEvent>
#include <QtCore/QRegularExpression>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "fzvDialogSME.h"
#include "fzvMainForm.h"
#include "sDVIniFile.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvWorkFrameViews.h"
#include "uzvWorkFrames.h"
#include "zvStalledWait.h"
#include "zvMainFormHarness.h"
#include "zvModalDriver.h"
#include "zvTestSupport.h"

namespace test_fzvMainForm {

// What the test frames were told, in order: frame id, activated, tag.
struct Activation {
  int id;
  bool on;
  int tag;
  bool operator==(const Activation& o) const { return id == o.id && on == o.on && tag == o.tag; }
};
std::vector<Activation> GActivations;

void PrintTo(const Activation& a, std::ostream* os) { *os << "(" << a.id << "," << a.on << "," << a.tag << ")"; }

class RecordingFrame : public TZvCustomMainForm {
public:
  using TZvCustomMainForm::TZvCustomMainForm;
  void OnActivate(bool bActivate, int Tag) override {
    TZvCustomMainForm::OnActivate(bActivate, Tag);
    GActivations.push_back({FFrameID, bActivate, Tag});
  }
  void ShowSidePanel(bool bShow) override { FSidePanel = bShow; }
  bool IsSidePanelVisible() override { return FSidePanel; }
  bool FSidePanel = true;
};

class TopicsFrame : public RecordingFrame, public IZvTopicsFrameView {
public:
  using RecordingFrame::RecordingFrame;
  bool IsEditorActive() const override { return FEditor; }
  bool IsThemePageShown() const override { return !FEditor; }
  void OnActivate(bool bActivate, int Tag) override {
    RecordingFrame::OnActivate(bActivate, Tag);
    // Tag 1 opens the theme editor, tag 0 the topic editor.
    if (bActivate) FEditor = Tag != 1;
  }
  bool FEditor = true;
};

class OverviewFrame : public RecordingFrame, public IZvSiteOverviewFrameView {
public:
  using RecordingFrame::RecordingFrame;
  bool IsSiteInfosActivated() const override { return FInfos; }
  void ActivateSiteInfos() override { FInfos = true; }
  QString GetGitActiveVersion() const override { return QStringLiteral("version-2"); }
  bool FInfos = false;
};

class MainFormTest : public zvtest::MainFormFixture {
protected:
  TZvCustomMainForm* MakeFrame(int frameId, QWidget* owner) override {
    if (frameId == 40) return new TopicsFrame(owner);
    if (frameId == 20) return new OverviewFrame(owner);
    return new RecordingFrame(owner);
  }
  void SetUp() override {
    MainFormFixture::SetUp();
    GActivations.clear();
  }
  TZvMainForm& Form() {
    if (!FForm) FForm = std::make_unique<TZvMainForm>();
    return *FForm;
  }
  QString DefaultSite() const { return PathOf("sites/defaultV14/site14.xml"); }
  int MarkerTop() { return Form().pnlToolbar->shpSelStep->y(); }
  // Runs fn while the next message box is answered with the button of that name.
  template <class Fn>
  QString Answering(const char* button, Fn fn) {
    QString text;
    zvtest::ModalDriver driver({[&](QWidget* w) {
      if (auto* label = w->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) text = label->text();
      if (auto* b = zvtest::Child<QAbstractButton>(w, button)) b->click();
    }});
    fn();
    return text;
  }
};

TEST_F(MainFormTest, FirstStartCreatesTheDefaultSiteAndShowsTheFileStep) {
  TZvMainForm& w = Form();
  ASSERT_TRUE(QFileInfo(DefaultSite()).isFile());
  ASSERT_NE(w.CurrentSite(), nullptr);
  EXPECT_EQ(w.CurrentSite()->SiteFileName(), DefaultSite());
  EXPECT_TRUE(w.FNewDefaultSite);
  // The frames came after the opening: the first activation is the overview's new-site page.
  ASSERT_FALSE(GActivations.empty());
  EXPECT_EQ(GActivations.front(), (Activation{20, true, 4}));
  EXPECT_EQ(w.GetActiveFrame()->FFrameID, 20);
  EXPECT_EQ(w.PageControlMain->count(), 7);
  EXPECT_EQ(MarkerTop(), w.pnlToolbar->pnlStep20->y());
  EXPECT_EQ(w.FramePtrFromFrameID(55), w.PageControlMain->widget(3)->findChild<TZvCustomMainForm*>());
  EXPECT_EQ(w.FramePtrFromFrameID(55)->FUITitle, "Back-Office");
  EXPECT_TRUE(w.FramePtrFromFrameID(10)->objectName() == "TZvMainFrameStart");
  EXPECT_TRUE(w.windowTitle().endsWith(" - " + TZvMainForm::ProductTitle())) << w.windowTitle().toStdString();
  EXPECT_FALSE(w.windowTitle().startsWith("*"));
  EXPECT_TRUE(w.pnlToolbar->btnSave->isHidden());
  EXPECT_EQ(SettingsIni().ReadString("General", "LastSiteOpened", ""), DefaultSite());
  // The window takes the screen's room, also where nothing maximises it.
  EXPECT_EQ(w.geometry(), w.screen()->availableGeometry());
  // The site-opened message comes from the event loop.
  int opened = -1;
  QObject::connect(&w, &TZvMainForm::SiteOpened, [&](int p) { opened = p; });
  EXPECT_TRUE(zvtest::WaitFor([&] { return opened == 0; }));

  // The next start opens the same site on the overview's first page.
  FForm.reset();
  GActivations.clear();
  TZvMainForm& again = Form();
  ASSERT_NE(again.CurrentSite(), nullptr);
  EXPECT_EQ(again.CurrentSite()->SiteFileName(), DefaultSite());
  EXPECT_FALSE(again.FNewDefaultSite);
  EXPECT_EQ(GActivations.front(), (Activation{20, true, 0}));
}

TEST_F(MainFormTest, LastSiteOpenedOfAFormerVersionFallsBackToTheDefaultSite) {
  WriteFile("sites/old/site13.xml", "<site/>");
  SettingsIni().WriteString("General", "LastSiteOpened", PathOf("sites/old/site13.xml"));
  TZvMainForm& w = Form();
  ASSERT_NE(w.CurrentSite(), nullptr);
  EXPECT_EQ(w.CurrentSite()->SiteFileName(), DefaultSite());
  EXPECT_EQ(ReadFile("sites/old/site13.xml"), "<site/>");
}

TEST_F(MainFormTest, GotoFrameDeactivatesTheLeftFrameAndActivatesTheNewOne) {
  TZvMainForm& w = Form();
  w.GotoFrame(40, 0);
  GActivations.clear();
  const int topicsTop = w.pnlToolbar->pnlStep40->y();
  EXPECT_EQ(MarkerTop(), topicsTop);

  // The active frame again, with another page: deactivated and activated again.
  w.GotoFrame(40, 1);
  EXPECT_EQ(GActivations, (std::vector<Activation>{{40, false, 0}, {40, true, 1}}));
  EXPECT_EQ(MarkerTop(), w.pnlToolbar->pnlStep35->y()) << "theme page: marker on the Theme button";

  // An unknown frame: nothing at all.
  GActivations.clear();
  w.GotoFrame(77, 0);
  EXPECT_TRUE(GActivations.empty());
  EXPECT_EQ(w.GetActiveFrame()->FFrameID, 40);

  // The site list has no step button: the marker stays.
  const int before = MarkerTop();
  w.GotoFrame(10, 99);
  EXPECT_EQ(GActivations, (std::vector<Activation>{{40, false, 0}, {10, true, 99}}));
  EXPECT_EQ(w.GetActiveFrame()->FFrameID, 10);
  EXPECT_EQ(MarkerTop(), before);

  // A frame is a dialog docked in the window: Escape leaves it in place.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(w.GetActiveFrame(), &escape);
  EXPECT_FALSE(w.GetActiveFrame()->isHidden());

  // NextStep from the site list goes to the overview with tag 0.
  GActivations.clear();
  w.NextStep();
  EXPECT_EQ(GActivations, (std::vector<Activation>{{10, false, 0}, {20, true, 0}}));
}

TEST_F(MainFormTest, StepButtonsLeadToTheirFrames) {
  TZvMainForm& w = Form();
  struct Case {
    QToolButton* button;
    Activation expected;
  };
  w.GotoFrame(40, 0); // topic editing page
  GActivations.clear();
  w.pnlToolbar->pnlStep35->click();
  EXPECT_EQ(GActivations.back(), (Activation{40, true, 1}));
  GActivations.clear();
  // On the theme page, the Topics button is another step: back to the topic editor.
  w.pnlToolbar->pnlStep40->click();
  EXPECT_EQ(GActivations.back(), (Activation{40, true, 0}));
  GActivations.clear();
  w.pnlToolbar->pnlStep30->click();
  w.pnlToolbar->pnlStep50->click();
  w.SettingsBizTaxes();
  EXPECT_EQ(GActivations, (std::vector<Activation>{{40, false, 0}, {30, true, 0}, {30, false, 0}, {50, true, 0},
                                                    {50, false, 0}, {30, true, 10}}));
  // The File button of the overview shows the site information (not on the new default site).
  w.GotoFrame(20, 0);
  auto* overview = dynamic_cast<OverviewFrame*>(w.FramePtrFromFrameID(20));
  w.FNewDefaultSite = false;
  GActivations.clear();
  w.pnlToolbar->pnlStep20->click();
  EXPECT_TRUE(overview->FInfos);
  EXPECT_TRUE(GActivations.empty());

  // The button of the current step toggles the side panel only with HideSidebar on.
  w.GotoFrame(30, 0);
  auto* shop = dynamic_cast<RecordingFrame*>(w.FramePtrFromFrameID(30));
  GActivations.clear();
  w.pnlToolbar->pnlStep30->click();
  EXPECT_TRUE(shop->FSidePanel);
  SettingsIni().WriteBool("General", "HideSidebar", true);
  w.pnlToolbar->pnlStep30->click();
  EXPECT_FALSE(shop->FSidePanel);
  EXPECT_TRUE(w.Shape1->isHidden());
  w.pnlToolbar->pnlStep30->click();
  EXPECT_TRUE(shop->FSidePanel);
  EXPECT_FALSE(w.Shape1->isHidden());
  EXPECT_TRUE(GActivations.empty());
  // Leaving a frame whose side panel is hidden shows it first.
  shop->FSidePanel = false;
  w.pnlToolbar->pnlStep45->click();
  EXPECT_TRUE(shop->FSidePanel);

  w.EnabledStepButtons(true, false, true, false, true);
  EXPECT_FALSE(w.pnlToolbar->pnlStep35->isEnabled());
  EXPECT_FALSE(w.pnlToolbar->pnlStep55->isEnabled());
  EXPECT_TRUE(w.pnlToolbar->pnlStep30->isEnabled());
  EXPECT_FALSE(w.pnlToolbar->pnlStep45->isEnabled());
  w.EnableBuildButtons(false, true, false);
  EXPECT_FALSE(w.pnlToolbar->btnBuild->isEnabled());
  EXPECT_FALSE(w.pnlToolbar->btnSupport->isEnabled());
}

TEST(StepLayoutTest, TheLayoutChangesOnlyWhenAThresholdIsCrossed) {
  using C = TZvStepLayout::TChange;
  TZvStepLayout l;
  l.Init(68, 60);
  EXPECT_EQ(l.CompactWidth, 40);
  EXPECT_EQ(l.CompactHeight, 30);
  struct Step {
    int w, h;
    C change;
  };
  const Step steps[] = {
      {1500, 900, C::Full},    {1300, 900, C::Compact}, {1500, 900, C::Full},
      {1300, 700, C::Compact}, {1300, 900, C::Full},    {1300, 880, C::Keep},
      {1200, 700, C::Compact}, {1200, 700, C::Keep},    {1450, 700, C::Full},
  };
  for (const Step& s : steps) EXPECT_EQ(l.Resize(s.w, s.h), s.change) << s.w << "x" << s.h;
  TZvStepLayout first;
  first.Init(68, 60);
  EXPECT_EQ(first.Resize(1300, 900), C::Compact) << "no previous size";
}

TEST_F(MainFormTest, ResizingSwitchesTheToolbarLayout) {
  TZvMainForm& w = Form();
  w.setWindowState(Qt::WindowNoState);
  w.show();
  const auto sizeTo = [&](int width, int height) {
    w.resize(width, height);
    QApplication::processEvents();
  };
  sizeTo(1500, 900);
  EXPECT_EQ(w.pnlToolbar->pnlStep20->text(), "File");
  const int full = w.pnlToolbar->width();
  sizeTo(1300, 900);
  EXPECT_TRUE(w.pnlToolbar->pnlStep20->text().isEmpty());
  EXPECT_EQ(w.pnlToolbar->pnlStep20->toolTip(), "File");
  EXPECT_LT(w.pnlToolbar->width(), full);
  EXPECT_EQ(w.pnlToolbar->pnlStep35->y(), w.pnlToolbar->pnlStep20->height());
  EXPECT_EQ(w.pnlToolbar->btnBuild->y(), w.pnlToolbar->pnlStep50->y() + w.pnlToolbar->pnlStep50->height());
  sizeTo(1500, 900);
  EXPECT_EQ(w.pnlToolbar->pnlStep20->text(), "File");
  EXPECT_TRUE(w.pnlToolbar->pnlStep20->toolTip().isEmpty());
  EXPECT_EQ(w.pnlToolbar->width(), full);
  EXPECT_EQ(MarkerTop(), w.pnlToolbar->pnlStep20->y());
  w.hide();
}

TEST_F(MainFormTest, OpenModifySaveUndoAndClose) {
  TZvMainForm& w = Form();
  TZvSite* site = w.CurrentSite();
  ASSERT_NE(site, nullptr);
  const QString name = site->GetName();
  int opened = -1;
  QObject::connect(&w, &TZvMainForm::SiteOpened, [&](int p) { opened = p; });
  QApplication::processEvents();

  // Modified: "*" and the two buttons.
  site->SetName("Changed");
  EXPECT_TRUE(w.windowTitle().startsWith("*")) << w.windowTitle().toStdString();
  EXPECT_FALSE(w.pnlToolbar->btnSave->isHidden());
  EXPECT_FALSE(w.pnlToolbar->btnUndo->isHidden());

  // Undo refused: nothing changes.
  Answering("btn8", [&] { w.btnUndoClick(); });
  EXPECT_EQ(w.CurrentSite(), site);
  EXPECT_EQ(site->GetName(), "Changed");

  // Undo: the last saved state, no save question, the site-opened message with 1.
  opened = -1;
  const QString asked = Answering("btn1", [&] { w.btnUndoClick(); });
  EXPECT_TRUE(asked.contains("undo all the changes")) << asked.toStdString();
  ASSERT_NE(w.CurrentSite(), nullptr);
  EXPECT_EQ(w.CurrentSite()->GetName(), name);
  EXPECT_FALSE(w.CurrentSite()->GetModified());
  EXPECT_FALSE(w.windowTitle().startsWith("*"));
  EXPECT_TRUE(w.pnlToolbar->btnUndo->isHidden());
  EXPECT_TRUE(zvtest::WaitFor([&] { return opened == 1; }));

  // Save: written, caption and buttons back to rest.
  site = w.CurrentSite();
  site->SetName("Saved name");
  int snapshots = 0;
  w.FTakeSnapshot = [&](bool) {
    ++snapshots;
    // A save request arriving while the snapshot is taken is ignored.
    site->SetModified(true);
    w.SaveSite(false);
  };
  w.SaveSite(false);
  EXPECT_EQ(snapshots, 1);
  EXPECT_TRUE(site->GetModified()) << "the second save did not run";
  EXPECT_TRUE(w.pnlToolbar->btnSave->isHidden());
  EXPECT_TRUE(w.pnlToolbar->isEnabled());
  EXPECT_TRUE(QString::fromUtf8(zvtest::ReadBytes(DefaultSite())).contains("Saved name"));
  w.FTakeSnapshot = nullptr;

  // Closing while publishing: a message, and the window stays.
  w.FPublishing = true;
  const QString publishing = Answering("btn4", [&] { EXPECT_FALSE(w.FormCloseQuery()); });
  EXPECT_TRUE(publishing.contains("publishing")) << publishing.toStdString();
  EXPECT_EQ(w.CurrentSite(), site);
  w.FPublishing = false;

  // The save question: Cancel keeps the site open, No closes it unsaved.
  site->SetName("Never saved");
  const QString question = Answering("btn8", [&] { EXPECT_FALSE(w.FormCloseQuery()); });
  EXPECT_TRUE(question.contains("Never saved")) << question.toStdString();
  EXPECT_EQ(w.CurrentSite(), site);
  EXPECT_TRUE(TZvMainForm::IsSiteLocked(DefaultSite()));
  Answering("btn2", [&] { EXPECT_TRUE(w.FormCloseQuery()); });
  EXPECT_EQ(w.CurrentSite(), nullptr);
  EXPECT_FALSE(TZvMainForm::IsSiteLocked(DefaultSite()));
  EXPECT_FALSE(QString::fromUtf8(zvtest::ReadBytes(DefaultSite())).contains("Never saved"));
  EXPECT_TRUE(w.CloseSite(false)) << "nothing open: true";
}

// The last backup's age decides the warning: more than 2 days; a site never backed up has
// no last backup to be old.
TEST_F(MainFormTest, LastBackupIsOldAfterTwoDays) {
  const QDateTime now(QDate(2031, 5, 10), QTime(12, 0));
  const struct {
    QDateTime backup; // invalid: never backed up
    bool old;
  } cases[] = {
      {QDateTime(), false},     {now.addSecs(-3600), false},
      {now.addDays(-2), false}, {now.addDays(-2).addSecs(-60), true},
      {now.addDays(-40), true},
  };
  for (const auto& c : cases) {
    TXMLParser doc;
    doc.FindTag("site.general", true);
    if (c.backup.isValid()) doc.WriteDateTime("site.general.lastbackupdate", c.backup);
    EXPECT_EQ(TZvMainForm::LastBackupIsOld(doc, now), c.old) << c.backup.toString().toStdString();
  }
}

// Closing the window with an old backup warns: Yes shows the backup page and keeps the window,
// No closes; the option off, nothing is asked.
TEST_F(MainFormTest, AnOldBackupWarnsOnClosing) {
  TZvMainForm& w = Form();
  QApplication::processEvents();
  TZvSite* site = w.CurrentSite();
  ASSERT_NE(site, nullptr);
  site->XMLData()->WriteDateTime("site.general.lastbackupdate", QDateTime::currentDateTime().addDays(-3));
  site->SetModified(false);
  GActivations.clear();
  const QString asked = Answering("btn1", [&] { EXPECT_FALSE(w.FormCloseQuery()); });
  EXPECT_TRUE(asked.contains("more than 2 days old")) << asked.toStdString();
  EXPECT_EQ(w.CurrentSite(), site);
  ASSERT_FALSE(GActivations.empty());
  EXPECT_EQ(GActivations.back(), (Activation{20, true, 2}));

  // Turned off: no question at all.
  SettingsIni().WriteBool("General", "CheckOldBackup", false);
  {
    zvtest::ModalDriver none({[](QWidget* m) {
                               zvtest::Child<QAbstractButton>(m, "btn8")->click();
                             }},
                             800);
    EXPECT_TRUE(w.WarnOldBackup());
    EXPECT_EQ(none.StepsRun(), 0u);
  }
  SettingsIni().WriteBool("General", "CheckOldBackup", true);

  // No: the window closes.
  const QString again = Answering("btn2", [&] { EXPECT_TRUE(w.FormCloseQuery()); });
  EXPECT_TRUE(again.contains("more than 2 days old")) << again.toStdString();
  EXPECT_EQ(w.CurrentSite(), nullptr);
}

TEST_F(MainFormTest, OpeningAMissingOrFormerVersionFileKeepsTheCurrentSite) {
  TZvMainForm& w = Form();
  TZvSite* site = w.CurrentSite();
  EXPECT_FALSE(w.OpenSite(PathOf("sites/none/site14.xml"), false, false, false));
  EXPECT_EQ(w.CurrentSite(), site);
  // A former site whose import the user cancels (declining, when asked, to replace the
  // open site): nothing changes.
  const QString old = WriteFile("sites/old/site13.xml", "<site><general/></site>");
  w.FNewDefaultSite = false;
  const auto decline = [](QWidget* dlg) {
    if (auto* b = zvtest::Child<QAbstractButton>(dlg, "btnCancel")) b->click();
    else if (auto* no = zvtest::Child<QAbstractButton>(dlg, "btn2")) no->click();
  };
  {
    zvtest::ModalDriver driver({decline, decline});
    EXPECT_FALSE(w.OpenSite(old, false, false, false));
  }
  EXPECT_EQ(w.CurrentSite(), site);
  EXPECT_EQ(ReadFile("sites/old/site13.xml"), "<site><general/></site>");
  EXPECT_FALSE(QFileInfo::exists(PathOf("sites/old/site14.xml")));
}

TEST_F(MainFormTest, CaptionShowsTheFoldersAndTheActiveVersion) {
  TZvMainForm& w = Form();
  TZvSite* site = w.CurrentSite();
  ASSERT_NE(site, nullptr);
  QDir().mkpath(site->DirRoot() + ".git");
  site->SetName("My site");
  w.UpdateCaption();
  // The root folder as the caption shows it.
  const QString d = TZvMainForm::CaptionFolder(site->DirRoot());
  EXPECT_EQ(w.windowTitle(), "*My site [ " + d + " ] [ version-2 ] - " + TZvMainForm::ProductTitle());
  EXPECT_EQ(w.pnlToolbar->btnGit->toolTip(), "version-2");
  EXPECT_FALSE(w.pnlToolbar->btnGit->isHidden());
  // Below the home folder from "~" on, elsewhere in full; whatever the length of the names.
  const struct {
    const char* root;
    const char* home;
    const char* shown;
  } folders[] = {
      {"/home/ann/Documents/Zarvo Sites/mysite/", "/home/ann", "~/Documents/Zarvo Sites/mysite"},
      {"/root/Documents/Zarvo Sites/s/", "/root/", "~/Documents/Zarvo Sites/s"},
      {"/home/annie/sites/x/", "/home/ann", "/home/annie/sites/x"},
      {"/srv/sites/mysite/", "/home/ann", "/srv/sites/mysite"},
      {"/a/b/", "/home/ann", "/a/b"},
  };
  for (const auto& f : folders) EXPECT_EQ(TZvMainForm::CaptionFolder(f.root, f.home), f.shown) << f.root;
}

TEST(PlaceholderFrameTest, TitleAndCommentAreShownWhole) {
  TZvPlaceholderFrame f;
  f.FUITitle = "A title of a frame that is longer than the frame is wide";
  f.FUIComment = QString("This part of the program comes with a later version; its commands wait until then. ").repeated(4);
  f.resize(420, 500);
  f.show();
  f.OnActivate(true, 0);
  f.layout()->activate();
  for (QLabel* l : {f.lblTitle, f.lblComment}) {
    SCOPED_TRACE(l->objectName().toStdString());
    EXPECT_EQ(l->text(), l == f.lblTitle ? f.FUITitle : f.FUIComment);
    EXPECT_LE(l->geometry().right(), f.contentsRect().right());
    EXPECT_GE(l->geometry().left(), f.contentsRect().left());
    EXPECT_GE(l->height(), l->heightForWidth(l->width()));
  }
}

TEST_F(MainFormTest, LaunchTokensAdmitExactlyTheirSiteFile) {
  const QString site = WriteFile("sites/a b/site14.xml", "<site/>");
  const QString token = TZvMainForm::LaunchToken(site);
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(token).hasMatch());
  EXPECT_EQ(TZvMainForm::BuildParamStr(site), "\"" + site + "\" " + token);
  EXPECT_TRUE(QRegularExpression("^\"C:/S/a b/site14.xml\" [0-9a-f]{32}$").match(TZvMainForm::BuildParamStr("C:/S/a b/site14.xml")).hasMatch());
  const QString upper = WriteFile("sites/b/Site14.xml", "<site/>");
  struct Case {
    QStringList args;
    bool ok;
  };
  const Case cases[] = {
      {{site, token}, true},
      {{"\"" + site + "\"", token}, true},
      {{site, token.toUpper()}, false},
      {{site, TZvMainForm::LaunchToken(site.toUpper())}, false},
      {{upper, TZvMainForm::LaunchToken(upper)}, false},
      {{site, token, "x"}, false},
      {{site}, false},
      {{PathOf("sites/gone/site14.xml"), TZvMainForm::LaunchToken(PathOf("sites/gone/site14.xml"))}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(TZvMainForm::CheckParamStr(c.args), c.ok) << c.args.join(" | ").toStdString();
}

TEST_F(MainFormTest, ClosingDuringAWebPConversionAsksFirstAndTheBrowserWaitIsBounded) {
  TZvMainForm& w = Form();
  TZvSite* site = w.CurrentSite();
  ASSERT_NE(site, nullptr);
  site->SetUseWebP(true);
  site->Save(false);
  w.imgWebPConvert->setToolTip("WebP (12/40)");
  w.imgWebPConvert->show();

  // No: the conversion and the site go on.
  QString asked;
  {
    zvtest::ModalDriver driver({[&](QWidget* m) {
      asked = m->findChild<QLabel*>("qt_msgbox_label")->text();
      zvtest::Child<QAbstractButton>(m, "btn2")->click();
    }});
    EXPECT_FALSE(w.CloseSite(false));
  }
  EXPECT_TRUE(asked.contains("(only 12/40 done)")) << asked.toStdString();
  EXPECT_EQ(w.CurrentSite(), site);
  EXPECT_FALSE(w.FWebPStopRequested);

  // Yes: stopped, WebP turned off; that change brings the save question (No: not saved).
  {
    zvtest::ModalDriver driver({[&](QWidget* m) { zvtest::Child<QAbstractButton>(m, "btn1")->click(); },
                                [&](QWidget* m) { zvtest::Child<QAbstractButton>(m, "btn2")->click(); }});
    EXPECT_TRUE(w.CloseSite(false));
    EXPECT_EQ(driver.StepsRun(), 2u);
  }
  EXPECT_TRUE(w.FWebPStopRequested);
  EXPECT_TRUE(w.imgWebPConvert->isHidden());
  EXPECT_EQ(w.CurrentSite(), nullptr);

  // A browser that never lets go keeps the window no longer than the bound.
  bool asked2 = false;
  w.FCloseWaitMs = 300;
  w.FCloseBrowsers = [&](std::function<void()>) { asked2 = true; };
  QElapsedTimer t;
  t.start();
  EXPECT_TRUE(w.FormCloseQuery());
  EXPECT_TRUE(asked2);
  EXPECT_GE(t.elapsed(), 300);
  EXPECT_FALSE(w.FCrmClose);
  // One that does closes at once.
  w.FCloseWaitMs = 60000;
  w.FCloseBrowsers = [&](std::function<void()> done) { done(); };
  t.restart();
  EXPECT_TRUE(w.FormCloseQuery());
  EXPECT_LT(t.elapsed(), 10000);
}

// Opening a site retires the obsolete BNP payment templates and leaves every other file of
// the shop templates folder as it was.
TEST_F(MainFormTest, ObsoletePaymentTemplatesAreRenamedAndTheRestOfTheFolderKept) {
  struct Case {
    const char* name;
    bool fr, en, oldRetired;
    // What the folder holds afterwards, besides the files that must survive.
    QStringList after;
  };
  const Case cases[] = {
      {"both", true, true, true, {"pm.bnp-en._xml", "pm.bnp-fr._xml"}},
      {"French only", true, false, false, {"pm.bnp-fr._xml"}},
      {"English only: left alone", false, true, false, {"pm.bnp-en.xml"}},
      {"none", false, false, false, {}},
  };
  for (const Case& c : cases) {
    const QString dir = QStringLiteral("shop-%1/").arg(&c - cases);
    QDir().mkpath(PathOf(dir));
    WriteFile(dir + "pm.paypal.xml", "paypal");
    WriteFile(dir + "notes.txt", "mine");
    if (c.fr) WriteFile(dir + "pm.bnp-fr.xml", "fr");
    if (c.en) WriteFile(dir + "pm.bnp-en.xml", "en");
    if (c.oldRetired) WriteFile(dir + "pm.bnp-fr._xml", "older");
    RetireObsoletePaymentTemplates(PathOf(dir));
    QStringList expected = c.after;
    expected << "notes.txt" << "pm.paypal.xml";
    expected.sort();
    EXPECT_EQ(QDir(PathOf(dir)).entryList(QDir::Files, QDir::Name), expected) << c.name;
    EXPECT_EQ(ReadFile(dir + "pm.paypal.xml"), "paypal") << c.name;
    EXPECT_EQ(ReadFile(dir + "notes.txt"), "mine") << c.name;
    if (c.fr) {
      EXPECT_EQ(ReadFile(dir + "pm.bnp-fr._xml"), "fr") << c.name;
    }
    if (c.fr && c.en) {
      EXPECT_EQ(ReadFile(dir + "pm.bnp-en._xml"), "en") << c.name;
    }
  }
  // A missing folder is no error and is not made.
  RetireObsoletePaymentTemplates(PathOf("no-such-shop/"));
  EXPECT_FALSE(QFileInfo::exists(PathOf("no-such-shop")));
}

// A maker's server that takes connections and never answers does not hold the window: the
// window is made and its timers run while the refresh waits on a thread of its own, and the
// links file stays as it was.
TEST_F(MainFormTest, AMakersServerThatNeverAnswersDoesNotHoldTheWindow) {
  const QByteArray links = "[General]\r\nlink1=old\r\n";
  {
    zvtest::StalledServer stalled;
    ASSERT_TRUE(stalled.Listening());
    // The Internet check connects (the server listens); the requests get no answer.
    SettingsIni().WriteString("General", "InternetCheckHost", stalled.HostPort());
    SettingsIni().WriteString("General", "MakerHomePage", stalled.Url("/"));
    WriteFile("user/dovran14.ini", links);
    FForm.reset();
    Form();
    // Made while the refresh still waits for the server (its request waits 10 s).
    ASSERT_FALSE(FForm->FLinksRefresh.isNull()) << "the window waited for the links file's request";
    // Making the window is work of its own; from then on its timers run while the refresh waits.
    zvtest::WaitWatch watch(nullptr, false);
    zvtest::WaitFor([] { return false; }, 500);
    EXPECT_TRUE(watch.TimersRan()) << watch.Ticks() << " ticks in " << watch.Elapsed() << " ms, longest gap "
                                   << watch.LongestGap() << " ms";
  }
  // The server gone, the refresh ends and changes nothing.
  ASSERT_TRUE(zvtest::WaitFor([&] { return FForm->FLinksRefresh.isNull(); }));
  EXPECT_EQ(ReadFile("user/dovran14.ini"), links);
  FForm->CloseSite(true);
}

// The links file and the AI prompts come from the maker's server (here a loopback server).
TEST_F(MainFormTest, StartupRefreshesTheLinksFileAndTakesOnlyThePromptsFromTheArchive) {
  zvtest::NeedPeer("python3");
  const QString serverLinks = "[General]\r\nlink1=https://example.org/new\r\n";
  WriteFile("www/download/dovran14.ini", serverLinks.toUtf8());
  QString out;
  ASSERT_EQ(zvtest::RunTool("python3", {"-c",
                                        "import zipfile,sys\n"
                                        "z=zipfile.ZipFile(sys.argv[1],'w')\n"
                                        "z.writestr('ai-prompts.ini','[Prompts]\\r\\np1=x\\r\\n')\n"
                                        "z.writestr('other.txt','not wanted')\n"
                                        "z.close()\n",
                                        PathOf("www/download/ai-prompts.zip")},
                            &out),
            0)
      << out.toStdString();
  const int port = zvtest::FreePort();
  QProcess server;
  server.setWorkingDirectory(PathOf("www"));
  server.start("python3", {"-m", "http.server", QString::number(port), "--bind", "127.0.0.1"});
  ASSERT_TRUE(server.waitForStarted());
  ASSERT_TRUE(zvtest::WaitFor([&] { return zvtest::Accepts(port); }));
  SettingsIni().WriteString("General", "InternetCheckHost", QStringLiteral("127.0.0.1:%1").arg(port));
  SettingsIni().WriteString("General", "MakerHomePage", QStringLiteral("http://127.0.0.1:%1/").arg(port));

  struct Case {
    QByteArray local;
    bool replaced;
    bool prompts;
  };
  const QByteArray sameSize = QByteArray(serverLinks.toUtf8().size(), 'x');
  const Case cases[] = {
      {"[General]\r\nlocal=1\r\n", false, false}, // a links file of our own
      {"[General]\r\nlink1=old\r\n", true, true}, // another size: replaced
      {sameSize, false, true},                     // the same size: kept although it differs
  };
  // The user's folder holds more than the downloads; all of it stays.
  WriteFile("user/keep.txt", "mine");
  for (const Case& c : cases) {
    WriteFile("user/dovran14.ini", c.local);
    QFile::remove(PathOf("user/ai-prompts.ini"));
    FForm.reset();
    Form();
    // The refresh runs on a thread of its own once the window is made.
    ASSERT_TRUE(zvtest::WaitFor([&] { return FForm->FLinksRefresh.isNull(); }));
    EXPECT_EQ(ReadFile("user/dovran14.ini"), c.replaced ? serverLinks.toUtf8() : c.local) << c.local.toStdString();
    EXPECT_EQ(QFileInfo::exists(PathOf("user/ai-prompts.ini")), c.prompts) << c.local.toStdString();
    EXPECT_FALSE(QFileInfo::exists(PathOf("user/other.txt")));
    EXPECT_FALSE(QFileInfo::exists(PathOf("user/ai-prompts.zip")));
    EXPECT_EQ(ReadFile("user/keep.txt"), "mine");
    FForm->CloseSite(true);
  }
  // A damaged archive from the server: the prompts the user has stay as they are and the
  // download is not kept.
  WriteFile("www/download/ai-prompts.zip", "PK\x03\x04 not an archive");
  WriteFile("user/ai-prompts.ini", "[Prompts]\r\np1=old\r\n");
  WriteFile("user/dovran14.ini", "[General]\r\nlink1=old\r\n");
  FForm.reset();
  Form();
  ASSERT_TRUE(zvtest::WaitFor([&] { return FForm->FLinksRefresh.isNull(); }));
  EXPECT_EQ(ReadFile("user/ai-prompts.ini"), "[Prompts]\r\np1=old\r\n");
  EXPECT_FALSE(QFileInfo::exists(PathOf("user/ai-prompts.zip")));
  EXPECT_EQ(ReadFile("user/keep.txt"), "mine");
  EXPECT_EQ(ReadFile("user/dovran14.ini"), serverLinks.toUtf8());
  FForm->CloseSite(true);
  server.kill();
  server.waitForFinished();
}

} // namespace test_fzvMainForm
