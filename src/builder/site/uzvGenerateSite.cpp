#include "uzvGenerateSite.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "sDVEmailAddress.h"
#include "sDVFiles.h"
#include "sDVWriteJournal.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLocale.h"
#include "sDVThreads.h"
#include "uzvAppServices.h"
#include "uzvBuildRecord.h"
#include "uzvGeneratePage.h"
#include "uzvPageContext.h"
#include "uzvPageNames.h"
#include "uzvPageRefs.h"
#include "uzvPageThreads.h"
#include "uzvPictureFiles.h"
#include "uzvRenderState.h"
#include "uzvServiceFileSupport.h"
#include "uzvServiceFiles.h"
#include "uzvSite.h"
#include "uzvSiteAssets.h"
#include "uzvSiteBuildHooks.h"
#include "uzvStagedOutput.h"
#include "uzvTheme.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvTopicPages.h"
#include "uzvTopicsMemo.h"

namespace {

QStringList& Failures() {
  static QStringList failures;
  return failures;
}

QString& DuplicateNames() {
  static QString names;
  return names;
}

int& ReusedTopics() {
  static int count = 0;
  return count;
}

std::mutex& FailuresLock() {
  static std::mutex lock;
  return lock;
}

int& ThreadsSetting() {
  static int threads = 0;
  return threads;
}

int& ThreadsUsed() {
  static int threads = 1;
  return threads;
}

// Records a failed write of the build.
void Failed(const QString& what) {
  {
    const std::lock_guard hold(FailuresLock());
    Failures() << what;
  }
  AppServices().Log(QStringLiteral("Build: cannot write \"%1\"").arg(what));
}

void SaveAnsi(const QString& fileName, const QString& text) {
  if (!SaveTextFileAnsi(fileName, text)) Failed(fileName);
}

const QString kPrintCss = QStringLiteral(
    "#mainmenu,#button-cart,#searchbox,#sharebox,#langselect {display:none;} "
    "#site,#page,#content,#topic,#top-content,.zv-para,.btn {font-family:verdana,sans-serif;"
    "font-size:10px;line-height:normal;} h1,#logo {font-size:14px;}.zv-para h2 {font-size:12px;}"
    "h3,h4,h5,h6 {font-size:11px;font-weight:bold;}a:link:after {content:\" \";font-size:1pt;}\r\n");

// The build's view of the progress window: texts carry the language suffix.
class TStepper {
public:
  explicit TStepper(IZvProgress* progress) : FProgress(progress) {}
  void Step(const QString& text) {
    if (!FProgress) return;
    FProgress->SetText(text.isEmpty() ? text : text + Suffix);
    AppServices().ProcessMessages();
  }
  bool Cancelled() const { return FProgress && FProgress->Cancelled(); }
  IZvProgress* Progress() const { return FProgress; }
  QString Suffix;

private:
  IZvProgress* FProgress;
};

// The languages of the build in order: the main language first, then the enabled
// sub-languages in stored order.
QStringList BuildLanguages(TZvSite& site) {
  QStringList langs{site.GetSiteISO639Code()};
  if (!site.GetSiteIsMultilingual()) return langs;
  if (const TXMLTag* list = site.XMLData()->FindTag(QStringLiteral("site.multilingual.languages")))
    for (const TXMLTag* lang : list->Children())
      if (lang->ReadString(QStringLiteral("disabled"), QString()) != QLatin1String("1")) langs << lang->Name();
  return langs;
}

// What a recompressed JPEG of the output carries in its comment: the quality, then the size
// and the digest of the picture it was made from. It keeps that picture's time.
QByteArray RecompressedMarkPrefix(int quality) {
  return QByteArrayLiteral("Zarvo progressive JPEG q=") + QByteArray::number(quality) + QByteArrayLiteral(" size=");
}

QByteArray RecompressedMark(const QString& source, int quality) {
  QFile f(source);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  QCryptographicHash md5(QCryptographicHash::Md5);
  if (!md5.addData(&f)) return QByteArray();
  return RecompressedMarkPrefix(quality) + QByteArray::number(f.size()) + QByteArrayLiteral(" src=") +
         md5.result().toHex();
}

bool IsJpegName(const QString& name) {
  return name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) ||
         name.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive);
}

// For the mirror of the shared folders: a JPEG of the output that the step recompressed from
// a picture of the same time and size (so the mirror does not copy the picture again).
bool IsRecompressedFrom(const QFileInfo& source, const QFileInfo& target, int quality) {
  if (!IsJpegName(target.fileName()) || source.lastModified() != target.lastModified()) return false;
  const QByteArray prefix = RecompressedMarkPrefix(quality) + QByteArray::number(source.size()) + ' ';
  return ReadJpegComment(target.filePath()).startsWith(prefix);
}

// Recompresses the JPEG files of a folder tree of the staged output that the build copied
// or wrote anew, and those of the previous output that are plain copies (left by a build
// without the step); returns how many it recompressed. A copy of the same picture that the
// previous output already holds recompressed with the same quality gets that file back, so
// a rebuild rewrites none of them.
int RecompressNewJpegs(TZvStagedOutput& staged, const QString& folder, int quality) {
  QStringList files;
  FindFilesByExtension(folder, QStringLiteral(".jpg;.jpeg;.JPG;.JPEG;.Jpg;.Jpeg"), files);
  const QByteArray prefix = RecompressedMarkPrefix(quality);
  int count = 0;
  for (const QString& file : files) {
    const QString rel = file.mid(staged.StagingFolder().size());
    if (staged.IsUnchanged(rel)) {
      if (ReadJpegComment(file).startsWith(prefix)) continue;
    } else if (ReadJpegComment(staged.OutputFolder() + rel).startsWith(prefix)) {
      const QByteArray mark = RecompressedMark(file, quality);
      if (ReadJpegComment(staged.OutputFolder() + rel) == mark && staged.RestorePrevious(rel)) continue;
    }
    const QDateTime time = QFileInfo(file).lastModified();
    if (RecompressJpegFile(file, file, quality, RecompressedMark(file, quality))) {
      ++count;
      QFile recompressed(file);
      if (recompressed.open(QIODevice::ReadWrite)) recompressed.setFileTime(time, QFileDevice::FileModificationTime);
    }
    AppServices().ProcessMessages();
  }
  return count;
}

// Whether the build's end adds the ribbons' rules to the style sheets (EndSteps).
bool AddsRibbonRules(TZvSite& site) { return site.FGP_RibbonUsed() && SiteBuildHooks().GenerateRibbonCss; }

// The steps that run whatever way the build ends, in the staging folder.
// sheetsHaveRibbons: the style sheets end with the ribbons' rules already (taken from the
// previous build).
void EndSteps(TZvSite& site, TStepper& step, TZvStagedOutput& staged, bool sheetsHaveRibbons = false) {
  const QString out = site.FDirOutput;
  if (QFileInfo(out).isDir()) {
    const auto& ribbon = SiteBuildHooks().GenerateRibbonCss;
    if (site.FGP_RibbonUsed() && ribbon && !sheetsHaveRibbons) {
      const QString css = ribbon(site);
      const QStringList sheets{QStringLiteral("_frame/style.css"), QStringLiteral("_frame/style-rtl.css")};
      for (const QString& sheet : sheets) {
        if (!QFileInfo::exists(out + sheet)) continue;
        if (sheet.contains(QLatin1String("rtl")) && !site.IsRTLUsed()) continue;
        if (!SaveTextFileUTF8(out + sheet, LoadTextFile(out + sheet, TDVEncoding::UTF8) + css, true))
          Failed(out + sheet);
      }
    }
  }
  if (site.GetUseProgressiveJPEG()) {
    QString text = ZvTr("Use \"Progressive JPEG\" image format");
    text = text.section(u'"', 1, 1);
    step.Step(text.isEmpty() ? QStringLiteral("Progressive JPEG") : text);
    const int quality = site.GetJPEGQuality();
    int count = 0;
    for (const char* folder : {"_frame", "_media"}) {
      count += RecompressNewJpegs(staged, out + QLatin1String(folder), quality);
      if (step.Progress()) step.Progress()->StepIt();
    }
    if (site.FGP_Preview && !PdfExportActive)
      AppServices().Log(QStringLiteral("%1 images converted to Progressive JPEG (quality %2%)").arg(count).arg(quality));
  }
}

