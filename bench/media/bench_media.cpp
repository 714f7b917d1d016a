// Timed run: resizing camera-sized JPEG pictures into the media library's size chain
// (1600, 1024, 768, 480, 160), each size fitted from the previous one and saved as JPEG,
// compared in the same run with vipsthumbnail producing the same sizes.
#include "uzvBitmapGeometry.h"
#include "uzvPictureFiles.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QLinearGradient>

#include <cstdio>
#include <random>

namespace {

const int kSizes[] = {1600, 1024, 768, 480, 160};

// A picture with smooth areas, edges and fine noise, so that the codec has realistic work.
QImage MakePicture(int index) {
  QImage img(4000, 3000, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, 4000, 3000);
  g.setColorAt(0, QColor::fromHsv((index * 47) % 360, 160, 220));
  g.setColorAt(1, QColor::fromHsv((index * 47 + 120) % 360, 200, 90));
  p.fillRect(img.rect(), g);
  std::mt19937 rng{static_cast<unsigned>(index)};
  for (int i = 0; i < 400; ++i) {
    p.setBrush(QColor::fromHsv(int(rng() % 360), int(rng() % 256), int(rng() % 256)));
    p.setPen(Qt::NoPen);
    p.drawEllipse(int(rng() % 4000), int(rng() % 3000), int(rng() % 400 + 10), int(rng() % 400 + 10));
  }
  p.end();
  for (int y = 0; y < img.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const int n = int(rng() % 17) - 8;
      row[x] = qRgb(qBound(0, qRed(row[x]) + n, 255), qBound(0, qGreen(row[x]) + n, 255),
                    qBound(0, qBlue(row[x]) + n, 255));
    }
  }
  return img;
}

double RunOurs(const QStringList& pictures, const QString& outDir) {
  QElapsedTimer t, step;
  qint64 load = 0, resize = 0, save = 0;
  t.start();
  for (const QString& file : pictures) {
    QImage bitmap;
    step.start();
    LoadPictureFile(bitmap, file);
    load += step.nsecsElapsed();
    for (int size : kSizes) {
      step.start();
      ResizeBitmap32(bitmap, size, size, QStringLiteral("TLinearResampler"));
      resize += step.nsecsElapsed();
      step.start();
      SavePictureFile(bitmap, QStringLiteral("%1/%2_%3.jpg").arg(outDir, QFileInfo(file).baseName()).arg(size));
      save += step.nsecsElapsed();
    }
  }
  std::printf("zarvo steps: decode %.0f ms, resize %.0f ms, encode and write %.0f ms\n", load / 1e6,
              resize / 1e6, save / 1e6);
  return t.elapsed() / 1000.0;
}

double RunVips(const QString& vips, const QStringList& pictures, const QString& outDir) {
  QElapsedTimer t;
  t.start();
  for (int size : kSizes) {
    QStringList args = pictures;
    args << QStringLiteral("-s") << QString::number(size) << QStringLiteral("-o")
         << QStringLiteral("%1/%s_%2.jpg[Q=90]").arg(outDir).arg(size);
    QProcess proc;
    proc.start(vips, args);
    proc.waitForFinished(-1);
    if (proc.exitCode() != 0) {
      std::fprintf(stderr, "vipsthumbnail failed: %s\n", proc.readAllStandardError().constData());
      return -1;
    }
  }
  return t.elapsed() / 1000.0;
}

bool SameSizes(const QStringList& pictures, const QString& a, const QString& b) {
  for (const QString& file : pictures)
    for (int size : kSizes) {
      const QString name = QStringLiteral("%1_%2.jpg").arg(QFileInfo(file).baseName()).arg(size);
      if (GetPictureSize(a + "/" + name) != GetPictureSize(b + "/" + name)) {
        std::printf("size differs: %s\n", qPrintable(name));
        return false;
      }
    }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 8;
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("src");
  QDir(dir.path()).mkpath("ours");
  QDir(dir.path()).mkpath("vips");
  QStringList pictures;
  std::printf("generating %d pictures of 4000 x 3000...\n", count);
  for (int i = 0; i < count; ++i) {
    const QString file = QStringLiteral("%1/src/picture%2.jpg").arg(dir.path()).arg(i);
    SavePictureFile(MakePicture(i), file);
    pictures << file;
  }
  const double ours = RunOurs(pictures, dir.path() + "/ours");
  std::printf("zarvo:         %7.3f s  (%.1f ms per picture)\n", ours, ours * 1000 / count);
  const QString vips = QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail"));
  if (vips.isEmpty()) {
    std::printf("vipsthumbnail not found: no comparison (install libvips-tools)\n");
    return 0;
  }
  const double theirs = RunVips(vips, pictures, dir.path() + "/vips");
  if (theirs < 0) return 1;
  std::printf("vipsthumbnail: %7.3f s  (%.1f ms per picture)\n", theirs, theirs * 1000 / count);
  std::printf("ratio zarvo / vips: %.2f (below 1 is faster than vips)\n", ours / theirs);
  std::printf("same sizes: %s\n", SameSizes(pictures, dir.path() + "/ours", dir.path() + "/vips") ? "yes" : "NO");
  return 0;
}
