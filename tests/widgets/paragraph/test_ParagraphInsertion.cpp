// Adding paragraphs and side panels through the paragraph editor, the wizard answered by the
// test and the preview recorded: the place the new brick value takes for each caller, bound
// paragraph and position choice, the scripts that put it into the page, the cases that load
// the page again, several paragraphs in tabs, and a poll made by the wizard.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <functional>

#include "uzvObjectEditorRegistry.h"
#include "fzvDialogAddParagraph.h"
#include "uzvItems.h"
#include "uzvParagraphInsertion.h"
#include "uzvPreviewBridge.h"
#include "zvThemeTestSupport.h"
#include "zvParagraphPageTest.h"
#include "zvPanelHost.h"
#include "zvFrameControls.h"

namespace test_ParagraphInsertion {

namespace {

using TPrepare = std::function<void(TZvDialogAddParagraph&)>;

// A page of two body paragraphs, a side panel between them and a third body paragraph.
const QStringList kPage = {
    R"(<brickval uid="p1"><title>One</title></brickval>)",
    R"(<brickval uid="p2"><title>Two</title></brickval>)",
    R"(<brickval uid="sb"><title>Side</title><design><position>panel</position></design></brickval>)",
    R"(<brickval uid="p3"><title>Three</title></brickval>)",
};

class ParagraphInsertion : public zvtest::ParagraphPageTest {
protected:
  // The page; the panel bound to the paragraph uid (none: unbound), the wizard answered with
  // OK after prepare, reloads counted.
  TZvFrameBrick& Open(const QStringList& paragraphs, const QString& bound) {
    OpenPage(paragraphs, &FView);
    if (!bound.isEmpty()) Bind(bound);
    zvtest::PanelHost(*FPanel).Wizard = [this](TZvDialogAddParagraph& d) {
      FWizards << d.AddWhat();
      if (!FPrepare) return int(QDialog::Rejected);
      FPrepare(d);
      d.btnOKClick();
      return d.result();
    };
    QObject::connect(FPanel.get(), &TZvFrameBrick::ReloadPreviewRequested, [this] { ++FReloads; });
    FView.Scripts.clear();
    return *FPanel;
  }
  // The uids of the item's brick values in order, the new ones written "N".
  QString Order(const QStringList& known = {"p1", "p2", "p3", "sb", "sb2"}) const {
    QStringList uids;
    for (TXMLTag* bv : Paragraphs()) {
      const QString uid = bv->GetAttr("uid");
      uids << (known.contains(uid) ? uid : QStringLiteral("N"));
    }
    return uids.join(',');
  }
  TXMLTag* Added() const {
    for (TXMLTag* bv : Paragraphs())
      if (!QStringList{"p1", "p2", "p3", "sb", "sb2"}.contains(bv->GetAttr("uid"))) return bv;
    return nullptr;
  }
  QString AllScripts() const { return FView.Scripts.join('\n'); }
  static TPrepare Position(const char* choice) {
    return [choice](TZvDialogAddParagraph& d) {
      zvtest::Ctl<QRadioButton>(d, choice)->setChecked(true);
    };
  }

