// The catalogue side of the media library: folders, the catalogue file, lookups of stored
// files, texts, watermark marks, deletion and garbage collection.
#include "uzvMediaLib.h"

#include <mutex>

#include "sDVDesktop.h"
#include "sDVFiles.h"
#include "sDVNames.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvPictureFiles.h"
#include "uzvBitmapGeometry.h"
#include "uzvCaptchaPictures.h"
#include "uzvSite.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

QString MediaUrlPrefix;
bool WebPConversionStopped = false;

namespace {

TZvMediaSlideHooks gSlideHooks;

// isFile() is false for a folder, so a media folder joined with an empty name does not count as an
// existing file.
bool Exists(const QString& path) { return QFileInfo(path).isFile(); }

} // namespace

// Until this has run the hooks are empty std::function objects, and calling an empty one throws
// std::bad_function_call, so callers must test a hook first.
void SetMediaSlideHooks(TZvMediaSlideHooks hooks) { gSlideHooks = std::move(hooks); }
const TZvMediaSlideHooks& MediaSlideHooks() { return gSlideHooks; }

void RegisterMediaLib() {
  // The library keeps the site as a plain pointer and asks it for the WebP settings later, so the
  // site must outlive the library made here.
  SetSiteMediaLibFactory([](TZvSite& site, const QString& mlFilename, const QString& mlDir) {
    return std::make_unique<TZvMediaLib>(mlFilename, mlDir, &site);
  });
}

void RegisterMediaHooks() {
  RegisterMediaLib();
  // The site check of older sites makes their captcha pictures.
  SetSiteCaptchaBuilder(BuildSiteCheckCaptcha);
}

// The cast gives null both for a library of another type and for a site that has none, so callers
// need a single test.
TZvMediaLib* SiteMediaLib(const TZvSite& site) { return dynamic_cast<TZvMediaLib*>(site.MediaLib()); }

// Walks the path from its root and replaces each part by the name found on disk. A stored
// "/data/pics/a.jpg" whose file is "/data/Pics/A.JPG" goes through "/data/", "/data/Pics/" and
// ends as "/data/Pics/A.JPG". An empty path gives an empty result.
QString FindFileIgnoringCase(const QString& path) {
  if (path.isEmpty()) return {};
  // The common case ends here without listing any folder.
  if (QFileInfo::exists(path)) return path;
  const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
  QStringList parts = clean.split(QLatin1Char('/'));
  QString current;
  int first = 0;
  // Splitting an absolute path gives an empty first part, so the walk starts at "/" with part 1. A
  // relative path keeps current empty and starts at part 0.
  if (clean.startsWith(QLatin1Char('/'))) {
    current = QStringLiteral("/");
    first = 1;
  } else if (!parts.isEmpty() && parts.first().endsWith(QLatin1Char(':'))) {
    // The slash is needed: on Windows "C:" alone means the current folder of that drive, not its
    // root.
    current = parts.first() + QLatin1Char('/');
    first = 1;
  }
  for (int i = first; i < parts.size(); ++i) {
    const QString& part = parts.at(i);
    if (part.isEmpty()) continue;
    const QString exact = current + part;
    if (QFileInfo::exists(exact)) {
      // The slash goes only between parts; the last part is the file itself and gets none.
      current = exact + (i + 1 < parts.size() ? QStringLiteral("/") : QString());
      continue;
    }
    // An empty current means the first part of a relative path, looked up in the working folder.
    // Hidden and system entries are listed too, since a stored path may lead through them. Sorting
    // by name gives a fixed choice when several entries differ only in letter case.
    const QStringList entries =
        QDir(current.isEmpty() ? QStringLiteral(".") : current)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    QString found;
    for (const QString& e : entries)
      if (e.compare(part, Qt::CaseInsensitive) == 0) {
        found = e;
        break;
      }
    if (found.isEmpty()) return {};
    current += found + (i + 1 < parts.size() ? QStringLiteral("/") : QString());
  }
  return QFileInfo::exists(current) ? current : QString();
}

// ---- construction, load, save ------------------------------------------------------------------

