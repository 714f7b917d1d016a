// Sharpness of shrunk photographs: the media library's size variants and picture files shrunk
// with the Lanczos kernel, each against ImageMagick's Lanczos shrinking of the same photograph.
// Their PSNR must be within 0.5 dB of that of ImageMagick's own JPEG file of the shrinking
// (quality 90, 4:2:0 chroma subsampling, no metadata), and their files at most 5 % larger.
// The photograph (fixtures/media/dog-on-grass.jpg) is a crop of an example picture of the
// jquery-colorbox package (MIT licence): fine grass, a dark coat, sharp edges.
#include "uzvBitmapGeometry.h"
#include "zvMediaTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <gtest/gtest.h>

#include <cmath>

namespace test_uzvMediaSharpness {

using namespace zvtest;

namespace {

// The PSNR in dB of b against a over red, green and blue; -1 when their sizes differ.
double SharpnessPsnr(const QImage& a0, const QImage& b0) {
  if (a0.size() != b0.size() || a0.isNull()) return -1;
  const QImage a = a0.convertToFormat(QImage::Format_RGB32), b = b0.convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    const QRgb* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const QRgb* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const double r = qRed(p[x]) - qRed(q[x]), g = qGreen(p[x]) - qGreen(q[x]), bl = qBlue(p[x]) - qBlue(q[x]);
      sum += r * r + g * g + bl * bl;
    }
  }
  return sum == 0 ? 99 : 10 * std::log10(255.0 * 255.0 * 3.0 * a.width() * a.height() / sum);
}

QImage ReadAsStored(const QString& file) {
  QImageReader reader(file);
  reader.setAutoTransform(false);
  return reader.read();
}

} // namespace

class MediaSharpness : public MediaSiteTest {
 protected:
  // Compares a shrunk file with ImageMagick's shrinking of the photograph into box x box.
  void ExpectAsSharpAsImageMagick(const QString& photo, int box, const QString& ours) {
    const QString reference = PathOf(QStringLiteral("magick%1.png").arg(box));
    const QString theirs = PathOf(QStringLiteral("magick%1.jpg").arg(box));
    QString output;
    ASSERT_EQ(RunTool(QStringLiteral("convert"),
                      {photo, QStringLiteral("-filter"), QStringLiteral("Lanczos"), QStringLiteral("-resize"),
                       QStringLiteral("%1x%1").arg(box), QStringLiteral("-write"), reference, QStringLiteral("-strip"),
                       QStringLiteral("-quality"), QStringLiteral("90"), QStringLiteral("-sampling-factor"),
                       QStringLiteral("4:2:0"), theirs},
                      &output),
              0)
        << output.toStdString();
    const QImage ref = ReadAsStored(reference), mine = ReadAsStored(ours);
    ASSERT_EQ(mine.size(), ref.size()) << ours.toStdString();
    const double psnrOurs = SharpnessPsnr(ref, mine), psnrTheirs = SharpnessPsnr(ref, ReadAsStored(theirs));
    EXPECT_GE(psnrOurs, psnrTheirs - 0.5) << ours.toStdString() << " at " << box;
    EXPECT_LE(double(QFileInfo(ours).size()), 1.05 * double(QFileInfo(theirs).size()))
        << ours.toStdString() << " at " << box;
  }

  QString Photo() {
    const QString photo = PathOf(QStringLiteral("dog-on-grass.jpg"));
    EXPECT_TRUE(QFile::copy(Fixture(QStringLiteral("media/dog-on-grass.jpg")), photo));
    return photo;
  }
};

TEST_F(MediaSharpness, SizeVariantsAreAsSharpAsImageMagicksLanczos) {
  zvtest::NeedPeer("convert");
  const QString photo = Photo();
  ASSERT_FALSE(FLib->AddMedia(photo, {}, {}, {}, {}, 0).isEmpty());
  // The 1200 x 800 photograph is stored unscaled as xlarge; each smaller size comes from the one
  // before.
  const struct {
    const char* folder;
    int box;
  } sizes[] = {{"large", 1024}, {"medium", 768}, {"small", 480}, {"thumb", 160}};
  for (const auto& s : sizes)
    ExpectAsSharpAsImageMagick(photo, s.box,
                               FLib->SizeDir(QString::fromLatin1(s.folder)) + QStringLiteral("dog-on-grass.jpg"));
}

TEST_F(MediaSharpness, ShrunkPictureFilesAreAsSharpAsImageMagicksLanczos) {
  zvtest::NeedPeer("convert");
  const QString photo = Photo();
  // Decoded in full (600), at half the scale (300 and 160): libjpeg's reduced decoding must
  // leave enough of the picture for the kernel.
  for (int box : {600, 300, 160}) {
    const QString out = PathOf(QStringLiteral("shrunk%1.jpg").arg(box));
    EXPECT_EQ(ResizePictureFile(photo, out, box, box, QStringLiteral("TLanczosKernel")), MakePictureSize(1200, 800));
    ExpectAsSharpAsImageMagick(photo, box, out);
  }
}

} // namespace test_uzvMediaSharpness
