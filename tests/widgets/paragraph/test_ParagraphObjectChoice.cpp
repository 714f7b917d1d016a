// The paragraph editor panel choosing a paragraph's object and refreshing it, with the
// preview recorded: the kinds of the object list, one object used at a time, the scripts
// that reach the preview for the bound paragraph, and the delayed refresh.
#include <optional>
#include <vector>

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolButton>

#include "uzvObjectEditorRegistry.h"
#include "uzvDesignMarkup.h"
#include "uzvEditorDialogs.h"
#include "uzvEditorScripts.h"
#include "uzvPictureDialogs.h"
#include "zvModalDriver.h"
#include "zvThemeTestSupport.h"
#include "zvParagraphPageTest.h"
#include "zvFrameControls.h"

namespace test_ParagraphObjectChoice {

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
  ASSERT_EQ(zvtest::Ctl<QComboBox>(panel, "cbxParaObj")->count(), int(ObjectEditorRows().size()) + 1);
  using K = TZvParaObject;
  struct Case {
    const char* name;
    std::optional<K> kind;
    const char* used;
    std::optional<K> selected; // the entry of the object list selected after it (none: "None")
    bool modified;
  } cases[] = {
      // Kinds the object list does not offer: the PDF viewer, and past the last kind.
      {"pdf viewer", K::PdfViewer, "table,pdfviewer", K::Table, false},
      {"past the kinds", K(ZvParaObjectCount), "table,pdfviewer", K::Table, false},
      {"map", K::GMap, "pdfviewer,gmap", K::GMap, true},
      {"note", K::PostIt, "pdfviewer,postit", K::PostIt, true},
      {"none", std::nullopt, "pdfviewer", std::nullopt, true},
  };
  for (const Case& c : cases) {
    FSite->SetModified(false);
    FView.Scripts.clear();
    panel.SetParagObject(c.kind, nullptr);
    EXPECT_EQ(Used(0), c.used) << c.name;
    EXPECT_EQ(zvtest::Ctl<QComboBox>(panel, "cbxParaObj")->currentIndex(),
              c.selected ? ObjectListEntry(*c.selected) : 0)
        << c.name;
    EXPECT_EQ(FSite->GetModified(), c.modified) << c.name;
    // A change replaces the object of the bound paragraph; a kind ignored sends nothing.
    EXPECT_EQ(FView.Scripts.isEmpty(), !c.modified) << c.name;
    const QString replace = QStringLiteral("$(\"") + EditorParaSelector(BrickRef(*FSite, Para(0))) +
                            QStringLiteral(" .pobj\").replaceWith(");
    if (c.modified) {
      EXPECT_TRUE(FView.Scripts.value(0).startsWith(replace)) << FView.Scripts.value(0).toStdString();
    }
  }
}

