/*
 * Maps a caption style to keys of one INI section and back, and turns colour values into pixels.
 * Loading and saving are mirror images: each key written by one is read by the other, with colours
 * passing through hex text and fractional settings through whole tenths. The file-name methods
 * only check the name, open the INI file and hand over to the methods that take one.
 */
#include "uzvTextStyles.h"

#include "sDVIniFile.h"

#include <QtCore/QFileInfo>

#include <cmath>

namespace {

// Used for stored colours and for the defaults at loading, so a missing key goes through
// HexToColor just as a saved one does.
QString ColorText(TColorValue c) { return ColorToHex(c, true, false); }

// Under the default rounding mode ties go to the even number: 0.25 gives 2 and 0.75 gives 8.
// Anything finer than a tenth is lost on saving.
int Tenths(double v) { return int(std::nearbyint(v * 10.0)); }

}  // namespace

quint32 ColorValueToPixel(TColorValue color) {
  const TColorValue c = ColorToRGB(color);
  // Red and blue change places: 0x0080FF (red FF, green 80, blue 00) becomes 0xFFFF8000.
  return 0xFF000000u | (quint32(c & 0xFF) << 16) | (quint32((c >> 8) & 0xFF) << 8) |
         quint32((c >> 16) & 0xFF);
}

// A plain assignment would also copy the fields left out here. A new stored field needs a line
// here, in LoadFromIni and in SaveToIni.
void TDVTextStyle::Assign(const TDVTextStyle& o) {
  FFontName = o.FFontName;
  FFontSize = o.FFontSize;
  FFontStyle = o.FFontStyle;
  FFontColor = o.FFontColor;
  FAntiAlias = o.FAntiAlias;
  FHBorder = o.FHBorder;
  FVBorder = o.FVBorder;
  FStroke = o.FStroke;
  FStrokeColor = o.FStrokeColor;
  FStrokeDiffusion = o.FStrokeDiffusion;
  FStrokeOpacity = o.FStrokeOpacity;
  FShadow = o.FShadow;
  FShadowDx = o.FShadowDx;
  FShadowDy = o.FShadowDy;
  FShadowDiffusion = o.FShadowDiffusion;
  FShadowOpacity = o.FShadowOpacity;
  FShadowColor = o.FShadowColor;
  FEffectMirror = o.FEffectMirror;
}

void TDVTextStyle::LoadFromIni(const TDVIniFile* ini, const QString& s) {
  if (!ini) return;
  // Fallbacks come from a fresh style, not from this object, so a key that is absent resets its
  // field instead of keeping the current value.
  const TDVTextStyle d;
  FFontName = ini->ReadString(s, QStringLiteral("TxtFontName"), d.FFontName);
  FFontSize = ini->ReadInteger(s, QStringLiteral("TxtFontSize"), d.FFontSize);
  // The mask keeps the four style flags (1 + 2 + 4 + 8) and drops other bits: a stored 19 reads as
  // 3.
  FFontStyle = ini->ReadInteger(s, QStringLiteral("TxtFontStyle"), d.FFontStyle) & 15;
  FFontColor = HexToColor(ini->ReadString(s, QStringLiteral("TxtFontColor"), ColorText(d.FFontColor)));
  FAntiAlias = ini->ReadInteger(s, QStringLiteral("TxtAntiAlias"), d.FAntiAlias);
  FHBorder = ini->ReadInteger(s, QStringLiteral("TxtHBorder"), d.FHBorder);
  FVBorder = ini->ReadInteger(s, QStringLiteral("TxtVBorder"), d.FVBorder);
  FStroke = ini->ReadBool(s, QStringLiteral("TxtStroke"), d.FStroke);
  FStrokeColor = HexToColor(ini->ReadString(s, QStringLiteral("TxtStrokeColor"), ColorText(d.FStrokeColor)));
  // The fallback must be in tenths too: 0.5 is passed as 5 and divided back to 0.5. The divisor is
  // 10.0 because an integer division would give 0.
  FStrokeDiffusion = ini->ReadInteger(s, QStringLiteral("TxtStrokeDiffusion"), Tenths(d.FStrokeDiffusion)) / 10.0;
  FStrokeOpacity = ini->ReadInteger(s, QStringLiteral("TxtStrokeOpacity"), Tenths(d.FStrokeOpacity)) / 10.0;
  FShadow = ini->ReadBool(s, QStringLiteral("TxtShadow"), d.FShadow);
  FShadowDx = ini->ReadInteger(s, QStringLiteral("TxtShadowDx"), d.FShadowDx);
  FShadowDy = ini->ReadInteger(s, QStringLiteral("TxtShadowDy"), d.FShadowDy);
  FShadowDiffusion = ini->ReadInteger(s, QStringLiteral("TxtShadowDiffusion"), Tenths(d.FShadowDiffusion)) / 10.0;
  FShadowOpacity = ini->ReadInteger(s, QStringLiteral("TxtShadowOpacity"), Tenths(d.FShadowOpacity)) / 10.0;
  FShadowColor = HexToColor(ini->ReadString(s, QStringLiteral("TxtShadowColor"), ColorText(d.FShadowColor)));
  FEffectMirror = ini->ReadBool(s, QStringLiteral("TxtEffectMirror"), d.FEffectMirror);
}

