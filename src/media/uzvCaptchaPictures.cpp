/*
 * Draws pictures of short letter codes and fills a folder with numbered JPEGs, a JavaScript check
 * script and a PHP table of the codes' MD5 digests. BuildCapDir runs the job: it hands a code
 * source to DrawCaptchaPicture, which returns the code it finally drew, and that code's digest
 * goes into both check files. The order of the digests ties them to the pictures, so drawing,
 * saving and appending belong to one loop pass. The set of used codes lives for one run, and
 * nothing is kept between runs.
 */
#include "uzvCaptchaPictures.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSet>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>
#include <iterator>

#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVNames.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvColorFilters.h"
#include "uzvFolders.h"
#include "uzvPictureFiles.h"
#include "uzvSite.h"

namespace {

// The captcha palette; blue stands twice, so it comes up twice as often.
constexpr QRgb kPalette[] = {
    0x000000, 0x333333, 0x999999, 0xcc9966, 0xff3300, 0xff0000, 0x990000, 0x993333, 0xff6600,
    0x996600, 0xffcc00, 0x999933, 0x666600, 0x336600, 0x00ff00, 0x0000ff, 0x009966, 0x00cc99,
    0x0099ff, 0x6699cc, 0x0066cc, 0x0000ff, 0x6600ff, 0x990099, 0xff00cc, 0xcc99ff,
};

const char* const kFonts[] = {"Courier New", "Arial", "Times New Roman", "Lucida Console", "Tahoma", "Verdana"};

// A random number from 0 to n - 1; 0 when n is 0 or less.
int Rand(int n) { return n > 0 ? int(QRandomGenerator::global()->bounded(quint32(n))) : 0; }

// The palette entries have no alpha byte, so the colour is rebuilt from its three channels, which
// makes it opaque.
QColor PaletteColor() {
  const QRgb rgb = kPalette[Rand(int(std::size(kPalette)))];
  return QColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

QString RandomCode() {
  // 4, 5 or 6 letters, each length as likely.
  return RandomWord(4 + Rand(3), true, true);
}

// Each pixel: 8 in 20 get their channels moved a little, 3 in 20 are inverted.
void AddNoise(QImage& img) {
  for (int y = 0; y < img.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = line[x];
      const int r = Rand(20);
      if (r < 8) {
        // The difference of two draws from 0 to 49 shifts a channel by -49 to 49, small shifts
        // being likelier. Each channel draws its own shift, so the tint changes too, and the
        // bounds keep the result in one byte.
        const auto move = [](int v) { return qBound(0, v + Rand(50) - Rand(50), 255); };
        line[x] = qRgba(move(qRed(p)), move(qGreen(p)), move(qBlue(p)), qAlpha(p));
      } else if (r <= 10) {
        line[x] = qRgba(255 - qRed(p), 255 - qGreen(p), 255 - qBlue(p), qAlpha(p));
      }
    }
  }
}

void ToGrey(QImage& img) {
  for (int y = 0; y < img.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = line[x];
      // The weights add up to 256, so white stays 255 and the result needs no clamping; pure red
      // gives 255 * 61 / 256 = 60.
      const int g = (qRed(p) * 61 + qGreen(p) * 174 + qBlue(p) * 21) / 256;
      line[x] = qRgba(g, g, g, qAlpha(p));
    }
  }
}

// The array of the check script: the quoted digests, three to a line.
QString DigestArray(const QStringList& digests) {
  QString out;
  for (int i = 0; i < digests.size(); ++i) {
    out += u'"' + digests.at(i) + u'"';
    if (i + 1 < digests.size()) {
      out += QStringLiteral(", ");
      // The break follows the comma and is added only when another digest comes: five digests give
      // a line of three and a line of two.
      if ((i + 1) % 3 == 0) out += QStringLiteral("\r\n\t ");
    }
  }
  return out;
}

// Clears the progress display however the generation ends.
struct TProgressEnd {
  // Held by reference, so the callback must outlive this object. An empty callback is skipped, and
  // a step of -1 is the end signal.
  const TZvCaptchaProgress& Progress;
  int Total;
  ~TProgressEnd() {
    if (Progress) Progress(-1, Total);
  }
};

} // namespace

int CaptchaJpegQuality(int iSharpness) {
  switch (iSharpness) {
  case 2:
    return 60;
  case 3:
    return 80;
  default:
    return 20; // "20%", and "40%" as well
  }
}

