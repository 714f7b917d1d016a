// The paragraph panel's design options with the preview recorded: the display list per
// language and its reveal effects, the width class of a replaced paragraph, the tab button,
// the background style on a narrow paragraph, the object layouts and their scripts, the PDF
// and properties commands, and the rule that shows the background controls.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include "fzvBrickCommands.h"
#include "sDVColorBox.h"
#include "fzvDialogParagPDFOptions.h"
#include "sDVHTMLUtils.h"
#include "uzvEditorDialogs.h"
#include "uzvParagraphDesign.h"
#include "zvThemeTestSupport.h"
#include "../zvParagraphPageTest.h"
#include "fzvBrickDesignPage.h"
#include "zvFrameControls.h"
#include "zvPanelHost.h"

namespace test_ParagraphDesign {

namespace {

// A change can reach the preview in two ways, and this fixture keeps them apart: scripts sent to
// the page land in FView, and requests to load the page again are counted in FReloads. The tests
// state which way an option takes, whether the site is marked modified and what the paragraph's
// XML holds afterwards.
class ParagraphDesign : public zvtest::ParagraphPageTest {
protected:
  void SetUp() override {
    ParagraphPageTest::SetUp();
    // EditorDialogs() gives access to shared callbacks that outlast a single test, so they are
    // emptied before use as well as after it.
    EditorDialogs() = {};
  }
  void TearDown() override {
    // A test may have stored callbacks that capture its own local variables by reference. Those
    // variables are gone once the test body returns, so the callbacks are dropped before the base
    // class takes its part down.
    EditorDialogs() = {};
    ParagraphPageTest::TearDown();
  }
  // The page with the paragraphs given; the panel bound to the one of that uid, the site
  // unmodified and the preview's record empty.
  TZvFrameBrick& Open(const QStringList& paragraphs, const QString& uid) {
    OpenPage(paragraphs, &FView);
    // FPanel is dereferenced here, so OpenPage has to come first. Rebind follows and zeroes the
    // counter, so a reload asked for during the setup is not counted.
    QObject::connect(FPanel.get(), &TZvFrameBrick::ReloadPreviewRequested, [this] { ++FReloads; });
    return Rebind(uid);
  }
  // Binds another paragraph in the same panel, or the same one again to see what its stored values
  // show. The resets come after Bind so that the expectations see only what the test does from
  // then on.
  TZvFrameBrick& Rebind(const QString& uid) {
    Bind(uid);
    FSite->SetModified(false);
    FView.Scripts.clear();
    FReloads = 0;
    return *FPanel;
  }
  // Qt's setCurrentIndex does not emit activated, the signal of a pick by the user, so the tests
  // call the panel's change method themselves after this.
  static void Choose(QComboBox* box, int entry) { box->setCurrentIndex(entry); }
  // Looks for a piece of text in the scripts recorded since the last clearing; neither their order
  // nor their number matters. A test that repeats an action has to clear FView.Scripts or call
  // Rebind first, or an earlier script would satisfy the check.
  bool AnyScript(const QString& part) const {
    for (const QString& s : FView.Scripts)
      if (s.contains(part)) return true;
    return false;
  }

