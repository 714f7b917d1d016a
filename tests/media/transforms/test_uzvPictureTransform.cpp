// Picture transforms: the stored recipe and its INI form, the order of the steps, crops.
#include "sDVIniFile.h"
#include "uzvBitmapGeometry.h"
#include "uzvColorFilters.h"
#include "uzvPictureFiles.h"
#include "uzvPictureTransform.h"

#include "zvTestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringDecoder>
#include <QtCore/QStringEncoder>

#include <cmath>
#include <random>

namespace test_uzvPictureTransform {

// A picture with varied colours and alpha, so that any change to a pixel shows.
QImage NoisyPicture(int w, int h, bool withAlpha = true) {
  QImage img(w, h, QImage::Format_ARGB32);
  // The fixed seed gives the same picture for the same arguments on every call, so a test can
  // build the source again and compare against it. The compiler chooses the order in which the
  // random calls inside qRgba run, so exact pixel values may differ between builds; compare
  // pictures made in one run and don't write expected values down. Without alpha one call fewer is
  // made for each pixel, so the colours differ from those of the picture with alpha.
  std::mt19937 rng(7);
  for (int y = 0; y < h; ++y) {
    QRgb* p = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x)
      p[x] = qRgba(int(rng() % 256), int(rng() % 256), int(rng() % 256),
                   withAlpha ? int(rng() % 256) : 255);
  }
  return img;
}

QImage Filled(int w, int h, QRgb c) {
  QImage img(w, h, QImage::Format_ARGB32);
  // fill takes the raw pixel value, so the colour needs its alpha byte: 0xFF336699 is opaque,
  // while 0x336699 would be fully transparent.
  img.fill(c);
  return img;
}

// Corners run clockwise from the top left, the order in which TransformBitmap's result is
// compared. They are outer edges and not pixel centres, so a picture 64 wide has its right corners
// at x = 64, not 63.
TDVFloatRectEx CornersOf(float w, float h) {
  return TDVFloatRectEx{{0, 0}, {w, 0}, {w, h}, {0, h}};
}

// The bounding box of the pixels that differ between two pictures of one size.
QRect Changed(const QImage& a, const QImage& b) {
  // Starts as a null rectangle, which a union ignores, so equal pictures give an empty result and
  // callers must test for that before reading its edges. The loops follow the size of a; b must be
  // at least as large. QRect's right and bottom are inclusive: a change in the last column of a
  // 300 wide picture gives right() == 299.
  QRect r;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) r |= QRect(x, y, 1, 1);
  return r;
}

