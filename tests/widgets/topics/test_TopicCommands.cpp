// Deleting and ungrouping topics from the topic panel, offscreen on the fixture site without
// the browser: the question asked, what the site keeps, and what the frame shows afterwards.
#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include "fzvDialogDeleteTopicGroup.h"
#include "fzvDialogSME.h"
#include "fzvDialogAddParagraph.h"
#include "fzvFrameBrick.h"
#include "fzvMainFrameTopics.h"
#include "uzvPreviewWidth.h"
#include "fzvTopicOptionsPanel.h"
#include "fzvTopicPresentation.h"
#include "uzvTopicPanelCommands.h"
#include "fzvThemeExpertPage.h"
#include "fzvThemeTabs.h"
#include "fzvThemeQuickPage.h"
#include "sDVIniFile.h"
#include "sDVXML.h"
#include "uzvEditorDialogs.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicListDelegate.h"
#include "zvTopicsSiteFixture.h"
#include "zvFrameControls.h"
#include "zvModalDriver.h"
#include "zvTopicsControls.h"
#include "zvPanelHost.h"

namespace test_TopicCommands {

namespace {

// Fixture for commands that change the topic list. Frame() makes a frame on the open site and
// selects a topic; the host's callbacks and the dialog seam write what happens into the members
// below, and the tests compare these with the site's list. The site has to be open before Frame()
// is called.
class TopicCommands : public zvtest::TopicsSiteTest {
protected:
  // The frame showing the topic uid; the choice dialogs answer with the option named in
  // FChoice (none: Cancel), and each shown dialog is recorded.
  TZvMainFrameTopics& Frame(const QString& uid) {
    TZvTopicsFrameHost host;
    // The step and build buttons keep only the last state reported, since each call replaces the
    // list. The jumps in FRec add up.
    host.EnabledStepButtons = [this](bool a, bool b, bool c, bool d, bool e, bool f) { FSteps = {a, b, c, d, e, f}; };
    host.EnableBuildButtons = [this](bool a, bool b, bool c) { FBuild = {a, b, c}; };
    host.GotoFrame = [this](int id, int tag) { FRec << QString("GotoFrame(%1,%2)").arg(id).arg(tag); };
    FFrame = std::make_unique<TZvMainFrameTopics>(nullptr, std::move(host));
    FFrame->Seams().CreateBrowser = false;
    // Each dialog passing through this seam is cast to the delete dialog without a check. A test
    // that brings up another kind of dialog has to replace the seam first.
    FFrame->Seams().ExecDialog = [this](QDialog& d) {
      auto& dialog = static_cast<TZvDialogDeleteTopicGroup&>(d);
      // The first option's label is what gets recorded, because it changes with the case: deleting
      // a single topic or ungrouping a named group.
      FDialogs << zvtest::Ctl<QRadioButton>(dialog, "rbtUngroup")->text();
      if (FChoice.isEmpty()) return int(QDialog::Rejected);
      // FChoice must be the object name of a radio button in the dialog, as the result is used
      // directly.
      dialog.findChild<QRadioButton*>(FChoice)->click();
      zvtest::Ctl<QPushButton>(dialog, "btnOK")->click();
      return dialog.result();
    };
    // Activation comes after the seams and callbacks are in place, so no browser is started and
    // the first button states are recorded too.
    FFrame->OnActivate(true, 60);
    Select(uid);
    return *FFrame;
  }
  // Sets the row, then runs the frame's click handler by hand. The assertion leaves only this
  // method when it fails, so the calling test goes on with the failure noted.
  void Select(const QString& uid) {
    QComboBox* box = zvtest::Ctl<QComboBox>(*FFrame, "cbxTopicList");
    box->setCurrentIndex(FindItemObject(box, quintptr(Topic(uid)), 1));
    FFrame->lbxTopicListClick();
    ASSERT_EQ(FFrame->CurrentTopic(), Topic(uid));
  }
  // The frame is destroyed before the base takes the site down, and the global dialog hooks are
  // cleared so that no lambda of this test is left for the next.
  void TearDown() override {
    FFrame.reset();
    EditorDialogs() = {};
    TopicsSiteTest::TearDown();
  }
  // The identifiers in the site's own order, so a comparison also catches a topic that moved.
  QStringList Uids() const {
    QStringList out;
    for (TZvTopic* t : *FSite->TopicList()) out << t->GetTopicUID();
    return out;
  }