void MirrorShared(TZvSite& site, const QString& rel, const TUnpublishedScripts* unpublished = nullptr) {
  const QString source = site.FDirOutputDesign + rel;
  if (!QFileInfo(source).isDir()) {
    // Nothing to mirror: the output loses what it had.
    if (QFileInfo(site.FDirOutput + rel).isDir()) DeleteFolderTree(site.FDirOutput + rel);
    return;
  }
  std::function<bool(const QFileInfo&, const QFileInfo&)> recompressed;
  if (rel == QLatin1String("_media") && site.GetUseProgressiveJPEG())
    recompressed = [quality = site.GetJPEGQuality()](const QFileInfo& from, const QFileInfo& to) {
      return IsRecompressedFrom(from, to, quality);
    };
  // What the output leaves out of the scripts is not copied to be deleted again.
  std::function<bool(const QString&)> skip;
  if (unpublished)
    skip = [unpublished, root = QDir::cleanPath(source) + u'/'](const QString& path) {
      return unpublished->Contains(QStringView(path).mid(root.size()));
    };
  // The program's scripts are linked: the design folder's copies are only ever replaced (by
  // the opening's copy of newer ones), as the build's own files are.
  if (!MirrorFolder(source, site.FDirOutput + rel, true, recompressed, skip, unpublished != nullptr))
    Failed(site.FDirOutput + rel);
  // The folder is there as when its files were copied and then cleaned up, even when all of
  // them are left out.
  if (unpublished && !QDir(source).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
    QDir().mkpath(site.FDirOutput + rel);
}

// Steps 10 to 16: the shared folders of the output.
void UpdateAssets(TZvSite& site, TStepper& step, bool publish, bool useFlat) {
  const QString out = site.FDirOutput;
  step.Step(ZvTr("Updating assets..."));
  const QString design = site.FDirOutputDesign;
  DeleteFileIfExists(design + QStringLiteral("_scripts/bootstrap.2.32.zip"));
  DeleteFolderTree(design + QStringLiteral("_scripts/bootstrap.2.32"));
  DeleteFileIfExists(design + QStringLiteral("_scripts/jquery/datepicker/moment.min.js"));
  // The page files of the previous build that this one does not write again go at its end
  // (RemoveUnwrittenPages), so that a page written with the same bytes keeps its file.
  const TUnpublishedScripts unpublished(site, useFlat);
  for (const char* rel : {"_fields", "_media", "_scripts", "_iserv/blog/data", "_fonts"})
    MirrorShared(site, QLatin1String(rel), qstrcmp(rel, "_scripts") == 0 ? &unpublished : nullptr);

  // The program's own style sheets ("_scripts/css/") go with the rest it leaves out.
  CleanupPublishedScripts(site, useFlat);

  const QString downloads = out + QStringLiteral("_downloads/");
  if (publish && QFileInfo(downloads).isDir()) {
    MirrorShared(site, QStringLiteral("_iserv/dlfiles/data"));
    const QString data = site.FDirData + QStringLiteral("_downloads/");
    // The files sold go into a folder no one can name (servers that ignore ".htaccess" serve
    // "_downloads" like any folder); "dl.php" finds it. What an earlier build left directly
    // in "_downloads" goes.
    const QString name = DownloadsStoreName(site);
    const QString store = downloads + name + u'/';
    if (name.isEmpty()) {
      Failed(downloads);
    } else {
      for (const QFileInfo& entry :
           QDir(downloads).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.fileName() == name) continue;
        if (entry.isDir() && !entry.isSymLink() ? !DeleteFolderTree(entry.filePath())
                                                : !QFile::remove(entry.filePath()))
          Failed(entry.filePath());
      }
      if (site.GetISDownloadFiles_UseZIP()) {
        DeleteFolderTree(store);
        if (CopyFolderZippingFiles(data, store, QString()) > 0) Failed(store);
      } else if (!MirrorFolder(data, store, true)) {
        Failed(store);
      }
    }
    if (name.isEmpty() || !QFileInfo(store).isDir() || IsFolderEmpty(store)) {
      DeleteFolderTree(downloads);
      // The data folder's downloads are the user's: never deleted here.
    } else {
      // Apache 2.4 and, where its access module is missing, the 2.2 form; an empty page in
      // place of a listing that would show the folder's name where neither is read.
      SaveAnsi(downloads + QStringLiteral(".htaccess"),
               QStringLiteral("<IfModule mod_authz_core.c>\r\nRequire all denied\r\n</IfModule>\r\n"
                              "<IfModule !mod_authz_core.c>\r\nOrder deny,allow\r\nDeny from all\r\n</IfModule>\r\n"));
      SaveAnsi(downloads + QStringLiteral("index.html"), zvservice::FolderGuardPage());
    }
  }

  const QString frame = out + QStringLiteral("_frame/");
  QDir().mkpath(frame);
  const QString userPrint = site.FDirRoot + QStringLiteral("print.css");
  if (QFileInfo(userPrint).isFile()) {
    const QString error = CopyFileReplacing(userPrint, frame + QStringLiteral("print.css"));
    if (!error.isEmpty()) throw EDVFileError(error);
  } else {
    SaveAnsi(frame + QStringLiteral("print.css"), kPrintCss);
  }
  for (const char* rel : {"_fields/", "_media/", "_scripts/", "_frame/"}) {
    const QString folder = out + QLatin1String(rel);
    if (QFileInfo(folder).isDir() && !QFileInfo::exists(folder + QStringLiteral("index.html")))
      SaveAnsi(folder + QStringLiteral("index.html"), zvservice::FolderGuardPage());
  }
}

// The files directly in the output that the build did not write (journal) nor take from the
// previous build (claimed in the staged output): the pages of the previous build that the site
// no longer has. The marker of an export stays.
void RemoveUnwrittenPages(const TZvStagedOutput& staged, const TDVWriteJournal& journal) {
  const QString folder = QDir::cleanPath(staged.StagingFolder()) + u'/';
  // The files of the previous output the journal does not name (mostly none): the folder is
  // looked at only for them.
  const QList<QByteArray> before = staged.UnclaimedAtBegin();
  std::vector<QStringList> found(PartsFor(size_t(before.size()), 2000));
  RunInParts(size_t(before.size()), 2000, [&](size_t from, size_t to, size_t part) {
    for (size_t i = from; i < to; ++i) {
      const QString name = QFile::decodeName(before[qsizetype(i)]);
      if (name != QLatin1String(ZvExportMarkerName) && !journal.Files.contains(folder + name))
        found[part] << name;
    }
  });
  QSet<QString> unnamed;
  for (const QStringList& part : found)
    for (const QString& name : part) unnamed.insert(name);
  if (unnamed.isEmpty()) return;
  for (const QString& name : staged.UntouchedFiles())
    if (unnamed.contains(name)) QFile::remove(folder + name);
}

