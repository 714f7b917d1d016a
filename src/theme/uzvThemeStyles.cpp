// The style store of a theme: single properties of "css.ini", presets merged into it, the
// paragraph link colour, and the conversion of its lines into CSS.
#include <QtCore/QFileInfo>

#include <cmath>

#include "sDVFiles.h"
#include "sDVUtils.h"
#include "uzvPreviewBridge.h"
#include "uzvTheme.h"

int ClampByte(int value) { return value < 0 ? 0 : value > 255 ? 255 : value; }

// Hue is in degrees and wraps around, saturation and lightness are percentages, alpha is clamped
// to 0..1. For 200, 100, 40 and alpha 1: c is 0.8, x is 0.533, m is 0 and sector 3 applies, giving
// 0, 136, 204, that is #0088cc.
QString HSLAToHex(int h, int s, int l, double a) {
  int hue = h % 360;
  // The remainder keeps the sign of h: -30 stays -30 and becomes 330 here.
  if (hue < 0) hue += 360;
  const double sat = s / 100.0, light = l / 100.0;
  const double alpha = a < 0 ? 0 : a > 1 ? 1 : a;
  const double c = (1 - std::fabs(2 * light - 1)) * sat;
  const double x = c * (1 - std::fabs(std::fmod(hue / 60.0, 2.0) - 1));
  const double m = light - c / 2;
  double r = 0, g = 0, b = 0;
  switch (int(hue / 60)) {
  case 0: r = c, g = x, b = 0; break;
  case 1: r = x, g = c, b = 0; break;
  case 2: r = 0, g = c, b = x; break;
  case 3: r = 0, g = x, b = c; break;
  case 4: r = x, g = 0, b = c; break;
  default: r = c, g = 0, b = x; break;
  }
  // Over white; halves round to even.
  const auto component = [&](double v) {
    // Black at alpha 0.5 gives 127.5, which rounds to 128, so the result is #808080.
    return ClampByte(int(std::nearbyint(((v + m) * alpha + (1 - alpha)) * 255)));
  };
  return QStringLiteral("#%1%2%3")
      .arg(component(r), 2, 16, QLatin1Char('0'))
      .arg(component(g), 2, 16, QLatin1Char('0'))
      .arg(component(b), 2, 16, QLatin1Char('0'));
}

// Square brackets delimit section names in the store, so "input[type=text]" is kept as
// "input((type=text))". Ini2Css turns the pairs back.
QString TZvTheme::EncodeStyleSelector(const QString& sel) {
  QString s = sel;
  s.replace(u'[', QStringLiteral("(("));
  s.replace(u']', QStringLiteral("))"));
  return s;
}

QString TZvTheme::GetStyle(const QString& selector, const QString& prop, const QString& defvalue) const {
  if (!FCssIni) return defvalue;
  return FCssIni->ReadString(EncodeStyleSelector(selector), prop, defvalue);
}

// A blank value deletes the property. With bRTL only the live preview receives the mirrored pair;
// the store keeps the property as given.
void TZvTheme::SetStyle(const QString& selector, const QString& prop, const QString& value, bool bRTL) {
  if (!FCssIni) return;
  if (value.trimmed().isEmpty()) {
    DelStyle(selector, prop);
    return;
  }
  FCssIni->WriteString(EncodeStyleSelector(selector), prop, value);
  SetModified(true);
  if (!FWP) return;
  QString p = prop, v = value;
  if (bRTL) RTLRule(p, v);
  // Sent before the colour, because the background shorthand would reset a colour set earlier.
  // Ini2Css does the same for the written sheet.
  if (p.startsWith(QLatin1String("background-color"))) FWP->SetSelCSS(selector, QStringLiteral("background"), QStringLiteral("none"));
  FWP->SetSelCSS(selector, p, v);
}

void TZvTheme::DelStyle(const QString& selector, const QString& prop) {
  if (!FCssIni) return;
  const QString section = EncodeStyleSelector(selector);
  FCssIni->DeleteKey(section, prop);
  // A section that lost its last key goes too, so it leaves no empty rule in the sheet.
  if (FCssIni->ReadSection(section).isEmpty()) FCssIni->EraseSection(section);
  SetModified(true);
  if (FWP) FWP->DelSelCSS(selector, prop);
}

