/*
 * Keeps a chart's labels and series as tags under the brick value and turns them into a canvas
 * with the script that draws it. The readers prefer what is stored and otherwise cut the matching
 * span out of the sample chart's text, so the generator works even on an empty object. The series
 * travel as three parallel line lists (names, colours, values) that are matched again by position.
 * Adding a series appends it, so a caller that replaces them all resets first. Names, colours and
 * values are filtered by the helpers at the top before they enter script text.
 */
#include "uzvChartObject.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvPageGen.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvPageUids.h"

namespace {

QString Sample() { return GetSampleChartData(QString(), QString(), 1, 1); }

// The text after the n-th (1-based) occurrence of start up to the next stop; empty when
// either is missing.
QString SampleSpan(const QString& text, const QString& start, const QString& stop, int n) {
  // Starting at -1 makes the first search begin at 0; each later one begins one character after
  // the last hit.
  qsizetype pos = -1;
  for (int i = 0; i < n; ++i) {
    pos = text.indexOf(start, pos + 1);
    if (pos < 0) return {};
  }
  const qsizetype from = pos + start.size();
  const qsizetype to = text.indexOf(stop, from);
  return to < 0 ? QString() : text.mid(from, to - from);
}

TXMLTag* ChartTag(TXMLTag* brickVal) { return brickVal->FindTag(QStringLiteral("chart"), true); }
// The chart element for reading: none when it is missing (reads then give their defaults).
TXMLTag* FoundChart(TXMLTag* brickVal) { return brickVal->FindTag(QStringLiteral("chart"), false); }

// A number as JavaScript reads it: digits with an optional sign, point and exponent.
bool IsPlainNumber(const QString& s) {
  // Accepts 12, -3.5, .5, 5. and 1e5, but not 0x10 or an empty text. Callers trim first; the end
  // anchor alone would also let a final line break through.
  static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
  return number.match(s).hasMatch();
}

// The values of a series for the script: each value that is a number as written, any
// other as 0.
QString ScriptValues(const QString& line) {
  const QString trimmed = line.trimmed();
  // Splitting an empty text would yield one empty part and so a false 0; returning early gives a
  // series without points. Gaps inside a list do become 0, so "1,,x,4" gives "1,0,0,4" and the
  // later values keep their place under their labels.
  if (trimmed.isEmpty()) return {};
  QStringList out;
  for (const QString& v : trimmed.split(u',')) {
    const QString t = v.trimmed();
    out << (IsPlainNumber(t) ? t : QStringLiteral("0"));
  }
  return out.join(u',');
}

// The colour components of "rgb(r,g,b)" for the script: three numbers, 0 for any part that
// is missing or not a number.
QString ScriptColour(const QString& colour) {
  // "rgb(10, 20,30)" gives "10,20,30". Any text without "rgb(", such as "#ff0000", leaves the span
  // empty and ends as "0,0,0", black. The result has three parts in every case, so the caller can
  // append an alpha value directly.
  const QString inner = SampleSpan(colour, QStringLiteral("rgb("), QStringLiteral(")"), 1);
  const QStringList parts = inner.split(u',');
  QStringList out;
  for (int i = 0; i < 3; ++i) {
    const QString t = i < parts.size() ? parts[i].trimmed() : QString();
    out << (IsPlainNumber(t) ? t : QStringLiteral("0"));
  }
  return out.join(u',');
}

// A name or label inside a double-quoted script string: a double quote becomes two
// apostrophes, the rest passes the script escaper. Apostrophes need no escape between
// double quotes, so they stay as they are.
QString ScriptText(const QString& text) {
  QString t = text;
  // Replaced before escaping, so that the escaper is handed no double quote that could end the
  // script string.
  t.replace(u'"', QStringLiteral("''"));
  return EscapeJSString(t, QStringLiteral("\\n")).replace(QStringLiteral("\\'"), QStringLiteral("'"));
}

// The type is written into the drawing call without escaping, so only these six words may pass.
// The comparison is exact: "Bar" is unknown too and becomes "bar".
QString ChartType(const QString& stored) {
  static const QStringList known = {QStringLiteral("line"),  QStringLiteral("bar"), QStringLiteral("radar"),
                                    QStringLiteral("polar"), QStringLiteral("pie"), QStringLiteral("doughnut")};
  return known.contains(stored) ? stored : QStringLiteral("bar");
}

// Returns the size as stored; escaping it for an attribute is left to the caller.
QString SizeOr(const TXMLTag* chart, const QString& key, const QString& def) {
  const QString v = chart->ReadString(key);
  return v.isEmpty() ? def : v;
}

} // namespace

