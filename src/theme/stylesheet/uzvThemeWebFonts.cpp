// The theme's web fonts: families of the web-fonts service and custom font packages (ZIP
// archives holding the font files and a style sheet of @font-face rules), both named in the
// style store's [WEBFONTS] section.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "sDVIniFile.h"
#include "sDVZipUnzip.h"
#include "uzvFontPackages.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvTheme.h"

namespace {

const QString kWebFonts = QStringLiteral("WEBFONTS");

// The values of the section in the order of its keys; the keys themselves carry no meaning here.
// Without a store the list is empty.
QStringList WebFontValues(const TZvThemeIni* css) {
  QStringList values;
  if (!css) return values;
  for (const QString& key : css->ReadSection(kWebFonts)) values.append(css->ReadString(kWebFonts, key, QString()));
  return values;
}

// Lower case matters: GenerateCSS, too, looks for ".zip" in this spelling when it quotes the
// family name.
bool IsPackage(const QString& value) { return value.endsWith(QLatin1String(".zip"), Qt::CaseSensitive); }

} // namespace

// Returns one link element for all service families, or an empty text if there are none. "Lato"
// and "Open Sans" give "family=Lato%7COpen+Sans", where %7C is the encoded bar between families.
// script_subset is appended as it is and must bring its own separator.
QString TZvTheme::GetWebFontLinks(const QString& script_subset) const {
  QStringList families;
  for (const QString& value : WebFontValues(FCssIni.get())) {
    if (value.isEmpty() || IsPackage(value)) continue;
    QString family = value.trimmed();
    family.replace(u' ', u'+');
    // Names that differ just in case are requested once, in the spelling met first.
    if (!family.isEmpty() && !families.contains(family, Qt::CaseInsensitive)) families.append(family);
  }
  if (families.isEmpty()) return QString();
  const bool swap = FParentSite && !FParentSite->FGP_Design && FParentSite->GetUseDisplaySwap();
  const QString host = SettingsIni().ReadString(QStringLiteral("Services"), QStringLiteral("WebFontsHost"),
                                                QStringLiteral("fonts.googleapis.com"));
  const QString prefix = FParentSite ? FParentSite->FGP_HTTP_S : QStringLiteral("https://");
  return QStringLiteral("<link href=\"") + prefix + host + QStringLiteral("/css?family=") +
         families.join(QStringLiteral("%7C")) + script_subset +
         (swap ? QStringLiteral("&display=swap") : QString()) + QStringLiteral("\" rel=\"stylesheet\">");
}

// Returns the joined text of the style sheets in the site's font folder. With bUnzipData false the
// folder is read as it stands; with true it is first brought up to date.
QString TZvTheme::GetCustomWebFontCSS(bool bUnzipData) {
  if (!FParentSite) return QString();
  const QString target = FParentSite->DirRoot() + QStringLiteral("Design/_fonts/");
  if (bUnzipData) {
    // The packages are unpacked again only when the list, or one of its files, changed.
    QStringList packages;
    QString stamp;
    for (const QString& value : WebFontValues(FCssIni.get())) {
      if (!IsPackage(value)) continue;
      // The user's packages first, then the program's.
      const QString file = FindFontPackage(value);
      if (file.isEmpty()) continue;
      const QFileInfo fi(file);
      packages.append(fi.filePath());
      // One line per package with its name, size and time; the target folder goes in front, so a
      // change of site folder also counts as a change. A package that was not found adds no line
      // and is unpacked once it turns up.
      stamp += value + u'|' + QString::number(fi.size()) + u'|' +
               QString::number(fi.lastModified().toMSecsSinceEpoch()) + u'\n';
    }
    stamp = target + u'\n' + stamp;
    if (stamp != FWebFontStamp || !QFileInfo(target).isDir()) {
      // The old folder goes first, since the sheets of a package no longer listed would otherwise
      // be read below.
      if (QFileInfo(target).isDir()) {
        DeleteFolderTree(target);
      }
      QDir().mkpath(target);
      for (const QString& package : packages) {
        // A damaged package is logged and the remaining ones are still unpacked.
        try {
          const QString error = UnzipArchive(package, target);
          if (!error.isEmpty()) AppServices().Log(QStringLiteral("Font package %1: %2").arg(package, error));
        } catch (const std::exception& e) {
          AppServices().Log(QStringLiteral("Font package %1: %2").arg(package, QString::fromLocal8Bit(e.what())));
        }
      }
      FWebFontStamp = stamp;
    }
  }
  QStringList sheets;
  ListFiles(target + QStringLiteral("*.css"), &sheets, faAnyFile & ~faDirectory, true, false, true);
  QString css;
  for (const QString& sheet : sheets) {
    try {
      css += LoadTextFileAuto(sheet);
    } catch (const std::exception&) {
      AppServices().Log(QStringLiteral("Cannot read %1").arg(sheet));
    }
  }
  return css;
}

void TZvTheme::DeleteUnusedCustomWebFonts() {
  if (!FParentSite || !FCssIni) return;
  const QString folder = DataDir() + QStringLiteral("_fonts/");
  if (!QFileInfo(folder).isDir() || IsFolderEmpty(folder)) return;
  // A store that was not read (missing or damaged "css.ini") says nothing about the fonts.
  if (!FCssIni->ReadFully()) {
    AppServices().Log(QStringLiteral("The theme's style store was not read fully; no font package is deleted"));
    return;
  }
  // Names are fenced with stars, as in "*Lato.zip*OpenSans.zip*", and looked up with their stars.
  // "Sans.zip" is thus not mistaken for the end of "OpenSans.zip". If the theme names no package,
  // all ZIP files in the folder are deleted.
  QString used = QStringLiteral("*");
  for (const QString& value : WebFontValues(FCssIni.get()))
    if (IsPackage(value)) used += value + u'*';
  QStringList files;
  ListFiles(folder + QStringLiteral("*.zip"), &files, faAnyFile & ~faDirectory, true, false, false);
  for (const QString& name : files)
    if (!used.contains(u'*' + name + u'*', Qt::CaseSensitive)) QFile::remove(folder + name);
}
