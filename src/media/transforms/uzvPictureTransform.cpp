/*
 * Holds the edit settings of one picture, moves them to and from a section of an ini file, and
 * applies them to bitmaps or picture files. TransformBitmap runs the steps in a fixed order:
 * colour, frame, reflection, caption, rotation, distortion. The colour steps run on bands of rows
 * at once, while the later ones take the whole picture. Cropping is a separate path through
 * CropBitmap, and TransformBitmap does not read the crop settings. TransformImage and CropImage
 * wrap these two with loading and saving. The bitmap methods are const, so one set of settings can
 * serve many pictures.
 */
#include "uzvPictureTransform.h"

#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvBitmapGeometry.h"
#include "uzvColorFilters.h"
#include "uzvPictureBands.h"
#include "uzvPictureFiles.h"

#include <numbers>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

const QString kTextStyleSection = QStringLiteral("TextStyle");

QString WithDelimiter(const QString& dir) {
  if (dir.isEmpty() || dir.endsWith(u'/')) return dir;
  return dir + u'/';
}

// Every line break as CR LF, the form the packed caption keeps.
QString CrLfBreaks(const QString& text) {
  // The pair has to come first in the pattern: with the single signs ahead of it, a CR LF would
  // match twice and turn into two line breaks.
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  QString t = text;
  t.replace(breaks, QStringLiteral("\r\n"));
  return t;
}

// Turns p about (cx, cy) by theta radians, counter-clockwise on screen because y grows downwards,
// and rounds to whole pixels. A quarter turn about (50, 50) takes (100, 50) to (50, 0).
TDVFloatPoint RotatePoint(TDVFloatPoint p, double cx, double cy, double theta) {
  const double c = std::cos(theta), s = std::sin(theta);
  const double x = cx + c * (p.X - cx) + s * (p.Y - cy);
  const double y = cy + c * (p.Y - cy) - s * (p.X - cx);
  return TDVFloatPoint{float(std::nearbyint(x)), float(std::nearbyint(y))};
}

TDVFloatRectEx Corners(double l, double t, double r, double b) {
  return TDVFloatRectEx{{float(l), float(t)}, {float(r), float(t)}, {float(r), float(b)}, {float(l), float(b)}};
}

// Applies a filter that works row by row (each output row reads only its own input row, or
// for mosaic its own block rows) to bands of the picture at once.
void FilterInBands(QImage& dst, int align, const std::function<void(QImage&)>& filter) {
  // bits() detaches a shared picture, so it is called once here, before the bands start; the bands
  // then write through this one pointer, each to its own rows.
  uchar* const bits = dst.bits();
  const qsizetype bpl = dst.bytesPerLine();
  const int w = dst.width();
  ForEachBand(dst.height(), w, align, [&](int from, int to) {
    // A view onto the rows of dst, not a copy. The filter sees row from as its row 0, which is why
    // a filter working in blocks needs bands that start on a block edge.
    QImage band(bits + from * bpl, w, to - from, bpl, QImage::Format_ARGB32);
    filter(band);
    // A filter that worked on a copy of its picture leaves its result there.
    if (band.constBits() != bits + from * bpl)
      for (int y = 0; y < band.height(); ++y)
        std::memcpy(bits + (from + y) * bpl, band.constScanLine(y), size_t(w) * 4);
  });
}