// Fixture for tests that store transforms in a temporary folder. FillAll and ExpectSame are a
// pair: a field added to the transform or its caption style has to go into both, or losing it in a
// save, load or Assign goes unnoticed.
class PictureTransformTest : public zvtest::TempDirTest {
protected:
  // Ends in a slash so that a folder name can be appended directly. The folder itself is not
  // created here; a test that needs it on disk makes it.
  QString Root() const { return Path() + "/Frames/"; }
  // A transform with every field away from its reset value.
  void FillAll(TDVImageTransform& t) const {
    // The values also have to expose mix-ups: neighbouring numbers mostly differ, the colour
    // 0x123456 has three different bytes so a swapped order shows, and the caption has outer
    // blanks and a line break that a plain INI value could lose. The style's background box is not
    // set, because copies of a style leave it out.
    t.FCropRectLocation = TDVRect{10, 20, 300, 200};
    t.FCropRotate = 1;
    t.FCropRotateAngle = 15;
    t.FCropMirror = 1;
    t.FCropRatio = 3;
    t.FAdjustFilter = 2;
    t.FAdjustGamma = -20;
    t.FAdjustContrast = 30;
    t.FAdjustSaturation = -40;
    t.FAdjustSharpness = 4;
    t.FFrameDir = Root() + "Gold";
    t.FFrameRotateAngle = 12;
    t.FFrameDistortFilter = 5;
    t.FFrameMirrorEffect = true;
    t.FFrameMirrorDist = 6;
    t.FTextString = QStringLiteral("  two\r\n   lines  ");
    t.FTextStyle.FFontName = QStringLiteral("Times New Roman");
    t.FTextStyle.FFontSize = 22;
    t.FTextStyle.FFontStyle = fsBold | fsUnderline;
    t.FTextStyle.FFontColor = 0x123456;
    t.FTextStyle.FAntiAlias = 0;
    t.FTextStyle.FHBorder = 7;
    t.FTextStyle.FVBorder = 2;
    t.FTextStyle.FStroke = false;
    t.FTextStyle.FStrokeColor = 0x00FF00;
    t.FTextStyle.FStrokeDiffusion = 1.2;
    t.FTextStyle.FStrokeOpacity = 0.7;
    t.FTextStyle.FShadow = true;
    t.FTextStyle.FShadowDx = -4;
    t.FTextStyle.FShadowDy = 2;
    t.FTextStyle.FShadowDiffusion = 2.5;
    t.FTextStyle.FShadowOpacity = 0.9;
    t.FTextStyle.FShadowColor = 0x0000AB;
    t.FTextStyle.FEffectMirror = true;
    t.FTextHPos = 2;
    t.FTextVPos = 0;
    t.FTextAngle = 3;
    t.FTextOpacity = 60;
  }
  // Uses EXPECT and not ASSERT, so one run reports all the fields that differ. The frames root is
  // not compared, since two transforms with different roots may still hold the same recipe.
  static void ExpectSame(const TDVImageTransform& a, const TDVImageTransform& b) {
    EXPECT_EQ(a.FCropRectLocation, b.FCropRectLocation);
    EXPECT_EQ(a.FCropRotate, b.FCropRotate);
    EXPECT_EQ(a.FCropRotateAngle, b.FCropRotateAngle);
    EXPECT_EQ(a.FCropMirror, b.FCropMirror);
    EXPECT_EQ(a.FCropRatio, b.FCropRatio);
    EXPECT_EQ(a.FAdjustFilter, b.FAdjustFilter);
    EXPECT_EQ(a.FAdjustGamma, b.FAdjustGamma);
    EXPECT_EQ(a.FAdjustContrast, b.FAdjustContrast);
    EXPECT_EQ(a.FAdjustSaturation, b.FAdjustSaturation);
    EXPECT_EQ(a.FAdjustSharpness, b.FAdjustSharpness);
    EXPECT_EQ(a.FFrameDir, b.FFrameDir);
    EXPECT_EQ(a.FFrameRotateAngle, b.FFrameRotateAngle);
    EXPECT_EQ(a.FFrameDistortFilter, b.FFrameDistortFilter);
    EXPECT_EQ(a.FFrameMirrorEffect, b.FFrameMirrorEffect);
    EXPECT_EQ(a.FFrameMirrorDist, b.FFrameMirrorDist);
    EXPECT_EQ(a.FTextString, b.FTextString);
    const TDVTextStyle &s = a.FTextStyle, &u = b.FTextStyle;
    EXPECT_EQ(s.FFontName, u.FFontName);
    EXPECT_EQ(s.FFontSize, u.FFontSize);
    EXPECT_EQ(s.FFontStyle, u.FFontStyle);
    EXPECT_EQ(s.FFontColor, u.FFontColor);
    EXPECT_EQ(s.FAntiAlias, u.FAntiAlias);
    EXPECT_EQ(s.FHBorder, u.FHBorder);
    EXPECT_EQ(s.FVBorder, u.FVBorder);
    EXPECT_EQ(s.FStroke, u.FStroke);
    EXPECT_EQ(s.FStrokeColor, u.FStrokeColor);
    // Fractions get the few-ulps tolerance of EXPECT_DOUBLE_EQ because they may be rebuilt from a
    // stored whole number: 0.7 is saved as 7, and scaling it back need not give the identical
    // bits.
    EXPECT_DOUBLE_EQ(s.FStrokeDiffusion, u.FStrokeDiffusion);
    EXPECT_DOUBLE_EQ(s.FStrokeOpacity, u.FStrokeOpacity);
    EXPECT_EQ(s.FShadow, u.FShadow);
    EXPECT_EQ(s.FShadowDx, u.FShadowDx);
    EXPECT_EQ(s.FShadowDy, u.FShadowDy);
    EXPECT_DOUBLE_EQ(s.FShadowDiffusion, u.FShadowDiffusion);
    EXPECT_DOUBLE_EQ(s.FShadowOpacity, u.FShadowOpacity);
    EXPECT_EQ(s.FShadowColor, u.FShadowColor);
    EXPECT_EQ(s.FEffectMirror, u.FEffectMirror);
    EXPECT_EQ(a.FTextHPos, b.FTextHPos);
    EXPECT_EQ(a.FTextVPos, b.FTextVPos);
    EXPECT_EQ(a.FTextAngle, b.FTextAngle);
    EXPECT_EQ(a.FTextOpacity, b.FTextOpacity);
  }
};

