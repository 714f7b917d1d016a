/*
 * Encodes a text with libqrencode, paints the modules into an image and saves that as PNG.
 * ChooseSegment picks the mode and the bytes, MakeQRCodeImage encodes and draws them, and
 * SaveQRCodeImage writes the file. Each failure on the way to the picture comes back as a null
 * image, so the file is not touched unless there is something to write.
 */
#include "sDVQRCode.h"

#include <QtCore/QSaveFile>
#include <QtGui/QImage>

#include <qrencode.h>

#include <memory>

namespace {

constexpr int cQRModulePixels = 16;
constexpr int cQRQuietZone = 2;

// The alphanumeric mode of QR codes knows 45 characters: 10 digits, 26 capitals and these 9 signs.
// Small letters are not among them, so a text with one needs the 8-bit mode.
bool IsQRAlphanumeric(QChar c) {
  const char16_t u = c.unicode();
  if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z')) return true;
  return QStringView(u" $%*+-./:").contains(c);
}

// One segment for the whole text: numeric, alphanumeric, 8-bit ISO 8859-1, or else UTF-8
// behind a byte-order mark (an empty text is the byte-order mark alone).
void ChooseSegment(const QString& text, QRencodeMode& mode, QByteArray& data) {
  const auto all = [&](auto pred) {
    return std::all_of(text.cbegin(), text.cend(), pred);
  };
  // The modes are tried from the most compact to the widest: "2024" is numeric, "AB-1"
  // alphanumeric, "ab" 8-bit. The checks for an empty text are needed because all_of is true for
  // an empty range.
  if (!text.isEmpty() && all([](QChar c) { return c >= u'0' && c <= u'9'; })) {
    mode = QR_MODE_NUM;
    data = text.toLatin1();
  } else if (!text.isEmpty() && all(IsQRAlphanumeric)) {
    mode = QR_MODE_AN;
    data = text.toLatin1();
  } else if (!text.isEmpty() && all([](QChar c) { return c.unicode() < 256; })) {
    mode = QR_MODE_8;
    data = text.toLatin1();
  } else {
    mode = QR_MODE_8;
    data = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
  }
}

QImage MakeQRCodeImage(const QString& text, int colour) {
  QRencodeMode mode;
  QByteArray data;
  ChooseSegment(text, mode, data);

  // Version 0 lets the library take the smallest symbol that holds the data. The smart pointers
  // free the input and the code on every return.
  std::unique_ptr<QRinput, decltype(&QRinput_free)> input(QRinput_new2(0, QR_ECLEVEL_L),
                                                          &QRinput_free);
  if (!input) return QImage();
  if (QRinput_append(input.get(), mode, int(data.size()),
                     reinterpret_cast<const unsigned char*>(data.constData())) != 0)
    return QImage();
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeInput(input.get()),
                                                       &QRcode_free);
  // A text too long for the largest symbol ends here.
  if (!code) return QImage();

  const int modules = code->width + 2 * cQRQuietZone;
  // The smallest symbol has 21 modules a side, which gives (21 + 4) * 16 = 400 pixels.
  const int side = modules * cQRModulePixels;
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(qRgb(255, 255, 255));
  // The colour has red in the low byte while QRgb has it in the third, so the parts are taken out
  // one by one: 0x0000FF gives pure red.
  const QRgb dark = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  for (int r = 0; r < code->width; ++r) {
    for (int c = 0; c < code->width; ++c) {
      // The lowest bit of each module byte tells a dark module.
      if (!(code->data[r * code->width + c] & 1)) continue;
      // The border shifts each module by two, so module 0 starts at pixel 32 and ends at pixel 47.
      const int x0 = (c + cQRQuietZone) * cQRModulePixels;
      const int y0 = (r + cQRQuietZone) * cQRModulePixels;
      for (int y = 0; y < cQRModulePixels; ++y) {
        // The ARGB32 format has one QRgb per pixel, so x0 can be used directly as an index into
        // the row.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y0 + y));
        std::fill(line + x0, line + x0 + cQRModulePixels, dark);
      }
    }
  }
  return image;
}

} // namespace

bool SaveQRCodeImage(const QString& text, const QString& fileName, int colour) {
  const QImage image = MakeQRCodeImage(text, colour);
  if (image.isNull()) return false;
  // QSaveFile writes to a temporary file, and only commit puts it in the place of the old one.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (!image.save(&file, "PNG")) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}
