/*
 * Takes a site's theme through its life on disk: Open copies the saved folder into a work copy,
 * settings and pictures are changed there, and Save builds a complete copy aside before it touches
 * the destination. Close drops the settings objects and deletes the work copy. GenerateTheme fills
 * the output folder with pictures and then style sheets, from the work copy or, for publishing,
 * from the saved theme. An empty FThemeDirData means closed, which Load, Save and GenerateTheme
 * test through IsOpen before they do anything. SetModified deletes the generated "style.css"
 * files, so a step that needs one in place must run after it.
 */
#include "uzvTheme.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMutexLocker>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

#include "sDVFetch.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVNames.h"
#include "sDVWriteJournal.h"
#include "sDVZipUnzip.h"
#include "uzvAppServices.h"
#include "uzvDataAddress.h"
#include "uzvFolders.h"
#include "uzvMediaLib.h"
#include "uzvPictureFiles.h"
#include "uzvPreviewBridge.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvThemeMigration.h"
#include "uzvThemeWidgetPackages.h"

namespace {

// Empty until the window layer registers a function; AddImage then copies pictures uncropped.
TZvThemePictureCropper gCropper;

// The link number of the theme server in the maker's link table.
constexpr int kThemeServerLink = 48;

// Each line names a container and its children, separated by "|": "site" holds "page", which holds
// "pagehead", "pagecontent" and "pagefoot". A name without a line of its own, such as "logo", is a
// leaf. Open writes these lines only when the theme brings no "html.ini".
const char* const kDefaultLayout[] = {
    "[Layout]",
    "site=page",
    "page=pagehead|pagecontent|pagefoot",
    "pagehead=toolbar1|toolbar2",
    "toolbar1=toolbar1_l|toolbar1_r",
    "toolbar1_l=logo",
    "toolbar1_r=sharebox",
    "toolbar2=toolbar2_l|toolbar2_r",
    "toolbar2_l=menu|langselect",
    "toolbar2_r=button-cart|button-login|searchbox",
    "pagecontent=slider|topic",
    "pagefoot=toolbar3|footerfat|footersmall",
    "toolbar3=toolbar3_l|toolbar3_r",
};

// GenerateTheme copies these kinds into the output folder after DeleteOutputPictures has removed
// the kinds of the next list. Both lists must name the same kinds: one added only here would leave
// outdated pictures in the output.
const char* const kPictureMasks[] = {"*.svg", "*.jpeg", "*.jpg", "*.png", "*.gif", "*.webp"};
const char* const kPictureDeleteMasks[] = {"*.jpeg", "*.jpg", "*.png", "*.gif", "*.webp", "*.svg"};

int DebugLevel() { return SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("debugmode"), 0); }

// On Windows "C:\themes\a" becomes "C:/themes/a/". An empty text stays empty, because Save reads
// it as the saved theme and a lone "/" would mean the root folder.
QString WithSlash(const QString& folder) {
  QString f = QDir::fromNativeSeparators(folder);
  if (!f.isEmpty() && !f.endsWith(u'/')) f += u'/';
  return f;
}

// Replaces dest by a copy of source.
bool ReplaceFile(const QString& source, const QString& dest) {
  // QFile::copy refuses to overwrite, so dest goes first. Source and dest must therefore be
  // different files, and after a failed copy dest is missing.
  QFile::remove(dest);
  if (QFile::copy(source, dest)) return true;
  AppServices().Log(QStringLiteral("Cannot copy %1 to %2").arg(source, dest));
  return false;
}

// The names of the share-box icons a theme keeps whether a setting names them or not.
bool IsKeptThemeFile(const QString& name) {
  if (name == QLatin1String("thumb.jpg")) return true;
  static const QRegularExpression share(QStringLiteral(
      "^zv-share-(facebook|rss|google|mail|linkedin|pinterest|twitter|instagram|youtube)(\\.png|@2x\\.png|\\.svg)$"));
  return share.match(name).hasMatch();
}

// Language codes name flag files: plain names only.
bool IsPlainCode(const QString& code) {
  // Without dots and slashes a code cannot lead out of the flags folder once it is put into a
  // path: "pt-BR" passes, "../x" and an empty code do not.
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
  return plain.match(code).hasMatch();
}

} // namespace