void BrickVal_SetChartLabels(TZvTopic& topic, TXMLTag* brickVal, const QString& labels) {
  if (!brickVal) return;
  topic.ParentSite()->WriteLocString(ChartTag(brickVal), QStringLiteral("labels"), labels);
}

QString BrickVal_GetChartLabels(TZvTopic& topic, TXMLTag* brickVal) {
  if (!brickVal) return {};
  const QString stored = topic.ParentSite()->ReadLocString(FoundChart(brickVal), QStringLiteral("labels"), QString());
  if (!stored.isEmpty()) return stored;
  // The sample holds the labels as a script array: "Jan","Feb" becomes two lines, Jan and Feb.
  QString labels = SampleSpan(Sample(), QStringLiteral("labels: ["), QStringLiteral("]"), 1);
  // An escaped quote stays a quote; every other quote goes.
  static const QChar kKeep(0xE000);
  // Escaped quotes are parked on a private-use character while the enclosing quotes are removed,
  // then put back. Doing the removal first would lose them as well.
  labels.replace(QStringLiteral("\\\""), QString(kKeep));
  labels.remove(u'"');
  labels.replace(kKeep, u'"');
  // Each comma counts as a separator here, so a sample label cannot contain one.
  labels.replace(u',', kCrLf);
  return labels;
}

// Looks for the property in the stored series first. A series or property that is not there falls
// through to the sample, where the series at index is found as occurrence index + 1 of the
// property's name.
QString BrickVal_GetChartData(TZvTopic& topic, TXMLTag* brickVal, int index, const QString& name) {
  if (!brickVal) return {};
  TZvSite& site = *topic.ParentSite();
  TXMLTag* chart = FoundChart(brickVal);
  const TXMLTag* dataset = chart ? chart->FindTag(QStringLiteral("dataset"), false) : nullptr;
  if (dataset && index >= 0 && index < dataset->Count()) {
    TXMLTag* data = dataset->Child(index);
    if (name == QLatin1String("label")) {
      // Presence decides, not content: a label that is stored but empty is still read from the
      // series and not replaced by the sample's name.
      if (data->FindTag(name) || site.LocTagExists(data, name, site.FML_LangISO639Ext))
        return site.ReadLocString(data, name, QString());
    } else if (const TXMLTag* child = data->FindTag(name)) {
      return child->AsString();
    }
  }
  const QString sample = Sample();
  if (name == QLatin1String("data"))
    return SampleSpan(sample, QStringLiteral("data: ["), QStringLiteral("]"), index + 1).remove(u' ');
  // Names and colours are quoted in the sample, unlike the bracketed values above. The quote in
  // the search text also keeps "label" from matching the "labels: [" array.
  return SampleSpan(sample, name + QStringLiteral(": \""), QStringLiteral("\","), index + 1);
}

QString BrickVal_GetChartDataset(TZvTopic& topic, TXMLTag* brickVal, const QString& name) {
  if (!brickVal) return {};
  TXMLTag* chart = FoundChart(brickVal);
  const TXMLTag* dataset = chart ? chart->FindTag(QStringLiteral("dataset"), false) : nullptr;
  // A dataset element without children counts as no series, just like a missing one.
  const int count = dataset && dataset->Count() > 0 ? dataset->Count() : 2;
  QString out;
  // An empty property still gets its line break. Dropping it would shift the later lines and pair
  // names with the wrong colours or values.
  for (int i = 0; i < count; ++i) out += BrickVal_GetChartData(topic, brickVal, i, name) + kCrLf;
  return out;
}

void BrickVal_ResetChartData(TZvTopic&, TXMLTag* brickVal) {
  // Uses the reading lookup, so resetting an object without a chart creates nothing. Until a
  // series is added, the getters return the sample again.
  if (TXMLTag* chart = brickVal ? FoundChart(brickVal) : nullptr) chart->DeleteTag(QStringLiteral("dataset"));
}

