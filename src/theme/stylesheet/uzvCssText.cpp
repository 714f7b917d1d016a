/*
 * Turns setting values into text fit for a generated style sheet and renames sides within finished
 * CSS. The routines keep no state between calls. Input that cannot be read is no error to the
 * caller: the colour and whole-number routines log it and answer with the original text or the
 * default.
 */
#include "uzvCssText.h"

#include <QtGui/QColor>

#include "sDVFormat.h"
#include "uzvAppServices.h"

QString CssNumber(double value) { return FloatToStr(value); }

QString CssColorWithAlpha(const QString& color, int alpha) {
  const QString c = color.trimmed();
  static const QString hexDigits = QStringLiteral("0123456789abcdefABCDEF");
  bool sixHex = c.size() == 7 && c.startsWith(u'#');
  for (qsizetype i = 1; sixHex && i < c.size(); ++i) sixHex = hexDigits.contains(c.at(i));
  if (sixHex) return c + QStringLiteral("%1").arg(alpha & 0xFF, 2, 16, QLatin1Char('0'));
  // The alpha becomes a fraction of at most three decimals: 32 gives 32 * 1000 / 255 = 125.49,
  // rounded to 125, hence "0.125".
  const QString a = CssNumber(qRound(alpha * 1000.0 / 255.0) / 1000.0);
  if (c.startsWith(QLatin1String("rgb("), Qt::CaseInsensitive) && c.endsWith(u')') && c.count(u',') == 2)
    return QStringLiteral("rgba(") + c.mid(4, c.size() - 5) + u',' + a + u')';
  QColor q = QColor::fromString(c);
  if (!q.isValid()) {
    AppServices().Log(QStringLiteral("Style sheet: the colour \"%1\" cannot be made translucent").arg(color));
    return color;
  }
  return QStringLiteral("rgba(%1,%2,%3,%4)")
      .arg(q.red())
      .arg(q.green())
      .arg(q.blue())
      .arg(a);
}

int CssLenientInt(const QString& text, int def, const QString& what) {
  const QString t = text.trimmed();
  qsizetype n = 0;
  if (n < t.size() && (t.at(0) == u'-' || t.at(0) == u'+')) ++n;
  const qsizetype start = n;
  while (n < t.size() && t.at(n).isDigit() && t.at(n).unicode() < 128) ++n;
  bool ok = false;
  // A lone sign leaves n at start, and a number too large for int fails in toInt; both end with
  // def.
  const int value = n > start ? t.left(n).toInt(&ok) : 0;
  if (!ok) {
    AppServices().Log(QStringLiteral("Style sheet: %1 \"%2\" is not a whole number; %3 is used")
                          .arg(what, text)
                          .arg(def));
    return def;
  }
  if (n < t.size())
    AppServices().Log(QStringLiteral("Style sheet: %1 \"%2\" read as %3").arg(what, text).arg(value));
  return value;
}

// Works in one pass, so text just written is not looked at again; two replacements in a row would
// turn both sides into one. from must not be empty, since i advances by its length.
QString CssMirror(const QString& css, const QString& from, const QString& to, bool exchange) {
  QString out;
  out.reserve(css.size() + 16);
  qsizetype i = 0;
  while (i < css.size()) {
    if (css.mid(i, 4).compare(QLatin1String("url("), Qt::CaseInsensitive) == 0) {
      const qsizetype end = css.indexOf(u')', i + 4);
      // Without a closing bracket the rest of the text counts as part of the url and is copied as
      // it is.
      const qsizetype stop = end < 0 ? css.size() : end + 1;
      out += css.mid(i, stop - i);
      i = stop;
    } else if (css.mid(i, from.size()) == from) {
      out += to;
      i += from.size();
    } else if (exchange && css.mid(i, to.size()) == to) {
      out += from;
      i += to.size();
    } else {
      out += css.at(i++);
    }
  }
  return out;
}
