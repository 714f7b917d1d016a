/*
 * Draws the map object of a paragraph. BrickVal_GenerateGMap asks Leaflet_IsUsed which service
 * applies, then LeafletMap or GoogleMap builds the markup and appends the map's script to the
 * site's ready scripts, so the returned markup holds just the container. The Leaflet accessors
 * prefer their own stored child and otherwise derive a value from the older centre and marker
 * lines. Those lines have the form "place:caption", and the place is either a coordinate pair or
 * an address.
 */
#include "uzvMapObject.h"

#include "uzvSampleContent.h"

#include <QtCore/QRegularExpression>

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVMaps.h"
#include "sDVUtils.h"
#include "uzvBrickProps.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvPageUids.h"

namespace {

// Goes into the map script unquoted and without a further check, so it must stay a plain number
// pair without blanks.
const QString kSamplePosition = QStringLiteral("33.6608333,-95.5652778");

QString PathOf(const char* child) { return QStringLiteral("gmap.") + QLatin1String(child); }

// Tests presence, not content: a child stored with an empty value still counts and keeps the
// accessors from falling back to the older data.
bool HasChild(const TXMLTag* bv, const char* child) { return bv && bv->FindTag(PathOf(child)) != nullptr; }

// A null brick value reads like a missing child, which lets Leaflet_IsUsed and Leaflet_GetLatLong
// work without one.
QString Read(const TXMLTag* bv, const char* child, const QString& def = QString()) {
  return bv ? bv->ReadString(PathOf(child), def) : def;
}

QString ParisTexas() { return ZvTr("Paris, Texas"); }

// The pair comes first in the pattern; otherwise a CR LF would split twice and leave an empty line
// between.
QStringList Lines(const QString& text) { return text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))); }

// The first line whose place (before its first ":") reads as a position, blanks removed.
QString PositionInLines(const QString& text) {
  // All digits are optional here, so even a lone "," matches; Leaflet_GetLatLong therefore checks
  // the result again with IsLatLongText.
  static const QRegularExpression pattern(QStringLiteral("^-?\\d*(\\.\\d+)?\\s*,\\s*-?\\d*(\\.\\d+)?$"));
  for (QString line : Lines(text)) {
    // The caption is cut off before the test: "48.85, 2.35:Office" becomes "48.85,2.35".
    const qsizetype colon = line.indexOf(u':');
    if (colon >= 0) line = line.left(colon);
    line.remove(QRegularExpression(QStringLiteral("\\s")));
    if (pattern.match(line).hasMatch()) return line;
  }
  return QString();
}

// A script string literal of any text.
QString JS(const QString& text) { return u'"' + EscapeJSString(text, QString()) + u'"'; }

// The position as the script may take it: blanks removed, anything but a position emptied.
QString ScriptPosition(const QString& latLong) {
  // The result is written between the brackets of setView and L.marker as code, not as a string,
  // so text that fails the test must not get through.
  if (!IsLatLongText(latLong)) return QString();
  QString s = latLong;
  s.remove(QRegularExpression(QStringLiteral("\\s")));
  return s;
}

// A fresh 12-digit id from the renderers' random source.
QString NewMapId() {
  // Padding to 16 hex digits keeps leading zeros, so the cut yields 12 digits even for a small
  // number.
  return QString::number(ZvRandom().generate64(), 16).rightJustified(16, u'0').left(12);
}