// Sharpening reads the rows above and below: the rows at the edges of the bands are kept
// aside before the bands start.
void SharpenInBands(QImage& dst, int amount) {
  uchar* const bits = dst.bits();
  const qsizetype bpl = dst.bytesPerLine();
  const int w = dst.width(), h = dst.height();
  std::map<int, std::vector<QRgb>> rows;
  // The arguments must match those of ForEachBand below, or the kept rows would not lie at the
  // edges of the bands that run. For bands [0, 200) and [200, 400), rows 199 and 200 are kept:
  // each is the outside neighbour of the other band and may be overwritten before that band reads
  // it.
  for (const auto& [from, to] : PictureBands(h, w, 1)) {
    for (int y : {from - 1, to})
      if (y >= 0 && y < h && !rows.count(y)) {
        const QRgb* p = reinterpret_cast<const QRgb*>(bits + y * bpl);
        rows[y].assign(p, p + w);
      }
  }
  // Gives null above the first row and below the last, where there is no neighbour. The map is
  // only read once the bands run, so they need no lock.
  auto keptRow = [&](int y) -> const QRgb* {
    const auto it = rows.find(y);
    return it == rows.end() ? nullptr : it->second.data();
  };
  ForEachBand(h, w, 1, [&](int from, int to) {
    SharpenRows(bits, bpl, w, h, from, to, keptRow(from - 1), keptRow(to), amount);
  });
}

// Draws the caption over the picture at (x, y) with its alpha scaled by master.
void DrawCaption(QImage& dst, const QImage& caption, int x, int y, int master) {
  // The caption may stick out on any side; only the part inside dst is drawn. With x = -10 the
  // loop starts at column 0 of dst and column 10 of the caption. master runs from 0 to 255.
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(dst.width(), x + caption.width());
  const int y1 = std::min(dst.height(), y + caption.height());
  for (int ty = y0; ty < y1; ++ty) {
    QRgb* d = reinterpret_cast<QRgb*>(dst.scanLine(ty));
    const QRgb* s = reinterpret_cast<const QRgb*>(caption.constScanLine(ty - y));
    for (int tx = x0; tx < x1; ++tx) {
      const QRgb f = s[tx - x];
      const int a = (qAlpha(f) * master + 127) / 255;
      d[tx] = BlendReg((f & 0x00FFFFFFu) | (QRgb(a) << 24), d[tx]);
    }
  }
}

}  // namespace

// Turns the stored angle code into degrees counter-clockwise. Codes 3 and 4 follow the diagonals
// of r: for 400 by 300 they give about 36.9, rising to the right, and 323.1, falling. A rectangle
// without width counts as upright, which avoids dividing by zero.
float CaptionAngle(int textAngle, const TDVRect& r) {
  switch (textAngle) {
  case 1: return 90.0f;
  case 2: return 270.0f;
  case 3:
  case 4: {
    const double a = r.Width() == 0 ? 90.0 : std::atan(double(r.Height()) / r.Width()) * 180.0 / std::numbers::pi;
    return float(textAngle == 3 ? a : 360.0 - a);
  }
  default: return 0.0f;
  }
}

// The root folder is set before the body runs because LoadFromIni puts it into the frame path. Its
// closing slash is added here, and both loading and saving count on it.
TDVImageTransform::TDVImageTransform(const QString& frameRootDir, const QString& fileName,
                                     const QString& section)
    : FFrameRootDir(WithDelimiter(frameRootDir)) {
  if (!fileName.isEmpty() && QFileInfo(fileName).isFile())
    LoadFromFile(fileName, section);
  else
    Reset();
}

// These values must stay equal to the defaults LoadFromIni uses for missing keys, so that a new
// object and one read from an empty section agree. FTextStyle is left as it is.
void TDVImageTransform::Reset() {
  ResetCrop();
  FAdjustFilter = FAdjustGamma = FAdjustContrast = FAdjustSaturation = FAdjustSharpness = 0;
  FFrameDir.clear();
  FFrameRotateAngle = FFrameDistortFilter = FFrameMirrorDist = 0;
  FFrameMirrorEffect = false;
  FTextString.clear();
  FTextHPos = 1;
  FTextVPos = 2;
  FTextAngle = 0;
  FTextOpacity = 100;
}

void TDVImageTransform::ResetCrop() {
  // CropBitmap cuts the rectangle down to the picture, so for a picture of 4000 by 3000 this
  // selects all of it.
  FCropRectLocation = TDVRect{0, 0, 50000, 50000};
  FCropRotate = FCropRotateAngle = FCropMirror = FCropRatio = 0;
}