TZvMediaLib::TZvMediaLib(const QString& mlFilename, const QString& mediaDir, TZvSite* site)
    : FParentSite(site), FXMLData(std::make_unique<TXMLParser>()) {
  FFilename = QDir::fromNativeSeparators(mlFilename);
  FMediaDir = QDir::fromNativeSeparators(mediaDir);
  // Every path in this class is made by joining a folder and a name directly, so each folder must
  // end in a slash.
  if (!FMediaDir.endsWith(QLatin1Char('/'))) FMediaDir += QLatin1Char('/');
  FImgDir = FMediaDir + QStringLiteral("img/");
  // The folder names here must stay the same as those in GetMediaImgMaxDir, which builds these
  // paths a second time through SizeDir.
  FImgDirSQI = FImgDir + QStringLiteral("sq_icon/");
  FImgDirSQT = FImgDir + QStringLiteral("sq_thumb/");
  FImgDirT = FImgDir + QStringLiteral("thumb/");
  FImgDirS = FImgDir + QStringLiteral("small/");
  FImgDirM = FImgDir + QStringLiteral("medium/");
  FImgDirL = FImgDir + QStringLiteral("large/");
  FImgDirXL = FImgDir + QStringLiteral("xlarge/");
  // Without a site the temporary folder lies under the catalogue's own folder.
  FImgTemp = site ? site->DirData() + QStringLiteral("_temp/")
                  : QFileInfo(FFilename).absolutePath() + QStringLiteral("/Data/_temp/");
  for (const QString& d : {FMediaDir, FImgDir, FImgDirSQI, FImgDirSQT, FImgDirT, FImgDirS, FImgDirM,
                           FImgDirL, FImgDirXL, FImgTemp})
    QDir().mkpath(d);
  Load();
}

TZvMediaLib::~TZvMediaLib() = default;

// Replaces the whole tree, so TXMLTag pointers obtained before a reload must not be used
// afterwards. FML points into the new tree and is set again below. A missing file is not damage:
// the library simply starts empty.
void TZvMediaLib::Load() {
  FXMLData = std::make_unique<TXMLParser>();
  FDamaged = false;
  if (QFileInfo::exists(FFilename)) {
    bool read = false;
    try {
      read = FXMLData->Parse(LoadTextFileAuto(FFilename));
    } catch (const EDVFileError& e) {
      AppServices().Log(e.Message());
    }
    // The mark stays until the next Load; Save does not clear it. GarbageCollect therefore remains
    // switched off for as long as this tree is in use, even after a good save.
    FDamaged = !read;
    if (!read) {
      // What could be read is used; the damaged file is kept beside it before any save
      // replaces it.
      const QString copy = FFilename + QStringLiteral(".damaged");
      // QFile::copy does not overwrite, so an earlier copy has to go first.
      QFile::remove(copy);
      QFile::copy(FFilename, copy);
      AppServices().Log(QStringLiteral("The media library catalogue could not be read completely; a copy is kept as %1")
                            .arg(QDir::toNativeSeparators(copy)));
    }
  }
  FML = FXMLData->FindTag(QStringLiteral("medialib"));
  if (!FML) {
    // A document holds one root element: anything else read is dropped.
    if (FXMLData->Count() > 0) {
      AppServices().Log(QStringLiteral("Media library catalogue without its root element: %1")
                            .arg(QDir::toNativeSeparators(FFilename)));
      FXMLData = std::make_unique<TXMLParser>();
    }
    FML = FXMLData->FindTag(QStringLiteral("medialib"), true);
  }
  // A root element created just now does not count as a change.
  FModified = false;
}

void TZvMediaLib::Save() {
  if (!FXMLData) return;
  if (!SaveTextFile(FFilename, FXMLData->Generate(), TDVEncoding::UTF8, true))
    throw EDVFileError(QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(FFilename)));
  // Reached only after a successful write; when the exception is thrown the flag keeps its value.
  FModified = false;
}

// ---- settings of the site --------------------------------------------------------------------

bool TZvMediaLib::UseWebP() const { return FParentSite && FParentSite->GetUseWebP(); }
bool TZvMediaLib::FullWebP() const { return FParentSite && FParentSite->GetFullWebP(); }

// The "img/" folder itself and the temporary folder are left out, so DeleteMediaFiles and the
// sweep in GarbageCollect do not touch files lying directly in them.
QStringList TZvMediaLib::StoredFolders() const {
  return {FMediaDir, FImgDirSQI, FImgDirSQT, FImgDirT, FImgDirS, FImgDirM, FImgDirL, FImgDirXL};
}

// ---- lookups ---------------------------------------------------------------------------------

TXMLTag* TZvMediaLib::FindMedia(const QString& uid) const {
  return FML ? FML->FindAttrTag(QStringLiteral("media"), QStringLiteral("uid"), uid) : nullptr;
}

