// Size, shape and placement of 32-bit pictures: resampling by resampler name, shrinking to
// limits, turning, margins, crops, trimming, perspective and twirl distortions, reflections.
// A picture in memory is a QImage in Format_ARGB32 (alpha, red, green, blue from high to low
// byte, straight alpha). Every routine works in place on the caller's picture and keeps no state.
#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <QtGui/QImage>
#include <QtGui/QPolygonF>

#include <cmath>

// Picture size value: width in the low 32 bits, height in the high 32 bits.
inline qint64 MakePictureSize(int width, int height) {
  return qint64((quint64(quint32(height)) << 32) | quint32(width));
}
inline int PictureSizeWidth(qint64 size) { return int(quint32(quint64(size) & 0xFFFFFFFFu)); }
inline int PictureSizeHeight(qint64 size) { return int(quint32(quint64(size) >> 32)); }

// Rounds to the nearest integer, halves to the even neighbour (the FPU's rounding).
inline int RoundEven(double v) { return int(std::nearbyint(v)); }

// Multiplies exactly and divides, rounding halves away from zero; -1 when divisor is 0.
int MulDiv(int number, int numerator, int denominator);

// How a picture is interpolated when it is drawn stretched or transformed.
struct TZvResampler {
  enum Kind { Nearest, Linear, Draft, Kernel };
  enum KernelKind { NoKernel, Cosine, Spline, Lanczos, Mitchell };
  Kind kind = Nearest;
  KernelKind kernel = NoKernel;
  // The class name of the resampler ("TLinearResampler", "TKernelResampler", ...).
  QString ClassName() const;
};

// Resolves a resampler or kernel class name. A name ending in "Kernel" selects the kernel
// resampler with that kernel ("TCosineKernel", "TSplineKernel", "TLanczosKernel",
// "TMitchellKernel"), or the linear resampler when the kernel is unknown. Other names are
// resampler class names; an unknown one keeps the default nearest-neighbour resampler.
TZvResampler SetBitmapResampler(const QString& name);

// Draws bitmap stretched over a new picture of width x height with the resampler.
QImage StretchBitmap(const QImage& bitmap, int width, int height, const TZvResampler& resampler);

// Shrinks into maxW x maxH keeping proportions (maxW <= 0: scales to exactly maxH high).
// Returns the size before resizing.
qint64 ResizeBitmap32(QImage& bitmap, int maxW, int maxH, const QString& resampler);

// Scales to W x H, or, with keepProportions, to the largest size of the same proportions
// inside W x H. The result is drawn opaque.
void ResizeBitmapTo(QImage& bitmap, int width, int height, const QString& resampler,
                    bool keepProportions);

// Turns counter-clockwise on screen by angle degrees. 90, 180 and 270 move pixels; other
// angles grow the picture to hold the turned one, with transparent corners.
void RotateBitmap(QImage& bitmap, float angle, const QString& resampler = QStringLiteral("TLinearResampler"));

// Adds margins filled with fill (a 32-bit ARGB colour).
void ExpandBitmap(QImage& bitmap, int left, int top, int right, int bottom, QRgb fill);

// Cuts to the part of rect (right and bottom exclusive) that lies inside the picture.
void CropBitmapToRect(QImage& bitmap, const QRect& rect);
// Same with explicit edges (right and bottom exclusive).
void CropBitmapToRect(QImage& bitmap, int left, int top, int right, int bottom);

// Cuts away transparent columns left and right and transparent rows below the content,
// keeping one transparent row above it when there is one.
void TrimTransparentBorders(QImage& bitmap);

// Alignment flags of ExtendCanvas.
enum : int { ecLeft = 1, ecHCenter = 2, ecTop = 8, ecVCenter = 16 };
// Grows the canvas to at least minW x minH, filled with fill, the picture placed by flags.
void ExtendCanvas(QImage& bitmap, int minW, int minH, QRgb fill, int flags);

// The destination corners (for the source's top-left, top-right, bottom-right, bottom-left)
// of a perspective distortion of a width x height picture; a and b of -1 take their defaults.
QPolygonF PerspectiveCorners(int kind, int width, int height, int a = -1, int b = -1);

// Projective distortion, kind 1 (right side narrower), 2 (left), 3 (top), 4 (bottom);
// a and b of -1 take their defaults.
void PerspectiveDistort(QImage& bitmap, int kind, int a = -1, int b = -1);

// Turns rings about the centre by an angle that grows with their distance from it.
void TwirlBitmap(QImage& bitmap, int strength, bool interpolate);

// Adds a reflection below the picture that fades out; height 0 takes a fifth of the picture.
void AddMirrorReflection(QImage& bitmap, int gap, int height, int fade);

// Brings a picture into the 32-bit straight-alpha format all routines work on.
void NormalizeBitmap32(QImage& bitmap);

// Turns a decoded picture upright by its EXIF orientation (1 to 8, mirrored ones included).
void ApplyExifOrientation(QImage& bitmap, int orientation);