// Copies the settings field by field, so a new setting has to be added here as well. FFrameRootDir
// is not copied: the target keeps its own root folder.
void TDVImageTransform::Assign(const TDVImageTransform& o) {
  if (&o == this) return;
  FCropRectLocation = o.FCropRectLocation;
  FCropRotate = o.FCropRotate;
  FCropRotateAngle = o.FCropRotateAngle;
  FCropMirror = o.FCropMirror;
  FCropRatio = o.FCropRatio;
  FAdjustFilter = o.FAdjustFilter;
  FAdjustGamma = o.FAdjustGamma;
  FAdjustContrast = o.FAdjustContrast;
  FAdjustSaturation = o.FAdjustSaturation;
  FAdjustSharpness = o.FAdjustSharpness;
  FFrameDir = o.FFrameDir;
  FFrameRotateAngle = o.FFrameRotateAngle;
  FFrameDistortFilter = o.FFrameDistortFilter;
  FFrameMirrorEffect = o.FFrameMirrorEffect;
  FFrameMirrorDist = o.FFrameMirrorDist;
  FTextString = o.FTextString;
  FTextStyle.Assign(o.FTextStyle);
  FTextHPos = o.FTextHPos;
  FTextVPos = o.FTextVPos;
  FTextAngle = o.FTextAngle;
  FTextOpacity = o.FTextOpacity;
}

// Without an ini the settings stay as they are; otherwise each one is set, from its key or from
// the default, so no Reset is needed first. The text style comes from its own fixed section,
// whatever s is.
void TDVImageTransform::LoadFromIni(const TDVIniFile* ini, const QString& s) {
  if (!ini) return;
  auto i = [&](const char* key, int def) { return ini->ReadInteger(s, QLatin1StringView(key), def); };
  FCropRectLocation.Left = i("CropRectLeft", 0);
  FCropRectLocation.Top = i("CropRectTop", 0);
  FCropRectLocation.Right = i("CropRectRight", 50000);
  FCropRectLocation.Bottom = i("CropRectBottom", 50000);
  FCropRotate = i("CropRotate", 0);
  FCropRotateAngle = i("CropRotateAngle", 0);
  FCropMirror = i("CropMirror", 0);
  FCropRatio = i("CropRatio", 0);
  FAdjustGamma = i("AdjustGamma", 0);
  FAdjustContrast = i("AdjustContrast", 0);
  FAdjustSaturation = i("AdjustSaturation", 0);
  FAdjustSharpness = i("AdjustSharpness", 0);
  FAdjustFilter = i("AdjustFilter", 0);
  FFrameDir = ini->ReadString(s, QStringLiteral("FrameDir"), QString());
  if (!FFrameDir.isEmpty()) {
    // Folders stored on Windows use "\" between their names.
    FFrameDir.replace(u'\\', u'/');
    // The file holds a marker in place of the root folder, so settings still find their frame
    // where the root differs. SaveToIni does the reverse.
    FFrameDir.replace(QLatin1StringView(kFrameRootMarker), FFrameRootDir, Qt::CaseInsensitive);
  }
  FFrameRotateAngle = i("FrameRotateAngle", 0);
  FFrameDistortFilter = i("FrameDistortFilter", 0);
  FFrameMirrorEffect = ini->ReadBool(s, QStringLiteral("FrameMirrorEffect"), false);
  FFrameMirrorDist = i("FrameMirrorDist", 0);
  FTextString = DecodeMultiLineValue(ini->ReadString(s, QStringLiteral("TextString"), QString()));
  FTextStyle.LoadFromIni(ini, kTextStyleSection);
  FTextHPos = i("TextHPos", 1);
  FTextVPos = i("TextVPos", 2);
  FTextAngle = i("TextAngle", 0);
  FTextOpacity = i("TextOpacity", 100);
}

