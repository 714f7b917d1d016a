// Replacing and keeping a site's theme: local themes (folders of the local themes folder),
// theme packages (".zvd" ZIP files the user keeps anywhere), the blank theme of the default
// site archive, web themes of the theme catalogue, and the developers' style packages of one
// element. The commands ask the user through the application services and through the
// dialog seams below, which the theme page fills; left empty, a seam answers "cancelled".
#pragma once

#include <QtCore/QString>

#include <functional>

class TZvSite;
class TZvTheme;

// The folder of the local themes folder used as the copy that is zipped and as the place
// packages are unpacked into; it exists only during one command.
inline constexpr const char* kThemePackageTmpFolder = "_tmp-theme-to-zip";

// A name a local theme or a style may have: not blank, none of \ / : * ? " < > |, not "." or
// "..", not ending in a dot or a blank.
bool IsValidThemeName(const QString& name);
// The nine characters a name may not hold, as the refusal messages show them.
QString ForbiddenNameCharsText();
// The package file of a name the user chose: kept when its extension is ".zvd" in any letter
// case, else ".zvd" appended.
QString ThemePackageFileName(const QString& chosen);
// True when a save may empty the folder: it does not exist, is empty, or holds a theme
// ("css.ini" or "html.ini"); never for a link.
bool IsReplaceableThemeFolder(const QString& folder);
// "http:" + the theme name of a catalogue descriptor ("tpl(name) ..."); empty when the name is
// not one plain folder name.
QString WebThemeReference(const QString& descriptor);

// Saves a copy of the theme into folder (emptied or created); the theme stays modified when
// it was, so that the site's next save still writes its changes. False when it failed (shown).
bool SaveThemeCopy(TZvTheme& theme, const QString& folder);
// Writes the theme into a temporary copy in the local themes folder and zips it into fileName
// (comment: the program version; no Unicode flag on names; Zip64 only when needed). The
// temporary copy is removed in every case. Empty on success, else the error text.
QString ExportThemePackage(TZvTheme& theme, const QString& fileName);
// Unpacks a package into folder, which is emptied first. An entry that would land outside
// (`..`, absolute name, link) refuses the whole package before anything is written. Empty on
// success, else the error text; on failure the folder is removed.
QString UnpackThemePackage(const QString& packageFile, const QString& folder);
// The theme part ("Data/_frame/") of the default site archive unpacked into the site's
// "_temp/blanktheme/"; source := that theme folder. Empty on success, else the error text.
QString UnpackBlankTheme(const TZvSite& site, QString& source);

// What the theme chooser answered.
struct TZvThemeChoice {
  bool Accepted = false;       // closed with "Use this theme" or "Use a blank theme"
  bool UseBlankTheme = false;  // FUseBlankTheme
  QString Descriptor;          // the previewed theme's descriptor ("tpl(name) ...")
};

class TZvThemePackageCommands {
public:
  TZvThemePackageCommands(TZvSite& site, TZvTheme& theme);

  // Dialog seams: the chosen file or folder, empty when cancelled.
  std::function<QString(const QString& caption, const QString& folder, const QString& filter)> FOpenFile;
  std::function<QString(const QString& caption, const QString& folder, const QString& filter)> FSaveFile;
  std::function<QString(const QString& caption, const QString& root, const QString& start)> FPickFolder;
  std::function<TZvThemeChoice()> FChooseTheme;
  // Run after a theme was loaded: the element tree, the quick page and the preview.
  std::function<void()> FThemeLoaded;

  // The load commands. Each answers whether a theme was loaded.
  bool ImportPackage();
  bool LoadLocalTheme();
  bool LoadWebOrBlankTheme();
  // The common end of every load: loads the source (a folder or "http:" + name); once it has
  // loaded, a home page shown without the site frame gets the frame back. A temporary source
  // is removed in every case. A source that cannot be loaded is reported and changes nothing.
  bool ApplySource(const QString& source, bool temporary);

  // The save commands. Each answers whether something was written.
  bool ExportPackage();
  bool SaveLocalTheme();

  // The developers' style packages of the element elmidx.
  bool ExportStyle(int elmidx);
  bool ImportStyle(int elmidx);

private:
  // Asks for a new folder name below parent until a usable one comes: empty when cancelled.
  QString AskFolderName(const QString& caption, const QString& prompt, QString& previous, const QString& parent,
                        const std::function<QString()>& invalidText,
                        const std::function<QString(const QString&)>& existsText);

  TZvSite& FSite;
  TZvTheme& FTheme;
};
