// Timed run: importing camera-sized JPEG pictures into a site's media library with WebP on
// (five sizes, two square crops, a WebP twin of each), compared in the same run with
// vipsthumbnail making the same files (one call per output kind over all pictures).
//
//   bench_medialib [count]     (default 50 pictures of 4000 x 3000)
//
// Recorded on the shared build machine under heavy load (about 45 runnable jobs): 50
// pictures, 700 files each side; zarvo 210.6 s, vipsthumbnail 645.1 s, ratio 0.33.
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "zvBenchFolders.h"
#include "uzvMediaLib.h"
#include "uzvPictureFiles.h"
#include "uzvSite.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

#include <cstdio>
#include <random>

namespace {

// Smooth areas, edges and fine noise, so that the codecs have realistic work.
QImage MakePicture(int index) {
  QImage img(4000, 3000, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, 4000, 3000);
  g.setColorAt(0, QColor::fromHsv((index * 47) % 360, 160, 220));
  g.setColorAt(1, QColor::fromHsv((index * 47 + 120) % 360, 200, 90));
  p.fillRect(img.rect(), g);
  std::mt19937 rng{static_cast<unsigned>(index)};
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 400; ++i) {
    p.setBrush(QColor::fromHsv(int(rng() % 360), int(rng() % 256), int(rng() % 256)));
    p.drawEllipse(int(rng() % 4000), int(rng() % 3000), int(rng() % 400 + 10), int(rng() % 400 + 10));
  }
  p.end();
  for (int y = 0; y < img.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const int n = int(rng() % 17) - 8;
      row[x] = qRgb(qBound(0, qRed(row[x]) + n, 255), qBound(0, qGreen(row[x]) + n, 255), qBound(0, qBlue(row[x]) + n, 255));
    }
  }
  return img;
}

// The outputs of vipsthumbnail: size argument, crop strategy (empty: none), name suffix.
struct TVipsOut {
  const char* size;
  const char* crop;
  const char* suffix;
};
const TVipsOut kVips[] = {{"1600", "", "xl"},      {"1024", "", "l"},          {"768", "", "m"},
                          {"480", "", "s"},        {"160", "", "t"},           {"160x160", "centre", "sqt"},
                          {"75x75", "centre", "sqi"}};

double RunVips(const QString& vips, const QStringList& pictures, const QString& outDir) {
  QElapsedTimer t;
  t.start();
  for (const TVipsOut& o : kVips)
    for (const char* format : {"jpg[Q=90]", "webp[Q=80]"}) {
      QStringList args = pictures;
      args << QStringLiteral("-s") << QString::fromLatin1(o.size);
      if (*o.crop) args << QStringLiteral("-m") << QString::fromLatin1(o.crop);
      args << QStringLiteral("-o") << QStringLiteral("%1/%s_%2.%3").arg(outDir, QString::fromLatin1(o.suffix), QString::fromLatin1(format));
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

int CountFiles(const QString& dir) {
  int n = 0;
  for (const QFileInfo& fi : QDir(dir).entryInfoList(QDir::Files)) n += fi.isFile();
  return n;
}

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50;
  QTemporaryDir dir;
  UseBenchFolders(dir);
  QDir(dir.path()).mkpath(QStringLiteral("vips"));
  QDir(dir.path()).mkpath(QStringLiteral("site"));

  QStringList pictures;
  std::printf("generating %d pictures of 4000 x 3000...\n", count);
  for (int i = 0; i < count; ++i) {
    const QString file = QStringLiteral("%1/src/picture%2.jpg").arg(dir.path()).arg(i);
    SavePictureFile(MakePicture(i), file);
    pictures << file;
  }

  RegisterMediaLib();
  {
    QFile f(dir.filePath(QStringLiteral("site/site14.xml")));
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site><general><zvversion>" +
            ZvVersionString().toUtf8() + "</zvversion></general></site>\r\n");
  }
  TZvSite site(dir.filePath(QStringLiteral("site/site14.xml")), true);
  site.SettingsArea(QStringLiteral("site.general"))->WriteBool(QStringLiteral("usewebp"), true);
  auto* lib = dynamic_cast<TZvMediaLib*>(site.MediaLib());
  if (!lib) return 1;
  QElapsedTimer t;
  t.start();
  for (const QString& file : pictures)
    if (lib->AddMedia(file, {}, {}, {}, {}, 0).isEmpty()) {
      std::fprintf(stderr, "import failed: %s\n", qPrintable(file));
      return 1;
    }
  const double ours = t.elapsed() / 1000.0;
  int files = 0;
  for (const char* d : {"xlarge", "large", "medium", "small", "thumb", "sq_thumb", "sq_icon"})
    files += CountFiles(lib->SizeDir(QString::fromLatin1(d)));
  std::printf("zarvo import:  %7.3f s  (%.1f ms per picture, %d files)\n", ours, ours * 1000 / count, files);

  const QString vips = QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail"));
  if (vips.isEmpty()) {
    std::printf("vipsthumbnail not found: no comparison (install libvips-tools)\n");
    return 0;
  }
  const double theirs = RunVips(vips, pictures, dir.filePath(QStringLiteral("vips")));
  if (theirs < 0) return 1;
  std::printf("vipsthumbnail: %7.3f s  (%.1f ms per picture, %d files)\n", theirs, theirs * 1000 / count,
              CountFiles(dir.filePath(QStringLiteral("vips"))));
  std::printf("ratio zarvo / vips: %.2f (below 1 is faster than vips)\n", ours / theirs);
  return 0;
}
