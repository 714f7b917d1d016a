// The chart object: the accessors with their sample fallback, the data statement and canvas
// per chart type and pass, and hostile texts and values in the page script.
#include "../zvObjectTestSupport.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include "sDVFiles.h"
#include "uzvChartObject.h"
#include "uzvPageUids.h"

namespace test_uzvChartObject {

using zvtest::Golden;
using zvtest::ObjectTest;

namespace {

// A rendered chart has three results: the canvas markup returned by Chart, the width handed out
// through objW, and the data and start call added to the site's ready script. Tests that check the
// script read it from FSite after rendering. ChartPara stores no data, so the sample steps in;
// OwnChart stores labels and series.
class ChartObjectTest : public ObjectTest {
protected:
  TZvTopic& T() { return *Topic("Parags01"); }
  TXMLTag* ChartPara(const QString& type) {
    TXMLTag* bv = NewPara();
    bv->FindTag("chart", true)->SetAttr("used", "yes");
    bv->WriteString("chart.type", type);
    return bv;
  }
  // A chart with three labels and two series of its own.
  TXMLTag* OwnChart(const QString& type) {
    TXMLTag* bv = ChartPara(type);
    // Labels are one string with a line per label, whereas the values of a series are separated by
    // commas, which is why 7.5 needs a decimal point.
    BrickVal_SetChartLabels(T(), bv, "Q1\r\nQ2\r\nQ3");
    BrickVal_AddChartData(T(), bv, "North", "rgb(200,40,40)", "12,19,3");
    BrickVal_AddChartData(T(), bv, "South", "rgb(40,40,200)", "7.5,11,15");
    return bv;
  }
  // The renderer needs a string to write the width to, so a local one stands in when the caller
  // does not ask for it.
  QString Chart(TXMLTag* bv, QString* objW = nullptr) {
    QString w;
    const QString html = BrickVal_GenerateChart(T(), bv, w);
    if (objW) *objW = w;
    return html;
  }
};

} // namespace

TEST_F(ChartObjectTest, EmptyChartShowsTheSampleOfTheInterfaceLanguage) {
  TXMLTag* bv = ChartPara("bar");
  // The labels keep the blank that followed each comma of the sample.
  EXPECT_EQ(BrickVal_GetChartLabels(T(), bv), "January\r\n February\r\n March\r\n April\r\n May\r\n June");
  // The dataset accessor joins one property of all series and ends each with a line break, the
  // last one included. The single-series accessor below returns the bare value.
  EXPECT_EQ(BrickVal_GetChartDataset(T(), bv, "label"), "Tomatoes\r\nBananas\r\n");
  EXPECT_EQ(BrickVal_GetChartDataset(T(), bv, "color"), "rgb(220,220,220)\r\nrgb(151,187,205)\r\n");
  EXPECT_EQ(BrickVal_GetChartDataset(T(), bv, "data"), "65,59,80,81,56,55,40\r\n28,48,40,19,86,27,90\r\n");
  EXPECT_EQ(BrickVal_GetChartData(T(), bv, 1, "label"), "Bananas");
  // A series past the stored ones, and a missing property of a stored one, come from the sample.
  BrickVal_AddChartData(T(), bv, "Apples", "rgb(1,2,3)", "4,5");
  // Only the colour of the stored series goes; its label and data stay.
  bv->DeleteTag("chart.dataset.data.color");
  // The joined list holds stored series only and is not filled up from the sample: one stored
  // series gives one line.
  EXPECT_EQ(BrickVal_GetChartDataset(T(), bv, "label"), "Apples\r\n");
  // The fallback goes by index: series 0 without a colour takes the colour of sample series 0, and
  // series 1, which is not stored, takes all of sample series 1.
  EXPECT_EQ(BrickVal_GetChartData(T(), bv, 0, "color"), "rgb(220,220,220)");
  EXPECT_EQ(BrickVal_GetChartData(T(), bv, 1, "data"), "28,48,40,19,86,27,90");
  // With the stored series gone, the joined list comes from the sample again.
  BrickVal_ResetChartData(T(), bv);
  EXPECT_EQ(BrickVal_GetChartDataset(T(), bv, "label"), "Tomatoes\r\nBananas\r\n");
}

TEST_F(ChartObjectTest, SeriesNamesAndLabelsArePerLanguage) {
  Pass("publish", "de");
  // Labels and series names are written and read in the language of the current pass, so each Pass
  // call below decides which text the accessors see.
  TXMLTag* bv = ChartPara("line");
  BrickVal_SetChartLabels(T(), bv, "Eins\r\nZwei");
  BrickVal_AddChartData(T(), bv, "Nord", "rgb(1,2,3)", "1,2");
  Pass("publish", "en");
  BrickVal_SetChartLabels(T(), bv, "One\r\nTwo");
  // The name is written straight to its key instead of adding a second series. The en pass reads
  // it back, while the German name given through BrickVal_AddChartData survives.
  bv->WriteString("chart.dataset.data.label", "North");
  EXPECT_EQ(BrickVal_GetChartLabels(T(), bv), "One\r\nTwo");
  EXPECT_EQ(BrickVal_GetChartData(T(), bv, 0, "label"), "North");
  Pass("publish", "de");
  EXPECT_EQ(BrickVal_GetChartLabels(T(), bv), "Eins\r\nZwei");
  EXPECT_EQ(BrickVal_GetChartData(T(), bv, 0, "label"), "Nord");
}

// Covers 2 passes x 6 types x sample or own data, so 24 golden files.
TEST_F(ChartObjectTest, GoldenChartsPerTypeAndPass) {
  for (const char* pass : {"publish", "design"})
    for (const char* type : {"bar", "line", "radar", "polar", "pie", "doughnut"})
      for (bool own : {false, true}) {
        EditPass(pass, false);
        FCount = 0;
        TXMLTag* bv = own ? OwnChart(type) : ChartPara(type);
        // Own charts also turn three switches off, so the golden files show both states of these
        // switches.
        if (own) {
          bv->WriteBool("chart.opacity", false);
          bv->WriteBool("chart.show_legend", false);
          bv->WriteBool("chart.show_grid", false);
        }
        QString objW;
        const QString html = Chart(bv, &objW);
        // Markup, width and ready script go into one golden text, so a change in any of the three
        // shows up.
        const QString actual = html + "\n-- objW " + objW + "\n-- ready\n" + FSite->FGP_DocReadyJs() + "\n";
        const QString name = QString("widgets/chart-%1-%2%3.html").arg(pass, type, own ? "-own" : "");
        EXPECT_EQ(actual, Golden(name, actual)) << name.toStdString();
      }
}

TEST_F(ChartObjectTest, CanvasAttributesFollowTheSwitchesAndEditorFlags) {
  EditPass("publish", false);
  TXMLTag* bv = OwnChart("line");
  // With nothing but data stored, the canvas is 400 x 300 and has no data attributes: the
  // attributes appear only for a feature that is switched off.
  EXPECT_EQ(Chart(bv), "<canvas id=\"chart_Pic00001\" width=\"400\" height=\"300\"></canvas>");
  // Each of the eight switches maps to one attribute, for example show_dot to data-nodot and
  // bezier_line to data-nobezier. The expected string fixes their order too.
  for (const char* key : {"show_tooltip", "show_legend", "show_animation", "show_grid", "bezier_line", "fill_color",
                          "scale_zero", "show_dot"})
    bv->WriteBool(QString("chart.") + key, false);
  // An empty width falls back to 400, which also reaches objW as "400px", while the stored height
  // of 250 is used.
  bv->WriteString("chart.width", "");
  bv->WriteString("chart.height", "250");
  QString objW;
  // Drops the script of the first rendering, so what is checked below comes from the second one.
  FSite->FGP_DocReadyJs().clear();
  EXPECT_EQ(Chart(bv, &objW),
            "<canvas id=\"chart_Pic00001\" width=\"400\" height=\"250\" data-hidetip=\"1\" data-hidelegend=\"1\" "
            "data-noanimate=\"1\" data-hidegrid=\"1\" data-nobezier=\"1\" data-nofill=\"1\" data-nozero=\"1\" "
            "data-nodot=\"1\"></canvas>");
  EXPECT_EQ(objW, "400px");
  // With animation off, the start call is cChart instead of cChartAnim. The data statement
  // precedes the call, hence the check of the end only.
  EXPECT_TRUE(FSite->FGP_DocReadyJs().endsWith("cChart(\"Pic00001\",\"line\",cdPic00001);"));

  // The theme editor hides tool tips; a PDF export draws without animation and without the
  // no-animation mark.
  bv = OwnChart("bar");
  // The tool-tip switch of this chart was never written, so data-hidetip comes from the third
  // argument alone.
  EditPass("publish", false, true);
  EXPECT_TRUE(Chart(bv).contains(" data-hidetip=\"1\"></canvas>"));
  EXPECT_TRUE(FSite->FGP_DocReadyJs().endsWith("cChartAnim(\"Pic00002\",\"bar\",cdPic00002);"));
  EditPass("publish", false);
  // This flag outlives the rendering calls and must be set back at the end. The checks in between
  // are EXPECT, not ASSERT, so a failed one does not skip the reset.
  PdfExportActive = true;
  bv->WriteBool("chart.show_animation", false);
  EXPECT_FALSE(Chart(bv).contains("data-noanimate"));
  EXPECT_TRUE(FSite->FGP_DocReadyJs().endsWith("cChart(\"Pic00002\",\"bar\",cdPic00002);"));
  PdfExportActive = false;
}

TEST_F(ChartObjectTest, SegmentChartsTakeTheFirstWholeNumberOfEachSeries) {
  EditPass("publish", false);
  TXMLTag* bv = ChartPara("pie");
  BrickVal_SetChartLabels(T(), bv, "ignored");
  // The text is cut at the commas and only the first part counts: "12,5" gives 12. In the next
  // series "2.5" is no whole number and gives 0, and so does "x" in the last.
  BrickVal_AddChartData(T(), bv, "A", "rgb(1,2,3)", "12,5");
  BrickVal_AddChartData(T(), bv, "B \"big\"", "rgb(4,5,6)", "2.5,7");
  BrickVal_AddChartData(T(), bv, "C", "rgb(7,8,9)", "x");
  Chart(bv);
  // Comparing the whole script also proves that the chart labels are left out, since each segment
  // is named by its series. A double quote in a name becomes two apostrophes, and each colour is
  // written with opacity 0.85 and, for the highlight, 1.
  EXPECT_EQ(FSite->FGP_DocReadyJs(),
            "var cdPic00001=[{label:\"A\",color:\"rgba(1,2,3,0.85)\",highlight: \"rgba(1,2,3,1)\",value:12},\n"
            "{label:\"B ''big''\",color:\"rgba(4,5,6,0.85)\",highlight: \"rgba(4,5,6,1)\",value:0},\n"
            "{label:\"C\",color:\"rgba(7,8,9,0.85)\",highlight: \"rgba(7,8,9,1)\",value:0}];\n"
            "cChartAnim(\"Pic00001\",\"pie\",cdPic00001);");
}

// Labels, names, colours, values, the type and the uid from a hostile site: the ready script
// stays one valid script whose strings hold the texts.
TEST_F(ChartObjectTest, HostileTextsAndValuesGiveAValidScript) {
  const QString node = QStandardPaths::findExecutable("node");
  zvtest::NeedPeer("node");
  QString script;
  // The three charts share one uid and so one data variable, and their scripts are joined. The
  // checks further down see the value assigned last, so the last type must be one with labels and
  // datasets; pie builds a plain array.
  for (const char* type : {"bar", "pie", "line\");alert(1);//"}) {
    EditPass("design", false);
    TXMLTag* bv = ChartPara(type);
    bv->SetAttr("uid", "a\");alert(1);//</script>");
    // Four labels: index 0 closes a string and an array, 1 is a lone backslash, 2 is a closing
    // script tag and 3 has an apostrophe.
    BrickVal_SetChartLabels(T(), bv, "x\"];alert(1);//\r\n\\\r\n</script><b>\r\nit's");
    // Split at the commas, the values are "1", "2);alert(4);//", "NaN", "1e3" and "-.5". Parts
    // that are no finite number become 0, so the data reads 1,0,0,1000,-0.5.
    BrickVal_AddChartData(T(), bv, "n\\\");alert(2);//", "rgb(1);alert(3);//,2,3)", "1,2);alert(4);//,NaN,1e3,-.5");
    BrickVal_AddChartData(T(), bv, "</script>", "rgb(x\",\"y,z)", "alert(5),Infinity");
    const QString html = Chart(bv);
    EXPECT_FALSE(html.contains("alert(1);//</script>")) << html.toStdString();
    // The two closing tags belong to the design markup itself; a third would come from one of the
    // texts.
    EXPECT_EQ(html.count("</script>"), 2) << html.toStdString();
    script += FSite->FGP_DocReadyJs() + "\n";
  }
  // Calls 3 to 5 sit in colours and values, which are rewritten as numbers, so they must vanish.
  // Calls 1 and 2 sit in texts and may remain inside strings, which is why they are not searched
  // for here.
  EXPECT_FALSE(script.contains("alert(3)"));
  EXPECT_FALSE(script.contains("alert(4)"));
  EXPECT_FALSE(script.contains("alert(5)"));
  EXPECT_FALSE(script.contains("Infinity"));
  EXPECT_FALSE(script.contains("</"));
  // The script runs: its data objects (named after the uid's page form) hold the texts as
  // written, with '' for a double quote.
  const QString name = QStringLiteral("cd") + PageUid(QStringLiteral("a\");alert(1);//</script>"));
  // The two page functions are stubbed because node loads no chart script. Each condition throws
  // on a mismatch, which turns into a nonzero exit code.
  const QString run = "function cChart(){} function cChartAnim(){}\n" + script + "if (" + name +
                      ".labels[0] !== \"x'']\" + \";alert(1);//\") throw new Error('label');\n"
                      "if (" +
                      name +
                      ".labels[2] !== \"</\" + \"script><b>\") throw new Error('tag');\n"
                      "if (" +
                      name +
                      ".labels[3] !== \"it's\") throw new Error('apostrophe');\n"
                      "if (" +
                      name +
                      ".datasets[0].label !== \"n\\\\'');alert(2);//\") throw new Error('name');\n"
                      "if (" +
                      name +
                      ".datasets[0].data.join() !== '1,0,0,1000,-0.5') throw new Error('values');\n"
                      "if (" +
                      name + ".datasets[1].fillColor !== 'rgba(0,0,0,0.5)') throw new Error('colour');\n";
  QTemporaryDir dir;
  const QString file = dir.filePath("chart.js");
  ASSERT_TRUE(SaveTextFileUTF8(file, run, false));
  QProcess check;
  // With --check node only parses the file, so a syntax error is told apart from a wrong value,
  // which shows when the file is run below.
  check.start(node, {"--check", file});
  // Must end the test on failure, as the exit code means nothing before the process has finished.
  ASSERT_TRUE(check.waitForFinished(zvtest::kWaitMs));
  EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();
  QProcess exec;
  exec.start(node, {file});
  ASSERT_TRUE(exec.waitForFinished(zvtest::kWaitMs));
  EXPECT_EQ(exec.exitCode(), 0) << exec.readAllStandardError().toStdString() << script.toStdString();
}

// The shipped chart script is Chart.js with the two page functions, and node accepts it.
TEST(ChartScript, ShippedScriptHoldsThePageFunctions) {
  const QString node = QStandardPaths::findExecutable("node");
  zvtest::NeedPeer("node");
  const QString file = zvtest::DataDir() + "/templates/scripts/chart/chart-min.js";
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
  const QByteArray text = f.readAll();
  EXPECT_TRUE(text.contains("Chart.js"));
  // The blanks are part of the search text, so a script minified further would fail here. The
  // blank after the name also keeps cChartAnim from matching.
  EXPECT_TRUE(text.contains("window.cChart = function"));
  EXPECT_TRUE(text.contains("window.cChartAnim = function"));
  QProcess check;
  // A syntax check is enough: running the script would need a browser's window object.
  check.start(node, {"--check", file});
  ASSERT_TRUE(check.waitForFinished(zvtest::kWaitMs));
  EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();
}

} // namespace test_uzvChartObject