void SetThemePictureCropper(TZvThemePictureCropper cropper) { gCropper = std::move(cropper); }
bool HasThemePictureCropper() { return bool(gCropper); }

void RegisterSiteTheme() {
  SetSiteThemeFactory([](TZvSite&) { return std::make_unique<TZvTheme>(); });
  // The media library's WebP batch counts and converts the slide pictures.
  const auto themeOf = [](TZvSite& site) { return dynamic_cast<TZvTheme*>(site.NewTheme()); };
  // The first hook returns the slide file names rather than the raw records, the second makes the
  // WebP copies. A site whose theme is not a TZvTheme gives a null pointer from the cast, hence an
  // empty list and no conversion.
  SetMediaSlideHooks({[themeOf](TZvSite& site) {
                        QStringList files;
                        if (TZvTheme* theme = themeOf(site)) theme->GetSlideList(files, false);
                        return files;
                      },
                      [themeOf](TZvSite& site) {
                        if (TZvTheme* theme = themeOf(site)) theme->ConvertSlides2WebP();
                      }});
}

TZvTheme::TZvTheme() = default;

QString TZvTheme::ThemesWgDir() const { return ProgramWidgetsDir(); }

// Closes without asking, so changes not saved by now are lost with the work folder.
TZvTheme::~TZvTheme() { Close(true); }

QString TZvTheme::DataDir() const { return FParentSite ? FParentSite->DirData() : QString(); }

QString TZvTheme::GetLocalThemesDir() const { return DataDir() + QStringLiteral("_themes/"); }

// Empty without a site; DeleteOutputPictures relies on that to do nothing.
QString TZvTheme::GetDirOutput() const {
  return FParentSite ? FParentSite->DirOutput() + QStringLiteral("_frame/") : QString();
}

// Replaces both settings objects, so a pointer taken earlier from CssIni or HtmlIni is no longer
// valid afterwards.
void TZvTheme::LoadSettingsFiles() {
  FCssIni = std::make_unique<TZvThemeIni>(FThemeWkDir + QStringLiteral("css.ini"));
  FHtmlIni = std::make_unique<TZvThemeIni>(FThemeWkDir + QStringLiteral("html.ini"), true);
}

// --- life cycle ---

void TZvTheme::Open(TZvSite& AParentSite) {
  // Close leaves FParentSite set, so this return also applies to a site whose theme was closed in
  // the meantime. Revert clears the pointer first for that reason.
  if (FParentSite == &AParentSite) return;
  if (!Close(true)) return;
  FParentSite = &AParentSite;
  FThemeDirData = AParentSite.DirData() + QStringLiteral("_frame/");
  FThemeWkDir = FThemeDirData + QStringLiteral("_work/");
  const auto fail = [this](const QString& folder) {
    FThemeDirData.clear();
    FThemeWkDir.clear();
    // With the site forgotten, a later Open of the same site tries again instead of leaving at the
    // first test.
    FParentSite = nullptr;
    const QString message = ZvTr("The theme folder %1 cannot be created. Security software or the "
                                 "permissions of your account may be blocking it.")
                                .arg(QDir::toNativeSeparators(folder));
    AppServices().Log(message);
    AppServices().MessageBox(message, TZvMsgKind::Error, mbOK, mbOK);
    throw EZvSiteError(message);
  };
  QDir().mkpath(FThemeDirData);
  // Testing the folder itself covers both a failed mkpath and a plain file that occupies the name.
  if (!QFileInfo(FThemeDirData).isDir()) fail(FThemeDirData);
  // A work folder left over from an earlier session is removed, so that none of its files mix with
  // the new copy.
  if (QFileInfo::exists(FThemeWkDir)) {
    DeleteFolderTree(FThemeWkDir);
  } else {
    QDir().mkpath(FThemeWkDir);
    if (!QFileInfo(FThemeWkDir).isDir()) fail(FThemeWkDir);
  }

  const QString savedLayout = FThemeDirData + QStringLiteral("html.ini");
  // Done on the saved file before the copy below, so that the work copy takes over the result.
  if (QFileInfo::exists(savedLayout)) PatchThemeLoginButton(savedLayout);

  // The work copy is made again at every opening, and the design's style sheets with it:
  // written as a build writes them, none synced one by one (what the theme keeps is saved
  // from the copy, synced, by Save).
  const TDVWriteJournal scratch;
  try {
    CopyFindFiles(FThemeDirData, QStringLiteral("*.*"), FThemeWkDir, true);
  } catch (const EDVFileError& e) {
    AppServices().Log(e.Message());
    fail(FThemeWkDir);
  }
  FCssIni = std::make_unique<TZvThemeIni>(FThemeWkDir + QStringLiteral("css.ini"));
  const QString workLayout = FThemeWkDir + QStringLiteral("html.ini");
  // Must come before FHtmlIni is created, which then reads the default layout from the file. A
  // failed write is only logged and opening goes on.
  if (!QFileInfo::exists(workLayout)) {
    QString text;
    for (const char* line : kDefaultLayout) text += QString::fromLatin1(line) + QStringLiteral("\r\n");
    if (!SaveTextFileUTF8(workLayout, text, false))
      AppServices().Log(QStringLiteral("Cannot write %1").arg(workLayout));
  }
  FHtmlIni = std::make_unique<TZvThemeIni>(workLayout, true);

  CheckTheme();
  GenerateTheme(QStringLiteral("design"));
  SetModified(false);
}

