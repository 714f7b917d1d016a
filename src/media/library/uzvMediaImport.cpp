// The import of the media library: naming a new medium, reusing one added before, storing a
// non-picture once and a picture as its size variants with their square crops and WebP twins.
//
// A still picture is decoded once (a JPEG at a reduced scale when that scale still leaves twice
// the largest variant's size); each smaller variant is shrunk from the one before with the
// Lanczos kernel, and the files are encoded in parallel while the next size is made.
#include "uzvMediaLib.h"

#include "sDVDesktop.h"
#include "sDVFiles.h"
#include "sDVNames.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvBitmapGeometry.h"
#include "uzvColorFilters.h"
#include "uzvMediaWebP.h"
#include "uzvPictureFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtGui/QTransform>

#include <future>
#include <vector>

namespace {

const QString kLinear = QStringLiteral("TLinearResampler");
const QString kDraft = QStringLiteral("TDraftResampler");
const QString kVariants = QString::fromLatin1(kMediaVariantResampler);

// Encoding jobs of one import, run beside the resizing; the first failure is raised when
// they are collected.
} // namespace

// Stands outside the unnamed namespace because the member function StoreSquares takes it as a
// parameter.
class TZvEncodeJobs {
public:
  // Each job starts at once on its own thread, so it must own what it uses; the callers capture
  // pictures and paths by value.
  void Add(std::function<void()> job) { FJobs.push_back(std::async(std::launch::async, std::move(job))); }
  void Wait() {
    std::exception_ptr first;
    for (auto& j : FJobs) {
      // Collecting goes on after a failure, so no job is still writing files when the exception
      // reaches the caller and its clean-up.
      try {
        j.get();
      } catch (...) {
        if (!first) first = std::current_exception();
      }
    }
    FJobs.clear();
    if (first) std::rethrow_exception(first);
  }
  ~TZvEncodeJobs() {
    // Reached with open jobs when an exception leaves the function before Wait. It waits without
    // get(), since an exception thrown from a destructor would end the program.
    for (auto& j : FJobs)
      if (j.valid()) j.wait();
  }

private:
  std::vector<std::future<void>> FJobs;
};

