// Picture files: loading and saving every type, header readers on crafted files, animation
// tests, EXIF orientation, WebP twins, JPEG recompression and one-call resizing.
#include "uzvBitmapGeometry.h"
#include "uzvPictureFiles.h"
#include "zvTestSupport.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace test_uzvPictureFiles {

namespace {

// A picture with few colours and a transparent corner.
QImage Sample(int w = 64, int h = 48) {
  // Each 8x8 block has one colour: red grows by 30 per block across, green by 40 per block down.
  // At the default 64x48 that is 48 blocks, few enough for a GIF palette to hold exactly. On wider
  // pictures the red value passes 255 and wraps, because qRgba keeps just the low 8 bits.
  QImage img(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.setPixel(x, y, qRgba((x / 8) * 30, (y / 8) * 40, 90, 255));
  // The corner is stored as black with alpha 0, so a format that drops alpha is expected to show
  // it as opaque black.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) img.setPixel(x, y, qRgba(0, 0, 0, 0));
  return img;
}

QByteArray Be16(int v) { return QByteArray(1, char((v >> 8) & 0xFF)) + char(v & 0xFF); }
QByteArray Be32(quint32 v) { return Be16(int(v >> 16)) + Be16(int(v & 0xFFFF)); }
QByteArray Le16(int v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); }
QByteArray Le32(quint32 v) { return Le16(int(v & 0xFFFF)) + Le16(int(v >> 16)); }

// A JPEG segment: marker and payload with its length.
QByteArray Segment(uchar marker, const QByteArray& payload) {
  // The JPEG length field counts its own two bytes but not the marker, hence the + 2: a 6-byte
  // payload is written with length 8.
  return QByteArray("\xFF", 1) + char(marker) + Be16(int(payload.size()) + 2) + payload;
}

// Sample precision of 8 bits, then height before width, then the component count. The component
// descriptions that a real frame header has next are left out, so the size readers must manage
// with these 6 bytes.
QByteArray SofPayload(int w, int h) { return QByteArray(1, 8) + Be16(h) + Be16(w) + QByteArray("\x03", 1); }

// An EXIF block holding only an orientation.
QByteArray ExifOrientation(int value) {
  // Little-endian TIFF: the first directory starts at offset 8 and has one entry, tag 0x0112
  // (orientation) of type 3 (16-bit), count 1. The value sits in the low half of the 4-byte value
  // field, the next Le16(0) fills the other half, and Le32(0) says no further directory follows.
  QByteArray tiff = QByteArray("II*\0", 4) + Le32(8) + Le16(1) + Le16(0x0112) + Le16(3) + Le32(1) +
                    Le16(value) + Le16(0) + Le32(0);
  // The 6-byte "Exif" identifier comes before the TIFF data and does not count in TIFF offsets,
  // which start at "II".
  return Segment(0xE1, QByteArray("Exif\0\0", 6) + tiff);
}

QByteArray EncodeWith(const QImage& img, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  QImageWriter w(&buf, format);
  w.setQuality(quality);
  // EXPECT rather than ASSERT, because ASSERT macros return without a value and so cannot be used
  // in a function that returns one. After a failed write the test goes on with whatever bytes were
  // produced.
  EXPECT_TRUE(w.write(img));
  return bytes;
}

// Returns the largest difference in a single channel, alpha included. The loops run over the size
// of a, so b must be at least as large; callers compare the sizes first or build both pictures
// alike.
int MaxChannelDiff(const QImage& a, const QImage& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      // The colour stored under full transparency is invisible and may change in encoding. If just
      // one of the two pixels is transparent, the pair is still compared and the alpha difference
      // counts.
      if (qAlpha(p) == 0 && qAlpha(q) == 0) continue;
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                        std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  return worst;
}

class PictureFiles : public zvtest::TempDirTest {};

}  // namespace

TEST_F(PictureFiles, RoundTripThroughEveryType) {
  // Lossless types must come back exact, lossy ones within a per-channel tolerance. The upper-case
  // names check that the type is chosen without regard to case. GIF is listed without alpha
  // because this short form of SavePictureFile writes it opaque.
  struct Case { const char* name; bool keepsAlpha; int tolerance; } cases[] = {
      {"a.png", true, 0}, {"a.PNG", true, 0}, {"a.bmp", false, 0}, {"a.gif", false, 0},
      {"a.webp", true, 24}, {"a.jpg", false, 40}, {"a.JPEG", false, 40}, {"a.ico", true, 0},
  };
  const QImage src = Sample();
  for (const auto& c : cases) {
    const QString file = PathOf(c.name);
    SavePictureFile(src, file);
    QImage back;
    LoadPictureFile(back, file);
    // ASSERT, because the pixel comparisons below index both pictures with the same coordinates.
    ASSERT_EQ(back.size(), src.size()) << c.name;
    EXPECT_EQ(back.format(), QImage::Format_ARGB32) << c.name;
    if (c.keepsAlpha) {
      EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0) << c.name;
      EXPECT_EQ(qAlpha(back.pixel(40, 40)), 255) << c.name;
      EXPECT_LE(MaxChannelDiff(back, src), c.tolerance) << c.name;
    } else {
      EXPECT_EQ(qAlpha(back.pixel(0, 0)), 255) << c.name;
      // Expected result for types without alpha: the source with its corner made opaque, keeping
      // the black stored there.
      QImage opaque = src;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) opaque.setPixel(x, y, qRgba(0, 0, 0, 255));
      EXPECT_LE(MaxChannelDiff(back, opaque), c.tolerance) << c.name;
    }
    const qint64 size = GetPictureSize(file);
    // Icons can be loaded and saved, but GetPictureSize does not measure them and answers -1 x -1.
    if (QString(c.name).endsWith("ico")) {
      EXPECT_EQ(size, MakePictureSize(-1, -1));
    } else {
      EXPECT_EQ(PictureSizeWidth(size), 64) << c.name;
      EXPECT_EQ(PictureSizeHeight(size), 48) << c.name;
    }
  }
}

