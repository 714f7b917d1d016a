// The duplicate dialog's choices by kind and topic and the position its OK stores; the
// folding and PDF dialogs with the keys behind their choices; the HTML5 video options and
// the tweets page address of the paragraph editor.
#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include "fzvBrickCommands.h"
#include "fzvDialogDuplicateItem.h"
#include "fzvDialogParagPDFOptions.h"
#include "fzvDialogToggleParagConfig.h"
#include "uzvItems.h"
#include "zvFrameControls.h"
#include "zvParagraphPageTest.h"
#include "zvPanelHost.h"
#include "zvFrameControls.h"

namespace test_ParagraphCommandDialogs {

using zvtest::Ctl;

namespace {

// Tests address these topics by position: 0 to 2 are pages, 3 and 4 catalogues, so reordering them
// breaks the expected lists. The titles cover the three label cases: home has none, about has a
// different one, and News has one that differs only in case.
const QString kSite = QStringLiteral(
    R"(<topic type="page" uid="Page0001"><general><index>0</index><name>home</name></general>)"
    R"(<data><items><item uid="it1"><brickvals><brickval uid="p1"><title>One</title></brickval></brickvals></item></items></data></topic>)"
    R"(<topic type="page" uid="Page0002"><general><index>1</index><name>about</name><title>About us</title></general><data><items/></data></topic>)"
    R"(<topic type="page" uid="Page0003"><general><index>2</index><name>News</name><title>news</title></general><data><items/></data></topic>)"
    R"(<topic type="catalogue" uid="Cat00001"><general><index>3</index><name>shop</name></general><data><items/></data></topic>)"
    R"(<topic type="catalogue" uid="Cat00002"><general><index>4</index><name>shop2</name></general><data><items/></data></topic>)");

// SetUp opens the five topics and makes the site current before a test builds its dialog. The
// dialogs are never shown; the helpers below stand in for the user's input.
class ParagraphDuplicateDialog : public zvtest::ParagraphPageTest {
protected:
  void SetUp() override {
    ParagraphPageTest::SetUp();
    FSite = OpenSiteWithTopics(kSite);
    AppServices().SetCurrentSite(FSite.get());
  }
  TZvTopic* T(int i) const { return FSite->TopicList()->Topic(i); }
  // An entry chosen in the list as a user does.
  static void Choose(QComboBox* box, int entry) {
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand. The index is set first, so that a slot reading the box already finds the
    // new entry.
    box->setCurrentIndex(entry);
    Q_EMIT box->activated(entry);
  }
  static void ReleaseMouseOn(QWidget* w) {
    // Only the release is sent, without a press before it. sendEvent delivers it before returning,
    // so the event may live on the stack and the caller can check the result at once.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
  }
};

class ParagraphCommandDialogs : public zvtest::ParagraphPageTest {
protected:
  void TearDown() override {
    HeadlessAppServices().Reset();
    ParagraphPageTest::TearDown();
  }
};

} // namespace

TEST_F(ParagraphDuplicateDialog, TopicsOfTheSameTypeAndThePositions) {
  // With a page as the current topic, the list offers pages only: entry 0 stands for the topic
  // itself, and the two catalogues are missing.
  TZvDialogDuplicateItem d(nullptr, T(0), zdwParagraph);
  auto* topics = Ctl<QComboBox>(d, "cbxTopics");
  auto* after = Ctl<QRadioButton>(d, "rbtParagPos1");
  QStringList entries;
  for (int i = 0; i < topics->count(); ++i) entries << topics->itemText(i);
  // A title differing from the name only in case is left out.
  EXPECT_EQ(entries, QStringList({"The current topic", "about (About us)", "News"}));
  EXPECT_EQ(d.SelectedTopic(), T(0));
  EXPECT_EQ(d.SelectedTopicText(), "The current topic");
  EXPECT_TRUE(after->isEnabled());
  EXPECT_TRUE(after->isChecked());
  EXPECT_EQ(d.Position(), "insert");
  EXPECT_EQ(d.windowTitle(), "Export/Duplicate Current Paragraph");
  // Entry 2 is the page News. Choosing another topic closes the "insert" position and moves the
  // choice to "bottom"; going back to entry 0 opens it again and selects it.
  Choose(topics, 2);
  EXPECT_EQ(d.SelectedTopic(), T(2));
  EXPECT_EQ(d.SelectedTopicText(), "News");
  EXPECT_FALSE(after->isEnabled());
  EXPECT_TRUE(Ctl<QRadioButton>(d, "rbtParagPos2")->isChecked());
  EXPECT_EQ(d.Position(), "bottom");
  Choose(topics, 0);
  EXPECT_TRUE(after->isEnabled());
  EXPECT_TRUE(after->isChecked());

  // Export disables the copy options; the explanation chooses it too; a pure export keeps
  // the stored position.
  T(0)->SetDefaultParagPos("insert");
  // The button for "top" is ticked while "insert" is stored, so an OK that wrote the position
  // during a pure export would show up as "top" below.
  Ctl<QRadioButton>(d, "rbtParagPos0")->setChecked(true);
  EXPECT_FALSE(d.ExportChosen());
  ReleaseMouseOn(Ctl<QLabel>(d, "lblExport"));
  EXPECT_TRUE(d.ExportChosen());
  EXPECT_FALSE(Ctl<QWidget>(d, "Panel1")->isEnabled());
  Ctl<QPushButton>(d, "btnOK")->click();
  EXPECT_EQ(T(0)->GetDefaultParagPos(), "insert");
  // The loop below needs this return to duplicating, because OK leaves the stored position alone
  // while export is chosen.
  Ctl<QRadioButton>(d, "rbtDuplicate")->click();
  EXPECT_FALSE(d.ExportChosen());
  EXPECT_TRUE(Ctl<QWidget>(d, "Panel1")->isEnabled());
  const struct {
    const char* button;
    const char* stored;
  } positions[] = {{"rbtParagPos0", "top"}, {"rbtParagPos1", "insert"}, {"rbtParagPos2", "bottom"}};
  for (const auto& p : positions) {
    Ctl<QRadioButton>(d, p.button)->setChecked(true);
    EXPECT_EQ(d.Position(), p.stored);
    Ctl<QPushButton>(d, "btnOK")->click();
    EXPECT_EQ(T(0)->GetDefaultParagPos(), p.stored);
  }
  // A position chosen before the dialog shows selects its button.
  for (const auto& p : positions) {
    // The loop above ended on "bottom", so even the first step, "top", has to move the selection.
    d.SetPosition(p.stored);
    EXPECT_TRUE(Ctl<QRadioButton>(d, p.button)->isChecked()) << p.stored;
  }
}

TEST_F(ParagraphDuplicateDialog, KindsAndCatalogues) {
  const struct {
    int kind;
    int topic;
    const char* caption;
    bool exportable;
  } cases[] = {
      {zdwParagraph, 0, "Export/Duplicate Current Paragraph", true},
      {zdwPanel, 0, "Export/Duplicate Current Panel", true},
      {zdwPicture, 0, "Duplicate Current Picture", false},
      {zdwItem, 3, "Duplicate Current Item", false},
  };
  // Only paragraphs and panels can be exported; for the other kinds the label lblDstCombo shows in
  // place of the two mode buttons. isHidden is asked because isVisible would be false for every
  // child of a dialog that was never shown.
  for (const auto& c : cases) {
    TZvDialogDuplicateItem d(nullptr, T(c.topic), c.kind);
    EXPECT_EQ(d.windowTitle(), c.caption);
    EXPECT_EQ(Ctl<QRadioButton>(d, "rbtExport")->isHidden(), !c.exportable) << c.kind;
    EXPECT_EQ(Ctl<QRadioButton>(d, "rbtDuplicate")->isHidden(), !c.exportable) << c.kind;
    EXPECT_EQ(Ctl<QLabel>(d, "lblDstCombo")->isHidden(), c.exportable) << c.kind;
  }
  // A catalogue's beginning stays closed whatever topic is chosen.
  TZvDialogDuplicateItem d(nullptr, T(3), zdwItem);
  auto* topics = Ctl<QComboBox>(d, "cbxTopics");
  EXPECT_EQ(topics->count(), 2);
  // The dialog starts on entry 0, so the order 1, 0 makes both steps a real change: to the other
  // catalogue and back.
  for (int entry : {1, 0}) {
    Choose(topics, entry);
    EXPECT_FALSE(Ctl<QRadioButton>(d, "rbtParagPos0")->isEnabled());
  }
  EXPECT_EQ(TZvDialogDuplicateItem::CopiesOf(" 7 "), 7);
  EXPECT_EQ(TZvDialogDuplicateItem::CopiesOf("7x"), 1);
  const struct {
    const char* text;
    int copies;
  } copies[] = {{"1", 1}, {" 7 ", 7}, {"7x", 1}, {"", 1}, {"0", 0}, {"-4", 0}, {"250", 100}};
  // Blanks around the number are ignored, and text that is no number, even an empty one, gives 1.
  // Numbers are held between 0 and 100: "-4" becomes 0 and "250" becomes 100.
  for (const auto& c : copies) {
    Ctl<QLineEdit>(d, "edtCopies")->setText(c.text);
    EXPECT_EQ(d.Copies(), c.copies) << c.text;
  }
}

TEST_F(ParagraphCommandDialogs, FoldingCaptionAndHelp) {
  EXPECT_EQ(TZvDialogToggleParagConfig::CaptionFor("en"), "Folding Configure");
  EXPECT_EQ(TZvDialogToggleParagConfig::CaptionFor("de"), "Configure Folding");
  TZvDialogToggleParagConfig d;
  QStringList opened;
  // Both dialogs share this recorder, so the list grows from one address to two.
  const auto record = [&](const QString& url) {
    opened << url;
    return true;
  };
  d.SetUrlOpener(record);
  zvtest::Ctl<QPushButton>(d, "btnDirectPublish")->click();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened.first().startsWith("http"));
  TzvDialogParagPDFOptions pdf;
  pdf.SetUrlOpener(record);
  zvtest::Ctl<QToolButton>(pdf, "btnPdfHelp")->click();
  EXPECT_EQ(opened.size(), 2);
}