  zvtest::RecordingView FView;
  int FReloads = 0;
};

} // namespace

// The value goes to generatedmode when the language extension is empty and to the element with the
// extension otherwise; the main value is then left alone. Visible is normally stored by removing
// the element. Where removing the -fr element would leave only a hidden main value, visible is
// written out instead: hidden with notgenerated in -fr becomes hidden with visible.
TEST_F(ParagraphDesign, DisplayPerLanguage) {
  const struct Case {
    const char* name;
    bool multilingual;
    const char* langExt;
    const char* stored;  // the generatedmode elements of the paragraph
    int entry;
    const char* main;    // the main value after the change ("-" for none)
    const char* lang;    // the "-fr" value after the change ("-" for none)
    const char* script;
  } cases[] = {
      {"hidden", false, "", "", 1, "hidden", "-", "addClass(\"lve-not-generated\")"},
      {"not published", false, "", "", 2, "notgenerated", "-", "addClass(\"lve-not-generated\")"},
      {"visible, one language", false, "", "<generatedmode>hidden</generatedmode>", 0, "-", "-",
       "removeClass(\"lve-not-generated\")"},
      {"visible over a visible main value", true, "-fr",
       "<generatedmode>visible</generatedmode><generatedmode-fr>hidden</generatedmode-fr>", 0, "visible", "-",
       "removeClass(\"lve-not-generated\")"},
      {"visible over a hidden main value", true, "-fr",
       "<generatedmode>hidden</generatedmode><generatedmode-fr>notgenerated</generatedmode-fr>", 0, "hidden", "visible",
       "removeClass(\"lve-not-generated\")"},
      {"hidden in another language", true, "-fr", "<generatedmode>visible</generatedmode>", 1, "visible", "hidden",
       "addClass(\"lve-not-generated\")"},
  };
  // One paragraph per case on one site.
  QStringList paragraphs;
  for (int i = 0; i < int(std::size(cases)); ++i)
    paragraphs << QStringLiteral("<brickval uid=\"c%1\"><title>T</title>%2</brickval>").arg(i).arg(cases[i].stored);
  // This first binding only sets up the page; each case binds its own paragraph below.
  Open(paragraphs, "c0");
  for (int i = 0; i < int(std::size(cases)); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // The language is set before Rebind so that the paragraph is bound with it in force. Rebind
    // then clears the modified mark, which makes the check at the end of the round speak for the
    // change alone.
    FSite->SetSiteIsMultilingual(c.multilingual);
    FSite->FML_LangISO639Ext = QString::fromLatin1(c.langExt);
    TZvFrameBrick& panel = Rebind(QStringLiteral("c%1").arg(i));
    Choose(zvtest::Ctl<QComboBox>(panel, "cbxParaDisplay"), c.entry);
    panel.DesignPage().cbxParaDisplayChange();
    TXMLTag* bv = Para(QStringLiteral("c%1").arg(i));
    // Tells a missing element from an empty one: a missing one reads as a dash, which is how the
    // table writes that nothing is stored.
    const auto value = [bv](const char* key) {
      const TXMLTag* t = bv->FindTag(QString::fromLatin1(key));
      return t ? t->AsString() : QStringLiteral("-");
    };
    EXPECT_EQ(value("generatedmode"), c.main);
    EXPECT_EQ(value("generatedmode-fr"), c.lang);
    EXPECT_TRUE(AnyScript(QString::fromLatin1(c.script))) << FView.Scripts.join('\n').toStdString();
    EXPECT_TRUE(FSite->GetModified());
  }
}

TEST_F(ParagraphDesign, EffectStoredByNameAndShownAgain) {
  TZvFrameBrick& panel = Open({R"(<brickval uid="p1"><title>T</title></brickval>)"}, "p1");
  const int zoomIn = zvtest::Ctl<QComboBox>(panel, "cbxParaDisplay")->findText("zoom-in");
  // The position is pinned here, but what gets stored below is the entry's name.
  ASSERT_EQ(zoomIn, 7);
  Choose(zvtest::Ctl<QComboBox>(panel, "cbxParaDisplay"), zoomIn);
  panel.DesignPage().cbxParaDisplayChange();
  EXPECT_EQ(Para("p1")->ReadString("generatedmode"), "zoom-in");
  EXPECT_TRUE(FSite->GetModified());
  // The paragraph is replaced in the page, not reloaded.
  EXPECT_TRUE(AnyScript(".replaceWith(")) << FView.Scripts.join('\n').toStdString();
  EXPECT_EQ(FReloads, 0);
  // Loading the paragraph again selects the effect.
  Rebind("p1");
  EXPECT_EQ(zvtest::Ctl<QComboBox>(panel, "cbxParaDisplay")->currentText(), "zoom-in");
  // The properties command's toggle turns the effect back to "Visible", then to "Not published".
  panel.DesignPage().sbtParagPropsClick(-1000);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(panel, "cbxParaDisplay")->currentIndex(), 0);
  // Visible is stored as no element at all, so the second toggle starts from an absent value and
  // writes notgenerated.
  EXPECT_EQ(Para("p1")->FindTag("generatedmode"), nullptr);
  panel.DesignPage().sbtParagPropsClick(-1000);
  EXPECT_EQ(Para("p1")->ReadString("generatedmode"), "notgenerated");
}