// Step 18: counts the pages for the progress bar and adds the sitemap entries.
int PreparePages(TZvSite& site) {
  const auto& addEntries = SiteBuildHooks().AddSitemapEntries;
  TZvTopic* cookieMore = site.GetCookieConsentMoreTopic();
  // The topics' pages counted on several threads for a large site; -1: a topic left out.
  const QList<TZvTopic*>& topics = site.TopicList()->Topics();
  std::vector<int> counts(size_t(topics.size()), 0);
  ReadSiteInParts(counts.size(), kSiteTopicsPerPart, [&](size_t from, size_t to, size_t) {
    for (size_t i = from; i < to; ++i) {
      TZvTopic* topic = topics[qsizetype(i)];
      if (topic->GetUnderConstruction() || topic == cookieMore) {
        counts[i] = -1;
        continue;
      }
      const QString type = topic->GetType();
      if (type == QLatin1String("page") || type == QLatin1String("album") || type == QLatin1String("catalogue"))
        counts[i] = topic->Item_CountEnabledItems();
    }
  });
  int pages = 0;
  for (qsizetype i = 0; i < topics.size(); ++i) {
    if (counts[size_t(i)] < 0) continue;
    pages += counts[size_t(i)] * (site.FML_EnabledSubLangCount + 1);
    if (addEntries) addEntries(site, *topics[i]);
  }
  return pages;
}

// The pages of a build, made or taken from the previous output (uzvBuildRecord.h), and the
// record of them for the next build.
class TPageReuse {
public:
  // stagingFolder: the staged output's folder (it may still be being made: nothing is looked
  // up in it before the first page).
  TPageReuse(TZvSite& site, TZvStagedOutput& staged, const QString& stagingFolder, TDVWriteJournal& journal,
             const TZvBuildInputs& inputs, const TZvBuildRecord* previous)
      : FSite(site), FStaged(staged), FJournal(journal), FInputs(inputs), FPrevious(previous),
        FStaging(QDir::cleanPath(stagingFolder) + u'/') {
    Next.Site = inputs.Site;
    Next.NamesFree = true;
    // Each topic's pages draw their random numbers from a source of their own, started from
    // this: they are the same whichever thread makes them, and in whatever order.
    FRandomBase = ZvRandom().generate64();
  }
  // The same build's pages made on another thread, noted in that thread's journal.
  TPageReuse(const TPageReuse& other, TDVWriteJournal& journal)
      : FSite(other.FSite), FStaged(other.FStaged), FJournal(journal), FInputs(other.FInputs),
        FPrevious(other.FPrevious), FStaging(other.FStaging), FRandomBase(other.FRandomBase) {
    Next.Site = other.Next.Site;
    Next.NamesFree = true;
  }
  TZvBuildRecord Next;
  TDVWriteJournal& Journal() const { return FJournal; }
  // Whether the previous build's pages may be taken.
  bool Reusing() const { return FPrevious != nullptr; }

  // Takes the pages of a page topic from the previous output when the topic and everything
  // else its pages read are as they were then and its files are all there; false when the
  // pages must be made. The progress steps as for a page made.
  bool Reuse(TZvTopic& topic, IZvProgress* progress) {
    const TZvBuildRecord::TEntry* pages = Reusable(topic);
    if (pages) Take(*pages, progress);
    return pages != nullptr;
  }
  // The first half of Reuse, safe on several threads (the topics of a large site are looked at
  // on several): the previous build's entry of the topic when its pages may be taken; its files
  // in the output folder are then claimed (the build keeps them).
  const TZvBuildRecord::TEntry* Reusable(const TZvTopic& topic) const {
    if (!FPrevious || topic.GetType() != QLatin1String("page")) return nullptr;
    return Found(TZvBuildRecord::Key(FSite.FML_LangISO639, topic.GetTopicUID()), FInputs.Topics.value(&topic));
  }
  // The second half: takes the pages found reusable.
  void Take(const TZvBuildRecord::TEntry& pages, IZvProgress* progress) {
    if (pages.Ribbon()) FSite.FGP_RibbonUsed() = true;
    Next.Add(*FPrevious, pages);
    ++ReusedTopics();
    if (progress) progress->StepIt();
  }

  // A step of the language's pass that is not a topic's pages (the service files): it reads
  // nothing of the topics' own texts, so its files are taken from the previous build, as a
  // topic's pages are, when everything else is as it was then and they are all still there
  // (claimed), and taken() does what the step does besides writing them. A file in a
  // sub-folder that an earlier step of this build removed or replaced (the shared folders'
  // mirror puts its own folders right) is linked back from the previous output. Else make()
  // makes them, noted for the next build when it reports no fault (a step with faults is made
  // again by the next build).
  template <class TMake, class TTaken> void Step(const QString& name, TMake&& make, TTaken&& taken) {
    const QString key = TZvBuildRecord::Key(FSite.FML_LangISO639, QChar(0x1F) + name);
    if (const TZvBuildRecord::TEntry* files = FPrevious ? Found(key, FInputs.Site, true) : nullptr) {
      if (files->Ribbon()) FSite.FGP_RibbonUsed() = true;
      Next.Add(*FPrevious, *files);
      taken();
      return;
    }
    if (const auto pages = MadeStep(make, false)) Next.Add(key, *pages);
  }

  // The theme's style sheets and pictures, which make writes: taken from the previous build as
  // a step's files are (Step) when everything but the topics' own texts is as it was then and
  // they are all still there, the other pictures of their folder deleted as make
  // deletes them (deletePictures(kept)); a file make writes outside the output (the theme's
  // working copy) is not the build's. The sheets end with the ribbons' rules when a page used
  // ribbons (added at the build's end): SheetsHaveRibbons tells whether taken sheets do, and
  // NoteSheets notes them for the next build once that is known.
  template <class TMake, class TDelete> void Sheets(TMake&& make, TDelete&& deletePictures) {
    FSheetsKey = TZvBuildRecord::Key(FSite.FML_LangISO639, QChar(0x1F) + QStringLiteral("style sheets"));
    if (const TZvBuildRecord::TEntry* files = FPrevious ? Found(FSheetsKey, FInputs.Site, true) : nullptr) {
      FSheets = files->Pages();
      FSheetsTaken = true;
      QStringList kept;
      static const QString frame = QStringLiteral("_frame/");
      for (const QString& file : std::as_const(FSheets->Files))
        if (file.startsWith(frame) && file.indexOf(u'/', frame.size()) < 0) kept << file.mid(frame.size());
      deletePictures(kept);
      return;
    }
    FSheetsTaken = false;
    FSheets = MadeStep(make, true);
  }
  bool SheetsTaken() const { return FSheetsTaken; }
  bool SheetsHaveRibbons() const { return FSheetsTaken && FSheets && FSheets->Ribbon; }
  // The taken sheets were made again (the same files).
  void SheetsMadeAgain() { FSheetsTaken = false; }
  // Notes the sheets for the next build; ribbons: whether they end with the ribbons' rules.
  void NoteSheets(bool ribbons) {
    if (!FSheets) return;
    FSheets->Ribbon = ribbons;
    Next.Add(FSheetsKey, *FSheets);
  }

