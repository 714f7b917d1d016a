// The colour shift of the quick theme page: hue, saturation and lightness of every hsl() and
// hsla() colour of the style store moved at once.
#include "uzvTheme.h"

#include <QtCore/QPair>
#include <QtCore/QVector>

#include <algorithm>
#include <cstdlib>

#include "uzvPreviewBridge.h"
#include "uzvThemeColorShift.h"

namespace {

// value * num / 100, rounded to the nearest integer, halves away from zero.
int MulDiv100(int value, int num) {
  const long long p = static_cast<long long>(value) * num;
  const long long q = (std::llabs(p) + 50) / 100;
  return static_cast<int>(p < 0 ? -q : q);
}

int ShiftPercent(int value, int delta) {
  if (delta < 0) return value + MulDiv100(value, delta);
  if (delta > 0) return value + MulDiv100(100 - value, delta);
  return value;
}

bool ReadWhole(const QString& text, int& value) {
  bool ok = false;
  value = text.trimmed().toInt(&ok);
  return ok;
}

enum class TShiftResult { Unchanged, Changed, Unreadable };

// Shifts the colours of one line of the store in place.
TShiftResult ShiftLine(QString& line, int dH, int dS, int dL) {
  bool changed = false;
  qsizetype start = 0;
  for (;;) {
    const qsizetype p1 = line.indexOf(QLatin1String("hsl("), start);
    const qsizetype p2 = line.indexOf(QLatin1String("hsla("), start);
    const qsizetype p = p1 < 0 ? p2 : (p2 < 0 ? p1 : std::min(p1, p2));
    if (p < 0) break;
    qsizetype d = p;
    while (d < line.size() && !(line[d] >= u'0' && line[d] <= u'9')) ++d;
    if (d >= line.size()) break;
    const qsizetype comma = line.indexOf(u',', d);
    if (comma < 0) break;
    const qsizetype pct1 = line.indexOf(u'%', comma + 1);
    const qsizetype pct2 = pct1 < 0 ? -1 : line.indexOf(u'%', pct1 + 2);
    const qsizetype close = line.indexOf(u')', d);
    if (pct2 < 0 || (close >= 0 && pct2 > close)) {
      // Saturation and lightness without "%": not a colour the editor writes; left alone.
      start = p + 4;
      continue;
    }
    int h = 0, s = 0, l = 0;
    if (!ReadWhole(line.mid(d, comma - d), h) || !ReadWhole(line.mid(comma + 1, pct1 - comma - 1), s) ||
        !ReadWhole(line.mid(pct1 + 2, pct2 - pct1 - 2), l))
      return TShiftResult::Unreadable;
    h += dH;
    if (h >= 360) h -= 360;
    else if (h < 0) h += 360;
    s = ShiftPercent(s, dS);
    l = ShiftPercent(l, dL);
    const QString repl = QString::number(h) + u',' + QString::number(s) + QStringLiteral("%,") + QString::number(l);
    line.replace(d, pct2 - d, repl);
    changed = true;
    start = d + repl.size() + 2;
  }
  return changed ? TShiftResult::Changed : TShiftResult::Unchanged;
}

} // namespace

bool TZvTheme::ShiftHSL(int dH, int dS, int dL, bool bSaveToTheme) {
  if (!FCssIni) return true;
  QStringList lines = FCssIni->GetStrings();
  QString section;
  bool changed = false;
  struct TPreviewRule {
    QString Selector, Prop, Value;
  };
  QVector<TPreviewRule> preview;
  for (QString& line : lines) {
    if (line.isEmpty()) continue;
    if (line.startsWith(u'[')) {
      section = line.mid(1, line.size() - 2);
      continue;
    }
    const TShiftResult r = ShiftLine(line, dH, dS, dL);
    if (r == TShiftResult::Unreadable) return false;
    if (r == TShiftResult::Changed) {
      changed = true;
      const qsizetype eq = line.indexOf(u'=');
      preview.append({section, eq < 0 ? line : line.left(eq), eq < 0 ? QString() : line.mid(eq + 1)});
    }
  }
  // One script for the whole shift: the page restyles once, however many colours moved.
  if (FWP && !preview.isEmpty()) {
    QString script;
    for (const TPreviewRule& rule : preview) {
      // The page knows the selector as written, not in the store's section form.
      QString selector = rule.Selector;
      selector.replace(QLatin1String("(("), QLatin1String("[")).replace(QLatin1String("))"), QLatin1String("]"));
      script += PreviewSetSelCSSScript(selector, rule.Prop, rule.Value);
    }
    FWP->RunJS(script);
  }
  if (bSaveToTheme && changed) {
    FCssIni->SetStrings(lines);
    SetModified(true);
  }
  return true;
}

TZvColorShiftPreview::TZvColorShiftPreview(TZvTheme& theme, int delayMs) : FTheme(theme) {
  FTimer.setSingleShot(true);
  FTimer.setInterval(delayMs);
  QObject::connect(&FTimer, &QTimer::timeout, [this] {
    FTheme.ShiftHSL(FH, FS, FL, false);
    if (OnShown) OnShown();
  });
}

void TZvColorShiftPreview::Change(int dH, int dS, int dL) {
  FH = dH;
  FS = dS;
  FL = dL;
  FTimer.start();
}

bool TZvColorShiftPreview::Apply(int dH, int dS, int dL) {
  FTimer.stop();
  return FTheme.ShiftHSL(dH, dS, dL, true);
}

void TZvColorShiftPreview::Reset() {
  FTimer.stop();
  FTheme.ShiftHSL(0, 0, 0, false);
}
