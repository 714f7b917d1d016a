// src/model/content/fields: site fields, authors, e-mail accounts.
//
// Site fields: named pieces of content placed in page text as %name%.
//
// The site file keeps only the description of each field (site.fields/field: name,
// description, kind, attached files); the contents live in one UTF-8 file per field and
// kind in the data folder's "_fields/" ("<name>_text.txt", "<name>_script.txt"). In memory
// the site keeps them in two name=value lists, one for scripts and one for texts; the same
// list class holds the site's user accounts.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class TZvSite;

// A list of "name=value" entries. Names are matched without letter case (first match wins).
// Values are stored escaped so that an entry never holds a blank, comma, equals sign or
// quote; the comma text ("a=1,b=2", entries with blanks, commas or quotes in double quotes)
// is the list's one-line form.
class TZvSiteFieldList {
public:
  explicit TZvSiteFieldList(TZvSite* ASite = nullptr);

  TZvSite* FCurrentSite = nullptr;

  // --- the list ---
  int Count() const { return int(FStrings.size()); }
  const QString& Strings(int index) const { return FStrings.at(index); }
  const QStringList& Lines() const { return FStrings; }
  void Add(const QString& entry) { FStrings.append(entry); }
  void Delete(int index) { FStrings.removeAt(index); }
  void Clear() { FStrings.clear(); }
  // The name and the stored value of an entry (the text before and after its first "=").
  QString Names(int index) const;
  QString ValueFromIndex(int index) const;
  // Place of the first entry with that name (letter case ignored), -1 when none.
  int IndexOfName(const QString& name) const;
  // The stored value of the first entry of the name; empty when absent.
  QString Values(const QString& name) const;
  // Replaces the first entry of the name with "name=value", or appends it; an empty value
  // removes the entry.
  void SetValues(const QString& name, const QString& value);
  QString CommaText() const;
  void SetCommaText(const QString& text);

  // --- site fields ---
  // Replaces the whole list by the entries of a comma text in stored form.
  void Reset(const QString& AComaValues);
  // Appends name=value with the value escaped (tabs read back as blanks); an existing
  // entry of the name is kept, so the name then has two entries.
  void AddSiteFieldValue(const QString& AFieldName, const QString& AFieldValue);
  // Sets the escaped value of the name; an empty value removes the entry.
  void SetSiteFieldValue(const QString& AFieldName, const QString& AFieldValue);
  // The value of the name with the escapes reversed; empty when absent.
  QString GetSiteFieldValue(const QString& AFieldName) const;
  // True when some entry, quoted or not, begins with the name and "=" (letter case counts).
  bool IsField(const QString& AFieldName) const;
  // Deletes the field files of the bound site that no field owns any more: every ".txt" of
  // the data folder's "_fields/" that is not a field's text or script file, and every file
  // of the output folder's "_fields/" that no field lists as attached. Nothing without a site.
  void GarbageCollect();

private:
  QStringList FStrings;
};

// The site's part: the two lists and their files.
class TZvSiteFields {
public:
  TZvSiteFields();
  ~TZvSiteFields();

  std::unique_ptr<TZvSiteFieldList> FSiteFieldScripts;
  std::unique_ptr<TZvSiteFieldList> FSiteFieldTexts;

  // Rebuilds both lists from the site file and the field files, moving the inline contents
  // of older site files into the files. Raises EDVFileError when a file cannot be written or
  // an attached file cannot be copied.
  void LoadSiteFields();
  // Writes the text file and the script file of every field. Raises EDVFileError when a
  // file cannot be written.
  void SaveSiteFields();

private:
  TZvSite& Site();
  const TZvSite& Site() const;
};

// The name of the file holding a field's content of one kind ("text" or "script"), or
// empty when the field's name would not make one plain file name.
QString SiteFieldFileName(const QString& fieldName, const QString& kind);
