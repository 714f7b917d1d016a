// Picture frames and captions of 32-bit pictures (QImage Format_ARGB32, straight alpha).
//
// A picture frame is a folder holding "frame.png" (the frame: opaque where it covers the
// picture) and/or "alpha.png" (a mask: opaque black hides the picture, lighter shows it).
// Frames are drawn for landscape pictures and turned for portrait ones; their border is
// scaled to the picture, which keeps its own size inside the grown result. A folder whose
// path contains kSimpleBorderFrame draws a plain one-pixel black outline instead.
//
// Captions are rendered into a picture of their own, sized to the text, with the effects of
// a TDVTextStyle.
#pragma once

#include "uzvTextStyles.h"

#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QImage>

// A rectangle by its edges, right and bottom exclusive.
struct TDVRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TDVRect&) const = default;
};

// The reserved frame name (exact letter case) of the plain border.
inline constexpr const char* kSimpleBorderFrame = "FRM-SYS-0000-CssSimpleBorder";

// Distances of a frame's picture window from the left, top, right and bottom edges of the
// frame or mask picture (already turned for portrait pictures), as ApplyPictureFrame
// measures them: with both pictures, on the mask up to its first opaque black pixel from the
// centre outwards; with the frame only, up to its first fully opaque pixel; with the mask
// only, by its whole opaque black border columns and rows.
TDVRect MeasureFrameInsets(const QImage& frame, const QImage& mask);

// Puts the picture into the frame of the folder; fill (ARGB) shows under partly transparent
// frame parts. Returns where the picture now lies. A folder without either picture, or whose
// frame leaves no picture window, leaves the picture as it is.
TDVRect ApplyPictureFrame(QImage& bitmap, const QString& frameDir, QRgb fill);

// Renders text into bitmap (replaced; fully transparent outside the text and its effects),
// then turns it counter-clockwise by angle degrees. "((c))" and "((r))" become the copyright
// and registered signs, "<<" and ">>" the guillemets. charset is kept for callers that name
// one; fonts cover every script here.
void RenderStyledText(QImage& bitmap, const QString& text, const TDVTextStyle& style,
                      float angle, int charset = 1);

// The caption font of a style: family (missing families fall back through the system's font
// matching to a metric-compatible one), pixel size for the style's points at 96 dots per inch,
// and the style flags.
QFont TextStyleFont(const TDVTextStyle& style);

// Puts a blurred copy of the picture's shape in colour (ARGB; alpha ignored) under it,
// shifted by dx, dy; diffusion is the blur radius and opacity (0..1) scales its alpha.
void AddSoftShadow(QImage& bitmap, int dx, int dy, double diffusion, double opacity, QRgb color);
