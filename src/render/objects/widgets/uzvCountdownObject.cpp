#include "uzvCountdownObject.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>

#include "sDVFiles.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvPageUids.h"

namespace {

QString LabelKey(bool startLabel) {
  return startLabel ? QStringLiteral("label_start") : QStringLiteral("label_end");
}

QString SizeWithUnit(const TXMLTag* obj, const QString& key, const QString& def) {
  QString v = obj->ReadString(key);
  if (v.isEmpty()) v = def;
  return v == QLatin1String("0") ? v : v + QStringLiteral("px");
}

// A stored size in pixels, a plain positive number; 0 when it is none (the stored text is then
// written as it stands).
int PixelSize(const TXMLTag* obj, const QString& key, int def) {
  QString v = obj->ReadString(key).trimmed();
  if (v.isEmpty()) return def;
  bool ok = false;
  const int n = v.toInt(&ok);
  return ok && n > 0 ? n : 0;
}

// A label for an attribute whose value the page script inserts as markup: its markup,
// escaped once more, with double quotes as character references.
QString LabelAttr(const QString& label) {
  const QString br = QStringLiteral("<br>");
  return HtmlEscapeLines(HtmlEscapeLines(label, br), br).replace(u'"', QStringLiteral("&#34;"));
}

// The program's countdown style on one line; read again only when the file changes, empty
// when it is missing or unreadable.
QString CountdownStyle() {
  static QMutex mutex;
  static QString cachedPath, cachedText;
  static QDateTime cachedTime;
  static qint64 cachedSize = -1;
  const QString path = ScriptsDir() + QStringLiteral("countdown/countdown.css");
  const QFileInfo info(path);
  const QDateTime time = info.exists() ? info.lastModified() : QDateTime();
  const qint64 size = info.exists() ? info.size() : -1;
  QMutexLocker lock(&mutex);
  if (path != cachedPath || time != cachedTime || size != cachedSize) {
    cachedPath = path;
    cachedTime = time;
    cachedSize = size;
    cachedText.clear();
    if (size >= 0) {
      try {
        cachedText = LoadTextFileAuto(path);
      } catch (const std::exception&) {
        cachedText.clear();
      }
      cachedText.remove(u'\r').remove(u'\n').remove(u'\t');
    }
  }
  return cachedText;
}

} // namespace

void BrickVal_SetCountdownLabel(TZvTopic& topic, TXMLTag* brickVal, bool startLabel, const QString& label) {
  if (!brickVal) return;
  topic.ParentSite()->WriteLocString(brickVal->FindTag(QStringLiteral("countdown"), true), LabelKey(startLabel), label);
}

QString BrickVal_GetCountdownLabel(TZvTopic& topic, TXMLTag* brickVal, bool startLabel) {
  if (!brickVal) return {};
  return topic.ParentSite()->ReadLocString(brickVal->FindTag(QStringLiteral("countdown"), true), LabelKey(startLabel),
                                           QString());
}

