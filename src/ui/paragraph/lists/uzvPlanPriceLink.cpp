/*
 * Translates a plan's button between its stored anchor and the marked description used by the link
 * editor. Reading cuts the anchor apart by substring search; writing composes it again from the
 * separate values. The "ta-center" class is taken off on the way in and added on the way out, so
 * it does not pile up with repeated edits.
 */
#include "uzvPlanPriceLink.h"

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "uzvAnchorMarkup.h"

using namespace ZvAnchorMarkup;

namespace {

// Removes the first icon element: from "<i" to the next "</i>", both included.
QString WithoutIcon(QString s) {
  const qsizetype from = s.indexOf(QLatin1String("<i"));
  if (from < 0) return s;
  const qsizetype to = s.indexOf(QLatin1String("</i>"), from);
  if (to < 0) return s;
  // The 4 is the length of "</i>", which goes with the element.
  return s.remove(from, to + 4 - from);
}

} // namespace

QString PlanLinkSpec(const QString& anchor) {
  if (anchor.isEmpty())
    return Marker("ZVLK-TEXT", ZvTr("More...")) + Marker("ZVLK-BTN", QStringLiteral("btn"));
  const qsizetype open = anchor.indexOf(u'>');
  // An anchor without a closing "</a>" gives an empty text, while its attributes are still read.
  const qsizetype close = open < 0 ? -1 : anchor.indexOf(QLatin1String("</a>"), open + 1);
  const QString text = close < 0 ? QString() : WithoutIcon(anchor.mid(open + 1, close - open - 1));
  // The button classes stop before the "ta-center" the plan adds; a class without it is read
  // whole.
  const QString classOpen = QStringLiteral(" class=\"");
  const qsizetype classAt = anchor.indexOf(classOpen);
  const bool centered =
      classAt >= 0 && anchor.indexOf(QLatin1String("ta-center\""), classAt + classOpen.size()) >= 0;
  // For class="btn big ta-center" this takes "btn big " and the trim below drops the last space,
  // giving "btn big".
  const QString classes = centered ? Between(anchor, classOpen, QStringLiteral("ta-center\"")) : Attr(anchor, "class");
  QString icon = Between(anchor, QStringLiteral("<i class='"), QStringLiteral("'"));
  if (icon.isEmpty()) icon = Between(anchor, QStringLiteral("<i class=\""), QStringLiteral("\""));
  const bool iconBefore = anchor.contains(QLatin1String(" style='margin-right:8px'>&#8203;")) ||
                          anchor.contains(QLatin1String(" style=\"margin-right:8px\">&#8203;"));
  return Marker("ZVLK-TEXT", text) + Marker("ZVLK-HREF", Attr(anchor, "href")) +
         Marker("ZVLK-BTN", classes.trimmed()) + Marker("ZVLK-TITLE", Attr(anchor, "title")) +
         Marker("ZVLK-REL", Attr(anchor, "rel")) + Marker("ZVLK-TARGET", Attr(anchor, "target")) +
         Marker("ZVLK-ICOSTYLE", iconBefore ? QStringLiteral("margin-right:8px") : QString()) +
         Marker("ZVTI-ICOFONT", icon);
}

QString PlanLinkAnchor(QString href, const QString& classText, const QString& rel, const QString& title,
                       const QString& target, const QString& content) {
  if (content.isEmpty()) return {};
  // Done before the tag is composed, so the given address is dropped from the markup of a disabled
  // button.
  if (classText.contains(QLatin1String("disabled"))) href = QStringLiteral("javascript:;");
  const QString cls = classText.isEmpty() ? QStringLiteral("ta-center") : classText + QStringLiteral(" ta-center");
  QString a = QStringLiteral("<a") + Quoted("href", href) + Quoted("class", cls);
  if (!rel.isEmpty()) a += Quoted("rel", rel);
  if (!title.isEmpty()) a += Quoted("title", title);
  if (!target.isEmpty()) a += Quoted("target", target);
  return a + u'>' + content + QStringLiteral("</a>");
}

// The icon goes first because stripping tags alone would leave what stands between "<i ...>" and
// "</i>", such as the &#8203; entity, in the caption.
QString PlanLinkText(const QString& anchor) { return StripHtmlTags(WithoutIcon(anchor), false); }
