// The media library of a site: the catalogue "medialib.xml" beside the site file and the
// stored files under the output folder's "_media/" (non-pictures and SVG there, pictures in
// the seven size folders of "img/", each optionally with a WebP twin of the same name).
//
// The site creates it through the factory that RegisterMediaLib installs; everything runs
// on the main thread. Imports and the whole-library WebP conversion refuse to start while
// one of them runs already (the picture encoders may process window events meanwhile).
#pragma once

#include "uzvSiteServices.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <functional>
#include <memory>

class TZvSite;
class TXMLParser;
class TXMLTag;
class TZvEncodeJobs;

// Put in front of every non-empty web path the library returns; the site builder sets it
// ("file://" and the output folder) for passes that need absolute addresses.
extern QString MediaUrlPrefix;
// Set when the site is closed during a whole-library WebP conversion; the conversion stops
// at its next check. Cleared when the conversion's progress is shown.
extern bool WebPConversionStopped;

// What the library needs of the theme's slides; the theme layer fills it. Without it a site
// has no slides.
struct TZvMediaSlideHooks {
  std::function<QStringList(TZvSite&)> SlideList;          // file names of the slides
  std::function<void(TZvSite&)> ConvertSlides2WebP;        // writes their WebP twins
};
void SetMediaSlideHooks(TZvMediaSlideHooks hooks);
const TZvMediaSlideHooks& MediaSlideHooks();

// The picture editor: edits the picture of variantFile (the source file, when it exists,
// offers cropping) and writes the result to saveAs; true only when the user confirmed and
// the result was written. The window layer registers it; without one no picture is edited.
using TZvPictureEditor =
    std::function<bool(const QString& variantFile, const QString& sourceFile, const QString& saveAs)>;
void SetMediaPictureEditor(TZvPictureEditor editor);
bool HasMediaPictureEditor();

// Installs TZvMediaLib as the media library of every site opened from now on.
void RegisterMediaLib();
// What the media layer fills at start-up: the sites' media library and the captcha pictures
// of the site check.
void RegisterMediaHooks();

// The resampler the size variants are shrunk with: the three-lobe Lanczos kernel, as sharp as
// the common picture tools' shrinking (a linear one leaves them visibly softer).
inline constexpr char kMediaVariantResampler[] = "TLanczosKernel";

// The nominal long sides of the size folders.
enum : int { kSzIcon = 75, kSzThumb = 160, kSzSmall = 480, kSzMedium = 768, kSzLarge = 1024, kSzXLarge = 1600 };

class TZvMediaLib : public IZvSiteMediaLib {
public:
  // Creates the folders when missing, then loads the catalogue. site may be null (no WebP,
  // no lazy loading, main language).
  TZvMediaLib(const QString& mlFilename, const QString& mediaDir, TZvSite* site);
  ~TZvMediaLib() override;
  TZvMediaLib(const TZvMediaLib&) = delete;
  TZvMediaLib& operator=(const TZvMediaLib&) = delete;

  // --- the site's view ---
  bool Modified() const override { return FModified; }
  void SetModified(bool value) override { FModified = value; }
  QString LangISO639Ext() const override { return FLangISO639Ext; }
  void SetLangISO639Ext(const QString& ext) override { FLangISO639Ext = ext; }
  void Save() override;
  void GarbageCollect(const QSet<QString>& usedMediaUids) override;
  bool ConvertAllToWebP() override { return ConvertAllMedia2WebP(); }

  // --- catalogue ---
  void Load();
  bool MediaExists(const QString& uid) const override;
  bool MediaIsPic(const QString& uid) const;
  // The stored source path (lower case); GetMediaSrcFile finds that file on disk whatever
  // the letter case of its folders and name.
  QString GetMediaSrc(const QString& uid) const override;
  QString GetMediaSrcFile(const QString& uid) const;
  QString GetMediaFullPath(const QString& uid, int szMin, bool bPreferSq, bool bStrictSize) const override;
  QString GetMediaRelPath(const QString& uid, int szMin, bool bPreferSq) const override;
  QString GetMediaRelPathFromFP(const QString& fullPath) const;
  QString GetMediaMimeType(const QString& uid) const override;
  QString GetMediaAlt(const QString& uid) const override;
  void SetMediaAlt(const QString& uid, const QString& alt) override;
  QString GetMediaTitle(const QString& uid) const override;
  void SetMediaTitle(const QString& uid, const QString& title);
  QString GetMediaImgMaxDir(const QString& uid) const;
  int GetMediaImgMaxWidth(const QString& uid) const;
  int GetMediaImgMaxHeight(const QString& uid) const;
  bool IsMediaImgRetina(const QString& uid, int displayWidth) const;
  QString GetMediaUID(const QString& storedName) const;
  void EnumUnWatermarkedMedia(QStringList& list, int szMin) const;
  bool IsMediaWatermarked(const QString& uid, int szMin) const;
  void MarkMediaAsWM(const QString& uid);
  bool DelMedia(const QString& uid);
  void DeleteAllMediaTitles() override;
  void ClearSrcBeforeExport();

  static bool IsPictureFile(const QString& fileName);
  // The element of a uid (the last one holding it), none when absent.
  TXMLTag* FindMedia(const QString& uid) const;
  QString GetMediaFilePath(const TXMLTag* media, int szMin, bool bPreferSq, bool bStrictSize) const;
  QString GetMediaWebPath(const TXMLTag* media, int szMin, bool bPreferSq) const;
  void DeleteMediaFiles(const QString& storedName);

