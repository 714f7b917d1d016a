/*
 * Turns loosely written sizes, sides and URLs into CSS value texts, and reads colour functions and
 * gradients back into 0xAARRGGBB numbers. The length and duration writers share ReadNumber, which
 * splits off the sign, the digits and the place of the unit. Colour reading goes from
 * ParseCssColorFunction to the rgb or hsl reader; both let InnerText cut out the arguments and
 * then walk one index through them. ParseCssGradient cuts a gradient into stops and sends each
 * stop's colour down the same path. No state is kept between calls.
 */
#include "sDVCSS.h"

#include "sDVUtils.h"

#include <cmath>

namespace {

// Reads a run of decimal digits at `i`; false when there is none or it is too long to be a
// number. The value keeps its lowest 8 bits when `wrap` is set.
bool ReadComponent(const QString& s, int& i, int& value) {
  int start = i;
  qint64 v = 0;
  while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
    v = v * 10 + (s[i].unicode() - u'0');
    // Testing after each digit keeps v far below the qint64 limit however long the run is:
    // 2147483647 passes, 2147483648 is refused.
    if (v > INT32_MAX) return false;
    ++i;
  }
  if (i == start) return false;
  value = int(v);
  return true;
}

// The alpha after the blue (or lightness) component: a run of digits and "." read with
// "." as decimal point, times 255, rounded halves to even.
bool ReadAlpha(const QString& s, int i, int& alpha) {
  int start = i;
  while (i < s.size() && ((s[i] >= u'0' && s[i] <= u'9') || s[i] == u'.')) ++i;
  bool ok = false;
  double a = s.mid(start, i - start).toDouble(&ok); // C locale
  if (!ok || !std::isfinite(a) || std::fabs(a) > 1e9) return false;
  alpha = int(std::nearbyint(a * 255.0));
  return true;
}

// The text between "<name>(" or "<name>a(" and the next ")", spaces removed; false when
// neither function is present.
bool InnerText(const QString& text, const QString& name, QString& inner) {
  // With the spaces gone, the readers can step over separators by a fixed count. Arguments
  // separated by spaces alone run together: "1 2 3" becomes "123", and reading the second
  // component fails.
  QString t = text;
  t.remove(u' ');
  const QString plain = name + u'(', withAlpha = name + QStringLiteral("a(");
  if (t.contains(plain)) inner = TextBetween(t, plain, QStringLiteral(")"));
  else if (t.contains(withAlpha)) inner = TextBetween(t, withAlpha, QStringLiteral(")"));
  else return false;
  inner = TrimText(inner);
  return true;
}

int RoundHalfEven(float v) { return int(std::nearbyint(v)); }

float HueToChannel(float p, float q, float t) {
  // Subtracting the floor wraps t into one turn, so callers may pass a hue shifted by a third
  // either way: -0.25 becomes 0.75.
  t = t - std::floor(t);
  if (6 * t < 1) return p + (q - p) * 6 * t;
  if (2 * t < 1) return q;
  if (3 * t < 2) return p + (q - p) * (2.0f / 3.0f - t) * 6;
  return p;
}

// Position of the next stop separator (",rgb" or ",hsl") after `from`, -1 when none; the
// later of the two wins, as gradients the program writes use one notation throughout.
qsizetype NextSeparator(const QString& g, qsizetype from) {
  qsizetype a = g.indexOf(QLatin1StringView(",rgb"), from);
  qsizetype b = g.indexOf(QLatin1StringView(",hsl"), from);
  // A notation that does not occur gives -1, so the maximum is then the index of the other one.
  return std::max(a, b);
}

} // namespace

QString CssUrlValue(const QString& pathOrUrl) {
  bool quote = false;
  for (QChar c : pathOrUrl)
    if (c == u' ' || c == u'"' || c == u'\'' || c == u'(' || c == u')') quote = true;
  if (!quote) return QStringLiteral("url(") + pathOrUrl + u')';
  QString escaped = pathOrUrl;
  escaped.replace(u'"', QStringLiteral("\\\""));
  return QStringLiteral("url(\"") + escaped + QStringLiteral("\")");
}