// EnsureWidthClass puts span and the column count at the front of the first class attribute: with
// 8 columns, zv-para x becomes span8 zv-para x, while the class of the inner p stays as it is. The
// text comes back unchanged when the class is already there, when the width is 12 and when the
// element has no class attribute to extend.
TEST_F(ParagraphDesign, WidthClassOfAReplacedParagraph) {
  const struct Case {
    const char* html;
    int width;
    const char* expected;
  } cases[] = {
      {R"(<div class="zv-para x" id="a"><p class="ptext"></p></div>)", 8,
       R"(<div class="span8 zv-para x" id="a"><p class="ptext"></p></div>)"},
      // Already there, or the whole width: as generated.
      {R"(<div class="zv-para span8" id="a"></div>)", 8, R"(<div class="zv-para span8" id="a"></div>)"},
      {R"(<div class="zv-para" id="a"></div>)", 12, R"(<div class="zv-para" id="a"></div>)"},
      {R"(<div id="a">no class</div>)", 6, R"(<div id="a">no class</div>)"},
  };
  for (const Case& c : cases) EXPECT_EQ(EnsureWidthClass(c.html, c.width), QString::fromUtf8(c.expected)) << c.html;

  // On the panel: an effect on a paragraph of 8 columns sends it with its class.
  TZvFrameBrick& panel = Open({R"(<brickval uid="p8"><title>T</title><design><width>8</width></design></brickval>)",
                               R"(<brickval uid="p12"><title>T</title><design><width>12</width></design></brickval>)"},
                              "p8");
  Choose(zvtest::Ctl<QComboBox>(panel, "cbxParaDisplay"), 3);
  panel.DesignPage().cbxParaDisplayChange();
  // The space after span8 is the one put between the added class and those already there.
  EXPECT_TRUE(AnyScript("span8 ")) << FView.Scripts.join('\n').toStdString();
  // Rebind empties the recorded scripts, so the check for span12 looks only at what the second
  // paragraph sends.
  Rebind("p12");
  Choose(zvtest::Ctl<QComboBox>(panel, "cbxParaDisplay"), 3);
  panel.DesignPage().cbxParaDisplayChange();
  EXPECT_FALSE(AnyScript("span12 "));
}

TEST_F(ParagraphDesign, TabTakesTheWholeWidth) {
  TZvFrameBrick& panel =
      Open({R"(<brickval uid="p1"><title>T</title><design><width>6</width><offset>2</offset></design></brickval>)"}, "p1");
  // Read before the click, so that the disabled slider further down is known to come from the tab.
  EXPECT_TRUE(zvtest::Ctl<QSlider>(panel, "tbWidth")->isEnabled());
  panel.DesignPage().sbtParagTabClick();
  TXMLTag* bv = Para("p1");
  EXPECT_TRUE(FTopic->BrickVal_IsInsideTab(bv));
  // Joining a tab overwrites width 6 with 12 and offset 2 with 0. The defaults passed here, 0 and
  // -1, differ from the expected values, so a missing element would fail the check.
  EXPECT_EQ(bv->ReadInteger("design.width", 0), 12);
  EXPECT_EQ(bv->ReadInteger("design.offset", -1), 0);
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(FReloads, 1);
  EXPECT_FALSE(zvtest::Ctl<QSlider>(panel, "tbWidth")->isEnabled());
  EXPECT_EQ(zvtest::Ctl<QToolButton>(panel, "sbtParagTab")->toolTip(), "Remove this paragraph from the tab");
  // Out of the tab: marked modified again, width and offset as they are.
  FSite->SetModified(false);
  // The same button toggles, and the earlier width of 6 is not brought back. The modified mark was
  // cleared just before, while FReloads runs on, hence the expected count of 2.
  panel.DesignPage().sbtParagTabClick();
  EXPECT_FALSE(FTopic->BrickVal_IsInsideTab(bv));
  EXPECT_EQ(bv->ReadInteger("design.width", 0), 12);
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(FReloads, 2);
  EXPECT_TRUE(zvtest::Ctl<QSlider>(panel, "tbWidth")->isEnabled());
  EXPECT_EQ(zvtest::Ctl<QToolButton>(panel, "sbtParagTab")->toolTip(), "Add this paragraph to a tab");
}