// Returns the code as drawn, letter case included. nextCode is asked once per fitting attempt, so
// it may hand out codes that are dropped; a caller should record only the returned one as used.
QString DrawCaptchaPicture(QImage& picture, const TZvCaptchaStyle& style,
                           const std::function<QString()>& nextCode) {
  picture = QImage(kCaptchaWidth, kCaptchaHeight, QImage::Format_ARGB32);
  picture.fill(Qt::white);

  // Font, code and place, until a code fits. Codes longer than a picture can hold would
  // never fit at the usual height: after every 30 attempts the letters get smaller, and at
  // the smallest size the last code is taken as it is.
  constexpr int kMinPixelSize = 8;
  QFont font;
  QString code;
  int codeWidth = 0, codeHeight = 0;
  int pixelSize = kCaptchaHeight * 4 / 5;
  for (int attempt = 1;; ++attempt) {
    font = QFont(QString::fromLatin1(kFonts[Rand(int(std::size(kFonts)))]));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setItalic(Rand(2) == 1);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    code = nextCode ? nextCode() : RandomCode();
    const QFontMetrics fm(font);
    int lettersWidth = 0;
    for (const QChar c : code) lettersWidth += fm.horizontalAdvance(c);
    // The code is drawn either as one string or letter by letter, and kerning can make these
    // widths differ. The larger one holds for both ways.
    codeWidth = std::max(fm.horizontalAdvance(code), lettersWidth);
    codeHeight = fm.height();
    if (codeWidth <= kCaptchaWidth && codeHeight <= kCaptchaHeight) break;
    if (attempt % 30 == 0) {
      if (pixelSize == kMinPixelSize) break;
      // Integer steps of three quarters, held at the minimum: 40 would go 30, 22, 16, 12, 9, 8.
      // Another 30 failures at 8 end the loop, so it terminates even for a code that cannot fit.
      pixelSize = std::max(kMinPixelSize, pixelSize * 3 / 4);
    }
  }
  // The + 1 lets the code touch the right edge: with 10 pixels to spare, x is 0 to 10. A code
  // taken although too wide makes the argument zero or negative, and Rand then gives 0.
  const int x = Rand(kCaptchaWidth - codeWidth + 1);
  const int y = Rand(kCaptchaHeight - codeHeight + 1);

  QColor color = PaletteColor();
  {
    // The inner block ends this painter before AddNoise writes to the pixels directly.
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(font);
    const QFontMetrics fm(font);
    const int ascent = fm.ascent();
    if (style.UpDownChars) {
      int left = x;
      for (const QChar c : code) {
        const int up = Rand(y);
        const int down = Rand(kCaptchaHeight - y - codeHeight);
        // The larger of the two moves wins, and each stays within the room on its side. With y =
        // 10, up 6 and down 3 give 4, while up 2 and down 5 give 15.
        const int top = up > down ? y - up : y + down;
        painter.setPen(color);
        // drawText takes the baseline, so the ascent is added to the top edge.
        painter.drawText(QPoint(left, top + ascent), QString(c));
        left += fm.horizontalAdvance(c);
        if (style.ColoredChars) color = PaletteColor();
      }
    } else if (style.ColoredChars) {
      painter.setPen(color);
      painter.drawText(QPoint(x, y + ascent), code);
    } else {
      painter.setPen(QColor(Rand(25), Rand(25), Rand(25), 170 + Rand(80)));
      painter.drawText(QPoint(x, y + ascent), code);
    }
  }

  if (style.Blur) AddNoise(picture);

  if (style.Lines) {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The step is drawn anew for each line: the first stands at 0, the next 10 to 29 pixels
    // further on. The horizontal lines below are 10 to 19 apart.
    for (int lx = 0; lx < kCaptchaWidth; lx += 10 + Rand(20)) {
      painter.setPen(PaletteColor());
      painter.drawLine(lx, 0, lx, kCaptchaHeight - 1);
    }
    for (int ly = 0; ly < kCaptchaHeight; ly += 10 + Rand(10)) {
      painter.setPen(PaletteColor());
      painter.drawLine(0, ly, kCaptchaWidth - 1, ly);
    }
  }

  // Blurring after the lines softens them together with the noise. Grey comes last so that the
  // colours of letters, noise and lines are all converted.
  if (style.Blur) GaussianBlurBitmap(picture, 1.5, 1.0);
  if (style.BlackWhite) ToGrey(picture);
  return code;
}