TEST_F(PictureFiles, JpegIsBaselineQuality90AndDropsAlphaKeepingColours) {
  QImage img(16, 16, QImage::Format_ARGB32);
  img.fill(qRgba(200, 40, 40, 0));  // fully transparent, colour stored
  const QString file = PathOf("t.jpg");
  SavePictureFile(img, file);
  QImage back;
  LoadPictureFile(back, file);
  // Red near 200 shows that alpha was discarded, not blended: a fully transparent pixel blended
  // over black would give 0, over white 255. The margin of 4 is for JPEG loss.
  EXPECT_NEAR(qRed(back.pixel(8, 8)), 200, 4);
  EXPECT_EQ(qAlpha(back.pixel(8, 8)), 255);
  const QByteArray bytes = ReadFile("t.jpg");
  // FF C0 opens a baseline frame and FF C2 a progressive one. Compressed scan data cannot imitate
  // them, since a data byte FF is followed there by 00.
  EXPECT_TRUE(bytes.contains(QByteArray("\xFF\xC0", 2)));   // baseline frame
  EXPECT_FALSE(bytes.contains(QByteArray("\xFF\xC2", 2)));
}

TEST_F(PictureFiles, UnknownExtensionsAreLeftAlone) {
  QImage img = Sample();
  const QString file = WriteFile("x.tga", EncodeWith(Sample(), "png"));
  QImage kept = img;
  LoadPictureFile(kept, file);
  EXPECT_EQ(kept, img);
  // An unknown extension is passed over silently: an exception here would fail the test, and no
  // file may be created.
  SavePictureFile(img, PathOf("y.txt"));
  EXPECT_FALSE(QFile::exists(PathOf("y.txt")));
  EXPECT_EQ(GetPictureSize(file), MakePictureSize(-1, -1));
  EXPECT_DOUBLE_EQ(GetPictureRatio(file), 1.0);  // -1 / -1
}

TEST_F(PictureFiles, DamagedOrMissingFilesRaise) {
  QImage img;
  EXPECT_THROW(LoadPictureFile(img, PathOf("missing.png")), EZvPictureError);
  // The start and APP0 markers are right, but the letters "ga" stand where the segment length
  // belongs. They read as 0x6761 = 26465, far past the end of this 10-byte file.
  const QString bad = WriteFile("bad.jpg", QByteArray("\xFF\xD8\xFF\xE0garbage", 10));
  EXPECT_THROW(LoadPictureFile(img, bad), EZvPictureError);
  // The RIFF size of 8 is correct ("WEBP" plus "junk"), so the container looks sound and the
  // failure has to come from its content.
  const QString badWebP = WriteFile("bad.webp", QByteArray("RIFF") + Le32(8) + "WEBPjunk");
  try {
    LoadPictureFile(img, badWebP);
    FAIL() << "no error";
  } catch (const EZvPictureError& e) {
    // The exact text is part of what is tested. The header reader GetWebPSize raises the same
    // exception type with a different message, checked in WebPHeadersWithoutDecoding.
    EXPECT_EQ(e.Message(), QString::fromUtf8("Erreur de chargement de l'image WebP"));
  }
  // Saving into a folder that does not exist is a failure, not a success.
  EXPECT_THROW(SavePictureFile(Sample(), PathOf("no/such/folder/a.png")), EZvPictureError);
  EXPECT_THROW(SavePictureFile(Sample(), PathOf("no/such/folder/a.webp")), EZvPictureError);
}