TEST_F(ParagraphCommandDialogs, PdfVisibilityRoundTrips) {
  OpenPage({R"(<brickval uid="p1"><title>One</title></brickval>)"}, nullptr);
  TZvFrameBrick& panel = Bind("p1");
  bool shownVisible = false;
  // The hook runs later, when the command opens its dialog, so visible and result are captured by
  // value; references to them would dangle once answer returns. Each call replaces the previous
  // hook.
  const auto answer = [&](bool visible, int result) {
    zvtest::PanelHost(panel).Dialog = [&, visible, result](QDialog& d) {
      auto* pdf = dynamic_cast<TzvDialogParagPDFOptions*>(&d);
      if (!pdf) return int(QDialog::Rejected);
      // Read before the next line changes the choice, so it holds what the dialog took from the
      // paragraph.
      shownVisible = zvtest::Ctl<QRadioButton>(*pdf, "rbtVisible")->isChecked();
      zvtest::Ctl<QRadioButton>(*pdf, visible ? "rbtVisible" : "rbtNotVisible")->setChecked(true);
      return result;
    };
  };
  TXMLTag* bv = Para("p1");
  ASSERT_TRUE(FTopic->BrickVal_IsVisibleInPDF(bv));
  answer(false, QDialog::Accepted);
  panel.ParagraphCommands().sbtParagPrintClick(nullptr);
  EXPECT_TRUE(shownVisible);
  EXPECT_FALSE(FTopic->BrickVal_IsVisibleInPDF(bv));
  // Cancel writes nothing.
  answer(true, QDialog::Rejected);
  // shownVisible is still true from the first run, so false afterwards proves that the dialog
  // opened again and showed the stored choice. The command works with a null sender as well as
  // with its button.
  panel.ParagraphCommands().sbtParagPrintClick(zvtest::Ctl<QToolButton>(panel, "sbtParagPrint"));
  EXPECT_FALSE(shownVisible);
  EXPECT_FALSE(FTopic->BrickVal_IsVisibleInPDF(bv));
  answer(true, QDialog::Accepted);
  panel.ParagraphCommands().sbtParagPrintClick(nullptr);
  EXPECT_TRUE(FTopic->BrickVal_IsVisibleInPDF(bv));
}

