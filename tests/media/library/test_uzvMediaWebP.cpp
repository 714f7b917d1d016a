// The whole-library WebP conversion with its marker and progress, the full-WebP question and
// the optimisation runs.
#include "sDVFiles.h"
#include "uzvMediaWebP.h"
#include "zvMediaTestSupport.h"

#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

namespace test_uzvMediaWebP {

using namespace zvtest;

namespace {

class MediaWebPTest : public MediaSiteTest {
protected:
  QString Marker() const { return FSite->DirRoot() + QStringLiteral("webp-in-process.txt"); }
};

} // namespace

TEST_F(MediaWebPTest, ConsentWithoutPicturesStillWritesTheMarker) {
  FLib->AddMedia(WriteFile(QStringLiteral("in/a.pdf"), "%PDF"), {}, {}, {}, {}, 0);
  EXPECT_TRUE(FLib->ConfirmConvertAllMedia2WebP());
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_EQ(FLib->WebPTotal(), 0);
  const QByteArray bytes = ReadBytes(Marker());
  const QList<QByteArray> lines = bytes.split('\n');
  ASSERT_EQ(lines.size(), 4) << bytes.toStdString();
  EXPECT_TRUE(lines[0].startsWith("StartTime=") && lines[0].endsWith('\r'));
  EXPECT_TRUE(QDateTime::fromString(QString::fromLatin1(lines[0].mid(10).chopped(1)), Qt::ISODate).isValid())
      << lines[0].toStdString();
  EXPECT_EQ(lines[1], QByteArray("Duration=0\r"));
  EXPECT_EQ(lines[2], QByteArray("Files=0\r"));
  EXPECT_EQ(lines[3], QByteArray());
}

TEST_F(MediaWebPTest, ConvertsEveryPictureWithCappedProgress) {
  for (const char* n : {"a.jpg", "b.jpg"}) FLib->AddMedia(Picture(QString::fromLatin1(n), 300, 200), {}, {}, {}, {}, 0);
  FLib->AddMedia(Picture(QStringLiteral("c.png"), 60, 40, "png"), {}, {}, {}, {}, 0);
  // Two pictures in small, thumb, sq_thumb and sq_icon, one in sq_icon: 9 files.
  HeadlessAppServices().QueueButton(mbCancel);
  EXPECT_FALSE(FLib->ConfirmConvertAllMedia2WebP());
  EXPECT_FALSE(QFileInfo::exists(Marker()));
  EXPECT_EQ(FLib->WebPTotal(), 9);
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages().first().startsWith(QStringLiteral("9 image files are about")));
  EXPECT_TRUE(FLib->ConfirmConvertAllMedia2WebP());
  EXPECT_TRUE(ReadBytes(Marker()).contains("\r\nDuration=1\r\nFiles=9\r\n"));

  // WebP off: nothing happens.
  EXPECT_FALSE(FLib->ConvertAllMedia2WebP());
  SetWebP(true);
  QStringList texts;
  FLib->SetWebPProgressHook([&](int, const QString& text) { texts << text; });
  EXPECT_TRUE(FLib->ConvertAllMedia2WebP());
  ASSERT_EQ(texts.size(), 9);
  EXPECT_EQ(texts.first(), QStringLiteral("WebP (11%)"));
  EXPECT_EQ(texts.last(), QStringLiteral("WebP (99%)"));
  EXPECT_TRUE(QFileInfo::exists(SizeFile(QStringLiteral("sq_icon"), QStringLiteral("c.webp"))));
  EXPECT_TRUE(HeadlessAppServices().LogLines().last().startsWith(QStringLiteral("ConvertAllMedia2WebP() finished in ")));
  // Twice: the twins count as progress too, so the count passes the total; still at most 99.
  texts.clear();
  EXPECT_TRUE(FLib->ConvertAllMedia2WebP());
  EXPECT_EQ(texts.size(), 18);
  EXPECT_EQ(texts.last(), QStringLiteral("WebP (99%)"));
  // Total 0 (no consent asked for): progress without a percentage.
  FLib->SetWebPTotal(0);
  texts.clear();
  EXPECT_TRUE(FLib->ConvertAllMedia2WebP());
  EXPECT_EQ(texts.last(), QStringLiteral("WebP (0%)"));

