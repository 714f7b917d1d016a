// New paragraphs and side panels put into a design page in the browser by the paragraph
// editor, the wizard answered by the test: the first side panel makes the side bar, a
// paragraph after the last one gets a row of its own, one after a middle paragraph lands
// right after it, a panel after the selected panel, and a page the scripts cannot change
// loads again.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QRadioButton>

#include "fzvDialogAddParagraph.h"
#include "sDVFiles.h"
#include "uzvChromiumView.h"
#include "uzvParagraph.h"
#include "uzvParagraphInsertion.h"
#include "uzvTheme.h"
#include "zvBrowserSupport.h"
#include "../widgets/paragraph/zvChromiumPreviewView.h"
#include "../widgets/paragraph/zvParagraphPageTest.h"
#include "zvFrameControls.h"
#include "zvPanelHost.h"

namespace test_ParagraphInsertionBrowser {

using zvtest::RunScript;
using zvtest::WaitFor;

namespace {

class ParagraphInsertionInBrowser : public zvtest::ParagraphPageTest {
protected:
  void SetUp() override {
    ParagraphPageTest::SetUp();
    FView.resize(1000, 700);
    FView.show();
  }
  // The page with the paragraphs as a design page: a content column of 12 and, with
  // sideBar, the side bar holding the panels. The panel is bound to the paragraph uid.
  void Open(const QStringList& paragraphs, bool sideBar, const QString& bound, const QString& content = "top-content") {
    OpenPage(paragraphs, &FBridge);
    QString body, side;
    for (TXMLTag* bv : Paragraphs())
      (FTopic->BrickVal_GetPos(bv) == 0 ? body : side) += GenerateBrick(*FTopic, bv, false);
    const QString dir = PathOf(QStringLiteral("design/"));
    QDir().mkpath(dir);
    ASSERT_TRUE(QFile::link(zvtest::DataDir() + QStringLiteral("/templates/scripts"), dir + QStringLiteral("_scripts")));
    const QString page = QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><style>") + FSite->FGP_DocCss() +
                         QStringLiteral("</style><script src=\"_scripts/jquery/jquery.min.js\"></script></head><body>"
                                        "<div class=\"row-fluid\"><div id=\"%1\" class=\"span12\">")
                             .arg(content) +
                         body + QStringLiteral("</div>") +
                         (sideBar ? QStringLiteral("<div id=\"top-sb\" class=\"span3\">") + side + QStringLiteral("</div>") : QString()) +
                         QStringLiteral("</div></body></html>");
    ASSERT_TRUE(SaveTextFileUTF8(dir + QStringLiteral("page.html"), page, false));
    ASSERT_TRUE(zvtest::LoadPage(FView, QUrl::fromLocalFile(dir + QStringLiteral("page.html"))));
    ASSERT_TRUE(WaitFor([&] { return Js("typeof $") == "function"; }));
    // Gone when the page loads again.
    Js("window.zvMark=1;");
    if (!bound.isEmpty()) Bind(bound);
    zvtest::PanelHost(*FPanel).Wizard = [this](TZvDialogAddParagraph& d) {
      zvtest::Ctl<QRadioButton>(d, FChoice)->setChecked(true);
      d.btnOKClick();
      return d.result();
    };
  }
  // Adds through the editor and gives the new brick value's uid once the page shows it.
  QString Add(TZvAddOrigin origin, const char* choice) {
    FChoice = choice;
    QStringList before;
    for (TXMLTag* bv : Paragraphs()) before << bv->GetAttr("uid");
    FPanel->sbtAddBrickClick(origin);
    for (TXMLTag* bv : Paragraphs())
      if (!before.contains(bv->GetAttr("uid"))) return bv->GetAttr("uid");
    return {};
  }
  QString Js(const QString& script) { return RunScript(*FView.page(), script); }
  bool Shown(const QString& uid) { return WaitFor([&] { return Js("$('#" + uid + "').length") == "1"; }); }