QString CssEscapeValue(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (const QChar c : value) {
    const char16_t u = c.unicode();
    // The blank after the hex digits ends the escape; without it a following "a" would be taken as
    // one more digit. A ";" comes out as "\3b ".
    if (u < 32 || u == 127 || u == u'<' || u == u'>' || u == u'{' || u == u'}' || u == u';' || u == u'"' ||
        u == u'\'' || u == u'\\')
      out += u'\\' + QString::number(u, 16) + u' ';
    else
      out += c;
  }
  return out;
}

QString CssFourSides(const QString& top, const QString& right, const QString& bottom,
                     const QString& left, bool compress, const QString& unsetMarker) {
  if (top == unsetMarker && right == unsetMarker && bottom == unsetMarker && left == unsetMarker)
    return QString();
  // With compress, 1px 2px 1px 2px shrinks to "1px 2px" and 1px 2px 3px 2px to "1px 2px 3px"; a
  // left side that differs from the right needs all four.
  QString result;
  if (compress && top == bottom && right == left)
    result = top == right ? top : top + u' ' + right;
  else if (compress && right == left)
    result = top + u' ' + right + u' ' + bottom;
  else
    result = top + u' ' + right + u' ' + bottom + u' ' + left;
  // This works on the joined text, so the marker must not occur inside a real side value. An empty
  // marker is left out because replace would then insert zeros between the characters.
  if (!unsetMarker.isEmpty()) result.replace(unsetMarker, QStringLiteral("0"));
  return result;
}

namespace {

// Leading blanks, one "-", then the run of digits and "."; false without such a run.
bool ReadNumber(const QString& text, bool& negative, QString& number, int& next) {
  int i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  negative = i < text.size() && text[i] == u'-';
  if (negative) ++i;
  int start = i;
  while (i < text.size() && ((text[i] >= u'0' && text[i] <= u'9') || text[i] == u'.')) ++i;
  if (i == start) return false;
  number = text.mid(start, i - start);
  while (i < text.size() && text[i] == u' ') ++i;
  // Blanks before the unit are already passed here: " -12 %" gives negative, "12" and the index of
  // "%".
  next = i;
  return true;
}

} // namespace

QString CssLengthValue(const QString& text, const QString& defaultText, bool numberOnly) {
  bool negative = false;
  QString number;
  int i = 0;
  if (text.isEmpty() || !ReadNumber(text, negative, number, i)) return defaultText;
  // Only the exact digits "0" lose sign and unit; "0.0" still gets a unit.
  if (number == QLatin1StringView("0")) return number;
  if (numberOnly) return number;
  QStringView rest = QStringView(text).mid(i);
  // A bare number takes this unit, as does any unit not tested below: "12" becomes "12px".
  QString unit = QStringLiteral("px");
  if (rest.startsWith(u'%')) unit = QStringLiteral("%");
  else if (rest.startsWith(u"vh")) unit = QStringLiteral("vh");
  else if (rest.startsWith(u"vw")) unit = QStringLiteral("vw");
  return (negative ? QStringLiteral("-") : QString()) + number + unit;
}

QString CssDurationValue(const QString& text, const QString& defaultText, bool numberOnly) {
  bool negative = false;
  QString number;
  int i = 0;
  if (text.isEmpty() || !ReadNumber(text, negative, number, i)) return defaultText;
  // A zero duration counts as not given and yields the default, unlike a zero length.
  if (number == QLatin1StringView("0")) return defaultText;
  if (numberOnly) return number;
  // One letter decides: "200ms" gives "200ms", while "1.5" and "1.5s" both give "1.5s".
  QString unit = (i < text.size() && text[i] == u'm') ? QStringLiteral("ms") : QStringLiteral("s");
  return (negative ? QStringLiteral("-") : QString()) + number + unit;
}

bool ParseCssRgb(const QString& text, TCssColor& color) {
  QString inner;
  if (!InnerText(text, QStringLiteral("rgb"), inner)) return false;
  int i = 0, r = 0, g = 0, b = 0, a = 255;
  if (!ReadComponent(inner, i, r)) return false;
  ++i;
  if (!ReadComponent(inner, i, g)) return false;
  ++i;
  if (!ReadComponent(inner, i, b)) return false;
  // Steps over the comma before the alpha. With three components the index ends beyond the text,
  // so a keeps its opaque 255.
  ++i;
  if (i < inner.size() && !ReadAlpha(inner, i, a)) return false;
  // "rgba(255,0,0,0.5)" has alpha 127.5, rounded to 128, and gives 0x80FF0000. The masks keep a
  // large component out of its neighbour's byte.
  color = (TCssColor(a & 0xFF) << 24) | (TCssColor(r & 0xFF) << 16) | (TCssColor(g & 0xFF) << 8) |
          TCssColor(b & 0xFF);
  return true;
}