TEST_F(PictureTransformTest, FreshTransformLeavesPixelsUnchanged) {
  const TDVImageTransform t(Root());
  // One landscape and one portrait size. The noise includes pixels of low alpha, so even a detour
  // through premultiplied colour, which rounds, would fail the comparison below.
  for (const QSize size : {QSize(64, 48), QSize(30, 70)}) {
    const QImage before = NoisyPicture(size.width(), size.height());
    QImage img = before;
    const TDVFloatRectEx r = t.TransformBitmap(img, true, true);
    EXPECT_EQ(img, before);
    EXPECT_EQ(r, CornersOf(size.width(), size.height()));
  }
  // A caption of only blanks and line breaks is not drawn.
  TDVImageTransform blank(Root());
  // Not an empty string, so this caption has to be recognised as blank by its content.
  blank.FTextString = QStringLiteral("   \r\n  ");
  QImage img = NoisyPicture(40, 40);
  const QImage before = img;
  blank.TransformBitmap(img, true, true);
  EXPECT_EQ(img, before);
}

TEST_F(PictureTransformTest, IniRoundTripOfEveryField) {
  TDVImageTransform a(Root());
  FillAll(a);
  const QString file = PathOf("edit.ini");
  // The four switches choose the groups to write, in the order crop, adjustments, frame, caption.
  ASSERT_TRUE(a.SaveToFile(file, "ImageTransform", true, true, true, true));
  const TDVImageTransform b(Root(), file, "ImageTransform");
  ExpectSame(a, b);
  // The caption's style lives in its own section, whatever the transform's is called.
  TDVIniFile ini(file);
  EXPECT_EQ(ini.ReadString("TextStyle", "TxtFontName", ""), "Times New Roman");
  // Colours are held with red in the lowest byte but written red first: 0x123456 has red 0x56,
  // green 0x34 and blue 0x12, which gives #563412.
  EXPECT_EQ(ini.ReadString("TextStyle", "TxtFontColor", ""), "#563412");
  // The opacity is stored in tenths, so 0.7 becomes 7.
  EXPECT_EQ(ini.ReadInteger("TextStyle", "TxtStrokeOpacity", 0), 7);
  EXPECT_EQ(ini.ReadInteger("TextStyle", "TxtFontStyle", 0), 5);
  // The part of the path equal to the frames root is replaced by a marker, which lets the same
  // file be read against a different root.
  EXPECT_EQ(ini.ReadString("ImageTransform", "FrameDir", ""), "$(FRM)Gold");
  EXPECT_FALSE(ini.ValueExists("ImageTransform", "TxtFontName"));

  // Assign copies all but the frames root.
  TDVImageTransform c(Path() + "/Other");
  // The frame folder is copied as the full path, so it still points below a's root although c has
  // its own. The root given without a closing slash is reported with one.
  c.Assign(a);
  ExpectSame(a, c);
  EXPECT_EQ(c.FrameRootDir(), Path() + "/Other/");
}

TEST_F(PictureTransformTest, CaptionsSurviveTheIniFile) {
  struct Case {
    QString caption, loaded;
  } cases[] = {
      {"  two\r\nlines", "  two\r\nlines"},
      {"   leading and trailing   ", "   leading and trailing   "},
      {"\r\n\r\nafter two breaks\r\n", "\r\n\r\nafter two breaks\r\n"},
      {"\"quoted\"", "\"quoted\""},
      {"key=value; [section]", "key=value; [section]"},
      {"caf\u00e9 \u00a9 \u00e6\u0153", "caf\u00e9 \u00a9 \u00e6\u0153"},
      // Breaks typed on this system come back in the stored form.
      {"  one\n  two\rthree", "  one\r\n  two\r\nthree"},
      {"", ""},
  };
  // The captions are the ones a plain INI value would damage: outer blanks that get trimmed,
  // surrounding quotes that get stripped, line breaks that end the value, and text that looks like
  // a key or a section.
  for (const Case& c : cases) {
    TDVImageTransform a(Root());
    a.FTextString = c.caption;
    const QString file = PathOf("caption.ini");
    // All cases share one file name, and saving into an existing file could leave keys of the
    // previous caption behind, which matters most for the empty caption at the end.
    QFile::remove(file);
    ASSERT_TRUE(a.SaveToFile(file, "ImageTransform", false, false, false, true));
    // The caption stays on its own line: every line is a section, a key or blank.
    static const QRegularExpression line(QStringLiteral("^(\\[\\w+\\]|(Text|Txt)\\w+=.*|)$"));
    // A caption break written raw would show up here: "two" CR LF "lines" would leave a piece
    // "lines" with no key and no equals sign, which the pattern rejects. The pattern's empty
    // alternative lets the piece after the last line end pass.
    for (const QString& l : QString::fromUtf8(zvtest::ReadBytes(file)).split(QStringLiteral("\r\n")))
      EXPECT_TRUE(line.match(l).hasMatch()) << l.toStdString();
    TDVImageTransform b(Root(), file, "ImageTransform");
    EXPECT_EQ(b.FTextString, c.loaded) << c.caption.toStdString();
  }
}

