// Changes made in the paragraph editor shown in the topics frame's preview of a real design
// page: a change confined to a paragraph is put in place in the loaded page (the page is not
// loaded again), and the document is then the one a reload of the same page shows, compared
// element by element; a change that reaches beyond the paragraph reloads the page.
#include <QtWidgets/QComboBox>

#include "fzvBrickDesignPage.h"
#include "fzvFrameBrick.h"
#include "uzvDesignPageDiff.h"
#include "uzvPreviewParagraphUpdate.h"
#include "zvDesignPreviewFixture.h"
#include "zvFrameControls.h"

namespace test_PanelChangeInPlaceBrowser {

using zvtest::WaitFor;

namespace {

// The page's content row (content column and side bar) as markup; the selection mark of a
// paragraph is left out, as a reload drops it.
const QString kContentMarkup = QStringLiteral(
    "(function(){var r=document.getElementById('top-content');r=r?r.parentNode:document.body;"
    "var "
    "c=r.cloneNode(true);c.querySelectorAll('.lve-selected').forEach(function(e){e.classList.remove('lve-selected');});"
    "return c.outerHTML;})()");

class PanelChangeInPlace : public zvtest::DesignPreviewTest {
 protected:
  void SetUp() override {
    DesignPreviewTest::SetUp();
    FFrame->Seams().OnReloadPreview = [this] {
      ++FReloads;
    };
    FUpdate = View().findChild<TZvPreviewParagraphUpdate*>();
    ASSERT_TRUE(FUpdate);
    QObject::connect(FUpdate, &TZvPreviewParagraphUpdate::ParagraphsShown,
                     [this](const QStringList& uids) { FShown << uids; });
    QObject::connect(FUpdate, &TZvPreviewParagraphUpdate::ReloadStarted, [this](const QString& why) { FWhy << why; });
    QObject::connect(&View(), &QWebEngineView::loadFinished, [this](bool ok) { FLoaded += ok ? 1 : 0; });
  }
  TXMLTag* HomeParagraph(int n) {
    TZvTopic* home = TopicAt(0);
    const TXMLTags bricks = home->Item_GetBrickVals(home->Item_GetAllItems().first(), 0);
    return n < bricks.size() ? bricks.at(n) : nullptr;
  }
  // Waits for the end of a reload and for the page's scripts.
  bool Reloaded(int loadsBefore) {
    return WaitFor([&] { return FLoaded > loadsBefore; }) &&
           WaitFor([&] { return Js("document.readyState") == "complete" && Js("typeof jQuery") == "function"; });
  }
  QString ContentMarkup() { return Js(kContentMarkup); }