// Erases one section, or with a trailing star every section that begins with the rest: ".btn*"
// takes ".btn" and ".btn-primary", and a lone "*" takes them all. The name is compared as stored,
// without encoding it here.
void TZvTheme::ResetClass(const QString& sclass) {
  if (!FCssIni) return;
  if (!sclass.endsWith(u'*')) {
    FCssIni->EraseSection(sclass);
    return;
  }
  QString prefix = sclass;
  prefix.remove(u'*');
  for (const QString& section : FCssIni->ReadSections())
    if (section.startsWith(prefix, Qt::CaseSensitive)) FCssIni->EraseSection(section);
}

// One font per selector; GenerateCSS leaves this section out of the sheet.
void TZvTheme::UseWebFont(const QString& selector, const QString& fontname) {
  if (FCssIni) FCssIni->WriteString(QStringLiteral("WEBFONTS"), selector, fontname);
}

// Merges a preset: its keys overwrite equal ones and all others stay. A file that fails to load
// with EDVFileError changes nothing.
void TZvTheme::ImportCssFileStyles(const QString& filename) {
  if (!FCssIni) return;
  QString text;
  try {
    text = LoadTextFileAuto(filename);
  } catch (const EDVFileError&) {
    return;
  }
  QString section;
  for (const QString& line : TextToLines(text)) {
    const qsizetype open = line.indexOf(u'[');
    if (open >= 0) {
      const qsizetype close = line.indexOf(u']', open + 1);
      // A header without its closing bracket clears the section, so the lines below it are skipped
      // and do not fall into the section before.
      section = close >= 0 ? line.mid(open + 1, close - open - 1).trimmed() : QString();
      continue;
    }
    // Split at the first equals sign; later ones belong to the value.
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 || section.isEmpty()) continue;
    FCssIni->WriteString(section, line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
  }
}

// Reads only hsl() and hsla() values. Any other notation, or no value, gives the fixed colour.
QString TZvTheme::GetDefaultLinkColor() const {
  const QString value = GetStyle(QStringLiteral(".zv-para a:not(.btn)"), QStringLiteral("color"), QString());
  const bool hsl = value.startsWith(QLatin1String("hsl("));
  const bool hsla = value.startsWith(QLatin1String("hsla("));
  if (!hsl && !hsla) return QStringLiteral("#0088cc");
  QString inner = TextBetween(value, hsl ? QStringLiteral("hsl(") : QStringLiteral("hsla("), QStringLiteral(")"));
  inner.remove(u'%');
  const QStringList fields = inner.split(u',');
  // A missing field or one that is no whole number counts as 0; an unreadable alpha leaves the
  // colour opaque.
  const auto field = [&](int i) { return i < fields.size() ? fields.at(i).trimmed().toInt() : 0; };
  double alpha = 1.0;
  if (hsla) {
    QString a = fields.size() > 3 ? fields.at(3).trimmed() : QString();
    a.replace(u',', u'.');
    bool ok = false;
    const double v = a.toDouble(&ok);
    if (ok) alpha = v;
  }
  return HSLAToHex(field(0), field(1), field(2), alpha);
}

// Converts one store line: a header closes the previous rule and opens its own, "color=red"
// becomes "color:red;".
QString TZvTheme::Ini2Css(const QString& ini, bool bRTL) {
  if (ini.isEmpty()) return QString();
  if (ini.startsWith(u'[')) {
    QString s = ini == QLatin1String("[#top-content h1]") ? QStringLiteral("}#top-content h1, #content h1]") : ini;
    if (s.startsWith(u'[')) s[0] = u'}';
    // The header's bracket is replaced before the doubled parentheses are decoded; afterwards the
    // first "]" could belong to the selector. "[input((type=text))]" ends as "}input[type=text]{".
    const qsizetype close = s.indexOf(u']');
    if (close >= 0) s[close] = u'{';
    s.replace(QStringLiteral("(("), QStringLiteral("["));
    s.replace(QStringLiteral("))"), QStringLiteral("]"));
    return s;
  }
  QString rule = ini;
  const qsizetype eq = rule.indexOf(u'=');
  if (eq >= 0) rule[eq] = u':';
  rule += u';';
  if (bRTL) rule = RTLRule(rule);
  AddVendorPrefix(rule);
  // Clears an inherited background image or gradient, and must stand before the colour. It is
  // added last because the two steps above test how the rule begins.
  if (rule.startsWith(QLatin1String("background-color"))) rule.prepend(QStringLiteral("background:none;"));
  return rule;
}