  TZvChromiumView FView;
  zvtest::ChromiumPreviewView FBridge{FView};
  const char* FChoice = "rbtParagPos2"; // the position button
};

const QStringList kBody = {
    R"(<brickval uid="p1"><title>One</title></brickval>)",
    R"(<brickval uid="p2"><title>Two</title></brickval>)",
};

} // namespace

TEST_F(ParagraphInsertionInBrowser, FirstSidePanelMakesTheSideBar) {
  Open(kBody, false, "p1");
  const QString uid = Add(TZvAddOrigin::PanelButton, "rbtParagPos2");
  ASSERT_FALSE(uid.isEmpty());
  ASSERT_TRUE(Shown(uid));
  EXPECT_EQ(Js("$('#" + uid + "').parent().attr('id')"), "top-sb");
  EXPECT_EQ(Js("$('#top-sb').attr('class')"), "span3");
  EXPECT_EQ(Js("$('#top-content').hasClass('span9') && !$('#top-content').hasClass('span12')"), "true");
  EXPECT_EQ(Js("$('#top-content').next().attr('id')"), "top-sb");
  EXPECT_EQ(Js("window.zvMark"), "1");
}

TEST_F(ParagraphInsertionInBrowser, AfterTheLastParagraphInARowOfItsOwn) {
  Open(kBody, false, "p2");
  const QString uid = Add(TZvAddOrigin::ParagraphButton, "rbtParagPos1");
  ASSERT_TRUE(Shown(uid));
  const QString row = "$('#" + uid + "').parent()";
  EXPECT_EQ(Js(row + ".hasClass('zvpara-row') && " + row + ".hasClass('row-fluid')"), "true");
  EXPECT_EQ(Js(row + ".children().length"), "1");
  EXPECT_EQ(Js(row + ".is($('#top-content').children().last())"), "true");
  // The page's text came through as it was rendered: the title shows.
  EXPECT_EQ(Js("$('#" + uid + "').text().indexOf('Paragraph title') >= 0"), "true");
  EXPECT_EQ(Js("window.zvMark"), "1");
}

TEST_F(ParagraphInsertionInBrowser, AfterAMiddleParagraphAndBeforeTheFirst) {
  Open(kBody, false, "p1");
  const QString after = Add(TZvAddOrigin::ParagraphButton, "rbtParagPos1");
  ASSERT_TRUE(Shown(after));
  const auto order = [&] { return Js("$('#top-content .zv-para').map(function(){return this.id;}).get().join(',')"); };
  ASSERT_TRUE(WaitFor([&] { return order() == "p1," + after + ",p2"; })) << order().toStdString();
  // The rows are set again: no paragraph outside a row.
  EXPECT_TRUE(WaitFor([&] { return Js("$('#top-content > .zv-para').length") == "0"; }));
  EXPECT_EQ(Js("$('#p1').closest('.zvpara-row').length"), "1");

  Bind("p2");
  const QString first = Add(TZvAddOrigin::ParagraphButton, "rbtParagPos0");
  ASSERT_TRUE(Shown(first));
  EXPECT_TRUE(WaitFor([&] { return order() == first + ",p1," + after + ",p2"; })) << order().toStdString();
  EXPECT_EQ(Js("window.zvMark"), "1");
}

TEST_F(ParagraphInsertionInBrowser, PanelAfterTheSelectedPanel) {
  Open({R"(<brickval uid="p1"><title>One</title></brickval>)",
        R"(<brickval uid="s1"><title>First panel</title><design><position>panel</position></design></brickval>)",
        R"(<brickval uid="s2"><title>Second panel</title><design><position>panel</position></design></brickval>)"},
       true, "s1");
  const QString uid = Add(TZvAddOrigin::PanelButton, "rbtParagPos1");
  ASSERT_TRUE(Shown(uid));
  EXPECT_EQ(Js("$('#top-sb').children().map(function(){return this.id;}).get().join(',')"), "s1," + uid + ",s2");
}

TEST_F(ParagraphInsertionInBrowser, PageWithoutContentColumnLoadsAgain) {
  Open(kBody, false, "p2", "other-content");
  const QString uid = Add(TZvAddOrigin::ParagraphButton, "rbtParagPos2");
  ASSERT_FALSE(uid.isEmpty());
  // The file on disk is shown afresh: the mark set after loading is gone.
  EXPECT_TRUE(WaitFor([&] { return Js("typeof window.zvMark") == "undefined"; }));
  ASSERT_TRUE(WaitFor([&] { return Js("typeof $") == "function"; }));
  EXPECT_EQ(Js("$('#" + uid + "').length"), "0");
}

} // namespace test_ParagraphInsertionBrowser
