/*
 * Moves themes and element styles between a site and folders or package files. The free functions
 * do the file work and report by error text or a flag, while the command class asks the user,
 * shows the messages and calls them. A theme to load is first turned into a folder or an "http:"
 * reference and then handed to ApplySource, which loads it, clears a temporary source and restores
 * the home page's frame. Copies of the theme are saved through SaveThemeCopy, which preserves the
 * modified flag. Package import and export share one working folder below the local themes, so
 * they must not overlap.
 */
#include "uzvThemePackages.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVZipUnzip.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvSiteTemplates.h"
#include "uzvTheme.h"
#include "uzvThemeWidgetPackages.h"
#include "uzvTopic.h"

namespace {

// Used for the messages only; names are tested by IsValidFileName, so this list has to agree with
// what that function refuses.
const char* const kForbiddenChars = "\\ / : * ? \" < > |";

// The start folder of both the open and the save dialog; empty when none has been stored.
QString LastOpenDir() {
  return SettingsIni().ReadString(QStringLiteral("DlgBrowseFile"), QStringLiteral("LastOpenDir"), QString());
}

QString PackageFilter() { return QStringLiteral("Zarvo ") + ZvTr("Theme") + QStringLiteral(" (*.zvd)"); }

// An empty folder stays empty and does not become "/", so ImportStyle can recognise and skip a
// folder that is not set.
QString Slashed(const QString& folder) {
  QString f = QDir::fromNativeSeparators(folder);
  if (!f.isEmpty() && !f.endsWith(u'/')) f += u'/';
  return f;
}

// The text between "tpl(" and the next ")".
QString ThemeNameOf(const QString& descriptor) {
  // In "tpl(alpha) x" the marker is at 0 and the bracket at 9, so the name is the 9 - 0 - 4 = 5
  // characters from index 4: "alpha". A missing marker or closing bracket gives an empty name.
  const qsizetype a = descriptor.indexOf(QLatin1String("tpl("));
  if (a < 0) return QString();
  const qsizetype b = descriptor.indexOf(u')', a + 4);
  return b < 0 ? QString() : descriptor.mid(a + 4, b - a - 4);
}

bool IsFolderLink(const QString& folder) {
  // The closing slashes must go first: a path such as "themes/a/" can be resolved to the folder
  // behind the link, and the link itself would not be noticed.
  QString f = folder;
  while (f.endsWith(u'/')) f.chop(1);
  return QFileInfo(f).isSymLink();
}

} // namespace

bool IsValidThemeName(const QString& name) {
  if (!IsValidFileName(name, true)) return false;
  // The packages' working folder sits among the local themes and is emptied at each use.
  if (name.compare(QLatin1String(kThemePackageTmpFolder), Qt::CaseInsensitive) == 0) return false;
  // Windows drops closing dots and blanks from a folder name, so "Blue." would end up as the
  // folder "Blue".
  return !name.endsWith(u'.') && !name.endsWith(u' ') && !name.startsWith(u' ');
}

QString ForbiddenNameCharsText() { return QString::fromLatin1(kForbiddenChars); }

QString ThemePackageFileName(const QString& chosen) {
  // Only the part after the last dot counts as extension: "site.v2" becomes "site.v2.zvd", and
  // "A.ZVD" is kept.
  if (QFileInfo(chosen).suffix().toLower() == QLatin1String("zvd")) return chosen;
  return chosen + QStringLiteral(".zvd");
}

bool IsReplaceableThemeFolder(const QString& folder) {
  // Links are refused before the test for existence, because exists() follows a link: one with a
  // missing target would look like a free name.
  if (IsFolderLink(folder)) return false;
  const QFileInfo fi(folder);
  if (!fi.exists()) return true;
  if (!fi.isDir()) return false;
  const QDir dir(folder);
  // Hidden and system entries are listed too, so a folder that merely looks empty is not taken for
  // an empty one.
  const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  if (entries.isEmpty()) return true;
  // The first entry with one of the two names decides, and it must be a file: a folder called
  // "css.ini" does not make its parent a theme.
  for (const QString& e : entries)
    if (e.compare(QLatin1String("css.ini"), Qt::CaseInsensitive) == 0 ||
        e.compare(QLatin1String("html.ini"), Qt::CaseInsensitive) == 0)
      return QFileInfo(dir.filePath(e)).isFile();
  return false;
}

