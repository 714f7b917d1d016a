/*
 * Turns what the theme editor's controls hold into CSS text, and puts stored CSS text or a preset
 * back into the controls. The value functions work on plain text and answer with a default or an
 * empty string for unset; the four-sides value sends every side through the length rule first. For
 * colours, the automatic entry of the box is the mark for "no colour" in both directions. One
 * function splits a preset into parts and another spreads them over a group, clearing it first.
 */
#include "uzvThemeRules.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include "sDVCSS.h"
#include "sDVColorBox.h"
#include "sDVColorText.h"
#include "sDVHTMLUtils.h"

namespace {

// The units a length may carry, written in lower case.
const QStringList& LengthUnits() {
  // The lookup is by exact match, so the unit must be in lower case before it is searched here.
  static const QStringList units = {QStringLiteral("px"), QStringLiteral("%"),    QStringLiteral("em"),
                                    QStringLiteral("rem"), QStringLiteral("vw"),  QStringLiteral("vh"),
                                    QStringLiteral("vmin"), QStringLiteral("vmax"), QStringLiteral("pt"),
                                    QStringLiteral("pc"), QStringLiteral("cm"),   QStringLiteral("mm"),
                                    QStringLiteral("in"), QStringLiteral("ex"),   QStringLiteral("ch"),
                                    QStringLiteral("q")};
  return units;
}

} // namespace

QString ThemeLengthValue(const QString& text, const QString& defaultText) {
  const QString t = text.trimmed();
  if (t.isEmpty() || t.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0) return defaultText;
  // Sign, digits with at most one decimal point, then what follows.
  static const QRegularExpression number(QStringLiteral("^([-+]?)(\\d*\\.?\\d*)\\s*(.*)$"));
  // Each group may match nothing, so "abc" matches too and is turned away by its empty digits.
  // "1.2.3" gives the digits "1.2" and the rest ".3", which is no unit, so the result is "1.2px".
  const QRegularExpressionMatch m = number.match(t);
  const QString digits = m.captured(2);
  if (!m.hasMatch() || digits.isEmpty() || digits == QLatin1String(".")) return defaultText;
  bool ok = false;
  // Sign and unit are dropped for zero: "-0.0em" gives "0".
  if (digits.toDouble(&ok) == 0.0 && ok) return QStringLiteral("0");
  const QString sign = m.captured(1) == QLatin1String("-") ? QStringLiteral("-") : QString();
  const QString unit = m.captured(3).toLower();
  return sign + digits + (LengthUnits().contains(unit) ? unit : QStringLiteral("px"));
}

QString ThemeFourSidesValue(const QString& top, const QString& right, const QString& bottom, const QString& left) {
  const QString marker = QStringLiteral("*");
  // With the marker as default, an empty side stays distinct from a typed 0.
  return CssFourSides(ThemeLengthValue(top, marker), ThemeLengthValue(right, marker), ThemeLengthValue(bottom, marker),
                      ThemeLengthValue(left, marker), true, marker);
}

QString ThemeDurationValue(const QString& text) {
  return CssDurationValue(text.trimmed().toLower(), QStringLiteral("0s"), false);
}

QString ThemeStringValue(const QString& text) {
  QString escaped = text;
  // Backslashes go first; otherwise those added before the quotes would be doubled.
  escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
  // The pair is replaced before the single "\r", so that one Windows line break does not become
  // two.
  escaped.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  escaped.replace(u'\n', QStringLiteral("\\A "));
  return u'"' + escaped + u'"';
}

QString ThemeColorValue(const TDVColorBox* box) {
  if (!box || IsAutomaticColor(box)) return QString();
  return box->SelectedHSL();
}

bool IsAutomaticColor(const TDVColorBox* box) { return box && box->Selected() == kAutomaticColor; }

void ShowThemeColor(TDVColorBox* box, const QString& text) {
  const QString t = text.trimmed();
  TCssColor color = 0;
  if (ParseCssColorFunction(t, color)) {
    box->SetSelectedA(color);
    return;
  }
  static const QRegularExpression hex(QStringLiteral("^#([0-9a-fA-F]{3}|[0-9a-fA-F]{6})$"));
  if (hex.match(t).hasMatch()) box->SetSelected(HexToColor(t));
  else box->SetSelected(kAutomaticColor);
}

bool ThemeColorPart(const QString& value, int index, TCssColor& color) {
  // Blanks inside a colour split it as well, so only a colour written without blanks is read.
  const QStringList parts = value.split(u' ', Qt::SkipEmptyParts);
  return index >= 0 && index < parts.size() && ParseCssColorFunction(parts.at(index), color);
}

QStringList ThemePresetParts(const QWidget* presetList, int count) {
  const auto* combo = qobject_cast<const QComboBox*>(presetList);
  if (!combo || combo->currentIndex() <= 0 || count <= 0) return {};
  QStringList parts = GetListValue(combo).split(u' ', Qt::SkipEmptyParts);
  // With count 3, "1px solid rgb(1, 2, 3)" splits into five parts; the loop joins the last three
  // into "rgb(1, 2, 3)" again.
  if (parts.size() < count) return {};
  while (parts.size() > count) parts[count - 1] += u' ' + parts.takeAt(count);
  return parts;
}

void FillThemePresetGroup(const QComboBox* preset, std::initializer_list<QLineEdit*> edits, QComboBox* style,
                          TDVColorBox* color) {
  for (QLineEdit* e : edits) e->clear();
  if (style) style->setCurrentIndex(0);
  color->SetSelected(kAutomaticColor);
  // One part for each edit, one for the style list if there is one, and one for the colour.
  const QStringList parts = ThemePresetParts(preset, int(edits.size()) + (style ? 2 : 1));
  if (parts.isEmpty()) return;
  int i = 0;
  for (QLineEdit* e : edits) e->setText(parts[i++]);
  if (style) SelectListValue(style, parts[i++]);
  TCssColor value = 0;
  if (ParseCssRgb(parts[i], value)) color->SetSelectedA(value);
}