  // A twin whose encoder failed is not counted; the rest goes on.
  WriteBytes(SizeFile(QStringLiteral("small"), QStringLiteral("broken.jpg")), "not a picture");
  texts.clear();
  EXPECT_TRUE(FLib->ConvertAllMedia2WebP());
  EXPECT_EQ(texts.size(), 18);
  EXPECT_TRUE(HeadlessAppServices().LogLines().join(QLatin1Char('\n')).contains(QStringLiteral("1 file(s) could not be converted")));

  // The stop flag set while converting (the site closed) ends the run with false.
  FLib->SetWebPProgressHook([&](int count, const QString&) {
    if (count == 3) WebPConversionStopped = true;
  });
  EXPECT_FALSE(FLib->ConvertAllMedia2WebP());
}

TEST_F(MediaWebPTest, FullWebPQuestionCountsPicturesWithTwins) {
  SetWebP(true);
  FLib->AddMedia(Picture(QStringLiteral("beach.jpg"), 300, 200), {}, {}, {}, {}, 0);
  WriteBytes(SizeFile(QStringLiteral("small"), QStringLiteral("lone.webp")), "x");
  QFile::remove(SizeFile(QStringLiteral("thumb"), QStringLiteral("beach.webp")));
  qint64 bytes = 0;
  for (const char* d : {"sq_icon", "sq_thumb", "small"}) bytes += FileSizeOf(SizeFile(QString::fromLatin1(d), QStringLiteral("beach.jpg")));
  HeadlessAppServices().QueueButton(mbCancel);
  EXPECT_FALSE(FLib->ConfirmConvertToFullWebP());
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  const QString expected =
      QStringLiteral("3 jpg, gif or png image files will be removed to keep only their WebP version, freeing up ") +
      FormatByteSize(bytes, QStringLiteral("bytes"), QStringLiteral("KB"), QStringLiteral("MB"), QStringLiteral("GB")) +
      QStringLiteral(" of space on your website!\r\n\r\nDo you confirm this action?");
  EXPECT_EQ(HeadlessAppServices().Messages().first(), expected);
  // Nothing to remove: consent without a question.
  SetWebP(false);
  for (const char* d : {"sq_icon", "sq_thumb", "small"}) QFile::remove(SizeFile(QString::fromLatin1(d), QStringLiteral("beach.webp")));
  EXPECT_TRUE(FLib->ConfirmConvertToFullWebP());
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 1);
}

TEST(MediaWebPMarker, MinutesLeft) {
  QTemporaryDir dir;
  const QString marker = dir.filePath(QStringLiteral("webp-in-process.txt"));
  const QDateTime start(QDate(2026, 3, 1), QTime(10, 0, 0));
  EXPECT_EQ(WebPMarkerMinutesLeft(marker, start), -1);
  ASSERT_TRUE(WriteWebPMarker(marker, start, 125));
  EXPECT_EQ(ReadBytes(marker), QByteArray("StartTime=2026-03-01T10:00:00\r\nDuration=13\r\nFiles=125\r\n"));
  const struct {
    const char* text;
    int minutesLater;
    int expected;
  } cases[] = {
      {"StartTime=2026-03-01T10:00:00\r\nDuration=13\r\nFiles=125\r\n", 0, 13},
      {"StartTime=2026-03-01T10:00:00\r\nDuration=13\r\nFiles=125\r\n", 5, 8},
      {"StartTime=2026-03-01T10:00:00\r\nDuration=13\r\nFiles=125\r\n", 13, 0},
      {"StartTime=2026-03-01T10:00:00\r\nDuration=13\r\nFiles=125\r\n", 60, 1},
      // The older local form.
      {"StartTime=3/1/2026 10:00:00 AM\r\nDuration=13\r\nFiles=125\r\n", 3, 10},
      {"StartTime=2026-03-01T10:00:00\r\nDuration=abc\r\nFiles=125\r\n", 0, 1},
      {"StartTime=\r\nDuration=13\r\n", 0, -1},
      {"", 0, -1},
  };
  for (const auto& c : cases) {
    WriteBytes(marker, c.text);
    EXPECT_EQ(WebPMarkerMinutesLeft(marker, start.addSecs(60 * c.minutesLater)), c.expected) << c.text;
  }
}