// Two paragraphs are needed because the way to the preview depends on the width: n has 6 columns,
// while w stores none and counts as the whole width. w also starts with a title alignment and full
// height, which survive the parallax style and must go with the alert style.
TEST_F(ParagraphDesign, StyleChoices) {
  TZvFrameBrick& panel = Open({R"(<brickval uid="n"><title>T</title><design><width>6</width></design></brickval>)",
                               R"(<brickval uid="w"><title>T</title><titlealign>center</titlealign>)"
                               R"(<design><fullheight>1</fullheight></design></brickval>)"},
                              "n");
  // The entries carry their data in the form caption=class; only the class after the equals sign
  // ends up in the paragraph.
  const int parallax =
      zvtest::Ctl<QComboBox>(panel, "cbxParaStyle")->findData("Background / Parallax effect=zv-parallax");
  ASSERT_EQ(parallax, 1);
  // Narrower than 12 columns: the page is loaded again instead of replacing the paragraph.
  Choose(zvtest::Ctl<QComboBox>(panel, "cbxParaStyle"), parallax);
  panel.DesignPage().cbxParaStyleChange();
  EXPECT_EQ(FTopic->BrickVal_GetCSSParaStyle(Para("n")), "zv-parallax");
  EXPECT_EQ(FReloads, 1);
  EXPECT_FALSE(AnyScript(".replaceWith("));
  EXPECT_TRUE(FSite->GetModified());
  // The whole width: replaced in place, the background options shown.
  Rebind("w");
  Choose(zvtest::Ctl<QComboBox>(panel, "cbxParaStyle"), parallax);
  panel.DesignPage().cbxParaStyleChange();
  EXPECT_EQ(FReloads, 0);
  EXPECT_TRUE(AnyScript(".replaceWith("));
  // isHidden reads the widget's own flag, whereas isVisible would also need each parent to be
  // shown.
  EXPECT_FALSE(zvtest::Ctl<QWidget>(panel, "pnlParallax")->isHidden());
  // The box is filled from the fullheight value of 1 that the paragraph came with.
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(panel, "chkParagFullHeight")->isChecked());
  // Another style drops the background's title alignment, full height and top text.
  Choose(zvtest::Ctl<QComboBox>(panel, "cbxParaStyle"),
         zvtest::Ctl<QComboBox>(panel, "cbxParaStyle")->findData("Alert=alert"));
  panel.DesignPage().cbxParaStyleChange();
  // The elements themselves are removed rather than set to empty or 0.
  EXPECT_EQ(Para("w")->FindTag("titlealign"), nullptr);
  EXPECT_EQ(Para("w")->FindTag("design.fullheight"), nullptr);
  EXPECT_TRUE(zvtest::Ctl<QWidget>(panel, "pnlParallax")->isHidden());
  EXPECT_FALSE(zvtest::Ctl<QWidget>(panel, "pnlAlert")->isHidden());
  // The alert colour is written and the paragraph replaced.
  FView.Scripts.clear();
  // The scripts were cleared just above because the style change had already recorded a
  // replacement, which would satisfy the check below.
  Choose(zvtest::Ctl<QComboBox>(panel, "cbxParagAlertColor"), 3);
  panel.DesignPage().cbxParagAlertColorChange();
  EXPECT_EQ(Para("w")->ReadString("design.alert.style"), "alert-danger");
  EXPECT_TRUE(AnyScript(".replaceWith("));
  // The background opacity: entry 7 stores 7 and shows as "7" again.
  Choose(zvtest::Ctl<QComboBox>(panel, "cbxParaStyle"), parallax);
  panel.DesignPage().cbxParaStyleChange();
  // Index 6 is the seventh entry, so the stored number is the index plus one. Binding again must
  // turn 7 back into the same entry.
  Choose(zvtest::Ctl<QComboBox>(panel, "cbxParagImgOpacity"), 6);
  panel.DesignPage().cbxParagImgOpacityChange();
  EXPECT_EQ(Para("w")->ReadInteger("design.bkg.opacity", 0), 7);
  Rebind("w");
  EXPECT_EQ(zvtest::Ctl<QComboBox>(panel, "cbxParagImgOpacity")->currentText(), "7");
}