TEST_F(PictureFiles, JpegHeaderReader) {
  const QByteArray soi("\xFF\xD8", 2);
  const QByteArray app0 = Segment(0xE0, QByteArray("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
  // SOF0 to SOF3 give a size; SOF5 does not. The reader must step over other segments by their
  // length and accept repeated FF fill bytes before a marker. In "fill bytes" the length says 11
  // though only 6 payload bytes follow, so the size must be taken without requiring the whole
  // segment. "junk after segment" puts an x where FF is due: the reader gives up instead of
  // searching on for the next marker.
  struct Case { const char* what; QByteArray bytes; int w, h; } cases[] = {
      {"baseline", soi + app0 + Segment(0xC0, SofPayload(640, 480)), 640, 480},
      {"progressive", soi + app0 + Segment(0xC2, SofPayload(1234, 77)), 1234, 77},
      {"lossless SOF3", soi + Segment(0xC3, SofPayload(3, 2)), 3, 2},
      {"fill bytes", soi + QByteArray("\xFF\xFF\xFF", 3) + char(0xC0) + Be16(11) + SofPayload(50, 60), 50, 60},
      {"tables first", soi + Segment(0xDB, QByteArray(65, 1)) + Segment(0xC4, QByteArray(30, 2)) +
                          Segment(0xC1, SofPayload(800, 600)), 800, 600},
      {"SOF5 not measured", soi + Segment(0xC5, SofPayload(10, 10)), -1, -1},
      {"no SOI", app0 + Segment(0xC0, SofPayload(10, 10)), -1, -1},
      {"truncated segment", soi + app0.left(8), -1, -1},
      {"truncated frame header", soi + Segment(0xC0, SofPayload(10, 10)).left(6), -1, -1},
      {"junk after segment", soi + app0 + "x" + Segment(0xC0, SofPayload(10, 10)), -1, -1},
      {"empty", QByteArray(), -1, -1},
  };
  for (const auto& c : cases) {
    const QString file = WriteFile(QStringLiteral("h.jpg"), c.bytes);
    const qint64 size = GetJpegSize(file);
    EXPECT_EQ(PictureSizeWidth(size), c.w) << c.what;
    EXPECT_EQ(PictureSizeHeight(size), c.h) << c.what;
  }
  // A missing file gives the same -1 x -1 as an unreadable header, with no exception.
  EXPECT_EQ(GetJpegSize(PathOf("none.jpg")), MakePictureSize(-1, -1));
}

TEST_F(PictureFiles, PngBmpAndGifHeaderReaders) {
  const QByteArray sig("\x89PNG\r\n\x1A\n", 8);
  // Signature, then IHDR with width and height; the last five bytes are zero and no checksum
  // follows, so the reader can rely on neither. The explicit return type makes a real QByteArray
  // even if string building is set to be lazy, where the expression could refer to temporaries
  // that are gone.
  auto png = [&](quint32 w, quint32 h) -> QByteArray { return sig + Be32(13) + "IHDR" + Be32(w) + Be32(h) + QByteArray(5, 0); };
  // The PNG cut at 20 bytes ends right after the width (8 + 4 + 4 + 4). The negative BMP height
  // marks a top-down picture and is reported as 300. For GIF the size comes from the first image
  // descriptor, 33 x 22, not from the 40 x 30 screen, and the commas in the comment block defeat a
  // plain search for the 0x2C separator. A flag byte of 0x87 promises 256 colours, 768 bytes that
  // are not there. Failed GIFs answer 0 x 0, failed PNGs and BMPs -1 x -1.
  struct Case { const char* what; const char* name; QByteArray bytes; int w, h; } cases[] = {
      {"png", "a.png", png(300, 200), 300, 200},
      {"png wider than 16 bits", "b.png", png(70000, 5), 70000, 5},
      {"png bad signature", "c.png", QByteArray("\x89PNX\r\n\x1A\n", 8) + png(1, 1).mid(8), -1, -1},
      {"png truncated", "d.png", png(300, 200).left(20), -1, -1},
      {"bmp", "a.bmp", QByteArray("BM") + QByteArray(16, 0) + Le32(70000) + Le32(quint32(-300)), 70000, 300},
      {"bmp truncated", "b.bmp", QByteArray("BM") + QByteArray(10, 0), -1, -1},
      // GIF: header, global table of 2 colours, a comment holding 0x2C bytes, an image descriptor
      {"gif", "a.gif", QByteArray("GIF89a") + Le16(40) + Le16(30) + QByteArray("\x80\0\0", 3) + QByteArray(6, 0) +
                           QByteArray("\x21\xFE\x03,,,\x00", 7) + "," + Le16(0) + Le16(0) + Le16(33) + Le16(22) + QByteArray(1, 0),
       33, 22},
      {"gif table larger than file", "b.gif", QByteArray("GIF89a") + Le16(40) + Le16(30) + QByteArray("\x87\0\0", 3), 0, 0},
      {"gif truncated descriptor", "c.gif", QByteArray("GIF89a") + Le16(40) + Le16(30) + QByteArray(3, 0) + "," + Le16(0), 0, 0},
      {"gif bad signature", "d.gif", QByteArray("JIF89a") + QByteArray(20, 0), 0, 0},
  };
  for (const auto& c : cases) {
    const qint64 size = GetPictureSize(WriteFile(c.name, c.bytes));
    EXPECT_EQ(PictureSizeWidth(size), c.w) << c.what;
    EXPECT_EQ(PictureSizeHeight(size), c.h) << c.what;
  }
  EXPECT_EQ(GetGifSize(QString()), MakePictureSize(0, 0));
  EXPECT_EQ(GetGifSize(PathOf("none.gif")), MakePictureSize(0, 0));
  EXPECT_DOUBLE_EQ(GetPictureRatio(WriteFile("r.png", png(300, 200))), 1.5);
  // This GIF measures 0 x 0, so the ratio must be a plain 0.0 and not the NaN that 0 / 0 would
  // give.
  EXPECT_DOUBLE_EQ(GetPictureRatio(WriteFile("r.gif", QByteArray("GIF"))), 0.0);
}

TEST_F(PictureFiles, WebPHeadersWithoutDecoding) {
  // Lossy and lossless files from the encoder, and a VP8X file made by hand.
  const QImage img = Sample(123, 45);
  const QString lossy = WriteFile("lossy.webp", EncodeWith(img, "webp", 80));
  const QString lossless = WriteFile("lossless.webp", EncodeWith(img, "webp", 100));
  // Qt's WebP writer switches to lossless at quality 100. These two asserts make sure that both
  // kinds of bitstream are really measured below.
  ASSERT_TRUE(ReadFile("lossless.webp").contains("VP8L"));
  ASSERT_TRUE(ReadFile("lossy.webp").contains("VP8 "));
  for (const QString& f : {lossy, lossless}) {
    EXPECT_EQ(PictureSizeWidth(GetPictureSize(f)), 123) << f.toStdString();
    EXPECT_EQ(PictureSizeHeight(GetPictureSize(f)), 45) << f.toStdString();
  }
  // The canvas size is stored minus one in 24-bit little-endian: 3F 1F 00 is 0x1F3F = 7999, so
  // 8000 wide, and FF 0F 00 is 4095, so 4096 high.
  QByteArray vp8x = QByteArray("VP8X") + Le32(10) + QByteArray("\x10\0\0\0", 4) + QByteArray("\x3F\x1F\0", 3) +
                    QByteArray("\xFF\x0F\0", 3);
  const QString ext = WriteFile("x.webp", QByteArray("RIFF") + Le32(quint32(4 + vp8x.size())) + "WEBP" + vp8x);
  EXPECT_EQ(GetWebPSize(ext), MakePictureSize(8000, 4096));
  // The header reader does not need the picture data: a file cut after the headers is measured.
  EXPECT_EQ(GetWebPSize(WriteFile("cut.webp", ReadFile("lossy.webp").left(30))), MakePictureSize(123, 45));
  // A wrong form type, a file that ends after "RIFF", and an unknown first chunk. The 30 extra
  // zero bytes keep the first and last from failing merely because they are short.
  const QList<QByteArray> bads = {QByteArray("RIFF") + Le32(0) + "WEBX" + QByteArray(30, 0), QByteArray("RIFF"),
                                  QByteArray("RIFF") + Le32(0) + "WEBPVP9 " + QByteArray(30, 0)};
  for (const QByteArray& bad : bads) {
    try {
      GetWebPSize(WriteFile("bad.webp", bad));
      FAIL() << "no error";
    } catch (const EZvPictureError& e) {
      // Unlike the PNG, BMP, GIF and JPEG readers, which answer with a special size, the WebP
      // reader raises on a bad header.
      EXPECT_EQ(e.Message(), QString::fromUtf8("Impossible de charger l'image WebP."));
    }
  }
}

TEST_F(PictureFiles, AnimationTests) {
  // Animated WebP: VP8X followed by ANIM; still: VP8X followed by the picture.
  auto chunk = [](const char* id, const QByteArray& payload) -> QByteArray {
    // RIFF chunks are padded to an even length, but the size field holds the unpadded length.
    QByteArray c = QByteArray(id, 4) + Le32(quint32(payload.size())) + payload;
    if (payload.size() % 2) c += '\0';
    return c;
  };
  auto riff = [](const QByteArray& body) -> QByteArray { return QByteArray("RIFF") + Le32(quint32(4 + body.size())) + "WEBP" + body; };
  // The flags inside this VP8X chunk are zero, animation flag included, so the verdicts below
  // depend on finding an ANIM chunk.
  const QByteArray vp8x = chunk("VP8X", QByteArray(10, 0));
  EXPECT_TRUE(IsAnimatedWebP(WriteFile("anim.webp", riff(vp8x + chunk("ANIM", QByteArray(6, 0))))));
  // The 3-byte ICCP payload takes 4 bytes in the file. A walk that forgot the padding would land
  // one byte early and miss ANIM.
  EXPECT_TRUE(IsAnimatedWebP(WriteFile("odd.webp", riff(vp8x + chunk("ICCP", QByteArray(3, 1)) + chunk("ANIM", QByteArray(6, 0))))));
  EXPECT_FALSE(IsAnimatedWebP(WriteFile("still.webp", riff(vp8x + chunk("VP8L", QByteArray(9, 0))))));
  EXPECT_FALSE(IsAnimatedWebP(WriteFile("short.webp", riff(vp8x).left(20))));
  EXPECT_FALSE(IsAnimatedWebP(WriteFile("notriff.webp", QByteArray("RIFX") + QByteArray(40, 0))));
  EXPECT_FALSE(IsAnimatedWebP(PathOf("missing.webp")));

  // A GIF with two frames: the encoder's single frame repeated.
  const QByteArray one = Bitmap32ToGif(Sample(), false, QColor());
  // 6 bytes of signature, 7 of screen descriptor and a global table of 256 colours at 3 bytes
  // each. This relies on Bitmap32ToGif writing a full 256-entry table even for a picture with few
  // colours.
  const qsizetype frame = 13 + 768;
  // Everything after the colour table except the final byte, the ";" trailer. Inserting it again
  // before a single trailer gives a second frame that shares the same table.
  const QByteArray image = one.mid(frame, one.size() - frame - 1);
  const QString two = WriteFile("two.gif", one.left(one.size() - 1) + image + ";");
  EXPECT_TRUE(IsAnimatedGif(two));
  EXPECT_FALSE(IsAnimatedGif(WriteFile("one.gif", one)));
  EXPECT_FALSE(IsAnimatedGif(WriteFile("two.png", ReadFile("two.gif"))));  // only ".gif" files
  EXPECT_TRUE(IsAnimatedGif(WriteFile("TWO.GIF", ReadFile("two.gif"))));
}

TEST_F(PictureFiles, GifTransparency) {
  // Not transparent: loads opaque and says so; saving back writes no transparency.
  const QString plain = PathOf("plain.gif");
  SavePictureFile(Sample(), plain, false, QColor());
  QImage img;
  QColor colour;
  EXPECT_FALSE(LoadPictureFileEx(img, plain, colour));
  EXPECT_EQ(qAlpha(img.pixel(0, 0)), 255);
  // 21 F9 introduces the graphic control extension, the block that names the transparent index in
  // a GIF.
  EXPECT_FALSE(ReadFile("plain.gif").contains(QByteArray("\x21\xF9", 2)));

  // Alpha 0..31 becomes the transparent colour; 32 and above is opaque.
  QImage half(4, 1, QImage::Format_ARGB32);
  half.setPixel(0, 0, qRgba(10, 20, 30, 0));
  half.setPixel(1, 0, qRgba(10, 20, 30, 31));
  half.setPixel(2, 0, qRgba(10, 20, 30, 32));
  half.setPixel(3, 0, qRgba(200, 20, 30, 255));
  const QString t = PathOf("t.gif");
  // The chosen colour occurs nowhere in the picture, so getting it back from loading shows that it
  // was stored in the file.
  SavePictureFile(half, t, true, QColor(1, 2, 3));
  EXPECT_TRUE(LoadPictureFileEx(img, t, colour));
  EXPECT_EQ(colour, QColor(1, 2, 3));
  EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(img.pixel(1, 0)), 0);
  // This pixel has the same red, green and blue as the two transparent ones, so opaque and
  // transparent uses of a colour must get separate indices. qRgb has alpha 255, so the comparison
  // covers opacity too.
  EXPECT_EQ(img.pixel(2, 0), qRgb(10, 20, 30));
  EXPECT_EQ(img.pixel(3, 0), qRgb(200, 20, 30));

  // All 256 indices in use: the least used one becomes transparent, its pixels move to
  // the nearest remaining colour instead of becoming holes.
  QImage full(256, 3, QImage::Format_ARGB32);
  for (int x = 0; x < 256; ++x)
    for (int y = 0; y < 3; ++y) full.setPixel(x, y, qRgb(x, x, x));
  // With rows 0 and 1 changed to grey 6, grey 7 is left at (7, 2) alone, which makes it the entry
  // to give up.
  full.setPixel(7, 0, qRgb(6, 6, 6));
  full.setPixel(7, 1, qRgb(6, 6, 6));  // grey 7 is used once, every other grey 3 times or more
  full.setPixel(0, 0, qRgba(0, 0, 0, 0));
  full.setPixel(0, 1, qRgba(0, 0, 0, 0));
  full.setPixel(0, 2, qRgba(0, 0, 0, 0));
  const QString f = PathOf("full.gif");
  SavePictureFile(full, f, true, QColor(255, 0, 255));
  EXPECT_TRUE(LoadPictureFileEx(img, f, colour));
  EXPECT_EQ(colour, QColor(255, 0, 255));
  EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(img.pixel(7, 2)), 255);
  // Grey 7 has lost its index, so its neighbours 6 and 8 are the nearest possible results.
  EXPECT_NEAR(qRed(img.pixel(7, 2)), 7, 1);
  // Starts at 1 because column 0 is the transparent one. A hole elsewhere would mean opaque pixels
  // were left on the index that was given up.
  for (int x = 1; x < 256; ++x) EXPECT_EQ(qAlpha(img.pixel(x, 1)), 255) << x;
}

