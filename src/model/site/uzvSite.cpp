#include "uzvSite.h"
#include "uzvPublicationRecord.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <vector>
#include <atomic>

#include "sDVFiles.h"
#include "sDVXmlEncoding.h"
#include "sDVFolderEntries.h"
#include "sDVWriteJournal.h"
#include "sDVHTMLUtils.h"
#include "sDVThreads.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvPageThreads.h"
#include "uzvTopic.h"

namespace {

thread_local TZvPageScratch* tPageScratch = nullptr;

// The sites alive in this process, so that a site freed before another one that
// remembered it as the previous current site is never made current again.
QList<TZvSite*>& LiveSites() {
  static QList<TZvSite*> sites;
  return sites;
}

struct TIconRule {
  bool Span;
  const char* From;
  const char* To;
  const char* SpanReplacement;
};

const TIconRule kIconRules[] = {
    {false, " icon-large", " fa-lg", nullptr},
    {false, " icon-2x", " fa-2x", nullptr},
    {false, " icon-3x", " fa-3x", nullptr},
    {false, " icon-4x", " fa-4x", nullptr},
    {false, "class=&quot;icon-", "class=&quot;fa fa-", nullptr},
    {false, " fa-ban-circle", " fa-ban", nullptr},
    {false, " fa-bar-chart", " fa-bar-chart-o", nullptr},
    {false, " fa-beaker", " fa-flask", nullptr},
    {false, " fa-bell-alt", " fa-bell", nullptr},
    {false, " fa-bell", " fa-bell-o", nullptr},
    {false, " fa-bitbucket-sign", " fa-bitbucket-square", nullptr},
    {false, " fa-bookmark-empty", " fa-bookmark-o", nullptr},
    {false, " fa-building", " fa-building-o", nullptr},
    {false, " fa-calendar-empty", " fa-calendar-o", nullptr},
    {false, " fa-check-empty", " fa-square-o", nullptr},
    {false, " fa-check-minus", " fa-minus-square-o", nullptr},
    {false, " fa-check-sign", " fa-check-square", nullptr},
    {false, "-square-o-square-o", "", nullptr},
    {false, " fa-check ", " fa-check-square-o ", nullptr},
    {false, " fa-check<", " fa-check-square-o<", nullptr},
    {false, " fa-chevron-sign-down", " fa-chevron-circle-down", nullptr},
    {false, " fa-chevron-sign-left", " fa-chevron-circle-left", nullptr},
    {false, " fa-chevron-sign-right", " fa-chevron-circle-right", nullptr},
    {false, " fa-chevron-sign-up", " fa-chevron-circle-up", nullptr},
    {false, " fa-circle-arrow-down", " fa-arrow-circle-down", nullptr},
    {false, " fa-circle-arrow-left", " fa-arrow-circle-left", nullptr},
    {false, " fa-circle-arrow-right", " fa-arrow-circle-right", nullptr},
    {false, " fa-circle-arrow-up", " fa-arrow-circle-up", nullptr},
    {false, " fa-circle-blank", " fa-circle-o", nullptr},
    {false, " fa-cny", " fa-rub", nullptr},
    {false, " fa-collapse-alt", " fa-collapse-o", nullptr},
    {false, " fa-collapse-top", " fa-caret-square-o-up", nullptr},
    {false, " fa-collapse ", " fa-caret-square-o-down ", nullptr},
    {false, " fa-collapse<", " fa-caret-square-o-down<", nullptr},
    {true, " fa-lemon-o-o", "-o-o ", " fa-lemon-o "},
    {false, " fa-comment-alt", " fa-comment-o", nullptr},
    {false, " fa-comments-alt", " fa-comments-o", nullptr},
    {false, " fa-copy", " fa-files-o", nullptr},
    {false, " fa-cut", " fa-scissors", nullptr},
    {false, " fa-dashboard", " fa-tachometer", nullptr},
    {false, " fa-double-angle-down", " fa-angle-double-down", nullptr},
    {false, " fa-double-angle-left", " fa-angle-double-left", nullptr},
    {false, " fa-double-angle-right", " fa-angle-double-right", nullptr},
    {false, " fa-double-angle-up", " fa-angle-double-up", nullptr},
    {false, " fa-download-alt", " fa-download", nullptr},
    {false, " fa-download", " fa-arrow-circle-o-down", nullptr},
    {false, " fa-edit-sign", " fa-pencil-square", nullptr},
    {false, " fa-edit", " fa-pencil-square-o", nullptr},
    {false, " fa-ellipsis-horizontal", " fa-ellipsis-h", nullptr},
    {false, " fa-ellipsis-vertical", " fa-ellipsis-v", nullptr},
    {false, " fa-envelope-alt", " fa-envelope-o", nullptr},
    {false, " fa-exclamation-sign", " fa-exclamation-circle", nullptr},
    {false, " fa-expand-alt", " fa-expand-o", nullptr},
    {false, " fa-expand", " fa-caret-square-o-right", nullptr},
    {false, " fa-external-link-sign", " fa-external-link-square", nullptr},
    {false, " fa-eye-close", " fa-eye-slash", nullptr},
    {false, " fa-eye-open", " fa-eye", nullptr},
    {false, " fa-facebook-sign", " fa-facebook-square", nullptr},
    {false, " fa-facetime-video", " fa-video-camera", nullptr},
    {false, " fa-file-alt", " fa-file-o", nullptr},
    {false, " fa-file-text-alt", " fa-file-text-o", nullptr},
    {false, " fa-flag-alt", " fa-flag-o", nullptr},
    {false, " fa-folder-close-alt", " fa-folder-o", nullptr},
    {false, " fa-folder-close", " fa-folder", nullptr},
    {false, " fa-folder-open-alt", " fa-folder-open-o", nullptr},
    {false, " fa-food", " fa-cutlery", nullptr},
    {false, " fa-frown", " fa-frown-o", nullptr},
    {false, " fa-fullscreen", " fa-arrows-alt", nullptr},
    {false, " fa-github-sign", " fa-github-square", nullptr},
    {false, " fa-google-plus-sign", " fa-google-plus-square", nullptr},
    {false, " fa-group", " fa-users", nullptr},
    {false, " fa-h-sign", " fa-h-square", nullptr},
    {false, " fa-hand-down", " fa-hand-o-down", nullptr},
    {false, " fa-hand-left", " fa-hand-o-left", nullptr},
    {false, " fa-hand-right", " fa-hand-o-right", nullptr},
    {false, " fa-hand-up", " fa-hand-o-up", nullptr},
    {false, " fa-hdd", " fa-hdd-o", nullptr},
    {false, " fa-heart-empty", " fa-heart-o", nullptr},
    {false, " fa-hospital", " fa-hospital-o", nullptr},
    {false, " fa-indent-left", " fa-outdent", nullptr},
    {false, " fa-indent-right", " fa-indent", nullptr},
    {false, " fa-info-sign", " fa-info-circle", nullptr},
    {false, " fa-keyboard", " fa-keyboard-o", nullptr},
    {false, " fa-legal", " fa-gavel", nullptr},
    {false, " fa-lemon ", " fa-lemon-o ", nullptr},
    {false, " fa-lemon<", " fa-lemon-o<", nullptr},
    {true, " fa-lemon-o-o", "-o-o ", " fa-lemon-o "},
    {false, " fa-lightbulb", " fa-lightbulb-o", nullptr},
    {false, " fa-linkedin-sign", " fa-linkedin-square", nullptr},
    {false, " fa-meh ", " fa-meh-o ", nullptr},
    {false, " fa-meh<", " fa-meh-o<", nullptr},
    {true, " fa-meh-o-o", "-o-o ", " fa-meh-o "},
    {false, " fa-microphone-off", " fa-microphone-slash", nullptr},
    {false, " fa-minus-sign-alt", " fa-minus-square", nullptr},
    {false, " fa-minus-sign", " fa-minus-circle", nullptr},
    {false, " fa-mobile-phone", " fa-mobile", nullptr},
    {false, " fa-moon ", " fa-moon-o ", nullptr},
    {false, " fa-moon<", " fa-moon-o<", nullptr},
    {true, " fa-moon-o-o", "-o-o ", " fa-moon-o "},
    {false, " fa-move", " fa-arrows", nullptr},
    {false, " fa-off", " fa-power-off", nullptr},
    {false, " fa-ok-circle", " fa-check-circle-o", nullptr},
    {false, " fa-ok-sign", " fa-check-circle", nullptr},
    {false, " fa-ok", " fa-check", nullptr},
    {false, " fa-paper-clip", " fa-paperclip", nullptr},
    {false, " fa-paste", " fa-clipboard", nullptr},
    {false, " fa-phone-sign", " fa-phone-square", nullptr},
    {false, " fa-picture ", " fa-picture-o ", nullptr},
    {false, " fa-picture<", " fa-picture-o<", nullptr},
    {true, " fa-picture-o-o", "-o-o ", " fa-picture-o "},
    {false, " fa-pinterest-sign", " fa-pinterest-square", nullptr},
    {false, " fa-play-circle", " fa-play-circle-o", nullptr},
    {false, " fa-play-sign", " fa-play-circle", nullptr},
    {false, " fa-plus-sign-alt", " fa-plus-square", nullptr},
    {false, " fa-plus-sign", " fa-plus-circle", nullptr},
    {false, " fa-pushpin", " fa-thumb-tack", nullptr},
    {false, " fa-question-sign", " fa-question-circle", nullptr},
    {false, " fa-remove-circle", " fa-times-circle-o", nullptr},
    {false, " fa-remove-sign", " fa-times-circle", nullptr},
    {false, " fa-remove ", " fa-times ", nullptr},
    {false, " fa-remove<", " fa-times<", nullptr},
    {false, " fa-reorder", " fa-bars", nullptr},
    {false, " fa-resize-full", " fa-expand", nullptr},
    {false, " fa-resize-horizontal", " fa-arrows-h", nullptr},
    {false, " fa-resize-small", " fa-compress", nullptr},
    {false, " fa-resize-vertical", " fa-arrows-v", nullptr},
    {false, " fa-rss-sign", " fa-rss-square", nullptr},
    {false, " fa-save", " fa-floppy-o", nullptr},
    {false, " fa-screenshot", " fa-crosshairs", nullptr},
    {false, " fa-share-alt", " fa-share", nullptr},
    {false, " fa-share-sign", " fa-share-square", nullptr},
    {false, " fa-share ", " fa-share-square-o ", nullptr},
    {false, " fa-share<", " fa-share-square-o<", nullptr},
    {false, " fa-sign-blank", " fa-square", nullptr},
    {false, " fa-signin", " fa-sign-in", nullptr},
    {false, " fa-signout", " fa-sign-out", nullptr},
    {false, " fa-smile ", " fa-smile-o ", nullptr},
    {false, " fa-smile<", " fa-smile-o<", nullptr},
    {true, " fa-smile-o-o", "-o-o ", " fa-smile-o "},
    {false, " fa-sort-by-alphabet-alt", " fa-sort-alpha-desc", nullptr},
    {false, " fa-sort-by-alphabet", " fa-sort-alpha-asc", nullptr},
    {false, " fa-sort-by-attributes-alt", " fa-sort-amount-desc", nullptr},
    {false, " fa-sort-by-attributes", " fa-sort-amount-asc", nullptr},
    {false, " fa-sort-by-order-alt", " fa-sort-numeric-desc", nullptr},
    {false, " fa-sort-by-order", " fa-sort-numeric-asc", nullptr},
    {false, " fa-sort-down", " fa-sort-asc", nullptr},
    {false, " fa-sort-up", " fa-sort-desc", nullptr},
    {false, " fa-stackexchange", " fa-stack-overflow", nullptr},
    {false, " fa-star-empty", " fa-star-o", nullptr},
    {false, " fa-star-half-empty", " fa-star-half-o", nullptr},
    {false, " fa-sun ", " fa-sun-o ", nullptr},
    {false, " fa-sun<", " fa-sun-o<", nullptr},
    {true, " fa-sun-o-o", "-o-o ", " fa-sun-o "},
    {false, " fa-thumbs-down-alt", " fa-thumbs-o-down", nullptr},
    {false, " fa-thumbs-up-alt", " fa-thumbs-o-up", nullptr},
    {false, " fa-time", " fa-clock-o", nullptr},
    {false, " fa-trash ", " fa-trash-o ", nullptr},
    {false, " fa-trash<", " fa-trash-o<", nullptr},
    {true, " fa-trash-o-o", "-o-o ", " fa-trash-o "},
    {false, " fa-tumblr-sign", " fa-tumblr-square", nullptr},
    {false, " fa-twitter-sign", " fa-twitter-square", nullptr},
    {false, " fa-unlink", " fa-chain-broken", nullptr},
    {false, " fa-upload-alt", " fa-upload", nullptr},
    {false, " fa-upload ", " fa-arrow-circle-o-up ", nullptr},
    {false, " fa-upload<", " fa-arrow-circle-o-up<", nullptr},
    {false, " fa-warning-sign", " fa-exclamation-triangle", nullptr},
    {false, " fa-xing-sign", " fa-xing-square", nullptr},
    {false, " fa-youtube-sign", " fa-youtube-square", nullptr},
    {false, " fa-zoom-in", " fa-search-plus", nullptr},
    {false, " fa-zoom-out", " fa-search-minus", nullptr},
};

int VersionPart(const QStringList& parts, int index) {
  if (index >= parts.size()) return 0;
  bool ok = false;
  const int v = parts[index].trimmed().toInt(&ok);
  return ok ? v : 0;
}

} // namespace