TEST_F(PictureTransformTest, PackedCaptionInEveryFileEncoding) {
  // The stored form keeps a caption on one line: START and END markers fence the outer blanks and
  // a CR marker stands for a line break. The currency sign in the markers is not ASCII, so a
  // wrongly guessed encoding breaks the unpacking as well as the accented letter.
  const QString body = QStringLiteral(
      "[ImageTransform]\r\nTextString=\u00a4\u00a4START\u00a4\u00a4  Caf\u00e9 line\u00a4\u00a4CR\u00a4\u00a4"
      "   second \u00a4\u00a4END\u00a4\u00a4\r\nTextHPos=0\r\n[TextStyle]\r\nTxtFontSize=30\r\n");
  const QString expected = QStringLiteral("  Caf\u00e9 line\r\n   second ");
  QStringEncoder cp1252("windows-1252");
  // Qt supports this code page only when built with a suitable converter backend; without it the
  // test stops here instead of comparing garbage.
  ASSERT_TRUE(cp1252.isValid());
  QByteArray ansi = cp1252.encode(body);
  // The mark is written at the start of the encoder's first output, so the bytes begin with FF FE.
  // Little endian is fixed here, whatever the machine.
  QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
  struct Case {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF") + body.toUtf8()},
      {"UTF-8 without mark", body.toUtf8()},
      {"UTF-16 with mark", utf16.encode(body)},
      {"Windows-1252 without mark", ansi},
  };
  for (const Case& c : cases) {
    const QString file = WriteFile(QStringLiteral("enc.ini"), c.bytes);
    TDVImageTransform t(Root(), file, "ImageTransform");
    EXPECT_EQ(t.FTextString, expected) << c.name;
    // A fresh transform has 1 here, so 0 proves that the key after the packed caption was read.
    EXPECT_EQ(t.FTextHPos, 0) << c.name;
    EXPECT_EQ(t.FTextStyle.FFontSize, 30) << c.name;
    // Saved back into the same file and read again: unchanged.
    t.FTextString = QStringLiteral(" new\r\n  caption");
    ASSERT_TRUE(t.SaveToFile(file, "ImageTransform", true, true, true, true)) << c.name;
    const TDVImageTransform again(Root(), file, "ImageTransform");
    EXPECT_EQ(again.FTextString, QStringLiteral(" new\r\n  caption")) << c.name;
    const QByteArray saved = zvtest::ReadBytes(file);
    // Saving has to keep the encoding mark the file came with. For files without a mark only the
    // reread caption is checked, not the encoding chosen for the save.
    if (c.bytes.startsWith("\xEF\xBB\xBF")) {
      EXPECT_TRUE(saved.startsWith("\xEF\xBB\xBF")) << c.name;
    }
    if (c.bytes.startsWith("\xFF\xFE")) {
      EXPECT_TRUE(saved.startsWith("\xFF\xFE")) << c.name;
    }
  }
}