bool TZvTheme::Close(bool bSilent) {
  if (FThemeDirData.isEmpty()) return true;
  if (QFileInfo(FThemeDirData).isDir() && FModified && !bSilent) {
    // Any answer but yes or no keeps the theme open. The result of Save is not tested, because
    // saving into the theme's own folder returns false even when it succeeds.
    const int answer = AppServices().MessageBox(ZvTr("Do you want to save the changes made to the current theme?"),
                                                TZvMsgKind::Warning, mbYes | mbNo, mbYes);
    if (answer == mbYes) Save(QString());
    else if (answer != mbNo) return false;
  }
  // From here IsOpen is false. The settings objects go before the folder that holds their files;
  // FParentSite, FThemeWkDir and FModified keep their values.
  FThemeDirData.clear();
  FCssIni.reset();
  FHtmlIni.reset();
  if (!FThemeWkDir.isEmpty()) DeleteFolderTree(FThemeWkDir);
  return true;
}

void TZvTheme::Revert() {
  // The site is remembered here because FParentSite has to be null for Open to do its work again.
  TZvSite* site = FParentSite;
  Close(true);
  FParentSite = nullptr;
  if (site) Open(*site);
  if (FWP) FWP->Reload();
}

bool TZvTheme::Load(const QString& AThemeDir) {
  if (!IsOpen()) return false;
  if (AThemeDir.startsWith(QLatin1String("http:"))) {
    const QString name = AThemeDir.mid(5);
    // The name comes from the theme catalogue: it stays one segment of the server's address.
    const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(name));
    // The theme server may also be a folder of the program's data ("zarvo-data:").
    QString base = MapDataAddress(GetOnlineURL(kThemeServerLink));
    if (!base.isEmpty() && !base.endsWith(u'/')) base += u'/';
    const QString url = base + segment + u'/' + segment + QStringLiteral(".thm");
    QDir().mkpath(TempDir());
    const QString tmp = CreateTempFile(TempDir(), QStringLiteral("_dv"), 0);
    // A theme package: its style files and pictures.
    const qint64 kThemePackageMaxBytes = 256 * 1024 * 1024;
    // The tests run left to right, so nothing is fetched for a bad name, a missing server address
    // or a missing temporary file. "." and ".." are refused by hand because percent encoding
    // leaves dots as they are.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || base.isEmpty() ||
        tmp.isEmpty() || !FetchAddressToFile(url, tmp, {}, kThemePackageMaxBytes)) {
      if (!tmp.isEmpty()) DeleteFileIfExists(tmp);
      AppServices().Log(QStringLiteral("Error when downloading theme (") + url + u')');
      return false;
    }
    TDVWaitCursor wait;
    // The package is unpacked aside first: a package that cannot be read leaves the work copy.
    const QString staging = FThemeDirData + QStringLiteral("_package/");
    DeleteFolderTree(staging);
    QDir().mkpath(staging);
    const QString error = UnzipArchive(tmp, staging);
    DeleteFileIfExists(tmp);
    // Last check before the work copy is emptied; up to here a failure costs only the staging
    // folder.
    if (!error.isEmpty() || !QFileInfo(FThemeWkDir).isDir()) {
      AppServices().Log(QStringLiteral("Theme package %1 not loaded: %2").arg(url, error));
      DeleteFolderTree(staging);
      return false;
    }
    try {
      ClearFolder(FThemeWkDir);
      CopyFindFiles(staging, QStringLiteral("*.*"), FThemeWkDir, false);
    } catch (const EDVFileError& e) {
      AppServices().Log(e.Message());
      DeleteFolderTree(staging);
      return false;
    }
    DeleteFolderTree(staging);
  } else {
    const QString source = AThemeDir.isEmpty() ? FThemeDirData : WithSlash(AThemeDir);
    // When the source is the work copy itself, clearing it would delete the very files to be
    // loaded, so both steps are skipped and only the settings are read again. Canonical paths also
    // recognise the folder when it is spelled differently.
    if (QFileInfo(source).canonicalFilePath() != QFileInfo(FThemeWkDir).canonicalFilePath()) {
      try {
        ClearFolder(FThemeWkDir);
        CopyFindFiles(source, QStringLiteral("*.*"), FThemeWkDir, true);
      } catch (const EDVFileError& e) {
        AppServices().Log(e.Message());
        return false;
      }
    }
  }
  // Comes after the files are in place so that a "style.css" brought along by the loaded theme is
  // deleted; GenerateTheme below writes a new one.
  SetModified(true);
  LoadSettingsFiles();
  CheckTheme();
  GenerateTheme(QStringLiteral("design"));
  return true;
}