QString ReplaceOldIconClasses(const QString& text) {
  QString s = text;
  for (const TIconRule& r : kIconRules) {
    if (r.Span)
      s = ReplaceBetween(s, QString::fromLatin1(r.From), QString::fromLatin1(r.To),
                         QString::fromLatin1(r.SpanReplacement), true, true);
    else
      s.replace(QString::fromLatin1(r.From), QString::fromLatin1(r.To), Qt::CaseSensitive);
  }
  return s;
}

QString SiteFileNameOfVersion(int version) {
  if (version <= 3) return QStringLiteral("site.xml");
  return QStringLiteral("site%1.xml").arg(version);
}

// --- construction ---

TZvPageScratchScope::TZvPageScratchScope(TZvPageScratch& scratch) : FPrevious(tPageScratch) { tPageScratch = &scratch; }

TZvPageScratchScope::~TZvPageScratchScope() { tPageScratch = FPrevious; }

bool InPageThread() { return tPageScratch != nullptr; }

namespace {
thread_local bool tReadOnly = false;
} // namespace

bool ReadsAddAreas() { return !tPageScratch && !tReadOnly; }

TZvSiteReadOnlyScope::TZvSiteReadOnlyScope() : FPrevious(tReadOnly) { tReadOnly = true; }

TZvSiteReadOnlyScope::~TZvSiteReadOnlyScope() { tReadOnly = FPrevious; }

