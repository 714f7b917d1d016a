// Date badges: an element of the class "hdate" drawn by CSS from the theme's [HDATE] settings.
#include "uzvThemeHDate.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <cmath>

#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvTheme.h"

namespace {

// Getters and setters below share this section, and each getter falls back to the same default
// whether FHtmlIni is null or the key is absent, so both copies of a default must change together.
const QString kHDate = QStringLiteral("HDATE");

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
  // The product is formed in double, so a * b cannot overflow int. A zero divisor gives -1 instead
  // of a division. MulDiv(48, 10, 6) gives 80.
  return c == 0 ? -1 : static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

// Lines of the badge CSS: every piece given to Line ends with CR LF.
class TLines {
public:
  // Returns the object itself so that declarations can be chained, one per output line.
  TLines& operator<<(const QString& line) {
    FText += line + kCrLf;
    return *this;
  }
  // A text that carries its own line break.
  void Raw(const QString& text) { FText += text; }
  // After a finished line this yields a blank line, which CSS ignores.
  void Empty() { FText += kCrLf; }
  const QString& Text() const { return FText; }

private:
  QString FText;
};

// The semicolon is included, so the result must close a declaration and cannot stand inside
// calc().
QString Px(int n) { return QString::number(n) + QStringLiteral("px;"); }

} // namespace

// Red is taken from the lowest byte of the colour value and blue from the third, so the order of
// the shifts must match what HexToColor delivers. The default border #B2B2B2 becomes
// rgb(178,178,178).
QString HexToRgbText(const QString& color) {
  const TColorValue c = HexToColor(color);
  return QStringLiteral("rgb(%1,%2,%3)").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF);
}

// Multiplies each channel by p percent and rounds it; the results are not clamped, so p above 100
// can pass 255. With p = 75, rgb(234,234,234) becomes rgb(176,176,176), as 175.5 rounds up.
QString ScaleRgbText(const QString& rgb, int p) {
  QString t = rgb;
  t.remove(u' ');
  t = t.toLower();
  const QStringList fields = TextBetween(t, QStringLiteral("rgb("), QStringLiteral(")")).split(u',');
  // Channels that are missing from the text stay 0, and toInt also yields 0 for a field that is
  // not a number.
  int v[3] = {0, 0, 0};
  for (int i = 0; i < 3 && i < fields.size(); ++i)
    v[i] = static_cast<int>(std::lround(fields.at(i).toInt() * p / 100.0));
  return QStringLiteral("rgb(%1,%2,%3)").arg(v[0]).arg(v[1]).arg(v[2]);
}

// With down set, the plain colour is at the top and the scaled one at the bottom; otherwise they
// swap. The text already ends with a line break, so it goes through TLines::Raw, as operator<<
// would add a second one.
QString VerticalGradient(const QString& rgb, int p, bool down) {
  const QString scaled = ScaleRgbText(rgb, p);
  return QStringLiteral("background:linear-gradient(to bottom,") + (down ? rgb : scaled) + u',' +
         (down ? scaled : rgb) + QStringLiteral(");") + kCrLf;
}

