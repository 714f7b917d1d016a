// Timed run: the picture transform of a camera-sized picture (4000 x 3000) with every step on,
// as the picture editor runs it on each slider step, and each step alone.
//
// Each step makes pictures of 50 MB and more. The C library hands blocks that large out as
// fresh pages from the system and returns them when they are freed, so every step pays the
// page faults of its new pictures again; on virtual machines that costs up to a second per
// picture. Run with "--fresh-pages" to measure that; by default the heap keeps freed blocks,
// as a program that transforms pictures over and over should.
#include "sDVMemory.h"
#include "uzvPictureTransform.h"
#include "zvBenchRun.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

#include <time.h>

namespace {

QImage MakePicture() {
  QImage img(4000, 3000, QImage::Format_ARGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, 4000, 3000);
  g.setColorAt(0, QColor(40, 120, 200));
  g.setColorAt(1, QColor(220, 160, 60));
  p.fillRect(img.rect(), g);
  std::mt19937 rng{5};
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 300; ++i) {
    p.setBrush(QColor::fromHsv(int(rng() % 360), int(rng() % 256), int(rng() % 256)));
    p.drawEllipse(int(rng() % 4000), int(rng() % 3000), int(rng() % 400 + 10), int(rng() % 400 + 10));
  }
  return img;
}

double CpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct TTiming {
  double wall = 1e9, cpu = 1e9;  // milliseconds; cpu adds up the time of every thread
};

// The best of a few runs. On a machine shared with other work the wall time grows with the
// load; the processor time does not, and bounds the wall time on an idle machine.
TTiming Time(const QImage& source, const std::function<void(TDVImageTransform&)>& setup) {
  TDVImageTransform t(QStringLiteral(ZV_FRAMES_DIR));
  setup(t);
  TTiming best;
  for (int run = 0; run < 3; ++run) {
    QImage img = source;
    img.detach();
    QElapsedTimer timer;
    const double cpu = CpuMs();
    timer.start();
    t.TransformBitmap(img, true, true);
    best.wall = std::min(best.wall, timer.nsecsElapsed() / 1e6);
    best.cpu = std::min(best.cpu, CpuMs() - cpu);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  zvbench::TBenchRun run("bench_transform");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const bool fresh = QCoreApplication::arguments().contains(QStringLiteral("--fresh-pages"));
  if (!fresh) KeepFreedMemory();
  const QImage source = MakePicture();
  auto all = [](TDVImageTransform& t) {
    t.FAdjustGamma = 20;
    t.FAdjustContrast = 30;
    t.FAdjustSaturation = -20;
    t.FAdjustFilter = 2;
    t.FAdjustSharpness = 3;
    t.FFrameDir = t.FrameRootDir() + QStringLiteral("Classic");
    t.FFrameMirrorEffect = true;
    t.FFrameMirrorDist = 10;
    t.FTextString = QStringLiteral("Summer ((c)) 2026\r\nThe harbour at dawn");
    t.FTextStyle.FFontSize = 48;
    t.FTextStyle.FShadow = true;
    t.FTextAngle = 3;
    t.FFrameRotateAngle = 8;
    t.FFrameDistortFilter = 1;
  };
  struct Step {
    const char* name;
    std::function<void(TDVImageTransform&)> setup;
  } steps[] = {
      {"tone", [](TDVImageTransform& t) { t.FAdjustGamma = 20; t.FAdjustContrast = 30; }},
      {"saturation", [](TDVImageTransform& t) { t.FAdjustSaturation = -20; }},
      {"grey", [](TDVImageTransform& t) { t.FAdjustFilter = 1; }},
      {"sepia", [](TDVImageTransform& t) { t.FAdjustFilter = 2; }},
      {"negative", [](TDVImageTransform& t) { t.FAdjustFilter = 3; }},
      {"mosaic", [](TDVImageTransform& t) { t.FAdjustFilter = 4; }},
      {"sharpen", [](TDVImageTransform& t) { t.FAdjustSharpness = 3; }},
      {"soften", [](TDVImageTransform& t) { t.FAdjustSharpness = -3; }},
      {"frame and mask", [](TDVImageTransform& t) { t.FFrameDir = t.FrameRootDir() + QStringLiteral("Classic"); }},
      {"reflection", [](TDVImageTransform& t) { t.FFrameMirrorEffect = true; }},
      {"caption", [](TDVImageTransform& t) { t.FTextString = QStringLiteral("Summer 2026"); t.FTextStyle.FFontSize = 48; t.FTextStyle.FShadow = true; t.FTextAngle = 3; }},
      {"turn", [](TDVImageTransform& t) { t.FFrameRotateAngle = 8; }},
      {"perspective", [](TDVImageTransform& t) { t.FFrameDistortFilter = 1; }},
      {"twirl", [](TDVImageTransform& t) { t.FFrameDistortFilter = 5; }},
  };
  std::printf("picture transform of 4000 x 3000, best of 3 runs (%s): wall time, processor time\n",
              fresh ? "fresh pages for every picture" : "freed pictures kept in the heap");
  // Other arguments name the single steps to time; without any, every one is timed.
  QStringList only = QCoreApplication::arguments().mid(1);
  only.removeAll(QStringLiteral("--fresh-pages"));
  for (const Step& s : steps) {
    if (!only.isEmpty() && !only.contains(QString::fromUtf8(s.name))) continue;
    const TTiming t = Time(source, s.setup);
    std::printf("  %-16s %7.1f ms %7.1f ms\n", s.name, t.wall, t.cpu);
  }
  if (!only.isEmpty() && !only.contains(QStringLiteral("every step"))) return 0;
  const TTiming total = Time(source, all);
  const bool fast = std::min(total.wall, total.cpu) < 1000;
  std::printf("  %-16s %7.1f ms %7.1f ms (%s)\n", "every step", total.wall, total.cpu,
              fast ? "under a second" : "TOO SLOW");
  return fast ? 0 : 1;
}