  // Makes the topic's pages, noting the files they write (returned). A topic that fails or
  // writes outside the output is not recorded (the next build makes it again).
  QStringList Make(TZvTopic& topic, IZvProgress* progress) {
    QStringList written;
    TZvBuildRecord::TTopicPages pages;
    pages.Digest = FInputs.Topics.value(&topic);
    const bool recordable = Recorded(pages, written, [&] {
      const TZvRandomScope random(FRandomBase ^ quint64(qHash(topic.GetTopicUID(), size_t(0))));
      try {
        GenerateTopic(topic, progress);
      } catch (const std::exception& e) {
        AppServices().Log(QStringLiteral("[EX(%1)] %2").arg(topic.GetTopicName(), QString::fromUtf8(e.what())));
        return false;
      }
      return pages.Digest != 0;
    });
    if (recordable && Note(written, pages)) Next.Add(TZvBuildRecord::Key(FSite.FML_LangISO639, topic.GetTopicUID()), pages);
    return written;
  }

  // Notes whether a page name was chosen against another one in this build.
  void NoteNames() {
    if (!FSite.FSEODupFilenames.isEmpty()) Next.NamesFree = false;
    for (int next : std::as_const(FSite.FPagesFNCounters))
      if (next != 2) Next.NamesFree = false;
  }

private:
  // Runs make (true: what it made may be recorded) with the files the journal notes meanwhile
  // put in written and whether its pages used the ribbon in pages (the site's flag keeps what it
  // had besides).
  template <class TMake> bool Recorded(TZvBuildRecord::TTopicPages& pages, QStringList& written, TMake&& make) {
    const bool ribbonBefore = FSite.FGP_RibbonUsed();
    FSite.FGP_RibbonUsed() = false;
    bool recordable = false;
    {
      FJournal.Recorder = &written;
      struct TStop {
        TDVWriteJournal& J;
        ~TStop() { J.Recorder = nullptr; }
      } stop{FJournal};
      recordable = make();
    }
    pages.Ribbon = FSite.FGP_RibbonUsed();
    FSite.FGP_RibbonUsed() = pages.Ribbon || ribbonBefore;
    return recordable;
  }
  // Makes a step (make: true when what it made may be recorded) and returns its entry for the
  // next build: none when it reports a fault or writes outside the output (unless outsideIsNotOurs:
  // such files are then left out of the entry).
  template <class TMake>
  std::optional<TZvBuildRecord::TTopicPages> MadeStep(TMake&& make, bool outsideIsNotOurs) {
    TZvBuildRecord::TTopicPages pages;
    pages.Digest = FInputs.Site;
    QStringList written;
    const bool recordable = Recorded(pages, written, make);
    if (outsideIsNotOurs) written.removeIf([this](const QString& file) { return !file.startsWith(FStaging); });
    if (!recordable || !Note(written, pages)) return std::nullopt;
    return pages;
  }
  // The previous build's entry of key when it was made from digest and its files are all
  // still there; they are then claimed in the staged output (the build keeps them). restore:
  // the files of sub-folders that are not the previous output's any more are put back
  // (`TZvStagedOutput::RestorePrevious`), once all are found.
  const TZvBuildRecord::TEntry* Found(const QString& key, quint64 digest, bool restore = false) const {
    const TZvBuildRecord::TEntry* entry = FPrevious->Find(key);
    if (!entry || entry->Digest() != digest) return nullptr;
    bool there = true;
    QStringList back;
    entry->ForEachFile([&](QByteArrayView rel) {
      if (!there) return;
      if (!rel.contains('/')) {
        there = FStaged.HadAtBegin(rel);
        return;
      }
      const QString name = QFile::decodeName(rel.toByteArray());
      if (!restore) {
        there = QFileInfo::exists(FStaging + name);
        return;
      }
      const TZvStagedOutput::TPrevious previous = FStaged.PreviousFile(name);
      there = previous != TZvStagedOutput::TPrevious::None;
      if (previous == TZvStagedOutput::TPrevious::Replaced) back << name;
    });
    // Nothing is put back for a step made again: it writes its files itself (some only when
    // they are missing). One that cannot be put back leaves the step to be made.
    for (const QString& name : back) {
      if (!there) break;
      QDir().mkpath(QFileInfo(FStaging + name).absolutePath());
      there = FStaged.RestorePrevious(name);
    }
    if (!there) return nullptr;
    entry->ForEachFile([&](QByteArrayView rel) {
      if (!rel.contains('/')) FStaged.ClaimAtBegin(rel);
    });
    return entry;
  }
  // Puts the files written under the staging folder in pages; false when one lies outside.
  bool Note(const QStringList& written, TZvBuildRecord::TTopicPages& pages) const {
    for (const QString& file : written) {
      if (!file.startsWith(FStaging)) return false;
      if (!pages.Files.contains(file.mid(FStaging.size()))) pages.Files << file.mid(FStaging.size());
    }
    return true;
  }

  TZvSite& FSite;
  TZvStagedOutput& FStaged;
  TDVWriteJournal& FJournal;
  const TZvBuildInputs& FInputs;
  const TZvBuildRecord* FPrevious;
  QString FStaging;
  quint64 FRandomBase = 0;
  // The theme's files, made or taken, and whether taken.
  QString FSheetsKey;
  std::optional<TZvBuildRecord::TTopicPages> FSheets;
  bool FSheetsTaken = false;
};

// The progress text of the topic at a position (from 1) of count.
QString TopicStepText(int position, int count, const QString& name) {
  QString text = ZvTr("Updating topic %d on %d : %s");
  text.replace(text.indexOf(QLatin1String(": ")), 2, QStringLiteral("\r\n"));
  text.replace(text.indexOf(QLatin1String("%d")), 2, QString::number(position));
  text.replace(text.indexOf(QLatin1String("%d")), 2, QString::number(count));
  text.replace(text.indexOf(QLatin1String("%s")), 2, name);
  return text;
}

// --- pages made on several threads ---

// Topics a thread is worth starting for, and the topics below which a site's pages are made
// on one thread (it takes well under a second).
constexpr int kTopicsPerThread = 32;
constexpr int kMinTopicsForThreads = 200;
constexpr int kMaxThreads = 8;

int PageThreads(int topics) {
  if (ThreadsSetting() > 0) return std::max(1, std::min(ThreadsSetting(), topics));
  if (PdfExportActive || topics < kMinTopicsForThreads) return 1;
  return std::max(1, std::min({QThread::idealThreadCount(), kMaxThreads, topics / kTopicsPerThread}));
}

// Whether every page name given so far was the first one tried for its page: names then do
// not depend on the order the pages were made in.
bool NamesAreFree(const TZvSite& site) {
  if (!site.FSEODupFilenames.isEmpty()) return false;
  for (int next : site.FPagesFNCounters)
    if (next != 2) return false;
  return true;
}

// The services of a thread that makes pages beside the build's own: it has no window. What
// it logs goes to the build's log after the pages; a question (answered here with its
// default) makes the build be made again on one thread, where it is asked as always.
class TPageThreadServices : public IZvAppServices {
public:
  explicit TPageThreadServices(IZvAppServices& build)
      : FSite(build.CurrentSite()), FModifiers(build.KeyboardModifiers()), FDownHeld(build.IsKeyHeld(Qt::Key_Down)) {}
  void Log(const QString& line) override { Lines << line; }
  int MessageBox(const QString&, TZvMsgKind, TZvMsgButtons, int defaultButton) override {
    Asked = true;
    return defaultButton;
  }
  bool Confirm(const QString&, bool defaultYes) override {
    Asked = true;
    return defaultYes;
  }
  bool InputBox(const QString&, const QString&, QString&) override {
    Asked = true;
    return false;
  }
  std::unique_ptr<IZvProgress> BeginProgress(const QString&, bool) override { return nullptr; }
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  Qt::KeyboardModifiers KeyboardModifiers() const override { return FModifiers; }
  bool IsKeyHeld(Qt::Key key) const override { return key == Qt::Key_Down && FDownHeld; }
  void ProcessMessages() override {}
  TZvSite* CurrentSite() const override { return FSite; }
  void SetCurrentSite(TZvSite* site) override { FSite = site; }
  QStringList Lines;
  bool Asked = false;

private:
  TZvSite* FSite;
  Qt::KeyboardModifiers FModifiers;
  bool FDownHeld;
};