bool TZvMediaLib::MediaExists(const QString& uid) const { return !uid.isEmpty() && FindMedia(uid); }

// Goes by the extension alone, the file is not opened. LowerExt makes "A.JPG" match ".jpg".
bool TZvMediaLib::IsPictureFile(const QString& fileName) {
  static const QStringList exts{QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".png"),
                                QStringLiteral(".gif"), QStringLiteral(".webp"), QStringLiteral(".bmp"),
                                QStringLiteral(".svg")};
  return exts.contains(LowerExt(fileName));
}

// Judged by the source name, not the stored one, whose extension can differ, for instance after
// GarbageCollect has switched it to ".webp".
bool TZvMediaLib::MediaIsPic(const QString& uid) const { return IsPictureFile(GetMediaSrc(uid)); }

QString TZvMediaLib::GetMediaSrc(const QString& uid) const {
  const TXMLTag* m = FindMedia(uid);
  return m ? m->ReadString(QStringLiteral("srcfn")) : QString();
}

QString TZvMediaLib::GetMediaSrcFile(const QString& uid) const {
  return FindFileIgnoringCase(GetMediaSrc(uid));
}

// S is the long side asked for, P prefers the square thumbnail, T refuses anything smaller than S.
// With S = 500 and files in "small/" and "medium/" the result is the medium one, since 500 is
// above 480 but within 768.
QString TZvMediaLib::GetMediaFilePath(const TXMLTag* media, int S, bool P, bool T) const {
  if (!media) return {};
  const QString N = media->ReadString(QStringLiteral("dstfn"));
  if (N.isEmpty()) return {};
  // A file directly in the media folder has no size variants, so it is returned whatever S, P and
  // T say.
  if (Exists(FMediaDir + N)) return FMediaDir + N;
  auto has = [&](const QString& dir) { return Exists(dir + N); };
  // The smallest variant at least as large as asked.
  if (S <= kSzIcon && has(FImgDirSQI)) return FImgDirSQI + N;
  if (P && S <= kSzThumb && has(FImgDirSQT)) return FImgDirSQT + N;
  if (S <= kSzThumb && has(FImgDirT)) return FImgDirT + N;
  if (S <= kSzSmall && has(FImgDirS)) return FImgDirS + N;
  if (S <= kSzMedium && has(FImgDirM)) return FImgDirM + N;
  if (S <= kSzLarge && has(FImgDirL)) return FImgDirL + N;
  if (S <= kSzXLarge && has(FImgDirXL)) return FImgDirXL + N;
  if (T) return {};
  // Else the largest variant not larger than asked.
  QString choice;
  // Each later hit replaces the earlier one, so the tests must run from small to large. With S =
  // 1024 and files only in "thumb/" and "small/", choice becomes the thumbnail and then the small
  // one. The icon has no size test and is the last resort.
  if (has(FImgDirSQI)) choice = FImgDirSQI;
  if (P && S >= kSzThumb && has(FImgDirSQT)) choice = FImgDirSQT;
  else if (S >= kSzThumb && has(FImgDirT)) choice = FImgDirT;
  if (S >= kSzSmall && has(FImgDirS)) choice = FImgDirS;
  if (S >= kSzMedium && has(FImgDirM)) choice = FImgDirM;
  if (S >= kSzLarge && has(FImgDirL)) choice = FImgDirL;
  if (S >= kSzXLarge && has(FImgDirXL)) choice = FImgDirXL;
  return choice.isEmpty() ? QString() : choice + N;
}

QString TZvMediaLib::WebPath(const QString& fullPath) const {
  const QString p = QDir::fromNativeSeparators(fullPath);
  // The slash before "_media" is matched but cut off by pos + 1: "C:/site/_media/img/small/a.jpg"
  // becomes "_media/img/small/a.jpg". A path outside the media folder, or an empty one, gives an
  // empty result without the prefix.
  const qsizetype pos = p.indexOf(QStringLiteral("/_media/"));
  if (pos < 0) return {};
  const QString web = p.mid(pos + 1);
  return MediaUrlPrefix.isEmpty() ? web : MediaUrlPrefix + web;
}

QString TZvMediaLib::GetMediaWebPath(const TXMLTag* media, int szMin, bool bPreferSq) const {
  return WebPath(GetMediaFilePath(media, szMin, bPreferSq, false));
}