std::size_t ReadSiteInParts(std::size_t units, std::size_t perThread,
                            const std::function<void(std::size_t begin, std::size_t end, std::size_t part)>& body) {
  // The parts see the caller's services (the site being read is its current site).
  IZvAppServices* caller = &AppServices();
  return RunInParts(units, perThread, [&](std::size_t begin, std::size_t end, std::size_t part) {
    const TZvThreadAppServices services(caller);
    TZvPageScratch scratch;
    const TZvPageScratchScope reading(scratch);
    body(begin, end, part);
  });
}

bool AnySiteTopic(const TZvSite& site, const std::function<bool(TZvTopic&)>& test) {
  if (!site.TopicList()) return false;
  const QList<TZvTopic*>& topics = site.TopicList()->Topics();
  if (InPageThread()) return std::any_of(topics.cbegin(), topics.cend(), [&](TZvTopic* t) { return test(*t); });
  std::atomic<bool> found{false};
  ReadSiteInParts(size_t(topics.size()), kSiteTopicsPerPart, [&](size_t from, size_t to, size_t) {
    for (size_t i = from; i < to && !found.load(std::memory_order_relaxed); ++i)
      if (test(*topics[qsizetype(i)])) found.store(true);
  });
  return found.load();
}

TZvPageScratch& TZvSite::PageScratch() { return tPageScratch ? *tPageScratch : FPageScratch; }

