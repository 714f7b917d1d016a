// Timed run: photographs imported into a site's media library with WebP on (the size variants,
// two square crops, a WebP twin of each), in turns with vipsthumbnail making the same files
// (one call per output kind over all photographs, the same qualities and 4:2:0 chroma
// subsampling, no metadata). Then the sharpness of the variants: their PSNR against
// ImageMagick's Lanczos shrinking of each photograph, beside ImageMagick's own JPEG files.
//
//   bench_medialib [photographs] [rounds]     (default 8 photographs of 2560 x 1600, 5 rounds)
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvMediaLib.h"
#include "uzvPictureFiles.h"
#include "uzvSite.h"
#include "zvBenchFolders.h"
#include "zvBenchPhotos.h"
#include "zvBenchTiming.h"
#include "zvBenchRun.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <map>
#include <memory>

namespace {

// The outputs of vipsthumbnail: size argument, crop strategy (empty: none), name suffix.
struct TVipsOut {
  // Handed to -s as it stands: one number is a square box to fit into, while 160x160 together with
  // a crop is filled completely.
  const char* size;
  const char* crop;
  const char* suffix;
};
// Seven outputs in two formats make 14 files per photograph, 112 for the default 8.
const TVipsOut kVips[] = {{"1600", "", "xl"},      {"1024", "", "l"},          {"768", "", "m"},
                          {"480", "", "s"},        {"160", "", "t"},           {"160x160", "centre", "sqt"},
                          {"75x75", "centre", "sqi"}};

// Starts 14 processes, one per output and format, so their start-up is part of the measured time.
// The first failure ends the run and leaves the remaining outputs unmade.
bool RunVips(const QString& vips, const QStringList& pictures, const QString& outDir) {
  QDir().mkpath(outDir);
  for (const TVipsOut& o : kVips)
    for (const char* format : {"jpg[Q=90,subsample-mode=on,strip]", "webp[Q=80,strip]"}) {
      QStringList args = pictures;
      args << QStringLiteral("-s") << QString::fromLatin1(o.size);
      // With a crop, a 2560 x 1600 photograph is shrunk until it covers the box, 256 x 160 for the
      // 160 square, and the middle is kept. Without one the whole picture fits inside the box.
      if (*o.crop) args << QStringLiteral("-m") << QString::fromLatin1(o.crop);
      // Qt fills the numbered places and leaves %s for vipsthumbnail, which puts the input's base
      // name there. The brackets after the extension are its save options and do not become part
      // of the file name.
      args << QStringLiteral("-o")
           << QStringLiteral("%1/%s_%2.%3").arg(outDir, QString::fromLatin1(o.suffix), QString::fromLatin1(format));
      QProcess proc;
      zvbench::TBenchRun::Adopt(proc);
      proc.start(vips, args);
      proc.waitForFinished(-1);
      if (proc.exitCode() != 0) {
        std::fprintf(stderr, "vipsthumbnail failed: %s\n", proc.readAllStandardError().constData());
        return false;
      }
    }
  return true;
}

// Counts the files directly in the folder, not those in subfolders. A folder that does not exist
// counts as 0.
int CountFiles(const QString& dir) {
  int n = 0;
  for (const QFileInfo& fi : QDir(dir).entryInfoList(QDir::Files)) n += fi.isFile();
  return n;
}

// A new site with WebP on in its own folder.
std::unique_ptr<TZvSite> NewSite(const QString& folder) {
  QDir().mkpath(folder);
  QFile f(folder + QStringLiteral("/site14.xml"));
  // The caller gets null when the file cannot be written, and main then ends the run.
  if (!f.open(QIODevice::WriteOnly)) return nullptr;
  f.write("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site><general><zvversion>" +
          ZvVersionString().toUtf8() + "</zvversion></general></site>\r\n");
  // Closing writes out what is still buffered, so the file is complete before the site is given
  // its path.
  f.close();
  auto site = std::make_unique<TZvSite>(folder + QStringLiteral("/site14.xml"), true);
  // Set before the site is handed out, so that the imports already run with WebP on.
  site->SettingsArea(QStringLiteral("site.general"))->WriteBool(QStringLiteral("usewebp"), true);
  return site;
}

} // namespace