QString BrickVal_GenerateCountdown(TZvTopic& topic, TXMLTag* brickVal, QString& objW) {
  if (!brickVal) return {};
  TZvSite& site = *topic.ParentSite();
  TXMLTag* obj = brickVal->FindTag(QStringLiteral("countdown"), true);

  // 1. Size. Stored values stay inside the attributes they are written to.
  const QString width = HtmlEscapeAttr(SizeWithUnit(obj, QStringLiteral("width"), QStringLiteral("780")));
  const QString height = HtmlEscapeAttr(SizeWithUnit(obj, QStringLiteral("height"), QStringLiteral("180")));
  objW = width;

  // 2. Data attributes.
  auto attr = [](const QString& name, const QString& value) -> QString {
    return name + QStringLiteral("=\"") + value + QStringLiteral("\" ");
  };
  QString attrs;
  const QString start = BrickVal_GetCountdownLabel(topic, brickVal, true);
  if (!start.isEmpty()) attrs += attr(QStringLiteral("data-start-text"), LabelAttr(start));
  const QString end = BrickVal_GetCountdownLabel(topic, brickVal, false);
  if (!end.isEmpty()) attrs += attr(QStringLiteral("data-end-text"), LabelAttr(end));
  static const struct {
    const char* unit;
    const char* colour;
    const char* label;
  } kUnits[] = {{"days", "#FFCC66", "Time counter days label"},
                {"hours", "#99CCFF", "Time counter hours label"},
                {"minutes", "#BBFFBB", "Time counter minutes label"},
                {"seconds", "#FF9999", "Time counter seconds label"}};
  for (const auto& u : kUnits) {
    const QString unit = QLatin1String(u.unit);
    if (obj->ReadBool(unit + QStringLiteral(".show"), true))
      attrs += attr(QStringLiteral("data-") + unit + QStringLiteral("-color"),
                    HtmlEscapeAttr(obj->ReadString(unit + QStringLiteral(".color"), QLatin1String(u.colour))));
    else
      attrs += QStringLiteral("data-") + unit + QStringLiteral("-show=\"0\" ");
  }
  if (obj->ReadBool(QStringLiteral("nocircles"), false)) attrs += QStringLiteral("data-nocircles=\"1\" ");
  for (const auto& u : kUnits)
    attrs += attr(QStringLiteral("data-") + QLatin1String(u.unit) + QStringLiteral("-text"),
                  HtmlEscapeAttr(topic._LC(QLatin1String(u.label))));
  if (!site.FGP_Design) {
    // The page script sends the visitor there: a script address is no address.
    const QString redirect = HtmlEscapeUrl(site.ReadLocString(obj, QStringLiteral("redirect"), QString()).remove(u'"'));
    if (!redirect.isEmpty()) attrs += attr(QStringLiteral("data-redirect"), redirect);
  }

  // 3. The date, ":" between the time parts whatever the system says.
  const QString date = obj->ReadDateTime(QStringLiteral("date"), QDateTime::currentDateTime())
                           .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));

  // 4. The markup. The circles take the width the wrapper has (the stored width at most) and
  // keep their stored proportions: on a phone they shrink with the column instead of being
  // cut off by it.
  const QString uid = PageUid(topic.BrickVal_GetUId(brickVal));
  const int w = PixelSize(obj, QStringLiteral("width"), 780), h = PixelSize(obj, QStringLiteral("height"), 180);
  const QString box = w > 0 && h > 0 ? QStringLiteral("width:100%;aspect-ratio:%1 / %2;").arg(w).arg(h)
                                     : QStringLiteral("width:") + width + QStringLiteral(";height:") + height + u';';
  QString r = QStringLiteral("<div id=\"") + uid + QStringLiteral("-cnt\" style=\"max-width:") + width +
              QStringLiteral(";overflow:hidden;text-align:center;\"><div id=\"") + uid +
              QStringLiteral("-countdown\" class=\"countdown\" style=\"") + box + QStringLiteral("\" data-date=\"") +
              date + QStringLiteral("\" ") + attrs + QStringLiteral("data-circle-bkcolor=\"") +
              HtmlEscapeAttr(obj->ReadString(QStringLiteral("circle_bkcolor"), QStringLiteral("#60686F"))) +
              QStringLiteral("\" data-count-up=\"") +
              (obj->ReadBool(QStringLiteral("count_past_zero"), false) ? u'1' : u'0') +
              QStringLiteral("\" ></div></div>");

  // 5. Design pages start a replaced paragraph at once.
  if (site.FGP_Design)
    r += QStringLiteral("<script src=\"_scripts/countdown/countdown.js\"></script><script>if(window.jQuery) {"
                        "if($(\"#dynamic-countdown\").length == 0)"
                        "$(\"<style type='text/css' id='dynamic-countdown' />\").appendTo(\"head\");"
                        "$(\"#dynamic-countdown\").text(\"") +
         EscapeJSString(CountdownStyle(), QString()) +
         QStringLiteral("\");$(\".countdown\").TimeCircles();\n}</script>");
  return r;
}