QString WebThemeReference(const QString& descriptor) {
  const QString name = ThemeNameOf(descriptor);
  // One folder of the theme server: letters, digits, "-", "_" and inner dots.
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9_.-]{0,63}$"));
  // The pattern takes 1 to 64 characters and no dot at the start, but it would let "a..b" through,
  // hence the second test. "tpl(Blue-2) x" gives "http:Blue-2"; "tpl(a/b)" gives an empty string,
  // as does a descriptor without a name.
  if (!plain.match(name).hasMatch() || name.contains(QLatin1String(".."))) return QString();
  return QStringLiteral("http:") + name;
}

// Saves a copy of the theme elsewhere. The site's own theme keeps its modified state: the
// copy does not save its changes, which the site's next save must still write.
bool SaveThemeCopy(TZvTheme& theme, const QString& folder) {
  const bool modified = theme.Modified();
  const bool saved = theme.Save(folder);
  // The flag is put back after a failed save as well.
  theme.WriteModified(modified);
  return saved;
}

QString ExportThemePackage(TZvTheme& theme, const QString& fileName) {
  const QString tmp = theme.GetLocalThemesDir() + QLatin1String(kThemePackageTmpFolder) + u'/';
  QString error;
  // Remains of an interrupted export would otherwise be zipped along with the theme.
  DeleteFolderTree(tmp);
  if (!SaveThemeCopy(theme, tmp)) {
    error = ZvTr("The theme could not be saved:") + QStringLiteral(" ") + QDir::toNativeSeparators(tmp);
  } else {
    // Fastest compression, no password; the comment names the program that wrote it.
    error = ZipFolder(fileName, tmp, QStringLiteral("*.*"), QString(), {}, {}, QString(), ZvVersionString(), false,
                      false);
  }
  // Both outcomes meet here and there is no earlier return, so the working copy is removed after a
  // failed save or zip too.
  DeleteFolderTree(tmp);
  return error;
}

QString UnpackThemePackage(const QString& packageFile, const QString& folder) {
  // The link test comes before the deletion, which is meant for a real folder and not for whatever
  // a link points to. In this case nothing is deleted.
  if (IsFolderLink(folder)) return QStringLiteral("%1 is a link").arg(QDir::toNativeSeparators(folder));
  // Whatever the folder held is lost, even when the package then turns out to be unreadable, so
  // callers pass a folder kept for this use.
  DeleteFolderTree(folder);
  const QString error = UnzipArchive(packageFile, folder);
  if (!error.isEmpty()) DeleteFolderTree(folder);
  return error;
}

QString UnpackBlankTheme(const TZvSite& site, QString& source) {
  // The result is cleared at the start, so after any failure the caller finds an empty source and
  // not an old path.
  source.clear();
  const QString archive = TemplatesDir() + QStringLiteral("themes/defaultV14.zva");
  const QString folder = site.DirData() + QStringLiteral("_temp/blanktheme/");
  if (IsFolderLink(folder)) return QStringLiteral("%1 is a link").arg(QDir::toNativeSeparators(folder));
  DeleteFolderTree(folder);
  // The mask limits unpacking to the theme part. Entries keep their path inside the archive, so
  // the theme lies two levels below the folder.
  const QString error = UnzipArchive(archive, folder, {}, {}, QStringLiteral("Data/_frame/*.*"));
  if (!error.isEmpty()) {
    DeleteFolderTree(folder);
    return error;
  }
  source = folder + QStringLiteral("Data/_frame/");
  // Unpacking can end without an error although no entry matched the mask, so the theme folder
  // itself is looked for.
  if (!QFileInfo(source).isDir()) {
    DeleteFolderTree(folder);
    source.clear();
    return QStringLiteral("%1 holds no theme").arg(QDir::toNativeSeparators(archive));
  }
  return QString();
}

