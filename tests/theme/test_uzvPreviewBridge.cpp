// The scripts of the preview bridge: their exact forms, and every one of them a valid script
// whatever the values hold.
#include "zvQtPrinters.h"
#include "uzvPreviewBridge.h"
#include "zvTestSupport.h"

#include <gtest/gtest.h>

namespace test_uzvPreviewBridge {

namespace {

TEST(PreviewScripts, Forms) {
  // The slash of a closing tag is written as \/, which JavaScript reads as a plain slash. The page
  // gets the value unchanged, while the script text holds no "</" that could end a script element
  // around it.
  EXPECT_EQ(PreviewSetSelTextScript("#logo h1", "Hi <b>there</b>", true), R"js($("#logo h1").html("Hi <b>there<\/b>"))js");
  EXPECT_EQ(PreviewSetSelTextScript("#logo", "x", false), R"js($("#logo").text("x"))js");
  EXPECT_EQ(PreviewSetSelAttrScript("img.logo", "src", "logo.png"), R"js($("img.logo").attr("src","logo.png"))js");
  EXPECT_EQ(PreviewSetSelCSSScript("button.btn[data-toggle=\"collapse\"]", "color", "red"),
            R"js(SSSet( "button.btn[data-toggle=\"collapse\"]", "color","red");)js");
  EXPECT_EQ(PreviewDelSelCSSScript("#logo", "float"), R"js(SSDel( "#logo", "float");)js");
  EXPECT_EQ(PreviewLoadGoogleFontScript("Open Sans"), "WebFont.load({google:{families:['Open Sans']}});");
  // Only a CR LF pair is removed. A lone LF or a lone CR stays, as between b(), c() and d().
  EXPECT_EQ(PreviewPrepareScript("a();\r\nb();\nc();\rd();"), "a();b();\nc();\rd();");
}

// Values that would end a literal early or add code come out as data.
TEST(PreviewScripts, EveryScriptChecksWithNode) {
  zvtest::NeedPeer("node");
  // Each value strains another part of the quoting: the double quote ends the selector literals,
  // the apostrophe the font literal, a last backslash would swallow the closing quote, and U+2028
  // and U+2029 are line ends in older JavaScript.
  const QStringList hostile{
      "plain", "quote\" and 'apostrophe'", "back\\slash\\", "line\r\nbreak", "lone\nfeed and\rreturn",
      "\");alert(1);(\"", "'}]});alert(1);//", QString::fromUtf8("sep\u2028ar\u2029ators"), "</script><script>x()"};
  QString all;
  for (const QString& v : hostile) {
    // The same value goes into every argument. Nine values with six scripts each give 54 scripts
    // in one file, so node starts only once for all.
    for (const QString& s : {PreviewSetSelTextScript(v, v, true), PreviewSetSelTextScript(v, v, false),
                             PreviewSetSelAttrScript(v, v, v), PreviewSetSelCSSScript(v, v, v),
                             PreviewDelSelCSSScript(v, v), PreviewLoadGoogleFontScript(v)})
      all += PreviewPrepareScript(s) + ";\n";
  }
  QTemporaryDir dir;
  const QString file = dir.filePath("bridge.js");
  zvtest::WriteBytes(file, all.toUtf8());
  QString output;
  // With --check node parses the file without running it, so $, SSSet and WebFont need not exist
  // here.
  EXPECT_EQ(zvtest::RunTool("node", {"--check", file}, &output), 0) << output.toStdString();

  // Run with recording stand-ins: each call receives the values unchanged.
  const QString runner = dir.filePath("run.js");
  QString script = "var seen=[];function $(s){seen.push(s);var o={html:function(v){seen.push(v)},text:function(v){seen.push(v)},"
                   "attr:function(a,b){seen.push(a,b)}};return o;}\n"
                   "function SSSet(a,b,c){seen.push(a,b,c)}function SSDel(a,b){seen.push(a,b)}\n"
                   "var WebFont={load:function(o){seen.push(o.google.families[0])}};\n";
  for (const QString& v : hostile)
    script += PreviewPrepareScript(PreviewSetSelCSSScript(v, v, v)) + ";\n" + PreviewPrepareScript(PreviewLoadGoogleFontScript(v)) + ";\n";
  script += "process.stdout.write(JSON.stringify(seen));\n";
  zvtest::WriteBytes(runner, script.toUtf8());
  ASSERT_EQ(zvtest::RunTool("node", {runner}, &output), 0) << output.toStdString();
  QStringList expected;
  // Four entries for each value: selector, property and value from SSSet, then the family from
  // WebFont.load.
  for (const QString& v : hostile) expected << v << v << v << v;
  QString json = "[";
  for (int i = 0; i < expected.size(); ++i) {
    QString e = expected[i];
    // Backslashes are doubled first. Done later, this would also double the ones put in for quotes
    // and line ends.
    e.replace("\\", "\\\\").replace("\"", "\\\"").replace("\r", "\\r").replace("\n", "\\n");
    json += (i ? "," : "") + QString("\"") + e + "\"";
  }
  json += "]";
  EXPECT_EQ(output.trimmed(), json);
}

} // namespace

} // namespace test_uzvPreviewBridge
