// Colour filters of 32-bit pictures (QImage Format_ARGB32, straight alpha): tone tables,
// saturation, grey, sepia, mosaic, sharpening and softening, hue/saturation/lightness shifts,
// Gaussian blur and the blending routines. They keep no state and work in place; unless a
// routine says otherwise, alpha is kept as it was.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QImage>

#include <array>
#include <vector>

using TZvToneTable = std::array<quint8, 256>;

// Builds the tone table of brightness and contrast (percent), gamma step and the input
// (low, middle, high) and output (low, high) levels, all 0 to 255.
void BuildToneTable(TZvToneTable& table, int brightness, int contrast, int gamma, int inLow,
                    int inMid, int inHigh, int outLow, int outHigh);
void ApplyToneTable(QImage& bitmap, const TZvToneTable& table);

// amount -100 (grey) to 100 (twice as colourful); 0 or out of range does nothing.
void AdjustSaturation(QImage& bitmap, int amount);
void ConvertToGrayscale(QImage& bitmap);
void ApplySepia(QImage& bitmap, int level);
// Mosaic of blockW x blockH blocks from the top-left corner.
void PixelateBitmap(QImage& bitmap, int blockW, int blockH);

// The 3 x 3 kernel of a sharpening amount (-5 softest to 5 sharpest), in 1/256.
struct TZvSharpenKernel {
  int corner = 0, edge = 0, centre = 256;
};
TZvSharpenKernel SharpenKernel(int amount);
void SharpenBitmap(QImage& bitmap, int amount);
// Sharpens rows [from, to) of the w x h pixels at bits (bytesPerLine apart) in place. Bands of
// rows may run at once when each gets the unchanged row above it (above) and below it (below)
// taken before any band starts; null reads them from the picture.
void SharpenRows(uchar* bits, qsizetype bytesPerLine, int w, int h, int from, int to,
                 const QRgb* above, const QRgb* below, int amount);

// Shifts hue (0..255 turn), saturation and lightness (percent towards 255 or 0) of a colour.
QRgb ShiftColorHSL(QRgb color, int hue, int saturation, int lightness);
// The byte conversions the shift works with.
void RGBtoHSL(QRgb color, int& h, int& s, int& l);
QRgb HSLtoRGB(int h, int s, int l, int alpha = 255);

// Gaussian kernel: 2k+1 weights adding up to 1, cut where the dropped tails stay below
// tolerance / (2 x levels).
std::vector<float> MakeGaussianKernel(double sigma, int levels = 255, double tolerance = 1.0);
// Blurs colours and alpha; alpha is also multiplied by alphaFactor in each of the two passes.
void GaussianBlurBitmap(QImage& bitmap, double sigma, double alphaFactor);

// Gives target the source's size (content cleared when the size changes).
void MatchBitmapSize(QImage& target, const QImage& source);
// One pixel over another as the register blend does.
QRgb BlendReg(QRgb foreground, QRgb background);
// foreground becomes itself blended over background.
void BlendOverBitmap(QImage& foreground, const QImage& background);
void BlendOverColor32(QImage& bitmap, QRgb color);
// Flattens onto an opaque colour: transparent parts take that colour.
void FlattenBitmapOnColor(QImage& bitmap, const QColor& color);
// target gets source's shape (alpha) in one colour.
void MakeSilhouette(QImage& target, const QImage& source, QRgb color, bool scaleAlpha);