// Counts the pages made on the threads, for the build's progress window.
class TPageCounter : public IZvProgress {
public:
  explicit TPageCounter(std::atomic<int>& count) : FCount(count) {}
  void SetText(const QString&) override {}
  void SetRange(int) override {}
  void SetPosition(int) override {}
  void StepIt() override { FCount.fetch_add(1, std::memory_order_relaxed); }
  bool Cancelled() const override { return false; }

private:
  std::atomic<int>& FCount;
};

// What one thread made: its record entries, the files it wrote, what it logged.
struct TThreadPages {
  TZvBuildRecord Record;
  // The files each topic wrote, by its place in the list of topics to make.
  QList<QPair<int, QStringList>> Written;
  QSet<QString> Files;
  QStringList Failures, Lines;
  bool Unsynced = false, Ribbon = false, Asked = false;
  std::exception_ptr Error;
};

enum class TThreadsEnd { Done, Cancelled, Again };

// Makes the pages of todo on threads: the first topic on the build's thread (it fills what
// the pass caches: the menu, the style sheets, the settings every page reads), the others on
// as many threads as given, each taking the next topic not taken yet. Again when what they
// made cannot be kept: a page name chosen against another one, or a question asked.
TThreadsEnd MakePagesOnThreads(TZvSite& site, TStepper& step, TPageReuse& reuse, const QList<TZvTopic*>& todo,
                               int threads) {
  // The site's identity is made once, here, when it has none yet (the pages read it).
  site.GetUniqueID();
  const QStringList firstWritten = reuse.Make(*todo.first(), step.Progress());
  if (!NamesAreFree(site)) {
    AppServices().Log(QStringLiteral("Build: page names depend on the order of the pages: made on one thread"));
    return TThreadsEnd::Again;
  }

  // The names the progress window shows, read before the threads start: while they run,
  // this thread reads nothing of the site.
  QStringList names;
  if (step.Progress())
    for (const TZvTopic* topic : todo) names << topic->GetTopicName();
  std::atomic<int> next{1}, made{0};
  std::atomic<bool> stop{false};
  // The threads still at work; the last one to end wakes the build's thread.
  int working = threads;
  std::mutex endLock;
  std::condition_variable ended;
  std::vector<TThreadPages> results(static_cast<size_t>(threads));
  std::vector<std::thread> workers;
  // Whatever way this ends, the threads are stopped and waited for.
  struct TJoin {
    std::vector<std::thread>& Workers;
    std::atomic<bool>& Stop;
    ~TJoin() {
      Stop.store(true);
      for (std::thread& worker : Workers)
        if (worker.joinable()) worker.join();
    }
  } join{workers, stop};
  IZvAppServices& build = AppServices();
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      TThreadPages& out = results[size_t(t)];
      TPageThreadServices services(build);
      const TZvThreadAppServices useServices(&services);
      TZvPageScratch scratch;
      const TZvPageScratchScope useScratch(scratch);
      try {
        TDVWriteJournal journal;
        journal.StartBackgroundWrites();
        TPageReuse mine(reuse, journal);
        TPageCounter counter(made);
        for (;;) {
          const int j = next.fetch_add(1);
          if (j >= todo.size() || stop.load()) break;
          out.Written.append({j, mine.Make(*todo[j], &counter)});
          // A question asked: the build is made again on one thread.
          if (services.Asked) {
            stop.store(true);
            break;
          }
        }
        out.Failures = journal.Flush();
        out.Record = std::move(mine.Next);
        out.Files = journal.Files;
        out.Unsynced = journal.Unsynced;
      } catch (...) {
        out.Error = std::current_exception();
      }
      out.Ribbon = scratch.RibbonUsed;
      out.Lines = services.Lines;
      out.Asked = services.Asked;
      const std::lock_guard hold(endLock);
      if (--working == 0) ended.notify_one();
    });

  // The build's thread keeps the window alive and the bar moving while it waits.
  bool cancelled = false;
  int shown = 0;
  const auto showProgress = [&] {
    const int now = made.load(std::memory_order_relaxed);
    if (step.Progress())
      for (; shown < now; ++shown) step.Progress()->StepIt();
  };
  while (!cancelled) {
    const int taken = std::min(int(next.load()), int(todo.size()));
    if (step.Progress()) {
      step.Step(TopicStepText(taken, int(todo.size()), names[taken - 1]));
      showProgress();
    } else {
      AppServices().ProcessMessages();
    }
    if (step.Cancelled()) {
      cancelled = true;
      stop.store(true);
      break;
    }
    std::unique_lock wait(endLock);
    if (ended.wait_for(wait, std::chrono::milliseconds(40), [&] { return working == 0; })) break;
  }
  for (std::thread& worker : workers) worker.join();
  showProgress();

  bool asked = false;
  for (TThreadPages& r : results) {
    if (r.Error) std::rethrow_exception(r.Error);
    for (const QString& line : std::as_const(r.Lines)) AppServices().Log(line);
    asked = asked || r.Asked;
  }
  if (cancelled) return TThreadsEnd::Cancelled;
  if (asked || !NamesAreFree(site)) {
    AppServices().Log(asked ? QStringLiteral("Build: a page asked a question: made on one thread")
                            : QStringLiteral("Build: page names depend on the order of the pages: made on one thread"));
    return TThreadsEnd::Again;
  }
  for (TThreadPages& r : results) {
    reuse.Next.Append(std::move(r.Record));
    for (const QString& file : std::as_const(r.Files)) reuse.Journal().Files.insert(file);
    if (r.Unsynced) reuse.Journal().Unsynced = true;
    if (r.Ribbon) site.FGP_RibbonUsed() = true;
    const std::lock_guard hold(FailuresLock());
    Failures() << r.Failures;
  }
  // A file written by the pages of several topics (a group's page takes the name of the topic
  // after it) holds what the last of them wrote in the list's order: those topics are made
  // again here, in that order.
  QHash<QString, QList<int>> writers;
  for (const QString& file : firstWritten) writers[file] << 0;
  for (const TThreadPages& r : results)
    for (const auto& [j, files] : r.Written)
      for (const QString& file : files) writers[file] << j;
  std::set<int> again;
  for (const QList<int>& topics : std::as_const(writers))
    if (topics.size() > 1) again.insert(topics.cbegin(), topics.cend());
  for (int j : again) reuse.Make(*todo[j], nullptr);
  return TThreadsEnd::Done;
}

enum class TLanguageEnd { Done, Cancelled, Again };