// UpdateParallaxEnablers works from what the controls hold at that moment, so the test sets them
// directly and calls it. Kind 1 offers the image position button and the opacity; kinds 0 and 2
// hide the first and disable the second together with its label.
TEST_F(ParagraphDesign, BackgroundControls) {
  TZvFrameBrick& panel = Open({R"(<brickval uid="p1"><title>T</title><design><cssparastyle>zv-parallax</cssparastyle>)"
                               R"(<bkg><muid>M1</muid></bkg></design></brickval>)"},
                              "p1");
  const struct Case {
    int kind;
    bool position;
    bool opacity;
  } cases[] = {{0, false, false}, {1, true, true}, {2, false, false}};
  for (const Case& c : cases) {
    Choose(zvtest::Ctl<QComboBox>(panel, "cbxBkgParag"), c.kind);
    panel.DesignPage().UpdateParallaxEnablers();
    EXPECT_EQ(!zvtest::Ctl<QToolButton>(panel, "btnParagBkgImgPos")->isHidden(), c.position) << c.kind;
    EXPECT_EQ(zvtest::Ctl<QComboBox>(panel, "cbxParagImgOpacity")->isEnabled(), c.opacity) << c.kind;
    EXPECT_EQ(zvtest::Ctl<QLabel>(panel, "lblParagImgOpacity")->isEnabled(), c.opacity) << c.kind;
  }
  // A colour without a second one: no parallax or blur effect.
  Choose(zvtest::Ctl<QComboBox>(panel, "cbxBkgParag"), 0);
  zvtest::Ctl<TDVColorBox>(panel, "clrParagBkg1")->SetSelected(HexToColor("#336699"));
  // This value in the second box is what the case counts as no second colour.
  zvtest::Ctl<TDVColorBox>(panel, "clrParagBkg2")->SetSelected(HexToColor("#000001"));
  panel.DesignPage().UpdateParallaxEnablers();
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(panel, "chkParagSlideEffect")->isEnabled());
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(panel, "chkParagDarkText")->isEnabled());
  // The second colour box stays in view although it counts as unset, so a colour can still be
  // picked there.
  EXPECT_FALSE(zvtest::Ctl<TDVColorBox>(panel, "clrParagBkg2")->isHidden());
  EXPECT_TRUE(zvtest::Ctl<QToolButton>(panel, "btnEditCSSStyle")->isHidden());
}