// ---- commands ----

TZvThemePackageCommands::TZvThemePackageCommands(TZvSite& site, TZvTheme& theme) : FSite(site), FTheme(theme) {}

bool TZvThemePackageCommands::ImportPackage() {
  // A seam that is not set gives an empty name and ends the command like a cancelled dialog,
  // without a message.
  const QString file = FOpenFile ? FOpenFile(ZvTr("Browse for a file"), LastOpenDir(), PackageFilter()) : QString();
  if (file.isEmpty() || !QFileInfo(file).isFile()) return false;
  const QString folder = FTheme.GetLocalThemesDir() + QLatin1String(kThemePackageTmpFolder) + u'/';
  const QString error = UnpackThemePackage(file, folder);
  if (!error.isEmpty()) {
    AppServices().Log(error);
    AppServices().MessageBox(ZvTr("The theme package cannot be read:") + QStringLiteral("\n") +
                                 QDir::toNativeSeparators(file),
                             TZvMsgKind::Warning, mbOK, mbOK);
    return false;
  }
  // From here the unpacked folder belongs to ApplySource, which removes it whether or not the
  // theme loads.
  return ApplySource(folder, true);
}

bool TZvThemePackageCommands::LoadLocalTheme() {
  const QString root = FTheme.GetLocalThemesDir();
  QStringList themes = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  // A working folder left by an interrupted command is not offered as a theme and does not count
  // when looking for local themes.
  themes.removeAll(QLatin1String(kThemePackageTmpFolder));
  if (themes.isEmpty()) {
    AppServices().MessageBox(ZvTr("No local theme"), TZvMsgKind::Information, mbOK, mbOK);
    return false;
  }
  const QString chosen = FPickFolder ? FPickFolder(ZvTr("Select a Local Theme to open"), root, root + themes.first())
                                     : QString();
  if (chosen.isEmpty()) return false;
  // The canonical paths have links and ".." resolved, so a link inside the themes folder that
  // leads elsewhere is refused below. A path that does not exist gives an empty string and is
  // refused too.
  const QString folder = QFileInfo(chosen).canonicalFilePath();
  const QString rootPath = QFileInfo(root).canonicalFilePath();
  // Only a theme of the local themes folder, not the folder itself.
  if (folder.isEmpty() || folder == rootPath || !folder.startsWith(rootPath + u'/')) return false;
  return ApplySource(folder, false);
}

bool TZvThemePackageCommands::LoadWebOrBlankTheme() {
  const TZvThemeChoice choice = FChooseTheme ? FChooseTheme() : TZvThemeChoice();
  if (!choice.Accepted) return false;
  QString source;
  // Only the blank theme is unpacked to disk; a web theme is a reference with no folder to remove.
  bool temporary = false;
  if (choice.UseBlankTheme) {
    const QString error = UnpackBlankTheme(FSite, source);
    if (!error.isEmpty()) {
      AppServices().Log(error);
      AppServices().MessageBox(ZvTr("The blank theme cannot be read."), TZvMsgKind::Warning, mbOK, mbOK);
      return false;
    }
    temporary = true;
  } else {
    if (!TZvSiteTemplates::CheckTemplateVer(choice.Descriptor)) return false;
    source = WebThemeReference(choice.Descriptor);
    if (source.isEmpty()) {
      // The descriptor is cut to 200 characters, which keeps a long one from filling the log.
      AppServices().Log(QStringLiteral("Theme name refused: ") + choice.Descriptor.left(200));
      return false;
    }
  }
  const bool loaded = ApplySource(source, temporary);
  // The blank theme's whole unpacking folder goes, not only its theme part.
  if (choice.UseBlankTheme) DeleteFolderTree(FSite.DirData() + QStringLiteral("_temp/blanktheme/"));
  return loaded;
}

