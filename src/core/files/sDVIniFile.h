// INI settings files with the rules of the Windows profile functions.
//
// Section and key names are compared without regard to letter case; lines are trimmed; a
// value is the text after the first "=", trimmed, and one pair of matching quotes around it
// is dropped on reading; nothing is escaped. Writing changes only the line concerned, keeps
// comments, blank lines and the spelling of existing names, appends a new key after the last
// value line of its section and a new section at the end of the file. The first section of a
// given name is the one read and written.
//
// Files are read in the encoding of their byte-order mark, else as UTF-8 when they are valid
// UTF-8, else as Windows-1252. New files are UTF-8 without mark; a file read as Windows-1252
// is written back the same way as long as its text fits that code page. Every write replaces
// the file atomically and reaches the disk at once; a change made to the file by someone else
// is picked up at the next access (on a thread running a long writing job, one that keeps a
// TDVWriteJournal, within a tenth of a second; writes made by this program at once).
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

// The section of a settings file that holds the program-wide values.
inline const QString kGeneralSection = QStringLiteral("General");

class TDVIniFile {
public:
  explicit TDVIniFile(const QString& fileName);
  ~TDVIniFile();
  TDVIniFile(const TDVIniFile&) = delete;
  TDVIniFile& operator=(const TDVIniFile&) = delete;

  QString FileName() const { return FFileName; }
  // Files that hold passwords: every write leaves the file readable and writable by its owner
  // only (mode 0600), also when it existed with wider rights.
  void SetOwnerOnly(bool value) { FOwnerOnly = value; }

  // The value, or the default when the section or key is missing (also when the file is).
  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  // Decimal, or hexadecimal after "0x" or "$"; the default when missing or not a number.
  int ReadInteger(const QString& section, const QString& key, int def) const;
  // An integer other than 0 is true.
  bool ReadBool(const QString& section, const QString& key, bool def) const;
  // "." as decimal point ("," accepted too); the default when missing or not a number.
  double ReadFloat(const QString& section, const QString& key, double def) const;
  // Written as "yyyy-MM-dd hh:mm:ss" in local time; the default when missing or unreadable.
  QDateTime ReadDateTime(const QString& section, const QString& key, const QDateTime& def) const;

  // Each writer creates the file and the section when missing; false when the file could not
  // be written (the folder must exist). A line break in a value is written as a blank.
  bool WriteString(const QString& section, const QString& key, const QString& value);
  bool WriteInteger(const QString& section, const QString& key, int value);
  bool WriteBool(const QString& section, const QString& key, bool value); // "1" or "0"
  bool WriteFloat(const QString& section, const QString& key, double value);
  bool WriteDateTime(const QString& section, const QString& key, const QDateTime& value);

  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;
  // Section names in file order.
  QStringList ReadSections() const;
  // Key names of a section in file order.
  QStringList ReadSection(const QString& section) const;
  // "key=value" lines of a section in file order, values as stored (quotes kept).
  QStringList ReadSectionValues(const QString& section) const;

  // Removes a section with all its lines; true also when there was none.
  bool EraseSection(const QString& section);
  // Removes one key line; true also when there was none.
  bool DeleteKey(const QString& section, const QString& key);

private:
  struct TDoc;
  void Refresh() const;
  bool Save();

  QString FFileName;
  bool FOwnerOnly = false;
  mutable QMutex FLock;
  mutable std::unique_ptr<TDoc> FDoc;
};

// --- Single values of a settings file, each call reading or writing the file itself ---

// The value cut at its first NUL and at bufferSize - 1 characters (also the default, whose
// trailing blanks are dropped); the default when the file, section or key is missing.
QString ReadIniString(const QString& fileName, const QString& section, const QString& key,
                      const QString& def, int bufferSize = 200);
bool WriteIniString(const QString& fileName, const QString& section, const QString& key,
                    const QString& value);
// The default when missing or not a number.
int ReadIniInteger(const QString& fileName, const QString& section, const QString& key, int def);
bool WriteIniInteger(const QString& fileName, const QString& section, const QString& key,
                     int value);
// True when the lowest 8 bits of the stored integer are not all zero.
bool ReadIniBool(const QString& fileName, const QString& section, const QString& key, bool def);
bool WriteIniBool(const QString& fileName, const QString& section, const QString& key,
                  bool value);

// Scans the file as text: the first line equal to "[" + section + "]" (without case) opens
// the section, which ends at the next line beginning with "["; in it the first line beginning
// with key + "=" (without case) gives everything after its first "=". Nothing is trimmed.
// The default when the file, the section or the key is missing.
QString ReadIniValueFromText(const QString& fileName, const QString& section, const QString& key,
                             const QString& def);

// --- The program settings file ---

// "Zarvo.ini" in DataDir(), opened at the first call and kept for the whole run. It holds
// stored passwords: it is written for its owner only.
TDVIniFile& SettingsIni();
// Replaces the program settings file (start-up, tests), which is then written for its owner
// only; nullptr goes back to the default one, opened again at the next call.
void SetSettingsIni(std::unique_ptr<TDVIniFile> ini);
