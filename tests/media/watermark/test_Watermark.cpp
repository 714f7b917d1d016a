// Watermarks: the character height and place of the watermark, the stamping of a medium's
// variants in place (sizes and JPEG quality kept, nothing half-stamped after a failed
// write), and the pictures a topic offers (each medium once, JPEG and PNG only).
#include <QtCore/QProcess>

#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvWatermark.h"
#include "uzvWatermarkSite.h"
#include "zvMediaTestSupport.h"

namespace test_Watermark {

namespace {

using zvtest::EncodePicture;
using zvtest::QuarterPicture;

// The percentage is the item's index plus 3, so index 0 gives 3 % and index 14 gives 17 %.
TEST(WatermarkPicture, CharacterHeightFollowsTheSizeItem) {
  const QSize picture(1000, 600);
  EXPECT_EQ(WatermarkCharHeight(picture, 0), 18);   // item "1": 3 % of 600
  EXPECT_EQ(WatermarkCharHeight(picture, 9), 72);   // item "10", the default: 12 %
  EXPECT_EQ(WatermarkCharHeight(picture, 14), 102); // item "15": 17 %
  // The percentage is taken of the shorter side: 3 % of 300 is 9, while the height of 1200 would
  // give 36.
  EXPECT_EQ(WatermarkCharHeight(QSize(300, 1200), 0), 9);
}

// The offsets are percentages of the picture: a is 10 % of 1000, b is 5 % of 600. Right and bottom
// places count them inwards from the far edge, so BottomRight is x = 1000 - 200 - 100 = 700 and y
// = 600 - 50 - 30 - 6 = 514. The margin counts at the bottom but not at the top, and a centred
// place ignores a: (1000 - 200) / 2 = 400. Position -1 gives the origin.
TEST(WatermarkPicture, PlacesOfThePositionList) {
  using P = TZvWatermarkPlace;
  const QSize picture(1000, 600), layer(200, 50);
  const struct {
    int position, dx, dy;
    QPoint at;
  } cases[] = {
      // a = 100, b = 30, margin 6
      {int(P::TopLeft), 10, 5, {100, 30}},
      {int(P::TopCentered), 10, 5, {400, 30}},
      {int(P::TopRight), 10, 5, {700, 30}},
      {int(P::BottomLeft), 10, 5, {100, 514}},
      {int(P::BottomCentered), 10, 5, {400, 514}},
      {int(P::BottomRight), 10, 5, {700, 514}},
      {int(P::BottomRight), 0, 0, {800, 544}},
      {-1, 10, 5, {0, 0}},
      // Offsets that push the watermark out stop it at the edges.
      {int(P::TopLeft), 100, 100, {800, 550}},
      {int(P::BottomRight), 100, 100, {0, 0}},
  };
  // With offsets of 100 % TopLeft would start at (1000, 600) and is held at 1000 - 200 = 800 and
  // 600 - 50 = 550; BottomRight would start at x = -200 and is held at 0.
  for (const auto& c : cases)
    EXPECT_EQ(PlaceWatermark(picture, layer, c.position, c.dx, c.dy, 6), c.at) << c.position << " " << c.dx;
}

// Stamps loose files in a temporary folder, without a site or a media library. The folder goes
// away with the fixture, so each test starts with an empty one.
class WatermarkFiles : public ::testing::Test {
protected:
  // The sources are encoded at quality 75, so a stamped JPEG that reports 90 got that value from
  // the stamping.
  QString Write(const QString& name, const QImage& img, const char* format) {
    const QString file = FDir.filePath(name);
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(EncodePicture(img, format, 75));
    return file;
  }
  static QByteArray Bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Asks ImageMagick's identify, so that size and quality are read by a program other than the one
  // that wrote the file.
  static QString Identify(const QString& format, const QString& file) {
    zvtest::NeedPeer(QStringLiteral("identify"));
    QProcess p;
    p.start(QStringLiteral("identify"), {QStringLiteral("-format"), format, file});
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  }
  QTemporaryDir FDir;
  // The opacity is 255 here, against a default of 60 for a new site; the count of bright pixels in
  // the grey picture relies on it.
  TZvWatermarkStyle FStyle{QStringLiteral("\u00A9 www.example.org"), QString(), 9, int(TZvWatermarkPlace::BottomRight), 0, 0, 255};
};

TEST_F(WatermarkFiles, StampKeepsSizesAndWritesJpegAtQuality90) {
  // One flat dark grey: a pixel brighter than 200 can then come from the watermark alone.
  const QImage grey = [] {
    QImage img(1200, 800, QImage::Format_RGB32);
    img.fill(QColor(60, 60, 60));
    return img;
  }();
  const QString jpeg = Write("photo.jpg", grey, "jpeg");
  const QString png = Write("drawing.png", QuarterPicture(800, 500), "png");
  // An empty text means success; a failure comes back as the error text, not as an exception.
  ASSERT_EQ(StampWatermarkFiles({jpeg, png}, FStyle, 6), QString());
  EXPECT_EQ(Identify("%w %h %Q", jpeg), "1200 800 90");
  EXPECT_EQ(Identify("%w %h", png), "800 500");
  // The white text is in the bottom right corner, the top left is as it was.
  const QImage stamped(jpeg);
  // Counts over the 600 by 150 pixels of the bottom right corner; each comparison adds 0 or 1.
  int bright = 0;
  for (int y = 650; y < 800; ++y)
    for (int x = 600; x < 1200; ++x) bright += qGray(stamped.pixel(x, y)) > 200;
  EXPECT_GT(bright, 500);
  // The limit is 80 and not exactly 60, because JPEG does not keep pixel values to the digit.
  EXPECT_LT(qGray(stamped.pixel(20, 20)), 80);
}

TEST_F(WatermarkFiles, FailedWriteLeavesEveryFileAsItWas) {
  const QString a = Write("a.jpg", QuarterPicture(900, 600), "jpeg");
  const QString b = Write("b.jpg", QuarterPicture(1200, 800), "jpeg");
  const QByteArray beforeA = Bytes(a), beforeB = Bytes(b);
  int writes = 0;
  // The writer passed in replaces the normal saving. It really writes a.jpg and fails on b.jpg, so
  // a.jpg is already changed on disk when the error comes and has to be put back.
  const QString error = StampWatermarkFiles({a, b}, FStyle, 6, [&writes](const QImage& img, const QString& file) {
    if (++writes == 2) throw EZvPictureError(file + QStringLiteral(": disk full"));
    SavePictureFile(img, file);
  });
  EXPECT_TRUE(error.contains("disk full")) << error.toStdString();
  // The count shows that the failure came at the second file and that the writer was not called
  // again to restore the first one.
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(Bytes(a), beforeA);
  EXPECT_EQ(Bytes(b), beforeB);
  // An unreadable file stops before anything is written.
  QFile(b).resize(10);
  EXPECT_FALSE(StampWatermarkFiles({a, b}, FStyle, 6).isEmpty());
  EXPECT_EQ(Bytes(a), beforeA);
}

class WatermarkSite : public zvtest::MediaSiteTest {
protected:
  QString Add(const QString& name, int w, int h, const char* format = "jpeg") {
    return FLib->AddMedia(Picture(name, w, h, format), {}, {}, {}, {}, 0);
  }
  // The element is filled before the topic is built on it, so that the constructor finds the
  // content in place.
  TZvTopic* AddTopic(const QString& xml) {
    TXMLTag* element = FSite->XMLData()->FindTag(QStringLiteral("site.topics"), true)->AddChild(QStringLiteral("topic"));
    element->ParseXML(QStringLiteral("<topic>") + xml + QStringLiteral("</topic>"));
    auto* topic = new TZvTopic(FSite.get(), element, false);
    FSite->TopicList()->Add(topic);
    return topic;
  }
  // With used="no" the picture list stays in the paragraph but its media do not count as used by
  // the topic.
  static QString Paragraph(const QString& pics, const char* used = "yes") {
    return QStringLiteral("<brickval><picture used=\"%1\"><piclist>%2</piclist></picture></brickval>")
        .arg(QLatin1String(used), pics);
  }
};

TEST_F(WatermarkSite, TopicOffersEachJpegOrPngMediumOnce) {
  const QString a = Add("a.jpg", 1800, 1200);
  const QString b = Add("b.png", 900, 700, "png");
  const QString c = Add("c.jpg", 1000, 700);
  // Qt writes no GIF: the program's own encoder does.
  const QString gif = FLib->AddMedia(WriteFile("in/d.gif", Bitmap32ToGif(QuarterPicture(1000, 700), false, QColor())),
                                     {}, {}, {}, {}, 0);
  const QString webp = Add("e.webp", 1000, 700, "webp");
  const QString unused = Add("f.jpg", 1000, 700);
  const QString small = Add("g.jpg", 400, 300);
  ASSERT_FALSE(a.isEmpty() || b.isEmpty() || c.isEmpty() || gif.isEmpty() || webp.isEmpty());
  FSite->XMLData()->FindTag(QStringLiteral("site.multilingual.languages"), true)->AddChild(QStringLiteral("de"));
  FSite->XMLData()->FindTag(QStringLiteral("site.multilingual.languages"), true)->AddChild(QStringLiteral("fr"));
  const QString pic = QStringLiteral("<pic><muid>%1</muid></pic>");
  // a twice and again as the German picture of b's paragraph; c only in French.
  const QString items =
      QStringLiteral("<data><items><item><brickvals>") + Paragraph(pic.arg(a) + pic.arg(a)) +
      Paragraph(QStringLiteral("<pic><muid>%1</muid><muid-de>%2</muid-de><muid-fr>%3</muid-fr></pic>").arg(b, a, c)) +
      QStringLiteral("</brickvals></item><item><brickvals>") + Paragraph(pic.arg(gif) + pic.arg(webp) + pic.arg(small)) +
      Paragraph(pic.arg(unused), "no") + QStringLiteral("</brickvals></item></items></data>");
  TZvTopic* topic = AddTopic(QStringLiteral("<general><name>Photos</name></general>") + items);
  // The order is that of first use: a from the first paragraph, b and then c from the second. The
  // GIF and the WebP drop out by format, f.jpg because its paragraph does not use its picture.
  EXPECT_EQ(TopicWatermarkMedia(*FSite, *topic), (QStringList{a, b, c}));

  // A stamped medium is offered no more, on the topic or in the site.
  const QStringList files = WatermarkVariantFiles(*FLib, a);
  EXPECT_EQ(files.size(), 3);
  QString error;
  // The order matters: the snapshot is taken while the files are still unstamped, the stamping
  // then changes them in place, and the finishing step gets the same list.
  ASSERT_TRUE(SnapshotWatermarkFiles(*FSite, files, error)) << error.toStdString();
  ASSERT_EQ(StampWatermarkFiles(files, ReadWatermarkStyle(*FSite), 6), QString());
  // WebP is switched on before the finishing step, which has to leave a .webp beside each stamped
  // file.
  SetWebP(true);
  EXPECT_EQ(FinishWatermarkedMedium(*FSite, a, files), QString());
  for (const QString& f : files) EXPECT_TRUE(QFileInfo::exists(QFileInfo(f).path() + "/" + QFileInfo(f).completeBaseName() + ".webp")) << f.toStdString();
  EXPECT_EQ(TopicWatermarkMedia(*FSite, *topic), (QStringList{b, c}));
  EXPECT_FALSE(SiteWatermarkMedia(*FSite).contains(a));
  EXPECT_FALSE(SiteWatermarkMedia(*FSite).contains(gif));
  EXPECT_FALSE(SiteWatermarkMedia(*FSite).contains(webp));
  // The site-wide list goes by the library and not by use, so f.jpg is offered here although the
  // topic does not offer it.
  EXPECT_TRUE(SiteWatermarkMedia(*FSite).contains(unused));
}

TEST_F(WatermarkSite, StyleIsStoredUnderTheSiteGeneralSettings) {
  TZvWatermarkStyle s = ReadWatermarkStyle(*FSite);
  EXPECT_EQ(s.Size, 9);
  EXPECT_EQ(s.Position, int(TZvWatermarkPlace::BottomRight));
  EXPECT_EQ(s.Opacity, 60);
  EXPECT_EQ(s.Font, "DejaVu Sans");
  EXPECT_TRUE(s.Text.startsWith(QStringLiteral("\u00A9 ")));
  // The values stand in the order text, font, size, position, dx, dy, opacity. Dx and Dy differ,
  // so a mix-up of the two would show when they are read back.
  s = {QStringLiteral("x"), QStringLiteral("Serif"), 0, 1, 5, 7, 200};
  WriteWatermarkStyle(*FSite, s);
  EXPECT_EQ(FSite->XMLData()->ReadString(QStringLiteral("site.general.watermark.position")), "1");
  const TZvWatermarkStyle back = ReadWatermarkStyle(*FSite);
  EXPECT_EQ(back.Text, "x");
  EXPECT_EQ(back.Font, "Serif");
  EXPECT_EQ(back.Dx, 5);
  EXPECT_EQ(back.Dy, 7);
  EXPECT_EQ(back.Opacity, 200);
}

} // namespace

} // namespace test_Watermark
