// The picture captcha of a site's forms: a folder of numbered JPEG pictures, each showing a
// short code, and the check script "capchk.js" that pages load to show a picture and test
// the code a visitor types. The script holds the MD5 of each code, never the code itself.
//
// Layout of a captcha folder after a generation (nothing else stays in it):
//   "pic" + a random number 0..999 + "dir"/1.jpg .. n.jpg   320 x 80 pixels each
//   capchk.js                                              UTF-8 without byte-order mark
//   capchk.php   the same digests for the server scripts (prints nothing over HTTP)
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <functional>

class TZvSite;

constexpr int kCaptchaWidth = 320;
constexpr int kCaptchaHeight = 80;

// How one picture is drawn.
struct TZvCaptchaStyle {
  bool ColoredChars = true; // letters in colours of the captcha palette
  bool UpDownChars = true;  // letters shifted up and down one by one
  bool Lines = true;        // a grid of coloured lines over the code
  bool Blur = false;        // pixel noise before the lines, a soft blur after them
  bool BlackWhite = false;  // everything in grey levels at the end
};

// Progress of a generation: (0, total) when it starts, (i, total) before picture i, and
// (-1, total) when it ends, also after a failure.
using TZvCaptchaProgress = std::function<void(int position, int total)>;

// JPEG quality of a sharpness choice (0 "20%", 1 "40%", 2 "60%", 3 "80%").
int CaptchaJpegQuality(int iSharpness);

// Draws one picture (kCaptchaWidth x kCaptchaHeight, opaque) and returns its code, as drawn.
// nextCode gives a code for each attempt at fitting one into the picture; without it the
// code is a pronounceable word of 4, 5 or 6 letters in mixed case.
QString DrawCaptchaPicture(QImage& picture, const TZvCaptchaStyle& style,
                           const std::function<QString()>& nextCode = {});

// Fills capDir (made when missing, emptied first) with nPic pictures and the check script
// built from the program's template "captcha/capchk.js" of the scripts folder. Codes come
// from wordList when it is not empty, else they are random words; codes of one folder differ
// from each other as long as the words allow. Without bCaseSensitive the script ignores the
// letter case of what visitors type. relJCapSubDir leads from the script's folder to the
// folder that holds the picture folder. iSharpness picks the JPEG quality
// (CaptchaJpegQuality). Returns the picture folder with a trailing "/".
// Throws EZvPictureError when a picture cannot be written and EDVFileError when a folder
// cannot be made or emptied or the script cannot be written.
QString BuildCapDir(TZvSite& site, const QString& capDir, const QString& relJCapSubDir, int nPic,
                    bool bCaseSensitive, bool bColoredChars, bool bUpDownChars, bool bLines,
                    bool bBlur, bool bBlackWhite, int iSharpness,
                    const QStringList& wordList = {}, const TZvCaptchaProgress& progress = {});

// The pictures the site check makes for older sites: 50 pictures, codes without letter case,
// coloured and shifted letters with lines, no blur, in colour, lowest sharpness.
void BuildSiteCheckCaptcha(TZvSite& site, const QString& capDir);