// Writes only the chosen groups and leaves the keys of the others untouched in the ini. A failed
// write does not stop the rest; it only makes the result false.
bool TDVImageTransform::SaveToIni(TDVIniFile* ini, const QString& s, bool bSaveCrop,
                                  bool bSaveAdjust, bool bSaveFrame, bool bSaveText) const {
  if (!ini) return false;
  bool ok = true;
  auto i = [&](const char* key, int value) { ok &= ini->WriteInteger(s, QLatin1StringView(key), value); };
  if (bSaveCrop) {
    i("CropRectLeft", FCropRectLocation.Left);
    i("CropRectTop", FCropRectLocation.Top);
    i("CropRectRight", FCropRectLocation.Right);
    i("CropRectBottom", FCropRectLocation.Bottom);
    i("CropRotate", FCropRotate);
    i("CropRotateAngle", FCropRotateAngle);
    i("CropMirror", FCropMirror);
    i("CropRatio", FCropRatio);
  }
  if (bSaveAdjust) {
    i("AdjustGamma", FAdjustGamma);
    i("AdjustContrast", FAdjustContrast);
    i("AdjustSaturation", FAdjustSaturation);
    i("AdjustSharpness", FAdjustSharpness);
    i("AdjustFilter", FAdjustFilter);
  }
  if (bSaveFrame) {
    QString dir = FFrameDir;
    // Replacing an empty string would insert the marker around every character of the path.
    if (!FFrameRootDir.isEmpty())
      dir.replace(FFrameRootDir, QLatin1StringView(kFrameRootMarker), Qt::CaseInsensitive);
    ok &= ini->WriteString(s, QStringLiteral("FrameDir"), dir);
    i("FrameRotateAngle", FFrameRotateAngle);
    i("FrameDistortFilter", FFrameDistortFilter);
    ok &= ini->WriteBool(s, QStringLiteral("FrameMirrorEffect"), FFrameMirrorEffect);
    i("FrameMirrorDist", FFrameMirrorDist);
  }
  if (bSaveText) {
    ok &= ini->WriteString(s, QStringLiteral("TextString"), EncodeMultiLineValue(CrLfBreaks(FTextString)));
    ok &= FTextStyle.SaveToIni(ini, kTextStyleSection);
    i("TextHPos", FTextHPos);
    i("TextVPos", FTextVPos);
    i("TextAngle", FTextAngle);
    i("TextOpacity", FTextOpacity);
  }
  return ok;
}

// A missing file changes nothing, which is why the constructor calls Reset itself in that case.
void TDVImageTransform::LoadFromFile(const QString& fileName, const QString& section) {
  if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) return;
  const TDVIniFile ini(fileName);
  LoadFromIni(&ini, section);
}

bool TDVImageTransform::SaveToFile(const QString& fileName, const QString& section, bool bSaveCrop,
                                   bool bSaveAdjust, bool bSaveFrame, bool bSaveText) const {
  if (fileName.isEmpty()) return false;
  TDVIniFile ini(fileName);
  return SaveToIni(&ini, section, bSaveCrop, bSaveAdjust, bSaveFrame, bSaveText);
}