TEST_F(PictureTransformTest, OnlyTheChosenGroupsAreWritten) {
  TDVImageTransform a(Root());
  FillAll(a);
  const QString file = PathOf("adjust.ini");
  ASSERT_TRUE(a.SaveToFile(file, "ImageTransform", false, true, false, false));
  TDVIniFile ini(file);
  // The caption style's section must be absent altogether, not just empty. The key list below is
  // compared in order too.
  EXPECT_EQ(ini.ReadSections(), QStringList{"ImageTransform"});
  EXPECT_EQ(ini.ReadSection("ImageTransform"),
            (QStringList{"AdjustGamma", "AdjustContrast", "AdjustSaturation", "AdjustSharpness", "AdjustFilter"}));

  // Loading it over a filled transform takes the adjustments and resets everything else.
  TDVImageTransform b(Root());
  FillAll(b);
  // FillAll already gives the gamma the value -20 that the file holds; clearing it first makes
  // sure the value checked below comes from the file.
  b.FAdjustGamma = 0;
  b.LoadFromFile(file, "ImageTransform");
  const TDVImageTransform fresh(Root());
  EXPECT_EQ(b.FAdjustGamma, -20);
  EXPECT_EQ(b.FAdjustFilter, 2);
  // The reset crop is larger than ordinary pictures and is clipped to the picture when used, so it
  // means the whole picture without knowing its size.
  EXPECT_EQ(b.FCropRectLocation, (TDVRect{0, 0, 50000, 50000}));
  EXPECT_EQ(b.FCropRatio, 0);
  EXPECT_TRUE(b.FFrameDir.isEmpty());
  EXPECT_FALSE(b.FFrameMirrorEffect);
  EXPECT_TRUE(b.FTextString.isEmpty());
  // Position 1 across and 2 down place the caption in the middle of the bottom edge.
  EXPECT_EQ(b.FTextHPos, 1);
  EXPECT_EQ(b.FTextVPos, 2);
  EXPECT_EQ(b.FTextOpacity, 100);
  EXPECT_EQ(b.FTextStyle.FFontName, "Arial");
  EXPECT_EQ(b.FTextStyle.FStrokeColor, 0xFF0000);
  EXPECT_DOUBLE_EQ(b.FTextStyle.FStrokeDiffusion, 0.5);

  // A missing file changes nothing; a colour text that cannot be read gives no colour.
  b.FAdjustGamma = 9;
  b.LoadFromFile(PathOf("missing.ini"), "ImageTransform");
  EXPECT_EQ(b.FAdjustGamma, 9);
  // The G is not a hexadecimal digit, so the whole colour is refused instead of using the digits
  // before it.
  const QString bad = WriteFile("bad.ini", "[TextStyle]\nTxtFontColor=#12345G\n");
  TDVTextStyle style;
  style.LoadFromFile(bad, "TextStyle");
  EXPECT_EQ(style.FFontColor, kNoColor);
  EXPECT_FALSE(a.SaveToFile(QString(), "ImageTransform", true, true, true, true));
}

TEST_F(PictureTransformTest, FrameFolderStoredAgainstTheFramesRoot) {
  TDVImageTransform a(Root());
  // The root written in other letter case still becomes the marker.
  a.FFrameDir = Root().toUpper() + "Gold";
  const QString file = PathOf("frame.ini");
  ASSERT_TRUE(a.SaveToFile(file, "T", false, false, true, false));
  EXPECT_EQ(TDVIniFile(file).ReadString("T", "FrameDir", ""), "$(FRM)Gold");
  EXPECT_EQ(TDVImageTransform(Root(), file, "T").FFrameDir, Root() + "Gold");
  // Read against another root, with the marker in other letter case and Windows delimiters.
  const QString win = WriteFile("win.ini", "[T]\r\nFrameDir=$(frm)Wood\\Dark\\\r\n");
  // The backslashes turn into slashes and the closing delimiter is kept; the missing slash after
  // the root is supplied.
  EXPECT_EQ(TDVImageTransform(Path() + "/elsewhere", win, "T").FFrameDir,
            Path() + "/elsewhere/Wood/Dark/");
  // A folder outside the root is kept as it is.
  a.FFrameDir = "/opt/frames/Gold";
  ASSERT_TRUE(a.SaveToFile(file, "T", false, false, true, false));
  EXPECT_EQ(TDVIniFile(file).ReadString("T", "FrameDir", ""), "/opt/frames/Gold");
}