  // --- import ---
  QString AddMedia(const QString& fileName, const QString& dstName, const QString& title,
                   const QString& description, const QString& alt, int maxExtent) override;
  // The import; media receives the element created or refreshed (none when the medium was
  // reused as it is). Returns the uid; empty when nothing could be stored.
  QString ImportMedia(const QString& fileName, TXMLTag** media, const QString& dstName,
                      const QString& title, const QString& description, const QString& alt,
                      int maxExtent);
  // Stores a picture held in memory (a pasted one) as a new medium named after dstName (a
  // JPEG when the name has no picture extension); it has no source file. Returns the uid;
  // empty when nothing could be stored (logged).
  QString AddMediaImage(const QImage& image, const QString& dstName, const QString& title, const QString& alt);
  QString ReImportEditedImage(const QString& editedFile, TXMLTag* oldMedia);
  // Opens the picture editor on a medium; the edited picture becomes a new medium whose uid
  // is returned. Empty when nothing changed: no such medium, an animation or an SVG picture
  // (each told to the user), no editor, Cancel, or a result that could not be stored
  // (reported; the medium keeps its picture).
  QString EditImage(const QString& uid);

  // --- responsive markup ---
  QString GetMediaImgHtml(const QString& uid, QString& script, int width, int height,
                          bool zoomOnClick, bool bPreferSq, bool zoomOnHover) const;

  // --- WebP and optimisation ---
  // The WebP twin of a picture file when the site uses WebP; the file itself otherwise.
  // A twin whose encoding failed is reported by an exception.
  QString Convert2WebP(const QString& fileName) const;
  bool ConvertAllMedia2WebP();
  bool ConfirmConvertAllMedia2WebP();
  bool ConfirmConvertToFullWebP();
  int GetWebPDurationInMinutes() const;
  // Runs jpegoptim and pngnq over the pictures of one folder; false when a tool is missing
  // (one message in the log lines). onLine, when given, receives each log line as it comes.
  bool OptimizeFolder(const QString& folder, QStringList* log,
                      const std::function<void(const QString&)>& onLine = {});
  void OptimizeImgSize(QStringList* log, const std::function<void(const QString&)>& onLine = {});
  // The pending conversion's total (what the indicator keeps) and its progress text.
  int WebPTotal() const { return FWebPTotal; }
  void SetWebPTotal(int total) { FWebPTotal = total; }
  const QString& WebPProgressText() const { return FWebPProgressText; }
  // Called after every converted file (tests count, windows repaint).
  void SetWebPProgressHook(std::function<void(int count, const QString& text)> hook) {
    FWebPProgressHook = std::move(hook);
  }

  // --- folders ("/" separated, each ending in "/") ---
  const QString& FileName() const { return FFilename; }
  const QString& MediaDir() const { return FMediaDir; }
  const QString& ImgDir() const { return FImgDir; }
  QString SizeDir(const QString& name) const { return FImgDir + name + QLatin1Char('/'); }
  // The media folder and the seven size folders, in the order the batches take them.
  QStringList StoredFolders() const;
  TXMLParser* XMLData() const { return FXMLData.get(); }
  TXMLTag* Root() const { return FML; }
  TZvSite* Site() const { return FParentSite; }
  // True while an import or the WebP batch runs; the window that closes the site waits for
  // its end (after setting WebPConversionStopped) before it frees the site.
  bool Busy() const { return FBusy; }

private:
  bool UseWebP() const;
  bool FullWebP() const;
  QString NextFreeName(const QString& webName, bool picture) const;
  void StoreStillPicture(const QString& source, const QString& storedName, int width, int height,
                         int maxExtent);
  // The size variants of a decoded still picture whose original long side is L.
  void StoreStillBitmap(QImage bitmap, bool transparent, const QColor& transparentColor, const QString& storedName,
                        int L, int maxExtent);
  void StoreAnimatedPicture(const QString& source, const QString& storedName, int width, int height,
                            bool gif, int maxExtent);
  void StoreSquares(const QImage& squareSource, const QString& storedName, int maxExtent,
                    TZvEncodeJobs& jobs, bool transparent, const QColor& transparentColor);
  QString WebPath(const QString& fullPath) const;
  // The size of a stored picture file (GetPictureSize), its header read once for as long as
  // the file keeps its time and length: index pages ask for hundreds of pictures.
  qint64 StoredPictureSize(const QString& fileName) const;

  TZvSite* FParentSite = nullptr;
  std::unique_ptr<TXMLParser> FXMLData;
  QString FFilename, FMediaDir, FImgDir, FImgDirSQI, FImgDirSQT, FImgDirT, FImgDirS, FImgDirM,
      FImgDirL, FImgDirXL, FImgTemp;
  TXMLTag* FML = nullptr;
  bool FModified = false;
  QString FLangISO639Ext;
  int FWebPTotal = 0;
  QString FWebPProgressText;
  std::function<void(int, const QString&)> FWebPProgressHook;
  bool FBusy = false; // an import or a batch runs
  bool FDamaged = false; // the catalogue could not be read completely
  struct TSizeEntry {
    QDateTime modified;
    qint64 length = 0;
    qint64 size = 0;
  };
  mutable QHash<QString, TSizeEntry> FSizeCache;
};

// The media library of a site as the renderers use it; none when the site has the plain one.
TZvMediaLib* SiteMediaLib(const TZvSite& site);

// Finds a file whose stored path may differ in letter case from the one on disk: each part
// of the path is matched exactly first, then without regard to case. Empty when none exists.
QString FindFileIgnoringCase(const QString& path);