QString TZvMediaLib::GetMediaFullPath(const QString& uid, int szMin, bool bPreferSq, bool bStrictSize) const {
  return GetMediaFilePath(FindMedia(uid), szMin, bPreferSq, bStrictSize);
}

QString TZvMediaLib::GetMediaRelPath(const QString& uid, int szMin, bool bPreferSq) const {
  return WebPath(GetMediaFullPath(uid, szMin, bPreferSq, false));
}

QString TZvMediaLib::GetMediaRelPathFromFP(const QString& fullPath) const { return WebPath(fullPath); }

// Decided by the extension of the source name. An unknown uid and an extension not listed both
// give an empty string.
QString TZvMediaLib::GetMediaMimeType(const QString& uid) const {
  const QString ext = LowerExt(GetMediaSrc(uid));
  if (ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg")) return QStringLiteral("image/jpeg");
  if (ext == QLatin1String(".gif")) return QStringLiteral("image/gif");
  if (ext == QLatin1String(".png")) return QStringLiteral("image/png");
  if (ext == QLatin1String(".ico")) return QStringLiteral("image/x-icon");
  if (ext == QLatin1String(".webp")) return QStringLiteral("image/webp");
  if (ext == QLatin1String(".svg")) return QStringLiteral("image/svg+xml");
  return {};
}

namespace {
// The language suffix is joined to the key to name the translated element. The main text is used
// only when that element is absent; one that exists but is empty stays empty.
QString LocText(const TXMLTag* m, const QString& key, const QString& suffix) {
  if (!m) return {};
  if (suffix.isEmpty()) return m->ReadString(key);
  if (const TXMLTag* t = m->FindTag(key + suffix)) return t->AsString();
  return m->ReadString(key);
}
} // namespace

QString TZvMediaLib::GetMediaAlt(const QString& uid) const {
  return LocText(FindMedia(uid), QStringLiteral("alt"), FLangISO639Ext);
}

// Writes the text of the current language only; with an empty suffix that is the main text. An
// unknown uid changes nothing and leaves the library unmodified.
void TZvMediaLib::SetMediaAlt(const QString& uid, const QString& alt) {
  if (TXMLTag* m = FindMedia(uid)) {
    m->WriteString(QStringLiteral("alt") + FLangISO639Ext, alt);
    FModified = true;
  }
}

QString TZvMediaLib::GetMediaTitle(const QString& uid) const {
  return LocText(FindMedia(uid), QStringLiteral("title"), FLangISO639Ext);
}

void TZvMediaLib::SetMediaTitle(const QString& uid, const QString& title) {
  if (TXMLTag* m = FindMedia(uid)) {
    m->WriteString(QStringLiteral("title") + FLangISO639Ext, title);
    FModified = true;
  }
}

QString TZvMediaLib::GetMediaImgMaxDir(const QString& uid) const {
  const TXMLTag* m = FindMedia(uid);
  if (!m) return {};
  const QString N = m->ReadString(QStringLiteral("dstfn"));
  if (N.isEmpty()) return {};
  // Largest first, so the first file found decides. A medium stored directly in the media folder
  // matches none of these and gives an empty name.
  for (const char* d : {"xlarge", "large", "medium", "small", "thumb", "sq_thumb", "sq_icon"}) {
    const QString name = QString::fromLatin1(d);
    if (Exists(SizeDir(name) + N)) return name;
  }
  return {};
}

qint64 TZvMediaLib::StoredPictureSize(const QString& fileName) const {
  const QFileInfo info(fileName);
  // Without a file there is no time or length to check an entry against, so nothing is cached.
  if (!info.isFile()) return GetPictureSize(fileName);
  // Time and length are taken before the header is read. If the file is replaced in between, the
  // entry carries the old values, fails the comparison on the next call and is read again.
  const QDateTime modified = info.lastModified();
  const qint64 length = info.size();
  // Pages made on several threads ask at once.
  static std::mutex lock;
  {
    const std::lock_guard hold(lock);
    auto it = FSizeCache.constFind(fileName);
    if (it != FSizeCache.constEnd() && it->modified == modified && it->length == length) return it->size;
  }
  // Read without holding the lock, so other threads are not held up by the disk. Two threads may
  // read the same file at once; the later insert just replaces the earlier entry.
  const qint64 size = GetPictureSize(fileName);
  const std::lock_guard hold(lock);
  FSizeCache.insert(fileName, TSizeEntry{modified, length, size});
  return size;
}

// Returns 0 when no size folder holds the medium and -1 when its size could not be had.
int TZvMediaLib::GetMediaImgMaxWidth(const QString& uid) const {
  const QString dir = GetMediaImgMaxDir(uid);
  if (dir.isEmpty()) return 0;
  // FindMedia cannot return null here, because a non-empty dir means the uid was found. Width and
  // height come packed in one number, so -1 must be tested before unpacking.
  const qint64 size = StoredPictureSize(SizeDir(dir) + FindMedia(uid)->ReadString(QStringLiteral("dstfn")));
  return size == -1 ? -1 : PictureSizeWidth(size);
}

int TZvMediaLib::GetMediaImgMaxHeight(const QString& uid) const {
  const QString dir = GetMediaImgMaxDir(uid);
  if (dir.isEmpty()) return 0;
  const qint64 size = StoredPictureSize(SizeDir(dir) + FindMedia(uid)->ReadString(QStringLiteral("dstfn")));
  return size == -1 ? -1 : PictureSizeHeight(size);
}

bool TZvMediaLib::IsMediaImgRetina(const QString& uid, int displayWidth) const {
  // For a display width of 400 the largest variant must be at least 800 wide: 768 is not enough,
  // 1024 is.
  return GetMediaImgMaxWidth(uid) >= displayWidth * 2;
}

// Several media may share one stored file; their uids are returned in one string, separated by
// spaces.
QString TZvMediaLib::GetMediaUID(const QString& storedName) const {
  QStringList uids;
  if (FML)
    for (const TXMLTag* m : FML->FindTags(QStringLiteral("media")))
      if (m->ReadString(QStringLiteral("dstfn")) == storedName) uids << m->GetAttr(QStringLiteral("uid"));
  return uids.join(QLatin1Char(' '));
}

// ---- watermarks -------------------------------------------------------------------------------

namespace {
bool NeedsWatermark(const TZvMediaLib& lib, const TXMLTag* m, int szMin) {
  if (m->ReadBool(QStringLiteral("watermarked"))) return false;
  // The strict lookup gives an empty path when no variant reaches szMin, and such a medium needs
  // no mark. Neither do formats other than JPEG and PNG.
  const QString ext = LowerExt(lib.GetMediaFilePath(m, szMin, false, true));
  return ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg") || ext == QLatin1String(".png");
}
} // namespace

void TZvMediaLib::EnumUnWatermarkedMedia(QStringList& list, int szMin) const {
  list.clear();
  if (!FML) return;
  for (const TXMLTag* m : FML->FindTags(QStringLiteral("media")))
    if (NeedsWatermark(*this, m, szMin)) list << m->GetAttr(QStringLiteral("uid"));
}

// Also true for media that need no mark, such as a GIF or a picture smaller than szMin. An unknown
// uid gives false.
bool TZvMediaLib::IsMediaWatermarked(const QString& uid, int szMin) const {
  const TXMLTag* m = FindMedia(uid);
  if (!m) return false;
  if (m->ReadBool(QStringLiteral("watermarked"))) return true;
  return !NeedsWatermark(*this, m, szMin);
}

void TZvMediaLib::MarkMediaAsWM(const QString& uid) {
  if (TXMLTag* m = FindMedia(uid)) {
    m->WriteBool(QStringLiteral("watermarked"), true);
    FModified = true;
  }
}

// ---- removal ----------------------------------------------------------------------------------

void TZvMediaLib::DeleteMediaFiles(const QString& storedName) {
  // A stored name is a bare file name; one with a separator could lead out of the stored folders.
  if (storedName.isEmpty() || storedName.contains(QLatin1Char('/')) || storedName.contains(QLatin1Char('\\')))
    return;
  // Only files with exactly this name go. A WebP twin with a different extension stays until
  // GarbageCollect finds it as a stray.
  for (const QString& dir : StoredFolders())
    if (Exists(dir + storedName)) QFile::remove(dir + storedName);
}

bool TZvMediaLib::DelMedia(const QString& uid) {
  if (!FML || uid.isEmpty()) return false;
  const TXMLTags found = FML->FindAttrTags(QStringLiteral("media"), QStringLiteral("uid"), uid);
  if (found.isEmpty()) return false;
  DeleteMediaFiles(found.first()->ReadString(QStringLiteral("dstfn")));
  delete found.first();
  return true;
}

void TZvMediaLib::DeleteAllMediaTitles() {
  if (!FML) return;
  for (TXMLTag* m : FML->FindTags(QStringLiteral("media"))) m->DeleteTag(QStringLiteral("title"));
}

// Cuts each source path down to its file name, so that "d:\pics\a.jpg" becomes "a.jpg" and folder
// names do not leave with the export. The extension survives, which MediaIsPic and
// GetMediaMimeType depend on. A medium without a source gets a random name.
void TZvMediaLib::ClearSrcBeforeExport() {
  if (!FML) return;
  for (TXMLTag* m : FML->FindTags(QStringLiteral("media"))) {
    const QString src = m->ReadString(QStringLiteral("srcfn"));
    m->WriteString(QStringLiteral("srcfn"),
                   src.isEmpty() ? RandomAlphaNum(8)
                                 : QFileInfo(QString(src).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName());
  }
}

void TZvMediaLib::GarbageCollect(const QSet<QString>& usedMediaUids) {
  if (!FML) return;
  const TXMLTags all = FML->FindTags(QStringLiteral("media"));
  // With no media at all, every stored file would count as a stray; an empty catalogue therefore
  // ends the collection.
  if (all.isEmpty()) return;
  if (FDamaged) {
    // Files of media the damaged catalogue lost would look unused.
    AppServices().Log(QStringLiteral("Media library garbage collection skipped: the catalogue was damaged"));
    return;
  }

  // With full WebP a medium switches to its twin, "photo.jpg" to "photo.webp", once any stored
  // folder holds that twin. The old file is not removed here: its name is no longer in the
  // catalogue, so the sweep at the end takes it as a stray.
  if (FullWebP()) {
    for (TXMLTag* m : all) {
      const QString name = m->ReadString(QStringLiteral("dstfn"));
      const QString ext = LowerExt(name);
      if (!IsPictureFile(name) || ext == QLatin1String(".svg") || ext == QLatin1String(".webp")) continue;
      const QString twin = name.left(name.size() - ext.size()) + QStringLiteral(".webp");
      bool found = false;
      for (const QString& dir : StoredFolders())
        if (Exists(dir + twin)) found = true;
      if (found) {
        DebugTrace(QStringLiteral("TZvMediaLib.GarbageCollect: FullWebP is active => deleting ") + name);
        m->WriteString(QStringLiteral("dstfn"), twin);
      }
    }
  }

  // Media nothing refers to; uids compare exactly. Their elements go first, their files
  // only once the catalogue that no longer names them is written.
  const QSet<QString>& used = usedMediaUids;
  QStringList deadNames;
  // The list is fetched again after this loop, because all still holds pointers to the elements
  // deleted here and must not be used any more.
  for (TXMLTag* m : FML->FindTags(QStringLiteral("media"))) {
    if (used.contains(m->GetAttr(QStringLiteral("uid")))) continue;
    deadNames << m->ReadString(QStringLiteral("dstfn"));
    delete m;
  }

  // Stray files: names no medium stores (nor, with WebP on, names of their twins).
  QSet<QString> keep;
  const bool webp = UseWebP();
  for (const TXMLTag* m : FML->FindTags(QStringLiteral("media"))) {
    const QString name = m->ReadString(QStringLiteral("dstfn"));
    if (name.isEmpty()) continue;
    keep.insert(name);
    if (webp) {
      const QString ext = LowerExt(name);
      // A twin is kept without checking that it exists; a name without a file does no harm in the
      // set.
      keep.insert(name.left(name.size() - ext.size()) + QStringLiteral(".webp"));
    }
  }
  try {
    Save();
  } catch (const EDVFileError& e) {
    // Nothing is deleted while the catalogue on disk still names it; the site saves again.
    AppServices().Log(e.Message());
    // The dead elements are already gone from memory and their names are lost with this return.
    // After a later successful save, the next collection finds their files as strays.
    FModified = true;
    return;
  }
  // A dead medium may share its stored file with a living one, so its name is checked against keep
  // first.
  for (const QString& name : deadNames)
    if (!keep.contains(name)) DeleteMediaFiles(name);
  for (const QString& dir : StoredFolders()) {
    QStringList files;
    ListFiles(dir + QStringLiteral("*"), &files, 0, true, false, false);
    for (const QString& f : files) {
      const QFileInfo fi(dir + f);
      // Hidden files are spared. A stray found in one folder is removed from all stored folders at
      // once, since keep applies to the name and not to the folder.
      if (fi.isFile() && !fi.isHidden() && !keep.contains(f)) DeleteMediaFiles(f);
    }
  }
}
