// Photographs for the picture benchmarks, and the sharpness figure printed beside their times:
// the PSNR of a shrunk picture against ImageMagick's Lanczos shrinking of the same photograph,
// beside the PSNR of ImageMagick's own JPEG file of that shrinking (same sizes, quality 90,
// 4:2:0 chroma subsampling), and the two files' sizes.
//
// The photographs are the photographic wallpapers of Debian's plasma-workspace-wallpapers
// (2560 x 1600 JPEG files: a pier, boats, cups, leaves, a forest, moss, a building, a lake),
// copied into the benchmark's folder (scripts/setup.sh installs the package).
#pragma once

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

// The sizes whose sharpness is measured: the long sides of the xlarge, large, medium and small
// size variants.
inline const std::vector<int>& BenchPhotoSizes() {
  static const std::vector<int> sizes{1600, 1024, 768, 480};
  return sizes;
}

// Copies up to count photographs into folder (as "<name>.jpg") and gives their paths; none,
// with a message, when the package is not installed.
inline QStringList BenchPhotos(const QString& folder, int count) {
  static const char* const kNames[] = {"ColdRipple", "EveningGlow",  "ColorfulCups", "FallenLeaf",
                                       "Path",       "OneStandsOut", "Grey",         "BytheWater"};
  QDir().mkpath(folder);
  QStringList files;
  for (const char* name : kNames) {
    if (files.size() >= count) break;
    const QString from =
        QStringLiteral("/usr/share/wallpapers/%1/contents/images/2560x1600.jpg").arg(QLatin1String(name));
    const QString to = QStringLiteral("%1/%2.jpg").arg(folder, QString::fromLatin1(name).toLower());
    QFile::remove(to);
    if (QFile::copy(QFileInfo(from).canonicalFilePath(), to)) files << to;
  }
  if (files.isEmpty()) std::printf("no photographs: install plasma-workspace-wallpapers (`make bench` does)\n");
  return files;
}

// ImageMagick's own convert program; empty when it is missing.
inline QString ImageMagickConvert() {
  for (const char* name : {"convert-im6.q16", "convert-im7.q16", "convert"}) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!path.isEmpty()) return path;
  }
  return {};
}

// The PSNR in dB of b against a over the red, green and blue channels; -1 when their sizes
// differ, 99 when they are equal.
inline double PicturePsnr(const QImage& a0, const QImage& b0) {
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
  if (sum == 0) return 99;
  return 10 * std::log10(255.0 * 255.0 * 3.0 * a.width() * a.height() / sum);
}

// ImageMagick's side of one photograph at one size.
struct TLanczosReference {
  QString reference; // the Lanczos shrinking, lossless (PNG)
  QString jpeg;      // ImageMagick's JPEG file of it: quality 90, 4:2:0, no metadata
};

// Makes the references of a photograph at every size of BenchPhotoSizes() in folder, in one
// convert call; empty on failure.
inline std::map<int, TLanczosReference> MakeLanczosReferences(const QString& convert, const QString& photo,
                                                              const QString& folder) {
  std::map<int, TLanczosReference> refs;
  QDir().mkpath(folder);
  const QString base = QFileInfo(photo).completeBaseName();
  QStringList args{photo, QStringLiteral("-filter"), QStringLiteral("Lanczos")};
  for (int size : BenchPhotoSizes()) {
    TLanczosReference r{QStringLiteral("%1/%2_%3.png").arg(folder, base).arg(size),
                        QStringLiteral("%1/%2_%3.jpg").arg(folder, base).arg(size)};
    args << QStringLiteral("(") << QStringLiteral("+clone") << QStringLiteral("-resize")
         << QStringLiteral("%1x%1").arg(size) << QStringLiteral("-write") << r.reference << QStringLiteral("-strip")
         << QStringLiteral("-quality") << QStringLiteral("90") << QStringLiteral("-sampling-factor")
         << QStringLiteral("4:2:0") << QStringLiteral("-write") << r.jpeg << QStringLiteral("+delete")
         << QStringLiteral(")");
    refs[size] = r;
  }
  args << QStringLiteral("null:");
  QProcess proc;
  proc.start(convert, args);
  if (!proc.waitForFinished(-1) || proc.exitCode() != 0) {
    std::fprintf(stderr, "convert failed: %s\n", proc.readAllStandardError().constData());
    return {};
  }
  for (const auto& [size, r] : refs)
    if (!QFileInfo::exists(r.reference) || !QFileInfo::exists(r.jpeg)) return {};
  return refs;
}

// The figures of one size over all photographs: sums, then means.
struct TSharpnessRow {
  int count = 0;
  double ours = 0, theirs = 0; // PSNR against the reference, dB
  double oursBytes = 0, theirsBytes = 0;
  double worstGap = 0;   // the largest shortfall of one photograph, dB
  double worstBytes = 0; // the largest size ratio of one photograph
};

// Adds one photograph's shrunk file at one size (ours) to its row.
inline bool AddSharpness(TSharpnessRow& row, const TLanczosReference& ref, const QString& ours) {
  QImageReader refReader(ref.reference), theirReader(ref.jpeg), ourReader(ours);
  ourReader.setAutoTransform(false);
  const QImage reference = refReader.read(), theirs = theirReader.read(), mine = ourReader.read();
  const double psnrOurs = PicturePsnr(reference, mine), psnrTheirs = PicturePsnr(reference, theirs);
  if (psnrOurs < 0 || psnrTheirs < 0) {
    std::printf("%s: %dx%d, ImageMagick's %dx%d\n", qPrintable(ours), mine.width(), mine.height(), reference.width(),
                reference.height());
    return false;
  }
  const double bytesOurs = double(QFileInfo(ours).size()), bytesTheirs = double(QFileInfo(ref.jpeg).size());
  ++row.count;
  row.ours += psnrOurs;
  row.theirs += psnrTheirs;
  row.oursBytes += bytesOurs;
  row.theirsBytes += bytesTheirs;
  row.worstGap = std::max(row.worstGap, psnrTheirs - psnrOurs);
  row.worstBytes = std::max(row.worstBytes, bytesOurs / bytesTheirs);
  return true;
}

// Prints the table of the sizes and the two aims' verdicts: within 0.5 dB of ImageMagick's
// PSNR on average at every size, and files at most 5 % larger than ImageMagick's. True when
// both are met.
inline bool PrintSharpness(const std::map<int, TSharpnessRow>& rows) {
  std::printf("PSNR against ImageMagick's Lanczos shrinking (mean of the photographs), JPEG quality 90, 4:2:0:\n");
  std::printf("  size   zarvo dB   ImageMagick dB   gap dB (worst)   zarvo KB   ImageMagick KB   size ratio (worst)\n");
  bool sharp = true, small = true;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const auto& [size, r] = *it;
    if (r.count == 0) continue;
    const double ours = r.ours / r.count, theirs = r.theirs / r.count, ratio = r.oursBytes / r.theirsBytes;
    std::printf("  %4d   %8.2f   %14.2f   %6.2f (%5.2f)   %8.1f   %14.1f   %10.3f (%5.3f)\n", size, ours, theirs,
                theirs - ours, r.worstGap, r.oursBytes / r.count / 1024, r.theirsBytes / r.count / 1024, ratio,
                r.worstBytes);
    sharp = sharp && theirs - ours <= 0.5;
    small = small && ratio <= 1.05;
  }
  std::printf("aim: within 0.5 dB of ImageMagick at every size: %s\n", sharp ? "met" : "NOT met");
  std::printf("aim: files at most 5 %% larger than ImageMagick's: %s\n", small ? "met" : "NOT met");
  return sharp && small;
}
