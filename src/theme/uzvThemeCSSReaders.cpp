// Readers that split one stored CSS value into the parts the theme editor's controls show.
#include "sDVUtils.h"
#include "uzvTheme.h"

namespace {

// The value trimmed and split at blanks; empty parts do not count, and a part that starts
// with a quote runs to the matching quote, blanks included.
QStringList SplitCssValue(const QString& value) {
  // Only a space splits in the middle of the value, while trimmed() also drops tabs and line
  // breaks at both ends. Parentheses have no special meaning, so a colour function or url() stays
  // one part only when it is written without blanks.
  QStringList parts;
  const QString v = value.trimmed();
  QString part;
  // A null QChar means that the scan is outside a quoted part; otherwise this holds the character
  // that will close it.
  QChar quote;
  for (QChar c : v) {
    if (!quote.isNull()) {
      part += c;
      // The closing quote ends the quoting but not the part, so text that follows it directly,
      // such as a comma, still joins this part. A quote that is never closed takes in the rest of
      // the value.
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == u' ') {
      if (!part.isEmpty()) parts.append(part);
      part.clear();
      continue;
    }
    if (part.isEmpty() && (c == u'"' || c == u'\'')) quote = c;
    part += c;
  }
  // No blank follows the last part after trimming, so it has to be added here.
  if (!part.isEmpty()) parts.append(part);
  return parts;
}

// The unit is matched in any case, so "12PX" gives "12"; "50%" and "auto" come back unchanged.
QString WithoutPx(const QString& s) {
  return s.endsWith(QLatin1String("px"), Qt::CaseInsensitive) ? s.left(s.size() - 2) : s;
}

} // namespace

QString TZvTheme::ExtractCSSString(const QString& selector, const QString& prop, const QString& def) const {
  const QString v = GetStyle(selector, prop, QString());
  return v.isEmpty() ? def : v;
}

QString TZvTheme::ExtractCSSNum(const QString& selector, const QString& prop, const QString& def) const {
  const QString v = GetStyle(selector, prop, QString());
  // Only leading digits count: "12.5px" gives "12", while "-5px" or "auto" starts with no digit
  // and gives def.
  qsizetype n = 0;
  while (n < v.size() && v.at(n) >= u'0' && v.at(n) <= u'9') ++n;
  return n == 0 ? def : v.left(n);
}

QString TZvTheme::ExtractCSSNumUnit(const QString& selector, const QString& prop) const {
  // A missing value also reports "px", so the unit control has something to show.
  return GetStyle(selector, prop, QString()).contains(u'%') ? QStringLiteral("%") : QStringLiteral("px");
}

QString TZvTheme::ExtractCSSNumWithUnit(const QString& selector, const QString& prop) const {
  const QString v = GetStyle(selector, prop, QString());
  // "auto" and "0px" show as an empty field. A bare "0" is not caught here and stays "0".
  if (v == QLatin1String("auto") || v == QLatin1String("0px")) return QString();
  return WithoutPx(v);
}

bool TZvTheme::ExtractCSSSizes(const QString& selector, const QString& prop, QString& t, QString& r,
                               QString& b, QString& l, bool bRemovePX) const {
  // The outputs are emptied before the value is read, so a false return leaves no sides from an
  // earlier call.
  t.clear(), r.clear(), b.clear(), l.clear();
  const QStringList p = SplitCssValue(GetStyle(selector, prop, QString()));
  // This follows the CSS shorthand order of top, right, bottom, left: "1px 2px 3px" gives top 1px,
  // right and left 2px, bottom 3px. No parts, or more than four, count as unreadable.
  switch (p.size()) {
  case 1: t = r = b = l = p[0]; break;
  case 2: t = b = p[0], r = l = p[1]; break;
  case 3: t = p[0], r = l = p[1], b = p[2]; break;
  case 4: t = p[0], r = p[1], b = p[2], l = p[3]; break;
  default: return false;
  }
  if (bRemovePX) t = WithoutPx(t), r = WithoutPx(r), b = WithoutPx(b), l = WithoutPx(l);
  return true;
}

bool TZvTheme::ExtractCSSColor(const QString& selector, const QString& prop, TCssColor& col) const {
  return ParseCssColorFunction(GetStyle(selector, prop, QString()), col);
}

bool TZvTheme::ExtractCSSTextShadow(const QString& selector, const QString& prop, QString& dx,
                                    QString& dy, QString& blur, TCssColor& col) const {
  dx.clear(), dy.clear(), blur.clear();
  const QStringList p = SplitCssValue(GetStyle(selector, prop, QString()));
  // Offsets, blur and colour are all required, in this order. On false, col keeps what the caller
  // had in it, unlike the strings, which are already empty.
  if (p.size() < 4) return false;
  dx = p[0], dy = p[1], blur = p[2];
  // The parser's result is not passed on: true means that enough parts were there, not that the
  // colour could be read.
  ParseCssColorFunction(p[3], col);
  return true;
}