TZvSite::TZvSite(const QString& SiteFileName, bool bReadData, TZvSiteModifiedEvent OnSiteModified) {
  // The change number starts at a number of this site's own, so that it never shows a number
  // another site of this run had (a site opened where a closed one lay in memory included).
  static std::atomic<quint64> sites{0};
  FModifiedCount = ++sites << 32;
  FPreviousCurrentSite = AppServices().CurrentSite();
  LiveSites().append(this);
  try {
    SetMode(QStringLiteral("design"));
    FGP_4Snapshot = false;
    FGP_ExportTemplate = false;
    FModified = false;
    FOnSiteModified = std::move(OnSiteModified);
    FPagesFNDic.clear();
    FTopicUpgradeShippingAnswer = true;
    FTopicUpgradeShippingAsked = false;
    FTopicList = nullptr;

    // What generated pages show in place of content that needs scripts.
    SetMailtoNoScriptText(QStringLiteral("Sorry, a Javascript-enabled browser is required to see this content"));

    CheckSiteFileExists(SiteFileName);
    SetUpFolders(SiteFileName);
    GCRestoreSnapshots();
    // The data files are made writable; the folder of temporary files is the program's own
    // (it may hold a build's previous output, set aside).
    ClearReadOnlyFlags(FDirData, QStringLiteral("_temp"));

    // The language state is prepared before the document is read; topics read their
    // per-language values through the main window's current site, which is this one.
    FML_LCID = GetSiteLCID();
    AppServices().SetCurrentSite(this);
    FML_LoadLCFiles();

    ReadDocument();
    // The outcome of a publication since the site file was last written.
    ApplyPublicationRecord(*this);
    if (!FXMLData->FindTag(QStringLiteral("site.general.creationdate")))
      FXMLData->WriteDateTime(QStringLiteral("site.general.creationdate"), QDateTime::currentDateTime());

    if (!bReadData) return;
    FDataRead = true;
    SiteServiceFiles().PrepareBuilds(*this);
    const bool oldSite = GetSiteMajorVersion() < 5;
    if (oldSite) {
      ClearFolder(FDirOutput);
      ClearFolder(FDirData + QStringLiteral("_frame/"));
      ImportOldTopicFiles();
    }
    FTopicList = new TZvTopicList(this);
    FNewTheme = CreateSiteTheme(*this);
    FNewTheme->Open(*this);
    FMediaLib = CreateSiteMediaLib(*this, FDirRoot + QStringLiteral("medialib.xml"),
                                   FDirOutput + QStringLiteral("_media/"));
    Check();
    if (oldSite) {
      DeleteOldTopicFolders();
      SetModified(true);
    }
    if (IsCartUsed()) CartFilesDirty();
    SetFMLVars(GetSiteISO639Code(), true);
    SyncScriptsFolder();
    LoadContacts();
    LoadUsers();
    {
      // The design's service files are made again at every opening: written as a build writes
      // them, a file that holds its bytes left alone and none synced one by one.
      const TDVWriteJournal derived;
      GenerateISFiles(true);
    }
    GarbageCollect();
    const QString webpMarker = FDirRoot + QStringLiteral("webp-in-process.txt");
    if (QFileInfo::exists(webpMarker)) {
      if (GetUseWebP()) SetUseWebP(false);
      QFile::remove(webpMarker);
    }
  } catch (...) {
    delete FTopicList;
    FTopicList = nullptr;
    LeaveCurrentSite();
    throw;
  }
}