// Returns an empty div and queues the script that fills it. The div's id and the script's variable
// are the same text, "lfmap_" plus the id, so both must be built from one value.
QString LeafletMap(TZvTopic& topic, TXMLTag* bv, QString& objW) {
  TZvSite& site = *topic.ParentSite();
  objW = Read(bv, "width", QStringLiteral("100%"));
  const QString height = Read(bv, "height", QStringLiteral("300px"));
  const int mapType = bv->ReadInteger(PathOf("maptype"), 0);
  const int zoom = bv->ReadInteger(PathOf("zoom"), 16);
  // On design pages each rendering gets a new id, so a map drawn again does not share its element
  // id or variable with the earlier one; elsewhere the id comes from the brick's uid.
  const QString id = site.FGP_Design ? NewMapId() : PageUid(bv->GetAttr(QStringLiteral("uid")));

  // The popup is markup: the title and text are shown as the plain texts they hold.
  const QString title = HtmlToText(Leaflet_GetTitle(topic, bv)).trimmed();
  QString text = Leaflet_GetText(topic, bv);
  // The marker carries the line breaks through HtmlToText and HtmlEscape; it turns into a br tag
  // only after escaping, or the tag itself would be escaped.
  text.replace(kCrLf, QStringLiteral("{CRLF}"));
  text = HtmlToText(text).trimmed();
  text = HtmlEscape(text).replace(QStringLiteral("{CRLF}"), QStringLiteral("<br>"));
  QString popup = text;
  // Title "Shop" with text "Open" gives "<b>Shop</b><br>Open"; without a text the break is left
  // out too.
  if (!title.isEmpty())
    popup = QStringLiteral("<b>") + HtmlEscape(title) + QStringLiteral("</b>") +
            (text.isEmpty() ? QString() : QStringLiteral("<br>") + text);

  // A stored position that is no coordinate pair (empty, damaged, typed in another form) would
  // stop the page's scripts: the map shows the place a map without position shows.
  QString position = ScriptPosition(Leaflet_GetLatLong(topic, bv, false));
  if (position.isEmpty()) position = kSamplePosition;
  const QString map = QStringLiteral("lfmap_") + id;
  QString js;
  if (site.FGP_Design) js += QStringLiteral("/*lfstart*/");
  // Map types from 2 up are created without Leaflet's attribution control. The position supplies
  // both array elements of setView, as in "[33.66,-95.56]".
  js += QStringLiteral("var ") + map + QStringLiteral("=L.map(\"") + map + u'"' +
        (mapType >= 2 ? QStringLiteral(",{attributionControl:false}") : QString()) + QStringLiteral(").setView([") +
        position + QStringLiteral("],") + QString::number(zoom) + QStringLiteral(");");
  js += QStringLiteral("L.tileLayer(") + JS(LeafletTileUrl(mapType)) +
        QStringLiteral(",{attribution:\"&copy; <a class='zv-lflnk' target='_blank' href='https://www.openstreetmap.org/'>"
                       "OpenStreetMap</a> \u00a9 <a class='zv-lflnk' target='_blank' href='https://www.mapbox.com/'>"
                       "Mapbox</a>\",id:") +
        JS(LeafletTileLayerId(mapType)) + QStringLiteral("}).addTo(") + map + QStringLiteral(");");
  js += map + QStringLiteral(".scrollWheelZoom.disable();");
  // With neither title nor text there is no marker at all, just the map. The marker is added to
  // the map before its popup is opened, because Leaflet can open a popup only on a layer that is
  // on a map.
  if (!popup.isEmpty()) {
    const QString marker = QStringLiteral("lfmkr_") + id;
    js += QStringLiteral("var ") + marker + QStringLiteral(" = L.marker([") + position + QStringLiteral("]).addTo(") +
          map + QStringLiteral(");") + marker + QStringLiteral(".bindPopup(") + JS(popup) +
          QStringLiteral(").openPopup();");
  }
  if (site.FGP_Design) js += QStringLiteral("/*lfend*/");
  site.FGP_DocReadyJs() += js;

  return QStringLiteral("<div class=\"lfmap\" style=\"width:") + HtmlEscapeAttr(objW) + QStringLiteral(";height:") +
         HtmlEscapeAttr(height) + QStringLiteral("\" id=\"") + map + QStringLiteral("\"></div>");
}