bool TZvThemePackageCommands::ApplySource(const QString& source, bool temporary) {
  // Load has to be finished with the source when it returns, because a temporary folder is deleted
  // right after it.
  const bool loaded = FTheme.Load(source);
  // The removal stands before the test of the result, so a failed load leaves no folder behind. An
  // "http:" source is never treated as a folder.
  if (temporary && !source.startsWith(QLatin1String("http:")) && QFileInfo::exists(source)) DeleteFolderTree(source);
  if (!loaded) {
    AppServices().MessageBox(ZvTr("The theme could not be loaded. The current theme is unchanged."),
                             TZvMsgKind::Warning, mbOK, mbOK);
    return false;
  }
  // The new theme's frame is shown on a home page that was shown without it.
  if (TZvTopic* home = FSite.GetHomePage()) {
    // Only a home page of type "page" that hides the frame is touched; both flags are cleared
    // together.
    if (home->GetType() == QLatin1String("page") && home->GetNoFrame()) {
      home->SetNoFrame(false);
      home->SetNoNavStruct(false);
    }
  }
  // Load marked the theme modified.
  if (FThemeLoaded) FThemeLoaded();
  return true;
}

bool TZvThemePackageCommands::ExportPackage() {
  const QString chosen =
      FSaveFile ? FSaveFile(ZvTr("Export") + QStringLiteral(" (") + ZvTr("Theme") + u')', LastOpenDir(), PackageFilter())
                : QString();
  if (chosen.isEmpty()) return false;
  // The extension is completed after the dialog, so a name typed without ".zvd" still gives a
  // package file.
  const QString error = ExportThemePackage(FTheme, ThemePackageFileName(chosen));
  if (!error.isEmpty()) {
    AppServices().Log(error);
    AppServices().MessageBox(ZvTr("Error") + QStringLiteral(": ") + error, TZvMsgKind::Warning, mbOK, mbOK);
    return false;
  }
  return true;
}

// Loops until a name is free, may be replaced or the user gives up. The previous name is both the
// text first offered and the place where the latest entry is kept, so a refused name can be
// corrected and the next call starts from it. An empty entry counts as cancelling.
QString TZvThemePackageCommands::AskFolderName(const QString& caption, const QString& prompt, QString& previous,
                                               const QString& parent, const std::function<QString()>& invalidText,
                                               const std::function<QString(const QString&)>& existsText) {
  for (;;) {
    QString name = previous;
    if (!AppServices().InputBox(caption, prompt, name) || name.isEmpty()) return QString();
    name = name.left(255);
    previous = name;
    if (!IsValidThemeName(name)) {
      AppServices().MessageBox(invalidText(), TZvMsgKind::Warning, mbOK, mbOK);
      continue;
    }
    const QString folder = parent + name;
    // Both tests are needed: a link whose target is missing does not "exist", yet the name is
    // taken.
    if (!QFileInfo::exists(folder) && !IsFolderLink(folder)) return name;
    if (!IsReplaceableThemeFolder(folder)) {
      AppServices().MessageBox(
          QString(ZvTr("The folder \"%s\" holds other files: choose another name.")).replace(QLatin1String("%s"), name),
          TZvMsgKind::Warning, mbOK, mbOK);
      continue;
    }
    // Yes accepts the name and with it the loss of the old theme, No asks for another name, and
    // any other answer cancels. No is the preselected button.
    const int answer = AppServices().MessageBox(existsText(name), TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbNo);
    if (answer == mbYes) return name;
    if (answer != mbNo) return QString();
  }
}

