// GNU gettext PO catalogues of site texts.
//
// A site's texts go to translators as a PO catalogue: the site writes one entry per text,
// the translator fills in the msgstr lines with any gettext tool, and the site reads the
// file back and looks each of its texts up in it.
//
// Files are written as catalogues that gettext's own tools accept (msgfmt -c, msgcat):
// UTF-8 without byte-order mark, a complete header, C escapes for backslashes, tabs and
// line breaks, and one entry per msgid. The reader understands that form, single-form
// catalogues of other tools, and the files of earlier versions of the program (marked by
// a byte-order mark before the "# PO FILE MADE WITH ZARVO" line), whose values escaped
// only the double quote. The header is the entry with the empty msgid, so a catalogue
// without one loses no entry. An entry with a context (msgctxt) is kept with it and never
// stands for the plain text; a translation marked fuzzy is not used. Plural forms and
// obsolete entries are not read.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// One catalogue entry. Multi-line texts use CR LF between their lines.
struct POEntry {
  QString translator_comments; // "# " lines
  QString extracted_comments;  // "#. " lines
  QString references;          // "#: " lines
  QString flags;               // "#, " lines
  QString untranslated_string; // msgid
  QString translated_string;   // msgstr; empty when not translated
  QString context{};           // msgctxt; empty for the plain entry of a text

  bool operator==(const POEntry&) const = default;
};

// A catalogue; TranslateWithPO needs it sorted by SortPOEntries.
using TPOFile = QList<POEntry>;

// The quoted form of a value as it follows "msgid " or "msgstr ": one quoted string, or,
// for a value with line breaks, an empty string followed by one quoted line per text line.
QString POQuote(const QString& text);
// The whole file text (header and entries in array order, lines ending in CR LF). Entries
// with an empty msgid are left out and a repeated msgid (in the same context) is merged
// into its first entry. language is the catalogue's language code for the header.
QString GeneratePOText(const TPOFile& entries, const QString& language = QString());
// Empties entries and reads the file when it exists (a missing file gives an empty
// catalogue); sorts when sort is set. Throws EDVFileError when the file exists but cannot
// be read.
void LoadPOFile(const QString& fileName, TPOFile& entries, bool sort);
// True when the entry's flags hold "fuzzy".
bool IsFuzzyPOEntry(const POEntry& entry);
// Sorts by msgid, code unit by code unit; equal msgids keep their order.
void SortPOEntries(TPOFile& entries);
// Sorts the caller's entries first when sort is set, then writes GeneratePOText as UTF-8
// without byte-order mark, replacing the file atomically. False when it was not written.
bool SavePOFile(const QString& fileName, TPOFile& entries, bool sort,
                const QString& language = QString());
// The msgstr of text's entry when it is not empty, else text itself (letter case counts).
// Entries with a context or marked fuzzy do not count.
QString TranslateWithPO(const TPOFile& entries, const QString& text);
// The text without the light-markup tokens (bold, italic, links, ...) that would confuse a
// machine translation.
QString StripWikiMarkup(const QString& text);
