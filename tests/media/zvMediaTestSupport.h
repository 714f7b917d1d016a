// Shared set-up of the media library tests: program folders in a temporary folder, a new
// site whose media library is the real one, and generated pictures.
#pragma once

#include "sDVIniFile.h"
#include "sDVLocale.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvMediaLib.h"
#include "uzvPictureFiles.h"
#include "uzvSite.h"
#include "zvTestSupport.h"
#include "../model/zvSiteTestSupport.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtGui/QImageWriter>
#include <QtGui/QPainter>

namespace zvtest {

// A picture with a different colour in each quarter, so that turns and mirrors show.
inline QImage QuarterPicture(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.fillRect(0, 0, w / 2, h / 2, QColor(255, 0, 0));
  p.fillRect(w / 2, 0, w - w / 2, h / 2, QColor(0, 255, 0));
  p.fillRect(0, h / 2, w / 2, h - h / 2, QColor(0, 0, 255));
  p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor(255, 255, 0));
  return img;
}

inline QByteArray EncodePicture(const QImage& img, const char* format, int quality = 90) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  QImageWriter w(&buf, format);
  w.setQuality(quality);
  EXPECT_TRUE(w.write(img)) << w.errorString().toStdString();
  return bytes;
}

// A JPEG with an EXIF block that holds only an orientation, placed after the start marker.
inline QByteArray JpegWithOrientation(const QImage& img, int orientation) {
  auto le16 = [](int v) -> QByteArray { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); };
  auto le32 = [&](quint32 v) -> QByteArray { return le16(int(v & 0xFFFF)) + le16(int(v >> 16)); };
  QByteArray tiff = QByteArray("II*\0", 4) + le32(8) + le16(1) + le16(0x0112) + le16(3) + le32(1) +
                          le16(orientation) + le16(0) + le32(0);
  const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
  const int len = int(payload.size()) + 2;
  const QByteArray app1 = QByteArray("\xFF\xE1", 2) + char((len >> 8) & 0xFF) + char(len & 0xFF) + payload;
  const QByteArray jpeg = EncodePicture(img, "jpeg");
  return jpeg.left(2) + app1 + jpeg.mid(2);
}

class MediaSiteTest : public SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    RegisterMediaLib();
    MediaUrlPrefix.clear();
    WebPConversionStopped = false;
    FSite = NewSite(QStringLiteral("demo"));
    FLib = SiteMediaLib(*FSite);
    ASSERT_NE(FLib, nullptr);
  }
  void TearDown() override {
    FSite.reset();
    SetSiteMediaLibFactory({});
    MediaUrlPrefix.clear();
    WebPConversionStopped = false;
    SiteTest::TearDown();
  }

  void SetGeneral(const QString& key, const QString& value) {
    FSite->SettingsArea(QStringLiteral("site.general"))->WriteString(key, value);
  }
  void SetWebP(bool use, bool full = false) {
    SetGeneral(QStringLiteral("usewebp"), use ? QStringLiteral("1") : QStringLiteral("0"));
    SetGeneral(QStringLiteral("fullwebp"), full ? QStringLiteral("1") : QStringLiteral("0"));
  }

  // Writes a picture file into the temporary folder's "in/" and returns its path.
  QString Picture(const QString& name, int w, int h, const char* format = "jpeg") {
    return WriteFile(QStringLiteral("in/") + name, EncodePicture(QuarterPicture(w, h), format));
  }

  QString SizeFile(const QString& folder, const QString& name) const { return FLib->SizeDir(folder) + name; }
  QSize SizeOf(const QString& file) const {
    const qint64 s = GetPictureSize(file);
    return s == -1 ? QSize(-1, -1) : QSize(int(s & 0xFFFFFFFF), int(s >> 32));
  }

  std::unique_ptr<TZvSite> FSite;
  TZvMediaLib* FLib = nullptr;
};

} // namespace zvtest
