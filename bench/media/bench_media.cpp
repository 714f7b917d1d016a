// Timed run: photographs shrunk along the media library's size chain (1600, 1024, 768, 480,
// 160), each size from the one before with the library's resampler and saved as JPEG, one step
// after the other on the calling thread, in turns with vipsthumbnail making the same sizes
// (quality 90, 4:2:0, no metadata). Prints the time of each step, then the sizes' PSNR against
// ImageMagick's Lanczos shrinking beside ImageMagick's own JPEG files.
//
//   bench_media [photographs] [rounds]     (default 8 photographs of 2560 x 1600, 5 rounds)
#include "uzvBitmapGeometry.h"
#include "uzvMediaLib.h"
#include "uzvPictureFiles.h"
#include "zvBenchPhotos.h"
#include "zvBenchTiming.h"
#include "zvBenchRun.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <cstdio>
#include <map>

namespace {

// Must stay in falling order: RunOurs shrinks one bitmap in place from entry to entry, so a larger
// box after a smaller one would have to enlarge a picture that has already lost its detail.
const int kSizes[] = {1600, 1024, 768, 480, 160};

struct TSteps {
  // Seconds summed over all photographs and all rounds; nothing resets them in between, so main
  // divides by the number of rounds.
  double decode = 0, resize = 0, save = 0;
};

// Returns the wall time in seconds for all the photographs and adds the same work, split by kind,
// to steps. The folder is made before the clock starts. Each round writes the same file names, and
// main reads those files again for the sharpness figures.
double RunOurs(const QStringList& pictures, const QString& outDir, TSteps& steps) {
  QDir().mkpath(outDir);
  const QString resampler = QString::fromLatin1(kMediaVariantResampler);
  QElapsedTimer t, step;
  t.start();
  for (const QString& file : pictures) {
    step.start();
    // Width and height come packed in one 64-bit number. Reading them counts as decoding time.
    const qint64 size = GetPictureSize(file);
    const QSize full(PictureSizeWidth(size), PictureSizeHeight(size));
    // The reduction is chosen from the full size and the largest size wanted: 2560 x 1600 fitted
    // into 1600 x 1600 gives 1600 x 1000.
    QImage bitmap =
        LoadJpegReduced(file, full, JpegDecodeReduction(full, full.scaled(1600, 1600, Qt::KeepAspectRatio)));
    steps.decode += step.nsecsElapsed() / 1e9;
    for (int box : kSizes) {
      step.start();
      // Changes bitmap itself, so the next pass starts from this result and not from the
      // photograph.
      ResizeBitmap32(bitmap, box, box, resampler);
      steps.resize += step.nsecsElapsed() / 1e9;
      step.start();
      SavePictureFile(bitmap, QStringLiteral("%1/%2_%3.jpg").arg(outDir, QFileInfo(file).completeBaseName()).arg(box));
      steps.save += step.nsecsElapsed() / 1e9;
    }
  }
  return t.nsecsElapsed() / 1e9;
}

bool RunVips(const QString& vips, const QStringList& pictures, const QString& outDir) {
  QDir().mkpath(outDir);
  for (int size : kSizes) {
    QStringList args = pictures;
    // One process per size takes all the photographs, and each starts again from the originals.
    // Qt's arg() leaves %s alone; vipsthumbnail puts the input's base name there, so a.jpg at 480
    // becomes a_480.jpg.
    args << QStringLiteral("-s") << QString::number(size) << QStringLiteral("-o")
         << QStringLiteral("%1/%s_%2.jpg[Q=90,subsample-mode=on,strip]").arg(outDir).arg(size);
    QProcess proc;
    zvbench::TBenchRun::Adopt(proc);
    proc.start(vips, args);
    // -1 waits without limit; the default would give up after 30 seconds.
    proc.waitForFinished(-1);
    if (proc.exitCode() != 0) {
      std::fprintf(stderr, "vipsthumbnail failed: %s\n", proc.readAllStandardError().constData());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  zvbench::TBenchRun run("bench_media");
  // Has to come before the application object, which picks its platform when constructed. A
  // platform set by the user is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 8;
  const int rounds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;
  QTemporaryDir dir;
  const QStringList pictures = BenchPhotos(dir.filePath(QStringLiteral("src")), count);
  if (pictures.isEmpty()) return 1;
  const QString vips = QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail"));
  if (vips.isEmpty()) {
    std::printf("vipsthumbnail not found: no comparison (install libvips-tools)\n");
    return 1;
  }
  std::printf("%lld photographs of 2560 x 1600, %d rounds in turns, load %s\n", qlonglong(pictures.size()), rounds,
              qPrintable(LoadAverage()));
  std::vector<double> ours, theirs, ratios;
  TSteps steps;
  bool ok = true;
  for (int round = 0; round < rounds && ok; ++round) {
    // RunOurs times itself, while RunVips is timed from outside, so its figure includes starting
    // the processes.
    const auto [a, b] = RoundInTurns(
        round, [&] { return RunOurs(pictures, dir.filePath(QStringLiteral("ours")), steps); },
        [&] { return Seconds([&] { ok = RunVips(vips, pictures, dir.filePath(QStringLiteral("vips"))); }); });
    ours.push_back(a);
    theirs.push_back(b);
    // Each ratio pairs two runs of the same round. Its median can differ from the ratio of the
    // medians: times 1, 3, 2 against 2, 2, 4 give 0.50 here, but 2 / 2 = 1.00 from the medians.
    ratios.push_back(a / b);
  }
  if (!ok) return 1;
  const int n = int(ours.size());
  // Milliseconds per round for all the photographs together: 3 s of decoding summed over 5 rounds
  // prints as 600 ms.
  std::printf("zarvo steps (mean of the rounds): decode %.0f ms, resize %.0f ms, encode and write %.0f ms\n",
              steps.decode * 1000 / n, steps.resize * 1000 / n, steps.save * 1000 / n);
  std::printf("zarvo:         %7.3f s median (%.1f ms per photograph)\n", Median(ours),
              Median(ours) * 1000 / pictures.size());
  std::printf("vipsthumbnail: %7.3f s median (%.1f ms per photograph)\n", Median(theirs),
              Median(theirs) * 1000 / pictures.size());
  std::printf("ratio zarvo / vipsthumbnail: %.2f (median of the rounds; load %s)\n", Median(ratios),
              qPrintable(LoadAverage()));

  const QString convert = ImageMagickConvert();
  if (convert.isEmpty()) {
    std::printf("ImageMagick's convert not found: no sharpness figures (install imagemagick)\n");
    return 1;
  }
  // Keyed by size. A row comes into being at its first use, and each further photograph adds to
  // it.
  std::map<int, TSharpnessRow> rows;
  for (const QString& file : pictures) {
    const auto refs = MakeLanczosReferences(convert, file, dir.filePath(QStringLiteral("magick")));
    if (refs.empty()) return 1;
    for (const auto& [size, ref] : refs) {
      // Must match the name RunOurs gives its files.
      const QString mine = QStringLiteral("%1/%2_%3.jpg")
                               .arg(dir.filePath(QStringLiteral("ours")), QFileInfo(file).completeBaseName())
                               .arg(size);
      if (!AddSharpness(rows[size], ref, mine)) return 1;
    }
  }
  PrintSharpness(rows);
  return 0;
}