QString GoogleMap(TZvTopic& topic, TXMLTag* bv, QString& objW) {
  TZvSite& site = *topic.ParentSite();
  objW = Read(bv, "width", QStringLiteral("100%"));
  const QString height = Read(bv, "height", QStringLiteral("300px"));
  const QString sample = GetSampleMapLocation(false, false);
  // For a sample of "A:x", line feed, "B:y", the centre default is "A" and the markers default is
  // "B:y".
  const qsizetype lf = sample.indexOf(u'\n');
  const QString markersDef = lf >= 0 ? sample.mid(lf + 1) : QString();
  // The first marker's place is the centre, the second marker the marker.
  const qsizetype colon = sample.indexOf(u':');
  const QString centreDef = (colon >= 0 ? sample.left(colon) : sample).trimmed();
  const int zoom = bv->ReadInteger(PathOf("zoom"), 16);
  const QString centre = Read(bv, "center", centreDef);
  const QString markers = Read(bv, "markers", markersDef);
  const int mapType = bv->ReadInteger(PathOf("maptype"), 0);
  const QString id = QStringLiteral("map_") + PageUid(bv->GetAttr(QStringLiteral("uid")));

  const QString inner = BuildMapMarkup(
      QStringLiteral("<div id=\"%ID%\" class=\"ggmap element-to-stretch\" style=\"border:1px solid silver; overflow:hidden\">"),
      objW, height, QString::number(zoom), centre, markers, mapType, true, id);
  QString html = QStringLiteral("<div class=\"wrapper-with-intrinsic-ratio\" style=\"padding-bottom:") +
                 HtmlEscapeAttr(height) + QStringLiteral("\">") + inner + QStringLiteral("</div>");
  // The map's script runs with the page's other ready scripts.
  const qsizetype open = html.indexOf(QStringLiteral("<script"));
  // Only the first script element is moved: its body goes to the ready scripts and the whole
  // element leaves the markup, so it does not run twice. The 9 is the length of the closing tag.
  if (open >= 0) {
    const qsizetype body = html.indexOf(u'>', open);
    const qsizetype close = html.indexOf(QStringLiteral("</script>"), body);
    if (body >= 0 && close >= 0) {
      site.FGP_DocReadyJs() += html.mid(body + 1, close - body - 1);
      html.remove(open, close + 9 - open);
    }
  }
  return html;
}

} // namespace

// Matches links by their exact text "Leaflet", which exist only once the maps are created, so it
// has to run after the map scripts. It needs jQuery on the page.
QString LeafletCreditLinksScript() {
  return QStringLiteral("$(\".lfmap\").each(function(){$(this).find(\"a\").each(function(){"
                        "if($(this).text()==\"Leaflet\"){$(this).attr(\"target\",\"_blank\");"
                        "$(this).addClass(\"zv-lflnk\");$(this).attr(\"title\",\"\");}});});");
}

// Types 0 and 2 share one settings key, so a configured street address replaces both defaults. The
// ArcGIS templates put {y} before {x}, unlike the OpenStreetMap one.
QString LeafletTileUrl(int mapType) {
  const TDVIniFile& ini = SettingsIni();
  const QString section = QStringLiteral("Leaflet");
  if (mapType % 2 == 0)
    return ini.ReadString(section, QStringLiteral("ApiUrlStreet"),
                          mapType == 0 ? QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png")
                                       : QStringLiteral("https://server.arcgisonline.com/ArcGIS/rest/services/"
                                                        "World_Street_Map/MapServer/tile/{z}/{y}/{x}"));
  return ini.ReadString(section, QStringLiteral("ApiUrlSatellite"),
                        QStringLiteral("https://server.arcgisonline.com/ArcGIS/rest/services/World_Imagery/MapServer/"
                                       "tile/{z}/{y}/{x}"));
}

// Leaflet fills an {id} placeholder of the tile template with this value. The built-in templates
// have none, so it matters only for a configured address that does.
QString LeafletTileLayerId(int mapType) {
  const TDVIniFile& ini = SettingsIni();
  return mapType % 2 == 0
             ? ini.ReadString(QStringLiteral("Leaflet"), QStringLiteral("mapstreets"), QStringLiteral("mapbox/streets-v11"))
             : ini.ReadString(QStringLiteral("Leaflet"), QStringLiteral("mapsatellite"), QStringLiteral("mapbox.satellite"));
}

// A stored position is returned unchecked, even with bEmptyIfNotValid, so a caller that writes it
// into a script must test it first, as LeafletMap does through ScriptPosition.
QString Leaflet_GetLatLong(TZvTopic&, TXMLTag* ABrickVal, bool bEmptyIfNotValid) {
  if (HasChild(ABrickVal, "latlong")) return Read(ABrickVal, "latlong");
  const QString sample = GetSampleMapLocation(false, false);
  // The centre comes first, so its position wins over those of the markers.
  const QString lines =
      ABrickVal ? Read(ABrickVal, "center", ParisTexas()) + kCrLf + Read(ABrickVal, "markers", sample) : sample;
  QString result = PositionInLines(lines);
  if (!IsLatLongText(result)) result = bEmptyIfNotValid ? QString() : kSamplePosition;
  return result;
}

