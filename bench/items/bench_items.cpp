// Timed run: camera-size JPEG pictures added to an album as one item each (the "Add
// pictures..." command without its windows), beside the media library's own import of the
// same files into a second site. Adding an item must cost no more than importing its picture:
// no extra decode or copy per item.
//
//   bench_items [count]     (default 200 pictures of 4000 x 3000)
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstdio>
#include <memory>

#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "zvBenchFolders.h"
#include "uzvMediaLib.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicItemRules.h"
#include "uzvTopicList.h"
#include "zvBenchTiming.h"

namespace {

// Bands of colour with a few shapes: a picture the codec has some work with.
QImage CameraPicture(int index) {
  QImage img(4000, 3000, QImage::Format_RGB32);
  QPainter p(&img);
  for (int band = 0; band < 30; ++band)
    p.fillRect(0, band * 100, 4000, 100, QColor::fromHsv((index * 31 + band * 12) % 360, 140, 90 + band * 5));
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 60; ++i) {
    p.setBrush(QColor::fromHsv((index * 7 + i * 23) % 360, 200, 200));
    p.drawEllipse((i * 617 + index * 131) % 3800, (i * 389 + index * 71) % 2800, 120 + i * 7, 90 + i * 5);
  }
  return img;
}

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
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200;
  QTemporaryDir dir;
  UseBenchFolders(dir);

  std::printf("generating %d pictures of 4000 x 3000...\n", count);
  QStringList pictures;
  for (int i = 0; i < count; ++i) {
    const QString file = QStringLiteral("%1/src/camera%2.jpg").arg(dir.path()).arg(i);
    if (!CameraPicture(i).save(file, "JPG", 90)) return 1;
    pictures << file;
  }

  RegisterMediaLib();
  std::unique_ptr<TZvSite> plain = AlbumSite(dir.filePath(QStringLiteral("library")));
  std::unique_ptr<TZvSite> album = AlbumSite(dir.filePath(QStringLiteral("album")));
  if (!plain || !album || !plain->MediaLib() || album->TopicList()->Count() != 1) return 1;

  // The media library's own import of the files.
  bool ok = true;
  const double library = Seconds([&] {
    for (const QString& file : pictures) ok = ok && !plain->MediaLib()->AddMedia(file, {}, {}, {}, {}, 0).isEmpty();
  });
  if (!ok) {
    std::fprintf(stderr, "import failed\n");
    return 1;
  }
  std::printf("media library import: %8.3f s  (%.1f ms per picture)\n", library, library * 1000 / count);

  // The same files as album items, at the beginning so that every one is moved into place.
  TZvTopic* topic = album->TopicList()->Topic(0);
  AppServices().SetCurrentSite(album.get());
  int added = 0;
  const double items = Seconds([&] { added = AddPicturesAsItemsTo(*topic, pictures, 0, false, nullptr); });
  if (added != count) {
    std::fprintf(stderr, "%d of %d pictures added\n", added, count);
    return 1;
  }
  std::printf("album items:          %8.3f s  (%.1f ms per picture)\n", items, items * 1000 / count);
  std::printf("ratio items / import: %.2f (1 means no cost beyond the import)\n", items / library);
  AppServices().SetCurrentSite(nullptr);
  return 0;
}
