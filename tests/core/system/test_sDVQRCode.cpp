#include "sDVQRCode.h"

#include "zvTestSupport.h"

#include <QtCore/QProcess>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace test_sDVQRCode {

namespace {

class QRCodeTest : public zvtest::TempDirTest {
protected:
  QString Decode(const QString& png) {
    // Standard output only: zbarimg talks about its message bus on standard error.
    QProcess p;
    p.start("zbarimg", {"--raw", "-q", png});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    if (out.endsWith(u'\n')) out.chop(1);
    return out;
  }
};

TEST_F(QRCodeTest, PicturesDecodeToTheirText) {
  zvtest::NeedPeer("zbarimg");
  const QString cases[] = {
      QStringLiteral("https://www.example.com/shop/?a=1&b=2"),  // small letters: 8-bit bytes
      QStringLiteral("HTTPS://EXAMPLE.COM/INDEX.HTML"),          // alphanumeric
      QStringLiteral("0123456789012345"),                        // numeric
      QStringLiteral("Caf\u00e9 cr\u00e8me br\u00fbl\u00e9e"),   // ISO 8859-1
      QStringLiteral("\u65e5\u672c\u8a9e \u20ac 5 \u2713"),      // beyond 8859-1: UTF-8
  };
  int n = 0;
  for (const QString& text : cases) {
    SCOPED_TRACE(text.toStdString());
    const QString file = PathOf(QStringLiteral("qr%1.png").arg(n++));
    ASSERT_TRUE(SaveQRCodeImage(text, file, 0x000000));
    QString decoded = Decode(file);
    decoded.remove(QChar(0xFEFF));  // the byte-order mark of UTF-8 segments
    EXPECT_EQ(decoded, text);
  }
}

TEST_F(QRCodeTest, GeometryQuietZoneAndColour) {
  const QString red = PathOf("red.png");
  const QString blue = PathOf("blue.png");
  const int cRed = 0x0000FF;   // Windows colour: red in the low byte
  const int cBlue = 0xFF0000;
  ASSERT_TRUE(SaveQRCodeImage("", red, cRed));
  ASSERT_TRUE(SaveQRCodeImage("", blue, cBlue));
  QImage a(red), b(blue);
  ASSERT_FALSE(a.isNull());
  // Version 1 (21 modules) plus two modules of border each way, 16 pixels per module.
  EXPECT_EQ(a.width(), 400);
  EXPECT_EQ(a.height(), 400);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(a.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
  EXPECT_EQ(a.pixel(32, 32) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(b.pixel(32, 32) & 0xFFFFFF, 0x0000FFu);
  // The two pictures differ only where the modules are dark.
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb pa = a.pixel(x, y) & 0xFFFFFF, pb = b.pixel(x, y) & 0xFFFFFF;
      if (pa == 0xFFFFFF)
        ASSERT_EQ(pb, 0xFFFFFFu);
      else
        ASSERT_TRUE(pa == 0xFF0000 && pb == 0x0000FF) << x << "," << y;
    }
  }
  if (zvtest::HavePeer("zbarimg")) {
    EXPECT_EQ(Decode(red).remove(QChar(0xFEFF)), QString());
  }

  // A longer text gives a larger version: 4 modules (64 pixels) per version step.
  const QString url = PathOf("url.png");
  ASSERT_TRUE(SaveQRCodeImage("https://www.example.com/", url, 0));
  EXPECT_EQ((QImage(url).width() - 400) % 64, 0);
  EXPECT_GT(QImage(url).width(), 400);
}

TEST_F(QRCodeTest, TextTooLongOrUnwritableFileFails) {
  EXPECT_FALSE(SaveQRCodeImage(QString(5000, u'x'), PathOf("long.png"), 0));
  EXPECT_FALSE(QFile::exists(PathOf("long.png")));
  EXPECT_FALSE(SaveQRCodeImage("abc", PathOf("no/such/folder/x.png"), 0));
}

} // namespace

} // namespace test_sDVQRCode
