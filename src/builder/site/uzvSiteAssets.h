// The shared folders of a build's output: the files that site fields point to, the clean-up
// of the mirrored script packages and the packing of downloads into ZIP archives. All work
// on the site's output folder of the running build (TZvSite::FDirOutput).
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class TZvSite;

// Copies every existing file listed by a site field ("files", one path a line) into the
// output's "_fields/" unless the copy there has the same modification time. Copy errors are
// skipped file by file.
void UpdateExternalFields(TZvSite& site);

// What of the scripts a site's output leaves out: package folders the program's scripts
// folder lacks (only when it lists 10 folders or more), right-to-left and flat style-sheet
// variants, date-picker translations of other languages, the program's own style sheets
// ("css/") and a few named font and script files. useFlatBootstrap: whether the site theme
// uses the flat variant.
class TUnpublishedScripts {
public:
  TUnpublishedScripts(const TZvSite& site, bool useFlatBootstrap);
  // Whether the file or folder at relPath ("/"-separated, under "_scripts/") is left out.
  bool Contains(QStringView relPath) const;
  // False when the program's scripts folder lists fewer than 10 folders (a broken
  // installation): folders are then never left out.
  bool KnowsFolders() const { return FTemplates.size() >= 10; }
  const QStringList& Templates() const { return FTemplates; }
  // The named files, "_scripts/"-relative.
  const QStringList& Named() const { return FNamed; }
  // Whether a date picker's translation (the file name in "jquery/ui/locales/") is left out.
  bool IsOtherLanguagePicker(const QString& fileName) const;

  static constexpr QStringView kPickerFolder = u"jquery/ui/locales/";
  static constexpr QStringView kSheetsFolder = u"css";

private:
  QStringList FTemplates, FNamed;
  QString FLanguages;
};

// Removes from the output's "_scripts/" what TUnpublishedScripts leaves out.
void CleanupPublishedScripts(TZvSite& site, bool useFlatBootstrap);

// ";" + the site language + ";" followed by every sub-language code (disabled ones too) and
// ";", all lower case: ";en;de;fr;".
QString SiteLanguageSet(const TZvSite& site);

// Fills target with the files directly in source (folders skipped): ".zip" files copied as
// they are, every other file packed alone into a new ZIP archive named as the file (with
// zipExt not empty: the file name with its extension replaced by ".zip"). The target folder
// is made only when there is a file. Packing errors are skipped file by file; the number of
// files that could not be written is returned.
int CopyFolderZippingFiles(const QString& source, const QString& target, const QString& zipExt);