  zvtest::RecordingView FView;
  TPrepare FPrepare;
  QList<int> FWizards;
  int FReloads = 0;
};

const QString kLayout = QStringLiteral("$(\"#top-content .zvpara-row\").children().unwrap();");

} // namespace

TEST_F(ParagraphInsertion, PositionMatrix) {
  using O = TZvAddOrigin;
  const struct Case {
    const char* bound;
    O origin;
    const char* choice; // the position button
    const char* order;
    QString script;  // a part of the insertion script
    bool layout;
  } cases[] = {
      {"p1", O::ParagraphButton, "rbtParagPos1", "p1,N,p2,sb,p3", R"(.insertAfter( $("#p1") ))", true},
      {"p2", O::ParagraphButton, "rbtParagPos0", "N,p1,p2,sb,p3", R"(.insertBefore( $("#p1") ))", true},
      {"p1", O::ParagraphButton, "rbtParagPos2", "p1,p2,sb,p3,N",
       R"($( "#top-content" ).append("<div class=\"zvpara-row)", false},
      // After the last paragraph: its own row at the end, no move, no layout pass.
      {"p3", O::ParagraphButton, "rbtParagPos1", "p1,p2,sb,p3,N",
       R"($( "#top-content" ).append("<div class=\"zvpara-row)", false},
      // The paragraph button while a panel is bound: at the end whatever the choice.
      {"sb", O::ParagraphButton, "rbtParagPos0", "p1,p2,sb,p3,N",
       R"($( "#top-content" ).append("<div class=\"zvpara-row)", false},
      {"", O::ParagraphButton, "rbtParagPos0", "p1,p2,sb,p3,N",
       R"($( "#top-content" ).append("<div class=\"zvpara-row)", false},
      {"", O::NoSender, "rbtParagPos0", "p1,p2,sb,p3,N", R"($( "#top-content" ).append("<div class=\"zvpara-row)",
       false},
      // A panel while a body paragraph is bound, or from a menu entry: at the end.
      {"p1", O::PanelButton, "rbtParagPos0", "p1,p2,sb,p3,N", R"(if($("#top-sb").length>0)$( "#top-sb" ).append()",
       false},
      {"sb", O::OtherCommand, "rbtParagPos0", "p1,p2,sb,p3,N", R"(if($("#top-sb").length>0)$( "#top-sb" ).append()",
       false},
      {"sb", O::PanelButton, "rbtParagPos0", "N,p1,p2,sb,p3", R"($( "#top-sb" ).prepend()", false},
      {"sb", O::PanelButton, "rbtParagPos1", "p1,p2,sb,N,p3", R"x($( "#top-sb>div:eq(0)" ).after()x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order + std::string(" from ") + c.bound);
    FReloads = 0;
    Open(kPage, c.bound);
    FPrepare = Position(c.choice);
    FPanel->sbtAddBrickClick(c.origin);
    EXPECT_EQ(Order(), c.order);
    TXMLTag* added = Added();
    ASSERT_NE(added, nullptr);
    const bool panel = c.origin == O::PanelButton || c.origin == O::OtherCommand;
    EXPECT_EQ(FTopic->BrickVal_GetPos(added), panel ? ZvBrickPosPanel : 0);
    EXPECT_EQ(FWizards.last(), panel ? 2 : 0);
    EXPECT_TRUE(AllScripts().contains(c.script)) << AllScripts().toStdString();
    EXPECT_EQ(AllScripts().contains(kLayout), c.layout);
    // The page's HTML goes in as one literal, and a failing script loads the page again.
    EXPECT_TRUE(AllScripts().contains("catch(e){location.reload();}"));
    EXPECT_TRUE(AllScripts().contains("scrollTop: $(\"#" + FTopic->BrickVal_GetUId(added) + "\")"));
    EXPECT_EQ(FReloads, 0);
    // The editor is bound to the new paragraph, which carries the wizard's title.
    EXPECT_EQ(FPanel->Binding().BrickVal(), added);
    EXPECT_EQ(FSite->ReadLocString(added, "title", ""), panel ? "Panel title" : "Paragraph title");
    EXPECT_EQ(added->ReadString("design.cssparastyle"), "zv-parallax");
    TearDown();
    SetUp();
  }
}

TEST_F(ParagraphInsertion, CancelChangesNothingButTheCollectedScript) {
  Open(kPage, "p1");
  FSite->FGP_DocReadyJs() = "leftover();";
  FSite->SetModified(false);
  FPanel->sbtAddBrickClick(TZvAddOrigin::ParagraphButton);
  EXPECT_EQ(FWizards, QList<int>{0});
  EXPECT_EQ(Order(), "p1,p2,sb,p3");
  EXPECT_TRUE(FView.Scripts.isEmpty());
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_TRUE(FSite->FGP_DocReadyJs().isEmpty());
  EXPECT_EQ(FPanel->Binding().BrickVal(), Para("p1"));
}

TEST_F(ParagraphInsertion, FirstSidePanel) {
  const QStringList body = {R"(<brickval uid="p1"><title>One</title></brickval>)"};
  // A page without side bar gets one of 3 columns, the content shrinking to 9.
  Open(body, "p1");
  FPrepare = [](TZvDialogAddParagraph&) {};
  FPanel->sbtAddBrickClick(TZvAddOrigin::PanelButton);
  EXPECT_EQ(Order(), "p1,N");
  EXPECT_TRUE(AllScripts().contains(R"($( "#top-content" ).removeClass( "span12" ).addClass( "span9" );)"));
  EXPECT_TRUE(AllScripts().contains(R"(class=\"span3\")"));
  EXPECT_EQ(FReloads, 0);

  // With the side bar on the left the page loads again instead.
  TearDown();
  SetUp();
  Open(body, "p1");
  dynamic_cast<TZvTheme*>(FSite->NewTheme())->SetSidebarRight(false);
  FPrepare = [](TZvDialogAddParagraph&) {};
  FPanel->sbtAddBrickClick(TZvAddOrigin::PanelButton);
  EXPECT_EQ(Order(), "p1,N");
  EXPECT_FALSE(AllScripts().contains("top-sb"));
  EXPECT_EQ(FReloads, 1);
  EXPECT_TRUE(FSite->GetModified());
}

TEST_F(ParagraphInsertion, FourParagraphsInTabs) {
  Open(kPage, "p3");
  FPrepare = [](TZvDialogAddParagraph& d) {
    zvtest::Ctl<QRadioButton>(d, "rbtParagPos2")->setChecked(true);
    zvtest::Ctl<QRadioButton>(d, "rbtMultipleParags")->setChecked(true);
    zvtest::Ctl<QComboBox>(d, "cbxNbParag")->setCurrentIndex(zvtest::Ctl<QComboBox>(d, "cbxNbParag")->findText("4"));
    zvtest::Ctl<QCheckBox>(d, "chkParagInsideTab")->setChecked(true);
  };
  FPanel->sbtAddBrickClick(TZvAddOrigin::ParagraphButton);
  EXPECT_EQ(Order(), "p1,p2,sb,p3,N,N,N,N");
  QStringList titles;
  for (TXMLTag* bv : Paragraphs().mid(4)) {
    titles << FSite->ReadLocString(bv, "tab.title", "");
    EXPECT_TRUE(bv->ReadBool("tab.inside", false));
    EXPECT_EQ(bv->ReadInteger("design.width", 12), 3);
  }
  EXPECT_EQ(titles, (QStringList{"Tab", "Tab 2", "Tab 3", "Tab 4"}));
  EXPECT_GE(FReloads, 1);
  EXPECT_TRUE(FSite->GetModified());

  // Two paragraphs with a bookmark: the copy's tab title is the bookmark and 2.
  TearDown();
  SetUp();
  Open(kPage, "p3");
  FPrepare = [](TZvDialogAddParagraph& d) {
    zvtest::Ctl<QRadioButton>(d, "rbtMultipleParags")->setChecked(true);
    zvtest::Ctl<QComboBox>(d, "cbxNbParag")->setCurrentIndex(zvtest::Ctl<QComboBox>(d, "cbxNbParag")->findText("2"));
    zvtest::Ctl<QCheckBox>(d, "chkParagInsideTab")->setChecked(true);
    zvtest::Ctl<QToolButton>(d, "sbtParagBookmark")->setProperty("HelpKeyword", "offers");
  };
  FPanel->sbtAddBrickClick(TZvAddOrigin::ParagraphButton);
  ASSERT_EQ(Order(), "p1,p2,sb,p3,N,N");
  EXPECT_EQ(FSite->ReadLocString(Paragraphs().at(4), "tab.title", ""), "offers");
  EXPECT_EQ(FSite->ReadLocString(Paragraphs().at(5), "tab.title", ""), "offers 2");
  EXPECT_EQ(Paragraphs().at(4)->ReadInteger("design.width", 12), 6);
}

TEST_F(ParagraphInsertion, PollFromTheWizardIsMadeOnce) {
  Open(kPage, "p1");
  const qsizetype messages = HeadlessAppServices().Messages().size();
  const int next = FSite->GetISPollNextUID();  // taken here: the wizard's poll gets the one after
  const TXMLTag* polls = FSite->XMLData()->FindTag("site.iserv.polls", true);
  const int pollsBefore = polls->Count();
  FPrepare = [](TZvDialogAddParagraph& d) {
    zvtest::Ctl<QRadioButton>(d, "rbtObject")->setChecked(true);
    d.WireFrameChosen("parag-Poll.png");
    zvtest::Ctl<QLineEdit>(d, "edtObjPollTitle")->setText("Coffee or tea?");
  };
  FPanel->sbtAddBrickClick(TZvAddOrigin::ParagraphButton);
  TXMLTag* added = Added();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(FSite->XMLData()->FindTag("site.iserv.polls", true)->Count(), pollsBefore + 1);
  EXPECT_EQ(FSite->GetISPollNextUID(), next + 2);
  EXPECT_TRUE(TZvTopic::BrickVal_GetFieldUsed(added, "poll", false));
  EXPECT_EQ(added->ReadString("poll.uid"), QString::number(next + 1));
  EXPECT_EQ(HeadlessAppServices().Messages().mid(messages), QStringList());
  EXPECT_EQ(FPanel->Binding().BrickVal(), added);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(*FPanel, "cbxParaObj")->currentIndex(), ObjectListEntry(TZvParaObject::Poll));
}

TEST_F(ParagraphInsertion, RulesWithoutPage) {
  // The kind each caller adds.
  EXPECT_EQ(AddWhatOf(TZvAddOrigin::ParagraphButton), 0);
  EXPECT_EQ(AddWhatOf(TZvAddOrigin::NoSender), 0);
  EXPECT_EQ(AddWhatOf(TZvAddOrigin::RefillFirst), 0);
  EXPECT_EQ(AddWhatOf(TZvAddOrigin::PanelButton), 2);
  EXPECT_EQ(AddWhatOf(TZvAddOrigin::OtherCommand), 2);
  // Moving keeps every other brick value in its order.
  OpenPage(kPage, &FView);
  TXMLTag* p3 = Para("p3");
  MoveBrickValTo(p3, 0);
  EXPECT_EQ(Order(), "p3,p1,p2,sb");
  MoveBrickValTo(p3, 2);
  EXPECT_EQ(Order(), "p1,p2,p3,sb");
  for (int outside : {-1, 4, 99}) {
    MoveBrickValTo(p3, outside);
    EXPECT_EQ(Order(), "p1,p2,p3,sb") << outside;
  }
}

TEST_F(ParagraphInsertion, PlanForTheLastPlace) {
  OpenPage({R"(<brickval uid="p1"><title>One</title></brickval>)"}, &FView);
  const QString html = "<div id=\"p2\">it's \"new\"</div>";
  // The only paragraph asked for at the beginning: a row of its own, first; the page's
  // navigation bar goes before and comes back after, as a value.
  const QString bar = "<div id='mpnav-bottom'>page 1 of 2 \\ it's</div>";
  TZvInsertionPlan plan = PreviewInsertionPlan(*FTopic, Para("p1"), Para("p1"), 0, false, html, bar);
  ASSERT_EQ(plan.Scripts.size(), 3);
  EXPECT_EQ(plan.Scripts[0].Script, RemoveLowerNavBarScript());
  EXPECT_TRUE(plan.Scripts[1].Script.contains(R"($( "#top-content" ).prepend("<div class=\"zvpara-row)"));
  EXPECT_EQ(plan.Scripts[1].Value, html);
  EXPECT_EQ(EditorFillScript(plan.Scripts[2].Script, "", plan.Scripts[2].Value),
            "$( \"#top-content\" ).append(" + PreviewJSString(bar) + ");");
  EXPECT_FALSE(plan.Layout);

  TearDown();
  SetUp();
  OpenPage({R"(<brickval uid="p1"><title>One</title></brickval>)", R"(<brickval uid="p2"><title>Two</title></brickval>)"}, &FView);
  // On a picture portfolio, right after the last paragraph: next to it, then the rows again.
  plan = PreviewInsertionPlan(*FTopic, Para("p2"), Para("p1"), 1, true, html, {});
  ASSERT_EQ(plan.Scripts.size(), 1);
  EXPECT_TRUE(plan.Scripts[0].Script.contains(R"(.insertAfter( $("#p1") ))"));
  EXPECT_TRUE(plan.Layout);
  // Not a portfolio: a row of its own.
  plan = PreviewInsertionPlan(*FTopic, Para("p2"), Para("p1"), 1, false, html, {});
  ASSERT_EQ(plan.Scripts.size(), 1);
  EXPECT_TRUE(plan.Scripts[0].Script.contains(R"($( "#top-content" ).append("<div class=\"zvpara-row)"));
  EXPECT_FALSE(plan.Layout);
}

} // namespace test_ParagraphInsertion
