// Timed run: photographs added to an album as one item each (the "Add pictures..." command
// without its windows), in turns with the media library's own import of the same files into a
// second site. Adding an item must cost no more than importing its picture: no extra decode or
// copy per item.
//
//   bench_items [photographs] [rounds]     (default 8 photographs of 2560 x 1600, 5 rounds)
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <memory>

#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "zvBenchFolders.h"
#include "zvBenchPhotos.h"
#include "uzvMediaLib.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicItemRules.h"
#include "uzvTopicList.h"
#include "zvBenchTiming.h"
#include "zvBenchRun.h"

namespace {

// A site with one album in its own folder.
std::unique_ptr<TZvSite> AlbumSite(const QString& dir) {
  QDir().mkpath(dir);
  QFile f(dir + QStringLiteral("/site14.xml"));
  if (!f.open(QIODevice::WriteOnly)) return nullptr;
  f.write("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site><general><zvversion>" + ZvVersionString().toUtf8() +
          "</zvversion></general><topics><topic type=\"album\" uid=\"album\"><general><index>0</index><name>Album</name>"
          "</general></topic></topics></site>\r\n");
  f.close();
  return std::make_unique<TZvSite>(dir + QStringLiteral("/site14.xml"), true);
}

} // namespace

int main(int argc, char** argv) {
  zvbench::TBenchRun run("bench_items");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 8;
  const int rounds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;
  QTemporaryDir dir;
  UseBenchFolders(dir);
  const QStringList pictures = BenchPhotos(dir.filePath(QStringLiteral("src")), count);
  if (pictures.isEmpty()) return 1;
  RegisterMediaLib();
  std::printf("%lld photographs of 2560 x 1600, %d rounds in turns, load %s\n", qlonglong(pictures.size()), rounds,
              qPrintable(LoadAverage()));

  bool ok = true;
  std::vector<double> items, library, ratios;
  for (int round = 0; round < rounds && ok; ++round) {
    const auto [a, b] = RoundInTurns(
        round,
        [&] {
          // The files as album items, at the beginning so that every one is moved into place.
          std::unique_ptr<TZvSite> album = AlbumSite(dir.filePath(QStringLiteral("album%1").arg(round)));
          if (!album || album->TopicList()->Count() != 1) {
            ok = false;
            return 1.0;
          }
          TZvTopic* topic = album->TopicList()->Topic(0);
          AppServices().SetCurrentSite(album.get());
          int added = 0;
          const double t = Seconds([&] { added = AddPicturesAsItemsTo(*topic, pictures, 0, false, nullptr); });
          AppServices().SetCurrentSite(nullptr);
          if (added != int(pictures.size())) {
            std::fprintf(stderr, "%d of %lld pictures added\n", added, qlonglong(pictures.size()));
            ok = false;
          }
          return t;
        },
        [&] {
          // The media library's own import of the files.
          std::unique_ptr<TZvSite> plain = AlbumSite(dir.filePath(QStringLiteral("library%1").arg(round)));
          if (!plain || !plain->MediaLib()) {
            ok = false;
            return 1.0;
          }
          return Seconds([&] {
            for (const QString& file : pictures)
              if (plain->MediaLib()->AddMedia(file, {}, {}, {}, {}, 0).isEmpty()) {
                std::fprintf(stderr, "import failed: %s\n", qPrintable(file));
                ok = false;
              }
          });
        });
    items.push_back(a);
    library.push_back(b);
    ratios.push_back(a / b);
  }
  if (!ok) return 1;
  std::printf("album items:          %8.3f s median (%.1f ms per photograph)\n", Median(items),
              Median(items) * 1000 / pictures.size());
  std::printf("media library import: %8.3f s median (%.1f ms per photograph)\n", Median(library),
              Median(library) * 1000 / pictures.size());
  std::printf("ratio items / import: %.2f (median of the rounds; 1 means no cost beyond the import; load %s)\n",
              Median(ratios), qPrintable(LoadAverage()));
  return 0;
}