TZvSite::~TZvSite() {
  FNewTheme.reset();
  FMediaLib.reset();
  delete FTopicList;
  FTopicList = nullptr;
  FXMLData.reset();
  FPagesFNDic.clear();
  FxmlContacts.reset();
  FUsers.clear();
  LeaveCurrentSite();
}

void TZvSite::LeaveCurrentSite() {
  // The site that was current before this one opened is current again (a failed or
  // temporary site never leaves the program without its open site).
  if (AppServices().CurrentSite() == this) AppServices().SetCurrentSite(FPreviousCurrentSite);
  LiveSites().removeAll(this);
  for (TZvSite* other : LiveSites())
    if (other->FPreviousCurrentSite == this) other->FPreviousCurrentSite = FPreviousCurrentSite;
  FPreviousCurrentSite = nullptr;
}

void TZvSite::CheckSiteFileExists(const QString& siteFileName) {
  // A site is opened only from its file: a missing or empty file would open as a blank site
  // of version 0, whose clean-ups empty the folders of the real one.
  const QFileInfo info(QDir::fromNativeSeparators(siteFileName));
  QString message;
  // A short file is looked at whole: blanks and a declaration hold no site either (a longer
  // one is checked when its document is read).
  static const QRegularExpression element(QStringLiteral("<[A-Za-z_]"));
  QFile f(info.filePath());
  if (!info.isFile())
    message = QStringLiteral("The site file \"%1\" does not exist. Nothing was changed in its folder.");
  else if (info.size() == 0 || (info.size() < 4096 && f.open(QIODevice::ReadOnly) &&
                                !QString::fromLatin1(f.readAll()).contains(element)))
    message = QStringLiteral("The site file \"%1\" is empty and cannot be opened. Nothing was changed in its folder.");
  else
    return;
  message = message.arg(QDir::toNativeSeparators(info.filePath()));
  AppServices().Log(message);
  AppServices().MessageBox(message, TZvMsgKind::Error, mbOK, mbOK);
  throw EZvSiteError(message);
}

void TZvSite::DeleteOldTopicFolders() {
  // The topic folders of an old site go, except the files whose import failed: those stay
  // where they are and the user is told.
  QStringList folders;
  ListFiles(FDirData + QStringLiteral("*.*"), &folders, faDirectory, true, true, false);
  QStringList kept;
  for (const QString& name : folders) {
    if (name.startsWith(QLatin1Char('_'))) continue;
    const QString folder = QDir::cleanPath(FDirData + name) + QLatin1Char('/');
    bool keeps = false;
    for (const QString& file : FOldFilesKept)
      if (QDir::cleanPath(file).startsWith(folder)) keeps = true;
    if (!keeps) {
      DeleteFolderTree(folder);
      continue;
    }
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = QDir::cleanPath(it.next());
      bool keep = false;
      for (const QString& k : FOldFilesKept)
        if (QDir::cleanPath(k) == file) keep = true;
      if (!keep) QFile::remove(file);
    }
  }
  for (const QString& file : FOldFilesKept)
    if (QFileInfo::exists(file))
      kept << QDir::toNativeSeparators(file.startsWith(FDirRoot) ? file.mid(FDirRoot.size()) : file);
  if (kept.isEmpty()) return;
  const QString message =
      QStringLiteral("These files of the old site could not be imported into the media library and were kept:\n") +
      kept.join(QLatin1Char('\n'));
  AppServices().Log(message);
  AppServices().MessageBox(message, TZvMsgKind::Warning, mbOK, mbOK);
}