bool TDVTextStyle::SaveToIni(TDVIniFile* ini, const QString& s) const {
  if (!ini) return false;
  bool ok = true;
  // The &= evaluates its right side even after a failure, so the remaining keys are still written
  // while the result stays false.
  ok &= ini->WriteString(s, QStringLiteral("TxtFontName"), FFontName);
  ok &= ini->WriteInteger(s, QStringLiteral("TxtFontSize"), FFontSize);
  ok &= ini->WriteInteger(s, QStringLiteral("TxtFontStyle"), FFontStyle & 15);
  ok &= ini->WriteString(s, QStringLiteral("TxtFontColor"), ColorText(FFontColor));
  ok &= ini->WriteInteger(s, QStringLiteral("TxtAntiAlias"), FAntiAlias);
  ok &= ini->WriteInteger(s, QStringLiteral("TxtHBorder"), FHBorder);
  ok &= ini->WriteInteger(s, QStringLiteral("TxtVBorder"), FVBorder);
  ok &= ini->WriteBool(s, QStringLiteral("TxtStroke"), FStroke);
  ok &= ini->WriteString(s, QStringLiteral("TxtStrokeColor"), ColorText(FStrokeColor));
  ok &= ini->WriteInteger(s, QStringLiteral("TxtStrokeDiffusion"), Tenths(FStrokeDiffusion));
  ok &= ini->WriteInteger(s, QStringLiteral("TxtStrokeOpacity"), Tenths(FStrokeOpacity));
  ok &= ini->WriteBool(s, QStringLiteral("TxtShadow"), FShadow);
  ok &= ini->WriteInteger(s, QStringLiteral("TxtShadowDx"), FShadowDx);
  ok &= ini->WriteInteger(s, QStringLiteral("TxtShadowDy"), FShadowDy);
  ok &= ini->WriteInteger(s, QStringLiteral("TxtShadowDiffusion"), Tenths(FShadowDiffusion));
  ok &= ini->WriteInteger(s, QStringLiteral("TxtShadowOpacity"), Tenths(FShadowOpacity));
  ok &= ini->WriteString(s, QStringLiteral("TxtShadowColor"), ColorText(FShadowColor));
  ok &= ini->WriteBool(s, QStringLiteral("TxtEffectMirror"), FEffectMirror);
  return ok;
}

void TDVTextStyle::LoadFromFile(const QString& fileName, const QString& section) {
  // An early return leaves the style as it was, whereas an existing file without the section
  // resets it to the defaults.
  if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) return;
  const TDVIniFile ini(fileName);
  LoadFromIni(&ini, section);
}

bool TDVTextStyle::SaveToFile(const QString& fileName, const QString& section) const {
  if (fileName.isEmpty()) return false;
  TDVIniFile ini(fileName);
  return SaveToIni(&ini, section);
}