// The number is returned unchecked; GenerateHDateStyles handles values other than 0 to 4 in its
// default branch.
int TZvTheme::GetHDateType() const { return FHtmlIni ? FHtmlIni->ReadInteger(kHDate, QStringLiteral("type"), 2) : 2; }
void TZvTheme::SetHDateType(int value) {
  // Without a settings file the value is dropped and the theme is not marked as modified. The
  // other setters follow the same pattern, and all of them mark the theme even when the value is
  // unchanged.
  if (!FHtmlIni) return;
  FHtmlIni->WriteInteger(kHDate, QStringLiteral("type"), value);
  SetModified(true);
}
int TZvTheme::GetHDateSize() const { return FHtmlIni ? FHtmlIni->ReadInteger(kHDate, QStringLiteral("size"), 48) : 48; }
void TZvTheme::SetHDateSize(int value) {
  if (!FHtmlIni) return;
  FHtmlIni->WriteInteger(kHDate, QStringLiteral("size"), value);
  SetModified(true);
}
bool TZvTheme::GetHDateFlat() const { return FHtmlIni && FHtmlIni->ReadBool(kHDate, QStringLiteral("flat"), false); }
void TZvTheme::SetHDateFlat(bool value) {
  if (!FHtmlIni) return;
  FHtmlIni->WriteBool(kHDate, QStringLiteral("flat"), value);
  SetModified(true);
}
QString TZvTheme::GetHDateColorBorder() const {
  return FHtmlIni ? FHtmlIni->ReadString(kHDate, QStringLiteral("bdcolor"), QStringLiteral("#B2B2B2"))
                  : QStringLiteral("#B2B2B2");
}
void TZvTheme::SetHDateColorBorder(const QString& value) {
  if (!FHtmlIni) return;
  FHtmlIni->WriteString(kHDate, QStringLiteral("bdcolor"), value);
  SetModified(true);
}
QString TZvTheme::GetHDateColorBackground() const {
  return FHtmlIni ? FHtmlIni->ReadString(kHDate, QStringLiteral("bgcolor"), QStringLiteral("#EAEAEA"))
                  : QStringLiteral("#EAEAEA");
}
void TZvTheme::SetHDateColorBackground(const QString& value) {
  if (!FHtmlIni) return;
  FHtmlIni->WriteString(kHDate, QStringLiteral("bgcolor"), value);
  SetModified(true);
}
QString TZvTheme::GetHDateColorForeground() const {
  return FHtmlIni ? FHtmlIni->ReadString(kHDate, QStringLiteral("fgcolor"), QStringLiteral("#4D4D4D"))
                  : QStringLiteral("#4D4D4D");
}
void TZvTheme::SetHDateColorForeground(const QString& value) {
  if (!FHtmlIni) return;
  FHtmlIni->WriteString(kHDate, QStringLiteral("fgcolor"), value);
  SetModified(true);
}

