#include "uzvTheme.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMutexLocker>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

#include "sDVFiles.h"
#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVNames.h"
#include "sDVZipUnzip.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvMediaLib.h"
#include "uzvPictureFiles.h"
#include "uzvPreviewBridge.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvThemeMigration.h"
#include "uzvThemeWidgetPackages.h"

namespace {

TZvThemePictureCropper gCropper;

QString Tr(const char* text) { return QCoreApplication::translate("TZvTheme", text); }

// The link number of the theme server in the maker's link table.
constexpr int kThemeServerLink = 48;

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

const char* const kPictureMasks[] = {"*.svg", "*.jpeg", "*.jpg", "*.png", "*.gif", "*.webp"};
const char* const kPictureDeleteMasks[] = {"*.jpeg", "*.jpg", "*.png", "*.gif", "*.webp", "*.svg"};

int DebugLevel() { return SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("debugmode"), 0); }

QString WithSlash(const QString& folder) {
  QString f = QDir::fromNativeSeparators(folder);
  if (!f.isEmpty() && !f.endsWith(u'/')) f += u'/';
  return f;
}

// Replaces dest by a copy of source.
bool ReplaceFile(const QString& source, const QString& dest) {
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
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
  return plain.match(code).hasMatch();
}

} // namespace

void SetThemePictureCropper(TZvThemePictureCropper cropper) { gCropper = std::move(cropper); }

void RegisterSiteTheme() {
  SetSiteThemeFactory([](TZvSite&) { return std::make_unique<TZvTheme>(); });
  // The media library's WebP batch counts and converts the slide pictures.
  const auto themeOf = [](TZvSite& site) { return dynamic_cast<TZvTheme*>(site.NewTheme()); };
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

TZvTheme::~TZvTheme() { Close(true); }

QString TZvTheme::DataDir() const { return FParentSite ? FParentSite->DirData() : QString(); }

QString TZvTheme::GetLocalThemesDir() const { return DataDir() + QStringLiteral("_themes/"); }

QString TZvTheme::GetDirOutput() const {
  return FParentSite ? FParentSite->DirOutput() + QStringLiteral("_frame/") : QString();
}

void TZvTheme::LoadSettingsFiles() {
  FCssIni = std::make_unique<TZvThemeIni>(FThemeWkDir + QStringLiteral("css.ini"));
  FHtmlIni = std::make_unique<TZvThemeIni>(FThemeWkDir + QStringLiteral("html.ini"), true);
}

// --- life cycle ---

void TZvTheme::Open(TZvSite& AParentSite) {
  if (FParentSite == &AParentSite) return;
  if (!Close(true)) return;
  FParentSite = &AParentSite;
  FThemeDirData = AParentSite.DirData() + QStringLiteral("_frame/");
  FThemeWkDir = FThemeDirData + QStringLiteral("_work/");
  const auto fail = [this](const QString& folder) {
    FThemeDirData.clear();
    FThemeWkDir.clear();
    FParentSite = nullptr;
    const QString message = Tr("The theme folder %1 cannot be created. Security software or the "
                               "permissions of your account may be blocking it.")
                                .arg(QDir::toNativeSeparators(folder));
    AppServices().Log(message);
    AppServices().MessageBox(message, TZvMsgKind::Error, mbOK, mbOK);
    throw EZvSiteError(message);
  };
  QDir().mkpath(FThemeDirData);
  if (!QFileInfo(FThemeDirData).isDir()) fail(FThemeDirData);
  if (QFileInfo::exists(FThemeWkDir)) {
    DeleteFolderTree(FThemeWkDir);
  } else {
    QDir().mkpath(FThemeWkDir);
    if (!QFileInfo(FThemeWkDir).isDir()) fail(FThemeWkDir);
  }

  const QString savedLayout = FThemeDirData + QStringLiteral("html.ini");
  if (QFileInfo::exists(savedLayout)) PatchThemeLoginButton(savedLayout);

  try {
    CopyFindFiles(FThemeDirData, QStringLiteral("*.*"), FThemeWkDir, true);
  } catch (const EDVFileError& e) {
    AppServices().Log(e.Message());
    fail(FThemeWkDir);
  }
  FCssIni = std::make_unique<TZvThemeIni>(FThemeWkDir + QStringLiteral("css.ini"));
  const QString workLayout = FThemeWkDir + QStringLiteral("html.ini");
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
    const int answer = AppServices().MessageBox(
        Tr("Désirez-vous sauver les modifications apportées au thème en cours ?"), TZvMsgKind::Warning,
        mbYes | mbNo, mbYes);
    if (answer == mbYes) Save(QString());
    else if (answer != mbNo) return false;
  }
  FThemeDirData.clear();
  FCssIni.reset();
  FHtmlIni.reset();
  if (!FThemeWkDir.isEmpty()) DeleteFolderTree(FThemeWkDir);
  return true;
}