int main(int argc, char** argv) {
  zvbench::TBenchRun run("bench_medialib");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 8;
  const int rounds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;
  QTemporaryDir dir;
  UseBenchFolders(dir);
  const QStringList pictures = BenchPhotos(dir.filePath(QStringLiteral("src")), count);
  if (pictures.isEmpty()) return 1;
  const QString vips = QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail"));
  if (vips.isEmpty()) {
    std::printf("vipsthumbnail not found: no comparison (install libvips-tools)\n");
    return 1;
  }
  RegisterMediaLib();

  std::printf("%lld photographs of 2560 x 1600, %d rounds in turns, load %s\n", qlonglong(pictures.size()), rounds,
              qPrintable(LoadAverage()));
  std::vector<double> ours, theirs, ratios;
  // Keeps the newest round's site alive after the loop, where its library is still asked for its
  // folders.
  std::unique_ptr<TZvSite> last;
  bool ok = true;
  for (int round = 0; round < rounds && ok; ++round) {
    const auto [a, b] = RoundInTurns(
        round,
        [&] {
          // A new folder each round, so every import begins with an empty library. Making the site
          // stays outside the timed part.
          std::unique_ptr<TZvSite> site = NewSite(dir.filePath(QStringLiteral("site%1").arg(round)));
          auto* lib = site ? dynamic_cast<TZvMediaLib*>(site->MediaLib()) : nullptr;
          if (!lib) {
            ok = false;
            // Only fills the place of a time: ok is false by now, so the loop ends and no median
            // is printed.
            return 1.0;
          }
          const double t = Seconds([&] {
            for (const QString& file : pictures)
              if (lib->AddMedia(file, {}, {}, {}, {}, 0).isEmpty()) {
                // The loop goes on after a failed photograph, so that each one that fails is named
                // before the run ends.
                std::fprintf(stderr, "import failed: %s\n", qPrintable(file));
                ok = false;
              }
          });
          // Destroys the site of the round before, after the time has been taken, so that this is
          // not measured.
          last = std::move(site);
          return t;
        },
        [&] {
          const QString out = dir.filePath(QStringLiteral("vips%1").arg(round));
          // The test of ok keeps a failed import from being overwritten by a successful RunVips;
          // RunVips is then skipped.
          const double t = Seconds([&] { ok = ok && RunVips(vips, pictures, out); });
          return t;
        });
    ours.push_back(a);
    theirs.push_back(b);
    ratios.push_back(a / b);
    std::printf("round %d: zarvo %.3f s, vipsthumbnail %.3f s (%.2f)\n", round + 1, a, b, a / b);
  }
  if (!ok) return 1;
  // Belongs to the site in last and is valid only as long as that site is.
  auto* lib = dynamic_cast<TZvMediaLib*>(last->MediaLib());
  int files = 0;
  for (const char* d : {"xlarge", "large", "medium", "small", "thumb", "sq_thumb", "sq_icon"})
    files += CountFiles(lib->SizeDir(QString::fromLatin1(d)));
  std::printf("zarvo import:  %7.3f s median (%.1f ms per photograph, %d files)\n", Median(ours),
              Median(ours) * 1000 / pictures.size(), files);
  // The first round's folder stands for all, as each round writes the same set of files.
  std::printf("vipsthumbnail: %7.3f s median (%.1f ms per photograph, %d files)\n", Median(theirs),
              Median(theirs) * 1000 / pictures.size(), CountFiles(dir.filePath(QStringLiteral("vips0"))));
  const double ratio = Median(ratios);
  std::printf("ratio zarvo / vipsthumbnail: %.2f (median of the rounds; load %s)\n", ratio, qPrintable(LoadAverage()));
  // Decided on the unrounded ratio: 0.504 prints as 0.50 above and still counts as not met, while
  // exactly 0.5 is met.
  std::printf("aim: at most half of vipsthumbnail's time: %s\n", ratio <= 0.5 ? "met" : "NOT met");

  const QString convert = ImageMagickConvert();
  if (convert.isEmpty()) {
    std::printf("ImageMagick's convert not found: no sharpness figures (install imagemagick)\n");
    return 1;
  }
  // Needs an entry for each size MakeLanczosReferences returns, because at() throws for a size
  // that is not here.
  static const std::map<int, const char*> kFolders{{1600, "xlarge"}, {1024, "large"}, {768, "medium"}, {480, "small"}};
  std::map<int, TSharpnessRow> rows;
  for (const QString& file : pictures) {
    const auto refs = MakeLanczosReferences(convert, file, dir.filePath(QStringLiteral("magick")));
    if (refs.empty()) return 1;
    // Relies on the library storing a picture under its own file name. SizeDir() is joined to it
    // without a separator, so its result has to end with one.
    const QString stored = QFileInfo(file).fileName();
    for (const auto& [size, ref] : refs)
      if (!AddSharpness(rows[size], ref, lib->SizeDir(QString::fromLatin1(kFolders.at(size))) + stored)) return 1;
  }
  PrintSharpness(rows);
  return 0;
}
