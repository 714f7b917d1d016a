/*
 * Brings the shared folders of a built site into line with the site's settings: field files are
 * copied in, script packages pruned and downloads packed. TUnpublishedScripts works out its rules
 * once, from the program's scripts folder and the site; Contains answers them for a single path
 * while CleanupPublishedScripts deletes by them, so a new rule belongs in both. Copy and packing
 * errors go to the log and the loops carry on with the next file.
 */
#include "uzvSiteAssets.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "sDVUtils.h"
#include "sDVZipUnzip.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"

namespace {

// Callers append names straight to the result. An empty folder gives "/", the root, so the folder
// has to be set.
QString WithSlash(const QString& folder) {
  QString f = QDir::fromNativeSeparators(folder);
  if (!f.endsWith(u'/')) f += u'/';
  return f;
}

// Sub-folder names of a folder, names beginning with "." left out.
QStringList SubFolders(const QString& folder) {
  QStringList names;
  for (const QString& name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
    if (!name.startsWith(u'.')) names << name;
  return names;
}

} // namespace

void UpdateExternalFields(TZvSite& site) {
  const TXMLTag* fields = site.XMLData() ? site.XMLData()->FindTag(QStringLiteral("site.fields")) : nullptr;
  if (!fields) return;
  const QString target = WithSlash(site.FDirOutput) + QStringLiteral("_fields/");
  for (const TXMLTag* field : fields->FindTags(QStringLiteral("field"))) {
    for (const QString& line : TextToLines(field->ReadString(QStringLiteral("files")))) {
      const QString path = QDir::fromNativeSeparators(line.trimmed());
      const QFileInfo source(path);
      if (path.isEmpty() || !source.isFile()) continue;
      // Only the file name is kept, so sources of the same name from different folders share one
      // destination.
      const QFileInfo dest(target + source.fileName());
      // Times are tested for equality, not order: a source exchanged for an older file is copied
      // too.
      if (dest.exists() && dest.lastModified() == source.lastModified()) continue;
      QDir().mkpath(target);
      const QString error = CopyFileReplacing(source.filePath(), dest.filePath());
      if (!error.isEmpty()) AppServices().Log(error);
    }
  }
}

QString SiteLanguageSet(const TZvSite& site) {
  // The semicolons on both sides let a search for ";de;" match a whole code, not a part of a
  // longer one.
  QString set = u';' + site.GetSiteISO639Code().toLower() + u';';
  if (site.GetSiteIsMultilingual()) {
    QStringList codes;
    site.FillLanguageList(codes);
    for (const QString& code : codes) set += code.toLower() + u';';
  }
  return set;
}

TUnpublishedScripts::TUnpublishedScripts(const TZvSite& site, bool useFlatBootstrap)
    : FTemplates(SubFolders(ScriptsDir())), FLanguages(SiteLanguageSet(site)) {
  FNamed << QStringLiteral("zvscripts.ver");
  if (!site.IsRTLUsed())
    FNamed << QStringLiteral("bootstrap/css/bootstrap-rtl.min.css") << QStringLiteral("bootstrap/css/bootstrap-rtl.flat.min.css");
  if (!useFlatBootstrap)
    FNamed << QStringLiteral("bootstrap/css/bootstrap.flat.min.css") << QStringLiteral("bootstrap/css/bootstrap-rtl.flat.min.css");
  for (const char* name : {"jquery/ui/jquery.ui.min.js", "jquery/ui/jquery.ui.css", "bootstrap/fonts/FontAwesome.otf",
                           "bootstrap/fonts/fontawesome-webfont.eot", "bootstrap/fonts/fontawesome-webfont.ttf",
                           "bootstrap/fonts/fontawesome-webfont.svg"})
    FNamed << QLatin1String(name);
  // The flat right-to-left sheet is added twice when the site uses neither right-to-left text nor
  // the flat variant.
  FNamed.removeDuplicates();
}

bool TUnpublishedScripts::IsOtherLanguagePicker(const QString& fileName) const {
  static const QString prefix = QStringLiteral("jquery.ui.datepicker-");
  if (!fileName.startsWith(prefix, Qt::CaseInsensitive) || !fileName.endsWith(QLatin1String(".js"), Qt::CaseInsensitive))
    return false;
  // "jquery.ui.datepicker-pt-BR.js" gives "pt-br" here and "pt" after the next step, so a regional
  // translation is judged by its base language. completeBaseName drops the last extension only,
  // which keeps the dots inside the prefix.
  QString lang = QFileInfo(fileName).completeBaseName().toLower().mid(prefix.size());
  lang = lang.section(u'-', 0, 0);
  return !lang.isEmpty() && !FLanguages.contains(u';' + lang + u';');
}

bool TUnpublishedScripts::Contains(QStringView relPath) const {
  // A path without a slash is its own top part; the package folder rule below needs a slash, so it
  // passes over files and folders directly in "_scripts/".
  const qsizetype slash = relPath.indexOf(u'/');
  const QStringView top = slash < 0 ? relPath : relPath.left(slash);
  // The program's own style sheets: pages take their rules from the program's copy.
  if (top == kSheetsFolder) return true;
  // What lies in a package folder the program lacks (the folder itself goes at the clean-up).
  if (slash > 0 && KnowsFolders() && !top.startsWith(u'.') && !FTemplates.contains(top, Qt::CaseInsensitive))
    return true;
  for (const QString& named : FNamed)
    if (relPath == named) return true;
  // A further slash after the picker folder means a deeper path, which this rule does not cover.
  return relPath.startsWith(kPickerFolder) && relPath.indexOf(u'/', kPickerFolder.size()) < 0 &&
         IsOtherLanguagePicker(relPath.mid(kPickerFolder.size()).toString());
}

void CleanupPublishedScripts(TZvSite& site, bool useFlatBootstrap) {
  const QString out = WithSlash(site.FDirOutput);
  const QString scripts = out + QStringLiteral("_scripts/");
  const TUnpublishedScripts unpublished(site, useFlatBootstrap);
  // With too short a list of known folders, packages still in use would look obsolete and be
  // deleted. The named files, sheets and pickers below do not depend on that list and go
  // regardless.
  if (!unpublished.KnowsFolders()) {
    AppServices().Log(QStringLiteral("CleanupPublishedScripts: %1 dossier(s) lus dans les templates (<10) -- "
                                     "nettoyage des dossiers obsoletes ignore")
                          .arg(unpublished.Templates().size()));
  } else {
    for (const QString& name : SubFolders(scripts)) {
      if (!unpublished.Templates().contains(name, Qt::CaseInsensitive)) DeleteFolderTree(scripts + name);
    }
  }
  for (const QString& name : unpublished.Named()) DeleteFileIfExists(scripts + name);
  DeleteFolderTree(scripts + TUnpublishedScripts::kSheetsFolder.toString());

  const QString locales = scripts + TUnpublishedScripts::kPickerFolder.toString();
  QStringList pickers;
  ListFiles(locales + QStringLiteral("jquery.ui.datepicker-*.js"), &pickers, faAnyFile, true, false, false);
  for (const QString& name : pickers)
    if (unpublished.IsOtherLanguagePicker(name)) DeleteFileIfExists(locales + name);
}

int CopyFolderZippingFiles(const QString& source, const QString& target, const QString& zipExt) {
  const QString src = WithSlash(source), dst = WithSlash(target);
  int failed = 0;
  QFileInfoList entries = QDir(src).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QFileInfo& info : entries) {
    AppServices().ProcessMessages();
    // QDir::System also lists broken links and special files on Unix; they are skipped without
    // counting as failures.
    if (!info.isFile()) continue;
    // Made inside the loop so that an empty source leaves no target folder. If it cannot be made,
    // each file counts as failed.
    if (!QDir().mkpath(dst)) {
      ++failed;
      continue;
    }
    QString error;
    if (info.suffix().toLower() == QLatin1String("zip")) {
      error = CopyFileReplacing(info.filePath(), dst + info.fileName());
    } else {
      // With zipExt set, "manual.v2.pdf" is packed as "manual.v2.zip"; with it empty, the archive
      // itself is called "manual.v2.pdf". The text of zipExt is not used.
      const QString name = zipExt.isEmpty() ? info.fileName() : info.completeBaseName() + QStringLiteral(".zip");
      error = ZipOneFile(dst + name, info.filePath());
    }
    if (!error.isEmpty()) {
      AppServices().Log(error);
      ++failed;
    }
  }
  return failed;
}