// Builds the rules for one badge type. The .hdate element is shifted away from side D and narrowed
// by the same amount, and its :before and :after boxes are placed at the negative offset, so they
// land in the freed strip. Their texts come from data-* attributes of the element through attr().
// As absolutely positioned boxes add no height to their parent, most types set a min-height to
// keep room for the badge.
QString TZvTheme::GenerateHDateStyles(bool bRTL) const {
  const int type = GetHDateType();
  const int N = GetHDateSize();
  const bool flat = GetHDateFlat();
  // The side the badge sits on. Offsets are built from it, so right-to-left sheets mirror the
  // position without separate rules.
  const QString D = bRTL ? QStringLiteral("right") : QStringLiteral("left");
  const QString border = GetHDateColorBorder();
  const QString B = HexToRgbText(border);
  const QString G = HexToRgbText(GetHDateColorBackground());
  const QString F = HexToRgbText(GetHDateColorForeground());
  // Types 0 and 1 draw their outline with this colour, so a border setting of exactly
  // "transparent" blends into the badge background.
  const QString B1 = border == QLatin1String("transparent") ? G : B;
  TLines l;
  // The container rule shared by types 2, 3, 4 and unknown ones. At size 48 it gives an offset of
  // 48px, a width of calc(100% - 48px) and a min-height of 44px.
  const auto base = [&] {
    l << QStringLiteral(".hdate {") << QStringLiteral("position:relative;") << D + u':' + Px(N)
      << QStringLiteral("text-rendering:auto;") << QStringLiteral("width:calc(100% - ") + QString::number(N) + QStringLiteral("px);")
      << QStringLiteral("min-height:") + Px(N - 4) << QStringLiteral("}");
  };
  const auto calc = [](int n) -> QString { return QStringLiteral("calc(100% - ") + QString::number(n) + QStringLiteral("px);"); };

  switch (type) {
  case 0: {
    // At size 48, R is 4 + 2 = 6, W is 12 + 96 = 108 and O is 12 + 108 = 120. O exceeds the box
    // width by 2 * R, which leaves a gap between badge and content.
    const int R = std::max(N / 12, 1) + 2;
    const int W = 2 * R + MulDiv(N, 10, 5);
    const int O = 2 * R + W;
    const QString X = flat ? F : ScaleRgbText(F, 75);
    l << QStringLiteral(".hdate {") << QStringLiteral("position:relative;") << D + u':' + Px(O)
      << QStringLiteral("min-height:") + Px(N - 4) << QStringLiteral("width:") + calc(O) << QStringLiteral("}");
    l << QStringLiteral(".hdate:before {") << QStringLiteral("font-family:monospace;")
      << QStringLiteral("font-size:") + Px(N / 3) << QStringLiteral("line-height:") + Px(N / 3)
      << QStringLiteral("font-weight:bold;") << QStringLiteral("content:attr(data-hndate);")
      << QStringLiteral("position:absolute;") << QStringLiteral("border:1px solid ") + B1 + u';'
      << QStringLiteral("border-bottom:none;") << QStringLiteral("background-color:") + G + u';';
    if (!flat) l << QStringLiteral("border-top-left-radius:") + Px(R) << QStringLiteral("border-top-right-radius:") + Px(R);
    l << D + QStringLiteral(":-") + Px(O) << QStringLiteral("width:") + Px(W) << QStringLiteral("text-align:center;")
      << QStringLiteral("color:") + X + u';'
      << QStringLiteral("padding:%1px 0 %1px 0;").arg(R) << QStringLiteral("}");
    // The lower box starts at N / 4 + R + 3, or 21px at size 48, while the upper one is 1 + 6 + 16
    // + 6 = 29px high. It therefore laps over the upper box and, coming later, is painted on top.
    l << QStringLiteral(".hdate:after {") << QStringLiteral("font-family:monospace;")
      << QStringLiteral("font-size:") + Px(N / 3 - 4) << QStringLiteral("line-height:") + Px(N / 3 - 4)
      << QStringLiteral("content:attr(data-htime);") << QStringLiteral("background-color:") + G + u';'
      << QStringLiteral("position:absolute;") << D + QStringLiteral(":-") + Px(O)
      << QStringLiteral("top:") + Px(N / 4 + R + 3) << QStringLiteral("border:1px solid ") + B1 + u';'
      << QStringLiteral("border-top:none;");
    if (!flat) {
      l << QStringLiteral("border-bottom-left-radius:") + Px(R) << QStringLiteral("border-bottom-right-radius:") + Px(R);
      // Must follow background-color: the background shorthand replaces it, while a browser that
      // rejects the gradient keeps the plain colour.
      l.Raw(VerticalGradient(G, 85, true));
    }
    l << QStringLiteral("color:") + F + u';' << QStringLiteral("text-align:center;") << QStringLiteral("width:") + Px(W)
      << QStringLiteral("padding:0 0 %1px 0;").arg(R) << QStringLiteral("}");
    break;
  }
  case 1: {
    // At size 48, R is 4, W is 80 and O is 88. This type has a single box, so there is no :after
    // rule.
    const int R = std::max(N / 12, 3);
    const int W = MulDiv(N, 10, 6);
    const int O = 2 * R + W;
    l << QStringLiteral(".hdate {") << QStringLiteral("position:relative;") << D + u':' + Px(O)
      << QStringLiteral("width:") + calc(O) << QStringLiteral("max-width:") + calc(O) << QStringLiteral("}");
    l << QStringLiteral(".hdate:before {") << QStringLiteral("font-family:monospace;")
      << QStringLiteral("font-size:") + Px(N / 4) << QStringLiteral("font-weight:bold;")
      << QStringLiteral("content:attr(data-hsdate);") << QStringLiteral("position:absolute;")
      << QStringLiteral("background-color:") + G + u';' << QStringLiteral("border:1px solid ") + B1 + u';';
    if (flat) {
      l << QStringLiteral("border-radius:") + Px(R);
    } else {
      // Here the darker shade is at the top, unlike in the other types.
      l.Raw(VerticalGradient(G, 85, false));
      l.Empty();
      l << QStringLiteral("text-shadow:1px 1px ") + ScaleRgbText(G, 80) + u';';
    }
    l << D + QStringLiteral(":-") + Px(O) << QStringLiteral("width:") + Px(W) << QStringLiteral("text-align:center;")
      << QStringLiteral("color:") + F + u';' << QStringLiteral("}");
    break;
  }
  case 2:
    base();
    // The day box is N - 8 wide, which leaves 8px before the content. Its height N / 2 is 4px more
    // than the top of the month box, (N - 8) / 2, so the month covers its lower edge: 24 against
    // 20 at size 48.
    l << QStringLiteral(".hdate:before {") << QStringLiteral("content:attr(data-hday);") << QStringLiteral("position:absolute;")
      << D + QStringLiteral(":-") + Px(N) << QStringLiteral("background:") + G + u';' << QStringLiteral("color:") + F + u';'
      << QStringLiteral("text-align:center;") << QStringLiteral("font-size:") + Px((N - 8) / 2)
      << QStringLiteral("width:") + Px(N - 8) << QStringLiteral("height:") + Px(N / 2) << QStringLiteral("line-height:") + Px(N / 2)
      << QStringLiteral("vertical-align:bottom;") << QStringLiteral("padding:0;")
      << QStringLiteral("border-top-left-radius:") + Px(N / 8) << QStringLiteral("border-top-right-radius:") + Px(N / 8);
    if (!flat) l << QStringLiteral("box-shadow:2px 2px 2px ") + B + u';';
    l << QStringLiteral("}");
    l << QStringLiteral(".hdate:after {") << QStringLiteral("content:attr(data-hmonth);") << QStringLiteral("position:absolute;")
      << D + QStringLiteral(":-") + Px(N) << QStringLiteral("top:") + Px((N - 8) / 2) << QStringLiteral("background:") + G + u';';
    if (!flat) l.Raw(VerticalGradient(G, 75, true));
    // Written for flat badges too, so both variants contain a blank line here.
    l.Empty();
    l << QStringLiteral("color:") + F + u';' << QStringLiteral("text-align:center;") << QStringLiteral("font-size:") + Px(N / 3 - 5)
      << QStringLiteral("width:") + Px(N - 8) << QStringLiteral("height:") + Px(N / 3) << QStringLiteral("line-height:") + Px(N / 3)
      << QStringLiteral("padding:0 0 1px;") << QStringLiteral("border-bottom-left-radius:") + Px(N / 8)
      << QStringLiteral("border-bottom-right-radius:") + Px(N / 8);
    if (!flat) l << QStringLiteral("box-shadow:2px 2px 2px ") + B + u';';
    l << QStringLiteral("}");
    break;
  case 3:
    base();
    // An outline takes no layout room, so the box sits 3px further in than the month box, whose
    // real border is 3px wide. At size 48, with content-box sizing, both measure 40px: 26 + 8
    // padding + 6 outline here, 34 + 6 border below. The width N - 22 is positive only from size
    // 23 up. The border shorthand has to precede the sides set to 0, leaving just the dotted top
    // line.
    l << QStringLiteral(".hdate:before {") << QStringLiteral("content:attr(data-hday);") << QStringLiteral("position:absolute;")
      << D + QStringLiteral(":-") + Px(N - 3) << QStringLiteral("background:white;") << QStringLiteral("color:black;")
      << QStringLiteral("outline-width:3px;") << QStringLiteral("outline-style:solid;") << QStringLiteral("outline-color:") + B + u';'
      << QStringLiteral("border:2px dotted ") + B + u';' << QStringLiteral("border-left:0;") << QStringLiteral("border-right:0;")
      << QStringLiteral("border-bottom:0;") << QStringLiteral("text-align:center;")
      << QStringLiteral("font-size:") + Px((N - 8) / 2 - 4) << QStringLiteral("width:") + Px(N - 22)
      << QStringLiteral("height:") + Px((N - 8) / 2) << QStringLiteral("line-height:") + Px((N - 8) / 2)
      << QStringLiteral("vertical-align:bottom;") << QStringLiteral("padding:0 4px;") << QStringLiteral("}");
    l << QStringLiteral(".hdate:after {") << QStringLiteral("content:attr(data-hmonth);") << QStringLiteral("position:absolute;")
      << D + QStringLiteral(":-") + Px(N) << QStringLiteral("top:") + Px((N - 8) / 2) << QStringLiteral("background:") + G + u';'
      << QStringLiteral("color:") + F + u';' << QStringLiteral("text-align:center;") << QStringLiteral("font-size:") + Px(N / 3 - 5)
      << QStringLiteral("width:") + Px(N - 14) << QStringLiteral("height:") + Px(N / 3 - 1)
      << QStringLiteral("line-height:") + Px(N / 3 - 1) << QStringLiteral("border:3px solid ") + B + u';'
      << QStringLiteral("border-top:0;");
    if (!flat) l.Raw(VerticalGradient(G, 75, true));
    l << QStringLiteral("}");
    break;
  case 4: {
    // Only the raised variant darkens these: with the default colours the border goes from 178 to
    // 134 and the day text from 234 to 176 per channel.
    const QString B4 = flat ? B : ScaleRgbText(B, 75);
    const QString G4 = flat ? G : ScaleRgbText(G, 75);
    base();
    // Here the month is on top and the day below, the reverse of types 2 and 3.
    l << QStringLiteral(".hdate:before {") << QStringLiteral("content:attr(data-hmonth);") << QStringLiteral("position:absolute;")
      << D + QStringLiteral(":-") + Px(N) << QStringLiteral("background-color:") + G + u';' << QStringLiteral("color:") + F + u';'
      << QStringLiteral("border:1px solid ") + B4 + u';' << QStringLiteral("border-top-left-radius:4px;")
      << QStringLiteral("border-top-right-radius:4px;") << QStringLiteral("text-align:center;")
      << QStringLiteral("font-size:") + Px((N - 8) / 2 - 6) << QStringLiteral("width:") + Px(N - 8)
      << QStringLiteral("height:") + Px((N - 8) / 2 - 4) << QStringLiteral("line-height:") + Px((N - 8) / 2 - 4)
      << QStringLiteral("vertical-align:bottom;") << QStringLiteral("padding:0;");
    if (!flat) l.Raw(VerticalGradient(G, 75, true));
    l << QStringLiteral("}");
    // Colours are swapped against the month box: foreground as background, background shade as
    // text. The top, (N - 8) / 2 - 3, equals the month box's height plus its 1px top border, 17px
    // at size 48, so this box's top border falls on the month box's bottom border.
    l << QStringLiteral(".hdate:after {") << QStringLiteral("content:attr(data-hday);") << QStringLiteral("position:absolute;")
      << D + QStringLiteral(":-") + Px(N) << QStringLiteral("top:") + Px((N - 8) / 2 - 3)
      << QStringLiteral("background-color:") + F + u';' << QStringLiteral("color:") + G4 + u';'
      << QStringLiteral("text-align:center;") << QStringLiteral("font-weight:bold;")
      << QStringLiteral("font-size:") + Px((N - 8) / 2) << QStringLiteral("width:") + Px(N - 8)
      << QStringLiteral("height:") + Px((N - 8) / 2 + 2) << QStringLiteral("line-height:") + Px((N - 8) / 2 + 2)
      << QStringLiteral("border:1px solid ") + B4 + u';' << QStringLiteral("border-bottom-left-radius:4px;")
      << QStringLiteral("border-bottom-right-radius:4px;") << QStringLiteral("}");
    break;
  }
  default:
    // An unknown type still shifts and narrows the element but draws no badge boxes.
    base();
  }
  return l.Text();
}