// Changes dst in place and returns the corners of the finished picture within it, turned along
// with any frame rotation. A null picture gives a default result.
TDVFloatRectEx TDVImageTransform::TransformBitmap(QImage& dst, bool bFrame, bool bRenderText) const {
  if (dst.isNull()) return TDVFloatRectEx();
  NormalizeBitmap32(dst);
  // Where the picture proper lies inside dst. Framing moves it inwards, and the caption is aligned
  // to it rather than to the outer edge of the frame.
  TDVRect picture{0, 0, dst.width(), dst.height()};

  // The colour steps, each over bands of the picture at once.
  if (FAdjustGamma != 0 || FAdjustContrast != 0) {
    TZvToneTable table;
    BuildToneTable(table, 0, FAdjustContrast, -FAdjustGamma, 0, 127, 255, 0, 255);
    FilterInBands(dst, 1, [&](QImage& band) { ApplyToneTable(band, table); });
  }
  if (FAdjustSaturation != 0)
    FilterInBands(dst, 1, [&](QImage& band) { AdjustSaturation(band, FAdjustSaturation); });
  switch (FAdjustFilter) {
  case 1: FilterInBands(dst, 1, [](QImage& band) { ConvertToGrayscale(band); }); break;
  case 2:
    // The saturation setting counts twice here: it has already changed the colours above, and it
    // shifts the sepia value, which is 50 when saturation is 0.
    FilterInBands(dst, 1, [&](QImage& band) { ApplySepia(band, FAdjustSaturation + 50); });
    break;
  case 3:
    FilterInBands(dst, 1, [](QImage& band) {
      for (int y = 0; y < band.height(); ++y) {
        QRgb* p = reinterpret_cast<QRgb*>(band.scanLine(y));
        // Inverts the three colours and keeps alpha: 0xFF102030 becomes 0xFFEFDFCF.
        for (int x = 0; x < band.width(); ++x) p[x] ^= 0x00FFFFFFu;
      }
    });
    break;
  case 4: {
    // Mosaic blocks start at the top-left corner: bands hold whole rows of blocks.
    const int side = std::max(1, std::max(dst.width() / 70, dst.height() / 70));
    FilterInBands(dst, side, [side](QImage& band) { PixelateBitmap(band, side, side); });
    break;
  }
  default: break;
  }
  if (FAdjustSharpness != 0) SharpenInBands(dst, FAdjustSharpness);

  // A frame folder that does not exist leaves the picture unframed. The fill of 0 keeps
  // see-through parts of the frame transparent.
  if (bFrame && !FFrameDir.isEmpty() && QFileInfo(FFrameDir).isDir())
    picture = ApplyPictureFrame(dst, FFrameDir, 0);
  // Depends on its own setting alone, not on bFrame. picture is not updated, so the caption is
  // placed by the area from before the reflection.
  if (FFrameMirrorEffect) AddMirrorReflection(dst, FFrameMirrorDist, 0, 7);

  if (bRenderText && !FTextString.trimmed().isEmpty()) {
    QImage caption;
    RenderStyledText(caption, FTextString, FTextStyle, CaptionAngle(FTextAngle, picture), 1);
    const int w = caption.width(), h = caption.height();
    int x = picture.Left, y = picture.Top;
    // Other values keep the left or top edge. In a picture from 20 to 420, a caption 100 wide
    // starts at 170 when centred and at 320 when right-aligned; one 500 wide starts at -30 and is
    // clipped by DrawCaption.
    if (FTextHPos == 1) x = picture.Left + (picture.Width() - w) / 2;
    else if (FTextHPos == 2) x = picture.Right - w;
    if (FTextVPos == 1) y = picture.Top + (picture.Height() - h) / 2;
    else if (FTextVPos == 2) y = picture.Bottom - h;
    DrawCaption(dst, caption, x, y, MulDiv(FTextOpacity, 255, 100));
  }

  TDVFloatRectEx result;
  if (bFrame && FFrameRotateAngle != 0) {
    const int w = dst.width(), h = dst.height();
    RotateBitmap(dst, float(FFrameRotateAngle), QStringLiteral("TLinearResampler"));
    // The old picture is taken to sit centred in the turned one, so its upright rectangle is laid
    // there first and its corners are then turned about the centre. If 400 by 300 turned by 90
    // degrees becomes 300 by 400, ox is -50 and oy is 50, and the top-left corner (-50, 50) lands
    // at (0, 400).
    const int ox = (dst.width() - w) / 2, oy = (dst.height() - h) / 2;
    result = Corners(ox, oy, ox + w, oy + h);
    const double cx = (result.TopLeft.X + result.BottomRight.X) / 2.0;
    const double cy = (result.TopLeft.Y + result.BottomRight.Y) / 2.0;
    const double theta = FFrameRotateAngle * std::numbers::pi / 180.0;
    result.TopLeft = RotatePoint(result.TopLeft, cx, cy, theta);
    result.TopRight = RotatePoint(result.TopRight, cx, cy, theta);
    result.BottomRight = RotatePoint(result.BottomRight, cx, cy, theta);
    result.BottomLeft = RotatePoint(result.BottomLeft, cx, cy, theta);
  } else {
    result = Corners(0, 0, dst.width(), dst.height());
  }

  // Comes after the corners are worked out, so the returned corners do not follow the distortion.
  // It does not depend on bFrame either.
  switch (FFrameDistortFilter) {
  case 1: case 2: case 3: case 4: PerspectiveDistort(dst, FFrameDistortFilter); break;
  case 5: TwirlBitmap(dst, -3, true); break;
  case 6: TwirlBitmap(dst, 3, true); break;
  default: break;
  }
  return result;
}

