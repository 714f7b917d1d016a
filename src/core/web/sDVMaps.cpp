/*
 * Builds the HTML of one map, either as an img whose address asks the static-map service for a
 * picture or as a container with a script that draws a live map in the browser. BuildMapMarkup
 * reduces the numeric texts to digits and points, splits the markers into lines and then branches
 * on live. Locations are URL-encoded in the static form and escaped as script strings in the live
 * form, except coordinate pairs, which enter the script as bare numbers. The service address is
 * shared state, read while the markup is built.
 */
#include "sDVMaps.h"

#include "sDVHTMLUtils.h"
#include "sDVNames.h"
#include "sDVUtils.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace {

// The getter and the setter below share this one string; the setter writes through the returned
// reference, and later static maps use the new address.
QString& StaticMapAddress() {
  static QString address = QStringLiteral("http://maps.googleapis.com/maps/api/staticmap");
  return address;
}

// A number as it may enter markup, address and script: digits and decimal points only.
QString NumberText(const QString& text) {
  // "100px" gives "100", "-5" gives "5", and a text without digits or points gives "0", so the
  // markup does not end up with a missing number.
  QString out;
  for (QChar c : text)
    if (c.isDigit() && c.unicode() < 128) out += c;
    else if (c == u'.') out += c;
  return out.isEmpty() ? QStringLiteral("0") : out;
}

struct TMapLocation {
  QString Location;
  QString Label;
};

// "location:label": the cut at the first colon; a colon in first place does not cut the
// location but still gives the label.
TMapLocation SplitLocation(const QString& text) {
  TMapLocation loc;
  // "Main Street 1: Shop" gives the location "Main Street 1" and the label "Shop"; without a colon
  // the label is empty.
  const qsizetype colon = text.indexOf(u':');
  loc.Location = (colon > 0 ? text.left(colon) : text).trimmed();
  loc.Label = colon >= 0 ? text.mid(colon + 1).trimmed() : QString();
  return loc;
}

bool IsCoordinatePair(const QString& location) {
  // "48.85, 2.35" and "-.5,10" match, "48.,2" does not. A match is written into the script without
  // quotes, so the pattern must not admit more than numbers, signs, a comma and white space.
  static const QRegularExpression re(
      QStringLiteral("^-?(\\d+(\\.\\d+)?|\\.\\d+)\\s*,\\s*-?(\\d+(\\.\\d+)?|\\.\\d+)$"));
  return re.match(location).hasMatch();
}

QStringList MarkerLines(const QString& markers) {
  QStringList lines;
  for (const QString& line : markers.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
    const QString t = line.trimmed();
    // Blank lines are dropped here, so neither form gets a marker without a location.
    if (!t.isEmpty()) lines << t;
  }
  return lines;
}

// Both tables are indexed by mapType and must keep the same order.
const char* const cStaticTypes[] = {"roadmap", "satellite", "hybrid", "terrain"};
const char* const cLiveTypes[] = {"google.maps.MapTypeId.ROADMAP", "google.maps.MapTypeId.SATELLITE",
                                  "google.maps.MapTypeId.HYBRID", "google.maps.MapTypeId.TERRAIN"};

} // namespace

QString StaticMapServiceAddress() { return StaticMapAddress(); }

void SetStaticMapServiceAddress(const QString& address) { StaticMapAddress() = address; }