QString Leaflet_GetText(TZvTopic&, TXMLTag* ABrickVal) {
  if (HasChild(ABrickVal, "text")) return Read(ABrickVal, "text");
  const QString sample = GetSampleMapLocation(false, false);
  for (const QString& line : Lines(ABrickVal ? Read(ABrickVal, "markers", sample) : sample)) {
    const qsizetype colon = line.indexOf(u':');
    // Only the first colon separates: "A:open 9:00" gives "open 9:00". A line "A:" ends the search
    // with an empty text.
    if (!line.trimmed().isEmpty() && colon >= 0) return line.mid(colon + 1).trimmed();
  }
  return QString();
}

QString Leaflet_GetTitle(TZvTopic& topic, TXMLTag* ABrickVal) {
  if (!ABrickVal) return QString();
  QString result;
  if (HasChild(ABrickVal, "title")) {
    result = Read(ABrickVal, "title");
  } else {
    // Lines with a caption and bare positions are passed over: centre "48.85,2.35" with the marker
    // line "Main Street 1" gives "Main Street 1".
    for (const QString& line : Lines(Read(ABrickVal, "center", ParisTexas()) + kCrLf + Read(ABrickVal, "markers"))) {
      if (!line.trimmed().isEmpty() && !line.contains(u':') && !IsLatLongText(line)) {
        result = line;
        break;
      }
    }
  }
  // Applies to a stored title as well as a derived one. ZvTr supplies the compared name, so the
  // match depends on the current language.
  if (result == ParisTexas() && Leaflet_IsUsed(topic, ABrickVal)) {
    const TZvSite& site = *topic.ParentSite();
    result = site.GetOrganizationName();
    if (result.isEmpty()) result = site.GetName();
  }
  return result;
}

// The stored choice decides first. Without it, Google is used when older data has no readable
// position, or has one and the site has a Google API key.
bool Leaflet_IsUsed(TZvTopic& topic, TXMLTag* ABrickVal) {
  if (HasChild(ABrickVal, "leaflet_used")) return ABrickVal->ReadBool(PathOf("leaflet_used"), true);
  QString older = Read(ABrickVal, "center");
  if (older.isEmpty()) older = Read(ABrickVal, "markers");
  if (older.isEmpty()) return true;
  // Asks for the empty result, since the sample position would otherwise pass for one of the map's
  // own.
  if (Leaflet_GetLatLong(topic, ABrickVal, true).isEmpty()) return false;
  return topic.ParentSite()->GetGoogleApiKey().isEmpty();
}

// Once written, this child takes precedence over the older centre and marker lines; the text is
// stored without a check.
void Leaflet_SetLatLong(TXMLTag* ABrickVal, const QString& ALatLong) {
  if (ABrickVal) ABrickVal->WriteString(PathOf("latlong"), ALatLong);
}
void Leaflet_SetTitle(TXMLTag* ABrickVal, const QString& ATitle) {
  if (ABrickVal) ABrickVal->WriteString(PathOf("title"), ATitle);
}
void Leaflet_SetText(TXMLTag* ABrickVal, const QString& AText) {
  if (ABrickVal) ABrickVal->WriteString(PathOf("text"), AText);
}
void Leaflet_SetUsed(TXMLTag* ABrickVal, bool bUse) {
  if (ABrickVal) ABrickVal->WriteBool(PathOf("leaflet_used"), bUse);
}

// A null brick value gives empty markup and leaves objW untouched.
QString BrickVal_GenerateGMap(TZvTopic& topic, TXMLTag* ABrickVal, QString& objW) {
  if (!ABrickVal) return QString();
  return Leaflet_IsUsed(topic, ABrickVal) ? LeafletMap(topic, ABrickVal, objW) : GoogleMap(topic, ABrickVal, objW);
}
