// The paragraph editor panel driving a design page in the browser: the grid rows and classes
// of the page body, the width and offset bars, values reaching the page unchanged, the
// replacement of a paragraph, the folding title, the local animation players added once
// without any network request, and the delayed object refresh of a burst of map edits.
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSlider>

#include "uzvObjectEditorRegistry.h"
#include "sDVFiles.h"
#include "sDVIniFile.h"
#include "uzvChromiumView.h"
#include "uzvTheme.h"
#include "uzvDesignMarkup.h"
#include "uzvParagraph.h"
#include "uzvRenderState.h"
#include "zvBrowserSupport.h"
#include "../../widgets/paragraph/zvParagraphPageTest.h"
#include "zvFrameControls.h"

namespace test_ParagraphPreviewInBrowser {

using zvtest::RunScript;
using zvtest::WaitFor;

namespace {

// Passes the scripts on to the browser and keeps them with the time each one was run.
class TRecordingBridge : public IZvPreviewView {
public:
  explicit TRecordingBridge(TZvChromiumView& view) : FView(view) { FClock.start(); }
  void RunJS(const QString& script) override {
    Scripts << script;
    Times << FClock.elapsed();
    FView.RunJS(script);
  }
  void Reload() override { FView.Reload(); }
  bool LoadHtmlFile(const QString& fileName) override { return FView.LoadHtmlFile(fileName); }
  qint64 Now() const { return FClock.elapsed(); }
  // The times of the scripts that replace an object block.
  QList<qint64> ObjectReplacements() const {
    QList<qint64> times;
    for (int i = 0; i < Scripts.size(); ++i)
      if (Scripts[i].contains(QStringLiteral(" .pobj\").replaceWith("))) times << Times[i];
    return times;
  }
  QStringList Scripts;
  QList<qint64> Times;

private:
  TZvChromiumView& FView;
  QElapsedTimer FClock;
};

class ParagraphPreview : public zvtest::ParagraphPageTest {
protected:
  void SetUp() override {
    ParagraphPageTest::SetUp();
    FView.resize(1000, 700);
    FView.show();
  }

  // The page with the paragraphs given, rendered as a design page in the browser.
  void Open(const QStringList& paragraphs, bool folding = false) {
    OpenPage(paragraphs, &FBridge);
    if (folding) FTopic->XMLData()->WriteBool(QStringLiteral("general.toggleparags"), true);
    QString body, side;
    for (TXMLTag* bv : Paragraphs())
      (FTopic->BrickVal_GetPos(bv) == 0 ? body : side) += GenerateBrick(*FTopic, bv, false);
    const QString dir = PathOf(QStringLiteral("design/"));
    QDir().mkpath(dir);
    // The program's scripts folder as design pages see it.
    ASSERT_TRUE(QFile::link(zvtest::DataDir() + QStringLiteral("/templates/scripts"), dir + QStringLiteral("_scripts")));
    const QString page = QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><style>") + FSite->FGP_DocCss() +
                         QStringLiteral("</style><script src=\"_scripts/jquery/jquery.min.js\"></script></head><body>"
                                        "<div id=\"top-content\">") +
                         body + QStringLiteral("</div><div id=\"top-sb\">") + side + QStringLiteral("</div></body></html>");
    ASSERT_TRUE(SaveTextFileUTF8(dir + QStringLiteral("page.html"), page, false));
    ASSERT_TRUE(zvtest::LoadPage(FView, QUrl::fromLocalFile(dir + QStringLiteral("page.html"))));
    ASSERT_TRUE(WaitFor([&] { return Js("typeof $") == "function"; }));
  }
  QString Js(const QString& script) { return RunScript(*FView.page(), script); }
  // The rows of the page body: the ids in each row wrapper, rows joined by "|".
  QString Rows() {
    return Js(QStringLiteral("$('#top-content > .zvpara-row').map(function(){return $(this).children()"
                             ".map(function(){return this.id;}).get().join(',');}).get().join('|')"));
  }
  bool HasClasses(const QString& selector, const QStringList& classes) {
    for (const QString& c : classes)
      if (Js(QStringLiteral("$(\"%1\").hasClass(\"%2\")").arg(selector, c)) != QLatin1String("true")) return false;
    return true;
  }

