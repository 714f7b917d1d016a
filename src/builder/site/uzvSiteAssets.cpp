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

QString Slashed(const QString& folder) {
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
  const QString target = Slashed(site.FDirOutput) + QStringLiteral("_fields/");
  for (const TXMLTag* field : fields->FindTags(QStringLiteral("field"))) {
    for (const QString& line : TextToLines(field->ReadString(QStringLiteral("files")))) {
      const QString path = QDir::fromNativeSeparators(line.trimmed());
      const QFileInfo source(path);
      if (path.isEmpty() || !source.isFile()) continue;
      const QFileInfo dest(target + source.fileName());
      if (dest.exists() && dest.lastModified() == source.lastModified()) continue;
      QDir().mkpath(target);
      const QString error = CopyFileReplacing(source.filePath(), dest.filePath());
      if (!error.isEmpty()) AppServices().Log(error);
    }
  }
}

QString SiteLanguageSet(const TZvSite& site) {
  QString set = u';' + site.GetSiteISO639Code().toLower() + u';';
  if (site.GetSiteIsMultilingual()) {
    QStringList codes;
    site.FillLanguageList(codes);
    for (const QString& code : codes) set += code.toLower() + u';';
  }
  return set;
}

void CleanupPublishedScripts(TZvSite& site, bool useFlatBootstrap) {
  const QString out = Slashed(site.FDirOutput);
  const QString scripts = out + QStringLiteral("_scripts/");
  DeleteFileIfExists(scripts + QStringLiteral("zvscripts.ver"));

  const QStringList templates = SubFolders(ScriptsDir());
  if (templates.size() < 10) {
    AppServices().Log(QStringLiteral("CleanupPublishedScripts: %1 dossier(s) lus dans les templates (<10) -- "
                                     "nettoyage des dossiers obsoletes ignore")
                          .arg(templates.size()));
  } else {
    for (const QString& name : SubFolders(scripts)) {
      if (!templates.contains(name, Qt::CaseInsensitive)) DeleteFolderTree(scripts + name);
    }
  }

  const QString bsCss = scripts + QStringLiteral("bootstrap/css/");
  if (!site.IsRTLUsed()) {
    DeleteFileIfExists(bsCss + QStringLiteral("bootstrap-rtl.min.css"));
    DeleteFileIfExists(bsCss + QStringLiteral("bootstrap-rtl.flat.min.css"));
  }
  if (!useFlatBootstrap) {
    DeleteFileIfExists(bsCss + QStringLiteral("bootstrap.flat.min.css"));
    DeleteFileIfExists(bsCss + QStringLiteral("bootstrap-rtl.flat.min.css"));
  }

  const QString langs = SiteLanguageSet(site);
  const QString locales = scripts + QStringLiteral("jquery/ui/locales/");
  QStringList pickers;
  ListFiles(locales + QStringLiteral("jquery.ui.datepicker-*.js"), &pickers, faAnyFile, true, false, false);
  for (const QString& name : pickers) {
    QString lang = QFileInfo(name).completeBaseName().toLower().mid(21);
    lang = lang.section(u'-', 0, 0);
    if (!lang.isEmpty() && !langs.contains(u';' + lang + u';')) DeleteFileIfExists(locales + name);
  }

  static const char* const kUnused[] = {
      "jquery/ui/jquery.ui.min.js",       "jquery/ui/jquery.ui.css",
      "bootstrap/fonts/FontAwesome.otf",  "bootstrap/fonts/fontawesome-webfont.eot",
      "bootstrap/fonts/fontawesome-webfont.ttf", "bootstrap/fonts/fontawesome-webfont.svg",
  };
  for (const char* name : kUnused) DeleteFileIfExists(scripts + QLatin1String(name));
}

int CopyFolderZippingFiles(const QString& source, const QString& target, const QString& zipExt) {
  const QString src = Slashed(source), dst = Slashed(target);
  int failed = 0;
  QFileInfoList entries = QDir(src).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QFileInfo& info : entries) {
    AppServices().ProcessMessages();
    if (!info.isFile()) continue;
    if (!QDir().mkpath(dst)) {
      ++failed;
      continue;
    }
    QString error;
    if (info.suffix().toLower() == QLatin1String("zip")) {
      error = CopyFileReplacing(info.filePath(), dst + info.fileName());
    } else {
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