TEST_F(PictureTransformTest, CropsAtTheLimits) {
  const QImage src = NoisyPicture(400, 300, false);
  struct Case {
    TDVRect crop;
    int max;
    QSize size;
  } cases[] = {
      {{0, 0, 50000, 50000}, 100, {100, 75}},
      {{0, 0, 50000, 50000}, -1, {400, 300}},
      {{0, 0, 50000, 50000}, 0, {400, 300}},      // no limit
      {{0, 0, 50000, 50000}, 1000, {400, 300}},   // never enlarged
      {{-10, -10, 200, 500}, -1, {200, 300}},
      {{-10, -10, 200, 500}, 150, {100, 150}},    // taller than wide: the height is limited
      {{399, 299, 400, 300}, -1, {1, 1}},
      {{100, 0, 101, 300}, 30, {1, 30}},          // never narrower than one pixel
  };
  // The rectangle is clipped to the picture first, then the longer side is limited. With a limit
  // of 100, 400 x 300 becomes 100 x 75. The crop -10, -10, 200, 500 is clipped to 200 x 300, and a
  // limit of 150 makes it 100 x 150. The strip of 1 x 300 limited to 30 would be 0.1 wide and is
  // raised to 1.
  for (const Case& c : cases) {
    TDVImageTransform t(Root());
    t.FCropRectLocation = c.crop;
    QImage dst;
    ASSERT_TRUE(t.CropBitmap(dst, src, c.max)) << c.crop.Left << "," << c.crop.Bottom << " max " << c.max;
    EXPECT_EQ(dst.size(), c.size) << c.crop.Left << "," << c.crop.Bottom << " max " << c.max;
  }
  // The cropped part is the one asked for.
  TDVImageTransform t(Root());
  t.FCropRectLocation = TDVRect{-10, -10, 200, 500};
  QImage dst;
  ASSERT_TRUE(t.CropBitmap(dst, src, -1));
  // Without a limit no resampling takes place, so the pixels must match a plain copy exactly.
  EXPECT_EQ(dst, src.copy(0, 0, 200, 300));
  // Nothing left of the rectangle after clipping: the destination stays as it was.
  for (const TDVRect r : {TDVRect{400, 0, 500, 300}, TDVRect{50, 50, 50, 100}, TDVRect{60, 0, 40, 300}}) {
    t.FCropRectLocation = r;
    QImage keep = Filled(3, 3, 0xFF00FF00);
    EXPECT_FALSE(t.CropBitmap(keep, src, -1));
    EXPECT_EQ(keep.size(), QSize(3, 3));
  }
  EXPECT_FALSE(t.CropBitmap(dst, QImage(), -1));
}

TEST_F(PictureTransformTest, PictureFilesThroughTheTransform) {
  const QString src = PathOf("in.png");
  SavePictureFile(NoisyPicture(120, 80, false), src);
  TDVImageTransform t(Root());
  t.FCropRectLocation = TDVRect{20, 10, 80, 70};
  // The crop is 60 x 60, limited to 30. JPEG is lossy, so only the size can be checked.
  EXPECT_TRUE(t.CropImage(src, PathOf("crop.jpg"), 30, "TLanczosKernel"));
  EXPECT_EQ(GetPictureSize(PathOf("crop.jpg")), MakePictureSize(30, 30));
  t.FAdjustFilter = 1;
  // The crop rectangle is still set, yet the result keeps the full 120 x 80: TransformImage
  // applies the other steps and leaves cropping to CropImage.
  EXPECT_TRUE(t.TransformImage(src, PathOf("grey.png")));
  QImage grey;
  LoadPictureFile(grey, PathOf("grey.png"));
  ASSERT_EQ(grey.size(), QSize(120, 80));
  EXPECT_EQ(qRed(grey.pixel(5, 5)), qBlue(grey.pixel(5, 5)));
  // A missing source writes nothing.
  EXPECT_FALSE(t.CropImage(PathOf("none.png"), PathOf("x.png"), 30, "TLinearResampler"));
  EXPECT_FALSE(t.TransformImage(PathOf("none.png"), PathOf("y.png")));
  EXPECT_FALSE(QFile::exists(PathOf("x.png")));
  EXPECT_FALSE(QFile::exists(PathOf("y.png")));
}

