// Chart objects in the browser: a bar, a line and a pie chart of a published page draw into
// their canvases through the shipped chart script without console errors, and drawing one
// again (as the design page does on a paragraph refresh) replaces it.
#include "../render/paragraphs/zvParagraphTestSupport.h"

#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineSettings>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QApplication>

#include "sDVFiles.h"
#include "uzvChartObject.h"
#include "zvBrowserSupport.h"

namespace test_ChartsInBrowser {

using zvtest::ParagraphTest;
using zvtest::WaitFor;
using zvtest::TConsolePage;

namespace {

class ChartsBrowserTest : public ParagraphTest {};

} // namespace

TEST_F(ChartsBrowserTest, BarLineAndPieChartsDrawWithoutErrors) {
  const QString scripts = zvtest::DataDir() + "/templates/scripts/";
  ASSERT_TRUE(QFileInfo::exists(scripts + "chart/chart-min.js"));
  EditPass("publish", false);
  TZvTopic& topic = *Topic("Parags01");
  QString body;
  int n = 0;
  // The counter goes up before it is used, so bar, line and pie become Chart1, Chart2 and Chart3,
  // the ids under which the probe below looks for the canvases.
  for (const char* type : {"bar", "line", "pie"}) {
    TXMLTag* bv = Para("BvPar001")->Parent()->AddChild("brickval");
    bv->SetAttr("uid", QString("Chart%1").arg(++n));
    bv->FindTag("chart", true)->SetAttr("used", "yes");
    bv->WriteString("chart.type", type);
    // With the animation off the first drawing is already the final one, so the single pixel count
    // does not depend on how far an animation has got.
    bv->WriteBool("chart.show_animation", false);
    if (n == 2) {
      BrickVal_SetChartLabels(topic, bv, "Q1 \"best\"\r\nQ2\r\nQ3");
      // The HTML parser ends an inline script at a script end tag even inside a string literal, so
      // this series name has to be escaped on the way out or the chart's data would be cut off.
      BrickVal_AddChartData(topic, bv, "North </script>", "rgb(200,40,40)", "12,19,3");
      bv->WriteBool("chart.show_legend", false);
    }
    QString objW;
    body += "<div style=\"width:" + QString::number(300) + "px\">" + BrickVal_GenerateChart(topic, bv, objW) + "</div>";
  }
  ASSERT_TRUE(FSite->FGP_DocReadyJs().contains("cChart(\"Chart3\",\"pie\",cdChart3);"));
  // The line chart's data is copied to window.line inside the ready function that holds the chart
  // code, where its variable is in scope. chartsReady is set last, so it also shows that the
  // statements before it ran through.
  const QString page = "<!doctype html><html><head><meta charset=\"utf-8\">"
                       "<script src=\"" + QUrl::fromLocalFile(scripts + "jquery/jquery.min.js").toString() + "\"></script>"
                       "<script src=\"" + QUrl::fromLocalFile(scripts + "chart/chart-min.js").toString() + "\"></script>"
                       "<script>$(document).ready(function(){" + FSite->FGP_DocReadyJs() + "window.line=cdChart2;window.chartsReady=1;});</script>"
                       "</head><body>" + body + "</body></html>";
  QDir().mkpath(FSite->DirOutputPreview());
  const QString file = FSite->DirOutputPreview() + "charts.html";
  ASSERT_TRUE(SaveTextFileUTF8(file, page, false));

  QWebEngineView view;
  auto* console = new TConsolePage(&view);
  view.setPage(console);
  console->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
  view.resize(800, 900);
  view.show();
  bool loaded = false;
  QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
  view.load(QUrl::fromLocalFile(file));
  ASSERT_TRUE(WaitFor([&] { return loaded; }));

  // Painted pixels of each canvas, the legends shown, then the line chart drawn again.
  QString answer;
  bool answered = false;
  // Returns an empty string until the page is ready. getImageData gives four bytes a pixel, so the
  // loop reads the alpha bytes 3, 7, 11 and so on, and more than 100 non-transparent pixels count
  // as drawn. Chart2 is drawn again before the instances are counted: replacing the old chart
  // leaves 3, keeping it would make 4.
  const QString probe =
      "(function(){if(!window.chartsReady)return '';var r=[];"
      "['Chart1','Chart2','Chart3'].forEach(function(u){var c=document.getElementById('chart_'+u);"
      "var d=c.getContext('2d').getImageData(0,0,c.width,c.height).data,p=0;"
      "for(var i=3;i<d.length;i+=4)if(d[i])p++;r.push(u+':'+(p>100?'drawn':'blank')+"
      "(document.getElementById('chart_'+u+'-legend')?'+legend':''));});"
      "cChart('Chart2','line',window.line);r.push('instances:'+Object.keys(Chart.instances).length);"
      "r.push('label:'+window.line.labels[0]);return r.join(' ');})()";
  // The flag keeps a second probe from starting while one is under way, since a successful run
  // draws Chart2 again. An empty answer clears it, so the next poll asks anew.
  ASSERT_TRUE(WaitFor([&] {
    if (!answered) {
      answered = true;
      view.page()->runJavaScript(probe, [&](const QVariant& v) {
        answer = v.toString();
        answered = !answer.isEmpty() ? true : false;
      });
    }
    return !answer.isEmpty();
  })) << console->Errors.join("\n").toStdString();
  EXPECT_EQ(answer, "Chart1:drawn+legend Chart2:drawn Chart3:drawn+legend instances:3 label:Q1 ''best''");
  EXPECT_TRUE(console->Errors.isEmpty()) << console->Errors.join("\n").toStdString();
}

} // namespace test_ChartsInBrowser