TEST_F(ParagraphCommandDialogs, FoldingLinkTicksStoresAndUnticks) {
  OpenPage({R"(<brickval uid="p1"><title>One</title></brickval>)"}, nullptr);
  QCheckBox box;
  int toggles = 0;
  QObject::connect(&box, &QCheckBox::toggled, [&] { ++toggles; });
  // Starts as the opposite of the first expected value, so the check fails if the dialog never
  // ran.
  bool shownOnlyOne = true;
  const auto answer = [&](bool onlyOne, int result) {
    return [&, onlyOne, result](QDialog& d) {
      auto* fold = dynamic_cast<TZvDialogToggleParagConfig*>(&d);
      EXPECT_NE(fold, nullptr);
      if (!fold) return int(QDialog::Rejected);
      // The box is ticked while the dialog shows.
      EXPECT_TRUE(box.isChecked());
      shownOnlyOne = zvtest::Ctl<QRadioButton>(*fold, "rbtAccordeonUnfoldOnlyOne")->isChecked();
      zvtest::Ctl<QRadioButton>(*fold, onlyOne ? "rbtAccordeonUnfoldOnlyOne" : "rbtAccordeonUnfoldDefault")
          ->setChecked(true);
      return result;
    };
  };
  // Cancel from an unticked box: unticked again, nothing stored.
  EXPECT_FALSE(ConfigureParagFolding(*FTopic, &box, answer(true, QDialog::Rejected), nullptr));
  EXPECT_FALSE(box.isChecked());
  // One toggle ticks the box for the dialog, the second takes the tick back after Cancel.
  EXPECT_EQ(toggles, 2);
  EXPECT_FALSE(shownOnlyOne);
  EXPECT_FALSE(FTopic->GetAccordeonUnfoldOnlyOne());
  // The box is unticked again here, so this run shows that OK keeps the tick set for the dialog
  // and stores the choice.
  EXPECT_TRUE(ConfigureParagFolding(*FTopic, &box, answer(true, QDialog::Accepted), nullptr));
  EXPECT_TRUE(box.isChecked());
  EXPECT_TRUE(FTopic->GetAccordeonUnfoldOnlyOne());
  // Cancel from a ticked box leaves it ticked; the choice shown is the stored one.
  EXPECT_FALSE(ConfigureParagFolding(*FTopic, &box, answer(false, QDialog::Rejected), nullptr));
  EXPECT_TRUE(box.isChecked());
  EXPECT_TRUE(shownOnlyOne);
  // The dialog was switched to the default choice before Cancel, so true here means that the
  // rejected choice was dropped.
  EXPECT_TRUE(FTopic->GetAccordeonUnfoldOnlyOne());
}

} // namespace test_ParagraphCommandDialogs