// A source that is no file or cannot be decoded returns false before anything is written. The
// transparency found on loading is handed on to saving.
bool TDVImageTransform::TransformImage(const QString& srcFileName, const QString& dstFileName) const {
  if (!QFileInfo(srcFileName).isFile()) return false;
  QImage bitmap;
  QColor transparentColor;
  const bool transparent = LoadPictureFileEx(bitmap, srcFileName, transparentColor, -1);
  if (bitmap.isNull()) return false;
  TransformBitmap(bitmap, true, true);
  SavePictureFile(bitmap, dstFileName, transparent, transparentColor);
  return true;
}

// Cuts the crop rectangle, in pixels of src, down to the picture and scales it to fit
// maxOutputSize. Returns false, with dst untouched, when src is null or the rectangle misses the
// picture.
bool TDVImageTransform::CropBitmap(QImage& dst, const QImage& src, int maxOutputSize,
                                   const QString& resampler) const {
  if (src.isNull()) return false;
  const int left = std::max(0, FCropRectLocation.Left), top = std::max(0, FCropRectLocation.Top);
  const int right = std::min(src.width(), FCropRectLocation.Right);
  const int bottom = std::min(src.height(), FCropRectLocation.Bottom);
  const int w = right - left, h = bottom - top;
  if (w <= 0 || h <= 0) return false;
  // The limit applies to the longer side and the other follows in proportion: 4000 by 3000 with a
  // limit of 800 gives 800 by 600. A limit below 1 keeps the crop's own size, and the crop is
  // never enlarged.
  const int limit = maxOutputSize < 1 ? std::max(w, h) : maxOutputSize;
  int dw, dh;
  if (w < h) {
    dh = std::min(limit, h);
    dw = MulDiv(dh, w, h);
  } else {
    dw = std::min(limit, w);
    dh = MulDiv(dw, h, w);
  }
  // A thin strip can round to nothing: 1000 by 1 with a limit of 100 gives a height of 0, which is
  // lifted to 1.
  dw = std::max(1, dw);
  dh = std::max(1, dh);
  dst = StretchBitmap(src.copy(left, top, w, h), dw, dh, SetBitmapResampler(resampler));
  return !dst.isNull();
}

bool TDVImageTransform::CropImage(const QString& srcFileName, const QString& dstFileName,
                                  int maxOutputSize, const QString& resamplerClassName) const {
  if (!QFileInfo(srcFileName).isFile()) return false;
  QImage source;
  QColor transparentColor;
  const bool transparent = LoadPictureFileEx(source, srcFileName, transparentColor, maxOutputSize);
  QImage out;
  // Also catches a picture that failed to load, since CropBitmap refuses a null source; nothing is
  // saved then.
  if (!CropBitmap(out, source, maxOutputSize, resamplerClassName)) return false;
  SavePictureFile(out, dstFileName, transparent, transparentColor);
  return true;
}