namespace {

// The size a w x h picture gets when fitted into box x box.
QSize FittedSize(int w, int h, int box) {
  // A picture that fits is not enlarged. Otherwise the longer side takes the box: 4000 x 3000 in a
  // box of 1000 gives 1000 x 750. The lower bound of 1 keeps a very thin picture, such as 5000 x
  // 1, from losing its height.
  if (w <= box && h <= box) return {w, h};
  if (w >= h) return {box, std::max(1, MulDiv(h, box, w))};
  return {std::max(1, MulDiv(w, box, h)), box};
}

// Decodes a picture; a JPEG that only needs to fill box x box is decoded at the reduction
// that still leaves it sharp (JpegDecodeReduction).
bool DecodePicture(QImage& bitmap, const QString& file, int w, int h, int box, QColor& transparentColor) {
  const QString ext = LowerExt(file);
  // A box of 0 or an unknown size (-1) leads to the full decode below. The result tells whether
  // the picture has a transparent colour, which a JPEG cannot have.
  if ((ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg")) && box > 0 && w > 0 && h > 0) {
    const int reduction = JpegDecodeReduction(QSize(w, h), FittedSize(w, h, box));
    if (reduction > 1) {
      bitmap = LoadJpegReduced(file, QSize(w, h), reduction);
      return false;
    }
  }
  return LoadPictureFileEx(bitmap, file, transparentColor, -1);
}

// Copies a file over another through a temporary file beside it.
bool CopyOver(const QString& source, const QString& dest) {
  const QString part = dest + QStringLiteral(".part");
  // QFile::copy does not overwrite, so a part file left from an earlier attempt would block the
  // copy.
  QFile::remove(part);
  if (!QFile::copy(source, part)) return false;
  // The destination is removed once the copy is complete, because QFile::rename does not replace
  // an existing file.
  QFile::remove(dest);
  if (!QFile::rename(part, dest)) {
    QFile::remove(part);
    return false;
  }
  return true;
}

} // namespace

QString TZvMediaLib::AddMedia(const QString& fileName, const QString& dstName, const QString& title,
                              const QString& description, const QString& alt, int maxExtent) {
  return ImportMedia(fileName, nullptr, dstName, title, description, alt, maxExtent);
}

QString TZvMediaLib::NextFreeName(const QString& webName, bool picture) const {
  // The folder of the extra-large variants needs no test: StoreStillBitmap also writes the smaller
  // variants whenever it writes one there.
  auto taken = [&](const QString& name) {
    if (!picture) return QFileInfo::exists(FMediaDir + name);
    for (const QString& dir : {FImgDirSQI, FImgDirSQT, FImgDirT, FImgDirS, FImgDirM, FImgDirL})
      if (QFileInfo::exists(dir + name)) return true;
    return false;
  };
  QString name = webName;
  const qsizetype dot = webName.lastIndexOf(QLatin1Char('.'));
  const QString stem = dot < 0 ? webName : webName.left(dot);
  const QString ext = dot < 0 ? QString() : webName.mid(dot);
  // The number goes before the extension and is added to the first name: "a.jpg", "a-2.jpg",
  // "a-3.jpg".
  for (int n = 2; taken(name); ++n) name = stem + QLatin1Char('-') + QString::number(n) + ext;
  return name;
}

// Finds or creates the catalogue entry, then stores the files under its "dstfn" name, and returns
// the uid or, on failure, an empty text. The entry comes first and is taken back by fail() if
// storing does not succeed.
QString TZvMediaLib::ImportMedia(const QString& fileName, TXMLTag** media, const QString& dstName,
                                 const QString& title, const QString& description, const QString& alt,
                                 int maxExtent) {
  if (media) *media = nullptr;
  if (!FML) return {};
  const QFileInfo source(fileName);
  if (!source.isFile()) {
    AppServices().Log(QStringLiteral("Media import: file not found: %1").arg(QDir::toNativeSeparators(fileName)));
    return {};
  }
  if (FBusy) {
    AppServices().Log(QStringLiteral("Media import refused while the media library is busy: %1")
                          .arg(QDir::toNativeSeparators(fileName)));
    return {};
  }
  FBusy = true;
  // Clears the busy mark on each way out, the early returns and exceptions included; otherwise
  // later imports would be refused.
  struct Guard {
    bool& f;
    ~Guard() { f = false; }
  } guard{FBusy};

  const QString file = source.absoluteFilePath();
  const int size = int(FileSizeOf(file));
  // The path is kept in lower case (the catalogue compares it so); GetMediaSrcFile finds
  // the file again on a file system that tells letter cases apart.
  const QString srcLower = file.toLower();
  const QString ext = LowerExt(file);
  // An SVG is treated like a non-picture: copied once, without variants.
  const bool picture = IsPictureFile(file) && ext != QLatin1String(".svg");

  TXMLTag* element = nullptr;
  QString uid;
  bool created = false;
  // The same source path and size mean the same medium, and its uid is returned without touching
  // the files. The exception is a picture whose large variant carries a watermark: its entry is
  // kept and its variants are made again.
  for (TXMLTag* m : FML->FindValTags(QStringLiteral("media"), QStringLiteral("srcfn"), srcLower)) {
    if (m->ReadInteger(QStringLiteral("srcsz"), -1) != size) continue;
    uid = m->GetAttr(QStringLiteral("uid"));
    // On this return *media stays null, which tells the caller that no entry was created or
    // renewed.
    if (!(picture && IsMediaWatermarked(uid, kSzLarge))) return uid;
    element = m;
    break;
  }

  QString stored;
  if (!element) {
    // Backslashes are turned first so that fileName() also cuts a Windows path on other systems.
    const QString base = !dstName.isEmpty() ? QFileInfo(QString(dstName).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName()
                                            : source.fileName();
    QString web = MakeWebFileName(base, QString(), false, false, true);
    // A name of letters the web name drops (Cyrillic, Chinese) would leave only its
    // extension: a hidden file that GC and servers skip.
    if (web.isEmpty() || web.startsWith(QLatin1Char('.'))) web = QStringLiteral("media") + web;
    uid = web;
    // The uid gets its number at the very end ("a.jpg-2"), while the stored file name gets it
    // before the extension, so the two can differ and must not be used for each other.
    for (int n = 2; MediaExists(uid); ++n) uid = web + QLatin1Char('-') + QString::number(n);
    stored = NextFreeName(web, picture);
    element = FML->AddChild(QStringLiteral("media"));
    element->SetAttr(QStringLiteral("uid"), uid);
    element->WriteString(QStringLiteral("srcfn"), srcLower);
    element->WriteString(QStringLiteral("dstfn"), stored);
    if (!title.isEmpty()) element->WriteString(QStringLiteral("title"), title);
    if (!description.isEmpty()) element->WriteString(QStringLiteral("desc"), description);
    if (!alt.isEmpty()) element->WriteString(QStringLiteral("alt") + FLangISO639Ext, alt);
    element->WriteDateTime(QStringLiteral("date"), GetFileDateTime(file));
    element->WriteInteger(QStringLiteral("srcsz"), size);
    created = true;
  } else {
    // The renewed variants keep their stored name and so replace the files of the old ones.
    stored = element->ReadString(QStringLiteral("dstfn"));
    if (media) *media = element;
    if (stored.isEmpty()) return uid;
    element->WriteDateTime(QStringLiteral("date"), GetFileDateTime(file));
    element->WriteInteger(QStringLiteral("srcsz"), size);
    // The variants are made again from the source, without a watermark.
    element->DeleteTag(QStringLiteral("watermarked"));
  }
  FModified = true;

  // Undoes a new entry together with the files already written; a reused entry stays in the
  // catalogue.
  auto fail = [&](const QString& why) -> QString {
    AppServices().Log(QStringLiteral("Media import failed: %1").arg(why));
    if (created) {
      delete element;
      DeleteMediaFiles(stored);
      if (!stored.isEmpty()) {
        // The WebP twin has the same base name, so "a.jpg" also means "a.webp". For a stored WebP
        // both names are equal and the first call has dealt with it.
        const QString twin = QFileInfo(stored).completeBaseName() + QStringLiteral(".webp");
        if (twin != stored) DeleteMediaFiles(twin);
      }
    }
    if (media) *media = nullptr;
    return QString();
  };

  if (!picture) {
    if (!CopyOver(file, FMediaDir + stored))
      return fail(QStringLiteral("cannot copy %1 to %2").arg(QDir::toNativeSeparators(file),
                                                          QDir::toNativeSeparators(FMediaDir + stored)));
  } else {
    try {
      const qint64 sz = GetPictureSize(file);
      const int w = sz == -1 ? -1 : PictureSizeWidth(sz);
      const int h = sz == -1 ? -1 : PictureSizeHeight(sz);
      const bool aniGif = ext == QLatin1String(".gif") && IsAnimatedGif(file);
      const bool aniWebP = ext == QLatin1String(".webp") && IsAnimatedWebP(file);
      // EditImage reads these marks to refuse animations.
      if (aniGif) element->WriteBool(QStringLiteral("isanigif"), true);
      if (aniWebP) element->WriteBool(QStringLiteral("isaniwebp"), true);
      if (aniGif || aniWebP) StoreAnimatedPicture(file, stored, w, h, aniGif, maxExtent);
      else StoreStillPicture(file, stored, w, h, maxExtent);
    } catch (const EZvPictureError& e) {
      return fail(e.Message());
    } catch (const std::exception& e) {
      return fail(QString::fromLocal8Bit(e.what()));
    }
  }
  if (media) *media = element;
  return uid;
}

void TZvMediaLib::StoreAnimatedPicture(const QString& source, const QString& storedName, int w, int h,
                                       bool gif, int maxExtent) {
  // An animation is copied as it is into a single folder chosen by its longer side; maxExtent
  // affects just the square crops.
  const int L = std::max(w, h);
  QString dir;
  if (L > kSzMedium) dir = FImgDirL;
  else if (L > kSzSmall) dir = FImgDirM;
  else if (L > kSzThumb) dir = FImgDirS;
  else if (L > kSzIcon) dir = FImgDirT;
  else dir = FImgDirSQI;
  if (!CopyOver(source, dir + storedName))
    throw EZvPictureError(QStringLiteral("cannot copy %1").arg(QDir::toNativeSeparators(source)));
  if (gif) Convert2WebP(dir + storedName);
  // The copy already lies in the icon folder, and StoreSquares would write its still icon there
  // under the same name, over the animation.
  if (dir == FImgDirSQI) return;
  QImage first;
  QColor transparentColor;
  const bool transparent = LoadPictureFileEx(first, source, transparentColor, -1);
  TZvEncodeJobs jobs;
  StoreSquares(first, storedName, maxExtent, jobs, transparent, transparentColor);
  jobs.Wait();
}

void TZvMediaLib::StoreStillPicture(const QString& source, const QString& storedName, int w, int h,
                                    int maxExtent) {
  // L is the source's longer side, taken before maxExtent shrinks the picture; StoreStillBitmap
  // chooses the folders by it.
  const int L = std::max(w, h);
  // The largest size any variant needs.
  int box = L > kSzXLarge ? kSzXLarge : 0;
  // With both limits present the smaller one wins; 0 means no limit and a full decode.
  if (maxExtent > 0) box = box > 0 ? std::min(box, maxExtent) : maxExtent;
  QImage bitmap;
  QColor transparentColor;
  const bool transparent = DecodePicture(bitmap, source, w, h, box, transparentColor);
  if (maxExtent > 0) ResizeBitmap32(bitmap, maxExtent, maxExtent, kLinear);
  // The turn can follow the resize because the box is square: swapping width and height leaves the
  // longer side, and with it L, unchanged.
  ApplyExifOrientation(bitmap, GetExifOrientation(source));
  StoreStillBitmap(bitmap, transparent, transparentColor, storedName, L, maxExtent);
}

// Walks from the largest needed variant down to the thumb, shrinking one bitmap step by step while
// the jobs encode the earlier sizes. The square crops follow, and a failed job raises its
// exception in the final Wait.
void TZvMediaLib::StoreStillBitmap(QImage bitmap, bool transparent, const QColor& transparentColor,
                                   const QString& storedName, int L, int maxExtent) {
  const bool webp = UseWebP();
  const QString ext = LowerExt(storedName);
  const bool twinnable = ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg") ||
                         ext == QLatin1String(".png") || ext == QLatin1String(".gif");
  TZvEncodeJobs jobs;
  auto save = [&](const QImage& img, const QString& dir) {
    const QString path = dir + storedName;
    // The copy of the QImage shares its pixels until one side changes them, so resizing the bitmap
    // for the next step does not alter the picture this job is encoding.
    jobs.Add([img, path, transparent, transparentColor, webp, twinnable] {
      SavePictureFile(img, path, transparent, transparentColor);
      if (webp && twinnable) SaveWebPTwin(img, path);
    });
  };

  struct Step {
    QString dir;
    int box;
  };
  std::vector<Step> steps;
  const std::vector<Step> chain{{FImgDirXL, kSzXLarge}, {FImgDirL, kSzLarge}, {FImgDirM, kSzMedium},
                                {FImgDirS, kSzSmall}, {FImgDirT, kSzThumb}};
  size_t start;
  bool firstUnscaled = true;
  // A picture starts in the smallest box that holds it and is saved there unscaled: with L above
  // kSzMedium and up to kSzLarge it goes as it is to FImgDirL and is then shrunk for M, S and T.
  // Above kSzXLarge no box holds it, so the first variant is scaled too.
  if (L > kSzXLarge) { start = 0; firstUnscaled = false; }
  else if (L > kSzLarge) start = 0;
  else if (L > kSzMedium) start = 1;
  else if (L > kSzSmall) start = 2;
  else if (L > kSzThumb) start = 3;
  else if (L > kSzIcon) start = 4;
  else start = 5;

  if (start == 5) {
    // Small pictures: only the icon folder, as they are.
    save(bitmap, FImgDirSQI);
    jobs.Wait();
    return;
  }
  QImage square = bitmap; // the source, or the last fitted variant above 160
  for (size_t i = start; i < chain.size(); ++i) {
    const bool unscaled = i == start && firstUnscaled;
    if (!unscaled) {
      ResizeBitmap32(bitmap, chain[i].box, chain[i].box, kVariants);
      // The thumb variant is left out as a source of the crops: its longer side is at most
      // kSzThumb, so the shorter side of a 3:2 picture would give a square of just two thirds of
      // that.
      if (chain[i].box > kSzThumb) square = bitmap;
    }
    save(bitmap, chain[i].dir);
  }
  StoreSquares(square, storedName, maxExtent, jobs, transparent, transparentColor);
  jobs.Wait();
}

// Adds its two files to the caller's jobs and returns without waiting; the caller must call Wait
// to learn of a failure.
void TZvMediaLib::StoreSquares(const QImage& squareSource, const QString& storedName, int maxExtent,
                               TZvEncodeJobs& jobs, bool transparent, const QColor& transparentColor) {
  QImage bmp = squareSource;
  if (bmp.isNull()) return;
  // A limit of kSzThumb or more needs no step here, since the squares are not larger than that.
  if (maxExtent > 0 && maxExtent < kSzThumb) ResizeBitmap32(bmp, maxExtent, maxExtent, kLinear);
  // The crop has the shorter side as its edge: 300 x 200 becomes 200 x 200.
  const int side = std::min(bmp.width(), bmp.height());
  CropBitmapToRect(bmp, FitRectKeepRatio(QRect(0, 0, bmp.width(), bmp.height()), side, side, 2, 2));
  ResizeBitmap32(bmp, kSzThumb, kSzThumb, kDraft);
  // Sharpening and saturation are applied once, at thumb size; the icon is made from the result
  // and must not get them a second time.
  SharpenBitmap(bmp, 1);
  AdjustSaturation(bmp, 20);
  const bool webp = UseWebP();
  const QString ext = LowerExt(storedName);
  const bool twinnable = ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg") ||
                         ext == QLatin1String(".png") || ext == QLatin1String(".gif");
  // The thumb square has to come before the icon, because bmp is shrunk in place and the other
  // order would enlarge the icon.
  for (const auto& [dir, box] : {std::pair{FImgDirSQT, int(kSzThumb)}, std::pair{FImgDirSQI, int(kSzIcon)}}) {
    ResizeBitmap32(bmp, box, box, kDraft);
    const QImage img = bmp;
    const QString path = dir + storedName;
    jobs.Add([img, path, transparent, transparentColor, webp, twinnable] {
      SavePictureFile(img, path, transparent, transparentColor);
      if (webp && twinnable) SaveWebPTwin(img, path);
    });
  }
}

// Stores a picture that exists only in memory. It shares the busy mark, the naming and the variant
// steps with ImportMedia but has no source to look up, so each successful call creates a new
// medium.
QString TZvMediaLib::AddMediaImage(const QImage& image, const QString& dstName, const QString& title,
                                   const QString& alt) {
  if (!FML || image.isNull()) return {};
  if (FBusy) {
    AppServices().Log(QStringLiteral("Media import refused while the media library is busy: %1").arg(dstName));
    return {};
  }
  FBusy = true;
  struct Guard {
    bool& f;
    ~Guard() { f = false; }
  } guard{FBusy};

  QString web = MakeWebFileName(QFileInfo(QString(dstName).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName(),
                                QString(), false, false, true);
  if (web.isEmpty() || web.startsWith(QLatin1Char('.'))) web = QStringLiteral("media") + web;
  // The extension decides the file format, so a name without a picture extension, or with that of
  // a vector picture, gets ".jpg": "chart" becomes "chart.jpg" and "logo.svg" becomes
  // "logo.svg.jpg".
  if (!IsPictureFile(web) || LowerExt(web) == QLatin1String(".svg")) web += QStringLiteral(".jpg");
  QString uid = web;
  for (int n = 2; MediaExists(uid); ++n) uid = web + QLatin1Char('-') + QString::number(n);
  const QString stored = NextFreeName(web, true);

  // A picture without a source file: transparent parts go onto white, as in a JPEG.
  QImage bitmap(image.size(), QImage::Format_RGB32);
  bitmap.fill(Qt::white);
  {
    // The block ends the painter before the bitmap is handed on; a QImage should not be copied
    // while a painter is active on it.
    QPainter painter(&bitmap);
    painter.drawImage(0, 0, image);
  }

  TXMLTag* element = FML->AddChild(QStringLiteral("media"));
  element->SetAttr(QStringLiteral("uid"), uid);
  // With an empty source path ImportMedia cannot match this entry, because it searches for the
  // absolute path of a file.
  element->WriteString(QStringLiteral("srcfn"), QString());
  element->WriteString(QStringLiteral("dstfn"), stored);
  if (!title.isEmpty()) element->WriteString(QStringLiteral("title"), title);
  if (!alt.isEmpty()) element->WriteString(QStringLiteral("alt") + FLangISO639Ext, alt);
  element->WriteDateTime(QStringLiteral("date"), QDateTime::currentDateTime());
  element->WriteInteger(QStringLiteral("srcsz"), 0);
  FModified = true;
  try {
    // The bitmap has no alpha channel after the white fill, hence no transparent colour; the last
    // 0 sets no size limit.
    StoreStillBitmap(bitmap, false, QColor(), stored, std::max(bitmap.width(), bitmap.height()), 0);
  } catch (const std::exception& e) {
    AppServices().Log(QStringLiteral("Media import failed: %1").arg(QString::fromLocal8Bit(e.what())));
    // The same clean-up as for a new entry in ImportMedia: the entry, the stored files and the
    // WebP twins.
    delete element;
    DeleteMediaFiles(stored);
    const QString twin = QFileInfo(stored).completeBaseName() + QStringLiteral(".webp");
    if (twin != stored) DeleteMediaFiles(twin);
    return {};
  }
  return uid;
}

// Imports the edited file as a medium of its own, with the texts of the old one. The old stored
// name is just the wish: while its files exist, NextFreeName adds a number.
QString TZvMediaLib::ReImportEditedImage(const QString& editedFile, TXMLTag* oldMedia) {
  if (!oldMedia) return {};
  const QString dst = oldMedia->ReadString(QStringLiteral("dstfn"));
  const QString title = oldMedia->ReadString(QStringLiteral("title"));
  const QString desc = oldMedia->ReadString(QStringLiteral("desc"));
  const QString alt = oldMedia->ReadString(QStringLiteral("alt") + FLangISO639Ext);
  const QString src = oldMedia->ReadString(QStringLiteral("srcfn"));
  TXMLTag* created = nullptr;
  const QString uid = ImportMedia(editedFile, &created, dst, title, desc, alt, 0);
  // The entry must point to the original source, because EditImage deletes the edited file
  // afterwards. "srcsz" keeps the edited file's size, so importing the original again does not
  // match this entry unless the sizes happen to be equal.
  if (created) created->WriteString(QStringLiteral("srcfn"), src);
  return uid;
}