TEST_F(PictureFiles, GifOfManyColoursIsDithered) {
  QImage img(256, 256, QImage::Format_ARGB32);
  // Red is x and green is y, so the 65536 pixels have 65536 different colours, far more than a
  // palette can hold.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) img.setPixel(x, y, qRgb(x, y, (x + y) / 2));
  const QString f = PathOf("many.gif");
  SavePictureFile(img, f);
  QImage back;
  LoadPictureFile(back, f);
  ASSERT_EQ(back.size(), img.size());
  // Averaged over small blocks the dithered picture is close to the original.
  for (int by = 0; by < 256; by += 32)
    for (int bx = 0; bx < 256; bx += 32) {
      double a = 0, b = 0;
      for (int y = by; y < by + 8; ++y)
        for (int x = bx; x < bx + 8; ++x) { a += qRed(img.pixel(x, y)); b += qRed(back.pixel(x, y)); }
      // Dithering may put single pixels well off their true value but spreads the error over the
      // neighbours, so the mean of 64 pixels stays close. Red stands in for the other channels.
      EXPECT_NEAR(a / 64, b / 64, 6) << bx << "," << by;
    }
}

TEST_F(PictureFiles, ExifOrientation) {
  const QByteArray jpeg = EncodeWith(Sample(40, 20).convertToFormat(QImage::Format_RGB32), "jpeg", 90);
  for (int o = 1; o <= 8; ++o) {
    // The EXIF segment goes right after the two-byte start marker, ahead of the segments the
    // encoder wrote.
    const QString f = WriteFile(QStringLiteral("o%1.jpg").arg(o), jpeg.left(2) + ExifOrientation(o) + jpeg.mid(2));
    EXPECT_EQ(GetExifOrientation(f), o);
    QImage img;
    LoadPictureFile(img, f);  // loading does not turn the picture
    // Orientations 5 to 8 swap the sides, so a loader that applied them would give 20 x 40.
    EXPECT_EQ(img.size(), QSize(40, 20)) << o;
  }
  // No EXIF data and no file both count as 1, the normal orientation, so callers need no special
  // case.
  EXPECT_EQ(GetExifOrientation(WriteFile("plain.jpg", jpeg)), 1);
  EXPECT_EQ(GetExifOrientation(PathOf("missing.jpg")), 1);
}