TEST_F(PictureTransformTest, FrameStepsAndWhatActsWithoutTheFrame) {
  QDir().mkpath(Root() + "FRM-SYS-0000-CssSimpleBorder");
  const QImage src = Filled(40, 30, 0xFF808080);
  struct Case {
    const char* what;
    bool frame, mirror;
    int rotate, distort;
    bool bFrame;
    QSize size;
  } cases[] = {
      {"frame drawn", true, false, 0, 0, true, {40, 30}},
      {"frame left out", true, false, 0, 0, false, {40, 30}},
      {"reflection with or without frame", false, true, 0, 0, false, {40, 30 + 4 + 6 + 10}},
      {"turn only with frame", false, false, 90, 0, false, {40, 30}},
      {"turn with frame", false, false, 90, 0, true, {30, 40}},
      {"distortion without frame", false, false, 0, 5, false, {0, 0}},
  };
  // bFrame controls drawing the frame and turning the picture, while the reflection and the
  // distortion act even when it is false.
  for (const Case& c : cases) {
    TDVImageTransform t(Root());
    if (c.frame) t.FFrameDir = Root() + "FRM-SYS-0000-CssSimpleBorder";
    t.FFrameMirrorEffect = c.mirror;
    t.FFrameMirrorDist = 4;
    t.FFrameRotateAngle = c.rotate;
    t.FFrameDistortFilter = c.distort;
    QImage img = src;
    t.TransformBitmap(img, c.bFrame, true);
    // The size in the distortion row is only a filler; that case checks just that pixels changed
    // and skips the size comparison.
    if (c.distort) {
      EXPECT_NE(img, src) << c.what;
      continue;
    }
    EXPECT_EQ(img.size(), c.size) << c.what;
    if (c.frame) {
      // The simple border blackens the outermost pixels of the grey source without growing it, so
      // the corner tells whether the frame was drawn.
      EXPECT_EQ(img.pixel(0, 0) == 0xFF000000u, c.bFrame) << c.what;
    }
  }
}

TEST_F(PictureTransformTest, ResultFollowsTheFrameTurn) {
  TDVImageTransform t(Root());
  t.FFrameRotateAngle = 90;
  QImage img = Filled(400, 300, 0xFF102030);
  const TDVFloatRectEx r = t.TransformBitmap(img, true, false);
  ASSERT_EQ(img.size(), QSize(300, 400));
  // Turned a quarter counter-clockwise: the top-left corner goes to the bottom left.
  EXPECT_EQ(r, (TDVFloatRectEx{{0, 400}, {0, 0}, {300, 0}, {300, 400}}));

  t.FFrameRotateAngle = 30;
  img = Filled(400, 300, 0xFF102030);
  const TDVFloatRectEx q = t.TransformBitmap(img, true, false);
  // The corners stay within the grown picture, and opposite corners keep the diagonal.
  for (TDVFloatPoint p : {q.TopLeft, q.TopRight, q.BottomRight, q.BottomLeft}) {
    EXPECT_GE(p.X, -1);
    EXPECT_LE(p.X, img.width() + 1);
    EXPECT_GE(p.Y, -1);
    EXPECT_LE(p.Y, img.height() + 1);
  }
  // A turn keeps lengths, and the diagonal of 400 x 300 is 500; the tolerance covers rounding of
  // the grown picture's size.
  EXPECT_NEAR(std::hypot(q.TopLeft.X - q.BottomRight.X, q.TopLeft.Y - q.BottomRight.Y), 500, 2);
  EXPECT_LT(q.TopRight.Y, q.TopLeft.Y);  // the top edge rises to the right
}

TEST_F(PictureTransformTest, CaptionPlacementAngleAndOpacity) {
  // Kind 3 follows the rising diagonal, atan(300 / 400) = 36.87 degrees, and kind 4 the falling
  // one, expressed as 360 minus that angle.
  EXPECT_NEAR(CaptionAngle(3, TDVRect{0, 0, 400, 300}), 36.87, 0.01);
  EXPECT_NEAR(CaptionAngle(4, TDVRect{0, 0, 400, 300}), 360 - 36.87, 0.01);
  EXPECT_EQ(CaptionAngle(1, TDVRect{0, 0, 400, 300}), 90.0f);
  EXPECT_EQ(CaptionAngle(2, TDVRect{0, 0, 400, 300}), 270.0f);
  EXPECT_EQ(CaptionAngle(0, TDVRect{0, 0, 400, 300}), 0.0f);

  const QImage src = Filled(300, 200, 0xFF336699);
  struct Case {
    int h, v;
    bool left, right, top, bottom;  // which edges the caption touches
  } cases[] = {
      {1, 2, false, false, false, true},
      {0, 0, true, false, true, false},
      {2, 1, false, true, false, false},
  };
  for (const Case& c : cases) {
    TDVImageTransform t(Root());
    t.FTextString = QStringLiteral("Caption");
    t.FTextHPos = c.h;
    t.FTextVPos = c.v;
    QImage img = src;
    t.TransformBitmap(img, true, true);
    const QRect changed = Changed(img, src);
    // An empty rectangle has left 0 and would pass for a caption at the left edge, so the checks
    // below must not run on it.
    ASSERT_FALSE(changed.isEmpty());
    // Within the caption's own borders of 5 pixels from the edge it touches.
    EXPECT_EQ(changed.left() <= 8, c.left) << c.h << c.v;
    // The limits allow the 5 pixel border plus 3 pixels of space around the letters: 299 - 8 = 291
    // across and 199 - 8 = 191 down.
    EXPECT_EQ(changed.right() >= 291, c.right) << c.h << c.v;
    EXPECT_EQ(changed.top() <= 8, c.top) << c.h << c.v;
    EXPECT_EQ(changed.bottom() >= 191, c.bottom) << c.h << c.v;
    if (c.h == 1) {
      // The inked letters need not sit exactly in the middle of their box, hence the small
      // tolerance.
      EXPECT_NEAR(changed.center().x(), 150, 3);
    }
    if (c.v == 1) {
      EXPECT_NEAR(changed.center().y(), 100, 3);
    }
  }
  // Caption drawn without opacity, or not asked for: no pixel changes.
  TDVImageTransform t(Root());
  t.FTextString = QStringLiteral("Caption");
  QImage img = src;
  t.TransformBitmap(img, true, false);
  EXPECT_EQ(img, src);
  t.FTextOpacity = 0;
  // Reusing img is sound because the call before left it equal to the source.
  t.TransformBitmap(img, true, true);
  EXPECT_EQ(img, src);
}

