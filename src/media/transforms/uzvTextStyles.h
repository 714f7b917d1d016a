// The look of a picture caption: font, colours, borders, softening, outline, shadow,
// reflection and an optional background box, kept in one section of an INI file.
#pragma once

#include "sDVHTMLUtils.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>

class TDVIniFile;

// Font style flags; their sum is the stored form.
enum : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TDVTextStyle {
public:
  TDVTextStyle() = default;

  // Copies every field except FTextOpacity and the four background fields.
  void Assign(const TDVTextStyle& other);

  // Both do nothing without an INI file. Missing keys read as the constructor's values.
  // Saving is false when the file could not be written.
  void LoadFromIni(const TDVIniFile* iniFile, const QString& section);
  bool SaveToIni(TDVIniFile* iniFile, const QString& section) const;
  // Loads only when the file exists.
  void LoadFromFile(const QString& fileName, const QString& section);
  // Creates the file when missing; false when it could not be written.
  bool SaveToFile(const QString& fileName, const QString& section) const;

  QString FFontName = QStringLiteral("Arial");
  int FFontSize = 14;  // points at 96 dots per inch
  int FFontStyle = 0;  // fsBold | fsItalic | fsUnderline | fsStrikeOut
  TColorValue FFontColor = 0xFFFFFF;
  int FAntiAlias = 2;  // blur after drawing, in tenths; 0 none
  int FHBorder = 5;
  int FVBorder = 5;
  quint8 FTextOpacity = 0;  // read by nothing, neither stored nor copied
  bool FStroke = true;
  TColorValue FStrokeColor = 0xFF0000;  // blue
  double FStrokeDiffusion = 0.5;
  double FStrokeOpacity = 1.0;
  bool FShadow = false;
  int FShadowDx = 3;
  int FShadowDy = 3;
  double FShadowDiffusion = 0.3;
  double FShadowOpacity = 0.3;
  TColorValue FShadowColor = 0;
  bool FEffectMirror = false;
  // Background box: set directly by callers only; neither stored nor copied.
  bool FBkgnd = false;
  TColorValue FBkgndFrameColor = 0;
  TColorValue FBkgndFillColor = 0;
  quint8 FBkgndOpacity = 0;
};

// A colour value (red in the low byte) as an opaque 32-bit pixel colour; desktop colours
// are resolved first.
quint32 ColorValueToPixel(TColorValue color);