// These are the folders Open, Save and Load create inside the saved theme's folder. A further one
// must be added here, or SaveToThemeFolder would treat a folder of that name as theme content.
bool IsThemeHandlingFolder(const QString& name) {
  return name == QLatin1String("_work") || name == QLatin1String("_saving") || name == QLatin1String("_replaced") ||
         name == QLatin1String("_package");
}

namespace {

// Hidden and system entries are included so that a swap leaves none behind. The list is complete
// before the caller's loop starts, so entries may be moved while it runs.
QStringList EntriesOf(const QString& folder, QDir::Filters filters) {
  return QDir(folder).entryList(filters | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// Puts the complete new copy in staging in the place of the saved theme by renames: the
// saved theme's files and the sub-folders the copy replaces go into replaced, then the
// copy's entries into saved. When a rename fails, every rename made is undone, so that the
// saved theme is the former one, whole, and the error is raised.
void SwapInSavedTheme(const QString& staging, const QString& saved, const QString& replaced) {
  // Leftovers would block the renames below, since a rename does not replace an existing entry.
  DeleteFolderTree(replaced);
  if (!QDir().mkpath(replaced))
    throw EDVFileError(QStringLiteral("The folder %1 cannot be created").arg(QDir::toNativeSeparators(replaced)));
  QStringList movedOut, movedIn;
  const auto undo = [&] {
    bool whole = true;
    // Undoing runs backwards: the new entries leave first, which frees their names for the old
    // ones. "&=" does not stop at a failure, so every remaining entry is still tried.
    for (auto it = movedIn.crbegin(); it != movedIn.crend(); ++it) whole &= QDir().rename(saved + *it, staging + *it);
    for (auto it = movedOut.crbegin(); it != movedOut.crend(); ++it) whole &= QDir().rename(replaced + *it, saved + *it);
    if (!whole) AppServices().Log(QStringLiteral("The former theme could not be put back whole in ") + saved);
  };
  const auto move = [&](const QString& from, const QString& to, const QString& name, QStringList& done) {
    // A name is recorded only after its rename succeeded, so undo touches exactly what was moved.
    if (QDir().rename(from + name, to + name)) {
      done << name;
      return;
    }
    undo();
    throw EDVFileError(QStringLiteral("%1 cannot be moved to %2")
                           .arg(QDir::toNativeSeparators(from + name), QDir::toNativeSeparators(to)));
  };
  // All old files leave, but a folder only when the copy brings one of that name. With old.png,
  // fonts/ and extra/ saved and only fonts/ in the copy, old.png and the old fonts/ go out and
  // extra/ stays. The work and staging folders stay in place by the same rule.
  for (const QString& name : EntriesOf(saved, QDir::Files)) move(saved, replaced, name, movedOut);
  for (const QString& name : EntriesOf(staging, QDir::Dirs))
    if (QFileInfo::exists(saved + name)) move(saved, replaced, name, movedOut);
  // Comes last, when the files and same-named folders that would block these renames are gone.
  for (const QString& name : EntriesOf(staging, QDir::AllEntries)) move(staging, saved, name, movedIn);
}

} // namespace

void TZvTheme::WriteWorkFiles() {
  // Unused pictures are dropped before the settings are written; the output folder gets no new
  // sheet from this call.
  GenerateCSS(false);
  GarbageCollect();
  // A single "&" on purpose: both files are written even when the first one fails, which "&&"
  // would prevent.
  const bool written = FCssIni->UpdateFile() & FHtmlIni->UpdateFile();
  if (!written)
    throw EDVFileError(QStringLiteral("The theme settings cannot be written in ") + QDir::toNativeSeparators(FThemeWkDir));
}

void TZvTheme::SaveToThemeFolder() {
  if (!IsOpen()) return;
  WriteWorkFiles();
  // An unmodified theme has its work files refreshed, but its saved folder is left alone.
  if (!QFileInfo(FThemeDirData).isDir() || !FModified) return;
  // The new copy is made complete aside, holding what the saved theme's sub-folders hold
  // besides the work copy's, before anything of the old one moves.
  const QString staging = FThemeDirData + QStringLiteral("_saving/");
  const QString replaced = FThemeDirData + QStringLiteral("_replaced/");
  try {
    DeleteFolderTree(staging);
    if (!QDir().mkpath(staging))
      throw EDVFileError(QStringLiteral("The folder %1 cannot be created").arg(QDir::toNativeSeparators(staging)));
    // The saved sub-folders' content is laid down first and the work copy over it. If the saved
    // fonts/ holds a.woff and b.woff and the work copy only a.woff, the new fonts/ holds both,
    // with the work copy's a.woff.
    for (const QString& name : EntriesOf(FThemeWkDir, QDir::Dirs))
      if (!IsThemeHandlingFolder(name) && QFileInfo(FThemeDirData + name).isDir())
        CopyFindFiles(FThemeDirData + name + u'/', QStringLiteral("*.*"), staging + name + u'/', false);
    CopyFindFiles(FThemeWkDir, QStringLiteral("*.*"), staging, false);
    // A package may hold folders of these names: they never take the place of ours.
    for (const QString& name : EntriesOf(staging, QDir::Dirs))
      if (IsThemeHandlingFolder(name)) DeleteFolderTree(staging + name);
    SwapInSavedTheme(staging, FThemeDirData, replaced);
  } catch (const EDVFileError&) {
    DeleteFolderTree(staging);
    DeleteFolderTree(replaced);
    throw;
  }
  DeleteFolderTree(staging);
  DeleteFolderTree(replaced);
  SetModified(false);
  const QString out = GetDirOutput();
  QDir().mkpath(out);
  // SetModified has just deleted the output's "style.css", so this copy has to follow it. The
  // source is the theme folder that was swapped in above.
  ReplaceFile(FThemeDirData + QStringLiteral("style.css"), out + QStringLiteral("style.css"));
  if (FParentSite->IsRTLUsed())
    ReplaceFile(FThemeDirData + QStringLiteral("style-rtl.css"), out + QStringLiteral("style-rtl.css"));
}

bool TZvTheme::Save(const QString& dstDir) {
  if (!IsOpen()) return false;
  const QString target = WithSlash(dstDir);
  const bool elsewhere = !target.isEmpty() && target != FThemeDirData;
  try {
    if (!elsewhere) {
      SaveToThemeFolder();
      return false;
    }
    WriteWorkFiles();
    // The new copy is made complete aside before anything of the target is removed.
    const QString staging = FThemeDirData + QStringLiteral("_saving/");
    try {
      DeleteFolderTree(staging);
      CopyFindFiles(FThemeWkDir, QStringLiteral("*.*"), staging, false);
      // An existing target is emptied so that files of its former theme do not mix with this one.
      if (QFileInfo(target).isDir()) ClearFolder(target);
      else QDir().mkpath(target);
      CopyFindFiles(staging, QStringLiteral("*.*"), target, false);
    } catch (const EDVFileError&) {
      DeleteFolderTree(staging);
      throw;
    }
    DeleteFolderTree(staging);
  } catch (const EDVFileError& e) {
    AppServices().Log(e.Message());
    AppServices().MessageBox(ZvTr("The theme could not be saved:") + QStringLiteral("\n") + e.Message(),
                             TZvMsgKind::Error, mbOK, mbOK);
    return false;
  }
  // Sets the flag alone; SetModified would also delete the style sheets from the work and output
  // folders.
  FModified = false;
  return true;
}

void TZvTheme::GenerateTheme(const QString& mode) {
  if (!IsOpen()) return;
  if (DebugLevel() > 0) AppServices().Log(QStringLiteral("GenerateTheme"));
  const QString out = GetDirOutput();
  QDir().mkpath(out);
  DeleteOutputPictures();
  // Publishing shows the theme as last saved, while "design", "preview" and any other mode show
  // pictures not saved yet.
  const QString source = mode == QLatin1String("publish") ? FThemeDirData : FThemeWkDir;
  try {
    for (const char* mask : kPictureMasks) CopyFindFiles(source, QString::fromLatin1(mask), out, false);
  } catch (const EDVFileError& e) {
    AppServices().Log(e.Message());
  }
  GenerateCSS(true);
}

void TZvTheme::DeleteOutputPictures(const QStringList& kept) {
  const QString out = GetDirOutput();
  // Without a site the masks would carry no folder, and a bare "*.png" must not be passed on for
  // deletion.
  if (out.isEmpty()) return;
  const QString exceptions = kept.join(u';');
  for (const char* mask : kPictureDeleteMasks) DeleteFiles(out + QString::fromLatin1(mask), true, exceptions);
}

// Every call drops the sheets, even when the flag keeps its value, since each edit makes them
// outdated. FCssLock is not recursive, so this must not be called by code that holds it.
void TZvTheme::SetModified(bool AModified) {
  {
    // Not while a generation writes the sheets.
    QMutexLocker lock(&FCssLock);
    if (!FThemeWkDir.isEmpty()) DeleteFileIfExists(FThemeWkDir + QStringLiteral("style.css"));
    if (FParentSite) DeleteFileIfExists(GetDirOutput() + QStringLiteral("style.css"));
  }
  // Runs outside the lock, so the site is told without a generation having to wait. Clearing the
  // flag is not passed on to the site.
  if (AModified == FModified) return;
  FModified = AModified;
  if (AModified && FParentSite) FParentSite->SetModified(true);
}

void TZvTheme::RefreshPreview() {
  if (!FWP) return;
  // The sheet has to be written before the reload, or the view would load the page without the
  // change.
  GenerateCSS(false);
  FWP->Reload();
}

// --- settings of html.ini ---

void TZvTheme::SetHtmlPropValue(const QString& elmid, const QString& prop, const QString& val) {
  // Does nothing while the theme is closed. The preview is not reloaded here; that is left to the
  // caller.
  if (!FHtmlIni) return;
  FHtmlIni->WriteString(elmid, prop, val);
  SetModified(true);
}

QString TZvTheme::GetHtmlPropValue(const QString& elmid, const QString& prop, const QString& defval) const {
  return FHtmlIni ? FHtmlIni->ReadString(elmid, prop, defval) : defval;
}

// --- pictures ---

QString TZvTheme::AddImage(const QString& filename, int cx, int cy) {
  if (!IsOpen()) return QString();
  const QString webName = MakeWebFileName(QFileInfo(filename).fileName(), QString(), false, false, true);
  const qsizetype dot = webName.lastIndexOf(u'.');
  const QString base = dot >= 0 ? webName.left(dot) : webName;
  const QString ext = dot >= 0 ? webName.mid(dot) : QString();
  QString name = webName;
  // Counts up until the name is free in the work folder: with "photo.jpg" and "photo-2.jpg"
  // present the new picture becomes "photo-3.jpg". The extension keeps its dot, and a name without
  // one just gets the number.
  for (int n = 2; QFileInfo::exists(FThemeWkDir + name); ++n) name = base + u'-' + QString::number(n) + ext;

  const QString out = GetDirOutput();
  QDir().mkpath(out);
  const QString work = FThemeWkDir + name;
  // A failed copy and a cancelled crop both end with an empty name and nothing put into the output
  // folder.
  if (cx < 0 || cy < 0 || !gCropper) {
    if (!ReplaceFile(filename, work)) return QString();
  } else if (!gCropper(filename, work, cx, cy)) {
    return QString();
  }
  ReplaceFile(work, out + name);

  if (FParentSite->GetUseWebP()) {
    for (const QString& file : QStringList{work, out + name}) {
      // A failed conversion is only logged, for each file separately; the picture itself is still
      // added.
      try {
        MakeWebPCopy(file);
      } catch (const std::exception& e) {
        AppServices().Log(QStringLiteral("No WebP copy of %1: %2").arg(file, QString::fromLocal8Bit(e.what())));
      }
    }
  }
  // The caller must store this name in a setting. Until then GarbageCollect counts the picture as
  // unused and deletes it at the next save.
  return name;
}

void TZvTheme::GarbageCollect() {
  if (!IsOpen() || !FCssIni || !FHtmlIni) return;
  const QString styleText = FCssIni->GetStrings().join(QStringLiteral("\r\n"));
  // Holds both files, so that a picture named right after "=" counts as used in either. A slide
  // line such as "slide1=photo.jpg@/@Title" keeps "photo.jpg" this way, since only the start of
  // the value has to match.
  const QString settingsText = styleText + QStringLiteral("\r\n") + FHtmlIni->GetStrings().join(QStringLiteral("\r\n"));
  const QString out = GetDirOutput();
  const bool useWebP = FParentSite->GetUseWebP();
  QStringList names;
  ListFiles(FThemeWkDir + QStringLiteral("*.*"), &names, 0, true, false, false);
  static const QStringList pictures{QStringLiteral(".jpeg"), QStringLiteral(".jpg"), QStringLiteral(".gif"),
                                    QStringLiteral(".png"), QStringLiteral(".svg")};
  for (const QString& name : names) {
    if (!QFileInfo::exists(FThemeWkDir + name)) continue; // a WebP copy removed with its picture
    if (IsKeptThemeFile(name)) continue;
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString ext = dot >= 0 ? name.mid(dot).toLower() : QString();
    // Files that are not pictures, such as the settings files, are left alone. A WebP file is
    // dropped here only when the site does not use WebP; otherwise it goes together with its
    // picture below.
    if (!pictures.contains(ext)) {
      if (ext == QLatin1String(".webp") && !useWebP) DeleteFileIfExists(FThemeWkDir + name);
      continue;
    }
    // The style store writes url(name), or url("name") when the name needs quoting.
    if (styleText.contains(QStringLiteral("url(") + name + u')') ||
        styleText.contains(QStringLiteral("url(\"") + name + QStringLiteral("\")")) ||
        settingsText.contains(u'=' + name))
      continue;
    // The extension is a known one at this point, so dot is valid: "photo.jpg" gives "photo.webp".
    const QString webp = name.left(dot) + QStringLiteral(".webp");
    for (const QString& folder : {FThemeWkDir, out}) {
      DeleteFileIfExists(folder + name);
      DeleteFileIfExists(folder + webp);
    }
  }
}

void TZvTheme::AddLangFlag(const QString& sLangCode) {
  if (!IsPlainCode(sLangCode) || !FParentSite) return;
  const QString flag = TemplatesDir() + QStringLiteral("images/flags/") + sLangCode + QStringLiteral(".svg");
  // A language without a flag picture is passed over silently.
  if (!QFileInfo::exists(flag)) return;
  const QString out = GetDirOutput();
  QDir().mkpath(out);
  // The flag goes only into the output folder, not into the work copy. GenerateTheme deletes the
  // pictures there, so flags have to be added again after it.
  ReplaceFile(flag, out + sLangCode + QStringLiteral(".svg"));
}

void TZvTheme::DeleteLangFlag(const QString& sLangCode) {
  if (!IsPlainCode(sLangCode) || !FParentSite) return;
  const QString out = GetDirOutput();
  // AddLangFlag writes only the SVG; PNG and WebP files of the same code are removed as well.
  for (const char* ext : {".svg", ".png", ".webp"}) DeleteFileIfExists(out + sLangCode + QString::fromLatin1(ext));
}