TEST_F(ObjectRefreshPanel, NothingReachesThePreviewWithoutATopic) {
  TZvFrameBrick& panel = Open({R"(<brickval uid="a"/>)"});
  panel.RunJS("document.title='x'");
  ASSERT_EQ(FView.Scripts.size(), 1);
  panel.MapToBrickVal(nullptr);
  panel.Binding().SetTopic(nullptr);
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
  EXPECT_TRUE(zvtest::Ctl<QTimer>(panel, "timerObjectUpdate")->isActive());
  EXPECT_EQ(refreshes(), 0);
  Spin(700);
  EXPECT_EQ(refreshes(), 1);
  EXPECT_FALSE(zvtest::Ctl<QTimer>(panel, "timerObjectUpdate")->isActive());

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

namespace {

class ObjectInsertion : public ObjectRefreshPanel {
protected:
  void TearDown() override {
    EditorDialogs() = {};
    ObjectRefreshPanel::TearDown();
  }
  QString Xml(const char* path) const {
    const TXMLTag* tag = Para(0)->FindTag(QString::fromLatin1(path));
    QString out;
    if (tag) tag->GenerateXML(out);
    return out;
  }
};

} // namespace

TEST_F(ObjectInsertion, SampleOnlyWhenEmptyAndLayoutResets) {
  TZvFrameBrick& panel = Open({R"(<brickval uid="a"><design><layout>3</layout></design>)"
                               R"(<table><cells>R&amp;D</cells></table></brickval>)"});
  panel.SetParagObject(TZvParaObject::Table, nullptr);
  const QString table = Xml("table");
  ASSERT_TRUE(table.contains("R&amp;D")) << table.toStdString();
  EXPECT_EQ(Para(0)->ReadInteger("design.layout"), 3);

  // Percentage: layout 0 and its three samples; Table again keeps its data.
  panel.SetParagObject(TZvParaObject::PercentBars, nullptr);
  EXPECT_EQ(Para(0)->ReadInteger("design.layout"), 0);
  EXPECT_EQ(Para(0)->FindTag("percentbars.percentages")->FindTags("percentage").size(), 3);
  Para(0)->WriteString("percentbars.percentages.percentage.label", "Mine");
  panel.SetParagObject(TZvParaObject::Table, nullptr);
  EXPECT_EQ(Xml("table").remove(" used=\"no\"").remove(" used=\"yes\""), QString(table).remove(" used=\"yes\""));
  EXPECT_EQ(Used(0), "table");
  panel.SetParagObject(TZvParaObject::PercentBars, nullptr);
  EXPECT_EQ(Para(0)->FindTag("percentbars.percentages")->FindTags("percentage").size(), 3);
  EXPECT_EQ(Para(0)->ReadString("percentbars.percentages.percentage.label"), "Mine");

  using K = TZvParaObject;
  struct Case {
    K kind;
    const char* element;
    int layout;
  } cases[] = {{K::Ratings, "ratings", 5},
               {K::KeyFigureBars, "keyfigurebars", 0},
               {K::GMap, "gmap", 0},
               {K::MultiLinks, "multilinks", 0},
               {K::Form, "form", 0}};
  for (const Case& c : cases) {
    Para(0)->WriteInteger("design.layout", c.kind == K::GMap ? 0 : 2);
    panel.SetParagObject(c.kind, nullptr);
    EXPECT_EQ(Used(0), c.element) << c.element;
    if (c.kind != K::GMap && c.kind != K::Form) {
      EXPECT_EQ(Para(0)->ReadInteger("design.layout"), c.layout) << c.element;
    }
  }
  EXPECT_EQ(Para(0)->FindTag("ratings.ratings")->FindTags("rating").size(), 3);
  EXPECT_EQ(Para(0)->ReadInteger("design.layout"), 2);  // the form keeps the stored layout
}

TEST_F(ObjectInsertion, FormSampleHasOneConsentMark) {
  TZvFrameBrick& panel = Open({R"(<brickval uid="a"/>)"});
  panel.SetParagObject(TZvParaObject::Form, nullptr);
  const TXMLTags fields = Para(0)->FindTag("form.formfields")->FindTags("formfield");
  ASSERT_EQ(fields.size(), 3);
  EXPECT_EQ(fields[0]->ReadString("type"), "input");
  EXPECT_EQ(fields[2]->ReadString("type"), "confirm");
  EXPECT_EQ(fields[2]->FindTags("confirmed").size(), 1);
  EXPECT_EQ(fields[2]->ReadString("confirmed"), "0");
  EXPECT_EQ(Para(0)->ReadString("form.labels.position"), "aside");
  EXPECT_EQ(Para(0)->FindTag("form")->GetAttr("used"), "yes");
}

TEST_F(ObjectInsertion, RefusedChoicesLeaveTheParagraphAsItWas) {
  TZvFrameBrick& panel = Open({R"(<brickval uid="a"><vimeo used="yes"><id>7</id></vimeo></brickval>)"});
  auto& app = HeadlessAppServices();
  FSite->SetUseISMailingList(false);
  FSite->SetIsQuiplyUsed(false);
  FSite->SetUseISPoll(false);
  FSite->SetModified(false);
  QString before;
  Para(0)->GenerateXML(before);

  // Tweets: the home page address itself (20 characters) is refused like a cancel.
  app.QueueInput("https://twitter.com/");
  panel.SetParagObject(TZvParaObject::Tweets, nullptr);
  app.QueueInputCancel();
  panel.SetParagObject(TZvParaObject::Tweets, nullptr);
  // Poll and subscribe form: the service dialogs are cancelled. Picture: the file dialog is
  // cancelled.
  panel.SetParagObject(TZvParaObject::Poll, nullptr);
  panel.SetParagObject(TZvParaObject::MailingList, nullptr);
  {
    zvtest::ModalDriver driver({[](QWidget* w) {
      EXPECT_NE(qobject_cast<TZvSysDialogBrowsePicture*>(w), nullptr);
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    }});
    panel.SetParagObject(TZvParaObject::Picture, nullptr);
    EXPECT_EQ(driver.StepsRun(), 1u);
  }
  QString after;
  Para(0)->GenerateXML(after);
  EXPECT_EQ(after, before);
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_EQ(zvtest::Ctl<QComboBox>(panel, "cbxParaObj")->currentIndex(), ObjectListEntry(TZvParaObject::Vimeo));
  EXPECT_TRUE(FView.Scripts.filter(".replaceWith(").isEmpty());

  app.QueueInput("https://twitter.com/a");
  panel.SetParagObject(TZvParaObject::Tweets, nullptr);
  EXPECT_EQ(Used(0), "tweets");
  EXPECT_EQ(Para(0)->ReadString("tweets.url"), "https://twitter.com/a");
  EXPECT_TRUE(FSite->GetModified());
}

TEST_F(ObjectInsertion, ListAndButtonsApplyTheUsersChoice) {
  TZvFrameBrick& panel = Open({R"(<brickval uid="a"/>)"});
  zvtest::Ctl<QComboBox>(panel, "cbxParaObj")->setCurrentIndex(ObjectListEntry(TZvParaObject::Countdown));
  EXPECT_EQ(Used(0), "");  // selecting by code applies nothing
  Q_EMIT zvtest::Ctl<QComboBox>(panel, "cbxParaObj")->activated(ObjectListEntry(TZvParaObject::Countdown));
  EXPECT_EQ(Used(0), "countdown");
  panel.findChild<QToolButton*>("sbtAddParaObject_percentbars")->click();
  EXPECT_EQ(Used(0), "percentbars");
  EXPECT_EQ(zvtest::Ctl<QComboBox>(panel, "cbxParaObj")->currentIndex(), ObjectListEntry(TZvParaObject::PercentBars));
}

// A row put into the middle of the object kinds moves every later kind one entry down the list:
// the list, the add-object buttons, the samples written, the preview's refresh and a load still
// agree on each kind, as nothing reaches a kind through its place.
TEST_F(ObjectInsertion, AKindInsertedMidRegistryMovesNothingElse) {
  const auto program = ObjectEditorRows();
  std::vector<TZvObjectEditorRow> rows(program.begin(), program.end());
  const int mapEntry = ObjectListEntry(TZvParaObject::GMap);
  ASSERT_GT(mapEntry, 1);
  TZvObjectEditorRow inserted = rows.front();
  inserted.Kind = TZvParaObject::PdfViewer;  // a kind the program's list does not offer
  inserted.Caption = "PDF viewer";
  inserted.Page = {"cpParaInsertedKind", "lblInsertedKind", "PDF viewer", 35};
  inserted.Make = nullptr;
  rows.insert(rows.begin() + 1, inserted);
  const TZvObjectEditorRowsOverride override(rows);
  ASSERT_EQ(ObjectListEntry(TZvParaObject::GMap), mapEntry + 1);

  TZvFrameBrick& panel =
      Open({R"(<brickval uid="a"><gmap used="yes"><latlong>1,2</latlong><leaflet_used>1</leaflet_used></gmap></brickval>)"});
  auto* list = zvtest::Ctl<QComboBox>(panel, "cbxParaObj");
  ASSERT_EQ(list->count(), int(rows.size()) + 1);
  // The loaded map selects the map's entry, and its refresh brings the map library.
  panel.UpdateParaObjControls();
  EXPECT_EQ(list->currentIndex(), mapEntry + 1);
  EXPECT_EQ(list->currentText(), "Google Map");
  FView.Scripts.clear();
  panel.RefreshParagObject();
  EXPECT_FALSE(FView.Scripts.filter("_scripts/leaflet/leaflet.css").isEmpty()) << FView.Scripts.join('\n').toStdString();

  // The add-object button of a kind and the list entry a user picks each apply their own kind,
  // with its sample.
  panel.findChild<QToolButton*>("sbtAddParaObject_percentbars")->click();
  EXPECT_EQ(Used(0), "percentbars");
  EXPECT_EQ(list->currentText(), "Percentage");
  EXPECT_EQ(Para(0)->FindTag("percentbars.percentages")->FindTags("percentage").size(), 3);
  const int card = list->findText("Card");
  ASSERT_EQ(card, ObjectListEntry(TZvParaObject::VCard));
  list->setCurrentIndex(card);
  Q_EMIT list->activated(card);
  EXPECT_EQ(Used(0), "vcard");
  EXPECT_EQ(Para(0)->FindTag("vcard.vcards")->FindTags("vcard").size(), 4);
}

} // namespace test_ParagraphObjectChoice