TEST_F(PictureTransformTest, DistortionsOfALargerPicture) {
  // Large enough for the distortions to share their rows among threads.
  const QImage src = NoisyPicture(600, 400, false);
  for (int kind = 1; kind <= 6; ++kind) {
    TDVImageTransform t(Root());
    t.FFrameDistortFilter = kind;
    // Both images share one pixel buffer until one is written to. The distortion has to detach its
    // copy before worker threads write rows, or the source would change as well; the check below
    // compares it with a picture generated anew from the same seed.
    QImage img = src;
    t.TransformBitmap(img, false, false);
    ASSERT_FALSE(img.isNull()) << kind;
    EXPECT_NE(img, src) << kind;
    EXPECT_EQ(src, NoisyPicture(600, 400, false)) << "the caller's other copy stays as it was";
  }
}

TEST_F(PictureTransformTest, LargePicturesGiveTheSameColoursAsTheFilters) {
  // Large pictures are worked on in bands of rows at once: the result must not show them.
  const QImage src = NoisyPicture(1500, 1003);
  struct Case {
    const char* what;
    int gamma, contrast, saturation, filter, sharpness;
  } cases[] = {
      {"tone and saturation", 20, -30, 40, 0, 0},
      {"sepia", 0, 0, -20, 2, 0},
      {"negative", 0, 0, 0, 3, 0},
      {"mosaic", 0, 0, 0, 4, 0},
      {"sharpen", 0, 0, 0, 0, 4},
      {"soften", 0, 0, 0, 0, -3},
  };
  for (const Case& c : cases) {
    TDVImageTransform t(Root());
    t.FAdjustGamma = c.gamma;
    t.FAdjustContrast = c.contrast;
    t.FAdjustSaturation = c.saturation;
    t.FAdjustFilter = c.filter;
    t.FAdjustSharpness = c.sharpness;
    QImage banded = src;
    t.TransformBitmap(banded, true, true);
    QImage whole = src;
    // From here the filters are applied to the whole picture in the order the transform must use:
    // tone, saturation, colour filter, sharpness. Changing the order in either place alters
    // pixels, for example when saturation and sepia are combined.
    if (c.gamma || c.contrast) {
      TZvToneTable table;
      // The transform's gamma enters the table with its sign reversed, so the first case builds it
      // with contrast -30 and gamma -20.
      BuildToneTable(table, 0, c.contrast, -c.gamma, 0, 127, 255, 0, 255);
      ApplyToneTable(whole, table);
    }
    AdjustSaturation(whole, c.saturation);
    // Sepia takes its strength from the saturation setting, here -20 + 50 = 30, in addition to the
    // saturation step already applied.
    if (c.filter == 2) ApplySepia(whole, c.saturation + 50);
    // InvertRgb leaves the alpha channel alone; inverting it too would differ on this noisy
    // source.
    if (c.filter == 3) whole.invertPixels(QImage::InvertRgb);
    if (c.filter == 4) PixelateBitmap(whole, 21, 21);
    SharpenBitmap(whole, c.sharpness);
    EXPECT_TRUE(banded == whole) << c.what;
  }
}

} // namespace test_uzvPictureTransform