TEST_F(PictureFiles, WebPTwins) {
  const QString png = PathOf("Logo.PNG");
  SavePictureFile(Sample(), png);
  const QString twin = MakeWebPCopy(png);
  // The extension is replaced, not appended, and is lower case even when the source's is upper
  // case.
  EXPECT_EQ(twin, PathOf("Logo.webp"));
  QImage img;
  LoadPictureFile(img, twin);
  EXPECT_EQ(img.size(), QSize(64, 48));
  EXPECT_EQ(MakeWebPCopy(twin), twin);
  const QString bmp = PathOf("b.bmp");
  SavePictureFile(Sample(), bmp);
  // BMP files get no twin: the source name comes back, so callers can use the result as a picture
  // path either way.
  EXPECT_EQ(MakeWebPCopy(bmp), bmp);
  EXPECT_FALSE(QFile::exists(PathOf("b.webp")));
  // An animated GIF gives the twin of its first frame.
  const QByteArray one = Bitmap32ToGif(Sample(), false, QColor());
  // Two frames built as in AnimationTests: 13 + 768 bytes of header and colour table, then the
  // image block twice before one trailer.
  const QString anim = WriteFile("anim.gif", one.left(one.size() - 1) + one.mid(13 + 768, one.size() - 13 - 768 - 1) + ";");
  LoadPictureFile(img, MakeWebPCopy(anim));
  EXPECT_EQ(img.size(), QSize(64, 48));
  // A source that cannot be decoded writes no twin and says so.
  const QString bad = WriteFile("bad.jpg", "not a picture");
  EXPECT_THROW(MakeWebPCopy(bad), EZvPictureError);
  EXPECT_FALSE(QFile::exists(PathOf("bad.webp")));
}

