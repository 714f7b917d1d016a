// The duplicate dialog's choices by kind and topic and the position its OK stores; the
// folding and PDF dialogs with the keys behind their choices; the HTML5 video options and
// the tweets page address of the paragraph editor.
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
#include "zvParagraphPageTest.h"
#include "zvPanelHost.h"
#include "zvFrameControls.h"

namespace test_ParagraphCommandDialogs {

namespace {

const QString kSite = QStringLiteral(
    R"(<topic type="page" uid="Page0001"><general><index>0</index><name>home</name></general>)"
    R"(<data><items><item uid="it1"><brickvals><brickval uid="p1"><title>One</title></brickval></brickvals></item></items></data></topic>)"
    R"(<topic type="page" uid="Page0002"><general><index>1</index><name>about</name><title>About us</title></general><data><items/></data></topic>)"
    R"(<topic type="page" uid="Page0003"><general><index>2</index><name>News</name><title>news</title></general><data><items/></data></topic>)"
    R"(<topic type="catalogue" uid="Cat00001"><general><index>3</index><name>shop</name></general><data><items/></data></topic>)"
    R"(<topic type="catalogue" uid="Cat00002"><general><index>4</index><name>shop2</name></general><data><items/></data></topic>)");

class ParagraphDuplicateDialog : public zvtest::ParagraphPageTest {
protected:
  void SetUp() override {
    ParagraphPageTest::SetUp();
    FSite = OpenSiteWithTopics(kSite);
    AppServices().SetCurrentSite(FSite.get());
  }
  TZvTopic* T(int i) const { return FSite->TopicList()->Topic(i); }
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
  TZvDialogDuplicateItem d(nullptr, T(0), zdwParagraph);
  QStringList entries;
  for (int i = 0; i < d.cbxTopics->count(); ++i) entries << d.cbxTopics->itemText(i);
  // A title differing from the name only in case is left out.
  EXPECT_EQ(entries, QStringList({"The current topic", "about (About us)", "News"}));
  EXPECT_EQ(d.SelectedTopic(), T(0));
  EXPECT_TRUE(d.rbtParagPos1->isEnabled());
  EXPECT_TRUE(d.rbtParagPos1->isChecked());
  EXPECT_EQ(d.windowTitle(), "Export/Duplicate Current Paragraph");
  d.cbxTopics->setCurrentIndex(2);
  d.cbxTopicsChange();
  EXPECT_EQ(d.SelectedTopic(), T(2));
  EXPECT_FALSE(d.rbtParagPos1->isEnabled());
  EXPECT_TRUE(d.rbtParagPos2->isChecked());
  d.cbxTopics->setCurrentIndex(0);
  d.cbxTopicsChange();
  EXPECT_TRUE(d.rbtParagPos1->isEnabled());
  EXPECT_TRUE(d.rbtParagPos1->isChecked());

  // Export disables the copy options; the explanation chooses it too; a pure export keeps
  // the stored position.
  T(0)->SetDefaultParagPos("insert");
  d.rbtParagPos0->setChecked(true);
  d.rbtDuplicateClick(d.lblExport);
  EXPECT_TRUE(d.rbtExport->isChecked());
  EXPECT_FALSE(d.Panel1->isEnabled());
  d.btnOKClick();
  EXPECT_EQ(T(0)->GetDefaultParagPos(), "insert");
  d.rbtDuplicate->setChecked(true);
  d.rbtDuplicateClick(d.rbtDuplicate);
  EXPECT_TRUE(d.Panel1->isEnabled());
  const struct {
    QRadioButton* button;
    const char* stored;
  } positions[] = {{d.rbtParagPos0, "top"}, {d.rbtParagPos1, "insert"}, {d.rbtParagPos2, "bottom"}};
  for (const auto& p : positions) {
    p.button->setChecked(true);
    d.btnOKClick();
    EXPECT_EQ(T(0)->GetDefaultParagPos(), p.stored);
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
  for (const auto& c : cases) {
    TZvDialogDuplicateItem d(nullptr, T(c.topic), c.kind);
    EXPECT_EQ(d.windowTitle(), c.caption);
    EXPECT_EQ(d.rbtExport->isHidden(), !c.exportable) << c.kind;
    EXPECT_EQ(d.rbtDuplicate->isHidden(), !c.exportable) << c.kind;
    EXPECT_EQ(d.lblDstCombo->isHidden(), c.exportable) << c.kind;
  }
  // A catalogue's beginning stays closed whatever topic is chosen.
  TZvDialogDuplicateItem d(nullptr, T(3), zdwItem);
  EXPECT_EQ(d.cbxTopics->count(), 2);
  for (int entry : {1, 0}) {
    d.cbxTopics->setCurrentIndex(entry);
    d.cbxTopicsChange();
    EXPECT_FALSE(d.rbtParagPos0->isEnabled());
  }
  EXPECT_EQ(TZvDialogDuplicateItem::CopiesOf(" 7 "), 7);
  EXPECT_EQ(TZvDialogDuplicateItem::CopiesOf("7x"), 1);
}

TEST_F(ParagraphCommandDialogs, FoldingCaptionAndHelp) {
  EXPECT_EQ(TZvDialogToggleParagConfig::CaptionFor("en"), "Folding Configure");
  EXPECT_EQ(TZvDialogToggleParagConfig::CaptionFor("de"), "Configure Folding");
  TZvDialogToggleParagConfig d;
  QStringList opened;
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
  const auto answer = [&](bool visible, int result) {
    zvtest::PanelHost(panel).Dialog = [&, visible, result](QDialog& d) {
      auto* pdf = dynamic_cast<TzvDialogParagPDFOptions*>(&d);
      if (!pdf) return int(QDialog::Rejected);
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
  EXPECT_EQ(toggles, 2);
  EXPECT_FALSE(shownOnlyOne);
  EXPECT_FALSE(FTopic->GetAccordeonUnfoldOnlyOne());
  EXPECT_TRUE(ConfigureParagFolding(*FTopic, &box, answer(true, QDialog::Accepted), nullptr));
  EXPECT_TRUE(box.isChecked());
  EXPECT_TRUE(FTopic->GetAccordeonUnfoldOnlyOne());
  // Cancel from a ticked box leaves it ticked; the choice shown is the stored one.
  EXPECT_FALSE(ConfigureParagFolding(*FTopic, &box, answer(false, QDialog::Rejected), nullptr));
  EXPECT_TRUE(box.isChecked());
  EXPECT_TRUE(shownOnlyOne);
  EXPECT_TRUE(FTopic->GetAccordeonUnfoldOnlyOne());
}

} // namespace test_ParagraphCommandDialogs