// Steps 24 to 27 for the language selected. threads: whether pages may be made on several.
TLanguageEnd BuildLanguage(TZvSite& site, TStepper& step, bool publish, bool mainLang, TPageReuse& reuse,
                           bool threads) {
  const QString out = site.FDirOutput;
  reuse.Step(
      QStringLiteral("service files"),
      [&] {
        site.GenerateISFiles(false);
        return SiteServiceFiles().LastErrors().isEmpty();
      },
      // What the pass removes of the unused services (the mirror may have brought some back).
      [&] { SiteServiceFiles().RemoveUnusedISFiles(site); });
  // The search page makes the search index of every topic's texts: always made.
  const QString se = site.GetSE_Type();
  if (se == QLatin1String("basic")) GeneratePage(site, TZvTopicRef::Pseudo(ZvPfnSearch), TZvItemRef::None());
  else if (se == QLatin1String("catalog")) GeneratePage(site, TZvTopicRef::Pseudo(ZvPfnSearch2), TZvItemRef::None());
  // The first page of a pass does the pass's shared work (the cookie notice's script over the
  // mirror's copy of its template, among others): these pages are always made.
  GeneratePage(site, TZvTopicRef::Pseudo(ZvPfnMessage), TZvItemRef::None());
  GeneratePage(site, TZvTopicRef::Pseudo(ZvPfnTos), TZvItemRef::None());
  const QString accounts = out + QStringLiteral("_iserv/accounts");
  if (site.IsLoginUsed()) {
    GeneratePage(site, TZvTopicRef::Pseudo(ZvPfnAccounts), TZvItemRef::None());
    QDir().mkpath(accounts);
  } else if (QFileInfo(accounts).isDir()) {
    QDir().rmdir(accounts);
  }

  TZvTopicList& topics = *site.TopicList();
  const int count = topics.Count();
  const auto showTopic = [&](int i, const TZvTopic& topic) {
    if (step.Progress()) step.Step(TopicStepText(i + 1, count, topic.GetTopicName()));
  };
  const int pageThreads = threads ? PageThreads(count) : 1;
  if (pageThreads > 1) {
    // On several threads: the pages taken from the previous build first (the topics looked at
    // on several threads too), then the others.
    QList<TZvTopic*> todo;
    QList<int> positions;
    std::vector<const TZvBuildRecord::TEntry*> reusable(size_t(count), nullptr);
    std::vector<char> left(size_t(count), 0);
    ReadSiteInParts(size_t(count), kSiteTopicsPerPart, [&](size_t from, size_t to, size_t) {
      for (size_t i = from; i < to; ++i) {
        const TZvTopic* topic = topics[int(i)];
        left[i] = publish && topic->GetUnderConstruction();
        if (!left[i]) reusable[i] = reuse.Reusable(*topic);
      }
    });
    for (int i = 0; i < count; ++i) {
      TZvTopic* topic = topics[i];
      if (left[size_t(i)]) continue;
      if (reusable[size_t(i)])
        reuse.Take(*reusable[size_t(i)], step.Progress());
      else
        todo << topic, positions << i;
    }
    const int todoThreads = todo.isEmpty() ? 1 : std::min(pageThreads, PageThreads(int(todo.size()) - 1));
    if (todoThreads > 1) {
      ThreadsUsed() = todoThreads;
      const TThreadsEnd end = MakePagesOnThreads(site, step, reuse, todo, todoThreads);
      if (end == TThreadsEnd::Cancelled) return TLanguageEnd::Cancelled;
      if (end == TThreadsEnd::Again) return TLanguageEnd::Again;
    } else {
      for (int k = 0; k < todo.size(); ++k) {
        showTopic(positions[k], *todo[k]);
        reuse.Make(*todo[k], step.Progress());
        AppServices().ProcessMessages();
        if (step.Cancelled()) return TLanguageEnd::Cancelled;
      }
    }
  }
  for (int i = 0; i < count && pageThreads == 1; ++i) {
    TZvTopic* topic = topics[i];
    if (publish && topic->GetUnderConstruction()) continue;
    showTopic(i, *topic);
    if (!reuse.Reuse(*topic, step.Progress())) reuse.Make(*topic, step.Progress());
    AppServices().ProcessMessages();
    if (step.Cancelled()) return TLanguageEnd::Cancelled;
  }

  reuse.NoteNames();
  if (!site.FSEODupFilenames.isEmpty()) {
    if (SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("seo_duplicate_warning"), 1) != 0) {
      // Shown by the caller once the build is over: the build opens no window.
      AppServices().Log(site.FSEODupFilenames.trimmed());
      DuplicateNames() += site.FSEODupFilenames.trimmed() + u'\n';
    }
    site.FSEODupFilenames.clear();
  }
  step.Step(QString());
  const auto& hooks = SiteBuildHooks();
  if ((site.IsCartUsed() || (site.IsPriceUsed() && se == QLatin1String("catalog"))) && hooks.GenerateCartFiles) {
    step.Step(ZvTr("Building cart files"));
    hooks.GenerateCartFiles(site);
  }
  const QString rss = out + QStringLiteral("rss") + site.FML_LangISO639Ext + QStringLiteral(".xml");
  if (site.GetUseRSS() && !site.GetAbsoluteURL().isEmpty()) {
    step.Step(ZvTr("Updating RSS feed"));
    if (hooks.BuildRSSFeed && !SaveTextFileUTF8(rss, hooks.BuildRSSFeed(site), false)) Failed(rss);
  } else {
    DeleteFileIfExists(rss);
  }

  if (mainLang) {
    QString verify = site.GetGoogleDiagFilename().trimmed().toLower();
    if (!verify.startsWith(QLatin1String("google")) || !verify.endsWith(QLatin1String(".html")) ||
        !IsValidFileName(verify, true))
      verify.clear();
    if (publish) {
      if (hooks.CopyWebsiteRobotsFilename) hooks.CopyWebsiteRobotsFilename(site);
      if (site.GetGoogleDiagMethod() == 2 && !verify.isEmpty())
        SaveAnsi(out + verify, QStringLiteral("google-site-verification: ") + verify);
      else if (!verify.isEmpty())
        DeleteFileIfExists(out + verify);
    } else {
      DeleteFileIfExists(out + QStringLiteral("robots.txt"));
      if (!verify.isEmpty()) DeleteFileIfExists(out + verify);
    }
  }
  return TLanguageEnd::Done;
}

// Puts the site back into design mode whatever way the build ends.
class TDesignModeGuard {
public:
  explicit TDesignModeGuard(TZvSite& site) : FSite(site) {}
  ~TDesignModeGuard() {
    SetPageGenPassCache(nullptr);
    FSite.FDirOutput = FSite.FDirOutputDesign;
    FSite.FGP_DropsUnwritten = false;
    FSite.SetMode(QStringLiteral("design"));
  }

private:
  TZvSite& FSite;
};

QString Slashed(const QString& folder) {
  QString f = QDir::fromNativeSeparators(folder);
  if (!f.endsWith(u'/')) f += u'/';
  return f;
}

} // namespace

const QStringList& LastSiteBuildFailures() { return Failures(); }

QString LastSiteBuildDuplicateNames() { return DuplicateNames().trimmed(); }

QString CheckExportFolder(const QString& folder) {
  const QDir dir(folder);
  if (!dir.exists()) return ZvTr("The folder %1 does not exist.").replace(QLatin1String("%1"), folder);
  if (dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) return {};
  if (QFileInfo(dir.filePath(QLatin1String(ZvExportMarkerName))).isFile()) return {};
  return ZvTr("The folder %1 is not empty and does not hold an earlier export of a site: choose an empty folder.")
      .replace(QLatin1String("%1"), QDir::toNativeSeparators(folder));
}