// Mirrors one finished "name:value;" rule, semicolon included.
QString TZvTheme::RTLRule(const QString& rule) {
  QString result = rule;
  if (rule.startsWith(QLatin1String("background:"))) {
    // Takes the last two words as the horizontal and vertical position: "no-repeat 30% top;"
    // becomes "no-repeat 70% top;". Pixel positions stay, as do rules with fewer than two spaces.
    const qsizetype last = rule.lastIndexOf(u' ');
    const qsizetype before = last > 0 ? rule.lastIndexOf(u' ', last - 1) : -1;
    if (last > 0 && before > 0) {
      const QString token = rule.mid(before + 1, last - before - 1);
      QString mirrored = token;
      if (token == QLatin1String("left")) {
        mirrored = QStringLiteral("right");
      } else if (token == QLatin1String("right")) {
        mirrored = QStringLiteral("left");
      } else if (token.endsWith(u'%')) {
        bool ok = false;
        const int n = token.left(token.size() - 1).toInt(&ok);
        if (ok) mirrored = QString::number(100 - n) + u'%';
      }
      result = rule.left(before + 1) + mirrored + rule.mid(last);
    }
    return result;
  }
  if (rule.startsWith(QLatin1String("padding:")) || rule.startsWith(QLatin1String("margin:")) ||
      rule.startsWith(QLatin1String("border-width:"))) {
    const qsizetype s1 = rule.indexOf(u' ');
    const qsizetype s2 = s1 >= 0 ? rule.indexOf(u' ', s1 + 1) : -1;
    const qsizetype s3 = s2 >= 0 ? rule.indexOf(u' ', s2 + 1) : -1;
    // With fewer than four values the left and right sides are already equal.
    if (s3 < 0) return result;
    const QString fourth = rule.mid(s3 + 1);
    // Swaps the second and fourth value: "margin:1px 2px 3px 4px;" becomes "margin:1px 4px 3px
    // 2px;". The semicolon is cut from the fourth and added again at the end.
    return rule.left(s1 + 1) + fourth.left(fourth.size() - 1) + rule.mid(s2, s3 - s2) + rule.mid(s1, s2 - s1) + u';';
  }
  // One swap at most, in name or value: "float:left;" becomes "float:right;". The second
  // replacement runs only if the first found nothing, or it would undo it.
  if (!ReplaceFirst(result, QStringLiteral("left"), QStringLiteral("right")))
    ReplaceFirst(result, QStringLiteral("right"), QStringLiteral("left"));
  return result;
}

void TZvTheme::RTLRule(QString& prop, QString& value) {
  const QString rule = RTLRule(prop + u':' + value + u';');
  // The first colon ends the name, so a value may hold colons of its own.
  const qsizetype colon = rule.indexOf(u':');
  if (colon < 0) return;
  prop = rule.left(colon);
  value = rule.mid(colon + 1);
  if (value.endsWith(u';')) value.chop(1);
}

// The older notation names the side a gradient starts from, the standard one the side it runs to,
// hence "left" becomes "to right".
void TZvTheme::AddVendorPrefix(QString& rule) {
  if (!rule.startsWith(QLatin1String("background-image:linear-gradient"))) return;
  ReplaceFirst(rule, QStringLiteral("(left,"), QStringLiteral("(to right,"));
  ReplaceFirst(rule, QStringLiteral("(-45deg,"), QStringLiteral("(to bottom right,"));
  ReplaceFirst(rule, QStringLiteral("(45deg,"), QStringLiteral("(to top right,"));
  ReplaceFirst(rule, QStringLiteral("(top,"), QStringLiteral("(to bottom,"));
}