void BrickVal_AddChartData(TZvTopic& topic, TXMLTag* brickVal, const QString& name, const QString& color,
                           const QString& values) {
  if (!brickVal) return;
  // Creates the chart and dataset elements when needed. "data" is used on two levels: the element
  // of one series, and inside it the value list. Colour and values are stored as given and
  // filtered only when the chart is generated.
  TXMLTag* data = ChartTag(brickVal)->FindTag(QStringLiteral("dataset"), true)->AddChild(QStringLiteral("data"));
  topic.ParentSite()->WriteLocString(data, QStringLiteral("label"), name);
  data->WriteString(QStringLiteral("color"), color);
  data->WriteString(QStringLiteral("data"), values);
}

// Builds the data text by chart type, wraps it in a variable named after the uid, and makes the
// canvas and the drawing call with that same uid, which is what ties the three together. objW is
// left untouched when there is no brick value.
QString BrickVal_GenerateChart(TZvTopic& topic, TXMLTag* brickVal, QString& objW) {
  if (!brickVal) return {};
  TZvSite& site = *topic.ParentSite();
  TXMLTag* chart = ChartTag(brickVal);
  const QString uid = PageUid(topic.BrickVal_GetUId(brickVal));
  const QString type = ChartType(chart->ReadString(QStringLiteral("type"), QStringLiteral("bar")));

  // 1. Labels and series.
  const QStringList labels = TextToLines(BrickVal_GetChartLabels(topic, brickVal));
  const QStringList names = TextToLines(BrickVal_GetChartDataset(topic, brickVal, QStringLiteral("label")));
  const QStringList colours = TextToLines(BrickVal_GetChartDataset(topic, brickVal, QStringLiteral("color")));
  const QStringList values = TextToLines(BrickVal_GetChartDataset(topic, brickVal, QStringLiteral("data")));
  // The names decide how many series there are; a shorter colour or value list yields empty text,
  // which the filters turn into black or no points.
  auto at = [](const QStringList& l, int i) -> QString { return i < l.size() ? l[i] : QString(); };
  const bool opacity = chart->ReadBool(QStringLiteral("opacity"), true);

  QString data;
  if (type == QLatin1String("bar") || type == QLatin1String("radar") || type == QLatin1String("line")) {
    // 3. Labels along the axis and one data set per series.
    QStringList quoted;
    for (const QString& l : labels) quoted << u'"' + ScriptText(l) + u'"';
    QStringList sets;
    for (int i = 0; i < names.size(); ++i) {
      const QString c = ScriptColour(at(colours, i));
      // With opacity switched off each alpha becomes 1: "10,20,30" with 0.5 gives
      // rgba(10,20,30,0.5) normally and rgba(10,20,30,1) then. The trailing comma is part of the
      // piece, so the data array, which has none, must stay last in the object.
      auto rgba = [&](const char* alpha) -> QString {
        return QStringLiteral("\"rgba(") + c + u',' + QLatin1String(opacity ? alpha : "1") + QStringLiteral(")\",");
      };
      sets << QStringLiteral("{label:\"") + ScriptText(names[i]) + QStringLiteral("\",") +
                  QStringLiteral("pointColor:") + rgba("1") + QStringLiteral("fillColor:") + rgba("0.5") +
                  QStringLiteral("strokeColor:") + rgba("0.8") + QStringLiteral("pointStrokeColor:") + rgba("0.15") +
                  QStringLiteral("pointHighlightFill:") + rgba("0.15") + QStringLiteral("pointHighlightStroke:") +
                  rgba("1") + QStringLiteral("data:[") + ScriptValues(at(values, i)) + QStringLiteral("]}");
    }
    data = QStringLiteral("{labels:[") + quoted.join(u',') + QStringLiteral("],datasets:[") + sets.join(u',') +
           QStringLiteral("]}");
  } else {
    // 4. One segment per series, valued by its first number.
    static const QRegularExpression integer(QStringLiteral("^[+-]?\\d+$"));
    QStringList segments;
    for (int i = 0; i < names.size(); ++i) {
      const QString c = ScriptColour(at(colours, i));
      // "12,5,7" counts as 12. A fraction such as "12.5", or a number too large for an int, fails
      // the check and is drawn as 0.
      const QString first = at(values, i).section(u',', 0, 0).trimmed();
      bool ok = integer.match(first).hasMatch();
      const int value = ok ? first.toInt(&ok) : 0;
      // With opacity a segment rests at 0.85 and turns solid when highlighted; without it both
      // colours are the same.
      segments << QStringLiteral("{label:\"") + ScriptText(names[i]) + QStringLiteral("\",") +
                      (opacity ? QStringLiteral("color:\"rgba(") + c + QStringLiteral(",0.85)\",") +
                                     QStringLiteral("highlight: \"rgba(") + c + QStringLiteral(",1)\",")
                               : QStringLiteral("color:\"rgba(") + c + QStringLiteral(",1)\",") +
                                     QStringLiteral("highlight:\"rgba(") + c + QStringLiteral(",1)\",")) +
                      QStringLiteral("value:") + QString::number(ok ? value : 0) + u'}';
    }
    data = u'[' + segments.join(QStringLiteral(",\n")) + u']';
  }

  // 5. The data statement.
  const QString statement = QStringLiteral("var cd") + uid + u'=' + data + QStringLiteral(";\n");

  // 6. The canvas attributes.
  const bool animation = chart->ReadBool(QStringLiteral("show_animation"), true);
  QString attrs;
  if (EditorFlags().ThemeEditingActive || !chart->ReadBool(QStringLiteral("show_tooltip"), true))
    attrs += QStringLiteral(" data-hidetip=\"1\"");
  // These options count as on when nothing is stored, and only a switched-off one leaves an
  // attribute.
  if (!chart->ReadBool(QStringLiteral("show_legend"), true)) attrs += QStringLiteral(" data-hidelegend=\"1\"");
  if (!PdfExportActive && !animation) attrs += QStringLiteral(" data-noanimate=\"1\"");
  if (!chart->ReadBool(QStringLiteral("show_grid"), true)) attrs += QStringLiteral(" data-hidegrid=\"1\"");
  if (!chart->ReadBool(QStringLiteral("bezier_line"), true)) attrs += QStringLiteral(" data-nobezier=\"1\"");
  if (!chart->ReadBool(QStringLiteral("fill_color"), true)) attrs += QStringLiteral(" data-nofill=\"1\"");
  if (!chart->ReadBool(QStringLiteral("scale_zero"), true)) attrs += QStringLiteral(" data-nozero=\"1\"");
  if (!chart->ReadBool(QStringLiteral("show_dot"), true)) attrs += QStringLiteral(" data-nodot=\"1\"");

  // 7. Size.
  const QString width = SizeOr(chart, QStringLiteral("width"), QStringLiteral("400"));
  const QString height = SizeOr(chart, QStringLiteral("height"), QStringLiteral("300"));
  // The canvas attributes take the bare number, the caller gets a CSS width: 400 becomes "400px".
  objW = width + QStringLiteral("px");

  // 8. The drawing call.
  auto call = [&](bool animated) -> QString {
    return QLatin1String(animated ? "cChartAnim(\"" : "cChart(\"") + uid + QStringLiteral("\",\"") + type +
           QStringLiteral("\",cd") + uid + QStringLiteral(");");
  };
  const QString canvas = QStringLiteral("<canvas id=\"chart_") + uid + QStringLiteral("\" width=\"") +
                         HtmlEscapeAttr(width) + QStringLiteral("\" height=\"") + HtmlEscapeAttr(height) + u'"' +
                         attrs + QStringLiteral("></canvas>");

  // 11. Every page draws the chart once the document is ready.
  site.FGP_DocReadyJs() += statement + call(!PdfExportActive && animation);

  // 9, 10.
  if (site.FGP_Design)
    return QStringLiteral("<script src=\"_scripts/chart/chart-min.js\"></script>") + canvas +
           QStringLiteral("<script>") + statement + QStringLiteral("if(window.jQuery){") + call(animation) +
           QStringLiteral("}</script>");
  // Here the script travels only in the document-ready text; design pages got it inline as well,
  // above.
  return canvas;
}