bool PrepareSiteBuild(TZvSite& site, const QString& mode, const QString& dstFolder) {
  if (!dstFolder.isEmpty()) {
    const QString refused = CheckExportFolder(dstFolder);
    if (!refused.isEmpty()) {
      AppServices().MessageBox(refused, TZvMsgKind::Warning, mbOK, mbOK);
      return false;
    }
  }
  if (mode == QLatin1String("publish") && site.IsCartUsed()) {
    const QString stored = site.GetOrderFormEmail();
    QString email = stored;
    if (!IsValidEmailAddress(email)) {
      QString caption = QCoreApplication::applicationName();
      if (caption.isEmpty()) caption = QStringLiteral("Zarvo");
      if (!AppServices().InputBox(
              caption, ZvTr("Enter the email address where you want to receive your shopping orders:"), email))
        return false;
      email = email.trimmed();
      if (!IsValidEmailAddress(email)) {
        AppServices().MessageBox(ZvTr("The e-mail address is not valid."), TZvMsgKind::Warning, mbOK, mbOK);
        return false;
      }
    }
    if (email != stored) {
      site.SetOrderFormEmail(email);
      site.SetPayPalDefaultEmail(site.GetOrderFormEmail());
    }
  }
  if (site.ReadStrSetting(QStringLiteral("site.general"), QStringLiteral("zvversion"), QString()) != ZvVersionString())
    site.StoreStrSetting(QStringLiteral("site.general"), QStringLiteral("zvversion"), ZvVersionString(), TZvSetterKind::Marks);
  return true;
}

namespace {

// Whether this build may take pages from the previous one at all: not while a PDF export
// keeps its printable copies, nor with an unsaved theme (its state is not in the files), a
// shop's price scripts (their folder is emptied at each build) or, for publishing, topics
// under construction (links to them would name pages that no build makes).
bool MayReusePages(TZvSite& site, bool publish) {
  if (PdfExportActive || (site.NewTheme() && site.NewTheme()->Modified()) || site.IsPriceUsed()) return false;
  if (!publish || !site.TopicList()) return true;
  return !AnySiteTopic(site, [](TZvTopic& topic) { return topic.GetUnderConstruction(); });
}

enum class TBuildEnd { Done, Cancelled, Again };

TBuildEnd RunBuild(TZvSite& site, const QString& mode, IZvProgress* progress, const QString& dstFolder, bool mayReuse,
                   bool mayThreads) {
  // The build reads the site as its page threads do: what it reads stays as it was, and the
  // next build finds the site unchanged.
  const TZvSiteReadOnlyScope readOnly;
  Failures().clear();
  ThreadsUsed() = 1;
  DuplicateNames().clear();
  ReusedTopics() = 0;
  const bool publish = mode == QLatin1String("publish");
  QString output;
  if (!dstFolder.isEmpty()) {
    output = Slashed(dstFolder);
    const QString refused = CheckExportFolder(output);
    if (!refused.isEmpty()) throw EZvSiteBuildError(refused);
  } else {
    output = publish ? site.FDirOutputPublish : site.FDirOutputPreview;
    QDir().mkpath(output);
  }

  TZvStagedOutput staged;
  QString error;
  // The mode's own output keeps its previous tree aside between builds, in the site's folder of
  // temporary files (left out of backups and versions).
  const QString spare = dstFolder.isEmpty() ? site.FDirData + QStringLiteral("_temp/previous-") +
                                                  QFileInfo(QDir::cleanPath(output)).fileName()
                                            : QString();
  bool begun = false;
  // A build into the mode's own output may take pages from the previous build.
  const QString recordFile = dstFolder.isEmpty() ? TZvBuildRecord::FileFor(output) : QString();
  TZvBuildRecord previous;
  TZvBuildInputs inputs;
  bool reusing = false;
  // The staging folder is made on a thread of its own (it touches the files only) while the
  // previous record is read, the inputs digested and the topics memo made; the build looks in
  // it only once it is made.
  const QString stagingFolder = TZvStagedOutput::StagingFolderOf(output);
  std::jthread stage([&] { begun = staged.Begin(output, &error, spare); });
  {
    // The server files need the back-office credential's hash, slow by design: the previous
    // build's (its record's head) when the credential is the same, else it is made beside the
    // rest of the build (a password it makes counts among the inputs below).
    QString keptStamp, keptHash;
    if (!recordFile.isEmpty()) TZvBuildRecord::LoadCredential(recordFile, keptStamp, keptHash);
    PrepareServiceCredentialHash(site, keptStamp, keptHash);
    bool recorded = false;
    {
      // The whole previous record is read on a thread of its own while the inputs are digested.
      const std::jthread reading([&] { recorded = !recordFile.isEmpty() && previous.Load(recordFile); });
      if (!recordFile.isEmpty()) inputs = TZvBuildInputs::Of(site, mode, BuildLanguages(site));
    }
    reusing = !recordFile.isEmpty() && mayReuse && recorded && previous.Site == inputs.Site && previous.NamesFree &&
              MayReusePages(site, publish);
  }

  TStepper step(progress);
  TDVWriteJournal journal;
  // Pages are written by the journal's thread while the next one is made.
  journal.StartBackgroundWrites();
  const auto flushPages = [&] {
    for (const QString& file : journal.Flush()) Failures() << file;
  };
  TPageReuse reuse(site, staged, stagingFolder, journal, inputs, reusing ? &previous : nullptr);
  // A rebuild notes about as many topics and files as the previous build did.
  reuse.Next.Reserve(previous.Count());
  bool result = true, again = false;
  {
    TDesignModeGuard designAgain(site);
    // 1-3: the pass.
    site.FDirOutput = stagingFolder;
    site.FGP_DropsUnwritten = true;
    site.SetMode(mode);
    site.FGP_RibbonUsed() = false;
    site.FPagesFNDic.clear();
    site.FPagesFNNames.clear();
    site.FPagesFNCounters.clear();
    // Each topic's pages are given names: the tables are sized for them at once (a table that
    // grows while the page threads give names holds them all up).
    if (const qsizetype topics = site.TopicList() ? site.TopicList()->Count() : 0; topics > 0) {
      site.FPagesFNDic.reserve(topics);
      site.FPagesFNNames.reserve(topics);
      site.FPagesFNCounters.reserve(topics);
    }
    site.FSEODupFilenames.clear();
    const QString previousLang = site.FML_LangISO639;
    // Read again, not kept from an earlier pass: the languages the site has now (one added or
    // switched on since) decide which pages the sitemap names and the namer gives.
    site.SetFMLVars(site.GetSiteISO639Code(), true);
    site.FMinifyJS = SettingsIni().ReadBool(QStringLiteral("General"), QStringLiteral("JSMin"), true);
    site.FObfuscateSC = site.FMinifyJS && SettingsIni().ReadBool(QStringLiteral("General"), QStringLiteral("SCObf"), true);
    site.FObfExt = site.FObfuscateSC ? QStringLiteral(".sec") : QString();
    // The topics' under-construction flags (read once per language of the build) and uids.
    TZvTopicsMemo topicsMemo(site);
    stage.join();
    if (!begun) throw EZvSiteBuildError(error);
    // The pages are written without a sync each: the disk writes them while the next ones are
    // made.
    staged.SyncInBackground(50);

    try {
      const QString out = site.FDirOutput;
      // 4-9
      UpdateExternalFields(site);
      if (site.IsPriceUsed() && QFileInfo(out + QStringLiteral("_zvsc")).isDir()) ClearFolder(out + QStringLiteral("_zvsc"));
      site.F_AdProvider = site.ReadBoolSetting(QStringLiteral("site.general"), QStringLiteral("ads.enabled"), false)
                              ? site.ReadStrSetting(QStringLiteral("site.general"), QStringLiteral("ads.provider"),
                                                    QStringLiteral("zarvo"))
                              : QString();
      if (publish && !IsFolderEmpty(site.FDirData + QStringLiteral("_downloads")))
        QDir().mkpath(out + QStringLiteral("_downloads"));

      // 10-16
      auto* theme = dynamic_cast<TZvTheme*>(site.NewTheme());
      UpdateAssets(site, step, publish, theme && theme->GetUseFlatBootstrap());

      // 17-21
      const auto& hooks = SiteBuildHooks();
      const bool sitemaps = site.GetUseSitemap() || site.GetUseSitemapImg();
      if (sitemaps && hooks.PrepareSitemaps) hooks.PrepareSitemaps(site);
      step.Step(ZvTr("Preparing..."));
      const int pages = PreparePages(site);
      if (progress) {
        progress->SetRange(qMax(0, pages - site.FML_EnabledSubLangCount + (site.GetUseProgressiveJPEG() ? 2 : 0) - 1));
        progress->SetPosition(0);
      }
      if (hooks.WriteSitemaps) hooks.WriteSitemaps(site);
      if (publish && hooks.GenerateHtAccess) hooks.GenerateHtAccess(site);
      if (theme)
        reuse.Sheets([&] { return theme->GenerateTheme(mode), true; },
                      [&](const QStringList& kept) { theme->DeleteOutputPictures(kept); });
      site.SetFMLVars(QStringLiteral("clear"), true);

      // 22-27
      const QStringList langs = BuildLanguages(site);
      for (int i = 0; i < langs.size() && result; ++i) {
        site.SetFMLVars(langs[i], false);
        topicsMemo.Refresh();
        step.Suffix = site.FML_Enabled
                          ? QStringLiteral(" (") + GetNativeLanguageName(site.FML_LCID) + u')'
                          : QString();
        // Menus and style sheets are read once per language.
        TZvPassCache cache;
        SetPageGenPassCache(&cache);
        const TLanguageEnd end = BuildLanguage(site, step, publish, i == 0, reuse, mayThreads && langs.size() == 1);
        result = end == TLanguageEnd::Done;
        again = end == TLanguageEnd::Again;
        SetPageGenPassCache(nullptr);
        flushPages();
      }
      step.Suffix.clear();
      // Taken sheets end with the ribbons' rules as the previous build left them: made again,
      // as the pass made them, when this build's pages differ in that.
      if (result && reuse.SheetsTaken() && reuse.SheetsHaveRibbons() != AddsRibbonRules(site)) {
        site.SetFMLVars(site.GetSiteISO639Code(), false);
        if (theme) theme->GenerateTheme(mode);
        reuse.SheetsMadeAgain();
      }
      // Pages taken from the previous build keep their names only when no name was chosen
      // against another one: otherwise the whole site is made again.
      if (result && reuse.Reusing() && !reuse.Next.NamesFree) result = false, again = true;
      // 28
      if (result) {
        AppServices().ProcessMessages();
        site.SetFMLVars(previousLang.isEmpty() ? site.GetSiteISO639Code() : previousLang, false);
      }
    } catch (...) {
      try {
        flushPages();
        EndSteps(site, step, staged);
      } catch (...) {
      }
      staged.Discard();
      throw;
    }
    if (result) RemoveUnwrittenPages(staged, journal);
    EndSteps(site, step, staged, reuse.SheetsHaveRibbons());
    reuse.NoteSheets(AddsRibbonRules(site));
    flushPages();
  }
  if (!result) {
    staged.Discard();
    return again ? TBuildEnd::Again : TBuildEnd::Cancelled;
  }
  if (!dstFolder.isEmpty() && !SaveTextFileAnsi(staged.StagingFolder() + QLatin1String(ZvExportMarkerName), QString()))
    Failed(output + QLatin1String(ZvExportMarkerName));
  // The record of this build, put in bytes while the output is committed.
  const bool keepRecord = !recordFile.isEmpty() && Failures().isEmpty();
  QByteArray recordBytes;
  if (keepRecord) {
    reuse.Next.CredentialStamp = ServiceCredentialStamp(site);
    if (!reuse.Next.CredentialStamp.isEmpty()) reuse.Next.CredentialHash = ServiceCredentialHash(site);
  }
  {
    // The previous record, this one once in bytes and the names of the files written
    // go with that thread too.
    const std::jthread record([&, old = std::move(previous), files = std::move(journal.Files)] {
      if (keepRecord) recordBytes = reuse.Next.Bytes();
      const TZvBuildRecord done = std::move(reuse.Next);
    });
    // The record goes first: it must never describe another output than the one beside it.
    if (!recordFile.isEmpty()) QFile::remove(recordFile);
    // The build's own writes were not synced one by one: the commit syncs them all at once.
    if (!staged.Commit(&error, journal.Unsynced)) throw EZvSiteBuildError(error);
  }
  if (keepRecord && !TZvBuildRecord::SaveBytes(recordFile, recordBytes))
    AppServices().Log(QStringLiteral("Build: cannot write \"%1\"").arg(recordFile));
  if (!Failures().isEmpty())
    AppServices().Log(QStringLiteral("Build: %1 file(s) could not be written").arg(Failures().size()));
  return TBuildEnd::Done;
}

} // namespace