void TZvTheme::Revert() {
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
    const QString url = GetOnlineURL(kThemeServerLink) + segment + u'/' + segment + QStringLiteral(".thm");
    QDir().mkpath(TempDir());
    const QString tmp = CreateTempFile(TempDir(), QStringLiteral("_dv"), 0);
    // A theme package: its style files and pictures.
    const qint64 kThemePackageMaxBytes = 256 * 1024 * 1024;
    if (tmp.isEmpty() || !HttpDownloadFile(url, tmp, 0, {}, kThemePackageMaxBytes)) {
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
  SetModified(true);
  LoadSettingsFiles();
  CheckTheme();
  GenerateTheme(QStringLiteral("design"));
  return true;
}

bool TZvTheme::Save(const QString& dstDir) {
  if (!IsOpen()) return false;
  GenerateCSS(false);
  GarbageCollect();
  FCssIni->UpdateFile();
  FHtmlIni->UpdateFile();

  const QString target = WithSlash(dstDir);
  const bool elsewhere = !target.isEmpty() && target != FThemeDirData;
  if (!elsewhere && (!QFileInfo(FThemeDirData).isDir() || !FModified)) return false;

  // The new copy is made complete aside before anything of the old one is removed.
  const QString staging = FThemeDirData + QStringLiteral("_saving/");
  try {
    DeleteFolderTree(staging);
    CopyFindFiles(FThemeWkDir, QStringLiteral("*.*"), staging, false);
    if (elsewhere) {
      if (QFileInfo(target).isDir()) ClearFolder(target);
      else QDir().mkpath(target);
      CopyFindFiles(staging, QStringLiteral("*.*"), target, false);
    } else {
      DeleteFiles(FThemeDirData + QStringLiteral("*.*"), false);
      CopyFindFiles(staging, QStringLiteral("*.*"), FThemeDirData, false);
    }
  } catch (const EDVFileError& e) {
    DeleteFolderTree(staging);
    AppServices().Log(e.Message());
    AppServices().MessageBox(Tr("The theme could not be saved:") + QStringLiteral("\n") + e.Message(),
                             TZvMsgKind::Error, mbOK, mbOK);
    return false;
  }
  DeleteFolderTree(staging);
  if (elsewhere) {
    FModified = false;
    return true;
  }
  SetModified(false);
  const QString out = GetDirOutput();
  QDir().mkpath(out);
  ReplaceFile(FThemeDirData + QStringLiteral("style.css"), out + QStringLiteral("style.css"));
  if (FParentSite->IsRTLUsed())
    ReplaceFile(FThemeDirData + QStringLiteral("style-rtl.css"), out + QStringLiteral("style-rtl.css"));
  return false;
}

void TZvTheme::GenerateTheme(const QString& mode) {
  if (!IsOpen()) return;
  if (DebugLevel() > 0) AppServices().Log(QStringLiteral("GenerateTheme"));
  const QString out = GetDirOutput();
  QDir().mkpath(out);
  for (const char* mask : kPictureDeleteMasks) DeleteFiles(out + QString::fromLatin1(mask), true);
  const QString source = mode == QLatin1String("publish") ? FThemeDirData : FThemeWkDir;
  try {
    for (const char* mask : kPictureMasks) CopyFindFiles(source, QString::fromLatin1(mask), out, false);
  } catch (const EDVFileError& e) {
    AppServices().Log(e.Message());
  }
  GenerateCSS(true);
}

void TZvTheme::SetModified(bool AModified) {
  {
    // Not while a generation writes the sheets.
    QMutexLocker lock(&FCssLock);
    if (!FThemeWkDir.isEmpty()) DeleteFileIfExists(FThemeWkDir + QStringLiteral("style.css"));
    if (FParentSite) DeleteFileIfExists(GetDirOutput() + QStringLiteral("style.css"));
  }
  if (AModified == FModified) return;
  FModified = AModified;
  if (AModified && FParentSite) FParentSite->SetModified(true);
}

void TZvTheme::RefreshPreview() {
  if (!FWP) return;
  GenerateCSS(false);
  FWP->Reload();
}

// --- settings of html.ini ---

void TZvTheme::SetHtmlPropValue(const QString& elmid, const QString& prop, const QString& val) {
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
  for (int n = 2; QFileInfo::exists(FThemeWkDir + name); ++n) name = base + u'-' + QString::number(n) + ext;

  const QString out = GetDirOutput();
  QDir().mkpath(out);
  const QString work = FThemeWkDir + name;
  if (cx < 0 || cy < 0 || !gCropper) {
    if (!ReplaceFile(filename, work)) return QString();
  } else if (!gCropper(filename, work, cx, cy)) {
    return QString();
  }
  ReplaceFile(work, out + name);

  if (FParentSite->GetUseWebP()) {
    for (const QString& file : QStringList{work, out + name}) {
      try {
        MakeWebPCopy(file);
      } catch (const std::exception& e) {
        AppServices().Log(QStringLiteral("No WebP copy of %1: %2").arg(file, QString::fromLocal8Bit(e.what())));
      }
    }
  }
  return name;
}

void TZvTheme::GarbageCollect() {
  if (!IsOpen() || !FCssIni || !FHtmlIni) return;
  const QString styleText = FCssIni->GetStrings().join(QStringLiteral("\r\n"));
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
    if (!pictures.contains(ext)) {
      if (ext == QLatin1String(".webp") && !useWebP) DeleteFileIfExists(FThemeWkDir + name);
      continue;
    }
    // The style store writes url(name), or url("name") when the name needs quoting.
    if (styleText.contains(QStringLiteral("url(") + name + u')') ||
        styleText.contains(QStringLiteral("url(\"") + name + QStringLiteral("\")")) ||
        settingsText.contains(u'=' + name))
      continue;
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
  if (!QFileInfo::exists(flag)) return;
  const QString out = GetDirOutput();
  QDir().mkpath(out);
  ReplaceFile(flag, out + sLangCode + QStringLiteral(".svg"));
}

void TZvTheme::DeleteLangFlag(const QString& sLangCode) {
  if (!IsPlainCode(sLangCode) || !FParentSite) return;
  const QString out = GetDirOutput();
  for (const char* ext : {".svg", ".png", ".webp"}) DeleteFileIfExists(out + sLangCode + QString::fromLatin1(ext));
}