void TZvSite::SetUpFolders(const QString& siteFileName) {
  FSiteFileName = QDir::fromNativeSeparators(siteFileName);
  FDirRoot = QFileInfo(FSiteFileName).absolutePath() + QLatin1Char('/');
  FDirData = FDirRoot + QStringLiteral("Data/");
  FDirShopcart = FDirData + QStringLiteral("_shopcart/");
  FDirIServ = FDirData + QStringLiteral("_iserv/");
  FDirPayments = FDirShopcart + QStringLiteral("payments/");
  FDirShipments = FDirShopcart + QStringLiteral("shipments/");
  FDirOutputDesign = FDirRoot + QStringLiteral("Design/");
  // Sites of older versions kept their design output in "Output".
  if (!QFileInfo::exists(FDirOutputDesign) && QFileInfo(FDirRoot + QStringLiteral("Output")).isDir()) {
    if (!QDir().rename(FDirRoot + QStringLiteral("Output"), FDirRoot + QStringLiteral("Design")))
      FDirOutputDesign = FDirRoot + QStringLiteral("Output/");
  }
  FDirOutputPreview = FDirRoot + QStringLiteral("Preview/");
  FDirOutputPublish = FDirRoot + QStringLiteral("Publish/");
  FDirOutput = FDirOutputDesign;

  QDir().mkpath(FDirData);
  if (!QFileInfo(FDirData).isDir()) SiteHost().ShowStartupBlockedMessage();
  for (const QString& dir : QStringList{FDirShopcart, FDirIServ, FDirPayments, FDirShipments,
                             FDirData + QStringLiteral("_temp/"), FDirOutput + QStringLiteral("_scripts/"),
                             FDirOutputDesign})
    QDir().mkpath(dir);
}

namespace {

// The text of the site file's first `zvversion` element, found in the file's bytes as
// GetHtmlTagContent finds it in the file's text: every character it looks for is ASCII.
QString FileVersionText(QByteArrayView bytes) {
  const QByteArrayView open("<zvversion");
  qsizetype from = 0, start = -1;
  for (qsizetype p; start < 0 && (p = bytes.indexOf(open, from)) >= 0; from = p + 1) {
    const qsizetype after = p + open.size();
    if (after < bytes.size() && bytes[after] == '>') {
      start = after + 1;
    } else if (after < bytes.size() && bytes[after] == ' ') {
      const qsizetype gt = bytes.indexOf('>', after);
      if (gt >= 0 && bytes[gt - 1] != '/') start = gt + 1;
    }
  }
  if (start < 0) return {};
  const qsizetype close = bytes.indexOf(QByteArrayView("</zvversion>"), start);
  return close < 0 ? QString() : Utf8FileText(bytes.sliced(start, close - start)).trimmed();
}

const char kPlaceholderDescription[] =
    "<description>Nunc sit amet tortor sit amet lacus sagittis posuere cursus vitae nunc.";

} // namespace

// A site file in UTF-8 that the text passes of ReadDocument would leave as it is is read
// straight from its bytes into the document, a piece at a time: neither the whole file nor
// its text is held. Its version is looked for in the first piece. False, with the document
// to be read again, for any other file and for what the reading refuses (a piece that is not
// well-formed UTF-8 among them: the whole reading then takes the file in the ANSI code page).
bool TZvSite::ReadDocumentPieces() {
  TXMLFileCheck check;
  check.Encoding = TDVEncoding::UTF8;
  check.Refuse = QByteArray(kPlaceholderDescription);
  check.AcceptStart = [](QByteArrayView first) {
    return XmlFileEncoding(first, true) == TDVEncoding::UTF8 &&
           CompareVersionTexts(FileVersionText(first), QStringLiteral("12.1.4.973")) >= 0;
  };
  FXMLData = std::make_unique<TXMLParser>();
  return FXMLData->ParseUtf8File(FSiteFileName, check) && FXMLData->Count() > 0 &&
         FXMLData->Child(0)->Name().compare(QLatin1String("site"), Qt::CaseInsensitive) == 0;
}

