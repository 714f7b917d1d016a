// Timed run: the watermark stamped into 200 pictures, each with its three size variants
// (768, 1024 and 1600 pixels wide, JPEG), as the watermark dialog stamps them; then the
// same watermark put on fresh copies of the same files with ImageMagick's "composite", one
// call per file, for comparison. Prints both times.
#include "uzvWatermark.h"
#include "zvBenchRun.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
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

constexpr int kPictures = 200;
constexpr int kWidths[] = {768, 1024, 1600};

QImage MakePicture(int width, int seed) {
  const int height = width * 2 / 3;
  QImage img(width, height, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, width, height);
  g.setColorAt(0, QColor(40 + seed % 100, 120, 200));
  g.setColorAt(1, QColor(220, 160, 60 + seed % 100));
  p.fillRect(img.rect(), g);
  std::mt19937 rng{unsigned(seed)};
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 40; ++i) {
    p.setBrush(QColor::fromHsv(int(rng() % 360), int(rng() % 256), int(rng() % 256)));
    p.drawEllipse(int(rng() % width), int(rng() % height), int(rng() % 200 + 10), int(rng() % 200 + 10));
  }
  return img;
}

// The picture files, "<n>-<width>.jpg", written into folder.
QStringList WritePictures(const QString& folder, const QList<QImage>& sources) {
  QStringList files;
  QDir().mkpath(folder);
  for (int n = 0; n < kPictures; ++n)
    for (size_t v = 0; v < std::size(kWidths); ++v) {
      const QString file = folder + QStringLiteral("/%1-%2.jpg").arg(n).arg(kWidths[v]);
      sources[int(v) + 3 * (n % 4)].save(file, "JPEG", 90);
      files << file;
    }
  return files;
}

} // namespace

int main(int argc, char** argv) {
  zvbench::TBenchRun run("bench_watermark");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir dir;
  if (!dir.isValid()) return 1;
  // Four different pictures at each width, used in turn.
  QList<QImage> sources;
  for (int seed = 0; seed < 4; ++seed)
    for (int w : kWidths) sources << MakePicture(w, seed);

  TZvWatermarkStyle style;
  style.Text = QStringLiteral("\u00A9 www.example.org");
  style.Font = DefaultWatermarkFont();
  style.Size = 9;
  style.Position = int(TZvWatermarkPlace::BottomRight);
  style.Opacity = 60;
  const int margin = 6;

  // Zarvo: each picture's three variants stamped together, in place.
  const QStringList ours = WritePictures(dir.filePath(QStringLiteral("zarvo")), sources);
  QElapsedTimer timer;
  timer.start();
  int failed = 0;
  for (int n = 0; n < kPictures; ++n)
    if (!StampWatermarkFiles(ours.mid(n * 3, 3), style, margin).isEmpty()) ++failed;
  const double zarvoMs = timer.nsecsElapsed() / 1e6;

  // ImageMagick: the same layer, rendered once per width, composited over each file.
  const QString composite = QStandardPaths::findExecutable(QStringLiteral("composite"));
  const QStringList theirs = WritePictures(dir.filePath(QStringLiteral("magick")), sources);
  QStringList layers;
  for (int w : kWidths) {
    QImage layer = RenderWatermarkLayer(style.Text, style.Font, WatermarkCharHeight(QSize(w, w * 2 / 3), style.Size));
    // The opacity goes into the layer itself; composite then lays it over as it is.
    QImage faded(layer.size(), QImage::Format_ARGB32);
    faded.fill(Qt::transparent);
    QPainter p(&faded);
    p.setOpacity(style.Opacity / 255.0);
    p.drawImage(0, 0, layer);
    p.end();
    layers << dir.filePath(QStringLiteral("layer-%1.png").arg(w));
    faded.save(layers.last());
  }
  double magickMs = -1;
  int magickFailed = 0;
  if (!composite.isEmpty()) {
    timer.restart();
    for (int i = 0; i < theirs.size(); ++i) {
      const QStringList args{QStringLiteral("-gravity"), QStringLiteral("SouthEast"), QStringLiteral("-quality"),
                             QStringLiteral("90"), layers[i % 3], theirs[i], theirs[i]};
      if (QProcess::execute(composite, args) != 0) ++magickFailed;
    }
    magickMs = timer.nsecsElapsed() / 1e6;
  }

  std::printf("watermark: %d pictures x %zu variants\n", kPictures, std::size(kWidths));
  std::printf("  zarvo stamping:         %9.1f ms (%d failed)\n", zarvoMs, failed);
  if (magickMs < 0)
    std::printf("  imagemagick composite:  not installed\n");
  else
    std::printf("  imagemagick composite:  %9.1f ms (%d failed)\n", magickMs, magickFailed);
  return failed == 0 && magickFailed == 0 ? 0 : 2;
}