QString BuildMapMarkup(const QString& templ, const QString& width, const QString& height,
                       const QString& zoom, const QString& centre, const QString& markers,
                       int mapType, bool live, const QString& elementId) {
  const QString w = NumberText(width), h = NumberText(height), z = NumberText(zoom);
  const QStringList lines = MarkerLines(markers);
  const QString Q = QStringLiteral("\"");

  if (!live) {
    QString address = StaticMapAddress() + QStringLiteral("?size=") + w + u'x' + h;
    if (!centre.trimmed().isEmpty()) address += QStringLiteral("&center=") + UrlEncodeForm(centre);
    address += QStringLiteral("&markers=");
    // The "|" is added after the encoding and so remains a separator: two lines give "A|B|". The
    // labels are not used in the static picture.
    for (const QString& line : lines) address += UrlEncodeForm(SplitLocation(line).Location) + u'|';
    address += QStringLiteral("&zoom=") + z;
    // Outside 0 to 3 the parameter is left out, while the live form falls back to the roadmap.
    if (mapType >= 0 && mapType <= 3)
      address += QStringLiteral("&maptype=") + QLatin1String(cStaticTypes[mapType]);
    address += QStringLiteral("&sensor=false");
    return QStringLiteral("<img src=") + Q + address + Q +
           QStringLiteral(" style=\"border: 1px solid #777;\"/>");
  }

  // The id names an element and a script variable: letters, digits and "_" only.
  QString id;
  for (QChar c : elementId)
    if ((c.isLetterOrNumber() && c.unicode() < 128) || c == u'_') id += c;
  // An id made up entirely of dropped characters counts as empty too.
  if (id.isEmpty()) id = RandomAlphaNum(6);

  QString html;
  // A template has to leave its container open, because the "</div>" written below closes it in
  // both cases.
  if (!templ.isEmpty()) {
    html = templ;
    const qsizetype at = html.indexOf(QStringLiteral("%ID%"));
    if (at >= 0) html.replace(at, 4, id);
  } else {
    html = QStringLiteral("<div id=") + Q + id + Q + QStringLiteral(" style=\"width:") + w +
           QStringLiteral("px; height:") + h +
           QStringLiteral("px; max-width:100%; border: 1px solid #777; overflow: hidden;\">");
  }
  // The prefix keeps the variable name valid when the id begins with a digit: "7" gives "map7".
  const QString mapVar = QStringLiteral("map") + id;
  const QString liveType = QLatin1String(cLiveTypes[(mapType >= 0 && mapType <= 3) ? mapType : 0]);
  html += QStringLiteral("</div><script>geocoder = new google.maps.Geocoder();var ") + mapVar +
          QStringLiteral(";geocoder.geocode( { address: ") + Q + EscapeJSString(centre, QString()) +
          Q + QStringLiteral(" }, function(results, status) {") +
          QStringLiteral("if (status == google.maps.GeocoderStatus.OK) {") + mapVar +
          QStringLiteral(" = new google.maps.Map(document.getElementById(") + Q + id + Q +
          QStringLiteral("), {center: results[0].geometry.location,zoom:") + z +
          QStringLiteral(",mapTypeId: ") + liveType + QStringLiteral("});");
  // The markers are written inside the callback that creates the map, so the map exists when they
  // are placed; if the centre is not found, neither map nor markers appear.
  for (const QString& line : lines) {
    const TMapLocation loc = SplitLocation(line);
    const QString label = EscapeJSString(loc.Label, QStringLiteral("<br>"));
    // Coordinates can be placed at once; an address costs a geocoding request of its own, and its
    // marker appears when the answer arrives.
    if (IsCoordinatePair(loc.Location)) {
      html += QStringLiteral("new google.maps.Marker({position:new google.maps.LatLng(") +
              loc.Location + QStringLiteral("),map: ") + mapVar + QStringLiteral(",title:'") +
              label + QStringLiteral("'});");
    } else {
      html += QStringLiteral("geocoder.geocode({address:") + Q +
              EscapeJSString(loc.Location, QString()) + Q +
              QStringLiteral("},function(res,status){if(status==google.maps.GeocoderStatus.OK){"
                             "var marker=new google.maps.Marker({position:res[0].geometry.location,"
                             "map:") +
              mapVar + QStringLiteral(",title:'") + label +
              QStringLiteral("'});}else console.log(\"Google Maps error: \"+status);});");
    }
  }
  // Closes the status test, the callback and the geocode call opened before the markers.
  html += QStringLiteral("}});</script>");
  return html;
}