bool ParseCssHsl(const QString& text, TCssColor& color) {
  QString inner;
  if (!InnerText(text, QStringLiteral("hsl"), inner)) return false;
  int i = 0, h = 0, s = 0, l = 0, a = 255;
  if (!ReadComponent(inner, i, h)) return false;
  i += 1;
  if (!ReadComponent(inner, i, s)) return false;
  // Steps over the percent sign and the comma together, so the sign has to be there.
  i += 2;
  if (!ReadComponent(inner, i, l)) return false;
  i += 2;
  if (i < inner.size()) {
    if (!ReadAlpha(inner, i, a)) return false;
    a = std::clamp(a, 0, 255);
  }
  // Dividing by 359 makes 359 a full turn, the same red as 0. "hsl(120,100%,50%)" gives a hue of
  // about 0.3343 and ends as 0xFF00FF01.
  const float hue = float(h) / 359.0f, sat = float(s) / 100.0f, light = float(l) / 100.0f;
  int r, g, b;
  if (sat == 0) {
    r = g = b = RoundHalfEven(light * 255.0f);
  } else {
    float q = light <= 0.5f ? light * (1 + sat) : light + sat - light * sat;
    float p = 2 * light - q;
    r = RoundHalfEven(255.0f * HueToChannel(p, q, hue + 1.0f / 3.0f));
    g = RoundHalfEven(255.0f * HueToChannel(p, q, hue));
    b = RoundHalfEven(255.0f * HueToChannel(p, q, hue - 1.0f / 3.0f));
  }
  color = (TCssColor(a) << 24) | (TCssColor(r & 0xFF) << 16) | (TCssColor(g & 0xFF) << 8) |
          TCssColor(b & 0xFF);
  return true;
}

// The function name must open the text here, whereas the two readers find it anywhere in theirs.
bool ParseCssColorFunction(const QString& text, TCssColor& color) {
  if (text.startsWith(QLatin1StringView("rgb"))) return ParseCssRgb(text, color);
  if (text.startsWith(QLatin1StringView("hsl"))) return ParseCssHsl(text, color);
  return false;
}

bool ParseCssGradient(const QString& text, TCssGradient& gradient) {
  gradient = TCssGradient();
  QString g = text;
  qsizetype p = g.indexOf(QLatin1StringView("linear-gradient("));
  if (p < 0) p = g.indexOf(QLatin1StringView("radial-gradient("));
  if (p < 0) return false;
  // Both names are 16 characters long with their bracket. The chop takes the closing bracket, so
  // the gradient must be the last thing in the text.
  g.remove(p, 16);
  g.chop(1);
  g = TrimText(g);

  QString stops[4];
  qsizetype sep = NextSeparator(g, 0);
  if (sep >= 0) {
    gradient.FirstPart = g.left(sep);
    // The fourth stop ends where a fifth begins; further stops are dropped.
    for (int k = 0; k < 4 && sep >= 0; ++k) {
      qsizetype next = NextSeparator(g, sep + 1);
      stops[k] = next >= 0 ? g.mid(sep + 1, next - sep - 1) : g.mid(sep + 1);
      sep = next;
    }
  }
  for (int k = 0; k < 4; ++k) {
    if (stops[k].isEmpty()) continue;
    qsizetype space = stops[k].indexOf(u' ');
    QString colorText = space >= 0 ? stops[k].left(space) : QString();
    // The colour ends at the first space, so it must be written without spaces inside. A failed
    // read leaves kCssNoColor in place, and the position is still stored.
    ParseCssColorFunction(colorText, gradient.Colors[k]);
    gradient.Positions[k] = space >= 0 ? stops[k].mid(space + 1) : QString();
  }
  return true;
}