bool TZvThemePackageCommands::SaveLocalTheme() {
  // Static, so the last name is offered again for as long as the program runs, for whichever site
  // is open.
  static QString previous;
  const QString root = FTheme.GetLocalThemesDir();
  const QString name = AskFolderName(
      ZvTr("Save as"), ZvTr("Theme name"), previous, root,
      []() -> QString {
        return ZvTr("Theme name") + u' ' + ZvTr("cannot contain any of the following characters:") +
               QStringLiteral("\n\n     ") + ForbiddenNameCharsText();
      },
      [](const QString& n) -> QString {
        return ZvTr("Theme name") + u' ' +
               QString(ZvTr("\"%s\" already exists.\n\nDo you want to overwrite it?")).replace(QLatin1String("%s"), n);
      });
  if (name.isEmpty()) return false;
  // The themes folder may not exist before the first local theme is saved. This waits until a name
  // is settled, so a cancelled command creates nothing.
  QDir().mkpath(root);
  return SaveThemeCopy(FTheme, root + name);
}

bool TZvThemePackageCommands::ExportStyle(int elmidx) {
  static QString previous;
  // A style name is taken when either the user's or the program's widgets folder has it, so the
  // question about overwriting also comes up for a style delivered with the program.
  const auto exists = [](const QString& n) {
    return QFileInfo(UserWidgetsDir() + n).isDir() || QFileInfo(ProgramWidgetsDir() + n).isDir();
  };
  QString name;
  for (;;) {
    name = previous;
    if (!AppServices().InputBox(QStringLiteral("Save all styles of the selected element"),
                                QStringLiteral("Name of the style"), name) ||
        name.isEmpty())
      return false;
    previous = name;
    if (!IsValidThemeName(name)) {
      AppServices().MessageBox(QStringLiteral("A style name cannot contain any of the following characters:\n\n     ") +
                                   ForbiddenNameCharsText(),
                               TZvMsgKind::Warning, mbOK, mbOK);
      continue;
    }
    if (!exists(name)) break;
    const int answer = AppServices().MessageBox(
        QStringLiteral("A style ") + name + QStringLiteral(" already exists.\n\nDo you want to overwrite it?"),
        TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbNo);
    if (answer == mbYes) break;
    // No falls through to another round with the same name offered again; Cancel or a closed box
    // ends the command before anything is exported.
    if (answer != mbNo) return false;
  }
  if (!FTheme.ExportWidget(elmidx, name)) {
    AppServices().MessageBox(QStringLiteral("The style could not be exported."), TZvMsgKind::Warning, mbOK, mbOK);
    return false;
  }
  AppServices().MessageBox(QStringLiteral("Style exported successfully."), TZvMsgKind::Information, mbOK, mbOK);
  return true;
}

bool TZvThemePackageCommands::ImportStyle(int elmidx) {
  const QString root = FTheme.ThemesWgDir();
  const QString chosen = FPickFolder ? FPickFolder(QStringLiteral("Select style to import"), root,
                                                   TemplatesDir() + QStringLiteral("themes/"))
                                     : QString();
  if (chosen.isEmpty()) return false;
  QString name = QDir::fromNativeSeparators(chosen);
  // The chosen path without the widgets folder's (the program's or the user's overlay).
  for (const QString& dir : {Slashed(root), Slashed(UserWidgetsDir())}) {
    // With the widgets folder "C:/w", "C:/w/btn1" is cut to "btn1". Letter case is ignored, as a
    // dialog may return a Windows path in other case than the settings hold.
    const qsizetype at = name.indexOf(dir, 0, Qt::CaseInsensitive);
    // An empty folder is found at position 0 of any text, so without this test it would end the
    // loop before the user's folder is tried.
    if (!dir.isEmpty() && at >= 0) {
      name.remove(at, dir.size());
      break;
    }
  }
  while (name.endsWith(u'/')) name.chop(1);
  // A package is one folder of the widgets folders; anything else names no style.
  if (!IsPlainWidgetName(name)) return false;
  return FTheme.ImportWidget(elmidx, name, -1);
}
