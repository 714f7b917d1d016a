// A picture transform: the stored recipe of edits to one picture (crop rectangle and aspect
// ratio, tone, saturation, colour filter, sharpness, frame with reflection, turn and
// distortion, caption with its placement, angle, opacity and text style), kept in an INI
// section and applied to a 32-bit picture or to a picture file.
#pragma once

#include "uzvPictureFrames.h"
#include "uzvTextStyles.h"

#include <QtCore/QString>
#include <QtGui/QImage>

class TDVIniFile;

struct TDVFloatPoint {
  float X = 0, Y = 0;
  bool operator==(const TDVFloatPoint&) const = default;
};

// The quadrilateral a picture occupies in a transformed bitmap.
struct TDVFloatRectEx {
  TDVFloatPoint TopLeft, TopRight, BottomRight, BottomLeft;
  bool operator==(const TDVFloatRectEx&) const = default;
};

// The marker that stands for the frames root folder in stored frame folders.
inline constexpr const char* kFrameRootMarker = "$(FRM)";

// The caption angle in degrees (counter-clockwise) of a text angle setting: 0 horizontal,
// 1 reading upwards, 2 reading downwards, 3 along the rising and 4 along the falling
// diagonal of the picture rectangle.
float CaptionAngle(int textAngle, const TDVRect& picture);

class TDVImageTransform {
public:
  // frameRootDir: the folder of the picture frames (a trailing "/" is added). Loads the
  // section of fileName when that file exists, otherwise starts from the reset values.
  explicit TDVImageTransform(const QString& frameRootDir, const QString& fileName = QString(),
                             const QString& section = QString());
  TDVImageTransform(const TDVImageTransform&) = delete;
  TDVImageTransform& operator=(const TDVImageTransform&) = delete;

  QString FrameRootDir() const { return FFrameRootDir; }

  // Copies every field except the frames root folder.
  void Assign(const TDVImageTransform& other);

  // Reads all four groups; missing keys read as their reset values. The caption's style is
  // always in the section "TextStyle" of the same file. Captions come back with CR LF line
  // breaks, whatever breaks they were saved with.
  void LoadFromIni(const TDVIniFile* iniFile, const QString& section);
  // Writes the groups whose flag is set, in the order crop, adjust, frame, text; false when
  // the file could not be written.
  bool SaveToIni(TDVIniFile* iniFile, const QString& section, bool bSaveCrop, bool bSaveAdjust,
                 bool bSaveFrame, bool bSaveText) const;
  // Does nothing when the file does not exist.
  void LoadFromFile(const QString& fileName, const QString& section);
  // Does nothing (false) with an empty file name; creates the file when missing.
  bool SaveToFile(const QString& fileName, const QString& section, bool bSaveCrop,
                  bool bSaveAdjust, bool bSaveFrame, bool bSaveText) const;

  void ResetCrop();

  // Applies the recipe in place; returns where the picture lies in the result (it follows
  // the frame's turn, not the distortion). The frame and its turn need bFrame, the caption
  // bRenderText; the reflection and the distortion apply in any case.
  TDVFloatRectEx TransformBitmap(QImage& dst, bool bFrame, bool bRenderText) const;
  // Loads, transforms with frame and caption, and saves by the destination's extension.
  // False (nothing written) when the source does not exist; picture errors are thrown.
  bool TransformImage(const QString& srcFileName, const QString& dstFileName) const;

  // dst becomes the crop rectangle of src (clipped to it), its longer side at most
  // maxOutputSize (never enlarged; -1 or less than 1 means no limit), drawn with the
  // resampler. False, dst unchanged, when src is empty or nothing of the rectangle is left.
  bool CropBitmap(QImage& dst, const QImage& src, int maxOutputSize,
                  const QString& resampler = QStringLiteral("TNearestResampler")) const;
  // The same from file to file; false when nothing was written.
  bool CropImage(const QString& srcFileName, const QString& dstFileName, int maxOutputSize,
                 const QString& resamplerClassName) const;

  // The recipe. Crop rectangle in source pixels (50000 reaches any edge).
  TDVRect FCropRectLocation{0, 0, 50000, 50000};
  int FCropRotate = 0;       // kept for the picture editor; not applied here
  int FCropRotateAngle = 0;  // kept for the picture editor; not applied here
  int FCropMirror = 0;       // kept for the picture editor; not applied here
  int FCropRatio = 0;        // index of the aspect ratio in the picture editor's list
  int FAdjustFilter = 0;     // 0 none, 1 black and white, 2 sepia, 3 negative, 4 mosaic
  int FAdjustGamma = 0;
  int FAdjustContrast = 0;    // percent
  int FAdjustSaturation = 0;  // percent; also the strength of the sepia filter
  int FAdjustSharpness = 0;   // positive sharpens, negative softens
  QString FFrameDir;          // empty: no frame
  int FFrameRotateAngle = 0;  // degrees, counter-clockwise
  int FFrameDistortFilter = 0;  // 1-4 perspective (right, left, top, bottom narrower), 5-6 twirl
  bool FFrameMirrorEffect = false;
  int FFrameMirrorDist = 0;
  QString FTextString;  // the caption; may hold line breaks
  TDVTextStyle FTextStyle;
  int FTextHPos = 1;  // 0 left, 1 centred, 2 right
  int FTextVPos = 2;  // 0 top, 1 middle, 2 bottom
  int FTextAngle = 0;
  int FTextOpacity = 100;  // percent

private:
  void Reset();
  QString FFrameRootDir;
};