  TZvPreviewParagraphUpdate* FUpdate = nullptr;
  int FReloads = 0;
  int FLoaded = 0;
  QStringList FShown;
  QStringList FWhy;
};

// Where two texts part, with some text of each around it.
std::string PanelFirstDifference(const QString& a, const QString& b) {
  qsizetype i = 0;
  while (i < a.size() && i < b.size() && a.at(i) == b.at(i)) ++i;
  return QStringLiteral("at %1:\n  %2\n  %3")
      .arg(i)
      .arg(a.mid(qMax<qsizetype>(0, i - 150), 400), b.mid(qMax<qsizetype>(0, i - 150), 400))
      .toStdString();
}

} // namespace

TEST_F(PanelChangeInPlace, ParagraphChangesArePutInPlaceAndShowWhatAReloadShows) {
  TZvTopic* home = TopicAt(0);
  TXMLTag* bv = HomeParagraph(0);
  ASSERT_TRUE(bv);
  TZvFrameBrick& panel = *FFrame->FrameBrick();
  const QString uid = home->BrickVal_GetUId(bv);

  struct Case {
    const char* name;
    std::function<void()> change;
    bool inPlace; // put in place by the preview update (else the panel's own script runs)
    // The panel's own replacement of a design option leaves a full-width paragraph without
    // the grid's "span12" class that the page gives it (its rule: "as generated").
    bool widthClassAsGenerated = false;
  };
  const Case cases[] = {
      {"a text that grows",
       [&] {
         FSite->WriteLocString(bv, "text",
                               QStringLiteral("<p>A text that grows: %1</p>").arg(QString("more words ").repeated(60)));
         home->SetModified(true);
         Q_EMIT panel.ReloadPreviewRequested();
       },
       true},
      {"a list of links chosen as the object", [&] { panel.SetParagObject(TZvParaObject::MultiLinks, nullptr); },
       false},
      {"the layout of the list of links",
       [&] {
         zvtest::Ctl<QComboBox>(panel, "cbxBrickLayout")
             ->setCurrentIndex(zvtest::Ctl<QComboBox>(panel, "cbxBrickLayout")->findText("5"));
         panel.DesignPage().cbxBrickLayoutChange();
       },
       true},
      {"a link of the list renamed",
       [&] {
         bv->WriteString("multilinks.links.link.name", "Our bread of the week");
         home->SetModified(true);
         panel.RefreshParagObject();
       },
       false},
      {"the paragraph's style: an alert box",
       [&] {
         for (int i = 0; i < zvtest::Ctl<QComboBox>(panel, "cbxParaStyle")->count(); ++i)
           if (zvtest::Ctl<QComboBox>(panel, "cbxParaStyle")->itemData(i).toString().endsWith("=alert"))
             zvtest::Ctl<QComboBox>(panel, "cbxParaStyle")->setCurrentIndex(i);
         panel.DesignPage().cbxParaStyleChange();
       },
       false, true},
      {"the alert box's colour",
       [&] {
         zvtest::Ctl<QComboBox>(panel, "cbxParagAlertColor")
             ->setCurrentIndex(zvtest::Ctl<QComboBox>(panel, "cbxParagAlertColor")->findText("alert-success"));
         panel.DesignPage().cbxParagAlertColorChange();
       },
       false, true},
      {"the paragraph's title",
       [&] {
         FSite->WriteLocString(bv, "title", "Fresh from the oven");
         home->SetModified(true);
         Q_EMIT panel.ReloadPreviewRequested();
       },
       true},
  };

  ASSERT_TRUE(Load(home));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FFrame->SelectBrick(bv);
    ASSERT_EQ(panel.Binding().BrickVal(), bv);
    Js("window.zvMark=1;");
    FShown.clear();
    FWhy.clear();
    FReloads = 0;
    c.change();
    if (c.inPlace) {
      ASSERT_TRUE(WaitFor([&] { return !FShown.isEmpty() || FReloads > 0; }));
      EXPECT_EQ(FReloads, 0) << FWhy.join(", ").toStdString();
      EXPECT_EQ(FShown, QStringList{uid});
    }
    // Scripts run in the order given: this answer comes after the change's own.
    EXPECT_EQ(Js("String(window.zvMark)"), "1") << "the page was loaded again";
    EXPECT_EQ(FReloads, 0);
    const QString inPlace = ContentMarkup();
    EXPECT_TRUE(inPlace.contains(uid));

    const int loads = FLoaded;
    FFrame->sbtReloadClick();
    ASSERT_TRUE(Reloaded(loads));
    QString reloaded = ContentMarkup();
    if (c.widthClassAsGenerated)
      reloaded.replace("<div id=\"" + uid + "\" class=\"span12 zv-para", "<div id=\"" + uid + "\" class=\"zv-para");
    EXPECT_TRUE(inPlace == reloaded) << PanelFirstDifference(inPlace, reloaded);
  }
  // The page has every change, as stored.
  EXPECT_TRUE(ContentMarkup().contains("Fresh from the oven"));
  EXPECT_TRUE(ContentMarkup().contains("Our bread of the week"));
  EXPECT_TRUE(ContentMarkup().contains("alert-success"));
}

TEST_F(PanelChangeInPlace, ChangesBeyondTheParagraphReloadThePage) {
  TZvTopic* home = TopicAt(0);
  TXMLTag* bv = HomeParagraph(0);
  ASSERT_TRUE(bv);
  TZvFrameBrick& panel = *FFrame->FrameBrick();
  ASSERT_TRUE(Load(home));
  FFrame->SelectBrick(bv);
  Js("window.zvMark=1;");
  // A paragraph put into a tab: the tab's bar is part of the page around the paragraph.
  const int loads = FLoaded;
  panel.DesignPage().sbtParagTabClick();
  ASSERT_TRUE(Reloaded(loads));
  EXPECT_EQ(FReloads, 1);
  EXPECT_TRUE(FShown.isEmpty());
  EXPECT_EQ(Js("typeof window.zvMark"), "undefined");

  // Nothing changed in the page's text: the page is loaded again (a picture or a service file
  // it reads may have changed).
  Js("window.zvMark=1;");
  const int again = FLoaded;
  Q_EMIT panel.ReloadPreviewRequested();
  ASSERT_TRUE(Reloaded(again));
  EXPECT_EQ(FReloads, 2);
  EXPECT_TRUE(FShown.isEmpty());
  EXPECT_EQ(Js("typeof window.zvMark"), "undefined");
}

TEST_F(PanelChangeInPlace, AParagraphMissingFromThePageReloadsIt) {
  TZvTopic* home = TopicAt(0);
  TXMLTag* bv = HomeParagraph(0);
  ASSERT_TRUE(bv);
  ASSERT_TRUE(Load(home));
  FFrame->SelectBrick(bv);
  // The element is gone from the page (a script removed it): the update cannot place the new
  // markup and the page is loaded again, with the change.
  Js("document.getElementById(" + PreviewJSString(home->BrickVal_GetUId(bv)) + ").remove();");
  FSite->WriteLocString(bv, "title", "Back after a reload");
  home->SetModified(true);
  const int loads = FLoaded;
  Q_EMIT FFrame->FrameBrick()->ReloadPreviewRequested();
  ASSERT_TRUE(Reloaded(loads));
  EXPECT_EQ(FReloads, 1);
  EXPECT_TRUE(ContentMarkup().contains("Back after a reload"));
}

} // namespace test_PanelChangeInPlaceBrowser