void TZvSite::ReadDocument() {
  QString text;
  try {
    FOrganizationJsonLDCache.clear();
    if (ReadDocumentPieces()) return;
    // A byte-order mark or the declaration decides; else UTF-8 when the bytes are, else the
    // ANSI code page (files of other tools and older templates carry no mark).
    bool wellFormed = false;
    QByteArray bytes = LoadFileBytes(FSiteFileName, &wellFormed);
    const TDVEncoding encoding = XmlFileEncoding(bytes, wellFormed);
    text = DecodeTextFile(std::move(bytes), encoding);
  } catch (const std::exception& e) {
    const QString message = QStringLiteral("The site file \"%1\" cannot be read: %2")
                                .arg(QDir::toNativeSeparators(FSiteFileName), QString::fromUtf8(e.what()));
    AppServices().Log(message);
    AppServices().MessageBox(message, TZvMsgKind::Error, mbOK, mbOK);
    throw EZvSiteError(message);
  }
  const QString version = GetHtmlTagContent(text, QStringLiteral("zvversion")).trimmed();
  // Placeholder descriptions of older templates.
  text = ReplaceBetween(text, QString::fromLatin1(kPlaceholderDescription),
                        QStringLiteral("</description>"), QStringLiteral("<description/>"), true, true);
  if (CompareVersionTexts(version, QStringLiteral("12.1.4.973")) < 0) text = ReplaceOldIconClasses(text);

  FXMLData = std::make_unique<TXMLParser>();
  const bool parsed = FXMLData->Parse(text);
  FOrganizationJsonLDCache.clear();
  if (FXMLData->Count() == 0 && (parsed || text.trimmed().isEmpty())) {
    // Only blanks or a declaration: no site to open.
    const QString message =
        QStringLiteral("The site file \"%1\" is empty and cannot be opened. Nothing was changed in its folder.")
            .arg(QDir::toNativeSeparators(FSiteFileName));
    AppServices().Log(message);
    AppServices().MessageBox(message, TZvMsgKind::Error, mbOK, mbOK);
    throw EZvSiteError(message);
  }
  const bool hasOtherRoot =
      FXMLData->Count() > 0 && FXMLData->Child(0)->Name().compare(QLatin1String("site"), Qt::CaseInsensitive) != 0;
  if ((!parsed && !text.trimmed().isEmpty()) || hasOtherRoot) {
    // Saving a partial document would lose the rest of the site: refuse to open it and
    // leave the file as it is.
    const QString message =
        QStringLiteral("The site file \"%1\" is damaged and cannot be opened. It was left unchanged.")
            .arg(QDir::toNativeSeparators(FSiteFileName));
    AppServices().Log(message);
    AppServices().MessageBox(message, TZvMsgKind::Error, mbOK, mbOK);
    throw EZvSiteError(message);
  }
}

void TZvSite::ImportOldTopicFiles() {
  QString topics = QStringLiteral("<topics>");
  QStringList folders;
  ListFiles(FDirData + QStringLiteral("*.*"), &folders, faDirectory, true, true, false);
  for (const QString& folder : folders) {
    const QString file = FDirData + folder + QStringLiteral("/topic.xml");
    // Links are never followed: their text would come from outside the site.
    if (!QFileInfo(file).isFile() || QFileInfo(file).isSymLink() || QFileInfo(FDirData + folder).isSymLink()) continue;
    topics += TextBetween(LoadTextFileAuto(file), QStringLiteral("<topic"), QStringLiteral("</topic>"), true);
  }
  topics += QStringLiteral("</topics>");
  TXMLTag* node = FXMLData->FindTag(QStringLiteral("site.topics"), true);
  node->ParseXML(topics);
}