TEST_F(MediaWebPTest, OptimisesPicturesAndReportsTheSaving) {
  zvtest::NeedPeer("jpegoptim");
  zvtest::NeedPeer("pngnq");
  FLib->AddMedia(Picture(QStringLiteral("-dash.jpg"), 300, 200), {}, {}, {}, {}, 0);
  FLib->AddMedia(Picture(QStringLiteral("p.png"), 100, 80, "png"), {}, {}, {}, {}, 0);
  // The JPEG variants as the program wrote them before it made Huffman tables for each picture
  // (the standard tables): what jpegoptim shrinks.
  for (const char* folder : {"small", "thumb", "sq_thumb", "sq_icon"}) {
    const QString file = SizeFile(QString::fromLatin1(folder), QStringLiteral("dash.jpg"));
    ASSERT_TRUE(QFileInfo::exists(file)) << folder;
    WriteBytes(file, EncodePicture(QImage(file), "jpeg"));
  }
  const qint64 before = GetFolderSize(FLib->MediaDir());
  QStringList log;
  FLib->OptimizeImgSize(&log);
  ASSERT_FALSE(log.isEmpty());
  EXPECT_TRUE(log.last().startsWith(QStringLiteral("Optimization of images terminated. Size reduced of "))) << log.last().toStdString();
  EXPECT_LT(GetFolderSize(FLib->MediaDir()), before);
  EXPECT_TRUE(log.join(QLatin1Char('\n')).contains(QStringLiteral("dash.jpg")));
  // Without a log the tools run and nothing is written.
  FLib->OptimizeImgSize(nullptr);
  // Followed as they come, the lines are those of the log.
  QStringList followed;
  log.clear();
  FLib->OptimizeImgSize(&log, [&followed](const QString& line) { followed << line; });
  EXPECT_EQ(followed, log);
  EXPECT_GE(followed.size(), 2);

  // Missing tools: one message, not one per folder.
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", PathOf(QStringLiteral("empty")).toLocal8Bit());
  log.clear();
  FLib->OptimizeImgSize(&log);
  qputenv("PATH", path);
  EXPECT_EQ(log.filter(QStringLiteral("not installed")).size(), 1) << log.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty());
}

// Switching WebP on through the site converts the library and removes the marker; a run
// stopped by closing the site leaves it, and the next opening turns WebP off.
TEST_F(MediaWebPTest, SwitchingWebPOnThroughTheSite) {
  FLib->AddMedia(Picture(QStringLiteral("a.jpg"), 300, 200), {}, {}, {}, {}, 0);
  ASSERT_TRUE(FLib->ConfirmConvertAllMedia2WebP());
  ASSERT_TRUE(QFileInfo::exists(Marker()));
  FSite->SetUseWebP(true);
  EXPECT_TRUE(QFileInfo::exists(SizeFile(QStringLiteral("small"), QStringLiteral("a.webp"))));
  EXPECT_FALSE(QFileInfo::exists(Marker()));

  FSite->SetUseWebP(false);
  ASSERT_TRUE(FLib->ConfirmConvertAllMedia2WebP());
  FLib->SetWebPProgressHook([](int, const QString&) { WebPConversionStopped = true; });
  FSite->SetUseWebP(true);
  EXPECT_TRUE(QFileInfo::exists(Marker()));
  ASSERT_TRUE(FSite->Save(false));
  const QString file = FSite->SiteFileName();
  FSite.reset();
  FSite = std::make_unique<TZvSite>(file, true);
  EXPECT_FALSE(FSite->GetUseWebP());
  EXPECT_FALSE(QFileInfo::exists(Marker()));
}

} // namespace test_uzvMediaWebP