TEST_F(ParagraphDesign, ObjectLayouts) {
  TZvFrameBrick& panel = Open({R"(<brickval uid="p1"><title>T</title><text>x</text><form used="yes"/></brickval>)"}, "p1");
  // The form page's centring box, enabled by the layout.
  QCheckBox* centre = panel.findChild<QCheckBox*>("chkParaFormCenter");
  // If the form page has no such box, the test adds its own under the same object name. The page
  // owns it through Qt's parent link, so it is not deleted here.
  if (!centre) {
    centre = new QCheckBox(panel.Page(TZvParaObject::Form));
    centre->setObjectName("chkParaFormCenter");
  }
  for (int layout = 0; layout <= 5; ++layout) {
    SCOPED_TRACE(layout);
    // Clearing in each round lets the test count the scripts of one layout: exactly two, the first
    // moving the object with an insert call, the second carrying the layout number and the
    // paragraph's id.
    FView.Scripts.clear();
    FSite->SetModified(false);
    Choose(zvtest::Ctl<QComboBox>(panel, "cbxBrickLayout"), layout);
    panel.DesignPage().cbxBrickLayoutChange();
    // The default of -1 tells a stored layout 0 from a missing value.
    EXPECT_EQ(Para("p1")->ReadInteger("design.layout", -1), layout);
    EXPECT_TRUE(FSite->GetModified());
    // An ASSERT, since the next lines index both scripts.
    ASSERT_EQ(FView.Scripts.size(), 2);
    EXPECT_TRUE(FView.Scripts[0].contains(".pobj\").insert")) << FView.Scripts[0].toStdString();
    EXPECT_TRUE(FView.Scripts[1].startsWith(QStringLiteral("var nLayout = %1;var p = $(\"#p1\");").arg(layout)))
        << FView.Scripts[1].toStdString();
    EXPECT_EQ(zvtest::Ctl<QSpinBox>(panel, "spinBrickLayout")->value(), layout);
    EXPECT_EQ(centre->isEnabled(), layout == 0 || layout == 5);
  }
  // The spin steps the list and stops at its ends.
  panel.DesignPage().spinBrickLayoutClick(1);
  // The loop ended on layout 5, the last entry, so a step up leaves 5 and the step down after it
  // gives 4.
  EXPECT_EQ(Para("p1")->ReadInteger("design.layout", -1), 5);
  panel.DesignPage().spinBrickLayoutClick(-1);
  EXPECT_EQ(Para("p1")->ReadInteger("design.layout", -1), 4);
  EXPECT_EQ(zvtest::Ctl<QSpinBox>(panel, "spinBrickLayout")->value(), 4);
  // The form page shown keeps the form's own alignment in layouts 0 and 5.
  EXPECT_TRUE(BrickLayoutMoveScript(0, false).endsWith(".css(\"text-align\", \"center\")"));
  EXPECT_FALSE(BrickLayoutMoveScript(5, true).contains("text-align"));
  // A layout past the last entry yields an empty script rather than falling back to another
  // layout.
  EXPECT_TRUE(BrickLayoutMoveScript(6, false).isEmpty());
  // An id that would end the literal stays inside it.
  EXPECT_TRUE(BrickLayoutOrderScript(1, "a\");alert(1);(x").contains(R"($("#a\");alert(1);(x"))"));
}

// Unlike the form in the test before, a paragraph with a link list is not rearranged by the two
// layout scripts; the change asks for one reload and sends no script.
TEST_F(ParagraphDesign, LinkListLayoutReloads) {
  TZvFrameBrick& panel = Open({R"(<brickval uid="p1"><title>T</title><multilinks used="yes"/></brickval>)"}, "p1");
  Choose(zvtest::Ctl<QComboBox>(panel, "cbxBrickLayout"), 2);
  panel.DesignPage().cbxBrickLayoutChange();
  EXPECT_EQ(FReloads, 1);
  EXPECT_TRUE(FView.Scripts.isEmpty());
}

TEST_F(ParagraphDesign, PdfVisibility) {
  TZvFrameBrick& panel = Open({R"(<brickval uid="p1"><title>T</title></brickval>)"}, "p1");
  // Both are captured by reference: one answering function serves the cancelled and the accepted
  // run, and the state the dialog opened with can be checked after it has closed.
  bool accept = false, shownVisible = false;
  // Answers the dialogs the panel opens. One of another type is rejected before shownVisible is
  // set, which fails the first check below.
  zvtest::PanelHost(panel).Dialog = [&](QDialog& d) {
    auto* pdf = dynamic_cast<TzvDialogParagPDFOptions*>(&d);
    if (!pdf) return int(QDialog::Rejected);
    shownVisible = zvtest::Ctl<QRadioButton>(*pdf, "rbtVisible")->isChecked();
    // The choice is made in the cancelled run too, so that run shows a choice being thrown away
    // and not merely an untouched dialog.
    zvtest::Ctl<QRadioButton>(*pdf, "rbtNotVisible")->setChecked(true);
    return int(accept ? QDialog::Accepted : QDialog::Rejected);
  };
  // Cancelled: nothing changes.
  panel.ParagraphCommands().sbtParagPrintClick(zvtest::Ctl<QToolButton>(panel, "sbtParagPrint"));
  EXPECT_TRUE(shownVisible);
  EXPECT_TRUE(FTopic->BrickVal_IsVisibleInPDF(Para("p1")));
  EXPECT_FALSE(FSite->GetModified());
  accept = true;
  // The command works without the button it was clicked on, so null is passed here.
  panel.ParagraphCommands().sbtParagPrintClick(nullptr);
  EXPECT_FALSE(FTopic->BrickVal_IsVisibleInPDF(Para("p1")));
  EXPECT_TRUE(FSite->GetModified());
}

TEST_F(ParagraphDesign, OtherSubsystemsDialogs) {
  TZvFrameBrick& panel = Open({R"(<brickval uid="p1"><title>T</title></brickval>)"}, "p1");
  QStringList requests;
  bool accept = false;
  // One recorder serves both callbacks, so the list keeps the order of requests across them. A
  // request is noted before it is answered, which is why watermark:1 appears twice although the
  // first was refused.
  const auto record = [&](QWidget*, TZvTopic*, const QString& request) {
    requests << request;
    return accept;
  };
  EditorDialogs().Theme = record;
  EditorDialogs().Settings = record;
  panel.DesignPage().sbtParagWatermarkClick();
  EXPECT_EQ(FReloads, 0);
  accept = true;
  panel.DesignPage().sbtParagWatermarkClick();
  EXPECT_EQ(FReloads, 1);
  // The watermark is the theme's: the preview shows it, the paragraph's topic stays unmarked.
  EXPECT_FALSE(FSite->GetModified());
  panel.DesignPage().btnCustomHeadClick();
  EXPECT_EQ(requests, (QStringList{"watermark:1", "watermark:1", "metaprops:item=it1,hide=author"}));
  // The item's search-engine title is written as typed.
  FSite->SetModified(false);
  // Setting the text is enough: the field's text change does the writing, and the test calls no
  // handler.
  zvtest::Ctl<QLineEdit>(panel, "edtMETATitle")->setText("Item page");
  EXPECT_EQ(FTopic->Item_GetMeta(FTopic->Item_GetAllItems().first(), "title", QString()), "Item page");
  EXPECT_TRUE(FSite->GetModified());
}

// The cases run in order on one paragraph, so a rejected entry must show the value the last
// accepted one left: 320 PX is stored as 320px, and the four entries after it leave that in place.
// Accepted text loses its spaces, a bare number gets px (200 becomes 200px) and the unit is
// written in lower case. An empty entry removes the element and counts as a change.
TEST_F(ParagraphDesign, MinimumHeight) {
  TZvFrameBrick& panel =
      Open({R"(<brickval uid="p1"><title>T</title><design><minheight>75px</minheight></design></brickval>)"}, "p1");
  const struct Case {
    const char* typed;
    const char* stored;  // "-" for none
    bool modified;
  } cases[] = {
      {"150px", "150px", true}, {" 50 % ", "50%", true}, {"200", "200px", true}, {"320 PX", "320px", true},
      // Not a positive whole number: nothing written.
      {"abc", "320px", false},  {"-5px", "320px", false}, {"0", "320px", false}, {"12.5%", "320px", false},
      {"", "-", true},
  };
  for (const Case& c : cases) {
    FSite->SetModified(false);
    zvtest::Ctl<QComboBox>(panel, "cbxParagMinHeight")->setEditText(QString::fromUtf8(c.typed));
    const TXMLTag* t = Para("p1")->FindTag("design.minheight");
    EXPECT_EQ(t ? t->AsString() : QStringLiteral("-"), c.stored) << c.typed;
    EXPECT_EQ(FSite->GetModified(), c.modified) << c.typed;
  }
}

} // namespace test_ParagraphDesign