  std::unique_ptr<TZvMainFrameTopics> FFrame;
  QString FChoice;
  QStringList FDialogs, FRec;
  QList<bool> FSteps, FBuild;
};

TEST_F(TopicCommands, DeletingTheOnlyTopicOpensTheNewTopicPage) {
  FSite = OpenSiteWithTopics(TopicXml("home", "page", "<index>0</index><name>Home</name>"), QString(), "single");
  // This site does not come from the fixture's usual opening, so it is made the current one here
  // before the frame is created.
  AppServices().SetCurrentSite(FSite.get());
  TZvMainFrameTopics& f = Frame("home");
  // For a single topic the dialog uses the ungroup button for deleting, whatever the button's name
  // says.
  FChoice = "rbtUngroup"; // "Delete the topic"
  f.PanelCommands().btnRubDeleteClick(nullptr);
  EXPECT_EQ(FDialogs.size(), 1);
  EXPECT_TRUE(Uids().isEmpty());
  EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxTopicList")->currentIndex(), -1);
  EXPECT_TRUE(f.ShownPage() == TZvTopicsPage::NewTopic);
  // With no topic left only the last of the six steps stays enabled, and of the build buttons the
  // first is disabled.
  EXPECT_EQ(FSteps, (QList<bool>{false, false, false, false, false, true}));
  EXPECT_EQ(FBuild, (QList<bool>{false, true, true}));
  EXPECT_EQ(f.CurrentTopic(), nullptr);
}

TEST_F(TopicCommands, DeletingAPageSelectsWhatFollowedIt) {
  OpenFixtureSite();
  struct Case {
    const char* uid;
    const char* choice; // "" cancels
    bool deleted;
    int shownObject; // the pseudo-page code of the entry shown then, 0 for the next topic
    const char* next;
  };
  // The cases run on one site and build on each other: "contact" is kept, then deleted, and "home"
  // is deleted from what is left. Their order therefore matters.
  const Case cases[] = {
      {"contact", "", false, 0, "contact"},         // Cancel keeps it
      {"contact", "rbtUngroup", true, 5, ""},      // the last topic: the terms entry
      {"home", "rbtUngroup", true, 0, "pics"},     // any other: the one after it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uid);
    TZvMainFrameTopics& f = Frame(c.uid);
    FChoice = c.choice;
    // Kept to recognise the topic's entry in the list. After a deletion the pointer serves only as
    // a number and must not be followed.
    TZvTopic* before = Topic(c.uid);
    f.Button(TZvTopicsButton::Delete)->click();
    EXPECT_EQ(Uids().contains(c.uid), !c.deleted);
    if (!c.deleted) {
      EXPECT_EQ(f.CurrentTopic(), before);
      continue;
    }
    const int at = zvtest::Ctl<QComboBox>(f, "cbxTopicList")->currentIndex();
    // The terms entry carries the code 5 where a topic's entry carries its address, and it is the
    // last row of the list.
    if (c.shownObject) {
      EXPECT_EQ(at, zvtest::Ctl<QComboBox>(f, "cbxTopicList")->count() - 1);
      EXPECT_EQ(ItemObject(zvtest::Ctl<QComboBox>(f, "cbxTopicList"), at), quintptr(c.shownObject));
    } else {
      EXPECT_EQ(f.CurrentTopic(), Topic(c.next));
    }
    // The deleted topic's entry must be gone from the list too, not just lose the selection.
    EXPECT_EQ(FindItemObject(zvtest::Ctl<QComboBox>(f, "cbxTopicList"), quintptr(before), 1), -1);
  }
}

TEST_F(TopicCommands, EmptyingAPageKeepsOneParagraph) {
  OpenFixtureSite();
  TZvMainFrameTopics& f = Frame("home");
  // On a single page this option empties the page and keeps the topic, in contrast to rbtUngroup.
  FChoice = "rbtDelTopic"; // "Delete all the contents"
  // The paragraph wizard then fills the paragraph left: its title as the wizard offers it.
  zvtest::PanelHost(*f.FrameBrick()).Wizard = [](TZvDialogAddParagraph& d) {
    // The wizard opens while the delete command is still running, so its hook is set beforehand.
    zvtest::Ctl<QLineEdit>(d, "edtParagTitle")->setText("Fresh start");
    d.btnOKClick();
    return d.result();
  };
  f.PanelCommands().btnRubDeleteClick(f.Button(TZvTopicsButton::Delete));
  ASSERT_TRUE(Uids().contains("home"));
  TZvTopic* home = Topic("home");
  const TXMLTags left = home->Item_GetBrickVals(home->Item_GetEnabledItems().first(), ZvBrickPosAll);
  // Exactly one paragraph is wanted: none would leave the page without content, and more would
  // mean that old ones survived.
  ASSERT_EQ(left.size(), 1);
  EXPECT_EQ(FSite->ReadLocString(left.first(), "title", ""), "Fresh start");
}

TEST_F(TopicCommands, CatalogueWithFilesAsksEvenWithoutSender) {
  OpenFixtureSite();
  TZvTopic* shop = Topic("shop");
  // A product of type "file" is what makes the frame ask the catalogue question instead of opening
  // the delete dialog.
  shop->Item_GetEnabledItems().first()->FindTag("shopinfo", true)->WriteString("ptype", "file");
  TZvMainFrameTopics& f = Frame("shop");
  // Yes comes last because it deletes the shop that the other two answers still need.
  for (int answer : {int(mbNo), int(mbCancel), int(mbYes)}) {
    // The answer is queued before the command, since the question is asked and answered within the
    // call.
    HeadlessAppServices().QueueButton(answer);
    const qsizetype shown = HeadlessAppServices().Messages().size();
    f.PanelCommands().btnRubDeleteClick(nullptr);
    ASSERT_EQ(HeadlessAppServices().Messages().size(), shown + 1);
    EXPECT_TRUE(HeadlessAppServices().Messages().last().startsWith("This catalog contains a file to download"));
    EXPECT_TRUE(HeadlessAppServices().Messages().last().contains("Delete the topic \"Shop\"?"));
    EXPECT_EQ(Uids().contains("shop"), answer != mbYes) << answer;
  }
}

TEST_F(TopicCommands, GroupActionsCallTheSiteAsChosen) {
  struct Case {
    const char* uid;
    const char* choice;
    QStringList left;
  };
  // The fixture's group "news" holds only "art": a grouped topic's deletion asks for the group.
  const Case cases[] = {
      {"art", "", {"home", "pics", "shop", "news", "art", "contact"}},
      {"art", "rbtUngroup", {"home", "pics", "shop", "art", "contact"}},
      {"news", "rbtDelAllTopics", {"home", "pics", "shop", "contact"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.uid) + " " + c.choice);
    // The old frame still shows the previous site, so it is destroyed before a fresh site is
    // opened for the next case.
    FFrame.reset();
    OpenFixtureSite();
    TZvMainFrameTopics& f = Frame(c.uid);
    FChoice = c.choice;
    FDialogs.clear();
    f.PanelCommands().btnRubDeleteClick(f.Button(TZvTopicsButton::Delete));
    ASSERT_EQ(FDialogs.size(), 1);
    EXPECT_TRUE(FDialogs[0].contains("Ungroup all the topics of \"News\"")) << FDialogs[0].toStdString();
    EXPECT_EQ(Uids(), c.left);
    // After a real change the frame shows the first topic. A cancelled dialog is left out, as the
    // selection then stays where it was.
    if (*c.choice) {
      EXPECT_EQ(f.CurrentTopic(), Topic("home"));
    }
  }
}

TEST_F(TopicCommands, PageFileNameIsShownInWebFormAndCheckedBeforeStored) {
  OpenFixtureSite();
  TZvMainFrameTopics& f = Frame("home");
  // The colour is taken before anything is typed, so it is the normal one to compare with later.
  const QColor normal = zvtest::OptionCtl<QLineEdit>(f, "edtTF")->palette().color(QPalette::Text);
  struct Case {
    const char* typed;
    const char* stored;  // what the topic keeps after OK
    const char* message; // the start of the warning, "" for none
  };
  // The cases follow one another on the same topic. "My Page.html" is stored in lower case with a
  // hyphen for the blank; the three refused names leave it in place, and the empty one brings back
  // home.html.
  const Case cases[] = {
      {"My Page.html", "my-page.html", ""},
      {"index.html", "my-page.html", "index.html is a reserved filename"},
      {"contact.html", "my-page.html", "The filename contact.html is already used by another topic"},
      {"about.txt", "my-page.html", "A topic filename should have the .html or .php extension"},
      {"", "home.html", ""}, // no custom name: the default one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const qsizetype shown = HeadlessAppServices().Messages().size();
    zvtest::OptionCtl<QLineEdit>(f, "edtTF")->setText(QString::fromUtf8(c.typed));
    EXPECT_TRUE(zvtest::OptionCtl<QToolButton>(f, "btnTFValidate")->isEnabled());
    // Red text marks a name that is typed but not yet stored. An empty field is not marked, though
    // it can still be validated.
    EXPECT_EQ(zvtest::OptionCtl<QLineEdit>(f, "edtTF")->palette().color(QPalette::Text) == Qt::red, *c.typed != 0);
    zvtest::OptionCtl<QToolButton>(f, "btnTFValidate")->click();
    EXPECT_EQ(Topic("home")->GetTopicHTMLFilename(), c.stored);
    if (*c.message) {
      ASSERT_EQ(HeadlessAppServices().Messages().size(), shown + 1);
      EXPECT_TRUE(HeadlessAppServices().Messages().last().contains(c.message)) << HeadlessAppServices().Messages().last().toStdString();
      // A refused name stays in the edit in red for the user to correct, while the topic keeps its
      // old one.
      EXPECT_EQ(zvtest::OptionCtl<QLineEdit>(f, "edtTF")->palette().color(QPalette::Text), Qt::red);
    } else {
      EXPECT_EQ(HeadlessAppServices().Messages().size(), shown);
      EXPECT_FALSE(zvtest::OptionCtl<QToolButton>(f, "btnTFValidate")->isEnabled());
      EXPECT_EQ(zvtest::OptionCtl<QLineEdit>(f, "edtTF")->palette().color(QPalette::Text), normal);
    }
  }
  // Typing keeps the caret where it was.
  zvtest::OptionCtl<QLineEdit>(f, "edtTF")->setText("ab");
  zvtest::OptionCtl<QLineEdit>(f, "edtTF")->setCursorPosition(1);
  // The X goes between a and b and is turned to lower case, giving "axb". Setting a line edit's
  // text moves the caret to the end, 3 here, so the handler has to put it back to 2.
  zvtest::OptionCtl<QLineEdit>(f, "edtTF")->insert("X");
  EXPECT_EQ(zvtest::OptionCtl<QLineEdit>(f, "edtTF")->text(), "axb");
  EXPECT_EQ(zvtest::OptionCtl<QLineEdit>(f, "edtTF")->cursorPosition(), 2);
}

TEST_F(TopicCommands, FixedDeviceWidthIsCentredAndNeverWiderThanThePanel) {
  OpenFixtureSite();
  TZvMainFrameTopics& f = Frame("home");
  f.resize(1400, 800);
  // The widths are measured on a laid-out window, so this test gives the frame a size and shows
  // it.
  f.show();
  // A layout change is normally applied later through the event loop. Activating the layout and
  // handling the pending events makes the geometry final before it is read.
  const auto layoutNow = [&] {
    zvtest::Ctl<QWidget>(f, "pnlPreview")->layout()->activate();
    QCoreApplication::processEvents();
  };
  layoutNow();
  const int panel = zvtest::Ctl<QWidget>(f, "pnlPreview")->width();
  // Makes sure that the phone width of 375 fits, as the centred case would otherwise test nothing.
  ASSERT_GT(panel, 400);
  struct Case {
    int width;
    int expected; // -1: the panel's full width
  };
  // 375 is narrower than the panel and gets centred. A width 50 above the panel's and the variable
  // width -1 both fill the panel.
  for (const Case& c : {Case{375, 375}, Case{panel + 50, -1}, Case{-1, -1}}) {
    SCOPED_TRACE(c.width);
    f.PreviewWidth().SetPreviewWidth(c.width);
    layoutNow();
    const QRect r = zvtest::Ctl<QWidget>(f, "crwPreview")->geometry();
    const int left = 0;
    const int room = zvtest::Ctl<QWidget>(f, "pnlPreview")->width();
    if (c.expected < 0) {
      EXPECT_EQ(r.width(), room);
      EXPECT_EQ(r.left(), left);
    } else {
      // In a panel 1000 wide, 625 remain beside a page of 375. Integer division puts 312 on the
      // left, and the odd pixel accounts for the tolerance of 1 in the width.
      EXPECT_EQ(r.left(), (room - c.expected) / 2);
      EXPECT_NEAR(r.width(), c.expected, 1); // an odd remainder stays on the right
    }
  }
  // The device menu: the item's device is remembered and checked; no sender is the PC.
  QAction* phone = zvtest::Ctl<QMenu>(f, "popDevices")->actions().at(1);
  phone->trigger();
  // The panel's Tag property keeps the chosen device: 1 for the smartphone, -1 for the computer.
  EXPECT_EQ(zvtest::Ctl<QWidget>(f, "pnlPreview")->property("Tag").toInt(), 1);
  EXPECT_TRUE(phone->isChecked());
  f.PreviewWidth().popDevicesClick(nullptr);
  EXPECT_EQ(zvtest::Ctl<QWidget>(f, "pnlPreview")->property("Tag").toInt(), -1);
  // The entries exclude one another, so going back to the computer must also take the check from
  // the phone.
  EXPECT_FALSE(phone->isChecked());
  EXPECT_TRUE(zvtest::Ctl<QMenu>(f, "popDevices")->actions().at(0)->isChecked());
}

TEST_F(TopicCommands, WebsiteMenuKeepsTheSelectedTopic) {
  OpenFixtureSite();
  TZvMainFrameTopics& f = Frame("shop");
  // The hook refers to this flag, so one hook plays both the cancelled and the accepted dialog.
  bool accept = false;
  QStringList asked;
  // The menu dialog of this test swaps the first and the last topic.
  EditorDialogs().Content = [&](QWidget*, TZvTopic* t, const QString& request) {
    asked << request + ":" + (t ? t->GetTopicUID() : QString());
    // After the exchange "contact" stands first and "home" last, while "shop" stays selected.
    if (accept) FSite->TopicList()->Exchange(0, FSite->TopicList()->Count() - 1);
    return accept;
  };
  f.Button(TZvTopicsButton::EditMenu)->click(); // cancelled: the list stays as it was
  EXPECT_EQ(ItemObject(zvtest::Ctl<QComboBox>(f, "cbxTopicList"), 1), quintptr(Topic("home")));
  EXPECT_EQ(f.CurrentTopic(), Topic("shop"));
  EXPECT_EQ(FRec, QStringList{"GotoFrame(40,0)"});
  accept = true;
  // The menu is opened for "news" although "shop" is shown. The dialog must get the topic passed
  // in, and the frame must still return to the one selected.
  f.PanelCommands().EditSiteMenu(Topic("news"));
  EXPECT_EQ(asked, (QStringList{"sitemenu:shop", "sitemenu:news"}));
  EXPECT_EQ(ItemObject(zvtest::Ctl<QComboBox>(f, "cbxTopicList"), 1), quintptr(Topic("contact")));
  // The rows were rebuilt, so the current row is checked by the topic it carries and not by its
  // number.
  EXPECT_EQ(
      ItemObject(zvtest::Ctl<QComboBox>(f, "cbxTopicList"), zvtest::Ctl<QComboBox>(f, "cbxTopicList")->currentIndex()),
      quintptr(Topic("shop")));
  EXPECT_EQ(f.CurrentTopic(), Topic("shop"));
  // With the terms entry selected, the first topic is shown afterwards.
  zvtest::Ctl<QComboBox>(f, "cbxTopicList")->setCurrentIndex(zvtest::Ctl<QComboBox>(f, "cbxTopicList")->count() - 1);
  f.lbxTopicListClick();
  f.PanelCommands().EditSiteMenu(nullptr);
  // Row 1 holds the first topic of the list, which is "contact" since the earlier exchange.
  EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxTopicList")->currentIndex(), 1);
  EXPECT_EQ(f.CurrentTopic(), FSite->TopicList()->Topic(0));
}

TEST_F(TopicCommands, CatalogueExchangeGoesThroughTheShopDialogs) {
  OpenFixtureSite();
  TZvMainFrameTopics& f = Frame("shop");
  QStringList asked;
  bool accept = false;
  EditorDialogs().Shop = [&](QWidget*, TZvTopic* t, const QString& request) {
    asked << request + ":" + t->GetTopicUID();
    return accept;
  };
  int reloads = 0;
  f.Seams().OnReloadPreview = [&] {
    ++reloads;
  };
  // Cleared so that the flag read below can only come from the import.
  FSite->SetModified(false);
  // The sender makes a difference: without one the request carries the extra "close", with a
  // button it is the plain import, as the recorded requests show further down.
  f.PanelCommands().btnImportCatalogClick(nullptr); // cancelled or no file: nothing changes
  EXPECT_EQ(reloads, 0);
  EXPECT_FALSE(FSite->GetModified());
  accept = true;
  f.PanelCommands().btnImportCatalogClick(f.Button(TZvTopicsButton::Delete));
  // Only the accepted import may reload the preview and mark the site as modified, so the
  // cancelled one before adds nothing.
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(FSite->GetModified());
  f.PanelCommands().btnExportCatalogClick();
  EXPECT_EQ(asked, (QStringList{"importcatalog:close:shop", "importcatalog:shop", "exportcatalog:shop"}));
  // Without prices the export says so and opens nothing.
  Topic("shop")->SetUsePrice(false);
  f.PanelCommands().btnExportCatalogClick();
  // The count is still three, which shows that the message came instead of the dialog.
  EXPECT_EQ(asked.size(), 3);
  EXPECT_EQ(HeadlessAppServices().Messages().last(), "Please enable the prices option on this catalog before using this function.");
  // Only a catalogue exports.
  Select("home");
  // "home" is no catalogue, so the command must return without a request.
  f.PanelCommands().btnExportCatalogClick();
  EXPECT_EQ(asked.size(), 3);
}

// Records the search commands that later parts of the frame carry out.
class SearchRecordingFrame : public TZvMainFrameTopics {
public:
  using TZvMainFrameTopics::TZvMainFrameTopics;
  // Both are virtual, so the toolbar's and the menu's commands end here and neither runs a script
  // nor opens a dialog.
  void mnuSearchTextClick() override { Searches << "page"; }
  void mnuSearchTopicClick() override { Searches << "topics"; }
  QStringList Searches;
};

TEST_F(TopicCommands, ToolbarSearchLanguagesAndViewports) {
  OpenFixtureSite();
  TZvTopicsFrameHost host;
  host.GotoFrame = [this](int id, int tag) { FRec << QString("GotoFrame(%1,%2)").arg(id).arg(tag); };
  // The frame is a local object and not FFrame, so it is gone before TearDown runs. It needs its
  // own host and seams, since Frame() is not used.
  SearchRecordingFrame f(nullptr, host);
  f.Seams().CreateBrowser = false;
  QStringList menus;
  // Takes the place of showing the menu, which would wait for the user. The menu is expected right
  // under the left edge of the search field.
  f.Seams().PopupMenu = [&](QMenu* m, const QPoint& at) {
    menus << m->objectName();
    const QLineEdit* field = zvtest::Ctl<QLineEdit>(f, "edtFindText");
    EXPECT_EQ(at, field->mapToGlobal(field->rect().bottomLeft()));
  };
  f.OnActivate(true, 60);
  // The search button: the menu, or with Ctrl the page search at once; Enter in the field too.
  zvtest::Ctl<QToolButton>(f, "sbtFindText")->click();
  // Ctrl is simulated through the services. It is set back after the click, as later clicks would
  // otherwise count as Ctrl clicks too.
  HeadlessAppServices().SetModifiers(Qt::ControlModifier);
  zvtest::Ctl<QToolButton>(f, "sbtFindText")->click();
  HeadlessAppServices().SetModifiers(Qt::NoModifier);
  Q_EMIT zvtest::Ctl<QLineEdit>(f, "edtFindText")->returnPressed();
  zvtest::Ctl<QMenu>(f, "popSearch")->actions().at(1)->trigger();
  EXPECT_EQ(menus, QStringList{"popSearch"});
  // The two page searches come from the Ctrl click and from Enter; the plain click opened the
  // menu, whose second entry searches the topics.
  EXPECT_EQ(f.Searches, (QStringList{"page", "page", "topics"}));
  zvtest::Ctl<QToolButton>(f, "sbtLanguages")->click();
  EXPECT_EQ(FRec, QStringList{"GotoFrame(45,4)"});
  // The viewport buttons: smartphone, tablet, the computer's variable width.
  struct Case {
    QToolButton* button;
    int tag;
  };
  for (const Case& c :
       {Case{zvtest::Ctl<QToolButton>(f, "sbtSmartphoneView"), 1}, Case{zvtest::Ctl<QToolButton>(f, "sbtiPadView"), 2},
        Case{zvtest::Ctl<QToolButton>(f, "sbtComputerView"), -1}}) {
    c.button->click();
    EXPECT_EQ(zvtest::Ctl<QWidget>(f, "pnlPreview")->property("Tag").toInt(), c.tag)
        << c.button->objectName().toStdString();
  }
  // Ctrl+F3 puts the focus into the search field.
  f.show();
  // A widget has the focus only in the active window, so the frame is shown and activated before
  // the field is checked.
  QApplication::setActiveWindow(&f);
  f.FocusTopicSearch();
  EXPECT_TRUE(zvtest::Ctl<QLineEdit>(f, "edtFindText")->hasFocus());
}

TEST_F(TopicCommands, SmallOptionHandlersAndClearingThePreview) {
  OpenFixtureSite();
  TZvMainFrameTopics& f = Frame("home");
  QStringList scripts;
  // Collects the scripts meant for the page; the list must still be empty at the end.
  f.Seams().OnRunJS = [&](const QString& s) {
    scripts << s;
  };
  zvtest::OptionCtl<QCheckBox>(f, "chkDisableLocalSE")->click();
  EXPECT_TRUE(Topic("home")->GetDisableLocalSearchEng());
  {
    // While this guard lives, a change of the controls counts as filling the panel. The click
    // unticks the box, but the topic keeps its value.
    const auto filling = f.HoldUpdating();
    zvtest::OptionCtl<QCheckBox>(f, "chkDisableLocalSE")->click();
  }
  EXPECT_TRUE(Topic("home")->GetDisableLocalSearchEng());
  // The box and the topic differ after the held click. This click ticks the box again, to match
  // the stored true, and only the next one writes false.
  zvtest::OptionCtl<QCheckBox>(f, "chkDisableLocalSE")->click(); // checked again
  zvtest::OptionCtl<QCheckBox>(f, "chkDisableLocalSE")->click();
  EXPECT_FALSE(Topic("home")->GetDisableLocalSearchEng());
  // The group's link text is stored by its button, and the page shown again.
  Select("news");
  int reloads = 0;
  f.Seams().OnReloadPreview = [&] {
    ++reloads;
  };
  zvtest::OptionCtl<QLineEdit>(f, "edtGroupLinkText")->setText("Read on");
  // Typing alone stores nothing, so the topic may not have the new text before the button is
  // clicked.
  EXPECT_NE(Topic("news")->GetGroupLinkText(), "Read on");
  zvtest::OptionCtl<QToolButton>(f, "PngSpeedButton2")->click();
  EXPECT_EQ(Topic("news")->GetGroupLinkText(), "Read on");
  EXPECT_EQ(reloads, 1);
  // Without a browser only the selection goes.
  ASSERT_GT(zvtest::Ctl<QComboBox>(f, "cbxTopicList")->currentIndex(), 0);
  // Makes sure a row was selected beforehand, then clearing must end at no selection and send no
  // script, as there is no browser.
  f.ClearChromiumPage(true);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxTopicList")->currentIndex(), -1);
  EXPECT_TRUE(scripts.isEmpty());
}

TEST_F(TopicCommands, SmartphoneFontSizeOnTheThemePage) {
  OpenFixtureSite();
  TZvMainFrameTopics& f = Frame("home");
  // Each smartphone button brings up the note of what the second size is for.
  SettingsIni().EraseSection("SME_SmartphoneSizeCSS");
  // The texts and flags are declared before the driver that fills them, so they outlive it.
  QString notes[2];
  bool answered[2] = {false, false};
  // One handler per expected box, in the order of the clicks: the quick page's first, the expert
  // page's second.
  zvtest::ModalDriver driver(
      {zvtest::ReadAndCancelBox(notes[0], answered[0]), zvtest::ReadAndCancelBox(notes[1], answered[1])});
  TZvThemeQuickPage* q = f.ThemeQuick();
  auto* button = zvtest::Ctl<QToolButton>(*q, "sbtLogoRightFontMobileSZQ");
  auto* mobile = zvtest::Ctl<QLineEdit>(*q, "edtLogoRightFontMobileSZQ");
  button->click();
  EXPECT_TRUE(answered[0]);
  EXPECT_TRUE(notes[0].contains("a second size specific to smartphones displays")) << notes[0].toStdString();
  // The button gives way to the field it opens, so the two are checked together.
  EXPECT_TRUE(button->isHidden());
  EXPECT_FALSE(mobile->isHidden());
  EXPECT_EQ(mobile->toolTip(), "Size (smartphone)");
  auto* left = zvtest::Ctl<QLineEdit>(*q, "edtLogoLeftFontMobileSZQ");
  EXPECT_TRUE(left->isHidden()); // the other rows stay
  // The expert page's Font page has the same pair; the quick page's rows stay as they are.
  auto* fontButton = zvtest::Ctl<QToolButton>(*f.ThemeExpert(), "sbtFontMobileSZ");
  fontButton->click();
  EXPECT_TRUE(answered[1]);
  EXPECT_TRUE(fontButton->isHidden());
  EXPECT_FALSE(zvtest::Ctl<QLineEdit>(*f.ThemeExpert(), "edtFontMobileSZ")->isHidden());
  EXPECT_FALSE(mobile->isHidden());
  EXPECT_TRUE(left->isHidden());
  // A box that did not come up in time would be reported here.
  EXPECT_FALSE(driver.TimedOut());
}

} // namespace

} // namespace test_TopicCommands