bool TZvTheme::ExtractCSSBoxShadow(const QString& selector, const QString& prop, QString& dx,
                                   QString& dy, QString& blur, QString& spread, TCssColor& col,
                                   QString& style) const {
  dx.clear(), dy.clear(), blur.clear(), spread.clear(), style.clear();
  const QStringList p = SplitCssValue(GetStyle(selector, prop, QString()));
  // A lone "none" is a valid value and has to be caught before the part count below would refuse
  // it.
  if (p.size() == 1 && p[0] == QLatin1String("none")) {
    col = 65536;
    style = QStringLiteral("none");
    return true;
  }
  if (p.size() < 5) return false;
  dx = p[0], dy = p[1], blur = p[2], spread = p[3];
  ParseCssColorFunction(p[4], col);
  // "inset" is recognised only as the sixth part, after the colour; anything else there, or
  // nothing, reads as "default".
  style = p.size() > 5 && p[5] == QLatin1String("inset") ? QStringLiteral("inset") : QStringLiteral("default");
  return true;
}

bool TZvTheme::ExtractCSSTransition(const QString& selector, const QString& prop, QString& tprop,
                                    QString& tdur, QString& tfunc, QString& tdelay) const {
  tprop.clear(), tdur.clear(), tfunc.clear(), tdelay.clear();
  const QStringList p = SplitCssValue(GetStyle(selector, prop, QString()));
  // Four parts are the minimum, and parts after the fourth are ignored.
  if (p.size() < 4) return false;
  tprop = p[0], tdur = p[1], tfunc = p[2], tdelay = p[3];
  return true;
}

bool TZvTheme::ExtractCSSAnimation(const QString& selector, const QString& prop, QString& aeffect,
                                   QString& adur, QString& afunc, QString& adelay,
                                   QString& afillmode) const {
  aeffect.clear(), adur.clear(), afunc.clear(), adelay.clear(), afillmode.clear();
  const QStringList p = SplitCssValue(GetStyle(selector, prop, QString()));
  if (p.size() < 4) return false;
  aeffect = p[0], adur = p[1], afunc = p[2], adelay = p[3];
  // The fill mode is optional and stays empty when the value has only four parts.
  if (p.size() > 4) afillmode = p[4];
  return true;
}

bool TZvTheme::ExtractCSSBackground(const QString& selector, const QString& prop, TCssColor& col,
                                    QString& img, QString& rep, QString& att, QString& posx,
                                    QString& posy) const {
  img.clear(), rep.clear(), att.clear(), posx.clear(), posy.clear();
  const QStringList p = SplitCssValue(GetStyle(selector, prop, QString()));
  // Colour and image have fixed places, and at least one further part must follow them. The parts
  // from the third on are sorted by what they contain.
  if (p.size() < 3) return false;
  ParseCssColorFunction(p[0], col);
  const qsizetype url = p[1].indexOf(QLatin1String("url("));
  if (url >= 0) {
    // For "url(a.png)" url is 0 and close is 9, so five characters from index 4 are taken:
    // "a.png". Quotes inside the parentheses are kept. Without a closing parenthesis the image
    // stays empty, as it does for a part with no "url(".
    const qsizetype close = p[1].indexOf(u')', url + 4);
    img = close >= 0 ? p[1].mid(url + 4, close - url - 4) : QString();
  }
  const auto isRepeat = [](const QString& s) {
    return s == QLatin1String("repeat") || s == QLatin1String("no-repeat") || s == QLatin1String("repeat-x") ||
           s == QLatin1String("repeat-y");
  };
  const auto isAttachment = [](const QString& s) { return s == QLatin1String("scroll") || s == QLatin1String("fixed"); };
  // A third part that is neither a repeat nor an attachment word is taken as the horizontal
  // position.
  if (isRepeat(p[2])) rep = p[2];
  else if (isAttachment(p[2])) att = p[2];
  else posx = p[2];
  if (p.size() > 3) {
    if (isAttachment(p[3])) att = p[3];
    else if (!posx.isEmpty()) posy = p[3];
    else posx = p[3];
  }
  if (p.size() > 4) {
    // The fifth part fills the first position still empty. With "no-repeat fixed left top" from
    // the third part on, "left" lands in posx here and "top" follows as the sixth part.
    if (posx.isEmpty()) posx = p[4];
    else if (posy.isEmpty()) posy = p[4];
  }
  if (p.size() > 5) posy = p[5];
  return true;
}

bool TZvTheme::ExtractCSSGradient(const QString& selector, const QString& prop, QString& dir,
                                  TCssColor& c0, TCssColor& c1, TCssColor& c2, TCssColor& c3,
                                  QString& s0, QString& s1, QString& s2, QString& s3) const {
  TCssGradient g;
  const bool read = ParseCssGradient(GetStyle(selector, prop, QString()).trimmed(), g);
  // The outputs are copied whether or not the parse succeeded, so callers must check the return
  // value before using them.
  dir = g.FirstPart;
  c0 = g.Colors[0], c1 = g.Colors[1], c2 = g.Colors[2], c3 = g.Colors[3];
  s0 = g.Positions[0], s1 = g.Positions[1], s2 = g.Positions[2], s3 = g.Positions[3];
  int stops = 0;
  // A stop counts if it has a colour or a position, and fewer than two stops make no gradient.
  for (int k = 0; k < 4; ++k)
    if (g.Colors[k] != kCssNoColor || !g.Positions[k].isEmpty()) ++stops;
  return read && stops >= 2;
}
