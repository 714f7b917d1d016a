// Site templates (found in the sites folder, checked against the running version, given the
// user's country defaults when a new site is made from one) and the settings of the site's
// archives (recent archive names, archive folder, password, comment).
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class TZvSite;

// The user's country's EU VAT: tax name, standard rate and up to two reduced rates (empty
// when none), as texts in percent.
struct TZvEUVat {
  const char* Country;
  QString Name;
  const char* Standard;
  const char* Rate1;
  const char* Rate2;
};
// The row of a country code; nullptr for a country outside the list.
const TZvEUVat* FindEUVat(const QString& country);

class TZvSiteTemplates {
public:
  // Fills sl with the site file of every usable template of SitesDir()/_TEMPLATES: a folder
  // holding "site14.xml" and "template.ini" whose name does not begin with "__".
  static void GetSitesTplList(QStringList& sl);
  // True when the program is at least the version that the descriptor's "minver(...)"
  // asks; otherwise tells the user and answers false.
  static bool CheckTemplateVer(const QString& tplInfo);
  // Gives a site just made from a template the defaults of the user's country.
  void UpdateTemplateData();
  // Gives a site just made from a template (templateName: the template's name, empty for the
  // blank theme) the name the user typed for it: the site's name, its header's logo text, and
  // every topic title and page title, in every language, that held the template's name (the
  // template's, the site's former name or its header's former text, compared without case),
  // so that the pages' <title> and headings name the new site. Other texts that name the
  // template stay as they are.
  void NameNewSite(const QString& templateName, const QString& siteName);

  // Recent archive names, most recent first, eleven at most.
  void AddBackupFilenameToMRU(const QString& filename);
  QString GetLastBackupFilenameUsed() const;
  void FillWithBackupFilenameMRU(QStringList& sl) const;

  // The folder of the site's archives, with a trailing "/"; "<not defined yet>" when unset.
  QString GetZvaBackupFolder() const;
  void SetZvaBackupFolder(const QString& path);
  // Archive password (stored encoded), whether it is hidden, and the archive comment. A
  // change on a site without unsaved changes is written to the site file at once.
  QString GetArchivePassword() const;
  void SetArchivePassword(const QString& value);
  bool GetHideArchivePassword() const;
  void SetHideArchivePassword(bool value);
  QString GetArchiveComment() const;
  void SetArchiveComment(const QString& value);

private:
  void SaveIfUnchanged();
  TZvSite& Site();
  const TZvSite& Site() const;
};

// The program's file version with its last part written with three digits (14.0.2.037).
QString ZvPaddedFileVersion(const QString& version);
// CheckTemplateVer against a given program version.
bool CheckTemplateVersion(const QString& tplInfo, const QString& programVersion);