QString BuildCapDir(TZvSite& site, const QString& capDir, const QString& relJCapSubDir, int nPic,
                    bool bCaseSensitive, bool bColoredChars, bool bUpDownChars, bool bLines,
                    bool bBlur, bool bBlackWhite, int iSharpness, const QStringList& wordList,
                    const TZvCaptchaProgress& progress) {
  TDVWaitCursor busy;
  // File names are appended by plain concatenation, so the folder must end in a slash.
  const QString folder = QDir::fromNativeSeparators(capDir).endsWith(u'/')
                             ? QDir::fromNativeSeparators(capDir)
                             : QDir::fromNativeSeparators(capDir) + u'/';

  // Every generation starts from an empty folder: old pictures and the old script go together.
  if (!QDir().mkpath(folder) || !ClearFolder(folder))
    throw EDVFileError(QStringLiteral("Cannot empty the captcha folder %1").arg(QDir::toNativeSeparators(folder)));
  const QString picDirName = QStringLiteral("pic%1dir").arg(Rand(1000));
  const QString picDir = folder + picDirName + u'/';
  if (!QDir().mkpath(picDir))
    throw EDVFileError(QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(picDir)));

  QString script = DecryptProtectedFile(ScriptsDir() + QStringLiteral("captcha/capchk.js"),
                                        CypherSettings().ProtectedFilePassPhrase, true, false);

  // A negative count becomes 0; both check files are then still written, with empty tables.
  const int total = std::max(nPic, 0);
  const TProgressEnd progressEnd{progress, total};
  if (progress) progress(0, total);

  // Codes differ within a folder, letter case aside when the check ignores it.
  QSet<QString> used;
  const auto nextCode = [&]() {
    QString code;
    // After 20 tries the last code is accepted even if already used. A list of 10 words for 50
    // pictures therefore repeats words instead of looping forever.
    for (int attempt = 0; attempt < 20; ++attempt) {
      if (wordList.isEmpty()) code = RandomCode();
      else code = wordList.at(int(QRandomGenerator::system()->bounded(quint32(wordList.size()))));
      if (!used.contains(bCaseSensitive ? code : code.toLower())) break;
    }
    return code;
  };
  const TZvCaptchaStyle style{bColoredChars, bUpDownChars, bLines, bBlur, bBlackWhite};
  const int quality = CaptchaJpegQuality(iSharpness);
  QStringList digests;
  for (int i = 1; i <= total; ++i) {
    if (progress) progress(i, total);
    QImage picture;
    QString code = DrawCaptchaPicture(picture, style, nextCode);
    // Lowered before both the set and the digest, matching the lookup in nextCode. The picture may
    // still show capitals, so a check must lower the typed code before hashing it.
    if (!bCaseSensitive) code = code.toLower();
    used.insert(code);
    // Pictures count from 1 and digests from 0: 1.jpg belongs to the first digest.
    SaveBitmap32AsJpeg(picture, picDir + QString::number(i) + QStringLiteral(".jpg"), quality);
    digests.append(MD5Hex(code));
  }

  const QString array = DigestArray(digests);
  ReplaceFirst(script, QStringLiteral("CAP_SENSITIVITY"), bCaseSensitive ? QStringLiteral("true") : QStringLiteral("false"));
  ReplaceFirst(script, QStringLiteral("CAP_ARRAY"), array);
  // The token is filled in twice. The inserted text holds only quoted hex digests and separators,
  // so it cannot bring the token back in.
  ReplaceFirst(script, QStringLiteral("CAP_ARRAY"), array);
  script.replace(QStringLiteral("CAP_PICDIR"), picDirName);
  ReplaceFirst(script, QStringLiteral("CAP_RELDIR"), EscapeJSString(relJCapSubDir, QString()));
  ReplaceFirst(script, QStringLiteral("CAP_BADCODE"),
               EscapeJSString(site._LC(QStringLiteral("Captcha protection: wrong code error message")),
                              QStringLiteral("<br>")));
  ReplaceFirst(script, QStringLiteral("CAP_W"), QString::number(kCaptchaWidth));
  ReplaceFirst(script, QStringLiteral("CAP_H"), QString::number(kCaptchaHeight));
  // Pages cannot check codes without the script: a failed write is an error.
  if (!SaveTextFileUTF8(folder + QStringLiteral("capchk.js"), script, false))
    throw EDVFileError(QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(folder + QStringLiteral("capchk.js"))));
  // The same digests for the server's check of posted forms: a PHP file that prints nothing
  // when requested over HTTP and gives its table only to the site's service library.
  QStringList quoted;
  for (const QString& d : digests) quoted << u'\'' + d + u'\'';
  const QString php = QStringLiteral("<?php\n// Digests (MD5) of the captcha codes, for the site's server scripts.\n"
                                     "if( !defined( 'ZV_COM_LOADED' ) ) return array();\n"
                                     "return array( 'sensitive' => %1, 'codes' => array( %2 ) );\n")
                          .arg(bCaseSensitive ? QStringLiteral("true") : QStringLiteral("false"), quoted.join(QStringLiteral(", ")));
  if (!SaveTextFileUTF8(folder + QStringLiteral("capchk.php"), php, false))
    throw EDVFileError(QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(folder + QStringLiteral("capchk.php"))));
  return picDir;
}

// Makes 50 pictures with case ignored, coloured letters at varying heights and lines, without
// noise or grey. Sharpness 0 falls to JPEG quality 20.
void BuildSiteCheckCaptcha(TZvSite& site, const QString& capDir) {
  BuildCapDir(site, capDir, QStringLiteral("../captcha/"), 50, false, true, true, true, false, false, 0);
}
