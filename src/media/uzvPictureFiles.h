// Picture files: loading any supported type into a 32-bit picture (QImage Format_ARGB32,
// straight alpha) and saving it in the type the file's extension names, measuring pictures
// from their headers, animation tests, WebP twins and JPEG recompression.
// Types by extension (case ignored): ".jpg"/".jpeg", ".png", ".webp", ".gif", ".bmp", ".ico",
// and the vector type ".svg", rendered at a chosen size. Other extensions are neither loaded,
// saved nor measured.
#pragma once

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <stdexcept>

// The extension of a file name with its dot, lower case ("" when the name has none).
QString LowerExt(const QString& fileName);

// A picture file that cannot be read, decoded, encoded or written.
class EZvPictureError : public std::runtime_error {
public:
  explicit EZvPictureError(const QString& message)
      : std::runtime_error(message.toStdString()), FMessage(message) {}
  QString Message() const { return FMessage; }

private:
  QString FMessage;
};

// Loads a picture; the result is true when it is a GIF whose first frame is transparent, and
// transparentColor then holds that colour. maxSize (> 0) renders vector pictures so that their
// longer side is maxSize. Throws EZvPictureError on unreadable files. An unsupported extension
// leaves bitmap as it was.
bool LoadPictureFileEx(QImage& bitmap, const QString& fileName, QColor& transparentColor,
                       int maxSize = -1);
void LoadPictureFile(QImage& bitmap, const QString& fileName);
// Saves by extension (JPEG quality 90, baseline, with Huffman tables made for the picture; PNG
// with alpha, WebP quality 100, GIF with 256 colours, BMP and ICO); with transparent set, a GIF
// keeps transparentColor for its transparent pixels. Written atomically; throws EZvPictureError
// when nothing could be written.
void SavePictureFile(const QImage& bitmap, const QString& fileName, bool transparent = false,
                     const QColor& transparentColor = QColor());

void LoadJpegFile(QImage& bitmap, const QString& fileName);
// The reduction (1, 2, 4 or 8) at which libjpeg decodes a JPEG of size full that is to be
// shrunk to target: the largest that leaves the decoded picture at least twice the target's
// size on both sides. libjpeg's reduced decoding filters each 8 x 8 block alone; with that
// margin a kernel's shrinking from it comes out as from the full picture, without it the result
// is visibly softer. 1 when no reduction keeps the margin.
int JpegDecodeReduction(const QSize& full, const QSize& target);
// Decodes a JPEG at a reduction (1: in full) into an opaque 32-bit picture of about full /
// reduction; throws EZvPictureError when it cannot be decoded.
QImage LoadJpegReduced(const QString& fileName, const QSize& full, int reduction);
void LoadPngFile(QImage& bitmap, const QString& fileName);
void LoadWebPFile(QImage& bitmap, const QString& fileName);
bool LoadGifFile(QImage& bitmap, const QString& fileName, QColor& transparentColor);
void LoadVectorPicture(QImage& bitmap, const QString& fileName, int maxSize);

void SaveBitmap32AsJpeg(const QImage& bitmap, const QString& fileName, int quality);
void SaveBitmap32AsPng(const QImage& bitmap, const QString& fileName);
void SaveBitmap32AsWebP(const QImage& bitmap, const QString& fileName);
void SaveBitmap32AsGif(const QImage& bitmap, const QString& fileName, bool transparent,
                       const QColor& transparentColor);
// The same for pictures of any format that windows hold (JPEG baseline at the given quality).
void SaveBitmapAsJpeg(const QImage& bitmap, const QString& fileName, int quality);
void SaveBitmapAsPng(const QImage& bitmap, const QString& fileName);
// Encodes a GIF in memory: 256-colour palette (exact when the picture has no more colours),
// Floyd-Steinberg dithering; pixels with alpha below alphaThreshold become transparent.
QByteArray Bitmap32ToGif(const QImage& bitmap, bool transparent, const QColor& transparentColor,
                         int alphaThreshold = 32);

// Picture size value (width low 32 bits, height high 32 bits); -1, -1 when not measured.
qint64 GetPictureSize(const QString& fileName);
qint64 GetBmpSize(const QString& fileName);
qint64 GetJpegSize(const QString& fileName);
qint64 GetPngSize(const QString& fileName);
qint64 GetGifSize(const QString& fileName);
// Reads the WebP headers (VP8, VP8L or VP8X); throws when they cannot be read.
qint64 GetWebPSize(const QString& fileName);
// width / height, 0 when the height is 0.
double GetPictureRatio(const QString& fileName);

bool IsAnimatedGif(const QString& fileName);
bool IsAnimatedWebP(const QString& fileName);
// The EXIF orientation (1 to 8) of a picture file, 1 when it has none or does not exist.
int GetExifOrientation(const QString& fileName);

// Writes the WebP twin (quality 80) of a JPEG, PNG or GIF file beside it and returns its
// name; other files return their own name. Throws when the source cannot be decoded or the
// twin cannot be written.
QString MakeWebPCopy(const QString& fileName);

// Re-encodes a JPEG as a progressive JPEG of the given quality (<= 0: 90). The destination
// may be the source; it is replaced only by a complete new file. False when nothing was written.
// A comment (at most 65533 bytes) is written into the new file as its first comment segment.
bool RecompressJpegFile(const QString& source, const QString& destination, int quality,
                        const QByteArray& comment = QByteArray());
// The first comment segment of a JPEG file (before its picture data); empty when it has none
// or is no JPEG file.
QByteArray ReadJpegComment(const QString& fileName);
// Recompresses every ".jpg" and ".jpeg" file of a folder tree onto itself; returns how many
// files were found.
int RecompressJpegFolder(const QString& folder, int quality);
// Adds the full paths of the files of a folder tree whose extension (with its dot, letter
// case as written) occurs in extensions.
void FindFilesByExtension(const QString& folder, const QString& extensions, QStringList& files);

// Loads, shrinks (ResizeBitmap32) and saves a picture; returns its size before resizing. A
// JPEG is decoded at the reduction JpegDecodeReduction allows.
qint64 ResizePictureFile(const QString& source, const QString& destination, int maxWidth,
                         int maxHeight, const QString& resampler);
