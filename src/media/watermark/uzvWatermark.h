// Text watermarks stamped into picture files: the look of the watermark (text, font, size,
// place, offsets, opacity), its layer drawn for one picture size, where the layer goes on a
// picture, and the stamping of the size variants of one medium in place. Nothing here touches
// the site or the media library, so the stamping may run on a worker thread.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <functional>

// The places of the position list, in its order; none selected is -1.
enum class TZvWatermarkPlace : int { TopLeft, TopCentered, TopRight, BottomLeft, BottomCentered, BottomRight };

struct TZvWatermarkStyle {
  QString Text;
  QString Font;       // the font family; empty for the default one
  int Size = 9;       // index of the size item "1" to "15": the character height is (Size + 3) % of the shorter side
  int Position = 5;   // a TZvWatermarkPlace, -1 for none
  int Dx = 0, Dy = 0; // offsets in percent of the picture's width and height (0..100)
  int Opacity = 60;   // alpha of the whole watermark (1..255)
};

// The font used when none is chosen or the chosen one is not installed.
QString DefaultWatermarkFont();

// The character height in pixels: the shorter side times (size index + 3) / 100, rounded.
int WatermarkCharHeight(const QSize& picture, int sizeIndex);

// The watermark layer for a character height: the text in white over its black shadow two
// pixels lower right, blurred slightly, on a transparent picture of the text's size plus 20 by 2.
QImage RenderWatermarkLayer(const QString& text, const QString& font, int charHeight);

// The layer's top-left corner on a picture; margin is half the height of the interface font
// (kept above the bottom edge).
QPoint PlaceWatermark(const QSize& picture, const QSize& layer, int position, int dx, int dy, int margin);

// Draws the watermark over the picture at its place and opacity.
void DrawWatermark(QImage& picture, const TZvWatermarkStyle& style, int margin);

// Writes a stamped picture over its file in the file's type (JPEG quality 90, PNG with
// alpha); throws EZvPictureError when nothing could be written. Tests replace it.
using TZvWatermarkWriter = std::function<void(const QImage& picture, const QString& fileName)>;

// Stamps every file (the size variants of one medium) in place. All are read and stamped
// before the first is written; when a write fails, the files already written get their
// former content back, so a medium is stamped whole or not at all. Returns the error, empty
// when every file was stamped.
QString StampWatermarkFiles(const QStringList& files, const TZvWatermarkStyle& style, int margin,
                            const TZvWatermarkWriter& writer = {});
