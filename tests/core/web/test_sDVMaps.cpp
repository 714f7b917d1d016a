/*
 * Checks the markup that BuildMapMarkup returns for its two forms: an image whose address carries
 * the whole map, and a container followed by a script that builds a live map. The image form is
 * compared as text. The live form is also executed: the script is cut out of the markup, run under
 * node against fake map classes that log their calls, and the log comes back as JSON to compare.
 * The address of the image service is state shared between calls, so the test that changes it also
 * puts it back.
 */
#include "sDVMaps.h"

#include "zvTestSupport.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace test_sDVMaps {

namespace {

class MapsTest : public zvtest::TempDirTest {
protected:
  // Takes the text from the first opening tag to the last closing one; 8 is the length of the
  // opening tag. Using the last closing tag keeps an early one, for instance from a marker title,
  // inside the result, where RunScript can count it. Markup without a script gives a null string.
  static QString ScriptOf(const QString& html) {
    const qsizetype a = html.indexOf("<script>");
    const qsizetype b = html.lastIndexOf("</script>");
    if (a < 0 || b < a) return QString();
    return html.mid(a + 8, b - a - 8);
  }

  // Runs the map script under node against a stand-in of the maps interface whose geocoder
  // answers at once; returns what the script asked for: the geocoded addresses, the map and
  // the markers with their titles.
  QJsonObject RunScript(const QString& html) {
    const QString script = ScriptOf(html);
    EXPECT_EQ(script.count("</script"), 0);
    // The fake geocoder calls back before it returns, so the log is already full when the line
    // appended after the script prints it. Positions turn into text such as "at:Nice" or
    // "latlng:1,2", which shows whether a marker came from an address or from coordinates.
    const QString harness = QStringLiteral(R"JS(
var log = {geocoded: [], maps: [], markers: []};
var document = {getElementById: function(id) { return {id: id}; }};
var google = {maps: {
  GeocoderStatus: {OK: 'OK'},
  MapTypeId: {ROADMAP: 'roadmap', SATELLITE: 'satellite', HYBRID: 'hybrid', TERRAIN: 'terrain'},
  Geocoder: function() { this.geocode = function(req, cb) {
    log.geocoded.push(req.address); cb([{geometry: {location: 'at:' + req.address}}], 'OK'); }; },
  Map: function(el, opts) { log.maps.push({el: el.id, zoom: opts.zoom, type: opts.mapTypeId}); },
  LatLng: function(a, b) { this.toString = function() { return 'latlng:' + a + ',' + b; }; },
  Marker: function(o) { log.markers.push({position: String(o.position), title: o.title}); }
}};
)JS") + script + QStringLiteral("\nprocess.stdout.write(JSON.stringify(log));\n");
    const QString file = WriteFile("map.js", harness.toUtf8());
    QString out;
    // A syntax error shows up here, apart from errors that arise while running.
    EXPECT_EQ(zvtest::RunTool("node", {"--check", file}, &out), 0) << out.toStdString();
    // The parse below needs the output of the second run alone.
    out.clear();
    EXPECT_EQ(zvtest::RunTool("node", {file}, &out), 0) << out.toStdString();
    // Output that is not JSON gives an empty object, so the callers' comparisons fail instead of
    // crashing.
    return QJsonDocument::fromJson(out.toUtf8()).object();
  }
};

// Marker lines are trimmed and blank ones skipped, and each one kept is followed by a bar: Lyon
// and Nice give "Lyon|Nice|".
TEST_F(MapsTest, StaticMapAddress) {
  const QString html = BuildMapMarkup("", "400", "300", "5", "Paris", "Lyon\r\n\r\n  Nice  \r\n", 0,
                                      false, "");
  EXPECT_EQ(html,
            "<img src=\"http://maps.googleapis.com/maps/api/staticmap?size=400x300&center=Paris"
            "&markers=Lyon|Nice|&zoom=5&maptype=roadmap&sensor=false\" style=\"border: 1px solid "
            "#777;\"/>");

  // A type outside the known range, here 7, leaves maptype out altogether, and a centre of blanks
  // leaves out the center parameter.
  struct Case {
    int type;
    const char* centre;
    const char* markers;
    const char* expectedPart;
    bool present;
  } cases[] = {
      {7, "Paris", "", "maptype", false},
      {3, "Paris", "", "&maptype=terrain&", true},
      {1, "  ", "", "&center", false},
      // the centre keeps its label, markers lose theirs; reserved characters are escaped
      {0, "Tour Eiffel: Paris", "45.76,4.83:Lyon office\nrue d'Ulm, Paris", 
       "&center=Tour+Eiffel%3A+Paris&markers=45%2E76%2C4%2E83|rue+d%27Ulm%2C+Paris|&", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectedPart);
    const QString h = BuildMapMarkup("", "400", "300", "5", c.centre, c.markers, c.type, false, "");
    EXPECT_EQ(h.contains(c.expectedPart), c.present) << h.toStdString();
  }

  SetStaticMapServiceAddress("https://maps.example.test/static");
  // An empty marker list still writes "&markers=", unlike an empty centre.
  EXPECT_TRUE(BuildMapMarkup("", "1", "2", "3", "", "", 0, false, "")
                  .startsWith("<img src=\"https://maps.example.test/static?size=1x2&markers=&zoom=3"));
  // Restores the address that the first check of this test expects; the setting would otherwise
  // outlast the test.
  SetStaticMapServiceAddress("http://maps.googleapis.com/maps/api/staticmap");
}

TEST_F(MapsTest, LiveMapScriptRunsAndPlacesMarkers) {
  zvtest::NeedPeer("node");
  // Five lines give four markers, as the blank one is skipped. They mix coordinates with
  // addresses, and quotes, an accent and a closing script tag test the escaping.
  const QString markers = QStringLiteral(
      "45.76,4.83:Lyon office\n"
      "  \n"
      "Place de l'Op\u00e9ra, Paris:Chez l'ami \"Jo\"\n"
      "Nice:</script><script>alert(1)</script>\n"
      "-33.8568 , 151.2153\n");
  const QString html =
      BuildMapMarkup("", "600", "400", "12", "Paris \"centre\"", markers, 2, true, "m1");
  EXPECT_TRUE(html.startsWith("<div id=\"m1\" style=\"width:600px; height:400px; max-width:100%; "
                              "border: 1px solid #777; overflow: hidden;\"></div><script>"));
  // The tag in the Nice title must be escaped in the source, since an HTML parser would end the
  // script there. The title check further down shows that it still reads back whole.
  EXPECT_EQ(html.count("</script"), 1);
  const QJsonObject log = RunScript(html);
  // The centre is looked up first, then the two addresses; coordinates skip the geocoder.
  EXPECT_EQ(log["geocoded"].toArray(),
            QJsonArray({"Paris \"centre\"", QStringLiteral("Place de l'Op\u00e9ra, Paris"), "Nice"}));
  // The zoom must arrive as the number 12; the string "12" would not compare equal.
  EXPECT_EQ(log["maps"].toArray(), QJsonArray({QJsonObject{{"el", "m1"}, {"zoom", 12}, {"type", "hybrid"}}}));
  const QJsonArray m = log["markers"].toArray();
  // Stops the test here if the count is wrong, since the lines below index into the array.
  ASSERT_EQ(m.size(), 4);
  EXPECT_EQ(m[0].toObject()["position"].toString(), "latlng:45.76,4.83");
  EXPECT_EQ(m[0].toObject()["title"].toString(), "Lyon office");
  EXPECT_EQ(m[1].toObject()["title"].toString(), "Chez l'ami \"Jo\"");
  EXPECT_EQ(m[2].toObject()["title"].toString(), "</script><script>alert(1)</script>");
  // The blanks around the comma are gone, and the minus sign is kept.
  EXPECT_EQ(m[3].toObject()["position"].toString(), "latlng:-33.8568,151.2153");
  EXPECT_EQ(m[3].toObject()["title"].toString(), "");
}

TEST_F(MapsTest, LiveMapIdsAndTemplate) {
  zvtest::NeedPeer("node");
  // An empty id becomes six letters and digits, used by the container, the map and markers.
  const QString html = BuildMapMarkup("", "300", "200", "8", "Lyon", "Lyon:here", 0, true, "");
  const QRegularExpression re("^<div id=\"([0-9A-Za-z]{6})\"");
  const auto match = re.match(html);
  ASSERT_TRUE(match.hasMatch()) << html.toStdString();
  const QString id = match.captured(1);
  // The id is also the tail of a script variable name, so it may hold just characters that are
  // valid there.
  EXPECT_TRUE(html.contains("var map" + id + ";"));
  EXPECT_TRUE(html.contains("map:map" + id + ","));
  QJsonObject log = RunScript(html);
  EXPECT_EQ(log["maps"].toArray()[0].toObject()["el"].toString(), id);
  EXPECT_EQ(log["maps"].toArray()[0].toObject()["type"].toString(), "roadmap");

  // A template holding %ID% takes the id once; no markers gives the centre alone.
  const QString t = BuildMapMarkup("<div class=\"map\" id=\"%ID%\" data-x=\"%ID%\">", "1", "1", "4",
                                   "Rome", "", 0, true, "rm");
  // The second %ID% stays as text, and the closing div tag is added after the template.
  EXPECT_TRUE(t.startsWith("<div class=\"map\" id=\"rm\" data-x=\"%ID%\"></div><script>"));
  log = RunScript(t);
  EXPECT_EQ(log["geocoded"].toArray(), QJsonArray({"Rome"}));
  EXPECT_TRUE(log["markers"].toArray().isEmpty());

  // Numbers and ids that are not what they should be cannot break out of the script.
  const QString bad = BuildMapMarkup("", "100\"><b>", "1", "1});alert(1);//", "X", "", 0, true,
                                     "a-b;c");
  EXPECT_FALSE(bad.contains("<b>"));
  // Neither node nor the harness defines alert, so a call that slipped in through the zoom value
  // would throw and fail the run. The id "a-b;c" is reduced to "abc".
  log = RunScript(bad);
  EXPECT_EQ(log["maps"].toArray()[0].toObject()["el"].toString(), "abc");
}

} // namespace

} // namespace test_sDVMaps
