// The in-memory settings files of a theme: "css.ini" (one section per CSS selector) and
// "html.ini" (the layout tree and the component settings).
//
// Reading trims every line, skips empty lines and lines starting with ";", takes "[name]" as
// a section header (name trimmed) and splits other lines at their first "=" into a trimmed
// key and a trimmed value. Lines before the first header, and the lines under a header that
// repeats an earlier section's name, are ignored. Names are looked up without letter case.
// Writing lists every section as its header, its value lines in stored order and one empty
// line; sections keep the order in which they were first made, a new key goes to the end of
// its section.
//
// A file is written back in the encoding it was read in: UTF-8 or UTF-16 when its byte-order
// mark says so, else the ANSI code page (Windows-1252); an ANSI store holding a character that
// code page lacks is written in UTF-8 with its mark instead. A store read with a fixed
// encoding (UTF-8 for "html.ini") keeps that one.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

class TZvThemeIni {
public:
  enum class TEncoding { Ansi, UTF8, UTF8BOM, UTF16LE, UTF16BE };

  TZvThemeIni() = default;
  // Reads the file; a missing file gives an empty store bound to that name. With utf8 set the
  // text is read as UTF-8 (a byte-order mark is skipped) and written back with one.
  explicit TZvThemeIni(const QString& fileName, bool utf8 = false);

  const QString& FileName() const { return FFileName; }
  TEncoding Encoding() const { return FEncoding; }
  void SetEncoding(TEncoding encoding) { FEncoding = encoding; }

  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  // "1" (or any integer other than 0) is true; the default when missing or not a number.
  bool ReadBool(const QString& section, const QString& key, bool def) const;
  int ReadInteger(const QString& section, const QString& key, int def) const;
  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteBool(const QString& section, const QString& key, bool value);
  void WriteInteger(const QString& section, const QString& key, int value);

  bool SectionExists(const QString& section) const;
  // True when the section holds at least one key.
  bool SectionHasKeys(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;
  QStringList ReadSections() const;
  // The key names of a section, in stored order.
  QStringList ReadSection(const QString& section) const;
  void DeleteKey(const QString& section, const QString& key);
  void EraseSection(const QString& section);
  void Clear();

  // The store as lines: per section "[name]", "key=value" lines and one empty line.
  QStringList GetStrings() const;
  // Replaces the whole store by the parse of the lines.
  void SetStrings(const QStringList& lines);
  // True when the store was read (from its file or by SetStrings) and holds at least one
  // section: a missing, unreadable or empty file says nothing about what the theme uses.
  bool ReadFully() const { return FReadFully; }
  // The lines as one text joined by CR LF.
  QString Text() const;

  // Writes the store to its file, atomically; false (and the file unchanged) on failure.
  bool UpdateFile() const;

private:
  struct TKey {
    QString Name;
    QString Value;
  };
  struct TSection {
    QString Name;
    std::vector<TKey> Keys;
  };
  const TSection* Find(const QString& section) const;
  TSection* Find(const QString& section);
  TSection& AddSection(const QString& name);
  void RebuildIndex();


  QString FFileName;
  TEncoding FEncoding = TEncoding::Ansi;
  std::vector<TSection> FSections;
  // Position in FSections by case-folded name: a style store has hundreds of sections and
  // the editor asks for one per painted row.
  QHash<QString, size_t> FIndex;
  bool FReadFully = false;
};
