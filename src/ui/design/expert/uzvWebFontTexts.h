// The texts of the font page and the add-web-font dialog, without widgets: the items of the
// font family list, the name a catalogue web font is registered under, and the checks and
// rewriting of pasted @font-face CSS.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// An item of the family list:
//   Local      a CSS font-family value beginning with a quoted family ('Arial',sans-serif)
//   Catalogue  "*" and the same form, a web font of the online catalogue (*'Open Sans',serif)
//   Package    the file name of a font package (Lato.zip)
// A line "caption=value" gives its caption and value as written.
enum class TZvFontItemKind { Local, Catalogue, Package };
struct TZvFontItem {
  QString Caption;
  QString Value;
  TZvFontItemKind Kind;
};
// The items: the lines (empty ones left out) with the packages inserted after the first
// line, in the order given. The caption of the first two forms is the family between the
// first "'" and the next "',"; a package shows its name without ".zip".
QList<TZvFontItem> FontFamilyItems(const QStringList& lines, const QStringList& packages);

// The family of a catalogue item's value: *'Open Sans',sans-serif gives Open Sans.
QString CatalogueFontName(const QString& value);
// The name a catalogue font is registered and loaded under: an integer weight is added after
// ":", and the style italic after the weight or, without one, after ":" (Open Sans:700italic,
// Open Sans:italic, Open Sans:300).
QString WebFontRegistration(const QString& name, const QString& weight, const QString& style);

// Pasted CSS made readable: line breaks as LF (CR LF and CR read too), comments removed,
// each pair of line breaks made one (one pass), one leading line break dropped.
QString CleanFontCss(const QString& text);
// The check of pasted CSS: the cleaned text, the family name found in its first @font-face
// block (quotes removed, first letter upper case, the rest lower case), and the status text
// shown to the user (empty when the CSS is usable).
struct TZvFontCssCheck {
  QString Css;
  QString Family;
  QString Status;
};
TZvFontCssCheck CheckFontCss(const QString& text);
// The CSS as the package keeps it: comments removed, on one line with blanks after ":", ","
// and ";" and around "{" dropped, and every url() reference (single-quoted, double-quoted or
// bare) pointing to prefix followed by its file name, in its own quotes. data: addresses stay.
QString RewriteFontCss(const QString& css, const QString& prefix = QStringLiteral("../_fonts/"));