bool GenerateSite(TZvSite& site, const QString& mode, IZvProgress* progress, const QString& dstFolder) {
  TBuildEnd end = RunBuild(site, mode, progress, dstFolder, true, true);
  if (end == TBuildEnd::Again) end = RunBuild(site, mode, progress, dstFolder, false, false);
  return end == TBuildEnd::Done;
}

void SetSiteBuildThreads(int threads) { ThreadsSetting() = std::max(0, threads); }

int LastSiteBuildThreads() { return ThreadsUsed(); }

// Saving a topic as PDF: only the pages it prints.
void GeneratePreviewPages(TZvSite& site, const std::function<void()>& makePages) {
  Failures().clear();
  const QString output = site.FDirOutputPreview;
  QDir().mkpath(output);
  // The pages written here are print pages: the next preview build must not take them.
  QFile::remove(TZvBuildRecord::FileFor(output));
  TDesignModeGuard designAgain(site);
  site.FDirOutput = output;
  site.SetMode(QStringLiteral("preview"));
  site.FGP_RibbonUsed() = false;
  site.FMinifyJS = SettingsIni().ReadBool(QStringLiteral("General"), QStringLiteral("JSMin"), true);
  site.FObfuscateSC = site.FMinifyJS && SettingsIni().ReadBool(QStringLiteral("General"), QStringLiteral("SCObf"), true);
  site.FObfExt = site.FObfuscateSC ? QStringLiteral(".sec") : QString();
  TStepper step(nullptr);
  auto* theme = dynamic_cast<TZvTheme*>(site.NewTheme());
  UpdateAssets(site, step, false, theme && theme->GetUseFlatBootstrap());
  if (theme) theme->GenerateTheme(QStringLiteral("preview"));
  TZvPassCache cache;
  SetPageGenPassCache(&cache);
  makePages();
  SetPageGenPassCache(nullptr);
  if (!Failures().isEmpty())
    AppServices().Log(QStringLiteral("PDF pages: %1 file(s) could not be written").arg(Failures().size()));
}

int LastSiteBuildReusedTopics() { return ReusedTopics(); }
