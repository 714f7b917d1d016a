// The map object: its accessors on new, Leaflet and older maps, the Leaflet script per map
// type (checked by node), hostile marker texts, design ids and the older service's markup.
#include "zvMediaTestSupport.h"

#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "uzvMapObject.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

namespace test_uzvMapObject {

using zvtest::ObjectTest;
using zvtest::RunNode;

namespace {

// Fixture for the map tests: Map renders a paragraph and leaves its script among the site's ready
// scripts, where a test reads it as text or runs it through RunWithFakeLeaflet.
class MapObjectTest : public ObjectTest {
protected:
  TZvTopic& T() { return *Topic("Parags01"); }
  TXMLTag* MapPara() {
    TXMLTag* bv = NewPara();
    bv->FindTag("gmap", true)->SetAttr("used", "yes");
    return bv;
  }
  // The width is optional for the caller, but the generator always needs a string to write to,
  // hence the local one.
  QString Map(TXMLTag* bv, QString* objW = nullptr) {
    QString w;
    const QString html = BrickVal_GenerateGMap(T(), bv, w);
    if (objW) *objW = w;
    return html;
  }
  // Runs the page's ready scripts with a stand-in Leaflet that records the calls.
  QString RunWithFakeLeaflet() {
    const QString harness =
        "var calls=[];function rec(n){return function(){calls.push(n+':'+JSON.stringify([].slice.call(arguments)));"
        "return o;};}"
        "var o={setView:rec('setView'),addTo:rec('addTo'),bindPopup:rec('bindPopup'),openPopup:rec('openPopup'),"
        "scrollWheelZoom:{disable:rec('noWheel')}};"
        "var L={map:rec('map'),tileLayer:rec('tileLayer'),marker:rec('marker')};\n" +
        FSite->FGP_DocReadyJs() + "\nprocess.stdout.write(calls.join('\\n'));";
    QString out;
    EXPECT_TRUE(RunNode(harness, false, &out)) << harness.toStdString();
    return out;
  }
};

} // namespace

TEST_F(MapObjectTest, NewMapReadsTheSampleOnLeaflet) {
  EditPass("publish", false);
  TXMLTag* bv = MapPara();
  // The title of a new map is the organisation name, and once that is empty the name of the site.
  FSite->SetOrganizationName("Acme Ltd");
  EXPECT_TRUE(Leaflet_IsUsed(T(), bv));
  EXPECT_EQ(Leaflet_GetLatLong(T(), bv, false), "33.6608333,-95.5652778");
  EXPECT_EQ(Leaflet_GetLatLong(T(), bv, true), "33.6608333,-95.5652778");
  EXPECT_EQ(Leaflet_GetTitle(T(), bv), "Acme Ltd");
  EXPECT_EQ(Leaflet_GetText(T(), bv), "I live here !");
  FSite->SetOrganizationName("");
  EXPECT_EQ(Leaflet_GetTitle(T(), bv), FSite->GetName());
  // Keeps the check above from passing on two empty strings.
  EXPECT_FALSE(FSite->GetName().isEmpty());

  // No brick value: the sample alone, without a title.
  EXPECT_EQ(Leaflet_GetLatLong(T(), nullptr, false), "33.6608333,-95.5652778");
  // Without a paragraph the title does not fall back to the site's name, although the site has
  // one.
  EXPECT_EQ(Leaflet_GetTitle(T(), nullptr), "");
  EXPECT_EQ(Leaflet_GetText(T(), nullptr), "I live here !");

  // Stored values win; an empty stored position stays empty.
  Leaflet_SetLatLong(bv, "");
  Leaflet_SetTitle(bv, "Shop");
  Leaflet_SetText(bv, "Open\r\ndaily");
  EXPECT_EQ(Leaflet_GetLatLong(T(), bv, false), "");
  EXPECT_EQ(Leaflet_GetTitle(T(), bv), "Shop");
  EXPECT_EQ(Leaflet_GetText(T(), bv), "Open\r\ndaily");
  QString objW;
  const QString html = Map(bv, &objW);
  // On published pages the id of the map element comes from the paragraph's uid, so it stays the
  // same each time the page is made.
  EXPECT_EQ(html, "<div class=\"lfmap\" style=\"width:100%;height:300px\" id=\"lfmap_" + bv->GetAttr("uid") + "\"></div>");
  EXPECT_EQ(objW, "100%");
  // A position that is no coordinate pair would stop the page's scripts: the map's script
  // takes the place of a map without position, the stored value stays as it is.
  for (const char* stored : {"", "north of the river", "91,0", "48.85;2.35"}) {
    Leaflet_SetLatLong(bv, QString::fromUtf8(stored));
    // The scripts add up within a pass. Without clearing them the checks would find the script of
    // the round before.
    FSite->FGP_DocReadyJs().clear();
    Map(bv, &objW);
    EXPECT_TRUE(FSite->FGP_DocReadyJs().contains(".setView([33.6608333,-95.5652778],16);"))
        << stored << ": " << FSite->FGP_DocReadyJs().toStdString();
    EXPECT_TRUE(FSite->FGP_DocReadyJs().contains("L.marker([33.6608333,-95.5652778])")) << stored;
    // An empty pair of brackets is what an empty position would leave behind if it went into the
    // script as stored.
    EXPECT_FALSE(FSite->FGP_DocReadyJs().contains("[]")) << stored;
    EXPECT_EQ(Leaflet_GetLatLong(T(), bv, false), QString::fromUtf8(stored));
  }
}

TEST_F(MapObjectTest, OlderMapsSwitchToLeafletOnlyWithAPositionAndNoApiKey) {
  // Leaflet is used when centre or markers hold a position and no API key is set. In a marker the
  // position stands before the colon, blanks around the comma are dropped, and a latitude of 95.5
  // is no position. With a key the older service stays, even if a position is found. Centre and
  // markers both stored empty give Leaflet too.
  const struct {
    const char* center;
    const char* markers;  // null: not stored
    bool apiKey;
    bool leaflet;
    const char* latLong;  // Leaflet_GetLatLong(.., true)
  } cases[] = {
      {"10 Downing St, London", "", false, false, ""},
      {"10 Downing St, London", "Office: here", false, false, ""},
      {"51.5033 , -0.1276", "", false, true, "51.5033,-0.1276"},
      {"51.5033,-0.1276", "", true, false, "51.5033,-0.1276"},
      {"London", "51.5,-0.12: Office", false, true, "51.5,-0.12"},
      {"London", "95.5,-0.12: Off the globe", false, false, ""},
      // Markers not stored: the sample's markers, which hold a position.
      {"London", nullptr, false, true, "33.6608333,-95.5652778"},
      {"", "", false, true, ""},
  };
  for (const auto& c : cases) {
    TXMLTag* bv = MapPara();
    bv->WriteString("gmap.center", c.center);
    // Not stored and stored empty are different states: only the first brings in the sample's
    // markers, so a null row must write nothing.
    if (c.markers) bv->WriteString("gmap.markers", c.markers);
    // The key belongs to the site and not to the paragraph, so each row sets or empties it again.
    FSite->SetGoogleApiKey(c.apiKey ? "KEY" : "");
    EXPECT_EQ(Leaflet_IsUsed(T(), bv), c.leaflet) << c.center;
    // The row without a centre only tests the choice of service; its last column is not compared.
    if (*c.center) {
      EXPECT_EQ(Leaflet_GetLatLong(T(), bv, true), c.latLong) << c.center;
    }
    // An explicit choice wins over what the data suggests, in both directions, even where an API
    // key is set.
    Leaflet_SetUsed(bv, !c.leaflet);
    EXPECT_EQ(Leaflet_IsUsed(T(), bv), !c.leaflet) << c.center;
  }
}

TEST_F(MapObjectTest, TitleOfOlderDataIsItsFirstPlainPlace) {
  TXMLTag* bv = MapPara();
  // Neither the blank line nor the coordinates can serve as a title, so the search goes on to the
  // markers. The text comes from the first marker with a colon.
  bv->WriteString("gmap.center", "  \r\n48.85,2.29");
  bv->WriteString("gmap.markers", "Eiffel Tower\r\nCafe: corner");
  EXPECT_EQ(Leaflet_GetTitle(T(), bv), "Eiffel Tower");
  EXPECT_EQ(Leaflet_GetText(T(), bv), "corner");
}

TEST_F(MapObjectTest, LeafletScriptPerMapType) {
  // Types 0 and 2 are street maps, 1 and 3 satellite maps; 2 and 3 also switch the attribution
  // control off. The address for type 0 has {x} before {y}, the others the reverse. That order
  // belongs to each server, and swapping it would fetch the wrong tiles.
  const struct {
    int type;
    const char* tiles;
    const char* layer;
    bool attribution;
  } cases[] = {
      {0, "https://tile.openstreetmap.org/{z}/{x}/{y}.png", "mapbox/streets-v11", true},
      {1, "https://server.arcgisonline.com/ArcGIS/rest/services/World_Imagery/MapServer/tile/{z}/{y}/{x}", "mapbox.satellite", true},
      {2, "https://server.arcgisonline.com/ArcGIS/rest/services/World_Street_Map/MapServer/tile/{z}/{y}/{x}", "mapbox/streets-v11", false},
      {3, "https://server.arcgisonline.com/ArcGIS/rest/services/World_Imagery/MapServer/tile/{z}/{y}/{x}", "mapbox.satellite", false},
  };
  for (const auto& c : cases) {
    // Each row needs its own pass, because calls[0] below must be this row's map and not one left
    // from the row before.
    EditPass("publish", false);
    TXMLTag* bv = MapPara();
    bv->WriteInteger("gmap.maptype", c.type);
    bv->WriteInteger("gmap.zoom", 12);
    bv->WriteString("gmap.width", "640px");
    bv->WriteString("gmap.height", "20em");
    Leaflet_SetLatLong(bv, "48.8587022, 2.2945537");
    Leaflet_SetTitle(bv, "Tower");
    // With an empty text the popup is the bold title alone, without a line break after it.
    Leaflet_SetText(bv, "");
    QString objW;
    const QString uid = bv->GetAttr("uid");
    EXPECT_EQ(Map(bv, &objW), "<div class=\"lfmap\" style=\"width:640px;height:20em\" id=\"lfmap_" + uid + "\"></div>");
    EXPECT_EQ(objW, "640px");
    const QString js = FSite->FGP_DocReadyJs();
    EXPECT_TRUE(RunNode(js, true)) << js.toStdString();
    // The start mark is for design pages only and must not reach a published script.
    EXPECT_FALSE(js.contains("/*lfstart*/"));
    const QStringList calls = RunWithFakeLeaflet().split('\n');
    // Types 2 and 3 pass the option to L.map, yet their tile layer still carries the attribution
    // text checked below.
    const QString map = "map:[\"lfmap_" + uid + "\"" + (c.attribution ? "" : ",{\"attributionControl\":false}") + "]";
    // An assertion that stops the test, because the lines below read the list up to index 7.
    ASSERT_GE(calls.size(), 8) << calls.join('\n').toStdString();
    EXPECT_EQ(calls[0], map);
    EXPECT_EQ(calls[1], "setView:[[48.8587022,2.2945537],12]");
    EXPECT_TRUE(calls[2].startsWith("tileLayer:[\"" + QString(c.tiles) + "\",{\"attribution\":\"&copy; <a class='zv-lflnk'"))
        << calls[2].toStdString();
    EXPECT_TRUE(calls[2].endsWith("\"id\":\"" + QString(c.layer) + "\"}]")) << calls[2].toStdString();
    EXPECT_EQ(calls[4], "noWheel:[]");
    EXPECT_EQ(calls[5], "marker:[[48.8587022,2.2945537]]");
    EXPECT_EQ(calls[7], "bindPopup:[\"<b>Tower</b>\"]");
  }
}

// Only three settings are written. The street layer id is not among them and keeps its default,
// which shows that the settings work independently of each other.
TEST_F(MapObjectTest, TileAddressesAreSettings) {
  SettingsIni().WriteString("Leaflet", "ApiUrlStreet", "https://tiles.example/s/{z}/{x}/{y}.png");
  SettingsIni().WriteString("Leaflet", "ApiUrlSatellite", "https://tiles.example/a/{z}/{x}/{y}.jpg");
  SettingsIni().WriteString("Leaflet", "mapsatellite", "sat");
  EXPECT_EQ(LeafletTileUrl(0), "https://tiles.example/s/{z}/{x}/{y}.png");
  // Type 2 shares the street setting with type 0, and type 3 the satellite setting with type 1.
  EXPECT_EQ(LeafletTileUrl(2), "https://tiles.example/s/{z}/{x}/{y}.png");
  EXPECT_EQ(LeafletTileUrl(3), "https://tiles.example/a/{z}/{x}/{y}.jpg");
  EXPECT_EQ(LeafletTileLayerId(1), "sat");
  EXPECT_EQ(LeafletTileLayerId(0), "mapbox/streets-v11");
}

TEST_F(MapObjectTest, HostileMarkerTextsStayTextInsideTheScript) {
  EditPass("publish", false);
  TXMLTag* bv = MapPara();
  // Stored as the editor stores text: markup characters as entities.
  const QString title = QString::fromUtf8("Say \"hi\" \\ it's </script><img src=x onerror=alert(1)>");
  // U+2028 counted as a line end inside string literals in older JavaScript, and the last
  // backslash would escape the closing quote.
  const QString text = QString::fromUtf8("line\u2028one\r\n</SCRIPT> & \\'two'\\");
  // Starts like a position but goes on with code. A position is written into the script without
  // quotes, so it must be checked as a whole and not just at its start.
  Leaflet_SetLatLong(bv, "1,2);alert(document.cookie);//");
  Leaflet_SetTitle(bv, HtmlEscapeLines(title, "\r\n"));
  Leaflet_SetText(bv, HtmlEscapeLines(text, "\r\n"));
  Map(bv);
  const QString js = FSite->FGP_DocReadyJs();
  EXPECT_TRUE(RunNode(js, true)) << js.toStdString();
  // Compared without regard to case, as HTML reads tag names that way; the marker text holds the
  // upper-case form.
  EXPECT_FALSE(js.contains("</script", Qt::CaseInsensitive));
  EXPECT_FALSE(js.contains(QChar(0x2028)));
  EXPECT_FALSE(js.contains("alert(document"));
  const QStringList calls = RunWithFakeLeaflet().split('\n');
  ASSERT_GE(calls.size(), 8);
  // The position is no coordinate pair: the map shows the place of a map without one.
  EXPECT_EQ(calls[1], "setView:[[33.6608333,-95.5652778],16]");
  // The popup is markup that shows both texts as they read, the line break as "<br>".
  const QString popup = "<b>" + HtmlEscape(title) + "</b><br>" +
                        HtmlEscape(HtmlToText(QString::fromUtf8("line\u2028one"))) + "<br>" +
                        HtmlEscape(QString::fromUtf8("</SCRIPT> & \\'two'\\"));
  // The recorder writes the arguments of a call as a compact JSON array, so the expected popup is
  // put into the same form.
  const QString expected = QString::fromUtf8(QJsonDocument(QJsonArray{popup}).toJson(QJsonDocument::Compact));
  EXPECT_EQ(calls[7], "bindPopup:" + expected);
  // Checks the expected value itself: if HtmlEscape changed nothing, both sides above could agree
  // and still be wrong.
  EXPECT_TRUE(popup.contains("Say &quot;hi&quot; \\ it&apos;s &lt;/script&gt;&lt;img src=x onerror=alert(1)&gt;"))
      << popup.toStdString();
}

// The same paragraph is rendered twice in one pass, and each time it must get its own element id
// and variable. Leaflet refuses to set up a second map in an element that already holds one.
TEST_F(MapObjectTest, DesignPagesGetAFreshIdEachTime) {
  EditPass("design", true);
  TXMLTag* bv = MapPara();
  const QString first = Map(bv);
  const QString second = Map(bv);
  static const QRegularExpression id("id=\"lfmap_([0-9a-f]{12})\"");
  const auto m1 = id.match(first), m2 = id.match(second);
  ASSERT_TRUE(m1.hasMatch()) << first.toStdString();
  ASSERT_TRUE(m2.hasMatch()) << second.toStdString();
  EXPECT_NE(m1.captured(1), m2.captured(1));
  const QString js = FSite->FGP_DocReadyJs();
  // The script variable carries the same digits as the element's id. On design pages each map's
  // script stands between a start and an end mark.
  EXPECT_TRUE(js.startsWith("/*lfstart*/var lfmap_" + m1.captured(1) + "=L.map("));
  EXPECT_EQ(js.count("/*lfstart*/"), 2);
  EXPECT_TRUE(js.endsWith("/*lfend*/"));
  EXPECT_TRUE(RunNode(js, true));
}

TEST_F(MapObjectTest, NoMarkerWithoutTitleAndText) {
  EditPass("publish", false);
  TXMLTag* bv = MapPara();
  Leaflet_SetTitle(bv, "");
  // A single blank counts as no text. The map itself is still drawn; only the marker and its popup
  // are left out.
  Leaflet_SetText(bv, " ");
  Map(bv);
  EXPECT_FALSE(FSite->FGP_DocReadyJs().contains("L.marker")) << FSite->FGP_DocReadyJs().toStdString();
}

TEST_F(MapObjectTest, OlderMapsUseTheMapServiceWithTheirScriptAmongTheReadyScripts) {
  EditPass("publish", false);
  TXMLTag* bv = MapPara();
  bv->WriteString("gmap.center", "10 Downing St, London");
  bv->WriteString("gmap.markers", "");
  bv->WriteString("gmap.height", "250px");
  // The type numbers mean something else here: 2 is the hybrid view of the older service, but a
  // street map on Leaflet.
  bv->WriteInteger("gmap.maptype", 2);
  QString objW;
  const QString html = Map(bv, &objW);
  const QString uid = bv->GetAttr("uid");
  EXPECT_EQ(html, "<div class=\"wrapper-with-intrinsic-ratio\" style=\"padding-bottom:250px\"><div id=\"map_" + uid +
                      "\" class=\"ggmap element-to-stretch\" style=\"border:1px solid silver; overflow:hidden\"></div></div>");
  EXPECT_EQ(objW, "100%");
  const QString js = FSite->FGP_DocReadyJs();
  // The geocoder has to be created first, because the script after it uses it to turn the address
  // into a place on the map.
  EXPECT_TRUE(js.startsWith("geocoder = new google.maps.Geocoder();var mapmap_" + uid)) << js.toStdString();
  EXPECT_TRUE(js.contains("google.maps.MapTypeId.HYBRID"));
  EXPECT_TRUE(js.contains("address: \"10 Downing St, London\""));
  EXPECT_TRUE(RunNode(js, true)) << js.toStdString();
}

TEST_F(MapObjectTest, OlderMapsWithoutCentreTakeTheSamplesFirstPlace) {
  EditPass("publish", false);
  TXMLTag* bv = MapPara();
  // The marker holds an address instead of a position, which keeps the map on the older service.
  // The part before the colon is looked up, and the part after it is the label.
  bv->WriteString("gmap.markers", "Office Rd, Springfield: HQ");
  // Stops here if Leaflet is chosen after all, since the checks below are about the older
  // service's script.
  ASSERT_FALSE(Leaflet_IsUsed(T(), bv));
  Map(bv);
  const QString js = FSite->FGP_DocReadyJs();
  // No centre was stored, so the map is centred on the sample's place, while the stored marker
  // keeps its own address.
  EXPECT_TRUE(js.contains("geocoder.geocode( { address: \"Provine St,Paris,Texas\" }")) << js.toStdString();
  EXPECT_TRUE(js.contains("address:\"Office Rd, Springfield\"")) << js.toStdString();
  EXPECT_TRUE(js.contains("HQ")) << js.toStdString();
}

} // namespace test_uzvMapObject