TEST_F(PictureFiles, RecompressJpeg) {
  const QString src = PathOf("a.jpg");
  SavePictureFile(Sample(200, 100), src);
  const QString dst = PathOf("b.jpg");
  EXPECT_TRUE(RecompressJpegFile(src, dst, 60));
  const QByteArray out = ReadFile("b.jpg");
  EXPECT_TRUE(out.contains(QByteArray("\xFF\xC2", 2)));  // progressive frame
  EXPECT_EQ(GetPictureSize(dst), MakePictureSize(200, 100));
  // Onto itself
  EXPECT_TRUE(RecompressJpegFile(src, src, 0));
  // SavePictureFile wrote this file as baseline, so a progressive marker proves it was really
  // replaced. Source and destination being the same path means the source must be read before it
  // is overwritten.
  EXPECT_TRUE(ReadFile("a.jpg").contains(QByteArray("\xFF\xC2", 2)));
  // A damaged source leaves the destination as it was, also when they are the same file.
  const QByteArray before = ReadFile("b.jpg");
  // Forty bytes keep the start of the headers but no usable picture. Failures are reported by a
  // false return, not an exception.
  const QString damaged = WriteFile("d.jpg", ReadFile("a.jpg").left(40));
  EXPECT_FALSE(RecompressJpegFile(damaged, dst, 80));
  EXPECT_EQ(ReadFile("b.jpg"), before);
  EXPECT_FALSE(RecompressJpegFile(damaged, damaged, 80));
  EXPECT_EQ(ReadFile("d.jpg").size(), 40);
  // A destination that cannot be written is reported.
  EXPECT_FALSE(RecompressJpegFile(src, PathOf("no/folder/x.jpg"), 80));
}

