// Icons of links and texts: the icon-font glyph table, the symbol table, and the icon
// description ("ZVTI-" marker pairs) that describes an icon to the icon picker.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// One name of a glyph of the icon font. A second name of a glyph that has another entry
// carries the suffix " (alias)".
struct TIcon {
  QString Name;
  QChar ch;
};

inline constexpr char kIconAliasSuffix[] = " (alias)";

// The glyph table of the program's interface folder ("fa-glyphs.txt": name, tab, code point in
// hexadecimal), in its order (alphabetical). Read once per folder; empty when the file is missing.
const QList<TIcon>& IconFontGlyphs();
// The name without the alias suffix.
QString BareGlyphName(const QString& name);
// Position (0-based) of the entry whose bare name is name; -1 when there is none.
int FindIconFontGlyph(const QString& name);

// The characters a link text may carry as its icon ("link-symbols.txt" of the interface
// folder, UTF-8, taken as it is: no Unicode normalisation). Read once per folder.
const QString& LinkSymbols();
bool IsLinkSymbol(QChar c);

// The size texts of a symbol's size digit 0 to 5: "", "1.33em", "2em" ... "5em"; "" for others.
QString SymbolSizeText(int digit);

// An icon-font class list "fa fa-<glyph> <size> <position>" taken apart. Lists of older data
// ("icon-...") are kept as they are: no glyph, size or position is read from them.
struct TZvIconFontClass {
  QString Glyph; // name between "fa fa-" and the next blank
  int Size = 0;  // 0 normal, 1 "fa-lg", 2 to 5 "fa-2x" to "fa-5x"
  int Pos = 0;   // 0 at the cursor, 1 "pull-left", 2 "pull-right"
};
TZvIconFontClass ParseIconFontClass(const QString& list);
// "fa fa-" + glyph + " " + size class + " " + position class, trimmed at both ends (an empty size
// between a glyph and a position leaves two blanks). An alias is written by its bare name.
QString MakeIconFontClass(const QString& glyph, int size, int pos);
// "", "fa-lg", "fa-2x" ... "fa-5x".
QString IconSizeClass(int size);
// "", "pull-left", "pull-right".
QString IconPosClass(int pos);

// The icon description: a concatenation of optional marker pairs.
struct TZvIconMarkers {
  QString Color;     // "#rrggbb" after "<ZVTI-STYLE>color:"; empty when absent
  QString Symbol;    // ZVTI-SYMBOL: a symbol character, optionally with a size digit
  QString IconFont;  // ZVTI-ICOFONT: an icon-font class list
  QString IconFile;  // ZVTI-ICOFILE: "MEDIA_UID_" + media id, or a file path
  QString IconClass; // ZVTI-ICOCLASS: "pull-left" or "pull-right"
};
TZvIconMarkers ReadIconMarkers(const QString& spec);
// The value of a marker pair ("<NAME>" ... "</NAME>"): the first occurrence, not trimmed;
// empty when either marker is missing.
QString MarkerValue(const QString& spec, const QString& name);