void TZvSite::SyncScriptsFolder() {
  const QString scriptsOut = FDirOutput + QStringLiteral("_scripts/");
  const QString programVersion = ZvVersionString().trimmed();
  const bool outdated = !programVersion.isEmpty() &&
                        programVersion != LoadTextFileAuto(scriptsOut + QStringLiteral("zvscripts.ver")).trimmed();
  bool complete = true;
  const QString source = ScriptsDir();
  static const QStringList skipped{QStringLiteral("capchk.js"), QStringLiteral("protect.php"),
                                   QStringLiteral("protect.js"), QStringLiteral("search.js")};
  // Files of older script versions, which the folder must not hold.
  static const QStringList obsolete{
      QStringLiteral("colorbox/images/border.png"),  QStringLiteral("colorbox/images/loading_background.png"),
      QStringLiteral("colorbox/images/overlay.png"), QStringLiteral("jquery/moment.min.js"),
      QStringLiteral("jquery/moment-with-locales.min.js"), QStringLiteral("jquery/daterangepicker.min.js"),
      QStringLiteral("jquery/daterangepicker.css")};
  // The time of a file to the millisecond, as its copy keeps it.
  const auto msOf = [](const struct stat& st) { return qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000; };
  // A file of the program's folder (name in the open folder from, rel below the program's
  // folder) is copied into the design folder's (its folder there open as to, when there) when
  // missing there or older; only plain files are copied, a link is not.
  const auto mirror = [&](const TDVFolder& from, const char* name, const QString& rel, const TDVFolder& to) {
    if (QString(source + rel).contains(QLatin1String("scripts/_design"), Qt::CaseInsensitive)) return;
    if (skipped.contains(rel.mid(rel.lastIndexOf(u'/') + 1), Qt::CaseInsensitive)) return;
    if (obsolete.contains(rel)) return;
    const QString dest = scriptsOut + rel;
    if (outdated) QFile::remove(dest);
    struct stat mine, theirs;
    // A link in the design folder is followed, as a look at its path does.
    const bool there = to.IsOpen() && ::fstatat(to.Fd(), name, &theirs, 0) == 0;
    if (::fstatat(from.Fd(), name, &mine, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(mine.st_mode)) {
      if (!there) complete = false;
      return;
    }
    if (there && msOf(mine) <= msOf(theirs)) return;
    const bool copied = (there || QDir().mkpath(QFileInfo(dest).absolutePath())) && CopyFileReplacing(source + rel, dest).isEmpty();
    if (!copied && !there) complete = false;
  };
  // The files of a folder and its sub-folders (links to folders are not followed); at the top,
  // the design window's own scripts ("_design", most of the folder) are not even walked.
  const std::function<void(const TDVFolder&, const QString&)> walk = [&](const TDVFolder& from, const QString& rel) {
    const TDVFolder to(::open(QFile::encodeName(scriptsOut + rel).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::vector<TDVFolderEntry> entries;
    if (!ListFolderEntries(from, entries)) return;
    for (const TDVFolderEntry& e : entries) {
      const QString name = QFile::decodeName(e.Name);
      struct stat st;
      if (e.Type == DT_DIR) {
        if (!rel.isEmpty() || name.compare(QLatin1String("_design"), Qt::CaseInsensitive) != 0)
          walk(from.At(e.Name.constData()), rel + name + u'/');
      } else if (e.Type == DT_REG ||
                 (e.Type == DT_LNK && ::fstatat(from.Fd(), e.Name.constData(), &st, 0) == 0 && S_ISREG(st.st_mode))) {
        mirror(from, e.Name.constData(), rel + name, to);
      }
    }
  };
  walk(TDVFolder(::open(QFile::encodeName(source).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), QString());
  if (outdated && complete && !(QDir().mkpath(scriptsOut) && SaveTextFileAnsi(scriptsOut + QStringLiteral("zvscripts.ver"), programVersion)))
    AppServices().Log(QStringLiteral("Cannot write %1zvscripts.ver").arg(scriptsOut));
  QDir(scriptsOut + QStringLiteral("colorbox/images/ie6")).removeRecursively();
  for (const QString& f : obsolete) QFile::remove(scriptsOut + f);
  if (QFileInfo(scriptsOut + QStringLiteral("jquery/ui/locales/")).isDir()) CopyDatePickerLangFiles();
}

void TZvSite::SetMode(const QString& mode) {
  FGP_mode = mode;
  FGP_Design = mode == QLatin1String("design");
  FGP_Preview = mode == QLatin1String("preview");
  FGP_Publish = mode == QLatin1String("publish");
  FGP_SSL = FGP_Publish && (UseSSL() || FGP_ExportTemplate);
  FGP_HTTP_S = FGP_SSL ? QStringLiteral("https://") : QStringLiteral("http://");
  FGP_ConsoleLog = FGP_Design ? false : SettingsIni().ReadBool(QStringLiteral("DEBUG"), QStringLiteral("ConsoleLog"), false);
}

int TZvSite::GetSiteMajorVersion() const {
  const QString v = FXMLData ? FXMLData->ReadString(QStringLiteral("site.general.zvversion"), QString()) : QString();
  if (!v.contains(QLatin1Char('.'))) return 0;
  return VersionPart(v.split(QLatin1Char('.')), 0);
}

int TZvSite::GetSiteMinorVersion() const {
  const QString v = FXMLData ? FXMLData->ReadString(QStringLiteral("site.general.zvversion"), QString()) : QString();
  if (v.isEmpty()) return 0;
  const QStringList parts = v.split(QLatin1Char('.'));
  // The part between the second and the third dot; with a number B before it, a C below
  // 10 means C + 10 * B (12.1.4 is minor 14).
  const int c = parts.size() >= 4 ? VersionPart(parts, 2) : 0;
  const int b = parts.size() >= 3 ? VersionPart(parts, 1) : 0;
  return (c < 10 && b > 0) ? c + 10 * b : c;
}

int TZvSite::GetSiteBuildVersion() const {
  const QString v = FXMLData ? FXMLData->ReadString(QStringLiteral("site.general.zvversion"), QString()) : QString();
  const qsizetype dot = v.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return 0;
  bool ok = false;
  const int n = v.mid(dot + 1).trimmed().toInt(&ok);
  return ok ? n : 0;
}

// --- per-site lock ---

TZvSiteLock::TZvSiteLock(const QString& siteFileName)
    : FLockFileName(TempDir() + QStringLiteral("zarvo-site-") +
          QString::fromLatin1(QCryptographicHash::hash(QDir::fromNativeSeparators(siteFileName).toUtf8(),
                                                       QCryptographicHash::Md5)
                                  .toHex()) +
          QStringLiteral(".lock")),
      FLock(FLockFileName) {
  // A lock left by a crashed run is taken over (the lock file records its process).
  FLock.setStaleLockTime(0);
  QDir().mkpath(TempDir());
}

bool TZvSiteLock::TryLock() { return FLock.isLocked() || FLock.tryLock(0); }

void TZvSiteLock::Unlock() { FLock.unlock(); }