  TZvChromiumView FView;
  TRecordingBridge FBridge{FView};
};

const QStringList kGridParagraphs = {
    R"(<brickval uid="p1"><title>One</title><design><width>6</width></design></brickval>)",
    R"(<brickval uid="p2"><title>Two</title><design><width>4</width><offset>2</offset><nomargin>1</nomargin></design></brickval>)",
    R"(<brickval uid="sb"><title>Side</title><design><position>panel</position><width>3</width></design></brickval>)",
    R"(<brickval uid="p3"><title>Three</title><design><width>12</width></design></brickval>)",
    R"(<brickval uid="p4"><title>Four</title><design><width>12</width><offset>3</offset></design></brickval>)",
    R"(<brickval uid="p5"><title>Five</title><design><width>6</width><bkg><aside><position>left</position></aside></bkg></design></brickval>)",
};

class ParagraphLayoutInBrowser : public ParagraphPreview {};
class ObjectRefreshInBrowser : public ParagraphPreview {};

} // namespace

TEST_F(ParagraphLayoutInBrowser, GridRowsAndClasses) {
  Open(kGridParagraphs);
  Bind("p1").UpdateParaLayout();
  ASSERT_TRUE(WaitFor([&] { return Rows() == "p1,p2|p3|p4|p5_container"; })) << Rows().toStdString();
  EXPECT_TRUE(HasClasses("#p1", {"span6"}));
  EXPECT_TRUE(HasClasses("#p2", {"span4", "spanx4", "offset2"}));
  EXPECT_TRUE(HasClasses("#p3", {"span12"}));
  EXPECT_TRUE(HasClasses("#p4", {"span9", "offset3"}));
  EXPECT_FALSE(HasClasses("#p4", {"span12"}));
  // The aside paragraph's classes sit two levels up; the side panel is left alone.
  EXPECT_EQ(Js("$('#p5').parent().parent().hasClass('span6')"), "true");
  EXPECT_EQ(Js("$('#sb').closest('.zvpara-row').length + $('#sb').attr('class').indexOf('span')"), "-1");
  // Laying out again gives the same rows, not rows inside rows.
  FPanel->UpdateParaLayout();
  FPanel->RunJS("document.title='done'");
  ASSERT_TRUE(WaitFor([&] { return Js("document.title") == "done"; }));
  EXPECT_EQ(Rows(), "p1,p2|p3|p4|p5_container");
  EXPECT_EQ(Js("$('.zvpara-row .zvpara-row').length"), "0");
}

TEST_F(ParagraphLayoutInBrowser, WidthAndOffsetBars) {
  Open(kGridParagraphs);
  FSite->SetModified(false);
  TZvFrameBrick& panel = Bind("p2");
  EXPECT_FALSE(FSite->GetModified());
  // Offset 2 leaves 10 columns.
  panel.SetParagWidth(12);
  EXPECT_EQ(Para("p2")->ReadInteger("design.width", 12), 10);
  EXPECT_TRUE(FSite->GetModified());
  for (int outside : {0, 13, -1}) {
    panel.SetParagWidth(outside);
    EXPECT_EQ(Para("p2")->ReadInteger("design.width", 12), 10) << outside;
  }
  ASSERT_TRUE(WaitFor([&] { return HasClasses("#p2", {"span10", "offset2"}); }));

  zvtest::Ctl<QSlider>(Bind("p3"), "tbOffset")->setValue(4);
  EXPECT_EQ(Para("p3")->ReadInteger("design.width", 12), 8);
  EXPECT_EQ(Para("p3")->ReadInteger("design.offset", 0), 4);
  ASSERT_TRUE(WaitFor([&] { return HasClasses("#p3", {"span8", "offset4"}); }));
  EXPECT_FALSE(HasClasses("#p3", {"span12"}));

  // Loading a paragraph stores nothing, even where its width is past the bar's maximum.
  Para("p4")->WriteInteger("design.width", 12);
  Bind("p4");
  EXPECT_EQ(zvtest::Ctl<QSlider>(*FPanel, "tbWidth")->maximum(), 9);
  EXPECT_EQ(Para("p4")->ReadInteger("design.width", 0), 12);
}

TEST_F(ParagraphLayoutInBrowser, ValuesReachThePageUnchanged) {
  Open(kGridParagraphs);
  TZvFrameBrick& panel = Bind("p3");
  const QString value = QStringLiteral("say \"hi\" \\ back\nline") + QChar(0x2028) +
                        QStringLiteral("sep </script><script>document.title='owned'</script> // {PARA}");
  panel.RunJS(QStringLiteral("$(\"{PARA}\").attr(\"data-v\",\"{VALUE}\");"), value);
  panel.RunJS(QStringLiteral("$(\"{PARA}\").attr(\"data-w\",{VALUE});document.title='ran';"), value);
  ASSERT_TRUE(WaitFor([&] { return Js("document.title") == "ran"; })) << FBridge.Scripts.join("\n").toStdString()
                                                                     << Js("document.title").toStdString();
  EXPECT_EQ(Js("$('#p3').attr('data-v')"), value);
  EXPECT_EQ(Js("$('#p3').attr('data-w')"), value);
  EXPECT_EQ(Js("$('[data-v]').length"), "1");

  // The whole paragraph replaced: the new title shows, the rows stay.
  Para("p3")->WriteString("title", "Renamed");
  panel.UpdateParaLayout();
  panel.ReplaceParagInPreview(true, true);
  EXPECT_FALSE(EditorFlags().ParagraphRefreshActive);
  ASSERT_TRUE(WaitFor([&] { return Js("$('#p3').text().indexOf('Renamed') >= 0") == "true"; }));
  ASSERT_TRUE(WaitFor([&] { return Rows() == "p1,p2|p3|p4|p5_container"; })) << Rows().toStdString();
  EXPECT_EQ(Js("$('#p3').length"), "1");
}

TEST_F(ParagraphLayoutInBrowser, FoldingTitle) {
  Open({R"(<brickval uid="f0"><title>First</title><text>&lt;p&gt;Intro&lt;/p&gt;</text></brickval>)",
        R"(<brickval uid="f1"><title>Fold</title><text>&lt;p&gt;Body&lt;/p&gt;</text></brickval>)"},
       true);
  const QStringList icon = dynamic_cast<TZvTheme*>(FSite->NewTheme())->GetAccordeonIcon().split(u' ');
  ASSERT_EQ(icon.size(), 2);
  Bind("f1").ApplyToggleOnParag(Para("f1"));
  const QString title = QStringLiteral("$('#f1 h2.zvtt')");
  ASSERT_TRUE(WaitFor([&] { return Js(title + ".css('cursor')") == "pointer"; }));
  EXPECT_EQ(Js(title + ".next().is(':visible')"), "false");
  EXPECT_EQ(Js(title + ".attr('data-before')"), icon[1]);
  // The other paragraph is left as it is.
  EXPECT_EQ(Js("$('#f0 .ptext').is(':visible')"), "true");
  Js(title + ".click()");
  ASSERT_TRUE(WaitFor([&] { return Js(title + ".next().is(':visible')") == "true"; }));
  EXPECT_EQ(Js(title + ".attr('data-before')"), icon[0]);
}

TEST_F(ObjectRefreshInBrowser, LottiePlayersAddedOnceWithoutNetwork) {
  Open({R"(<brickval uid="lt"><title>Anim</title><lottie used="yes"><url>anim.json</url></lottie></brickval>)",
        R"(<brickval uid="dl"><title>Dot</title><lottie used="yes"><url>anim.lottie</url></lottie></brickval>)"});
  TZvFrameBrick& panel = Bind("lt");
  ASSERT_EQ(zvtest::Ctl<QComboBox>(panel, "cbxParaObj")->currentIndex(), ObjectListEntry(TZvParaObject::Lottie));
  panel.RefreshParagObject();
  panel.RefreshParagObject();
  Bind("dl").RefreshParagObject();
  ASSERT_TRUE(WaitFor([&] {
    return Js("!!customElements.get('lottie-player') && !!customElements.get('dotlottie-player')") == "true";
  }));
  EXPECT_EQ(Js("$('script[src=\"_scripts/dotlottie/dotlottie-player.mjs\"]').length"), "1");
  EXPECT_EQ(Js("$('script[src=\"_scripts/lottie/lottie-player.js\"]').length"), "1");
  EXPECT_EQ(Js("$('#lt lottie-player').length + ',' + $('#dl dotlottie-player').length"), "1,1");
  // Everything the page asked for came from the disk.
  EXPECT_EQ(Js("performance.getEntriesByType('resource').map(function(e){return e.name;})"
               ".filter(function(n){return n.indexOf('file:')!==0;}).join(' ')"),
            "");
}

TEST_F(ObjectRefreshInBrowser, MapEditsRefreshOnceAfterThePause) {
  // Map tiles from the disk: the test stays off the network.
  SettingsIni().WriteString("Leaflet", "ApiUrlStreet", "tiles/{z}/{x}/{y}.png");
  Open({R"(<brickval uid="mp"><title>Map</title><gmap used="yes"><latlong>48.85,2.35</latlong><leaflet_used>1</leaflet_used></gmap></brickval>)",
        R"(<brickval uid="other"><title>Other</title></brickval>)"});
  TZvFrameBrick& panel = Bind("mp");
  ASSERT_EQ(zvtest::Ctl<QComboBox>(panel, "cbxParaObj")->currentIndex(), ObjectListEntry(TZvParaObject::GMap));
  qint64 last = 0;
  for (int i = 0; i < 10; ++i) {
    Para("mp")->WriteString("gmap.latlong", QStringLiteral("48.8%1,2.35").arg(i));
    panel.RestartObjectUpdateTimer();
    last = FBridge.Now();
    QElapsedTimer pause;
    pause.start();
    while (pause.elapsed() < 40) QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  ASSERT_TRUE(WaitFor([&] { return !FBridge.ObjectReplacements().isEmpty(); }));
  // Nothing else comes.
  QElapsedTimer more;
  more.start();
  while (more.elapsed() < 800) QApplication::processEvents(QEventLoop::AllEvents, 20);
  const QList<qint64> refreshes = FBridge.ObjectReplacements();
  ASSERT_EQ(refreshes.size(), 1);
  EXPECT_GE(refreshes.first() - last, 450);
  EXPECT_LT(refreshes.first() - last, 1500);
  // The map library loads from the disk and draws the last position.
  ASSERT_TRUE(WaitFor([&] { return Js("typeof L == 'object' && $('#mp .leaflet-container').length") == "1"; }));
  EXPECT_EQ(Js("$('link[href=\"_scripts/leaflet/leaflet.css\"]').length + ',' + $('script[src=\"_scripts/leaflet/leaflet.js\"]').length"),
            "1,1");
  EXPECT_EQ(Js("performance.getEntriesByType('resource').map(function(e){return e.name;})"
               ".filter(function(n){return n.indexOf('file:')!==0;}).join(' ')"),
            "");

  // A refresh pending when the panel moves to another paragraph never runs.
  panel.RestartObjectUpdateTimer();
  Bind("other");
  QElapsedTimer wait;
  wait.start();
  while (wait.elapsed() < 800) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(FBridge.ObjectReplacements().size(), 1);
  SettingsIni().DeleteKey("Leaflet", "ApiUrlStreet");
}

} // namespace test_ParagraphPreviewInBrowser