TEST_F(PictureFiles, RecompressedJpegCarriesItsComment) {
  const QString src = PathOf("a.jpg");
  SavePictureFile(Sample(200, 100), src);
  EXPECT_TRUE(ReadJpegComment(src).isEmpty());
  const QString dst = PathOf("c.jpg");
  ASSERT_TRUE(RecompressJpegFile(src, dst, 70, "made from a.jpg"));
  EXPECT_EQ(ReadJpegComment(dst), "made from a.jpg");
  // Still a JPEG that reads, with its JFIF header first.
  EXPECT_EQ(GetPictureSize(dst), MakePictureSize(200, 100));
  QImage back;
  EXPECT_TRUE(back.load(dst, "jpeg"));
  // The start marker, the APP0 marker and its length take 2 bytes each, so the identifier begins
  // at offset 6. The comment must therefore be written after the JFIF segment.
  EXPECT_EQ(ReadFile("c.jpg").mid(6, 4), "JFIF");
  // Not a JPEG, a cut one, a missing one: no comment.
  for (const QString& other : {WriteFile("n.jpg", "not a picture"), WriteFile("cut.jpg", ReadFile("c.jpg").left(12)),
                               PathOf("missing.jpg")})
    EXPECT_TRUE(ReadJpegComment(other).isEmpty()) << other.toStdString();
  // A segment length is 16 bits and includes its own 2 bytes, so a comment can hold 65533 bytes at
  // most. A longer one is refused, not cut, and the earlier destination stays in place.
  EXPECT_FALSE(RecompressJpegFile(src, dst, 70, QByteArray(70000, 'x')));
  EXPECT_EQ(ReadJpegComment(dst), "made from a.jpg");
}

TEST_F(PictureFiles, RecompressFolderTree) {
  const QByteArray jpeg = EncodeWith(Sample().convertToFormat(QImage::Format_RGB32), "jpeg", 95);
  WriteFile("a.jpg", jpeg);
  WriteFile("sub/b.jpeg", jpeg);
  WriteFile("sub/deeper/c.jpg", jpeg);
  WriteFile("sub/C.JPG", jpeg);          // upper case is not taken
  WriteFile("sub/.hidden.jpg", jpeg);
  WriteFile("sub/broken.jpg", "xx");     // counted, left as it is
  WriteFile("noext", jpeg);
  WriteFile("d.png", jpeg);
  // The five are a.jpg, b.jpeg, c.jpg, .hidden.jpg and broken.jpg. The count is of files matched
  // by extension, not of successes, and d.png is left out although it holds JPEG data.
  EXPECT_EQ(RecompressJpegFolder(Path(), 70), 5);
  EXPECT_TRUE(ReadFile("sub/deeper/c.jpg").contains(QByteArray("\xFF\xC2", 2)));
  EXPECT_FALSE(ReadFile("sub/C.JPG").contains(QByteArray("\xFF\xC2", 2)));
  EXPECT_EQ(ReadFile("sub/broken.jpg"), QByteArray("xx"));

  QStringList files;
  // The list is split at semicolons and matched with case: ".JPG" finds C.JPG but none of the
  // lower-case .jpg files.
  FindFilesByExtension(Path(), ".png;.JPG", files);
  // Sorted so that the check does not depend on the order in which the folders are walked.
  files.sort();
  EXPECT_EQ(files, QStringList({PathOf("d.png"), PathOf("sub/C.JPG")}));
}

