// The paragraph editor panel choosing a paragraph's object and refreshing it, with the
// preview recorded: the kinds of the object list, one object used at a time, the scripts
// that reach the preview for the bound paragraph, and the delayed refresh.
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

#include "uzvDesignMarkup.h"
#include "uzvEditorScripts.h"
#include "zvThemeTestSupport.h"
#include "zvParagraphPageTest.h"

namespace {

class ObjectRefreshPanel : public zvtest::ParagraphPageTest {
protected:
  // The page with the paragraphs given; the panel bound to the first.
  TZvFrameBrick& Open(const QStringList& paragraphs) {
    OpenPage(paragraphs, &FView);
    FPanel->MapToBrickVal(Para(0));
    FSite->SetModified(false);
    return *FPanel;
  }
  TXMLTag* Para(int n) const { return Paragraphs().at(n); }
  QString Used(int n) const {
    QStringList used;
    for (const TXMLTag* child : Para(n)->Children())
      if (child->GetAttr("used") == QLatin1String("yes")) used << child->Name();
    return used.join(',');
  }
  void Spin(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
  }

  zvtest::RecordingView FView;
};

} // namespace

TEST_F(ObjectRefreshPanel, ChoosingAKindKeepsOneObjectUsed) {
  TZvFrameBrick& panel = Open({R"(<brickval uid="a"><table used="yes"/><pdfviewer used="yes"/></brickval>)"});
  ASSERT_EQ(panel.cbxParaObj->count(), 24);
  struct Case {
    int index;
    const char* used;
    int selected;
    bool modified;
  } cases[] = {
      {-1, "table,pdfviewer", 2, false},
      {24, "table,pdfviewer", 2, false},
      {4, "pdfviewer,gmap", 4, true},
      {16, "pdfviewer,postit", 16, true},
      {0, "pdfviewer", 0, true},
  };
  for (const Case& c : cases) {
    FSite->SetModified(false);
    FView.Scripts.clear();
    panel.SetParagObject(c.index, nullptr);
    EXPECT_EQ(Used(0), c.used) << c.index;
    EXPECT_EQ(panel.cbxParaObj->currentIndex(), c.selected) << c.index;
    EXPECT_EQ(FSite->GetModified(), c.modified) << c.index;
    // A change replaces the object of the bound paragraph; an ignored index sends nothing.
    EXPECT_EQ(FView.Scripts.isEmpty(), !c.modified) << c.index;
    const QString replace = QStringLiteral("$(\"") + EditorParaSelector(BrickRef(*FSite, Para(0))) +
                            QStringLiteral(" .pobj\").replaceWith(");
    if (c.modified) EXPECT_TRUE(FView.Scripts.value(0).startsWith(replace)) << FView.Scripts.value(0).toStdString();
  }
}

TEST_F(ObjectRefreshPanel, NothingReachesThePreviewWithoutATopic) {
  TZvFrameBrick& panel = Open({R"(<brickval uid="a"/>)"});
  panel.RunJS("document.title='x'");
  ASSERT_EQ(FView.Scripts.size(), 1);
  panel.MapToBrickVal(nullptr);
  panel.FTopic = nullptr;
  panel.RunJS("document.title='y'");
  panel.UpdateParaLayout();
  panel.RefreshParagObject();
  EXPECT_EQ(FView.Scripts.size(), 1);
}

TEST_F(ObjectRefreshPanel, DelayedRefreshRunsOnceForTheParagraphItWasMadeFor) {
  TZvFrameBrick& panel =
      Open({R"(<brickval uid="a"><gmap used="yes"><latlong>1,2</latlong><leaflet_used>1</leaflet_used></gmap></brickval>)",
            R"(<brickval uid="b"/>)"});
  const auto refreshes = [&] { return FView.Scripts.filter(" .pobj\").replaceWith(").size(); };
  for (int i = 0; i < 5; ++i) {
    panel.RestartObjectUpdateTimer();
    Spin(20);
  }
  EXPECT_TRUE(panel.timerObjectUpdate->isActive());
  EXPECT_EQ(refreshes(), 0);
  Spin(700);
  EXPECT_EQ(refreshes(), 1);
  EXPECT_FALSE(panel.timerObjectUpdate->isActive());

  // Unbound, or bound to another paragraph, before the timer fires: no refresh.
  panel.RestartObjectUpdateTimer();
  panel.MapToBrickVal(Para(1));
  Spin(700);
  panel.MapToBrickVal(Para(0));
  panel.RestartObjectUpdateTimer();
  panel.MapToBrickVal(nullptr);
  panel.timerObjectUpdateTimer();
  Spin(700);
  EXPECT_EQ(refreshes(), 1);
}