TEST_F(PictureFiles, ResizePictureFile) {
  // With a width limit of -1 only the height counts, and the picture may grow: 100 x 50 at height
  // 200 becomes 400 x 200. With both limits set it is fitted into the box but not enlarged, so 800
  // x 600 stays. The ratio is kept and sides are rounded: 640 * 100 / 480 = 133.3 gives 133.
  struct Case { QSize src; const char* from; const char* to; int maxW, maxH; QSize want; } cases[] = {
      {QSize(100, 50), "a.png", "a2.png", -1, 200, QSize(400, 200)},
      {QSize(2000, 1000), "b.jpg", "b2.jpg", 1600, 1600, QSize(1600, 800)},
      {QSize(4000, 3000), "c.jpg", "c2.jpg", 160, 160, QSize(160, 120)},  // decoded at 1/8
      {QSize(1000, 3000), "d.jpg", "d2.JPG", 480, 480, QSize(160, 480)},
      {QSize(800, 600), "e.jpg", "e2.jpg", 1600, 1600, QSize(800, 600)},
      {QSize(300, 200), "f.gif", "f2.gif", 150, 150, QSize(150, 100)},
      {QSize(640, 480), "g.jpg", "g2.webp", -1, 100, QSize(133, 100)},
  };
  for (const auto& c : cases) {
    QImage img(c.src, QImage::Format_ARGB32);
    // Resampling cannot change a flat colour, so any difference found at the centre comes from the
    // file format.
    img.fill(qRgb(30, 140, 200));
    SavePictureFile(img, PathOf(c.from));
    const qint64 before = ResizePictureFile(PathOf(c.from), PathOf(c.to), c.maxW, c.maxH, "TLinearResampler");
    // The return value is the size of the source before resizing, not that of the file written.
    EXPECT_EQ(before, MakePictureSize(c.src.width(), c.src.height())) << c.from;
    QImage out;
    LoadPictureFile(out, PathOf(c.to));
    EXPECT_EQ(out.size(), c.want) << c.from;
    EXPECT_NEAR(qBlue(out.pixel(out.width() / 2, out.height() / 2)), 200, 4) << c.from;
  }
  // The transparency of a GIF survives.
  QImage t(40, 40, QImage::Format_ARGB32);
  t.fill(qRgb(255, 0, 0));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 20; ++x) t.setPixel(x, y, 0);
  SavePictureFile(t, PathOf("t.gif"), true, QColor(0, 255, 0));
  // Nearest-neighbour sampling does not blend across the edge, so alpha stays 0 or 255. The
  // columns checked below, 2 and 17, lie well inside each half.
  ResizePictureFile(PathOf("t.gif"), PathOf("t2.gif"), 20, 20, "TNearestResampler");
  QImage out;
  QColor colour;
  EXPECT_TRUE(LoadPictureFileEx(out, PathOf("t2.gif"), colour));
  EXPECT_EQ(colour, QColor(0, 255, 0));
  EXPECT_EQ(qAlpha(out.pixel(2, 10)), 0);
  EXPECT_EQ(qAlpha(out.pixel(17, 10)), 255);
}

TEST_F(PictureFiles, VectorPicturesRenderAtTheAskedSize) {
  const QString svg = WriteFile("v.svg",
      "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'><rect width='100' height='50' fill='#ff0000'/></svg>");
  QImage img;
  QColor colour;
  // The last argument is the wanted width; the height follows from the drawing's 100 x 50 shape,
  // giving 400 x 200. Without it the drawing's own size is used.
  LoadPictureFileEx(img, svg, colour, 400);
  EXPECT_EQ(img.size(), QSize(400, 200));
  EXPECT_EQ(img.pixel(200, 100), qRgb(255, 0, 0));
  LoadPictureFile(img, svg);
  EXPECT_EQ(img.size(), QSize(100, 50));
  EXPECT_EQ(GetPictureSize(svg), MakePictureSize(-1, -1));
}

TEST_F(PictureFiles, ScaledJpegDecodingMatchesTheFullDecode) {
  // ResizePictureFile decodes large JPEG pictures at a reduced scale; the result must look like
  // the picture shrunk from its full decode.
  QImage src(1600, 1200, QImage::Format_RGB32);
  QPainter p(&src);
  QLinearGradient g(0, 0, 1600, 1200);
  g.setColorAt(0, QColor(20, 200, 60));
  g.setColorAt(1, QColor(220, 30, 140));
  p.fillRect(src.rect(), g);
  p.setPen(QPen(Qt::black, 9));
  // Thin dark lines over a smooth gradient give sharp edges, where a shifted or badly filtered
  // reduced decode would show most.
  for (int i = 0; i < 1600; i += 100) p.drawLine(i, 0, 1600 - i, 1200);
  // Painting must be finished before the picture is read for saving.
  p.end();
  const QString file = PathOf("big.jpg");
  SavePictureFile(src, file);
  // The reductions are by about 2.1, 3.3 and 10, leaving room for different decoding scales.
  for (int size : {768, 480, 160}) {
    const QString out = PathOf(QStringLiteral("small%1.jpg").arg(size));
    ResizePictureFile(file, out, size, size, "TLinearResampler");
    QImage fast;
    LoadPictureFile(fast, out);
    QImage full;
    LoadPictureFile(full, file);
    // The reference starts from the decoded file and not from src, so the loss of the first JPEG
    // save is the same on both sides.
    ResizeBitmap32(full, size, size, "TLinearResampler");
    ASSERT_EQ(fast.size(), full.size()) << size;
    double diff = 0;
    for (int y = 0; y < full.height(); ++y)
      for (int x = 0; x < full.width(); ++x)
        diff += std::abs(qGreen(fast.pixel(x, y)) - qGreen(full.pixel(x, y)));
    // The mean difference in green may reach just under 4 levels, since the small picture was
    // compressed a second time and the reference was not.
    EXPECT_LT(diff / (full.width() * full.height()), 4.0) << size;
  }
}

} // namespace test_uzvPictureFiles
